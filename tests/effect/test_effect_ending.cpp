// The ending's story text and the staff-roll lines.
#include <gtest/gtest.h>

#include <string.h>

#include "SYS_sub.h"
#include "effb8.h"
#include "efff9.h"
#include "effh6.h"
#include "host/ks_system.h"
#include "message.h"
#include "scene_fakes.h"
#include "ENDING.h"
#include "Game.h"
#include "bg.h"
#include "bg_sub.h"
#include "eff_scene.h"
#include "effb0.h"
#include "effe6.h"
#include "effe9.h"
#include "efff2.h"
#include "efff5.h"
#include "effg7.h"
#include "effh1.h"
#include "host/ks_input.h"
#include "hud_fakes.h"
#include "seqs.h"
#include <algorithm>

namespace {

WORK_Other_CONN *conn(WORK *w) { return (WORK_Other_CONN *)w; }

// Glyphs that ending text `msg` of fighter 0 lays out.
int glyphs_of(s16 msg) {
    static WORK_Other_CONN scratch;
    memset(&scratch, 0, sizeof scratch);
    get_message_conn_data(&scratch, 2, 0, msg);
    return scratch.num_of_conn;
}

class EndingText : public ::testing::Test {
  protected:
    void SetUp() override {
        sf_reset();
        effect_F9_init(0);
    }
};

TEST_F(EndingText, RevealsAfterAPauseAGlyphOrTwoEveryThreeFrames) {
    for (int country : {1, 4}) {
        SetUp();
        Country = (u8)country;
        ASSERT_EQ(Rewrite_End_Message(0), 0);
        WORK *w = sf_find(159);
        ASSERT_NE(w, nullptr);
        int total = glyphs_of(1);
        ASSERT_GT(total, 8);
        move_effect_work(4);
        EXPECT_EQ(conn(w)->num_of_conn, 1);
        ef_draws.clear();
        sf_passes(4, 4);
        EXPECT_TRUE(ef_draws.empty());
        int step = country == 1 ? 1 : 2;
        std::vector<int> seen;
        for (int f = 0; f < 7; f++) {
            move_effect_work(4);
            seen.push_back(conn(w)->num_of_conn);
        }
        std::vector<int> want = {1 + step, 1 + step, 1 + step, 1 + 2 * step, 1 + 2 * step, 1 + 2 * step, 1 + 3 * step};
        EXPECT_EQ(seen, want) << country;
        EXPECT_EQ(ef_draws.size(), 7u);
        sf_passes(4, 3 * total);
        EXPECT_EQ(conn(w)->num_of_conn, total);
    }
}

TEST_F(EndingText, ScenePairsShowInTurnAndTheLastHoldsUntilTheNextScene) {
    static const s16 scene[] = {1, 212, 2, 212, 1, 212, 0, -1};
    static const s16 *const scenes[] = {scene, scene};
    efff9_txt_no_adrs = scenes;
    ASSERT_EQ(Rewrite_End_Message(1), 0);
    EXPECT_EQ(keep_mes_no, 1);
    std::vector<std::pair<int, int>> shown;  // message, frames drawn
    for (int f = 0; f < 212 * 3 + 40; f++) {
        ef_draws.clear();
        move_effect_work(4);
        if (ef_draws.empty()) continue;
        if (shown.empty() || shown.back().first != efff9_message) shown.push_back({efff9_message, 0});
        shown.back().second++;
    }
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], std::make_pair(1, 212));
    EXPECT_EQ(shown[1], std::make_pair(2, 212));
    EXPECT_EQ(shown[2], std::make_pair(1, 212));
    EXPECT_EQ(shown[3].first, 0);
    // Message 0 lays nothing out; its work stays until another scene starts.
    EXPECT_EQ(efff9_message, 0);
    sf_passes(4, 5000);
    EXPECT_EQ(sf_count(159), 1);
    ASSERT_EQ(Rewrite_End_Message(0), 0);
    sf_passes(4, 3);
    EXPECT_EQ(sf_count(159), 1);
    EXPECT_EQ(efff9_message, 1);
}

TEST_F(EndingText, ANewerTextEndsTheOlderOnItsNextFrame) {
    Rewrite_End_Message(0);
    sf_passes(4, 10);
    WORK *old = sf_find(159);
    Rewrite_End_Message(1);
    move_effect_work(4);
    EXPECT_EQ(old->disp_flag, 0);
    sf_passes(4, 2);
    EXPECT_EQ(sf_count(159), 1);
    EXPECT_NE(sf_find(159), nullptr);
}

TEST_F(EndingText, KilledTextHidesAndIsFreed) {
    Rewrite_End_Message(0);
    sf_passes(4, 8);
    WORK *w = sf_find(159);
    w->dead_f = 1;
    move_effect_work(4);
    EXPECT_EQ(w->disp_flag, 0);
    sf_passes(4, 2);
    EXPECT_EQ(sf_count(159), 0);
}

TEST(EndingScripts, EveryFightersScenesEndHeldAndNameTextsThatExist) {
    for (int pl = 0; pl < 20; pl++) {
        for (int sc = 0; sc < END_TXT_SCENES; sc++) {
            const s16 *p = txt_no_tbl[pl][sc];
            int pairs = 0;
            for (; p[1] != -1; p += 2, pairs++) {
                ASSERT_LT(pairs, 16);
                EXPECT_GT(p[1], 0);
                EXPECT_LT(p[0], mess_tables[2][pl]->count) << pl << " " << sc;
                EXPECT_LT(p[0], D_0032C150[2][pl]->count) << pl << " " << sc;
            }
            EXPECT_LT(p[0], mess_tables[2][pl]->count);
        }
    }
    // The first fighter's scene 1: texts 1, 2 and 3 for 212 frames each, then
    // the text cleared and held.
    const s16 first_scene1[8] = {1, 212, 2, 212, 3, 212, 0, -1};
    for (int i = 0; i < 8; i++) EXPECT_EQ(txt_no_tbl[0][1][i], first_scene1[i]) << i;
}

// ---- Staff-roll lines -------------------------------------------------------

class StaffRoll : public ::testing::Test {
  protected:
    void SetUp() override {
        sf_reset();
        memset(Suicide, 0, sizeof Suicide);
    }
    WORK *line(s16 timer, const char *s, s16 x, s16 y, s16 value) {
        EXPECT_EQ(effect_H6_init(timer, s, x, y, value), 0);
        return sf_find(176, sf_count(176) - 1);
    }
};

