// Effect L2: the watcher of stage 3, a companion of one fighter that turns to
// follow its owner through the fight and, after a perfect victory, cheers or
// despairs until the next wipe.
#include "effl2.h"

#include "CHARSET.h"
#include "Game.h"
#include "MTRANS.h"
#include "Manage.h"
#include "PLCNT.h"
#include "SYS_sub.h"
#include "effect_sets.h"
#include "sel_pl.h"
#include "stage_obj.h"

enum { EFFL2_ID = 212, PELLO = 3, TIRRO = 10, L2_FAMILY = 2, L2_PRIO = 71, L2_Y = 10 };
enum { S_SETUP = 0, S_WATCH = 1, S_RESULT = 2 };
enum { ANIM_WATCH = 0, ANIM_WON = 1, ANIM_LOST = 2 };
static const s16 l2_colour[2] = {8198, 8214};
static const s16 l2_x[2] = {240, 768};

// Made for the side whose fighter is PELLO, only when the other is neither
// PELLO nor TIRRO; -1 otherwise.
s32 effect_L2_init(void) {
    if (My_char[0] == TIRRO || My_char[1] == TIRRO) return -1;
    if ((My_char[0] == PELLO) == (My_char[1] == PELLO)) return -1;
    s16 side = My_char[1] == PELLO;
    WORK *w = stage_obj_pull(3, EFFL2_ID, _direct_03_char_table);
    if (!w) return -1;
    WORK_Other *o = (WORK_Other *)w;
    o->my_master = &plw[side].wu;
    o->master_id = side;
    stage_obj_place(w, L2_FAMILY, l2_colour[side], l2_x[side], L2_Y, L2_PRIO);
    w->kage_flag = 1;
    w->kage_hx = 0;
    w->kage_hy = 11;
    w->kage_char = 10;
    w->kage_prio = 72;
    w->direction = 0;
    return 0;
}

static void face_owner(WORK *w) {
    WORK_Other *o = (WORK_Other *)w;
    s16 facing = effl2_dir_tbl[o->master_id & 1][(o->my_master->xyz[0].disp.pos >> 6) & 15];
    if (facing == w->direction) return;
    w->direction = facing;
    set_char_move_init2(w, 0, ANIM_WATCH, (s16)(facing + 1), 0);
}

static s32 round_decided(void) { return !Allow_a_battle_f && Conclusion_Flag == 1 && C_No[0] >= 2; }

static void draw(WORK *w) {
    w->position_x = so_x(w);
    w->position_y = so_y(w);
    sort_push_request(w);
}

void effect_L2_move(WORK_Other *wk) {
    WORK *w = &wk->wu;
    switch (w->routine_no[0]) {
    case S_SETUP:
        w->disp_flag = 1;
        w->routine_no[0] = S_WATCH;
        face_owner(w);
        // Until the facing next changes the picture is facing 0's.
        set_char_move_init2(w, 0, ANIM_WATCH, 1, 0);
        return;
    case S_WATCH:
        if (!round_decided()) {
            if (!stage_obj_frozen()) face_owner(w);
        } else if (Complete_Victory) {
            w->old_rno[0] = 0;
            set_char_move_init(w, 0, Winner_id == wk->master_id ? ANIM_WON : ANIM_LOST);
            w->routine_no[0] = S_RESULT;
        }
        draw(w);
        return;
    case S_RESULT:
        if (Exec_Wipe) w->old_rno[0] = 1;
        else if (w->old_rno[0]) w->routine_no[0] = S_SETUP;
        draw(w);
        return;
    default: push_effect_work(w); return;
    }
}
