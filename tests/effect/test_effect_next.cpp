// The next-opponent pictures, candidate plates, the CPU's art plate, the
// continue count and figure, and the challenger panel.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>

#include "Entry.h"
#include "Game.h"
#include "Manage.h"
#include "Next_CPU.h"
#include "PAUSE.h"
#include "SYS_sub.h"
#include "bg.h"
#include "between_fakes.h"
#include "eff49.h"
#include "eff79.h"
#include "eff95.h"
#include "eff98.h"
#include "effa2.h"
#include "effa9.h"
#include "effe0.h"
#include "sel_pl.h"

namespace {

// Counts the slots in use, those with be_flag set, that carry this id. A result of 0 is how the
// tests below tell that an effect has been freed and not merely hidden.
int count_id(int id) {
    int n = 0;
    for (int i = 0; i < 128; i++) {
        WORK *w = EFFECT_SLOT(i);
        if (w->be_flag && w->id == id) n++;
    }
    return n;
}
// Finds a live effect by its place among those with the same id, in slot order. The countdown on
// nth runs only when the slot is in use and the id matches, so other effects do not use it up.
// With too few matches the result is nullptr, which callers that dereference it at once must rule
// out first.
WORK *nth_id(int id, int nth = 0) {
    for (int i = 0; i < 128; i++) {
        WORK *w = EFFECT_SLOT(i);
        if (w->be_flag && w->id == id && nth-- == 0) return w;
    }
    return nullptr;
}
// Counts log entries equal to the whole string, so "entry 1" does not also count "entry 10". The
// log accumulates, hence the tests clear ef_calls just before the frames they want to measure.
int calls(const std::string &c) { return (int)std::count(ef_calls.begin(), ef_calls.end(), c); }

class NextScreen : public ::testing::Test {
  protected:
    // Besides running before each test, this is called by hand inside tests to start a new case
    // from a fresh state. A global that a case changes and a later case depends on has to be reset
    // here or by the test itself.
    void SetUp() override {
        bf_reset();
        // Layer 3 at 0: the screen's pictures are placed out of view until a
        // test scrolls it towards them.
        for (int l = 0; l < 4; l++) bg_w.bgw[l].wxy[0].disp.pos = (s16)(100 * l);
        bg_w.bgw[3].wxy[0].disp.pos = 0;
        LOSER = 0;
        memset(E_07_Flag, 0, sizeof E_07_Flag);
        memset(Continue_Count, 0, sizeof Continue_Count);
        memset(Continue_Cut, 0, sizeof Continue_Cut);
        Exec_Wipe = 0;
        Player_id = 0;
        memset(Temporary_EM, 0, sizeof Temporary_EM);
        memset(Sel_EM_Complete, 0, sizeof Sel_EM_Complete);
        memset(VS_Index, 0, sizeof VS_Index);
        memset(Moving_Plate, 0, sizeof Moving_Plate);
        memset(Moving_Plate_Counter, 0, sizeof Moving_Plate_Counter);
        memset(Stop_Cursor, 0, sizeof Stop_Cursor);
        memset(Disp_Command_Name, 0, sizeof Disp_Command_Name);
        Break_Into = 0;
        Game_pause = 0;
    }
};

// The second argument, 5, is the option. A kind that takes it starts at entry 6, one past the
// option, while the other kinds start at their beginning whatever option is passed.
TEST_F(NextScreen, PicturesStartAtTheirOptionOnlyForTheKindsThatTakeOne) {
    struct {
        s16 kind;
        bool takes;
    } cases[] = {{12, true}, {16, true}, {33, true}, {34, true}, {58, true}, {79, true}, {81, true},
                 {4, false}, {55, false}, {57, false}, {2, false}};
    for (auto &c : cases) {
        SetUp();
        ASSERT_EQ(effect_A9_init(c.kind, 5, 8, 0), 0);
        ef_calls.clear();
        mf_frame();
        std::string want = c.takes ? "entry 6" : "entry 1";
        // A kind without an option may log its start in either of two forms, as entry 1 or as a
        // plain start of the animation numbered like the kind, so both are accepted.
        EXPECT_TRUE(calls(want) == 1 || (!c.takes && calls("anim 0 " + std::to_string(c.kind)) == 1))
            << c.kind;
        EXPECT_EQ(calls("entry 6"), c.takes ? 1 : 0) << c.kind;
    }
    SetUp();
    ASSERT_EQ(effect_A9_init(32, 0, 0, 0), 0);
    EXPECT_EQ(count_id(59), 0);
    // Only the last argument differs from the call before, so the effect with id 59 that now
    // appears comes from that argument.
    ASSERT_EQ(effect_A9_init(32, 0, 0, 1), 0);
    EXPECT_EQ(count_id(59), 1) << "its companion";
    // Position 27 is refused with -1 for a kind that is accepted at position 8 elsewhere in these
    // tests.
    EXPECT_EQ(effect_A9_init(12, 0, 27, 0), -1);
}

// The first choice's title brings a companion underlay; it stays dark until a
// challenger breaks in and then covers the whole screen of layer 1 behind
// everything (priority 8), wherever the title and the layers stand.
TEST_F(NextScreen, TheBreakInUnderlayCoversTheWholeScreenOnlyWhileAChallengerBreaksIn) {
    struct Case {
        s16 title_layer_x;  // layer 3, which carries the title
        s16 h, v;           // layer 1's draw offsets: its screen's lower left corner
        s16 base_y;
    } cases[] = {
        {0, 0, 0, 40},
        {458, 320, 16, 40},
        {-300, 604, -24, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "title layer " << c.title_layer_x << " h " << c.h << " v " << c.v);
        SetUp();
        // The title's layer, layer 1's offsets and the base height vary independently over the
        // cases. An underlay that took its place from the title or from fixed coordinates would
        // fail at least one of them.
        bg_w.bgw[3].wxy[0].disp.pos = c.title_layer_x;
        bg_prm[1].bg_h_shift = (u16)c.h;
        bg_prm[1].bg_v_shift = (u16)c.v;
        base_y_pos = c.base_y;
        ASSERT_EQ(effect_A9_init(32, 0, 0, 1), 0);
        WORK *u = nth_id(59);
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u->my_family, 2) << "layer 1";
        mf_frame();
        // Being dark can show up in two ways, as no draw record at all or as a record whose disp
        // is 0, and both pass.
        const ef_draw_rec *r = mf_drawn(u->myself);
        EXPECT_TRUE(r == nullptr || r->disp == 0) << "dark without a challenger";
        Break_Into = 1;
        // The first pass checks the box where the case put things, the second after the title has
        // been scrolled at the end of the first. In the second case the box must run from 320 to
        // 704 across and from 16 to 240 up, both times.
        for (int f = 0; f < 2; f++) {
            mf_frame();
            r = mf_drawn(u->myself);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->kind, "boxA");
            EXPECT_EQ(r->disp, 1);
            EXPECT_EQ(r->z, 8);
            // The box in layer 1's world: from the screen's corner, 384 by 224.
            EXPECT_EQ(u->position_x + u->shell_ix[0], c.h);
            EXPECT_EQ(u->shell_ix[1], 384);
            EXPECT_EQ(c.base_y + u->position_y + u->shell_ix[2], c.v);
            EXPECT_EQ(u->shell_ix[3], 224);
            // The title scrolls on; the underlay still covers the screen.
            bg_w.bgw[3].wxy[0].disp.pos = (s16)(bg_w.bgw[3].wxy[0].disp.pos + 96);
            // The title moves against its layer by the same 96, so the second pass sees changes in
            // both the layer and the picture that brought the underlay.
            nth_id(109)->xyz[0].disp.pos = (s16)(nth_id(109)->xyz[0].disp.pos - 96);
        }
        Break_Into = 0;
        mf_frame();
        r = mf_drawn(u->myself);
        EXPECT_TRUE(r == nullptr || r->disp == 0) << "dark again";
    }
    // These offsets are globals set by the cases above, so they are put back to zero to keep them
    // from shifting the pictures of later tests.
    memset(bg_prm, 0, sizeof bg_prm);
    base_y_pos = 0;
}

