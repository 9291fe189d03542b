// Fighter 1's move routines.
#pragma once
#include "types.h"
#include "PLPAT.h"

// Fighter 1's move table: routines 16 to 33 of the attack state.
extern const plpat_fn pl01_exatt_table[18];
// Runs entry routine_no[2] - 16 of the table.
void pl01_extra_attack(PLW *wk);
// The fighter's own routines.
void Att_PL01_DDT(PLW *wk);
void Att_PL01_TOKUSHUKOUDOU(PLW *wk);
// Running grab by opponent: {height to reach, catch box number}.
extern const s16 pl01_ddt_dat[20][2];
