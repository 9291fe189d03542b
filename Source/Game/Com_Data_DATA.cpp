// The CPU's constant tables of the game: level thresholds, script limits,
// distance classes, branch distributions, look and wait lengths, reaches and
// the marks read by the defence tests.
#include "CPU.h"

// Three thresholds, 120 apart, bound four levels, so the level count is one more than the number
// of entries; the larger threshold tables below keep the same relation.
const u16 Level_04_Data[3] = {631, 751, 871};

// Seven thresholds for eight levels, in steps of 60. Rows 1 and 2 start 30 later than row 0, so
// they reach the same level later. Row 0 lies one below com_rapid_threshold, which is tested with
// >=, so a strict > against row 0 would split the clock at the same values.
const u16 Level_08_Data[3][7] = {
    {541, 601, 661, 721, 781, 841, 901},
    {571, 631, 691, 751, 811, 871, 931},
    {571, 631, 691, 751, 811, 871, 931},
};

const u16 Level_10_Data[9] = {561, 621, 681, 741, 801, 861, 921, 981, 1041};

// Seventeen thresholds bound 18 levels, the width of Exit_Throw_Data. From row 0 to row 7 the
// first threshold falls, so the same clock yields a higher level: at 600, row 0 has four
// thresholds behind it and row 2 has eight. Row 8 repeats row 2.
const u16 Level_18_Data[9][17] = {
    {421, 481, 541, 586, 631, 676, 721, 766, 811, 856, 901, 946, 991, 1036, 1081, 1126, 1171},
    {331, 376, 421, 481, 541, 586, 631, 676, 721, 766, 811, 856, 901, 946, 991, 1036, 1081},
    {241, 286, 331, 376, 421, 481, 541, 586, 631, 676, 721, 766, 811, 856, 901, 946, 991},
    {196, 241, 286, 331, 376, 421, 481, 541, 586, 631, 676, 721, 766, 811, 856, 901, 946},
    {151, 196, 241, 286, 331, 376, 421, 481, 541, 586, 631, 676, 721, 766, 811, 856, 901},
    {106, 151, 196, 241, 286, 331, 376, 421, 481, 541, 586, 631, 676, 721, 766, 811, 856},
    {61, 106, 151, 196, 241, 286, 331, 376, 421, 481, 541, 586, 631, 676, 721, 766, 811},
    {16, 61, 106, 151, 196, 241, 286, 331, 376, 421, 481, 541, 586, 631, 676, 721, 0},
    {241, 286, 331, 376, 421, 481, 541, 586, 631, 676, 721, 766, 811, 856, 901, 946, 991},
};

// Percentages of the level scale, added to the level. com_rapid_level computes entry * 8 / 100 in
// integers, which truncates toward zero: -30 gives -2, -10 gives 0, 20 gives 1 and 60 gives 4. The
// sum can leave 0 to 7, so it is clamped there before it indexes a table.
const s32 RemakeLevelForDifficulty[8] = {-30, -10, 0, 0, 0, 0, 20, 60};
const s32 RapidBlockingTimes[8] = {2, 2, 3, 3, 3, 4, 6, 10};

const u8 Pattern_Insurance_Data[20][4] = {
    {67, 157, 10, 3}, {69, 175, 9, 3},   {74, 132, 10, 3}, {71, 135, 10, 3}, {67, 141, 11, 3},
    {66, 101, 10, 3}, {63, 146, 10, 3},  {75, 213, 11, 3}, {70, 213, 10, 3}, {100, 131, 10, 3},
    {69, 137, 10, 3}, {89, 254, 13, 3},  {85, 230, 10, 3}, {80, 167, 11, 3}, {150, 252, 12, 3},
    {68, 163, 13, 3}, {69, 166, 13, 3},  {82, 181, 13, 3}, {108, 203, 13, 3}, {78, 175, 13, 3},
};

