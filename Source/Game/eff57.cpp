// Effect 57: the menu background wall and the page titles, and the picture
// and vanish helpers the menu and select objects share.
#include "eff57.h"

#include "CHARSET.h"
#include "MTRANS.h"
#include "SYS_sub.h"
#include "eff58.h"
#include "eff62.h"
#include "effect_sets.h"
#include "host/ks_shim.h"
#include "menu_text.h"
#include "sc_sub.h"
#include "texcash.h"
#include "bg.h"
#include "host/ks_system.h"
#include "sel_pl.h"
#include "bg.h"
#include "host/ks_system.h"
#include "sel_pl.h"

// A refused picture is marked in the last animation scratch word.
#define SEL_PL_REFUSED(wk) ((wk)->cmwk[31])

// Drives the menu wall and titles from commands posted in Order, and supplies the steps that
// select-screen objects build their own commands from. A work keeps its slot in dir_old, the
// command it is running in routine_no[0] and that command's step in routine_no[1]. Order_Timer
// delays a command's start and Order_Dir carries its argument, a picture or a direction. The
// slide, vanish and kill helpers return 1 when they finish or free the work, and a caller must not
// touch a freed work again.
s16 order_slot(s16 slot) { return (slot >= 0 && slot < 148) ? slot : 0; }

// The transfer mode is looked up for the same sprite set as my_mts, so the two must change
// together. Only table 0 is filled, which is why sel_pl_picture starts its animations from table
// 0.
void sel_pl_work(WORK *wk) {
    wk->char_table[0] = _sel_pl_char_table;
    wk->my_mts = 13;
    wk->my_trans_mode = get_my_trans_mode(13);
}

s32 sel_pl_picture(WORK *wk, s16 group, s16 entry) {
    // The group is checked first because it then indexes the table of entry counts.
    if (group < 0 || group >= (s16)_sel_pl_char_table_anims || entry < 1 ||
        entry > _sel_pl_char_table_entries[group]) {
        SEL_PL_REFUSED(wk) = 1;
        // Clears the old picture number, so a refused request does not go on showing the previous
        // picture.
        wk->cg_number = 0;
        return 0;
    }
    SEL_PL_REFUSED(wk) = 0;
    if (entry == 1)
        set_char_move_init(wk, 0, group);
    else
        set_char_move_init2(wk, 0, group, entry, 0);
    return 1;
}

void sel_pl_move(WORK *wk) {
    if (!SEL_PL_REFUSED(wk)) char_move(wk);
}

s32 sel_pl_refused(const WORK *wk) { return SEL_PL_REFUSED(wk) != 0; }

s32 order_delay_over(s16 slot) {
    slot = order_slot(slot);
    // The count belongs to the slot, so works sharing a slot count it down together. With one
    // caller, a delay of 3 gives 0, 0, then 1; delays of 0 and 1 both pass on the first call.
    if (Order_Timer[slot] > 0) Order_Timer[slot]--;
    return Order_Timer[slot] == 0;
}

s32 EFF57_KILL(WORK_Other *wk) {
    if (!order_delay_over(wk->wu.dir_old)) return 0;
    push_effect_work(&wk->wu);
    return 1;
}

// Fields: dir_step the picture, char_index the animation, dir_old the order
// slot, master_priority the option; routine_no[0] the command last seen,
// routine_no[1] its step; xyz the position from the layer.

s32 effect_57_init(s16 dir_old, s16 ID, s16 Target_BG, s16 char_ix, s16 option) {
    s16 ix = pull_effect_work(4);
    if (ix < 0) return -1;
    WORK_Other *ew = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ew->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 57;
    w->type = (u8)ID;
    w->dir_step = ID;
    w->char_index = char_ix;
    w->dir_old = order_slot(dir_old);
    // Families are one above the layer index; sel_layer takes the 1 off again.
    w->my_family = (s16)(Target_BG + 1);
    w->my_col_code = 8336;
    ew->master_priority = option;
    sel_pl_work(w);
    // Starts in step with the slot, so a command posted before creation runs from the first pass.
    w->routine_no[0] = Order[w->dir_old];
    if (option == 1) effect_58_init(4, 1, 78);
    if (option == 2) effect_62_init(w, 0);
    return 0;
}

static void eff57_show(WORK *w, s16 picture) {
    w->disp_flag = 1;
    sel_pl_picture(w, w->char_index, (s16)(picture + 1));
}

// Its place: the layer's x, 236 above the layer's y.
#define EFF57_PLACE_Y 236

