// The entry task: starting at the title, break-ins, continues and the
// prompts.
#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>

#include "ENDING.h"
#include "Entry.h"
#include "Game.h"
#include "Manage.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "RANKING.h"
#include "SYS_sub.h"
#include "TASK.h"
#include "host/ks_input.h"
#include "sel_pl.h"
#include "Next_CPU.h"
#include "PLS02.h"
#include "n_input.h"
#include "modes_fakes.h"

namespace {
struct EntryTest : ::testing::Test {
    void SetUp() override {
        fakes_reset();
        Game_Data_Init();
        DE_X[0] = 2;
        DE_X[1] = 27;
        g_default_answer["xb_Get7A1808"] = 1;
        g_default_answer["WipeOut"] = 1;
        g_default_answer["WipeIn"] = 1;
        cpReadyTask(1, Entry_Task);
        task[1].condition = 1;
    }
    // One frame with these pad words (the previous ones are last frame's).
    void frame(u16 w0 = 0, u16 w1 = 0) {
        p1sw_1 = p1sw_0;
        p2sw_1 = p2sw_0;
        p1sw_0 = w0;
        p2sw_0 = w1;
        Entry_Task(&task[1]);
    }
    void set_phase(u8 e0) {
        E_No[0] = e0;
        E_No[1] = E_No[2] = E_No[3] = 0;
    }
    static void human(int side, u8 yes) {
        plw[side].wu.operator_ = yes;
        Operator_Status[side] = (s8)yes;
    }
    static int drawn(const char *text) {
        int n = 0;
        for (auto &c : g_calls)
            if (c.find("SSPutStr") == 0 && c.find(text) != std::string::npos) n++;
        return n;
    }
};
// A break-in at the game over or the ending clears the loser's personal data
// only when the loser is in its game over ({8, 1}); a loser still out of the
// game in state 8's first form ({8, 0}) keeps it.
TEST_F(EntryTest, BreakInKeepsTheDataOfALoserNotInItsGameOver) {
    for (u8 phase : {8, 10}) {
        SCOPED_TRACE(phase);
        SetUp();
        set_phase(phase);
        E_No[2] = phase == 10 ? 2 : 1;
        human(0, 1);
        E_Number[1][0] = 5;
        Champion = 0;
        LOSER = 0;
        E_Number[0][0] = 8;
        E_Number[0][1] = 0;
        E_Number[0][2] = 1;
        Score[0][0] = 77;
        frame(0, 0x4000);
        ASSERT_EQ(E_07_Flag[1], 1);
        for (int f = 0; f < 100 && E_No[0] == phase; f++) frame();
        EXPECT_EQ(E_No[0], 2);
        EXPECT_EQ(Score[0][0], 77u);
    }
}

}  // namespace

TEST_F(EntryTest, TitleStartWaitsForTheBootLoadAndPadOneWins) {
    set_phase(1);
    g_default_answer["xb_Get7A1808"] = 0;
    frame();
    frame(0x4000, 0);
    EXPECT_EQ(Request_G_No, 0);
    EXPECT_EQ(E_No[2], 1);
    g_default_answer["xb_Get7A1808"] = 1;
    frame(0, 0);
    frame(0x4000, 0x4000);
    EXPECT_EQ(Request_G_No, 1);
    EXPECT_EQ(Champion, 0);
    EXPECT_EQ(plw[0].wu.operator_, 1);
    EXPECT_EQ(Operator_Status[1], 0);
    EXPECT_EQ(E_No[2], 2);
    frame();
    EXPECT_EQ(E_No[2], 2);
    Request_E_No = 1;
    frame();
    frame();
    EXPECT_EQ(E_No[0], 2);
}

