// Damage states, knock-backs into the air and along the ground, and the juggle
// counter.
#include "PLPDM.h"

#include "PLCNT.h"
#include "SysDir.h"

// Each air hit of a combo steps the juggle counter (an attack with juggle
// class 7 resets it); the counter and the opponent's juggle option give how
// long the fighter stays juggleable.
void get_sky_dm_timer(PLW *wk) {
    u16 zuru = wk->wu.dm_zuru & 7;
    if (zuru == 7) {
        wk->zuru_ix_counter = 0;
    } else {
        // The counter is also a column index and is held at 15: 14 plus a step of 3 reads column
        // 15.
        wk->zuru_ix_counter = (u16)(wk->zuru_ix_counter + sky_dm_zuru_ix[zuru]);
        if (wk->zuru_ix_counter > 15) wk->zuru_ix_counter = 15;
    }
    // The two fighters' ids differ in the lowest bit, so this reads the other side's option. A
    // value outside 0-3 falls back to row 0.
    s16 opt = omop_otedama_ix[(wk->wu.id + 1) & 1];
    wk->zuru_timer = sky_dm_zuru_table[(opt < 0 || opt > 3) ? 0 : opt][wk->zuru_ix_counter];
}

// ---------------------------------------------------------------------------
// The damage routine: first-frame work and the stun, guard and hit states.

#include "CHARSET.h"
#include "CMD_MAIN.h"
#include "Game.h"
#include "Grade.h"
#include "Manage.h"
#include "PLS01.h"
#include "PLS02.h"
#include "PLPCU.h"
#include "PLS03.h"
#include "Pow_Pow.h"
#include "PulPul.h"
#include "SLOWF.h"
#include "bg.h"
#include "cmb_win.h"
#include "eff02.h"
#include "effd9.h"
#include "effe2.h"
#include "effg6.h"
#include "effi3.h"
#include "menu.h"
#include "sc_sub.h"

#include <string.h>

// The four-column tables know levels 0-3; stronger levels read column 3.
static s16 level_column(const PLW *wk) {
    s16 lv = wk->wu.dm_attlv & 7;
    return lv > 3 ? 3 : lv;
}

static PLW *opponent_of(PLW *wk) { return (PLW *)wk->wu.target_adrs; }

static const AS *reaction_entry(s32 code) {
    // A code outside the table uses entry 0, so the result is a valid entry for any input.
    return &dm_reaction_table[(code < 0 || code >= DM_REACTION_CODES) ? 0 : code];
}

static void start_damage_animation(PLW *wk, s16 koc, s16 index) { set_char_move_init(&wk->wu, koc, index); }

static void clear_juggle(PLW *wk) {
    wk->zuru_timer = 0;
    wk->zuru_ix_counter = 0;
}

// Runs at the start of each damage frame. A state that allows guarding or pushing must therefore
// set guard_flag or dm_hos_flag again on each frame it wants it.
void setup_damage_process_flags(PLW *wk) {
    wk->wu.next_z = wk->wu.my_priority;
    wk->running_f = 0;
    wk->guard_flag = 3;
    wk->guard_chuu = 0;
    wk->tsukami_f = wk->tsukamare_f = 0;
    wk->scr_pos_set_flag = 1;
    wk->dm_hos_flag = 0;
    wk->caution_flag = 0;
    if (wk->sa != nullptr) {
        wk->sa->saeff_ok = 0;
        wk->sa->saeff_mp = 0;
    }
    wk->cancel_timer = 0;
    wk->cat_break_reserve = wk->hazusenai_flag = 0;
    wk->cmd_request = 0;
    wk->hsjp_ok = wk->high_jump_flag = 0;
    wk->wu.swallow_no_effect = 0;
}

static bool hit_by_projectile(const PLW *wk) { return wk->wu.dmg_adrs != nullptr && wk->wu.dmg_adrs->id == 13; }

void check_bullet_damage(PLW *wk) {
    if (!hit_by_projectile(wk)) return;
    // A bound projectile keeps its kind in `charset_id`.
    s8 step = tama_select[wk->wu.dmg_adrs->charset_id & 31];
    wk->bullet_hcnt = (s16)(wk->bullet_hcnt + step);
    // The timer restarts when the projectile counted; a kind with step 0 leaves both the count and
    // the timer alone.
    if (step != 0) wk->bhcnt_timer = 800;
}

void Player_damage(PLW *wk) {
    setup_damage_process_flags(wk);
    if (wk->wu.routine_no[3] != 0) {
        wk->sa_stop_flag = 0;
    } else {
        // On a fresh hit routine_no[2] still holds a reaction code. This call turns it into a
        // state number, so it must come before the dispatch below.
        get_damage_reaction_data(wk);
        // A hit with any of the 0x980 bits in dm_koa opens no quick recovery; others give a window
        // of 6.
        wk->ukemi_ok_timer = (wk->wu.dm_koa & 0x980) ? 0 : 6;
        wk->uot_cd_ok_flag = wk->ukemi_success = 0;
        check_bullet_damage(wk);
        clear_chainex_check(wk->wu.id);
    }
    // The value 9 is left by damage_atemi_setup, which has already given the fighter another
    // state. Running a damage state as well would act on the wrong state number.
    if (wk->atemi_flag == 9) {
        wk->atemi_flag = 0;
    } else {
        s32 st = char_data_index(&wk->wu, wk->wu.routine_no[2], 32, "damage state outside 0-31");
        plpdm_lv_00[st](wk);
    }
    set_hit_stop_hit_quake(&wk->wu);
}

// Takes the hit off the vitality; returns 1 on a knock-out.
static s32 take_vitality(PLW *wk) {
    WORK *w = &wk->wu;
    w->vital_new = (s16)(w->vital_new - w->dm_vital);
    // An overkill of 1 or 2 points leaves the fighter standing at 0, except
    // after a broken guard (its state in dm_guard_success), where the chip
    // knocks out.
    const s32 broken_guard = w->dm_guard_success != -1;
    // From 5 points, 7 damage gives -2 and is held at 0, while 8 damage gives -3 and goes on to
    // the tests below.
    if (!broken_guard && w->vital_old > 0 && (w->vital_new == -1 || w->vital_new == -2)) {
        w->vital_new = 0;
    } else if (w->dm_nodeathattack && w->vital_new < 0) {
        w->vital_new = 0;
    } else if (w->vital_new < 0) {
        wk->dead_flag = 1;
        // The depth of the overkill is dropped; later code tests for a value below 0.
        w->vital_new = -1;
        dead_voice_flag = 1;
        if (broken_guard) wk->kezurijini_flag = 1;
        if (!round_slow_flag) {
            set_conclusion_slow();
            round_slow_flag = 1;
        }
        // The result tells the caller to add no stun to a fighter that is down.
        return 1;
    }
    return 0;
}

