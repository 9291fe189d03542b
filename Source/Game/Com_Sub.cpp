// The CPU's script model: how a step ends or branches, the reaction check,
// the attack and landing follow-ups with the target combo, the range tests,
// the flow steps, and the distance measures the driver runs every frame.
#include "Com_Sub.h"

#include "CPU.h"
#include "Manage.h"
#include "Next_CPU.h"
#include "PLCNT.h"
#include "com_step.h"
#include "sel_pl.h"

// ---- Ending a step ---------------------------------------------------------

static void com_clear_phase(s16 id) { CP_Index[id][1] = CP_Index[id][2] = CP_Index[id][3] = 0; }

// The phase entries stay as they are. That suits steps that don't use them; a step that does must
// clear them too, or the next step starts midway.
void com_advance(PLW *wk) { CP_Index[wk->wu.id][0]++; }

// Passive_Flag is left alone here; com_close_calmly is the variant that drops it.
void com_close(PLW *wk) {
    s16 id = wk->wu.id;
    CP_Index[id][0]++;
    com_clear_phase(id);
    Flip_Flag[id] = 0;
    Limited_Flag[id] = 0;
}

void com_close_calmly(PLW *wk) {
    s16 id = wk->wu.id;
    com_close(wk);
    // A reaction script keeps its reaction flag to the end.
    if (CP_No[id][0] != 6) Passive_Flag[id] = 0;
}

// Clearing Counter_Attack lets com_reaction_check answer again. Callers that want Counter_Attack
// or Before_Jump set must do so after this call.
void Reaction_Exit_Sub(PLW *wk) {
    s16 id = wk->wu.id;
    com_close_calmly(wk);
    Counter_Attack[id] = 0;
    Before_Jump[id] = 0;
}

void com_cut(PLW *wk) {
    s16 id = wk->wu.id;
    CP_Index[id][0] = 255;
    com_clear_phase(id);
}

// Check_Guard goes first: when it returns nonzero the script position is left untouched.
void Next_End(PLW *wk) {
    if (Check_Guard(wk) != 0) return;
    com_cut(wk);
}

// Starts another script at its first step. Action 1 is no script but the way out through
// Next_Be_Free, and Menu is then ignored. Flip_Flag and Limited_Flag are kept, unlike in
// com_close.
void com_branch(PLW *wk, s32 Next_Action, u16 Menu) {
    s16 id = wk->wu.id;
    if (Next_Action == 1) {
        Next_Be_Free(wk);
        return;
    }
    CP_No[id][0] = (u8)Next_Action;
    Pattern_Index[id] = Menu;
    CP_Index[id][0] = 0;
    com_clear_phase(id);
}

// ---- Shared tests ----------------------------------------------------------

s32 com_reaction_check(PLW *wk) {
    // While a counter attack or a pierce is under way the check is not even made. On a nonzero
    // answer the calling steps return at once.
    s16 id = wk->wu.id;
    if (Counter_Attack[id] != 0 || Pierce_Menu[id] != 0) return 0;
    return Check_Passive(wk) != 0;
}

// A cg_type of 64 counts as finished even though the routine is still 4.
s32 com_own_move_runs(PLW *wk) { return wk->wu.routine_no[1] == 4 && wk->wu.cg_type != 64; }

u16 com_forward(PLW *wk) { return wk->wu.rl_waza ? 8 : 4; }
u16 com_back(PLW *wk) { return wk->wu.rl_waza ? 4 : 8; }

// 0 gives forward and 1 gives back. Other values give no direction, which lets callers combine the
// result with a lever of their own.
u16 Setup_Guard_Lever(PLW *wk, s32 Lever) {
    if (Lever == 0) return com_forward(wk);
    if (Lever == 1) return com_back(wk);
    return 0;
}

PLW *com_enemy(PLW *wk) { return (PLW *)wk->wu.target_adrs; }
s16 com_height(PLW *wk) { return wk->wu.xyz[1].disp.pos; }

// ---- Attack follow-up -------------------------------------------------------

