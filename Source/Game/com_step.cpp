// The runner of the CPU scripts' step records.
#include "com_step.h"
#include "CPU.h"
#include "PLCNT.h"

// Runs a CPU script one step per call. Com_Run_Script picks the current step from the side's
// counter in CP_Index, and Com_Run_Step copies that step's argument words, puts in M_Lv where the
// step asks for it, and calls the matching primitive. Nothing here moves the counter, so the same
// step runs again on the next call until a primitive changes it. A counter past the script's end
// and an unknown primitive number both lead to End_Pattern.
void Com_Run_Script(PLW *wk, const CPU_SCRIPT *script, const CPU_STEP *steps) {
    // Held as u8, so a counter of -1 reads as 255. The count is a u8 as well and can't exceed 255,
    // which puts step 255 past the end of every script.
    u8 s = CP_Index[wk->wu.id][0];
    if (s >= script->count) {
        End_Pattern(wk);
        return;
    }
    // Scripts share one step array, so the check above is what keeps a finished script from
    // running into its neighbour's steps. With first 40 and count 3, counters 0 to 2 run steps[40]
    // to steps[42], and counter 3 ends the pattern.
    Com_Run_Step(wk, &steps[script->first + s]);
}

// Works on a copy of the words because the step tables are constant while one argument may have to
// change per side. The cast in each case below must match the primitive's parameter type, since
// the words themselves carry no sign.
void Com_Run_Step(PLW *wk, const CPU_STEP *step) {
    u16 w[12];
    // Copies all 12 words whatever argc says. Words a CS_STEP entry doesn't list are zero by
    // aggregate initialization, so a primitive given too few words receives 0 for the rest.
    for (s32 i = 0; i < 12; i++) w[i] = step->arg[i];
    // The target-combo continuation presses whatever link the side holds now.
    if (step->mlv_arg >= 1 && step->mlv_arg <= 12) w[step->mlv_arg - 1] = M_Lv[wk->wu.id];
    // The M_Lv replacement has to come before this switch, as the cases read only w. With mlv_arg
    // 3, w[2] holds the side's level here, not the table's word.
    switch (step->primitive) {
    // Goes through s16 first so that the sign survives the widening: 0xFFFF arrives as -1, not
    // 65535.
    case CS_Next_Be_Passive: Next_Be_Passive(wk, (s32)(s16)w[0]); return;
    case CS_Turn_Over_On: Turn_Over_On(wk); return;
    case CS_Pierce_On: Pierce_On(wk); return;
    case CS_Next_Another_Menu: Next_Another_Menu(wk, (s16)w[0], w[1]); return;
    case CS_Branch_Unit_Area: Branch_Unit_Area(wk, (s16)w[0], (s16)w[1], (s16)w[2], (s16)w[3], (s16)w[4]); return;
    case CS_Check_SA: Check_SA(wk, (s16)w[0], (s16)w[1]); return;
    case CS_Check_EX: Check_EX(wk, (s16)w[0], (s16)w[1]); return;
    case CS_Check_SA_Full: Check_SA_Full(wk, (s16)w[0], (s16)w[1]); return;
    // Widened without a sign, unlike the s16 arguments: 0xFFFF arrives as 65535.
    case CS_Check_BOSS: Check_BOSS(wk, (u32)w[0], w[1]); return;
    case CS_Check_BOSS_EX: Check_BOSS_EX(wk, (u32)w[0], w[1]); return;
    case CS_Com_Random_Select: Com_Random_Select(wk, (s16)w[0], (s16)w[1], (s16)w[2], (s16)w[3], (s16)w[4], (s16)w[5]); return;
    case CS_Lever_On: Lever_On(wk, w[0], w[1]); return;
    case CS_Lever_Off: Lever_Off(wk); return;
    case CS_Only_Shot: Only_Shot(wk, (s16)w[0]); return;
    case CS_Wait: Wait(wk, (s16)w[0]); return;
    case CS_Look: Look(wk, (s16)w[0]); return;
    case CS_Branch_Wait_Area: Branch_Wait_Area(wk, (s16)w[0], (s16)w[1], (s16)w[2], (s16)w[3]); return;
    case CS_Keep_Status: Keep_Status(wk, w[0], (s16)w[1]); return;
    case CS_Wait_Lie: Wait_Lie(wk, w[0]); return;
    case CS_Wait_Get_Up: Wait_Get_Up(wk, w[0], (s16)w[1]); return;
    case CS_Wait_Attack_Complete: Wait_Attack_Complete(wk, w[0], (s16)w[1]); return;
    case CS_Normal_Attack: Normal_Attack(wk, (s16)w[0], w[1]); return;
    case CS_Normal_Attack_SP: Normal_Attack_SP(wk, (s16)w[0], w[1], (s16)w[2]); return;
    case CS_Lever_Attack: Lever_Attack(wk, (s16)w[0], w[1], w[2]); return;
    case CS_Lever_Attack_SP: Lever_Attack_SP(wk, (s16)w[0], w[1], w[2], (s16)w[3]); return;
    case CS_Adjust_Attack: Adjust_Attack(wk, (s16)w[0], w[1]); return;
    case CS_Short_Range_Attack: Short_Range_Attack(wk, (s16)w[0], w[1], (s16)w[2], (s16)w[3]); return;
    case CS_Provoke: Provoke(wk, (s16)w[0]); return;
    case CS_Command_Attack: Command_Attack(wk, (s16)w[0], w[1], (s16)w[2], (s16)w[3]); return;
    case CS_J_Command_Attack: J_Command_Attack(wk, (s16)w[0], w[1], (s16)w[2], (s16)w[3]); return;
    case CS_Rapid_Command_Attack: Rapid_Command_Attack(wk, (s16)w[0], w[1], (s16)w[2], w[3]); return;
    case CS_Check_Store_Lever: Check_Store_Lever(wk, w[0], (s16)w[1], (s16)w[2]); return;
    case CS_Setup_KARROW_LEVEL: Setup_KARROW_LEVEL(wk); return;
    case CS_Push_Shot: Push_Shot(wk, (s16)w[0]); return;
    case CS_Walk: Walk(wk, w[0], (s16)w[1], (s16)w[2]); return;
    case CS_Approach_Walk: Approach_Walk(wk, (s16)w[0], (s16)w[1]); return;
    case CS_Keep_Away: Keep_Away(wk, (s16)w[0], (s16)w[1]); return;
    case CS_Jump: Jump(wk, (s16)w[0]); return;
    case CS_Hi_Jump: Hi_Jump(wk, (s16)w[0], (s16)w[1]); return;
    case CS_Jump_Attack: Jump_Attack(wk, (s16)w[0], (s16)w[1], w[2], (s16)w[3]); return;
    case CS_Hi_Jump_Attack: Hi_Jump_Attack(wk, (s16)w[0], (s16)w[1], w[2], (s16)w[3]); return;
    case CS_Jump_Attack_Term: Jump_Attack_Term(wk, (s16)w[0], (s16)w[1], (s16)w[2], w[3], (s16)w[4], (s16)w[5], (s16)w[6], (s16)w[7]); return;
    case CS_Hi_Jump_Attack_Term: Hi_Jump_Attack_Term(wk, (s16)w[0], (s16)w[1], (s16)w[2], w[3], (s16)w[4], (s16)w[5], (s16)w[6], w[7]); return;
    case CS_Jump_Command_Attack_Term: Jump_Command_Attack_Term(wk, (s16)w[0], w[1], (s16)w[2], (s16)w[3], (s16)w[4], (s16)w[5], (s16)w[6], (s16)w[7], (s16)w[8], w[9]); return;
    case CS_Hi_Jump_Command_Attack_Term: Hi_Jump_Command_Attack_Term(wk, (s16)w[0], w[1], (s16)w[2], (s16)w[3], (s16)w[4], (s16)w[5], (s16)w[6], (s16)w[7], (s16)w[8], w[9]); return;
    case CS_KAMBU_JA_Term: KAMBU_JA_Term(wk, (s16)w[0], (s16)w[1], (s16)w[2], (s16)w[3], (s16)w[4], (s16)w[5], w[6], (s16)w[7], (s16)w[8], w[9]); return;
    case CS_KAMBU_HJA_Term: KAMBU_HJA_Term(wk, (s16)w[0], (s16)w[1], (s16)w[2], (s16)w[3], (s16)w[4], (s16)w[5], w[6], (s16)w[7], (s16)w[8], w[9]); return;
    // Uses w[0] to w[11], the full width of a step; a primitive with more arguments would need
    // larger arg and w arrays.
    case CS_KAMBU_JCA_Term: KAMBU_JCA_Term(wk, (s16)w[0], (s16)w[1], (s16)w[2], (s16)w[3], (s16)w[4], (s16)w[5], w[6], (s16)w[7], (s16)w[8], (s16)w[9], (s16)w[10], w[11]); return;
    case CS_KAMBU_HJCA_Term: KAMBU_HJCA_Term(wk, (s16)w[0], (s16)w[1], (s16)w[2], (s16)w[3], (s16)w[4], (s16)w[5], w[6], (s16)w[7], (s16)w[8], (s16)w[9], (s16)w[10], w[11]); return;
    case CS_SA_Term: SA_Term(wk, w[0], w[1], w[2], w[3]); return;
    case CS_EM_Term: EM_Term(wk, (s16)w[0], (s16)w[1], (s16)w[2], (s16)w[3], (s16)w[4]); return;
    case CS_SHELL_Term: SHELL_Term(wk, (s16)w[0], (s16)w[1], (s16)w[2], (s16)w[3], (s16)w[4]); return;
    case CS_ETC_Term: ETC_Term(wk, (s16)w[0], (u32)w[1], w[2]); return;
    case CS_Search_Back_Term: Search_Back_Term(wk, (s16)w[0], (s16)w[1], (s16)w[2]); return;
    case CS_Forced_Guard: Forced_Guard(wk, (s16)w[0]); return;
    case CS_VS_Jump_Guard: VS_Jump_Guard(wk); return;
    case CS_Next_Be_Flip: Next_Be_Flip(wk, (s16)w[0]); return;
    default: End_Pattern(wk); return;
    }
}
