// The entrance-scene props: vehicles and their hand-shakes, animals, figures,
// companion animals, the following part, the leaving object, the freeze.
#include <gtest/gtest.h>

#include <algorithm>

#include "Game.h"
#include "Manage.h"
#include "PAUSE.h"
#include "SLOWF.h"
#include "appear.h"
#include "bg.h"
#include "eff15.h"
#include "eff46.h"
#include "eff86.h"
#include "eff97.h"
#include "effc5.h"
#include "effc8.h"
#include "effm0.h"
#include "effm1.h"
#include "effm5.h"
#include "effm7.h"
#include "effm8.h"
#include "scene_fakes.h"

namespace {

bool logged(const std::string &s) { return std::find(ef_calls.begin(), ef_calls.end(), s) != ef_calls.end(); }

// Passes of `list` until `done` holds; the number of passes, or -1 after `limit`.
template <class F> int passes_until(s16 list, F done, int limit = 600) {
    for (int n = 1; n <= limit; n++) {
        move_effect_work(list);
        if (done()) return n;
    }
    return -1;
}

// The leaving object (221) made for side 0 at x 400 facing `rl`, or null
// when it was not made.
WORK *leaving_object(s8 rl) {
    WORK *oya = &plw[0].wu;
    oya->xyz[0].disp.pos = 400;
    oya->rl_flag = rl;
    ef_anims[13] = {{3, 0, 0}};
    return effect_M1_init(oya) == 0 ? sf_find(221) : nullptr;
}

// Holds the game for five passes of `layer` by a super-art stop or a pause:
// `w` must stay where it is (with `while_held` checked then) and move on the
// first pass after the hold ends.
void expect_held_then_moving(WORK *w, int layer, int by_stop, void (*while_held)(int) = nullptr) {
    s32 x = w->xyz[0].cal;
    if (by_stop)
        EXE_flag = 1;
    else
        Game_pause = 1;
    sf_passes(layer, 5);
    EXPECT_EQ(w->xyz[0].cal, x) << by_stop;
    if (while_held) while_held(by_stop);
    EXE_flag = 0;
    Game_pause = 0;
    sf_passes(layer, 1);
    EXPECT_NE(w->xyz[0].cal, x) << by_stop;
}

class Entrance : public ::testing::Test {
  protected:
    void SetUp() override {
        sf_reset();
        bg_w.bgw[1].pos_x_work = 500;
        bg_w.bgw[1].wxy[0].disp.pos = 512;
        bg_w.pos_offset = 192;
        for (int s = 0; s < 2; s++) {
            plw[s].wu.my_col_code = (s16)(10 + s);
            plw[s].wu.my_priority = 40;
        }
    }
};

TEST_F(Entrance, CarDrivesInStopsForTheJumpAndBacksOut) {
    // Side 1 comes from the right facing left, side 0 from the left facing
    // right; each stops 168 px on its own side and backs out the way it came.
    struct Case {
        int side, demo;
        int from, rest, rl, colour;
        const char *sound;
    } cases[] = {
        {1, 0, 500 + 320, 500 + 168, 0, 15, "sound 1076"},
        {1, 1, 500 + 320, 500 + 168, 0, 15, "sound 1076"},
        {0, 0, 500 - 320, 500 - 168, 1, 14, "sound 308"},
    };
    for (const Case &c : cases) {
        SetUp();
        plw[c.side].wu.id = (s16)c.side;
        Demo_Flag = (s8)c.demo;
        ef_anims[104] = {{3, 1, 0}, {2, 1, 2}, {2, 1, 1}};
        demo_car_flag[c.side] = 1;
        Appear_car_stop[c.side] = 1;  // left from an earlier entrance
        ASSERT_EQ(effect_M5_init(&plw[c.side].wu), 0);
        EXPECT_EQ(demo_car_flag[c.side], 0);
        WORK *car = sf_find(225);
        ASSERT_NE(car, nullptr);
        ASSERT_NE(sf_find(226), nullptr);
        EXPECT_EQ(sf_x(car), c.from) << c.side;
        EXPECT_EQ(car->rl_flag, c.rl) << c.side;
        EXPECT_EQ(car->my_col_code, c.colour) << c.side;
        move_effect_work(3);
        EXPECT_TRUE(logged(c.sound)) << c.side;
        sf_passes(3, 39);
        EXPECT_EQ(Appear_car_stop[c.side], 0) << c.side;
        move_effect_work(3);
        EXPECT_EQ(sf_x(car), c.rest) << c.side;
        EXPECT_EQ(Appear_car_stop[c.side], 1) << c.side;
        EXPECT_EQ(Appear_car_stop[c.side ^ 1], 0) << c.side;
        EXPECT_EQ(logged("pan 309 64 64 0"), c.demo == 1) << c.side;
        // The jump-out frame, then the drive-off frame.
        EXPECT_EQ(passes_until(3, [&] { return demo_car_flag[c.side] == 1; }), 3) << c.side;
        EXPECT_EQ(demo_car_flag[c.side ^ 1], 0) << c.side;
        EXPECT_EQ(passes_until(3, [&] { return car->routine_no[0] == 3; }), 2) << c.side;
        sf_passes(3, 20);
        EXPECT_EQ(sf_x(car), c.rest) << c.side;
        sf_passes(3, 48);
        if (c.rl)
            EXPECT_LT(sf_x(car), c.rest - 2 * 48) << c.side;
        else
            EXPECT_GT(sf_x(car), c.rest + 2 * 48) << c.side;
        EXPECT_EQ(demo_car_flag[c.side], 1) << c.side;
        move_effect_work(3);
        EXPECT_EQ(demo_car_flag[c.side], 0) << c.side;
        EXPECT_EQ(car->disp_flag, 0) << c.side;
        move_effect_work(3);
        EXPECT_EQ(sf_count(225), 0) << c.side;
    }
}

TEST_F(Entrance, VehicleSideAndItsSecondPartsStopAnimation) {
    struct {
        s16 reverse_f, opponent_number;
        int x, target, rl, stop_anim;
    } cases[] = {{0, 3, 500 - 320, 500 - 192, 1, 11}, {1, 16, 500 + 320, 500 + 192, 0, 19}};
    for (auto c : cases) {
        SetUp();
        plw[1].player_number = c.opponent_number;
        // A flag left set by a vehicle that never drove off would let the
        // fighter jump out before this one arrives.
        demo_car_flag[0] = 1;
        Appear_car_stop[0] = 1;
        ASSERT_EQ(effect_C5_init(&plw[0].wu, c.reverse_f), 0);
        EXPECT_EQ(demo_car_flag[0], 0);
        EXPECT_EQ(Appear_car_stop[0], 0);
        WORK *car = sf_find(125), *part = sf_find(126);
        ASSERT_TRUE(car && part);
        EXPECT_EQ(sf_x(car), c.x);
        EXPECT_EQ(car->rl_flag, c.rl);
        EXPECT_EQ(car->my_col_code, 16);
        sf_passes(3, 41);
        EXPECT_EQ(sf_x(car), c.target);
        EXPECT_EQ(sf_x(part), c.target);
        move_effect_work(3);
        EXPECT_EQ(part->char_index, c.stop_anim) << c.reverse_f;
    }
}

TEST_F(Entrance, AnimalsStartWaitRunAndLeave) {
    struct {
        s16 type, rl;
        int wait, x, y, anim;
        double speed;
    } cases[] = {
        {0, 1, 60, 512 - 192, 32, 26, 3.5},   {0, 0, 60, 512 + 192, 32, 26, -3.5},
        {6, 1, 10, 512 - 192, 24, 52, 4.5},   {6, 0, 10, 512 + 192, 24, 52, -4.5},
        {1, 1, 30, 512 + 192, 32, 25, 3},
        {3, 0, 30, 512 - 192, 32, 25, -3},    {5, 1, 30, 512 + 192, 32, 25, 3},
    };
    for (auto c : cases) {
        SetUp();
        ASSERT_EQ(effect_M0_init(c.rl, c.type), 0);
        WORK *w = sf_find(220);
        // The first frame places it; then it waits.
        sf_passes(4, c.wait);
        EXPECT_EQ(w->disp_flag, 0) << c.type;
        move_effect_work(4);
        EXPECT_EQ(w->char_index, c.anim) << c.type;
        EXPECT_EQ(sf_x(w), c.x) << c.type;
        EXPECT_EQ(sf_y(w), c.y) << c.type;
        EXPECT_EQ(w->mvxy.a[0].sp, (s32)(c.speed * 65536)) << c.type;
        EXPECT_EQ(w->position_z, 27);
        int n = passes_until(4, [] { return sf_count(220) == 0; }, 2000);
        EXPECT_GT(n, 0) << c.type;
    }
}

TEST_F(Entrance, MouseOfTypeFiveStopsForItsDrawnTimeAndRunsOn) {
    ef_random = {2};
    ef_anims[18] = {{5, 0, 0}};
    effect_M0_init(0, 5);
    WORK *w = sf_find(220);
    // Placed, 30 frames of wait, then 160 frames of running left (its facing
    // turned at the start).
    sf_passes(4, 31);
    int start = sf_x(w);
    sf_passes(4, 159);
    EXPECT_EQ(w->char_index, 25);
    move_effect_work(4);
    EXPECT_EQ(w->char_index, 18);
    int stood = sf_x(w);
    EXPECT_EQ(stood - start, -3 * 160);
    sf_passes(4, 5);
    EXPECT_EQ(w->char_index, 25);
    EXPECT_EQ(sf_x(w), stood);
    // Already past the layer's range (x 224 against 288 .. 736), it ends as
    // soon as it runs on.
    EXPECT_GT(passes_until(4, [] { return sf_count(220) == 0; }, 10), 0);
}

TEST_F(Entrance, StandingMouseWaitsThenRunsOffTheOtherWay) {
    ef_anims[18] = {{4, 0, 0}};
    effect_M0_init(1, 4);
    WORK *w = sf_find(220);
    move_effect_work(4);
    EXPECT_EQ(w->rl_flag, 0);
    EXPECT_EQ(sf_x(w), 512 - 48);
    EXPECT_EQ(w->char_index, 18);
    sf_passes(4, 30);
    EXPECT_EQ(w->char_index, 18);
    sf_passes(4, 5);
    EXPECT_EQ(w->char_index, 25);
    EXPECT_EQ(w->mvxy.a[0].sp, 3 * 65536);
}

TEST_F(Entrance, CompanionAnimalsOfTheWinAppearOnHalfTheDraws) {
    ef_random = {0};
    EXPECT_EQ(effect_M8_init(&plw[0].wu, 1), 0);
    EXPECT_EQ(sf_count(228), 0);
    ef_random = {1};
    ef_random_draws = 0;
    plw[0].wu.rl_flag = 1;
    bg_w.bgw[1].position_x = 400;
    plw[0].wu.xyz[1].disp.pos = 40;
    EXPECT_EQ(effect_M8_init(&plw[0].wu, 1), 0);
    ASSERT_EQ(sf_count(228), 5);
    int waits[5] = {0, 24, 56, 72, 112};
    for (int i = 0; i < 5; i++) {
        WORK *w = sf_find(228, i);
        EXPECT_EQ(w->dir_timer, waits[i]);
        EXPECT_EQ(sf_x(w), 352);
        EXPECT_EQ(sf_y(w), 35);
        EXPECT_EQ(w->position_z, 38);
        EXPECT_EQ(w->mvxy.a[0].sp, (s32)(4.5 * 65536));
    }
    // The third animal shows on its 56th frame.
    WORK *third = sf_find(228, 2);
    sf_passes(3, 55);
    EXPECT_EQ(third->disp_flag, 0);
    move_effect_work(3);
    EXPECT_EQ(third->disp_flag, 1);
    EXPECT_EQ(third->char_index, 55);
}

TEST_F(Entrance, RefusedSlotEndsTheGroupAndKeepsWhatWasMade) {
    for (int i = 0; i < 125; i++) ef_make(1, 1);
    ef_random = {1};
    EXPECT_EQ(effect_M8_init(&plw[0].wu, 1), -1);
    EXPECT_EQ(sf_count(228), 3);
    effect_work_init();
    for (int i = 0; i < 124; i++) ef_make(1, 1);
    EXPECT_EQ(effect_M7_init(&plw[0].wu), -1);
    EXPECT_EQ(sf_count(227), 4);
}

TEST_F(Entrance, EntranceCompanionRunsBy) {
    // Owner 0's companion starts at 376 running left, owner 1's at 648
    // running right; either faces away from its owner's facing.
    struct Case {
        int side;
        s8 owner_rl;
        int x;
        double speed;
    } cases[] = {{1, 0, 648, 4.5}, {0, 1, 376, -4.5}};
    for (const Case &c : cases) {
        SetUp();
        plw[c.side].wu.id = (s16)c.side;
        plw[c.side].wu.rl_flag = c.owner_rl;
        ASSERT_EQ(effect_M8_init(&plw[c.side].wu, 0), 0);
        WORK *w = sf_find(228);
        EXPECT_EQ(sf_x(w), c.x) << c.side;
        EXPECT_EQ(w->rl_flag, !c.owner_rl) << c.side;
        EXPECT_EQ(w->mvxy.a[0].sp, (s32)(c.speed * 65536)) << c.side;
        EXPECT_EQ(w->position_z, 41) << c.side;
        move_effect_work(3);
        EXPECT_EQ(w->disp_flag, 1) << c.side;
        EXPECT_EQ(w->char_index, 54) << c.side;
        sf_passes(3, 59);
        EXPECT_EQ(sf_x(w), c.x) << c.side;
        EXPECT_GT(passes_until(3, [&] { return w->char_index == 52; }), 0) << c.side;
        EXPECT_GT(passes_until(3, [] { return sf_count(228) == 0; }), 0) << c.side;
    }
}

// A super-art stop or a pause holds the running companion where it is.
TEST_F(Entrance, TheCompanionHoldsStillWhileTheGameIsHeld) {
    for (int by_stop = 0; by_stop < 2; by_stop++) {
        SetUp();
        plw[1].wu.id = 1;
        ASSERT_EQ(effect_M8_init(&plw[1].wu, 0), 0);
        WORK *w = sf_find(228);
        ASSERT_GT(passes_until(3, [&] { return w->char_index == 52; }), 0);
        sf_passes(3, 2);
        expect_held_then_moving(w, 3, by_stop, [](int stop) { EXPECT_EQ(sf_count(228), 1) << stop; });
    }
}

// The same for the leaving object on its way to the edge.
TEST_F(Entrance, TheLeavingObjectHoldsStillWhileTheGameIsHeld) {
    for (int by_stop = 0; by_stop < 2; by_stop++) {
        SetUp();
        WORK *oya = &plw[0].wu;
        WORK *w = leaving_object(0);
        ASSERT_NE(w, nullptr);
        sf_passes(4, 2);
        oya->cmwk[0] = 1;
        sf_passes(4, 10);
        ASSERT_EQ(oya->cmwk[0], 2);
        expect_held_then_moving(w, 4, by_stop);
        oya->cmwk[0] = 0;
    }
}

TEST_F(Entrance, FiguresSurroundTheOpponentMirroredByItsFacing) {
    for (int rl = 0; rl < 2; rl++) {
        SetUp();
        plw[1].wu.xyz[0].disp.pos = 600;
        plw[1].wu.xyz[1].disp.pos = 10;
        plw[1].wu.rl_flag = (s8)rl;
        ef_anims[108] = {{2, 0, 0}, {2, 0, 1}, {3, 0, 0}, {2, 0, 2}};
        ASSERT_EQ(effect_M7_init(&plw[0].wu), 0);
        move_effect_work(3);
        const int off[6] = {48, 64, -32, -64, -112, -224};
        const int face[6] = {0, 0, 1, 1, 1, 1};
        for (int i = 0; i < 6; i++) {
            WORK *w = sf_find(227, i);
            EXPECT_EQ(sf_x(w), 600 + (rl ? -off[i] : off[i]));
            EXPECT_EQ(w->rl_flag, face[i] ^ rl);
            EXPECT_EQ(w->my_col_code, 0);
        }
        // The first figure: 30 frames of wait, 60 more of acting, then the leap.
        WORK *w = sf_find(227, 0);
        sf_passes(3, 30 + 60);
        EXPECT_EQ(w->routine_no[0], 3);
        EXPECT_EQ(passes_until(3, [&] { return w->routine_no[0] == 4; }), 2);
        EXPECT_EQ(w->mvxy.a[1].sp, (s32)(7.5 * 65536));
        EXPECT_EQ(passes_until(3, [&] { return w->routine_no[0] == 5; }), 5);
        int n = passes_until(3, [&] { return w->disp_flag == 0; });
        EXPECT_GT(n, 0);
        EXPECT_GT(std::abs(sf_x(w) - 512), 192 + 208);
    }
}

TEST_F(Entrance, FollowingPartShowsTheOwnersFrameThenFalls) {
    WORK *oya = &plw[0].wu;
    oya->cgd_type = 4;
    ASSERT_EQ(effect_C8_init(oya), 0);
    WORK *w = sf_find(128);
    move_effect_work(2);
    EXPECT_EQ(w->char_index, 12);
    ef_calls.clear();
    oya->cg_ix = 4;
    move_effect_work(2);
    EXPECT_TRUE(logged("entry 3"));
    // A frame of the owner past the part's four entries holds the last one.
    ef_calls.clear();
    oya->cg_ix = 400;
    move_effect_work(2);
    EXPECT_TRUE(logged("entry 4"));
    ef_calls.clear();
    oya->routine_no[3] = 1;
    oya->cg_ix = 8;
    move_effect_work(2);
    EXPECT_FALSE(logged("entry 4"));
    // In the owner's step 2 it follows again, from the frame it missed.
    oya->routine_no[3] = 2;
    move_effect_work(2);
    EXPECT_TRUE(logged("entry 4"));
    ef_calls.clear();
    oya->cg_ix = 4;
    move_effect_work(2);
    EXPECT_TRUE(logged("entry 3"));
    oya->routine_no[3] = 3;
    move_effect_work(2);
    EXPECT_EQ(w->char_index, 13);
    EXPECT_EQ(sf_y(w), 137);
    EXPECT_EQ(w->mvxy.a[0].sp, -3 * 65536);
    // A super-art stop or a pause holds it in its fall.
    for (int flag = 0; flag < 2; flag++) {
        s32 fx = w->xyz[0].cal, fy = w->xyz[1].cal;
        if (flag) EXE_flag = 1;
        else Game_pause = 1;
        move_effect_work(2);
        EXE_flag = 0;
        Game_pause = 0;
        EXPECT_EQ(w->xyz[0].cal, fx) << flag;
        EXPECT_EQ(w->xyz[1].cal, fy) << flag;
        move_effect_work(2);
        EXPECT_NE(w->xyz[0].cal, fx) << flag;
    }
    EXPECT_GT(passes_until(2, [] { return sf_count(128) == 0; }), 0);
}

// Each fighter's part falls off away from the middle: the first fighter's
// 61 pixels to the left and drifting left, the second's to the right.
TEST_F(Entrance, FollowingPartFallsOffOnItsOwnersSide) {
    struct {
        s16 side;
        s16 dx, speed;
        s32 accel;
    } cases[] = {{0, -61, -3, -65536 / 128}, {1, 61, 3, 65536 / 128}};
    for (auto c : cases) {
        SCOPED_TRACE(c.side);
        SetUp();
        WORK *oya = &plw[c.side].wu;
        oya->id = c.side;
        oya->xyz[0].disp.pos = 300;
        ASSERT_EQ(effect_C8_init(oya), 0);
        WORK *w = sf_find(128);
        move_effect_work(2);
        oya->routine_no[3] = 3;
        move_effect_work(2);
        EXPECT_EQ(sf_x(w), 300 + c.dx);
        EXPECT_EQ(w->mvxy.a[0].sp, c.speed * 65536);
        EXPECT_EQ(w->mvxy.d[0].sp, c.accel);
    }
}

TEST_F(Entrance, LeavingObjectWalksToTheEdgeOnItsOwnersSignal) {
    // It waits 64 px in front of its owner and, turned round, walks off to the
    // camera edge behind it.
    struct Case {
        s8 rl;
        s16 wait_x, edge_x;
        s8 leaving_rl;
    } cases[] = {{0, 464, 512 + 192 + 32, 1}, {1, 336, 512 - 192 - 32, 0}};
    for (const Case &c : cases) {
        SetUp();
        WORK *oya = &plw[0].wu;
        WORK *w = leaving_object(c.rl);
        ASSERT_NE(w, nullptr) << (int)c.rl;
        EXPECT_EQ(sf_x(w), c.wait_x) << (int)c.rl;
        sf_passes(4, 20);
        EXPECT_EQ(w->char_index, 12) << (int)c.rl;
        oya->cmwk[0] = 1;
        move_effect_work(4);
        EXPECT_EQ(w->char_index, 13) << (int)c.rl;
        sf_passes(4, 3);
        EXPECT_EQ(oya->cmwk[0], 2) << (int)c.rl;
        EXPECT_EQ(w->rl_flag, c.leaving_rl) << (int)c.rl;
        sf_passes(4, 60);
        EXPECT_EQ(sf_x(w), c.edge_x) << (int)c.rl;
        EXPECT_EQ(w->disp_flag, 0) << (int)c.rl;
    }
}

TEST_F(Entrance, ThrownItemFliesOnceItsOwnerLands) {
    WORK *oya = &plw[0].wu;
    oya->rl_flag = 1;
    oya->xyz[0].disp.pos = 300;
    ASSERT_EQ(effect_97_init(oya), 0);
    WORK *w = sf_find(97);
    EXPECT_EQ(sf_x(w), 408);
    EXPECT_EQ(sf_y(w), 40);
    sf_passes(3, 10);
    EXPECT_EQ(w->routine_no[0], 1);
    oya->routine_no[2] = 1;
    sf_passes(3, 17);
    EXPECT_EQ(w->char_index, 45);
    EXPECT_EQ(w->rl_flag, 0);
    EXPECT_EQ(w->mvxy.a[0].sp, (s32)(10.5 * 65536));
    sf_passes(3, 16);
    EXPECT_EQ(w->disp_flag, 0);
    move_effect_work(3);
    EXPECT_EQ(sf_count(97), 0);
}

TEST_F(Entrance, PebblesFlyLandAndCrumbleOrLieStill) {
    ef_anims[41] = {{2, 0, 0}, {2, 0, 1}};
    effect_15_init(&plw[0].wu, 0);
    effect_15_init(&plw[0].wu, 1);
    WORK *still = sf_find(15, 0), *flying = sf_find(15, 1);
    EXPECT_EQ(sf_x(flying), 640);
    EXPECT_GT(passes_until(4, [&] { return flying->char_index == 41; }), 0);
    EXPECT_LT(sf_y(flying), 64);
    EXPECT_GT(passes_until(4, [] { return sf_count(15) == 1; }), 0);
    sf_passes(4, 500);
    EXPECT_EQ(still->be_flag, 1);
    EXPECT_EQ(still->char_index, 39);
    EXPECT_EQ(sf_x(still), 629);
}

// Each flying kind moves (position, then speed, by its acceleration) from
// y 340 until y is below its stop height, then crumbles where it stands.
TEST_F(Entrance, PebblesCrumbleOnceBelowTheirStopHeight) {
    struct Row {
        s16 data;
        int start_x, crumble_pass, x, y;
    } rows[] = {
        // x 640 + 0.5 a frame; y 340 - 2.5n - 0.375 n(n-1)/2 is 74 after 32 moves, 59.5 after 33.
        {1, 640, 34, 656, 59},
        // x 576 - 0.5 a frame; y 340 - 0.25 n(n-1)/2 is 81.25 after 46 moves, 69.75 after 47.
        {2, 576, 48, 552, 69},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.data);
        sf_reset();
        ef_anims[41] = {{2, 0, 0}, {2, 1, 1}};
        effect_15_init(&plw[0].wu, r.data);
        WORK *w = sf_find(15, 0);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(sf_x(w), r.start_x);
        EXPECT_EQ(sf_y(w), 340);
        EXPECT_EQ(passes_until(4, [&] { return w->char_index == 41; }), r.crumble_pass);
        EXPECT_EQ(sf_x(w), r.x);
        EXPECT_EQ(sf_y(w), r.y);
        EXPECT_GT(passes_until(4, [] { return sf_count(15) == 0; }, 10), 0);
    }
}

