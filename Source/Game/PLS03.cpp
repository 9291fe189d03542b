// Action selection: one check per kind of action. A check that fires picks
// its action-select record, switches the fighter into the attack group and
// returns 1; one that does not changes nothing but the offered-action bits.
#include "PLS03.h"

#include "CHARSET.h"
#include "CMD_MAIN.h"
#include "Com_Sub.h"
#include "EFFECT.h"
#include "Game.h"
#include "Grade.h"
#include "PLCNT.h"
#include "PLS01.h"
#include "SysDir.h"
#include "sel_pl.h"

// Turns switch words and recognised command flags into a running action. The art, full-gauge and
// special checks pick a command slot, match its button strengths, fetch a record with slot_record
// and pass it to start_action; normals, throws and taunts pick theirs by button, lever or fighter.
// The gauge state in sa ties the checks together: a started art leaves ok at -1 and a full-gauge
// move leaves mp at -1, and either bars strength-3 specials while metamorphose is clear.
// chainex_check remembers, per side and slot minus 20, which command moves have started, so that
// restriction flags can refuse to chain the same slot again.
u8 chainex_check[2][36];
const ASSTBL *asstbl = &asstbl_data;

// Entries 0-15 are the buttons wanted; entries 16-31 are the wider masks under which the entry 16
// places lower must match exactly. exdt_holds relies on this pairing, so both halves must change
// together.
const s16 cmdshot_conv_tbl[32] = {
    0x10,  0x20,  0x40,  0x80,  0x100, 0x200, 0x400, 0x800, 0x110, 0x220, 0x440, 0x880, 0, 0, 0, 0,
    0x770, 0x770, 0x770, 0x780, 0x770, 0x770, 0x770, 0x870, 0x770, 0x770, 0x770, 0x880, 0, 0, 0, 0,
};
// Maps slot minus 20 to the second index of lv_9900: slots 20-27 give 0, 28-37 give 1, 38-45 give
// 2 and 46-55 give 3.
const s16 cmdixconv_table[36] = {
    0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
};
const u8 renda_status_table[4] = {0, 20, 32, 0};
const u8 nml_catch_h2_ok[2][20] = {
    {0},
    {0, 0, 0, 0, 0, 0, 0, 0x11, 0, 0x11, 0, 0, 0, 0, 0, 0x11, 0, 0, 0, 0},
};
// Index is the four lever bits, value the keypad digit: 0 gives 5 (neutral), 2 gives 2, 6 gives 1.
// Combinations with opposite directions give 0.
const s16 cnmc_conv_data[16] = {5, 8, 2, 0, 4, 7, 1, 0, 6, 9, 3, 0, 0, 0, 0, 0};
// Digits accepted per lever row, ended by -1. Rows 5, 10 and 11 fill all eight places and have no
// -1, so a reader must also stop at the row's width.
const s16 _cnmc_z_lever_data[16][8] = {
    {0, -1},
    {4, 1, 2, -1},
    {1, 2, 3, -1},
    {2, 3, 6, -1},
    {1, 4, 7, -1},
    {1, 2, 3, 4, 6, 7, 8, 9},
    {3, 6, 9, -1},
    {4, 7, 8, -1},
    {7, 8, 9, -1},
    {8, 9, 6, -1},
    {1, 3, 4, 5, 6, 7, 8, 9},
    {1, 2, 3, 4, 5, 6, 7, 9},
    {1, 4, 5, 7, -1},
    {3, 5, 6, 9, -1},
    {1, 4, 7, 3, 6, 9, -1},
    {1, 4, 7, 5, 3, 6, 9, -1},
};
// The second set of rows, chosen by bit 0x80 of the meoshi word. Rows 10 and 11 are full and carry
// no -1 either.
const s16 cnmc_Z_lever_data[16][6] = {
    {0, -1}, {1, -1}, {2, -1}, {3, -1}, {4, -1}, {5, -1}, {6, -1}, {7, -1},
    {8, -1}, {9, -1}, {4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6}, {4, 5, -1}, {5, 6, -1}, {4, 6, -1}, {4, 5, 6, -1},
};
// For rows 1-9 this undoes cnmc_conv_data: digit 1 gives lever bits 6, which that table turns back
// into 1.
const s16 gml_real_lever_data[16] = {0, 6, 2, 10, 4, 0, 8, 5, 1, 9, 0, 0, 4, 8, 4, 8};
const s16 rc_shot_conv[16] = {0x10, 0x20, 0x40, 0x70, 0x100, 0x200, 0x400, 0x700,
                              0x110, 0x220, 0x440, 0x770, 0, 0, 0, 0};
// A button's position here is also its column in the normal-attack tables, so the order must match
// them.
const u16 shot_refresh[6] = {0x10, 0x20, 0x40, 0x100, 0x200, 0x400};

