// Player select: the face grid and its cursor, the input word with its
// held-back buttons, the decision, the super-art choice, the training
// hand-over and a challenger's entry, over fake select objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "EFFECT.h"
#include "Entry.h"
#include "Win.h"
#include "Game.h"
#include "Manage.h"
#include "Next_CPU.h"
#include "PLCNT.h"
#include "SYS_sub.h"
#include "eff70.h"
#include "eff79.h"
#include "host/ks_input.h"
#include "menu.h"
#include "select_fakes.h"
#include "sel_pl.h"

namespace {

// Puts a side's cursor on the cell of a fighter.
void place(int side, int fighter) {
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 8; x++)
            if (Face_Cursor_Data[y][x] == fighter) {
                Cursor_X[side] = (s8)x;
                Cursor_Y[side] = (s8)y;
                return;
            }
    FAIL() << "no cell for fighter " << fighter;
}

int under_cursor(int side) { return ID_of_Face[Cursor_Y[side]][Cursor_X[side]]; }

// One side choosing in play, its cursor free on a fighter.
void choosing(int side, int fighter) {
    sel_reset();
    Setup_Face_ID();
    plw[side].wu.operator_ = 1;
    Select_Status[0] = (s8)(1 << side);
    place(side, fighter);
    Cursor_Timer[side] = 1;
}

// Frames until pred holds (at most limit); -1 when it never does.
template <class P> int frames_until(P pred, int limit = 600) {
    for (int f = 0; f < limit; f++) {
        sel_frame();
        if (pred()) return f;
    }
    return -1;
}

TEST(SelectTables, GridHoldsEveryFighterOnceWithinTheRowsValidColumns) {
    std::multiset<int> seen;
    const int first[3] = {1, 0, 0}, last[3] = {6, 7, 5};
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 8; x++) {
            bool valid = x >= first[y] && x <= last[y];
            EXPECT_EQ(valid, Face_Cursor_Data[y][x] >= 0) << y << "," << x;
            if (valid) seen.insert(Face_Cursor_Data[y][x]);
        }
    ASSERT_EQ(seen.size(), 20u);
    for (int f = 0; f < 20; f++) EXPECT_EQ(seen.count(f), 1u) << f;
    // Fighter 0 stands alone in column 7 of the middle row.
    EXPECT_EQ(Face_Cursor_Data[1][7], 0);
}

TEST(SelectTables, ConstantRowsKeepTheirInvariants) {
    // Each remembered art's row puts that art's plate in front (slot 0) and
    // the three plates on three different slots.
    for (int a = 0; a < 3; a++) {
        EXPECT_EQ(Arts_Y_Data[a][a], 0);
        std::set<int> slots(Arts_Y_Data[a], Arts_Y_Data[a] + 3);
        EXPECT_EQ(slots, (std::set<int>{0, 1, 2}));
    }
    // Random stages are real stages: never 17, who has none, never past 19;
    // the versus row differs from the other only in its first entry.
    for (int r = 0; r < 2; r++)
        for (int i = 0; i < 32; i++) {
            EXPECT_NE(Random_Stage_Data[r][i], 17);
            EXPECT_LT(Random_Stage_Data[r][i], 20);
        }
    EXPECT_EQ(Random_Stage_Data[0][0], 14);
    EXPECT_EQ(Random_Stage_Data[1][0], 0);
    for (int i = 1; i < 32; i++) EXPECT_EQ(Random_Stage_Data[0][i], Random_Stage_Data[1][i]) << i;
    // The voice row read holds announcer codes only; the other is zero.
    for (int r = 0; r < 4; r++)
        for (int i = 0; i < 3; i++) {
            EXPECT_TRUE(Voice_Random_Data[1][r][i] == 148 || Voice_Random_Data[1][r][i] == 150);
            EXPECT_EQ(Voice_Random_Data[0][r][i], 0);
        }
    // Time corrections: none without a continue, never negative.
    for (int r = 0; r < 2; r++) {
        EXPECT_EQ(Correct_Cont_Time_Data[r][0], 0);
        for (int i = 1; i < 16; i++) EXPECT_GT(Correct_Cont_Time_Data[r][i], 0);
    }
    EXPECT_EQ(Repeat_Time_Data[1], 9);
    EXPECT_EQ(Repeat_Time_Data[2], 7);
    for (int i = 0; i < 3; i++) EXPECT_EQ(Repeat_Time_Data_Wife[i], 1);
}

