// The command tables' invariants: the slot groups, the form of every list,
// the common and fighter 1's commands entry by entry, the two list sets, and every
// present command entered as a player would enter it.
#include <gtest/gtest.h>
#include <string.h>

#include <vector>

#include "fakes_command.h"

namespace {

// Checks the command lists of 20 fighters, first as stored data and then by running them. list_of
// turns a list into a vector that can be compared whole, and present tells whether a fighter has a
// slot. The last two tests drive the command code: they reset it for a fighter, choose one of two
// list sets, feed one input word a frame and read the slots' completion flags. The two arrays
// bound seven slot groups, the end slot excluded.
const s16 kGroupFirst[7] = {0, 20, 24, 28, 38, 42, 46};
const s16 kGroupEnd[7] = {20, 24, 28, 38, 42, 46, 56};

// pl_cmd_num holds the number of a group's first absent slot, not a count. With 22 stored for
// group 1, slots 20 and 21 are present, 22 and 23 are not. A slot of 56 or more lies in no group
// and is absent.
bool present(s32 fighter, s32 slot) {
    for (s32 g = 0; g < 7; g++) {
        if (slot >= kGroupFirst[g] && slot < kGroupEnd[g]) return slot < pl_cmd_num[fighter][g];
    }
    return false;
}

// These slots count as present, but their list opens with a step of kind 21 and has no command to
// enter, so the completion test must skip them.
bool no_command(s32 fighter, s32 slot) {
    return (fighter == 0 && slot >= 20 && slot <= 22) || (fighter == 9 && slot == 46) ||
           (fighter == 14 && slot == 34);
}

// A list stores no length: 12 header values, then steps of four values up to and including the one
// of kind 28. If that step is missing, copying stops after 33 steps, and the 144 values exceed the
// 140 the caller allows.
std::vector<s16> list_of(const s16 *l) {
    std::vector<s16> v(l, l + 12);
    for (const s16 *s = l + 12;; s += 4) {
        v.insert(v.end(), s, s + 4);
        if (s[0] == 28 || v.size() > 12 + 4 * 32) break;
    }
    return v;
}

TEST(CommandTables, GroupsHoldTheirFirstAbsentSlot) {
    static_assert(sizeof pl_cmd_num / sizeof(s16) == 140, "20 fighters by 7 groups");
    for (s32 f = 0; f < 20; f++) {
        for (s32 g = 0; g < 7; g++) {
            EXPECT_GE(pl_cmd_num[f][g], kGroupFirst[g]) << f << " " << g;
            EXPECT_LE(pl_cmd_num[f][g], kGroupEnd[g]) << f << " " << g;
        }
        EXPECT_EQ(pl_cmd_num[f][0], 16) << "slots 16-19 are never present";
    }
}

TEST(CommandTables, EveryListHasAHeaderAndStepsEndingAtTheEndKind) {
    const s16 *const *const *sets[4] = {pl_cmd, pl_CMD, player_cmd, player_CMD};
    for (auto set : sets) {
        for (s32 f = 0; f < 20; f++) {
            for (s32 j = 0; j < CMD_SLOTS; j++) {
                const std::vector<s16> v = list_of(set[f][j]);
                ASSERT_LE(v.size(), 12u + 4 * 32) << f << " " << j << ": no end step";
                // The bound leaves out the end step, so kind 28 escapes the range check below and
                // v[s + 4] still lies inside the vector.
                for (size_t s = 12; s + 4 < v.size(); s += 4) {
                    EXPECT_GE(v[s], 1) << f << " " << j;
                    EXPECT_LE(v[s], 27) << f << " " << j;
                    // Every flag-setting step has a step of its own after it
                    // (the dashes renew their flag there).
                    if (v[s] == 20) {
                        EXPECT_NE(v[s + 4], 28) << f << " " << j;
                    }
                }
                // An absent slot holds the empty list, but fighter 18's
                // slot 30: its CPU enters that command in a jump.
                const bool cpu_only = f == 18 && j == 30;
                // Fails both ways: for an absent slot with a list of its own and for a present one
                // that points to the shared empty list.
                EXPECT_EQ(set[f][j] == dm_cmd_xx, !present(f, j) && !cpu_only) << f << " " << j;
            }
        }
    }
    EXPECT_EQ(list_of(dm_cmd_xx), std::vector<s16>({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 28, 0, 0, 0}));
}

TEST(CommandTables, CommonSlotsAsGiven) {
    EXPECT_EQ(list_of(pl_cmd[7][0]),
              std::vector<s16>({8, 8, 2, 0, 0, 0, 0, 128, 0, 0, 0, 0, 1, 1, 1, 0x0004, 1, 6, 6, 0, 20, 6, 6,
                                (s16)0x8004, 19, 6, 6, (s16)0x8004, 28, 0, 0, 0}));
    // The rows give header entries 0, 3, 7 and 11 and the first step's kind, time and pattern; the
    // step's third value is not compared.
    struct {
        s32 slot;
        s16 reset, waza_r0, btix, exdt3, kind, time, pattern;
    } rows[] = {
        {1, 8, 0, 128, 0, 1, 1, 0x0008},     {2, 8, 0, 128, 0, 25, 1, 0x0002},
        {3, 11, 0, 128, 0, 11, 0, 4},        {4, 11, 0, 128, 0, 11, 0, 2},
        {5, 8, 0, 128, 0, 11, 0, 4},         {6, 8, 0, 128, 0, 11, 0, 2},
        {7, 2, 0, 128, 0, 24, 8, 2},         {8, 7, 0, 5, 19, 15, 48, 0x10},
        {9, 11, 0, 5, 19, 15, 72, 0x10},     {10, 7, 0, 5, 23, 15, 48, 0x100},
        {11, 11, 0, 5, 23, 15, 72, 0x100},   {12, 6, 0, 128, 0, 11, 0, 4},
        {13, 4, 0, 128, 0, 22, 1, (s16)0x8002}, {14, 12, 10, 3, 19, 22, 1, (s16)0x8002},
        {15, 12, 10, 3, 23, 22, 1, (s16)0x8002},
    };
    for (auto r : rows) {
        for (s32 f = 0; f < 20; f++) {
            for (auto set : {pl_cmd, pl_CMD}) {
                const s16 *l = set[f][r.slot];
                EXPECT_EQ(l, set[0][r.slot]) << "one list for every fighter";
                EXPECT_EQ(l[0], r.reset) << r.slot;
                EXPECT_EQ(l[3], r.waza_r0) << r.slot;
                EXPECT_EQ(l[7], r.btix) << r.slot;
                EXPECT_EQ(l[11], r.exdt3) << r.slot;
                EXPECT_EQ(l[12], r.kind) << r.slot;
                EXPECT_EQ(l[13], r.time) << r.slot;
                EXPECT_EQ(l[15], r.pattern) << r.slot;
            }
        }
    }
    // The rapid-press slots' routine and button fields.
    for (s32 j = 8; j <= 11; j++) {
        const s16 *l = pl_cmd[0][j];
        const std::vector<s16> fields(l + 3, l + 12);
        const std::vector<s16> punches = {0, 1, 2, 3, 5, 0, 1, 2, 19}, kicks = {0, 1, 2, 3, 5, 4, 5, 6, 23};
        EXPECT_EQ(fields, j < 10 ? punches : kicks) << j;
    }
    for (s32 j = 14; j <= 15; j++) {
        const s16 *l = pl_cmd[0][j];
        const std::vector<s16> fields(l + 3, l + 12);
        const std::vector<s16> punches = {10, 10, 10, 10, 3, 0, 1, 2, 19}, kicks = {10, 10, 10, 10, 3, 4, 5, 6, 23};
        EXPECT_EQ(fields, j == 14 ? punches : kicks) << j;
        EXPECT_EQ(list_of(l).size(), 12u + 4 * 4);
    }
}

TEST(CommandTables, FighterOneAsGiven) {
    // As s16 this is -32768, and X | 2 is -32766. Both are constants that fit s16, so the braced
    // lists accept them without a cast.
    const s16 X = (s16)0x8000;
    struct {
        s32 slot;
        s16 reset, dead;
        std::vector<s16> steps;
        // Button form and sets: punches, kicks, and an EX strength of two or
        // three buttons pressed together.
        std::vector<s16> buttons = {3, 0, 1, 2, 19};
    } rows[] = {
        {20, 12, 0, {7, 32, 32, 0}},
        {21, 12, 0, {1, 0, 0, X | 2, 1, 10, 10, X | 6, 1, 10, 10, X | 4, 1, 14, 14, X | 2, 1, 10, 10, X | 6}},
        {22, 12, 0,
         {1, 0, 0, X | 2, 1, 10, 10, X | 10, 1, 10, 10, X | 8, 1, 14, 14, X | 2, 1, 10, 10, X | 10, 1, 10, 10,
          X | 8}},
        {28, 12, 1, {27, 0, 0, X | 4, 1, 5, 5, X | 2, 1, 10, 10, X | 6}, {3, 4, 5, 6, 23}},
        {29, 12, 1, {1, 0, 0, X | 4, 1, 14, 14, 2, 1, 14, 14, X | 8}},
        {30, 12, 1, {1, 0, 0, X | 2, 1, 10, 10, X | 6, 1, 10, 10, X | 4}, {0x603, 0, 1, 2, 3}},
        {31, 12, 0, {2, 42, 42, 2, 1, 10, 10, 1}, {0x603, 4, 5, 6, 7}},
        {32, 12, 1, {2, 42, 42, 8, 1, 10, 10, X | 4}, {0x603, 4, 5, 6, 7}},
        {33, 12, 1, {1, 0, 0, X | 4, 1, 14, 14, 2, 1, 14, 14, X | 8}, {3, 4, 5, 6, 23}},
    };
    for (auto &r : rows) {
        // Seven values here and five from buttons fill the 12-value header. Comparing the whole
        // list also catches a surplus step.
        std::vector<s16> want = {r.reset, r.dead, 0, 16, 16, 16, 16};
        want.insert(want.end(), r.buttons.begin(), r.buttons.end());
        want.insert(want.end(), r.steps.begin(), r.steps.end());
        want.insert(want.end(), {28, 0, 0, 0});
        EXPECT_EQ(list_of(pl_CMD[1][r.slot]), want) << r.slot;
    }
    EXPECT_EQ(pl_cmd[1][22], pl_cmd[1][21]) << "the standard set's slot 22 is the forward motion";
}

TEST(CommandTables, SetsDifferOnlyInSuperArtSlots) {
    for (s32 f = 0; f < 20; f++) {
        EXPECT_EQ(player_cmd[f], pl_cmd[f]);
        EXPECT_EQ(player_CMD[f], pl_CMD[f]);
        for (s32 j = 0; j < CMD_SLOTS; j++) {
            const bool may_differ = (j >= 20 && j <= 22) || (f == 14 && j == 39);
            if (!may_differ) {
                EXPECT_EQ(pl_cmd[f][j], pl_CMD[f][j]) << f << " " << j;
            }
        }
    }
    EXPECT_NE(pl_cmd[14][39], pl_CMD[14][39]);
    EXPECT_NE(pl_cmd[3][20], pl_CMD[3][20]);
}

TEST(CommandTables, PresentSlotsWithoutACommand) {
    for (s32 f = 0; f < 20; f++) {
        for (s32 j = 20; j < CMD_SLOTS; j++) {
            if (!present(f, j)) continue;
            const bool none = pl_cmd[f][j][12] == 21;
            EXPECT_EQ(none, no_command(f, j)) << f << " " << j;
        }
    }
}

// The input a player gives for a list: one frame per lever step, a charge
// held its time + 1 frames, the rotation's four directions in order, three
// presses for a rapid-press step; from neutral.
std::vector<u16> player_input(const s16 *list) {
    std::vector<u16> in(4, 0);
    for (const s16 *s = list + 12; s[0] != 28; s += 4) {
        const u16 lever = (u16)s[3] & 0xF;
        switch (s[0]) {
        case 2:
            in.insert(in.end(), s[1] + 1, lever);
            break;
        case 7:
            in.insert(in.end(), {1, 4, 2, 8});
            break;
        case 15:
            // Takes the whole pattern, since the lever mask would turn 0x10 or 0x100 into 0. The
            // frames of 0 between release the button, so each of the three is a new press.
            in.insert(in.end(), {(u16)s[3], 0, (u16)s[3], 0, (u16)s[3]});
            break;
        default:
            in.push_back(lever);
            break;
        }
    }
    return in;
}

TEST(CommandTables, EveryPresentCommandCompletesAsAPlayerEntersIt) {
    for (s32 sel = 0; sel < 2; sel++) {
        for (s16 f = 0; f < 20; f++) {
            for (s32 j = 0; j < CMD_SLOTS; j++) {
                if (!present(f, j) || no_command(f, j)) continue;
                command_reset(f);
                cmd_sel[0] = (u8)sel;
                // Slots 5 and 6 open with the same step as 3 and 4 (kind 11, patterns 4 and 2);
                // what sets their entry apart here is a fighter 40 above the floor.
                plw[0].wu.xyz[1].disp.pos = (j == 5 || j == 6) ? 40 : 0;
                cmd_init(&plw[0]);
                bool done = false;
                for (u16 raw : player_input((sel ? pl_CMD : pl_cmd)[f][j])) {
                    command_frame(raw);
                    // Remembered across frames, because the flag may have dropped again by the
                    // last input.
                    done = done || wcp[0].waza_flag[j] > 0;
                }
                EXPECT_TRUE(done) << "fighter " << f << " slot " << j << " set " << sel;
            }
        }
    }
}

TEST(CommandTables, NothingCompletesOnANeutralLever) {
    for (s32 sel = 0; sel < 2; sel++) {
        for (s16 f = 0; f < 20; f++) {
            command_reset(f);
            cmd_sel[0] = (u8)sel;
            cmd_init(&plw[0]);
            for (s32 n = 0; n < 200; n++) {
                command_frame(0);
                // Absent slots are read too: their empty list opens with the end step, which must
                // not pass for a finished command. Negative flags count as not complete.
                for (s32 j = 0; j < CMD_SLOTS; j++) ASSERT_LE(wcp[0].waza_flag[j], 0) << f << " " << j;
            }
        }
    }
}

} // namespace