TEST_F(StaffRoll, TextLaysGlyphsNinePixelsApartSkippingSpaces) {
    WORK *w = line(100, "AB 9", 10, 20, 3);
    WORK_Other_CONN *c = conn(w);
    ASSERT_EQ(c->num_of_conn, 3);
    int x[3] = {0, 9, 27}, spr[3] = {30896 + 0, 30896 + 1, 30896 + 61};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(c->conn[i].nx, x[i]);
        EXPECT_EQ(c->conn[i].ny, 0);
        EXPECT_EQ(c->conn[i].chr, spr[i]);
        EXPECT_EQ(c->conn[i].col, 0x202B);
    }
    EXPECT_EQ(roll_rate, 1);
    EXPECT_EQ(roll_rate_t, 1);
}

TEST_F(StaffRoll, MarksWithSpritesOfTheirOwnAndWithoutGlyphs) {
    WORK_Other_CONN *c = conn(line(10, "{+~#\\@", 0, 0, 3));
    ASSERT_EQ(c->num_of_conn, 3);
    EXPECT_EQ(c->conn[0].chr, 31057);
    EXPECT_EQ(c->conn[1].chr, 31017);
    EXPECT_EQ(c->conn[2].chr, 31033);
    EXPECT_EQ(c->conn[2].nx, 45);
    // A byte above 127 takes its nine pixels and makes no glyph.
    c = conn(line(10, "A\xE9" "B", 0, 0, 3));
    ASSERT_EQ(c->num_of_conn, 2);
    EXPECT_EQ(c->conn[1].nx, 18);
    EXPECT_EQ(c->conn[1].chr, 30897);
}

TEST_F(StaffRoll, PicturesStillOrScrolling) {
    struct {
        s16 value;
        int sprite, y, flag;
    } cases[] = {{0, 31053, 50, 1}, {1, 31050, -32, 2}, {2, 31051, -32, 2}, {5, 31049, -176, 2}, {8, 31049, -176, 2}};
    for (auto c : cases) {
        SetUp();
        WORK *w = line(100, "#", 40, 50, c.value);
        EXPECT_EQ(w->cg_number, c.sprite);
        EXPECT_EQ(sf_y(w), c.y);
        EXPECT_EQ(w->dir_step, c.flag);
        EXPECT_EQ(w->my_bright_level, c.value == 8 ? 15 : 0);
        sf_passes(4, 20);
        EXPECT_EQ(sf_y(w), c.flag == 1 ? 50 : c.y + 20);
        EXPECT_EQ(ef_draws.back(), "draw4 " + std::to_string(w->myself));
    }
}

// Each mode's start, target, stay and exit, at speed 1.
TEST_F(StaffRoll, ModesComeInStayAndLeave) {
    struct {
        s16 value;
        int x0, y0;
        int axis, target;   // -1: no coming in
        int stay_end;       // timer at which it leaves (-1: none)
        int exit_axis, exit_dir, exit_bound;
    } cases[] = {
        {0, 384, 60, 0, 100, 48, 0, 1, 511},  {1, 100, 0, 1, 60, 30, 1, 1, 255},
        {2, -64, 60, 0, 100, 48, 0, -1, -127}, {4, 100, 0, 1, 60, 60, 1, 1, 255},
        {7, 100, 256, -1, 0, -1, 1, -1, 0},    {6, 100, -32, -1, 0, -1, 1, 1, 255},
        {9, 100, 0, -1, 0, -1, 1, 1, 255},
    };
    for (auto c : cases) {
        SetUp();
        WORK *w = line(400, "AB", 100, 60, c.value);
        EXPECT_EQ(sf_x(w), c.x0) << c.value;
        EXPECT_EQ(sf_y(w), c.y0) << c.value;
        int frames = 0;
        if (c.axis >= 0) {
            int dist = std::abs((c.axis == 0 ? c.x0 : c.y0) - c.target);
            sf_passes(4, dist);
            frames += dist;
            EXPECT_EQ(c.axis == 0 ? sf_x(w) : sf_y(w), c.target) << c.value;
            int stay = 400 - dist - c.stay_end;
            sf_passes(4, stay);
            frames += stay;
            EXPECT_EQ(c.axis == 0 ? sf_x(w) : sf_y(w), c.target) << c.value;
            // The timer ran down once a frame, coming in and staying alike.
            EXPECT_EQ(w->dir_timer, 400 - frames) << c.value;
        }
        int start = c.exit_axis == 0 ? sf_x(w) : sf_y(w);
        int out = c.exit_dir > 0 ? c.exit_bound - start + 1 : start - c.exit_bound + (c.value == 7 ? 0 : 1);
        sf_passes(4, out - 1);
        EXPECT_EQ(w->disp_flag, 1) << c.value;
        move_effect_work(4);
        EXPECT_EQ(w->disp_flag, 0) << c.value;
        sf_passes(4, 2);
        EXPECT_EQ(sf_count(176), 0) << c.value;
    }
}

TEST_F(StaffRoll, StillLinesEndByTimerOrRoll) {
    WORK *timed = line(30, "A", 0, 0, 3);
    WORK *kept = line(30, "B", 0, 0, 5);
    sf_passes(4, 29);
    EXPECT_EQ(timed->disp_flag, 1);
    move_effect_work(4);
    EXPECT_EQ(timed->disp_flag, 0);
    sf_passes(4, 500);
    EXPECT_EQ(kept->disp_flag, 1);
    Suicide[4] = 1;
    move_effect_work(4);
    EXPECT_EQ(kept->disp_flag, 0);
    sf_passes(4, 2);
    EXPECT_EQ(sf_count(176), 0);
}

TEST_F(StaffRoll, RollEndsEveryLineAndTheyAreFreedTwoFramesLater) {
    line(300, "A", 0, 0, 0);
    line(300, "#", 0, 0, 1);
    line(300, "C", 0, 0, 6);
    sf_passes(4, 5);
    Suicide[4] = 1;
    move_effect_work(4);
    for (int i = 0; i < 3; i++) EXPECT_EQ(sf_find(176, i)->disp_flag, 0);
    move_effect_work(4);
    EXPECT_EQ(sf_count(176), 3);
    move_effect_work(4);
    EXPECT_EQ(sf_count(176), 0);
}

}  // namespace

