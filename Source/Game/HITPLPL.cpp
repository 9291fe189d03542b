// Resolution of struck and caught slots: the dispatch by the kinds of the two
// objects, a fighter striking a fighter (with trades), the common path of a
// struck fighter with its reaction remaps, and throws.
#include "HITCHECK.h"

#include "EFFECT.h"
#include "Game.h"
#include "Grade.h"
#include "PLCNT.h"
#include "PLS01.h"
#include "Pow_Pow.h"
#include "PulPul.h"
#include "cmb_win.h"
#include "eff02.h"
#include "host/ks_port.h"

static s32 is_fighter(const WORK *wk) { return wk->work_id == 1; }
static s16 pixel_x(const WORK *wk) { return wk->xyz[0].disp.pos; }
static s16 pixel_y(const WORK *wk) { return wk->xyz[1].disp.pos; }
static s32 above_ground(const WORK *wk) { return pixel_y(wk) > 0; }

static void onto_ground(WORK *wk) {
    if (wk->xyz[1].cal < 0) wk->xyz[1].cal = 0;
}

// ---- Hit resolution by pairing ----------------------------------------------

// Remap readers: codes outside 32-127 stay as they are, with no flag.
static u16 remap(const u16 *table, u16 code) { return (code >= 32 && code < 128) ? table[code - 32] : code; }
static u8 remap_flag(const u8 *table, u16 code) { return (code >= 32 && code < 128) ? table[code - 32] : 0; }

u16 get_sky_nm_damage(u16 code) { return remap(sky_nm_damage_tbl, code); }
u16 get_sky_sp_damage(u16 code) { return remap(sky_sp_damage_tbl, code); }
u16 get_kagami_damage(u16 code) { return remap(kagami_damage_tbl, code); }
u16 get_grd_hand_damage(u16 code) { return remap(grd_hand_damage_tbl, code); }
u8 check_head_damage(u16 code) { return remap_flag(hddm_damage_tbl, code); }
u8 check_trunk_damage(u16 code) { return remap_flag(trdm_damage_tbl, code); }
u8 check_ttk_damage_request(u16 code) { return remap_flag(ttk_damage_req_tbl, code); }

u16 change_damage_attribute(u16 attribute, u16 code) {
    switch (attribute) {
    case 1:
        return remap(attr_flame_tbl, code);
    case 2:
        return remap(attr_thunder_tbl, code);
    case 3:
        return remap(attr_freeze_tbl, code);
    default:
        return code;
    }
}

void set_struck_status(s16 d) {
    s16 a = (s16)hs[d].dm_me;
    WORK *aw = q_hit_push[a];
    WORK *dw = q_hit_push[d];
    aw->hit_adrs = dw;
    aw->hit_work_id = (u8)dw->work_id;
    dw->dmg_adrs = aw;
    dw->dmg_work_id = (u8)aw->work_id;
    if (is_fighter(aw) && is_fighter(dw)) {
        player_at_vs_player_dm(a, d);
    } else if (is_fighter(aw)) {
        player_at_vs_effect_dm(a, d);
    } else if (!is_fighter(dw)) {
        effect_at_vs_effect_dm(a, d);
    } else if ((hs[d].flag.results & HS_STRIKER) && hs[d].my_hit == (u16)a) {
        // The fighter's own attack struck this effect: its hit wins and the
        // effect may hit later.
        aw->att_hit_ok = 1;
    } else {
        effect_at_vs_player_dm(a, d);
    }
}

void dm_reaction_init_set(WORK *as, PLW *ds) {
    WORK *dw = &ds->wu;
    u16 code = as->att.reaction;
    if ((code == 89 || code == 90) && ds->running_f == 1 && Dsas_dir_table[as->att.dir & 15] == 1) {
        s32 attacker_left = check_work_position(dw, as) != 0;
        if ((attacker_left && ds->move_distance < 0) || (!attacker_left && ds->move_distance > 0)) code = 99;
    }
    // One fighter's flame and freeze look the other way round when it faces right.
    s32 swapped = is_fighter(as) && ((PLW *)as)->player_number == 0 && as->rl_flag == 1;
    if (as->at_attribute == 2) {
        code = change_damage_attribute(2, code);
    } else if (as->at_attribute == 3) {
        code = change_damage_attribute(swapped ? 1 : 3, code);
        if (swapped) as->at_attribute = 1;
    } else if (as->at_attribute == 1) {
        code = change_damage_attribute(swapped ? 3 : 1, code);
        if (swapped) as->at_attribute = 3;
    }
    dw->routine_no[2] = (s16)code;
}

