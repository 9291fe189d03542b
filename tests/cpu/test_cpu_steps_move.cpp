// Movement run through the real driver: walks, backing off, jumps, the high
// jump by its command, the lever steps of a command list, and the air-guard
// decision at take-off.
#include <gtest/gtest.h>

#include "Com_Sub.h"
#include "CMD_MAIN.h"
#include "Game.h"
#include "Init.h"
#include "SYS_sub.h"
#include "SysDir.h"
#include "cpu_step_fakes.h"
#include "cpu_test_tables.h"
#include "host/ks_system.h"
#include "sel_pl.h"

#define STEP(name, argc, ...) CPU_STEP CS_STEP(name, argc, __VA_ARGS__)

static const u16 SHOT = 0x40;
// Down, then up (no buttons): the high jump.
static const s16 HI_JUMP[] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0, 1, 0, 0, 2, 1, 0, 0, 1, 28, 0, 0, 0};

class CpuStepMove : public testing::Test {
  protected:
    void SetUp() override { fx_step_reset(); }
};

// A time of 30 gives 29 frames of walking and a thirtieth with no lever, and the shot comes on the
// next frame. With rl_waza 0 the fighter faces left, so walking forward is 4.
TEST_F(CpuStepMove, WalkForATime) {
    fx_plw[0].wu.rl_waza = 0;
    fx_script(0, {STEP(Walk, 3, 0, 30, 0), STEP(Only_Shot, 1, SHOT)});
    std::vector<u16> w = fx_run(31);
    for (int i = 0; i < 29; i++) EXPECT_EQ(w[i], 4) << i;
    EXPECT_EQ(w[29], 0);
    EXPECT_EQ(w[30], SHOT);
    EXPECT_EQ(fx_count("dash_flag_clear"), 1);
}

// The three rows are separate reasons to stop long before the 30 frames are over. The releasing
// frame still puts out the lever. The walk is the script's last step, so its end shows as mode 1.
TEST_F(CpuStepMove, WalkFreesWhenTheSidesSwapOrTheBodiesTouch) {
    for (int which = 0; which < 3; which++) {
        fx_step_reset();
        fx_script(0, {STEP(Walk, 3, 1, 30, 0)});
        fx_run(3);
        if (which == 0) fx_plw[0].wu.rl_flag = 1;
        if (which == 1) fx_plw[0].micchaku_flag = 1;
        if (which == 2) fx_plw[0].hos_em_flag = 1;
        EXPECT_EQ(fx_run(1), std::vector<u16>{4}) << which;  // back facing right
        EXPECT_EQ(CP_No[0][0], 1) << which;
    }
}

// Nothing moves the fighters here, so the distance stays at 100 and never reaches 60. The limit
// ends the step on frame 120, after 119 words of 8. In the second part the opponent is placed 150
// away, exactly the target, and that already counts as arrival.
TEST_F(CpuStepMove, ApproachWalkGivesUpAfter120Frames) {
    fx_script(0, {STEP(Approach_Walk, 2, 60, 0)});
    std::vector<u16> w = fx_run(120);
    for (int i = 0; i < 119; i++) EXPECT_EQ(w[i], 8) << i;
    EXPECT_EQ(CP_No[0][0], 1);
    // Arrival goes on in the same frame; Option 3 walks away.
    fx_step_reset();
    fx_script(0, {STEP(Approach_Walk, 2, 150, 3), STEP(Only_Shot, 1, SHOT)});
    EXPECT_EQ(fx_run(1), std::vector<u16>{4});
    fx_plw[1].wu.xyz[0].disp.pos = 450;
    EXPECT_EQ(fx_run(1), std::vector<u16>{SHOT});
}

// The levers are up (1) joined with right (8) or left (4), giving 9 and 5. They are read from the
// second word because the first frame of the jump does not put them out yet.
TEST_F(CpuStepMove, KeepAwayJumpsTowardWhenTheEdgeIsBehind) {
    struct Case {
        s8 rl_waza;
        s16 x, opponent;
        u16 lever;
    } cases[] = {
        {0, 300, 200, 9},  // facing left, room behind: away (right)
        {0, 800, 700, 5},  // facing left, 800 + 128 beyond 900: toward (left)
        {1, 300, 400, 5},  // facing right, room: away
        {1, 220, 320, 9},  // facing right, 220 - 128 below 100: toward
    };
    for (const Case &c : cases) {
        fx_step_reset();
        fx_plw[0].wu.rl_waza = c.rl_waza;
        fx_plw[0].wu.xyz[0].disp.pos = c.x;
        fx_plw[1].wu.xyz[0].disp.pos = c.opponent;
        fx_script(0, {STEP(Keep_Away, 2, 100, 1)});
        EXPECT_EQ(fx_run(2)[1], c.lever) << c.x;
    }
}

