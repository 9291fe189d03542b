// The terms run through the real driver: range waits with their exits, the
// projectile wait, the ETC conditions, the super-art switch, the edge test,
// the forced guard, the opponents' jump-in answers, and the fatal stop on a
// table argument outside its table.
#include <gtest/gtest.h>
#include <string.h>

#include "Com_Sub.h"
#include "PLS02.h"
#include "bg.h"
#include "cpu_step_fakes.h"
#include "cpu_test_tables.h"
#include "sel_pl.h"
#include "tests/support/ks_test_run.h"

// Plays short CPU scripts on a faked fight and judges each term by what comes out. The usual test
// resets the fakes, places the fighters, installs steps with fx_script under a script number, and
// lets fx_run play frames, which returns one output word a frame. Behind the step under test, or
// in the script it may branch to, stands an Only_Shot step whose word tells which way was taken.
// The state lives in globals indexed by side, 0 for the CPU fighter and 1 for the opponent, and
// carries over from one fx_run to the next until fx_step_reset. The fatal stops run in a child
// process.
#define STEP(name, argc, ...) CPU_STEP CS_STEP(name, argc, __VA_ARGS__)

// The marker word. Only_Shot puts it out in the frame its step is reached, so its index in the
// words from fx_run dates the end of a wait.
static const u16 SHOT = 0x40;

class CpuStepTerm : public testing::Test {
  protected:
    // SetUp runs once per test, so a test that plays several scenes has to call fx_step_reset
    // again itself. The optional arguments of that call are the script to start in, the CPU's
    // fighter number and the opponent's fighter number.
    void SetUp() override { fx_step_reset(); }
};

TEST_F(CpuStepTerm, ExitOneFreesOnTheFirstCall) {
    // Called directly, without a script. After the two ranges come the exit term, 1, and the way
    // out, 1 with 0, which means free mode and shows as CP_No 1.
    EM_Term(&fx_plw[0], -1, -1, 1, 1, 0);
    EXPECT_EQ(CP_No[0][0], 1);
    EXPECT_EQ(Disposal_Again[0], 1);
}

TEST_F(CpuStepTerm, RangeWaitGoesOnInRangeOrTimesOut) {
    fx_plw[1].wu.xyz[0].disp.pos = 380;  // 80 away
    // The low byte of 0x8050 is the range, 80. The CPU fighter stands at x 300, so x 380 meets it
    // and the marker comes in the very first frame. The closing 2, 12 is the way out when the wait
    // fails: branch to script 12.
    fx_script(0, {STEP(EM_Term, 5, 0x8050, 0xFFFF, 0, 2, 12), STEP(Only_Shot, 1, SHOT)});
    EXPECT_EQ(fx_run(1), std::vector<u16>{SHOT});

    fx_step_reset();
    fx_script(0, {STEP(EM_Term, 5, 0x8050, 0xFFFF, 0, 2, 12)});
    // The marker now stands in script 12 and not behind the wait, so it can show only after a
    // branch.
    fx_script(12, {STEP(Only_Shot, 1, SHOT)});
    std::vector<u16> w = fx_run(32);
    EXPECT_EQ(w[30], SHOT);  // the 31st call branches with a second pass
    EXPECT_EQ(Pattern_Index[0], 12);
}

