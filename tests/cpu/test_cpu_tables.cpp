// The CPU's tables as the program carries them, the guarded reads of settings
// and tables (with and without a console image), and the CPU state across a
// state save and restore. Built against the whole program.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "CMD_MAIN.h"
#include "CPU.h"
#include "Game.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "SYS_sub.h"
#include "cpu_state_bytes.h"
#include "fixtures/ks_fix_image.h"
#include "host/ks_retail.h"
#include "net/ks_state.h"
#include "sel_pl.h"

// Pins the CPU's data tables by sampled entries, by counts over whole tables and by rules between
// rows, so that a changed cell shows up even where no sample looks. Pattern_Insurance_Data
// supplies the bounds: its first value is a fighter's highest script number and its second the
// highest reaction slot. The reaction tables are read through passive_cell, on which the counting
// helpers for the facts are built. The later tests give the guarded readers out-of-range input,
// with and without an image, and replay the CPU from a saved state to compare it frame by frame.
TEST(CpuTables, SampledEntriesAndReactionKindEdges) {
    const u8 f9[4] = {100, 131, 10, 3}, f14[4] = {150, 252, 12, 3};
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(Pattern_Insurance_Data[9][k], f9[k]);
        EXPECT_EQ(Pattern_Insurance_Data[14][k], f14[k]);
    }
    const s16 shell[3][3] = {{59, 163, 91}, {55, 159, 87}, {59, 163, 91}};
    const int rows[3] = {1, 10, 18};
    for (int r = 0; r < 3; r++) {
        for (int i = 0; i < 3; i++) EXPECT_EQ(Shell_Area_Unit_Data[rows[r]][i], shell[r][i]);
        // The third value lies below the second in each sampled row, so the three are not in
        // rising order and must not be sorted.
        EXPECT_LT(Shell_Area_Unit_Data[rows[r]][2], Shell_Area_Unit_Data[rows[r]][1]);
    }
    const u8 lp6[32] = {70, 70, 70, 70, 70, 70, 70, 70, 50, 50, 50, 50, 50, 50, 50, 50,
                        30, 30, 30, 30, 30, 30, 30, 30, 10, 10, 10, 10, 10, 10, 10, 10};
    const u8 lp7[32] = {10, 10, 10, 10, 10, 10, 10, 10, 20, 20, 20, 20, 20, 30, 30, 30,
                        30, 30, 30, 30, 40, 40, 40, 40, 40, 40, 50, 50, 50, 50, 50, 60};
    EXPECT_EQ(memcmp(LOOK_POSITION_Data[6], lp6, 32), 0);
    EXPECT_EQ(memcmp(LOOK_POSITION_Data[7], lp7, 32), 0);
    EXPECT_EQ(LOOK_POSITION_Data[0][0], 130);
    EXPECT_EQ(LOOK_POSITION_Data[3][31], 30);
    // The pairs are mostly first and last index of a run of equal values, such as 16 to 19 for 255
    // and 20 to 23 for 3, so a table shifted by one entry fails at several edges.
    struct Edge {
        int ix;
        u8 kind;
    } edges[] = {{0, 0},    {3, 0},    {4, 1},    {7, 1},    {8, 2},    {11, 2},   {12, 0},   {15, 0},
                 {16, 255}, {19, 255}, {20, 3},   {23, 3},   {24, 255}, {39, 255}, {40, 0},   {43, 0},
                 {44, 255}, {47, 255}, {48, 0},   {51, 0},   {52, 2},   {53, 1},   {56, 1},   {57, 0},
                 {76, 0},   {77, 255}, {80, 255}, {81, 0},   {83, 0},   {84, 255}, {86, 255}, {87, 0},
                 {330, 0}};
    for (const Edge &e : edges) EXPECT_EQ(Shell_Change_Data_For_Reaction[e.ix], e.kind) << e.ix;
    const u16 row7[17] = {16, 61, 106, 151, 196, 241, 286, 331, 376, 421, 481, 541, 586, 631, 676, 721, 0};
    EXPECT_EQ(memcmp(Level_18_Data[7], row7, sizeof row7), 0);
    EXPECT_EQ(Hit_Range_Data[33], 264);
    EXPECT_EQ(Dash_Time_Data[1][0], 16);
    EXPECT_EQ(Dash_Time_Data[6][1], 20);
    EXPECT_EQ(Dash_Time_Data[7][0], 10);
    for (int i = 0; i < 50; i++) EXPECT_EQ(PL_Damage_Data[i], i >= 31 && i <= 35 ? 1 : 0) << i;
}

// Own-initiative reach of each fighter: how many scripts its tables pick, and
// the scripts of its table they never pick ("a-b" an inclusive run).
static const int kReachCount[20] = {45, 57, 54, 51, 46, 47, 42, 54, 55, 49, 56, 72, 56, 50, 93, 56, 54, 68, 52, 62};
// Fighter 0 shows how the two tables fit: the runs name 23 scripts, the count above says 45 are
// picked, and together they are the 68 scripts 0 to 67.
static const char *const kNeverPicked[20] = {
    "4 17 23-24 32 35-37 41 43-51 53-54 61-63",
    "35 46-51 55 62-66",
    "35-36 43-45 47 50-51 53-61 65-68",
    "35-36 39 43-45 47-51 60 63-71",
    "35-36 43-45 47-50 52-60 64-67",
    "19 35-36 43-44 47-51 53-61 65",
    "2-6 9-12 22-23 29-30 32-33 52 54 56-57 59-61",
    "35-37 43-46 50 52-58 65-67 72-75",
    "35-36 43-44 48-50 52-54 57-60 63-64",
    "4 13 17-19 35 43-45 47 50-56 58-61 64-68 70-77 79-81 83-88 90-93 95-98 100-101",
    "35-36 43-45 48-51 60 63-65 69",
    "30 33 39 42 48-50 62 72-73 79 81 83-85 87-89",
    "18 20 23-25 28-31 36 38-42 44 46-50 53 55-61 83",
    "2 4 23-24 32 35-36 41 43-45 47-51 53-54 57-62 64-66 68 75-77",
    "1-2 4-10 12-13 18-21 47-57 76-91 100-103 115 117-119 132-135 137-140",
    "35 46-49 51 54-55 57 61-63 67",
    "35 46-51 55 62-69",
    "35 46-48 54-55 62-64 66-68 71 74 78",
    "1-5 7 9 14-17 23-25 29-33 35 37-42 46-57 61 65 72-74 79 81-83 85-87 89-93 107-108",
    "20 35 46-51 55 57 62-63 68-69 74 77-78",
};

