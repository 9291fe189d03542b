// The script-running modes, the reaction check and the projectile decisions,
// over recording fakes of the script dispatchers, the state tests, the guard
// and parry tests and a projectile scan over per-side slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CMD_MAIN.h"
#include "EFFECT.h"
#include "Game.h"
#include "HITCHECK.h"
#include "Init.h"
#include "Manage.h"
#include "SYS_sub.h"
#include "cpu_fakes.h"
#include "cpu_test_tables.h"
#include "passive.h"

// ---- Fakes ---------------------------------------------------------------

static void tr_log(const std::string &s) { fx_calls.push_back(s); }
static std::string n(long v) { return std::to_string(v); }

// The script dispatchers log fighter, mode and script number.
static void tr_script(const char *name, PLW *wk) {
    s16 id = wk->wu.id;
    // Mode and script number are read at the moment of the call, so a script number that the mode
    // clamped first is logged as it ran, not as the test asked for it.
    tr_log(std::string(name) + "(" + n(wk->player_number) + "," + n(CP_No[id][0]) + "," + n(Pattern_Index[id]) + ")");
}
// Stringizing the name makes each stub log the function that was really reached, so a wrong entry
// in a per-fighter dispatch table shows up as a different name in the log.
#define TR_SCRIPT(name) \
    void name(PLW *wk) { tr_script(#name, wk); }
TR_SCRIPT(Computer00) TR_SCRIPT(Computer01) TR_SCRIPT(Computer02) TR_SCRIPT(Computer03) TR_SCRIPT(Computer04)
TR_SCRIPT(Computer05) TR_SCRIPT(Computer06) TR_SCRIPT(Computer07) TR_SCRIPT(Computer08) TR_SCRIPT(Computer09)
TR_SCRIPT(Computer10) TR_SCRIPT(Computer11) TR_SCRIPT(Computer12) TR_SCRIPT(Computer13) TR_SCRIPT(Computer14)
TR_SCRIPT(Computer15) TR_SCRIPT(Computer16) TR_SCRIPT(Computer17) TR_SCRIPT(Computer18) TR_SCRIPT(Computer19)
TR_SCRIPT(Passive00) TR_SCRIPT(Passive01) TR_SCRIPT(Passive02) TR_SCRIPT(Passive03) TR_SCRIPT(Passive04)
TR_SCRIPT(Passive05) TR_SCRIPT(Passive06) TR_SCRIPT(Passive07) TR_SCRIPT(Passive08) TR_SCRIPT(Passive09)
TR_SCRIPT(Passive10) TR_SCRIPT(Passive11) TR_SCRIPT(Passive12) TR_SCRIPT(Passive13) TR_SCRIPT(Passive14)
TR_SCRIPT(Passive15) TR_SCRIPT(Passive16) TR_SCRIPT(Passive17) TR_SCRIPT(Passive18) TR_SCRIPT(Passive19)
TR_SCRIPT(Follow02)
TR_SCRIPT(Shell00) TR_SCRIPT(Shell01) TR_SCRIPT(Shell03) TR_SCRIPT(Shell04) TR_SCRIPT(Shell05)
TR_SCRIPT(Shell07) TR_SCRIPT(Shell11) TR_SCRIPT(Shell12) TR_SCRIPT(Shell13) TR_SCRIPT(Shell14)

static u16 tr_follow_menu;
void Decide_Follow_Menu(PLW *wk) {
    tr_log("Decide_Follow_Menu");
    // The chosen script goes straight into Pattern_Index, where mode 4 finds it on the next frame;
    // FollowUpWaitChoosesTheMenuWhenItsTimerRunsOut relies on this hand-over.
    Pattern_Index[wk->wu.id] = tr_follow_menu;
}

// State tests and the trigger scan: each answers its queued value.
static s32 tr_blow, tr_thrown, tr_lie, tr_term4, tr_term0, tr_flip, tr_flip_term;
s32 Check_Blow_Off(PLW *, PLW *, s16 v) {
    tr_log("blow " + n(v));
    return tr_blow;
}
s32 Check_Thrown(PLW *, PLW *) {
    tr_log("thrown");
    // The technique is written only with a non-zero answer. Tests that want a reaction fill the
    // whole of tt_passive with one value, so their result does not hang on this number.
    if (tr_thrown) VS_Tech[0] = 25;
    return tr_thrown;
}
s32 Check_Lie(PLW *) {
    tr_log("lie");
    return tr_lie;
}
s32 Ck_Passive_Term(PLW *) {
    tr_log("term " + n(Passive_Mode));
    // The reaction check scans twice with different values of Passive_Mode. Mode 4 is the full
    // scan, anything else takes the dash-only answer, and the logged mode tells the two apart.
    s32 r = Passive_Mode == 4 ? tr_term4 : tr_term0;
    if (r) VS_Tech[0] = 8;
    return r;
}
s32 Check_Flip(PLW *wk) {
    tr_log("Check_Flip");
    // The fake changes the mode itself, so a caller that sees a non-zero answer has to return
    // without touching CP_No; the script mode tests then expect mode 12.
    if (tr_flip) CP_No[wk->wu.id][0] = 12;
    return tr_flip;
}
s32 Check_Flip_Term(PLW *, PLW *) {
    tr_log("Check_Flip_Term");
    return tr_flip_term;
}
void Check_Guard_Type(PLW *, PLW *) { tr_log("Check_Guard_Type"); }
void dash_flag_clear(s16 id) { tr_log("dash_flag_clear(" + n(id) + ")"); }

// Projectile slots per side; the attack box's front edge is the x.
static WORK_Other tr_shells[2][8];
static bool tr_present[2][8];
s32 get_vs_shell_adrs(WORK *wk, s16 id, s16 pos, WORK_Other **out) {
    // An empty slot leaves *out untouched. A filled slot with another owner stores its address but
    // still answers 0, so both look the same to a caller that goes by the result, and both end its
    // scan. The side of wk picks the slot row, while id is the owner asked for.
    if (!tr_present[wk->id][pos]) return 0;
    *out = &tr_shells[wk->id][pos];
    return tr_shells[wk->id][pos].master_id == id;
}
s16 get_att_head_position(WORK *wk) { return wk->xyz[0].disp.pos; }

static u8 tv_shell[20][4][8][16];
// The code under test reads the table through this const reference while the tests write tv_shell.
// The indexes are fighter, projectile kind, level and drawn column.
const u8 (&VS_Shell_Active_Data)[20][4][8][16] = tv_shell;

// ---- Fixture -------------------------------------------------------------

class CpuReact : public testing::Test {
  protected:
    PLW *wk = &fx_plw[0];
    PLW *em = &fx_plw[1];
    // Many tests call SetUp again inside their case loop, so everything a case can change must be
    // put back by reset, or one case would leak into the next.
    void SetUp() override { reset(0); }
    // The CPU (side 0, fighter f) faces right at x 300; the opponent stands at
    // x 400 in its normal state.
    void reset(s16 f) {
        fx_reset(f, 1);
        tt_clear();
        memset(tv_shell, 0, sizeof tv_shell);
        memset(tr_shells, 0, sizeof tr_shells);
        memset(tr_present, 0, sizeof tr_present);
        // These are file-level statics that outlive a fixture object. At zero every state test and
        // scan answers no, so a case sets just the ones it needs.
        tr_blow = tr_thrown = tr_lie = tr_term4 = tr_term0 = tr_flip = tr_flip_term = 0;
        tr_follow_menu = 0;
        wk->wu.vital_new = 160;
    }
    // A projectile of the opponent in slot k of side `side`, flying left
    // towards the CPU from x, 4 pixels a frame.
    WORK_Other &shell(int side, int k, s16 x, u8 type = 40) {
        WORK_Other &s = tr_shells[side][k];
        tr_present[side][k] = true;
        // The owner is the opponent whichever row the slot is in, so shell(0, 0, 420) gives a
        // projectile in the CPU's own slots that counts against it. Slots must be filled from 0
        // without a gap, since a scan stops at the first empty one.
        s.master_id = 1;
        s.wu.routine_no[0] = 1;
        s.wu.rl_flag = 0;
        s.wu.type = type;
        s.wu.xyz[0].disp.pos = x;
        // Speeds are 16.16 fixed point: 0x40000 / 0x10000 is 4 pixels, and the minus sign means
        // leftwards.
        s.wu.mvxy.a[0].sp = -0x40000;
        return s;
    }
    void difficulty(u8 d) {
        for (_SAVE_W &s : save_w) s.Difficulty = d;
    }
    std::vector<std::string> calls() const { return fx_calls; }
};

using Log = std::vector<std::string>;

// ---- The reaction check ------------------------------------------------

TEST_F(CpuReact, ReactionCheckOrder) {
    // The setters are plain function pointers, which works because their lambdas capture nothing
    // and change globals only. The log is compared whole, so an extra call, a missing one or a
    // changed order fails the case.
    struct Case {
        const char *name;
        void (*set)(void);
        s32 result;
        Log log;
        u8 mode;
    } cases[] = {
        {"a counter running", [] { Counter_Attack[0] = 1; }, 0, {}, 0},
        {"a pierce menu", [] { Pierce_Menu[0] = 1; }, 0, {}, 0},
        {"knocked down first", [] { tr_blow = tr_thrown = tr_lie = 1; }, -1, {"blow 0"}, 14},
        {"walk-in answered",
         [] {
             tr_thrown = 1;
             // A non-zero entry counts as an answer and moves the CPU to mode 6. With the table
             // left at zero the same walk-in is seen but the check carries on, as the next case
             // shows.
             memset(tt_passive, 5, sizeof tt_passive);
         },
         1, {"blow 0", "thrown"}, 6},
        {"walk-in without an answer goes on",
         [] { tr_thrown = 1; }, 0, {"blow 0", "thrown", "lie", "term 4", "Check_Guard(0)", "term 0"}, 0},
        {"a reaction running: the guard check alone",
         [] {
             Passive_Flag[0] = 1;
             fx_check_guard = 1;
         },
         1, {"blow 0", "thrown", "Check_Guard(0)"}, 0},
        {"a parry running: the guard check alone", [] { Flip_Flag[0] = 1; }, 0, {"blow 0", "thrown", "Check_Guard(0)"},
         0},
        {"lying", [] { tr_lie = 1; }, 1, {"blow 0", "thrown", "lie"}, 0},
        {"lying without an answer goes on", [] { tr_lie = -1; }, 0,
         {"blow 0", "thrown", "lie", "term 4", "Check_Guard(0)", "term 0"}, 0},
        {"full scan answered",
         [] {
             tr_term4 = 1;
             memset(tt_passive, 5, sizeof tt_passive);
         },
         1, {"blow 0", "thrown", "lie", "term 4"}, 6},
        {"full scan without an answer: the guard",
         [] {
             // The scan finds something but tt_passive is still zero, so there is no script to run
             // and the check falls through to the guard, which takes it.
             tr_term4 = 1;
             fx_check_guard = 1;
         },
         1, {"blow 0", "thrown", "lie", "term 4", "Check_Guard(0)"}, 0},
        {"the dash-only scan answered",
         [] {
             tr_term0 = 1;
             memset(tt_passive, 5, sizeof tt_passive);
         },
         1, {"blow 0", "thrown", "lie", "term 4", "Check_Guard(0)", "term 0"}, 6},
        {"the dash-only scan without an answer", [] { tr_term0 = 1; }, -1,
         {"blow 0", "thrown", "lie", "term 4", "Check_Guard(0)", "term 0"}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.set();
        // Result and mode are checked apart because neither implies the other: a guard gives 1
        // with the mode unchanged, and -1 comes both with mode 14 after a knock-down and with mode
        // 0 after an unanswered dash-only scan.
        EXPECT_EQ(Check_Passive(wk), c.result);
        EXPECT_EQ(calls(), c.log);
        EXPECT_EQ(CP_No[0][0], c.mode);
    }
}

TEST_F(CpuReact, FullScanRunsOnlyForNormalAttackAndClassFive) {
    for (s16 routine : {0, 1, 2, 3, 4, 5, 6, 9, 10, -1, 300}) {
        SCOPED_TRACE(routine);
        SetUp();
        em->wu.routine_no[1] = routine;
        Check_Passive(wk);
        bool full = routine == 0 || routine == 4 || routine == 5;
        // Six calls is the complete fall-through: blow, thrown, lie, term 4, the guard and term 0.
        // The routine values -1 and 300 lie far outside the usual ones and must count as no full
        // scan.
        EXPECT_EQ(calls().size(), full ? 6u : 3u);
    }
}

TEST_F(CpuReact, ProjectileComesBeforeTheGuardAndTheScan) {
    shell(1, 0, 420);
    memset(tv_shell, 5, sizeof tv_shell);
    Passive_Flag[0] = 1;
    EXPECT_EQ(Check_Passive(wk), 1);
    EXPECT_EQ(CP_No[0][0], 8);
    // Neither the guard nor a scan is in the log although a reaction is running, which shows that
    // the projectile check took the frame before either was asked.
    EXPECT_EQ(calls(), (Log{"blow 0", "thrown"}));
}

TEST_F(CpuReact, IgnoreTimerFallsByTwoWhenTheCheckRunsTwice) {
    Shell_Ignore_Timer[0] = 5;
    em->wu.routine_no[1] = 1;  // no full scan: the projectile check again
    Check_Passive(wk);
    // The timer falls by one per projectile check. With the opponent in routine 1 the check runs
    // twice, 5 to 3; back in routine 0 it runs once, 3 to 2.
    EXPECT_EQ(Shell_Ignore_Timer[0], 3);
    em->wu.routine_no[1] = 0;
    Check_Passive(wk);
    EXPECT_EQ(Shell_Ignore_Timer[0], 2);
}

// ---- Projectiles -----------------------------------------------------------

TEST_F(CpuReact, ProjectilesTheCheckLeavesAlone) {
    struct Case {
        const char *name;
        void (*spoil)(WORK_Other &);
        bool scan_goes_on = true;
    } cases[] = {
        {"vanishing", [](WORK_Other &s) { s.wu.routine_no[1] = 2; }},
        {"moving the CPU's way", [](WORK_Other &s) { s.wu.rl_flag = 1; }},
        {"not in flight", [](WORK_Other &s) { s.wu.routine_no[0] = 0; }},
        {"behind", [](WORK_Other &s) { s.wu.xyz[0].disp.pos = 250; }},
        {"left alone", [](WORK_Other &s) { s.wu.charset_id = 2; }},
        {"diagonal", [](WORK_Other &s) { s.wu.type = 38; }},
        {"another side's: the scan ends", [](WORK_Other &s) { s.master_id = 0; }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The projectile starts as one the CPU would answer, and spoil changes a single property,
        // so the refusal can come from that property alone.
        c.spoil(shell(1, 0, 420));
        EXPECT_EQ(Check_Shell(wk), 0);
        // A projectile left alone must not use up a random draw, since that would shift the
        // numbers of all later decisions.
        EXPECT_TRUE(fx_draw_log.empty());
        EXPECT_EQ(CP_No[0][0], 0);
        // The scan goes on past a projectile it leaves alone.
        shell(1, 1, 420);
        // Slot 0 still holds the spoiled projectile. For most cases the scan steps over it and
        // answers slot 1, but a slot with another owner ends the scan, so slot 1 is never reached.
        EXPECT_EQ(Check_Shell(wk), c.scan_goes_on);
        if (c.scan_goes_on) {
            EXPECT_EQ(Shell_Address[0], &tr_shells[1][1]);
        }
    }
}

// Facing left the front is the other side: a projectile from the left,
// moving right, is answered; one at its back, to the right, is left alone.
TEST_F(CpuReact, FacingLeftTheProjectileBehindIsTheOneToTheRight) {
    struct {
        s16 x;
        bool answered;
    } cases[] = {{200, true}, {420, false}};
    for (auto &c : cases) {
        SetUp();
        wk->wu.rl_waza = 0;
        WORK_Other &s = shell(1, 0, c.x);
        s.wu.rl_flag = 1;
        s.wu.mvxy.a[0].sp = 0x40000;
        EXPECT_EQ(Check_Shell(wk), c.answered) << c.x;
        EXPECT_EQ(CP_No[0][0] != 0, c.answered) << c.x;  // the projectile mode, or its guard
    }
}

TEST_F(CpuReact, ScanStopsAtTheFirstEmptySlotAndTakesOwnSlotsTurnedAgainstTheCpu) {
    shell(1, 1, 420);
    EXPECT_EQ(Check_Shell(wk), 0);  // slot 0 empty on both sides
    shell(0, 0, 420);               // the CPU's own slot, now the opponent's
    EXPECT_EQ(Check_Shell(wk), 1);
    EXPECT_EQ(Shell_Address[0], &tr_shells[0][0]);
}

TEST_F(CpuReact, HitTime) {
    WORK_Other &s = shell(1, 0, 396);
    // The time is the distance to the front edge over the speed: (396 - 300) / 4 = 24. At speed
    // zero there is nothing to divide by, so 4.5 stands in: 45 / 4.5 = 10. The last check is 40 /
    // 4 = 10.
    EXPECT_EQ(Compute_Hit_Time(wk, &s), 24);
    s.wu.mvxy.a[0].sp = 0;  // timed at 4.5 pixels a frame
    s.wu.xyz[0].disp.pos = 345;
    EXPECT_EQ(Compute_Hit_Time(wk, &s), 10);
    s.wu.mvxy.a[0].sp = 0x40000;  // sign of the speed does not matter
    s.wu.xyz[0].disp.pos = 340;
    EXPECT_EQ(Compute_Hit_Time(wk, &s), 10);
}

TEST_F(CpuReact, AnswerByHitTimeKindAndDraws) {
    // At 4 pixels a frame, x 396 is 24 frames away, the dodge time, and x 400 is 25, just past it.
    // The low-vitality cases use x 400, so a parry there comes from the extra draws and not from
    // the timing.
    struct Case {
        const char *name;
        s16 x;
        u8 type;
        u8 difficulty;
        s16 vital;
        std::vector<int> r32;  // the first is the answer draw
        s32 flip_term;
        u8 mode;
        u16 script;
        s8 passive;
    } cases[] = {
        {"at the dodge time: parry", 396, 40, 3, 160, {0}, 1, 8, 9, 1},
        {"at the dodge time: guard", 396, 40, 3, 160, {0}, 0, 9, 0, 0},
        {"past it: the script", 400, 40, 3, 160, {0}, 1, 8, 5, 0},
        {"kind 255 guards", 400, 24, 3, 160, {0}, 0, 9, 0, 0},
        {"difficulty 7 at vitality 3, zero draw", 400, 40, 7, 3, {0, 0}, 0, 8, 9, 1},
        {"difficulty 7 at vitality 3, draw 1", 400, 40, 7, 3, {0, 1}, 0, 8, 5, 0},
        {"difficulty 7 at vitality 1, second draw", 400, 40, 7, 1, {0, 1, 8}, 0, 8, 9, 1},
        {"difficulty 6 at vitality 1", 400, 40, 6, 1, {0, 8}, 0, 8, 9, 1},
        {"difficulty 6 at vitality 2: no draw", 400, 40, 6, 2, {0}, 0, 8, 5, 0},
        {"difficulty 6 at vitality 1, draw 1", 400, 40, 6, 1, {0, 1}, 0, 8, 5, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        difficulty(c.difficulty);
        wk->wu.vital_new = c.vital;
        // With 5 in every kind, level and column of fighter 0, script 5 means the table decided.
        // Script 9 can then come only from the parry path, and kind 255 has no row here and
        // guards.
        for (auto &k : tv_shell[0]) {
            for (auto &l : k) memset(l, 5, sizeof l);
        }
        shell(1, 0, c.x, c.type);
        fx_draws.r32 = c.r32;
        tr_flip_term = c.flip_term;
        EXPECT_EQ(Check_Shell(wk), 1);
        EXPECT_EQ(CP_No[0][0], c.mode);
        EXPECT_EQ(Pattern_Index[0], c.script);
        EXPECT_EQ(Passive_Flag[0], c.passive);
        int r32 = 0;
        for (const std::string &d : fx_draw_log) r32 += d.rfind("r32=", 0) == 0;
        // The number of draws is part of the rule: at difficulty 6 vitality 1 takes an extra draw
        // and vitality 2 does not. rfind from position 0 tests for the prefix.
        EXPECT_EQ(r32, (int)c.r32.size());
        if (c.mode == 9) {
            EXPECT_EQ(Timer_00[0], 10);
            EXPECT_EQ(Guard_Type[0], 0);
            EXPECT_EQ(calls().back(), "Check_Guard_Type");
        }
    }
}

TEST_F(CpuReact, ScriptTenDecidesAgainWithKindZero) {
    struct Case {
        u8 again;
        u8 mode;
    } cases[] = {{0, 9}, {7, 8}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.again);
        SetUp();
        // Type 4 is kind 1, so the first draw, 3, reads 10 here. That sends the decision round
        // again with kind 0, where the second draw, 6, reads the case's value: 0 means guard in
        // mode 9, 7 runs script 7 in mode 8.
        tv_shell[0][1][0][3] = 10;  // kind 1, column 3
        tv_shell[0][0][0][6] = c.again;
        shell(1, 0, 400, 4);
        fx_draws.r16 = {3, 6};
        EXPECT_EQ(Check_Shell(wk), 1);
        EXPECT_EQ(CP_No[0][0], c.mode);
        EXPECT_EQ(Pattern_Index[0], c.again);
        EXPECT_EQ(Rnd, 6);
    }
}

TEST_F(CpuReact, RefusedAnswerRestsTheCheckForSixtyCalls) {
    shell(1, 0, 420);
    fx_draws.r32 = {28};  // level 0 answers below 28
    EXPECT_EQ(Check_Shell(wk), 0);
    EXPECT_EQ(Shell_Ignore_Timer[0], 60);
    for (int i = 0; i < 60; i++) EXPECT_EQ(Check_Shell(wk), 0);
    // The log still holds the single refused draw, so the resting calls counted the timer down
    // without drawing. The 61st call decides afresh and answers the same projectile.
    EXPECT_EQ(fx_draw_log.size(), 1u);
    EXPECT_EQ(Check_Shell(wk), 1);
}

// The answer draw and the script draw take the top levels against a
// break-in CPU and the fixed levels on the weak side, whatever the clock.
TEST_F(CpuReact, AnswerLevelsOfABreakInAndOfTheWeakSide) {
    struct Case {
        const char *name;
        s8 break_in;
        bool weak;
        s32 draw;     // the answer draw: level 0 answers below 28, level 2 and up below 31
        s32 answers;  // Check_Shell's result
        u16 script;   // the script of the level it reads
    } cases[] = {
        {"clock level 0", 0, false, 29, 0, 0},
        {"clock level 0 answers below 28", 0, false, 27, 1, 20},
        {"break-in: top levels", 2, false, 30, 1, 27},
        {"challenger: the clock's levels", 1, false, 29, 0, 0},
        {"weak side: levels 2 and 4", 0, true, 30, 1, 24},
        {"weak side against a break-in", 2, true, 30, 1, 24},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        difficulty(3);
        Control_Time = 0;
        Break_Into_CPU = c.break_in;
        Demo_Flag = 0;
        Weak_PL = c.weak ? 0 : 1;
        // Column 2 holds 20 plus the level, so the script number reveals which level was read: 20
        // is level 0, 24 is level 4 and 27 is level 7.
        for (int lv = 0; lv < 8; lv++) tv_shell[0][0][lv][2] = (u8)(20 + lv);
        shell(1, 0, 420);
        fx_draws.r32 = {c.draw};
        fx_draws.r16 = {2};
        EXPECT_EQ(Check_Shell(wk), c.answers);
        if (c.answers) {
            EXPECT_EQ(Pattern_Index[0], c.script);
        }
    }
}

TEST_F(CpuReact, NoAnswerInTheAntiProjectileMode) {
    shell(1, 0, 420);
    // Mode 8 is already the answer to a projectile, so a further check must not start it over.
    CP_No[0][0] = 8;
    EXPECT_EQ(Check_Shell(wk), 0);
}

TEST_F(CpuReact, DiagonalProjectileStopsTheJump) {
    struct Case {
        u8 type;
        int column;
        s32 result;
        s8 break_in = 0;
        u8 cc = 0;
    } cases[] = {
        {38, 8, 1}, {38, 9, 0}, {40, 0, 0},
        // A break-in CPU takes the top level (14), CC_Value raises the level otherwise.
        {38, 14, 1, 2}, {38, 15, 0, 2}, {38, 9, 1, 0, 1}, {38, 10, 0, 0, 1},
    };
    // The pairs sit on either side of each limit: at level 0 column 8 stops the jump and 9 does
    // not, with CC_Value set the limit moves up by one, and at the top level 14 stops it and 15
    // does not.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " column " << c.column << " break-in " << +c.break_in);
        SetUp();
        Break_Into_CPU = c.break_in;
        CC_Value[0] = c.cc;
        WORK_Other &s = shell(1, 0, 420, c.type);
        s.wu.routine_no[0] = 0;  // flight is not asked
        fx_draws.r16 = {c.column};
        EXPECT_EQ(Check_Diagonal_Shell(wk), c.result);
    }
}

TEST_F(CpuReact, NextProjectileOfAParryString) {
    EXPECT_EQ(Check_Shell_Another_in_Flip(wk), 0);
    shell(1, 0, 420).wu.routine_no[1] = 2;
    shell(1, 1, 360);
    // The vanishing projectile in slot 0 is passed over, and the result is the next one's hit
    // time, (360 - 300) / 4 = 15. Zero means that none is coming.
    EXPECT_EQ(Check_Shell_Another_in_Flip(wk), 15);
    EXPECT_EQ(Shell_Address[0], &tr_shells[1][1]);
}

TEST_F(CpuReact, ProjectileKindOutsideTheTableIsZero) {
    EXPECT_EQ(com_shell_kind(4), 1);
    EXPECT_EQ(com_shell_kind(24), 255);
    // Types beyond the table's end and negative ones must give kind 0 instead of reading outside
    // it.
    EXPECT_EQ(com_shell_kind(331), 0);
    EXPECT_EQ(com_shell_kind(-1), 0);
}

// ---- Modes -----------------------------------------------------------------

TEST_F(CpuReact, ScriptModesClampTheScriptNumber) {
    struct Case {
        u8 mode;
        const char *script;
        int kind;
        u16 forced;
    } cases[] = {{2, "Computer04", 0, 0}, {4, "Follow02", 3, 2}, {6, "Passive04", 1, 1}, {8, "Shell04", 2, 0}};
    for (const Case &c : cases) {
        u16 limit = Pattern_Insurance_Data[4][c.kind];
        // The limit itself is still a valid script, so the clamp starts one above it. What
        // replaces a number that is too high depends on the mode: 0 for modes 2 and 8, 2 for mode
        // 4 and 1 for mode 6.
        for (u16 asked : {limit, (u16)(limit + 1)}) {
            SCOPED_TRACE(testing::Message() << "mode " << (int)c.mode << " script " << asked);
            reset(4);
            CP_No[0][0] = c.mode;
            Pattern_Index[0] = asked;
            fx_frame();
            u16 ran = asked == limit ? limit : c.forced;
            EXPECT_EQ(calls(), (Log{"Check_Flip", std::string(c.script) + "(4," + n(c.mode) + "," + n(ran) + ")"}));
        }
    }
}

TEST_F(CpuReact, FighterTwoRunsTheSharedSetWithItsOwnLimit) {
    reset(2);
    CP_No[0][0] = 8;
    Pattern_Index[0] = Pattern_Insurance_Data[2][2];
    fx_frame();
    // Fighter 2 is served by Shell11, but the limit must come from its own row of the insurance
    // table, so its highest script has to pass unclamped.
    EXPECT_EQ(calls().back(), "Shell11(2,8," + n(Pattern_Insurance_Data[2][2]) + ")");
}

TEST_F(CpuReact, ScriptModesLeaveOnAHitAThrowOrAParry) {
    for (u8 mode : {2, 3, 4, 5, 6, 8}) {
        struct Case {
            s16 routine;
            s32 flip;
            u8 to;
        } cases[] = {{1, 0, 10}, {3, 0, 13}, {0, 1, 12}};
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << "mode " << (int)mode << " to " << (int)c.to);
            SetUp();
            CP_No[0][0] = mode;
            // One frame is left, so a mode that counted before looking at the hit, throw or parry
            // would run out here; the unchanged timer at the end shows it left first.
            Timer_00[0] = 1;
            wk->wu.routine_no[1] = c.routine;
            tr_flip = c.flip;
            Com_Jmp_Tbl[mode](wk);
            EXPECT_EQ(CP_No[0][0], c.to);
            // No script, menu or timer ran.
            for (const std::string &s : calls()) EXPECT_TRUE(s == "Check_Flip" || s == "Check_Guard(0)") << s;
            EXPECT_EQ(Timer_00[0], 1);
        }
    }
}

TEST_F(CpuReact, FollowUpWaitChoosesTheMenuWhenItsTimerRunsOut) {
    CP_No[0][0] = 3;
    // Frame one counts 2 down to 1 and holds the lever. Frame two reaches zero, picks the menu and
    // switches to mode 4, but the script itself first runs on frame three.
    Timer_00[0] = 2;
    tr_follow_menu = 3;
    Lever_LR[0] = 0x8;
    fx_frame();
    EXPECT_EQ(fx_words.back()[0], 0x8);
    EXPECT_EQ(CP_No[0][0], 3);
    fx_frame();
    EXPECT_EQ(CP_No[0][0], 4);
    EXPECT_EQ(Pattern_Index[0], 3);
    EXPECT_EQ(calls(), (Log{"Check_Guard(0)", "Check_Flip", "Check_Guard(0)", "Check_Flip", "Decide_Follow_Menu"}));
    fx_calls.clear();
    fx_frame();
    EXPECT_EQ(calls(), (Log{"Check_Flip", "Follow02(0,4,3)"}));
}

TEST_F(CpuReact, FollowUpWaitLeavesForAGuard) {
    CP_No[0][0] = 3;
    Timer_00[0] = 1;
    fx_check_guard = 1;
    Com_Before_Follow(wk);
    EXPECT_EQ(calls(), (Log{"Check_Guard(0)"}));
    // A guard ends the call at once: no parry check follows and the wait is not counted down, even
    // with one frame left.
    EXPECT_EQ(Timer_00[0], 1);
}

TEST_F(CpuReact, ReactionDelaySkipsTheGuardUnderACounterOrAnEarlyCatch) {
    struct Case {
        s8 limited, counter;
        Log log;
    } cases[] = {
        {0, 0, {"Check_Flip", "Check_Guard(0)"}},
        {1, 0, {"Check_Flip"}},
        {0, 1, {"Check_Flip"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (int)c.limited << (int)c.counter);
        SetUp();
        CP_No[0][0] = 5;
        Timer_00[0] = 2;
        Limited_Flag[0] = c.limited;
        Counter_Attack[0] = c.counter;
        Com_Before_Passive(wk);
        EXPECT_EQ(calls(), c.log);
        EXPECT_EQ(CP_No[0][0], 5);
        fx_calls.clear();
        // The leftover 7 shows that the switch to mode 6 clears the index, so the reaction script
        // starts from 0. The first call used up one of the two frames and this one uses the last.
        CP_Index[0][0] = 7;
        Com_Before_Passive(wk);
        EXPECT_EQ(CP_No[0][0], 6);
        EXPECT_EQ(CP_Index[0][0], 0);
    }
}
