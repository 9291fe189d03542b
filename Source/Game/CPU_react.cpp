// The script-running modes (own initiative, follow-up, reaction and
// anti-projectile scripts, with the delays before the follow-up and the
// reaction), the reaction check the script steps make every frame, and every
// decision about an incoming projectile.
#include "CMD_MAIN.h"
#include "CPU.h"
#include "EFFECT.h"
#include "HITCHECK.h"
#include "Init.h"
#include "Manage.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "Game.h"
#include "passive.h"
#include "sel_pl.h"

// Runs the CPU's scripts by fighter and decides when something the opponent does should interrupt
// them. Each script mode first tests for a hit and a parry, then calls the fighter's entry in its
// jump table. Check_Passive ranks the possible interruptions and hands over to Select_Passive,
// Check_Guard or Check_Shell, which change the mode themselves. For a projectile, Check_Shell
// picks the object, estimates its arrival and settles on a mode 8 script or the mode 9 guard.
// CP_No, CP_Index, Pattern_Index and Shell_Address carry these choices from one call to the next.
const COM_JMP Char_Jmp_Tbl[20] = {
    Computer00, Computer01, Computer02, Computer03, Computer04, Computer05, Computer06,
    Computer07, Computer08, Computer09, Computer10, Computer11, Computer12, Computer13,
    Computer14, Computer15, Computer16, Computer17, Computer18, Computer19,
};

const COM_JMP Passive_Jmp_Tbl[20] = {
    Passive00, Passive01, Passive02, Passive03, Passive04, Passive05, Passive06,
    Passive07, Passive08, Passive09, Passive10, Passive11, Passive12, Passive13,
    Passive14, Passive15, Passive16, Passive17, Passive18, Passive19,
};

const COM_JMP Follow_Jmp_Tbl[20] = {
    Follow02, Follow02, Follow02, Follow02, Follow02, Follow02, Follow02, Follow02, Follow02, Follow02,
    Follow02, Follow02, Follow02, Follow02, Follow02, Follow02, Follow02, Follow02, Follow02, Follow02,
};

// Several fighters share a script: row 2 runs Shell11 and row 6 runs Shell03, so a change to
// either affects more than one fighter.
const COM_JMP VS_Shell_Jmp_Tbl[20] = {
    Shell00, Shell01, Shell11, Shell03, Shell04, Shell05, Shell03, Shell07, Shell03, Shell03,
    Shell03, Shell11, Shell12, Shell13, Shell14, Shell11, Shell11, Shell11, Shell11, Shell11,
};

// Indexed by the opponent's routine_no[1]. States 0, 4 and 5 are marked and get the full scan in
// Check_Passive.
const u8 PL_Status[10] = {1, 0, 0, 0, 1, 1, 0, 0, 0, 0};

static PLW *com_em(PLW *wk) { return (PLW *)wk->wu.target_adrs; }
// Gives the fighter's real row even under EM_Rank, as the jump tables need; Decide_Shell_Guard
// substitutes row 17 itself.
static s16 com_row(PLW *wk) { return com_fighter_row(wk->player_number); }
static s32 com_weak_side(PLW *wk) { return Demo_Flag == 0 && Weak_PL == wk->wu.id; }

static void com_enter(PLW *wk, u8 mode) {
    s16 id = wk->wu.id;
    CP_No[id][0] = mode;
    CP_No[id][1] = CP_No[id][2] = CP_No[id][3] = 0;
}

// Also rewinds CP_Index, so the new script starts at step 0 and not at the step its predecessor
// had reached.
static void com_enter_script(PLW *wk, u8 mode) {
    s16 id = wk->wu.id;
    com_enter(wk, mode);
    CP_Index[id][0] = CP_Index[id][1] = CP_Index[id][2] = CP_Index[id][3] = 0;
}

// ---- Script-running modes ------------------------------------------------

// Modes 2, 4, 6 and 8: leave on a hit, a throw or a parry; otherwise run the
// side's script with its number kept inside the fighter's table.
static void com_run_script(PLW *wk, const COM_JMP *table, s16 kind, s16 forced) {
    // Both tests may switch the mode, and the script must not run on after that, hence the early
    // returns.
    if (Check_Damage_Caught(wk)) return;
    if (Check_Flip(wk)) return;
    Pattern_Insurance(wk, kind, forced);
    table[com_row(wk)](wk);
}

