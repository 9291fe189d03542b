// Training: the kind choice, the menus with their skip rules, the setting
// pages, the runs and their records, the dummy's forced stance, the training
// pause and the way back to the menu, driven frame by frame through the
// menu task beside recording fakes.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "CPU.h"
#include "Entry.h"
#include "Game.h"
#include "Manage.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "SYS_sub.h"
#include "TASK.h"
#include "appear.h"
#include "host/ks_input.h"
#include "host/ks_system.h"
#include "EFFECT.h"
#include "menu.h"
#include "menu_fakes.h"
#include "sel_pl.h"

namespace {

const u16 START = 0x4000, CONFIRM = 0x100, CANCEL = 0x200, UP = 0x01, DOWN = 0x02, LEFT = 0x04, RIGHT = 0x08;

s8 &action(int rec = 2) { return Training[rec].contents[0][0][0]; }

// The training menu of `mode_type` (3 normal, 4 blocking) over a held
// battle; the human on side 0.
void open_training(int mode_type = 3) {
    menu_fakes_reset();
    menu->func_adrs = Menu_Task;
    menu->condition = 1;
    menu->r_no[0] = 7;
    Mode_Type = (u8)mode_type;
    Present_Mode = (u8)(mode_type == 3 ? 4 : 5);
    Champion = 0;
    New_Challenger = 1;
    Decide_ID = 0;
    Appear_end = 2;
    plw[0].wu.operator_ = plw[1].wu.operator_ = 1;
    frame(); // Training_Init
    frame(); // the menu's items
}

TEST(TrainingMenu, KindChoiceSetsUpTheModeForTheDecidingSide) {
    start_menu_task();
    menu->r_no[1] = 4;
    for (int i = 0; i < 40 && menu->r_no[2] != 3; i++) frame();
    for (int i = 0; i < 5; i++) frame();
    EXPECT_GE(index_of("effect_61_init 0 80 0 1 54 0 0x7047"), 0);
    EXPECT_GE(index_of("effect_61_init 0 82 0 1 56 2 0x7047"), 0);
    press(0, DOWN);
    G_No[2] = 0;
    press(0, CONFIRM);
    EXPECT_EQ(Mode_Type, 4);
    EXPECT_EQ(Present_Mode, 5);
    EXPECT_EQ(Champion, 1);
    EXPECT_EQ(Training_ID, 1);
    EXPECT_EQ(Pause_ID, 1);
    EXPECT_EQ(Decide_ID, 1);
    EXPECT_EQ(New_Challenger, 0);
    EXPECT_EQ(menu->r_no[0], 5);
    EXPECT_EQ(G_No[2], 1);
    EXPECT_EQ(calls_of("cpExitTask 1"), 1);
    EXPECT_EQ(calls_of("grade_check_work_1st_init"), 4);

    // The third row, or cancel on any row, goes back to the mode select.
    for (u16 sw : {CONFIRM, CANCEL}) {
        start_menu_task();
        menu->r_no[1] = 4;
        for (int i = 0; i < 40 && menu->r_no[2] != 3; i++) frame();
        for (int i = 0; i < 5; i++) frame();
        Mode_Type = 0;
        if (sw == CONFIRM) {
            press(DOWN);
            press(DOWN);
        }
        frame(sw);
        EXPECT_EQ(menu->r_no[1], 1) << sw;
        EXPECT_EQ(menu->r_no[2], 0) << sw;
        EXPECT_EQ(Menu_Suicide[1], 1) << sw;
        EXPECT_EQ(Order[103], 4) << sw;
        EXPECT_EQ(Mode_Type, 0) << "no training chosen";
    }
}

// The kind choice sets its own menu id, so no row hidden by the page shown
// before (here the save page's row 2) is passed over on it.
TEST(TrainingMenu, KindChoiceReachesEveryRowWhateverPageRanBefore) {
    start_menu_task();
    menu->r_no[1] = 4;
    run_until_page_ready();
    D_00796884 = 13;
    press(UP);
    EXPECT_EQ(D_00796884, 0);
    EXPECT_EQ(Menu_Cursor_Y[0], 2);
}

TEST(TrainingMenu, SkipRules) {
    struct Case {
        int action;
        int recording;
        int from;
        u16 move;
        int to;
    } cases[] = {
        {3, 1, 0, DOWN, 2}, // CPU dummy with a recording: past RECORDING MODE
        {3, 1, 2, UP, 0},
        {3, 0, 0, DOWN, 3}, // and without: to DUMMY SETTING
        {0, 0, 1, DOWN, 3}, // no recording: past REPLAY
        {0, 0, 3, UP, 1},
        {3, 0, 3, UP, 0},
        {0, 1, 0, DOWN, 1},
    };
    for (const Case &c : cases) {
        open_training();
        action() = (s8)c.action;
        Training[0] = Training[2];
        Record_Data_Tr = (u8)c.recording;
        Menu_Cursor_Y[0] = (s8)c.from;
        press(c.move);
        EXPECT_EQ(Menu_Cursor_Y[0], c.to) << c.action << " " << c.recording << " " << c.from;
    }
    // The blocking menu passes over PARRYING TRAINING without a recording,
    // and only over that row.
    struct BlockingCase {
        int recording;
        int from;
        u16 move;
        int to;
    } blocking[] = {{0, 0, DOWN, 2}, {0, 2, UP, 0}, {1, 0, DOWN, 1}, {1, 2, UP, 1}, {0, 2, DOWN, 3}, {0, 4, UP, 3}};
    for (const BlockingCase &c : blocking) {
        open_training(4);
        Record_Data_Tr = (u8)c.recording;
        Menu_Cursor_Y[0] = (s8)c.from;
        press(c.move);
        EXPECT_EQ(Menu_Cursor_Y[0], c.to) << c.recording << " " << c.from;
    }
    Record_Data_Tr = 0;
}

TEST(TrainingMenu, ExitAsksQuitTraining) {
    struct Case {
        int mode_type;
        s8 exit_row;
    } cases[] = {{3, 7}, {4, 5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode_type);
        open_training(c.mode_type);
        Menu_Cursor_Y[0] = c.exit_row;
        press(CONFIRM);
        EXPECT_GE(index_of("effect_10_init 0 0 3 6 1 17 12"), 0);
        g_start_back_press = 0; // back alone: the menu again, on EXIT
        frame();
        g_start_back_press = -1;
        frame();
        EXPECT_EQ(Menu_Cursor_Y[0], c.exit_row);
        EXPECT_EQ(menu->r_no[1], c.mode_type - 2);
        EXPECT_EQ(menu->r_no[2], 1);
        EXPECT_EQ(calls_of("Soft_Reset_Sub"), 0);
        press(CONFIRM);
        g_start_back_press = 1;
        frame();
        EXPECT_EQ(calls_of("Soft_Reset_Sub"), 1);
    }
}

// "CHARACTER CHANGE" of either training menu: the battle is held, and once
// the loads are in the game goes back to player select with both sides
// chosen again and both human-operated.
TEST(TrainingMenu, CharacterChangeGoesBackToPlayerSelect) {
    struct Case {
        int mode_type;
        s8 row;
    } cases[] = {{3, 6}, {4, 4}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode_type);
        open_training(c.mode_type);
        G_No[1] = 2;
        G_No[2] = 7;
        G_No[3] = 3;
        Sel_PL_Complete[0] = Sel_PL_Complete[1] = 1;
        Sel_Arts_Complete[1] = 1;
        Menu_Cursor_Y[0] = c.row;
        press(CONFIRM);
        ASSERT_EQ(menu->r_no[1], 6);
        g_ldreq_busy = 1;
        for (int i = 0; i < 30; i++) frame();
        EXPECT_EQ(Game_pause, 129) << "held while the loads finish";
        EXPECT_EQ(calls_of("Switch_Screen_Init"), 0);
        plw[1].wu.operator_ = 0;
        Operator_Status[1] = 0;
        g_ldreq_busy = 0;
        for (int i = 0; i < 5 && calls_of("cpExitTask 3") == 0; i++) frame();
        EXPECT_EQ(calls_of("Switch_Screen_Init"), 1);
        EXPECT_EQ(calls_of("cpExitTask 3"), 1);
        EXPECT_EQ(G_No[1], 1);
        EXPECT_EQ(G_No[2], 0);
        EXPECT_EQ(G_No[3], 0);
        EXPECT_EQ(Cover_Timer, 23);
        EXPECT_EQ(Sel_PL_Complete[0], 0);
        EXPECT_EQ(Sel_PL_Complete[1], 0);
        EXPECT_EQ(Sel_Arts_Complete[1], 0);
        EXPECT_EQ(plw[1].wu.operator_, 1);
        EXPECT_EQ(Operator_Status[1], 1);
    }
}

