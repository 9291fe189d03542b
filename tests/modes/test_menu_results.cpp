// The versus result (win shares, rematch, replay saving, exit) and the menus
// of replay playback, driven frame by frame through the menu task beside
// recording fakes.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "EFFECT.h"
#include "Game.h"
#include "Manage.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "SYS_sub.h"
#include "TASK.h"
#include "host/ks_input.h"
#include "menu.h"
#include "menu_fakes.h"

namespace {

// Single switch bits, passed to press and frame with side 1's word first and side 2's second; zero
// means that side touches nothing in that frame.
const u16 CONFIRM = 0x100, CANCEL = 0x200, UP = 0x01, DOWN = 0x02;

// Steps the task until the result screen reaches state 4, the one in which the tests' presses are
// read. The operator flags are set before the first frame, because they decide which items can be
// chosen. The limit of 60 frames turns a screen that never gets ready into a failure instead of a
// hang. The helper has to return void for ASSERT_EQ to be usable in it.
void open_vs_result(int human0 = 1, int human1 = 1) {
    start_menu_task();
    menu->r_no[1] = 16;
    plw[0].wu.operator_ = (u8)human0;
    plw[1].wu.operator_ = (u8)human1;
    for (int i = 0; i < 60 && menu->r_no[2] != 4; i++) frame();
    ASSERT_EQ(menu->r_no[2], 4);
}

TEST(VsResult, WinShares) {
    // Each case gives two win counts and the shares they must show. 3 wins of 4 are 75 and 25. 1
    // of 201 is about half a percent but must show as 1, leaving 99, so a side that has won is not
    // shown with nothing. With no games played the division has no base, and the expected pair is
    // 100 and 0.
    struct Case {
        u16 a, b;
        int pa, pb;
    } cases[] = {{3, 1, 75, 25}, {1, 3, 25, 75}, {1, 200, 1, 99}, {200, 1, 99, 1}, {2, 2, 50, 50}, {0, 0, 100, 0}};
    for (const Case &c : cases) {
        start_menu_task();
        menu->r_no[1] = 16;
        VS_Win_Record[0] = c.a;
        VS_Win_Record[1] = c.b;
        frame();
        frame();
        char want[4][64];
        // The second number is the value shown and the third is its place: places 0 and 1 take the
        // win counts, 2 and 3 the shares. The order of the calls among themselves is not checked.
        snprintf(want[0], sizeof want[0], "effect_A0_init 0 %d 0 3 0 0 0", c.a);
        snprintf(want[1], sizeof want[1], "effect_A0_init 0 %d 1 3 0 0 0", c.b);
        snprintf(want[2], sizeof want[2], "effect_A0_init 0 %d 2 3 0 0 0", c.pa);
        snprintf(want[3], sizeof want[3], "effect_A0_init 0 %d 3 3 0 0 0", c.pb);
        for (const char *w : want) EXPECT_GE(index_of(w), 0) << w;
    }
}

TEST(VsResult, MarksFollowTheWinner) {
    for (int winner : {0, 1}) {
        start_menu_task();
        menu->r_no[1] = 16;
        WINNER = (s8)winner;
        frame();
        frame();
        // Marks 140 and 141 swap their values 26 and 27 with the winner, while 142 and 143 below
        // keep theirs in both cases.
        EXPECT_GE(index_of(winner ? "effect_66_init 140 27 0 0 -1 -1 0x0" : "effect_66_init 140 26 0 0 -1 -1 0x0"), 0);
        EXPECT_GE(index_of(winner ? "effect_66_init 141 26 0 0 -1 -1 0x0" : "effect_66_init 141 27 0 0 -1 -1 0x0"), 0);
        EXPECT_GE(index_of("effect_66_init 142 26 0 0 -1 -1 0x0"), 0);
        EXPECT_GE(index_of("effect_66_init 143 27 0 0 -1 -1 0x0"), 0);
    }
}

TEST(VsResult, CancelOfOneSideNeverTouchesTheOther) {
    open_vs_result();
    press(CONFIRM, 0); // side 1 ready
    EXPECT_EQ(Menu_Cursor_X[0], 1);
    // On this screen cancel does not leave from item 0: it first moves the cursor to item 2, and
    // only a second cancel there leaves.
    press(0, CANCEL); // side 2: cursor to item 2
    EXPECT_EQ(Menu_Cursor_Y[1], 2);
    EXPECT_EQ(Menu_Cursor_X[0], 1);
    press(DOWN, 0); // a ready side's cursor stays
    EXPECT_EQ(Menu_Cursor_Y[0], 0);
    press(CANCEL, 0); // side 1 withdraws
    EXPECT_EQ(Menu_Cursor_X[0], 0);
    EXPECT_EQ(Menu_Cursor_Y[0], 0);
    EXPECT_EQ(menu->r_no[2], 4);
    press(0, CANCEL); // side 2 on item 2 leaves at once: the fade out
    EXPECT_EQ(menu->r_no[2], 99);
    for (int i = 0; i < 5 && menu->r_no[1] == 16; i++) frame();
    EXPECT_EQ(menu->r_no[2], 0);
    EXPECT_EQ(menu->r_no[1], 0) << "back to the mode select";
    // The fade lasts several frames, but the menu music may be requested only once during it.
    EXPECT_EQ(calls_of("BGM_Request_Code_Check 65"), 1);
    // Side 2's row is stored as the screen is left.
    EXPECT_EQ(Cursor_Y_Pos[1][0], 2);
}

TEST(VsResult, ReplaySavingOnlyWithTwoHumans) {
    // Saving is item 1. With a computer player on either side the cursor steps between 0 and 2 in
    // both directions, so down from 0 gives 2 and up from 0 wraps to 2.
    open_vs_result(1, 0);
    press(DOWN, 0);
    EXPECT_EQ(Menu_Cursor_Y[0], 2);
    press(UP, 0);
    EXPECT_EQ(Menu_Cursor_Y[0], 0);
    press(UP, 0);
    EXPECT_EQ(Menu_Cursor_Y[0], 2);
    press(DOWN, 0);
    EXPECT_EQ(Menu_Cursor_Y[0], 0) << "down from EXIT wraps to REMATCH";
    open_vs_result(0, 1);
    press(0, UP);
    EXPECT_EQ(Menu_Cursor_Y[1], 2);
    press(0, UP);
    EXPECT_EQ(Menu_Cursor_Y[1], 0) << "a CPU on side 1 passes over saving too";
    open_vs_result(1, 1);
    press(0, DOWN);
    EXPECT_EQ(Menu_Cursor_Y[1], 1);
}

// The rematch of a network game's versus stays the network mode on the
// network set.
TEST(VsResult, BothReadyStartsTheRematchAfter15Frames) {
    struct {
        int network;
        u8 mode_type, set;
    } cases[] = {{0, 1, 1}, {1, 2, 2}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.network ? "network game" : "offline");
        open_vs_result();
        g_net_active = c.network;
        plw[0].wu.operator_ = plw[1].wu.operator_ = 1;
        // Cleared beforehand, so that the ones expected after the rematch can only have been
        // written by it.
        Operator_Status[0] = Operator_Status[1] = 0;
        Mode_Type = c.mode_type;
        Present_Mode = c.set;
        G_No[0] = 2;
        press(0, CONFIRM);
        // A single frame, so that the count below begins right after the second confirm. Side 2
        // was ready already, and state 6 must follow in the same frame.
        frame(CONFIRM, 0);
        EXPECT_EQ(menu->r_no[2], 6);
        int frames = 0;
        // The limit lies well above the expected 15, so a late start shows its real count and a
        // missing one still ends the loop.
        while (menu->r_no[0] == 0 && frames < 30) {
            frame();
            frames++;
        }
        EXPECT_EQ(frames, 15);
        EXPECT_EQ(menu->r_no[0], 5);
        EXPECT_EQ(G_No[0], 2);
        EXPECT_EQ(G_No[1], 12);
        EXPECT_EQ(G_No[2], 1);
        EXPECT_EQ(Mode_Type, c.mode_type);
        EXPECT_EQ(Present_Mode, c.set);
        EXPECT_EQ(Operator_Status[0], 1);
        EXPECT_EQ(Operator_Status[1], 1);
        EXPECT_EQ(calls_of("grade_check_work_1st_init"), 4);
        EXPECT_EQ(calls_of("Setup_Training_Difficulty"), 1);
    }
}

