// The fighters' whole frame: the set-up, fight and settle phases, the order
// in which the two fighters move, body push and push remainders, the screen
// shake, the hit requests, drawing positions and the after-image history;
// knock-out, time-over and resurrection detection and the settles.
#include <string.h>

#include "CHARSET.h"
#include "CMD_MAIN.h"
#include "EFFECT.h"
#include "Game.h"
#include "Grade.h"
#include "HITCHECK.h"
#include "Init.h"
#include "MTRANS.h"
#include "Manage.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "PLMAIN.h"
#include "PLPDM.h"
#include "PLS01.h"
#include "PLS02.h"
#include "PulPul.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "SysDir.h"
#include "appear.h"
#include "bg.h"
#include "bg_sub.h"
#include "color_ram.h"
#include "count.h"
#include "effd3.h"
#include "eff33.h"
#include "effc9.h"
#include "effk7.h"
#include "host/ks_system.h"
#include "sel_pl.h"
#include "texcash.h"

// Player-control state (the round's phase words, flags and counters).
s16 pcon_rno[4];
// setup_settle_rno raises this and clear_round_flags lowers it; while it is up the gauge timers
// are held, EX moves and sa_pay charge nothing and the vitality option stands still.
u8 pcon_dp_flag;
u8 round_slow_flag;
s16 scrr, scrl;
u16 Round_Result;
u8 razmu_wins;
u16 players_timer;
u8 ichikannkei;
// move_player_work lowers this before the moves and check_hit_stop can raise it during one, so the
// second mover sees a freeze from the first in the same frame, but not the reverse.
u8 Timer_Freeze;
// Counts from 50 down to 0 and reloads, so it reads zero on one frame in 51, the frame on which
// option 2 can restore vitality. vital_dec_timer does the same from 40 for the drain, one frame in
// 41.
u16 vital_inc_timer;
u16 vital_dec_timer;

// Indexed by the shake frames still left. Even entries are zero or positive and odd ones negative,
// so a falling count flips the sides while the size shrinks from 3 to 0.
const s16 quake_table[64] = {
    0, -1, 0, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -2, 1, -2, //
    1, -2, 1, -2, 1, -2, 1, -2, 2, -2, 2, -2, 2, -2, 2, -2, //
    2, -2, 2, -2, 2, -2, 2, -2, 2, -3, 2, -3, 2, -3, 2, -3, //
    2, -3, 2, -3, 2, -3, 2, -3, 2, -3, 2, -3, 3, -3, 3, -3,
};

static inline PLW *winner(void) { return &plw[Winner_id & 1]; }
static inline PLW *loser(void) { return &plw[Loser_id & 1]; }

// ---------------------------------------------------------------------------
// Small steps

void set_scrrrl(void) {
    s16 centre = get_center_position();
    scrr = (s16)(centre + 192);
    scrl = (s16)(centre - 192);
}

s32 check_sa_type_rebirth(PLW *wk) {
    return wk->spmv_ng_flag < 0x40000000u && wk->sa->gauge_type == 3 && wk->sa->ok == 1;
}

// Sends the next frame's run_player_phase to plcnt_die with the given settle type at step 0.
void setup_settle_rno(s16 type) {
    pcon_rno[0] = 2;
    pcon_rno[1] = type;
    pcon_rno[2] = 0;
    ca_check_flag = 0;
    pcon_dp_flag = 1;
}

s32 nekorobi_check(const PLW *wk) {
    return wk->wu.routine_no[1] == 1 && wk->wu.routine_no[2] == 0 && wk->wu.routine_no[3] > 2;
}

s32 footwork_check(const PLW *wk) { return wk->wu.routine_no[1] == 0 && wk->wu.routine_no[2] == 1; }

void setup_razmu_wins(void) { razmu_wins = winner()->player_number == 14; }

// The quake offset of a fighter. hit_quake can come from the attack data (up
// to 128) but the table has 64 entries: a larger value reads the last one,
// and a negative one gives no shake.
void set_quake(PLW *wk) {
    WORK *w = &wk->wu;
    if (w->hit_quake < 0) w->hit_quake = 0;
    if (w->hit_quake == 0) {
        w->next_x = 0;
        return;
    }
    // The count drops before the lookup, so the last shake frame reads entry 0 and the fighter
    // ends unshifted. A count of 8 becomes 7 and reads -1, which turns into +1 when rl_flag is 1;
    // 128 reads entry 63, -3, until the count falls below 63.
    w->hit_quake -= 1;
    s16 ix = w->hit_quake > 63 ? 63 : w->hit_quake;
    s16 off = quake_table[ix];
    w->next_x = w->rl_flag == 1 ? (s16)-off : off;
}

