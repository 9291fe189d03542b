// The pause menu of arcade, versus and replay play, its button
// configuration and character change, and the automatic saves, driven frame
// by frame through the menu task beside recording fakes.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "EFFECT.h"
#include "Game.h"
#include "PAUSE.h"
#include "host/ks_input.h"
#include "PLCNT.h"
#include "RESET.h"
#include "SYS_sub.h"
#include "TASK.h"
#include "menu.h"
#include "menu_fakes.h"
#include "sel_pl.h"

namespace {

const u16 START = 0x4000, CONFIRM = 0x100, CANCEL = 0x200, DOWN = 0x02, OTHER = 0x400;

// The pause task has opened the menu (state 1) over a held battle.
void open_pause(int mode_type, int pauser = 0) {
    menu_fakes_reset();
    menu->func_adrs = Menu_Task;
    menu->condition = 1;
    menu->r_no[0] = 1;
    task[4].condition = 1;
    task[4].r_no[2] = 2;
    Mode_Type = (u8)mode_type;
    Pause_ID = (u8)pauser;
    Pause_Type = 1;
    Pause_Down = 1;
    Game_pause = 0x81;
    Exit_Menu = 0;
    frame(); // Menu_Init
}

// Presses for the pausing side.
void tap(u16 sw) {
    if (Pause_ID == 0) press(sw, 0);
    else press(0, sw);
}

void open_items(int mode_type, int pauser = 0) {
    open_pause(mode_type, pauser);
    tap(CONFIRM);
    frame(); // the items
}

// The pause owner's label blinks: shown 60 frames, hidden 30, naming the
// side that paused.
TEST(PauseMenu, OwnerLabelShowsSixtyFramesAndHidesThirty) {
    struct Case {
        u8 pauser;
        const char *label;
    } cases[] = {{0, "SSPutStr2 20 9 9 1P PAUSE"}, {1, "SSPutStr2 20 9 9 2P PAUSE"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        menu_fakes_reset();
        Pause_ID = c.pauser;
        _TASK t = {};
        std::string shown;
        for (int f = 0; f < 300; f++) {
            int before = calls_of(c.label);
            Flash_1P_or_2P(&t);
            shown += calls_of(c.label) > before ? '#' : '.';
        }
        EXPECT_EQ(calls_of(c.pauser ? "SSPutStr2 20 9 9 1P PAUSE" : "SSPutStr2 20 9 9 2P PAUSE"), 0);
        // Runs between the first change and the last: 60 shown, 30 hidden.
        size_t at = shown.find_first_of(shown[0] == '#' ? '.' : '#');
        ASSERT_NE(at, std::string::npos) << shown;
        std::vector<std::pair<char, size_t>> runs;
        while (at < shown.size()) {
            size_t end = shown.find_first_not_of(shown[at], at);
            if (end == std::string::npos) break;
            runs.push_back({shown[at], end - at});
            at = end;
        }
        ASSERT_GE(runs.size(), 2u) << shown;
        for (auto &r : runs) EXPECT_EQ(r.second, r.first == '#' ? 60u : 30u) << shown;
    }
}

TEST(PauseMenu, MiddleItemByMode) {
    struct Case {
        int mode;
        const char *item;
    } cases[] = {
        {1, "effect_10_init 0 0 1 5 0 16 14"}, // CHARACTER CHANGE
        {5, "effect_10_init 0 0 1 4 0 21 14"}, // RESTART
        {0, "effect_10_init 0 0 1 1 0 17 14"}, // BUTTON CONFIG.
    };
    for (const Case &c : cases) {
        open_items(c.mode);
        EXPECT_EQ(menu->r_no[1], 1);
        EXPECT_EQ(calls_of("effect_10_init"), 3) << c.mode;
        EXPECT_GE(index_of(c.item), 0) << c.mode;
        EXPECT_GE(index_of("effect_10_init 0 0 0 0 0 20 12"), 0);
        EXPECT_GE(index_of("effect_10_init 0 0 2 2 0 22 16"), 0);
    }
    // In a replay the middle item restarts it.
    open_items(5);
    tap(DOWN);
    tap(CONFIRM);
    EXPECT_EQ(menu->r_no[0], 12) << "the replay restart";
}

TEST(PauseMenu, PromptStartResumesConfirmOpensTheMenu) {
    open_pause(0, 1);
    frame();
    EXPECT_GE(index_of("SSPutStr2 17 12 9 PRESS   BUTTON"), 0);
    EXPECT_GE(index_of("SSPutStr2 18 14 9 TO PAUSE MENU"), 0);
    press(START, 0); // the other side's start does nothing
    EXPECT_EQ(Exit_Menu, 0);
    tap(START);
    EXPECT_EQ(Exit_Menu, 1);
}

TEST(PauseMenu, ContinueOrCancelOnlyClosesTheMenu) {
    for (u16 how : {CONFIRM, CANCEL}) {
        open_items(0);
        tap(how);
        EXPECT_EQ(menu->r_no[2], 0);
        EXPECT_EQ(Menu_Suicide[0], 1);
        EXPECT_EQ(Exit_Menu, 0);
        EXPECT_EQ(Game_pause, 0x81);
        for (int i = 0; i < 10; i++) frame();
        EXPECT_EQ(Exit_Menu, 0) << "held until start";
        tap(START);
        EXPECT_EQ(Exit_Menu, 1);
    }
}

// The pausing side's pad goes at any step: the controller message takes
// over and nothing chosen is applied.
TEST(PauseMenu, PadRemovedAtAnyStep) {
    struct Case {
        const char *step;
        int mode;
        int downs;    // cursor moves before the pad goes
        u16 confirm;  // then this press with the pad gone
        int open_buttons;
    } cases[] = {
        {"prompt", 0, -1, START, 0},
        {"items", 1, 1, CONFIRM, 0},
        {"question", 0, 2, START, 0},
        {"buttons", 0, 0, CANCEL, 1},
    };
    for (const Case &c : cases) {
        open_items(c.mode);
        if (c.downs < 0) tap(CANCEL);
        for (int i = 0; i < c.downs; i++) tap(DOWN);
        if (c.step == std::string("question")) {
            tap(CONFIRM);
            g_start_back_press = 1;
        }
        if (c.open_buttons) {
            tap(DOWN);
            tap(CONFIRM);
            frame();
            ASSERT_EQ(menu->r_no[1], 2);
        }
        Interface_Type[0] = 0;
        tap(c.confirm);
        EXPECT_EQ(menu->r_no[1], 4) << c.step;
        EXPECT_EQ(task[4].r_no[2], 4) << c.step;
        EXPECT_EQ(Exit_Menu, 0) << c.step;
        EXPECT_EQ(calls_of("Soft_Reset_Sub"), 0) << c.step;
        EXPECT_EQ(calls_of("Switch_Screen_Init"), 0) << c.step;
        EXPECT_EQ(Menu_Suicide[0], 1);
        EXPECT_EQ(Menu_Suicide[2], 0) << "the pause plate stays or comes back";
        if (c.open_buttons) {
            EXPECT_GE(index_of("effect_66_init 138 9 2 7 -1 -1 0xc004"), 0);
        }
    }
}

TEST(PauseMenu, ButtonConfigurationAndBack) {
    open_items(0);
    tap(DOWN);
    Order[140] = 5;  // a hide left over from an earlier screen
    tap(CONFIRM);
    EXPECT_EQ(menu->r_no[1], 2);
    EXPECT_EQ(task[4].r_no[2], 3) << "no pause text over the pages";
    EXPECT_EQ(Menu_Suicide[2], 1);
    EXPECT_EQ(Menu_Suicide[3], 0);
    frame();
    EXPECT_GE(index_of("effect_66_init 139 10 3 7 -1 -1 0xc005"), 0);
    EXPECT_GE(index_of("effect_66_init 140 11 3 7 -1 -1 0xc005"), 0);
    // The pause plate and the two players' panels are all shown at once.
    for (int slot : {138, 139, 140}) {
        EXPECT_EQ(Order[slot], 3) << slot;
        EXPECT_EQ(Order_Timer[slot], 1) << slot;
    }
    EXPECT_EQ(calls_of("Copy_Key_Disp_Work"), 1);
    // Row 9 of player 2 restores that player's buttons.
    Menu_Cursor_Y[1] = 9;
    press(0, CONFIRM);
    EXPECT_EQ(calls_of("Setup_IO_ConvDataDefault 1"), 1);
    EXPECT_EQ(menu->r_no[1], 2);
    g_menu_calls.clear();
    frame(CANCEL, 0);
    EXPECT_EQ(menu->r_no[1], 1);
    EXPECT_EQ(Menu_Suicide[3], 1) << "the button pages leave";
    frame();
    EXPECT_EQ(task[4].r_no[2], 2);
    EXPECT_EQ(task[4].free[0], 1);
    EXPECT_GE(index_of("effect_66_init 138 9 2 7 -1 -1 0xc004"), 0);
    EXPECT_EQ(Menu_Cursor_Y[0], 1) << "the cursor on the middle item";
    EXPECT_GE(calls_of("Save_Game_Data"), 1);
}

// Each player's confirm reads that player's own cursor: EXIT (row 10) under the
// confirming player's cursor closes the pages, under the other player's not.
TEST(PauseMenu, ButtonPagesCloseOnTheConfirmingPlayersExitRow) {
    struct Case {
        int side;      // who confirms
        s8 rows[2];    // the two cursors
        bool closes;
    } cases[] = {{0, {10, 0}, true}, {1, {0, 10}, true}, {1, {10, 0}, false}, {0, {0, 10}, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.side * 100 + c.rows[0] * 10 + c.rows[1]);
        open_items(0);
        tap(DOWN);
        tap(CONFIRM);
        frame();
        ASSERT_EQ(menu->r_no[1], 2);
        Menu_Cursor_Y[0] = c.rows[0];
        Menu_Cursor_Y[1] = c.rows[1];
        if (c.side == 0) frame(CONFIRM, 0);
        else frame(0, CONFIRM);
        EXPECT_EQ(menu->r_no[1], c.closes ? 1 : 2);
        EXPECT_EQ(Menu_Suicide[3], c.closes ? 1 : 0);
    }
}

// Both players leaving in one frame close the pages once: one pause plate
// comes back, not two on top of each other.
TEST(PauseMenu, ButtonPagesLeftByBothInOneFrameCloseOnce) {
    open_items(0);
    tap(DOWN);
    tap(CONFIRM);
    frame();
    ASSERT_EQ(menu->r_no[1], 2);
    g_menu_calls.clear();
    frame(CANCEL, CANCEL);
    EXPECT_EQ(menu->r_no[1], 1);
    EXPECT_EQ(calls_of("effect_66_init 138"), 1);
    EXPECT_EQ(calls_of("SE_selected"), 1);
}

TEST(PauseMenu, CharacterChangeWaitsForLoadsThenGoesToPlayerSelect) {
    open_items(1);
    G_No[0] = 2;
    G_No[1] = 2;
    G_No[2] = 7;
    G_No[3] = 3;
    Sel_PL_Complete[0] = Sel_PL_Complete[1] = 1;
    plw[1].wu.operator_ = 0;
    tap(DOWN);
    tap(CONFIRM);
    EXPECT_EQ(menu->r_no[1], 3);
    EXPECT_EQ(task[4].condition, 0);
    EXPECT_EQ(calls_of("BGM_Stop"), 1);
    g_ldreq_busy = 1;
    for (int i = 0; i < 30; i++) frame();
    EXPECT_EQ(calls_of("Switch_Screen_Init"), 0);
    g_ldreq_busy = 0;
    frame();
    EXPECT_EQ(calls_of("Switch_Screen_Init"), 1);
    for (int i = 0; i < 5 && menu->condition != 0; i++) frame();
    EXPECT_EQ(menu->condition, 0);
    EXPECT_EQ(G_No[0], 2);
    EXPECT_EQ(G_No[1], 1);
    EXPECT_EQ(G_No[2], 0);
    EXPECT_EQ(G_No[3], 0);
    EXPECT_EQ(Cover_Timer, 23);
    EXPECT_EQ(Sel_PL_Complete[0], 0);
    EXPECT_EQ(plw[1].wu.operator_, 1);
    EXPECT_EQ(Operator_Status[0], 1);
    EXPECT_EQ(Operator_Status[1], 1);
}

// The versus character change has ended the pause task, which alone brings
// a pause back when a controller returns: a controller lost during the change
// must not park the menu for good, so the change goes on to player select.
TEST(PauseMenu, CharacterChangeGoesOnWhenThePadGoes) {
    open_items(1);
    G_No[1] = 2;
    G_No[2] = 7;
    tap(DOWN);
    tap(CONFIRM);
    ASSERT_EQ(menu->r_no[1], 3);
    ASSERT_EQ(task[4].condition, 0);
    Interface_Type[0] = 0;
    for (int i = 0; i < 30 && menu->condition != 0; i++) frame();
    EXPECT_EQ(menu->condition, 0);
    EXPECT_EQ(calls_of("Switch_Screen_Init"), 1);
    EXPECT_EQ(G_No[1], 1);
    EXPECT_EQ(G_No[2], 0);
    EXPECT_EQ(Operator_Status[0], 1);
    EXPECT_EQ(Operator_Status[1], 1);
}

TEST(PauseMenu, QuitQuestionAcceptsOnlyStartOrBackAlone) {
    open_items(0);
    tap(DOWN);
    tap(DOWN);
    tap(CONFIRM);
    EXPECT_GE(index_of("effect_10_init 0 0 3 3 1 19 12"), 0);
    EXPECT_EQ(menu->r_no[2], 3);
    g_start_back_press = -1; // any other button
    tap(OTHER);
    EXPECT_EQ(menu->r_no[2], 3);
    g_start_back_press = 0; // back alone
    frame();
    EXPECT_EQ(menu->r_no[2], 1);
    EXPECT_EQ(Menu_Suicide[1], 1);
    frame();
    EXPECT_EQ(Menu_Cursor_Y[0], 2) << "on EXIT";
    EXPECT_EQ(calls_of("Soft_Reset_Sub"), 0);
    g_start_back_press = -1;
    tap(CONFIRM);
    g_start_back_press = 1; // start alone
    frame();
    EXPECT_EQ(calls_of("Soft_Reset_Sub"), 1);
}

TEST(AutoSave, AfterTheOptionsBackToTheModeSelect) {
    start_menu_task();
    menu->r_no[0] = 4;
    Forbid_Reset = 1;
    g_save_moves = {1, 1};
    for (int i = 0; i < 30 && menu->r_no[0] == 4; i++) frame();
    EXPECT_EQ(calls_of("SaveInit 0 3"), 1);
    EXPECT_EQ(calls_of("SaveMove"), 3);
    EXPECT_LT(index_of("SaveInit 0 3"), index_of("FadeIn 1 25 1"));
    EXPECT_EQ(menu->r_no[0], 0);
    EXPECT_EQ(menu->r_no[1], 1);
    EXPECT_EQ(Forbid_Reset, 0);
    EXPECT_GE(index_of("effect_66_init 138 8 1 0 -1 -1 0x8003"), 0);
}

TEST(AutoSave, AfterAGameOverBackToTheGame) {
    start_menu_task();
    menu->r_no[0] = 9;
    task[1].condition = 2;
    G_No[2] = 5;
    g_save_moves = {2};
    for (int i = 0; i < 30 && menu->condition != 0; i++) frame();
    EXPECT_EQ(calls_of("SaveInit 0 3"), 1);
    EXPECT_EQ(menu->condition, 0);
    EXPECT_EQ(G_No[2], 6);
    EXPECT_EQ(task[1].condition, 1);
}

} // namespace
