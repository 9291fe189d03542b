// State checks, facing and the hit code's direction functions on hand-set
// fighter records and command works.
#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "EFFECT.h"
#include "Game.h"
#include "PLCNT2.h"
#include "PLS01.h"
#include "SysDir.h"
#include "basics_fakes.h"

namespace {

// One pixel in the 16.16 fixed-point positions and speeds. The whole value is read through cal or
// sp and the pixel part through disp.pos or real.h, so a cal of 10 * kPx + 0x1234 shows as
// position 10.
constexpr s32 kPx = 65536;

// The 7 and the 5 are markers. A check that fires must clear both, so expect_state and
// expect_unchanged can tell a check that did nothing from one that entered the state the fighter
// was already in.
void state(PLW *pl, s16 s) {
    pl->wu.routine_no[1] = 7;
    pl->wu.routine_no[2] = s;
    pl->wu.routine_no[3] = 5;
}

// Entering a state writes its number to routine_no[2] and zeroes the entries on both sides, so the
// new state begins at phase 0 whatever phase the old one had reached.
void expect_state(const PLW *pl, s16 s) {
    EXPECT_EQ(pl->wu.routine_no[1], 0);
    EXPECT_EQ(pl->wu.routine_no[2], s);
    EXPECT_EQ(pl->wu.routine_no[3], 0);
}

// Goes with state(): it holds only if none of the three entries was written since, so a refused
// check may not leave a half-made change behind.
void expect_unchanged(const PLW *pl, s16 s) {
    EXPECT_EQ(pl->wu.routine_no[1], 7);
    EXPECT_EQ(pl->wu.routine_no[2], s);
    EXPECT_EQ(pl->wu.routine_no[3], 5);
}

// forward and back are the raw values placed in waza_flag[0] and waza_flag[1]. The state column is
// read only for rows that fire, so it is 0 in the others.
struct DashCase {
    const char *name;
    s16 forward, back;
    u8 lever_dir;
    u32 restrict_bits;
    s16 y;
    s32 fired;
    s16 state;
};

TEST(StateChecks, Dash) {
    // With both commands in, the lever picks the dash, and a neutral lever means forward. The
    // choice comes before the restriction: with bit 2 set and both commands given nothing fires,
    // rather than falling back to the back dash. A flag of -1 must count as no command, so testing
    // it for non-zero would not do.
    const DashCase cases[] = {
        {"both commands, neutral lever: forward", 5, 5, 0, 0, 0, 1, 5},
        {"both commands, lever back: back", 5, 5, 2, 0, 0, 1, 6},
        {"both commands, lever forward", 5, 5, 1, 0, 0, 1, 5},
        {"back command alone", 0, 3, 0, 0, 0, 1, 6},
        {"forward dash restricted", 5, 5, 0, 1u << 2, 0, 0, 0},
        {"back dash restricted", 0, 3, 0, 1u << 3, 0, 0, 0},
        {"slot the fighter lacks", -1, 0, 0, 0, 0, 0, 0},
        {"in the air", 5, 0, 0, 0, 10, 0, 0},
    };
    for (const DashCase &c : cases) {
        SCOPED_TRACE(c.name);
        basics_reset();
        // Fighter 1 is used so that the index matters: the commands go into fake_cp[1], and the
        // recorded call has to be "grade 1".
        PLW *pl = &plw[1];
        state(pl, 1);
        fake_cp[1].waza_flag[0] = c.forward;
        fake_cp[1].waza_flag[1] = c.back;
        fake_cp[1].lever_dir = c.lever_dir;
        pl->spmv_ng_flag = c.restrict_bits;
        pl->wu.xyz[1].disp.pos = c.y;
        EXPECT_EQ(check_F_R_dash(pl), c.fired);
        if (c.fired) {
            expect_state(pl, c.state);
            EXPECT_EQ(fake_calls, std::vector<std::string>{"grade 1"});
        } else {
            expect_unchanged(pl, 1);
            EXPECT_TRUE(fake_calls.empty());
        }
    }
    basics_reset();  // standing on the bonus car counts as the floor
    Bonus_Game_Flag = 20;
    fake_on_car = 1;
    plw[0].wu.xyz[1].disp.pos = 40;
    fake_cp[0].waza_flag[0] = 2;
    EXPECT_EQ(check_F_R_dash(&plw[0]), 1);
    // Off the car's roof, or the roof flag outside the car stage, is the air.
    const struct {
        u8 stage;
        s32 on_car;
    } off[] = {{20, 0}, {0, 1}};
    // Both conditions are needed for height 40 to count as ground: stage 20 without the roof flag
    // fails, and so does the roof flag on stage 0.
    for (const auto &r : off) {
        basics_reset();
        Bonus_Game_Flag = r.stage;
        fake_on_car = r.on_car;
        plw[0].wu.xyz[1].disp.pos = 40;
        fake_cp[0].waza_flag[0] = 2;
        EXPECT_EQ(check_F_R_dash(&plw[0]), 0) << (int)r.stage << " " << r.on_car;
    }
    Bonus_Game_Flag = 0;
}

struct JumpCase {
    const char *name;
    u16 sw_new;
    s16 high_cmd;
    u32 restrict_bits;
    s32 fired;
    s16 state;
    int counted;
};

TEST(StateChecks, JumpAndHighJump) {
    // The high jump is considered before the plain one. With its command in, bit 17 drops the
    // result to the plain jump, state 16, while bit 16 blocks just the plain jump, so state 17 is
    // still reached. Without up, bit 1 of sw_new, neither starts.
    const JumpCase cases[] = {
        {"up: jump", 1, 0, 0, 1, 16, 0},
        {"up with the high-jump command", 1, 4, 0, 1, 17, 1},
        {"high jump forbidden: plain jump", 1, 4, 1u << 17, 1, 16, 0},
        {"jumping forbidden", 1, 0, 1u << 16, 0, 0, 0},
        {"jumping forbidden, high jump applies", 1, 4, 1u << 16, 1, 17, 1},
        {"no up", 2, 4, 0, 0, 0, 0},
    };
    for (const JumpCase &c : cases) {
        SCOPED_TRACE(c.name);
        basics_reset();
        PLW *pl = &plw[0];
        state(pl, 1);
        // Any non-zero value will do: a jump that starts must reset the direction to 0, and that
        // could not be seen if it were 0 already.
        pl->jpdir = 2;
        fake_cp[0].sw_new = c.sw_new;
        fake_cp[0].waza_flag[2] = c.high_cmd;
        pl->spmv_ng_flag = c.restrict_bits;
        EXPECT_EQ(check_jump_ready(pl), c.fired);
        if (c.fired) {
            expect_state(pl, c.state);
            EXPECT_EQ(pl->jpdir, 0);
        } else {
            expect_unchanged(pl, 1);
        }
        // The high jump records one call and the plain jump none, so the size of the list also
        // tells which of the two paths ran.
        EXPECT_EQ(fake_calls.size(), (size_t)c.counted);
    }
    // The high jump alone needs up, its command and the ground.
    for (const auto &[up, cmd] : {std::pair{1, 0}, std::pair{0, 4}}) {
        basics_reset();
        state(&plw[0], 1);
        fake_cp[0].sw_new = (u16)up;
        fake_cp[0].waza_flag[2] = (s16)cmd;
        EXPECT_EQ(check_hijump_only(&plw[0]), 0) << up << " " << cmd;
        expect_unchanged(&plw[0], 1);
    }
    basics_reset();
    fake_cp[0].sw_new = 1;
    fake_cp[0].waza_flag[2] = 4;
    EXPECT_EQ(check_hijump_only(&plw[0]), 1);
    expect_state(&plw[0], 17);
    plw[0].wu.xyz[1].disp.pos = 3;  // in the air
    EXPECT_EQ(check_hijump_only(&plw[0]), 0);
    Bonus_Game_Flag = 20;  // on the car's roof: the floor only counts
    fake_on_car = 1;
    EXPECT_EQ(check_hijump_only(&plw[0]), 0);
    Bonus_Game_Flag = 0;
}

TEST(StateChecks, CrouchStandAndWalk) {
    basics_reset();
    PLW *pl = &plw[0];
    // Crouching and standing up read the same down bit in opposite senses, so for either lever
    // position exactly one of the two checks fires.
    fake_cp[0].sw_new = 2;
    EXPECT_EQ(check_bend_myself(pl), 1);
    expect_state(pl, 8);
    EXPECT_EQ(check_stand_up(pl), 0);
    fake_cp[0].sw_new = 0;
    EXPECT_EQ(check_bend_myself(pl), 0);
    EXPECT_EQ(check_stand_up(pl), 1);
    expect_state(pl, 7);

    // lever_dir is relative to the facing: 1 is forward and gives state 3, 2 is back and gives
    // state 4. The -1 marks the neutral lever, which starts no walk.
    const u8 lever[] = {0, 1, 2};
    const s16 walk[] = {-1, 3, 4};
    for (int i = 0; i < 3; i++) {
        state(pl, 1);
        fake_cp[0].lever_dir = lever[i];
        EXPECT_EQ(check_F_R_walk(pl), walk[i] > 0);
        if (walk[i] > 0) expect_state(pl, walk[i]);
    }

    // A walk goes on while the lever matches it, 1 with state 3 and 2 with state 4. On a mismatch
    // the fighter goes to state 1, or to state 9 when pat_status is 40, as in the last row, where
    // the lever points forward during a back walk.
    struct {
        u8 lever;
        s16 walking;
        u8 pat;
        s32 fired;
        s16 state;
    } leave[] = {{1, 3, 0, 0, 3}, {2, 4, 0, 0, 4}, {2, 3, 0, 1, 1}, {0, 4, 0, 1, 1}, {1, 4, 40, 1, 9}};
    for (auto &c : leave) {
        state(pl, c.walking);
        fake_cp[0].lever_dir = c.lever;
        pl->wu.pat_status = c.pat;
        EXPECT_EQ(check_walking_lv_dir(pl), c.fired);
        EXPECT_EQ(pl->wu.routine_no[2], c.state);
    }
}

// Fighter 0 at x0 facing `r0`, fighter 1 at x1 facing `r1`; start-of-frame
// positions the same.
void stand(s16 x0, s8 r0, s16 x1, s8 r1) {
    // Both the current and the start-of-frame x are set because the turn check reads the
    // opponent's old_pos. A test that needs the two to differ moves disp.pos after this call.
    plw[0].wu.xyz[0].disp.pos = plw[0].wu.old_pos[0] = x0;
    plw[0].wu.rl_flag = r0;
    plw[1].wu.xyz[0].disp.pos = plw[1].wu.old_pos[0] = x1;
    plw[1].wu.rl_flag = r1;
}

TEST(StateChecks, TurnRound) {
    basics_reset();
    PLW *pl = &plw[0];
    stand(100, 0, 100, 0);  // equal x: never turns
    EXPECT_EQ(check_turn_to_back(pl), 0);
    EXPECT_EQ(check_hurimuki(&pl->wu), 1);

    stand(100, 0, 150, 1);  // facing away from the opponent on its right
    // A leftover frame type. The turn has to clear it, or the new state could act on a frame type
    // that belongs to the old animation.
    pl->wu.cg_type = 9;
    EXPECT_EQ(check_hurimuki(&pl->wu), 0);
    EXPECT_EQ(check_turn_to_back(pl), 1);
    expect_state(pl, 2);
    EXPECT_EQ(pl->hurimukenai_flag, 1);
    EXPECT_EQ(pl->wu.cg_type, 0);
    EXPECT_EQ(check_turn_to_back(pl), 0);  // once per hold

    // The turn sets hurimukenai_flag and is refused while it stays set, so the test clears the
    // flag by hand before each further case. With down held the turn goes to the crouching state
    // 10 instead of 2.
    pl->hurimukenai_flag = 0;
    fake_cp[0].sw_new = 2;
    EXPECT_EQ(check_turn_to_back(pl), 1);
    expect_state(pl, 10);

    // The opponent's start-of-frame x decides, not where it is now.
    pl->hurimukenai_flag = 0;
    stand(100, 1, 150, 0);
    // The opponent now stands at 50, behind the fighter, but began the frame at 150, in front of
    // it. Reading the current x would cause a turn here.
    plw[1].wu.xyz[0].disp.pos = 50;
    EXPECT_EQ(check_turn_to_back(pl), 0);

    // Car stage: the facing the move wants against the real one.
    pl->hurimukenai_flag = 0;
    Bonus_Game_Flag = 20;
    // The opponent's start-of-frame x is still 150, in front of the fighter, so by position there
    // would be no turn. It comes from rl_waza 0 differing from rl_flag 1.
    pl->wu.rl_waza = 0;
    EXPECT_EQ(check_turn_to_back(pl), 1);
}

// The limit is inclusive and measured between the two x positions: with the fighter at 100 and
// distance index 0, an opponent at 148 is 48 away and triggers the guard, while one at 149 does
// not.
TEST(StateChecks, GuardStartsInsideTheGuardDistance) {
    struct Case {
        const char *name;
        s16 em_x;
        s8 em_facing;
        u8 caution, lever_dir;
        u16 sw_new;
        u32 restrict_bits;
        s32 fired;
        s16 state;
        // Facing right, towards the opponent, unless a row says otherwise. Just the last row does,
        // turning the fighter away so that the same threat starts no guard.
        s8 facing = 1;
    } cases[] = {
        {"48 pixels", 148, 0, 1, 2, 0, 0, 1, 27},
        {"49 pixels", 149, 0, 1, 2, 0, 0, 0, 0},
        {"crouching", 130, 0, 1, 2, 2, 0, 1, 29},
        {"opponent not attacking", 130, 0, 0, 2, 0, 0, 0, 0},
        {"lever not back", 130, 0, 1, 1, 0, 0, 0, 0},
        {"up held", 130, 0, 1, 2, 1, 0, 0, 0},
        {"opponent faces away", 130, 1, 1, 2, 0, 0, 0, 0},
        {"guarding forbidden", 130, 0, 1, 2, 0, 1u << 4, 0, 0},
        {"facing away itself", 130, 0, 1, 2, 0, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        basics_reset();
        omop_guard_distance_ix[0] = 0;
        PLW *pl = &plw[0];
        state(pl, 1);
        stand(100, c.facing, c.em_x, c.em_facing);
        plw[1].caution_flag = c.caution;
        fake_cp[0].lever_dir = c.lever_dir;
        fake_cp[0].sw_new = c.sw_new;
        pl->spmv_ng_flag = c.restrict_bits;
        fake_dir32 = 0;  // the attack box does not call for the second posture
        EXPECT_EQ(check_defense_lever(pl), c.fired);
        if (c.fired) expect_state(pl, c.state);
        // check_em_catt covers distance, facings, lever and the opponent's attack, but not the
        // restriction bit. The forbidden row is therefore the one where it answers 1 although no
        // guard started.
        EXPECT_EQ(check_em_catt(pl), c.fired || c.restrict_bits);
    }
    basics_reset();  // the attack box calls for the second standing posture
    stand(100, 1, 300, 0);
    plw[1].caution_flag = 1;
    fake_cp[0].lever_dir = 2;
    // The opponent is 200 away, inside 256 but outside 48, so the same positions give a guard with
    // index 2 and none with index 9.
    omop_guard_distance_ix[0] = 2;  // 256
    fake_dir32 = 10;
    EXPECT_EQ(check_defense_lever(&plw[0]), 1);
    expect_state(&plw[0], 28);
    omop_guard_distance_ix[0] = 9;  // out of range: 48
    EXPECT_EQ(check_em_catt(&plw[0]), 0);
}

// result names the posture entered: 1 for 27, 2 for 28, 3 for 29, and 0 for no change. For
// example, posture 29 with down released and the attack box calling gives 2 and ends in 28.
struct KindCase {
    s16 posture;
    int down, second, calls;
    s32 result;
    s16 posture_after;
};

TEST(StateChecks, GuardPostureChanges) {
    // Posture 27 standing, 28 second standing, 29 crouching; animations 29-31.
    const KindCase cases[] = {
        {28, 1, 0, 0, 3, 29}, {28, 1, 1, 1, 3, 29}, {28, 0, 0, 0, 0, 28}, {28, 0, 0, 1, 0, 28},
        {28, 0, 1, 1, 0, 28}, {28, 0, 1, 0, 1, 27}, {29, 1, 1, 1, 0, 29}, {29, 1, 0, 0, 0, 29},
        {29, 0, 1, 1, 2, 28}, {29, 0, 0, 1, 2, 28}, {29, 0, 1, 0, 1, 27}, {29, 0, 0, 0, 1, 27},
        {27, 1, 0, 0, 3, 29}, {27, 1, 1, 1, 3, 29}, {27, 0, 1, 1, 2, 28}, {27, 0, 0, 1, 0, 27},
        {27, 0, 1, 0, 0, 27}, {27, 0, 0, 0, 0, 27},
    };
    for (const KindCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "posture " << c.posture << " down " << c.down << " second "
                                        << c.second << " calls " << c.calls);
        basics_reset();
        PLW *pl = &plw[0];
        pl->wu.rl_flag = 1;
        // This decides whether the standing postures follow the attack box. Fighter 1 switches
        // between 27 and 28 as the box asks, while fighter 0 keeps the one it is in. Rising from
        // 29, both take the posture the box asks for.
        pl->player_number = c.second ? 1 : 0;
        pl->wu.routine_no[2] = c.posture;
        pl->wu.routine_no[3] = 2;
        fake_cp[0].sw_new = c.down ? 2 : 0;
        fake_dir32 = c.calls ? 10 : 0;
        // The type-1 frame comes two steps after the animation is set, hence the two char_move_z
        // calls expected below. The 0 after it must not be reached: the stepping stops at the
        // first type 1.
        fake_cg_types = {0, 0, 1, 0};
        EXPECT_EQ(check_defense_kind(pl), c.result);
        EXPECT_EQ(pl->wu.routine_no[2], c.posture_after);
        EXPECT_EQ(pl->wu.routine_no[3], 2);
        if (c.result) {
            // The animation number is the posture plus 2, so posture 29 sets animation 31. The
            // phase stays at 2, since a posture change goes on with the guard instead of starting
            // it again.
            const std::string init = "init 0 " + std::to_string(c.posture_after + 2);
            EXPECT_EQ(fake_calls, (std::vector<std::string>{init, "char_move_z", "char_move_z"}));
            EXPECT_EQ(pl->wu.cg_type, 1);
        } else {
            EXPECT_TRUE(fake_calls.empty());
        }
    }
    basics_reset();  // not in a guard posture
    plw[0].wu.routine_no[2] = 1;
    fake_cp[0].sw_new = 2;
    EXPECT_EQ(check_defense_kind(&plw[0]), 0);
}

TEST(StateChecks, GuardAnimationWithoutItsFrameGivesUp) {
    basics_reset();
    PLW *pl = &plw[0];
    pl->wu.routine_no[2] = 28;
    fake_cp[0].sw_new = 2;
    fake_cg_types = {0};  // never type 1
    EXPECT_EQ(check_defense_kind(pl), 3);
    EXPECT_EQ(pl->wu.routine_no[2], 29);
    // One call sets the animation, 256 step it and one logs the failure, so index 256 is the last
    // step. The assertion has to stop the test on a shorter list, because the lines below index
    // into it. The posture change and the result 3 stand even when the search gives up.
    ASSERT_EQ(fake_calls.size(), 1u + 256u + 1u);
    EXPECT_EQ(fake_calls.front(), "init 0 31");
    EXPECT_EQ(fake_calls[256], "char_move_z");
    EXPECT_EQ(fake_calls.back(), "log guard posture: set 0 animation 31 has no frame of type 1\n");
}

TEST(StateChecks, WallJumpAndAirJump) {
    // The wall jump is open for counts 1 to 7. 0 means no contact with the edge, and 8 is where
    // check_extra_jump_timer stops counting, so a fighter that stays at the edge too long loses
    // the jump.
    const u8 wall_times[] = {0, 1, 7, 8};
    for (u8 t : wall_times) {
        SCOPED_TRACE(testing::Message() << "wall time " << (int)t);
        basics_reset();
        PLW *pl = &plw[0];
        pl->wu.pat_status = 24;
        pl->micchaku_wall_time = t;
        pl->micchaku_flag = 1;
        fake_cp[0].sw_lvbt = 4;  // away from the right edge
        const s32 allowed = t >= 1 && t <= 7;
        EXPECT_EQ(check_sankaku_tobi(pl), allowed);
        if (allowed) expect_state(pl, 52);
    }
    basics_reset();
    plw[0].wu.pat_status = 20;
    plw[0].micchaku_wall_time = 3;
    plw[0].micchaku_flag = 1;
    fake_cp[0].sw_lvbt = 8;  // into the edge
    EXPECT_EQ(check_sankaku_tobi(&plw[0]), 0);
    // Flag 2 is the other edge, so the same lever value 8 now points away from the wall and the
    // jump is allowed. Once extra_jump is set, the same input is refused.
    plw[0].micchaku_flag = 2;
    EXPECT_EQ(check_sankaku_tobi(&plw[0]), 1);
    plw[0].extra_jump = 1;
    EXPECT_EQ(check_sankaku_tobi(&plw[0]), 0);

    // The air jump: an airborne posture (20 to 30) at a height of 48 or more.
    const struct {
        u8 posture;
        s16 height;
        s32 jumps;
    } air[] = {{25, 47, 0}, {25, 48, 1}, {20, 48, 1}, {30, 48, 1}, {19, 60, 0}, {31, 60, 0}};
    for (const auto &a : air) {
        SCOPED_TRACE(testing::Message() << "posture " << (int)a.posture << " height " << a.height);
        basics_reset();
        PLW *pl = &plw[0];
        pl->wu.pat_status = a.posture;
        pl->wu.position_y = a.height;
        pl->jpdir = 1;
        // The air jump takes up from sw_now, whereas the ground jumps above take it from sw_new.
        fake_cp[0].sw_now = 1;
        EXPECT_EQ(check_air_jump(pl), a.jumps);
        if (a.jumps) {
            expect_state(pl, 53);
            EXPECT_EQ(pl->jpdir, 0);
            EXPECT_EQ(fake_calls, std::vector<std::string>{"grade 0"});
        }
    }
    basics_reset();
    plw[0].wu.pat_status = 25;
    plw[0].wu.position_y = 60;
    fake_cp[0].sw_now = 1;
    // A running air_jump_ok_time holds the air jump back even though posture and height allow it.
    // The timer test below shows it counting down to 0.
    plw[0].air_jump_ok_time = 1;
    EXPECT_EQ(check_air_jump(&plw[0]), 0);
}

TEST(StateChecks, ExtraJumpTimer) {
    basics_reset();
    PLW *pl = &plw[0];
    // Ten calls are more than either counter needs: this one must stop at 0 without going
    // negative, and the wall count must stop at 8 without running on.
    pl->air_jump_ok_time = 2;
    pl->wu.xyz[1].disp.pos = 49;
    pl->micchaku_flag = 2;
    for (int f = 1; f <= 10; f++) {
        check_extra_jump_timer(pl);
        EXPECT_EQ(pl->micchaku_wall_time, f < 8 ? f : 8) << f;
    }
    EXPECT_EQ(pl->air_jump_ok_time, 0);
    // Being hit restarts the wall count. As the fighter is still touching the edge, the same call
    // counts that contact, so 8 becomes 1 and not 0.
    pl->wu.routine_no[1] = 1;  // being hit
    check_extra_jump_timer(pl);
    EXPECT_EQ(pl->micchaku_wall_time, 1);
    // Contact counts only above height 48: at 49 the count ran, and at 48 it is cleared.
    pl->wu.xyz[1].disp.pos = 48;
    check_extra_jump_timer(pl);
    EXPECT_EQ(pl->micchaku_wall_time, 0);
    pl->wu.xyz[1].disp.pos = 60;
    pl->micchaku_flag = 0;
    // A count part way through, so that losing contact with the edge is seen to clear it at once.
    pl->micchaku_wall_time = 4;
    check_extra_jump_timer(pl);
    EXPECT_EQ(pl->micchaku_wall_time, 0);
}

TEST(Facing, RlWaza) {
    basics_reset();
    stand(100, 0, 150, 0);
    set_rl_waza(&plw[0]);
    set_rl_waza(&plw[1]);
    EXPECT_EQ(plw[0].wu.rl_waza, 1);
    EXPECT_EQ(plw[1].wu.rl_waza, 0);
    stand(100, 0, 100, 0);
    // At equal x the positions can't decide. The opponent's rl_waza is set to 1 and fighter 0 must
    // come out with the opposite, 0, although it held 1 from the calls above.
    plw[1].wu.rl_waza = 1;
    set_rl_waza(&plw[0]);
    EXPECT_EQ(plw[0].wu.rl_waza, 0);
    EXPECT_EQ(check_rl_flag(&plw[0].wu), 1);

    // Car stage: the CPU keeps its facing; a human beside the car follows
    // the lever alone.
    basics_reset();
    Bonus_Game_Flag = 20;
    // The range beside the car runs from x 50 to 200, so the human at 100 is inside it. Its
    // opponent at 300 would make it face right, so the 0 kept on up alone shows that the opponent
    // is not consulted there.
    bs2_hosei[0] = 50;
    bs2_hosei[1] = 200;
    stand(100, 0, 300, 0);
    plw[0].wu.operator_ = 1;
    plw[0].wu.rl_waza = 0;
    fake_cp[0].sw_lvbt = 1;  // up alone: unchanged
    set_rl_waza(&plw[0]);
    EXPECT_EQ(plw[0].wu.rl_waza, 0);
    // The lever has to be exactly 4 or exactly 8. Testing the left bit alone would turn the
    // fighter on a diagonal.
    fake_cp[0].sw_lvbt = 4 | 2;  // down-left counts as neither
    plw[0].wu.rl_waza = 1;
    set_rl_waza(&plw[0]);
    EXPECT_EQ(plw[0].wu.rl_waza, 1);
    fake_cp[0].sw_lvbt = 4;
    set_rl_waza(&plw[0]);
    EXPECT_EQ(plw[0].wu.rl_waza, 0);
    fake_cp[0].sw_lvbt = 8;  // right alone: facing right
    set_rl_waza(&plw[0]);
    EXPECT_EQ(plw[0].wu.rl_waza, 1);
    // Outside the range beside the car the human faces the opponent again.
    plw[0].wu.xyz[0].disp.pos = 220;
    // Left is still held, which inside the range would give 0. The 1 expected here can therefore
    // come only from the opponent at 300.
    fake_cp[0].sw_lvbt = 4;
    set_rl_waza(&plw[0]);
    EXPECT_EQ(plw[0].wu.rl_waza, 1);
    // Fighter 1 stands at 300, to the right of its opponent at 220, so facing it would mean 0.
    // Keeping 1 shows that the CPU's facing is left alone.
    plw[1].wu.rl_waza = 1;  // CPU side
    set_rl_waza(&plw[1]);
    EXPECT_EQ(plw[1].wu.rl_waza, 1);
}

TEST(Facing, SmallQuestions) {
    basics_reset();
    EXPECT_EQ(sa_stop_check(), 0);
    // The stop on one fighter is enough, and the answer is 1 for any non-zero flag, here 2.
    // check_ukemi_flag instead passes on the command's own value, 6.
    plw[1].sa_stop_flag = 2;
    EXPECT_EQ(sa_stop_check(), 1);
    fake_cp[1].waza_flag[7] = 6;
    EXPECT_EQ(check_ukemi_flag(&plw[1]), 6);
}

TEST(Directions, GuardDirection) {
    basics_reset();
    WORK *a = &plw[0].wu, *d = &plw[1].wu;
    stand(100, 1, 100, 0);
    EXPECT_EQ(get_guard_direction(a, d), 3);  // fighter attacker at equal x
    stand(100, 1, 150, 0);
    EXPECT_EQ(get_guard_direction(a, d), 2);  // the defender faces it
    plw[1].wu.rl_flag = 1;
    EXPECT_EQ(get_guard_direction(a, d), 1);

    static WORK_Other shot;
    memset(&shot, 0, sizeof shot);
    // An attacker that is not a fighter is judged by facings and not by positions: opposite
    // facings give 2, equal ones give 3.
    shot.wu.work_id = 5;
    shot.wu.rl_flag = 1;
    plw[1].wu.rl_flag = 0;
    EXPECT_EQ(get_guard_direction(&shot.wu, d), 2);  // facing apart, no bit 26
    plw[1].wu.rl_flag = 1;
    EXPECT_EQ(get_guard_direction(&shot.wu, d), 3);
    plw[1].spmv_ng_flag = 1u << 26;
    EXPECT_EQ(get_guard_direction(&shot.wu, d), 3);  // same way
    plw[1].wu.rl_flag = 0;
    // With bit 26 set and the two rl_flag values opposed, rl_waza settles it: 0 opposes the shot's
    // 1 and gives 2, while 1 matches it and gives 3 with rl_flag unchanged.
    plw[1].wu.rl_waza = 0;
    EXPECT_EQ(get_guard_direction(&shot.wu, d), 2);
    plw[1].wu.rl_waza = 1;
    EXPECT_EQ(get_guard_direction(&shot.wu, d), 3);

    static WORK_Other target;  // an effect defender carries its owner's bits
    memset(&target, 0, sizeof target);
    target.wu.work_id = 6;
    target.master_ng_flag = 1u << 26;
    EXPECT_EQ(get_guard_direction(&shot.wu, &target.wu), 2);
}

TEST(Directions, AttackDirectionAndDamageKinds) {
    WORK w;
    memset(&w, 0, sizeof w);
    w.att.dir = 3;
    EXPECT_EQ(cal_attdir(&w), 3);
    // Directions run from 0 to 15, and facing right mirrors them as 16 minus the direction, so 3
    // becomes 13. Direction 0 must mirror to itself, since 16 would lie outside the range.
    w.rl_flag = 1;
    EXPECT_EQ(cal_attdir(&w), 13);
    EXPECT_EQ(cal_attdir_flip(0), 0);
    // Each of these directions has the same kind as its mirror, so one row serves both facings: 3
    // mirrors to 13, and both must give 32 for the head and 37 for the trunk.
    struct {
        s16 dir;
        u16 head, trunk;
    } kinds[] = {{0, 35, 38}, {3, 32, 37}, {6, 36, 36}, {11, 32, 37}, {14, 35, 38}};
    for (auto &k : kinds) {
        for (s8 facing : {0, 1}) {
            EXPECT_EQ(get_kind_of_head_dm(k.dir, facing), k.head) << k.dir << " " << (int)facing;
            EXPECT_EQ(get_kind_of_trunk_dm(k.dir, facing), k.trunk) << k.dir << " " << (int)facing;
        }
    }
    // Mirroring shows on a direction whose mirror has another kind.
    EXPECT_EQ(get_kind_of_head_dm(2, 1), 35);
    EXPECT_EQ(get_kind_of_head_dm(2, 0), dir16_hddm[14]);
}

TEST(Directions, AttackBoxDirectionFromTheHead) {
    basics_reset();
    PLW *pl = &plw[0];
    pl->player_number = 1;  // head {24, 76}
    // The head offset is taken back from the facing: facing right the head is at 100 - 24 = 76,
    // facing left at 100 + 24 = 124, and its height is 10 + 76 = 86. The direction is then asked
    // from the head to the attack point.
    pl->wu.xyz[0].disp.pos = 100;
    pl->wu.xyz[1].disp.pos = 10;
    pl->wu.rl_flag = 1;
    fake_att_x = 160;
    fake_att_y = 70;
    fake_dir32 = 10;
    EXPECT_EQ(check_attbox_dir(pl), 1);
    EXPECT_EQ(fake_dir32_args[0], 76);
    EXPECT_EQ(fake_dir32_args[1], 86);
    EXPECT_EQ(fake_dir32_args[2], 160);
    EXPECT_EQ(fake_dir32_args[3], 70);
    fake_dir32 = 27;
    EXPECT_EQ(check_attbox_dir(pl), 0);

    pl->wu.rl_flag = 0;  // facing left: head on the other side, mirrored
    // Facing left mirrors the direction as 32 minus its value, so 22 is judged as 10, which was
    // accepted facing right.
    fake_dir32 = 22;
    EXPECT_EQ(check_attbox_dir(pl), 1);
    EXPECT_EQ(fake_dir32_args[0], 124);
    fake_dir32 = 28;  // mirrored to 4
    EXPECT_EQ(check_attbox_dir(pl), 0);

    // Facing right again, so the directions are taken unmirrored. The lower end of the narrower
    // band lies between 5 and 6.
    pl->wu.rl_flag = 1;  // animation 29 of set 0: the narrower band
    pl->wu.now_koc = 0;
    pl->wu.char_index = 29;
    fake_dir32 = 5;
    EXPECT_EQ(check_attbox_dir(pl), 0);
    fake_dir32 = 6;
    EXPECT_EQ(check_attbox_dir(pl), 1);
}

TEST(Directions, LeverDirections) {
    struct {
        const char *name;
        s8 facing;
        u16 lever;
        u8 sa_stop_flag, sa_stop_lvdir, guard_chuu;
        u32 flags;
        u8 result;
    } cases[] = {
        {"facing right, right held", 1, 8, 0, 0, 0, 0, 1},
        {"facing right, left held", 1, 4 | 2, 0, 0, 0, 0, 2},
        {"facing left, left held", 0, 4, 0, 0, 0, 0, 1},
        {"both held", 0, 12, 0, 0, 0, 0, 0},
        {"freeze: the held lever", 1, 8, 1, 4, 0, 0, 2},
        {"guarding: the guard direction", 1, 8, 0, 0, 3, 0, 7},
        {"guard kind 5: the lever", 1, 8, 0, 0, 5, 0, 1},
        {"bit 13 keeps the lever", 1, 8, 0, 0, 3, 1u << 13, 1},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        basics_reset();
        PLW *pl = &plw[1];
        pl->wu.rl_flag = c.facing;
        fake_cp[1].sw_lvbt = c.lever;
        pl->sa_stop_flag = c.sa_stop_flag;
        pl->sa_stop_lvdir = c.sa_stop_lvdir;
        pl->guard_chuu = c.guard_chuu;
        pl->spmv_ng_flag = c.flags;
        // The 7 is the guard direction handed in. Reading the lever gives 0 to 2, so a 7 in the
        // result can only have come from this argument.
        setup_saishin_lvdir(pl, 7);
        EXPECT_EQ(pl->saishin_lvdir, c.result);
    }
    basics_reset();
    plw[0].wu.rl_flag = 1;
    fake_cp[0].sw_lvbt = 4;
    // lever_dir is relative to the facing and goes stale when the fighter is turned. This call
    // works it out again from the raw lever: left held while facing right is back, 2.
    setup_lvdir_after_autodir(&plw[0]);
    EXPECT_EQ(fake_cp[0].lever_dir, 2);
}

TEST(Jumps, WallJumpMotion) {
    WORK w;
    memset(&w, 0, sizeof w);
    // Moving left with an acceleration that brakes it. After the jump off the wall both signs are
    // reversed, so the acceleration still works against the motion.
    w.mvxy.a[0].sp = -4 * kPx;
    w.mvxy.d[0].sp = 0x100;
    w.mvxy.a[1].sp = 0;
    remake_sankaku_tobi_mvxy(&w, 2);
    EXPECT_EQ(w.rl_flag, 1);
    EXPECT_EQ(w.mvxy.a[0].sp, 5 * kPx);
    EXPECT_EQ(w.mvxy.d[0].sp, -0x100);
    EXPECT_EQ(w.mvxy.a[1].real.h, 4);
    EXPECT_EQ(w.mvxy.d[1].sp, -0x8800);

    // A rise of 3.25 becomes 6.25: the whole part is rewritten and the fraction 0x4000 is kept.
    w.mvxy.a[1].sp = 3 * kPx + 0x4000;
    remake_sankaku_tobi_mvxy(&w, 1);
    EXPECT_EQ(w.rl_flag, 0);
    EXPECT_EQ(w.mvxy.a[1].real.h, 6);
    EXPECT_EQ(w.mvxy.a[1].real.l, 0x4000);

    basics_reset();
    fake_center = 50;
    w.xyz[0].disp.pos = 100;  // camera centre to the left: face left
    remake_sankaku_tobi_mvxy(&w, 0);
    EXPECT_EQ(w.rl_flag, 0);
    // With the fighter exactly at the camera centre the tie goes to facing right.
    fake_center = 100;
    remake_sankaku_tobi_mvxy(&w, 0);
    EXPECT_EQ(w.rl_flag, 1);
}

TEST(Jumps, LandingFrame) {
    basics_reset();
    PLW *pl = &plw[0];
    // The position moves by the current speed before the acceleration is added. 10.07 - 3 gives
    // 7.07, then - 4 gives 3.07, then - 5 falls below the floor. The landing frame still animates
    // before "cmja" is recorded.
    pl->wu.xyz[1].cal = 10 * kPx + 0x1234;
    pl->wu.mvxy.a[1].sp = -3 * kPx;
    pl->wu.mvxy.d[1].sp = -kPx;
    pl->wu.position_y = 10;
    jumping_union_process(pl, 3);  // 7.07: still up
    EXPECT_EQ(pl->wu.xyz[1].disp.pos, 7);
    EXPECT_EQ(pl->wu.mvxy.a[1].sp, -4 * kPx);
    EXPECT_EQ(fake_calls, std::vector<std::string>{"char_move"});
    jumping_union_process(pl, 3);  // 3.07
    jumping_union_process(pl, 3);  // below the floor: lands
    EXPECT_EQ(pl->wu.xyz[1].cal, 0);
    EXPECT_EQ(pl->wu.position_y, 0);
    EXPECT_EQ(pl->wu.mvxy.a[1].sp, 0);
    EXPECT_EQ(pl->wu.routine_no[3], 3);
    EXPECT_EQ(fake_calls, (std::vector<std::string>{"char_move", "char_move", "char_move", "cmja"}));

    basics_reset();  // the frame's jump correction counts
    pl->wu.xyz[1].cal = 5 * kPx;
    // Height 5 with a correction of -5 comes to exactly 0, and that already counts as landed.
    pl->wu.cg_jphos = -5;
    jumping_union_process(pl, 4);
    EXPECT_EQ(pl->wu.xyz[1].cal, 0);
    EXPECT_EQ(pl->wu.routine_no[3], 4);

    // On the car stage a human in the air asks the roof check (its cases are
    // the bonus tests'), and lands on the roof when the check answers 0; the
    // CPU side, any fighter elsewhere and every fighter while the car has no
    // roof fall on to the floor without asking.
    const struct {
        u8 human;
        s16 stage, roof;
        s32 answer;
        s8 asked, lands;
    } roof[] = {
        {1, 20, 40, 0, 1, 1}, {1, 20, 40, 1, 1, 0}, {0, 20, 40, 0, 0, 0},
        {1, 0, 40, 0, 0, 0},  {1, 20, 0, 0, 0, 0},
    };
    for (const auto &r : roof) {
        basics_reset();
        Bonus_Game_Flag = r.stage;
        bs2_floor[0] = 100;
        bs2_floor[1] = 200;
        bs2_floor[2] = r.roof;
        fake_roof_check = r.answer;
        pl->wu.operator_ = r.human;
        pl->wu.xyz[0].disp.pos = 150;
        // One frame at speed -8 takes the fighter from 45 to 37, through the roof at 40. A landing
        // puts it back up to 40 and enters phase 2; otherwise it stays at 37 and keeps falling in
        // phase 0.
        pl->wu.xyz[1].disp.pos = 45;
        pl->wu.mvxy.a[1].sp = -8 * kPx;
        jumping_union_process(pl, 2);
        const int row = (int)(&r - roof);
        EXPECT_EQ(std::count(fake_calls.begin(), fake_calls.end(), "roof check"), r.asked) << row;
        EXPECT_EQ(pl->bs2_on_car, r.lands) << row;
        EXPECT_EQ(pl->wu.xyz[1].cal, r.lands ? 40 * kPx : 37 * kPx) << row;
        EXPECT_EQ(pl->wu.routine_no[3], r.lands ? 2 : 0) << row;
    }
    Bonus_Game_Flag = 0;
}

TEST(Taunts, PowerUpLosses) {
    basics_reset();
    PLW *pl = &plw[0];
    struct {
        s16 kind, state;
        int lost;
    } mine[] = {{1, 10, 1}, {1, 5, 0}, {1, 4, 0}, {1, 7, 0}, {1, 8, 1}, {0, 10, 0}, {4, 10, 0}};
    for (auto &c : mine) {
        // Set again for each row because a loss leaves them at 0. In these rows kind 1 with state
        // 10 or 8 loses the gains, while states 4, 5 and 7, and kinds 0 and 4, keep them.
        pl->tk_dageki = pl->tk_nage = pl->tk_kizetsu = 6;
        pl->wu.old_rno[1] = c.kind;
        pl->wu.old_rno[2] = c.state;
        check_my_tk_power_off(pl);
        EXPECT_EQ(pl->tk_dageki, c.lost ? 0 : 6) << c.kind << " " << c.state;
        EXPECT_EQ(pl->tk_kizetsu, c.lost ? 0 : 6);
    }

    PLW *v = &plw[1], *t = &plw[0];
    for (s16 kind : {0, 1, 2, 3, 4}) {
        // The victim's utk_ amounts are taken off the other fighter's tk_ values without going
        // below 0: 5 - 3 leaves 2, 2 - 5 stops at 0 and 4 - 4 is 0. Once spent, the victim's
        // amount is cleared so that it can't be taken off twice.
        t->tk_dageki = 5;
        t->tk_nage = 2;
        t->tk_kizetsu = 4;
        v->utk_dageki = 3;
        v->utk_nage = 5;
        v->utk_kizetsu = 4;
        v->wu.old_rno[1] = kind;
        check_em_tk_power_off(v, t);
        const int spent = kind == 1 || kind == 3;
        EXPECT_EQ(t->tk_dageki, spent ? 2 : 5) << kind;
        EXPECT_EQ(t->tk_nage, spent ? 0 : 2);
        EXPECT_EQ(t->tk_kizetsu, spent ? 0 : 4);
        EXPECT_EQ(v->utk_nage, spent ? 0 : 5);
    }
}

} // namespace
