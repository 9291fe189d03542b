// The CPU's movement: walks, backing off, jumps and high jumps with the
// air-guard decision at take-off.
#include "CMD_MAIN.h"
#include "CPU.h"
#include "Com_Sub.h"
#include "Game.h"
#include "Init.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "SysDir.h"
#include "bg.h"
#include "com_step.h"
#include "host/ks_system.h"
#include "sel_pl.h"

// ---- Measures ------------------------------------------------------------

static s16 com_signed_distance(PLW *wk) {
    return (s16)(com_enemy(wk)->wu.xyz[0].disp.pos - wk->wu.xyz[0].disp.pos);
}
// 8 points to greater x and 4 to smaller x. Equal positions give 4.
static u16 com_toward(PLW *wk) { return com_signed_distance(wk) > 0 ? 8 : 4; }

s16 Ck_Distance_Height(PLW *wk) {
    s16 d = (s16)(com_height(com_enemy(wk)) - com_height(wk));
    return (s16)(d < 0 ? -d : d);
}

// The limits are inclusive and the first match wins, so they have to ascend. PL_Distance is read
// as it stands; Ck_Distance refreshes it.
s16 Ck_Area_Shell(PLW *wk) {
    s16 id = wk->wu.id, d = PL_Distance[id];
    for (s16 i = 0; i < 3; i++) {
        if (d <= Shell_Separate_Area[id][i]) return i;
    }
    return 3;
}

void Ck_Distance_Lv(PLW *wk) {
    Ck_Distance(wk);
    Lever_Buff[wk->wu.id] = com_toward(wk);
}

// The up bit 1 joined to the direction: 8 becomes 9 and 4 becomes 5.
void Ck_Distance_LvJ(PLW *wk) {
    Ck_Distance(wk);
    Lever_Pool[wk->wu.id] = com_toward(wk) == 8 ? 9 : 5;
}

// Jump_Dir 0 jumps toward the opponent, 2 straight up, and other values away. The lever is kept in
// Lever_Pool because the jump steps press it again on later calls.
void Jump_Init(PLW *wk, s16 Jump_Dir) {
    s16 id = wk->wu.id;
    Ck_Distance_LvJ(wk);
    if (Jump_Dir == 2) {
        Lever_Pool[id] = 1;
    } else if (Jump_Dir != 0) {
        // Flipping both horizontal bits mirrors the jump and keeps the up bit: 9 becomes 5.
        Lever_Pool[id] ^= 0xC;
    }
    Lever_Buff[id] = Lever_Pool[id];
}

// ---- Air guard at take-off ---------------------------------------------------

// Difficulty-clock thresholds of the air guard's level steps.
static const s16 com_air_guard_threshold[9] = {562, 622, 682, 742, 802, 862, 922, 982, 1042};

// The level starts as the number of thresholds that Control_Time has reached: 700 passes 562, 622
// and 682 and gives 3. CC_Value and the difficulty then shift it before the final clamp.
static s32 com_air_guard_level(PLW *wk) {
    s16 id = wk->wu.id;
    s32 lv = 0;
    while (lv < 9 && Control_Time >= com_air_guard_threshold[lv]) lv++;
    // This replaces the clock's level alone; the adjustments below still apply.
    if (Demo_Flag == 0 && Weak_PL == id) lv = 2;
    lv += CC_Value[0];
    // Anything above 6 goes straight to 10, before the difficulty is added. With no adjustment, a
    // 7 ends as 10 where m is 11 and as 9 where m is 10.
    if (lv > 6) lv = 10;
    s16 diff = com_difficulty();
    // A tenth of the table value, with the fraction dropped: 25 adds 2.
    lv += RemakeLevelForDifficulty[diff] * 10 / 100;
    s32 m = (Country == 1 && diff != 6 && diff != 7) ? 10 : 11;
    if (lv < 0) lv = 0;
    if (lv > m - 1) lv = m - 1;
    return lv;
}

// Decides once per attack whether to guard in the air. A lever already held in Lever_LR, an attack
// already answered, or an opponent out of reach leaves everything as it was.
void Check_Air_Guard(PLW *wk) {
    s16 id = wk->wu.id;
    PLW *em = com_enemy(wk);
    if (Lever_LR[id] != 0) return;
    if (Guard_Counter[id] == Attack_Counter[id] || Attack_Flag[id] == 0) return;
    if (PL_Distance[id] > Com_Width_Data[id] + 32 + com_hit_range(em->wu.hit_range)) return;
    // Recorded before the draw, so a refusal counts as an answer too. Otherwise Hi_Jump, which
    // asks again on each call in the air, would redraw until a guard came up.
    Guard_Counter[id] = Attack_Counter[id];
    s32 lv = com_air_guard_level(wk);
    s32 row = EM_Rank != 0 ? 17 : com_fighter_row(wk->player_number);
    // The first draw decides whether to guard at all, with 3 meaning no. A separate draw from the
    // same row then picks the guard type.
    if (Guard_Data[row][lv][random_16_com() & 15] == 3) {
        Lever_LR[id] = 0;
        return;
    }
    Guard_Type[id] = (u16)((u8)Guard_Data[row][lv][random_16_ex_com() & 15] | 0x8000);
    Lever_LR[id] = (u16)(com_back(wk) | 2);
}