// Turns "4 17 23-24" into the set 4, 17, 23, 24. The text may hold only numbers, dashes and
// spaces, because the loop moves on solely by what strtol consumes.
static std::set<int> script_runs(const char *text) {
    std::set<int> out;
    for (const char *p = text; *p;) {
        char *end;
        int first = (int)strtol(p, &end, 10), last = first;
        // Reading starts behind the dash; from the dash itself strtol would return a negative
        // number.
        if (*end == '-') last = (int)strtol(end + 1, &end, 10);
        for (int v = first; v <= last; v++) out.insert(v);
        p = end;
        while (*p == ' ') p++;
    }
    return out;
}

TEST(CpuTables, OwnInitiativeValuesAreEachFightersReach) {
    const u8 (*const areas[4])[8][32] = {Active_A_Unit_Data, Active_B_Unit_Data, Active_C_Unit_Data,
                                         Active_D_Unit_Data};
    for (int f = 0; f < 20; f++) {
        std::set<int> values;
        for (auto tbl : areas)
            for (int lv = 0; lv < 8; lv++)
                for (int c = 0; c < 32; c++) values.insert(tbl[f][lv][c]);
        // Values above the fighter's highest script number are kept apart, because the reach count
        // and the never-picked runs speak only of numbers within it.
        std::set<int> past;
        for (int v : values)
            if (v > Pattern_Insurance_Data[f][0]) past.insert(v);
        // Fighter 6 alone has such values. The checks at the end of this test tie them to their
        // cells: 102 in the last column of levels 0 and 1, and 131 and 132 in area C.
        if (f == 6) {
            EXPECT_EQ(past, (std::set<int>{102, 131, 132}));
        } else {
            EXPECT_TRUE(past.empty()) << f;
        }
        EXPECT_EQ((int)(values.size() - past.size()), kReachCount[f]) << f;
        std::set<int> picked;
        const std::set<int> never = script_runs(kNeverPicked[f]);
        // Stops at the fighter's limit, so a listed number above it changes nothing: fighter 9's
        // run 100-101 counts for 100 only, its limit.
        for (int v = 0; v <= Pattern_Insurance_Data[f][0]; v++)
            if (!never.count(v)) picked.insert(v);
        for (int v : past) picked.insert(v);
        // Equality works both ways: a script listed as never picked must not occur, and a script
        // not listed must occur at least once.
        EXPECT_EQ(values, picked) << f;
    }
    // Scripts only entered from other scripts are never picked.
    for (auto tbl : areas)
        for (int lv = 0; lv < 8; lv++)
            for (int c = 0; c < 32; c++) {
                int v = tbl[0][lv][c];
                EXPECT_TRUE(v < 46 || v > 50) << v;
                EXPECT_NE(tbl[3][lv][c], 63);  // fighter 3's super-art scripts
            }
    // One full row of 32 random columns, for area A, fighter 0 and level 0. Repeated values are
    // the weights: 3 fills five columns, so it is drawn five times in 32.
    const u8 telling[32] = {0, 1, 1, 1, 1, 1, 1, 3, 3, 3, 3, 3, 6, 6, 6, 6,
                            9, 9, 11, 11, 13, 13, 13, 16, 16, 55, 55, 55, 59, 59, 64, 64};
    EXPECT_EQ(memcmp(Active_A_Unit_Data[0][0], telling, 32), 0);
    for (auto tbl : {Active_A_Unit_Data, Active_B_Unit_Data, Active_C_Unit_Data}) {
        EXPECT_EQ(tbl[6][0][31], 102);
        EXPECT_EQ(tbl[6][1][31], 102);
    }
    EXPECT_EQ(Active_C_Unit_Data[6][6][30], 131);
    EXPECT_EQ(Active_C_Unit_Data[6][7][31], 132);
}

TEST(CpuTables, SuperArtRows) {
    // The sets gather a row's values over all four areas. Rows 1 and 2 hold the same scripts, but
    // they are separate rows and are checked separately.
    const std::set<int> rows[4] = {{2, 5, 7, 8, 15, 16, 17, 19, 21, 22, 23, 25, 26, 27, 28, 29, 30,
                                    31, 32, 38, 40, 41, 42, 45, 55, 57, 62, 63, 64, 65},
                                   {4, 13, 17, 19, 35, 59, 72, 73, 74, 75, 76, 77},
                                   {4, 13, 17, 19, 35, 59, 72, 73, 74, 75, 76, 77},
                                   {46, 62, 66, 67}};
    for (int r = 0; r < 4; r++) {
        std::set<int> values;
        // These tables have 4 levels a row, where the ordinary ones have 8.
        for (auto tbl : {SA_Active_A_Unit_Data, SA_Active_B_Unit_Data, SA_Active_C_Unit_Data, SA_Active_D_Unit_Data})
            for (int lv = 0; lv < 4; lv++)
                for (int c = 0; c < 32; c++) values.insert(tbl[r][lv][c]);
        EXPECT_EQ(values, rows[r]) << r;
    }
    // Fighters 3 and 10 share row 0; a full gauge adds 45 and 63-65 to what
    // either picks anyway.
    for (int f : {3, 10}) {
        // Starts from everything row 0 offers and strikes out what the fighter's ordinary tables
        // contain; what remains is what the full gauge adds.
        std::set<int> added = rows[0];
        for (auto tbl : {Active_A_Unit_Data, Active_B_Unit_Data, Active_C_Unit_Data, Active_D_Unit_Data})
            for (int lv = 0; lv < 8; lv++)
                for (int c = 0; c < 32; c++) added.erase(tbl[f][lv][c]);
        EXPECT_EQ(added, (std::set<int>{45, 63, 64, 65})) << f;
    }
}

