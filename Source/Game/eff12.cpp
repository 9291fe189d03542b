// Effect 12: animated stage pictures by kind; kind 3's third picture is drawn
// at double size.
#include "eff12.h"

#include "CHARSET.h"
#include "OBJPOS.h"
#include "stage_obj.h"

enum { EFF12_KINDS = 6, DOUBLE_KIND = 3, DOUBLE_INDEX = 2 };

s32 effect_12_init(s16 kind) {
    if (kind < 0 || kind >= EFF12_KINDS) return -1;
    const s16 (*recs)[SO_WORDS] = scr_obj_data12[kind];
    for (s16 i = 0; i < scr_obj_num12[kind]; i++) {
        WORK *w = stage_obj_from_record(4, 12, stage_obj_char_table(), recs[i]);
        if (!w) return -1;
        w->type = (u8)i;
        if (kind == DOUBLE_KIND && i == DOUBLE_INDEX) stage_obj_double_size(w);
    }
    return 0;
}

static void animate(WORK *w) { char_move(w); }

void effect_12_move(WORK_Other *wk) { stage_obj_move(&wk->wu, animate, disp_pos_trans_entry); }
