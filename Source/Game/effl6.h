// Effect L6: fighter 6's win-pose object of a kind.
#pragma once
#include "EFFECT.h"

s32 effect_L6_init(PLW *wk, s16 kind);
