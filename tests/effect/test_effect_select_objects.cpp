// The select-screen objects and their command slots: slides, appear, follow,
// shift, slide out and vanish, the timer digits and the select timer.
#include <gtest/gtest.h>

#include <string.h>

#include "Game.h"
#include "Manage.h"
#include "SYS_sub.h"
#include "bg.h"
#include "eff38.h"
#include "eff39.h"
#include "eff42.h"
#include "eff52.h"
#include "eff57.h"
#include "eff59.h"
#include "eff61.h"
#include "eff69.h"
#include "eff75.h"
#include "effa5.h"
#include "effk6.h"
#include "host/ks_system.h"
#include "menu_obj_fakes.h"
#include "sel_pl.h"

namespace {

class SelectObjects : public ::testing::Test {
  protected:
    void SetUp() override {
        mf_reset();
        sf_reset();
    }
    static void sf_reset() {
        memset(Select_Start, 0, sizeof Select_Start);
        memset(Sel_PL_Complete, 0, sizeof Sel_PL_Complete);
        memset(Cursor_X, 0, sizeof Cursor_X);
        memset(Cursor_Y, 0, sizeof Cursor_Y);
        memset(My_char, 0, sizeof My_char);
        for (int y = 0; y < 3; y++)
            for (int x = 0; x < 8; x++) ID_of_Face[y][x] = (s8)(1 + y * 7 + x > 19 ? 0 : 1 + y * 7 + x);
        Select_Timer = 0;
        Unit_Of_Timer = 50;
        Time_Stop = 1;
        Time_Over = 0;
        Break_Into = 0;
        Present_Mode = 1;
        Play_Type = 0;
        Scene_Cut = 0;
        Operator_Status[0] = Operator_Status[1] = 1;
        // The select screen's layers: 1 the face board, 2 at x 512, 3 at 704.
        bg_w.bgw[2].wxy[0].disp.pos = 512;
        bg_w.bgw[3].wxy[0].disp.pos = 704;
    }
    static int last() { return tail_ix[4]; }
    static WORK *wk(int slot) { return EFFECT_SLOT(slot); }
    static int x_of(int slot) { return wk(slot)->xyz[0].disp.pos; }
    static void order(int slot, int cmd, int timer, int dir = 0) {
        Order[slot] = (u8)cmd;
        Order_Timer[slot] = (u8)timer;
        Order_Dir[slot] = (u8)dir;
    }
    // Frames until the slot's work stands still on `x` (or -1 within `limit`).
    static int frames_to_x(int slot, int x, int limit = 60) {
        for (int f = 1; f <= limit; f++) {
            mf_frame();
            if (x_of(slot) == x) return f;
        }
        return -1;
    }
};

// Before a bonus stage the CPU side's fighter is the bonus stage (20 or 21),
// and the versus screen's portrait and name show its pictures, not fighter 0's.
TEST_F(SelectObjects, TheVersusScreenShowsTheBonusStagesPictures) {
    for (s16 pic : {(s16)20, (s16)21}) {
        SCOPED_TRACE(pic);
        mf_reset();
        sf_reset();
        ASSERT_EQ(effect_38_init(1, 12, pic, 1, 0), 0);
        EXPECT_EQ(wk(last())->old_rno[3], pic);
        ASSERT_EQ(effect_39_init(1, 18, pic, 0, 0), 0);
        EXPECT_EQ(wk(last())->old_rno[3], pic);
        EXPECT_EQ(wk(last())->dir_step, sel_name_picture(pic));
    }
    // Past the pictures: fighter 0's, as before.
    ASSERT_EQ(effect_39_init(1, 18, 22, 0, 0), 0);
    EXPECT_EQ(wk(last())->old_rno[3], 0);
}

TEST_F(SelectObjects, PortraitSlideSpeedFollowsTheHeldButton) {
    int name_frames[2], panel_frames[2];
    for (int cut : {1, 3}) {
        mf_reset();
        sf_reset();
        ef_cut_cut = (s16)cut;  // a human holds a button: 3
        ASSERT_EQ(effect_38_init(0, 11, 127, 0, 2), 0);
        int p = last();
        ASSERT_EQ(effect_39_init(0, 13, 127, 2, 0), 0);
        int name = last();
        ASSERT_EQ(effect_69_init(0), 0);
        int panel = last();
        order(11, 1, 1);
        order(13, 1, 1);
        order(0, 1, 1, 4);
        mf_frame();  // the waiting objects take the command up
        mf_frame();  // shown at their starts
        EXPECT_EQ(x_of(p), 512 - 272);
        int p_at = -1, n_at = -1, pan_at = -1;
        int name_x = 512 + Name_Pos_Data[0][0][1][0];
        for (int f = 1; f <= 40; f++) {
            mf_frame();
            if (p_at < 0 && x_of(p) == 512 - 64) p_at = f;
            if (n_at < 0 && x_of(name) == name_x) n_at = f;
            if (pan_at < 0 && x_of(panel) == 84 + 512) pan_at = f;
        }
        EXPECT_EQ(p_at, cut == 1 ? 12 : 5);
        name_frames[cut == 3] = n_at;
        panel_frames[cut == 3] = pan_at;
    }
    EXPECT_EQ(name_frames[0], 18);
    EXPECT_EQ(name_frames[1], 18);
    // The panel runs its command on the first frame already (one move before
    // the loop): 13 moves of 16 pixels.
    EXPECT_EQ(panel_frames[0], 12);
    EXPECT_EQ(panel_frames[1], 12);
}

TEST_F(SelectObjects, SlidesStopExactlyOnTarget) {
    struct {
        const char *what;
        int (*make)();
        int slot, dir, target;
    } cases[] = {
        {"panel from the right", [] { return effect_69_init(1); }, 1, 4, 92 + 512},
        {"panel from the left", [] { return effect_69_init(3); }, 3, 8, 152 + 512},
        {"digit from the right", [] { return effect_42_init(5); }, 5, 4, 160 + 512},
        {"digit from the left", [] { return effect_42_init(6); }, 6, 8, 176 + 512},
        {"banner", [] { return effect_52_init(0, 37); }, 37, 0, 520},
        {"side panel", [] { return effect_K6_init(0, 31, 31, 2); }, 31, 0, 512 - 152},
    };
    for (auto &c : cases) {
        mf_reset();
        sf_reset();
        ASSERT_EQ(c.make(), 0) << c.what;
        int s = last();
        order(c.slot, 1, 1, c.dir);
        int f = frames_to_x(s, c.target);
        EXPECT_GT(f, 2) << c.what;
        for (int i = 0; i < 3; i++) mf_frame();
        EXPECT_EQ(x_of(s), c.target) << c.what;
        EXPECT_EQ(wk(s)->xyz[0].disp.low, 0) << c.what;
    }
}

TEST_F(SelectObjects, SlideOutOfAnObjectNeverShownFreesIt) {
    effect_38_init(0, 11, 127, 0, 2);
    effect_39_init(0, 13, 127, 2, 0);
    effect_K6_init(0, 25, 25, 2);
    effect_52_init(0, 37);
    effect_69_init(2);
    effect_42_init(5);
    for (int s : {11, 13, 25, 37, 2, 5}) order(s, 2, 9, 8);
    mf_frame();  // waiting objects take the command up; the digit runs it
    mf_frame();
    for (int id : {38, 39, 206, 52, 69, 42}) EXPECT_EQ(mf_find(id), -1) << id;
}

// Direction 4 slides out to the left, any other to the right.
TEST_F(SelectObjects, SlideOutLeavesViewThenFrees) {
    for (int dir : {8, 4}) {
        SCOPED_TRACE(dir);
        mf_reset();
        sf_reset();
        effect_69_init(0);
        int s = last();
        order(0, 3, 1);
        mf_frame();
        mf_frame();
        ASSERT_EQ(wk(s)->disp_flag, 1);
        order(0, 2, 2, dir);
        int prev = x_of(s), hidden_x = 0;
        for (int f = 1; f < 60 && wk(s)->disp_flag; f++) {
            mf_frame();
            hidden_x = x_of(s);
            if (hidden_x != prev) {
                EXPECT_EQ(hidden_x > prev, dir != 4) << f;
            }
            prev = hidden_x;
        }
        ASSERT_EQ(wk(s)->disp_flag, 0);
        int off = hidden_x - 512;
        EXPECT_GT((off < 0 ? -off : off) - 128, 192);
        EXPECT_NE(mf_find(69), -1);
        mf_frame();
        EXPECT_EQ(mf_find(69), -1);
    }
    // A name cover shown and slid out the same way ends once out of view.
    for (int dir : {8, 4}) {
        SCOPED_TRACE(dir);
        mf_reset();
        sf_reset();
        effect_K6_init(0, 25, 25, 2);
        int s = last();
        order(25, 3, 1);
        mf_frame();
        mf_frame();
        ASSERT_EQ(wk(s)->disp_flag, 1);
        order(25, 2, 2, dir);
        int prev = x_of(s), f = 1;
        for (; f < 80 && mf_find(206) != -1; f++) {
            mf_frame();
            if (mf_find(206) == -1) break;
            int now = x_of(s);
            if (now != prev) {
                EXPECT_EQ(now > prev, dir != 4) << f;
            }
            prev = now;
            EXPECT_NE(mf_drawn(s), nullptr) << f;  // drawn while it slides
        }
        EXPECT_EQ(mf_find(206), -1);
        EXPECT_GT(f, 10);
    }
}

TEST_F(SelectObjects, NewCommandsMidSlide) {
    // Panels and digits obey at once.
    effect_69_init(0);
    int panel = last();
    effect_42_init(5);
    int digit = last();
    // Names and covers take only their vanish code.
    effect_39_init(1, 14, 127, 2, 0);
    int name = last();
    effect_K6_init(1, 26, 25, 2);
    int cover = last();
    // The portrait finishes first.
    effect_38_init(1, 12, 127, 0, 2);
    int portrait = last();
    Select_Start[1] = 2;
    for (int s : {0, 5, 14, 26, 12}) order(s, 1, 1, 4);
    for (int f = 0; f < 4; f++) mf_frame();
    order(0, 4, 1);
    order(5, 4, 1);
    order(14, 3, 1);
    order(26, 5, 1);
    order(12, 6, 1);
    mf_frame();
    EXPECT_EQ(mf_find(69), -1);
    EXPECT_EQ(wk(digit)->disp_flag, 0);
    mf_frame();
    EXPECT_EQ(mf_find(42), -1);
    EXPECT_EQ(wk(name)->routine_no[0], 1);  // still sliding
    EXPECT_EQ(wk(cover)->disp_flag, 0);      // vanishing
    EXPECT_EQ(wk(portrait)->routine_no[0], 1);
    mf_frame();
    EXPECT_EQ(mf_find(206), -1);
    EXPECT_GT(frames_to_x(portrait, 512 + 64), 0);  // it finishes its slide
    (void)panel;
}

// The vanish code, written while an object follows the cursor, is taken up on
// the next pass, counts its delay down, hides the object where it stands and
// frees it on the pass after.
TEST_F(SelectObjects, VanishHidesAfterItsDelayThenFrees) {
    struct Row {
        const char *what;
        int id, slot, follow, vanish;
    } rows[] = {
        {"portrait", 38, 11, 5, 6},
        {"name", 39, 13, 4, 5},
        {"name cover", 206, 25, 4, 5},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        mf_reset();
        sf_reset();
        if (r.id == 38) effect_38_init(0, 11, 127, 0, 2);
        if (r.id == 39) effect_39_init(0, 13, 127, 2, 0);
        if (r.id == 206) effect_K6_init(0, 25, 25, 2);
        int s = last();
        order(r.slot, 3, 1);
        mf_frame();
        mf_frame();
        order(r.slot, r.follow, 0);
        mf_frame();
        ASSERT_EQ(wk(s)->disp_flag, 1);
        int x = x_of(s);
        order(r.slot, r.vanish, 3);
        for (int f = 1; f <= 3; f++) {
            mf_frame();
            EXPECT_EQ(wk(s)->disp_flag, 1) << f;
        }
        mf_frame();
        EXPECT_EQ(wk(s)->disp_flag, 0);
        EXPECT_EQ(x_of(s), x);
        EXPECT_NE(mf_find(r.id), -1);
        mf_frame();
        EXPECT_EQ(mf_find(r.id), -1);
    }
}

// A name still sliding in obeys its vanish code at once, stopping where it is.
// A name or a versus label still sliding in obeys its vanish code at once,
// stopping where it is.
TEST_F(SelectObjects, NameSlidingInTurnsIntoVanish) {
    struct {
        const char *what;
        int id, slot, vanish;
    } rows[] = {{"name", 39, 13, 5}, {"versus label", 52, 38, 4}};
    for (auto r : rows) {
        SCOPED_TRACE(r.what);
        mf_reset();
        sf_reset();
        if (r.id == 39)
            effect_39_init(0, 13, 127, 2, 0);
        else
            effect_52_init(0, 38);
        int name = last();
        order(r.slot, 1, 1);
        mf_frame();
        mf_frame();
        ASSERT_EQ(wk(name)->disp_flag, 1);
        order(r.slot, r.vanish, 2);
        mf_frame();
        int x = x_of(name);
        mf_frame();
        EXPECT_EQ(wk(name)->disp_flag, 1);
        mf_frame();
        EXPECT_EQ(wk(name)->disp_flag, 0);
        EXPECT_EQ(x_of(name), x);
        mf_frame();
        EXPECT_EQ(mf_find(r.id), -1);
    }
}

// Any other command given to a label, a panel, a menu text, a portrait, a
// name or a name cover on its way in waits in the slot: the slide ends on its
// place, the slot keeps the command (only a slot still saying slide in is
// cleared or turned into following the cursor) and the object takes it up
// from its wait.
TEST_F(SelectObjects, ASlideInKeepsACommandGivenOnTheWay) {
    struct {
        const char *what;
        int slot, given;
    } rows[] = {{"versus label", 38, 2},
                {"name panel", 31, 2},
                {"menu text", 80, 3},
                {"portrait of a fixed fighter", 11, 2},
                {"name following the cursor", 13, 2},
                {"name cover following the cursor", 25, 2}};
    for (auto r : rows) {
        SCOPED_TRACE(r.what);
        mf_reset();
        sf_reset();
        if (r.slot == 38) effect_52_init(0, 38);
        if (r.slot == 31) effect_K6_init(0, 31, 31, 2);
        if (r.slot == 80) effect_61_init(0, 80, 0, 0, 0, 0, 0x7047);
        if (r.slot == 11) effect_38_init(0, 11, 5, 0, 2);
        if (r.slot == 13) effect_39_init(0, 13, 127, 2, 0);
        if (r.slot == 25) effect_K6_init(0, 25, 25, 2);
        WORK *w = wk(last());
        order(r.slot, 1, 1, 4);
        mf_frame();
        mf_frame();
        ASSERT_EQ(w->routine_no[0], 1);
        ASSERT_EQ(w->disp_flag, 1);
        order(r.slot, r.given, 1);
        int f = 0;
        while (w->routine_no[0] == 1 && f < 60) {
            mf_frame();
            f++;
        }
        ASSERT_LT(f, 60) << "never arrived";
        EXPECT_GT(f, 1) << "the slide was cut short";
        EXPECT_EQ(Order[r.slot], r.given);
        mf_frame();
        EXPECT_EQ(w->routine_no[0], r.given);
    }
}

TEST_F(SelectObjects, ArrivalsLowerSelectStartOnce) {
    Select_Start[0] = 1;
    effect_38_init(0, 11, 127, 0, 2);
    effect_39_init(0, 13, 127, 2, 0);
    order(11, 1, 1);
    order(13, 1, 1);
    for (int f = 0; f < 40; f++) mf_frame();
    EXPECT_EQ(Select_Start[0], 0);  // never below 0
    EXPECT_EQ(Order[11], 5);
    EXPECT_EQ(Order[13], 4);
}

// The portrait, the name and the name cover follow the fighter under the
// cursor until the side decides. The select steps the cursor and decides in
// one call, so the decision they first see may come with a step: they show
// the fighter the cursor has just reached, then stand still.
TEST_F(SelectObjects, FollowCursorUntilDecided) {
    effect_38_init(0, 11, 127, 0, 2);
    int p = last();
    effect_39_init(0, 13, 127, 2, 0);
    int name = last();
    effect_K6_init(0, 25, 25, 2);
    int cover = last();
    ASSERT_NE(Name_Cover_Pos_Data[0][0][5][0], Name_Cover_Pos_Data[0][0][2][0]);
    order(11, 3, 1);
    order(13, 3, 1);
    order(25, 3, 1);
    mf_frame();
    mf_frame();
    order(11, 5, 0);
    order(13, 4, 0);
    order(25, 4, 0);
    mf_frame();
    Cursor_X[0] = 4;  // fighter 5: its own correction
    mf_frame();
    EXPECT_EQ(wk(p)->dir_step, 5);
    EXPECT_EQ(x_of(p), 512 - 64 - 64);
    EXPECT_EQ(wk(name)->dir_step, 5);
    EXPECT_EQ(x_of(cover), 512 + Name_Cover_Pos_Data[0][0][5][0]);
    // A step onto fighter 2 and the decision in the same frame.
    Cursor_X[0] = 1;
    Sel_PL_Complete[0] = 1;
    mf_frame();
    for (int f = 0; f < 2; f++) {
        SCOPED_TRACE(f);
        EXPECT_EQ(wk(p)->dir_step, 2);
        EXPECT_EQ(x_of(p), 512 - 64);
        EXPECT_EQ(wk(name)->dir_step, 2);
        EXPECT_EQ(x_of(name), 512 + Name_Pos_Data[0][0][2][0]);
        EXPECT_EQ(x_of(cover), 512 + Name_Cover_Pos_Data[0][0][2][0]);
        // Decided: a later cursor change is not followed.
        Cursor_X[0] = 2;
        mf_frame();
    }
}

// A side that decides while its portrait shifts aside for a challenger (its
// cursor is free again once the board has arrived, which can be before the
// shift ends) is shown with the fighter it decided once the portrait is at
// the versus place.
TEST_F(SelectObjects, ADecisionMadeDuringTheShiftIsShownAfterIt) {
    effect_38_init(0, 11, 127, 0, 2);
    int p = last();
    order(11, 3, 1);
    mf_frame();
    mf_frame();
    order(11, 5, 0);
    mf_frame();
    ASSERT_EQ(wk(p)->dir_step, 1);
    order(11, 4, 1);
    mf_frame();  // waiting: takes it up
    mf_frame();  // the shift starts
    ASSERT_EQ(wk(p)->routine_no[0], 4);
    Cursor_X[0] = 4;  // fighter 5
    Sel_PL_Complete[0] = 1;
    for (int f = 0; f < 20 && Order[11] == 4; f++) mf_frame();
    ASSERT_EQ(Order[11], 5);
    mf_frame();
    mf_frame();
    EXPECT_EQ(wk(p)->dir_step, 5);
    EXPECT_EQ(x_of(p), 512 - 128 + EFF38_Correct_Data[0][1][5][0]);
    EXPECT_EQ(wk(p)->xyz[1].disp.pos, 32 + EFF38_Correct_Data[0][1][5][1]);
}

// A name cover appears in the two-human layout and, following the cursor,
// takes the place of the screen's own layout for the fighter now under it.
TEST_F(SelectObjects, NameCoverFollowsInTheScreensLayout) {
    for (s16 layout : {0, 1}) {
        SCOPED_TRACE(layout);
        mf_reset();
        sf_reset();
        Play_Type = layout;
        ID_of_Face[0][0] = 2;
        ID_of_Face[0][4] = 7;
        ASSERT_NE(Name_Cover_Pos_Data[0][0][7][0], Name_Cover_Pos_Data[0][1][7][0]);
        effect_K6_init(0, 25, 25, 2);
        int s = last();
        order(25, 3, 1);
        mf_frame();
        mf_frame();
        const int layer_x = x_of(s) - Name_Cover_Pos_Data[0][1][2][0];
        order(25, 4, 0);
        mf_frame();
        Cursor_X[0] = 4;
        mf_frame();
        EXPECT_EQ(x_of(s), layer_x + Name_Cover_Pos_Data[0][layout][7][0]);
    }
    Play_Type = 0;
}

TEST_F(SelectObjects, SecondNamePicture) {
    ID_of_Face[0][0] = 14;
    for (int country : {1, 3}) {
        mf_reset();
        Country = (u8)country;
        effect_39_init(0, 13, 127, 2, 0);
        int name = last();
        order(13, 3, 1);
        mf_frame();
        mf_frame();
        EXPECT_EQ(wk(name)->dir_step, country == 3 ? 23 : 14);
    }
}

TEST_F(SelectObjects, ChallengerShift) {
    for (int cut : {0, 1}) {
        mf_reset();
        sf_reset();
        Scene_Cut = (u8)cut;
        Select_Start[0] = 1;
        effect_38_init(0, 11, 127, 0, 2);
        int p = last();
        order(11, 3, 1);
        mf_frame();
        mf_frame();
        order(11, 4, 1);
        mf_frame();  // waiting: takes it up
        int frames = 0;
        while (Order[11] == 4 && frames < 20) {
            mf_frame();
            frames++;
        }
        EXPECT_EQ(frames, cut ? 5 : 11) << cut;
        EXPECT_EQ(x_of(p), 512 - 128);
        EXPECT_EQ(wk(p)->xyz[1].disp.pos, 32);
        EXPECT_EQ(Order[11], 5);
        EXPECT_EQ(Select_Start[0], 0);
    }
}

// A challenger who joins while the one human's portrait is still on its way
// in (its delay running or its slide under way) gives it the shift: the
// portrait finishes its slide on the one-human place first, then shifts to the
// versus place and follows the cursor from there.
TEST_F(SelectObjects, AChallengerBeforeThePortraitArrivedShiftsItAfterItsSlide) {
    for (int join_at : {20, 40}) {
        SCOPED_TRACE(join_at);
        mf_reset();
        sf_reset();
        Select_Start[0] = 2;
        effect_38_init(0, 11, 127, 0, 2);
        int p = last();
        order(11, 1, 35);
        for (int f = 0; f < join_at; f++) mf_frame();
        ASSERT_EQ(wk(p)->routine_no[0], 1);
        ASSERT_NE(x_of(p), 512 - 64);
        order(11, 4, 1);  // the challenger's set-up
        Select_Start[0] = 2;
        bool slid_in = false;
        int f = 0;
        for (; f < 80 && !(Order[11] == 5 && wk(p)->routine_no[0] == 5); f++) {
            mf_frame();
            if (x_of(p) == 512 - 64 && Order[11] == 4) slid_in = true;
        }
        ASSERT_LT(f, 80);
        EXPECT_TRUE(slid_in);
        EXPECT_EQ(x_of(p), 512 - 128);
        EXPECT_EQ(wk(p)->xyz[1].disp.pos, 32);
        EXPECT_EQ(Select_Start[0], 0);
    }
}

TEST_F(SelectObjects, TrainingsMakeNoTimer) {
    Present_Mode = 4;
    EXPECT_EQ(effect_42_init(5), 0);
    EXPECT_EQ(effect_69_init(3), 0);
    EXPECT_EQ(effect_69_init(4), 0);
    EXPECT_EQ(mf_find(42), -1);
    EXPECT_EQ(mf_find(69), -1);
    effect_A5_init();
    Select_Timer = 0x30;
    Time_Stop = 0;
    for (int f = 0; f < 200; f++) mf_frame();
    EXPECT_EQ(Select_Timer, 0x30);
}

// The select timer sleeps in both trainings and while a challenger breaks
// in; otherwise it counts.
TEST_F(SelectObjects, SelectTimerSleepsInTheTrainingsAndWhileAChallengerBreaksIn) {
    struct {
        u8 mode;
        s8 break_in;
        bool counts;
    } cases[] = {{4, 0, false}, {5, 0, false}, {1, 1, false}, {1, 0, true}};
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << (int)c.mode << " break-in " << (int)c.break_in);
        SetUp();
        Present_Mode = c.mode;
        Break_Into = c.break_in;
        effect_A5_init();
        Select_Timer = 0x30;
        Time_Stop = 0;
        for (int f = 0; f < 200; f++) mf_frame();
        EXPECT_EQ(Select_Timer != 0x30, c.counts);
    }
    Break_Into = 0;
}

