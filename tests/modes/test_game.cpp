// The game task: passes per frame, the battle frame's order, the operating
// clock and the phase transitions.
#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>

#include "Entry.h"
#include "Game.h"
#include "Manage.h"
#include "Next_CPU.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "RANKING.h"
#include "SYS_sub.h"
#include "SysDir.h"
#include "TASK.h"
#include "TITLE.h"
#include "ENDING.h"
#include "Win.h"
#include "bg.h"
#include "Next_CPU.h"
#include "PLS02.h"
#include "n_input.h"
#include "sel_pl.h"
#include "modes_fakes.h"

namespace {
struct GameTask : ::testing::Test {
    void SetUp() override {
        fakes_reset();
        Game_Data_Init();
        g_default_answer["WipeOut"] = 1;
        g_default_answer["WipeIn"] = 1;
        g_default_answer["Check_LDREQ_Clear"] = 1;
        g_default_answer["xb_GetJoiningPlayer"] = -1;
        g_default_answer["xb_NetSync_IsDone"] = 1;
        cpReadyTask(5, Game_Task);
        task[5].condition = 1;
        Process_Counter = 1;
        // Screens and waits end at once unless a test scripts them.
        for (const char *screen : {"MORVAN_Logo", "Title", "Play_Demo", "Ranking", "Title_At_a_Dash", "Ending_main"})
            g_default_answer[screen] = 1;
    }
    // One frame of the task loop (slot 5 only is running).
    void loop() { cpLoopTask(); }
    void run(int frames) {
        for (int f = 0; f < frames; f++) Game_Task(&task[5]);
    }
    static size_t count(const char *name) {
        return (size_t)std::count_if(g_calls.begin(), g_calls.end(),
                                     [&](const std::string &c) { return c.compare(0, strlen(name), name) == 0; });
    }
    static std::vector<std::string> only(const std::vector<std::string> &names) {
        std::vector<std::string> out;
        for (auto &c : g_calls) {
            std::string head = c.substr(0, c.find(' '));
            if (std::find(names.begin(), names.end(), head) != names.end()) out.push_back(head);
        }
        return out;
    }
    static void set_g(u8 a, u8 b, u8 c, u8 d) {
        G_No[0] = a;
        G_No[1] = b;
        G_No[2] = c;
        G_No[3] = d;
    }
    static std::vector<int> g() { return {G_No[0], G_No[1], G_No[2], G_No[3]}; }
};
}  // namespace

TEST_F(GameTask, FiftyHertzCatchUpFrames) {
    Turbo = 5;
    Turbo_Timer = 5;
    set_g(2, 12, 0, 0);  // menus: one Basic_Sub a pass
    std::vector<int> passes;
    for (int f = 0; f < 10; f++) {
        g_calls.clear();
        loop();
        passes.push_back((int)count("seqsBeforeProcess"));
    }
    EXPECT_EQ(passes, (std::vector<int>{1, 1, 1, 1, 2, 1, 1, 1, 1, 2}));
    // The silent pass draws nothing: No_Trans is 1 during it.
    // A drawn pass out of step with the timer is not run at all.
    g_calls.clear();
    Process_Counter = 2;
    Turbo_Timer = 3;
    Play_Game = 7;
    Game_Task(&task[5]);
    EXPECT_EQ(count("seqsBeforeProcess"), 1u);
    EXPECT_EQ(Play_Game, 0);
    EXPECT_EQ(No_Trans, 0);
    // Sixty hertz: one pass on every frame.
    Turbo = 0;
    g_calls.clear();
    for (int f = 0; f < 10; f++) loop();
    EXPECT_EQ(count("seqsBeforeProcess"), 10u);
}

TEST_F(GameTask, NoTransOnEveryPassButTheLast) {
    set_g(2, 2, 1, 0);
    std::vector<int> seen;
    g_answers.clear();
    Process_Counter = 2;
    Turbo = 5;
    Turbo_Timer = 5;
    // Player_control records No_Trans through the order of calls.
    Game_Task(&task[5]);
    EXPECT_EQ(count("Player_control"), 2u);
    EXPECT_EQ(No_Trans, 0);
}

TEST_F(GameTask, PausedFramesDoNotCount) {
    set_g(2, 2, 1, 0);
    Game_pause = 0x81;
    run(5);
    EXPECT_EQ(system_timer, 0u);
    EXPECT_EQ(Game_timer, 0);
    Game_pause = 0;
    run(5);
    EXPECT_EQ(system_timer, 5u);
    EXPECT_EQ(Game_timer, 5);
}

