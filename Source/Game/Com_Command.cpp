// The CPU's special moves: it reads the fighter's own command list and sends
// its lever steps, charges, rotations and buttons one per frame as a player's
// hands would, mashes or holds buttons while the move runs, and hands the
// result to the attack follow-up. Fighter 2's chargeable super art has its
// own hold-and-release pair.
#include "CMD_MAIN.h"
#include "CPU.h"
#include "Com_Sub.h"
#include "EFFECT.h"
#include "Game.h"
#include "Manage.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "SysDir.h"
#include "com_step.h"
#include "sel_pl.h"

// ---- Command lists -----------------------------------------------------------

// A list that never reaches its end mark counts as ended after this many steps.
static const s16 COM_MAX_STEPS = 64;
// Step kinds of a command list.
static const s16 COM_STEP_CHARGE = 2;
static const s16 COM_STEP_ROTATION = 7;
static const s16 COM_STEP_END = 28;

const s16 *com_command(PLW *wk, s32 Pl_Number, u16 Tech_Number) {
    s32 f = Pl_Number >= 0 && Pl_Number < 20 ? Pl_Number : com_fighter_row(wk->player_number);
    u16 n = Tech_Number & 0xFF;
    if (n >= 56) return dm_cmd_xx;
    const s16 *const *list = cmd_sel[wk->wu.id & 1] ? player_CMD[f] : player_cmd[f];
    return list[n] != nullptr ? list[n] : dm_cmd_xx;
}

// Command data is written for a fighter facing left; facing right it is
// mirrored. A word without a horizontal bit stays as it is.
static u16 com_mirror_lr(PLW *wk, u16 lever) {
    return (wk->wu.rl_waza && (lever & 0xC)) ? (u16)(lever ^ 0xC) : lever;
}

// The step after the current one is the end mark, or the list ran too long.
// A step that is itself the end mark (the empty command) is the last: the
// word after it lies beyond the list.
static s32 com_last_step(const s16 *a, s16 ix) {
    return a[ix] == COM_STEP_END || a[ix + 4] == COM_STEP_END || (ix - 12) / 4 >= COM_MAX_STEPS - 1;
}

// The running command; a side that holds none reads the empty command.
static const s16 *com_running_command(s16 id) { return Tech_Address[id] != nullptr ? Tech_Address[id] : dm_cmd_xx; }

// One lever step of the running command per call: 1 a lever sent, 0 the last
// step sent with its buttons, -1 the last step of a command without buttons.
s32 Command_Type_00(PLW *wk, s16 level, s16 Tech, s16 Ex_Shot) {
    u16 Tech_Number = (u16)Tech;
    s16 id = wk->wu.id;
    const s16 *a = com_running_command(id);
    s16 ix = Tech_Index[id];
    u16 lever = (u16)(a[ix + 3] & 0x7FFF);
    if (!com_last_step(a, ix)) {
        Lever_Buff[id] = com_mirror_lr(wk, datacmd_conpanecmd(lever));
        Tech_Index[id] = (s16)(ix + 4);
        return 1;
    }
    Lever_Buff[id] = com_mirror_lr(wk, lever);
    if (a[7] == 0x80) return -1;
    Tech_Index[id] = 7;
    if (wk->sa->ex != 0 && (Ex_Shot == 0x70 || Ex_Shot == 0x700)) {
        Lever_Buff[id] |= (u16)Ex_Shot;
    } else {
        Lever_Buff[id] |= renbanshot_conpaneshot(a, level);
    }
    if (My_char[id & 1] == 2 && Tech_Number == 0x8015 && level != 8) {
        // The charged super art: keep the buttons down for the next step.
        com_advance(wk);
        Lever_LR[id] = Lever_Buff[id] & 0xFF0;
        CP_Index[id][1] = level == 10 ? 1 : 0;
        return 0;
    }
    if (CP_No[id][0] == 10) Rapid_Index[id] = (s16)(Lever_Pool[id] = Lever_Buff[id] & 0xFF0);
    if (wk->player_number == 6 && Tech_Number == 0x8016) {
        CP_Index[id][1] = 5;
        return 0;
    }
    if (wk->player_number == 7 && Tech_Number == 0x1F) {
        Reaction_Exit_Sub(wk);
        return 0;
    }
    CP_Index[id][1]++;
    return 0;
}