enum {
    CAR_BONUS_STAGE = 20,
    // spmv_ng_flag
    NG_TAUNT = 0x1, NG_TAUNT_DECIDED = 0x2, NG_GROUND_SPECIAL = 0x10000000, NG_AIR_SPECIAL = 0x20000000,
    // The matching refusal for arts in the air is bit 31, which the code tests by reading the flag
    // word as a negative s32.
    NG_GROUND_ART = 0x40000000,
    // spmv_ng_flag2
    NG2_AIR_SPECIAL_LOW = 0x2, NG2_LEAP = 0x10, NG2_LEAP_BY_BUTTONS = 0x20, NG2_THROW = 0x100,
    NG2_ESCAPE = 0x400, NG2_ESCAPE_UPDOWN = 0x800, NG2_EX_SPECIAL = 0x1000, NG2_CHAIN_SPECIAL = 0x400000,
    NG2_CHAIN_ART = 0x800000,
    // btix
    BT_NO_BUTTON = 0x80, BT_ALWAYS = 0x100, BT_S3_NO_SPECIAL = 0x200, BT_S3_EX = 0x400, BT_GROUND_SHELL = 0x800,
    // BT_NO_BUTTON is a value of the whole low byte, which otherwise names the switch word to
    // read; the other names are independent bits above that byte.
    BT_DURING_ART = 0x1000, BT_AIR_FORWARD = 0x2000,
    // permited_koa
    PK_ART = 0x1, PK_SPECIAL = 0x2, PK_NORMAL = 0x4, PK_TARGET = 0x10, PK_RENDA = 0x20, PK_FULL = 0x40,
    PK_TAUNT = 0x80, PK_THROW = 0x100, PK_LEAP = 0x200,
};

static inline WORK_CP *cp_of(PLW *wk) { return wk->cp; }
static inline s16 height_of(const PLW *wk) { return wk->wu.xyz[1].disp.pos; }
static inline s16 vspeed_of(const PLW *wk) { return wk->wu.mvxy.a[1].real.h; }
// A number outside 0-19 falls back to row 0, which keeps lookups inside the twenty-row tables.
static inline s16 fighter_of(const PLW *wk) { return (wk->player_number >= 0 && wk->player_number < 20) ? wk->player_number : 0; }

// On the ground: below height 1, or standing on the car of the car stage.
static s32 on_ground(const PLW *wk) {
    return height_of(wk) < 1 || (Bonus_Game_Flag == CAR_BONUS_STAGE && wk->bs2_on_car);
}

// ---------------------------------------------------------------------------
// Starting an action

static void start_action(PLW *wk, const AS *as, s16 rno) {
    WORK *w = &wk->wu;
    setup_comm_back(w);
    // The record is kept by pointer, not copied, so the table it lies in must outlive the action.
    wk->as = as;
    // Group 4 is the attack group; the routine number selects the attack within it and the third
    // number restarts at its first step.
    w->routine_no[1] = 4;
    w->routine_no[2] = rno;
    w->routine_no[3] = 0;
    w->cg_type = 0;
    w->hf.hit_flag = 0;
    w->att_hit_ok = 0;
    // check_meoshi_cancel refuses while this is 0, so a fresh attack cannot chain on the hit of
    // the one before it.
    w->meoshi_hit_flag = 0;
    w->paring_attack_flag = 0;
}

// A command move begun out of an extra attack keeps half its momentum.
static void chainex_spat_cancel_kidou(PLW *wk) {
    WORK *w = &wk->wu;
    if (w->old_rno[1] != 4 || w->old_rno[2] <= 15) return;
    // Both speeds are read before setup_mvxy_data and written back after it, so the halved values
    // stand whatever that call loads. Only whole units survive and halves truncate toward zero: a
    // speed of -5 becomes -2 with no fraction.
    s16 vx = w->mvxy.a[0].real.h;
    s16 vy = w->mvxy.a[1].real.h;
    setup_mvxy_data(w, 10);
    w->mvxy.d[0].sp = 0;
    w->mvxy.a[0].sp = (s32)(vx / 2) << 16;
    w->mvxy.a[1].sp = (s32)(vy / 2) << 16;
}

static void mark_chain(PLW *wk, s16 slot) {
    if (slot >= 20 && slot < 56) chainex_check[wk->wu.id & 1][slot - 20] = 1;
}

// ---------------------------------------------------------------------------
// Button conditions

static u16 switch_word(WORK_CP *cp, u16 which) {
    switch (which) {
    case 1:
        return cp->sw_new;
    case 2:
        return cp->sw_old;
    case 3:
        return cp->sw_now;
    case 4:
        return cp->sw_off;
    case 5:
        return cp->sw_chg;
    case 6:
        return cp->old_now;
    // Selector 0, like any value not listed, reads sw_lvbt.
    default:
        return cp->sw_lvbt;
    }
}

