// Effect E3: in normal training, applies the live training settings to its
// fighter: how the dummy guards, stands up and keeps its stun gauge, and how
// the super-art gauges behave.
#include "effe3.h"

#include "CMD_MAIN.h"
#include "EFFECT.h"
#include "Entry.h"
#include "Game.h"
#include "PLMAIN.h"
#include "SYS_sub.h"
#include "SysDir.h"
#include "spgauge.h"

// Reapplies the training settings to a fighter through a pool work with two working states. State
// 0 waits until init_E3_flag is set, then E3_setup writes the vibration, vitality, guard and gauge
// choices and moves on; state 1 runs each pass and, for the dummy side only, keeps changing its
// lock words and stun gauge from the live settings. Setting init_E3_flag again sends state 1 back
// to set-up from the lock words saved at creation. A controller that is no longer the fighter's
// registered one, or finds training over, frees itself on the following pass.
enum { E3_ID = 143, HOLD = 12, STUN_WAIT = 20 };

#define E3_CONTROLLED(w) ((w)->direction)
#define E3_HOLD(w) ((w)->dir_timer)
#define E3_STUN(w) ((w)->dir_step)

// The index wraps at 16, so n 17 would read byte 1.
u8 training_byte(s32 n) { return ((const u8 *)Training[0].contents)[n & 15]; }

s32 training_mode_on(void) { return Mode_Type == 3 || Mode_Type == 4; }

void training_sa_gauge(PLW *f, u8 setting) {
    s16 side = (s16)(f->wu.id & 1);
    switch (setting) {
    case 0:
        f->spmv_ng_flag2 |= 0xD0000;
        clear_super_arts_point(f);
        tr_spgauge_cont_init(side);
        return;
    case 1:
        // The three bits are cleared first, so the addition acts as an OR: 0x90000 sets 0x80000
        // and 0x10000 and leaves 0x40000 clear.
        f->spmv_ng_flag2 = (f->spmv_ng_flag2 & ~0xD0000u) + 0x90000;
        demo_set_sa_full(f->sa);
        tr_spgauge_cont_init2(side);
        return;
    case 2:
        f->spmv_ng_flag2 = (f->spmv_ng_flag2 & ~0x10000u) | 0xC0000;
        clear_super_arts_point(f);
        tr_spgauge_cont_init(side);
        return;
    case 3:
        f->spmv_ng_flag2 = (f->spmv_ng_flag2 & ~0xD0000u) + 0x50000;
        demo_set_sa_full(f->sa);
        tr_spgauge_cont_init2(side);
        return;
    default: return;
    }
}

void training_copy_masks(PLW *f) {
    s16 side = (s16)(f->wu.id & 1);
    omop_spmv_ng_table[side] = f->spmv_ng_flag;
    omop_spmv_ng_table2[side] = f->spmv_ng_flag2;
}

WORK_Other *training_controller_make(PLW *wk, s16 id) {
    s16 ix = pull_effect_work(3);
    if (ix == -1) return nullptr;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    ewk->wu.be_flag = 1;
    ewk->wu.work_id = 16;
    ewk->wu.id = id;
    ewk->my_master = &wk->wu;
    ewk->master_work_id = wk->wu.work_id;
    ewk->master_id = wk->wu.id;
    ewk->master_player = wk->player_number;
    // These copies of the lock words are what E3_run puts back before a new set-up.
    ewk->master_ng_flag = wk->spmv_ng_flag;
    ewk->master_ng_flag2 = wk->spmv_ng_flag2;
    return ewk;
}

s32 effect_E3_init(PLW *wk) {
    WORK_Other *ewk = training_controller_make(wk, E3_ID);
    if (ewk == nullptr) return -1;
    wk->init_E3_flag = 1;
    // Registering this work retires an older E3 of the fighter, whose index no longer matches in
    // E3_gone.
    wk->wu.E3_work_index = ewk->wu.myself;
    return 0;
}

static PLW *fighter_of(WORK_Other *ewk) { return (PLW *)ewk->my_master; }
static s16 side_of(const WORK_Other *ewk) { return (s16)(ewk->master_id & 1); }
static s32 is_dummy(const WORK_Other *ewk) { return side_of(ewk) == New_Challenger; }

// The dummy's guard mask by the GUARD setting at set-up.
static u32 guard_at_setup(u32 m, u8 guard, s32 controlled) {
    // Bits outside the named masks pass through. With m 0xF90, guard 3 gives 0x50 and guard 2
    // gives 0xF80.
    if (controlled) return (m & ~0xF10u) | 0xC0;
    switch (guard) {
    case 3:
    case 5: return (m & ~0xF80u) | 0x40;
    case 2:
    case 4: return (m & ~0x50u) | 0x80;
    default: return (m & ~0x10u) | 0xC0;
    }
}

