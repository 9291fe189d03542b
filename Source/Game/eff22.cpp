// Effect 22: the twelve snow flakes of stages 17 and 18. Each falls from its
// own start point and starts again there at the next of four speed sets.
#include "eff22.h"

#include "CHARSET.h"
#include "OBJPOS.h"
#include "effect_sets.h"
#include "stage_obj.h"

enum { FLAKES = 12, SNOW_FAMILY = 2, SNOW_COLOUR = 300, SNOW_PRIO = 10, SNOW_ANIM = 11, GROUND = 23 };
enum { S_SETUP = 0, S_RESTART = 1, S_FALL = 2, S_FREE = 99 };
// Fields: old_rno[0] the next speed set.

s32 effect_22_init(void) {
    for (s16 i = 0; i < FLAKES; i++) {
        WORK *w = stage_obj_pull(4, 22, _rca_char_table);
        if (!w) return -1;
        w->type = (u8)i;
        w->dead_f = 1;
        stage_obj_place(w, SNOW_FAMILY, SNOW_COLOUR, snow_pos_tbl[i][0], snow_pos_tbl[i][1], SNOW_PRIO);
        w->char_index = SNOW_ANIM;
    }
    return 0;
}

static void start_fall(WORK *w, s16 phase) {
    const s32 *sp = snow_sp[phase & 3][w->type];
    so_set_x(w, snow_pos_tbl[w->type][0]);
    so_set_y(w, snow_pos_tbl[w->type][1]);
    w->mvxy.a[0].sp = sp[0];
    w->mvxy.d[0].sp = sp[1];
    w->mvxy.a[1].sp = sp[2];
    w->mvxy.d[1].sp = sp[3];
    w->old_rno[0] = (s16)((phase + 1) & 3);
    w->routine_no[0] = S_FALL;
}

// Snow stops entirely during a special-art display.
void effect_22_move(WORK_Other *wk) {
    WORK *w = &wk->wu;
    if (obr_no_disp_check()) return;
    if (w->type >= FLAKES) w->routine_no[0] = S_FREE;
    if ((w->routine_no[0] == S_RESTART || w->routine_no[0] == S_FALL) && compel_dead_check(w)) {
        w->disp_flag = 0;
        w->routine_no[0] = S_FREE;
        return;
    }
    switch (w->routine_no[0]) {
    case S_SETUP:
        w->disp_flag = 1;
        set_char_move_init(w, 0, w->char_index);
        start_fall(w, 0);
        return;
    case S_RESTART: start_fall(w, w->old_rno[0]); return;
    case S_FALL:
        if (!stage_obj_frozen()) {
            add_x_sub(w);
            add_y_sub(w);
            if (so_y(w) <= GROUND) {
                w->routine_no[0] = S_RESTART;
                return;
            }
        }
        disp_pos_trans_entry_r(w);
        return;
    default: push_effect_work(w); return;
    }
}