// Exit terms 3 to 6 run out after 10, 1, 5 and 60 calls once started; while
// the opponent is fighter 11 with its first super art running they hold, and
// only that whole condition holds them. A hold only postpones the exit: once
// the art is over, the first call exits, however far below zero the
// countdown went meanwhile.
TEST_F(CpuStepTerm, TimedExitsHoldWhileFighter11HasItsFirstArtReady) {
    // The timer is also the index of the word in which the marker is due: with exit 3 the words 0
    // to 9 are waits and w[10] is the marker, because the branch and the first step of script 12
    // share a frame.
    struct {
        u16 exit;
        int timer;
    } exits[] = {{3, 10}, {4, 1}, {5, 5}, {6, 60}};
    // Each row below the first differs from it in just one field, the fighter, ok or the art, so a
    // hold that ignored one of the three would fail on that row.
    struct {
        const char *what;
        u8 fighter;
        s8 ok;
        s16 arts;
        bool held;
    } opponents[] = {
        {"fighter 11, first art ready", 11, -1, 1, true},
        {"another fighter", 10, -1, 1, false},
        {"the art not ready", 11, 1, 1, false},
        {"another art", 11, -1, 2, false},
    };
    for (auto &e : exits) {
        for (auto &o : opponents) {
            SCOPED_TRACE(std::string(o.what) + ", exit " + std::to_string(e.exit));
            fx_step_reset();
            fx_plw[1].wu.xyz[0].disp.pos = 380;  // 80 away: never within 16
            My_char[1] = o.fighter;
            fx_sa[1].ok = o.ok;
            fx_sa[1].kind_of_arts = o.arts;
            fx_script(0, {STEP(EM_Term, 5, 0x8010, 0xFFFF, e.exit, 2, 12)});
            fx_script(12, {STEP(Only_Shot, 1, SHOT)});
            // The 20 frames beyond the timer let a held countdown run well below zero before the
            // hold is lifted further down.
            std::vector<u16> w = fx_run(e.timer + 20);
            // Stays -1 when no word is the marker, which is the result the held row expects.
            int first = -1;
            for (size_t i = 0; i < w.size() && first < 0; i++)
                if (w[i] == SHOT) first = (int)i;
            EXPECT_EQ(first, o.held ? -1 : e.timer);
            if (!o.held) continue;
            // Without a reset the script is still inside its wait. Clearing ok ends the hold, and
            // a single further frame must then exit.
            fx_sa[1].ok = 0;
            EXPECT_EQ(fx_run(1), std::vector<u16>{SHOT});
            EXPECT_EQ(Pattern_Index[0], 12);
        }
    }
}

TEST_F(CpuStepTerm, FallingOpponentExit) {
    // With the CPU at x 300 these are distances of 40 and 400. The same falling opponent gets a
    // reaction when near, seen as VS_Tech 26, and sends the script to number 9 when far.
    for (s16 x : {340, 700}) {
        fx_step_reset();
        fx_plw[1].wu.xyz[0].disp.pos = x;  // area A or D
        fx_plw[1].wu.xyz[1].disp.pos = 30;
        // Speeds are 16.16 fixed point, so -0x8000 is half a pixel a frame downward.
        fx_plw[1].wu.mvxy.a[1].sp = -0x8000;
        fx_script(0, {STEP(EM_Term, 5, 10, 0xFFFF, 7, 2, 9)});
        fx_run(1);
        if (x == 340) {
            EXPECT_EQ(VS_Tech[0], 26);
            EXPECT_EQ(Last_Attack_Counter[0], Attack_Counter[0]);  // a reaction was picked
        } else {
            EXPECT_EQ(Pattern_Index[0], 9);
            EXPECT_EQ(VS_Tech[0], 0);
        }
    }
}

