// The input stage of the fighter states: ends finished animations into their
// follow-up states, starts actions from the input and moves the fighter.
// Each state has one check; a list of checks stops at the first that fires.
#include "PLS00.h"

#include "CHARSET.h"
#include "CMD_MAIN.h"
#include "CPU.h"
#include "Game.h"
#include "PLCNT.h"
#include "PLCNT2.h"
#include "PLPDM.h"
#include "PLS01.h"
#include "PLS03.h"

const s8 lvdir_conv[4] = {0, 2, 1, 0};

enum { CG_RECOVERY = 64, CG_ENDED = 255, CAR_BONUS_STAGE = 20 };

typedef s32 (*Check)(PLW *wk);

static s32 run_list(PLW *wk, const Check *list, int n) {
    for (int i = 0; i < n; i++) {
        if (list[i](wk)) return 1;
    }
    return 0;
}

static s32 fg1(PLW *wk) { return check_full_gauge_attack(wk, 0); }
static s32 fg2(PLW *wk) { return check_full_gauge_attack2(wk, 0); }

static const Check attack_list[] = {fg1, fg2, check_super_arts_attack, check_special_attack,
                                    check_chouhatsu, check_catch_attack, check_leap_attack, check_nm_attack};
static const Check window_list[] = {fg1, fg2, check_super_arts_attack, check_special_attack,
                                    check_chouhatsu, check_catch_attack, check_leap_attack};
static s32 attack_checks(PLW *wk) { return run_list(wk, attack_list, 8); }

static s32 ground_moves(PLW *wk) {
    if (check_cg_cancel_data(wk)) return 1;
    if (check_turn_to_back(wk)) return 1;
    if (check_F_R_dash(wk)) return 1;
    return check_jump_ready(wk);
}

// The ground list: collapse, car footing, the attack list, the cancels of the
// frame, turn, dash, jump. Without collapse (and turn) where a state says so.
static s32 ground_list(PLW *wk, s32 collapse, s32 turn) {
    if (collapse && setup_kuzureochi(wk)) return 1;
    if (check_ashimoto(wk)) return 1;
    if (attack_checks(wk)) return 1;
    if (check_cg_cancel_data(wk)) return 1;
    if (turn && check_turn_to_back(wk)) return 1;
    if (check_F_R_dash(wk)) return 1;
    return check_jump_ready(wk);
}

static const Check air_list[] = {fg1, fg2, check_super_arts_attack, check_special_attack, check_chouhatsu,
                                 check_catch_attack, check_nm_attack, check_cg_cancel_data, check_sankaku_tobi,
                                 check_air_jump};

static const Check jump_start_list[] = {fg1, fg2, check_super_arts_attack, check_special_attack, check_chouhatsu,
                                        check_leap_attack};
static const Check reaction_list[] = {fg1, fg2, check_super_arts_attack, check_special_attack, check_chouhatsu,
                                      check_catch_attack, check_nm_attack, check_cg_cancel_data};

static inline s16 height_of(const PLW *wk) { return wk->wu.xyz[1].disp.pos; }
static inline s32 back_held(const PLW *wk) { return (wk->cp->sw_new & 8) != 0; }

s32 jumping_guard_type_check(PLW *wk) {
    const u8 t = wk->wu.cg_type;
    if (t == 2 || t == 3 || t == 7 || t == CG_RECOVERY || t == CG_ENDED) wk->guard_flag = 0;
    return t;
}

void check_jump_rl_dir(PLW *wk) {
    if (wk->wu.rl_flag == wk->wu.rl_waza) return;
    wk->wu.rl_flag = wk->wu.rl_waza;
    wk->cp->lever_dir = (u8)lvdir_conv[wk->cp->lever_dir & 3];
    wk->jpdir = lvdir_conv[wk->jpdir & 3];
}

void set_new_jpdir(PLW *wk) {
    if ((wk->cp->sw_lvbt & 1) && wk->cp->lever_dir != 0) wk->jpdir = (s8)wk->cp->lever_dir;
}

// ---------------------------------------------------------------------------
// Normal states

static void plpnm_check(PLW *wk, s16 state);

// Goes to normal state `state` and runs its check on the same frame.
static void go_state(PLW *wk, s16 state) {
    WORK *w = &wk->wu;
    w->routine_no[1] = 0;
    w->routine_no[2] = state;
    w->routine_no[3] = 0;
    w->cg_type = 0;
    plpnm_check(wk, state);
}

