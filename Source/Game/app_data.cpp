// Entrance data: the rows of the entrance scenes, the row tables by fighter
// pair and stage (generated from their rules), and the entrance globals.
#include "appear.h"

// Holds the globals the entrance scenes share and builds, at compile time, two tables that turn
// own fighter, opponent and stage into a row number of appear_data. type_row tries the bonus
// stages first, then fighter 12's stage, stage 0, the pair's exception and at last the plain stage
// row, so an earlier rule hides a later one. mirror_row fills just the diagonal of the second
// table. appear_data_init_set picks the table and hands the row to appear_data_set, which places
// the fighter and sets its scene.
s16 appear_type;
s8 Appear_car_stop[2];
s16 Appear_end;
s16 appear_work[2];
s16 app_counter[2];
// Each entry is written from the opposite side's row, so one fighter's row can make the other hold
// its pose until a scene clears the flag.
s8 Appear_flag[2];
s8 Appear_free[2];
s8 Appear_hv[2];
s8 razmu_app;

// Indexed by a random number from 0 to 15, so repeats act as weights: 0 comes up 5 times in 16, 2
// three times, and 1, 3, 4 and 5 twice each.
const u8 animal_decide_tbl[16] = {0, 1, 2, 3, 4, 5, 0, 2, 0, 1, 2, 3, 4, 5, 0, 0};

// Indexed by bg_w.bg_index; a 1 makes scene 16 use animation 14 instead of 12.
const s16 smoke_check[22] = {0, 0, 1, 1, 1, 0, 0, 1, 0, 1, 0, 0, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0};

// Rows are written for side 0, with x relative to the camera reference; appear_data_set mirrors x
// and facing for side 1. The row tables refer to these by position, so inserting a row in the
// middle shifts every later number in pair_row, stage_row and mirror_row.
const APPEAR_DATA appear_data[55] = {
    {-88, 0, -88, 0, 1, 0, 0},       {-88, 0, -88, 0, 1, 1, 0},       {-88, 0, -88, 0, 1, 2, 0},
    {-124, 0, -124, 0, 1, 3, 12},    {-256, 144, -256, 0, 1, 4, 0},   {288, 0, 288, 1, 0, 5, 0},
    {-248, 0, -248, 0, 1, 6, 0},     {-88, 0, -88, 0, 1, 7, 0},       {-62, 0, -62, 0, 1, 8, 0},
    {-88, 200, -88, 0, 1, 9, 16},    {-216, 0, -224, 0, 1, 10, 16},   {-102, 0, -102, 0, 1, 1, 0},
    {-88, 0, -88, 0, 1, 11, 0},      {-17, 0, -17, 0, 1, 1, 0},       {-88, 384, -88, 0, 1, 13, 0},
    {-88, 0, -88, 0, 1, 14, 0},      {-128, 0, -128, 0, 1, 15, 0},    {-272, 0, -304, 0, 1, 12, 0},
    {-88, 0, -88, 0, 1, 16, 0},      {-88, 0, -88, 0, 1, 17, 0},      {-88, 0, -88, 0, 1, 21, 0},
    {-48, 0, -48, 0, 1, 18, 0},      {-120, 0, -120, 0, 1, 1, 0},     {-88, 0, -88, 0, 1, 3, 23},
    {256, 0, 256, 0, 1, 20, 0},      {-88, 0, -88, 0, 1, 22, 0},      {-88, 0, -88, 0, 1, 23, 0},
    {-96, 0, -96, 0, 1, 24, 0},      {-96, 0, -96, 0, 1, 25, 0},      {168, 80, 168, 0, 0, 26, 0},
    {248, 0, 248, 0, 0, 27, 0},      {-112, 0, -112, 0, 1, 28, 0},    {-111, 0, -111, 0, 1, 1, 0},
    {-48, 0, -48, 0, 1, 3, 18},      {-96, 0, -96, 0, 1, 3, 23},      {-53, 0, -53, 0, 1, 3, 21},
    {-53, 0, -53, 0, 1, 3, 22},      {-72, 0, -72, 0, 1, 38, 20},     {-84, 0, -84, 0, 1, 3, 22},
    {-84, 0, -84, 0, 1, 3, 22},      {-256, 0, -256, 0, 1, 29, 0},    {-88, 0, -88, 0, 1, 30, 0},
    {-64, 0, -64, 0, 1, 31, 0},      {-258, 0, -258, 0, 1, 32, 0},    {-256, 0, -256, 0, 1, 33, 0},
    {-88, 0, -88, 0, 1, 34, 0},      {-88, 0, -88, 0, 1, 35, 0},      {-88, 0, -88, 0, 1, 3, 16},
    {-24, 0, -24, 0, 1, 36, 0},      {-24, 0, -24, 0, 1, 37, 0},      {-448, 0, -448, 0, 1, 39, 0},
    {-72, 0, -72, 0, 1, 3, 17},      {-248, 0, -248, 0, 1, 40, 0},    {-88, 0, -88, 0, 1, 41, 0},
    {-88, 0, -88, 0, 1, 3, 17},
};

