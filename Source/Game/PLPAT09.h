// Fighter 9's move routines: the rock sets.
#pragma once
#include "types.h"
#include "PLPAT.h"

// Fighter 9's small rock set.
extern s16 felskiwa_pos_hosei[4][6];
// Fighter 9's large rock set.
extern s16 felskiwa_pos_hosei2[8][6];

// Fighter 9's move table: routines 16 to 33 of the attack state.
extern const plpat_fn pl09_exatt_table[18];
// Runs entry routine_no[2] - 16 of the table.
void pl09_extra_attack(PLW *wk);
// The fighter's own routines.
void Att_SP_MURNAXDAMA(PLW *wk);
void Att_PL09_EX_FELSKIWA(PLW *wk);
void Att_PL09_EX_OMBRETH(PLW *wk);
void Att_PL09_TOKUSHUKOUDOU(PLW *wk);
// Stun drain per frame of the meditation by repetition count.
extern const s16 pl09_tk_table[14];
// Effect 13 kinds of the rocks: row 0 the small set, row 1 the large set.
extern const u8 felskiwa_stand_by[2][8];
// Creates the rocks of the super art (five for a non-zero data byte, else
// three) and gives them their starting words; 0.
s32 set_felskiwa(PLW *wk, s16 data);