// Covers both ways out. Scrolling away gives one frame without a draw and then a freed slot; the
// group's Suicide flag does the same to a picture that is still in view. Both need two frames, so
// checking the slot after a single frame would be too early.
TEST_F(NextScreen, PicturesShowInViewAndEndOutOfViewOrWithTheGroup) {
    ASSERT_EQ(effect_A9_init(12, 0, 8, 0), 0);
    WORK *w = nth_id(109);
    bg_w.bgw[3].wxy[0].disp.pos = -2000;
    for (int f = 0; f < 5; f++) mf_frame();
    EXPECT_FALSE(w->disp_flag) << "waits for its place";
    bg_w.bgw[3].wxy[0].disp.pos = 450;
    mf_frame();
    mf_frame();
    ASSERT_NE(mf_drawn(0), nullptr);
    EXPECT_EQ(mf_drawn(0)->x, 504);
    EXPECT_EQ(mf_drawn(0)->z, 15);
    bg_w.bgw[3].wxy[0].disp.pos = 3000;
    mf_frame();
    EXPECT_EQ(mf_drawn(0), nullptr);
    mf_frame();
    EXPECT_EQ(count_id(109), 0);

    SetUp();
    ASSERT_EQ(effect_A9_init(12, 0, 8, 0), 0);
    bg_w.bgw[3].wxy[0].disp.pos = 450;
    mf_frame();
    mf_frame();
    ASSERT_NE(mf_drawn(0), nullptr);
    Suicide[3] = 1;
    mf_frame();
    mf_frame();
    EXPECT_EQ(count_id(109), 0);
}

