// Weak stand-ins for the cpu opponent control (subsystem 9) until their real
// definitions are written. Each answers as its callers rely on (0, -1 or
// nothing). The change that writes a real function deletes its stand-in here.
#include "pending/pending.h"

#include "CPU.h"

// The reaction selection: no reaction anywhere until its tables are written.
static const u8 pending_passive[3][20][32][4][16] = {};
static const u8 pending_passive_d[20][16][4][16] = {};
KS_PENDING const u8 (&Passive_A_Unit_Data_04)[20][32][4][16] = pending_passive[0];
KS_PENDING const u8 (&Passive_B_Unit_Data_04)[20][32][4][16] = pending_passive[1];
KS_PENDING const u8 (&Passive_C_Unit_Data_04)[20][32][4][16] = pending_passive[2];
KS_PENDING const u8 (&Passive_D_Unit_Data_04)[20][16][4][16] = pending_passive_d;

// Tables of the script library, zero until their owners define them.
KS_PENDING u8 Karrow_Data[4][16];
KS_PENDING s8 Rapid_SA_Data[8][8];
KS_PENDING u16 Rolling_Lv_Data[2][9];
KS_PENDING s32 Vorlo_Check_Data[20][2];
KS_PENDING s16 Correct_VS_Air_Data[20];

// The modes 2 to 15 and the step-library routines the spine calls.
KS_PENDING void Com_Active(struct PLW *wk) {}
KS_PENDING void Com_Before_Follow(struct PLW *wk) {}
KS_PENDING void Com_Follow(struct PLW *wk) {}
KS_PENDING void Com_Before_Passive(struct PLW *wk) {}
KS_PENDING void Com_Passive(struct PLW *wk) {}
KS_PENDING void Com_Guard(struct PLW *wk) {}
KS_PENDING void Com_VS_Shell(struct PLW *wk) {}
KS_PENDING void Com_Guard_VS_Shell(struct PLW *wk) {}
KS_PENDING void Com_Damage(struct PLW *wk) {}
KS_PENDING void Com_Float(struct PLW *wk) {}
KS_PENDING void Com_Flip(struct PLW *wk) {}
KS_PENDING void Com_Caught(struct PLW *wk) {}
KS_PENDING void Com_Wait_Lie(struct PLW *wk) {}
KS_PENDING void Com_Catch(struct PLW *wk) {}
KS_PENDING s32 Check_Guard(struct PLW *wk) { return 0; }
KS_PENDING s32 Setup_Next_Stand_Timer(struct PLW *wk) { return 0; }
KS_PENDING s32 Setup_Next_Squat_Timer(struct PLW *wk) { return 0; }
KS_PENDING void Ck_Distance(struct PLW *wk) {}
KS_PENDING s16 Ck_Area(struct PLW *wk) { return 0; }
