// The fighters' fight objects: the suction and its wind, the rose and its
// petals, the ball, and sweat.
#include <gtest/gtest.h>

#include <algorithm>

#include "Game.h"
#include "Next_CPU.h"
#include "PAUSE.h"
#include "PLS01.h"
#include "SLOWF.h"
#include "bg.h"
#include "effd4.h"
#include "effd5.h"
#include "effd6.h"
#include "effd7.h"
#include "effg5.h"
#include "effi8.h"
#include "fight_obj_fakes.h"
#include "SYS_sub.h"
#include "sel_pl.h"

static const s32 PX = 65536;

static bool called(const std::string &s) { return std::find(ef_calls.begin(), ef_calls.end(), s) != ef_calls.end(); }

// ---- Suction --------------------------------------------------------------

class Suction : public ::testing::Test {
  protected:
    void SetUp() override {
        fo_reset();
        plw[0].wu.routine_no[1] = 4;
    }
    void place_opponent(s16 dx, s16 dy) {
        plw[1].wu.xyz[0].disp.pos = (s16)(200 + dx);
        plw[1].wu.xyz[1].disp.pos = dy;
    }
};

TEST_F(Suction, PullFallsOffWithDistanceAndHeight) {
    struct Case {
        s16 dx, dy;
        s32 toward, down;  // 16.16 a frame
    } cases[] = {
        {20, 0, 13 * 0x8000, 0}, {100, 0, PX, 0},  {208, 0, 0, 0},         {-20, 0, 13 * 0x8000, 0},
        {300, 40, 3 * 0x8000, 0}, {448, 40, 0, 0}, {100, 40, 3 * PX, PX}, {100, 100, 3 * PX, 7 * 0x8000},
        {10, 0, 0, 0},            {40, 170, 7 * PX / 2, 0},
    };
    for (const Case &c : cases) {
        SetUp();
        place_opponent(c.dx, c.dy);
        s32 x0 = fo_x(&plw[1].wu), y0 = fo_y(&plw[1].wu);
        ASSERT_EQ(effect_D4_init(&plw[0], 0), 0);
        hf_pass(3);
        s32 moved = fo_x(&plw[1].wu) - x0;
        EXPECT_EQ(c.dx > 0 ? -moved : moved, c.toward) << c.dx << " " << c.dy;
        EXPECT_EQ(y0 - fo_y(&plw[1].wu), c.down) << c.dx << " " << c.dy;
    }
}

// Suction leaves an immune opponent where it is.
TEST_F(Suction, AnImmuneOpponentIsNotPulled) {
    place_opponent(100, 40);
    plw[1].wu.swallow_no_effect = 1;
    s32 x0 = fo_x(&plw[1].wu), y0 = fo_y(&plw[1].wu);
    ASSERT_EQ(effect_D4_init(&plw[0], 0), 0);
    hf_pass(3);
    hf_pass(3);
    EXPECT_EQ(fo_x(&plw[1].wu), x0);
    EXPECT_EQ(fo_y(&plw[1].wu), y0);
}

TEST_F(Suction, RepulsionPushesShotsEvenWhenTheOpponentIsImmune) {
    place_opponent(100, 0);
    plw[1].wu.swallow_no_effect = 1;
    s16 shot = ef_make(3, 13);
    WORK *sw = EFFECT_SLOT(shot);
    sw->xyz[0].disp.pos = 220;  // 20 px ahead: a 6.5 px push
    write_my_shell_ix(&plw[1].wu, shot);
    s32 opp_x = fo_x(&plw[1].wu), shot_x = fo_x(sw);
    ASSERT_EQ(effect_D4_init(&plw[0], 1), 0);
    hf_pass(3);
    EXPECT_EQ(fo_x(&plw[1].wu), opp_x);
    EXPECT_EQ(fo_x(sw) - shot_x, 13 * 0x8000);
    // Without the immunity the opponent goes too, away from the fighter.
    plw[1].wu.swallow_no_effect = 0;
    hf_pass(3);
    EXPECT_EQ(fo_x(&plw[1].wu) - opp_x, PX);
}

TEST_F(Suction, EndsWithItsTimeOrTheAttackAndItsWindCloses) {
    place_opponent(100, 0);
    ASSERT_EQ(effect_D4_init(&plw[0], 1), 0);  // 60 frames
    ASSERT_EQ(hf_count(163), 2);
    WORK *suction = &fo_find(134)->wu;
    for (int i = 0; i < 59; i++) hf_pass(3);
    EXPECT_TRUE(called("anim 0 0"));
    EXPECT_EQ(suction->routine_no[0], 1);
    s32 x0 = fo_x(&plw[1].wu);
    hf_pass(3);  // the 60th frame ends it without a push
    EXPECT_EQ(suction->routine_no[0], 2);
    EXPECT_EQ(fo_x(&plw[1].wu), x0);
    hf_pass(3);
    EXPECT_EQ(hf_count(134), 0);  // freed on the pass after its end
    EXPECT_TRUE(called("anim 0 1"));  // the wind closes
    for (int i = 0; i < 20; i++) hf_pass(3);
    EXPECT_EQ(hf_count(134) + hf_count(163), 0);

    // Leaving the attack ends it at once; a bonus game or a row past the
    // table makes none.
    fo_reset();
    plw[0].wu.routine_no[1] = 4;
    ASSERT_EQ(effect_D4_init(&plw[0], 0), 0);
    plw[0].wu.routine_no[1] = 1;
    hf_pass(3);
    EXPECT_EQ(fo_find(134)->wu.dir_timer, 0);
    for (int i = 0; i < 4; i++) hf_pass(3);
    EXPECT_EQ(hf_count(134), 0);
    fo_reset();
    EXPECT_EQ(effect_D4_init(&plw[0], 2), 0);
    Bonus_Game_Flag = 21;
    EXPECT_EQ(effect_D4_init(&plw[0], 0), 0);
    EXPECT_EQ(hf_count(134) + hf_count(163), 0);
}