void Com_Active(PLW *wk) { com_run_script(wk, Char_Jmp_Tbl, 0, 0); }
void Com_Follow(PLW *wk) { com_run_script(wk, Follow_Jmp_Tbl, 3, 2); }
void Com_Passive(PLW *wk) { com_run_script(wk, Passive_Jmp_Tbl, 1, 1); }
void Com_VS_Shell(PLW *wk) { com_run_script(wk, VS_Shell_Jmp_Tbl, 2, 0); }

// Holds the Lever_LR direction until Timer_00 runs out, then picks a follow-up script and enters
// mode 4. A hit, a guard or a parry ends the wait early.
void Com_Before_Follow(PLW *wk) {
    s16 id = wk->wu.id;
    Lever_Buff[id] = Lever_LR[id];
    if (Check_Damage_Caught(wk)) return;
    if (Check_Guard(wk)) return;
    if (Check_Flip(wk)) return;
    if (--Timer_00[id] != 0) return;
    Decide_Follow_Menu(wk);
    com_enter_script(wk, 4);
    Clear_Com_Flag(wk);
}

// Waits out the reaction time that Select_Passive put into Timer_00; a value of 3 starts the
// script on the third call. Guarding is left out during a limited or counterattack reaction, so
// these are not dropped for a guard.
void Com_Before_Passive(PLW *wk) {
    s16 id = wk->wu.id;
    Lever_Buff[id] = Lever_LR[id];
    if (Check_Damage_Caught(wk)) return;
    if (Check_Flip(wk)) return;
    if (!Limited_Flag[id] && !Counter_Attack[id] && Check_Guard(wk)) return;
    if (--Timer_00[id] != 0) return;
    com_enter_script(wk, 6);
}

// ---- The reaction check --------------------------------------------------

// Opponent state classes outside the table count as not marked.
static s32 com_full_scan_class(s16 routine) { return routine >= 0 && routine < 10 && PL_Status[routine]; }

// Tests run from most to least urgent: blow-off, throw, projectile, lying opponent, attack
// reactions, guard, then dash. A nonzero result tells the caller that something was handled, with
// -1 for a blow-off or a reaction without a table entry.
s32 Check_Passive(PLW *wk) {
    s16 id = wk->wu.id;
    PLW *em = com_em(wk);
    if (Counter_Attack[id] || Pierce_Menu[id]) return 0;
    if (Check_Blow_Off(wk, em, 0)) {
        com_enter(wk, 14);
        return -1;
    }
    if (Check_Thrown(wk, em) && Select_Passive(wk) > 0) return 1;
    s32 r = Check_Shell(wk);
    if (r != 0) return r;
    // With a reaction or parry already under way, guarding is the one thing still considered.
    if (Passive_Flag[id] || Flip_Flag[id]) return Check_Guard(wk);
    if (Check_Lie(wk) == 1) return 1;
    if (!com_full_scan_class(em->wu.routine_no[1])) return Check_Shell(wk);
    // The dispatcher adds Passive_Mode to the area: 4 with area 2 gives 6, the move tests of area
    // C. The later 0 with area 2 gives 2, which runs just the dash test.
    Passive_Mode = 4;
    if (Ck_Passive_Term(wk) && Select_Passive(wk) > 0) return 1;
    r = Check_Guard(wk);
    if (r != 0) return r;
    if (Passive_Flag[id] || Flip_Flag[id]) return 0;
    Passive_Mode = 0;
    if (Ck_Passive_Term(wk)) return Select_Passive(wk);
    return 0;
}

// ---- Projectiles -----------------------------------------------------------

s32 Check_Ignore_Shell(s32 type) {
    // The floor scan skips these types, while Check_Diagonal_Shell looks for exactly them.
    switch (type) {
    case 13: case 14: case 15:
    case 36: case 37: case 38: case 39:
    case 77: case 78: case 79: case 80:
    case 84: case 85:
    case 122: case 123: case 124: case 125: case 126:
    case 222:
        return 1;
    default:
        return 0;
    }
}

s32 Check_Ignore_Shell2(s32 type) { return Check_Ignore_Shell(type); }

