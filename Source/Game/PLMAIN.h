// Player move: the lever correction shared with the CPU control.
#pragma once
#include "types.h"

// Lever correction.
extern u16 Correct_Lv_Data[16];