TEST_F(Suction, HoldsStillWhileFrozenOrInASuperArtStop) {
    place_opponent(100, 0);
    ASSERT_EQ(effect_D4_init(&plw[0], 0), 0);
    s32 x0 = fo_x(&plw[1].wu);
    EXE_flag = 1;
    hf_pass(3);
    EXE_flag = 0;
    plw[0].sa_stop_flag = 1;
    hf_pass(3);
    EXPECT_EQ(fo_x(&plw[1].wu), x0);
    EXPECT_EQ(fo_find(134)->wu.dir_timer, 89);  // the stop still counts, the freeze does not
}

// ---- Rose -----------------------------------------------------------------

class Rose : public ::testing::Test {
  protected:
    WORK *rose = nullptr;
    void SetUp() override {
        fo_reset();
        ASSERT_EQ(effect_D5_init(&plw[0]), 0);
        rose = &fo_find(135)->wu;
        hf_pass(3);  // aims and shows it
    }
    // Passes until the rose lands; the number of passes.
    int fly_to_ground(int limit = 100) {
        for (int i = 1; i <= limit; i++) {
            hf_pass(3);
            if (called("cmja")) return i;
        }
        return -1;
    }
};

TEST_F(Rose, LandsByTheOpponent) {
    EXPECT_EQ(plw[0].wu.cmwk[0], 1);
    EXPECT_EQ(rose->my_col_code, 6);
    ASSERT_EQ(effect_D5_init(&plw[1]), 0);  // in front of the other fighter, facing left
    WORK *other = &fo_find(135, 1)->wu;
    EXPECT_EQ(other->xyz[0].cal, 372 * PX);
    EXPECT_EQ(other->xyz[1].cal, 124 * PX);
    EXPECT_EQ(other->dm_vital, 16 + 6);
    other->be_flag = 0;
    // 156 px short of x 384: entry 4, 3 px up, 40 frames.
    int frames = fly_to_ground();
    EXPECT_NEAR(frames, 40, 1);
    EXPECT_NEAR(rose->xyz[0].disp.pos, 384, 2);
    EXPECT_EQ(rose->xyz[1].cal, 0);
    EXPECT_EQ(rose->mvxy.a[0].sp, 0);

    // An opponent already passed: 16 px on in 32 frames. Facing left.
    fo_reset();
    plw[0].wu.rl_flag = 0;
    plw[1].wu.position_x = 300;
    ASSERT_EQ(effect_D5_init(&plw[0]), 0);
    rose = &fo_find(135)->wu;
    hf_pass(3);
    EXPECT_NEAR(fly_to_ground(), 32, 1);
    EXPECT_NEAR(rose->xyz[0].disp.pos, 172 - 16, 2);

    // Facing right, with the opponent's aim point (x - 16) behind the rose.
    fo_reset();
    plw[1].wu.position_x = 230;
    ASSERT_EQ(effect_D5_init(&plw[0]), 0);
    rose = &fo_find(135)->wu;
    hf_pass(3);
    EXPECT_NEAR(fly_to_ground(), 32, 1);
    EXPECT_NEAR(rose->xyz[0].disp.pos, 228 + 16, 2);
}

TEST(RoseAim, DistanceTables) {
    struct Case {
        s16 d, speed, time;
    } cases[] = {{0, 2, 32}, {100, 3, 38}, {479, 5, 60}, {480, 5, 62}, {511, 5, 62}, {600, 5, 62}};
    for (const Case &c : cases) {
        s16 speed = 0, time = 0;
        distance2speed(c.d, &speed, &time);
        EXPECT_EQ(speed, c.speed) << c.d;
        EXPECT_EQ(time, c.time) << c.d;
    }
}

TEST_F(Rose, StrikingAFighterDropsItWithThreePetals) {
    for (int i = 0; i < 5; i++) hf_pass(3);
    s16 x = rose->xyz[0].disp.pos;
    rose->hf.hit.player = 1;
    hf_pass(3);
    EXPECT_EQ(hf_count(136), 3);
    EXPECT_EQ(rose->hf.hit_flag, 0);
    EXPECT_EQ(rose->type, 1);
    ASSERT_GT(fly_to_ground(), 0);
    EXPECT_EQ(rose->xyz[0].disp.pos, x);
}

TEST_F(Rose, AParryTurnsItBackAsReflected) {
    hf_pass(3);
    rose->hf.hit.player = 64;
    hf_pass(3);
    EXPECT_EQ(hf_count(136), 4);
    EXPECT_EQ(rose->rl_flag, 0);
    EXPECT_EQ(rose->mvxy.a[0].sp, 6 * PX);
    EXPECT_EQ(((WORK_Other *)rose)->refrected, 1);
    EXPECT_EQ(rose->hit_stop, 4);
    s32 x = fo_x(rose);
    for (int i = 0; i < 5; i++) hf_pass(3);  // four frames of hit stop, then back it goes
    EXPECT_EQ(fo_x(rose) - x, -6 * PX);
}

