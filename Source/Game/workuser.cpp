// The CPU's per-side state and the bonus stages' state. All of it is plain
// game data, saved and restored with every snapshot; nothing is allocated.
#include "CPU.h"

// Only defines storage; no code here acts on it. Arrays whose first size is 2 keep one entry per
// side, so the two sides' states stay apart, and a second size gives several slots within a side.
// Having static storage, everything starts at zero.
u8 CPU_Rec[2];
u8 CPU_Time_Lag[2];
u8 CP_No[2][4];
u8 CP_Index[2][8];
u16 Pattern_Index[2];
s16 Last_Pattern_Index[2];
s16 Return_CP_No[2];
s16 Return_CP_Index[2];
s16 Return_Pattern_Index[2];
s8 Disposal_Again[2];
s16 Timer_00[2];
s16 Timer_01[2];
s8 Combo_Speed[2];
s16 Term_No[2];
u16 M_Lv[2];
s16 Tech_Index[2];
// Points at data held elsewhere and is null until set.
const s16 *Tech_Address[2];
s8 Rapid_No[2][4];
s16 Rapid_Index[2];
u16 KARROW_No[2];
u8 KARROW_Term[2];
u8 Stock_Hit_Flag[2];

u16 Lever_Buff[2];
u16 Lever_LR[2];
u16 Free_Lever[2];
u16 Lever_Pool[2];
u16 Lever_Squat[2];
u16 Lever_Store[2][3];
u16 Resume_Lever[2][20];

s16 PL_Distance[2];
s16 Area_Number[2];
s16 Separate_Area[2][3];
s16 Shell_Separate_Area[2][3];
s16 Com_Width_Data[2];
s8 Attack_Flag[2];
s16 Attack_Counter[2];
s16 Last_Attack_Counter[2];
s8 Attack_Count_No0[2];
u8 Type_of_Attack[2];
u8 Attack_Count_Buff[2][4];
u8 Attack_Count_Index[2];
u8 Reset_Timer[2];
s8 Lie_Flag[2];

s16 VS_Tech[2];
s8 Counter_Attack[2];
s8 Passive_Flag[2];
s8 Limited_Flag[2];
s8 Pierce_Menu[2];
s8 Jump_Pass_Timer[2][4];
s8 Standing_Timer[2];
s8 Standing_Master_Timer[2];
u8 Squat_Timer[2];
u8 Squat_Master_Timer[2];
s8 Guard_Flag[2];
u16 Guard_Type[2];
s16 Guard_Counter[2];
s8 Flip_Flag[2];
u8 Flip_Counter[2];
s8 Receive_Flag[2];
// Also a borrowed pointer, null at start.
struct WORK_Other *Shell_Address[2];
s8 Shell_Ignore_Timer[2];
s8 Before_Jump[2];
s8 Before_Look[2];
s8 Continue_Menu[2];
s16 Last_Eftype[2];
u8 Bullet_No[2];
u8 Bullet_Counter[2];

// The values from here to Rnd exist once, shared by both sides.
s8 Passive_Mode;
s8 PASSIVE_X;
u8 Weak_PL;
s8 Lv;
s8 Rnd;

u8 bbbs_type;
// Four routine numbers for one bonus stage, not one per side.
s16 Bonus_Stage_RNO[4];
s16 Bonus_Stage_Tix;
