// Motion records, body push and field limits of the fighters, and the state
// checks and direction functions the fighter states and the hit code ask.
#include "PLS01.h"

#include "CALDIR.h"
#include "CHARID.h"
#include "CHARSET.h"
#include "CMD_MAIN.h"
#include "EFFECT.h"
#include "Game.h"
#include "Grade.h"
#include "HITCHECK.h"
#include "PLCNT2.h"
#include "SysDir.h"
#include "bg.h"
#include "host/render/ks_render_state.h"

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

// Motion rows come from the attack data and from the cursor the animation
// stream sets and advances. A table bound from a file holds the rows its load
// check counted; a row past them stops the program instead of reading beyond.
enum { FIELD_MVXY = 11 };

const s16 *move_xy_row(WORK *wk, u16 row) {
    const s16 *table = wk->move_xy_table;
    if (table == nullptr) char_data_fault(wk, "motion row without a table");
    if (wk->charset_id < CHARSET_COUNT) {
        const CharSetExtent *x = &char_set_extent[wk->charset_id];
        if (x->begin[FIELD_MVXY] == (const u8 *)table && (u64)(row + 1) * 12 > x->size[FIELD_MVXY])
            char_data_fault(wk, "motion row outside its table");
    }
    return table + row * 6;
}

void setup_mvxy_data(WORK *wk, u16 row) {
    const s16 *r = move_xy_row(wk, row);
    wk->mvxy.index = row;
    load_row(wk, r);
}

