// The reaction triggers' state tests of the opponent: dashing, an attack
// caught early, standing still and crouching, with the limits they redraw.
#include "CPU.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "sel_pl.h"

static s32 com_new_attack(s16 id) { return Attack_Counter[id] != Last_Attack_Counter[id]; }

// The opponent's animation step; a step size of 0 counts as step 0.
static s16 com_anim_step(const PLW *em) {
    if (em->wu.cgd_type == 0) return 0;
    return (s16)(em->wu.cg_ix / em->wu.cgd_type);
}

static s32 com_fire(s16 id, s16 VS_Technique) {
    VS_Tech[id] = VS_Technique;
    PASSIVE_X = 1;
    return 1;
}

s32 Setup_Next_Stand_Timer(PLW *wk) {
    s16 id = wk->wu.id;
    s16 f = EM_Rank != 0 ? 17 : com_fighter_row(wk->player_number);
    s16 area = Area_Number[id] >= 0 && Area_Number[id] < 4 ? Area_Number[id] : 0;
    return Standing_Time_Data[f][area][random_16_com() & 7];
}

s32 Setup_Next_Squat_Timer(PLW *) { return Squat_Time_Data[Setup_Lv08(0)][random_16_com() & 7]; }

s32 Check_Dash(PLW *wk, PLW *em, s16 VS_Technique) {
    if (em->wu.routine_no[1] != 0 || em->wu.routine_no[2] != 5 || em->wu.routine_no[3] == 0) return 0;
    return com_fire(wk->wu.id, VS_Technique);
}

// The move is an unsigned byte and the wanted value a signed one, so a
// negative value never matches.
s32 Check_Limited_Attack(PLW *wk, PLW *em, s16 VS_Technique, s16 PL_Status, s16 Status_00, s16 Limit_Number) {
    s16 id = wk->wu.id;
    if (!Attack_Flag[id] || !com_new_attack(id)) return 0;
    if (em->wu.pat_status != PL_Status || em->wu.kind_of_waza != (s8)Status_00) return 0;
    s16 limit = Limit_Number;
    if (VS_Technique == 7) {
        if (em->player_number == 10 || em->player_number == 17) limit += 1;
        if (em->player_number == 3) limit += 2;
    }
    if (com_anim_step(em) > limit) return 0;
    Limited_Flag[id] = 1;
    Counter_Attack[id] = 1;
    return com_fire(id, VS_Technique);
}

s32 Check_Limited_Jump_Attack(PLW *, PLW *em, s16 PL_Status, s16 Status_00) {
    return em->wu.pat_status == PL_Status && em->wu.kind_of_waza == (s8)Status_00;
}

s32 Check_Stand(PLW *wk, PLW *em, s16 VS_Technique) {
    s16 id = wk->wu.id;
    if (Attack_Flag[id] || em->wu.routine_no[1] != 0) return 0;
    Standing_Timer[id] = (s8)(Standing_Timer[id] + 1);
    if (Standing_Timer[id] < Standing_Master_Timer[id]) return 0;
    Standing_Master_Timer[id] = (s8)Setup_Next_Stand_Timer(wk);
    return com_fire(id, VS_Technique);
}

s32 Check_VS_Squat(PLW *wk, PLW *em, s16 VS_Technique, s16 Status_00, s16 Status_01) {
    s16 id = wk->wu.id;
    if (Attack_Flag[id] || em->wu.routine_no[1] != 0 || em->wu.xyz[1].disp.pos != 0 ||
        (em->wu.pat_status != Status_00 && em->wu.pat_status != Status_01)) {
        Squat_Timer[id] = 0;
        return 0;
    }
    Squat_Timer[id]++;
    if (Squat_Timer[id] < Squat_Master_Timer[id]) return 0;
    Squat_Master_Timer[id] = (u8)Setup_Next_Squat_Timer(wk);
    return com_fire(id, VS_Technique);
}