TEST(SelectGrid, RightWalksEveryFaceOfColumnsZeroToSixOnce) {
    choosing(0, 10);
    std::vector<int> seen;
    for (int i = 0; i < 19; i++) {
        Sel_PL_Sub_CR(0);
        seen.push_back(under_cursor(0));
    }
    EXPECT_EQ(seen, (std::vector<int>{11, 1, 18, 6, 12, 16, 8, 7, 15, 4, 5, 17, 9, 13, 19, 2, 14, 3, 10}));
    // Left walks the same order back.
    std::vector<int> back;
    for (int i = 0; i < 19; i++) {
        Sel_PL_Sub_CL(0);
        back.push_back(under_cursor(0));
    }
    EXPECT_EQ(back, (std::vector<int>{3, 14, 2, 19, 13, 9, 17, 5, 4, 15, 7, 8, 16, 12, 6, 18, 1, 11, 10}));
}

TEST(SelectGrid, StepsSkipLockedFightersAndReachFighterZeroOnlyWithinTheMiddleRow) {
    struct Case {
        int from;
        void (*step)(s16);
        bool zero_ok;
        int expected;
    };
    const Case cases[] = {
        {3, Sel_PL_Sub_CU, true, 0},    {10, Sel_PL_Sub_CD, true, 0},  {3, Sel_PL_Sub_CU, false, 10},
        {10, Sel_PL_Sub_CD, false, 3},  {0, Sel_PL_Sub_CU, true, 10},  {0, Sel_PL_Sub_CD, true, 3},
        {14, Sel_PL_Sub_CU, true, 1},   {11, Sel_PL_Sub_CD, true, 2},  {3, Sel_PL_Sub_CR, true, 10},
        {1, Sel_PL_Sub_CD, true, 14},
    };
    for (const Case &c : cases) {
        choosing(0, c.from);
        permission_player[Present_Mode].ok[0] = c.zero_ok;
        c.step(0);
        EXPECT_EQ(under_cursor(0), c.expected) << "from " << c.from;
        EXPECT_EQ(Cursor_Move[0], 1);
    }
    // Locked faces are passed over in every direction.
    choosing(0, 10);
    permission_player[Present_Mode].ok[11] = 0;
    permission_player[Present_Mode].ok[1] = 0;
    Sel_PL_Sub_CR(0);
    EXPECT_EQ(under_cursor(0), 18);
}

TEST(SelectGrid, RightOrLeftOnFighterZeroDoesNothingAndIsSilent) {
    for (u16 dir : {8, 4}) {
        choosing(1, 0);
        Sel_PL_Sub(1, dir);
        EXPECT_EQ(under_cursor(1), 0);
        EXPECT_EQ(Cursor_Move[1], 0);
        EXPECT_TRUE(g_sounds.empty());
    }
    // A step that moves plays the side's move sound.
    choosing(1, 10);
    Sel_PL_Sub(1, 8);
    EXPECT_EQ(g_sounds, (std::vector<int>{97}));
}

TEST(SelectGrid, FighterZeroIsPermittedOnceEveryOtherEndingIsMarked) {
    // Set 1's marks of fighters 1..19 all set: sets 1, 4 and 5 permit fighter 0;
    // one missing mark locks it again.
    sel_reset();
    for (int f = 1; f < 20; f++) save_w[1].PL_Color[0][f] = 1;
    for (Permission &p : permission_player) p.ok[0] = 0;
    Check_Use_Vosk();
    for (int set = 0; set < 6; set++) EXPECT_EQ(permission_player[set].ok[0], set == 1 || set >= 4 ? 1 : 0) << set;
    save_w[1].PL_Color[0][19] = 0;
    Check_Use_Vosk();
    for (int set : {1, 4, 5}) EXPECT_EQ(permission_player[set].ok[0], 0);

    // The select's start applies the rule offline and leaves the permissions
    // alone in network play.
    for (u8 mode : {0, 2}) {
        sel_reset();
        for (int f = 1; f < 20; f++) save_w[1].PL_Color[0][f] = 1;
        for (Permission &p : permission_player) p.ok[0] = 0;
        plw[0].wu.operator_ = 1;
        Mode_Type = mode;
        sel_frame();
        EXPECT_EQ(permission_player[4].ok[0], mode == 2 ? 0 : 1) << (int)mode;
    }
}

TEST(SelectInput, DiagonalsReduceToOneDirection) {
    const u16 cases[][2] = {{6, 2}, {9, 1}, {5, 4}, {10, 8}, {3, 0}, {12, 12}, {1, 1}, {2, 2}, {7, 4}};
    for (const auto &c : cases) EXPECT_EQ(Disposal_Of_Diagonal(c[0]), c[1]) << c[0];
}