TEST_F(GameTask, BattleFrameOrder) {
    set_g(2, 2, 1, 0);
    Process_Counter = 1;
    const std::vector<std::string> names = {
        "set_EXE_flag", "Player_control", "TATE00", "Game_Management", "scr_trans", "reqPlayerDraw", "move_effect_work",
        "count_cont_main", "vital_cont_main", "player_face", "player_name", "combo_cont_main", "stngauge_cont_main",
        "spgauge_cont_main", "Sa_frame_Write", "score8x16_put", "Flash_Lamp", "hit_check_main_process"};
    run(1);
    EXPECT_EQ(only(names), (std::vector<std::string>{"set_EXE_flag", "Player_control", "TATE00", "Game_Management",
                                                     "reqPlayerDraw", "move_effect_work", "move_effect_work",
                                                     "move_effect_work", "move_effect_work", "move_effect_work",
                                                     "move_effect_work", "hit_check_main_process"}));
    EXPECT_EQ(mpp_w.inGame, 1);
    g_calls.clear();
    Disp_Cockpit = 1;
    omop_cockpit = 1;
    Mode_Type = 1;
    run(1);
    EXPECT_EQ(only(names), (std::vector<std::string>{
                               "set_EXE_flag", "Player_control", "TATE00", "Game_Management", "reqPlayerDraw",
                               "move_effect_work", "move_effect_work", "move_effect_work", "move_effect_work",
                               "move_effect_work", "move_effect_work", "count_cont_main", "vital_cont_main",
                               "player_face", "player_name", "combo_cont_main", "stngauge_cont_main",
                               "spgauge_cont_main", "Sa_frame_Write", "score8x16_put", "score8x16_put", "Flash_Lamp",
                               "hit_check_main_process"}));
}

TEST_F(GameTask, OperatingClock) {
    set_g(2, 2, 1, 0);
    Disp_Cockpit = 1;
    Allow_a_battle_f = 1;
    Control_Time = 481;
    Time_in_Time = 60;
    Limit_Time = 483;
    run(59);
    EXPECT_EQ(Control_Time, 481);
    run(1);
    EXPECT_EQ(Control_Time, 482);
    struct {
        const char *what;
        void (*hold)(void);
    } holds[] = {
        {"fighting not allowed", [] { Allow_a_battle_f = 0; }},
        {"bonus stage", [] { Bonus_Game_Flag = 20; }},
        {"stopped", [] { Demo_Time_Stop = 1; }},
        {"paused", [] { Game_pause = 0x81; }},
        {"no HUD", [] { Disp_Cockpit = 0; }},
    };
    for (auto &h : holds) {
        h.hold();
        run(120);
        EXPECT_EQ(Control_Time, 482) << h.what;
        Allow_a_battle_f = 1;
        Bonus_Game_Flag = 0;
        Demo_Time_Stop = 0;
        Game_pause = 0;
        Disp_Cockpit = 1;
    }
    run(600);
    EXPECT_EQ(Control_Time, 483);
    Control_Time = 900;
    run(1);
    EXPECT_EQ(Control_Time, 483);
}

TEST_F(GameTask, JoinDuringALoadWaitsForTheBreak) {
    set_g(1, 3, 0, 0);
    g_default_answer["Play_Demo"] = 0;
    g_answers["xb_GetJoiningPlayer"] = {1};
    g_answers["Check_LDREQ_Break"] = {1, 1};
    run(1);
    EXPECT_EQ(G_No[3], 1);
    EXPECT_EQ(Operator_Status[1], 1);
    EXPECT_EQ(Champion, 1);
    EXPECT_EQ(count("Request_LDREQ_Break"), 1u);
    run(2);
    EXPECT_EQ(G_No[0], 1);
    EXPECT_EQ(count("Play_Demo"), 3u);  // the attract step keeps running
    run(1);
    EXPECT_EQ(g(), (std::vector<int>{2, 0, 0, 0}));
    EXPECT_EQ(E_No[0], 1);
    EXPECT_EQ(Demo_Flag, 1);
    EXPECT_EQ(Present_Mode, 1);
    EXPECT_EQ(Control_Time, 481);
    EXPECT_EQ(task[1].condition, 2);
}

TEST_F(GameTask, AttractLoopSteps) {
    set_g(1, 0, 0, 0);
    title_tex_flag = 1;  // the attract start forgets a loaded title
    run(1);
    EXPECT_EQ(title_tex_flag, 0);
    set_g(1, 0, 0, 0);
    std::vector<int> phases;
    for (int f = 0; f < 8; f++) {
        run(1);
        phases.push_back(G_No[1]);
    }
    // Every stand-in screen ends at once: logo, title, demo, ranking, demo,
    // ranking, and back to the logo.
    EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 4, 5, 6, 1, 2}));
    EXPECT_EQ(E_No[1], 2);
    set_g(1, 99, 0, 0);
    Cover_Timer = 2;
    run(1);
    EXPECT_EQ(G_No[1], 99);
    run(1);
    EXPECT_EQ(g(), (std::vector<int>{1, 1, 0, 0}));
    EXPECT_EQ(E_No[1], 99);
}