// Goes to `state` and runs the check of `as_state` (recoveries act as the
// state they recover into).
static void go_state_as(PLW *wk, s16 state, s16 as_state) {
    WORK *w = &wk->wu;
    w->routine_no[1] = 0;
    w->routine_no[2] = state;
    w->routine_no[3] = 0;
    w->cg_type = 0;
    plpnm_check(wk, as_state);
}

static s32 crouching(const PLW *wk) { return wk->wu.pat_status >= 32; }

// Recovery point: standing or crouching recovery; end: stand or crouch.
static s32 recover_by_pattern(PLW *wk) {
    u8 t = wk->wu.cg_type;
    if (t == CG_RECOVERY) {
        if (crouching(wk)) {
            go_state_as(wk, 37, 9);
        } else {
            go_state_as(wk, 36, 1);
        }
        return 1;
    }
    if (t == CG_ENDED) {
        go_state(wk, crouching(wk) ? 9 : 1);
        return 1;
    }
    return 0;
}

static void stand_list(PLW *wk, s32 collapse, s32 turn) {
    if (ground_list(wk, collapse, turn)) return;
    if (check_bend_myself(wk)) return;
    if (check_defense_lever(wk)) return;
    check_F_R_walk(wk);
}

static void nm_stand(PLW *wk) {
    WORK *w = &wk->wu;
    s16 state = w->routine_no[2];
    if ((state == 36 || state == 39) && w->cg_type == CG_ENDED) {
        w->routine_no[2] = 1;
        w->cg_type = 0;
        if (state == 36 && wk->player_number == 8 && w->now_koc == 0 && w->char_index == 36) {
            exset_char_move_init(w, 0, 0);
            w->routine_no[3] = 1;
        } else {
            w->routine_no[3] = (w->now_koc == 0 && w->char_index == 0) ? 1 : 0;
        }
    }
    stand_list(wk, 1, 1);
}

static void nm_turn(PLW *wk) {
    u8 t = wk->wu.cg_type;
    if (t == CG_ENDED) {
        go_state(wk, 1);
    } else if (t == CG_RECOVERY) {
        go_state_as(wk, 36, 1);
    } else {
        stand_list(wk, 0, 0);
    }
}

static void nm_walk(PLW *wk) {
    if (ground_list(wk, 0, 1)) return;
    if (check_bend_myself(wk)) return;
    // A walk given up plays its stop, which ends into the stand; the guard
    // is still taken on the same frame.
    if (check_walking_lv_dir(wk)) {
        wk->wu.routine_no[2] = 39;
        wk->wu.routine_no[3] = 0;
        wk->wu.cg_type = 0;
    }
    check_defense_lever(wk);
}

static void nm_dash(PLW *wk) {
    if (check_ashimoto_ex(wk)) return;
    jumping_cg_type_check(wk);
}

static void nm_stand_up(PLW *wk) {
    if (wk->wu.cg_type == CG_ENDED) {
        go_state(wk, 1);
        return;
    }
    if (ground_list(wk, 0, 1)) return;
    if (check_defense_lever(wk)) return;
    if (check_F_R_walk(wk)) return;
    check_bend_myself(wk);
}

static void crouch_list(PLW *wk, s32 collapse, s32 turn) {
    if (ground_list(wk, collapse, turn)) return;
    if (check_stand_up(wk)) return;
    check_defense_lever(wk);
}

static void nm_crouch_down(PLW *wk) {
    u8 t = wk->wu.cg_type;
    if (t == CG_ENDED) {
        go_state(wk, 9);
    } else if (t == CG_RECOVERY) {
        go_state_as(wk, 37, 9);
    } else {
        if (ground_list(wk, 0, 1)) return;
        if (check_defense_lever(wk)) return;
        check_stand_up(wk);
    }
}

static void nm_crouch(PLW *wk) {
    WORK *w = &wk->wu;
    if (w->routine_no[2] == 37 && w->cg_type == CG_ENDED) {
        w->routine_no[2] = 9;
        w->routine_no[3] = 0;
        w->cg_type = 0;
    }
    crouch_list(wk, 1, 1);
}

static void nm_crouch_turn(PLW *wk) {
    if (wk->wu.cg_type == CG_ENDED) {
        go_state(wk, 9);
        return;
    }
    if (ground_list(wk, 0, 0)) return;
    if (check_defense_lever(wk)) return;
    check_stand_up(wk);
}