// Works out the drawing position from the game position plus the shake, leaving xyz alone so that
// the shake does not build up in it. next_y is used once and cleared, whereas set_quake rewrites
// next_x.
void add_next_position(PLW *wk) {
    WORK *w = &wk->wu;
    w->position_x = (s16)(w->xyz[0].disp.pos + w->next_x);
    w->position_y = (s16)(w->xyz[1].disp.pos + w->next_y);
    w->next_y = 0;
    w->position_z = w->next_z;
}

static void store_sample(ZanzouTableEntry *e, const PLW *wk) {
    const WORK *w = &wk->wu;
    e->pos_x = w->position_x;
    e->pos_y = w->position_y;
    e->pos_z = w->position_z;
    e->cg_num = w->cg_number;
    e->renew = w->renew_attack;
    e->hit_ix = w->cg_hit_ix;
    e->flip = w->rl_flag;
    e->cg_flp = w->cg_flip;
    e->kowaza = w->kind_of_waza;
}

void store_player_after_image_data(void) {
    for (int s = 0; s < 2; s++) {
        // The 48 samples run from newest to oldest; shifting 47 of them drops the oldest and frees
        // entry 0. The ranges overlap, so memmove is needed.
        memmove(&zanzou_table[s][1], &zanzou_table[s][0], 47 * sizeof(ZanzouTableEntry));
        store_sample(&zanzou_table[s][0], &plw[s]);
    }
}

void pli_0002(void) {}

// ---------------------------------------------------------------------------
// Push remainders

static void keep_in_field(PLW *wk) {
    if (bg_app_stop || bg_app) return;
    if (set_field_hosei_flag(wk, scrr, 1)) set_field_hosei_flag(wk, scrl, 0);
}

void check_damage_hosei_dageki(PLW *a, PLW *b) {
    if (a->dm_hos_flag && b->wu.hit_stop == 0) {
        b->wu.xyz[0].disp.pos = (s16)(b->wu.xyz[0].disp.pos + a->hosei_amari);
        b->muriyari_ugoku = (s16)(b->muriyari_ugoku + a->hosei_amari);
    }
}

static void check_damage_hosei_nage(PLW *a, PLW *d) {
    // A remainder of the held fighter moves the holder by the same amount, which keeps the pair's
    // spacing, and ends the matter for this frame.
    if (d->hosei_amari) {
        a->wu.xyz[0].disp.pos = (s16)(a->wu.xyz[0].disp.pos + d->hosei_amari);
        a->muriyari_ugoku = (s16)(a->muriyari_ugoku + d->hosei_amari);
        return;
    }
    if (a->kind_of_catch == 0) return;
    keep_in_field(a);
    if (a->hosei_amari) {
        d->wu.xyz[0].disp.pos = (s16)(d->wu.xyz[0].disp.pos + a->hosei_amari);
        d->muriyari_ugoku = (s16)(d->muriyari_ugoku + a->hosei_amari);
    }
}

// muriyari_ugoku records each fighter's forced movement, starting from its own remainder. A throw
// pair is handled first; otherwise a transfer needs exactly one nonzero remainder, so two of them
// cancel the exchange.
void check_damage_hosei(void) {
    PLW *p0 = &plw[0];
    PLW *p1 = &plw[1];
    p0->muriyari_ugoku = p0->hosei_amari;
    p1->muriyari_ugoku = p1->hosei_amari;
    if (p0->tsukami_f && p1->tsukamare_f) {
        check_damage_hosei_nage(p0, p1);
    } else if (p1->tsukami_f && p0->tsukamare_f) {
        check_damage_hosei_nage(p1, p0);
    } else if (p0->hosei_amari && !p1->hosei_amari) {
        // With p0 at -6, dm_hos_flag set and p1 out of hit stop, p1 moves from 300 to 294. If
        // either condition fails the remainder is lost, because both are zeroed below.
        if (p0->dm_hos_flag && p1->wu.hit_stop == 0) {
            p1->wu.xyz[0].disp.pos = (s16)(p1->wu.xyz[0].disp.pos + p0->hosei_amari);
            p1->muriyari_ugoku = p0->hosei_amari;
        }
    } else if (p1->hosei_amari && !p0->hosei_amari) {
        if (p1->dm_hos_flag && p0->wu.hit_stop == 0) {
            p0->wu.xyz[0].disp.pos = (s16)(p0->wu.xyz[0].disp.pos + p1->hosei_amari);
            p0->muriyari_ugoku = p1->hosei_amari;
        }
    }
    p0->hosei_amari = 0;
    p1->hosei_amari = 0;
}