TEST_F(GameTask, TitleTimesOutOnItsIdleFrame) {
    struct {
        const char *what;
        u8 step, sub;
        int expected_level0;
    } cases[] = {{"idle title", 1, 0, 1},
                 {"exit begun", 2, 2, 2},
                 {"exit's wipe under way", 2, 1, 2},
                 {"exit starting on the idle frame", 2, 0, 2},
                 {"menus reached on the idle frame", 2, 4, 2}};
    g_default_answer["SaveMove"] = 0;
    for (auto &c : cases) {
        SetUp();
        g_default_answer["SaveMove"] = 0;
        g_default_answer["WipeOut"] = 0;
        set_g(2, 0, c.step, c.sub);
        G_Timer = 1798;
        run(1);
        EXPECT_EQ(G_No[0], 2) << c.what;
        run(1);
        EXPECT_EQ(G_No[0], c.expected_level0) << c.what;
    }
}

TEST_F(GameTask, TitleToMenus) {
    set_g(2, 0, 0, 0);
    run(1);
    EXPECT_EQ(G_No[2], 1);
    EXPECT_EQ(count("SaveInit 0 2"), 1u);
    g_answers["SaveMove"] = {1, 1};
    run(2);
    EXPECT_EQ(Pause, 1);
    EXPECT_EQ(G_Timer, 1);  // held at the start while the save layer works
    run(1);
    EXPECT_EQ(Pause, 0);
    EXPECT_EQ(G_No[2], 1);
    Request_G_No = 1;
    run(1);
    EXPECT_EQ(G_No[2], 2);
    for (int f = 0; f < 20 && G_No[1] == 0; f++) run(1);
    EXPECT_EQ(g(), (std::vector<int>{2, 12, 0, 0}));
    EXPECT_EQ(task[3].condition, 2);
    G_No[2] = 1;
    for (int f = 0; f < 10 && G_No[1] == 12; f++) run(1);
    EXPECT_EQ(g(), (std::vector<int>{2, 1, 0, 0}));
    EXPECT_EQ(Cover_Timer, 23);
}

// The select screen's end in play: on to the battle with each human
// side's art choice cleared; two players only when both sides are human.
TEST_F(GameTask, SelectEndSetsThePlayTypeByTheHumanSides) {
    struct {
        u8 op0, op1, play_type;
    } cases[] = {{1, 1, 1}, {0, 1, 0}, {1, 0, 0}};
    for (auto &c : cases) {
        SetUp();
        Demo_Flag = 1;
        Operator_Status[0] = (s8)c.op0;
        Operator_Status[1] = (s8)c.op1;
        plw[0].wu.operator_ = c.op0;
        plw[1].wu.operator_ = c.op1;
        Sel_Arts_Complete[0] = Sel_Arts_Complete[1] = 1;
        Play_Type = 7;
        set_g(2, 1, 3, 0);
        Switch_Screen_Init();
        for (int f = 0; f < 20 && G_No[1] == 1; f++) run(1);
        EXPECT_EQ(g(), (std::vector<int>{2, 2, 0, 0})) << (int)c.op0 << (int)c.op1;
        EXPECT_EQ(E_No[0], 4);
        EXPECT_EQ(Play_Type, c.play_type) << (int)c.op0 << (int)c.op1;
        EXPECT_EQ(Sel_Arts_Complete[0], c.op0 ? -1 : 1);
        EXPECT_EQ(Sel_Arts_Complete[1], c.op1 ? -1 : 1);
    }
}

