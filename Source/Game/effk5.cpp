// Effect K5: moves a fighter's body and hand hurt boxes from the boxes of its
// current animation frame to those of the next frame that names other boxes,
// over the frames in between, so that hit detection reads boxes that move
// instead of jumping.
#include "effk5.h"

#include <stddef.h>
#include <string.h>

#include "CALDIR.h"
#include "CHARSET.h"
#include "Game.h"
#include "Init.h"
#include "PLS02.h"

RAMBOD rambod[2];
RAMHAN ramhan[2];

enum { K5_ID = 205, K5_RECORDS = 8, K5_CLEARED = 10, K5_MAX_JUMPS = 5 };
enum { SUB_LOOK = 0, SUB_MOVE = 1, SUB_STILL = 2 };
// Set tables in file order.
enum { FIELD_HIIT = 16, FIELD_BODA = 17, FIELD_HANA = 18 };

// The list-7 buffer keeps its records behind the pool's own fields.
static MVJ *records_of(WORK_Other *ewk) {
    WORK *buf = EFFECT_SLOT(ewk->wu.dir_timer);
    return (MVJ *)((u8 *)buf + offsetof(WORK, routine_no));
}
static_assert(offsetof(WORK, routine_no) + sizeof(MVJ) * K5_CLEARED <= 3584, "K5 records fit a slot");

static PLW *fighter_of(WORK_Other *ewk) { return (PLW *)ewk->my_master; }

s32 effect_K5_init(PLW *wk) {
    if (Bonus_Game_Flag == 20) return -1;
    s16 ix = pull_effect_work(0);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    ewk->wu.be_flag = 1;
    ewk->wu.work_id = 16;
    ewk->wu.id = K5_ID;
    ewk->my_master = &wk->wu;
    ewk->master_work_id = wk->wu.work_id;
    ewk->master_id = wk->wu.id;
    ewk->master_player = wk->player_number;
    wk->waku_ram_index = ix;
    return 0;
}

// Each field is written once (K5 reloads both groups on every box change).
static void load_group(MVJ *m, const s16 (*box)[4], u16 group) {
    for (s32 i = 0; i < 4; i++) {
        m[i].index = group;
        m[i].rno = 0;
        memset(m[i].a, 0, sizeof m[i].a);
        memset(m[i].d, 0, sizeof m[i].d);
        if (box == nullptr) {
            memset(m[i].r, 0, sizeof m[i].r);
            continue;
        }
#pragma GCC unroll 4
        for (s32 k = 0; k < 4; k++) m[i].r[k] = (s32)((u32)(u16)box[i][k] << 16);
    }
}

static u16 hand_group(const UNK_0 *ja) { return (u16)(ja->bhix + ja->haix); }

// The fighter's box groups are read from its tables as they are now: a
// transformation rebinds them while the work lives.
static const UNK_1 *body_group(const WORK *f, u16 g) {
    return (const UNK_1 *)char_set_record(f, FIELD_BODA, f->body_adrs, g, sizeof(UNK_1));
}
static const UNK_2 *hand_group_boxes(const WORK *f, u16 g) {
    return (const UNK_2 *)char_set_record(f, FIELD_HANA, f->hand_adrs, g, sizeof(UNK_2));
}

// The 8 records from the fighter's current body and hand groups.
static void K5_init_data(WORK_Other *ewk, MVJ *m) {
    const WORK *f = ewk->my_master;
    const UNK_1 *b = body_group(f, f->cg_ja.boix);
    const UNK_2 *h = hand_group_boxes(f, hand_group(&f->cg_ja));
    load_group(m, b ? b->body_dm : nullptr, f->cg_ja.boix);
    load_group(m + 4, h ? h->hand_dm : nullptr, hand_group(&f->cg_ja));
}

// Motion kind of a value from the move-switch flags: 1 accelerating, 2
// decelerating, else constant; each pair of bits counts only with its gate.
static s16 motion_kind(u16 mf, s32 shift, u16 gate) {
    if ((mf & gate) == 0) return 0;
    s16 k = (s16)((mf >> shift) & 3);
    return (k == 1 || k == 2) ? k : 0;
}

