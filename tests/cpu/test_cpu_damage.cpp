// The damage, air, throw and floor modes: recovery and get-up choices,
// reversals, stun and throw mashing, air actions and the floored-opponent wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CMD_MAIN.h"
#include "Game.h"
#include "Manage.h"
#include "cpu_fakes.h"
#include "cpu_test_tables.h"

// Writable get-up and air tables in place of the generated ones.
static u8 tg_getup[20][4][32];
static u16 tg_tech[20][4][8];
static s8 tg_float[4][16];
const u8 (&Get_Up_Data)[20][4][32] = tg_getup;
const u16 (&Get_Up_Action_Tech_Data)[20][4][8] = tg_tech;
const s8 (&Float_Attack_Data)[4][16] = tg_float;
// Fighter 1: super art 0 has a command, super art 1 has none.
const s16 Arts_Super_Name_Data[20][3] = {{0, 0, 0}, {20, 255, 21}};

// Recording fakes of the reaction tests and the special-move input.
static std::vector<std::string> tg_calls;
static s32 tg_passive, tg_blow_off, tg_flip, tg_type00, tg_type01;
static void tg_log(const std::string &s) { tg_calls.push_back(s); }
s32 Check_Passive(PLW *wk) {
    tg_log("Check_Passive(" + std::to_string(wk->wu.id) + ")");
    return tg_passive;
}
s32 Check_Blow_Off(PLW *, PLW *, s16) { return tg_blow_off; }
void Check_Guard_Type(PLW *wk, PLW *em) {
    tg_log("Check_Guard_Type(" + std::to_string(wk->wu.id) + "," + std::to_string(em->wu.id) + ")");
}
s32 Check_Flip(PLW *) { return tg_flip; }
void Check_Rapid(PLW *, s16 t) { tg_log("Check_Rapid(" + std::to_string(t) + ")"); }
s32 Command_Type_00(PLW *, s16 level, s16 t, s16 ex) {
    tg_log("Command_Type_00(" + std::to_string(level) + "," + std::to_string(t) + "," + std::to_string(ex) + ")");
    return tg_type00;
}
s32 Command_Type_01(PLW *, s16 level, s16 ex) {
    tg_log("Command_Type_01(" + std::to_string(level) + "," + std::to_string(ex) + ")");
    return tg_type01;
}
void Rapid_Sub(PLW *) { tg_log("Rapid_Sub"); }
void dash_flag_clear(s16 id) { tg_log("dash_flag_clear(" + std::to_string(id) + ")"); }
// Command lists: list 5 starts with a charge step, every other a lever step.
static const s16 tg_lever_list[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0};
static const s16 tg_charge_list[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 0, 0};
static const s16 *const tg_lists[56] = {tg_lever_list, tg_lever_list, tg_lever_list, tg_lever_list,
                                        tg_lever_list, tg_charge_list};
const s16 *const *const player_cmd[20] = {tg_lists, tg_lists};

class CpuDamage : public testing::Test {
  protected:
    PLW *wk = &fx_plw[0];
    PLW *em = &fx_plw[1];
    PiyoriType py{};
    void SetUp() override {
        fx_reset(1, 0);
        tt_clear();
        memset(tg_getup, 0, sizeof tg_getup);
        memset(tg_tech, 0, sizeof tg_tech);
        memset(tg_float, 0, sizeof tg_float);
        tg_calls.clear();
        tg_passive = tg_blow_off = tg_flip = tg_type01 = 0;
        tg_type00 = 1;
        py = {};
        Guard_Type[0] = Guard_Type[1] = 0;
        wk->py = &py;
        wk->wu.rl_waza = 1;  // back is 4, forward 8
    }
    // Runs one frame of the side's mode and gives its word.
    u16 frame(void (*mode)(PLW *)) {
        mode(wk);
        return Lever_Buff[0];
    }
    void enter(u8 mode, u8 sub = 0) {
        CP_No[0][0] = mode;
        CP_No[0][1] = sub;
    }
};

