// The reaction triggers' state tests of the opponent: dashing, an attack
// caught early, special moves, jumping in, rolling, standing still,
// crouching, walking in to throw, lying, being blown away and the end of an
// attack, with the limits they redraw.
#include "CPU.h"
#include "Game.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "host/ks_input.h"
#include "sel_pl.h"

// Each test compares the opponent's routine numbers, posture, move or position with one situation.
// On a match most of them go through com_fire, which stores the situation in VS_Tech for this
// side, sets PASSIVE_X and returns 1; otherwise they return 0 so that the caller can try another.
// An attack is new while Attack_Counter differs from Last_Attack_Counter. The end-of-attack test
// and the strength filter make it old, and from then on tests that want a new attack refuse it.
// The standing and crouching tests count calls against limits they redraw on firing.
static s32 com_new_attack(s16 id) { return Attack_Counter[id] != Last_Attack_Counter[id]; }
static void com_mark_attack(s16 id) { Last_Attack_Counter[id] = Attack_Counter[id]; }
static PLW *com_em(PLW *wk) { return (PLW *)wk->wu.target_adrs; }
static s16 com_height(const PLW *em) { return em->wu.xyz[1].disp.pos; }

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

// Row 17 serves every fighter when EM_Rank is set. An area outside 0 to 3 falls back to 0 so the
// table index stays valid.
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
    // Situation 7 gets a longer window against three fighters: a limit of 4 becomes 5 for fighters
    // 10 and 17, and 6 for fighter 3.
    if (VS_Technique == 7) {
        if (em->player_number == 10 || em->player_number == 17) limit += 1;
        if (em->player_number == 3) limit += 2;
    }
    if (com_anim_step(em) > limit) return 0;
    Limited_Flag[id] = 1;
    Counter_Attack[id] = 1;
    return com_fire(id, VS_Technique);
}

// Reports through its return value alone: VS_Tech and PASSIVE_X stay as they were, and an old
// attack matches too.
s32 Check_Limited_Jump_Attack(PLW *, PLW *em, s16 PL_Status, s16 Status_00) {
    return em->wu.pat_status == PL_Status && em->wu.kind_of_waza == (s8)Status_00;
}

