// The CPU's guard and parry: the decision for an attack in reach, the guard
// modes against attacks (7) and projectiles (9), the parry mode (12) with its
// sub-modes, and the script steps that lead into them.
#include "CMD_MAIN.h"
#include "CPU.h"
#include "EFFECT.h"
#include "Game.h"
#include "Init.h"
#include "Manage.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "count.h"
#include "host/ks_port.h"
#include "sel_pl.h"

// Chooses between guarding, parrying and ignoring an attack in reach, then carries the choice out
// over the following calls. Check_Guard decides and enters mode 7 or 12; Com_Guard,
// Com_Guard_VS_Shell and Com_Flip run those modes by writing Lever_Buff and counting Timer_00
// down. Check_Flip notices a parry that has taken effect and moves on to the follow-up sub-states
// of mode 12. CP_No holds the mode and sub-state, 8 in Timer_01 marks a projectile string, and 255
// in Flip_Counter keeps Check_Flip from acting until the counter is reset.
static PLW *com_em(PLW *wk) { return (PLW *)wk->wu.target_adrs; }
static s32 com_weak_side(PLW *wk) { return Demo_Flag == 0 && Weak_PL == wk->wu.id; }
static u16 com_back_lever(PLW *wk) { return wk->wu.rl_waza ? 4 : 8; }
static u16 com_forward_lever(PLW *wk) { return wk->wu.rl_waza ? 8 : 4; }
// Row 17 replaces the fighter's own row in the guard and parry tables while EM_Rank is set.
static s16 com_row(PLW *wk) { return EM_Rank != 0 ? 17 : com_fighter_row(wk->player_number); }
static s32 com_parrying(PLW *wk) { return com_damage_mark(wk->wu.routine_no[2]) != 0; }

static void com_enter(PLW *wk, u8 mode) {
    s16 id = wk->wu.id;
    CP_No[id][0] = mode;
    CP_No[id][1] = CP_No[id][2] = CP_No[id][3] = 0;
}

// A live projectile of the kind that can be parried in a string.
static s32 com_live_shell(const WORK *w) { return w != nullptr && w->be_flag && w->work_id != 1 && w->id == 13; }

// The guard level: a weak side 2 (over the break-in), always plus CC_Value[0].
static s32 com_guard_lv(PLW *wk) {
    // Here the weak side's 2 replaces even the break-in's 10, whereas in Check_Guard the break-in
    // wins.
    s32 level = Break_Into_CPU == 2 ? 10 : Setup_Lv10(0);
    if (com_weak_side(wk)) level = 2;
    return emLevelRemake(level + CC_Value[0], 11, 1);
}

// Builds the lever from Guard_Type: 2 crouches, and 0 lets the attack's own guard bits decide.
// With rl_waza 1 and type 2 the lever is 4 | 2 = 6. Callers also pass a projectile cast to PLW, so
// nothing beyond em->wu may be read here, and em may be null.
void Check_Guard_Type(PLW *wk, PLW *em) {
    s16 id = wk->wu.id;
    u16 lever = com_back_lever(wk);
    s32 low = Guard_Type[id] == 2;
    if (Guard_Type[id] == 0 && em != nullptr && !(em->wu.pat_status >= 14 && em->wu.pat_status <= 30) &&
        (em->wu.att.guard & 0x18) == 8) {
        low = 1;
    }
    Lever_Buff[id] = (u16)(lever | (low ? 2 : 0));
}

// Guard_Type must be stored before Check_Guard_Type reads it. Timer_00 of 10 makes Com_Guard hold
// for nine calls before it first asks whether the guard may end.
void Next_Be_Guard(PLW *wk, PLW *em, s16 Type_Of_Guard) {
    s16 id = wk->wu.id;
    com_enter(wk, 7);
    Timer_00[id] = 10;
    dash_flag_clear(id);
    Guard_Type[id] = (u16)Type_Of_Guard;
    Check_Guard_Type(wk, em);
}

// Difficulty limits which kinds of move may be parried: none at 0, kinds 2 to 7 at the middle
// settings, 2 and up at 6, and every kind at 7.
s32 Check_Flip_Tech(PLW *em) {
    u8 k = em->wu.kind_of_waza;
    switch (com_difficulty()) {
    case 0: return 0;
    case 6: return k >= 2;
    case 7: return 1;
    default: return k >= 2 && k <= 7;
    }
}