// The charge step, with its own sub-phase: the lever is held until the
// fighter accepts a charge and then for the step's time, counting the frames
// the lever was already held. 1 when the charge was the command's last step.
// The charge step's first call: its time, its lever and the frames the
// lever has already been held.
static void Setup_Command_01(PLW *wk, const s16 *step) {
    s16 id = wk->wu.id;
    CP_Index[id][2] = 1;
    Timer_01[id] = (s16)(step[1] + 2);
    Lever_Pool[id] = (u16)step[3];
    Timer_00[id] = (s16)(Lever_Pool[id] == 2 ? Lever_Store[id][0] : Lever_Store[id][2]);
    Lever_Pool[id] = com_mirror_lr(wk, Lever_Pool[id]);
}

s32 Command_Type_01(PLW *wk, s16, s16) {
    s16 id = wk->wu.id;
    const s16 *a = com_running_command(id);
    s16 ix = Tech_Index[id];
    if (CP_Index[id][2] == 0) Setup_Command_01(wk, &a[ix]);
    Lever_Buff[id] = Lever_Pool[id];
    if (CP_Index[id][2] == 1) {
        if ((wk->permited_koa & 0x02) == 0) {
            Timer_00[id]++;
            return 0;
        }
        CP_Index[id][2] = 2;
    }
    if (++Timer_00[id] < Timer_01[id]) return 0;
    Tech_Index[id] = (s16)(ix + 4);
    return com_last_step(a, ix);
}

// The rotation: one lever of the rotation table per frame (never mirrored),
// the level's buttons with the last one. 1 when the rotation is complete.
static s32 Command_Type_06(PLW *wk, s16 level, u16 Tech_Number) {
    s16 id = wk->wu.id;
    s32 row = wk->player_number == 6 && (Tech_Number & 0x8000) && Super_Arts[id & 1] == 0 ? 1 : 0;
    u8 i = CP_Index[id][2];
    if (i > 7) i = 7;
    Lever_Buff[id] = Rolling_Lv_Data[row][i];
    CP_Index[id][2] = (u8)(i + 1);
    if (Rolling_Lv_Data[row][i + 1] != 0xFFFF) return 0;
    Lever_Buff[id] |= renbanshot_conpaneshot(com_running_command(id), level);
    return 1;
}

// ---- Mashing -----------------------------------------------------------------

// Difficulty-clock thresholds of the mashing level's steps.
static const s16 com_rapid_threshold[7] = {542, 602, 662, 722, 782, 842, 902};

static s32 com_rapid_level(void) {
    s32 lv = 0;
    while (lv < 7 && Control_Time >= com_rapid_threshold[lv]) lv++;
    if (Break_Into_CPU == 2) lv = 7;
    lv += RemakeLevelForDifficulty[com_difficulty()] * 8 / 100;
    if (lv < 0) lv = 0;
    if (lv > 7) lv = 7;
    return lv;
}

// The start state of end kind 4.
static s8 Setup_Rapid_Time(void) { return 60; }

// The end kind and, for kind 4, its start state. Other kinds keep the state
// the previous mashing left.
static void Setup_Rapid_End_Term(PLW *wk, s16 Tech_Number) {
    s16 id = wk->wu.id;
    Rapid_No[id][2] = (s8)((Tech_Number >> 8) & 0xF);
    if (Rapid_No[id][2] == 4) Rapid_No[id][3] = Setup_Rapid_Time();
}

