// Fighter 10's move table and its dispatch.
#include "PLPAT10.h"
#include "PLPATUNI.h"

const plpat_fn pl10_exatt_table[18] = {
    Att_VORLOBAST,
    Att_TORVANDEL,
    Att_SLIDE_and_JUMP,
    Att_VORLOBAST,
    Att_SLIDE_and_JUMP,
    Att_TORVANDEL,
    Att_VORLOBAST,
    Att_PL10_MACH_SLIDE2,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL10_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl10_extra_attack(PLW *wk) { run_extra_attack(wk, pl10_exatt_table); }
