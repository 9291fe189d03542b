// The screens between fights as traces of their steps and results: the
// next-opponent choice, the rival's and boss's speech, the bonus
// announcement, the return from a bonus stage, the special challenger and the
// first choice on the select screen.
#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EFFECT.h"
#include "Entry.h"
#include "Game.h"
#include "Grade.h"
#include "Manage.h"
#include "Next_CPU.h"
#include "PLCNT.h"
#include "SYS_sub.h"
#include "Win.h"
#include "bg.h"
#include "bg_sub.h"
#include "eff79.h"
#include "host/ks_input.h"
#include "ladder_fakes.h"
#include "sel_pl.h"

namespace {

struct Trace {
    std::vector<int> steps;  // SC_No[0] after each frame, repeats dropped
    std::vector<int> results;  // each non-zero result, with the step it came from
    int frames = 0;
};

struct Screens : ::testing::Test {
    // A one-human arcade credit on side 0 with fighter `own`.
    void credit(u8 own, s16 vs, u8 mode) {
        fakes_reset();
        G_No[1] = mode;
        Player_id = 0;
        COM_id = 1;
        Operator_Status[0] = 1;
        plw[0].wu.operator_ = 1;
        My_char[0] = own;
        Check_Same_CPU(0);
        Last_Selected_EM[0] = 1;
        VS_Index[0] = vs;
        Stock_Com_Arts[0] = -1;
        save_w[1].extra_option.contents[0][5] = 1;
    }