static s32 exdt_holds(u16 sw, u16 v) {
    v &= 31;
    // For v below 16 mask and target are equal, so extra buttons do not matter: v = 8 needs 0x110
    // held. For v = 24 the mask is 0x770 and the target still 0x110, so a third button such as
    // 0x20 spoils it. Codes 12-15 and 28-31 compare 0 with 0 and always hold.
    return (sw & (u16)cmdshot_conv_tbl[v]) == (u16)cmdshot_conv_tbl[v & 15];
}

static s32 strength_holds(PLW *wk, s16 slot, s16 s) {
    WORK_CP *cp = cp_of(wk);
    return exdt_holds(switch_word(cp, cp->btix[slot] & 0xFF), cp->exdt[slot][s]);
}

// The record of a slot and strength in a fighter's special and super-art
// tables; null when the slot lies outside them.
static const AS *slot_record(PLW *wk, s16 table, s16 slot, s16 base, s16 s) {
    // Four records per slot, one for each strength: slot 30 with base 28 and strength 2 gives
    // entry 10.
    s32 entry = (slot - base) * 4 + s;
    if (entry < 0 || entry >= ASS_SLOT_RECORDS || table < 0 || table > 3) return nullptr;
    return &asstbl->lv_9900[fighter_of(wk)][table][entry];
}

// ---------------------------------------------------------------------------
// Super arts and full-gauge moves

typedef struct ArtSlot {
    s16 slot;
    s16 base;
    s32 ground;
} ArtSlot;

// The slot of an art or full-gauge move on the ground or in the air, after
// the restriction words; slot 0 when refused.
static ArtSlot art_slot(PLW *wk, u8 ground_ix, u8 air_ix) {
    ArtSlot a = {0, 0, on_ground(wk)};
    if (a.ground) {
        if (wk->spmv_ng_flag & NG_GROUND_ART) return a;
        // Slots 1-19 pass here but are turned down by art_strength, which starts at slot 20.
        if (ground_ix >= 1 && ground_ix <= 28) a.slot = ground_ix;
        a.base = 20;
    } else {
        if ((s32)wk->spmv_ng_flag < 0) return a;
        if (air_ix > 27 && air_ix < 56) a.slot = air_ix;
        a.base = 38;
    }
    return a;
}

// The strength an art's input gives, or -1.
static s16 art_strength(PLW *wk, s16 slot, s32 s3_allowed) {
    WORK_CP *cp = cp_of(wk);
    // Must come first: it rejects slot 0 and keeps the slot minus 20 index below inside
    // chainex_check.
    if (slot < 20 || slot >= CMD_SLOTS) return -1;
    if (chainex_check[wk->wu.id & 1][slot - 20] && (wk->spmv_ng_flag2 & NG2_CHAIN_ART)) return -1;
    if (cp->waza_flag[slot] == -1 || cp->waza_flag[slot] == 0) return -1;
    if ((cp->btix[slot] & 0xFF) == BT_NO_BUTTON) return -1;
    // Strength 3 needs both a flag on the slot and the caller's leave. If it fails, the ordinary
    // strengths are still tried, strongest first, so an input that fits several gives the highest.
    if ((cp->btix[slot] & (BT_S3_NO_SPECIAL | BT_S3_EX)) && s3_allowed && strength_holds(wk, slot, 3)) return 3;
    for (s16 s = 2; s >= 0; s--) {
        if (strength_holds(wk, slot, s)) return s;
    }
    return -1;
}

static void start_art(PLW *wk, const ArtSlot *a, s16 s) {
    WORK_CP *cp = cp_of(wk);
    const AS *as = slot_record(wk, cmdixconv_table[a->slot - 20], a->slot, a->base, s);
    // The routine number comes from the recognised command, not from the record's own r_no as it
    // does for normals, throws and taunts.
    start_action(wk, as, cp->waza_r[a->slot][s]);
    wk->wu.cg_cancel = 0;
    wk->cancel_timer = 0;
    waza_compel_all_init2(wk);
    mark_chain(wk, a->slot);
    chainex_spat_cancel_kidou(wk);
}

s32 check_super_arts_attack_dc(PLW *wk) {
    SA_WORK *sa = wk->sa;
    if (sa->ok != 1 || pcon_dp_flag) return 0;
    ArtSlot a = art_slot(wk, sa->nmsa_g_ix, sa->nmsa_a_ix);
    // art_slot reports a refusal and an unset slot alike as 0. Testing the restriction again keeps
    // the offer bit below from being set for a barred art, while an unset slot still sets it.
    if ((a.ground && (wk->spmv_ng_flag & NG_GROUND_ART)) || (!a.ground && (s32)wk->spmv_ng_flag < 0)) return 0;
    if (wk->cancel_timer == 0) wk->permited_koa |= PK_ART;
    if (a.slot == 0) return 0;
    s16 s = art_strength(wk, a.slot, sa->ex4th_full == 0 || sa->mp == 1);
    // The strength test has to stay on the left: a slot below 20 yields -1 there, before slot
    // minus 20 is used as a table index.
    if (s < 0 || slot_record(wk, cmdixconv_table[a.slot - 20], a.slot, a.base, s) == nullptr) return 0;
    start_art(wk, &a, s);
    // From here the art counts as in use: this check needs 1, and BT_DURING_ART specials look for
    // exactly this -1.
    sa->ok = -1;
    sa->ex4th_exec = s == 3 ? sa->ex4th_full : 0;
    return 1;
}

