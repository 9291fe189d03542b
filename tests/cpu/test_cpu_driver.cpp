// The CPU driver and mode machine: the frame, the word's correction, its
// history, charge counters and recording, the attack ring, the hit test,
// initialisation, the free mode and the script clamp.
#include <gtest/gtest.h>

#include "Game.h"
#include "cpu_fakes.h"
#include "cpu_test_tables.h"
#include "host/ks_input.h"
#include "SYS_sub.h"

// Runs cpu_algorithm frame by frame for side 0 and checks the per-side globals it leaves behind.
// The mode routines are fakes that log their call and, when told to, put out a chosen lever word,
// so a test steers the driver through the fx_ variables and reads the result from the globals,
// fx_calls, fx_draw_log and fx_recorded. State carries over between calls within a test, so a loop
// of calls stands for consecutive frames. Tests that walk a table of cases call SetUp again where
// a row needs a fresh start. A few tests call the hit test, Next_Be_Free or the script clamp
// directly.
class CpuDriver : public testing::Test {
  protected:
    void SetUp() override {
        fx_reset();
        tt_clear();
        // Set after the reset. Modes 0 and 1 would run the initialisation or start a script
        // instead of a logging fake.
        CP_No[0][0] = 14;  // a mode that only logs
    }
};

// A stopped battle still records when Play_Mode is 1, unless Replay_Status is 99. With a time lag
// the raw word is written but nothing is recorded on this call, which is why recorded and raw_set
// are separate columns.
TEST_F(CpuDriver, StoppedBattleGivesZeroAndChangesNothingButStillRecords) {
    struct Case {
        const char *name;
        u8 allow, stop, play_mode, replay_status, time_lag;
        bool recorded, raw_set;
    } cases[] = {
        {"not allowed", 0, 0, 0, 1, 0, false, false},
        {"stop flag", 1, 1, 0, 1, 0, false, false},
        {"not allowed, recording", 0, 0, 1, 1, 0, true, true},
        {"stop flag, recording", 1, 1, 1, 1, 0, true, true},
        {"recording stopped for the side", 0, 0, 1, 99, 0, false, false},
        {"deferred recording", 0, 0, 1, 1, 1, false, true},
    };
    for (const Case &c : cases) {
        SetUp();
        Allow_a_battle_f = c.allow;
        pcon_dp_flag = c.stop;
        Play_Mode = c.play_mode;
        Replay_Status[0] = c.replay_status;
        CPU_Time_Lag[0] = c.time_lag;
        Lever_Buff[0] = 0x1234;
        p1sw_0 = 0x77;
        // Taken after the row's settings, so a difference can come only from the call.
        std::vector<u8> before = fx_cpu_state_bytes();
        EXPECT_EQ(cpu_algorithm(&fx_plw[0]), 0) << c.name;
        EXPECT_TRUE(fx_calls.empty()) << c.name;
        EXPECT_TRUE(fx_draw_log.empty()) << c.name;
        if (c.play_mode == 0) {
            EXPECT_EQ(fx_cpu_state_bytes(), before) << c.name;
        }
        EXPECT_EQ(Lever_Buff[0], 0x1234) << c.name;
        EXPECT_EQ(fx_recorded.size(), c.recorded ? 1u : 0u) << c.name;
        // 0x77 marks an untouched raw word. The stopped frame's word is 0, so reading 0 proves it
        // was written.
        EXPECT_EQ(p1sw_0, c.raw_set ? 0 : 0x77) << c.name;
        EXPECT_EQ(CPU_Rec[0], c.raw_set ? 1 : 0) << c.name;
    }
}

TEST_F(CpuDriver, RecordingWritesTheSidesRawWord) {
    Play_Mode = 1;
    // Side 1 is also set up for the driver, so one frame yields a word from both sides, recorded
    // side 0 first.
    fx_plw[1].wu.operator_ = 0;
    CP_No[1][0] = 14;
    fx_mode_puts_word = 1;
    fx_mode_word = 0x208;
    fx_frame();
    EXPECT_EQ(p1sw_0, 0x208);
    EXPECT_EQ(p2sw_0, 0x208);
    ASSERT_EQ(fx_recorded.size(), 2u);
    // The outer parentheses are needed: the preprocessor would otherwise split the macro's
    // arguments at the comma inside the braces.
    EXPECT_EQ(fx_recorded[0], (std::pair<int, u16>{0, 0x208}));
    EXPECT_EQ(fx_recorded[1], (std::pair<int, u16>{1, 0x208}));
}

