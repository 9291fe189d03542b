// The select's exit: the stage of a two-human match, the versus handicap
// screen, the versus screen's wait for the loads.
#include <gtest/gtest.h>

#include "EFFECT.h"
#include "Entry.h"
#include "Game.h"
#include "Manage.h"
#include "Next_CPU.h"
#include "PLCNT.h"
#include "SYS_sub.h"
#include "bg.h"
#include "bg_sub.h"
#include "select_fakes.h"
#include "host/ks_input.h"
#include "sel_pl.h"

namespace {

// Both sides have chosen; the select's other machines are idle and the exit
// is at the given step.
void at_exit(u8 step, int humans = 3) {
    sel_reset();
    for (int s = 0; s < 2; s++) {
        plw[s].wu.operator_ = (humans >> s) & 1;
        SP_No[s][0] = 5;
        SP_No[s][1] = 3;
        Sel_Arts_Complete[s] = -1;
    }
    S_No[0] = 3;
    Face_No[0] = 3;
    SO_No[0] = 2;
    Exit_No = step;
}

TEST(SelectExit, TheStageOfATwoHumanMatch) {
    struct Case {
        const char *name;
        u8 mode;
        s8 vs_stage;
        u8 fighters[2];
        s8 challenger;
        int random;
        s16 expected;
    };
    const Case cases[] = {
        {"versus, chosen stage", 1, 5, {3, 4}, 1, 0, 5},
        {"versus, random", 1, 20, {3, 4}, 1, 0, Random_Stage_Data[1][0]},
        {"versus, random 17", 1, 20, {3, 4}, 1, 17, Random_Stage_Data[1][17]},
        {"both on 17", 0, 0, {17, 17}, 1, 0, Random_Stage_Data[0][0]},
        {"both on 17, entry 31", 0, 0, {17, 17}, 1, 31, Random_Stage_Data[0][31]},
        {"challenger's stage", 0, 0, {3, 4}, 1, 0, 4},
        {"challenger on 17", 0, 0, {3, 17}, 1, 0, 3},
        {"challenger on side 0", 0, 0, {9, 17}, 0, 0, 9},
        {"network with one 17", 2, 0, {3, 17}, 1, 0, 18},
        {"network with side 0 on 17", 2, 0, {17, 4}, 1, 0, 18},
        {"network without 17", 2, 0, {3, 4}, 1, 0, 4},
    };
    for (const Case &c : cases) {
        sel_reset();
        Mode_Type = c.mode;
        VS_Stage = c.vs_stage;
        My_char[0] = c.fighters[0];
        My_char[1] = c.fighters[1];
        New_Challenger = c.challenger;
        Champion = (s8)(c.challenger ^ 1);
        g_answers["random_32"] = {c.random};
        EXPECT_EQ(Setup_Battle_Country(), c.expected) << c.name;
    }
    // The exit stores it and starts its load.
    at_exit(1);
    Mode_Type = 1;
    VS_Stage = 7;
    Select_Player();
    EXPECT_EQ(Battle_Country, 7);
    EXPECT_EQ(bg_w.stage, 7);
    EXPECT_EQ(Exit_No, 3);
    EXPECT_EQ(sel_calls("Push_LDREQ_Queue_BG"), (std::vector<std::string>{"Push_LDREQ_Queue_BG 7"}));
}

TEST(SelectExit, VersusWithTheHandicapOptionGoesThroughTheHandicapScreen) {
    for (u8 handicap : {0, 1}) {
        at_exit(0);
        Mode_Type = 1;
        save_w[Present_Mode].Handicap = handicap;
        Select_Player();
        EXPECT_EQ(Exit_No, handicap ? 7 : 1);
        EXPECT_EQ(Order[0], 2);
        EXPECT_EQ(Order[8], 4);
        EXPECT_EQ(E_No[0], 3);
    }
    // It waits for every human's confirmed art.
    at_exit(0);
    Sel_Arts_Complete[1] = 1;
    Select_Player();
    EXPECT_EQ(Exit_No, 0);
}

// One frame of the handicap screen with the two sides' menu words.
void handicap_frame(u16 side0, u16 side1) {
    g_answers["Check_Menu_Lever 0"] = {side0};
    g_answers["Check_Menu_Lever 1"] = {side1};
    Select_Player();
}

TEST(SelectHandicap, LifeStaysWithinZeroToSevenAndTheLimitIsSilent) {
    at_exit(8);
    Vital_Handicap[Present_Mode][0] = 0;
    Vital_Handicap[Present_Mode][1] = 3;
    for (int i = 0; i < 9; i++) handicap_frame(4, 0);
    EXPECT_EQ(Vital_Handicap[Present_Mode][0], 7);
    EXPECT_EQ(g_sounds, std::vector<int>(7, 82));
    // Side 1 raises with right and lowers with left.
    g_sounds.clear();
    handicap_frame(0, 8);
    handicap_frame(0, 4);
    handicap_frame(0, 4);
    EXPECT_EQ(Vital_Handicap[Present_Mode][1], 2);
    for (int i = 0; i < 5; i++) handicap_frame(8, 0);
    EXPECT_EQ(Vital_Handicap[Present_Mode][0], 2);
    // Lowering stops at 0, silently, for either side.
    g_sounds.clear();
    for (int i = 0; i < 4; i++) handicap_frame(8, 4);
    EXPECT_EQ(Vital_Handicap[Present_Mode][0], 0);
    EXPECT_EQ(Vital_Handicap[Present_Mode][1], 0);
    EXPECT_EQ(g_sounds, std::vector<int>(4, 82));
}

TEST(SelectHandicap, TheFirstToDecideChoosesTheStageAndTheOtherTakesOverOnCancel) {
    at_exit(8);
    VS_Stage = 20;
    handicap_frame(0x100, 0);
    EXPECT_EQ(SP_No[0][2], 2);
    EXPECT_EQ(Order[122], 2);
    handicap_frame(0, 0x100);
    EXPECT_EQ(SP_No[1][2], 1);
    // The waiting side cancels: back to its life, its marks sent back;
    // deciding again makes it wait once more.
    p2sw_1 = 0;
    p2sw_0 = 0x200;  // the waiting step reads the pad itself
    handicap_frame(0, 0);
    p2sw_0 = 0;
    EXPECT_EQ(SP_No[1][2], 0);
    EXPECT_EQ(Order[140], 5);
    EXPECT_EQ(Order[121], 2);
    EXPECT_EQ(SP_No[0][2], 2) << "the chooser keeps the stage";
    handicap_frame(0, 0x100);
    EXPECT_EQ(SP_No[1][2], 1);
    // Side 0 cancels its stage choice: side 1 takes over in the same frame.
    handicap_frame(0x200, 0);
    EXPECT_EQ(SP_No[0][2], 0);
    EXPECT_EQ(SP_No[1][2], 2);
    handicap_frame(0, 8);
    EXPECT_EQ(VS_Stage, 0);
    handicap_frame(0, 0x100);
    EXPECT_EQ(Decide_Stage, 1);
    EXPECT_EQ(SP_No[1][2], 3);
    // Once one side has fixed the stage and the other has decided its life,
    // the screen ends: 60 frames, the music fading with 9 left.
    handicap_frame(0x100, 0);
    EXPECT_EQ(Exit_No, 9);
    int frames = 0;
    while (Exit_No == 9 && frames < 100) {
        Select_Player();
        frames++;
    }
    EXPECT_EQ(frames, 60);
    EXPECT_EQ(sel_calls("SsBgmFadeOut"), (std::vector<std::string>{"SsBgmFadeOut 4096"}));
    EXPECT_EQ(Exit_No, 1);
}

TEST(SelectHandicap, ACancelInTheFrameTheStageIsFixedIsIgnored) {
    at_exit(8);
    VS_Stage = 5;
    handicap_frame(0x100, 0);
    handicap_frame(0, 0x100);
    ASSERT_EQ(SP_No[1][2], 1);
    // Side 0 fixes the stage; the waiting side 1 cancels in the same frame.
    p2sw_1 = 0;
    p2sw_0 = 0x200;
    handicap_frame(0x100, 0);
    p2sw_0 = 0;
    EXPECT_EQ(Decide_Stage, 1);
    EXPECT_EQ(SP_No[1][2], 1);
    EXPECT_NE(Order[140], 5);
    handicap_frame(0, 0);
    EXPECT_EQ(Exit_No, 9);
}

TEST(SelectHandicap, AStageFixedFirstWaitsForTheOtherSidesLife) {
    for (int first = 0; first < 2; first++) {
        SCOPED_TRACE(first ? "side 1 fixes the stage" : "side 0 fixes the stage");
        int late = 1 - first;
        u16 lower = late == 0 ? 8 : 4; // right lowers side 0's life, left side 1's
        auto sides = [&](u16 first_word, u16 late_word) {
            if (first == 0) {
                handicap_frame(first_word, late_word);
            } else {
                handicap_frame(late_word, first_word);
            }
        };
        at_exit(8);
        VS_Stage = 5;
        sides(0x100, 0);
        sides(0x100, 0);
        ASSERT_EQ(Decide_Stage, 1);
        ASSERT_EQ(SP_No[late][2], 0);
        for (int f = 0; f < 30; f++) sides(0, lower);
        EXPECT_EQ(Exit_No, 8);
        EXPECT_EQ(Vital_Handicap[Present_Mode][late], 0);
        sides(0, 0x100);
        // The late side is now on the fixed stage's choice: its cancel there is ignored.
        ASSERT_EQ(SP_No[late][2], 2);
        size_t marks = sel_calls("njdp2d_sort").size();
        sides(0, 0x200);
        EXPECT_EQ(Exit_No, 9);
        EXPECT_EQ(SP_No[late][2], 2);
        EXPECT_NE(Order[122], 5);
        EXPECT_EQ(sel_calls("njdp2d_sort").size(), marks) << "no marker once the stage is fixed";
    }
}

// The pads themselves, through the menu lever, with no menu task copying the
// menu's switch words (after VERSUS or CHARACTER CHANGE it has ended): the
// stage chooser still moves and fixes the stage once the other side has set
// its life and waits.
TEST(SelectHandicap, TheChooserMovesAndFixesTheStageWithItsPadWhileTheOtherWaits) {
    at_exit(8);
    VS_Stage = 5;
    auto pads = [](u16 side0, u16 side1) {  // a frame pressed, then one let go
        const u16 frames[2][2] = {{side0, side1}, {0, 0}};
        for (const auto &words : frames) {
            for (int p = 0; p < 2; p++) {
                PLsw[p][1] = PLsw[p][0];
                PLsw[p][0] = words[p];
            }
            Select_Player();
        }
    };
    pads(0x100, 0);
    ASSERT_EQ(SP_No[0][2], 2) << "side 0 chooses the stage";
    pads(0, 0x100);
    ASSERT_EQ(SP_No[1][2], 1) << "side 1 has set its life and waits";
    pads(8, 0);
    pads(8, 0);
    EXPECT_EQ(VS_Stage, 7);
    pads(4, 0);
    EXPECT_EQ(VS_Stage, 6);
    pads(0x100, 0);
    EXPECT_EQ(Decide_Stage, 1);
    EXPECT_EQ(SP_No[0][2], 3);
    pads(0, 0);
    EXPECT_EQ(Exit_No, 9);
}

TEST(SelectHandicap, StageChoiceSkipsSeventeenAndWrapsThroughRandom) {
    struct Case {
        s8 from;
        u16 lever;
        s8 expected;
    };
    const Case cases[] = {{16, 8, 18}, {18, 4, 16}, {0, 4, 20}, {20, 8, 0}, {19, 8, 20}, {5, 4, 4}};
    for (const Case &c : cases) {
        at_exit(8);
        SP_No[0][2] = 2;
        SP_No[1][2] = 1;
        VS_Stage = c.from;
        handicap_frame(c.lever, 0);
        EXPECT_EQ(VS_Stage, c.expected) << (int)c.from << " lever " << c.lever;
        EXPECT_EQ(g_sounds, (std::vector<int>{82}));
    }
}

TEST(SelectHandicap, TheChoosersMarkerBlinksInATriangleOf32Frames) {
    at_exit(8);
    SP_No[0][2] = 2;
    SP_No[1][2] = 1;
    std::vector<int> levels;
    for (int f = 0; f < 33; f++) {
        handicap_frame(0, 0);
        levels.push_back(hc3alpha);
    }
    std::vector<int> expected;
    for (int i = 1; i <= 16; i++) expected.push_back(i);
    for (int i = 15; i >= 0; i--) expected.push_back(i);
    expected.push_back(1);
    EXPECT_EQ(levels, expected);
    std::vector<std::string> marks = sel_calls("njdp2d_sort");
    ASSERT_EQ(marks.size(), 33u);
    // A four-cornered pointer, drawn as its corners give it (kind 4), not as
    // the box between its first and last corner.
    EXPECT_EQ(marks[0], "njdp2d_sort 88 90 88 98 100 90 116 112 0x31ffffff 4");
    at_exit(8);
    SP_No[1][2] = 2;
    SP_No[0][2] = 1;
    handicap_frame(0, 0);
    marks = sel_calls("njdp2d_sort");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0], "njdp2d_sort 296 90 296 98 284 90 268 112 0x31ffffff 4");
}

