// The parry of projectile strings, the press rates of mashing, the ball
// stage's level tables other than the regular set's first, and its entry
// codes. Each table is generated from a line of rule data: its throws,
// its total of waits, and the throws it fixes whole; 20 balls are
// spread over the throws (fewer on the early ones), the jump heights cycle
// 3, 2, 1, 0, the first wait is 100 and the rest share the total evenly.
#include "CPU.h"

namespace {

constexpr int kEntries = 18;

struct fixed_throw {
    s16 entry;  // -1 ends the list
    BBBSTable throw_;
};

struct bonus_rule {
    s16 throws;
    s16 wait_total;  // every timer, the final wait's included
    fixed_throw fixed[2];
};

struct bonus_table {
    BBBSTable e[kEntries];
};

constexpr bool is_fixed(const bonus_rule &r, int entry) {
    for (const fixed_throw &f : r.fixed) {
        if (f.entry == entry) return true;
    }
    return false;
}

constexpr bonus_table make_table(const bonus_rule &r) {
    bonus_table t{};
    int free_throws = 0, balls_left = 20, wait_left = r.wait_total - 90 - 100;
    for (int i = 0; i < r.throws; i++) {
        if (is_fixed(r, i)) {
            balls_left -= r.fixed[r.fixed[0].entry == i ? 0 : 1].throw_.kosuu;
            wait_left -= r.fixed[r.fixed[0].entry == i ? 0 : 1].throw_.timer;
        } else {
            free_throws++;
        }
    }
    int free_timed = free_throws - 1;  // the first throw waits 100
    int ball_base = balls_left / free_throws, ball_extra = balls_left % free_throws;
    int wait_base = wait_left / free_timed, wait_extra = wait_left % free_timed;
    int k = 0;
    for (int i = 0; i < r.throws; i++) {
        if (is_fixed(r, i)) {
            t.e[i] = r.fixed[r.fixed[0].entry == i ? 0 : 1].throw_;
            continue;
        }
        BBBSTable &e = t.e[i];
        e.timer = (s16)(k == 0 ? 100 : wait_base + (k - 1 < wait_extra ? 1 : 0));
        e.jmplv = (s16)(3 - k % 4);
        e.kosuu = (s16)(ball_base + (k >= free_throws - ball_extra ? 1 : 0));
        for (int b = 0; b < e.kosuu; b++) {
            e.bbdat[b][0] = (s16)(b == 0 ? 10 : 8);
            e.bbdat[b][1] = (s16)(45 - 4 * b);
            e.bbdat[b][2] = 2;
            e.bbdat[b][3] = 0;
        }
        k++;
    }
    t.e[r.throws] = BBBSTable{90, 0, 0, {}};
    t.e[r.throws + 1] = BBBSTable{-1, 0, 0, {}};
    return t;
}

constexpr fixed_throw kNone = {-1, {}};

constexpr bonus_table kLevel00 = make_table({16, 585, {kNone, kNone}});
constexpr bonus_table kLevel01 = make_table({14, 520, {kNone, kNone}});
constexpr bonus_table kLevel02 = make_table({13, 390, {kNone, kNone}});
constexpr bonus_table kLevel03 =
    make_table({11, 320, {{10, {5, 3, 4, {{10, 40, 4, 8}, {10, 36, 3, 8}, {10, 32, 2, 8}, {10, 28, 1, 8}}}}, kNone}});
constexpr bonus_table kLevel04 =
    make_table({9, 230, {{7, {5, 3, 4, {{10, 38, 5, 8}, {10, 46, 4, 8}, {10, 54, 3, 8}, {10, 62, 2, -8}}}}, kNone}});
constexpr bonus_table kLevel06 = make_table({14, 500, {kNone, kNone}});
constexpr bonus_table kLevel07 = make_table({15, 331, {{14, {1, 0, 2, {{10, 36, 4, 8}, {8, 34, 4, 8}}}}, kNone}});
constexpr bonus_table kLevel08 =
    make_table({9, 284, {{8, {20, 1, 4, {{10, 40, 4, 8}, {10, 36, 3, 8}, {10, 32, 2, 8}, {10, 28, 1, 8}}}}, kNone}});
constexpr bonus_table kLevel09 =
    make_table({10, 256, {{9, {1, 3, 4, {{4, 50, 2, 128}, {10, 42, 2, 128}, {10, 32, 2, 128}, {10, 20, 2, 128}}}}, kNone}});

// Parry of the next projectile of a string: the given rows, every other row
// their mean.
constexpr u8 kRenzokuMean[8] = {4, 5, 7, 8, 11, 14, 18, 22};
struct renzoku_table {
    u8 v[20][8];
};
constexpr renzoku_table make_renzoku(void) {
    constexpr u8 row0[8] = {6, 8, 10, 12, 16, 20, 24, 30};
    constexpr u8 row12[8] = {2, 3, 4, 5, 7, 9, 12, 15};
    constexpr u8 row17[8] = {8, 9, 10, 11, 13, 15, 18, 22};
    renzoku_table t{};
    for (int f = 0; f < 20; f++) {
        const u8 *row = f == 0 ? row0 : f == 12 ? row12 : f == 17 ? row17 : kRenzokuMean;
        for (int lv = 0; lv < 8; lv++) t.v[f][lv] = row[lv];
    }
    return t;
}
constexpr renzoku_table kRenzoku = make_renzoku();

// Frames between presses: on the straight line between the given first and
// last levels, truncated to whole frames.
template <int L> struct press_table {
    u8 v[L][8];
};
template <int L> constexpr press_table<L> make_press(const u8 (&first)[8], const u8 (&last)[8]) {
    press_table<L> t{};
    for (int lv = 0; lv < L; lv++) {
        for (int c = 0; c < 8; c++) t.v[lv][c] = (u8)((first[c] * (L - 1 - lv) + last[c] * lv) / (L - 1));
    }
    return t;
}
constexpr u8 kHit0[8] = {26, 26, 26, 26, 26, 26, 26, 26}, kHit3[8] = {16, 16, 12, 12, 12, 12, 12, 12};
constexpr u8 kFaint0[8] = {18, 18, 16, 16, 15, 14, 13, 13}, kFaint7[8] = {8, 8, 7, 7, 7, 7, 7, 7};
constexpr u8 kExit0[8] = {24, 24, 24, 24, 24, 24, 24, 24}, kExit7[8] = {16, 16, 12, 12, 12, 12, 10, 10};
constexpr press_table<4> kRapidHit = make_press<4>(kHit0, kHit3);
constexpr press_table<8> kFaintRapid = make_press<8>(kFaint0, kFaint7);
constexpr press_table<8> kRapidExit = make_press<8>(kExit0, kExit7);

} // namespace

const u8 (&Shell_Renzoku_Flip_Data)[20][8] = kRenzoku.v;
const u8 (&Rapid_Hit_Data)[4][8] = kRapidHit.v;
const u8 (&Faint_Rapid_Data)[8][8] = kFaintRapid.v;
const u8 (&Rapid_Exit_Data)[8][8] = kRapidExit.v;


const BBBSTable *const bbbs_table[2][5] = {
    {kLevel00.e, kLevel01.e, kLevel02.e, kLevel03.e, kLevel04.e},
    {bbbs_level_05, kLevel06.e, kLevel07.e, kLevel08.e, kLevel09.e},
};

// Codes 1 to 4: up with punches; 5 to 9: down with kicks.
const u16 bbbs_entry_code[10] = {0, 0x0011, 0x0021, 0x0041, 0x0071, 0x0102, 0x0202, 0x0402, 0x0302, 0x0702};
