// The judges of a decided round: three judges (C9) raise panels (37) with the
// face of the fighter each votes for; a marker (H2) tells the two sides apart
// in a mirror match.
#pragma once
#include "EFFECT.h"

// The side (0 or 1) each judge votes for; the fourth byte is 255.
extern u8 EJG_index[4];

// Which judge character stands at each place, by stage, round & 3 and place.
extern const u8 ag_sel_table[22][4][4];
// Where a judge character holds her panel, by frame code 1, 2, 3 (255 uses
// the fourth row): {dx, dy}.
extern const s16 panel_pos_hosei[8][4][2];
// Animation set of each judge character.
extern u32 *const ag_char_table[8];

void setup_EJG_index(void);
// A judge at place 0..2 (the fighter is not used).
s32 effect_C9_init(PLW *ignored, s16 place);
s32 effect_H2_init(WORK *panel, s16 judge_char, s16 side);
