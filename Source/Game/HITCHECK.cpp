// The end-of-frame hit check: every hit-capable object queues itself once a
// frame; after drawing has been requested the queue is tested box against
// box, throws first, at most one result is kept per object, and each result
// is handed to the resolution of struck and caught objects. What they set up
// acts from the next frame.
#include "HITCHECK.h"

#include <string.h>

#include "CHARSET.h"
#include "CMD_MAIN.h"
#include "EFFECT.h"
#include "Game.h"
#include "Grade.h"
#include "PLCNT.h"
#include "PLS01.h"
#include "PLS02.h"
#include "PLS03.h"
#include "SysDir.h"
#include "cmb_win.h"
#include "eff02.h"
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

// An effect never hits its owner, and its owner hits it only once it was
// reflected (a reflection hands the effect to the other side); two effects of
// one owner never hit each other.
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
// The end comes at slot 4 whether or not the defender has a box there: a
// defender with body boxes only would otherwise let a later attacker with a
// larger overlap take the hit that the first one in queue order already has.
static s32 scan_attacker(s16 a, s16 d) {
    WORK *aw = q_hit_push[a];
    WORK *dw = q_hit_push[d];
    for (s32 b = 0; b < 4; b++) {
        s16 *abox = att_box(aw, b);
        if (!box_present(abox)) continue;
        for (s32 k = 0; k < HURT_SLOTS; k++) {
            if (k >= 4 && aw->att_hit_ok == 0) return 1;
            if (!box_present(dmdat_adrs[k])) continue;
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
    hit_pass_state[0] = plw[0].wu.routine_no[1];
    hit_pass_state[1] = plw[1].wu.routine_no[1];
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

// ---- Defence decision: parry, guard or hit ----------------------------------

// A parry step that found no parry goes on to the guard.
enum { DEF_TRY_GUARD = -1 };

static s32 above_ground(const WORK *wk) { return wk->xyz[1].disp.pos > 0; }

static void onto_ground(WORK *wk) {
    if (wk->xyz[1].cal < 0) wk->xyz[1].cal = 0;
}

// The fighter whose options rule an attack: the attacker, or an effect's owner.
static PLW *attacking_fighter(WORK *as) {
    if (is_fighter(as)) return (PLW *)as;
    return &plw[((WORK_Other *)as)->master_id == 1 ? 1 : 0];
}

static s16 parry_timer(const PLW *ds, s32 slot) { return ds->cp != nullptr ? ds->cp->waza_flag[slot] : 0; }

static s32 lever_held(const PLW *ds, u16 bits) { return ds->cp != nullptr && (ds->cp->sw_lvbt & bits) != 0; }

void blocking_point_count_up(PLW *ds) {
    const WORK *w = &ds->wu;
    ds->kind_of_blocking = 0;
    if (w->routine_no[1] == 0 && w->routine_no[2] >= 31 && w->routine_no[2] <= 35) ds->kind_of_blocking = 1;
    if (w->routine_no[1] == 1 && w->routine_no[2] >= 4 && w->routine_no[2] <= 7) ds->kind_of_blocking = 2;
    if (ds->spmv_ng_flag & 0x80) grade_add_blocking(ds);
}

// A parry: an automatic one only happens without the input option, so only
// parries by input are graded.
static s32 parried(WORK *as, PLW *ds, s16 state, u8 result) {
    blocking_point_count_up(ds);
    ds->wu.routine_no[2] = state;
    as->hf.hit.player = result;
    ds->wu.kezurare_flag = 0;
    ds->wu.dm_vital = 0;
    return DEF_PARRY;
}

static s32 high_parry(WORK *as, PLW *ds) { return parried(as, ds, check_attbox_dir(ds) != 0 ? 32 : 31, 0x40); }

static s32 low_parry(WORK *as, PLW *ds) { return parried(as, ds, 33, 0x40); }

// A low parry of an attack that is not red.
static s32 low_parry_fresh(WORK *as, PLW *ds, u32 f) {
    if ((f & 0x200) || (as->jump_att_flag && (f & 0x800))) return DEF_TRY_GUARD;
    if (parry_timer(ds, 4) != 0) return low_parry(as, ds);
    if (!(f & 0x80)) return low_parry(as, ds);
    return DEF_TRY_GUARD;
}

static s32 ground_parry(WORK *as, PLW *ds, u8 o, s32 red) {
    u32 f = ds->spmv_ng_flag;
    s32 id = ds->wu.id & 1;
    s32 n = check_normal_attack(as->kind_of_waza);
    if (o & 0x02) {
        if (red) {
            if (f & 0x1000) return DEF_TRY_GUARD;
            if (parry_timer(ds, 3) >= grdb[id][n][0]) return high_parry(as, ds);
            if (!(f & 0x80)) return high_parry(as, ds);
            if ((o & 0x01) && parry_timer(ds, 4) >= grdb[id][n][1]) return low_parry(as, ds);
            return DEF_TRY_GUARD;
        }
        if (f & 0x100) return (o & 0x01) ? low_parry_fresh(as, ds, f) : DEF_TRY_GUARD;
        s16 w;
        if (as->jump_att_flag) {
            if (f & 0x800) return DEF_TRY_GUARD;
            w = parry_timer(ds, 12);
        } else {
            w = parry_timer(ds, 3);
        }
        if (w != 0) return high_parry(as, ds);
        if (!(f & 0x80)) return high_parry(as, ds);
        if ((o & 0x01) && !(f & 0x200) && parry_timer(ds, 4) != 0) return low_parry(as, ds);
        return DEF_TRY_GUARD;
    }
    if (red) {
        if (f & 0x1000) return DEF_TRY_GUARD;
        if (parry_timer(ds, 4) >= grdb[id][n][1]) return low_parry(as, ds);
        if (!(f & 0x80)) return low_parry(as, ds);
        return DEF_TRY_GUARD;
    }
    return low_parry_fresh(as, ds, f);
}

// Chip damage of a guard: 1 the guard stands, 2 the chip would knock the
// fighter out and the guard fails. A failed guard is a hit with the full
// damage computed before the decision, so the chip never replaces it then
// (the finishing blow's stop and the damage shown depend on it).
static s32 chip_damage(WORK *as, PLW *ds, s16 divisor, s16 state) {
    PLW *af = attacking_fighter(as);
    s16 full = ds->wu.dm_vital;
    ds->wu.kezurare_flag = 0;
    if (!(af->spmv_ng_flag & 0x8000)) {
        as->kezuri_pow = 0;
        ds->wu.dm_vital = 0;
        return DEF_GUARD;
    }
    if (as->kezuri_pow == 0 || ds->wu.dm_vital == 0) {
        ds->wu.dm_vital = 0;
        return DEF_GUARD;
    }
    ds->wu.kezurare_flag = 1;
    s16 d = (s16)(ds->wu.dm_vital / divisor);
    ds->wu.dm_vital = d < 1 ? 1 : d;
    if (ds->wu.dm_vital <= ds->wu.vital_new) return DEF_GUARD;
    if (as->no_death_attack || (af->spmv_ng_flag2 & 0x10000000)) {
        ds->wu.dm_vital = ds->wu.vital_new;
        return DEF_GUARD;
    }
    ds->wu.dm_guard_success = state;
    ds->wu.dm_vital = full;
    return DEF_HIT;
}

// The lever test of the guard option: the lever must point away from the
// attack (and, in the air, neither up nor down be held).
static s32 lever_fails(PLW *ds, s16 gddir, s32 red, s32 air) {
    u32 f = ds->spmv_ng_flag;
    if (ds->auto_guard || !(f & 0x40) || (!(f & 0x2000) && red)) return 0;
    if ((gddir & ds->saishin_lvdir) == 0 || lever_held(ds, 0x01)) return 1;
    return air && lever_held(ds, 0x02);
}

static s32 ground_guard(WORK *as, PLW *ds, s16 gddir, u8 o, s32 red) {
    u32 f = ds->spmv_ng_flag;
    if (!(o & 0x18) || (ds->guard_flag & 1) || (f & 0x10)) return DEF_HIT;
    if (lever_fails(ds, gddir, red, 0)) return DEF_HIT;
    s32 down = lever_held(ds, 0x02);
    s16 state;
    if ((o & 0x18) == 0x08) {
        if ((f & 0x40) && !down) return DEF_HIT;
        state = 6;
    } else if ((o & 0x18) == 0x10) {
        if ((f & 0x40) && down) return DEF_HIT;
        state = 5;
    } else {
        state = down ? 6 : 5;
    }
    if (state == 5 && check_attbox_dir(ds) == 0) state = 4;
    ds->wu.routine_no[2] = state;
    as->hf.hit.player = 0x10;
    return chip_damage(as, ds, as->kezuri_pow, state);
}

static s32 is_red(const PLW *ds) { return ds->guard_chuu >= 1 && ds->guard_chuu <= 4; }

static s32 may_parry(const PLW *ds) { return (ds->py == nullptr || ds->py->flag == 0) && !(ds->guard_flag & 2); }

s32 defense_ground(WORK *as, PLW *ds, s16 gddir) {
    if (ds->dead_flag) ds->guard_flag = 3;
    u8 o = as->att.guard;
    s32 red = is_red(ds);
    if (may_parry(ds) && (o & 0x03)) {
        s32 r = ground_parry(as, ds, o, red);
        if (r != DEF_TRY_GUARD) return r;
    }
    return ground_guard(as, ds, gddir, o, red);
}

static s32 air_parry(WORK *as, PLW *ds, s32 red) {
    u32 f = ds->spmv_ng_flag;
    s32 n = check_normal_attack(as->kind_of_waza);
    s16 w5 = parry_timer(ds, 5);
    if (red) {
        if (f & 0x1000) return DEF_TRY_GUARD;
        if (w5 >= grdb2[ds->wu.id & 1][n]) return parried(as, ds, 34, 0x80);
    } else {
        if (f & 0x400) return DEF_TRY_GUARD;
        if (w5 != 0) return parried(as, ds, 34, 0x80);
    }
    if (!(f & 0x80)) return parried(as, ds, 34, 0x80);
    return DEF_TRY_GUARD;
}

// The air chip divisor is half the ground one; a divisor that halves to 0
// keeps the ground divisor.
static s16 air_chip_divisor(s16 kezuri_pow) {
    s16 half = (s16)(kezuri_pow / 2);
    return half != 0 ? half : kezuri_pow;
}

s32 defense_sky(WORK *as, PLW *ds, s16 gddir) {
    if (ds->dead_flag) ds->guard_flag = 3;
    u8 o = as->att.guard;
    s32 red = is_red(ds);
    if (may_parry(ds) && (o & 0x04)) {
        s32 r = air_parry(as, ds, red);
        if (r != DEF_TRY_GUARD) return r;
    }
    if (!(o & 0x20) || (ds->guard_flag & 1) || (ds->spmv_ng_flag & 0x20)) return DEF_HIT;
    if (lever_fails(ds, gddir, red, 1)) return DEF_HIT;
    ds->wu.routine_no[2] = 7;
    as->hf.hit.player = 0x20;
    return chip_damage(as, ds, air_chip_divisor(as->kezuri_pow), 7);
}

void dm_status_copy(WORK *as, WORK *ds) {
    const UNK_7 *a = &as->att;
    ds->dm_attlv = a->level;
    ds->dm_impact = a->impact;
    ds->dm_dir = as->dir_atthit;
    ds->dm_stop = a->hs_you;
    ds->dm_quake = a->hs_you < 0 ? (s16)-a->hs_you : a->hs_you;
    ds->dm_weight = as->weight_level;
    ds->dm_butt_type = a->but_ix;
    ds->dm_zuru = as->att_zuru;
    ds->dm_attribute = as->at_attribute;
    ds->dm_ten_ix = as->at_ten_ix;
    ds->dm_koa = as->at_koa;
    ds->hm_dm_side = a->dmg_mark;
    ds->dm_work_id = as->work_id;
    ds->dm_arts_point = as->add_arts_point;
    ds->dm_kind_of_waza = as->kind_of_waza;
    ds->dm_nodeathattack = as->no_death_attack;
    ds->dm_jump_att_flag = as->jump_att_flag;
    if (is_fighter(as)) {
        ds->dm_plnum = ((PLW *)as)->player_number;
        ds->dm_exdm_ix = ((PLW *)as)->exdm_ix;
    } else {
        ds->dm_plnum = ((WORK_Other *)as)->master_player;
    }
    as->hit_stop = a->hs_me;
    as->meoshi_hit_flag = 1;
}

void same_dm_stop(WORK *as, WORK *ds) {
    if (!is_fighter(as) || !(as->att.dipsw & 0x01)) return;
    if (!above_ground(ds) && ds->vital_new - ds->dm_vital >= -2) return;
    s16 size = as->att.hs_me < 0 ? (s16)-as->att.hs_me : as->att.hs_me;
    ds->dm_stop = ds->dm_stop < 0 ? (s16)-size : size;
}

static s32 no_hit_stop(const WORK *as) { return as->att.hs_you == 0 && as->att.hs_me == 0; }

// The parry hit stop: both freeze, the attacker longer after a light ground
// normal.
static void parry_stop(WORK *as, WORK *ds) {
    s32 i = 2 * (ds->routine_no[2] - 31) + (above_ground(as) ? 1 : 0);
    s16 stop = 0;
    ds->dm_stop = 0;
    if (i == 0 || i == 2 || i == 4) {
        s32 k = as->kind_of_waza < 8 ? as->kind_of_waza / 2 : 4;
        stop = (s16)(16 + sel_hs_add_tbl[k]);
        ds->dm_stop = -15;
    } else if (i >= 1 && i <= 9) {
        stop = 16;
        ds->dm_stop = -15;
    }
    as->hit_stop = stop;
    as->hit_quake = stop;
    ds->dm_quake = 0;
}

// Points for a parry by input, growing with the parries in a row.
static void parry_bonus(PLW *ds) {
    if (Bonus_Game_Flag || !(ds->spmv_ng_flag & 0x80)) return;
    s32 id = ds->wu.id & 1;
    s32 pt = Play_Type == 1 ? 1 : 0;
    paring_bonus_r[id] = 1;
    u8 count = paring_ctr_vs[pt][id] + 1;
    if (count > 39) count = 39;
    paring_ctr_vs[pt][id] = count;
    paring_counter[id] = parisucc_pts[pt][count - 1];
}

void set_paring_status(WORK *as, PLW *ds) {
    WORK *dw = &ds->wu;
    if (no_hit_stop(as)) {
        dw->routine_no[2] = dw->old_rno[2];
        hit_pattern_extdat_check(as);
        return;
    }
    dw->routine_no[1] = 0;
    dw->routine_no[3] = 0;
    waza_compel_all_init2(ds);
    dm_status_copy(as, dw);
    dw->dm_piyo = 0;
    dw->cg_type = 0;
    parry_stop(as, dw);
    onto_ground(dw);
    dw->dm_arts_point = 0;
    if (is_fighter(as) && check_pat_status(as) && check_normal_attack(as->kind_of_waza)) remake_mvxy_PoGR(as);
    parry_bonus(ds);
    as->cmwk[8] += 1;
    hit_pattern_extdat_check(as);
}

void set_guard_status(WORK *as, PLW *ds) {
    WORK *dw = &ds->wu;
    if (no_hit_stop(as)) {
        dw->routine_no[2] = dw->old_rno[2];
        hit_pattern_extdat_check(as);
        return;
    }
    dw->routine_no[1] = 1;
    dw->routine_no[3] = 0;
    if (ds->spmv_ng_flag & 0x01000000) effect_02_init(as, (s8)ds->dm_point, 2, dw->dm_rl);
    dm_status_copy(as, dw);
    same_dm_stop(as, dw);
    onto_ground(dw);
    dw->dm_piyo = 0;
    as->cmwk[8] += 1;
    add_sp_arts_gauge_guard((PLW *)as);
    dw->dm_arts_point = 0;
    grade_add_guard_success(dw->id);
    hit_pattern_extdat_check(as);
}

// ---- Attacker follow-up after contact ---------------------------------------

// The contact data of the current frame can make the attacker's stream jump
// (to 1-based entry e & 0x3F) or step on.
static void contact_jump(WORK *as) {
    u8 e = as->cg_extdat;
    s32 v = (e & 0xC0) + ((e & 0x3F) != 0);
    if (v == 0x41) as->cg_ctr = 1;
    if (v == 0x41 || v == 0x01 || v == 0x81) {
        setup_comm_abbak(as);
        as->cg_next_ix = 0;
        if (v != 0x81) as->cg_extdat = 0;
        as->cg_ix = (s16)(((e & 0x3F) - 2) * as->cgd_type);
    }
    if (v == 0x40) {
        as->cg_ctr = 1;
        as->cg_extdat = 0;
    }
    if (v == 0x81 || v == 0x80) char_move_z(as);
}

// Attack numbers past the filter open nothing.
static u8 rno_filter(const WORK *wk) {
    s16 n = wk->routine_no[2];
    return (n >= 0 && n < 16) ? plpat_rno_filter[n] : 0;
}

static s32 ground_normal(const WORK *wk, u8 t) { return t == 1 || (t == 9 && wk->routine_no[3] == 1); }

// Opens the chain windows of a normal attack that made contact.
static void chain_step(PLW *pl, u8 *c, u16 *m) {
    WORK *wk = &pl->wu;
    u32 f2 = pl->spmv_ng_flag2;
    u8 k = wk->kow & 7;
    if (wk->routine_no[1] != 4 || wk->routine_no[2] < 0 || wk->routine_no[2] > 15) return;
    u8 t = rno_filter(wk);
    if (t == 2) {
        if ((f2 & 0x200000) || hikusugi_check(pl) != 0) return;
        *c |= 0x08;
        *m = pl->player_number == 7 ? chain_hidou_nm_air_table[k] : chain_normal_air_table[k];
    } else if (ground_normal(wk, t)) {
        if (!(f2 & 0x01000000)) *c |= 0x01;
        if (!(f2 & 0x02000000)) *c |= 0x02;
        if (!(f2 & 0x100000)) {
            *c |= 0x08;
            *m = pl->player_number == 4 ? chain_hidou_nm_ground_table[k] : chain_normal_ground_table[k];
        }
    }
}

static void filter_step(PLW *pl, u8 *c, u16 *m) {
    u8 t = rno_filter(&pl->wu);
    if (t == 2 || ground_normal(&pl->wu, t)) *c |= 0x60;
    chain_step(pl, c, m);
}

// The cancel windows a fighter's contact opens, by its chain options.
static void open_cancel_windows(PLW *pl) {
    WORK *wk = &pl->wu;
    u32 f2 = pl->spmv_ng_flag2;
    u8 k = wk->kow;
    u8 c = wk->cg_cancel;
    u16 m = wk->cg_meoshi;
    if ((f2 & 0x01) && (c & 0x08) && k <= 7) {
        if ((k & 0x06) || !(m & 0x110)) {
            c &= (u8)~0x08;
            m = 0;
        } else {
            m &= 0xF99F;
        }
        if (f2 & 0x04) chain_step(pl, &c, &m);
        else filter_step(pl, &c, &m);
    } else if (!(f2 & 0x08) && (k & 0x60)) {
        c |= 0x40;
    } else if (!(f2 & 0x02) && !(k & 0x60) && k > 7) {
        c |= 0x60;
    } else if (k <= 7) {
        if (f2 & 0x04) chain_step(pl, &c, &m);
        else filter_step(pl, &c, &m);
    }
    wk->cg_cancel = c;
    wk->cg_meoshi = m;
}

void hit_pattern_extdat_check(WORK *as) {
    contact_jump(as);
    if (is_fighter(as)) open_cancel_windows((PLW *)as);
}