TEST(SelectInput, LoneButtonsOfTheComboAreHeldBackThreeFrames) {
    struct Case {
        std::vector<u16> presses;
        std::vector<u16> words;
    };
    const Case cases[] = {
        {{0x20}, {0x20}},
        {{0x100}, {0x100}},
        {{0x10, 0, 0, 0}, {0, 0, 0, 0x10}},
        {{0x10, 0x240}, {0, 0x250}},
        {{0x10, 0x40, 0x200}, {0, 0, 0x250}},
        {{0x250}, {0x250}},
        {{0x18, 0, 0, 0}, {8, 0, 0, 0x10}},
        {{0x40, 0x20, 0, 0}, {0, 0, 0, 0x60}},
    };
    for (const Case &c : cases) {
        choosing(0, 10);
        std::vector<u16> got;
        for (u16 p : c.presses) {
            sel_pad(0, 0);
            sel_pad(0, p);
            got.push_back(Deley_Shot_Sub(0));
        }
        EXPECT_EQ(got, c.words) << "first press 0x" << std::hex << c.presses[0];
    }
}

// Frames (from the press) on which a held direction stepped the cursor.
std::vector<int> held_steps(u16 held, int frames) {
    choosing(0, 10);
    std::vector<int> steps;
    for (int f = 0; f < frames; f++) {
        sel_pad(0, held);
        Sel_PL_Sub(0, Deley_Shot_Sub(0));
        if (Cursor_Move[0]) steps.push_back(f);
    }
    return steps;
}

TEST(SelectInput, AHeldDirectionRepeatsAfter27Then9ThenEvery7Frames) {
    EXPECT_EQ(held_steps(8, 60), (std::vector<int>{0, 27, 36, 43, 50, 57}));
    EXPECT_EQ(held_steps(12, 60), (std::vector<int>{0}));
    // In the attract loop nothing repeats.
    choosing(0, 10);
    Demo_Flag = 0;
    int moves = 0;
    for (int f = 0; f < 60; f++) {
        sel_pad(0, 8);
        Sel_PL_Sub(0, f == 0 ? 8 : 0);
        moves += Cursor_Move[0];
    }
    EXPECT_EQ(moves, 1);
}

TEST(SelectDecision, AButtonWithADirectionStepsFirstUnlessTheCursorJustMoved) {
    // No step in the last four frames: right, then the decision of fighter 11
    // with the whole word (its colour row is that of any other word).
    choosing(0, 10);
    sel_pad(0, 0x28);
    Sel_PL_Sub(0, Deley_Shot_Sub(0));
    EXPECT_EQ(My_char[0], 11);
    EXPECT_EQ(Sel_PL_Complete[0], 1);
    EXPECT_EQ(sel_calls("Setup_PL_Color"), (std::vector<std::string>{"Setup_PL_Color 0 0x28"}));
    // A step two frames before: the press decides where the cursor stands.
    choosing(0, 10);
    Sel_PL_Sub(0, 8);
    Sel_PL_Sub(0, 0);
    Sel_PL_Sub(0, 0x28);
    EXPECT_EQ(My_char[0], 11);
    // A new press four frames after a step is held back, the fifth steps.
    choosing(0, 10);
    std::vector<int> cells;
    Sel_PL_Sub(0, 8);
    for (int f = 1; f <= 5; f++) {
        Sel_PL_Sub(0, 8);
        cells.push_back(under_cursor(0));
    }
    EXPECT_EQ(cells, (std::vector<int>{11, 11, 11, 11, 1}));
}

TEST(SelectDecision, DecidingPlaysTheSideSoundsAndItsVoiceRow) {
    choosing(1, 10);
    Free_Ptr[1] = (u8)(12 + 3 * 2);
    Sel_PL_Sub(1, 0x20);
    ID = 1;
    Sel_Arts_Sub(1, 0x20);
    // Decide sound 99 and the row's first voice, then the art's decide sound
    // and the row's second voice.
    EXPECT_EQ(g_sounds, (std::vector<int>{99, 148, 99, 150}));
}

TEST(SelectDecision, TimeOverDecidesTheFighterUnderTheCursorAndTheHighlightedArt) {
    choosing(0, 7);
    Time_Over = 1;
    Sel_PL_Sub(0, 0);
    EXPECT_EQ(My_char[0], 7);
    EXPECT_EQ(Sel_PL_Complete[0], 1);
    EXPECT_EQ(sel_calls("Setup_PL_Color"), (std::vector<std::string>{"Setup_PL_Color 0 0x10"}));

    choosing(0, 7);
    Arts_Y[0] = 2;
    Time_Over = 1;
    Sel_Arts_Sub(0, 0);
    EXPECT_EQ(Sel_Arts_Complete[0], 1);
    EXPECT_EQ(Super_Arts[0], 2);
    EXPECT_EQ(Last_Super_Arts[0], 2);
    EXPECT_EQ(Stop_Cursor[0], 1);
}

