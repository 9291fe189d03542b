// The script model: running and ending a script, the flow steps, the attack
// and landing follow-ups with the target combo, and the range arguments; and
// the lever, wait and look steps, each run through the real driver.
#include <gtest/gtest.h>
#include <string.h>

#include "Com_Sub.h"
#include "Manage.h"
#include "Next_CPU.h"
#include "cpu_step_fakes.h"
#include "cpu_test_tables.h"
#include "sel_pl.h"

// The leading type name turns what CS_STEP yields into a CPU_STEP value, so a step can stand
// directly in a vector list or in a table of cases.
#define STEP(name, argc, ...) CPU_STEP CS_STEP(name, argc, __VA_ARGS__)
// Steps without arguments spell the value out with a zero count and an empty argument list,
// because STEP expects something after argc.
#define STEP0(name) CPU_STEP{CS_##name, 0, {}, 0, 0}

// A bit outside the lever's 1, 2, 4 and 8. Put out by an Only_Shot step placed last, it shows on
// which frame the script got past the step under test.
static const u16 SHOT = 0x40;

// The driver's state lives in globals, so it is reset before a test starts. SetUp runs once per
// test, not once per table row, which is why the loops below call fx_step_reset again for
// themselves.
class CpuStepModel : public testing::Test {
  protected:
    void SetUp() override { fx_step_reset(); }
};

// The end of a script is found by comparing the index with the step count, so 255 in a one-step
// script must end it just as 2 does in a two-step one. The frame still puts out the lever held in
// Lever_LR, and the mode in CP_No[0][0] becomes 1.
TEST_F(CpuStepModel, AStepAtOrPastTheCountEndsTheScriptWithTheHeldLever) {
    struct Case {
        const char *name;
        std::vector<CPU_STEP> steps;
        u8 index;
    } cases[] = {
        {"at the count", {STEP(Wait, 1, 5), STEP(Wait, 1, 5)}, 2},
        {"step 255 of a short script", {STEP(Wait, 1, 5)}, 255},
        {"empty script", {}, 0},
    };
    for (const Case &c : cases) {
        fx_step_reset(4);
        fx_script(4, c.steps);
        CP_Index[0][0] = c.index;
        Lever_LR[0] = 2;
        EXPECT_EQ(fx_run(1), std::vector<u16>{2}) << c.name;
        EXPECT_EQ(CP_No[0][0], 1) << c.name;
    }
}

// Turn_Over_On finishes without ending the frame, so the driver may go on to a second step at
// once. One of them plus Only_Shot fits into a single frame. Two of them use up both passes, so
// the first frame puts out 0 and the shot comes on the second.
TEST_F(CpuStepModel, TwoPassesAtMostPerFrame) {
    fx_script(0, {STEP0(Turn_Over_On), STEP(Only_Shot, 1, SHOT)});
    EXPECT_EQ(fx_run(1), std::vector<u16>{SHOT});

    fx_step_reset();
    fx_script(0, {STEP0(Turn_Over_On), STEP0(Turn_Over_On), STEP(Only_Shot, 1, SHOT)});
    EXPECT_EQ(fx_run(2), (std::vector<u16>{0, SHOT}));
    EXPECT_EQ(CP_Index[0][0], 3);
}

// The first argument is the action and the second the script. Action 1 drops to mode 1 and leaves
// Pattern_Index at 0 instead of loading 5, while 2 and 6 become the new mode and start script 3.
TEST_F(CpuStepModel, BranchKeepsOrStartsTheScriptAsTheActionSays) {
    fx_script(0, {STEP(Next_Another_Menu, 2, 1, 5)});
    Pattern_Index[0] = 0;
    fx_run(1);
    EXPECT_EQ(CP_No[0][0], 1);
    EXPECT_EQ(Pattern_Index[0], 0);

    for (u16 action : {2, 6}) {
        fx_step_reset();
        fx_script(0, {STEP(Next_Another_Menu, 2, action, 3)});
        fx_script(3, {STEP(Only_Shot, 1, SHOT)});
        CP_No[0][1] = 7;
        EXPECT_EQ(fx_run(2), (std::vector<u16>{0, SHOT})) << action;
        EXPECT_EQ(CP_No[0][1], 7) << "sub-values stay";
        // With the second pass, the new script runs in the same frame.
        fx_step_reset();
        // All four areas name script 3, so the distance cannot influence the result. Unlike
        // Next_Another_Menu, which ends its frame, this step lets the new script put out its shot
        // at once.
        fx_script(0, {STEP(Branch_Unit_Area, 5, action, 3, 3, 3, 3)});
        fx_script(3, {STEP(Only_Shot, 1, SHOT)});
        EXPECT_EQ(fx_run(1), std::vector<u16>{SHOT}) << action;
        EXPECT_EQ(Pattern_Index[0], 3);
        EXPECT_EQ(CP_No[0][0], action == 2 ? 2 : 6);
    }
}