TEST(TrainingMenu, NoInputDuringTheEntrance) {
    // The normal and the blocking menu (mode 4) alike.
    for (u8 mode : {3, 4}) {
        SCOPED_TRACE(mode);
        open_training(mode);
        Record_Data_Tr = 1;
        Appear_end = 1;
        press(DOWN);
        EXPECT_EQ(Menu_Cursor_Y[0], 0);
        Appear_end = 2;
        press(DOWN);
        EXPECT_EQ(Menu_Cursor_Y[0], 1);
        Record_Data_Tr = 0;
    }
}

// Without a controller on the dummy's side HUMAN is not offered.
TEST(TrainingPages, HumanOnlyWithTheDummysController) {
    struct Case {
        int from;
        u16 step;
        int to;
    } cases[] = {{0, LEFT, 3}, {3, RIGHT, 0}, {4, 0, 0}, {2, RIGHT, 3}};
    for (const Case &c : cases) {
        open_training();
        Interface_Type[1] = 0;
        Menu_Cursor_Y[0] = 3;
        press(CONFIRM);
        frame(); // the page's items
        ASSERT_EQ(menu->r_no[1], 3);
        action() = (s8)c.from;
        press(c.step);
        EXPECT_EQ(action(), c.to) << c.from << " " << c.step;
    }
    // With the controller HUMAN is a value like the others.
    open_training();
    Menu_Cursor_Y[0] = 3;
    press(CONFIRM);
    frame();
    press(LEFT);
    EXPECT_EQ(action(), 4);
}

