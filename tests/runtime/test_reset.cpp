// The reset task's button detector and soft reset, and the screen saver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game.h"
#include "PAUSE.h"
#include "RESET.h"
#include "TASK.h"
#include "host/ks_input.h"
#include "tasks_fakes.h"

namespace {

// Runs the reset task and the saver through cpLoopTask, one loop per frame, and checks their
// steps, timers and logged calls. The setup puts a task in its slot with r_no[0] at 1, already
// watching or counting, and a test stores button words before each loop. Those words have two
// homes, PLsw and p1sw_0/p2sw_0, and Switch_Type decides which one the detector reads. RESET_X
// ties the tasks together: a starting reset sets it, and the saver stands still for as long as it
// is set.
typedef std::vector<std::string> calls;

// The reset task in slot 2, watching.
_TASK *reset_watching(void) {
    fakes_reset();
    task[2].func_adrs = Reset_Task;
    task[2].condition = 1;
    task[2].r_no[0] = 1;
    Switch_Type = 1;
    return &task[2];
}

void words(int player, uint16_t w) {
    // Both homes of the word get the same value, so the result does not depend on Switch_Type.
    PLsw[player][0] = w;
    if (player == 0) p1sw_0 = w;
    else p2sw_0 = w;
}

// Frame (from 1) in which the reset starts, 0 for never.
int reset_frame(int player, std::vector<uint16_t> ws) {
    // Stops at the frame that sets RESET_X, so later words are not fed. A start on the word at
    // index 1 is returned as 2.
    for (size_t f = 0; f < ws.size(); f++) {
        words(player, ws[f]);
        cpLoopTask();
        if (RESET_X) return (int)f + 1;
    }
    return 0;
}

TEST(ResetDetector, ButtonOrders) {
    // 0xC000 is back (0x8000) and start (0x4000) together. Start must not be down before back:
    // 0x4000 then 0xC000 gives no reset however long it is held, until start is let go and pressed
    // again. Other buttons, such as 0x0010, do no harm.
    struct { std::vector<uint16_t> ws; int want; } cases[] = {
        {{0x8000, 0xC000}, 2},
        {{0x4000, 0xC000, 0xC000}, 0},
        {{0x4000, 0xC000, 0x0000, 0xC000}, 4},
        {{0x4000, 0xC000, 0x8000, 0xC000}, 4},  // start let go while back stays held
        {{0xC010}, 1},
        {{0x4000, 0x4010, 0x0010, 0xC010, 0xC000}, 4},
    };
    for (int player = 0; player < 2; player++) {
        for (auto &c : cases) {
            reset_watching();
            EXPECT_EQ(reset_frame(player, c.ws), c.want) << "player " << player << " case " << c.ws.size();
            if (c.want) {
                EXPECT_EQ(Pause_ID, player);
            }
        }
    }
}

TEST(ResetDetector, RefusedWhileForbidden) {
    reset_watching();
    Forbid_Reset = 1;
    words(0, 0xC000);
    cpLoopTask();
    EXPECT_EQ(Reset_Status[0], 99);
    // Another button joining the held pair brings the status back from 99 to 0, still without a
    // reset.
    words(0, 0xC010);
    cpLoopTask();
    EXPECT_EQ(Reset_Status[0], 0);
    EXPECT_EQ(RESET_X, 0);
    EXPECT_EQ(Game_pause, 0);
    EXPECT_TRUE(g_calls.empty());
}

TEST(ResetDetector, RefusedInPresentModeTwo) {
    reset_watching();
    Present_Mode = 2;
    EXPECT_EQ(reset_frame(0, {0xC000, 0xC000, 0xC000}), 0);
    EXPECT_EQ(Game_pause, 0);
}

// At boot the detector reads the current words; watching switches it to the
// buffers' words.
TEST(ResetDetector, WordSource) {
    reset_watching();
    Switch_Type = 0;
    // With resets forbidden, seeing both buttons shows up as status 99 and starts nothing, which
    // reveals the word that was read.
    Forbid_Reset = 1;
    p1sw_0 = 0xC000;
    PLsw[0][0] = 0;
    cpLoopTask();
    EXPECT_EQ(Reset_Status[0], 99);
    EXPECT_EQ(Switch_Type, 0);
    Forbid_Reset = 0;
    p1sw_0 = 0;
    // This loop still reads p1sw_0, now 0, and then switches the source. The pair in PLsw
    // therefore counts from the next loop on, which is why RESET_X is first 0 and then 1.
    PLsw[0][0] = 0xC000;
    cpLoopTask();
    EXPECT_EQ(Switch_Type, 1);
    EXPECT_EQ(RESET_X, 0);
    cpLoopTask();
    EXPECT_EQ(RESET_X, 1);
}

TEST(SoftReset, FromButtonsToRelease) {
    reset_watching();
    // The first check answers 1, still busy, and keeps the reset in that step for one more frame;
    // the 0 lets it go on.
    g_ldreq_break_answers = {1, 0};
    std::vector<calls> frames;
    std::vector<int> soft;
    // Frames 1-5 start and back (then start) held, released in frame 6.
    uint16_t held[] = {0xC000, 0xC000, 0x4000, 0x4000, 0x4000, 0, 0};
    for (uint16_t w : held) {
        words(0, w);
        g_calls.clear();
        cpLoopTask();
        frames.push_back(g_calls);
        soft.push_back(nowSoftReset());
        if (frames.size() == 1) {
            EXPECT_EQ(Game_pause, 0x81);
            EXPECT_EQ(Pause_ID, 0);
        }
    }
    // The screen is kept dark through the release in frame 6. Soft_Reset_Sub runs in frame 4, once
    // the break of the load requests is complete.
    std::vector<calls> want = {
        {"ToneDown 255 0", "sound_all_off", "Request_LDREQ_Break", "effect_work_init"},
        {"ToneDown 255 0", "sound_all_off", "Check_LDREQ_Break 1"},
        {"ToneDown 255 0", "sound_all_off", "Check_LDREQ_Break 0"},
        {"ToneDown 255 0", "Soft_Reset_Sub"},
        {"ToneDown 255 0"},
        {"ToneDown 255 0", "checkAdxFileLoaded", "checkSelObjFileLoaded"},
        {},
    };
    EXPECT_EQ(frames, want);
    EXPECT_EQ(soft, (std::vector<int>{1, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(task[2].r_no[0], 1);
}

// The resetting player's own start button ends the wait, read from the
// current word even when the buffers' words say otherwise.
TEST(SoftReset, SecondPlayerReleases) {
    reset_watching();
    reset_frame(1, {0xC000});
    for (int f = 0; f < 3; f++) cpLoopTask();
    EXPECT_EQ(task[2].r_no[0], 3);
    // Of the words set here just this one holds start. A wait that read PLsw or the first player's
    // word would end in this frame.
    p2sw_0 = 0x4000;
    PLsw[1][0] = 0;
    p1sw_0 = 0;
    cpLoopTask();
    EXPECT_EQ(task[2].r_no[0], 3);
    p2sw_0 = 0;
    cpLoopTask();
    EXPECT_EQ(task[2].r_no[0], 0);
}

// The saver in slot 6, counting.
struct Saver : ::testing::Test {
    void SetUp() override {
        fakes_reset();
        task[6].func_adrs = Saver_Task;
        task[6].condition = 1;
        task[6].r_no[0] = 1;
    }
    // Runs n frames with the given input; the calls of each frame that had any.
    std::vector<std::pair<int, calls>> run(int n, uint16_t input = 0) {
        // Frame numbers start from 1 in each run, and quiet frames leave gaps in them.
        std::vector<std::pair<int, calls>> out;
        for (int f = 1; f <= n; f++) {
            PLsw[0][0] = input;
            g_calls.clear();
            cpLoopTask();
            if (!g_calls.empty()) out.push_back({f, g_calls});
        }
        return out;
    }
};

TEST_F(Saver, DimsAfterFiveIdleMinutes) {
    auto got = run(18100);
    ASSERT_GE(got.size(), 3u);
    // 18000 frames are five minutes at 60 a second; the first call comes two frames later.
    EXPECT_EQ(got[0].first, 18002);
    EXPECT_EQ(got[0].second, (calls{"FadeInit", "FadeOut 1 4 0"}));
    for (int i = 1; i < 50; i++) {
        EXPECT_EQ(got[i].first, 18002 + i);
        EXPECT_EQ(got[i].second, (calls{"FadeOut 1 4 0"}));
    }
    // The fade takes the 50 frames from 18002 to 18051, and from then on the dimmed screen is
    // drawn anew in each frame.
    for (size_t i = 50; i < got.size(); i++) {
        EXPECT_EQ(got[i].first, 18002 + (int)i);
        EXPECT_EQ(got[i].second, (calls{"ToneDown 200 0"}));
    }
    EXPECT_EQ(got.size(), 18100u - 18001u);
}

TEST_F(Saver, InputCountsFromZeroAgain) {
    run(10000);
    EXPECT_TRUE(run(1, 0x0010).empty());
    EXPECT_EQ(task[6].timer, 0);
    auto got = run(18002);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0].first, 18002);

    // Input while dimmed: back to counting at once, no fade back in.
    run(100);
    EXPECT_TRUE(run(1, 0x4000).empty());
    EXPECT_EQ(task[6].r_no[0], 1);
    EXPECT_EQ(task[6].timer, 0);
    // 18001 quiet frames followed by a call in the next one match the 18002 of a first count.
    EXPECT_TRUE(run(18001).empty());
    EXPECT_EQ(run(1)[0].second, (calls{"FadeInit", "FadeOut 1 4 0"}));
}

TEST_F(Saver, NeverDimsInTheAttractLoop) {
    Demo_Flag = 0;
    // 40000 frames are more than twice the time needed to dim.
    EXPECT_TRUE(run(40000).empty());
    EXPECT_EQ(task[6].timer, 0);
}

TEST_F(Saver, StandsStillDuringASoftReset) {
    run(500);
    RESET_X = 1;
    run(40000);
    EXPECT_EQ(task[6].timer, 500);
    EXPECT_EQ(task[6].r_no[0], 1);
    // The first step waits for the reset as well: it stays at 0 while RESET_X is set and moves on
    // in the first frame after, with the timer at 0.
    task[6].r_no[0] = 0;
    run(1);
    EXPECT_EQ(task[6].r_no[0], 0);
    RESET_X = 0;
    run(1);
    EXPECT_EQ(task[6].r_no[0], 1);
    EXPECT_EQ(task[6].timer, 0);
}

}  // namespace