TEST_F(CpuDamage, StunnedSideAlternatesRightAndLeftAtItsInterval) {
    struct Case {
        const char *name;
        s8 break_in;
        bool weak;
        u8 interval;
    } cases[] = {
        {"break-in takes the top level", 2, false, Faint_Rapid_Data[7][3]},
        {"a weak side uses level 0", 2, true, Faint_Rapid_Data[0][3]},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Break_Into_CPU = c.break_in;
        Demo_Flag = c.weak ? 0 : 1;
        Weak_PL = 0;
        py.flag = 1;
        wk->wu.routine_no[1] = 1;
        wk->wu.routine_no[2] = 8;
        enter(10);
        frame(Com_Damage);
        ASSERT_EQ(CP_No[0][1], 9);
        frame(Com_Damage);  // waits for the stun sub-routine
        EXPECT_EQ(CP_No[0][2], 0);
        wk->wu.routine_no[2] = 25;
        wk->wu.routine_no[3] = 1;
        fx_draws.r16 = {3};
        frame(Com_Damage);
        ASSERT_EQ(Timer_01[0], c.interval);
        std::vector<u16> taps;
        std::vector<int> at;
        for (int f = 1; f <= 3 * c.interval + 1; f++) {
            u16 w = frame(Com_Damage);
            if (w != 0) {
                taps.push_back(w);
                at.push_back(f);
            }
        }
        EXPECT_EQ(taps, (std::vector<u16>{8, 4, 8, 4}));
        EXPECT_EQ(at, (std::vector<int>{1, 1 + c.interval, 1 + 2 * c.interval, 1 + 3 * c.interval}));
        wk->wu.routine_no[1] = 0;
        Lever_LR[0] = 0x40;
        EXPECT_EQ(frame(Com_Damage), 0x40);
        EXPECT_EQ(CP_No[0][0], 1);
        EXPECT_EQ(tg_calls, (std::vector<std::string>{"Check_Passive(0)"}));
    }
}

TEST_F(CpuDamage, QuickRecoveryDrawRepeatsEveryOtherFrameUntilDown) {
    wk->wu.routine_no[1] = 1;
    wk->wu.routine_no[2] = 8;  // knocked into the air: marked
    enter(10);
    fx_draws.r32 = {31, 31, 0};
    for (int f = 0; f < 4; f++) EXPECT_EQ(frame(Com_Damage), 4 | 2);
    EXPECT_EQ(fx_draw_log, (std::vector<std::string>{"r32=31", "r32=31"}));
    EXPECT_EQ(Receive_Flag[0], 0);
    frame(Com_Damage);
    EXPECT_EQ(Receive_Flag[0], 1);  // Receive_Data row 1 level 0 is 4
    // Unmarked damage goes straight to the plain recovery.
    SetUp();
    wk->wu.routine_no[1] = 1;
    wk->wu.routine_no[2] = 3;
    enter(10);
    frame(Com_Damage);
    EXPECT_EQ(CP_No[0][1], 1);
    EXPECT_TRUE(fx_draw_log.empty());
}

TEST_F(CpuDamage, PlainRecoveryPutsOutDownOnlyWhenTheFighterAllowsIt) {
    struct Case {
        s8 receive, uot;
        u16 guard_type, word;
    } cases[] = {{1, 1, 0, 2}, {1, 0, 0, 4}, {0, 1, 0, 4}, {0, 0, 2, 4 | 2}};
    for (const Case &c : cases) {
        SetUp();
        wk->wu.routine_no[1] = 1;
        enter(10, 1);
        Receive_Flag[0] = c.receive;
        wk->uot_cd_ok_flag = c.uot;
        Guard_Type[0] = c.guard_type;
        EXPECT_EQ(frame(Com_Damage), c.word);
        EXPECT_EQ(CP_No[0][0], 10);
    }
    wk->wu.routine_no[1] = 0;
    tg_passive = 1;
    enter(10, 1);
    frame(Com_Damage);
    EXPECT_EQ(CP_No[0][0], 10);  // the reaction test took over
    EXPECT_EQ(tg_calls.back(), "Check_Passive(0)");
}

TEST_F(CpuDamage, GetUpChoicesAndTheImmediateWakeUpGuard) {
    struct Case {
        u8 value, sub;
        bool guard_now;
    } cases[] = {{0, 1, false}, {4, 5, false}, {5, 6, false}, {255, 0, true}};
    for (const Case &c : cases) {
        SetUp();
        tg_getup[1][0][7] = c.value;
        tt_guard[1][0][9] = 2;
        wk->wu.routine_no[1] = 1;
        wk->wu.routine_no[2] = 8;
        wk->wu.routine_no[3] = 1;
        enter(10);
        CP_No[0][2] = 1;
        fx_draws.r32 = {7};
        fx_draws.r16 = {9};
        frame(Com_Damage);
        EXPECT_EQ(CP_No[0][1], c.sub);
        EXPECT_EQ(CP_No[0][2], 0);
        EXPECT_EQ(Guard_Type[0], c.guard_now ? 2 : 0);
        EXPECT_EQ(tg_calls.size(), c.guard_now ? 1u : 0u);
    }
}

