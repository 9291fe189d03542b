// Fakes for the scripted-scene objects' tests, beside effect_fakes and
// hud_fakes: the layer range test, the pan request and the scene sets.
#pragma once
#include "effect_fakes.h"

// Runs `n` passes of `list`.
void sf_passes(s16 list, int n);
// ef_reset plus the layer, the freeze flags and the entrance hand-shakes.
void sf_reset(void);
// The first work of effect `id` in the pool (in slot order), or null.
WORK *sf_find(s16 id, int nth = 0);
int sf_count(s16 id);
// Whole-pixel x and y of a work.
int sf_x(const WORK *w);
int sf_y(const WORK *w);
