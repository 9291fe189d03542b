// The CPU's air attacks: jump (normally, high, or with fighter 9 a second time
// in the air) and attack after a time or when the opponent comes into a
// distance and height window, with a normal attack or a special move; answer
// an opponent who is in the air too; and hand the landing to the follow-up.
//
// Every member shares one run of phases. After the opening (0), the input
// delay (1) and, for the high forms, the jump input, comes the take-off; then
// fighter 9's second jump, the window W, the phase after a normal attack
// (W + 1), the special move's input (W + 2) and the phase after it (W + 3 on).
// The air-to-air answer moves one phase on for a normal attack and two for a
// special, from whichever phase it fires in.
#include "CMD_MAIN.h"
#include "CPU.h"
#include "Com_Sub.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "com_step.h"

// ---- Shared pieces -------------------------------------------------------------

// The held lever in the air from the top four bits of Reaction.
void Setup_Lever_LR(PLW *wk, s16 id, u16 Lever) {
    if (Lever == 0) {
        Lever_LR[id] = 0;
        return;
    }
    if (Lever & 0x1000) {
        Lever_LR[id] = 1;
    } else if (Lever & 0x2000) {
        Lever_LR[id] |= 2;
    }
    if (Lever & 0x4000) {
        Lever_LR[id] |= com_forward(wk);
    } else if (Lever & 0x8000) {
        Lever_LR[id] |= com_back(wk);
    }
}

// Bit 15 of an air attack's word asks for down-forward with its buttons.
u16 Check_SP_Jump_Attack(PLW *wk, u16 Lever_Data) {
    if ((Lever_Data & 0x8000) == 0) return Lever_Data;
    return (u16)((Lever_Data & 0x7FFF) + com_forward(wk) + 2);
}

static u8 &com_phase(PLW *wk) { return CP_Index[wk->wu.id][1]; }

// Jumping is forbidden now: the script is dropped.
static s32 com_air_forbidden(PLW *wk) {
    if ((wk->spmv_ng_flag & 0x30000) == 0) return 0;
    Next_Be_Free(wk);
    return 1;
}

// The own move blocks the jump; the high forms may cancel into it.
static s32 com_air_move_wait(PLW *wk, s32 high) { return high ? Check_Start_Hi_Jump(wk) : com_own_move_runs(wk); }

// The end of the opening: the delay starts.
static void com_air_delay_start(PLW *wk) {
    com_phase(wk) = 1;
    Check_First_Menu(wk);
}

// The delay: 1 on the call where it ends (the phase is then 2).
static s32 com_air_delay(PLW *wk) {
    s16 id = wk->wu.id;
    if (com_reaction_check(wk)) return 0;
    if (--Combo_Speed[id] != 0) return 0;
    com_phase(wk) = 2;
    return 1;
}

// A projectile coming diagonally drops the script.
static s32 com_air_shell_test(PLW *wk) {
    if (Check_Diagonal_Shell(wk) == 0) return 0;
    Next_Be_Free(wk);
    return 1;
}

static void com_hit_flag_clear(PLW *wk) { wk->wu.hf.hit.player = 0; }

// The high jump's own start: only the horizontal bits of the jump lever are
// kept for after the jump input, and no lever this frame.
static void com_high_start(PLW *wk, s16 Jump_Dir) {
    s16 id = wk->wu.id;
    Tech_Index[id] = 12;
    Jump_Init(wk, Jump_Dir);
    Lever_Pool[id] &= 0xC;
    Lever_Buff[id] = 0;
}

// The high jump by command 2: its lever steps with the jump's direction on
// every step without down; at its end the direction, and the next phase.
static void com_high_by_command(PLW *wk) {
    s16 id = wk->wu.id;
    if (com_reaction_check(wk)) return;
    s32 r = Command_Type_00(wk, 8, -1, -1);
    if (r == -1) {
        com_phase(wk)++;
        Lever_Buff[id] |= Lever_Pool[id];
    } else if ((Lever_Buff[id] & 2) == 0) {
        Lever_Buff[id] |= Lever_Pool[id];
    }
}

// The high jump by down then up.
static void com_high_by_down_up(PLW *wk) {
    s16 id = wk->wu.id;
    if (com_reaction_check(wk)) return;
    Lever_Buff[id] = 2;
    Lever_Pool[id] |= 1;
    com_phase(wk)++;
}

