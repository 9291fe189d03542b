// Effect M8: a companion animal running by.
#pragma once
#include "EFFECT.h"

s32 effect_M8_init(WORK *oya, s16 data);
