// The normal states on the real interpreter over the minimal fight set and
// motion rows of the test's own: walks, air jumps, parries, throw escapes,
// poses, drawing order and the guarded state dispatch.
#include "player_fixture.h"

#include "EFFECT.h"
#include "PLPNM.h"
#include "PLS03.h"
#include "sel_pl.h"
#include "texcash.h"
#include "tests/support/ks_test_run.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The minimal set with an air-jump target row: jump state 21's motion (9)
// moves 5 pixels a frame along and rises 5.
ks_fix_chardata jump_set(int16_t x) {
    ks_fix_chardata cd = ks_fix_minimal_fight_set();
    cd.mvxy[9] = {(int16_t)(x * 256), 0, 0, 5 * 256, -256, 0};
    return cd;
}

// An animation of the movement set, added to the set: frame types and
// durations, with the landing point at `landing` (1-based, 0 none) and the
// last frame held.
void put_anim(ks_fix_chardata &cd, int anim, std::vector<ks_fix_cd_entry> frames, int16_t landing = 0) {
    ks_fix_cd_table &nm = cd.anim[0];
    ks_fix_cd_stream s;
    if (landing) s.entries.push_back(ks_fix_cd_O(16, 0, (int16_t)anim, (int16_t)(landing + 1)));
    for (const ks_fix_cd_entry &e : frames) s.entries.push_back(e);
    s.entries.push_back(ks_fix_cd_O(2, 0, 0, (int16_t)s.entries.size()));
    if (nm.anims.size() <= (size_t)anim) nm.anims.resize((size_t)anim + 1, 0);
    nm.anims[(size_t)anim] = (int)nm.streams.size();
    nm.streams.push_back(s);
}

// Ground-effect objects (dust, kind 166) working for this fighter.
int g6_count(const PLW *p) { return effects_working_for(166, p); }

// Frames until the step leaves `step` (at most `limit`); the x moved on each
// of them.
std::vector<int> run_step(PLW *p, s16 state, s16 step, int limit = 40) {
    std::vector<int> moves;
    while ((int)moves.size() < limit && p->wu.routine_no[2] == state && p->wu.routine_no[3] == step) {
        s16 x = p->wu.xyz[0].disp.pos;
        Player_normal(p);
        moves.push_back(p->wu.xyz[0].disp.pos - x);
    }
    return moves;
}

class NormalStates : public PlayerFixture {
  protected:
    static void enter(PLW *p, s16 state) {
        p->wu.routine_no[1] = 0;
        p->wu.routine_no[2] = state;
        p->wu.routine_no[3] = 0;
    }
};

TEST_F(NormalStates, WalkStartsAtHalfSpeed) {
    PLW *p = &plw[0];
    enter(p, 3);
    s16 x = p->wu.xyz[0].disp.pos;
    Player_normal(p);
    EXPECT_EQ(p->wu.xyz[0].disp.pos, x + 1);
    Player_normal(p);
    EXPECT_EQ(p->wu.xyz[0].disp.pos, x + 3);
    Player_normal(p);
    EXPECT_EQ(p->wu.xyz[0].disp.pos, x + 5);
    // Backward walk: full speed at once, away from the facing.
    enter(&plw[1], 4);
    x = plw[1].wu.xyz[0].disp.pos;
    Player_normal(&plw[1]);
    EXPECT_EQ(plw[1].wu.xyz[0].disp.pos, x + 1); // -384/256 along facing left
}

TEST_F(NormalStates, AirJumpScalesItsSpeedTowardZero) {
    for (int16_t speed : {5, -5}) {
        ASSERT_TRUE(fight_setup(jump_set(speed)));
        PLW *p = &plw[0];
        p->cp = &wcp[0];
        p->wu.rl_flag = p->wu.rl_waza = 1;
        p->jpdir = 1;
        enter(p, 53);
        Player_normal(p); // animation 49 (the generic end)
        for (int i = 0; i < 3 && p->wu.routine_no[2] == 53; i++) Player_normal(p);
        ASSERT_EQ(p->wu.routine_no[2], 21) << speed;
        EXPECT_EQ(p->wu.routine_no[3], 1);
        EXPECT_EQ(p->wu.mvxy.a[0].real.h, speed > 0 ? 3 : -3);
        EXPECT_EQ(p->wu.mvxy.a[1].real.h, 4);
        EXPECT_EQ(p->extra_jump, 1);
    }
}

