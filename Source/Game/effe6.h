// Effect E6: the ending picture objects.
#pragma once
#include "types.h"

// Creates ending picture object `char_num` from its row; 0, or -1 when the pool is full.
s32 effect_E6_init(s16 char_num);
// Sets up the ending objects' texture caches, textures and palette for End_PL.
void ending_obj_load(void);
