// Effect E0: a candidate plate. It shows when scrolled into view, follows
// the cursor (each cursor move restarts both plates once), flashes on the
// choice unless the next fight is the rival's or the last boss's, and
// reports the end of the flash to the ladder.
#include "effe0.h"

#include "MTRANS.h"
#include "Next_CPU.h"
#include "SYS_sub.h"
#include "Win.h"
#include "bg.h"
#include "eff57.h"
#include "eff79.h"

const s16 Plate_Pos_Data_E0[1][2] = {{504, 148}};

enum { E0_ID = 140, E0_LABEL_ANIM = 17, E0_WIDTH = 64, E0_CONFIRM = 20, E0_LAST_PLAIN_FIGHT = 8 };
enum { E0_WAIT_VIEW = 0, E0_CHOOSING = 1, E0_CHOSEN = 2, E0_FLASH = 3, E0_DONE = 4, E0_ENDED = 5 };

// Fields: direction the plate (1, 2), dm_vital 1 for the label, old_rno[0]
// the confirm count.

static s16 side(void) { return (s16)(Player_id & 1); }
static s32 cursor_here(const WORK *w) { return Temporary_EM[side()] == w->direction; }

void Setup_Char_E0(WORK *w) {
    w->char_index = (s16)(4 * w->direction + 31 + (cursor_here(w) ? 1 : 0));
    sel_pl_picture(w, w->char_index, 1);
}

s32 effect_E0_init(s16 Direction, s16 dm_vital, s16 Pos_Type) {
    if (Direction < 1 || Direction > 2 || Pos_Type != 0) return -1;
    s16 ix = pull_effect_work(4);
    if (ix == -1) return -1;
    WORK *w = EFFECT_SLOT(ix);
    w->be_flag = 1;
    w->work_id = 16;
    w->id = E0_ID;
    w->cgromtype = 1;
    w->my_family = 4;
    w->my_col_code = 0x2090;
    sel_pl_work(w);
    w->direction = Direction;
    w->dm_vital = dm_vital;
    s16 x = (s16)(bg_w.bgw[3].wxy[0].disp.pos + Offset_BG_X[3] + Plate_Pos_Data_E0[Pos_Type][0]);
    s16 y = (s16)(bg_w.bgw[3].wxy[1].disp.pos + Plate_Pos_Data_E0[Pos_Type][1]);
    s16 z = 17;
    if (Direction == 2) {
        y = (s16)(y - 104);
        z = 18;
    }
    if (dm_vital == 1) {
        // y grows upward here: the label sits 3 right and 1 up on its plate.
        x = (s16)(x + 3);
        y = (s16)(y + 1);
        sel_pl_picture(w, E0_LABEL_ANIM, Direction);
    } else {
        Setup_Char_E0(w);
    }
    w->xyz[0].cal = (s32)x << 16;
    w->xyz[1].cal = (s32)y << 16;
    w->position_z = w->my_priority = z;
    return 0;
}

static s32 out_of_view(WORK *w) { return Ck_Range_Out_S(w, (s16)(w->my_family - 1), E0_WIDTH); }

static void e0_choosing(WORK *w) {
    s16 s = side();
    if (Sel_EM_Complete[s]) {
        w->routine_no[0] = VS_Index[s] < E0_LAST_PLAIN_FIGHT ? E0_CHOSEN : E0_DONE;
        return;
    }
    if (!Moving_Plate[s]) return;
    Setup_Char_E0(w);
    if (--Moving_Plate_Counter[s] <= 0) {
        Moving_Plate_Counter[s] = 0;
        Moving_Plate[s] = 0;
    }
}

void effect_E0_move(WORK_Other *wk) {
    WORK *w = &wk->wu;
    s16 s = side();
    switch (w->routine_no[0]) {
    case E0_WAIT_VIEW:
        if (out_of_view(w)) break;
        w->disp_flag = 1;
        w->routine_no[0] = w->dm_vital == 1 ? E0_DONE : E0_CHOOSING;
        break;
    case E0_CHOOSING: e0_choosing(w); break;
    case E0_CHOSEN:
        w->old_rno[0] = E0_CONFIRM;
        sel_pl_picture(w, (s16)(4 * w->direction + 33 + (cursor_here(w) ? 1 : 0)), 1);
        w->routine_no[0] = E0_FLASH;
        break;
    case E0_FLASH:
        if (--w->old_rno[0] > 0) break;
        w->routine_no[0] = E0_DONE;
        Sel_EM_Complete[s] = (s8)(Sel_EM_Complete[s] | 0x80);
        sel_pl_picture(w, (s16)(4 * w->direction + 31), 1);
        break;
    case E0_DONE:
        if (!out_of_view(w)) break;
        w->disp_flag = 0;
        w->routine_no[0] = E0_ENDED;
        return;
    default: push_effect_work(w); return;
    }
    if (w->dm_vital != 1 && w->routine_no[0] <= E0_FLASH && !Exec_Wipe) sel_pl_move(w);
    w->position_x = w->xyz[0].disp.pos;
    w->position_y = w->xyz[1].disp.pos;
    if (w->disp_flag && !sel_pl_refused(w)) sort_push_request4(w);
}