void Check_Rapid(PLW *wk, s16 Tech_Number) {
    s16 id = wk->wu.id;
    if ((Tech_Number & 0xF00) == 0) {
        Rapid_No[id][0] = 0;
        return;
    }
    s32 lv = com_rapid_level();
    Rapid_No[id][0] = Rapid_SA_Data[lv][random_32_com() & 7];
    Rapid_No[id][1] = 0;
    Setup_Rapid_End_Term(wk, Tech_Number);
    Rapid_Index[id] = 0xFF0;
}

// 1 when the end kind stops the mashing this frame.
static s32 Check_Rapid_End(PLW *wk) {
    s16 id = wk->wu.id;
    s8 *state = &Rapid_No[id][3];
    switch (Rapid_No[id][2]) {
    case 1:
        return wk->wu.mvxy.a[1].sp < 0;
    case 2:
        if (*state == 0 && wk->caution_flag) {
            *state = 1;
        } else if (*state == 1 && wk->caution_flag == 0) {
            return 1;
        }
        return 0;
    case 4:
        if (*state == 0 && wk->wu.cg_ja.atix != 0) {
            *state = 1;
        } else if (*state == 1) {
            *state = 0;
            return 1;
        }
        return 0;
    default:
        return 0;
    }
}

// Steady mashing presses every other frame; a burst presses three times two
// frames apart, rests, and then mashes steadily.
static const s16 COM_BURST_PRESSES = 3;
static const s16 COM_BURST_REST = 24;

void Rapid_Sub(PLW *wk) {
    s16 id = wk->wu.id;
    if (Check_Rapid_End(wk)) Rapid_No[id][0] = 0;
    s8 mode = Rapid_No[id][0];
    if (mode != 1 && mode != 2) return;
    if (Rapid_No[id][1] == 0) {
        Rapid_No[id][1] = 1;
        Timer_00[id] = 1;
        Timer_01[id] = mode == 1 ? 2 : COM_BURST_PRESSES;
        return;
    }
    if (--Timer_00[id] != 0) return;
    Lever_Buff[id] = (u16)Rapid_Index[id];
    if (mode == 1) {
        Timer_00[id] = Timer_01[id];
    } else if (Rapid_No[id][1] == 2 || --Timer_01[id] != 0) {
        Timer_00[id] = 2;
    } else {
        // The third press of the burst: rest, then mash every other frame.
        Rapid_No[id][1] = 2;
        Timer_00[id] = COM_BURST_REST + 1;
    }
}

// ---- Entry tests -------------------------------------------------------------

// 1 while the own move runs and its cancel bits let no such command through.
s32 Check_Start_Command_Attack(PLW *wk, u16 t, s16 Reaction) {
    if (!com_own_move_runs(wk)) return 0;
    u8 c = wk->wu.cg_cancel;
    if (t <= 1) return (c & 0x02) == 0;
    if ((t & 0x8000) && (c & 0x40)) return 0;
    if (c & 0x20) return 0;
    if ((c & 0x08) && Reaction == 14) return 0;
    return 1;
}

// A projectile owned by the opponent lies in the dash's way within its reach.
s32 Check_Hit_Shell(PLW *wk, WORK *shell, u16 t) {
    if (shell->routine_no[1] == 2) return 0;
    s16 f = com_fighter_row(wk->player_number);
    s16 x = wk->wu.xyz[0].disp.pos, sx = shell->xyz[0].disp.pos;
    if (((wk->wu.rl_waza != 0) ^ (t != 0)) == 0) return sx <= x && sx >= x - Dash_Distance_Data[f][0];
    return sx > x && sx <= x + Dash_Distance_Data[f][1];
}

s32 Check_Dash_Hit(PLW *wk, u16 t) {
    PLW *em = com_enemy(wk);
    for (s16 i = 0; i < 8; i++) {
        WORK_Other *p = nullptr;
        if (!get_vs_shell_adrs(&em->wu, em->wu.id, i, &p) && !get_vs_shell_adrs(&wk->wu, em->wu.id, i, &p)) return 0;
        if (p != nullptr && Check_Hit_Shell(wk, (WORK *)p, t)) return 1;
    }
    return 0;
}