namespace {

// Stages on which fighter 4 (and fighter 16 against it) has its own rows.
constexpr bool f4_stage(int s) { return s == 4 || s == 7 || s == 9 || s == 12 || s == 13 || s == 16; }
constexpr bool f6_stage(int s) {
    return s == 2 || s == 3 || s == 7 || s == 9 || s == 10 || s == 12 || s == 14 || s == 15 || s == 16;
}
constexpr bool f17_stage(int s) { return s == 3 || s == 4 || s == 9 || s == 19; }

// A row chosen by the pair alone; -1 none. `s0` says whether it also holds on
// stage 0.
struct PairRow {
    int row;
    bool s0;
};

// Some pairs depend on both halves matching: 1 and 6 take rows 48 and 49, whose scenes 36 and 37
// signal each other, and on fighter 4's stages 4 and 16 take rows 30 and 31, where one waits for
// the other's vehicle.
constexpr PairRow pair_row(int own, int em, int stage) {
    switch (own) {
    case 1: return {em == 6 ? 48 : -1, false};
    case 2: return {em == 11 ? 51 : -1, false};
    case 3: return {em == 3 ? 23 : em == 10 ? 24 : em == 16 ? 38 : -1, true};
    case 4:
        if (!f4_stage(stage)) return {-1, false};
        return {em == 4 ? 52 : em == 16 ? 30 : -1, false};
    case 5: return {em == 18 ? 54 : -1, false};
    case 6: return {em == 1 ? 49 : -1, false};
    case 7: return {em == 16 ? 29 : -1, true};
    case 10:
        if (em == 3) return {24, true};
        if (em == 16) return {39, true};
        return {em == 10 ? 5 : -1, false};
    case 11: return {em == 2 ? 51 : (em == 11 || em == 12 || em == 14 || em == 15) ? 47 : -1, false};
    case 16:
        switch (em) {
        case 2: return {33, false};
        case 3: return {35, true};
        case 4: return {f4_stage(stage) ? 31 : -1, false};
        case 7: return {29, true};
        case 10: return {36, true};
        case 14: return {34, true};
        case 16: return {37, true};
        }
        return {-1, false};
    case 18:
        if (stage == 9 && em == 9) return {0, false};
        if (em == 5) return {53, false};
        if (stage == 12 && em >= 12) return {15, false};
        return {-1, false};
    }
    return {-1, false};
}

// The fighter's row on a stage 1 to 19 without a pair exception.
constexpr int stage_row(int own, int stage) {
    switch (own) {
    case 0: return 0;
    case 1: return 22;
    case 2: return 1;
    case 3: return stage == 3 ? 4 : 20;
    case 4: return f4_stage(stage) ? 6 : 7;
    case 5: return stage == 5 ? 11 : 17;
    case 6: return f6_stage(stage) ? 25 : 26;
    case 7: return stage == 7 ? 16 : 18;
    case 8: return 21;
    case 9: return stage == 9 ? 9 : 2;
    case 10: return 20;
    case 11: return 46;
    case 12: return stage == 12 ? 8 : 46;
    case 13: return 1;
    case 14: return 13;
    case 15: return 43;
    case 16: return 32;
    case 17: return f17_stage(stage) ? 40 : 44;
    case 18: return 42;
    default: return 45;
    }
}

constexpr int bonus_row(int stage) { return stage == 20 ? 28 : 27; }

constexpr int type_row(int own, int em, int stage) {
    if (stage >= 20) return bonus_row(stage);
    // Comes before the pair rows, so whoever meets fighter 12 on stage 12 gets scene 14, which
    // follows that fighter's entrance. Fighter 12 itself is left out and falls through to its
    // stage row.
    if (stage == 12 && em == 12 && own != 12) return 15;
    const PairRow p = pair_row(own, em, stage);
    if (stage == 0) {
        if (own == 0) return 19;
        if (em == 0) return 50;
        // On stage 0 a pair row counts just when marked for it: 3 against 3 keeps row 23, while 10
        // against 10 drops from row 5 to row 0.
        return p.row >= 0 && p.s0 ? p.row : 0;
    }
    return p.row >= 0 ? p.row : stage_row(own, stage);
}

// The home fighter's row of a mirror match.
constexpr int mirror_row(int own, int stage) {
    if (stage >= 20) return bonus_row(stage);
    switch (own) {
    case 3: return 23;
    case 4: return f4_stage(stage) ? 6 : 0;
    case 5: return stage == 5 ? 17 : 0;
    case 6: return 2;
    case 9: return stage == 0 || stage == 6 ? 0 : 10;
    case 10: return stage == 0 ? 0 : 5;
    case 12: return stage == 12 ? 15 : 0;
    case 16: return 37;
    }
    return 0;
}

struct TypeTable {
    s8 t[20][20][22];
};

// Covers 20 fighters, 20 opponents and 22 stages, 8800 entries of one byte; row numbers up to 54
// fit an s8.
constexpr TypeTable make_table(bool mirror) {
    TypeTable r{};
    for (int own = 0; own < 20; own++)
        for (int em = 0; em < 20; em++)
            for (int st = 0; st < 22; st++)
                r.t[own][em][st] = (s8)(mirror && own == em ? mirror_row(own, st) : type_row(own, em, st));
    return r;
}

constexpr TypeTable s_type_tbl = make_table(false);
// Read only on its diagonal; elsewhere it holds the first table's rows so a
// wrong read still gives a sensible scene.
constexpr TypeTable s_type_tbl2 = make_table(true);

} // namespace

// References to the arrays inside the constants, so callers index them as plain tables and nothing
// is copied.
const s8 (&app_type_tbl)[20][20][22] = s_type_tbl.t;
const s8 (&app_type_tbl2)[20][20][22] = s_type_tbl2.t;