TEST_F(SelectObjects, SelectTimer) {
    effect_A5_init();
    Select_Timer = 0x10;
    Time_Stop = 0;
    mf_frame();  // state 0 sees the timer start
    for (int f = 1; f <= 50; f++) mf_frame();
    EXPECT_EQ(Select_Timer, 0x09);
    for (int f = 51; f <= 500; f++) mf_frame();
    EXPECT_EQ(Select_Timer, 0);
    for (int f = 1; f < 30; f++) mf_frame();
    EXPECT_EQ(Time_Over, 0);
    mf_frame();
    EXPECT_EQ(Time_Over, 1);
    // A stop sets the timer back; the stopping frame's step still runs and
    // reports the time over once more.
    Time_Stop = 2;
    Time_Over = 0;
    Select_Timer = 0x20;
    mf_frame();
    EXPECT_EQ(Time_Over, 1);
    Time_Over = 0;
    for (int f = 0; f < 60; f++) mf_frame();
    EXPECT_EQ(Select_Timer, 0x20);
    EXPECT_EQ(Time_Over, 0);
    // Time given again after it ran out: it counts on.
    Time_Stop = 0;
    Select_Timer = 1;
    for (int f = 0; f < 52; f++) mf_frame();
    EXPECT_EQ(Select_Timer, 0);
    Select_Timer = 2;
    for (int f = 0; f < 52; f++) mf_frame();
    EXPECT_EQ(Select_Timer, 1);
}

