// Effect K2: debris of the car. A piece starts from its row of an authored
// batch and flies, bounces, sits on the car or waits for the car to burst by
// its motion kind; it ends by its row's end (vanish, stay or blink out).
#include "effk2.h"

#include "CHARID.h"
#include "CHARSET.h"
#include "MTRANS.h"
#include "PLS01.h"
#include "PLS02.h"
#include "SYS_sub.h"
#include "eff13.h"
#include "effc2.h"
#include "se.h"

// The row's values live in cmwk while the piece runs.
enum {
    // BOUNCES, GROUND, SYNCED, the timers, LIFE and BLINK_AT are worked out as the piece runs; the
    // others are copied when it is made, so neither the row nor a live parent is needed for them
    // later.
    DOA, BAU, KAGE, HZR, HZD, PRI_USE, BOUNCES, GROUND, SYNCED, END_TIMER, PARENT_ID, PARENT_TYPE,
    SYNC_TIMER, LIFE, BLINK_AT, ISPIX, CIX, HX, HY, INIT_DSP, GR1ST, PARENT_PRIO
};
enum { STATE = 0, KIND = 1, ENDING = 2 };
enum { KIND_END = 9 };
enum { ANIM_THROWS = 120 };

// Only copies the row and the parent's values; the state is not advanced here, and position, speed
// and animation are set by first_move on the piece's first move.
static s32 make_piece(WORK_Other *parent, const DADD *d) {
    s16 ix = pull_effect_work(1);
    if (ix == -1) return -1;
    WORK_Other *o = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &o->wu;
    const WORK *p = &parent->wu;
    w->be_flag = 1;
    w->id = 202;
    w->work_id = 16;
    w->charset_id = 17;
    set_char_base_data(w);
    w->my_mts = 5;
    w->type = p->type;
    w->dm_rl = p->dm_rl;
    w->dm_dir = p->dm_dir;
    w->dm_attlv = p->dm_attlv;
    w->my_family = p->my_family;
    w->my_col_mode = p->my_col_mode;
    w->my_col_code = p->my_col_code;
    w->my_priority = w->position_z = p->my_priority;
    w->target_adrs = p->target_adrs;
    w->hit_adrs = p->target_adrs;
    w->my_effadrs = p->my_effadrs;
    o->my_master = (WORK *)p;
    o->master_id = parent->master_id;
    o->master_work_id = parent->master_work_id;
    o->master_player = parent->master_player;
    s16 *c = w->cmwk;
    c[DOA] = d->doa;
    c[BAU] = d->bau;
    c[KAGE] = d->kage_char;
    c[HZR] = d->hzr;
    c[HZD] = d->hzd;
    c[PRI_USE] = d->pri_use;
    // Kept so that synchronised can tell when the parent's slot has been given to another effect.
    c[PARENT_ID] = p->id;
    c[PARENT_TYPE] = p->type;
    c[PARENT_PRIO] = p->my_priority;
    c[ISPIX] = d->ispix;
    c[CIX] = d->cix;
    c[HX] = d->hx;
    c[HY] = d->hy;
    c[INIT_DSP] = d->init_dsp;
    c[GR1ST] = d->gr1st;
    w->routine_no[KIND] = d->rno;
    return 0;
}

static void make_batch(WORK_Other *parent, const HAHEN *h, s32 burst) {
    if (h->dadd == nullptr) return;
    // A burst skips a whole batch by this flag and single rows by their own. Level 6 of part 5 is
    // left out here, while the roof batches pass and then lose each row below.
    if (burst && h->bomb) return;
    for (s16 i = 0; i < h->kosuu; i++) {
        if (burst && h->dadd[i].bomb) continue;
        make_piece(parent, &h->dadd[i]);  // a full pool leaves the piece out
    }
}

void setup_effK2(WORK_Other *parent) {
    const WORK *p = &parent->wu;
    if (p->vital_old < 0 || p->vital_old > 7 || p->type > 7) return;
    make_batch(parent, &hahen_data[p->vital_old][p->type], 0);
}

void setup_effK2_sync_bomb(WORK_Other *part) {
    const WORK *p = &part->wu;
    if (p->type > 7) return;
    // Starts above the current level because that batch belongs to setup_effK2. Part 5 at level 4
    // takes level 5 (5 pieces), skips level 6 and takes level 7 (8 pieces).
    for (s16 lv = (s16)(p->vital_old + 1); lv <= 7; lv++) {
        if (lv >= 0) make_batch(part, &hahen_data[lv][p->type], 1);
    }
}