TEST_F(Entrance, BirdTakesOffWhenItsFighterComesNear) {
    WORK *oya = &plw[1].wu;
    oya->xyz[1].disp.pos = 40;
    oya->xyz[0].disp.pos = 800;
    ef_random = {1};
    effect_46_init(oya, 7);
    WORK *w = sf_find(46);
    EXPECT_EQ(sf_x(w), 624);
    sf_passes(4, 20);
    EXPECT_EQ(w->char_index, 43);
    EXPECT_EQ(w->kage_flag, 1);
    oya->xyz[0].disp.pos = 660;
    move_effect_work(4);
    EXPECT_EQ(w->char_index, 45);
    EXPECT_GT(passes_until(4, [] { return sf_count(46) == 0; }), 0);
}

TEST_F(Entrance, ShortAnimationBetweenTheFighters) {
    plw[0].wu.xyz[0].disp.pos = 400;
    plw[1].wu.xyz[0].disp.pos = 600;
    plw[1].wu.xyz[1].disp.pos = (s16)0x8005;
    ef_anims[18] = {{3, 0, 0}};
    effect_86_init(0);
    WORK *w = sf_find(86);
    move_effect_work(4);
    EXPECT_EQ(sf_x(w), 500);
    EXPECT_EQ(sf_y(w), 5 + 92);
    EXPECT_GT(passes_until(4, [] { return sf_count(86) == 0; }), 0);
}

