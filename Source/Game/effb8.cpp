// Effect B8: the winner quote. The creator chooses the entry of the winner's
// quote table (addressed to the beaten fighter now and then, otherwise one
// of eight general quotes that differs from the last two); the object waits,
// lays the text out and slides it in from the right.
#include "effb8.h"

#include "MTRANS.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "SYS_sub.h"
#include "bg.h"
#include "host/ks_shim.h"
#include "host/ks_system.h"
#include "message.h"
#include "sel_pl.h"
#include "texcash.h"

// Picks a quote for the winner, waits, lays the text out and slides it left to its resting place.
// The creator leaves the chosen entry and the delay in the globals mes_already and mes_timer,
// which the move function reads later. Other globals remember recent choices from one quote to the
// next. Suicide[2] at 1 hides the text, and the slot is freed two passes later.
enum { B8_ID = 118, B8_WAITING = 0, B8_SLIDING = 1, B8_STILL = 2, B8_HIDDEN = 3, B8_FREE = 4 };
enum { B8_START_DX = 168, B8_START_DY = 15, B8_REST_DX = -152, B8_SPEED = -16, B8_HOLD = 55, B8_DEPTH = 35 };

s32 effb8_normal_or_senyou(void) {
    if (!(xb_GetOnlineFlag() || Country == 1)) return 0;
    return random_16() & 1;
}

static s16 next_mod8(s16 k) { return (s16)((k + 1) & 7); }

s16 effb8_sel_1_by_8(void) {
    s16 last = (s16)(old_mes_no2 & 7);
    s16 before = (s16)(old_mes_no3 & 7);
    s16 k = (s16)((u32)random_16() & 7);
    if (k == last) k = next_mod8(k);
    // Stepping off the older quote can land on the last one, hence the second test. With last 4,
    // before 3 and a draw of 3, k goes to 4 and then to 5.
    if (k == before) {
        k = next_mod8(k);
        if (k == last) k = next_mod8(k);
    }
    old_mes_no3 = last;
    old_mes_no2 = k;
    return (s16)(B8_GENERAL_FIRST + k);
}

static s16 b8_pick(s16 winner) {
    s16 loser_char = My_char[(winner ^ 1) & 1];
    s16 entry;
    // old_mes_no_pl holds the previous entry of either kind, so the same loser's quote cannot come
    // twice running but may return after a general one.
    if (effb8_normal_or_senyou() && loser_char != old_mes_no_pl) entry = loser_char;
    else entry = effb8_sel_1_by_8();
    old_mes_no_pl = entry;
    return entry;
}

static s16 layer0_x(void) { return bg_w.bgw[0].wxy[0].disp.pos; }
static s16 layer0_y(void) { return bg_w.bgw[0].wxy[1].disp.pos; }

static void wk_set(WORK_Other_CONN *cw, s16 winner) {
    WORK *w = &cw->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = B8_ID;
    w->cgromtype = 1;
    w->my_col_mode = 0x4200;
    w->my_family = 1;
    w->position_z = w->my_priority = B8_DEPTH;
    w->xyz[0].cal = (s32)(layer0_x() + B8_START_DX) << 16;
    w->xyz[1].cal = (s32)(layer0_y() + B8_START_DY) << 16;
    w->position_x = w->xyz[0].disp.pos;
    w->position_y = w->xyz[1].disp.pos;
    cw->my_master = &plw[winner].wu;
    cw->master_id = winner;
    cw->master_player = My_char[winner];
}

s32 effect_B8_init(s16 winner, s16 timer) {
    winner &= 1;
    s16 ix = pull_effect_work(4);
    if (ix == -1) return -1;
    WORK_Other_CONN *cw = (WORK_Other_CONN *)EFFECT_SLOT(ix);
    wk_set(cw, winner);
    mes_already = test_mes_no = b8_pick(winner);
    test_pl_no = cw->master_player;
    mes_timer = (u16)timer;
    return 0;
}

static void b8_lay_out(WORK_Other_CONN *cw) {
    WORK *w = &cw->wu;
    // Online with a Country other than 1, an entry outside the general range is moved to its
    // nearer end, so a quote picked for the loser is not shown as such.
    if (xb_GetOnlineFlag() && Country != 1) {
        if (mes_already < B8_GENERAL_FIRST) mes_already = B8_GENERAL_FIRST;
        if (mes_already > B8_GENERAL_LAST) mes_already = B8_GENERAL_LAST;
    }
    cw->num_of_conn = 0;
    get_message_conn_data(cw, 0, cw->master_player, mes_already);
    w->my_mts = 12;
    w->my_trans_mode = get_my_trans_mode(12);
    w->disp_flag = 1;
    w->mvxy.a[0].sp = (s32)B8_SPEED << 16;
    w->mvxy.d[0].sp = 0;
    mes_timer = B8_HOLD;
    w->old_rno[0] = (s16)(layer0_x() + B8_REST_DX);
    w->routine_no[0] = B8_SLIDING;
}

static void b8_slide(WORK *w) {
    w->xyz[0].cal += w->mvxy.a[0].sp;
    w->mvxy.a[0].sp += w->mvxy.d[0].sp;
    // From 168 right of the layer to 152 left of it is 320, so at 16 a pass the slide takes 20
    // passes if the layer stays still.
    if (w->xyz[0].disp.pos > w->old_rno[0]) return;
    w->xyz[0].cal = (s32)w->old_rno[0] << 16;
    w->routine_no[0] = B8_STILL;
}

void effect_B8_move(WORK_Other *wk) {
    WORK_Other_CONN *cw = (WORK_Other_CONN *)wk;
    WORK *w = &wk->wu;
    // The state test lets a hidden quote go on to be freed while Suicide[2] stays at 1.
    if (Suicide[2] == 1 && w->routine_no[0] < B8_HIDDEN) {
        w->disp_flag = 0;
        w->routine_no[0] = B8_HIDDEN;
        return;
    }
    switch (w->routine_no[0]) {
    case B8_WAITING: {
        u16 before = mes_timer;
        mes_timer = (u16)(mes_timer - 2);
        // The text is due once the reduced timer, read as signed, is zero or less. A timer of 60
        // lays out on the 30th pass; 0 wraps to 65534 and is due at once.
        if (before > 2 && before < 32770) return;
        b8_lay_out(cw);
        break;
    }
    case B8_SLIDING: b8_slide(w); break;
    case B8_STILL: break;
    case B8_HIDDEN: w->routine_no[0] = B8_FREE; return;
    default: push_effect_work(w); return;
    }
    w->cg_ctr++;
    w->position_x = w->xyz[0].disp.pos;
    w->position_y = w->xyz[1].disp.pos;
    xb_effect_B8_draw(wk);
}

void xb_effect_B8_draw(WORK_Other *wk) {
    WORK *w = &wk->wu;
    // The state is tested here as well, so a call while the quote is waiting or hidden draws
    // nothing.
    if (w->routine_no[0] != B8_SLIDING && w->routine_no[0] != B8_STILL) return;
    if (Suicide[2] == 1) return;
    sort_push_request3(w);
}
