// Effect I7: the EX sign beside a fighter, for as long as its attack lasts.
#include "effi7.h"

#include "CHARSET.h"
#include "MTRANS.h"
#include "PAUSE.h"
#include "PLS02.h"
#include "SLOWF.h"
#include "eff02.h"

// Creates a sign tied to its owner by my_master and runs it until its animation ends, it is marked
// dead or the owner's routine_no[1] leaves 4. The row number picks an ex_sign_data entry: x and y
// offset, animation, and whether the sign keeps following the owner. The owner's work must last as
// long as the sign, since effect_I7_move reads position and state from it.
s32 effect_I7_init(PLW *wk, s16 row) {
    // Returns 0 here, so the caller sees success although no sign was made.
    if (test_flag) return 0;
    if (row < 0 || row >= effinit_data_rows[49]) return -1;
    s16 ix = pull_effect_work(3);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ewk->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 187;
    w->type = (u8)row;
    w->cgromtype = 1;
    w->my_family = wk->wu.my_family;
    w->char_table[0] = _plef_char_table;
    ewk->my_master = &wk->wu;
    ewk->master_work_id = 1;
    ewk->master_id = wk->wu.id;
    ewk->master_player = wk->player_number;
    return 0;
}

static void place(WORK *w, const WORK *owner, const s16 *row) {
    // The x offset is mirrored by facing: with row[0] 20 and the owner at 300, the sign stands at
    // 320 when rl_flag is set and at 280 otherwise.
    w->xyz[0].disp.pos = (s16)(owner->xyz[0].disp.pos + (owner->rl_flag ? row[0] : -row[0]));
    w->xyz[1].disp.pos = (s16)(owner->xyz[1].disp.pos + row[1]);
    w->position_x = w->xyz[0].disp.pos;
    w->position_y = w->xyz[1].disp.pos;
}

void effect_I7_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    const s16 *row = ex_sign_data[w->type < 69 ? w->type : 0];
    const WORK *owner = ewk->my_master;
    switch (w->routine_no[0]) {
    case 0:
        w->disp_flag = 1;
        w->routine_no[0] = 1;
        w->my_col_mode = 0x4200;
        w->my_col_code = 0x2020;
        place(w, owner, row);
        w->position_z = (s16)(owner->position_z - 4);
        set_char_move_init(w, 0, row[2]);
        return;
    case 1:
        if (w->dead_f == 1 || owner->routine_no[1] != 4) {
            w->disp_flag = 0;
            w->routine_no[0] = 2;
            return;
        }
        if (!EXE_flag && !Game_pause) {
            // The sign's own hit stop holds its animation, not its position.
            if (w->hit_stop != 0) {
                w->hit_stop -= 1;
            } else {
                char_move(w);
            }
            if (w->cg_type == 255) {
                w->disp_flag = 0;
                w->routine_no[0] = 2;
                return;
            }
        }
        if (row[3]) place(w, owner, row);
        w->position_z = (s16)(owner->position_z - 4);
        sort_push_request(w);
        return;
    case 2: w->routine_no[0] = 3; return;
    default: push_effect_work(w); return;
    }
}
