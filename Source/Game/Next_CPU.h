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

// Per side: continues in this stage, ranks to show, the CPU's colour, result
// timer, the fighter and colour kept for the result screens.
extern u8 Stage_Continue[2];
extern s8 Request_Disp_Rank[2][4];
extern s16 Stock_Com_Color[2];
extern u16 Result_Timer[2];
extern u8 Stock_My_char[2];
extern s8 Stock_Player_Color[2];
// Country of the battle against the special challenger.
extern u8 Battle_Country;
extern u8 Introduce_Break_Into[2];
extern s8 Used_char[2];
extern s8 Last_Selected_EM[2];
extern s8 Sel_EM_Complete[2];
// The candidate plate under the cursor: 1 upper, 2 lower.
extern s8 Temporary_EM[2];
s32 Next_CPU(void);
s32 Next_VREM(void);
s32 After_Bonus(void);
s32 Check_Bonus_Stage(void);
// A side's colour from the word that chose its fighter.
s32 Setup_PL_Color(s16 PL_id, u16 sw);
// The candidate table of a side: rebuilt at a continue, built at a credit.
void Initialize_EM_Candidate(s16 PL_id);
void Check_Same_CPU(s16 PL_id);
// The first CPU choice of a credit; non-zero when done.
s32 Select_CPU_First(void);

// Set while a held button may hurry the screens' scrolls.
extern s8 Cut_Scroll;

// 1 when a human side newly pressed a button this frame (the talk text
// shortens its line).
s32 Auto_Cut_Sub(void);
