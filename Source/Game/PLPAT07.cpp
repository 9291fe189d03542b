// Fighter 7's move table and its dispatch.
#include "PLPAT07.h"
#include "PLPATUNI.h"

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
