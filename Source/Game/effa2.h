// Effect A2: the flashing panel that announces a second player breaking in.
#pragma once
#include "EFFECT.h"

// The panel's frame count, colour, place in its colour script and the
// frames left on the current colour.
extern s16 hnc_end_timer;
extern u8 hnc_col;
extern s16 hnc_pointer;
extern s16 hnc_timer;
// Cleared when the panel comes (the perfect sign gives way to it).
extern s8 Disp_PERFECT;
// {colour, frames} pairs; the script runs from its second pair on.
enum { HNC_COLOR_BYTES = 88 };
extern const u8 hnc_color_tbl[HNC_COLOR_BYTES];

// The panel (the argument is not used); -1 when the pool is full.
s32 effect_A2_init(s16 dir_old);
void effect_A2_move(WORK_Other *wk);