TEST_F(CpuStepTerm, ProjectileWaitUntilCloseToImpact) {
    for (s16 fighter : {0, 6}) {
        fx_step_reset(0, fighter);
        static WORK shell;
        // A static object is zeroed only once by the language, so the second fighter's round has
        // to clear it by hand.
        memset(&shell, 0, sizeof shell);
        shell.xyz[0].disp.pos = 400;
        shell.mvxy.a[0].sp = -0x10000;  // one pixel a frame toward x 300
        Shell_Address[0] = (WORK_Other *)&shell;
        fx_script(0, {STEP(SHELL_Term, 5, 2, 0, 2, 9, 0), STEP(Only_Shot, 1, SHOT)});
        // The wait ends when the time to impact is below the limit. At one pixel a frame the
        // distance equals the time: for fighter 6, x 314 is 14 frames and waits, x 313 is 13
        // frames and goes on.
        s16 limit = fighter == 6 ? 14 : 10;
        shell.xyz[0].disp.pos = (s16)(300 + limit);
        EXPECT_EQ(fx_run(1), std::vector<u16>{0}) << fighter;
        shell.xyz[0].disp.pos = (s16)(300 + limit - 1);
        EXPECT_EQ(fx_run(1), std::vector<u16>{SHOT}) << fighter;
        // A still projectile counts as 4.5 pixels a frame.
        fx_step_reset(0, fighter);
        Shell_Address[0] = (WORK_Other *)&shell;
        shell.mvxy.a[0].sp = 0;
        // 44 pixels at 4.5 a frame are about 9.8 frames, below both limits, so fighters 0 and 6
        // alike go on at once.
        shell.xyz[0].disp.pos = 344;
        fx_script(0, {STEP(SHELL_Term, 5, 2, 0, 2, 9, 0), STEP(Only_Shot, 1, SHOT)});
        EXPECT_EQ(fx_run(1), std::vector<u16>{SHOT}) << fighter;
    }
    // A reaction that fires leaves the wait at once, the projectile near or not.
    static WORK near;
    memset(&near, 0, sizeof near);
    near.id = 13;
    near.xyz[0].disp.pos = 305;
    near.mvxy.a[0].sp = -0x10000;
    fx_step_reset();
    Shell_Address[0] = (WORK_Other *)&near;
    // Makes the first reaction check fire. The step then ends with CP_No 6 at index 0, although
    // the projectile, 5 pixels away at one pixel a frame, is also close enough to end the wait.
    fx_ans.passive_fires_on = {1};
    fx_script(0, {STEP(SHELL_Term, 5, 2, 2, 1, 0, 0), STEP(Only_Shot, 1, SHOT)});
    fx_run(1);
    EXPECT_EQ(CP_No[0][0], 6);
    EXPECT_EQ(CP_Index[0][0], 0);
    // While the opponent attacks, a jump-in answer stands in for the exit
    // test: a projectile being removed is then still timed, not given up on.
    near.routine_no[1] = 2;
    // Answer 0 leaves the exit test in force, which gives up and frees the fighter (CP_No 1).
    // Answer 2 replaces it, so the 5 frames to impact are timed and the script goes on in mode 2.
    // The jump-in check is asked once in both.
    for (s32 answer : {0, 2}) {
        fx_step_reset();
        Shell_Address[0] = (WORK_Other *)&near;
        fx_plw[1].caution_flag = 1;
        fx_plw[1].player_number = 3;
        fx_jump_in_answer = answer;
        fx_script(0, {STEP(SHELL_Term, 5, 2, 2, 1, 0, 0), STEP(Only_Shot, 1, SHOT)});
        // The cast u16(0) keeps the conditional a u16. A plain 0 would make it an int, which a
        // braced list of u16 refuses as narrowing.
        EXPECT_EQ(fx_run(1), std::vector<u16>{answer ? SHOT : u16(0)}) << answer;
        EXPECT_EQ(CP_No[0][0], answer ? 2 : 1) << answer;
        EXPECT_EQ(fx_count("Check_Special_Technique"), 1) << answer;
    }
}

TEST_F(CpuStepTerm, HeavyPunchHeldWhileFarAway) {
    fx_plw[1].wu.xyz[0].disp.pos = 500;
    fx_script(0, {STEP(ETC_Term, 3, 6, 2, 9), STEP(Only_Shot, 1, SHOT)});
    std::vector<u16> w = fx_run(121);
    for (int i = 0; i < 119; i++) EXPECT_EQ(w[i], 0x40) << i;
    EXPECT_EQ(w[119], SHOT);
    fx_step_reset();
    fx_plw[1].wu.xyz[0].disp.pos = 411;
    fx_script(0, {STEP(ETC_Term, 3, 6, 2, 9), STEP(Only_Shot, 1, SHOT)});
    EXPECT_EQ(fx_run(1), std::vector<u16>{SHOT});
}

