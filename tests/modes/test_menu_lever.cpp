// The menu lever's auto-repeat and the shared cursor mover, run against a
// fake pad and a counting cursor sound.
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "menu.h"
#include "host/ks_input.h"
#include "menu_fakes.h"

namespace {

// Puts the fakes, both pads' switch words, the cursors and the repeat state back to a known start,
// so that no test depends on the one before it. Lever tests then write the current word to plsw_00
// and the previous frame's to plsw_01 before asking Check_Menu_Lever, while cursor tests hand a
// switch word straight to MC_Move_Sub. Whatever a test wants different has to be set after this
// call.
void reset_menu_input() {
    menu_fakes_reset();
    memset(plsw_00, 0, sizeof plsw_00);
    memset(plsw_01, 0, sizeof plsw_01);
    memset(PLsw, 0, sizeof PLsw);
    memset(Menu_Cursor_Y, 0, sizeof Menu_Cursor_Y);
    Menu_Common_Init();
    Connect_Status = 1;
    IO_Result = 0;
    D_00796884 = 0;
}

// Holds `sw` for `frames` frames from frame 0 and lists the frames on which
// the lever answered.
std::vector<int> frames_answered(u16 sw, int frames) {
    reset_menu_input();
    std::vector<int> hits;
    // With no previous switches, frame 0 counts as a new press and answers at once.
    u16 before = 0;
    for (int f = 0; f < frames; f++) {
        plsw_00[0] = sw;
        plsw_01[0] = before;
        before = sw;
        if (Check_Menu_Lever(0, 0) != 0) {
            hits.push_back(f);
        }
    }
    return hits;
}

TEST(MenuLever, DelayTableHoldsFirstAndSpeedsUpVertically) {
    EXPECT_EQ(Menu_Deley_Time[0], 15);
    EXPECT_EQ(Menu_Deley_Time[3], 15);
    EXPECT_GT(Menu_Deley_Time[0], Menu_Deley_Time[1]);
    EXPECT_GT(Menu_Deley_Time[1], Menu_Deley_Time[2]);
    EXPECT_EQ(Menu_Deley_Time[4], Menu_Deley_Time[3]);
    EXPECT_EQ(Menu_Deley_Time[5], Menu_Deley_Time[3]);
}

TEST(MenuLever, RepeatFramesOfAHeldLever) {
    // The gaps are 15, 10, 6 and 6 frames: 0 + 15 = 15, + 10 = 25, + 6 = 31, + 6 = 37. The
    // shortest delay then stays in use.
    EXPECT_EQ(frames_answered(0x02, 40), (std::vector<int>{0, 15, 25, 31, 37}));
    EXPECT_EQ(frames_answered(0x01, 32), (std::vector<int>{0, 15, 25, 31}));
    EXPECT_EQ(frames_answered(0x08, 46), (std::vector<int>{0, 15, 30, 45}));
    EXPECT_EQ(frames_answered(0x04, 31), (std::vector<int>{0, 15, 30}));
}

TEST(MenuLever, ReleaseRestartsTheRepeat) {
    reset_menu_input();
    // Frames 0 to 25 cover the press and the repeats on 15 and 25, which leaves the delay index on
    // its last step, 2.
    for (int f = 0; f < 26; f++) {
        // The old word is kept before the new one is written, so the first pass sees a change from
        // 0 to down.
        plsw_01[0] = plsw_00[0];
        plsw_00[0] = 0x02;
        Check_Menu_Lever(0, 0);
    }
    EXPECT_EQ(Deley_Shot_No[0], 2);
    plsw_01[0] = 0x02;
    plsw_00[0] = 0;
    EXPECT_EQ(Check_Menu_Lever(0, 0), 0);
    EXPECT_EQ(Deley_Shot_No[0], 0);
    EXPECT_EQ(Deley_Shot_Timer[0], 15);
}

TEST(MenuLever, NewButtonWinsOverTheHeldDirection) {
    reset_menu_input();
    plsw_01[0] = 0x02;
    plsw_00[0] = 0x02 | 0x100;
    Deley_Shot_Timer[0] = 1; // a repeat would fall due now
    EXPECT_EQ(Check_Menu_Lever(0, 0), 0x100);
    // A new direction beside a held one gives only the new direction.
    plsw_01[1] = 0x01;
    plsw_00[1] = 0x01 | 0x08;
    EXPECT_EQ(Check_Menu_Lever(1, 0), 0x08);
}

TEST(MenuLever, SourceFlagTakesTheNewPressesFromThePad) {
    reset_menu_input();
    // Only PLsw is filled and plsw_00 stays zero, so the press shows up with the source flag set
    // and not without it.
    PLsw[1][0] = 0x200;
    PLsw[1][1] = 0;
    EXPECT_EQ(Check_Menu_Lever(1, 0), 0);
    EXPECT_EQ(Check_Menu_Lever(1, 1), 0x200);
}

TEST(MenuCursor, ButtonsAndSidewaysGiveTheirResultWithoutMoving) {
    // 0x03 is up and down together and 0x300 is two buttons together; such pairs give 0 and do not
    // fall back to one of the two.
    struct Case { u16 sw; u16 expected; } cases[] = {
        {0x04, 0}, {0x08, 0}, {0x03, 0}, {0x100, 0x100}, {0x200, 0x200},
        {0x4000, 0x4000}, {0x300, 0}, {0x1000, 0},
    };
    for (const Case &c : cases) {
        reset_menu_input();
        Menu_Cursor_Y[0] = 2;
        // The leftover 77 shows that IO_Result is written even when the result is 0.
        IO_Result = 77;
        EXPECT_EQ(MC_Move_Sub(c.sw, 7, 255, 0), c.expected) << c.sw;
        EXPECT_EQ(IO_Result, c.expected) << c.sw;
        EXPECT_EQ(Menu_Cursor_Y[0], 2) << c.sw;
        EXPECT_EQ(calls_of("SE_cursor_move"), 0) << c.sw;
    }
}

TEST(MenuCursor, LockedWhileItemsSlideIn) {
    reset_menu_input();
    Menu_Cursor_Move = 3;
    EXPECT_EQ(MC_Move_Sub(0x02, 7, 255, 0), 0);
    EXPECT_EQ(MC_Move_Sub(0x100, 7, 255, 0), 0);
    EXPECT_EQ(Menu_Cursor_Y[0], 0);
    EXPECT_EQ(IO_Result, 0);
    EXPECT_EQ(calls_of("SE_cursor_move"), 0);
}

TEST(MenuCursor, WrapsAtBothEndsWithSound) {
    reset_menu_input();
    // The second argument is the last row, not the number of rows, so up from row 0 lands on 5.
    EXPECT_EQ(MC_Move_Sub(0x01, 5, 255, 0), 1);
    EXPECT_EQ(Menu_Cursor_Y[0], 5);
    EXPECT_EQ(MC_Move_Sub(0x02, 5, 255, 0), 2);
    EXPECT_EQ(Menu_Cursor_Y[0], 0);
    EXPECT_EQ(calls_of("SE_cursor_move"), 2);
    // The second cursor moves on its own.
    EXPECT_EQ(MC_Move_Sub(0x02, 5, 255, 1), 2);
    EXPECT_EQ(Menu_Cursor_Y[1], 1);
    EXPECT_EQ(Menu_Cursor_Y[0], 0);
}

// Walks the cursor over a full cycle in each direction from `start` and
// lists the rows it rested on.
std::vector<int> rows_visited(s32 menu_id, s16 menu_max, s16 cansel, u8 connect, int start, u16 dir) {
    reset_menu_input();
    // These follow the reset, which puts the menu id and the start row to 0 and the connection to
    // 1.
    D_00796884 = menu_id;
    Connect_Status = connect;
    Menu_Cursor_Y[0] = (s8)start;
    std::vector<int> rows;
    // This makes menu_max + 1 moves, a full cycle when no row is skipped. With skipped rows the
    // walk runs on past its start, as in 2, 3, 1, 2.
    for (int i = 0; i <= menu_max; i++) {
        MC_Move_Sub(dir, menu_max, cansel, 0);
        rows.push_back(Menu_Cursor_Y[0]);
    }
    return rows;
}

TEST(MenuCursor, RowsPassedOverByMenuIdAndSecondPad) {
    // The cancel row is passed over only while connect is 0. Other rows go by menu id: 3 and 7 for
    // id 10, 0 to 2 for id 12, 2 for id 13, and 1 for id 19 unless the cancel row is 0. The rules
    // add up: with id 13, one pad and cancel row 1, down from 0 passes 1 and 2 and rests on 3.
    struct Case {
        const char *name;
        s32 menu_id;
        s16 menu_max, cansel;
        u8 connect;
        int start;
        std::vector<int> down, up;
    } cases[] = {
        {"one pad, cancel row 1", 20, 7, 1, 0, 0, {2, 3, 4, 5, 6, 7, 0, 2}, {7, 6, 5, 4, 3, 2, 0, 7}},
        {"two pads, cancel row 1", 20, 7, 1, 1, 0, {1, 2, 3, 4, 5, 6, 7, 0}, {7, 6, 5, 4, 3, 2, 1, 0}},
        {"one pad, cancel row 0", 0, 3, 0, 0, 1, {2, 3, 1, 2}, {3, 2, 1, 3}},
        {"button config", 10, 10, 255, 1, 2, {4, 5, 6, 8, 9, 10, 0, 1, 2, 4, 5}, {1, 0, 10, 9, 8, 6, 5, 4, 2, 1, 0}},
        {"sound", 12, 6, 255, 1, 3, {4, 5, 6, 3, 4, 5, 6}, {6, 5, 4, 3, 6, 5, 4}},
        {"save and load", 13, 3, 255, 1, 1, {3, 0, 1, 3}, {0, 3, 1, 0}},
        {"save and load, one pad, cancel 1", 13, 3, 1, 0, 0, {3, 0, 3, 0}, {3, 0, 3, 0}},
        {"after replay", 19, 2, 255, 1, 0, {2, 0, 2}, {2, 0, 2}},
        {"after replay, cancel row 0", 19, 2, 0, 1, 0, {1, 2, 0}, {2, 1, 0}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(rows_visited(c.menu_id, c.menu_max, c.cansel, c.connect, c.start, 0x02), c.down) << c.name;
        EXPECT_EQ(rows_visited(c.menu_id, c.menu_max, c.cansel, c.connect, c.start, 0x01), c.up) << c.name;
    }
}

TEST(MenuCommon, InitResetsRepeatLockAndPlus) {
    Deley_Shot_No[0] = Deley_Shot_No[1] = 2;
    Deley_Shot_Timer[0] = Deley_Shot_Timer[1] = 3;
    Menu_Cursor_Move = 4;
    r_no_plus = 9;
    Menu_Common_Init();
    EXPECT_EQ(Deley_Shot_No[0] + Deley_Shot_No[1], 0);
    EXPECT_EQ(Deley_Shot_Timer[0], 15);
    EXPECT_EQ(Deley_Shot_Timer[1], 15);
    EXPECT_EQ(Menu_Cursor_Move, 0);
    EXPECT_EQ(r_no_plus, 0);
    // Four different values show up any mix-up of the two pads or of the current and previous
    // words.
    PLsw[0][0] = 0x11;
    PLsw[0][1] = 0x22;
    PLsw[1][0] = 0x33;
    PLsw[1][1] = 0x44;
    Setup_Pad_or_Stick();
    EXPECT_EQ(plsw_00[0], 0x11);
    EXPECT_EQ(plsw_01[0], 0x22);
    EXPECT_EQ(plsw_00[1], 0x33);
    EXPECT_EQ(plsw_01[1], 0x44);
}

} // namespace
