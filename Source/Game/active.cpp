// The dispatchers of the own-initiative scripts (one per fighter) and of the
// anti-projectile files: each runs script Pattern_Index[id] of its table.
#include "active.h"
#include "CPU.h"
#include "PLCNT.h"

// The mode has already kept the number within the fighter's limit; the table's
// own count is checked too, so a limit and a table that drift apart never make
// a read past the table.
void Com_Table_Dispatch(PLW *wk, const CPU_SCRIPT *table, u16 count, const CPU_STEP *steps) {
    s16 id = wk->wu.id;
    if (Pattern_Index[id] >= count) Pattern_Index[id] = 0;
    Com_Run_Script(wk, &table[Pattern_Index[id]], steps);
}

#define COM_TABLE_DISPATCHER(fn, tbl)                                                                  \
    void fn(PLW *wk) { Com_Table_Dispatch(wk, tbl##_Tbl, sizeof(tbl##_Tbl) / sizeof(CPU_SCRIPT), tbl##_Step); }

COM_TABLE_DISPATCHER(Computer00, Pattern00)
COM_TABLE_DISPATCHER(Computer01, Pattern01)
COM_TABLE_DISPATCHER(Computer02, Pattern02)
COM_TABLE_DISPATCHER(Computer03, Pattern03)
COM_TABLE_DISPATCHER(Computer04, Pattern04)
COM_TABLE_DISPATCHER(Computer05, Pattern05)
COM_TABLE_DISPATCHER(Computer06, Pattern06)
COM_TABLE_DISPATCHER(Computer07, Pattern07)
COM_TABLE_DISPATCHER(Computer08, Pattern08)
COM_TABLE_DISPATCHER(Computer09, Pattern09)
COM_TABLE_DISPATCHER(Computer10, Pattern10)
COM_TABLE_DISPATCHER(Computer11, Pattern11)
COM_TABLE_DISPATCHER(Computer12, Pattern12)
COM_TABLE_DISPATCHER(Computer13, Pattern13)
COM_TABLE_DISPATCHER(Computer14, Pattern14)
COM_TABLE_DISPATCHER(Computer15, Pattern15)
COM_TABLE_DISPATCHER(Computer16, Pattern16)
COM_TABLE_DISPATCHER(Computer17, Pattern17)
COM_TABLE_DISPATCHER(Computer18, Pattern18)
COM_TABLE_DISPATCHER(Computer19, Pattern19)

COM_TABLE_DISPATCHER(Shell00, Shell00)
COM_TABLE_DISPATCHER(Shell01, Shell01)
COM_TABLE_DISPATCHER(Shell03, Shell03)
COM_TABLE_DISPATCHER(Shell04, Shell04)
COM_TABLE_DISPATCHER(Shell05, Shell05)
COM_TABLE_DISPATCHER(Shell07, Shell07)
COM_TABLE_DISPATCHER(Shell11, Shell11)
COM_TABLE_DISPATCHER(Shell12, Shell12)
COM_TABLE_DISPATCHER(Shell13, Shell13)
COM_TABLE_DISPATCHER(Shell14, Shell14)