TEST_F(CpuStepTerm, ConditionsBranchOrGoOn) {
    // The defaults at the end let rows that need only vitality and kind stop early. The vitality
    // rows sit on both sides of a limit: condition 2 goes on at 48 and not at 49, condition 4
    // needs at least 120 of its own and less than 80 for the opponent, condition 5 needs strictly
    // more than the opponent.
    struct Case {
        s16 no;
        s16 own_vital, their_vital, kind;
        bool goes_on;
        s16 fighter = 0;
        s8 ok = 0;
        u8 their_posture = 0;
    } cases[] = {
        {2, 48, 160, 0, true},
        {2, 49, 160, 0, false},
        {4, 120, 79, 0, true},
        {4, 119, 79, 0, false},
        {4, 120, 80, 0, false},
        {5, 100, 99, 0, true},
        {5, 99, 99, 0, false},
        {7, 160, 160, 2, true},
        {8, 160, 160, 2, false},
        {9, 160, 160, 0, true},
        // Only fighter 9 with its first art chosen and firing branches.
        {1, 160, 160, 0, false, 9, -1},
        {1, 160, 160, 1, true, 9, -1},
        {1, 160, 160, 0, true, 9, 1},
        {1, 160, 160, 0, true, 0, -1},
        // The opponent's postures 2, 32 and 33 branch.
        {3, 160, 160, 0, false, 0, 0, 2},
        {3, 160, 160, 0, false, 0, 0, 32},
        {3, 160, 160, 0, false, 0, 0, 33},
        {3, 160, 160, 0, true, 0, 0, 34},
        {3, 160, 160, 0, true, 0, 0, 1},
    };
    for (const Case &c : cases) {
        fx_step_reset(0, c.fighter);
        fx_plw[0].wu.vital_new = c.own_vital;
        fx_plw[1].wu.vital_new = c.their_vital;
        fx_plw[1].wu.pat_status = c.their_posture;
        fx_sa[0].kind_of_arts = c.kind;
        fx_sa[0].ok = c.ok;
        fx_script(0, {STEP(ETC_Term, 3, (u16)c.no, 2, 9), STEP(Only_Shot, 1, SHOT)});
        // A different word, 0x100, marks the branch, so a single frame tells the two ways apart.
        fx_script(9, {STEP(Only_Shot, 1, 0x100)});
        EXPECT_EQ(fx_run(1), std::vector<u16>{(u16)(c.goes_on ? SHOT : 0x100)}) << c.no;
    }
}

struct SaCase {
    const char *name;
    s16 fighter, kind, vital;
    u16 term;
    s16 distance;
    u16 script;  // 0: the step advances
    s16 their_height = 0;
};