// A stop on the last frame of the 30-frame grace still reports the time
// over; the timer then goes back to waiting for a start.
TEST_F(SelectObjects, SelectTimerStoppedOnTheGracesLastFrame) {
    effect_A5_init();
    Select_Timer = 1;
    Time_Stop = 0;
    for (int f = 0; f < 51; f++) mf_frame();
    ASSERT_EQ(Select_Timer, 0);
    for (int f = 1; f < 30; f++) mf_frame();
    ASSERT_EQ(Time_Over, 0);
    Time_Stop = 2;
    mf_frame();
    EXPECT_EQ(Time_Over, 1);
    Time_Over = 0;
    for (int f = 0; f < 120; f++) mf_frame();
    EXPECT_EQ(Time_Over, 0);
    EXPECT_EQ(Select_Timer, 0);
}

TEST_F(SelectObjects, TimerDigitsCountAndStartTheTimer) {
    Select_Timer = 0x30;
    effect_42_init(5);
    int tens = last();
    order(5, 1, 1, 4);
    ASSERT_GT(frames_to_x(tens, 160 + 512), 0);
    EXPECT_EQ(Order[5], 3);
    EXPECT_EQ(wk(tens)->dir_step, 3);
    for (int i = 0; i < 9; i++) mf_frame();
    EXPECT_EQ(Time_Stop, 1);
    mf_frame();
    EXPECT_EQ(Time_Stop, 0);
    effect_42_init(8);  // a units digit of the versus screen: appears
    int units = last();
    order(8, 0, 1);
    mf_frame();
    EXPECT_EQ(wk(units)->disp_flag, 1);
    EXPECT_EQ(wk(units)->dir_step, 10);
    Select_Timer = 0x29;
    mf_frame();
    EXPECT_EQ(wk(tens)->dir_step, 2);
    EXPECT_EQ(wk(units)->dir_step, 19);
}