// Three bounds per fighter row separate four distance areas; row 0 changes area around 51, 123 and
// 187. Four is also what Setup_KARROW_LEVEL expects, since it masks Area_Number with 3: a fifth
// area, number 4, would fold back onto area 0.
const s16 Area_Unit_Data[20][3] = {
    {51, 123, 187}, {59, 131, 195}, {55, 127, 191}, {47, 119, 183}, {71, 159, 223},
    {63, 103, 183}, {68, 159, 255}, {59, 120, 199}, {63, 123, 191}, {55, 127, 191},
    {55, 127, 191}, {71, 127, 191}, {55, 127, 191}, {51, 123, 187}, {71, 127, 191},
    {55, 127, 191}, {55, 127, 191}, {55, 127, 191}, {55, 127, 191}, {55, 127, 191},
};

// Same layout as Area_Unit_Data, with bounds of its own for projectiles. In row 0 the near bound
// stays at 51 while the outer two lie 32 further out, 155 for 123 and 219 for 187.
const s16 Shell_Area_Unit_Data[20][3] = {
    {51, 155, 219}, {59, 163, 91},  {55, 159, 223}, {47, 151, 215}, {71, 191, 255},
    {63, 135, 215}, {68, 191, 287}, {59, 152, 231}, {63, 155, 223}, {55, 159, 223},
    {55, 159, 87},  {71, 159, 223}, {55, 159, 223}, {51, 155, 219}, {71, 159, 223},
    {71, 159, 223}, {71, 159, 223}, {71, 159, 223}, {59, 163, 91},  {71, 159, 223},
};

// Stored as signed bytes, so a width above 127 does not fit without changing the element type.
const s8 PL_Body_Width_Data[20] = {56, 56, 36, 36, 56, 46, 24, 46, 36, 36, 36, 56, 36, 36, 36, 36, 36, 36, 24, 0};

// A row is a distribution over branches 0 to 3, and a branch's weight is how often it appears
// among the 16 columns. Row 0 gives four columns to each branch; row 3 gives 5, 8, 2 and 1.
// Reweighting means replacing values while keeping 16 per row.
const u8 Com_Rnd_Select_Data[6][16] = {
    {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}, {0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3},
    {0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3}, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 3},
    {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 3, 3}, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 3, 3},
};

const u8 VS_Catch_Data[8] = {2, 4, 6, 10, 16, 24, 26, 29};

// Repeated values act as weights here too. Under an even draw the mean wait falls from 40 in row 0
// to 35, 27.5 and 16.25 in the rows after it.
const u8 Wait_Time_Data[4][8] = {
    {30, 30, 40, 40, 40, 40, 50, 50},
    {20, 30, 30, 30, 40, 40, 40, 50},
    {10, 20, 20, 30, 30, 30, 40, 40},
    {5, 5, 10, 10, 10, 20, 30, 40},
};

// Look distances: runs of values per level, each {value, count}.
struct com_run {
    u8 value;
    // The counts of a level must add up to 32, the column count of the expanded table. A count of
    // 0 writes nothing and only fills an unused slot.
    u8 count;
};
// Levels 0 to 6 use five runs, 8+8+8+4+4 = 32, and level 7 uses six, 8+5+7+6+5+1 = 32. The mean
// distance drops from 100 at level 0 to 40 at level 6 and about 29 at level 7.
static constexpr com_run look_runs[8][6] = {
    {{130, 8}, {110, 8}, {90, 8}, {80, 4}, {60, 4}, {0, 0}},
    {{120, 8}, {100, 8}, {80, 8}, {70, 4}, {50, 4}, {0, 0}},
    {{110, 8}, {90, 8}, {70, 8}, {60, 4}, {40, 4}, {0, 0}},
    {{100, 8}, {80, 8}, {60, 8}, {50, 4}, {30, 4}, {0, 0}},
    {{90, 8}, {70, 8}, {50, 8}, {40, 4}, {20, 4}, {0, 0}},
    {{80, 8}, {60, 8}, {40, 8}, {30, 4}, {10, 4}, {0, 0}},
    {{70, 8}, {50, 8}, {30, 8}, {10, 4}, {10, 4}, {0, 0}},
    {{10, 8}, {20, 5}, {30, 7}, {40, 6}, {50, 5}, {60, 1}},
};

