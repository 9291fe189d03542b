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

// The direct fights' pairs and candidate stages by row, the super arts the
// demos draw from, and the side the select demo's script drives.
extern const s8 Demo_PL_Play_Data[4][2];
extern const s8 Demo_Stage_Play_Data[4][2];
extern const u8 Arts_Rnd_Demo_Data[8];
extern const s8 Demo_PL_Data[4];
// The select demo's input scripts, each ended by a guard wait.
extern const u16 Sel_PL_Data_00[65];
extern const u16 Sel_PL_Data_01[110];
extern const u16 Sel_PL_Data_02[34];
extern const u16 Sel_PL_Data_03[54];

// The direct fight's fighters, super arts and stage (the ranking screen
// before it calls them in this order).
void Setup_Demo_PL(void);
void Setup_Demo_Arts(void);
void Setup_Demo_Stage(void);
// The select demo's script-driven side.
void Setup_Select_Demo_PL(void);
// The direct fight and the select demo, once a frame each.
void Demo00(void);
void Demo01(void);
