// The reaction-trigger dispatch over recording fakes of the state tests and
// of the opponents' move tests: which tests run, in which order, and where
// the dispatch stops.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CPU_vs_tests.h"
#include "cpu_fakes.h"

static std::vector<std::string> td_log;
// Names of the fakes that report (a test name fires for "test").
static std::set<std::string> td_fire;

// The call is logged before the set is consulted, so a test that reports is itself the last log
// entry. A report also sets PASSIVE_X; a miss leaves it untouched.
static s32 td(const std::string &call, const std::string &name) {
    td_log.push_back(call);
    if (!td_fire.count(name)) return 0;
    PASSIVE_X = 1;
    return 1;
}
static std::string n(long v) { return std::to_string(v); }

s32 Check_Dash(PLW *, PLW *, s16 v) { return td("dash " + n(v), "dash"); }
// The firing name includes the first argument, because one dispatch can call this twice. With
// "early 7" in the set, "early 12/32/3/0" still answers 0 and "early 7/32/5/0" answers 1.
s32 Check_Limited_Attack(PLW *, PLW *, s16 v, s16 pat, s16 kind, s16 limit) {
    return td("early " + n(v) + "/" + n(pat) + "/" + n(kind) + "/" + n(limit), "early " + n(v));
}
s32 Check_Special_Technique(PLW *, PLW *, s16 v, s16 k, s16 t, s16 o, s16 o2) {
    return td("special " + n(v) + "/" + n(k) + "/" + n(t) + "/" + n(o) + "/" + n(o2), "special");
}
s32 Check_After_Attack(PLW *, PLW *, s16 v) { return td("after " + n(v), "after"); }
s32 Check_VS_Squat(PLW *, PLW *, s16 v, s16 a, s16 b) {
    return td("squat " + n(v) + "/" + n(a) + "/" + n(b), "squat");
}
s32 Check_Stand(PLW *, PLW *, s16 v) { return td("stand " + n(v), "stand"); }
s32 Check_VS_Jump(PLW *, PLW *, s16 h) { return td("jump " + n(h), "jump"); }
s32 Check_Personal_Action(PLW *, PLW *) { return td("personal", "personal"); }
// Logs the name from VS_Test_Data, which shows the index the dispatch chose, but fires on the
// common name "test", so a case can make it report without knowing which entry runs.
s32 Run_VS_Test(PLW *, u8 test) { return td(VS_Test_Data[test].name, "test"); }

class CpuDispatch : public testing::Test {
  protected:
    PLW *wk = &fx_plw[0];
    // The settings are written after fx_reset so that the reset cannot overwrite them.
    void run(s16 opponent, s8 mode, s16 area, bool attacking) {
        fx_reset(1, opponent);
        td_log.clear();
        Passive_Mode = mode;
        Area_Number[0] = area;
        Attack_Flag[0] = attacking;
    }
};

using Log = std::vector<std::string>;

