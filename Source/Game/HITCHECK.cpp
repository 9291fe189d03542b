// The end-of-frame hit check: every hit-capable object queues itself once a
// frame; after drawing has been requested the queue is tested box against
// box, throws first, at most one result is kept per object, and each result
// is handed to the resolution of struck and caught objects. What they set up
// acts from the next frame.
#include "HITCHECK.h"

#include <string.h>

#include "CMD_MAIN.h"
#include "EFFECT.h"
#include "PLCNT.h"
#include "SysDir.h"
#include "host/ks_port.h"

// Hurt-box slots of the object being hit: 0-3 body, 4-7 hand, 8-9 its own
// attack boxes 2 and 3, 10 the hosei box.
enum { HURT_SLOTS = 11, HOSEI_SLOT = 10 };

static s16 pixel_x(const WORK *wk) { return wk->xyz[0].disp.pos; }
static s16 pixel_y(const WORK *wk) { return wk->xyz[1].disp.pos; }

// A box's world left edge: boxes are authored for an owner facing left and
// mirrored about the position for one facing right.
static s16 box_left(const WORK *wk, const s16 *box) {
    if (wk->rl_flag) return (s16)(pixel_x(wk) - box[0] - box[1]);
    return (s16)(pixel_x(wk) + box[0]);
}

static s16 box_bottom(const WORK *wk, const s16 *box) { return (s16)(pixel_y(wk) + box[2]); }

static s32 box_present(const s16 *box) { return box != nullptr && box[1] != 0; }

// The x half of the box test; t is the distance from the attacker box's left
// edge to the defender box's right edge.
static s32 x_overlaps(WORK *wk1, WORK *wk2, s16 *hd1, s16 *hd2, s16 *t_out) {
    s16 t = (s16)(box_left(wk2, hd2) + hd2[1] - box_left(wk1, hd1));
    *t_out = t;
    return (u16)t < (u16)(hd1[1] + hd2[1]);
}

s32 hit_check_x_only(WORK *wk1, WORK *wk2, s16 *hd1, s16 *hd2) {
    s16 t;
    return x_overlaps(wk1, wk2, hd1, hd2, &t);
}

s16 hit_check_subroutine(WORK *wk1, WORK *wk2, s16 *hd1, s16 *hd2) {
    s16 t;
    if (!x_overlaps(wk1, wk2, hd1, hd2, &t)) return 0;
    s16 u = (s16)(box_bottom(wk1, hd1) + hd1[3] - box_bottom(wk2, hd2));
    if ((u16)u >= (u16)(hd1[3] + hd2[3])) return 0;
    s16 other = (s16)(hd1[1] + hd2[1] - t);
    return t < other ? t : other;
}

s32 check_pat_status(WORK *wk) { return wk->pat_status >= 14 && wk->pat_status <= 30; }

s32 check_normal_attack(u8 waza) {
    u32 row = waza / 8u;
    if (row >= sizeof sel_sp_ch_tbl) return 0;
    return sel_sp_ch_tbl[row] == 0;
}

s32 check_blocking_flag(PLW *as, PLW *ds) {
    s32 r = 0;
    if (ds->cp != nullptr && ds->cp->waza_flag[3] + ds->cp->waza_flag[4] != 0) r |= 1;
    if (as->cp != nullptr && as->cp->waza_flag[3] + as->cp->waza_flag[4] != 0) r |= 2;
    return r;
}

void hit_push_request(WORK *hpr_wk) {
    if (hpq_in > 30 || hpr_wk->cg_hit_ix == 0) return;
    q_hit_push[hpq_in] = hpr_wk;
    hpq_in += 1;
}

void clear_hit_queue(void) {
    hpq_in = 0;
    memset(mkm_wk, 0, sizeof mkm_wk);
    memset(q_hit_push, 0, sizeof q_hit_push);
    memset(hs, 0, sizeof hs);
}

// ---- Throw pass -------------------------------------------------------------

static s32 is_fighter(const WORK *wk) { return wk->work_id == 1; }

// Whether a throw may take this target in its current state.
static s32 catch_allowed(WORK *cw, WORK *tw) {
    if (cw->att.guard & 0x18) return 1;
    PLW *tp = (PLW *)tw;
    if (tp->tsukamarenai_flag) return 0;
    if (tw->routine_no[1] != 1 || tw->routine_no[3] == 0) return 1;
    if (cw->att.dipsw & 0x60) {
        u32 st = (u16)tw->routine_no[2];
        return tw->cg_type == 10 || (st < 32 && dm_oiuchi_catch[st] != 0);
    }
    return tw->routine_no[2] == 25;
}