// The four menus follow the action, so area n takes 10 + n. The expected menu is worked out from
// the Area_Number that the run leaves behind, so the test ties the menu to the area without fixing
// where one area ends and the next begins.
TEST_F(CpuStepModel, BranchUnitAreaPicksTheMenuOfTheDistanceArea) {
    for (s16 x : {320, 380, 480, 700}) {
        fx_step_reset();
        fx_plw[1].wu.xyz[0].disp.pos = x;
        fx_script(0, {STEP(Branch_Unit_Area, 5, 2, 10, 11, 12, 13)});
        fx_run(1);
        EXPECT_EQ(Pattern_Index[0], 10 + Area_Number[0]) << x;
    }
}

// A passed check goes on to the next step, and a failed one starts script 9 through its two
// arguments, action 2 and menu 9. The rows also show which value is read: ok counts as usable at
// -1, Check_EX fails with ok at 1 when ex is 0, and 0x3F fails Check_SA_Full because only bit 0x40
// matters. Check_BOSS accepts 1 but not 2.
TEST_F(CpuStepModel, SuperArtAndBossTests) {
    struct Case {
        const char *name;
        CPU_STEP step;
        s8 ok, ex;
        u16 koa;
        s8 boss;
        bool advances;
    } cases[] = {
        {"Check_SA usable (-1)", STEP(Check_SA, 2, 2, 9), -1, 0, 0, 0, true},
        {"Check_SA empty", STEP(Check_SA, 2, 2, 9), 0, 0, 0, 0, false},
        {"Check_EX usable", STEP(Check_EX, 2, 2, 9), 0, 1, 0, 0, true},
        {"Check_EX empty", STEP(Check_EX, 2, 2, 9), 1, 0, 0, 0, false},
        {"Check_SA_Full full", STEP(Check_SA_Full, 2, 2, 9), 0, 0, 0x40, 0, true},
        {"Check_SA_Full not", STEP(Check_SA_Full, 2, 2, 9), 0, 0, 0x3F, 0, false},
        {"Check_BOSS boss", STEP(Check_BOSS, 2, 2, 9), 0, 0, 0, 1, true},
        {"Check_BOSS other", STEP(Check_BOSS, 2, 2, 9), 0, 0, 0, 2, false},
        {"Check_BOSS_EX boss", STEP(Check_BOSS_EX, 2, 2, 9), 0, 0, 0, 1, false},
        {"Check_BOSS_EX other", STEP(Check_BOSS_EX, 2, 2, 9), 0, 0, 0, 0, true},
    };
    for (const Case &c : cases) {
        fx_step_reset();
        // The long Wait keeps the script busy after a passed check, so Pattern_Index is still 0
        // when it is read and cannot be confused with a script that has ended.
        fx_script(0, {c.step, STEP(Wait, 1, 30)});
        fx_sa[0].ok = c.ok;
        fx_sa[0].ex = c.ex;
        fx_plw[0].permited_koa = c.koa;
        Break_Into_CPU = c.boss;
        fx_run(1);
        if (c.advances) {
            EXPECT_EQ(Pattern_Index[0], 0) << c.name;
            EXPECT_GE(CP_Index[0][0], 1) << c.name;
        } else {
            EXPECT_EQ(Pattern_Index[0], 9) << c.name;
        }
    }
}

// Look normally calls Check_Passive on its frames, as LookLastsFiftyMoreWhileCrouching counts.
// Wait 3 takes four frames, so six frames reach into the Look, and a count of zero there is due to
// Pierce_Menu.
TEST_F(CpuStepModel, PierceOnStopsTheReactionCheck) {
    fx_script(0, {STEP0(Pierce_On), STEP(Wait, 1, 3), STEP(Look, 1, 3)});
    fx_run(6);
    EXPECT_EQ(Pierce_Menu[0], 1);
    EXPECT_EQ(fx_count("Check_Passive"), 0);
}

// ---- Attack follow-up --------------------------------------------------

enum Outcome { FINISH, FOLLOW, CUT, WAIT, COUNTER };