TEST(VsResult, SaveReplayAndBackWithTheCursorsKept) {
    open_vs_result();
    // Side 2 goes down twice, to item 2, and side 1 once, to item 1. The rows differ so that
    // mixing up the sides on the way back would show.
    press(0, DOWN);
    press(0, DOWN);
    press(DOWN, 0);
    press(CONFIRM, 0);
    EXPECT_EQ(menu->r_no[2], 5);
    // Each 1 is a poll that finds the save still going on; the poll after the list has run out
    // finds it done. Three entries therefore make the four SaveMove calls expected below.
    g_save_moves = {1, 1, 1};
    for (int i = 0; i < 80 && menu->r_no[1] != 17; i++) frame();
    ASSERT_EQ(menu->r_no[1], 17);
    EXPECT_EQ(Cursor_Y_Pos[0][0], 1);
    EXPECT_EQ(Cursor_Y_Pos[1][0], 2);
    for (int i = 0; i < 40 && menu->r_no[1] == 17; i++) frame();
    EXPECT_EQ(calls_of("SaveInit 2 1"), 1);
    EXPECT_EQ(calls_of("SaveMove"), 4);
    EXPECT_EQ(menu->r_no[1], 16);
    EXPECT_EQ(Menu_Suicide[1], 1);
    // The cursors come back from Cursor_Y_Pos in the first frame of the reopened screen, and side
    // 1 is no longer marked as ready.
    frame();
    EXPECT_EQ(Menu_Cursor_Y[0], 1);
    EXPECT_EQ(Menu_Cursor_Y[1], 2);
    EXPECT_EQ(Menu_Cursor_X[0], 0);
}

