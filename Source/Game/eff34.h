// Effect 34: a fighter's prop.
#pragma once
#include "EFFECT.h"

s32 effect_34_init(PLW *wk);
