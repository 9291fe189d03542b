// The port's replay page.
#pragma once
#include <stdint.h>

// The player who chose a replay.
extern uint8_t D_007AA5EF;

// One frame of the replay page. opening non-zero prepares the page (mode: save
// non-zero saves the recorded game, 0 loads) and answers 1; otherwise runs one
// frame: above 0 while the page stays, 0 when a replay was loaded or saved,
// -1 when the player left it.
int ks_replay_page(int opening, int save);