static void com_follow(PLW *wk, s16 Reaction) {
    s16 id = wk->wu.id;
    CP_No[id][0] = 3;
    CP_No[id][1] = (u8)Reaction;
    CP_No[id][2] = wk->wu.hf.hit.player != 0;
    CP_No[id][3] = 0;
    // The extra 1 keeps a reflection time of 0 usable by a countdown that decrements before it
    // tests for zero.
    Timer_00[id] = (s16)(Select_Reflection_Time(wk) + 1);
}

// Left-right mirror of a lever word; a word without a horizontal bit stays.
static u16 com_mirror(u16 lever) { return (lever & 0xC) ? (u16)(lever ^ 0xC) : lever; }

// The lever is mirrored when rl_flag is set: 8 becomes 4, and down plus 8 (0xA) becomes 6. The
// buttons are added afterwards, so mirroring can't touch them.
u16 Get_Meoshi_Data(PLW *wk) {
    u16 lever = get_meoshi_lever(wk->wu.cg_meoshi);
    if (wk->wu.rl_flag) lever = com_mirror(lever);
    return (u16)(lever | get_meoshi_shot(wk->wu.cg_meoshi));
}

// Saves the place to come back to, then enters script 6. Last_Eftype remembers this cg_meoshi so
// that com_target_combo does not take it twice in a row.
void Check_Meoshi_Attack(PLW *wk) {
    s16 id = wk->wu.id;
    Last_Eftype[id] = (s16)wk->wu.cg_meoshi;
    M_Lv[id] = Get_Meoshi_Data(wk);
    // Script 6 runs with pattern 0, so a further combo attack started from inside it skips this
    // and keeps the first return place. Leaving from step 4 resumes at step 5, past the attack.
    if (Pattern_Index[id] != 0) {
        Return_CP_No[id] = CP_No[id][0];
        Return_CP_Index[id] = (s16)(CP_Index[id][0] + 1);
        Return_Pattern_Index[id] = (s16)Pattern_Index[id];
    }
    com_branch(wk, 6, 0);
}

static void com_target_combo(PLW *wk, s32 flag) {
    // A new combo chance comes first, even while the own move is running. Otherwise the move must
    // finish; then a miss ends the script and contact goes back to the saved place or on to the
    // next step.
    s16 id = wk->wu.id;
    if ((wk->permited_koa & 0x10) && Last_Eftype[id] != (s16)wk->wu.cg_meoshi) {
        Check_Meoshi_Attack(wk);
        return;
    }
    Last_Eftype[id] = -1;
    if (com_own_move_runs(wk)) return;
    if (flag == 0) {
        Next_End(wk);
        return;
    }
    // Script 6 with pattern 0 is the state Check_Meoshi_Attack set up, so the saved script, step
    // and pattern are restored together.
    if (CP_No[id][0] == 6 && Pattern_Index[id] == 0) {
        CP_No[id][0] = (u8)Return_CP_No[id];
        CP_Index[id][0] = (u8)Return_CP_Index[id];
        com_clear_phase(id);
        Pattern_Index[id] = (u16)Return_Pattern_Index[id];
        return;
    }
    Reaction_Exit_Sub(wk);
}

// The low seven bits choose the follow-up, and codes from 15 up count as 8: 0x8F masks to 15 and
// becomes 8. Stock_Hit_Flag 1 to 3 is handled as a hit, 4 and above as blocked, and 0 as neither.
void Reaction_Sub(PLW *wk, s16 Reaction) {
    s16 id = wk->wu.id;
    s32 code = Reaction & 0x7F;
    if (code >= 15) code = 8;
    u8 flag = Stock_Hit_Flag[id];
    s32 hit = flag >= 1 && flag <= 3;
    s32 blocked = flag >= 4;
    // These two codes end the step whatever the outcome. Counter_Attack has to be set after
    // Reaction_Exit_Sub, which clears it.
    if (code == 12 || code == 14) {
        Reaction_Exit_Sub(wk);
        Counter_Attack[id] = 1;
        return;
    }
    // Codes 8 and 11 hold the step here while either flag is set, even after a hit.
    if ((code == 8 || code == 11) && (wk->caution_flag || wk->tsukami_f)) return;
    if (code == 13) {
        if (blocked) {
            Next_End(wk);
        } else {
            com_target_combo(wk, flag);
        }
        return;
    }
    if (hit) {
        Reaction_Exit_Sub(wk);
        return;
    }
    // Blocked attacks do not wait for the own move to end: 0 to 7 start the follow-up, 8 and 9 go
    // to the next step, and 10 and 11 end the script.
    if (blocked) {
        if (code <= 7) {
            com_follow(wk, Reaction);
        } else if (code <= 9) {
            Reaction_Exit_Sub(wk);
        } else {
            Next_End(wk);
        }
        return;
    }
    // With neither hit nor block the own move has to finish first. The split then differs from the
    // blocked one: 10 goes on to the next step and 9 ends the script.
    if (com_own_move_runs(wk)) return;
    if (code <= 7) {
        com_follow(wk, Reaction);
    } else if (code == 8 || code == 10) {
        Reaction_Exit_Sub(wk);
    } else {
        Next_End(wk);
    }
}

