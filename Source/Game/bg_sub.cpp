// The camera: the base layer follows the fighters by pushing at the screen
// edges with an eased, capped step and rises with the higher fighter; the
// other layers follow at their parallax ratio; the fighters can drive it to a
// point (a chase) and zoom it; every positioned layer shakes with the quake.
#include "bg.h"
#include "bg_sub.h"
#include "Game.h"
#include "OBJPOS.h"
#include "PLCNT.h"
#include "PLS01.h"

// ---- Horizontal follow ------------------------------------------------------------

s16 remake_x_mvstep(s16 mvstep) { return (s16)(mvstep * 80 / 100); }

// Shifts this frame's target by k pixels scaled by the layer's 16.16 ratio and clears the two low
// bits of scr_stop. At speed_x 65536 a k of 10 moves it 10 pixels, at 40960 it moves 6.25.
static void push_ideal(s16 k) {
    bg_w.scr_stop &= ~3;
    ideal_w.iw[0].cal += (s32)k * bgw_ptr->speed_x;
}

void x_right_check(s16 d1) { push_ideal(d1); }
void x_left_check(s16 a) { push_ideal(a); }
void scr_x_dummy(void) {}
void scr_10_20(void) {}

enum { ZONE_M, ZONE_L, ZONE_R };

// Which edge zone fighter i's outer edge lies in, and that edge.
static s32 edge_zone(const PLW *p, s16 cam, s16 *edge) {
    // The follow point scr_mv_x is read here, not the fighter's own xyz; follow_point can redirect
    // it to the other fighter.
    s16 x = p->wu.scr_mv_x;
    s16 w = satse[p->player_number];
    *edge = x < cam ? (s16)(x - w) : (s16)(x + w);
    // Turns the edge into a screen column. With pos_offset 192, cam 500, x 380 and w 20 the edge
    // is 360 and s is 52, which is below 64 and so in the left zone.
    s16 s = (s16)(*edge + bg_w.pos_offset - cam);
    if (s < 64) return ZONE_L;
    if (s >= 320) return ZONE_R;
    return ZONE_M;
}

// The distance that brings the edge back to column 64: edge 360, cam 500 and pos_offset 192 give
// -12, a push to the left.
static s16 left_k(s16 edge, s16 cam) { return (s16)(edge - cam + bg_w.pos_offset - 64); }
static s16 right_k(s16 edge, s16 cam) { return (s16)(edge - cam - bg_w.pos_offset + 63); }

// Two fighters on opposite edges: centred between their outer edges unless
// the one being pushed into a wall says so.
static void split_push(s16 x_l, s16 w_l, s16 x_r, s16 w_r, s16 cam, const PLW *neg_block, const PLW *pos_block,
                       s32 first_is_left) {
    // x_l and w_l belong to fighter 1 even when fighter 1 stands on the right, so the flag picks
    // the sign of the width term. Fighters at 300 (width 20) and 700 (width 40) have outer edges
    // 280 and 740; with cam 490, k is 10 + 500 - 490 = 20.
    s16 k = first_is_left ? (s16)((s16)(w_r - w_l) >> 1) : (s16)((s16)(w_l - w_r) >> 1);
    k = (s16)(k + ((s16)(x_l + x_r) >> 1) - cam);
    // Both callers pass the right-hand fighter as neg_block and the left-hand one as pos_block. A
    // refused move returns before push_ideal, so the target and scr_stop stay as they were.
    if (k < 0 && neg_block->micchaku_flag == 1) return;
    if (k >= 0 && pos_block->micchaku_flag == 2) return;
    push_ideal(k);
}

