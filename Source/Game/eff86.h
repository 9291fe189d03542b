// Effect 86: a short animation between the fighters.
#pragma once
#include "EFFECT.h"

s32 effect_86_init(s16 type86);