// Reads the result back from the driver's state. The follow mode is tested first because it is
// told by CP_No and not by the step. An index of 255 is a cut, since it lies past the script's
// end, and one step further is a finish, or a counter if Counter_Attack was set as well. An
// unchanged index means the step still waits.
static Outcome outcome_of(u8 step_before) {
    if (CP_No[0][0] == 3) return FOLLOW;
    if (CP_Index[0][0] == 255) return CUT;
    if (CP_Index[0][0] == step_before + 1) return Counter_Attack[0] ? COUNTER : FINISH;
    return WAIT;
}

// Runs Reaction_Sub once on a fresh state with the given contact flag and the own move running
// (routine 4) or over (routine 0). The whole reaction table is filled with 6, so the time does not
// depend on which row or draw is used. Starting at step 3 keeps the results apart: 3 waits, 4
// finishes and 255 cuts.
static Outcome follow_up(s16 reaction, u8 flag, bool move_runs) {
    fx_step_reset();
    for (int f = 0; f < 20; f++)
        for (int l = 0; l < 20; l++)
            for (int r = 0; r < 32; r++) tt_reflection[f][l][r] = 6;
    CP_Index[0][0] = 3;
    Stock_Hit_Flag[0] = flag;
    fx_plw[0].wu.hf.hit.player = flag;
    fx_plw[0].wu.routine_no[1] = move_runs ? 4 : 0;
    Reaction_Sub(&fx_plw[0], reaction);
    return outcome_of(3);
}

// Codes up to 7 follow up on a block or a miss. Codes 9, 10 and 11 differ in what they cut: 9 a
// miss, 10 a block, 11 both. 0x8D behaves like 13, so the 0x80 bit does not change the choice, and
// the unlisted 15 and 200 give the same results as 8. Code 13 waits on a hit while the move runs,
// since no link is offered here.
TEST_F(CpuStepModel, FollowUpCodesAgainstHitBlockedAndNoContact) {
    struct Case {
        s16 code;
        Outcome hit, blocked, none_running, none_over;
    } cases[] = {
        {0, FINISH, FOLLOW, WAIT, FOLLOW},     {5, FINISH, FOLLOW, WAIT, FOLLOW},
        {7, FINISH, FOLLOW, WAIT, FOLLOW},     {8, FINISH, FINISH, WAIT, FINISH},
        {9, FINISH, FINISH, WAIT, CUT},        {10, FINISH, CUT, WAIT, FINISH},
        {11, FINISH, CUT, WAIT, CUT},          {12, COUNTER, COUNTER, COUNTER, COUNTER},
        {13, WAIT, CUT, WAIT, CUT},            {14, COUNTER, COUNTER, COUNTER, COUNTER},
        {0x8D, WAIT, CUT, WAIT, CUT},        {200, FINISH, FINISH, WAIT, FINISH},
        {15, FINISH, FINISH, WAIT, FINISH},
    };
    for (const Case &c : cases) {
        // Flags 1, 2 and 3 count as hits, and the values on the next line as blocks. The unary
        // plus makes the stream print the u8 as a number instead of a character.
        for (u8 hit : {1, 2, 3}) EXPECT_EQ(follow_up(c.code, hit, true), c.hit) << c.code << " hit " << +hit;
        for (u8 b : {4, 0x10, 0x20, 0x40, 0x80}) EXPECT_EQ(follow_up(c.code, b, false), c.blocked) << c.code << " blocked " << +b;
        EXPECT_EQ(follow_up(c.code, 0, true), c.none_running) << c.code;
        EXPECT_EQ(follow_up(c.code, 0, false), c.none_over) << c.code;
        // Once the move is over a hit always finishes.
        EXPECT_EQ(follow_up(c.code, 1, false), c.hit == COUNTER ? COUNTER : FINISH) << c.code;
    }
}

// The code is split into bytes: 0x0105 puts its low byte 5 into CP_No[0][1] and its high byte 1
// into CP_No[0][2]. The timer is the table's 6 plus 1. A code without a high byte, such as 3,
// leaves 0 in CP_No[0][2].
TEST_F(CpuStepModel, FollowEntersTheFollowModeWithTheReactionTime) {
    EXPECT_EQ(follow_up(0x0105, 0x10, false), FOLLOW);
    EXPECT_EQ(CP_No[0][1], 5);
    EXPECT_EQ(CP_No[0][2], 1);
    EXPECT_EQ(CP_No[0][3], 0);
    EXPECT_EQ(Timer_00[0], 7);
    EXPECT_EQ(follow_up(3, 0, false), FOLLOW);
    EXPECT_EQ(CP_No[0][2], 0);
}

