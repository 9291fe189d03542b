// Fighter 8's move routines.
#pragma once
#include "types.h"
#include "PLPAT.h"

// Fighter 8's move table: routines 16 to 33 of the attack state.
extern const plpat_fn pl08_exatt_table[18];
// Runs entry routine_no[2] - 16 of the table.
void pl08_extra_attack(PLW *wk);
// The fighter's own routines.
void Att_PL08_HEALING(PLW *wk);
void Att_PL08_TOKUSHUKOUDOU(PLW *wk);
// 1 for three-bit button groups with at least two buttons set.
extern const u8 pl08_hcs_tbl[8];