// Player 2's start alone at the title makes side 1 the human champion. Its
// grade work starts over only when it has not continued.
TEST_F(EntryTest, TitleStartOfPadTwoAloneMakesSideOneTheChampion) {
    for (u8 coins : {0, 2}) {
        SCOPED_TRACE((int)coins);
        SetUp();
        set_phase(1);
        human(0, 1);
        Continue_Coin[1] = coins;
        frame();
        frame(0, 0x4000);
        EXPECT_EQ(Request_G_No, 1);
        EXPECT_EQ(Champion, 1);
        EXPECT_EQ(plw[1].wu.operator_, 1);
        EXPECT_EQ(Operator_Status[1], 1);
        EXPECT_EQ(plw[0].wu.operator_, 0);
        EXPECT_EQ(Operator_Status[0], 0);
        EXPECT_EQ(E_No[2], 2);
        EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "grade_check_work_1st_init 1 0"), coins == 0 ? 1 : 0);
        EXPECT_EQ(std::count_if(g_calls.begin(), g_calls.end(),
                                [](const std::string &c) { return c.find("grade_check_work_1st_init 0") == 0; }),
                  0);
    }
}

// A break-in's hand-over between fights or in battle starts its screen
// switch only once no file load is pending.
TEST_F(EntryTest, BreakInHandOversWaitForPendingLoads) {
    for (u8 phase : {5, 4}) {
        SetUp();
        set_phase(phase);
        human(0, 1);
        human(1, 0);
        cpReadyTask(4, nullptr);
        g_default_answer["Check_LDREQ_Break"] = 1;
        frame(0, 0x4000);
        ASSERT_EQ(Break_Into, 1) << (int)phase;
        for (int f = 0; f < 300; f++) frame();
        EXPECT_EQ(E_No[0], phase) << (int)phase;
        EXPECT_EQ(E_No[1], 1) << (int)phase;
        EXPECT_EQ(E_No[2], 0) << (int)phase << " no switch while a load is pending";
        g_default_answer["Check_LDREQ_Break"] = 0;
        frame();
        EXPECT_EQ(E_No[2], 1) << (int)phase;
        for (int f = 0; f < 50 && E_No[0] == phase; f++) frame();
        EXPECT_EQ(E_No[0], 2) << (int)phase;
    }
}

// Once the other side has continued, a side still counting holds its digit
// through the hand-over, so its continue cannot run out meanwhile.
TEST_F(EntryTest, ACountdownHoldsWhileTheOtherSideHasContinued) {
    set_phase(7);
    human(0, 1);
    human(1, 1);
    E_Number[0][0] = E_Number[1][0] = 1;
    E_Number[0][2] = E_Number[1][2] = 1;
    Continue_Count[0] = 0;
    Continue_Count[1] = 9;
    Personal_Timer[0] = 30;
    Personal_Timer[1] = 60;
    frame();
    frame(0, 0x4000);
    ASSERT_EQ(E_07_Flag[1], 1);
    ASSERT_EQ(E_No[1], 1);
    Personal_Timer[0] = 1; // the digit would drop on the next counting frame
    for (int f = 0; f < 5; f++) frame();
    EXPECT_EQ(Continue_Count[0], 0);
    EXPECT_EQ(E_Number[0][0], 1) << "still continuing, not run out";
}

// A side's own game over runs 30 + 60 + 30 frames; in the game-over phase
// the side is then done for good, in a phase between fights it is free again.
TEST_F(EntryTest, ASidesGameOverEndsDoneOnlyInTheGameOverPhase) {
    struct {
        u8 phase;
        u8 end_state;
    } cases[] = {{8, 99}, {5, 0}};
    for (auto &c : cases) {
        SetUp();
        set_phase(c.phase);
        E_No[2] = c.phase == 8 ? 1 : 0;
        human(0, 1);
        human(1, 1);
        E_Number[0][0] = 8;
        E_Number[1][0] = c.phase == 8 ? 99 : 0;
        for (int f = 0; f < 120; f++) frame();
        EXPECT_EQ(E_Number[0][0], 8) << (int)c.phase;
        EXPECT_GE(drawn("GAME OVER"), 60) << (int)c.phase;
        frame();
        EXPECT_EQ(E_Number[0][0], c.end_state) << (int)c.phase;
    }
}

