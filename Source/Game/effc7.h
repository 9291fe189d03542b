// Effect C7: the parry sign.
#pragma once
#include "EFFECT.h"

s32 effect_C7_init(PLW *wk, s16 variant);
