// Special-move command recognition on fighter 1's lists and the common
// slots, and the step kinds that no list uses on one-step lists of their own.
#include <gtest/gtest.h>

#include <utility>
#include <vector>
#include <string.h>

#include "fakes_command.h"

namespace {

// Facing left: raw left is forward, raw right is back.
enum : u16 { U = 1, D = 2, F = 4, B = 8, DF = 6, DB = 10, UF = 5, UB = 9, LP = 0x10, MP = 0x20, HP = 0x40 };
enum : u16 { LK = 0x100, MK = 0x200 };

class Recognition : public ::testing::Test {
protected:
    void SetUp() override { start(1); }
    void start(s16 fighter) {
        command_reset(fighter);
        cmd_init(&plw[0]);
    }
    void feed(std::initializer_list<u16> frames) {
        for (u16 raw : frames) command_frame(raw);
    }
    void height(s16 y) { plw[0].wu.xyz[1].disp.pos = y; }
    s16 flag(s32 slot) const { return wcp[0].waza_flag[slot]; }
};

// A completed command's flag is its hold time; the same pass counts it down
// once, so it reads one less.
constexpr s16 set_to(s16 reset) { return reset - 1; }

TEST_F(Recognition, QuarterCircleForwardWithinItsWindows) {
    feed({0, D, DF, F});
    EXPECT_EQ(flag(30), 11);
    EXPECT_EQ(t_pl_lvr[0].waza_no, 30);

    // Ten frames after each step is still in time.
    start(1);
    feed({0, D});
    command_frames(0, 9);
    feed({DF});
    command_frames(0, 9);
    feed({F});
    EXPECT_EQ(flag(30), 11);

    // Eleven restarts the slot...
    start(1);
    feed({0, D});
    command_frames(0, 10);
    feed({DF, F});
    EXPECT_EQ(flag(30), 0);

    // ... whose first step (time 0) passes on the pass that reloads it.
    start(1);
    feed({0, D});
    command_frames(0, 10);
    feed({D, DF, F});
    EXPECT_EQ(flag(30), 11);
}

TEST_F(Recognition, QuarterCircleNeedsExactLevers) {
    feed({0, D | LP, DF, F});
    EXPECT_EQ(flag(30), 11) << "buttons are not part of the lever";
    start(1);
    feed({0, D, F});
    EXPECT_EQ(flag(30), 0);
    start(1);
    feed({0, DB, DF, F});
    EXPECT_EQ(flag(30), 0);
}

TEST_F(Recognition, CountdownAndDeadInput) {
    feed({0, D, DF, F});
    for (s16 n = 10; n >= 0; n--) {
        command_frame(0);
        EXPECT_EQ(flag(30), n);
    }
    command_frame(0);
    EXPECT_EQ(flag(30), 0);

    start(1);
    feed({0, D, DF, F, 0});
    EXPECT_EQ(flag(30), 10);
    feed({U});
    EXPECT_EQ(flag(30), 0) << "exactly up is the dead input";
    start(1);
    feed({0, D, DF, F, UF});
    EXPECT_EQ(flag(30), 10) << "only the exact word is dead";
}

TEST_F(Recognition, ForwardDash) {
    feed({0, F, 0, F});
    EXPECT_EQ(flag(0), set_to(8));
    feed({0});
    EXPECT_EQ(flag(0), 6);
    feed({F});
    EXPECT_EQ(flag(0), set_to(8)) << "a third tap renews it";
    feed({B});
    EXPECT_EQ(flag(0), 0) << "exactly back clears it";
    EXPECT_EQ(flag(1), 0);

    start(1);
    feed({0, F});
    command_frames(0, 6);
    feed({F});
    EXPECT_EQ(flag(0), set_to(8)) << "the second tap six frames after the release";
    start(1);
    feed({0, F});
    command_frames(0, 7);
    feed({F});
    EXPECT_EQ(flag(0), 0) << "seven frames is too late";
}

TEST_F(Recognition, HighJump) {
    feed({0, D, U});
    EXPECT_EQ(flag(2), set_to(8));
    start(1);
    feed({0, D});
    command_frames(0, 7);
    feed({U});
    EXPECT_EQ(flag(2), set_to(8)) << "up eight frames after down";
    start(1);
    feed({0, D});
    command_frames(0, 8);
    feed({U});
    EXPECT_EQ(flag(2), 0);
}

TEST_F(Recognition, ParryTap) {
    feed({0, F});
    EXPECT_EQ(flag(3), set_to(11));
    EXPECT_EQ(flag(12), set_to(6));

    // Held six frames: cleared.
    start(1);
    feed({0});
    command_frames(F, 6);
    feed({0});
    EXPECT_EQ(flag(3), 0);

    // Released within five: kept.
    start(1);
    feed({0});
    command_frames(F, 5);
    feed({0});
    EXPECT_EQ(flag(3), 11 - 6);

    // A second tap inside the lock clears it and the slot stays blocked.
    start(1);
    feed({0, F, 0, F});
    EXPECT_EQ(flag(3), 0);
    feed({0});
    feed({F, 0});
    EXPECT_EQ(flag(3), 0);
    command_frames(0, 10);
    feed({F});
    EXPECT_EQ(flag(3), 0) << "the lock of 21 frames still runs";
    command_frames(0, 10);
    feed({F});
    EXPECT_EQ(flag(3), set_to(11));
}

TEST_F(Recognition, ParryClearsWeakerParries) {
    feed({0});
    wcp[0].waza_flag[4] = 5;
    wcp[0].waza_flag[6] = 30;
    feed({F});
    EXPECT_EQ(flag(4), 0);
    EXPECT_EQ(flag(6), 29) << "a longer flag stays";
}

TEST_F(Recognition, AirParryArmsOnlyInTheAir) {
    feed({0, F});
    EXPECT_EQ(flag(5), 0);
    start(1);
    height(1);
    feed({0, F});
    EXPECT_EQ(flag(5), set_to(8));

    // The low air parry's lock keeps the air parry from firing.
    start(1);
    height(1);
    feed({0, D, 0, F});
    EXPECT_GT(waza_work[0][6].free3, 0);
    EXPECT_EQ(flag(5), 0);
}

TEST_F(Recognition, ShortDownTap) {
    feed({0, D});
    EXPECT_EQ(flag(7), set_to(2));
    start(1);
    feed({0, D, DF});
    EXPECT_EQ(flag(7), 0);
    EXPECT_EQ(waza_work[0][7].w_type, 0) << "restarted at once";

    // Released: the lock of five frames runs. A press of the tap's own
    // direction or of back keeps it running, so tapping down again inside
    // it does not fire; another lever press starts over at once.
    struct {
        const char *name;
        u16 press;
        bool restarts;
    } after_release[] = {
        {"down again", D, false},
        {"back", B, false},
        {"down-back", DB, false},
        {"a button", LP, false},
        {"forward", F, true},
        {"up", U, true},
    };
    for (const auto &k : after_release) {
        start(1);
        feed({0, D, 0});
        ASSERT_EQ(waza_work[0][7].shot_ok, 3) << k.name;
        feed({k.press});
        EXPECT_EQ(waza_work[0][7].w_type, k.restarts ? 0 : 24) << k.name;
        feed({0, D});
        EXPECT_EQ(flag(7), k.restarts ? set_to(2) : 0) << k.name;
    }
    // Once the lock has run out the slot starts over and a tap fires again.
    start(1);
    feed({0, D, 0, D, 0, D, 0, 0});
    EXPECT_EQ(waza_work[0][7].w_type, 0);
    feed({0, D});
    EXPECT_EQ(flag(7), set_to(2));
}

TEST_F(Recognition, RapidPunches) {
    feed({0, LP, 0, MP, 0, LP});
    EXPECT_EQ(flag(8), set_to(7));
    EXPECT_EQ(flag(9), set_to(11));
    // One press in each following period of six keeps it.
    for (s32 period = 0; period < 3; period++) {
        feed({0, 0, HP, 0, 0, 0});
        EXPECT_EQ(flag(8), set_to(7)) << period;
    }
    // Without presses it runs out.
    command_frames(0, 6);
    EXPECT_EQ(flag(8), 0);
    // Presses farther apart than the window never start it.
    start(1);
    for (s32 i = 0; i < 3; i++) {
        if (i > 0) command_frames(0, 24);
        feed({LP});
    }
    EXPECT_EQ(flag(8), 0);
    EXPECT_EQ(flag(9), set_to(11)) << "the long window";
}

TEST_F(Recognition, DownReleaseDown) {
    feed({0, D, 0, D});
    EXPECT_EQ(flag(13), set_to(4));
    EXPECT_EQ(flag(14), set_to(12));
    start(1);
    feed({0, D, LP, D});
    EXPECT_EQ(flag(13), 0) << "a button is not a release";
    start(1);
    feed({0, D, 0, DF});
    EXPECT_EQ(flag(13), 0);
}

TEST_F(Recognition, DownCharge) {
    command_frames(DB, 42);
    feed({U});
    EXPECT_EQ(flag(31), 0);
    start(1);
    command_frames(DB, 43);
    feed({0, U});
    EXPECT_EQ(flag(31), 11);
    start(1);
    command_frames(DB, 43);
    command_frames(0, 10);
    feed({U});
    EXPECT_EQ(flag(31), 11) << "up ten frames after leaving down";
    start(1);
    command_frames(DB, 43);
    command_frames(0, 11);
    feed({U});
    EXPECT_EQ(flag(31), 0);
    // Frames held before leaving count.
    start(1);
    command_frames(D, 30);
    command_frames(0, 5);
    command_frames(DF, 13);
    feed({U});
    EXPECT_EQ(flag(31), 11);
}

TEST_F(Recognition, BackChargeThenForward) {
    command_frames(B, 43);
    feed({F});
    EXPECT_EQ(flag(32), 11);
}

TEST_F(Recognition, Rotation) {
    feed({0, U, F, D, B});
    EXPECT_EQ(flag(20), 11);
    start(1);
    feed({0});
    for (s32 i = 0; i < 10; i++) feed({UF, DF, DB, UB});
    EXPECT_EQ(flag(20), 0) << "diagonals add nothing";
    // Gaps shorter than 14 frames, within 32 in all.
    start(1);
    feed({U});
    command_frames(0, 5);
    feed({F});
    command_frames(0, 5);
    feed({D});
    command_frames(0, 5);
    feed({B});
    EXPECT_EQ(flag(20), 11);
    start(1);
    feed({U});
    command_frames(0, 12);
    feed({F});
    command_frames(0, 12);
    feed({D});
    command_frames(0, 12);
    feed({B});
    EXPECT_EQ(flag(20), 0) << "more than 32 frames";
    start(1);
    feed({U});
    command_frames(0, 14);
    feed({F, D, B});
    EXPECT_EQ(flag(20), 0) << "a gap of 14 frames empties the collected set";
}

TEST_F(Recognition, FighterOneMotions) {
    struct {
        s32 slot;
        std::initializer_list<u16> input;
    } rows[] = {
        {21, {0, D, DF, F, D, DF}},
        {28, {0, F, D, DF}},
        {29, {0, F, D, B}},
        {33, {0, F, D, B}},
    };
    for (auto &r : rows) {
        start(1);
        feed(r.input);
        EXPECT_EQ(flag(r.slot), 11) << r.slot;
    }
    start(1);
    feed({0, D, DB, B, D, DB, B});
    EXPECT_EQ(flag(22), 0) << "the standard set has the forward motion in slot 22";
    command_reset(1);
    cmd_sel[0] = 1;
    cmd_init(&plw[0]);
    feed({0, D, DB, B, D, DB, B});
    EXPECT_EQ(flag(22), 11);
}

// Slots 42-55 keep their steps at a fighter's set-up, but not the step of a
// slot without a command, which never completes: fighter 9's slot 46 holds
// it, and the fighter the side plays next must have its own slot-46 command
// (fighter 2's air special) from the start, as it has after a fresh start.
TEST_F(Recognition, ANewFightersSlotStartsFreshWhereTheLastOneHadNoCommand) {
    const std::initializer_list<u16> air_special = {0, D, DF, F, (u16)F | (u16)LK, 0, 0};
    start(2);
    height(40);
    feed(air_special);
    const s16 fresh = flag(46);
    ASSERT_NE(fresh, 0) << "fighter 2's slot 46 answers the input";
    for (s16 set : {0, 1}) {
        SCOPED_TRACE(set);
        command_reset(9);
        cmd_sel[0] = set;
        cmd_init(&plw[0]);
        feed({0, 0, 0});
        plw[0].player_number = 2;
        cmd_sel[0] = 0;
        cmd_init(&plw[0]);
        height(40);
        feed(air_special);
        EXPECT_EQ(flag(46), fresh);
    }
}

TEST_F(Recognition, AbsentSlotIsNeverRunNorCounted) {
    start(0);
    memset(&waza_work[0][32], 0x55, sizeof waza_work[0][32]);
    feed({0, D, DF, F, 0});
    EXPECT_EQ(flag(32), -1);
    EXPECT_EQ(waza_work[0][32].w_type, 0x5555);
    // A present slot marked absent behaves the same.
    start(1);
    wcp[0].waza_flag[30] = -1;
    feed({0, D, DF, F, 0});
    EXPECT_EQ(flag(30), -1);
    EXPECT_EQ(waza_work[0][30].w_type, 0);
}

TEST_F(Recognition, RestartsAndClears) {
    feed({0, D, DF});
    wcp[0].waza_flag[28] = 5;
    waza_compel_all_init2(&plw[0]);
    EXPECT_EQ(flag(28), 5) << "flags stay";
    for (s32 j = 0; j < 34; j++) {
        if (flag(j) != -1) {
            EXPECT_EQ(waza_work[0][j].w_type, 0) << j;
        }
    }
    feed({F});
    EXPECT_EQ(flag(30), 0) << "the half-entered motion restarted";

    start(1);
    feed({0, D, DF, F});
    waza_flag_clear_only_1(0, 30);
    EXPECT_EQ(flag(30), 0);
    EXPECT_EQ(waza_work[0][30].w_type, 1);
    EXPECT_EQ(waza_work[0][30].w_lvr, (s16)0x8002);
    EXPECT_EQ(waza_work[0][30].w_int, 0);

    start(1);
    feed({0, F, 0, F, 0, D, U});
    dash_flag_clear(0);
    hi_jump_flag_clear(0);
    for (s32 j = 0; j < 3; j++) {
        EXPECT_EQ(flag(j), 0) << j;
        EXPECT_EQ(waza_work[0][j].w_type, j == 2 ? 25 : 1) << j;
        EXPECT_EQ(waza_work[0][j].uni0.tame.flag, 0) << j;
    }

    start(1);
    wcp[0].waza_flag[3] = 9;
    waza_work[0][3] = WAZA_WORK{11, 4, 0, 4, nullptr, 0, 0, 0, {{2, 3, 4}}, 7, 2};
    cmd_id = 0;
    waza_type[0] = 3;
    waza_ptr = &waza_work[0][3];
    paring_miss_init();
    EXPECT_EQ(flag(3), 0);
    EXPECT_EQ(waza_work[0][3].w_type, 0);
    EXPECT_EQ(waza_work[0][3].free3, 0);
    EXPECT_EQ(waza_work[0][3].uni0.tame.flag, 0);
    EXPECT_EQ(waza_work[0][3].shot_ok, 2) << "the rest stays";
}

// ---------------------------------------------------------------------------
// Step kinds no list uses, each on a one-step list of its own run in slot 40.

class StepKind : public ::testing::Test {
protected:
    static constexpr s16 kSlot = 40;
    s16 list[24];