    // Plays a driver until its step reaches `stop` (or a result is given
    // when stop is -1); the human presses a button on alternate frames while
    // the choice waits for it.
    Trace play(s32 (*driver)(void), int stop, int limit = 3000) {
        Trace t;
        t.steps.push_back(SC_No[0]);
        for (int f = 1; f <= limit; f++) {
            fake_frame();
            p1sw_1 = p1sw_0;
            bool choosing = SC_No[1] == 0 && (SC_No[0] == 2 || (driver == Select_CPU_First && SC_No[0] == 2));
            p1sw_0 = (choosing && (f & 1)) ? 0x10 : 0;
            s32 r = driver();
            if (SC_No[0] != t.steps.back()) t.steps.push_back(SC_No[0]);
            if (r) t.results.push_back(r);
            t.frames = f;
            if (stop >= 0 ? SC_No[0] == stop : r != 0) break;
        }
        return t;
    }
};

TEST_F(Screens, RegularOpponentFromTheWinner) {
    credit(3, 2, 5);
    Trace t = play(Next_CPU, 5);
    EXPECT_EQ(t.steps, (std::vector<int>{0, 1, 2, 3, 10, 5}));
    EXPECT_EQ(Next_CPU(), 1);
    EXPECT_EQ(EM_id, (s8)EM_Candidate[0][0][2]);
    EXPECT_EQ(My_char[1], EM_Candidate[0][0][2]);
    EXPECT_EQ(Sel_EM_Complete[0], 1);
    EXPECT_TRUE(std::count(g_calls.begin(), g_calls.end(), "init_omop") >= 1);
    auto sounds = fake_sounds();
    EXPECT_TRUE(std::find(sounds.begin(), sounds.end(), 57) != sounds.end()) << "mode 5 greets the winner's bust";
    EXPECT_EQ(Order[56], 3);
    EXPECT_TRUE(std::find(sounds.begin(), sounds.end(), 51) != sounds.end()) << "the VS picture";
    EXPECT_EQ(bgPalCodeOffset[0], 144);
}

TEST_F(Screens, BossWithSpeechGoesThroughTheSpeechScene) {
    credit(1, 8, 5);  // fighter 1 has a speech before its rival
    Trace t = play(Next_CPU, 5);
    EXPECT_EQ(t.steps, (std::vector<int>{0, 1, 2, 4, 10, 5}));
    EXPECT_EQ(EM_id, Middle_Class_Boss_Data[1]);
    EXPECT_EQ(Introduce_Boss[0][0] & 1, 1) << "shown once";
    EXPECT_TRUE(fake_calls_of("Sound_SE 98").empty()) << "no call for the rival";

    credit(1, 8, 5);
    Introduce_Boss[0][0] = 1;
    t = play(Next_CPU, 5);
    EXPECT_EQ(t.steps, (std::vector<int>{0, 1, 2, 3, 10, 5})) << "the speech is not shown again";
}

// The boss speech plays to its end: the scene holds, music on, until the
// speech plates report the end, and only then fades the music.
TEST_F(Screens, BossSpeechSceneWaitsForTheSpeechToEnd) {
    credit(1, 8, 5);
    g_fake.speech_frames = 150;
    for (int f = 0; f < 3000 && !(SC_No[0] == 4 && SC_No[1] == 5); f++) play(Next_CPU, -1, 1);
    ASSERT_EQ(SC_No[0], 4);
    ASSERT_EQ(SC_No[1], 5);
    g_calls.clear();
    int held = 0;
    while (SC_No[1] == 5 && held < 300) {
        play(Next_CPU, -1, 1);
        held++;
    }
    EXPECT_GT(held, 100) << "left before the speech ended";
    EXPECT_LT(held, 150);
    EXPECT_EQ(SC_No[1], 6);
    EXPECT_LT(Next_Step, 0);
    EXPECT_EQ(fake_calls_of("SsBgmFadeOut 4096").size(), 1u) << "the fade starts once, with the end";
}

TEST_F(Screens, BonusAnnouncementThenTheBonusStage) {
    // With the human on side 1 the bonus stage stands on side 0, where the
    // VS picture then shows no band.
    for (int human_side : {0, 1}) {
        SCOPED_TRACE(human_side);
        credit(5, 3, 5);
        if (human_side == 1) {
            Player_id = 1;
            COM_id = 0;
            Operator_Status[0] = 0;
            plw[0].wu.operator_ = 0;
            Operator_Status[1] = 1;
            plw[1].wu.operator_ = 1;
            My_char[1] = 5;
            Check_Same_CPU(1);
            Last_Selected_EM[1] = 1;
            VS_Index[1] = 3;
            Stock_Com_Arts[1] = -1;
        }
        ASSERT_EQ(Check_Bonus_Stage(), 1);
        SC_No[0] = 6;
        Trace t = play(Next_CPU, 5);
        EXPECT_EQ(t.steps, (std::vector<int>{6, 7, 8, 11, 10, 5}));
        ASSERT_FALSE(t.results.empty());
        EXPECT_EQ(t.results.front(), 2) << "the bonus stage is ready";
        EXPECT_EQ(My_char[human_side ^ 1], 20) << "the VS picture shows the bonus stage";
        for (int piece = 0; piece < 4; piece++)
            EXPECT_EQ(fake_calls_of(("effect_A9_init 60 " + std::to_string(piece) + " " + std::to_string(piece + 23)).c_str()).size(), 1u);
        EXPECT_FALSE(fake_calls_of("effect_58_init 6 5 160").empty()) << "the bonus call";
        EXPECT_EQ(fake_calls_of("effect_75_init 42 3 0").size(), human_side == 0 ? 1u : 0u) << "the VS band";
    }
}

TEST_F(Screens, AfterBonusChallengerAndFirstChoiceEndings) {
    credit(5, 4, 10);
    Trace t = play(After_Bonus, -1);
    EXPECT_EQ(t.steps, (std::vector<int>{0, 1, 2, 3, 4, 5, 10, 7}));
    EXPECT_EQ(t.results, (std::vector<int>{2}));
    auto sounds = fake_sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 57), 1) << "mode 10 plays 57 only once, on its way back";
    EXPECT_EQ(fake_calls_of("effect_76_init 56").size(), 1u) << "the winner's plate is not commanded again";

    credit(5, 7, 11);
    VREM_Country = 6;
    t = play(Next_VREM, -1);
    EXPECT_EQ(t.steps, (std::vector<int>{0, 1, 2, 3, 5}));
    EXPECT_EQ(t.results, (std::vector<int>{1}));
    EXPECT_EQ(My_char[1], 17);
    EXPECT_EQ(bg_w.stage, 6) << "the challenger fights on the interrupted stage";
    EXPECT_FALSE(fake_calls_of("Push_LDREQ_Queue_Player 1 17").empty());

    credit(5, 0, 1);
    t = play(Select_CPU_First, -1);
    EXPECT_EQ(t.steps, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(t.results, (std::vector<int>{1}));
    EXPECT_EQ(g_calls.back(), "init_omop");
    EXPECT_EQ(Next_Step, 1);

    // Chosen first at the boss fights: the speech is loaded and shown, and
    // the rival's speech is marked as given; a speech file still loading
    // holds the plates until it is in.
    for (u8 loaded : {1, 0}) {
        credit(1, 8, 1);
        g_fake.speech_loaded = loaded;
        int late = 0;
        Trace first;
        for (int f = 0; f < 400 && first.results.empty(); f++) {
            Trace one = play(Select_CPU_First, -1, 1);
            first.results = one.results;
            late += SC_No[1] == 2;
            if (f == 200) g_fake.speech_loaded = 1;
        }
        EXPECT_EQ(first.results, (std::vector<int>{1})) << (int)loaded;
        EXPECT_FALSE(fake_calls_of("Push_LDREQ_Queue_Direct 9 2").empty());
        EXPECT_EQ(Introduce_Boss[0][0] & 1, 1) << (int)loaded;
        if (!loaded) {
            EXPECT_GT(late, 100) << "waits for the speech file";
        }
    }
}

