// Effect 93: a slide of the face board: moves background layer 1 by
// bg_mvxy each frame, stops it exactly on the target and clears Face_Move.
// Also the board layer's set-up Bg_Family_Set_Ex.
#include "eff93.h"

#include "CALDIR.h"
#include "EFFECT.h"
#include "bg.h"
#include "bg_sub.h"
#include "eff70.h"

#include <string.h>

// Fields: routine_no[0] the kind, routine_no[1] the step, dir_timer the
// delay, then the frames of a timed slide; hit_quake and vital_new the
// target, old_rno[0] and old_rno[1] 1 once x and y have arrived.

void Bg_Family_Set_Ex(s16 xx) {
    if (xx < 0 || xx >= 7) return;
    BGW *l = &bg_w.bgw[xx];
    l->position_x = l->xy[0].disp.pos;
    l->position_y = l->xy[1].disp.pos;
    Scrn_Move_Set(xx, l->position_x, l->position_y);
    Family_Set_W((s16)(xx + 1), (s16)-l->position_x, (s16)(768 - l->position_y));
}

s32 effect_93_init(s16 Move_Type, s16 Time) {
    s16 ix = pull_effect_work(4);
    if (ix < 0) return -1;
    WORK *w = EFFECT_SLOT(ix);
    w->be_flag = 1;
    w->id = 93;
    w->routine_no[0] = (s16)(Move_Type & 3);
    w->dir_timer = Time;
    return 0;
}

static BGW *board(void) { return &bg_w.bgw[1]; }

static void eff93_set(s32 x, s32 y) {
    board()->wxy[0].cal = board()->xy[0].cal = x;
    board()->wxy[1].cal = board()->xy[1].cal = y;
}

static void eff93_start(WORK *w) {
    BGW *l = board();
    s16 x = l->wxy[0].disp.pos, y = l->wxy[1].disp.pos;
    memset(&bg_mvxy, 0, sizeof bg_mvxy);
    w->vital_new = y;
    switch (w->routine_no[0]) {
    case 0:
        // A 10-frame move from a start speed of 9.0, worked out on the
        // object standing where the layer stands.
        w->hit_quake = 604;
        w->vital_new = (s16)(y + 16);
        w->xyz[0].cal = l->wxy[0].cal;
        w->xyz[1].cal = l->wxy[1].cal;
        w->mvxy.a[0].sp = 9 << 16;
        w->mvxy.a[1].sp = 0;
        cal_delta_speed(w, 10, w->hit_quake, w->vital_new, 0, 0);
        l->wxy[0].cal = w->xyz[0].cal;
        l->wxy[1].cal = w->xyz[1].cal;
        bg_mvxy.a[0] = w->mvxy.a[0];
        bg_mvxy.a[1] = w->mvxy.a[1];
        bg_mvxy.d[0] = w->mvxy.d[0];
        bg_mvxy.d[1] = w->mvxy.d[1];
        w->dir_timer = 10;
        break;
    case 1:
        w->hit_quake = 604;
        w->vital_new = (s16)(y - 8);
        bg_mvxy.a[0].sp = -(9 << 16);
        bg_mvxy.d[0].sp = -0x8000;
        bg_mvxy.a[1].sp = -(1 << 16);
        break;
    case 2:
        w->hit_quake = (s16)(x + 208);
        bg_mvxy.a[0].sp = 8 << 16;
        bg_mvxy.d[0].sp = 0x28000;
        break;
    default:
        w->hit_quake = 304;
        bg_mvxy.a[0].sp = -(8 << 16);
        bg_mvxy.d[0].sp = -0x28000;
        break;
    }
    w->old_rno[0] = 0;
    w->old_rno[1] = w->routine_no[0] >= 2;
}

// One frame of the layer's motion; 1 when the slide has ended.
static s32 eff93_step(WORK *w) {
    BGW *l = board();
    s32 x = l->wxy[0].cal, y = l->wxy[1].cal;
    if (w->routine_no[0] == 0) {
        x += bg_mvxy.a[0].sp;
        y += bg_mvxy.a[1].sp;
        bg_mvxy.a[0].sp += bg_mvxy.d[0].sp;
        bg_mvxy.a[1].sp += bg_mvxy.d[1].sp;
        eff93_set(x, y);
        if (--w->dir_timer > 0) return 0;
        eff93_set((s32)w->hit_quake << 16, (s32)w->vital_new << 16);
        return 1;
    }
    if (!w->old_rno[0]) {
        x += bg_mvxy.a[0].sp;
        bg_mvxy.a[0].sp += bg_mvxy.d[0].sp;
        s16 px = (s16)(x >> 16);
        if (bg_mvxy.a[0].sp > 0 ? px >= w->hit_quake : px <= w->hit_quake) {
            x = (s32)w->hit_quake << 16;
            w->old_rno[0] = 1;
        }
    }
    if (!w->old_rno[1]) {
        y += bg_mvxy.a[1].sp;
        if ((y >> 16) <= w->vital_new) {
            y = (s32)w->vital_new << 16;
            w->old_rno[1] = 1;
        }
    }
    eff93_set(x, y);
    return w->old_rno[0] && w->old_rno[1];
}

void effect_93_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (w->routine_no[1] == 0) {
        if (w->dir_timer > 0 && --w->dir_timer > 0) return;
        eff93_start(w);
        w->routine_no[1] = 1;
        return;
    }
    int done = eff93_step(w);
    Bg_Family_Set_Ex(1);
    if (!done) return;
    Face_Move = 0;
    push_effect_work(w);
}