TEST_F(SelectObjects, VersusLabelLeavesWhenItsSideHasArrived) {
    Select_Start[1] = 1;
    effect_52_init(1, 39);
    int label = last();
    order(39, 3, 1);
    mf_frame();
    mf_frame();
    EXPECT_EQ(wk(label)->disp_flag, 1);
    EXPECT_EQ(x_of(label), Pos_Data_52[1][1][0] + 512);
    for (int f = 0; f < 20; f++) mf_frame();
    EXPECT_NE(mf_find(52), -1);
    Select_Start[1] = 0;
    mf_frame();
    EXPECT_EQ(Order[39], 4);
    mf_frame();
    mf_frame();
    mf_frame();
    EXPECT_EQ(mf_find(52), -1);
}

TEST_F(SelectObjects, UnderlaysFollowAndLeaveWithTheirMaster) {
    effect_69_init(0);
    int panel = last();
    order(0, 1, 1, 4);
    mf_frame();
    mf_frame();
    int under = mf_find(59);
    ASSERT_NE(under, -1);
    for (int f = 0; f < 20; f++) mf_frame();
    EXPECT_EQ(wk(under)->disp_flag, 1);
    EXPECT_EQ(x_of(under), x_of(panel));
    EXPECT_EQ(wk(under)->my_priority, 74);
    order(0, 4, 1);
    mf_frame();
    mf_frame();
    EXPECT_EQ(mf_find(59), -1);
}