TEST_F(CpuStepTerm, SuperArtSwitch) {
    // Half of this is 80, which is why the first two rows use 81 and 80: art 2 of fighter 8 is
    // switched to at 80 and refused one point above.
    Max_vitality = 160;
    SaCase cases[] = {
        {"8: art 2 above half", 8, 2, 81, 0, 100, 0},
        {"8: art 2 at half", 8, 2, 80, 0, 100, 47},
        {"8: art 0 at low vitality", 8, 0, 40, 0, 100, 0},
        {"1: at least 80, far", 1, 1, 160, 0x8050, 100, 46},
        {"1: at least 80, near", 1, 1, 160, 0x8050, 79, 0},
        {"1: at most 80, near", 1, 1, 160, 0x0050, 80, 46},
        {"1: at most 80, far", 1, 1, 160, 0x0050, 81, 0},
        {"1: never with 0xFFFF", 1, 1, 160, 0xFFFF, 300, 0},
        {"1: art 2 at any distance", 1, 2, 160, 0, 300, 47},
        {"11: art 1 far", 11, 1, 160, 0x007F, 128, 0},
        {"11: art 2 far", 11, 2, 160, 0x007F, 128, 47},
        {"2: art 1 far", 2, 1, 160, 0x0047, 72, 0},
        {"2: art 1, limit 0, level", 2, 1, 160, 0, 0, 46},
        {"2: art 1, limit 0, apart", 2, 1, 160, 0, 1, 0},
        {"2: art 0 far", 2, 0, 160, 0x0047, 300, 45},
        {"5: art 0, opponent 16 high", 5, 0, 160, 0, 100, 0, 16},
        {"5: art 0, opponent 15 high", 5, 0, 160, 0, 100, 45, 15},
        {"5: art 1 far", 5, 1, 160, 0x0050, 81, 0},
        {"5: art 1 near", 5, 1, 160, 0x0050, 80, 46},
        {"6: art 0 far", 6, 0, 160, 0x0078, 121, 0},
        {"6: art 0 near", 6, 0, 160, 0x0078, 120, 45},
        {"6: art 1 far", 6, 1, 160, 0x0078, 300, 46},
        {"14: art 0 far", 14, 0, 160, 0x007F, 300, 45},
        {"14: art 1 far", 14, 1, 160, 0x007F, 128, 0},
        {"14: art 1 near", 14, 1, 160, 0x007F, 127, 46},
        {"14: art 2 far", 14, 2, 160, 0x007F, 128, 0},
        {"14: art 2 near", 14, 2, 160, 0x007F, 127, 47},
        {"0: no test", 0, 0, 160, 0x0050, 300, 45},
        {"18: no test", 18, 2, 160, 0, 300, 47},
    };
    for (const SaCase &c : cases) {
        fx_step_reset(0, c.fighter, 0);
        fx_plw[0].wu.vital_new = c.vital;
        fx_sa[0].kind_of_arts = c.kind;
        fx_sa[0].ok = 1;
        fx_plw[1].wu.xyz[0].disp.pos = (s16)(300 + c.distance);
        fx_plw[1].wu.xyz[1].disp.pos = c.their_height;
        // The first three arguments are the scripts for art kinds 0, 1 and 2, so kind 2 leads to
        // 47. The fourth is the condition, which each fighter reads in its own way.
        fx_script(0, {STEP(SA_Term, 4, 45, 46, 47, c.term), STEP(Only_Shot, 1, SHOT)});
        std::vector<u16> w = fx_run(1);
        if (c.script) {
            // Nothing is installed under 45 to 47, so a switch is read from the script number and
            // not from the output word.
            EXPECT_EQ(Pattern_Index[0], c.script) << c.name;
        } else {
            EXPECT_EQ(w[0], SHOT) << c.name << ": advances with the second pass";
        }
    }
}

TEST_F(CpuStepTerm, SuperArtSwitchSpecialFighters) {
    fx_step_reset(0, 2, 0);
    fx_sa[0].kind_of_arts = 2;
    fx_sa[0].ok = 1;
    // For fighter 2 with art kind 2 the last two arguments are data and not a script and a
    // condition: the low byte 0x13 goes to KARROW_Term, 77 goes to KARROW_No, and the script
    // becomes 55.
    fx_script(0, {STEP(SA_Term, 4, 45, 46, 0x0913, 77)});
    fx_run(1);
    EXPECT_EQ(Pattern_Index[0], 55);
    EXPECT_EQ(KARROW_No[0], 77);
    EXPECT_EQ(KARROW_Term[0], 0x13);

    // The draw picks one of 16 entries of MURNAX_Data, and the script is 100 plus that entry. 0
    // and 15 are the two ends of the table.
    for (int draw : {0, 7, 12, 15}) {
        fx_step_reset(0, 9, 0);
        fx_sa[0].kind_of_arts = 1;
        fx_sa[0].mp = 1;
        fx_draws.r16 = {draw};
        fx_script(0, {STEP(SA_Term, 4, 45, 46, 47, 0)});
        fx_run(1);
        EXPECT_EQ(Pattern_Index[0], 100 + MURNAX_Data[draw]) << draw;
    }
    // A term number names the script itself, without a draw.
    fx_step_reset(0, 9, 0);
    fx_sa[0].kind_of_arts = 1;
    fx_sa[0].ok = 1;
    fx_script(0, {STEP(SA_Term, 4, 45, 46, 47, 56)});
    fx_run(1);
    EXPECT_EQ(Pattern_Index[0], 56);
    EXPECT_TRUE(fx_draw_log.empty());

    fx_step_reset(0, 0, 0);
    fx_sa[0].ok = 1;
    fx_plw[0].metamorphose = 1;
    fx_script(0, {STEP(SA_Term, 4, 45, 46, 47, 0), STEP(Only_Shot, 1, SHOT)});
    // With metamorphose set the step still advances, but without the second pass in the same
    // frame: the first word is 0 and the marker comes one frame later.
    EXPECT_EQ(fx_run(2), (std::vector<u16>{0, SHOT}));
}