// ---- Walks -----------------------------------------------------------------

// The walks' reaction check: skipped while the opponent lies on the floor.
static s32 com_walk_reaction(PLW *wk) {
    // Standing_Timer is put back after the check, so a walk does not keep any change the check
    // makes to it.
    s16 id = wk->wu.id;
    if (Lie_Flag[id]) return 0;
    s8 standing = Standing_Timer[id];
    s32 fired = com_reaction_check(wk);
    Standing_Timer[id] = standing;
    return fired;
}

// The first call already counts, so a Time of 5 gives the lever on four calls and closes on the
// fifth. A call on which a reaction fires is not counted.
void Walk(PLW *wk, u16 Lever, s16 Time, s16) {
    s16 id = wk->wu.id;
    if (CP_Index[id][1] == 0) {
        CP_Index[id][1] = 1;
        dash_flag_clear(id);
        Timer_00[id] = Time;
        Timer_01[id] = wk->wu.rl_flag;
        Free_Lever[id] = Setup_Guard_Lever(wk, Lever);
    }
    if (com_walk_reaction(wk)) return;
    if (--Timer_00[id] == 0) {
        com_close_calmly(wk);
        return;
    }
    // The walk is given up when the facing differs from the one stored at the start, or when
    // either contact flag is set.
    if (wk->wu.rl_flag != Timer_01[id] || wk->micchaku_flag || wk->hos_em_flag) Next_Be_Free(wk);
    Lever_Buff[id] = Free_Lever[id];
}

// Option 3 is backing off and has arrived at Target_Pos or farther. Other options close in and
// have arrived at Target_Pos or nearer. The flag in each test ends a walk that can't reach its
// distance.
s32 Check_Arrival(PLW *wk, s16 Target_Pos, s16 Option) {
    s16 d = PL_Distance[wk->wu.id];
    if (Option == 3) return d >= Target_Pos || wk->micchaku_flag;
    return wk->hos_em_flag || d <= Target_Pos;
}

// The timer is a limit, not a duration: a walk that has not arrived when 120 runs out drops the
// script through Next_Be_Free instead of going on to the next step.
void Approach_Walk(PLW *wk, s16 Target_Pos, s16 Option) {
    s16 id = wk->wu.id;
    if (CP_Index[id][1] == 0) {
        CP_Index[id][1] = 1;
        dash_flag_clear(id);
        Timer_00[id] = 120;
    }
    if (com_walk_reaction(wk)) return;
    if (--Timer_00[id] == 0) {
        Next_Be_Free(wk);
        return;
    }
    if (Check_Arrival(wk, Target_Pos, Option)) {
        Disposal_Again[id] = 1;
        com_close_calmly(wk);
        return;
    }
    // The direction is worked out anew on each call, so the walk follows an opponent who changes
    // sides. Option 3 flips it to walk away.
    Lever_Buff[id] = (u16)(com_toward(wk) ^ (Option == 3 ? 0xC : 0));
    Ck_Distance(wk);
}

// ---- Jumps -----------------------------------------------------------------

static s32 com_jump_forbidden(PLW *wk) {
    // Either of the two bits forbids the jump. The script has then already been left, so the
    // caller must simply return.
    if ((wk->spmv_ng_flag & 0x30000) == 0) return 0;
    Next_Be_Free(wk);
    return 1;
}

// The end of the input delay: 1 when the jump's lever was set up.
static s32 com_jump_take_off(PLW *wk, s16 Jump_Dir) {
    // A 0 covers three cases: a reaction took over, the delay is still running, or
    // Check_Diagonal_Shell cancelled the jump. Hi_Jump relies on this to start its command on a
    // real take-off alone.
    s16 id = wk->wu.id;
    if (com_reaction_check(wk)) return 0;
    if (--Combo_Speed[id] != 0) return 0;
    CP_Index[id][1] = 2;
    Jump_Init(wk, Jump_Dir);
    if (Check_Diagonal_Shell(wk)) {
        Next_Be_Free(wk);
        return 0;
    }
    return 1;
}

// The phases are cleared along with the advance, since the next step would otherwise start in the
// middle of its own phases.
static void com_landed_ends_step(PLW *wk) {
    s16 id = wk->wu.id;
    if (com_height(wk) != 0) return;
    com_advance(wk);
    CP_Index[id][1] = CP_Index[id][2] = CP_Index[id][3] = 0;
}