// The cursor runs over the six rows with wrap and a move edits no value;
// right past a row's maximum wraps to its first value; without the dummy's
// controller only the ACTION row loses HUMAN, GUARD keeps its value 4.
TEST(TrainingPages, CursorAndValuesWrap) {
    open_training();
    Menu_Cursor_Y[0] = 3;
    press(CONFIRM);
    frame();
    ASSERT_EQ(menu->r_no[1], 3);
    ASSERT_EQ(Menu_Cursor_Y[0], 0);
    action() = 2;
    press(UP);
    EXPECT_EQ(Menu_Cursor_Y[0], 5);
    press(DOWN);
    EXPECT_EQ(Menu_Cursor_Y[0], 0);
    EXPECT_EQ(action(), 2) << "a move edits nothing";
    action() = 4;
    press(RIGHT);
    EXPECT_EQ(action(), 0) << "HUMAN wraps to STAND";
    press(DOWN);
    ASSERT_EQ(Menu_Cursor_Y[0], 1);
    Interface_Type[1] = 0;
    Training[2].contents[0][0][1] = 3;
    press(RIGHT);
    EXPECT_EQ(Training[2].contents[0][0][1], 4);
    frame();
    EXPECT_EQ(Training[2].contents[0][0][1], 4) << "RANDOM GUARD stays";
    Training[2].contents[0][0][1] = 6;
    press(RIGHT);
    EXPECT_EQ(Training[2].contents[0][0][1], 0);
    press(LEFT);
    EXPECT_EQ(Training[2].contents[0][0][1], 6);

    open_training();
    Menu_Cursor_Y[0] = 4;
    press(CONFIRM);
    frame();
    ASSERT_EQ(menu->r_no[1], 4);
    Menu_Cursor_Y[0] = 3;
    Training[2].contents[0][1][3] = 7;
    press(RIGHT);
    EXPECT_EQ(Training[2].contents[0][1][3], 0) << "DIFFICULTY 7 wraps to 0";
    EXPECT_EQ(save_w[4].Difficulty, 0);
}

TEST(TrainingPages, OptionPageWritesDamageAndDifficultyEveryFrame) {
    open_training();
    Menu_Cursor_Y[0] = 4;
    press(CONFIRM);
    frame();
    ASSERT_EQ(menu->r_no[1], 4);
    Menu_Cursor_Y[0] = 3;
    press(LEFT); // difficulty 0 -> 7
    EXPECT_EQ(Training[2].contents[0][1][3], 7);
    EXPECT_EQ(save_w[4].Difficulty, 7);
    Training[2].contents[0][1][2] = 2;
    frame();
    EXPECT_EQ(save_w[4].Damage_Level, 2);
    press(CANCEL);
    EXPECT_EQ(menu->r_no[1], 1);
    EXPECT_EQ(Training[0].contents[0][1][3], 7) << "the edit record goes live on leaving";
}

