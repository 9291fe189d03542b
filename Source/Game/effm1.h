// Effect M1: an object that walks to the screen edge when its owner signals.
#pragma once
#include "EFFECT.h"

s32 effect_M1_init(WORK *wk);
