// The real game in this process, as the program runs it: the host's own
// start-up and game frame, headless and unpaced, the pads held by the
// caller instead of read from devices, and whole-state saves to start many
// cases from one point.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

// What a port holds on a frame: pad_record buttons (directions, start) and
// the face buttons, which the pads give as analog bytes.
enum {
    LIVE_UP = 1, LIVE_DOWN = 2, LIVE_LEFT = 4, LIVE_RIGHT = 8, LIVE_START = 0x10,
    LIVE_A = 0x100, LIVE_B = 0x200, LIVE_X = 0x400, LIVE_Y = 0x800, LIVE_L = 0x1000, LIVE_R = 0x2000,
};
enum { LIVE_PORTS = 2 };

// SDL, then the host's start-up: 0, or -1 (with a line on standard error).
int live_start(void);
// The host's shutdown in the program's order, then SDL's.
void live_stop(void);
// From now on the pads read as the program's own would without devices: the
// keyboard's port presses what KS_AUTOPRESS lists (a session recording named
// by KS_REPLAY replaces the read as in the program).
void live_take_program_input(void);
// One game frame with the buttons held as set by live_hold for it; the
// holds are released after the frame.
void live_frame(void);
void live_hold(int port, uint32_t buttons);
// Frames run since start.
uint32_t live_frames(void);

// The whole game state, and putting it back.
std::vector<uint8_t> live_save(void);
void live_restore(const std::vector<uint8_t> &state);