// The array sits in a struct because a C++ function cannot return a plain array.
struct com_look_table {
    u8 v[8][32];
};
static constexpr com_look_table make_look(void) {
    // Zero-initialised, so a level whose runs add up to less than 32 would end in distances of 0
    // without any build error.
    com_look_table t{};
    for (int lv = 0; lv < 8; lv++) {
        // The column restarts per level but carries on from run to run, which lays the runs end to
        // end.
        int col = 0;
        for (const com_run &r : look_runs[lv]) {
            // For level 0 this puts 130 in columns 0 to 7, 110 in 8 to 15, 90 in 16 to 23, 80 in
            // 24 to 27 and 60 in 28 to 31. A 33rd value would write outside the row, which
            // constant evaluation rejects, so the build stops.
            for (int i = 0; i < r.count; i++) t.v[lv][col++] = r.value;
        }
    }
    return t;
}
// Being constexpr forces the expansion at build time; nothing has to run before the table is read.
static constexpr com_look_table look_table = make_look();
// A reference to the array inside the struct, so readers index it as an ordinary [8][32] table and
// no second copy exists.
const u8 (&LOOK_POSITION_Data)[8][32] = look_table.v;

// Reach: eight pixels per range class.
struct com_hit_range_table {
    s16 v[34];
};
static constexpr com_hit_range_table make_hit_range(void) {
    com_hit_range_table t{};
    // Class 5 reaches 40 pixels and the last class, 33, reaches 264. Class 0 has no reach.
    for (int i = 0; i < 34; i++) t.v[i] = (s16)(8 * i);
    return t;
}
static constexpr com_hit_range_table hit_range_table = make_hit_range();
const s16 (&Hit_Range_Data)[34] = hit_range_table.v;

// Parrying sub-states 31 to 35.
const s8 PL_Damage_Data[50] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                               0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// 2 knocked into the air, 1 knocked down.
const s8 PL_Blow_Off_Data[27] = {0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 0, 0, 1,
                                 1, 1, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0};

// The first three entries are the single button bits 0x10, 0x20 and 0x40; the fourth, 112, is
// 0x70, all three together. Command_Type_00 tests Ex_Shot for that same word.
const u16 Power_Lv_Data[4] = {16, 32, 64, 112};

// The column is the dash command, 0 or 1. com_no_button loads the value into Timer_00, and
// Command_Attack's last phase counts down before testing for zero, so 10 ends the dash on the
// tenth later call. Entries must be at least 1: a 0 would step to -1 and miss the test.
const u8 Dash_Time_Data[20][2] = {
    {10, 10}, {16, 16}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {20, 20}, {10, 10}, {10, 10}, {10, 10},
    {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10},
};

// Column 0 is the reach to the left, column 1 to the right, whichever way the fighter faces;
// Check_Hit_Shell first works out the side from facing and dash command. With the fighter at 500,
// a projectile counts from 335 to 500 on the left and from 501 to 640 on the right.
const s16 Dash_Distance_Data[20][2] = {
    {165, 140}, {165, 140}, {165, 140}, {165, 140}, {165, 140}, {165, 140}, {165, 140},
    {165, 140}, {165, 140}, {165, 140}, {165, 140}, {165, 140}, {165, 140}, {165, 140},
    {165, 140}, {165, 140}, {165, 140}, {165, 140}, {165, 140}, {165, 140},
};

const s16 Back_Jump_Data[20] = {128, 128, 128, 128, 128, 128, 128, 128, 128, 128,
                                128, 128, 128, 128, 128, 128, 128, 128, 128, 128};

// Sixteen weighted choices: 0 fills seven columns, and 1, 2 and 3 fill three each.
const u8 MURNAX_Data[16] = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3};

