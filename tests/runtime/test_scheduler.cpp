// The task table and the task loop: when a readied task first runs, what
// readying and exiting keep, and the double-pass counter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PAUSE.h"
#include "TASK.h"
#include "tasks_fakes.h"

namespace {

// Frame numbers in which each fake task ran.
std::vector<int> g_ran[11];
int g_frame;
// What the fake task in slot 0 or 4 does in the frame named by g_act_frame.
int g_act_frame;
int g_act_slot;
std::vector<_TASK *> g_callbacks;

void task_record(_TASK *t) { g_ran[t - task].push_back(g_frame); }
void task_readying(_TASK *t) {
    task_record(t);
    if (g_frame == g_act_frame) cpReadyTask((u16)g_act_slot, task_record);
}
void task_exiting_itself(_TASK *t) {
    task_record(t);
    if (g_frame == g_act_frame) cpExitTask((u16)(t - task));
}
void task_other(_TASK *t) { g_ran[t - task].push_back(-g_frame); }
void callback_record(_TASK *t) { g_callbacks.push_back(t); }

struct Scheduler : ::testing::Test {
    void SetUp() override {
        fakes_reset();
        for (auto &r : g_ran) r.clear();
        g_callbacks.clear();
        g_frame = 0;
    }
    // Runs frames up to and including `last`; returns each frame's condition
    // of `slot` at its end.
    std::vector<int> run_to(int last, int slot) {
        std::vector<int> cond;
        while (g_frame < last) {
            g_frame += 1;
            cpLoopTask();
            cond.push_back(task[slot].condition);
        }
        return cond;
    }
};

TEST_F(Scheduler, LowerSlotReadiesHigherOne) {
    // Slot 0 readies slot 2 in frame 3: running at the end of 3, first runs in 4.
    task[0] = {task_readying, nullptr, {0}, 1, 0, {0}, {0}};
    g_act_frame = 3;
    g_act_slot = 2;
    std::vector<int> cond = run_to(5, 2);
    EXPECT_EQ(cond, (std::vector<int>{0, 0, 1, 1, 1}));
    EXPECT_EQ(g_ran[2], (std::vector<int>{4, 5}));
}

TEST_F(Scheduler, HigherSlotReadiesLowerOne) {
    // Slot 4 readies slot 3 in frame 3: readied at the end of 3, running in 4,
    // first runs in 5.
    task[4] = {task_readying, nullptr, {0}, 1, 0, {0}, {0}};
    g_act_frame = 3;
    g_act_slot = 3;
    std::vector<int> cond = run_to(6, 3);
    EXPECT_EQ(cond, (std::vector<int>{0, 0, 2, 1, 1, 1}));
    EXPECT_EQ(g_ran[3], (std::vector<int>{5, 6}));
}

TEST_F(Scheduler, ReadyingARunningSlotRestartsIt) {
    task[5] = {task_other, callback_record, {3, 4, 5, 6}, 1, 77, {1, 2, 3, 4}, {0}};
    run_to(1, 5);
    cpReadyTask(5, task_record);
    EXPECT_EQ(task[5].func_adrs, task_record);
    EXPECT_EQ(task[5].callback_adrs, nullptr);
    EXPECT_EQ(task[5].r_no[0] | task[5].r_no[1] | task[5].r_no[2] | task[5].r_no[3], 0);
    EXPECT_EQ(task[5].condition, 2);
    EXPECT_EQ(task[5].timer, 77);
    EXPECT_EQ(task[5].free[0] + task[5].free[1] + task[5].free[2] + task[5].free[3], 10);
    run_to(3, 5);
    EXPECT_EQ(g_ran[5], (std::vector<int>{-1, 3}));
    EXPECT_TRUE(g_callbacks.empty());
}

TEST_F(Scheduler, ExitCallsTheCallbackOnce) {
    task[6] = {task_record, callback_record, {0}, 1, 0, {0}, {0}};
    task[7] = {task_record, nullptr, {0}, 1, 0, {0}, {0}};
    cpExitTask(6);
    cpExitTask(7);
    EXPECT_EQ(task[6].condition, 0);
    EXPECT_EQ(task[7].condition, 0);
    ASSERT_EQ(g_callbacks.size(), 1u);
    EXPECT_EQ(g_callbacks[0], &task[6]);
    EXPECT_EQ(task[6].func_adrs, task_record);
    EXPECT_EQ(task[7].func_adrs, task_record);
    run_to(2, 6);
    EXPECT_TRUE(g_ran[6].empty());
    EXPECT_TRUE(g_ran[7].empty());
}

TEST_F(Scheduler, TaskExitingItsOwnSlotNeverRunsAgain) {
    task[1] = {task_exiting_itself, nullptr, {0}, 1, 0, {0}, {0}};
    g_act_frame = 2;
    run_to(5, 1);
    EXPECT_EQ(g_ran[1], (std::vector<int>{1, 2}));
}

// Turbo 5 from a timer of 1; the frames named paused have Game_pause 0x81.
std::vector<int> passes(int frames, int pause_from, int pause_to) {
    fakes_reset();
    Turbo = 5;
    Turbo_Timer = 1;
    std::vector<int> out;
    for (int f = 1; f <= frames; f++) {
        Game_pause = (f >= pause_from && f <= pause_to) ? 0x81 : 0;
        cpLoopTask();
        out.push_back(Process_Counter);
    }
    return out;
}

TEST(SchedulerPasses, EveryFifthUnpausedFrameGetsTwo) {
    EXPECT_EQ(passes(12, 0, -1), (std::vector<int>{2, 1, 1, 1, 1, 2, 1, 1, 1, 1, 2, 1}));
    // Frames 3 to 7 paused: the timer stands still, so the second double pass
    // moves from frame 6 to frame 11.
    EXPECT_EQ(passes(12, 3, 7), (std::vector<int>{2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1}));
    EXPECT_EQ(passes(2, 3, 7).back(), 1);
    EXPECT_EQ(Turbo_Timer, 4);
    for (int f = 3; f <= 7; f++) {
        Game_pause = 0x81;
        cpLoopTask();
        EXPECT_EQ(Turbo_Timer, 4) << f;
    }
}

TEST(SchedulerPasses, TurboZeroNeverDoubles) {
    fakes_reset();
    Turbo_Timer = 1;
    for (int f = 0; f < 20; f++) {
        Process_Counter = 9;
        cpLoopTask();
        EXPECT_EQ(Process_Counter, 1);
    }
    EXPECT_EQ(Turbo_Timer, 1);
}

}  // namespace