// "DEFAULT SETTING" on each page: the dummy page clears only its own four
// values; the option page takes damage and difficulty from save set 0 into
// both records and the current option set; the blocking page resets the whole
// record.
TEST(TrainingPages, DefaultSettingByPage) {
    open_training();
    Menu_Cursor_Y[0] = 3;
    press(CONFIRM);
    frame();
    ASSERT_EQ(menu->r_no[1], 3);
    for (int r = 0; r < 4; r++) Training[2].contents[0][0][r] = 1, Training[2].contents[0][1][r] = 1;
    Menu_Cursor_Y[0] = 4;
    g_menu_calls.clear();
    press(CONFIRM);
    for (int r = 0; r < 4; r++) {
        EXPECT_EQ(Training[2].contents[0][0][r], 0) << r;
        EXPECT_EQ(Training[2].contents[0][1][r], 1) << "the option page's rows stay " << r;
    }
    EXPECT_EQ(calls_of("SE_selected"), 1);
    EXPECT_EQ(menu->r_no[1], 3) << "the page stays open";
    // Confirm on a value row neither restores nor leaves.
    for (int r = 0; r < 4; r++) Training[2].contents[0][0][r] = 1;
    for (s8 row : {0, 2, 3}) {
        Menu_Cursor_Y[0] = row;
        g_menu_calls.clear();
        press(CONFIRM);
        for (int r = 0; r < 4; r++) EXPECT_EQ(Training[2].contents[0][0][r], 1) << (int)row << " " << r;
        EXPECT_EQ(calls_of("SE_selected"), 0) << (int)row;
        EXPECT_EQ(menu->r_no[1], 3) << (int)row;
        EXPECT_EQ(Menu_Cursor_Y[0], row);
    }

    open_training();
    Menu_Cursor_Y[0] = 4;
    press(CONFIRM);
    frame();
    ASSERT_EQ(menu->r_no[1], 4);
    save_w[0].Damage_Level = 2;
    save_w[0].Difficulty = 5;
    const s8 before[4] = {1, 1, 3, 1};
    memcpy(Training[2].contents[0][1], before, 4);
    Training[2].contents[0][0][0] = 2; // the dummy's ACTION stays
    Disp_Attack_Data = 1;
    Menu_Cursor_Y[0] = 4;
    g_menu_calls.clear();
    press(CONFIRM);
    const s8 want[4] = {0, 0, 2, 5};
    for (int rec : {0, 2}) {
        EXPECT_EQ(memcmp(Training[rec].contents[0][1], want, 4), 0) << rec;
        EXPECT_EQ(Training[rec].contents[0][0][0], 2) << rec;
    }
    EXPECT_EQ(save_w[4].Damage_Level, 2);
    EXPECT_EQ(save_w[4].Difficulty, 5);
    EXPECT_EQ(Disp_Attack_Data, 0);
    EXPECT_EQ(calls_of("SE_selected"), 1);

    open_training(4);
    press(DOWN); // past the parrying run: no recording
    press(CONFIRM);
    frame();
    ASSERT_EQ(menu->r_no[1], 7);
    Menu_Cursor_Y[0] = 4;
    g_menu_calls.clear();
    press(CONFIRM);
    EXPECT_EQ(calls_of("Default_Training_Data 1"), 1);
    EXPECT_LT(index_of("Default_Training_Data 1"), index_of("SE_selected"));
}

// Button configuration inside training: row 9 restores the confirming
// player's buttons and stays; cancel, or confirm on row 10, goes back to the
// kind's menu and lowers the operator check; every frame saves.
TEST(TrainingButtons, RowNineRestoresRowTenOrCancelReturns) {
    for (int mode_type : {3, 4}) {
        open_training(mode_type);
        menu->r_no[1] = 5;
        menu->r_no[2] = 0;
        frame();
        EXPECT_EQ(calls_of("pp_operator_check_flag 0"), 1);
        Menu_Cursor_Y[1] = 9;
        g_menu_calls.clear();
        press(0, CONFIRM);
        EXPECT_EQ(calls_of("Setup_IO_ConvDataDefault 1"), 1);
        EXPECT_EQ(calls_of("Setup_IO_ConvDataDefault"), 1);
        EXPECT_EQ(menu->r_no[1], 5);
        EXPECT_GE(calls_of("Save_Game_Data"), 2) << "every frame";
        // Confirm on a button row neither restores nor leaves.
        for (s8 row : {0, 8}) {
            Menu_Cursor_Y[1] = row;
            g_menu_calls.clear();
            press(0, CONFIRM);
            EXPECT_EQ(calls_of("Setup_IO_ConvDataDefault"), 0) << (int)row;
            EXPECT_EQ(calls_of("SE_selected"), 0) << (int)row;
            EXPECT_EQ(menu->r_no[1], 5) << (int)row;
        }
        Menu_Cursor_Y[0] = 10;
        press(CONFIRM);
        EXPECT_EQ(menu->r_no[1], mode_type == 3 ? 1 : 2) << mode_type;
        EXPECT_EQ(calls_of("pp_operator_check_flag 1"), 1);
    }
    open_training();
    menu->r_no[1] = 5;
    menu->r_no[2] = 0;
    frame();
    press(0, CANCEL);
    EXPECT_EQ(menu->r_no[1], 1);
}

// Player 2's input counts in the frame in which player 1 leaves the page.
TEST(TrainingButtons, BothPlayersAreReadInTheFrameOneLeaves) {
    open_training();
    menu->r_no[1] = 5;
    menu->r_no[2] = 0;
    frame();
    Menu_Cursor_Y[1] = 9;
    g_menu_calls.clear();
    frame(CANCEL, CONFIRM);
    EXPECT_EQ(menu->r_no[1], 1);
    EXPECT_EQ(calls_of("Setup_IO_ConvDataDefault 1"), 1);
    EXPECT_EQ(calls_of("pp_operator_check_flag 1"), 1);
}

