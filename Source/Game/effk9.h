// Effect K9: a super-art screen picture.
#pragma once
#include "EFFECT.h"

s32 effect_K9_init(PLW *wk, s16 data);