// The jump state a jump start ends in, by jump direction (straight, forward,
// back), for the jump and the high jump.
static const s16 jump_state_by_dir[2][3] = {{22, 21, 23}, {25, 24, 26}};

static s32 jump_start_ends(PLW *wk, s32 high) {
    WORK *w = &wk->wu;
    if (w->cg_type != CG_ENDED) return 0;
    check_jump_rl_dir(wk);
    s16 dir = (wk->jpdir >= 0 && wk->jpdir < 3) ? wk->jpdir : 0;
    w->routine_no[1] = 0;
    w->routine_no[2] = jump_state_by_dir[high][dir];
    w->routine_no[3] = 0;
    w->cg_type = 0;
    return 1;
}

static void nm_jump_start(PLW *wk) {
    set_new_jpdir(wk);
    if (wk->wu.routine_no[3] < 1) return;
    jump_start_ends(wk, 0);
    run_list(wk, jump_start_list, 6);
}

static void nm_high_jump_start(PLW *wk) {
    set_new_jpdir(wk);
    if (wk->wu.routine_no[3] < 1) return;
    if (jump_start_ends(wk, 1)) return;
    if (fg1(wk) || fg2(wk) || check_super_arts_attack(wk)) return;
    if (wk->high_jump_flag && !(wk->spmv_ng_flag & 0x800000)) return;
    if (check_special_attack(wk)) return;
    check_chouhatsu(wk);
}

static void nm_air(PLW *wk) {
    if (wk->wu.routine_no[3] <= 1 && height_of(wk) > 0 && run_list(wk, air_list, 10)) return;
    jumping_cg_type_check(wk);
}

// Guard upkeep: hold the guard while the attack threatens, recover at the
// recovery mark, re-choose the guard kind at mark 1. Nothing while either
// fighter waits for or stands in a super-art freeze: the animation does not
// advance then, and holding would step the cursor back on every such frame.
static void nm_27_cg_type_check(PLW *wk) {
    WORK *w = &wk->wu;
    if (w->routine_no[3] < 1 || sa_stop_check()) return;
    switch (w->cg_type) {
    case 2:
        if (check_em_catt(wk) && check_defense_kind(wk) == 0) {
            w->cg_ix = (s16)(w->cg_ix - w->cgd_type);
            w->cg_ctr = 1;
        }
        break;
    case CG_RECOVERY:
        w->routine_no[2] = w->routine_no[2] == 29 ? 37 : 36;
        w->routine_no[3] = 0;
        w->cg_type = 0;
        break;
    case 1:
        check_defense_kind(wk);
        break;
    default:
        break;
    }
}

static s32 guard_actions(PLW *wk) {
    if (check_ashimoto(wk)) return 1;
    if (attack_checks(wk)) return 1;
    return ground_moves(wk);
}

static void nm_guard(PLW *wk) {
    if (wk->wu.cg_type == CG_ENDED) {
        go_state(wk, 1);
        return;
    }
    if (guard_actions(wk)) return;
    if (!back_held(wk) && (check_bend_myself(wk) || check_F_R_walk(wk))) return;
    nm_27_cg_type_check(wk);
}

static void nm_guard_crouch(PLW *wk) {
    if (wk->wu.cg_type == CG_ENDED) {
        go_state(wk, 9);
        return;
    }
    if (guard_actions(wk)) return;
    if (!back_held(wk) && check_stand_up(wk)) return;
    nm_27_cg_type_check(wk);
}

static void nm_parry_ground(PLW *wk) {
    if (wk->wu.routine_no[3] < 1) return;
    if (recover_by_pattern(wk)) return;
    if (wk->wu.cg_type == 0) attack_checks(wk);
}

static void nm_parry_air(PLW *wk) {
    WORK *w = &wk->wu;
    if (w->routine_no[3] < 1) return;
    if (w->cg_type == CG_RECOVERY || w->cg_type == CG_ENDED) {
        // The mark stays for the landing table, which decides between the
        // air recovery and the ground states.
        w->routine_no[2] = 18;
        w->routine_no[3] = 1;
        if (height_of(wk) > 0 && run_list(wk, air_list, 10)) return;
        jumping_cg_type_check(wk);
        return;
    }
    if (w->routine_no[3] >= 3) {
        if (crouching(wk)) {
            go_state_as(wk, 37, 9);
        } else {
            go_state_as(wk, 36, 1);
        }
    }
}