struct RunCase {
    int sub;
    int play_mode;
    int status;
    int time_limit;
};

TEST(TrainingRun, SubModesAndTheirRecords) {
    const RunCase cases[] = {{0, 0, 0, -1}, {1, 1, 1, 60}, {2, 3, 3, 60}};
    for (const RunCase &c : cases) {
        open_training();
        Record_Data_Tr = 1;
        Training[1].contents[0][1][2] = 3; // the recording's damage level
        Training[2].contents[0][1][2] = 1; // the pages' damage level
        Menu_Cursor_Y[0] = (s8)c.sub;
        press(CONFIRM);
        EXPECT_EQ(menu->r_no[0], 10);
        EXPECT_EQ(Play_Mode, c.play_mode);
        EXPECT_EQ(Replay_Status[0], c.status);
        EXPECT_EQ(Replay_Status[1], c.status);
        EXPECT_EQ(save_w[4].Time_Limit, c.time_limit);
        int damage = c.sub == 2 ? 3 : 1;
        EXPECT_EQ(Training[0].contents[0][1][2], damage);
        EXPECT_EQ(save_w[4].Damage_Level, damage);
        EXPECT_EQ(Training[0].contents[0][1][3], c.sub) << "the sub-mode in the live record";
        if (c.sub == 1) {
            EXPECT_EQ(Training[1].contents[0][1][2], 1) << "the recording takes the pages' settings";
        }
        EXPECT_EQ(Training_Cursor, c.sub);
        EXPECT_EQ(calls_of("setup_vitality"), 2);
        EXPECT_LT(index_of("count_cont_init 0"), index_of("init_omop"));
    }
}

TEST(TrainingRun, DummyActionOverwritesItsSwitchWord) {
    struct Case {
        int action;
        int rno;
        int word;
        int dummy_operator;
    } cases[] = {{0, 0, 0, 1}, {1, 1, 2, 1}, {2, 2, 1, 1}, {4, 99, 0x55, 1}, {3, 99, 0x55, 0}};
    for (const Case &c : cases) {
        open_training();
        action() = (s8)c.action;
        press(CONFIRM);
        EXPECT_EQ(control_pl_rno, c.rno);
        EXPECT_EQ(plw[1].wu.operator_, c.dummy_operator);
        EXPECT_EQ(Operator_Status[1], c.dummy_operator);
        for (int f = 0; f < 3; f++) {
            p2sw_0 = 0x55;
            p1sw_0 = 0x66;
            frame();
            EXPECT_EQ(p2sw_0, c.word) << c.action;
            EXPECT_EQ(p1sw_0, 0x66);
        }
    }
}

// Plays into the run until the battle allows fighting.
void into_run(int sub = 0) {
    Menu_Cursor_Y[0] = (s8)sub;
    press(CONFIRM);
    Allow_a_battle_f = 1;
    frame();
    ASSERT_EQ(menu->r_no[1], 1);
}

TEST(TrainingPause, WhoMayPause) {
    // In blocking training (mode 4) only the human's side pauses, even with
    // HUMAN left in the ACTION of normal training; the run shows no attack
    // data there, and start on the prompt resumes it.
    struct Case {
        int mode;
        int action;
        int sub;
        int side;
        int pauses;
    } cases[] = {{3, 0, 0, 0, 1}, {3, 0, 0, 1, 0}, {3, 4, 0, 1, 1}, {3, 4, 2, 1, 0},
                 {3, 4, 2, 0, 1}, {4, 4, 0, 1, 0}, {4, 4, 0, 0, 1}};
    for (const Case &c : cases) {
        open_training(c.mode);
        Record_Data_Tr = 1;
        action() = (s8)c.action;
        Training[2].contents[0][1][1] = 1; // ATTACK DATA on
        Training[1] = Training[2];
        into_run(c.sub);
        EXPECT_EQ(Disp_Attack_Data, c.mode == 3 ? 1 : 0) << c.mode;
        if (c.side == 0) press(START, 0);
        else press(0, START);
        EXPECT_EQ(menu->r_no[1] == 2, c.pauses == 1) << c.mode << " " << c.action << " " << c.sub << " " << c.side;
        if (c.pauses) {
            EXPECT_EQ(Pause_ID, c.side);
            EXPECT_EQ(Game_pause, 0x81);
            EXPECT_GE(index_of("effect_66_init 138 9 2 7 -1 -1 0xc004"), 0);
            if (c.side == 0) press(START, 0);
            else press(0, START);
            EXPECT_EQ(menu->r_no[1], 1) << c.mode << " plays again";
            EXPECT_EQ(Game_pause, 0) << c.mode;
            // The resume passes through the wait for the battle, which keeps
            // the panel off again in blocking training.
            EXPECT_EQ(Disp_Attack_Data, c.mode == 3 ? 1 : 0) << c.mode << " after the pause";
        }
    }
    // A missing controller on a side that may pause pauses at once.
    open_training();
    into_run();
    Interface_Type[0] = 0;
    frame();
    EXPECT_EQ(menu->r_no[1], 3);
    frame();
    EXPECT_GE(calls_of("dispControllerWasRemovedMessage 132 70 16 0"), 1);
    Interface_Type[0] = 2;
    frame();
    EXPECT_EQ(menu->r_no[1], 2);

    // Start on the prompt does not resume while the other side may pause,
    // is driven by a human and has lost its controller: the pause passes.
    for (int gone : {1, 0}) {
        open_training();
        Record_Data_Tr = 1;
        action() = 4;
        Training[1] = Training[2];
        into_run(0);
        press(START, 0);
        ASSERT_EQ(Pause_ID, 0);
        plw[1].wu.operator_ = 1;
        Interface_Type[1] = gone ? 0 : 2;
        press(START, 0);
        EXPECT_EQ(Pause_ID, gone ? 1 : 0) << gone;
        EXPECT_EQ(Game_pause, gone ? 0x81 : 0) << gone;
    }
}