TEST(CpuTables, TimingRowsAndGuardChances) {
    for (int f = 0; f < 20; f++) {
        // 640 bytes are 20 levels of 32 one-byte columns, a fighter's whole block. With all blocks
        // equal, the checks below need to look at fighter 0 only.
        EXPECT_EQ(memcmp(Reflection_Speed_Unit_Data[f], Reflection_Speed_Unit_Data[0], 640), 0);
        EXPECT_EQ(memcmp(Combo_Speed_Unit_Data[f], Combo_Speed_Unit_Data[0], 640), 0);
    }
    const s8 r0[32] = {0, 0, 0, 0, 0, 7, 7, 7, 7, 10, 10, 10, 10, 10, 10, 11,
                       11, 11, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 13, 13, 13, 13};
    EXPECT_EQ(memcmp(Reflection_Speed_Unit_Data[0][0], r0, 32), 0);
    for (int c = 0; c < 32; c++) {
        // At the top level the delay is 0 in all columns but the last, which keeps 7.
        EXPECT_EQ(Reflection_Speed_Unit_Data[0][19][c], c == 31 ? 7 : 0);
        const s8 combo0[4] = {1, 2, 4, 6};
        // c / 8 splits the 32 columns into four equal parts: columns 0 to 7 give 1 and columns 24
        // to 31 give 6.
        EXPECT_EQ(Combo_Speed_Unit_Data[0][0][c], combo0[c / 8]);
        EXPECT_EQ(Combo_Speed_Unit_Data[0][19][c], 1);
        // Never slower as the level rises; combos at least one frame apart.
        for (int lv = 1; lv < 20; lv++) {
            EXPECT_LE(Reflection_Speed_Unit_Data[0][lv][c], Reflection_Speed_Unit_Data[0][lv - 1][c]);
            EXPECT_LE(Combo_Speed_Unit_Data[0][lv][c], Combo_Speed_Unit_Data[0][lv - 1][c]);
            EXPECT_GE(Combo_Speed_Unit_Data[0][lv][c], 1);
        }
    }
    EXPECT_EQ(Reflection_Speed_Unit_Data[0][10][10], 5);  // 10 - 10 * 10 / 19 = 4.7 -> 10 - 5
    for (int f = 0; f < 20; f++)
        for (int lv = 0; lv < 11; lv++) {
            int guards = 0;
            for (int c = 0; c < 16; c++) {
                s8 v = Guard_Data[f][lv][c];
                EXPECT_TRUE(v == 0 || v == 1 || v == 2 || v == 3);
                guards += v == 3;
            }
            // The cells holding 3 fall by one a level, from 10 of 16 at level 0 to none at level
            // 10. Level 9 would have one, but fighters 5 to 19 have none there.
            EXPECT_EQ(guards, lv == 9 && f >= 5 ? 0 : 10 - lv) << f << " " << lv;
        }
    // At the top level every fighter uses all three guard kinds.
    for (int f = 0; f < 20; f++)
        for (s8 kind = 0; kind < 3; kind++)
            EXPECT_NE(std::count(Guard_Data[f][10], Guard_Data[f][10] + 16, kind), 0) << f << " " << int(kind);
    // The guard kinds over the whole table.
    int kinds[4] = {};
    for (int f = 0; f < 20; f++)
        for (int lv = 0; lv < 11; lv++)
            for (int c = 0; c < 16; c++) kinds[Guard_Data[f][lv][c]]++;
    EXPECT_EQ(kinds[0], 1331);
    EXPECT_EQ(kinds[1], 402);
    EXPECT_EQ(kinds[2], 702);
    EXPECT_EQ(kinds[3], 1085);
}

// Reaction slots each fighter's selection names directly.
static const int kPassiveReach[20] = {124, 145, 111, 109, 130, 93, 120, 165, 182, 102,
                                      110, 225, 192, 123, 177, 135, 141, 151, 145, 142};

// One way into the four reaction tables. Area D (3) has 16 triggers where A to C have 32, so its
// array has another type and needs its own branch. The function checks no index, so a caller must
// keep trig below 16 for area 3.
static u8 passive_cell(int area, int f, int trig, int lv, int col) {
    return area < 3 ? (area == 0   ? Passive_A_Unit_Data_04
                       : area == 1 ? Passive_B_Unit_Data_04
                                   : Passive_C_Unit_Data_04)[f][trig][lv][col]
                    : Passive_D_Unit_Data_04[f][trig][lv][col];
}

TEST(CpuTables, ReactionSelection) {
    // Values past a fighter's table that its rows name on purpose.
    const std::set<int> past[20] = {{}, {}, {169, 235, 238}, {}, {}, {228}, {150}};
    for (int f = 0; f < 20; f++) {
        std::set<int> values, beyond;
        for (int a = 0; a < 4; a++)
            for (int trig = 0; trig < (a < 3 ? 32 : 16); trig++)
                for (int lv = 0; lv < 4; lv++)
                    for (int c = 0; c < 16; c++) {
                        int v = passive_cell(a, f, trig, lv, c);
                        // 255 means no reaction and has to be dropped first, or it would count as
                        // a slot beyond the fighter's limit.
                        if (v == 255) continue;
                        if (v > Pattern_Insurance_Data[f][1]) beyond.insert(v);
                        else values.insert(v);
                    }
        EXPECT_EQ(beyond, past[f]) << f;
        // Each of them in a row some situation selects: no test produces
        // the rows 27, 30 and 31 of the areas A to C.
        for (int v : past[f]) {
            // A value past the limit is accepted only if at least one row that a situation can
            // select names it. The three excluded numbers are all above 15, so they take nothing
            // away from area D.
            bool met = false;
            for (int a = 0; a < 4; a++)
                for (int trig = 0; trig < (a < 3 ? 32 : 16); trig++)
                    for (int lv = 0; lv < 4; lv++)
                        for (int c = 0; c < 16; c++)
                            met |= passive_cell(a, f, trig, lv, c) == v && trig != 27 && trig != 30 && trig != 31;
            EXPECT_TRUE(met) << "fighter " << f << " names " << v << " only where no situation looks";
        }
        EXPECT_EQ((int)values.size(), kPassiveReach[f]) << f;
        // Slot 0 is a real slot and not an empty cell. Fighter 7 is the one fighter whose rows
        // name it.
        EXPECT_EQ(values.count(0), f == 7 ? 1u : 0u) << f;
    }
    // Fighter 0 never names the slots only entered through links.
    for (int a = 0; a < 3; a++)
        for (int trig = 0; trig < 32; trig++)
            for (int lv = 0; lv < 4; lv++)
                for (int c = 0; c < 16; c++) {
                    int v = passive_cell(a, 0, trig, lv, c);
                    EXPECT_TRUE(v != 104 && (v < 153 || v > 155)) << v;
                }
    const u8 telling[16] = {15, 15, 15, 15, 15, 15, 15, 15, 54, 54, 19, 19, 20, 20, 20, 20};
    EXPECT_EQ(memcmp(Passive_A_Unit_Data_04[0][0][0], telling, 16), 0);
    // The cells naming no reaction are the lowest columns of each half, and
    // a higher level never has more of them in the same row.
    for (int f = 1; f < 20; f++) {
        // One more than the 16 cells of a row, so level 0 passes the comparison whatever its count
        // is.
        int before = 17;
        for (int lv = 0; lv < 4; lv++) {
            int none = 0;
            // The 16 columns are two halves of 8, each with its own leading run of 255. With runs
            // of 3 and 2, columns 0 to 2 and 8 to 9 are empty and the other eleven must name a
            // slot.
            for (int half = 0; half < 2; half++) {
                int run = 0;
                while (run < 8 && Passive_B_Unit_Data_04[f][3][lv][half * 8 + run] == 255) run++;
                for (int c = run; c < 8; c++) EXPECT_NE(Passive_B_Unit_Data_04[f][3][lv][half * 8 + c], 255) << f;
                none += run;
            }
            EXPECT_LE(none, before) << f << " " << lv;
            before = none;
        }
    }
    // These four cells pin where fighters 5 and 6 name 228 and 150, the values past their limits
    // that are allowed above.
    EXPECT_EQ(Passive_C_Unit_Data_04[5][22][3][2], 228);
    EXPECT_EQ(Passive_D_Unit_Data_04[5][15][2][6], 228);
    EXPECT_EQ(Passive_B_Unit_Data_04[6][0][3][7], 150);
    EXPECT_EQ(Passive_C_Unit_Data_04[6][0][3][6], 150);
    EXPECT_EQ(Passive_B_Unit_Data_04[7][9][3][2], 28);
    EXPECT_EQ(Passive_D_Unit_Data_04[7][2][0][5], 0);
}

