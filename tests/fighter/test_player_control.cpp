// The fighters' whole frame: ordering, field clamp, shake, push remainders,
// after-images, knock-out and time-over detection, the settles and the
// guarded phase dispatch, on the whole game library.
#include "Init.h"
#include "player_fixture.h"

#include "Manage.h"
#include "PLMAIN.h"
#include "SYS_sub.h"
#include "appear.h"
#include "sel_pl.h"
#include "tests/support/ks_test_run.h"

namespace {

class PlayerControl : public PlayerFixture {};

TEST_F(PlayerControl, OrderOfTheFighters) {
    const struct {
        s8 grab0, grab1;
        u8 op0, op1;
        s16 kind0, kind1;
        u16 timer;
        s16 first;
    } rows[] = {
        {0, 0, 1, 1, 0, 0, 1, 0},  // two humans, odd frame: fighter 0
        {0, 0, 1, 1, 0, 0, 2, 1},  // even frame: fighter 1
        {0, 0, 0, 1, 4, 0, 1, 1},  // the human beats the attacker
        {0, 1, 1, 0, 0, 0, 1, 1},  // the holder of a throw beats the human
        {1, 1, 0, 1, 0, 0, 1, 1},  // both hold: the human decides
        {0, 0, 1, 1, 0, 4, 1, 1},  // only fighter 1 attacks
        {0, 0, 0, 0, 4, 4, 2, 1},  // both attack: parity
    };
    for (const auto &r : rows) {
        plw[0].tsukami_f = r.grab0;
        plw[1].tsukami_f = r.grab1;
        plw[0].wu.operator_ = r.op0;
        plw[1].wu.operator_ = r.op1;
        plw[0].wu.routine_no[1] = r.kind0;
        plw[1].wu.routine_no[1] = r.kind1;
        Game_timer = r.timer;
        EXPECT_EQ(first_mover(), r.first) << &r - rows;
    }
}

TEST_F(PlayerControl, FighterThatMayNotMoveIsStillClamped) {
    plw[1].do_not_move = 1;
    plw[1].wu.xyz[0].disp.pos = 2000;
    plw[1].wu.routine_no[2] = 1;
    wcp[1].sw_lvbt = 0x1234;
    set_scrrrl();
    move_player_work();
    EXPECT_EQ(wcp[1].sw_lvbt, 0x1234); // its frame did not run
    EXPECT_LE(plw[1].wu.xyz[0].disp.pos, scrr);
    EXPECT_EQ(plw[0].wu.old_rno[0], 4); // the other's did
}

TEST_F(PlayerControl, QuakeOffsets) {
    const struct {
        s16 quake;
        s8 rl;
        s16 next_x, quake_after;
    } rows[] = {
        {0, 0, 0, 0}, {1, 0, 0, 0},     {5, 0, 1, 4},   {5, 1, -1, 4},
        {64, 0, -3, 63}, {100, 0, -3, 99}, {-4, 0, 0, 0}, {14, 0, -2, 13},
    };
    for (const auto &r : rows) {
        plw[0].wu.hit_quake = r.quake;
        plw[0].wu.rl_flag = r.rl;
        plw[0].wu.next_x = 9;
        set_quake(&plw[0]);
        EXPECT_EQ(plw[0].wu.next_x, r.next_x) << r.quake;
        EXPECT_EQ(plw[0].wu.hit_quake, r.quake_after) << r.quake;
    }
}

TEST_F(PlayerControl, PushRemainders) {
    const struct {
        s16 am0, am1;
        s8 hos0;
        s16 stop1;
        s8 grab0, held1, catch_kind;
        s16 x0, x1;
    } rows[] = {
        {5, 0, 1, 0, 0, 0, 0, 424, 605},   // pushed into the edge by a hit: the attacker moves
        {5, 0, 1, 3, 0, 0, 0, 424, 600},   // not during the attacker's hit stop
        {5, 0, 0, 0, 0, 0, 0, 424, 600},   // no hit push
        {5, 3, 1, 0, 0, 0, 0, 424, 600},   // both have one
        {0, -4, 0, 0, 1, 1, 0, 420, 600},  // the held one's remainder moves the holder
        {0, -4, 0, 0, 1, 0, 0, 424, 600},  // a grab of an opponent not held is no throw
        {0, -4, 0, 0, 0, 0, 0, 424, 600},  // fighter 1's remainder without its hit push
    };
    for (const auto &r : rows) {
        SetUp();
        plw[0].hosei_amari = r.am0;
        plw[1].hosei_amari = r.am1;
        plw[0].dm_hos_flag = r.hos0;
        plw[1].wu.hit_stop = r.stop1;
        plw[0].tsukami_f = r.grab0;
        plw[1].tsukamare_f = r.held1;
        plw[0].kind_of_catch = r.catch_kind;
        check_damage_hosei();
        EXPECT_EQ(plw[0].wu.xyz[0].disp.pos, r.x0) << &r - rows;
        EXPECT_EQ(plw[1].wu.xyz[0].disp.pos, r.x1) << &r - rows;
        EXPECT_EQ(plw[0].hosei_amari, 0);
        EXPECT_EQ(plw[1].hosei_amari, 0);
    }
    // Fighter 1 pushed into the edge by its own hit push moves fighter 0,
    // not during fighter 0's hit stop.
    for (s16 stop0 : {0, 2}) {
        SetUp();
        plw[1].hosei_amari = -4;
        plw[1].dm_hos_flag = 1;
        plw[0].wu.hit_stop = stop0;
        check_damage_hosei();
        EXPECT_EQ(plw[0].wu.xyz[0].disp.pos, stop0 ? 424 : 420) << stop0;
        EXPECT_EQ(plw[0].muriyari_ugoku, stop0 ? 0 : -4) << stop0;
        EXPECT_EQ(plw[1].muriyari_ugoku, -4) << stop0;
        EXPECT_EQ(plw[1].wu.xyz[0].disp.pos, 600) << stop0;
    }
    // The throw rule with fighter 1 holding; and a holder of catch kind 1
    // outside the field is put back inside (unless the stage holds the
    // fighters) and carries the held one along by the same amount.
    const struct {
        s16 holder;
        s16 holder_x, held_amari;
        s8 catch_kind, stage_holds;
        s16 holder_moves, held_moves;
    } throws[] = {
        {1, 600, -4, 0, 0, -4, 0},
        {0, 300, 0, 1, 0, 1, 1},
        {1, 730, 0, 1, 0, -1, -1},
        {0, 300, 0, 1, 1, 0, 0},
        {0, 300, 0, 0, 0, 0, 0},
    };
    for (const auto &r : throws) {
        SetUp();
        scrr = 704;
        scrl = 320;
        bg_app = r.stage_holds;
        PLW *a = &plw[r.holder], *d = &plw[1 - r.holder];
        a->wu.xyz[0].disp.pos = r.holder_x;
        const s16 d_x = d->wu.xyz[0].disp.pos;
        a->tsukami_f = d->tsukamare_f = 1;
        a->kind_of_catch = r.catch_kind;
        d->hosei_amari = r.held_amari;
        check_damage_hosei();
        const int moved = a->wu.xyz[0].disp.pos - r.holder_x;
        if (r.held_amari != 0) {
            EXPECT_EQ(moved, r.held_amari) << &r - throws;
            EXPECT_EQ(a->muriyari_ugoku, r.held_amari) << &r - throws;
        } else {
            EXPECT_EQ(moved > 0 ? 1 : moved < 0 ? -1 : 0, r.holder_moves) << &r - throws;
        }
        EXPECT_EQ(d->wu.xyz[0].disp.pos - d_x, r.held_moves ? moved : 0) << &r - throws;
        EXPECT_EQ(a->hosei_amari, 0);
        EXPECT_EQ(d->hosei_amari, 0);
    }
    bg_app = 0;
}

TEST_F(PlayerControl, ComboEnd) {
    PLW *p = &plw[1];
    p->wu.routine_no[1] = 1;
    p->guard_flag = 3;
    p->wu.cg_ja.boix = 1;
    EXPECT_EQ(check_combo_end(1), 1);
    p->zuru_flag = 1;
    EXPECT_EQ(check_combo_end(1), 0);
    piyori_type[1].flag = 1; // stunned always continues
    EXPECT_EQ(check_combo_end(1), 1);
    piyori_type[1].flag = 0;
    p->zuru_flag = 0;
    pcon_rno[0] = 2, pcon_rno[1] = 0, pcon_rno[2] = 2;
    EXPECT_EQ(check_combo_end(1), 0);
    pcon_rno[0] = 1;
    p->wu.cg_ja.boix = 0;
    p->wu.cg_ja.cuix = 0;
    p->wu.pat_status = 38;
    EXPECT_EQ(check_combo_end(1), 0);
    p->tsukamare_f = 1;
    EXPECT_EQ(check_combo_end(1), 1);
}

TEST_F(PlayerControl, AfterImagesFrozenOnlyInTheFullPause) {
    for (u8 pause : {0, 1, 0x81}) {
        SetUp();
        zanzou_table[0][0].pos_x = 7;
        plw[0].wu.position_x = 300;
        Game_pause = pause;
        Player_control();
        if (pause == 0x81) {
            EXPECT_EQ(zanzou_table[0][0].pos_x, 7);
        } else {
            EXPECT_EQ(zanzou_table[0][1].pos_x, 7) << (int)pause;
            EXPECT_EQ(zanzou_table[0][0].pos_x, pause ? 300 : 424) << (int)pause;
        }
    }
}

TEST_F(PlayerControl, TimeOver) {
    const struct {
        s16 v0, v1, dm1;
        s8 winner, loser;
        s16 settle;
    } rows[] = {
        {100, 100, 0, 0, 1, 2},   // equal vitality keeps fighter 0 as winner
        {90, 100, 0, 1, 0, 2},
        {100, 90, 0, 0, 1, 2},
        {100, 90, 95, 0, 1, 0},   // a pending knock-out beats time over
    };
    for (const auto &r : rows) {
        SetUp();
        round_timer.size.full = 0;
        Round_Result = 0;
        plw[0].wu.vital_new = r.v0;
        plw[1].wu.vital_new = r.v1;
        plw[1].wu.dm_vital = r.dm1;
        if (r.dm1) plw[1].dead_flag = 1; // the damage lands in the frame
        plcnt_move();
        EXPECT_EQ(Winner_id, r.winner) << &r - rows;
        EXPECT_EQ(Loser_id, r.loser) << &r - rows;
        EXPECT_EQ(pcon_rno[0], 2);
        EXPECT_EQ(pcon_rno[1], r.settle) << &r - rows;
        EXPECT_EQ(pcon_dp_flag, 1);
        EXPECT_EQ(Round_Result & 1, r.settle == 2 ? 1 : 0);
    }
}

// A settle begun by a knock-out marks the round as won by chip damage when
// either fighter was finished by chip; no settle, no mark.
TEST_F(PlayerControl, SettleMarksAChipKnockOut) {
    const struct {
        s8 chip0, chip1, out1;
        u16 mark;
    } rows[] = {{0, 1, 1, 0x0200}, {1, 0, 1, 0x0200}, {0, 0, 1, 0}, {0, 1, 0, 0}};
    for (const auto &r : rows) {
        SetUp();
        Round_Result = 0;
        plw[0].kezurijini_flag = r.chip0;
        plw[1].kezurijini_flag = r.chip1;
        plw[1].dead_flag = r.out1;
        if (r.out1) plw[1].wu.vital_new = -1;
        plcnt_move();
        EXPECT_EQ(pcon_rno[0], r.out1 ? 2 : 1) << &r - rows;
        EXPECT_EQ(Round_Result & 0x0200, r.mark) << &r - rows;
    }
    pcon_dp_flag = 0;
}

// Either no-death option takes the damage of this frame off both fighters
// before they move.
TEST_F(PlayerControl, NoDeathOptionsClearThePendingDamage) {
    const u8 no_death_before = No_Death;
    const s8 break_into_before = Break_Into;
    const struct {
        u8 no_death;
        s8 break_into;
        s16 left;
    } rows[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 30}};
    for (const auto &r : rows) {
        SetUp();
        No_Death = r.no_death;
        Break_Into = r.break_into;
        plw[0].wu.dm_vital = plw[1].wu.dm_vital = 30;
        plcnt_move();
        EXPECT_EQ(plw[0].wu.dm_vital, r.left) << (int)r.no_death << " " << (int)r.break_into;
        EXPECT_EQ(plw[1].wu.dm_vital, r.left) << (int)r.no_death << " " << (int)r.break_into;
    }
    No_Death = no_death_before;
    Break_Into = break_into_before;
}

