// Effect 34: fighter 6's prop that is carried off the stage: it waits for
// its cue in the animation, tells the fighter, turns and leaves.
#include "eff34.h"

#include "CALDIR.h"
#include "CHARSET.h"
#include "MTRANS.h"
#include "eff33.h"
#include "eff_scene.h"

enum { CARRY_FRAMES = 60, HIGH_SCROLL = 103 };

s32 effect_34_init(PLW *wk) {
    WORK *w = fighter_prop_make(&wk->wu, 34, bg_w.stage == 6 ? 4 : 8);
    if (w == nullptr) return -1;
    s16 x = bg_w.bgw[1].wxy[0].disp.pos, edge = (s16)(bg_w.pos_offset + 32);
    w->old_rno[1] = wk->wu.rl_flag ? (s16)(x - edge) : (s16)(x + edge);
    return 0;
}

void effect_34_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    s32 frozen = scene_frozen();
    switch (w->routine_no[0]) {
    case 0:
        w->disp_flag = 1;
        scene_shadow(w, 0, -10, 71, 16);
        set_char_move_init(w, 0, w->char_index);
        w->old_rno[0] = CARRY_FRAMES;
        cal_initial_speed(w, CARRY_FRAMES, w->old_rno[1], scene_y(w));
        w->routine_no[0] = 1;
        break;
    case 1:
        // It waits unseen while the stage is scrolled up high.
        if (frozen || bg_w.bgw[1].xy[1].disp.pos > HIGH_SCROLL) return;
        char_move(w);
        if (w->cg_type == 1) {
            w->cg_type = 0;
            ewk->my_master->cmwk[1] = 9;
            w->routine_no[0] = 2;
        }
        break;
    case 2:
        if (frozen) break;
        char_move(w);
        if (w->cg_type != 255) break;
        w->rl_flag ^= 1;
        set_char_move_init(w, 0, 0);
        w->routine_no[0] = 3;
        break;
    case 3:
        if (frozen) break;
        if (w->old_rno[0]-- == 0) {
            w->disp_flag = 0;
            w->routine_no[0] = 4;
            return;
        }
        char_move(w);
        add_x_sub(w);
        break;
    case 4: w->routine_no[0] = 5; return;
    default: push_effect_work(w); return;
    }
    suzi_sync_pos_set(w);
    sort_push_request(w);
}