// The heading the petals fan out from when the rose strikes a fighter (2)
// or is parried (13, after the parry has turned it round), each mirrored
// when the rose then faces right.
TEST(RoseHeading, AStrikeOrAParrySetsTheHeadingByTheFacingAfterIt) {
    struct {
        u8 result;
        s8 thrown_facing;
        s16 heading;
    } cases[] = {
        {1, 1, cal_attdir_flip(2)}, {1, 0, 2}, {32, 1, cal_attdir_flip(2)},
        {64, 1, 13}, {64, 0, cal_attdir_flip(13)},
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << (int)c.result << " facing " << (int)c.thrown_facing);
        fo_reset();
        plw[0].wu.rl_flag = c.thrown_facing;
        ASSERT_EQ(effect_D5_init(&plw[0]), 0);
        WORK *rose = &fo_find(135)->wu;
        hf_pass(3);
        hf_pass(3);
        rose->hf.hit.player = c.result;
        hf_pass(3);
        EXPECT_EQ(rose->direction, c.heading);
    }
}

TEST_F(Rose, StruckByAnAttackItBurstsAndGoes) {
    rose->routine_no[1] = 1;  // as the hit resolution leaves it
    rose->dm_kind_of_waza = 4;
    rose->dm_dir = 5;
    hf_pass(3);
    EXPECT_TRUE(called("se_let 267"));
    EXPECT_EQ(hf_count(136), 5);
    EXPECT_EQ(rose->type, 0);
    EXPECT_EQ(rose->disp_flag, 2);
    EXPECT_EQ(rose->kage_flag, 0);
    for (int i = 0; i < 15; i++) hf_pass(3);
    EXPECT_EQ(rose->routine_no[0], 1);
    hf_pass(3);  // the 16th frame ends it
    EXPECT_EQ(rose->routine_no[0], 2);
    EXPECT_EQ(rose->disp_flag, 0);
}

TEST_F(Rose, PetalsFanOutFromTheRoseHeading) {
    ef_calls.clear();
    ef_random = {1, 2, 0, 3, 1};
    rose->direction = 13;
    rose->position_z = 28;
    ASSERT_EQ(setup_hana_extra(rose, 1, 24), 0);
    const s16 dir[4] = {-3, 1, -2, 3};              // row b & 3 = 1
    const s16 speed[4] = {960, 1216, 1600, 1600};   // rows c & 3 = 2, 0, 3, 1
    const s16 decel[4] = {-64, -72, -80, -72};
    for (int i = 0; i < 4; i++) {
        WORK *p = &fo_find(136, i)->wu;
        EXPECT_EQ(p->direction, (dir[i] + 52) & 63) << i;
        EXPECT_EQ(p->dir_old, speed[i] * 24 / 16) << i;
        EXPECT_EQ(p->dir_step, decel[i] * 24 / 16) << i;
        EXPECT_EQ(p->position_z, 29);
    }
}

TEST_F(Rose, PetalsTheFullPoolRefusesStillDrawTheirNumbers) {
    struct Case {
        int free_slots, made;
        s32 result;
    } cases[] = {{8, 4, 0}, {2, 2, -1}, {0, 0, -1}};
    for (const Case &c : cases) {
        SetUp();
        std::vector<s16> held;
        s16 ix;
        while (frwctr > c.free_slots && (ix = pull_effect_work(7)) != -1) held.push_back(ix);
        int draws = ef_random_draws;
        EXPECT_EQ(setup_hana_extra(rose, 1, 24), c.result) << c.free_slots;
        EXPECT_EQ(ef_random_draws - draws, 1 + 4) << c.free_slots;
        EXPECT_EQ(hf_count(136), c.made) << c.free_slots;
        for (s16 h : held) push_effect_work(EFFECT_SLOT(h));
    }
}

TEST_F(Rose, OneAtATimeAndOnlyForItsSidesFighter) {
    EXPECT_EQ(effect_D5_init(&plw[0]), -1);
    EXPECT_EQ(my_rose_live_check(&plw[0]), 1);
    EXPECT_EQ(my_rose_live_check(&plw[1]), 0);
    My_char[1] = 7;
    EXPECT_EQ(effect_D5_init(&plw[1]), -1);
    EXPECT_EQ(hf_count(135), 1);
}

// A fighter has a live rose (ball) when one of the first two roses (balls)
// on list 3 is its own; other effects on the list are passed over, a third
// one is not looked at.
TEST(LiveChecks, OnlyTheFirstTwoRosesOrBallsCount) {
    enum { OTHER = 96 };
    struct Check {
        const char *what;
        int id;
        s32 (*live)(PLW *);
    } checks[] = {{"rose", 135, my_rose_live_check}, {"ball", 137, my_ball_live_check}};
    struct Row {
        const char *what;
        std::vector<std::pair<int, int>> list;  // {effect (0: the checked one), owner side}
        s32 side0, side1;
    } rows[] = {
        {"none", {}, 0, 0},
        {"other effects ahead", {{OTHER, 0}, {OTHER, 1}, {0, 0}}, 1, 0},
        {"its own second", {{0, 1}, {0, 0}}, 1, 1},
        {"its own third", {{0, 1}, {0, 1}, {0, 0}}, 0, 1},
    };
    for (const Check &c : checks) {
        for (const Row &r : rows) {
            SCOPED_TRACE(testing::Message() << c.what << ": " << r.what);
            fo_reset();
            for (auto [id, side] : r.list) {
                s16 ix = pull_effect_work(3);
                ASSERT_NE(ix, -1);
                WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
                ewk->wu.be_flag = 1;
                ewk->wu.id = (s16)(id == 0 ? c.id : id);
                ewk->my_master = &plw[side].wu;
            }
            EXPECT_EQ(c.live(&plw[0]), r.side0);
            EXPECT_EQ(c.live(&plw[1]), r.side1);
        }
    }
}

