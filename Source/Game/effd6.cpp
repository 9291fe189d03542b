// Effect D6: a petal. It flies out along its heading, slowing to a stop,
// lingers, blinks and goes.
#include "effd6.h"

#include "CALDIR.h"
#include "CHARSET.h"
#include "Game.h"
#include "MTRANS.h"
#include "PAUSE.h"
#include "PLS01.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "eff03.h"

// Moves one petal outward until its speed runs out, keeps it in place for a while, blinks it and
// gives its slot back. effect_D6_init copies everything from the work passed in, so the petal does
// not need that work later. effect_D6_move shows the petal on its first pass and then runs
// petal_step once per unfrozen frame, with the petal's phase kept in routine_no[1].
s32 effect_D6_init(WORK *wk, s16 heading, s16 speed, s16 decel, s16 spread) {
    s16 ix = pull_effect_work(3);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ewk->wu;
    // A fighter (work_id 1) is its own owner; any other work passed in must be a WORK_Other, whose
    // master_id is handed on.
    s16 owner_id = wk->work_id == 1 ? wk->id : ((WORK_Other *)wk)->master_id;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 136;
    w->my_mts = 14;
    w->rl_flag = wk->rl_flag;
    w->my_family = wk->my_family;
    w->my_col_mode = wk->my_col_mode;
    w->my_col_code = wk->my_col_code;
    w->cgromtype = 1;
    w->direction = heading;
    // Speed 960 at spread 14 becomes 840 and deceleration -64 becomes -56, so the petal stops
    // after 15 steps.
    w->dir_old = (s16)(speed * spread / 16);
    w->dir_step = (s16)(decel * spread / 16);
    w->blink_timing = (u8)owner_id;
    ewk->master_id = owner_id;
    w->xyz[0].disp.pos = wk->position_x;
    w->xyz[1].disp.pos = wk->position_y;
    w->position_z = (s16)(wk->position_z + 1);
    w->char_table[0] = _plef_char_table;
    return 0;
}

static void petal_end(WORK *w) {
    w->disp_flag = 0;
    w->routine_no[0] = 2;
}

// One frame of the petal; 1 when it has ended.
static s32 petal_step(WORK *w) {
    switch (w->routine_no[1]) {
    case 0:
        // The step has to be negative, or this phase never ends.
        w->dir_old = (s16)(w->dir_old + w->dir_step);
        if (w->dir_old <= 0) {
            w->dir_old = 0;
            w->routine_no[1] = 1;
            w->dir_timer = 24;
        }
        add_pos_dir_064(w, w->dir_old);
        char_move(w);
        return 0;
    case 1:
        char_move(w);
        if (--w->dir_timer > 0) return 0;
        w->routine_no[1] = 2;
        w->disp_flag = 2;
        w->dir_timer = 12;
        return 0;
    default:
        char_move(w);
        return --w->dir_timer <= 0;
    }
}

void effect_D6_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case 0:
        w->routine_no[0] = 1;
        w->disp_flag = 1;
        // The first pass covers two frames' worth of full speed, before petal_step starts to slow
        // the petal.
        add_pos_dir_064(w, (s16)(w->dir_old * 2));
        set_char_move_init(w, 0, 125);
        w->position_x = w->xyz[0].disp.pos;
        w->position_y = w->xyz[1].disp.pos;
        sort_push_request(w);
        return;
    case 1:
        if (w->dead_f || Suicide[0]) {
            petal_end(w);
            return;
        }
        if (!sa_stop_check() && !EXE_flag && !Game_pause && petal_step(w)) {
            petal_end(w);
            return;
        }
        w->position_x = w->xyz[0].disp.pos;
        w->position_y = w->xyz[1].disp.pos;
        sort_push_request(w);
        return;
    case 2: w->routine_no[0] = 3; return;
    default: push_effect_work(w); return;
    }
}