TEST_F(CpuStepTerm, EdgeBehind) {
    // The step looks 100 pixels behind the fighter. From 800 that reaches 900 and from 200 it
    // reaches 100, which still counts as room; one pixel further branches.
    struct Case {
        s8 rl_waza;
        s16 x;
        bool branches;
    } cases[] = {{0, 800, false}, {0, 801, true}, {1, 200, false}, {1, 199, true}};
    for (const Case &c : cases) {
        fx_step_reset();
        fx_plw[0].wu.rl_waza = c.rl_waza;
        fx_plw[0].wu.xyz[0].disp.pos = c.x;
        fx_script(0, {STEP(Search_Back_Term, 3, 100, 2, 9)});
        fx_run(1);
        EXPECT_EQ(Pattern_Index[0], c.branches ? 9 : 0) << c.x;
        // A branch restarts at step 0 of script 9, while going on leaves the index at the step
        // after this one.
        EXPECT_EQ(CP_Index[0][0], c.branches ? 0 : 1) << c.x;
    }
}

TEST_F(CpuStepTerm, ForcedGuard) {
    fx_script(0, {STEP(Forced_Guard, 1, 0)});
    fx_run(1);
    EXPECT_EQ(CP_No[0][0], 1);

    // An attack that has ended, or one that cannot reach, leaves the guard
    // alone: free mode, the held lever, the guard type as it was.
    struct Case {
        // Each row fails one condition only: the first is 50 away, within the width of 100, but
        // not attacking; the second attacks from 101 away, one pixel too far.
        const char *name;
        u8 attacking;
        s16 their_x;
    } free_cases[] = {{"attack over", 0, 350}, {"out of reach", 1, 401}};
    for (const Case &c : free_cases) {
        fx_step_reset();
        Com_Width_Data[0] = 100;
        fx_plw[1].caution_flag = c.attacking;
        fx_plw[1].wu.xyz[0].disp.pos = c.their_x;
        Lever_LR[0] = 8;
        Guard_Type[0] = 3;
        fx_script(0, {STEP(Forced_Guard, 1, 0)});
        EXPECT_EQ(fx_run(1), std::vector<u16>{8}) << c.name;
        EXPECT_EQ(CP_No[0][0], 1) << c.name;
        EXPECT_EQ(Guard_Type[0], 3) << c.name;
        EXPECT_EQ(fx_count("Check_Guard_Type"), 0) << c.name;
    }

    fx_step_reset();
    Com_Width_Data[0] = 100;
    fx_plw[1].caution_flag = 1;
    // In the guard the output word comes from Lever_Squat, where the free cases above got theirs
    // from Lever_LR. The step's argument 5 becomes the guard type.
    Lever_Squat[0] = 2;
    fx_script(0, {STEP(Forced_Guard, 1, 5)});
    EXPECT_EQ(fx_run(1), std::vector<u16>{2});
    EXPECT_EQ(CP_No[0][0], 7);
    EXPECT_EQ(Guard_Type[0], 5);
    EXPECT_EQ(Timer_00[0], 10);
    EXPECT_EQ(fx_count("Check_Guard_Type"), 1);
}

