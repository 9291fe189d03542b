// Effect E3: the training-mode status controller of a fighter.
#pragma once
#include "PLCNT.h"

s32 effect_E3_init(PLW *wk);