// No pause is taken while a special finish holds the battle (Extra_Break).
TEST(TrainingPause, NoPauseDuringASpecialFinish) {
    open_training();
    into_run();
    Extra_Break = 1;
    press(START, 0);
    Interface_Type[0] = 0;
    frame();
    EXPECT_EQ(menu->r_no[1], 1);
    EXPECT_EQ(Game_pause, 0);
    EXPECT_EQ(Pause_Down, 0);
}

// A decided round (a timed run's time over or a knock-out) takes no pause and
// brings the training menu back through the screen switch, on the item that
// started the run, also when the run was paused as the round ended.
TEST(TrainingPause, DecidedRoundBringsTheTrainingMenuBack) {
    for (int paused : {0, 1}) {
        SCOPED_TRACE(paused);
        open_training();
        into_run(1);
        G_No[2] = 7;
        if (paused) press(START, 0);
        g_menu_calls.clear();
        End_Training = 1;
        Interface_Type[0] = 0;
        frame(START, 0);
        EXPECT_EQ(menu->r_no[0], 11);
        EXPECT_EQ(Allow_a_battle_f, 0);
        EXPECT_EQ(Pause_Down, paused) << "no pause taken";
        EXPECT_GE(index_of("SsBgmHalfVolume 0"), 0) << "full music volume";
        for (int i = 0; i < 30 && menu->r_no[0] == 11; i++) frame();
        EXPECT_EQ(menu->r_no[0], 7);
        EXPECT_EQ(G_No[2], 5);
        EXPECT_EQ(C_No[0], 1);
        frame();
        EXPECT_EQ(End_Training, 0);
        frame();
        EXPECT_EQ(menu->r_no[1], 1);
        EXPECT_EQ(Menu_Cursor_Y[0], 1) << "back on RECORDING MODE";
    }
}

TEST(TrainingPause, ContinueLeavesTheBattleHeldUntilStart) {
    open_training();
    into_run();
    press(START, 0);
    press(CONFIRM, 0);
    frame();
    EXPECT_GE(index_of("effect_10_init 0 6 1 1 0 18 14"), 0);
    press(CONFIRM, 0); // CONTINUE
    EXPECT_EQ(menu->r_no[2], 0);
    EXPECT_EQ(Game_pause, 0x81);
    // Cancel closes the menu the same way from any item, EXIT included.
    for (int row : {1, 2}) {
        press(CONFIRM, 0);
        frame();
        ASSERT_EQ(menu->r_no[2], 2);
        Menu_Suicide[0] = 0;
        Menu_Cursor_Y[0] = (s8)row;
        g_menu_calls.clear();
        press(CANCEL, 0);
        EXPECT_EQ(menu->r_no[2], 0) << row;
        EXPECT_EQ(menu->r_no[0], 10) << row;
        EXPECT_EQ(Menu_Suicide[0], 1) << row;
        EXPECT_EQ(calls_of("effect_10_init"), 0) << row << " no question";
        EXPECT_EQ(Game_pause, 0x81) << row;
    }
    for (int i = 0; i < 5; i++) frame();
    EXPECT_EQ(menu->r_no[1], 2);
    press(START, 0);
    EXPECT_EQ(Game_pause, 0);
    EXPECT_EQ(Pause_Down, 0);
    EXPECT_EQ(calls_of("pulpul_request_again"), 1);
}