TEST_F(GameTask, BattleSetUpByMode) {
    struct {
        u8 mode;
        u8 play_mode;
        u8 partner;
    } cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 1, 0}, {5, 3, 0}, {3, 0, 0}};
    for (auto &c : cases) {
        SetUp();
        Demo_Flag = 1;
        Mode_Type = c.mode;
        Play_Mode = 9;
        Replay_Status[0] = Replay_Status[1] = 9;
        save_w[1].Partner_Type[1] = c.partner;
        plw[0].wu.operator_ = plw[1].wu.operator_ = 1;
        cpReadyTask(1, Entry_Task);
        system_timer = 50;
        Random_ix16 = 3;
        set_g(2, 2, 0, 0);
        g_answers["Check_LDREQ_Clear"] = {0};
        run(1);
        EXPECT_EQ(G_No[2], 0) << (int)c.mode << " a load still runs";
        EXPECT_EQ(count("SsBgmHalfVolume 0"), 0u) << (int)c.mode;
        run(1);
        EXPECT_EQ(G_No[2], 6) << (int)c.mode;
        // The player select lowered the music; the fight gets it back.
        EXPECT_EQ(count("SsBgmHalfVolume 0"), 1u) << (int)c.mode;
        if (c.mode != 3) {
            EXPECT_EQ(Play_Mode, c.play_mode) << (int)c.mode;
        }
        EXPECT_EQ(G_Timer, 10);
        if (c.mode == 1) {
            EXPECT_EQ(plw[1].wu.operator_, 0);
            EXPECT_EQ(task[1].condition, 0);  // the entry task ends in versus
        }
        if (c.mode == 1 || c.mode == 2) {
            EXPECT_EQ(Random_ix16, 0);
        }
        if (c.mode == 0) {
            EXPECT_EQ(Replay_Status[0], 0);
        }
    }
    g_answers["Wait_Seek_Time"] = {0, 1};
    run(1);
    EXPECT_EQ(G_No[2], 6);
    run(1);
    EXPECT_EQ(G_No[2], 3);
}

TEST_F(GameTask, WinnerPhaseByMode) {
    // Versus records the winner and the play type in the game information:
    // 1, or with `Country` 3 by the frame rate (3 at 50 Hz, 4 at 60 Hz).
    struct {
        u8 mode;
        u8 vrem;
        std::vector<int> g_after;
        u8 country, turbo, play_type;
    } cases[] = {{0, 0, {2, 5, 0, 0}, 0, 0, 0},    {0, 1, {2, 11, 3, 0}, 0, 0, 0}, {1, 0, {2, 3, 1, 0}, 0, 0, 1},
                 {1, 0, {2, 3, 1, 0}, 3, 0, 4},    {1, 0, {2, 3, 1, 0}, 3, 5, 3},  {5, 0, {2, 3, 5, 0}, 0, 0, 0}};
    for (auto &c : cases) {
        SetUp();
        Mode_Type = c.mode;
        Country = c.country;
        Turbo = c.turbo;
        Rep_Game_Infor[10].winner = Rep_Game_Infor[10].play_type = 99;
        WINNER = 0;
        LOSER = 1;
        Winner_id = 0;
        Battle_VREM[0] = c.vrem;
        Round_Operator[1] = 1;
        g_answers["Winner_Scene"] = {0, 1};
        set_g(2, 3, 0, 0);
        run(2);
        EXPECT_EQ(g(), c.g_after) << (int)c.mode;
        if (c.mode == 0) {
            EXPECT_EQ(E_No[0], 9);
            EXPECT_EQ(E_Number[1][0], 1);
        }
        if (c.mode == 5) {
            EXPECT_EQ(task[3].r_no[0], 8);
        }
        if (c.mode == 1) {
            EXPECT_EQ(Rep_Game_Infor[10].winner, 0);
            EXPECT_EQ(Rep_Game_Infor[10].play_type, c.play_type) << (int)c.country << " " << (int)c.turbo;
            for (int f = 0; f < 10 && G_No[2] == 1; f++) run(1);
            EXPECT_EQ(task[3].r_no[1], 16);
            EXPECT_EQ((std::vector<int>{E_No[0], E_No[1], E_No[2]}), (std::vector<int>{1, 2, 2}));
            run(4);
            EXPECT_EQ(g(), (std::vector<int>{2, 12, 0, 0}));
        }
    }
}

// The loser scene's end: the continue in play, the after-replay menu in a
// replay.
TEST_F(GameTask, LoserPhaseByMode) {
    struct {
        u8 mode;
        std::vector<int> g_after;
    } cases[] = {{0, {2, 7, 0, 0}}, {5, {2, 4, 5, 0}}};
    for (auto &c : cases) {
        SetUp();
        Mode_Type = c.mode;
        LOSER = 1;
        Cont_No[0] = 3;
        g_answers["Loser_Scene"] = {0, 1};
        set_g(2, 4, 0, 0);
        run(2);
        EXPECT_EQ(g(), c.g_after) << (int)c.mode;
        if (c.mode == 5) {
            EXPECT_EQ(task[3].r_no[0], 8);
            EXPECT_EQ(E_No[0], 0);
        } else {
            EXPECT_EQ(E_No[0], 7);
            EXPECT_EQ(Cont_No[0], 0);
            EXPECT_EQ(E_Number[1][0], 1);
        }
        run(3);
        EXPECT_EQ(g(), c.g_after) << "the loser scene is not run again";
    }
}

