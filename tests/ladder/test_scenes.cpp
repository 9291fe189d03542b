// The winner, loser, game-over and continue scenes played frame by frame
// over fake plates, wipes, fades and scroll events.
#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "EFFECT.h"
#include "Entry.h"
#include "Game.h"
#include "Manage.h"
#include "Next_CPU.h"
#include "SYS_sub.h"
#include "Win.h"
#include "bg.h"
#include "bg_sub.h"
#include "ladder_fakes.h"
#include "sel_pl.h"

namespace {

// Plays the winner, loser, game-over and continue scenes one call at a time and checks when each
// ends and what it asked of the fakes. The scenes keep their place in global step arrays (M_No,
// GO_No, Cont_No), so a test first resets the globals, then sets up the match state, then advances
// frames to a chosen step. g_calls records what the scenes called, while g_fake scripts outside
// conditions such as a skip press. Exact frame counts matter here, so an extra or missing scene
// call shifts the expected numbers.
struct Scenes : ::testing::Test {
    void SetUp() override { fakes_reset(); }

    // Runs frames until the scene reports its end; the frame count, or -1.
    static int run_until_end(const std::function<s32()> &scene, int limit = 2000) {
        // Counting starts at 1, so a scene that ends on its first call gives 1, and -1 can only
        // mean the limit was reached.
        for (int f = 1; f <= limit; f++) {
            fake_frame();
            if (scene()) return f;
        }
        return -1;
    }
    // Runs frames until `done` holds after a frame; the frame count, or -1.
    static int run_until(const std::function<s32()> &scene, const std::function<bool()> &done, int limit = 2000) {
        // The condition is tested after the scene has run, so at least one frame is always played.
        // The scene's own result is dropped, so an end reached on the way goes unnoticed.
        for (int f = 1; f <= limit; f++) {
            fake_frame();
            scene();
            if (done()) return f;
        }
        return -1;
    }
    // Matches a whole recorded call, arguments included; a name alone or a partial argument list
    // is not found.
    static bool called(const std::string &call) {
        return std::find(g_calls.begin(), g_calls.end(), call) != g_calls.end();
    }
};

TEST_F(Scenes, WinnerSceneLastsItsTwoWaitsAfterTheWipe) {
    for (u8 mode : {0, 1}) {
        fakes_reset();
        Mode_Type = mode;
        int wiped = run_until(Winner_Scene, [] { return M_No[0] == 3; });
        ASSERT_GT(wiped, 0);
        EXPECT_EQ(M_Timer, 90);
        EXPECT_EQ(Forbid_Break, -1);
        // Counting begins on the frame after step 3 was reached with 90 on the timer, so both
        // waits fall inside it: 90 + 170 = 260.
        int after = run_until_end(Winner_Scene);
        EXPECT_EQ(after, 90 + 170) << "mode " << (int)mode;
        EXPECT_EQ(called("SsBgmFadeOut 4096"), mode == 0) << "the music fades out in arcade only";
        EXPECT_EQ(Winner_Scene(), 1) << "the last step only repeats its result";
    }
}

TEST_F(Scenes, SkipPressEndsTheWinnerSceneEightFramesLater) {
    run_until(Winner_Scene, [] { return M_No[0] == 4; });
    // Twenty quiet frames first show that the step does not end by itself this early, so the end
    // below is due to the press.
    for (int f = 0; f < 20; f++) {
        fake_frame();
        ASSERT_EQ(Winner_Scene(), 0);
    }
    g_fake.cut = 1;
    // The frame of the press still returns 0. The press is then released, and the end comes on the
    // eighth frame after it, so one frame of input is enough.
    EXPECT_EQ(Winner_Scene(), 0);
    g_fake.cut = 0;
    EXPECT_EQ(run_until_end(Winner_Scene), 8);
}

TEST_F(Scenes, LoserSceneUsesTheLoserPlatesAndTheSameWaits) {
    int wiped = run_until(Loser_Scene, [] { return M_No[0] == 3; });
    ASSERT_GT(wiped, 0);
    for (s16 slot : {55, 64, 54, 57, 45}) EXPECT_TRUE(called("effect_76_init " + std::to_string(slot))) << slot;
    EXPECT_FALSE(called("effect_76_init 53")) << "no score plates for the loser";
    EXPECT_FALSE(called("effect_58_init 14 20 2")) << "the loser's screen does not scroll";
    EXPECT_EQ(run_until_end(Loser_Scene), 260);
}

// The direction plate 45 is created with decides where it goes: it must be
// set before the plate is made, on the first scene after start-up too.
TEST_F(Scenes, TheSlidingPlateFindsItsDirectionWhenCreated) {
    const struct {
        const char *name;
        s32 (*scene)(void);
    } scenes[] = {{"winner", Winner_Scene}, {"loser", Loser_Scene}};
    for (const auto &c : scenes) {
        // Without a reset the loser's scene would start from the steps and plate settings the
        // winner's scene left behind.
        fakes_reset();
        ASSERT_GT(run_until(c.scene, [] { return M_No[0] == 3; }), 0) << c.name;
        // Reads the direction as recorded at the plate's creation. Checking Order_Dir afterwards
        // would also pass if it were set too late.
        EXPECT_TRUE(called("plate 45 dir 4")) << c.name;
    }
}

TEST_F(Scenes, WinnerScrollsLayerTwoAndQueuesTheWinnerInArcade) {
    Winner_id = 1;
    WINNER = 1;
    My_char[1] = 7;
    // The score and the continue count meet in WGJ_Score below: 1200 + 3 = 1203.
    Score[1][0] = 1200;
    Continue_Coin[1] = 3;
    Win_Record[1] = 4;
    run_until(Winner_Scene, [] { return M_No[0] == 3; });
    EXPECT_EQ(Target_BG_X[2], 768 - 384);
    EXPECT_EQ(bg_mvxy.a[0].sp, -16 * 0x10000);
    EXPECT_EQ(bg_mvxy.d[0].sp, 2048);
    EXPECT_TRUE(called("effect_58_init 14 20 2"));
    EXPECT_TRUE(called("Push_LDREQ_Queue_Player 1 7"));
    EXPECT_TRUE(called("effect_B8_init 1 60"));
    EXPECT_TRUE(called("bg_etc_write " + std::to_string(PL_Color_Data[7])));
    EXPECT_EQ(WGJ_Score, 1203u);
    EXPECT_EQ(Order[45], 1);
    EXPECT_EQ(Order_Timer[45], 30);
    EXPECT_EQ(Order_Dir[45], 4);
    EXPECT_EQ(Order[56], 6) << "the bust waits for a break-in";

    fakes_reset();
    Mode_Type = 1;
    run_until(Winner_Scene, [] { return M_No[0] == 3; });
    // The search gives no side or fighter, so a queued load for either side would fail this.
    EXPECT_TRUE(fake_calls_of("Push_LDREQ_Queue_Player").empty()) << "arcade only";
}

TEST_F(Scenes, WinCountPlatesSingleOrPluralAndNoneOnline) {
    struct Case {
        const char *name;
        u8 mode;
        u16 wins, vs_wins;
        int online;
        // Expected slots in order of creation: 46 and 48 for exactly one win, 47 and 49 for two.
        // The versus case has 5 in one record and 1 in the other and expects the single-win pair,
        // which proves which record is read.
        std::vector<int> plates;
    } cases[] = {
        {"first win", 0, 1, 0, 0, {46, 48}},  {"second win", 0, 2, 0, 0, {47, 49}},
        {"online", 0, 2, 0, 1, {}},           {"no win yet", 0, 0, 0, 0, {}},
        {"versus counts", 1, 5, 1, 0, {46, 48}},
    };
    for (const Case &c : cases) {
        fakes_reset();
        Mode_Type = c.mode;
        Win_Record[0] = c.wins;
        VS_Win_Record[0] = c.vs_wins;
        g_fake.online = c.online;
        Setup_Wins_OBJ();
        std::vector<int> plates;
        // "effect_76_init " is 15 characters long, so the number parsed from there is the slot.
        for (const std::string &call : fake_calls_of("effect_76_init ")) plates.push_back(atoi(call.c_str() + 15));
        EXPECT_EQ(plates, c.plates) << c.name;
        for (int slot : c.plates) EXPECT_EQ(Order[slot], 3) << c.name;
        EXPECT_EQ(called("effect_L1_init 0"), !c.plates.empty()) << c.name;
    }
}

TEST_F(Scenes, OneHumanWinnerStartsTheNextChoiceOnTheUpperPlate) {
    Operator_Status[0] = 1;
    Operator_Status[1] = 0;
    Last_Selected_EM[0] = 2;
    // One call is enough, as the choice is adjusted on the scene's first frame: 2 becomes 1 with
    // one human and stays 2 with two.
    Winner_Scene();
    EXPECT_EQ(Last_Selected_EM[0], 1);

    fakes_reset();
    Operator_Status[0] = Operator_Status[1] = 1;
    Last_Selected_EM[0] = 2;
    Winner_Scene();
    EXPECT_EQ(Last_Selected_EM[0], 2);
}

TEST_F(Scenes, GameOverWaitsForNameEntryThenSixtyFramesThenTheResultTime) {
    Player_id = 0;
    Result_Timer[0] = 100;
    // Side 1 is the one entering a name although Player_id is 0, so the wait must look at both
    // sides.
    E_Number[1][0] = 2;
    int in = run_until(Game_Over, [] { return GO_No[0] == 1 && GO_No[1] == 5; });
    ASSERT_GT(in, 0);
    for (int f = 0; f < 300; f++) {
        fake_frame();
        ASSERT_EQ(Game_Over(), 0) << "waits while a side enters its name";
    }
    E_Number[1][0] = 3;
    int n = run_until_end(Game_Over);
    // One frame to notice that name entry is over, 60 frames of waiting, then the 100 from
    // Result_Timer: 161 in all.
    EXPECT_EQ(n, 1 + 60 + 100);
    EXPECT_TRUE(called("SsBgmFadeOut 546"));
    EXPECT_TRUE(called("effect_L1_init 14"));
    EXPECT_EQ(Order[65], 3);
}

TEST_F(Scenes, GameOverSkipsItsWaitsAndAResultTimeOfZeroEndsAtOnce) {
    int n = run_until(Game_Over, [] { return GO_No[1] == 7; });
    ASSERT_GT(n, 0);
    EXPECT_EQ(Game_Over(), 1) << "Result_Timer 0";

    fakes_reset();
    // A long result time makes sure the end checked last comes from the press and not from the
    // timer.
    Result_Timer[0] = 500;
    run_until(Game_Over, [] { return GO_No[0] == 0 && GO_No[1] == 2; });
    EXPECT_EQ(G_Timer, 420);
    g_fake.cut = 1;
    Game_Over();
    EXPECT_EQ(GO_No[0], 1) << "a skip press ends the 420 frames";
    // The press is released so that the scene walks to step 7 by itself; the second press then
    // tests the result wait alone.
    g_fake.cut = 0;
    run_until(Game_Over, [] { return GO_No[1] == 7; });
    g_fake.cut = 1;
    EXPECT_EQ(Game_Over(), 1) << "a skip press ends the result";
}

TEST_F(Scenes, GameOverShowsTheWinnersBackgroundAfterTheBoss) {
    WINNER = Winner_id = 0;
    // This flag for fighter 0 is what separates the two halves: with it the winner's plate 56 and
    // background appear, without it neither does.
    Break_Com[0][0] = 1;
    My_char[0] = 4;
    run_until(Game_Over, [] { return GO_No[1] == 3; });
    EXPECT_EQ(Order[56], 3);
    EXPECT_TRUE(called("bg_etc_write " + std::to_string(PL_Color_Data[4])));

    fakes_reset();
    run_until(Game_Over, [] { return GO_No[1] == 3; });
    EXPECT_FALSE(called("effect_76_init 56"));
    EXPECT_TRUE(fake_calls_of("bg_etc_write").empty());
}

// The continue screen's 20-frame wait after its plates are in ends at once
// on a skip press; without one it runs all 20 frames.
TEST_F(Scenes, SkipPressEndsTheContinueIntroWaitAtOnce) {
    for (s32 cut : {0, 1}) {
        fakes_reset();
        LOSER = 1;
        Continue_Count[1] = 3;
        // Sub-step 2 is the 20-frame wait itself, so the count below starts on its first frame.
        ASSERT_GT(run_until(Continue_Scene, [] { return Cont_No[1] == 2; }), 0);
        ASSERT_EQ(Cont_No[0], 0);
        g_fake.cut = cut;
        int frames = run_until(Continue_Scene, [] { return Cont_No[0] == 1; }, 100);
        g_fake.cut = 0;
        EXPECT_EQ(frames, cut ? 1 : 20) << cut;
    }
}

TEST_F(Scenes, ContinueEndsAfterTheCountdownAndTheOtherSide) {
    struct Case {
        const char *name;
        u8 other, loser;
        // Here 2 + 60 = 62 and 2 + 1 = 3 frames, while -1 means the scene was still running after
        // the 200 frames allowed.
        int frames;  // after the countdown ran out; -1 waits
    } cases[] = {
        {"other side not playing", 0, 1, 2 + 60}, {"other waits after its game over", 3, 3, 2 + 1},
        {"other waits, loser idle", 3, 0, 2 + 1}, {"other waits, loser playing on", 3, 1, -1},
        {"other side playing", 1, 1, -1},
    };
    for (const Case &c : cases) {
        fakes_reset();
        LOSER = 1;
        Continue_Count[1] = 3;
        run_until(Continue_Scene, [] { return Cont_No[0] == 1; });
        // The count stays at 3 through these calls, and the scene holds for as long as it is not
        // negative.
        for (int f = 0; f < 50; f++) ASSERT_EQ(Continue_Scene(), 0) << c.name;
        Continue_Count[1] = -1;
        // LOSER is 1, so side 0 is the other side. With 3 there, the loser's own state decides: 0
        // or 3 ends the scene, 1 keeps it waiting.
        E_Number[0][0] = c.other;
        E_Number[1][0] = c.loser;
        EXPECT_EQ(run_until_end(Continue_Scene, 200), c.frames) << c.name;
    }
}

// Either side's name entry holds the scene's end.
TEST_F(Scenes, ContinueWaitsForNameEntry) {
    for (int naming : {0, 1}) {
        SetUp();
        Continue_Count[1] = -1;
        E_Number[naming][0] = 2;
        run_until(Continue_Scene, [] { return Cont_No[0] == 2; });
        for (int f = 0; f < 100; f++) ASSERT_EQ(Continue_Scene(), 0) << naming;
        E_Number[naming][0] = 0;
        // One frame to see that the name is done, then the same 60-frame wait as when the other
        // side is not playing.
        EXPECT_EQ(run_until_end(Continue_Scene), 1 + 60) << naming;
    }
}

TEST_F(Scenes, EveryScenePausesWhileAChallengerBreaksIn) {
    struct Scene {
        const char *name;
        s32 (*run)(void);
        u8 *steps;
    } scenes[] = {{"winner", Winner_Scene, M_No}, {"loser", Loser_Scene, M_No},
                  {"game over", Game_Over, GO_No}, {"continue", Continue_Scene, Cont_No}};
    for (const Scene &s : scenes) {
        fakes_reset();
        // Puts each scene directly on its last step, which differs: 5 for winner and loser, 2 for
        // game over, 4 for continue. There a call returns 1, so a 0 can only come from the
        // break-in.
        s.steps[0] = 5;
        s.steps[1] = 0;
        if (s.run == Game_Over) s.steps[0] = 2;
        if (s.run == Continue_Scene) s.steps[0] = 4;
        Break_Into = 1;
        EXPECT_EQ(s.run(), 0) << s.name;
        Break_Into = 0;
        EXPECT_EQ(s.run(), 1) << s.name;
    }
    fakes_reset();
    Break_Into = 1;
    // The same pause at the very start: the step must not advance and nothing may be called, so
    // the scene can begin normally later.
    Winner_Scene();
    EXPECT_EQ(M_No[0], 0);
    EXPECT_TRUE(g_calls.empty());
}

}  // namespace
