// Effect D8: a select cursor on the face board: starts once every face has
// appeared, follows its side's cursor cell, plays the decide animation and
// reports the decision.
#include "effd8.h"

#include "Entry.h"
#include "Game.h"
#include "eff57.h"
#include "eff70.h"
#include "sel_pl.h"

static const u8 D8_Priority_Data[4] = {55, 55, 52, 53};

// Fields: master_id the side, direction the type, routine_no[0] the state,
// vital_new and vital_old the cursor cell last seen (x, y), hit_quake the
// frame counter.

void Setup_EffD8_Pos(WORK *wk) {
    s16 side = ((WORK_Other *)wk)->master_id;
    s16 f = sel_fighter_under_cursor(side);
    wk->xyz[0].cal = (s32)(Face_Pos_Data[f][0] + 512) << 16;
    wk->xyz[1].cal = (s32)Face_Pos_Data[f][1] << 16;
    wk->vital_new = Cursor_X[side];
    wk->vital_old = Cursor_Y[side];
}

s16 Setup_Face_Offset_X(s16 x) { return x == 2 ? -92 : x == 1 ? -184 : 0; }

s32 effect_D8_init(s16 PL_id, s16 Type) {
    s16 t = (Type >= 0 && Type < 4) ? Type : 0;
    WORK_Other *ew = sel_obj_new(138, PL_id, 0, 2, 144, (s16)(t * 3 + 43), D8_Priority_Data[t]);
    if (ew == nullptr) return -1;
    WORK *w = &ew->wu;
    w->direction = t;
    Setup_EffD8_Pos(w);
    return 0;
}

void effect_D8_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    s16 side = ewk->master_id;
    w->hit_quake++;
    switch (w->routine_no[0]) {
    case 0:
        // The training partner's cursors wait for the human's choice.
        if ((Mode_Type == 3 || Mode_Type == 4) && side == New_Challenger && S_No[3] < 2) break;
        if (Complete_Face < 1) {
            w->routine_no[0] = 1;
            w->dir_timer = 10;
        }
        break;
    case 1:
        if (--w->dir_timer > 0) break;
        w->disp_flag = 1;
        w->routine_no[0] = 2;
        sel_pl_picture(w, w->char_index, 1);
        break;
    case 2:
        if (w->vital_new != Cursor_X[side] || w->vital_old != Cursor_Y[side]) {
            // The animation goes on from the frame it had reached.
            s16 entry = (s16)(w->cg_ix / (w->cgd_type > 0 ? w->cgd_type : 1) + 1);
            Setup_EffD8_Pos(w);
            sel_pl_picture(w, w->char_index, entry);
        }
        if (Sel_PL_Complete[side] != 0) {
            w->routine_no[0] = 3;
            w->dir_timer = 20;
            sel_pl_picture(w, (s16)(w->direction * 3 + 44), 1);
            break;
        }
        sel_pl_move(w);
        break;
    case 3:
        sel_pl_move(w);
        if (--w->dir_timer > 0) break;
        w->routine_no[0] = 4;
        Sel_PL_Complete[side] = -32768;
        Unit_Of_Timer = 50;
        if (Select_Start[side] == 0) Select_Timer = 0x20;
        sel_pl_picture(w, (s16)(w->direction * 3 + 45), 1);
        break;
    case 4:
        w->disp_flag = 0;
        w->routine_no[0] = 5;
        break;
    default: push_effect_work(w); return;
    }
    if (w->direction == 0) w->my_priority = (w->hit_quake & 1) ? 56 : 54;
    sel_queue(w);
}