TEST_F(NextScreen, TheLosersPictureWaitsForTheContinueThenPlaysOutItsHeldFrames) {
    LOSER = 1;
    // Each entry reads as ticks, picture, type. The 30 ticks of picture 11 outlast the 20-frame
    // hold, so the hold ends inside a type 1 frame and the test can see the picture play on to 12
    // afterwards.
    ef_anims[55] = {{1, 10, 0}, {30, 11, 1}, {1, 12, 0}};
    ASSERT_EQ(effect_A9_init(55, 0, 19, 0), 0);
    WORK *w = nth_id(109);
    for (int f = 0; f < 10; f++) mf_frame();
    EXPECT_EQ(w->cg_number, 10) << "no animation before the continue ends";
    // LOSER is 1, so raising the flag of player 0 must start nothing. The sound request appears
    // only once the flag at the loser's own index is set.
    E_07_Flag[0] = 1;
    mf_frame();
    EXPECT_EQ(calls("ss 98"), 0) << "the loser's flag counts";
    E_07_Flag[1] = 1;
    mf_frame();
    EXPECT_EQ(calls("ss 98"), 1);
    for (int f = 0; f < 19; f++) mf_frame();
    EXPECT_EQ(w->routine_no[0], 3) << "holds 20 frames";
    // Past the hold it plays on while the frame is of type 1.
    for (int f = 0; f < 15; f++) mf_frame();
    // By now 20 frames of hold and 15 more have run, 35 in all, which is past the 1 + 30 ticks of
    // the first two entries. The last picture is therefore showing and the state has moved from 3
    // to 4.
    EXPECT_EQ(w->cg_number, 12);
    EXPECT_EQ(w->routine_no[0], 4);
    // Played out, it still leaves with the group: hidden, then freed.
    Suicide[3] = 1;
    mf_frame();
    EXPECT_EQ(w->disp_flag, 0);
    mf_frame();
    EXPECT_EQ(count_id(109), 0);
}

