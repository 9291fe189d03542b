// The ground normal attacks run through the real driver: their inputs frame by
// frame, the cancel rules, the held forms, the throw, the reach test and the
// taunt.
#include <gtest/gtest.h>

#include "Com_Sub.h"
#include "cpu_step_fakes.h"
#include "cpu_test_tables.h"

#define STEP(name, argc, ...) CPU_STEP CS_STEP(name, argc, __VA_ARGS__)

s32 Check_Start_Normal_Attack(PLW *wk, s16 Reaction, u16 Lever_Data);
s32 Check_Start_Lever_Attack(PLW *wk, u16 Lever, u16 Lever_Data);

static const u16 SHOT = 0x40;

class CpuStepAttack : public testing::Test {
  protected:
    void SetUp() override { fx_step_reset(); }
    void combo_speed(s8 v) {
        for (auto &f : tt_combo)
            for (auto &l : f)
                for (auto &r : l) r = v;
    }
};

TEST_F(CpuStepAttack, CrouchingAttackGuardsWhileItWaitsAndFiresOnTheCancel) {
    fx_script(0, {STEP(Normal_Attack, 2, 8, 0x22), STEP(Only_Shot, 1, SHOT)});
    fx_plw[0].wu.routine_no[1] = 4;  // own move still running
    EXPECT_EQ(fx_run(3), (std::vector<u16>{6, 6, 6}));  // back is 4 facing right
    fx_plw[0].wu.routine_no[1] = 0;
    EXPECT_EQ(fx_run(1), std::vector<u16>{0x26});
    // No contact yet: the follow-up waits while the move runs; a hit ends it.
    fx_plw[0].wu.routine_no[1] = 4;
    EXPECT_EQ(fx_run(2), (std::vector<u16>{6, 6}));
    fx_plw[0].wu.hf.hit.player = 1;
    EXPECT_EQ(fx_run(2), (std::vector<u16>{6, SHOT}));
    EXPECT_EQ(Stock_Hit_Flag[0], 1);
}

TEST_F(CpuStepAttack, ALaterStepWaitsTheComboDelay) {
    combo_speed(3);
    fx_script(0, {STEP(Only_Shot, 1, 0x100), STEP(Normal_Attack, 2, 8, 0x20)});
    EXPECT_EQ(fx_run(4), (std::vector<u16>{0x100, 0, 0, 0x20}));
}

TEST_F(CpuStepAttack, HeldAttackSendsItsButtonsForTimeLessOneFrames) {
    fx_script(0, {STEP(Normal_Attack_SP, 3, 9, 0x42, 5), STEP(Only_Shot, 1, SHOT)});
    fx_plw[0].wu.hf.hit.player = 0x10;
    // The follow-up's own frame writes no word either.
    std::vector<u16> w = fx_run(7);
    EXPECT_EQ(w, (std::vector<u16>{0x42, 0x42, 0x42, 0x42, 0, 0, SHOT}));
    EXPECT_EQ(Lever_Squat[0], 2);
}

TEST_F(CpuStepAttack, LeverAttackSendsForwardOnceAndFollowsAThrow) {
    fx_plw[0].wu.rl_waza = 0;
    fx_script(0, {STEP(Lever_Attack, 3, 0, 0, 0x40)});
    EXPECT_EQ(fx_run(1), std::vector<u16>{0x44});
    EXPECT_EQ(fx_count("dash_flag_clear"), 1);
    fx_plw[0].wu.routine_no[1] = 2;  // the input became a throw
    Passive_Flag[0] = 1;
    Last_Eftype[0] = 9;
    EXPECT_EQ(fx_run(1), std::vector<u16>{0});
    EXPECT_EQ(CP_No[0][0], 15);
    EXPECT_EQ(Last_Eftype[0], 0);
    EXPECT_EQ(Passive_Flag[0], 0);
}

TEST_F(CpuStepAttack, HeldLeverAttackSendsTheLeverOnlyOnItsFirstFrame) {
    fx_script(0, {STEP(Lever_Attack_SP, 4, 8, 1, 0x400, 4)});
    EXPECT_EQ(fx_run(4), (std::vector<u16>{0x404, 0x400, 0x400, 0}));
}