s32 Check_Stand(PLW *wk, PLW *em, s16 VS_Technique) {
    s16 id = wk->wu.id;
    // An attack or another routine pauses the count without clearing it, unlike the crouching
    // test, which starts again from 0.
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

// Returns 1 when the opponent moves away from the CPU, 0 when it approaches or keeps its x. With
// the CPU at 300 and the opponent going from 204 to 200, 200 < 204 gives 1.
s32 Check_Attack_Direction(PLW *wk, PLW *em) {
    s16 x = em->wu.xyz[0].disp.pos;
    s16 old = em->wu.old_pos[0];
    // An opponent at the CPU's own x counts as standing to its left.
    if (wk->wu.xyz[0].disp.pos >= x) return x < old;
    return x > old;
}

s32 Check_Special_Technique(PLW *wk, PLW *em, s16 VS_Technique, s16 Kind_of_Tech, s16 SP_Tech_ID, s16 Option,
                            s16 Option2) {
    s16 id = wk->wu.id;
    // Situation 23 is reported even when the opponent moves away; the others need it to approach
    // or keep its x.
    if (VS_Technique != 23 && Check_Attack_Direction(wk, em)) return 0;
    if (!com_new_attack(id)) return 0;
    u8 kind = em->wu.kind_of_waza;
    if ((kind & 0xF8) != (u8)Kind_of_Tech || em->wu.sp_tech_id != (u8)SP_Tech_ID) return 0;
    // The -1 must be caught first, because its bits would also pass the test for 8. Strength is
    // bits 1 and 2 of the move: 0x0C is class 0x08 with strength 4.
    if (Option2 != -1) {
        u8 strength = kind & 6;
        if (Option2 & 8) {
            if ((strength & Option2 & 6) == 0) return 0;
        } else if (strength == Option2) {
            // This version of the move is answered by nothing.
            com_mark_attack(id);
            return 0;
        }
    }
    if (Option == 1) Counter_Attack[id] = 1;
    return com_fire(id, VS_Technique);
}

s32 Check_VS_Jump(PLW *wk, PLW *em, s16 Height) {
    s16 id = wk->wu.id;
    if (em->wu.routine_no[1] == 1 || em->wu.sp_tech_id == 33) return 0;
    s16 area = Area_Number[id] >= 0 && Area_Number[id] < 4 ? Area_Number[id] : 0;
    // Each call uses up one count of the current area's timer, so the jump is ignored until that
    // timer reaches 0.
    if (Jump_Pass_Timer[id][area] != 0) {
        Jump_Pass_Timer[id][area]--;
        return 0;
    }
    s16 height = com_height(em);
    s16 rise = em->wu.mvxy.a[1].real.h;
    // A falling opponent at or below Height is too late to answer: with Height 32, falling at 30
    // is refused and at 33 goes on.
    if (rise < 0 && height <= Height) return 0;
    VS_Tech[id] = 0x1003;
    u8 pat = em->wu.pat_status;
    if (pat == 14 || pat == 20 || pat == 26) {
        Counter_Attack[id] = 1;
        PASSIVE_X = 1;
        return 1;
    }
    if (height == 0 || (height <= 31 && rise > 0)) return 0;
    VS_Tech[id] = 18;
    if (em->micchaku_flag != 0 || pat == 16 || pat == 22 || pat == 28) {
        PASSIVE_X = 1;
        return 1;
    }
    VS_Tech[id] = 0;
    return 0;
}

s32 Check_Rolling(PLW *wk, PLW *em) {
    if (em->wu.pat_status != 34) return 0;
    // Moving away gives 6; approaching or staying at the same x gives 5.
    return com_fire(wk->wu.id, Check_Attack_Direction(wk, em) ? 6 : 5);
}

s32 Check_Personal_Action(PLW *wk, PLW *em) {
    if (em->wu.routine_no[1] != 4 || em->wu.routine_no[2] != 30) return 0;
    return com_fire(wk->wu.id, 0x1009);
}

// The opponent's held lever is the other side's switch word.
static u16 com_em_lever(s16 id) { return id == 0 ? p2sw_0 : p1sw_0; }

s32 Check_Thrown(PLW *wk, PLW *em) {
    s16 id = wk->wu.id;
    if (com_height(em) != 0) return 0;
    // Drawn before the other conditions: replays depend on the draw order.
    s32 r = random_32_com();
    if (Setup_VS_Catch_Data(wk) < r) return 0;
    if (Area_Number[id] != 0 && Area_Number[id] != 1) return 0;
    if (Demo_Flag == 0) return 0;
    if (em->wu.routine_no[1] != 0 || com_height(em) != 0) return 0;
    // The CPU's side flag picks which lever bit means walking in, since the opponent's direction
    // depends on the side it comes from.
    u16 toward = wk->wu.rl_waza ? 4 : 8;
    if (!(com_em_lever(id) & toward)) return 0;
    Counter_Attack[id] = 1;
    return com_fire(id, 25);
}

s32 Check_Lie(PLW *wk) {
    s16 id = wk->wu.id;
    PLW *em = com_em(wk);
    // Both values are in place before Select_Passive runs, and are put back to 0 when the first
    // state does not match. The result is Select_Passive's own, not a fixed 1.
    Counter_Attack[id] = 1;
    VS_Tech[id] = 2;
    if (em->wu.routine_no[1] == 1 && em->wu.routine_no[2] == 25) return Select_Passive(wk);
    Counter_Attack[id] = 0;
    VS_Tech[id] = 0;
    if (em->wu.pat_status != 38) return 0;
    PASSIVE_X = 1;
    return Select_Passive(wk);
}

s32 Check_Blow_Off(PLW *wk, PLW *em, s16 VS_Technique) {
    if (em->wu.routine_no[1] != 1 || com_blow_off_mark(em->wu.routine_no[2]) == 0 || com_height(em) == 0) return 0;
    return com_fire(wk->wu.id, VS_Technique);
}

s32 Check_After_Attack(PLW *wk, PLW *em, s16 VS_Technique) {
    s16 id = wk->wu.id;
    if (CP_No[id][0] == 7) return 0;
    if (!com_new_attack(id) || com_height(em) != 0 || em->wu.routine_no[1] != 4) return 0;
    // Marked before the move is examined, so a move that the mask rejects is used up too. 0x02 &
    // 0x3C is 0 and is dropped; 0x08 passes.
    com_mark_attack(id);
    if ((em->wu.kind_of_waza & 0x3C) == 0) return 0;
    return com_fire(id, VS_Technique);
}

// Takes move value 4 exactly, in one of four postures, and leaves the attack new.
s32 Check_F_Ostra_Lun(PLW *wk, PLW *em, s16 VS_Technique) {
    s16 id = wk->wu.id;
    if (!com_new_attack(id) || em->wu.kind_of_waza != 4) return 0;
    u8 pat = em->wu.pat_status;
    if (pat != 20 && pat != 22 && pat != 26 && pat != 28) return 0;
    Counter_Attack[id] = 1;
    return com_fire(id, VS_Technique);
}