// ---------------------------------------------------------------------------
// Ordering and the fighters' moves

// The fighter that moves first: the holder of a throw, else the only human,
// else the only attacker, else by the frame's parity.
s16 first_mover(void) {
    WORK *a = &plw[0].wu;
    WORK *b = &plw[1].wu;
    s32 t0 = plw[0].tsukami_f != 0, t1 = plw[1].tsukami_f != 0;
    if (t0 != t1) return t0 ? 0 : 1;
    s32 h0 = a->operator_ == 1, h1 = b->operator_ == 1;
    if (h0 != h1) return h0 ? 0 : 1;
    s32 k0 = a->routine_no[1] == 4, k1 = b->routine_no[1] == 4;
    if (k0 != k1) return k0 ? 0 : 1;
    return (Game_timer & 1) ? 0 : 1;
}

static void move_one(PLW *wk) {
    s16 side = wk->wu.id & 1;
    // do_not_move skips the fighter's whole frame, input included, yet the field check below still
    // runs.
    if (!wk->do_not_move) Player_move(wk, (u16)processed_lvbt(Convert_User_Setting(side)));
    keep_in_field(wk);
}

void move_P1_move_P2(void) {
    move_one(&plw[0]);
    move_one(&plw[1]);
}

void move_P2_move_P1(void) {
    move_one(&plw[1]);
    move_one(&plw[0]);
}

// Runs both fighters for one frame in any phase. The pending y offsets, the relative position and
// set_rl_waza are settled for both sides before either moves, so the order of moves cannot affect
// them.
void move_player_work(void) {
    for (int s = 0; s < 2; s++) {
        if (plw[s].reserv_add_y != 0) {
            plw[s].wu.xyz[1].disp.pos = (s16)(plw[s].wu.xyz[1].disp.pos + plw[s].reserv_add_y);
            plw[s].reserv_add_y = 0;
        }
    }
    ichikannkei = (u8)check_work_position(&plw[0].wu, &plw[1].wu);
    set_rl_waza(&plw[0]);
    set_rl_waza(&plw[1]);
    Timer_Freeze = 0;
    if (first_mover() == 0) {
        move_P1_move_P2();
    } else {
        move_P2_move_P1();
    }
}

// ---------------------------------------------------------------------------
// Phase 0: set-up and entrance

void clear_round_flags(void) {
    pcon_dp_flag = 0;
    round_slow_flag = 0;
    dead_voice_flag = 0;
    another_bg[0] = another_bg[1] = 0;
}

static void both_fight(void) {
    pcon_rno[0] = 1;
    pcon_rno[1] = 0;
    plw[0].wu.routine_no[0] = 4;
    plw[1].wu.routine_no[0] = 4;
    ca_check_flag = 1;
}

static s32 both_entrances_done(void) { return plw[0].wu.routine_no[0] == 3 && plw[1].wu.routine_no[0] == 3; }

void pli_1000(void) {
    if (both_entrances_done() && Allow_a_battle_f) both_fight();
}

void set_parry_counters(void) {
    s16 pt = Play_Type == 1 ? 1 : 0;
    for (int s = 0; s < 2; s++) {
        paring_ctr_vs[pt][s] = plw[s].wu.operator_ ? paring_ctr_ori[s] : 0;
    }
}

