// Effect 96: a projectile's hit or erase animation played where it was
// struck, while the projectile itself flies on.
#include "eff96.h"

#include "MTRANS.h"
#include "PAUSE.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "CHARSET.h"
#include "eff13.h"


// Plays a one-shot animation at the spot where a projectile stood when the effect was made. The
// init copies the shot's look, facing and owner fields; the shot is not read again, so the two
// part freely. The move starts the animation on its first call and lets pass_96 step and queue it.
// end_96 only hides the object, and the slot goes back two calls later.
s32 effect_96_init(WORK_Other *shot, s16 anim, s16 disp, s16 hit_stop) {
    (void)hit_stop;
    s16 ix = pull_effect_work(3);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ewk->wu;
    const WORK *s = &shot->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 96;
    w->disp_flag = (s8)disp;
    w->blink_timing = s->blink_timing;
    w->rl_flag = s->rl_flag;
    w->my_family = s->my_family;
    w->cgromtype = s->cgromtype;
    w->my_col_mode = s->my_col_mode;
    w->my_col_code = s->my_col_code;
    w->char_index = anim;
    w->my_mts = 14;
    w->xyz[0].disp.pos = s->position_x;
    w->xyz[1].disp.pos = s->position_y;
    w->position_z = 26;
    ewk->my_master = shot->my_master;
    ewk->master_work_id = shot->master_work_id;
    ewk->master_id = shot->master_id;
    ewk->master_player = shot->master_player;
    return 0;
}

static void end_96(WORK *w) {
    w->disp_flag = 0;
    w->routine_no[0] = 2;
}

static void pass_96(WORK *w) {
    if (w->dead_f == 1 || Suicide[6]) {
        end_96(w);
        return;
    }
    // A freeze or pause holds only the animation; the object is still queued below, so it stays
    // visible.
    if (!EXE_flag && !Game_pause) {
        char_move(w);
        // Type 255 ends the animation, and the return keeps that frame from being queued.
        if (w->cg_type == 255) {
            end_96(w);
            return;
        }
    }
    w->position_x = w->xyz[0].disp.pos;
    w->position_y = w->xyz[1].disp.pos;
    sort_push_request(w);
}

void effect_96_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case 0:
        w->routine_no[0] = 1;
        w->char_table[0] = _ef13_char_table;
        set_char_move_init(w, 0, w->char_index);
        pass_96(w);
        return;
    case 1: pass_96(w); return;
    case 2: w->routine_no[0] = 3; return;
    default: push_effect_work(w); return;
    }
}