// Any of the last nine words is the bare forward lever.
s32 Check_Resume_Lever(PLW *wk) {
    s16 id = wk->wu.id;
    u16 forward = com_forward(wk);
    for (s32 i = 0; i < 9; i++) {
        if (Resume_Lever[id][i] == forward) return 1;
    }
    return 0;
}

// The charge-ahead guard: 1 while the guarded command must wait for a bare
// forward lever to leave the history, so the fighter does not read an
// earlier motion into it.
s32 Vorlo_Check(PLW *wk, u16 t) {
    const s32 *v = Vorlo_Check_Data[com_fighter_row(wk->player_number)];
    return v[0] != 0 && (s32)t == v[1] && Check_Resume_Lever(wk);
}

// ---- Command_Attack ------------------------------------------------------------

// The entry: 1 once the command may start (the phase is then 1).
static s32 com_command_entry(PLW *wk, s16 Reaction, u16 Tech_Number) {
    s16 id = wk->wu.id;
    u16 t = Tech_Number & 0x80FF;
    dash_flag_clear(id);
    Tech_Address[id] = com_command(wk, -1, Tech_Number);
    Tech_Index[id] = 12;
    Lever_Buff[id] = Lever_LR[id];
    if (Before_Jump[id] != 0) {
        Before_Jump[id] = 0;
    } else {
        if (wk->wu.routine_no[1] == 2) return 0;
        if (Check_Start_Command_Attack(wk, t, Reaction)) return 0;
    }
    if (t <= 1 && Check_Dash_Hit(wk, t)) {
        Next_Be_Free(wk);
        return 0;
    }
    CP_Index[id][1] = 1;
    Check_First_Menu(wk);
    return 1;
}

// The level's punch held while the move runs (Power_Level bit 0x4000).
static u16 com_held_punch(s16 Power_Level) {
    if ((Power_Level & 0x4000) == 0) return 0;
    return com_power_lv((Power_Level & 0xF) - 8);
}

// The buttonless end of a command: a dash (timed with reaction 12) or a move.
static void com_no_button(PLW *wk, s16 Reaction, u16 Tech_Number) {
    s16 id = wk->wu.id;
    if (Tech_Number & 0xE) {
        CP_Index[id][1] = 3;
        return;
    }
    if (Reaction != 12) {
        CP_Index[id][1] = 4;
        return;
    }
    CP_Index[id][1] = 99;
    u16 dash = Tech_Number <= 1 ? Tech_Number : 0;
    Timer_00[id] = Dash_Time_Data[com_fighter_row(wk->player_number)][dash];
}

static void com_command_input(PLW *wk, s16 Reaction, u16 Tech_Number, s16 Power_Level, s16 Ex_Shot) {
    s16 id = wk->wu.id;
    s16 level = (s16)(Power_Level & 0xF);
    if (com_reaction_check(wk)) return;
    switch (Tech_Address[id][Tech_Index[id]]) {
    case COM_STEP_CHARGE:
        if (Command_Type_01(wk, level, Ex_Shot)) CP_Index[id][1] = 3;
        return;
    case COM_STEP_ROTATION:
        if (Command_Type_06(wk, level, Tech_Number)) CP_Index[id][1] = 3;
        return;
    default:
        if (Command_Type_00(wk, level, (s16)Tech_Number, Ex_Shot) == -1) com_no_button(wk, Reaction, Tech_Number);
        return;
    }
}

static s32 com_move_runs(PLW *wk) { return wk->wu.cg_type != 64 && wk->wu.routine_no[1] != 0; }