static void edge_push(s16 cam) {
    const PLW *p1 = &plw[0], *p2 = &plw[1];
    s16 e1, e2;
    s32 z1 = edge_zone(p1, cam, &e1), z2 = edge_zone(p2, cam, &e2);
    s16 x1 = p1->wu.scr_mv_x, x2 = p2->wu.scr_mv_x;
    s16 w1 = satse[p1->player_number], w2 = satse[p2->player_number];
    // With both fighters in the middle zone the target stays on the camera, which later gives a
    // step of zero.
    if (z1 == ZONE_M && z2 == ZONE_M) return;
    if (z1 == ZONE_M) {
        push_ideal(z2 == ZONE_L ? left_k((s16)(x2 - w2), cam) : right_k((s16)(x2 + w2), cam));
    } else if (z2 == ZONE_M) {
        push_ideal(z1 == ZONE_L ? left_k((s16)(x1 - w1), cam) : right_k((s16)(x1 + w1), cam));
    } else if (z1 == ZONE_L && z2 == ZONE_L) {
        // With both at the same edge the one farther out decides; the positions are compared, not
        // the edges, so a wider body does not count.
        push_ideal(x1 < x2 ? left_k((s16)(x1 - w1), cam) : left_k((s16)(x2 - w2), cam));
    } else if (z1 == ZONE_R && z2 == ZONE_R) {
        push_ideal(x1 > x2 ? right_k((s16)(x1 + w1), cam) : right_k((s16)(x2 + w2), cam));
    } else if (z1 == ZONE_L) {
        split_push(x1, w1, x2, w2, cam, p2, p1, 1);
    } else {
        split_push(x1, w1, x2, w2, cam, p1, p2, 0);
    }
}

// Caps the distance at max_x first and then takes 80 percent of it, working on the magnitude so
// that both directions behave alike. A distance of -12 under a larger cap gives -9, and a distance
// of 1 gives 0, so the camera rests one pixel short.
static s16 eased_step(s16 mvstep) {
    s16 m = mvstep < 0 ? (s16)-mvstep : mvstep;
    if (m > bg_w.max_x) m = bg_w.max_x;
    s16 step = remake_x_mvstep(m);
    return mvstep < 0 ? (s16)-step : step;
}

static void hold_x(BGW *l, s16 bound) {
    l->wxy[0].disp.pos = l->xy[0].disp.pos = bound;
    l->wxy[0].disp.low = l->xy[0].disp.low = 0;
}

void bg_base_x_move_check(void) {
    BGW *l = bgw_ptr;
    bg_w.bg2_sp_x = bg_w.bg2_sp_x2 = 0;
    s16 a = l->wxy[0].disp.pos, b;
    // A stopped camera keeps its place, but the offsets below are still worked out because the
    // following layers are placed from them.
    if (bg_stop || bg_app_stop) {
        b = l->xy[0].disp.pos;
    } else {
        l->old_pos_x = (bg_w.chase_flag & 0x0F) ? l->chase_xy[0].disp.pos : a;
        // The target starts as a copy of the camera, so what edge_push adds to it is the distance
        // still to go.
        ideal_w.iw[0] = l->wxy[0];
        edge_push(ideal_w.iw[0].disp.pos);
        s16 d = ideal_w.iw[0].disp.pos;
        ideal_w.iw[0].disp.low = 0;
        s16 step = eased_step((s16)(d - a));
        // The same word now carries the step instead of the target. Its low half is zero, so the
        // additions below leave the fractions of xy and wxy alone.
        ideal_w.iw[0].cal = (s32)((u32)(u16)step << 16);
        l->xy[0].cal += ideal_w.iw[0].cal;
        l->wxy[0].cal += ideal_w.iw[0].cal;
        // Only wxy is tested against the bounds, but hold_x puts both positions on the bound and
        // drops their fractions.
        if (l->wxy[0].disp.pos < l->l_limit2) hold_x(l, l->l_limit2);
        if (l->wxy[0].disp.pos > l->r_limit2) hold_x(l, l->r_limit2);
        a = l->wxy[0].disp.pos;
        b = l->xy[0].disp.pos;
    }
    // Offsets from the layer's origin: the first comes from xy, the second from wxy, and
    // bg_x_move_check reads the second.
    bg_w.bg2_sp_x = (s16)(b - l->pos_x_work);
    bg_w.bg2_sp_x2 = (s16)(a - l->pos_x_work);
    // Outside a horizontal chase the chase position shadows the camera.
    if (!(bg_w.chase_flag & 0x0F)) l->chase_xy[0].disp.pos = a;
}

// ---- Vertical follow -----------------------------------------------------------------

