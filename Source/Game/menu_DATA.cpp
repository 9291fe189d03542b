// The menu task's tables and work (kept apart from its code so that a module
// reading the work does not link the pages).
#include "menu.h"

// Tests check: the first stage of both groups is the 15-frame hold, and up and
// down speed up stage by stage.
const u8 Menu_Deley_Time[6] = {15, 10, 6, 15, 15, 15};

s32 X_Adjust, Y_Adjust;
s16 Correct_X[4], Correct_Y[4];
u8 Disp_Size_H, Disp_Size_V;
u8 Decide_ID;

u16 plsw_00[2], plsw_01[2];
u8 Connect_Status;
u16 IO_Result;
s8 Deley_Shot_No[2], Deley_Shot_Timer[2];
s8 Menu_Cursor_Y[2];
s8 Menu_Cursor_X[2];
s8 Cursor_Y_Pos[2][4];
s8 Menu_Cursor_Move;
s32 D_00796884;
u8 r_no_plus;
MessageData Message_Data[4];