// An attack falling back into a jump restarts the jump of its pattern
// state's group (two pattern states a jump), or the straight jump outside
// the jump patterns, and moves once.
TEST_F(NormalStates, JumpRestartFollowsThePatternState) {
    const struct {
        s16 ps, anim, row;
    } rows[] = {{14, 17, 6},  {15, 17, 6},  {16, 18, 7},  {20, 14, 9}, {29, 21, 13},
                {30, 22, 14}, {13, 15, 10}, {31, 15, 10}, {0, 15, 10}};
    ks_fix_chardata cd = ks_fix_minimal_fight_set();
    for (int16_t row = 6; row <= 14; row++) cd.mvxy[(size_t)row] = {(int16_t)(row * 256), 0, 0, 0, 0, 0};
    ASSERT_TRUE(fight_setup(cd));
    for (const auto &r : rows) {
        PLW *p = &plw[0];
        p->wu.rl_flag = 1;
        p->wu.xyz[0].disp.pos = 424;
        Normal_18000_init_unit(p, r.ps);
        EXPECT_EQ(p->wu.char_index, r.anim) << r.ps;
        EXPECT_EQ(p->wu.mvxy.index, r.row) << r.ps;
        EXPECT_EQ(p->wu.xyz[0].disp.pos, 424 + r.row) << r.ps;
    }
}

// The jump after a wall jump (52) or an air jump (53) starts its animation
// at once: the first frame ends on the frame of the change.
// The wall jump (animation 48) and the air jump (49) play their animation to
// its end (here three frames, then the end frame) before the jump starts.
TEST_F(NormalStates, JumpAfterWallOrAirJumpStartsPastItsFirstFrame) {
    for (s16 state : {52, 53}) {
        ks_fix_chardata cd = jump_set(5);
        ks_fix_cd_table &nm = cd.anim[0];
        ks_fix_cd_stream s;
        s.entries = {ks_fix_cd_A(0, 30, 1), ks_fix_cd_A(20, 30, 1), ks_fix_cd_O(2, 0, 0, 1)};
        if (nm.anims.size() < 15) nm.anims.resize(15, 0);
        nm.anims[14] = (int)nm.streams.size();
        nm.streams.push_back(s);
        for (int anim : {48, 49}) put_anim(cd, anim, {ks_fix_cd_A(0, 2, 1), ks_fix_cd_A(0, 1, 1), ks_fix_cd_A(255, 1, 1)});
        ASSERT_TRUE(fight_setup(cd));
        PLW *p = &plw[0];
        p->cp = &wcp[0];
        p->wu.rl_flag = p->wu.rl_waza = 1;
        p->jpdir = 1;
        enter(p, state);
        Player_normal(p);
        int frames = 0;
        for (; frames < 10 && p->wu.routine_no[2] == state; frames++) Player_normal(p);
        EXPECT_EQ(frames, 3) << state; // the second frame of two, the third, then the end frame
        ASSERT_EQ(p->wu.routine_no[2], 21) << state;
        EXPECT_EQ(p->wu.char_index, 14) << state;
        EXPECT_EQ(p->wu.cg_type, 20) << state;
    }
}

// Only the hops turn to the opponent as they start; the slides and the plain
// back dash keep the facing they had. Forward, fighters 2, 8, 11, 12, 14 and
// 16 slide; back, 2, 11, 12, 14 and 16 slide and 3, 8, 10 and 15 only play
// the animation; every other fighter hops.
TEST_F(NormalStates, DashesTurnToTheOpponentOnlyWhenTheyHop) {
    const struct {
        s16 state;
        std::vector<int> keep_facing;
    } dashes[] = {{5, {2, 8, 11, 12, 14, 16}}, {6, {2, 11, 12, 14, 16, 3, 8, 10, 15}}};
    for (const auto &d : dashes) {
        for (s8 fighter = 0; fighter < 20; fighter++) {
            SetUp();
            PLW *p = &plw[0];
            p->player_number = fighter;
            p->wu.rl_flag = 0;
            p->wu.rl_waza = 1;
            enter(p, d.state);
            Player_normal(p);
            bool keeps = std::find(d.keep_facing.begin(), d.keep_facing.end(), fighter) != d.keep_facing.end();
            EXPECT_EQ(p->wu.rl_flag, keeps ? 0 : 1) << (int)fighter << " " << d.state;
            EXPECT_EQ(p->wu.routine_no[3], 1) << (int)fighter << " " << d.state;
        }
    }
}

