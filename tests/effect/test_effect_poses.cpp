// The win and lose pose objects: runners, companions, the crowd of a perfect
// win and the cat of a winning streak.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>

#include "Game.h"
#include "Manage.h"
#include "PAUSE.h"
#include "SLOWF.h"
#include "bg.h"
#include "eff30.h"
#include "eff31.h"
#include "eff32.h"
#include "eff82.h"
#include "eff83.h"
#include "eff_pose.h"
#include "effc1.h"
#include "effl3.h"
#include "effl6.h"
#include "effm2.h"
#include "hud_fakes.h"
#include "scene_fakes.h"

namespace {

// Whole strings are compared, so counting "anim 0 3" does not pick up "anim 0 35".
int count_call(const std::string &c) { return (int)std::count(ef_calls.begin(), ef_calls.end(), c); }

class Poses : public ::testing::Test {
  protected:
    void SetUp() override {
        hf_reset();
        // The figures the tests expect come from this scene: layer 1 at 512 with an offset of 192
        // gives edges at 320 and 704. Side 0 stands at 400 facing right, side 1 at 600 facing
        // left.
        bg_w.bgw[1].wxy[0].disp.pos = 512;
        bg_w.pos_offset = 192;
        place(0, 400, 0, 1);
        place(1, 600, 0, 0);
        plw[0].wu.my_priority = plw[1].wu.my_priority = 40;
        plw[0].wu.position_z = plw[1].wu.position_z = 40;
        plw[0].wu.my_col_code = 20;
    }
    void place(int side, s16 x, s16 y, s8 rl) {
        plw[side].wu.xyz[0].disp.pos = x;
        plw[side].wu.xyz[1].disp.pos = y;
        plw[side].wu.rl_flag = rl;
    }
};

// The runners' common start: with rl_flag set from the left, 256 px left of
// a fighter standing left of layer 1's x, else at that x - pos_offset - 32;
// with rl_flag 0 mirrored; the companions (opposite) from the other side.
TEST_F(Poses, RunnersStartBeyondTheEdgeOnTheirSide) {
    // The rows at 512 fix the boundary: a fighter exactly on layer 1's x does not count as left or
    // right of it and gets the start measured from the camera, 512 - 192 - 32 = 288 or its mirror
    // 736.
    struct Case {
        s8 rl;
        s32 opposite;
        s16 x, start;
    } cases[] = {
        {1, 0, 400, 400 - 256}, {1, 0, 512, 512 - 224}, {1, 0, 600, 512 - 224},
        {0, 0, 600, 600 + 256}, {0, 0, 512, 512 + 224}, {0, 0, 400, 512 + 224},
        {1, 1, 600, 600 + 256}, {1, 1, 400, 512 + 224}, {0, 1, 400, 400 - 256}, {0, 1, 600, 512 - 224},
    };
    for (const Case &c : cases) {
        place(0, c.x, 0, c.rl);
        EXPECT_EQ(pose_start_x(&plw[0], c.opposite), c.start) << (int)c.rl << " " << c.opposite << " " << c.x;
    }
}

// What one runner must do. start_x is the place seen after its first pass, which can differ by a
// pixel from pose_start_x, and frames is the number of further passes until it stands on target_x.
struct RunnerCase {
    const char *what;
    s32 (*make)(void);
    s16 id, frames, start_x, target_x, y, depth;
    const char *pose;  // the call that starts its last animation
};

TEST_F(Poses, RunnersReachTheirMarkAtConstantSpeedThenPose) {
    // The marks are offsets from the fighter that mirror with its direction: effect 30 stops at
    // 400 - 32 = 368 or 600 + 32 = 632, effect 32 at 400 + 56 = 456 or 600 - 56 = 544. The lambdas
    // for side 1 first set its colour to 20, which SetUp does only for side 0, so that 21 is
    // expected in every row.
    const RunnerCase cases[] = {
        {"30", [] { return effect_30_init(&plw[0]); }, 30, 80, 144, 368, -12, 28, "anim 0 2"},
        {"31", [] { return effect_31_init(&plw[0]); }, 31, 120, 144, 480, -12, 28, "anim 0 3"},
        {"32", [] { return effect_32_init(&plw[0]); }, 32, 120, 144, 456, -4, 36, "anim 0 5"},
        {"L6 kind 0", [] { return effect_L6_init(&plw[0], 0); }, 216, 80, 144, 368, -12, 28, "anim 1 52"},
        {"L6 kind 1", [] { return effect_L6_init(&plw[0], 1); }, 216, 120, 736, 496, -12, 28, "anim 1 59"},
        // Side 1 at 600 facing left, right of the camera: mirrored starts and marks.
        // Starting at 856 and aimed leftwards, the aim's remainder (a negative
        // fraction of the distance) is added to the place: it shows at 855.
        {"30 facing left", [] { return plw[1].wu.my_col_code = 20, effect_30_init(&plw[1]); }, 30, 80, 855, 632, -12,
         28, "anim 0 2"},
        {"32 facing left", [] { return plw[1].wu.my_col_code = 20, effect_32_init(&plw[1]); }, 32, 120, 855, 544, -4,
         36, "anim 0 5"},
        {"L6 kind 1 facing left", [] { return plw[1].wu.my_col_code = 20, effect_L6_init(&plw[1], 1); }, 216, 120, 288,
         504, -12, 28, "anim 1 59"},
    };
    for (const RunnerCase &c : cases) {
        SetUp();
        ASSERT_EQ(c.make(), 0) << c.what;
        WORK *w = sf_find(c.id);
        // The first pass only brings the runner to its start; the steps are measured from there.
        hf_pass(4);
        EXPECT_EQ(sf_x(w), c.start_x) << c.what;
        EXPECT_EQ(sf_y(w), c.y) << c.what;
        EXPECT_EQ(w->position_z, c.depth) << c.what;
        EXPECT_EQ(w->my_col_code, 21) << c.what;
        std::vector<int> steps;
        int x = sf_x(w);
        for (int f = 0; f < c.frames; f++) {
            hf_pass(4);
            steps.push_back(sf_x(w) - x);
            x = sf_x(w);
        }
        EXPECT_EQ(sf_x(w), c.target_x) << c.what;
        auto mm = std::minmax_element(steps.begin(), steps.end());
        // The distance seldom divides evenly: 144 to 368 in 80 passes is 2.8 pixels a pass, so
        // steps of 2 and 3 mix and may differ by one.
        EXPECT_LE(*mm.second - *mm.first, 1) << c.what;  // constant speed, whole pixels
        EXPECT_EQ(count_call("anim 0 1"), 1) << c.what;
        // The last animation must not have begun on the pass that reaches the mark. The twelve
        // passes that follow give it time to start, once, without moving the runner.
        EXPECT_EQ(count_call(c.pose), 0) << c.what;
        for (int f = 0; f < 12; f++) hf_pass(4);
        EXPECT_EQ(count_call(c.pose), 1) << c.what;
        EXPECT_EQ(sf_x(w), c.target_x) << c.what;
    }
}

TEST_F(Poses, RunnersHoldStillWhilePausedButStayDrawn) {
    ASSERT_EQ(effect_30_init(&plw[0]), 0);
    WORK *w = sf_find(30);
    // Two passes put the runner on its way, so that standing still afterwards is due to the pause.
    hf_pass(4);
    hf_pass(4);
    int x = sf_x(w);
    Game_pause = 1;
    size_t draws = ef_draws.size();
    for (int f = 0; f < 5; f++) hf_pass(4);
    EXPECT_EQ(sf_x(w), x);
    EXPECT_EQ(ef_draws.size(), draws + 5);
}

TEST_F(Poses, CompanionsCallOutOnceNearTheWinnerAndCueItsPose) {
    // The targets are distances from the fighter on the side it faces: 56 for effect 82, none for
    // effect 83 and 74 for effect C1, so 400 + 74 = 474 and 600 - 74 = 526. With the fighter in
    // animation 67, C1 goes right up to it and arrives with another animation.
    struct Case {
        s32 (*make)(PLW *);
        s16 id;
        int side;
        s16 target;
        const char *arrive;
        s16 cue;
        bool kneeling = false;  // the fighter in its animation 67
    } cases[] = {
        {effect_82_init, 82, 0, 456, "anim 0 42", 9},
        {effect_82_init, 82, 1, 544, "anim 0 42", 9},  // facing left: 56 to the fighter's left
        {effect_83_init, 83, 0, 400, "anim 0 35", 9},
        {effect_83_init, 83, 1, 600, "anim 0 35", 9},
        {effect_C1_init, 121, 0, 474, "anim 0 38", 0},
        {effect_C1_init, 121, 1, 526, "anim 0 38", 0},
        {effect_C1_init, 121, 0, 400, "anim 0 37", 0, true},
    };
    for (const Case &c : cases) {
        SetUp();
        if (c.kneeling) plw[c.side].wu.char_index = 67;
        ASSERT_EQ(c.make(&plw[c.side]), 0) << c.id;
        WORK *w = sf_find(c.id);
        hf_pass(4);
        int start = sf_x(w);
        // A fighter facing right must see the companion come from the right and one facing left
        // from the left, so both comparisons have to agree.
        EXPECT_EQ(start > plw[c.side].wu.xyz[0].disp.pos, plw[c.side].wu.rl_flag == 1) << c.id;  // from the far side
        // The sound number depends on the side: 350 for side 0 and 350 + 768 = 1118 for side 1.
        std::string sound = "sound " + std::to_string(350 + 768 * c.side);
        int called_at = -1;
        for (int f = 0; f < 70 && w->routine_no[0] < 3; f++) {
            hf_pass(4);
            // Only the first pass with the sound is examined, so the distance is the one at the
            // moment of the call.
            if (called_at < 0 && count_call(sound) == 1) {
                called_at = f;
                int d = std::abs(sf_x(w) - plw[c.side].wu.xyz[0].disp.pos);
                EXPECT_LE(d, c.id == 121 ? 144 : 112) << c.id;
                EXPECT_EQ(count_call("char_move_z"), 1) << c.id;
            }
        }
        // Without this, a companion that never called would skip the checks inside the loop
        // unnoticed.
        EXPECT_GE(called_at, 0) << c.id;
        EXPECT_EQ(count_call(sound), 1) << c.id;
        EXPECT_EQ(sf_x(w), c.target) << c.id;
        EXPECT_EQ(count_call(c.arrive), 1) << c.id;
        EXPECT_EQ(plw[c.side].wu.cmwk[1], c.cue) << c.id;
        EXPECT_EQ(w->my_priority, 28) << c.id;
        EXPECT_EQ(w->position_z, 16) << c.id;
    }
}

TEST_F(Poses, CrowdComesOnlyForAPerfectWinAndStopsAtAFullPool) {
    // No perfect win is not a failure: the call returns 0 and makes nothing.
    EXPECT_EQ(effect_L3_init(&plw[0]), 0);
    EXPECT_EQ(hf_count(213), 0);
    Perfect_Flag = 1;
    EXPECT_EQ(effect_L3_init(&plw[0]), 0);
    EXPECT_EQ(hf_count(213), 6);
    SetUp();
    Perfect_Flag = 1;
    // Four slots are taken first, the pool is emptied, and the four are given back, which leaves
    // room for exactly four of the six figures.
    s16 keep[4];
    for (int i = 0; i < 4; i++) keep[i] = pull_effect_work(3);
    while (pull_effect_work(3) != -1) {
    }
    for (int i = 0; i < 4; i++) push_effect_work(EFFECT_SLOT(keep[i]));
    // Running out of slots is reported as -1, but the figures already made are kept.
    EXPECT_EQ(effect_L3_init(&plw[0]), -1);
    EXPECT_EQ(hf_count(213), 4);
    // The first four rows came.
    std::vector<int> rows;
    for (int i = 0; i < 4; i++) rows.push_back(sf_find(213, i)->type);
    // Sorted, so that the order in which sf_find returns the figures does not matter.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(Poses, CrowdTakesTheWinnersColourAndGathersAtTheOpponent) {
    struct Case {
        int winner;
        s16 colour, opponent_x;
    } cases[] = {{0, 0, 600}, {1, 8, 400}};
    // Colour and gathering place come from different fighters: the colour, 0 or 8, follows the
    // winner's side, while the mark is taken from the other one, 600 + 48 or 400 + 48.
    for (const Case &c : cases) {
        SetUp();
        plw[c.winner].wu.id = (s16)c.winner;
        Perfect_Flag = 1;
        ASSERT_EQ(effect_L3_init(&plw[c.winner]), 0);
        for (int i = 0; i < 6; i++) EXPECT_EQ(sf_find(213, i)->my_col_code, c.colour) << c.winner << " " << i;
        WORK *row1 = nullptr;
        for (int i = 0; i < 6; i++)
            if (sf_find(213, i)->type == 1) row1 = sf_find(213, i);
        ASSERT_NE(row1, nullptr);
        EXPECT_EQ(row1->old_rno[0], c.opponent_x + 48) << c.winner;  // row 1 stops 48 right of the opponent
    }
}

// A super-art stop or a pause holds the crowd walking in, still drawn.
TEST_F(Poses, CrowdHoldsStillWhileTheGameIsHeld) {
    for (int by_stop = 0; by_stop < 2; by_stop++) {
        SetUp();
        Perfect_Flag = 1;
        ASSERT_EQ(effect_L3_init(&plw[0]), 0);
        for (int f = 0; f < 3; f++) hf_pass(3);
        WORK *w = sf_find(213, 0);
        // The full fixed-point value is compared rather than the whole pixel, so even a movement
        // of a fraction of a pixel while held would show.
        s32 x = w->xyz[0].cal;
        if (by_stop)
            EXE_flag = 1;
        else
            Game_pause = 1;
        size_t draws = ef_draws.size();
        for (int f = 0; f < 5; f++) hf_pass(3);
        EXPECT_EQ(w->xyz[0].cal, x) << by_stop;
        // Six figures drawn on each of five passes make 30 draws; being held must not hide them.
        EXPECT_EQ(ef_draws.size(), draws + 6 * 5) << by_stop;
        EXE_flag = 0;
        Game_pause = 0;
        // One pass after both flags are cleared is enough to show that the walk resumes.
        hf_pass(3);
        EXPECT_NE(w->xyz[0].cal, x) << by_stop;
    }
}

TEST_F(Poses, CrowdScattersWhenAChallengerBreaksIn) {
    Perfect_Flag = 1;
    ef_anims[39] = {{4, 0, 0}, {4, 0, 1}, {60, 0, 2}};
    ASSERT_EQ(effect_L3_init(&plw[0]), 0);
    // Enough passes for every figure to arrive; scattering is tested only from the standing state,
    // routine 9.
    for (int f = 0; f < 200; f++) hf_pass(3);
    for (int i = 0; i < 6; i++) EXPECT_EQ(sf_find(213, i)->routine_no[1], 9) << i;  // all standing
    WORK *fig[6];
    // The pointers are kept because the figures stay in their slots, and the lookups below go by
    // type, not by position in the array.
    for (int i = 0; i < 6; i++) fig[i] = sf_find(213, i);
    WORK *row0 = *std::find_if(fig, fig + 6, [](WORK *w) { return w->type == 0; });
    EXPECT_GE(sf_x(row0), 600 - 32);  // walked in at 2.5 a pass and stopped on reaching its mark
    EXPECT_LT(sf_x(row0), 600 - 32 + 3);
    WORK *row4 = *std::find_if(fig, fig + 6, [](WORK *w) { return w->type == 4; });
    EXPECT_LT(sf_y(row4), 2);  // the jumper came down past its landing height
    ef_random = {13, 15, 13, 15, 13, 15};  // waits 8, 1, 8, 1, 8, 1
    Appear_VREM = 1;
    hf_pass(3);
    // Together with the pass above this makes nine, past a wait of 1 but not yet through a wait of
    // 8.
    for (int f = 0; f < 8; f++) hf_pass(3);
    // Even rows are still waiting, odd rows already started their jump.
    EXPECT_EQ(count_call("anim 1 94"), 0);
    EXPECT_EQ(count_call("anim 9 39"), 3);
    WORK *row1 = *std::find_if(fig, fig + 6, [](WORK *w) { return w->type == 1; });
    int top1 = sf_y(row1);
    for (int f = 0; f < 10; f++) {
        hf_pass(3);
        // A larger y is higher up, so the maximum over these passes is the top of the jump.
        top1 = std::max(top1, sf_y(row1));
    }
    EXPECT_GT(top1, -8);  // jumped up
    // The ten passes also carried the even rows past their longer wait, so all three of them have
    // now started.
    EXPECT_EQ(count_call("anim 1 94"), 3);
    for (int f = 0; f < 200 && hf_count(213) > 0; f++) hf_pass(3);
    EXPECT_EQ(hf_count(213), 0);
    // One random number for each figure and no more over the whole scatter.
    EXPECT_EQ(ef_random_draws, 6);
}

// A super-art stop or a pause holds the cat on its way, still drawn.
TEST_F(Poses, CatHoldsStillWhileTheGameIsHeld) {
    for (int by_stop = 0; by_stop < 2; by_stop++) {
        SetUp();
        // Four wins are the fewest that bring a cat of kind 1; with three nothing would be made
        // and sf_find would have no cat to return.
        Win_Record[0] = 4;
        ASSERT_EQ(effect_M2_init(&plw[0], 1), 0);
        WORK *w = sf_find(222);
        for (int f = 0; f < 3; f++) hf_pass(4);
        s32 x = w->xyz[0].cal;
        if (by_stop)
            EXE_flag = 1;
        else
            Game_pause = 1;
        size_t draws = ef_draws.size();
        for (int f = 0; f < 5; f++) hf_pass(4);
        EXPECT_EQ(w->xyz[0].cal, x) << by_stop;
        EXPECT_EQ(ef_draws.size(), draws + 5) << by_stop;
        EXE_flag = 0;
        Game_pause = 0;
        hf_pass(4);
        EXPECT_NE(w->xyz[0].cal, x) << by_stop;
    }
}

TEST_F(Poses, CatComesOnlyAfterAStreak) {
    // The rows sit on either side of each limit: kind 1 needs four wins and kind 0 three, while
    // three are not enough for kind 2. The call returns 0 whether or not a cat is made.
    struct Case {
        s16 kind;
        u16 wins;
        bool made;
    } cases[] = {{1, 3, false}, {1, 4, true}, {0, 2, false}, {0, 3, true}, {2, 3, false}};
    for (const Case &c : cases) {
        SetUp();
        Win_Record[0] = c.wins;
        EXPECT_EQ(effect_M2_init(&plw[0], c.kind), 0);
        EXPECT_EQ(hf_count(222), c.made ? 1 : 0) << c.kind << " " << c.wins;
    }
}

TEST_F(Poses, CatOfKindOneComesUpToTheFighterAndStays) {
    // It starts beyond the camera edge behind the fighter's back; it walks when
    // the fighter stands on the cat's side of the camera and runs when beyond it.
    struct Case {
        // The start is 240 from the camera, 48 beyond the edge at 192. From 272 the cat walks to a
        // fighter at 450, short of 512, but runs to one at 600, past it.
        s16 x;
        s8 rl;
        s16 start;
        const char *gait;
    } cases[] = {
        {450, 1, 512 - 240, "anim 0 27"},
        {700, 0, 512 + 240, "anim 0 27"},
        {600, 1, 512 - 240, "anim 0 26"},
        {400, 0, 512 + 240, "anim 0 26"},
    };
    for (const Case &c : cases) {
        SetUp();
        Win_Record[0] = 4;
        place(0, c.x, 0, c.rl);
        ASSERT_EQ(effect_M2_init(&plw[0], 1), 0);
        WORK *w = sf_find(222);
        hf_pass(4);
        EXPECT_EQ(sf_x(w), c.start) << c.x;
        EXPECT_EQ(w->my_priority, 70) << c.x;
        EXPECT_EQ(count_call(c.gait), 1) << c.x;
        // Passes run until the final animation starts; the limit of 200 only keeps a cat that
        // never arrives from looping forever.
        for (int f = 0; f < 200 && count_call("anim 0 28") == 0; f++) hf_pass(4);
        // It halts 44 to 47 pixels away, not on one exact place, since walking and running cover
        // the ground in different steps. The absolute value serves both directions.
        EXPECT_LE(std::abs(sf_x(w) - c.x), 47) << c.x;
        EXPECT_GE(std::abs(sf_x(w) - c.x), 44) << c.x;
        EXPECT_EQ(count_call("anim 0 51"), 1) << c.x;
        EXPECT_EQ(count_call("anim 0 28"), 1) << c.x;
        for (int f = 0; f < 20; f++) hf_pass(4);
        EXPECT_LE(std::abs(sf_x(w) - c.x), 47) << c.x;  // stays
        EXPECT_EQ(hf_count(222), 1) << c.x;
    }
}

TEST_F(Poses, CatOfKindZeroSitsBesideTheFighterThenRunsOffAndIsFreed) {
    // The cat sits 60 pixels from the fighter, at 400 - 60 = 340 or 600 + 60 = 660. The random
    // pick chooses the sitting animation and with it the way it runs off.
    struct Case {
        int side;
        u16 pick;
        s16 sit_x;
        const char *sit;
        bool runs_left;
    } cases[] = {
        {0, 2, 340, "anim 0 29", true},   // side 0 sits on the left; turned round, runs left
        {0, 0, 340, "anim 0 50", false},  // facing right, not turned: runs right
        {1, 3, 660, "anim 0 46", true},   // side 1 sits on the right; facing left, runs left
    };
    for (const Case &c : cases) {
        SetUp();
        Win_Record[c.side] = 3;
        // Set before the cat is made, so that its draw gives the pick of this row.
        ef_random = {c.pick};
        ASSERT_EQ(effect_M2_init(&plw[c.side], 0), 0);
        WORK *w = sf_find(222);
        hf_pass(4);
        EXPECT_EQ(sf_x(w), c.sit_x) << c.side << c.pick;
        EXPECT_EQ(w->my_priority, 67) << c.side << c.pick;
        EXPECT_EQ(count_call(c.sit), 1) << c.side << c.pick;
        for (int f = 0; f < 20; f++) hf_pass(4);
        EXPECT_EQ(sf_x(w) < c.sit_x, c.runs_left) << c.side << c.pick;
        // Needed beside the check above: a cat that never moved would also count as not running
        // left and pass the second row.
        EXPECT_NE(sf_x(w), c.sit_x) << c.side << c.pick;
        // The loop ends as soon as the cat is gone, and w must not be used after that.
        for (int f = 0; f < 300 && hf_count(222); f++) hf_pass(4);
        EXPECT_EQ(hf_count(222), 0) << c.side << c.pick;
    }
}

}  // namespace