// The take-off: the jump lever on the ground (with up after command 2),
// fighter 9's second-jump count reset on each ground frame. The command forms
// send the lever on the take-off frame too.
static void com_take_off(PLW *wk, u16 lever, s32 kambu, s32 send_on_take_off) {
    s16 id = wk->wu.id;
    if (com_height(wk) <= 0 || send_on_take_off) Lever_Buff[id] = lever;
    if (kambu && com_height(wk) <= 0) Timer_00[id] = 2;
    if (com_height(wk) > 0) com_phase(wk)++;
}

// ---- Air-to-air answer -----------------------------------------------------------

s32 Check_VS_Air_Attack(PLW *wk, s16 Range_JX, s16 Range_JY, u16 J_Lever_Data) {
    s16 id = wk->wu.id;
    PLW *em = com_enemy(wk);
    if ((Range_JX == -1 && Range_JY == -1) || J_Lever_Data == 0xFFFF) return 0;
    u8 ps = em->wu.pat_status;
    if (com_height(em) <= 0 && ps != 14 && ps != 20 && ps != 26) return 0;
    if (!Check_Term_Sub_Air(wk, Range_JX) || !Check_Term_Sub(Range_JY, Ck_Distance_Height(wk))) return 0;
    if (CP_Index[id][2] == 0) {
        CP_Index[id][2] = 1;
        Timer_01[id] = (s16)(Select_Reflection_Time(wk) + 1);
        return 0;
    }
    if (--Timer_01[id] != 0) return 0;
    Continue_Menu[id] = 1;
    if ((J_Lever_Data & 0x4000) == 0) {
        Lever_Buff[id] = J_Lever_Data;
        com_phase(wk)++;
        return 1;
    }
    com_phase(wk) += 2;
    Tech_Address[id] = com_command(wk, -1, J_Lever_Data & 0x3FFF);
    Tech_Index[id] = 12;
    return -1;
}

static s32 com_air_to_air(PLW *wk, s16 JX, s16 JY, u16 JLD) { return Check_VS_Air_Attack(wk, JX, JY, JLD); }

// ---- Phases in the air -------------------------------------------------------------

// The window's two limits: distance and own height (at most: falling).
static s32 com_in_window(PLW *wk, s16 RX, s16 RY) {
    return Check_Term_Sub(RX, PL_Distance[wk->wu.id]) && Check_Com_Add_Y(wk, RY);
}

// The window with a normal attack; the landing or the answer ends the
// frame's work first.
static void com_window_attack(PLW *wk, s16 Reaction, u16 Lever_Data, s16 RX, s16 RY, s16 JX, s16 JY, u16 JLD,
                              s32 convert) {
    s16 id = wk->wu.id;
    Check_Air_Guard(wk);
    if (Check_Landed(wk, Reaction)) return;
    if (com_air_to_air(wk, JX, JY, JLD)) return;
    if (!com_in_window(wk, RX, RY)) return;
    Lever_Buff[id] = convert ? Check_SP_Jump_Attack(wk, Lever_Data) : Lever_Data;
    com_phase(wk)++;
    Stock_Hit_Flag[id] = 0;
}

// The window of the special-move forms: the special's input comes next.
static void com_window_command(PLW *wk, s16 Reaction, s16 RX, s16 RY, s16 JX, s16 JY, u16 JLD, s32 copy_hit) {
    s16 id = wk->wu.id;
    Check_Air_Guard(wk);
    if (copy_hit) Stock_Hit_Flag[id] = wk->wu.hf.hit.player;
    if (Check_Landed(wk, Reaction)) return;
    if (com_air_to_air(wk, JX, JY, JLD)) return;
    if (com_in_window(wk, RX, RY)) com_phase(wk) += 2;
}

// After a normal attack: keep a contact, then the landing follow-up.
static void com_after_attack(PLW *wk, s16 Reaction, s32 air_guard) {
    s16 id = wk->wu.id;
    if (air_guard) Check_Air_Guard(wk);
    if (wk->wu.hf.hit.player != 0) Stock_Hit_Flag[id] = wk->wu.hf.hit.player;
    Check_Landed(wk, Reaction);
}

