// Fighter 17's move routines.
#pragma once
#include "types.h"
#include "PLPAT.h"

// Fighter 17's move table: routines 16 to 33 of the attack state.
extern const plpat_fn pl18_exatt_table[18];
// Runs entry routine_no[2] - 16 of the table.
void pl18_extra_attack(PLW *wk);
// The fighter's own routines.
void Att_PL18_GRENMOTH(PLW *wk);
void Att_PL18_TOKUSHUKOUDOU(PLW *wk);
// Turns the fighter's own current attack on itself, without loss of
// vitality; the running super art ends on its next drain.
void grenmoth_self_hit(PLW *wk);