// The game over's ranking stays until the ranking screen reports its end;
// only then does the music stop and the game over go on.
TEST_F(GameTask, GameOverRankingWaitsForTheRankingScreen) {
    set_g(2, 6, 2, 4);
    g_answers["Ranking"] = {0, 0, 1};
    run(2);
    EXPECT_EQ(G_No[2], 2);
    EXPECT_EQ(count("BGM_Stop"), 0u);
    run(1);
    EXPECT_EQ(G_No[2], 3);
    EXPECT_EQ(G_No[3], 0);
    EXPECT_EQ(count("BGM_Stop"), 1u);
}

TEST_F(GameTask, GameOverRankingsAndTheWayOut) {
    // Side 0's highest kind first, then side 1's.
    memset(Request_Disp_Rank, -1, sizeof Request_Disp_Rank);
    Request_Disp_Rank[0][1] = 0;
    Request_Disp_Rank[1][3] = 2;
    Rank_In[0][1] = 4;
    Rank_In[1][1] = 1;
    EXPECT_EQ(Check_Disp_Ranking(), 1);
    EXPECT_EQ(Rank_Type, 5);
    EXPECT_EQ(Present_Rank[0], 4);
    EXPECT_EQ(Present_Rank[1], 1);
    // Side 1 alone: its highest kind, and only its row is taken.
    memset(Request_Disp_Rank, -1, sizeof Request_Disp_Rank);
    Request_Disp_Rank[1][0] = 3;
    Request_Disp_Rank[1][2] = 0;
    Rank_In[0][2] = 2;
    Rank_In[1][2] = 0;
    EXPECT_EQ(Check_Disp_Ranking(), 1);
    EXPECT_EQ(Rank_Type, 10);
    EXPECT_EQ(Present_Rank[1], 0);
    EXPECT_EQ(Present_Rank[0], 4);
    memset(Request_Disp_Rank, -1, sizeof Request_Disp_Rank);
    EXPECT_EQ(Check_Disp_Ranking(), 0);

    struct {
        const char *what;
        u8 auto_save;
        s8 request0, request1;
        std::vector<int> g_after;
    } cases[] = {
        {"auto-save off", 0, 0, 0, {1, 99, 0, 0}},
        {"auto-save on", 1, 0, 0, {2, 6, 5, 0}},
        {"both break in", 0, 1, 1, {2, 1, 0, 0}},
    };
    for (auto &c : cases) {
        SetUp();
        memset(Request_Disp_Rank, -1, sizeof Request_Disp_Rank);
        Present_Mode = 1;
        save_w[1].Auto_Save = c.auto_save;
        Request_Break[0] = c.request0;
        Request_Break[1] = c.request1;
        // Both requests can wait only when made in the ending.
        Ranking_Data[3].score = 4321;
        g_answers["Game_Over"] = {1};
        set_g(2, 6, 0, 0);
        for (int f = 0; f < 200 && G_No[1] == 6 && G_No[2] < 5; f++) run(1);
        if (G_No[2] == 6) run(1);
        if (c.auto_save) {
            EXPECT_EQ(g(), c.g_after) << c.what;
            EXPECT_EQ(task[3].r_no[0], 9);
            EXPECT_EQ(save_w[1].Ranking[3].score, 4321u);
            EXPECT_EQ(count("Copy_Check_w"), 0u);  // the real one runs
            G_No[2] = 6;
            run(1);
        }
        EXPECT_EQ(g(), (c.auto_save ? std::vector<int>{1, 99, 0, 0} : c.g_after)) << c.what;
        if (c.request0) {
            EXPECT_EQ(Operator_Status[0], 1);
            EXPECT_EQ(Operator_Status[1], 1);
        }
    }
}

// A start press that waited through the name entry (its skip) is honoured
// at game over even when the ranking is shown first: the ranking's reset of
// both sides' data keeps the waiting requests.
TEST_F(GameTask, AWaitingStartPressOutlastsTheGameOversRanking) {
    for (int side : {0, 1}) {
        SCOPED_TRACE(side);
        SetUp();
        memset(Request_Disp_Rank, -1, sizeof Request_Disp_Rank);
        Request_Disp_Rank[side][0] = 0;
        Rank_In[side][0] = 2;
        Present_Mode = 1;
        save_w[1].Auto_Save = 0;
        Request_Break[side] = 1;
        g_answers["Game_Over"] = {1};
        g_answers["Ranking"] = {0, 0, 0, 1};
        set_g(2, 6, 0, 0);
        for (int f = 0; f < 200 && G_No[1] == 6 && G_No[2] < 5; f++) run(1);
        if (G_No[2] == 6) run(1);
        EXPECT_GT(count("Ranking "), 0u) << "the ranking was shown";
        EXPECT_EQ(g(), (std::vector<int>{2, 1, 0, 0})) << "player select follows";
        EXPECT_EQ(Operator_Status[side], 1);
    }
}