TEST_F(CpuDriver, ImpossibleLeversAreCorrected) {
    fx_mode_puts_word = 1;
    // Bits 1, 2, 4 and 8 are up, down, left and right. Up with down leaves down (3 gives 2), and
    // left with right leaves right (12 gives 8), but up, down and left together give up-left (7
    // gives 5). All four cancel to 0, while the 0x10 bit above them survives.
    const u16 in[] = {3, 12, 15, 7, 0x10 | 15, 10};
    const u16 out[] = {2, 8, 0, 5, 0x10, 10};
    for (int i = 0; i < 6; i++) {
        fx_mode_word = in[i];
        EXPECT_EQ(cpu_algorithm(&fx_plw[0]), out[i]) << in[i];
        // The history receives the corrected word, not the one the mode put out.
        EXPECT_EQ(Resume_Lever[0][0], out[i]);
    }
}

TEST_F(CpuDriver, HistoryKeepsTheLastTwentyWordsNewestFirst) {
    fx_mode_puts_word = 1;
    for (u16 w = 1; w <= 25; w++) {
        // The shift keeps the four lever bits at 0, so the correction cannot alter the words.
        // After 25 frames slot 0 holds 25 << 4 and slot 19 holds 6 << 4; the first five words have
        // dropped out.
        fx_mode_word = (u16)(w << 4);
        cpu_algorithm(&fx_plw[0]);
    }
    for (int i = 0; i < 20; i++) EXPECT_EQ(Resume_Lever[0][i], (25 - i) << 4) << i;
}

TEST_F(CpuDriver, ASecondPassRunsTheNewModeAndNeverAThird) {
    // The fake asks for another pass, and the log must show exactly two runs in the one frame.
    // With the request off, a frame runs the mode once.
    fx_mode_sets_again = 1;
    CP_No[0][0] = 2;
    cpu_algorithm(&fx_plw[0]);
    EXPECT_EQ(fx_calls, (std::vector<std::string>{"Com_Active(0)", "Com_Active(0)"}));
    fx_calls.clear();
    fx_mode_sets_again = 0;
    cpu_algorithm(&fx_plw[0]);
    EXPECT_EQ(fx_calls, (std::vector<std::string>{"Com_Active(0)"}));
}

TEST_F(CpuDriver, EveryModeRunsItsRoutine) {
    const char *names[] = {"Com_Active",  "Com_Before_Follow", "Com_Follow",  "Com_Before_Passive", "Com_Passive",
                           "Com_Guard",   "Com_VS_Shell",      "Com_Guard_VS_Shell", "Com_Damage", "Com_Float",
                           "Com_Flip",    "Com_Caught",        "Com_Wait_Lie", "Com_Catch"};
    // Modes 0 and 1 are not faked, so the names start at mode 2: mode 14 is names[12],
    // Com_Wait_Lie.
    for (int m = 2; m < 16; m++) {
        fx_calls.clear();
        CP_No[0][0] = (u8)m;
        cpu_algorithm(&fx_plw[0]);
        ASSERT_EQ(fx_calls.size(), 1u) << m;
        EXPECT_EQ(fx_calls[0], std::string(names[m - 2]) + "(0)");
    }
}

TEST_F(CpuDriver, AModeOutsideTheTableStops) {
    // The first number past the last mode, 15. EXPECT_EXIT runs the call in a child process, so
    // the exit does not end the test run, and matches the pattern against what the child wrote to
    // stderr. The script number is set because the message must include it.
    CP_No[0][0] = 16;
    Pattern_Index[0] = 42;
    EXPECT_EXIT(cpu_algorithm(&fx_plw[0]), testing::ExitedWithCode(1), "stopped: CPU side 0: mode 16 .*script 42");
}