void bg_base_y_move_check(void) {
    BGW *l = bgw_ptr;
    s16 hi;
    // A forced height comes before the stop test, so it acts even while the background is stopped.
    // Only the value 1 counts as on.
    if (y_sitei_flag == 1) {
        hi = (s16)(y_sitei_pos - 88);
    } else if (bg_stop || bg_app_stop) {
        bg_w.bg2_sp_y = (s16)(l->xy[1].disp.pos - l->pos_y_work);
        return;
    } else {
        s16 y1 = plw[0].wu.scr_mv_y, y2 = plw[1].wu.scr_mv_y;
        hi = (s16)((y1 > y2 ? y1 : y2) - 88);
    }
    s16 cy;
    if (hi < 1) {
        l->xy[1].cal = l->wxy[1].cal = 0;
        cy = 0;
    } else {
        // The height is computed afresh each time, without easing, at 1.75 pixels per pixel above
        // 88: a fighter at 100 gives 12 and a camera height of 21.
        l->xy[1].cal = l->wxy[1].cal = hi * 0x1C000;
        cy = l->xy[1].disp.pos;
        if (cy > l->y_limit2) {
            l->xy[1].cal = l->wxy[1].cal = (s32)((u32)(u16)l->y_limit2 << 16);
            bg_w.scr_stop &= 0x7FFF;
            cy = l->y_limit2;
        }
    }
    bg_w.bg2_sp_y = (s16)(cy - l->pos_y_work);
}

// ---- Chase -----------------------------------------------------------------------------

static void chase_start_check(void) {
    // Compares this frame's request with the last one to start a chase or its return. In
    // chase_flag, bits 1 and 2 mean going and returning horizontally, 0x10 and 0x20 the same
    // vertically, so each axis must mask out only its own pair.
    BGW *l = bgw_ptr;
    s32 h = (zoom_request_flag >> 8) & 0xFF;
    s32 h_old = (zoom_req_flag_old >> 8) & 0xFF;
    if (h & 0x0F) {
        // An unchanged target does not restart the motion; only a new one reloads the start point
        // and the six-frame counter.
        if (scr_req_x != chase_x) {
            chase_x = scr_req_x;
            // place_layer subtracted pos_offset, so it is added back here; the chase starts from
            // the place last shown, quake included.
            l->chase_xy[0].disp.pos = (s16)(bg_w.pos_offset + (l->zuubun ? l->abs_x : l->position_x));
            chase_time_x = 6;
            cal_bg_speed_data_x(l->fam_no, 6);
            bg_w.old_chase_flag = 1;
            bg_w.chase_flag = (s8)((bg_w.chase_flag & 0xFC) | 1);
        }
    } else if (h_old & 0x0F) {
        bg_w.chase_flag = (s8)((bg_w.chase_flag & 0xFC) | 2);
        chase_x = l->wxy[0].disp.pos;
        chase_time_x = 6;
        cal_bg_speed_data_x(l->fam_no, 6);
    }
    if (h > 15) {
        bg_w.chase_flag = (s8)((bg_w.chase_flag & 0xCF) | 0x10);
        bg_w.old_chase_flag = (s8)((bg_w.old_chase_flag & 0xCF) | 0x10);
        if (scr_req_y != chase_y) {
            chase_y = scr_req_y;
            // The quake offset can take abs_y below zero, so the starting height is held at 0 or
            // more.
            l->chase_xy[1].disp.pos = l->abs_y < 0 ? 0 : l->abs_y;
            chase_time_y = 6;
            cal_bg_speed_data_y(l->fam_no, 6);
        }
    } else if (zoom_req_flag_old > 4095) {
        bg_w.chase_flag = (s8)((bg_w.chase_flag & 0xCF) | 0x20);
        chase_y = l->xy[1].disp.pos;
        chase_time_y = 6;
        cal_bg_speed_data_y(l->fam_no, 6);
    }
}

