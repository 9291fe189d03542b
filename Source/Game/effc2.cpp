// Effect C2: the body of the car in the car stage. It holds the vitality
// pools and levels of its seven parts, turns damage into shakes and points,
// sinks while a fighter stands on it, bursts into the wreck when its own pool
// runs out and flies off when the wreck is finished. While intact it draws
// nothing itself: the parts (C3) make up its picture.
#include "effc2.h"

#include <string.h>

#include "CHARID.h"
#include "CHARSET.h"
#include "HITCHECK.h"
#include "MTRANS.h"
#include "Manage.h"
#include "PAUSE.h"
#include "PLCNT2.h"
#include "PLMAIN.h"
#include "PLS01.h"
#include "Pow_Pow.h"
#include "SLOWF.h"
#include "effc3.h"
#include "effj9.h"
#include "effk2.h"

s16 bs2_current_damage;

// routine_no: [0] state, [1] damage step, [2] sub-step, [3] press step.
enum { STATE = 0, STEP = 1, SUB = 2, PRESS = 3 };
// A struck part (C3) writes DAMAGE_NEW into the body's step and clears its sub-step; the body then
// works through the hit on its own calls.
enum { DAMAGE_NEW = 1, STEP_FLIGHT = 9, STEP_GONE = 10 };
enum { SUB_BURST = 9, SUB_JUMP = 10, SUB_LANDED = 11 };
enum { ANIM_WRECK = 70, ANIM_BURST = 71, ANIM_RISE = 76, ANIM_PRESS = 77, ANIM_FLIGHT = 92 };
// Where the body keeps its push-box entry.
enum { HOSEI_ENTRY = 8 };

s32 car_frozen(void) { return EXE_flag || Game_pause; }

s16 car_attack_level(s16 level) { return level < 0 ? 0 : level > 3 ? 3 : level; }

// Compares what is left with falling percentages of the full pool. With 500 and thresholds 80, 70,
// 50, 30, 20, 10, 400 left is not above 400 but is above 350, so level 1; 50 left gives 6 and 0
// gives 7. A pool whose vitality is 0 is at level 7 when nothing is in it.
s16 car_level(s16 left, s16 vital, const s16 *t) {
    if (left > (s32)vital * t[0] / 100) return 0;
    for (s16 n = 1; n <= 5; n++) {
        if (left > (s32)vital * t[n] / 100) return n;
    }
    return left > 0 ? 6 : 7;
}

s16 car_press_row(const WORK *body) { return body->old_pos[0] >= 0 && body->old_pos[0] < 13 ? body->old_pos[0] : 0; }
s16 car_shake_row(const WORK *body) { return body->old_pos[1] >= 0 && body->old_pos[1] < 7 ? body->old_pos[1] : 0; }

void car_throw_fighter(WORK *f, s16 sub_state) {
    f->routine_no[1] = 0;
    f->routine_no[2] = sub_state;
    f->routine_no[3] = 0;
    f->cg_type = 0;
    // A running hit stop must not drop to zero here: 1 halves to 0 and is put back to 1, while 0
    // stays 0.
    if (f->hit_stop != 0) {
        f->hit_stop /= 2;
        if (f->hit_stop == 0) f->hit_stop = 1;
    }
}

static PLW *human_of(const WORK *body) { return (PLW *)body->target_adrs; }
static s16 y_of(const WORK *w) { return w->xyz[1].disp.pos; }
// The position is 16.16 fixed point, so the whole pixel goes in the upper half and any leftover
// fraction is cleared.
static void set_y(WORK *w, s16 y) { w->xyz[1].cal = (s32)y * 65536; }

static void set_priority(WORK *w, s16 prio) {
    w->my_priority = prio;
    w->position_z = prio;
}

// vital_new serves as the side flag set in body_common: 1 means the fighter is on the near side,
// which picks prio_low.
static s16 body_priority(const WORK *w) {
    return w->vital_new ? bs2_data_table[0].prio_low : bs2_data_table[0].prio_hi;
}

static void score(const WORK *body, s16 ix) { Additinal_Score_DM(body->target_adrs, ix); }

// ---------------------------------------------------------------------------
// Set-up.

