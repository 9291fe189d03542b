// Effect J7: fighter 0's palette cycle.
#pragma once
#include "PLCNT.h"

// Creates the colour effect; nothing (0) for other fighters.
s32 effect_J7_init(PLW *wk);
