// CPU opponent control: the per-side CPU state, its data tables and the
// flags it shares with the replay recorder.
#pragma once
#include "types.h"

// Per side: this frame's word was handed to the replay recorder; deferral flag.
extern u8 CPU_Rec[2];
extern u8 CPU_Time_Lag[2];

// Per side: the CPU's mode and its sub-states.
extern u8 CP_No[2][4];
// Per side: step of the running script and sub-steps.
extern u8 CP_Index[2][8];
// Number of the running script.
extern u16 Pattern_Index[2];
// Pad word of the next target-combo input.
extern u16 M_Lv[2];
// The pad word of this frame.
extern u16 Lever_Buff[2];
// The held lever.
extern u16 Lever_LR[2];
extern u16 Free_Lever[2];
extern u16 Lever_Pool[2];
extern u16 Lever_Squat[2];
// Frames held down, forward, back.
extern u16 Lever_Store[2][3];
// The last 20 pad words.
extern u16 Resume_Lever[2][20];
// Per-side step flags.
extern s8 Disposal_Again[2];
extern s8 Pierce_Menu[2];
extern s8 Counter_Attack[2];
extern s8 Passive_Flag[2];
extern s8 Before_Jump[2];
extern s8 Before_Look[2];
extern s8 Continue_Menu[2];
extern s8 Flip_Flag[2];
extern s8 Limited_Flag[2];
extern u8 Stock_Hit_Flag[2];
extern s8 Combo_Speed[2];
extern s8 Lie_Flag[2];
extern s8 Attack_Flag[2];
extern s8 Guard_Flag[2];
extern s8 Receive_Flag[2];
extern s8 Shell_Ignore_Timer[2];
// Guard lever kind of the running guard.
extern u16 Guard_Type[2];
// Fighter 2's charged super art.
extern u16 KARROW_No[2];
// Step timer.
extern s16 Timer_00[2];
// First-call marker of the exit tests.
extern s16 Term_No[2];
// Distance band 0 to 3.
extern s16 Area_Number[2];
// Distance to the opponent.
extern s16 PL_Distance[2];
// Trigger number of the current reaction.
extern s16 VS_Tech[2];
// The fighter's body width.
extern s16 Com_Width_Data[2];
// Area thresholds.
extern s16 Separate_Area[2][3];
extern s16 Shell_Separate_Area[2][3];
// Return point saved for a target combo.
extern s16 Return_CP_No[2];
extern s16 Return_CP_Index[2];
extern s16 Return_Pattern_Index[2];
// Target-combo link last used.
extern s16 Last_Eftype[2];
// Shared by both sides.
extern s8 Passive_Mode;
// The side that plays at the weak level.
extern u8 Weak_PL;
// Largest script number per fighter and kind.
extern u8 Pattern_Insurance_Data[20][4];
// Reaction script by fighter, trigger, level, random.
extern u8 Passive_A_Unit_Data_04[20][32][4][16];
extern u8 Passive_B_Unit_Data_04[20][32][4][16];
extern u8 Passive_C_Unit_Data_04[20][32][4][16];
extern u8 Passive_D_Unit_Data_04[20][16][4][16];
// Branch distributions.
extern u8 Com_Rnd_Select_Data[6][16];
// Guard chances.
extern s8 Guard_Data[20][11][16];
// Reach by range class.
extern s16 Hit_Range_Data[34];
// Marks by normal sub-state.
extern s8 PL_Damage_Data[50];
// Marks by damage sub-state.
extern s8 PL_Blow_Off_Data[27];
extern u16 Power_Lv_Data[4];
// Room needed for a back jump.
extern s16 Back_Jump_Data[20];
extern u8 Karrow_Data[4][16];
extern s8 Rapid_SA_Data[8][8];
// Rotation levers.
extern u16 Rolling_Lv_Data[2][9];
extern s32 Vorlo_Check_Data[20][2];
// At-most limit correction by the opponent's fighter.
extern s16 Correct_VS_Air_Data[20];
// Table set of the ball stage.
extern u8 bbbs_type;
// Bonus stage phase and sub-step.
extern s16 Bonus_Stage_RNO[4];

// The CPU level 0..9 from Control_Time (callers pass 0).
s16 Setup_Lv10(s16 xx);
// CPU level thresholds per difficulty row; the last column bounds the operating clock.
extern const u16 Level_18_Data[9][17];
void bbbs_com_initialize(void);
void makeup_bonus_game_level(s16 PL_id);
