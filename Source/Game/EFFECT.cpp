// The effect pool: 128 slots on eight lists, the per-list pass, the two
// dispatch tables of the effects and the routines the effects share.
#include "EFFECT.h"

#include <stdio.h>
#include <string.h>

#include "CHARID.h"
#include "PulPul.h"
#include "bg.h"
#include "host/ks_sections.h"
#include "ks_system.h"
#include "eff02.h"
#include "eff03.h"
#include "eff09.h"
#include "eff13.h"
#include "eff34.h"
#include "eff37.h"
#include "eff41.h"
#include "eff47.h"
#include "eff73.h"
#include "eff77.h"
#include "effc0.h"
#include "effc7.h"
#include "effd0.h"
#include "effd1.h"
#include "effd4.h"
#include "effd5.h"
#include "effd6.h"
#include "effd9.h"
#include "effe2.h"
#include "effe5.h"
#include "efff0.h"
#include "efff4.h"
#include "efff8.h"
#include "effg3.h"
#include "effg4.h"
#include "effg5.h"
#include "effg6.h"
#include "effg7.h"
#include "effi0.h"
#include "effi7.h"
#include "effj4.h"
#include "effk8.h"
#include "effk9.h"
#include "effl7.h"
#include "effm2.h"
#include "effm8.h"

// ---- The pool --------------------------------------------------------------

static void slot_reset(s16 ix) {
    WORK *wk = EFFECT_SLOT(ix);
    memset(frw[ix], 0, sizeof frw[ix]);
    // Zero is a real slot index, so empty links must be -1, and they have to be written after the
    // memset, which would otherwise leave them pointing at slot 0.
    wk->before = -1;
    wk->behind = -1;
    // push_effect_work finds the slot through this index, so it is restored whenever a slot is
    // zeroed.
    wk->myself = ix;
}

void work_init_zero(void *adrs, u32 size) { memset(adrs, 0, size); }

// Starts from nothing: the slots are wiped without walking the lists, so whatever was on them is
// simply dropped.
void effect_work_init(void) {
    for (s16 i = 0; i < 128; i++) {
        slot_reset(i);
        // Pulls pop from the top of the stack, and entry 127 holds slot 0, so the first works
        // after this get slots 0, 1, 2 and so on.
        frwque[i] = (s16)(127 - i);
    }
    frwctr = 128;
    // The low-water mark goes back to 128 here; effect_work_quick_init leaves it as it was.
    frwctr_min = 128;
    for (s32 l = 0; l < 8; l++) {
        head_ix[l] = -1;
        tail_ix[l] = -1;
        exec_tm[l] = 0;
    }
}

static s32 slot_ok(s32 ix) { return ix >= 0 && ix < 128; }
static s32 list_ok(s32 list) { return list >= 0 && list < 8; }

s16 pull_effect_work(s16 list) {
    // Both refusals come before anything is changed, so a caller that gets -1 has nothing to undo.
    if (frwctr < 1 || !list_ok(list)) return -1;
    frwctr -= 1;
    // frwctr is both the number of free slots and the stack height, so it drops first: with 128
    // free, entry 127 is the one popped.
    s16 ix = frwque[frwctr];
    WORK *wk = EFFECT_SLOT(ix);
    // An empty list makes the slot its head as well as its tail. Otherwise the old tail and the
    // new slot are linked to each other before tail_ix moves on.
    if (head_ix[list] == -1) {
        head_ix[list] = ix;
    } else {
        EFFECT_SLOT(tail_ix[list])->behind = ix;
        wk->before = tail_ix[list];
    }
    tail_ix[list] = ix;
    wk->listix = list;
    // The list's current stamp makes a work created during a pass look already moved, so its first
    // move comes in the next pass. One created between passes is moved by the next pass, which
    // raises the stamp first.
    wk->timing = exec_tm[list];
    if (frwctr < frwctr_min) frwctr_min = frwctr;
    return ix;
}

