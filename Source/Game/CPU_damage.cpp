// The CPU while it is hit, knocked down, knocked into the air, thrown,
// throwing or waiting for a floored opponent: modes 10, 11, 13, 14 and 15.
#include "CMD_MAIN.h"
#include "CPU.h"
#include "Game.h"
#include "Init.h"
#include "Manage.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "SysDir.h"
#include "host/ks_port.h"
#include "sel_pl.h"

// Right, then left: the alternation of every repeated press.
const u8 Rapid_Lever_Data[2] = {8, 4};

static PLW *com_em(PLW *wk) { return (PLW *)wk->wu.target_adrs; }
static s32 com_being_hit(PLW *wk) { return wk->wu.routine_no[1] == 1; }
static s32 com_normal(PLW *wk) { return wk->wu.routine_no[1] == 0; }
static s32 com_attacking(PLW *wk) { return wk->wu.routine_no[1] == 4; }
static s32 com_weak_side(PLW *wk) { return Demo_Flag == 0 && Weak_PL == wk->wu.id; }
static u16 com_back_lever(PLW *wk) { return wk->wu.rl_waza ? 4 : 8; }
static u16 com_forward_lever(PLW *wk) { return wk->wu.rl_waza ? 8 : 4; }
static s16 com_row(PLW *wk) { return EM_Rank != 0 ? 17 : com_fighter_row(wk->player_number); }

// The levels of these modes: the break-in takes the top, a weak side 0.
static s32 com_damage_lv04(PLW *wk) {
    s32 level = Break_Into_CPU == 2 ? 3 : Setup_Lv04(0);
    if (com_weak_side(wk)) level = 0;
    return emLevelRemake(level, 4, 0);
}

static s32 com_damage_lv08(PLW *wk) {
    s32 level = Break_Into_CPU == 2 ? 7 : Setup_Lv08(0);
    if (com_weak_side(wk)) level = 0;
    return emLevelRemake(level, 8, 0);
}

// The guard mode's level, with a weak side at 0: the weak side wins over the
// break-in, and CC_Value[0] is added in every case, as the guard mode does.
static s32 com_wakeup_guard_lv(PLW *wk) {
    s32 level = Break_Into_CPU == 2 ? 10 : Setup_Lv10(0);
    if (com_weak_side(wk)) level = 0;
    return emLevelRemake(level + CC_Value[0], 11, 1);
}

static s32 com_blown_off(PLW *wk) { return com_blow_off_mark(wk->wu.routine_no[2]); }

static void com_enter(PLW *wk, u8 mode) {
    s16 id = wk->wu.id;
    CP_No[id][0] = mode;
    CP_No[id][1] = CP_No[id][2] = CP_No[id][3] = 0;
}

// Nothing left to answer in the mode: a reaction, or the free mode.
static void com_leave(PLW *wk) {
    Clear_Com_Flag(wk);
    if (Check_Passive(wk) == 0) Next_Be_Free(wk);
}

void Exit_Damage_Sub(PLW *wk) { com_leave(wk); }

static void com_sub_state_fault(PLW *wk) {
    s16 id = wk->wu.id;
    ks_fatal("CPU side %d: mode %d has no sub-state %d", id, CP_No[id][0], CP_No[id][1]);
}

// ---- Mode 10 -------------------------------------------------------------

static void Damage_1st(PLW *wk) {
    s16 id = wk->wu.id;
    Lever_Buff[id] = (u16)(com_back_lever(wk) | 2);
    if (CP_No[id][2] == 0) {
        if (wk->py != nullptr && wk->py->flag) {
            CP_No[id][1] = 9;
            return;
        }
        if (com_blown_off(wk) == 0) {
            CP_No[id][1] = 1;
            return;
        }
        CP_No[id][2] = 1;
        if (Receive_Data[com_row(wk)][com_damage_lv08(wk)] > random_32_com()) Receive_Flag[id] = 1;
        return;
    }
    if (wk->wu.routine_no[3] == 0) {
        CP_No[id][2] = 0;
        return;
    }
    s32 level = com_damage_lv04(wk);
    u8 choice = Get_Up_Data[com_fighter_row(wk->player_number)][level][random_32_com() & 31];
    CP_No[id][1] = (u8)(choice + 1);
    CP_No[id][2] = 0;
    if (CP_No[id][1] == 0) {
        s32 guard_lv = com_wakeup_guard_lv(wk);
        Guard_Type[id] = (u16)Guard_Data[com_row(wk)][guard_lv][random_16_com() & 15];
        Check_Guard_Type(wk, com_em(wk));
    }
}

