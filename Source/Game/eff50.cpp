// Effect 50: an arrow beside the front super-art plate: shows once the
// plates have arrived, takes its pressed form while the plates turn its way,
// and leaves on the decision.
#include "eff50.h"

#include "MTRANS.h"
#include "eff57.h"
#include "eff79.h"
#include "host/ks_input.h"
#include "sel_pl.h"

// Offsets from the front place by direction and kind (main, shadow).
static const s16 EFF50_Correct_Data[2][2][2] = {{{0, 36}, {5, 35}}, {{0, -23}, {3, -24}}};

// Fields: master_id the side, direction 1 up or 2 down, dm_vital the kind,
// routine_no[0] the state, old_rno[0] and old_rno[1] the offset.

s32 effect_50_init(s16 PL_id, s16 Direction, s16 dm_vital) {
    s16 side = (s16)(PL_id & 1);
    s16 dir = Direction == 2 ? 2 : 1;
    s16 kind = dm_vital ? 1 : 0;
    WORK_Other *ew = sel_obj_new(50, side, 0, 3, 8336, (s16)(kind ? 31 : 25 + 2 * dir), 30);
    if (ew == nullptr) return -1;
    WORK *w = &ew->wu;
    w->direction = dir;
    w->dm_vital = kind;
    w->dir_step = (s16)(kind ? dir - 1 : 0);
    w->old_rno[0] = EFF50_Correct_Data[dir - 1][kind][0];
    w->old_rno[1] = EFF50_Correct_Data[dir - 1][kind][1];
    if (kind == 0) Synchro_Address[side][dir - 1] = w;
    return 0;
}

void xb_effect_50_draw(WORK_Other *ewk) { sel_queue(&ewk->wu); }

void effect_50_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    s16 side = ewk->master_id;
    bool main_arrow = w->dm_vital == 0;
    if (Sel_Arts_Complete[side] < 0 && w->routine_no[0] < 3) {
        w->routine_no[0] = 3;
        w->dir_timer = 1;
    }
    switch (w->routine_no[0]) {
    case 0:
        if (Select_Arts[side] != 0) break;
        w->disp_flag = 1;
        w->routine_no[0] = 1;
        sel_pl_picture(w, w->char_index, (s16)(w->dir_step + 1));
        break;
    case 1:
        if (Sel_Arts_Complete[side] != 0) {
            w->routine_no[0] = 3;
            w->dir_timer = 5;
            break;
        }
        if (main_arrow && Moving_Plate[side] == w->direction) {
            w->char_index = (s16)(26 + 2 * w->direction);
            sel_pl_picture(w, w->char_index, 1);
            w->old_rno[0] = (s16)(w->old_rno[0] + 3);
            w->old_rno[1] = (s16)(w->old_rno[1] - 1);
            w->routine_no[0] = 2;
            break;
        }
        if (main_arrow) sel_pl_move(w);
        break;
    case 2:
        if ((w->cg_type != 0 || sel_pl_refused(w)) && !(PLsw[side][0] & w->direction)) {
            w->char_index = (s16)(25 + 2 * w->direction);
            w->old_rno[0] = (s16)(w->old_rno[0] - 3);
            w->old_rno[1] = (s16)(w->old_rno[1] + 1);
            // Back in step with the other direction's main arrow.
            const WORK *other = Synchro_Address[side][2 - w->direction];
            s16 entry = 1;
            if (other != nullptr && other->be_flag && other->id == 50)
                entry = (s16)(other->cg_ix / (other->cgd_type > 0 ? other->cgd_type : 1) + 1);
            sel_pl_picture(w, w->char_index, entry);
            if (other != nullptr && other->be_flag && other->id == 50) w->cg_ctr = other->cg_ctr;
            w->routine_no[0] = 1;
            break;
        }
        sel_pl_move(w);
        break;
    case 3:
        if (--w->dir_timer > 0) break;
        w->disp_flag = 0;
        w->routine_no[0] = 4;
        break;
    default: push_effect_work(w); return;
    }
    w->xyz[0].cal = (s32)(Plate_X[side][0] + w->old_rno[0]) << 16;
    w->xyz[1].cal = (s32)(Plate_Y[side][0] + w->old_rno[1]) << 16;
    sel_queue(w);
}