static void add_stun(PLW *wk) {
    PiyoriType *py = wk->py;
    // Stun stops building once the flag is set. It starts again after Damage_25000 clears the flag
    // on entering the stun.
    if (py == nullptr || py->flag != 0) return;
    py->now.quantity.h = (s16)(py->now.quantity.h + wk->wu.dm_piyo);
    if (py->now.quantity.h >= py->genkai) {
        py->now.timer = 0;
        py->flag = 1;
    }
}

// An ordinary hit with one of these reaction codes does not remake the vibration; in a trade the
// code is not considered.
static bool quiet_reaction(s16 code) {
    return code == 1 || code == 2 || code == 3 || code == 12 || code == 13 || code == 16 || code == 19;
}

static void subtract_dm_vital_union(PLW *wk, bool trade) {
    WORK *w = &wk->wu;
    // A fighter already down loses no more vitality and gives no score, but the pending amounts
    // are still cleared below.
    if (!wk->dead_flag) {
        // The one that struck scores: a fighter, or a fighter's effect.
        if (w->routine_no[2] > 11 && w->dm_vital != 0 && w->dmg_adrs != nullptr)
            Additinal_Score_DM(w->dmg_adrs, (s16)w->dm_ten_ix);
        if (!trade) add_sp_arts_gauge_hit_dm(wk);
        // Saved before the option can zero the damage, so a fighter with atemi_flag set keeps the
        // real amount.
        wk->dm_vital_backup = wk->atemi_flag ? w->dm_vital : 0;
        wk->dm_vital_use = 0;
        if (omop_vital_ix[w->id & 1] == 5) w->dm_vital = 0;
        // Stun is added only after a hit the fighter survived.
        if (!take_vitality(wk)) add_stun(wk);
    }
    if (trade || !quiet_reaction(w->routine_no[2])) pp_pulpara_remake_dm_all(w);
    if (Mode_Type == 3 && w->id != Training_ID) Training_Damage_Set(w->dm_vital, (s16)w->dm_piyo, w->kezurare_flag);
    // Cleared last, after the vibration and the training display have read the amounts.
    w->dm_vital = 0;
    w->dm_piyo = 0;
}

void subtract_dm_vital(PLW *wk) { subtract_dm_vital_union(wk, false); }
void subtract_dm_vital_aiuchi(PLW *wk) { subtract_dm_vital_union(wk, true); }

static s16 adjusted_reaction_code(PLW *wk) {
    s16 code = wk->wu.routine_no[2];
    // Code 88 is a general blow-away that check_buttobi_type narrows down. If it stays 88, it
    // becomes 91 unless the fighter is not stunned and the opponent has the 0x02000000 bit.
    if (code == 88) {
        code = (s16)check_buttobi_type(wk);
        PLW *em = opponent_of(wk);
        bool stunned = wk->py != nullptr && wk->py->flag;
        if (code == 88 && (stunned || em == nullptr || !(em->spmv_ng_flag & 0x02000000))) code = 91;
    }
    if (wk->dead_flag) {
        // The knock-out conversion works on the code resolved above, so the order of the two
        // blocks matters.
        code = (code < 0 || code >= DM_REACTION_CODES) ? 0 : dd_convert[code][level_column(wk)];
        // Converted codes from 20 to 87, apart from 70, get one more choice of blow-away.
        if (code >= 20 && code <= 87 && code != 70) code = (s16)check_buttobi_type2(wk);
    }
    return code;
}

void get_damage_reaction_data(PLW *wk) {
    WORK *w = &wk->wu;
    // With flag 2 the hit costs nothing: the damage is dropped before any of it is taken and the
    // fighter goes to its own answer.
    if (wk->atemi_flag == 2) {
        w->dm_vital = 0;
        damage_atemi_setup(wk, w->dmg_adrs);
        return;
    }
    // Must run while routine_no[2] is still the reaction code, because scoring and vibration test
    // that code.
    subtract_dm_vital(wk);
    s16 code = adjusted_reaction_code(wk);
    if (wk->atemi_flag == 1) {
        // With flag 1 the damage is taken first. If this hit fills the stun, the answer is
        // cancelled and the normal reaction follows.
        if (wk->py != nullptr && wk->py->flag) {
            wk->atemi_flag = 0;
        } else {
            damage_atemi_setup(wk, w->dmg_adrs);
            return;
        }
    }
    wk->as = reaction_entry(code);
    // From here on the field holds a state number instead of a reaction code.
    w->routine_no[2] = wk->as->r_no;
    // Brings the stop one frame closer to zero from either side: 5 becomes 4 and -5 becomes -4.
    if (w->dm_stop > 0) w->dm_stop -= 1;
    else if (w->dm_stop < 0) w->dm_stop += 1;
}

void damage_atemi_setup(PLW *wk, WORK *ek) {
    WORK *w = &wk->wu;
    // The next state comes from the fighter's own animation word and is copied before the
    // animation is moved on.
    w->routine_no[1] = w->cmmd.koc;
    w->routine_no[2] = w->cmmd.ix;
    w->routine_no[3] = w->cmmd.pat;
    char_move_cmms(w);
    wk->atemi_flag = 9;
    w->dm_stop = w->dm_quake = w->hit_stop = w->hit_quake = 0;
    if (ek == nullptr) return;
    ek->dm_stop = ek->dm_quake = 0;
    // The quake is a countdown and a table index: always its magnitude.
    s16 hs = w->att.hs_you;
    ek->hit_stop = hs;
    // A stop may be negative, but the quake may not: a stop of -9 keeps its sign and gives a quake
    // of 4.
    ek->hit_quake = (s16)((hs < 0 ? -hs : hs) / 2);
}

void get_catch_off_data(PLW *wk, s16 ix) { wk->as = reaction_entry(ix); }

