// Effect G6: a trail that follows a fighter through a state.
#pragma once
#include "EFFECT.h"

s32 effect_G6_init(PLW *wk, s16 kind);
