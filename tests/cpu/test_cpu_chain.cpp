// The reaction chain frame by frame through the real driver: a script step's
// reaction check sees the opponent jump in or a projectile come, the triggers
// and the selection choose, and the side runs the reaction, anti-projectile or
// guard mode. Only the scripts themselves and the fighter engine are fakes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CMD_MAIN.h"
#include "EFFECT.h"
#include "HITCHECK.h"
#include "cpu_fakes.h"
#include "cpu_test_tables.h"
#include "passive.h"

static std::vector<std::string> tc_log;
static std::string n(long v) { return std::to_string(v); }

// Every own-initiative script step makes the reaction check, as the step
// primitives do; the other scripts log what they were asked to run.
static void tc_step(PLW *wk) { Check_Passive(wk); }
static void tc_script(const char *name, PLW *wk) {
    s16 id = wk->wu.id;
    tc_log.push_back(std::string(name) + "(" + n(CP_No[id][0]) + "," + n(Pattern_Index[id]) + ")");
}
#define TC_STEP(name) \
    void name(PLW *wk) { tc_step(wk); }
#define TC_SCRIPT(name) \
    void name(PLW *wk) { tc_script(#name, wk); }
TC_STEP(Computer00) TC_STEP(Computer01) TC_STEP(Computer02) TC_STEP(Computer03) TC_STEP(Computer04)
TC_STEP(Computer05) TC_STEP(Computer06) TC_STEP(Computer07) TC_STEP(Computer08) TC_STEP(Computer09)
TC_STEP(Computer10) TC_STEP(Computer11) TC_STEP(Computer12) TC_STEP(Computer13) TC_STEP(Computer14)
TC_STEP(Computer15) TC_STEP(Computer16) TC_STEP(Computer17) TC_STEP(Computer18) TC_STEP(Computer19)
TC_SCRIPT(Passive00) TC_SCRIPT(Passive01) TC_SCRIPT(Passive02) TC_SCRIPT(Passive03) TC_SCRIPT(Passive04)
TC_SCRIPT(Passive05) TC_SCRIPT(Passive06) TC_SCRIPT(Passive07) TC_SCRIPT(Passive08) TC_SCRIPT(Passive09)
TC_SCRIPT(Passive10) TC_SCRIPT(Passive11) TC_SCRIPT(Passive12) TC_SCRIPT(Passive13) TC_SCRIPT(Passive14)
TC_SCRIPT(Passive15) TC_SCRIPT(Passive16) TC_SCRIPT(Passive17) TC_SCRIPT(Passive18) TC_SCRIPT(Passive19)
TC_SCRIPT(Follow02)
TC_SCRIPT(Shell00) TC_SCRIPT(Shell01) TC_SCRIPT(Shell03) TC_SCRIPT(Shell04) TC_SCRIPT(Shell05)
TC_SCRIPT(Shell07) TC_SCRIPT(Shell11) TC_SCRIPT(Shell12) TC_SCRIPT(Shell13) TC_SCRIPT(Shell14)
void Decide_Follow_Menu(PLW *) {}

// Fighter engine and neighbours of the defence modes.
u8 PL_Wins[2];
u8 Counter_hi;
void Check_Rapid(PLW *, s16) {}
s32 Command_Type_00(PLW *, s16, s16, s16) { return 0; }
s32 Command_Type_01(PLW *, s16, s16) { return 0; }
void Rapid_Sub(PLW *) {}
void dash_flag_clear(s16) {}
static const s16 tc_list[16] = {0};
static const s16 *const tc_lists[56] = {tc_list};
const s16 *const *const player_cmd[20] = {tc_lists};
const s16 *const *const player_CMD[20] = {tc_lists};
u8 cmd_sel[2];

// The opponent's projectile slots; the attack box's front edge is the x.
static WORK_Other tc_shell;
static bool tc_has_shell;
s32 get_vs_shell_adrs(WORK *wk, s16 id, s16 pos, WORK_Other **out) {
    if (!tc_has_shell || wk->id != 1 || pos != 0) return 0;
    *out = &tc_shell;
    return tc_shell.master_id == id;
}
s16 get_att_head_position(WORK *wk) { return wk->xyz[0].disp.pos; }

class CpuChain : public testing::Test {
  protected:
    PLW *wk = &fx_plw[0];
    PLW *em = &fx_plw[1];
    void SetUp() override {
        fx_reset(0, 1);
        tt_clear();
        tc_log.clear();
        memset(&tc_shell, 0, sizeof tc_shell);
        tc_has_shell = false;
        PL_Wins[0] = PL_Wins[1] = 0;
        Counter_hi = 99;
        em->wu.old_pos[0] = em->wu.xyz[0].disp.pos;
        // Initialise, then the free mode chooses an own-initiative script.
        fx_frame();
        fx_frame();
        ASSERT_EQ(CP_No[0][0], 2);
    }
};

TEST_F(CpuChain, JumpInIsAnsweredByTheReactionScript) {
    s16 area = Area_Number[0];
    // The jump-in is a two-row situation on the eight-step level division.
    for (auto &lv : tt_passive[area][0][3]) memset(lv, 7, sizeof lv);
    for (auto &lv : tt_passive[area][0][4]) memset(lv, 7, sizeof lv);
    em->wu.pat_status = 14;
    em->wu.mvxy.a[1].real.h = 6;
    fx_frame();  // the step's reaction check
    EXPECT_EQ(CP_No[0][0], 6);
    EXPECT_EQ(Counter_Attack[0], 1);
    EXPECT_EQ(Passive_Flag[0], 1);
    fx_frame();
    EXPECT_EQ(tc_log, (std::vector<std::string>{"Passive00(6,7)"}));
}

TEST_F(CpuChain, JumpInWithoutAnAnswerPausesTheJumpTestInThatArea) {
    s16 area = Area_Number[0];
    em->wu.pat_status = 14;
    em->wu.mvxy.a[1].real.h = 6;
    fx_frame();
    EXPECT_EQ(CP_No[0][0], 2);
    EXPECT_EQ(Jump_Pass_Timer[0][area], 120);
    EXPECT_TRUE(tc_log.empty());
}

TEST_F(CpuChain, ProjectileIsAnsweredByTheAntiProjectileScriptOrTheGuard) {
    struct Case {
        s16 x;
        bool guard;
    } cases[] = {{500, false}, {380, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x);
        SetUp();
        tc_has_shell = true;
        tc_shell.master_id = 1;
        tc_shell.wu.id = 13;
        tc_shell.wu.be_flag = 1;
        tc_shell.wu.routine_no[0] = 1;
        tc_shell.wu.type = 40;  // kind 0
        tc_shell.wu.xyz[0].disp.pos = c.x;
        tc_shell.wu.mvxy.a[0].sp = -0x40000;
        fx_draws.r16 = {12};
        fx_draws.r32 = {0, 0};  // the walk-in test draws first, then the answer
        fx_frame();
        EXPECT_EQ(Shell_Address[0], &tc_shell);
        u8 script = VS_Shell_Active_Data[0][0][emLevelRemake(Setup_Lv08(0), 8, 0)][12];
        ASSERT_NE(script, 0);
        if (c.guard) {
            EXPECT_EQ(CP_No[0][0], 9);
            EXPECT_EQ(Lever_Buff[0] & 0xC, 4);  // back, facing right
            fx_frame();
            EXPECT_EQ(CP_No[0][0], 9);
            EXPECT_TRUE(tc_log.empty());
        } else {
            EXPECT_EQ(CP_No[0][0], 8);
            fx_frame();
            EXPECT_EQ(tc_log, (std::vector<std::string>{"Shell00(8," + n(script) + ")"}));
        }
    }
}