s32 effect_C2_init(WORK *wk, s16 data) {
    s16 ix = pull_effect_work(1);
    if (ix == -1) return -1;
    WORK_Other *o = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &o->wu;
    w->be_flag = 1;
    w->id = CAR_BODY_ID;
    w->type = (u8)data;
    w->work_id = 2;
    w->my_mts = 5;
    w->target_adrs = wk->target_adrs;
    w->my_effadrs = w;
    o->my_master = wk;
    o->master_id = wk->id;
    o->master_work_id = wk->work_id;
    o->master_player = ((PLW *)wk)->player_number;
    wk->my_effadrs = w;
    // Running the first move here sets up the body and creates its parts before the caller goes
    // on. It has to come after the master and target fields are filled in, since the parts copy
    // them from the body.
    effect_C2_move(o);
    return 0;
}

static void body_setup(WORK_Other *o) {
    WORK *w = &o->wu;
    w->charset_id = 17;
    w->routine_no[STATE] = 1;
    w->routine_no[SUB] = 0;
    w->routine_no[PRESS] = 2;
    Bonus_Game_result = 0;
    set_char_base_data(w);
    w->work_id = 2;
    w->dir_step = bs2_data_table[0].chix;
    w->dir_timer = bs2_data_table[0].dir_timer;
    w->dmcal_m = 1;
    w->dmcal_d = 2;
    w->dir_atthit = -1;
    w->my_col_code = bs2_data_table[0].color;
    set_priority(w, body_priority(w));
    w->xyz[0].cal = CAR_X * 65536;
    set_y(w, 0);
    w->cg_number = CAR_PICTURE_REST;
    // shell_ix holds what is left in each pool and cmwk the level of each part. Parts without a
    // pool of their own start at 0 and are read through ix_exchange.
    for (s32 p = 0; p < 8; p++) {
        w->shell_ix[p] = bs2_data_table[p].vital;
        w->cmwk[p] = 0;
    }
    // Parts of equal priority are drawn in list order.
    static const s16 order[7] = {3, 4, 5, 6, 7, 1, 2};
    for (s32 i = 0; i < 7; i++) effect_C3_init(o, order[i]);
    clear_attack_num(w);
    w->rl_flag = 0;
    // dir_timer is the phase the body and its parts test: 0 while the car is intact, 1 from the
    // burst on.
    w->dir_timer = 0;
    effect_J9_init(o, 8);
}

// ---------------------------------------------------------------------------
// The intact car.

static void keep_press_mark(WORK *w) {
    // A zero cg_type leaves the last mark standing, so an offset holds until the animation gives a
    // new one. The closing 255 is stored too; it lies past the rows, so the lookup returns to row
    // 0 and the offset ends.
    if (w->cg_type != 0) w->old_pos[0] = w->cg_type;
}

static void keep_shake_mark(WORK *w) {
    if (w->cg_type != 0) w->old_pos[1] = w->cg_type;
}

// Sinking under a fighter (sub-step 1) or rising back (0).
static void press_display(WORK *w) {
    // The press step runs 0 to start the animation, 1 to play it and 2 to hold the final picture.
    // Setting it straight to 2 shows that picture without replaying the movement.
    const s32 down = w->routine_no[SUB] == 1;
    const s16 anim = down ? ANIM_PRESS : ANIM_RISE;
    const u16 picture = down ? CAR_PICTURE_PRESSED : CAR_PICTURE_REST;
    switch (w->routine_no[PRESS]) {
    case 0:
        set_char_move_init(w, 0, anim);
        keep_press_mark(w);
        w->routine_no[PRESS] = 1;
        break;
    case 1:
        char_move(w);
        keep_press_mark(w);
        if (w->cg_type == 255) {
            w->cg_number = picture;
            w->routine_no[PRESS] = 2;
        }
        break;
    default: w->cg_number = picture; break;
    }
}