// Unlinks slot `ix` from its list and gives it back zeroed.
static void free_slot(s16 ix) {
    WORK *wk = EFFECT_SLOT(ix);
    // The list number must be read before slot_reset, which zeroes it together with the links used
    // below.
    s16 list = wk->listix;
    if (list_ok(list)) {
        s16 h = head_ix[list], t = tail_ix[list];
        // Four cases follow: a head with a successor, a tail with a predecessor, the only work of
        // the list, and one in the middle. The first two have a neighbour on one side only, whose
        // link to this slot becomes -1.
        if (ix == h && ix != t) {
            head_ix[list] = wk->behind;
            EFFECT_SLOT(wk->behind)->before = -1;
        } else if (ix == t && ix != h) {
            tail_ix[list] = wk->before;
            EFFECT_SLOT(wk->before)->behind = -1;
        } else if (ix == h && ix == t) {
            head_ix[list] = -1;
            tail_ix[list] = -1;
        } else {
            // Both neighbours exist here. With slots 3, 7, 9 in a list, freeing 7 sets the behind
            // of 3 to 9 and the before of 9 to 3.
            EFFECT_SLOT(wk->before)->behind = wk->behind;
            EFFECT_SLOT(wk->behind)->before = wk->before;
        }
    }
    slot_reset(ix);
    // The slot goes on top of the stack, so the one freed last is the next one handed out.
    frwque[frwctr] = ix;
    frwctr += 1;
}

// A slot in use is on its list: it is the head or has a predecessor, and it is
// the tail or has a successor. A freed slot has neither link and heads no list.
static s32 slot_linked(s16 ix) {
    const WORK *wk = EFFECT_SLOT(ix);
    s16 list = wk->listix;
    if (!list_ok(list)) return 0;
    // A zeroed slot reads as list 0 with before -1, so this test asks whether it heads list 0. An
    // unlinked slot does not, which is how a second free is caught.
    if (wk->before == -1 ? head_ix[list] != ix : !slot_ok(wk->before)) return 0;
    if (wk->behind == -1 ? tail_ix[list] != ix : !slot_ok(wk->behind)) return 0;
    return 1;
}

void push_effect_work(WORK *wk) {
    s16 ix = wk->myself;
    // Only a work of the pool can be given back, and only once: a second free
    // of the same slot would put it on the free stack twice and unlink
    // neighbours it no longer has.
    if (!slot_ok(ix) || EFFECT_SLOT(ix) != wk || frwctr >= 128 || !slot_linked(ix)) return;
    free_slot(ix);
}

static void free_list(s16 list, s16 id) {
    s16 ix = head_ix[list];
    while (ix != -1) {
        WORK *wk = EFFECT_SLOT(ix);
        // The successor is read before the free, because free_slot resets behind to -1 and the
        // walk would stop after the first freed work.
        s16 next = wk->behind;
        if (id == -1 || wk->id == id) free_slot(ix);
        ix = next;
    }
}

// Frees only what is linked on the lists, so the free stack ends up in order of release, not in
// the counting order that effect_work_init sets up.
void effect_work_quick_init(void) {
    for (s16 l = 0; l < 8; l++) {
        free_list(l, -1);
        exec_tm[l] = 0;
    }
}

void effect_work_list_init(s16 list, s16 id) {
    if (!list_ok(list)) return;
    free_list(list, id);
    // The stamp restarts only when the list has been emptied. Survivors of a free by id keep their
    // old stamps: one stamped 5 would be skipped by the fifth pass after a restart from 0.
    if (id == -1) exec_tm[list] = 0;
}

void effect_work_kill(s16 list, s16 id) {
    if (!list_ok(list)) return;
    for (s16 ix = head_ix[list]; ix != -1; ix = EFFECT_SLOT(ix)->behind) {
        WORK *wk = EFFECT_SLOT(ix);
        // The work is only marked and stays linked with its slot taken, so the loop can still read
        // behind from it.
        if (id == -1 || wk->id == id) wk->dead_f = 1;
    }
}

void effect_work_kill_mod_plcol(void) { effect_work_kill(6, -1); }

s16 search_effect_index(s16 list, s16 dir, s16 id) {
    if (!list_ok(list)) return -1;
    // Any non-zero dir starts at the tail. Pulls append there, so among several works with the
    // same id dir 0 finds the one created first and the other direction the one created last.
    s16 ix = dir == 0 ? head_ix[list] : tail_ix[list];
    while (ix != -1) {
        WORK *wk = EFFECT_SLOT(ix);
        if (wk->id == id) return ix;
        ix = dir == 0 ? wk->behind : wk->before;
    }
    return -1;
}

