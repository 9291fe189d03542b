// Weak stand-ins for the cpu opponent control (subsystem 9) until their real
// definitions are written. Each answers as its callers rely on (0, -1 or
// nothing). The change that writes a real function deletes its stand-in here.
#include "pending/pending.h"

#include "CPU.h"
#include "Com_Sub.h"

// The modes 2 to 15 and the step-library routines the spine calls.
KS_PENDING void Com_Active(struct PLW *wk) {}
KS_PENDING void Com_Before_Follow(struct PLW *wk) {}
KS_PENDING void Com_Follow(struct PLW *wk) {}
KS_PENDING void Com_Before_Passive(struct PLW *wk) {}
KS_PENDING void Com_Passive(struct PLW *wk) {}
KS_PENDING void Com_VS_Shell(struct PLW *wk) {}

// The reaction and defence tests, and the step library's special-move input.
KS_PENDING s32 Check_Shell_Another_in_Flip(struct PLW *) { return 0; }
KS_PENDING void Check_Rapid(struct PLW *, s16) {}
KS_PENDING s32 Command_Type_01(struct PLW *, s16, s16) { return 0; }
KS_PENDING void Rapid_Sub(struct PLW *) {}

// The step primitives of the CPU scripts: a step that does nothing.
#include "com_step.h"
KS_PENDING void Command_Attack(struct PLW *, s16, u16, s16, s16) {}
KS_PENDING void J_Command_Attack(struct PLW *, s16, u16, s16, s16) {}
KS_PENDING void Rapid_Command_Attack(struct PLW *, s16, u16, s16, u16) {}
KS_PENDING void Check_Store_Lever(struct PLW *, u16, s16, s16) {}
KS_PENDING void Setup_KARROW_LEVEL(struct PLW *) {}
KS_PENDING void Push_Shot(struct PLW *, s16) {}
KS_PENDING void Jump_Attack(struct PLW *, s16, s16, u16, s16) {}
KS_PENDING void Hi_Jump_Attack(struct PLW *, s16, s16, u16, s16) {}
KS_PENDING void Jump_Attack_Term(struct PLW *, s16, s16, s16, u16, s16, s16, s16, s16) {}
KS_PENDING void Hi_Jump_Attack_Term(struct PLW *, s16, s16, s16, u16, s16, s16, s16, u16) {}
KS_PENDING void Jump_Command_Attack_Term(struct PLW *, s16, u16, s16, s16, s16, s16, s16, s16, s16, u16) {}
KS_PENDING void Hi_Jump_Command_Attack_Term(struct PLW *, s16, u16, s16, s16, s16, s16, s16, s16, s16, u16) {}
KS_PENDING void KAMBU_JA_Term(struct PLW *, s16, s16, s16, s16, s16, s16, u16, s16, s16, u16) {}
KS_PENDING void KAMBU_HJA_Term(struct PLW *, s16, s16, s16, s16, s16, s16, u16, s16, s16, u16) {}
KS_PENDING void KAMBU_JCA_Term(struct PLW *, s16, s16, s16, s16, s16, s16, u16, s16, s16, s16, s16, u16) {}
KS_PENDING void KAMBU_HJCA_Term(struct PLW *, s16, s16, s16, s16, s16, s16, u16, s16, s16, s16, s16, u16) {}

// The reaction triggers and guard tests the step primitives call.
KS_PENDING s32 Check_Passive(struct PLW *) { return 0; }
KS_PENDING s32 Check_Diagonal_Shell(struct PLW *) { return 0; }