// The dashes after their first frame: nothing moves until the frame signal
// 1, which moves the fighter once along its facing; a hop then flies to its
// landing and stands there, a slide moves every frame up to the next signal
// and then stops. Forward and back, both facings.
TEST_F(NormalStates, DashesMoveFromTheirSignal) {
    const struct {
        s8 fighter;
        s16 state;
        s8 facing;
        bool hop;
    } rows[] = {{0, 5, 1, true}, {0, 5, 0, true},  {2, 5, 1, false},
                {2, 5, 0, false}, {0, 6, 1, true}, {2, 6, 0, false}};
    for (const auto &r : rows) {
        ks_fix_chardata cd = ks_fix_minimal_fight_set();
        const std::vector<ks_fix_cd_entry> frames = {ks_fix_cd_A(0, 2, 1), ks_fix_cd_A(1, 1, 1), ks_fix_cd_A(0, 3, 1),
                                                     ks_fix_cd_A(1, 1, 1), ks_fix_cd_A(0, 60, 1)};
        put_anim(cd, 4, frames, 5);
        put_anim(cd, 5, frames, 5);
        const int16_t rise = r.hop ? 3 * 256 : 0, fall = r.hop ? -256 : 0;
        cd.mvxy[2] = {2 * 256, 0, 0, rise, fall, 0};
        cd.mvxy[3] = {-2 * 256, 0, 0, rise, fall, 0};
        ASSERT_TRUE(fight_setup(cd));
        PLW *p = &plw[0];
        p->cp = &wcp[0];
        p->player_number = r.fighter;
        p->wu.rl_flag = p->wu.rl_waza = r.facing;
        enter(p, r.state);
        const int step = (r.state == 5 ? 2 : -2) * (r.facing ? 1 : -1);
        const std::string what = std::to_string(r.state) + (r.hop ? " hop" : " slide") + " facing " +
                                 std::to_string(r.facing);
        Player_normal(p);
        ASSERT_EQ(p->wu.routine_no[3], 1) << what;
        EXPECT_EQ(run_step(p, r.state, 1), (std::vector<int>{0, step})) << what;
        ASSERT_EQ(p->wu.routine_no[3], 2) << what;
        EXPECT_EQ(p->wu.cg_type, 0) << what;
        if (r.hop) {
            EXPECT_EQ(p->wu.xyz[1].disp.pos, 3) << what;
            std::vector<int> flight = run_step(p, r.state, 2);
            EXPECT_EQ(flight, std::vector<int>(flight.size(), step)) << what;
            EXPECT_EQ(flight.size(), 8u) << what; // up from 3 pixels at 3, 2, 1 ... a frame
        } else {
            EXPECT_EQ(run_step(p, r.state, 2), std::vector<int>(4, step)) << what;
            EXPECT_EQ(p->wu.cg_type, 0) << what;
        }
        ASSERT_EQ(p->wu.routine_no[3], 3) << what;
        EXPECT_EQ(p->wu.xyz[1].disp.pos, 0) << what;
        EXPECT_EQ(run_step(p, r.state, 3, 5), std::vector<int>(5, 0)) << what;
        EXPECT_EQ(p->wu.rl_flag, r.facing) << what;
    }
    // The back dash of fighters 3, 8, 10 and 15 only plays its animation:
    // no motion entry, no move, even at its signals.
    for (s8 fighter : {3, 15}) {
        ks_fix_chardata cd = ks_fix_minimal_fight_set();
        put_anim(cd, 5, {ks_fix_cd_A(0, 2, 1), ks_fix_cd_A(1, 1, 1), ks_fix_cd_A(0, 60, 1)});
        cd.mvxy[3] = {-2 * 256, 0, 0, 0, 0, 0};
        ASSERT_TRUE(fight_setup(cd));
        PLW *p = &plw[0];
        p->cp = &wcp[0];
        p->player_number = fighter;
        p->wu.rl_flag = p->wu.rl_waza = 1;
        enter(p, 6);
        Player_normal(p);
        EXPECT_EQ(p->wu.char_index, 5) << (int)fighter;
        EXPECT_EQ(run_step(p, 6, 1, 6), std::vector<int>(6, 0)) << (int)fighter;
    }
}

TEST_F(NormalStates, ParryNegatesAPositiveDamageStop) {
    const struct {
        s16 state, dm_stop, dm_after;
        s8 dm_rl, rl_after;
    } rows[] = {{31, 12, -12, 0, 1}, {33, -5, -5, 1, 0}, {34, 7, -7, 0, 1}};
    for (const auto &r : rows) {
        SetUp();
        PLW *p = &plw[1];
        enter(p, r.state);
        p->wu.dm_stop = r.dm_stop;
        p->wu.dm_rl = r.dm_rl;
        p->wu.vital_new = 100;
        p->wu.dm_vital = 3;
        Player_normal(p);
        EXPECT_EQ(p->wu.hit_stop, r.dm_after) << r.state; // the stop is applied negated
        EXPECT_EQ(p->wu.dm_stop, 0) << r.state;
        EXPECT_EQ(p->wu.rl_flag, r.rl_after) << r.state;
        EXPECT_EQ(p->wu.vital_new, 97) << r.state;
        EXPECT_EQ(p->guard_chuu, r.state - 26) << r.state; // guard kinds 5..8
    }
}

