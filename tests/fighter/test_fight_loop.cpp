// Two fighters through the whole frame (the fighters' frame, then the hit
// check) on the minimal fight set with the project's own action tables:
// set-up and entrance, walking in, a light punch that hits, the reaction,
// the answer; and the same input giving the same fight every time.
#include "player_fixture.h"

#include <vector>

#include "HITCHECK.h"
#include "PLS02.h"
#include "SYS_sub.h"
#include "appear.h"
#include "fight_loop.h"
#include "host/ks_input.h"
#include "host/net/ks_state.h"

namespace {

class FightLoop : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(fight_loop_setup()); }
    static void frames(int n, u16 sw0 = 0, u16 sw1 = 0) {
        for (int i = 0; i < n; i++) fight_loop_frame(sw0, sw1);
    }
};

TEST_F(FightLoop, EntranceWalkPunchHitAndAnswer) {
    frames(4);
    ASSERT_EQ(pcon_rno[0], 1);
    EXPECT_EQ(plw[0].wu.routine_no[0], 4);
    EXPECT_EQ(plw[1].wu.routine_no[0], 4);
    EXPECT_EQ(plw[0].wu.xyz[0].disp.pos, 512 - 88);
    EXPECT_EQ(plw[1].wu.xyz[0].disp.pos, 512 + 88);
    // Walking in: half speed, then 2 pixels a frame.
    s16 x = plw[0].wu.xyz[0].disp.pos;
    frames(1, 0x8);
    EXPECT_EQ(plw[0].wu.routine_no[2], 3);
    EXPECT_EQ(plw[0].wu.xyz[0].disp.pos, x + 1);
    frames(1, 0x8);
    EXPECT_EQ(plw[0].wu.xyz[0].disp.pos, x + 3);
    while (plw[1].wu.xyz[0].disp.pos - plw[0].wu.xyz[0].disp.pos > 90) frames(1, 0x8);
    // The light punch.
    frames(1, 0x10);
    EXPECT_EQ(plw[0].wu.routine_no[1], 4);
    EXPECT_EQ(plw[0].current_attack, 0x10);
    int f = 0;
    while (plw[1].wu.routine_no[1] != 1 && f < 20) {
        frames(1);
        f++;
    }
    ASSERT_EQ(plw[1].wu.routine_no[1], 1) << "no hit";
    EXPECT_EQ(plw[1].wu.routine_no[2], 32); // the reaction code, resolved next frame
    EXPECT_EQ(plw[1].wu.vital_new, 160);
    frames(1);
    EXPECT_EQ(plw[1].wu.routine_no[2], 12);
    EXPECT_EQ(plw[1].wu.vital_new, 151);
    // Fighter 1 recovers to standing and answers.
    f = 0;
    while (!(plw[1].wu.routine_no[1] == 0 && plw[1].wu.routine_no[2] == 1) && f < 120) {
        frames(1);
        f++;
    }
    ASSERT_EQ(plw[1].wu.routine_no[2], 1) << "no recovery";
    frames(1, 0, 0x10);
    EXPECT_EQ(plw[1].wu.routine_no[1], 4);
    f = 0;
    while (plw[0].wu.routine_no[1] != 1 && f < 20) {
        frames(1);
        f++;
    }
    EXPECT_EQ(plw[0].wu.routine_no[1], 1) << "no answer";
}

// Script A, script B, then A again, each from the state saved before the
// first: the two runs of A agree on every frame, so no state outside the
// game state and nothing the round set-up leaves unreset steers the fight.
TEST_F(FightLoop, SameInputSameFight) {
    std::vector<uint8_t> start(ks_state_size());
    ks_state_save(start.data());
    int hits = 0, attacks = 0, jumps = 0;
    auto run = [&](int script) {
        std::vector<std::vector<uint8_t>> frames_seen;
        ks_state_restore(start.data());
        for (int fr = 0; fr < 600; fr++) {
            fight_loop_frame(fight_loop_script(script, fr, 0), fight_loop_script(script, fr, 1));
            frames_seen.push_back(fight_loop_snapshot());
            for (int s = 0; s < 2; s++) {
                const WORK &w = plw[s].wu;
                hits += w.routine_no[1] == 1;
                attacks += w.routine_no[1] == 4;
                jumps += w.routine_no[1] == 0 && w.routine_no[2] >= 16 && w.routine_no[2] <= 26;
            }
        }
        return frames_seen;
    };
    std::vector<std::vector<uint8_t>> a1 = run(0);
    std::vector<std::vector<uint8_t>> b = run(1);
    std::vector<std::vector<uint8_t>> a2 = run(0);
    ASSERT_EQ(a1.size(), a2.size());
    for (size_t fr = 0; fr < a1.size(); fr++) ASSERT_TRUE(a1[fr] == a2[fr]) << "frame " << fr;
    EXPECT_FALSE(a1.back() == b.back()); // the scripts make different fights
    // The scripts fought: attacks, reactions and jumps.
    EXPECT_GT(attacks, 0);
    EXPECT_GT(hits, 0);
    EXPECT_GT(jumps, 0);
}

} // namespace