// The air special chosen by the answer, in an attack form: its steps, then
// the phase after it (99 for a command without buttons).
static void com_answer_special(PLW *wk, s16 Reaction) {
    if (Check_Landed(wk, (s16)(Reaction & 0x7F))) return;
    if (Command_Type_00(wk, 8, -1, -1) == -1) com_phase(wk) = 99;
}

// The special of a special-move form, one step per frame.
static void com_command_input(PLW *wk, s16 Reaction, u16 Tech_Number, s16 Power_Level, s16 Ex_Shot) {
    s16 id = wk->wu.id;
    Lever_Buff[id] = Lever_LR[id];
    if (Check_Landed(wk, Reaction)) return;
    if (Command_Type_00(wk, (s16)(Power_Level & 0xF), (s16)Tech_Number, Ex_Shot) == -1) com_phase(wk) = 99;
}

// After the special: keep the contact, mash, then the landing follow-up.
static void com_after_special(PLW *wk, s16 Reaction, s32 mash) {
    Stock_Hit_Flag[wk->wu.id] = wk->wu.hf.hit.player;
    if (mash) Rapid_Sub(wk);
    Check_Landed(wk, (s16)(Reaction & 0xFFF));
}

// Fighter 9's wait for the second jump's height: 1 when it is time.
static s32 com_second_jump_height(PLW *wk, s16 JY) { return Check_Com_Add_Y(wk, JY); }

// The next target-combo input, sent once after an air hit that may be cancelled.
static void com_air_target_combo(PLW *wk) { Lever_Buff[wk->wu.id] = Get_Meoshi_Data(wk); }

// The attack forms put the held lever out with every word in the air.
static void com_or_held(PLW *wk, u8 from_phase) {
    s16 id = wk->wu.id;
    if (com_phase(wk) >= from_phase) Lever_Buff[id] |= Lever_LR[id];
}

// ---- Normal jumps -------------------------------------------------------------------

void Jump_Attack(PLW *wk, s16 Reaction, s16 Time_Data, u16 Lever_Data, s16 Jump_Dir) {
    s16 id = wk->wu.id;
    switch (com_phase(wk)) {
    case 0:
        Setup_Lever_LR(wk, id, (u16)(Reaction & 0xF000));
        if (com_reaction_check(wk)) return;
        if (com_air_forbidden(wk)) return;
        if (com_air_move_wait(wk, 0)) return;
        Timer_00[id] = Time_Data;
        Continue_Menu[id] = 0;
        com_hit_flag_clear(wk);
        hi_jump_flag_clear(id);
        com_air_delay_start(wk);
        [[fallthrough]];
    case 1:
        if (!com_air_delay(wk)) return;
        Timer_00[id] = Time_Data;
        dash_flag_clear(id);
        Jump_Init(wk, Jump_Dir);
        com_air_shell_test(wk);
        return;
    case 2:
        com_take_off(wk, Lever_Pool[id], 0, 0);
        break;
    case 3:
        Check_Air_Guard(wk);
        if (--Timer_00[id] == 0) {
            Lever_Buff[id] = Check_SP_Jump_Attack(wk, Lever_Data);
            com_phase(wk) = 4;
        }
        break;
    default:
        com_after_attack(wk, (s16)(Reaction & 0xFFF), 1);
        break;
    }
    com_or_held(wk, 3);
}

void Jump_Attack_Term(PLW *wk, s16 Range_X, s16 Range_Y, s16 Reaction, u16 Lever_Data, s16 Jump_Dir,
                      s16 Range_JX, s16 Range_JY, s16 J_Lever_Data) {
    s16 id = wk->wu.id;
    switch (com_phase(wk)) {
    case 0:
        Setup_Lever_LR(wk, id, (u16)(Reaction & 0xF000));
        if (com_air_forbidden(wk)) return;
        if (com_air_move_wait(wk, 0)) return;
        hi_jump_flag_clear(id);
        Continue_Menu[id] = 0;
        com_hit_flag_clear(wk);
        com_air_delay_start(wk);
        [[fallthrough]];
    case 1:
        if (!com_air_delay(wk)) return;
        dash_flag_clear(id);
        Jump_Init(wk, Jump_Dir);
        com_air_shell_test(wk);
        return;
    case 2:
        com_take_off(wk, Lever_Pool[id], 0, 0);
        break;
    case 3:
        com_window_attack(wk, Reaction, Lever_Data, Range_X, Range_Y, Range_JX, Range_JY, (u16)J_Lever_Data, 1);
        break;
    case 4:
        com_after_attack(wk, (s16)(Reaction & 0x7F), 1);
        break;
    case 5:
        com_answer_special(wk, Reaction);
        break;
    default:
        com_after_special(wk, Reaction, 0);
        break;
    }
    com_or_held(wk, 3);
}

