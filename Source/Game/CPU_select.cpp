// The CPU's levels and choices: a level from the difficulty clock, adjusted by
// the difficulty option and the special cases, then a look-up by fighter,
// level and random column.
#include "CPU.h"

#include "Game.h"
#include "Init.h"
#include "Manage.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "host/ks_port.h"
#include "host/ks_system.h"
#include "sel_pl.h"

// ---- Levels --------------------------------------------------------------

// The number of thresholds below the clock, counted until the first that is not.
static s32 com_threshold_level(const u16 *tbl, s32 count) {
    // With thresholds 100, 200 and 300 and a Control_Time of 200 the result is 1, because an equal
    // threshold is not counted.
    s32 n = 0;
    while (n < count && tbl[n] < Control_Time) n++;
    return n;
}

// Starting at entry xx shortens the scan, so the result runs from 0 to 3 - xx and the read stays
// inside the three thresholds.
s32 Setup_Lv04(s16 xx) { return xx >= 0 && xx < 3 ? com_threshold_level(&Level_04_Data[xx], 3 - xx) : 0; }

s32 Setup_Lv08(s16 xx) { return com_threshold_level(Level_08_Data[xx >= 0 && xx < 3 ? xx : 0], 7); }

s16 Setup_Lv10(s16 xx) { return (s16)(xx >= 0 && xx < 9 ? com_threshold_level(&Level_10_Data[xx], 9 - xx) : 0); }

s32 Setup_Lv18(s16 xx) { return com_threshold_level(Level_18_Data[xx >= 0 && xx < 9 ? xx : 0], 17); }

// Chooses the scale of Lv: 0 gives the 4-step one, anything else the 8-step one. A break-in of 2
// takes the top step of either.
void Devide_Level(s16 xx) {
    if (Break_Into_CPU == 2) {
        Lv = xx == 0 ? 3 : 7;
    } else {
        Lv = (s8)(xx == 0 ? Setup_Lv04(0) : Setup_Lv08(2));
    }
}

// Raises a level by a percentage of the scale, then clamps it to 0 up to max - 1 so that it can
// index a table. Level 3 with max 8, exd 0 and an entry of 50 gives 3 + 400 / 100 = 7.
s32 emLevelRemake(s32 now, s32 max, s32 exd) {
    s16 d = com_difficulty();
    s32 level = now + RemakeLevelForDifficulty[d] * (max - exd) / 100;
    s32 limit = max;
    // For Country 1, exd lowers the ceiling at the easier settings. With max 20 and exd 2 the
    // highest level is 17 up to difficulty 5, 18 at 6 and 19 above that.
    if (Country == 1) {
        if (d <= 5) {
            limit = max - exd;
        } else if (d == 6) {
            limit = max - (exd >> 1);
        }
    }
    if (level > limit - 1) level = limit - 1;
    if (level < 0) level = 0;
    return level;
}

// Flip_3rd stops extending a projectile string once Flip_Counter reaches this number.
s32 emGetMaxBlocking(void) { return RapidBlockingTimes[com_difficulty()]; }

static s32 com_weak(PLW *wk) { return Demo_Flag == 0 && Weak_PL == wk->wu.id; }

// The level scheme of a selector on the 4- or 8-step scale of row 0.
static s32 com_level_04(PLW *wk) {
    s32 base = Break_Into_CPU == 2 ? 3 : Setup_Lv04(0);
    // Comes after the break-in level, so a weak side overrides it; the same order holds in the two
    // helpers below.
    if (com_weak(wk)) base = 2;
    return emLevelRemake(base, 4, 0);
}

static s32 com_level_08(PLW *wk) {
    s32 base = Break_Into_CPU == 2 ? 7 : Setup_Lv08(0);
    if (com_weak(wk)) base = 2;
    return emLevelRemake(base, 8, 0);
}

// The 20-step level of the reaction time and the combo wait.
static s32 com_level_20(PLW *wk, s16 row) {
    // CC_Value[0] is added to the clock level alone, not to the break-in's 19.
    s32 base = Break_Into_CPU == 2 ? 19 : Setup_Lv18(row) + CC_Value[0];
    if (com_weak(wk)) base = 2;
    return emLevelRemake(base, 20, 2);
}

// ---- Selectors -----------------------------------------------------------

// The selection tables by area A to D.
static const u8 (*const com_active[4])[8][32] = {Active_A_Unit_Data, Active_B_Unit_Data, Active_C_Unit_Data,
                                                  Active_D_Unit_Data};
static const u8 (*const com_sa_active[4])[4][32] = {SA_Active_A_Unit_Data, SA_Active_B_Unit_Data,
                                                     SA_Active_C_Unit_Data, SA_Active_D_Unit_Data};
static const u8 *const com_passive_tables[4] = {
    &Passive_A_Unit_Data_04[0][0][0][0], &Passive_B_Unit_Data_04[0][0][0][0], &Passive_C_Unit_Data_04[0][0][0][0],
    &Passive_D_Unit_Data_04[0][0][0][0]};

