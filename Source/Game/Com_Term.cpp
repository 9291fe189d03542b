// The CPU's terms: wait for range or for a projectile with an escape
// condition, test a condition, switch to a super-art script, refuse to back
// into the stage edge, or drop into guard.
#include "CMD_MAIN.h"
#include "CPU.h"
#include "Com_Sub.h"
#include "HITCHECK.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "bg.h"
#include "com_step.h"
#include "host/ks_port.h"
#include "sel_pl.h"

// A table index that comes from a script argument: a value outside the
// table means the program's own scripts are wrong.
static void com_bad_argument(PLW *wk, const char *primitive, s32 value) {
    s16 id = wk->wu.id;
    // The message carries mode, script and step because these indices together locate the script
    // call that passed the wrong value.
    ks_fatal("CPU side %d: %s argument %d outside its table (fighter %d, mode %d, script %d, step %d)", id,
             primitive, value, wk->player_number, CP_No[id][0], Pattern_Index[id], CP_Index[id][0]);
}

// ---- Exit terms ------------------------------------------------------------

// The opponent's chosen super art is fighter 11's first, ready to fire.
s32 Check_SHINTEMBRA(PLW *wk) {
    PLW *em = com_enemy(wk);
    return em->sa->ok == -1 && My_char[em->wu.id & 1] == 11 && em->sa->kind_of_arts == 1;
}

// A timed exit: 0 on the first call (timer started), then 1 when it runs out.
// A hold postpones the exit: the countdown goes on below zero, and the exit
// comes on the first call after the hold ends.
static s32 com_exit_timer(PLW *wk, s16 time, s32 held) {
    s16 id = wk->wu.id;
    if (Term_No[id] == 0) {
        // Term_No doubles as the started mark, so it must be zero when a wait begins; EM_Term and
        // SHELL_Term clear it in their phase 0. A leftover 1 would count down whatever Timer_00
        // still held. With a time of 30, call 1 loads 30 and call 31 reaches 0 and exits.
        Term_No[id] = 1;
        Timer_00[id] = time;
        return 0;
    }
    if (--Timer_00[id] > 0) return 0;
    if (held) return 0;
    // Putting 1 back makes the next unheld call reach 0 again, so a caller that stays on the step
    // keeps getting the exit answer.
    Timer_00[id] = 1;
    return 1;
}

static s32 Exit_Term_0(PLW *wk, WORK *) { return com_exit_timer(wk, 30, 0); }
// With no jump-in answer and no reaction, this makes EM_Term branch on its first call, even when
// the ranges already hold.
static s32 Exit_Term_1(PLW *, WORK *) { return 1; }
static s32 Exit_Term_2(PLW *, WORK *o) { return o->routine_no[1] == 2 || o->id != 13; }
// Terms 3 to 6 differ in their delay alone: each postpones its exit while Check_SHINTEMBRA holds.
// Term 0 has no such hold.
static s32 Exit_Term_3(PLW *wk, WORK *) { return com_exit_timer(wk, 10, Check_SHINTEMBRA(wk)); }
static s32 Exit_Term_4(PLW *wk, WORK *) { return com_exit_timer(wk, 1, Check_SHINTEMBRA(wk)); }
static s32 Exit_Term_5(PLW *wk, WORK *) { return com_exit_timer(wk, 5, Check_SHINTEMBRA(wk)); }
static s32 Exit_Term_6(PLW *wk, WORK *) { return com_exit_timer(wk, 60, Check_SHINTEMBRA(wk)); }

s32 Check_Drop_Term(WORK *em, s16 Y) { return em->mvxy.a[1].sp < 0 && em->xyz[1].disp.pos < Y; }

// Starts the timer on the first call and tests at once.
static void com_exit_timer_start(PLW *wk, s16 time) {
    s16 id = wk->wu.id;
    // Loading the timer does not use up a call, since the caller goes on to count in the same one.
    // A time of 30 therefore runs out on call 30, one call earlier than with com_exit_timer.
    if (Term_No[id] != 0) return;
    Term_No[id] = 1;
    Timer_00[id] = time;
}

static s32 com_exit_timer_runs_out(PLW *wk) {
    s16 id = wk->wu.id;
    if (--Timer_00[id] != 0) return 0;
    Timer_00[id] = 1;
    return 1;
}