// Speeds that bring one pair of values onto its targets in `n` frames, by
// the motion math of objects (a scratch work carries the pair).
static void pair_motion(MVJ *m, s32 v, s16 n, s16 t0, s16 t1, s16 k0, s16 k1) {
    WORK w;
    memset(&w, 0, sizeof w);
    w.xyz[0].cal = m->r[v];
    w.xyz[1].cal = m->r[v + 1];
    cal_all_speed_data(&w, n, t0, t1, k0, k1);
    m->r[v] = w.xyz[0].cal;
    m->r[v + 1] = w.xyz[1].cal;
    m->a[v] = w.mvxy.a[0].sp;
    m->a[v + 1] = w.mvxy.a[1].sp;
    m->d[v] = w.mvxy.d[0].sp;
    m->d[v + 1] = w.mvxy.d[1].sp;
}

static s16 whole(s32 v) { return (s16)(v >> 16); }

// Starts every box of a group that exists now toward the new group's box;
// an absent new box is a box of width and height 0 at the old box's centre.
static void start_group(MVJ *m, const s16 (*to)[4], u16 group, s16 n, u16 mf) {
    for (s32 i = 0; i < 4; i++) {
        MVJ *r = &m[i];
        r->index = group;
        if (whole(r->r[1]) == 0) continue;
        s16 tx, tw, ty, th;
        if (to[i][1] != 0) {
            tx = to[i][0], tw = to[i][1], ty = to[i][2], th = to[i][3];
        } else {
            tx = (s16)(whole(r->r[0]) + whole(r->r[1]) / 2);
            ty = (s16)(whole(r->r[2]) + whole(r->r[3]) / 2);
            tw = th = 0;
        }
        pair_motion(r, 0, n, tx, tw, motion_kind(mf, 10, 0x1000), motion_kind(mf, 2, 0x10));
        pair_motion(r, 2, n, ty, th, motion_kind(mf, 8, 0x1000), motion_kind(mf, 0, 0x10));
        r->rno = 1;
    }
}

// Starts the motion toward box set `hit` over `n` frames; 0 when the set or
// its groups lie outside the fighter's tables (no motion).
static s32 K5_decode_new_hit_index(WORK_Other *ewk, MVJ *m, u16 hit, s16 n) {
    const WORK *f = ewk->my_master;
    const UNK_0 *ja = (const UNK_0 *)char_set_record(f, FIELD_HIIT, f->hit_ix_table, hit, sizeof(UNK_0));
    if (ja == nullptr) return 0;
    const UNK_1 *body = body_group(f, ja->boix);
    const UNK_2 *hand = hand_group_boxes(f, hand_group(ja));
    if (body == nullptr || hand == nullptr) return 0;
    u16 mf = f->cg_ja.mf;
    if (m[0].index != ja->boix) start_group(m, body->body_dm, ja->boix, n, mf);
    if (m[4].index != hand_group(ja)) start_group(m + 4, hand->hand_dm, hand_group(ja), n, mf);
    return 1;
}

// Walks the frames after the current one: frames of the same box set add
// their duration; the first frame of another set starts the motion toward it
// when more than one frame is left. Reads only inside the stream's table.
static s16 get_okuri_time(WORK_Other *ewk, MVJ *m) {
    const WORK *f = ewk->my_master;
    if (f->cgd_type == 2 || (f->cg_ja.mf & 0x1010) == 0) return SUB_STILL;
    const s32 t = f->cgd_type;
    if (t <= 0) return SUB_STILL;
    const s64 words = char_stream_words(f);
    s32 n = f->cg_ctr;
    s32 jumps = 0;
    s64 p = f->cg_ix / t + 1;  // entry number of the next entry
    for (;;) {
        if (p < 0 || (words >= 0 && (p + 1) * t > words)) return SUB_STILL;
        const u32 *e = f->set_char_ad + p * t;
        u16 code = (u16)e[0];
        if (code > 255) {
            u16 hit = (u16)((e[2] >> 13) & 0x1FF);
            u8 dur = (u8)(code >> 8);
            if (hit == f->cg_hit_ix) {
                if (dur == 255) return SUB_STILL;
                n += dur;
                p += 1;
                continue;
            }
            if (n > 1 && K5_decode_new_hit_index(ewk, m, hit, (s16)n)) return SUB_MOVE;
            return SUB_STILL;
        }
        s8 cls = code < 125 ? k5_exc_check[code] : 1;
        if ((code == 49 || code == 50) && test_flag && ixbfw_cut) cls = 2;
        if (cls == 1) return SUB_STILL;
        if (cls == 2) {
            p += 1;
            continue;
        }
        if (++jumps >= K5_MAX_JUMPS) return SUB_STILL;
        s16 pat;
        memcpy(&pat, (const u8 *)e + 6, 2);
        if (code == 49) p = p + pat;
        else if (code == 50) p = p - pat;
        else p = (s64)pat - 1;
    }
}