void Command_Attack(PLW *wk, s16 Reaction, u16 Tech_Number, s16 Power_Level, s16 Ex_Shot) {
    s16 id = wk->wu.id;
    switch (CP_Index[id][1]) {
    case 0:
        if (!com_command_entry(wk, Reaction, Tech_Number)) return;
        Free_Lever[id] = com_held_punch(Power_Level);
        [[fallthrough]];
    case 1:
        if (--Combo_Speed[id] != 0) {
            Lever_Buff[id] = Lever_LR[id];
            return;
        }
        if (Vorlo_Check(wk, Tech_Number & 0x80FF)) {
            com_reaction_check(wk);
            Combo_Speed[id] = 1;
            return;
        }
        CP_Index[id][1] = 2;
        Check_Rapid(wk, (s16)Tech_Number);
        [[fallthrough]];
    case 2:
        com_command_input(wk, Reaction, Tech_Number, Power_Level, Ex_Shot);
        return;
    case 3:
        Lever_Buff[id] = Lever_LR[id];
        if (wk->tsukami_f) return;
        if (!com_move_runs(wk)) {
            Reaction_Exit_Sub(wk);
            return;
        }
        Lever_Buff[id] = Free_Lever[id];
        Rapid_Sub(wk);
        Stock_Hit_Flag[id] = wk->wu.hf.hit.player;
        Reaction_Sub(wk, Reaction);
        return;
    case 4:
        Lever_Buff[id] = Lever_LR[id];
        if (wk->wu.cg_type != 64 && wk->running_f) return;
        Reaction_Exit_Sub(wk);
        return;
    case 5:
        Lever_Buff[id] = PL_Distance[id] > 112 ? 0x40 : 0;
        if (wk->wu.cg_type != 64 && wk->wu.routine_no[1] != 0) return;
        Reaction_Exit_Sub(wk);
        return;
    default:
        Lever_Buff[id] = Lever_LR[id];
        if (--Timer_00[id] == 0) Reaction_Exit_Sub(wk);
        return;
    }
}

// ---- J_Command_Attack ----------------------------------------------------------

void J_Command_Attack(PLW *wk, s16 Reaction, u16 Tech_Number, s16 Power_Level, s16 Ex_Shot) {
    s16 id = wk->wu.id;
    s16 level = (s16)(Power_Level & 0xF);
    switch (CP_Index[id][1]) {
    case 0:
        if (wk->spmv_ng_flag & 0x30000) {
            Next_Be_Free(wk);
            return;
        }
        if (!com_command_entry(wk, Reaction, Tech_Number)) return;
        Continue_Menu[id] = 0;
        [[fallthrough]];
    case 1:
        if (--Combo_Speed[id] != 0) {
            Lever_Buff[id] = Lever_LR[id];
            return;
        }
        if (Check_Diagonal_Shell(wk)) {
            Next_Be_Free(wk);
            return;
        }
        CP_Index[id][1] = 2;
        [[fallthrough]];
    case 2:
        if (com_reaction_check(wk)) return;
        if (Tech_Address[id][Tech_Index[id]] == COM_STEP_CHARGE) {
            if (Command_Type_01(wk, level, Ex_Shot)) CP_Index[id][1] = 3;
        } else if (Command_Type_00(wk, level, (s16)Tech_Number, Ex_Shot) == -1) {
            CP_Index[id][1] = 99;
        }
        return;
    case 3:
        Check_Rapid(wk, (s16)Tech_Number);
        CP_Index[id][1] = 4;
        return;
    default:
        Lever_Buff[id] = Lever_LR[id];
        Stock_Hit_Flag[id] = wk->wu.hf.hit.player;
        if (wk->wu.cg_type == 64 || wk->wu.routine_no[1] == 0) {
            Reaction_Exit_Sub(wk);
            return;
        }
        Rapid_Sub(wk);
        if (Reaction == 12) {
            Reaction_Exit_Sub(wk);
            Counter_Attack[id] = 1;
            return;
        }
        Check_Landed(wk, (s16)(Reaction & 0xFFF));
        return;
    }
}

// ---- Rapid_Command_Attack ------------------------------------------------------

// The special Tech_Number is the fighter's running special move.
static s32 com_special_runs(PLW *wk, u16 Tech_Number) {
    return wk->wu.routine_no[1] == 4 && wk->wu.sp_tech_id == Tech_Number;
}