// Facts known of the reaction selection and guard tables: cells holding a
// value, distinct slots named, and the slots a fighter names most often.
enum FactKind { kCells, kDistinct, kRank };
// Which fields count depends on the kind. kCells uses area and value and adds up all twenty
// fighters for -1; kDistinct does not look at value; kRank does not look at area and ranks over
// all four.
struct SelectionFact {
    FactKind kind;
    int fighter;  // -1: all twenty
    int area;     // 0 to 3 (A to D), -1: all four, -2: A to C
    int value;    // the slot, 255 for no reaction
    int expected;
};

// Counts the cells equal to value, with the comparison itself adding 0 or 1. One fighter has 7168
// cells in all: 32 triggers by 4 levels by 16 columns in each of A to C, and 1024 in D.
static int selection_cells(int f, int area, int value) {
    int n = 0;
    for (int a = 0; a < 4; a++) {
        if ((area >= 0 && a != area) || (area == -2 && a == 3)) continue;
        for (int trig = 0; trig < (a < 3 ? 32 : 16); trig++)
            for (int lv = 0; lv < 4; lv++)
                for (int c = 0; c < 16; c++) n += passive_cell(a, f, trig, lv, c) == value;
    }
    return n;
}

// Counts different slots and not cells, leaving out 255 and slots past the fighter's limit. Unlike
// in selection_cells, an area of -2 takes in all four areas here.
static int selection_distinct(int f, int area) {
    std::set<int> v;
    for (int a = 0; a < 4; a++) {
        if (area >= 0 && a != area) continue;
        for (int trig = 0; trig < (a < 3 ? 32 : 16); trig++)
            for (int lv = 0; lv < 4; lv++)
                for (int c = 0; c < 16; c++) {
                    int s = passive_cell(a, f, trig, lv, c);
                    if (s != 255 && s <= Pattern_Insurance_Data[f][1]) v.insert(s);
                }
    }
    return (int)v.size();
}

// 1 for the slot the fighter names most often, 2 for the next, ...
static int selection_rank(int f, int value) {
    // One count for each slot from 0 to 254. The value 255 has no place in it, so empty cells do
    // not compete for a rank, and the value asked for must be below 255.
    std::vector<int> count(255, 0);
    for (int s = 0; s < 255; s++) count[s] = selection_cells(f, -1, s);
    int rank = 1;
    // A slot with an equal count pushes the rank down as well, so rank 1 needs strictly more cells
    // than any other slot. Fighter 8 has 675 cells for slot 1, 222 for 42 and 123 for 5, hence
    // ranks 1, 2 and 3.
    for (int s = 0; s < 255; s++)
        if (s != value && count[s] >= count[value]) rank++;
    return rank;
}

