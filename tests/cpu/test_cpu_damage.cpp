// The damage, air, throw and floor modes: recovery and get-up choices,
// reversals, stun and throw mashing, air actions and the floored-opponent wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CMD_MAIN.h"
#include "EFFECT.h"
#include "Game.h"
#include "Init.h"
#include "Manage.h"
#include "SYS_sub.h"
#include "cpu_fakes.h"
#include "cpu_test_tables.h"
#include "sel_pl.h"

// Writable get-up and air tables in place of the generated ones.
static u8 tg_getup[20][4][32];
static u16 tg_tech[20][4][8];
static s8 tg_float[4][16];
const u8 (&Get_Up_Data)[20][4][32] = tg_getup;
const u16 (&Get_Up_Action_Tech_Data)[20][4][8] = tg_tech;
const s8 (&Float_Attack_Data)[4][16] = tg_float;
// Fighter 1: super art 0 has a command, super art 1 has none.
const s16 Arts_Super_Name_Data[20][3] = {{0, 0, 0}, {20, 255, 21}};

// Recording fakes of the reaction check and the special-move input.
static std::vector<std::string> tg_calls;
static s32 tg_passive, tg_type00, tg_type01;
static void tg_log(const std::string &s) { tg_calls.push_back(s); }
s32 Check_Passive(PLW *wk) {
    tg_log("Check_Passive(" + std::to_string(wk->wu.id) + ")");
    return tg_passive;
}
static s32 tg_trigger, tg_next_shell;
s32 Ck_Passive_Term(PLW *) { return tg_trigger; }
s32 Check_Shell_Another_in_Flip(PLW *) { return tg_next_shell; }
u8 PL_Wins[2];
u8 Counter_hi;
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
// The other list set, read with the side's cmd_sel: its first commands are
// charges.
static const s16 *const tg_lists_sel[56] = {tg_charge_list, tg_charge_list, tg_charge_list, tg_charge_list,
                                            tg_charge_list, tg_charge_list};
const s16 *const *const player_CMD[20] = {tg_lists_sel, tg_lists_sel};
u8 cmd_sel[2];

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
        tg_passive = tg_type01 = tg_trigger = tg_next_shell = 0;
        PL_Wins[0] = PL_Wins[1] = 0;
        Counter_hi = 99;
        tg_type00 = 1;
        py = {};
        Guard_Type[0] = Guard_Type[1] = 0;
        cmd_sel[0] = cmd_sel[1] = 0;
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
        wk->wu.routine_no[3] = 0;
        frame(Com_Damage);  // and for its step past the first frame
        EXPECT_EQ(CP_No[0][2], 0);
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

// Knocked into the air while guarding, the side takes the air mode's first
// sub-state (level 0 of the air table); the juggle that floors it fills the
// stun gauge: the stun goes to the damage mode's mashing, which runs on the
// next frames until the stun is over.
TEST_F(CpuDamage, StunAfterALaunchFromTheGuardIsMashedByTheDamageMode) {
    Break_Into_CPU = 2;  // the stun's top level: Faint_Rapid_Data row 7
    enter(7);
    Timer_00[0] = 10;
    wk->wu.routine_no[1] = 1;
    wk->wu.routine_no[2] = 8;  // knocked into the air
    fx_frame();
    ASSERT_EQ(CP_No[0][0], 11);
    ASSERT_EQ(CP_No[0][1], 0);
    fx_frame();  // still flying: the air mode holds back
    EXPECT_EQ(fx_words.back()[0], 4);
    wk->wu.routine_no[2] = 25;  // the stun, on its first frame
    wk->wu.routine_no[3] = 0;
    fx_frame();
    ASSERT_EQ(CP_No[0][0], 10);
    ASSERT_EQ(CP_No[0][1], 9);
    ASSERT_EQ(CP_No[0][2], 0);
    wk->wu.routine_no[3] = 1;
    fx_draws.r16 = {3};
    fx_frame();
    ASSERT_EQ(CP_No[0][2], 1);
    u8 interval = Faint_Rapid_Data[7][3];
    std::vector<int> at;
    std::vector<u16> taps;
    for (int f = 0; f < 4 * interval; f++) {
        fx_frame();
        u16 w = fx_words.back()[0];
        if (w != 0) {
            at.push_back(f);
            taps.push_back(w);
        }
    }
    ASSERT_EQ(at.size(), 4u);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(at[i], i * interval) << i;
        EXPECT_EQ(taps[i], i % 2 == 0 ? 8 : 4) << i;
    }
    wk->wu.routine_no[1] = 0;  // the stun is over
    fx_frame();
    EXPECT_EQ(CP_No[0][0], 1);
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
    // A break-in draws at the top level, a weak side at level 0 even then.
    struct Case {
        s8 break_in;
        bool weak;
        s8 flag;  // after a draw of 10: level 7 recovers below 22, level 0 below 4
    } cases[] = {{2, false, 1}, {2, true, 0}, {0, true, 0}};
    for (const Case &c : cases) {
        SetUp();
        Break_Into_CPU = c.break_in;
        Demo_Flag = c.weak ? 0 : 1;
        Weak_PL = 0;
        wk->wu.routine_no[1] = 1;
        wk->wu.routine_no[2] = 8;
        enter(10);
        fx_draws.r32 = {10};
        frame(Com_Damage);
        EXPECT_EQ(Receive_Flag[0], c.flag) << int(c.break_in) << " " << c.weak;
    }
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
    // Stunned while recovering, on the ground or in the air's first
    // sub-state: the damage mode's stun mashing (mode 10, sub-state 9 from
    // step 0), the word back without the down the recovery would allow.
    for (u8 mode : {10, 11}) {
        SetUp();
        wk->wu.routine_no[1] = 1;
        wk->wu.routine_no[2] = 25;
        enter(mode, mode == 10 ? 1 : 0);
        CP_No[0][2] = 3;
        Receive_Flag[0] = 1;
        wk->uot_cd_ok_flag = 1;
        EXPECT_EQ(frame(mode == 10 ? Com_Damage : Com_Float), 4) << (int)mode;
        EXPECT_EQ(CP_No[0][0], 10) << (int)mode;
        EXPECT_EQ(CP_No[0][1], 9) << (int)mode;
        EXPECT_EQ(CP_No[0][2], 0) << (int)mode;
    }
    SetUp();
    wk->wu.routine_no[1] = 0;
    tg_passive = 1;
    enter(10, 1);
    frame(Com_Damage);
    EXPECT_EQ(CP_No[0][0], 10);  // the reaction test took over
    EXPECT_EQ(tg_calls.back(), "Check_Passive(0)");
}

