// Bit-exact playback: a versus match is recorded from scripted pads through
// the frame's switch-word history, the replay calls of the frame's entry and
// the task loop (the pause task, a menu task that closes the pause, and the
// game task), then played back from the same set-up. The sync hash must
// agree on every battle frame that was not paused.
#include <gtest/gtest.h>
#include <string.h>

#include <vector>

#include "CPU.h"
#include "Entry.h"
#include "Game.h"
#include "Manage.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "SYS_sub.h"
#include "TASK.h"
#include "host/ks_input.h"
#include "host/ks_system.h"
#include "host/net/ks_sync.h"
#include "match_fakes.h"

namespace {
// The pad words of both players, frame by frame.
struct pad_script {
    std::vector<u16> w[2];
};

// Runs of 1 to max_run frames of varied words, from a fixed seed; both
// players let go for the last frames of a match (it is decided then, and the
// run open at its end is not stored).
pad_script varied_pads(int frames, u32 seed, int max_run, int let_go_at = 1 << 30) {
    pad_script s;
    for (int side = 0; side < 2; side++) {
        u32 x = seed + 977u * (u32)side;
        while ((int)s.w[side].size() < frames) {
            x = x * 1103515245u + 12345u;
            int run = 1 + (int)((x >> 16) % (u32)max_run);
            u16 word = (u16)((x >> 4) & 0x077F);
            for (int i = 0; i < run && (int)s.w[side].size() < frames; i++)
                s.w[side].push_back((int)s.w[side].size() >= let_go_at ? 0 : word);
        }
    }
    return s;
}

enum { PAUSED = 0x81 };

// The frame's switch-word history: frozen while a replay records or plays
// under a pause; PLsw always follows the live words.
void switch_history(u16 b0, u16 b1) {
    if (!((Play_Mode == 1 || Play_Mode == 3) && Game_pause == PAUSED)) {
        p1sw_1 = p1sw_0;
        p2sw_1 = p2sw_0;
        p1sw_0 = b0;
        p2sw_0 = b1;
    }
    PLsw[0][1] = PLsw[0][0];
    PLsw[0][0] = b0;
    PLsw[1][1] = PLsw[1][0];
    PLsw[1][0] = b1;
}

// The frame's entry: replay status of both sides, then the task loop; a CPU
// side that handed nothing to a versus recording records an empty word.
void user_main(void) {
    CPU_Rec[0] = CPU_Rec[1] = 0;
    Check_Replay_Status(0, Replay_Status[0]);
    Check_Replay_Status(1, Replay_Status[1]);
    cpLoopTask();
    if (Game_pause == PAUSED || Mode_Type != 1 || Play_Mode != 1) return;
    for (s16 p = 0; p < 2; p++) {
        if (plw[p].wu.operator_ != 0 || CPU_Rec[p] != 0 || Replay_Status[p] != 1) continue;
        if (p == 0) p1sw_0 = 0;
        else p2sw_0 = 0;
        Check_Replay_Status(p, 1);
    }
}

struct MatchRun {
    std::vector<u32> hashes;  // one per unpaused battle frame
    int frames_run = 0;
};

struct ReplayMatch : ::testing::Test {
    void SetUp() override { match_reset(); }

    // The state both runs start from: a versus battle about to be set up.
    void battle_setup(u8 mode, u8 cpu_side1) {
        match_reset_game();
        Demo_Flag = 1;
        Present_Mode = 1;
        Mode_Type = mode;
        Country = 4;
        save_w[1].Difficulty = 3;
        Control_Time = 700;
        save_w[1].Partner_Type[1] = cpu_side1;
        for (int side = 0; side < 2; side++) plw[side].wu.operator_ = 1;
        Operator_Status[0] = Operator_Status[1] = 1;
        G_No[0] = 2;
        G_No[1] = 2;
        cpReadyTask(4, Pause_Task);
        cpReadyTask(5, Game_Task);
    }

    MatchRun run(const pad_script &pads, int frames) {
        MatchRun r;
        for (int f = 0; f < frames && G_No[1] == 2; f++) {
            u16 b0 = f < (int)pads.w[0].size() ? pads.w[0][f] : 0;
            u16 b1 = f < (int)pads.w[1].size() ? pads.w[1][f] : 0;
            switch_history(b0, b1);
            u8 step_before = G_No[2];
            user_main();
            r.frames_run++;
            if ((step_before == 1 || step_before == 3) && Game_pause != PAUSED && Replay_Status[0] != 2)
                r.hashes.push_back(ks_sync_hash());
        }
        return r;
    }

    // Back to the same set-up and play the recorded replay.
    MatchRun play_back(const pad_script &pads, int frames, u8 cpu_side1) {
        _REPLAY_W kept = Replay_w;
        _REP_GAME_INFOR info = Rep_Game_Infor[10];
        battle_setup(5, 0);
        // The clock and difficulty in force now differ: playback restores the
        // recorded ones.
        Control_Time = 0;
        save_w[1].Difficulty = 0;
        Replay_w = kept;
        Rep_Game_Infor[10] = info;
        plw[1].wu.operator_ = cpu_side1 ? 0 : 1;
        Operator_Status[1] = cpu_side1 ? 0 : 1;
        (void)pads;
        pad_script other = varied_pads(frames, 4242, 9);  // live pads are ignored in playback
        return run(other, frames);
    }
};
}  // namespace