// Every prop holds still while the round is held, and is still drawn.
TEST_F(Entrance, FreezingHoldsEveryPropInPlaceStillDrawn) {
    struct {
        const char *flag;
        bool roll_only_for_some;
    } cases[] = {{"EXE_flag", false}, {"Game_pause", false}, {"EXE_obroll", true}};
    for (auto c : cases) {
        SetUp();
        effect_M5_init(&plw[1].wu);
        effect_M0_init(1, 2);
        effect_46_init(&plw[0].wu, 0);
        effect_86_init(0);
        effect_97_init(&plw[0].wu);
        effect_M7_init(&plw[0].wu);
        sf_passes(3, 3);
        sf_passes(4, 3);
        std::string f = c.flag;
        if (f == "EXE_flag") EXE_flag = 1;
        if (f == "Game_pause") Game_pause = 1;
        if (f == "EXE_obroll") EXE_obroll = 1;
        // The figure of M7 (227) with the shortest wait: acting by the end
        // of the held passes, were they not held.
        const s16 ids[] = {225, 226, 220, 46, 86, 97, 227};
        auto prop = [&](size_t i) { return ids[i] == 227 ? sf_find(227, 2) : sf_find(ids[i]); };
        auto state = [](const WORK *w) {
            return std::vector<int>{sf_x(w), sf_y(w), w->cg_ix, w->cg_ctr, w->routine_no[0], w->routine_no[1],
                                    w->old_rno[1]};
        };
        std::vector<std::vector<int>> before;
        for (size_t i = 0; i < 7; i++) before.push_back(state(prop(i)));
        ef_draws.clear();
        sf_passes(3, 20);
        sf_passes(4, 20);
        EXPECT_EQ(ef_draws.size(), (6u + 6u) * 20) << c.flag;  // M7 is six figures
        for (size_t i = 0; i < 7; i++) {
            std::vector<int> now = state(prop(i));
            bool held = !c.roll_only_for_some || ids[i] == 46 || ids[i] == 86;
            EXPECT_EQ(now == before[i], held) << c.flag << " id " << ids[i];
        }
    }
}