void add_to_mvxy_data(WORK *wk, u16 row) {
    const s16 *r = move_xy_row(wk, row);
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
// A table bound from a file holds the knock-back types its load check
// counted; a type past them stops the program instead of reading beyond.
const s16 *butt_own_row(const WORK *wk) {
    if (wk->dm_plnum < 0 || wk->dm_plnum >= 20) char_data_fault((WORK *)wk, "knock-back of an unknown attacker");
    const u8 *table = (const u8 *)parabora_own_table[wk->dm_plnum];
    const CharSetExtent *x = &char_set_extent[plid_data[wk->dm_plnum]];
    if (x->begin[CHARSET_TABLES - 1] == table && table != nullptr && wk->dm_butt_type >= x->count[CHARSET_TABLES - 1])
        char_data_fault((WORK *)wk, "knock-back type outside the attacker's table");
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

// ---------------------------------------------------------------------------
// State checks

// Lever bits of the switch words; the car bonus stage, where standing on
// the car counts as the floor.
enum { LV_UP = 1, LV_DOWN = 2, LV_LEFT = 4, LV_RIGHT = 8, CAR_BONUS_STAGE = 20 };

static PLW *opponent_of(const WORK *wk) { return &plw[(wk->id & 1) ^ 1]; }

static void set_normal_state(PLW *wk, s16 state) {
    wk->wu.routine_no[1] = 0;
    wk->wu.routine_no[2] = state;
    wk->wu.routine_no[3] = 0;
}

static int restricted(const PLW *wk, int bit) { return (wk->spmv_ng_flag >> bit) & 1; }

// A command slot is recognised while its hold time runs (-1 marks a slot
// the fighter lacks).
static int recognised(const PLW *wk, int slot) { return wk->cp->waza_flag[slot] > 0; }

static int on_ground(PLW *wk) {
    if (wk->wu.xyz[1].disp.pos == 0) return 1;
    return Bonus_Game_Flag == CAR_BONUS_STAGE && saishin_bs2_on_car(wk) != 0;
}

static void count_command_move(const PLW *wk) { grade_add_command_waza(wk->wu.id & 1); }

s32 check_F_R_dash(PLW *wk) {
    if (!on_ground(wk)) return 0;
    const int forward = recognised(wk, 0), back = recognised(wk, 1);
    if (!forward && !back) return 0;
    const int go_back = back && (!forward || wk->cp->lever_dir == 2);
    if (restricted(wk, go_back ? 3 : 2)) return 0;
    set_normal_state(wk, go_back ? 6 : 5);
    count_command_move(wk);
    return 1;
}

static int high_jump_called(const PLW *wk) { return !restricted(wk, 17) && recognised(wk, 2); }

s32 check_jump_ready(PLW *wk) {
    if (!(wk->cp->sw_new & LV_UP)) return 0;
    if (high_jump_called(wk)) {
        set_normal_state(wk, 17);
        count_command_move(wk);
    } else if (restricted(wk, 16)) {
        return 0;
    } else {
        set_normal_state(wk, 16);
    }
    wk->jpdir = 0;
    return 1;
}

// Unlike the dash, the high jump alone takes off from the floor only, not
// from the bonus car's roof.
s32 check_hijump_only(PLW *wk) {
    if (!(wk->cp->sw_new & LV_UP) || !high_jump_called(wk) || wk->wu.xyz[1].disp.pos != 0) return 0;
    set_normal_state(wk, 17);
    wk->jpdir = 0;
    count_command_move(wk);
    return 1;
}

s32 check_bend_myself(PLW *wk) {
    if (!(wk->cp->sw_new & LV_DOWN)) return 0;
    set_normal_state(wk, 8);
    return 1;
}

s32 check_stand_up(PLW *wk) {
    if (wk->cp->sw_new & LV_DOWN) return 0;
    set_normal_state(wk, 7);
    return 1;
}

s32 check_F_R_walk(PLW *wk) {
    const u8 dir = wk->cp->lever_dir;
    if (dir != 1 && dir != 2) return 0;
    set_normal_state(wk, dir == 1 ? 3 : 4);
    return 1;
}

s32 check_walking_lv_dir(PLW *wk) {
    const u8 dir = wk->cp->lever_dir;
    const s16 state = wk->wu.routine_no[2];
    if ((dir == 1 && state == 3) || (dir == 2 && state == 4)) return 0;
    set_normal_state(wk, wk->wu.pat_status < 32 ? 1 : 9);
    return 1;
}

// Facing judged by x against the opponent's x at the start of its frame:
// 1 facing it, 0 facing away, and equal x counts as facing.
static int faces_opponent(const WORK *wk) {
    const s16 em_x = opponent_of(wk)->wu.old_pos[0];
    const s16 x = wk->xyz[0].disp.pos;
    if (x == em_x) return 1;
    return wk->rl_flag ? x < em_x : x > em_x;
}

s32 check_hurimuki(WORK *wk) { return faces_opponent(wk); }

s32 check_turn_to_back(PLW *wk) {
    if (wk->hurimukenai_flag) return 0;
    const int away = Bonus_Game_Flag == CAR_BONUS_STAGE ? wk->wu.rl_waza != wk->wu.rl_flag
                                                        : !faces_opponent(&wk->wu);
    if (!away) return 0;
    wk->wu.cg_type = 0;
    wk->hurimukenai_flag = 1;
    set_normal_state(wk, (wk->cp->sw_new & LV_DOWN) ? 10 : 2);
    return 1;
}

static s16 guard_reach(const PLW *wk) {
    const s16 ix = omop_guard_distance_ix[wk->wu.id & 1];
    return guard_distance[ix >= 0 && ix < 4 ? ix : 0];
}

s32 check_em_catt(PLW *wk) {
    const PLW *em = opponent_of(&wk->wu);
    if (!em->caution_flag || wk->cp->lever_dir != 2 || (wk->cp->sw_new & LV_UP)) return 0;
    if (!faces_opponent(&wk->wu) || !faces_opponent(&em->wu)) return 0;
    int distance = wk->wu.xyz[0].disp.pos - em->wu.xyz[0].disp.pos;
    if (distance < 0) distance = -distance;
    return distance <= guard_reach(wk);
}

s32 check_defense_lever(PLW *wk) {
    if (restricted(wk, 4) || !check_em_catt(wk)) return 0;
    if (wk->cp->sw_new & LV_DOWN) {
        set_normal_state(wk, 29);
    } else {
        set_normal_state(wk, check_attbox_dir(wk) ? 28 : 27);
    }
    return 1;
}

// The guard posture the lever and the attack call for; the current one when
// nothing changes.
static s16 wanted_guard_posture(PLW *wk, s16 posture) {
    const int down = (wk->cp->sw_new & LV_DOWN) != 0;
    const int second_allowed = chcgp_hos[wk->player_number] == 1;
    switch (posture) {
    case 28:
        if (down) return 29;
        return !second_allowed || check_attbox_dir(wk) ? 28 : 27;
    case 29:
        if (down) return 29;
        return check_attbox_dir(wk) ? 28 : 27;
    default:
        if (down) return 29;
        return second_allowed && check_attbox_dir(wk) ? 28 : 27;
    }
}

// The guard animations stop on a frame of type 1; one that lacks it must not
// hold the game, so the advance gives up after this many frames.
#define GUARD_ADVANCE_LIMIT 256

static void start_guard_animation(PLW *wk, s16 anim) {
    set_char_move_init(&wk->wu, 0, anim);
    for (int i = 0; wk->wu.cg_type != 1; i++) {
        if (i == GUARD_ADVANCE_LIMIT) {
            flLogOut("guard posture: set 0 animation %d has no frame of type 1\n", anim);
            return;
        }
        char_move_z(&wk->wu);
    }
}

s32 check_defense_kind(PLW *wk) {
    const s16 posture = wk->wu.routine_no[2];
    if (posture < 27 || posture > 29) return 0;
    const s16 wanted = wanted_guard_posture(wk, posture);
    if (wanted == posture) return 0;
    wk->wu.routine_no[2] = wanted;
    start_guard_animation(wk, (s16)(wanted + 2));
    return wanted - 26;
}

s32 check_air_jump(PLW *wk) {
    if (restricted(wk, 19) || wk->extra_jump || wk->air_jump_ok_time) return 0;
    if (wk->wu.pat_status < 20 || wk->wu.pat_status > 30 || wk->wu.position_y < 48) return 0;
    if (!(wk->cp->sw_now & LV_UP)) return 0;
    set_normal_state(wk, 53);
    wk->jpdir = 0;
    count_command_move(wk);
    return 1;
}

s32 check_sankaku_tobi(PLW *wk) {
    const u8 pat = wk->wu.pat_status;
    if (restricted(wk, 18) || wk->extra_jump) return 0;
    if (pat != 20 && pat != 24 && pat != 26 && pat != 30) return 0;
    if (wk->micchaku_wall_time < 1 || wk->micchaku_wall_time > 7) return 0;
    const u16 lever = wk->cp->sw_lvbt;
    const int away = (wk->micchaku_flag == 1 && (lever & LV_LEFT)) ||
                     (wk->micchaku_flag == 2 && (lever & LV_RIGHT));
    if (!away) return 0;
    set_normal_state(wk, 52);
    count_command_move(wk);
    return 1;
}

s32 check_rl_flag(WORK *wk) { return wk->rl_waza == wk->rl_flag; }

// On the car stage a human beside the car faces the way the lever alone
// points; the CPU side keeps its facing.
static int set_rl_waza_on_car(PLW *wk) {
    if (wk->wu.operator_ == 0) return 1;
    const s16 x = wk->wu.xyz[0].disp.pos;
    if (x < bs2_hosei[0] || x > bs2_hosei[1]) return 0;
    const u16 lever = wk->cp->sw_lvbt & 0x0F;
    if (lever == LV_RIGHT) wk->wu.rl_waza = 1;
    if (lever == LV_LEFT) wk->wu.rl_waza = 0;
    return 1;
}

void set_rl_waza(PLW *wk) {
    if (Bonus_Game_Flag == CAR_BONUS_STAGE && set_rl_waza_on_car(wk)) return;
    const WORK *em = &opponent_of(&wk->wu)->wu;
    const s16 x = wk->wu.xyz[0].disp.pos, em_x = em->xyz[0].disp.pos;
    if (x == em_x) {
        wk->wu.rl_waza = em->rl_waza ? 0 : 1;
    } else {
        wk->wu.rl_waza = x < em_x;
    }
}

s32 sa_stop_check(void) { return plw[0].sa_stop_flag != 0 || plw[1].sa_stop_flag != 0; }

s32 check_ukemi_flag(PLW *wk) { return wk->cp->waza_flag[7]; }

void check_extra_jump_timer(PLW *wk) {
    if (wk->air_jump_ok_time) wk->air_jump_ok_time--;
    if (wk->wu.xyz[1].disp.pos < 49 || wk->micchaku_flag == 0) {
        wk->micchaku_wall_time = 0;
    } else if (wk->wu.routine_no[1] == 1) {
        wk->micchaku_wall_time = 1;
    } else if (wk->micchaku_wall_time < 8) {
        wk->micchaku_wall_time++;
    }
}

void remake_sankaku_tobi_mvxy(WORK *wk, s16 edge) {
    MVXY *m = &wk->mvxy;
    if (edge == 1) {
        wk->rl_flag = 0;
    } else if (edge == 2) {
        wk->rl_flag = 1;
    } else {
        wk->rl_flag = get_center_position() < wk->xyz[0].disp.pos ? 0 : 1;
    }
    if (m->a[0].sp < 0) {
        m->a[0].sp = -m->a[0].sp;
        m->d[0].sp = -m->d[0].sp;
    }
    m->a[0].real.h = (s16)(m->a[0].real.h * 5 / 4);
    m->d[1].sp = -0x8800;
    const s16 vy = m->a[1].real.h;
    s16 up = (s16)(vy * 4 / 3 + 2);
    m->a[1].real.h = vy < 1 ? 4 : (up < 4 ? 4 : up);
}

static void land(PLW *wk, s16 y, s16 landing_step) {
    wk->wu.xyz[1].cal = 0;
    wk->wu.xyz[1].disp.pos = y;
    wk->wu.position_y = y;
    wk->wu.mvxy.a[1].sp = 0;
    wk->wu.routine_no[3] = landing_step;
    char_move_cmja(&wk->wu);
}

// A human in the air on the car stage lands on the roof when it comes down
// to it within the roof's range while the stage is still on. The roof check
// also marks the human as over the car, which the car's draw order follows.
static int lands_on_car(PLW *wk) {
    if (Bonus_Game_Flag != CAR_BONUS_STAGE || wk->wu.operator_ == 0 || bs2_floor[2] == 0) return 0;
    return saishin_bs2_area_car(wk) == 0;
}

void jumping_union_process(PLW *wk, s16 landing_step) {
    add_mvxy_speed(&wk->wu);
    cal_mvxy_speed(&wk->wu);
    char_move(&wk->wu);
    const s16 h = (s16)(wk->wu.xyz[1].disp.pos + wk->wu.cg_jphos);
    if (lands_on_car(wk)) {
        land(wk, bs2_floor[2], landing_step);
        wk->bs2_on_car = 1;
        return;
    }
    if (h > 0) return;
    land(wk, 0, landing_step);
}

void check_my_tk_power_off(PLW *wk) {
    const s16 *old = wk->wu.old_rno;
    if (old[1] != 1 || (old[2] >= 4 && old[2] <= 7)) return;
    wk->tk_dageki = wk->tk_nage = wk->tk_kizetsu = 0;
}

static s16 spend(s16 have, s16 used) {
    const int left = have - used;
    return (s16)(left < 0 ? 0 : left);
}

void check_em_tk_power_off(PLW *victim, PLW *taunter) {
    const s16 kind = victim->wu.old_rno[1];
    if (kind < 0 || kind > 4 || about_rno[kind] != 1) return;
    taunter->tk_dageki = spend(taunter->tk_dageki, victim->utk_dageki);
    taunter->tk_nage = spend(taunter->tk_nage, victim->utk_nage);
    taunter->tk_kizetsu = spend(taunter->tk_kizetsu, victim->utk_kizetsu);
    victim->utk_dageki = victim->utk_nage = victim->utk_kizetsu = 0;
}

s32 check_attbox_dir(PLW *wk) {
    WORK *w = &wk->wu;
    s16 tx, ty;
    get_target_att_position(&opponent_of(w)->wu, &tx, &ty);
    const s16 *head = sel_hd_fg_hos[wk->player_number];
    const s16 hx = (s16)(w->rl_flag ? w->xyz[0].disp.pos - head[0] : w->xyz[0].disp.pos + head[0]);
    const s16 hy = (s16)(w->xyz[1].disp.pos + head[1]);
    s16 dir = (s16)(caldir_pos_032(hx, hy, tx, ty) & 31);
    if (!w->rl_flag) dir = (s16)dir32_rl_conv[dir];
    if (w->now_koc == 0 && w->char_index == 29) dir = (s16)(dir + 32);
    return dir32_sel_tbl[dir];
}

static u8 forward_back(u16 lever, s8 facing_right) {
    return convert_saishin_lvdir[(lever & 0x0C) + (facing_right ? 16 : 0)];
}

void setup_saishin_lvdir(PLW *wk, u8 guard_dir) {
    const u16 lever = wk->sa_stop_flag == 1 ? wk->sa_stop_lvdir : wk->cp->sw_lvbt;
    wk->saishin_lvdir = forward_back(lever, wk->wu.rl_flag);
    if (restricted(wk, 13)) return;
    if (wk->guard_chuu >= 1 && wk->guard_chuu <= 4) wk->saishin_lvdir = guard_dir;
}

void setup_lvdir_after_autodir(PLW *wk) { wk->cp->lever_dir = forward_back(wk->cp->sw_lvbt, wk->wu.rl_flag); }

// ---------------------------------------------------------------------------
// Directions for the hit code

static u32 defender_flags(const WORK *d) {
    if (d->work_id == 1) return ((const PLW *)d)->spmv_ng_flag;
    return ((const WORK_Other *)d)->master_ng_flag;
}

s16 get_guard_direction(WORK *attacker, WORK *defender) {
    const s16 ax = attacker->xyz[0].disp.pos, dx = defender->xyz[0].disp.pos;
    if (attacker->work_id == 1) {
        if (ax == dx) return 3;
        const int faces = defender->rl_flag ? ax > dx : ax < dx;
        return faces ? 2 : 1;
    }
    const int apart = attacker->rl_flag != defender->rl_flag;
    if (!(defender_flags(defender) & (1u << 26))) return (s16)(3 - apart);
    if (!apart) return 3;
    if (defender->work_id != 1) return 2;
    return (s16)(2 + (defender->rl_waza != defender->rl_flag));
}

s16 cal_attdir_flip(s16 dir) { return (s16)dir16_rl_conv[dir & 15]; }

s16 cal_attdir(WORK *wk) {
    const s16 dir = wk->att.dir & 15;
    return wk->rl_flag ? cal_attdir_flip(dir) : dir;
}

u16 get_kind_of_head_dm(s16 dir, s8 facing) { return dir16_hddm[facing ? dir & 15 : cal_attdir_flip(dir)]; }

u16 get_kind_of_trunk_dm(s16 dir, s8 facing) { return dir16_trdm[facing ? dir & 15 : cal_attdir_flip(dir)]; }
