// Effect 59: an underlay that follows its master object, shown once the
// master is near its layer and gone once it has left again or the master is
// freed.
#include "eff59.h"

#include "Game.h"
#include "MTRANS.h"
#include "bg.h"
#include "eff57.h"

// Fields beyond the family's: dm_vital the ID, direction the priority step,
// routine_no[0] 1 once shown; dir_step the master's picture it shows (ID 5).

enum { FULL_UNDERLAY = 4, FULL_UNDERLAY_FAMILY = 2, FULL_UNDERLAY_PRIO = 8, SCREEN_W = 384, SCREEN_H = 224 };

s32 effect_59_init(WORK *mwk, s16 Synchro_BG, s16 ID, s16 direction) {
    bool clip = ID == 4 || ID == 5;
    // The full underlay lies on layer 1 whatever its master's layer.
    s16 family = ID == FULL_UNDERLAY ? (s16)FULL_UNDERLAY_FAMILY : Synchro_BG;
    WORK_Other *ew = sel_obj_new(59, 0, 0, family, (s16)(clip ? 1 : 511), (s16)(ID == 5 ? 82 : 19),
                                 (s16)(mwk->my_priority + direction));
    if (ew == nullptr) return -1;
    WORK *w = &ew->wu;
    ew->my_master = mwk;
    ew->master_work_id = mwk->id;
    w->dm_vital = ID;
    w->direction = direction;
    w->dir_step = (s16)(ID == 5 ? -1 : ID);
    return 0;
}

void xb_effect_59_draw(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (w->dm_vital == 4 || w->dm_vital == 5)
        sort_push_requestA(w);
    else
        sel_queue(w);
}

// The box of the full underlay, laid from the work's place so that it covers
// the whole screen of its layer: the layer's draw offsets are the world place
// of the screen's lower left corner.
static void eff59_full_screen_box(WORK *w) {
    const BackgroundParameters *l = &bg_prm[FULL_UNDERLAY_FAMILY - 1];
    w->shell_ix[0] = (s16)((s16)l->bg_h_shift - w->position_x);
    w->shell_ix[1] = SCREEN_W;
    w->shell_ix[2] = (s16)((s16)l->bg_v_shift - base_y_pos - w->position_y);
    w->shell_ix[3] = SCREEN_H;
}

static bool eff59_near(const WORK *w, const WORK *m) {
    s16 d = (s16)(m->xyz[0].disp.pos - sel_layer_x(w));
    return (d < 0 ? -d : d) <= 224 + 192;
}

void effect_59_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    const WORK *m = ewk->my_master;
    if (m == nullptr || m->be_flag == 0 || m->id != ewk->master_work_id) {
        push_effect_work(w);
        return;
    }
    s16 id = (w->dm_vital >= 0 && w->dm_vital < 6) ? w->dm_vital : 0;
    w->xyz[0].cal = (s32)(m->xyz[0].disp.pos + EFF59_Correct_Data[id][0]) << 16;
    w->xyz[1].cal = (s32)(m->xyz[1].disp.pos + EFF59_Correct_Data[id][1]) << 16;
    w->my_priority = (s16)(m->my_priority + w->direction);
    if (id == FULL_UNDERLAY) {
        // The full underlay of a challenger breaking in.
        w->disp_flag = Break_Into != 0;
        w->my_priority = FULL_UNDERLAY_PRIO;
    } else if (w->routine_no[0] == 0) {
        if (eff59_near(w, m)) {
            w->routine_no[0] = 1;
            w->disp_flag = 1;
        }
    } else if (!eff59_near(w, m)) {
        push_effect_work(w);
        return;
    }
    if (id == 5 && m->dir_step != w->dir_step) {
        w->dir_step = m->dir_step;
        s16 p = (w->dir_step >= 0 && w->dir_step < 24) ? w->dir_step : 0;
        w->shell_ix[0] = EFF59_ID05_Data[p][0];
        w->shell_ix[1] = EFF59_ID05_Data[p][1];
        w->shell_ix[2] = EFF59_ID05_Data[p][2];
        w->shell_ix[3] = EFF59_ID05_Data[p][3];
        sel_pl_picture(w, w->char_index, (s16)(w->dir_step + 1));
    } else if (id != 5 && w->cg_number == 0 && !sel_pl_refused(w) && w->routine_no[1] == 0) {
        sel_pl_picture(w, w->char_index, (s16)(id + 1));
        w->routine_no[1] = 1;
    }
    w->position_x = w->xyz[0].disp.pos;
    w->position_y = w->xyz[1].disp.pos;
    w->position_z = w->my_priority;
    if (id == FULL_UNDERLAY) eff59_full_screen_box(w);
    xb_effect_59_draw(ewk);
}