// Code 11 on a blocked attack would set the step to 255. When Check_Guard answers with 1 the guard
// takes over, so the step must stay at 3 and the script is not ended.
TEST_F(CpuStepModel, ACutAsksTheGuardFirst) {
    fx_step_reset();
    CP_Index[0][0] = 3;
    Stock_Hit_Flag[0] = 0x10;
    fx_check_guard = 1;
    Reaction_Sub(&fx_plw[0], 11);
    EXPECT_EQ(CP_Index[0][0], 3);
    EXPECT_EQ(fx_count("Check_Guard"), 1);
}

// The attack has hit, which would normally finish the step, but codes 8 and 11 hold at step 3
// while the own caution_flag or tsukami_f is set. Calling code 9 on the same state moves on to 4,
// which shows that the hold belongs to the code and not to the flags alone.
TEST_F(CpuStepModel, CodesEightAndElevenWaitOnTheirOwnAttackOrThrow) {
    for (s16 code : {8, 11}) {
        for (int which = 0; which < 2; which++) {
            fx_step_reset();
            CP_Index[0][0] = 3;
            Stock_Hit_Flag[0] = 1;
            if (which) fx_plw[0].tsukami_f = 1;
            else fx_plw[0].caution_flag = 1;
            Reaction_Sub(&fx_plw[0], code);
            EXPECT_EQ(CP_Index[0][0], 3) << code << " " << which;
            // Another code does not wait on them.
            Reaction_Sub(&fx_plw[0], 9);
            EXPECT_EQ(CP_Index[0][0], 4) << code << " " << which;
        }
    }
}

// Code 13 with bit 0x10 in permited_koa reads the next link from cg_meoshi, stores its buttons and
// lever in M_Lv and enters reaction script 0. That script sends the link, and the return values
// remember where to go on. They hold step 3, one past the interrupted step 2, so the attack is not
// repeated after the combo.
TEST_F(CpuStepModel, TargetComboSendsTheNextLinkAndResumes) {
    for (s8 facing : {0, 1}) {
        fx_step_reset();
        CP_No[0][0] = 2;
        Pattern_Index[0] = 7;
        CP_Index[0][0] = 2;
        fx_plw[0].permited_koa = 0x10;
        fx_plw[0].wu.cg_meoshi = 0x0224;  // forward, medium punch and medium kick
        fx_plw[0].wu.rl_flag = facing;
        Stock_Hit_Flag[0] = 1;
        // With -1 no link is pending, so 0x0224 counts as a new one. Last_Eftype keeps the raw
        // value and not the converted M_Lv, because it is compared with cg_meoshi on the next
        // call.
        Last_Eftype[0] = -1;
        Reaction_Sub(&fx_plw[0], 13);
        // The punch stays at 0x20, the kick moves down from 0x200 to 0x100.
        EXPECT_EQ(M_Lv[0], (facing ? 8 : 4) | 0x120) << +facing;
        EXPECT_EQ(Last_Eftype[0], 0x0224);
        EXPECT_EQ(CP_No[0][0], 6);
        EXPECT_EQ(Pattern_Index[0], 0);
        EXPECT_EQ(CP_Index[0][0], 0);
        EXPECT_EQ(Return_CP_No[0], 2);
        EXPECT_EQ(Return_CP_Index[0], 3);
        EXPECT_EQ(Return_Pattern_Index[0], 7);
        // The link hits in reaction script 0: the saved script goes on.
        fx_plw[0].wu.cg_meoshi = 0x0224;
        // Now cg_meoshi equals Last_Eftype, which says that the link just sent has landed. Mode,
        // step and script come back from the return values, and Last_Eftype goes back to -1.
        Reaction_Sub(&fx_plw[0], 13);
        EXPECT_EQ(Last_Eftype[0], -1);
        EXPECT_EQ(CP_No[0][0], 2);
        EXPECT_EQ(CP_Index[0][0], 3);
        EXPECT_EQ(Pattern_Index[0], 7);
    }
    // A link without a horizontal part is the same for either facing.
    for (s8 facing : {0, 1}) {
        // Only the horizontal bits depend on the facing, so a value with down (2) or with no lever
        // at all must come through unchanged on both sides.
        fx_plw[0].wu.rl_flag = facing;
        fx_plw[0].wu.cg_meoshi = 0x0012;  // down and light punch
        EXPECT_EQ(Get_Meoshi_Data(&fx_plw[0]), 0x0012) << +facing;
        fx_plw[0].wu.cg_meoshi = 0x0010;  // neutral
        EXPECT_EQ(Get_Meoshi_Data(&fx_plw[0]), 0x0010) << +facing;
    }
    // The link hits in a reaction script other than 0: that script's step ends,
    // nothing is resumed.
    fx_step_reset();
    CP_No[0][0] = 6;
    Pattern_Index[0] = 5;
    CP_Index[0][0] = 1;
    // The return point differs from the running script in mode, step and script number, so a wrong
    // resume would show up as 2, 3 and 7.
    Return_CP_No[0] = 2;
    Return_CP_Index[0] = 3;
    Return_Pattern_Index[0] = 7;
    fx_plw[0].permited_koa = 0x10;
    fx_plw[0].wu.cg_meoshi = 0x0224;
    Last_Eftype[0] = 0x0224;
    Stock_Hit_Flag[0] = 1;
    Reaction_Sub(&fx_plw[0], 13);
    EXPECT_EQ(CP_No[0][0], 6);
    EXPECT_EQ(Pattern_Index[0], 5);
    EXPECT_EQ(CP_Index[0][0], 2);
    // From reaction script 0 itself the return point is not overwritten.
    fx_step_reset();
    CP_No[0][0] = 6;
    Pattern_Index[0] = 0;
    // A marker that a new save would replace. Saving from inside script 0 would make it its own
    // return point, and the script that began the combo could no longer be resumed.
    Return_CP_Index[0] = 42;
    fx_plw[0].permited_koa = 0x10;
    fx_plw[0].wu.cg_meoshi = 3;
    Reaction_Sub(&fx_plw[0], 13);
    EXPECT_EQ(Return_CP_Index[0], 42);
}

