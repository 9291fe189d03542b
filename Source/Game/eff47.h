// Effect 47: a fighter's four props.
#pragma once
#include "EFFECT.h"

s32 effect_47_init(PLW *wk);
