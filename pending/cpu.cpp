// Weak stand-ins for the cpu opponent control (subsystem 9) until their real
// definitions are written. Each answers as its callers rely on (0, -1 or
// nothing). The change that writes a real function deletes its stand-in here.
#include "pending/pending.h"

#include "CPU.h"
#include "Com_Sub.h"

// The fighters' own-initiative, follow-up and anti-projectile scripts: until
// they are written each ends at once, as an empty script does, so a side
// leaves the script mode on its first call.
KS_PENDING void Computer00(struct PLW *wk) { Next_Be_Free(wk); }
KS_PENDING void Computer01(struct PLW *wk) { Next_Be_Free(wk); }
KS_PENDING void Computer02(struct PLW *wk) { Next_Be_Free(wk); }
KS_PENDING void Computer03(struct PLW *wk) { Next_Be_Free(wk); }
KS_PENDING void Computer04(struct PLW *wk) { Next_Be_Free(wk); }
KS_PENDING void Computer05(struct PLW *wk) { Next_Be_Free(wk); }
KS_PENDING void Computer06(struct PLW *wk) { Next_Be_Free(wk); }
KS_PENDING void Computer07(struct PLW *wk) { Next_Be_Free(wk); }
KS_PENDING void Computer08(struct PLW *wk) { Next_Be_Free(wk); }
KS_PENDING void Computer09(struct PLW *wk) { Next_Be_Free(wk); }
KS_PENDING void Computer10(struct PLW *wk) { Next_Be_Free(wk); }
KS_PENDING void Computer11(struct PLW *wk) { Next_Be_Free(wk); }
KS_PENDING void Computer12(struct PLW *wk) { Next_Be_Free(wk); }
KS_PENDING void Computer13(struct PLW *wk) { Next_Be_Free(wk); }
KS_PENDING void Computer14(struct PLW *wk) { Next_Be_Free(wk); }
KS_PENDING void Computer15(struct PLW *wk) { Next_Be_Free(wk); }
KS_PENDING void Computer16(struct PLW *wk) { Next_Be_Free(wk); }
KS_PENDING void Computer17(struct PLW *wk) { Next_Be_Free(wk); }
KS_PENDING void Computer18(struct PLW *wk) { Next_Be_Free(wk); }
KS_PENDING void Computer19(struct PLW *wk) { Next_Be_Free(wk); }
KS_PENDING void Follow02(struct PLW *wk) { Next_Be_Free(wk); }
KS_PENDING void Decide_Follow_Menu(struct PLW *wk) {}
KS_PENDING void Shell00(struct PLW *wk) { Next_Be_Free(wk); }
KS_PENDING void Shell01(struct PLW *wk) { Next_Be_Free(wk); }
KS_PENDING void Shell03(struct PLW *wk) { Next_Be_Free(wk); }
KS_PENDING void Shell04(struct PLW *wk) { Next_Be_Free(wk); }
KS_PENDING void Shell05(struct PLW *wk) { Next_Be_Free(wk); }
KS_PENDING void Shell07(struct PLW *wk) { Next_Be_Free(wk); }
KS_PENDING void Shell11(struct PLW *wk) { Next_Be_Free(wk); }
KS_PENDING void Shell12(struct PLW *wk) { Next_Be_Free(wk); }
KS_PENDING void Shell13(struct PLW *wk) { Next_Be_Free(wk); }
KS_PENDING void Shell14(struct PLW *wk) { Next_Be_Free(wk); }

