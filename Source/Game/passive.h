// Reaction scripts of the CPU opponent: the twenty fighters' reaction tables
// and the dispatchers that the passive mode calls. A table is constant data
// in the CPU scripts' step form: per slot a script record, all steps of the
// fighter in one array.
#pragma once
#include "com_step.h"

typedef CPU_STEP PASSIVE_STEP;
typedef CPU_SCRIPT PASSIVE_SCRIPT;

// Runs the current step of a reaction script (or End_Pattern past its end).
void Exec_Passive_Script(struct PLW *wk, const PASSIVE_SCRIPT *script, const PASSIVE_STEP *steps);

// The dispatch shared by the dispatchers: runs slot Pattern_Index[id] of a
// table of the given slot count; a slot at or past the count becomes 1, and a
// table without slot 1 ends the script without reading the table.
void Passive_Dispatch(struct PLW *wk, const PASSIVE_SCRIPT *table, u16 slots, const PASSIVE_STEP *steps);

// The dispatcher of fighter NN: runs the script of slot Pattern_Index[id] of
// the fighter's table. A slot past the table's end runs slot 1, as one above
// the fighter's limit does; a table without slot 1 ends the script.
void Passive00(struct PLW *wk);
void Passive01(struct PLW *wk);
void Passive02(struct PLW *wk);
void Passive03(struct PLW *wk);
void Passive04(struct PLW *wk);
void Passive05(struct PLW *wk);
void Passive06(struct PLW *wk);
void Passive07(struct PLW *wk);
void Passive08(struct PLW *wk);
void Passive09(struct PLW *wk);
void Passive10(struct PLW *wk);
void Passive11(struct PLW *wk);
void Passive12(struct PLW *wk);
void Passive13(struct PLW *wk);
void Passive14(struct PLW *wk);
void Passive15(struct PLW *wk);
void Passive16(struct PLW *wk);
void Passive17(struct PLW *wk);
void Passive18(struct PLW *wk);
void Passive19(struct PLW *wk);

// The tables (slots, then all steps of the fighter).
extern const PASSIVE_SCRIPT Passive00_Tbl[158];
extern const PASSIVE_STEP Passive00_Step[];
extern const PASSIVE_SCRIPT Passive01_Tbl[176];
extern const PASSIVE_STEP Passive01_Step[];
extern const PASSIVE_SCRIPT Passive02_Tbl[133];
extern const PASSIVE_STEP Passive02_Step[];
extern const PASSIVE_SCRIPT Passive03_Tbl[136];
extern const PASSIVE_STEP Passive03_Step[];
extern const PASSIVE_SCRIPT Passive04_Tbl[142];
extern const PASSIVE_STEP Passive04_Step[];
extern const PASSIVE_SCRIPT Passive05_Tbl[102];
extern const PASSIVE_STEP Passive05_Step[];
extern const PASSIVE_SCRIPT Passive06_Tbl[147];
extern const PASSIVE_STEP Passive06_Step[];
extern const PASSIVE_SCRIPT Passive07_Tbl[214];
extern const PASSIVE_STEP Passive07_Step[];
extern const PASSIVE_SCRIPT Passive08_Tbl[214];
extern const PASSIVE_STEP Passive08_Step[];
extern const PASSIVE_SCRIPT Passive09_Tbl[132];
extern const PASSIVE_STEP Passive09_Step[];
extern const PASSIVE_SCRIPT Passive10_Tbl[138];
extern const PASSIVE_STEP Passive10_Step[];
extern const PASSIVE_SCRIPT Passive11_Tbl[255];
extern const PASSIVE_STEP Passive11_Step[];
extern const PASSIVE_SCRIPT Passive12_Tbl[231];
extern const PASSIVE_STEP Passive12_Step[];
extern const PASSIVE_SCRIPT Passive13_Tbl[164];
extern const PASSIVE_STEP Passive13_Step[];
extern const PASSIVE_SCRIPT Passive14_Tbl[253];
extern const PASSIVE_STEP Passive14_Step[];
extern const PASSIVE_SCRIPT Passive15_Tbl[164];
extern const PASSIVE_STEP Passive15_Step[];
extern const PASSIVE_SCRIPT Passive16_Tbl[167];
extern const PASSIVE_STEP Passive16_Step[];
extern const PASSIVE_SCRIPT Passive17_Tbl[182];
extern const PASSIVE_STEP Passive17_Step[];
extern const PASSIVE_SCRIPT Passive18_Tbl[204];
extern const PASSIVE_STEP Passive18_Step[];
extern const PASSIVE_SCRIPT Passive19_Tbl[176];
extern const PASSIVE_STEP Passive19_Step[];