void effect_57_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    s16 slot = w->dir_old;
    // Order is compared on each pass, so a new command interrupts the running one and starts from
    // its first step. Select objects differ: they take up a command only in sel_wait.
    if (w->routine_no[0] != Order[slot]) {
        w->routine_no[0] = Order[slot];
        w->routine_no[1] = 0;
    }
    switch (w->routine_no[0]) {
    case 1:
        if (w->routine_no[1] == 0) {
            if (!order_delay_over(slot)) break;
            eff57_show(w, w->dir_step);
            menu_place(w, -384, EFF57_PLACE_Y, 70);
            // Starts at 16 pixels a frame and gains half a pixel each frame. From -384, eighteen
            // steps cover 364.5 pixels and the nineteenth 389.5, so the overshoot of 5.5 is cut
            // back to 0.
            w->mvxy.a[0].sp = 16 << 16;
            w->mvxy.d[0].sp = 0x8000;
            w->routine_no[1] = 1;
        } else if (w->routine_no[1] == 1) {
            w->xyz[0].cal += w->mvxy.a[0].sp;
            w->mvxy.a[0].sp += w->mvxy.d[0].sp;
            if (w->xyz[0].cal >= 0) {
                w->xyz[0].cal = 0;
                if (Order[slot] == 1) Order[slot] = 0;
                w->routine_no[0] = Order[slot];
                w->routine_no[1] = 0;
            }
        }
        break;
    case 2:
        if (w->routine_no[1] != 0 || !order_delay_over(slot)) break;
        // Changes the picture where the work stands; the position is left alone.
        w->dir_step = Order_Dir[slot];
        eff57_show(w, w->dir_step);
        Order[slot] = 0;
        w->routine_no[0] = 0;
        break;
    case 3:
        if (!order_delay_over(slot)) break;
        eff57_show(w, w->dir_step);
        menu_place(w, 0, EFF57_PLACE_Y, (s16)(ewk->master_priority == 999 ? 30 : 70));
        Order[slot] = 0;
        w->routine_no[0] = 0;
        break;
    case 4:
        if (EFF57_KILL(ewk)) return;
        break;
    case 5:
        if (w->routine_no[1] == 0) {
            if (!order_delay_over(slot)) break;
            w->dir_step = Order_Dir[slot];
            eff57_show(w, w->dir_step);
            menu_place(w, 0, 16, 78);
            xb_CreateScreenTextures();
            // The command stays in Order for one more pass and is cleared on the next.
            w->routine_no[1] = 1;
        } else {
            Order[slot] = 0;
            w->routine_no[0] = 0;
            w->routine_no[1] = 0;
        }
        break;
    default: break;
    }
    menu_sync(w);
    if (w->cg_number == 28550)
        dispSaveLoadTitle(w);
    else
        sort_push_request4(w);
}

// ---- Select-screen objects ---------------------------------------------------
// Fields of the family: dir_old the slot, master_id the side, routine_no[0]
// the command, routine_no[1] its step, routine_no[6] the slide direction,
// hit_quake the slide's target x, vital_new a target y, dir_step the picture
// (shown as entry dir_step + 1 of animation char_index).

s16 chkNameSuv(s16 picture, s16 rnum) { return (picture == 20 && Country >= 2 && Country <= 4) ? rnum : 0; }

s16 sel_fighter_under_cursor(s16 side) {
    s16 y = Cursor_Y[side & 1], x = Cursor_X[side & 1];
    // An off-grid cursor gives 0, which is also a valid fighter number, so callers cannot tell the
    // two apart.
    if (y < 0 || y >= 3 || x < 0 || x >= 8) return 0;
    s16 f = ID_of_Face[y][x];
    return (f >= 0 && f < 20) ? f : 0;
}

s16 sel_name_picture(s16 fighter) {
    // The second check sees the already shifted picture: fighter 14's second name becomes 23 and
    // is left there, while picture 20 can still become 22.
    s16 p = (s16)(fighter + chkNameIskarn(fighter, 9));
    return (s16)(p + chkNameSuv(p, 2));
}

// disp_flag is not raised here: the work appears only when a command shows it, and sel_slide_out
// relies on that flag to free a work that was never shown. The caller sets dir_step.
WORK_Other *sel_obj_new(s16 id, s16 side, s16 slot, s16 family, s16 col, s16 group, s16 prio) {
    s16 ix = pull_effect_work(4);
    if (ix < 0) return nullptr;
    WORK_Other *ew = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ew->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = id;
    w->dir_old = order_slot(slot);
    w->my_family = family;
    w->my_col_code = col;
    w->char_index = group;
    w->my_priority = prio;
    w->xyz[2].disp.pos = prio;
    ew->master_id = (s16)(side & 1);
    sel_pl_work(w);
    return ew;
}

