// Effect 06: still stage pictures, drawn only while near their layer's view.
#include "eff06.h"

#include "OBJPOS.h"
#include "bg.h"
#include "stage_obj.h"

s32 effect_06_init(void) {
    s16 ix = bg_w.bg_index;
    return stage_obj_batch(4, 6, stage_obj_char_table(), scr_obj_data6[ix], scr_obj_num6[ix], nullptr);
}

void effect_06_move(WORK_Other *wk) { stage_obj_move(&wk->wu, nullptr, disp_pos_trans_entry_rs); }