TEST(CpuTables, ReactionSelectionFacts) {
    const SelectionFact facts[] = {
        {kCells, -1, 0, 255, 19632}, {kCells, -1, 1, 255, 17087}, {kCells, -1, 2, 255, 21707},
        {kCells, -1, 3, 255, 10760},
        {kDistinct, 7, 0, 0, 110}, {kDistinct, 7, 1, 0, 121}, {kDistinct, 7, 2, 0, 71}, {kDistinct, 7, 3, 0, 39},
        {kCells, 7, -1, 0, 78},
        {kDistinct, 8, 0, 0, 101}, {kDistinct, 8, 1, 0, 121}, {kDistinct, 8, 2, 0, 105}, {kDistinct, 8, 3, 0, 53},
        {kCells, 8, -1, 255, 3415}, {kCells, 8, -1, 1, 675}, {kCells, 8, -1, 42, 222}, {kCells, 8, -1, 5, 123},
        {kCells, 8, -1, 8, 111}, {kCells, 8, -1, 100, 110},
        {kRank, 8, -1, 1, 1}, {kRank, 8, -1, 42, 2}, {kRank, 8, -1, 5, 3}, {kRank, 8, -1, 8, 4}, {kRank, 8, -1, 100, 5},
        {kDistinct, 9, 0, 0, 62}, {kDistinct, 9, 1, 0, 75}, {kDistinct, 9, 2, 0, 47}, {kDistinct, 9, 3, 0, 39},
        {kCells, 9, -1, 255, 4011}, {kCells, 9, -1, 36, 342}, {kCells, 9, -1, 60, 187}, {kCells, 9, -1, 14, 118},
        {kCells, 9, -1, 42, 107}, {kCells, 9, -1, 1, 0},
        {kRank, 9, -1, 36, 1}, {kRank, 9, -1, 60, 2}, {kRank, 9, -1, 14, 3}, {kRank, 9, -1, 42, 4},
        {kDistinct, 10, 0, 0, 65}, {kDistinct, 10, 1, 0, 63}, {kDistinct, 10, 2, 0, 53}, {kDistinct, 10, 3, 0, 35},
        {kCells, 10, -1, 255, 3934}, {kCells, 10, -1, 1, 259}, {kCells, 10, -1, 5, 245}, {kCells, 10, -1, 6, 172},
        {kCells, 10, -1, 3, 139},
        {kRank, 10, -1, 1, 1}, {kRank, 10, -1, 5, 2}, {kRank, 10, -1, 6, 3}, {kRank, 10, -1, 3, 4},
        {kDistinct, 11, 0, 0, 147}, {kDistinct, 11, 1, 0, 151}, {kDistinct, 11, 2, 0, 132}, {kDistinct, 11, 3, 0, 61},
        {kCells, 11, -1, 255, 3904}, {kCells, 11, -1, 42, 369}, {kCells, 11, -1, 1, 162}, {kCells, 11, -1, 11, 93},
        {kRank, 11, -1, 42, 1}, {kRank, 11, -1, 1, 2}, {kRank, 11, -1, 11, 3},
        {kDistinct, 12, 0, 0, 132}, {kDistinct, 12, 1, 0, 126}, {kDistinct, 12, 2, 0, 116}, {kDistinct, 12, 3, 0, 67},
        {kCells, 12, -2, 1, 165}, {kCells, 12, 3, 1, 0},
        {kDistinct, 13, 0, 0, 66}, {kDistinct, 13, 1, 0, 73}, {kDistinct, 13, 2, 0, 70}, {kDistinct, 13, 3, 0, 42},
        {kCells, 13, -1, 1, 375},
        {kDistinct, 14, 0, 0, 89}, {kDistinct, 14, 1, 0, 108}, {kDistinct, 14, 2, 0, 91}, {kDistinct, 14, 3, 0, 54},
        {kCells, 14, -1, 1, 1252}, {kCells, 14, -1, 255, 964},
    };
    // Distinct counts and ranks are checked fighter by fighter, while cell counts are first summed
    // over the chosen fighters. With fighter -1 the expected number is thus a total: 19632 of the
    // 40960 cells of area A, which are 20 fighters by 32 by 64.
    for (const SelectionFact &x : facts) {
        for (int f = 0; f < 20; f++) {
            if (x.fighter >= 0 && f != x.fighter) continue;
            int got = x.kind == kCells      ? 0
                      : x.kind == kDistinct ? selection_distinct(f, x.area)
                                            : selection_rank(f, x.value);
            if (x.kind != kCells) {
                EXPECT_EQ(got, x.expected) << "fighter " << f << " area " << x.area << " kind " << x.kind;
            }
        }
        if (x.kind == kCells) {
            int got = 0;
            for (int f = 0; f < 20; f++)
                if (x.fighter < 0 || f == x.fighter) got += selection_cells(f, x.area, x.value);
            EXPECT_EQ(got, x.expected) << "fighter " << x.fighter << " area " << x.area << " value " << x.value;
        }
    }
    // Fighter 7 names slot 0 at every level of four rows only, slot 28 only
    // at level 3 of three rows of area B; fighter 14's idle slot is spread
    // over the levels and the random columns.
    for (int a = 0; a < 4; a++)
        for (int trig = 0; trig < (a < 3 ? 32 : 16); trig++)
            for (int lv = 0; lv < 4; lv++) {
                int zeros = 0, empties = 0;
                for (int c = 0; c < 16; c++) {
                    zeros += passive_cell(a, 7, trig, lv, c) == 0;
                    empties += passive_cell(a, 7, trig, lv, c) == 28;
                }
                // The four rows in which fighter 7 names slot 0. The comparison runs at each
                // level, so the slot has to occur at all four levels of these rows and nowhere
                // else.
                bool zero_row = (a == 0 && trig == 1) || (a == 2 && (trig == 13 || trig == 22)) || (a == 3 && trig == 2);
                EXPECT_EQ(zeros > 0, zero_row) << a << " " << trig << " " << lv;
                EXPECT_EQ(empties > 0, a == 1 && lv == 3 && (trig == 9 || trig == 10 || trig == 13)) << a << " " << trig;
            }
    int idle_by_level[4] = {}, idle_by_column[16] = {};
    for (int a = 0; a < 4; a++)
        for (int trig = 0; trig < (a < 3 ? 32 : 16); trig++)
            for (int lv = 0; lv < 4; lv++)
                for (int c = 0; c < 16; c++)
                    if (passive_cell(a, 14, trig, lv, c) == 1) idle_by_level[lv]++, idle_by_column[c]++;
    // Evenly: 313 at every level, 78 or 79 at every random value.
    for (int lv = 0; lv < 4; lv++) EXPECT_EQ(idle_by_level[lv], 1252 / 4) << lv;
    // 1252 / 16 is 78.25, and a tolerance of 1 runs from 77.25 to 79.25, which leaves only 78 and
    // 79 for a whole number.
    for (int c = 0; c < 16; c++) EXPECT_NEAR(idle_by_column[c], 1252.0 / 16, 1.0) << c;
    // Fighters 3, 12 and 13 stand and watch mostly at the low random values
    // and the low levels, fighter 3 in several triggers.
    for (int f : {3, 12, 13}) {
        int low_columns = 0, high_columns = 0, low_levels = 0, high_levels = 0;
        std::set<int> triggers;
        for (int a = 0; a < 4; a++)
            for (int trig = 0; trig < (a < 3 ? 32 : 16); trig++)
                for (int lv = 0; lv < 4; lv++)
                    for (int c = 0; c < 16; c++) {
                        // Slot 1 is the one being counted. Each cell with it is sorted twice, into
                        // the low or high half of the columns and into the low or high half of the
                        // levels.
                        if (passive_cell(a, f, trig, lv, c) != 1) continue;
                        (c < 8 ? low_columns : high_columns)++;
                        (lv < 2 ? low_levels : high_levels)++;
                        // a * 32 + trig gives each pair of area and trigger its own number, since
                        // trig stays below 32. The check below then asks for at least 4 different
                        // pairs.
                        triggers.insert(a * 32 + trig);
                    }
        EXPECT_GT(low_columns, high_columns) << f;
        EXPECT_GT(low_levels, high_levels) << f;
        EXPECT_GE(triggers.size(), 4u) << f;
    }
}