void move_effect_work(s16 list) {
    if (!list_ok(list)) return;
    // The stamp is raised before the walk so that it differs from the one given to works pulled
    // since the last pass. It is compared only for equality, never for order.
    exec_tm[list] += 1;
    s16 stamp = exec_tm[list];
    s16 ix = head_ix[list];
    while (ix != -1) {
        WORK *wk = EFFECT_SLOT(ix);
        // Saved before the call because a move routine may give back its own slot, whose behind
        // then reads -1 and would end the pass early.
        s16 next = wk->behind;
        if (wk->timing != stamp) {
            // Stamped before the call, since afterwards the slot may already be zeroed and back on
            // the free stack.
            wk->timing = stamp;
            // An id outside the table (never set by a creator) moves nothing.
            if (wk->id >= 0 && wk->id < 229) effmovejptbl[wk->id]((WORK_Other *)wk);
        }
        ix = next;
    }
}

// ---- Move routines of numbers without an effect -----------------------------

void effect_dummy_move(WORK_Other *wk) { (void)wk; }
s32 effect_dummy_init(WORK *wk, u8 data) {
    (void)wk;
    (void)data;
    // Answers with the refusal value, whereas ent_none at entry 0 of the creation table reports 0.
    return -1;
}
void effect_00_move(WORK_Other *wk) { (void)wk; }
void effect_28_move(WORK_Other *wk) { (void)wk; }
void effect_87_move(WORK_Other *wk) { (void)wk; }
void effect_B6_move(WORK_Other *wk) { (void)wk; }
void effect_F4_move(WORK_Other *wk) { (void)wk; }
// Nothing creates effects of these numbers; their routines do nothing.
void effect_17_move(WORK_Other *wk) { (void)wk; }
void effect_26_move(WORK_Other *wk) { (void)wk; }
void effect_65_move(WORK_Other *wk) { (void)wk; }
void effect_74_move(WORK_Other *wk) { (void)wk; }
void effect_90_move(WORK_Other *wk) { (void)wk; }
void effect_A1_move(WORK_Other *wk) { (void)wk; }
void effect_B5_move(WORK_Other *wk) { (void)wk; }
void effect_B7_move(WORK_Other *wk) { (void)wk; }
void effect_K4_move(WORK_Other *wk) { (void)wk; }
// Creates no work but reports 0, so entry 9 of the creation table counts as done rather than
// refused.
s32 effect_F4_init(WORK *wk, s16 data) {
    (void)wk;
    (void)data;
    return 0;
}