TEST_F(Rose, ASuperArtStopHoldsItButItIsStillDrawn) {
    s32 x = fo_x(rose);
    ef_sa_stop = 1;
    ef_draws.clear();
    ef_calls.clear();
    hf_pass(3);
    EXPECT_EQ(fo_x(rose), x);
    EXPECT_EQ(ef_draws.size(), 1u);
    EXPECT_FALSE(called("hit_push 0"));
    ef_sa_stop = 0;
    hf_pass(3);
    EXPECT_NE(fo_x(rose), x);
    EXPECT_TRUE(called("hit_push 0"));
}

// ---- Petals ---------------------------------------------------------------

TEST(Petal, SlowsToAStopThenLingersAndBlinks) {
    fo_reset();
    plw[0].wu.position_x = 100;
    ASSERT_EQ(effect_D6_init(&plw[0].wu, 0, 256, -64, 16), 0);
    WORK *p = &fo_find(136)->wu;
    EXPECT_EQ(((WORK_Other *)p)->master_id, 0);
    hf_pass(3);
    int moving = 0;
    while (p->routine_no[1] == 0 && moving < 10) {
        hf_pass(3);
        moving++;
    }
    EXPECT_EQ(moving, 4);  // 192, 128, 64, 0
    for (int i = 0; i < 24; i++) hf_pass(3);
    EXPECT_EQ(p->disp_flag, 2);
    for (int i = 0; i < 11; i++) hf_pass(3);
    EXPECT_EQ(p->routine_no[0], 1);
    hf_pass(3);
    EXPECT_EQ(p->routine_no[0], 2);
}

// ---- Ball -----------------------------------------------------------------

class Ball : public ::testing::Test {
  protected:
    WORK *ball = nullptr;
    void SetUp() override {
        fo_reset();
        plw[0].player_number = 12;
        ASSERT_EQ(effect_D7_init(&plw[0]), 0);
        ball = &fo_find(137)->wu;
        hf_pass(3);
    }
    // The ball just above its floor, falling 2 px a frame, going 1 px a frame.
    void about_to_bounce() {
        ball->xyz[0].cal = 300 * PX;
        ball->xyz[1].cal = 9 * PX;
        ball->mvxy.a[0].sp = PX;
        ball->mvxy.a[1].sp = -2 * PX;
        ball->mvxy.d[0].sp = ball->mvxy.d[1].sp = 0;
        ef_calls.clear();
    }
};

TEST_F(Ball, EntersFromBeyondTheScreenToItsOwner) {
    EXPECT_EQ(ball->xyz[0].disp.pos, 400 - 288);
    EXPECT_NEAR(ball->xyz[1].disp.pos, 128, 1);
    EXPECT_EQ(ball->kage_flag, 1);
    EXPECT_EQ(ball->type, 1);
    for (int i = 0; i < 20; i++) hf_pass(3);
    EXPECT_NEAR(ball->xyz[0].disp.pos, 200, 1);
    EXPECT_NEAR(ball->xyz[1].disp.pos, 157, 1);
}

TEST(BallPlace, StartSideAndScreenRange) {
    fo_reset();
    WORK ball{}, owner{};
    struct Place {
        s16 x;
        s8 rl;
        s16 expect;
    } places[] = {{399, 1, 112}, {400, 0, 112}, {400, 1, 688}, {401, 0, 688}};
    for (const Place &p : places) {
        owner.xyz[0].disp.pos = p.x;
        owner.rl_flag = p.rl;
        ball_init_position_effD7(&ball, &owner);
        EXPECT_EQ(ball.xyz[0].cal, p.expect * PX) << p.x;
        EXPECT_EQ(ball.xyz[1].cal, 128 * PX);
    }
    struct Range {
        s16 centre, x, y;
        s32 out;
    } ranges[] = {{600, 312, 0, 0}, {600, 311, 0, 1}, {600, 888, 0, 0}, {600, 889, 0, 1}, {100, 0, 0, 0},
                  {100, -1, 0, 1},  {100, 576, 0, 0}, {100, 577, 0, 1}, {600, 600, -40, 0}, {600, 600, -41, 1}};
    for (const Range &r : ranges) {
        bg_w.bgw[1].wxy[0].disp.pos = r.centre;
        ball.xyz[0].disp.pos = r.x;
        ball.xyz[1].disp.pos = r.y;
        EXPECT_EQ(screen_range_check_effD7(&ball), r.out) << r.centre << " " << r.x << " " << r.y;
    }
}