// The steps run 0, 2, 3 and then 1, one a frame; step 1 falls to the default and waits in pli_1000
// for the fight to be allowed.
void init_app_10000(void) {
    switch (pcon_rno[1]) {
    case 0:
        round_slow_flag = 0;
        // This wipe also takes the sa and cp pointers that Player_move follows later in the same
        // frame, so the set-up call has to come after it.
        memset(plw, 0, sizeof plw);
        setup_base_and_other_data();
        clear_round_flags();
        plw[0].scr_pos_set_flag = plw[1].scr_pos_set_flag = 1;
        if (Play_Type == 0) {
            for (int s = 0; s < 2; s++) {
                if (plw[s].wu.operator_ && plw[s].player_number >= 0 && plw[s].player_number < 20) {
                    mpp_w.useChar[plw[s].player_number] += 1;
                }
            }
        }
        pcon_rno[1] = 2;
        break;
    case 2:
        set_parry_counters();
        pcon_rno[1] = 3;
        break;
    case 3:
        pcon_rno[1] = 1;
        break;
    default:
        pli_1000();
        break;
    }
}

// Unlike init_app_10000 this keeps the contents of plw and clears just the routine numbers, so
// that both fighters start again from phase 0.
void init_app_20000(void) {
    if (pcon_rno[1] != 0) {
        pli_1000();
        return;
    }
    clear_round_flags();
    for (int s = 0; s < 2; s++) memset(plw[s].wu.routine_no, 0, sizeof plw[s].wu.routine_no);
    setup_any_data();
    for (int s = 0; s < 2; s++) {
        plw[s].do_not_move = 0;
        plw[s].scr_pos_set_flag = 1;
    }
    pcon_rno[1] = 1;
}

static void prepare_judges(void) {
    // Goes straight to phase 2, type 3, without a fight phase. The step starts at 1 because
    // settle_type_30000 has no step 0.
    pcon_rno[0] = 2;
    pcon_rno[1] = 3;
    pcon_rno[2] = 1;
    setup_EJG_index();
    for (s16 j = 0; j < 3; j++) effect_C9_init(&plw[0], j);
    load_any_color(63, 14);
    load_any_texture_patnum(0x71E0, 14, 0);
    effect_work_list_init(4, 217);
    for (int s = 0; s < 2; s++) {
        if (plw[s].player_number == 6) effect_33_init(&plw[s].wu);
    }
}

void init_app_30000(void) {
    if (pcon_rno[1] != 0) {
        if (both_entrances_done()) prepare_judges();
        return;
    }
    clear_round_flags();
    for (int s = 0; s < 2; s++) {
        memset(&plw[s].wu.routine_no[1], 0, 7 * sizeof(s16));
        // Starting at phase 1 instead of 0 skips player_round_reset and its fresh vitality, and
        // goes directly to the entrance.
        plw[s].wu.routine_no[0] = 1;
        plw[s].do_not_move = 0;
        K7_muriyari_metamor_rebirth(&plw[s]);
    }
    pcon_rno[1] = 1;
}

void plcnt_init(void) {
    plw[0].reserv_add_y = plw[1].reserv_add_y = 0;
    switch (appear_type) {
    case 0:
    case 1:
        init_app_10000();
        break;
    case 2:
        init_app_20000();
        break;
    case 3:
        init_app_30000();
        break;
    default:
        break;
    }
    // The fighters move during set-up too, because their own phases carry out the round reset and
    // the entrances.
    move_player_work();
}

// ---------------------------------------------------------------------------
// Phase 1: the fight

s32 will_die(void) {
    // Despite the name, the result is 1 when neither fighter's pending damage exceeds its
    // vitality. Damage of 5 against 5 left still counts as surviving, since vitality 0 is alive.
    return plw[0].wu.dm_vital <= plw[0].wu.vital_new && plw[1].wu.dm_vital <= plw[1].wu.vital_new;
}

s32 time_over_check(void) {
    // Time over waits while a pending hit would still knock somebody out, so that the knock-out is
    // settled first.
    if (!will_die() || round_timer.size.full != 0) return 0;
    // Equal vitality leaves side 0 as the nominal winner; settle_type_20000 compares the values
    // again and treats that case as a draw, without grade or poses.
    Winner_id = 0;
    Loser_id = 1;
    if (plw[0].wu.vital_new < plw[1].wu.vital_new) {
        Winner_id = 1;
        Loser_id = 0;
    }
    Conclusion_Flag = 1;
    Conclusion_Type = 2;
    setup_settle_rno(2);
    if (Demo_Flag) request_center_message(2);
    plw[0].wu.dm_vital = plw[1].wu.dm_vital = 0;
    Round_Result |= 1;
    return 1;
}