// The bird takes off only when its fighter is near on every side: within 48
// pixels in x and 80 in y, ahead or behind, above or below.
TEST_F(Entrance, BirdTakesOffOnlyWhenItsFighterIsNearOnEverySide) {
    struct {
        int dx, dy;
        bool takes_off;
    } cases[] = {{40, 0, true},  {60, 0, false}, {-40, 0, true},  {-60, 0, false},
                 {0, 70, true},  {0, 90, false}, {0, -70, true},  {0, -90, false}};
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        SetUp();
        WORK *oya = &plw[1].wu;
        oya->xyz[1].disp.pos = 140;
        oya->xyz[0].disp.pos = 900;
        ef_random = {1};
        effect_46_init(oya, 7);
        WORK *w = sf_find(46);
        sf_passes(4, 2);
        ASSERT_EQ(w->char_index, 43);
        oya->xyz[0].disp.pos = (s16)(sf_x(w) + c.dx);
        oya->xyz[1].disp.pos = (s16)(sf_y(w) + c.dy);
        move_effect_work(4);
        EXPECT_EQ(w->char_index, c.takes_off ? 45 : 43);
    }
}

// The leaving object hides when its 60 frames of walk are over and gives its
// slot back on the frame after.
TEST_F(Entrance, TheLeavingObjectFreesItsSlotTheFrameAfterItHides) {
    WORK *oya = &plw[0].wu;
    WORK *w = leaving_object(0);
    ASSERT_NE(w, nullptr);
    sf_passes(4, 20);
    oya->cmwk[0] = 1;
    sf_passes(4, 4);
    ASSERT_EQ(oya->cmwk[0], 2);
    int passes = 0;
    for (; passes < 100 && w->disp_flag != 0; passes++) move_effect_work(4);
    ASSERT_EQ(w->disp_flag, 0);
    EXPECT_GE(passes, 59);
    const int free_before = frwctr;
    EXPECT_EQ(sf_find(221), w);
    move_effect_work(4);
    EXPECT_EQ(frwctr, free_before + 1);
    EXPECT_EQ(sf_find(221), nullptr);
    oya->cmwk[0] = 0;
}

