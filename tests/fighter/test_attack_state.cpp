// The attack state: per-frame clears, drawing priority, the common routines'
// hand-overs, the dispatch through the fighters' move tables, jump attacks
// and their early return, leap attacks, throw attempts and the car's floor.
#include <gtest/gtest.h>

#include "PLPAT.h"
#include "PLPAT00.h"
#include "PLPAT01.h"
#include "PLPAT02.h"
#include "PLPAT04.h"
#include "PLPAT05.h"
#include "PLPAT06.h"
#include "PLPAT07.h"
#include "PLPAT08.h"
#include "PLPAT09.h"
#include "PLPAT10.h"
#include "PLPAT11.h"
#include "PLPAT13.h"
#include "plpat14.h"
#include "plpat17.h"
#include "plpat18.h"
#include "plpat19.h"
#include "plpat20.h"
#include "PLPAT03.h"
#include "PLPAT12.h"
#include "PLPATUNI.h"
#include "PLCNT2.h"
#include "Game.h"
#include "attack_fakes.h"
#include "plpat16.h"
#include "support/ks_test_run.h"

namespace {

PLW *const me = &plw[0];

void set_y(PLW *wk, s16 y) { wk->wu.xyz[1].cal = y * 65536; }
s16 y_of(PLW *wk) { return wk->wu.xyz[1].disp.pos; }

void start(s16 routine, s16 fighter = 0) {
    attack_reset();
    me->player_number = fighter;
    me->wu.routine_no[2] = routine;
}

TEST(AttackState, PerFrameAndFirstFrameClears) {
    for (s16 routine : {0, 16}) {
        start(routine);
        me->running_f = me->tsukami_f = me->tsukamare_f = 1;
        me->py->flag = 1;
        me->zuru_timer = 9;
        me->cat_break_reserve = 1;
        me->wu.swallow_no_effect = 1;
        me->dm_vital_backup = 5;
        me->dm_vital_use = me->hsjp_ok = 1;
        me->total_att_hit_ok = 3;
        me->wu.id = 1;
        me->wu.target_adrs = &plw[1].wu;
        Player_attack(me);
        EXPECT_EQ(me->running_f, 0);
        EXPECT_EQ(me->py->flag, 0);
        EXPECT_EQ(me->zuru_timer, 0);
        EXPECT_EQ(me->cat_break_reserve, 0);
        EXPECT_EQ(me->wu.swallow_no_effect, 0);
        EXPECT_EQ(me->caution_flag, 1);
        EXPECT_EQ(me->dm_vital_backup, 0);
        EXPECT_EQ(me->total_att_hit_ok, 0);
        EXPECT_EQ(me->guard_flag, 3);
        EXPECT_EQ(fake_count("tk"), 1);
        // The chain marks of the side are cleared only for the common routines.
        EXPECT_EQ(fake_count("chainex 1"), routine < 16 ? 1 : 0) << routine;
    }
    // Later frames keep the first-frame fields.
    start(0);
    me->wu.routine_no[3] = 1;
    me->dm_vital_backup = 5;
    Player_attack(me);
    EXPECT_EQ(me->dm_vital_backup, 5);
    EXPECT_EQ(fake_count("chainex"), 0);
}

TEST(AttackState, GuardAllowedOnTheGuardFrameTypes) {
    for (u8 t : {0, 1, 2, 3, 7, 20, 64, 255}) {
        start(0);
        me->wu.routine_no[3] = 1;
        me->wu.cg_type = t;
        fake_types = {5};
        Player_attack(me);
        const bool guards = t == 2 || t == 3 || t == 7 || t == 64 || t == 255;
        EXPECT_EQ(me->guard_flag, guards ? 0 : 3) << int(t);
    }
}

TEST(AttackState, DrawingPriorityByFramePriorityClass) {
    const struct {
        u8 prio;
        s16 z;
    } cases[] = {{0, 97}, {1, 101}, {2, 93}, {5, 93}};
    for (auto c : cases) {
        start(0);
        plw[1].wu.my_priority = 100;
        me->wu.cg_prio = c.prio;
        Player_attack(me);
        EXPECT_EQ(me->wu.next_z, c.z) << int(c.prio);
    }
}

TEST(AttackState, NormalHandsOverToFourThenOne) {
    for (s16 routine : {0, 11, 12, 13}) {
        start(routine);
        fake_types = {0, 20};
        Player_attack(me);  // start
        EXPECT_EQ(me->wu.routine_no[3], 1);
        EXPECT_EQ(fake_calls.back(), "init 4 7");
        EXPECT_EQ(me->scr_pos_set_flag, 0);
        Player_attack(me);  // type 20
        EXPECT_EQ(me->wu.routine_no[2], 4) << routine;
        EXPECT_EQ(me->wu.routine_no[3], 1);
        EXPECT_EQ(me->scr_pos_set_flag, 1);
        fake_types = {20};
        Player_attack(me);
        EXPECT_EQ(me->wu.routine_no[2], 1);
        EXPECT_EQ(me->scr_pos_set_flag, 0);
    }
}

// The common routines that take off on a type-1 frame: the speeds applied
// once, the flight landing in phase 3; routine 2 accelerates on the ground and
// stops on its next type-1 frame; routine 5 starts in the air when airborne and
// creates its effect on take-off; routine 9 turns on type-20 frames until it
// takes off.
TEST(AttackState, TakeOffRoutinesFlyAndLand) {
    start(1);
    fake_types = {0, 0, 1};
    for (int i = 0; i < 3; i++) Player_attack(me);
    EXPECT_EQ(me->wu.routine_no[3], 2);
    EXPECT_EQ(fake_count("speed"), 1);
    fake_land = true;
    Player_attack(me);
    EXPECT_EQ(me->wu.routine_no[3], 3);
    EXPECT_EQ(fake_count("fly 3"), 1);

    start(2);
    fake_types = {0, 1};
    for (int i = 0; i < 2; i++) Player_attack(me);
    ASSERT_EQ(me->wu.routine_no[3], 2);
    fake_types = {0, 0, 1};
    for (int i = 0; i < 3; i++) Player_attack(me);
    EXPECT_EQ(fake_count("accel"), 3);
    EXPECT_EQ(fake_count("speed"), 4);
    EXPECT_EQ(fake_count("reset"), 1);
    EXPECT_EQ(fake_count("fly"), 0);

    start(5);
    me->wu.weight_level = 3;
    fake_types = {0, 0, 1};
    Player_attack(me);
    EXPECT_EQ(me->wu.routine_no[3], 1);
    Player_attack(me);  // a plain frame waits on the floor
    EXPECT_EQ(me->wu.routine_no[3], 1);
    EXPECT_EQ(fake_count("g6"), 0);
    Player_attack(me);
    EXPECT_EQ(me->wu.routine_no[3], 2);
    EXPECT_EQ(fake_count("g6 3"), 1);
    EXPECT_EQ(fake_count("speed"), 1);
    fake_land = true;
    Player_attack(me);
    EXPECT_EQ(me->wu.routine_no[3], 3);
    start(5);
    set_y(me, 40);
    Player_attack(me);
    EXPECT_EQ(me->wu.routine_no[3], 2);
    EXPECT_EQ(fake_count("wca"), 1);
    EXPECT_EQ(fake_count("g6"), 0);

    start(9);
    me->wu.rl_waza = 1;
    fake_types = {20};
    Player_attack(me);
    EXPECT_EQ(me->wu.rl_flag, 1);
    me->wu.rl_waza = 0;
    fake_types = {20};
    Player_attack(me);
    EXPECT_EQ(me->wu.rl_flag, 0);
    EXPECT_EQ(me->wu.routine_no[3], 1);
    me->wu.rl_waza = 1;
    fake_types = {1};
    Player_attack(me);
    EXPECT_EQ(me->wu.routine_no[3], 2);
    EXPECT_EQ(me->wu.rl_flag, 0);
}

// A jump attack begun on the car roof, above the floor, still starts from
// the roof with a jump; an air attack begun in the air loads no take-off row.
TEST(AttackState, AirMovesBegunOnTheCarRoofOrInTheAir) {
    start(3);
    Bonus_Game_Flag = 20;
    me->bs2_on_car = 1;
    bs2_floor[2] = 40;
    set_y(me, 44);
    me->wu.pat_status = 20;
    Player_attack(me);
    EXPECT_EQ(y_of(me), 40);
    EXPECT_EQ(fake_count("jump 20"), 1);
    Bonus_Game_Flag = 0;
    start(8);
    set_y(me, 30);
    me->wu.rl_waza = 1;
    fake_as.data_ix = 30;
    Player_attack(me);
    EXPECT_EQ(fake_count("load"), 0);
    EXPECT_EQ(me->wu.mvxy.index, 30);
    EXPECT_EQ(me->wu.rl_flag, 0);
    EXPECT_EQ(y_of(me), 30);
    EXPECT_EQ(me->wu.routine_no[3], 1);
}

TEST(AttackState, CommonStartOnTheCarRoof) {
    start(0);
    Bonus_Game_Flag = 20;
    me->bs2_on_car = 1;
    bs2_floor[2] = 40;
    set_y(me, 44);
    me->wu.rl_waza = 1;
    me->tc_1st_flag = 1;
    Player_attack(me);
    EXPECT_EQ(y_of(me), 40);
    EXPECT_EQ(me->wu.rl_flag, 1);
    EXPECT_EQ(me->cancel_timer, 0);
    Bonus_Game_Flag = 0;
    start(0);
    set_y(me, 44);
    Player_attack(me);
    EXPECT_EQ(y_of(me), 0);
    EXPECT_EQ(me->cancel_timer, 2);
    // In the car stage off the car: the ground.
    start(0);
    Bonus_Game_Flag = 20;
    bs2_floor[2] = 40;
    set_y(me, 44);
    Player_attack(me);
    EXPECT_EQ(y_of(me), 0);
    Bonus_Game_Flag = 0;
}

TEST(AttackState, DispatchThroughTheMoveTables) {
    const struct {
        s16 fighter, routine;
        const char *ran;  // nullptr: nothing ran
    } cases[] = {
        {15, 30, "init 5 7"},  // the taunt starts its animation
        {3, 30, "init 5 7"},
        {12, 31, "init 5 0"},  // restarts the animation it shows
        {3, 31, nullptr},
        {3, 28, nullptr},  // unlisted entry
        {7, 33, "init 5 1"},  // the return from a metamorphosis starts
        {19, 33, "init 5 1"},
        {6, 30, "init 5 7"},  // dispatchers no other case reaches
        {14, 23, "init 5 7"},
        {16, 19, "init 5 7"},
        {17, 23, "init 5 7"},
    };
    for (auto c : cases) {
        start(c.routine, c.fighter);
        Player_attack(me);
        const bool ran = !fake_calls.empty() && fake_calls.back().find(' ') != std::string::npos &&
                         (fake_calls.back().rfind("bonus", 0) == 0 ||
                          fake_calls.back().rfind("init", 0) == 0);
        if (c.ran == nullptr) EXPECT_FALSE(ran) << c.fighter << " " << c.routine;
        else EXPECT_EQ(fake_calls.back(), c.ran) << c.fighter << " " << c.routine;
    }
}

TEST(AttackState, MoveTablesKeepTheirFixedEntries) {
    const plpat_fn *tables[20] = {pl00_exatt_table, pl01_exatt_table, pl02_exatt_table, pl03_exatt_table,
                                  pl04_exatt_table, pl05_exatt_table, pl06_exatt_table, pl07_exatt_table,
                                  pl08_exatt_table, pl09_exatt_table, pl10_exatt_table, pl11_exatt_table,
                                  pl12_exatt_table, pl13_exatt_table, pl14_exatt_table, pl16_exatt_table,
                                  pl17_exatt_table, pl18_exatt_table, pl19_exatt_table, pl20_exatt_table};
    for (int f = 0; f < 20; f++) {
        SCOPED_TRACE(f);
        for (int e = 0; e < 18; e++) EXPECT_NE(tables[f][e], nullptr) << e;
        EXPECT_NE(tables[f][14], Att_DUMMY);
        for (int g = 0; g < f; g++) EXPECT_NE(tables[f][14], tables[g][14]) << g;  // own taunt
        EXPECT_EQ(tables[f][15] == Att_DUMMY, f != 12);
        EXPECT_EQ(tables[f][16], Att_METAMOR_WAIT);
        EXPECT_EQ(tables[f][17], Att_METAMOR_REBIRTH);
        EXPECT_EQ(tables[f][13], Att_DUMMY);  // no fighter lists routine 29
    }
    EXPECT_EQ(pl16_exatt_table[14], Att_PL16_TOKUSHUKOUDOU);
    EXPECT_EQ(pl19_exatt_table[14], Att_pl19_TOKUSHUKOUDOU);
    EXPECT_EQ(pl12_exatt_table[15], Att_PL12_BONUS_STAGE);
    EXPECT_EQ(pl03_exatt_table[7], Att_DUMMY);
    EXPECT_EQ(pl03_exatt_table[8], Att_SLIDE_and_JUMP);
    EXPECT_EQ(pl05_exatt_table[4], Att_VORLOBAST);  // a listed range
    EXPECT_EQ(plxx_extra_attack_table[15], pl16_extra_attack);
    EXPECT_EQ(plxx_extra_attack_table[19], pl20_extra_attack);
}

void run_routine_34(void *arg) {
    start(*(s16 *)arg, 4);
    Player_attack(me);
}

TEST(AttackState, RoutineNumbersOutsideTheTablesStopTheProgram) {
    for (s16 r : {34, 200, -1}) {
        ks_run_result res = ks_test_child(run_routine_34, &r);
        EXPECT_EQ(res.exited, 1) << r;
        EXPECT_EQ(res.status, 1) << r;
        EXPECT_EQ(res.err, "fault: attack routine number out of range\n") << r;
    }
    s16 ok = 33;
    ks_run_result res = ks_test_child(run_routine_34, &ok);
    EXPECT_EQ(res.status, 0);
}

// The aiming frame of an aimed jump whose action record names row `r`.
void run_aim_row(void *arg) {
    attack_reset();
    fake_as = AS{*(s16 *)arg, 5, 0};
    me->wu.routine_no[3] = 1;
    fake_types = {30};
    Att_SKORNWADE(me);
}

TEST(AttackState, AimedJumpRowOutsideItsTableStopsTheProgram) {
    for (s16 r : {3, 40, -1}) {
        ks_run_result res = ks_test_child(run_aim_row, &r);
        EXPECT_EQ(res.exited, 1) << r;
        EXPECT_EQ(res.status, 1) << r;
        EXPECT_EQ(res.err, "fault: aimed jump row out of range\n") << r;
    }
    s16 last = 2;
    ks_run_result res = ks_test_child(run_aim_row, &last);
    EXPECT_EQ(res.status, 0);
    EXPECT_EQ(res.err, "");
}

// ---------------------------------------------------------------------------
// Jump attacks

TEST(JumpAttack, BegunOnTheFloorStartsTheJumpFirst) {
    start(3);
    me->wu.pat_status = 22;
    me->wu.rl_waza = 1;
    Player_attack(me);
    ASSERT_GE(fake_calls.size(), 4u);
    const std::vector<std::string> want = {"lever", "jump 22", "init 4 7"};
    std::vector<std::string> got(fake_calls.end() - 3, fake_calls.end());
    EXPECT_EQ(got, want);
    EXPECT_EQ(me->wu.rl_flag, 1);

    start(3);
    set_y(me, 30);
    me->wu.rl_waza = 1;
    Player_attack(me);
    EXPECT_EQ(fake_count("jump"), 0);
    EXPECT_EQ(fake_calls.back(), "init 4 7");
    EXPECT_EQ(me->wu.rl_flag, 0);
    EXPECT_EQ(y_of(me), 30);
}

TEST(JumpAttack, RisesWithoutAnimationUntilHeight16) {
    start(3);
    me->wu.routine_no[3] = 1;
    me->wu.mvxy.a[1].sp = 6 * 65536;
    Player_attack(me);
    Player_attack(me);
    EXPECT_EQ(me->wu.routine_no[3], 1);
    EXPECT_EQ(fake_count("move"), 0);
    Player_attack(me);  // y 18
    Player_attack(me);
    EXPECT_EQ(me->wu.routine_no[3], 2);
}

// Frames from the end of the attack box until the fighter is back in the jump
// state (0: never within 400 frames).
int frames_to_return(s16 fighter, u8 outcome, u8 kind, u32 ng = 0) {
    start(3, fighter);
    me->wu.routine_no[3] = 2;
    me->wu.pat_status = 20;
    me->wu.kind_of_waza = kind;
    me->spmv_ng_flag = ng;
    set_y(me, 60);
    me->wu.cg_ja.atix = 1;
    me->wu.att_hit_ok = 1;
    Player_attack(me);
    EXPECT_EQ(me->ja_nmj_rno, 1);
    me->wu.cg_ja.atix = 0;
    me->wu.att_hit_ok = 0;
    me->wu.hf.hit.player = outcome;
    for (int n = 1; n <= 400; n++) {
        Player_attack(me);
        if (me->wu.routine_no[1] == 0) {
            EXPECT_EQ(me->wu.routine_no[2], 21);
            EXPECT_EQ(me->wu.routine_no[3], 1);
            EXPECT_EQ(me->wu.cg_type, 0);
            return n;
        }
    }
    return 0;
}

TEST(JumpAttack, EarlyReturnDelayByOutcome) {
    // The countdown is set on the frame the box ends, runs out that many
    // frames later, and the switch comes on the next type-0 frame.
    EXPECT_EQ(frames_to_return(0, 0x40, 0), 16 + 2);
    EXPECT_EQ(frames_to_return(0, 0x80, 0), 7 + 2);
    EXPECT_EQ(frames_to_return(5, 0x40, 2), 20 + 2);
    EXPECT_EQ(frames_to_return(1, 0x80, 6), 12 + 2);
    EXPECT_EQ(frames_to_return(0, 0x01, 0), 255 + 2);
    EXPECT_EQ(frames_to_return(0, 0x10, 0), 255 + 2);
    EXPECT_EQ(frames_to_return(0, 0x00, 0), 255 + 2);
    EXPECT_EQ(frames_to_return(0, 0x40, 0, 0x100000), 0);
    // A posture outside the jump states keeps the attack; the request is
    // dropped all the same.
    start(3);
    me->wu.routine_no[3] = 2;
    me->wu.pat_status = 32;
    set_y(me, 60);
    me->ja_nmj_rno = 3;
    Player_attack(me);
    EXPECT_EQ(me->wu.routine_no[1], 4);
    EXPECT_EQ(me->wu.routine_no[2], 3);
    EXPECT_EQ(me->wu.cg_type, 0);
}

TEST(JumpAttack, BoxComingBackRestartsTheCount) {
    frames_to_return(0, 0x40, 0);  // leaves the fighter set up
    start(3, 0);
    me->wu.routine_no[3] = 2;
    set_y(me, 60);
    me->ja_nmj_rno = 2;
    me->ja_nmj_cnt = 5;
    me->wu.cg_ja.caix = 2;
    me->wu.att_hit_ok = 1;
    Player_attack(me);
    EXPECT_EQ(me->ja_nmj_rno, 1);
    // Once counted out: a box that cannot hit keeps the wait, one that can restarts it.
    me->ja_nmj_rno = 3;
    me->wu.att_hit_ok = 0;
    check_ja_nmj_dummy_RTNM(me);
    EXPECT_EQ(me->ja_nmj_rno, 3);
    EXPECT_NE(me->wu.cg_type, 64);
    // Counted out with no box, the request waits for a frame of type 0.
    me->wu.cg_ja.caix = 0;
    me->wu.cg_type = 20;
    check_ja_nmj_dummy_RTNM(me);
    EXPECT_EQ(me->wu.cg_type, 20);
    me->wu.cg_type = 0;
    check_ja_nmj_dummy_RTNM(me);
    EXPECT_EQ(me->wu.cg_type, 64);
    me->wu.cg_type = 0;
    me->wu.cg_ja.caix = 2;
    me->wu.att_hit_ok = 1;
    check_ja_nmj_dummy_RTNM(me);
    EXPECT_EQ(me->ja_nmj_rno, 1);
    set_y(me, 0);
    check_ja_nmj_dummy_RTNM(me);
    EXPECT_EQ(me->ja_nmj_rno, 0);
}

TEST(JumpAttack, GetCjdRPicksTheTableByOutcome) {
    const struct {
        s16 fighter;
        u8 kind, got, hit_ok, want;
    } cases[] = {
        {0, 0, 0x40, 0, 16}, {0, 0, 0x80, 0, 7},   {0, 4, 0x40, 0, 20}, {0, 7, 0x80, 0, 11},
        {18, 0, 0x40, 0, 18}, {9, 2, 0xC0, 0, 10}, {0, 0, 0x40, 1, 255}, {0, 0, 0x02, 0, 255},
        {0, 0, 0x20, 0, 255}, {0, 0, 0x41, 0, 255}, {0, 0, 0x04, 0, 255},
    };
    for (auto c : cases) {
        start(3, c.fighter);
        me->wu.kind_of_waza = c.kind;
        me->wu.hf.hit.player = c.got;
        me->wu.att_hit_ok = c.hit_ok;
        EXPECT_EQ(get_cjdR(me), c.want) << c.fighter << " " << int(c.got);
    }
}

TEST(JumpAttack, PostureToJumpState) {
    WORK w{};
    for (int ps = 10; ps <= 32; ps++) {
        w.pat_status = (u8)ps;
        w.routine_no[2] = 3;
        const bool jump = ps >= 14 && ps <= 30 && ps % 2 == 0;
        EXPECT_EQ(ja_nmj_rno_change(&w), jump ? 1 : 0) << ps;
        EXPECT_EQ(w.routine_no[2], jump ? 18 + (ps - 14) / 2 : 3) << ps;
    }
}

// ---------------------------------------------------------------------------
// Leap attacks

// A leap attack in flight meeting `outcome`, with horizontal speed `vx`.
void leap_meets(u8 outcome, s32 vx) {
    start(10, 2);
    me->wu.routine_no[3] = 2;
    me->wu.dir_timer = 3;
    set_y(me, 50);
    me->wu.mvxy.a[0].sp = vx;
    me->wu.mvxy.a[1].sp = 3 * 65536;
    me->wu.hf.hit.player = outcome;
    Player_attack(me);
}

TEST(LeapAttack, StartLoadsTheMotionAndCountsTheGrade) {
    start(10, 2);
    me->wu.id = 1;
    fake_as.data_ix = 12;
    fake_types = {20};
    Player_attack(me);
    EXPECT_EQ(me->wu.routine_no[3], 2);
    EXPECT_EQ(fake_count("load 12"), 1);
    EXPECT_EQ(fake_count("leap 1"), 1);
    EXPECT_EQ(me->wu.dir_timer, 3);
    // A type-20 frame in phase 1 flies in the same frame.
    start(10, 2);
    me->wu.routine_no[3] = 1;
    set_y(me, 5);
    fake_types = {20};
    Player_attack(me);
    EXPECT_EQ(fake_count("fly 4"), 1);
}

TEST(LeapAttack, OutcomeChangesTheFlight) {
    leap_meets(0x10, -1001);  // guarded
    EXPECT_EQ(me->wu.routine_no[3], 3);
    EXPECT_EQ(me->wu.mvxy.a[0].sp, -250);
    EXPECT_EQ(me->wu.mvxy.a[1].sp, 0);
    fake_calls.clear();
    Player_attack(me);
    Player_attack(me);
    EXPECT_EQ(fake_count("fly"), 0);  // held two frames
    EXPECT_EQ(fake_count("move"), 0);
    Player_attack(me);
    EXPECT_EQ(me->wu.routine_no[3], 4);
    EXPECT_EQ(fake_count("fly 5"), 1);

    leap_meets(0x40, 1001);  // parried
    EXPECT_EQ(me->wu.routine_no[3], 4);
    EXPECT_EQ(me->wu.mvxy.a[0].sp, -500);
    EXPECT_EQ(me->wu.mvxy.a[1].sp, 0);

    leap_meets(0x02, -7);  // hit
    EXPECT_EQ(me->wu.routine_no[3], 4);
    EXPECT_EQ(me->wu.mvxy.a[0].sp, -1);
    EXPECT_EQ(me->wu.mvxy.a[1].sp, 3 * 65536);

    leap_meets(0, 800);
    EXPECT_EQ(me->wu.routine_no[3], 2);
    EXPECT_EQ(me->wu.mvxy.a[0].sp, 800);
}

// ---------------------------------------------------------------------------
// Other common routines

TEST(ThrowAttempt, OpensTheBreakWindow) {
    start(14);
    Player_attack(me);
    EXPECT_EQ(me->cat_break_ok_timer, 6);
    EXPECT_EQ(me->cat_break_reserve, 1);
    Player_attack(me);
    EXPECT_EQ(me->cat_break_reserve, 1);
    me->cat_break_ok_timer = 0;
    Player_attack(me);
    EXPECT_EQ(me->cat_break_reserve, 0);

    start(15);
    me->wu.pat_status = 16;
    Player_attack(me);
    EXPECT_EQ(fake_count("jump 16"), 1);
    EXPECT_EQ(me->cat_break_ok_timer, 6);
    EXPECT_EQ(me->cat_break_reserve, 0);  // phase 0 does not hold it
    Player_attack(me);
    EXPECT_EQ(me->wu.routine_no[3], 2);
    EXPECT_EQ(me->cat_break_reserve, 1);
    start(15);
    set_y(me, 20);
    Player_attack(me);
    EXPECT_EQ(fake_count("jump"), 0);
}

TEST(CommonRoutines, TakeOffStopAndTurn) {
    // Routine 1: type 1 applies the speeds once and flies from the next frame.
    start(1);
    fake_as.data_ix = 6;
    Player_attack(me);
    EXPECT_EQ(fake_count("load 6"), 1);
    fake_types = {1};
    Player_attack(me);
    EXPECT_EQ(me->wu.routine_no[3], 2);
    EXPECT_EQ(fake_count("speed"), 1);
    fake_land = true;
    Player_attack(me);
    EXPECT_EQ(me->wu.routine_no[3], 3);

    // Routine 2: a type-1 frame stops the slide.
    start(2);
    me->wu.routine_no[3] = 2;
    me->wu.mvxy.a[0].sp = 512;
    fake_types = {1};
    Player_attack(me);
    EXPECT_EQ(me->wu.mvxy.a[0].sp, 0);

    // Routines 6 and 9 turn on type 20; 6 keeps the camera off, 7 on.
    for (s16 r : {6, 7, 9}) {
        start(r);
        me->wu.routine_no[3] = 1;
        me->wu.rl_waza = 1;
        fake_types = {20};
        Player_attack(me);
        EXPECT_EQ(me->wu.rl_flag, 1) << r;
        EXPECT_EQ(me->scr_pos_set_flag, r == 6 ? 0 : 1) << r;
    }

    // Routine 5 begun in the air restarts at the air entry.
    start(5);
    set_y(me, 10);
    Player_attack(me);
    EXPECT_EQ(fake_count("wca"), 1);
    EXPECT_EQ(me->wu.routine_no[3], 2);
    start(5);
    me->wu.routine_no[3] = 1;
    me->wu.weight_level = 3;
    fake_types = {1};
    Player_attack(me);
    EXPECT_EQ(fake_count("g6 3"), 1);
}

// After the landing the common routines only animate: no flight, no motion
// row, no turn, no outcome reaction and no throw-break window, whatever the
// frame types, in either facing; the landing frame itself reacts to nothing.
TEST(CommonRoutines, AfterTheLandingOnlyTheAnimationRuns) {
    const struct {
        s16 routine, flight, landed, after;
    } cases[] = {
        {1, 2, 3, 3}, {3, 2, 3, 3}, {5, 2, 3, 3}, {8, 2, 3, 3},
        {9, 2, 3, 3}, {10, 2, 4, 5}, {10, 4, 5, 5}, {15, 2, 3, 3},
    };
    for (auto c : cases)
        for (s8 facing : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "routine " << c.routine << " phase " << c.flight << " facing "
                                            << int(facing));
            start(c.routine);
            me->wu.routine_no[3] = c.flight;
            me->wu.rl_flag = facing;
            me->wu.rl_waza = (s8)!facing;
            me->wu.hf.hit.player = 0x10;  // a guard, which the leap's flight would answer
            me->cat_break_ok_timer = 6;
            me->wu.mvxy.index = 40;
            set_y(me, 20);
            fake_land = true;
            fake_types = {20};
            Player_attack(me);
            EXPECT_EQ(me->wu.routine_no[3], c.landed);
            if (c.landed != c.after) {
                fake_land = true;
                Player_attack(me);
                EXPECT_EQ(me->wu.routine_no[3], c.after);
            }
            fake_calls.clear();
            me->cat_break_ok_timer = 6;
            fake_types = {20, 1, 64, 20};
            for (int i = 0; i < 4; i++) Player_attack(me);
            EXPECT_EQ(me->wu.routine_no[1], 4);
            EXPECT_EQ(me->wu.routine_no[2], c.routine);
            EXPECT_EQ(me->wu.routine_no[3], c.after);
            EXPECT_EQ(fake_count("move"), 4);
            for (const char *none : {"fly", "load", "add", "speed", "accel", "reset", "wca", "jump", "g6"})
                EXPECT_EQ(fake_count(none), 0) << none;
            EXPECT_EQ(me->wu.rl_flag, facing);
            EXPECT_EQ(me->wu.mvxy.index, 40);
            EXPECT_EQ(me->cat_break_reserve, 0);
        }
}

