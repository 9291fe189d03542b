// Effect 76: the busts, name plates, win marks, boxes and score rows of the
// screens between fights, one object type with slot numbers 43-85.
#pragma once
#include "EFFECT.h"

// Fighters' victory colours, added to a slot's palette.
extern const u8 Victory_Color_Data[20];
// Out-of-view widths of slots 69-85 (Width_Data_76 in EFFECT.h holds 43-68).
extern const s16 Width_Data_76_ext[17];

// A slot object (hidden until its order shows it); -1 when the pool is full.
s32 effect_76_init(s16 dir_old);
