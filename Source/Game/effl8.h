// Effect L8: fighter 16's colour-change object.
#pragma once
#include "EFFECT.h"

s32 effect_L8_init(PLW *wk);
