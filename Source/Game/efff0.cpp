// Effect F0: a copy of the fighter's sprite, shown over it for five special
// sprites while its animation table stays the same.
#include "efff0.h"

#include "MTRANS.h"
#include "eff03.h"
#include "texcash.h"

// Keeps a second sprite in step with a fighter, one step lower in position_z. The fighter's
// now_koc is remembered in dir_old at creation, and the first move runs at once, so the copy
// already has its place before the init returns. Each later move frees the work as soon as that
// number differs or the work is marked dead.
s32 effect_F0_init(PLW *wk) {
    s16 ix = pull_effect_work(4);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ewk->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 150;
    w->my_mts = 14;
    w->my_trans_mode = get_my_trans_mode(14);
    w->my_family = wk->wu.my_family;
    w->cgromtype = wk->wu.cgromtype;
    eff_take_master(ewk, &wk->wu);
    w->disp_flag = 0;
    w->dir_old = wk->wu.now_koc;
    effect_F0_move(ewk);
    return 0;
}

void effect_F0_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    const WORK *pl = ewk->my_master;
    if (w->dead_f == 1 || pl->now_koc != w->dir_old) {
        w->disp_flag = 0;
        push_effect_work(w);
        return;
    }
    // Sprites 7001 to 7005 show the copy; at 7000 or 7006 it is only hidden and the work lives on.
    w->disp_flag = (pl->cg_number >= 7001 && pl->cg_number <= 7005) ? 1 : 0;
    w->cg_number = pl->cg_number;
    w->position_x = pl->position_x;
    w->position_y = pl->position_y;
    w->position_z = (s16)(pl->position_z - 1);
    w->rl_flag = pl->rl_flag;
    w->my_col_code = pl->my_col_code;
    sort_push_request(w);
}