static void E3_setup(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    PLW *f = fighter_of(ewk);
    s16 side = side_of(ewk);
    u8 action = training_byte(0), sub = training_byte(7);
    // A dummy with action 4 keeps its vibration unless byte 7 is 2.
    if (is_dummy(ewk) && action == 4) {
        if (sub == 2) vib_sel[side] = 0;
        E3_CONTROLLED(w) = 1;
        omop_vital_ix[side] = 1;
        if (sub == 0) omop_vital_ix[side] = 3;
    } else {
        if (is_dummy(ewk)) vib_sel[side] = 0;
        E3_CONTROLLED(w) = (action == 3 || action == 4) ? 1 : 0;
        omop_vital_ix[side] = 1;
        if (sub == 0) omop_vital_ix[side] = 3;
        if (sub == 2) vib_sel[side] = 0;
    }
    E3_HOLD(w) = 0;
    E3_STUN(w) = 0;
    if (is_dummy(ewk)) {
        if (f->py != nullptr) f->py->now.quantity.h = 0;
        f->spmv_ng_flag = guard_at_setup(f->spmv_ng_flag, training_byte(1), E3_CONTROLLED(w));
    }
    training_sa_gauge(f, training_byte(4));
    // Copied last, so the option tables hold the lock words as set above.
    training_copy_masks(f);
    w->routine_no[0] = 1;
}

static s32 E3_gone(WORK_Other *ewk) {
    const PLW *f = fighter_of(ewk);
    return f->wu.E3_work_index != ewk->wu.myself || ewk->wu.dead_f || !training_mode_on();
}

static s32 being_hit(const PLW *f) { return f->wu.routine_no[1] == 1; }
static s32 being_caught(const PLW *f) { return f->wu.routine_no[1] == 3; }

// A hold of 12 frames after the last hit: the mask bit stays cleared.
static s32 held_after(WORK *w, s32 hit) {
    if (hit) {
        E3_HOLD(w) = HOLD;
        return 1;
    }
    // The hit pass sets 12; the next 11 passes still report a hold and the twelfth, reaching 0,
    // does not.
    if (E3_HOLD(w) > 0) {
        E3_HOLD(w) -= 1;
        return E3_HOLD(w) > 0;
    }
    return 0;
}

static void guard_each_pass(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    PLW *f = fighter_of(ewk);
    u32 m = f->spmv_ng_flag;
    switch (training_byte(1)) {
    case 0:
        if (held_after(w, being_hit(f) || being_caught(f))) m &= ~0x40u;
        else m |= 0x40;
        break;
    case 1: m |= 0xD0; break;
    case 2: m = (m & ~0x50u) | 0x80; break;
    case 3: m = (m & ~0xF80u) | 0x40; break;
    case 4: {
        s32 hit = being_hit(f) && f->wu.routine_no[2] >= 4 && f->wu.routine_no[2] <= 13;
        // held_after stands first so its count runs on every pass; without a hold the timer clears
        // the bit for 4 ticks in 8.
        if (held_after(w, hit) || (Game_timer & 4)) m &= ~0x40u;
        else m |= 0x40;
        break;
    }
    case 5:
        if ((Game_timer & 2) == 0) m |= 0xD0;
        else m = (m & ~0xF80u) | 0x40;
        break;
    case 6:
        // Rotates by timer remainder: 0 masks as setting 3, 1 as setting 1, 2 as setting 2.
        switch (Game_timer % 3) {
        case 1: m |= 0xD0; break;
        case 0: m = (m & ~0xF80u) | 0x40; break;
        default: m = (m & ~0x50u) | 0x80; break;
        }
        break;
    default: break;
    }
    f->spmv_ng_flag = m;
}

static void quick_standing(PLW *f) {
    switch (training_byte(2)) {
    case 0: f->spmv_ng_flag2 |= 0x200; return;
    case 1: f->spmv_ng_flag2 &= ~0x200u; return;
    case 2:
        if ((Game_timer & 15) == 0) f->spmv_ng_flag2 ^= 0x200;
        return;
    default: return;
    }
}

// Keeps the dummy's stun gauge full 20 passes after the last hit.
static void stun_each_pass(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    PLW *f = fighter_of(ewk);
    // A guarded hit does not restart the wait; a catch always does.
    if ((being_hit(f) && !f->guard_chuu) || being_caught(f)) {
        E3_STUN(w) = STUN_WAIT;
        return;
    }
    if (E3_STUN(w) > 0) E3_STUN(w) -= 1;
    // One below genkai, written again on every pass once the wait is 0.
    if (E3_STUN(w) == 0 && f->py != nullptr) f->py->now.quantity.h = (s16)(f->py->genkai - 1);
}

static void E3_run(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    PLW *f = fighter_of(ewk);
    if (f->init_E3_flag == 1) {
        // The flag stays 1 so that state 0 takes it on the next pass; restoring first keeps one
        // set-up's bits from carrying into the next.
        f->spmv_ng_flag = ewk->master_ng_flag;
        f->spmv_ng_flag2 = ewk->master_ng_flag2;
        w->routine_no[0] = 0;
        return;
    }
    if (!is_dummy(ewk)) return;
    if (!E3_CONTROLLED(w)) {
        if (f->cp != nullptr) f->cp->waza_flag[7] = 2;
        quick_standing(f);
        guard_each_pass(ewk);
    }
    if (training_byte(3) == 1) stun_each_pass(ewk);
}

void effect_E3_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    PLW *f = fighter_of(ewk);
    switch (w->routine_no[0]) {
    case 0:
        if (E3_gone(ewk)) {
            w->routine_no[0] = 2;
            return;
        }
        if (!f->init_E3_flag) return;
        f->init_E3_flag = 0;
        // In mode 4 the request is used up but nothing is set; E4 serves that mode.
        if (Mode_Type == 4) return;
        E3_setup(ewk);
        return;
    case 1:
        if (E3_gone(ewk)) {
            w->routine_no[0] = 2;
            return;
        }
        E3_run(ewk);
        return;
    default: push_effect_work(w); return;
    }
}