void catch_hit_check(void) {
    for (s16 c = 0; c < hpq_in; c++) {
        WORK *cw = q_hit_push[c];
        if ((hs[c].flag.results & HS_CATCHER) || !is_fighter(cw) || cw->att_hit_ok == 0) continue;
        s16 *cat = cw->h_cat != nullptr ? cw->h_cat->cat_box : nullptr;
        if (!box_present(cat)) continue;
        for (s16 t = 0; t < hpq_in; t++) {
            if (t == c || (hs[t].flag.results & HS_CAUGHT)) continue;
            WORK *tw = q_hit_push[t];
            if (!is_fighter(tw)) continue;
            s16 *cau = tw->h_cau != nullptr ? tw->h_cau->cau_box : nullptr;
            if (!box_present(cau) || !catch_allowed(cw, tw)) continue;
            if (hit_check_subroutine(cw, tw, cat, cau) == 0) continue;
            hs[c].flag.results |= HS_CATCHER;
            hs[c].my_hit = (u16)t;
            hs[c].ah = cat;
            hs[t].flag.results |= HS_CAUGHT;
            hs[t].dm_me = (u16)c;
            hs[t].dh = cau;
            cw->att_hit_ok = 0;
            break;
        }
    }
}

// ---- Attack pass ------------------------------------------------------------

static const WORK_Other *as_effect(const WORK *wk) { return (const WORK_Other *)wk; }

static s32 reflected_effect(const WORK *wk) { return !is_fighter(wk) && as_effect(wk)->refrected; }

// Own effects and their owner never hit each other (a reflected effect may
// hit its owner); two effects of one owner never hit each other.
static s32 ownership_allows(const WORK *aw, const WORK *dw) {
    if (is_fighter(aw) && is_fighter(dw)) return 1;
    if (is_fighter(aw)) return as_effect(dw)->master_id != aw->id || as_effect(dw)->refrected;
    if (is_fighter(dw)) return dw->id != as_effect(aw)->master_id;
    return as_effect(aw)->master_id != as_effect(dw)->master_id;
}

static s32 target_mask_allows(const WORK *aw, const WORK *dw) {
    if ((dw->att.dipsw & 0x02) && (is_fighter(aw) || (aw->att.dipsw & 0x02))) return 1;
    if ((aw->att.dipsw & 0x02) && reflected_effect(dw)) return 1;
    return (aw->vs_id & dw->work_id) != 0;
}

static s16 *att_box(WORK *wk, s32 b) { return wk->h_att != nullptr ? wk->h_att->att_box[b] : nullptr; }

static void load_hurt_slots(WORK *dw) {
    for (s32 k = 0; k < 4; k++) {
        dmdat_adrs[k] = dw->h_bod != nullptr ? dw->h_bod->body_dm[k] : nullptr;
        dmdat_adrs[4 + k] = dw->h_han != nullptr ? dw->h_han->hand_dm[k] : nullptr;
    }
    dmdat_adrs[8] = att_box(dw, 2);
    dmdat_adrs[9] = att_box(dw, 3);
    dmdat_adrs[10] = dw->h_hos != nullptr ? dw->h_hos->hos_box : nullptr;
}

// A defender behind an attacker that faces its way (equal positions are not
// behind).
static s32 behind_same_facing(const WORK *aw, const WORK *dw) {
    if ((aw->rl_flag & 1) != (dw->rl_flag & 1)) return 0;
    if (aw->rl_flag) return pixel_x(dw) < pixel_x(aw);
    return pixel_x(dw) > pixel_x(aw);
}

static s32 slot_tried(const WORK *aw, const WORK *dw, s32 b, s32 k) {
    if (k < 4) return 1;
    if (k == HOSEI_SLOT)
        return (aw->att.dipsw & 0x40) && (dw->kind_of_waza & 0x60) == 0 && pcon_dp_flag == 0 && dw->pat_status != 38;
    if (k >= 8 && b >= 2) return 0;
    if (behind_same_facing(aw, dw)) return 0;
    if (aw->att.dipsw & 0x04) return k < 8 && dw->cg_ja.bhix != 0;
    return 1;
}

static void register_hit(s16 a, s16 d, s32 b, s32 k, s16 *abox, s16 overlap) {
    hs[a].flag.results |= HS_STRIKER;
    hs[a].my_hit = (u16)d;
    hs[a].my_att = (u8)b;
    hs[a].ah = abox;
    hs[d].flag.results |= HS_STRUCK;
    hs[d].dm_me = (u16)a;
    hs[d].dm_body = (u8)k;
    hs[d].dh = dmdat_adrs[k];
    mkm_wk[d] = overlap;
    q_hit_push[a]->att_hit_ok = 0;
}

