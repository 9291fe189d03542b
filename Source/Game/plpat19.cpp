// Fighter 18's move table and its dispatch.
#include "plpat19.h"
#include "PLPATUNI.h"

const plpat_fn pl19_exatt_table[18] = {
    Att_VORLOBAST,
    Att_AIRDASH,
    Att_KUUCHUUHISSATU,
    Att_VORLOBAST,
    Att_VORLOBAST,
    Att_EX__K_V_T,
    Att_METAMORPHOSE,
    Att_AIR_O_M_Z,
    Att_VORLOBAST,
    Att_SKORNWADE,
    Att_SLIDE_and_JUMP,
    Att_SA__K_V_T,
    Att_DUMMY,
    Att_DUMMY,
    Att_pl19_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl19_extra_attack(PLW *wk) { run_extra_attack(wk, pl19_exatt_table); }