// The word 0x0128 appears nowhere in the step itself, so the output can only come from M_Lv. It is
// the value that the target combo above stores for rl_flag 1: 8 for the lever and 0x120 for the
// buttons.
TEST_F(CpuStepModel, ReactionScriptZeroPressesTheCurrentLink) {
    fx_script(0, {CPU_STEP CS_STEP_MLV(Only_Shot, 1, 1, 0)});
    M_Lv[0] = 0x0128;
    EXPECT_EQ(fx_run(1), std::vector<u16>{0x0128});
}

// ---- Landing follow-up ---------------------------------------------------

TEST_F(CpuStepModel, LandingFollowUp) {
    // A nonzero old_y selects the air rules. On the ground the landing clears the word and lets
    // the guard's answer become the result, so a guard of 5 returns 5. From the air the same 5 is
    // ignored: the result is 1 and the held lever goes out. With Continue_Menu set, a guard of 0
    // cuts the script and 1 leaves the step alone.
    struct Case {
        const char *name;
        s16 old_y, y, routine, cont;
        s32 guard, result;
        u16 word;
        u8 step;
    } cases[] = {
        {"ground, in the air", 0, 5, 0, 0, 0, 0, 0x77, 3},
        {"ground, move runs", 0, 0, 4, 0, 0, 0, 0x77, 3},
        {"ground, landed", 0, 0, 0, 0, 0, 1, 0, 4},
        {"ground, guard answers", 0, 0, 0, 0, 5, 5, 0, 4},
        {"air, still up", 9, 3, 4, 0, 0, 0, 0x77, 3},
        {"air, landed with the held lever", 9, 0, 4, 0, 5, 1, 2, 4},
        {"answered, guard 0 cuts", 9, 0, 0, 1, 0, 1, 0, 255},
        {"answered, guard takes it", 9, 0, 0, 1, 1, 1, 0, 3},
    };
    for (const Case &c : cases) {
        fx_step_reset();
        CP_Index[0][0] = 3;
        Stock_Hit_Flag[0] = 1;
        Lever_LR[0] = 2;
        // A marker no case produces, so 0x77 afterwards proves that Check_Landed did not write the
        // word.
        Lever_Buff[0] = 0x77;
        fx_plw[0].wu.old_pos[1] = c.old_y;
        fx_plw[0].wu.xyz[1].disp.pos = c.y;
        fx_plw[0].wu.routine_no[1] = c.routine;
        Continue_Menu[0] = (s8)c.cont;
        fx_check_guard = c.guard;
        EXPECT_EQ(Check_Landed(&fx_plw[0], 8), c.result) << c.name;
        EXPECT_EQ(Lever_Buff[0], c.word) << c.name;
        EXPECT_EQ(CP_Index[0][0], c.step) << c.name;
        // Before_Jump is set only together with a result of 1. The row in which the guard's 5 is
        // returned moves to the next step but leaves it at 0.
        EXPECT_EQ(Before_Jump[0], c.result == 1 ? 1 : 0) << c.name;
    }
}

// ---- Range arguments ------------------------------------------------------

