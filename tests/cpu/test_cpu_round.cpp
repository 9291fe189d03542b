// Two CPU sides play each other on the round puppet, with the program's own
// tables, random forms, command lists and scripts: at every difficulty both
// sides walk, jump or crouch, attack, land hits, guard and get up, and pass
// through the CPU's main modes; a higher difficulty guards more; the same
// inputs give the same state frame by frame, across a whole-state restore.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "CPU.h"
#include "PLCNT.h"
#include "SYS_sub.h"
#include "cpu_round.h"
#include "cpu_state_bytes.h"
#include "net/ks_state.h"
#include "net/ks_sync.h"

namespace {

const int ROUND_FRAMES = 3600;
const s16 PAIR[2] = {11, 4};


RoundState play(int difficulty, s16 f0 = PAIR[0], s16 f1 = PAIR[1], int frames = ROUND_FRAMES) {
    round_start(difficulty, f0, f1);
    for (int i = 0; i < frames; i++) round_frame();
    return round_state;
}

// At every difficulty, over five pairs of fighters, each side walks both
// ways, jumps or crouches, attacks, lands hits, guards an attack in reach,
// gets up, and passes through the free, own-initiative, reaction, guard and
// damage modes.
TEST(CpuRound, BothSidesPlayAtEveryDifficulty) {
    const s16 pairs[5][2] = {{11, 4}, {0, 7}, {16, 2}, {9, 13}, {18, 5}};
    for (int d = 0; d < 8; d++) {
        RoundSide sum[2] = {};
        for (auto &pair : pairs) {
            RoundState r = play(d, pair[0], pair[1]);
            for (int id = 0; id < 2; id++) {
                const RoundSide &s = r.side[id];
                RoundSide &t = sum[id];
                t.walked_forward += s.walked_forward, t.walked_back += s.walked_back;
                t.jumps += s.jumps, t.crouches += s.crouches, t.attacks += s.attacks, t.hits += s.hits;
                t.guards += s.guards, t.got_up += s.got_up, t.modes |= s.modes;
            }
        }
        for (int id = 0; id < 2; id++) {
            const RoundSide &s = sum[id];
            std::string at = "difficulty " + std::to_string(d) + " side " + std::to_string(id);
            EXPECT_GT(s.walked_forward, 0) << at;
            EXPECT_GT(s.walked_back, 0) << at;
            EXPECT_GT(s.jumps + s.crouches, 0) << at;
            EXPECT_GT(s.attacks, 0) << at;
            EXPECT_GT(s.hits, 0) << at;
            EXPECT_GT(s.guards, 0) << at;
            EXPECT_GT(s.got_up, 0) << at;
            for (int mode : {1, 2, 7, 10}) {
                EXPECT_TRUE(s.modes & (1u << mode)) << at << " mode " << mode;
            }
            EXPECT_TRUE(s.modes & ((1u << 5) | (1u << 6))) << at << " reaction modes";
        }
    }
}

// Every fighter plays on both sides (twenty pairs) at difficulties 0 and 7
// without a fault; at 7 the sides guard a larger share of the attacks that
// reach them.
TEST(CpuRound, HigherDifficultyGuardsMore) {
    double share[2];
    int i = 0;
    for (int d : {0, 7}) {
        int guarded = 0, reached = 0;
        for (s16 f = 0; f < 20; f++) {
            RoundState r = play(d, f, s16((f + 7) % 20));
            EXPECT_GT(r.side[0].attacks, 0) << "fighter " << f;
            EXPECT_GT(r.side[1].attacks, 0) << "fighter " << (f + 7) % 20;
            guarded += r.side[0].guards + r.side[1].guards;
            reached += r.side[0].reached + r.side[1].reached;
        }
        ASSERT_GT(reached, 100);
        share[i++] = double(guarded) / reached;
    }
    EXPECT_GT(share[1], share[0]);
}

// The CPU's globals and the sync hash after each frame.
struct FrameMark {
    u32 hash;
    std::vector<u8> cpu;
    bool operator==(const FrameMark &o) const { return hash == o.hash && cpu == o.cpu; }
};

std::vector<FrameMark> run_marked(int frames) {
    std::vector<FrameMark> out;
    for (int i = 0; i < frames; i++) {
        round_frame();
        out.push_back({ks_sync_hash(), fx_cpu_state_bytes()});
    }
    return out;
}

// A at difficulty 3, B at 6, A again, each from the state saved before the
// first: the two A runs agree frame by frame, and B differs within 600 frames
// (the hash sees the CPU). Restoring the state of frame 900 and running 120
// frames again repeats them.
TEST(CpuRound, SameInputsSameStates) {
    round_start(3, PAIR[0], PAIR[1]);
    std::vector<u8> start(ks_state_size());
    ks_state_save(start.data());
    RoundState puppet = round_state;

    std::vector<u8> at900(ks_state_size());
    RoundState puppet900{};
    std::vector<FrameMark> a1;
    for (int i = 0; i < 1200; i++) {
        if (i == 900) {
            ks_state_save(at900.data());
            puppet900 = round_state;
        }
        round_frame();
        a1.push_back({ks_sync_hash(), fx_cpu_state_bytes()});
    }

    ks_state_restore(start.data());
    round_state = puppet;
    for (_SAVE_W &s : save_w) s.Difficulty = 6;
    std::vector<FrameMark> b = run_marked(600);
    int first_difference = -1;
    for (int i = 0; i < 600 && first_difference < 0; i++)
        if (!(b[i] == a1[i])) first_difference = i;
    EXPECT_GE(first_difference, 0) << "difficulty 6 played like 3 for 600 frames";

    ks_state_restore(start.data());
    round_state = puppet;
    std::vector<FrameMark> a2 = run_marked(1200);
    for (int i = 0; i < 1200; i++) ASSERT_TRUE(a2[i] == a1[i]) << "frame " << i;

    ks_state_restore(at900.data());
    round_state = puppet900;
    std::vector<FrameMark> again = run_marked(120);
    for (int i = 0; i < 120; i++) ASSERT_TRUE(again[i] == a1[900 + i]) << "frame " << 900 + i;
}

}  // namespace