TEST_F(PlayerControl, KnockOutsAndResurrection) {
    // One out.
    plw[1].dead_flag = 1;
    plw[1].wu.dm_koa = 0x80;
    Round_Result = 0;
    settle_check();
    EXPECT_EQ(Winner_id, 0);
    EXPECT_EQ(Loser_id, 1);
    EXPECT_EQ(Conclusion_Type, 0);
    EXPECT_EQ(pcon_rno[1], 0);
    EXPECT_EQ(Round_Result, 0x80);
    EXPECT_EQ(ca_check_flag, 0);
    // Both out, fighter 0 can resurrect: it does, and fighter 1 is knocked out.
    SetUp();
    plw[0].dead_flag = plw[1].dead_flag = 1;
    super_arts[0].gauge_type = 3;
    super_arts[0].ok = 1;
    settle_check();
    EXPECT_EQ(plw[0].dead_flag, 0);
    EXPECT_EQ(plw[0].resurrection_resv, 1);
    EXPECT_EQ(Winner_id, 0);
    EXPECT_EQ(Loser_id, 1);
    EXPECT_EQ(Conclusion_Type, 0);
    // Both out, nobody resurrects: double knock-out.
    SetUp();
    plw[0].dead_flag = plw[1].dead_flag = 1;
    settle_check();
    EXPECT_EQ(Conclusion_Type, 1);
    EXPECT_EQ(pcon_rno[1], 1);
    // The loser resurrects: the round goes on.
    SetUp();
    plw[1].dead_flag = 1;
    super_arts[1].gauge_type = 3;
    super_arts[1].ok = 1;
    settle_check();
    EXPECT_EQ(pcon_rno[0], 1);
    EXPECT_EQ(plw[1].resurrection_resv, 1);
    // A resurrection art is refused under the option bit.
    SetUp();
    plw[1].dead_flag = 1;
    super_arts[1].gauge_type = 3;
    super_arts[1].ok = 1;
    plw[1].spmv_ng_flag = 0x40000000;
    settle_check();
    EXPECT_EQ(pcon_rno[0], 2);
}