TEST_F(CpuDamage, WakeUpGuardHoldsItsTypeUntilTheOpponentStopsAttacking) {
    wk->wu.routine_no[1] = 1;
    enter(10, 7);
    frame(Com_Damage);
    EXPECT_EQ(Guard_Type[0], 1);
    EXPECT_EQ(CP_No[0][2], 1);
    wk->wu.routine_no[1] = 0;
    em->wu.routine_no[1] = 4;
    frame(Com_Damage);
    EXPECT_EQ(CP_No[0][0], 10);
    em->wu.routine_no[1] = 0;
    frame(Com_Damage);
    EXPECT_EQ(CP_No[0][0], 1);
    EXPECT_EQ(tg_calls, (std::vector<std::string>{"Check_Guard_Type(0,1)", "Check_Guard_Type(0,1)", "Check_Passive(0)"}));
}

TEST_F(CpuDamage, ReversalCommandFromThePairsOrTheSuperArt) {
    struct Case {
        const char *name;
        s8 ok;
        s16 arts;
        u8 command, power;
    } cases[] = {
        {"a listed pair", 0, 0, 28, 11},
        {"255 takes the first pair's command at power 8", 0, 0, 30, 8},
        {"with the gauge ready, the super art's command", 1, 0, 20, 8},
        {"a super art without a command keeps the first pair's", 1, 1, 30, 8},
    };
    int i = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        u16 pairs[8] = {30, 9, 28, 11, 255, 10, 255, 10};
        memcpy(tg_tech[1][0], pairs, sizeof pairs);
        fx_sa[0].ok = c.ok;
        fx_sa[0].kind_of_arts = c.arts;
        wk->wu.routine_no[1] = 1;
        wk->wu.routine_no[3] = 1;
        wk->wu.cg_type = 12;
        enter(10, 5);
        fx_draws.r32 = {i == 0 ? 1 : 2};
        frame(Com_Damage);
        EXPECT_EQ(CP_No[0][2], 1);
        EXPECT_EQ(CP_Index[0][0], c.command);
        EXPECT_EQ(CP_Index[0][7], c.power);
        i++;
    }
}

TEST_F(CpuDamage, CommandAttackSpPhases) {
    // Phase 0 sets the command up; a lever step ending at once is phase 99.
    EXPECT_EQ(Command_Attack_SP(wk, 1, 3, 0x109), 0);
    EXPECT_EQ(Tech_Index[0], 12);
    EXPECT_EQ(Lever_Pool[0], 0x110);
    EXPECT_EQ(tg_calls, (std::vector<std::string>{"dash_flag_clear(0)", "Check_Rapid(3)"}));
    tg_type00 = -1;
    EXPECT_EQ(Command_Attack_SP(wk, 1, 3, 0x109), 0);
    EXPECT_EQ(CP_Index[0][1], 99);
    EXPECT_EQ(tg_calls.back(), "Command_Type_00(9,3,-1)");
    // A charge step moves on with a non-zero answer; the result is 1 then.
    SetUp();
    Command_Attack_SP(wk, 1, 5, 8);
    tg_type01 = 1;
    EXPECT_EQ(Command_Attack_SP(wk, 1, 5, 8), 1);
    EXPECT_EQ(tg_calls.back(), "Command_Type_01(8,-1)");
    // From phase 2: the held buttons at the mark, then 1 once normal and calm.
    wk->wu.routine_no[1] = 4;
    wk->wu.cg_type = 0x40;
    EXPECT_EQ(Command_Attack_SP(wk, 1, 5, 8), 0);
    EXPECT_EQ(Lever_Buff[0], 0x110);
    EXPECT_EQ(CP_Index[0][1], 3);
    wk->wu.routine_no[1] = 0;
    wk->caution_flag = 1;
    EXPECT_EQ(Command_Attack_SP(wk, 1, 5, 8), 0);
    wk->caution_flag = 0;
    EXPECT_EQ(Command_Attack_SP(wk, 1, 5, 8), 1);
    EXPECT_EQ(tg_calls.back(), "Rapid_Sub");
}

TEST_F(CpuDamage, ThrowEscapeIsPressedOnTheFirstFrameOnlyWhenDrawn) {
    Break_Into_CPU = 2;  // level 17: Exit_Throw_Data row 1 gives 16
    for (int draw : {15, 16}) {
        SetUp();
        Break_Into_CPU = 2;
        wk->wu.routine_no[1] = 3;
        enter(13);
        fx_draws.r32 = {draw};
        std::vector<u16> words;
        for (int f = 0; f < 200; f++) words.push_back(frame(Com_Caught));
        std::vector<u16> expect(200, 0);
        if (draw == 15) {
            for (int f = 0; f < 200; f++) expect[f] = (u16)((f % 2 == 0 ? 8 : 4) | 0xFF0);
        }
        EXPECT_EQ(words, expect) << draw;
    }
}

