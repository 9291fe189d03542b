// The arcade ladder and the screens between fights.
#pragma once
#include "types.h"

// The human's side.
extern s8 Player_id;
// The CPU's side.
extern s8 COM_id;
// Fighter number of the next CPU opponent.
extern s8 EM_id;
// Ladder position per side.
extern s16 VS_Index[2];
// Fighters beaten in ladder order.
extern u8 EM_History[2][10];
// Beaten flags by fighter number.
extern s8 Break_Com[2][20];
// Super art of this credit's CPU opponents.
extern s8 Stock_Com_Arts[2];
// Bonus stages played per side.
extern s8 Completion_Bonus[2][2];
// Boss speech and music marks.
extern u8 Introduce_Boss[2][2];
// Bonus stage chosen by the ladder.
extern u8 Bonus_Type;
// Stage kept for the special challenger.
extern u8 VREM_Country;
