// The menu task: its dispatch, the steps every page shares, the menu
// background, the mode select and the exit question, run frame by frame
// against recording fakes.
#include <gtest/gtest.h>
#include <string.h>
#include "Entry.h"
#include "Game.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "RESET.h"
#include "SYS_sub.h"
#include "EFFECT.h"
#include "bg.h"
#include "bg_data.h"
#include "host/ks_input.h"
#include "menu.h"
#include "menu_fakes.h"
#include "sel_pl.h"

namespace {

// One frame() runs one pass of the task, and the fakes append each recorded call with its
// arguments to g_menu_calls. index_of() returning 0 or more therefore means "was called", and
// calls_of() counts the matches. The first pass ends on page 1, but that page's own items come a
// frame later.
TEST(MenuTask, FirstPassBuildsTheBackgroundThenTheModeSelect) {
    start_menu_task();
    // Both values are seeded non-zero so that the zero checks below prove the pass clears them,
    // not that they started clear.
    Cursor_Y_Pos[0][0] = 5;
    Menu_Suicide[2] = 1;
    frame();
    EXPECT_EQ(menu->r_no[1], 1);
    EXPECT_EQ(Cursor_Y_Pos[0][0], 0);
    EXPECT_EQ(Menu_Suicide[2], 0);
    EXPECT_GE(index_of("effect_57_init 78 0 0 69 0"), 0);
    EXPECT_GE(index_of("load_any_texture_patnum 32560 12"), 0);
    EXPECT_GE(index_of("Setup_BG_General"), 0);
    EXPECT_EQ(calls_of("cpReadyTask 6"), 1);
    EXPECT_EQ(Order[78], 5);
    EXPECT_EQ(bg_w.bgw[0].xy[0].disp.pos, 256);
    EXPECT_EQ(bg_w.bgw[0].speed_x, 65536);
    EXPECT_EQ(bg_w.bgw[3].fam_no, 3);
    EXPECT_EQ(base_y_pos, 0);
}

// Menu_Init runs here for state 1 instead of state 0: Pause_Type 2 picks page 4 and the background
// effect is not created, yet task 6 is still readied once.
TEST(MenuTask, ResetInOtherStatesBuildsNoBackground) {
    start_menu_task();
    menu->r_no[0] = 1;
    Pause_Type = 2;
    Menu_Init(menu);
    EXPECT_EQ(menu->r_no[1], 4);
    EXPECT_EQ(calls_of("effect_57_init"), 0);
    EXPECT_EQ(calls_of("cpReadyTask 6"), 1);
}

// A pause for a removed controller, then the other player's start and back
// held together: the soft reset leaves the pause's cause as it was, and the
// menus opened again from the title must still begin with the mode select,
// not with the page of the same number there (the training choice).
TEST(MenuTask, AfterASoftResetInAControllerRemovedPauseTheMenusOpenOnTheModeSelect) {
    start_menu_task();
    menu->r_no[0] = 1;
    Interface_Type[0] = 0;
    Pause_Type = 2;
    frame();
    ASSERT_EQ(menu->r_no[1], 4) << "the pause menu's controller-removed step";
    start_menu_task();
    // The cause is put back after the restart, so a first pass in state 0 meets the same leftover
    // value that led to page 4 above and must still choose page 1.
    Pause_Type = 2;
    frame();
    EXPECT_EQ(menu->r_no[1], 1);
    // The first frame only initialised and selected the page; the title effect is created by this
    // second one, in the mode select's step 0.
    frame();
    EXPECT_GE(index_of("effect_57_init 100 0 0 63 2"), 0) << "the mode select's title";
    EXPECT_EQ(Mode_Type, 0);
}

// r_no[0] picks the state and r_no[1] the page within it. An empty call log is the evidence that
// nothing was dispatched.
TEST(MenuTask, DispatchByStateAndPage) {
    // States never entered, the replay check, a parked task, a soft reset and
    // numbers past the tables do nothing.
    for (u8 state : {2, 3, 5, 6, 14, 15, 200}) {
        start_menu_task();
        menu->r_no[0] = state;
        frame();
        EXPECT_TRUE(g_menu_calls.empty()) << (int)state;
    }
    start_menu_task();
    menu->r_no[1] = 21;
    frame();
    EXPECT_TRUE(g_menu_calls.empty());
    start_menu_task();
    g_soft_reset = 1;
    // IO_Result works as a marker. An ordinary frame zeroes it while copying the input, so finding
    // 5 afterwards shows that a soft reset stops the task before that copy.
    IO_Result = 5;
    frame();
    EXPECT_TRUE(g_menu_calls.empty());
    EXPECT_EQ(IO_Result, 5);
}

TEST(MenuTask, CopiesTheInputWorkEachFrame) {
    start_menu_task();
    // State 5 is the parked state, so this also shows that the input copy comes before the
    // dispatch and does not depend on a page running.
    menu->r_no[0] = 5;
    Interface_Type[1] = 0;
    IO_Result = 9;
    // This word stands for the previous frame's input: after the frame it is expected in plsw_01,
    // while the new 0x20 is in plsw_00. The menus need both to tell a new press from a held
    // button.
    PLsw[0][0] = 0x100;
    frame(0x20, 0x40);
    EXPECT_EQ(Connect_Status, 0);
    EXPECT_EQ(IO_Result, 0);
    EXPECT_EQ(plsw_00[0], 0x20);
    EXPECT_EQ(plsw_01[0], 0x100);
    EXPECT_EQ(plsw_00[1], 0x40);
    Interface_Type[1] = 2;
    frame();
    EXPECT_EQ(Connect_Status, 1);
}

TEST(ModeSelect, CommonStepsBlackHoldFadeInAndItems) {
    start_menu_task();
    frame(); // page 0
    // Suicide[3] is a marker for the whole opening: it must survive the black hold and be cleared
    // only once the fade-in has finished and step 3 begins.
    Suicide[3] = 1;
    g_menu_calls.clear();
    frame(); // step 0
    EXPECT_EQ(menu->r_no[2], 1);
    EXPECT_EQ(calls_of("effect_61_init"), 8);
    // Item 7 uses order slot 87, that is 80 + 7, so the eight items occupy slots 80 to 87.
    EXPECT_GE(index_of("effect_61_init 0 87 0 0 7 7 0x7047"), 0);
    EXPECT_GE(index_of("effect_57_init 100 0 0 63 2"), 0);
    EXPECT_GE(index_of("effect_04_init 0 0 0 72"), 0);
    EXPECT_EQ(Order_Timer[87], 27);
    EXPECT_EQ(Order_Dir[80], 4);
    EXPECT_EQ(Present_Mode, 1);
    EXPECT_EQ(VS_Stage, 20);
    EXPECT_EQ(Vital_Handicap[3][1], 7);
    EXPECT_EQ(Vital_Handicap[4][0], 0);
    EXPECT_EQ(Message_Data[2].order, 3);
    EXPECT_EQ(calls_of("cpReadyTask 1"), 1);
    EXPECT_EQ(E_No[1], 2);
    g_menu_calls.clear();
    // Step 1 holds black for five frames with one FadeOut in each. The file check is the last call
    // of the frame that moves on to step 2.
    EXPECT_EQ(frames_until(2), 5);
    EXPECT_EQ(calls_of("FadeOut 1 255 1"), 5);
    EXPECT_EQ(g_menu_calls.back(), "checkSelObjFileLoaded");
    EXPECT_EQ(Order[78], 2);
    EXPECT_EQ(Suicide[3], 1);
    EXPECT_EQ(frames_until(3), 3);
    EXPECT_EQ(Suicide[3], 0);
}

TEST(ModeSelect, EntryTaskLeftAloneWhileItRuns) {
    start_menu_task();
    task[1].condition = 1;
    frame();
    frame();
    EXPECT_EQ(calls_of("cpReadyTask 1"), 0);
}

TEST(ModeSelect, ConfirmWhileItemsSlideInIsLost) {
    start_menu_task();
    // A long slide keeps Menu_Cursor_Move above zero when step 3 starts, which gives the test a
    // window in which the page is up but its items are still moving.
    g_slide_frames = 40;
    while (menu->r_no[2] != 3) frame();
    ASSERT_GT(Menu_Cursor_Move, 0);
    frame(0x100);
    while (Menu_Cursor_Move > 0) frame(0x100); // still held, never new again
    frame(0x100);
    EXPECT_EQ(menu->r_no[0], 0);
    EXPECT_EQ(menu->r_no[2], 3);
    EXPECT_EQ(calls_of("SE_selected"), 0);
    // A frame without buttons releases confirm. Without it the next 0x100 would still count as
    // held and would be ignored too.
    frame();
    press(0x100);
    EXPECT_EQ(menu->r_no[0], 5);
}

TEST(ModeSelect, ArcadeByPlayerTwo) {
    // Player 2's Continue_Coin decides whether the grade work is initialised: with 0 it is done
    // once, with 1 it is left as it is.
    for (int coin : {0, 1}) {
        open_mode_select();
        Continue_Coin[1] = (u8)coin;
        // The wrong side starts as the operator, so the checks below show that the choice moves
        // control to player 2 and takes it from player 1.
        plw[0].wu.operator_ = 1;
        Operator_Status[0] = 1;
        task[6].condition = 1;
        frame(0, 0x100);
        EXPECT_EQ(menu->r_no[0], 5);
        EXPECT_EQ(G_No[2], 1);
        EXPECT_EQ(G_No[1], 12);
        EXPECT_EQ(Mode_Type, 0);
        EXPECT_EQ(task[6].condition, 0);
        EXPECT_EQ(Champion, 1);
        EXPECT_EQ(plw[1].wu.operator_, 1);
        EXPECT_EQ(plw[0].wu.operator_, 0);
        EXPECT_EQ(Operator_Status[1], 1);
        EXPECT_EQ(Operator_Status[0], 0);
        EXPECT_EQ(calls_of("grade_check_work_1st_init 1 0"), coin == 0 ? 1 : 0);
        EXPECT_EQ(calls_of("SE_selected"), 1);
        // Parked: the task does nothing further.
        size_t calls = g_menu_calls.size();
        frame(0x100);
        EXPECT_EQ(g_menu_calls.size(), calls);
    }
}

// VERSUS offline is the versus mode on the arcade and versus set; chosen in
// a network game (both machines choose it in the same frame) it is the
// network mode on the network set.
TEST(ModeSelect, Versus) {
    struct {
        int network;
        u8 mode_type, set;
    } cases[] = {{0, 1, 1}, {1, 2, 2}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.network ? "network game" : "offline");
        open_mode_select_on(1);
        // The network flag goes up after the page is open, so the mode must be decided when VERSUS
        // is confirmed and not when the page is built.
        g_net_active = c.network;
        press(0x100);
        EXPECT_EQ(G_No[0], 2);
        EXPECT_EQ(G_No[1], 12);
        EXPECT_EQ(G_No[2], 1);
        EXPECT_EQ(Mode_Type, c.mode_type);
        EXPECT_EQ(Present_Mode, c.set);
        EXPECT_EQ(Operator_Status[0], 1);
        EXPECT_EQ(Operator_Status[1], 1);
        EXPECT_EQ(plw[0].wu.operator_ + plw[1].wu.operator_, 2);
        EXPECT_EQ(calls_of("grade_check_work_1st_init"), 4);
        EXPECT_EQ(calls_of("Setup_Training_Difficulty"), 1);
        EXPECT_GE(index_of("cpExitTask 6"), 0);
        EXPECT_EQ(menu->condition, 0); // slot 3 ended
    }
}