// An area outside 0 to 3 is treated as the farthest, which keeps the table look-ups in range.
static s16 com_area(s16 id) { return Area_Number[id] >= 0 && Area_Number[id] <= 3 ? Area_Number[id] : 3; }

// Picks the next script of the CPU's own initiative. When Check_SA_Active gives a row, the smaller
// tables replace the fighter's, using the 4-step level but the same random column.
void Select_Active(PLW *wk) {
    s16 id = wk->wu.id;
    s16 area = com_area(id);
    Lv = (s8)com_level_08(wk);
    Rnd = (s8)random_32_ex_com();
    s16 row = 0;
    if (Check_SA_Active(wk, &row)) {
        s32 lv = com_level_04(wk);
        Pattern_Index[id] = com_sa_active[area][row - 1][lv][Rnd];
        return;
    }
    Pattern_Index[id] = com_active[area][com_fighter_row(wk->player_number)][Lv][Rnd];
}

// Rows count from 1, with 0 for no special table, so the caller subtracts 1. It needs sa->ok at -1
// and depends on the fighter and the chosen art; row 9, for instance, gets 3 for art 0 and 2
// otherwise.
s32 Check_SA_Active(PLW *wk, s16 *pl_id) {
    s32 row = 0;
    if (wk->sa != nullptr && wk->sa->ok == -1) {
        s16 arts = wk->sa->kind_of_arts;
        switch (com_fighter_row(My_char[wk->wu.id])) {
        case 9:
            row = arts == 0 ? 3 : 2;
            break;
        case 3:
        case 10:
            row = arts == 2 ? 1 : 0;
            break;
        case 17:
            row = arts == 2 ? 4 : 0;
            break;
        default:
            break;
        }
    }
    *pl_id = (s16)row;
    return row;
}

// The projectile thresholds measure the distance for projectile triggers.
static s16 com_shell_area(s16 id) {
    s16 d = PL_Distance[id];
    if (d <= Shell_Separate_Area[id][0]) return 0;
    if (d <= Shell_Separate_Area[id][1]) return 1;
    if (d <= Shell_Separate_Area[id][2]) return 2;
    return 3;
}

// The reaction cell of a fighter, trigger, level and column; 255 where the
// trigger's row (the next one on the upper half of the 8-step scale) lies
// outside the area's table.
static u8 com_passive_cell(s16 area, s16 f, s16 trigger, s16 level, s16 column) {
    s32 t = area == 3 ? 16 : 32;
    // Levels 4 to 7 run on into the next trigger's four levels. In area D, with 16 triggers per
    // fighter, trigger 15 at level 4 would reach the next fighter's data, so it yields 255.
    if (trigger + (level >= 4 ? 1 : 0) >= t || level < 0 || level > 7) return 255;
    // For area A, fighter 1, trigger 9, level 5 and column 3 this is ((32 + 9) * 4 + 5) * 16 + 3 =
    // 2707, which is trigger 10 at level 1.
    return com_passive_tables[area][(((s32)f * t + trigger) * 4 + level) * 16 + (column & 15)];
}

// Turns the trigger in VS_Tech into a script and a delay. It returns 1 with mode 5 or 6 entered,
// or -1 with the mode unchanged, so callers must provide their own fallback.
s32 Select_Passive(PLW *wk) {
    s16 id = wk->wu.id;
    // Projectile triggers measure distance with their own thresholds, and the result stays in
    // Area_Number after the call.
    if (VS_Tech[id] == 11 || VS_Tech[id] == 30) Area_Number[id] = com_shell_area(id);
    Last_Attack_Counter[id] = Attack_Counter[id];
    Standing_Timer[id] = 0;
    // The bits above the low twelve select the level scale, so they are read before the mask below
    // removes them: 0x1009 means the 8-step scale and trigger 9.
    Devide_Level((s16)(VS_Tech[id] >> 12));
    if (com_weak(wk)) Lv = 1;
    VS_Tech[id] &= 0xFFF;
    // Must run before the look-up, because it sets Rnd and may change VS_Tech from 32 to 28.
    Setup_Random(wk);
    s16 area = com_area(id);
    u8 value = com_passive_cell(area, com_fighter_row(wk->player_number), VS_Tech[id], Lv, Rnd);
    if (value == 255) {
        Counter_Attack[id] = 0;
        Passive_Flag[id] = 0;
        Jump_Pass_Timer[id][area] = 120;
        return -1;
    }
    Pattern_Index[id] = value;
    Jump_Pass_Timer[id][area] = 0;
    Passive_Flag[id] = 1;
    CP_No[id][1] = CP_No[id][2] = CP_No[id][3] = 0;
    Timer_00[id] = (s16)Select_Reflection_Time(wk);
    // Triggers 19 and 25 react without delay, as does a drawn time of 0. Otherwise mode 5 counts
    // the time down, and Com_Before_Passive rewinds CP_Index later.
    if (VS_Tech[id] == 25 || VS_Tech[id] == 19 || Timer_00[id] == 0) {
        CP_No[id][0] = 6;
        CP_Index[id][0] = CP_Index[id][1] = CP_Index[id][2] = CP_Index[id][3] = 0;
    } else {
        CP_No[id][0] = 5;
    }
    return 1;
}

