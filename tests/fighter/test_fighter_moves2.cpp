// The fighters' own moves that aim a grab, cling to walls and change form:
// the running grab's catch box, the back-wall check, the edge cling and the
// metamorphosis start.
#include <gtest/gtest.h>

#include "PLPAT01.h"
#include "attack_fakes.h"
#include "plpat17.h"
#include "plpat19.h"

namespace {

PLW *const me = &plw[0];
PLW *const em = &plw[1];

TEST(FighterMoves2, RunningGrabUsesTheOpponentsCatchBox) {
    attack_reset();
    fake_as = AS{12, 5, 3};
    em->player_number = 17;
    me->wu.routine_no[3] = 1;
    fake_types = {20};
    Att_PL01_DDT(me);
    EXPECT_EQ(fake_calls.back(), "initial_y 12 52");
    EXPECT_EQ(me->wu.routine_no[3], 2);
    me->wu.xyz[1].disp.pos = 30;
    me->wu.cg_ja.caix = 3;
    Att_PL01_DDT(me);
    EXPECT_EQ(me->wu.cg_ja.caix, 23);
    EXPECT_EQ(fake_count("judge"), 1);
    // A frame without a catch box keeps none.
    me->wu.cg_ja.caix = 0;
    Att_PL01_DDT(me);
    EXPECT_EQ(me->wu.cg_ja.caix, 0);
    EXPECT_EQ(fake_count("judge"), 1);
}

TEST(FighterMoves2, BackWallOnlyAboveHeight84) {
    const struct {
        s16 y, x;
        s8 right;
        s32 hit;
        s16 x_after;
    } cases[] = {
        {84, 100, 1, 0, 100}, {85, 100, 1, 1, 158}, {85, 158, 1, 1, 158}, {85, 159, 1, 0, 159},
        {90, 450, 0, 1, 442}, {90, 441, 0, 0, 441},
    };
    for (auto c : cases) {
        attack_reset();
        fake_center = 300;
        me->wu.xyz[1].disp.pos = c.y;
        me->wu.xyz[0].disp.pos = c.x;
        me->wu.rl_flag = c.right;
        EXPECT_EQ(kabe_check(&me->wu), c.hit) << c.y << " " << c.x;
        EXPECT_EQ(me->wu.xyz[0].disp.pos, c.x_after);
    }
}

// Fighter 16's wall jump: the flight to the screen edge behind it, the rise,
// the stop at the wall with its reserved entry, the stand at the wall the
// frame after, and the rebound rows.
TEST(FighterMoves2, WallJumpFliesToTheBackWallAndRebounds) {
    attack_reset();
    fake_center = 300;
    fake_as = AS{6, 5, 9};
    me->wu.rl_waza = 0;  // facing left: the wall lies to the right
    me->wu.xyz[0].disp.pos = 400;
    me->wu.xyz[1].disp.pos = 30;
    me->rl_save = 1;
    Att_PL17_AT1(me);
    EXPECT_EQ(me->wu.routine_no[3], 1);
    EXPECT_EQ(me->wu.xyz[1].cal, 0);
    EXPECT_EQ(fake_count("load 6"), 1);
    EXPECT_EQ(fake_count("all 28 492 120 2 2"), 1);
    EXPECT_EQ(me->wu.mvxy.a[0].sp, -6 * 256);
    EXPECT_EQ(me->wu.mvxy.kop[0], 1);
    EXPECT_EQ(me->wu.mvxy.index, 9);
    EXPECT_EQ(me->rl_save, 0);
    fake_types = {0, 10};
    Att_PL17_AT1(me);
    EXPECT_EQ(fake_count("speed"), 0);
    Att_PL17_AT1(me);
    EXPECT_EQ(me->wu.routine_no[3], 3);
    EXPECT_EQ(fake_count("i3 2"), 1);
    EXPECT_EQ(fake_count("speed"), 1);
    fake_types = {20, 25};
    Att_PL17_AT1(me);
    EXPECT_EQ(fake_count("load 9"), 1);
    Att_PL17_AT1(me);
    EXPECT_EQ(me->wu.routine_no[3], 5);
    // Below height 85 the wall does not stop the flight.
    me->wu.xyz[0].disp.pos = 460;
    Att_PL17_AT1(me);
    EXPECT_EQ(fake_count("cmj4"), 0);
    me->wu.xyz[1].disp.pos = 100;
    Att_PL17_AT1(me);
    EXPECT_EQ(fake_count("cmj4"), 1);
    EXPECT_EQ(me->wu.xyz[0].disp.pos, 442);
    EXPECT_EQ(me->rl_save, 1);
    EXPECT_EQ(me->wu.routine_no[3], 5);
    me->wu.xyz[0].disp.pos = 430;
    Att_PL17_AT1(me);
    EXPECT_EQ(me->rl_save, 0);
    EXPECT_EQ(me->wu.routine_no[3], 2);
    EXPECT_EQ(me->wu.xyz[0].disp.pos, 442);
    // The rebound: a flat row, then a rising one back into the flight.
    int speeds = fake_count("speed");
    fake_types = {30, 0, 20};
    Att_PL17_AT1(me);
    EXPECT_EQ(me->wu.routine_no[3], 4);
    EXPECT_EQ(me->wu.mvxy.a[1].sp, 0);
    EXPECT_EQ(fake_count("speed"), speeds + 1);
    Att_PL17_AT1(me);
    Att_PL17_AT1(me);
    EXPECT_EQ(me->wu.routine_no[3], 3);
    EXPECT_EQ(fake_count("accel"), 2);
    fake_land = true;
    Att_PL17_AT1(me);
    EXPECT_EQ(me->wu.routine_no[3], 2);
}

TEST(FighterMoves2, ClingOnlyHighFacingTheEdgeWithTheLever) {
    const struct {
        u8 lever;
        s16 y;
        s8 right;
        u8 touch;
        s32 cling;
    } cases[] = {
        {1, 33, 1, 1, 1}, {1, 32, 1, 1, 0}, {0, 60, 1, 1, 0}, {1, 60, 1, 2, 0},
        {1, 60, 0, 2, 1}, {1, 60, 0, 1, 0}, {1, 60, 1, 0, 0},
    };
    for (auto c : cases) {
        attack_reset();
        fake_cp[0].lever_dir = c.lever;
        me->wu.xyz[1].disp.pos = c.y;
        me->wu.rl_flag = c.right;
        me->micchaku_flag = c.touch;
        EXPECT_EQ(kabe_check3(me), c.cling) << int(c.lever) << " " << c.y << " " << int(c.touch);
    }
    attack_reset();
    fake_cp[0].lever_dir = 1;
    me->py->flag = 1;  // stunned
    EXPECT_EQ(get_lever_dir(me), 0);
}

TEST(FighterMoves2, MetamorphosisStartsOnlyWithItsObject) {
    for (s32 k7 : {0, -1}) {
        attack_reset();
        fake_k7 = k7;
        Att_METAMORPHOSE(me);
        EXPECT_EQ(fake_calls.back(), k7 == 0 ? "init 5 7" : "init 5 9");
        EXPECT_EQ(me->wu.routine_no[3], k7 == 0 ? 1 : 9);
    }
    attack_reset();
    me->wu.routine_no[3] = 1;
    fake_types = {20};
    Att_METAMORPHOSE(me);
    EXPECT_EQ(me->wu.routine_no[2], 32);
    EXPECT_EQ(me->wu.routine_no[3], 1);
}

}  // namespace
