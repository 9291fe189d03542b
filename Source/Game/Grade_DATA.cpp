// Grading step tables {threshold, points} in ascending threshold, and the
// CPU's starting guard counts by level.
#include "Grade.h"

// Second column: the score bonus of each grade.
const GradeStep grade_t_table[32] = {
    {0, 20},      {75, 20},     {150, 20},    {225, 40},    {300, 40},    {375, 40},    {450, 60},
    {525, 60},    {600, 60},    {675, 80},    {750, 80},    {825, 80},    {900, 100},   {975, 100},
    {1050, 100},  {1125, 150},  {1200, 200},  {1275, 300},  {1350, 400},  {1425, 600},  {1500, 800},
    {1550, 1000}, {1600, 1300}, {1650, 1600}, {1700, 2000}, {1750, 3000}, {1800, 4000}, {1850, 5000},
    {1900, 6000}, {1940, 8000}, {1980, 10000}, {2020, 20000},
};
// Hit rate.
const GradeStep grade_t_meichuuritsu2[24] = {
    {0, 35},   {6, 50},   {11, 65},  {16, 80},  {21, 95},  {26, 110}, {31, 125}, {36, 140},
    {41, 155}, {46, 170}, {51, 185}, {56, 200}, {61, 210}, {66, 220}, {71, 230}, {76, 240},
    {81, 250}, {86, 260}, {91, 270}, {93, 280}, {95, 300}, {97, 320}, {99, 340}, {100, 360},
};
// Guard-miss rate.
const GradeStep grade_t_meichuuritsu3[21] = {
    {0, 2},   {5, 10},  {10, 18}, {15, 22}, {20, 26}, {25, 28}, {30, 30}, {35, 31}, {40, 32}, {45, 33}, {50, 34},
    {55, 36}, {60, 38}, {65, 40}, {70, 42}, {75, 44}, {80, 48}, {85, 52}, {90, 56}, {95, 60}, {100, 64},
};
// The array size is written out. Dropping a row without lowering the 5 leaves a zero-filled {0, 0}
// at the end, which breaks the ascending order.
const GradeStep grade_t_em_stun[5] = {{0, 0}, {1, 100}, {2, 130}, {3, 145}, {4, 150}};
// There is no row for 1, so a value of 1 stays on the zero row. After 10 the thresholds spread
// out: 11 still earns the 140 of row 10.
const GradeStep grade_t_max_combo[19] = {
    {0, 0},    {2, 10},   {3, 30},   {4, 60},   {5, 80},   {6, 100},  {7, 110},  {8, 120},  {9, 130}, {10, 140},
    {12, 150}, {14, 160}, {16, 170}, {18, 175}, {19, 180}, {20, 185}, {24, 190}, {28, 195}, {32, 200},
};
// Defence rate and contact rate.
const GradeStep grade_t_bougyoritsu2[14] = {
    {0, 10},   {10, 20},  {20, 40},  {30, 60},  {40, 80},  {50, 100}, {60, 120},
    {70, 140}, {80, 160}, {85, 180}, {90, 200}, {95, 220}, {98, 230}, {100, 250},
};
// Even a rate of 0 earns 10 points. The rows narrow from ten to five apart above 80, where the
// points also climb faster.
const GradeStep grade_t_bougyoritsu3[13] = {
    {0, 10},  {10, 20}, {20, 30}, {30, 40},  {40, 50},  {50, 60},  {60, 70},
    {70, 80}, {80, 90}, {85, 100}, {90, 110}, {95, 130}, {100, 150},
};
// Life left.
const GradeStep grade_t_nokori_vital[13] = {
    {0, 60},  {1, 0},   {16, 10},  {32, 20},  {48, 30},  {64, 40},   {80, 50},
    {96, 60}, {112, 70}, {128, 80}, {144, 90}, {152, 120}, {160, 160},
};
// The first block is worth 80 points; later ones add 10 each up to 6 and 5 each after that.
const GradeStep grade_t_def_nmlblock[11] = {{0, 0},   {1, 80},  {2, 90},  {3, 100}, {4, 110}, {5, 120},
                                            {6, 130}, {7, 135}, {8, 140}, {9, 145}, {10, 150}};
// It starts lower than the table above and catches up only at 10: a count of 5 earns 100 here
// against 120 there.
const GradeStep grade_t_def_rpdblock[11] = {{0, 0},   {1, 60},  {2, 70},  {3, 80},  {4, 90},  {5, 100},
                                            {6, 110}, {7, 120}, {8, 130}, {9, 140}, {10, 150}};
// The same ceiling of 150 is reached at 8 instead of 10.
const GradeStep grade_t_def_grdblock[9] = {{0, 0},   {1, 100}, {2, 110}, {3, 120}, {4, 130},
                                           {5, 135}, {6, 140}, {7, 145}, {8, 150}};
// By first_attack.
const s16 grade_t_first_attack[2] = {0, 100};
// The points rise and then fall. 4 to 7 earn the peak of 70, 8 drops to 60, and the closing zero
// row keeps counts of 12 and more from holding on to the 10 of row 11.
const GradeStep grade_t_leap_attack[10] = {{0, 0}, {1, 50}, {2, 60},  {3, 65},  {4, 70},
                                           {8, 60}, {9, 40}, {10, 20}, {11, 10}, {12, 0}};