TEST_F(Ball, BouncesLowerEachTime) {
    about_to_bounce();
    ef_random = {3};
    hf_pass(3);
    EXPECT_EQ(ball->xyz[1].cal, 8 * PX);
    EXPECT_EQ(ball->shell_ix[2], 8 - 19);
    EXPECT_EQ(ball->mvxy.a[0].sp, PX * 80 / 100);
    EXPECT_EQ(ball->mvxy.a[1].sp, PX);
    EXPECT_EQ(ball->hit_stop, 1);
    EXPECT_TRUE(called("anim 0 119"));
    EXPECT_TRUE(called("se_let 343"));
    EXPECT_EQ(hf_count(3), 0);
    hf_pass(3);
    EXPECT_EQ(ball->kage_flag, 0);  // the shadow goes with the first bounce

    // The next bounce, on the stage with water: a splash and no sound.
    ball->xyz[1].cal = -10 * PX;
    ball->mvxy.a[1].sp = -2 * PX;
    ball->hit_stop = 0;
    bg_w.stage = 10;
    ef_calls.clear();
    ef_random = {0};
    ef_random_draws = 0;
    hf_pass(3);
    EXPECT_EQ(ball->shell_ix[2], 8 - 19 - 16);
    EXPECT_FALSE(called("se_let 343"));
    ASSERT_EQ(hf_count(3), 1);
    EXPECT_EQ(fo_find(3)->wu.type, 133);
}

TEST_F(Ball, SplashesInTheBallStagesWater) {
    // Landing points at the edges of the water map's area (x 400..688, y
    // -18..-2), on a map that is water everywhere unless the row says dry.
    struct Case {
        const char *what;
        s16 x, y, bonus_type;
        bool map_wet, splash;
    } cases[] = {
        {"first bit of the map", 404, -3, 21, false, true},
        {"left edge, top row", 400, -18, 21, true, true},
        {"right edge, bottom row", 688, -2, 21, true, true},
        {"left of the area", 399, -10, 21, true, false},
        {"right of the area", 689, -10, 21, true, false},
        {"above the area", 500, -1, 21, true, false},
        {"below the area", 500, -19, 21, true, false},
        {"dry ground inside the area", 500, -10, 21, false, false},
        {"the other bonus stage", 500, -10, 20, true, false},
    };
    u16 saved[8][5];
    memcpy(saved, cbm_table, sizeof saved);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        about_to_bounce();
        ball->xyz[0].cal = c.x * PX;
        ball->xyz[1].cal = (c.y + 1) * PX;
        ball->mvxy.a[0].sp = 0;
        ball->shell_ix[2] = c.y;  // the floor it lands on
        bg_w.bgw[1].wxy[0].disp.pos = 500;
        Bonus_Game_Flag = 1;
        Bonus_Type = c.bonus_type;
        memset(cbm_table, c.map_wet ? 0xff : 0, sizeof cbm_table);
        if (!c.map_wet) cbm_table[7][0] = 0x4000;  // only x 404..407 of the bottom row
        hf_pass(3);
        EXPECT_EQ(ball->xyz[1].disp.pos, c.y);
        ASSERT_EQ(hf_count(3), c.splash ? 1 : 0);
        if (c.splash) {
            EXPECT_EQ(fo_find(3)->wu.type, 132);
        }
    }
    memcpy(cbm_table, saved, sizeof saved);
    Bonus_Game_Flag = 0;
    Bonus_Type = 0;
}

TEST_F(Ball, LeavesTheScreenAfterABounce) {
    about_to_bounce();
    ball->xyz[0].cal = 689 * PX;
    hf_pass(3);
    EXPECT_EQ(ball->routine_no[0], 2);
    EXPECT_EQ(ball->type, 0);
    EXPECT_EQ(ball->disp_flag, 0);
}

TEST_F(Ball, StruckResults) {
    s16 other = ef_make(7, 137);  // a ball that stands still
    s16 shot = ef_make(7, 13);    // an effect that is not a ball
    struct Case {
        u8 player, effect;
        WORK *by;
        s8 rl;
        s32 x_speed, y_speed, y_accel;
        s16 phase;
        const char *sound;
    } cases[] = {
        // Another ball: it turns round and slows.
        {0, 1, EFFECT_SLOT(other), 0, 3 * PX / 4, 2 * PX, 0, 0, "se_let 343"},
        // Guarded: back at a third.
        {16, 0, nullptr, 1, -PX / 3, PX, -0x6000, 0, nullptr},
        // Struck a fighter: turns and halves.
        {2, 0, nullptr, 0, PX / 2, 0, -0x6000, 0, nullptr},
        // Parried.
        {64, 0, nullptr, 0, 3 * PX, 0x44000, -0x5000, 0, nullptr},
        // Struck by an effect's attack: it blinks out.
        {0, 0, nullptr, 0, PX, 2 * PX, 0, 2, "se_let 267"},
        // Struck by an effect that is not a ball: it blinks out too.
        {0, 1, EFFECT_SLOT(shot), 0, PX, 2 * PX, 0, 2, "se_let 267"},
    };
    for (const Case &c : cases) {
        ball->routine_no[1] = 0;
        ball->rl_flag = 1;
        ball->mvxy.a[0].sp = PX;
        ball->mvxy.a[1].sp = 2 * PX;
        ball->mvxy.d[1].sp = 0;
        ball->hf.hit.player = c.player;
        ball->hf.hit.effect = c.effect;
        ball->hit_adrs = c.by;
        if (c.player == 0 && c.effect == 0) ball->routine_no[1] = 1;
        ef_calls.clear();
        hf_pass(3);
        EXPECT_EQ(ball->rl_flag, c.rl) << (int)c.player;
        EXPECT_EQ(ball->mvxy.a[0].sp, c.x_speed) << (int)c.player;
        EXPECT_EQ(ball->mvxy.a[1].sp, c.y_speed) << (int)c.player;
        EXPECT_EQ(ball->mvxy.d[1].sp, c.y_accel) << (int)c.player;
        EXPECT_EQ(ball->routine_no[1], c.phase) << (int)c.player;
        EXPECT_EQ(ball->hf.hit_flag, 0);
        EXPECT_EQ(((WORK_Other *)ball)->refrected, 1);
        if (c.sound) {
            EXPECT_TRUE(called(c.sound)) << c.sound;
        }
    }
    // A fighter's strike makes no sound of the ball's own.
    ball->routine_no[1] = 1;
    ball->dmg_work_id = 1;
    ef_calls.clear();
    hf_pass(3);
    EXPECT_FALSE(called("se_let 267"));
}