s32 check_super_arts_attack(PLW *wk) {
    SA_WORK *sa = wk->sa;
    s16 id = wk->wu.id & 1;
    s32 fired = 0;
    // With cmd_sel set, the arts are selected one after another and each is tested with this
    // frame's input. The first to fire stays selected; if none does, the last one tried, 2,
    // remains. The ok test keeps the selection from being switched while an art is in use.
    if (!cmd_sel[id]) {
        fired = check_super_arts_attack_dc(wk);
    } else if (sa->ok != -1) {
        for (s8 art = 0; art < 3 && !fired; art++) {
            Super_Arts[id] = art;
            set_super_arts_status_dc(id);
            fired = check_super_arts_attack_dc(wk);
        }
    }
    if (fired) sa->gt2 = sa->gauge_type;
    return fired;
}

static s32 full_gauge(PLW *wk, u8 ground_ix, u8 air_ix, s16 always) {
    SA_WORK *sa = wk->sa;
    if (sa->mp != 1 || pcon_dp_flag) return 0;
    ArtSlot a = art_slot(wk, ground_ix, air_ix);
    if ((a.ground && (wk->spmv_ng_flag & NG_GROUND_ART)) || (!a.ground && (s32)wk->spmv_ng_flag < 0)) return 0;
    if (wk->cancel_timer == 0) wk->permited_koa |= PK_FULL;
    if (a.slot == 0) return 0;
    // A nonzero always narrows the check to slots flagged BT_ALWAYS; with 0 the flag is not
    // consulted.
    if (always && !(cp_of(wk)->btix[a.slot] & BT_ALWAYS)) return 0;
    s16 s = art_strength(wk, a.slot, 1);
    if (s < 0 || slot_record(wk, cmdixconv_table[a.slot - 20], a.slot, a.base, s) == nullptr) return 0;
    start_art(wk, &a, s);
    sa->mp = -1;
    return 1;
}

s32 check_full_gauge_attack(PLW *wk, s16 always) {
    return full_gauge(wk, wk->sa->exsa_g_ix, wk->sa->exsa_a_ix, always);
}

s32 check_full_gauge_attack2(PLW *wk, s16 always) {
    return full_gauge(wk, wk->sa->exs2_g_ix, wk->sa->exs2_a_ix, always);
}

s32 execute_super_arts(PLW *wk) {
    SA_WORK *sa = wk->sa;
    // Starts the selected art with no command or button test, always at strength 0. Gauge type 3
    // is the one kind let through while pcon_dp_flag is set.
    if (pcon_dp_flag && sa->gauge_type != 3) return 0;
    ArtSlot a = {0, 0, on_ground(wk)};
    if (a.ground) {
        // art_strength is not called here, so these bounds are what keep slot minus 20 within
        // cmdixconv_table: 0-8 on the ground, 8-35 in the air.
        if ((wk->spmv_ng_flag & NG_GROUND_ART) || sa->ok != 1 || sa->nmsa_g_ix > 28 || sa->nmsa_g_ix < 20) return 0;
        a.slot = sa->nmsa_g_ix;
        a.base = 20;
    } else {
        if ((s32)wk->spmv_ng_flag < 0 || sa->ok != 1 || sa->nmsa_a_ix < 28 || sa->nmsa_a_ix >= 56) return 0;
        a.slot = sa->nmsa_a_ix;
        a.base = 38;
    }
    if (slot_record(wk, cmdixconv_table[a.slot - 20], a.slot, a.base, 0) == nullptr) return 0;
    wk->permited_koa |= PK_ART;
    start_art(wk, &a, 0);
    sa->ex4th_exec = 0;
    sa->ok = -1;
    sa->gt2 = sa->gauge_type;
    return 1;
}

// ---------------------------------------------------------------------------
// Special moves

