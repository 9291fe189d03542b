// Weak stand-ins for the cpu opponent control (subsystem 9) until their real
// definitions are written. Each answers as its callers rely on (0, -1 or
// nothing). The change that writes a real function deletes its stand-in here.
#include "pending/pending.h"

// Game globals of the CPU control, zero until their owners define them.
#include "CPU.h"
KS_PENDING u8 CPU_Rec[2];
KS_PENDING u8 CPU_Time_Lag[2];
KS_PENDING u8 CP_No[2][4];
KS_PENDING u8 CP_Index[2][8];
KS_PENDING u16 Pattern_Index[2];
KS_PENDING u16 M_Lv[2];
KS_PENDING u16 Lever_Buff[2];
KS_PENDING u16 Lever_LR[2];
KS_PENDING u16 Free_Lever[2];
KS_PENDING u16 Lever_Pool[2];
KS_PENDING u16 Lever_Squat[2];
KS_PENDING u16 Lever_Store[2][3];
KS_PENDING u16 Resume_Lever[2][20];
KS_PENDING s8 Disposal_Again[2];
KS_PENDING s8 Pierce_Menu[2];
KS_PENDING s8 Counter_Attack[2];
KS_PENDING s8 Passive_Flag[2];
KS_PENDING s8 Before_Jump[2];
KS_PENDING s8 Before_Look[2];
KS_PENDING s8 Continue_Menu[2];
KS_PENDING s8 Flip_Flag[2];
KS_PENDING s8 Limited_Flag[2];
KS_PENDING u8 Stock_Hit_Flag[2];
KS_PENDING s8 Combo_Speed[2];
KS_PENDING s8 Lie_Flag[2];
KS_PENDING s8 Attack_Flag[2];
KS_PENDING s8 Guard_Flag[2];
KS_PENDING s8 Receive_Flag[2];
KS_PENDING s8 Shell_Ignore_Timer[2];
KS_PENDING u16 Guard_Type[2];
KS_PENDING u16 KARROW_No[2];
KS_PENDING s16 Timer_00[2];
KS_PENDING s16 Term_No[2];
KS_PENDING s16 Area_Number[2];
KS_PENDING s16 PL_Distance[2];
KS_PENDING s16 VS_Tech[2];
KS_PENDING s16 Com_Width_Data[2];
KS_PENDING s16 Separate_Area[2][3];
KS_PENDING s16 Shell_Separate_Area[2][3];
KS_PENDING s16 Return_CP_No[2];
KS_PENDING s16 Return_CP_Index[2];
KS_PENDING s16 Return_Pattern_Index[2];
KS_PENDING s16 Last_Eftype[2];
KS_PENDING s8 Passive_Mode;
KS_PENDING u8 Weak_PL;
KS_PENDING u8 Pattern_Insurance_Data[20][4];
KS_PENDING u8 Passive_A_Unit_Data_04[20][32][4][16];
KS_PENDING u8 Passive_B_Unit_Data_04[20][32][4][16];
KS_PENDING u8 Passive_C_Unit_Data_04[20][32][4][16];
KS_PENDING u8 Passive_D_Unit_Data_04[20][16][4][16];
KS_PENDING u8 Com_Rnd_Select_Data[6][16];
KS_PENDING s8 Guard_Data[20][11][16];
KS_PENDING s16 Hit_Range_Data[34];
KS_PENDING s8 PL_Damage_Data[50];
KS_PENDING s8 PL_Blow_Off_Data[27];
KS_PENDING u16 Power_Lv_Data[4];
KS_PENDING s16 Back_Jump_Data[20];
KS_PENDING u8 Karrow_Data[4][16];
KS_PENDING s8 Rapid_SA_Data[8][8];
KS_PENDING u16 Rolling_Lv_Data[2][9];
KS_PENDING s32 Vorlo_Check_Data[20][2];
KS_PENDING s16 Correct_VS_Air_Data[20];
KS_PENDING u8 bbbs_type;
KS_PENDING s16 Bonus_Stage_RNO[4];
#include "CPU.h"
KS_PENDING s16 Setup_Lv10(s16 xx) { return 0; }

KS_PENDING void bbbs_com_initialize(void) {}
KS_PENDING void makeup_bonus_game_level(s16 PL_id) {}
