// Two fighters through whole battle frames: the minimal fight set bound by
// the fight-setup helper, a round set up by the fighters' own frame (appear
// type 0, camera centred at 512), both sides human with their buttons mapped
// one to one, and the pads' words fed through the game's switch words.
#pragma once
#include <stdint.h>

#include <vector>

#include "fixtures/ks_fix_chardata.h"

// 0 when the data were refused.
int fight_loop_setup(void);
// The same round on a set of the caller's (every table's animations named),
// with other fighters than 0 and 1 if asked.
int fight_loop_setup(const ks_fix_chardata &cd, int fighter0 = 0, int fighter1 = 1);
// The minimal fight set with every animation the action tables name.
ks_fix_chardata fight_loop_set(void);
// One frame: the pads' words, Game_timer + 1, the fighters' frame, the hit
// check.
void fight_loop_frame(uint16_t pad0, uint16_t pad1);
// Both fighter records and what they point to (command work, super-art,
// stun and combo records), Game_timer and the nine random indexes.
std::vector<uint8_t> fight_loop_snapshot(void);
// Pad words of a 600-frame script exercising walks, crouches, jumps, all six
// buttons on both sides (script 0), and a different one (script 1).
uint16_t fight_loop_script(int script, int frame, int side);
