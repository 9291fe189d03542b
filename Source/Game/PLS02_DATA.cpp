// Constant tables of the random draws, the vitality rules, the gauge gains,
// the knock-back classes and the knock-out voices.
#include "PLS02.h"

// ---------------------------------------------------------------------------
// Random tables

const s16 random_tbl_32[128] = {
    27, 4, 17, 6, 31, 10, 29, 2, 25, 19, 11, 22, 5, 15, 6, 20,
    24, 18, 4, 26, 19, 11, 30, 0, 21, 7, 10, 27, 1, 24, 16, 6,
    15, 5, 29, 17, 1, 23, 18, 2, 13, 22, 31, 16, 13, 3, 21, 30,
    17, 22, 0, 26, 3, 19, 10, 23, 14, 30, 19, 29, 13, 8, 2, 9,
    9, 25, 4, 12, 28, 20, 2, 14, 27, 9, 7, 18, 27, 1, 31, 14,
    4, 8, 29, 8, 24, 28, 7, 16, 3, 11, 15, 6, 20, 28, 25, 12,
    13, 23, 25, 10, 22, 8, 18, 21, 12, 1, 24, 31, 0, 3, 26, 7,
    20, 5, 5, 15, 14, 0, 11, 28, 16, 26, 9, 17, 21, 30, 12, 23,
};

// Draw steps the index before reading, so an index of 0 yields entry 1 (8) first, and entry 0
// comes only after the wrap. It wraps with a mask of length - 1, so the length must stay a power
// of two. Each value 0..15 appears four times, which keeps a full cycle even.
const s16 random_tbl_16[64] = {
    3, 8, 6, 9, 14, 13, 9, 5, 10, 14, 1, 7, 4, 15, 2, 0,
    12, 15, 5, 13, 6, 3, 11, 8, 0, 3, 11, 10, 1, 7, 11, 4,
    5, 4, 13, 2, 11, 9, 7, 10, 1, 6, 12, 9, 14, 0, 15, 2,
    13, 1, 15, 8, 0, 6, 14, 3, 12, 8, 4, 5, 10, 2, 7, 12,
};

// Each value 0..31 appears once, so 32 draws in a row never repeat a value.
const s16 random_tbl_32_ex[32] = {
    16, 24, 5, 22, 10, 27, 14, 1, 20, 8, 29, 3, 26, 11, 18, 0,
    31, 15, 28, 7, 12, 23, 4, 30, 9, 19, 2, 25, 13, 17, 21, 6,
};

const s16 random_tbl_16_ex[16] = {
    9, 0, 5, 12, 3, 14, 7, 10, 1, 15, 6, 11, 2, 8, 13, 4,
};

// The eight rows of random_tbl_32 in reverse order: same values and frequencies, different
// sequence.
const s16 random_tbl_32_com[128] = {
    20, 5, 5, 15, 14, 0, 11, 28, 16, 26, 9, 17, 21, 30, 12, 23,
    13, 23, 25, 10, 22, 8, 18, 21, 12, 1, 24, 31, 0, 3, 26, 7,
    4, 8, 29, 8, 24, 28, 7, 16, 3, 11, 15, 6, 20, 28, 25, 12,
    9, 25, 4, 12, 28, 20, 2, 14, 27, 9, 7, 18, 27, 1, 31, 14,
    17, 22, 0, 26, 3, 19, 10, 23, 14, 30, 19, 29, 13, 8, 2, 9,
    15, 5, 29, 17, 1, 23, 18, 2, 13, 22, 31, 16, 13, 3, 21, 30,
    24, 18, 4, 26, 19, 11, 30, 0, 21, 7, 10, 27, 1, 24, 16, 6,
    27, 4, 17, 6, 31, 10, 29, 2, 25, 19, 11, 22, 5, 15, 6, 20,
};

const s16 random_tbl_16_com[64] = {
    13, 1, 15, 8, 0, 6, 14, 3, 12, 8, 4, 5, 10, 2, 7, 12,
    5, 4, 13, 2, 11, 9, 7, 10, 1, 6, 12, 9, 14, 0, 15, 2,
    12, 15, 5, 13, 6, 3, 11, 8, 0, 3, 11, 10, 1, 7, 11, 4,
    3, 8, 6, 9, 14, 13, 9, 5, 10, 14, 1, 7, 4, 15, 2, 0,
};