// The target page is the row plus 2, so rows 2 to 5 lead to pages 4 to 7. It waits in free[1]
// during step 4's fade, and both cursors are stored so that the page can reopen on the same row.
TEST(ModeSelect, RowsThatLeaveToTheirPages) {
    for (int row = 2; row <= 5; row++) {
        open_mode_select_on(row);
        Menu_Cursor_Y[1] = 3;
        frame(0x100);
        EXPECT_EQ(menu->r_no[2], 4) << row;
        EXPECT_EQ(menu->free[1], row + 2) << row;
        // The counter is not raised once the page has changed, because the first condition already
        // fails, so it ends at the exact number of fade frames. The limit of 50 makes a stuck fade
        // fail the check instead of hanging the test.
        int n = 0;
        while (menu->r_no[1] == 1 && n++ < 50) frame();
        EXPECT_EQ(n, 3) << row; // the leave fade (g_fade_frames)
        EXPECT_EQ(menu->r_no[1], row + 2);
        EXPECT_EQ(menu->r_no[2], 0);
        EXPECT_EQ(menu->free[0], 0);
        EXPECT_EQ(Cursor_Y_Pos[0][0], row);
        EXPECT_EQ(Cursor_Y_Pos[1][0], 3);
        EXPECT_EQ(calls_of("pulpul_stop"), 2); // Menu_Init and the leave
    }
}