TEST_F(CpuStepModel, RangeForms) {
    EXPECT_TRUE(Check_Term_Sub(-1, 9999));
    EXPECT_TRUE(Check_Term_Sub(80, 80));
    EXPECT_FALSE(Check_Term_Sub(80, 79));
    EXPECT_TRUE(Check_Term_Sub((s16)0x8050, 80));
    EXPECT_FALSE(Check_Term_Sub((s16)0x8050, 81));

    // Check_Term_Sub_Y looks at the opponent and Check_Com_Add_Y at the own fighter. For both, the
    // at-most form also depends on the vertical speed. 0x8028 means at most 40, yet an opponent at
    // 30 fails it while rising, and the own fighter needs a speed below zero, so 0 fails and -1
    // passes.
    PLW *wk = &fx_plw[0], *em = &fx_plw[1];
    em->wu.xyz[1].disp.pos = 30;
    em->wu.mvxy.a[1].sp = 0x10000;  // rising
    EXPECT_FALSE(Check_Term_Sub_Y(wk, (s16)0x8028));
    EXPECT_TRUE(Check_Term_Sub_Y(wk, 20));
    em->wu.mvxy.a[1].sp = 0;
    EXPECT_TRUE(Check_Term_Sub_Y(wk, (s16)0x8028));

    wk->wu.xyz[1].disp.pos = 30;
    wk->wu.mvxy.a[1].sp = 0;
    EXPECT_FALSE(Check_Com_Add_Y(wk, (s16)0x8028));
    wk->wu.mvxy.a[1].sp = -1;
    EXPECT_TRUE(Check_Com_Add_Y(wk, (s16)0x8028));
    EXPECT_TRUE(Check_Com_Add_Y(wk, 30));
}

// The distance is 100 and the limit 70. For the five wide fighters the limit grows to 102, so 100
// passes, and for the others it stays at 70 and fails. The at-least form gets no extra width: 101
// fails for the wide ones too.
TEST_F(CpuStepModel, AirDistanceWidensAtMostForSomeOpponents) {
    for (u8 f = 0; f < 20; f++) {
        bool wide = f == 1 || f == 5 || f == 6 || f == 8 || f == 13;
        My_char[1] = f;
        Player_id = 1;
        EXPECT_EQ(Correct_Unit_PL(), wide ? 32 : 0) << +f;
        PL_Distance[0] = 100;
        EXPECT_EQ(Check_Term_Sub_Air(&fx_plw[0], (s16)0x8046), wide) << +f;  // at most 70
        EXPECT_TRUE(Check_Term_Sub_Air(&fx_plw[0], 100)) << +f;            // at least: unchanged
        EXPECT_FALSE(Check_Term_Sub_Air(&fx_plw[0], 101)) << +f;
    }
    // Masking after the addition: 0xFFF0 + 32 wraps to a limit of 16.
    My_char[1] = 1;
    PL_Distance[0] = 16;
    EXPECT_TRUE(Check_Term_Sub_Air(&fx_plw[0], (s16)0xFFF0));
    // If the top bit were masked off before the addition, the limit would be 0x7FF0 + 32 = 32784
    // and a distance of 17 would pass.
    PL_Distance[0] = 17;
    EXPECT_FALSE(Check_Term_Sub_Air(&fx_plw[0], (s16)0xFFF0));
}

// Fighter 1 would give 32 on a valid side, so in the first two rows the zero can only come from
// the side. The last two have a valid side and a fighter number beyond 19.
TEST_F(CpuStepModel, AirCorrectionWithoutAHumanSideOrFighterIsZero) {
    struct Case {
        s8 side;
        u8 fighter;
    } cases[] = {{-1, 1}, {2, 1}, {1, 21}, {0, 255}};
    for (const Case &c : cases) {
        Player_id = c.side;
        My_char[0] = My_char[1] = c.fighter;
        EXPECT_EQ(Correct_Unit_PL(), 0) << +c.side << " " << +c.fighter;
    }
}

// ---- Levers and waits --------------------------------------------------

class CpuStepWaits : public testing::Test {
  protected:
    void SetUp() override { fx_step_reset(); }
};

// A wait of n takes n + 1 frames: with 1 the lever goes out twice and the shot follows on the
// third. Unlike Look, this step does not ask for a reaction.
TEST_F(CpuStepWaits, WaitPutsOutTheHeldLeverThenTheNextStepRuns) {
    fx_script(0, {STEP(Wait, 1, 1), STEP(Only_Shot, 1, SHOT)});
    Lever_LR[0] = 2;
    EXPECT_EQ(fx_run(3), (std::vector<u16>{2, 2, SHOT}));
    EXPECT_EQ(fx_count("Check_Passive"), 0);
}