TEST_F(Ball, TheOwnerStrikesItAtTheOpponent) {
    WORK *o = &plw[0].wu;
    o->routine_no[1] = 4;
    o->routine_no[2] = 30;
    o->cg_type = 40;
    hf_overlap = 3;
    hf_pass(3);
    EXPECT_EQ(o->cmwk[7], 1);
    EXPECT_EQ(ball->type, 0);
    EXPECT_EQ(ball->routine_no[2], 1);
    o->cg_type = 0;
    hf_pass(3);
    EXPECT_EQ(ball->disp_flag, 0);  // held, hidden
    o->cmwk[6] = 1;
    hf_pass(3);
    EXPECT_EQ(ball->routine_no[2], 0);
    EXPECT_EQ(ball->type, 1);
    EXPECT_EQ(ball->disp_flag, 1);
    EXPECT_TRUE(called("anim 0 118"));
    // It flies 40 frames to the opponent, 48 px up.
    for (int i = 0; i < 39; i++) hf_pass(3);
    EXPECT_NEAR(ball->xyz[0].disp.pos, 400, 2);
    EXPECT_NEAR(ball->xyz[1].disp.pos, 48, 2);
}

// Struck at the opponent, the ball comes down on it 48 px up in 40 frames,
// either facing; an opponent less than 32 px ahead of the ball is aimed 32 px
// past, so the ball does not drop short of it.
TEST(BallAim, TheOwnersStrikeAimsAtTheOpponentOrPastItWhenClose) {
    struct {
        const char *what;
        s8 facing;
        s16 owner_x, opponent_x, lands;
    } cases[] = {
        {"right, far", 1, 200, 400, 400},
        {"right, 20 px ahead", 1, 200, 230, 262},
        {"left, far", 0, 400, 200, 200},
        {"left, 20 px ahead", 0, 400, 370, 338},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        fo_reset();
        WORK *o = &plw[0].wu;
        plw[0].player_number = 12;
        o->rl_flag = c.facing;
        o->xyz[0].disp.pos = o->position_x = c.owner_x;
        plw[1].wu.xyz[0].disp.pos = plw[1].wu.position_x = c.opponent_x;
        ASSERT_EQ(effect_D7_init(&plw[0]), 0);
        WORK *ball = &fo_find(137)->wu;
        hf_pass(3);
        o->routine_no[1] = 4;
        o->routine_no[2] = 30;
        o->cg_type = 40;
        hf_overlap = 3;
        hf_pass(3);
        ASSERT_EQ(ball->routine_no[2], 1);
        o->cg_type = 0;
        o->cmwk[6] = 1;
        hf_pass(3);
        ASSERT_EQ(ball->type, 1);
        for (int i = 0; i < 39; i++) hf_pass(3);
        EXPECT_NEAR(ball->xyz[0].disp.pos, c.lands, 2);
        EXPECT_NEAR(ball->xyz[1].disp.pos, 48, 2);
    }
}

// The owner's striking frame takes the ball only while the ball has not
// bounced (its shadow still on) and the owner's success count is the one it
// had when the ball was made; on a wrong frame marker nothing happens either.
TEST_F(Ball, TheOwnersStrikeNeedsItsFrameTheShadowAndTheSameSuccessCount) {
    struct {
        const char *what;
        void (*change)(WORK *ball);
        bool taken;
    } cases[] = {
        {"as made", [](WORK *) {}, true},
        {"bounced: shadow off", [](WORK *b) { b->kage_flag = 0; }, false},
        {"a success since", [](WORK *) { plw[0].tk_success += 1; }, false},
        {"another frame marker", [](WORK *) { plw[0].wu.cg_type = 41; }, false},
        {"another attack of the owner", [](WORK *) { plw[0].wu.routine_no[2] = 31; }, false},
        {"the boxes apart", [](WORK *) { hf_overlap = 0; }, false},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        WORK *o = &plw[0].wu;
        o->routine_no[1] = 4;
        o->routine_no[2] = 30;
        o->cg_type = 40;
        hf_overlap = 3;
        c.change(ball);
        hf_pass(3);
        EXPECT_EQ(o->cmwk[7], c.taken ? 1 : 0);
        EXPECT_EQ(ball->routine_no[2], c.taken ? 1 : 0);
    }
}