// Projectile kind by effect number: runs of {first, last, kind}; all other
// numbers are kind 0.
struct com_kind_run {
    s16 first;
    // Inclusive, so a single effect number is written with first equal to last, as in {52, 52, 2}.
    s16 last;
    u8 kind;
};
// The ranges do not overlap, so their order is free; with an overlap the later run would win,
// because runs are written in sequence. The highest last value allowed is 330.
static constexpr com_kind_run shell_kind_runs[] = {
    {4, 7, 1},     {53, 56, 1},   {8, 11, 2},    {52, 52, 2},   {20, 23, 3},   {16, 19, 255},
    {24, 39, 255}, {44, 47, 255}, {77, 80, 255}, {84, 86, 255},
};
struct com_shell_change_table {
    // Valid effect numbers are 0 to 330; a reader must keep its index within that range.
    u8 v[331];
};
static constexpr com_shell_change_table make_shell_change(void) {
    // The zero fill is what gives kind 0 to the numbers that no run covers.
    com_shell_change_table t{};
    for (const com_kind_run &r : shell_kind_runs) {
        for (int i = r.first; i <= r.last; i++) t.v[i] = r.kind;
    }
    return t;
}
static constexpr com_shell_change_table shell_change_table = make_shell_change();
// Binds readers directly to the build-time table, as LOOK_POSITION_Data does.
const u8 (&Shell_Change_Data_For_Reaction)[331] = shell_change_table.v;

// Jump start speeds of heights 0 to 3 and the fall per frame.
const s32 bbbs_jump_level[4][2] = {{0x30000, -0x3000}, {0x38000, -0x3000}, {0x40000, -0x3000}, {0x48000, -0x3000}};

// The third number of a row equals the number of inner groups filled in: one in rows 0 to 11, two
// in rows 12 to 15, none in the last two. Keep them in step when adding a group; groups left out
// are zero.
const BBBSTable bbbs_level_05[18] = {
    {100, 3, 1, {{10, 45, 2, 0}}}, {50, 2, 1, {{9, 45, 2, 0}}},  {40, 1, 1, {{9, 45, 2, 0}}},
    {30, 1, 1, {{9, 45, 3, 0}}},   {30, 1, 1, {{9, 45, 3, 0}}},  {20, 1, 1, {{9, 45, 3, 0}}},
    {20, 1, 1, {{9, 45, 3, 0}}},   {20, 1, 1, {{9, 45, 3, 0}}},  {10, 1, 1, {{9, 45, 3, 0}}},
    {10, 1, 1, {{11, 40, 3, 0}}},  {10, 0, 1, {{11, 38, 3, 0}}}, {8, 0, 1, {{12, 35, 2, 0}}},
    {40, 3, 2, {{10, 50, 2, 0}, {20, 50, 2, 0}}},
    {36, 2, 2, {{10, 45, 2, 4}, {18, 45, 2, 4}}},
    {32, 1, 2, {{12, 40, 3, 6}, {16, 40, 3, 6}}},
    {28, 0, 2, {{12, 36, 4, 8}, {14, 34, 4, 8}}},
    {90, 0, 0, {}},
    {-1, 0, 0, {}},
};

// Projectile answers: guard chance by level, diagonal-projectile chance by
// level, dodge timings by next command and fighter.
const s8 Shell_Guard_Data[20][10] = {
    {28, 30, 31, 31, 31, 31, 31, 31, 31, 31}, {28, 30, 31, 31, 31, 31, 31, 31, 31, 31},
    {28, 30, 31, 31, 31, 31, 31, 31, 31, 31}, {28, 30, 31, 31, 31, 31, 31, 31, 31, 31},
    {28, 30, 31, 31, 31, 31, 31, 31, 31, 31}, {28, 30, 31, 31, 31, 31, 31, 31, 31, 31},
    {28, 30, 31, 31, 31, 31, 31, 31, 31, 31}, {28, 30, 31, 31, 31, 31, 31, 31, 31, 31},
    {28, 30, 31, 31, 31, 31, 31, 31, 31, 31}, {28, 30, 31, 31, 31, 31, 31, 31, 31, 31},
    {28, 30, 31, 31, 31, 31, 31, 31, 31, 31}, {28, 30, 31, 31, 31, 31, 31, 31, 31, 31},
    {28, 30, 31, 31, 31, 31, 31, 31, 31, 31}, {28, 30, 31, 31, 31, 31, 31, 31, 31, 31},
    {28, 30, 31, 31, 31, 31, 31, 31, 31, 31}, {28, 30, 31, 31, 31, 31, 31, 31, 31, 31},
    {28, 30, 31, 31, 31, 31, 31, 31, 31, 31}, {28, 30, 31, 31, 31, 31, 31, 31, 31, 31},
    {28, 30, 31, 31, 31, 31, 31, 31, 31, 31}, {28, 30, 31, 31, 31, 31, 31, 31, 31, 31},
};

