// Recording fakes of everything the network session and the frame driver call
// besides the platform layer: a tiny deterministic game whose state is a
// running mix of the pad records it was given, a page history over that
// state, the start-up snapshot, the language, the game data checks, the
// local pad, the frame wait and the lobby (play_fakes_lobby.cpp). The test
// plays the other machine through a socket of its own and a fake clock.
#pragma once
#include <stdint.h>

#include <vector>

#include "ks_input.h"

struct play_fake_frame {
    uint32_t number;  // ks_port_frame while it ran
    pad_record pads[2];
    int resim;
};

struct play_fakes {
    // what the session asked
    int boot_restores;
    int hist_starts;
    int hist_stops;
    int lobby_closes;
    int lobby_polls;
    int lobby_port;
    int waits;
    std::vector<int> language_forced;
    std::vector<play_fake_frame> frames;  // every game frame run
    // what the fakes answer
    int retail_ok;
    uint64_t afs_identity;
    int stored_japanese;
    int hist_refuse_load;  // ks_hist_load fails
    pad_record local;      // ks_input_local's record
    // the time this side's own work takes on the fake clock (a slow machine)
    uint64_t hist_start_ms;  // setting up the history
    uint64_t frame_ms;       // each game frame
    // frames of the game (by the frame being run) at which it reaches the main menu
    std::vector<uint32_t> menu_at;
};
extern play_fakes g_play;

// Clears every record and answer (retail image present, identity 0x1234).
void play_fakes_reset(void);
// The fake game's state: a running mix of every pad record it was given.
uint64_t play_state(void);
void play_state_set(uint64_t s);
// The state after frame f of a run from start through the pads given: what
// a rollback must reproduce.
uint64_t play_mix(uint64_t state, uint32_t frame, const pad_record pads[2]);

// The fake clock.
extern uint64_t g_play_now;
uint64_t play_clock(void);