// 1 toward larger x, 0 toward smaller x, `tie` at equal positions.
static s8 side_of(const WORK *dw, const WORK *as, s8 tie) {
    if (pixel_x(dw) > pixel_x(as)) return 1;
    if (pixel_x(dw) < pixel_x(as)) return 0;
    return tie;
}

void setup_dm_rl(WORK *as, WORK *ds) {
    ds->dm_rl = as->rl_flag;
    if (is_fighter(as) && !check_ttk_damage_request(as->att.reaction) && (above_ground(ds) || (as->att.dipsw & 0x60)))
        ds->dm_rl = side_of(ds, as, as->rl_flag);
}

void setup_dm_rl_pldm(WORK *as, WORK *ds) {
    ds->dm_rl = as->rl_flag;
    if (above_ground(ds) && (as->att.dipsw & 0x02) && pixel_x(ds) != pixel_x(as)) ds->dm_rl = side_of(ds, as, 0);
}

// The ground reaction by posture and struck box, unless the attack keeps its own.
static u16 ground_reaction(WORK *as, PLW *ds, u16 code) {
    if (as->zu_flag) return code;
    if (ds->wu.pat_status > 31) return get_kagami_damage(code);
    u8 slot = ds->dm_point;
    if (slot <= 1) {
        if (check_head_damage(code)) code = get_kind_of_head_dm(as->dir_atthit, ds->wu.dm_rl);
        return code;
    }
    if (slot >= 4 && slot <= 7) code = get_grd_hand_damage(code);
    if (check_trunk_damage(code)) code = get_kind_of_trunk_dm(as->dir_atthit, ds->wu.dm_rl);
    return code;
}

static void clear_parry_run(PLW *ds) {
    s32 id = ds->wu.id & 1;
    paring_ctr_vs[Play_Type == 1 ? 1 : 0][id] = 0;
    paring_counter[id] = 0;
    paring_bonus_r[id] = 0;
}

// A blow through a guard that its chip broke (the chip was more than the
// fighter had left) knocks the fighter out when the damage is taken on its
// next frame, unless it is already out, a counter move on the struck slot
// takes the blow, or the fight's rules bar the knock-out. Such a chip death
// is no combo hit: the decision is made here, before the knock-out marks it.
static s32 chip_death_ahead(const PLW *ds) {
    const WORK *dw = &ds->wu;
    if (dw->dm_guard_success == -1 || ds->dead_flag) return 0;
    if (ds->atemi_flag == 2 && ds->dm_point == ds->atemi_point) return 0;
    if (dw->dm_nodeathattack || knock_out_barred(dw->id)) return 0;
    return dw->vital_new - dw->dm_vital < 0;
}

static void struck_hit(WORK *as, PLW *ds, s16 gddir, s32 air) {
    WORK *dw = &ds->wu;
    as->hf.hit.player = air ? 2 : 1;
    dw->kezurare_flag = 0;
    dm_reaction_init_set(as, ds);
    u16 code = (u16)dw->routine_no[2];
    if (air) code = (as->att.dipsw & 0x10) ? get_sky_sp_damage(code) : get_sky_nm_damage(code);
    else code = ground_reaction(as, ds, code);
    dw->routine_no[1] = 1;
    dw->routine_no[2] = (s16)code;
    dw->routine_no[3] = 0;
    grade_add_clean_hits(as);
    check_guard_miss(as, ds, (u8)gddir);
    effect_02_init(as, (s8)ds->dm_point, 1, dw->dm_rl);
    dm_status_copy(as, dw);
    same_dm_stop(as, dw);
    as->cmwk[8] += 1;
    as->cmwk[15] += 1;
    dw->dm_count_up += 1;
    onto_ground(dw);
    if (!chip_death_ahead(ds)) add_combo_work(as, ds);
    hit_pattern_extdat_check(as);
    if (ds->atemi_flag && ds->dm_point != ds->atemi_point) ds->atemi_flag = 0;
    clear_parry_run(ds);
}