void illegal_setup_effK2(WORK_Other *body, s16 burst) {
    if (burst < 0 || burst > 4) return;
    make_batch(body, &ill_hahen_data[burst], 0);
}

s32 effect_K2_init(WORK_Other *parent, const DADD *row) { return make_piece(parent, row); }

// ---------------------------------------------------------------------------

static s16 y_of(const WORK *w) { return w->xyz[1].disp.pos; }

// Tells whether a waiting piece may go: its parent's slot is free or holds something else, or the
// body has set dir_old. The answer is latched, so a similar effect later filling the slot cannot
// make the piece wait again.
static s32 synchronised(WORK *w) {
    if (w->cmwk[SYNCED]) return 1;
    const WORK_Other *o = (const WORK_Other *)w;
    const WORK *p = o->my_master;
    const WORK *body = w->my_effadrs;
    if (p->be_flag == 0 || p->id != w->cmwk[PARENT_ID] || p->type != w->cmwk[PARENT_TYPE] ||
        (body != nullptr && body->dir_old))
        w->cmwk[SYNCED] = 1;
    return w->cmwk[SYNCED];
}

// The slot is given back on the next move; on this frame effect_K2_move returns before drawing.
static void vanish(WORK *w) {
    w->disp_flag = 0;
    w->routine_no[STATE] = 2;
}

// End by the row: vanish, stay where it is, or blink 20 frames and vanish.
static void end_handling(WORK *w) {
    if (w->cmwk[DOA] == 0) return vanish(w);
    w->routine_no[KIND] = KIND_END;
    w->cmwk[END_TIMER] = 20;
    if (w->cmwk[DOA] >= 2) w->disp_flag = 2;
}

static void first_move(WORK *w) {
    s16 *c = w->cmwk;
    w->routine_no[STATE] = 1;
    w->disp_flag = (s8)c[INIT_DSP];
    w->xyz[0].cal = (s32)(CAR_X + c[HX]) * 65536;
    w->xyz[1].cal = (s32)c[HY] * 65536;
    w->my_priority = w->position_z = 24;
    c[BOUNCES] = 0;
    if (c[GR1ST] == 0) {
        // The ground is 4 to 11 from zero, on the side KAGE picks, and a negative start height
        // lowers it further. A draw of 3 gives 7, then -7 with KAGE set, then -17 with HY at -10.
        s16 g = (s16)(4 + (random_16() & 7));
        if (c[KAGE]) g = (s16)-g;
        if (c[HY] < 0) g = (s16)(g + c[HY]);
        c[GROUND] = g;
    } else {
        c[GROUND] = c[GR1ST];
    }
    // A row outside 0 to 82 falls back to row 0 instead of reading past the table.
    s16 row = c[ISPIX] >= 0 && c[ISPIX] < 83 ? c[ISPIX] : 0;
    setup_move_data_easy(w, k2_kidou[row], 1, 0);
    set_char_move_init(w, 0, c[CIX]);
    if (c[CIX] == ANIM_THROWS) {
        PLW *h = (PLW *)w->target_adrs;
        if (h != nullptr && h->bs2_on_car) car_throw_fighter(&h->wu, 58);
    }
    if (w->routine_no[KIND] == 6) {
        s16 r = (s16)random_16();
        // One draw sets both values: 5 gives a life of 33 frames, with blinking from 16 left.
        c[LIFE] = (s16)(28 + (r & 7));
        c[BLINK_AT] = (s16)(14 + ((r >> 1) & 3));
    }
}

static void move(WORK *w) {
    add_mvxy_speed(w);
    cal_mvxy_speed(w);
}

static s32 falling(const WORK *w) { return w->mvxy.a[1].sp < 0; }

// Kind 1 (and 8): lands on its ground, bounces or ends.
static void land(WORK *w, s32 with_sound) {
    s16 *c = w->cmwk;
    if (with_sound) Call_Se(w, 996);
    c[BOUNCES] += 1;
    // With one bounce allowed, the first landing bounces and the second ends the piece.
    if (c[BOUNCES] > c[BAU]) return end_handling(w);
    w->mvxy.a[0].sp /= 2;
    w->mvxy.d[0].sp /= 2;
    // A fall at -900 turns into a rise at 300, so each hop is lower than the last.
    w->mvxy.a[1].sp = -w->mvxy.a[1].sp / 3;
    s16 step = (random_16() & 1) ? 6 : 2;
    // The ground moves 2 or 6 further from zero at each bounce, keeping the sign KAGE gave it.
    c[GROUND] = (s16)(c[GROUND] + (c[KAGE] ? -step : step));
}