static void Damage_2nd(PLW *wk) {
    s16 id = wk->wu.id;
    Lever_Buff[id] = com_back_lever(wk);
    if (Guard_Type[id] == 2) Lever_Buff[id] |= 2;
    if (wk->wu.routine_no[2] == 25) {
        // The stun's mashing is the damage mode's; the air mode, whose first
        // sub-state this routine also is, hands the stun over to it.
        CP_No[id][0] = 10;
        CP_No[id][1] = 9;
        CP_No[id][2] = 0;
        return;
    }
    if (Receive_Flag[id] && wk->uot_cd_ok_flag) Lever_Buff[id] = 2;
    if (com_being_hit(wk)) return;
    com_leave(wk);
}

static void Damage_Nothing(PLW *) {}

// Sets up the reversal: command and power from the level's four pairs.
static void com_pick_reversal(PLW *wk) {
    s16 id = wk->wu.id;
    s16 f = com_fighter_row(wk->player_number);
    s32 level = com_damage_lv04(wk);
    s32 pair = random_32_com() & 3;
    u8 command = (u8)Get_Up_Action_Tech_Data[f][level][pair * 2];
    u8 power = (u8)Get_Up_Action_Tech_Data[f][level][pair * 2 + 1];
    if (command == 255) {
        command = (u8)Get_Up_Action_Tech_Data[f][level][0];
        power = 8;
        if (wk->sa != nullptr && wk->sa->ok) {
            s16 arts = wk->sa->kind_of_arts;
            u8 super = (u8)(arts >= 0 && arts < 3 ? Arts_Super_Name_Data[f][arts] : 255);
            if (super != 255) command = super;
        }
    }
    CP_Index[id][0] = command;
    CP_Index[id][7] = power;
}

// The special move on waking up, with its start mark, command and end test.
static void com_wakeup_special(PLW *wk, u8 start_mark, s32 fixed) {
    s16 id = wk->wu.id;
    Lever_Buff[id] = (u16)(com_back_lever(wk) | 2);
    if (wk->wu.routine_no[3] == 0) {
        CP_No[id][1] = 0;
        CP_No[id][2] = 0;
        return;
    }
    if (wk->wu.routine_no[2] == 25) {
        CP_No[id][1] = 9;
        return;
    }
    switch (CP_No[id][2]) {
    case 0:
        if (!com_being_hit(wk)) {
            Exit_Damage_Sub(wk);
            return;
        }
        if (wk->wu.cg_type != start_mark) return;
        CP_No[id][2] = 1;
        CP_Index[id][1] = 0;
        if (fixed) {
            CP_Index[id][0] = 46;
            CP_Index[id][7] = 8;
        } else {
            com_pick_reversal(wk);
        }
        break;
    case 1:
        if (Command_Attack_SP(wk, wk->player_number, CP_Index[id][0], CP_Index[id][7])) CP_No[id][2] = 2;
        break;
    default:
        if (Command_Attack_SP(wk, wk->player_number, CP_Index[id][0], CP_Index[id][7])) {
            Exit_Damage_Sub(wk);
            return;
        }
        if (fixed && (!com_attacking(wk) || wk->wu.cg_type == 0x40)) Exit_Damage_Sub(wk);
        break;
    }
}

static void Damage_5th(PLW *wk) { com_wakeup_special(wk, 9, 1); }
static void Damage_6th(PLW *wk) { com_wakeup_special(wk, 12, 0); }

static void Damage_7th(PLW *wk) {
    s16 id = wk->wu.id;
    if (CP_No[id][2] == 0) {
        if (com_being_hit(wk)) {
            CP_No[id][2] = 1;
            Guard_Type[id] = (u16)(CP_No[id][1] - 6);
        } else {
            com_leave(wk);
        }
        return;
    }
    PLW *em = com_em(wk);
    Check_Guard_Type(wk, em);
    if ((wk->wu.cg_type == 0x40 || com_normal(wk)) && !com_attacking(em)) Exit_Damage_Sub(wk);
}