static void damage(WORK_Other *o) {
    WORK *w = &o->wu;
    // Sub-step 0 is the first call of a hit: it takes the damage and starts the shake. Later calls
    // find 1 and only play the shake out.
    if (w->routine_no[SUB] == 0) {
        const s32 on_car = human_of(w)->bs2_on_car != 0;
        w->shell_ix[0] = (s16)(w->shell_ix[0] - w->dm_vital);
        w->dm_vital = 0;
        w->hit_stop = on_car ? 0 : (s16)(w->dm_stop / 2);
        w->routine_no[SUB] = 1;
        s16 part = w->rl_waza >= 0 && w->rl_waza < 8 ? w->rl_waza : 0;
        // The base animation gets 1 added when dm_rl is 0 and 6 when the fighter stands on the
        // car. At attack level 1 both together give 82 + 1 + 6 = 89.
        s16 anim = (s16)(sel_dm_quake[car_attack_level(w->dm_attlv)][part] + (w->dm_rl == 0) + (on_car ? 6 : 0));
        set_char_move_init(w, 0, anim);
        keep_shake_mark(w);
        // The pool has to go below zero; at exactly 0 the car still stands. dir_old tells the
        // parts to play their burst, and dir_timer sends the next call to body_wreck, which waits
        // out the hit stop kept from this blow.
        if (w->shell_ix[0] < 0) {
            w->routine_no[STEP] = 0;
            w->routine_no[SUB] = SUB_BURST;
            w->dir_old = 1;
            w->dir_timer = 1;
        } else {
            w->vital_old = car_level(w->shell_ix[0], bs2_data_table[0].vital, pbl_select[0]);
        }
        return;
    }
    // A hit stop of 3 holds the picture for two calls, and the shake advances on the third. With
    // 0, as for a hit taken while the fighter is on the car, it advances at once.
    s16 before = w->hit_stop;
    if (w->hit_stop > 0) w->hit_stop -= 1;
    if (before > 1) return;
    char_move(w);
    keep_shake_mark(w);
    if (w->cg_type == 255) {
        w->routine_no[STEP] = 0;
        w->routine_no[SUB] = 0;
    }
}

static void body_intact(WORK_Other *o) {
    WORK *w = &o->wu;
    const s32 on_car = human_of(w)->bs2_on_car != 0;
    const s32 hurt = w->routine_no[STEP] == DAMAGE_NEW;
    const s32 fresh = w->routine_no[SUB] == 0;
    // direction still holds last frame's bs2_on_car, because body_common refreshes it only after
    // this runs. Off before and on now gives 0 + 2 = 2, the landing. Damage returns early so that
    // the shake, not the press display, drives the animation.
    switch (w->direction + 2 * on_car) {
    case 0:  // off the car, and was
        if (hurt) return damage(o);
        if (w->routine_no[SUB] != 0) w->routine_no[SUB] = 0, w->routine_no[PRESS] = 2;
        break;
    case 1:  // just stepped off
        if (hurt && fresh) return damage(o);
        w->routine_no[SUB] = 0;
        w->routine_no[PRESS] = 0;
        break;
    case 2:  // just landed on it
        if (hurt && fresh) return damage(o);
        w->routine_no[SUB] = 1;
        w->routine_no[PRESS] = 0;
        break;
    default:  // stays on it
        if (hurt) return damage(o);
        // A finished shake leaves the sub-step at 0 although the fighter never left the car. Going
        // back to 1 with press step 2 restores the pressed picture without sinking again.
        if (w->routine_no[SUB] != 1) w->routine_no[SUB] = 1, w->routine_no[PRESS] = 2;
        break;
    }
    press_display(w);
}

// ---------------------------------------------------------------------------
// Destruction and the wreck.

static void burst_flight_start(WORK_Other *o) {
    WORK *w = &o->wu;
    PLW *h = human_of(w);
    Time_Stop = 1;
    if (y_of(&h->wu) > 3) car_throw_fighter(&h->wu, 56);
    w->routine_no[SUB] = SUB_JUMP;
    set_y(w, 64);
    w->mvxy.a[0].sp = 0;
    w->mvxy.d[0].sp = 0;
    // The body starts 64 pixels up, rising at 2 pixels a frame and losing half a pixel of speed
    // each frame, until body_wreck sees it reach the ground.
    w->mvxy.a[1].sp = 0x20000;
    w->mvxy.d[1].sp = -0x8000;
    set_char_move_init(w, 0, ANIM_BURST);
    w->disp_flag = 1;
    s16 sum = 0;
    // Each part pays for the level it stands at when the car bursts. Seven parts at level 7 add up
    // to 49, the one sum that means all of them were fully wrecked.
    for (s32 p = 1; p < 8; p++) {
        s16 lv = w->cmwk[p];
        score(w, pbs_table[p][lv & 7]);
        sum = (s16)(sum + lv);
    }
    if (sum == 49) Bonus_Game_result = 1;
}