static void fly(WORK *w, s32 with_sound) {
    // A harder hit animates the piece two or three times as fast, but it still moves once a frame.
    s16 steps = w->dm_attlv <= 0 ? 1 : w->dm_attlv == 1 ? 2 : 3;
    for (s16 i = 0; i < steps; i++) char_move(w);
    move(w);
    if (w->cg_type == 255) return end_handling(w);
    // Rising pieces leave here, so they are neither landed nor tested against the screen's sides
    // until they fall.
    if (!falling(w)) return;
    if (y_of(w) <= w->cmwk[GROUND]) {
        w->xyz[1].cal = (s32)w->cmwk[GROUND] * 65536;
        return land(w, with_sound);
    }
    if (screen_x_range_check(w)) vanish(w);
}

static void run_kind(WORK *w) {
    s16 *c = w->cmwk;
    switch (w->routine_no[KIND]) {
    case 0:
        char_move(w);
        move(w);
        if (w->cg_type == 255) {
            reset_mvxy_data(w);
            end_handling(w);
        } else if (screen_x_range_check(w)) {
            vanish(w);
        }
        break;
    case 1: fly(w, 0); break;
    case 2:
    case 3:
        char_move(w);
        move(w);
        if (falling(w) && y_of(w) <= c[GROUND]) {
            w->xyz[1].cal = (s32)c[GROUND] * 65536;
            if (w->routine_no[KIND] == 3) {
                land(w, 0);
                // A kind 3 piece that bounced goes on as kind 1. One that came to its end already
                // has KIND_END, which must not be overwritten.
                if (w->routine_no[KIND] == 3) w->routine_no[KIND] = 1;
            } else {
                reset_mvxy_data(w);
                // Kind 2 stops dead and finishes as kind 0, which ends when the animation reports
                // 255.
                w->routine_no[KIND] = 0;
            }
            if (w->routine_no[KIND] != KIND_END && w->routine_no[STATE] == 1) char_move_cmja(w);
        }
        break;
    case 4:
        char_move(w);
        if (!synchronised(w)) break;
        // Zero means not started. The first synchronised frame counts 61 down to 60, so the
        // release comes on the 61st.
        if (c[SYNC_TIMER] == 0) c[SYNC_TIMER] = 61;
        if (--c[SYNC_TIMER] <= 0) {
            char_move_cmja(w);
            w->routine_no[KIND] = 0;
        }
        break;
    case 5:
        char_move(w);
        if (synchronised(w)) vanish(w);
        break;
    case 6:
        char_move(w);
        move(w);
        c[LIFE] -= 1;
        if (c[LIFE] <= c[BLINK_AT]) w->disp_flag = 2;
        if (c[LIFE] <= 0) vanish(w);
        break;
    case 7:
        char_move(w);
        if (synchronised(w)) end_handling(w);
        break;
    case 8: fly(w, 1); break;
    case KIND_END:
        // An end of 1 never counts down; the piece lies there until dead_f or Suicide removes it.
        if (c[DOA] >= 2 && --c[END_TIMER] <= 0) vanish(w);
        break;
    default: vanish(w); break;
    }
}

// Rising pieces take the high nibble's priority, falling ones the low one's.
static void take_priority(WORK *w) {
    const s16 *c = w->cmwk;
    const s16 use = falling(w) ? (c[PRI_USE] & 15) : ((c[PRI_USE] >> 4) & 15);
    const s16 off = falling(w) ? c[HZD] : c[HZR];
    // With 0xF1 and offsets 2 and 0, a rising piece gets 68 + 2 = 70 and a falling one 24 + 0 =
    // 24. The parent's priority is the copy taken at creation.
    const s16 base = use == 1 ? 24 : use == 15 ? 68 : c[PARENT_PRIO];
    w->my_priority = w->position_z = (s16)(base + off);
}

void effect_K2_move(WORK_Other *o) {
    WORK *w = &o->wu;
    switch (w->routine_no[STATE]) {
    case 0: first_move(w); break;
    case 1:
        if (w->dead_f || Suicide[0]) {
            vanish(w);
            break;
        }
        // A frozen car stops motion and timers, but the piece is still drawn below.
        if (!car_frozen()) run_kind(w);
        break;
    default: push_effect_work(w); return;
    }
    // A piece that has just had its first move is already in state 1 and is drawn on that same
    // frame.
    if (w->routine_no[STATE] != 1) return;
    take_priority(w);
    w->position_x = w->xyz[0].disp.pos;
    w->position_y = y_of(w);
    sort_push_request(w);
}