// Returns 0 while the character is airborne, or on the floor for a second call with routine 4
// still running. old_pos tells a fresh landing from a character who was already down.
s32 Check_Landed(PLW *wk, s16 Reaction) {
    s16 id = wk->wu.id;
    s32 was_on_ground = wk->wu.old_pos[1] == 0;
    if (com_height(wk) != 0) return 0;
    if (was_on_ground && wk->wu.routine_no[1] == 4) return 0;
    Lever_Buff[id] = 0;
    if (Continue_Menu[id] != 0) {
        if (Check_Guard(wk) == 0) com_cut(wk);
    } else if (was_on_ground) {
        Reaction_Sub(wk, Reaction);
        // A nonzero guard answer is passed on at once, so Before_Jump is not set in that case.
        s32 r = Check_Guard(wk);
        if (r != 0) return r;
    } else {
        Reaction_Sub(wk, Reaction);
        Lever_Buff[id] |= Lever_LR[id];
        Check_Guard(wk);
    }
    // Set last, because Reaction_Exit_Sub may have cleared it on the way.
    Before_Jump[id] = 1;
    return 1;
}

// ---- Range arguments -------------------------------------------------------

s32 Check_Term_Sub(s16 Range, s16 value) {
    // -1 accepts any value and is tested first because it also carries the 0x8000 bit. With that
    // bit the range is an upper limit, without it a lower one: 0x8050 means at most 80, plain 80
    // means at least 80.
    if (Range == -1) return 1;
    if (Range & 0x8000) return value <= (Range & 0x7FFF);
    return value >= Range;
}

// An upper limit also fails while the opponent is rising, so a low height on the way up does not
// count.
s32 Check_Term_Sub_Y(PLW *wk, s16 Range) {
    PLW *em = com_enemy(wk);
    if (Range != -1 && (Range & 0x8000) && em->wu.mvxy.a[1].sp > 0) return 0;
    return Check_Term_Sub(Range, com_height(em));
}

// Stricter than the test on the opponent: the own vertical speed must be below zero, so the top of
// the jump fails too.
s32 Check_Com_Add_Y(PLW *wk, s16 Range) {
    if (Range != -1 && (Range & 0x8000) && wk->wu.mvxy.a[1].sp >= 0) return 0;
    return Check_Term_Sub(Range, com_height(wk));
}

// The checks keep both table indexes in range; without a valid player or character there is no
// correction.
s16 Correct_Unit_PL(void) {
    if (Player_id < 0 || Player_id > 1) return 0;
    u8 f = My_char[Player_id];
    return f < 20 ? Correct_VS_Air_Data[f] : 0;
}

// The correction moves the upper limit alone. With 0x8050 and a correction of 10, the limit
// becomes 90.
s32 Check_Term_Sub_Air(PLW *wk, s16 Range) {
    s16 d = PL_Distance[wk->wu.id];
    if (Range == -1) return 1;
    if (Range & 0x8000) return d <= ((Range + Correct_Unit_PL()) & 0x7FFF);
    return d >= Range;
}

// ---- Flow steps ------------------------------------------------------------

