// Fighter 18's move routines.
#pragma once
#include "types.h"
#include "PLPAT.h"

// Fighter 18's move table: routines 16 to 33 of the attack state.
extern const plpat_fn pl19_exatt_table[18];
// Runs entry routine_no[2] - 16 of the table.
void pl19_extra_attack(PLW *wk);
// The fighter's own routines.
void Att_AIRDASH(PLW *wk);
void Att_KUUCHUUHISSATU(PLW *wk);
void Att_EX__K_V_T(PLW *wk);
void Att_METAMORPHOSE(PLW *wk);
void Att_AIR_O_M_Z(PLW *wk);
void Att_SA__K_V_T(PLW *wk);
void Att_pl19_TOKUSHUKOUDOU(PLW *wk);
// Where the aimed kick lands by opponent: {distance before it, height}.
extern const s16 kvt_em_tall[20][2];
// The fighter's lever direction, 0 while it is stunned.
u8 get_lever_dir(PLW *wk);
// 1 when the fighter may cling to the field edge it faces and touches.
s32 kabe_check3(PLW *wk);