// Moves one axis by one frame, adding d to the speed before the speed goes into the position. The
// counter is tested at its value before the decrement: a start of 6 gives five moves, then c is 1.
// Going then holds still; returning lands exactly on target and clears this axis's flags, while
// keep_mask preserves the other axis.
static void chase_axis_move(s32 axis, s16 *time, s32 going, s32 returning, s32 keep_mask, s16 target) {
    BGW *l = bgw_ptr;
    s16 c = (*time)--;
    if (bg_w.chase_flag & going) {
        if (c < 2) return;
    } else if (bg_w.chase_flag & returning) {
        if (c < 2) {
            bg_w.chase_flag = (s8)(bg_w.chase_flag & keep_mask);
            bg_w.old_chase_flag = (s8)(bg_w.old_chase_flag & keep_mask);
            l->chase_xy[axis].disp.pos = target;
            return;
        }
    } else {
        return;
    }
    bg_mvxy.a[axis].sp += bg_mvxy.d[axis].sp;
    l->chase_xy[axis].cal += bg_mvxy.a[axis].sp;
}

static void chase_xy_move(void) {
    BGW *l = bgw_ptr;
    if (bg_w.chase_flag & 0x0F) {
        chase_axis_move(0, &chase_time_x, 1, 2, 0xF0, chase_x);
        XY *c = &l->chase_xy[0];
        if (c->disp.pos > l->r_limit2) {
            c->disp.pos = l->r_limit2;
            c->disp.low = 0;
        } else if (c->disp.pos < l->l_limit2) {
            c->disp.pos = l->l_limit2;
            c->disp.low = 0;
        }
        // Replaces the offsets that the camera step left, so that the following layers go with the
        // chase instead.
        bg_w.bg2_sp_x = bg_w.bg2_sp_x2 = (s16)(c->disp.pos - l->pos_x_work);
    }
    if (bg_w.chase_flag >= 16) {
        chase_axis_move(1, &chase_time_y, 0x10, 0x20, 0x0F, chase_y);
        XY *c = &l->chase_xy[1];
        if (c->disp.pos > l->y_limit2) {
            c->disp.pos = l->y_limit2;
            c->disp.low = 0;
        }
        bg_w.bg2_sp_y = (s16)(c->disp.pos - l->pos_y_work);
    }
}

// The order matters: the two follow checks write the offsets from the camera, and a running chase
// must overwrite them afterwards. Bonus games get the follow without the chase.
void bg_base_move_common(void) {
    bg_base_x_move_check();
    bg_base_y_move_check();
    if (Bonus_Game_Flag) return;
    chase_start_check();
    if (bg_w.chase_flag) chase_xy_move();
}

// The chase half alone, for a caller such as BG180 that has already run both follow checks itself.
void bg_chase_move(void) {
    if (Bonus_Game_Flag) return;
    chase_start_check();
    if (bg_w.chase_flag) chase_xy_move();
}

// ---- Following layers ---------------------------------------------------------------

void bg_x_move_check(void) {
    // Needs the base layer's offset for this frame, so the base layer must have moved first. An
    // offset of 100 at ratio 40960 is 62.5, which places the layer at pos_x_work + 62 with half a
    // pixel in the low word.
    BGW *l = bgw_ptr;
    s32 p = bg_w.bg2_sp_x2 * l->speed_x;
    s16 px = (s16)((p >> 16) + l->pos_x_work);
    if (bg_w.chase_flag & 0x0F) {
        l->old_pos_x = l->chase_xy[0].disp.pos;
        // The whole product goes in first to keep its fraction; the next line then replaces just
        // the pixel half. During a chase xy and wxy are left untouched, and bg_pos_hosei2 reads
        // chase_xy instead.
        l->chase_xy[0].cal = p;
        l->chase_xy[0].disp.pos = px;
    } else {
        l->old_pos_x = l->wxy[0].disp.pos;
        l->xy[0].cal = l->wxy[0].cal = p;
        l->xy[0].disp.pos = l->wxy[0].disp.pos = px;
        l->chase_xy[0].disp.pos = px;
    }
}

void bg_y_move_check(void) {
    BGW *l = bgw_ptr;
    s32 p = bg_w.bg2_sp_y * l->speed_y;
    s16 e = (s16)(p >> 16);
    XY *at = bg_w.chase_flag > 15 ? &l->chase_xy[1] : &l->xy[1];
    at->cal = p;
    // The limit applies to the scaled offset, before the layer's origin pos_y_work is added.
    if (e > l->y_limit2) {
        at->disp.low = 0;
        e = l->y_limit2;
    }
    at->disp.pos = (s16)(e + l->pos_y_work);
    if (at == &l->xy[1]) l->wxy[1] = l->xy[1];
}