static s32 in_the_air(const WORK *wk) { return above_ground(wk) || check_pat_status((WORK *)wk); }

void plef_at_vs_player_damage_union(WORK *as, PLW *ds, s16 gddir) {
    WORK *dw = &ds->wu;
    dw->dm_guard_success = -1;
    s32 stunned = ds->py != nullptr && ds->py->flag != 0;
    s32 air = in_the_air(dw);
    s32 r;
    if (ds->guard_flag != 3 && as->att.guard != 0 && !stunned) {
        r = air ? defense_sky(as, ds, gddir) : defense_ground(as, ds, gddir);
    } else if (dw->pat_status == 10 || (dw->pat_status == 12 && pixel_y(dw) <= 5)) {
        dw->xyz[1].cal = 0;
        air = 0;
        r = defense_ground(as, ds, gddir);
    } else if (dw->pat_status == 12) {
        air = 1;
        r = dw->routine_no[1] == 1 ? DEF_HIT : defense_sky(as, ds, gddir);
    } else if (dw->routine_no[1] == 1) {
        r = DEF_HIT;
    } else {
        r = air ? defense_sky(as, ds, gddir) : defense_ground(as, ds, gddir);
    }
    if (r == DEF_PARRY) set_paring_status(as, ds);
    else if (r == DEF_GUARD) set_guard_status(as, ds);
    else struck_hit(as, ds, gddir, air);
}

// ---- A fighter strikes a fighter ----------------------------------------------

// Trade rank of an attack: 3 beats everything, then 2, 1, 0.
static s32 trade_rank(const WORK *wk) {
    if (wk->att.dipsw & 0x40) return 3;
    if ((wk->att.dipsw & 0x20) || (wk->kind_of_waza & 0x04)) return 2;
    if (wk->kind_of_waza & 0x02) return 1;
    return 0;
}

void player_at_vs_player_dm(s16 a, s16 d) {
    WORK *aw = q_hit_push[a];
    PLW *ds = (PLW *)q_hit_push[d];
    s16 state = aw->routine_no[1];
    if ((hs[a].flag.results & HS_STRUCK) && hs[a].dm_me == (u16)d) {
        s32 ra = trade_rank(aw), rd = trade_rank(&ds->wu);
        // Both blows of a trade stand, each thrown from the state its fighter
        // was in when they met: the one resolved first has already put this
        // attacker into its damage routine.
        if (ra == rd) state = hit_pass_state[aw->id & 1];
        if (ra > rd) {
            hs[a].flag.results &= 0x1110;
            hs[d].flag.results &= 0x1101;
        } else if (ra < rd) {
            hs[a].flag.results &= (u16)~HS_STRIKER;
            hs[d].flag.results &= (u16)~HS_STRUCK;
            return;
        }
    }
    pp_pulpara_hit(aw);
    ds->dm_point = hs[d].dm_body;
    s16 g = get_guard_direction(aw, &ds->wu);
    setup_saishin_lvdir(ds, (u8)g);
    setup_dm_rl(aw, &ds->wu);
    cal_hit_mark_pos(aw, &ds->wu, a, d);
    set_damage_and_piyo_from((PLW *)aw, ds, state);
    plef_at_vs_player_damage_union(aw, ds, g);
}

// ---- Throw resolution ---------------------------------------------------------

// Decides a mutual grab; 1 when the thrower of this entry wins. A coin is
// Game_timer: the thrower wins on odd frames.
static s32 thrower_wins(PLW *cp, PLW *tp, s32 pending) {
    u8 mine = cp->wu.att.dipsw & 0x60, theirs = tp->wu.att.dipsw & 0x60;
    s32 coin = Game_timer & 1;
    if (mine & 0x40) return (theirs & 0x40) ? coin : 1;
    if (mine & 0x20) return (theirs & 0x40) ? 0 : (theirs & 0x20) ? coin : 1;
    if (theirs) return 0;
    switch (pending) {
    case 1:
        tp->hazusenai_flag = 1;
        return 1;
    case 2:
        cp->hazusenai_flag = 1;
        return 0;
    case 3:
        cp->hazusenai_flag = 1;
        tp->hazusenai_flag = 1;
        return coin;
    default:
        cp->cat_break_reserve = 1;
        tp->cat_break_reserve = 1;
        return coin;
    }
}