TEST_F(EntryTest, StartDuringASwitchWaitsForIt) {
    set_phase(4);  // battle
    human(0, 1);
    human(1, 0);
    Forbid_Break = 1;
    frame(0, 0x4000);
    EXPECT_EQ(Request_Break[1], 1);
    EXPECT_EQ(Break_Into, 0);
    frame(0, 0);
    EXPECT_EQ(Break_Into, 0);
    Forbid_Break = 0;
    Extra_Break = 1;
    frame(0, 0);
    EXPECT_EQ(Break_Into, 0);
    Extra_Break = 0;
    frame(0, 0);
    EXPECT_EQ(Break_Into, 1);
    EXPECT_EQ(Request_Break[1], 0);
    EXPECT_EQ(New_Challenger, 1);
    EXPECT_EQ(Champion, 0);
}

TEST_F(EntryTest, ContinueCountdown) {
    set_phase(7);
    human(0, 1);
    E_Number[0][0] = 1;
    Continue_Count[0] = 9;
    frame();  // arms the countdown
    int steps = 0;
    for (int f = 0; f < 120; f++) {
        s8 before = Continue_Count[0];
        frame();
        if (Continue_Count[0] != before) steps++;
    }
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(Continue_Count[0], 7);
    // A punch at 7 skips the rest of the second; at 9 it did nothing.
    frame(0x0010);
    EXPECT_EQ(Continue_Count[0], 6);
    EXPECT_EQ(Continue_Cut[0], 1);
    SetUp();
    set_phase(7);
    human(0, 1);
    E_Number[0][0] = 1;
    Continue_Count[0] = 9;
    frame();
    frame(0x0010);
    EXPECT_EQ(Continue_Count[0], 9);
    // Continues count up to 99 and no further.
    Continue_Coin[0] = 98;
    Forbid_Break = 1;
    frame(0x4000);
    EXPECT_EQ(Continue_Coin[0], 99);
    Request_Break[0] = 0;
    E_Number[0][0] = 1; // counting again
    frame(0);
    frame(0x4000);
    EXPECT_EQ(Continue_Coin[0], 99);
    // Start during the countdown continues: the side joins the hand-over,
    // which waits 10 frames when the other side's continue has run out, else 60.
    struct {
        s8 other_count;
        s16 timer;
    } starts[] = {{-1, 10}, {5, 60}};
    for (auto &c : starts) {
        SetUp();
        set_phase(7);
        human(0, 1);
        E_Number[0][0] = 1;
        Continue_Count[0] = 9;
        Continue_Count[1] = c.other_count;
        Continue_Coin[0] = 2;
        frame();
        frame(0x4000);
        EXPECT_EQ(E_07_Flag[0], 1) << (int)c.other_count;
        EXPECT_EQ(E_Number[0][0], 0) << (int)c.other_count;
        EXPECT_EQ(Break_Into, 1) << (int)c.other_count;
        EXPECT_EQ(E_No[1], 1) << (int)c.other_count;
        EXPECT_EQ(E_Timer, c.timer) << (int)c.other_count;
        EXPECT_EQ(Continue_Coin[0], 3) << (int)c.other_count;
        EXPECT_EQ(Continue_Count[0], 9) << "the countdown stops";
        // The other side joining the same hand-over neither starts it again
        // nor resets its wait; both sides then play.
        for (int f = 0; f < 5; f++) frame();
        frame(0, 0x4000);
        EXPECT_EQ(E_07_Flag[1], 1) << (int)c.other_count;
        EXPECT_EQ(E_No[1], 1) << (int)c.other_count;
        EXPECT_LT(E_Timer, c.timer - 4) << (int)c.other_count;
        for (int f = 0; f < 100 && E_No[0] == 7; f++) frame();
        EXPECT_EQ(E_No[0], 2) << (int)c.other_count;
        EXPECT_EQ(plw[0].wu.operator_, 1);
        EXPECT_EQ(plw[1].wu.operator_, 1);
    }
}

