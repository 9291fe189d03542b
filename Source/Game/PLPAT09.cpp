// Fighter 9's move table and its dispatch.
#include "PLPAT09.h"
#include "PLPATUNI.h"

const plpat_fn pl09_exatt_table[18] = {
    Att_VORLOBAST,
    Att_TEMBRADOL,
    Att_KUUCHUUSOLKARN,
    Att_VORLOBAST,
    Att_VORLOBAST,
    Att_VORLOBAST,
    Att_VORLOBAST,
    Att_KUUCHUUSKORNWADE,
    Att_SKORNWADE,
    Att_SKORNWADE_EX,
    Att_SP_MURNAXDAMA,
    Att_PL09_EX_FELSKIWA,
    Att_PL09_EX_OMBRETH,
    Att_DUMMY,
    Att_PL09_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl09_extra_attack(PLW *wk) { run_extra_attack(wk, pl09_exatt_table); }