// Phase 0 waits for the own move to finish, 1 runs the input delay, 2 presses the jump until the
// character leaves the floor, and 3 waits for the landing.
void Jump(PLW *wk, s16 Jump_Dir) {
    s16 id = wk->wu.id;
    switch (CP_Index[id][1]) {
    case 0:
        Lever_Buff[id] = Lever_LR[id];
        if (com_reaction_check(wk)) return;
        if (com_jump_forbidden(wk)) return;
        if (com_own_move_runs(wk)) return;
        CP_Index[id][1] = 1;
        hi_jump_flag_clear(id);
        Check_First_Menu(wk);
        return;
    case 1:
        com_jump_take_off(wk, Jump_Dir);
        return;
    case 2:
        // The jump lever is repeated while the height is still 0, because the take-off may come
        // some calls after the first press.
        if (com_height(wk) <= 0) {
            Lever_Buff[id] = Lever_Pool[id];
            return;
        }
        CP_Index[id][1] = 3;
        Lever_Buff[id] = Lever_LR[id];
        Check_Air_Guard(wk);
        return;
    default:
        Lever_Buff[id] = Lever_LR[id];
        com_landed_ends_step(wk);
        return;
    }
}

// Nonzero means the high jump can't start yet: an own move is running and neither cancel bit is
// set. Jump has no such exception and waits for the move to end.
s32 Check_Start_Hi_Jump(PLW *wk) { return com_own_move_runs(wk) && (wk->wu.cg_cancel & 0x05) == 0; }

// Like Jump, but with one more phase: phase 2 plays a command before the up lever is held, which
// moves the rise to phase 3 and the fall to the default.
void Hi_Jump(PLW *wk, s16 Pl_Number, s16 Jump_Dir) {
    s16 id = wk->wu.id;
    switch (CP_Index[id][1]) {
    case 0:
        Lever_Buff[id] = Lever_LR[id];
        if (com_reaction_check(wk)) return;
        if (com_jump_forbidden(wk)) return;
        if (Check_Start_Hi_Jump(wk)) return;
        CP_Index[id][1] = 1;
        Tech_Address[id] = com_command(wk, Pl_Number, 2);
        Check_First_Menu(wk);
        return;
    case 1:
        if (com_jump_take_off(wk, Jump_Dir)) {
            Tech_Index[id] = 12;
            // Clears the jump lever that Jump_Init has just written, so the command is not
            // preceded by an up press. Lever_Pool still holds it for later.
            Lever_Buff[id] = 0;
        }
        return;
    case 2: {
        if (com_reaction_check(wk)) return;
        s32 r = Command_Type_00(wk, 8, -1, -1);
        if (r == -1) {
            CP_Index[id][1] = 3;
            Lever_Buff[id] |= Lever_Pool[id];
        } else if ((Lever_Buff[id] & 2) == 0) {
            Lever_Buff[id] |= Lever_Pool[id];
        }
        return;
    }
    case 3:
        if (com_height(wk) <= 0) {
            Lever_Buff[id] = Lever_Pool[id];
            return;
        }
        CP_Index[id][1] = 4;
        Lever_Buff[id] = Lever_LR[id];
        Check_Air_Guard(wk);
        return;
    default:
        Lever_Buff[id] = Lever_LR[id];
        // Asked again on each call until the landing, so an attack that begins during the jump can
        // still be guarded. Jump asks once, at take-off.
        Check_Air_Guard(wk);
        com_landed_ends_step(wk);
        return;
    }
}

// ---- Backing off -------------------------------------------------------------

// Jump away, or toward the opponent when the room behind is too short.
s32 Setup_KA_Jump(PLW *wk) {
    // Returns a Keep_Away code: 1 jumps toward, 2 away. With rl_waza 0, away is to the right: at x
    // 900 with 150 needed and an edge at 1000, 1050 lies beyond it and the answer is 1.
    s16 x = wk->wu.xyz[0].disp.pos;
    s16 room = Back_Jump_Data[com_fighter_row(wk->player_number)];
    if (wk->wu.rl_waza == 0) return x + room > bg_w.bgw[1].r_limit2 + bg_w.pos_offset ? 1 : 2;
    return x - room < bg_w.bgw[1].l_limit2 - bg_w.pos_offset ? 1 : 2;
}

s32 Setup_KA_Walk(PLW *) { return 4; }

// The choice is kept in CP_Index[3], so the draw is made once and later calls carry on with the
// same movement. Jump and Approach_Walk keep their phase in CP_Index[1] and clear both entries
// when they finish.
void Keep_Away(PLW *wk, s16 Target_Pos, s16 Option) {
    s16 id = wk->wu.id;
    if (CP_Index[id][3] == 0) {
        if (Option == 0) {
            CP_Index[id][3] = (u8)(random_16_com() < 4 ? Setup_KA_Jump(wk) : Setup_KA_Walk(wk));
        } else if (Option == 1) {
            CP_Index[id][3] = (u8)Setup_KA_Jump(wk);
        } else {
            // Option 2 becomes code 3, the walk toward, and Option 3 becomes code 4, the walk
            // away.
            CP_Index[id][3] = (u8)(Option + 1);
        }
    }
    switch (CP_Index[id][3]) {
    case 1: Jump(wk, 0); return;
    case 2: Jump(wk, 1); return;
    case 3: Approach_Walk(wk, Target_Pos, 2); return;
    case 4: Approach_Walk(wk, Target_Pos, 3); return;
    default: return;
    }
}
