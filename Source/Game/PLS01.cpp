// Motion records, body push and field limits of the fighters, and the state
// checks and direction functions the fighter states and the hit code ask.
#include "PLS01.h"

#include "CHARID.h"
#include "HITCHECK.h"

// ---------------------------------------------------------------------------
// Motion

static void load_row(WORK *wk, const s16 *row) {
    MVXY *m = &wk->mvxy;
    m->a[0].sp = row[0] * 256;
    m->d[0].sp = row[1] * 256;
    m->kop[0] = row[2];
    m->a[1].sp = row[3] * 256;
    m->d[1].sp = row[4] * 256;
    m->kop[1] = row[5];
}

void setup_mvxy_data(WORK *wk, u16 row) {
    wk->mvxy.index = row;
    load_row(wk, &wk->move_xy_table[row * 6]);
}

void add_to_mvxy_data(WORK *wk, u16 row) {
    const s16 *r = &wk->move_xy_table[row * 6];
    MVXY *m = &wk->mvxy;
    m->index = row;
    m->a[0].sp += r[0] * 256;
    m->d[0].sp += r[1] * 256;
    m->kop[0] = r[2];
    m->a[1].sp += r[3] * 256;
    m->d[1].sp += r[4] * 256;
    m->kop[1] = r[5];
}

void setup_move_data_easy(WORK *wk, const s16 *row, s16 kop_x, s16 kop_y) {
    const s16 six[6] = {row[0], row[1], kop_x, row[2], row[3], kop_y};
    load_row(wk, six);
}

void read_adrs_store_mvxy(WORK *wk, const s16 *row) { load_row(wk, row); }

// One knock-back type spans four weight classes of one motion row (12 bytes)
// each. Every lookup of the knock-back rows goes through here.
const s16 *butt_own_row(const WORK *wk) {
    const u8 *table = (const u8 *)parabora_own_table[wk->dm_plnum];
    return (const s16 *)(table + wk->dm_butt_type * 48 + wk->weight_level * 12);
}

void setup_butt_own_data(WORK *wk) {
    wk->mvxy.index = wk->dm_butt_type;
    load_row(wk, butt_own_row(wk));
}

u8 get_weight_point(WORK *wk) { return (u8)(wk->dm_weight + 3 - wk->weight_level); }

static void step_axis(MVXY *m, int axis) {
    if (m->kop[axis] == 0) {
        m->a[axis].sp += m->d[axis].sp;
    } else if (m->kop[axis] == 1) {
        const s32 old = m->a[axis].sp;
        m->a[axis].sp += m->d[axis].sp;
        // A speed of 0 counts as positive: a rest speed with a negative
        // acceleration stops on the first frame.
        if ((old < 0) != (m->a[axis].sp < 0)) {
            m->a[axis].sp = 0;
            m->d[axis].sp = 0;
        }
    }
}

void cal_mvxy_speed(WORK *wk) {
    step_axis(&wk->mvxy, 0);
    step_axis(&wk->mvxy, 1);
}

void add_mvxy_speed(WORK *wk) {
    if (wk->rl_flag) {
        wk->xyz[0].cal += wk->mvxy.a[0].sp;
    } else {
        wk->xyz[0].cal -= wk->mvxy.a[0].sp;
    }
    wk->xyz[1].cal += wk->mvxy.a[1].sp;
}

void add_mvxy_speed_exp(WORK *wk, s16 divisor) {
    const s32 dx = wk->mvxy.a[0].sp / divisor;
    wk->xyz[0].cal += wk->rl_flag ? dx : -dx;
    wk->xyz[1].cal += wk->mvxy.a[1].sp;
}

void add_mvxy_speed_no_use_rl(WORK *wk) {
    wk->xyz[0].cal += wk->mvxy.a[0].sp;
    wk->xyz[1].cal += wk->mvxy.a[1].sp;
}

void add_mvxy_speed_direct(WORK *wk, s16 dx, s16 dy) {
    wk->xyz[0].cal += wk->rl_flag ? dx * 256 : -(dx * 256);
    wk->xyz[1].cal += dy * 256;
}

void reset_mvxy_data(WORK *wk) {
    MVXY *m = &wk->mvxy;
    m->a[0].sp = m->a[1].sp = 0;
    m->d[0].sp = m->d[1].sp = 0;
    m->kop[0] = m->kop[1] = 0;
}

void remake_mvxy_PoSB(WORK *wk) {
    if (wk->mvxy.a[1].sp < 0) wk->mvxy.a[1].sp = -(wk->mvxy.a[1].sp * 30 / 100);
}

void remake_mvxy_PoGR(WORK *wk) {
    MVXY *m = &wk->mvxy;
    if (m->d[1].sp != 0) m->a[1].sp = m->a[1].sp * (m->a[1].sp > 0 ? 80 : 10) / 100;
    if (m->a[0].sp < 0) {
        m->a[0].sp = m->a[0].sp * 30 / 100;
        return;
    }
    // Bounce backwards at half speed but at least one whole pixel a frame;
    // the fraction of the halved speed is kept.
    Reg32SpReal v;
    v.sp = m->a[0].sp * 50 / 100;
    if (v.real.h <= 0) v.real.h = 1;
    m->d[0].sp = 0;
    m->a[0].sp = -v.sp;
}

