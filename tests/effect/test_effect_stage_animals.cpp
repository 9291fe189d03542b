// Stage animals and weather: the hopping dog group, the crows, the swallow,
// the dragonflies, the snow and the watcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "Game.h"
#include "Manage.h"
#include "PLCNT.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "bg.h"
#include "eff22.h"
#include "eff24.h"
#include "eff78.h"
#include "eff85.h"
#include "effect_sets.h"
#include "effj8.h"
#include "effl2.h"
#include "hud_fakes.h"
#include "scene_fakes.h"
#include "sel_pl.h"
#include "stage_fakes.h"
#include "stage_obj.h"

namespace {

// Drives each stage object through the fakes. A test picks the stage with bg_index, makes the
// object, steps it with st_passes, then changes the quake index, the random list or the fighters
// and reads the object's WORK back. The fixture resets that shared state and sets layer 1's limits
// to 320 and 704 with an offset of 192, so the view runs from 320 - 192 = 128 to 704 + 192 = 896.
// Tests that loop over cases call SetUp again themselves, because gtest runs it once per test, and
// then have to look their object up anew.
class Animals : public ::testing::Test {
  protected:
    void SetUp() override {
        st_reset();
        bg_w.bgw[1].l_limit2 = 320;
        bg_w.bgw[1].r_limit2 = 704;
        bg_w.pos_offset = 192;
    }
};

// Quakes the stage for one frame (the hop takes off), then lets the group
// settle.
void quake_once(s16 index) {
    bg_w.quake_y_index = index;
    st_passes(1);
    bg_w.quake_y_index = 0;
    st_passes(200);
}

// The quake index picks a level, and the level picks both hop speeds from the tables and how far
// the dog walks. With index 8 the level is 3: the dog settles at 480 - 6 = 474, and a second equal
// quake brings it back to 480. The other seven return to their table x each time.
TEST_F(Animals, DogGroupHopsByTheQuakeAndTheDogWalksAlternately) {
    // {quake index, level, the dog's walk}
    const int cases[][3] = {{1, 0, 0}, {2, 0, 0}, {7, 2, 0}, {8, 3, 6}, {11, 4, 10}, {13, 5, 16}, {15, 6, 32}, {17, 7, 40},
                            {130, 7, 40}};
    for (auto &c : cases) {
        SetUp();
        bg_w.bg_index = 6;
        ASSERT_EQ(effect_24_init(), 0);
        st_passes(1);
        bg_w.quake_y_index = (s16)c[0];
        st_passes(1);
        for (int i = 0; i < 8; i++) {
            WORK *w = st_find(24, i);
            s16 row = eff24_data_tbl[i][5];
            EXPECT_EQ(w->old_rno[1], c[1]) << c[0];
            EXPECT_EQ(w->mvxy.a[1].sp, eff24_quake_speed_y_tbl[row][c[1]]) << c[0] << " " << i;
            EXPECT_EQ(w->mvxy.a[0].sp, eff24_quake_speed_x_tbl[row][c[1]]);  // random 0: not negated
        }
        // The quake has to end before the group can settle, since a landing under a lasting quake
        // leads straight to another hop.
        bg_w.quake_y_index = 0;
        st_passes(200);
        WORK *dog = st_find(24, 0);
        EXPECT_EQ(dog->routine_no[1], 0);
        EXPECT_EQ(sf_x(dog), 480 - c[2]) << c[0];
        EXPECT_EQ(sf_y(dog), 6);
        for (int i = 1; i < 8; i++) EXPECT_EQ(sf_x(st_find(24, i)), eff24_data_tbl[i][1]) << i;
        quake_once((s16)c[0]);
        EXPECT_EQ(sf_x(dog), 480) << c[0];  // the other way
    }
}

// Index 5 gives level 1. The list starts with an odd value, so piece 0 takes its sideways speed
// negated.
TEST_F(Animals, OddRandomSendsAHopLeftAndTheQuakeKeepsThemHopping) {
    bg_w.bg_index = 6;
    effect_24_init();
    st_passes(1);
    ef_random = {1, 0, 0, 0, 0, 0, 0, 0};
    bg_w.quake_y_index = 5;
    st_passes(1);
    EXPECT_EQ(st_find(24, 0)->mvxy.a[0].sp, -eff24_quake_speed_x_tbl[2][1]);
    // While the quake lasts a landing rests one frame and hops again.
    int hops = 0, rest = 0, longest_rest = 0;
    for (int f = 0; f < 300; f++) {
        st_passes(1);
        s16 sub = st_find(24, 1)->routine_no[1];
        // Counts frames in a row spent in sub-state 0, the rest between hops; any other sub-state
        // sets the count back to zero.
        rest = sub == 0 ? rest + 1 : 0;
        longest_rest = std::max(longest_rest, rest);
        // A take-off is recognised by a vertical speed still equal to the table's launch value.
        // The acceleration of -0x6000, 0.375 pixels per frame in 16.16 fixed point, alters it from
        // then on, so later frames of the same hop don't match.
        if (sub == 1 && rest == 0 && st_find(24, 1)->mvxy.d[1].sp == -0x6000 &&
            st_find(24, 1)->mvxy.a[1].sp == eff24_quake_speed_y_tbl[1][1])
            hops++;
    }
    EXPECT_EQ(longest_rest, 1);
    EXPECT_GE(hops, 10);
}

// The crow sits at x 416 and compares that with the midpoint between the fighters. Up to 64 pixels
// away it goes straight up; from 65 it aims 16 pixels to the far side. A midpoint of 351 sends it
// right to 432, one of 481 sends it left to 400.
TEST_F(Animals, CrowsTakeOffFromIndexFourAwayFromTheFighters) {
    bg_w.bg_index = 2;
    effect_78_init();
    st_passes(1);
    // Index 3 is the strongest quake that must leave it perched, even over 20 frames.
    bg_w.quake_y_index = 3;
    st_passes(20);
    EXPECT_EQ(st_find(78, 0)->routine_no[0], 1);
    // {fighters' midpoint, direction, first animation, point aimed at}
    const int cases[][4] = {{416 + 64, 0, 8, 416}, {416 - 10, 0, 8, 416}, {416 - 65, 2, 13, 432}, {416 + 65, 1, 18, 400}};
    for (auto &c : cases) {
        SetUp();
        bg_w.bg_index = 2;
        effect_78_init();
        st_passes(1);
        // Placing the fighters 100 pixels to either side of c[0] makes c[0] their midpoint: for
        // 480 they stand at 380 and 580.
        plw[0].wu.xyz[0].disp.pos = (s16)(c[0] - 100);
        plw[1].wu.xyz[0].disp.pos = (s16)(c[0] + 100);
        bg_w.quake_y_index = 4;
        st_passes(2);
        WORK *w = st_find(78, 0);
        ASSERT_EQ(w->routine_no[0], 2);
        EXPECT_EQ(w->routine_no[2], c[1]);
        EXPECT_EQ(w->char_index, c[2]);
        st_passes(9);  // the take-off animation ends
        EXPECT_EQ(w->char_index, c[2] + 1);
        EXPECT_EQ(w->old_rno[1], c[3]);
        // The point aimed at lies 64 pixels above the perch height of 71.
        EXPECT_EQ(w->old_rno[2], 71 + 64);
    }
}

// With both fighters at 416 the crow takes direction 0, whose first animation is 8, so the landing
// animation is 8 + 3 = 11. It has to end on its exact starting point, in animation 4.
TEST_F(Animals, CrowCirclesBackToItsPerch) {
    bg_w.bg_index = 2;
    ef_anims[11] = {{8, 0, 0}, {8, 0, 2}};  // b + 3 marks its landing
    plw[0].wu.xyz[0].disp.pos = plw[1].wu.xyz[0].disp.pos = 416;  // straight up
    effect_78_init();
    st_passes(1);
    bg_w.quake_y_index = 4;
    st_passes(1);
    bg_w.quake_y_index = 0;
    WORK *w = st_find(78, 0);
    int f = 0;
    while (w->routine_no[0] == 2 && f < 500) st_passes(1), f++;
    EXPECT_EQ(w->routine_no[0], 1);
    EXPECT_EQ(sf_x(w), 416);
    EXPECT_EQ(sf_y(w), 71);
    EXPECT_EQ(w->char_index, 4);
}

// Runs the swallow until its step is `step`.
void run_swallow_to(WORK *w, int step) {
    // The frame limit keeps a swallow that never reaches the step from hanging the test. A failed
    // ASSERT in a helper returns from the helper alone, so the calling test still runs on.
    for (int f = 0; f < 2000 && w->routine_no[1] != step; f++) st_passes(1);
    ASSERT_EQ(w->routine_no[1], step);
}

// Steps 0 and 4 are the perches and step 8 is the escape. The other steps up to 7 are flights, and
// a quake during one of them must not start an escape.
TEST_F(Animals, SwallowFleesOnlyFromItsIdlePerches) {
    bg_w.bg_index = 15;
    effect_85_init();
    WORK *w = st_find(85, 0);
    st_passes(2);
    bg_w.quake_y_index = 4;
    st_passes(1);
    EXPECT_EQ(w->routine_no[1], 8);  // from perch A

    for (int flight : {1, 2, 3, 5, 6, 7}) {
        SetUp();
        bg_w.bg_index = 15;
        effect_85_init();
        w = st_find(85, 0);
        run_swallow_to(w, flight);
        bg_w.quake_y_index = 4;
        st_passes(3);
        EXPECT_NE(w->routine_no[1], 8) << flight;
    }
    SetUp();
    bg_w.bg_index = 15;
    effect_85_init();
    w = st_find(85, 0);
    run_swallow_to(w, 4);
    EXPECT_EQ(sf_x(w), 400);
    EXPECT_EQ(sf_y(w), 81);
    bg_w.quake_y_index = 4;
    st_passes(2);
    EXPECT_EQ(w->routine_no[1], 8);
    // It leaves the view, hides, and comes back once layer 1 scrolls past 720.
    for (int f = 0; f < 300 && w->disp_flag; f++) st_passes(1);
    EXPECT_EQ(w->disp_flag, 0);
    EXPECT_LT(sf_x(w), 128);  // leftwards, not mirrored
    bg_w.quake_y_index = 0;
    // The quake is over but layer 1 hasn't scrolled yet, so the swallow stays hidden in step 8.
    st_passes(5);
    EXPECT_EQ(w->routine_no[1], 8);
    // 721 is the first position past 720. The swallow then starts over at step 0, visible, at x
    // 491.
    bg_w.bgw[1].wxy[0].disp.pos = 721;
    st_passes(2);
    EXPECT_EQ(w->routine_no[1], 0);
    EXPECT_EQ(w->disp_flag, 1);
    EXPECT_EQ(sf_x(w), 491);
}

TEST_F(Animals, SwallowFleesTheWayItsSpriteFaces) {
    // A mirrored sprite flies off to the right, else to the left, 5 px a frame,
    // and hides once past that edge of the view (128 .. 896 here).
    struct Case {
        u8 flip;
        int step_x;
        const char *anim;
    } cases[] = {{0, -5, "anim 0 45"}, {1, 5, "anim 0 46"}};
    for (const Case &c : cases) {
        SetUp();
        bg_w.bg_index = 15;
        effect_85_init();
        WORK *w = st_find(85, 0);
        run_swallow_to(w, 4);
        // The flip is set by hand while the bird sits on its second perch, so one starting point
        // serves both directions.
        w->cg_flip = c.flip;
        bg_w.quake_y_index = 4;
        st_passes(2);
        ASSERT_EQ(w->routine_no[1], 8) << (int)c.flip;
        // One more pass lets the escape get under way, so that the next two positions differ by
        // exactly one frame's flight.
        st_passes(1);
        int x = sf_x(w);
        st_passes(1);
        EXPECT_EQ(sf_x(w) - x, c.step_x) << (int)c.flip;
        EXPECT_GE(std::count(ef_calls.begin(), ef_calls.end(), std::string(c.anim)), 1) << (int)c.flip;
        for (int f = 0; f < 300 && w->disp_flag; f++) st_passes(1);
        EXPECT_EQ(w->disp_flag, 0) << (int)c.flip;
        if (c.step_x < 0)
            EXPECT_LT(sf_x(w), 128);
        else
            EXPECT_GT(sf_x(w), 896);
    }
}

// The first dragonfly starts at step 4, so the list wraps from 7 to 0 and runs on to 5, which
// shows the order repeating. The starting step is stored before any pass; ten entries end the
// loop.
TEST_F(Animals, DragonfliesCycleTheirEightSteps) {
    bg_w.bg_index = 7;
    ASSERT_EQ(effect_J8_init(), 0);
    WORK *w = st_find(198, 0);
    std::vector<int> steps{w->routine_no[1]};
    for (int f = 0; f < 40000 && steps.size() < 10; f++) {
        st_passes(1);
        if (w->routine_no[1] != steps.back()) steps.push_back(w->routine_no[1]);
    }
    EXPECT_EQ(steps, (std::vector<int>{4, 5, 6, 7, 0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(st_find(198, 1)->dead_f, 1);
}

TEST_F(Animals, DragonflyAnimationStepsByStepKindAndMotion) {
    // Extra animation steps a frame by sub-step (wait, fly, choose, dart,
    // coast, hover, leave) for each step kind, on frames that stay in one
    // sub-step: crossing and darts-right step once a frame besides.
    enum { WAIT = 1, FLY = 2, DART = 4, COAST = 5, HOVER = 6, LEAVE = 7 };
    // The steps that animate once a frame anyway are 0, 4 and 5, and the sub-step adds to that.
    // Hovering in step 5 gives 1 + 2 = 3, waiting in step 1 gives 0 + 1 = 1.
    auto expected = [](int step, int sub) {
        int base = (step == 0 || step == 4 || step == 5) ? 1 : 0;
        switch (sub) {
        case WAIT: return base + (step == 1 ? 1 : 0);
        case DART: return base + 1;
        case HOVER: return base + 2;
        default: return base;  // fly, coast, leave
        }
    };
    bg_w.bg_index = 7;
    effect_J8_init();
    WORK *w = st_find(198, 0);
    // The fake counts animation steps by pool slot, so the object's slot number is needed first.
    int slot = -1;
    for (int i = 0; i < 128; i++)
        if (EFFECT_SLOT(i) == w) slot = i;
    st_passes(1);
    std::set<std::pair<int, int>> seen;
    for (int f = 0; f < 20000; f++) {
        int step = w->routine_no[1], sub = w->routine_no[2], before = ef_steps[slot];
        st_passes(1);
        // A frame that changes step or sub-step may mix the counts of two, so it isn't measured.
        // Sub-steps 0 and 3 are left out as well.
        if (w->routine_no[1] != step || w->routine_no[2] != sub || sub == 0 || sub == 3) continue;
        ASSERT_EQ(ef_steps[slot] - before, expected(step, sub)) << "step " << step << " sub " << sub << " frame " << f;
        seen.insert({step, sub});
    }
    // Makes sure the loop really measured these pairs; without it the test could pass having
    // skipped them.
    for (auto want : {std::make_pair(0, (int)FLY), std::make_pair(1, (int)WAIT), std::make_pair(2, (int)COAST),
                      std::make_pair(5, (int)HOVER), std::make_pair(6, (int)LEAVE), std::make_pair(4, (int)WAIT)})
        EXPECT_TRUE(seen.count(want)) << want.first << " " << want.second;
}

// This one starts 32 pixels beyond the right edge, at 928. While hf_no_disp is set its wait timer
// must stand still and nothing may be drawn; afterwards it crosses to x 512 and goes on to step 1.
TEST_F(Animals, DragonflyCrossesAndStopsDuringASpecialArtDisplay) {
    bg_w.bg_index = 7;
    effect_J8_init();
    WORK *w = st_find(198, 1);  // cross-left first
    st_passes(2);
    EXPECT_EQ(sf_x(w), 896 + 32);
    EXPECT_EQ(sf_y(w), 107);
    EXPECT_EQ(w->rl_flag, 1);
    s16 wait = w->dir_timer;
    hf_no_disp = 1;
    ef_draws.clear();
    st_passes(30);
    EXPECT_EQ(w->dir_timer, wait);
    EXPECT_TRUE(ef_draws.empty());
    hf_no_disp = 0;
    for (int f = 0; f < 400 && w->routine_no[1] == 0; f++) st_passes(1);
    EXPECT_EQ(w->routine_no[1], 1);
    EXPECT_EQ(sf_x(w), 512);
    EXPECT_EQ(sf_y(w), 91);
}

TEST_F(Animals, SnowFlakeRestartsAtItsStartWithTheNextSpeeds) {
    bg_w.bg_index = 18;
    ASSERT_EQ(effect_22_init(), 0);
    WORK *w = st_find(22, 3);
    st_passes(1);
    EXPECT_EQ(w->mvxy.a[1].sp, snow_sp[0][3][2]);
    // Four restarts go once round the four speed sets: phase & 3 gives 1, 2, 3 and then 0, the set
    // it began with.
    for (int phase = 1; phase <= 4; phase++) {
        int f = 0;
        while (w->routine_no[0] == 2 && f < 10000) st_passes(1), f++;
        EXPECT_LE(sf_y(w), 23);
        // Taking the last move back gives the previous height. 23 << 16 | 0xFFFF is the largest
        // fixed-point value whose whole part is 23, so the flake must have been at 24 or higher.
        EXPECT_GT(w->xyz[1].cal - w->mvxy.a[1].sp, 23 << 16 | 0xFFFF);  // the frame before was above 23
        ef_draws.clear();
        st_passes(1);
        EXPECT_EQ(st_draws_of(w), 0);  // the restart frame draws nothing
        EXPECT_EQ(sf_x(w), snow_pos_tbl[3][0]);
        EXPECT_EQ(sf_y(w), snow_pos_tbl[3][1]);
        EXPECT_EQ(w->mvxy.a[0].sp, snow_sp[phase & 3][3][0]) << phase;
        EXPECT_EQ(w->mvxy.a[1].sp, snow_sp[phase & 3][3][2]) << phase;
    }
    // Setting compel_flag ends the flakes within two passes.
    bg_w.compel_flag = 1;
    st_passes(2);
    EXPECT_EQ(sf_count(22), 0);
}

// Exactly one fighter must be character 3 and the other must not be 10; otherwise the call returns
// -1 and makes nothing. That fighter's side decides the x position, the colour code and the
// master.
TEST_F(Animals, WatcherOnlyForOnePelloWithoutTirro) {
    // {fighter 0, fighter 1, made, side}
    const int cases[][4] = {{3, 5, 1, 0}, {5, 3, 1, 1}, {3, 3, 0, 0}, {3, 10, 0, 0}, {10, 3, 0, 0}, {5, 6, 0, 0}};
    for (auto &c : cases) {
        SetUp();
        My_char[0] = (u8)c[0];
        My_char[1] = (u8)c[1];
        EXPECT_EQ(effect_L2_init(), c[2] ? 0 : -1) << c[0] << " " << c[1];
        EXPECT_EQ(sf_count(212), c[2]);
        if (!c[2]) continue;
        WORK *w = st_find(212, 0);
        EXPECT_EQ(sf_x(w), c[3] ? 768 : 240);
        EXPECT_EQ(sf_y(w), 10);
        EXPECT_EQ(w->my_col_code, c[3] ? 8214 : 8198);
        EXPECT_EQ(((WORK_Other *)w)->master_id, c[3]);
        EXPECT_EQ(((WORK_Other *)w)->my_master, &plw[c[3]].wu);
        EXPECT_EQ(w->kage_flag, 1);
        EXPECT_EQ(w->kage_char, 10);
    }
}

// Until the round is decided (battle stopped, conclusion 1 and the game's
// step 2 or more, all three) the watcher keeps turning to its owner, unless
// the game is frozen.
TEST_F(Animals, WatcherKeepsTurningUntilTheRoundIsDecided) {
    struct Case {
        const char *what;
        s16 allow, conclusion, c_no;
        s16 exe;
        bool turns;
    } cases[] = {
        {"fighting", 1, 1, 2, 0, true},
        {"stopped, no conclusion", 0, 0, 2, 0, true},
        {"stopped, concluded, step 1", 0, 1, 1, 0, true},
        {"decided", 0, 1, 2, 0, false},
        {"fighting but frozen", 1, 0, 0, 1, false},
    };
    // The owner moves from 300 to 600 after the flags are set, so a watcher that still turns goes
    // from facing 2 to 4 and one that has stopped stays at 2.
    for (const Case &c : cases) {
        SetUp();
        My_char[0] = 3;
        My_char[1] = 0;
        Allow_a_battle_f = 1;
        Conclusion_Flag = 0;
        C_No[0] = 0;
        Complete_Victory = 0;
        plw[0].wu.xyz[0].disp.pos = 300;  // band 4: facing 2
        effect_L2_init();
        WORK *w = st_find(212, 0);
        st_passes(2);
        ASSERT_EQ(w->direction, 2) << c.what;
        Allow_a_battle_f = (u8)c.allow;
        Conclusion_Flag = (u8)c.conclusion;
        C_No[0] = (u8)c.c_no;
        EXE_flag = c.exe;
        plw[0].wu.xyz[0].disp.pos = 600;  // band 9: facing 4
        st_passes(1);
        EXPECT_EQ(w->direction, c.turns ? 4 : 2) << c.what;
        EXPECT_EQ(w->routine_no[0], 1) << c.what;
        EXE_flag = 0;
    }
    Allow_a_battle_f = 1;
    Conclusion_Flag = 0;
    C_No[0] = 0;
}

TEST_F(Animals, WatcherFollowsItsOwnerThenShowsAPerfectResultUntilTheWipe) {
    My_char[0] = 3;
    My_char[1] = 0;
    Allow_a_battle_f = 1;
    plw[0].wu.xyz[0].disp.pos = 300;  // band 4: facing 2
    effect_L2_init();
    WORK *w = st_find(212, 0);
    // The first pass already sets the facing but draws nothing; drawing starts with the second.
    ef_draws.clear();
    st_passes(1);
    EXPECT_EQ(w->direction, 2);
    EXPECT_TRUE(ef_draws.empty());
    st_passes(1);
    EXPECT_EQ(ef_draws.size(), 1u);
    plw[0].wu.xyz[0].disp.pos = 600;  // band 9: facing 4
    st_passes(1);
    EXPECT_EQ(w->direction, 4);
    // Both results run on the same object, so the second round relies on the first having brought
    // it back to state 1. The owner is side 0: Winner_id 0 gives animation 1, Winner_id 1 gives
    // animation 2.
    for (int won : {1, 0}) {
        Allow_a_battle_f = 0;
        Conclusion_Flag = 1;
        C_No[0] = 2;
        Complete_Victory = 1;
        Winner_id = (s8)(won ? 0 : 1);
        st_passes(1);
        EXPECT_EQ(w->routine_no[0], 2);
        EXPECT_EQ(w->char_index, won ? 1 : 2);
        st_passes(2);  // no wipe yet: it keeps its result pose
        EXPECT_EQ(w->routine_no[0], 2);
        // The pose has to outlast the wipe itself. The watcher leaves it once the wipe is over and
        // the battle is allowed again, passing through state 0 before it turns in state 1.
        Exec_Wipe = 1;
        st_passes(3);
        EXPECT_EQ(w->routine_no[0], 2);
        Exec_Wipe = 0;
        Allow_a_battle_f = 1;
        st_passes(1);
        EXPECT_EQ(w->routine_no[0], 0);
        st_passes(1);
        EXPECT_EQ(w->routine_no[0], 1);
    }
    // Decided without a perfect victory: it no longer turns.
    Allow_a_battle_f = 0;
    Complete_Victory = 0;
    // The owner moves away, yet the facing stays at 4, and without a perfect victory no result
    // pose is entered.
    plw[0].wu.xyz[0].disp.pos = 100;
    st_passes(3);
    EXPECT_EQ(w->routine_no[0], 1);
    EXPECT_EQ(w->direction, 4);
}

}  // namespace