TEST(TrainingPause, TrainingMenuGoesBackThroughTheSwitch) {
    open_training();
    into_run();
    G_No[2] = 7;
    press(START, 0);
    press(CONFIRM, 0);
    frame();
    press(DOWN, 0);
    press(CONFIRM, 0);
    EXPECT_EQ(menu->r_no[0], 11);
    EXPECT_EQ(Allow_a_battle_f, 0);
    g_ldreq_busy = 1;
    for (int i = 0; i < 20; i++) frame();
    EXPECT_EQ(calls_of("Switch_Screen_Init"), 0);
    g_ldreq_busy = 0;
    // Round management went on behind the pause: the decided round's settle
    // stands on its later steps, which the restart must not keep.
    C_No[0] = 6;
    C_No[1] = 3;
    C_No[2] = 2;
    C_No[3] = 1;
    for (int i = 0; i < 10 && menu->r_no[0] == 11; i++) frame();
    EXPECT_EQ(menu->r_no[0], 7);
    EXPECT_EQ(G_No[2], 5);
    EXPECT_EQ(C_No[0], 1);
    EXPECT_EQ(C_No[1] | C_No[2] | C_No[3], 0) << "the round restarts from its first step";
    EXPECT_EQ(calls_of("effect_work_list_init 6 -1"), 1);
    frame();
    frame();
    EXPECT_EQ(menu->r_no[1], 1);
    EXPECT_EQ(Menu_Cursor_Y[0], 0) << "back on the item that started the run";
}

TEST(TrainingPause, QuitTrainingStartQuitsBackReturnsOnExit) {
    open_training();
    into_run();
    press(START, 0);
    press(CONFIRM, 0);
    frame();
    press(UP, 0);
    press(CONFIRM, 0);
    EXPECT_GE(index_of("effect_10_init 0 0 3 6 1 17 12"), 0);
    g_start_back_press = 0;
    frame();
    g_start_back_press = -1;
    frame();
    EXPECT_EQ(Menu_Cursor_Y[0], 2);
    EXPECT_EQ(calls_of("Soft_Reset_Sub"), 0);
    press(CONFIRM, 0);
    g_start_back_press = 1;
    frame();
    EXPECT_EQ(calls_of("Soft_Reset_Sub"), 1);
}

TEST(BlockingTraining, RecordingThenParrying) {
    open_training(4);
    Training[2].contents[1][0][2] = 0; // AUTO PARRYING off on the page
    Training[2].contents[1][0][0] = 1; // ACTION(PLAYER) CROUCH
    press(CONFIRM);
    EXPECT_EQ(Record_Data_Tr, 1);
    EXPECT_EQ(Training[0].contents[1][0][2], 1) << "forced on while recording";
    EXPECT_EQ(Training[1].contents[1][0][2], 0);
    EXPECT_EQ(control_pl_rno, 1);
    EXPECT_EQ(Play_Mode, 1);
    EXPECT_EQ(save_w[5].Time_Limit, 60);
    EXPECT_EQ(Training[0].contents[1][1][3], 0);

    open_training(4);
    Record_Data_Tr = 1;
    Training[1].contents[1][0][2] = 0;
    Training[1].contents[1][0][3] = 2;
    Training[2].contents[1][0][2] = 1;
    Training[2].contents[1][0][3] = 3;
    press(DOWN);
    press(CONFIRM);
    EXPECT_EQ(Play_Mode, 3);
    EXPECT_EQ(Replay_Status[0], 0);
    EXPECT_EQ(Replay_Status[1], 3);
    EXPECT_EQ(Training[0].contents[1][0][2], 1) << "AUTO PARRYING from the page";
    EXPECT_EQ(Training[0].contents[1][0][3], 2) << "the rest as recorded";
    EXPECT_EQ(control_pl_rno, 99);
    EXPECT_EQ(Training[0].contents[1][1][3], 1);
}

// Leaving the blocking page, by cancel or by its EXIT row, hands the dummy
// back to its side's pad and takes the dummy's action from the page.
TEST(BlockingTraining, LeavingThePageTakesTheDummysActionFromIt) {
    struct Case {
        const char *how;
        int row;
        u16 key;
        s8 action;
    } cases[] = {{"cancel", 0, CANCEL, 2}, {"EXIT", 5, CONFIRM, 1}, {"EXIT", 5, CONFIRM, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.how) + " " + std::to_string(c.action));
        open_training(4);
        press(DOWN); // past the parrying run: no recording
        press(CONFIRM);
        frame();
        ASSERT_EQ(menu->r_no[1], 7);
        Training[2].contents[1][0][0] = c.action; // ACTION(PLAYER)
        plw[1].wu.operator_ = 0;
        Operator_Status[1] = 0;
        control_pl_rno = 99;
        control_player = 1;
        Menu_Cursor_Y[0] = (s8)c.row;
        press(c.key);
        EXPECT_EQ(menu->r_no[1], 2) << "back to the blocking menu";
        EXPECT_EQ(Training_Index, 1);
        EXPECT_EQ(Training[0].contents[1][0][0], c.action) << "the edit record goes live";
        EXPECT_EQ(plw[1].wu.operator_, 1);
        EXPECT_EQ(Operator_Status[1], 1);
        EXPECT_EQ(control_pl_rno, c.action);
        EXPECT_EQ(control_player, 0) << "the human's side";
    }
}