s32 Check_Surika(PLW *wk) {
    return wk->player_number == 16 && wk->sa != nullptr &&
           wk->sa->ok == -1 && wk->sa->kind_of_arts == 2;
}

// The sum is taken off a random draw that must stay below a table value, so a larger sum makes a
// parry likelier. With vitality 40, fewer wins than the opponent and Counter_hi at 10 the sum is 1
// + 2 + 1 = 4, and a draw of 12 counts as 8.
s32 Flip_Term_Correct(PLW *wk) {
    s16 id = wk->wu.id;
    s32 sum = 0;
    if (wk->wu.vital_new <= 48) sum += 1;
    if (PL_Wins[id] < PL_Wins[id ^ 1]) sum += 2;
    if (Counter_hi < 15) sum += 1;
    if (Check_Surika(wk)) sum += 20;
    return sum;
}

// weak_level is the level before emLevelRemake for a weak side: 2 when deciding on a parry, 0 when
// deciding on the counterattack after one.
static s32 com_flip_lv(PLW *wk, s32 weak_level) {
    s32 level = Break_Into_CPU == 2 ? 7 : Setup_Lv08(0);
    if (com_weak_side(wk)) level = weak_level;
    return emLevelRemake(level, 8, 0);
}

// A null tmw stands for the opponent itself; projectile callers pass their object instead. The
// corrected draw is left in the shared Rnd.
s32 Check_Flip_Term(PLW *wk, PLW *tmw) {
    if (tmw == nullptr) tmw = com_em(wk);
    if (!Check_Flip_Tech(tmw)) return 0;
    s32 level = com_flip_lv(wk, 2);
    Rnd = (s8)(random_32_com() - Flip_Term_Correct(wk));
    return Rnd < Flip_Data[com_row(wk)][level];
}

static u16 com_flip_lever(PLW *wk) {
    u8 pat = com_em(wk)->wu.pat_status;
    return pat == 32 || pat == 33 ? 2 : com_forward_lever(wk);
}

// With xx 0 the press waits until the opponent's att_hit_ok is set, and any other xx presses at
// once. A return of 0 means either still waiting or, if Resume_Lever already holds the same
// direction, that mode 7 has been entered, so the caller must not write mode 12 state after a 0.
s32 Check_Flip_GO(PLW *wk, s16 xx) {
    s16 id = wk->wu.id;
    PLW *em = com_em(wk);
    u16 lever = com_flip_lever(wk);
    if (xx == 0) {
        if (em->wu.att_hit_ok) {
            if (Resume_Lever[id][0] == lever) {
                Next_Be_Guard(wk, em, 0);
                Flip_Counter[id] = 255;
                return 0;
            }
        } else {
            return 0;
        }
    }
    Lever_Buff[id] = lever;
    Flip_Counter[id]++;
    return 1;
}

s32 Check_Guard(PLW *wk) {
    s16 id = wk->wu.id;
    PLW *em = com_em(wk);
    // Equal counters mean this attack has already been ruled on, which keeps a refusal from being
    // drawn again on later calls.
    if (!Attack_Flag[id] || Guard_Counter[id] == Attack_Counter[id]) return 0;
    if (PL_Distance[id] > Com_Width_Data[id] + com_hit_range(em->wu.hit_range)) return 0;
    s32 level = Setup_Lv10(0);
    if (com_weak_side(wk)) level = 2;
    level = Break_Into_CPU == 2 ? 10 : level + CC_Value[0];
    level = emLevelRemake(level, 11, 1);
    s16 row = com_row(wk);
    // Entry 3 means take the attack without guarding. Recording the attack counter makes that
    // refusal last for the whole attack.
    if (Guard_Data[row][level][random_16_com() & 15] == 3) {
        Guard_Counter[id] = Attack_Counter[id];
        return 0;
    }
    if (Check_Flip_Term(wk, nullptr)) {
        com_enter(wk, 12);
        Timer_00[id] = 9;
        // A parry of the opponent's own attack is no projectile string,
        // whatever an earlier step left in the shared timer.
        Timer_01[id] = 0;
        Flip_Counter[id] = 0;
        // The result is not needed: a 0 may mean that mode 7 has taken over, and either way the
        // attack has been answered.
        Check_Flip_GO(wk, 0);
        return 1;
    }
    // The first draw settled whether to guard; this separate one picks the guard type.
    s8 type = Guard_Data[row][level][random_16_ex_com() & 15];
    Next_Be_Guard(wk, em, type);
    return 1;
}