// Slot 0 counts frames with down held, slot 1 forward and slot 2 back, with forward depending on
// the side faced. A diagonal feeds two counters at once.
TEST_F(CpuDriver, ChargeCountersFollowTheLever) {
    fx_mode_puts_word = 1;
    fx_plw[0].wu.rl_waza = 1;  // forward is right
    fx_mode_word = 10;         // down-forward
    for (int i = 0; i < 40; i++) cpu_algorithm(&fx_plw[0]);
    EXPECT_EQ(Lever_Store[0][0], 40);
    EXPECT_EQ(Lever_Store[0][1], 40);
    EXPECT_EQ(Lever_Store[0][2], 0);
    // A single neutral frame clears all three counts.
    fx_mode_word = 0;
    cpu_algorithm(&fx_plw[0]);
    EXPECT_EQ(Lever_Store[0][0] + Lever_Store[0][1] + Lever_Store[0][2], 0);
    fx_mode_word = 10;
    for (int i = 0; i < 5; i++) cpu_algorithm(&fx_plw[0]);
    // Up clears the forward count as well, although forward is still held.
    fx_mode_word = 9;  // up-forward
    cpu_algorithm(&fx_plw[0]);
    EXPECT_EQ(Lever_Store[0][0] + Lever_Store[0][1] + Lever_Store[0][2], 0);
    // Back then down: the back count and the down count run, forward is cleared.
    fx_mode_word = 4;
    for (int i = 0; i < 3; i++) cpu_algorithm(&fx_plw[0]);
    // Plain down does not clear the back count, so after three frames of back and two of down the
    // counts are 2, 0 and 3.
    fx_mode_word = 2;
    for (int i = 0; i < 2; i++) cpu_algorithm(&fx_plw[0]);
    EXPECT_EQ(Lever_Store[0][0], 2);
    EXPECT_EQ(Lever_Store[0][1], 0);
    EXPECT_EQ(Lever_Store[0][2], 3);
    // Facing left, left is forward.
    fx_plw[0].wu.rl_waza = 0;
    // Down-left: down goes from 2 to 3, left now counts as forward and goes from 0 to 1, and the
    // back count of 3 is cleared.
    fx_mode_word = 6;
    cpu_algorithm(&fx_plw[0]);
    EXPECT_EQ(Lever_Store[0][0], 3);
    EXPECT_EQ(Lever_Store[0][1], 1);
    EXPECT_EQ(Lever_Store[0][2], 0);
}

// The flag stays up for six frames per attack but counts once, and the ten quiet frames let the
// next attack count. Five attacks go into four slots, so 0x50 overwrites the first 0x18 in slot 0
// and the next index is 1. The repeated 0x18 still takes a slot of its own.
TEST_F(CpuDriver, AttackRingCountsEachAttackOnceAndResetsAfter120Frames) {
    const u8 kinds[] = {0x18, 0x20, 0x18, 0x48, 0x50};
    for (u8 k : kinds) {
        fx_plw[1].caution_flag = 1;
        fx_plw[1].wu.kind_of_waza = k;
        for (int i = 0; i < 6; i++) cpu_algorithm(&fx_plw[0]);
        EXPECT_EQ(Reset_Timer[0], 120);
        fx_plw[1].caution_flag = 0;
        for (int i = 0; i < 10; i++) cpu_algorithm(&fx_plw[0]);
    }
    EXPECT_EQ(Attack_Counter[0], 5);
    EXPECT_EQ(Type_of_Attack[0], 0x50);
    EXPECT_EQ(Attack_Count_Index[0], 1);
    const u8 ring[4] = {0x50, 0x20, 0x18, 0x48};
    for (int i = 0; i < 4; i++) EXPECT_EQ(Attack_Count_Buff[0][i], ring[i]);
    // Starts at 10 because the loop above already ran ten quiet frames after the last attack; this
    // brings the total to 119, one short of the reset.
    for (int i = 10; i < 119; i++) cpu_algorithm(&fx_plw[0]);
    EXPECT_EQ(Attack_Count_Buff[0][0], 0x50);
    cpu_algorithm(&fx_plw[0]);  // the 120th frame after the last attack
    // The timeout writes each slot's own number into it and leaves the attack count alone.
    for (int i = 0; i < 4; i++) EXPECT_EQ(Attack_Count_Buff[0][i], i);
    EXPECT_EQ(Attack_Counter[0], 5);
}

