// Fighter 16's move table and its dispatch.
#include "plpat17.h"
#include "PLPATUNI.h"

const plpat_fn pl17_exatt_table[18] = {
    Att_STRUVENDA,
    Att_PL17_AT1,
    Att_VORLOBAST2,
    Att_PL17_AT2,
    Att_KUUCHUUSKORNWADE,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL17_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl17_extra_attack(PLW *wk) { run_extra_attack(wk, pl17_exatt_table); }