// A ball the owner holds drops from its hand when the owner leaves its attack
// before striking it.
TEST_F(Ball, AHeldBallDropsWhenTheOwnerLeavesItsAttack) {
    WORK *o = &plw[0].wu;
    o->routine_no[1] = 4;
    o->routine_no[2] = 30;
    o->cg_type = 40;
    hf_overlap = 3;
    hf_pass(3);
    ASSERT_EQ(ball->routine_no[2], 1);
    o->routine_no[1] = 1;
    o->xyz[0].disp.pos = 230;
    o->xyz[1].disp.pos = 4;
    hf_pass(3);
    EXPECT_EQ(ball->routine_no[2], 0);
    EXPECT_EQ(ball->disp_flag, 1);
    EXPECT_EQ(ball->type, 1);
    EXPECT_EQ(ball->xyz[0].disp.pos, 230);
    EXPECT_EQ(ball->xyz[1].disp.pos, 140);
    EXPECT_EQ(ball->mvxy.a[0].sp, 0x18000);
    EXPECT_EQ(ball->mvxy.a[1].sp, 0x20000);
    EXPECT_EQ(ball->mvxy.d[0].sp, 0);
    EXPECT_EQ(ball->mvxy.d[1].sp, -0x6800);
}

// Struck by an effect's attack the ball blinks for its 8 frames, then hides
// and ends.
TEST_F(Ball, AStruckBallBlinksEightFramesThenEnds) {
    ball->routine_no[1] = 1;
    hf_pass(3);
    ASSERT_EQ(ball->routine_no[1], 2);
    ASSERT_EQ(ball->disp_flag, 2);
    for (int i = 0; i < 7; i++) hf_pass(3);
    EXPECT_EQ(ball->routine_no[0], 1);
    EXPECT_EQ(ball->disp_flag, 2);
    hf_pass(3);
    EXPECT_EQ(ball->routine_no[0], 2);
    EXPECT_EQ(ball->disp_flag, 0);
    EXPECT_EQ(ball->type, 0);
}

TEST_F(Ball, NoStrikeOnceTheOwnerScoredAnotherHit) {
    WORK *o = &plw[0].wu;
    o->routine_no[1] = 4;
    o->routine_no[2] = 30;
    o->cg_type = 40;
    hf_overlap = 3;
    plw[0].tk_success = 1;
    hf_pass(3);
    EXPECT_EQ(o->cmwk[7], 0);
    EXPECT_EQ(ball->type, 1);
}

TEST_F(Ball, OneAtATime) {
    EXPECT_EQ(my_ball_live_check(&plw[0]), 1);
    EXPECT_EQ(effect_D7_init(&plw[0]), -1);
    EXPECT_EQ(my_ball_live_check(&plw[1]), 0);
}

// ---- Sweat ----------------------------------------------------------------

TEST(Sweat, DropsFanOutAndGo) {
    fo_reset();
    plw[0].wu.direction = 4;
    ef_random = {2, 1, 1};
    ASSERT_EQ(setup_ase_extra(&plw[0], 2), 0);
    ASSERT_EQ(hf_count(165), 5);
    const s16 dir[5] = {1, -2, 2, 34, 0};  // row a & 3 = 2
    for (int i = 0; i < 5; i++) {
        WORK *d = &fo_find(165, i)->wu;
        EXPECT_EQ(d->direction, (dir[i] + 16) & 63) << i;
        EXPECT_EQ(d->position_z, 21);
    }
    WORK *d = &fo_find(165)->wu;
    hf_pass(3);
    EXPECT_TRUE(called("anim 0 9"));
    EXPECT_EQ(d->my_col_code, 0x2020);
    // Hidden while the hit marks are paused; gone with its animation.
    ef_draws.clear();
    Pause_Hit_Marks = 1;
    hf_pass(3);
    EXPECT_TRUE(ef_draws.empty());
    Pause_Hit_Marks = 0;
    for (int i = 0; i < 12; i++) hf_pass(3);
    EXPECT_EQ(hf_count(165), 0);

    fo_reset();
    EXPECT_EQ(setup_ase_extra(&plw[0], 0), 0);
    EXPECT_EQ(setup_ase_extra(&plw[0], 4), -1);
    EXPECT_EQ(hf_count(165), 0);
}

// ---- Ends on a kill ---------------------------------------------------------