// Returns 1 once the fighter's state shows a parry, having entered mode 12 with the sub-state for
// what follows.
s32 Check_Flip(PLW *wk) {
    s16 id = wk->wu.id;
    if (Flip_Flag[id] || wk->wu.routine_no[1] != 0 || !com_parrying(wk) || Flip_Counter[id] == 255) return 0;
    // The parry step against a projectile marks the string with 8. The mark
    // must outlast the free mode that the parry itself passes through (the
    // fighter's parry sends its CPU there before this test sees it), so it
    // is read in whatever mode runs; the guard decision's own parry clears it.
    s32 string = Timer_01[id] == 8;
    com_enter(wk, 12);
    CP_No[id][1] = string ? 3 : 2;
    // Tested last so that being airborne overrides both other sub-states; Flip_1st then waits for
    // the landing.
    if (wk->wu.xyz[1].disp.pos > 0) CP_No[id][1] = 1;
    Timer_00[id] = 15;
    return 1;
}

// A script step that keeps trying to guard until the opponent is at height 24 or lower, then moves
// on to the next step. Clearing Passive_Flag and Flip_Flag lets Check_Passive go beyond its
// guard-only exit again.
void VS_Jump_Guard(PLW *wk) {
    s16 id = wk->wu.id;
    if (CP_Index[id][1] == 0) {
        if (Check_Guard(wk)) return;
        dash_flag_clear(id);
        CP_Index[id][1] = 1;
        return;
    }
    if (Check_Guard(wk)) return;
    if (com_em(wk)->wu.xyz[1].disp.pos > 24) return;
    CP_Index[id][0]++;
    CP_Index[id][1] = CP_Index[id][2] = CP_Index[id][3] = 0;
    Passive_Flag[id] = Flip_Flag[id] = Limited_Flag[id] = 0;
}

// Guard bit 2 asks for a forward parry, and bit 1 alone for a downward one. Without a live
// projectile or either bit the lever stays 0 and the result is 0.
s32 SetShellFlipLever(PLW *wk) {
    s16 id = wk->wu.id;
    WORK *s = (WORK *)Shell_Address[id];
    Lever_Buff[id] = 0;
    if (!com_live_shell(s) || (s->att.guard & 3) == 0) return 0;
    Lever_Buff[id] = (s->att.guard & 2) ? com_forward_lever(wk) : 2;
    return 1;
}

void Next_Be_Flip(PLW *wk, s16 xx) {
    s16 id = wk->wu.id;
    com_enter(wk, 12);
    Timer_00[id] = 9;
    Flip_Counter[id] = 0;
    if (xx == 0) {
        Check_Flip_GO(wk, 0);
    } else if (xx == 8) {
        SetShellFlipLever(wk);
    } else {
        Lever_Buff[id] = com_flip_lever(wk);
    }
    // Marks the press as done, so Flip_Zero skips its waiting phase and counts Timer_00 down from
    // 9.
    CP_No[id][2] = 1;
    Timer_01[id] = xx;
}

// ---- Mode 7 --------------------------------------------------------------

// Trigger 32 after a guard in areas A and B: the same kind of attack in a row.
static s32 com_same_kind_run(PLW *wk) {
    s16 id = wk->wu.id;
    const u8 *ring = Attack_Count_Buff[id];
    u8 c = ring[0];
    // The coin varies the length of run required. Kinds 1, 1, 1, 0 pass on coin 0, while coin 1
    // needs a fourth 1. Against fighter 4, kind 3 needs two or three in a row instead.
    s32 coin = random_32_com() & 1;
    if (com_em(wk)->player_number == 4 && c == 3) {
        return ring[1] == 3 && (coin == 0 || ring[2] == 3);
    }
    return (c == 0 || c == 1) && ring[1] == c && ring[2] == c && (coin == 0 || ring[3] == c);
}

