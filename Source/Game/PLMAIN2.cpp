// One fighter's frame in the bonus stages: the bonus CPU for the CPU side,
// no resurrection or vitality option, the stock always full.
#include <string.h>

#include "CHARSET.h"
#include "CMD_MAIN.h"
#include "CPU.h"
#include "DEMO.h"
#include "Game.h"
#include "PLCNT2.h"
#include "PLMAIN.h"
#include "PLPAT.h"
#include "PLPCA.h"
#include "PLPCU.h"
#include "PLPDM.h"
#include "PLPNM.h"
#include "PLS00.h"
#include "PLS01.h"
#include "appear.h"
#include "bg.h"
#include "color_ram.h"

// Runs a fighter's frame on the bonus stages in two layers. Player_move_bonus settles the switch
// word, saves last frame's state, runs waza_check unless a super stop is on, and then calls the
// phase handler that routine_no[0] selects. Handlers 1 and 2 write the next phase number
// themselves, and handler 4 is the fight phase, which picks a state routine by routine_no[1]. The
// CPU side of the car stage is singled out by car_cpu and jumps over the entrance phases.
enum { CAR_BONUS_STAGE = 20, BONUS_TYPE_21 = 21, CAR_CPU_X = 468 };

static inline s32 car_cpu(const PLW *wk) { return Bonus_Game_Flag == CAR_BONUS_STAGE && wk->wu.operator_ == 0; }

void player_mvbs_0000(PLW *wk) {
    player_round_reset(wk);
    wk->auto_guard = 1;
    clear_tk_flags(wk);
    // The stock is filled ahead of the gauge step, so about_gauge_process already works on a full
    // stock this frame.
    demo_set_sa_full(wk->sa);
    about_gauge_process(wk);
    if (wk->player_number == 18) metamor_color_restore(wk->wu.id);
}

void plmv_b_1010(PLW *wk) {
    if (car_cpu(wk)) return;
    plmv_1010(wk);
}

void plmv_b_1020(PLW *wk, s16 distance) {
    if (car_cpu(wk)) return;
    plmv_1020(wk, distance);
}

void player_mvbs_1000(PLW *wk) {
    WORK *w = &wk->wu;
    if (car_cpu(wk)) {
        // The car stage's CPU side skips its entrance and stays hidden.
        w->routine_no[0] = 3;
        w->routine_no[1] = 0;
        w->routine_no[2] = 51;
        w->routine_no[3] = 0;
        w->xyz[0].disp.pos = CAR_CPU_X;
        w->xyz[1].cal = 0;
    } else if (appear_type == 1 || appear_type == 2) {
        w->routine_no[0] = 2;
        w->routine_no[1] = w->routine_no[2] = w->routine_no[3] = 0;
        w->disp_flag = 1;
        appear_data_init_set(wk);
    } else {
        // The car CPU has taken the first branch, so both wrappers pass straight through here. The
        // distance is 128 for type 3 and 96 for the rest.
        plmv_b_1010(wk);
        w->disp_flag = 1;
        plmv_b_1020(wk, appear_type == 3 ? 128 : 96);
        if (appear_type == 0) Appear_end += 1;
    }
    Player_normal(wk);
}

void player_mvbs_2000(PLW *wk) {
    WORK *w = &wk->wu;
    // The test comes before Player_normal, so a 1 which that call leaves in routine_no[2] ends the
    // entrance only on the next frame.
    if (car_cpu(wk)) {
        w->routine_no[0] = 3;
        w->cg_type = 0;
    } else if (w->routine_no[2] == 1) {
        w->routine_no[0] = 3;
        w->disp_flag = 1;
        w->cg_type = 0;
    }
    Player_normal(wk);
}

void player_mvbs_3000(PLW *wk) { Player_normal(wk); }

static void run_kind_bonus(PLW *wk) {
    switch (char_data_index(&wk->wu, wk->wu.routine_no[1], 5, "fighter state group out of range")) {
    case 0:
        Player_normal(wk);
        break;
    case 1:
        Player_damage(wk);
        break;
    case 2:
        Player_catch(wk);
        break;
    case 3:
        Player_caught(wk);
        break;
    default:
        Player_attack(wk);
        break;
    }
}

void player_mvbs_4000(PLW *wk) {
    WORK *w = &wk->wu;
    wk->permited_koa = 0;
    check_extra_jump_timer(wk);
    if (wk->sa_stop_flag != 1) check_lever_data(wk);
    // Both stop counters go to zero before check_hit_stop reads the fighter, so an old stop cannot
    // carry into a frame with tsukamare_f set.
    if (wk->tsukamare_f) {
        w->dm_stop = 0;
        w->hit_stop = 0;
    }
    if (check_hit_stop(wk) == 0) {
        run_kind_bonus(wk);
        // The step of 2 makes parity matter: 5 runs 3, 1, -1 and raises zuru_flag, while 4 runs 2,
        // 0 and stops there with the flag clear.
        if (!Timer_Freeze && w->hit_stop == 0 && wk->zuru_timer > 0) wk->zuru_timer -= 2;
        wk->zuru_flag = wk->zuru_timer < 0;
    }
    if (!Timer_Freeze) look_after_timers(wk);
    about_gauge_process(wk);
}

void Player_move_bonus(PLW *wk, u16 sw) {
    WORK *w = &wk->wu;
    WORK_CP *cp = wk->cp;
    if (w->operator_ == 1) {
        cp->sw_lvbt = wk->metamor_over ? 0 : sw;
    } else {
        if (Bonus_Game_Flag == BONUS_TYPE_21) {
            bbbs_com_execute(wk);
        } else {
            bbbs_com_execute2(wk);
        }
        // Whatever the bonus CPU left in the switch word is dropped, so this side goes on with no
        // buttons or lever.
        cp->sw_lvbt = 0;
    }
    if (wk->dead_flag || wk->wkey_flag) cp->sw_lvbt = 0;
    if (!wk->dead_flag && !wk->wkey_flag) wk->hurimukenai_flag = 0;
    cp->sw_lvbt = check_illegal_lever_data(cp->sw_lvbt);
    // The copy is taken before the dispatch, so old_rno keeps the state the fighter entered this
    // frame with.
    memcpy(w->old_rno, w->routine_no, sizeof w->old_rno);
    get_saikinnno_idouryou(wk);
    wk->old_gdflag = wk->guard_flag;
    w->renew_attack = 0;
    w->vital_old = w->vital_new;
    if (wk->sa_stop_flag != 1) waza_check(wk);
    w->cmwk[10] = cp->lgp;
    // The mask keeps the running sum non-negative in 16 bits: 32760 plus 10 gives 32770, which is
    // stored as 2.
    w->cmwk[11] = (s16)((w->cmwk[11] + cp->lgp) & 0x7FFF);
    w->cmwk[12] = (s16)cp->sw_new;
    w->cmwk[13] = (s16)cp->sw_now;
    switch (char_data_index(w, w->routine_no[0], 5, "fighter phase out of range")) {
    case 0:
        player_mvbs_0000(wk);
        break;
    case 1:
        player_mvbs_1000(wk);
        break;
    case 2:
        player_mvbs_2000(wk);
        break;
    case 3:
        player_mvbs_3000(wk);
        break;
    default:
        player_mvbs_4000(wk);
        break;
    }
}