// After the first frame of a parry the animation jumps to its wait point (the
// frame of type 6 here); on the ground it then only animates, in the air it
// flies on, drifting the way it drifted before even when the parry turned
// it round, and stands once it lands. Drawn at the reaction priority.
TEST_F(NormalStates, ParriesGoToTheirWaitPointAndTheAirOneFliesOn) {
    const struct {
        s16 state;
        s8 facing, dm_rl; // the parry faces away from dm_rl
    } rows[] = {{31, 1, 1}, {33, 0, 0}, {34, 1, 1}, {34, 1, 0}, {35, 0, 0}, {35, 0, 1}};
    for (const auto &r : rows) {
        ks_fix_chardata cd = ks_fix_minimal_fight_set();
        const std::vector<ks_fix_cd_entry> frames = {ks_fix_cd_A(0x84, 1, 1), ks_fix_cd_A(0, 5, 1),
                                                     ks_fix_cd_A(6, 60, 1), ks_fix_cd_A(0, 60, 1)};
        for (int anim = 24; anim <= 27; anim++) put_anim(cd, anim, frames, 4);
        ASSERT_TRUE(fight_setup(cd));
        PLW *p = &plw[1];
        p->cp = &wcp[1];
        enter(p, r.state);
        p->wu.rl_flag = r.facing;
        p->wu.dm_rl = r.dm_rl;
        p->wu.vital_new = 100;
        const bool air = r.state >= 34;
        const std::string what = std::to_string(r.state) + " facing " + std::to_string(r.facing) + " dm_rl " +
                                 std::to_string(r.dm_rl);
        if (air) {
            // Drifting 2 pixels a frame to the right and falling.
            p->wu.xyz[1].disp.pos = 30;
            p->wu.mvxy.a[0].sp = (r.facing ? 2 : -2) * 0x10000;
            p->wu.mvxy.a[1].sp = -2 * 0x10000;
            p->wu.mvxy.d[1].sp = -0x10000;
        }
        Player_normal(p);
        ASSERT_EQ(p->wu.routine_no[3], 1) << what;
        EXPECT_EQ(p->wu.rl_flag, r.dm_rl == 0) << what;
        EXPECT_EQ(run_step(p, r.state, 1), std::vector<int>{0}) << what;
        ASSERT_EQ(p->wu.routine_no[3], 2) << what;
        if (!air) {
            EXPECT_EQ(p->wu.next_z, 32) << what; // the reaction priority
            EXPECT_EQ(p->wu.cg_type, 6) << what;
            EXPECT_EQ(run_step(p, r.state, 2, 5), std::vector<int>(5, 0)) << what;
            continue;
        }
        Player_normal(p);
        EXPECT_EQ(p->wu.cg_type, 6) << what;
        std::vector<int> flight = run_step(p, r.state, 2);
        // From 30 pixels up, the fall of 2 a frame turned into a rise of 0.6.
        EXPECT_EQ(flight, std::vector<int>(8, 2)) << what;
        ASSERT_EQ(p->wu.routine_no[3], 3) << what;
        EXPECT_EQ(p->wu.xyz[1].disp.pos, 0) << what;
        EXPECT_EQ(p->wu.next_z, 32) << what; // the reaction priority
        EXPECT_EQ(run_step(p, r.state, 3, 3), std::vector<int>(3, 0)) << what;
    }
}

TEST_F(NormalStates, ThrowEscapeStatesByHeight) {
    // The escaper (47, 49) and the thrower (48, 50).
    const struct {
        s16 state, hit_stop, hit_quake;
        s16 y_before, y_after;
    } rows[] = {{47, -18, 0, 6, 0}, {48, -17, 8, 6, 0}, {49, -18, 0, 20, 20}, {50, -17, 8, 20, 20}};
    for (const auto &r : rows) {
        SetUp();
        PLW *p = &plw[0];
        enter(p, r.state);
        p->wu.xyz[1].disp.pos = r.y_before;
        p->wu.dm_stop = 5;
        Player_normal(p);
        EXPECT_EQ(p->wu.hit_stop, r.hit_stop) << r.state;
        EXPECT_EQ(p->wu.hit_quake, r.hit_quake) << r.state;
        EXPECT_EQ(p->wu.dm_stop, 0) << r.state;
        EXPECT_EQ(p->wu.xyz[1].disp.pos, r.y_after) << r.state;
        EXPECT_EQ(p->wu.routine_no[3], 1) << r.state;
    }
}