// Nothing reports here, so the dispatch runs to its end and the whole sequence is visible. For
// opponent 1 the jump argument is 16, 32 and 64 in areas 0, 1 and 2, and area 3 has no jump test.
// An attacking opponent gets the early and special tests; otherwise the after, squat and stand
// tests take their place.
TEST_F(CpuDispatch, StepsByAreaAndState) {
    struct Case {
        s16 opponent;
        s16 area;
        bool attacking;
        Log steps;
    } cases[] = {
        {1, 0, true, {"VS_TAVEN_A", "early 12/32/3/0", "early 7/32/5/0", "special 15/0/33/1/-1", "jump 16", "personal"}},
        {1, 1, true, {"VS_TAVEN_B", "early 12/32/3/0", "early 7/32/5/0", "special 15/0/33/1/-1", "jump 32", "personal"}},
        {1, 2, true, {"VS_TAVEN_C", "early 12/32/3/0", "early 7/32/5/0", "jump 64", "personal"}},
        {1, 3, true, {"VS_TAVEN_D", "personal"}},
        {1, 0, false, {"VS_TAVEN_AS", "after 28", "squat 29/33/32", "stand 4105", "jump 16", "personal"}},
        {1, 1, false, {"VS_TAVEN_BS", "after 28", "squat 29/33/32", "stand 4105", "jump 32", "personal"}},
        {1, 2, false, {"VS_TAVEN_CS", "after 28", "stand 4105", "jump 64", "personal"}},
        {1, 3, false, {"VS_TAVEN_DS", "stand 4105", "personal"}},
        // GORRM: one early call, no personal action.
        {6, 0, true, {"VS_GORRM_A", "early 7/32/3/0", "special 15/0/33/1/-1", "jump 16"}},
        {6, 2, false, {"VS_GORRM_CS", "after 28", "stand 4105", "jump 64"}},
        {6, 3, true, {"VS_GORRM_D"}},
        // VOSK: no personal action; far away the crouch gives 7.
        {0, 1, true, {"VS_VOSK_B", "early 12/32/3/0", "early 7/32/5/0", "special 15/0/33/1/-1", "jump 32"}},
        {0, 3, false, {"VS_VOSK_DS", "stand 4105", "squat 7/33/32"}},
        {0, 3, true, {"VS_VOSK_D"}},
        // Opponent 10 runs opponent 3's tests.
        {10, 2, true, {"VS_PELLO_C", "early 12/32/3/0", "early 7/32/5/0", "jump 64", "personal"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "opponent " << c.opponent << " area " << c.area << " attacking "
                                        << c.attacking);
        run(c.opponent, 4, c.area, c.attacking);
        // The set is global, so names left by an earlier test would cut the sequence short.
        td_fire.clear();
        EXPECT_EQ(Ck_Passive_Term(wk), 0);
        EXPECT_EQ(td_log, c.steps);
    }
}

// In mode 0 not even the opponent's own move test is logged, whether or not the opponent is
// attacking.
TEST_F(CpuDispatch, ModeZeroRunsOnlyTheDashTestInEveryArea) {
    for (s16 opponent : {0, 1, 6}) {
        for (s16 area = 0; area < 4; area++) {
            for (bool attacking : {false, true}) {
                run(opponent, 0, area, attacking);
                td_fire = {"dash"};
                EXPECT_EQ(Ck_Passive_Term(wk), 1);
                EXPECT_EQ(td_log, (Log{"dash 1"}));
            }
        }
    }
}

// Each expected log is the start of a full sequence, cut just after the reporting test. With
// "special" firing, the list ends at its fourth entry and neither the jump nor the personal action
// test is reached.
TEST_F(CpuDispatch, TheFirstTestThatReportsEndsTheDispatch) {
    struct Case {
        const char *fires;
        bool attacking;
        Log steps;
        // Placed last with a default so that rows for opponent 1 can leave it out. The final row
        // sets 6, whose single early call has 3 as its third number where opponent 1's has 5.
        s16 opponent = 1;
    } cases[] = {
        {"test", true, {"VS_TAVEN_A"}},
        {"early 12", true, {"VS_TAVEN_A", "early 12/32/3/0"}},
        {"early 7", true, {"VS_TAVEN_A", "early 12/32/3/0", "early 7/32/5/0"}},
        {"special", true, {"VS_TAVEN_A", "early 12/32/3/0", "early 7/32/5/0", "special 15/0/33/1/-1"}},
        {"after", false, {"VS_TAVEN_AS", "after 28"}},
        {"squat", false, {"VS_TAVEN_AS", "after 28", "squat 29/33/32"}},
        {"stand", false, {"VS_TAVEN_AS", "after 28", "squat 29/33/32", "stand 4105"}},
        {"jump", false, {"VS_TAVEN_AS", "after 28", "squat 29/33/32", "stand 4105", "jump 16"}},
        {"personal", false, {"VS_TAVEN_AS", "after 28", "squat 29/33/32", "stand 4105", "jump 16", "personal"}},
        {"early 7", true, {"VS_GORRM_A", "early 7/32/3/0"}, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fires);
        run(c.opponent, 4, 0, c.attacking);
        td_fire = {c.fires};
        EXPECT_EQ(Ck_Passive_Term(wk), 1);
        EXPECT_EQ(td_log, c.steps);
    }
}

TEST_F(CpuDispatch, DispatcherByOpponent) {
    for (int f = 0; f < 21; f++) {
        // Entries 0 and 6 have dispatchers of their own; the other 19 share DARVO_vs.
        COM_JMP want = f == 0 ? VOSK_vs : f == 6 ? GORRM_vs : DARVO_vs;
        EXPECT_EQ(Passive_jmp_tbl[f], want) << f;
    }
}