// Chosen first at the rival with its speech already given: no speech plates,
// and the choice ends without waiting for a speech.
TEST_F(Screens, FirstChoiceAtABossWithoutASpeechDueShowsNoSpeech) {
    credit(1, 8, 1);
    Introduce_Boss[0][0] = 1;
    ASSERT_EQ(Check_EM_Speech(), 0);
    Trace first;
    for (int f = 0; f < 400 && first.results.empty(); f++) first.results = play(Select_CPU_First, -1, 1).results;
    EXPECT_EQ(first.results, (std::vector<int>{1}));
    EXPECT_TRUE(fake_calls_of("effect_76_init 67").empty());
    EXPECT_TRUE(fake_calls_of("effect_76_init 68").empty());
}

// The scroll cut takes a new punch or kick of a human side, either side;
// a CPU side's press, a held button or start does not cut.
TEST_F(Screens, AutoCutTakesEitherHumansNewButton) {
    struct {
        u8 op0, op1;
        u16 now0, before0, now1, before1;
        s32 cut;
    } cases[] = {
        {1, 0, 0x10, 0, 0, 0, 1},     {0, 1, 0, 0, 0x200, 0, 1},  {1, 1, 0, 0, 0x400, 0, 1},
        {1, 0, 0, 0, 0x10, 0, 0},     {0, 1, 0x10, 0, 0, 0, 0},   {1, 1, 0x10, 0x10, 0x20, 0x20, 0},
        {1, 1, 0x4000, 0, 0x0F, 0, 0},
    };
    for (auto &c : cases) {
        fakes_reset();
        plw[0].wu.operator_ = c.op0;
        plw[1].wu.operator_ = c.op1;
        p1sw_0 = c.now0;
        p1sw_1 = c.before0;
        p2sw_0 = c.now1;
        p2sw_1 = c.before1;
        EXPECT_EQ(Check_Auto_Cut(), c.cut) << (int)c.op0 << (int)c.op1 << " " << c.now0 << " " << c.now1;
    }
}

// The fighters' loads, the stage load and the stream player each hold the
// result until they are done.
TEST_F(Screens, LoadsHoldTheResult) {
    for (int *pending : {&g_fake.stream_ended, &g_fake.players_loaded, &g_fake.stage_loaded}) {
        credit(5, 2, 5);
        *pending = 0;
        Trace t = play(Next_CPU, 10);
        for (int f = 0; f < 500; f++) ASSERT_EQ(Next_CPU(), 0);
        *pending = 1;
        EXPECT_EQ(Next_CPU(), 1);
    }
}

TEST_F(Screens, BreakIntoStopsEverythingAndKeepsTimeOver) {
    credit(5, 2, 5);
    SC_No[0] = 2;
    Break_Into = 1;
    Time_Over = 1;
    EXPECT_EQ(Next_CPU(), 0);
    EXPECT_EQ(After_Bonus(), 0);
    EXPECT_EQ(Next_VREM(), 0);
    EXPECT_EQ(Select_CPU_First(), 0);
    EXPECT_EQ(Time_Over, 1);
    EXPECT_EQ(SC_No[0], 2);
    EXPECT_TRUE(g_calls.empty());
    Break_Into = 0;
    Next_CPU();
    EXPECT_EQ(Time_Over, 0) << "each setting acts for one frame";
}