// Indexed by the work's id, so the order is fixed. Two-character names carry on after 99: A0 is
// 100, C9 is 129, D4 is 134 and M8, the last, is 228. Numbers without a routine of their own need
// a dummy to keep the rest in place.
const effmove_fn effmovejptbl[229] = {
    effect_00_move, effect_01_move, effect_02_move, effect_03_move,
    effect_04_move, effect_05_move, effect_06_move, effect_07_move,
    effect_08_move, effect_09_move, effect_10_move, effect_11_move,
    effect_12_move, effect_13_move, effect_14_move, effect_15_move,
    effect_16_move, effect_17_move, effect_18_move, effect_19_move,
    effect_20_move, effect_21_move, effect_22_move, effect_23_move,
    effect_24_move, effect_25_move, effect_26_move, effect_27_move,
    effect_28_move, effect_29_move, effect_30_move, effect_31_move,
    effect_32_move, effect_33_move, effect_34_move, effect_35_move,
    effect_36_move, effect_37_move, effect_38_move, effect_39_move,
    effect_40_move, effect_41_move, effect_42_move, effect_43_move,
    effect_44_move, effect_45_move, effect_46_move, effect_47_move,
    effect_48_move, effect_49_move, effect_50_move, effect_51_move,
    effect_52_move, effect_53_move, effect_54_move, effect_55_move,
    effect_56_move, effect_57_move, effect_58_move, effect_59_move,
    effect_60_move, effect_61_move, effect_62_move, effect_63_move,
    effect_64_move, effect_65_move, effect_66_move, effect_67_move,
    effect_68_move, effect_69_move, effect_70_move, effect_71_move,
    effect_72_move, effect_73_move, effect_74_move, effect_75_move,
    effect_76_move, effect_77_move, effect_78_move, effect_79_move,
    effect_80_move, effect_81_move, effect_82_move, effect_83_move,
    effect_84_move, effect_85_move, effect_86_move, effect_87_move,
    effect_dummy_move, effect_dummy_move, effect_90_move, effect_91_move,
    effect_92_move, effect_93_move, effect_94_move, effect_95_move,
    effect_96_move, effect_97_move, effect_98_move, effect_99_move,
    effect_A0_move, effect_A1_move, effect_A2_move, effect_A3_move,
    effect_dummy_move, effect_A5_move, effect_A6_move, effect_A7_move,
    effect_A8_move, effect_A9_move, effect_B0_move, effect_B1_move,
    effect_B2_move, effect_B3_move, effect_B4_move, effect_B5_move,
    effect_B6_move, effect_B7_move, effect_B8_move, effect_B9_move,
    effect_C0_move, effect_C1_move, effect_C2_move, effect_C3_move,
    effect_C4_move, effect_C5_move, effect_C6_move, effect_C7_move,
    effect_C8_move, effect_C9_move, effect_D0_move, effect_D1_move,
    effect_dummy_move, effect_D3_move, effect_D4_move, effect_D5_move,
    effect_D6_move, effect_D7_move, effect_D8_move, effect_D9_move,
    effect_E0_move, effect_E1_move, effect_E2_move, effect_E3_move,
    effect_E4_move, effect_E5_move, effect_E6_move, effect_E7_move,
    effect_E8_move, effect_E9_move, effect_F0_move, effect_dummy_move,
    effect_F2_move, effect_dummy_move, effect_F4_move, effect_F5_move,
    effect_F6_move, effect_dummy_move, effect_F8_move, effect_F9_move,
    effect_G0_move, effect_dummy_move, effect_dummy_move, effect_G3_move,
    effect_G4_move, effect_G5_move, effect_G6_move, effect_G7_move,
    effect_G8_move, effect_G9_move, effect_H0_move, effect_H1_move,
    effect_H2_move, effect_dummy_move, effect_dummy_move, effect_dummy_move,
    effect_H6_move, effect_dummy_move, effect_dummy_move, effect_H9_move,
    effect_I0_move, effect_dummy_move, effect_dummy_move, effect_I3_move,
    effect_I4_move, effect_dummy_move, effect_I6_move, effect_I7_move,
    effect_I8_move, effect_I9_move, effect_J0_move, effect_dummy_move,
    effect_J2_move, effect_dummy_move, effect_J4_move, effect_dummy_move,
    effect_J6_move, effect_J7_move, effect_J8_move, effect_J9_move,
    effect_dummy_move, effect_dummy_move, effect_K2_move, effect_K3_move,
    effect_K4_move, effect_K5_move, effect_K6_move, effect_K7_move,
    effect_K8_move, effect_K9_move, effect_L0_move, effect_L1_move,
    effect_L2_move, effect_L3_move, effect_L4_move, effect_L5_move,
    effect_L6_move, effect_L7_move, effect_L8_move, effect_L9_move,
    effect_M0_move, effect_M1_move, effect_M2_move, effect_M3_move,
    effect_dummy_move, effect_M5_move, effect_M6_move, effect_M7_move,
    effect_M8_move,
};

// ---- Projectile slots --------------------------------------------------------

static WORK_Other *shell_at(const WORK *wk, s32 pos) {
    // Positions come straight from the callers' arguments, so anything outside 0 to 7 gives null
    // instead of reading beyond the array.
    if (pos < 0 || pos >= 8) return nullptr;
    s16 ix = wk->shell_ix[pos];
    // An empty position (-1) becomes null as well. Whether the slot is in use is not checked here;
    // callers that care look at be_flag.
    return slot_ok(ix) ? (WORK_Other *)EFFECT_SLOT(ix) : nullptr;
}

void write_my_shell_ix(WORK *wk, s16 ix) {
    // The ranges overlap, hence memmove. Writing 9 into 5, 2, -1... gives 9, 5, 2, -1..., and with
    // eight entries in use the oldest drops off the end.
    memmove(&wk->shell_ix[1], &wk->shell_ix[0], 7 * sizeof(s16));
    wk->shell_ix[0] = ix;
}

s32 erase_my_shell_ix(WORK *wk, s16 ix) {
    for (s32 i = 0; i < 8; i++) {
        if (wk->shell_ix[i] != ix) continue;
        // Closes the gap so the array stays packed, which shell_live_check relies on. A match at
        // position 2 moves five entries down; one at position 7 moves none, and only the last
        // entry is cleared.
        memmove(&wk->shell_ix[i], &wk->shell_ix[i + 1], (size_t)(7 - i) * sizeof(s16));
        wk->shell_ix[7] = -1;
        return 1;
    }
    return 0;
}