// Two attacks that struck each other on one frame: both pending damages are
// taken before the knock-out test, and a trade that knocks somebody out
// replaces both fighters' stops; one that knocks nobody out leaves them.
TEST_F(PlayerControl, TradeTakesBothDamagesThenStopsBothOnAKnockOut) {
    const struct {
        u8 trade;
        s16 vital0, vital1, dm0, dm1;
        s16 vital_after0, vital_after1;
        u8 dead0, dead1;
        s16 stop, quake; // both fighters' hit stop and quake afterwards
        s16 dm_stop;     // both fighters' pending stop afterwards
    } rows[] = {
        {1, 100, 100, 30, 40, 70, 60, 0, 0, 7, 3, 5}, // nobody out: stops kept
        {1, 20, 100, 30, 40, -1, 60, 1, 0, 4, 8, 0},  // one out
        {1, 100, 20, 30, 40, 70, -1, 0, 1, 4, 8, 0},
        {1, 20, 20, 30, 40, -1, -1, 1, 1, 2, 4, 0},   // both out
        {0, 20, 20, 30, 40, 20, 20, 0, 0, 7, 3, 5},   // no trade: nothing taken
    };
    for (const auto &r : rows) {
        SetUp();
        round_slow_flag = 0;
        aiuchi_flag = r.trade;
        const s16 vital[2] = {r.vital0, r.vital1}, dm[2] = {r.dm0, r.dm1};
        for (int i = 0; i < 2; i++) {
            WORK *w = &plw[i].wu;
            w->vital_new = w->vital_old = vital[i];
            w->dm_vital = dm[i];
            w->dm_guard_success = -1;
            w->hit_stop = 7;
            w->hit_quake = 3;
            w->dm_stop = 5;
            w->dm_quake = 6;
        }
        aiuchi_trade_rule();
        const int row = (int)(&r - rows);
        const s16 after[2] = {r.vital_after0, r.vital_after1};
        const u8 dead[2] = {r.dead0, r.dead1};
        for (int i = 0; i < 2; i++) {
            const WORK *w = &plw[i].wu;
            EXPECT_EQ(w->vital_new, after[i]) << row << " side " << i;
            EXPECT_EQ(plw[i].dead_flag, dead[i]) << row << " side " << i;
            EXPECT_EQ(w->dm_vital, r.trade ? 0 : dm[i]) << row << " side " << i;
            EXPECT_EQ(w->hit_stop, r.stop) << row << " side " << i;
            EXPECT_EQ(w->hit_quake, r.quake) << row << " side " << i;
            EXPECT_EQ(w->dm_stop, r.dm_stop) << row << " side " << i;
            EXPECT_EQ(w->dm_quake, r.dm_stop ? 6 : 0) << row << " side " << i;
        }
    }
    aiuchi_flag = 0;
}