// After the first frame of a throw escape: the animation jumps to its wait
// point, the fighter stands still until the frame signal 1, which moves it
// once (with dust unless it is the escaper in the air); the ground escaper
// and both airborne fighters then fly to their landing and stand, the
// ground thrower slides on with its speed every frame. Both facings.
TEST_F(NormalStates, ThrowEscapeStepsFromTheWaitPoint) {
    const struct {
        s16 state;
        s8 facing;
        s16 y;
        int flight; // frames of step 3 (0: the thrower's slide, which stays)
        int dust;
    } rows[] = {{47, 1, 0, 1, 1}, {47, 0, 0, 1, 1}, {48, 1, 0, 0, 1},
                {49, 0, 20, 7, 0}, {50, 1, 20, 7, 1}, {50, 0, 20, 7, 1}};
    for (const auto &r : rows) {
        ks_fix_chardata cd = ks_fix_minimal_fight_set();
        // The first frame marks entry 4 (the third frame) as the wait point.
        const std::vector<ks_fix_cd_entry> frames = {ks_fix_cd_A(0x84, 1, 1), ks_fix_cd_A(0, 5, 1),
                                                     ks_fix_cd_A(0, 2, 1), ks_fix_cd_A(1, 1, 1), ks_fix_cd_A(0, 60, 1)};
        for (int anim = 43; anim <= 46; anim++) put_anim(cd, anim, frames, 5);
        for (int row = 26; row <= 29; row++)
            cd.mvxy[(size_t)row] = {-2 * 256, 0, 0, 0, (int16_t)(row < 28 ? 0 : -256), 0};
        ASSERT_TRUE(fight_setup(cd));
        effect_work_init();
        PLW *p = &plw[0];
        p->cp = &wcp[0];
        p->wu.rl_flag = p->wu.rl_waza = r.facing;
        enter(p, r.state);
        p->wu.xyz[1].disp.pos = r.y;
        const int step = r.facing ? -2 : 2;
        const std::string what = std::to_string(r.state) + " facing " + std::to_string(r.facing);
        const int dust_before = g6_count(p);
        Player_normal(p);
        EXPECT_EQ(run_step(p, r.state, 1), std::vector<int>{0}) << what;
        EXPECT_EQ(run_step(p, r.state, 2), (std::vector<int>{0, step})) << what;
        ASSERT_EQ(p->wu.routine_no[3], 3) << what;
        EXPECT_EQ(p->wu.cg_type, 0) << what;
        EXPECT_EQ(g6_count(p) - dust_before, r.dust) << what;
        if (r.flight == 0) {
            EXPECT_EQ(run_step(p, r.state, 3, 5), std::vector<int>(5, step)) << what;
            EXPECT_EQ(p->wu.routine_no[3], 3) << what;
            continue;
        }
        EXPECT_EQ(run_step(p, r.state, 3), std::vector<int>((size_t)r.flight, step)) << what;
        ASSERT_EQ(p->wu.routine_no[3], 4) << what;
        EXPECT_EQ(p->wu.xyz[1].disp.pos, 0) << what;
        EXPECT_EQ(run_step(p, r.state, 4, 3), std::vector<int>(3, 0)) << what;
    }
}

// The crouching turn faces the opponent and plays its own animation; the
// recoveries keep the animation that brought the fighter there and run it.
TEST_F(NormalStates, CrouchTurnFacesTheOpponentAndRecoveriesKeepTheirAnimation) {
    const struct {
        s16 state;
        s8 facing, rl_waza, rl_after;
        s16 anim_after;
    } rows[] = {{10, 0, 1, 1, 8},
                {10, 1, 0, 0, 8},
                {36, 0, 1, 0, KS_FIX_CD_GUARD_STAND},
                {37, 1, 0, 1, KS_FIX_CD_GUARD_STAND}};
    for (const auto &r : rows) {
        SetUp();
        PLW *p = &plw[0];
        set_char_move_init(&p->wu, 0, KS_FIX_CD_GUARD_STAND);
        enter(p, r.state);
        p->wu.rl_flag = r.facing;
        p->wu.rl_waza = r.rl_waza;
        Player_normal(p);
        EXPECT_EQ(p->wu.routine_no[3], 1) << r.state;
        EXPECT_EQ(p->wu.rl_flag, r.rl_after) << r.state;
        EXPECT_EQ(p->wu.char_index, r.anim_after) << r.state;
        // The guard stream's second frame (type 1) comes on the second frame.
        Player_normal(p);
        if (r.state != 10) {
            EXPECT_EQ(p->wu.cg_type, 1) << r.state;
        }
        EXPECT_EQ(p->wu.rl_flag, r.rl_after) << r.state;
    }
}

// A car of the bonus stage, as the opponent's object: its push box for every
// fighter starts `box_x` from the car's x and is `box_w` wide.
struct TestCar {
    WORK wu{};
    UNK_6 boxes[32]{};
    void place(PLW *opponent, s16 x, s16 box_x, s16 box_w) {
        wu.xyz[0].disp.pos = x;
        for (UNK_6 &b : boxes) b = UNK_6{{box_x, box_w, 0, 40}};
        wu.hosei_adrs = boxes;
        opponent->wu.my_effadrs = &wu;
    }
};

