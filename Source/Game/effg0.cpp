// Effect G0: a bonus count's score. Six digit glyphs slide in from 416
// pixels right of their row with a growing speed, stop exactly on it and
// report through the order slot; a flash order blinks them four times and
// reports again when it is over.
#include "effg0.h"

#include "MTRANS.h"
#include "Manage.h"
#include "SYS_sub.h"
#include "bg.h"

const s16 Compute_Score_Pos_Data_G0[2][4][3] = {
    {{136, 136, 0}, {136, 120, 0}, {136, 104, 0}, {136, 104, 0}},
    {{136, 136, 0}, {136, 120, 0}, {136, 104, 0}, {136, 88, 0}},
};
const u16 bunkai_numobj_G0[10] = {27159, 27160, 27161, 27162, 27163, 27164, 27165, 27166, 27167, 27168};

enum { G0_ID = 160, G0_DIGITS = 6, G0_PITCH = 8, G0_START_DX = 416, G0_DEPTH = 5 };
enum { G0_FLASH_RAISE = 10, G0_FLASH_FRAMES = 3, G0_FLASH_TIMES = 4 };
// Steps in routine_no[0].
enum { G0_WAIT = 0, G0_SLIDE = 1, G0_REST = 2, G0_FLASH = 3, G0_HIDDEN = 4, G0_FREE = 5 };

// Fields: dir_old the order slot, old_rno[0] the wait, old_rno[1] the target
// x, old_rno[2] the flash's frame count, old_rno[3] its lowerings so far,
// old_rno[4] 1 while raised.

s16 score_bunkai_G0(WORK_Other_CONN *cw, u32 score) {
    s16 significant = 1;
    for (s16 i = 0; i < G0_DIGITS; i++) {
        u32 digit = score % 10;
        score /= 10;
        cw->conn[i] = CONN{(s16)(G0_PITCH * (G0_DIGITS - 1 - i)), 0, 0, bunkai_numobj_G0[digit]};
        if (digit != 0) significant = (s16)(i + 1);
    }
    return significant;
}

s32 effect_G0_init(s16 Order, s16 Time, u32 Score, s16 Pos_Index) {
    if (Order < 0 || Order >= 148 || Pos_Index < 0 || Pos_Index >= 4) return -1;
    s16 ix = pull_effect_work(4);
    if (ix == -1) return -1;
    WORK_Other_CONN *cw = (WORK_Other_CONN *)EFFECT_SLOT(ix);
    WORK *w = &cw->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = G0_ID;
    w->cgromtype = 1;
    w->my_family = 2;
    w->dir_old = Order;
    w->old_rno[0] = Time;
    w->position_z = w->my_priority = G0_DEPTH;
    cw->num_of_conn = score_bunkai_G0(cw, Score);
    const s16 *row = Compute_Score_Pos_Data_G0[Perfect_Flag ? 1 : 0][Pos_Index];
    s16 target = (s16)(row[0] + bg_w.bgw[1].wxy[0].disp.pos);
    w->old_rno[1] = target;
    w->xyz[0].cal = (s32)(target + G0_START_DX) << 16;
    w->xyz[1].cal = (s32)row[1] << 16;
    w->mvxy.a[0].sp = -0x18000;
    w->mvxy.d[0].sp = -0x28000;
    return 0;
}

// The group kill of the result screens: hidden at once, freed two frames on.
static s32 Check_Die_G0(WORK *w) {
    if (Suicide[2] == 0 || w->routine_no[0] >= G0_HIDDEN) return 0;
    w->disp_flag = 0;
    w->routine_no[0] = G0_HIDDEN;
    return 1;
}

static void g0_raise(WORK_Other_CONN *cw, s16 by) {
    for (s16 i = 0; i < G0_DIGITS; i++) cw->conn[i].chr = (u16)(cw->conn[i].chr + by);
}

// Four raised phases of three frames, each followed by three lowered ones;
// the fourth lowering ends the count: the order slot is cleared and the
// count reported done through the slot's direction byte, which the round's
// end waits for before it goes on.
static void Flash_G0(WORK_Other_CONN *cw) {
    WORK *w = &cw->wu;
    if (--w->old_rno[2] > 0) return;
    w->old_rno[2] = G0_FLASH_FRAMES;
    if (w->old_rno[4]) {
        g0_raise(cw, -G0_FLASH_RAISE);
        w->old_rno[4] = 0;
        if (++w->old_rno[3] < G0_FLASH_TIMES) return;
        Order[w->dir_old] = 0;
        Order_Dir[w->dir_old] = 0;
        w->routine_no[0] = G0_REST;
    } else if (w->old_rno[3] < G0_FLASH_TIMES) {
        g0_raise(cw, G0_FLASH_RAISE);
        w->old_rno[4] = 1;
    }
}

static void g0_flash_start(WORK_Other_CONN *cw) {
    WORK *w = &cw->wu;
    g0_raise(cw, G0_FLASH_RAISE);
    w->old_rno[2] = G0_FLASH_FRAMES;
    w->old_rno[3] = 0;
    w->old_rno[4] = 1;
    w->routine_no[0] = G0_FLASH;
}

static void effG0_trans(WORK *w) {
    w->position_x = w->xyz[0].disp.pos;
    w->position_y = (s16)(w->xyz[1].disp.pos + bg_w.bgw[1].xy[1].disp.pos);
    sort_push_request3(w);
}

void effect_G0_move(WORK_Other *wk) {
    WORK_Other_CONN *cw = (WORK_Other_CONN *)wk;
    WORK *w = &wk->wu;
    if (Check_Die_G0(w)) return;
    switch (w->routine_no[0]) {
    case G0_WAIT:
        if (w->old_rno[0] > 0) {
            w->old_rno[0]--;
            return;
        }
        w->disp_flag = 1;
        w->routine_no[0] = G0_SLIDE;
        [[fallthrough]];
    case G0_SLIDE:
        w->xyz[0].cal += w->mvxy.a[0].sp;
        w->mvxy.a[0].sp += w->mvxy.d[0].sp;
        if (w->xyz[0].disp.pos <= w->old_rno[1]) {
            w->xyz[0].cal = (s32)w->old_rno[1] << 16;
            Order_Dir[w->dir_old] = 0;
            w->routine_no[0] = G0_REST;
        }
        break;
    case G0_REST:
        if (Order[w->dir_old] == 1) g0_flash_start(cw);
        break;
    case G0_FLASH: Flash_G0(cw); break;
    case G0_HIDDEN: w->routine_no[0] = G0_FREE; return;
    default: push_effect_work(w); return;
    }
    w->cg_ctr++;
    effG0_trans(w);
}
