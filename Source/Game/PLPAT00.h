// Fighter 0's move routines.
#pragma once
#include "types.h"
#include "PLPAT.h"

// Fighter 0's move table: routines 16 to 33 of the attack state.
extern const plpat_fn pl00_exatt_table[18];
// Runs entry routine_no[2] - 16 of the table.
void pl00_extra_attack(PLW *wk);
// The fighter's own routines.
void Att_MOONSALT_KNEE_DROP(PLW *wk);
void Att_RESURRECTION(PLW *wk);
void Att_SELVANE(PLW *wk);
void Att_PL00_TOKUSHUKOUDOU(PLW *wk);
