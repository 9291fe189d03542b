// Effect 80: the name label of a super-art plate: rides on its plate and
// shows only while the plate is in front.
#include "eff80.h"

#include "MTRANS.h"
#include "eff57.h"
#include "eff79.h"
#include "sel_pl.h"

// Fields: my_master the plate, master_id the side, master_player the art,
// routine_no[0] the state.

s32 effect_80_init(WORK *mwk, s16 PL_id, s16 Plate_id, s16 Target_BG) {
    s16 side = (s16)(PL_id & 1);
    WORK_Other *ew = sel_obj_new(80, side, 0, (s16)(Target_BG + 1), 144, 7, (s16)(mwk->my_priority - 1));
    if (ew == nullptr) return -1;
    ew->my_master = mwk;
    ew->master_work_id = mwk->id;
    ew->master_player = (s16)((Plate_id >= 0 && Plate_id < 3) ? Plate_id : 0);
    s16 fighter = My_char[side] < 20 ? My_char[side] : 0;
    ew->wu.dir_step = (s16)(ew->master_player + 3 * fighter + 60 * side);
    return 0;
}

void xb_effect_80_draw(WORK_Other *ewk) { sel_queue(&ewk->wu); }

void effect_80_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    const WORK *m = ewk->my_master;
    if (m == nullptr || m->be_flag == 0 || m->id != ewk->master_work_id) {
        push_effect_work(w);
        return;
    }
    switch (w->routine_no[0]) {
    case 0:
        sel_pl_picture(w, w->char_index, (s16)(w->dir_step + 1));
        w->routine_no[0] = 1;
        break;
    case 1: break;
    case 2:
        w->routine_no[0] = 3;
        return;
    default: push_effect_work(w); return;
    }
    w->xyz[0].cal = m->xyz[0].cal;
    w->xyz[1].cal = m->xyz[1].cal;
    w->my_priority = (s16)(m->my_priority - 1);
    w->disp_flag = Disp_Command_Name[ewk->master_id][ewk->master_player] == 1;
    s16 d = (s16)(w->xyz[0].disp.pos - sel_layer_x(w));
    if ((d < 0 ? -d : d) > 96 + 192) {
        w->disp_flag = 0;
        w->routine_no[0] = 2;
        return;
    }
    sel_queue(w);
}