// Setup_WT_Data is called once by hand to learn the time for draw 5. After the reset the same draw
// is queued again, so the script gets the same number. It then waits expected + 1 frames, and the
// shot is at index expected + 1.
TEST_F(CpuStepWaits, WaitZeroTakesTheLevelsTime) {
    fx_draws.r16 = {5};
    s32 expected = Setup_WT_Data(&fx_plw[0]);
    ASSERT_GT(expected, 0);
    fx_step_reset();
    fx_draws.r16 = {5};
    fx_script(0, {STEP(Wait, 1, 0), STEP(Only_Shot, 1, SHOT)});
    std::vector<u16> w = fx_run(expected + 2);
    EXPECT_EQ(w[expected], 0);
    EXPECT_EQ(w[expected + 1], SHOT);
}

// Lever 6 contains down (2), so 10 becomes 60 and the step lasts 61 frames, indices 0 to 60, with
// one reaction check on each.
TEST_F(CpuStepWaits, LookLastsFiftyMoreWhileCrouching) {
    fx_script(0, {STEP(Look, 1, 10), STEP(Only_Shot, 1, SHOT)});
    Lever_LR[0] = 6;
    std::vector<u16> w = fx_run(62);
    EXPECT_EQ(w[60], 6);
    EXPECT_EQ(w[61], SHOT);
    EXPECT_EQ(Before_Look[0], 1);
    EXPECT_EQ(fx_count("Check_Passive"), 61);
}

// The third reaction check fires on the third frame. The step leaves before its normal end, so
// Before_Look stays 0, while Passive_Flag is cleared.
TEST_F(CpuStepWaits, LookReturnsWhenTheReactionFires) {
    fx_script(0, {STEP(Look, 1, 10)});
    fx_ans.passive_fires_on = {3};
    Passive_Flag[0] = 1;
    fx_run(3);
    EXPECT_EQ(CP_No[0][0], 6);
    EXPECT_EQ(Passive_Flag[0], 0);
    EXPECT_EQ(Before_Look[0], 0);
}

// The word joins the first argument, 0x20, with the lever chosen by the second, here back (4). The
// dash flag is cleared once for the whole step, not on each of its frames.
TEST_F(CpuStepWaits, KeepStatusHoldsElevenFrames) {
    fx_script(0, {STEP(Keep_Status, 2, 0x20, 1), STEP(Only_Shot, 1, SHOT)});
    std::vector<u16> w = fx_run(12);
    for (int i = 0; i < 11; i++) EXPECT_EQ(w[i], 0x24) << i;  // back is 4 facing right
    EXPECT_EQ(w[11], SHOT);
    EXPECT_EQ(fx_count("dash_flag_clear"), 1);
}

// Fifteen frames exceed the eleven of the test above, so the held word at index 14 is due to the
// opponent's caution_flag. Once that is cleared the step needs one more frame before the shot.
TEST_F(CpuStepWaits, KeepStatusWaitsForTheAttackToEnd) {
    fx_script(0, {STEP(Keep_Status, 2, 2, 0xFFFF), STEP(Only_Shot, 1, SHOT)});
    fx_plw[1].caution_flag = 1;
    std::vector<u16> w = fx_run(15);
    EXPECT_EQ(w[14], 2);
    fx_plw[1].caution_flag = 0;
    EXPECT_EQ(fx_run(2), (std::vector<u16>{2, SHOT}));
}

// Area 2 picks the third argument, 7, which gives eight frames. The words are 0 although Lever_LR
// holds 6, so this wait does not put out the held lever.
TEST_F(CpuStepWaits, BranchWaitAreaWaitsTheAreasTimeWithNoLever) {
    fx_plw[1].wu.xyz[0].disp.pos = 450;  // 150 away: area 2
    fx_script(0, {STEP(Branch_Wait_Area, 4, 3, 5, 7, 9), STEP(Only_Shot, 1, SHOT)});
    Lever_LR[0] = 6;
    std::vector<u16> w = fx_run(9);
    for (int i = 0; i < 8; i++) EXPECT_EQ(w[i], 0) << i;
    EXPECT_EQ(w[8], SHOT);
}