TEST_F(PlayerControl, Fighter14sFinish) {
    plw[0].player_number = 14;
    plw[1].dead_flag = 1;
    plw[1].wu.dm_koa = 0x0800;
    Round_Result = 0;
    Forbid_Break = 0;
    settle_check();
    EXPECT_EQ(razmu_wins, 1);
    EXPECT_EQ(Forbid_Break, (s8)255);
    EXPECT_EQ(Shin_Razmu_BGM, 1);
    EXPECT_EQ(pcon_rno[1], 4);
    // Step by step to the winner's pose.
    pcon_rno[2] = 0;
    settle_type_40000();
    EXPECT_EQ(plw[0].wkey_flag, 1);
    EXPECT_EQ(pcon_rno[2], 1);
    plw[1].wu.routine_no[1] = 1;
    plw[1].wu.routine_no[2] = 0;
    plw[1].wu.routine_no[3] = 3; // down
    plw[0].wu.routine_no[1] = 0;
    plw[0].wu.routine_no[2] = 1; // standing free
    settle_type_40000();
    EXPECT_EQ(pcon_rno[2], 3);
    EXPECT_EQ(plw[0].wu.routine_no[2], 40);
    EXPECT_EQ(plw[1].wu.routine_no[2], 41);
    for (int i = 0; i < 59; i++) settle_type_40000();
    EXPECT_EQ(pcon_rno[2], 3);
    settle_type_40000();
    EXPECT_EQ(pcon_rno[2], 4);
    plw[0].wu.routine_no[3] = 9;
    settle_type_40000();
    EXPECT_EQ(pcon_rno[2], 5);
}