void Jump_Command_Attack_Term(PLW *wk, s16 Reaction, u16 Tech_Number, s16 Power_Level, s16 Ex_Shot, s16 RX, s16 RY,
                              s16 Jump_Dir, s16 JRX, s16 JRY, u16 JLD) {
    s16 id = wk->wu.id;
    switch (com_phase(wk)) {
    case 0:
        if (com_reaction_check(wk)) return;
        if (com_air_forbidden(wk)) return;
        Lever_Buff[id] = Lever_LR[id];
        if (com_air_move_wait(wk, 0)) return;
        Continue_Menu[id] = 0;
        Tech_Address[id] = com_command(wk, -1, Tech_Number);
        com_air_delay_start(wk);
        return;
    case 1:
        if (!com_air_delay(wk)) return;
        Tech_Index[id] = 12;
        Jump_Init(wk, Jump_Dir);
        Check_Rapid(wk, (s16)Tech_Number);
        com_air_shell_test(wk);
        return;
    case 2:
        com_take_off(wk, Lever_Pool[id], 0, 1);
        return;
    case 3:
        com_window_command(wk, Reaction, RX, RY, JRX, JRY, JLD, 1);
        return;
    case 4:
        com_after_attack(wk, (s16)(Reaction & 0xFFF), 0);
        return;
    case 5:
        com_command_input(wk, Reaction, Tech_Number, Power_Level, Ex_Shot);
        return;
    default:
        com_after_special(wk, Reaction, 1);
        return;
    }
}

// ---- High jumps by command 2 ------------------------------------------------------

// The opening of the command-2 high jumps: 1 once the delay may start.
static s32 com_hi_opening(PLW *wk, s16 Reaction) {
    s16 id = wk->wu.id;
    Setup_Lever_LR(wk, id, (u16)(Reaction & 0xF000));
    if (com_reaction_check(wk)) return 0;
    if (com_air_forbidden(wk)) return 0;
    if (com_air_move_wait(wk, 1)) return 0;
    Continue_Menu[id] = 0;
    com_hit_flag_clear(wk);
    Tech_Address[id] = com_command(wk, -1, 2);
    return 1;
}

void Hi_Jump_Attack(PLW *wk, s16 Reaction, s16 Time_Data, u16 Lever_Data, s16 Jump_Dir) {
    s16 id = wk->wu.id;
    switch (com_phase(wk)) {
    case 0:
        if (!com_hi_opening(wk, Reaction)) return;
        Timer_00[id] = Time_Data;
        com_air_delay_start(wk);
        return;
    case 1:
        if (!com_air_delay(wk)) return;
        dash_flag_clear(id);
        com_high_start(wk, Jump_Dir);
        Check_Air_Guard(wk);
        com_air_shell_test(wk);
        return;
    case 2:
        com_high_by_command(wk);
        return;
    case 3:
        com_take_off(wk, (u16)(Lever_Pool[id] | 1), 0, 0);
        break;
    case 4:
        Check_Air_Guard(wk);
        if (--Timer_00[id] == 0) {
            Lever_Buff[id] = Check_SP_Jump_Attack(wk, Lever_Data);
            com_phase(wk) = 5;
        }
        break;
    case 5:
        // After the attack: with bit 0x80 straight to the landing; else the
        // opponent's attack is waited out and a hit that may be cancelled
        // gets the target combo's next input once.
        if (Reaction & 0x80) {
            com_after_attack(wk, (s16)(Reaction & 0xFFF), 1);
            break;
        }
        Check_Air_Guard(wk);
        if (Attack_Flag[id]) break;
        com_phase(wk) = 6;
        if (wk->wu.hf.hit.player != 0 && (wk->wu.cg_cancel & 0x08)) {
            com_air_target_combo(wk);
            break;
        }
        com_after_attack(wk, (s16)(Reaction & 0xFFF), 0);
        break;
    default:
        com_after_attack(wk, (s16)(Reaction & 0xFFF), 1);
        break;
    }
    com_or_held(wk, 4);
}

