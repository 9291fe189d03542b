// Player select: each side's fighter, super art and colour.
#pragma once
#include "types.h"

// Fighter number of each side.
extern u8 My_char[2];
// Chosen super art 0..2 of each side.
extern s8 Super_Arts[2];
// Colour variation of each side.
extern s8 Player_Color[2];
// Selects the rank row of the CPU's defence tables.
extern s8 EM_Rank;

// Per side: fighter and super art chosen.
extern s16 Sel_PL_Complete[2];
// 1 freezes the side's choice (during slides and after each decision).
extern s8 Stop_Cursor[2];
extern s16 Sel_Arts_Complete[2];
extern s16 Arts_Y[2];
extern s8 Last_Super_Arts[2];
extern s8 Select_Start[2];
extern s8 Last_My_char[2];
extern s8 Last_My_char2[2];
extern s8 Cursor_X[2];
extern s8 Cursor_Y[2];
extern s8 Select_Timer;
// The fighter on each cell of the select grid (rows, columns).
extern s8 ID_of_Face[3][8];
// One frame of player select; 1 when the selection is done.
s32 Select_Player(void);
void Setup_Face_ID(void);
// The stage chosen for a versus game (20: at random).
extern s8 VS_Stage;
// Sets up the select screen's background families (also the menus').
void Setup_BG_General(void);