TEST_F(ReplayMatch, TwoHumansEveryHashEqual) {
    pad_script pads = varied_pads(3000, 7, 40, 2900);
    battle_setup(1, 0);
    g_match_end_frame = 2990;
    MatchRun rec = run(pads, 3100);
    ASSERT_GT(rec.hashes.size(), 2900u);
    g_match_end_frame = 2990;
    MatchRun play = play_back(pads, 3100, 0);
    ASSERT_GE(play.hashes.size(), rec.hashes.size() - 1);
    for (size_t i = 0; i + 1 < rec.hashes.size(); i++) ASSERT_EQ(play.hashes[i], rec.hashes[i]) << "battle frame " << i;
}

TEST_F(ReplayMatch, PauseClosedWhileAPunchIsHeld) {
    pad_script pads = varied_pads(3000, 11, 40, 2400);
    for (int f = 1000; f < 1003; f++) pads.w[0][f] = 0x4000;  // start opens the pause
    for (int f = 1003; f < 1100; f++) pads.w[0][f] = 0x0010;  // the punch held as the menu closes
    battle_setup(1, 0);
    g_menu_close_after = 40;
    g_match_end_frame = 2500;
    MatchRun rec = run(pads, 3000);
    EXPECT_GT(g_pauses_seen, 0);
    g_match_end_frame = 2500;
    MatchRun play = play_back(pads, 3000, 0);
    ASSERT_GT(rec.hashes.size(), 2000u);
    ASSERT_GE(play.hashes.size(), rec.hashes.size() - 1);
    for (size_t i = 0; i + 1 < rec.hashes.size(); i++) ASSERT_EQ(play.hashes[i], rec.hashes[i]) << "battle frame " << i;
}

TEST_F(ReplayMatch, CpuSidePlaysFromTheRestoredState) {
    pad_script pads = varied_pads(2000, 23, 30, 1800);
    battle_setup(1, 1);
    g_match_end_frame = 1900;
    MatchRun rec = run(pads, 2100);
    EXPECT_EQ(plw[1].wu.operator_, 0);
    g_match_end_frame = 1900;
    MatchRun play = play_back(pads, 2100, 1);
    ASSERT_GT(rec.hashes.size(), 1800u);
    for (size_t i = 0; i + 1 < rec.hashes.size(); i++) ASSERT_EQ(play.hashes[i], rec.hashes[i]) << "battle frame " << i;
}

TEST_F(ReplayMatch, SideZeroRunsOutOfEntries) {
    pad_script pads = varied_pads(7600, 3, 1);  // a new word every frame
    for (int f = 0; f < 7600; f++) pads.w[0][f] = (u16)(f & 1 ? 0x0010 : 0x0020);
    battle_setup(1, 0);
    g_match_end_frame = 7590;
    MatchRun rec = run(pads, 7600);
    EXPECT_EQ(Replay_w.full_data & 1, 1);
    g_match_end_frame = 100000;
    MatchRun play = play_back(pads, 7600, 0);
    // Equal up to the frame side 0 filled, then the end-of-replay menu.
    ASSERT_GT(play.hashes.size(), 7000u);
    for (size_t i = 0; i < play.hashes.size() && i < rec.hashes.size(); i++)
        ASSERT_EQ(play.hashes[i], rec.hashes[i]) << "battle frame " << i;
    EXPECT_EQ(Replay_Status[0], 2);
    EXPECT_EQ(task[3].r_no[0], 13);
}

// A normal-training recording run, then its replay run (the statuses the
// training menu sets: {1, 1} recording, {3, 3} replaying): the dummy's and
// the human's recorded moves replay bit for bit, and the training set's
// difficulty is the one the recording was made with.
TEST_F(ReplayMatch, TrainingReplayRunPlaysTheRecordedMoves) {
    pad_script pads = varied_pads(1600, 31, 25, 1500);
    auto training_setup = [](u8 play_mode) {
        match_reset_game();
        Demo_Flag = 1;
        Mode_Type = 3;
        Present_Mode = 4;
        save_w[4].Difficulty = 5;
        Control_Time = 700;
        for (int side = 0; side < 2; side++) plw[side].wu.operator_ = 1;
        Operator_Status[0] = Operator_Status[1] = 1;
        Play_Mode = play_mode;
        Replay_Status[0] = Replay_Status[1] = play_mode;
        G_No[0] = 2;
        G_No[1] = 2;
        cpReadyTask(4, Pause_Task);
        cpReadyTask(5, Game_Task);
    };
    training_setup(1);
    g_match_end_frame = 1550;
    MatchRun rec = run(pads, 1650);
    ASSERT_GT(rec.hashes.size(), 1500u);
    _REPLAY_W kept = Replay_w;
    _REP_GAME_INFOR info = Rep_Game_Infor[10];
    training_setup(3);
    Replay_w = kept;
    Rep_Game_Infor[10] = info;
    g_match_end_frame = 1550;
    MatchRun play = run(varied_pads(1650, 99, 9), 1650);
    ASSERT_GE(play.hashes.size(), rec.hashes.size() - 1);
    for (size_t i = 0; i + 1 < rec.hashes.size(); i++) ASSERT_EQ(play.hashes[i], rec.hashes[i]) << "battle frame " << i;
    EXPECT_EQ(save_w[4].Difficulty, 5);
}