// The two halves of random_tbl_32_ex swapped.
const s16 random_tbl_32_ex_com[32] = {
    31, 15, 28, 7, 12, 23, 4, 30, 9, 19, 2, 25, 13, 17, 21, 6,
    16, 24, 5, 22, 10, 27, 14, 1, 20, 8, 29, 3, 26, 11, 18, 0,
};

// Same sequence as random_tbl_16_ex; only the separate index sets these draws apart.
const s16 random_tbl_16_ex_com[16] = {
    9, 0, 5, 12, 3, 14, 7, 10, 1, 15, 6, 11, 2, 8, 13, 4,
};

const s16 random_tbl_16_bg[64] = {
    13, 1, 15, 8, 0, 6, 14, 3, 12, 8, 4, 5, 10, 2, 7, 12,
    5, 4, 13, 2, 11, 9, 7, 10, 1, 6, 12, 9, 14, 0, 15, 2,
    12, 15, 5, 13, 6, 3, 11, 8, 0, 3, 11, 10, 1, 7, 11, 4,
    3, 8, 6, 9, 14, 13, 9, 5, 10, 14, 1, 7, 4, 15, 2, 0,
};

// ---------------------------------------------------------------------------
// Vitality

namespace {

// A fighter's base vitality.
constexpr s16 kVitalBase[20] = {1875, 1800, 1725, 1530, 1725, 1605, 1950, 1500, 1650, 1650,
                                1530, 1725, 1680, 1830, 1425, 1650, 1725, 1800, 1575, 1605};

// The struct lets a constexpr function return the table, since a function cannot return a plain
// array.
struct VitalRows {
    s16 v[20][4][12];
};

// Each damage level scales the base (1, 2/3, 7/12, 1/2); each column c then
// takes (c + 17) / 20 of the level's base, truncating at both steps.
constexpr VitalRows make_vital_rows() {
    const int num[4] = {1, 2, 7, 1};
    const int den[4] = {1, 3, 12, 2};
    VitalRows r{};
    for (int f = 0; f < 20; f++) {
        for (int lv = 0; lv < 4; lv++) {
            // Multiplying before dividing keeps the fraction: 1875 at level 2 gives 13125 / 12 =
            // 1093.
            const int level_base = kVitalBase[f] * num[lv] / den[lv];
            // Column 3 is the level's base itself. Column 2, the human one, is 19/20 of it: 1093
            // becomes 1038. Columns run from 85% to 140%.
            for (int c = 0; c < 12; c++) r.v[f][lv][c] = (s16)(level_base * (c + 17) / 20);
        }
    }
    return r;
}

constexpr VitalRows kVitalRows = make_vital_rows();

} // namespace

// An array cannot be initialised from another array, so the macros spell out each element. Every
// fighter needs its line here, as an omitted one would silently be filled with zeros.
const s16 Com_Vital_Unit_Data[20][4][12] = {
#define KS_VITAL_LEVEL(f, lv)                                                                    \
    {kVitalRows.v[f][lv][0], kVitalRows.v[f][lv][1], kVitalRows.v[f][lv][2],                     \
     kVitalRows.v[f][lv][3], kVitalRows.v[f][lv][4], kVitalRows.v[f][lv][5],                     \
     kVitalRows.v[f][lv][6], kVitalRows.v[f][lv][7], kVitalRows.v[f][lv][8],                     \
     kVitalRows.v[f][lv][9], kVitalRows.v[f][lv][10], kVitalRows.v[f][lv][11]}
#define KS_VITAL_FIGHTER(f)                                                                      \
    {KS_VITAL_LEVEL(f, 0), KS_VITAL_LEVEL(f, 1), KS_VITAL_LEVEL(f, 2), KS_VITAL_LEVEL(f, 3)}
    KS_VITAL_FIGHTER(0),  KS_VITAL_FIGHTER(1),  KS_VITAL_FIGHTER(2),  KS_VITAL_FIGHTER(3),
    KS_VITAL_FIGHTER(4),  KS_VITAL_FIGHTER(5),  KS_VITAL_FIGHTER(6),  KS_VITAL_FIGHTER(7),
    KS_VITAL_FIGHTER(8),  KS_VITAL_FIGHTER(9),  KS_VITAL_FIGHTER(10), KS_VITAL_FIGHTER(11),
    KS_VITAL_FIGHTER(12), KS_VITAL_FIGHTER(13), KS_VITAL_FIGHTER(14), KS_VITAL_FIGHTER(15),
    KS_VITAL_FIGHTER(16), KS_VITAL_FIGHTER(17), KS_VITAL_FIGHTER(18), KS_VITAL_FIGHTER(19),
#undef KS_VITAL_FIGHTER
#undef KS_VITAL_LEVEL
};