s32 Check_Dramatic(PLW *wk, s16 PL_id) {
    PLW *em = (PLW *)wk->wu.target_adrs;
    s32 dramatic = (wk->sa != nullptr && wk->sa->ok != 0) || wk->wu.vital_new <= 48 || em->wu.vital_new <= 48;
    // Setting bit 8 moves the draw into columns 8 to 15, so a 3 becomes 11. This applies when
    // sa->ok is nonzero or either side's vitality is 48 or less.
    return dramatic ? (Rnd | 8) : Rnd;
}

void Setup_Random(PLW *wk) {
    s16 id = wk->wu.id;
    if (VS_Tech[id] == 32) {
        Rnd = (s8)(random_16_com() & 7);
        VS_Tech[id] = 28;
        return;
    }
    Rnd = (s8)random_16_com();
    Rnd = (s8)Check_Dramatic(wk, id);
}

static s16 com_timing_row(PLW *wk) {
    return Break_Into_CPU == 1 || Break_Into_CPU == 2 ? 17 : com_fighter_row(wk->player_number);
}

// The threshold row follows the difficulty here, whereas Select_Combo_Speed uses row 8 throughout.
s32 Select_Reflection_Time(PLW *wk) {
    s32 column = random_32_com() & 31;
    s32 level = com_level_20(wk, com_difficulty());
    return Reflection_Speed_Unit_Data[com_timing_row(wk)][level][column];
}

s32 Select_Combo_Speed(PLW *wk) {
    s32 column = random_32_com() & 31;
    s32 level = com_level_20(wk, 8);
    Lv = (s8)level;
    return Combo_Speed_Unit_Data[com_timing_row(wk)][level][column];
}

void Check_First_Menu(PLW *wk) {
    s16 id = wk->wu.id;
    // The first script step gets a fixed 1; later steps draw their speed, which also overwrites
    // Lv.
    Combo_Speed[id] = (s8)(CP_Index[id][0] == 0 ? 1 : Select_Combo_Speed(wk));
}

s32 Setup_VS_Catch_Data(PLW *wk) { return VS_Catch_Data[com_level_08(wk)]; }

s32 Setup_LP_Data(PLW *wk) {
    s32 level = com_level_08(wk);
    return LOOK_POSITION_Data[level][random_32_com() & 31];
}

s32 Setup_WT_Data(PLW *wk) {
    s32 level = com_level_04(wk);
    return Wait_Time_Data[level][random_16_com() & 7];
}

s32 Setup_EM_Rank_Index(PLW *wk) { return EM_Rank != 0 ? 17 : com_fighter_row(wk->player_number); }

// Draws one of four follow-up scripts with the weights of row Rnd_Type. Next_Action is the mode to
// enter, and a drawn menu of 255 means no follow-up.
void Com_Random_Select(PLW *wk, s16 Next_Action, s16 Menu_00, s16 Menu_01, s16 Menu_02, s16 Menu_03,
                       s16 Rnd_Type) {
    s16 id = wk->wu.id;
    const s16 menus[4] = {Menu_00, Menu_01, Menu_02, Menu_03};
    // The kind comes from the program's own scripts: outside the table they are wrong.
    if (Rnd_Type < 0 || Rnd_Type > 5) {
        ks_fatal("CPU side %d: %s argument %d outside its table (fighter %d, mode %d, script %d, step %d)", id,
                 "Com_Random_Select", Rnd_Type, wk->player_number, CP_No[id][0], Pattern_Index[id], CP_Index[id][0]);
    }
    s16 m = menus[Com_Rnd_Select_Data[Rnd_Type][random_16_com() & 15] & 3];
    Lever_Buff[id] = Lever_LR[id];
    if (m == 255) {
        // If a guard or parry takes over, its new state must be left alone; otherwise the script
        // jumps to step 255.
        if (Check_Guard(wk) == 0) {
            CP_Index[id][0] = 255;
            CP_Index[id][1] = CP_Index[id][2] = CP_Index[id][3] = 0;
        }
        return;
    }
    Disposal_Again[id] = 1;
    // Mode 1 goes through Next_Be_Free, and the drawn script number is dropped.
    if (Next_Action == 1) {
        Next_Be_Free(wk);
        return;
    }
    CP_No[id][0] = (u8)Next_Action;
    Pattern_Index[id] = (u16)m;
    CP_Index[id][0] = CP_Index[id][1] = CP_Index[id][2] = CP_Index[id][3] = 0;
}