TEST(ModeSelect, NetworkOpensItsPageAndCancelGoesToTheTitle) {
    open_mode_select_on(6);
    press(0x100);
    EXPECT_EQ(calls_of("ks_net_page 1"), 1);
    EXPECT_EQ(calls_of("SE_selected"), 1);
    EXPECT_EQ(menu->r_no[2], 3);
    // While the page is open the mode select takes nothing.
    g_net_page_open = 1;
    press(0x200);
    EXPECT_EQ(calls_of("Soft_Reset_Sub"), 0);
    g_net_page_open = 0;
    press(0x200);
    EXPECT_EQ(calls_of("Soft_Reset_Sub"), 1);
}

// Without a second controller row 1 is passed over in both directions: down goes from 0 to 2 and
// up from 2 to 0.
TEST(ModeSelect, OnePadNeverRestsOnVersus) {
    open_mode_select();
    Interface_Type[1] = 0;
    press(0x02);
    EXPECT_EQ(Menu_Cursor_Y[0], 2);
    press(0x01);
    EXPECT_EQ(Menu_Cursor_Y[0], 0);
    // A remembered VERSUS row.
    start_menu_task();
    Interface_Type[1] = 0;
    frame();
    // The row must be written after the first pass, which zeroes Cursor_Y_Pos. The page then opens
    // on row 1, and the next frame moves the cursor on to row 2.
    Cursor_Y_Pos[0][0] = 1;
    while (menu->r_no[2] != 3) frame();
    EXPECT_EQ(Menu_Cursor_Y[0], 1);
    frame();
    EXPECT_EQ(Menu_Cursor_Y[0], 2);
    // Player 1's lever is read only when player 0's did nothing.
    press(0x02, 0x01);
    EXPECT_EQ(Menu_Cursor_Y[0], 3);
}