// Revives a fighter in place of a knock-out. While resurrection_resv is set, check_omop_vital
// holds vitality at -1 and Player_move blanks the input.
s32 check_sa_resurrection(PLW *wk) {
    if (!check_sa_type_rebirth(wk)) return 0;
    wk->kezurijini_flag = 0;
    wk->dead_flag = 0;
    wk->resurrection_resv = 1;
    return 1;
}

static void settle_one_out(s16 out) {
    Loser_id = (s8)out;
    Winner_id = (s8)(out ^ 1);
    // The ids are already written when a resurrection cancels the knock-out, but no settle begins
    // and the fight phase goes on.
    if (check_sa_resurrection(loser())) return;
    Round_Result |= loser()->wu.dm_koa;
    if (winner()->player_number == 14) {
        razmu_wins = 1;
        if (Round_Result & 0x0800) {
            Forbid_Break = (s8)255;
            Shin_Razmu_BGM = 1;
            Control_Music_Fade(150);
            setup_settle_rno(4);
            return;
        }
    } else {
        razmu_wins = 0;
    }
    setup_settle_rno(0);
    Conclusion_Flag = 1;
    Conclusion_Type = 0;
    if (Demo_Flag) request_center_message(0);
}

void settle_check(void) {
    for (;;) {
        s16 k = (s16)(plw[0].dead_flag + 2 * plw[1].dead_flag);
        if (k == 0) return;
        if (k != 3) {
            settle_one_out(k == 1 ? 0 : 1);
            return;
        }
        // k is 3 here, both out. The short-circuit revives one fighter at most per pass, then the
        // loop counts again: if side 0 comes back, k becomes 2 and side 1 is settled alone, where
        // it gets its own chance of resurrection. With neither revived it is a double knock-out.
        if (check_sa_resurrection(&plw[0]) || check_sa_resurrection(&plw[1])) continue;
        Conclusion_Flag = 1;
        Conclusion_Type = 1;
        setup_settle_rno(1);
        if (Demo_Flag) request_center_message(1);
        return;
    }
}

// A knock-out in the exchange replaces the stop and shake of both fighters: 2 and 4 with both out,
// 4 and 8 with one out. With nobody out they stay as they were.
void aiuchi_trade_rule(void) {
    if (!aiuchi_flag) return;
    subtract_dm_vital_aiuchi(&plw[0]);
    subtract_dm_vital_aiuchi(&plw[1]);
    s16 stop, quake;
    if (plw[0].dead_flag && plw[1].dead_flag) {
        stop = 2;
        quake = 4;
    } else if (plw[0].dead_flag || plw[1].dead_flag) {
        stop = 4;
        quake = 8;
    } else {
        return;
    }
    for (int s = 0; s < 2; s++) {
        plw[s].wu.hit_stop = stop;
        plw[s].wu.hit_quake = quake;
        plw[s].wu.dm_stop = 0;
        plw[s].wu.dm_quake = 0;
    }
}

static s32 no_death_switches(void) { return No_Death || Break_Into; }

// Training switch 7 (knock-outs allowed) is the eighth byte of the set.
static s32 training_without_knock_outs(void) {
    return Mode_Type == 3 && ((const s8 *)Training[0].contents)[7] == 0;
}

s32 knock_out_barred(s16 side) {
    return no_death_switches() || training_without_knock_outs() || omop_vital_ix[side & 1] == 5;
}

// On a time over the fighters do not move in that frame; plcnt_die moves them from the next one.
// Otherwise the moves come first, then the trade rule, then the knock-out test, which needs the
// flags the other two leave.
void plcnt_move(void) {
    if (time_over_check()) return;
    if (no_death_switches()) plw[0].wu.dm_vital = plw[1].wu.dm_vital = 0;
    if (training_without_knock_outs()) {
        plw[0].wu.dm_nodeathattack = plw[1].wu.dm_nodeathattack = 1;
    }
    move_player_work();
    aiuchi_trade_rule();
    settle_check();
    // settle_check has just changed the phase, so this block runs once per knock-out: the next
    // frame goes to plcnt_die.
    if (pcon_rno[0] == 2) {
        if (Round_Result & 0x0980) effect_D3_init((Round_Result & 0x0800) && razmu_wins == 1 ? 1 : 0);
        if (plw[0].kezurijini_flag == 1 || plw[1].kezurijini_flag == 1) Round_Result |= 0x0200;
        if (Winner_id != Loser_id) grade_store_vitality(Winner_id);
    }
    grade_check_tairyokusa();
}