void bg_move_common(void) {
    bg_x_move_check();
    bg_y_move_check();
}

// ---- Zoom requests --------------------------------------------------------------------

static const u8 T_NONE = 0, T_P1 = 1, T_P2 = 2, T_MID = 3, T_ZERO = 4;

// By the target table, 0x200 asks for the fighter itself, 0x2000 for the opponent and both
// together for the midpoint. Any other mix gives 5, which selects no target.
static s32 x_row(u16 v) {
    switch (v) {
    case 0: return 0;
    case 0x200: return 1;
    case 0x2000: return 2;
    case 0x2200: return 3;
    case 0x4000: return 4;
    default: return 5;
    }
}

// The same coding for height with 0x100 and 0x1000, except that 0x4000 from either fighter asks
// for height 0.
static s32 y_row(u16 v) {
    switch (v) {
    case 0: return 0;
    case 0x100: return 1;
    case 0x1000: return 2;
    case 0x1100: return 3;
    case 0x4000: return 4;
    default: return 5;
    }
}

// Who the view centres on, by fighter 1's bits (row) and fighter 2's (column).
static const u8 x_target[5][6] = {
    {T_NONE, T_P2, T_P1, T_MID, T_NONE, T_NONE},
    {T_P1, T_MID, T_P1, T_P1, T_P1, T_NONE},
    {T_P2, T_P2, T_MID, T_P2, T_P1, T_NONE},
    {T_MID, T_P2, T_P1, T_MID, T_MID, T_NONE},
    {T_NONE, T_NONE, T_NONE, T_NONE, T_NONE, T_NONE},
};
static const u8 y_target[5][5] = {
    {T_NONE, T_P2, T_P1, T_MID, T_ZERO},
    {T_P1, T_MID, T_P1, T_P1, T_ZERO},
    {T_P2, T_P2, T_MID, T_P2, T_ZERO},
    {T_MID, T_P2, T_P1, T_MID, T_ZERO},
    {T_ZERO, T_ZERO, T_ZERO, T_ZERO, T_ZERO},
};

static s16 target_of(s32 which, s32 axis) {
    s16 v1 = plw[0].wu.xyz[axis].disp.pos, v2 = plw[1].wu.xyz[axis].disp.pos;
    switch (which) {
    case T_P1: return v1;
    case T_P2: return v2;
    case T_MID: return (s16)((s16)(v1 + v2) >> 1);
    default: return 0;
    }
}

// Sets the point the camera follows: the fighter's own position, or the other fighter's while
// tsukamare_f is set. With neither flag, scr_mv keeps its value.
static void follow_point(PLW *p, const PLW *other) {
    if (p->scr_pos_set_flag) {
        p->wu.scr_mv_x = p->wu.xyz[0].disp.pos;
        p->wu.scr_mv_y = p->wu.xyz[1].disp.pos;
    } else if (p->tsukamare_f) {
        p->wu.scr_mv_x = other->wu.xyz[0].disp.pos;
        p->wu.scr_mv_y = other->wu.xyz[1].disp.pos;
    }
}

void check_cg_zoom(void) {
    u16 p1 = plw[0].wu.cg_zoom, p2 = plw[1].wu.cg_zoom;
    // While the background is stopped, each word is rebuilt from both: its own bits 0x300, the
    // other's moved up to 0x3000, and the higher level. Words 0x0310 and 0 become 0x0310 and
    // 0x3010, which both name fighter 1.
    if (bg_stop && !(p1 & 0x4000) && !(p2 & 0x4000)) {
        u16 level = (p1 & 0xFF) > (p2 & 0xFF) ? (p1 & 0xFF) : (p2 & 0xFF);
        u16 n1 = (u16)(((p2 & 0x300) << 4) | (p1 & 0x300) | level);
        u16 n2 = (u16)(((p1 & 0x300) << 4) | (p2 & 0x300) | level);
        p1 = n1, p2 = n2;
    }
    // The starts and ends of requests are found by comparing these two values, so a second call in
    // one frame would hide the change.
    zoom_req_flag_old = zoom_request_flag;
    zoom_request_flag = 0;
    follow_point(&plw[0], &plw[1]);
    follow_point(&plw[1], &plw[0]);
    s32 xr = x_row(p1 & 0xE200);
    s32 tx = xr > 3 ? T_NONE : x_target[xr][x_row(p2 & 0xE200)];
    if (tx != T_NONE) {
        zoom_request_flag = 0x100;
        scr_req_x = target_of(tx, 0);
    }
    s32 yr = y_row(p1 & 0xD100), yc = y_row(p2 & 0xD100);
    // y_target has no sixth column, so a 5 on either side must be turned away before the lookup.
    s32 ty = (yr > 4 || yc > 4) ? T_NONE : y_target[yr][yc];
    if (ty != T_NONE) {
        zoom_request_flag = (s16)(zoom_request_flag + 0x1000);
        scr_req_y = target_of(ty, 1);
    }
    u16 l1 = p1 & 0xFF, l2 = p2 & 0xFF;
    zoom_request_level = (s16)(l1 > l2 ? l1 : l2);
    if (zoom_request_level) zoom_request_flag = (s16)(zoom_request_flag + 1);
}

