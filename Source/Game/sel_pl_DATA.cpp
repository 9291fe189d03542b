// Player select's work and constant tables. Kept apart from the code so that
// the select objects, which read this work, do not link the select logic.
#include "sel_pl.h"
#include "HITCHECK.h"

u8 Face_No[2];
u8 SO_No[2];
u8 SP_No[2][4];
s16 ID;
s8 ID2;
u8 SEL_PL_X;
s8 Select_Status[2];
u8 Aborigine;

s16 Sel_PL_Complete[2];
s8 Stop_Cursor[2];
s16 Sel_Arts_Complete[2];
s16 Arts_Y[2];
s8 Last_Super_Arts[2];
s8 Select_Start[2];
s8 Last_My_char2[2];
// Parry counters: [0][side] and [1][side] are the side's, cleared when its
// fighter is confirmed.
u8 paring_ctr_vs[2][2];
s8 Cursor_X[2];
s8 Cursor_Y[2];
s8 Cursor_Move[2];
s8 Cursor_Timer[2];
s8 Auto_No[2];
s8 Auto_Cursor[2];
s8 Auto_Timer[2];
s8 Auto_Index[2];
u16 Color7[2];
u8 Free_Ptr[2];
s8 Select_Timer;
s16 Unit_Of_Timer;
s8 ID_of_Face[3][8];
s8 Face_MV_Request;
s16 Face_MV_Time;

u8 Exit_No;
s16 Exit_Timer;
s16 S_Timer;
u8 Decide_Stage;
u8 hc3alpha;
u8 hc3alphaadd = 1;

// The fighter on each grid cell, -1 where the row has no cell.
const s8 Face_Cursor_Data[3][8] = {
    {-1, 1, 12, 7, 5, 13, 14, -1},
    {10, 18, 16, 15, 17, 19, 3, 0},
    {11, 6, 8, 4, 9, 2, -1, -1},
};

// Announcer codes played at each decision; only row 1 is read.
const u8 Voice_Random_Data[2][4][3] = {
    {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    {{148, 150, 148}, {150, 148, 150}, {148, 150, 148}, {150, 148, 150}},
};

// Frames between repeated cursor steps of a held direction: the first entry
// is the delay before the first repeat, set by the repeat's start itself.
const s8 Repeat_Time_Data[3] = {26, 9, 7};
const s8 Repeat_Time_Data_Wife[3] = {1, 1, 1};

// Per remembered super art, the starting slot of each art's plate: the
// remembered art stands in front.
const u8 Arts_Y_Data[3][3] = {{0, 1, 2}, {2, 0, 1}, {1, 2, 0}};

// CPU time taken off at a continue, by continues so far (15 and more share
// the last entry); row 1 once the rival or the boss is next.
const s16 Correct_Cont_Time_Data[2][16] = {
    {0, 90, 65, 85, 65, 70, 70, 70, 75, 75, 75, 85, 85, 85, 85, 85},
    {0, 85, 55, 80, 55, 60, 60, 60, 65, 65, 65, 70, 70, 70, 70, 70},
};

// Stages drawn at random (never 17, who has no stage); row 1 for versus.
const u8 Random_Stage_Data[2][32] = {
    {14, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 2, 3, 4, 5, 6, 7, 8, 11, 12, 15, 16, 19, 0},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 2, 3, 4, 5, 6, 7, 8, 11, 12, 15, 16, 19, 0},
};
