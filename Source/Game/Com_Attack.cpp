// The CPU's ground normal attacks: press a button (with down, forward or
// back), hold it, or taunt, then hand the result to the attack follow-up.
#include "CMD_MAIN.h"
#include "CPU.h"
#include "Com_Sub.h"
#include "PLCNT.h"
#include "com_step.h"

// Rule A: wait while the own move runs, unless it may be cancelled into a
// normal, the target combo is open, or a code-14 attack may cut through.
s32 Check_Start_Normal_Attack(PLW *wk, s16 Reaction, u16) {
    if (!com_own_move_runs(wk)) return 0;
    if (wk->wu.cg_cancel & 0x04) return 0;
    if (wk->permited_koa & 0x10) return 0;
    if ((wk->wu.cg_cancel & 0x08) && Reaction == 14) return 0;
    return 1;
}

// Rule B: wait while the own move runs and allows no cancel at all.
s32 Check_Start_Lever_Attack(PLW *wk, u16, u16) {
    return com_own_move_runs(wk) && (wk->wu.cg_cancel & 0x0C) == 0;
}

s32 Check_Squat(PLW *wk) { return com_enemy(wk)->wu.pat_status != 32 ? 2 : 0; }

// Phase 1's delay: 1 on the call that makes the input (and moves to phase 2).
static s32 com_input_due(PLW *wk) {
    s16 id = wk->wu.id;
    if (--Combo_Speed[id] != 0) return 0;
    CP_Index[id][1] = 2;
    return 1;
}

// The shared set-up of phase 0 once the cancel rule passed.
static void com_start_input(PLW *wk) {
    CP_Index[wk->wu.id][1] = 1;
    Check_First_Menu(wk);
}

// A press without an attack button starts no attack: it counts no contact,
// whatever the fighter's hit flag kept from its previous attack.
static const u16 COM_ATTACK_BUTTONS = 0x770;

static void com_follow_hit(PLW *wk, s16 Reaction, u16 Lever_Data) {
    Stock_Hit_Flag[wk->wu.id] = (Lever_Data & COM_ATTACK_BUTTONS) ? wk->wu.hf.hit.player : 0;
    Reaction_Sub(wk, Reaction);
}

void Normal_Attack(PLW *wk, s16 Reaction, u16 Lever_Data) {
    s16 id = wk->wu.id;
    if (CP_Index[id][1] == 0) {
        if (com_reaction_check(wk)) return;
        Lever_LR[id] = (Lever_Data & 2) ? (u16)(com_back(wk) | 2) : 0;
        Lever_Buff[id] = Lever_LR[id];
        if (Check_Start_Normal_Attack(wk, Reaction, Lever_Data)) return;
        com_start_input(wk);
    }
    if (CP_Index[id][1] == 1) {
        if (com_reaction_check(wk)) return;
        Lever_Buff[id] = Lever_LR[id];
        if (com_input_due(wk)) Lever_Buff[id] = (u16)(Lever_Data | Lever_LR[id]);
        return;
    }
    Lever_Buff[id] = Lever_LR[id];
    com_follow_hit(wk, Reaction, Lever_Data);
}

void Adjust_Attack(PLW *wk, s16 Reaction, u16 Lever_Data) {
    s16 id = wk->wu.id;
    u16 back = (Lever_Squat[id] & 2) ? com_back(wk) : 0;
    if (CP_Index[id][1] == 0) {
        if (com_reaction_check(wk)) return;
        if (Check_Start_Normal_Attack(wk, Reaction, Lever_Data)) return;
        com_start_input(wk);
    }
    if (CP_Index[id][1] == 1) {
        if (com_reaction_check(wk)) return;
        if (!com_input_due(wk)) {
            Lever_Buff[id] = (u16)(Lever_LR[id] | back);
            return;
        }
        u16 d = (u16)Check_Squat(wk);
        Lever_LR[id] = d;
        Lever_Buff[id] = (u16)(Lever_Data | d | back);
        return;
    }
    Lever_Buff[id] = Lever_LR[id];
    com_follow_hit(wk, Reaction, Lever_Data);
}

// The hold phase of the two held forms: 1 while the buttons stay down.
static s32 com_hold(PLW *wk, u16 Lever_Data) {
    s16 id = wk->wu.id;
    if (--Timer_00[id] == 0) {
        CP_Index[id][1] = 3;
        return 0;
    }
    Lever_Buff[id] = Lever_Data;
    Lever_Squat[id] = (u16)(Lever_Data & 2);
    return 1;
}