static void com_alternate(PLW *wk, s16 Shot) {
    s16 id = wk->wu.id;
    Lever_Buff[id] = Rapid_No[id][0] ? 0 : (u16)Shot;
    Rapid_No[id][0] ^= 1;
}

void Rapid_Command_Attack(PLW *wk, s16 Reaction, u16 Tech_Number, s16 Shot, u16 Time) {
    s16 id = wk->wu.id;
    u16 t = Tech_Number & 0x80FF;
    switch (CP_Index[id][1]) {
    case 0:
        dash_flag_clear(id);
        Lever_Buff[id] = Lever_LR[id];
        if (Before_Jump[id] != 0) {
            Before_Jump[id] = 0;
        } else {
            if (wk->wu.routine_no[1] == 2) return;
            if (Check_Start_Command_Attack(wk, t, Reaction)) return;
        }
        if (t <= 1 && Check_Dash_Hit(wk, t)) {
            Next_Be_Free(wk);
            return;
        }
        CP_Index[id][1] = 1;
        Check_First_Menu(wk);
        Free_Lever[id] = 0;
        [[fallthrough]];
    case 1:
        if (--Combo_Speed[id] != 0) {
            Lever_Buff[id] = Lever_LR[id];
            return;
        }
        CP_Index[id][1] = 2;
        Rapid_No[id][0] = Rapid_No[id][1] = 0;
        Timer_00[id] = (s16)Time;
        [[fallthrough]];
    case 2:
        com_alternate(wk, Shot);
        if (wk->wu.sp_tech_id == Tech_Number) {
            // The special's own time counts from its start.
            CP_Index[id][1] = 3;
            Timer_00[id] = (s16)Time;
            return;
        }
        // A fighter whose moves hold no such special never starts it: the
        // presses end after the same time, so the side does not press for
        // the rest of the round.
        if (--Timer_00[id] == 0) CP_Index[id][1] = 4;
        return;
    case 3:
        if (--Timer_00[id] != 0 && com_special_runs(wk, Tech_Number)) {
            com_alternate(wk, Shot);
            return;
        }
        CP_Index[id][1] = 4;
        [[fallthrough]];
    case 4:
        if (com_special_runs(wk, Tech_Number) || com_move_runs(wk)) return;
        Reaction_Exit_Sub(wk);
        return;
    default:
        return;
    }
}

// ---- Stored charges ------------------------------------------------------------

// 1 when the lever (as sent, after mirroring) has been held at least need
// frames. The counters are kept toward and away from the opponent, so the
// sent lever is read against the facing: a charge held back counts as back
// whichever side the fighter stands on.
s32 Check_Store_Direction(PLW *wk, u16 lever, s32 need) {
    s16 id = wk->wu.id;
    u16 forward = wk->wu.rl_waza ? 8 : 4;
    if (lever == 2) return Lever_Store[id][0] >= need;
    if (lever == forward) return Lever_Store[id][1] >= need;
    if (lever == (forward ^ 12)) return Lever_Store[id][2] >= need;
    return 0;
}

void Check_Store_Lever(PLW *wk, u16 Tech_Number, s16 Next_Action, s16 Next_Menu) {
    s16 id = wk->wu.id;
    const s16 *a = com_command(wk, -1, Tech_Number);
    Lever_Buff[id] = Lever_LR[id];
    u16 lever = com_mirror_lr(wk, (u16)a[15]);
    if (Check_Store_Direction(wk, lever, a[13] + 2)) {
        com_advance(wk);
        return;
    }
    com_branch(wk, Next_Action, (u16)Next_Menu);
}

// ---- Fighter 2's charged super art ---------------------------------------------