static s32 Exit_Term_7(PLW *wk, WORK *o) {
    s16 id = wk->wu.id;
    com_exit_timer_start(wk, 30);
    // The watched object falling below height 40 ends the wait before the 30 calls are up. In area
    // 3 this is a plain exit; elsewhere VS_Tech 26 is stored and the -1 makes EM_Term hand over to
    // a reaction.
    if (Check_Drop_Term(o, 40)) {
        if (Area_Number[id] == 3) return 1;
        VS_Tech[id] = 26;
        return -1;
    }
    return com_exit_timer_runs_out(wk);
}

static s32 Exit_Term_8(PLW *wk, WORK *) {
    com_exit_timer_start(wk, 180);
    // The wait is for the fighter's own landing: the previous and the current height must both be
    // 0, and routine_no[1] must not be 4. It can succeed on the first call; otherwise the exit
    // comes on call 180.
    if (wk->wu.old_pos[1] == 0 && com_height(wk) == 0 && wk->wu.routine_no[1] != 4) return 1;
    return com_exit_timer_runs_out(wk);
}

const COM_TERM Exit_Term_Tbl[9] = {Exit_Term_0, Exit_Term_1, Exit_Term_2, Exit_Term_3, Exit_Term_4,
                                   Exit_Term_5, Exit_Term_6, Exit_Term_7, Exit_Term_8};

// ---- Jump-in answers ---------------------------------------------------------

void VS_Jump_Term(PLW *wk, PLW *em, s16 *xx) {
    s16 id = wk->wu.id;
    *xx = 0;
    // The answer has been zeroed before this return, so callers may pass an unset variable and
    // still read 0 when the opponent is not attacking.
    if (Attack_Flag[id] == 0) return;
    // The case is chosen by the opponent's fighter number, taken from com_enemy and not from em,
    // because SHELL_Term passes its projectile as em. The tests inside the cases do receive em.
    switch (com_enemy(wk)->player_number) {
    case 1:
        if (Check_F_Ostra_Lun(wk, em, 15)) *xx = 3;
        return;
    case 3:
    case 10:
        if (Check_Special_Technique(wk, em, 0, 0, 43, -1, -1)) *xx = 2;
        return;
    case 5:
        // The special technique is tested first, so when both tests would succeed the answer is to
        // wait (2), not to react (3).
        if (Check_Special_Technique(wk, em, 0, 0, 42, -1, -1)) {
            *xx = 2;
        } else if (Check_Limited_Jump_Attack(wk, em, 20, 4)) {
            *xx = 3;
            VS_Tech[id] = 15;
        }
        return;
    case 8:
        if (Check_Limited_Jump_Attack(wk, em, 20, 5)) {
            *xx = 3;
            VS_Tech[id] = 15;
        }
        return;
    case 9:
        if (Check_Special_Technique(wk, em, 15, 8, 44, 1, -1)) *xx = 3;
        return;
    default:
        return;
    }
}

static s32 com_exit_term(PLW *wk, WORK *o, s16 Exit_No, const char *primitive) {
    if (Exit_No < 0 || Exit_No > 8) com_bad_argument(wk, primitive, Exit_No);
    return Exit_Term_Tbl[Exit_No](wk, o);
}

// A jump-in answer takes precedence and keeps the exit term from being called, so a term's timer
// does not count on that call. Nothing here clears Term_No; the caller has to do it when the wait
// begins.
s32 Check_Exit_Term(PLW *wk, PLW *em, s16 Exit_No) {
    s16 answer;
    VS_Jump_Term(wk, em, &answer);
    if (answer != 0) return answer;
    return com_exit_term(wk, &em->wu, Exit_No, "exit term");
}

// r 3 and -1 hand over to a reaction script now.
static void com_react_now(PLW *wk, s32 r) {
    // Answer 3 leaves Counter_Attack as it was, while -1 sets it before Select_Passive picks the
    // script.
    if (r != 3) Counter_Attack[wk->wu.id] = 1;
    Select_Passive(wk);
}

