// Effect A6: the next opponent's talk text: steps through the fighter's talk
// list, shortens lines on a button press, slides in beside its balloon and
// drags the balloon along.
#include "effa6.h"

#include "Game.h"
#include "MTRANS.h"
#include "Next_CPU.h"
#include "SYS_sub.h"
#include "host/ks_input.h"
#include "menu_text.h"
#include "message.h"
#include "sel_pl.h"
#include "bg.h"
#include "texcash.h"

// Fields: my_master the balloon, master_player the fighter, routine_no[0]
// the state, routine_no[1] the slide step, dir_step the list position (in
// pairs from the half's start), dir_timer the countdown, old_rno[0] the
// half's first entry.

void wwwk_set(WORK_Other_CONN *ewk) {
    WORK *w = &ewk->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 106;
    w->my_col_code = 55;
    w->my_col_mode = 0x4200;
    w->my_family = 1;
    w->my_mts = 12;
    w->my_trans_mode = get_my_trans_mode(12);
    w->xyz[2].cal = 35 << 16;
}

s32 check2_A6_shortcut(void) {
    u16 sw = Player_id == 1 ? p2sw_0 : p1sw_0;
    return (sw & 0x4000) != 0;
}

static bool effa6_left(const WORK *w) {
    const WORK *m = ((const WORK_Other *)w)->my_master;
    return m != nullptr && m->dir_old == 67;
}

s32 effect_A6_init(WORK *mwk) {
    s16 ix = pull_effect_work(4);
    if (ix < 0) return -1;
    WORK_Other_CONN *cw = (WORK_Other_CONN *)EFFECT_SLOT(ix);
    WORK *w = &cw->wu;
    wwwk_set(cw);
    cw->my_master = mwk;
    s16 human = Player_id == 1 ? 1 : 0;
    cw->master_player = My_char[human] < 20 ? My_char[human] : 0;
    w->dir_timer = 60;
    bool left = mwk->dir_old == 67;
    w->old_rno[0] = (s16)((left ? human == 1 : human == 0) ? 32 : 0);
    w->xyz[0].cal = (s32)(bg_w.bgw[0].wxy[0].disp.pos + (left ? -64 : 64)) << 16;
    return 0;
}

// The countdown of the line on show; 1 when the next line is due.
static s32 effa6_countdown(WORK *w) {
    s16 left = w->dir_timer;
    if (Auto_Cut_Sub()) {
        if (left <= 210) return 1;
        w->dir_timer = left > 840 ? 839 : left > 630 ? 629 : left > 420 ? 419 : 209;
        return 0;
    }
    w->dir_timer = (s16)(left - 1);
    return left < 2;
}

static void effa6_next_line(WORK_Other_CONN *cw) {
    WORK *w = &cw->wu;
    s16 pos = (s16)(w->old_rno[0] + 2 * w->dir_step);
    if (pos < 0 || pos > 62) pos = 62;
    s16 m = effA6_pl2_data_tbl[cw->master_player][pos];
    s16 t = effA6_pl2_data_tbl[cw->master_player][pos + 1];
    if (t < 0) {
        // The end pair: the talk stays as it is.
        w->dir_timer = -1;
        Next_Step |= (s8)0x80;
        return;
    }
    w->dir_timer = t;
    if (w->dir_step < 15) w->dir_step++;
    if (m == 0) {
        w->disp_flag = 0;
        return;
    }
    cw->num_of_conn = 0;
    get_message_conn_data(cw, 1, cw->master_player, m);
    w->vitality = 240;
    w->routine_no[1] = 0;
    w->disp_flag = 1;
}

// Slides in beside its balloon, then stands.
static void effa6_slide(WORK *w) {
    s16 lx = bg_w.bgw[0].wxy[0].disp.pos, ly = bg_w.bgw[0].wxy[1].disp.pos;
    bool left = effa6_left(w);
    switch (w->routine_no[1]) {
    case 0:
        w->xyz[0].cal = (s32)(lx + (left ? -384 : 72)) << 16;
        w->xyz[1].cal = (s32)(ly + (left ? 186 : 26)) << 16;
        w->routine_no[1] = 1;
        break;
    case 1: {
        s16 x = (s16)(w->xyz[0].disp.pos + (left ? 10 : -10));
        s16 target = (s16)(lx + (left ? -192 : -120));
        if (left ? x >= target : x <= target) {
            x = target;
            w->routine_no[1] = 2;
        }
        w->xyz[0].cal = (s32)x << 16;
        break;
    }
    default: break;
    }
}

void effect_A6_move(WORK_Other *ewk) {
    WORK_Other_CONN *cw = (WORK_Other_CONN *)ewk;
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case 0:
        if (check2_A6_shortcut()) Next_Step |= (s8)0x80;
        if (effa6_countdown(w)) effa6_next_line(cw);
        if (Suicide[3]) {
            w->disp_flag = 0;
            w->routine_no[0] = 1;
        }
        break;
    case 1: w->routine_no[0] = 2; return;
    default: push_effect_work(w); return;
    }
    if (w->disp_flag) effa6_slide(w);
    w->position_x = w->xyz[0].disp.pos;
    w->position_y = w->xyz[1].disp.pos;
    w->position_z = w->xyz[2].disp.pos;
    WORK *m = ewk->my_master;
    if (m != nullptr && m->be_flag) {
        m->xyz[0].cal = w->xyz[0].cal;
        m->xyz[1].cal = w->xyz[1].cal;
    }
    sort_push_request3(w);
}