static void wreck_struck(WORK_Other *o) {
    WORK *w = &o->wu;
    // Once time is over the blow is dropped, and the step is cleared so the wreck can take up its
    // normal handling again.
    if (Time_Over) {
        w->dm_vital = 0;
        w->routine_no[STEP] = 0;
        return;
    }
    w->shell_ix[0] = (s16)(w->shell_ix[0] - w->dm_vital);
    w->dm_vital = 0;
    w->hit_stop = (s16)((w->dm_stop < 0 ? -w->dm_stop : w->dm_stop) / 2);
    s16 lv = car_level(w->shell_ix[0], CAR_WRECK_VITALITY, pbl_select[0]);
    // One blow can pass several levels, and each pays, advances the wreck's animation and throws
    // debris. From 1600 to 1100 the level goes from 0 to 2, since 1100 is not above 1120 but is
    // above 800, so score entries 0 and 1 are paid.
    for (s16 i = w->vital_old; i < lv; i++) {
        score(w, pbs_table[0][i]);
        char_move_z(w);
        w->vital_old = (s16)(i + 1);
        setup_effK2(o);
    }
    w->routine_no[SUB] = 1;
    // The wreck is finished when its pool is below zero or its animation has reached the end,
    // whichever comes first. hit_stop is kept, and body_final counts it down before the flight.
    if (w->shell_ix[0] < 0 || w->cg_type == 255) {
        w->routine_no[STATE] = 2;
        w->routine_no[STEP] = 0;
        w->dir_old = 1;
        Time_Stop = 1;
    }
}

static void body_wreck(WORK_Other *o) {
    WORK *w = &o->wu;
    if (w->routine_no[STEP] == DAMAGE_NEW) {
        if (w->routine_no[SUB] == 0) return wreck_struck(o);
        s16 before = w->hit_stop;
        w->hit_stop -= 1;
        if (before <= 1) w->routine_no[STEP] = 0, w->routine_no[SUB] = 0;
        return;
    }
    switch (w->routine_no[SUB]) {
    // Both tests come true on the same call, the one that finds hit_stop at 0. A stop of 2
    // therefore waits two calls, and the third throws the debris and starts the jump.
    case SUB_BURST: {
        s16 before = w->hit_stop;
        w->hit_stop -= 1;
        if (before == 0) illegal_setup_effK2(o, 0);
        if (w->hit_stop < 0) burst_flight_start(o);
        break;
    }
    case SUB_JUMP:
        add_mvxy_speed(w);
        cal_mvxy_speed(w);
        if (y_of(w) < 1) {
            set_y(w, 0);
            reset_mvxy_data(w);
            char_move_z(w);
            illegal_setup_effK2(o, 1);
            w->routine_no[SUB] = SUB_LANDED;
        }
        break;
    case SUB_LANDED: {
        s16 at = w->cg_ix;
        char_move(w);
        // A picture keeps its cg_type for as long as it is shown, so the change of cg_ix is what
        // limits the debris to one throw per mark.
        if (w->cg_ix != at && w->cg_type == 2) illegal_setup_effK2(o, 2);
        if (w->cg_ix != at && w->cg_type == 3) illegal_setup_effK2(o, 3);
        if (w->cg_type == 255) {
            set_char_move_init(w, 0, ANIM_WRECK);
            // From here the wreck can be hit: clearing dir_old lets effect_C2_move push its hit
            // request again. It gets a fresh pool of 1600 and counts its levels from 0, apart from
            // those of the intact car.
            w->dir_old = 0;
            w->routine_no[SUB] = 0;
            w->shell_ix[0] = w->original_vitality = CAR_WRECK_VITALITY;
            w->vital_old = 0;
            Time_Stop = 0;
        }
        break;
    }
    default: break;
    }
}

// ---------------------------------------------------------------------------
// The final flight.