// Walks through all sixteen draws. CP_Index[0][3] holds the chosen method: 0 to 3 give method 2
// and 4 to 15 give method 4, the walk away.
TEST_F(CpuStepMove, KeepAwayOptionZeroWalksOnTwelveDrawsOfSixteen) {
    int walks = 0;
    for (int draw = 0; draw < 16; draw++) {
        fx_step_reset();
        fx_draws.r16 = {draw};
        fx_script(0, {STEP(Keep_Away, 2, 300, 0)});
        fx_run(1);
        walks += CP_Index[0][3] == 4;
        EXPECT_EQ(CP_Index[0][3], draw < 4 ? 2 : 4) << draw;
    }
    EXPECT_EQ(walks, 12);
}

// Options above 1 name the method themselves: 2 walks toward the opponent,
// 3 walks away, and 4 (method 5) does nothing.
TEST_F(CpuStepMove, KeepAwayOptionsTwoToFourNameTheirMethod) {
    // The method is the option plus one. The targets are chosen so that a distance of 100 has not
    // met them: 50 has to be approached and 300 has to be gained by walking away. The mask 0xC
    // keeps just left and right.
    struct {
        s16 option, target;
        u8 method;
        u16 lever;  // the first word, the opponent 100 to the right
    } cases[] = {{2, 50, 3, 8}, {3, 300, 4, 4}, {4, 300, 5, 0}};
    for (auto &c : cases) {
        fx_step_reset();
        fx_script(0, {STEP(Keep_Away, 2, (u16)c.target, (u16)c.option)});
        std::vector<u16> w = fx_run(1);
        EXPECT_EQ(CP_Index[0][3], c.method) << c.option;
        EXPECT_EQ(w[0] & 0xC, c.lever) << c.option;
    }
}

// The first frame prepares the jump without a lever, then up is held until the height leaves 0. In
// the air the word is 0, and the landing takes one more empty frame before the shot.
TEST_F(CpuStepMove, JumpUpUntilTheLanding) {
    fx_script(0, {STEP(Jump, 1, 2), STEP(Only_Shot, 1, SHOT)});
    EXPECT_EQ(fx_run(3), (std::vector<u16>{0, 1, 1}));
    EXPECT_EQ(fx_count("hi_jump_flag_clear"), 1);
    fx_plw[0].wu.xyz[1].disp.pos = 20;
    EXPECT_EQ(fx_run(2), (std::vector<u16>{0, 0}));
    fx_plw[0].wu.xyz[1].disp.pos = 0;
    EXPECT_EQ(fx_run(2), (std::vector<u16>{0, SHOT}));
}

// Both jumps obey the same two rules. The step is alone in its script, so giving up shows as mode
// 1: after one frame for the forbidden jump and within two for the projectile.
TEST_F(CpuStepMove, JumpForbiddenOrAProjectileComingFrees) {
    for (bool high : {false, true}) {
        SCOPED_TRACE(high ? "Hi_Jump" : "Jump");
        CPU_STEP step = high ? STEP(Hi_Jump, 2, 0, 0) : STEP(Jump, 1, 0);
        fx_step_reset();
        fx_cmd_list[2] = HI_JUMP;
        fx_plw[0].spmv_ng_flag = 0x10000;
        fx_script(0, {step});
        fx_run(1);
        EXPECT_EQ(CP_No[0][0], 1);
        fx_step_reset();
        fx_cmd_list[2] = HI_JUMP;
        fx_ans.diagonal_shell = 1;
        fx_script(0, {step});
        fx_run(2);
        EXPECT_EQ(CP_No[0][0], 1);
    }
}

