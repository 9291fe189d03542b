// Fighter 7's move table and its dispatch.
#include "PLPAT07.h"
#include "PLPATUNI.h"
#include "CHARSET.h"
#include "PLS01.h"
#include "CMD_MAIN.h"
#include "PLS02.h"

// Picks attack routines 16 to 33 for this fighter and adds its own taunt and five moves. Each
// keeps its phase in routine_no[3] and lets animation frame types decide when to load a motion
// row, stop or change phase. In the flying phases fly moves the fighter and sets the landing phase
// itself. The moves differ mainly in where their motion comes from: the cursor, a row named by the
// attack data, or the speeds the fighter already has.
const plpat_fn pl07_exatt_table[18] = {
    Att_TEMBRADOL,
    Att_PL07_AT1,
    Att_STRUVENDA,
    Att_SLIDE_and_JUMP,
    Att_STRUVENDA,
    Att_PL07_SA2,
    Att_PL07_AT2,
    Att_PL07_AT3,
    Att_PL07_SA3,
    Att_SLIDE_and_JUMP,
    Att_HOMING_JUMP,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL07_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl07_extra_attack(PLW *wk) { run_extra_attack(wk, pl07_exatt_table); }

// ---------------------------------------------------------------------------
// Taunt

void Att_PL07_TOKUSHUKOUDOU(PLW *wk) {
    s16 &phase = wk->wu.routine_no[3];
    switch (phase) {
    case 0:
        phase = 1;
        hoken_muriyari_chakuchi(wk);
        wk->wu.rl_flag = wk->wu.rl_waza;
        setup_mvxy_data(&wk->wu, (u16)wk->as->data_ix);
        wk->wu.mvxy.index = (u16)(wk->as->data_ix + 1);
        set_char_move_init(&wk->wu, 5, wk->as->char_ix);
        break;
    case 1:
        char_move(&wk->wu);
        if (wk->wu.cg_type != 20) break;
        phase = 2;
        // Moves once here, since fly does not run before the next frame.
        add_mvxy_speed(&wk->wu);
        cal_mvxy_speed(&wk->wu);
        break;
    case 2:
        fly(wk, 3);
        // Cleared so the gauge is given once and not on each game frame of this animation frame.
        if (wk->wu.cg_type == 40) {
            wk->wu.cg_type = 0;
            add_sp_arts_gauge_tokushu(wk);
        } else if (wk->wu.cg_type == 20) {
            wk->wu.mvxy.index++;
            setup_mvxy_data(&wk->wu, wk->wu.mvxy.index);
        }
        break;
    case 3: char_move(&wk->wu); break;
    case 4:
        fly(wk, 3);
        if (wk->wu.cg_type == 30) {
            wk->wu.cg_type = 0;
            wk->tk_dageki = (s16)(wk->tk_dageki + 14);
            wk->tk_nage = (s16)(wk->tk_nage + 14);
        }
        // Two gains of 14 reach the limit of 28; a counter at 20 would go to 34 and is cut to 28.
        wk->tk_dageki = tk_cap(wk->tk_dageki, 28);
        wk->tk_nage = tk_cap(wk->tk_nage, 28);
        if (wk->wu.cg_type == 64) tk_count(wk);
        break;
    }
}

// ---------------------------------------------------------------------------
// Own moves

static s16 &own_phase(PLW *wk) { return wk->wu.routine_no[3]; }

void Att_PL07_AT1(PLW *wk) {
    switch (own_phase(wk)) {
    case 0: plpat_start_cursor(wk, wk->as->r_no); break;
    case 1:
        char_move(&wk->wu);
        // The speed changes before the position here, so acceleration already counts in this
        // frame's step. The types are tested last, so a row loaded by type 20 first moves the
        // fighter on the next frame.
        cal_mvxy_speed(&wk->wu);
        add_mvxy_speed(&wk->wu);
        if (take_type(wk, 21)) reset_mvxy_data(&wk->wu);
        else if (take_type(wk, 30)) own_phase(wk) = 2;
        else if (take_type(wk, 20)) load_next(wk);
        break;
    case 2:
        // No movement is applied in this phase: the fighter stays in place until a type 1 frame
        // loads the row at the cursor for the flight.
        char_move(&wk->wu);
        if (!take_type(wk, 1)) break;
        setup_mvxy_data(&wk->wu, wk->wu.mvxy.index);
        own_phase(wk) = 3;
        break;
    case 3: fly(wk, 4); break;
    case 4: char_move(&wk->wu); break;
    }
}

// Has no landing phase: after the start it stays in phase 1, and only the frame types steer the
// motion. Type 20 loads the row at the cursor, 30 the row as->data_ix, and 88 stops the fighter.
void Att_PL07_SA2(PLW *wk) {
    if (own_phase(wk) == 0) {
        plpat_start_cursor(wk, wk->as->r_no);
        return;
    }
    char_move(&wk->wu);
    cal_mvxy_speed(&wk->wu);
    add_mvxy_speed(&wk->wu);
    if (take_type(wk, 20)) setup_mvxy_data(&wk->wu, wk->wu.mvxy.index);
    else if (take_type(wk, 30)) setup_mvxy_data(&wk->wu, (u16)wk->as->data_ix);
    else if (take_type(wk, 88)) reset_mvxy_data(&wk->wu);
}

void Att_PL07_AT2(PLW *wk) {
    switch (own_phase(wk)) {
    case 0:
        own_phase(wk) = 1;
        wk->wu.rl_flag = wk->wu.rl_waza;
        set_char_move_init(&wk->wu, 5, wk->as->char_ix);
        // Phase 1 applies the motion on every frame, so speeds left from the previous state would
        // make the fighter drift before the launch.
        reset_mvxy_data(&wk->wu);
        break;
    case 1:
        char_move(&wk->wu);
        add_mvxy_speed(&wk->wu);
        cal_mvxy_speed(&wk->wu);
        if (!take_type(wk, 20)) break;
        // Here as->r_no is the number of the motion row for the launch.
        setup_mvxy_data(&wk->wu, (u16)wk->as->r_no);
        own_phase(wk) = 2;
        break;
    case 2:
        if (fly(wk, 3) && take_type(wk, 30)) setup_mvxy_data(&wk->wu, wk->wu.mvxy.index);
        break;
    case 3: char_move(&wk->wu); break;
    }
}

// Neither turns the fighter nor loads a motion row, so the flight of phase 2 goes on with the
// speeds it already had.
void Att_PL07_AT3(PLW *wk) {
    switch (own_phase(wk)) {
    case 0:
        own_phase(wk) = 1;
        set_char_move_init(&wk->wu, 5, wk->as->char_ix);
        break;
    case 1:
        char_move(&wk->wu);
        // Unlike the other moves, this one leaves its type-20 frame set.
        if (wk->wu.cg_type == 20) own_phase(wk) = 2;
        break;
    case 2: fly(wk, 3); break;
    case 3: char_move(&wk->wu); break;
    }
}

static void pl07_sa3_flight(PLW *wk) {
    // On landing fly returns false and the types are not tested, so a type 20 or 30 on that frame
    // cannot load a new flight.
    if (!fly(wk, 2)) return;
    if (take_type(wk, 20)) setup_mvxy_data(&wk->wu, (u16)wk->as->data_ix);
    else if (take_type(wk, 30)) setup_mvxy_data(&wk->wu, (u16)wk->as->r_no);
}

void Att_PL07_SA3(PLW *wk) {
    switch (own_phase(wk)) {
    case 0:
        own_phase(wk) = 1;
        wk->wu.rl_flag = wk->wu.rl_waza;
        set_char_move_init(&wk->wu, 5, wk->as->char_ix);
        // The flight runs from the very first frame, without a phase on the ground. No row is
        // loaded at the start, so the earlier speeds hold until a type 20 or 30 frame replaces
        // them.
        pl07_sa3_flight(wk);
        break;
    case 1: pl07_sa3_flight(wk); break;
    case 2: char_move(&wk->wu); break;
    }
}