u8 com_shell_kind(s32 type) { return type >= 0 && type < 331 ? Shell_Change_Data_For_Reaction[type] : 0; }

// Slot k of the opponent's projectiles, or else the fighter's own slot k when
// it holds a projectile that now belongs to the opponent; null when neither.
static WORK_Other *com_shell_slot(PLW *wk, PLW *em, s16 k) {
    WORK_Other *tmw = nullptr;
    if (get_vs_shell_adrs(&em->wu, em->wu.id, k, &tmw)) return tmw;
    tmw = nullptr;
    if (get_vs_shell_adrs(&wk->wu, em->wu.id, k, &tmw)) return tmw;
    return nullptr;
}

// A projectile that cannot reach the fighter from the front along the floor.
static s32 com_shell_passes(PLW *wk, const WORK_Other *tmw, s32 in_flight_only) {
    const WORK *s = &tmw->wu;
    if (s->routine_no[1] == 2) return 1;
    // A direction flag equal to the fighter's facing means the projectile is not coming towards
    // its front.
    if (s->rl_flag == wk->wu.rl_waza) return 1;
    if (in_flight_only && s->routine_no[0] != 1) return 1;
    s16 x = s->xyz[0].disp.pos, own = wk->wu.xyz[0].disp.pos;
    // Already behind the fighter: facing right at 200, a projectile at 150 has passed.
    if (wk->wu.rl_waza ? x < own : x > own) return 1;
    return s->charset_id == 2;
}

// The first projectile that comes at the fighter along the floor.
static WORK_Other *com_next_ground_shell(PLW *wk) {
    PLW *em = com_em(wk);
    for (s16 k = 0; k < 8; k++) {
        WORK_Other *tmw = com_shell_slot(wk, em, k);
        // The first empty slot ends the scan, so projectiles in later slots are not looked at.
        if (tmw == nullptr) return nullptr;
        if (com_shell_passes(wk, tmw, 1) || Check_Ignore_Shell(tmw->wu.type)) continue;
        return tmw;
    }
    return nullptr;
}

s32 Compute_Hit_Time(PLW *wk, WORK_Other *tmw) {
    s32 speed = tmw->wu.mvxy.a[0].sp != 0 ? tmw->wu.mvxy.a[0].sp : 0x48000;
    s64 gap = (s64)get_att_head_position(&tmw->wu) * 65536 - wk->wu.xyz[0].cal;
    s16 t = (s16)(gap / speed);
    return (s16)(t < 0 ? -t : t);
}

// A 1 means the projectile is ignored, and Check_Shell then stays idle for its next 60 calls. With
// a table value of 20, draws below 20 lead to a reaction and the rest to ignoring.
s32 Decide_Shell_Guard(PLW *wk, WORK_Other *) {
    s16 id = wk->wu.id;
    s32 level = Break_Into_CPU == 2 ? 9 : Setup_Lv10(0);
    if (com_weak_side(wk)) level = 2;
    level = emLevelRemake(level, 10, 0);
    s32 r = random_32_com();
    s16 row = EM_Rank != 0 ? 17 : com_row(wk);
    if (Shell_Guard_Data[row][level] > r) return 0;
    Shell_Ignore_Timer[id] = 60;
    return 1;
}

s32 Check_Shell(PLW *wk) {
    s16 id = wk->wu.id;
    if (Shell_Ignore_Timer[id] != 0) {
        Shell_Ignore_Timer[id]--;
        return 0;
    }
    // Mode 8 is already answering a projectile, so its script is not restarted.
    if (CP_No[id][0] == 8) return 0;
    WORK_Other *tmw = com_next_ground_shell(wk);
    if (tmw == nullptr) return 0;
    s16 t = (s16)Compute_Hit_Time(wk, tmw);
    if (Decide_Shell_Guard(wk, tmw)) return 0;
    // Has to precede Guard_or_Jump_VS_Shell, which may move on to mode 9; entering mode 8
    // afterwards would undo that.
    com_enter_script(wk, 8);
    Shell_Address[id] = tmw;
    Guard_or_Jump_VS_Shell(wk, tmw, t);
    return 1;
}