// State 1 is a hit and state 3 a throw. A hit is ignored if counter bit 2 is set, the guard flag
// is up, or the mode is 7 or 9; a throw goes through even with both the bit and the flag set. A
// result of 1 means the mode was changed, to 10 for a hit or 13 for a throw.
TEST_F(CpuDriver, HitTest) {
    struct Case {
        const char *name;
        s16 state;
        u8 mode;
        s8 counter, guard;
        u8 mode_after;
        s32 result;
    } cases[] = {
        {"hit in the free mode", 1, 1, 0, 0, 10, 1},
        {"hit in a script", 1, 2, 0, 0, 10, 1},
        {"hit with counter bit 2", 1, 2, 2, 0, 2, 0},
        {"hit with counter bit 1 only", 1, 2, 1, 0, 10, 1},
        {"hit while guarding", 1, 2, 0, 1, 2, 0},
        {"hit in the guard mode", 1, 7, 0, 0, 7, 0},
        {"hit in the projectile guard", 1, 9, 0, 0, 9, 0},
        {"thrown", 3, 2, 0, 0, 13, 1},
        {"thrown while guarding", 3, 2, 2, 1, 13, 1},
        {"normal", 0, 2, 0, 0, 2, 0},
    };
    for (const Case &c : cases) {
        SetUp();
        fx_plw[0].wu.routine_no[1] = c.state;
        CP_No[0][0] = c.mode;
        // This and the values below start nonzero so that clearing them shows. A hit also replaces
        // the lever with 2 and drops Receive_Flag, while a throw leaves both as they were.
        CP_No[0][1] = 5;
        Counter_Attack[0] = c.counter;
        Guard_Flag[0] = c.guard;
        Receive_Flag[0] = 1;
        Passive_Flag[0] = 1;
        Lever_Buff[0] = 8;
        EXPECT_EQ(Check_Damage_Caught(&fx_plw[0]), c.result) << c.name;
        EXPECT_EQ(CP_No[0][0], c.mode_after) << c.name;
        if (c.result) {
            EXPECT_EQ(CP_No[0][1], 0) << c.name;
            EXPECT_EQ(Passive_Flag[0], 0) << c.name;
            EXPECT_EQ(Guard_Flag[0], 0) << c.name;
            EXPECT_EQ(Lever_Buff[0], c.mode_after == 10 ? 2 : 8) << c.name;
            EXPECT_EQ(Receive_Flag[0], c.mode_after == 10 ? 0 : 1) << c.name;
        }
    }
}

TEST_F(CpuDriver, InitialiseSetsTheSideAndDrawsThreeTimesInOrder) {
    fx_reset(6, 1);
    // Stale values are planted first; against fields that were already zero, the checks for
    // clearing would prove nothing.
    Lever_LR[0] = Lever_LR[1] = 5;
    Lever_Squat[0] = 2;
    Lever_Store[0][1] = 9;
    Attack_Counter[0] = 4;
    Bullet_No[0] = 2;
    Attack_Count_Index[0] = 3;
    Flip_Counter[0] = 255;
    Attack_Count_Buff[0][3] = 77;
    Resume_Lever[0][7] = 3;
    Passive_Flag[0] = Guard_Flag[0] = 1;
    Jump_Pass_Timer[0][2] = 120;
    CP_No[0][0] = 0;
    // The draws are queued by width, and the log below fixes the order in which they are used. The
    // standing timer's expected 42 is the 30 from fx_stand_timer plus the first draw, 12.
    fx_draws.r32 = {12, 1};
    fx_draws.r16 = {9};
    fx_stand_timer = 30;
    cpu_algorithm(&fx_plw[0]);
    EXPECT_EQ(fx_draw_log, (std::vector<std::string>{"r32=12", "r16=9", "r32=1"}));
    EXPECT_EQ(CP_No[0][0], 1);
    EXPECT_EQ(Lever_LR[0], 0);
    EXPECT_EQ(Lever_LR[1], 0);
    EXPECT_EQ(Lever_Squat[0], 0);
    EXPECT_EQ(Lever_Store[0][1], 0);
    EXPECT_EQ(Attack_Counter[0], 0);
    EXPECT_EQ(Bullet_No[0], 0);
    EXPECT_EQ(Last_Attack_Counter[0], -1);
    EXPECT_EQ(Guard_Counter[0], -1);
    EXPECT_EQ(Attack_Count_Index[0], 0);
    EXPECT_EQ(Flip_Counter[0], 0);
    EXPECT_EQ(Separate_Area[0][0], 68);
    EXPECT_EQ(Separate_Area[0][2], 255);
    EXPECT_EQ(Shell_Separate_Area[0][2], 287);
    EXPECT_EQ(Com_Width_Data[0], 24);
    EXPECT_EQ(Standing_Master_Timer[0], 42);
    EXPECT_EQ(Squat_Master_Timer[0], 0);
    EXPECT_EQ(Bullet_Counter[0], 4);
    EXPECT_EQ(Resume_Lever[0][7], 0);
    EXPECT_EQ(Attack_Count_Buff[0][0], 255);
    EXPECT_EQ(Attack_Count_Buff[0][2], 255);
    // Initialisation leaves slot 3 as it was, and fills with 255 where the 120-frame timeout
    // writes slot numbers.
    EXPECT_EQ(Attack_Count_Buff[0][3], 77);
    EXPECT_EQ(Passive_Flag[0] + Guard_Flag[0] + Jump_Pass_Timer[0][2], 0);
}

