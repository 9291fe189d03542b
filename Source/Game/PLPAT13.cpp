// Fighter 13's move table and its dispatch.
#include "PLPAT13.h"
#include "PLPAT00.h"
#include "PLPATUNI.h"
#include "CHARSET.h"
#include "PLS01.h"
#include "CMD_MAIN.h"
#include "PLS02.h"

// Gives fighter 13's attack routines their handlers; two of them are defined here as thin
// wrappers, the knee drop and the taunt. Each passes its own data or callback to a common routine
// that runs the phases. Routine 17 reaches the knee drop through entry 1, and routine 30 the taunt
// through entry 14.
const plpat_fn pl13_exatt_table[18] = {
    Att_VORLOBAST,
    Att_MOONSALT_KNEE_DROP2,
    Att_PLUNVAR,
    Att_GYRMALD,
    Att_STRUVENDA,
    Att_STRUVENDA,
    Att_VORLOBAST,
    Att_STRUVENDA,
    Att_SLIDE_and_JUMP,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL13_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl13_extra_attack(PLW *wk) { run_extra_attack(wk, pl13_exatt_table); }

// ---------------------------------------------------------------------------
// Taunt

static void pl13_taunt_powerup(PLW *wk) {
    if (wk->wu.cg_type == 20) {
        // Consumed here, so one type 20 raises the value once even if the next call finds the same
        // frame.
        wk->wu.cg_type = 0;
        wk->tk_dageki = tk_cap_add(wk->tk_dageki, 10, 10);
    }
    if (wk->wu.cg_type == 64) tk_count(wk);
}

void Att_PL13_TOKUSHUKOUDOU(PLW *wk) { taunt_frame(wk, pl13_taunt_powerup, false, nullptr); }

// ---------------------------------------------------------------------------
// Own moves


// Equal to fighter 0's table: {distance before the opponent, height}.
const s16 mnd_em_tall2[21][2] = {
    {28, 56}, {24, 44}, {24, 40}, {20, 32}, {24, 48}, {24, 40}, {28, 60}, {16, 44}, {32, 32}, {28, 24}, {20, 32},
    {24, 40}, {24, 40}, {28, 56}, {24, 40}, {24, 40}, {24, 40}, {24, 40}, {24, 40}, {24, 40}, {24, 40},
};

// Only the table is this fighter's own; its rows must keep the {distance, height} order.
void Att_MOONSALT_KNEE_DROP2(PLW *wk) { knee_drop(wk, mnd_em_tall2); }