s32 get_my_shell_ix(WORK *wk, s16 pos, WORK_Other **out) {
    WORK_Other *p = shell_at(wk, pos);
    if (p == nullptr) return 0;
    *out = p;
    // The result is the raw be_flag, and out has been written even when that is 0. Only a missing
    // object leaves out untouched.
    return p->wu.be_flag;
}

s32 get_vs_shell_adrs(WORK *wk, s16 id, s16 pos, WORK_Other **out) {
    WORK_Other *p = shell_at(wk, pos);
    if (p == nullptr) return 0;
    *out = p;
    // Compares the owner's id and ignores be_flag. On a mismatch the result is 0 although out
    // already points at the object.
    return p->master_id == id;
}

void clear_my_shell_ix(WORK *wk) {
    // Only the indices are forgotten; the objects themselves stay on their lists.
    for (s32 i = 0; i < 8; i++) wk->shell_ix[i] = -1;
}

void setup_shell_hit_stop(WORK *wk, s16 time, s16 flag) {
    for (s32 i = 0; i < 8; i++) {
        WORK_Other *p = shell_at(wk, i);
        // Empty positions and objects that are not up are skipped rather than ending the loop, so
        // this does not depend on the array being packed.
        if (p == nullptr || p->wu.be_flag == 0) continue;
        if (flag != 0 && p->wu.id == 41) continue;
        p->wu.hit_stop = time;
    }
}

// Fighter 14's three projectile moves count as one kind.
static s32 shell_move_matches(s16 fighter, s16 have, s16 asked) {
    // For fighter 14 the move asked for is not looked at: a request for 46 also matches while a 31
    // is up.
    if (fighter == 14) return have == 31 || have == 33 || have == 46;
    return have == asked;
}

s32 shell_live_check(PLW *wk, s16 waza) {
    // Stops at the first -1, which is enough because new entries go in at the front and erasing
    // closes gaps.
    for (s32 i = 0; i < 8 && wk->wu.shell_ix[i] != -1; i++) {
        WORK_Other *p = shell_at(&wk->wu, i);
        if (p == nullptr) return 0;
        // original_vitality is what gets compared with the move number here, so it must hold that
        // number for a projectile to be found.
        if (p->refrected == 0 && shell_move_matches(wk->player_number, p->wu.original_vitality, waza)) return 1;
    }
    return 0;
}

// ---- Other shared routines ---------------------------------------------------

void set_init_A4_flag(void) {
    // Raises the E3 and E4 flags, not one named A4, on both fighters.
    for (s32 i = 0; i < 2; i++) {
        plw[i].init_E3_flag = 1;
        plw[i].init_E4_flag = 1;
    }
}

void setup_shadow_of_the_Effy(WORK *wk) {
    wk->kage_flag = 1;
    wk->kage_hx = 0;
    wk->kage_hy = -10;
    wk->kage_prio = 71;
    wk->kage_char = 12;
}

u8 old_my_char_check(u8 fighter, u8 mode) {
    if (mode == 0) {
        // One number is left out of the result. In country 1 it is 15, so 14 stays 14 and 15
        // becomes 16; elsewhere it is 14, so 13 stays 13 and 14 becomes 15. Mode 1 leaves out 15
        // in every country, and other modes change nothing.
        u8 last_plain = Country == 1 ? 14 : 13;
        return fighter > last_plain ? (u8)(fighter + 1) : fighter;
    }
    if (mode == 1) return fighter > 14 ? (u8)(fighter + 1) : fighter;
    return fighter;
}

s32 xb_FindEffect42(s16 no) {
    // Only the first match from the head of list 4 is examined; a later effect 66 with the wanted
    // option is not found.
    s16 ix = search_effect_index(4, 0, 66);
    if (ix == -1) return 0;
    // The top two bits are masked off before comparing, so a stored 0x4005 matches option 5.
    return (((WORK_Other *)EFFECT_SLOT(ix))->master_priority & 0x3FFF) == no;
}

// ---- The creation table -------------------------------------------------------

static PLW *fighter_of(WORK *wk) { return wk->work_id == 1 ? (PLW *)wk : nullptr; }

