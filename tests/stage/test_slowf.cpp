// Slow-motion finish: the slowness steps down over 95 frames and EXE_flag
// follows the frame counter.
#include <gtest/gtest.h>

#include "Game.h"
#include "PAUSE.h"
#include "SLOWF.h"
#include "sa_fakes.h"

namespace {

// Runs battle frames and returns the run lengths of SLOW_flag values.
std::vector<std::pair<int, int>> run_slow(int frames) {
    std::vector<std::pair<int, int>> runs;
    for (int f = 0; f < frames; f++) {
        Game_timer++;
        set_EXE_flag();
        // EXE_flag is 0 on one frame in SLOW_flag + 1: at slowness 3, frame 1001 gives 1 and frame
        // 1004 gives 0.
        EXPECT_EQ(EXE_flag, Game_timer % (SLOW_flag + 1));
        if (runs.empty() || runs.back().first != SLOW_flag) {
            runs.push_back({SLOW_flag, 0});
        }
        runs.back().second++;
    }
    return runs;
}

TEST(Slowf, KnockOutSlowsThenReturns) {
    sa_fakes_reset();
    init_slow_flag();
    Game_timer = 1000;
    set_conclusion_slow();
    auto runs = run_slow(100);
    // The slowed runs add up to 31 + 16 + 47 = 94 frames, so frame 95 is the first at 0.
    EXPECT_EQ(runs, (std::vector<std::pair<int, int>>{{3, 31}, {2, 16}, {1, 47}, {0, 6}}));
}

TEST(Slowf, PauseKeepsTimerAndFlag) {
    sa_fakes_reset();
    init_slow_flag();
    Game_timer = 3;
    set_conclusion_slow();
    Game_timer++;
    set_EXE_flag();
    // Taken at Game_timer 4, where slowness 3 gives 0; unpaused, the next frame would give 1.
    s16 flag = EXE_flag, timer = SLOW_timer;
    Game_pause = 0x81;
    for (int i = 0; i < 5; i++) {
        Game_timer++;
        set_EXE_flag();
        EXPECT_EQ(EXE_flag, flag);
        EXPECT_EQ(SLOW_timer, timer);
    }
}

TEST(Slowf, SecondKnockOutRestartsAndLastFrameRuns) {
    sa_fakes_reset();
    init_slow_flag();
    set_conclusion_slow();
    // Fifty frames end three frames into the slowness 1 run, so a restart must jump back up to 3.
    run_slow(50);
    set_conclusion_slow();
    auto runs = run_slow(95);
    EXPECT_EQ(runs.front(), (std::pair<int, int>{3, 31}));
    EXPECT_EQ(runs.back(), (std::pair<int, int>{0, 1}));
    // At slowness 0 the modulus is 1, which gives 0 for any Game_timer.
    EXPECT_EQ(EXE_flag, 0);
}

// The slowness only falls as the finish runs out.
TEST(SlowfTables, SlownessFallsTowardTheEnd) {
    for (int i = 1; i < 32; i++) {
        EXPECT_GE(slow_timer_to_flag[i], slow_timer_to_flag[i - 1]);
    }
    // With rising entries, a first entry of 1 means the table holds no 0.
    EXPECT_EQ(slow_timer_to_flag[0], 1);
    EXPECT_EQ(slow_timer_to_flag[31], 3);
}

} // namespace