// Only a decision stops the blink: the frame the chooser cancels still
// steps it and shows the marker, so the triangle goes on without a gap.
TEST(SelectHandicap, TheMarkerBlinksOnTheFrameTheChooserCancels) {
    at_exit(8);
    SP_No[0][2] = 2;
    SP_No[1][2] = 1;
    handicap_frame(0, 0);
    handicap_frame(0x200, 0);
    EXPECT_EQ(SP_No[0][2], 0);
    EXPECT_EQ(hc3alpha, 2);
    EXPECT_EQ(sel_calls("njdp2d_sort").size(), 2u);
    // The side that takes over blinks on from there.
    handicap_frame(0, 0);
    EXPECT_EQ(SP_No[1][2], 2);
    EXPECT_EQ(hc3alpha, 3);
    // The decision itself neither steps nor shows it.
    handicap_frame(0, 0x100);
    EXPECT_EQ(hc3alpha, 3);
    EXPECT_EQ(sel_calls("njdp2d_sort").size(), 3u);
}

TEST(SelectExit, TheVersusScreenWaitsForTheLoadsAndAHeldButtonCutsIt) {
    // The fighters' load, the stage's load or the versus voice pending, even
    // with a button held: no limit.
    for (const char *pending : {"Check_PL_Load", "Check_LDREQ_Queue_BG", "adx_now_playend"}) {
        at_exit(5, 1);
        Exit_Timer = 1;
        g_default_answer["Cut_Cut_Cut"] = 1;
        g_default_answer[pending] = 0;
        for (int f = 0; f < 1000; f++) Select_Player();
        EXPECT_EQ(Exit_No, 5) << pending;
    }
    // Loaded with a button held: on at once.
    at_exit(5, 1);
    Exit_Timer = 170;
    g_default_answer["Cut_Cut_Cut"] = 1;
    Select_Player();
    EXPECT_EQ(Exit_No, 6);
    EXPECT_EQ(sel_calls("init_omop").size(), 1u);
    EXPECT_EQ(Select_Player(), 1);
    // Without a button the versus screen stays its 180 frames (counted from
    // the frame after it went up) before the select reports done.
    at_exit(3, 1);
    int frames = 0;
    while (Select_Player() == 0 && frames < 400) frames++;
    EXPECT_EQ(frames, 181);
}