// The car stage's falls: 55 jumps away from the car's centre at four fifths
// of the fighter's move power (at least 3) and a third of its rise, 56 jumps
// toward the centre (forward or backward animation by the facing), 57 turns
// to the centre. Each then flies and lands on its step; 54 ends in the hop
// that matches its facing.
TEST_F(NormalStates, CarStageFallsFollowTheCarsCentre) {
    const struct {
        s16 state;
        s8 facing;
        s16 centre; // the car's centre, the fighter at 424
        s16 power;
        int dx;    // the first frame's move
        s8 rl_after;
        s16 anim_after;
        s16 landing_step;
    } rows[] = {
        {55, 1, 500, 10, -8, 1, 18, 2}, {55, 0, 500, 10, -8, 0, 18, 2}, {55, 1, 300, 4, 3, 1, 18, 2},
        {55, 0, 424, 2, 3, 0, 18, 2},  {56, 1, 500, 0, 2, 1, 16, 2},   {56, 0, 500, 0, 2, 0, 14, 2},
        {56, 1, 300, 0, -2, 1, 14, 2}, {57, 0, 500, 0, 0, 1, 50, 3},   {57, 1, 300, 0, 0, 0, 50, 3},
        {58, 1, 500, 0, 0, 1, 18, 2},
    };
    for (const auto &r : rows) {
        ks_fix_chardata cd = ks_fix_minimal_fight_set();
        const std::vector<ks_fix_cd_entry> flight = {ks_fix_cd_A(0, 60, 1), ks_fix_cd_A(0, 60, 1)};
        for (int anim : {14, 16, 18}) put_anim(cd, anim, flight, 2);
        // 57 waits a frame, then leaps at the frame signal 1.
        put_anim(cd, 50,
                 {ks_fix_cd_A(0, 1, 1), ks_fix_cd_A(0, 1, 1), ks_fix_cd_A(1, 1, 1), ks_fix_cd_A(0, 60, 1),
                  ks_fix_cd_A(0, 60, 1)},
                 5);
        cd.mvxy[7] = {0, 0, 0, 9 * 256, -256, 0};
        cd.mvxy[17] = {2 * 256, 0, 0, 3 * 256, -256, 0};
        cd.mvxy[18] = {0, 0, 0, 3 * 256, -256, 0};
        ASSERT_TRUE(fight_setup(cd));
        effect_work_init();
        PLW *p = &plw[0];
        p->cp = &wcp[0];
        TestCar car;
        car.place(&plw[1], (s16)(r.centre - 30), 10, 40);
        p->wu.xyz[0].disp.pos = 424;
        p->wu.rl_flag = r.facing;
        p->wu.rl_waza = 1;
        p->move_power = r.power;
        p->bs2_on_car = 1;
        p->wu.xyz[1].disp.pos = r.state == 57 ? 12 : 0;
        enter(p, r.state);
        const std::string what = std::to_string(r.state) + " facing " + std::to_string(r.facing) + " centre " +
                                 std::to_string(r.centre);
        s16 x = p->wu.xyz[0].disp.pos;
        Player_normal(p);
        EXPECT_EQ(p->wu.xyz[0].disp.pos - x, r.dx) << what;
        EXPECT_EQ(p->wu.rl_flag, r.rl_after) << what;
        EXPECT_EQ(p->wu.char_index, r.anim_after) << what;
        EXPECT_EQ(p->wu.routine_no[3], 1) << what;
        if (r.state == 55) {
            EXPECT_EQ(p->wu.xyz[1].disp.pos, 3) << what; // 9 / 3
        }
        if (r.state == 57) {
            EXPECT_EQ(p->wu.xyz[1].disp.pos, 0) << what;
            Player_normal(p); // a frame without the signal: it stays down
            EXPECT_EQ(p->wu.routine_no[3], 1) << what;
            EXPECT_EQ(p->wu.xyz[1].disp.pos, 0) << what;
            EXPECT_EQ(g6_count(p), 0) << what;
            Player_normal(p); // the signal: up and away
            EXPECT_EQ(p->wu.routine_no[3], 2) << what;
            EXPECT_EQ(p->wu.xyz[1].disp.pos, 3) << what;
        }
        for (int i = 0; i < 40 && p->wu.routine_no[3] < r.landing_step; i++) Player_normal(p);
        EXPECT_EQ(p->wu.routine_no[3], r.landing_step) << what;
        EXPECT_EQ(p->wu.xyz[1].disp.pos, 0) << what;
        EXPECT_EQ(p->bs2_on_car, r.state == 55 || r.state == 56 ? 0 : 1) << what;
        // Landed, it only animates and does not move again.
        x = p->wu.xyz[0].disp.pos;
        const u8 ctr = p->wu.cg_ctr;
        Player_normal(p);
        EXPECT_EQ(p->wu.routine_no[3], r.landing_step) << what;
        EXPECT_EQ(p->wu.xyz[0].disp.pos, x) << what;
        EXPECT_EQ(p->wu.xyz[1].disp.pos, 0) << what;
        EXPECT_EQ(ctr - p->wu.cg_ctr, 1) << what;
        plw[1].wu.my_effadrs = nullptr;
    }
    // Losing the footing: the jump-start pose, then the hop by the facing.
    for (s8 facing : {1, 0}) {
        ks_fix_chardata cd = ks_fix_minimal_fight_set();
        put_anim(cd, 12, {ks_fix_cd_A(0, 2, 1), ks_fix_cd_A(255, 1, 1)});
        ASSERT_TRUE(fight_setup(cd));
        PLW *p = &plw[0];
        p->cp = &wcp[0];
        p->wu.rl_flag = facing;
        p->wu.rl_waza = 1;
        enter(p, 54);
        for (int i = 0; i < 2; i++) {
            Player_normal(p);
            EXPECT_EQ(p->wu.routine_no[2], 54) << i;
        }
        Player_normal(p);
        EXPECT_EQ(p->wu.routine_no[2], facing ? 18 : 20);
        EXPECT_EQ(p->wu.routine_no[3], 0);
        EXPECT_EQ(p->wu.cg_type, 0);
    }
}

