// The CPU's spine: once a frame per CPU side it surveys the fight, runs the
// side's mode (at most two passes), corrects the word, keeps the charge
// counters and the history, and hands the word to a replay being recorded.
#include "CPU.h"

#include "Game.h"
#include "PLCNT.h"
#include "PLMAIN.h"
#include "PLS02.h"
#include "SYS_sub.h"
#include "host/ks_input.h"
#include "host/ks_port.h"
#include "host/ks_retail.h"
#include "sel_pl.h"

// Modes are run through this table by CP_No[id][0], so the order of its entries fixes the mode
// numbers that com_set_mode is given as plain literals. All state is held per side under wu.id:
// the survey fills the area and attack flag, the mode function turns them into a word in
// Lever_Buff, and later steps read that word back. Mode 0 prepares a side and passes to mode 1,
// which tests for hits and then picks a script for mode 2. A hit or a throw diverts the side to
// mode 10 or 13.
const COM_JMP Com_Jmp_Tbl[16] = {
    Com_Initialize, Com_Free,  Com_Active, Com_Before_Follow, Com_Follow, Com_Before_Passive,
    Com_Passive,    Com_Guard, Com_VS_Shell, Com_Guard_VS_Shell, Com_Damage, Com_Float,
    Com_Flip,       Com_Caught, Com_Wait_Lie, Com_Catch,
};

// ---- Guarded reads -------------------------------------------------------

s16 com_difficulty(void) {
    u8 set = Present_Mode < 6 ? Present_Mode : 0;
    u8 d = save_w[set].Difficulty;
    return d < 8 ? d : 0;
}

s16 com_fighter_row(s32 fighter) { return fighter >= 0 && fighter < 20 ? (s16)fighter : 0; }

s16 com_hit_range(u8 range) { return Hit_Range_Data[range < 34 ? range : 33]; }

// Stands in for the console's memory past a table when no image is loaded:
// the read never leaves the program's own memory.
static const u8 com_past_end_zero[256 * sizeof(u16)] = {};

// The index is scaled to a byte offset: index 255 with size 2 gives 510, so a two-byte read still
// ends within the 512-byte zero block.
static const void *com_past_end(u32 address, s32 ix, s32 size) {
    return xb_retail_or(com_past_end_zero, address, ix * size);
}

s8 com_damage_mark(s32 ix) {
    if (ix < 0 || ix > 255) return 0;
    if (ix < 50) return PL_Damage_Data[ix];
    return *(const s8 *)com_past_end(KS_PL_DAMAGE_DATA_ADDRESS, ix, 1);
}

s8 com_blow_off_mark(s32 ix) {
    if (ix < 0 || ix > 255) return 0;
    if (ix < 27) return PL_Blow_Off_Data[ix];
    return *(const s8 *)com_past_end(KS_PL_BLOW_OFF_DATA_ADDRESS, ix, 1);
}

u16 com_power_lv(s32 ix) {
    if (ix < 0 || ix > 255) return 0;
    if (ix < 4) return Power_Lv_Data[ix];
    const u8 *p = (const u8 *)com_past_end(KS_POWER_LV_DATA_ADDRESS, ix, 2);
    // Joining single bytes, low byte first, needs no alignment: 0x34 then 0x12 gives 0x1234.
    return (u16)(p[0] | p[1] << 8);
}

// ---- The frame -----------------------------------------------------------

static PLW *com_enemy(PLW *wk) { return (PLW *)wk->wu.target_adrs; }

// Zeroing the sub-states starts the new mode at its first step. CP_Index is left alone, so a
// caller that starts a script must clear it.
static void com_set_mode(s16 id, u8 mode) {
    CP_No[id][0] = mode;
    CP_No[id][1] = CP_No[id][2] = CP_No[id][3] = 0;
}

static void com_record(s16 id, u16 word) {
    // This is reached with word 0 even while fighting is not allowed, so a recording still gets a
    // word for those frames.
    if (Play_Mode != 1 || Replay_Status[id] == 99) return;
    if (id == 0) {
        p1sw_0 = word;
    } else {
        p2sw_0 = word;
    }
    CPU_Rec[id] = 1;
    if (CPU_Time_Lag[id] == 0) Check_Replay_Status(id, 1);
}