TEST(CpuTables, AntiProjectileSelection) {
    for (int f = 0; f < 20; f++) {
        std::set<int> values;
        for (int kind = 0; kind < 4; kind++)
            for (int lv = 0; lv < 8; lv++)
                for (int c = 0; c < 16; c++) {
                    int v = VS_Shell_Active_Data[f][kind][lv][c];
                    // Kind 3 has no answer at all. For the other kinds the first 8 - lv columns
                    // are empty: columns 0 to 7 at level 0, only column 0 at level 7, so a higher
                    // level answers more often.
                    if (kind == 3 || c <= 7 - lv) {
                        EXPECT_EQ(v, 0) << f << " " << kind << " " << lv << " " << c;
                    } else {
                        values.insert(v);
                    }
                }
        // The cells that should be empty were left out of the set, so a 0 found here would be a
        // gap among the answering columns.
        EXPECT_EQ(values.count(0), 0u);
        EXPECT_EQ(values.count(1), f == 2 || f == 14 ? 1u : 0u) << f;
        EXPECT_EQ(values.count(7), f == 0 || f == 1 || f == 3 || f == 4 || f == 6 || (f >= 8 && f <= 10) || f == 17 ? 0u : 1u) << f;
        EXPECT_EQ(values.count(13), f == 2 || f == 11 || f == 15 || f == 16 || f == 18 || f == 19 ? 1u : 0u) << f;
        // Files 04, 07 and 13 have an 11th answer, file 14 an 11th and 12th.
        EXPECT_EQ(values.count(12), values.count(13) || f == 14 ? 1u : 0u) << f;
        // The conditional binds weaker than ||, so the whole chain before the question mark is the
        // condition. Value 11 is expected wherever 12 is, and for fighters 4, 7 and 13 besides.
        EXPECT_EQ(values.count(11), values.count(12) || f == 4 || f == 7 || f == 13 ? 1u : 0u) << f;
        for (int v : {2, 3, 4, 5, 6, 8, 9}) EXPECT_EQ(values.count(v), 1u) << f << " " << v;
        EXPECT_EQ(values.count(10), 0u);
    }
    for (int kind = 0; kind < 3; kind++)
        for (int lv = 0; lv < 8; lv++)
            for (int c = 0; c < 16; c++) EXPECT_LE(VS_Shell_Active_Data[1][kind][lv][c], 9);
    EXPECT_LE(VS_Shell_Active_Data[14][0][7][15], 12);
}

TEST(CpuTables, FloorAirAndMashingTables) {
    int counts[6] = {};
    for (int f = 0; f < 20; f++)
        for (int lv = 0; lv < 4; lv++)
            for (int c = 0; c < 32; c++) {
                u8 v = Get_Up_Data[f][lv][c];
                // An ASSERT and not an EXPECT, because v is used as an index into the six counters
                // straight afterwards.
                ASSERT_TRUE(v == 0 || v == 4 || v == 5);
                counts[v]++;
            }
    // The three counts add up to 2560, which is 20 fighters by 4 levels by 32 columns, so no cell
    // is left over.
    EXPECT_EQ(counts[0], 200);
    EXPECT_EQ(counts[4], 320);
    EXPECT_EQ(counts[5], 2040);
    const u8 getup0[32] = {0, 0, 5, 5, 5, 0, 0, 5, 5, 5, 5, 5, 5, 5, 5, 5,
                           5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 4, 4, 4, 4};
    EXPECT_EQ(memcmp(Get_Up_Data[0][0], getup0, 32), 0);
    EXPECT_EQ(Get_Up_Data[0][1][6], 5);  // the last plain wake-up turns first
    // The zeros stand at the front of their group and get fewer with the level: level 1 still has
    // one in column 5 but not in column 6, and at level 3 column 1 is already 5.
    EXPECT_EQ(Get_Up_Data[0][1][5], 0);
    EXPECT_EQ(Get_Up_Data[0][3][0], 0);
    EXPECT_EQ(Get_Up_Data[0][3][1], 5);
    // The light first special on waking (fighter 6's second: its first is a
    // rotation, which the CPU's reversal cannot enter).
    const u16 strong[8] = {28, 11, 28, 11, 30, 11, 28, 8};
    for (int f = 0; f < 20; f++) {
        // Fighters 1, 3 to 5 and 7 to 13. Only their rows at level 3 hold the value 255, in column
        // 6.
        bool art_reversal = f != 0 && f != 2 && f != 6 && f < 14;
        for (int lv = 0; lv < 4; lv++)
            for (int i = 0; i < 8; i++) {
                // Fighter 2 has its own row from level 2 up. Otherwise the odd columns hold 8 and
                // the even ones 28, or 29 for fighter 6. Fighter 7 at level 3 therefore reads 28,
                // 8, 28, 8, 28, 8, 255, 8.
                u16 want = f == 2 && lv >= 2 ? strong[i] : (i % 2 ? 8 : f == 6 ? 29 : 28);
                if (art_reversal && lv == 3 && i == 6) want = 255;
                EXPECT_EQ(Get_Up_Action_Tech_Data[f][lv][i], want) << f << " " << lv << " " << i;
            }
    }
    // The reversal super arts are commands the fighter has: 20 to 22, and
    // fighter 7's 21 and 20; none for fighter 1's art I (a rotation) and
    // fighter 7's (an art of the air).
    const s16 arts7[3] = {255, 21, 20};
    for (int f = 0; f < 20; f++) {
        // These fighters have 0 for all three arts. Fighter 2 is not among them: its row holds 20
        // to 22, although its wake-up rows above contain no 255.
        bool none = f == 0 || f == 6 || f >= 14;
        for (int a = 0; a < 3; a++) {
            s16 want = none ? 0 : f == 7 ? arts7[a] : f == 1 && a == 0 ? 255 : (s16)(20 + a);
            EXPECT_EQ(Arts_Super_Name_Data[f][a], want) << f;
            s16 cmd = Arts_Super_Name_Data[f][a];
            // 255 marks an art without a command, so there is no number to hold against the
            // fighter's command counts.
            if (cmd == 255) continue;
            if (cmd >= 38) {
                // The command must exist for this fighter: its number has to lie below the
                // matching count in pl_cmd_num. The zeros of fighters without a reversal pass
                // through both branches untested.
                EXPECT_LT(cmd, pl_cmd_num[f][4]) << f << " " << a;
            } else if (cmd >= 20) {
                EXPECT_LT(cmd, pl_cmd_num[f][1]) << f << " " << a;
            }
        }
    }
    // How often 0, 1 and 2 occur at each level. Together with the rising order checked below this
    // fixes every cell: level 1 must be ten 0s, then five 1s, then one 2.
    const int floats[4][3] = {{16, 0, 0}, {10, 5, 1}, {9, 5, 2}, {5, 8, 3}};
    for (int lv = 0; lv < 4; lv++) {
        int n[3] = {};
        for (int c = 0; c < 16; c++) {
            n[Float_Attack_Data[lv][c]]++;
            if (c) {
                EXPECT_LE(Float_Attack_Data[lv][c - 1], Float_Attack_Data[lv][c]);
            }
        }
        for (int a = 0; a < 3; a++) EXPECT_EQ(n[a], floats[lv][a]);
    }
    const u8 hit3[8] = {16, 16, 12, 12, 12, 12, 12, 12}, faint0[8] = {18, 18, 16, 16, 15, 14, 13, 13},
             faint7[8] = {8, 8, 7, 7, 7, 7, 7, 7}, exit7[8] = {16, 16, 12, 12, 12, 12, 10, 10};
    EXPECT_EQ(memcmp(Rapid_Hit_Data[3], hit3, 8), 0);
    EXPECT_EQ(memcmp(Faint_Rapid_Data[0], faint0, 8), 0);
    EXPECT_EQ(memcmp(Faint_Rapid_Data[7], faint7, 8), 0);
    EXPECT_EQ(memcmp(Rapid_Exit_Data[7], exit7, 8), 0);
    for (int c = 0; c < 8; c++) {
        // Level 0 is flat over the 8 columns, so the draw makes no difference there; the sampled
        // higher rows do vary.
        EXPECT_EQ(Rapid_Hit_Data[0][c], 26);
        EXPECT_EQ(Rapid_Exit_Data[0][c], 24);
    }
    EXPECT_EQ(Rapid_Hit_Data[1][2], 21);   // 26 - 14 / 3 = 21.3
    EXPECT_EQ(Faint_Rapid_Data[3][0], 13);  // 18 - 10 * 3 / 7 = 13.7
    const u8 renzoku[4][8] = {{6, 8, 10, 12, 16, 20, 24, 30}, {2, 3, 4, 5, 7, 9, 12, 15},
                              {8, 9, 10, 11, 13, 15, 18, 22}, {4, 5, 7, 8, 11, 14, 18, 22}};
    for (int f = 0; f < 20; f++) {
        // Fighters 0, 12 and 17 have rows of their own, and the other seventeen share the last
        // one.
        int r = f == 0 ? 0 : f == 12 ? 1 : f == 17 ? 2 : 3;
        EXPECT_EQ(memcmp(Shell_Renzoku_Flip_Data[f], renzoku[r], 8), 0) << f;
    }
    const u8 throw14[18] = {0, 0, 0, 0, 3, 5, 7, 9, 11, 14, 16, 18, 20, 22, 23, 25, 27, 29};
    const u8 throw17[18] = {0, 0, 0, 0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28};
    // The row shared by eighteen fighters. In all three rows the first four entries are 0 and the
    // later ones rise, with fighters 14 and 17 at about twice the shared values.
    const u8 throw_most[18] = {0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16};
    for (int f = 0; f < 20; f++)
        EXPECT_EQ(memcmp(Exit_Throw_Data[f], f == 14 ? throw14 : f == 17 ? throw17 : throw_most, 18), 0) << f;
    EXPECT_EQ(Flip_Data[14][7], 10);
    EXPECT_EQ(Flip_Data[17][4], 3);
    EXPECT_EQ(Flip_Data[6][5], 1);
    EXPECT_EQ(Flip_Data[9][6], 5);
    EXPECT_EQ(Flip_Attack_Data[14][3], 18);
    EXPECT_EQ(Flip_Attack_Data[5][7], 20);
    EXPECT_EQ(Receive_Data[19][7], 0);
    EXPECT_EQ(Receive_Data[17][1], 10);
    EXPECT_EQ(Receive_Data[3][7], 22);
    EXPECT_EQ(Shell_Dodge_Data[2][6], 14);
    EXPECT_EQ(Shell_Dodge_Data[3][12], 32);
    EXPECT_EQ(Shell_Guard_Data[19][1], 30);
    EXPECT_EQ(Karrow_Data[0][6], 56);
    EXPECT_EQ(Karrow_Data[3][15], 60);
    EXPECT_EQ(Rapid_SA_Data[4][6], 1);
    EXPECT_EQ(Squat_Time_Data[7][7], 30);
    EXPECT_EQ(Standing_Time_Data[19][3][7], 50);
}

