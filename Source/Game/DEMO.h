// Attract demo fights.
#pragma once
#include "types.h"

// The select demo's script and side.
extern s8 Select_Demo_Index;
// The combo demonstration (negative: no hit marks).
extern s8 Combo_Demo_Flag;

extern s8 Demo_Type;
extern s8 Demo_PL_Index;
extern s8 Demo_Stage_Index;
extern s8 Get_Demo_Index;
// The attract select's scripts, chosen by Select_Demo_Index.
extern const u16 *Sel_PL_Data_Address[4];
// The attract demo fight; non-zero when it has ended.
s32 Play_Demo(void);
