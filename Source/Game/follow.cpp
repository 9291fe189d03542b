// Follow-ups: after an attack step that ends with a follow code the CPU waits
// its reaction time, picks a menu by code, hit and a random column, then a
// script of the menu by distance area, and runs it.
#include "active.h"
#include "CPU.h"
#include "PLCNT.h"
#include "PLS02.h"

void Setup_Follow(PLW *wk, s16 Follow_Type) {
    s16 id = wk->wu.id;
    CP_No[id][0] = 3;
    CP_No[id][1] = (u8)Follow_Type;
    CP_No[id][2] = wk->wu.hf.hit.player != 0;
    CP_No[id][3] = 0;
    Timer_00[id] = (s16)(Select_Reflection_Time(wk) + 1);
}

// A menu has rows for follow codes 0-7 only; any other code reads row 0.
void Decide_Follow_Menu(PLW *wk) {
    s16 id = wk->wu.id;
    s16 f = com_fighter_row(wk->player_number);
    u8 code = CP_No[id][1] < 8 ? CP_No[id][1] : 0;
    u8 hit = CP_No[id][2] != 0;
    s16 area = (Area_Number[id] >= 0 && Area_Number[id] <= 3) ? Area_Number[id] : 0;
    Rnd = (s8)random_32_com();
    s8 menu = Follow_Menu_1st_Unit_Data[f][code][hit][Rnd & 31];
    Pattern_Index[id] = (u16)(s16)Follow_Menu_2nd_Unit_Data[f][menu][area];
}

// The four follow-up scripts: a chain of three normals, or a normal and the
// fighter's command 8.
const CPU_STEP Follow02_Step[] = {
    /* Follow02_0000 */ CS_STEP(Normal_Attack, 2, 8, 0x10), CS_STEP(Normal_Attack, 2, 8, 0x20),
    CS_STEP(Normal_Attack, 2, 8, 0x200),
    /* Follow02_0001 */ CS_STEP(Normal_Attack, 2, 8, 0x20), CS_STEP(Command_Attack, 4, 2, 8, 28, 8),
    /* Follow02_0002 */ CS_STEP(Normal_Attack, 2, 8, 0x10), CS_STEP(Normal_Attack, 2, 8, 0x20),
    CS_STEP(Normal_Attack, 2, 8, 0x200),
    /* Follow02_0003 */ CS_STEP(Normal_Attack, 2, 8, 0x20), CS_STEP(Command_Attack, 4, 2, 8, 28, 8),
};
const CPU_SCRIPT Follow02_Tbl[4] = {
    /* Follow02_0000 */ {0, 3, 0},
    /* Follow02_0001 */ {3, 2, 0},
    /* Follow02_0002 */ {5, 3, 0},
    /* Follow02_0003 */ {8, 2, 0},
};

void Follow02(PLW *wk) { Com_Table_Dispatch(wk, Follow02_Tbl, 4, Follow02_Step); }
