// The CPU's own-initiative selection, its super-art rows and the two timing
// tables, generated at compile time from short rule data: each fighter's
// reachable scripts fill its cells in ascending order, round and round, so
// every level of every area moves and attacks; the timings fall straight from
// their slow level 0 to their quick level 19.
#include "CPU.h"

namespace {

// A set of script numbers as inclusive ranges; {-1, -1} ends a list.
struct span {
    s16 first;
    s16 last;
};
constexpr int kMaxSpans = 40;
struct reach {
    s16 count;              // scripts in the fighter's table
    bool listed_are_taken;  // true: the spans are the set; false: all but them
    span spans[kMaxSpans];
};

// Own-initiative reach of fighters 0 to 19: the scripts the selection tables
// pick; the others are entered from other scripts or by nothing.
constexpr reach kActiveReach[20] = {
    {68, false, {{4, 4}, {17, 17}, {23, 24}, {32, 32}, {35, 37}, {41, 41}, {43, 51}, {53, 54}, {61, 63}, {-1, -1}}},
    {70, false, {{35, 35}, {46, 51}, {55, 55}, {62, 66}, {-1, -1}}},
    {75, false, {{35, 36}, {43, 45}, {47, 47}, {50, 51}, {53, 61}, {65, 68}, {-1, -1}}},
    {72, false, {{35, 36}, {39, 39}, {43, 45}, {47, 51}, {60, 60}, {63, 71}, {-1, -1}}},
    {68, false, {{35, 36}, {43, 45}, {47, 50}, {52, 60}, {64, 67}, {-1, -1}}},
    {67, false, {{19, 19}, {35, 36}, {43, 44}, {47, 51}, {53, 61}, {65, 65}, {-1, -1}}},
    {64, false, {{2, 6}, {9, 12}, {22, 23}, {29, 30}, {32, 33}, {52, 52}, {54, 54}, {56, 57}, {59, 61}, {-1, -1}}},
    {76, false, {{35, 37}, {43, 46}, {50, 50}, {52, 58}, {65, 67}, {72, 75}, {-1, -1}}},
    {71, false, {{35, 36}, {43, 44}, {48, 50}, {52, 54}, {57, 60}, {63, 64}, {-1, -1}}},
    {101, true, {{0, 3}, {5, 12}, {14, 16}, {20, 34}, {36, 42}, {46, 46}, {48, 49}, {57, 57}, {62, 63}, {69, 69},
                 {78, 78}, {82, 82}, {89, 89}, {94, 94}, {99, 99}, {-1, -1}}},
    {70, false, {{35, 36}, {43, 45}, {48, 51}, {60, 60}, {63, 65}, {69, 69}, {-1, -1}}},
    {90, false, {{30, 30}, {33, 33}, {39, 39}, {42, 42}, {48, 50}, {62, 62}, {72, 73}, {79, 79}, {81, 81},
                 {83, 85}, {87, 89}, {-1, -1}}},
    {86, false, {{18, 18}, {20, 20}, {23, 25}, {28, 31}, {36, 36}, {38, 42}, {44, 44}, {46, 50}, {53, 53},
                 {55, 61}, {83, 83}, {-1, -1}}},
    {81, false, {{2, 2}, {4, 4}, {23, 24}, {32, 32}, {35, 36}, {41, 41}, {43, 45}, {47, 51}, {53, 54}, {57, 62},
                 {64, 66}, {68, 68}, {75, 77}, {-1, -1}}},
    {151, false, {{1, 2}, {4, 10}, {12, 13}, {18, 21}, {47, 57}, {76, 91}, {100, 103}, {115, 115}, {117, 119},
                  {132, 135}, {137, 140}, {-1, -1}}},
    {69, true, {{0, 34}, {36, 45}, {50, 50}, {52, 53}, {56, 56}, {58, 60}, {64, 66}, {68, 68}, {-1, -1}}},
    {70, true, {{0, 34}, {36, 45}, {52, 54}, {56, 61}, {-1, -1}}},
    {83, true, {{0, 34}, {36, 45}, {49, 53}, {56, 61}, {65, 65}, {69, 70}, {72, 73}, {75, 77}, {79, 82}, {-1, -1}}},
    {109, true, {{0, 0}, {6, 6}, {8, 8}, {10, 13}, {18, 22}, {26, 28}, {34, 34}, {36, 36}, {43, 45}, {58, 60},
                 {62, 64}, {66, 71}, {75, 78}, {80, 80}, {84, 84}, {88, 88}, {94, 106}, {-1, -1}}},
    {79, true, {{0, 19}, {21, 34}, {36, 45}, {52, 54}, {56, 56}, {58, 61}, {64, 67}, {70, 73}, {75, 76}, {-1, -1}}},
};

// Super-art rows: 0 fighters 3 and 10 with art 2; 1 fighter 9 with art 1
// or 2; 2 fighter 9 with art 0; 3 fighter 17 with art 2. Row 0 mixes the
// close attacks, specials and jump-ins both fighters pick anyway with 45 and
// 63-65, which only a full gauge brings out.
constexpr reach kSaReach[4] = {
    {68, true, {{2, 2}, {5, 5}, {7, 8}, {15, 17}, {19, 19}, {21, 23}, {25, 32}, {38, 38}, {40, 42}, {45, 45},
                {55, 55}, {57, 57}, {62, 65}, {-1, -1}}},
    {78, true, {{4, 4}, {13, 13}, {17, 17}, {19, 19}, {35, 35}, {59, 59}, {72, 77}, {-1, -1}}},
    {78, true, {{4, 4}, {13, 13}, {17, 17}, {19, 19}, {35, 35}, {59, 59}, {72, 77}, {-1, -1}}},
    {68, true, {{46, 46}, {62, 62}, {66, 67}, {-1, -1}}},
};

constexpr bool in_spans(const reach &r, int n) {
    for (const span &s : r.spans) {
        if (s.first < 0) break;
        if (n >= s.first && n <= s.last) return true;
    }
    return false;
}

struct values {
    u8 v[256];
    int n;
};
constexpr values reach_values(const reach &r) {
    values out{};
    for (int i = 0; i < r.count; i++) {
        if (in_spans(r, i) == r.listed_are_taken) out.v[out.n++] = (u8)i;
    }
    return out;
}

// The telling row: area A, fighter 0, level 0.
constexpr u8 kActiveTelling[32] = {0, 1,  1,  1,  1,  1,  1,  3,  3,  3,  3,  3,  6,  6,  6,  6,
                                   9, 9, 11, 11, 13, 13, 13, 16, 16, 55, 55, 55, 59, 59, 64, 64};

struct active_tables {
    u8 v[4][20][8][32];
};
constexpr active_tables make_active(void) {
    active_tables t{};
    for (int f = 0; f < 20; f++) {
        values set = reach_values(kActiveReach[f]);
        int k = 0;
        for (int area = 0; area < 4; area++) {
            for (int lv = 0; lv < 8; lv++) {
                for (int col = 0; col < 32; col++) t.v[area][f][lv][col] = set.v[k++ % set.n];
            }
        }
    }
    for (int col = 0; col < 32; col++) t.v[0][0][0][col] = kActiveTelling[col];
    // Fighter 6's rows name three scripts past its table; they run script 0.
    for (int area = 0; area < 3; area++) {
        t.v[area][6][0][31] = 102;
        t.v[area][6][1][31] = 102;
    }
    for (int lv = 6; lv < 8; lv++) {
        t.v[2][6][lv][30] = 131;
        t.v[2][6][lv][31] = 132;
    }
    return t;
}
constexpr active_tables kActive = make_active();

struct sa_tables {
    u8 v[4][4][4][32];
};
constexpr sa_tables make_sa(void) {
    sa_tables t{};
    for (int row = 0; row < 4; row++) {
        values set = reach_values(kSaReach[row]);
        int k = 0;
        for (int area = 0; area < 4; area++) {
            for (int lv = 0; lv < 4; lv++) {
                for (int col = 0; col < 32; col++) t.v[area][row][lv][col] = set.v[k++ % set.n];
            }
        }
    }
    return t;
}
constexpr sa_tables kSa = make_sa();

// Timing: runs {value, count} of levels 0 and 19; level l lies on the straight
// line between them, truncated toward zero.
struct run {
    s8 value;
    s8 count;
};
constexpr run kReflection0[] = {{0, 5}, {7, 4}, {10, 6}, {11, 3}, {12, 10}, {13, 4}};
constexpr run kReflection19[] = {{0, 31}, {7, 1}};
constexpr run kCombo0[] = {{1, 8}, {2, 8}, {4, 8}, {6, 8}};
constexpr run kCombo19[] = {{1, 32}};

struct timing_table {
    s8 v[20][20][32];
};
template <int N0, int N19> constexpr timing_table make_timing(const run (&lv0)[N0], const run (&lv19)[N19]) {
    s8 a[32] = {}, b[32] = {};
    int col = 0;
    for (const run &r : lv0) {
        for (int i = 0; i < r.count; i++) a[col++] = r.value;
    }
    col = 0;
    for (const run &r : lv19) {
        for (int i = 0; i < r.count; i++) b[col++] = r.value;
    }
    timing_table t{};
    for (int f = 0; f < 20; f++) {
        for (int lv = 0; lv < 20; lv++) {
            for (int c = 0; c < 32; c++) t.v[f][lv][c] = (s8)(a[c] + (b[c] - a[c]) * lv / 19);
        }
    }
    return t;
}
constexpr timing_table kReflection = make_timing(kReflection0, kReflection19);
constexpr timing_table kCombo = make_timing(kCombo0, kCombo19);

// Guard chances: at level l the first 10 - l columns do not guard (3; at
// level 9 only fighters 0 to 4 keep that one column), so the CPU guards more
// as its level rises. The other cells name the guard kinds 0, 1 and 2 in the
// shares 1,331, 402 and 702 of the whole table, spread over it in table
// order by always giving the next cell to the kind furthest behind.
struct guard_table {
    s8 v[20][11][16];
};
constexpr int kGuardShare[3] = {1331, 402, 702};
constexpr int unguarded(int f, int lv) { return lv == 9 && f >= 5 ? 0 : (10 - lv > 0 ? 10 - lv : 0); }
constexpr guard_table make_guard(void) {
    guard_table t{};
    long long cells = 0;
    for (int k = 0; k < 3; k++) cells += kGuardShare[k];
    int got[3] = {}, done = 0;
    for (int f = 0; f < 20; f++) {
        for (int lv = 0; lv < 11; lv++) {
            for (int c = 0; c < 16; c++) {
                if (c < unguarded(f, lv)) {
                    t.v[f][lv][c] = 3;
                    continue;
                }
                int best = 0;
                long long lag_best = 0;
                for (int k = 0; k < 3; k++) {
                    long long lag = (done + 1) * (long long)kGuardShare[k] - got[k] * cells;
                    if (k == 0 || lag > lag_best) best = k, lag_best = lag;
                }
                t.v[f][lv][c] = (s8)best;
                got[best]++;
                done++;
            }
        }
    }
    return t;
}
constexpr guard_table kGuard = make_guard();

} // namespace

const u8 (&Active_A_Unit_Data)[20][8][32] = kActive.v[0];
const u8 (&Active_B_Unit_Data)[20][8][32] = kActive.v[1];
const u8 (&Active_C_Unit_Data)[20][8][32] = kActive.v[2];
const u8 (&Active_D_Unit_Data)[20][8][32] = kActive.v[3];
const u8 (&SA_Active_A_Unit_Data)[4][4][32] = kSa.v[0];
const u8 (&SA_Active_B_Unit_Data)[4][4][32] = kSa.v[1];
const u8 (&SA_Active_C_Unit_Data)[4][4][32] = kSa.v[2];
const u8 (&SA_Active_D_Unit_Data)[4][4][32] = kSa.v[3];
const s8 (&Reflection_Speed_Unit_Data)[20][20][32] = kReflection.v;
const s8 (&Combo_Speed_Unit_Data)[20][20][32] = kCombo.v;
const s8 (&Guard_Data)[20][11][16] = kGuard.v;