// A continue press while a finish still holds break-ins back is only
// stored: the countdown stands (so the continue screen cannot end) until the
// hold is gone, and then the stored press continues.
TEST_F(EntryTest, AContinuePressUnderABreakInHoldWaitsForIt) {
    set_phase(7);
    human(0, 0);  // the loser, as the match end leaves it
    human(1, 0);
    E_Number[0][0] = 1;
    Continue_Count[0] = 9;
    frame();  // arms the countdown
    Extra_Break = 1;
    frame(0x4000);
    EXPECT_EQ(Request_Break[0], 1);
    EXPECT_EQ(E_Number[0][0], 0);
    EXPECT_EQ(Continue_Coin[0], 1);
    for (int f = 0; f < 180; f++) frame();
    EXPECT_EQ(Continue_Count[0], 9) << "the countdown stands";
    EXPECT_EQ(Break_Into, 0);
    Extra_Break = 0;
    frame();
    EXPECT_EQ(Request_Break[0], 0);
    EXPECT_EQ(E_07_Flag[0], 1);
    EXPECT_EQ(Break_Into, 1);
    EXPECT_EQ(E_No[1], 1);
}

TEST_F(EntryTest, ContinueRunsOut) {
    // In the continue phase by the other side; in any other (here the
    // other side's select) only by the ranking.
    struct {
        u8 phase;
        s32 ranked;
        u8 other_playing;
        u8 state, step;
    } cases[] = {{7, 1, 1, 2, 0}, {7, 1, 0, 3, 0}, {7, 0, 0, 3, 1}, {7, 0, 1, 8, 0}, {2, 1, 1, 2, 0}, {2, 0, 1, 8, 0}};
    for (auto &c : cases) {
        SetUp();
        set_phase(c.phase);
        human(0, 1);
        human(1, c.other_playing);
        g_default_answer["Check_Ranking"] = c.ranked;
        Rank_In[0][2] = 3;
        E_Number[0][0] = 1;
        E_Number[0][1] = 1;
        Personal_Timer[0] = 1;
        Continue_Count[0] = 0;
        Break_Com[0][5] = 1;
        frame();
        EXPECT_EQ(E_Number[0][0], c.state) << (int)c.phase << c.ranked << (int)c.other_playing;
        EXPECT_EQ(E_Number[0][1], c.step) << (int)c.phase << c.ranked << (int)c.other_playing;
        EXPECT_EQ(Break_Com[0][5], 0);
        EXPECT_EQ(Request_Disp_Rank[0][2], c.ranked ? 3 : 0);
    }
}

TEST_F(EntryTest, BreakInBetweenFightsHandsOverToSelect) {
    set_phase(5);
    human(0, 1);
    G_No[0] = 2;
    G_No[1] = 3;
    frame(0, 0x4000);
    EXPECT_EQ(Break_Into, 1);
    EXPECT_EQ(E_No[1], 1);
    EXPECT_EQ(E_Timer, 150);
    EXPECT_EQ(Game_pause, 1);
    int frames = 1;
    while (E_No[0] == 5 && frames < 400) {
        frame();
        frames++;
    }
    EXPECT_EQ(E_No[0], 2);
    EXPECT_EQ(G_No[1], 1);
    EXPECT_EQ(G_No[0], 2);
    EXPECT_EQ(Cover_Timer, 23);
    EXPECT_EQ(plw[1].wu.operator_, 1);
    EXPECT_EQ(Sel_Arts_Complete[0], -1);
    EXPECT_GE(frames, 150);
}

