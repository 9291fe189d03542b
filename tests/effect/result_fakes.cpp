#include "result_fakes.h"

#include "Grade.h"
#include "effect_sets.h"
#include "PLCNT.h"

// (The round's player-control step words are in hud_fakes.)

const u16 _sel_pl_char_table_anims = RF_SEL_ANIMS;
const u8 _sel_pl_char_table_entries[RF_SEL_ANIMS] = {
    40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40,
    40, 60, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40,
    40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40,
    40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40
};

// The bonus set: the props' animation 1 has four patterns, the result
// picture's animation 7 eight, the signs' animation 12 seven.
u32 _bns_char_table[1];
const u16 _bns_char_table_anims = 13;
const u8 _bns_char_table_entries[13] = {1, 4, 1, 1, 1, 1, 1, 8, 1, 1, 1, 1, 7};

// The grade queries of the result items.
s16 rf_grade;
s16 rf_percent[4];
s16 grade_get_my_grade(s16 ix) {
    (void)ix;
    return rf_grade;
}
s16 grade_get_my_point_percentage(s16 ix, s16 flag) {
    (void)ix;
    return (flag >= 0 && flag < 4) ? rf_percent[flag] : 0;
}
GradeFinalData judge_final[2][2];
u8 Play_Type;