TEST_F(CpuStepTerm, JumpInAnswersByOpponent) {
    struct Case {
        s16 opponent;
        const char *test;
        s16 answer;
        s16 vs_tech;
    } cases[] = {
        {1, "Check_F_Ostra_Lun(15)", 3, 0},          {3, "Check_Special_Technique(43)", 2, 0},
        {10, "Check_Special_Technique(43)", 2, 0},   {5, "Check_Special_Technique(42)", 2, 0},
        {8, "Check_Limited_Jump_Attack(5)", 3, 15},  {9, "Check_Special_Technique(44)", 3, 0},
        {0, nullptr, 0, 0},
    };
    for (const Case &c : cases) {
        fx_step_reset(0, 0, c.opponent);
        // Makes the faked checks say yes. Attack_Flag has to be set as well, since without it the
        // answer is 0 and no check counts, as the end of this test shows.
        fx_jump_in_answer = 1;
        Attack_Flag[0] = 1;
        // No row expects -5, so a call that left the answer unwritten would fail even where 0 is
        // due.
        s16 answer = -5;
        VS_Jump_Term(&fx_plw[0], &fx_plw[1], &answer);
        EXPECT_EQ(answer, c.answer) << c.opponent;
        EXPECT_EQ(VS_Tech[0], c.vs_tech) << c.opponent;
        if (c.test) {
            EXPECT_EQ(fx_calls.size(), 1u) << c.opponent;
            // EXPECT does not stop the test, so the empty log is tested again here before its
            // first entry is read.
            EXPECT_EQ(fx_calls.empty() ? "" : fx_calls[0], c.test) << c.opponent;
        }
    }
    // Fighter 5's second test answers 3 with trigger 15 when the first says nothing.
    fx_step_reset(0, 0, 5);
    Attack_Flag[0] = 1;
    fx_jump_in_answer = 1;
    // Restricts the yes to this one check, so fighter 5's first check fails and the second is
    // reached.
    fx_jump_in_only = "Check_Limited_Jump_Attack";
    s16 second = -5;
    VS_Jump_Term(&fx_plw[0], &fx_plw[1], &second);
    EXPECT_EQ(second, 3);
    EXPECT_EQ(VS_Tech[0], 15);
    // Fighter 5's second test, and nothing while the opponent does not attack.
    fx_step_reset(0, 0, 5);
    Attack_Flag[0] = 1;
    fx_jump_in_answer = 0;
    s16 answer;
    VS_Jump_Term(&fx_plw[0], &fx_plw[1], &answer);
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(fx_count("Check_Limited_Jump_Attack"), 1);
    fx_step_reset(0, 0, 1);
    fx_jump_in_answer = 1;
    VS_Jump_Term(&fx_plw[0], &fx_plw[1], &answer);
    EXPECT_EQ(answer, 0);
}