s32 clear_caution_flag(WORK *wk, u8 data) {
    (void)data;
    // fighter_of gives null unless work_id is 1. Without the test, an effect's record would be
    // written as though it had a fighter's fields.
    if (fighter_of(wk) == nullptr) return -1;
    fighter_of(wk)->caution_flag = 0;
    return 0;
}
s32 set_caution_flag(WORK *wk, u8 data) {
    (void)data;
    if (fighter_of(wk) == nullptr) return -1;
    fighter_of(wk)->caution_flag = 1;
    return 0;
}
s32 setup_status_flag(WORK *wk, u8 data) {
    // pat_status belongs to the common WORK record, so this and the similar setters accept any
    // work, fighter or effect.
    wk->pat_status = data;
    return 0;
}
s32 reset_extra_bg_flag(WORK *wk, u8 data) {
    (void)data;
    // Only a side names a flag; an effect's id is its effect number.
    if (wk->id == 0 || wk->id == 1) another_bg[wk->id] = 0;
    return 0;
}
s32 flip_my_rl_flag(WORK *wk, u8 data) {
    (void)data;
    // Swaps 0 and 1, and relies on the flag holding one of the two.
    wk->rl_flag = (s8)(1 - wk->rl_flag);
    return 0;
}
s32 setup_meoshi_hit_flag(WORK *wk, u8 data) {
    wk->meoshi_hit_flag = data;
    return 0;
}
s32 exec_char_asxy(WORK *wk, u8 data) {
    // Entry 32 is checked against the work's own step table, and a null table is refused here
    // before the reads below.
    if (!effinit_data_ok(32, wk, data)) return -1;
    // Each row is an x, y pair, so byte 3 reads elements 6 and 7.
    s16 dx = wk->step_xy_table[data * 2];
    s16 dy = wk->step_xy_table[data * 2 + 1];
    // Steps are scaled by 256 to match cal. With rl_flag 0 the x step is mirrored, so a dx of 5
    // subtracts 1280; with any other value it adds 1280. The y step is never mirrored.
    wk->xyz[0].cal += (wk->rl_flag == 0 ? -dx : dx) * 256;
    wk->xyz[1].cal += dy * 256;
    return 0;
}
s32 setup_my_clear_level(WORK *wk, u8 data) {
    wk->my_clear_level = data;
    return 0;
}
s32 setup_my_bright_level(WORK *wk, u8 data) {
    wk->my_bright_level = data;
    return 0;
}
// Accepts any byte and does nothing, reporting 0 so the entry is not taken as refused.
s32 setup_free_program(WORK *wk, u8 data) {
    (void)wk;
    (void)data;
    return 0;
}
s32 setup_bg_quake_x(WORK *wk, u8 data) {
    // The byte is kept as an index, so one beyond the entry's 111 rows is refused before it is
    // stored.
    if (!effinit_data_ok(38, wk, data)) return -1;
    bg_w.quake_x_index = data;
    return 0;
}
s32 setup_bg_quake_y(WORK *wk, u8 data) {
    if (!effinit_data_ok(39, wk, data)) return -1;
    bg_w.quake_y_index = data;
    // Only the vertical entry makes this extra call; the horizontal one just sets its index.
    pp_screen_quake(data);
    return 0;
}
s32 setup_exdm_ix(WORK *wk, u8 data) {
    if (fighter_of(wk) == nullptr) return -1;
    fighter_of(wk)->exdm_ix = data;
    return 0;
}
s32 setup_dmv_use_flag(WORK *wk, u8 data) {
    if (fighter_of(wk) == nullptr) return -1;
    fighter_of(wk)->dm_vital_use = data;
    return 0;
}
s32 setup_disp_flag(WORK *wk, u8 data) {
    // The field is signed, so bytes from 128 up turn negative: 255 is stored as -1.
    wk->disp_flag = (s8)data;
    return 0;
}
s32 setup_command_number(WORK *wk, u8 data) {
    if (fighter_of(wk) == nullptr) return -1;
    fighter_of(wk)->cmd_request = data;
    return 0;
}

// Adapters from (work, data byte) to the creators' own arguments. A creator
// that works on a fighter refuses any other work: effects that play a
// fighter's animations (the crowd) hold no fighter fields.
#define FIGHTER_ENTRY(name, n, call)                      \
    static s32 name(WORK *wk, u8 data) {                   \
        PLW *pl = fighter_of(wk);                          \
        if (pl == nullptr || !effinit_data_ok(n, wk, data)) \
            return -1;                                     \
        return call;                                       \
    }
