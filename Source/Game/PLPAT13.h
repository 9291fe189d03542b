// Fighter 13's move routines.
#pragma once
#include "types.h"
#include "PLPAT.h"

// Fighter 13's move table: routines 16 to 33 of the attack state.
extern const plpat_fn pl13_exatt_table[18];
// Runs entry routine_no[2] - 16 of the table.
void pl13_extra_attack(PLW *wk);
// The fighter's own routines.
void Att_MOONSALT_KNEE_DROP2(PLW *wk);
void Att_PL13_TOKUSHUKOUDOU(PLW *wk);
extern const s16 mnd_em_tall2[21][2];
