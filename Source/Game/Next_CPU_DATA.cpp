// The arcade ladder's records, the between-fight screens' work and the
// ladder's constant tables. Kept apart from the code so that a module reading
// a ladder record does not link the screens.
#include "Next_CPU.h"
#include "Win.h"
#include "sel_pl.h"

// The human's and the CPU's side.
s8 Player_id;
s8 COM_id;
// Each side's fighter, super art and colour, and the CPU's rank row.
u8 My_char[2];
s8 Super_Arts[2];
s8 Player_Color[2];
s8 EM_Rank;
// The stage chosen for a versus game (20: at random).
s8 VS_Stage;

u8 Candidate_Buff[16];
u8 EM_Candidate[2][2][10];
s8 Break_Com[2][20];
u8 EM_History[2][10];
s16 VS_Index[2];
// Continues spent on the current ladder stage, and the fighter and colour a
// side lost the match with (the ranking takes them).
u8 Stage_Continue[2];
u8 Stock_My_char[2];
s8 Stock_Player_Color[2];
u8 EM_List[2][2];
s8 Temporary_EM[2];
s8 Last_Selected_EM[2];
s8 Sel_EM_Complete[2];
s8 EM_id;
s8 Last_My_char[2];
s16 Com_Color_Shot;
s8 Completion_Bonus[2][2];
u8 Introduce_Boss[2][2];
u8 Introduce_Break_Into[2];
s8 Used_char[2];
u8 Battle_Country;
u8 VREM_Country;

// S_Timer, Exit_Timer, Select_Timer and Unit_Of_Timer are the select's.
u8 SEL_CPU_X;
s8 Cut_Scroll;
s16 Target_BG_X[6];
s16 Offset_BG_X[6];
s16 Start_X;

// Rival of each fighter.
const u8 Middle_Class_Boss_Data[20] = {13, 2, 11, 10, 2, 18, 2, 9, 16, 14, 3, 13, 11, 5, 2, 13, 2, 14, 5, 1};

// Per fighter: a speech before the rival, before the final boss.
const u8 Boss_Speech_Data[20][2] = {
    {0, 1}, {1, 0}, {1, 0}, {0, 1}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0},
    {1, 0}, {1, 0}, {1, 0}, {0, 1}, {0, 0}, {1, 0}, {1, 0}, {0, 0}, {1, 0}, {1, 0},
};

// The CPU's super art when none is kept: 0 and 1 three times in eight, 2 twice.
const u8 Arts_Rnd_Data[8] = {0, 0, 0, 1, 1, 1, 2, 2};

// Announcer calls after a confirmed opponent.
const u8 Voice_EM_Random_Data[16] = {147, 148, 149, 150, 151, 147, 148, 149,
                                     150, 151, 147, 148, 149, 150, 151, 147};

// Announcer calls when the choice screen comes up.
const u8 EM_Select_Voice_Data[4] = {162, 163, 164, 162};

// Colours by the button that chose the fighter: normal, normal when the other
// side already wears it, extra, extra when the other side wears it.
const PL_COLOR_ROW PL_Color_Button_Data[7] = {
    {16, {0, 3, 7, 10}},  {32, {1, 4, 8, 11}},   {64, {2, 5, 9, 12}}, {256, {3, 0, 10, 7}},
    {512, {4, 1, 11, 8}}, {592, {6, 0, 12, 9}}, {0, {5, 2, 12, 9}},
};
