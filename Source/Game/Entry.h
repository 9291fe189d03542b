// The entry task: break-ins and continues.
#pragma once
#include "TASK.h"
#include "types.h"

// Non-zero forbids a new challenger to break in.
extern u8 Extra_Break;
// X cell of each side's prompts.
extern s16 DE_X[2];
// Continues and joins used per side.
extern u8 Continue_Coin[2];
// Continue countdown digit.
extern s8 Continue_Count[2];
// Per side: ignore joins against this loser.
extern s8 Ignore_Entry[2];

// The entry task (slot 1): starts, joins and continues.
void Entry_Task(_TASK *task_ptr);

// Per side: entry state words, ranking entry, coins of this credit, the
// lose-screen flag, the continue count-down and the side that entered last.
extern u8 E_Number[2][4];
extern s8 Rank_In[2][4];
extern u8 Continue_Coin2[2];
extern s8 E_07_Flag[2];
extern s8 Continue_Count_Down[2];
extern s8 New_Challenger;
extern s16 E_Timer;
// Per side: [0] side state, [1]-[3] its steps.
// 1 in the frame a break-in is accepted.
extern s16 ENTRY_X;
// Continued or joined in the hand-over now running.
extern u8 Continue_Cut[2];
extern s8 Personal_Timer[2];
extern s8 Naming_Cut[2];
// Blink states and timer of the side prompts.
extern u8 F_No0[2];
extern u8 F_No1[2];
extern u8 F_No2[2];
extern u8 F_No3[2];
extern s16 F_Timer[2];
extern u8 Personal_Disp_Flag[2];
// Row of "PRESS START BUTTON".
extern s16 Insert_Y;
// The menus chose a mode at the title.
extern s8 Request_E_No;

s32 Ck_Break_Into(u16 sw_now, u16 sw_before, s16 side);
s32 Ck_Break_Into_SP(u16 sw_now, u16 sw_before, s16 side);
void Entry_Continue_Sub(s16 side);
void Setup_Next_Step(s16 side);
void In_Game_Sub(s16 side);
void In_Over_Sub(s16 side);
void Flash_Start(s16 side);
void Flash_Please(s16 side);
void Name_In_Sub(s16 side);
void Name_In_Sub0(s16 side, s16 row);
void Continue_Score_Sub(s16 side);
void Correct_BI_Data(void);