TEST_F(Screens, CountRunOutConfirmsThePlateUnderTheCursor) {
    credit(5, 2, 5);
    // No presses: the view arrives and the count runs.
    int zero_at = -1, confirmed_at = -1;
    for (int f = 1; f < 2000 && confirmed_at < 0; f++) {
        fake_frame();
        if (SC_No[0] == 2 && SC_No[1] == 0 && f == 30) {
            p1sw_1 = 0;
            p1sw_0 = 2;  // down once
        } else {
            p1sw_1 = p1sw_0;
        }
        Next_CPU();
        p1sw_0 = 0;
        Moving_Plate[0] = 0;  // the plates arrive at once
        if (zero_at < 0 && Select_Timer == 0 && SC_No[0] == 2) zero_at = f;
        if (Sel_EM_Complete[0]) confirmed_at = f;
    }
    ASSERT_GT(zero_at, 0);
    EXPECT_EQ(confirmed_at - zero_at, 30);
    EXPECT_EQ(EM_id, (s8)EM_Candidate[0][1][2]) << "the lower plate was under the cursor";
}

TEST_F(Screens, TwoPressesDuringTheScrollHurryTheRest) {
    // The next-opponent scroll, and the bonus announcement's (from step 6).
    for (s16 first : {0, 6}) {
        credit(5, 3, 5);
        SC_No[0] = first;
        g_fake.scroll_frames = 1000;
        Next_CPU();
        ASSERT_EQ(SC_No[0], first + 1);
        EXPECT_EQ(Cut_Scroll, 2) << first;
        u16 words[] = {0x10, 0x10, 0, 0x20, 0x20};  // one hold, then a second press
        for (u16 w : words) {
            p1sw_1 = p1sw_0;
            p1sw_0 = w;
            Next_CPU();
        }
        EXPECT_EQ(Cut_Scroll, 0) << first;
        p1sw_1 = 0;
        p1sw_0 = 0x40;
        Next_CPU();
        EXPECT_EQ(Cut_Scroll, 0) << first << " not below 0";
        EXPECT_EQ(SC_No[0], first + 1) << "the scroll still runs";
    }
    plw[0].wu.operator_ = 0;
    credit(5, 2, 5);
    plw[0].wu.operator_ = 0;
    Next_CPU();
    p1sw_1 = 0;
    p1sw_0 = 0x10;
    Next_CPU();
    EXPECT_EQ(Cut_Scroll, 2) << "a CPU side's buttons do not count";
}

// At the boss fights the wait after the speech file is in ends at once on a
// skip press (the skip the player select keeps each frame) instead of
// running its count out.
TEST_F(Screens, FirstChoiceSpeechWaitEndsOnASkipPress) {
    credit(1, 8, 1);
    for (int f = 0; f < 400 && SC_No[1] != 3; f++) play(Select_CPU_First, -1, 1);
    ASSERT_EQ(SC_No[1], 3);
    ASSERT_GT(S_Timer, 1);
    fake_frame();
    Scene_Cut = 1;
    Select_CPU_First();
    EXPECT_EQ(SC_No[1], 4);
}