s32 setup_kuzureochi(PLW *wk) {
    WORK *w = &wk->wu;
    if (w->vital_new >= 0) return 0;
    // Once the round is decided, the winner is put back to 0 instead of collapsing, except with
    // conclusion type 1.
    if (pcon_dp_flag && Conclusion_Type != 1 && Winner_id == w->id) {
        w->vital_new = 0;
        return 0;
    }
    w->routine_no[1] = 1;
    w->routine_no[2] = 0;
    // Step 1 skips the entry step of state 0, which would start the reaction entry's animation in
    // place of the collapse started here.
    w->routine_no[3] = 1;
    start_damage_animation(wk, 1, 73);
    clear_juggle(wk);
    w->hit_stop = w->hit_quake = w->dm_stop = w->dm_quake = 0;
    return 1;
}

// --- slides -----------------------------------------------------------------

static s32 step_offset(const PLW *wk) { return (s32)(((const s8 *)wk->dm_step_tbl - &_dm_step_data[0][0]) & 31); }

static void select_step_row(PLW *wk, const u8 (*sel)[8]) {
    u8 impact = wk->wu.dm_impact;
    // Impact chooses the line and weight the column; an impact of 64 or more uses step row 0.
    u8 row = impact >= 64 ? 0 : sel[impact][get_weight_point(&wk->wu) & 7];
    wk->dm_step_tbl = (s8 *)_dm_step_data[row & 63];
}

// The next step of the row; a row's 32 values once read, every step is 0.
s8 add_dm_step_tbl(PLW *wk) {
    if (wk->dm_step_tbl == nullptr) return 0;
    s8 v = *wk->dm_step_tbl;
    // After the last value the pointer becomes null. Without this it would run on into the next
    // row's steps.
    wk->dm_step_tbl = step_offset(wk) == 31 ? nullptr : wk->dm_step_tbl + 1;
    return v;
}

static void slide_step(PLW *wk) {
    s8 v = add_dm_step_tbl(wk);
    WORK *w = &wk->wu;
    // The same step moves right or left by dm_rl: a step of 3 adds 3 when it is set and takes 3
    // away when it is not.
    w->xyz[0].disp.pos = (s16)(w->xyz[0].disp.pos + (w->dm_rl ? v : -v));
}

void setup_smoke_type(PLW *wk) {
    if (wk->dm_step_tbl == nullptr) return;
    const s8 *p = wk->dm_step_tbl;
    s32 sum = 0;
    // Adds up the distance still left in the row without moving the pointer, so the slide itself
    // is unaffected.
    for (s32 i = 0; i < 32 - step_offset(wk); i++) sum += p[i] < 0 ? -p[i] : p[i];
    if (sum < 32) return;
    // A total of 50 gives smoke kind 1. Below 32 the slide is too short for smoke and the routine
    // has already returned.
    effect_G6_init(wk, (s16)(sum < 48 ? 0 : sum < 64 ? 1 : sum < 80 ? 2 : 3));
}

// --- push flags ---------------------------------------------------------------

static bool pushed_by_fighter(const PLW *wk) {
    const WORK *a = wk->wu.dmg_adrs;
    // Hits by effects and projectiles do not push. The last test also leaves out one animation of
    // fighter number 0.
    if (a == nullptr || a->work_id != 1) return false;
    const PLW *em = (const PLW *)wk->wu.target_adrs;
    return !(em != nullptr && em->player_number == 0 && em->wu.now_koc == 5 && em->wu.char_index == 59);
}

void set_dm_hos_flag_grd(PLW *wk) {
    if (pushed_by_fighter(wk)) wk->dm_hos_flag = 1;
}

void set_dm_hos_flag_sky(PLW *wk) {
    if (!pushed_by_fighter(wk)) return;
    s32 dx = wk->wu.xyz[0].disp.pos - wk->wu.target_adrs->xyz[0].disp.pos;
    if (dx < 0) dx = -dx;
    bool rising = wk->wu.mvxy.a[1].sp > 0;
    // The reach depends on the flight: at a distance of 100 a rising fighter is pushed and a
    // falling one is not.
    if (rising ? dx <= 128 : dx < 81) wk->dm_hos_flag = 1;
}

// --- first frames shared by the states ------------------------------------------

static void face_attacker(PLW *wk) { wk->wu.rl_flag = (s8)(1 - wk->wu.dm_rl); }

static void soften_quake(PLW *wk) {
    WORK *w = &wk->wu;
    // Halves the quake but keeps at least 4: 20 becomes 10, and 2 is raised to 4.
    w->dm_quake = (s16)(w->dm_quake < 8 ? 4 : w->dm_quake / 2);
}

// One frame of a stun countdown with its slide; 1 when the stun ran out.
static s32 slide_and_count(PLW *wk) {
    WORK *w = &wk->wu;
    slide_step(wk);
    // The old count is tested, so a count of 1 ends on this frame and a stun of n lasts n calls.
    s16 left = w->cmwk[14];
    w->cmwk[14] = (s16)(left - 1);
    if (left <= 1) {
        w->routine_no[3] = 3;
        char_move_z(w);
        return 1;
    }
    char_move(w);
    return 0;
}

// The slide takes its first step on the same frame as the pause, so the stun and the slide begin
// together.
static void begin_pause(PLW *wk, s16 length) {
    WORK *w = &wk->wu;
    w->cmwk[14] = length;
    char_move_wca(w);
    slide_step(wk);
    w->routine_no[3] = 2;
}

static void clear_guard_on_end(PLW *wk) {
    // Must follow the state's own work, because the frame's reset has set guard_flag to 3 and the
    // mark has to be this frame's.
    if (wk->wu.cg_type == 255 || wk->wu.cg_type == 64) wk->guard_flag = 0;
}

// --- state routines ---------------------------------------------------------------

void Damage_00000(PLW *wk) {
    WORK *w = &wk->wu;
    // Replaces the fighter's usual drawing priority that the frame's reset has just written.
    w->next_z = 30;
    switch (w->routine_no[3]) {
    case 0:
        w->routine_no[3] = 1;
        clear_juggle(wk);
        start_damage_animation(wk, 1, wk->as->char_ix);
        break;
    case 1:
        char_move(w);
        // The end mark leads to a step that does nothing. Other code enters this state at step 1
        // with an animation already started, so step 1 must not rely on step 0 having run.
        if (w->cg_type == 255) w->routine_no[3] = 2;
        break;
    default:
        break;
    }
}

