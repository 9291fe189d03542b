// Effect C3: a part of the car. The part takes the hits on its box, passes
// damage into its pool and on to the body, earns the points of each level it
// passes and throws debris and sparks; every frame it shows the car's picture
// for its own level, shaken and sunk with the body. When the car bursts the
// part plays its burst, throws the debris of the levels it never reached and
// ends (part 3 rides on the wreck).
#include "effc3.h"

#include "CHARID.h"
#include "CHARSET.h"
#include "HITCHECK.h"
#include "MTRANS.h"
#include "Manage.h"
#include "PLMAIN.h"
#include "Pow_Pow.h"
#include "effc2.h"
#include "effk2.h"
#include "effk3.h"

enum { STATE = 0, STEP = 1, SUB = 2 };
enum { FOLLOW = 3 };
enum { WRECK_PICTURE = 32282, WRECK_FIRST = 32170, WRECK_LAST = 32175 };

static WORK_Other *body_of(const WORK *w) { return (WORK_Other *)w->my_effadrs; }

s32 effect_C3_init(WORK_Other *body, s16 part) {
    s16 ix = pull_effect_work(1);
    if (ix == -1) return -1;
    WORK_Other *o = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &o->wu;
    w->be_flag = 1;
    w->id = CAR_PART_ID;
    w->type = (u8)part;
    w->work_id = 2;
    w->charset_id = 17;
    w->my_mts = 5;
    w->target_adrs = body->wu.target_adrs;
    w->my_effadrs = &body->wu;
    o->my_master = body->my_master;
    o->master_id = body->master_id;
    o->master_work_id = body->master_work_id;
    o->master_player = body->master_player;
    w->dmcal_m = 1;
    w->dmcal_d = 2;
    return 0;
}

static s16 level_of(const WORK *w) { return body_of(w)->wu.cmwk[w->type]; }

static s16 car_picture(const WORK *body) {
    u16 pic = body->cg_number;
    return (s16)(pic >= 1 && pic <= 18 ? (s16)pic : (s16)CAR_PICTURE_REST);
}

static void set_priority(WORK *w) {
    const BS2 *row = &bs2_data_table[w->type];
    s16 prio = body_of(w)->wu.vital_new ? row->prio_low : row->prio_hi;
    w->my_priority = prio;
    w->position_z = prio;
}

// Picture and box set of the part's level on the car's current picture.
static void take_picture(WORK *w) {
    const WORK *body = &body_of(w)->wu;
    w->scr_mv_x = car_picture(body);
    w->scr_mv_y = level_of(w);
    const u16 *e = car_parts[w->type - 1][w->scr_mv_y & 7][w->scr_mv_x - 1];
    w->cg_number = e[0];
    w->cg_hit_ix = e[1];
    char_load_box_set(w);
}

static void part_setup(WORK *w) {
    w->disp_flag = 1;
    w->routine_no[STATE] = 1;
    set_char_base_data(w);
    w->work_id = 2;
    w->dir_step = bs2_data_table[w->type].chix;
    w->dir_timer = 0;
    w->xyz[0].cal = CAR_X * 65536;
    w->xyz[1].cal = 0;
    w->dmcal_m = 1;
    w->dmcal_d = 2;
    w->my_col_code = bs2_data_table[w->type].color;
    set_priority(w);
    take_picture(w);
    clear_attack_num(w);
}

// First frame of a hit: the part's pool loses half the damage, the body takes
// its share and the shake.
static void hit_first(WORK *w) {
    WORK *body = &body_of(w)->wu;
    if (!Time_Over) {
        const s16 part = w->type;
        const s16 k = ix_exchange[part];
        const s16 d = (s16)((s32)w->dm_vital * w->dmcal_m / w->dmcal_d);
        body->shell_ix[k] = (s16)(body->shell_ix[k] - d);
        if (body->shell_ix[k] <= 0) {
            body->shell_ix[k] = 0;
            body->dm_vital = (s16)(body->dm_vital + d);
        } else if (body->cmwk[k] >= dm_copy_to_master[part]) {
            body->dm_vital = (s16)(body->dm_vital + d / 2);
        }
        body->routine_no[1] = 1;
        body->routine_no[2] = 0;
        body->dm_attlv = w->dm_attlv;
        body->dm_rl = w->dm_rl;
        body->dm_dir = w->dm_dir;
        body->dm_stop = (s16)(w->dm_stop < 0 ? -w->dm_stop : w->dm_stop);
        body->rl_waza = (s8)part;
        bs2_current_damage = part;
    }
    w->dm_vital = 0;
    w->routine_no[SUB] = 1;
}