// A fighter close to death may parry a projectile still far away.
static s32 com_last_chance_parry(PLW *wk) {
    // At difficulty 7 with vitality 1 both draws can apply, first 1 in 16 and then 1 in 8.
    s16 d = com_difficulty();
    s16 vital = wk->wu.vital_new;
    if (d == 7 && vital <= 3 && (random_32_com() & 15) == 0) return 1;
    return (d == 6 || d == 7) && vital <= 1 && (random_32_com() & 7) == 0;
}

void Guard_or_Jump_VS_Shell(PLW *wk, WORK_Other *tmw, s16 xx) {
    s16 id = wk->wu.id;
    s32 script;
    // Up to this arrival time there is no dodge: it is a parry (script 9) or a guard (script 0).
    // With a limit of 12, an arrival in 10 takes this branch and one in 13 may look up a dodge.
    if (xx <= Shell_Dodge_Data[0][com_row(wk)]) {
        script = Check_Flip_Term(wk, (PLW *)tmw) ? 9 : 0;
    } else if (com_last_chance_parry(wk)) {
        script = 9;
    } else {
        u8 kind = com_shell_kind(tmw->wu.type);
        script = kind == 255 ? 0 : Decide_Shell_Reaction(wk, kind);
    }
    Pattern_Index[id] = (u16)script;
    Setup_Shell_Disposal(wk, tmw);
}

// Result 0 stands for guarding, as does any dir_step beyond the four rows. A weak side starts from
// level 4 here, not 2.
s32 Decide_Shell_Reaction(PLW *wk, u16 dir_step) {
    if (dir_step > 3) return 0;
    s32 level = Break_Into_CPU == 2 ? 7 : Setup_Lv08(0);
    if (com_weak_side(wk)) level = 4;
    level = emLevelRemake(level, 8, 0);
    Rnd = (s8)(random_16_com() & 15);
    return VS_Shell_Active_Data[com_row(wk)][dir_step][level][Rnd];
}

void Setup_Shell_Disposal(PLW *wk, WORK_Other *tmw) {
    s16 id = wk->wu.id;
    switch (Pattern_Index[id]) {
    case 9:
        // The parry script runs in mode 8 as a reaction.
        Passive_Flag[id] = 1;
        return;
    case 10:
        // Script 10 asks for a second draw from row 0. Whatever nonzero script that gives runs
        // without passing through this switch again.
        Pattern_Index[id] = (u16)Decide_Shell_Reaction(wk, 0);
        if (Pattern_Index[id] == 0) Next_Be_Shell_Guard(wk, tmw);
        return;
    case 0:
        Next_Be_Shell_Guard(wk, tmw);
        return;
    default:
        return;
    }
}

void Next_Be_Shell_Guard(PLW *wk, WORK_Other *tmw) {
    s16 id = wk->wu.id;
    com_enter(wk, 9);
    Timer_00[id] = 10;
    dash_flag_clear(id);
    // Type 0 lets the projectile's own guard bits choose between standing and crouching.
    Guard_Type[id] = 0;
    Check_Guard_Type(wk, (PLW *)tmw);
}

// The random test comes first, so a failed draw skips the slot scan. A column equal to the table
// value still passes.
s32 Check_Diagonal_Shell(PLW *wk) {
    s32 level = com_weak_side(wk) ? 2 : Setup_Lv08(0);
    s32 column = random_16_com();
    level = Break_Into_CPU == 2 ? 7 : level + CC_Value[0];
    level = emLevelRemake(level, 8, 0);
    if (column > VS_Diagonal_Shell_Data[level]) return 0;
    PLW *em = com_em(wk);
    for (s16 k = 0; k < 8; k++) {
        WORK_Other *tmw = com_shell_slot(wk, em, k);
        if (tmw == nullptr) return 0;
        if (!com_shell_passes(wk, tmw, 0) && Check_Ignore_Shell2(tmw->wu.type)) return 1;
    }
    return 0;
}

s32 Check_Shell_Another_in_Flip(PLW *wk) {
    WORK_Other *tmw = com_next_ground_shell(wk);
    if (tmw == nullptr) return 0;
    // Flip_3rd and Flip_4th read the projectile from here; it keeps its old value when 0 is
    // returned for none.
    Shell_Address[wk->wu.id] = tmw;
    return Compute_Hit_Time(wk, tmw);
}