void Damage_01000(PLW *wk) {
    WORK *w = &wk->wu;
    switch (w->routine_no[3]) {
    case 0:
        w->routine_no[3] = 1;
        clear_juggle(wk);
        reset_mvxy_data(w);
        if (wk->as->data_ix != 0) setup_mvxy_data(w, (u16)wk->as->data_ix);
        start_damage_animation(wk, 1, wk->as->char_ix);
        break;
    case 1:
        char_move(w);
        if (w->cg_type == 1) w->routine_no[3] = 2;
        break;
    case 2:
        // The mark that ended step 1 is still standing here. It is cleared, the first movement is
        // made, and the flight routine takes over next frame.
        if (w->cg_type == 1) {
            w->cg_type = 0;
            w->routine_no[3] = 3;
            add_mvxy_speed(w);
        } else {
            char_move(w);
        }
        break;
    case 3:
        jumping_union_process(wk, 4);
        break;
    default:
        char_move(w);
        break;
    }
    clear_guard_on_end(wk);
}

void Damage_04000(PLW *wk) {
    WORK *w = &wk->wu;
    // A guarding fighter can go on guarding, so the 3 written by the reset is undone on each
    // frame.
    wk->guard_flag = 0;
    wk->guard_chuu = guard_kind[(w->routine_no[2] - 4) & 7];
    set_dm_hos_flag_grd(wk);
    switch (w->routine_no[3]) {
    case 0:
        w->routine_no[3] = 1;
        face_attacker(wk);
        soften_quake(wk);
        start_damage_animation(wk, 1, wk->as->char_ix);
        clear_juggle(wk);
        select_step_row(wk, _select_grd_dsd);
        pp_pulpara_guard(w);
        break;
    case 1:
        // The smoke is sized before begin_pause takes the first slide step, which would otherwise
        // be left out of the distance.
        setup_smoke_type(wk);
        begin_pause(wk, _guard_pause_table[0][level_column(wk)]);
        break;
    case 2:
        slide_and_count(wk);
        break;
    default:
        char_move(w);
        break;
    }
}

// The air guard lands: the rest of it is ground guard state 5.
static void air_guard_to_ground(PLW *wk, s16 step) {
    WORK *w = &wk->wu;
    // The reaction entry is changed along with the state, so later reads of wk->as fit ground
    // guard. Step 0 starts that state afresh and step 2 continues its countdown.
    wk->as = &dm_reaction_table[5];
    w->routine_no[2] = 5;
    w->routine_no[3] = step;
}

static void air_guard_flight(PLW *wk) {
    WORK *w = &wk->wu;
    jumping_union_process(wk, 3);
    set_dm_hos_flag_sky(wk);
    // The value is dropped on purpose of timing: the row keeps pace with the stun, so a guard that
    // lands slides on from the matching later steps.
    add_dm_step_tbl(wk);
    w->cmwk[14] -= 1;
    if (w->routine_no[3] == 3) {
        air_guard_to_ground(wk, 2);
        // The landing may come as the count runs out; one frame is kept so that ground guard has
        // something to count.
        if (w->cmwk[14] < 1) w->cmwk[14] = 1;
        setup_smoke_type(wk);
    } else if (w->cmwk[14] <= 0) {
        // The stun ended in the air, so the fighter goes to state 38 of the normal group at step 1
        // and keeps its flight.
        w->routine_no[1] = 0;
        w->routine_no[2] = 38;
        w->routine_no[3] = 1;
        w->cg_type = 0;
        w->cg_next_ix = 0;
        char_move_z(w);
    }
}

void Damage_07000(PLW *wk) {
    WORK *w = &wk->wu;
    wk->guard_flag = 0;
    wk->guard_chuu = guard_kind[(w->routine_no[2] - 4) & 7];
    switch (w->routine_no[3]) {
    case 0:
        face_attacker(wk);
        // A result of 1 means the fighter is too close to the ground for an air guard. It is put
        // at height 0 and ground guard runs its first step on this same frame.
        if (remake_initial_speeds(wk)) {
            w->xyz[1].disp.pos = 0;
            w->position_y = 0;
            air_guard_to_ground(wk, 0);
            Damage_04000(wk);
            return;
        }
        w->routine_no[3] = 1;
        soften_quake(wk);
        start_damage_animation(wk, 1, wk->as->char_ix);
        clear_juggle(wk);
        pp_pulpara_guard(w);
        break;
    case 1:
        w->cmwk[14] = _guard_pause_table[1][level_column(wk)];
        select_step_row(wk, _select_grd_dsd);
        char_move_wca(w);
        w->routine_no[3] = 2;
        // The first flight frame follows the pause point at once, so the countdown set above loses
        // one here.
        air_guard_flight(wk);
        break;
    default:
        air_guard_flight(wk);
        break;
    }
}

// Air-guard speed changes by motion class: x in percent, and the share of the
// entry y speed kept by classes 0-2.
static const s16 ris_x_rate[5] = {80, 75, 70, 80, 90};
static const s16 ris_e_rate[3] = {60, 35, 20};

// The product is formed in 64 bits because a large fixed-point speed times 120 can exceed 32 bits.
// The division cuts toward zero: -0x10000 at 60 percent is -39321.
static s32 scaled(s32 v, s32 num) { return (s32)((s64)v * num / 100); }

s32 remake_initial_speeds(PLW *wk) {
    WORK *w = &wk->wu;
    s16 y = w->xyz[1].disp.pos;
    // Read before the knock-back set is loaded, since that replaces the speed the shares below are
    // taken from.
    s32 e = w->mvxy.a[1].sp;
    if (y <= 7 && e <= 0) return 1;
    setup_butt_own_data(w);
    s16 c = dir32_guard_air[cal_move_dir_forecast(w, 5) & 31];
    s16 lv = level_column(wk);
    Reg32SpReal *sx = &w->mvxy.a[0], *sy = &w->mvxy.a[1];
    if (lv == 0) {
        sx->sp = scaled(sx->sp, 120);
        // A rising fighter at level 0 keeps the loaded vertical speed; a falling one keeps 60
        // percent of its own fall.
        if (e < 0) sy->sp = scaled(e, 60);
    } else {
        sx->sp = scaled(sx->sp, ris_x_rate[c]);
        if (c <= 2) {
            cal_initial_speed_y(w, ris_data_table[c][lv], y);
            // Adds a share of the entry speed to the computed one. In class 1, an entry speed of
            // two pixels adds about 0.7.
            sy->sp += scaled(e, ris_e_rate[c]);
        } else if (c == 3) {
            // Class 3 keeps a tenth of the entry speed and falls one pixel a frame faster. The
            // remaining class falls two pixels faster.
            sy->sp += scaled(e, 10) - 0x10000;
        } else {
            sy->sp -= 0x20000;
        }
    }
    // Started below 12, a flight whose three-frame forecast falls under 1 would land almost at
    // once, so it is handled as a ground guard.
    if (y < 12 && cal_move_quantity3(w, 3) < 1) return 1;
    return 0;
}

