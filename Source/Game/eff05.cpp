// Effect 05: stage pictures that follow their layer's line scroll; they show
// the first frame of their animation and never animate.
#include "eff05.h"

#include "OBJPOS.h"
#include "bg.h"
#include "stage_obj.h"

s32 effect_05_init(void) {
    s16 ix = bg_w.bg_index;
    return stage_obj_batch(4, 5, stage_obj_char_table(), scr_obj_data[ix], scr_obj_num[ix], nullptr);
}

void effect_05_move(WORK_Other *wk) { stage_obj_move(&wk->wu, nullptr, disp_pos_trans_entry_s); }