// ---- Ending pictures ----------------------------------------------------------

namespace {

class EndingObjects : public ::testing::Test {
  protected:
    void SetUp() override {
        sf_reset();
        memset(&end_w, 0, sizeof end_w);
        end_etc_flag = 0;
        End_PL = 0;
        No_Trans = 0;
        Frame_Zoom_X = Frame_Zoom_Y = 1.0f;
        scr_sc = 1.0f;
        hf_quads.clear();
        p2sw_0 = p2sw_1 = 0;
        end_w.r_no_2 = 3;
    }
    // The newest E6 object (last made).
    WORK *make(s16 n) {
        EXPECT_EQ(effect_E6_init(n), 0);
        return sf_find(146, sf_count(146) - 1);
    }
    // One frame of the ending's list with the lever of player 2.
    void frame(u16 lever = 0) {
        p2sw_1 = p2sw_0;
        p2sw_0 = lever;
        move_effect_work(4);
    }
};

TEST_F(EndingObjects, ObjectsLiveFromTheirStepThroughTheirExtraSteps) {
    WORK *two = make(14);   // one extra step
    WORK *one = make(0);    // this step only
    WORK *now = make(79);   // starts in its creation frame
    frame();
    EXPECT_EQ(now->disp_flag, 1);
    EXPECT_EQ(two->disp_flag, 0);
    EXPECT_EQ(two->routine_no[0], 0);
    frame();
    EXPECT_EQ(two->disp_flag, 1);
    EXPECT_EQ(one->disp_flag, 1);
    end_w.r_no_2 = 4;
    frame();
    EXPECT_EQ(one->routine_no[0], 99);
    EXPECT_EQ(one->disp_flag, 0);
    EXPECT_EQ(two->disp_flag, 1);
    frame();
    EXPECT_EQ(one->routine_no[0], 100);
    frame();
    EXPECT_EQ(one->be_flag, 0);
    end_w.r_no_2 = 5;
    frame();
    EXPECT_EQ(two->routine_no[0], 99);
}

TEST_F(EndingObjects, DrivingPictureLeavesAfterItsStepAndSignals) {
    WORK *w = make(19);
    sf_passes(4, 10);
    EXPECT_EQ(sf_x(w), -1792);
    end_w.r_no_2 = 4;
    int frames = 0;
    while (w->disp_flag && frames < 100) frame(), frames++;
    // 8, 12, 16, ... pixels a frame: -1792 + 8n + 2n(n-1) reaches -1215 on frame 16.
    EXPECT_EQ(frames, 16);
    EXPECT_GE(sf_x(w), -1215);
    EXPECT_EQ(end_etc_flag, 1);
    sf_passes(4, 2);
    EXPECT_EQ(sf_count(146), 0);
}

TEST_F(EndingObjects, LeverPieceColumnsByCounterAndFreeLeverAtSix) {
    WORK *w = make(151);
    frame();
    frame();
    int y = sf_y(w);
    frame(1);
    EXPECT_EQ(sf_y(w), y + 1);
    frame(8);
    EXPECT_EQ(sf_x(w), 608);
    const int cols[6] = {608, 609, 610, 607, 606, 611};
    for (int c = 1; c <= 6; c++) {
        frame(0x10);
        frame(0);
        if (c < 6) {
            EXPECT_EQ(sf_x(w), cols[c]) << c;
        }
    }
    int x6 = sf_x(w);
    frame(8);
    frame(8);
    EXPECT_EQ(sf_x(w), x6 + 2);
    // Left and down move back by one a frame.
    int y6 = sf_y(w);
    frame(4);
    frame(2);
    EXPECT_EQ(sf_x(w), x6 + 1);
    EXPECT_EQ(sf_y(w), y6 - 1);
    frame(0x10);
    EXPECT_EQ(sf_x(w), 608);
    EXPECT_EQ(w->old_rno[1], 0);
}

TEST_F(EndingObjects, ShrinkingPictureZoomSteps) {
    WORK *w = make(79);
    w->routine_no[1] = 14;
    frame();
    EXPECT_EQ(w->my_mr.size.x, 63);
    sf_passes(4, 16);
    EXPECT_EQ(w->my_mr.size.x, 59);
    EXPECT_EQ(w->char_index, 21);
    sf_passes(4, 12);
    EXPECT_EQ(w->my_mr.size.x, 55);
    EXPECT_TRUE(std::find(ef_calls.begin(), ef_calls.end(), "entry 10") != ef_calls.end());
    sf_passes(4, 4 * 55 - 1);
    EXPECT_EQ(w->my_mr.size.x, 1);
    EXPECT_EQ(w->disp_flag, 1);
    frame();
    EXPECT_EQ(w->routine_no[0], 99);
}

TEST_F(EndingObjects, RisingPieceWaitsForTheProgramsSignalAndClearsIt) {
    WORK *w = make(79);
    w->routine_no[1] = 31;
    int y0 = sf_y(w);
    sf_passes(4, 121);
    int top = sf_y(w);
    EXPECT_NEAR(top - y0, 144, 1);
    sf_passes(4, 50);
    EXPECT_EQ(sf_y(w), top);
    end_etc_flag = 1;
    frame();
    EXPECT_EQ(end_etc_flag, 0);
    sf_passes(4, 121);
    // Up 120 frames, down 121: one step below where it started.
    EXPECT_EQ(w->xyz[1].cal, y0 * 65536 - scene_fx(1.2));
    sf_passes(4, 30);
    EXPECT_EQ(w->xyz[1].cal, y0 * 65536 - scene_fx(1.2));
}

// Routine 15: 40 frames of flight onto (544, 48), then the animation runs
// to its first typed frame and holds; a last step that comes during the
// flight puts the picture there at once.
TEST_F(EndingObjects, FlyingPictureLandsOnItsPointThenAnimatesToItsTypedFrame) {
    ef_anims[1] = {{2, 0, 0}, {2, 1, 0}, {2, 2, 3}, {2, 3, 0}};
    WORK *w = make(13);
    ASSERT_EQ(w->routine_no[1], 15);
    frame(); // the frame after its creation
    sf_passes(4, 20);
    EXPECT_NE(std::make_pair(sf_x(w), sf_y(w)), std::make_pair(544, 48)) << "half way";
    sf_passes(4, 19);
    EXPECT_EQ(w->routine_no[2], 1) << "still flying";
    EXPECT_EQ(w->cg_number, 0) << "no animation during the flight";
    frame();
    EXPECT_EQ(sf_x(w), 544);
    EXPECT_EQ(sf_y(w), 48);
    sf_passes(4, 10);
    EXPECT_EQ(w->cg_number, 2) << "held on its typed frame";
    EXPECT_EQ(sf_x(w), 544);

    SetUp();
    w = make(14); // lives one step more
    w->routine_no[1] = 15;
    sf_passes(4, 10);
    ASSERT_EQ(w->routine_no[2], 1);
    end_w.r_no_2 = 4;
    frame();
    EXPECT_EQ(sf_x(w), 544);
    EXPECT_EQ(sf_y(w), 48);
    EXPECT_EQ(w->routine_no[2], 2);
}

// Routine 6 ends once its layer has scrolled 384 pixels left of the picture's
// start (704 for object 73); routine 26 animates while above y 151, then holds.
TEST_F(EndingObjects, ScrolledAwayPictureAndThePictureThatHoldsAtItsHeight) {
    struct {
        s16 object;
        s16 reach;
    } cases[] = {{73, 704}, {79, 384}};
    for (auto c : cases) {
        SetUp();
        WORK *w = make(c.object);
        w->routine_no[1] = 6;
        s16 start = effe6_data_tbl[c.object][3];
        int layer = (w->my_family - 1) & 7;
        bg_w.bgw[layer].wxy[0].disp.pos = (s16)(start - c.reach);
        sf_passes(4, 3);
        EXPECT_EQ(w->disp_flag, 1) << c.object;
        bg_w.bgw[layer].wxy[0].disp.pos = (s16)(start - c.reach - 1);
        frame();
        EXPECT_EQ(w->disp_flag, 0) << c.object;
        EXPECT_EQ(w->routine_no[0], 99) << c.object;
    }

    SetUp();
    ef_anims[1] = {{1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 3, 0}, {1, 4, 0}, {1, 5, 0}};
    WORK *w = make(59);
    ASSERT_EQ(w->routine_no[1], 26);
    scene_set_y(w, 152);
    sf_passes(4, 3); // the start frame steps the animation too
    EXPECT_EQ(w->cg_number, 2) << "animates above 151";
    scene_set_y(w, 151);
    frame();
    sf_passes(4, 3);
    EXPECT_EQ(w->cg_number, 3) << "its last step was at 151; then it holds";
}

// Routine 32, the three-part finale: 174 and 175 sink for 301 frames at their
// own speeds, then 421 frames at 0.343 and stay; 176 animates to its typed
// frame, brings 177 and 178 and signals; those drift sideways 121 frames and
// then animate in place.
TEST_F(EndingObjects, FinaleInThreeParts) {
    const s32 first[2] = {scene_fx(0.053), scene_fx(0.48)};
    for (int k = 0; k < 2; k++) {
        SetUp();
        WORK *w = make((s16)(174 + k));
        frame();
        s32 y0 = w->xyz[1].cal;
        sf_passes(4, 301);
        EXPECT_EQ(w->xyz[1].cal, y0 - 301 * first[k]) << 174 + k;
        sf_passes(4, 421);
        s32 low = y0 - 301 * first[k] - 421 * scene_fx(0.343);
        EXPECT_EQ(w->xyz[1].cal, low) << 174 + k;
        sf_passes(4, 30);
        EXPECT_EQ(w->xyz[1].cal, low) << 174 + k;
    }

    SetUp();
    ef_anims[70] = {{3, 0, 0}, {1, 1, 2}, {4, 2, 0}};
    ef_anims[71] = ef_anims[72] = {{2, 0, 0}, {2, 1, 0}};
    WORK *w = make(176);
    sf_passes(4, 3);
    EXPECT_EQ(sf_count(146), 1);
    EXPECT_EQ(end_etc_flag, 0);
    frame();
    EXPECT_EQ(sf_count(146), 3);
    EXPECT_EQ(end_etc_flag, 1);
    EXPECT_EQ(w->cg_number, 1);
    sf_passes(4, 8);
    EXPECT_EQ(w->cg_number, 1) << "176 holds its typed frame";
    WORK *left = sf_find(146, 1), *right = sf_find(146, 2);
    ASSERT_EQ(left->old_rno[7], 177);
    ASSERT_EQ(right->old_rno[7], 178);

    for (s16 n : {177, 178}) {
        SetUp();
        WORK *p = make(n);
        frame();
        s32 x0 = p->xyz[0].cal;
        sf_passes(4, 121);
        s32 drift = n == 177 ? scene_fx(-0.267) : scene_fx(0.042);
        EXPECT_EQ(p->xyz[0].cal, x0 + 121 * drift) << n;
        int steps = ef_steps[0];
        sf_passes(4, 20);
        EXPECT_EQ(p->xyz[0].cal, x0 + 121 * drift) << n;
        EXPECT_GT(ef_steps[0], steps) << "animates in place " << n;
    }
}

// The routines that end a picture before its last step: each must stop being
// drawn on the frame its own rule names (frame 1 is the picture's first
// frame, after its creation frame) and close like a picture whose steps ran
// out: state 99, then 100, then the slot is free.
TEST_F(EndingObjects, RoutinesThatEndThePictureEndOnTheFrameTheirRuleNames) {
    struct Case {
        const char *name;
        s16 object;
        s16 routine; // -1: the row's own
        void (*script)();
        void (*before)(WORK *w, int frame);
        int end_frame;
        s8 signals;
    } cases[] = {
        // Animates; frame 4 is its first typed frame.
        {"3 first typed frame", 167, -1, [] { ef_anims[68] = {{2, 0, 0}, {2, 1, 0}, {1, 2, 5}}; }, nullptr, 4, 0},
        // The animation ends on frame 4; from frame 5 it falls from y 128 at
        // -0.3125 a frame, 0.125 faster each frame: at 47.25 after 34 frames.
        {"12 falls to 47", 10, -1, [] { ef_anims[1] = {{2, 0, 0}, {2, 1, 0}}; }, nullptr, 38, 0},
        // From rest, +1/64 a frame each frame: n frames move n(n - 1)/128,
        // so from y 145 it stands on 272 after 128 frames, past it after 129.
        {"13 object 50 rises past 272", 50, -1, nullptr,
         [](WORK *w, int frame) {
             if (frame == 1) scene_set_y(w, 145);
         },
         129, 0},
        // -1/64 from y 158: on 31 after 128 frames.
        {"13 others sink to 31", 79, 13, nullptr,
         [](WORK *w, int frame) {
             if (frame == 1) scene_set_y(w, 158);
         },
         128, 0},
        // Type 9 on frame 2 (and the next frame shown at once), 10 frames'
        // wait, type 9 again on frame 14, 80 frames' wait, then the last
        // frame plays out: its end is on frame 97.
        {"16 two waits then its end", 21, -1,
         [] { ef_anims[1] = {{2, 0, 0}, {1, 1, 9}, {2, 2, 0}, {1, 3, 9}, {2, 4, 0}}; }, nullptr, 97, 0},
        // Typed frame on frame 2, then 60 frames of blinking.
        {"17 blinks 60 frames", 32, -1, [] { ef_anims[1] = {{2, 0, 0}, {1, 1, 4}}; }, nullptr, 62, 0},
        // Typed frames on 2 and 5 move it; the third, on 8, ends it.
        {"19 third typed frame", 84, -1,
         [] {
             ef_anims[1] = {{2, 0, 0}, {1, 1, 3}};
             ef_anims[37] = {{3, 0, 0}, {1, 1, 2}};
         },
         nullptr, 8, 1},
        // Ends on the frame its x is 223.
        {"29 at x 223", 67, -1, nullptr,
         [](WORK *w, int frame) {
             if (frame == 20) scene_set_x(w, 224);
             if (frame == 30) scene_set_x(w, 223);
         },
         30, 0},
        // The signal on frame 3 starts 30 frames of blinking.
        {"30 signal then 30 frames' blink", 85, -1, nullptr,
         [](WORK *, int frame) {
             if (frame == 3) end_etc_flag = 1;
         },
         33, 1},
    };
    for (const Case &c : cases) {
        SetUp();
        if (c.script) c.script();
        WORK *w = make(c.object);
        if (c.routine >= 0) w->routine_no[1] = c.routine;
        if (c.object != 79) frame();
        int end = 0;
        bool drawn_before = false;
        for (int f = 1; f <= 1000 && end == 0; f++) {
            if (c.before) c.before(w, f);
            size_t from = ef_draws.size();
            frame();
            bool drawn = std::find(ef_draws.begin() + (long)from, ef_draws.end(),
                                   "draw4 " + std::to_string(w->myself)) != ef_draws.end();
            if (w->routine_no[0] == 99) {
                end = f;
                EXPECT_FALSE(drawn) << c.name << ": not drawn on its last frame";
            } else {
                drawn_before = drawn;
            }
        }
        EXPECT_EQ(end, c.end_frame) << c.name;
        EXPECT_TRUE(drawn_before) << c.name << ": drawn up to the frame before";
        EXPECT_EQ(w->disp_flag, 0) << c.name;
        EXPECT_EQ(end_etc_flag, c.signals) << c.name;
        frame();
        EXPECT_EQ(w->routine_no[0], 100) << c.name;
        frame();
        EXPECT_EQ(sf_count(146), 0) << c.name;
    }
}

// The routines that wait, move, colour or fade a picture and then hold it,
// checked at the frames their rules name (frame 1 is the picture's first
// frame).
TEST_F(EndingObjects, RoutinesThatMoveOrWaitReachTheirMarksOnTheNamedFrames) {
    enum What { SHOWN, X, Y, Y_CAL, CLEAR, EXTRA_COLOUR, LAYER_PROGRAMS, SIGNAL, COLOUR, SPRITE, OBJECTS, ZOOM };
    struct Mark {
        int frame;
        What what;
        s32 value;
    };
    struct Case {
        const char *name;
        s16 object;
        void (*script)();
        s16 start_y; // set on the first frame when not -1
        std::vector<Mark> marks;
        void (*at)(WORK *w, int frame) = nullptr;  // before that frame
    } cases[] = {
        // Fighter 17's ending tints five pictures while its background's
        // flag is up.
        {"0 tinted while the flag is up", 117, [] { End_PL = 17; bg_w.bgw[0].l_limit = 1; }, -1,
         {{1, COLOUR, 304}, {5, COLOUR, 304}, {6, COLOUR, 300}},
         [](WORK *, int frame) {
             if (frame == 6) bg_w.bgw[0].l_limit = 0;
         }},
        // At ending step 4, while its background's program is at 1, it
        // takes the tint of the background's level (0-3); otherwise, and at
        // a level past 3, it keeps the last one.
        {"30 tinted by its background's level at step 4", 85,
         [] {
             end_w.r_no_2 = 4;
             bg_w.bgw[0].r_no_1 = 1;
             bg_w.bgw[0].l_limit = 2;
         },
         -1,
         {{1, COLOUR, 312}, {3, COLOUR, 316}, {5, COLOUR, 316}, {7, COLOUR, 316}, {9, COLOUR, 316}, {11, COLOUR, 304}},
         [](WORK *, int frame) {
             if (frame == 3) bg_w.bgw[0].l_limit = 3;
             if (frame == 5) {
                 end_w.r_no_2 = 3;
                 bg_w.bgw[0].l_limit = 0;
             }
             if (frame == 7) {
                 end_w.r_no_2 = 4;
                 bg_w.bgw[0].r_no_1 = 0;
             }
             if (frame == 9) {
                 bg_w.bgw[0].r_no_1 = 1;
                 bg_w.bgw[0].l_limit = 4;
             }
             if (frame == 11) bg_w.bgw[0].l_limit = 0;
         }},
        // In its last step (object 138 has no extra step) it animates while
        // right of 640 and holds from the frame it is not.
        {"24 animates in its last step until x 640", 138,
         [] { ef_anims[1] = {{1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 3, 0}, {1, 4, 0}, {1, 5, 0}, {1, 6, 0}, {1, 7, 0},
                             {1, 8, 0}, {1, 9, 0}}; },
         -1, {{5, SPRITE, 5}, {6, SPRITE, 6}, {9, SPRITE, 6}},
         [](WORK *w, int frame) {
             if (frame == 1) scene_set_x(w, 700);
             if (frame == 6) scene_set_x(w, 640);
         }},
        // Scaled from its first frame; animates while at or left of 575 and
        // holds at 576 from the frame it passes.
        {"21 animates until x passes 575, then holds at 576", 46,
         [] { ef_anims[1] = {{1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 3, 0}, {1, 4, 0}, {1, 5, 0}, {1, 6, 0}, {1, 7, 0},
                             {1, 8, 0}, {1, 9, 0}}; },
         -1, {{1, ZOOM, 63}, {5, SPRITE, 5}, {5, X, 575}, {6, SPRITE, 6}, {6, X, 576}, {9, SPRITE, 6}, {9, X, 576}},
         [](WORK *w, int frame) {
             if (frame == 1) scene_set_x(w, 575);
             if (frame == 6) scene_set_x(w, 590);
         }},
        {"27 brings object 167 at its animation's end", 144, [] { ef_anims[1] = {{2, 0, 0}, {1, 1, 0}}; }, -1,
         {{2, OBJECTS, 1}, {3, OBJECTS, 2}, {3, SPRITE, 1}, {8, SPRITE, 1}, {8, OBJECTS, 2}}},
        {"2 signals on its typed frame", 7, [] { ef_anims[1] = {{2, 0, 0}, {1, 1, 6}}; }, -1,
         {{1, SIGNAL, 0}, {2, SIGNAL, 1}}},
        // Toggled on every frame, its first one included.
        {"4 blinks", 3, nullptr, -1, {{1, SHOWN, 0}, {2, SHOWN, 1}, {3, SHOWN, 0}}},
        {"7 its own palette", 23, nullptr, -1, {{1, COLOUR, 301}}},
        {"7 its own palette (object 22)", 22, nullptr, -1, {{1, COLOUR, 300}}},
        {"7 its own palette (others)", 24, nullptr, -1, {{1, COLOUR, 302}}},
        // (-0.6875, -1.625) a frame from (512, 128): below -199 on frame 202,
        // which advances both layers' programs; then up 1/32 a frame.
        {"9 drifts up, then sinks slowly", 47, nullptr, -1,
         {{201, LAYER_PROGRAMS, 0},
          {202, LAYER_PROGRAMS, 2},
          {202, X, 373},
          {202, Y_CAL, scene_fx(128) - 202 * scene_fx(1.625)},
          {234, Y_CAL, scene_fx(128) - 202 * scene_fx(1.625) + 32 * scene_fx(1.0 / 32)},
          {300, LAYER_PROGRAMS, 2}}},
        // A colour step every 9 frames; 2 px a frame from 128 reaches 160 on
        // frame 16 (layer 0's program moves on); the cycle running then ends
        // with its eighth step, on frame 72, and the colour holds.
        {"10 rises and cycles once more", 48, nullptr, -1,
         {{1, EXTRA_COLOUR, 8521},
          {9, EXTRA_COLOUR, 8524},
          {15, Y, 158},
          {15, LAYER_PROGRAMS, 0},
          {16, Y, 160},
          {16, LAYER_PROGRAMS, 1},
          {63, EXTRA_COLOUR, 8524},
          {72, EXTRA_COLOUR, 8521},
          {90, EXTRA_COLOUR, 8521},
          {90, Y, 160}}},
        // Two pixels short of 160 it stops on 160 and moves the layer's
        // program on that frame; started above 160 it stays where it is and
        // moves the program on at once.
        {"10 from 159 stops on 160", 48, nullptr, 159, {{1, Y, 160}, {1, LAYER_PROGRAMS, 1}, {5, Y, 160}}},
        {"10 from above 160 stays", 48, nullptr, 170, {{1, Y, 170}, {1, LAYER_PROGRAMS, 1}, {5, Y, 170}}},
        {"18 hidden 70 frames, then up to 48", 34, nullptr, 40,
         {{70, SHOWN, 0}, {71, SHOWN, 1}, {71, Y, 40}, {72, Y, 41}, {79, Y, 48}, {90, Y, 48}}},
        // Down 1.5 a frame from its second frame; would pass 0 on frame 87.
        {"20 sinks to 0", 40, nullptr, -1,
         {{1, Y_CAL, scene_fx(128)}, {2, Y_CAL, scene_fx(126.5)}, {86, Y_CAL, scene_fx(0.5)}, {87, Y_CAL, 0},
          {99, Y_CAL, 0}}},
        {"22 hidden 180 frames, then up to 48", 52, nullptr, 0,
         {{180, SHOWN, 0}, {181, SHOWN, 1}, {181, Y, 0}, {182, Y, 2}, {200, Y, 47}, {201, Y, 48}, {220, Y, 48}}},
        // (+1.125, -1.5) a frame from (512, 48): below -207 on frame 171.
        {"23 drifts and starts over", 106, nullptr, -1,
         {{170, X, 703}, {170, Y, -207}, {171, X, 320}, {171, Y, 304}, {172, X, 321}, {172, Y, 302}}},
        {"28 hidden on its type-9 frames", 64, [] { ef_anims[1] = {{1, 0, 0}, {1, 1, 9}, {1, 2, 0}}; }, -1,
         {{1, SHOWN, 0}, {2, SHOWN, 1}}},
        // Fully transparent for 360 + 120 frames, then one level clearer a
        // frame: 0 after 255 more.
        {"33 fades in", 74, nullptr, -1,
         {{1, CLEAR, 255}, {480, CLEAR, 255}, {481, CLEAR, 254}, {734, CLEAR, 1}, {735, CLEAR, 0}, {800, CLEAR, 0}}},
    };
    for (const Case &c : cases) {
        SetUp();
        if (c.script) c.script();
        WORK *w = make(c.object);
        frame();
        int last = 0;
        for (const Mark &m : c.marks) last = std::max(last, m.frame);
        for (int f = 1; f <= last; f++) {
            if (f == 1 && c.start_y != -1) scene_set_y(w, c.start_y);
            if (c.at) c.at(w, f);
            frame();
            for (const Mark &m : c.marks) {
                if (m.frame != f) continue;
                s32 got = 0;
                switch (m.what) {
                case SHOWN: got = w->disp_flag; break;
                case X: got = sf_x(w); break;
                case Y: got = sf_y(w); break;
                case Y_CAL: got = w->xyz[1].cal; break;
                case CLEAR: got = w->my_clear_level; break;
                case EXTRA_COLOUR: got = (u16)w->extra_col; break;
                case LAYER_PROGRAMS: got = bg_w.bgw[0].r_no_1 + bg_w.bgw[1].r_no_1; break;
                case SIGNAL: got = end_etc_flag; break;
                case COLOUR: got = w->my_col_code; break;
                case SPRITE: got = w->cg_number; break;
                case OBJECTS: got = sf_count(146); break;
                case ZOOM: got = w->my_mr_flag ? w->my_mr.size.x : 0; break;
                }
                EXPECT_EQ(got, m.value) << c.name << ", frame " << f << ", mark " << m.what;
            }
        }
    }
}

TEST_F(EndingObjects, FrameBars) {
    struct {
        float zx, zy;
        s16 r_no_0;
        u8 pl;
        float sc;
        const char *bars[4];
    } cases[] = {
        {1, 1, 0, 0, 1, {"quad 0 175 384 224", "quad 0 0 384 33", "quad 0 0 1 224", "quad 384 0 385 224"}},
        {2, 2, 0, 0, 1, {"quad 0 350 768 448", "quad 0 0 768 66", "quad 0 0 2 448", "quad 768 0 770 448"}},
        {1, 1, 6, 0, 1, {"quad 0 207 384 224", "quad 0 0 384 16", "quad 0 0 1 16", "quad 384 0 385 16"}},
        {1, 1, 0, 14, 1.5, {"quad 0 199 384 224", "quad 0 0 384 16.5", "quad 0 0 1 224", "quad 384 0 385 224"}},
    };
    for (auto c : cases) {
        SetUp();
        Frame_Zoom_X = c.zx;
        Frame_Zoom_Y = c.zy;
        End_PL = c.pl;
        scr_sc = c.sc;
        PrioBase[19] = 0.5f;
        ASSERT_EQ(effect_E9_init(), 0);
        frame();
        end_w.r_no_0 = c.r_no_0;
        hf_quads.clear();
        frame();
        ASSERT_EQ(hf_quads.size(), 4u);
        for (int i = 0; i < 4; i++) EXPECT_EQ(hf_quads[i], std::string(c.bars[i]) + " ff000000 0.5 96") << i;
    }
    // A frame without drawing draws no bar, the first one included (the
    // bars are shown all the same and draw on the next frame).
    SetUp();
    effect_E9_init();
    No_Trans = 1;
    frame();
    EXPECT_TRUE(hf_quads.empty());
    EXPECT_EQ(sf_find(149)->disp_flag, 1);
    hf_quads.clear();
    frame();
    EXPECT_TRUE(hf_quads.empty());
    No_Trans = 0;
    frame();
    EXPECT_EQ(hf_quads.size(), 4u);
    hf_quads.clear();
    WORK *bar = sf_find(149);
    bar->dead_f = 1;
    frame();
    EXPECT_EQ(bar->disp_flag, 0);
    EXPECT_EQ(hf_quads.size(), 3u);
    frame();
    EXPECT_EQ(sf_count(149), 3);
    // In the second form a killed bar stays.
    end_w.r_no_0 = 6;
    sf_find(149)->dead_f = 1;
    sf_passes(4, 3);
    EXPECT_EQ(sf_count(149), 3);
}

TEST_F(EndingObjects, ParticlesWaitByTheirTablesAndLiveForTheirStep) {
    ef_random = {0, 1, 2, 3, 4, 5, 6, 7};
    ASSERT_EQ(effect_B0_init(), 0);
    frame();
    const int waits[8] = {60, 30, 120, 150, 8, 20, 10, 90};
    for (int i = 0; i < 8; i++) EXPECT_EQ(sf_find(110, i)->dir_timer, waits[i]) << i;
    // Past their step they hide at once and keep their slots for one more
    // frame, as every ending object does.
    end_w.r_no_2 = 4;
    frame();
    EXPECT_EQ(sf_find(110, 0)->disp_flag, 0);
    EXPECT_EQ(sf_find(110, 0)->routine_no[0], 99);
    frame();
    EXPECT_EQ(sf_count(110), 8);
    EXPECT_EQ(sf_find(110, 0)->routine_no[0], 100);
    frame();
    EXPECT_EQ(sf_count(110), 0);

    // A twinkle shows when its wait is over, animates until a typed frame,
    // hides there and waits again at a new place: x from one random row, y
    // from another.
    SetUp();
    ef_anims[29] = {{2, 0, 0}, {1, 1, 3}};
    ef_random = {4, 7, 7, 7, 7, 7, 7, 7, 2, 5, 6};  // the first waits 8, then 10 at (352, 224)
    ASSERT_EQ(effect_B0_init(), 0);
    WORK *tw = sf_find(110);
    std::vector<int> shown;
    for (int f = 1; f <= 22; f++) {
        frame();
        if (tw->disp_flag) shown.push_back(f);
        if (f == 11) {
            EXPECT_EQ(sf_x(tw), 352);
            EXPECT_EQ(sf_y(tw), 224);
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{9, 10, 21, 22}));
    EXPECT_EQ(ef_random_draws, 11);

    SetUp();
    ef_anims[19] = {{2, 0, 0}, {2, 0, 9}, {50, 0, 0}};
    ef_random = {1};  // the first piece waits 0 frames
    ASSERT_EQ(effect_F2_init(), 0);
    WORK *w = sf_find(152);
    frame();
    EXPECT_EQ(sf_y(w), 608);
    int n = 0;
    while (w->routine_no[0] != 2 && n < 100) frame(), n++;
    EXPECT_EQ(w->mvxy.a[0].sp, -49152);
    n = 0;
    while (w->routine_no[0] != 0 && n < 200) frame(), n++;
    EXPECT_LE(sf_y(w), 255);
    frame();
    EXPECT_EQ(sf_y(w), 608);
    // Past their step the falling pieces close as the twinkles do.
    end_w.r_no_2 = 4;
    frame();
    EXPECT_EQ(w->routine_no[0], 99);
    EXPECT_EQ(w->disp_flag, 0);
    frame();
    EXPECT_EQ(sf_count(152), 10);
    frame();
    EXPECT_EQ(sf_count(152), 0);

    SetUp();
    bg_w.bgw[1].xy[0].disp.pos = 500;
    bg_w.bgw[1].wxy[0].disp.pos = 500;
    ef_anims[34] = {{3, 0, 0}};
    ef_anims[35] = {{3, 0, 0}};
    ASSERT_EQ(effect_H1_init(), 0);
    sf_passes(4, 40);
    for (int i = 0; i < 8; i++) EXPECT_EQ(sf_find(171, i)->disp_flag, 1) << i;
    for (int i = 0; i < 8; i++) scene_set_y(sf_find(171, i), -8);
    sf_passes(4, 2);
    EXPECT_EQ(sf_count(171), 8);  // the last three close over two frames
    sf_passes(4, 1);
    EXPECT_EQ(sf_count(171), 5);
    for (int i = 0; i < 5; i++) EXPECT_EQ(sf_find(171, i)->routine_no[0], 0);
}

TEST_F(EndingObjects, LoadingTheEndingsPicturesAndPalette) {
    End_PL = 7;
    ending_obj_load();
    std::vector<std::string> want = {"texcash 12", "texture 32560 23", "texture 30896 23", "texcash 8",
                                     "texture 36416 23", "colour 96 2"};
    EXPECT_EQ(ef_calls, want);
    EXPECT_EQ(effect_F5_init(), 0);
    EXPECT_EQ(sf_count(155), 0);
}

// G7 plays its animation once from the first entry, holds the last picture
// and goes the pass after the ending moves on to its next scene.
TEST_F(EndingObjects, G7HoldsItsPictureUntilTheSceneMovesOn) {
    ef_anims[51] = {{2, 7, 0}, {3, 8, 0}};
    ASSERT_EQ(effect_G7_init(), 0);
    WORK *w = sf_find(167);
    ASSERT_NE(w, nullptr);
    int slot = (int)(((uintptr_t *)w - &frw[0][0]) / KS_EFFECT_SLOT_WORDS);
    auto draws_at = [&](s16 x, s16 z) {
        return std::count_if(ef_draw_recs.begin(), ef_draw_recs.end(), [&](const ef_draw_rec &r) {
            return r.slot == slot && r.x == x && r.z == z && r.disp == 1;
        });
    };
    frame();
    EXPECT_EQ(w->char_index, 51);
    EXPECT_EQ(w->cg_number, 7);
    EXPECT_EQ(w->my_col_code, 300);
    for (int f = 0; f < 20; f++) frame();
    EXPECT_EQ(w->cg_type, 255);
    int steps = ef_steps[slot];
    EXPECT_LE(steps, 6);  // it stops stepping once the animation has ended
    end_w.r_no_2 = 2;     // a step back is not a step past
    frame();
    EXPECT_EQ(ef_steps[slot], steps);
    EXPECT_EQ(draws_at(688, 74), 22);
    end_w.r_no_2 = 4;
    frame();
    EXPECT_EQ(w->be_flag, 0);
    EXPECT_EQ(draws_at(688, 74), 22);
}

TEST_F(EndingObjects, G7RefusedWhenThePoolIsFull) {
    while (pull_effect_work(4) != -1) {
    }
    EXPECT_EQ(effect_G7_init(), -1);
    EXPECT_EQ(sf_count(167), 0);
}

}  // namespace

