// Fighter 19's move table and its dispatch.
#include "plpat20.h"
#include "PLPATUNI.h"
#include "CHARSET.h"
#include "PLS01.h"
#include "CMD_MAIN.h"
#include "PLS02.h"

// Runs fighter 19's attack routines as state machines stepped once per call, with the current step
// kept in routine_no[3]. The dispatcher picks a table entry from the routine number less 16, so
// routine 19 runs entry 3, Att_HOMING_JUMP. Phase 0 starts a move. Later phases advance the
// animation and compare its cg_type marker with fixed numbers to load motion data or change phase.
// Att_PL20_AT1 and Att_PL20_AT3 differ only in how they start and then share one frame routine.
const plpat_fn pl20_exatt_table[18] = {
    Att_VORLOBAST,
    Att_PL20_AT1,
    Att_PL20_AT2,
    Att_HOMING_JUMP,
    Att_VORLOBAST,
    Att_PL20_AT3,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL20_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl20_extra_attack(PLW *wk) { run_extra_attack(wk, pl20_exatt_table); }

// ---------------------------------------------------------------------------
// Taunt

static void pl20_taunt_powerup(PLW *wk) {
    if (wk->wu.cg_type != 64) return;
    // Clearing the marker keeps the next call from taking the same one again and raising
    // tk_kizetsu twice.
    wk->wu.cg_type = 0;
    wk->wu.routine_no[3] = 2;
    wk->tk_kizetsu = tk_cap_add(wk->tk_kizetsu, 6, 24);
    tk_count(wk);
}

void Att_PL20_TOKUSHUKOUDOU(PLW *wk) { taunt_frame(wk, pl20_taunt_powerup, true, nullptr); }

// ---------------------------------------------------------------------------
// Own moves

static s16 &own_phase(PLW *wk) { return wk->wu.routine_no[3]; }

static void pl20_at1_frame(PLW *wk) {
    switch (own_phase(wk)) {
    case 1:
        // The animation advances first, so the markers tested below are those of the frame just
        // reached. The chain takes at most one marker per call.
        char_move(&wk->wu);
        add_mvxy_speed(&wk->wu);
        cal_mvxy_speed(&wk->wu);
        if (take_type(wk, 20)) {
            load_next(wk);
        } else if (take_type(wk, 25)) {
            add_next(wk);
        } else if (take_type(wk, 30)) {
            // Marker 30 moves the motion index to data_ix before loading; marker 35 loads from
            // wherever the index already stands. Both go on to phase 2.
            wk->wu.mvxy.index = (u16)wk->as->data_ix;
            load_next(wk);
            own_phase(wk) = 2;
        } else if (take_type(wk, 35)) {
            load_next(wk);
            own_phase(wk) = 2;
        }
        break;
    // Phase 3 is set nowhere in this routine; its number is handed to fly.
    case 2: fly(wk, 3); break;
    case 3:
        char_move(&wk->wu);
        if (!take_type(wk, 20)) break;
        load_next(wk);
        // Going back to phase 1 lets the same animation run through the markers again.
        own_phase(wk) = 1;
        break;
    }
}

void Att_PL20_AT1(PLW *wk) {
    if (own_phase(wk) == 0) plpat_start_cursor(wk, wk->as->r_no);
    else pl20_at1_frame(wk);
}

void Att_PL20_AT3(PLW *wk) {
    if (own_phase(wk) != 0) {
        pl20_at1_frame(wk);
        return;
    }
    // Skips the cursor start of Att_PL20_AT1 and enters the shared frame routine at phase 1 on the
    // next call.
    own_phase(wk) = 1;
    wk->wu.rl_flag = wk->wu.rl_waza;
    hoken_muriyari_chakuchi(wk);
    reset_mvxy_data(&wk->wu);
    // Against an opponent struck high the animation already playing goes on.
    if (((PLW *)wk->wu.target_adrs)->wu.hit_mark_y <= 31) set_char_move_init(&wk->wu, 5, 55);
}

// Landing of a dive: a horizontal slide mode 2 slows to rest, no vertical
// motion.
static void settle_on_landing(PLW *wk) {
    MVXY *m = &wk->wu.mvxy;
    if (m->kop[0] == 2) m->kop[0] = 1;
    // Speed and acceleration are both cleared, as a leftover acceleration would build the vertical
    // speed up again.
    m->a[1].sp = m->d[1].sp = 0;
}

void Att_PL20_AT2(PLW *wk) {
    switch (own_phase(wk)) {
    case 0:
        plpat_special_start(wk);
        setup_mvxy_data(&wk->wu, (u16)wk->as->r_no);
        // Steps past the row just loaded, so that marker 30 in phase 2 loads the one after r_no.
        wk->wu.mvxy.index++;
        break;
    case 1:
        char_move(&wk->wu);
        if (wk->wu.cg_type != 20) break;
        add_mvxy_speed(&wk->wu);
        own_phase(wk) = 2;
        break;
    case 2:
        if (fly(wk, 4) && wk->wu.cg_type == 30) {
            setup_mvxy_data(&wk->wu, wk->wu.mvxy.index);
            own_phase(wk) = 3;
        }
        break;
    case 3:
        if (!fly(wk, 4)) settle_on_landing(wk);
        break;
    case 4:
        setup_mvxy_data(&wk->wu, (u16)wk->as->data_ix);
        own_phase(wk) = 5;
        // Falling through makes the slide start in the same call that loads its data.
        [[fallthrough]];
    case 5:
        cal_mvxy_speed(&wk->wu);
        add_mvxy_speed(&wk->wu);
        char_move(&wk->wu);
        if (wk->wu.cg_type != 20) break;
        reset_mvxy_data(&wk->wu);
        own_phase(wk) = 6;
        break;
    default: char_move(&wk->wu); break;
    }
}