// The band, the darkened battle and the title follow every state routine,
// also in the frame that starts a run.
TEST(TrainingMenu, BandAndTitleAlsoInTheFrameARunStarts) {
    open_training();
    Menu_Cursor_Y[0] = 0;
    g_menu_calls.clear();
    frame(CONFIRM);
    ASSERT_EQ(menu->r_no[0], 10);
    EXPECT_GE(index_of("Akaobi"), 0);
    EXPECT_GE(index_of("xb_ToneDownCopy 170 2"), 0);
    EXPECT_GE(index_of("SSPutStr_Bigger 104 22 9 NORMAL TRAINING"), 0);
}

TEST(TrainingMenu, TitleByPageAndLanguage) {
    open_training(4);
    EXPECT_GE(index_of("SSPutStr_Bigger 92 22 9 PARRYING TRAINING"), 0);
    Country = 1;
    g_menu_calls.clear();
    frame();
    EXPECT_GE(index_of("SSPutStr_Bigger 88 22 9 BLOCKING TRAINING"), 0);
    Country = 0;
    EXPECT_GE(index_of("xb_ToneDownCopy 170 2"), 0);
    EXPECT_GE(index_of("Akaobi"), 0);
}

TEST(TrainingTables, MenuMaximaAndTitles) {
    const u8 want[2][2][6] = {{{4, 6, 2, 1, 0, 0}, {3, 1, 3, 7, 0, 0}}, {{2, 3, 1, 3, 0, 0}, {0, 0, 0, 0, 0, 0}}};
    EXPECT_EQ(memcmp(Menu_Max_Data_Tr, want, sizeof want), 0);
    const s16 x[6] = {104, 92, 124, 108, 100, 114};
    const char *text[6] = {"NORMAL TRAINING", "PARRYING TRAINING", "DUMMY SETTING",
                           "TRAINING OPTION", "RECORDING SETTING", "BUTTON CONFIG."};
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(training_letter_data[0][i].x, x[i]);
        EXPECT_STREQ(training_letter_data[0][i].text, text[i]);
        if (i != 1) {
            EXPECT_EQ(training_letter_data[1][i].x, x[i]);
            EXPECT_STREQ(training_letter_data[1][i].text, text[i]);
        }
    }
    EXPECT_EQ(training_letter_data[1][1].x, 88);
    EXPECT_STREQ(training_letter_data[1][1].text, "BLOCKING TRAINING");
}

// The training menu's character change has no pause task behind it (a
// training readies none, and one would do nothing there), so a controller
// lost during the change parks nothing: the change goes on to player select,
// whether the controller stays away or comes back on the way.
TEST(TrainingMenu, CharacterChangeGoesOnWhenThePadGoesOrComesBack) {
    struct Case {
        int mode_type;
        s8 row;
        int back_after; // frames without the controller; -1 never back
    } cases[] = {{3, 6, -1}, {3, 6, 5}, {4, 4, -1}, {4, 4, 9}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode_type << " back after " << c.back_after);
        open_training(c.mode_type);
        Pause_ID = 0;
        G_No[1] = 2;
        G_No[2] = 7;
        task[4].r_no[2] = 0;
        Menu_Cursor_Y[0] = c.row;
        press(CONFIRM);
        ASSERT_EQ(menu->r_no[1], 6);
        Interface_Type[0] = 0;
        bool came_back = false;
        for (int i = 0; i < 40 && menu->condition != 0; i++) {
            if (i == c.back_after) {
                Interface_Type[0] = 2;
                came_back = true;
            }
            EXPECT_EQ(menu->r_no[1], 6) << "frame " << i;
            frame();
        }
        EXPECT_EQ(came_back, c.back_after >= 0) << "the change ended before the controller came back";
        EXPECT_EQ(menu->condition, 0);
        EXPECT_EQ(calls_of("Switch_Screen_Init"), 1);
        EXPECT_EQ(calls_of("cpExitTask 3"), 1);
        EXPECT_EQ(G_No[1], 1);
        EXPECT_EQ(G_No[2], 0);
        EXPECT_EQ(G_No[3], 0);
        EXPECT_EQ(Operator_Status[0], 1);
        EXPECT_EQ(Operator_Status[1], 1);
        EXPECT_EQ(task[4].r_no[2], 0) << "no controller message asked of a pause task";
    }
}

} // namespace
