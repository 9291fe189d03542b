// The per-frame lever and button update and the set-up of the command work.
#include <gtest/gtest.h>
#include <string.h>

#include "fakes_command.h"

namespace {

// LEFT and RIGHT name sides of the raw pad. In sw_new the same bits mean forward (4) and back (8),
// so the two readings agree only while the fighter faces left. 0x80 and 0x800 are left out because
// the update itself sets them as group flags.
enum : u16 { UP = 1, DOWN = 2, LEFT = 4, RIGHT = 8, LP = 0x10, MP = 0x20, HP = 0x40, LK = 0x100, MK = 0x200 };

// Tests call SetUp() again between cases so that held buttons and counters from one case don't
// leak into the next.
class CommandInput : public ::testing::Test {
protected:
    void SetUp() override {
        command_reset(1);
        cmd_init(&plw[0]);
    }
    void face(s8 rl_waza, s8 rl_flag) {
        plw[0].wu.rl_waza = rl_waza;
        plw[0].wu.rl_flag = rl_flag;
    }
    // Both names are references to player 0's global work, so they show the state after the latest
    // frame and stay valid across a repeated SetUp().
    const WORK_CP &c = wcp[0];
    const T_PL_LVR &t = t_pl_lvr[0];
};

// lever_dir is 1 for forward and 2 for back. It is also 1 when left and right cancel, so the bits
// have to be compared as well to tell neutral from forward.
struct FacingCase {
    const char *name;
    s8 rl_waza, rl_flag;
    s32 on_car;
    u16 raw;
    u16 lever_bits; // sw_new & 0xC
    u8 lever_dir;
};

// The two car rows give rl_waza and rl_flag opposite values. With rl_waza 0 a raw RIGHT would stay
// 8, so the expected 4 can only come from rl_flag.
TEST_F(CommandInput, LeverTurnsToTheFacing) {
    const FacingCase cases[] = {
        {"facing right, raw right is forward", 1, 1, 0, RIGHT, 4, 1},
        {"facing right, raw left is back", 1, 1, 0, LEFT, 8, 2},
        {"facing left, raw left is forward", 0, 0, 0, LEFT, 4, 1},
        {"facing right, both sides together cancel", 1, 1, 0, LEFT | RIGHT, 0, 1},
        {"over the car the own facing decides", 0, 1, 1, RIGHT, 4, 1},
        {"over the car, facing left", 1, 0, 1, LEFT, 4, 1},
    };
    for (const FacingCase &k : cases) {
        SetUp();
        face(k.rl_waza, k.rl_flag);
        fake_on_car[0] = k.on_car;
        command_frame(k.raw);
        EXPECT_EQ(c.sw_new & 0xC, k.lever_bits) << k.name;
        EXPECT_EQ(c.lever_dir, k.lever_dir) << k.name;
    }
}

// Facing right rebuilds the word, turning 0x1008 into 0x0004. Facing left passes 0x1004 through
// with the start bit still in it.
TEST_F(CommandInput, StartBitIsDroppedOnlyWhenTheLeverIsTurned) {
    face(1, 1);
    command_frame(0x1000 | RIGHT);
    EXPECT_EQ(c.sw_new, 0x0004);
    SetUp();
    face(0, 0);
    command_frame(0x1000 | LEFT);
    EXPECT_EQ(c.sw_new, 0x1004);
}

TEST_F(CommandInput, TwoButtonsTogetherSetTheGroupFlagOnPressAndOnRelease) {
    struct {
        u16 pair, flag;
    } groups[] = {{LP | MP, 0x80}, {LK | MK, 0x800}};
    for (auto g : groups) {
        SetUp();
        command_frame(g.pair);
        EXPECT_TRUE(c.sw_lvbt & g.flag);
        EXPECT_TRUE(c.sw_new & g.flag);
        EXPECT_TRUE(c.sw_now & g.flag);
        // Holding the same pair is neither a press nor a release, so the flag lasts one frame and
        // returns when both buttons go up together.
        command_frame(g.pair);
        EXPECT_FALSE(c.sw_lvbt & g.flag);
        EXPECT_FALSE(c.sw_new & g.flag);
        EXPECT_FALSE(c.sw_now & g.flag);
        command_frame(0);
        EXPECT_TRUE(c.sw_lvbt & g.flag);
        EXPECT_TRUE(c.sw_new & g.flag);
        EXPECT_TRUE(c.sw_now & g.flag);
    }
    SetUp();
    command_frame(LP);
    command_frame(LP | MP);
    EXPECT_FALSE(c.sw_new & 0x80) << "presses on different frames";
}

// ca14 pairs LP with LK and ca25 pairs MP with MK. The two presses may fall on neighbouring
// frames, but one empty frame between them breaks the pair.
TEST_F(CommandInput, PairFlagsSpanTwoFrames) {
    command_frame(LP);
    command_frame(LK);
    EXPECT_EQ(c.ca14, 1);
    SetUp();
    command_frame(LP);
    command_frame(0);
    command_frame(LK);
    EXPECT_EQ(c.ca14, 0);
    SetUp();
    command_frame(MP | MK);
    EXPECT_EQ(c.ca25, 1);
    EXPECT_EQ(c.ca14, 0);
}

// A diagonal counter runs while either of its directions is held: down-left advances lu through
// left and rd through down, while ru has neither and stays 0. One frame without the direction puts
// a counter back to 0.
TEST_F(CommandInput, HoldCountersAndRegions) {
    for (s16 n = 1; n <= 5; n++) {
        command_frame(DOWN | LEFT);
        EXPECT_EQ(t.down_cnt, n);
        EXPECT_EQ(t.left_cnt, n);
        EXPECT_EQ(t.lu_cnt, n);
        EXPECT_EQ(t.ld_cnt, n);
        EXPECT_EQ(t.rd_cnt, n);
        EXPECT_EQ(t.ru_cnt, 0);
        EXPECT_EQ(t.up_cnt, 0);
    }
    command_frame(LK);
    EXPECT_EQ(t.down_cnt, 0);
    EXPECT_EQ(t.s5_cnt, 1) << "light kick is bit 8";
}

// The window is counted from the press and holding doesn't renew it: calf is 1 on frames 1 to 11
// and 0 from frame 12, though LEFT is still down.
TEST_F(CommandInput, ForwardAndBackWindowsLastElevenFrames) {
    for (s32 n = 1; n <= 14; n++) {
        command_frame(LEFT);
        EXPECT_EQ(c.calf, n <= 11 ? 1 : 0) << "frame " << n;
        EXPECT_EQ(c.calr, 0);
    }
    command_frame(RIGHT);
    EXPECT_EQ(c.calr, 1);
}

TEST_F(CommandInput, MashScoreWeighsTheLastFramesPresses) {
    command_frame(UP | LP);
    EXPECT_EQ(c.lgp, 0);
    command_frame(UP | LP);
    // The score lags one frame: it rates the first frame's presses, one lever bit at 4 plus one
    // punch at 2. The second frame only held them, so the next score is 0.
    EXPECT_EQ(c.lgp, 6);
    command_frame(0);
    EXPECT_EQ(c.lgp, 0);
    command_frame(DOWN | LEFT | LP | MP | LK);
    command_frame(0);
    // Two lever bits, two punches (the punch flag is not counted), one kick.
    EXPECT_EQ(c.lgp, 4 * 2 + 2 * 2 + 1);
}

// 0x77F holds all four lever bits and six buttons. The release word drops the lever's 0xF and
// carries no group flags, although letting go of several buttons together sets those in the other
// switch words.
TEST_F(CommandInput, ReleasedWordHoldsOnlyButtons) {
    command_frame(0x77F);
    command_frame(0x77F);
    command_frame(0);
    EXPECT_EQ(c.sw_off, 0x770);
    EXPECT_EQ(t.shot_down, 0x770);
}

TEST_F(CommandInput, KeyThruUpdatesWithoutRecognising) {
    // Fighter 1's quarter-circle forward, as a player enters it.
    const u16 script[] = {0, DOWN, DOWN | LEFT, LEFT, LEFT, 0};
    for (s32 i = 0; i < 30; i++) {
        command_frame_thru(script[i % 6]);
        // The bound is "not above 0" rather than "equal to 0" because slots the fighter lacks hold
        // -1.
        for (s32 j = 0; j < CMD_SLOTS; j++) ASSERT_LE(c.waza_flag[j], 0) << "slot " << j;
    }
    // Thirty frames are five full passes of the script, so the loop ends on its neutral frame and
    // the DOWN that follows counts as a new press with a hold count of 1.
    EXPECT_EQ(c.sw_new, 0);
    command_frame_thru(DOWN);
    EXPECT_EQ(c.sw_now, DOWN);
    EXPECT_EQ(t.down_cnt, 1);
}

// Bits 12 to 15 are cleared and those above them survive, as 0x3F011 becoming 0x30011 shows.
TEST(CommandWord, ProcessedWordLosesStartAndBack) {
    EXPECT_EQ(processed_lvbt(0x4011), 0x0011u);
    EXPECT_EQ(processed_lvbt(0x8F7F), 0x0F7Fu);
    EXPECT_EQ(processed_lvbt(0x3F011), 0x30011u);
}

// ---------------------------------------------------------------------------
// Set-up

TEST(CommandInit, PointsTheFighterAtItsWorkAndClearsTheLowSlots) {
    command_reset(0);
    // The 0x55 fill makes untouched memory recognisable: a field still reading 0x5555 was not
    // written by cmd_init, and a 0 must have been.
    memset(waza_work, 0x55, sizeof waza_work);
    memset(wcp, 0x55, sizeof wcp);
    cmd_init(&plw[1]);
    EXPECT_EQ(plw[1].cp, &wcp[1]);
    for (s32 j = 0; j < 42; j++) {
        EXPECT_EQ(waza_work[1][j].w_type, 0) << j;
        EXPECT_EQ(waza_work[1][j].w_int, 0) << j;
    }
    for (s32 j = 42; j < CMD_SLOTS; j++) {
        EXPECT_EQ(waza_work[1][j].w_type, 0x5555) << j;
        EXPECT_EQ(waza_work[1][j].free3, 0x5555) << j;
    }
    EXPECT_EQ(waza_work[0][0].w_type, 0x5555) << "the other side is untouched";
    EXPECT_EQ(wcp[1].sw_lvbt, 0x5555) << "switch words stay";
    for (s32 j = 0; j < CMD_SLOTS; j++) {
        const bool absent = (j >= 16 && j <= 19) || j == 23 || j == 26 || j == 27 || j >= 32;
        EXPECT_EQ(wcp[1].waza_flag[j], absent ? -1 : 0) << j;
        if (absent) {
            EXPECT_EQ(wcp[1].waza_r[j][0], 0) << j;
        }
    }
    EXPECT_EQ(wcp[1].reset[0], 8);
    EXPECT_EQ(waza_work[1][0].w_dead, 8);
    EXPECT_EQ(waza_work[1][0].w_dead2, 2);
}

// Each option step is worth two frames, and values outside 0 to 3 act as option 0.
TEST(CommandInit, ParryOptionAdjustsTheHoldTimes) {
    struct {
        s16 option, slot3, slot6;
    } rows[] = {{0, 9, 6}, {1, 11, 8}, {2, 13, 10}, {3, 15, 12}, {7, 9, 6}, {-1, 9, 6}};
    for (auto r : rows) {
        command_reset(1);
        omop_b_block_ix[1] = r.option;
        cmd_init(&plw[1]);
        EXPECT_EQ(wcp[1].reset[3], r.slot3) << r.option;
        EXPECT_EQ(wcp[1].reset[6], r.slot6) << r.option;
        // Option 1 is the base, where d is 0. Option 3 gives d = 15 - 11 = 4, so slot 4 gets 15,
        // slot 5 gets 12 and slot 12 gets 10.
        const s16 d = wcp[1].reset[3] - 11;
        EXPECT_EQ(wcp[1].reset[4], 11 + d);
        EXPECT_EQ(wcp[1].reset[5], 8 + d);
        EXPECT_EQ(wcp[1].reset[12], 6 + d);
        EXPECT_EQ(wcp[1].reset[7], 2) << "other slots keep their time";
        // The whole list is compared, so the calls must come in this order with the adjusted
        // times, and slots 6 and 12 must make none.
        const std::vector<RedParryCall> want = {
            {1, 3, (s16)(11 + d)}, {1, 4, (s16)(11 + d)}, {1, 5, (s16)(8 + d)}};
        EXPECT_EQ(fake_red_parry_calls, want) << r.option;
    }
}

// The samples take different fields, slots and indexes, so a header read one word off is unlikely
// to match them all.
TEST(CommandInit, HeaderFieldsReachTheCommandWork) {
    command_reset(1);
    cmd_init(&plw[0]);
    const WORK_CP &c = wcp[0];
    EXPECT_EQ(c.btix[8], 5);
    EXPECT_EQ(c.waza_r[9][3], 3);
    EXPECT_EQ(c.exdt[10][3], 23);
    EXPECT_EQ(c.btix[14], 3);
    EXPECT_EQ(c.waza_r[15][0], 10);
    EXPECT_EQ(c.btix[0], 128);
}

} // namespace