// Waits on one script step until the opponent is inside both ranges, which leads to the next step,
// or until the exit term gives up, which branches to Next_Action and Next_Menu. The order decides
// ties: a reaction comes first, then a jump-in answer, then the exit term, and the ranges count
// only when all of these gave 0. CP_Index[id][1] is the phase: 0 prepares the wait, 1 tests, and
// from 2 on the step just holds the lever.
void EM_Term(PLW *wk, s16 Range_X, s16 Range_Y, s16 Exit_Number, s16 Next_Action, s16 Next_Menu) {
    s16 id = wk->wu.id;
    PLW *em = com_enemy(wk);
    Lever_Buff[id] = Lever_LR[id];
    if (CP_Index[id][1] == 0) {
        CP_Index[id][1] = 1;
        Term_No[id] = 0;
    } else if (CP_Index[id][1] >= 2) {
        return;
    }
    // The check has already changed the mode when it answers 1, so going on would advance or
    // branch a script that is no longer running.
    if (com_reaction_check(wk)) return;
    s16 answer = 0;
    if (Attack_Flag[id]) VS_Jump_Term(wk, em, &answer);
    s32 r = answer != 0 ? answer : com_exit_term(wk, &em->wu, Exit_Number, "EM_Term");
    switch (r) {
    case 0: {
        // Exit term 8 waits for the fighter's own landing, so Range_Y is then compared with the
        // own height. With the other terms it is the opponent's height, where an at-most range
        // also needs the opponent not rising.
        s32 y_ok = Exit_Number == 8 ? Check_Term_Sub(Range_Y, com_height(wk)) : Check_Term_Sub_Y(wk, Range_Y);
        if (Check_Term_Sub(Range_X, PL_Distance[id]) && y_ok) {
            Disposal_Again[id] = 1;
            com_close(wk);
        }
        return;
    }
    case 1:
        Disposal_Again[id] = 1;
        com_branch(wk, Next_Action, (u16)Next_Menu);
        return;
    // The step stays put without testing the ranges, and since the exit term was skipped its timer
    // stands still too.
    case 2:
        return;
    default:
        com_react_now(wk, r);
        return;
    }
}

// Waits for a projectile to come near enough in time rather than in distance. Next_Command picks
// the row of Shell_Dodge_Data and the fighter the column, giving the number of frames before
// arrival at which the script moves on.
void SHELL_Term(PLW *wk, s16 Next_Command, s16 Exit_Number, s16 Next_Action, s16 Next_Menu, s16) {
    s16 id = wk->wu.id;
    WORK *shell = (WORK *)Shell_Address[id];
    Lever_Buff[id] = Lever_LR[id];
    if (Next_Command < 0 || Next_Command > 3) com_bad_argument(wk, "SHELL_Term", Next_Command);
    if (CP_Index[id][1] == 0) {
        CP_Index[id][1] = 1;
        Term_No[id] = 0;
    } else if (CP_Index[id][1] >= 2) {
        return;
    }
    if (com_reaction_check(wk)) return;
    // With no projectile recorded the step keeps waiting, although the phase is already set up and
    // reactions are still checked.
    if (shell == nullptr) return;
    s16 answer = 0;
    if (Attack_Flag[id]) VS_Jump_Term(wk, (PLW *)shell, &answer);
    s32 r = answer != 0 ? answer : com_exit_term(wk, shell, Exit_Number, "SHELL_Term");
    // Only answer 1 ends the wait with a branch; any other answer goes on to the arrival test
    // below.
    if (r == 1) {
        com_branch(wk, Next_Action, (u16)Next_Menu);
        return;
    }
    // A standing projectile counts as moving 4.5 units a frame (0x48000 in 16.16 fixed point),
    // which also keeps the division below from dividing by zero.
    s32 speed = shell->mvxy.a[0].sp != 0 ? shell->mvxy.a[0].sp : 0x48000;
    s64 gap = (s64)get_att_head_position(shell) * 65536 - wk->wu.xyz[0].cal;
    // Both values are 16.16, so the quotient is whole frames. With the projectile's head at 300,
    // the fighter at 210 and a speed of 4.5, the gap of 90 gives 20 frames. The sign depends on
    // side and direction and is dropped next.
    s16 t = (s16)(gap / speed);
    if (t < 0) t = (s16)-t;
    if (t < Shell_Dodge_Data[Next_Command][com_fighter_row(wk->player_number)]) {
        Disposal_Again[id] = 1;
        com_close(wk);
    }
}

// ---- ETC terms -------------------------------------------------------------

static PLW *com_plw(WORK *o) { return (PLW *)o; }