// The range wait takes a jump-in answer over its exit term: 2 does nothing that
// frame, 3 picks a reaction without the counter mark; with no answer the exit
// term (here "exit at once") acts.
TEST_F(CpuStepTerm, RangeWaitTakesTheJumpInAnswerOverItsExit) {
    // The opponent's number selects the answer, as in the table of the previous test: 3 gives
    // answer 2, 1 gives answer 3, and 0 has no check at all.
    struct Case {
        const char *name;
        s16 opponent;
        bool react, frees;
    } cases[] = {
        {"answer 2: nothing this frame", 3, false, false},
        {"answer 3: a reaction now", 1, true, false},
        {"no answer: the exit", 0, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fx_step_reset(0, 0, c.opponent);
        fx_jump_in_answer = 1;
        Attack_Flag[0] = 1;
        Attack_Counter[0] = 5;
        Last_Attack_Counter[0] = 0;
        CP_No[0][0] = 2;
        Area_Number[0] = 0;
        // Filling the whole block with 7 makes the result independent of level and draw: whichever
        // cell is read, the script becomes 7.
        memset(tt_passive[0][0][0], 7, sizeof tt_passive[0][0][0]);  // a reaction is found
        EM_Term(&fx_plw[0], 0x8010, -1, 1, 1, 0);
        // The counters start apart, 5 against 0, and become equal only when a reaction is picked.
        EXPECT_EQ(Last_Attack_Counter[0] == 5, c.react);
        if (c.react) {
            EXPECT_EQ(Pattern_Index[0], 7);
        }
        EXPECT_EQ(Counter_Attack[0], 0);
        EXPECT_EQ(CP_No[0][0] == 1, c.frees);
        EXPECT_EQ(Disposal_Again[0], c.frees ? 1 : 0);
    }
}

// Exit 8: at once when the CPU fighter was and is on the ground and not
// attacking; otherwise only when its long timer runs out.
TEST_F(CpuStepTerm, GroundExitWaitsWhileInTheAirOrAttacking) {
    // The rows after the first each change one value, the old height, the present height or the
    // routine, so each is shown to block the immediate exit by itself.
    struct Case {
        const char *name;
        s16 old_y, y, routine1;
        bool at_once;
    } cases[] = {
        {"on the ground", 0, 0, 0, true},
        {"was in the air", 5, 0, 0, false},
        {"in the air", 0, 5, 0, false},
        {"attacking", 0, 0, 4, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fx_step_reset();
        fx_plw[1].wu.xyz[0].disp.pos = 380;  // 80 away: never within 16
        fx_script(0, {STEP(EM_Term, 5, 0x8010, 0xFFFF, 8, 2, 12)});
        fx_script(12, {STEP(Only_Shot, 1, SHOT)});
        fx_plw[0].wu.old_pos[1] = c.old_y;
        fx_plw[0].wu.xyz[1].disp.pos = c.y;
        fx_plw[0].wu.routine_no[1] = c.routine1;
        std::vector<u16> w = fx_run(200);
        int first = -1;
        for (size_t i = 0; i < w.size() && first < 0; i++)
            if (w[i] == SHOT) first = (int)i;
        if (c.at_once) {
            EXPECT_EQ(first, 0);
        } else {
            // With no marker at all first would be -1, so this also demands that the exit does
            // come within the 200 frames.
            EXPECT_GT(first, 170);
        }
    }
}

// Body of the child process: the stop ends the process that meets it. The script number 3 and mode
// 2 are set because the message is expected to name them.
static void run_bad_step(void *arg) {
    fx_step_reset(3);
    CP_No[0][0] = 2;
    fx_script(3, {*(const CPU_STEP *)arg});
    fx_run(1);
}

TEST_F(CpuStepTerm, TableArgumentsOutsideTheirTablesStop) {
    static WORK shell;
    // Each argument lies outside its table. The 0xFFFF of the last row is stored as a u16 but
    // reported as -1, so it is a below-zero case and not a very large one.
    struct Case {
        CPU_STEP step;
        const char *text;
    } cases[] = {
        {STEP(EM_Term, 5, 0xFFFF, 0xFFFF, 9, 1, 0), "EM_Term argument 9"},
        {STEP(ETC_Term, 3, 10, 2, 0), "ETC_Term argument 10"},
        {STEP(SHELL_Term, 5, 4, 1, 2, 0, 0), "SHELL_Term argument 4"},
        {STEP(Com_Random_Select, 6, 2, 10, 11, 12, 13, 6), "Com_Random_Select argument 6"},
        {STEP(Com_Random_Select, 6, 2, 10, 11, 12, 13, 0xFFFF), "Com_Random_Select argument -1"},
    };
    Shell_Address[0] = (WORK_Other *)&shell;
    for (Case &c : cases) {
        ks_run_result r = ks_test_child(run_bad_step, &c.step);
        EXPECT_TRUE(r.exited);
        // Exit with status 1 and the text in the error output together show a deliberate stop, as
        // opposed to a crash by signal.
        EXPECT_EQ(r.status, 1) << c.text;
        EXPECT_NE(r.err.find(c.text), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("fighter 0, mode 2, script 3, step 0"), std::string::npos) << r.err;
    }
}
