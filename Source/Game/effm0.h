// Effect M0: small animals running across during an entrance.
#pragma once
#include "EFFECT.h"

s32 effect_M0_init(s16 pl_rl, s16 animal_type);