TEST_F(PlayerControl, KnockOutSettleStepByStep) {
    Winner_id = 0;
    Loser_id = 1;
    pcon_rno[2] = 0;
    settle_type_00000();
    EXPECT_EQ(plw[0].wu.dir_timer, 59);
    EXPECT_EQ(pcon_rno[2], 1);
    plw[1].wu.routine_no[1] = 1;
    plw[1].wu.routine_no[2] = 0;
    plw[1].wu.routine_no[3] = 3;
    settle_type_00000();
    EXPECT_EQ(pcon_rno[2], 2);
    EXPECT_EQ(plw[0].wkey_flag, 1);
    plw[0].wu.routine_no[2] = 5; // not free yet
    settle_type_00000();
    EXPECT_EQ(pcon_rno[2], 2);
    plw[0].wu.routine_no[2] = 1;
    settle_type_00000();
    EXPECT_EQ(pcon_rno[2], 3);
    EXPECT_EQ(plw[0].wu.routine_no[2], 40);
    EXPECT_EQ(plw[1].wu.routine_no[1], 0);
    EXPECT_EQ(plw[1].wu.routine_no[2], 41);
    plw[0].wu.routine_no[3] = 9;
    settle_type_00000();
    EXPECT_EQ(pcon_rno[2], 4);
}

