// Object position and effect-hit helpers shared by the effect objects and
// the stage code: range checks against an object's background layer,
// one-axis movement, drawing entries, stage-object hit counting, the chase
// motion of the layers and layer placing with the quake.
#include "OBJPOS.h"

#include <string.h>

#include "EFFECT.h"
#include "HITCHECK.h"
#include "MTRANS.h"
#include "Manage.h"
#include "PLCNT.h"
#include "bg.h"
#include "bg_sub.h"
#include "ks_retail.h"

s16 eff_hit_flag[11];
s16 a_rno;
s16 win_rno[2];
s16 win_free[2];
s16 lose_rno[3];
s16 lose_free[2];

// Console address of the stage-object box table that types 4 and above read.
enum { EFF_HIT_DATA_ADDRESS = 0x333084 };

// ---- Ranges -----------------------------------------------------------------

static BGW *layer_of(const WORK *ewk) { return &bg_w.bgw[ewk->my_family - 1]; }

// The layer's reference on one axis: its chase position while a horizontal
// chase runs, else its camera copy.
static s16 reference_of(const WORK *ewk, s32 axis) {
    const BGW *layer = layer_of(ewk);
    if (bg_w.chase_flag & 0x0f) return layer->chase_xy[axis].disp.pos;
    return layer->wxy[axis].disp.pos;
}

static s32 within(s16 v, s16 lo, s16 hi) { return lo <= v && v <= hi; }

s32 range_x_check(WORK *ewk) {
    s16 ref = reference_of(ewk, 0);
    // An object marked -77 reaches 32 pixels further right.
    s16 right = ewk->hit_stop == -77 ? 225 : 193;
    return within(ewk->xyz[0].disp.pos, (s16)(ref - 193), (s16)(ref + right));
}

s32 range_x_check3(WORK *ewk, s16 r) {
    s16 ref = reference_of(ewk, 0);
    return within(ewk->xyz[0].disp.pos, (s16)(ref - r - 192), (s16)(ref + r + 192));
}

s32 range_y_check(WORK *ewk) {
    s16 ref = reference_of(ewk, 1);
    return within(ewk->xyz[1].disp.pos, (s16)(ref - 32), (s16)(ref + 256));
}

// ---- Movement ---------------------------------------------------------------

static void move_axis(WORK *ewk, s32 axis) {
    ewk->xyz[axis].cal += ewk->mvxy.a[axis].sp;
    ewk->mvxy.a[axis].sp += ewk->mvxy.d[axis].sp;
}

void add_x_sub(WORK *ewk) { move_axis(ewk, 0); }
void add_x_sub2(WORK *ewk) { move_axis(ewk, 0); }
void add_y_sub(WORK *ewk) { move_axis(ewk, 1); }
void add_y_sub2(WORK *ewk) { move_axis(ewk, 1); }

// ---- Drawing entries --------------------------------------------------------

s32 obr_no_disp_check(void) { return (aku_flag | akebono_flag | sa_pa_flag | aurvin_flag) != 0; }

static void display_at_position(WORK *ewk) {
    ewk->position_x = ewk->xyz[0].disp.pos;
    ewk->position_y = ewk->xyz[1].disp.pos;
}

void disp_pos_trans_entry(WORK *ewk) {
    if (obr_no_disp_check()) return;
    display_at_position(ewk);
    sort_push_request4(ewk);
}

void disp_pos_trans_entry5(WORK *ewk) { disp_pos_trans_entry(ewk); }

void disp_pos_trans_entry_r(WORK *ewk) {
    if (obr_no_disp_check() || !range_x_check(ewk)) return;
    display_at_position(ewk);
    ewk->position_x += 1;
    sort_push_request4(ewk);
}

void disp_pos_trans_entry_r4(WORK *ewk) {
    if (obr_no_disp_check() || !range_y_check(ewk)) return;
    display_at_position(ewk);
    sort_push_request4(ewk);
}

void disp_pos_trans_entry_s(WORK *ewk) {
    if (obr_no_disp_check()) return;
    suzi_sync_pos_set(ewk);
    ewk->position_x += 1;
    sort_push_request4(ewk);
}

void disp_pos_trans_entry_rs(WORK *ewk) {
    if (obr_no_disp_check() || !range_x_check(ewk)) return;
    disp_pos_trans_entry_s(ewk);
}

void pl_eff_trans_entry(WORK *ewk) {
    if (obr_no_disp_check()) return;
    display_at_position(ewk);
    sort_push_request(ewk);
}

// ---- Stage-object hits ------------------------------------------------------

// The object's box by its type; types 4 and above come from the console
// image (the zero rows of eff_hit_data without one).
static void object_box(const WORK *ewk, s16 box[4]) {
    if (ewk->type < 4) {
        memcpy(box, eff_hit_data[ewk->type], 8);
        return;
    }
    memcpy(box, xb_retail_or(eff_hit_data, EFF_HIT_DATA_ADDRESS, ewk->type * 8), 8);
}

// A fighter counts while it is being hit: routine 1, damage states 14 to 23.
static s32 in_damage_state(const PLW *p) {
    return p->wu.routine_no[1] == 1 && p->wu.routine_no[2] >= 14 && p->wu.routine_no[2] <= 23;
}