TEST(SelectExit, OneHumanStopsTheTimerAndLetsTheLadderChoose) {
    at_exit(1, 2);
    Player_id = 1;
    My_char[1] = 6;
    Select_Player();
    EXPECT_EQ(Exit_No, 2);
    EXPECT_EQ(Time_Stop, 2);
    EXPECT_EQ(Last_My_char[1], 6);
    g_answers["Select_CPU_First"] = {0, 0, 1};
    VS_Index[1] = 9;
    Select_Player();
    Select_Player();
    EXPECT_EQ(Exit_No, 2);
    Select_Player();
    EXPECT_EQ(Exit_No, 3);
    EXPECT_EQ(Suicide[3], 1);
    EXPECT_EQ(EM_Rank, 1);
    // The versus screen puts both sides' names up at once.
    Select_Player();
    EXPECT_EQ(Exit_No, 4);
    for (int ix : {17, 18, 29, 30, 35, 36}) EXPECT_EQ(Order[ix], 3) << ix;
    EXPECT_EQ(Order[42], 2);
    EXPECT_EQ(Order_Dir[42], 5);
    EXPECT_EQ(bgPalCodeOffset[0], 144);
}

// Two humans: the versus objects stand from the select; only the champion's
// win record comes up, when it has one, the other side's record aside.
TEST(SelectExit, TwoHumansShowTheChampionsWinRecordWhenItHasOne) {
    struct Case {
        s16 champion;
        u16 records[2];
        bool shown;
    } cases[] = {{0, {3, 0}, true}, {0, {0, 4}, false}, {1, {0, 4}, true}, {1, {5, 0}, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.champion << " " << c.records[0] << " " << c.records[1]);
        at_exit(3);
        Champion = c.champion;
        Win_Record[0] = c.records[0];
        Win_Record[1] = c.records[1];
        Order[72] = Order[73] = 0;
        Order_Timer[72] = Order_Timer[73] = 0;
        Select_Player();
        EXPECT_EQ(Exit_No, 4);
        std::vector<std::string> want;
        if (c.shown) want = {"effect_76_init 72", "effect_76_init 73"};
        EXPECT_EQ(sel_calls("effect_76_init"), want);
        for (int ix : {72, 73}) {
            EXPECT_EQ(Order[ix], c.shown ? 3 : 0) << ix;
            EXPECT_EQ(Order_Timer[ix], c.shown ? 1 : 0) << ix;
        }
        EXPECT_TRUE(sel_calls("effect_K6_init").empty()) << "the versus objects stand from the select";
        EXPECT_EQ(Order[42], 2);
    }
}

}  // namespace
