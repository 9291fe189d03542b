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