// One attacker's boxes against the loaded hurt slots of d; 1 when the scan of
// d must end (the attacker already registered on it and reached a limb slot).
static s32 scan_attacker(s16 a, s16 d) {
    WORK *aw = q_hit_push[a];
    WORK *dw = q_hit_push[d];
    for (s32 b = 0; b < 4; b++) {
        s16 *abox = att_box(aw, b);
        if (!box_present(abox)) continue;
        for (s32 k = 0; k < HURT_SLOTS; k++) {
            if (!box_present(dmdat_adrs[k])) continue;
            if (k >= 4 && aw->att_hit_ok == 0) return 1;
            if (!slot_tried(aw, dw, b, k)) continue;
            s16 overlap = hit_check_subroutine(aw, dw, abox, dmdat_adrs[k]);
            if (overlap > mkm_wk[d]) register_hit(a, d, b, k, abox, overlap);
        }
    }
    return 0;
}

static s32 may_attack(s16 a, s16 d) {
    if (hs[a].flag.results & (HS_STRIKER | HS_CAUGHT | HS_CATCHER)) return 0;
    WORK *aw = q_hit_push[a];
    WORK *dw = q_hit_push[d];
    if (aw->cg_ja.atix == 0 || aw->att_hit_ok == 0) return 0;
    return ownership_allows(aw, dw) && target_mask_allows(aw, dw);
}

void attack_hit_check(void) {
    for (s16 d = 0; d < hpq_in; d++) {
        if (hs[d].flag.results & (HS_STRUCK | HS_CAUGHT | HS_CATCHER)) continue;
        load_hurt_slots(q_hit_push[d]);
        for (s16 a = 0; a < hpq_in; a++) {
            if (a == d || !may_attack(a, d)) continue;
            if (scan_attacker(a, d)) break;
        }
    }
}

// ---- Resolution -------------------------------------------------------------

// The handlers go on only with an intact link between the slot and the one
// that struck or caught it.
static void check_link(s16 ix, u16 bit_of_other) {
    u16 other = hs[ix].dm_me;
    if (other >= 32 || other >= (u16)hpq_in || (hs[other].flag.results & bit_of_other) == 0 || hs[other].my_hit != (u16)ix)
        ks_fatal("hit: broken result link at slot %d", ix);
}

s32 set_judge_result(void) {
    s32 resolved = 0;
    for (s16 i = 0; i < hpq_in && i < 32; i++) {
        if (hs[i].flag.results & HS_CAUGHT) {
            check_link(i, HS_CATCHER);
            set_caught_status(i);
            resolved = 1;
        } else if (hs[i].flag.results & HS_STRUCK) {
            check_link(i, HS_STRIKER);
            set_struck_status(i);
            resolved = 1;
        }
    }
    return resolved;
}

static s16 abs16(s16 v) { return v < 0 ? (s16)-v : v; }

static s32 fresh_fighter_trade_side(const PLW *p) {
    const WORK *w = &p->wu;
    return w->routine_no[1] == 1 && w->routine_no[3] == 0 && w->dmg_adrs != nullptr && w->dmg_adrs->work_id == 1;
}

void check_result_extra(void) {
    if (!fresh_fighter_trade_side(&plw[0]) || !fresh_fighter_trade_side(&plw[1])) return;
    aiuchi_flag = 1;
    s16 s0 = abs16(plw[0].wu.dm_stop), s1 = abs16(plw[1].wu.dm_stop);
    s16 stop = s0 > s1 ? s0 : s1;
    s16 quake = plw[0].wu.dm_quake > plw[1].wu.dm_quake ? plw[0].wu.dm_quake : plw[1].wu.dm_quake;
    for (s32 i = 0; i < 2; i++) {
        WORK *w = &plw[i].wu;
        if (stop != 0) {
            w->hit_stop = stop;
            w->hit_quake = quake;
        }
        w->dm_stop = 0;
        w->dm_quake = 0;
        w->dm_nodeathattack = 0;
    }
}

void hit_check_main_process(void) {
    aiuchi_flag = 0;
    if (hpq_in >= 2) {
        if (ca_check_flag) catch_hit_check();
        attack_hit_check();
    }
    if (set_judge_result()) check_result_extra();
    clear_hit_queue();
}

// ---- Hit-mark positions -----------------------------------------------------