TEST_F(EntryTest, BreakInDuringBattle) {
    struct {
        const char *what;
        u8 decided;
        s8 loser;
        u8 e3;
        u8 loser_state;
        s16 timer;
        u8 champion_human;
    } cases[] = {
        {"decided, challenger is the loser", 1, 1, 0, 0, 1, 0},
        {"decided, challenger won", 1, 0, 255, 1, 1, 0},
        {"undecided", 0, 0, 0, 0, 150, 0},
        // A decided match with a human champion takes the banner and keeps the score.
        {"decided, human champion", 1, 0, 0, 0, 150, 1},
    };
    for (auto &c : cases) {
        SetUp();
        set_phase(4);
        human(0, c.champion_human);  // the champion, side 0
        human(1, 0);
        Conclusion_Flag = c.decided;
        LOSER = c.loser;
        Player_id = 1;
        Stage_Stock_Score[0] = 44;
        Score[0][0] = 99;
        Stage_SA_Finish[1] = 1;
        Super_Arts_Finish[1] = 3;
        cpReadyTask(4, nullptr);
        frame(0, 0x4000);
        EXPECT_EQ(E_Timer, c.timer) << c.what;
        EXPECT_EQ(E_No[3], c.e3) << c.what;
        EXPECT_EQ(Stop_Update_Score, 1);
        EXPECT_EQ(task[4].condition, 0);
        EXPECT_EQ(Score[0][0], c.decided ? 99u : 44u) << c.what;
        for (int f = 0; f < 200 && E_No[0] == 4; f++) frame();
        EXPECT_EQ(E_No[0], 2) << c.what;
        EXPECT_EQ(G_No[1], 1) << c.what;
        EXPECT_EQ(Game_pause, 0);
        EXPECT_EQ(plw[1].wu.operator_, 1);
        if (c.e3 == 255) {
            EXPECT_EQ(E_Number[0][0], c.loser_state) << c.what;
            EXPECT_EQ(Super_Arts_Finish[1], 3);
        } else {
            EXPECT_EQ(Super_Arts_Finish[1], 2) << c.what;
        }
    }
}

TEST_F(EntryTest, BreakInAtSelectAndInTheLaterScenes) {
    set_phase(2);
    human(0, 1);
    frame(0, 0x4000);
    EXPECT_EQ(plw[1].wu.operator_, 1);
    EXPECT_EQ(Select_Timer, 0x30);
    EXPECT_EQ(Unit_Of_Timer, 50);
    struct {
        u8 phase;
        s16 timer;
        s8 champion;
        u8 loser_waits;  // the loser waits (state 3): no game over or continue of its own
        u8 loser_asked;  // the loser's own request is pending: only the ending lets the other side in past it
    } cases[] = {{6, 0, 0, 0, 0},  {7, 60, 0, 0, 0}, {8, 0, 1, 0, 0}, {10, 0, 1, 0, 0},
                 {8, 0, 1, 1, 0},  {10, 0, 1, 1, 0}, {6, 0, 0, 1, 0}, {10, 0, 1, 0, 1}};
    for (auto &c : cases) {
        SetUp();
        set_phase(c.phase);
        // Past the ending's winner ranking, which would set side 0's state.
        if (c.phase == 8 || c.phase == 10) E_No[2] = c.phase == 10 ? 2 : 1;
        human(0, 1);
        E_Number[1][0] = c.phase == 8 || c.phase == 10 ? 5 : 0;  // a side that may still join
        Champion = 0;
        // The loser, side 0: at the game over and the ending its game over
        // has been shown and its data goes; in the loser scene it keeps
        // watching and gets its continue at the hand-over's end.
        LOSER = 0;
        bool game_over = (c.phase == 8 || c.phase == 10) && !c.loser_waits;
        if (game_over) {
            E_Number[0][0] = 8;
            E_Number[0][1] = 1;
            E_Number[0][2] = 1;
        }
        if (c.loser_waits) E_Number[0][0] = 3;
        if (c.phase == 6 && !c.loser_waits) E_Number[0][0] = 5;
        Score[0][0] = 77;
        Request_Break[0] = c.loser_asked;
        frame(0, 0x4000);
        Request_Break[0] = 0;
        EXPECT_EQ(E_07_Flag[1], 1) << (int)c.phase;
        EXPECT_EQ(E_No[1], 1) << (int)c.phase;
        EXPECT_EQ(Break_Into, 1) << (int)c.phase;
        EXPECT_EQ(Champion, c.champion) << (int)c.phase;
        if (c.phase == 7) {
            EXPECT_EQ(E_Timer, 60);
        }
        for (int f = 0; f < 100 && E_No[0] == c.phase; f++) frame();
        EXPECT_EQ(E_No[0], 2) << (int)c.phase;
        EXPECT_EQ(G_No[1], 1);
        EXPECT_EQ(plw[1].wu.operator_, 1);
        EXPECT_EQ(E_07_Flag[1], 0);
        if (c.phase == 8 || c.phase == 10) {
            EXPECT_EQ(Request_Disp_Rank[0][0], -1);
        }
        EXPECT_EQ(Score[0][0], game_over ? 0u : 77u) << (int)c.phase << " " << (int)c.loser_waits;
        if (c.phase == 6) {
            EXPECT_EQ(E_Number[0][0], c.loser_waits ? 3 : 1) << "the loser's continue, only from state 5";
        }
    }
}

