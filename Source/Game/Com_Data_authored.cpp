// The ball stage's level tables other than the regular set's first, and its
// entry codes. Each table is generated from a line of rule data: its throws,
// its total of waits, and the throws it must hold as given; 20 balls are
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
constexpr bonus_table kLevel08 = make_table({9, 284, {kNone, kNone}});
constexpr bonus_table kLevel09 =
    make_table({10, 256, {{9, {1, 3, 4, {{4, 50, 2, 128}, {10, 42, 2, 128}, {10, 32, 2, 128}, {10, 20, 2, 128}}}}, kNone}});

} // namespace


const BBBSTable *const bbbs_table[2][5] = {
    {kLevel00.e, kLevel01.e, kLevel02.e, kLevel03.e, kLevel04.e},
    {bbbs_level_05, kLevel06.e, kLevel07.e, kLevel08.e, kLevel09.e},
};

// Codes 1 to 4: up with punches; 5 to 9: down with kicks.
const u16 bbbs_entry_code[10] = {0, 0x0011, 0x0021, 0x0041, 0x0071, 0x0102, 0x0202, 0x0402, 0x0302, 0x0702};
