// Effect L9: a text sprite of the black-screen finish; it lives until the
// controller has passed its waiting step.
#include "effd3.h"

#include "CHARSET.h"
#include "MTRANS.h"
#include "Manage.h"
#include "effect_sets.h"

// Shows one of two text sprites on behalf of a parent object: text 1 picks one animation, depth
// and place, any other value the second. The first move pass starts the animation and already
// draws it; later passes advance it until the parent's old_rno[1] exceeds 2. The sprite is then
// hidden, and the following pass returns the slot.
s32 effect_L9_init(WORK_Other *oya, s16 text) {
    s16 ix = pull_effect_work(4);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ewk->wu;
    ewk->my_master = &oya->wu;
    ewk->master_id = oya->wu.id;
    w->type = (u8)text;
    w->be_flag = 1;
    w->char_table[0] = _etc2_char_table;
    w->work_id = 16;
    w->id = 219;
    w->cgromtype = 1;
    w->my_family = 8;
    w->my_col_mode = 0x4200;
    w->my_col_code = 56;
    w->my_mts = 14;
    if (text == 1) {
        w->char_index = 53;
        w->position_z = w->my_priority = 9;
        w->position_x = plw[Winner_id & 1].wu.rl_flag ? 191 : 192;
        w->position_y = 24;
    } else {
        w->char_index = 48;
        w->position_z = w->my_priority = 17;
        w->position_x = 192;
        w->position_y = 8;
    }
    return 0;
}

void effect_L9_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case 0:
        w->disp_flag = 1;
        set_char_move_init(w, 0, w->char_index);
        w->routine_no[0] = 1;
        break;
    case 1:
        // The id test also ends the text if the parent's slot no longer holds object 133, whose
        // old_rno would then mean something else.
        if (ewk->my_master->old_rno[1] > 2 || ewk->my_master->id != 133) {
            w->disp_flag = 0;
            w->routine_no[0] = 2;
            return;
        }
        char_move(w);
        break;
    default: push_effect_work(w); return;
    }
    sort_push_request4(w);
}
