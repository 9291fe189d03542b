// The reaction-trigger dispatch: what the opponent is doing, classified into
// a situation for the reaction choice. One dispatcher per opponent kind runs
// the opponent's own move test for the distance area, then the general tests
// of attacks caught early, the end of an attack, crouching, standing still,
// jumping in and the personal action.
#include "CPU.h"
#include "CPU_vs_tests.h"
#include "PLCNT.h"

const COM_JMP Passive_jmp_tbl[21] = {
    VOSK_vs,  DARVO_vs, DARVO_vs, DARVO_vs, DARVO_vs, DARVO_vs, GORRM_vs, DARVO_vs, DARVO_vs, DARVO_vs, DARVO_vs,
    DARVO_vs, DARVO_vs, DARVO_vs, DARVO_vs, DARVO_vs, DARVO_vs, DARVO_vs, DARVO_vs, DARVO_vs, DARVO_vs,
};

// The opponent's test tables by area, attacking first.
static const u8 *const com_vs_tables[4][2] = {
    {Passive_A_tbl, Passive_AS_tbl},
    {Passive_B_tbl, Passive_BS_tbl},
    {Passive_C_tbl, Passive_CS_tbl},
    {Passive_D_tbl, Passive_DS_tbl},
};

#define COM_DARVO 0
#define COM_GORRM 1
#define COM_VOSK 2

static PLW *com_em(PLW *wk) { return (PLW *)wk->wu.target_adrs; }

static s32 com_own_test(PLW *wk, PLW *em, s16 area) {
    s16 id = wk->wu.id;
    return Run_VS_Test(wk, com_vs_tables[area][Attack_Flag[id] ? 0 : 1][em->player_number]);
}

// Areas A to C (area 0 to 2): 1 when a test reported.
static s32 com_near_areas(PLW *wk, PLW *em, s16 area, s32 who) {
    s16 id = wk->wu.id;
    if (com_own_test(wk, em, area)) return 1;
    if (Attack_Flag[id]) {
        if (who == COM_GORRM) {
            if (Check_Limited_Attack(wk, em, 7, 32, 3, 0)) return 1;
        } else {
            if (Check_Limited_Attack(wk, em, 12, 32, 3, 0)) return 1;
            if (Check_Limited_Attack(wk, em, 7, 32, 5, 0)) return 1;
        }
        if (area < 2 && Check_Special_Technique(wk, em, 15, 0, 33, 1, -1)) return 1;
    } else {
        if (Check_After_Attack(wk, em, 28)) return 1;
        if (area < 2 && Check_VS_Squat(wk, em, 29, 33, 32)) return 1;
        if (Check_Stand(wk, em, 0x1009)) return 1;
    }
    return Check_VS_Jump(wk, em, (s16)(16 << area));
}

static s32 com_far_area(PLW *wk, PLW *em, s32 who) {
    s16 id = wk->wu.id;
    if (com_own_test(wk, em, 3)) return 1;
    if (Attack_Flag[id]) return 0;
    if (Check_Stand(wk, em, 0x1009)) return 1;
    return who == COM_VOSK && Check_VS_Squat(wk, em, 7, 33, 32);
}

static void com_dispatch(PLW *wk, s32 who) {
    s16 id = wk->wu.id;
    PLW *em = com_em(wk);
    s32 branch = Passive_Mode + Area_Number[id];
    if (branch < 4) {
        Check_Dash(wk, em, 1);
        return;
    }
    s32 found = branch < 7 ? com_near_areas(wk, em, (s16)(branch - 4), who) : com_far_area(wk, em, who);
    if (!found && who == COM_DARVO) Check_Personal_Action(wk, em);
}

void DARVO_vs(PLW *wk) { com_dispatch(wk, COM_DARVO); }
void GORRM_vs(PLW *wk) { com_dispatch(wk, COM_GORRM); }
void VOSK_vs(PLW *wk) { com_dispatch(wk, COM_VOSK); }

s32 Ck_Passive_Term(PLW *wk) {
    PASSIVE_X = 0;
    // Fighter numbers outside the twenty have no tests: nothing is classified.
    s16 f = ((PLW *)wk->wu.target_adrs)->player_number;
    if (f >= 0 && f < 20) Passive_jmp_tbl[f](wk);
    return PASSIVE_X;
}
