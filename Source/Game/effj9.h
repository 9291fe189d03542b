// Effect J9: the car's companion sprite.
#pragma once
#include "EFFECT.h"

// Made by the car on list 3; -1 when no slot is free.
s32 effect_J9_init(WORK_Other *body, s16 type);