static void nm_pose(PLW *wk) {
    if (wk->wu.cg_type == CG_ENDED) wk->wu.routine_no[3] = 9;
}

static void jumping_from_step(PLW *wk, s16 step) {
    if (wk->wu.routine_no[3] >= step) jumping_cg_type_check(wk);
}

static void nm_reaction_late(PLW *wk) {
    WORK *w = &wk->wu;
    if (w->routine_no[3] != 3) {
        jumping_cg_type_check(wk);
        return;
    }
    if (run_list(wk, reaction_list, 8)) return;
    recover_by_pattern(wk);
}

static void nm_wall_air_jump(PLW *wk) {
    if (fg1(wk) || fg2(wk) || check_super_arts_attack(wk)) return;
    check_special_attack(wk);
}

static void plpnm_check(PLW *wk, s16 state) {
    switch (char_data_index(&wk->wu, state, 59, "normal state out of range")) {
    case 1:
    case 36:
    case 39:
        nm_stand(wk);
        break;
    case 2:
        nm_turn(wk);
        break;
    case 3:
    case 4:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
        nm_walk(wk);
        break;
    case 5:
    case 6:
        nm_dash(wk);
        break;
    case 7:
        nm_stand_up(wk);
        break;
    case 8:
        nm_crouch_down(wk);
        break;
    case 9:
    case 37:
        nm_crouch(wk);
        break;
    case 10:
        nm_crouch_turn(wk);
        break;
    case 16:
        nm_jump_start(wk);
        break;
    case 17:
        nm_high_jump_start(wk);
        break;
    case 27:
    case 28:
    case 30:
        nm_guard(wk);
        break;
    case 29:
        nm_guard_crouch(wk);
        break;
    case 31:
    case 32:
    case 33:
        nm_parry_ground(wk);
        break;
    case 34:
    case 35:
        nm_parry_air(wk);
        break;
    case 40:
    case 41:
        nm_pose(wk);
        break;
    case 42:
    case 43:
    case 44:
    case 47:
        jumping_from_step(wk, 4);
        break;
    case 45:
    case 46:
        nm_reaction_late(wk);
        break;
    case 48:
    case 49:
    case 50:
        jumping_cg_type_check(wk);
        break;
    case 52:
    case 53:
        nm_wall_air_jump(wk);
        break;
    case 55:
    case 56:
    case 58:
        jumping_from_step(wk, 2);
        break;
    case 57:
        jumping_from_step(wk, 3);
        break;
    default:
        if ((state >= 18 && state <= 26) || state == 38) nm_air(wk);
        break;
    }
}

void process_normal(PLW *wk) { plpnm_check(wk, wk->wu.routine_no[2]); }

// ---------------------------------------------------------------------------
// Landing and recovery

s32 jumping_cg_type_check(PLW *wk) {
    WORK *w = &wk->wu;
    u8 t = w->cg_type;
    if (t != 2 && t != 3 && t != 7 && t != CG_RECOVERY && t != CG_ENDED) return 0;
    wk->guard_flag = 0;
    clear_chainex_check(w->id);
    switch (t) {
    case 2:
        return attack_checks(wk) || check_cg_cancel_data(wk) || check_jump_ready(wk);
    case 3:
        if (attack_checks(wk) || ground_moves(wk)) return 1;
        if (crouching(wk)) return check_stand_up(wk);
        return check_bend_myself(wk) || check_F_R_walk(wk);
    case 7:
        return attack_checks(wk) || check_cg_cancel_data(wk);
    case CG_RECOVERY:
        if (crouching(wk)) {
            go_state_as(wk, 37, 9);
        } else if (w->pat_status < 14) {
            go_state_as(wk, 36, 1);
        } else {
            w->routine_no[1] = 0;
            w->routine_no[2] = 38;
            w->routine_no[3] = 1;
            w->cg_type = 0;
        }
        return 1;
    default:
        go_state(wk, crouching(wk) ? 9 : 1);
        return 1;
    }
}

// ---------------------------------------------------------------------------
// Cancels offered by the animation frame

// The side's options that narrow the cancels of a connected attack: 0x40
// takes the art and special cancels from the normal attacks, 0x80 the art
// cancel from the special moves. The frame's own bit 0x80 only qualifies its
// target combo.
static const u32 NG2_NO_NORMAL_CANCEL = 0x40;
static const u32 NG2_NO_ART_CANCEL = 0x80;