void Hi_Jump_Attack_Term(PLW *wk, s16 Range_X, s16 Range_Y, s16 Reaction, u16 Lever_Data, s16 Jump_Dir, s16 Range_JX,
                         s16 Range_JY, u16 J_Lever_Data) {
    s16 id = wk->wu.id;
    switch (com_phase(wk)) {
    case 0:
        if (!com_hi_opening(wk, Reaction)) return;
        com_air_delay_start(wk);
        return;
    case 1:
        if (!com_air_delay(wk)) return;
        dash_flag_clear(id);
        com_high_start(wk, Jump_Dir);
        com_air_shell_test(wk);
        return;
    case 2:
        com_high_by_command(wk);
        return;
    case 3:
        com_take_off(wk, (u16)(Lever_Pool[id] | 1), 0, 0);
        break;
    case 4:
        com_window_attack(wk, Reaction, Lever_Data, Range_X, Range_Y, Range_JX, Range_JY, J_Lever_Data, 1);
        break;
    case 5:
        if (Reaction & 0x80) {
            Stock_Hit_Flag[id] = wk->wu.hf.hit.player;
            Check_Landed(wk, (s16)(Reaction & 0x7F));
        } else {
            com_after_attack(wk, (s16)(Reaction & 0x7F), 1);
        }
        break;
    case 6:
        // The air special chosen by the answer: its steps, then either the
        // target-combo wait (no button step) or the wait for its button.
        if (Check_Landed(wk, (s16)(Reaction & 0x7F))) break;
        if (Command_Type_00(wk, 8, -1, -1) == -1) com_phase(wk) = 98;
        break;
    case 7:
        // After a button step: the counter runs from where the jump's delay
        // left it, and on its way back to 0 the level-8 button code goes out.
        if (--Combo_Speed[id] != 0) break;
        Lever_Buff[id] = (u16)Tech_Address[id][8];
        com_phase(wk) = 99;
        break;
    case 98:
        if (Attack_Flag[id]) break;
        com_phase(wk) = 99;
        if ((Reaction & 0x80) == 0 && wk->wu.hf.hit.player != 0 && (wk->wu.cg_cancel & 0x08)) {
            com_air_target_combo(wk);
            break;
        }
        com_after_special(wk, Reaction, 0);
        break;
    default:
        com_after_special(wk, Reaction, 0);
        break;
    }
    com_or_held(wk, 4);
}

// ---- High jumps by down then up ------------------------------------------------------

// The opening of the down-up high jumps: 1 once the delay may start.
static s32 com_du_opening(PLW *wk, u16 Tech_Number, s32 load) {
    s16 id = wk->wu.id;
    Lever_Buff[id] = Lever_LR[id];
    if (com_reaction_check(wk)) return 0;
    if (com_air_forbidden(wk)) return 0;
    if (com_air_move_wait(wk, 1)) return 0;
    Continue_Menu[id] = 0;
    if (load) Tech_Address[id] = com_command(wk, -1, Tech_Number);
    com_air_delay_start(wk);
    return 1;
}

// The end of the down-up forms' delay.
static void com_du_start(PLW *wk, s16 Jump_Dir) {
    com_high_start(wk, Jump_Dir);
    Check_Air_Guard(wk);
}

void Hi_Jump_Command_Attack_Term(PLW *wk, s16 Reaction, u16 Tech_Number, s16 Power_Level, s16 Ex_Shot, s16 RX, s16 RY,
                                 s16 Jump_Dir, s16 JRX, s16 JRY, u16 JLD) {
    s16 id = wk->wu.id;
    switch (com_phase(wk)) {
    case 0:
        com_du_opening(wk, Tech_Number, 1);
        return;
    case 1:
        if (!com_air_delay(wk)) return;
        com_du_start(wk, Jump_Dir);
        com_air_shell_test(wk);
        return;
    case 2:
        com_high_by_down_up(wk);
        return;
    case 3:
        com_take_off(wk, Lever_Pool[id], 0, 1);
        return;
    case 4:
        com_window_command(wk, Reaction, RX, RY, JRX, JRY, JLD, 1);
        return;
    case 5:
        com_after_attack(wk, (s16)(Reaction & 0xFFF), 0);
        return;
    case 6:
        com_command_input(wk, Reaction, Tech_Number, Power_Level, Ex_Shot);
        return;
    default:
        com_after_special(wk, Reaction, 0);
        return;
    }
}