// Phase 3 of the sliding normal comes only from the animation stream's
// set-routine code; there a type-1 frame still stops the slide.
TEST(CommonRoutines, SlideStopsInThePhaseTheStreamSets) {
    start(2);
    me->wu.routine_no[3] = 3;
    me->wu.mvxy.a[0].sp = 512;
    fake_types = {0, 1};
    Player_attack(me);
    EXPECT_EQ(me->wu.mvxy.a[0].sp, 512);
    Player_attack(me);
    EXPECT_EQ(me->wu.mvxy.a[0].sp, 0);
    EXPECT_EQ(fake_count("move"), 2);
    EXPECT_EQ(fake_count("speed"), 0);
    EXPECT_EQ(me->wu.routine_no[3], 3);
}

TEST(CommonRoutines, AirAttackMotionByPostureAndCursor) {
    const struct {
        u8 ps;
        u16 row;
    } cases[] = {{20, 9}, {22, 10}, {24, 11}, {26, 10}, {14, 10}};
    for (auto c : cases) {
        start(8);
        me->wu.pat_status = c.ps;
        fake_as.data_ix = 30;
        Player_attack(me);
        EXPECT_EQ(fake_count("load " + std::to_string(c.row)), 1) << int(c.ps);
        EXPECT_EQ(me->wu.mvxy.index, 30);
    }
    fake_types = {20};
    Player_attack(me);
    EXPECT_EQ(fake_count("load 30"), 1);
    EXPECT_EQ(me->wu.mvxy.index, 31);
    fake_types = {0};  // a plain frame: no row, no take-off
    Player_attack(me);
    EXPECT_EQ(me->wu.routine_no[3], 1);
    EXPECT_EQ(me->wu.mvxy.index, 31);
    fake_types = {1};
    Player_attack(me);
    set_y(me, 20);
    fake_types = {0, 20};
    Player_attack(me);  // plain in the air: the flight only
    EXPECT_EQ(fake_count("add"), 0);
    Player_attack(me);
    EXPECT_EQ(fake_count("add 31"), 1);
    EXPECT_EQ(me->wu.mvxy.index, 32);
    EXPECT_EQ(me->wu.routine_no[3], 2);
}

}  // namespace
