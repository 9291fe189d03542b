// Runs an opponent move test: its checks in order, up to the first that
// reports.
#include "CPU_vs_tests.h"

#include "CPU.h"
#include "PLCNT.h"

// Walks the run of records a test number selects, turning each into one state test call. The first
// that returns 1 ends the run, so record order is priority.
static s32 com_vs_check(PLW *wk, PLW *em, const VS_CHECK *c) {
    switch (c->form) {
    case VS_SPECIAL:
        return Check_Special_Technique(wk, em, c->value, c->kind, c->tech, c->option, c->option2);
    case VS_EARLY:
        // No s16 animation step exceeds 32767, so this limit rejects nothing.
        if (Check_Limited_Attack(wk, em, c->value, c->kind, (s8)c->tech, 32767)) return 1;
        return c->alt >= 0 && Check_Limited_Attack(wk, em, c->value, c->kind, c->alt, 32767);
    case VS_ROLLING:
        return Check_Rolling(wk, em);
    case VS_JUMP_ATTACK:
        return Check_F_Ostra_Lun(wk, em, c->value);
    case VS_JUMP_32:
        if (!Check_VS_Jump(wk, em, c->tech)) return 0;
        // Replaces the 0x1003 or 18 that Check_VS_Jump stored.
        VS_Tech[wk->wu.id] = c->value;
        return 1;
    default:
        return 0;
    }
}

s32 Run_VS_Test(PLW *wk, u8 test) {
    if (test >= 152) return 0;
    PLW *em = (PLW *)wk->wu.target_adrs;
    const VS_TEST *t = &VS_Test_Data[test];
    for (u8 i = 0; i < t->count; i++) {
        if (com_vs_check(wk, em, &VS_Check_Data[t->first + i])) return 1;
    }
    return 0;
}