static void K5_move_records(MVJ *m) {
    for (s32 i = 0; i < K5_RECORDS; i++) {
        if (m[i].rno != 1) continue;
        for (s32 k = 0; k < 4; k++) {
            m[i].r[k] += m[i].a[k];
            m[i].a[k] += m[i].d[k];
        }
    }
}

static void publish(WORK_Other *ewk, MVJ *m) {
    PLW *f = fighter_of(ewk);
    s32 side = ewk->master_id & 1;
    for (s32 i = 0; i < 4; i++) {
        for (s32 k = 0; k < 4; k++) {
            rambod[side].body_dm[i][k] = whole(m[i].r[k]);
            ramhan[side].hand_dm[i][k] = whole(m[i + 4].r[k]);
        }
    }
    f->wu.h_bod = &rambod[side];
    f->wu.h_han = &ramhan[side];
}

static void K5_first(WORK_Other *ewk) {
    s16 buf = pull_effect_work(7);
    if (buf == -1) {
        ewk->wu.routine_no[0] = 3;
        return;
    }
    WORK *b = EFFECT_SLOT(buf);
    b->be_flag = 1;
    b->id = K5_ID;
    ewk->wu.dir_timer = buf;
    MVJ *m = records_of(ewk);
    memset(m, 0, sizeof(MVJ) * K5_CLEARED);
    PLW *f = fighter_of(ewk);
    f->wu.K5_init_flag = 1;
    ewk->wu.dir_old = (s16)f->wu.cg_hit_ix;
    f->wu.h_bod = f->wu.body_adrs + f->wu.cg_ja.boix;
    f->wu.h_han = f->wu.hand_adrs + hand_group(&f->wu.cg_ja);
    K5_init_data(ewk, m);
    ewk->wu.routine_no[0] = 1;
}

static void K5_run(WORK_Other *ewk) {
    PLW *f = fighter_of(ewk);
    if (ewk->wu.dead_f || f->waku_ram_index != ewk->wu.myself) {
        ewk->wu.disp_flag = 0;
        ewk->wu.routine_no[0] = 2;
        return;
    }
    MVJ *m = records_of(ewk);
    if (f->wu.K5_exec_ok) {
        f->wu.K5_exec_ok = 0;
        if (f->wu.K5_init_flag || ewk->wu.dir_old != (s16)f->wu.cg_hit_ix) {
            f->wu.K5_init_flag = 0;
            ewk->wu.dir_old = (s16)f->wu.cg_hit_ix;
            K5_init_data(ewk, m);
            ewk->wu.routine_no[1] = SUB_LOOK;
        }
        switch (ewk->wu.routine_no[1]) {
        case SUB_LOOK: ewk->wu.routine_no[1] = get_okuri_time(ewk, m); break;
        case SUB_MOVE: K5_move_records(m); break;
        default: break;
        }
    }
    publish(ewk, m);
}

void effect_K5_move(WORK_Other *ewk) {
    switch (ewk->wu.routine_no[0]) {
    case 0: K5_first(ewk); return;
    case 1: K5_run(ewk); return;
    case 2:
        push_effect_work(EFFECT_SLOT(ewk->wu.dir_timer));
        ewk->wu.routine_no[0] = 3;
        return;
    default: push_effect_work(&ewk->wu); return;
    }
}
