// The CPU's own-initiative scripts of the twenty fighters and its ten
// anti-projectile files: constant tables in the CPU scripts' step form (per
// script a record, all steps of a table in one array), and the dispatchers
// that run script Pattern_Index[id] of them.
#pragma once
#include "com_step.h"

// Runs script Pattern_Index[id] of a table of the given count. A number at or
// past the count runs script 0, as one above the fighter's limit does.
void Com_Table_Dispatch(struct PLW *wk, const CPU_SCRIPT *table, u16 count, const CPU_STEP *steps);

// Own-initiative scripts by fighter (entries, then all steps).
extern const CPU_SCRIPT Pattern00_Tbl[68];
extern const CPU_STEP Pattern00_Step[];
extern const CPU_SCRIPT Pattern01_Tbl[70];
extern const CPU_STEP Pattern01_Step[];
extern const CPU_SCRIPT Pattern02_Tbl[75];
extern const CPU_STEP Pattern02_Step[];
extern const CPU_SCRIPT Pattern03_Tbl[72];
extern const CPU_STEP Pattern03_Step[];
extern const CPU_SCRIPT Pattern04_Tbl[68];
extern const CPU_STEP Pattern04_Step[];
extern const CPU_SCRIPT Pattern05_Tbl[67];
extern const CPU_STEP Pattern05_Step[];
extern const CPU_SCRIPT Pattern06_Tbl[64];
extern const CPU_STEP Pattern06_Step[];
extern const CPU_SCRIPT Pattern07_Tbl[76];
extern const CPU_STEP Pattern07_Step[];
extern const CPU_SCRIPT Pattern08_Tbl[71];
extern const CPU_STEP Pattern08_Step[];
extern const CPU_SCRIPT Pattern09_Tbl[102];
extern const CPU_STEP Pattern09_Step[];
extern const CPU_SCRIPT Pattern10_Tbl[70];
extern const CPU_STEP Pattern10_Step[];
extern const CPU_SCRIPT Pattern11_Tbl[90];
extern const CPU_STEP Pattern11_Step[];
extern const CPU_SCRIPT Pattern12_Tbl[86];
extern const CPU_STEP Pattern12_Step[];
extern const CPU_SCRIPT Pattern13_Tbl[81];
extern const CPU_STEP Pattern13_Step[];
extern const CPU_SCRIPT Pattern14_Tbl[151];
extern const CPU_STEP Pattern14_Step[];
extern const CPU_SCRIPT Pattern15_Tbl[69];
extern const CPU_STEP Pattern15_Step[];
extern const CPU_SCRIPT Pattern16_Tbl[70];
extern const CPU_STEP Pattern16_Step[];
extern const CPU_SCRIPT Pattern17_Tbl[83];
extern const CPU_STEP Pattern17_Step[];
extern const CPU_SCRIPT Pattern18_Tbl[109];
extern const CPU_STEP Pattern18_Step[];
extern const CPU_SCRIPT Pattern19_Tbl[79];
extern const CPU_STEP Pattern19_Step[];

// Anti-projectile files (Shell03 serves fighters 3, 6, 8, 9 and 10; Shell11
// fighters 2, 11 and 15-19).
extern const CPU_SCRIPT Shell00_Tbl[11];
extern const CPU_STEP Shell00_Step[];
extern const CPU_SCRIPT Shell01_Tbl[10];
extern const CPU_STEP Shell01_Step[];
extern const CPU_SCRIPT Shell03_Tbl[11];
extern const CPU_STEP Shell03_Step[];
extern const CPU_SCRIPT Shell04_Tbl[12];
extern const CPU_STEP Shell04_Step[];
extern const CPU_SCRIPT Shell05_Tbl[11];
extern const CPU_STEP Shell05_Step[];
extern const CPU_SCRIPT Shell07_Tbl[12];
extern const CPU_STEP Shell07_Step[];
extern const CPU_SCRIPT Shell11_Tbl[14];
extern const CPU_STEP Shell11_Step[];
extern const CPU_SCRIPT Shell12_Tbl[11];
extern const CPU_STEP Shell12_Step[];
extern const CPU_SCRIPT Shell13_Tbl[12];
extern const CPU_STEP Shell13_Step[];
extern const CPU_SCRIPT Shell14_Tbl[13];
extern const CPU_STEP Shell14_Step[];

// The four follow-up scripts (fighter 2's by area; script 0 for the others).
extern const CPU_SCRIPT Follow02_Tbl[4];
extern const CPU_STEP Follow02_Step[];
