// Effect D5: a rose.
#pragma once
#include "EFFECT.h"

s32 effect_D5_init(PLW *wk);