static void flight_start(WORK_Other *o) {
    WORK *w = &o->wu;
    PLW *h = human_of(w);
    w->routine_no[STEP] = STEP_FLIGHT;
    w->routine_no[SUB] = 0;
    set_y(w, 80);
    w->next_y = 64;
    set_priority(w, 25);
    Bonus_Game_result |= 2;
    illegal_setup_effK2(o, 4);
    // The side test uses the middle of the push box, its left offset plus half its width; without
    // box data the object's own x has to do.
    s16 centre = w->xyz[0].disp.pos;
    if (w->hosei_adrs != nullptr) {
        const s16 *box = char_push_box(w, w->cmwk[HOSEI_ENTRY]);
        centre = (s16)(centre + box[0] + box[1] / 2);
    }
    const s16 right = check_work_position_bonus(&h->wu, centre) ? 1 : 0;
    const s16 lv = car_attack_level(w->dm_attlv);
    // Four animations fly right and the next four left: attack level 2 plays 94 to the right and
    // 98 to the left.
    set_char_move_init(w, 0, (s16)(ANIM_FLIGHT + lv + 4 * (1 - right)));
    setup_move_data_easy(w, c2_last_bomb[lv], 0, 0);
    // Negating the speed is enough to mirror the path, because the sideways acceleration is 0 in
    // each row of c2_last_bomb.
    if (!right) w->mvxy.a[0].sp = -w->mvxy.a[0].sp;
    if ((h->wu.pat_status >= 14 && h->wu.pat_status <= 30) || h->bs2_on_car) car_throw_fighter(&h->wu, 56);
}

static void flight(WORK *w) {
    switch (w->routine_no[SUB]) {
    case 0:
        // The car flies on while it rises or is above next_y, then snaps to that height so the
        // slide starts from an exact position.
        if (w->mvxy.a[1].sp > 0 || y_of(w) > w->next_y) {
            char_move(w);
            add_mvxy_speed(w);
            cal_mvxy_speed(w);
        } else {
            set_y(w, w->next_y);
            w->routine_no[SUB] = 1;
            char_move_cmja(w);
        }
        break;
    case 1: {
        s16 at = w->cg_ix;
        char_move(w);
        const s32 fresh = w->cg_ix != at;
        const s32 sign = w->mvxy.a[0].sp <= 0 ? -1 : 1;
        // The slide moves in single nudges, one pixel for mark 2 and half a pixel for mark 1, once
        // per new picture and in the direction of flight.
        if (fresh && w->cg_type == 2) w->xyz[0].cal += sign * 0x10000;
        if (fresh && w->cg_type == 1) w->xyz[0].cal += sign * 0x8000;
        if (w->cg_type == 255) w->routine_no[SUB] = 2;
        break;
    }
    default: break;
    }
}

static void body_final(WORK_Other *o) {
    WORK *w = &o->wu;
    switch (w->routine_no[STEP]) {
    case 0:
        if (w->hit_stop >= 2) {
            w->hit_stop -= 1;
            return;
        }
        flight_start(o);
        break;
    case STEP_FLIGHT: flight(w); break;
    default: w->routine_no[STATE] = 3; break;
    }
}

// ---------------------------------------------------------------------------
// Every frame.

// Parts 4 and 5 stay next to each other on list 1: 4 first while the fighter
// is on the near side, 5 first otherwise.
static void swap_with_next(WORK *p, WORK *q) {
    // q must directly follow p on list 1: the run pb, p, q, qb becomes pb, q, p, qb. An index of
    // -1 means there is no neighbour, so the head or tail of the list is moved instead.
    s16 a = p->myself, b = q->myself, pb = p->before, qb = q->behind;
    if (pb != -1) EFFECT_SLOT(pb)->behind = b;
    else head_ix[1] = b;
    if (qb != -1) EFFECT_SLOT(qb)->before = a;
    else tail_ix[1] = a;
    q->before = pb;
    q->behind = a;
    p->before = b;
    p->behind = qb;
}

static void order_parts_4_5(const WORK *w) {
    const u8 first = w->vital_new == 1 ? 4 : 5;
    for (s16 ix = head_ix[1]; ix != -1; ix = EFFECT_SLOT(ix)->behind) {
        WORK *p = EFFECT_SLOT(ix);
        if (p->id != CAR_PART_ID || (p->type != 4 && p->type != 5)) continue;
        // Only the first of the two parts met is looked at. If it is the wrong one and its partner
        // comes right behind, they trade places; when other work lies between them the order
        // stays.
        if (p->type != first && p->behind != -1) {
            WORK *q = EFFECT_SLOT(p->behind);
            if (q->id == CAR_PART_ID && q->type == first) swap_with_next(p, q);
        }
        return;
    }
}