static const BGW *sel_layer(const WORK *wk) {
    s16 layer = (s16)(wk->my_family - 1);
    // A family outside 1 to 7 falls back to layer 0, which keeps the index inside the layer array.
    if (layer < 0 || layer >= 7) layer = 0;
    return &bg_w.bgw[layer];
}
s16 sel_layer_x(const WORK *wk) { return sel_layer(wk)->wxy[0].disp.pos; }
s16 sel_layer_y(const WORK *wk) { return sel_layer(wk)->wxy[1].disp.pos; }

void sel_slide_start(WORK *wk, s16 x0, s16 y, s16 tx, s32 a, s32 d) {
    wk->xyz[0].cal = (s32)x0 << 16;
    wk->xyz[1].cal = (s32)y << 16;
    wk->hit_quake = tx;
    wk->mvxy.a[0].sp = a;
    wk->mvxy.d[0].sp = d;
    // The direction is stored because sel_slide_move needs it to know which side of the target
    // counts as arrived. The speed must carry the work toward tx, or the slide does not end.
    wk->routine_no[6] = (s16)(tx >= x0 ? 1 : -1);
}

s32 sel_slide_move(WORK *wk, s32 k) {
    wk->xyz[0].cal += k * wk->mvxy.a[0].sp;
    wk->mvxy.a[0].sp += wk->mvxy.d[0].sp;
    s16 x = wk->xyz[0].disp.pos;
    // Only whole pixels are compared, so a leftward slide to 502 already counts as arrived at
    // 502.9.
    bool arrived = wk->routine_no[6] > 0 ? x >= wk->hit_quake : x <= wk->hit_quake;
    if (!arrived) return 0;
    wk->xyz[0].cal = (s32)wk->hit_quake << 16;
    wk->mvxy.a[0].sp = wk->mvxy.d[0].sp = 0;
    return 1;
}

s32 sel_slide_out(WORK *wk, s32 a, s32 d, s16 margin) {
    s16 slot = wk->dir_old;
    switch (wk->routine_no[1]) {
    case 0:
        // A work that was never shown has nothing to slide, so it is freed without waiting for the
        // delay.
        if (wk->disp_flag == 0) {
            push_effect_work(wk);
            return 1;
        }
        if (!order_delay_over(slot)) return 0;
        // The direction is read once, as the slide starts; later changes to Order_Dir, or to the a
        // and d passed in, do not affect it.
        if (Order_Dir[slot] == 4) {
            a = -a;
            d = -d;
        }
        wk->mvxy.a[0].sp = a;
        wk->mvxy.d[0].sp = d;
        wk->routine_no[1] = 1;
        return 0;
    case 1:
        wk->xyz[0].cal += wk->mvxy.a[0].sp;
        wk->mvxy.a[0].sp += wk->mvxy.d[0].sp;
        if (Ck_Range_Out_S(wk, (s16)(wk->my_family - 1), margin)) {
            // Hidden now and freed on the next call, so the caller can still queue the work on
            // this pass.
            wk->disp_flag = 0;
            wk->routine_no[1] = 2;
        }
        return 0;
    default: push_effect_work(wk); return 1;
    }
}

s32 sel_vanish(WORK *wk) {
    if (wk->routine_no[1] == 0) {
        if (!order_delay_over(wk->dir_old)) return 0;
        wk->disp_flag = 0;
        wk->routine_no[1] = 1;
        return 0;
    }
    push_effect_work(wk);
    return 1;
}

void sel_wait(WORK *wk) {
    // The command is only picked up here and runs from the next pass. Order is left set; the
    // command's own code clears it where needed.
    wk->routine_no[0] = Order[wk->dir_old];
    if (wk->routine_no[0] != 0) {
        wk->routine_no[1] = 0;
        wk->routine_no[2] = 0;
    }
}

void sel_queue(WORK *wk) {
    // Only the whole pixels are copied; the fractions stay in xyz, so slow movement is not lost.
    wk->position_x = wk->xyz[0].disp.pos;
    wk->position_y = wk->xyz[1].disp.pos;
    wk->position_z = wk->my_priority;
    sort_push_request4(wk);
}