// n must be the adapter's own position in effinitjptbl, because it selects the row limit in
// effinit_data_rows. A wrong n would check the byte against another entry's limit.
#define WORK_ENTRY(name, n, call)                       \
    static s32 name(WORK *wk, u8 data) {                \
        if (!effinit_data_ok(n, wk, data)) return -1;   \
        return call;                                    \
    }

// Numbers missing from this run belong to setters and dummies, or to the adapters written out by
// hand below: 0, 11, 27 and 46.
WORK_ENTRY(ent_03, 1, effect_03_init(wk, data))
WORK_ENTRY(ent_13, 2, effect_13_init(wk, data))
WORK_ENTRY(ent_09, 3, effect_09_init(wk, data))
WORK_ENTRY(ent_G7, 4, effect_G7_init())
FIGHTER_ENTRY(ent_C0, 5, effect_C0_init(pl))
FIGHTER_ENTRY(ent_C7, 6, effect_C7_init(pl, data))
WORK_ENTRY(ent_D0, 7, effect_D0_init(wk))
WORK_ENTRY(ent_D1, 8, effect_D1_init(wk))
WORK_ENTRY(ent_F4, 9, effect_F4_init(wk, data))
FIGHTER_ENTRY(ent_34, 10, effect_34_init(pl))
WORK_ENTRY(ent_09_2, 12, effect_09_init2(wk, data))
FIGHTER_ENTRY(ent_41, 13, effect_41_init(pl, data))
FIGHTER_ENTRY(ent_D4, 14, effect_D4_init(pl, data))
FIGHTER_ENTRY(ent_felskiwa, 15, set_felskiwa(pl, data))
FIGHTER_ENTRY(ent_D9, 16, effect_D9_init(pl, data))
FIGHTER_ENTRY(ent_accessories, 17, setup_accessories(pl, data))
FIGHTER_ENTRY(ent_after_images, 18, setup_after_images(pl, data))
FIGHTER_ENTRY(ent_erase_after_images, 19, erase_after_images(pl, data))
FIGHTER_ENTRY(ent_F8, 25, effect_F8_init(pl, data))
FIGHTER_ENTRY(ent_G4, 28, effect_G4_init(pl, data))
FIGHTER_ENTRY(ent_ase_extra, 29, setup_ase_extra(pl, data))
FIGHTER_ENTRY(ent_G6, 30, effect_G6_init(pl, data))
FIGHTER_ENTRY(ent_47, 40, effect_47_init(pl))
FIGHTER_ENTRY(ent_koishi_extra, 41, setup_koishi_extra(pl, data))
WORK_ENTRY(ent_77, 42, effect_77_init(wk, data))
FIGHTER_ENTRY(ent_D5, 45, effect_D5_init(pl))
FIGHTER_ENTRY(ent_I7, 49, effect_I7_init(pl, data))
WORK_ENTRY(ent_sa_shadow, 51, setup_sa_shadow(wk, data))
WORK_ENTRY(ent_73, 52, effect_73_init(wk))
FIGHTER_ENTRY(ent_K8, 53, effect_K8_init(pl, data))
FIGHTER_ENTRY(ent_K9, 54, effect_K9_init(pl, data))
FIGHTER_ENTRY(ent_L7, 55, effect_L7_init(pl))
FIGHTER_ENTRY(ent_M2, 56, effect_M2_init(pl, data))
WORK_ENTRY(ent_M8, 57, effect_M8_init(wk, data))
FIGHTER_ENTRY(ent_F0, 58, effect_F0_init(pl))

// A judge's face panel: only a judge (effect C9) has one; the panel's side
// is not carried by the table.
static s32 ent_37(WORK *wk, u8 data) {
    // A fighter is turned away first because its id is its side, not an effect number; after that
    // 129 can only mean effect C9.
    if (wk->work_id == 1 || wk->id != 129 || !effinit_data_ok(11, wk, data)) return -1;
    return effect_37_init(wk, data, 0);
}
// A piece of a suction: only a suction (effect D4) has them.
static s32 ent_G3(WORK *wk, u8 data) {
    // The same pair of tests with 134, the number of effect D4. Entry 27 has a row count of 0, so
    // its byte is not limited here.
    if (wk->work_id == 1 || wk->id != 134 || !effinit_data_ok(27, wk, data)) return -1;
    return effect_G3_init(wk, data);
}
// A petal: the table carries its heading only.
static s32 ent_D6(WORK *wk, u8 data) { return effect_D6_init(wk, data, 0, 0, 0); }

