// Effect 19: the pieces of stage 16 that may fall when the screen quakes;
// the stronger the quake, the more random draws make a piece fall. A fallen
// piece comes back once it is out of view.
#include "eff19.h"

#include "CHARSET.h"
#include "OBJPOS.h"
#include "PLS02.h"
#include "bg.h"
#include "effect_sets.h"
#include "stage_obj.h"

enum { PIECES = 7, EFF19_FAMILY = 2, EFF19_COLOUR = 8492, EFF19_PRIO = 80, EFF19_ANIM = 6 };
enum { QUAKE_MIN = 3, QUAKE_MIDDLE = 8, QUAKE_LARGE = 15, NO_FALL_WAIT = 60, FALL = -0x6000, LANDED = 65 };
enum { F_REST, F_WAIT, F_FALL, F_BREAK, F_GONE };
// Fields: routine_no[1] the step, old_rno[0] the wait, old_rno[1] 1 when
// this quake makes it fall.

s32 effect_19_init(void) {
    for (s16 i = 0; i < PIECES; i++) {
        WORK *w = stage_obj_pull(4, 19, _jp3_char_table);
        if (!w) return -1;
        w->type = (u8)i;
        w->dead_f = 1;
        stage_obj_place(w, EFF19_FAMILY, EFF19_COLOUR, eff19_data_tbl[i][0], eff19_data_tbl[i][1], EFF19_PRIO);
        w->char_index = EFF19_ANIM;
    }
    return 0;
}

static const s8 *fall_table(s16 index) {
    return index < QUAKE_MIDDLE ? effect_19_s_tbl : index < QUAKE_LARGE ? effect_19_m_tbl : effect_19_l_tbl;
}

static void decide(WORK *w) {
    s16 index = bg_w.quake_y_index;
    if (index < QUAKE_MIN) return;
    s16 r = (s16)(random_16() & 15);
    w->old_rno[1] = fall_table(index)[r];
    if (w->old_rno[1]) {
        w->old_rno[0] = eff19_wait_tbl[r];
        w->mvxy.a[1].sp = 0;
        w->mvxy.d[1].sp = FALL;
    } else {
        w->old_rno[0] = NO_FALL_WAIT;
    }
    w->routine_no[1] = F_WAIT;
}

static void step(WORK *w) {
    switch (w->routine_no[1]) {
    case F_REST: decide(w); return;
    case F_WAIT:
        if (--w->old_rno[0] >= 0) return;
        if (w->old_rno[1]) {
            w->routine_no[1] = F_FALL;
            return;
        }
        set_char_move_init(w, 0, EFF19_ANIM);
        w->routine_no[1] = F_REST;
        return;
    case F_FALL:
        add_y_sub(w);
        if (so_y(w) <= LANDED) w->routine_no[1] = F_BREAK;
        return;
    case F_BREAK:
        char_move(w);
        if (w->cg_type == 0) return;
        w->disp_flag = 0;
        w->routine_no[1] = F_GONE;
        return;
    case F_GONE:
        if (range_x_check(w)) return;
        w->disp_flag = 1;
        so_set_y(w, eff19_data_tbl[w->type][1]);
        set_char_move_init(w, 0, EFF19_ANIM);
        w->routine_no[1] = F_REST;
        return;
    }
}

void effect_19_move(WORK_Other *wk) { stage_obj_move(&wk->wu, step, disp_pos_trans_entry_r); }
