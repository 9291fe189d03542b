// The CPU's lever, wait and look steps: the pauses and held postures between
// a script's attacks.
#include "CMD_MAIN.h"
#include "CPU.h"
#include "Com_Sub.h"
#include "PLCNT.h"
#include "com_step.h"

// No lever for 0, else back with the argument's down bit.
static u16 com_back_down(PLW *wk, u16 Lever_Data) {
    // For example, 2 gives back plus down, while 1 gives back alone because the mask drops that
    // bit.
    return Lever_Data == 0 ? 0 : (u16)(com_back(wk) | (Lever_Data & 2));
}

// LR_Lever is 0 for forward, 1 for back, and other values add no direction. The result also stays
// in Lever_LR, so later steps such as Wait and Look keep holding it.
void Lever_On(PLW *wk, u16 LR_Lever, u16 UD_Lever) {
    s16 id = wk->wu.id;
    com_advance(wk);
    Disposal_Again[id] = 1;
    Lever_LR[id] = (u16)(Setup_Guard_Lever(wk, LR_Lever) | UD_Lever);
    Lever_Buff[id] = Lever_LR[id];
}

void Lever_Off(PLW *wk) {
    s16 id = wk->wu.id;
    com_advance(wk);
    Disposal_Again[id] = 1;
    Lever_LR[id] = 0;
}

// Lever_LR is left alone, so a held posture comes back with the next step that copies it to
// Lever_Buff.
void Only_Shot(PLW *wk, s16 Lever_Data) {
    Lever_Buff[wk->wu.id] = (u16)Lever_Data;
    com_advance(wk);
}

// One countdown call: 1 when it ran out.
static s32 com_count_down(s16 id) { return --Timer_00[id] == 0; }

// The first call loads the timer without counting. A Time of 3 therefore counts 2, 1, 0 on the
// next three calls and closes the step on the fourth.
void Wait(PLW *wk, s16 Time) {
    s16 id = wk->wu.id;
    if (CP_Index[id][1] == 0) {
        CP_Index[id][1] = 1;
        Timer_00[id] = Time != 0 ? Time : (s16)Setup_WT_Data(wk);
    } else if (com_count_down(id)) {
        com_close_calmly(wk);
    }
    Lever_Buff[id] = Lever_LR[id];
}

// The reaction check comes before the timer is loaded or counted, so a reaction takes over at once
// and the look makes no progress on that call.
void Look(PLW *wk, s16 Time) {
    s16 id = wk->wu.id;
    Passive_Flag[id] = 0;
    Lever_Buff[id] = Lever_LR[id];
    if (com_reaction_check(wk)) return;
    if (CP_Index[id][1] == 0) {
        CP_Index[id][1] = 1;
        Timer_00[id] = Time != 0 ? Time : (s16)Setup_LP_Data(wk);
        // A held down bit lengthens the look: a time of 30 becomes 80.
        if (Lever_LR[id] & 2) Timer_00[id] += 50;
        return;
    }
    if (com_count_down(id)) {
        com_close(wk);
        Before_Look[id] = 1;
    }
}

// The area is read once, on the first call, so later changes of distance do not alter the wait.
// The mask keeps the index inside the four times.
void Branch_Wait_Area(PLW *wk, s16 Time_00, s16 Time_01, s16 Time_02, s16 Time_03) {
    s16 id = wk->wu.id;
    if (CP_Index[id][1] == 0) {
        const s16 time[4] = {Time_00, Time_01, Time_02, Time_03};
        CP_Index[id][1] = 1;
        Timer_00[id] = time[Area_Number[id] & 3];
        return;
    }
    if (com_count_down(id)) com_close_calmly(wk);
}

// Holds the posture for ten countdown calls, then for as long as Attack_Flag stays set. The lever
// is fixed in Free_Lever on the first call, so a change of sides does not turn it.
void Keep_Status(PLW *wk, u16 Lever_Data, s16 Option_Data) {
    s16 id = wk->wu.id;
    if (CP_Index[id][1] == 0) {
        CP_Index[id][1] = 1;
        dash_flag_clear(id);
        Timer_00[id] = 10;
        Free_Lever[id] = (u16)(Lever_Data | Setup_Guard_Lever(wk, Option_Data));
        Lever_Buff[id] = Free_Lever[id];
        return;
    }
    Lever_Buff[id] = Free_Lever[id];
    if (!com_count_down(id)) return;
    // From here the test repeats every frame until the attack is over.
    Timer_00[id] = 1;
    if (Attack_Flag[id] == 0) com_close_calmly(wk);
}

// The posture lives in Free_Lever, so Lever_LR keeps its value for the steps that follow.
void Wait_Lie(PLW *wk, u16 Lever_Data) {
    s16 id = wk->wu.id;
    if (CP_Index[id][1] == 0) {
        CP_Index[id][1] = 1;
        dash_flag_clear(id);
        Free_Lever[id] = com_back_down(wk, Lever_Data);
    }
    Lever_Buff[id] = Free_Lever[id];
    if (Check_Blow_Off(wk, com_enemy(wk), 0) == 0 || Lie_Flag[id]) com_close(wk);
}

// The opponent is up again: not lying in its get-up, and (for Option 0) off
// the floor or already rising.
s32 Check_Wait_Term(PLW *wk, s16 Option) {
    PLW *em = com_enemy(wk);
    if (em->wu.routine_no[1] == 1 && em->wu.pat_status == 24) return 0;
    return Lie_Flag[wk->wu.id] == 0 || (Option == 0 && em->wu.cg_type == 11);
}

// Unlike Wait_Lie this writes Lever_LR, so the posture outlasts the step.
void Wait_Get_Up(PLW *wk, u16 Lever_Data, s16 Option) {
    s16 id = wk->wu.id;
    if (CP_Index[id][1] == 0) {
        CP_Index[id][1] = 1;
        dash_flag_clear(id);
        Lever_LR[id] = com_back_down(wk, Lever_Data);
    }
    Lever_Buff[id] = Lever_LR[id];
    if (!Check_Wait_Term(wk, Option)) return;
    com_advance(wk);
    CP_Index[id][1] = CP_Index[id][2] = CP_Index[id][3] = 0;
    Disposal_Again[id] = 1;
    Passive_Flag[id] = 1;
    Flip_Flag[id] = 0;
    Limited_Flag[id] = 0;
}

// A nonzero result means the wait goes on, not that it may end: Wait_Attack_Complete returns early
// on it.
s32 Check_Exit_Guard(PLW *wk, s16 Option) {
    if (wk->wu.routine_no[1] == 1) return 1;
    if (Option != 0) return Attack_Flag[wk->wu.id];
    return com_enemy(wk)->wu.routine_no[1] == 4;
}

// A posture other than 0 also raises Guard_Flag for the length of the wait. The flag is dropped
// again when the step ends.
void Wait_Attack_Complete(PLW *wk, u16 Lever_Data, s16 Option) {
    s16 id = wk->wu.id;
    if (CP_Index[id][1] == 0) {
        CP_Index[id][1] = 1;
        dash_flag_clear(id);
        Lever_LR[id] = com_back_down(wk, Lever_Data);
        if (Lever_Data != 0) Guard_Flag[id] = 1;
    }
    Lever_Buff[id] = Lever_LR[id];
    if (Check_Exit_Guard(wk, Option)) return;
    com_advance(wk);
    CP_Index[id][1] = CP_Index[id][2] = CP_Index[id][3] = 0;
    Guard_Flag[id] = 0;
    Flip_Flag[id] = 0;
    Limited_Flag[id] = 0;
    if (Option == 0) Passive_Flag[id] = 0;
}