// An underlay shows only once its master is within 416 pixels of its layer
// and frees itself once the master is farther again, while the master lives.
TEST_F(SelectObjects, UnderlaysShowNearTheirLayerAndLeaveWhenFarFromIt) {
    struct Case {
        int layer_offset;  // layer 2's x, relative to the panel's settled x
        bool kept;
    };
    const Case cases[] = {{416, true}, {-416, true}, {417, false}, {-417, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layer_offset);
        mf_reset();
        sf_reset();
        int settled = Pos_Data_69[0][0] + 512;
        // The layer far away from the start: the underlay waits unseen.
        bg_w.bgw[2].wxy[0].disp.pos = (s16)(settled + 1000);
        effect_69_init(0);
        int panel = last();
        order(0, 1, 1, 4);
        ASSERT_GT(frames_to_x(panel, settled), 0);
        int under = mf_find(59);
        ASSERT_NE(under, -1);
        mf_frame();
        EXPECT_EQ(wk(under)->disp_flag, 0);
        bg_w.bgw[2].wxy[0].disp.pos = (s16)settled;
        mf_frame();
        EXPECT_EQ(wk(under)->disp_flag, 1);
        EXPECT_EQ(x_of(under), settled);
        bg_w.bgw[2].wxy[0].disp.pos = (s16)(settled + c.layer_offset);
        mf_frame();
        EXPECT_EQ(mf_find(59) != -1, c.kept);
        EXPECT_EQ(mf_find(69), panel);
    }
}