// ---------------------------------------------------------------------------
// Phase 2: the settles

static void to_pose(PLW *wk, s16 state) {
    wk->wu.routine_no[1] = 0;
    wk->wu.routine_no[2] = state;
    wk->wu.routine_no[3] = 0;
}

static void both_poses(void) {
    to_pose(winner(), 40);
    to_pose(loser(), 41);
}

// Settle of a single knock-out. The winner's input is cut after 60 frames or when the loser is
// down, whichever comes first; then the winner must be back in normal state 1 before the poses
// start, and step 9 of the winner's pose ends it.
void settle_type_00000(void) {
    PLW *w = winner();
    switch (pcon_rno[2]) {
    case 0:
        w->wu.dir_timer = 60;
        pcon_rno[2] = 1;
        [[fallthrough]];
    case 1:
        if (w->wu.dir_timer > 0 && --w->wu.dir_timer == 0) w->wkey_flag = 1;
        if (nekorobi_check(loser())) {
            pcon_rno[2] = 2;
            w->wkey_flag = 1;
        }
        break;
    case 2:
        if (!footwork_check(w)) break;
        grade_set_round_result(Winner_id);
        both_poses();
        w->wu.cg_type = loser()->wu.cg_type = 0;
        w->image_setup_flag = loser()->image_setup_flag = 0;
        complete_victory_pause();
        pcon_rno[2] = 3;
        break;
    case 3:
        if (w->wu.routine_no[3] == 9) pcon_rno[2] = 4;
        break;
    default:
        break;
    }
}

void settle_type_10000(void) {
    switch (pcon_rno[2]) {
    case 0:
        if (nekorobi_check(&plw[0]) && nekorobi_check(&plw[1])) pcon_rno[2] = 1;
        break;
    case 1:
        complete_victory_pause();
        plw[0].image_setup_flag = plw[1].image_setup_flag = 0;
        pcon_rno[2] = 2;
        break;
    default:
        break;
    }
}

static s32 both_at_step_9(void) { return plw[0].wu.routine_no[3] == 9 && plw[1].wu.routine_no[3] == 9; }

void settle_type_20000(void) {
    switch (pcon_rno[2]) {
    case 0:
        plw[0].wkey_flag = plw[1].wkey_flag = 1;
        plw[0].image_setup_flag = plw[1].image_setup_flag = 0;
        pcon_rno[2] = 1;
        [[fallthrough]];
    case 1:
        if (footwork_check(&plw[0]) && footwork_check(&plw[1])) pcon_rno[2] = 2;
        break;
    case 2:
        complete_victory_pause();
        if (plw[0].wu.vital_new == plw[1].wu.vital_new) {
            pcon_rno[2] = 4;
            break;
        }
        grade_set_round_result(Winner_id);
        both_poses();
        plw[0].wu.cg_type = plw[1].wu.cg_type = 0;
        pcon_rno[2] = 3;
        break;
    case 3:
        if (both_at_step_9()) pcon_rno[2] = 4;
        break;
    default:
        break;
    }
}

void settle_type_30000(void) {
    switch (pcon_rno[2]) {
    case 1:
        if (Event_Judge_Gals == -1 && Complete_Judgement) {
            both_poses();
            plw[0].wu.cg_type = plw[1].wu.cg_type = 0;
            grade_set_round_result(Winner_id);
            complete_victory_pause();
            pcon_rno[2] = 2;
        }
        break;
    case 2:
        if (both_at_step_9()) pcon_rno[2] = 3;
        break;
    default:
        break;
    }
}

// Settle for fighter 14's win with bit 0x0800. The wait for the loser has no time limit, and
// complete_victory_pause comes 60 frames after the poses begin.
void settle_type_40000(void) {
    PLW *w = winner();
    switch (pcon_rno[2]) {
    case 0:
        w->wkey_flag = 1;
        pcon_rno[2] = 1;
        [[fallthrough]];
    case 1:
        if (!nekorobi_check(loser())) break;
        pcon_rno[2] = 2;
        [[fallthrough]];
    case 2:
        if (!footwork_check(w)) break;
        pcon_rno[2] = 3;
        both_poses();
        w->wu.cg_type = 0;
        grade_set_round_result(Winner_id);
        plw[0].image_setup_flag = plw[1].image_setup_flag = 0;
        w->wu.dir_timer = 60;
        set_conclusion_slow();
        break;
    case 3:
        if (--w->wu.dir_timer <= 0) {
            complete_victory_pause();
            pcon_rno[2] = 4;
        }
        break;
    case 4:
        if (w->wu.routine_no[3] == 9) pcon_rno[2] = 5;
        break;
    default:
        break;
    }
}

