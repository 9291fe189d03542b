// Small writable test tables linked in place of the generated selection,
// timing and guard tables: a test plants a value in the cell it expects the
// selector to read.
#include "cpu_test_tables.h"

u8 tt_active[4][20][8][32];
u8 tt_sa[4][4][4][32];
u8 tt_passive[3][20][32][4][16];
u8 tt_passive_d[20][16][4][16];
s8 tt_reflection[20][20][32];
s8 tt_combo[20][20][32];
s8 tt_guard[20][11][16];

const u8 (&Active_A_Unit_Data)[20][8][32] = tt_active[0];
const u8 (&Active_B_Unit_Data)[20][8][32] = tt_active[1];
const u8 (&Active_C_Unit_Data)[20][8][32] = tt_active[2];
const u8 (&Active_D_Unit_Data)[20][8][32] = tt_active[3];
const u8 (&SA_Active_A_Unit_Data)[4][4][32] = tt_sa[0];
const u8 (&SA_Active_B_Unit_Data)[4][4][32] = tt_sa[1];
const u8 (&SA_Active_C_Unit_Data)[4][4][32] = tt_sa[2];
const u8 (&SA_Active_D_Unit_Data)[4][4][32] = tt_sa[3];
const u8 (&Passive_A_Unit_Data_04)[20][32][4][16] = tt_passive[0];
const u8 (&Passive_B_Unit_Data_04)[20][32][4][16] = tt_passive[1];
const u8 (&Passive_C_Unit_Data_04)[20][32][4][16] = tt_passive[2];
const u8 (&Passive_D_Unit_Data_04)[20][16][4][16] = tt_passive_d;
const s8 (&Reflection_Speed_Unit_Data)[20][20][32] = tt_reflection;
const s8 (&Combo_Speed_Unit_Data)[20][20][32] = tt_combo;
const s8 (&Guard_Data)[20][11][16] = tt_guard;

void tt_clear(void) {
    memset(tt_active, 0, sizeof tt_active);
    memset(tt_sa, 0, sizeof tt_sa);
    memset(tt_passive, 255, sizeof tt_passive);
    memset(tt_passive_d, 255, sizeof tt_passive_d);
    memset(tt_reflection, 0, sizeof tt_reflection);
    memset(tt_combo, 0, sizeof tt_combo);
    memset(tt_guard, 0, sizeof tt_guard);
}