TEST_F(NormalStates, DrawingOrderOfTheSameCharacter) {
    const struct {
        s8 same;
        s16 state, z;
    } rows[] = {{1, 3, -1}, {1, 4, 1}, {1, 1, 1}, {0, 3, 0}, {0, 4, 0}};
    for (const auto &r : rows) {
        SetUp();
        PLW *p = &plw[0];
        p->wu.my_priority = 40;
        p->the_same_players = r.same;
        enter(p, r.state);
        Player_normal(p);
        EXPECT_EQ(p->wu.next_z, 40 + r.z) << (int)r.same << " " << r.state;
    }
}

// A frame's drawing mark places the fighter by the opponent's priority: just
// in front (mark 1) or behind (any other mark). The parry-gain reactions and
// the escaper's throw escape are drawn at 32 unless the opponent's own frame
// carries mark 2, and set the push flag for an attacker whose work id has a
// bit of 0xB.
TEST_F(NormalStates, DrawingMarksAndThePushFlagOfTheReactions) {
    const struct {
        s16 state;
        u16 own_mark;
        u8 opponent_mark;
        s16 work_id;
        s16 next_z;
        s8 push;
    } rows[] = {
        {1, 0, 0, 1, 40, 0},  {1, 1, 0, 1, 51, 0},  {1, 2, 0, 1, 47, 0},  {1, 3, 2, 1, 47, 0},
        {42, 0, 0, 1, 32, 1}, {42, 0, 1, 2, 32, 1}, {42, 0, 2, 8, 40, 1}, {42, 0, 0, 4, 32, 0},
        {42, 0, 0, 0, 32, 0}, {47, 0, 0, 1, 32, 1}, {47, 0, 2, 4, 40, 0}, {49, 0, 2, 3, 40, 1},
    };
    for (const auto &r : rows) {
        ks_fix_chardata cd = ks_fix_minimal_fight_set();
        ks_fix_cd_entry marked = ks_fix_cd_A(0, 60, 1);
        marked.f.se = (uint16_t)(r.own_mark << 2);
        for (int anim : {0, 38, 43, 45}) put_anim(cd, anim, {marked});
        ASSERT_TRUE(fight_setup(cd));
        PLW *p = &plw[0];
        p->cp = &wcp[0];
        p->wu.my_priority = 40;
        plw[1].wu.my_priority = 50;
        plw[1].wu.cg_prio = r.opponent_mark;
        p->wu.dm_work_id = r.work_id;
        p->wu.xyz[1].disp.pos = r.state == 49 ? 20 : 0;
        enter(p, r.state);
        Player_normal(p);
        const std::string what = std::to_string(r.state) + " marks " + std::to_string(r.own_mark) + "/" +
                                 std::to_string(r.opponent_mark) + " work " + std::to_string(r.work_id);
        ASSERT_EQ(p->wu.cg_prio, r.own_mark) << what;
        EXPECT_EQ(p->wu.next_z, r.next_z) << what;
        EXPECT_EQ(p->dm_hos_flag, r.push) << what;
    }
}

