// The screen-adjust and sound pages, run frame by frame against recording fakes.
#include <gtest/gtest.h>
#include <string.h>
#include <string>
#include "SYS_sub.h"
#include "Game.h"
#include "EFFECT.h"
#include "TASK.h"
#include "host/ks_system.h"
#include "menu.h"
#include "menu_fakes.h"
#include "sound.h"
#include "host/ks_input.h"

namespace {

// Gives the staged options as signed bytes by reference, so a test can both read and set them. The
// sign matters for the offsets, which go below zero.
s8 &staged(int entry) { return ((s8 *)Convert_Buff)[entry]; }

// Both sizes start at 100, the value that DEFAULT SETTING also restores, so the page opens without
// any adjustment.
void open_screen_page() {
    start_menu_task();
    Disp_Size_H = Disp_Size_V = 100;
    menu->r_no[1] = 11;
    run_until_page_ready();
    g_menu_calls.clear();
}

// The set is chosen before the page opens, because the levels are written to the options of the
// set in use, save_w[1] here.
void open_sound_page() {
    start_menu_task();
    Present_Mode = 1;
    menu->r_no[1] = 12;
    run_until_page_ready();
    g_menu_calls.clear();
}

TEST(MenuTables, ScreenRowsAndSoundSteps) {
    for (int a = 0; a < 10; a++)
        for (int b = a + 1; b < 10; b++) EXPECT_NE(Screen_Row_Data[a], Screen_Row_Data[b]);
    for (int row = 0; row < 6; row++) {
        EXPECT_LE(Sound_Data_Max[0][row], Sound_Data_Max[1][row]) << row;
        EXPECT_LE(Sound_Data_Max[2][row], Sound_Data_Max[1][row]) << row;
    }
    EXPECT_EQ(Sound_Data_Max[1][1], 15);
    EXPECT_EQ(Sound_Data_Max[1][5], 66);
}

TEST(ScreenAdjust, OffsetsAtTheirLimitsAndRanges) {
    open_screen_page();
    // 10 is the highest offset: right must neither change it nor make a sound, while left goes to
    // 9 and does.
    X_Adjust_Buff[2] = 10;
    press(0x08);
    EXPECT_EQ(X_Adjust_Buff[2], 10);
    EXPECT_EQ(calls_of("SE_dir_cursor_move"), 0);
    press(0x04);
    EXPECT_EQ(X_Adjust_Buff[2], 9);
    EXPECT_EQ(calls_of("SE_dir_cursor_move"), 1);

    Menu_Cursor_Y[0] = 2;
    Disp_Size_H = 88;
    g_menu_calls.clear();
    press(0x04);
    EXPECT_EQ(Disp_Size_H, 88);
    // The size is set up again even at its lower limit of 88, where the value cannot change; only
    // the sound depends on a real change. Sizes move in steps of 2, so right gives 90.
    EXPECT_EQ(calls_of("Setup_Disp_Size 1"), 1);
    EXPECT_EQ(calls_of("SE_dir_cursor_move"), 0);
    press(0x08);
    EXPECT_EQ(Disp_Size_H, 90);
    EXPECT_EQ(calls_of("SE_dir_cursor_move"), 1);
}

// Each of the four rows moves its own value and no other; on DEFAULT SETTING
// and EXIT left and right do nothing at all.
TEST(ScreenAdjust, EachRowMovesItsOwnValue) {
    // Rows 4 to 7 are not here, as they do change the filter and the display settings that this
    // test expects to stay still.
    for (int row : {0, 1, 2, 3, 8, 9}) {
        for (u16 lever : {0x08, 0x04}) {
            open_screen_page();
            X_Adjust_Buff[2] = Y_Adjust_Buff[2] = 0;
            Disp_Size_H = Disp_Size_V = 90;
            sys_w.screen_mode = 2;
            Menu_Cursor_Y[0] = (s8)row;
            press(lever);
            // Offsets move by 1 and sizes by 2. On row 2, for example, right takes the width from
            // 90 to 92 and leaves the other three values as they were.
            const s32 step = lever == 0x08 ? 1 : -1;
            const s32 want[4] = {row == 0 ? step : 0, row == 1 ? step : 0, row == 2 ? 90 + 2 * step : 90,
                                 row == 3 ? 90 + 2 * step : 90};
            EXPECT_EQ(X_Adjust_Buff[2], want[0]) << row << " " << lever;
            EXPECT_EQ(Y_Adjust_Buff[2], want[1]) << row << " " << lever;
            EXPECT_EQ(Disp_Size_H, want[2]) << row << " " << lever;
            EXPECT_EQ(Disp_Size_V, want[3]) << row << " " << lever;
            EXPECT_EQ(sys_w.screen_mode, 2) << row << " " << lever;
            EXPECT_EQ(calls_of("ks_display_step"), 0) << row << " " << lever;
            EXPECT_EQ(calls_of("SE_dir_cursor_move"), row < 4 ? 1 : 0) << row << " " << lever;
            EXPECT_EQ(Menu_Cursor_Y[0], row) << row << " " << lever;
        }
    }
}

TEST(ScreenAdjust, AnEditReachesThePictureTwoFramesLater) {
    open_screen_page();
    // The edited value in entry 2 passes through entries 1 and 0 before it reaches X_Adjust, and
    // is multiplied by 4 on the way. The page starts settled at 2, which is 8. The edit to 3
    // arrives as 12 in entry 1, a frame later in entry 0, and in X_Adjust after one more.
    X_Adjust_Buff[0] = X_Adjust_Buff[1] = 8;
    X_Adjust_Buff[2] = 2;
    frame();
    ASSERT_EQ(X_Adjust, 8);
    frame(0x08);
    EXPECT_EQ(X_Adjust_Buff[2], 3);
    frame();
    EXPECT_EQ(X_Adjust_Buff[1], 12);
    EXPECT_EQ(X_Adjust, 8);
    frame();
    EXPECT_EQ(X_Adjust_Buff[0], 12);
    EXPECT_EQ(X_Adjust, 8);
    frame();
    EXPECT_EQ(X_Adjust, 12);
}

TEST(ScreenAdjust, FilterAndHostSettings) {
    open_screen_page();
    Menu_Cursor_Y[0] = 4;
    sys_w.screen_mode = 0;
    // The filter has four values, 0 to 3, and wraps at both ends.
    press(0x04);
    EXPECT_EQ(sys_w.screen_mode, 3);
    press(0x08);
    EXPECT_EQ(sys_w.screen_mode, 0);
    Menu_Cursor_Y[0] = 5;
    g_menu_calls.clear();
    press(0x08);
    // Rows 5 to 7 hand their step to the host, numbered from 0, so row 7 is setting 2; the second
    // number is the direction.
    EXPECT_EQ(calls_of("ks_display_step 0 1"), 1);
    EXPECT_EQ(calls_of("SE_dir_cursor_move"), 1);
    // The host now reports that nothing changed. The request is still made, but the count of
    // sounds stays at 1.
    g_display_changed = 0;
    Menu_Cursor_Y[0] = 7;
    press(0x04);
    EXPECT_EQ(calls_of("ks_display_step 2 -1"), 1);
    EXPECT_EQ(calls_of("SE_dir_cursor_move"), 1);
}

TEST(ScreenAdjust, EveryRunningFrameRefreshesTheStagedValuesAndCommits) {
    open_screen_page();
    X_Adjust_Buff[2] = -3;
    Y_Adjust_Buff[2] = 4;
    Disp_Size_H = 92;
    sys_w.screen_mode = 2;
    frame();
    EXPECT_EQ(staged(48), -3);
    EXPECT_EQ(staged(49), 4);
    // Both sizes share one byte, each as its steps of 2 above 88. The width 92 is 2 in the upper
    // half and the height 100 is 6 in the lower.
    EXPECT_EQ((u8)staged(50), (2 << 4) | 6);
    EXPECT_EQ(staged(51), 2);
    // The game data must be saved first and the host's screen settings committed after it.
    EXPECT_LT(index_of("Save_Game_Data"), index_of("ks_system_commit_screen"));
}

TEST(ScreenAdjust, ExitSettlesAndDefaultResets) {
    open_screen_page();
    X_Adjust_Buff[2] = 3;
    Correct_X[3] = 7;
    Menu_Cursor_Y[0] = 9;
    frame(0x100);
    EXPECT_EQ(menu->r_no[1], 7);
    // Leaving does not wait for the frames of delay: 3 times 4 is in X_Adjust at once, and the
    // correction in entry 3 is copied down to the others.
    EXPECT_EQ(X_Adjust, 12);
    EXPECT_EQ(Correct_X[0], 7);
    EXPECT_EQ(Correct_X[2], 7);
    EXPECT_EQ(Order[101], 4);

    open_screen_page();
    X_Adjust_Buff[2] = 3;
    Disp_Size_V = 90;
    staged(48) = 3;
    Menu_Cursor_Y[0] = 8;
    frame(0x100);
    EXPECT_EQ(X_Adjust_Buff[2], 0);
    EXPECT_EQ(Disp_Size_V, 100);
    EXPECT_EQ(sys_w.screen_mode, 1);
    EXPECT_EQ(calls_of("ks_display_default"), 1);
    EXPECT_EQ(calls_of("Setup_Disp_Size 0"), 1);
    // Resetting keeps the page open, unlike EXIT.
    EXPECT_EQ(menu->r_no[1], 11);
}

// DEFAULT SETTING follows the shared cursor both players move, as EXIT does.
// Player 2's own cursor entry is not moved on this page; left on row 8 by the
// button page it must not turn his confirm on X POSITION into a reset.
TEST(ScreenAdjust, DefaultFollowsTheSharedCursorForEitherPlayer) {
    start_menu_task();
    Disp_Size_H = Disp_Size_V = 100;
    menu->r_no[1] = 10;
    run_until_page_ready();
    // Brings player 2's own entry to row 8 on a page where each player has a cursor. The entry
    // must survive the way through the menu to the screen page for the check below to mean
    // anything.
    for (int i = 0; i < 6; i++) press(0, 0x02);
    ASSERT_EQ(Menu_Cursor_Y[1], 8);
    press(0, 0x200);
    ASSERT_EQ(menu->r_no[1], 7);
    run_until_page_ready();
    Menu_Cursor_Y[0] = 2;
    frame(0x100);
    for (int i = 0; i < 60 && menu->r_no[1] != 11; i++) frame();
    ASSERT_EQ(menu->r_no[1], 11);
    run_until_page_ready();
    ASSERT_EQ(Menu_Cursor_Y[0], 0);
    ASSERT_EQ(Menu_Cursor_Y[1], 8);
    X_Adjust_Buff[2] = 3;
    Disp_Size_V = 90;
    g_menu_calls.clear();
    // The shared cursor is on row 0, so this confirm must reset nothing, although player 2's own
    // entry still says 8.
    press(0, 0x100);
    EXPECT_EQ(X_Adjust_Buff[2], 3);
    EXPECT_EQ(Disp_Size_V, 90);
    EXPECT_EQ(calls_of("ks_display_default"), 0);
    Menu_Cursor_Y[0] = 8;
    press(0, 0x100);
    EXPECT_EQ(X_Adjust_Buff[2], 0);
    EXPECT_EQ(Disp_Size_V, 100);
    EXPECT_EQ(calls_of("ks_display_default"), 1);
    EXPECT_EQ(menu->r_no[1], 11);
}

// Cancel leaves from any row as EXIT does, the correction settling at once;
// on DEFAULT SETTING it resets nothing.
TEST(ScreenAdjust, CancelLeavesFromAnyRow) {
    for (int row : {0, 4, 8}) {
        open_screen_page();
        X_Adjust_Buff[2] = -2;
        Y_Adjust_Buff[2] = 5;
        Correct_X[3] = 7;
        Correct_Y[3] = -3;
        Disp_Size_V = 90;
        Menu_Cursor_Y[0] = (s8)row;
        // One frame is enough: -2 and 5 must already stand as -8 and 20 in the picture, while the
        // edited values themselves stay as they are.
        frame(0x200);
        EXPECT_EQ(menu->r_no[1], 7) << row;
        EXPECT_EQ(menu->r_no[2], 0) << row;
        EXPECT_EQ(Menu_Suicide[2], 1) << row;
        EXPECT_EQ(Cursor_Y_Pos[0][2], row);
        EXPECT_EQ(X_Adjust, -8) << row;
        EXPECT_EQ(Y_Adjust, 20) << row;
        EXPECT_EQ(Correct_X[0], 7) << row;
        EXPECT_EQ(Correct_Y[0], -3) << row;
        EXPECT_EQ(Order[101], 4) << row;
        EXPECT_EQ(calls_of("ks_display_default"), 0) << row;
        EXPECT_EQ(Disp_Size_V, 90) << row;
        EXPECT_EQ(X_Adjust_Buff[2], -2) << row;
    }
}

TEST(SoundPage, OpensOnBgmSelectAndMovesOverItsRows) {
    open_sound_page();
    EXPECT_EQ(Menu_Cursor_Y[0], 3);
    std::vector<int> rows;
    for (int i = 0; i < 5; i++) {
        press(0x02);
        rows.push_back(Menu_Cursor_Y[0]);
    }
    // Rows 3 to 6 are the ones that can be reached, and the cursor wraps between 6 and 3. Rows 0
    // to 2 are hidden.
    EXPECT_EQ(rows, (std::vector<int>{4, 5, 6, 3, 4}));
    press(0x01);
    press(0x01);
    EXPECT_EQ(Menu_Cursor_Y[0], 6);
}

TEST(SoundPage, DefaultSettingRestartsTheMusicOnlyWhenTheSetChanged) {
    for (u8 set : {0, 1}) {
        open_sound_page();
        staged(87) = (s8)set;
        // The set in use matches the staged one, so the page sees no change until the reset. The
        // reset stages set 0, which differs only when the case began with 1; the number of music
        // requests therefore equals the set.
        sys_w.bgm_type = set;
        bgm_level = 3;
        staged(85) = 3;
        Menu_Cursor_Y[0] = 4;
        frame(0x100);
        EXPECT_EQ(staged(84), 0);
        EXPECT_EQ(staged(85), 11);
        EXPECT_EQ(staged(86), 11);
        EXPECT_EQ(staged(87), 0);
        EXPECT_EQ(bgm_level, 11);
        EXPECT_EQ(save_w[1].BGM_Level, 11);
        EXPECT_EQ(calls_of("BGM_Request_Code_Check 65"), set) << (int)set;
    }
}

TEST(SoundPage, MusicTestPlaysStopsAndLeaves) {
    open_sound_page();
    Menu_Cursor_Y[0] = 5;
    // The entry holds the number shown, and the code requested is one higher: 6 plays code 7.
    staged(89) = 6;
    press(0x200); // the flag starts set: the menu music stops first
    EXPECT_EQ(calls_of("BGM_Stop"), 1);
    EXPECT_EQ(menu->r_no[1], 12);
    press(0x100);
    EXPECT_EQ(calls_of("SsRequest 7"), 1);
    // While a piece is playing, cancel only stops it. The next cancel, with nothing playing,
    // leaves the page and brings the menu music back.
    press(0x200);
    EXPECT_EQ(calls_of("BGM_Stop"), 2);
    EXPECT_EQ(menu->r_no[1], 12);
    frame(0x200);
    EXPECT_EQ(menu->r_no[1], 7);
    EXPECT_EQ(calls_of("BGM_Request_Code_Check 65"), 1);
    EXPECT_EQ(Order[114], 4);
}

// Cancel leaves from any row but the music test; confirm and start leave only
// from EXIT, so a press on another row must keep the page.
TEST(SoundPage, LeftByCancelOrByConfirmAndStartOnExit) {
    struct Case {
        s8 row;
        u16 sw;
        bool leaves;
    } cases[] = {
        {3, 0x200, true},  {4, 0x200, true},   {6, 0x200, true},  {6, 0x100, true},
        {6, 0x4000, true}, {3, 0x4000, false}, {4, 0x4000, false}, {3, 0x100, false},
    };
    for (const Case &c : cases) {
        open_sound_page();
        Menu_Cursor_Y[0] = c.row;
        // A value that no row has, so the row expected after leaving must have been stored by it.
        Cursor_Y_Pos[0][2] = -1;
        frame(c.sw);
        std::string at = "row " + std::to_string(c.row) + " switch " + std::to_string(c.sw);
        EXPECT_EQ(menu->r_no[1], c.leaves ? 7 : 12) << at;
        EXPECT_EQ(calls_of("BGM_Request_Code_Check 65"), c.leaves ? 1 : 0) << at;
        if (c.leaves) {
            EXPECT_EQ(Cursor_Y_Pos[0][2], c.row) << at;
            EXPECT_EQ(Order[114], 4) << at;
        }
    }
}

// Left and right on DEFAULT SETTING and EXIT touch no staged value.
TEST(SoundPage, LeftAndRightOnRowsWithoutAValueChangeNothing) {
    for (s8 row : {4, 6}) {
        open_sound_page();
        for (int e = 84; e <= 91; e++) staged(e) = 1;
        Menu_Cursor_Y[0] = row;
        // This frame has to run before the values are copied, as it applies the staged ones and
        // may adjust them.
        frame(); // the changed set and levels applied
        s8 before[8];
        for (int e = 84; e <= 91; e++) before[e - 84] = staged(e);
        g_menu_calls.clear();
        press(0x04);
        press(0x08);
        for (int e = 84; e <= 91; e++) EXPECT_EQ(staged(e), before[e - 84]) << "row " << (int)row << " entry " << e;
        EXPECT_EQ(calls_of("SE_dir_cursor_move"), 0) << (int)row;
        EXPECT_EQ(menu->r_no[1], 12) << (int)row;
    }
}

TEST(SoundPage, MusicTestPassesOverSkippedCodesAndWraps) {
    open_sound_page();
    Menu_Cursor_Y[0] = 5;
    g_skipped_codes = {2, 3, 67};
    press(0x08);
    EXPECT_EQ(staged(89), 3); // codes 2 and 3 skipped: shows number 3 (code 4)
    // Back from number 3 the same two codes are passed over again, which gives 0. Left from there
    // wraps to 66, and as its code is skipped too, the search goes on to 65.
    press(0x04);
    EXPECT_EQ(staged(89), 0);
    press(0x04);
    EXPECT_EQ(staged(89), 65); // 66 (code 67) skipped
    EXPECT_EQ(Order_Dir[123], 65);
    // Every code skipped still ends.
    for (int c = 1; c <= 67; c++) g_skipped_codes.insert(c);
    press(0x08);
}

TEST(SoundPage, LevelsStopAtTheirEndsAndSwitchesToggle) {
    // The output mode takes effect at once, and only when it changed.
    open_sound_page();
    // The mode in use and the staged one start equal, so the single setup call counted below
    // belongs to the press.
    sys_w.sound_mode = 0;
    staged(84) = 0;
    Menu_Cursor_Y[0] = 0;
    press(0x04);
    EXPECT_EQ(staged(84), 1);
    EXPECT_EQ(sys_w.sound_mode, 1);
    EXPECT_EQ(calls_of("setupSoundMode"), 1);
    EXPECT_EQ(calls_of("SsBgmHalfVolume 0"), 1);
    g_menu_calls.clear();
    frame();
    EXPECT_EQ(calls_of("setupSoundMode"), 0) << "not again while it stays";

    open_sound_page();
    Menu_Cursor_Y[0] = 3;
    press(0x04);
    EXPECT_EQ(staged(87), 1);
    EXPECT_EQ(sys_w.bgm_type, 1);
    press(0x04);
    EXPECT_EQ(staged(87), 0);
    // Hidden rows keep their rule when reached by the edit routine directly.
    Menu_Cursor_Y[0] = 1;
    staged(85) = 15;
    SD_Move_Sub_LR(0x08);
    EXPECT_EQ(staged(85), 15);
    staged(85) = 0;
    SD_Move_Sub_LR(0x04);
    EXPECT_EQ(staged(85), 0);
    // -56 is the byte 200, far outside the range. It must come back as the upper limit 15 and not
    // as 0.
    staged(85) = -56;
    SD_Move_Sub_LR(0x04);
    EXPECT_EQ(staged(85), 15);
}

TEST(SoundPage, StartHeldWhileOpeningKeepsMusicSeamless) {
    start_menu_task();
    menu->r_no[1] = 12;
    // Start counts only if it is held in the page's first frame, and either player may hold it.
    // Leaving clears the flag again, and so does opening the page without start.
    frame(0, 0x4000);
    EXPECT_EQ(calls_of("setupAlwaysSeamlessFlag 1"), 1);
    run_until_page_ready();
    Menu_Cursor_Y[0] = 6;
    frame(0x100);
    EXPECT_EQ(calls_of("setupAlwaysSeamlessFlag 0"), 1);
    start_menu_task();
    menu->r_no[1] = 12;
    frame();
    EXPECT_EQ(calls_of("setupAlwaysSeamlessFlag 0"), 1);
}

} // namespace
