// Effects K8 and K9: the two super-art backgrounds bound to the animation of
// the fighter that started them; they end when that animation changes.
#include "effk8.h"

#include "CHARSET.h"
#include "MTRANS.h"
#include "PAUSE.h"
#include "SLOWF.h"
#include "bg.h"
#include "bg_sub.h"
#include "color_ram.h"
#include "eff02.h"
#include "effk9.h"

// Both effects are pictures built by k_background_make, which notes the owner's now_koc and
// char_index as the key of the animation they belong to. routine_no[0] leads each through set-up,
// running and freeing, and a key that no longer matches the owner ends the run. K8 also switches
// the background display and holds aurvin_flag at 1 while it works, so both its ways out of the
// running step go through k8_restore.
s8 aurvin_flag;

static s32 k_background_make(PLW *wk, s16 data, s16 id, s16 x, s16 y) {
    s16 ix = pull_effect_work(5);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ewk->wu;
    w->be_flag = 1;
    w->my_family = 8;
    w->my_mts = 6;
    ewk->my_master = &wk->wu;
    w->type = (u8)data;
    w->work_id = 16;
    w->id = id;
    w->cgromtype = 1;
    w->my_col_mode = 0x4200;
    w->my_col_code = 2;
    w->position_x = x;
    w->position_y = y;
    w->dir_old = wk->wu.now_koc;
    w->dir_step = wk->wu.char_index;
    w->char_table[0] = _plef_char_table;
    return 0;
}

// base_y_pos is taken off once, at creation: with 40, K8 is placed at y 200 and K9 at y 72.
s32 effect_K8_init(PLW *wk, s16 data) { return k_background_make(wk, data, 208, -8, (s16)(240 - base_y_pos)); }
s32 effect_K9_init(PLW *wk, s16 data) { return k_background_make(wk, data, 209, 192, (s16)(112 - base_y_pos)); }

// Either value differing counts as a change; the same animation started again does not.
static bool owner_animation_changed(const WORK_Other *ewk) {
    const WORK *f = ewk->my_master;
    return f->now_koc != ewk->wu.dir_old || f->char_index != ewk->wu.dir_step;
}

static void k8_restore(WORK *w) {
    Bg_Y_Sitei(0, 0);
    aurvin_flag = 0;
    Bg_Disp_Switch(0);
    w->disp_flag = 0;
    w->routine_no[0] = 2;
}

void effect_K8_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case 0:
        w->disp_flag = 1;
        aurvin_flag = 1;
        Bg_Disp_Switch(1);
        w->my_mr_flag = 1;
        w->my_mr.size.x = 127;
        w->my_mr.size.y = 127;
        w->position_z = 67;
        w->my_priority = 67;
        set_char_move_init(w, 0, 143);
        w->routine_no[0] = 1;
        // Set-up only: its colours and sprite come from the next pass on.
        return;
    case 1:
        if (w->dead_f) {
            k8_restore(w);
            return;
        }
        // A freeze or pause stops the animation and the owner check, but the picture is still
        // drawn below.
        if (!EXE_flag && !Game_pause) {
            char_move(w);
            if (owner_animation_changed(ewk)) {
                k8_restore(w);
                return;
            }
        }
        break;
    default: push_effect_work(w); return;
    }
    // The animation picks the colours through its mark: cg_type 3 requests set 101 for colour code
    // 2.
    push_color_trans_req((s16)(98 + w->cg_type), w->my_col_code);
    sort_push_request4(w);
}

void effect_K9_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case 0:
        w->disp_flag = 1;
        // Requested once for code 10, which replaces the code 2 given by k_background_make; K8
        // repeats its request on every drawn pass.
        push_color_trans_req(54, 10);
        w->position_z = 32;
        w->my_clear_level = 160;
        w->my_col_code = 10;
        w->my_priority = 32;
        w->my_mr_flag = 1;
        w->my_mr.size.x = 127;
        w->my_mr.size.y = 112;
        set_char_move_init(w, 0, 144);
        w->routine_no[0] = 1;
        return;
    case 1:
        if (w->dead_f) break;
        if (EXE_flag || Game_pause) {
            sort_push_request4(w);
            return;
        }
        if (owner_animation_changed(ewk)) break;
        char_move(w);
        // Mark 255 ends the picture even while the owner's animation goes on.
        if (w->cg_type == 255) break;
        sort_push_request4(w);
        return;
    default: push_effect_work(w); return;
    }
    // Its time is over: hidden now, freed on the next pass.
    w->disp_flag = 0;
    w->routine_no[0] = 2;
}
