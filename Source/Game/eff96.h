// Effect 96: the animation that plays where a projectile was struck while the
// projectile flies on.
#pragma once
#include "EFFECT.h"

// -1 when the pool is full (the shot carries on). `hit_stop` is ignored.
s32 effect_96_init(WORK_Other *shot, s16 anim, s16 disp, s16 hit_stop);