TEST_F(CpuDamage, HoldingThrowWaitsTwelveFramesThenMashes) {
    em->wu.sp_tech_id = 1;
    wk->wu.routine_no[1] = 3;
    enter(13);
    fx_draws.r16 = {5};
    u8 interval = Rapid_Exit_Data[0][5];
    std::vector<int> at;
    std::vector<u16> taps;
    for (int f = 1; f <= 12 + interval; f++) {
        u16 w = frame(Com_Caught);
        if (w) {
            at.push_back(f);
            taps.push_back(w);
        }
    }
    EXPECT_EQ(at, (std::vector<int>{12, 12 + interval}));
    EXPECT_EQ(taps, (std::vector<u16>{8 | 0xFF0, 4 | 0xFF0}));
    wk->wu.routine_no[1] = 0;
    Lever_LR[0] = 0x20;
    EXPECT_EQ(frame(Com_Caught), 0x20);
    EXPECT_EQ(CP_No[0][0], 1);
}

TEST_F(CpuDamage, ThrowingSideMashesWhileTheThrowHolds) {
    Be_Catch(wk);
    EXPECT_EQ(CP_No[0][0], 15);
    wk->wu.routine_no[1] = 2;
    em->wu.routine_no[1] = 3;
    fx_draws.r16 = {0};
    EXPECT_EQ(frame(Com_Catch), 8 | 0xFF0);
    EXPECT_EQ(Timer_01[0], Rapid_Hit_Data[0][0]);
    em->wu.routine_no[1] = 1;
    Lever_LR[0] = 0x8;
    EXPECT_EQ(frame(Com_Catch), 0x8);
    EXPECT_EQ(CP_No[0][0], 1);
}

TEST_F(CpuDamage, AirActionsPressOnTheirFirstFrameAndAtTheirTimer) {
    tg_float[0][6] = 1;
    fx_draws.r16 = {6};
    Next_Be_Float(wk);
    ASSERT_EQ(CP_No[0][0], 11);
    ASSERT_EQ(CP_No[0][1], 1);
    wk->wu.routine_no[1] = 1;
    EXPECT_EQ(frame(Com_Float), 0x10);
    wk->wu.routine_no[1] = 4;  // the air attack runs
    Lever_Buff[0] = 0;
    EXPECT_EQ(frame(Com_Float), 0);
    EXPECT_EQ(CP_No[0][0], 11);
    wk->wu.routine_no[1] = 0;
    Lever_LR[0] = 0x4;
    EXPECT_EQ(frame(Com_Float), 0x4);
    EXPECT_EQ(CP_No[0][0], 1);
    // Forward (2) and back (3): frames 0, 4, 7, 10 put the lever out.
    for (u8 sub : {2, 3}) {
        SetUp();
        wk->wu.routine_no[1] = 1;
        enter(11, sub);
        std::vector<int> at;
        for (int f = 0; f <= 10; f++) {
            Lever_Buff[0] = 0;
            if (frame(Com_Float)) at.push_back(f);
        }
        EXPECT_EQ(at, (std::vector<int>{0, 4, 7, 10}));
        EXPECT_EQ(Lever_Pool[0], sub == 2 ? 8 : 4);
    }
}

TEST_F(CpuDamage, FloorWaitPutsOutNothingWhileTheOpponentIsDown) {
    enter(14);
    tg_blow_off = 1;
    Lever_LR[0] = 0x8;
    EXPECT_EQ(frame(Com_Wait_Lie), 0);
    EXPECT_TRUE(tg_calls.empty());
    tg_blow_off = 0;
    EXPECT_EQ(frame(Com_Wait_Lie), 0x8);
    EXPECT_EQ(CP_No[0][0], 1);
    EXPECT_EQ(tg_calls, (std::vector<std::string>{"Check_Passive(0)"}));
}

TEST_F(CpuDamage, ThrownOrParryingLeavesTheDamageModes) {
    for (auto mode : {Com_Damage, Com_Float}) {
        SetUp();
        wk->wu.routine_no[1] = 3;
        enter(mode == Com_Damage ? 10 : 11, 1);
        frame(mode);
        EXPECT_EQ(CP_No[0][0], 13);
        SetUp();
        tg_flip = 1;
        wk->wu.routine_no[1] = 1;
        enter(mode == Com_Damage ? 10 : 11, 9);  // not run: the parry took over
        frame(mode);
        EXPECT_EQ(CP_No[0][0], mode == Com_Damage ? 10 : 11);
    }
}

TEST_F(CpuDamage, SubStateOutsideItsTableStops) {
    enter(10, 10);
    EXPECT_EXIT(Com_Damage(wk), testing::ExitedWithCode(1), "stopped: CPU side 0: mode 10 has no sub-state 10");
    enter(11, 4);
    EXPECT_EXIT(Com_Float(wk), testing::ExitedWithCode(1), "stopped: CPU side 0: mode 11 has no sub-state 4");
}