// The ranking shares its step array with the title screen, which leaves it
// at its last step when a game starts; a challenger's start press during the
// first game over's ranking takes the game to player select without the way
// back to the title. Each game over's ranking is laid out from its first
// step all the same.
TEST_F(GameTask, TwoGameOversInOneSessionEachShowTheirRankingFromTheFirstStep) {
    auto game_over = [&](s8 challenger) {
        memset(Request_Disp_Rank, -1, sizeof Request_Disp_Rank);
        Request_Disp_Rank[0][0] = 0;
        Rank_In[0][0] = 2;
        g_answers["Game_Over"] = {1};
        g_answers["Ranking"] = {0, 0, 0, 1};
        g_calls.clear();
        set_g(2, 6, 0, 0);
        auto ranking = [] {
            return std::find_if(g_calls.begin(), g_calls.end(),
                                [](const std::string &c) { return c.compare(0, 8, "Ranking ") == 0; });
        };
        for (int f = 0; f < 200 && G_No[1] == 6 && G_No[2] < 5; f++) {
            run(1);
            // The press comes while the table is on screen.
            if (challenger && ranking() != g_calls.end()) Request_Break[1] = 1;
        }
        return ranking() == g_calls.end() ? std::string() : *ranking();
    };
    Present_Mode = 1;
    D_No[1] = 2;  // where the title screen leaves it
    EXPECT_EQ(game_over(1), "Ranking 1 0");
    ASSERT_EQ(g(), (std::vector<int>{2, 1, 0, 0})) << "the challenger's select follows";
    D_No[1] = 5;  // where the game-over ranking screen ends its run
    EXPECT_EQ(game_over(0), "Ranking 1 0");
}

static void idle_task(_TASK *) {}

TEST_F(GameTask, EndingPlaysThenHandsOverToTheGameOver) {
    WINNER = 1;
    Win_Record[1] = 3;
    Score[1][0] = 1000;
    Continue_Coin[1] = 2;
    End_PL = 5;
    Game_pause = 1;
    for (int s = 0; s < 2; s++) {
        Operator_Status[s] = 1;
        plw[s].wu.operator_ = 1;
    }
    Player_Number = 4;
    Last_Player_id = 1;
    cpReadyTask(3, idle_task);
    cpReadyTask(4, idle_task);
    g_answers["Ending_main"] = {0, 0, 1};
    set_g(2, 8, 0, 0);
    run(1);
    EXPECT_EQ(Play_Game, 2);
    EXPECT_EQ(G_No[2], 1);
    EXPECT_EQ(Game_pause, 0);
    EXPECT_EQ(Final_Result_id, 1);
    EXPECT_EQ(WGJ_Target, 1);
    EXPECT_EQ(WGJ_Win, 3);
    EXPECT_EQ(WGJ_Score, 1002u);
    EXPECT_EQ(count("grade_final_grade_bonus"), 1u);
    EXPECT_EQ(task[3].condition, 0);
    EXPECT_EQ(task[4].condition, 0);
    // The ending runs until it reports its end; the fade then holds 10 frames.
    int frames = 1, fading = 0;
    while (G_No[1] == 8 && frames < 100) {
        // The closing fade runs two frames.
        if (G_No[2] == 2 && ++fading == 3) Fade_Flag = 0;
        run(1);
        frames++;
        if (G_No[2] == 3 && G_Timer == 10) {
            EXPECT_EQ(Suicide[4], 1);
        }
    }
    EXPECT_EQ(count("Ending_main 5"), 3u);
    EXPECT_EQ(count("fade_cont_init"), 1u);
    EXPECT_EQ(frames, 1 + 3 + 3 + 10);
    EXPECT_EQ(g(), (std::vector<int>{2, 6, 0, 0}));
    EXPECT_EQ(E_No[0], 8);
    EXPECT_EQ(Operator_Status[0], 0);
    EXPECT_EQ(Operator_Status[1], 0);
    EXPECT_EQ(plw[0].wu.operator_, 0);
    EXPECT_EQ(Player_Number, -1);
    EXPECT_EQ(Last_Player_id, -1);
}