const GradeStep grade_t_target_combo[8] = {{0, 0}, {1, 40}, {2, 50}, {4, 60}, {8, 80}, {12, 100}, {16, 120}, {24, 140}};
// The peak is 80 at exactly 5. A count of 7 is back to 60, and 12 or more earns nothing.
const GradeStep grade_t_nml_nage[10] = {{0, 0}, {1, 50}, {2, 60}, {3, 70},  {4, 75},
                                        {5, 80}, {6, 60}, {8, 40}, {10, 20}, {12, 0}};
// Past the first row each doubling of the count adds 20 points.
const GradeStep grade_t_grap_def[6] = {{0, 0}, {1, 60}, {2, 80}, {4, 100}, {8, 120}, {16, 140}};
const GradeStep grade_t_quick_stand[4] = {{0, 0}, {1, 40}, {3, 50}, {6, 60}};
const GradeStep grade_t_personal_act[4] = {{0, 0}, {1, 50}, {2, 53}, {3, 55}};
const GradeStep grade_t_reversal[8] = {{0, 0}, {1, 50}, {2, 60}, {3, 70}, {4, 80}, {6, 90}, {8, 95}, {10, 100}};
// The gap between thresholds grows by one per row, so each further 10 points costs more: two more
// from 1 to 3, eight more from 28 to 36.
const GradeStep grade_t_command_waza[9] = {{0, 0},   {1, 30},  {3, 40},  {6, 50}, {10, 60},
                                           {15, 70}, {21, 80}, {28, 90}, {36, 100}};
// Super-art uses for an art of 1, 2 and 3 or more stocks.
const GradeStep grade_t_sa_stock_1[6] = {{0, 0}, {1, 60}, {2, 70}, {3, 80}, {4, 90}, {5, 100}};
const GradeStep grade_t_sa_stock_2[6] = {{0, 0}, {1, 55}, {2, 65}, {3, 75}, {4, 85}, {5, 95}};
// Each row past zero pays 5 less than the two-stock table and 10 less than the one-stock table, so
// three uses earn 80, 75 or 70.
const GradeStep grade_t_sa_stock_3[6] = {{0, 0}, {1, 50}, {2, 60}, {3, 70}, {4, 80}, {5, 90}};
// Largest life deficit.
const GradeStep grade_t_tairyokusa[21] = {
    {0, 0},     {9, 10},    {17, 20},   {25, 30},   {33, 40},   {41, 50},   {49, 60},
    {57, 80},   {65, 100},  {73, 120},  {81, 140},  {89, 160},  {97, 180},  {105, 200},
    {113, 220}, {121, 240}, {129, 260}, {137, 270}, {145, 280}, {153, 290}, {160, 300},
};
// By kimarite.
const s16 grade_t_round_result[4] = {0, 50, 100, 160};
// The points fall as the count grows: 0 to 5 keep the full 100, 6 drops to 70, and 30 or more
// earns nothing.
const GradeStep grade_t_onaji_waza[6] = {{0, 100}, {6, 70}, {12, 50}, {18, 30}, {24, 10}, {30, 0}};
// Own life at the last parry of each kind.
const GradeStep grade_t_app_nmlblock[7] = {{0, 120}, {1, 110}, {9, 100}, {17, 80}, {33, 50}, {49, 30}, {81, 15}};
// Less life left earns more: 40 falls in the row of 33 and gives 30, while 81 and above still
// gives 10.
const GradeStep grade_t_app_rpdblock[7] = {{0, 90}, {1, 80}, {9, 70}, {17, 50}, {33, 30}, {49, 20}, {81, 10}};
const GradeStep grade_t_app_grdblock[7] = {{0, 150}, {1, 140}, {9, 120}, {17, 100}, {33, 70}, {49, 40}, {81, 20}};
// Straight wins.
const GradeStep grade_t_straight[11] = {{0, 0},   {2, 40},   {3, 60},   {4, 80},   {5, 100}, {6, 120},
                                        {7, 140}, {8, 160}, {9, 180}, {10, 190}, {11, 200}};
// Final grade: lines used, continues, grade-ups, all clear, bonus results.
const GradeStep grade_t_f_stage[4] = {{0, -40}, {4, -20}, {8, 0}, {10, 60}};
// The first continue costs most, a swing of 200 points from 100 to -100. Later ones cost less and
// less, down to 10 each from the fifth on.
const GradeStep grade_t_f_continue[11] = {{0, 100},  {1, -100}, {2, -150}, {3, -180}, {4, -200}, {5, -210},
                                          {6, -220}, {7, -230}, {8, -240}, {9, -250}, {10, -260}};
const GradeStep grade_t_f_gradeup[11] = {{0, 0},   {1, 40},   {2, 55},   {3, 70},   {4, 85},  {5, 100},
                                         {6, 120}, {7, 140}, {8, 160}, {9, 180}, {10, 200}};
// Unlike the step tables this is a plain array of points, so its index must be 0 or 1.
const s16 grade_t_f_all[2] = {0, 100};
// The points do not follow the first column: 2 pays less than 1. Sort the rows by threshold, not
// by points.
const GradeStep grade_t_f_bss_ball[4] = {{0, 0}, {1, 100}, {2, 80}, {3, 160}};
const GradeStep grade_t_f_bss_car[4] = {{0, 0}, {1, 80}, {2, 40}, {3, 100}};

// Entries 9 to 15 stay at 1, so the count never starts at 0. An index must stay within 0 to 15.
const s16 ji_grd_init_data[16] = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 1, 1, 1, 1, 1, 1};