static s16 hit_pause_length(const PLW *wk) {
    // A jump attack takes row 2 even when pat_status is 32; that status matters for other attacks
    // only.
    s16 row = wk->wu.dm_jump_att_flag ? 2 : wk->wu.pat_status == 32 ? 1 : 0;
    return _damage_pause_table[row][level_column(wk)];
}

void Damage_12000(PLW *wk) {
    WORK *w = &wk->wu;
    switch (w->routine_no[3]) {
    case 0:
        w->routine_no[3] = 1;
        face_attacker(wk);
        // The whole level 0-7 is added here, unlike the four-column tables: entry animation 8 at
        // level 5 plays animation 13.
        wk->dm_ix = (s16)(wk->as->char_ix + (w->dm_attlv & 7));
        start_damage_animation(wk, 1, wk->dm_ix);
        select_step_row(wk, _select_hit_dsd);
        clear_juggle(wk);
        if (w->dm_attribute != 0) {
            setup_accessories(wk, w->pat_status);
            if (w->dm_attribute != 2) effect_D9_init(wk, (s16)w->dm_attribute);
        }
        break;
    case 1:
        setup_smoke_type(wk);
        begin_pause(wk, hit_pause_length(wk));
        break;
    case 2:
        slide_and_count(wk);
        break;
    default:
        char_move(w);
        break;
    }
    clear_guard_on_end(wk);
}

void Damage_24000(PLW *wk) {
    WORK *w = &wk->wu;
    switch (w->routine_no[3]) {
    case 0: {
        w->routine_no[3] = 1;
        face_attacker(wk);
        bool trunk = wk->dm_point == 2 || wk->dm_point == 3;
        // Hit points 2 and 3 keep the juggle count and use animation 69; the others clear it and
        // use 68.
        if (!trunk) clear_juggle(wk);
        start_damage_animation(wk, 1, trunk ? 69 : 68);
        select_step_row(wk, _select_hit_dsd);
        break;
    }
    case 1:
        begin_pause(wk, _damage_pause_table[0][level_column(wk)]);
        break;
    case 2:
        slide_and_count(wk);
        break;
    default:
        char_move(w);
        if (w->cg_type == 1) {
            // Continues as damage state 0 past its entry step, so the running animation is not
            // restarted.
            w->routine_no[2] = 0;
            w->routine_no[3] = 1;
        }
        break;
    }
    clear_guard_on_end(wk);
}

static s16 stun_time(const PLW *wk) {
    // The value gives both table indexes: 29 reads group 3 and row 2, then a random one of sixteen
    // times. From 64 up the group stays at 8.
    s32 k = wk->kizetsu_kow / 8;
    if (k > 8) k = 8;
    s32 s = (wk->kizetsu_kow / 2) & 3;
    return kizetsu_timer_table[k][s][random_16() & 15];
}

void Damage_25000(PLW *wk) {
    WORK *w = &wk->wu;
    PLW *em = opponent_of(wk);
    if (w->routine_no[3] == 0) {
        w->routine_no[3] = 1;
        start_damage_animation(wk, 1, wk->as->char_ix);
        if (wk->py != nullptr) {
            // Clearing the flag lets new hits build stun again while this one runs.
            wk->py->flag = 0;
            wk->py->time = stun_time(wk);
        }
        clear_juggle(wk);
        if (wk->rp != nullptr) memset(wk->rp, 0, sizeof(*wk->rp));
        if (em != nullptr) {
            check_em_tk_power_off(wk, em);
            grade_add_em_stun(em->wu.id);
        }
    } else {
        // After the round is decided the stun is cut to at most 48.
        if (wk->py != nullptr && pcon_dp_flag && wk->py->time > 48) wk->py->time = 48;
        s16 mash = wk->cp != nullptr ? wk->cp->lgp : 0;
        // Button mashing shortens the stun: a value of 10 takes off 5 more.
        if (wk->py != nullptr) wk->py->time = (s16)(wk->py->time - mash / 2);
        s16 steps = mash > 13 ? 5 : hok_table[mash < 0 ? 0 : mash / 2];
        // Mashing also speeds the animation up, since it advances several times in one game frame.
        // Values of 14 and more give five advances.
        for (s16 i = 0; i < steps; i++) char_move(w);
        if (w->vital_new < 0) setup_kuzureochi(wk);
    }
    if (w->cg_se != 0) {
        // The vibration follows frames that carry a sound number, which is cleared after use.
        pulpul_request(w->id, 48);
        w->cg_se = 0;
    }
}

// ---------------------------------------------------------------------------
// Knock-backs along the ground, their landing and the quick stand.

static s16 reaction_row(const PLW *wk) {
    s16 ix = wk->as != nullptr ? wk->as->char_ix : 0;
    return (ix < 0 || ix > 34) ? 0 : ix;
}

s16 buttobi_add_y_check(PLW *wk) {
    WORK *w = &wk->wu;
    s16 h = _buttobi_add_y_table[reaction_row(wk)][level_column(wk)];
    // Raises a low fighter to the table's height and leaves a higher one alone: with 24 in the
    // table, 10 becomes 24 and 40 stays.
    if (w->xyz[1].disp.pos < h) w->xyz[1].disp.pos = h;
    return w->xyz[1].disp.pos;
}

static bool may_quick_stand(const PLW *wk) {
    return !(wk->spmv_ng_flag2 & 0x200) && wk->ukemi_success && !wk->dead_flag &&
           !(wk->py != nullptr && wk->py->flag) && wk->wu.vital_new > 0 && !pcon_dp_flag;
}

