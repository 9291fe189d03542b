// Helpers of the stage-object tests, beside effect_fakes and hud_fakes: the
// stages' animation sets (the scripted stepper plays them), the layers at a
// known place, and lookups of objects by number and index.
#pragma once
#include "effect_fakes.h"

// hf_reset, every layer's x at 512 and the roll flag clear.
void st_reset(void);
// Runs `n` frames of the stage objects' lists (3, then 4).
void st_passes(int n);
// The work of effect `id` whose type is `type`, or null.
WORK *st_find(s16 id, int type);
// Sprite requests of one work since ef_draws was last cleared.
int st_draws_of(const WORK *w);
// What the body-box test answers per box (0, 1, 2); each touch counts on
// the object's kind as the real test does. Cleared by st_reset.
extern int st_hit2[3];
