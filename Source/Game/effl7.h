// Effect L7: a fighter's walking prop.
#pragma once
#include "types.h"

// Per side: set while the side's walking prop exists.
extern s16 poison_flag[2];

struct PLW;
s32 effect_L7_init(struct PLW *wk);
