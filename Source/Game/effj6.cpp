// Effect J6: the piece under the hanging piece. Once the hanging piece is
// down, a fighter knocked into it breaks it and throws its pieces; it stays
// broken for the rest of the match.
#include "effj6.h"

#include "CHARSET.h"
#include "OBJPOS.h"
#include "eff27.h"
#include "effect_sets.h"
#include "stage_obj.h"

enum { EFFJ6_ID = 196, J6_FAMILY = 2, J6_X = 904, J6_Y = 16, J6_PRIO = 10, J6_COLOUR = 8492, J6_KIND = 3 };
enum { ANIM_WHOLE = 4, ANIM_BROKEN = 3, PIECE_TABLE = 1 };
enum { S_SETUP, S_WAIT_DOWN, S_BREAKABLE, S_BREAK, S_BROKEN };

s32 effect_J6_init(WORK *hanging) {
    WORK *w = stage_obj_pull(4, EFFJ6_ID, _chn_char_table);
    if (!w) return -1;
    w->type = J6_KIND;
    stage_obj_place(w, J6_FAMILY, J6_COLOUR, J6_X, J6_Y, J6_PRIO);
    w->char_index = ANIM_WHOLE;
    ((WORK_Other *)w)->my_master = hanging;
    return 0;
}

void effect_J6_move(WORK_Other *wk) {
    WORK *w = &wk->wu;
    if (obr_no_disp_check()) return;
    switch (w->routine_no[0]) {
    case S_SETUP:
        w->disp_flag = 1;
        if (eff_hit_flag[J6_KIND]) {
            set_char_move_init(w, 0, ANIM_BROKEN);
            w->routine_no[0] = S_BROKEN;
        } else {
            set_char_move_init(w, 0, ANIM_WHOLE);
            w->routine_no[0] = S_WAIT_DOWN;
        }
        return;
    case S_WAIT_DOWN:
        if (wk->my_master->routine_no[0] > 1) w->routine_no[0] = S_BREAKABLE;
        break;
    case S_BREAKABLE:
        if (stage_obj_frozen() || !eff_hit_check(w, 0)) break;
        w->routine_no[0] = S_BREAK;
        effect_27_init(w, PIECE_TABLE);
        break;
    case S_BREAK:
        set_char_move_init(w, 0, ANIM_BROKEN);
        w->routine_no[0] = S_BROKEN;
        break;
    case S_BROKEN: break;
    default: push_effect_work(w); return;
    }
    disp_pos_trans_entry_r(w);
}