// ---------------------------------------------------------------------------
// Body push and field limits

s16 meri_case_switch(s16 overlap) {
    if (overlap < 4) return (s16)(overlap / 2);
    if (overlap < 8) return 1;
    if (overlap < 16) return (s16)((overlap * 21) >> 6);
    return (s16)(overlap * 13 / 32);
}

static s16 pixel_x(const WORK *wk) { return wk->xyz[0].disp.pos; }
static int on_floor(const WORK *wk) { return wk->xyz[1].disp.pos == 0; }

// Equal x: facing, then which one stands on the floor, decides.
static s16 right_at_equal_x(const WORK *p1, const WORK *p2) {
    if (p1->rl_flag != p2->rl_flag) return p1->rl_flag == 0;
    const int p1_floor = on_floor(p1), p2_floor = on_floor(p2);
    if (p1_floor && !p2_floor) return p1->rl_flag == 0;
    if (p2_floor && !p1_floor) return p2->rl_flag == 1;
    return 0;
}

s16 check_work_position(WORK *p1, WORK *p2) {
    const s16 dx = (s16)(pixel_x(p1) - pixel_x(p2));
    if (dx != 0) return dx > 0;
    return right_at_equal_x(p1, p2);
}

// Whether fighter 0 stands on the right for the push. On the floor at the
// start of the frame the relation from before the move holds, so two
// fighters that crossed while walking are pushed back the way they came.
static int fighter_0_on_right(void) {
    const WORK *p0 = &plw[0].wu, *p1 = &plw[1].wu;
    if (p0->old_pos[1] > 0 || p1->old_pos[1] > 0) {
        const s16 dx = (s16)(pixel_x(p0) - pixel_x(p1));
        if (dx != 0) return dx > 0;
        return right_at_equal_x(p0, p1);
    }
    return ichikannkei != 0;
}

static int has_push_box(const WORK *wk) { return wk->h_hos != nullptr && wk->h_hos->hos_box[0] != 0; }

static void push_right(PLW *pl, s16 m) {
    if (pl->micchaku_flag != 1) pl->wu.xyz[0].disp.pos = (s16)(pl->wu.xyz[0].disp.pos + m);
    pl->hos_em_flag = 2;
}

static void push_left(PLW *pl, s16 m) {
    if (pl->micchaku_flag != 2) pl->wu.xyz[0].disp.pos = (s16)(pl->wu.xyz[0].disp.pos - m);
    pl->hos_em_flag = 1;
}

void check_body_touch(void) {
    WORK *p0 = &plw[0].wu, *p1 = &plw[1].wu;
    s16 overlap = 0;
    if (has_push_box(p0) && has_push_box(p1)) {
        overlap = hit_check_subroutine(p0, p1, p0->h_hos->hos_box, p1->h_hos->hos_box);
    }
    if (overlap == 0) {
        plw[0].hos_em_flag = plw[1].hos_em_flag = 0;
        return;
    }
    const s16 m = meri_case_switch(overlap);
    const int right = fighter_0_on_right() ? 0 : 1;
    push_right(&plw[right], m);
    push_left(&plw[right ^ 1], m);
}

static s32 clamp_right(PLW *wk, s16 edge, s16 w) {
    const s16 x = wk->wu.xyz[0].disp.pos;
    const s16 d = (s16)(x - edge + w);
    wk->hosei_amari = 0;
    wk->hos_fi_flag = 0;
    if (d < 0) {
        wk->micchaku_flag = 0;
        return 1;
    }
    wk->micchaku_flag = 1;
    if (d > 0) {
        wk->wu.xyz[0].disp.pos = (s16)(edge - w);
        wk->hosei_amari = (s16)-d;
        wk->hos_fi_flag = 1;
    }
    return 0;
}

static s32 clamp_left(PLW *wk, s16 edge, s16 w) {
    const s16 x = wk->wu.xyz[0].disp.pos;
    const s16 d = (s16)(x - edge - w);
    wk->hosei_amari = 0;
    wk->hos_fi_flag = 0;
    if (d > 0) {
        wk->micchaku_flag = 0;
        return 1;
    }
    wk->micchaku_flag = 2;
    if (d < 0) {
        wk->wu.xyz[0].disp.pos = (s16)(edge + w);
        wk->hosei_amari = (s16)-d;
        wk->hos_fi_flag = 2;
    }
    return 0;
}

s32 set_field_hosei_flag(PLW *wk, s16 edge, s16 which) {
    const s16 w = satse[wk->player_number];
    return which == 1 ? clamp_right(wk, edge, w) : clamp_left(wk, edge, w);
}