// A kill request, or kill flag 0 of the fight objects, ends the rose, a petal
// or the ball on its next pass: hidden and no longer queued; the pass after
// marks it done and the third gives its slot back. A suction's wind sprite
// ends the same way on kill flag 6 or when its suction is killed.
TEST(FightObjectEnds, AKillHidesTheObjectAndFreesItsSlotTwoPassesLater) {
    enum How { REQUEST, FLAG_0, FLAG_6, SUCTION_KILLED };
    struct Case {
        const char *name;
        s16 id;
        How how;
    } cases[] = {
        {"rose", 135, REQUEST},  {"rose", 135, FLAG_0}, {"petal", 136, REQUEST},
        {"petal", 136, FLAG_0},  {"ball", 137, REQUEST}, {"ball", 137, FLAG_0},
        {"wind", 163, REQUEST},  {"wind", 163, FLAG_6}, {"wind", 163, SUCTION_KILLED},
    };
    const char *const how_name[4] = {"", " (kill flag)", " (kill flag 6)", " (suction killed)"};
    for (const Case &c : cases) {
        fo_reset();
        if (c.id == 137) plw[0].player_number = 12;  // the ball's fighter
        if (c.id == 163) plw[0].wu.routine_no[1] = 4;  // the suction's attack
        s32 made = c.id == 135   ? effect_D5_init(&plw[0])
                   : c.id == 136 ? effect_D6_init(&plw[0].wu, 0, 256, -64, 16)
                   : c.id == 137 ? effect_D7_init(&plw[0])
                                 : effect_D4_init(&plw[0], 0);  // with its two winds
        ASSERT_EQ(made, 0) << c.name;
        WORK *w = &fo_find(c.id)->wu;
        hf_pass(3);
        hf_pass(3);
        ASSERT_EQ(w->routine_no[0], 1) << c.name;
        // The suction ends with its winds; count only the object's own slot.
        int in_use = 128 - frwctr;
        if (c.id == 163) in_use = 1;
        auto used = [&] { return c.id == 163 ? (int)w->be_flag : 128 - frwctr; };
        size_t drawn = ef_draws.size();
        std::string slot = "draw " + std::to_string(w->myself);
        switch (c.how) {
        case REQUEST: w->dead_f = 1; break;
        case FLAG_0: Suicide[0] = 1; break;
        case FLAG_6: Suicide[6] = 1; break;
        case SUCTION_KILLED: fo_find(134)->wu.dead_f = 1; break;
        }
        hf_pass(3);
        EXPECT_EQ(w->disp_flag, 0) << c.name << how_name[c.how];
        EXPECT_EQ(w->routine_no[0], 2) << c.name << how_name[c.how];
        if (c.id != 163) {
            EXPECT_EQ(ef_draws.size(), drawn) << c.name << how_name[c.how];
        }
        EXPECT_EQ(std::count(ef_draws.begin() + (long)drawn, ef_draws.end(), slot), 0) << c.name << how_name[c.how];
        hf_pass(3);
        EXPECT_EQ(w->routine_no[0], 3) << c.name << how_name[c.how];
        EXPECT_EQ(used(), in_use) << c.name << how_name[c.how];
        hf_pass(3);
        EXPECT_EQ(used(), in_use - 1) << c.name << how_name[c.how];
        // A request ends one wind; the flag and the suction end both.
        int left = c.id == 163 && c.how == REQUEST ? 1 : 0;
        EXPECT_EQ(fo_find(c.id, left), nullptr) << c.name << how_name[c.how];
        Suicide[0] = Suicide[6] = 0;
    }
}

TEST(FightObjectFreeze, EitherFreezeFlagHoldsEachObjectForItsFrame) {
    // A super-art stop holds the rose, the petals and the ball too; the
    // suction's time runs on through it and the wind and sweat ignore it.
    const char *const how[3] = {" under Game_pause", " under EXE_flag", " in a super-art stop"};
    struct Case {
        const char *name;
        s16 id;
    } cases[] = {
        {"suction", 134}, {"wind", 163}, {"rose", 135}, {"petal", 136}, {"ball", 137}, {"sweat drop", 165},
    };
    for (const Case &c : cases) {
        for (int flag = 0; flag < 3; flag++) {
            if (flag == 2 && (c.id < 135 || c.id > 137)) continue;
            SCOPED_TRACE(std::string(c.name) + how[flag]);
            fo_reset();
            plw[0].wu.routine_no[1] = 4;      // the suction's attack
            plw[1].wu.xyz[0].disp.pos = 300;  // within its pull
            if (c.id == 137) plw[0].player_number = 12;
            s32 made = c.id == 134 || c.id == 163 ? effect_D4_init(&plw[0], 0)
                       : c.id == 135              ? effect_D5_init(&plw[0])
                       : c.id == 136              ? effect_D6_init(&plw[0].wu, 0, 256, -64, 16)
                       : c.id == 137              ? effect_D7_init(&plw[0])
                                                  : setup_ase_extra(&plw[0], 3);
            ASSERT_EQ(made, 0);
            WORK *w = &fo_find(c.id)->wu;
            hf_pass(3);
            hf_pass(3);
            ASSERT_EQ(w->routine_no[0], 1);
            WORK before = *w;
            PLW opponent = plw[1];
            int steps = ef_steps[w->myself];
            if (flag == 0) Game_pause = 1;
            if (flag == 1) EXE_flag = 1;
            if (flag == 2) ef_sa_stop = 1;
            hf_pass(3);
            EXE_flag = Game_pause = 0;
            ef_sa_stop = 0;
            before.timing = w->timing;  // the pool's pass stamp
            EXPECT_EQ(memcmp(&before, w, sizeof before), 0) << "the object moved, counted or animated";
            EXPECT_EQ(ef_steps[w->myself], steps);
            EXPECT_EQ(memcmp(&opponent, &plw[1], sizeof opponent), 0) << "the opponent was pulled";
            // And it goes on on the next frame.
            hf_pass(3);
            before.timing = w->timing;
            EXPECT_NE(memcmp(&before, w, sizeof before), 0);
        }
    }
}

// A drop whose animation outlasts its speed stops where the speed ran out:
// the deceleration never takes the speed below 0, so it never drifts back.
TEST(Sweat, ADropStopsWhenItsSpeedRunsOut) {
    fo_reset();
    ef_random = {2, 1, 1};
    ef_anims[8] = ef_anims[9] = {{40, 0, 0}};
    ASSERT_EQ(setup_ase_extra(&plw[0], 2), 0);
    ASSERT_EQ(hf_count(165), 5);
    for (int i = 0; i < 20; i++) hf_pass(3);
    ASSERT_EQ(hf_count(165), 5);
    for (int i = 0; i < 5; i++) {
        WORK *d = &fo_find(165, i)->wu;
        EXPECT_EQ(d->dir_old, 0) << i;
        const s32 x = d->xyz[0].cal, y = d->xyz[1].cal;
        hf_pass(3);
        EXPECT_EQ(d->xyz[0].cal, x) << i;
        EXPECT_EQ(d->xyz[1].cal, y) << i;
    }
    ef_anims.erase(8);
    ef_anims.erase(9);
}
