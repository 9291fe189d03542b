// Fades, wipes, the tone-down, the panel and the red band.
#include <gtest/gtest.h>

#include "Game.h"
#include "SYS_sub.h"
#include "sb_fakes.h"
#include "sc_sub.h"

namespace {

// Drives the fades, wipes and overlays one call at a time and checks the quads that the fakes
// record in g_sb_draws. FadeInit or WipeInit starts an effect. Each later call draws the current
// step and returns 1 once the effect is complete, else 0. The steps are held in the globals
// FadeLimit and WipeLimit, and No_Trans set to 1 makes a call a logic pass that draws nothing.
// Tests clear g_sb_draws between calls, so index 0 is the first quad of the latest call.
struct Transitions : ::testing::Test {
    // Runs before each test, so a test such as StepOf255CompletesAtOnce can read g_sb_draws[0]
    // without clearing the list first.
    void SetUp() override { sb_fakes_reset(); }
};

u32 alpha_of(const sb_draw &d) { return d.colour >> 24; }

TEST_F(Transitions, FadeOutCountsUpToOpaqueAndStays) {
    FadeInit();
    // Alpha is 16 times the call number: 16 on call 1 and 240 on call 15. Call 16 would reach 256,
    // so it is held at 255 and returns 1, as do further calls.
    for (int i = 1; i <= 15; i++) {
        g_sb_draws.clear();
        ASSERT_EQ(FadeOut(1, 16, 3), 0) << i;
        ASSERT_EQ(g_sb_draws.size(), 1u);
        EXPECT_EQ(g_sb_draws[0].colour, (u32)(16 * i) << 24) << i;
    }
    for (int i = 0; i < 2; i++) {
        g_sb_draws.clear();
        EXPECT_EQ(FadeOut(1, 16, 3), 1);
        EXPECT_EQ(g_sb_draws[0].colour, 0xFF000000u);
    }
    const sb_draw &d = g_sb_draws[0];
    EXPECT_EQ(d.attr, 96u);
    EXPECT_EQ(d.flag, 8);
    EXPECT_FLOAT_EQ(d.pri, 3);
    f32 xs[4] = {0, 639, 0, 639}, ys[4] = {0, 0, 448, 448};
    for (int i = 0; i < 4; i++) {
        EXPECT_FLOAT_EQ(d.px[i], xs[i]);
        EXPECT_FLOAT_EQ(d.py[i], ys[i]);
    }
}

TEST_F(Transitions, FadeInFromWhiteEndsTransparentOnItsLastCall) {
    FadeInit();
    // Alpha falls from 255 by 8 a call, so call 31 leaves 255 - 248 = 7. Call 32 would go below
    // zero; it draws alpha 0 and returns 1.
    for (int i = 1; i <= 31; i++) {
        g_sb_draws.clear();
        ASSERT_EQ(FadeIn(0, 8, 3), 0) << i;
        EXPECT_EQ(g_sb_draws[0].colour, (u32)(255 - 8 * i) << 24 | 0xFFFFFF) << i;
    }
    g_sb_draws.clear();
    EXPECT_EQ(FadeIn(0, 8, 3), 1);
    EXPECT_EQ(alpha_of(g_sb_draws[0]), 0u);
}

TEST_F(Transitions, StepOf255CompletesAtOnce) {
    FadeInit();
    EXPECT_EQ(FadeOut(0, 255, 0), 1);
    EXPECT_EQ(g_sb_draws[0].colour, 0xFFFFFFFFu);
    FadeInit();
    EXPECT_EQ(FadeIn(1, 255, 0), 1);
}

TEST_F(Transitions, LogicPassesNeitherDrawNorCountFades) {
    FadeInit();
    No_Trans = 1;
    for (int i = 0; i < 40; i++) EXPECT_EQ(FadeOut(1, 16, 0), 0);
    // FadeInit leaves the count at 1, and forty logic passes do not move it, so the first drawn
    // call still shows one step of 16.
    EXPECT_EQ(FadeLimit, 1);
    EXPECT_TRUE(g_sb_draws.empty());
    No_Trans = 0;
    EXPECT_EQ(FadeOut(1, 16, 0), 0);
    EXPECT_EQ(g_sb_draws[0].colour, 16u << 24);
}

TEST_F(Transitions, FadeRedrawsShowTheStepWithoutCounting) {
    FadeInit();
    FadeOut(1, 16, 0);
    FadeOut(1, 16, 0);
    g_sb_draws.clear();
    EXPECT_EQ(xb_FadeOutRedraw(1, 16, 0), 0);
    EXPECT_EQ(xb_FadeOutRedraw(1, 16, 0), 0);
    // Two counted calls took FadeLimit from 1 to 3. A redraw uses that count as it stands, so it
    // shows 3 * 16 = 48 however often it is repeated.
    EXPECT_EQ(FadeLimit, 3);
    EXPECT_EQ(g_sb_draws[1].colour, 48u << 24);
    // Completion is judged at the held count of 3: 3 * 85 = 255 is complete, while 3 * 84 = 252 is
    // not.
    EXPECT_EQ(xb_FadeInRedraw(1, 85, 0), 1);
    EXPECT_EQ(xb_FadeInRedraw(1, 84, 0), 0);
}

TEST_F(Transitions, TableFadesClearTheFlagOnCompletion) {
    for (int row = 0; row < 10; row++) {
        Fade_Number = (u8)row;
        Fade_Flag = 1;
        fade_cont_init();
        EXPECT_EQ(fd_dat.fade_kind, fade_data_tbl[row][0]);
        int calls = 0;
        // The cap of 300 ends the loop if the flag is never cleared. A step of 1 needs 255 calls,
        // so no whole step above zero reaches it.
        while (Fade_Flag && calls < 300) {
            g_sb_draws.clear();
            fade_cont_main();
            calls++;
        }
        // This is 255 / step rounded up: a step of 16 gives 254 / 16 + 1 = 16 calls, and a step of
        // 255 gives 1.
        EXPECT_EQ(calls, 254 / fade_data_tbl[row][1] + 1) << "row " << row;
        EXPECT_FLOAT_EQ(g_sb_draws[0].pri, fade_data_tbl[row][2]);
        // Fades out end opaque, fades in transparent; kinds 2 and 3 are white.
        u32 kind = (u32)fade_data_tbl[row][0];
        EXPECT_EQ(alpha_of(g_sb_draws[0]), kind & 1 ? 255u : 0u) << "row " << row;
        EXPECT_EQ(g_sb_draws[0].colour & 0xFFFFFF, kind >= 2 ? 0xFFFFFFu : 0u) << "row " << row;
    }
}

// Band heights of a horizontal wipe step: the y extent of each stripe.
std::vector<f32> band_heights(void) {
    std::vector<f32> h;
    for (const sb_draw &d : g_sb_draws)
        if (d.attr == 32) h.push_back(d.py[2] - d.py[0]);
    return h;
}

TEST_F(Transitions, HorizontalWipeOutGrowsBandsUntilTheyTouch) {
    WipeInit();
    for (int step = 0; step < 10; step++) {
        g_sb_draws.clear();
        EXPECT_EQ(WipeOut(0), step == 9 ? 1 : 0) << step;
        std::vector<f32> h = band_heights();
        if (step < 9) {
            ASSERT_EQ(h.size(), 28u) << step;
            // Bands grow from 1 to 7 over steps 0 to 6 and stay at 8 afterwards. At 8 high, 28
            // bands fill 224 lines.
            for (f32 v : h) EXPECT_FLOAT_EQ(v, step < 7 ? step + 1 : 8) << step;
        }
        // Full-screen black panels have attr 96, which tells them from the stripes with attr 32.
        // One joins the bands at step 8, and two are drawn at step 9.
        size_t panels = 0;
        for (const sb_draw &d : g_sb_draws) panels += d.attr == 96 && d.colour == 0xFF000000u;
        EXPECT_EQ(panels, step == 8 ? 1u : step == 9 ? 2u : 0u) << step;
    }
    // The first band of step 0: from 223 to 224 across the screen.
    EXPECT_EQ(WipeLimit, 9);
    g_sb_draws.clear();
    WipeInit();
    WipeOut(0);
    EXPECT_FLOAT_EQ(g_sb_draws[0].py[0], 223);
    EXPECT_FLOAT_EQ(g_sb_draws[0].py[2], 224);
    EXPECT_FLOAT_EQ(g_sb_draws[0].px[1], 384);
    EXPECT_EQ(g_sb_draws[0].colour, 0xFF000000u);
    EXPECT_FLOAT_EQ(g_sb_draws[0].pri, 0);
    EXPECT_EQ(g_sb_draws[0].flag, 2);
}

TEST_F(Transitions, DiagonalWipeDrawsSlantedBandsAndNoneAtStepEight) {
    WipeInit();
    for (int step = 0; step < 9; step++) {
        g_sb_draws.clear();
        WipeOut(1);
        size_t bands = 0;
        for (const sb_draw &d : g_sb_draws)
            if (d.attr == 32) {
                bands++;
                EXPECT_FLOAT_EQ(d.px[2] - d.px[0], 224);
                // Corners 0 and 1 give a band's width and corner 2 its slant. At full width, 76
                // bands of 8 span 608, which is the 384 of the screen plus the slant of 224.
                EXPECT_FLOAT_EQ(d.px[1] - d.px[0], step < 7 ? step + 1 : 8);
            }
        EXPECT_EQ(bands, step == 8 ? 0u : 76u) << step;
    }
}

TEST_F(Transitions, WipesCountOnLogicPassesAndRedrawsDoNot) {
    WipeInit();
    No_Trans = 1;
    int done = 0;
    // Unlike a fade, a wipe advances while No_Trans is set: the tenth call completes it although
    // nothing was drawn.
    for (int i = 0; i < 10; i++) done = WipeOut(0);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(g_sb_draws.empty());
    No_Trans = 0;
    WipeInit();
    WipeIn(0);
    WipeIn(0);
    g_sb_draws.clear();
    xb_WipeInRedraw(0);
    EXPECT_EQ(WipeLimit, 2);
    ASSERT_EQ(g_sb_draws.size(), 28u);
    // Two counted calls left WipeLimit at 2, so the redraw shows what a third call would: a height
    // of 8 - 3 = 5.
    EXPECT_FLOAT_EQ(g_sb_draws[0].py[2] - g_sb_draws[0].py[0], 5);
}

TEST_F(Transitions, WipeInUncoversAfterEightStepsAndCompletesOnTheTenth) {
    WipeInit();
    for (int call = 1; call <= 10; call++) {
        g_sb_draws.clear();
        EXPECT_EQ(WipeIn(0), call == 10 ? 1 : 0) << call;
        if (call <= 8) {
            ASSERT_EQ(g_sb_draws.size(), 28u);
            EXPECT_FLOAT_EQ(g_sb_draws[0].py[0], 0);
            // On call 8 the height is 0, yet all 28 quads are still recorded. Calls 9 and 10 draw
            // none, and call 10 alone reports completion.
            EXPECT_FLOAT_EQ(g_sb_draws[0].py[2], (f32)(8 - call));
        } else {
            EXPECT_TRUE(g_sb_draws.empty());
        }
    }
}

TEST_F(Transitions, ToneDownPanelAndBand) {
    ToneDown(200, 5);
    overwrite_panel(0x12345678, 6);
    Akaobi();
    ASSERT_EQ(g_sb_draws.size(), 3u);
    EXPECT_EQ(g_sb_draws[0].colour, 200u << 24);
    EXPECT_EQ(g_sb_draws[0].flag, 8);
    EXPECT_EQ(g_sb_draws[1].colour, 0x12345678u);
    EXPECT_EQ(g_sb_draws[1].flag, 2);
    EXPECT_FLOAT_EQ(g_sb_draws[1].pri, 6);
    const sb_draw &b = g_sb_draws[2];
    EXPECT_EQ(b.colour, 0xA0D00000u);
    EXPECT_FLOAT_EQ(b.pri, 2);
    EXPECT_EQ(b.attr, 96u);
    // Corners run top left, top right, bottom left, bottom right. The band reaches 2 past each
    // side of a 384 wide screen.
    f32 xs[4] = {-2, 386, -2, 386}, ys[4] = {16, 16, 40, 40};
    for (int i = 0; i < 4; i++) {
        EXPECT_FLOAT_EQ(b.px[i], xs[i]);
        EXPECT_FLOAT_EQ(b.py[i], ys[i]);
    }
    g_sb_draws.clear();
    No_Trans = 1;
    ToneDown(200, 5);
    Akaobi();
    EXPECT_TRUE(g_sb_draws.empty());
}

}  // namespace