// The middle of the overlap of two boxes, each placed by its owner.
static void overlap_middle(WORK *wk1, WORK *wk2, s16 *hd1, s16 *hd2, s16 *x, s16 *y) {
    s16 al = box_left(wk1, hd1), dl = box_left(wk2, hd2);
    s16 ar = (s16)(al + hd1[1]), dr = (s16)(dl + hd2[1]);
    s16 ab = box_bottom(wk1, hd1), db = box_bottom(wk2, hd2);
    s16 at = (s16)(ab + hd1[3]), dt = (s16)(db + hd2[3]);
    *x = (s16)(((ar < dr ? ar : dr) + (al > dl ? al : dl)) >> 1);
    *y = (s16)(((at < dt ? at : dt) + (ab > db ? ab : db)) >> 1);
}

// Mark indexes outside the offset table mark the overlap middle, as 0 does.
static s32 mark_by_offset(const WORK *as, s16 *x, s16 *y) {
    u32 ix = as->att.mkh_ix;
    if (ix == 0 || ix >= 108) return 0;
    s16 dx = hit_mark_hosei_table[ix][0];
    *x = (s16)(pixel_x(as) + (as->rl_flag ? -dx : dx));
    *y = (s16)(pixel_y(as) + hit_mark_hosei_table[ix][1]);
    return 1;
}

void cal_hit_mark_pos(WORK *as, WORK *ds, s16 ix2, s16 ix) {
    s16 x, y;
    if (!mark_by_offset(as, &x, &y)) {
        if (ix2 < 0 || ix2 >= 32 || ix < 0 || ix >= 32 || hs[ix2].ah == nullptr || hs[ix].dh == nullptr) return;
        overlap_middle(as, ds, hs[ix2].ah, hs[ix].dh, &x, &y);
    }
    as->hit_mark_x = x;
    as->hit_mark_y = y;
    as->hit_mark_z = (s16)(as->position_z - 8);
}

void set_catch_hit_mark_pos(WORK *as, WORK *ds) {
    s16 x, y;
    if (!mark_by_offset(as, &x, &y)) {
        if (as->h_cat == nullptr || ds->h_cau == nullptr) return;
        overlap_middle(as, ds, as->h_cat->cat_box, ds->h_cau->cau_box, &x, &y);
    }
    as->hit_mark_x = x;
    as->hit_mark_y = y;
}

void cal_hit_mark_position(WORK *wk1, WORK *wk2, s16 *hd1, s16 *hd2) {
    overlap_middle(wk1, wk2, hd1, hd2, &wk2->hit_mark_x, &wk2->hit_mark_y);
}

// The first of attack boxes 0-2 with a non-zero x offset, or none.
static s16 *first_offset_att_box(WORK *wk) {
    for (s32 b = 0; b < 3; b++) {
        s16 *box = att_box(wk, b);
        if (box != nullptr && box[0] != 0) return box;
    }
    return nullptr;
}

void get_target_att_position(WORK *wk, s16 *tx, s16 *ty) {
    *tx = pixel_x(wk);
    *ty = pixel_y(wk);
    s16 *box = first_offset_att_box(wk);
    if (box == nullptr) return;
    s16 cx = (s16)(box[0] + box[1] / 2);
    *tx = (s16)(wk->rl_flag ? *tx - cx : *tx + cx);
    *ty = (s16)(*ty + box[2] + box[3] / 2);
}

s16 get_att_head_position(WORK *wk) {
    s16 pos = pixel_x(wk);
    s16 *box = wk->cg_ja.atix != 0 ? first_offset_att_box(wk) : nullptr;
    if (box == nullptr) return pos;
    if (wk->rl_flag) {
        s16 x = (s16)(pos - box[0]);
        return x > pos ? x : pos;
    }
    s16 x = (s16)(pos + box[0]);
    return x < pos ? x : pos;
}

// ---- Red-parry windows ------------------------------------------------------

void make_red_blocking_time(s16 id, s16 ix, s16 num) {
    if (id < 0 || id > 1) return;
    s16 opt = omop_r_block_ix[id];
    s16 adj = blok_r_omake[(opt < 0 || opt > 3) ? 0 : opt];
    s16 other = (s16)(num - adj - 2), normal = (s16)(num - adj - 3);
    switch (ix) {
    case 3:
    case 4:
        grdb[id][0][ix - 3] = other;
        grdb[id][1][ix - 3] = normal;
        break;
    case 5:
        grdb2[id][0] = other;
        grdb2[id][1] = normal;
        break;
    default:
        break;
    }
}