TEST(SelectDecision, TheRememberedArtSurvivesOnlyWithTheSameFighter) {
    for (int again : {12, 5}) {
        choosing(0, again);
        Last_My_char2[0] = 12;
        Last_Super_Arts[0] = Super_Arts[0] = 2;
        Arts_Y[0] = 2;
        Introduce_Boss[0][0] = 1;
        Sel_PL_Sub(0, 0x20);
        int kept = again == 12 ? 2 : 0;
        EXPECT_EQ(Last_Super_Arts[0], kept) << again;
        EXPECT_EQ(Super_Arts[0], kept);
        EXPECT_EQ(Arts_Y[0], kept);
        EXPECT_EQ(Introduce_Boss[0][0], again == 12 ? 1 : 0);
        EXPECT_EQ(Last_My_char2[0], again);
    }
}

TEST(SelectDecision, AContinueTakesTimeOffTheCpuNotBelowZero) {
    struct Case {
        u8 continues;
        s16 ladder;
        u16 time;
        u8 play_type;
        u16 expected;
    };
    const Case cases[] = {
        {20, 9, 100, 0, (u16)(100 - Correct_Cont_Time_Data[1][15])},
        {20, 9, 50, 0, 0},
        {2, 4, 100, 0, (u16)(100 - Correct_Cont_Time_Data[0][2])},
        {2, 4, 100, 1, 100},
        {0, 4, 100, 0, 100},
    };
    for (const Case &c : cases) {
        choosing(0, 4);
        Stage_Continue[0] = c.continues;
        VS_Index[0] = c.ladder;
        SC_Personal_Time[0] = c.time;
        Play_Type = c.play_type;
        Control_Time = 999;
        Sel_PL_Sub(0, 0x20);
        EXPECT_EQ(SC_Personal_Time[0], c.expected) << (int)c.continues << " " << c.ladder;
        if (c.expected != c.time) {
            EXPECT_EQ(Control_Time, (s16)c.expected);
        }
    }
}

TEST(SelectArts, UpAndDownRotateThePlatesAndWaitForThem) {
    choosing(0, 4);
    ID = 0;
    Arts_Y[0] = 0;
    Sel_Arts_Sub(0, 2);
    EXPECT_EQ(Arts_Y[0], 1);
    EXPECT_EQ(Moving_Plate[0], 2);
    EXPECT_EQ(Moving_Plate_Counter[0], 3);
    // Refused while the plates move.
    Sel_Arts_Sub(0, 2);
    EXPECT_EQ(Arts_Y[0], 1);
    Moving_Plate[0] = Moving_Plate_Counter[0] = 0;
    Plate_Disposal_No[0][2] = 1;
    Sel_Arts_Sub(0, 2);
    EXPECT_EQ(Arts_Y[0], 1);
    Plate_Disposal_No[0][2] = 0;
    Sel_Arts_Sub(0, 1);
    Moving_Plate[0] = Moving_Plate_Counter[0] = 0;
    Sel_Arts_Sub(0, 1);
    EXPECT_EQ(Arts_Y[0], 2);
    EXPECT_EQ(Moving_Plate[0], 1);
}