void End_Pattern(PLW *wk) { Next_Be_Free(wk); }
void Next_Be_Passive(PLW *wk, s32) { Next_Be_Free(wk); }

void Turn_Over_On(PLW *wk) {
    Disposal_Again[wk->wu.id] = 1;
    com_advance(wk);
}

// From here com_reaction_check reports no reaction for as long as Pierce_Menu stays set.
void Pierce_On(PLW *wk) {
    s16 id = wk->wu.id;
    Disposal_Again[id] = 1;
    com_advance(wk);
    Pierce_Menu[id] = 1;
    Lever_Buff[id] = Lever_LR[id];
}

void Next_Another_Menu(PLW *wk, s16 Next_Action, u16 Next_Menu) { com_branch(wk, Next_Action, Next_Menu); }

void Branch_Unit_Area(PLW *wk, s16 Next_Action, s16 Menu_00, s16 Menu_01, s16 Menu_02, s16 Menu_03) {
    s16 id = wk->wu.id;
    const s16 menu[4] = {Menu_00, Menu_01, Menu_02, Menu_03};
    Lever_Buff[id] = Lever_LR[id];
    Disposal_Again[id] = 1;
    com_branch(wk, Next_Action, (u16)menu[Area_Number[id] & 3]);
}

// Next step when usable, else a second pass into the branch.
static void com_check_usable(PLW *wk, s32 usable, s16 Next_Action, s16 Next_Menu) {
    // Disposal_Again is set for the branch alone, whereas Check_SA_Full sets it on both ways.
    s16 id = wk->wu.id;
    Lever_Buff[id] = Lever_LR[id];
    if (usable) {
        com_advance(wk);
        return;
    }
    Disposal_Again[id] = 1;
    com_branch(wk, Next_Action, (u16)Next_Menu);
}

void Check_SA(PLW *wk, s16 Next_Action, s16 Next_Menu) { com_check_usable(wk, wk->sa->ok != 0, Next_Action, Next_Menu); }
void Check_EX(PLW *wk, s16 Next_Action, s16 Next_Menu) { com_check_usable(wk, wk->sa->ex != 0, Next_Action, Next_Menu); }

void Check_SA_Full(PLW *wk, s16 Next_Action, s16 Next_Menu) {
    s16 id = wk->wu.id;
    Disposal_Again[id] = 1;
    Lever_Buff[id] = Lever_LR[id];
    if (wk->permited_koa & 0x40) {
        com_advance(wk);
    } else {
        com_branch(wk, Next_Action, (u16)Next_Menu);
    }
}

// A Break_Into_CPU of 1 stays in this script and goes to the next step; other values branch.
// Check_BOSS_EX is the exact reverse.
void Check_BOSS(PLW *wk, u32 Next_Action, u16 Next_Menu) {
    Disposal_Again[wk->wu.id] = 1;
    if (Break_Into_CPU == 1) {
        com_close(wk);
    } else {
        com_branch(wk, (s32)Next_Action, Next_Menu);
    }
}

void Check_BOSS_EX(PLW *wk, u32 Next_Action, u16 Next_Menu) {
    Disposal_Again[wk->wu.id] = 1;
    if (Break_Into_CPU != 1) {
        com_close(wk);
    } else {
        com_branch(wk, (s32)Next_Action, Next_Menu);
    }
}

// ---- Distance measures -----------------------------------------------------

void Ck_Distance(PLW *wk) {
    s16 d = (s16)(com_enemy(wk)->wu.xyz[0].disp.pos - wk->wu.xyz[0].disp.pos);
    PL_Distance[wk->wu.id] = (s16)(d < 0 ? -d : d);
}

// Limits are inclusive: with 50, 100 and 150, a distance of 50 is area 0, 51 is area 1 and 151 is
// area 3. It reads the stored PL_Distance, so Ck_Distance must have run first for a current
// answer.
s16 Ck_Area(PLW *wk) {
    s16 id = wk->wu.id, d = PL_Distance[id];
    if (d <= Separate_Area[id][0]) return 0;
    if (d <= Separate_Area[id][1]) return 1;
    if (d <= Separate_Area[id][2]) return 2;
    return 3;
}