TEST_F(EntryTest, PromptOptionOffDrawsOnlyPleaseWait) {
    save_w[1].extra_option.contents[3][5] = 0;
    set_phase(0);
    E_No[1] = 1;
    for (int f = 0; f < 100; f++) frame();
    EXPECT_EQ(drawn("PRESS"), 0);
    // A waiting request still shows PLEASE WAIT, and entry still works.
    set_phase(3);
    human(0, 1);
    Forbid_Break = 1;
    frame(0, 0x4000);
    for (int f = 0; f < 60; f++) frame();
    EXPECT_GT(drawn("    PLEASE WAIT"), 0);
    EXPECT_EQ(drawn("CONTINUE"), 0);
    Forbid_Break = 0;
    frame();
    EXPECT_EQ(Break_Into, 1);
    // With the option on, the attract prompt shows on its start frame and 50
    // counted frames, then hides for 30.
    SetUp();
    set_phase(0);
    E_No[1] = 1;
    Insert_Y = 23;
    for (int f = 0; f < 80; f++) frame();
    EXPECT_EQ(drawn("PRESS START BUTTON"), 51);
}

// A side's start prompt: in the loser phase the losing side asks
// "CONTINUE?" from its second frame on and keeps it; any other side blinks its
// own start prompt.
TEST_F(EntryTest, TheLoserAsksContinueAndTheOthersBlinkTheirStart) {
    struct Case {
        u8 phase;
        s16 side;
        const char *shown, *never;
    } cases[] = {
        {6, 1, "SSPutStr 27 0 9      CONTINUE?", "START"},
        {6, 0, "SSPutStr 2 0 9    PRESS 1P START", "CONTINUE"},
        {3, 1, "SSPutStr 27 0 9    PRESS 2P START", "CONTINUE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        SetUp();
        set_phase(c.phase);
        LOSER = 1;
        F_No1[c.side] = 0;
        g_calls.clear();
        Flash_Start(c.side);
        EXPECT_EQ(drawn(""), 0) << "nothing on the reset frame";
        // One hidden frame, 50 shown, 30 hidden: 81 frames show 50.
        for (int f = 0; f < 81; f++) Flash_Start(c.side);
        int n = 0;
        for (auto &call : g_calls) n += call == c.shown;
        EXPECT_EQ(n, c.phase == 6 && c.side == 1 ? 81 : 50);
        EXPECT_EQ(drawn(c.never), 0);
    }
}

// A side that may join, through the frames: in the loser scene the loser
// asks CONTINUE? and the winner's side blinks its start prompt; a stored
// request blinks PLEASE WAIT, but not in the loser and game-over phases.
TEST_F(EntryTest, SidePromptsOfTheLoserSceneAndAWaitingRequest) {
    struct Case {
        u8 phase;
        s16 side;
        s8 loser;
        u8 request;
        const char *shown, *never;
    } cases[] = {
        {6, 0, 1, 0, "SSPutStr 2 0 9    PRESS 1P START", "CONTINUE"},
        {6, 1, 1, 0, "SSPutStr 27 0 9      CONTINUE?", "PRESS"},
        {6, 1, 1, 1, "SSPutStr 27 0 9      CONTINUE?", "PLEASE WAIT"},
        {8, 1, 0, 1, "SSPutStr 27 0 9    PRESS 2P START", "PLEASE WAIT"},
        {3, 1, 0, 1, "SSPutStr 27 0 9     PLEASE WAIT", "PRESS"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        SetUp();
        set_phase(c.phase);
        if (c.phase == 8) E_No[2] = 1;
        LOSER = c.loser;
        human(c.side ^ 1, 1);
        human(c.side, 0);
        E_Number[c.side][0] = c.phase == 3 ? 0 : 5;
        Request_Break[c.side] = c.request;
        Forbid_Break = c.request;
        g_calls.clear();
        for (int f = 0; f < 82; f++) frame();
        EXPECT_GT(drawn(c.shown), 0);
        EXPECT_EQ(drawn(c.never), 0);
        EXPECT_EQ(Break_Into, 0);
        Forbid_Break = 0;
        Request_Break[c.side] = 0;
    }
}

TEST_F(EntryTest, EndingEndsTheTaskWhenBothSidesAreDone) {
    // A winner who ranked at the ending enters a name first, and the rows it
    // holds are the ones the game-over ranking is asked to show.
    set_phase(10);
    human(0, 1);
    WINNER = 0;
    g_default_answer["Check_Ranking"] = 1;
    const s8 rows[4] = {2, -1, 0, -1};
    memcpy(Rank_In[0], rows, 4);
    frame();
    EXPECT_EQ(E_Number[0][0], 0) << "nothing but the step on the first frame";
    frame();
    EXPECT_EQ(E_Number[0][0], 2);
    EXPECT_EQ(memcmp(Request_Disp_Rank[0], rows, 4), 0);

    SetUp();
    set_phase(10);
    human(0, 1);
    WINNER = 0;
    g_default_answer["Check_Ranking"] = 0;
    frame();
    frame();
    EXPECT_EQ(E_Number[0][0], 8);
    for (int f = 0; f < 200 && task[1].condition != 0; f++) frame();
    EXPECT_EQ(E_Number[0][0], 99);
    EXPECT_EQ(E_Number[1][0], 99);
    EXPECT_EQ(task[1].condition, 0);
}

// A new start press during a side's name entry (never while Forbid_Break is
// 1) skips it and asks to break in: the entry goes on to its own end (the cut
// and the finish), then the name goes into the side's ranking row, the side's
// data is cleared and the waiting request is honoured like any other.
TEST_F(EntryTest, StartDuringTheNameEntrySkipsItAndBreaksIn) {
    set_phase(5);
    human(0, 0);
    human(1, 1);
    E_Number[0][0] = 2;
    E_Number[0][1] = 2;
    Game_pause = 1;
    Forbid_Break = 1;
    frame(0x4000);
    EXPECT_EQ(Naming_Cut[0], 0);
    EXPECT_EQ(Request_Break[0], 0);
    EXPECT_EQ(E_Number[0][0], 2);
    Forbid_Break = 0;
    frame();
    EXPECT_EQ(Naming_Cut[0], 0);
    size_t inputs = std::count(g_calls.begin(), g_calls.end(), std::string("Name_Input 0"));
    EXPECT_GE(inputs, 1u) << "the entry runs";
    memset(Rank_In, -1, sizeof Rank_In);
    Rank_In[0][1] = 3;
    const u8 name[4] = {12, 11, 10, 46};
    memcpy(rank_name_w[0], name, 4);
    g_calls.clear();
    frame(0x4000);
    EXPECT_EQ(Naming_Cut[0], 1);
    EXPECT_EQ(New_Challenger, 0);
    EXPECT_EQ(Champion, 1);
    EXPECT_EQ(Game_pause, 0);
    EXPECT_EQ(Request_Break[0], 1);
    // The entry still runs, in this frame and the next ones, until it ends.
    for (int f = 0; f < 3; f++) frame();
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), std::string("Name_Input 0")), 4);
    EXPECT_EQ(E_Number[0][0], 2);
    EXPECT_NE(memcmp(Ranking_Data[8].name, name, 3), 0) << "not before the entry is done";
    g_default_answer["Name_Input"] = 1;
    frame();
    g_default_answer["Name_Input"] = 0;
    EXPECT_EQ(memcmp(Ranking_Data[8].name, name, 3), 0);
    EXPECT_NE(E_Number[0][0], 8) << "a skipped entry shows no game over";
    for (int f = 0; f < 5 && Request_Break[0]; f++) frame();
    EXPECT_EQ(Request_Break[0], 0) << "the waiting request is taken";
    EXPECT_EQ(New_Challenger, 0);
}

