// The reaction-script interpreter and the twenty fighters' dispatchers.
#include "passive.h"
#include "CPU.h"
#include "PLCNT.h"

void Exec_Passive_Script(PLW *wk, const PASSIVE_SCRIPT *script, const PASSIVE_STEP *steps) {
    Com_Run_Script(wk, script, steps);
}

// The slot is CPU state that selection data, links and target-combo returns
// write, so it is bounded here too: nothing is ever read past a table.
void Passive_Dispatch(PLW *wk, const PASSIVE_SCRIPT *table, u16 slots, const PASSIVE_STEP *steps) {
    s16 id = wk->wu.id;
    if (Pattern_Index[id] >= slots) Pattern_Index[id] = 1;
    if (Pattern_Index[id] >= slots) {
        End_Pattern(wk);
        return;
    }
    Exec_Passive_Script(wk, &table[Pattern_Index[id]], steps);
}

#define PASSIVE_DISPATCHER(nn)                                                                         \
    void Passive##nn(PLW *wk) {                                                                        \
        Passive_Dispatch(wk, Passive##nn##_Tbl, sizeof(Passive##nn##_Tbl) / sizeof(PASSIVE_SCRIPT),    \
                         Passive##nn##_Step);                                                          \
    }

PASSIVE_DISPATCHER(00)
PASSIVE_DISPATCHER(01)
PASSIVE_DISPATCHER(02)
PASSIVE_DISPATCHER(03)
PASSIVE_DISPATCHER(04)
PASSIVE_DISPATCHER(05)
PASSIVE_DISPATCHER(06)
PASSIVE_DISPATCHER(07)
PASSIVE_DISPATCHER(08)
PASSIVE_DISPATCHER(09)
PASSIVE_DISPATCHER(10)
PASSIVE_DISPATCHER(11)
PASSIVE_DISPATCHER(12)
PASSIVE_DISPATCHER(13)
PASSIVE_DISPATCHER(14)
PASSIVE_DISPATCHER(15)
PASSIVE_DISPATCHER(16)
PASSIVE_DISPATCHER(17)
PASSIVE_DISPATCHER(18)
PASSIVE_DISPATCHER(19)