// Leaves the question just after its step 0, with the items built and the black hold still ahead,
// so callers can count the hold from its first frame.
void open_exit_question() {
    open_mode_select_on(7);
    press(0x100);
    while (menu->r_no[1] != 8) frame();
    frame(); // step 0
}

TEST(ExitQuestion, OpensAfterSixteenBlackFrames) {
    open_exit_question();
    EXPECT_EQ(Forbid_Reset, 1);
    EXPECT_GE(index_of("effect_66_init 138 8 1 0 -1 -1 0x800e"), 0);
    EXPECT_EQ(Order[138], 3);
    EXPECT_EQ(Menu_Suicide[0], 1);
    EXPECT_EQ(Order[100], 4);
    g_menu_calls.clear();
    EXPECT_EQ(frames_until(2), 16);
    EXPECT_EQ(calls_of("FadeOut 1 255 1"), 16);
    EXPECT_EQ(g_menu_calls.back(), "xb_DrawSystemMessage 0 130 140 22");
    frames_until(3);
}

TEST(ExitQuestion, BothAnswersTogetherKeepItOpen) {
    open_exit_question();
    frames_until(3);
    // 0x300 is confirm (0x100) and cancel (0x200) in one word. A contradictory answer is dropped
    // and the question stays in step 3.
    press(0x300);
    press(0x300, 0x300);
    EXPECT_EQ(menu->r_no[2], 3);
    // Yes by one player and no by the other in the same frame is both too.
    press(0x100, 0x200);
    EXPECT_EQ(menu->r_no[2], 3);
    EXPECT_EQ(calls_of("SE_selected"), 1); // only the mode select's confirm
}

// Either player may answer. No passes through steps 8 and 9 before page 1 is rebuilt, lifts
// Forbid_Reset, leaves the music playing, and puts the cursor back on row 7, where the question
// was opened.
TEST(ExitQuestion, NoRebuildsTheModeSelectOnExitGame) {
    open_exit_question();
    frames_until(3);
    press(0, 0x200);
    EXPECT_EQ(menu->r_no[2], 8);
    EXPECT_EQ(calls_of("SsBgmFadeOut"), 0);
    frames_until(9);
    frame();
    EXPECT_EQ(menu->r_no[1], 1);
    EXPECT_EQ(Forbid_Reset, 0);
    EXPECT_EQ(Menu_Suicide[1], 1);
    run_until_page_ready();
    EXPECT_EQ(Menu_Cursor_Y[0], 7);
}