// ---- Zoom steps and scale ----------------------------------------------------------------

// The scale of counter z in single precision in this order; for a multiple of
// 64 above 64 the inner quotient is an IEEE infinity on purpose.
static f32 zoom_scale(u16 z) {
    if (z < 64) return 64.0f / (f32)z;
    if (z == 64) return 1.0f;
    // For z = 96 the inner quotient is 2 and the result 1 / (0.5 + 1), the same as 64 / 96. For z
    // = 128 the infinity contributes 0 and leaves 1 / 2.
    f32 inner = 64.0f / (f32)(z & 63);
    return 1.0f / (1.0f / inner + (f32)(z >> 6));
}

// The shift is the centre times the counter's distance from 64, divided by 64 and cut to nine
// bits: x = 192 gives 48 at counter 48 and -48 at counter 80.
static void zoom_adjust(s16 x, s16 y) {
    u16 z = zoom_add;
    if (z < 64) {
        u16 d = (u16)(64 - z);
        scrn_adgjust_x = (s16)(((u16)(x * d) >> 6) & 0x1FF);
        scrn_adgjust_y = (s16)(((u16)((y + 21) * d) >> 6) & 0x1FF);
    } else if (z == 64) {
        scrn_adgjust_x = scrn_adgjust_y = 0;
    } else {
        u16 d = (u16)(z - 64);
        scrn_adgjust_x = (s16)-(((u16)(x * d) >> 6) & 0x1FF);
        s16 m = (s16)(((u16)((y + 21) * d) >> 6) & 0x1FF);
        scrn_adgjust_y = m == 20 ? -19 : (s16)-m;
    }
}

static void zoom_apply(s16 x, s16 y) {
    scr_sc = zoom_scale(zoom_add);
    zoom_adjust(x, y);
}

// Resets the counter, scale and offsets only; bg_f_x, bg_f_y and frame_flag remain the caller's to
// keep in step.
void Zoomf_Init(void) {
    zoom_add = 64;
    scr_sc = 1.0f;
    sca_x = 0;
    sca_y = 1023;
    scrn_adgjust_x = scrn_adgjust_y = 0;
}

// Changes the scale alone; zoom_add and the offsets keep describing the previous zoom.
void Zoom_Value_Set(u16 zadd) { scr_sc = zoom_scale(zadd); }

void Frame_Up(s16 x, s16 y, s16 add) {
    // With steps of 1 the counter stops at 1, so zoom_scale does not divide by zero.
    if (zoom_add < 2) {
        scr_sc = 64.0f;
        return;
    }
    zoom_add = (u16)(zoom_add - add);
    zoom_apply(x, y);
}

void Frame_Down(s16 x, s16 y, s16 add) {
    // Above this value a step of more than 64 could wrap the 16-bit counter, so the scale is
    // pinned and the counter left alone.
    if (zoom_add > 0xFFBF) {
        scr_sc = 1.0f / 1023.0f;
        return;
    }
    zoom_add = (u16)(zoom_add + add);
    zoom_apply(x, y);
}

void Frame_Adgjust(s16 pos_x, s16 pos_y) { zoom_adjust(pos_x, pos_y); }