u16 cpu_algorithm(PLW *wk) {
    s16 id = wk->wu.id;
    u16 word = 0;
    if (Allow_a_battle_f != 0 && pcon_dp_flag != 1) {
        // A mode that writes no word this frame thus leaves the lever neutral instead of repeating
        // the last word.
        Lever_Buff[id] = 0;
        Lie_Flag[id] = com_enemy(wk)->wu.pat_status == 38;
        // Taken before Main_Program, because the modes can replace Pattern_Index.
        Last_Pattern_Index[id] = (s16)Pattern_Index[id];
        Main_Program(wk);
        // Correction comes first so that the charge counters and the history hold the word that is
        // really put out.
        Lever_Buff[id] = check_illegal_lever_data(Lever_Buff[id]);
        Check_Store_Lv(wk);
        Shift_Resume_Lv(wk);
        word = Lever_Buff[id];
    }
    com_record(id, word);
    return word;
}

static void com_run_mode(PLW *wk) {
    s16 id = wk->wu.id;
    u8 mode = CP_No[id][0];
    if (mode > 15) {
        ks_fatal("CPU side %d: mode %d is not a mode (script %d)", id, mode, Pattern_Index[id]);
    }
    Com_Jmp_Tbl[mode](wk);
}

void Main_Program(PLW *wk) {
    s16 id = wk->wu.id;
    Ck_Distance(wk);
    Area_Number[id] = Ck_Area(wk);
    Attack_Flag[id] = (s8)com_enemy(wk)->caution_flag;
    Check_At_Count(wk);
    // Cleared before the first pass, so only a request made during that pass counts. The second
    // pass reads CP_No again and so runs a newly set mode in the same frame; a request made in the
    // second pass is dropped.
    Disposal_Again[id] = 0;
    com_run_mode(wk);
    if (Disposal_Again[id] != 0) com_run_mode(wk);
}

void Pattern_Insurance(PLW *wk, s16 Kind_Of_Insurance, s16 Forced_Number) {
    s16 id = wk->wu.id;
    // A script number equal to the limit is kept; only a larger one is replaced. Kind_Of_Insurance
    // is not range-checked and must be 0 to 3.
    if (Pattern_Insurance_Data[com_fighter_row(wk->player_number)][Kind_Of_Insurance] < Pattern_Index[id]) {
        Pattern_Index[id] = (u16)Forced_Number;
    }
}

void Check_At_Count(PLW *wk) {
    s16 id = wk->wu.id;
    // Attack_Count_No0 latches the attack, so one lasting 30 frames counts once; a frame without
    // the attack flag rearms it.
    if (Attack_Count_No0[id] == 0 && Attack_Flag[id] != 0) {
        Attack_Counter[id]++;
        Attack_Count_No0[id] = 1;
        Type_of_Attack[id] = com_enemy(wk)->wu.kind_of_waza;
        Attack_Count_Buff[id][Attack_Count_Index[id] & 3] = Type_of_Attack[id];
        Attack_Count_Index[id] = (u8)((Attack_Count_Index[id] + 1) & 3);
    } else if (Attack_Count_No0[id] != 0 && Attack_Flag[id] == 0) {
        Attack_Count_No0[id] = 0;
    }
    if (Attack_Flag[id] != 0) {
        Reset_Timer[id] = 120;
        return;
    }
    Reset_Timer[id]--;
    // Reached on the 120th frame in a row without an attack. The byte then wraps to 255, so
    // further quiet brings the reset again every 256 frames.
    if (Reset_Timer[id] == 0) {
        // Four different kinds: no repetition is seen in a stale ring.
        for (u8 i = 0; i < 4; i++) Attack_Count_Buff[id][i] = i;
    }
}

void Check_Store_Lv(PLW *wk) {
    s16 id = wk->wu.id;
    // Down alone leaves the side counts standing, and a side alone leaves the down count standing:
    // 20 frames back, then 10 down, gives back 20 and down 10. Neutral or any upward lever clears
    // all three.
    switch (Lever_Buff[id] & 15) {
    case 2:
        Lever_Store[id][0]++;
        break;
    case 4:
    case 8:
        Store_LR_Sub(wk);
        break;
    case 6:
    case 10:
        Store_LR_Sub(wk);
        Lever_Store[id][0]++;
        break;
    default:
        Lever_Store[id][0] = Lever_Store[id][1] = Lever_Store[id][2] = 0;
        break;
    }
}

void Store_LR_Sub(PLW *wk) {
    s16 id = wk->wu.id;
    u16 forward = wk->wu.rl_waza ? 8 : 4;
    // Exclusive-or with 12 swaps the two side bits: 8 becomes 4 and 4 becomes 8.
    u16 back = forward ^ 12;
    if (Lever_Buff[id] & forward) {
        Lever_Store[id][1]++;
        Lever_Store[id][2] = 0;
    } else if (Lever_Buff[id] & back) {
        Lever_Store[id][1] = 0;
        Lever_Store[id][2]++;
    }
}