// A one-human arcade select played from the start to the frame it reports
// done: the side picks fighter 11 and art 1.
TEST(SelectRun, OneHumanPicksAFighterAndAnArtAndTheExitReportsDone) {
    sel_reset();
    plw[0].wu.operator_ = 1;
    place(0, 10);
    ASSERT_EQ(frames_until([] { return SP_No[0][0] == 2; }), 3);
    EXPECT_EQ(S_No[0], 3);
    EXPECT_EQ(Aborigine, 0);
    EXPECT_EQ(sel_calls("effect_70_init").size(), 19u);
    EXPECT_EQ(sel_calls("effect_38_init"), (std::vector<std::string>{"effect_38_init 0 11 127 0 2"}));
    EXPECT_EQ(Order[11], 1);
    EXPECT_EQ(Order_Timer[11], 35);

    sel_pad(0, 0x28);
    sel_frame();
    sel_pad(0, 0);
    EXPECT_EQ(My_char[0], 11);
    ASSERT_GE(frames_until([] { return SP_No[0][0] == 4; }), 0);
    // The board slid out to the left once the only human had decided.
    EXPECT_EQ(sel_calls("effect_93_init"), (std::vector<std::string>{"effect_93_init 3 5"}));
    EXPECT_EQ(sel_calls("Push_LDREQ_Queue_Player"), (std::vector<std::string>{"Push_LDREQ_Queue_Player 0 11"}));
    EXPECT_EQ(sel_calls("Check_Same_CPU").size(), 1u);
    EXPECT_EQ(Result_Timer[0], 180);
    EXPECT_EQ(Best_Grade[0], -1);
    EXPECT_EQ(sel_calls("effect_79_init").size(), 3u);

    sel_pad(0, 2);
    sel_frame();
    sel_pad(0, 0);
    ASSERT_GE(frames_until([] { return Moving_Plate[0] == 0; }), 0);
    sel_pad(0, 0x100);
    sel_frame();
    sel_pad(0, 0);
    int done = frames_until([] { return SEL_PL_X == 1; });
    ASSERT_GE(done, 0);
    EXPECT_EQ(Super_Arts[0], 1);
    EXPECT_EQ(Last_My_char[0], 11);
    EXPECT_EQ(Time_Stop, 2);
    EXPECT_EQ(sel_calls("init_omop").size(), 1u);
    EXPECT_EQ(Exit_No, 6);
    // The versus screen shows both sides' names.
    EXPECT_EQ(sel_calls("effect_39_init 1 18"), (std::vector<std::string>{"effect_39_init 1 18 0 2 0"}));
}

// A continuing side keeps its ladder (its candidates are built again, no
// credit start); against the CPU past the eighth fight with the boss not yet
// introduced the CPU's time is the limit and no challenger may break in.
TEST(SelectRun, AContinuingSideKeepsItsLadderAndTheBossFightTakesTheLimitTime) {
    struct {
        u8 coin;
        s8 vs;
        s8 boss_told;
        bool limit;
    } cases[] = {{1, 9, 0, true}, {1, 9, 1, false}, {0, 8, 0, false}};
    for (auto &c : cases) {
        sel_reset();
        plw[0].wu.operator_ = 1;
        Player_id = 0;
        Continue_Coin[0] = c.coin;
        VS_Index[0] = c.vs;
        Introduce_Boss[0][1] = c.boss_told;
        Limit_Time = 1234;
        Control_Time = 481;
        Break_Into_CPU = 1;  // left from an earlier fight
        place(0, 10);
        ASSERT_GE(frames_until([] { return SP_No[0][0] == 2; }), 0);
        sel_pad(0, 0x28);
        sel_frame();
        sel_pad(0, 0);
        ASSERT_GE(frames_until([] { return SP_No[0][0] == 4; }), 0);
        EXPECT_EQ(sel_calls("Initialize_EM_Candidate").size(), c.coin ? 1u : 0u) << (int)c.vs;
        EXPECT_EQ(sel_calls("Check_Same_CPU").size(), c.coin ? 0u : 1u) << (int)c.vs;
        sel_pad(0, 0x100);
        sel_frame();
        sel_pad(0, 0);
        ASSERT_GE(frames_until([] { return SP_No[0][0] == 5; }), 0);
        EXPECT_EQ(Control_Time, c.limit ? 1234 : 481) << (int)c.coin << (int)c.vs << (int)c.boss_told;
        EXPECT_EQ(SC_Personal_Time[0], c.limit ? 1234u : 0u);
        EXPECT_EQ(Break_Into_CPU, c.limit ? 1 : 0);
    }
}