// The high jump waits for the own move unless it may be cancelled (0x01 or
// 0x04), waits out its input delay, and a middle lever step without down
// takes the jump's direction.
TEST_F(CpuStepMove, HighJumpWaitsForTheOwnMoveAndItsDelay) {
    fx_cmd_list[2] = HI_JUMP;
    fx_plw[0].wu.routine_no[1] = 4;  // an own move runs
    fx_plw[0].wu.cg_cancel = 0x02;
    fx_script(0, {STEP(Hi_Jump, 2, 0, 0)});
    fx_run(3);
    EXPECT_EQ(CP_Index[0][1], 0);
    fx_plw[0].wu.cg_cancel = 0x04;
    fx_run(1);
    EXPECT_EQ(CP_Index[0][1], 1);
    // A delay of 3 frames before the take-off.
    fx_step_reset();
    fx_cmd_list[2] = HI_JUMP;
    fx_script(0, {STEP(Hi_Jump, 2, 0, 0)});
    fx_run(1);
    // Set after the first frame, when sub-step 1 has been reached. Two frames leave it there and
    // the third moves it to 2.
    Combo_Speed[0] = 3;
    fx_run(2);
    EXPECT_EQ(CP_Index[0][1], 1);
    fx_run(1);
    EXPECT_EQ(CP_Index[0][1], 2);
    // Down, up, up: the middle step gets the direction too.
    static const s16 HI_JUMP_UP_UP[] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0, 1, 0, 0, 2, 1, 0, 0, 1,
                                        1, 0, 0, 1, 28, 0, 0, 0};
    fx_step_reset();
    fx_cmd_list[2] = HI_JUMP_UP_UP;
    fx_script(0, {STEP(Hi_Jump, 2, 0, 0)});
    EXPECT_EQ(fx_run(6), (std::vector<u16>{0, 0, 2, 9, 9, 9}));
}

TEST_F(CpuStepMove, HighJumpEntersCommandTwo) {
    fx_cmd_list[2] = HI_JUMP;
    fx_script(0, {STEP(Hi_Jump, 2, 0, 0)});
    // Delay frame, down, up with the jump's lever, then the lever until take-off.
    EXPECT_EQ(fx_run(5), (std::vector<u16>{0, 0, 2, 9, 9}));
    fx_plw[0].wu.xyz[1].disp.pos = 5;
    EXPECT_EQ(fx_run(1), std::vector<u16>{0});
    EXPECT_EQ(CP_Index[0][1], 4);
}

// The selected list is used only once cmd_sel is set, and a number outside the list gives
// dm_cmd_xx instead of a read past its end. The number is cut to its low byte, so 0x8102 finds
// command 2.
TEST_F(CpuStepMove, CommandListsAreGuarded) {
    // A command has twelve leading words, then steps of four with the kind first and the lever
    // last. Here one step with lever 8 is followed by the closing group that starts with 28.
    static const s16 other[] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0, 1, 0, 0, 8, 28, 0, 0, 0};
    fx_cmd_list[2] = HI_JUMP;
    fx_cmd_list_sel[2] = other;
    EXPECT_EQ(com_command(&fx_plw[0], 20, 2), HI_JUMP);      // outside 0-19: own list
    EXPECT_EQ(com_command(&fx_plw[0], -1, 2), HI_JUMP);
    EXPECT_EQ(com_command(&fx_plw[0], 0, 56), dm_cmd_xx);   // past the list
    EXPECT_EQ(com_command(&fx_plw[0], 0, 255), dm_cmd_xx);
    EXPECT_EQ(com_command(&fx_plw[0], 0, 0x8102), HI_JUMP);  // only the low byte counts
    cmd_sel[0] = 1;
    EXPECT_EQ(com_command(&fx_plw[0], 0, 2), other);
}

// The list has no closing 28. Its 80 steps are more than the 64 allowed, so the walk stops while
// it is still inside the array.
TEST_F(CpuStepMove, ALeverWalkWithoutEndStopsAfter64Steps) {
    static s16 endless[12 + 4 * 80];
    for (int i = 0; i < 12 + 4 * 80; i++) endless[i] = 0;
    endless[7] = 0x80;
    for (int s = 0; s < 80; s++) {
        endless[12 + 4 * s] = 1;
        endless[15 + 4 * s] = 2;
    }
    Tech_Address[0] = endless;
    Tech_Index[0] = 12;
    // Starts at 1 because the call that ends the loop is not counted in its body: 63 calls return
    // 1 and the 64th does not.
    int calls = 1;
    while (Command_Type_00(&fx_plw[0], 8, 0, -1) == 1 && calls < 100) calls++;
    EXPECT_EQ(calls, 64);
}