static void Damage_8th(PLW *wk) {
    s16 id = wk->wu.id;
    if (!com_being_hit(wk)) {
        com_leave(wk);
        return;
    }
    if (CP_No[id][2] == 0) {
        if (wk->wu.routine_no[2] != 25 || wk->wu.routine_no[3] == 0) return;
        CP_No[id][2] = 1;
        Timer_00[id] = 1;
        Timer_01[id] = Faint_Rapid_Data[com_damage_lv08(wk)][random_16_com() & 7];
        return;
    }
    Lever_Buff[id] = 0;
    if (--Timer_00[id] != 0) return;
    Timer_00[id] = Timer_01[id];
    Lever_Buff[id] = Rapid_Lever_Data[CP_No[id][3] & 1];
    CP_No[id][3] ^= 1;
}

static const COM_JMP Damage_Jmp_Tbl[10] = {Damage_1st,     Damage_2nd, Damage_Nothing, Damage_Nothing, Damage_5th,
                                           Damage_6th,     Damage_7th, Damage_7th,     Damage_7th,     Damage_8th};

void Com_Damage(PLW *wk) {
    s16 id = wk->wu.id;
    if (wk->wu.routine_no[1] == 3) {
        com_enter(wk, 13);
        Clear_Com_Flag(wk);
        return;
    }
    if (Check_Flip(wk)) return;
    if (CP_No[id][1] >= 10) com_sub_state_fault(wk);
    Damage_Jmp_Tbl[CP_No[id][1]](wk);
}

// ---- The reversal's command ----------------------------------------------

s32 Command_Attack_SP(PLW *wk, s8 Pl_Number, s16 Tech_Number, s16 Power_Level) {
    s16 id = wk->wu.id;
    switch (CP_Index[id][1]) {
    case 0: {
        CP_Index[id][1] = 1;
        // The charge step's own sub-phase starts afresh: a script cut short
        // by the hit may have left its own there.
        CP_Index[id][2] = 0;
        dash_flag_clear(id);
        s16 f = com_fighter_row(Pl_Number);
        // The list the fighter itself reads the input against.
        const s16 *const *list = cmd_sel[id & 1] ? player_CMD[f] : player_cmd[f];
        Tech_Address[id] = Tech_Number >= 0 && Tech_Number < 56 ? list[Tech_Number] : nullptr;
        Tech_Index[id] = 12;
        Check_Rapid(wk, Tech_Number);
        Rapid_Index[id] = 0x110;
        Lever_Pool[id] = 0x110;
        return 0;
    }
    case 1:
        if (Tech_Address[id] != nullptr && Tech_Address[id][Tech_Index[id]] == 2) {
            if (Command_Type_01(wk, (s16)(Power_Level & 15), -1)) CP_Index[id][1] = 2;
        } else if (Command_Type_00(wk, (s16)(Power_Level & 15), Tech_Number, -1) == -1) {
            CP_Index[id][1] = 99;
        }
        return CP_Index[id][1] == 2;
    default:
        if (CP_Index[id][1] == 2 && wk->wu.cg_type == 0x40) {
            Lever_Buff[id] = Lever_Pool[id];
            CP_Index[id][1] = 3;
        }
        Rapid_Sub(wk);
        return com_normal(wk) && wk->caution_flag == 0;
    }
}

s32 Com_Rapid_Sub(PLW *wk, s16 Shot, u8 *dir_step) {
    s16 id = wk->wu.id;
    if (--Timer_00[id] != 0) return 0;
    Timer_00[id] = Timer_01[id];
    s32 word = Rapid_Lever_Data[*dir_step & 1] | Shot;
    *dir_step = (u8)((*dir_step & 1) ^ 1);
    return word;
}

// ---- Mode 11 -------------------------------------------------------------

void Next_Be_Float(PLW *wk) {
    s16 id = wk->wu.id;
    com_enter(wk, 11);
    Clear_Com_Flag(wk);
    s32 level = emLevelRemake(Setup_Lv04(0), 4, 0);
    CP_No[id][1] = (u8)Float_Attack_Data[level][random_16_com() & 15];
}