// With argument 2 the word is down and back, 6, while 0x20 gives back alone, 4. An opponent who is
// not blown off frees the step after one frame. One who is holds it until the lying status is
// seen, again with one last frame before the shot.
TEST_F(CpuStepWaits, WaitLie) {
    fx_script(0, {STEP(Wait_Lie, 1, 2), STEP(Only_Shot, 1, SHOT)});
    EXPECT_EQ(fx_run(2), (std::vector<u16>{6, SHOT}));

    fx_step_reset();
    fx_script(0, {STEP(Wait_Lie, 1, 0x20), STEP(Only_Shot, 1, SHOT)});
    fx_ans.blow_off = 1;
    EXPECT_EQ(fx_run(3), (std::vector<u16>{4, 4, 4}));
    fx_plw[1].wu.pat_status = 38;  // lies down
    EXPECT_EQ(fx_run(2), (std::vector<u16>{4, SHOT}));
}

TEST_F(CpuStepWaits, LeverOnAndOff) {
    fx_script(0, {STEP(Lever_On, 2, 0, 2), STEP(Wait, 1, 1), STEP0(Lever_Off), STEP(Wait, 1, 1)});
    // Lever_Off leaves its own frame's word to the next step.
    EXPECT_EQ(fx_run(4), (std::vector<u16>{10, 10, 0, 0}));
    EXPECT_EQ(Lever_LR[0], 0);
    // Facing left, back is right; an up-down word of -1 is ORed in whole.
    fx_step_reset();
    fx_plw[0].wu.rl_waza = 0;
    fx_script(0, {STEP(Lever_On, 2, 1, 0xFFFF)});
    fx_run(1);
    EXPECT_EQ(Lever_LR[0], 0xFFFF);
}

// While the opponent is still getting up the word is 6. On the frame that sees routine 0 the step
// ends without putting out its own word, so the shot appears at once. The lever stays in Lever_LR
// for later steps.
TEST_F(CpuStepWaits, WaitGetUpRunsTheNextStepInTheSameFrame) {
    fx_script(0, {STEP(Wait_Get_Up, 2, 2, 0), STEP(Only_Shot, 1, SHOT)});
    fx_plw[1].wu.routine_no[1] = 1;
    fx_plw[1].wu.pat_status = 24;
    EXPECT_EQ(fx_run(2), (std::vector<u16>{6, 6}));
    fx_plw[1].wu.routine_no[1] = 0;
    EXPECT_EQ(fx_run(1), std::vector<u16>{SHOT});
    EXPECT_EQ(Passive_Flag[0], 1);
    EXPECT_EQ(Lever_LR[0], 6);
}

TEST_F(CpuStepWaits, WaitGetUpOnTheFloorNeedsTheGetUpWithOptionZero) {
    for (s16 option : {0, 1}) {
        fx_step_reset();
        fx_script(0, {STEP(Wait_Get_Up, 2, 0, (u16)option), STEP(Only_Shot, 1, SHOT)});
        fx_plw[1].wu.pat_status = 38;
        fx_plw[1].wu.cg_type = 11;
        EXPECT_EQ(fx_run(1), std::vector<u16>{(u16)(option == 0 ? SHOT : 0)}) << option;
    }
}

// Each row sets one of the two signs of an attack and leaves the other clear, which shows which
// one is read: option 0 looks at the opponent's routine 4, option 1 at caution_flag. Guard_Flag is
// up while the wait lasts, and on release only option 0 clears Passive_Flag.
TEST_F(CpuStepWaits, WaitAttackComplete) {
    struct Case {
        s16 option;
        bool opponent_attacks, attack_flag;
        bool waits;
    } cases[] = {
        {0, true, false, true}, {0, false, true, false}, {1, true, false, false}, {1, false, true, true},
    };
    for (const Case &c : cases) {
        fx_step_reset();
        fx_script(0, {STEP(Wait_Attack_Complete, 2, 2, (u16)c.option), STEP(Only_Shot, 1, SHOT)});
        fx_plw[1].wu.routine_no[1] = c.opponent_attacks ? 4 : 0;
        fx_plw[1].caution_flag = c.attack_flag;
        Passive_Flag[0] = 1;
        std::vector<u16> w = fx_run(2);
        EXPECT_EQ(w[0], 6) << c.option;
        EXPECT_EQ(w[1], c.waits ? 6 : SHOT) << c.option;
        EXPECT_EQ(Guard_Flag[0], c.waits ? 1 : 0) << c.option;
        if (!c.waits) {
            EXPECT_EQ(Passive_Flag[0], c.option == 0 ? 0 : 1) << c.option;
        }
    }
    // Being hit holds the wait whatever the opponent does.
    fx_step_reset();
    fx_script(0, {STEP(Wait_Attack_Complete, 2, 0, 0), STEP(Only_Shot, 1, SHOT)});
    fx_plw[0].wu.routine_no[1] = 1;
    EXPECT_EQ(fx_run(2), (std::vector<u16>{0, 0}));
}