static s32 ETC_Term_0(PLW *wk, WORK *o) { return Check_VS_Squat(wk, com_plw(o), 29, 33, 32) != 0; }
static s32 ETC_Term_1(PLW *wk, WORK *) {
    // For fighter 9 with sa->ok at -1, kind 0 takes the branch and the other kinds go on. In any
    // other situation the script goes on.
    if (wk->player_number == 9 && wk->sa->ok == -1) return wk->sa->kind_of_arts != 0;
    return 1;
}
static s32 ETC_Term_2(PLW *wk, WORK *) { return wk->wu.vital_new < 49; }
static s32 ETC_Term_3(PLW *, WORK *o) { return o->pat_status != 2 && o->pat_status != 32 && o->pat_status != 33; }
static s32 ETC_Term_4(PLW *wk, WORK *o) { return o->vital_new < 80 && wk->wu.vital_new > 119; }
static s32 ETC_Term_5(PLW *wk, WORK *o) { return o->vital_new < wk->wu.vital_new; }
static s32 ETC_Term_6(PLW *wk, WORK *) {
    s16 id = wk->wu.id;
    if (CP_Index[id][1] == 0) {
        CP_Index[id][1] = 1;
        Timer_00[id] = 120;
    } else if (CP_Index[id][1] >= 2) {
        return -1;
    }
    // The timer counts on the first call too, so the wait ends on call 120 at the latest, or as
    // soon as the distance is 111 or less. Lever 0x40 is sent on the waiting calls. This term
    // never answers 0, so ETC_Term never branches on it.
    if (--Timer_00[id] != 0 && PL_Distance[id] > 111) {
        Lever_Buff[id] = 0x40;
        return -1;
    }
    return 1;
}
// Terms 7, 8 and 9 test kinds 2, 1 and 0, in falling order; the scripts select them by number, so
// the order must stay.
static s32 ETC_Term_7(PLW *wk, WORK *) { return wk->sa->kind_of_arts == 2; }
static s32 ETC_Term_8(PLW *wk, WORK *) { return wk->sa->kind_of_arts == 1; }
static s32 ETC_Term_9(PLW *wk, WORK *) { return wk->sa->kind_of_arts == 0; }

const COM_TERM ETC_Term_Tbl[10] = {ETC_Term_0, ETC_Term_1, ETC_Term_2, ETC_Term_3, ETC_Term_4,
                                   ETC_Term_5, ETC_Term_6, ETC_Term_7, ETC_Term_8, ETC_Term_9};

// Turns a term's answer into the script's path. Unlike EM_Term it neither checks for reactions nor
// sets a lever itself, so a waiting term such as ETC_Term_6 has to supply its own.
void ETC_Term(PLW *wk, s16 Exit_No, u32 Next_Action, u16 Next_Menu) {
    s16 id = wk->wu.id;
    if (Exit_No < 0 || Exit_No > 9) com_bad_argument(wk, "ETC_Term", Exit_No);
    s32 r = ETC_Term_Tbl[Exit_No](wk, wk->wu.target_adrs);
    if (r == -1) return;
    Disposal_Again[id] = 1;
    if (r == 0) {
        com_branch(wk, (s32)Next_Action, Next_Menu);
    } else {
        com_close(wk);
    }
}

// ---- Super-art switch --------------------------------------------------------

// Term_No's own distance encoding: bit 15 at least the low bits, else at most.
static s32 com_sa_distance_ok(PLW *wk, u16 Term_No) {
    s16 d = PL_Distance[wk->wu.id];
    // Bit 15 means the reverse of what it means in Check_Term_Sub. Here 0x8050 asks for a distance
    // of at least 80 and 0x0050 for at most 80.
    if (Term_No & 0x8000) return d >= (Term_No & 0x7FFF);
    return d <= (s16)Term_No;
}

s32 KARROW_Check(PLW *wk, u16 sa2, s16 *xx, u16 Term_No) {
    s16 id = wk->wu.id;
    if (wk->sa->kind_of_arts != 2) return 0;
    // The distance word is not tested here but stored with the low byte of the wanted script, and
    // script 55 is started in its place.
    KARROW_No[id] = Term_No;
    KARROW_Term[id] = (u8)sa2;
    *xx = 55;
    return 1;
}

// For this fighter Term_No is no distance: a non-zero value is itself the script to run, and zero
// draws one at random as 100 plus one of 16 table entries. Kinds other than 1 keep the script
// already chosen.
s32 MURNAX_Check(PLW *wk, s16 *xx, u16 Term_No) {
    if (wk->sa->kind_of_arts != 1) return 0;
    *xx = Term_No != 0 ? (s16)Term_No : (s16)(100 + MURNAX_Data[random_16_com() & 15]);
    return 1;
}