static void publish_boxes(WORK *w) {
    if (w->hosei_adrs == nullptr) return;
    const s16 x = w->xyz[0].disp.pos, y = y_of(w);
    const s16 *roof = char_push_box(w, w->cmwk[HOSEI_ENTRY]);
    const s16 *beside = char_push_box(w, w->cmwk[HOSEI_ENTRY] + 1);
    // A push box is left offset, width, bottom offset and height, so the floor is published as
    // left edge, right edge and top.
    bs2_floor[0] = (s16)(x + roof[0]);
    bs2_floor[1] = (s16)(x + roof[0] + roof[1]);
    bs2_floor[2] = (s16)(y + roof[2] + roof[3]);
    // The fighters read only the x range of the next entry.
    bs2_hosei[0] = (s16)(x + beside[0]);
    bs2_hosei[1] = (s16)(x + beside[0] + beside[1]);
}

static void body_common(WORK_Other *o) {
    WORK *w = &o->wu;
    PLW *h = human_of(w);
    // The entry sits in cmwk[8], just past the part levels, so the loop below does not overwrite
    // it. The wreck uses boxes two entries further on, and publish_boxes needs the index set
    // first.
    w->cmwk[HOSEI_ENTRY] = (s16)(get_sel_hosei_tbl_ix(o->master_player) + (w->dir_timer == 1 ? 2 : 0));
    for (s32 p = 0; p < 8; p++) {
        const s16 k = ix_exchange[p];
        // Parts that share a pool always get the same level: 340 left of 500 in pool 4 puts parts
        // 1, 4 and 6 at level 2.
        w->cmwk[p] = car_level(w->shell_ix[k], bs2_data_table[k].vital, pbl_select[k]);
    }
    const WORK *cpu = o->my_master;
    w->vital_new = (h->bs2_on_car || h->bs2_over_car2 ||
                    (cpu != nullptr && h->wu.xyz[0].disp.pos > cpu->xyz[0].disp.pos))
                       ? 1
                       : 0;
    // The fighter receives the body's own sink offset, so he goes down with the car: press mark 2
    // gives -3.
    h->wu.next_y = shizumi_guai[car_press_row(w)][0];
    w->direction = h->bs2_on_car;
    memcpy(w->old_rno, w->routine_no, sizeof w->old_rno);
    if (w->dir_timer == 0) order_parts_4_5(w);
    publish_boxes(w);
}

// The wreck and the flying car shake sideways while their hit stop runs.
static s16 shake_x(const WORK *w) {
    s16 s = w->hit_stop;
    s16 dx = 0;
    // Only odd counts move the picture, so it jumps out and back on alternate frames: 7 gives 2
    // pixels, 6 none, 5 one. Zero and negative counts keep it still.
    if (s > 0 && (s & 1)) dx = s > 6 ? -2 : -1;
    return w->dm_rl ? (s16)-dx : dx;
}

static void show(WORK *w) {
    w->next_x = shake_x(w);
    w->position_x = (s16)(w->xyz[0].disp.pos + w->next_x);
    w->position_y = y_of(w);
    sort_push_request(w);
}

// The slot is not freed here: STEP_GONE makes body_final move on to state 3, and the call after
// that releases it.
static void gone(WORK *w) {
    w->disp_flag = 0;
    w->routine_no[STATE] = 2;
    w->routine_no[STEP] = STEP_GONE;
}

void effect_C2_move(WORK_Other *o) {
    WORK *w = &o->wu;
    switch (w->routine_no[STATE]) {
    case 0: body_setup(o); break;
    case 1:
        if (w->dead_f) return gone(w);
        if (!car_frozen()) {
            if (w->dir_timer == 0) body_intact(o);
            else body_wreck(o);
        }
        // This runs even while the game is frozen, so levels, floor and side stay current for the
        // parts and fighters.
        body_common(o);
        // The state is tested again because body_wreck may just have ended the wreck. While
        // dir_old is set, during the burst and jump, no hit request is pushed.
        if (w->dir_timer == 1 && w->routine_no[STATE] == 1) {
            if (!w->dir_old) hit_push_request(w);
            set_priority(w, body_priority(w));
        }
        if (w->dir_timer == 1) show(w);
        break;
    case 2:
        // Without the STEP_GONE test a dead body would come back here on each call and never reach
        // the state that frees it.
        if (w->dead_f && w->routine_no[STEP] != STEP_GONE) return gone(w);
        if (!car_frozen()) body_final(o);
        show(w);
        break;
    default: push_effect_work(w); break;
    }
}