// A finished name goes into the rows; the side then shows its game over,
// at once in the game-over phase.
TEST_F(EntryTest, ANameDoneIsWrittenAndTheSideShowsItsGameOver) {
    struct {
        u8 phase;
        u8 step;
    } cases[] = {{8, 1}, {7, 0}, {10, 0}};
    for (auto &c : cases) {
        SetUp();
        set_phase(c.phase);
        E_No[2] = c.phase == 10 ? 2 : 1;
        human(0, 1);
        human(1, 1);
        E_Number[1][0] = 99;
        E_Number[0][0] = 2;
        E_Number[0][1] = 2;
        memset(Rank_In, -1, sizeof Rank_In);
        Rank_In[0][0] = 1;
        const u8 name[4] = {13, 14, 15, 46};
        memcpy(rank_name_w[0], name, 4);
        g_default_answer["Name_Input"] = 1;
        frame();
        EXPECT_EQ(memcmp(Ranking_Data[1].name, name, 3), 0) << (int)c.phase;
        EXPECT_EQ(E_Number[0][0], 8) << (int)c.phase;
        EXPECT_EQ(E_Number[0][1], c.step) << (int)c.phase;
    }
}

// The entry begins 30 frames after the side's state does, with the work of
// an earlier entry cleared.
TEST_F(EntryTest, TheNameEntryBeginsAfterThirtyFramesWithItsWorkCleared) {
    set_phase(7);
    human(0, 1);
    human(1, 1);
    E_Number[0][0] = 2;
    Naming_Cut[0] = 1;
    Name_Input_f[0] = 1;
    rank_name_w[0][0] = 9;
    Name_00[0] = 1;
    end_name_cut[0] = 1;
    int first = 0;
    for (int f = 1; f <= 40 && first == 0; f++) {
        g_calls.clear();
        frame();
        if (std::count(g_calls.begin(), g_calls.end(), std::string("Name_Input 0"))) first = f;
    }
    EXPECT_EQ(first, 32) << "the state's first frame, then 30 frames of waiting";
    EXPECT_EQ(Naming_Cut[0], 0);
    EXPECT_EQ(Name_Input_f[0], 0);
    EXPECT_EQ(rank_name_w[0][0], 0);
    EXPECT_EQ(Name_00[0], 0);
    EXPECT_EQ(end_name_cut[0], 0);
}

TEST_F(EntryTest, NamesGoIntoEveryRankReached) {
    rank_name_w[1][0] = 11;
    rank_name_w[1][1] = 12;
    rank_name_w[1][2] = 13;
    Rank_In[1][0] = 2;
    Rank_In[1][1] = -1;
    Rank_In[1][2] = -1;
    Rank_In[1][3] = 4;
    Name_In_Sub(1);
    EXPECT_EQ(Ranking_Data[2].name[1], 12);
    EXPECT_EQ(Ranking_Data[19].name[2], 13);
    EXPECT_NE(Ranking_Data[7].name[0], 11);
}
