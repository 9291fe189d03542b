#include "live_game.h"

#include <SDL3/SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "host/ks_frame.h"
#include "host/ks_input.h"
#include "host/ks_port.h"
#include "host/net/ks_state.h"

namespace {
uint32_t s_held[LIVE_PORTS];
uint32_t s_frames;
bool s_program_input;
uint32_t s_keyboard_reads;
}  // namespace

// The pad read of every frame comes here instead of from the devices (the
// link routes the host's calls through it): both pads connected, holding
// what the case asked for. Both connected also offers the two-player modes.
extern "C" void __wrap__Z21ks_input_read_devicesP10pad_recordi(pad_record pads[4], int) {
    memset(pads, 0, 4 * sizeof *pads);
    if (s_program_input) {
        ks_input_read_keyboard(&pads[0], nullptr, 0, s_keyboard_reads++, getenv("KS_AUTOPRESS"));
        return;
    }
    for (int p = 0; p < LIVE_PORTS; p++) {
        pads[p].connected = 1;
        pads[p].buttons = (uint16_t)(s_held[p] & 0xff);
        for (int k = 0; k < 6; k++)
            if (s_held[p] & (LIVE_A << k)) pads[p].analog[k] = 255;
    }
}

int live_start(void) {
    crash_handler();
    if (!SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS)) {
        fprintf(stderr, "liveness: SDL_Init: %s\n", SDL_GetError());
        return -1;
    }
    ks_game_init();
    if (ks_port_quitting()) {
        fprintf(stderr, "liveness: the game did not start (no data beside the program?)\n");
        return -1;
    }
    return 0;
}

void live_stop(void) { ks_port_shut_down(); }

void live_take_program_input(void) { s_program_input = true; }

void live_hold(int port, uint32_t buttons) {
    if (port >= 0 && port < LIVE_PORTS) s_held[port] |= buttons;
}

void live_frame(void) {
    ks_game_frame();
    s_frames++;
    memset(s_held, 0, sizeof s_held);
}

uint32_t live_frames(void) { return s_frames; }

std::vector<uint8_t> live_save(void) {
    std::vector<uint8_t> state((size_t)ks_state_size());
    ks_state_save(state.data());
    return state;
}

void live_restore(const std::vector<uint8_t> &state) { ks_state_restore(state.data()); }