    // A list of the one step, or of that step and `next` (kind, time, third
    // value, pattern).
    void make(s16 kind, s16 time, s16 third, s16 pattern, s16 dead = 0, std::vector<s16> next = {}) {
        s16 l[24] = {10, dead, 0, 0, 0, 0, 0, 128, 0, 0, 0, 0, kind, time, third, pattern, 28, 0, 0, 0, 28, 0, 0, 0};
        for (size_t i = 0; i < next.size() && i < 4; i++) l[16 + i] = next[i];
        memcpy(list, l, sizeof list);
        command_reset(1);
        cmd_init(&plw[0]);
        cmd_tbl_ptr = list;
        cmd_data_set(&plw[0], kSlot);
        wcp[0].waza_flag[kSlot] = 0;
    }
    // One frame: the update, the slot's step, its countdown.
    void frame(u16 raw) {
        command_frame_thru(raw);
        waza_type[0] = kSlot;
        cmd_tbl_ptr = list;
        waza_ptr = &waza_work[0][kSlot];
        chk_move_jp[waza_ptr->w_type]();
        command_ok_move(kSlot);
    }
    void feed(std::initializer_list<u16> frames) {
        for (u16 raw : frames) frame(raw);
    }
    void frames(u16 raw, s32 n) {
        for (s32 i = 0; i < n; i++) frame(raw);
    }
    s16 flag() const { return wcp[0].waza_flag[kSlot]; }
    const WAZA_WORK &w() const { return waza_work[0][kSlot]; }
};

TEST_F(StepKind, FlagStepAsTheLastStepCompletes) {
    make(20, 6, 6, (s16)0x8004);
    feed({0, F});
    EXPECT_EQ(flag(), set_to(10));
    EXPECT_EQ(w().w_type, 0);
    EXPECT_EQ(t_pl_lvr[0].waza_no, kSlot);
    feed({0, F});
    EXPECT_EQ(flag(), set_to(10)) << "starts over from its first step";
}

// A lever charge on an exact pattern counts only the exact lever and
// restarts on every release: 11 frames of down alone charge it, down-back
// never does.
TEST_F(StepKind, ExactLeverCharge) {
    const struct {
        u16 lever;
        s32 frames;
        s16 flag;
    } rows[] = {{D, 11, set_to(10)}, {D, 10, 0}, {DB, 20, 0}};
    for (const auto &r : rows) {
        make(2, 5, 10, (s16)(0x8000 | D));
        frames(r.lever, r.frames);
        feed({0});
        EXPECT_EQ(flag(), r.flag) << r.lever << " " << r.frames;
    }
    make(2, 5, 10, (s16)(0x8000 | D));
    frames(D, 6);
    feed({0});
    frames(D, 6);
    feed({0});
    EXPECT_EQ(flag(), 0) << "two short charges do not add up";
}

// Kind 5: five new presses of one strength start the command (heavy tested
// first), with the renewal window of that strength; while it runs one more
// press renews it. P 0x10 counts punches, any other P kicks.
TEST_F(StepKind, RapidPressesByStrength) {
    const struct {
        s16 pattern;
        u16 press;
        s16 window;
    } rows[] = {{0x10, LP, 15}, {0x10, MP, 12}, {0x10, (u16)(LP | MP | HP), 9}, {0x100, LK, 15}, {0x100, MK, 12}};
    for (const auto &r : rows) {
        make(5, 40, 40, r.pattern);
        for (int i = 0; i < 4; i++) feed({r.press, 0});
        EXPECT_EQ(flag(), 0) << r.press << " four presses";
        feed({r.press});
        EXPECT_EQ(flag(), set_to(10)) << r.press;
        EXPECT_EQ(w().w_int, r.window) << r.press;
        EXPECT_EQ(t_pl_lvr[0].waza_no, kSlot) << r.press;
        feed({0, r.press});
        EXPECT_EQ(flag(), set_to(10)) << r.press << " renewed";
    }
    make(5, 40, 40, 0x10);
    for (int i = 0; i < 5; i++) feed({LK, 0});
    EXPECT_EQ(flag(), 0) << "kicks do not count for punches";
    // A press renews the running command only while its window is open: on
    // the pass the heavy window of 9 closes it does not, and the count is
    // then cleared with the window.
    for (s32 wait : {7, 8}) {
        make(5, 40, 40, 0x10);
        wcp[0].reset[kSlot] = 12;
        for (int i = 0; i < 4; i++) feed({HP, 0});
        feed({HP});
        ASSERT_EQ(flag(), set_to(12));
        frames(0, wait);
        feed({HP});
        EXPECT_EQ(flag(), wait == 7 ? set_to(12) : set_to(12) - 9) << wait;
        feed({0});
        EXPECT_EQ(flag(), wait == 7 ? set_to(12) - 1 : set_to(12) - 10) << wait;
    }
    // The counts clear when the window runs out.
    make(5, 3, 3, 0x10);
    feed({LP, 0, LP, 0, LP, 0, LP, 0, LP});
    EXPECT_EQ(flag(), 0);
}

// Kind 6: the exact newly pressed word within the time.
TEST_F(StepKind, ExactNewWord) {
    make(6, 5, 5, (s16)(LP | (u16)LK));
    feed({(u16)(LP | (u16)LK)});
    EXPECT_EQ(flag(), set_to(10));
    make(6, 5, 5, (s16)(LP | (u16)LK));
    feed({LP, (u16)(LP | (u16)LK)});
    EXPECT_EQ(flag(), 0) << "LK alone is new on the second pass";
}

TEST_F(StepKind, ButtonCharge) {
    make(3, 10, 10, LP);
    frames(LP, 11);
    feed({0});
    EXPECT_EQ(flag(), set_to(10));
    make(3, 10, 10, LP);
    frames(LP, 10);
    feed({0});
    EXPECT_EQ(flag(), 0);
}

// A charge held past its count stays charged until the release; releasing
// early, or holding only part of the buttons, starts the count over.
TEST_F(StepKind, ButtonChargeKeepsItsChargeAndRestartsOnAnEarlyRelease) {
    const u16 both = (u16)(LP | MP);
    const struct {
        const char *what;
        std::vector<std::pair<u16, s32>> holds; // word, frames
        s16 flag;
    } rows[] = {
        {"held long past the charge", {{both, 40}}, set_to(10)},
        {"short, released, then a full charge", {{both, 5}, {0, 1}, {both, 11}}, set_to(10)},
        {"two short charges", {{both, 6}, {0, 1}, {both, 6}}, 0},
        {"a part of the buttons does not charge", {{LP, 20}}, 0},
        {"a part between two short holds", {{both, 6}, {LP, 1}, {both, 6}}, 0},
        {"a part, then a full charge", {{LP, 5}, {both, 11}}, set_to(10)},
    };
    for (const auto &r : rows) {
        make(3, 10, 10, (s16)both);
        for (const auto &h : r.holds) frames(h.first, h.second);
        feed({0});
        EXPECT_EQ(flag(), r.flag) << r.what;
    }
}

TEST_F(StepKind, CountedHoldsAndReleases) {
    make(4, 3, 10, 2);
    frames(LP, 3);
    feed({0});
    frames(LP, 3);
    feed({0});
    EXPECT_EQ(flag(), set_to(10));
    make(4, 3, 10, 2);
    feed({LP, 0, LP, 0, LP, 0});
    EXPECT_EQ(flag(), 0) << "holds shorter than the threshold";
    // After the first release the rest must come before the third value
    // runs out; the run-out is tested before the count.
    make(4, 1, 3, 2);
    feed({LP, 0, LP, 0});
    EXPECT_EQ(flag(), set_to(10));
    make(4, 1, 3, 2);
    feed({LP, 0, 0, 0, LP, 0});
    EXPECT_EQ(flag(), 0) << "the count ran out between the releases";
    make(4, 1, 2, 2);
    feed({LP, 0, LP, 0});
    EXPECT_EQ(flag(), 0) << "runs out on the frame of the second release";
    // With a negative pattern (never reached by the count; 0 would pass at
    // once) the run-out itself advances.
    make(4, 1, 1, -1);
    feed({LP, 0});
    EXPECT_EQ(flag(), 0);
    feed({0});
    EXPECT_EQ(flag(), set_to(10));
}

TEST_F(StepKind, CountedReleasesOfPunchesAndKicks) {
    make(8, 0, 10, 2);
    feed({LP, LP, 0, LP, LP, 0});
    EXPECT_EQ(flag(), set_to(10));
    make(8, 0, 10, 2);
    feed({LP, 0, LP, 0, LP, 0});
    EXPECT_EQ(flag(), 0) << "a counter of 1 has no bit of the pattern";
    // Kicks read the counters from the punch flag's on: light and medium
    // kick held together, released, twice.
    make(9, 0, 10, 2);
    feed({LK | MK, LK | MK, 0, LK | MK, LK | MK, 0});
    EXPECT_EQ(flag(), set_to(10));
    make(9, 0, 10, 2);
    feed({MK, MK, 0, MK, MK, 0});
    EXPECT_EQ(flag(), 0);
    // The second release must come while the third value lasts.
    make(8, 0, 4, 2);
    feed({LP, LP, 0, LP, LP, 0});
    EXPECT_EQ(flag(), set_to(10));
    make(8, 0, 3, 2);
    feed({LP, LP, 0, LP, LP, 0});
    EXPECT_EQ(flag(), 0);
}

TEST_F(StepKind, BackThenExactlyDown) {
    make(12, 0, 0, 0, 1);
    feed({0, B, D});
    EXPECT_EQ(flag(), set_to(10));
    make(12, 0, 0, 0, 1);
    feed({0, B, 0, D});
    EXPECT_EQ(flag(), 0);
    // Any lever with the back bit arms it and keeps it armed.
    make(12, 0, 0, 0, 1);
    feed({0, B, DB, D});
    EXPECT_EQ(flag(), set_to(10));
    make(12, 0, 0, 0, 1);
    feed({0, DB, D});
    EXPECT_EQ(flag(), set_to(10));
    make(12, 0, 0, 0, 1);
    feed({0, B, DF, D});
    EXPECT_EQ(flag(), 0) << "down-forward has no back bit";
    // Its dead input resets as a missed parry does.
    make(12, 0, 0, 0, 1);
    feed({0, B});
    wcp[0].waza_flag[kSlot] = 5;
    waza_work[0][kSlot].free3 = 3;
    feed({U});
    EXPECT_EQ(flag(), 0);
    EXPECT_EQ(w().w_type, 0);
    EXPECT_EQ(w().free3, 0);
    EXPECT_EQ(w().uni0.tame.flag, 0);
}

TEST_F(StepKind, AirTap) {
    make(13, 0, 0, F);
    plw[0].wu.xyz[1].disp.pos = 1;
    feed({0, F});
    EXPECT_EQ(flag(), set_to(10));
    make(13, 0, 0, F);
    feed({0, F});
    EXPECT_EQ(flag(), 0);
}

TEST_F(StepKind, RecoveryInputShortensOnRenewal) {
    make(14, 0, 0, 0);
    feed({0, D});
    EXPECT_EQ(flag(), set_to(16));
    EXPECT_EQ(w().w_type, 14) << "stays active";
    EXPECT_EQ(t_pl_lvr[0].waza_no, kSlot);
    make(14, 0, 0, 0);
    feed({0});
    wcp[0].waza_flag[kSlot] = 14;
    feed({D});
    EXPECT_EQ(flag(), set_to(9));
    make(14, 0, 0, 0);
    feed({0, LP | MP, HP});
    EXPECT_EQ(flag(), set_to(16)) << "three punches over two frames";
    // The renewal's window of 16 passes closes the step on its last one.
    make(14, 0, 0, 0);
    feed({0, D});
    ASSERT_EQ(w().free3, 16);
    frames(0, 15);
    EXPECT_EQ(w().free3, 1);
    EXPECT_EQ(w().w_type, 14) << "open until the window's last pass";
    frames(0, 1);
    EXPECT_EQ(w().free3, 0);
    EXPECT_EQ(w().w_type, 0) << "closed at the window's end";
    make(14, 0, 0, 0);
    frames(0, 30);
    feed({DF});
    EXPECT_EQ(flag(), 0);
}

// A dead input stops a timed step and restarts the slot, so the step after
// it (a lever change, which has no dead rule of its own) is never reached;
// without the dead input the same words complete it.
TEST_F(StepKind, DeadInputRestartsTheSlotBeforeItsStepPasses) {
    const struct {
        const char *what;
        s16 kind, time, third, pattern, dead;
        u16 first, second;
        s16 flag;
    } rows[] = {
        {"kind 6, the word is its own dead input", 6, 5, 5, LP, LP, LP, F, 0},
        {"kind 6, no dead input", 6, 5, 5, LP, 0, LP, F, set_to(10)},
        {"kind 16, the lever is its own dead input", 16, 10, 1, (s16)(0x8000 | F), F, F, D, 0},
        {"kind 16, no dead input", 16, 10, 1, (s16)(0x8000 | F), 0, F, D, set_to(10)},
    };
    for (const auto &r : rows) {
        make(r.kind, r.time, r.third, r.pattern, r.dead, {10, 5, 5, (s16)(0x8000 | r.second)});
        frame(r.first);
        EXPECT_EQ(w().w_type, r.dead ? 0 : 10) << r.what;
        frame(r.second);
        EXPECT_EQ(flag(), r.flag) << r.what;
    }
}

TEST_F(StepKind, LeverOnSeveralPasses) {
    make(16, 10, 3, (s16)0x8004);
    frames(F, 3);
    EXPECT_EQ(flag(), set_to(10));
    make(16, 10, 3, (s16)0x8004);
    frames(F, 2);
    frames(0, 10);
    feed({F});
    EXPECT_EQ(flag(), 0);
}

TEST_F(StepKind, CountedPresses) {
    make(17, 10, 10, 3);
    feed({LP | MP | HP});
    EXPECT_EQ(flag(), set_to(10));
    make(17, 10, 10, 3);
    feed({LP, 0, LK, LP});
    EXPECT_EQ(flag(), 0) << "kicks do not count";
    make(18, 10, 10, 3);
    feed({LK, 0, LK, 0, LK});
    EXPECT_EQ(flag(), set_to(10));
    // Past its time the step starts over with its count cleared.
    make(17, 3, 10, 3);
    feed({LP, 0, LP, 0, LP});
    EXPECT_EQ(flag(), 0) << "the third press comes a pass too late";
    EXPECT_EQ(w().shot_ok, 1) << "counted again from the restart";
}

TEST_F(StepKind, EightExactValues) {
    make(23, 20, 20, 0);
    feed({U, UB, B, DB, D, DF, F, UF});
    EXPECT_EQ(flag(), set_to(10));
    make(23, 20, 20, 0);
    feed({U, UB, B, DB, D, DF, F});
    frames(0, 13);
    EXPECT_EQ(w().free3, 0x7F);
    feed({0});
    EXPECT_EQ(w().free3, 0) << "reloaded after its time";
    EXPECT_EQ(w().w_int, 20);
    feed({UF});
    EXPECT_EQ(flag(), 0);
}

// Kind 22's exact pattern without lever bits asks for neutral; kind 25
// tests the newly pressed lever bits, exactly, none (pattern 0) or sharing
// a bit.
TEST_F(StepKind, NeutralAndNewlyPressedPatterns) {
    const struct {
        const char *what;
        s16 kind, pattern;
        u16 held_before; // the word held on the frame before the slot starts
        std::vector<u16> words;
        s16 flag;
    } rows[] = {
        {"kind 22, exact without bits: neutral passes", 22, (s16)0x8000, 0, {F, 0}, set_to(10)},
        {"kind 22, exact without bits: a lever fails", 22, (s16)0x8000, 0, {F, F}, 0},
        {"kind 25, exactly down newly pressed", 25, (s16)(0x8000 | D), 0, {D}, set_to(10)},
        {"kind 25, down-forward is not exactly down", 25, (s16)(0x8000 | D), 0, {DF}, 0},
        {"kind 25, down held from before is not new", 25, (s16)(0x8000 | D), D, {D}, 0},
        {"kind 25, pattern 0: nothing newly pressed", 25, 0, F, {F}, set_to(10)},
        {"kind 25, pattern 0: a new press fails", 25, 0, 0, {F}, 0},
        {"kind 25, a shared bit newly pressed", 25, D, 0, {DF}, set_to(10)},
    };
    for (const auto &r : rows) {
        make(r.kind, 5, 5, r.pattern);
        t_pl_lvr[0].sw_new = r.held_before;
        t_pl_lvr[0].new_lvbt = r.held_before;
        for (u16 word : r.words) frame(word);
        EXPECT_EQ(flag(), r.flag) << r.what;
    }
}

// Kind 10 waits for the lever's next change and then passes or restarts:
// exactly the pattern with bit 15, sharing a bit without it; pattern 0
// passes on a released lever and restarts on a change to a held one.
TEST_F(StepKind, NextLeverChange) {
    const struct {
        const char *what;
        s16 pattern;
        std::vector<u16> words;
        s16 flag;
    } rows[] = {
        {"exactly down", (s16)(0x8000 | D), {0, 0, D}, set_to(10)},
        {"down-forward is not exactly down", (s16)(0x8000 | D), {0, DF}, 0},
        {"restarted, the next change is tried again", (s16)(0x8000 | D), {0, DF, D}, set_to(10)},
        {"down shared by down-forward", D, {0, DF}, set_to(10)},
        {"forward shares nothing with down", D, {0, F}, 0},
        {"pattern 0: released", 0, {0}, set_to(10)},
        {"pattern 0: a lever held", 0, {F}, 0},
    };
    for (const auto &r : rows) {
        make(10, 5, 5, r.pattern);
        for (u16 word : r.words) frame(word);
        EXPECT_EQ(flag(), r.flag) << r.what;
    }
}

TEST_F(StepKind, HeldLeverPassesWhereNewPressIsNeeded) {
    // The lever was already held before the list starts: no new press.
    const s16 kinds[2] = {26, 1};
    for (s16 kind : kinds) {
        make(kind, 5, 5, F);
        t_pl_lvr[0].sw_new = F;
        t_pl_lvr[0].new_lvbt = F;
        feed({F, F});
        EXPECT_EQ(flag(), kind == 26 ? set_to(10) : 0) << kind;
    }
}

} // namespace