static s32 ent_none(WORK *wk, u8 data) {
    (void)wk;
    (void)data;
    return 0;
}

// Callers pick an entry by position, and the same number appears in the adapters, in the setters
// that check their byte and in effinit_data_rows, so an entry cannot move alone. Entries 21 and 26
// share one setter, and 20, 36 and 50 always refuse.
effinit_fn effinitjptbl[59] = {
    ent_none,           ent_03,          ent_13,          ent_09,
    ent_G7,             ent_C0,          ent_C7,          ent_D0,
    ent_D1,             ent_F4,          ent_34,          ent_37,
    ent_09_2,           ent_41,          ent_D4,          ent_felskiwa,
    ent_D9,             ent_accessories, ent_after_images, ent_erase_after_images,
    effect_dummy_init,  clear_caution_flag, setup_status_flag, reset_extra_bg_flag,
    flip_my_rl_flag,    ent_F8,          clear_caution_flag, ent_G3,
    ent_G4,             ent_ase_extra,   ent_G6,          setup_meoshi_hit_flag,
    exec_char_asxy,     set_caution_flag, setup_my_clear_level, setup_my_bright_level,
    effect_dummy_init,  setup_free_program, setup_bg_quake_x, setup_bg_quake_y,
    ent_47,             ent_koishi_extra, ent_77,         setup_exdm_ix,
    setup_dmv_use_flag, ent_D5,          ent_D6,          setup_disp_flag,
    setup_command_number, ent_I7,        effect_dummy_init, ent_sa_shadow,
    ent_73,             ent_K8,          ent_K9,          ent_L7,
    ent_M2,             ent_M8,          ent_F0,
};

// The rows of the table that each entry's byte indexes.
const s16 effinit_data_rows[59] = {
    0, 165, 243, 2, 0, 0, 3, 0, 0, 0,
    0, 0, 43, 69, 2, 0, 11, 0, 13, 0,
    0, 0, 0, 0, 0, 3, 0, 0, 54, 4,
    230, 0, 0, 0, 0, 0, 0, 0, 111, 111,
    0, 8, 7, 0, 0, 0, 0, 0, 0, 69,
    0, 0, 0, 0, 0, 0, 0, 0, 0,
};

// Entries refused once already (host-only memory: a log line is no game state).
KS_PORT_BSS static u8 s_effinit_refused[59];

// Steps in the work's step table, -1 when its extent is not recorded.
static s64 step_pairs(const WORK *wk) {
    if (wk->charset_id >= CHARSET_COUNT) return -1;
    const CharSetExtent *x = &char_set_extent[wk->charset_id];
    // The recorded extent counts only if it starts at the very table the work points to; for any
    // other table its size would say nothing.
    if (x->begin[10] == nullptr || x->begin[10] != (const u8 *)wk->step_xy_table) return -1;
    // A pair is two s16 values, 4 bytes, so a table of 40 bytes has 10 steps.
    return x->size[10] / 4;
}

s32 effinit_data_ok(s32 n, WORK *wk, u8 data) {
    // Entry 0 and numbers outside the table are refused without a log line, and before n indexes
    // the arrays below.
    if (n <= 0 || n >= 59) return 0;
    s32 row = data;
    s64 rows = effinit_data_rows[n];
    // Fighter 0's shots and marks have separate rows for facing right.
    if (n == 2 && wk->work_id == 1 && wk->rl_flag == 1 && ((PLW *)wk)->player_number == 0) row += 1;
    // Facing right uses the row after the one named, so of the 54 rows byte 52 is the last one
    // accepted; byte 53 would need row 54.
    if (n == 28 && wk->rl_flag == 1) row += 1;
    // A null table gives 0 rows, which refuses every byte, while an unknown extent gives -1, which
    // accepts every byte.
    if (n == 32) rows = wk->step_xy_table == nullptr ? 0 : step_pairs(wk);
    // A count of 0 means unchecked for other entries, but for entry 32 it means an empty table,
    // hence the exception.
    if (rows < 0 || (n != 32 && rows == 0) || row < rows) return 1;
    if (!s_effinit_refused[n]) {
        s_effinit_refused[n] = 1;
        // Prints the byte as it was passed, not the row after the adjustment for facing, so the
        // number shown can lie inside the printed range.
        fprintf(stderr, "game: effect entry %d refuses data %d (rows 0-%lld)\n", (int)n, (int)data,
                (long long)rows - 1);
    }
    return 0;
}