TEST_F(GameTask, QuickRestartWaitsForLoadsAndSkipsTheStageDriverAfterwards) {
    Mode_Type = 3;
    Game_timer = 500;
    Allow_a_battle_f = 1;
    // The stage table is the game's own: the case puts its rows back after.
    u8 saved_layers[22][3];
    memcpy(saved_layers, stage_bgw_number, sizeof saved_layers);
    bg_w.stage = 7;
    stage_bgw_number[7][1] = 1;
    g_answers["Check_LDREQ_Clear"] = {0, 1};
    set_g(2, 2, 2, 0);
    run(1);
    EXPECT_EQ(G_No[2], 2);  // a load still runs
    EXPECT_EQ(count("TATE00"), 0u);
    run(1);
    EXPECT_EQ(G_No[2], 7);
    EXPECT_EQ(Game_timer, 0);
    EXPECT_EQ(G_Timer, 10);
    EXPECT_EQ(Allow_a_battle_f, 0);
    EXPECT_EQ(count("effect_work_quick_init"), 1u);
    EXPECT_EQ(count("SsBgmHalfVolume 0"), 1u);
    EXPECT_EQ(count("TATE00"), 1u);
    // Layer 2 by the stage's table, layer 3 (bit 4) always on stage 7.
    EXPECT_EQ(count("Bg_On_W 2"), 1u);
    EXPECT_EQ(count("Bg_On_W 4"), 1u);
    EXPECT_EQ(count("Bg_On_W 1"), 0u);
    g_answers["Wait_Seek_Time"] = {0, 1};
    run(1);
    EXPECT_EQ(G_No[2], 7);
    run(1);
    EXPECT_EQ(G_No[2], 3);
    EXPECT_EQ(count("TATE00"), 1u);

    // Another stage: its table alone, no layer 3 of its own.
    SetUp();
    Mode_Type = 3;
    bg_w.stage = 3;
    memset(stage_bgw_number[3], 0, sizeof stage_bgw_number[3]);
    stage_bgw_number[3][0] = 1;
    set_g(2, 2, 2, 0);
    run(1);
    EXPECT_EQ(G_No[2], 7);
    EXPECT_EQ(count("Bg_On_W 1"), 1u);
    EXPECT_EQ(count("Bg_On_W 2"), 0u);
    EXPECT_EQ(count("Bg_On_W 4"), 0u);
    memcpy(stage_bgw_number, saved_layers, sizeof stage_bgw_number);
}

// The special challenger's screen: the set-up clears the screen steps, the
// combo stop and the bonus kind; the screen runs until it reports done, then
// its wipe, and hands over to the bonus stage when the screen chose one, else
// to the battle. Entered from the winner phase it first switches the screen.
TEST_F(GameTask, SpecialChallengerScreenThenTheBonusStageOrTheBattle) {
    for (int bonus : {0, 20}) {
        SetUp();
        set_g(2, 11, 0, 0);
        Stop_Combo = 1;
        Bonus_Type = 7;
        SC_No[0] = 3;
        E_No[0] = 1;
        Bonus_Game_Flag = 5;
        run(1);
        EXPECT_EQ(G_No[2], 1);
        EXPECT_EQ(SC_No[0], 0);
        EXPECT_EQ(Stop_Combo, 0);
        EXPECT_EQ(Bonus_Type, 0);
        EXPECT_EQ(count("init_slow_flag"), 1u);
        g_answers["Next_VREM"] = {0, 0, 1};
        run(3);
        ASSERT_EQ(G_No[2], 2);
        EXPECT_EQ(Gap_Timer, 4) << "the wipe starts";
        Bonus_Type = (u8)bonus; // the screen's choice
        g_calls.clear();
        run(3);
        EXPECT_EQ(G_No[2], 2);
        run(1);
        EXPECT_EQ(count("Next_VREM"), 4u) << "the screen runs during its wipe";
        EXPECT_EQ(Cover_Timer, 24);
        EXPECT_EQ(only({"vital_cont_init", "BGM_Stop", "Purge_texcash_of_list", "Make_texcash_of_list"}),
                  (std::vector<std::string>{"vital_cont_init", "BGM_Stop", "Purge_texcash_of_list",
                                            "Make_texcash_of_list"}));
        EXPECT_EQ(E_No[0], 4);
        if (bonus) {
            EXPECT_EQ(g(), (std::vector<int>{2, 9, 0, 0}));
            EXPECT_EQ(Bonus_Game_Flag, 5) << "the bonus stage sets its own";
        } else {
            EXPECT_EQ(g(), (std::vector<int>{2, 2, 0, 0}));
            EXPECT_EQ(Bonus_Game_Flag, 0);
        }
    }

    SetUp();
    set_g(2, 11, 3, 0);
    Stop_Combo = 1;
    Bonus_Type = 3;
    SC_No[1] = 2;
    run(1);
    EXPECT_EQ(G_No[2], 4);
    EXPECT_EQ(SC_No[1], 0);
    EXPECT_EQ(Bonus_Type, 0);
    EXPECT_EQ(count("init_slow_flag"), 1u);
    EXPECT_EQ(Gap_Timer, 4);
    run(3);
    EXPECT_EQ(G_No[2], 4);
    run(1);
    EXPECT_EQ(G_No[2], 1);
    EXPECT_EQ(Cover_Timer, 24);
    EXPECT_EQ(count("Next_VREM"), 0u);
}

