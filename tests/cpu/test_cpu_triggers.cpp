// The reaction triggers' state tests and the opponents' move tests, run
// through the real dispatch against a hand-set opponent.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "CPU_vs_tests.h"
#include "Game.h"
#include "cpu_fakes.h"
#include "cpu_test_tables.h"
#include "host/ks_input.h"

// Drives the CPU player's reaction checks against an opponent whose state is poked by hand, then
// compares the return value with the globals the checks leave behind. The fixture resets both
// fighters and the trackers, and its helpers set one aspect of the opponent each: move, horizontal
// motion, height or attack mark. Some tests call a single check directly; others go through
// classify, which runs the whole dispatch for an area. Setup has to come after a reset and before
// the call, because a reset discards it. A check can leave marks in the shared globals that change
// the next result, so tests reset again unless that carry-over is what they measure.
class CpuTriggers : public testing::Test {
  public:
    // wk is the CPU side and em the opponent. Both point at fixed fixture slots, and the per-side
    // globals are read at index 0, the CPU's.
    PLW *wk = &fx_plw[0];
    PLW *em = &fx_plw[1];
    void SetUp() override { reset(0, 1); }
    // CPU side 0 (facing right at x 300), opponent at x 400 standing still.
    void reset(s16 f0, s16 f1) {
        // This has to run first: the old position below is copied from the placement it makes, so
        // the opponent shows no movement between frames.
        fx_reset(f0, f1);
        tt_clear();
        em->wu.old_pos[0] = em->wu.xyz[0].disp.pos;
        // Unequal counters stand for an attack not yet handled. Checks that require a fresh attack
        // would refuse everything if the two started out equal.
        Attack_Counter[0] = 1;
        Last_Attack_Counter[0] = 0;
        PASSIVE_X = 0;
        // 99 is a sentinel that no case here expects a check to write, so finding it afterwards
        // proves that the call left VS_Tech alone.
        VS_Tech[0] = 99;
    }
    void move(s16 kind, s16 tech) {
        // The kind carries the move's class plus strength bits in its low end: 0x08, 0x0A and 0x0C
        // are all class 8, with no bit, bit 1 and bit 2 set.
        em->wu.kind_of_waza = (u8)kind;
        em->wu.sp_tech_id = (u8)tech;
    }
    // The opponent stands to the right of the CPU, so an old x two pixels lower, 398 against 400,
    // means it is moving right and away.
    void moving_away() { em->wu.old_pos[0] = (s16)(em->wu.xyz[0].disp.pos - 2); }
    void air(s16 height, s16 rise, u8 pat) {
        em->wu.xyz[1].disp.pos = height;
        em->wu.mvxy.a[1].real.h = rise;
        em->wu.pat_status = pat;
    }
    // Equality means the current attack counts as handled, either by the check under test or
    // because the case set it up that way.
    bool marked() const { return Last_Attack_Counter[0] == Attack_Counter[0]; }
    // A full classification in an area, the opponent attacking or not.
    s32 classify(s16 area, bool attacking) {
        // The area runs from 0 to 3 for A to D. Unlike the direct calls, this lets the dispatch
        // choose which checks run, so a test has to set the opponent up so that no other check
        // answers first.
        Area_Number[0] = area;
        Attack_Flag[0] = attacking;
        Passive_Mode = 4;
        return Ck_Passive_Term(wk);
    }
};