void buttobi_chakuchi_cg_type_check(PLW *wk) {
    WORK *w = &wk->wu;
    switch (w->cg_type) {
    case 2:
        add_mvxy_speed_direct(w, 128, 0);
        break;
    case 1:
        add_mvxy_speed(w);
        cal_mvxy_speed(w);
        break;
    case 5:
        if (may_quick_stand(wk)) {
            // Step 0 starts the quick stand and also tells the landing routines that the state has
            // changed, so they must not write their own step over it.
            w->routine_no[3] = 0;
            // Facing and rl_waza form the index: facing 1 with rl_waza 0 reads entry 2.
            w->routine_no[2] = oki_select_table2[(w->rl_flag & 1) * 2 + (w->rl_waza & 1)];
            add_sp_arts_gauge_ukemi(wk);
            grade_add_quick_stand(w->id);
        }
        add_mvxy_speed_direct(w, 64, 0);
        break;
    default:
        break;
    }
}

s32 setup_kuuchuu_nmdm(PLW *wk) {
    PLW *em = opponent_of(wk);
    // Applies when this fighter is alive and the opponent is already knocked out. The reaction is
    // then swapped for the small air hit, state 17, past its entry step.
    if (em == nullptr || !em->dead_flag || wk->dead_flag) return 0;
    WORK *w = &wk->wu;
    wk->as = &dm_reaction_table[88];
    w->routine_no[2] = 17;
    w->routine_no[3] = 1;
    set_char_move_init(w, 6, 0);
    setup_butt_own_data(w);
    cal_initial_speed_y(w, _buttobi_time_table[0][level_column(wk)], w->xyz[1].disp.pos);
    return 1;
}

// The touch-down of a ground knock-back: the slide slows down and the landing
// begins.
void first_TtktV_union(PLW *wk, s16 step, s16 divisor) {
    WORK *w = &wk->wu;
    w->mvxy.a[0].sp /= divisor;
    w->mvxy.d[0].sp = 0;
    if (wk->ukemi_ok_timer != 0) wk->uot_cd_ok_flag = 1;
    // Damage still pending from the hit is taken at the touch-down.
    subtract_cu_vital(wk);
    effect_A7_init(w);
    buttobi_chakuchi_cg_type_check(wk);
    // The mark check above may have begun a quick stand with step 0, which must be left in place.
    if (w->routine_no[3] != 0) w->routine_no[3] = step;
}

static void ground_knock_back_start(PLW *wk) {
    WORK *w = &wk->wu;
    const WORK *attacker = w->dmg_adrs != nullptr ? w->dmg_adrs : w->target_adrs;
    // The push direction comes from the attacker's facing and must be set before face_attacker,
    // which derives this fighter's facing from it.
    if (attacker != nullptr) w->dm_rl = attacker->rl_flag;
    face_attacker(wk);
    wk->dm_ix = (s16)(wk->as->char_ix + (w->dm_attlv & 7));
    start_damage_animation(wk, 1, wk->dm_ix);
    setup_butt_own_data(w);
    // The loaded set has vertical motion too; removing it keeps the knock-back on the ground.
    w->mvxy.a[1].sp = 0;
    w->mvxy.d[1].sp = 0;
    clear_juggle(wk);
    w->routine_no[3] = 1;
}

static void ground_knock_back(PLW *wk, s16 divisor) {
    WORK *w = &wk->wu;
    switch (w->routine_no[3]) {
    case 0:
        ground_knock_back_start(wk);
        break;
    case 1:
        char_move_wca(w);
        w->routine_no[3] = 2;
        break;
    case 2:
        wk->dm_hos_flag = 1;
        char_move(w);
        add_mvxy_speed(w);
        cal_mvxy_speed(w);
        // Any mark on the sliding frames counts as the touch-down.
        if (w->cg_type != 0) first_TtktV_union(wk, 3, divisor);
        break;
    default:
        char_move(w);
        buttobi_chakuchi_cg_type_check(wk);
        break;
    }
}

// The divisor sets how much of the slide survives the landing: a speed of 8 drops to 2 here and to
// 4 in state 21.
void Damage_14000(PLW *wk) { ground_knock_back(wk, 4); }
void Damage_21000(PLW *wk) { ground_knock_back(wk, 2); }

void Damage_27000(PLW *wk) {
    WORK *w = &wk->wu;
    if (w->routine_no[3] == 0) {
        ground_knock_back_start(wk);
        return;
    }
    // This state has no pause and no separate touch-down; after the entry frame the marks alone
    // move the fighter.
    char_move(w);
    buttobi_chakuchi_cg_type_check(wk);
}

// ---------------------------------------------------------------------------
// Knock-backs into the air: the flight from the start height and the landing.

static bool takes_attacker_side(s16 st) { return st == 19 || st == 20 || st == 23 || st == 31; }
// For these states the speed is worked out as if from height 0, wherever the fighter really is.
static bool lands_at_ground_height(s16 st) { return st == 16 || st == 19 || st == 26; }

static s16 landing_divisor(s16 st) { return st == 20 ? 4 : st == 23 ? 2 : 3; }

static void element_works(PLW *wk) {
    WORK *w = &wk->wu;
    if (w->dm_attribute == 0) return;
    setup_accessories(wk, w->pat_status);
    if (w->dm_attribute != 2) effect_D9_init(wk, (s16)w->dm_attribute);
}

// Three quarters of the running power; its whole pixels are held to 1 to 4
// a frame and its fraction kept.
static s32 running_hit_speed(const PLW *wk) {
    Reg32SpReal v;
    // Multiplying by 0xC000 gives three quarters in 16.16 form. A power of 3 gives 2.25; a power
    // of 1 gives 0.75, whose whole part is lifted to 1, making 1.75.
    v.sp = (s32)wk->move_power * 0xC000;
    if (v.real.h < 1) v.real.h = 1;
    if (v.real.h > 4) v.real.h = 4;
    return v.sp;
}

// Flight time of air reaction animation `anim` at the hit's level.
static s16 flight_time(const PLW *wk, s16 anim) {
    return _buttobi_time_table[(anim < 0 || anim > 34) ? 0 : anim][level_column(wk)];
}

// The slam (state 31) starts its own animation from at least height 1; every
// other air reaction starts the entry's animation from the start height.
static s16 air_reaction_animation(const PLW *wk, s16 st) { return st == 31 ? 10 : wk->as->char_ix; }

