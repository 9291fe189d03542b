// Effect J0: an after-image of a projectile, drawn from the recorder's
// buffer a fixed number of frames late.
#include "effj0.h"

#include "MTRANS.h"
#include "PAUSE.h"
#include "SLOWF.h"
#include "effi9.h"

// Keeps a delayed copy of the shot on screen. Creation copies the shot's look, and takes the
// recorder's remaining life as its own; effect_J0_move then draws through pass_J0 from its first
// pass on. Position comes from the recorder's buffer, through target_adrs, at an index equal to
// the delay, while graphic and facing come live from the shot through my_master. So an image shows
// the shot's present frame at a past place.
s32 effect_J0_init(WORK_Other *rec, WORK_Other *shot, s16 delay) {
    s16 ix = pull_effect_work(3);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ewk->wu;
    WORK *s = &shot->wu;
    w->be_flag = 1;
    w->disp_flag = 2;
    w->work_id = 16;
    w->id = 190;
    w->dir_step = delay;
    w->xyz[0] = s->xyz[0];
    w->xyz[1] = s->xyz[1];
    w->rl_flag = s->rl_flag;
    w->cg_flip = s->cg_flip;
    w->blink_timing = s->blink_timing;
    w->my_family = s->my_family;
    w->cgromtype = s->cgromtype;
    w->my_col_mode = s->my_col_mode;
    w->my_col_code = s->my_col_code;
    w->extra_col = s->my_col_code;
    w->my_mts = 14;
    w->old_cgnum = s->cg_number;
    w->cg_number = s->cg_number;
    rec->wu.cg_number = s->cg_number;
    ewk->my_master = s;
    w->target_adrs = &rec->wu;
    w->dir_timer = rec->wu.dir_timer;
    return 0;
}

static void end_image(WORK *w) {
    w->disp_flag = 0;
    w->routine_no[0] = 2;
}

static void pass_J0(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    const WORK *shot = ewk->my_master;
    // The same tests as in the recorder, so a shot that ends takes recorder and images with it.
    if (w->dead_f == 1 || shot->routine_no[0] > 1 || shot->routine_no[1] > 1) {
        end_image(w);
        return;
    }
    // While the shot is frozen the image keeps its last place and its timer stands still.
    if (!EXE_flag && !Game_pause && shot->hit_stop <= 0) {
        if (--w->dir_timer < 1) {
            end_image(w);
            return;
        }
        const s16 *p = image_buff_entry((WORK_Other *)w->target_adrs, w->dir_step);
        w->xyz[0].disp.pos = p[0];
        w->xyz[1].disp.pos = p[1];
    }
    w->cg_number = shot->cg_number;
    w->rl_flag = shot->rl_flag;
    w->cg_flip = shot->cg_flip;
    w->position_x = w->xyz[0].disp.pos;
    w->position_y = w->xyz[1].disp.pos;
    sort_push_request(w);
}

void effect_J0_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case 0:
    case 1:
        w->routine_no[0] = 1;
        pass_J0(ewk);
        return;
    case 2: w->routine_no[0] = 3; return;
    default: push_effect_work(w); return;
    }
}
