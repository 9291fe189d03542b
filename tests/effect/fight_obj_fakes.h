// Fakes for the tests of the fighters' fight objects (suction, rose, ball,
// sweat), beside effect_fakes (which fakes their neighbours) and hud_fakes.
#pragma once
#include "hud_fakes.h"

// hf_reset, plus both fighters on the ground facing each other (side 0 at
// x 200 facing right, side 1 at x 400), camera centre 400, their own
// fighters on their sides.
void fo_reset(void);
// The first work of effect `id` in slot order, or null.
WORK_Other *fo_find(s16 id, int nth = 0);
// 16.16 x and y of a work.
static inline s32 fo_x(const WORK *w) { return w->xyz[0].cal; }
static inline s32 fo_y(const WORK *w) { return w->xyz[1].cal; }