const u8 VS_Diagonal_Shell_Data[8] = {8, 9, 10, 11, 12, 13, 14, 14};

// The fighter is the second index here, unlike in the other fighter tables, where it selects the
// row.
const u8 Shell_Dodge_Data[4][20] = {
    {24, 28, 28, 26, 28, 24, 28, 25, 24, 28, 26, 28, 22, 24, 28, 28, 28, 28, 28, 28},
    {22, 22, 20, 22, 24, 24, 24, 22, 24, 24, 26, 22, 20, 22, 22, 22, 22, 22, 22, 22},
    {10, 10, 10, 10, 10, 10, 14, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10},
    {22, 22, 20, 30, 20, 24, 24, 22, 24, 24, 26, 22, 32, 22, 22, 22, 22, 22, 22, 22},
};

// Parry chance by fighter row and level, and the counter-attack after it.
#define KS_FLIP_A {2, 2, 2, 2, 3, 4, 5, 7}
// Shared rows, written once and undefined after the table so that the short names do not spread.
// Changing one alters the parry chance of all fighters that use it.
#define KS_FLIP_B {0, 0, 0, 1, 1, 2, 3, 4}
#define KS_FLIP_C {0, 0, 0, 1, 2, 3, 3, 4}
#define KS_FLIP_D {0, 0, 0, 1, 2, 3, 4, 5}
#define KS_FLIP_E {0, 0, 0, 1, 2, 3, 5, 7}
// Outside rows 0, 14 and 17 the first three levels hold 0. Row 14 is the strongest, rising from 4
// to 10.
const u8 Flip_Data[20][8] = {
    KS_FLIP_A, KS_FLIP_B, KS_FLIP_C, KS_FLIP_D, KS_FLIP_E, KS_FLIP_B, {0, 0, 0, 1, 1, 1, 2, 3},
    KS_FLIP_C, KS_FLIP_C, KS_FLIP_E, KS_FLIP_D, KS_FLIP_C, {0, 0, 0, 1, 1, 2, 2, 3}, {0, 0, 0, 1, 1, 2, 3, 4},
    {4, 5, 6, 7, 8, 9, 10, 10}, KS_FLIP_C, KS_FLIP_C, KS_FLIP_A, KS_FLIP_C, KS_FLIP_C,
};
#undef KS_FLIP_A
#undef KS_FLIP_B
#undef KS_FLIP_C
#undef KS_FLIP_D
#undef KS_FLIP_E

#define KS_FLIP_ATT {0, 0, 2, 4, 8, 12, 16, 20}
// Rows 0 and 14 have their own values and reach 31 at the top level; the others share one row that
// ends at 20.
const s8 Flip_Attack_Data[20][8] = {
    {4, 4, 8, 15, 20, 24, 30, 31}, KS_FLIP_ATT, KS_FLIP_ATT, KS_FLIP_ATT, KS_FLIP_ATT, KS_FLIP_ATT, KS_FLIP_ATT,
    KS_FLIP_ATT, KS_FLIP_ATT, KS_FLIP_ATT, KS_FLIP_ATT, KS_FLIP_ATT, KS_FLIP_ATT, KS_FLIP_ATT,
    {4, 8, 12, 18, 22, 26, 30, 31}, KS_FLIP_ATT, KS_FLIP_ATT, KS_FLIP_ATT, KS_FLIP_ATT, KS_FLIP_ATT,
};
#undef KS_FLIP_ATT

// Quick-recovery chance by fighter row and level.
#define KS_RECEIVE {4, 8, 10, 12, 14, 16, 18, 22}
// Rows 0 and 17 hold the same raised values, and row 19 is zero at all levels.
const u8 Receive_Data[20][8] = {
    {4, 10, 12, 14, 16, 18, 20, 24}, KS_RECEIVE, KS_RECEIVE, KS_RECEIVE, KS_RECEIVE, KS_RECEIVE, KS_RECEIVE,
    KS_RECEIVE, KS_RECEIVE, KS_RECEIVE, KS_RECEIVE, KS_RECEIVE, KS_RECEIVE, KS_RECEIVE, KS_RECEIVE, KS_RECEIVE,
    KS_RECEIVE, {4, 10, 12, 14, 16, 18, 20, 24}, KS_RECEIVE, {0, 0, 0, 0, 0, 0, 0, 0},
};
#undef KS_RECEIVE