// Without the art choice (a system direction without super arts) the
// decided side waits 40 frames with the red lines sent away, then counts as
// confirmed and the ids are set; in a training the wait also starts the
// hand-over to the partner's choice. Against the CPU the boss fight's time
// rule is applied on confirming, as the art choice applies it.
TEST(SelectRun, WithoutTheArtChoiceTheSideConfirmsAfterForty) {
    // The direction that gives no super art, and fighter 0, who has none;
    // fighter 0 also in a training (mode 3).
    struct {
        int fighter;
        u8 mode;
    } cases[] = {{11, 0}, {0, 0}, {0, 3}};
    for (auto c : cases) {
        int fighter = c.fighter;
        SCOPED_TRACE(testing::Message() << fighter << " in mode " << (int)c.mode);
        sel_reset();
        Mode_Type = c.mode;
        g_default_answer["check_without_SA"] = fighter != 0;
        plw[0].wu.operator_ = 1;
        Player_id = 0;
        VS_Index[0] = 9;  // the boss is next and has not been introduced
        Limit_Time = 1234;
        Control_Time = 481;
        Break_Into_CPU = 0;
        place(0, fighter == 0 ? 0 : 10);
        ASSERT_GE(frames_until([] { return SP_No[0][0] == 2; }), 0);
        sel_pad(0, fighter == 0 ? 0x20 : 0x28);
        ASSERT_GE(frames_until([] { return Sel_PL_Complete[0] != 0; }, 10), 0);
        sel_pad(0, 0);
        ASSERT_EQ(My_char[0], fighter);
        int waited = frames_until([] { return SP_No[0][3] == 1; });
        ASSERT_GE(waited, 0);
        // In the training the hand-over has begun (its next step follows in the same pass).
        EXPECT_EQ(S_No[3] != 0, c.mode == 3);
        EXPECT_EQ(sel_calls("Default_Training_Data").size(), c.mode == 3 ? 1u : 0u);
        EXPECT_EQ(Cursor_Timer[0], 40);
        for (int i : {0, 1, 2, 3, 5, 6}) {
            EXPECT_EQ(Order[i], 2) << i;
            EXPECT_EQ(Order_Dir[i], 8) << i;
        }
        EXPECT_TRUE(sel_calls("effect_79_init").empty()) << "no plates";
        EXPECT_TRUE(sel_calls("effect_50_init").empty()) << "no arrows";
        int confirmed = frames_until([] { return Sel_Arts_Complete[0] == -1; });
        EXPECT_EQ(confirmed, 39) << "40 frames counting this one";
        EXPECT_EQ(SP_No[0][3], 0);
        EXPECT_EQ(sel_calls("Setup_ID").size(), 1u);
        EXPECT_EQ(Control_Time, 1234);
        EXPECT_EQ(SC_Personal_Time[0], 1234u);
        EXPECT_EQ(Break_Into_CPU, 1);
    }
    // With two humans there is no CPU time to set.
    sel_reset();
    g_default_answer["check_without_SA"] = true;
    plw[0].wu.operator_ = plw[1].wu.operator_ = 1;
    Player_id = 0;
    VS_Index[0] = 9;
    Control_Time = 481;
    Limit_Time = 1234;
    Break_Into_CPU = 0;
    place(0, 10);
    place(1, 10);
    ASSERT_GE(frames_until([] { return SP_No[0][0] == 2; }), 0);
    sel_pad(0, 0x28);
    ASSERT_GE(frames_until([] { return Sel_PL_Complete[0] != 0; }, 10), 0);
    sel_pad(0, 0);
    ASSERT_GE(frames_until([] { return Sel_Arts_Complete[0] == -1; }), 0);
    EXPECT_EQ(Control_Time, 481);
    EXPECT_EQ(Break_Into_CPU, 0);
}

// A fighter kept from before the select goes straight to its art choice:
// its group is asked for and, where the art choice exists, the plates come
// in over 85 frames with their four arrows; fighter 0 and a direction without
// super arts get neither.
TEST(SelectRun, AKeptFighterGoesStraightToItsArtChoiceWhereThereIsOne) {
    struct {
        int fighter;
        bool without_sa;
        bool plates;
    } cases[] = {{10, false, true}, {0, false, false}, {11, true, false}};
    for (auto c : cases) {
        SCOPED_TRACE(c.fighter);
        sel_reset();
        g_default_answer["check_without_SA"] = c.without_sa;
        plw[0].wu.operator_ = 1;
        Sel_PL_Complete[0] = -32768;
        My_char[0] = (s16)c.fighter;
        Sel_Arts_Complete[0] = -1;
        ASSERT_GE(frames_until([] { return SP_No[0][1] == 2; }), 0);
        EXPECT_EQ(sel_calls("Push_LDREQ_Queue_Player 0"),
                  (std::vector<std::string>{"Push_LDREQ_Queue_Player 0 " + std::to_string(c.fighter)}));
        std::vector<std::string> plates = sel_calls("effect_79_init 0");
        ASSERT_EQ(plates.size(), c.plates ? 3u : 0u);
        for (const std::string &p : plates) EXPECT_EQ(p.substr(p.size() - 5), " 85 2") << p;
        std::vector<std::string> arrows = sel_calls("effect_50_init 0");
        EXPECT_EQ(arrows, c.plates ? (std::vector<std::string>{"effect_50_init 0 1 0", "effect_50_init 0 1 1",
                                                               "effect_50_init 0 2 0", "effect_50_init 0 2 1"})
                                   : std::vector<std::string>{});
        EXPECT_EQ(Sel_Arts_Complete[0], c.plates ? 0 : -1);
    }
}