// Through the round set-up: fighter 0 against itself shares one priority, so
// the walker is drawn behind the one standing; against fighter 1 the
// priorities differ and each is drawn at its own.
TEST_F(NormalStates, DrawingOrderOfFighterZeroByOpponent) {
    const struct {
        s16 opponent;
        s8 same;
        s16 walker_z, stander_z; // offsets from the own priority
    } rows[] = {{0, 1, -1, 1}, {1, 0, 0, 0}};
    for (const auto &r : rows) {
        SetUp();
        My_char[0] = 0;
        My_char[1] = (u8)r.opponent;
        // The sprite caches are not under test: marked as made, the set-up
        // leaves them alone.
        const MTS_OK saved[3] = {mts_ok[3], mts_ok[4], mts_ok[6]};
        mts_ok[3].be = mts_ok[4].be = mts_ok[6].be = 1;
        effect_work_init();
        setup_base_and_other_data();
        mts_ok[3] = saved[0];
        mts_ok[4] = saved[1];
        mts_ok[6] = saved[2];
        for (int i = 0; i < 2; i++) {
            plw[i].cp = &wcp[i];
            plw[i].wu.next_z = 99;
        }
        EXPECT_EQ(plw[0].wu.my_priority == plw[1].wu.my_priority, r.same == 1) << r.opponent;
        EXPECT_EQ(plw[0].the_same_players, r.same) << r.opponent;
        EXPECT_EQ(plw[1].the_same_players, r.same) << r.opponent;
        enter(&plw[0], 3);
        enter(&plw[1], 1);
        Player_normal(&plw[0]);
        Player_normal(&plw[1]);
        EXPECT_EQ(plw[0].wu.next_z, plw[0].wu.my_priority + r.walker_z) << r.opponent;
        EXPECT_EQ(plw[1].wu.next_z, plw[1].wu.my_priority + r.stander_z) << r.opponent;
    }
}

TEST_F(NormalStates, PosesOnlyStandInTraining) {
    for (u8 mode : {3, 4}) {
        SetUp();
        Mode_Type = mode;
        enter(&plw[0], 40);
        enter(&plw[1], 41);
        plw[1].wu.vital_new = -1;
        Player_normal(&plw[0]);
        Player_normal(&plw[1]);
        EXPECT_EQ(plw[0].wu.routine_no[3], 9);
        EXPECT_EQ(plw[1].wu.routine_no[3], 9);
        EXPECT_EQ(plw[0].wu.next_z, 38);
        EXPECT_EQ(plw[1].wu.next_z, 34);
    }
}

// The training pose starts the standing animation over whatever plays,
// except for a loser whose vitality is below 0, which keeps its own.
TEST_F(NormalStates, TrainingPoseKeepsTheAnimationOfAKnockedOutLoser) {
    const struct {
        s16 state, vital;
        s16 anim_after;
    } rows[] = {{41, -1, KS_FIX_CD_WALK_F}, {41, 0, KS_FIX_CD_STAND}, {40, -1, KS_FIX_CD_STAND},
                {40, 50, KS_FIX_CD_STAND}};
    for (const auto &r : rows) {
        SetUp();
        Mode_Type = 3;
        PLW *p = &plw[0];
        set_char_move_init(&p->wu, 0, KS_FIX_CD_WALK_F);
        enter(p, r.state);
        p->wu.vital_new = r.vital;
        Player_normal(p);
        EXPECT_EQ(p->wu.routine_no[3], 9) << r.state << " " << r.vital;
        EXPECT_EQ(p->wu.char_index, r.anim_after) << r.state << " " << r.vital;
    }
}

TEST_F(NormalStates, PerFrameResetAndChainRecord) {
    PLW *p = &plw[0];
    enter(p, 1);
    p->tsukami_f = 1;
    p->cancel_timer = 2;
    p->high_jump_flag = 1;
    piyori_type[0].flag = 1;
    chainex_check[0][3] = 1;
    Player_normal(p);
    EXPECT_EQ(p->tsukami_f, 0);
    EXPECT_EQ(p->cancel_timer, 0);
    EXPECT_EQ(p->high_jump_flag, 0);
    EXPECT_EQ(piyori_type[0].flag, 0);
    EXPECT_EQ(chainex_check[0][3], 0);
    EXPECT_EQ(p->scr_pos_set_flag, 1);
    // The high-jump start keeps its flag; later steps keep the chain record.
    enter(p, 17);
    p->high_jump_flag = 1;
    p->wu.routine_no[3] = 1;
    chainex_check[0][3] = 1;
    Player_normal(p);
    EXPECT_EQ(p->high_jump_flag, 1);
    EXPECT_EQ(chainex_check[0][3], 1);
}

void run_state_59(void *) {
    plw[0].wu.routine_no[2] = 59;
    Player_normal(&plw[0]);
}

TEST_F(NormalStates, StateOutsideTheTableStops) {
    ks_run_result r = ks_test_child(run_state_59, nullptr);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("normal state out of range"), std::string::npos) << r.err;
}

} // namespace