static void com_guard_ends(PLW *wk) {
    s16 id = wk->wu.id;
    Passive_Flag[id] = 0;
    Passive_Mode = 4;
    if (Ck_Passive_Term(wk)) {
        Select_Passive(wk);
        // Set after the call because Select_Passive zeroes Counter_Attack when it finds no
        // reaction.
        Counter_Attack[id] |= 2;
        return;
    }
    if (Area_Number[id] >= 3) {
        Next_Be_Free(wk);
        return;
    }
    // The mask groups attack types by eight: 0x1A becomes 0x18 and uses trigger 14, while 8 to 15
    // use trigger 28.
    u8 kind = Type_of_Attack[id] & 0xF8;
    if (kind == 8 || kind == 0x18 || kind == 0x20 || kind == 0x30) {
        VS_Tech[id] = kind == 8 ? 28 : 14;
        if (Select_Passive(wk) <= 0) Next_Be_Free(wk);
        return;
    }
    if (Area_Number[id] == 2 || !com_same_kind_run(wk)) {
        Next_Be_Free(wk);
        return;
    }
    // Setup_Random turns trigger 32 into 28 with the draw limited to columns 0 to 7.
    VS_Tech[id] = 32;
    if (Select_Passive(wk) <= 0) Next_Be_Free(wk);
}

void Com_Guard(PLW *wk) {
    s16 id = wk->wu.id;
    PLW *em = com_em(wk);
    if (wk->wu.routine_no[1] == 3) {
        com_enter(wk, 13);
        Clear_Com_Flag(wk);
        return;
    }
    if (Check_Flip(wk)) return;
    if (wk->wu.routine_no[1] == 1 && com_blow_off_mark(wk->wu.routine_no[2]) == 2) {
        Next_Be_Float(wk);
        return;
    }
    if (--Timer_00[id] != 0) {
        Check_Guard_Type(wk, em);
        return;
    }
    // Keeps the next decrement landing on 0, so the end of the guard is tested on each later call.
    Timer_00[id] = 1;
    if (Attack_Flag[id] && (wk->wu.routine_no[1] == 1 || em->wu.routine_no[1] == 4)) {
        // A new attack during the guard draws a new guard type once; the same attack keeps its
        // type.
        if (Guard_Counter[id] != Attack_Counter[id]) {
            Guard_Counter[id] = Attack_Counter[id];
            Guard_Type[id] = (u16)Guard_Data[com_row(wk)][com_guard_lv(wk)][random_16_com() & 15];
        }
        Check_Guard_Type(wk, em);
        return;
    }
    com_guard_ends(wk);
}

// ---- Mode 9 --------------------------------------------------------------

void Com_Guard_VS_Shell(PLW *wk) {
    s16 id = wk->wu.id;
    if (wk->wu.routine_no[1] == 3) {
        com_enter(wk, 13);
        Clear_Com_Flag(wk);
        return;
    }
    if (Check_Flip(wk)) return;
    WORK *tmw = (WORK *)Shell_Address[id];
    Check_Guard_Type(wk, (PLW *)tmw);
    // Timer_00 is tested before it is lowered, so a start of 10 gives ten calls of plain holding.
    if (Timer_00[id] != 0) {
        Timer_00[id]--;
        return;
    }
    if (wk->player_number == 18) {
        s16 dx = tmw != nullptr ? (s16)(tmw->xyz[0].disp.pos - wk->wu.xyz[0].disp.pos) : 0;
        // The side the fighter faces: right for rl_waza 1.
        s16 ahead = wk->wu.rl_waza ? dx : (s16)-dx;
        // With rl_waza 0, the fighter at 300 and the projectile at 240, dx is -60 and ahead is 60,
        // so the guard ends. A null projectile gives 0 here and is handled below.
        if (ahead > 48) Exit_Damage_Sub(wk);
    } else if (wk->wu.routine_no[1] != 1) {
        Exit_Damage_Sub(wk);
    }
    if (tmw != nullptr && tmw->routine_no[0] == 2) Exit_Damage_Sub(wk);
    if (tmw == nullptr || tmw->id != 13) Exit_Damage_Sub(wk);
    Timer_00[id] = 1;
}

// ---- Mode 12 -------------------------------------------------------------

static void com_leave(PLW *wk) {
    Clear_Com_Flag(wk);
    // Only a 0 leads to free mode; -1 counts as handled, just like 1.
    if (Check_Passive(wk) == 0) Next_Be_Free(wk);
}

// Phase 0 waits for the moment to press and gives up when the opponent leaves state 4. Phase 1
// allows nine calls for the parry to show before leaving.
static void Flip_Zero(PLW *wk) {
    s16 id = wk->wu.id;
    if (CP_No[id][2] == 0) {
        if (com_em(wk)->wu.routine_no[1] != 4) {
            com_leave(wk);
            return;
        }
        if (Check_Flip_GO(wk, 0)) {
            CP_No[id][2] = 1;
            Timer_00[id] = 9;
        }
        return;
    }
    if (Check_Flip(wk)) return;
    if (--Timer_00[id] == 0) Exit_Damage_Sub(wk);
}