// ---- Fighter 9's second jump ---------------------------------------------------------

// The second-jump phase of the two attack forms.
static void com_second_jump_attack(PLW *wk, s16 Reaction, s16 JY, s16 Jump_Dir2, u16 Lever_Data, s16 RJX, s16 RJY,
                                   u16 JLD) {
    Check_Air_Guard(wk);
    if (Lever_Data != 0xFFFF) {
        if (Check_Landed(wk, Reaction)) return;
        if (com_air_to_air(wk, RJX, RJY, JLD)) return;
        if (!com_second_jump_height(wk, JY)) return;
    }
    if (wk->air_jump_ok_time != 0 || wk->wu.position_y <= 47) return;
    Jump_Init(wk, Jump_Dir2);
    // Without an attack the window is passed by.
    com_phase(wk) += Lever_Data == 0xFFFF ? 2 : 1;
}

// The second-jump phase of the two special-move forms.
static void com_second_jump_command(PLW *wk, s16 Reaction, s16 JY, s16 Jump_Dir2, s16 RJX, s16 RJY, u16 JLD) {
    s16 id = wk->wu.id;
    Check_Air_Guard(wk);
    if (Check_Landed(wk, Reaction)) return;
    if (com_air_to_air(wk, RJX, RJY, JLD)) return;
    if (!com_second_jump_height(wk, JY)) return;
    Jump_Init(wk, Jump_Dir2);
    if (--Timer_00[id] <= 0) com_phase(wk)++;
}

// The phases from the second jump on (S the second-jump phase), shared by
// the two attack forms.
static void com_kambu_attack_air(PLW *wk, u8 S, s16 Reaction, s16 JY, s16 Jump_Dir2, s16 RX, s16 RY, u16 Lever_Data,
                                 s16 RJX, s16 RJY, u16 JLD) {
    u8 p = com_phase(wk);
    if (p == S) {
        com_second_jump_attack(wk, Reaction, JY, Jump_Dir2, Lever_Data, RJX, RJY, JLD);
    } else if (p == S + 1) {
        com_window_attack(wk, Reaction, Lever_Data, RX, RY, RJX, RJY, JLD, 0);
    } else if (p == S + 2) {
        com_after_attack(wk, (s16)(Reaction & 0x7F), 0);
    } else if (p == S + 3) {
        com_answer_special(wk, Reaction);
    } else {
        com_after_special(wk, Reaction, 0);
    }
}

// The same for the two special-move forms.
static void com_kambu_command_air(PLW *wk, u8 S, s16 Reaction, s16 JY, s16 Jump_Dir2, s16 RX, s16 RY,
                                  u16 Tech_Number, s16 Power_Level, s16 Ex_Shot, s16 RJX, s16 RJY, u16 JLD) {
    u8 p = com_phase(wk);
    if (p == S) {
        com_second_jump_command(wk, Reaction, JY, Jump_Dir2, RJX, RJY, JLD);
    } else if (p == S + 1) {
        com_window_command(wk, Reaction, RX, RY, RJX, RJY, JLD, 0);
    } else if (p == S + 2) {
        com_after_attack(wk, (s16)(Reaction & 0x7F), 0);
    } else if (p == S + 3) {
        com_command_input(wk, Reaction, Tech_Number, Power_Level, Ex_Shot);
    } else {
        com_after_special(wk, Reaction, 1);
    }
}

