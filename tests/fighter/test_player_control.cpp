// The fighters' whole frame: ordering, field clamp, shake, push remainders,
// after-images, knock-out and time-over detection, the settles and the
// guarded phase dispatch, on the whole game library.
#include "Init.h"
#include "player_fixture.h"

#include "EFFECT.h"
#include "Grade.h"
#include "Manage.h"
#include "PLMAIN.h"
#include "PLS02.h"
#include "SYS_sub.h"
#include "appear.h"
#include "sel_pl.h"
#include "tests/support/ks_test_run.h"
#include "fixtures/ks_fix_boot.h"
#include "fixtures/ks_fix_boot_game.h"
#include "ks_files.h"
#include "ldreq.h"
#include "ramcnt.h"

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
    // not during fighter 0's hit stop; fighter 1 grabbing a fighter 0 that
    // is not held is no throw, so its hit push still moves fighter 0.
    const struct {
        s16 stop0;
        s8 grab1;
    } own[] = {{0, 0}, {2, 0}, {0, 1}};
    for (const auto &o : own) {
        SetUp();
        plw[1].hosei_amari = -4;
        plw[1].dm_hos_flag = 1;
        plw[1].tsukami_f = o.grab1;
        plw[0].wu.hit_stop = o.stop0;
        check_damage_hosei();
        EXPECT_EQ(plw[0].wu.xyz[0].disp.pos, o.stop0 ? 424 : 420) << &o - own;
        EXPECT_EQ(plw[0].muriyari_ugoku, o.stop0 ? 0 : -4) << &o - own;
        EXPECT_EQ(plw[1].muriyari_ugoku, -4) << &o - own;
        EXPECT_EQ(plw[1].wu.xyz[0].disp.pos, 600) << &o - own;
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
    p->wu.cg_ja.cuix = 1;
    p->wu.pat_status = 38;
    EXPECT_EQ(check_combo_end(1), 1) << "a caught box is still a box";
    p->wu.cg_ja.cuix = 0;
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
    // Both out, only one side can resurrect: it does, and the other is
    // knocked out.
    for (int side : {0, 1}) {
        SetUp();
        plw[0].dead_flag = plw[1].dead_flag = 1;
        super_arts[side].gauge_type = 3;
        super_arts[side].ok = 1;
        settle_check();
        EXPECT_EQ(plw[side].dead_flag, 0) << side;
        EXPECT_EQ(plw[side].resurrection_resv, 1) << side;
        EXPECT_EQ(plw[side ^ 1].resurrection_resv, 0) << side;
        EXPECT_EQ(Winner_id, side);
        EXPECT_EQ(Loser_id, side ^ 1);
        EXPECT_EQ(Conclusion_Type, 0) << side;
    }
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

// The frame a knock-out settle begins: fighter 14's win is marked for any
// knock-out, but only its special finish (0x0800) takes the finish of its
// own; a finishing blow of 0x0080, 0x0100 or 0x0800 starts the finish
// effect, its black-screen form only for fighter 14's special finish. The
// demonstration shows the message of the kind of knock-out. The winner's
// vitality is kept for grading unless the winner and loser sides are one
// (a double knock-out keeps the sides of the round before it, both 0 before
// any round was decided).
TEST_F(PlayerControl, KnockOutSettleBeginsWithItsFinish) {
    const s8 demo_before = Demo_Flag;
    const struct {
        const char *what;
        s16 winner_number, koa;
        s8 both_out, winner_before, loser_before, demo;
        s16 settle;
        u8 razmu;
        int finishes; // effect D3 objects
        u8 finish_kind;
        s8 message; // -1 none
        bool graded;
    } rows[] = {
        {"blow 0x0080", 0, 0x0080, 0, 0, 0, 0, 0, 0, 1, 0, -1, true},
        {"blow 0x0100", 0, 0x0100, 0, 0, 0, 0, 0, 0, 1, 0, -1, true},
        {"blow 0x0800 by another fighter", 0, 0x0800, 0, 0, 0, 0, 0, 0, 1, 0, -1, true},
        {"fighter 14's special finish", 14, 0x0800, 0, 0, 0, 0, 4, 1, 1, 1, -1, true},
        {"fighter 14, a blow of 0x0080", 14, 0x0080, 0, 0, 0, 0, 0, 1, 1, 0, -1, true},
        {"fighter 14, a plain blow", 14, 0x0004, 0, 0, 0, 0, 0, 1, 0, 0, -1, true},
        {"a plain blow in the demonstration", 0, 0x0004, 0, 0, 0, 1, 0, 0, 0, 0, 0, true},
        {"double knock-out in the demonstration", 0, 0x0004, 1, 1, 0, 1, 1, 0, 0, 0, 1, true},
        {"double knock-out, sides of no round", 0, 0x0004, 1, 0, 0, 0, 1, 0, 0, 0, -1, false},
    };
    for (const auto &r : rows) {
        SetUp();
        effect_work_init();
        Round_Result = 0;
        Forbid_Break = 0;
        razmu_wins = 0;
        request_message = 0;
        message_index = 0;
        Demo_Flag = r.demo;
        Winner_id = r.winner_before;
        Loser_id = r.loser_before;
        for (int s = 0; s < 2; s++) judge_item[s][Play_Type].vitality = -7;
        const int winner = r.both_out ? r.winner_before : 0;
        plw[0].player_number = r.winner_number;
        plw[1].dead_flag = 1;
        plw[1].wu.vital_new = -1;
        plw[1].wu.dm_koa = r.koa;
        if (r.both_out) {
            plw[0].dead_flag = 1;
            plw[0].wu.vital_new = -1;
        }
        plcnt_move();
        EXPECT_EQ(pcon_rno[0], 2) << r.what;
        EXPECT_EQ(pcon_rno[1], r.settle) << r.what;
        EXPECT_EQ(razmu_wins, r.razmu) << r.what;
        EXPECT_EQ(Forbid_Break, r.settle == 4 ? (s8)255 : 0) << r.what;
        int finishes = 0;
        u8 kind = 0xFF;
        for (int i = 0; i < 128; i++) {
            const WORK *w = EFFECT_SLOT(i);
            if (w->be_flag && w->id == 133) {
                finishes++;
                kind = w->type;
            }
        }
        EXPECT_EQ(finishes, r.finishes) << r.what;
        if (r.finishes) {
            EXPECT_EQ(kind, r.finish_kind) << r.what;
        }
        EXPECT_EQ(request_message, r.message >= 0 ? 1 : 0) << r.what;
        if (r.message >= 0) {
            EXPECT_EQ(message_index, r.message) << r.what;
        }
        EXPECT_EQ(judge_item[winner][Play_Type].vitality, r.graded ? plw[winner].wu.vital_new : -7) << r.what;
    }
    Demo_Flag = demo_before;
    request_message = 0;
    pcon_dp_flag = 0;
    razmu_wins = 0;
    Forbid_Break = 0;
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

// Each settle step waits for its condition, and a settle at its last step
// stays there: no pose, grading or victory pause is given twice. Fighter 0
// wins against fighter 1.
TEST_F(PlayerControl, SettleStepsWaitForTheirConditionAndStayAtTheirEnd) {
    enum Stand { BUSY, DOWN, FREE, AT_9 };
    void (*const settle[5])(void) = {settle_type_00000, settle_type_10000, settle_type_20000, settle_type_30000,
                                     settle_type_40000};
    const struct {
        const char *what;
        s16 type, step;
        Stand winner, loser;
        s8 judges_done, judgement; // Event_Judge_Gals -1, Complete_Judgement
        s16 step_after;
        s8 pause; // the victory pause given on this frame
    } rows[] = {
        {"double knock-out: only fighter 0 down", 1, 0, DOWN, BUSY, 0, 0, 0, 0},
        {"double knock-out: only fighter 1 down", 1, 0, BUSY, DOWN, 0, 0, 0, 0},
        {"double knock-out: at its end", 1, 2, DOWN, DOWN, 0, 0, 2, 0},
        {"judges: a drawn round idles", 3, 0, FREE, FREE, 1, 1, 0, 0},
        {"judges: decided, judgement not complete", 3, 1, FREE, FREE, 1, 0, 1, 0},
        {"judges: both poses at step 9", 3, 2, AT_9, AT_9, 1, 1, 3, 0},
        {"judges: only the winner's pose at step 9", 3, 2, AT_9, BUSY, 1, 1, 2, 0},
        {"judges: at its end", 3, 3, AT_9, AT_9, 1, 1, 3, 0},
        {"fighter 14's finish: loser down, winner not free", 4, 2, BUSY, DOWN, 0, 0, 2, 0},
        {"fighter 14's finish: the winner stands free", 4, 2, FREE, DOWN, 0, 0, 3, 0},
        {"fighter 14's finish: pose not at step 9", 4, 4, BUSY, DOWN, 0, 0, 4, 0},
        {"fighter 14's finish: at its end", 4, 5, AT_9, DOWN, 0, 0, 5, 0},
        {"knock-out: at its end, the winner free again", 0, 4, FREE, DOWN, 0, 0, 4, 0},
        {"time over: the winner not yet free", 2, 1, BUSY, FREE, 0, 0, 1, 0},
        {"time over: the loser not yet free", 2, 1, FREE, BUSY, 0, 0, 1, 0},
        {"time over: at its end, both free again", 2, 4, FREE, FREE, 0, 0, 4, 0},
    };
    for (const auto &r : rows) {
        SetUp();
        Winner_id = 0;
        Loser_id = 1;
        Event_Judge_Gals = r.judges_done ? -1 : 0;
        Complete_Judgement = r.judgement;
        Complete_Victory = 0;
        pcon_rno[0] = 2;
        pcon_rno[1] = r.type;
        pcon_rno[2] = r.step;
        const Stand stand[2] = {r.winner, r.loser};
        for (int s = 0; s < 2; s++) {
            s16 *rno = plw[s].wu.routine_no;
            const s16 pose = s == 0 ? 40 : 41;
            const s16 states[4][3] = {{1, 12, 0}, {1, 0, 3}, {0, 1, 0}, {0, pose, 9}};
            for (int k = 0; k < 3; k++) rno[k + 1] = states[stand[s]][k];
        }
        const s16 winner_state = plw[0].wu.routine_no[2];
        settle[r.type]();
        EXPECT_EQ(pcon_rno[2], r.step_after) << r.what;
        EXPECT_EQ(Complete_Victory, r.pause) << r.what;
        // Poses are given only on the step that reaches them.
        if (r.step_after == r.step) {
            EXPECT_EQ(plw[0].wu.routine_no[2], winner_state) << r.what;
        }
    }
    Complete_Victory = 0;
    Event_Judge_Gals = 0;
    Complete_Judgement = 0;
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

// The fighters come back for the judges: the first step puts both back to
// their appear phase with the round's flags cleared and waits for both
// entrances.
TEST_F(PlayerControl, FightersComeBackForTheJudges) {
    appear_type = 3;
    pcon_rno[0] = 0;
    pcon_rno[1] = 0;
    pcon_dp_flag = 1;
    round_slow_flag = 1;
    dead_voice_flag = 1;
    for (int s = 0; s < 2; s++) {
        for (int k = 0; k < 8; k++) plw[s].wu.routine_no[k] = (s16)(k + 2);
        plw[s].do_not_move = 1;
    }
    init_app_30000();
    EXPECT_EQ(pcon_rno[0], 0);
    EXPECT_EQ(pcon_rno[1], 1);
    EXPECT_EQ(pcon_dp_flag, 0);
    EXPECT_EQ(round_slow_flag, 0);
    EXPECT_EQ(dead_voice_flag, 0);
    for (int s = 0; s < 2; s++) {
        EXPECT_EQ(plw[s].wu.routine_no[0], 1) << s;
        for (int k = 1; k < 8; k++) EXPECT_EQ(plw[s].wu.routine_no[k], 0) << s << " " << k;
        EXPECT_EQ(plw[s].do_not_move, 0) << s;
    }
    // One entrance not done: still waiting.
    plw[0].wu.routine_no[0] = 3;
    init_app_30000();
    EXPECT_EQ(pcon_rno[0], 0);
    EXPECT_EQ(pcon_rno[1], 1);
    appear_type = 0;
    memset(pcon_rno, 0, sizeof pcon_rno);
}

// The judges' return on the synthetic disc's archive (the judges' colours
// and pictures are read from it): once both entrances are done the judges'
// settle begins at its step 1, and each fighter 6 gets its effect 33.
struct JudgesRun {
    std::string afs;
    s16 number0, number1;
};

void run_judges_return(void *arg) {
    const JudgesRun *j = (const JudgesRun *)arg;
    if (ks_files_open_path(j->afs.c_str()) != 0) _exit(3);
    Setup_Directory_Record_Data();
    const s32 heap = 16 << 20;
    Init_ram_control_work(malloc(heap), heap);
    effect_work_init();
    appear_type = 3;
    pcon_rno[0] = 0;
    pcon_rno[1] = 1;
    plw[0].player_number = j->number0;
    plw[1].player_number = j->number1;
    plw[0].wu.routine_no[0] = plw[1].wu.routine_no[0] = 3;
    init_app_30000();
    const int n[2] = {effects_working_for(33, &plw[0].wu), effects_working_for(33, &plw[1].wu)};
    fprintf(stderr, "judges: %d %d %d effect 33: %d %d\n", pcon_rno[0], pcon_rno[1], pcon_rno[2], n[0], n[1]);
}

TEST_F(PlayerControl, JudgesReturnGivesFighter6ItsEffect) {
    const std::string dir = ks_test_temp_dir("judges");
    JudgesRun j{dir + "/KSEMBRXB.AFS", 0, 0};
    ASSERT_EQ(ks_fix_afs_write(j.afs, ks_fix_boot_afs(ks_fix_boot_game_tables())), 0);
    const struct {
        s16 number0, number1;
        const char *line;
    } rows[] = {{6, 2, "judges: 2 3 1 effect 33: 1 0"}, {2, 6, "judges: 2 3 1 effect 33: 0 1"},
                {6, 6, "judges: 2 3 1 effect 33: 1 1"}, {2, 2, "judges: 2 3 1 effect 33: 0 0"}};
    for (const auto &r : rows) {
        j.number0 = r.number0;
        j.number1 = r.number1;
        ks_run_result res = ks_test_child(run_judges_return, &j);
        EXPECT_EQ(res.exited, 1) << res.err;
        EXPECT_EQ(res.status, 0) << res.err;
        EXPECT_NE(res.err.find(r.line), std::string::npos) << r.number0 << " " << r.number1 << ": " << res.err;
    }
    ks_test_remove_tree(dir);
}

// The hit tests queue each fighter unless it is past its juggle limit or
// wholly invincible.
TEST_F(PlayerControl, HitRequestsSkipJuggledAndInvincibleFighters) {
    const struct {
        s8 juggled, invincible;
        bool queued;
    } rows[] = {{0, 0, true}, {1, 0, false}, {0, 1, false}};
    for (const auto &r : rows) {
        SetUp();
        clear_hit_queue();
        plw[0].zuru_flag = r.juggled;
        plw[0].zettai_muteki_flag = r.invincible;
        plw[0].do_not_move = 1; // its own frame would renew the juggle flag
        Player_control();
        bool queued0 = false, queued1 = false;
        for (int i = 0; i < hpq_in; i++) {
            queued0 = queued0 || q_hit_push[i] == &plw[0].wu;
            queued1 = queued1 || q_hit_push[i] == &plw[1].wu;
        }
        EXPECT_EQ(queued0, r.queued) << (int)r.juggled << " " << (int)r.invincible;
        EXPECT_TRUE(queued1) << (int)r.juggled << " " << (int)r.invincible;
        clear_hit_queue();
    }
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
