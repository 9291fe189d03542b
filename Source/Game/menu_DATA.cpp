// The menu task's tables and work (kept apart from its code so that a module
// reading the work does not link the pages).
#include "menu.h"

// Tests check: the first stage of both groups is the 15-frame hold, and up and
// down speed up stage by stage.
const u8 Menu_Deley_Time[6] = {15, 10, 6, 15, 15, 15};

// Tests check: difficulty has eight levels, time limit to damage level four
// choices, the rest are switches; each index has a value-text set.
const u8 Game_Option_Index_Data[10] = {7, 3, 3, 3, 3, 1, 1, 1, 1, 1};
const u8 Setup_Index_64[10] = {1, 2, 3, 3, 4, 5, 6, 7, 8, 8};
// Tests check: ten option rows, then LANGUAGE, DEFAULT SETTING and EXIT.
const u8 Game_Option_Row_Data[13] = {26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 70, 36, 37};
// Tests check: every direction page's navigation row (at [page][rows]) has
// the highest value 2 and every setting row at least 1 (page 2 holds seven
// entries though it has five setting rows; nothing reads the last two).
const u8 Page_Data[10] = {6, 5, 5, 3, 4, 4, 5, 6, 6, 4};
const u8 Dir_Menu_Max_Data[10][7] = {
    {1, 1, 1, 3, 1, 3, 2}, {1, 1, 3, 1, 1, 2}, {1, 1, 1, 1, 1, 1, 2}, {1, 1, 1, 2},    {1, 1, 1, 1, 2},
    {1, 1, 1, 3, 2},       {1, 1, 1, 1, 1, 2}, {1, 1, 1, 1, 1, 1, 2}, {1, 1, 1, 1, 1, 1, 2}, {1, 1, 3, 1, 2},
};
// Tests check: ten screen rows ending with DEFAULT SETTING and EXIT.
const u8 Screen_Row_Data[10] = {15, 16, 17, 18, 19, 67, 68, 69, 20, 21};
// Tests check: each row's step down from 0 and step up from the highest value
// stay within 0 and the highest value; switches toggle, levels stop at both
// ends, the music test wraps.
const u8 Sound_Data_Max[3][6] = {
    {1, 0, 0, 1, 0, 66},
    {1, 15, 15, 1, 0, 66},
    {0, 15, 15, 0, 0, 0},
};

// Tests check every value against the options' value lists.
const u8 Menu_Max_Data_Tr[2][2][6] = {
    {{4, 6, 2, 1, 0, 0}, {3, 1, 3, 7, 0, 0}},
    {{2, 3, 1, 3, 0, 0}, {0, 0, 0, 0, 0, 0}},
};
const TrainingTitle training_letter_data[2][6] = {
    {{104, "NORMAL TRAINING"}, {92, "PARRYING TRAINING"}, {124, "DUMMY SETTING"}, {108, "TRAINING OPTION"},
     {100, "RECORDING SETTING"}, {114, "BUTTON CONFIG."}},
    {{104, "NORMAL TRAINING"}, {88, "BLOCKING TRAINING"}, {124, "DUMMY SETTING"}, {108, "TRAINING OPTION"},
     {100, "RECORDING SETTING"}, {114, "BUTTON CONFIG."}},
};

s32 X_Adjust, Y_Adjust;
s16 Correct_X[4], Correct_Y[4];
u8 Disp_Size_H, Disp_Size_V;
u8 Decide_ID;
u8 Training_ID;
u8 Record_Data_Tr;
u8 Disp_Attack_Data;
u8 Training_Index, Training_Cursor;
u8 control_player, control_pl_rno;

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
s32 X_Adjust_Buff[3], Y_Adjust_Buff[3];
u8 Menu_Page, Menu_Page_Buff, Page_Max, Menu_Max;
