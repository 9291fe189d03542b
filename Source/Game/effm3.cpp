// Effect M3: a copy of one glyph of the winner's grade emblem that appears
// at full size some time after the result flow asks for it and shrinks onto
// the emblem with a quickening step, then ends.
#include "effm3.h"

#include "MTRANS.h"
#include "SYS_sub.h"
#include "bg.h"

enum { M3_ID = 223, M3_DELAY = 78, M3_DY = 40, M3_DEPTH = 58, M3_BASE_SIZE = 63 };
// The excess starts at 64.99 (16.16); the first step is 0.125.
enum { M3_EXCESS = 0x40FD70, M3_FIRST_STEP = 0x2000 };
enum { M3_WAIT = 0, M3_DELAYING = 1, M3_ZOOM = 2, M3_HIDDEN = 3, M3_FREE = 4 };

// Fields: dir_old the glyph index, old_rno[0] the delay, old_rno[1] and
// old_rno[2] the offset from layer 2; the 16.16 excess and its step live in
// the speed words (mvxy.a[0].sp and mvxy.d[0].sp).

s32 effect_M3_init(WORK_Other_CONN *item, s16 glyph) {
    if (glyph < 0 || glyph >= item->num_of_conn || glyph >= 108) return -1;
    s16 ix = pull_effect_work(4);
    if (ix == -1) return -1;
    WORK_Other_CONN *cw = (WORK_Other_CONN *)EFFECT_SLOT(ix);
    WORK *w = &cw->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = M3_ID;
    w->cgromtype = 1;
    w->my_family = 3;
    w->my_col_code = item->wu.my_col_code;
    w->dir_old = glyph;
    w->old_rno[1] = item->conn[glyph].nx;
    w->old_rno[2] = (s16)(item->conn[glyph].ny + M3_DY);
    w->position_z = w->my_priority = (s16)(M3_DEPTH - glyph);
    cw->conn[0] = CONN{0, 0, 0, item->conn[glyph].chr};
    cw->num_of_conn = 1;
    cw->my_master = &item->wu;
    w->mvxy.a[0].sp = M3_EXCESS;
    w->mvxy.d[0].sp = M3_FIRST_STEP;
    w->my_mr_flag = 1;
    w->my_mr.size.x = w->my_mr.size.y = (s16)(M3_BASE_SIZE + (M3_EXCESS >> 16));
    return 0;
}

static void m3_end(WORK *w) {
    w->disp_flag = 0;
    w->routine_no[0] = M3_HIDDEN;
}

// One step of the shrink; answers 1 when the excess has run out.
static s32 m3_shrink(WORK *w) {
    s32 excess = w->mvxy.a[0].sp - w->mvxy.d[0].sp;
    w->mvxy.a[0].sp = excess < 0 ? 0 : excess;
    w->mvxy.d[0].sp = w->mvxy.d[0].sp * 16 / 10;
    s16 whole = (s16)(w->mvxy.a[0].sp >> 16);
    w->my_mr.size.x = w->my_mr.size.y = (s16)(M3_BASE_SIZE + whole);
    return whole == 0;
}

static void effM3_trans(WORK *w) {
    w->position_x = (s16)(bg_w.bgw[2].wxy[0].disp.pos + w->old_rno[1]);
    w->position_y = (s16)(bg_w.bgw[2].wxy[1].disp.pos + w->old_rno[2]);
    if (w->disp_flag) sort_push_request3(w);
}

void effect_M3_move(WORK_Other *wk) {
    WORK *w = &wk->wu;
    if ((w->dead_f == 1 || Suicide[2] != 0) && w->routine_no[0] < M3_HIDDEN) {
        m3_end(w);
        return;
    }
    switch (w->routine_no[0]) {
    case M3_WAIT:
        if (!(Next_Step & 1)) break;
        w->old_rno[0] = M3_DELAY;
        w->routine_no[0] = M3_DELAYING;
        break;
    case M3_DELAYING:
        if (--w->old_rno[0] > 0) break;
        w->disp_flag = 1;
        w->routine_no[0] = M3_ZOOM;
        [[fallthrough]];
    case M3_ZOOM:
        if (!m3_shrink(w)) break;
        if (w->dir_old == 0) Next_Step = 0;
        m3_end(w);
        return;
    case M3_HIDDEN: w->routine_no[0] = M3_FREE; return;
    default: push_effect_work(w); return;
    }
    effM3_trans(w);
}
