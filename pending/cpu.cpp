// Weak stand-ins for the cpu opponent control (subsystem 9) until their real
// definitions are written. Each answers as its callers rely on (0, -1 or
// nothing). The change that writes a real function deletes its stand-in here.
#include "pending/pending.h"

// Game globals of the CPU control, zero until their owners define them.
#include "CPU.h"
KS_PENDING u8 CPU_Rec[2];
KS_PENDING u8 CPU_Time_Lag[2];