TEST_F(PlayerControl, TimeOverAndJudgesSettles) {
    // Equal vitality: no poses, the judges follow.
    Winner_id = 0;
    Loser_id = 1;
    pcon_rno[2] = 0;
    settle_type_20000();
    EXPECT_EQ(plw[0].wkey_flag, 1);
    EXPECT_EQ(plw[1].wkey_flag, 1);
    EXPECT_EQ(pcon_rno[2], 2); // both already stand free
    settle_type_20000();
    EXPECT_EQ(pcon_rno[2], 4);
    EXPECT_EQ(plw[0].wu.routine_no[2], 1);
    // Different vitality: poses, then both at step 9.
    SetUp();
    plw[1].wu.vital_new = 50;
    pcon_rno[2] = 2;
    settle_type_20000();
    EXPECT_EQ(plw[0].wu.routine_no[2], 40);
    EXPECT_EQ(plw[1].wu.routine_no[2], 41);
    plw[0].wu.routine_no[3] = 9;
    settle_type_20000();
    EXPECT_EQ(pcon_rno[2], 3);
    plw[1].wu.routine_no[3] = 9;
    settle_type_20000();
    EXPECT_EQ(pcon_rno[2], 4);
    // Judges: wait for the decision.
    SetUp();
    Winner_id = 1;
    Loser_id = 0;
    pcon_rno[2] = 1;
    Event_Judge_Gals = 0;
    Complete_Judgement = 1;
    settle_type_30000();
    EXPECT_EQ(pcon_rno[2], 1);
    Event_Judge_Gals = -1;
    settle_type_30000();
    EXPECT_EQ(pcon_rno[2], 2);
    EXPECT_EQ(plw[1].wu.routine_no[2], 40);
    // Double knock-out: both down, then done.
    SetUp();
    pcon_rno[2] = 0;
    for (int s = 0; s < 2; s++) {
        plw[s].wu.routine_no[1] = 1;
        plw[s].wu.routine_no[2] = 0;
        plw[s].wu.routine_no[3] = 3;
    }
    settle_type_10000();
    settle_type_10000();
    EXPECT_EQ(pcon_rno[2], 2);
}

