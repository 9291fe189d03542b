// Table random numbers: the indexes are game state and part of the sync hash.
#pragma once
#include "types.h"

extern s16 Random_ix16, Random_ix32, Random_ix16_ex, Random_ix32_ex;
extern s16 Random_ix16_com, Random_ix32_com, Random_ix16_ex_com, Random_ix32_ex_com;
extern s16 Random_ix16_bg;

// Full vitality (160).
extern s16 Max_vitality;

// Debug switch: no super-art gauge is gained while set.
extern u8 test_flag;