// Throw-escape chance by fighter row and 18-step level.
#define KS_EXIT_THROW {0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16}
// The first four levels are 0 for all fighters. Rows 14 and 17 then climb faster, ending at 29 and
// 28 where the shared row ends at 16.
const u8 Exit_Throw_Data[20][18] = {
    KS_EXIT_THROW, KS_EXIT_THROW, KS_EXIT_THROW, KS_EXIT_THROW, KS_EXIT_THROW, KS_EXIT_THROW, KS_EXIT_THROW,
    KS_EXIT_THROW, KS_EXIT_THROW, KS_EXIT_THROW, KS_EXIT_THROW, KS_EXIT_THROW, KS_EXIT_THROW, KS_EXIT_THROW,
    {0, 0, 0, 0, 3, 5, 7, 9, 11, 14, 16, 18, 20, 22, 23, 25, 27, 29},
    KS_EXIT_THROW, KS_EXIT_THROW,
    {0, 0, 0, 0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28},
    KS_EXIT_THROW, KS_EXIT_THROW,
};
#undef KS_EXIT_THROW

// Fighter 2's charge scripts by distance area and random value.
const u8 Karrow_Data[4][16] = {
    {56, 56, 56, 56, 56, 56, 56, 57, 57, 57, 57, 58, 58, 59, 59, 60},
    {56, 56, 56, 56, 56, 57, 57, 57, 57, 57, 58, 58, 58, 59, 59, 60},
    {56, 56, 56, 56, 57, 57, 57, 57, 57, 58, 58, 58, 59, 59, 60, 60},
    {56, 56, 57, 57, 57, 57, 57, 58, 58, 58, 58, 59, 59, 59, 60, 60},
};

// Mashing mode of a super art by level and random value.
const s8 Rapid_SA_Data[8][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 2}, {0, 0, 0, 0, 0, 0, 2, 2}, {0, 0, 0, 0, 0, 2, 2, 2},
    {0, 0, 0, 2, 2, 2, 1, 1}, {0, 2, 2, 2, 2, 2, 1, 1}, {2, 2, 2, 2, 1, 1, 1, 1}, {2, 2, 1, 1, 1, 1, 1, 1},
};

// Frames the opponent must crouch (by level) or stand (by area) before the
// CPU reacts to it.
const u8 Squat_Time_Data[8][8] = {
    {40, 60, 80, 90, 120, 150, 180, 200}, {30, 40, 60, 80, 90, 120, 150, 180},
    {24, 30, 40, 60, 80, 90, 120, 150},   {24, 30, 40, 60, 80, 90, 120, 150},
    {18, 24, 30, 40, 60, 80, 90, 120},    {14, 18, 24, 30, 40, 60, 80, 90},
    {8, 10, 14, 18, 24, 40, 50, 60},      {8, 8, 10, 10, 12, 14, 20, 30},
};

// One fighter's block: four areas of eight values. The nearest area waits 3 to 6 frames, the
// farthest 10 to 50.
#define KS_STANDING                                                                                          \
    {{3, 4, 4, 5, 5, 5, 6, 6}, {4, 4, 5, 5, 5, 6, 6, 7}, {7, 7, 8, 9, 10, 20, 30, 30},                       \
     {10, 12, 14, 15, 20, 30, 40, 50}}
// Indexed by fighter, area and column. All fighters share the block now, yet the fighter index
// stays, so one can be given its own times without touching the readers.
const u8 Standing_Time_Data[20][4][8] = {
    KS_STANDING, KS_STANDING, KS_STANDING, KS_STANDING, KS_STANDING, KS_STANDING, KS_STANDING,
    KS_STANDING, KS_STANDING, KS_STANDING, KS_STANDING, KS_STANDING, KS_STANDING, KS_STANDING,
    KS_STANDING, KS_STANDING, KS_STANDING, KS_STANDING, KS_STANDING, KS_STANDING,
};
#undef KS_STANDING
