// Life and stun gauges.
#include <gtest/gtest.h>

#include "EFFECT.h"
#include "Game.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "SLOWF.h"
#include "SysDir.h"
#include "VITAL.h"
#include "sb_fakes.h"
#include "sc_sub.h"
#include "stun.h"

namespace {

// Both sides start with full life (160) and a stun limit of 64. These go in before the set-ups,
// since the stun gauge's length in cells comes from genkai. What the set-ups draw is thrown away,
// so a test sees just its own frames.
struct Gauges : ::testing::Test {
    void SetUp() override {
        sb_fakes_reset();
        for (int s = 0; s < 2; s++) {
            plw[s].wu.vital_new = 160;
            piyori_type[s].genkai = 64;
        }
        vital_cont_init();
        stngauge_cont_init();
        g_sb_draws.clear();
    }
};

// A life bar drawn this frame: its length and palette (main bar: v 72.5).
struct bar {
    // -1 stands for a bar that was not drawn, which differs from a bar of length 0.
    f32 len = -1;
    int palette = -1;
};
bar life_bar(int side, f32 v0) {
    bar b;
    // Side 0's bar has its right end fixed at x 168 and grows to the left, so that end identifies
    // the side. Comparing v * 256 with == is exact, because scaling by a power of two loses
    // nothing in a float. If several sprites match, the last one drawn wins.
    for (const sb_draw &d : g_sb_draws)
        if (d.kind == "sprite" && d.v[0].y == 16 && d.v[0].v * 256 == v0 && (side == 0) == (d.v[3].x == 168)) {
            b.len = d.v[3].x - d.v[0].x;
            b.palette = d.palette;
        }
    return b;
}

TEST_F(Gauges, HitShowsAtOnceAndTheTrailingBarDrains) {
    plw[0].wu.vital_new = 100;
    std::vector<f32> trail;
    // The main bar drops to 100 on the first frame. The trailing bar is drawn at 160 - f, so it
    // still shows 160 on frame 0 and reaches 100 on frame 60; two more frames prove that it stops
    // there.
    for (int f = 0; f < 63; f++) {
        g_sb_draws.clear();
        vital_cont_main();
        bar main = life_bar(0, 72.5f);
        EXPECT_FLOAT_EQ(main.len, 100) << f;
        EXPECT_EQ(main.palette, 2) << f;
        trail.push_back(life_bar(0, 64.5f).len);
    }
    EXPECT_FLOAT_EQ(trail[0], 160);
    EXPECT_FLOAT_EQ(trail[1], 159);
    EXPECT_FLOAT_EQ(trail[59], 101);
    EXPECT_FLOAT_EQ(trail[60], 100);
    // The step after the drain ends runs once more; then only redraws.
    EXPECT_EQ(vit[0].ored, 100);
    EXPECT_EQ(vit[0].cred, 100);
    EXPECT_FLOAT_EQ(trail[62], 100);
    // Side 1 is untouched and full.
    EXPECT_EQ(life_bar(1, 72.5f).palette, 1);
}

TEST_F(Gauges, PaletteByVitality) {
    // Palette 1 is for full life, 2 for less than full down to 49, and 3 for 48 and below. At 0 or
    // less no bar is drawn, so the length and palette keep their -1.
    struct {
        s16 v;
        f32 len;
        int palette;
    } cases[] = {{160, 160, 1}, {49, 49, 2}, {48, 48, 3}, {0, -1, -1}, {-5, -1, -1}};
    for (auto &c : cases) {
        // Set-up is run again for each row so that a drain begun by the row before does not carry
        // on into this one.
        vital_cont_init();
        plw[0].wu.vital_new = c.v;
        g_sb_draws.clear();
        vital_cont_main();
        bar b = life_bar(0, 72.5f);
        EXPECT_FLOAT_EQ(b.len, c.len) << c.v;
        EXPECT_EQ(b.palette, c.palette) << c.v;
    }
    // The last row had -5, so this shows that negative vitality is stored as 0.
    EXPECT_EQ(vit[0].cyerw, 0);
    EXPECT_EQ(vit[0].colnum, 3);
}

// 170 lies above the full 160. The main bar is then left out for that frame and the stored length
// keeps its old value, rather than being cut to 160.
TEST_F(Gauges, AboveFullNothingIsDone) {
    plw[0].wu.vital_new = 170;
    vital_cont_main();
    EXPECT_FLOAT_EQ(life_bar(0, 72.5f).len, -1);
    EXPECT_EQ(vit[0].cyerw, 160);
}

TEST_F(Gauges, GainAboveTheTrailingBarMovesBoth) {
    plw[0].wu.vital_new = 100;
    // The drain from 160 to 100 needs 61 frames, so after 70 both bars rest at 100. The gain to
    // 120 then lies above the trailing bar, which has to jump with the main one or it would end up
    // shorter.
    for (int f = 0; f < 70; f++) vital_cont_main();
    plw[0].wu.vital_new = 120;
    g_sb_draws.clear();
    vital_cont_main();
    EXPECT_FLOAT_EQ(life_bar(0, 72.5f).len, 120);
    EXPECT_FLOAT_EQ(life_bar(0, 64.5f).len, 120);
    // Back to full life, the bar takes the full palette again.
    plw[0].wu.vital_new = 160;
    g_sb_draws.clear();
    vital_cont_main();
    EXPECT_FLOAT_EQ(life_bar(0, 72.5f).len, 160);
    EXPECT_EQ(life_bar(0, 72.5f).palette, 1);
}

TEST_F(Gauges, LifeOptionOffShowsTheSilverBarAndFrame) {
    // The frame is 21 cells (168 pixels) wide: 0 to 168 for side 0 and 216 to 384 for side 1. The
    // silver bar inside it always has the full 160 pixels, so it gives away nothing about the life
    // left.
    struct {
        s16 side;
        f32 frame_x, frame_u, frame_v, silver_x;
    } cases[] = {{0, 0, 0.5f, 30 * 8 + 0.5f, 8}, {1, 27 * 8, 8.5f, 31 * 8 + 0.5f, 216}};
    for (auto &c : cases) {
        SetUp();
        omop_vt_bar_disp[c.side] = 0;
        vital_parts_allwrite(c.side);
        std::vector<sb_draw> s = sb_draws_of("sprite");
        ASSERT_EQ(s.size(), 2u) << c.side;
        EXPECT_FLOAT_EQ(s[0].v[0].x, c.frame_x) << c.side;
        EXPECT_FLOAT_EQ(s[0].v[3].x, c.frame_x + 21 * 8) << c.side;
        EXPECT_FLOAT_EQ(s[0].v[0].u * 256, c.frame_u) << c.side;
        EXPECT_FLOAT_EQ(s[0].v[0].v * 256, c.frame_v) << c.side;
        EXPECT_FLOAT_EQ(s[1].v[0].x, c.silver_x) << c.side;
        EXPECT_FLOAT_EQ(s[1].v[3].x, c.silver_x + 160) << c.side;
        EXPECT_FLOAT_EQ(s[1].v[0].u * 256, 224) << c.side;
        EXPECT_EQ(s[1].palette, 9) << c.side;
        EXPECT_TRUE(sb_draws_of("poly").empty()) << c.side;
    }
}

TEST_F(Gauges, SlowFinishAndPauseDrawWithoutChanges) {
    plw[0].wu.vital_new = 100;
    for (int which = 0; which < 2; which++) {
        // Just one of the two flags is up in each pass, so each must hold the gauge by itself. The
        // hit to 100 is waiting all the time, yet the stored and the drawn length stay 160.
        EXE_flag = which == 0;
        Game_pause = which == 1;
        g_sb_draws.clear();
        vital_cont_main();
        EXPECT_EQ(vit[0].cyerw, 160);
        EXPECT_FLOAT_EQ(life_bar(0, 72.5f).len, 160);
        EXPECT_EQ(sb_draws_of("poly").size(), 2u);
    }
}

// The stop flag also keeps the life bar from being drawn, unlike a pause, which redraws the old
// length. The other side carries on as usual.
TEST_F(Gauges, StoppedSideIsNeitherUpdatedNorDrawn) {
    gauge_stop_flag[1] = 1;
    plw[1].wu.vital_new = 10;
    vital_cont_main();
    EXPECT_EQ(vit[1].cyerw, 160);
    EXPECT_FLOAT_EQ(life_bar(1, 72.5f).len, -1);
    EXPECT_FLOAT_EQ(life_bar(0, 72.5f).len, 160);
}

// Three frames of a hit on side 0's life while side 1 is stunned: a logic
// pass steps both gauges without drawing, no HUD leaves them as they were.
TEST_F(Gauges, LogicPassesStepWithoutDrawingAndNoHudStandsStill) {
    struct {
        const char *name;
        u8 no_trans, cockpit;
        s16 cyerw, cred;
        s8 sflag, g_or_s, stimer;
        s16 cstn;
    } cases[] = {
        {"logic pass", 1, 1, 100, 157, 1, 1, 1, 64},
        {"no HUD", 0, 0, 160, 160, 0, 0, 2, 0},
    };
    for (auto &c : cases) {
        SetUp();
        No_Trans = c.no_trans;
        omop_cockpit = c.cockpit;
        plw[0].wu.vital_new = 100;
        piyori_type[1].flag = 1;
        for (int f = 0; f < 3; f++) {
            vital_cont_main();
            stngauge_cont_main();
        }
        EXPECT_TRUE(g_sb_draws.empty()) << c.name;
        EXPECT_EQ(vit[0].cyerw, c.cyerw) << c.name;
        // The trailing value loses one a frame: 160 - 3 = 157. Without the HUD the hit is not even
        // taken over, so both values stay 160.
        EXPECT_EQ(vit[0].cred, c.cred) << c.name;
        EXPECT_EQ(sdat[1].sflag, c.sflag) << c.name;
        EXPECT_EQ(sdat[1].g_or_s, c.g_or_s) << c.name;
        // The blink starts at phase 0 with 2 frames to go. Two stunned frames use those up and
        // turn the phase to 1, and the third leaves 1 of its 2 frames. Without the HUD the
        // starting values remain.
        EXPECT_EQ(sdat[1].stimer, c.stimer) << c.name;
        EXPECT_EQ(sdat[1].cstn, c.cstn) << c.name;
    }
    // Without the HUD the stun frame is not drawn either.
    stun_gauge_waku_write(8, 8);
    EXPECT_TRUE(g_sb_draws.empty());
}

// ---- Stun ---------------------------------------------------------------------

// Stun bar length and whether the mark was drawn this frame.
f32 stun_len(int side) {
    // As with the life bar, side 0 is known by its right end at x 168. No matching sprite gives 0,
    // so an empty gauge and one that was not drawn look the same here.
    for (const sb_draw &d : g_sb_draws)
        if (d.kind == "sprite" && d.v[0].y == 24 && d.v[0].v * 256 == 96.5f && (side == 0) == (d.v[3].x == 168))
            return d.v[3].x - d.v[0].x;
    return 0;
}
int marks(void) {
    int n = 0;
    // The marks of both sides are counted together; a test that needs them apart has to look at x
    // itself.
    for (const sb_draw &d : g_sb_draws) n += d.kind == "sprite" && d.v[0].v * 256 == 16.5f;
    return n;
}

TEST_F(Gauges, StunFollowsTheAmountAndShowsFullWithABlinkingMark) {
    EXPECT_EQ(sdat[0].slen, 8);
    piyori_type[0].now.quantity.h = 20;
    stngauge_cont_main();
    EXPECT_FLOAT_EQ(stun_len(0), 20);
    EXPECT_EQ(marks(), 0);
    piyori_type[0].flag = 1;
    std::vector<int> shown;
    // Four running frames complete one blink, so the hold begins in the shown phase. Had the blink
    // run on, frames 6 and 7 would be blank. The bar shows the full 64 throughout, although the
    // amount is still 20.
    for (int f = 0; f < 8; f++) {
        g_sb_draws.clear();
        if (f == 4) Game_pause = 1;
        if (f == 6) Game_pause = 0, EXE_flag = 1;
        stngauge_cont_main();
        EXPECT_FLOAT_EQ(stun_len(0), 64) << f;
        shown.push_back(marks());
    }
    // Two frames on, two off; the phase holds while paused and on the slow
    // finish's frames without logic.
    EXPECT_EQ(shown, (std::vector<int>{1, 1, 0, 0, 1, 1, 1, 1}));
    EXPECT_EQ(sdat[0].stimer, 2);
    // This catches a blink that runs on under EXE_flag alone: its two frames would still show the
    // mark but leave the phase at 1.
    EXPECT_EQ(sdat[0].g_or_s, 0);
    EXE_flag = 0;
    // Damage routine 25 with a running step counts as stunned too.
    piyori_type[0].flag = 0;
    plw[0].wu.routine_no[1] = 1, plw[0].wu.routine_no[2] = 25, plw[0].wu.routine_no[3] = 1;
    stngauge_cont_main();
    EXPECT_EQ(sdat[0].sflag, 1);
    // Step 0 of the same routine is not a stun. Leaving the stun also sets the blink back to phase
    // 0 with 2 frames, so the next stun starts with the mark visible.
    plw[0].wu.routine_no[3] = 0;
    stngauge_cont_main();
    EXPECT_EQ(sdat[0].sflag, 0);
    EXPECT_EQ(sdat[0].g_or_s, 0);
    EXPECT_EQ(sdat[0].stimer, 2);
}

// A side whose stun option is off shows its silver bar: no mark blinks there
// while it is stunned; a stopped side keeps drawing the amount it froze at.
TEST_F(Gauges, HiddenStunGaugeShowsNoMarkAndStoppedOneHoldsItsAmount) {
    omop_st_bar_disp[0] = 0;
    piyori_type[0].flag = piyori_type[1].flag = 1;
    int side0 = 0, side1 = 0;
    for (int f = 0; f < 4; f++) {
        g_sb_draws.clear();
        stngauge_cont_main();
        // x 192 is the middle of the 384-pixel screen and separates the sides' marks. In four
        // frames side 1 shows its mark twice, two on and two off.
        for (const sb_draw &d : g_sb_draws)
            if (d.kind == "sprite" && d.v[0].v * 256 == 16.5f) (d.v[0].x < 192 ? side0 : side1)++;
    }
    EXPECT_EQ(side0, 0);
    EXPECT_EQ(side1, 2);
    // The hidden gauge is still kept up to date: stunned, it holds the full 64 even though no mark
    // is drawn.
    EXPECT_EQ(sdat[0].cstn, 64);
    piyori_type[0].flag = 0;
    piyori_type[0].now.quantity.h = 30;
    stngauge_cont_main();
    // The stop comes after a frame that took in 30, so the later 50 is ignored and 30 goes on
    // being drawn.
    gauge_stop_flag[0] = 1;
    piyori_type[0].now.quantity.h = 50;
    g_sb_draws.clear();
    stngauge_cont_main();
    EXPECT_EQ(sdat[0].cstn, 30);
    EXPECT_FLOAT_EQ(stun_len(0), 30);
}

TEST_F(Gauges, MarkKindAndCellByGaugeLength) {
    // The mark is centred on the gauge: 4 cells wide for an even length, 5 for an odd one. With 72
    // the gauge has 9 cells, from 12 to 21 on side 0, and a mark from 14 to 19 leaves 2 cells at
    // either end. With 56 it covers 14 to 21, and a mark from 15 to 20 leaves 1.
    struct {
        s16 genkai;
        int side;
        f32 x, w;
    } cases[] = {
        {64, 0, 15 * 8, 32}, {64, 1, 29 * 8, 32}, {56, 0, 15 * 8, 40}, {72, 1, 29 * 8, 40}, {72, 0, 14 * 8, 40},
    };
    for (auto &c : cases) {
        g_sb_draws.clear();
        stun_mark_write((s16)c.side, (s16)(c.genkai / 8));
        ASSERT_EQ(g_sb_draws.size(), 1u);
        EXPECT_FLOAT_EQ(g_sb_draws[0].v[0].x, c.x) << c.genkai;
        EXPECT_FLOAT_EQ(g_sb_draws[0].v[3].x - g_sb_draws[0].v[0].x, c.w) << c.genkai;
        // The texture piece is as wide as the sprite, so the mark is not stretched.
        EXPECT_FLOAT_EQ(g_sb_draws[0].v[3].u * 256 - g_sb_draws[0].v[0].u * 256, c.w);
    }
}

TEST_F(Gauges, DeadFighterStopsItsStunGaugeUntilTheNextSetUp) {
    piyori_type[1].now.quantity.h = 30;
    plw[1].dead_flag = 1;
    stngauge_cont_main();
    // One frame with the dead flag is enough to stop the gauge. Clearing the flag does not start
    // it again, so the waiting 30 appears only after stngauge_cont_init().
    plw[1].dead_flag = 0;
    g_sb_draws.clear();
    stngauge_cont_main();
    EXPECT_FLOAT_EQ(stun_len(1), 0);
    EXPECT_EQ(sdat[1].cstn, 0);
    stngauge_cont_init();
    stngauge_cont_main();
    EXPECT_EQ(sdat[1].cstn, 30);
}

TEST_F(Gauges, StunFrameAndBases) {
    // The arguments are the gauge lengths in cells. Side 0's gauge ends at cell 21 and so begins
    // at 21 - 8 = 13; side 1's begins at 27 and ends at 35, where the remaining part of its frame
    // follows.
    stun_gauge_waku_write(8, 8);
    std::vector<sb_draw> s = sb_draws_of("sprite");
    ASSERT_EQ(s.size(), 4u);
    // Side 0: the gauge part at cell 13 from texture cell (4, 9), the rest at 11.
    EXPECT_FLOAT_EQ(s[0].v[0].x, 13 * 8);
    EXPECT_FLOAT_EQ(s[0].v[0].u * 256, 4 * 8 + 0.5f);
    EXPECT_FLOAT_EQ(s[0].v[0].v * 256, 9 * 8 + 0.5f);
    EXPECT_EQ(s[0].palette, 10);
    EXPECT_FLOAT_EQ(s[1].v[0].x, 11 * 8);
    EXPECT_FLOAT_EQ(s[1].v[3].x, 13 * 8);
    EXPECT_EQ(s[1].palette, 1);
    EXPECT_FLOAT_EQ(s[3].v[0].x, 35 * 8);
    EXPECT_FLOAT_EQ(s[3].v[0].u * 256, 10 * 8 + 0.5f);
    EXPECT_FLOAT_EQ(s[3].v[0].v * 256, 20 * 8 + 0.5f);
    omop_st_bar_disp[0] = 0;
    // Only side 1's base, at set-up and on a frame; side 0's gauge is the silver bar.
    for (int frame = 0; frame < 2; frame++) {
        // The base must be drawn by set-up and by a frame alike, so the list is cleared between
        // the two passes and each is checked alone.
        g_sb_draws.clear();
        if (frame == 0) stngauge_cont_init();
        else stngauge_cont_main();
        std::vector<sb_draw> p = sb_draws_of("poly");
        ASSERT_EQ(p.size(), 1u) << frame;
        // The base is as long as the gauge: 216 to 280 is 64 pixels, the stun limit from SetUp().
        EXPECT_FLOAT_EQ(p[0].px[0], 216) << frame;
        EXPECT_FLOAT_EQ(p[0].px[1], 280) << frame;
        EXPECT_EQ(p[0].colour, 0x90000000u) << frame;
        bool silver = false;
        for (const sb_draw &d : sb_draws_of("sprite")) silver |= d.v[0].u * 256 == 240 && d.v[0].x == 104;
        EXPECT_TRUE(silver) << frame;
    }
    // The frame of a hidden side-1 gauge carries that side's silver bar in its place.
    g_sb_draws.clear();
    omop_st_bar_disp[0] = 1;
    omop_st_bar_disp[1] = 0;
    stun_gauge_waku_write(8, 8);
    std::vector<sb_draw> f = sb_draws_of("sprite");
    ASSERT_EQ(f.size(), 4u);
    EXPECT_FLOAT_EQ(f[0].v[0].x, 13 * 8);
    EXPECT_FLOAT_EQ(f[2].v[0].u * 256, 240);
    EXPECT_FLOAT_EQ(f[2].v[0].x, 216);
    EXPECT_FLOAT_EQ(f[2].v[3].x, 216 + 8 * 8);
    EXPECT_FLOAT_EQ(f[3].v[0].x, 35 * 8);
    omop_st_bar_disp[0] = 0;
    omop_st_bar_disp[1] = 1;
    g_sb_draws.clear();
    // Side 1's stun gauge is visible again, so its base would normally be drawn here. With
    // SA_shadow_on set, neither the stun gauge nor the life parts add a poly.
    SA_shadow_on = 1;
    stngauge_cont_main();
    vital_parts_allwrite(0);
    EXPECT_TRUE(sb_draws_of("poly").empty());
}

}  // namespace