s32 check_cg_cancel_data(PLW *wk) {
    WORK *w = &wk->wu;
    u8 c = w->cg_cancel;
    if (c == 0) return 0;
    s32 hit = w->meoshi_hit_flag != 0;
    if (hit) {
        s32 narrow_all = 0;
        s32 own_rule = (w->routine_no[2] == 25 && wk->player_number == 7) ||
                       (w->routine_no[2] == 17 && wk->player_number == 18);
        s32 no_art_cancel = (wk->spmv_ng_flag2 & NG2_NO_ART_CANCEL) != 0;
        if ((wk->spmv_ng_flag2 & NG2_NO_NORMAL_CANCEL) && !own_rule && w->kind_of_waza <= 7) {
            c &= (u8)~0x60;
            w->cg_cancel = c;
            narrow_all = 1;
        } else if (w->kind_of_waza > 7 && no_art_cancel) {
            c &= (u8)~0x40;
            w->cg_cancel = c;
        }
        if (!narrow_all) {
            if (c & 0x40) {
                if (fg1(wk) || (wk->player_number != 14 && fg2(wk)) || check_super_arts_attack(wk)) {
                    w->cg_cancel = 0;
                    return 1;
                }
            }
            if ((c & 0x20) && (check_special_attack(wk) || check_chouhatsu(wk))) return 1;
        }
    }
    if ((c & 0x10) && check_renda_cancel(wk)) return 1;
    if ((c & 0x08) && check_meoshi_cancel(wk)) return 1;
    if ((c & 0x04) && (s16)(wk->cp->sw_now & 0x770) != wk->current_attack && check_nm_attack(wk)) return 1;
    if (!hit) return 0;
    if ((c & 0x02) && check_F_R_dash(wk)) return 1;
    if ((c & 0x01) && !(wk->spmv_ng_flag & 0x400000) && check_hijump_only(wk)) {
        wk->high_jump_flag = 1;
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Damage, throwing and attack groups

static void to_damage_state(PLW *wk, s16 state) {
    wk->wu.routine_no[1] = 1;
    wk->wu.routine_no[2] = state;
    wk->wu.routine_no[3] = 0;
}

// A knock-back into the air that is still coming down: its flight step
// (step 1 for the fly-off of code 108, step 2 for the others), the fighter
// above the ground and its flight falling. What follows the end or the
// recovery mark of a knock-back (the standing recovery, the stun, the lifted
// reaction that flies only as its own animation says) does not bring a
// fighter down, so on a reaction animation shorter than its flight those
// marks wait for the landing; otherwise the fighter would stand in the air
// for good. A flight without a fall never lands and leaves at the mark.
static s32 air_knock_back_in_flight(const PLW *wk) {
    const WORK *w = &wk->wu;
    if (height_of(wk) <= 0 || w->mvxy.d[1].sp >= 0) return 0;
    switch (w->routine_no[2]) {
    case 16: case 18: case 19: case 20: case 23: case 26: case 30: case 31:
        return w->routine_no[3] <= 2;
    case 28:
        return w->routine_no[3] <= 1;
    default:
        return 0;
    }
}

static void dm_recover(PLW *wk, s32 collapse) {
    u8 t = wk->wu.cg_type;
    if (t != CG_RECOVERY && t != CG_ENDED) return;
    if (air_knock_back_in_flight(wk)) return;
    if (collapse && setup_kuzureochi(wk)) return;
    if (wk->py->flag) {
        to_damage_state(wk, 19);
        return;
    }
    wk->tsukamarenai_flag = 7;
    recover_by_pattern(wk);
}

static void dm_stand_recover(PLW *wk) {
    u8 t = wk->wu.cg_type;
    if (t == CG_RECOVERY) {
        wk->tsukamarenai_flag = 7;
        go_state_as(wk, 36, 1);
    } else if (t == CG_ENDED) {
        wk->tsukamarenai_flag = 7;
        go_state(wk, 1);
    }
}

// A knocked-out fighter rises with its resurrection art only while the
// round's settle has reserved it. A fighter whose knock-out decided the round
// stays down even if its art is ready again by then (an art cut short before
// it spent its stock): up, it would leave the settle waiting for a loser
// that never lies.
static s32 rises_again(PLW *wk) { return wk->resurrection_resv && check_sa_type_rebirth(wk); }

static void dm_flight_end(PLW *wk) {
    WORK *w = &wk->wu;
    if (air_knock_back_in_flight(wk)) return;
    if (w->cg_type == CG_RECOVERY) {
        if (wk->py->flag) {
            to_damage_state(wk, 19);
        } else {
            wk->tsukamarenai_flag = 7;
            go_state_as(wk, 36, 1);
        }
    } else if (w->cg_type == CG_ENDED) {
        if (w->vital_new < 0 && rises_again(wk) && execute_super_arts(wk)) return;
        to_damage_state(wk, wk->dead_flag ? 16 : 1);
    }
}

static void dm_stun(PLW *wk) {
    WORK *w = &wk->wu;
    if (sa_stop_check()) return;
    wk->py->time -= 1;
    if (wk->py->time > 0) return;
    go_state_as(wk, 36, 1);
    if (w->routine_no[1] == 0 && w->routine_no[2] == 36) set_char_move_init(w, 0, 47);
}

void process_catch(PLW *wk) {
    if (wk->wu.routine_no[3] < 1) return;
    recover_by_pattern(wk);
}

static void plpdm_check(PLW *wk) {
    WORK *w = &wk->wu;
    s16 state = (s16)char_data_index(w, w->routine_no[2], 39, "damage state out of range");
    switch (state) {
    case 0:
        if (w->routine_no[3] != 2) break;
        if (rises_again(wk)) {
            wk->py->flag = 0;
            execute_super_arts(wk);
        } else {
            w->routine_no[3] = 3;
        }
        break;
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 12: case 13: case 16:
        dm_recover(wk, 1);
        break;
    case 8: case 9: case 10: case 11:
        dm_stand_recover(wk);
        break;
    case 14: case 15: case 18: case 19: case 20: case 21: case 22: case 23:
    case 26: case 27: case 28: case 29: case 30: case 31:
        dm_flight_end(wk);
        break;
    case 17:
        if (w->routine_no[3] != 3) break;
        w->routine_no[1] = 0;
        w->routine_no[2] = 23;
        w->routine_no[3] = 2;
        jumping_cg_type_check(wk);
        break;
    case 25:
        dm_stun(wk);
        break;
    case 32: case 33: case 34: case 35:
        process_catch(wk);
        break;
    default:
        break;
    }
}

void process_damage(PLW *wk) {
    WORK *w = &wk->wu;
    if (w->routine_no[3] != 0) {
        plpdm_check(wk);
        return;
    }
    s16 state = w->routine_no[2];
    if (state < 4 || state > 7 || (wk->spmv_ng_flag & 0x1000000)) return;
    // A guard of the parry input becomes the parry.
    w->routine_no[1] = 0;
    w->routine_no[2] = (s16)(state + 27);
    if (w->operator_ == 0) Next_Be_Free(wk);
    if (w->dm_stop >= 0 && w->dm_stop < 4) w->dm_stop = 4;
    if (w->dm_stop < 0 && w->dm_stop > -4) w->dm_stop = -4;
}

static s32 on_ground_or_car(const PLW *wk) {
    return height_of(wk) == 0 || (Bonus_Game_Flag == CAR_BONUS_STAGE && wk->bs2_on_car);
}

void process_attack(PLW *wk) {
    WORK *w = &wk->wu;
    if (w->routine_no[3] == 0) {
        if (w->cg_cancel) check_cg_cancel_data(wk);
        return;
    }
    if (check_ashimoto_ex(wk)) return;
    if (wk->cancel_timer != 0) {
        if (w->hit_stop == 0) wk->cancel_timer -= 1;
        if ((wk->cancel_timer > 0 || w->hit_stop != 0) && run_list(wk, window_list, 7)) return;
    }
    if (w->routine_no[2] < 16) {
        if (check_full_gauge_attack(wk, 1)) {
            w->cg_cancel = 0;
            return;
        }
        if (w->routine_no[2] == 3 && check_sankaku_tobi(wk)) return;
    }
    if (w->cg_cancel && check_cg_cancel_data(wk)) return;
    if (on_ground_or_car(wk)) jumping_cg_type_check(wk);
}

void check_lever_data(PLW *wk) {
    WORK *w = &wk->wu;
    if (w->routine_no[0] != 4) return;
    switch (char_data_index(w, w->routine_no[1], 5, "fighter state group out of range")) {
    case 0:
        process_normal(wk);
        break;
    case 1:
        process_damage(wk);
        break;
    case 2:
        process_catch(wk);
        break;
    case 3:
        break;
    default:
        process_attack(wk);
        break;
    }
}