// A result of 1 means the step has already been advanced, so the caller must return at once. A
// different super art passes untested, hence one call per kind that has a range.
s32 SA_Range_Check(PLW *wk, s16 SA_No, u16 Range) {
    if (wk->sa->kind_of_arts != SA_No || com_sa_distance_ok(wk, Range)) return 0;
    com_advance(wk);
    return 1;
}

void SA_Term(PLW *wk, u16 SA0, u16 SA1, u16 SA2, u16 Term_No) {
    s16 id = wk->wu.id;
    if (Passive_Flag[id] == 0 && com_reaction_check(wk)) return;
    Lever_Buff[id] = Lever_LR[id];
    s16 k = wk->sa->kind_of_arts;
    const u16 sa[3] = {SA0, SA1, SA2};
    // A kind outside 0 to 2 gives 0xFFFF, the same mark a script uses for a super art without a
    // script; as s16 both read as -1 and skip the switch.
    s16 s = (s16)(k >= 0 && k <= 2 ? sa[k] : 0xFFFF);
    if (s == -1 || wk->metamorphose || (wk->sa->ok == 0 && wk->sa->mp == 0)) {
        com_advance(wk);
        return;
    }
    Disposal_Again[id] = 1;
    switch (wk->player_number) {
    case 1:
    case 11:
        if (SA_Range_Check(wk, 1, Term_No)) return;
        break;
    case 2:
        if (SA_Range_Check(wk, 1, Term_No)) return;
        KARROW_Check(wk, SA2, &s, Term_No);
        break;
    case 5:
        if (com_height(com_enemy(wk)) > 15) {
            com_advance(wk);
            return;
        }
        if (SA_Range_Check(wk, 1, Term_No)) return;
        break;
    case 6:
        if (SA_Range_Check(wk, 0, Term_No)) return;
        break;
    case 8:
        // Only kind 2 is used, and only with vitality at half of the maximum or less.
        if (k != 2 || wk->wu.vital_new > Max_vitality / 2) {
            com_advance(wk);
            return;
        }
        s = (s16)SA2;
        break;
    case 9:
        MURNAX_Check(wk, &s, Term_No);
        break;
    case 14:
        if (SA_Range_Check(wk, 1, Term_No) || SA_Range_Check(wk, 2, Term_No)) return;
        break;
    default:
        break;
    }
    CP_No[id][0] = 2;
    Pattern_Index[id] = (u16)s;
    // All four step bytes are cleared so that the new script begins at its first step and first
    // phase.
    CP_Index[id][0] = CP_Index[id][1] = CP_Index[id][2] = CP_Index[id][3] = 0;
}

// ---- Edge and guard --------------------------------------------------------

void Search_Back_Term(PLW *wk, s16 Move_Value, s16 Next_Action, s16 Next_Menu) {
    s16 id = wk->wu.id;
    s16 x = wk->wu.xyz[0].disp.pos;
    Lever_Buff[id] = Lever_LR[id];
    // The limits are widened by pos_offset, and reaching one exactly is not yet past it. With a
    // right limit of 700 in total, x 640 and Move_Value 80, the result 720 takes the branch, while
    // a Move_Value of 60 advances.
    s32 edge = wk->wu.rl_waza == 0 ? x + Move_Value > bg_w.bgw[1].r_limit2 + bg_w.pos_offset
                                   : x - Move_Value < bg_w.bgw[1].l_limit2 - bg_w.pos_offset;
    if (edge) {
        com_branch(wk, Next_Action, (u16)Next_Menu);
    } else {
        com_advance(wk);
    }
}

void Forced_Guard(PLW *wk, s16 Guard_Type_No) {
    s16 id = wk->wu.id;
    PLW *em = com_enemy(wk);
    // Guarding needs an attack that can reach: the distance may equal the own width plus the
    // opponent's hit range but not exceed it. Otherwise the side goes back to free mode.
    if (Attack_Flag[id] == 0 || PL_Distance[id] > Com_Width_Data[id] + com_hit_range(em->wu.hit_range)) {
        Next_Be_Free(wk);
        return;
    }
    CP_No[id][0] = 7;
    CP_No[id][1] = CP_No[id][2] = CP_No[id][3] = 0;
    Timer_00[id] = 10;
    dash_flag_clear(id);
    // The script's guard type is stored before Check_Guard_Type runs, so this assignment cannot
    // overwrite what that call decides.
    Guard_Type[id] = (u16)Guard_Type_No;
    Check_Guard_Type(wk, em);
    Lever_Buff[id] |= Lever_Squat[id];
}