TEST_F(CpuStepAttack, ShortRangeAttackBranchesBeyondReach) {
    fx_ans.reach = 99;  // 100 apart
    fx_script(0, {STEP(Short_Range_Attack, 4, 8, 0x100, 2, 5)});
    fx_script(5, {STEP(Only_Shot, 1, SHOT)});
    EXPECT_EQ(fx_run(2), (std::vector<u16>{0, SHOT}));
    EXPECT_EQ(Lever_Pool[0], 9);
    EXPECT_EQ(fx_count("get_nearing_range"), 1);

    fx_step_reset();
    fx_ans.reach = 100;
    fx_script(0, {STEP(Short_Range_Attack, 4, 8, 0x102, 2, 5), STEP(Only_Shot, 1, SHOT)});
    EXPECT_EQ(fx_run(2), (std::vector<u16>{0, 0x102}));
    // Within reach the follow-up takes over: it waits while the move runs
    // without contact, and a hit (copied for it) finishes the step.
    fx_plw[0].wu.routine_no[1] = 4;
    EXPECT_EQ(fx_run(2), (std::vector<u16>{0, 0}));
    EXPECT_EQ(CP_Index[0][0], 0);
    fx_plw[0].wu.hf.hit.player = 1;
    EXPECT_EQ(fx_run(2), (std::vector<u16>{0, SHOT}));
    EXPECT_EQ(Stock_Hit_Flag[0], 1);

    // As a later step its combo delay starts the frame after the reach test.
    fx_step_reset();
    combo_speed(3);
    fx_ans.reach = 100;
    fx_script(0, {STEP(Only_Shot, 1, 0x100), STEP(Short_Range_Attack, 4, 8, 0x20, 2, 5)});
    EXPECT_EQ(fx_run(5), (std::vector<u16>{0x100, 0, 0, 0, 0x20}));
}

TEST_F(CpuStepAttack, AdjustAttackStandsAgainstPosture32) {
    for (u8 posture : {0, 32}) {
        fx_step_reset();
        Lever_LR[0] = 2;
        fx_plw[1].wu.pat_status = posture;
        fx_script(0, {STEP(Adjust_Attack, 2, 8, 0x20)});
        EXPECT_EQ(fx_run(1), std::vector<u16>{(u16)(posture == 32 ? 0x20 : 0x22)}) << +posture;
        EXPECT_EQ(Lever_LR[0], posture == 32 ? 0 : 2) << +posture;
    }
    // A crouching held attack before adds the back bit.
    fx_step_reset();
    Lever_Squat[0] = 2;
    fx_script(0, {STEP(Adjust_Attack, 2, 8, 0x20)});
    EXPECT_EQ(fx_run(1), std::vector<u16>{0x26});
}

TEST_F(CpuStepAttack, Taunt) {
    fx_plw[0].spmv_ng_flag = 1;
    fx_script(0, {STEP(Provoke, 1, 0)});
    fx_run(1);
    EXPECT_EQ(CP_No[0][0], 1);

    fx_step_reset();
    fx_script(0, {STEP(Provoke, 1, 3), STEP(Only_Shot, 1, SHOT)});
    EXPECT_EQ(fx_run(2), (std::vector<u16>{0, 0}));
    EXPECT_EQ(Lever_LR[0], 6);  // back facing right, and down
    fx_plw[0].permited_koa = 0x80;
    EXPECT_EQ(fx_run(1), std::vector<u16>{0x440});
    fx_plw[0].wu.routine_no[1] = 4;
    fx_plw[0].wu.routine_no[2] = 30;
    EXPECT_EQ(fx_run(2), (std::vector<u16>{6, 6}));
    fx_plw[0].wu.routine_no[1] = 0;
    EXPECT_EQ(fx_run(2), (std::vector<u16>{6, SHOT}));

    // Lever -1 keeps the held lever the script had; 0 is forward alone.
    for (u16 lever : {0xFFFF, 0}) {
        fx_step_reset();
        Lever_LR[0] = 2;
        fx_script(0, {STEP(Provoke, 1, lever)});
        fx_plw[0].permited_koa = 0x80;
        EXPECT_EQ(fx_run(1), std::vector<u16>{0x440}) << lever;
        EXPECT_EQ(fx_run(1), std::vector<u16>{(u16)(lever == 0 ? 8 : 2)}) << lever;  // forward facing right
    }
}

TEST_F(CpuStepAttack, CancelRules) {
    struct Case {
        s16 routine;
        u8 cg_type, cancel;
        u16 koa;
        s16 reaction;
        s32 rule_a, rule_b;
    } cases[] = {
        {0, 0, 0, 0, 8, 0, 0},        // nothing runs
        {4, 64, 0, 0, 8, 0, 0},       // the move is over
        {4, 0, 0, 0, 8, 1, 1},        // runs, no cancel
        {4, 0, 0x04, 0, 8, 0, 0},     // cancel into normals
        {4, 0, 0x08, 0, 8, 1, 0},     // cancel for code 14 only
        {4, 0, 0x08, 0, 14, 0, 0},
        {4, 0, 0, 0x10, 8, 0, 1},     // target combo open
        {4, 0, 0x02, 0, 14, 1, 1},
    };
    for (const Case &c : cases) {
        fx_plw[0].wu.routine_no[1] = c.routine;
        fx_plw[0].wu.cg_type = c.cg_type;
        fx_plw[0].wu.cg_cancel = c.cancel;
        fx_plw[0].permited_koa = c.koa;
        EXPECT_EQ(Check_Start_Normal_Attack(&fx_plw[0], c.reaction, 0x20), c.rule_a)
            << c.routine << " " << +c.cancel << " " << c.koa << " " << c.reaction;
        EXPECT_EQ(Check_Start_Lever_Attack(&fx_plw[0], 0, 0x20), c.rule_b) << c.routine << " " << +c.cancel;
    }
}