// The thrower's animation jumps to its forward or rear throw: forward when
// exactly one of "facing opposite ways" and "the victim is in a falling
// damage frame" holds.
static void start_throw(PLW *cp, const PLW *tp) {
    s32 opposite = (cp->wu.rl_flag != tp->wu.rl_flag);
    s32 falling = tp->wu.routine_no[1] == 1 && tp->wu.cg_type == 10;
    const UNK11 *cmd = (opposite != falling) ? &cp->wu.cmcf : &cp->wu.cmcr;
    cp->wu.routine_no[1] = cmd->koc;
    cp->wu.routine_no[2] = cmd->ix;
    cp->wu.char_index = cmd->pat;
    cp->wu.routine_no[3] = 0;
}

void set_caught_status(s16 d) {
    s16 c = (s16)hs[d].dm_me;
    PLW *cp = (PLW *)q_hit_push[c];
    PLW *tp = (PLW *)q_hit_push[d];
    WORK *cw = &cp->wu, *tw = &tp->wu;
    s32 pending = check_blocking_flag(cp, tp);
    if (hs[c].flag.results & HS_CAUGHT) {
        if (hs[c].dm_me != (u16)d) ks_fatal("hit: broken result link at slot %d", c);
        if (!thrower_wins(cp, tp, pending)) {
            hs[c].flag.results &= (u16)~HS_CATCHER;
            hs[d].flag.results &= (u16)~HS_CAUGHT;
            return;
        }
        hs[c].flag.results &= (u16)~HS_CAUGHT;
        hs[d].flag.results &= (u16)~HS_CATCHER;
    }
    cw->hit_adrs = tw;
    cw->hit_work_id = (u8)tw->work_id;
    tw->dmg_adrs = cw;
    tw->dmg_work_id = (u8)cw->work_id;
    tp->dm_point = 1;
    s16 g = get_guard_direction(cw, tw);
    setup_saishin_lvdir(tp, (u8)g);
    setup_dm_rl(cw, tw);
    set_catch_hit_mark_pos(cw, tw);
    set_damage_and_piyo(cp, tp);
    tw->dm_guard_success = -1;
    if (tp->guard_flag != 3 && cw->att.guard != 0 && (tp->py == nullptr || tp->py->flag == 0)) {
        s32 r = above_ground(tw) ? defense_sky(cw, tp, g) : defense_ground(cw, tp, g);
        if (r == DEF_PARRY) {
            set_paring_status(cw, tp);
            return;
        }
        if (r == DEF_GUARD) {
            set_guard_status(cw, tp);
            pp_pulpara_hit(cw);
            return;
        }
    }
    cw->hf.hit.player = in_the_air(tw) ? 2 : 1;
    start_throw(cp, tp);
    tw->kezurare_flag = 0;
    if (tp->guard_flag == 3 || (pending & 1)) tp->hazusenai_flag = 1;
    tw->routine_no[1] = 3;
    tw->routine_no[2] = cw->att.ng_type;
    tw->routine_no[3] = 0;
    cp->tsukami_f = 1;
    cp->tsukami_num = tp->player_number;
    tp->tsukamare_f = 1;
    grade_add_clean_hits(cw);
    check_guard_miss(cw, tp, (u8)g);
    if (cw->att.ng_type == 2) tw->xyz[1].disp.pos = cw->xyz[1].disp.pos;
    effect_02_init(cw, (s8)tp->dm_point, 1, tw->dm_rl);
    dm_status_copy(cw, tw);
    tw->dm_vital = 0;
    tw->dm_stop = 0;
    cw->hit_stop = 0;
    cw->cmwk[8] += 1;
    cw->cmwk[15] += 1;
    tw->dm_count_up += 1;
    hit_pattern_extdat_check(cw);
    clear_parry_run(tp);
    pp_pulpara_hit(cw);
}

void setup_catch_atthit(PLW *as, PLW *ds) {
    set_damage_and_piyo(as, ds);
    dm_status_copy(&as->wu, &ds->wu);
    ds->wu.dm_stop = 0;
    as->wu.hit_stop = 0;
}