void plcnt_die(void) {
    plw[0].wu.dm_vital = plw[1].wu.dm_vital = 0;
    switch (char_data_index(&plw[0].wu, pcon_rno[1], 5, "settle type out of range")) {
    case 0:
        settle_type_00000();
        break;
    case 1:
        settle_type_10000();
        break;
    case 2:
        settle_type_20000();
        break;
    case 3:
        settle_type_30000();
        break;
    default:
        settle_type_40000();
        break;
    }
    // The settle runs before the moves so that its poses and input cuts already hold in this
    // frame.
    move_player_work();
    if (pcon_rno[1] == 3) plw[0].scr_pos_set_flag = plw[1].scr_pos_set_flag = 0;
}

// ---------------------------------------------------------------------------
// The frame

static void gauge_cycle_counters(void) {
    if (pcon_dp_flag) {
        vital_inc_timer = 50;
        vital_dec_timer = 40;
        sag_inc_timer[0] = sag_inc_timer[1] = 20;
        return;
    }
    vital_inc_timer = vital_inc_timer == 0 ? 50 : (u16)(vital_inc_timer - 1);
    vital_dec_timer = vital_dec_timer == 0 ? 40 : (u16)(vital_dec_timer - 1);
}

static void run_player_phase(void) {
    switch (char_data_index(&plw[0].wu, pcon_rno[0], 3, "player control phase out of range")) {
    case 0:
        plcnt_init();
        break;
    case 1:
        plcnt_move();
        break;
    default:
        plcnt_die();
        break;
    }
}

void Player_control(void) {
    pulpul_scene = 1;
    // Zero means the first set-up step, which runs whatever the pause state and leaves the gauge
    // timers alone.
    if (pcon_rno[0] + pcon_rno[1] != 0) {
        if (Game_pause != 0 || EXE_flag != 0) goto after_images;
        gauge_cycle_counters();
    }
    players_timer = (u16)((players_timer + 1) & 0x7FFF);
    set_scrrrl();
    run_player_phase();
    // The push between bodies comes after both moves, the remainders after the push, and the shake
    // later still, so that add_next_position draws the final positions.
    check_body_touch();
    check_damage_hosei();
    set_quake(&plw[0]);
    set_quake(&plw[1]);
    for (int s = 0; s < 2; s++) {
        if (!plw[s].zuru_flag && !plw[s].zettai_muteki_flag) hit_push_request(&plw[s].wu);
    }
    add_next_position(&plw[0]);
    add_next_position(&plw[1]);
    check_cg_zoom();
after_images:
    // A pause value of 0x81 stops the history as well; under other pauses a sample is still stored
    // per frame, so old positions keep running out of the table.
    if (Game_pause != 0x81) store_player_after_image_data();
}

void reqPlayerDraw(void) {
    move_effect_work(6);
    sort_push_request(&plw[0].wu);
    sort_push_request(&plw[1].wu);
}

void erase_extra_plef_work(void) {
    effect_work_list_init(0, 0);
    effect_work_list_init(1, 1);
    effect_work_list_init(3, 145);
    effect_work_list_init(3, 147);
    effect_work_list_init(3, 148);
    effect_work_list_init(4, 129);
    effect_work_list_init(4, 37);
    effect_work_list_init(4, 172);
    effect_work_list_init(6, -1);
}

s16 check_combo_end(s16 side) {
    PLW *wk = &plw[side & 1];
    if (wk->py->flag || wk->tsukamare_f) return 1;
    if (pcon_rno[0] == 2 && pcon_rno[1] == 0 && pcon_rno[2] == 2) return 0;
    if (wk->wu.cg_ja.boix == 0 && wk->wu.cg_ja.cuix == 0 && wk->wu.pat_status == 38) return 0;
    // When none of the cases above has answered, 1 needs the damage or caught group, a nonzero
    // guard_flag and zuru_flag down.
    return !wk->zuru_flag && (wk->wu.routine_no[1] == 1 || wk->wu.routine_no[1] == 3) && wk->guard_flag != 0;
}
