// Fighter 6's move table and its dispatch.
#include "PLPAT06.h"
#include "PLPATUNI.h"
#include "CHARSET.h"
#include "PLS01.h"
#include "CMD_MAIN.h"
#include "PLS02.h"
#include "bg.h"
#include "Game.h"
#include "effi3.h"

// Picks attack routines 16 to 33 for this fighter and adds its own taunt and running throw. The
// throw switches between two ground phases, 1 and 4, which share their frame types and movement; a
// type 30 frame in either starts the flight of phase 2, and landing leads to phase 3. Motion rows
// are read in order through the cursor mvxy.index.
const plpat_fn pl06_exatt_table[18] = {
    Att_VORLOBAST2,
    Att_VORLOBAST2,
    Att_STRUVENDA,
    Att_VORLOBAST2,
    Att_TEMBRADOL,
    Att_SLIDE_and_JUMP,
    Att_VORLOBAST2,
    Att_TEMBRADOL,
    Att_PL06_HASHIRI_NAGE,
    Att_PL06_HASHIRI_NAGE,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL06_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl06_extra_attack(PLW *wk) { run_extra_attack(wk, pl06_exatt_table); }

// ---------------------------------------------------------------------------
// Taunt

static void pl06_taunt_powerup(PLW *wk) {
    if (wk->wu.cg_type == 30) {
        wk->wu.cg_type = 0;
        wk->tk_dageki = tk_cap_add(wk->tk_dageki, 6, 6);
        // Gains 2 up to 8, so it takes four such frames to fill from 0, while the other two
        // counters fill with one.
        wk->tk_konjyou = tk_cap_add(wk->tk_konjyou, 2, 8);
    } else if (wk->wu.cg_type == 20) {
        wk->wu.cg_type = 0;
        wk->tk_nage = tk_cap_add(wk->tk_nage, 8, 8);
    }
    if (wk->wu.cg_type == 64) tk_count(wk);
}

void Att_PL06_TOKUSHUKOUDOU(PLW *wk) { taunt_frame(wk, pl06_taunt_powerup, false, nullptr); }

// ---------------------------------------------------------------------------
// Own moves

// Frame types of the running throw shared by phases 1 and 4.
static void run_throw_types(PLW *wk) {
    // At most one of these types acts in a frame, and take_type consumes it, so the callers' later
    // tests are for types not handled here.
    if (take_type(wk, 20)) {
        load_next(wk);
    } else if (take_type(wk, 30)) {
        // Points the cursor at the launch row first, so the flight does not depend on how many
        // rows the run has used.
        wk->wu.mvxy.index = (u16)wk->as->data_ix;
        load_next(wk);
        wk->wu.routine_no[3] = 2;
    } else if (take_type(wk, 40)) {
        reset_mvxy_data(&wk->wu);
    }
}

static void run_throw_move(PLW *wk) {
    // Position first, then speed: a row loaded this frame moves the fighter at its starting speed
    // before any acceleration is added.
    add_mvxy_speed(&wk->wu);
    cal_mvxy_speed(&wk->wu);
}

void Att_PL06_HASHIRI_NAGE(PLW *wk) {
    switch (wk->wu.routine_no[3]) {
    case 0: plpat_start_cursor(wk, wk->as->r_no); break;
    case 1:
        char_move(&wk->wu);
        run_throw_types(wk);
        // Types 70 and 60 both lead to phase 4; 70 also takes the next motion row, while 60 keeps
        // the present speed.
        if (take_type(wk, 70)) {
            load_next(wk);
            wk->wu.routine_no[3] = 4;
        } else if (take_type(wk, 60)) {
            wk->wu.routine_no[3] = 4;
        }
        run_throw_move(wk);
        break;
    case 2:
        if (fly(wk, 3) && take_type(wk, 30)) load_next(wk);
        break;
    case 3: char_move(&wk->wu); break;
    case 4:
        char_move(&wk->wu);
        run_throw_types(wk);
        if (take_type(wk, 50)) {
            wk->wu.routine_no[3] = 1;
        } else if (take_type(wk, 71)) {
            reset_mvxy_data(&wk->wu);
            wk->wu.routine_no[3] = 1;
        }
        run_throw_move(wk);
        // Stopped by the field edge or the opponent: on to the wall entry.
        if (wk->wu.routine_no[3] != 1 && (wk->hos_fi_flag || wk->hos_em_flag)) {
            char_move_cmj4(&wk->wu);
            wk->wu.routine_no[3] = 1;
        }
        break;
    }
}
