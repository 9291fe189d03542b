// Effect L0: fighter 19's vanishing. The fighter stays hidden, then blinks
// dimmed, then brightens back into view as the frames run out.
#include "effl0.h"

#include "PAUSE.h"
#include "SLOWF.h"
#include "SYS_sub.h"

// Steers a fighter's visibility by writing its display and brightness fields directly, and draws
// nothing itself. The first move runs inside the set-up call, so the fighter is hidden at once.
// dir_timer picks the phase after each countdown: with 40 frames and no stops, 39 to 30 are
// hidden, 29 to 10 dimmed, 9 to 1 brightening, and 0 restores the normal look. Routine 99 makes
// the next pass free the slot.
s32 effect_L0_init(WORK *wk, s16 frames) {
    s16 ix = pull_effect_work(3);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ewk->wu;
    ewk->my_master = wk;
    w->be_flag = 1;
    w->dir_timer = frames;
    w->work_id = 16;
    w->id = 210;
    w->my_col_mode = wk->my_col_mode;
    w->my_col_code = wk->my_col_code;
    w->now_koc = wk->now_koc;
    w->char_index = wk->char_index;
    effect_L0_move(ewk);
    return 0;
}

// Routines 1 to 3, or certain moves of kind 5, cut the vanishing short, and the caller then
// restores the fighter at once.
static bool l0_interrupted(const PLW *pl) {
    const WORK *f = &pl->wu;
    if (f->routine_no[1] >= 1 && f->routine_no[1] <= 3) return true;
    return f->now_koc == 5 && ((f->kind_of_waza & 0x20) || f->char_index == 1 || f->char_index == 64);
}

static void l0_end(WORK *w) {
    w->routine_no[0] = 99;
}

void effect_L0_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    PLW *pl = (PLW *)ewk->my_master;
    WORK *f = &pl->wu;
    switch (w->routine_no[0]) {
    case 0:
        f->disp_flag = 0;
        w->routine_no[0] = 1;
        break;
    case 1: break;
    default: push_effect_work(w); return;
    }
    if (w->dead_f || Suicide[0]) {
        l0_end(w);
        return;
    }
    if (Game_pause || EXE_flag) return;
    // While sa_stop_flag is 1 the count stands still, but the current phase is still written
    // below.
    if (pl->sa_stop_flag != 1) w->dir_timer--;
    if (w->dir_timer < 1 || l0_interrupted(pl)) {
        f->disp_flag = 1;
        f->my_bright_type = 0;
        f->my_bright_level = 0;
        f->my_clear_level = 0;
        f->my_col_mode = 0x4200;
        l0_end(w);
        return;
    }
    if (w->dir_timer > 29) {
        f->disp_flag = 0;
    } else if (w->dir_timer >= 10) {
        f->disp_flag = 2;
        f->my_bright_type = 1;
        f->my_bright_level = 13;
        f->my_col_mode = 0x4400;
    } else {
        f->disp_flag = 1;
        f->my_bright_type = 1;
        f->my_bright_level = w->dir_timer;
    }
}