TEST_F(CpuDriver, FreeModeStartsAScriptAndKeepsTheStandCountOnlyAfterALook) {
    for (int looked = 0; looked < 2; looked++) {
        SetUp();
        CP_No[0][0] = 1;
        CP_Index[0][5] = 3;
        Lever_LR[0] = 4;
        Standing_Timer[0] = 17;
        // The flag is used up by starting the script: set, it preserves the standing count of 17;
        // clear, the count goes to 0. Either way it ends at 0.
        Before_Look[0] = (s8)looked;
        Pierce_Menu[0] = 1;
        // All four areas get the same script, so the result does not depend on the distance
        // between the players.
        for (int area = 0; area < 4; area++) tt_active[area][0][0][0] = 33;
        // The frame that picks the script puts out the held lever, here 4.
        EXPECT_EQ(cpu_algorithm(&fx_plw[0]), 4);
        EXPECT_EQ(CP_No[0][0], 2);
        EXPECT_EQ(CP_Index[0][5], 0);
        EXPECT_EQ(Pattern_Index[0], 33);
        EXPECT_EQ(Standing_Timer[0], looked ? 17 : 0);
        EXPECT_EQ(Before_Look[0], 0);
        EXPECT_EQ(Pierce_Menu[0], 0);
        EXPECT_TRUE(fx_calls.empty());  // the script starts on the next frame
    }
}

// The hit is noticed before a script is chosen: no random number is drawn, and the frame returns
// the same lever 2 that the hit test sets.
TEST_F(CpuDriver, FreeModeHitGoesToDamageOnly) {
    CP_No[0][0] = 1;
    fx_plw[0].wu.routine_no[1] = 1;
    EXPECT_EQ(cpu_algorithm(&fx_plw[0]), 2);
    EXPECT_EQ(CP_No[0][0], 10);
    EXPECT_TRUE(fx_draw_log.empty());
}

// Returning to the free mode also clears the step in CP_No[0][2] and copies the held lever to the
// output, so the lever is not dropped on the frame of the change.
TEST_F(CpuDriver, NextBeFreePutsOutTheHeldLever) {
    CP_No[0][0] = 6;
    CP_No[0][2] = 4;
    Lever_LR[0] = 0x2;
    Next_Be_Free(&fx_plw[0]);
    EXPECT_EQ(CP_No[0][0], 1);
    EXPECT_EQ(CP_No[0][2], 0);
    EXPECT_EQ(Lever_Buff[0], 2);
}

// The limit itself is still allowed; one above it is replaced by the value passed as the third
// argument, not pulled back to the limit. For kind 3, limit + 1 becomes 2.
TEST_F(CpuDriver, ClampAtAndAboveEachLimit) {
    const s16 forced[4] = {0, 1, 0, 2};
    for (s16 f = 0; f < 20; f++) {
        fx_plw[0].player_number = f;
        for (s16 k = 0; k < 4; k++) {
            u16 limit = Pattern_Insurance_Data[f][k];
            Pattern_Index[0] = limit;
            Pattern_Insurance(&fx_plw[0], k, forced[k]);
            EXPECT_EQ(Pattern_Index[0], limit) << f << " " << k;
            Pattern_Index[0] = (u16)(limit + 1);
            Pattern_Insurance(&fx_plw[0], k, forced[k]);
            EXPECT_EQ(Pattern_Index[0], forced[k]) << f << " " << k;
        }
    }
}

TEST_F(CpuDriver, LyingOpponentAndSurvey) {
    fx_plw[1].wu.pat_status = 38;
    fx_plw[1].caution_flag = 1;
    // The distance is 100, just past the second bound of 99 and within the third of 150, so the
    // area is 2.
    Separate_Area[0][0] = 50;
    Separate_Area[0][1] = 99;
    Separate_Area[0][2] = 150;
    Pattern_Index[0] = 12;
    cpu_algorithm(&fx_plw[0]);
    EXPECT_EQ(Lie_Flag[0], 1);
    EXPECT_EQ(Attack_Flag[0], 1);
    EXPECT_EQ(PL_Distance[0], 100);
    EXPECT_EQ(Area_Number[0], 2);
    EXPECT_EQ(Last_Pattern_Index[0], 12);
    // The lying flag is worked out afresh each frame, so a status other than 38 must clear it on
    // the next call.
    fx_plw[1].wu.pat_status = 2;
    cpu_algorithm(&fx_plw[0]);
    EXPECT_EQ(Lie_Flag[0], 0);
}
