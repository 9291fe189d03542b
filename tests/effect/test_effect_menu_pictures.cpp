// The menu pictures, cursor, signs, windows, help line and item pictures.
#include <gtest/gtest.h>

#include <string.h>

#include <map>

#include "Manage.h"
#include "PAUSE.h"
#include "SYS_sub.h"
#include "bg.h"
#include "eff04.h"
#include "eff40.h"
#include "eff45.h"
#include "eff57.h"
#include "eff66.h"
#include "eff91.h"
#include "menu.h"
#include "menu_obj_fakes.h"
#include "message.h"

// Scripted message layout: per message number the glyphs it lays out.
static std::map<int, std::vector<CONN>> g_messages;
// Replaces the message lookup that the menu code calls. It logs the kind, index and number in
// ef_calls, then copies the glyphs scripted for that number into wk. A number without a script
// returns 0 and leaves wk untouched; a script is copied whole, so it must fit wk->conn.
s32 get_message_conn_data(WORK_Other_CONN *wk, s16 kind, s16 index, s16 msg) {
    ef_calls.push_back("message " + std::to_string(kind) + " " + std::to_string(index) + " " + std::to_string(msg));
    auto it = g_messages.find(msg);
    if (it == g_messages.end()) return 0;
    wk->num_of_conn = (s16)it->second.size();
    for (size_t i = 0; i < it->second.size(); i++) wk->conn[i] = it->second[i];
    return 1;
}