// The settle frame clears both pending damages, applies a reserved height
// change once, and in the judges' settle (type 3) leaves the camera alone.
TEST_F(PlayerControl, SettleFrameClearsDamageAndAppliesReservedHeights) {
    for (s16 type : {3, 1, 4}) {
        SetUp();
        Winner_id = 1;
        Loser_id = 0;
        Event_Judge_Gals = 0;
        Complete_Judgement = 1;
        pcon_rno[0] = 2;
        pcon_rno[1] = type;
        pcon_rno[2] = type == 3 ? 1 : 0;
        pcon_dp_flag = 1;
        plw[0].wu.dm_vital = 5;
        plw[1].wu.dm_vital = 7;
        plw[1].reserv_add_y = 30;
        plcnt_die();
        EXPECT_EQ(plw[0].wu.dm_vital, 0) << type;
        EXPECT_EQ(plw[1].wu.dm_vital, 0) << type;
        EXPECT_EQ(plw[1].wu.xyz[1].disp.pos, 30) << type;
        EXPECT_EQ(plw[1].reserv_add_y, 0) << type;
        EXPECT_EQ(plw[0].scr_pos_set_flag, type == 3 ? 0 : 1) << type;
        EXPECT_EQ(plw[1].scr_pos_set_flag, type == 3 ? 0 : 1) << type;
        if (type == 4) {
            // Fighter 14's finish frees the winner's lever at once and waits
            // for the loser to be down.
            EXPECT_EQ(plw[1].wkey_flag, 1);
            EXPECT_EQ(pcon_rno[2], 1);
        }
        pcon_dp_flag = 0;
    }
}

// In training, knock-outs are allowed only while training switch 7 is on;
// the other modes leave the attacks' own rule alone.
TEST_F(PlayerControl, TrainingSwitchSevenAllowsKnockOuts) {
    const struct {
        u8 mode;
        s8 knock_outs_allowed;
        s8 no_death;
    } rows[] = {{3, 0, 1}, {3, 1, 0}, {4, 0, 0}, {0, 0, 0}};
    for (const auto &r : rows) {
        SetUp();
        Mode_Type = r.mode;
        memset(&Training[0], 0, sizeof Training[0]);
        ((s8 *)Training[0].contents)[7] = r.knock_outs_allowed;
        plw[0].wu.dm_nodeathattack = plw[1].wu.dm_nodeathattack = 0;
        plcnt_move();
        EXPECT_EQ(plw[0].wu.dm_nodeathattack, r.no_death) << r.mode << " " << (int)r.knock_outs_allowed;
        EXPECT_EQ(plw[1].wu.dm_nodeathattack, r.no_death) << r.mode << " " << (int)r.knock_outs_allowed;
    }
    Mode_Type = 0;
    memset(&Training[0], 0, sizeof Training[0]);
}

TEST_F(PlayerControl, FightBeginsWhenBothEntrancesAreDone) {
    appear_type = 0;
    pcon_rno[0] = 0;
    pcon_rno[1] = 1;
    plw[0].wu.routine_no[0] = 3;
    plw[1].wu.routine_no[0] = 2;
    Allow_a_battle_f = 1;
    init_app_10000();
    EXPECT_EQ(pcon_rno[0], 0);
    plw[1].wu.routine_no[0] = 3;
    Allow_a_battle_f = 0;
    init_app_10000();
    EXPECT_EQ(pcon_rno[0], 0);
    Allow_a_battle_f = 1;
    init_app_10000();
    EXPECT_EQ(pcon_rno[0], 1);
    EXPECT_EQ(plw[0].wu.routine_no[0], 4);
    EXPECT_EQ(plw[1].wu.routine_no[0], 4);
    EXPECT_EQ(ca_check_flag, 1);
}

void run_bad_state(void *arg) {
    s16 which = *(s16 *)arg;
    if (which == 0) plw[0].wu.routine_no[0] = 9;
    if (which == 1) plw[0].wu.routine_no[1] = 5;
    if (which == 2) pcon_rno[1] = 7;
    if (which == 2) pcon_rno[0] = 2;
    Player_control();
}

TEST_F(PlayerControl, StateOutsideItsTableStops) {
    const char *lines[] = {"fighter phase out of range", "fighter state group out of range",
                           "settle type out of range"};
    for (s16 which = 0; which < 3; which++) {
        SetUp();
        ks_run_result r = ks_test_child(run_bad_state, &which);
        EXPECT_EQ(r.exited, 1);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(lines[which]), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("animation data of set"), std::string::npos) << r.err;
    }
}

} // namespace