namespace {

TEST(EndingTables, RowsKnownAndTheRoutinesTheirNumbersCallFor) {
    struct {
        int n;
        s16 row[8];
    } known[] = {
        {0, {1, 0, 1, 512, 64, 80, 1, 0}},          {14, {2, 1, 5, 512, 144, 78, 1, 1}},
        {19, {1, 0, 2, -1792, 136, 80, 6, 5}},      {22, {3, 0, 6, 384, 768, 40, 1, 7}},
        {106, {1, 2, 36, 512, 48, 76, 10, 23}},     {151, {1, 0, 16, 608, 80, 78, 1, 25}},
        {167, {1, 1, 68, 544, 135, 76, 1, 3}},      {176, {1, 0, 70, 256, 240, 81, 1, 32}},
        {177, {1, 0, 71, 257, 240, 82, 1, 32}},     {178, {1, 0, 72, 256, 240, 83, 1, 32}},
    };
    for (auto &k : known)
        for (int c = 0; c < 8; c++) EXPECT_EQ(effe6_data_tbl[k.n][c], k.row[c]) << k.n << " " << c;
    struct {
        int n, routine;
    } routines[] = {{23, 7}, {24, 7}, {27, 7}, {28, 7}, {50, 13}, {73, 6}, {138, 24}, {144, 27},
                    {174, 32}, {175, 32}, {177, 32}, {178, 32}, {116, 0}, {162, 0}};
    for (auto r : routines) EXPECT_EQ(effe6_data_tbl[r.n][7], r.routine) << r.n;
    // How many rows each routine serves: 103 still, 24 animated, every other
    // routine of the set on one to five; 8 and 11 on none.
    int uses[34] = {};
    for (int n = 0; n < 180; n++) {
        ASSERT_GE(effe6_data_tbl[n][7], 0);
        ASSERT_LT(effe6_data_tbl[n][7], 34);
        uses[effe6_data_tbl[n][7]]++;
    }
    EXPECT_EQ(uses[0], 103);
    EXPECT_EQ(uses[1], 24);
    for (int r = 2; r < 34; r++) {
        if (r == 8 || r == 11) {
            EXPECT_EQ(uses[r], 0) << r;
        } else {
            EXPECT_GE(uses[r], 1) << r;
            EXPECT_LE(uses[r], 5) << r;
        }
    }
    for (int pl = 0; pl < 20; pl++) EXPECT_EQ(END_COL[pl], 89 + pl);
    EXPECT_EQ(END_BCB[0], 36096);
    EXPECT_EQ(END_BCB[19], 36864);
    // The score font's glyphs as far as they are known.
    EXPECT_EQ(code_tab['A'], 0);
    EXPECT_EQ(code_tab['z'], 51);
    EXPECT_EQ(code_tab['9'], 61);
    EXPECT_EQ(code_tab['?'], 63);
    EXPECT_EQ(code_tab['`'], 118);
    EXPECT_EQ(code_tab['_'], 126);
    for (int c : {32, 92, 127, 35, 126, 0}) EXPECT_EQ(code_tab[c], -1) << c;
}

}  // namespace
