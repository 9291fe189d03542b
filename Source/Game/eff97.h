// Effect 97: the item an entrance scene throws into the air.
#pragma once
#include "EFFECT.h"

s32 effect_97_init(WORK *oya);