// Entry 3 is neutral, but an option out of range takes entry 0, the largest cut. The lowest table
// value, 605, still leaves 155, so dmcal_d, a divisor in the damage cut, stays above zero (155 *
// 32 / 160 = 31).
const s16 base_vital_omake[7] = {-450, -300, -150, 0, 150, 300, 450};

// 32 leaves damage unchanged, so only bands 0 to 2 cut it. At vitality 40 of 160 the band is 40 /
// 16 = 2, and 100 damage becomes 30 * 100 / 32 = 93.
#define KS_GUTS_ROW {26, 28, 30, 32, 32, 32}
const s16 konjyou_tbl[20][6] = {
    KS_GUTS_ROW, KS_GUTS_ROW, KS_GUTS_ROW, KS_GUTS_ROW, KS_GUTS_ROW, KS_GUTS_ROW, KS_GUTS_ROW,
    KS_GUTS_ROW, KS_GUTS_ROW, KS_GUTS_ROW, KS_GUTS_ROW, KS_GUTS_ROW, KS_GUTS_ROW, KS_GUTS_ROW,
    KS_GUTS_ROW, KS_GUTS_ROW, KS_GUTS_ROW, KS_GUTS_ROW, KS_GUTS_ROW, KS_GUTS_ROW,
};
#undef KS_GUTS_ROW

// ---------------------------------------------------------------------------
// Gauge gains

const s16 asagh_zuru[8] = {-2, -1, 0, 0, 1, 2, 3, 4};
// For the CPU the difficulty adjustment is added and the result held to at least 1: entry 18 at
// difficulty 0 gives 2 - 2 = 0, raised to 1.
const s16 apagt_table[20] = {5, 4, 4, 4, 4, 4, 5, 4, 5, 3, 4, 4, 4, 4, 4, 4, 5, 3, 2, 4};
// Applied after the 120% scaling: a gain of 10 becomes 12, then 9, 12 or 16 for entries 1 to 3.
const s16 sa_gauge_omake[4] = {0, 24, 32, 44};

// ---------------------------------------------------------------------------
// Knock-back classes and knock-out voices

const u16 dir32_skydm[32] = {
    88, 88, 88, 88, 88, 88, 88, 88, 88, 88, 88, 97, 97, 97, 97, 98,
    98, 98, 97, 97, 97, 97, 88, 88, 88, 88, 88, 88, 88, 88, 88, 88,
};
// Same direction bands as dir32_skydm, symmetric about 16, so a flight mirrored left to right gets
// the same class.
const u16 dir32_grddm[32] = {
    91, 91, 91, 91, 91, 91, 91, 91, 91, 91, 91, 39, 39, 39, 39, 40,
    40, 40, 39, 39, 39, 39, 91, 91, 91, 91, 91, 91, 91, 91, 91, 91,
};

// Codes must stay below 0x400, because the handler is looked up by the low ten bits of the code.
const s16 dead_voice_table[20][2] = {
    {864, 865}, {928, 929}, {512, 513}, {608, 609}, {896, 897}, {800, 801}, {832, 833},
    {352, 353}, {672, 673}, {576, 577}, {640, 641}, {384, 385}, {480, 481}, {736, 737},
    {704, 705}, {416, 417}, {448, 449}, {768, 769}, {960, 961}, {544, 545},
};
