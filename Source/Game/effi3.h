// Effect I3: the invisible controller that holds the background still.
#pragma once
#include "EFFECT.h"

s32 effect_I3_init(PLW *wk, s16 kind);