static s32 special_slot_usable(PLW *wk, s16 slot, s32 ground) {
    WORK_CP *cp = cp_of(wk);
    u16 bt = cp->btix[slot];
    if (chainex_check[wk->wu.id & 1][slot - 20] && (wk->spmv_ng_flag2 & NG2_CHAIN_SPECIAL)) return 0;
    // -1 needs its own refusal because the final test accepts any nonzero flag.
    if (cp->waza_flag[slot] == -1) return 0;
    if (ground && (bt & BT_GROUND_SHELL) && shell_live_check(wk, slot)) return 0;
    // Such a move exists only while an art is in use, and not while metamorphose is set.
    if ((bt & BT_DURING_ART) && !(wk->metamorphose == 0 && wk->sa->ok == -1)) return 0;
    if (!ground && (bt & BT_AIR_FORWARD) && wk->wu.mvxy.a[0].sp < 0) return 0;
    return cp->waza_flag[slot] != 0;
}

// The allowed strength of a usable slot, or -1. A strength-3 move that
// spends a charge takes it here.
static s16 special_strength(PLW *wk, s16 slot, s32 ground) {
    WORK_CP *cp = cp_of(wk);
    SA_WORK *sa = wk->sa;
    u16 bt = cp->btix[slot];
    s32 no_special = (wk->spmv_ng_flag & (ground ? NG_GROUND_SPECIAL : NG_AIR_SPECIAL)) != 0;
    if ((bt & (BT_S3_NO_SPECIAL | BT_S3_EX)) && strength_holds(wk, slot, 3)) {
        // Without BT_S3_NO_SPECIAL, strength 3 is exempt from the ban on specials, which is why
        // the ban is applied to the lower strengths only afterwards.
        s32 ok = !((bt & BT_S3_NO_SPECIAL) && no_special);
        if (!wk->metamorphose) {
            ok = ok && sa->mp != -1 && sa->ok != -1;
            if (ok && (bt & BT_S3_EX)) ok = !(wk->spmv_ng_flag2 & NG2_EX_SPECIAL) && sa->ex == 1;
            // The charge is spent during the test, before the action starts, so call this only
            // when a returned strength will be used. The caller's ten slots from 28 or 46 always
            // map to entries 0-39, so the record lookup that follows cannot fail.
            if (ok && (bt & BT_S3_EX)) sa->ex = -1;
        } else {
            ok = ok && !(bt & BT_S3_EX);
        }
        // A refused strength 3 is not the end: the same press may still satisfy strength 2, 1 or
        // 0.
        if (ok) return 3;
    }
    if (no_special) return -1;
    for (s16 s = 2; s >= 0; s--) {
        if (strength_holds(wk, slot, s)) return s;
    }
    return -1;
}

