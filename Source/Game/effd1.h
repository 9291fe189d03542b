// Effect D1: a prop's fragment.
#pragma once
#include "EFFECT.h"

s32 effect_D1_init(WORK *wk);