void Setup_KARROW_LEVEL(PLW *wk) {
    s16 id = wk->wu.id;
    Disposal_Again[id] = 1;
    u16 s = KARROW_No[id];
    if (s == 0) s = Karrow_Data[Area_Number[id] & 3][random_16_com() & 15];
    CP_No[id][0] = 2;
    Pattern_Index[id] = s;
    CP_Index[id][0] = CP_Index[id][1] = CP_Index[id][2] = CP_Index[id][3] = 0;
}

// The opponent's horizontal motion: 0 still, -1 away from the CPU, +1 toward.
static s32 com_opponent_motion(PLW *wk) {
    PLW *em = com_enemy(wk);
    if (em->wu.xyz[0].disp.pos == em->wu.old_pos[0]) return 0;
    return Check_Attack_Direction(wk, em) ? -1 : 1;
}

static s32 com_lie_test(PLW *wk, u8 T) { return (T & 0x20) && Lie_Flag[wk->wu.id] == 0; }

static s32 com_watch_test(PLW *wk, u8 T, s32 m) {
    s16 id = wk->wu.id;
    PLW *em = com_enemy(wk);
    if (CP_Index[id][2] == 0) {
        CP_Index[id][2] = 1;
        CP_Index[id][3] = (u8)Area_Number[id];
    }
    s32 v = em->wu.mvxy.a[1].sp, y = com_height(em);
    if (v > 0) {
        if (CP_Index[id][3] <= 2) return 1;
        if (m == -1) return 1;
        if (m == 0) return 0;
        return (T & 0x02) ? 1 : com_lie_test(wk, T);
    }
    if (v < 0 && y <= 40) return 1;
    if (m == 0) return 0;
    if (T & 0x02) return m == 1 || (T & 0x04) || com_lie_test(wk, T);
    if ((T & 0x04) && m == -1) return 1;
    return com_lie_test(wk, T);
}

// 1 when the held buttons of the charged super art should go up now.
s32 Check_Exit_KARROW(PLW *wk) {
    s16 id = wk->wu.id;
    u8 T = KARROW_Term[id];
    s16 ex = com_enemy(wk)->wu.xyz[0].disp.pos;
    if ((T & 0x01) == 0 && CP_Index[id][1] == 0) return 0;
    if ((T & 0x08) && Attack_Flag[id]) return 1;
    s32 m = com_opponent_motion(wk);
    if (m == 0) {
        if ((T & 0x01) == 0 || ex == 0) return 0;
        return com_watch_test(wk, T, m);
    }
    if ((T & 0x01) && ex != 0) return com_watch_test(wk, T, m);
    if (m == -1 && (T & 0x04)) return 1;
    if (m == 1 && (T & 0x02)) return 1;
    return com_lie_test(wk, T);
}

// The charge the animation has reached; an animation without a step count
// has reached none.
static s32 com_charge_reached(PLW *wk) { return wk->wu.cgd_type != 0 ? wk->wu.cg_ix / wk->wu.cgd_type : 0; }

void Push_Shot(PLW *wk, s16 Power_Level) {
    s16 id = wk->wu.id;
    if (CP_Index[id][1] == 0) {
        if (!com_move_runs(wk)) {
            Reaction_Exit_Sub(wk);
            return;
        }
        Lever_Buff[id] = Lever_LR[id];
        if (wk->wu.now_koc == 8 && wk->wu.char_index == 13 && Power_Level <= com_charge_reached(wk)) {
            CP_Index[id][1] = 99;
        }
        if (Check_Exit_KARROW(wk)) CP_Index[id][1] = 99;
        return;
    }
    if (CP_Index[id][1] == 1) {
        Lever_Buff[id] = Lever_LR[id];
        if (Check_Exit_KARROW(wk)) CP_Index[id][1] = 99;
    }
    if (!com_move_runs(wk)) {
        Reaction_Exit_Sub(wk);
        return;
    }
    Stock_Hit_Flag[id] = wk->wu.hf.hit.player;
    if (wk->caution_flag || wk->tsukami_f) return;
    if (wk->wu.hf.hit.player == 0 && com_own_move_runs(wk)) return;
    Reaction_Exit_Sub(wk);
}