TEST(AfterReplay, CursorPassesOverSaveAndExitGoesToTheMenus) {
    start_menu_task();
    menu->r_no[0] = 8;
    frame();
    EXPECT_EQ(calls_of("ToneDown 192 32"), 1);
    // Both sides move one shared cursor here: side 1 takes it from 0 to 2, past item 1, and side 2
    // brings it back.
    press(DOWN, 0);
    EXPECT_EQ(Menu_Cursor_Y[0], 2);
    press(0, UP);
    EXPECT_EQ(Menu_Cursor_Y[0], 0);
    press(0, DOWN);
    // Side 2 made the last press, and its index is 1.
    EXPECT_EQ(Pause_ID, 1);
    frame(0, CONFIRM);
    const int g_want[4] = {2, 12, 0, 0}, e_want[4] = {1, 2, 2, 0};
    for (int i = 0; i < 4; i++) EXPECT_EQ((int)G_No[i], g_want[i]) << i;
    for (int i = 0; i < 4; i++) EXPECT_EQ((int)E_No[i], e_want[i]) << i;
    EXPECT_EQ(calls_of("BGM_Request_Code_Check 65"), 1);
    EXPECT_EQ(menu->r_no[0], 0);
    EXPECT_EQ(menu->r_no[1], 0);
}

// Cancel leaves for the menus from either choosable row, RESTART included.
TEST(AfterReplay, CancelGoesToTheMenusFromEitherRow) {
    for (int down : {0, 1}) {
        start_menu_task();
        menu->r_no[0] = 8;
        frame();
        if (down) press(DOWN, 0);
        ASSERT_EQ(Menu_Cursor_Y[0], down ? 2 : 0);
        frame(CANCEL, 0);
        const int g_want[4] = {2, 12, 0, 0}, e_want[4] = {1, 2, 2, 0};
        for (int i = 0; i < 4; i++) EXPECT_EQ((int)G_No[i], g_want[i]) << down << " " << i;
        for (int i = 0; i < 4; i++) EXPECT_EQ((int)E_No[i], e_want[i]) << down << " " << i;
        EXPECT_EQ(calls_of("BGM_Request_Code_Check 65"), 1) << down;
        EXPECT_EQ(menu->r_no[0], 0) << down;
        // A confirm on RESTART would have set 12 here, so this tells the two switches apart on row
        // 0.
        EXPECT_NE(menu->r_no[1], 12) << "no replay load begun";
    }
}