void Normal_Attack_SP(PLW *wk, s16 Reaction, u16 Lever_Data, s16 Time) {
    s16 id = wk->wu.id;
    switch (CP_Index[id][1]) {
    case 0:
        if (com_reaction_check(wk)) return;
        if (Check_Start_Normal_Attack(wk, Reaction, Lever_Data)) return;
        com_start_input(wk);
        Timer_00[id] = Time;
        [[fallthrough]];
    case 1:
        if (com_reaction_check(wk)) return;
        if (!com_input_due(wk)) {
            Lever_Buff[id] = Lever_Squat[id];
            return;
        }
        Lever_Buff[id] = Lever_Data;
        Lever_Squat[id] = (u16)(Lever_Data & 2);
        Timer_00[id]--;
        return;
    case 2:
        com_hold(wk, Lever_Data);
        return;
    default:
        com_follow_hit(wk, Reaction, Lever_Data);
        return;
    }
}

// The input became a throw: the CPU follows it in catch mode.
static s32 com_caught_into_throw(PLW *wk) {
    if (wk->wu.routine_no[1] != 2) return 0;
    s16 id = wk->wu.id;
    CP_No[id][0] = 15;
    CP_No[id][1] = CP_No[id][2] = CP_No[id][3] = 0;
    Clear_Com_Flag(wk);
    return 1;
}

void Lever_Attack(PLW *wk, s16 Reaction, u16 Lever, u16 Lever_Data) {
    s16 id = wk->wu.id;
    if (CP_Index[id][1] == 0) {
        if (com_reaction_check(wk)) return;
        if (Check_Start_Lever_Attack(wk, Lever, Lever_Data)) return;
        dash_flag_clear(id);
        com_start_input(wk);
    }
    if (CP_Index[id][1] == 1) {
        if (com_reaction_check(wk)) return;
        if (com_input_due(wk)) Lever_Buff[id] = (u16)(Lever_Data | Setup_Guard_Lever(wk, Lever));
        return;
    }
    if (com_caught_into_throw(wk)) return;
    com_follow_hit(wk, Reaction, Lever_Data);
}

void Lever_Attack_SP(PLW *wk, s16 Reaction, u16 Lever, u16 Lever_Data, s16 Time) {
    s16 id = wk->wu.id;
    switch (CP_Index[id][1]) {
    case 0:
        if (com_reaction_check(wk)) return;
        if (Check_Start_Lever_Attack(wk, Lever, Lever_Data)) return;
        dash_flag_clear(id);
        com_start_input(wk);
        Timer_00[id] = Time;
        [[fallthrough]];
    case 1:
        if (com_reaction_check(wk)) return;
        if (!com_input_due(wk)) return;
        Lever_Buff[id] = (u16)(Lever_Data | Setup_Guard_Lever(wk, Lever));
        Timer_00[id]--;
        return;
    case 2:
        com_hold(wk, Lever_Data);
        return;
    default:
        com_follow_hit(wk, Reaction, Lever_Data);
        return;
    }
}

void Short_Range_Attack(PLW *wk, s16 Reaction, u16 Lever_Data, s16 Next_Action, s16 Next_Menu) {
    s16 id = wk->wu.id;
    if (CP_Index[id][1] == 0) {
        if (com_reaction_check(wk)) return;
        if (Check_Start_Normal_Attack(wk, Reaction, Lever_Data)) return;
        com_start_input(wk);
        s16 d = (s16)(com_enemy(wk)->wu.xyz[0].disp.pos - wk->wu.xyz[0].disp.pos);
        if (d < 1) {
            Lever_Pool[id] = 5;
            d = (s16)-d;
        } else {
            Lever_Pool[id] = 9;
        }
        PL_Distance[id] = d;
        if (get_nearing_range(wk->player_number, (u16)(Lever_Data & 0xFF0)) < d) {
            com_branch(wk, Next_Action, (u16)Next_Menu);
        }
        return;
    }
    if (CP_Index[id][1] == 1) {
        if (com_reaction_check(wk)) return;
        if (com_input_due(wk)) Lever_Buff[id] = Lever_Data;
        return;
    }
    com_follow_hit(wk, Reaction, Lever_Data);
}

void Provoke(PLW *wk, s16 Lever) {
    s16 id = wk->wu.id;
    if (CP_Index[id][1] == 0) {
        if (com_reaction_check(wk)) return;
        if (wk->spmv_ng_flag & 1) {
            Next_Be_Free(wk);
            return;
        }
        CP_Index[id][1] = 1;
        if (Lever != -1) Lever_LR[id] = (u16)(((Lever & 1) ? com_back(wk) : com_forward(wk)) | (Lever & 2));
    }
    if (CP_Index[id][1] == 1) {
        if (wk->permited_koa & 0x80) {
            CP_Index[id][1] = 2;
            Lever_Buff[id] = 0x440;
        }
        return;
    }
    Lever_Buff[id] = Lever_LR[id];
    if (wk->wu.routine_no[1] == 4 && wk->wu.routine_no[2] == 30) return;
    Reaction_Exit_Sub(wk);
}
