// Effect 44: animated stage pictures by kind. Kind 2's pictures stay drawn
// further right of the view; kind 6's third picture is shifted and drawn at
// double size.
#include "eff44.h"

#include "CHARSET.h"
#include "OBJPOS.h"
#include "stage_obj.h"

enum { EFF44_KINDS = 10, WIDE_KIND = 2, WIDE_RIGHT = -77, DOUBLE_KIND = 6, DOUBLE_INDEX = 2 };

s32 effect_44_init(s16 kind) {
    if (kind < 0 || kind >= EFF44_KINDS) return -1;
    const s16 (*recs)[SO_WORDS] = scr_obj_data44[kind];
    for (s16 i = 0; i < scr_obj_num44[kind]; i++) {
        WORK *w = stage_obj_from_record(4, 44, stage_obj_char_table(), recs[i]);
        if (!w) return -1;
        w->type = (u8)i;
        if (kind == WIDE_KIND) w->hit_stop = WIDE_RIGHT;
        if (kind == DOUBLE_KIND && i == DOUBLE_INDEX) {
            so_set_x(w, (s16)(recs[i][SO_X] - 4));
            so_set_y(w, (s16)(recs[i][SO_Y] + 2));
            stage_obj_double_size(w);
        }
    }
    return 0;
}

static void animate(WORK *w) { char_move(w); }

void effect_44_move(WORK_Other *wk) { stage_obj_move(&wk->wu, animate, disp_pos_trans_entry_rs); }