static s16 raise_to_start_height(PLW *wk, s16 st) {
    WORK *w = &wk->wu;
    // State 16 starts from the fighter's present height with no lift.
    if (st == 16) return w->xyz[1].disp.pos;
    if (st == 31) {
        if (w->xyz[1].disp.pos < 1) w->xyz[1].disp.pos = 1;
        return w->xyz[1].disp.pos;
    }
    return buttobi_add_y_check(wk);
}

static void air_knock_back_start(PLW *wk) {
    WORK *w = &wk->wu;
    s16 st = w->routine_no[2];
    if (takes_attacker_side(st)) {
        const WORK *attacker = w->dmg_adrs != nullptr ? w->dmg_adrs : w->target_adrs;
        if (attacker != nullptr) w->dm_rl = attacker->rl_flag;
    }
    face_attacker(wk);
    s16 anim = air_reaction_animation(wk, st);
    start_damage_animation(wk, 6, anim);
    s16 h = raise_to_start_height(wk, st);
    if (lands_at_ground_height(st)) h = 0;
    setup_butt_own_data(w);
    if (st == 26) {
        w->mvxy.a[0].sp = running_hit_speed(wk);
        w->mvxy.d[0].sp = 0;
        // The vertical acceleration is reduced before the starting speed is computed, so that the
        // speed matches the weaker pull.
        w->mvxy.d[1].sp = scaled(w->mvxy.d[1].sp, 80);
    }
    cal_initial_speed_y(w, flight_time(wk, anim), h);
    // Counts this hit for the juggle, once per flight, on the entry step.
    get_sky_dm_timer(wk);
    if (st == 18) element_works(wk);
    w->routine_no[3] = 1;
}

// A new flight of animation `anim`: the knock-back set and the y speed that
// brings the fighter back to its height after the animation's flight time.
static void fresh_flight(PLW *wk, s16 anim) {
    WORK *w = &wk->wu;
    setup_butt_own_data(w);
    cal_initial_speed_y(w, flight_time(wk, anim), w->xyz[1].disp.pos);
}

void first_flight_union(PLW *wk, s16 step, s16 divisor) {
    WORK *w = &wk->wu;
    w->mvxy.a[0].sp /= divisor;
    w->mvxy.a[1].sp = 0;
    w->mvxy.d[0].sp = w->mvxy.d[1].sp = 0;
    subtract_cu_vital(wk);
    effect_A7_init(w);
    // Runs after the speeds are reduced, so a mark that moves the fighter uses the landing speed.
    // It may also start a quick stand, which the step test below respects.
    buttobi_chakuchi_cg_type_check(wk);
    if (wk->ukemi_ok_timer != 0) wk->uot_cd_ok_flag = 1;
    if (w->routine_no[3] != 0) w->routine_no[3] = step;
}

// The bound (state 30) that lands against the field edge bounces off the
// floor into a new flight.
static void bound_off_the_floor(PLW *wk) {
    WORK *w = &wk->wu;
    w->routine_no[2] = 18;
    w->routine_no[3] = 1;
    // For the bound, data_ix holds the number of the second animation, which also picks the flight
    // time.
    start_damage_animation(wk, 6, wk->as->data_ix);
    w->dm_butt_type += 1;
    fresh_flight(wk, wk->as->data_ix);
    element_works(wk);
    w->hit_stop = 3;
    bg_w.quake_x_index = 6;
    pp_screen_quake(6);
    effect_I3_init(wk, 1);
    subtract_cu_vital(wk);
}

static void air_knock_back_landing(PLW *wk, s16 st, s16 step) {
    WORK *w = &wk->wu;
    // Away from the field edge the bound lands like the other knock-backs, with divisor 3.
    if (st == 30 && wk->hos_fi_flag) {
        bound_off_the_floor(wk);
        return;
    }
    first_flight_union(wk, step, landing_divisor(st));
    if (st == 26 && wk->player_number == 8) w->rl_flag = (s8)((w->rl_flag + 1) & 1);
}

static bool leaves_for_small_air_hit(s16 st) { return st == 18 || st == 19 || st == 30; }

// Step 0 sets the flight up, step 1 holds the pause point, then the flight
// and the landing; state 28 flies from step 1 without a pause point.
static void air_knock_back(PLW *wk) {
    WORK *w = &wk->wu;
    s16 st = w->routine_no[2];
    s16 flight_step = st == 28 ? 1 : 2;
    s16 step = w->routine_no[3];
    if (step == 0) {
        air_knock_back_start(wk);
    } else if (step < flight_step) {
        char_move_wca(w);
        // If the opponent is already down, setup_kuuchuu_nmdm has moved the fighter to state 17 at
        // step 1, so the step is left as it is.
        if (!(leaves_for_small_air_hit(st) && setup_kuuchuu_nmdm(wk))) w->routine_no[3] = 2;
    } else if (step == flight_step) {
        jumping_union_process(wk, (s16)(flight_step + 1));
        if (st == 16) wk->dm_hos_flag = 1;
        else set_dm_hos_flag_sky(wk);
        // The flight routine moves the step on when the fighter lands, and the landing work
        // follows on that same frame.
        if (w->routine_no[3] == flight_step + 1) air_knock_back_landing(wk, st, (s16)(flight_step + 1));
    } else {
        char_move(w);
        buttobi_chakuchi_cg_type_check(wk);
    }
    if (st == 16) clear_guard_on_end(wk);
}

// These states share one routine, which reads routine_no[2] for the differences in height,
// direction, pause and landing.
void Damage_16000(PLW *wk) { air_knock_back(wk); }
void Damage_18000(PLW *wk) { air_knock_back(wk); }
void Damage_19000(PLW *wk) { air_knock_back(wk); }
void Damage_20000(PLW *wk) { air_knock_back(wk); }
void Damage_23000(PLW *wk) { air_knock_back(wk); }
void Damage_26000(PLW *wk) { air_knock_back(wk); }
void Damage_28000(PLW *wk) { air_knock_back(wk); }
void Damage_30000(PLW *wk) { air_knock_back(wk); }

// ---------------------------------------------------------------------------
// The small air hit, the holds and the slam.

// From the small air hit a fighter whose option allows it recovers in the
// air into the falling jump of the normal routine, keeping its flight.
static bool recovers_in_the_air(const PLW *wk) {
    // The fighter must be falling faster than two pixels a frame, and the 0x200000 bit forbids the
    // recovery.
    return wk->wu.mvxy.a[1].sp < -0x20000 && !(wk->spmv_ng_flag & 0x200000);
}