static void Float_2nd(PLW *wk) {
    s16 id = wk->wu.id;
    if (CP_No[id][2] == 0) {
        CP_No[id][2] = 1;
        Lever_Buff[id] = 0x10;
        return;
    }
    if (com_normal(wk)) {
        Next_Be_Free(wk);
        return;
    }
    Check_Damage(wk);
}

// Taps one direction on the first frame and every third frame after it.
static void com_float_tap(PLW *wk, u16 lever) {
    s16 id = wk->wu.id;
    u8 step = CP_No[id][2];
    // Leaving still lets this frame's tap out.
    if (!com_being_hit(wk)) Next_Be_Free(wk);
    if (step == 0) {
        if (CP_No[id][0] == 11) CP_No[id][2] = 1;
        Timer_00[id] = 4;
        Lever_Pool[id] = lever;
        Lever_Buff[id] = lever;
        return;
    }
    if (--Timer_00[id] != 0) return;
    Timer_00[id] = 3;
    Lever_Buff[id] = Lever_Pool[id];
}

static void Float_3rd(PLW *wk) { com_float_tap(wk, com_forward_lever(wk)); }
static void Float_4th(PLW *wk) { com_float_tap(wk, com_back_lever(wk)); }

static const COM_JMP Float_Jmp_Tbl[4] = {Damage_2nd, Float_2nd, Float_3rd, Float_4th};

void Com_Float(PLW *wk) {
    s16 id = wk->wu.id;
    if (wk->wu.routine_no[1] == 3) {
        com_enter(wk, 13);
        Clear_Com_Flag(wk);
        return;
    }
    if (Check_Flip(wk)) return;
    if (CP_No[id][1] >= 4) com_sub_state_fault(wk);
    Float_Jmp_Tbl[CP_No[id][1]](wk);
}

// ---- Modes 13, 14 and 15 -------------------------------------------------

// One frame of mashing: all buttons with the alternating lever.
static void com_mash(PLW *wk) {
    s16 id = wk->wu.id;
    Lever_Buff[id] = 0;
    Timer_00[id]--;
    if (Timer_00[id] != 0) return;
    Timer_00[id] = Timer_01[id];
    Lever_Buff[id] = (u16)(Rapid_Lever_Data[CP_No[id][2] & 1] | 0xFF0);
    CP_No[id][2] ^= 1;
}

void Com_Caught(PLW *wk) {
    s16 id = wk->wu.id;
    if (CP_No[id][1] == 0) {
        CP_No[id][1] = 1;
        CP_No[id][2] = 0;
        if (com_em(wk)->wu.sp_tech_id == 1) {
            Timer_00[id] = 12;
            Timer_01[id] = Rapid_Exit_Data[com_damage_lv08(wk)][random_16_com() & 7];
        } else {
            s32 level = Setup_Lv18(com_difficulty());
            level = Break_Into_CPU == 2 ? 17 : level + CC_Value[0];
            level = emLevelRemake(level, 18, 0);
            Timer_00[id] = Exit_Throw_Data[com_row(wk)][level] > random_32_com() ? 1 : 0;
            Timer_01[id] = 1;
        }
    }
    if (wk->wu.routine_no[1] == 3) {
        com_mash(wk);
        return;
    }
    if (com_normal(wk)) {
        Next_Be_Free(wk);
        return;
    }
    Check_Damage(wk);
}

void Com_Wait_Lie(PLW *wk) {
    s16 id = wk->wu.id;
    if (Check_Blow_Off(wk, com_em(wk), 0)) {
        Lever_Buff[id] = 0;
        return;
    }
    com_leave(wk);
}

void Be_Catch(PLW *wk) {
    com_enter(wk, 15);
    Clear_Com_Flag(wk);
}

void Com_Catch(PLW *wk) {
    s16 id = wk->wu.id;
    if (CP_No[id][1] == 0) {
        CP_No[id][1] = 1;
        CP_No[id][2] = 0;
        Timer_00[id] = 1;
        s32 level = Break_Into_CPU == 2 ? 3 : Setup_Lv04(0);
        Timer_01[id] = Rapid_Hit_Data[emLevelRemake(level, 4, 0)][random_16_com() & 7];
    }
    if (wk->wu.routine_no[1] == 2 && com_em(wk)->wu.routine_no[1] == 3) {
        com_mash(wk);
        return;
    }
    Next_Be_Free(wk);
}