void Shift_Resume_Lv(PLW *wk) {
    s16 id = wk->wu.id;
    // Runs from the oldest entry down; the other direction would copy element 0 over the whole
    // history.
    for (s16 i = 19; i > 0; i--) Resume_Lever[id][i] = Resume_Lever[id][i - 1];
    Resume_Lever[id][0] = Lever_Buff[id];
}

void Next_Be_Free(PLW *wk) {
    s16 id = wk->wu.id;
    com_set_mode(id, 1);
    Lever_Buff[id] = Lever_LR[id];
}

void Clear_Com_Flag(PLW *wk) {
    s16 id = wk->wu.id;
    Passive_Flag[id] = Flip_Flag[id] = Counter_Attack[id] = Limited_Flag[id] = Guard_Flag[id] = 0;
    Before_Jump[id] = Shell_Ignore_Timer[id] = Pierce_Menu[id] = Continue_Menu[id] = 0;
    // Clearing Attack_Count_No0 rearms the attack count, so an attack still in progress is counted
    // again on the next frame.
    Standing_Timer[id] = Before_Look[id] = Attack_Count_No0[id] = 0;
    for (s16 i = 0; i < 4; i++) Jump_Pass_Timer[id][i] = 0;
    Last_Eftype[id] = 0;
}

s32 Check_Damage(PLW *wk) {
    s16 id = wk->wu.id;
    u8 mode = CP_No[id][0];
    // These tests must precede Clear_Com_Flag, which wipes Counter_Attack and Guard_Flag. Modes 7
    // and 9 are never interrupted here.
    if ((Counter_Attack[id] & 2) || wk->wu.routine_no[1] != 1 || mode == 7 || mode == 9 || Guard_Flag[id]) return 0;
    com_set_mode(id, 10);
    Receive_Flag[id] = 0;
    Lever_Buff[id] = 2;
    Clear_Com_Flag(wk);
    return 1;
}

s32 Check_Damage_Caught(PLW *wk) {
    if (Check_Damage(wk)) return 1;
    // The exemptions for counters and guarding do not apply to a throw, and the caller's word
    // stays in place.
    if (wk->wu.routine_no[1] != 3) return 0;
    com_set_mode(wk->wu.id, 13);
    Clear_Com_Flag(wk);
    return 1;
}

void Setup_Bullet_Counter(PLW *wk) { Bullet_Counter[wk->wu.id] = (u8)(3 + (random_32_com() & 1)); }

void Com_Initialize(PLW *wk) {
    s16 id = wk->wu.id;
    s16 f = com_fighter_row(wk->player_number);
    com_set_mode(id, 1);
    Lever_Squat[id] = 0;
    Lever_Store[id][0] = Lever_Store[id][1] = Lever_Store[id][2] = 0;
    Attack_Counter[id] = 0;
    Bullet_No[id] = 0;
    Last_Attack_Counter[id] = -1;
    Guard_Counter[id] = -1;
    Attack_Count_Index[id] = 0;
    Flip_Counter[id] = 0;
    // Clears the held lever of both sides, not just this one.
    Lever_LR[0] = Lever_LR[1] = 0;
    for (s16 i = 0; i < 3; i++) {
        Separate_Area[id][i] = Area_Unit_Data[f][i];
        Shell_Separate_Area[id][i] = Shell_Area_Unit_Data[f][i];
    }
    Com_Width_Data[id] = PL_Body_Width_Data[f];
    Clear_Com_Flag(wk);
    Standing_Master_Timer[id] = (s8)Setup_Next_Stand_Timer(wk);
    // The crouch count starts at 0, but its draw still moves the sequence.
    Squat_Master_Timer[id] = (u8)Setup_Next_Squat_Timer(wk);
    Squat_Master_Timer[id] = 0;
    Setup_Bullet_Counter(wk);
    for (s16 i = 0; i < 20; i++) Resume_Lever[id][i] = 0;
    // The ring's last slot keeps its kind across rounds.
    Attack_Count_Buff[id][0] = Attack_Count_Buff[id][1] = Attack_Count_Buff[id][2] = 255;
}

void Com_Free(PLW *wk) {
    s16 id = wk->wu.id;
    Lever_Buff[id] = Lever_LR[id];
    if (Check_Damage_Caught(wk)) return;
    com_set_mode(id, 2);
    // Clear_Com_Flag zeroes both values, so they are saved first; the standing count is put back
    // only if Before_Look was set.
    s8 standing = Standing_Timer[id];
    s8 looked = Before_Look[id];
    Clear_Com_Flag(wk);
    if (looked) Standing_Timer[id] = standing;
    for (s16 i = 0; i < 8; i++) CP_Index[id][i] = 0;
    Select_Active(wk);
}