namespace {

// The objects are driven through globals: a test writes a command into Order and its delay into
// Order_Timer, runs mf_frame once per game frame, and reads what mf_drawn holds for the object's
// slot. A command has to be written before the frame that is to act on it.
class MenuPictures : public ::testing::Test {
  protected:
    // Besides calling mf_reset it clears the message scripts, Message_Data, vm_w and both operator
    // flags, because these globals would otherwise carry one test's values into the next.
    // BlockCountDigits also calls it by hand between its cases, so it must stay repeatable within
    // one test.
    void SetUp() override {
        mf_reset();
        g_messages.clear();
        memset(Message_Data, 0, sizeof Message_Data);
        memset(&vm_w, 0, sizeof vm_w);
        Round_Operator[0] = Round_Operator[1] = 0;
    }
    // Gives the slot at the tail of list 4. That is the object just made only until another one is
    // created, so read it before the next init call.
    static int last() { return tail_ix[4]; }
};

TEST_F(MenuPictures, TitleLeavesThenItsPlate) {
    ASSERT_EQ(effect_57_init(10, 3, 0, 63, 2), 0);
    int title = mf_find(57), plate = mf_find(62);
    ASSERT_GE(plate, 0);
    // Command 3 with delay 1 puts the title on its place in the next frame, without a slide. The
    // plate appears in that same frame at z 71, just behind a title at z 70, since smaller z
    // values lie further in front.
    Order[10] = 3;
    Order_Timer[10] = 1;
    mf_frame();
    EXPECT_EQ(mf_drawn(title)->disp, 1);
    EXPECT_EQ(mf_drawn(plate)->kind, "boxA");
    EXPECT_EQ(mf_drawn(plate)->z, 71);
    EXPECT_EQ(mf_drawn(plate)->clear, 179);
    Order[10] = 4;
    Order_Timer[10] = 4;
    // With delay 4 the title survives three frames and is freed by the fourth. The plate goes one
    // frame after its title, so both lookups are needed to see the order in which they leave.
    for (int f = 1; f <= 3; f++) {
        mf_frame();
        EXPECT_EQ(mf_find(57), title) << f;
    }
    mf_frame();
    EXPECT_EQ(mf_find(57), -1);
    EXPECT_EQ(mf_find(62), plate);
    mf_frame();
    EXPECT_EQ(mf_find(62), -1);
}

TEST_F(MenuPictures, TitleSlidesInFromTheLeft) {
    bg_w.bgw[0].wxy[0].disp.pos = 100;
    effect_57_init(10, 3, 0, 63, 0);
    int title = last();
    Order[10] = 1;
    // Delay 2 costs one hidden frame; the second frame shows the title at its starting point, 100
    // - 384 = -284.
    Order_Timer[10] = 2;
    mf_frame();
    EXPECT_EQ(mf_drawn(title)->disp, 0);
    mf_frame();
    EXPECT_EQ(mf_drawn(title)->disp, 1);
    EXPECT_EQ(mf_drawn(title)->x, 100 - 384);
    EXPECT_EQ(mf_drawn(title)->y, 236);
    EXPECT_EQ(mf_drawn(title)->z, 70);
    // 16, 16.5, 17, ... pixels a frame until it stands on its place.
    int frames = 0;
    // The way is 384 pixels long. After 18 moves 19.5 pixels are left, and the nineteenth step of
    // 25 would carry the title to 105.5, so it is set on 100 instead and the command is cleared.
    // The limit of 40 frames ends the loop should the command never clear.
    while (Order[10] == 1 && frames < 40) {
        mf_frame();
        frames++;
    }
    EXPECT_EQ(frames, 19);  // after 18 moves 364.5 pixels, after 19 389.5
    EXPECT_EQ(mf_drawn(title)->x, 100);
}

// A title's option: 1 also starts the fade in from black (event 4 after 1
// frame, draw priority 78), 2 its plate; a title of option 999 appears in
// front, at z 30.
TEST_F(MenuPictures, TitleOptionsChooseItsFadeItsPlateAndItsDepth) {
    struct {
        s16 option;
        bool fade, plate;
        int z;
    } rows[] = {{0, false, false, 70}, {1, true, false, 70}, {2, false, true, 70}, {999, false, false, 30}};
    for (auto r : rows) {
        SCOPED_TRACE(r.option);
        mf_reset();
        // Both background positions are nonzero so that the expected x and y prove that the title
        // follows the background: x is 100 and y is 4 + 236 = 240.
        bg_w.bgw[0].wxy[0].disp.pos = 100;
        bg_w.bgw[0].wxy[1].disp.pos = 4;
        ASSERT_EQ(effect_57_init(10, 3, 0, 63, r.option), 0);
        int title = mf_find(57);
        int fade = mf_find(58);
        // mf_find gives -1 when no object has the id, so comparing that result with the row's flag
        // checks both that the fade exists where it should and that it is absent elsewhere.
        EXPECT_EQ(fade != -1, r.fade);
        if (fade != -1) {
            const WORK *f = EFFECT_SLOT(fade);
            EXPECT_EQ(f->routine_no[1], 4);
            EXPECT_EQ(f->dir_timer, 1);
            EXPECT_EQ(f->dir_old, 1);
            EXPECT_EQ(f->direction, 78);
        }
        EXPECT_EQ(mf_find(62) != -1, r.plate);
        Order[10] = 3;
        Order_Timer[10] = 1;
        mf_frame();
        ASSERT_NE(mf_drawn(title), nullptr);
        EXPECT_EQ(mf_drawn(title)->disp, 1);
        EXPECT_EQ(mf_drawn(title)->x, 100);
        EXPECT_EQ(mf_drawn(title)->y, 4 + 236);
        EXPECT_EQ(mf_drawn(title)->z, r.z);
    }
}

TEST_F(MenuPictures, SaveLoadTitleDrawsThroughTheScoreScreen) {
    // The title's second init argument picks the entry, counted from zero. Title 4 therefore draws
    // sprite 5 in the ordinary way, while title 5 falls on the entry with 28550 and has to go
    // through the separate save and load drawing.
    ef_anims[63] = {{8, 1, 0}, {8, 2, 0}, {8, 3, 0}, {8, 4, 0}, {8, 5, 0}, {8, 28550, 0}, {8, 7, 0}};
    effect_57_init(10, 5, 0, 63, 0);
    int save = last();
    effect_57_init(11, 4, 0, 63, 0);
    int other = last();
    Order[10] = Order[11] = 3;
    Order_Timer[10] = Order_Timer[11] = 1;
    mf_frame();
    EXPECT_EQ(mf_drawn(save)->kind, "saveload");
    EXPECT_EQ(mf_drawn(other)->kind, "draw4");
    EXPECT_EQ(mf_drawn(other)->sprite, 5);
}

TEST_F(MenuPictures, CursorWaitsThenFollowsRowWithoutSliding) {
    bg_w.bgw[0].wxy[0].disp.pos = 10;
    effect_04_init(0, 1, 0, 72);
    int cur = last();
    Menu_Cursor_Y[0] = 2;
    for (int f = 1; f <= 20; f++) {
        mf_frame();
        const ef_draw_rec *r = mf_drawn(cur);
        // Either no draw record or a record with disp 0 counts as invisible, so the test fixes
        // only that nothing shows during the first 20 frames, not how the cursor stays hidden.
        EXPECT_TRUE(r == nullptr || r->disp == 0) << f;
    }
    mf_frame();
    ASSERT_NE(mf_drawn(cur), nullptr);
    EXPECT_EQ(mf_drawn(cur)->disp, 1);
    EXPECT_EQ(mf_drawn(cur)->x, 10 + 48);
    EXPECT_EQ(mf_drawn(cur)->y, 120);
    EXPECT_EQ(mf_drawn(cur)->z, 72);
    // Moving from row 2 to row 6 changes x by 64 and y by 88 within a single frame. An
    // intermediate position here would mean that the cursor had begun to slide.
    Menu_Cursor_Y[0] = 6;
    mf_frame();
    EXPECT_EQ(mf_drawn(cur)->x, 10 + 112);
    EXPECT_EQ(mf_drawn(cur)->y, 32);
}

TEST_F(MenuPictures, WindowCommands) {
    // A flash ends on 128.
    effect_66_init(20, 12, 0, 0, 71, 2, 0);
    int win = last();
    Order[20] = 6;
    Order_Timer[20] = 1;
    mf_frame();
    EXPECT_EQ(mf_drawn(win)->clear, 0);
    EXPECT_EQ(mf_drawn(win)->y, 204);
    std::vector<int> seen;
    // The command is tested before the frame runs, so the frame that clears it is still recorded.
    // That gives three rounds of 128, 255, 128, 0 and the closing 128, thirteen values in all; the
    // 0 of the first frame was checked above and is not among them.
    while (Order[20] == 6 && seen.size() < 20) {
        mf_frame();
        seen.push_back(mf_drawn(win)->clear);
    }
    EXPECT_EQ(seen, (std::vector<int>{128, 255, 128, 0, 128, 255, 128, 0, 128, 255, 128, 0, 128}));
    mf_frame();
    EXPECT_EQ(mf_drawn(win)->clear, 128);

    // A pulse falls by 8 to 0, rises to 127 and repeats.
    Order[20] = 2;
    Order_Timer[20] = 1;
    // This frame only takes the command up; the values are collected from the next one. Starting
    // at 128, entry i of the fall is 128 - 8 * (i + 1), which gives 120 at 0 and 0 at 15. The rise
    // would reach 128 at entry 31 but is held at 127, so the next fall continues with 119.
    mf_frame();
    std::vector<int> pulse;
    for (int f = 0; f < 40; f++) {
        mf_frame();
        pulse.push_back(mf_drawn(win)->clear);
    }
    EXPECT_EQ(pulse[0], 120);
    EXPECT_EQ(pulse[15], 0);
    EXPECT_EQ(pulse[16], 8);
    EXPECT_EQ(pulse[31], 127);
    EXPECT_EQ(pulse[32], 119);
    // A pulse never finishes by itself: the command stays set until another one is written over
    // it, unlike the flash, which clears its own.
    EXPECT_EQ(Order[20], 2);

    // Hide, then leave after its delay.
    Order[20] = 5;
    mf_frame();
    EXPECT_EQ(mf_drawn(win)->disp, 0);
    Order[20] = 4;
    // Delay 2 keeps the object for one more frame and frees it in the second, even though it is
    // already hidden.
    Order_Timer[20] = 2;
    mf_frame();
    EXPECT_NE(mf_find(66), -1);
    mf_frame();
    EXPECT_EQ(mf_find(66), -1);
}

TEST_F(MenuPictures, BoxesAndPauseWindows) {
    // With -1 for both group and entry the window has no picture, and the last argument selects a
    // plain box instead. The casts are needed because these values have the top bit set and the
    // parameter is a signed 16-bit number.
    effect_66_init(30, 8, 0, 0, -1, -1, (s16)0x800E);
    int box = last();
    WORK *b = EFFECT_SLOT(box);
    EXPECT_EQ(b->shell_ix[0], -176);
    EXPECT_EQ(b->shell_ix[1], 352);
    EXPECT_EQ(b->shell_ix[2], -32);
    EXPECT_EQ(b->shell_ix[3], 192);
    EXPECT_EQ(b->charset_id, 1);
    EXPECT_EQ(b->my_col_code, 1);
    effect_66_init(31, 9, 0, 0, -1, -1, (s16)0x8009);
    EXPECT_EQ(EFFECT_SLOT(last())->my_col_code, 3);
    effect_66_init(32, 10, 0, 0, -1, -1, (s16)0xC005);
    int p5 = last();
    effect_66_init(33, 2, 0, 0, -1, -1, (s16)0xC00A);
    int pa = last();
    effect_66_init(34, 2, 0, 0, -1, -1, (s16)0xC004);
    int p4 = last();
    effect_66_init(35, 2, 0, 0, -1, -1, (s16)0xC005);  // any window but 10 at x 80
    int p5other = last();
    for (int s = 30; s <= 35; s++) {
        Order[s] = 3;
        Order_Timer[s] = 1;
    }
    // All six windows have the same show command, yet those whose option begins with 0xC leave no
    // draw record while Pause_Down is 0. Setting the flag makes them appear in the next frame
    // without a new command.
    mf_frame();
    EXPECT_EQ(mf_drawn(box)->kind, "boxA");
    EXPECT_EQ(mf_drawn(box)->clear, 77);
    EXPECT_EQ(mf_drawn(box)->x, 0);
    EXPECT_EQ(mf_drawn(box)->y, 64);
    EXPECT_EQ(mf_drawn(p5), nullptr);
    EXPECT_EQ(mf_drawn(pa), nullptr);
    EXPECT_EQ(mf_drawn(p4), nullptr);
    Pause_Down = 1;
    mf_frame();
    ASSERT_NE(mf_drawn(p5), nullptr);
    EXPECT_EQ(mf_drawn(p5)->kind, "boxB");
    EXPECT_EQ(mf_drawn(p5)->x, -96);
    EXPECT_EQ(mf_drawn(p5)->y, 40);
    EXPECT_EQ(mf_drawn(pa)->x, 192);
    EXPECT_EQ(mf_drawn(pa)->y, 76);
    EXPECT_EQ(mf_drawn(pa)->z, 3);
    EXPECT_EQ(mf_drawn(p4)->x, 0);
    EXPECT_EQ(mf_drawn(p4)->y, 40);
    // The same option 0xC005 gives two positions: window 10 stands at x -96 and window 2 at x 80,
    // so the window number has a say as well as the option.
    EXPECT_EQ(mf_drawn(p5other)->x, 80);
    EXPECT_EQ(mf_drawn(p5other)->y, 40);
}

// Windows 7 and 8 slide in from 384 pixels right of their own targets; a
// window of option 1 is drawn at transparency 128.
TEST_F(MenuPictures, WindowSlidesIn) {
    struct {
        s16 id, option;
        int x, clear;  // clear -1: not looked at
    } rows[] = {{8, 0, 168, -1}, {7, 0, -24, -1}, {7, 1, -24, 128}};
    for (auto r : rows) {
        SCOPED_TRACE(std::to_string(r.id) + " option " + std::to_string(r.option));
        mf_reset();
        effect_66_init(40, r.id, 0, 0, 71, 0, r.option);
        int win = last();
        Order[40] = 1;
        Order_Timer[40] = 1;
        mf_frame();
        EXPECT_EQ(mf_drawn(win)->x, r.x + 384);
        EXPECT_EQ(mf_drawn(win)->y, 12);
        EXPECT_EQ(mf_drawn(win)->z, 70);
        if (r.clear >= 0) {
            EXPECT_EQ(mf_drawn(win)->clear, r.clear);
        }
        // Nine frames after it appears, the window stands on its target and its command is
        // cleared. For window 8 that is a way from 168 + 384 = 552 down to 168.
        for (int f = 0; f < 9; f++) mf_frame();
        EXPECT_EQ(mf_drawn(win)->x, r.x);
        EXPECT_EQ(Order[40], 0);
    }
}

TEST_F(MenuPictures, NavigationSigns) {
    Menu_Page_Buff = 2;
    Menu_Max = 5;
    effect_40_init(0, 0, 72, 0, 2, 1);
    int exit = last();
    effect_40_init(0, 1, 73, 0, 2, 1);
    int back = last();
    effect_40_init(1, 3, 75, 0, 2, 2);
    int arrow = last();
    mf_frame();
    EXPECT_EQ(mf_drawn(exit)->clear, 128);
    EXPECT_EQ(mf_drawn(exit)->y, 77);
    EXPECT_EQ(mf_drawn(exit)->z, 70);
    EXPECT_EQ(mf_drawn(back)->z, 72);
    EXPECT_EQ(EFFECT_SLOT(arrow)->char_index, 76);
    system_dir[1].contents[2][5] = 1;
    save_w[1].extra_option.contents[2][5] = 2;
    // Row 5 equals Menu_Max, and the saved entries for page 2, row 5 were set just above. Together
    // they make the signs active: the exit sign turns opaque and the arrow changes from script 76
    // to 75.
    Menu_Cursor_Y[0] = 5;
    ef_calls.clear();
    mf_frame();
    EXPECT_EQ(mf_drawn(exit)->clear, 0);
    EXPECT_EQ(EFFECT_SLOT(back)->char_index, 73);
    EXPECT_EQ(EFFECT_SLOT(arrow)->char_index, 75);
    // The saved entries stay as they are and only the cursor leaves the row, which shows that the
    // stored value alone does not keep a sign active.
    Menu_Cursor_Y[0] = 4;
    mf_frame();
    EXPECT_EQ(mf_drawn(exit)->clear, 128);
    EXPECT_EQ(EFFECT_SLOT(arrow)->char_index, 76);
}

TEST_F(MenuPictures, HelpMessageCentredOnWidestLine) {
    // Two lines: 0..40 on the first, 0..88 on the second.
    g_messages[7] = {{0, 0, 0, 1}, {40, 0, 0, 2}, {0, -16, 0, 3}, {88, -16, 0, 4}};
    bg_w.bgw[0].wxy[0].disp.pos = 50;
    Message_Data[1] = {0, 3, 0, 0, 7, 0, 0, 100, 62, 69};
    effect_45_init(1, 0, 2);
    int msg = last();
    mf_frame();
    // The width is the largest glyph x plus one 8-pixel character: 88 + 8 = 96, half of which is
    // 48. The single glyph of message 8 further down gives 8 / 2 = 4 in the same way.
    EXPECT_EQ(mf_drawn(msg)->x, 50 + 100 - 48);
    EXPECT_EQ(mf_drawn(msg)->y, 62);
    EXPECT_EQ(mf_drawn(msg)->z, 69);
    EXPECT_EQ(Message_Data[1].contents, 7);
    EXPECT_EQ(ef_calls.back(), "message 3 0 7");

    // A change: hidden one frame, then after `timer` frames the new text.
    g_messages[8] = {{0, 0, 0, 1}};
    Message_Data[1].order = 1;
    Message_Data[1].request = 8;
    Message_Data[1].timer = 2;
    mf_frame();
    EXPECT_EQ(mf_drawn(msg)->disp, 0);
    mf_frame();
    EXPECT_EQ(mf_drawn(msg)->disp, 0);
    mf_frame();
    EXPECT_EQ(mf_drawn(msg)->disp, 1);
    EXPECT_EQ(mf_drawn(msg)->x, 50 + 100 - 4);
    EXPECT_EQ(Message_Data[1].order, 0);
    // Order 2 hides the line and sets its request to 255 but keeps the object; order 3 is what
    // frees it.
    Message_Data[1].order = 2;
    mf_frame();
    EXPECT_EQ(mf_drawn(msg)->disp, 0);
    EXPECT_EQ(Message_Data[1].request, 255);
    Message_Data[1].order = 3;
    mf_frame();
    EXPECT_EQ(mf_find(45), -1);
}

TEST_F(MenuPictures, BlockCountDigits) {
    // P is the placeholder glyph in a layout and D the glyph of digit 0, so the digit n is
    // expected as D + n.
    const u16 P = 32800, D = 32641;
    struct {
        int msg, blocks;
        std::vector<int> digits;
        std::vector<bool> hidden;
    } cases[] = {
        {22, 7, {7}, {false}},
        {23, 7, {0, 7}, {true, false}},
        {25, 42, {4, 2}, {false, false}},
        {24, 5, {0, 0, 5}, {true, true, false}},
        {24, 105, {1, 0, 5}, {false, false, false}},
    };
    for (auto &c : cases) {
        // The cases share one test body, so the fixture's reset has to be run by hand; otherwise
        // objects and scripts of the previous case would still be there.
        SetUp();
        std::vector<CONN> g = {{0, 0, 0, 65}};
        for (size_t i = 0; i < c.digits.size(); i++) g.push_back({(s16)(8 + 8 * i), 0, 0, P});
        g_messages[c.msg] = g;
        vm_w.Block_Size = (u16)c.blocks;
        Message_Data[0] = {0, 5, 0, 0, (u16)c.msg, 0, 0, 0, 0, 0};
        effect_45_init(0, 0, 2);
        mf_frame();
        const ef_draw_rec *r = mf_drawn(last());
        ASSERT_EQ(r->glyphs.size(), c.digits.size() + 1);
        for (size_t i = 0; i < c.digits.size(); i++) {
            EXPECT_EQ(r->glyphs[i + 1].chr, D + c.digits[i]) << c.msg << " " << i;
            EXPECT_EQ(r->glyphs[i + 1].col, 23);
            // A leading zero keeps its glyph and is moved away by a nonzero ny, so the glyph count
            // never changes. For 105 the middle zero stays visible because a digit other than zero
            // stands before it.
            EXPECT_EQ(r->glyphs[i + 1].ny != 0, c.hidden[i]) << c.msg << " " << c.blocks << " " << i;
        }
    }
}

TEST_F(MenuPictures, ItemPictures) {
    Flash_Synchro = 33;
    effect_91_init(1, 0, 0, 70, 0, 0);
    int first = last();
    effect_91_init(1, 1, 0, 70, 1, 0);
    int second = last();
    Menu_Cursor_Y[1] = 0;
    mf_frame();
    EXPECT_EQ(mf_drawn(first)->x, 104);
    EXPECT_EQ(mf_drawn(first)->y, 95);
    // The selected picture takes its transparency from Flash_Synchro. The second one is at 205
    // rather than the 128 of an ordinary unselected picture, because neither operator flag is set
    // yet.
    EXPECT_EQ(mf_drawn(first)->clear, 33);
    EXPECT_EQ(mf_drawn(second)->clear, 205);
    // With only one of the sides human it stays faded.
    for (int human : {0, 1}) {
        Round_Operator[0] = human == 0;
        Round_Operator[1] = human == 1;
        mf_frame();
        EXPECT_EQ(mf_drawn(second)->clear, 205) << human;
    }
    Round_Operator[0] = Round_Operator[1] = 1;
    Menu_Cursor_Y[1] = 1;
    Menu_Cursor_X[1] = 1;
    mf_frame();
    EXPECT_EQ(mf_drawn(first)->clear, 128);
    EXPECT_EQ(mf_drawn(second)->clear, 0);
}

// An animation or entry the set does not hold leaves the object without a
// picture instead of reading past the set.
TEST_F(MenuPictures, PicturesOutsideTheSetDrawNothing) {
    // Group 200 and entry 120 are tried separately, and the third window, made from group 71 and
    // entry 2, is the control: without it the test would also pass if every window were refused.
    effect_66_init(50, 12, 0, 0, 200, 0, 0);
    int bad_group = last();
    effect_66_init(51, 12, 0, 0, 71, 120, 0);
    int bad_entry = last();
    effect_66_init(52, 12, 0, 0, 71, 2, 0);
    int good = last();
    for (int s = 50; s <= 52; s++) {
        Order[s] = 3;
        Order_Timer[s] = 1;
    }
    mf_frame();
    EXPECT_EQ(mf_drawn(bad_group)->sprite, 0);
    EXPECT_EQ(mf_drawn(bad_entry)->sprite, 0);
    EXPECT_TRUE(sel_pl_refused(EFFECT_SLOT(bad_group)));
    EXPECT_TRUE(sel_pl_refused(EFFECT_SLOT(bad_entry)));
    EXPECT_FALSE(sel_pl_refused(EFFECT_SLOT(good)));
}

// An arrow sign that becomes active starts its script and animates it on
// every later frame while it stays active; once inactive it stands still on
// its value's frame of script 76.
TEST_F(MenuPictures, ActiveArrowSignAnimatesWhileActive) {
    Menu_Page_Buff = 2;
    Menu_Max = 5;
    effect_40_init(1, 3, 75, 0, 2, 2);
    int arrow = last();
    mf_frame();
    save_w[1].extra_option.contents[2][5] = 2;
    Menu_Cursor_Y[0] = 5;
    mf_frame();
    EXPECT_EQ(EFFECT_SLOT(arrow)->char_index, 75);
    // The count is taken after the frame that starts script 75, so the loop measures only the
    // later frames, each of which must add exactly one step.
    const int started = ef_steps[arrow];
    for (int f = 1; f <= 3; f++) {
        mf_frame();
        EXPECT_EQ(ef_steps[arrow], started + f) << f;
        EXPECT_EQ(EFFECT_SLOT(arrow)->char_index, 75) << f;
    }
    Menu_Cursor_Y[0] = 4;
    mf_frame();
    EXPECT_EQ(EFFECT_SLOT(arrow)->char_index, 76);
    // Sampled only after the switch back to script 76, so that any step made during the switch
    // itself is not mistaken for continued animation.
    const int stopped = ef_steps[arrow];
    mf_frame();
    EXPECT_EQ(ef_steps[arrow], stopped);
}

}  // namespace
