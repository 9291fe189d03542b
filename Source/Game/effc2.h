// Effect C2: the car of the car stage.
#pragma once
#include "types.h"

struct WORK;
// Starts the car object and stores its record in wk's my_effadrs; -1 when
// no slot is free. Its routine_no[0] 2 with [1] 9 is its destroyed state.
s32 effect_C2_init(struct WORK *wk, s16 data);