// The last waits of the rival's choice, the boss speech scene and the
// special challenger's VS picture end on a skip press at once, long before
// their counts run out.
TEST_F(Screens, SkipPressCutsTheLastWaitsShort) {
    struct {
        const char *name;
        u8 own;
        s16 vs;
        u8 mode;
        u8 shown;  // Introduce_Boss: the rival's speech given already
        s32 (*driver)(void);
        s16 step, sub;     // the wait
        s16 after_step;    // the step a skip press leads to
        s16 after_timer;   // S_Timer after it (-1: not checked)
    } cases[] = {
        {"rival choice", 1, 8, 5, 1, Next_CPU, 2, 3, 2, 9},
        {"boss speech", 1, 8, 5, 0, Next_CPU, 4, 8, 10, -1},
        {"challenger", 5, 7, 11, 0, Next_VREM, 2, 3, 3, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        credit(c.own, c.vs, c.mode);
        Introduce_Boss[0][0] = c.shown;
        for (int f = 0; f < 3000 && !(SC_No[0] == c.step && SC_No[1] == c.sub); f++) play(c.driver, -1, 1);
        ASSERT_EQ(SC_No[0], c.step);
        ASSERT_EQ(SC_No[1], c.sub);
        ASSERT_GT(S_Timer, 10);
        g_calls.clear();
        fake_frame();
        g_fake.cut = 1;
        c.driver();
        g_fake.cut = 0;
        EXPECT_EQ(SC_No[0], c.after_step);
        if (c.after_timer >= 0) {
            EXPECT_EQ(S_Timer, c.after_timer);
            EXPECT_EQ(SC_No[2], 1);
            EXPECT_FALSE(fake_calls_of("SsBgmFadeOut 4096").empty()) << "the fade starts";
        }
    }
}

TEST_F(Screens, HeldButtonEndsTheVsPictureOnTheNextFrame) {
    credit(5, 2, 5);
    play(Next_CPU, 3);
    while (SC_No[1] != 3) {
        fake_frame();
        Next_CPU();
    }
    g_fake.cut = 1;
    Next_CPU();
    EXPECT_EQ(SC_No[0], 10);
}

TEST_F(Screens, HistoryRowPlacesEachBeatenOpponent) {
    credit(5, 3, 5);
    for (int k = 0; k < 3; k++) EM_History[0][k] = (u8)(k + 10);
    judge_final[0][0].vs_cpu_grade[0] = 7;
    judge_final[0][0].vs_cpu_grade[1] = -1;
    judge_final[0][0].vs_cpu_grade[2] = 12;
    Setup_History_OBJ();
    std::vector<std::string> expect = {
        "effect_A9_init 79 12 11 0 (offset 0)",  "effect_A9_init 79 13 12 0 (offset 88)",
    };
    int grades[3] = {7, 0, 12};
    for (int k = 0; k < 3; k++) {
        std::string at = " (offset " + std::to_string(168 + 88 * k) + ")";
        expect.push_back("effect_A9_init 79 13 12 0" + at);
        expect.push_back("effect_A9_init 79 " + std::to_string(k) + " 13 0" + at);
        expect.push_back("effect_A9_init 79 10 14 0" + at);
        expect.push_back("effect_A9_init 81 " + std::to_string(k + 10) + " 15 0" + at);
        expect.push_back("effect_A9_init 12 " + std::to_string(k + 10) + " 16 0" + at);
        expect.push_back("effect_A9_init 80 " + std::to_string(grades[k]) + " 17 0" + at);
    }
    EXPECT_EQ(g_calls, expect);
    EXPECT_EQ(Offset_BG_X[3], 168 + 88 * 3 - 40);
}

TEST_F(Screens, HistoryRowShowsTheBeatenChallengerAfterItsPredecessor) {
    credit(5, 8, 5);
    Break_Com[0][17] = 7;
    judge_final[0][0].vs_cpu_grade[15] = 9;
    g_fake.iskarn_fighter = 4;
    for (int k = 0; k < 8; k++) EM_History[0][k] = (u8)(k + 1);
    Setup_History_OBJ();
    std::vector<std::string> faces;
    for (const std::string &c : fake_calls_of("effect_A9_init 12 ")) faces.push_back(c.substr(0, c.find(" (")));
    EXPECT_EQ(faces, (std::vector<std::string>{"effect_A9_init 12 1 16 0", "effect_A9_init 12 2 16 0",
                                               "effect_A9_init 12 3 16 0", "effect_A9_init 12 4 16 0",
                                               "effect_A9_init 12 5 16 0", "effect_A9_init 12 6 16 0",
                                               "effect_A9_init 12 7 16 0", "effect_A9_init 12 17 16 0",
                                               "effect_A9_init 12 8 16 0"}));
    EXPECT_FALSE(fake_calls_of("effect_A9_init 81 5 15 0").empty()) << "the alternative name of fighter 4";
    EXPECT_FALSE(fake_calls_of("effect_A9_init 80 9 17 0").empty()) << "the challenger match's grade";
    EXPECT_EQ(Offset_BG_X[3], 168 + 88 * 9 - 40);
}

TEST_F(Screens, TitleBandByLadderPosition) {
    struct Case {
        s16 vs;
        int kind;
    } cases[] = {{1, 58}, {8, 58}, {9, 59}};
    for (const Case &c : cases) {
        // The next-opponent screen, and the first choice on the select screen.
        for (u8 mode : {5, 1}) {
            credit(5, c.vs, mode);
            if (mode == 5) Next_CPU();
            else Select_CPU_First();
            EXPECT_EQ(fake_calls_of(("effect_A9_init " + std::to_string(c.kind) + " 3 26 0").c_str()).size(), 1u)
                << c.vs << " " << (int)mode;
            EXPECT_TRUE(fake_calls_of("effect_A9_init 32").empty()) << c.vs << " " << (int)mode;
        }
    }
    credit(5, 0, 5);
    Next_CPU();
    EXPECT_EQ(fake_calls_of("effect_A9_init 32 0 0 0").size(), 1u);
    EXPECT_TRUE(fake_calls_of("effect_A9_init 79").empty()) << "no history row at the first opponent";
}

TEST_F(Screens, CandidatesOrTheBossAloneAndTheCpuPlatesOnSelect) {
    credit(5, 2, 5);
    Setup_EM_List(0);
    g_calls.clear();
    Setup_Regular_OBJ(0);
    EXPECT_EQ(fake_calls_of("effect_E0_init").size(), 4u);
    EXPECT_EQ(fake_calls_of("effect_42_init").size(), 2u);

    credit(5, 9, 5);
    Setup_EM_List(0);
    g_calls.clear();
    Setup_Regular_OBJ(0);
    EXPECT_TRUE(fake_calls_of("effect_E0_init").empty());
    EXPECT_EQ(fake_calls_of("effect_A9_init 33 0 5 0").size(), 1u) << "the final boss, fighter 0";
    // The rival's or boss's name picture is its own, or picture 23 for a
    // fighter with the alternative name.
    for (s16 vs : {8, 9}) {
        for (bool other_name : {false, true}) {
            credit(5, vs, 5);
            Setup_EM_List(0);
            const s16 f = EM_List[0][1];
            g_fake.iskarn_fighter = other_name ? f : -1;
            g_calls.clear();
            Setup_Regular_OBJ(0);
            const std::string want = "effect_A9_init 34 " + std::to_string(other_name ? 23 : f) + " 20 0";
            EXPECT_EQ(fake_calls_of(want.c_str()).size(), 1u) << vs << " " << other_name;
            EXPECT_EQ(fake_calls_of("effect_A9_init 34 ").size(), 1u) << vs << " " << other_name;
        }
    }
    g_fake.iskarn_fighter = -1;

    // The first choice on the select screen shows the CPU's art unless the
    // directions give all arts or none, or the opponent is fighter 0.
    const struct {
        int all, none;
    } directions[] = {{0, 0}, {1, 0}, {0, 1}};
    for (const auto &d : directions) {
        credit(5, 2, 1);
        g_fake.all_sa = d.all;
        g_fake.no_sa = d.none;
        play(Select_CPU_First, -1);
        EXPECT_EQ(fake_calls_of("effect_98_init 1 41").size(), d.all || d.none ? 0u : 1u) << d.all << d.none;
        EXPECT_EQ(fake_calls_of("effect_38_init 1 12").size(), 1u) << d.all << d.none;
    }
}

// The bonus announcement leaves its VS picture for the bonus stage only once
// the fighters are loaded.
TEST_F(Screens, BonusAnnouncementWaitsForTheFightersLoads) {
    credit(5, 3, 5);
    ASSERT_EQ(Check_Bonus_Stage(), 1);
    SC_No[0] = 6;
    g_fake.players_loaded = 0;
    Trace t = play(Next_CPU, 11, 600);
    EXPECT_EQ(t.steps, (std::vector<int>{6, 7, 8}));
    EXPECT_EQ(SC_No[0], 8);
    g_fake.players_loaded = 1;
    t = play(Next_CPU, 11, 10);
    EXPECT_EQ(SC_No[0], 11);
    EXPECT_EQ(t.frames, 1);
}

// The first choice against fighter 0 shows no CPU super-art plate, even with
// the directions giving neither all arts nor none.
TEST_F(Screens, FirstChoiceAgainstFighterZeroShowsNoCpuArtPlate) {
    credit(5, 9, 1);
    Trace t = play(Select_CPU_First, -1);
    ASSERT_FALSE(t.results.empty());
    ASSERT_EQ(EM_id, 0);
    EXPECT_TRUE(fake_calls_of("effect_98_init 1 41").empty());
    EXPECT_EQ(fake_calls_of("effect_38_init 1 12").size(), 1u);
}

}  // namespace