// Once shown the boss emblem animates every frame; other pictures hold the
// frame they started on.
TEST_F(NextScreen, TheBossEmblemAnimatesWhileShown) {
    struct Row {
        s16 kind, pos;
        std::vector<int> pictures;
    } rows[] = {
        {57, 22, {20, 21, 22, 20}},
        {12, 8, {20, 20, 20, 20}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.kind);
        SetUp();
        // Both kinds get the same script of one-tick entries, so a difference in the pictures seen
        // comes from the kind and not from the data.
        ef_anims[r.kind] = {{1, 20, 0}, {1, 21, 0}, {1, 22, 0}, {1, 20, 0}};
        ASSERT_EQ(effect_A9_init(r.kind, 0, r.pos, 0), 0);
        WORK *w = nth_id(109);
        bg_w.bgw[3].wxy[0].disp.pos = 450;
        mf_frame();
        mf_frame();
        ASSERT_EQ(w->disp_flag, 1);
        std::vector<int> seen;
        for (int f = 0; f < 4; f++) {
            // The picture is recorded before the frame is run, so the first value is the one the
            // effect was showing when it came into view.
            seen.push_back(w->cg_number);
            mf_frame();
        }
        EXPECT_EQ(seen, r.pictures);
    }
}

// A plate animates every frame, waiting for its place or shown, unless a
// wipe runs; its label never does.
TEST_F(NextScreen, PlatesAnimateOutsideAWipeAndTheirLabelsNever) {
    struct Row {
        const char *what;
        s16 label;
        s16 wipe;
        int anim;
        bool animates;
    } rows[] = {
        {"plate", 0, 0, 36, true},
        {"plate during a wipe", 0, 1, 36, false},
        {"label", 1, 0, 17, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        Temporary_EM[0] = 1;
        // Twelve one-tick entries with twelve different pictures: a single animation step changes
        // cg_number, and the six frames run below are too few to come back to an earlier picture.
        for (int f = 0; f < 12; f++) ef_anims[r.anim].push_back({1, 10 + f, 0});
        ASSERT_EQ(effect_E0_init(1, r.label, 0), 0);
        WORK *w = nth_id(140);
        Exec_Wipe = r.wipe;
        // Waiting out of view, then shown.
        for (int in_view = 0; in_view < 2; in_view++) {
            // At 0 the plate's place is out of view, at 450 it is in view. The check on disp_flag
            // after one frame makes sure that the comparison below really covers the waiting state
            // and then the shown state.
            bg_w.bgw[3].wxy[0].disp.pos = in_view ? 450 : 0;
            mf_frame();
            ASSERT_EQ(w->disp_flag, in_view);
            int first = w->cg_number;
            mf_frame();
            mf_frame();
            EXPECT_EQ(w->cg_number != first, r.animates) << in_view;
        }
    }
    Exec_Wipe = 0;
}

// Choice 1 stands at height 148 and choice 2 stands 104 below it. The plate under the cursor uses
// a different animation from the other, so a cursor move has to restart both.
TEST_F(NextScreen, PlatesFollowTheCursorOnceAndFlashOnTheChoiceBelowTheRival) {
    Temporary_EM[0] = 1;
    ASSERT_EQ(effect_E0_init(1, 0, 0), 0);
    ASSERT_EQ(effect_E0_init(2, 0, 0), 0);
    ASSERT_EQ(effect_E0_init(1, 1, 0), 0);
    bg_w.bgw[3].wxy[0].disp.pos = 450;
    mf_frame();
    EXPECT_EQ(mf_drawn(0)->y, 148);
    EXPECT_EQ(mf_drawn(1)->y, 148 - 104);
    EXPECT_EQ(mf_drawn(1)->z, 18);
    EXPECT_EQ(mf_drawn(2)->x, 504 + 3);
    EXPECT_EQ(mf_drawn(2)->y, 148 + 1) << "the label sits one pixel up";
    EXPECT_EQ(nth_id(140, 0)->char_index, 36) << "the cursor's plate";
    EXPECT_EQ(nth_id(140, 1)->char_index, 39);
    // The cursor moves down: both plates restart once.
    Temporary_EM[0] = 2;
    // The counter is set to 2, one for each of the two plates that must react. After one frame
    // both it and the request are back at 0, which is why the following frame restarts nothing.
    Moving_Plate[0] = 2;
    Moving_Plate_Counter[0] = 2;
    ef_calls.clear();
    mf_frame();
    EXPECT_EQ(Moving_Plate[0], 0);
    EXPECT_EQ(Moving_Plate_Counter[0], 0);
    EXPECT_EQ(calls("anim 0 35") + calls("anim 0 40"), 2);
    ef_calls.clear();
    mf_frame();
    EXPECT_EQ(calls("anim 0 35") + calls("anim 0 40"), 0);

    // VS_Index 7 is the last step before the rival and 8 is the rival. Only the value 7 gives the
    // flash and the report in bit 0x80 of Sel_EM_Complete; with 8 the loop runs to its limit of 40
    // frames.
    for (int rival : {0, 1}) {
        SetUp();
        VS_Index[0] = rival ? 8 : 7;
        Temporary_EM[0] = 2;
        ASSERT_EQ(effect_E0_init(1, 0, 0), 0);
        ASSERT_EQ(effect_E0_init(2, 0, 0), 0);
        bg_w.bgw[3].wxy[0].disp.pos = 450;
        mf_frame();
        Sel_EM_Complete[0] = 1;
        ef_calls.clear();
        int frames = 0;
        while (!(Sel_EM_Complete[0] & 0x80) && frames < 40) {
            mf_frame();
            frames++;
        }
        if (rival) {
            EXPECT_EQ(frames, 40) << "no flash, no report";
            EXPECT_EQ(calls("anim 0 42"), 0);
        } else {
            EXPECT_EQ(frames, 22) << "a frame to the flash, then 20";
            EXPECT_EQ(calls("anim 0 37"), 1);
            EXPECT_EQ(calls("anim 0 42"), 1) << "the chosen plate's flash";
        }
    }
}

TEST_F(NextScreen, TheCpuArtPlateSlidesInFromItsSideAndNamesTheArt) {
    for (s16 side : {0, 1}) {
        SetUp();
        bg_w.bgw[2].wxy[0].disp.pos = 512;
        ASSERT_EQ(effect_98_init(side, 30, 2, 2), 0);
        // The plate waits for its order slot: order 1 with a timer of 1 sets it off on the next
        // frame. The effect clears the order when the slide is over, and the loop below uses that
        // as its end signal.
        Order[30] = 1;
        Order_Timer[30] = 1;
        mf_frame();
        EXPECT_EQ(Stop_Cursor[side], 1);
        EXPECT_EQ(Disp_Command_Name[side][2], 1);
        EXPECT_EQ(count_id(80), 1) << "the art's name";
        // Both starts are 272 from the layer's centre at 512. Side 0 slides right from 240 to 382,
        // side 1 slides left from 784 to 636, so the two resting places are not mirror images.
        EXPECT_EQ(mf_drawn(0)->x, side == 0 ? 240 : 784);
        int target = 512 + (side == 0 ? -130 : 124);
        int frames = 0;
        while (Order[30] != 0 && frames < 60) {
            mf_frame();
            frames++;
        }
        EXPECT_EQ(mf_drawn(0)->x, target) << side;
        EXPECT_EQ(mf_drawn(0)->y, side == 0 ? 80 : 152);
        EXPECT_EQ(mf_drawn(0)->z, 35);
    }
}

TEST_F(NextScreen, ContinueDigitsAndFigureFollowTheCountAndGoWithIt) {
    LOSER = 1;
    Loser_id = 1;
    // The digits and parts show entry value + 1, so a units digit of 9 gives entry 10. The other
    // digit is 0 and does not add to the five matches expected below.
    Continue_Count[1] = 0x09;
    bg_w.bgw[1].wxy[0].disp.pos = 0;
    ASSERT_EQ(effect_49_init(4), 0);
    ASSERT_EQ(effect_49_init(8), 0);
    for (s16 part : {1, 2, 4, 8}) ASSERT_EQ(effect_95_init(part), 0);
    // Part numbers outside the accepted ones are refused with -1. The later total of 6 confirms
    // that these two calls left no effect behind.
    EXPECT_EQ(effect_49_init(2), -1);
    EXPECT_EQ(effect_95_init(3), -1);
    ef_calls.clear();
    mf_frame();
    EXPECT_EQ(calls("entry 10"), 5) << "units digit 9 and the four parts at entry 10";
    // The screen's place scrolls in, so nothing is out of view yet.
    bg_w.bgw[1].wxy[0].disp.pos = 500;
    for (int f = 0; f < 10; f++) mf_frame();
    ef_calls.clear();
    Continue_Count[1] = 0x08;
    mf_frame();
    EXPECT_EQ(calls("ss 167"), 2) << "each digit plays the change";
    EXPECT_EQ(count_id(49) + count_id(95), 6);

    // A count that ends: digits and figure go once out of view.
    Continue_Count[1] = -1;
    mf_frame();
    bg_w.bgw[1].wxy[0].disp.pos = -2000;
    mf_frame();
    mf_frame();
    EXPECT_EQ(count_id(49) + count_id(95), 0);

    // Reaching 0 with the continue cut: the figure goes, the digits stay.
    SetUp();
    LOSER = 1;
    Loser_id = 1;
    Continue_Count[1] = 0x01;
    ASSERT_EQ(effect_49_init(8), 0);
    ASSERT_EQ(effect_95_init(1), 0);
    mf_frame();
    // The cut is set before the count drops to 0, so the same frame sees both. Scrolling out of
    // view afterwards removes the figure but not the digit, unlike the count of -1 above, which
    // removes both kinds.
    Continue_Cut[1] = 1;
    Continue_Count[1] = 0;
    mf_frame();
    bg_w.bgw[1].wxy[0].disp.pos = -2000;
    mf_frame();
    mf_frame();
    EXPECT_EQ(count_id(95), 0);
    EXPECT_EQ(count_id(49), 1);
}

TEST_F(NextScreen, FigurePartsTickAndPickByTheirRules) {
    LOSER = 0;
    Continue_Count[0] = 0x05;
    bg_w.bgw[1].wxy[0].disp.pos = 500;
    ASSERT_EQ(effect_95_init(4), 0);
    ASSERT_EQ(effect_95_init(8), 0);
    ASSERT_EQ(effect_95_init(1), 0);
    // The queued draws are twice the values the parts work with: the last one, 10, counts as 5,
    // and 5 + 3 gives the step 8 expected of the flickering part.
    ef_random = {2 * 3, 2 * 7, 2 * 1, 2 * 2, 2 * 6, 2 * 5};
    mf_frame();
    // The parts are told apart by slot order, which here follows the order of the three init
    // calls: 4, then 8, then 1. Changing the order of those calls changes which part each pointer
    // names.
    WORK *tick = nth_id(95, 0), *step = nth_id(95, 1), *flick = nth_id(95, 2);
    for (int f = 0; f < 3; f++) mf_frame();
    EXPECT_EQ(step->dir_step, eff95_data_tbl[3][2 & 3]);
    EXPECT_EQ(flick->dir_step, 5 + 3) << "the last draw 5 shows entry 9";
    EXPECT_EQ(RND_95, flick->dir_step);
    for (int f = 0; f < 3; f++) mf_frame();
    // Seven frames have run since the parts were made, 1 + 3 + 3. At one step every 6 frames that
    // is one step and not yet a second.
    EXPECT_EQ(tick->dir_step, 8) << "one step every 6 frames";
    Break_Into = 1;
    mf_frame();
    // The held value is read one frame after the break-in. The 12 frames that follow would hold
    // two steps if the part were still ticking.
    s16 held = tick->dir_step;
    for (int f = 0; f < 12; f++) mf_frame();
    EXPECT_EQ(tick->dir_step, held);
}

TEST_F(NextScreen, ChallengerPanelOpensFlashesHoldsAndWipesAndAPauseFreezesIt) {
    Disp_PERFECT = 1;
    ASSERT_EQ(effect_A2_init(0), 0);
    EXPECT_EQ(Order[56], 7);
    EXPECT_EQ(Order_Timer[56], 1);
    int frames = 0;
    bool paused_once = false;
    s16 timer_before = 0;
    while (count_id(102) && frames < 400) {
        // The 50 paused frames are run inside this block and are not added to frames. The total of
        // 151 at the end therefore also shows that the pause cost the panel no time.
        if (frames == 60 && !paused_once) {
            Game_pause = 0x80;
            timer_before = hnc_end_timer;
            u8 col = hnc_col;
            ef_calls.clear();
            for (int f = 0; f < 50; f++) mf_frame();
            EXPECT_EQ(hnc_end_timer, timer_before);
            EXPECT_EQ(hnc_col, col);
            EXPECT_EQ(calls("hnc 23 " + std::to_string(col)), 50) << "redrawn as it was";
            Game_pause = 0;
            paused_once = true;
        }
        mf_frame();
        frames++;
        if (frames == 1) {
            EXPECT_EQ(Disp_PERFECT, 0);
        }
    }
    // Clearing the log at frame 60 does not disturb the wipe counts below, because the wipe starts
    // only after frame 143.
    EXPECT_EQ(frames, 143 + 8) << "143 frames, then the wipe's eight steps";
    EXPECT_EQ(calls("wipeinit"), 1);
    EXPECT_EQ(calls("wipeout"), 8);
}

// A pause holds the opening panel and a wipe not yet begun where they are
// (no timer runs, the wipe only re-initialised), while a closing wipe under
// way goes on to its end and frees the panel, paused or not.
TEST_F(NextScreen, ChallengerPanelPausedWhileOpeningOrClosing) {
    struct {
        const char *what;
        int pause_after;    // frames run before the pause
        int freed_paused;   // paused frames after which it is gone; 0: never
        const char *drawn;  // what each paused frame draws
        int wipeinits;      // from the pause on
    } cases[] = {
        {"opening", 5, 0, "hnc 5 20", 1},
        {"wipe about to begin", 143, 0, "wipeinit", 20 + 1},
        {"wipe under way", 146, 5, "wipeout", 0},
    };
    // With the wipe under way, 146 frames leave 3 of its 8 steps done, so the panel must be gone
    // on the 5th paused frame. With the wipe about to begin, 20 paused frames each log wipeinit
    // and one more follows after the pause, 21 in all.
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ASSERT_EQ(effect_A2_init(0), 0);
        for (int f = 0; f < c.pause_after; f++) mf_frame();
        const s16 timer = hnc_end_timer;
        const u16 cells = nth_id(102)->direction;
        Game_pause = 0x80;
        ef_calls.clear();
        int gone_at = 0;
        for (int f = 1; f <= 20 && !gone_at; f++) {
            mf_frame();
            if (!count_id(102)) gone_at = f;
        }
        EXPECT_EQ(gone_at, c.freed_paused);
        EXPECT_EQ(hnc_end_timer, timer);
        EXPECT_EQ(calls(c.drawn), c.freed_paused ? c.freed_paused : 20);
        // A panel already freed has no slot left, so nth_id would return nullptr in the check
        // below, and there is no remaining run to count.
        if (gone_at) continue;
        EXPECT_EQ(nth_id(102)->direction, cells);
        Game_pause = 0;
        int rest = 0;
        while (count_id(102) && rest < 400) {
            mf_frame();
            rest++;
        }
        EXPECT_EQ(c.pause_after + rest, 143 + 8) << "the pause took none of its frames";
        EXPECT_EQ(calls("wipeinit"), c.wipeinits);
        EXPECT_EQ(calls("wipeout"), 8);
    }
}

TEST(ChallengerColours, TheScriptFlickersThenHolds) {
    EXPECT_EQ(hnc_color_tbl[2], 22);
    EXPECT_EQ(hnc_color_tbl[7], 18);
    EXPECT_EQ(hnc_color_tbl[15], 32);
    // Steps through indices 23, 31 and so on up to 79, one byte in each of eight groups of 8 that
    // begin at index 18. A change to the table's layout before that point shifts all of these.
    for (int k = 0; k < 8; k++) EXPECT_EQ(hnc_color_tbl[18 + 8 * k + 5], 4) << k;
    EXPECT_EQ(hnc_color_tbl[HNC_COLOR_BYTES - 2], 20);
    EXPECT_EQ(hnc_color_tbl[HNC_COLOR_BYTES - 1], 255);
}

}  // namespace
