// Effect 98: the CPU's super-art plate. On its order it slides in from the
// screen's edge onto the side's plate place (stopping that side's choice and
// naming the art), appears there at once, or leaves.
#include "eff98.h"

#include "MTRANS.h"
#include "bg.h"
#include "eff57.h"
#include "eff79.h"
#include "eff80.h"
#include "sel_pl.h"

// Runs a plate as a small command machine fed by one Order slot. While idle, the move copies a
// command from 1 to 4 out of the slot; the slide, appear and leave commands then wait for
// order_delay_over before acting. Sliding in or appearing ends in done, which readies the plate
// for another order, while leaving hides it and frees the work on the next call.
enum { EFF98_ID = 98, EFF98_PICTURE = 14, EFF98_ENTRY = 31, EFF98_PRIORITY = 35 };
// Commands 1 to 4 can come from Order; C98_ENDED is set only by the leave command.
enum { C98_WAIT = 0, C98_SLIDE_IN = 1, C98_NOTHING = 2, C98_APPEAR = 3, C98_LEAVE = 4, C98_ENDED = 5 };

// Fields: dir_old the order slot, master_id the side, master_player the
// art, hit_quake the target x; routine_no[0] the command, routine_no[1] its
// step.

s32 effect_98_init(s16 PL_id, s16 dir_old, s16 master_player, s16 Target_BG) {
    // Checked before a work is pulled, so a refused call takes no slot.
    if (dir_old < 0 || dir_old >= 148 || master_player < 0 || master_player > 2 || Target_BG < 0 || Target_BG > 3)
        return -1;
    s16 ix = pull_effect_work(4);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ewk->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = EFF98_ID;
    w->cgromtype = 1;
    w->dir_old = dir_old;
    w->my_family = (s16)(Target_BG + 1);
    w->my_col_code = 0x2090;
    sel_pl_work(w);
    sel_pl_picture(w, EFF98_PICTURE, EFF98_ENTRY);
    w->position_z = w->my_priority = EFF98_PRIORITY;
    ewk->master_id = (s16)(PL_id & 1);
    ewk->master_player = master_player;
    return 0;
}

// my_family holds the layer number plus one, so Target_BG 2 is stored as 3 and read back here as
// 2.
static const BGW *layer(const WORK *w) { return &bg_w.bgw[w->my_family - 1]; }

static void place_target(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    const s16 *p = Plate_Pos_Data_79[1][ewk->master_id][0];
    // The table place is relative to the layer, so its scroll is added once; later scrolling does
    // not move the target.
    w->hit_quake = (s16)(layer(w)->wxy[0].disp.pos + p[0]);
    w->xyz[1].cal = (s32)(layer(w)->wxy[1].disp.pos + p[1]) << 16;
}

static void done(WORK *w) {
    // Without this the idle state would take the same command again on the next call. An order
    // written during a slide is cleared here unread.
    Order[w->dir_old] = 0;
    w->routine_no[0] = C98_WAIT;
    w->routine_no[1] = 0;
}

static void eff98_slide_in(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    s16 side = ewk->master_id;
    if (w->routine_no[1] == 0) {
        if (!order_delay_over(w->dir_old)) return;
        w->disp_flag = 1;
        place_target(ewk);
        Stop_Cursor[side] = 1;
        Disp_Command_Name[side][ewk->master_player] = 1;
        effect_80_init(w, side, ewk->master_player, (s16)(w->my_family - 1));
        // Side 0 starts at 240 and gains half a pixel of speed a step: 255, then 270.5. Side 1
        // mirrors this leftwards from 784.
        w->xyz[0].cal = (s32)(side == 0 ? 240 : 784) << 16;
        w->mvxy.a[0].sp = side == 0 ? 15 << 16 : -15 << 16;
        w->mvxy.d[0].sp = side == 0 ? 0x8000 : -0x8000;
        w->routine_no[1] = 1;
        return;
    }
    w->xyz[0].cal += w->mvxy.a[0].sp;
    w->mvxy.a[0].sp += w->mvxy.d[0].sp;
    s16 x = w->xyz[0].disp.pos;
    // Steps of 15 pixels or more can jump over the target, so reaching or passing it counts, and x
    // is then set exactly onto it.
    if (side == 0 ? x < w->hit_quake : x > w->hit_quake) return;
    w->xyz[0].cal = (s32)w->hit_quake << 16;
    done(w);
}

void effect_98_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (w->routine_no[0] == C98_WAIT) {
        u8 c = Order[w->dir_old];
        if (c >= C98_SLIDE_IN && c <= C98_LEAVE) w->routine_no[0] = c;
    }
    switch (w->routine_no[0]) {
    case C98_SLIDE_IN: eff98_slide_in(ewk); break;
    case C98_APPEAR:
        if (!order_delay_over(w->dir_old)) break;
        w->disp_flag = 1;
        place_target(ewk);
        w->xyz[0].cal = (s32)w->hit_quake << 16;
        done(w);
        break;
    case C98_LEAVE:
        if (!order_delay_over(w->dir_old)) break;
        w->disp_flag = 0;
        w->routine_no[0] = C98_ENDED;
        return;
    case C98_ENDED: push_effect_work(w); return;
    default: break;
    }
    w->position_x = w->xyz[0].disp.pos;
    w->position_y = w->xyz[1].disp.pos;
    if (w->disp_flag && !sel_pl_refused(w)) sort_push_request4(w);
}
