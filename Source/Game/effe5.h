// Effect E5: a fighter's after-image controller.
#pragma once
#include "PLCNT.h"

// Creates the controller and stores it in the fighter's `illusion_work`.
s32 effect_E5_init(PLW *wk);
