// Effect 41: the super-art sign beside a fighter; it marks the art for the
// grades, flashes the gauge and ends when the fighter leaves its attack.
#include "eff41.h"

#include "CHARSET.h"
#include "Grade.h"
#include "MTRANS.h"
#include "PAUSE.h"
#include "PLS02.h"
#include "SLOWF.h"
#include "bg.h"
#include "color_ram.h"
#include "eff02.h"
#include "effd9.h"
#include "spgauge.h"

// Ties a pooled work to the fighter and runs it by routine_no[0]: state 0 shows the sign and
// starts its animation, state 1 animates and places it, state 2 takes its index off the owner, and
// state 3 returns the work to the pool. Markers in cg_type drive the rest: 1 counts the art, 1 and
// 2 can switch the placement, 4 starts effect D9 and 255 ends the sign. place has to run before
// draw in a frame, because draw clears the marker.
s32 effect_41_init(PLW *wk, s16 row) {
    // Nothing is made here, yet the caller gets the same 0 as on success.
    if (test_flag) return 0;
    if (row < 0 || row >= effinit_data_rows[13]) return -1;
    s16 ix = pull_effect_work(3);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ewk->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 41;
    w->type = (u8)row;
    w->cgromtype = 1;
    w->my_family = wk->wu.my_family;
    w->char_table[0] = _plef_char_table;
    ewk->my_master = &wk->wu;
    ewk->master_work_id = 1;
    ewk->master_id = wk->wu.id;
    ewk->master_player = wk->player_number;
    write_my_shell_ix(&wk->wu, ix);
    return 0;
}

static void count_for_grades(WORK_Other *ewk, s16 kind) {
    PLW *owner = (PLW *)ewk->my_master;
    if (kind == 1) {
        // The cast turns 255 into -1, so the value handed over is negative.
        owner->sa->saeff_ok = (s8)255;
        grade_add_super_arts(ewk->master_id, 1);
    } else if (kind == 2) {
        owner->sa->saeff_mp = (s8)255;
        grade_add_super_arts(ewk->master_id, 2);
    }
}

// One table row serves both facings: with row[0] 40 and the owner at x 300, the sign stands at 340
// when rl_flag is set and at 260 when it is clear.
static void place_beside(WORK *w, const WORK *owner, const s16 *row) {
    w->xyz[0].disp.pos = (s16)(owner->xyz[0].disp.pos + (owner->rl_flag ? row[0] : -row[0]));
    w->xyz[1].disp.pos = (s16)(owner->xyz[1].disp.pos + row[1]);
}

// Placement of states 0 and 1, with the grade mark on marker 1.
static void place(WORK_Other *ewk, const s16 *row) {
    WORK *w = &ewk->wu;
    const WORK *owner = ewk->my_master;
    if (w->cg_type == 1) count_for_grades(ewk, row[3]);
    if (row[4] == 1) {
        // The marker lasts one frame, so routine_no[1] latches it and the placement holds until
        // the other marker arrives.
        if (w->cg_type == 1) w->routine_no[1] = 1;
        if (w->cg_type == 2) w->routine_no[1] = 2;
        switch (w->routine_no[1]) {
        case 1:
            w->xyz[0].disp.pos = owner->xyz[0].disp.pos;
            w->xyz[1].disp.pos = 0;
            return;
        case 2:
            w->xyz[0].disp.pos = (s16)(bg_w.pos_offset + bg_w.bgw[1].position_x);
            w->xyz[1].disp.pos = (s16)(owner->xyz[1].disp.pos + row[1]);
            return;
        default: break;
        }
    }
    place_beside(w, owner, row);
}

static void draw(WORK *w) {
    // Cleared even when the animation is held, so a marker seen during a pause or hit stop is not
    // counted again on the next frame.
    w->cg_type = 0;
    if (w->extra_col != 0) {
        // Requested once per extra_col value; 10 is the same number state 0 puts in my_col_code.
        push_color_trans_req((s16)(w->extra_col & 0x1FF), 10);
        w->extra_col = 0;
    }
    w->position_x = w->xyz[0].disp.pos;
    w->position_y = w->xyz[1].disp.pos;
    sort_push_request(w);
}

// Only hides the sign. The next call clears the owner's index and the one after frees the work, so
// the owner no longer lists the slot when it becomes reusable.
static void end_sign(WORK *w) {
    w->disp_flag = 0;
    w->routine_no[0] = 2;
}

void effect_41_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    const s16 *row = sa_sign_data[w->type < 69 ? w->type : 0];
    PLW *owner = (PLW *)ewk->my_master;
    switch (w->routine_no[0]) {
    case 0:
        w->disp_flag = 1;
        w->routine_no[0] = 1;
        w->routine_no[1] = 0;
        w->position_z = 24;
        w->xyz[2].disp.pos = 24;
        w->my_col_mode = 0x4200;
        w->my_col_code = 10;
        if (row[3] == 1 || row[3] == 2) sa_gauge_flash[ewk->master_id & 1] |= FLASH_ART;
        set_char_move_init(w, 0, row[2]);
        place(ewk, row);
        draw(w);
        return;
    case 1:
        // Tested ahead of the pause check, so the sign also ends while the game is held.
        if (w->dead_f == 1 || owner->wu.routine_no[1] != 4) {
            end_sign(w);
            return;
        }
        if (!EXE_flag && !Game_pause) {
            if (w->hit_stop != 0) {
                w->hit_stop -= 1;
            } else {
                char_move(w);
            }
            if (w->cg_type == 4) {
                w->cg_type = 0;
                effect_D9_init(owner, 7);
            }
            if (w->cg_type == 255) {
                end_sign(w);
                return;
            }
        }
        place(ewk, row);
        draw(w);
        return;
    case 2:
        erase_my_shell_ix(&owner->wu, w->myself);
        w->routine_no[0] = 3;
        return;
    default: push_effect_work(w); return;
    }
}