TEST_F(SelectObjects, VersusSignAppearsAndChangesPicture) {
    bg_w.bgw[2].wxy[1].disp.pos = 10;
    effect_75_init(42, 3, 2);
    int sign = last();
    order(42, 3, 1, 3);
    mf_frame();
    mf_frame();
    EXPECT_EQ(x_of(sign), 513);
    EXPECT_EQ(wk(sign)->xyz[1].disp.pos, 11);
    EXPECT_EQ(wk(sign)->dir_step, 3);
    mf_frame();
    order(42, 2, 1, 5);
    mf_frame();
    mf_frame();
    EXPECT_EQ(wk(sign)->dir_step, 5);
    EXPECT_EQ(Order[42], 0);
}

}  // namespace

// The portrait shows the fighter's own picture, except fighter 0 on side 0,
// which shows picture 23.
TEST_F(SelectObjects, FighterZeroOnSideZeroShowsPicture23) {
    struct {
        s16 side, fighter, picture;
    } cases[] = {{0, 0, 23}, {1, 0, 0}, {0, 5, 5}, {1, 5, 5}};
    for (auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " fighter " << c.fighter);
        mf_reset();
        sf_reset();
        ASSERT_EQ(effect_38_init(c.side, (s16)(11 + c.side), c.fighter, 0, 2), 0);
        int p = last();
        order(11 + c.side, 1, 1);
        mf_frame();
        mf_frame();
        EXPECT_EQ(ef_slot((s16)p)->wu.disp_flag, 1);
        EXPECT_EQ(ef_slot((s16)p)->wu.dir_step, c.picture);
    }
}