TEST(ExitQuestion, YesEndsTheProgramAfterFourBlackFramesInOneFrame) {
    open_exit_question();
    frames_until(3);
    press(0x100);
    EXPECT_EQ(calls_of("SsBgmFadeOut 3276"), 1);
    frames_until(11);
    g_menu_calls.clear();
    frame();
    std::vector<std::string> one_black = {"FadeOut 1 255 1", "xb_DrawExitScreen", "xb_DrawButtonImages",
                                          "njdp2d_draw 24", "render_end", "xb_EndFrame 0"};
    std::vector<std::string> expected = {"xb_ApplyDisplaySize"};
    for (int i = 0; i < 4; i++) {
        // The first black frame is drawn into the frame already begun by the caller, so only the
        // three after it need their own init and start. The list holds 1 + 4 * 6 + 3 * 2 + 2 = 33
        // calls, and their order is checked too.
        if (i > 0) {
            expected.push_back("njdp2d_init");
            expected.push_back("render_start");
        }
        expected.insert(expected.end(), one_black.begin(), one_black.end());
    }
    expected.push_back("Exit_sound_system");
    expected.push_back("Reboot_Program");
    EXPECT_EQ(g_menu_calls, expected);
    g_menu_calls.clear();
    // The faked Reboot_Program returns, so a further frame is possible here; it must not repeat
    // the shutdown.
    frame();
    EXPECT_TRUE(g_menu_calls.empty());
}

TEST(MenuSteps, YesNoAnswer) {
    // Columns are the faked button result, the value returned and a call that must follow. Start
    // (1) resets and returns -1, back (0) returns 1 and reopens the menu at step 1, and no press
    // (-1) returns 0 without a sound.
    struct Case { int press; s32 result; const char *call; } cases[] = {
        {1, -1, "Soft_Reset_Sub"}, {0, 1, nullptr}, {-1, 0, nullptr},
    };
    for (const Case &c : cases) {
        start_menu_task();
        // The buttons are read for the player who holds the pause, so Pause_ID 1 must appear as
        // the argument, and the read must be the first recorded call.
        Pause_ID = 1;
        Menu_Suicide[1] = 0;
        g_start_back_press = c.press;
        EXPECT_EQ(Yes_No_Cursor_Move_Sub(menu), c.result);
        EXPECT_EQ(index_of("xb_GetStartBackPress 1"), 0);
        EXPECT_EQ(calls_of("SE_selected"), c.result != 0 ? 1 : 0);
        if (c.call) {
            EXPECT_GE(index_of(c.call), 0);
        }
        if (c.result == 1) {
            EXPECT_EQ(menu->r_no[2], 1);
            EXPECT_EQ(Menu_Suicide[1], 1);
            EXPECT_EQ(Cursor_Y_Pos[0][0], 2);
        }
    }
}

TEST(MenuSteps, BackToModeSelectAndReturnToOptions) {
    start_menu_task();
    menu->r_no[0] = 8;
    menu->r_no[1] = 3;
    Back_to_Mode_Select(menu);
    EXPECT_EQ(G_No[1], 12);
    EXPECT_EQ(G_No[2], 0);
    EXPECT_EQ(E_No[0], 1);
    EXPECT_EQ(E_No[2], 2);
    for (int i = 0; i < 4; i++) EXPECT_EQ(menu->r_no[i], 0);
    EXPECT_LT(index_of("System_all_clear_Level_B"), index_of("All_Clear_Suicide"));
    EXPECT_EQ(g_menu_calls.back(), "BGM_Request_Code_Check 65");

    // Returning to the options stores both players' rows in column 2 of Cursor_Y_Pos, apart from
    // the mode select's column 0, so neither page overwrites the other's remembered row.
    Menu_Cursor_Y[0] = 4;
    Menu_Cursor_Y[1] = 1;
    menu->r_no[1] = 11;
    menu->r_no[2] = 3;
    Return_Option_Mode_Sub(menu);
    EXPECT_EQ(menu->r_no[1], 7);
    EXPECT_EQ(menu->r_no[2], 0);
    EXPECT_EQ(Cursor_Y_Pos[0][2], 4);
    EXPECT_EQ(Cursor_Y_Pos[1][2], 1);
    EXPECT_EQ(Menu_Suicide[2], 1);
}

} // namespace
