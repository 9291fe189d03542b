// Effect F5: an ending object type without steps.
#pragma once
#include "EFFECT.h"

// Creates nothing; 0.
s32 effect_F5_init(void);
