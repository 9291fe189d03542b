// Effect K5: a fighter's hurt-box display.
#pragma once
#include "PLCNT.h"

// Creates the fighter's K5 work; -1 on the car bonus stage or a full pool.
s32 effect_K5_init(PLW *wk);
