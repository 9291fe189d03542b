// Effect 07: two animated pictures of the first stage's back layer.
#include "eff07.h"

#include "CHARSET.h"
#include "OBJPOS.h"
#include "effect_sets.h"
#include "stage_obj.h"

enum { EFF07_FAMILY = 3, EFF07_COLOUR = 8492, EFF07_PRIO = 98 };

s32 effect_07_init(void) {
    for (s16 i = 0; i < 2; i++) {
        WORK *w = stage_obj_pull(4, 7, _usa_char_table);
        // When the second pull fails the result is -1, but the first picture stays in play.
        if (!w) return -1;
        w->type = (u8)i;
        stage_obj_place(w, EFF07_FAMILY, EFF07_COLOUR, eff07_data_tbl[i][1], eff07_data_tbl[i][2], EFF07_PRIO);
        w->char_index = eff07_data_tbl[i][0];
    }
    return 0;
}

// The animation step handed to `stage_obj_move`; effects 05 and 06 pass nullptr there and stay
// still.
static void animate(WORK *w) { char_move(w); }

void effect_07_move(WORK_Other *wk) { stage_obj_move(&wk->wu, animate, disp_pos_trans_entry_r); }
