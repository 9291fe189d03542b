// The option list, the game-option page and the button page, run frame by
// frame against recording fakes.
#include <gtest/gtest.h>
#include <string.h>
#include "PLCNT.h"
#include "PulPul.h"
#include "RESET.h"
#include "SYS_sub.h"
#include "Game.h"
#include "EFFECT.h"
#include "TASK.h"
#include "menu.h"
#include "menu_fakes.h"

namespace {

// Opens one menu page through the menu task: the page number goes straight into r_no[1], frames
// run until the set-up is over, and the call log is emptied so that later counts cover only what
// the test causes. Tests then stage values in Convert_Buff or place Menu_Cursor_Y, press switches,
// and read back the values, the page number and the logged calls. Tests of the set-up itself start
// the task and step it by hand, because the clearing here would lose the calls they look for.
void open_page(u8 page) {
    start_menu_task();
    menu->r_no[1] = page;
    run_until_page_ready();
    g_menu_calls.clear();
}

TEST(MenuTables, GameOptionRangesValueSetsAndRows) {
    // The index data holds a row's highest value, not its number of values: row 0 runs from 0 to
    // 7, and rows 5 to 9 know only 0 and 1.
    for (int r = 0; r < 10; r++) {
        EXPECT_GE(Game_Option_Index_Data[r], 1) << r;
        EXPECT_GE(Setup_Index_64[r], 1) << r;
        EXPECT_LE(Setup_Index_64[r], 8) << r;
    }
    EXPECT_EQ(Game_Option_Index_Data[0], 7);
    for (int r = 5; r < 10; r++) EXPECT_EQ(Game_Option_Index_Data[r], 1) << r;
    // The rows are distinct text rows; the two rounds share one value set.
    for (int a = 0; a < 13; a++)
        for (int b = a + 1; b < 13; b++) EXPECT_NE(Game_Option_Row_Data[a], Game_Option_Row_Data[b]);
    EXPECT_EQ(Setup_Index_64[2], Setup_Index_64[3]);
    EXPECT_EQ(Setup_Index_64[8], Setup_Index_64[9]);
}

TEST(OptionList, RowsByExtraOptionAndTheRememberedRow) {
    // The extra option adds one row, which moves EXIT from row 5 to row 6.
    struct Case { u8 extra; int rows; int text0; int exit_row; } cases[] = {{0, 6, 48, 5}, {1, 7, 8, 6}};
    for (const Case &c : cases) {
        for (u8 page : {2, 3, 7, 15}) {
            start_menu_task();
            save_w[1].Extra_Option = c.extra;
            Present_Mode = 1;
            // Row 5 exists in both list lengths, so the remembered row can be taken up again in
            // either.
            Cursor_Y_Pos[0][1] = 5;
            menu->r_no[1] = page;
            frame();
            EXPECT_EQ(calls_of("effect_61_init"), c.rows) << page;
            EXPECT_GE(index_of("effect_61_init 0 80 0 1 " + std::to_string(c.text0) + " 0 0x7047"), 0);
            EXPECT_GE(index_of("effect_57_init 79 1 0 63 2"), 0);
            // The lock starts at the number of rows created. The cursor ignores presses until it
            // has run down, which is why the page must be ready before the presses below.
            EXPECT_EQ(Menu_Cursor_Move, c.rows);
            EXPECT_EQ(Menu_Cursor_Y[0], 5);
        }
        // Down from the last row wraps to row 0; confirm on EXIT returns.
        run_until_page_ready();
        Menu_Cursor_Y[0] = (s8)c.exit_row;
        press(0x02);
        EXPECT_EQ(Menu_Cursor_Y[0], 0);
        Menu_Cursor_Y[0] = (s8)c.exit_row;
        press(0x100);
        EXPECT_EQ(menu->r_no[1], 1) << (int)c.extra;
    }
}

TEST(OptionList, LeavingDecidesTheAutomaticSave) {
    // Leaving starts a save only when something changed and Auto_Save is on; the state is then 4
    // and the page 0. Otherwise the state stays 0 and the page goes back to 1. The last column is
    // both the expected Forbid_Reset and the expected number of Copy_Check_w calls.
    struct Case { int changed; u8 auto_save; u8 state; u8 page; int snapshots; } cases[] = {
        {0, 1, 0, 1, 0}, {1, 0, 0, 1, 0}, {1, 1, 4, 0, 1},
    };
    for (const Case &c : cases) {
        open_page(7);
        Present_Mode = 1;
        save_w[1].Auto_Save = c.auto_save;
        g_changed = c.changed;
        frame(0x200);
        EXPECT_EQ(menu->r_no[0], c.state);
        EXPECT_EQ(menu->r_no[1], c.page);
        EXPECT_EQ(Forbid_Reset, c.snapshots);
        EXPECT_EQ(calls_of("Copy_Check_w"), c.snapshots);
        EXPECT_EQ(Menu_Suicide[1], 1);
        EXPECT_EQ(Order[79], 4);
        EXPECT_EQ(Order_Timer[79], 4);
        EXPECT_EQ(calls_of("SE_selected"), 1);
    }
}

TEST(OptionList, ConfirmLeavesToItsPageWithTheOffsetsStaged) {
    for (int row = 0; row < 6; row++) {
        open_page(7);
        // With the extra option on, EXIT is row 6 and rows 0 to 5 all lead to pages; without it
        // row 5 would be EXIT.
        save_w[Present_Mode].Extra_Option = 1;
        X_Adjust = -8;
        Y_Adjust = 12;
        Correct_X[0] = 3;
        Correct_Y[0] = -2;
        Menu_Cursor_Y[0] = (s8)row;
        frame(0x100);
        // The offsets are staged on the frame of the confirm, before the page number changes. In
        // the third slots X takes the -2 of Correct_Y and Y takes the 3 of Correct_X.
        EXPECT_EQ(X_Adjust_Buff[0], -8);
        EXPECT_EQ(X_Adjust_Buff[1], -8);
        EXPECT_EQ(X_Adjust_Buff[2], -2);
        EXPECT_EQ(Y_Adjust_Buff[2], 3);
        EXPECT_EQ(Correct_X[3], 3);
        EXPECT_EQ(Correct_Y[1], -2);
        while (menu->r_no[1] == 7) frame();
        // Rows 0 to 5 lead to pages 9 to 14.
        EXPECT_EQ(menu->r_no[1], row + 9);
        EXPECT_EQ(Cursor_Y_Pos[0][1], row);
    }
}

TEST(GameOption, SetUpAndEveryFrameStoresTheWork) {
    start_menu_task();
    menu->r_no[1] = 9;
    frame();
    // There are thirteen labels but ten effect_64 values: the language on row 10 uses effect_63,
    // and rows 11 and 12 hold no value.
    EXPECT_EQ(calls_of("effect_61_init"), 13);
    EXPECT_EQ(calls_of("effect_64_init"), 10);
    EXPECT_GE(index_of("effect_61_init 0 90 0 2 70 10 0x70a7"), 0);
    EXPECT_GE(index_of("effect_64_init 102 0 2 8 9 0x70a7 10 0 0"), 0);
    EXPECT_GE(index_of("effect_63_init 103 0 2 4 10"), 0);
    EXPECT_EQ(Order_Timer[103], 30);
    EXPECT_EQ(Order_Dir[78], 2);
    EXPECT_EQ(Menu_Suicide[1], 1);
    run_until_page_ready();
    g_menu_calls.clear();
    // No switch is pressed on this frame, so the one store comes from the page merely running, not
    // from an edit.
    frame();
    EXPECT_EQ(calls_of("Save_Game_Data"), 1);
}

TEST(GameOption, LeftAndRightWrapAndRepeat) {
    open_page(9);
    press(0x04);
    EXPECT_EQ(Convert_Buff[0][0][0], 7);
    press(0x08);
    EXPECT_EQ(Convert_Buff[0][0][0], 0);
    EXPECT_EQ(calls_of("SE_dir_cursor_move"), 2);
    // Held left: once, then every 15 frames.
    Convert_Buff[0][0][0] = 7;
    // Frames 0 to 30 hold answers on 0, 15 and 30, so the value goes three steps down from 7 to 4.
    for (int f = 0; f < 31; f++) frame(0x04);
    EXPECT_EQ(Convert_Buff[0][0][0], 4);
    // Player 2 edits the same values through the shared cursor.
    frame();
    // Row 5 knows only 0 and 1, so the second right wraps to 0. Both presses come from player 2,
    // yet the row is taken from cursor 0.
    Menu_Cursor_Y[0] = 5;
    press(0, 0x08);
    EXPECT_EQ(Convert_Buff[0][0][5], 1);
    press(0, 0x08);
    EXPECT_EQ(Convert_Buff[0][0][5], 0);
}

TEST(GameOption, StagedValuesOutsideTheRangeStepBackIn) {
    // When a step ends outside 0 to 7, its direction decides the result: right gives 0 and left
    // gives 7. So -56 with left becomes 7 although it lies below the range, and 8 with right
    // becomes 0.
    struct Case { s8 staged; u16 sw; s8 expected; } cases[] = {
        {-56, 0x08, 0}, {-56, 0x04, 7}, {8, 0x08, 0}, {100, 0x04, 7},
    };
    for (const Case &c : cases) {
        open_page(9);
        Convert_Buff[0][0][0] = c.staged;
        press(c.sw);
        EXPECT_EQ(Convert_Buff[0][0][0], c.expected) << (int)c.staged << " " << c.sw;
    }
}

TEST(GameOption, DefaultSettingAndLanguage) {
    open_page(9);
    Game_Default_Data.Difficulty = 3;
    Game_Default_Data.Time_Limit = 60;
    Game_Default_Data.Battle_Number[1] = 2;
    Game_Default_Data.Partner_Type[1] = 1;
    Game_Default_Data.AnalogStick = 1;
    Game_Default_Data.Auto_Save = 1;
    save_w[1].Difficulty = 7;
    // Screen_Size takes no part in the restore, so this 9 must survive it.
    save_w[1].Screen_Size = 9;
    Menu_Cursor_Y[0] = 11;
    press(0x100);
    EXPECT_EQ(save_w[1].Difficulty, 3);
    EXPECT_EQ(save_w[1].Time_Limit, 60);
    EXPECT_EQ(save_w[1].Battle_Number[1], 2);
    EXPECT_EQ(save_w[1].Partner_Type[1], 1);
    EXPECT_EQ(save_w[1].AnalogStick, 1);
    // The default holds 1 here, but the restore does not carry it over to the save work.
    EXPECT_EQ(save_w[1].Auto_Save, 0);
    EXPECT_EQ(save_w[1].Screen_Size, 9);
    // The page stores its work every frame, so the restored settings have to be copied before that
    // store.
    EXPECT_LT(index_of("Copy_Save_w"), index_of("Save_Game_Data"));
    EXPECT_EQ(menu->r_no[1], 9);

    Menu_Cursor_Y[0] = 10;
    // The elements are single bytes, so the fill sets every staged value to 3 and a stray write by
    // the language row would show.
    memset(Convert_Buff, 3, sizeof Convert_Buff);
    g_menu_calls.clear();
    press(0x04);
    EXPECT_EQ(calls_of("ks_language_step -1"), 1);
    EXPECT_EQ(calls_of("SE_dir_cursor_move"), 0);
    for (int i = 0; i < 12; i++) EXPECT_EQ(Convert_Buff[0][0][i], 3);
}

TEST(GameOption, CancelOrExitReturnToTheList) {
    for (int exit_by_row : {0, 1}) {
        open_page(9);
        Menu_Cursor_Y[0] = exit_by_row ? 12 : 4;
        press(exit_by_row ? 0x100 : 0x200);
        EXPECT_EQ(menu->r_no[1], 7);
        EXPECT_EQ(menu->r_no[2], 1); // the list's own set-up ran on the next frame
        // Slot 2 remembers the row within the page, while slot 1 keeps the row of the list that
        // led to it.
        EXPECT_EQ(Cursor_Y_Pos[0][2], exit_by_row ? 12 : 4);
        EXPECT_EQ(Order[106], 4);
        EXPECT_EQ(Order_Timer[106], 4);
    }
}

TEST(ButtonConfig, EachPlayerHisOwnCursorOverVisibleRows) {
    open_page(10);
    press(0x01);
    EXPECT_EQ(Menu_Cursor_Y[0], 10);
    press(0x02);
    EXPECT_EQ(Menu_Cursor_Y[0], 0);
    std::vector<int> rows;
    // Eleven rows less the hidden 3 and 7 leave nine, so nine moves bring the cursor back to row
    // 0.
    for (int i = 0; i < 9; i++) {
        press(0, 0x02);
        rows.push_back(Menu_Cursor_Y[1]);
    }
    EXPECT_EQ(rows, (std::vector<int>{1, 2, 4, 5, 6, 8, 9, 10, 0}));
    EXPECT_EQ(Menu_Cursor_Y[0], 0);
}

TEST(ButtonConfig, SlotAndVibrationEdits) {
    open_page(10);
    // Button slots run from 0 to 11, so right from 11 wraps to 0 and left brings 11 back.
    Convert_Buff[1][0][2] = 11;
    Menu_Cursor_Y[0] = 2;
    press(0x08);
    EXPECT_EQ(Convert_Buff[1][0][2], 0);
    press(0x04);
    EXPECT_EQ(Convert_Buff[1][0][2], 11);
    EXPECT_EQ(Convert_Buff[1][1][2], 0);

    Menu_Cursor_Y[1] = 8;
    press(0, 0x08);
    EXPECT_EQ(Convert_Buff[1][1][8], 1);
    EXPECT_EQ(calls_of("pp_vib_on 1 3"), 1);
    press(0, 0x08);
    EXPECT_EQ(Convert_Buff[1][1][8], 0);
    EXPECT_EQ(calls_of("pulpul_stop2"), 0); // off with right leaves the motor running out
    // Vibration goes on again so that left has something to switch off; only that way of turning
    // it off stops the motor.
    press(0, 0x08);
    press(0, 0x04);
    EXPECT_EQ(Convert_Buff[1][1][8], 0);
    EXPECT_EQ(calls_of("pulpul_stop2 1"), 1);

    // With ok_dev at 0 the value cannot be switched on: right leaves it at 0 instead of giving 1.
    ppwork[1].ok_dev = 0;
    press(0, 0x08);
    EXPECT_EQ(Convert_Buff[1][1][8], 0);
}

// Left and right on the rows that hold no value (DEFAULT SETTING and EXIT of
// both pages) touch no staged option and play no sound.
TEST(OptionPages, LeftAndRightOnRowsWithoutAValueChangeNothing) {
    struct Case { u8 page; int row; int player; } cases[] = {
        {9, 11, 0}, {9, 12, 1}, {10, 9, 0}, {10, 10, 0}, {10, 9, 1}, {10, 10, 1}};
    for (const Case &c : cases) {
        open_page(c.page);
        memset(Convert_Buff, 1, sizeof Convert_Buff);
        // Both cursors are placed because page 9 reads cursor 0 for either player, while page 10
        // reads the player's own.
        Menu_Cursor_Y[0] = Menu_Cursor_Y[1] = (s8)c.row;
        s8 before[sizeof Convert_Buff];
        memcpy(before, Convert_Buff, sizeof before);
        // A left step undone by the right one would leave the bytes equal, so the sound count
        // below also has to stay at 0.
        for (u16 sw : {0x04, 0x08}) {
            if (c.player == 0) press(sw, 0);
            else press(0, sw);
        }
        EXPECT_EQ(memcmp(before, Convert_Buff, sizeof before), 0) << (int)c.page << " row " << c.row;
        EXPECT_EQ(calls_of("SE_dir_cursor_move"), 0) << (int)c.page << " row " << c.row;
        EXPECT_EQ(calls_of("ks_language_step"), 0) << (int)c.page << " row " << c.row;
        EXPECT_EQ(calls_of("pp_vib_on"), 0) << (int)c.page << " row " << c.row;
        EXPECT_EQ(Menu_Cursor_Y[c.player], c.row);
    }
}

// Confirm acts only on DEFAULT SETTING and EXIT: on a value row of either
// page it restores nothing and the page stays.
TEST(OptionPages, ConfirmOnAValueRowDoesNothing) {
    struct Case { u8 page; int row; int player; } cases[] = {{9, 3, 0}, {9, 10, 1}, {10, 8, 0}, {10, 2, 1}};
    for (const Case &c : cases) {
        open_page(c.page);
        memset(Convert_Buff, 1, sizeof Convert_Buff);
        Menu_Cursor_Y[0] = Menu_Cursor_Y[1] = (s8)c.row;
        s8 before[sizeof Convert_Buff];
        memcpy(before, Convert_Buff, sizeof before);
        if (c.player == 0) press(0x100, 0);
        else press(0, 0x100);
        EXPECT_EQ(memcmp(before, Convert_Buff, sizeof before), 0) << (int)c.page << " row " << c.row;
        // Copy_Save_w belongs to the restore of the game options and Setup_IO_ConvDataDefault to
        // that of the buttons; neither may run from a value row.
        EXPECT_EQ(calls_of("Copy_Save_w"), 0) << (int)c.page << " row " << c.row;
        EXPECT_EQ(calls_of("Setup_IO_ConvDataDefault"), 0) << (int)c.page << " row " << c.row;
        EXPECT_EQ(calls_of("SE_selected"), 0) << (int)c.page << " row " << c.row;
        EXPECT_EQ(menu->r_no[1], c.page) << (int)c.page << " row " << c.row;
    }
}

TEST(ButtonConfig, EditsWorkWhileTheCursorIsLocked) {
    start_menu_task();
    // A long slide keeps the lock up after the page has begun to take input, which is the overlap
    // this test needs.
    g_slide_frames = 50;
    menu->r_no[1] = 10;
    while (menu->r_no[2] != 3) frame();
    ASSERT_GT(Menu_Cursor_Move, 0);
    press(0x08);
    EXPECT_EQ(Convert_Buff[1][0][0], 1);
    press(0x02);
    EXPECT_EQ(Menu_Cursor_Y[0], 0);
}

TEST(ButtonConfig, DefaultForOnePlayerAndOnePlayerLeavesForBoth) {
    open_page(10);
    Menu_Cursor_Y[1] = 9;
    press(0, 0x100);
    EXPECT_EQ(calls_of("Setup_IO_ConvDataDefault 1"), 1);
    // The bare name matches a call with any argument, so a count of 1 here proves that player 1's
    // buttons were not restored as well.
    EXPECT_EQ(calls_of("Setup_IO_ConvDataDefault"), 1);
    EXPECT_EQ(menu->r_no[1], 10);
    Menu_Cursor_Y[0] = 4;
    press(0, 0x200);
    EXPECT_EQ(menu->r_no[1], 7);
    EXPECT_EQ(Order[107], 4);
    // The cancel came from player 2, but the rows of both cursors are remembered.
    EXPECT_EQ(Cursor_Y_Pos[0][2], 4);
    EXPECT_EQ(Cursor_Y_Pos[1][2], 9);
}

TEST(ButtonConfig, SetUpCreatesBothPlayersTexts) {
    start_menu_task();
    menu->r_no[1] = 10;
    frame();
    EXPECT_EQ(calls_of("effect_23_init"), 42);
    EXPECT_EQ(calls_of("pp_operator_check_flag 0"), 1);
    EXPECT_EQ(calls_of("Copy_Key_Disp_Work"), 1);
    EXPECT_GE(index_of("effect_23_init 1 137 0 2 1 8 0x70a7 8 0"), 0);
    EXPECT_GE(index_of("effect_66_init 139 8 2 0 -1 -1 0x8001"), 0);
    EXPECT_EQ(Menu_Cursor_Move, 34);
    // This menu id is what makes the cursor mover pass over rows 3 and 7.
    EXPECT_EQ(D_00796884, 10);
}

TEST(ButtonConfig, TrainingLayoutLeavesOutTheSpacerRows) {
    menu_fakes_reset();
    // Two unlike values are staged so that each can be recognised in the logged calls: 9 for
    // player 2 on row 6 and 1 for player 1 on row 8.
    Convert_Buff[1][1][6] = 9;
    Convert_Buff[1][0][8] = 1;
    Setup_Button_Sub(10, 4, 3);
    EXPECT_EQ(calls_of("effect_10_init"), 2 + 6 * 4 + 3 * 2);
    EXPECT_GE(index_of("effect_10_init 0 7 99 1 3 39 22"), 0);
    EXPECT_GE(index_of("effect_10_init 1 2 6 9 3 35 16"), 0);
    // Row 8 sits at height 18, just one step of 2 below row 6 at 16, so the left-out row 7 takes
    // up no space. Row 10 follows two steps further down at 22.
    EXPECT_GE(index_of("effect_10_init 0 3 8 1 3 10 18"), 0);
    EXPECT_GE(index_of("effect_10_init 1 0 10 2 3 32 22"), 0);
    EXPECT_EQ(calls_of("effect_10_init 0 5 3"), 0);
    EXPECT_EQ(calls_of("effect_10_init 0 5 7"), 0);
}

} // namespace
