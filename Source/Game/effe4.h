// Effect E4: the training-mode vitality controller of a fighter.
#pragma once
#include "PLCNT.h"

s32 effect_E4_init(PLW *wk);