static void Flip_1st(PLW *wk) {
    if (wk->wu.xyz[1].disp.pos > 0) return;
    com_leave(wk);
}

// Waits for the parry state to end, then draws for a counterattack under trigger 13. If the draw
// or Select_Passive fails, the mode is left through Exit_Damage_Sub.
static void Flip_2nd(PLW *wk) {
    s16 id = wk->wu.id;
    if (com_parrying(wk)) return;
    s32 level = com_flip_lv(wk, 0);
    s32 d = random_32_com() - Flip_Term_Correct(wk);
    if (d < Flip_Attack_Data[com_row(wk)][level]) {
        Flip_Flag[id] = 0;
        VS_Tech[id] = 13;
        Counter_Attack[id] = 1;
        if (Select_Passive(wk) > 0) return;
    }
    Exit_Damage_Sub(wk);
}

// Decides after a parried projectile whether to parry again, guard, or go on to the counterattack
// of sub-state 2. A projectile that is still live with vital_new above 255 is awaited for 15
// calls; otherwise the next one's arrival time sets the wait.
static void Flip_3rd(PLW *wk) {
    s16 id = wk->wu.id;
    if (!com_parrying(wk)) return;
    Flip_Counter[id]++;
    if (Timer_01[id] != 8) {
        CP_No[id][1] = 2;
        return;
    }
    WORK *last = wk->wu.dmg_adrs;
    s32 last_live = com_live_shell(last);
    s32 wait;
    if (last_live && last->vital_new > 255) {
        wait = 15;
    } else {
        s32 t = Check_Shell_Another_in_Flip(wk);
        if (t == 0) {
            if (last_live) {
                CP_No[id][1] = 2;
            } else {
                Flip_Counter[id] = 255;
                Next_Be_Free(wk);
            }
            return;
        }
        if (t > 16) {
            CP_No[id][1] = 2;
            return;
        }
        // Must come before the draw below, since the guard branch reads dmg_adrs to choose its
        // stance.
        wk->wu.dmg_adrs = (WORK *)Shell_Address[id];
        // The press comes eight calls ahead of the hit: t = 12 waits 4 calls, while t = 8 or less
        // gives no wait and ends in sub-state 2.
        wait = t - 8;
    }
    s32 d = random_32_com() - Flip_Term_Correct(wk);
    s32 level = emLevelRemake(Setup_Lv08(0), 8, 0);
    if (d >= Shell_Renzoku_Flip_Data[com_fighter_row(wk->player_number)][level]) {
        WORK *shell = wk->wu.dmg_adrs;
        com_enter(wk, 9);
        Timer_00[id] = 10;
        Flip_Counter[id] = 255;
        dash_flag_clear(id);
        Lever_Buff[id] = com_back_lever(wk);
        if (shell == nullptr || !(shell->att.guard & 0x10)) Lever_Buff[id] |= 2;
        return;
    }
    if (Flip_Counter[id] >= emGetMaxBlocking() || wait <= 0) {
        CP_No[id][1] = 2;
        return;
    }
    CP_No[id][1] = 4;
    Timer_00[id] = (s16)wait;
}

// After the wait it presses for the next projectile and returns to phase 1 of sub-state 0.
// Timer_01 is still 8, so another success leads back to Flip_3rd.
static void Flip_4th(PLW *wk) {
    s16 id = wk->wu.id;
    if (--Timer_00[id] != 0) return;
    Lever_Buff[id] = 0;
    if (SetShellFlipLever(wk)) {
        CP_No[id][1] = 0;
        CP_No[id][2] = 1;
        Timer_00[id] = 9;
        return;
    }
    Flip_Counter[id] = 255;
    Next_Be_Free(wk);
}

static const COM_JMP Flip_Jmp_Tbl[5] = {Flip_Zero, Flip_1st, Flip_2nd, Flip_3rd, Flip_4th};

void Com_Flip(PLW *wk) {
    s16 id = wk->wu.id;
    if (Check_Damage_Caught(wk)) return;
    // Flip_Jmp_Tbl has five entries, so a larger sub-state must stop here before it indexes past
    // the end.
    if (CP_No[id][1] >= 5) ks_fatal("CPU side %d: mode %d has no sub-state %d", id, CP_No[id][0], CP_No[id][1]);
    Flip_Jmp_Tbl[CP_No[id][1]](wk);
}