s32 check_special_attack(PLW *wk) {
    WORK_CP *cp = cp_of(wk);
    // Set ahead of the refusals below, so the bit says specials were on offer, not that one was
    // possible.
    if (wk->cancel_timer == 0) wk->permited_koa |= PK_SPECIAL;
    if (pcon_dp_flag) return 0;
    s32 ground = on_ground(wk);
    s16 first = ground ? 28 : 46;
    if (!ground && (wk->spmv_ng_flag2 & NG2_AIR_SPECIAL_LOW) && vspeed_of(wk) > 0 && height_of(wk) <= 31) return 0;
    // Lower slots win: when several commands are complete in one frame, the first that passes is
    // started and the rest are not looked at.
    for (s16 slot = first; slot < first + 10; slot++) {
        if (!special_slot_usable(wk, slot, ground)) continue;
        s16 s;
        if ((cp->btix[slot] & 0xFF) == BT_NO_BUTTON) {
            // Slots without a button start by command alone, at strength 0, and only in the air.
            if (ground) continue;
            s = 0;
        } else {
            s = special_strength(wk, slot, ground);
            if (s < 0) continue;
        }
        const AS *as = slot_record(wk, ground ? 1 : 3, slot, first, s);
        if (as == nullptr) continue;
        start_action(wk, as, cp->waza_r[slot][s]);
        // Keeps bit 0x40 and drops every other cancel permission of the previous action.
        wk->wu.cg_cancel &= 0x40;
        wk->cancel_timer = 0;
        waza_flag_clear_only_1(wk->wu.id, slot);
        grade_add_command_waza(wk->wu.id);
        mark_chain(wk, slot);
        chainex_spat_cancel_kidou(wk);
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Normal attacks

static s32 height_test(const PLW *wk, s16 e) {
    s16 y = height_of(wk);
    if (e == 0) return 1;
    // A negative limit is a ceiling and a positive one a floor: -40 means height 40 or lower, 40
    // means height 40 or higher, and 0 accepts any height.
    if (e < 0) return y + e <= 0;
    return y >= e;
}

static s16 distance(s16 a, s16 b) {
    s16 d = (s16)(a - b);
    return d < 0 ? (s16)-d : d;
}

// On the car stage the human side measures to the car's push box: the box
// of the car owner's row, its centre, less half its width.
static s16 range_to_car(const WORK *wk, WORK *car) {
    const WORK_Other *o = (const WORK_Other *)car;
    const s16 *box = char_push_box(car, sel_hosei_tbl_ix[o->master_player] + 1);
    // The box is mirrored when the car is flipped. With the car at 500, offset -40 and width 100,
    // the left edge is 460 unflipped and 440 flipped.
    s16 left = car->rl_flag ? (s16)(car->xyz[0].disp.pos - box[0] - box[1]) : (s16)(car->xyz[0].disp.pos + box[0]);
    s16 centre = (s16)(left + box[1] / 2);
    // Distance to the near side of the box, so it turns negative once the fighter is inside it.
    return (s16)(distance(wk->xyz[0].disp.pos, centre) - box[1] / 2);
}

s16 get_em_body_range(WORK *wk) {
    WORK *em = wk->target_adrs;
    if (Bonus_Game_Flag == CAR_BONUS_STAGE && wk->operator_ != 0 && em->my_effadrs != nullptr &&
        em->my_effadrs->hosei_adrs != nullptr)
        return range_to_car(wk, em->my_effadrs);
    s16 d = distance(wk->xyz[0].disp.pos, em->xyz[0].disp.pos);
    // The first box value is added with its sign, so a negative offset shortens the distance to
    // the body's edge. Without a box table the distance stays centre to centre.
    if (em->hosei_adrs != nullptr) d = (s16)(d + char_push_box(em, 1)[0]);
    return d;
}

s32 hikusugi_check(PLW *wk) { return wk->wu.mvxy.a[1].real.h < 0 && wk->wu.xyz[1].disp.pos < 16; }

s32 decode_wst_data(PLW *wk, u16 cmd, u16 cmd_ex) {
    if (cmd == 0) return 0;
    u16 n = cmd & 0x0F;
    u16 lever = cp_of(wk)->sw_new & 0x0F;
    s16 v = vspeed_of(wk);
    s16 e = (s16)cmd_ex;
    // Two lever tests: shares accepts any common direction, so a diagonal passes, while equals
    // wants exactly the given bits.
    s32 shares = (lever & n) != 0;
    s32 equals = lever == n;
    // The top four bits choose the test, the low four the lever, and cmd_ex carries the height
    // limit. For example 0x9002 with 0xFFE0 needs no upward speed, lever exactly 2 and height 32
    // or lower.
    switch (cmd & 0xF000) {
    case 0x1000:
        return v <= 0 && height_test(wk, e);
    case 0x2000:
        return v > 0 && height_test(wk, e);
    case 0x3000:
        return height_test(wk, e);
    case 0x4000:
        return shares;
    case 0x5000:
        return v <= 0 && height_test(wk, e) && shares;
    case 0x6000:
        return v > 0 && height_test(wk, e) && shares;
    case 0x7000:
        return shares && height_test(wk, e);
    case 0x8000:
        return equals;
    case 0x9000:
        return v <= 0 && equals && height_test(wk, e);
    case 0xA000:
        return v > 0 && equals && height_test(wk, e);
    case 0xB000:
        return equals && height_test(wk, e);
    default:
        // A distance: the kinds above 0xB000 compare against the whole word,
        // which no range reaches.
        return (s32)get_em_body_range(&wk->wu) >= (s32)cmd;
    }
}

// Button index of the strongest button pressed this frame, or -1.
static s16 pressed_button(u16 sw) {
    static_assert(sizeof shot_refresh == 12);
    // Third button of each group first, then the second, then the first; within a pair the
    // 0x10-0x40 group wins. Pressing 0x410 gives index 5, and 0x110 gives index 0.
    const s16 order[6] = {2, 5, 1, 4, 0, 3};
    for (s16 i = 0; i < 6; i++) {
        if (sw & shot_refresh[order[i]]) return order[i];
    }
    return -1;
}

s32 check_nm_attack(PLW *wk) {
    WORK *w = &wk->wu;
    WORK_CP *cp = cp_of(wk);
    wk->permited_koa |= PK_NORMAL;
    s16 b = pressed_button(cp->sw_now);
    if (b < 0) return 0;
    const u16(*cond)[6][2];
    const AS(*rows)[6][3];
    switch (w->pat_status) {
    case 14:
    case 20:
    case 26:
        cond = asstbl->lv_3000, rows = asstbl->lv_3010;
        break;
    case 16:
    case 22:
    case 28:
        cond = asstbl->lv_2000, rows = asstbl->lv_2010;
        break;
    case 18:
    case 24:
    case 30:
        cond = asstbl->lv_4000, rows = asstbl->lv_4010;
        break;
    default:
        if (!on_ground(wk)) return 0;
        if (cp->sw_lvbt & 2) {
            cond = asstbl->lv_1000, rows = asstbl->lv_1010;
        } else {
            cond = asstbl->lv_0000, rows = asstbl->lv_0010;
        }
        break;
    }
    // The tables themselves tell jump from ground attacks; a falling fighter at height 15 or lower
    // gets no jump attack.
    s32 jump = cond != asstbl->lv_0000 && cond != asstbl->lv_1000;
    if (jump && vspeed_of(wk) < 0 && height_of(wk) <= 15) return 0;
    s16 f = fighter_of(wk);
    u16 cmd = cond[f][b][0];
    u16 ex = cond[f][b][1];
    s16 variant = 0;
    // The first condition gives variant 2. Failing that, the second word is tried as a condition
    // of its own for variant 1: with the pair 0 and 0x30, variant 1 is used at range 48 or more
    // and variant 0 closer in.
    if (cmd != 0 && decode_wst_data(wk, cmd, ex)) {
        variant = 2;
    } else if (ex != 0 && decode_wst_data(wk, ex, ex)) {
        variant = 1;
    }
    const AS *as = &rows[f][b][variant];
    start_action(wk, as, as->r_no);
    w->cg_cancel &= 0xF8;
    // check_renda_cancel later compares the press with this button.
    wk->current_attack = (s16)shot_refresh[b];
    return 1;
}

// ---------------------------------------------------------------------------
// Throws, leap attacks, taunts

static s16 lever_index(u16 sw_new) {
    // Bit 4 is tested first, so it wins if both directions are on.
    if (sw_new & 4) return 1;
    if (sw_new & 8) return 2;
    return 0;
}

s32 check_catch_attack(PLW *wk) {
    WORK_CP *cp = cp_of(wk);
    if (pcon_dp_flag || (wk->spmv_ng_flag2 & NG2_THROW)) return 0;
    wk->permited_koa |= PK_THROW;
    if (!cp->ca14) return 0;
    s16 ix = lever_index(cp->sw_new);
    const AS *as;
    if (wk->wu.pat_status >= 14 && wk->wu.pat_status <= 30) {
        // In the air only fighters 7, 9 and 15 have the bit, and they must be at height 24 or
        // more.
        if (!(nml_catch_h2_ok[1][fighter_of(wk)] & 0x10) || height_of(wk) <= 23) return 0;
        as = &asstbl->lv_B010[ix];
    } else {
        if (cp->sw_lvbt & 3) return 0;
        as = &asstbl->lv_A010[ix];
    }
    start_action(wk, as, as->r_no);
    wk->wu.cg_cancel = 0;
    wk->cancel_timer = 0;
    return 1;
}

s32 check_leap_attack(PLW *wk) {
    WORK_CP *cp = cp_of(wk);
    if ((wk->spmv_ng_flag2 & NG2_LEAP) || pcon_dp_flag) return 0;
    wk->permited_koa |= PK_LEAP;
    s32 input;
    if (wk->spmv_ng_flag2 & NG2_LEAP_BY_BUTTONS) {
        // The alternative input needs a neutral lever and does not look at command 14, though the
        // routine number below is still taken from it.
        input = cp->ca25 && (cp->sw_lvbt & 0x0F) == 0;
    } else {
        input = cp->waza_flag[14] > 0 && (cp->sw_now & 0x770);
    }
    if (!input || !on_ground(wk)) return 0;
    const AS *as = &asstbl->lv_D010[fighter_of(wk)];
    start_action(wk, as, cp->waza_r[14][0]);
    wk->cancel_timer = 0;
    return 1;
}

s32 check_chouhatsu(PLW *wk) {
    WORK_CP *cp = cp_of(wk);
    if ((wk->spmv_ng_flag & NG_TAUNT) || ((wk->spmv_ng_flag & NG_TAUNT_DECIDED) && pcon_dp_flag) ||
        height_of(wk) > 0) {
        return 0;
    }
    wk->permited_koa |= PK_TAUNT;
    u16 lever = cp->sw_lvbt & 0x0F;
    // The lever must be neutral, except that fighter 6 may also hold direction 1.
    if (!(lever == 0 || (fighter_of(wk) == 6 && lever == 1)) || !cp->ca36) return 0;
    const AS *as = &asstbl->lv_E010[fighter_of(wk)];
    start_action(wk, as, as->r_no);
    return 1;
}

s32 check_nagenuke_cmd(PLW *wk) {
    if (wk->spmv_ng_flag2 & NG2_ESCAPE) return 0;
    // A reserved escape counts before any input is read. This check only answers yes or no; it
    // starts no action itself.
    if (wk->cat_break_reserve) return 1;
    const WORK_CP *cp = wk->cp;
    if (cp == nullptr) return 0;
    if ((wk->spmv_ng_flag2 & NG2_ESCAPE_UPDOWN) && (cp->sw_new & 3)) return 0;
    if (cp->sw_now & 0x660) return 0;
    return cp->ca14 != 0;
}

// ---------------------------------------------------------------------------
// Chains inside an attack

s32 check_renda_cancel(PLW *wk) {
    WORK *w = &wk->wu;
    WORK_CP *cp = cp_of(wk);
    wk->permited_koa |= PK_RENDA;
    if (w->rl_waza != w->rl_flag) return 0;
    if (w->pat_status != renda_status_table[cp->sw_new & 3]) return 0;
    // The press must be exactly the button that began the attack; a second button in the same
    // frame breaks the match.
    if ((s16)(cp->sw_now & 0x770) != wk->current_attack) return 0;
    // Repeats the attack by moving its animation index instead of calling start_action: cg_eftype
    // 5 with cgd_type 4 gives index 12. The hit flags are cleared so the repeat begins without the
    // earlier hit.
    w->cg_ix = (s16)((w->cg_eftype - 2) * w->cgd_type);
    w->cg_ctr = 1;
    wk->caution_flag = 1;
    w->cg_next_ix = 0;
    w->hf.hit_flag = 0;
    w->att_hit_ok = 0;
    wk->cancel_timer = 0;
    w->cg_cancel &= 0xE0;
    return 1;
}

static s32 lever_in_row(u16 meoshi, u16 sw_new) {
    // No row and no 0x80 bit means there is no lever condition.
    if ((meoshi & 0x8F) == 0) return 1;
    s16 digit = cnmc_conv_data[sw_new & 15];
    s16 row = meoshi & 15;
    if (meoshi & 0x80) {
        for (s16 i = 0; i < 6 && cnmc_Z_lever_data[row][i] != -1; i++) {
            if (cnmc_Z_lever_data[row][i] == digit) return 1;
        }
        return 0;
    }
    for (s16 i = 0; i < 8 && _cnmc_z_lever_data[row][i] != -1; i++) {
        if (_cnmc_z_lever_data[row][i] == digit) return 1;
    }
    return 0;
}

s32 check_meoshi_cancel(PLW *wk) {
    WORK *w = &wk->wu;
    WORK_CP *cp = cp_of(wk);
    wk->permited_koa |= PK_TARGET;
    if (!w->meoshi_hit_flag) return 0;
    u16 m = w->cg_meoshi;
    if (!lever_in_row(m, cp->sw_new)) return 0;
    u16 allowed = m & 0x770;
    u16 press = cp->sw_now & 0x770;
    s32 new_attack = 0;
    if (allowed) {
        // Looks at held buttons, not just new ones: with 0x110 allowed, keeping 0x20 down refuses
        // the chain even if 0x10 is pressed.
        if (cp->sw_new & 0x770 & ~allowed) return 0;
        if (press) {
            if ((press & allowed) == 0) return 0;
            // Bit 0x800 decides how the chain continues: clear starts a normal attack from the
            // press, set moves on within the current animation.
            new_attack = !(m & 0x800);
        } else if (!((w->cg_cancel & 0x80) && (cp->sw_off & allowed))) {
            return 0;
        }
    }
    if (new_attack) {
        check_nm_attack(wk);
    } else {
        // Reached by a release or a lever-only chain, neither of which has a press to build a
        // normal attack from, so the bit is required.
        if (!(m & 0x800)) return 0;
        if (m & 0x1000) {
            if (!char_move_cmms3(wk)) return 0;
        } else {
            char_move_cmms2(w);
        }
        w->cg_cancel &= 0x60;
        w->hf.hit_flag = 0;
        w->att_hit_ok = 0;
    }
    // tc_1st_flag lets the grade count a target combo once, not at each link.
    if (wk->tc_1st_flag == 0 && w->now_koc == 4) grade_add_target_combo(w->id);
    wk->tc_1st_flag = 1;
    return 1;
}

// ---------------------------------------------------------------------------
// Answers for the CPU control

s16 get_nearing_range(s16 pnum, u16 kos) {
    s16 b = pressed_button(kos);
    if (b < 0 || pnum < 0 || pnum >= 20) return 0;
    u16 r = asstbl->lv_0000[pnum][b][0] & 0x7FF;
    // The low eleven bits are read as the distance; a first word with none of them set defers to
    // the second. No button or an unknown fighter gives 0.
    if (r == 0) r = asstbl->lv_0000[pnum][b][1] & 0x7FF;
    return (s16)r;
}

u16 renbanshot_conpaneshot(const s16 *dadr, s16 pow) { return (u16)rc_shot_conv[dadr[pow] & 15]; }

// Closes the gap between the button groups: bits 0x100-0x400 move down to 0x80-0x200, so 0x110
// becomes 0x90.
u16 datacmd_conpanecmd(u16 dat) { return (u16)((dat & 0x7F) | ((dat & 0x700) >> 1)); }

u16 get_meoshi_lever(u16 data) { return (u16)gml_real_lever_data[data & 15]; }

// Packs the buttons the same way but drops the low four lever bits: 0x113 also becomes 0x90.
u16 get_meoshi_shot(u16 data) { return (u16)((data & 0x70) | ((data & 0x700) >> 1)); }