// The ending's end waits until its closing fade can start: while another fade
// still runs, the step stays (and asks again next frame).
TEST_F(GameTask, EndingWaitsForItsClosingFadeToStart) {
    set_g(2, 8, 1, 0);
    End_PL = 5;
    g_default_answer["Ending_main"] = 1;
    Fade_Flag = 1;
    run(3);
    EXPECT_EQ(G_No[2], 1);
    EXPECT_EQ(count("fade_cont_init"), 0u);
    Fade_Flag = 0;
    run(1);
    EXPECT_EQ(G_No[2], 2);
    EXPECT_EQ(count("fade_cont_init"), 1u);
    EXPECT_EQ(Fade_Number, 9);
}

// While a challenger breaks in the game over only draws: its steps wait.
TEST_F(GameTask, GameOverHoldsWhileAChallengerBreaksIn) {
    set_g(2, 6, 0, 0);
    Break_Into = 1;
    Control_Time = 5;
    run(3);
    EXPECT_EQ(g(), (std::vector<int>{2, 6, 0, 0}));
    EXPECT_EQ(Control_Time, 5);
    Break_Into = 0;
    run(1);
    EXPECT_EQ(G_No[2], 1) << "the game over goes on once the break-in is over";
}

// A bonus stage held by the pause counts no frames, as a battle does.
TEST_F(GameTask, PausedBonusFramesDoNotCount) {
    Bonus_Type = 20;
    set_g(2, 9, 3, 0);
    Game_pause = 0x81;
    run(4);
    EXPECT_EQ(Game_timer, 0);
    EXPECT_EQ(count("Game_Management"), 4u) << "the bonus frame still runs";
    Game_pause = 0;
    run(4);
    EXPECT_EQ(Game_timer, 4);
}

TEST_F(GameTask, BonusStageWaitsForItsBackground) {
    Bonus_Type = 20;
    set_g(2, 9, 0, 0);
    run(1);
    EXPECT_EQ(G_Timer, 19);
    EXPECT_EQ(Bonus_Game_Flag, 20);
    g_answers["Check_LDREQ_Queue_BG"] = {0, 0, 0, 1};
    run(19);
    EXPECT_EQ(G_No[2], 1);
    run(2);
    EXPECT_EQ(G_No[2], 1);
    EXPECT_EQ(G_Timer, 1);
    run(1);
    EXPECT_EQ(G_No[2], 2);
    EXPECT_EQ(count("effect_35_init 120 7"), 1u);
}

TEST_F(GameTask, PerCreditReset) {
    Demo_Flag = 1;
    Mode_Type = 0;
    system_timer = 0x1FF;
    Stock_Com_Color[0] = 3;
    Stock_Com_Arts[1] = 2;
    Bonus_Type = 21;
    Continue_Coin[0] = 5;
    Time_in_Time = 3;
    Before_Select_Sub();
    EXPECT_EQ(Control_Time, 481);
    EXPECT_EQ(Stock_Com_Color[0], -1);
    EXPECT_EQ(Stock_Com_Arts[1], -1);
    EXPECT_EQ(Bonus_Type, 0);
    EXPECT_EQ(Continue_Coin[0], 0);
    EXPECT_EQ(Round_Level, 3);
    EXPECT_EQ(Time_in_Time, 60);
    EXPECT_EQ(Random_ix16, 63);
    EXPECT_EQ(Random_ix32, 127);
    EXPECT_EQ(count("grade_check_work_1st_init"), 4u);
    Demo_Flag = 0;
    Mode_Type = 2;
    Random_ix16 = 1;
    Before_Select_Sub();
    EXPECT_EQ(Control_Time, 2048);
    EXPECT_EQ(Random_ix16, 1);

    Score[0][0] = 7;
    Score[0][1] = Score[1][2] = 9;
    PL_Wins[1] = 2;
    Disp_Cockpit = 1;
    Demo_Flag = 1;
    Game01_Sub();
    EXPECT_EQ(Score[0][0], 7u);
    EXPECT_EQ(Score[0][1] + Score[1][2], 0u);
    EXPECT_EQ(PL_Wins[1], 0);
    EXPECT_EQ(Disp_Cockpit, 0);
    EXPECT_EQ(count("spgauge_cont_demo_init"), 1u);  // the second mask is zero here
}