// Second frame: the body has recomputed the levels; points for every level
// passed, the new level's debris, and the sparks.
static void hit_second(WORK_Other *o) {
    WORK *w = &o->wu;
    const s16 lv = level_of(w);
    if (lv != w->vital_old) {
        for (s16 i = w->vital_old; i < lv; i++) Additinal_Score_DM(w->target_adrs, pbs_table[w->type][i & 7]);
        w->vital_old = lv;
        setup_effK2(o);
    }
    if (w->type == 3 && (lv == 3 || lv == 4)) setup_effK3(o);
    w->routine_no[STEP] = 0;
    w->routine_no[SUB] = 0;
}

static void part_running(WORK_Other *o) {
    WORK *w = &o->wu;
    const WORK *body = &body_of(w)->wu;
    if (body->dir_old) {
        w->routine_no[STATE] = 2;
        set_char_move_init2(w, 0, (s16)(w->dir_step + 7), car_picture(body), 0);
        if (w->vital_old < 7) setup_effK2_sync_bomb(o);
        return;
    }
    if (!car_frozen() && w->routine_no[STEP] == 1) {
        if (w->routine_no[SUB] == 0) hit_first(w);
        else hit_second(o);
    }
    take_picture(w);
    w->next_x = shindou_guai[car_shake_row(body)][w->type];
    w->next_y = shizumi_guai[car_press_row(body)][w->type];
    w->position_x = (s16)(w->xyz[0].disp.pos + w->next_x);
    w->position_y = (s16)(w->xyz[1].disp.pos + w->next_y);
    set_priority(w);
    sort_push_request(w);
    if (!body->dir_old) hit_push_request(w);
}

// After the burst: wait for the wreck's jump, then end, but part 3 rides on
// the wreck.
static void part_burst(WORK *w) {
    const WORK *body = &body_of(w)->wu;
    if (!car_frozen()) char_move(w);
    if (body->dir_timer == 1 && body->routine_no[1] == 0 && body->routine_no[2] == 10) {
        if (w->type != 3) {
            push_effect_work(w);
            return;
        }
        w->routine_no[STATE] = FOLLOW;
    }
    w->position_x = w->xyz[0].disp.pos;
    w->position_y = w->xyz[1].disp.pos;
    sort_push_request(w);
}

// The body's slot is zeroed when it is freed and may then be handed to any
// other work: the part rides on it only while it is still a car body.
static s32 body_gone(const WORK *body) { return body->be_flag == 0 || body->id != CAR_BODY_ID; }

static void part_follow(WORK *w) {
    const WORK *body = &body_of(w)->wu;
    if (body_gone(body) || (body->routine_no[0] == 2 && body->routine_no[1] == 1)) {
        push_effect_work(w);
        return;
    }
    w->xyz[0] = body->xyz[0];
    w->xyz[1] = body->xyz[1];
    w->my_priority = w->position_z = (s16)(body->my_priority + 2);
    const s32 shown = body->cg_number >= WRECK_FIRST && body->cg_number <= WRECK_LAST;
    w->disp_flag = shown ? 1 : 0;
    w->cg_number = WRECK_PICTURE;
    w->position_x = body->position_x;
    w->position_y = body->position_y;
    sort_push_request(w);
}

void effect_C3_move(WORK_Other *o) {
    WORK *w = &o->wu;
    switch (w->routine_no[STATE]) {
    case 0: part_setup(w); break;
    case 1: part_running(o); break;
    case 2: part_burst(w); break;
    case FOLLOW: part_follow(w); break;
    default: push_effect_work(w); break;
    }
}
