// Effect H1: eight ending particles.
#pragma once
#include "types.h"

s32 effect_H1_init(void);