TEST(SelectRun, AChallengerSwitchesBoardAndObjectsInTheFrameItJoins) {
    for (bool decided : {false, true}) {
        sel_reset();
        plw[0].wu.operator_ = 1;
        place(0, 10);
        frames_until([] { return SP_No[0][0] == 2; });
        if (decided) {
            sel_pad(0, 0x20);
            sel_frame();
            sel_pad(0, 0);
            frames_until([] { return Face_No[0] == 2 && Face_Move == 0 && Face_No[1] == 0; });
        }
        g_calls.clear();
        plw[1].wu.operator_ = 1;
        sel_frame();
        EXPECT_EQ(Select_Status[0], 3);
        EXPECT_EQ(Face_No[0], 3) << decided;
        EXPECT_EQ(Face_Move, 1);
        EXPECT_EQ(sel_calls("effect_93_init"), (std::vector<std::string>{"effect_93_init 0 1"}));
        EXPECT_EQ(SO_No[0], 2);
        EXPECT_EQ(Order[11], 4);
        EXPECT_EQ(Order[13], 5);
        EXPECT_EQ(Order[37], 4);
        EXPECT_EQ(sel_calls("effect_38_init"), (std::vector<std::string>{"effect_38_init 1 12 127 1 2"}));
        EXPECT_EQ(Select_Start[0], 2);
        EXPECT_EQ(SP_No[1][0], 1);
    }
}