// The bird takes off on animation 44 or 45 by the random number, and in its
// flight moves in y only while at or above its ground height: once below it
// flies on level.
TEST_F(Entrance, BirdPicksItsTakeOffAtRandomAndFliesLevelBelowItsGround) {
    for (int r : {0, 1}) {
        SCOPED_TRACE(r);
        SetUp();
        WORK *oya = &plw[1].wu;
        oya->xyz[1].disp.pos = 140;
        oya->xyz[0].disp.pos = 900;
        ef_random = {r};
        effect_46_init(oya, 7);
        WORK *w = sf_find(46);
        const s16 ground = sf_y(w);
        sf_passes(4, 2);
        oya->xyz[0].disp.pos = (s16)sf_x(w);
        move_effect_work(4);
        EXPECT_EQ(w->char_index, r ? 45 : 44);
        for (int f = 0; f < 40 && w->routine_no[0] != 3; f++) move_effect_work(4);
        ASSERT_EQ(w->routine_no[0], 3);
        w->xyz[0].cal = 300 << 16;  // room to fly
        int prev = sf_y(w), below = 0;
        for (int f = 0; f < 30 && sf_count(46) == 1; f++) {
            move_effect_work(4);
            if (prev < ground) {
                EXPECT_EQ(sf_y(w), prev) << f;
                below++;
            }
            prev = sf_y(w);
        }
        EXPECT_GT(below, 0);
    }
}

}  // namespace