static s32 fighter_touches(WORK *ewk, s16 pl) {
    PLW *p = &plw[pl];
    if (!in_damage_state(p)) return 0;
    s16 mine[4], theirs[4];
    memcpy(mine, pl_hit_eff[p->player_number], sizeof mine);
    object_box(ewk, theirs);
    return hit_check_subroutine(&p->wu, ewk, mine, theirs) != 0;
}

// Counting is held while the round's objects roll, and a typed check counts
// only while the fighters are drawn.
static s32 counting_held(s16 type) { return EXE_obroll || (type != 0 && pcon_dp_flag == 0); }

s16 eff_hit_check(WORK *ewk, s16 type) {
    s16 *count = &eff_hit_flag[ewk->type];
    if (counting_held(type)) return *count;
    for (s16 pl = 0; pl < 2; pl++) {
        if (fighter_touches(ewk, pl)) *count += 1;
    }
    return *count;
}

s16 eff_hit_check_sub(WORK *ewk, s16 pl) { return (s16)fighter_touches(ewk, pl); }

// Left edge of a box on a work facing by rl_flag.
static s16 left_edge(const WORK *wk, const s16 box[4]) {
    s16 x = wk->rl_flag ? (s16)(-box[0] - box[1]) : box[0];
    return (s16)(x + wk->xyz[0].disp.pos);
}

s16 eff_hit_check_sub2(WORK *ewk, s16 pl, s16 where_type) {
    WORK *fighter = &plw[pl].wu;
    const s16 *h = fighter->h_bod->body_dm[where_type];
    s16 e[4];
    object_box(ewk, e);
    s16 f = left_edge(fighter, h);
    s16 o = left_edge(ewk, e);
    // Unsigned compares test both sides of each span at once.
    s16 u = (s16)(e[1] - f + o);
    if ((u16)u >= (u16)(h[1] + e[1])) return 0;
    s16 v = (s16)(40 - ewk->xyz[1].disp.pos + fighter->xyz[1].disp.pos + h[2] + h[3] - e[2]);
    if ((u16)v >= (u16)(h[3] + e[3])) return 0;
    s16 overlap = f < o ? (s16)(h[1] + e[1] - u) : u;
    return overlap != 0;
}

s16 eff_hit_check2(WORK *ewk, s16 type, s16 where_type) {
    s16 *count = &eff_hit_flag[ewk->type];
    if (counting_held(type)) return *count;
    *count += eff_hit_check_sub2(ewk, 0, where_type);
    *count += eff_hit_check_sub2(ewk, 1, where_type);
    return *count;
}

void eff_hit_flag_clear(void) { memset(eff_hit_flag, 0, sizeof eff_hit_flag); }

s32 compel_dead_check(WORK *ewk) { return bg_w.compel_flag && ewk->dead_f; }

void win_lose_work_clear(void) {
    a_rno = 0;
    memset(win_rno, 0, sizeof win_rno);
    memset(win_free, 0, sizeof win_free);
    memset(lose_rno, 0, sizeof lose_rno);
    memset(lose_free, 0, sizeof lose_free);
}

// ---- Layers -----------------------------------------------------------------

// Accelerating from rest onto the chase target in tm frames.
static void chase_axis(s16 bg_num, s16 tm, s32 axis, s16 target) {
    XY *at = &bg_w.bgw[bg_num].chase_xy[axis];
    at->disp.low = 0;
    s32 dist = (s32)((u32)(u16)(target - at->disp.pos) << 16);
    s32 t = tm;
    s32 n = t + t * (t - 1) / 2;
    if (tm != 0) {
        bg_mvxy.a[axis].sp = bg_mvxy.d[axis].sp = dist / n;
        at->cal += dist % n;
    } else {
        bg_mvxy.a[axis].sp = bg_mvxy.d[axis].sp = 0;
    }
    bg_mvxy.kop[axis] = 0;
}

void cal_bg_speed_data_x(s16 bg_num, s16 tm) { chase_axis(bg_num, tm, 0, chase_x); }
void cal_bg_speed_data_y(s16 bg_num, s16 tm) { chase_axis(bg_num, tm, 1, chase_y); }

void sync_fam_set3(s16 my_fam) {
    BGW *layer = &bg_w.bgw[my_fam];
    s16 x = (bg_w.chase_flag & 0x0f) ? layer->chase_xy[0].disp.pos : layer->wxy[0].disp.pos;
    s16 y = (bg_w.chase_flag & 0xf0) ? layer->chase_xy[1].disp.pos : layer->xy[1].disp.pos;
    x = (s16)(x - bg_w.pos_offset);
    if (bg_w.quake_x_index > 0) x = (s16)(x + bg_quake_offset(quake_x_tbl, bg_w.quake_x_index));
    y = (s16)(y + bg_quake_offset(quake_y_tbl, bg_w.quake_y_index));
    layer->position_x = layer->abs_x = x;
    layer->position_y = layer->abs_y = y;
    Scrn_Move_Set(my_fam, x, y);
    Family_Set_W((s16)(my_fam + 1), (s16)-x, (s16)(768 - y));
}