// Takes one step back towards rest. Reaching 64 clears frame_flag, which allows the next request
// to choose a new centre.
static void zoom_out(void) {
    Frame_Down(bg_w.center_x, bg_w.center_y, 1);
    bg_w.bg_f_x++;
    bg_w.bg_f_y++;
    if (bg_w.bg_f_x == 64) {
        bg_w.frame_flag = 0;
        Zoomf_Init();
    }
}

void zoom_ud_check(void) {
    if (bg_app || Bonus_Game_Flag) return;
    // A stop lets a zoom already under way finish, but starts none from rest.
    if (bg_app_stop && bg_w.bg_f_x == 64) return;
    // Level 16 gives counter 48, a scale of 64 / 48, reached in 16 calls from rest.
    s16 target = (s16)(64 - zoom_request_level);
    bg_w.frame_deff = target;
    // The centre is chosen once, when the request begins with no zoom active, and then held. A
    // request arriving during the way back reuses the old centre.
    if ((zoom_request_flag & 1) && !(zoom_req_flag_old & 1) && bg_w.frame_flag == 0) {
        const BGW *l1 = &bg_w.bgw[1];
        bg_w.frame_flag = bg_w.old_frame_flag = 1;
        bg_w.center_y = scr_req_y < 225 ? (s16)(224 - scr_req_y) : 0;
        // A point beyond the camera's bounds cannot be brought to the middle, so its actual screen
        // column is the centre. Otherwise the fixed point 192, 224 also replaces the center_y
        // computed above.
        if (scr_req_x < l1->l_limit2 || scr_req_x > l1->r_limit2) {
            bg_w.center_x = (s16)(scr_req_x + bg_w.pos_offset - l1->wxy[0].disp.pos);
        } else {
            bg_w.center_x = 192;
            bg_w.center_y = 224;
        }
    }
    if (zoom_request_flag & 1) {
        if (target < bg_w.bg_f_x) {
            Frame_Up(bg_w.center_x, bg_w.center_y, 1);
            bg_w.bg_f_x--;
            bg_w.bg_f_y--;
        } else if (target > bg_w.bg_f_x) {
            zoom_out();
        }
    } else if (bg_w.bg_f_x <= 63) {
        zoom_out();
    }
}

// ---- Position correction --------------------------------------------------------------

static void place_layer(BGW *l, s16 x, s16 y, s32 quake) {
    s16 qx = quake ? bg_quake_offset(quake_x_tbl, bg_w.quake_x_index) : 0;
    s16 qy = quake ? bg_quake_offset(quake_y_tbl, bg_w.quake_y_index) : 0;
    l->position_x = l->abs_x = (s16)(x + qx - bg_w.pos_offset);
    l->position_y = l->abs_y = (s16)(y + qy);
}

// Must follow the moves of the frame. Each axis separately takes the chase position while its half
// of chase_flag is set, so a purely vertical chase leaves x on the camera.
void bg_pos_hosei2(void) {
    for (int i = 0; i < bg_w.scno && i < 7; i++) {
        BGW *l = &bg_w.bgw[i];
        s16 x = (bg_w.chase_flag & 0x0F) ? l->chase_xy[0].disp.pos : l->wxy[0].disp.pos;
        s16 y = (bg_w.chase_flag & 0xF0) ? l->chase_xy[1].disp.pos : l->xy[1].disp.pos;
        place_layer(l, x, y, 1);
    }
}

// Reads the followed position even during a chase. bg_no is used directly as an index and must
// name an existing layer.
void bg_pos_hosei_sub2(s16 bg_no) {
    BGW *l = &bg_w.bgw[bg_no];
    place_layer(l, l->wxy[0].disp.pos, l->xy[1].disp.pos, 1);
}

void bg_pos_hosei_sub3(s16 bg_no) {
    BGW *l = &bg_w.bgw[bg_no];
    place_layer(l, l->wxy[0].disp.pos, l->xy[1].disp.pos, 0);
}

// The height stays forced until a call with 0, which also clears the stored position.
void Bg_Y_Sitei(u8 on_off, s16 pos) {
    y_sitei_flag = on_off;
    y_sitei_pos = on_off ? pos : 0;
}
