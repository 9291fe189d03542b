// Effect 01: a fighter's extra sprite part.
#pragma once
#include "PLCNT.h"

// Creates the part of place 0..3; -1 when the effect pool is full.
s32 effect_01_init(PLW *wk, s16 place);