TEST(SelectRun, TrainingPartnerIsPickedWithTheHumansPadAfterItsArt) {
    // The human on either side; the partner is the other.
    for (int h : {0, 1}) {
        SCOPED_TRACE(h);
        int p = h ^ 1;
        sel_reset();
        Mode_Type = 3;
        Present_Mode = 4;
        Play_Type = 1;
        Champion = (s8)h;
        New_Challenger = (s8)p;
        plw[0].wu.operator_ = plw[1].wu.operator_ = 1;
        place(h, 10);
        place(p, 3);
        frames_until([] { return SP_No[0][0] == 2 && SP_No[1][0] == 2; });
        // The partner's own pad is ignored while the human chooses.
        std::vector<int> hand_over;
        auto frame = [&](u16 human, u16 partner) {
            sel_pad(h, human);
            sel_pad(p, partner);
            sel_frame();
            if (hand_over.empty() || hand_over.back() != S_No[3]) hand_over.push_back(S_No[3]);
        };
        frame(0x20, 0x20);
        EXPECT_EQ(Sel_PL_Complete[p], 0);
        for (int f = 0; f < 20 && Select_Arts[h] != 0; f++) frame(0, 0);
        for (int f = 0; f < 20 && SP_No[h][0] != 4; f++) frame(0, 0);
        frame(0x20, 0);
        for (int f = 0; f < 10 && S_No[3] != 2; f++) frame(0, 0);
        EXPECT_EQ(sel_calls("Default_Training_Data"), (std::vector<std::string>{"Default_Training_Data 0"}));
        // Now the human's right and button move and decide the partner.
        frame(8, 0);
        frame(0, 0);
        frame(0x20, 0);
        EXPECT_EQ(hand_over, (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(My_char[h], 10);
        EXPECT_EQ(Sel_PL_Complete[p], 1);
        EXPECT_EQ(My_char[p], 10);
    }
}

// A challenger joining the one-human screen brings the board to the two-human
// place from the lone human's side; while the board is still sliding out it
// waits for that slide to end first.
TEST(SelectRun, TheBoardComesBackFromTheLoneHumansSideOnceItsSlideHasEnded) {
    sel_reset();
    plw[1].wu.operator_ = 1;
    place(1, 10);
    ASSERT_GE(frames_until([] { return SP_No[1][0] == 2; }), 0);
    EXPECT_EQ(Aborigine, 1);
    g_calls.clear();
    plw[0].wu.operator_ = 1;
    sel_frame();
    EXPECT_EQ(Face_No[0], 3);
    EXPECT_EQ(sel_calls("effect_93_init"), (std::vector<std::string>{"effect_93_init 1 1"}));

    sel_reset();
    plw[0].wu.operator_ = 1;
    place(0, 10);
    ASSERT_GE(frames_until([] { return SP_No[0][0] == 2; }), 0);
    sel_pad(0, 0x20);
    sel_frame();
    sel_pad(0, 0);
    ASSERT_GE(frames_until([] { return Face_No[0] == 2 && Face_Move != 0; }), 0);
    g_calls.clear();
    plw[1].wu.operator_ = 1;
    sel_frame();
    EXPECT_EQ(Select_Status[0], 3);
    EXPECT_EQ(Face_No[0], 2);
    EXPECT_TRUE(sel_calls("effect_93_init").empty());
    ASSERT_GE(frames_until([] { return Face_No[0] == 3; }), 0);
    EXPECT_EQ(sel_calls("effect_93_init"), (std::vector<std::string>{"effect_93_init 0 1"}));
}

// A direction held on fighter 0, where left and right do not move, repeats
// without moving and without the move sound.
TEST(SelectInput, AHeldSidewaysDirectionOnFighterZeroRepeatsSilently) {
    choosing(1, 0);
    for (int f = 0; f < 60; f++) {
        sel_pad(1, 8);
        Sel_PL_Sub(1, Deley_Shot_Sub(1));
        EXPECT_EQ(Cursor_Move[1], 0) << f;
    }
    EXPECT_EQ(under_cursor(1), 0);
    EXPECT_TRUE(g_sounds.empty());
}

// A direction held on the art choice turns the plates again on every frame
// after the first that they stand; a release or a cursor move that frame
// stops it.
TEST(SelectArts, AHeldDirectionTurnsThePlatesAgainOnceTheyStand) {
    for (u16 dir : {1, 2}) {
        SCOPED_TRACE(dir);
        choosing(0, 4);
        ID = 0;
        Arts_Y[0] = 0;
        const s16 step = dir == 1 ? 2 : 1;  // up turns back, down on
        auto stand = [] { Moving_Plate[0] = Moving_Plate_Counter[0] = 0; };
        sel_pad(0, dir);
        Sel_Arts_Sub(0, dir);
        EXPECT_EQ(Arts_Y[0], step);
        stand();
        sel_pad(0, dir);
        Sel_Arts_Sub(0, 0);  // the first held frame only starts the repeat
        EXPECT_EQ(Arts_Y[0], step);
        for (int turn = 2; turn <= 4; turn++) {
            sel_pad(0, dir);
            Sel_Arts_Sub(0, 0);
            EXPECT_EQ(Arts_Y[0], (step * turn) % 3) << turn;
            EXPECT_EQ(Moving_Plate[0], dir == 1 ? 1 : 2);
            stand();
        }
        Cursor_Move[0] = 1;
        sel_pad(0, dir);
        Sel_Arts_Sub(0, 0);
        EXPECT_EQ(Moving_Plate[0], 0) << "no turn in a frame the cursor moved";
        Cursor_Move[0] = 0;
        sel_pad(0, 0);
        Sel_Arts_Sub(0, 0);
        sel_pad(0, dir);
        Sel_Arts_Sub(0, 0);
        EXPECT_EQ(Moving_Plate[0], 0) << "a release starts the repeat afresh";
    }
}

// The art steps wait while the face board slides: with one human the plates
// come up only once the board has slid out of their way after the decision.
TEST(SelectArts, ThePlatesComeUpOnlyOnceTheBoardHasSlidOut) {
    sel_reset();
    plw[0].wu.operator_ = 1;
    place(0, 10);
    ASSERT_GE(frames_until([] { return SP_No[0][0] == 2; }), 0);
    sel_pad(0, 0x20);
    sel_frame();
    sel_pad(0, 0);
    ASSERT_GE(frames_until([] { return Face_Move != 0; }), 0);
    int sliding = 0;
    while (Face_Move != 0 && sliding < 60) {
        EXPECT_TRUE(sel_calls("effect_79_init").empty()) << sliding;
        sel_frame();
        sliding++;
    }
    ASSERT_EQ(Face_Move, 0);
    EXPECT_GT(sliding, 0);
    ASSERT_GE(frames_until([] { return sel_calls("effect_79_init").size() == 3; }, 5), 0);
    EXPECT_EQ(SP_No[0][1], 2);
}

// The art choice reads no turn while any one of the three plates still moves.
TEST(SelectArts, NoTurnWhileAnyPlateMoves) {
    for (int plate = 0; plate < 3; plate++) {
        SCOPED_TRACE(plate);
        choosing(0, 4);
        ID = 0;
        Arts_Y[0] = 0;
        Plate_Disposal_No[0][plate] = 1;
        Sel_Arts_Sub(0, 2);
        EXPECT_EQ(Arts_Y[0], 0);
        EXPECT_EQ(Moving_Plate[0], 0);
        Plate_Disposal_No[0][plate] = 0;
        Sel_Arts_Sub(0, 2);
        EXPECT_EQ(Arts_Y[0], 1);
    }
}

}  // namespace
