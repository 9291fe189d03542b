// Effect J0: an after-image of a projectile, `delay` frames late.
#pragma once
#include "EFFECT.h"

s32 effect_J0_init(WORK_Other *rec, WORK_Other *shot, s16 delay);