TEST(CpuTables, FollowUpMenusForEveryFighter) {
    for (int f = 0; f < 20; f++) {
        // The first menu gives c / 8, so 0 to 3 take 8 of the 32 columns each and are equally
        // likely, whatever the code and whether the hit index is 0 or 1.
        for (int code = 0; code < 8; code++)
            for (int hit = 0; hit < 2; hit++)
                for (int c = 0; c < 32; c++) EXPECT_EQ(Follow_Menu_1st_Unit_Data[f][code][hit][c], c / 8);
        // In the second menu fighter 2 alone gets its art number back; the other fighters get 0
        // for every art.
        for (int m = 0; m < 4; m++)
            for (int a = 0; a < 4; a++) EXPECT_EQ(Follow_Menu_2nd_Unit_Data[f][m][a], f == 2 ? a : 0) << f;
    }
}

class CpuSafeForms : public testing::Test {
  protected:
    // The image, the settings and Present_Mode are globals of the whole program, so they are put
    // back for the tests that follow. Loading a path that does not exist is the way to have no
    // image again.
    void TearDown() override {
        ks_retail_load_path("/nonexistent/image.bin");
        Present_Mode = 0;
        memset(save_w, 0, sizeof save_w);
    }
};

TEST_F(CpuSafeForms, SettingsAndIndexesFromOutside) {
    // Two limits are crossed separately. A difficulty above 7 in a valid set gives 0, while a set
    // number of 6 or 255 falls back to set 0 and gives its 1.
    struct Case {
        u8 set, difficulty;
        s16 expected;
    } cases[] = {{1, 8, 0}, {1, 255, 0}, {1, 7, 7}, {6, 5, 1}, {255, 5, 1}, {0, 1, 1}};
    for (const Case &c : cases) {
        memset(save_w, 0, sizeof save_w);
        // Gives the fallback set a value of its own: 1 can be told from the 0 for a bad difficulty
        // and from the 5 in the rows with a bad set.
        save_w[0].Difficulty = 1;
        Present_Mode = c.set;
        // save_w is written only for set numbers below 6. For 6 and 255 the row's difficulty is
        // stored nowhere, so a result of 1 can come only from set 0.
        if (c.set < 6) save_w[c.set].Difficulty = c.difficulty;
        EXPECT_EQ(com_difficulty(), c.expected) << (int)c.set << " " << (int)c.difficulty;
    }
    Present_Mode = 1;
    save_w[1].Difficulty = 255;
    EXPECT_EQ(emGetMaxBlocking(), 2);
    // A number outside 0 to 19 falls back to row 0, the negative one too, and 19 is the last that
    // keeps its own row.
    EXPECT_EQ(com_fighter_row(20), 0);
    EXPECT_EQ(com_fighter_row(21), 0);
    EXPECT_EQ(com_fighter_row(-1), 0);
    EXPECT_EQ(com_fighter_row(19), 19);
    // Entry 33 holds 264, and 40 and 255 give that same range instead of reading further. Index 3
    // lies inside and gives its own value, 24.
    EXPECT_EQ(com_hit_range(40), 264);
    EXPECT_EQ(com_hit_range(255), 264);
    EXPECT_EQ(com_hit_range(3), 24);
    PLW w = {};
    // No such fighter exists, so the limit is taken from row 0. 68 is the first number past that
    // limit and is reset to script 0.
    w.player_number = 20;
    w.wu.id = 0;
    Pattern_Index[0] = 68;
    Pattern_Insurance(&w, 0, 0);
    EXPECT_EQ(Pattern_Index[0], 0);  // row 0's limit 67
}