TEST_F(CpuDamage, GetUpChoicesAndTheImmediateWakeUpGuard) {
    // The getting-up frame of a knock-down, its get-up draw 7 and, where the
    // guard is drawn at once, the guard type draw 9.
    auto get_up_frame = [this](bool guard_drawn) {
        wk->wu.routine_no[1] = 1;
        wk->wu.routine_no[2] = 8;
        wk->wu.routine_no[3] = 1;
        enter(10);
        CP_No[0][2] = 1;
        fx_draws.r32 = {7};
        if (guard_drawn) fx_draws.r16 = {9};
        frame(Com_Damage);
    };
    struct Case {
        u8 value, sub;
        bool guard_now;
    } cases[] = {{0, 1, false}, {4, 5, false}, {5, 6, false}, {255, 0, true}};
    for (const Case &c : cases) {
        SetUp();
        tg_getup[1][0][7] = c.value;
        tt_guard[1][0][9] = 1;
        get_up_frame(true);
        EXPECT_EQ(CP_No[0][1], c.sub);
        EXPECT_EQ(CP_No[0][2], 0);
        EXPECT_EQ(Guard_Type[0], c.guard_now ? 1 : 0);
        EXPECT_EQ(Lever_Buff[0], c.guard_now ? 4 : 4 | 2);  // a standing guard, else back and down
    }
    // The get-up level: the break-in takes the top (3), a weak side 0 even then.
    for (bool weak : {false, true}) {
        SetUp();
        Break_Into_CPU = 2;
        Demo_Flag = weak ? 0 : 1;
        Weak_PL = 0;
        tg_getup[1][3][7] = 4;
        tg_getup[1][0][7] = 5;
        get_up_frame(false);
        EXPECT_EQ(CP_No[0][1], weak ? 6 : 5) << weak;
    }
    // The wake-up guard drawn at once reads the guard mode's level: the clock's
    // level or 10 with the break-in, a weak side 0 over the break-in, plus
    // CC_Value[0] in every case, then the difficulty's adjustment.
    struct Level {
        const char *name;
        s16 clock;
        s8 break_in;
        bool weak;
        u8 cc, difficulty;
        s16 level;
    } levels[] = {
        {"the clock's level", 700, 0, false, 0, 3, 3},
        {"plus CC_Value", 700, 0, false, 1, 3, 4},
        {"the break-in's top", 0, 2, false, 0, 3, 10},
        {"the break-in plus CC_Value, at the easiest difficulty", 0, 2, false, 1, 0, 8},
        {"a weak side over the break-in, plus CC_Value", 0, 2, true, 1, 3, 1},
    };
    for (const Level &c : levels) {
        SCOPED_TRACE(c.name);
        SetUp();
        Control_Time = c.clock;
        Break_Into_CPU = c.break_in;
        Demo_Flag = c.weak ? 0 : 1;
        Weak_PL = 0;
        CC_Value[0] = c.cc;
        for (_SAVE_W &sw : save_w) sw.Difficulty = c.difficulty;
        for (s8 lv = 0; lv < 11; lv++) tt_guard[1][lv][9] = lv;  // the level as the drawn type
        for (int lv = 0; lv < 4; lv++) tg_getup[1][lv][7] = 255;
        get_up_frame(true);
        EXPECT_EQ(CP_No[0][1], 0);
        EXPECT_EQ(Guard_Type[0], c.level);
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
    EXPECT_EQ(frame(Com_Damage), 4);  // standing guard: back alone
    EXPECT_EQ(CP_No[0][0], 10);
    em->wu.routine_no[1] = 0;
    frame(Com_Damage);
    EXPECT_EQ(CP_No[0][0], 1);
    EXPECT_EQ(tg_calls, (std::vector<std::string>{"Check_Passive(0)"}));
    // No longer hit when it starts: out at once. Still hit, its recovery mark
    // ends it too once the opponent is not attacking.
    struct Case {
        const char *name;
        u8 step;
        s16 group, opponent;
        u8 cg_type;
        u8 mode_after;
    } cases[] = {
        {"not hit on its first frame: out", 0, 0, 4, 0, 1},
        {"recovery mark, opponent attacking: holds", 1, 1, 4, 0x40, 10},
        {"recovery mark, opponent done: out", 1, 1, 0, 0x40, 1},
        {"still hit without the mark: holds", 1, 1, 0, 0, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        wk->wu.routine_no[1] = c.group;
        wk->wu.cg_type = c.cg_type;
        em->wu.routine_no[1] = c.opponent;
        enter(10, 8);
        CP_No[0][2] = c.step;
        frame(Com_Damage);
        EXPECT_EQ(CP_No[0][0], c.mode_after);
    }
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

// The wake-up specials' own steps: back to the recovery while the fighter is
// not yet down, to the stun mash in the stun, out when the reaction is over;
// the fixed move starts at its mark and ends with the fighter's attack.
TEST_F(CpuDamage, WakeUpSpecialStepsAndExits) {
    struct Case {
        const char *name;
        u8 sub, step;
        s16 group, state, rno3;
        u8 cg_type;
        u8 sub_after, step_after, mode_after;
        bool done = false;  // the command input reports its end (normal and calm)
    } cases[] = {
        {"not down yet: back to the recovery", 4, 1, 1, 12, 0, 9, 0, 0, 10},
        {"stunned: the stun mash", 5, 1, 1, 25, 1, 0, 9, 1, 10},
        {"reaction over before the mark: out", 4, 0, 0, 12, 1, 9, 0, 0, 1},
        {"no mark yet: waits", 4, 0, 1, 12, 1, 0, 4, 0, 10},
        {"the fixed move's mark", 4, 0, 1, 12, 1, 9, 4, 1, 10},
        {"the reversal's mark is another", 5, 0, 1, 12, 1, 9, 5, 0, 10},
        {"fixed move still attacking: waits", 4, 2, 4, 12, 1, 0, 4, 2, 10},
        {"fixed move no longer attacking: out", 4, 2, 2, 12, 1, 0, 0, 0, 1},
        {"fixed move at its recovery mark: out", 4, 2, 4, 12, 1, 0x40, 0, 0, 1},
        // The command's answer moves the steps on: step 1 to step 2, step 2
        // out; only the fixed move also leaves when its attack is over.
        {"reversal entered: its second step", 5, 1, 0, 12, 1, 0, 5, 2, 10, true},
        {"reversal not yet entered: waits", 5, 1, 1, 12, 1, 0, 5, 1, 10},
        {"reversal over: out", 5, 2, 0, 12, 1, 0, 5, 0, 1, true},
        {"fixed move over: out", 4, 2, 0, 12, 1, 0, 4, 0, 1, true},
        {"reversal no longer attacking: still waits for its command", 5, 2, 2, 12, 1, 0, 5, 2, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        wk->wu.routine_no[1] = c.group;
        wk->wu.routine_no[2] = c.state;
        wk->wu.routine_no[3] = c.rno3;
        wk->wu.cg_type = c.cg_type;
        wk->caution_flag = c.done ? 0 : 1;
        enter(10, c.sub);
        CP_No[0][2] = c.step;
        CP_Index[0][1] = 2;
        frame(Com_Damage);
        EXPECT_EQ(CP_No[0][0], c.mode_after);
        if (c.mode_after != 10) continue;
        EXPECT_EQ(CP_No[0][1], c.sub_after);
        EXPECT_EQ(CP_No[0][2], c.step_after);
        if (c.sub == 4 && c.step == 0 && c.step_after == 1) {
            EXPECT_EQ(CP_Index[0][0], 46);
            EXPECT_EQ(CP_Index[0][7], 8);
            EXPECT_EQ(CP_Index[0][1], 0);
        }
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
    // A lever step that goes on, or a charge not yet held long enough: phase 1, 0.
    for (s16 tech : {3, 5}) {
        SetUp();
        Command_Attack_SP(wk, 1, tech, 8);
        tg_type00 = 1;
        tg_type01 = 0;
        EXPECT_EQ(Command_Attack_SP(wk, 1, tech, 8), 0) << tech;
        EXPECT_EQ(CP_Index[0][1], 1) << tech;
    }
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
    // The command comes from the list the fighter reads its input against:
    // with the side's cmd_sel the other set, where command 3 is a charge.
    // The charge's sub-phase starts afresh whatever a cut script left there.
    for (u8 sel : {0, 1}) {
        SetUp();
        cmd_sel[0] = sel;
        CP_Index[0][2] = 2;
        Command_Attack_SP(wk, 1, 3, 8);
        EXPECT_EQ(CP_Index[0][2], 0) << +sel;
        Command_Attack_SP(wk, 1, 3, 8);
        EXPECT_EQ(tg_calls.back(), sel ? "Command_Type_01(8,-1)" : "Command_Type_00(8,3,-1)") << +sel;
    }
}

TEST_F(CpuDamage, ThrowEscapeIsPressedOnTheFirstFrameOnlyWhenDrawn) {
    // Level 17: Exit_Throw_Data row 1 gives 16; the rank row 17 gives 28.
    struct {
        int draw;
        s8 rank;
        bool escapes;
    } cases[] = {{15, 0, true}, {16, 0, false}, {27, 1, true}, {28, 1, false}};
    for (auto &c : cases) {
        SetUp();
        Break_Into_CPU = 2;
        EM_Rank = c.rank;
        wk->wu.routine_no[1] = 3;
        enter(13);
        fx_draws.r32 = {c.draw};
        std::vector<u16> words;
        for (int f = 0; f < 200; f++) words.push_back(frame(Com_Caught));
        std::vector<u16> expect(200, 0);
        if (c.escapes) {
            for (int f = 0; f < 200; f++) expect[f] = (u16)((f % 2 == 0 ? 8 : 4) | 0xFF0);
        }
        EXPECT_EQ(words, expect) << c.draw << " rank " << +c.rank;
    }
    // Without the break-in: the clock's level on the difficulty's row, plus
    // CC_Value[0]. Clock 376 on row 3 is level 4 (chance 1), 5 with CC_Value 1
    // (chance 2).
    struct {
        u8 cc;
        int draw;
        bool escapes;
    } levels[] = {{0, 0, true}, {0, 1, false}, {1, 1, true}, {1, 2, false}};
    for (auto &c : levels) {
        SetUp();
        Control_Time = 376;
        CC_Value[0] = c.cc;
        wk->wu.routine_no[1] = 3;
        enter(13);
        fx_draws.r32 = {c.draw};
        EXPECT_EQ(frame(Com_Caught), c.escapes ? 8 | 0xFF0 : 0) << +c.cc << " " << c.draw;
    }
    // Let go in another state than the normal one: the hit test takes over.
    wk->wu.routine_no[1] = 1;
    frame(Com_Caught);
    EXPECT_EQ(CP_No[0][0], 10);
    EXPECT_EQ(Lever_Buff[0], 2);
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
    // The break-in presses at the top level's interval; a throw that is over
    // on the own side lets go though the opponent is still held.
    SetUp();
    Break_Into_CPU = 2;
    Be_Catch(wk);
    wk->wu.routine_no[1] = 2;
    em->wu.routine_no[1] = 3;
    fx_draws.r16 = {2};
    frame(Com_Catch);
    EXPECT_EQ(Timer_01[0], Rapid_Hit_Data[3][2]);
    wk->wu.routine_no[1] = 0;
    frame(Com_Catch);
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
    // Forward (2) and back (3) by the move direction: frames 0, 4, 7, 10
    // put the lever out.
    struct {
        s8 rl_waza;
        u8 sub;
        u16 lever;
    } cases[] = {{1, 2, 8}, {1, 3, 4}, {0, 2, 4}, {0, 3, 8}};
    for (auto &c : cases) {
        SetUp();
        wk->wu.rl_waza = c.rl_waza;
        wk->wu.routine_no[1] = 1;
        enter(11, c.sub);
        std::vector<int> at;
        for (int f = 0; f <= 10; f++) {
            Lever_Buff[0] = 0;
            if (frame(Com_Float)) at.push_back(f);
        }
        EXPECT_EQ(at, (std::vector<int>{0, 4, 7, 10}));
        EXPECT_EQ(Lever_Pool[0], c.lever) << "rl_waza " << (int)c.rl_waza << ", sub-state " << (int)c.sub;
    }
    // No longer hit on a frame of its timer: the free mode, and the routine
    // still puts this frame's lever out.
    SetUp();
    wk->wu.routine_no[1] = 1;
    enter(11, 2);
    for (int f = 0; f < 4; f++) frame(Com_Float);
    wk->wu.routine_no[1] = 0;
    Lever_LR[0] = 0;
    EXPECT_EQ(frame(Com_Float), 0x8);
    EXPECT_EQ(CP_No[0][0], 1);
    // No longer hit on its very first frame: the tap still goes out, and the
    // free mode starts from sub-states 0.
    SetUp();
    wk->wu.routine_no[1] = 0;
    enter(11, 3);
    EXPECT_EQ(frame(Com_Float), 0x4);
    EXPECT_EQ(CP_No[0][0], 1);
    EXPECT_EQ(CP_No[0][1], 0);
    EXPECT_EQ(CP_No[0][2], 0);
}

TEST_F(CpuDamage, FloorWaitPutsOutNothingWhileTheOpponentIsDown) {
    enter(14);
    em->wu.routine_no[1] = 1;  // blown into the air
    em->wu.routine_no[2] = 8;
    em->wu.xyz[1].disp.pos = 20;
    Lever_LR[0] = 0x8;
    EXPECT_EQ(frame(Com_Wait_Lie), 0);
    EXPECT_TRUE(tg_calls.empty());
    em->wu.xyz[1].disp.pos = 0;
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
        wk->wu.routine_no[1] = 0;
        wk->wu.routine_no[2] = 31;  // a parry
        enter(mode == Com_Damage ? 10 : 11, 9);
        frame(mode);
        EXPECT_EQ(CP_No[0][0], 12);
        EXPECT_EQ(CP_No[0][1], 2);
    }
}

TEST_F(CpuDamage, SubStateOutsideItsTableStops) {
    enter(10, 10);
    EXPECT_EXIT(Com_Damage(wk), testing::ExitedWithCode(1), "stopped: CPU side 0: mode 10 has no sub-state 10");
    enter(11, 4);
    EXPECT_EXIT(Com_Float(wk), testing::ExitedWithCode(1), "stopped: CPU side 0: mode 11 has no sub-state 4");
}

// ---- Guard and parry -----------------------------------------------------

class CpuGuard : public CpuDamage {
  protected:
    void SetUp() override {
        CpuDamage::SetUp();
        Attack_Flag[0] = 1;
        Attack_Counter[0] = 5;
        Guard_Counter[0] = -1;
        PL_Distance[0] = 10;
        em->wu.hit_range = 5;
        em->wu.routine_no[1] = 4;
        em->wu.att_hit_ok = 1;
        Resume_Lever[0][0] = 0;
    }
};

TEST_F(CpuGuard, AttackJudgedNotToBeGuardedIsNotJudgedAgain) {
    memset(tt_guard, 3, sizeof tt_guard);
    EXPECT_EQ(Check_Guard(wk), 0);
    EXPECT_EQ(Guard_Counter[0], 5);
    EXPECT_EQ(fx_draw_log, (std::vector<std::string>{"r16=0"}));
    EXPECT_EQ(Check_Guard(wk), 0);
    EXPECT_EQ(fx_draw_log.size(), 1u);
    Attack_Counter[0] = 6;  // a new attack is judged
    Check_Guard(wk);
    EXPECT_EQ(fx_draw_log.size(), 2u);
}

TEST_F(CpuGuard, GuardEntersModeSevenWithAFreshColumn) {
    tt_guard[1][0][4] = 2;
    fx_draws.r16ex = {4};
    EXPECT_EQ(Check_Guard(wk), 1);  // difficulty 3: kind_of_waza 0 is never parried
    EXPECT_EQ(CP_No[0][0], 7);
    EXPECT_EQ(Timer_00[0], 10);
    EXPECT_EQ(Guard_Type[0], 2);
    EXPECT_EQ(Lever_Buff[0], 4 | 2);
    // Out of reach: nothing.
    SetUp();
    PL_Distance[0] = (s16)(Com_Width_Data[0] + com_hit_range(em->wu.hit_range) + 1);
    EXPECT_EQ(Check_Guard(wk), 0);
    EXPECT_TRUE(fx_draw_log.empty());
}

TEST_F(CpuGuard, GuardLeverIsBackWithDownForLowGuards) {
    struct Case {
        u16 type;
        u8 pat, guard_bits;
        u16 word;
    } cases[] = {
        {1, 0, 8, 4}, {2, 0, 0, 4 | 2}, {0, 0, 8, 4 | 2}, {0, 0, 0x18, 4}, {0, 20, 8, 4}, {0, 31, 8, 4 | 2},
    };
    for (const Case &c : cases) {
        Guard_Type[0] = c.type;
        em->wu.pat_status = c.pat;
        em->wu.att.guard = c.guard_bits;
        Check_Guard_Type(wk, em);
        EXPECT_EQ(Lever_Buff[0], c.word) << c.type << " " << (int)c.pat << " " << (int)c.guard_bits;
    }
    wk->wu.rl_waza = 0;
    Guard_Type[0] = 1;
    Check_Guard_Type(wk, em);
    EXPECT_EQ(Lever_Buff[0], 8);
}

TEST_F(CpuGuard, HoldingForwardThroughTwoFramesBecomesAGuard) {
    EXPECT_EQ(Check_Flip_GO(wk, 0), 1);
    EXPECT_EQ(Lever_Buff[0], 8);
    EXPECT_EQ(Flip_Counter[0], 1);
    Resume_Lever[0][0] = 8;
    EXPECT_EQ(Check_Flip_GO(wk, 0), 0);
    EXPECT_EQ(Flip_Counter[0], 255);
    EXPECT_EQ(CP_No[0][0], 7);
    EXPECT_EQ(Guard_Type[0], 0);
    // Against a low attack the tap is down; with no hit possible nothing is set.
    SetUp();
    em->wu.pat_status = 32;
    Check_Flip_GO(wk, 0);
    EXPECT_EQ(Lever_Buff[0], 2);
    SetUp();
    em->wu.att_hit_ok = 0;
    Lever_Buff[0] = 0x77;
    EXPECT_EQ(Check_Flip_GO(wk, 0), 0);
    EXPECT_EQ(Lever_Buff[0], 0x77);
}

TEST_F(CpuGuard, ParryTechniqueByDifficultyAndKind) {
    struct Case {
        u8 difficulty, kind;
        s32 parry;
    } cases[] = {{0, 2, 0}, {0, 9, 0}, {1, 1, 0}, {1, 2, 1}, {5, 7, 1}, {5, 8, 0},
                 {6, 1, 0}, {6, 2, 1}, {6, 40, 1}, {7, 0, 1}, {7, 255, 1}};
    for (const Case &c : cases) {
        for (_SAVE_W &sw : save_w) sw.Difficulty = c.difficulty;
        em->wu.kind_of_waza = c.kind;
        EXPECT_EQ(Check_Flip_Tech(em), c.parry) << (int)c.difficulty << " " << (int)c.kind;
    }
}

TEST_F(CpuGuard, FighterSixteenWithItsArtParriesMostDrawsAtAZeroChance) {
    fx_reset(16, 0);
    for (_SAVE_W &sw : save_w) sw.Difficulty = 6;  // level 1; kind 2 may be parried
    em->wu.kind_of_waza = 2;
    wk->py = &py;
    fx_sa[0].ok = -1;
    fx_sa[0].kind_of_arts = 2;
    Counter_hi = 99;
    ASSERT_EQ(Flip_Data[16][1], 0);
    int parries = 0;
    for (int r = 0; r < 32; r++) {
        fx_draws.r32 = {r};
        parries += Check_Flip_Term(wk, nullptr);
    }
    EXPECT_GE(parries, 20);
    fx_sa[0].kind_of_arts = 1;
    parries = 0;
    for (int r = 0; r < 32; r++) {
        fx_draws.r32 = {r};
        parries += Check_Flip_Term(wk, nullptr);
    }
    EXPECT_EQ(parries, 0);
}

TEST_F(CpuGuard, GuardModeHoldsTenFramesThenRedrawsForTheSameAttack) {
    Next_Be_Guard(wk, em, 1);
    Guard_Counter[0] = 5;  // judged already: no draw while it holds
    tt_guard[1][0][3] = 2;
    for (int f = 1; f < 10; f++) EXPECT_EQ(frame(Com_Guard), 4) << f;
    fx_draws.r16 = {3};
    EXPECT_EQ(frame(Com_Guard), 4);  // same attack: kept
    EXPECT_TRUE(fx_draw_log.empty());
    Attack_Counter[0] = 6;
    EXPECT_EQ(frame(Com_Guard), 4 | 2);  // a new attack: drawn, type 2
    EXPECT_EQ(Guard_Counter[0], 6);
    EXPECT_EQ(CP_No[0][0], 7);
}

TEST_F(CpuGuard, GuardModeEnds) {
    struct Case {
        const char *name;
        s32 trigger;
        s16 area;
        u8 kind;
        s16 tech;
        u8 mode;
        s8 counter;
        bool reaction = false;
        bool still_attacking = false;
    } cases[] = {
        {"a trigger: reaction with bit 1", 1, 0, 0, 0, 7, 2},
        {"area D: free", 0, 3, 8, 0, 1, 0},
        {"kind 8: trigger 28", 0, 1, 8, 28, 1, 0},
        {"kind 0x18: trigger 14", 0, 2, 0x18, 14, 1, 0},
        {"kind 0x30: trigger 14", 0, 0, 0x30, 14, 1, 0},
        {"area C otherwise: free", 0, 2, 0x10, 0, 1, 0},
        {"kind 8 with a reaction for trigger 28: it runs", 0, 1, 8, 28, 6, 0, true},
        {"still attacking, but neither in block stun nor in its attack: ends", 0, 3, 8, 0, 1, 0, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.reaction) memset(tt_passive[1][1][28], 7, sizeof tt_passive[1][1][28]);
        Next_Be_Guard(wk, em, 0);
        Timer_00[0] = 1;
        Attack_Flag[0] = c.still_attacking ? 1 : 0;
        em->wu.routine_no[1] = 0;
        tg_trigger = c.trigger;
        Area_Number[0] = c.area;
        Type_of_Attack[0] = c.kind;
        frame(Com_Guard);
        EXPECT_EQ(Passive_Mode, 4);
        EXPECT_EQ(VS_Tech[0], c.tech);
        EXPECT_EQ(CP_No[0][0], c.mode);
        EXPECT_EQ(Counter_Attack[0], c.counter);
    }
    // Knocked into the air: the air mode.
    SetUp();
    Next_Be_Guard(wk, em, 0);
    wk->wu.routine_no[1] = 1;
    wk->wu.routine_no[2] = 9;
    frame(Com_Guard);
    EXPECT_EQ(CP_No[0][0], 11);
    // Thrown while guarding, close or against a projectile: the thrown mode,
    // with the reaction flags of the guard dropped.
    for (void (*mode)(PLW *) : {Com_Guard, Com_Guard_VS_Shell}) {
        SetUp();
        enter(mode == Com_Guard ? 7 : 9);
        Timer_00[0] = 5;
        Passive_Flag[0] = 1;
        Counter_Attack[0] = 2;
        Guard_Flag[0] = 1;
        wk->wu.routine_no[1] = 3;
        frame(mode);
        EXPECT_EQ(CP_No[0][0], 13);
        EXPECT_EQ(Passive_Flag[0], 0);
        EXPECT_EQ(Counter_Attack[0], 0);
        EXPECT_EQ(Guard_Flag[0], 0);
    }
}

TEST_F(CpuGuard, SameKindRunLooksForTriggerThirtyTwo) {
    struct Case {
        s16 opponent;
        u8 ring[4];
        int coin;
        bool fires;
    } cases[] = {
        {0, {0, 0, 0, 0}, 1, true},  {0, {0, 0, 0, 5}, 1, false}, {0, {1, 1, 1, 5}, 0, true},
        {0, {2, 2, 2, 2}, 0, false}, {0, {1, 1, 0, 1}, 0, false}, {4, {3, 3, 5, 5}, 0, true},
        {4, {3, 3, 5, 5}, 1, false}, {4, {3, 3, 3, 5}, 1, true},  {0, {3, 3, 3, 3}, 0, false},
        {4, {3, 1, 3, 3}, 0, false},
    };
    for (const Case &c : cases) {
        SetUp();
        em->player_number = c.opponent;
        Next_Be_Guard(wk, em, 0);
        Timer_00[0] = 1;
        Attack_Flag[0] = 0;
        Area_Number[0] = 1;
        memcpy(Attack_Count_Buff[0], c.ring, 4);
        fx_draws.r32 = {c.coin};
        frame(Com_Guard);
        // Trigger 32 is read as 28.
        EXPECT_EQ(VS_Tech[0], c.fires ? 28 : 0) << c.opponent << " " << (int)c.ring[0] << c.coin;
        EXPECT_EQ(CP_No[0][0], 1);  // the test tables hold no reaction
    }
}

TEST_F(CpuGuard, ProjectileGuardHoldsTenFramesWithFighterEighteensDistance) {
    static WORK_Other shell;
    struct Case {
        s16 fighter;
        s16 shell_x;
        s16 routine1;
        bool leaves;
        u8 facing = 1;
        u8 shell_state = 0;  // routine_no[0]; 2 while vanishing
        s16 shell_id = 13;
    } cases[] = {
        {1, 320, 1, false}, {1, 320, 0, true}, {18, 348, 1, false}, {18, 348, 0, false}, {18, 360, 1, true},
        // Facing left, "ahead" is the other way.
        {18, 240, 1, true, 0}, {18, 260, 1, false, 0}, {18, 360, 1, false, 0},
        // A projectile that vanishes, or one that is not a projectile of kind 13.
        {1, 320, 1, true, 1, 2}, {18, 348, 1, true, 1, 2}, {1, 320, 1, true, 1, 0, 12},
    };
    for (const Case &c : cases) {
        SetUp();
        wk->player_number = c.fighter;
        wk->wu.rl_waza = c.facing;
        memset(&shell, 0, sizeof shell);
        shell.wu.be_flag = 1;
        shell.wu.id = c.shell_id;
        shell.wu.routine_no[0] = c.shell_state;
        shell.wu.xyz[0].disp.pos = c.shell_x;  // the CPU stands at 300 facing right
        Shell_Address[0] = &shell;
        CP_No[0][0] = 9;
        Timer_00[0] = 10;
        wk->wu.routine_no[1] = 1;
        for (int f = 0; f < 10; f++) frame(Com_Guard_VS_Shell);
        EXPECT_EQ(CP_No[0][0], 9);
        wk->wu.routine_no[1] = c.routine1;
        frame(Com_Guard_VS_Shell);
        EXPECT_EQ(CP_No[0][0], c.leaves ? 1 : 9) << c.fighter << " " << c.shell_x;
    }
}

TEST_F(CpuGuard, ParryStringFindsTheNextProjectileOrEnds) {
    static WORK_Other next;
    memset(&next, 0, sizeof next);
    next.wu.be_flag = 1;
    next.wu.id = 13;
    next.wu.att.guard = 1;
    struct Case {
        const char *name;
        s32 t;
        s32 draw;
        u8 mode, sub;
        u8 counter;
        bool last_alive;  // the projectile that hit last is still a live one (no strength left)
        u8 guard = 1;
        bool other_last = false;  // the last hitter is a live effect of another kind, with strength
    } cases[] = {
        {"none: free, no further parry", 0, 0, 1, 0, 255, false},
        {"none, but the last one still flies: after-parry", 0, 0, 12, 2, 1, true},
        {"more than 16 frames away: after-parry", 17, 0, 12, 2, 1, false},
        {"in time, drawn: waits for it", 12, 0, 12, 4, 1, false},
        {"the draw says guard", 12, 31, 9, 0, 255, false},
        {"the draw says guard, not low for a projectile with 0x10", 12, 31, 9, 0, 255, false, 0x11},
        {"eight frames away, no wait left: after-parry", 8, 0, 12, 2, 1, false},
        {"none, the last hitter not a projectile: free", 0, 0, 1, 0, 255, false, 1, true},
    };
    static WORK_Other other;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        next.wu.att.guard = c.guard;
        Shell_Address[0] = &next;
        if (c.last_alive) wk->wu.dmg_adrs = &next.wu;
        if (c.other_last) {
            memset(&other, 0, sizeof other);
            other.wu.be_flag = 1;
            other.wu.id = 12;
            other.wu.vital_new = 300;
            wk->wu.dmg_adrs = &other.wu;
        }
        tg_next_shell = c.t;
        wk->wu.routine_no[2] = 31;
        CP_No[0][0] = 12;
        CP_No[0][1] = 3;
        Timer_01[0] = 8;
        fx_draws.r32 = {c.draw};
        frame(Com_Flip);
        EXPECT_EQ(CP_No[0][0], c.mode);
        EXPECT_EQ(CP_No[0][1], c.sub);
        EXPECT_EQ(Flip_Counter[0], c.counter);
        if (c.mode == 9) {
            EXPECT_EQ(Lever_Buff[0], (c.guard & 0x10) ? 4 : 4 | 2);
        }
        if (c.sub == 4) {
            EXPECT_EQ(Timer_00[0], 4);
        }
    }
    // Not yet in a parry sub-routine: the string waits, nothing counted.
    SetUp();
    next.wu.att.guard = 1;
    Shell_Address[0] = &next;
    tg_next_shell = 12;
    CP_No[0][0] = 12;
    CP_No[0][1] = 3;
    Timer_01[0] = 8;
    Flip_Counter[0] = 1;
    frame(Com_Flip);
    EXPECT_EQ(CP_No[0][0], 12);
    EXPECT_EQ(CP_No[0][1], 3);
    EXPECT_EQ(Flip_Counter[0], 1);
    // The projectile that hit last, still alive with strength, is the next one.
    SetUp();
    next.wu.vital_new = 300;
    wk->wu.dmg_adrs = &next.wu;
    wk->wu.routine_no[2] = 31;
    CP_No[0][0] = 12;
    CP_No[0][1] = 3;
    Timer_01[0] = 8;
    frame(Com_Flip);
    EXPECT_EQ(CP_No[0][1], 4);
    EXPECT_EQ(Timer_00[0], 15);
    // The string stops at the difficulty's maximum.
    Flip_Counter[0] = (u8)(emGetMaxBlocking() - 1);
    CP_No[0][1] = 3;
    frame(Com_Flip);
    EXPECT_EQ(CP_No[0][1], 2);
}

// Sub-state 3 follows a projectile string: the parry step against a
// projectile marks it with 8 in the shared timer, read when the parry has
// come. The fighter's parry puts its CPU in the free mode before the parry
// test sees it, and a script may run in between: the mark outlasts both. The
// guard decision's parry of the opponent's own attack clears the mark, so
// that parry is an ordinary one (sub-state 2, the counter-attack draw).
TEST_F(CpuGuard, OnlyTheParryStepMarksAProjectileString) {
    auto parrying = [&] {
        wk->wu.routine_no[1] = 0;
        wk->wu.routine_no[2] = 31;
    };
    Next_Be_Flip(wk, 8);
    parrying();
    frame(Com_Flip);
    EXPECT_EQ(CP_No[0][0], 12);
    EXPECT_EQ(CP_No[0][1], 3);

    // The way the game takes: the parry sends the CPU to the free mode, a
    // script starts, and the parry test comes there.
    SetUp();
    Next_Be_Flip(wk, 8);
    Next_Be_Free(wk);
    enter(2);
    parrying();
    EXPECT_EQ(Check_Flip(wk), 1);
    EXPECT_EQ(CP_No[0][0], 12);
    EXPECT_EQ(CP_No[0][1], 3);

    SetUp();
    Timer_01[0] = 8;
    for (_SAVE_W &sw : save_w) sw.Difficulty = 7;  // every attack may be parried
    fx_draws.r32 = {0};
    ASSERT_EQ(Check_Guard(wk), 1);
    ASSERT_EQ(CP_No[0][0], 12);
    frame(Com_Flip);  // the tap
    ASSERT_EQ(CP_No[0][2], 1);
    parrying();
    frame(Com_Flip);
    EXPECT_EQ(CP_No[0][0], 12);
    EXPECT_EQ(CP_No[0][1], 2);
}

TEST_F(CpuGuard, ParryModeWaitsOutItsStepsThenLeaves) {
    auto leaves = [&] {
        return CP_No[0][0] == 1 && std::find(tg_calls.begin(), tg_calls.end(), "Check_Passive(0)") != tg_calls.end();
    };
    // The wait after the parry lever: nine frames of countdown, then the
    // reaction check or free.
    enter(12, 0);
    CP_No[0][2] = 1;
    Timer_00[0] = 2;
    frame(Com_Flip);
    EXPECT_EQ(CP_No[0][0], 12);
    EXPECT_EQ(Timer_00[0], 1);
    frame(Com_Flip);
    EXPECT_TRUE(leaves());
    // A parry taken during that wait switches to the after-parry step.
    SetUp();
    enter(12, 0);
    CP_No[0][2] = 1;
    Timer_00[0] = 2;
    wk->wu.routine_no[2] = 31;
    frame(Com_Flip);
    EXPECT_EQ(CP_No[0][0], 12);
    EXPECT_EQ(CP_No[0][1], 2);
    EXPECT_EQ(Timer_00[0], 15);
    // Parried in the air: waits for the landing, then leaves with the flags cleared.
    SetUp();
    enter(12, 1);
    Passive_Flag[0] = 1;
    wk->wu.xyz[1].disp.pos = 10;
    frame(Com_Flip);
    EXPECT_EQ(CP_No[0][0], 12);
    EXPECT_TRUE(tg_calls.empty());
    wk->wu.xyz[1].disp.pos = 0;
    frame(Com_Flip);
    EXPECT_TRUE(leaves());
    EXPECT_EQ(Passive_Flag[0], 0);
    // Landing with a reaction found: the reaction check has the CPU, not the free mode.
    SetUp();
    enter(12, 1);
    tg_passive = 1;
    frame(Com_Flip);
    EXPECT_EQ(CP_No[0][0], 12);
    EXPECT_EQ(tg_calls, (std::vector<std::string>{"Check_Passive(0)"}));
    // After the parry: nothing is drawn while it lasts; once it is over one
    // draw decides, and with no reaction found the CPU leaves.
    SetUp();
    enter(12, 2);
    Flip_Flag[0] = 1;
    wk->wu.routine_no[2] = 31;
    frame(Com_Flip);
    EXPECT_EQ(CP_No[0][1], 2);
    EXPECT_TRUE(fx_draw_log.empty());
    wk->wu.routine_no[2] = 0;
    fx_draws.r32 = {0};
    frame(Com_Flip);
    EXPECT_EQ(fx_draw_log.size(), 1u);
    EXPECT_TRUE(leaves());
    EXPECT_EQ(Flip_Flag[0], 0);
    EXPECT_EQ(VS_Tech[0], 0);  // the lowest level's cell is 0: no counter
    // At the break-in's level the same draw turns to the counter trigger.
    SetUp();
    enter(12, 2);
    Flip_Flag[0] = 1;
    Break_Into_CPU = 2;
    fx_draws.r32 = {0};
    frame(Com_Flip);
    Break_Into_CPU = 0;
    EXPECT_EQ(VS_Tech[0], 13);
    EXPECT_EQ(Flip_Flag[0], 0);
    // The counter trigger with a reaction for it: the reaction runs.
    SetUp();
    enter(12, 2);
    Break_Into_CPU = 2;
    Area_Number[0] = 1;
    memset(tt_passive[1][1][13], 7, sizeof tt_passive[1][1][13]);
    fx_draws.r32 = {0};
    frame(Com_Flip);
    Break_Into_CPU = 0;
    EXPECT_EQ(CP_No[0][0], 6);
    EXPECT_EQ(Pattern_Index[0], 7);
    EXPECT_EQ(Counter_Attack[0], 1);
}

TEST_F(CpuGuard, ParryStringWaitThenParriesTheNextProjectileOrLetsGo) {
    static WORK_Other next;
    struct Case {
        const char *name;
        u8 facing;  // rl_waza: 1 has forward at 8, 0 at 4
        bool alive;
        u8 guard_bits;
        u16 lever;  // at the end of the wait; letting go puts out the held lever (8 here)
        u8 mode, sub, step;
    } cases[] = {
        {"low projectile: parry down", 1, true, 1, 2, 12, 0, 1},
        {"high projectile, facing one way: parry forward", 1, true, 2, 8, 12, 0, 1},
        {"high projectile, facing the other: parry forward", 0, true, 2, 4, 12, 0, 1},
        {"no guard bits: free", 1, true, 0, 8, 1, 0, 0},
        {"gone before the wait ends: free", 0, false, 1, 8, 1, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        memset(&next, 0, sizeof next);
        next.wu.be_flag = c.alive;
        next.wu.id = 13;
        next.wu.att.guard = c.guard_bits;
        Shell_Address[0] = &next;
        wk->wu.rl_waza = c.facing;
        CP_No[0][0] = 12;
        CP_No[0][1] = 4;
        CP_No[0][2] = 0;
        Flip_Counter[0] = 1;
        Timer_00[0] = 2;
        Lever_Buff[0] = 6;
        Lever_LR[0] = 8;
        frame(Com_Flip);
        // Still waiting: nothing but the count moves.
        EXPECT_EQ(CP_No[0][0], 12);
        EXPECT_EQ(CP_No[0][1], 4);
        EXPECT_EQ(Timer_00[0], 1);
        EXPECT_EQ(Flip_Counter[0], 1);
        u16 lever = frame(Com_Flip);
        EXPECT_EQ(lever, c.lever);
        EXPECT_EQ(CP_No[0][0], c.mode);
        EXPECT_EQ(CP_No[0][1], c.sub);
        if (c.mode == 12) {
            EXPECT_EQ(CP_No[0][2], c.step);
            EXPECT_EQ(Timer_00[0], 9);
            EXPECT_EQ(Flip_Counter[0], 1);
        } else {
            EXPECT_EQ(Flip_Counter[0], 255);
        }
    }
}

TEST_F(CpuGuard, JumpGuardStepWaitsWhileTheOpponentIsHigh) {
    Attack_Flag[0] = 0;
    VS_Jump_Guard(wk);
    EXPECT_EQ(CP_Index[0][1], 1);
    em->wu.xyz[1].disp.pos = 25;
    VS_Jump_Guard(wk);
    EXPECT_EQ(CP_Index[0][0], 0);
    em->wu.xyz[1].disp.pos = 24;
    Passive_Flag[0] = 1;
    VS_Jump_Guard(wk);
    EXPECT_EQ(CP_Index[0][0], 1);
    EXPECT_EQ(CP_Index[0][1], 0);
    EXPECT_EQ(Passive_Flag[0], 0);
}

TEST_F(CpuGuard, ParryStepAgainstAProjectileTakesTheShellLever) {
    static WORK_Other shell;
    memset(&shell, 0, sizeof shell);
    shell.wu.be_flag = 1;
    shell.wu.id = 13;
    Shell_Address[0] = &shell;
    for (u8 bits : {0, 1, 2}) {
        shell.wu.att.guard = bits;
        Next_Be_Flip(wk, 8);
        EXPECT_EQ(CP_No[0][0], 12);
        EXPECT_EQ(CP_No[0][2], 1);
        EXPECT_EQ(Timer_01[0], 8);
        EXPECT_EQ(Lever_Buff[0], bits == 0 ? 0 : bits == 1 ? 2 : 8);
    }
}

TEST_F(CpuGuard, GuardLevelsOfTheDecisionAndOfTheRedraw) {
    // The decision: weak side 2, then 10 with the break-in (the break-in wins),
    // else plus CC_Value. The redraw in mode 7: the weak side wins over the
    // break-in and CC_Value is added in every case. EM_Rank reads row 17.
    struct Case {
        const char *name;
        s8 break_in, rank;
        bool weak;
        u8 cc;
        s16 row, decision_level, redraw_level;
    } cases[] = {
        {"clock level", 0, 0, false, 0, 1, 0, 0},
        {"plus CC_Value", 0, 0, false, 3, 1, 3, 3},
        {"break-in", 2, 0, false, 0, 1, 10, 10},
        {"break-in with CC_Value", 2, 0, false, 3, 1, 10, 10},
        {"weak side", 0, 0, true, 1, 1, 3, 3},
        {"weak side with the break-in", 2, 0, true, 1, 1, 10, 3},
        {"rank row", 0, 1, false, 0, 17, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Decision: every cell says "do not guard" but the expected ones.
        SetUp();
        Break_Into_CPU = c.break_in;
        EM_Rank = c.rank;
        CC_Value[0] = c.cc;
        if (c.weak) Demo_Flag = 0;
        memset(tt_guard, 3, sizeof tt_guard);
        memset(tt_guard[c.row][c.decision_level], 1, sizeof tt_guard[0][0]);
        EXPECT_EQ(Check_Guard(wk), 1);
        EXPECT_EQ(CP_No[0][0], 7);
        EXPECT_EQ(Guard_Type[0], 1);
        // Redraw for a new attack while the guard holds: type 2 only from the expected cells.
        memset(tt_guard, 1, sizeof tt_guard);
        memset(tt_guard[c.row][c.redraw_level], 2, sizeof tt_guard[0][0]);
        Timer_00[0] = 1;
        Attack_Counter[0] = 6;
        frame(Com_Guard);
        EXPECT_EQ(Guard_Type[0], 2);
        EXPECT_EQ(Guard_Counter[0], 6);
    }
}

TEST_F(CpuGuard, ParryDrawCorrection) {
    struct Case {
        s16 vital;
        u8 wins, opponent_wins, clock_hi;
        s32 sum;
    } cases[] = {
        {160, 0, 0, 99, 0}, {48, 0, 0, 99, 1}, {49, 0, 0, 99, 0}, {160, 0, 1, 99, 2}, {160, 1, 0, 99, 0},
        {160, 1, 1, 99, 0}, {160, 0, 0, 14, 1}, {160, 0, 0, 15, 0}, {48, 0, 2, 3, 4},
    };
    for (const Case &c : cases) {
        wk->wu.vital_new = c.vital;
        PL_Wins[0] = c.wins;
        PL_Wins[1] = c.opponent_wins;
        Counter_hi = c.clock_hi;
        EXPECT_EQ(Flip_Term_Correct(wk), c.sum) << c.vital << " " << (int)c.wins << ":" << (int)c.opponent_wins << " "
                                                << (int)c.clock_hi;
    }
}

TEST_F(CpuGuard, AParryOrGuardTakenFirstStopsTheModeOrStep) {
    // A fighter found in a parry sub-routine switches the guard modes to the
    // parry mode before anything else of their frame runs.
    struct Case {
        const char *name;
        u8 mode;
        u8 timer01;
        s16 y;
        u8 flip_counter;
        u8 new_mode, sub;
    } cases[] = {
        {"mode 7: parry", 7, 0, 0, 0, 12, 2},
        {"mode 7: parry in a projectile string", 7, 8, 0, 0, 12, 3},
        {"mode 7: parry above the floor", 7, 0, 10, 0, 12, 1},
        {"mode 7: parries forbidden", 7, 0, 0, 255, 7, 0},
        {"mode 9: parry", 9, 0, 0, 0, 12, 2},
        {"mode 9: parries forbidden", 9, 0, 0, 255, 9, 0},
    };
    static WORK_Other shell;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        memset(&shell, 0, sizeof shell);
        shell.wu.be_flag = 1;
        shell.wu.id = 13;
        shell.wu.xyz[0].disp.pos = 320;
        Shell_Address[0] = &shell;
        enter(c.mode);
        Timer_00[0] = 5;
        Timer_01[0] = c.timer01;
        Flip_Counter[0] = c.flip_counter;
        wk->wu.routine_no[2] = 31;
        wk->wu.xyz[1].disp.pos = c.y;
        frame(c.mode == 7 ? Com_Guard : Com_Guard_VS_Shell);
        EXPECT_EQ(CP_No[0][0], c.new_mode);
        EXPECT_EQ(CP_No[0][1], c.sub);
        EXPECT_EQ(Timer_00[0], c.new_mode == 12 ? 15 : 4);
    }
    // The jump guard step: a guard decided on either of its frames leaves the
    // step where it is.
    SetUp();
    EXPECT_EQ(Check_Guard(wk), 1);
    SetUp();
    VS_Jump_Guard(wk);
    EXPECT_EQ(CP_No[0][0], 7);
    EXPECT_EQ(CP_Index[0][1], 0);
    SetUp();
    CP_Index[0][1] = 1;
    VS_Jump_Guard(wk);
    EXPECT_EQ(CP_No[0][0], 7);
    EXPECT_EQ(CP_Index[0][0], 0);
    EXPECT_EQ(CP_Index[0][1], 1);
}

// ---- Reaction-trigger state tests ----------------------------------------

TEST_F(CpuGuard, LimitedAttackLimitByTechniqueAndOpponent) {
    struct Case {
        s16 opponent, tech;
        s16 highest;  // the last animation step that fires with limit 0
    } cases[] = {{3, 7, 2}, {10, 7, 1}, {17, 7, 1}, {0, 7, 0}, {5, 7, 0}, {3, 6, 0}, {10, 8, 0}};
    for (const Case &c : cases) {
        for (s16 step = 0; step <= 3; step++) {
            SetUp();
            em->player_number = c.opponent;
            em->wu.pat_status = 1;
            em->wu.kind_of_waza = 2;
            em->wu.cgd_type = 3;
            em->wu.cg_ix = (s16)(step * 3 + 2);
            PASSIVE_X = 0;
            s32 fired = Check_Limited_Attack(wk, em, c.tech, 1, 2, 0);
            EXPECT_EQ(fired, step <= c.highest ? 1 : 0) << c.opponent << " " << c.tech << " " << step;
            if (fired) {
                EXPECT_EQ(VS_Tech[0], c.tech);
                EXPECT_EQ(Limited_Flag[0], 1);
                EXPECT_EQ(Counter_Attack[0], 1);
                EXPECT_EQ(PASSIVE_X, 1);
            }
        }
    }
    // A step size of 0 is step 0; a negative kind never matches; an old attack fails.
    SetUp();
    em->wu.pat_status = 1;
    em->wu.kind_of_waza = 0x80;
    em->wu.cg_ix = 50;
    em->wu.cgd_type = 0;
    EXPECT_EQ(Check_Limited_Attack(wk, em, 6, 1, -128, 0), 0);
    em->wu.kind_of_waza = 2;
    EXPECT_EQ(Check_Limited_Attack(wk, em, 6, 1, 2, 0), 1);
    Last_Attack_Counter[0] = Attack_Counter[0];
    EXPECT_EQ(Check_Limited_Attack(wk, em, 6, 1, 2, 0), 0);
}

TEST_F(CpuGuard, StandCountIsSignedEightBit) {
    Attack_Flag[0] = 0;
    em->wu.routine_no[1] = 0;
    Standing_Master_Timer[0] = 127;
    Standing_Timer[0] = 126;
    Area_Number[0] = 0;
    fx_draws.r16 = {0};
    EXPECT_EQ(Check_Stand(wk, em, 9), 1);
    EXPECT_EQ(Standing_Master_Timer[0], Standing_Time_Data[1][0][0]);
    EXPECT_EQ(VS_Tech[0], 9);
    Standing_Master_Timer[0] = 127;
    EXPECT_EQ(Check_Stand(wk, em, 9), 0);  // 127 + 1 wraps to -128
    EXPECT_EQ(Standing_Timer[0], -128);
    em->wu.routine_no[1] = 4;
    EXPECT_EQ(Check_Stand(wk, em, 9), 0);
    EXPECT_EQ(Standing_Timer[0], -128);
}

TEST_F(CpuGuard, SquatFiresAtItsLimitAndClearsWhenTheOpponentStops) {
    Attack_Flag[0] = 0;
    em->wu.routine_no[1] = 0;
    em->wu.pat_status = 32;
    Squat_Master_Timer[0] = 0;
    EXPECT_EQ(Check_VS_Squat(wk, em, 8, 33, 32), 1);  // a limit of 0 fires on the first call
    Squat_Timer[0] = 0;
    Squat_Master_Timer[0] = 200;
    for (int call = 1; call < 200; call++) ASSERT_EQ(Check_VS_Squat(wk, em, 8, 33, 32), 0) << call;
    EXPECT_EQ(Check_VS_Squat(wk, em, 8, 33, 32), 1);
    // Either of the two statuses counts.
    Squat_Timer[0] = 10;
    em->wu.pat_status = 33;
    EXPECT_EQ(Check_VS_Squat(wk, em, 8, 33, 32), 0);
    EXPECT_EQ(Squat_Timer[0], 11);
    struct Stop {
        const char *name;
        u8 pat;
        s16 y, routine1;
        s8 attack;
    } stops[] = {{"stands", 0, 0, 0, 0}, {"leaves the floor", 32, 5, 0, 0}, {"leaves its normal state", 33, 0, 1, 0},
                 {"attacks", 33, 0, 0, 1}};
    for (const Stop &s : stops) {
        Squat_Timer[0] = 50;
        em->wu.pat_status = s.pat;
        em->wu.xyz[1].disp.pos = s.y;
        em->wu.routine_no[1] = s.routine1;
        Attack_Flag[0] = s.attack;
        EXPECT_EQ(Check_VS_Squat(wk, em, 8, 33, 32), 0) << s.name;
        EXPECT_EQ(Squat_Timer[0], 0) << s.name;
    }
}

TEST_F(CpuGuard, DashAfterItsFirstStep) {
    em->wu.routine_no[1] = 0;
    em->wu.routine_no[2] = 5;
    EXPECT_EQ(Check_Dash(wk, em, 4), 0);
    em->wu.routine_no[3] = 1;
    EXPECT_EQ(Check_Dash(wk, em, 4), 1);
    EXPECT_EQ(VS_Tech[0], 4);
}
