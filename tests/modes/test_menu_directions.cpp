// The system-direction list, the direction pages and the extra-option pages,
// run frame by frame against recording fakes.
#include <gtest/gtest.h>
#include <string.h>
#include "EFFECT.h"
#include "Game.h"
#include "SYS_sub.h"
#include "TASK.h"
#include "menu.h"
#include "menu_fakes.h"
#include "host/store/ks_language.h"

namespace {

// Views Convert_Buff as one flat run of s8, so entry counts bytes and the caller must keep it
// inside the buffer. The reference lets a test overwrite the staged value as well as read it.
s8 &staged(int entry) { return ((s8 *)Convert_Buff)[entry]; }

// Phase 5 is the list. The call log is cleared last, so a test counts only what its own input
// causes.
void open_list() {
    start_menu_task();
    menu->r_no[1] = 5;
    run_until_page_ready();
    g_menu_calls.clear();
}

// Runs the setting pages until they take input.
void open_setting_page(u8 page) {
    // Page 18 opens the direction pages and 14 the extra options; step 4 is the one that takes
    // input. The wait is bounded at 50 frames, and a failed ASSERT_EQ returns from this helper
    // only, so the calling test still runs on.
    start_menu_task();
    Present_Mode = 1;
    Page_Max = 6; // as the list found it
    menu->r_no[1] = page;
    for (int i = 0; i < 50 && menu->r_no[2] != 4; i++) frame();
    ASSERT_EQ(menu->r_no[2], 4);
    g_menu_calls.clear();
}

// The navigation value sits just after the page's last setting row: 0 is previous, 1 the middle
// word, 2 next. Both indexes are read at the call, so after a page flip nav() refers to another
// cell.
s8 &nav() { return system_dir[1].contents[Menu_Page][Menu_Max]; }

// Page_Data holds the number of setting rows, which makes it the index of the navigation row too.
// With 6 settings they fill rows 0 to 5 and the navigation takes row 6, its maximum of 2 giving
// three words.
TEST(MenuTables, DirectionPagesEndWithTheirNavigationRow) {
    for (int page = 0; page < 10; page++) {
        ASSERT_LE(Page_Data[page], 6);
        ASSERT_GE(Page_Data[page], 3);
        for (int row = 0; row < Page_Data[page]; row++) {
            EXPECT_GE(Dir_Menu_Max_Data[page][row], 1) << page << row;
        }
        if (page != 2) {
            EXPECT_EQ(Dir_Menu_Max_Data[page][Page_Data[page]], 2) << page;
        }
    }
}

TEST(DirectionList, SwitchFollowsEveryFrameAndRowsLead) {
    open_list();
    // Page_Max is the last page's index, not a count: paging back from page 0 lands on 6.
    EXPECT_EQ(Page_Max, 6);
    Menu_Cursor_Y[0] = 0;
    press(0x04);
    EXPECT_EQ(staged(72), 1);
    EXPECT_EQ(Direction_Working[1], 1);
    EXPECT_EQ(Direction_Working[4], 1);
    EXPECT_EQ(Direction_Working[5], 1);
    EXPECT_EQ(Direction_Working[3], 0);
    // Changing the staged byte without a press shows that the working values are copied on each
    // frame, not only when the switch is stepped.
    staged(72) = 0;
    frame();
    EXPECT_EQ(Direction_Working[5], 0);
    press(0x100); // confirm on the switch does nothing
    EXPECT_EQ(menu->r_no[2], 3);
    for (int row = 1; row <= 3; row++) {
        open_list();
        Menu_Cursor_Y[0] = (s8)row;
        frame(0x100);
        EXPECT_EQ(Order[109], 4);
        while (menu->r_no[1] == 5) frame();
        // Rows 1, 2 and 3 lead to phases 18, 19 and 20.
        EXPECT_EQ(menu->r_no[1], row + 17);
    }
    open_list();
    frame(0x200);
    EXPECT_EQ(menu->r_no[1], 1);
}

// EXIT, or cancel on any row, goes back to the mode select at once.
TEST(DirectionList, ExitOrCancelReturnsAtOnce) {
    // Row 4 is EXIT and needs confirm (0x100); cancel (0x200) is tried on the switch and on a
    // middle row. One frame must be enough, while rows 1 to 3 stay in phase 5 for a while after
    // the press.
    struct Case { int row; u16 sw; } cases[] = {{4, 0x100}, {0, 0x200}, {2, 0x200}};
    for (const Case &c : cases) {
        open_list();
        Menu_Cursor_Y[0] = (s8)c.row;
        frame(c.sw);
        EXPECT_EQ(menu->r_no[1], 1) << c.row;
        EXPECT_EQ(menu->r_no[2], 0) << c.row;
        EXPECT_EQ(Menu_Suicide[0], 0) << c.row;
        EXPECT_EQ(Menu_Suicide[1], 1) << c.row;
        EXPECT_EQ(Order[109], 4) << c.row;
        EXPECT_EQ(Order_Timer[109], 4) << c.row;
        EXPECT_EQ(calls_of("SE_selected"), 1) << c.row;
    }
}

TEST(DirectionPages, CursorWrapsOverTheNavigationRow) {
    open_setting_page(18);
    EXPECT_EQ(Menu_Max, 6);
    // Up from row 0 wraps to the navigation row, whose middle word has help 117; down from there
    // wraps back to row 0.
    press(0x01);
    EXPECT_EQ(Menu_Cursor_Y[0], 6);
    EXPECT_EQ(Message_Data[0].request, 117);
    press(0x02);
    EXPECT_EQ(Menu_Cursor_Y[0], 0);
    EXPECT_EQ(Message_Data[0].request, 1);
    press(0x02);
    EXPECT_EQ(Message_Data[0].request, 3);
    EXPECT_EQ(Message_Data[0].pos_y, 62);
    EXPECT_EQ(Message_Data[0].order, 1);
    // With Japanese text the Japanese table tells the message's height.
    D_007AA5F1 = 1;
    // Going up to row 0 and back down to row 1 requests the same message again, now placed by the
    // other language's table: 54 instead of 62.
    press(0x01);
    press(0x02);
    EXPECT_EQ(Message_Data[0].request, 3);
    EXPECT_EQ(Message_Data[0].pos_y, 54);
    D_007AA5F1 = 0;
}

TEST(DirectionPages, NavigationFlipsPagesAtItsEnds) {
    // At word 0 left goes back a page, at word 2 right goes on. The last two cases wrap, 6 to 0
    // and 0 to 6.
    struct Case { s8 nav; u16 sw; u8 from; u8 to; } cases[] = {
        {0, 0x04, 2, 1}, {2, 0x08, 2, 3}, {2, 0x08, 6, 0}, {0, 0x04, 0, 6},
    };
    for (const Case &c : cases) {
        open_setting_page(18);
        Menu_Page = c.from;
        // Must follow the change of Menu_Page and come before the cursor is placed, since it sets
        // Menu_Max for the new page.
        Setup_Next_Page(menu);
        Menu_Cursor_Y[0] = (s8)Menu_Max;
        frame();
        nav() = c.nav;
        frame(c.sw);
        EXPECT_EQ(Menu_Page, c.to) << (int)c.from << " " << c.sw;
        EXPECT_EQ(menu->r_no[2], 1);
        for (int i = 0; i < 20 && menu->r_no[2] != 4; i++) frame();
        // Menu_Page changes on the press itself; Menu_Page_Buff is compared only once the new page
        // takes input again.
        EXPECT_EQ(Menu_Page_Buff, c.to);
        EXPECT_EQ(Menu_Cursor_Y[0], 0);
    }
}

TEST(DirectionPages, NavigationHelpAndConfirm) {
    open_setting_page(18);
    Menu_Cursor_Y[0] = (s8)Menu_Max;
    frame();
    EXPECT_EQ(nav(), 1);
    press(0x08);
    EXPECT_EQ(nav(), 2);
    EXPECT_EQ(Message_Data[0].request, 118);
    press(0x100); // confirm on "next"
    EXPECT_EQ(Menu_Page, 1);
    // Confirm on "previous" flips back a page, on the middle word it leaves.
    for (s8 word : {0, 1}) {
        open_setting_page(18);
        Menu_Page = 2;
        Setup_Next_Page(menu);
        Menu_Cursor_Y[0] = (s8)Menu_Max;
        frame();
        nav() = word;
        press(0x100);
        if (word == 0) {
            EXPECT_EQ(Menu_Page, 1);
        } else {
            // The middle word leaves the pages through the same step 5 as cancel does.
            EXPECT_EQ(menu->r_no[2], 5) << "leaving";
            EXPECT_EQ(Menu_Suicide[2], 1);
        }
    }
}

TEST(DirectionPages, PageButtonsAndBackChangeNoValue) {
    for (u16 sw : {0x40, 0x400}) {
        open_setting_page(18);
        // The cursor stands on a setting row, where a press mistaken for a value step would show
        // up in the comparison of the whole table.
        Menu_Cursor_Y[0] = 3;
        frame();
        s8 before[10][7];
        memcpy(before, system_dir[1].contents, sizeof before);
        frame(sw);
        EXPECT_EQ(Menu_Page, sw == 0x40 ? 1 : 6);
        EXPECT_EQ(memcmp(before, system_dir[1].contents, sizeof before), 0);
    }
    open_setting_page(18);
    frame(0x8000);
    frame();
    EXPECT_EQ(menu->r_no[2], 4);
    EXPECT_EQ(Menu_Page, 0);
}

TEST(DirectionPages, ValuesWrapAndConfirmSteps) {
    open_setting_page(18);
    Menu_Cursor_Y[0] = 3; // page 0 row 3 runs 0 to 3
    // Left from 0 wraps to 3, confirm steps up and wraps to 0, then right gives 1. Each of the
    // three changes plays one sound.
    press(0x04);
    EXPECT_EQ(system_dir[1].contents[0][3], 3);
    press(0x100);
    EXPECT_EQ(system_dir[1].contents[0][3], 0);
    press(0x08);
    EXPECT_EQ(system_dir[1].contents[0][3], 1);
    EXPECT_EQ(calls_of("SE_dir_cursor_move"), 3);
}

TEST(DirectionPages, LeavingFadesBackToTheList) {
    open_setting_page(18);
    frame(0x200);
    EXPECT_EQ(menu->r_no[2], 5);
    EXPECT_EQ(Menu_Suicide[2], 1);
    while (menu->r_no[1] == 18) frame();
    EXPECT_EQ(menu->r_no[1], 5);
}

TEST(ExtraOptions, RowSixTakesTheAttractSetAndLeavingCopiesToTraining) {
    open_setting_page(14);
    // The helper left 6 here, so the extra options must set their own last page, 3.
    EXPECT_EQ(Page_Max, 3);
    EXPECT_EQ(calls_of("effect_C4_init"), 0);
    // Every byte of set 0 becomes 2, which marks whatever is copied from it. Finding 2 at page 1
    // row 3 while page 0 is shown proves that the copy reaches beyond the visible page.
    memset(&save_w[0].extra_option, 2, sizeof save_w[0].extra_option);
    Menu_Cursor_Y[0] = 6;
    frame();
    frame(0x100);
    EXPECT_EQ(save_w[1].extra_option.contents[1][3], 2);
    EXPECT_EQ(menu->r_no[1], 14);
    EXPECT_EQ(Menu_Page, 0);
    // Changed after the copy, so finding 1 in set 4 shows that leaving hands on the current values
    // of set 1, not those of set 0.
    save_w[1].extra_option.contents[3][5] = 1;
    Menu_Page = 3;
    frame(0x200);
    EXPECT_EQ(menu->r_no[1], 7);
    EXPECT_EQ(save_w[4].extra_option.contents[3][5], 1);
    EXPECT_EQ(save_w[5].extra_option.contents[0][0], 2);
    EXPECT_EQ(Order[115], 4);
}

// Only row 6 of page 0 takes the attract set; confirm on row 6 of page 1 or
// on row 5 of page 0 steps that row's own value.
TEST(ExtraOptions, ConfirmOnOtherRowsStepsTheirOwnValue) {
    // One case keeps the row and changes the page, the other keeps the page and changes the row.
    // With set 1 at 0 and set 0 at 2, a step gives 1 where a wrong copy would give 2.
    struct Case { u8 page; s8 row; s8 stepped; } cases[] = {{1, 6, 1}, {0, 5, 1}};
    for (const Case &c : cases) {
        open_setting_page(14);
        memset(&save_w[0].extra_option, 2, sizeof save_w[0].extra_option);
        memset(&save_w[1].extra_option, 0, sizeof save_w[1].extra_option);
        Menu_Page = c.page;
        Setup_Next_Page(menu);
        Menu_Cursor_Y[0] = c.row;
        frame();
        frame(0x100);
        EXPECT_EQ(save_w[1].extra_option.contents[c.page][c.row], c.stepped) << (int)c.page;
        EXPECT_EQ(save_w[1].extra_option.contents[1][3], 0) << (int)c.page << " set 0 not taken";
        EXPECT_EQ(save_w[1].extra_option.contents[0][0], 0) << (int)c.page;
        EXPECT_EQ(menu->r_no[1], 14);
    }
}

TEST(ExtraOptions, HelpMessagesAndSilentRow) {
    open_setting_page(14);
    Menu_Page = 2;
    Setup_Next_Page(menu);
    EXPECT_EQ(Menu_Max, 4);
    EXPECT_EQ(calls_of("effect_C4_init 1"), 4);
    press(0x02);
    EXPECT_EQ(Message_Data[0].request, 17);
    // From row 1, two presses up pass row 0 and wrap to the navigation row at 4.
    press(0x01);
    press(0x01);
    EXPECT_EQ(Message_Data[0].request, 33);
    // The navigation's help stands where the extras' table puts it.
    press(0x08);
    EXPECT_EQ(Message_Data[0].request, 34);
    press(0x04);
    EXPECT_EQ(Message_Data[0].request, 33);
    EXPECT_EQ(Message_Data[0].pos_y, 54);
    Menu_Page = 0;
    Setup_Next_Page(menu);
    // The log is not cleared between the two layouts, so page 0's six calls add to page 2's four.
    EXPECT_EQ(calls_of("effect_C4_init 1"), 4 + 6);
    // Row 4 is the silent one: its value still steps from 0 to 1, but no cursor sound is played.
    Menu_Cursor_Y[0] = 4;
    frame();
    g_menu_calls.clear();
    press(0x08);
    EXPECT_EQ(save_w[1].extra_option.contents[0][4], 1);
    EXPECT_EQ(calls_of("SE_dir_cursor_move"), 0);
}

} // namespace