// Both tests below run these same cases, so the marks and powers must not depend on whether an
// image is loaded. Indexes on both sides of the tables, such as -1 and 300, give 0; label tells in
// a failure which run it was.
static void past_end_reads(const char *label) {
    struct Case {
        s32 ix;
        s8 damage, blow_off;
        u16 power;
    } cases[] = {{-1, 0, 0, 0}, {0, 0, 0, 16}, {3, 0, 0, 112}, {4, 0, 0, 0}, {9, 0, 2, 0}, {26, 0, 0, 0},
                 {27, 0, 0, 0}, {33, 1, 0, 0}, {49, 0, 0, 0}, {50, 0, 0, 0}, {255, 0, 0, 0}, {300, 0, 0, 0}};
    for (const Case &c : cases) {
        EXPECT_EQ(com_damage_mark(c.ix), c.damage) << label << " " << c.ix;
        EXPECT_EQ(com_blow_off_mark(c.ix), c.blow_off) << label << " " << c.ix;
        EXPECT_EQ(com_power_lv(c.ix), c.power) << label << " " << c.ix;
    }
}

TEST_F(CpuSafeForms, PastEndReadsWithoutAnImage) {
    ks_retail_load_path("/nonexistent/image.bin");
    // Shows that the failed load really left no image, without which this would repeat the other
    // test.
    ASSERT_FALSE(ks_retail_image_ok());
    past_end_reads("no image");
}

TEST_F(CpuSafeForms, PastEndReadsWithAnImage) {
    // mkdtemp overwrites the six X in place, so this has to be a writable array and not a pointer
    // to a literal.
    char dir[] = "/tmp/ks_cpu_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string path = std::string(dir) + "/image.bin";
    ks_fix_image img;
    ks_fix_image_section s;
    s.address = 0x10000;
    // Filled with 0x5a, which is 90 and occurs in none of the expected results, so a byte taken
    // from here could not pass for a right answer.
    s.bytes = std::string(4096, '\x5a');
    img.sections.push_back(s);
    ASSERT_EQ(ks_fix_image_write(path, img), 0);
    ks_retail_load_path(path.c_str());
    ASSERT_TRUE(ks_retail_image_ok());
    past_end_reads("image");
    // The file has to go before the directory, since rmdir removes only an empty one.
    unlink(path.c_str());
    rmdir(dir);
}

// A 300-frame run against a scripted opponent: saved at frame 100, restored
// and run again, the CPU's state is the same frame by frame.
static void scripted_frame(int frame) {
    // Each input is worked out from the frame number alone and nothing is remembered between
    // calls. The replay depends on this: frame 150 has to look the same in both passes.
    PLW *cpu = &plw[0], *em = &plw[1];
    em->caution_flag = (u8)(frame % 23 < 6);
    // The cast wraps at 256, so the move changes every frame: frame 37 gives 259, stored as 3.
    em->wu.kind_of_waza = (u8)(frame * 7);
    em->wu.pat_status = (u8)(frame % 50 < 4 ? 38 : 2);
    // Moves the opponent between x 200 and 379, on both sides of the CPU fighter at 300.
    em->wu.xyz[0].disp.pos = (s16)(200 + (frame * 13) % 180);
    cpu->wu.routine_no[1] = (s16)(frame % 61 == 30 ? 1 : 0);
    if (frame % 37 == 0) Next_Be_Free(cpu);
    // Closes the battle for single frames, here 50, 147 and 244. The last two lie in the part that
    // is replayed.
    Allow_a_battle_f = (u8)(frame % 97 != 50);
    cpu_algorithm(cpu);
}

TEST(CpuState, SaveRestoreReproducesEveryFrame) {
    memset(plw, 0, sizeof plw);
    for (int id = 0; id < 2; id++) {
        plw[id].wu.id = (s16)id;
        // id ^ 1 is the other side, so each fighter points at the other as its target.
        plw[id].wu.target_adrs = &plw[id ^ 1].wu;
        plw[id].player_number = (s16)(id ? 4 : 11);
        plw[id].wu.vital_new = 160;
        plw[id].wu.operator_ = (u8)id;
        // The scripts read the side's super-art record, as the fighter's own
        // set-up links it.
        plw[id].sa = &super_arts[id];
    }
    plw[0].wu.xyz[0].disp.pos = 300;
    CP_No[0][0] = 0;
    Play_Mode = 0;
    std::vector<std::vector<u8>> first;
    std::vector<u8> buf;
    for (int frame = 0; frame < 300; frame++) {
        // Saved before frame 100 is played, so the state is the one after frame 99 and the replay
        // has to begin with frame 100 itself.
        if (frame == 100) {
            buf.resize(ks_state_size());
            ks_state_save(buf.data());
        }
        scripted_frame(frame);
        // Taken after the frame has run. The first entry belongs to frame 100, hence the frame -
        // 100 when comparing.
        if (frame >= 100) first.push_back(fx_cpu_state_bytes());
    }
    ks_state_restore(buf.data());
    for (int frame = 100; frame < 300; frame++) {
        scripted_frame(frame);
        // An ASSERT, because the state carries over from frame to frame: the first difference is
        // the telling one, and later frames would mostly repeat it.
        ASSERT_EQ(fx_cpu_state_bytes(), first[frame - 100]) << "frame " << frame;
    }
    // The run did something: the attacks were counted.
    EXPECT_GT(Attack_Counter[0], 0);
}