void KAMBU_JA_Term(PLW *wk, s16 Reaction, s16 Jump_Dir, s16 JY, s16 Jump_Dir2, s16 RX, s16 RY, u16 Lever_Data,
                   s16 RJX, s16 RJY, u16 JLD) {
    s16 id = wk->wu.id;
    switch (com_phase(wk)) {
    case 0:
        if (com_air_forbidden(wk)) return;
        Setup_Lever_LR(wk, id, (u16)(Reaction & 0xF000));
        if (com_air_move_wait(wk, 0)) return;
        hi_jump_flag_clear(id);
        Continue_Menu[id] = 0;
        com_hit_flag_clear(wk);
        com_air_delay_start(wk);
        [[fallthrough]];
    case 1:
        if (!com_air_delay(wk)) return;
        dash_flag_clear(id);
        Jump_Init(wk, Jump_Dir);
        Check_Air_Guard(wk);
        com_air_shell_test(wk);
        return;
    case 2:
        com_take_off(wk, Lever_Pool[id], 1, 0);
        break;
    default:
        com_kambu_attack_air(wk, 3, Reaction, JY, Jump_Dir2, RX, RY, Lever_Data, RJX, RJY, JLD);
        break;
    }
    com_or_held(wk, 3);
}

void KAMBU_HJA_Term(PLW *wk, s16 Reaction, s16 Jump_Dir, s16 JY, s16 Jump_Dir2, s16 RX, s16 RY, u16 Lever_Data,
                    s16 RJX, s16 RJY, u16 JLD) {
    s16 id = wk->wu.id;
    switch (com_phase(wk)) {
    case 0:
        com_du_opening(wk, 0, 0);
        return;
    case 1:
        if (!com_air_delay(wk)) return;
        com_du_start(wk, Jump_Dir);
        com_air_shell_test(wk);
        return;
    case 2:
        com_high_by_down_up(wk);
        break;
    case 3:
        com_take_off(wk, Lever_Pool[id], 1, 0);
        break;
    default:
        com_kambu_attack_air(wk, 4, Reaction, JY, Jump_Dir2, RX, RY, Lever_Data, RJX, RJY, JLD);
        break;
    }
    com_or_held(wk, 3);
}

void KAMBU_JCA_Term(PLW *wk, s16 Reaction, s16 Jump_Dir, s16 JY, s16 Jump_Dir2, s16 RX, s16 RY, u16 Tech_Number,
                    s16 Power_Level, s16 Ex_Shot, s16 RJX, s16 RJY, u16 JLD) {
    s16 id = wk->wu.id;
    switch (com_phase(wk)) {
    case 0:
        if (com_reaction_check(wk)) return;
        Lever_Buff[id] = Lever_LR[id];
        if (com_air_move_wait(wk, 0)) return;
        Continue_Menu[id] = 0;
        Tech_Address[id] = com_command(wk, -1, Tech_Number);
        com_air_delay_start(wk);
        return;
    case 1:
        if (!com_air_delay(wk)) return;
        Tech_Index[id] = 12;
        dash_flag_clear(id);
        Jump_Init(wk, Jump_Dir);
        Check_Air_Guard(wk);
        Check_Rapid(wk, (s16)Tech_Number);
        com_air_shell_test(wk);
        return;
    case 2:
        com_take_off(wk, Lever_Pool[id], 1, 1);
        return;
    default:
        com_kambu_command_air(wk, 3, Reaction, JY, Jump_Dir2, RX, RY, Tech_Number, Power_Level, Ex_Shot, RJX, RJY,
                              JLD);
        return;
    }
}

void KAMBU_HJCA_Term(PLW *wk, s16 Reaction, s16 Jump_Dir, s16 JY, s16 Jump_Dir2, s16 RX, s16 RY, u16 Tech_Number,
                     s16 Power_Level, s16 Ex_Shot, s16 RJX, s16 RJY, u16 JLD) {
    s16 id = wk->wu.id;
    switch (com_phase(wk)) {
    case 0:
        com_du_opening(wk, Tech_Number, 1);
        return;
    case 1:
        if (!com_air_delay(wk)) return;
        com_du_start(wk, Jump_Dir);
        Check_Rapid(wk, (s16)Tech_Number);
        com_air_shell_test(wk);
        return;
    case 2:
        com_high_by_down_up(wk);
        return;
    case 3:
        com_take_off(wk, Lever_Pool[id], 1, 1);
        return;
    default:
        com_kambu_command_air(wk, 4, Reaction, JY, Jump_Dir2, RX, RY, Tech_Number, Power_Level, Ex_Shot, RJX, RJY,
                              JLD);
        return;
    }
}
