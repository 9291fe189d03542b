// One host frame: the network tick or one game frame in its fixed order.
#pragma once
#include <stdint.h>

// The host frame counter: advanced at the start of every game frame, frames
// run again after a rollback included. Host-only, never saved with the game.
extern uint32_t ks_port_frame;

// One pass of the main loop's work: the network tick while a network game is
// active or waiting, else one game frame.
void ks_frame(void);
// One game frame, every step in its fixed order.
void ks_game_frame(void);