static void air_recovery(PLW *wk) {
    WORK *w = &wk->wu;
    w->routine_no[1] = 0;
    w->routine_no[2] = 23;
    // Step 1 skips the normal state's entry work, so the present speeds carry the fall on.
    w->routine_no[3] = 1;
    exset_char_move_init(w, 0, dm17_to_nm23_change[wk->player_number]);
}

// The small air hit lands without slowing, damage, mark or quick stand: it can
// be guarded and not thrown, and the combo record held through the flight is
// cleared.
static void small_air_hit_landing(PLW *wk) {
    wk->guard_flag = 0;
    wk->tsukamarenai_flag = 7;
    if (wk->rp != nullptr) memset(wk->rp, 0, sizeof(*wk->rp));
}

static void small_air_hit_flight(PLW *wk) {
    WORK *w = &wk->wu;
    jumping_union_process(wk, 3);
    set_dm_hos_flag_sky(wk);
    if (w->routine_no[3] == 3) {
        small_air_hit_landing(wk);
        // Leaves before the recovery test, so a fighter that has just landed is not sent into a
        // falling jump.
        return;
    }
    if (w->cmwk[14] > 0) {
        w->cmwk[14] -= 1;
        // When the pause count reaches 0 the animation is released from its pause point.
        if (w->cmwk[14] == 0) char_move_z(w);
    }
    if (recovers_in_the_air(wk)) air_recovery(wk);
}

void Damage_17000(PLW *wk) {
    WORK *w = &wk->wu;
    wk->tsukamarenai_flag = 7;
    switch (w->routine_no[3]) {
    case 0:
        air_knock_back_start(wk);
        break;
    case 1:
        w->cmwk[14] = _damage_pause_table[3][level_column(wk)];
        char_move_wca(w);
        w->routine_no[3] = 2;
        break;
    case 2:
        small_air_hit_flight(wk);
        break;
    default:
        char_move(w);
        wk->guard_flag = 0;
        break;
    }
    // The group is tested because an air recovery on this frame has already moved the fighter to
    // the normal group.
    if (w->routine_no[1] == 1 && w->cg_ja.boix == 0) wk->guard_flag = 0;
}

// The held pose of the hold reactions, by the attacker's hold kind (0 or 1)
// and the held fighter's own number, placed on the holding opponent.
static void hold_pose(PLW *wk, WORK *em) {
    WORK *w = &wk->wu;
    em->rl_flag = w->dm_rl;
    // A hold kind above 1 uses table 0. The five words read are x offset, y offset, facing change,
    // cg_olc_ix and picture number.
    const u16 *e = exdm_ix_data[w->dm_exdm_ix > 1 ? 0 : w->dm_exdm_ix][wk->player_number];
    s16 dx = (s16)e[0];
    // The x offset is mirrored when the holder's facing is 1, so one entry serves both sides.
    w->xyz[0].disp.pos = (s16)(em->xyz[0].disp.pos + (em->rl_flag ? -dx : dx));
    w->xyz[1].disp.pos = (s16)(em->xyz[1].disp.pos + (s16)e[1]);
    w->rl_flag = (s8)((em->rl_flag + e[2]) & 1);
    w->cg_olc_ix = e[3];
    char_load_part(w);
    w->cg_number = e[4];
    w->cg_flip = 0;
    w->cg_type = 0;
    // The pose is written straight into the frame fields instead of starting an animation, with a
    // long frame count to hold it.
    w->cg_ctr = 250;
    w->cg_hit_ix = 0;
    char_load_box_set(w);
}

static s32 held_state(PLW *wk) { return char_data_index(&wk->wu, wk->as->data_ix, 32, "damage state outside 0-31"); }

// A hold keeps the fighter posed on the opponent for the hit stop; then it
// flies off in state 18 or 20. A hit on the legs (slot above 2) is not held.
void Damage_29000(PLW *wk) {
    WORK *w = &wk->wu;
    s32 next = held_state(wk);
    if (w->routine_no[3] == 0) {
        if (wk->dm_point > 2 || w->target_adrs == nullptr) {
            w->routine_no[2] = (s16)next;
            // The flying state starts on this same frame at step 0, so an unheld hit loses no
            // time.
            plpdm_lv_00[next](wk);
            return;
        }
        hold_pose(wk, w->target_adrs);
        w->routine_no[3] = 1;
        return;
    }
    w->routine_no[2] = (s16)next;
    // Entering at step 2 skips the next state's own entry and pause steps, which is why the
    // motion, animation and juggle time are set up here.
    w->routine_no[3] = 2;
    setup_butt_own_data(w);
    start_damage_animation(wk, 6, wk->as->char_ix);
    char_move_wca_init(w);
    buttobi_add_y_check(wk);
    // State 18 gets a computed vertical speed; otherwise the one from the loaded set is kept.
    if (next == 18) fresh_flight(wk, wk->as->char_ix);
    get_sky_dm_timer(wk);
    plpdm_lv_00[next](wk);
}

// The slam: a short flight down, ten frames on the floor with the lying box
// set, animating every other frame, then the bounce.
void Damage_31000(PLW *wk) {
    WORK *w = &wk->wu;
    switch (w->routine_no[3]) {
    case 0:
        air_knock_back_start(wk);
        break;
    case 1:
        char_move_wca(w);
        w->routine_no[3] = 2;
        break;
    case 2:
        jumping_union_process(wk, 3);
        set_dm_hos_flag_sky(wk);
        if (w->routine_no[3] != 3) break;
        first_flight_union(wk, 3, 3);
        // A quick stand may have set the step to 0 in the landing call; the floor pause must not
        // start then.
        if (w->routine_no[3] != 3) break;
        w->cmwk[14] = 10;
        w->cg_hit_ix = 1;
        char_load_box_set(w);
        break;
    default:
        // The count runs from 10 to 1 and even values advance the animation, which makes five
        // advances in ten frames.
        if ((w->cmwk[14] & 1) == 0) char_move(w);
        w->cmwk[14] -= 1;
        if (w->cmwk[14] > 0) break;
        w->routine_no[2] = 18;
        // State 18 is joined at its flight step, since the bounce has no pause point and its
        // flight is set up here.
        w->routine_no[3] = 2;
        start_damage_animation(wk, 6, 17);
        fresh_flight(wk, 17);
        break;
    }
}
