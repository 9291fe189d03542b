// The round timer and the car-bonus counter.
#include <gtest/gtest.h>

#include "Game.h"
#include "Manage.h"
#include "PAUSE.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "SysDir.h"
#include "count.h"
#include "sb_fakes.h"
#include "sc_sub.h"

namespace {

// Every test begins from sb_fakes_reset(). start() has to write Time_Limit before it calls
// count_cont_init(0), because set-up takes the length of the round from the save data of the
// present mode.
struct Timer : ::testing::Test {
    void SetUp() override { sb_fakes_reset(); }
    void start(s8 limit) {
        save_w[Present_Mode].Time_Limit = limit;
        count_cont_init(0);
    }
};

// Palette of the digits drawn by the last frame (-1: no digits drawn).
int digit_palette(void) {
    // The first page 2 sprite with its corner at cell 22 of the top row counts as the digit. Draws
    // pile up until g_sb_draws is cleared, so a caller that wants the colour of one frame clears
    // the list before it; otherwise an older digit is found first.
    for (const sb_draw &d : g_sb_draws)
        if (d.page == 2 && d.v[0].x == 22 * 8 && d.v[0].y == 0) return d.palette;
    return -1;
}

TEST_F(Timer, CountsOnceEverySixtyOneFrames) {
    start(99);
    EXPECT_EQ(round_timer.size.h, 99);
    EXPECT_EQ(digit_palette(), 4);
    // Counter_low starts at 60 and a count falls only after it has run out, so 60 frames leave 99
    // standing and the 61st makes it 98.
    for (int f = 1; f <= 60; f++) count_cont_main();
    EXPECT_EQ(Counter_hi, 99);
    count_cont_main();
    EXPECT_EQ(Counter_hi, 98);
    EXPECT_EQ(round_timer.size.h, 98);
    EXPECT_EQ(round_timer.size.l, 0);
    EXPECT_EQ(math_counter_hi, 9);
    EXPECT_EQ(math_counter_low, 8);
    // 98 counts are left, so 98 x 61 = 5978 more frames bring the timer exactly to 0.
    for (int f = 0; f < 98 * 61; f++) count_cont_main();
    EXPECT_EQ(Counter_hi, 0);
    EXPECT_EQ(round_timer.size.full, 0);
    // A round of 99 counts lasts 99 x 61 frames and then holds.
    for (int f = 0; f < 100; f++) count_cont_main();
    EXPECT_EQ(round_timer.size.full, 0);
}

TEST_F(Timer, FlashesFromThirtyAndFasterFromTen) {
    start(31);
    std::vector<int> pal;
    // Call 61 (f = 60) takes 31 to 30, so the 20 frames recorded from f = 61 all fall within the
    // 61 frames that show 30.
    for (int f = 0; f < 61 + 20; f++) {
        g_sb_draws.clear();
        count_cont_main();
        if (f >= 61) pal.push_back(digit_palette());
    }
    // From the first frame of 30: 5, 6, 5, 4, 5 ... each for 4 frames.
    EXPECT_EQ(pal, (std::vector<int>{5, 5, 5, 5, 6, 6, 6, 6, 5, 5, 5, 5, 4, 4, 4, 4, 5, 5, 5, 5}));
    while (Counter_hi > 10) count_cont_main();
    pal.clear();
    for (int f = 0; f < 8; f++) {
        g_sb_draws.clear();
        count_cont_main();
        pal.push_back(digit_palette());
    }
    // From 10 each colour holds 2 frames, the first step at once.
    ASSERT_EQ(pal.size(), 8u);
    for (int i = 0; i < 8; i += 2) EXPECT_EQ(pal[i], pal[i + 1]) << i;
    // The pair check above would also pass with a colour that never changes; this rules that out.
    EXPECT_NE(pal[0], pal[2]);
    while (Counter_hi > 0) count_cont_main();
    // At 0 the flashing ends on the steady palette 4, whichever colour it had reached.
    EXPECT_EQ(counter_color, 4);
    EXPECT_EQ(round_timer.size.full, 0);
    EXPECT_EQ(math_counter_hi, 0);
    EXPECT_EQ(math_counter_low, 0);
}

TEST_F(Timer, InfiniteRoundShowsTheSignAndNeverRuns) {
    start(-1);
    // A limit of -1 means a round without end. round_timer.size.h is then held at 1, so it never
    // reads 0 like a round that has run out.
    EXPECT_EQ(mugen_flag, 1);
    for (int f = 0; f < 500; f++) {
        g_sb_draws.clear();
        count_cont_main();
        EXPECT_EQ(round_timer.size.h, 1);
    }
    ASSERT_FALSE(g_sb_draws.empty());
    // Texture coordinates are fractions of a 256-texel page; the extra 0.5 aims at the middle of
    // texel 224, where cell 28 begins.
    EXPECT_FLOAT_EQ(g_sb_draws[0].v[0].u * 256, 28 * 8 + 0.5f);
    EXPECT_FLOAT_EQ(g_sb_draws[0].v[3].x, 26 * 8);
    EXPECT_EQ(g_sb_draws[0].palette, 4);
}

TEST_F(Timer, TimerOptionOffShowsCoverPlatesWhileCounting) {
    omop_round_timer = 0;
    start(99);
    for (int f = 0; f < 61; f++) {
        g_sb_draws.clear();
        count_cont_main();
    }
    EXPECT_EQ(Counter_hi, 98);
    EXPECT_EQ(digit_palette(), -1);
    int plates = 0;
    // Palette 9 tells the plates from the edges: 4 plates and 3 edge sprites make the 7 draws
    // expected below.
    for (const sb_draw &d : g_sb_draws) plates += d.page == 2 && d.palette == 9;
    EXPECT_EQ(plates, 4);
    // The ends and the bottom edge are drawn in every case.
    EXPECT_EQ(g_sb_draws.size(), 7u);
}

TEST_F(Timer, FreezingConditionsHoldTheCountButStillDraw) {
    struct {
        const char *name;
        void (*set)(void);
    } cases[] = {
        {"EXE_flag", [] { EXE_flag = 1; }},
        {"Game_pause", [] { Game_pause = 1; }},
        {"count_end", [] { count_end = 1; }},
        {"sa_stop_check", [] { g_sb_sa_stop = 1; }},
        {"Break_Into", [] { Break_Into = 1; }},
        {"Demo_Time_Stop", [] { Demo_Time_Stop = 1; }},
        {"no battle allowed", [] { Allow_a_battle_f = 0; }},
    };
    for (auto &c : cases) {
        sb_fakes_reset();
        start(99);
        // The flag goes up after start(), so set-up runs normally and just the frames are held. If
        // the timer ran, 200 frames would take off three counts (3 x 61 = 183) and leave 96.
        c.set();
        for (int f = 0; f < 200; f++) count_cont_main();
        EXPECT_EQ(Counter_hi, 99) << c.name;
        // The frames within a count must stand still too, not just the count shown.
        EXPECT_EQ(Counter_low, 60) << c.name;
        g_sb_draws.clear();
        count_cont_main();
        EXPECT_EQ(digit_palette(), 4) << c.name;
    }
    // A bonus game neither counts nor draws.
    sb_fakes_reset();
    start(99);
    Bonus_Game_Flag = 20;
    g_sb_draws.clear();
    count_cont_main();
    EXPECT_TRUE(g_sb_draws.empty());
    EXPECT_EQ(Counter_low, 60);
}

TEST_F(Timer, LogicPassesCountWithoutDrawing) {
    start(99);
    No_Trans = 1;
    g_sb_draws.clear();
    for (int f = 0; f < 61; f++) count_cont_main();
    EXPECT_EQ(Counter_hi, 98);
    EXPECT_TRUE(g_sb_draws.empty());
}

// Without the HUD the timer is set up and counts as usual but nothing is
// drawn; a set-up of type 1 (a redraw follows) draws nothing either.
TEST_F(Timer, SetUpAndCountingWithoutTheTimersPicture) {
    struct {
        const char *name;
        u8 cockpit, type;
        s8 limit;
    } cases[] = {{"no HUD", 0, 0, 40}, {"no HUD, infinite", 0, 0, -1}, {"set-up type 1", 1, 1, 40},
                 {"set-up type 1, infinite", 1, 1, -1}};
    for (auto &c : cases) {
        // gtest runs SetUp() once a test, so it is called again here to give each row fresh flags
        // and an empty draw list. start() will not do, as it fixes the set-up type at 0.
        SetUp();
        omop_cockpit = c.cockpit;
        save_w[Present_Mode].Time_Limit = c.limit;
        count_cont_init(c.type);
        EXPECT_TRUE(g_sb_draws.empty()) << c.name;
        EXPECT_EQ(round_timer.size.h, c.limit == -1 ? 1 : c.limit) << c.name;
        EXPECT_EQ(mugen_flag, c.limit == -1) << c.name;
        EXPECT_EQ(counter_color, 4) << c.name;
        // Rows with the HUD on test set-up alone, since their frames would draw the timer and fill
        // the list that must stay empty.
        if (c.cockpit) continue;
        for (int f = 0; f < 61; f++) count_cont_main();
        EXPECT_TRUE(g_sb_draws.empty()) << c.name;
        // -1 held in 8 bits reads 255 and an endless round leaves it there; 40 has become 39 after
        // 61 frames.
        EXPECT_EQ(Counter_hi, c.limit == -1 ? 255 : 39) << c.name;
    }
}

TEST_F(Timer, BonusCounterRunsOutIntoTimeOver) {
    bcount_cont_init();
    EXPECT_EQ(Counter_hi, 50);
    EXPECT_EQ(round_timer.size.h, 50);
    ASSERT_EQ(g_sb_draws.size(), 4u);
    EXPECT_FLOAT_EQ(g_sb_draws[0].v[0].u * 256, 10 * 8 + 0.5f);
    EXPECT_FLOAT_EQ(g_sb_draws[0].v[0].v * 256, 6 * 8 + 0.5f);
    EXPECT_EQ(g_sb_draws[0].palette, 15);
    g_sb_draws.clear();
    // 50 counts of 61 frames are 3050. One frame short of that the count is still 1; the last
    // frame brings 0, Time_Over and the end of the battle together.
    for (int f = 0; f < 50 * 61 - 1; f++) bcount_cont_main();
    EXPECT_EQ(Counter_hi, 1);
    EXPECT_EQ(Time_Over, 0);
    bcount_cont_main();
    EXPECT_EQ(Counter_hi, 0);
    EXPECT_EQ(Time_Over, 1);
    EXPECT_EQ(Allow_a_battle_f, 0);
    EXPECT_TRUE(g_sb_draws.empty());
}

TEST_F(Timer, BonusCounterHoldsWhileStopped) {
    struct {
        const char *name;
        void (*set)(void);
        u8 hi;
    } cases[] = {
        {"Time_Stop", [] { Time_Stop = 1; }, 50},
        {"EXE_flag", [] { EXE_flag = 1; }, 50},
        {"Game_pause", [] { Game_pause = 1; }, 50},
        {"sa_stop_check", [] { g_sb_sa_stop = 1; }, 50},
        {"Break_Into", [] { Break_Into = 1; }, 50},
        {"no battle allowed", [] { Allow_a_battle_f = 0; }, 50},
        // Emptied by the points count while the battle is still allowed.
        {"count 0", [] { bcounter_down(1); }, 0},
    };
    for (auto &c : cases) {
        sb_fakes_reset();
        // The battle must be allowed before each row, or the counter would hold for that reason
        // and the row's own flag would prove nothing.
        Allow_a_battle_f = 1;
        bcount_cont_init();
        c.set();
        for (int f = 0; f < 100; f++) bcount_cont_main();
        EXPECT_EQ(Counter_low, 60) << c.name;
        EXPECT_EQ(Counter_hi, c.hi) << c.name;
        // Time over comes from the frame count reaching 0. In the last row bcounter_down(1) has
        // emptied the counter instead, and the frames after it leave Time_Over at 0.
        EXPECT_EQ(Time_Over, 0) << c.name;
    }
}

TEST_F(Timer, BonusCountdownToPoints) {
    bcount_cont_init();
    u8 low = Counter_low;
    // Argument 0 takes off one count and 1 takes off all that is left. Both work on Counter_hi and
    // its digits; Counter_low and round_timer keep their values.
    EXPECT_EQ(bcounter_down(0), 49);
    EXPECT_EQ(math_counter_hi, 4);
    EXPECT_EQ(math_counter_low, 9);
    EXPECT_EQ(Counter_low, low);
    EXPECT_EQ(round_timer.size.h, 50);
    EXPECT_EQ(bcounter_down(1), 0);
    EXPECT_EQ(math_counter_hi, 0);
    // Taking one from an empty counter stays at 0 and does not wrap round to 255.
    EXPECT_EQ(bcounter_down(0), 0);
    EXPECT_EQ(Counter_hi, 0);
}

}  // namespace