// Appear waits out its delay too: taken up on the first pass, it counts the
// delay on the passes after and shows at once when it runs out.
TEST_F(SelectObjects, AppearShowsWhenItsDelayRunsOut) {
    struct Row {
        const char *what;
        int id, slot;
    } rows[] = {{"portrait", 38, 11}, {"name", 39, 13}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        mf_reset();
        sf_reset();
        if (r.id == 38) effect_38_init(0, 11, 5, 0, 2);
        if (r.id == 39) effect_39_init(0, 13, 5, 2, 0);
        int s = last();
        order(r.slot, 3, 3);
        for (int f = 1; f <= 3; f++) {
            mf_frame();
            EXPECT_EQ(wk(s)->disp_flag, 0) << f;
        }
        mf_frame();
        EXPECT_EQ(wk(s)->disp_flag, 1);
    }
}

// A shown portrait or name slides out by its own constants: 15 pixels on the
// first frame, the portrait speeding up by half a pixel a frame, the name not;
// it hides once farther than its margin + 192 from the layer and is freed on
// the next pass.
TEST_F(SelectObjects, PortraitAndNameSlideOutByTheirOwnSpeedsAndMargins) {
    struct Row {
        const char *what;
        int id, slot, margin;
        s32 accel;
    } rows[] = {{"portrait", 38, 11, 80, 0x8000}, {"name", 39, 13, 48, 0}};
    for (const Row &r : rows) {
        for (int dir : {8, 4}) {
            SCOPED_TRACE(testing::Message() << r.what << " dir " << dir);
            mf_reset();
            sf_reset();
            if (r.id == 38) effect_38_init(0, 11, 5, 0, 2);
            if (r.id == 39) effect_39_init(0, 13, 5, 2, 0);
            int s = last();
            order(r.slot, 3, 1);
            mf_frame();
            mf_frame();
            ASSERT_EQ(wk(s)->disp_flag, 1);
            order(r.slot, 2, 1, dir);
            mf_frame();  // taken up
            mf_frame();  // the delay runs out: speeds set
            const s32 sign = dir == 4 ? -1 : 1;
            s32 cal = wk(s)->xyz[0].cal;
            mf_frame();
            EXPECT_EQ(wk(s)->xyz[0].cal - cal, sign * (15 << 16));
            cal = wk(s)->xyz[0].cal;
            mf_frame();
            EXPECT_EQ(wk(s)->xyz[0].cal - cal, sign * ((15 << 16) + r.accel));
            int prev = x_of(s);
            for (int f = 0; f < 80 && wk(s)->disp_flag; f++) {
                prev = x_of(s);
                mf_frame();
            }
            ASSERT_EQ(wk(s)->disp_flag, 0);
            EXPECT_GT(std::abs(x_of(s) - 512) - r.margin, 192);
            EXPECT_LE(std::abs(prev - 512) - r.margin, 192);
            EXPECT_NE(mf_find(r.id), -1);
            mf_frame();
            EXPECT_EQ(mf_find(r.id), -1);
        }
    }
}