// Control_Time 562 gives level 1 and 682 gives 3. CC_Value is added to that: 3 + 1 = 4 and 3 + 3 =
// 6 stay as they are, but 3 + 4 = 7 jumps to 10. Difficulty, Country and the weak side then change
// or limit the level, and the weak side counts only with Demo_Flag 0 and the own number in
// Weak_PL.
TEST_F(CpuStepMove, AirGuardLevels) {
    struct Case {
        const char *name;
        s16 control;
        u8 cc, difficulty, country;
        s8 demo;
        u8 weak;
        s32 level;
        bool rank = false;
    } cases[] = {
        {"none", 0, 0, 3, 4, 1, 1, 0},         {"below first", 561, 0, 3, 4, 1, 1, 0},
        {"first", 562, 0, 3, 4, 1, 1, 1},      {"fifth", 802, 0, 3, 4, 1, 1, 5},
        {"all: above 6", 1042, 0, 3, 4, 1, 1, 10},       {"bonus to 4", 682, 1, 3, 4, 1, 1, 4},
        {"6 stays", 682, 3, 3, 4, 1, 1, 6},    {"7 becomes 10", 682, 4, 3, 4, 1, 1, 10},
        {"easiest", 562, 0, 0, 4, 1, 1, 0},    {"hardest", 682, 0, 7, 4, 1, 1, 9},
        {"hardest cap", 802, 0, 7, 4, 1, 1, 10}, {"country 1 cap", 1042, 0, 3, 1, 1, 1, 9},
        {"country 1 hard", 1042, 1, 6, 1, 1, 1, 10}, {"weak side", 1042, 0, 3, 4, 0, 0, 2},
        {"weak other side", 1042, 0, 3, 4, 0, 1, 10},
        {"rank: row 17", 562, 0, 3, 4, 1, 1, 1, true},
    };
    for (const Case &c : cases) {
        fx_step_reset();
        // The table holds its own level, plus 20, or plus 40 in row 17, so Guard_Type reveals
        // which level and row were read. Level 5 gives 25 and 0x8019, and level 1 in the rank row
        // gives 41 and 0x8029.
        for (int f = 0; f < 20; f++)
            for (int l = 0; l < 11; l++)
                for (int r = 0; r < 16; r++) tt_guard[f][l][r] = (s8)(l + (f == 17 ? 40 : 20));
        EM_Rank = c.rank ? 1 : 0;
        Control_Time = c.control;
        CC_Value[0] = c.cc;
        save_w[Present_Mode].Difficulty = c.difficulty;
        Country = c.country;
        Demo_Flag = c.demo;
        Weak_PL = c.weak;
        Attack_Flag[0] = 1;
        // The attack counter is one ahead of the guard counter, which marks an attack not answered
        // yet. Afterwards both are 5.
        Attack_Counter[0] = 5;
        Guard_Counter[0] = 4;
        PL_Distance[0] = 0;
        Check_Air_Guard(&fx_plw[0]);
        EXPECT_EQ(Guard_Type[0], 0x8000 | (c.level + (c.rank ? 40 : 20))) << c.name;
        EXPECT_EQ(Lever_LR[0], 6) << c.name;
        EXPECT_EQ(Guard_Counter[0], 5) << c.name;
    }
    // EM_Rank is global and the last row sets it to 1, so it is put back before the test ends.
    EM_Rank = 0;
}

TEST_F(CpuStepMove, AirGuardAtTakeOffUnlessTheDrawSaysNone) {
    for (int none = 0; none < 2; none++) {
        fx_step_reset();
        // The queued draw 7 reads this entry: 3 means no guard and 1 means guard.
        tt_guard[0][0][7] = none ? 3 : 1;
        fx_draws.r16 = {7};
        fx_script(0, {STEP(Jump, 1, 0)});
        fx_run(3);
        // The attack begins after the jump has started but before the height changes, so the
        // decision falls on the take-off frame. Its lever, 6 or 0, is stored first and goes out as
        // the word on the next frame.
        fx_plw[1].caution_flag = 1;  // a new attack starts, 100 apart
        Com_Width_Data[0] = 70;
        fx_plw[0].wu.xyz[1].disp.pos = 3;
        fx_run(1);
        EXPECT_EQ(Lever_LR[0], none ? 0 : 6) << none;
        EXPECT_EQ(fx_run(1), std::vector<u16>{(u16)(none ? 0 : 6)}) << none;
    }
}
