#include "between_fakes.h"

#include <string.h>

#include "Game.h"
#include "Grade.h"
#include "Manage.h"
#include "SYS_sub.h"
#include "Win.h"
#include "bg.h"
#include "sel_pl.h"

s16 bf_grade;
s16 grade_get_my_grade(s16 ix) {
    (void)ix;
    return bf_grade;
}
RANK_DATA Ranking_Data[20];
s8 Champion;

void bf_reset(void) {
    mf_reset();
    bf_grade = 0;
    memset(Ranking_Data, 0, sizeof Ranking_Data);
    Champion = 0;
    Final_Result_id = 0;
    Winner_id = 0;
    Perfect_Flag = 0;
    Next_Step = 0;
    base_y_pos = 0;
    My_char[0] = My_char[1] = 0;
    ef_cut_cut = 1;
}

// The continue and next-opponent screens' globals these objects read.
// (Exec_Wipe is in hud_fakes.)
s8 LOSER;
s8 E_07_Flag[2];
s8 Continue_Count[2];
u8 Continue_Cut[2];
// The challenger panel's drawing: "hnc <cells> <colour>", "wipeinit",
// "wipeout"; the wipe reports done on its eighth step.
int bf_wipe_steps;
void hnc_set(u8 num, u8 atr) { ef_calls.push_back("hnc " + std::to_string(num) + " " + std::to_string(atr)); }
void hnc_wipeinit(u8 atr) {
    (void)atr;
    bf_wipe_steps = 0;
    ef_calls.push_back("wipeinit");
}
s32 hnc_wipeout(u8 atr) {
    (void)atr;
    ef_calls.push_back("wipeout");
    return ++bf_wipe_steps >= 8;
}

// The result items' grade records and percentages (zero here).
GradeFinalData judge_final[2][2];
s16 grade_get_my_point_percentage(s16 ix, s16 flag) {
    (void)ix;
    return (s16)(flag * 30);
}