TEST(AfterReplay, RestartLoadsTheReplayAgain) {
    start_menu_task();
    menu->r_no[0] = 8;
    frame();
    press(CONFIRM, 0);
    EXPECT_EQ(menu->r_no[1], 12);
    EXPECT_EQ(Play_Mode, 3) << "the replay load has begun";
}

TEST(EndReplay, WaitsForTheBattleThenRestartsIt) {
    start_menu_task();
    menu->r_no[0] = 13;
    // Gives the choice to side 2, so the presses of side 1 must have no effect.
    Decide_ID = 1;
    for (int i = 0; i < 5; i++) frame();
    EXPECT_EQ(calls_of("effect_10_init"), 0);
    Allow_a_battle_f = 1;
    frame();
    EXPECT_EQ(Game_pause, 0x81);
    EXPECT_EQ(Pause_ID, 1);
    EXPECT_GE(index_of("effect_A3_init 0 22 99 5 2 130 72 0"), 0);
    EXPECT_GE(index_of("effect_A3_init 0 22 99 6 2 136 88 0"), 0);
    EXPECT_GE(index_of("effect_10_init 0 0 0 4 0 20 14"), 0);
    EXPECT_GE(index_of("effect_10_init 0 0 1 2 0 22 16"), 0);
    press(CONFIRM, 0); // side 1 is not the one deciding
    EXPECT_EQ(menu->r_no[0], 13);
    // The task is marked as running and the two G_No entries get values other than the final 2 and
    // 0, so that the restart must change all three.
    task[4].condition = 1;
    G_No[2] = 9;
    G_No[3] = 4;
    press(0, CONFIRM);
    EXPECT_EQ(menu->r_no[0], 12);
    EXPECT_EQ(Menu_Suicide[3], 1);
    // While the loader is busy the restart must wait before switching the screen; twenty frames
    // show that it does not go ahead on a timer.
    g_ldreq_busy = 1;
    for (int i = 0; i < 20; i++) frame();
    EXPECT_EQ(calls_of("Switch_Screen_Init"), 0);
    g_ldreq_busy = 0;
    for (int i = 0; i < 10 && menu->condition != 0; i++) frame();
    EXPECT_EQ(menu->condition, 0);
    EXPECT_EQ(G_No[2], 2);
    EXPECT_EQ(G_No[3], 0);
    EXPECT_EQ(G_Timer, 10);
    EXPECT_EQ(Cover_Timer, 5);
    EXPECT_EQ(task[4].condition, 0);
    EXPECT_EQ(calls_of("effect_work_kill_mod_plcol"), 1);
    EXPECT_EQ(Suicide[0], 1);
    EXPECT_EQ(Suicide[6], 1);
}

// The page sets its own menu id, so the row that the after-replay menu hides
// stays reachable here even when that menu ran last.
TEST(EndReplay, ExitIsReachableAfterTheAfterReplayMenu) {
    start_menu_task();
    menu->r_no[0] = 13;
    Allow_a_battle_f = 1;
    D_00796884 = 19;
    frame();
    EXPECT_EQ(D_00796884, 0);
    // Had the 19 been kept, this press would have passed over row 1, as it does in the
    // after-replay menu.
    press(DOWN, 0);
    EXPECT_EQ(Menu_Cursor_Y[0], 1);
}

TEST(EndReplay, ExitAsksAndBackReturns) {
    start_menu_task();
    menu->r_no[0] = 13;
    Allow_a_battle_f = 1;
    frame();
    press(DOWN, 0);
    press(CONFIRM, 0);
    EXPECT_GE(index_of("effect_10_init 0 0 3 3 1 19 14"), 0);
    EXPECT_EQ(menu->r_no[1], 3);
    // The fake's answer for the question page: 0 goes back, 1 accepts, and -1 leaves the question
    // open. Going back returns to state 1, which needs a frame to set the page up again before it
    // can be driven.
    g_start_back_press = 0;
    frame();
    EXPECT_EQ(menu->r_no[1], 1);
    EXPECT_EQ(Menu_Suicide[1], 1);
    g_start_back_press = -1;
    frame();
    press(DOWN, 0);
    press(CONFIRM, 0);
    g_start_back_press = 1;
    frame();
    EXPECT_EQ(calls_of("Soft_Reset_Sub"), 1);
}

} // namespace