TEST_F(CpuStepAttack, TheReactionCheckStopsAnAttackBeforeItsInput) {
    fx_ans.passive_fires_on = {1};
    fx_script(0, {STEP(Normal_Attack, 2, 8, 0x20)});
    EXPECT_EQ(fx_run(1), std::vector<u16>{0});
    EXPECT_EQ(CP_No[0][0], 6);
    EXPECT_EQ(CP_Index[0][1], 0);
}

// The held and reach-tested attacks react like the plain one: a reaction
// found up to the input frame leaves for the reaction mode (the held frames
// after it do not look), and an own move that cannot be cancelled holds them
// back.
TEST_F(CpuStepAttack, HeldAndReachAttacksReactAndWaitForTheOwnMove) {
    struct Case {
        const char *name;
        void (*script)();
        int input_frame;  // the frame on which the buttons go out (1-based)
        bool held;        // the buttons stay down after it
    } cases[] = {
        {"Normal_Attack_SP", [] { fx_script(0, {STEP(Normal_Attack_SP, 3, 8, 0x20, 5)}); }, 1, true},
        {"Lever_Attack", [] { fx_script(0, {STEP(Lever_Attack, 3, 8, 0, 0x20)}); }, 1, false},
        {"Lever_Attack_SP", [] { fx_script(0, {STEP(Lever_Attack_SP, 4, 8, 0, 0x20, 5)}); }, 1, true},
        {"Short_Range_Attack", [] { fx_script(0, {STEP(Short_Range_Attack, 4, 8, 0x20, 2, 5)}); }, 2, false},
    };
    for (const Case &c : cases) {
        // A reaction on the first look.
        fx_step_reset();
        fx_ans.reach = 100;
        fx_ans.passive_fires_on = {1};
        c.script();
        EXPECT_EQ(fx_run(1), std::vector<u16>{0}) << c.name;
        EXPECT_EQ(CP_No[0][0], 6) << c.name;
        EXPECT_EQ(CP_Index[0][1], 0) << c.name;

        // A reaction in the frame the buttons would go out.
        fx_step_reset();
        fx_ans.reach = 100;
        c.script();
        if (c.input_frame > 1) fx_run(c.input_frame - 1);
        fx_ans.passive_fires_on = {fx_passive_calls + 1};
        EXPECT_EQ(fx_run(1), std::vector<u16>{0}) << c.name;
        EXPECT_EQ(CP_No[0][0], 6) << c.name;

        // Once held, the buttons stay down through a reaction.
        if (c.held) {
            fx_step_reset();
            c.script();
            fx_run(1);
            fx_ans.passive_fires_on = {fx_passive_calls + 1};
            EXPECT_EQ(fx_run(1), std::vector<u16>{0x20}) << c.name;
            EXPECT_NE(CP_No[0][0], 6) << c.name;
        }

        // The own move runs without a cancel: nothing goes out, nothing starts.
        fx_step_reset();
        fx_ans.reach = 100;
        fx_plw[0].wu.routine_no[1] = 4;
        c.script();
        for (u16 w : fx_run(3)) EXPECT_EQ(w & 0x20, 0) << c.name;
        EXPECT_EQ(CP_Index[0][1], 0) << c.name;
        EXPECT_EQ(fx_count("get_nearing_range"), 0) << c.name;
    }

    // As a later step a held attack looks for reactions through its combo delay.
    for (bool lever : {false, true}) {
        fx_step_reset();
        combo_speed(3);
        if (lever) {
            fx_script(0, {STEP(Only_Shot, 1, 0x100), STEP(Lever_Attack_SP, 4, 8, 0, 0x20, 5)});
        } else {
            fx_script(0, {STEP(Only_Shot, 1, 0x100), STEP(Normal_Attack_SP, 3, 8, 0x20, 5)});
        }
        EXPECT_EQ(fx_run(2), (std::vector<u16>{0x100, 0})) << lever;
        fx_ans.passive_fires_on = {fx_passive_calls + 1};
        EXPECT_EQ(fx_run(1), std::vector<u16>{0}) << lever;
        EXPECT_EQ(CP_No[0][0], 6) << lever;
    }
}