// One table over the state tests: the setting, the call, and what it leaves.
TEST_F(CpuTriggers, StateTests) {
    using Set = std::function<void(CpuTriggers &)>;
    using Call = std::function<s32(CpuTriggers &)>;
    // Each row is run on a fresh fixture, so rows are independent and may be reordered. Both
    // functions take the fixture as a parameter because the table is built before any row is set
    // up.
    struct Case {
        const char *name;
        Set set;
        Call call;
        s32 result;
        // Failing calls are pinned too: 99 means untouched, while 0 or 0x1003 beside a result of 0
        // means the check wrote a value before it gave up.
        s16 vs_tech;  // after the call
        s8 passive_x;
        // Separates a plain reaction (0) from one that also asks for a counter attack (1).
        s8 counter;
        bool marked;  // the attack is marked handled afterwards
    };
    Call jump16 = [](CpuTriggers &t) { return Check_VS_Jump(t.wk, t.em, 16); };
    Call jump32 = [](CpuTriggers &t) { return Check_VS_Jump(t.wk, t.em, 32); };
    // The arguments are captured by value because the returned call runs later, in the loop, when
    // this lambda's parameters no longer exist.
    auto special = [](s16 v, s16 k, s16 tech, s16 opt, s16 opt2) {
        return Call([=](CpuTriggers &t) { return Check_Special_Technique(t.wk, t.em, v, k, tech, opt, opt2); });
    };
    Call after = [](CpuTriggers &t) { return Check_After_Attack(t.wk, t.em, 28); };
    Call blow = [](CpuTriggers &t) { return Check_Blow_Off(t.wk, t.em, 0); };
    Call rolling = [](CpuTriggers &t) { return Check_Rolling(t.wk, t.em); };
    Call personal = [](CpuTriggers &t) { return Check_Personal_Action(t.wk, t.em); };
    Call ostra = [](CpuTriggers &t) { return Check_F_Ostra_Lun(t.wk, t.em, 15); };
    // The row with kind -1 relies on integer promotion: the move stores 0xFF as unsigned 255,
    // which compares unequal to a signed -1.
    auto limited = [](s16 status, s16 kind) {
        return Call([=](CpuTriggers &t) { return Check_Limited_Jump_Attack(t.wk, t.em, status, kind); });
    };
    // Neighbouring rows often differ in one input, which pins a boundary. Falling with height
    // argument 32 fails at 32 and passes at 33, whereas rising with argument 16 fails at 31 and
    // passes at 32, so the rising bound is not the argument itself.
    const Case cases[] = {
        // The jump-in test.
        {"falling exactly at the height fails", [](CpuTriggers &t) { t.air(32, -1, 16); }, jump32, 0, 99, 0, 0,
         false},
        {"falling one pixel higher passes", [](CpuTriggers &t) { t.air(33, -1, 16); }, jump32, 1, 18, 1, 0, false},
        {"take-off 14 counters", [](CpuTriggers &t) { t.air(0, 4, 14); }, jump16, 1, 0x1003, 1, 1, false},
        {"take-off 20 counters", [](CpuTriggers &t) { t.air(0, 4, 20); }, jump16, 1, 0x1003, 1, 1, false},
        {"take-off 26 counters", [](CpuTriggers &t) { t.air(0, 4, 26); }, jump16, 1, 0x1003, 1, 1, false},
        {"in the air 16", [](CpuTriggers &t) { t.air(40, 2, 16); }, jump16, 1, 18, 1, 0, false},
        {"in the air 22", [](CpuTriggers &t) { t.air(40, 2, 22); }, jump16, 1, 18, 1, 0, false},
        {"in the air 28", [](CpuTriggers &t) { t.air(40, 2, 28); }, jump16, 1, 18, 1, 0, false},
        {"clinging to the wall",
         [](CpuTriggers &t) {
             // The same height, rise and status fail in the row without a jump status, so here the
             // flag alone makes the check pass.
             t.air(40, 2, 0);
             t.em->micchaku_flag = 1;
         },
         jump16, 1, 18, 1, 0, false},
        {"on the floor fails with 0x1003 left", [](CpuTriggers &t) { t.air(0, 0, 16); }, jump16, 0, 0x1003, 0, 0,
         false},
        {"rising up to 31 fails", [](CpuTriggers &t) { t.air(31, 1, 16); }, jump16, 0, 0x1003, 0, 0, false},
        {"rising at 32 passes", [](CpuTriggers &t) { t.air(32, 1, 16); }, jump16, 1, 18, 1, 0, false},
        {"no jump status fails with 0 left", [](CpuTriggers &t) { t.air(40, 2, 0); }, jump16, 0, 0, 0, 0, false},
        {"an opponent in damage fails",
         [](CpuTriggers &t) {
             // This is the take-off that counters in an earlier row. Routine 1 stops the check
             // before it writes anything, hence the untouched 99.
             t.air(0, 4, 14);
             t.em->wu.routine_no[1] = 1;
         },
         jump16, 0, 99, 0, 0, false},
        {"technique 33 fails",
         [](CpuTriggers &t) {
             // Again a take-off that would otherwise counter, refused because of the technique
             // number alone.
             t.air(0, 4, 14);
             t.em->wu.sp_tech_id = 33;
         },
         jump16, 0, 99, 0, 0, false},
        // Special moves.
        {"a special move", [](CpuTriggers &t) { t.move(0x08, 5); }, special(24, 8, 5, 0, -1), 1, 24, 1, 0, false},
        {"option 1 counters", [](CpuTriggers &t) { t.move(0x08, 5); }, special(24, 8, 5, 1, -1), 1, 24, 1, 1,
         false},
        {"another technique fails", [](CpuTriggers &t) { t.move(0x08, 6); }, special(24, 8, 5, 1, -1), 0, 99, 0,
         0, false},
        {"another class fails", [](CpuTriggers &t) { t.move(0x10, 5); }, special(24, 8, 5, 1, -1), 0, 99, 0, 0,
         false},
        {"an old attack fails",
         [](CpuTriggers &t) {
             // The move matches in class and technique, so only the equal counters can refuse it.
             // The expected mark comes from this setup, not from the check.
             t.move(0x08, 5);
             Last_Attack_Counter[0] = Attack_Counter[0];
         },
         special(24, 8, 5, 1, -1), 0, 99, 0, 0, true},
        {"moving away fails",
         [](CpuTriggers &t) {
             // Answer 24 requires the opponent not to be retreating. The refusal leaves the attack
             // unmarked, so a later check may still take it.
             t.move(0x08, 5);
             t.moving_away();
         },
         special(24, 8, 5, 0, -1), 0, 99, 0, 0, false},
        {"moving away still gives 23",
         [](CpuTriggers &t) {
             // The same retreating move as in the row before, but answer 23 is exempt from the
             // direction condition.
             t.move(0x08, 5);
             t.moving_away();
         },
         special(23, 8, 5, 0, -1), 1, 23, 1, 0, false},
        {"the weakest version is consumed", [](CpuTriggers &t) { t.move(0x08, 5); }, special(24, 8, 5, 1, 0), 0, 99,
         0, 0, true},
        {"a stronger version passes the filter 0", [](CpuTriggers &t) { t.move(0x0A, 5); },
         special(24, 8, 5, 1, 0), 1, 24, 1, 1, false},
        {"filter 12 refuses bit 1", [](CpuTriggers &t) { t.move(0x0A, 5); }, special(12, 8, 5, 1, 12), 0, 99, 0, 0,
         false},
        {"filter 12 takes bit 2", [](CpuTriggers &t) { t.move(0x0C, 5); }, special(12, 8, 5, 1, 12), 1, 12, 1, 1,
         false},
        // The end of an attack.
        {"after an attack",
         [](CpuTriggers &t) {
             t.em->wu.routine_no[1] = 4;
             t.move(0x04, 0);
         },
         after, 1, 28, 1, 0, true},
        {"after an attack of no kind: marked, no answer",
         [](CpuTriggers &t) {
             // Kind 0x43 gets no answer, yet the attack is still marked as handled. Result and
             // mark are separate outcomes and both have to be kept.
             t.em->wu.routine_no[1] = 4;
             t.move(0x43, 0);
         },
         after, 0, 99, 0, 0, true},
        {"after an attack while guarding",
         [](CpuTriggers &t) {
             // Identical to the answered row except for CP_No at 7. That state refuses before the
             // mark is made, so the attack stays open.
             t.em->wu.routine_no[1] = 4;
             t.move(0x04, 0);
             CP_No[0][0] = 7;
         },
         after, 0, 99, 0, 0, false},
        {"after an attack in the air",
         [](CpuTriggers &t) {
             // A height of 10 is enough to refuse, again without marking the attack; the answered
             // row has the opponent on the floor.
             t.em->wu.routine_no[1] = 4;
             t.move(0x04, 0);
             t.air(10, 0, 0);
         },
         after, 0, 99, 0, 0, false},
        // Blown into the air.
        {"blown away", [](CpuTriggers &t) {
             // Needs routine 1, a listed sub-state and a height above the floor together. The
             // VS_Tech of 0 is the value passed in by the call, not a failure value.
             t.em->wu.routine_no[1] = 1;
             t.em->wu.routine_no[2] = 8;
             t.air(20, 0, 0);
         },
         blow, 1, 0, 1, 0, false},
        {"blown away on the floor", [](CpuTriggers &t) {
             t.em->wu.routine_no[1] = 1;
             t.em->wu.routine_no[2] = 8;
         },
         blow, 0, 99, 0, 0, false},
        {"sub-state 26 is not marked", [](CpuTriggers &t) {
             t.em->wu.routine_no[1] = 1;
             t.em->wu.routine_no[2] = 26;
             t.air(20, 0, 0);
         },
         blow, 0, 99, 0, 0, false},
        {"sub-state 27 reads past the table", [](CpuTriggers &t) {
             t.em->wu.routine_no[1] = 1;
             t.em->wu.routine_no[2] = 27;
             t.air(20, 0, 0);
         },
         blow, 0, 99, 0, 0, false},
        // Rolling, the personal action, the jumping attack.
        {"rolling in", [](CpuTriggers &t) { t.em->wu.pat_status = 34; }, rolling, 1, 5, 1, 0, false},
        {"rolling away",
         [](CpuTriggers &t) {
             // Retreating does not refuse a roll; it only changes the answer from 5 to 6.
             t.em->wu.pat_status = 34;
             t.moving_away();
         },
         rolling, 1, 6, 1, 0, false},
        {"the personal action",
         [](CpuTriggers &t) {
             t.em->wu.routine_no[1] = 4;
             t.em->wu.routine_no[2] = 30;
         },
         personal, 1, 0x1009, 1, 0, false},
        {"a jumping attack",
         [](CpuTriggers &t) {
             // Kind 4 passes in statuses 20, 22, 26 and 28 but not in 24, so the accepted statuses
             // are a set and not a range.
             t.move(4, 0);
             t.em->wu.pat_status = 22;
         },
         ostra, 1, 15, 1, 1, false},
        {"a jumping attack of another kind",
         [](CpuTriggers &t) {
             t.move(5, 0);
             t.em->wu.pat_status = 22;
         },
         ostra, 0, 99, 0, 0, false},
        {"a jumping attack in status 20", [](CpuTriggers &t) { t.move(4, 0); t.em->wu.pat_status = 20; }, ostra, 1,
         15, 1, 1, false},
        {"a jumping attack in status 26", [](CpuTriggers &t) { t.move(4, 0); t.em->wu.pat_status = 26; }, ostra, 1,
         15, 1, 1, false},
        {"a jumping attack in status 28", [](CpuTriggers &t) { t.move(4, 0); t.em->wu.pat_status = 28; }, ostra, 1,
         15, 1, 1, false},
        {"a jumping attack in status 24", [](CpuTriggers &t) { t.move(4, 0); t.em->wu.pat_status = 24; }, ostra, 0,
         99, 0, 0, false},
        {"a jumping attack already seen",
         [](CpuTriggers &t) {
             t.move(4, 0);
             t.em->wu.pat_status = 22;
             Last_Attack_Counter[0] = Attack_Counter[0];
         },
         ostra, 0, 99, 0, 0, true},
        // The limited jump-attack predicate: status and kind, writing nothing; the kind is
        // a signed byte, so a negative one never matches the (unsigned) kind of a move.
        {"limited: status and kind", [](CpuTriggers &t) { t.move(4, 0); t.em->wu.pat_status = 20; }, limited(20, 4),
         1, 99, 0, 0, false},
        {"limited: another kind", [](CpuTriggers &t) { t.move(5, 0); t.em->wu.pat_status = 20; }, limited(20, 4), 0,
         99, 0, 0, false},
        {"limited: another status", [](CpuTriggers &t) { t.move(4, 0); t.em->wu.pat_status = 21; }, limited(20, 4),
         0, 99, 0, 0, false},
        {"limited: a negative kind", [](CpuTriggers &t) { t.move(0xFF, 0); t.em->wu.pat_status = 20; },
         limited(20, -1), 0, 99, 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The framework calls SetUp once per test, not per row, so it is repeated here to stop
        // marks and timers from leaking into the next row.
        SetUp();
        c.set(*this);
        // The call has to come before the checks below, which read the globals it leaves.
        EXPECT_EQ(c.call(*this), c.result);
        EXPECT_EQ(VS_Tech[0], c.vs_tech);
        EXPECT_EQ(PASSIVE_X, c.passive_x);
        EXPECT_EQ(Counter_Attack[0], c.counter);
        EXPECT_EQ(marked(), c.marked);
    }
}

// The first call matches the move but filters out its weakest version, which marks the attack as
// handled. The second call has no filter and asks for 23, which ignores direction, so only that
// mark can make it fail.
TEST_F(CpuTriggers, WeakestVersionHidesTheAttackFromLaterChecks) {
    move(0x08, 5);
    EXPECT_EQ(Check_Special_Technique(wk, em, 24, 8, 5, 1, 0), 0);
    EXPECT_EQ(Check_Special_Technique(wk, em, 23, 8, 5, 1, -1), 0);
    EXPECT_EQ(PASSIVE_X, 0);
}

// The take-off would pass at once without a pause. In area 1 the timer goes from 2 to 1 to 0 over
// two refused calls and the third call passes, while area 0's timer stays at 5.
TEST_F(CpuTriggers, JumpPauseCountsDownOnlyInItsOwnArea) {
    air(0, 4, 14);
    Area_Number[0] = 1;
    Jump_Pass_Timer[0][0] = 5;
    Jump_Pass_Timer[0][1] = 2;
    EXPECT_EQ(Check_VS_Jump(wk, em, 32), 0);
    EXPECT_EQ(Check_VS_Jump(wk, em, 32), 0);
    EXPECT_EQ(Jump_Pass_Timer[0][0], 5);
    EXPECT_EQ(Jump_Pass_Timer[0][1], 0);
    EXPECT_EQ(Check_VS_Jump(wk, em, 32), 1);
}

TEST_F(CpuTriggers, OpponentAtTheOwnXCountsAsStandingToTheLeft) {
    // Puts both fighters at x 300, where neither side is obvious. A result of 1 means moving away,
    // and standing still counts as not moving away.
    em->wu.xyz[0].disp.pos = 300;
    em->wu.old_pos[0] = 301;  // moving left: away from the CPU on its right
    EXPECT_EQ(Check_Attack_Direction(wk, em), 1);
    em->wu.old_pos[0] = 299;
    EXPECT_EQ(Check_Attack_Direction(wk, em), 0);
    em->wu.old_pos[0] = 300;
    EXPECT_EQ(Check_Attack_Direction(wk, em), 0);
}

// The random number is drawn before area, demo and lever are looked at, so refused floor calls use
// one up as well. Moving the draw behind those conditions would shift the random sequence for
// whatever draws next.
TEST_F(CpuTriggers, WalkInDrawsOnEveryFloorCallAndNeedsTheLeverTowardsTheCpu) {
    struct Case {
        const char *name;
        s16 height, area;
        s8 demo;
        s8 rl_waza;
        u16 lever;
        int draw;
        s32 result;
    } cases[] = {
        {"fires", 0, 1, 1, 1, 4, 0, 1},
        {"the draw above the threshold", 0, 1, 1, 1, 4, 3, 0},
        {"area C", 0, 2, 1, 1, 4, 0, 0},
        {"attract demo", 0, 0, 0, 1, 4, 0, 0},
        {"lever away", 0, 0, 1, 1, 8, 0, 0},
        {"facing left: towards is 8", 0, 0, 1, 0, 8, 0, 1},
        {"facing left: 4 is away", 0, 0, 1, 0, 4, 0, 0},
        {"opponent in the air: no draw", 5, 0, 1, 1, 4, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        em->wu.xyz[1].disp.pos = c.height;
        Area_Number[0] = c.area;
        Demo_Flag = c.demo;
        wk->wu.rl_waza = c.rl_waza;
        // The opponent is on side 1, so its lever is the second player's word. Towards the CPU is
        // 4 when rl_waza is 1 and 8 when it is 0.
        p2sw_0 = c.lever;
        p1sw_0 = 0xC;  // the CPU's own word is never read
        fx_draws.r32 = {c.draw};
        EXPECT_EQ(Check_Thrown(wk, em), c.result);
        // Only the height decides whether a draw happens: one on the floor, none in the air,
        // whatever the result.
        EXPECT_EQ(fx_draw_log.size(), c.height == 0 ? 1u : 0u);
        EXPECT_EQ(VS_Tech[0], c.result ? 25 : 99);
        EXPECT_EQ(Counter_Attack[0], c.result);
    }
}

// Three results are told apart: 1 when a reaction was selected, -1 when the state asked for one
// but the selection found none, and 0 when the opponent is in neither state.
TEST_F(CpuTriggers, LyingAndStunnedOpponentsAskForAReaction) {
    struct Case {
        const char *name;
        s16 routine, sub;
        u8 pat;
        u8 script;  // 255: the selection finds none
        s32 result;
        s16 vs_tech;
        s8 passive_x;
    } cases[] = {
        {"stunned, answered", 1, 25, 0, 5, 1, 2, 0},
        {"stunned, no answer", 1, 25, 0, 255, -1, 2, 0},
        {"lying, answered", 0, 0, 38, 5, 1, 0, 1},
        {"lying, no answer", 0, 0, 38, 255, -1, 0, 1},
        {"standing", 0, 0, 0, 5, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Fills the whole selection table with one byte, so the outcome does not depend on which
        // entry the selection picks.
        memset(tt_passive, c.script, sizeof tt_passive);
        em->wu.routine_no[1] = c.routine;
        em->wu.routine_no[2] = c.sub;
        em->wu.pat_status = c.pat;
        EXPECT_EQ(Check_Lie(wk), c.result);
        EXPECT_EQ(VS_Tech[0], c.vs_tech);
        EXPECT_EQ(PASSIVE_X, c.passive_x);
        if (c.result == 0) {
            EXPECT_EQ(Counter_Attack[0], 0);
        }
        // An answered reaction must also have switched the CPU's state, and either 5 or 6 is
        // accepted. The -1 rows are not held to any state.
        if (c.result == 1) {
            EXPECT_EQ(CP_No[0][0] == 5 || CP_No[0][0] == 6, true);
        }
    }
}

// ---- The opponents' move tests ------------------------------------------------

static const u8 *const vs_tables[8] = {Passive_A_tbl, Passive_AS_tbl, Passive_B_tbl, Passive_BS_tbl,
                                       Passive_C_tbl, Passive_CS_tbl, Passive_D_tbl, Passive_DS_tbl};

// Checks the generated tables as a whole. Eight tables of 20 slots make 160 references; slot 10
// repeats slot 3 in each, leaving 19 distinct entries per table, and 8 times 19 is 152. Since the
// union is also 152, no entry is unused and none is shared between tables.
TEST(CpuVsTests, ConverterInvariants) {
    int empty = 0, checks = 0;
    for (const VS_TEST &t : VS_Test_Data) {
        empty += t.count == 0;
        checks += t.count;
        // Keeps each test's slice of checks, from first for count entries, inside the pool of 321.
        // An empty slice may sit right at the end.
        EXPECT_LE(t.first + t.count, 321) << t.name;
    }
    EXPECT_EQ(sizeof VS_Test_Data / sizeof VS_Test_Data[0], 152u);
    EXPECT_EQ(empty, 39);
    EXPECT_EQ(checks, 321);
    std::set<int> all;
    for (int k = 0; k < 8; k++) {
        std::set<int> distinct;
        for (int f = 0; f < 20; f++) {
            // Asserts instead of expecting, because these numbers index VS_Test_Data further down
            // and a bad one has to end the test before that.
            ASSERT_LT(vs_tables[k][f], 152);
            distinct.insert(vs_tables[k][f]);
            all.insert(vs_tables[k][f]);
        }
        EXPECT_EQ(vs_tables[k][10], vs_tables[k][3]) << "table " << k;
        EXPECT_EQ(distinct.size(), 19u) << "table " << k;
    }
    EXPECT_EQ(all.size(), 152u);
    // Area D's selection table has 16 situations.
    for (int k = 6; k < 8; k++) {
        for (int f = 0; f < 20; f++) {
            const VS_TEST &t = VS_Test_Data[vs_tables[k][f]];
            // The value column selects a situation, so in the two area D tables it has to stay
            // within 0 to 15.
            for (int i = 0; i < t.count; i++) EXPECT_LT(VS_Check_Data[t.first + i].value, 16) << t.name;
        }
    }
    EXPECT_STREQ(VS_Test_Data[Passive_DS_tbl[18]].name, "VS_MIRREL_DS");
    // Slot 10 refers to the same entry as slot 3, so this name is what both opponents resolve to
    // in area C.
    EXPECT_STREQ(VS_Test_Data[Passive_C_tbl[10]].name, "VS_PELLO_C");
}

// Follows from the shared table slot: opponent 10 is given techniques 31 and 52 and must get the
// answers listed for opponent 3, one plain and one with a counter.
TEST_F(CpuTriggers, OpponentTenRunsOpponentThreesTests) {
    struct Case {
        s16 tech;
        s16 vs_tech;
        s8 counter;
    } cases[] = {{31, 8, 0}, {52, 20, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tech);
        reset(0, 10);
        move(0x08, c.tech);
        EXPECT_EQ(classify(2, true), 1);
        EXPECT_EQ(VS_Tech[0], c.vs_tech);
        EXPECT_EQ(Counter_Attack[0], c.counter);
    }
}

TEST_F(CpuTriggers, OpponentNinesWeakestMoveIsConsumedAndAStrongerOneAlwaysAnswered) {
    for (s16 area = 0; area < 3; area++) {
        SCOPED_TRACE(area);
        reset(0, 9);
        em->wu.routine_no[1] = 4;
        move(0x08, 39);
        EXPECT_EQ(classify(area, false), 0);
        EXPECT_TRUE(marked());
        // The first half left the attack marked, so without this reset the stronger move would be
        // refused as already handled.
        reset(0, 9);
        em->wu.routine_no[1] = 4;
        // Retreat is set on purpose: answer 23 ignores direction, so the stronger move is answered
        // even while the opponent backs off.
        moving_away();
        move(0x0C, 39);
        EXPECT_EQ(classify(area, false), 1);
        EXPECT_EQ(VS_Tech[0], 23);
    }
}

TEST_F(CpuTriggers, ZorvekFarAwayNeedsStrengthBitTwo) {
    reset(0, 13);
    move(0x0A, 63);
    EXPECT_EQ(classify(3, true), 0);
    EXPECT_FALSE(marked());
    // No reset is needed here. The refusal of 0x0A left the attack unmarked, so the same attack
    // can be tried again with bit 2 set. A weakest-version filter would have consumed it.
    move(0x0C, 63);
    EXPECT_EQ(classify(3, true), 1);
    EXPECT_EQ(VS_Tech[0], 12);
    EXPECT_EQ(Counter_Attack[0], 1);
}

// Called directly, the jump check leaves 0x1003 for a take-off and 18 in the air. Through this
// opponent's area D tests both become 15, and only the take-off keeps the counter.
TEST_F(CpuTriggers, MirrelFarAwayTurnsJumpsIntoFifteen) {
    reset(0, 18);
    air(0, 4, 14);
    EXPECT_EQ(classify(3, false), 1);
    EXPECT_EQ(VS_Tech[0], 15);
    EXPECT_EQ(Counter_Attack[0], 1);
    reset(0, 18);
    air(40, 2, 16);
    EXPECT_EQ(classify(3, false), 1);
    EXPECT_EQ(VS_Tech[0], 15);
    EXPECT_EQ(Counter_Attack[0], 0);
}

// Areas 0 and 1 react to technique 61 and area 2 to 65. Each technique is also tried where it must
// not match, so a mixed-up table would show.
TEST_F(CpuTriggers, VoskTestsLookForTheirOwnTechniquePerArea) {
    struct Case {
        s16 area, tech;
        s32 result;
    } cases[] = {{0, 61, 1}, {1, 61, 1}, {2, 61, 0}, {0, 65, 0}, {1, 65, 0}, {2, 65, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area << " technique " << c.tech);
        reset(1, 0);
        em->wu.routine_no[1] = 2;  // throwing: none of the general tests fires
        move(0x08, c.tech);
        EXPECT_EQ(classify(c.area, false), c.result);
        if (c.result) {
            EXPECT_EQ(VS_Tech[0], 24);
        }
    }
}

TEST_F(CpuTriggers, GorrmsEarlyAttackCountsInEitherKind) {
    // Kinds 5 and 4 both have to match and 3 must not, with Limited_Flag following the result in
    // each case.
    for (u8 kind : {5, 4, 3}) {
        SCOPED_TRACE(kind);
        reset(0, 6);
        em->wu.pat_status = 32;
        em->wu.kind_of_waza = kind;
        em->wu.cgd_type = 1;
        em->wu.cg_ix = 9;  // late in the move: only the table's own test takes it
        EXPECT_EQ(classify(0, true), kind != 3);
        EXPECT_EQ(Limited_Flag[0], kind != 3);
        if (kind != 3) {
            EXPECT_EQ(VS_Tech[0], 24);
        }
    }
}

TEST_F(CpuTriggers, OutsideTheTwentyFightersNothingIsClassified) {
    // 20 is the first number past the last valid fighter, 19, and -1 lies just below the first.
    for (s16 f : {20, -1, 300}) {
        reset(0, 1);
        em->player_number = f;
        em->wu.routine_no[1] = 0;
        em->wu.routine_no[2] = 5;
        em->wu.routine_no[3] = 1;  // dashing: every dispatcher would see it
        PASSIVE_X = 1;
        // The globals are set by hand because classify would force Passive_Mode to 4. With the
        // opponent dashing, only the fighter number can explain a result of 0, and the remaining
        // 99 shows that no check wrote an answer.
        Passive_Mode = 0;
        EXPECT_EQ(Ck_Passive_Term(wk), 0);
        EXPECT_EQ(VS_Tech[0], 99);
    }
}
