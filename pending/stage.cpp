// Weak stand-ins for the stage and battle screen (subsystem 5) until their real
// definitions are written. Each answers as its callers rely on (0, -1 or
// nothing). The change that writes a real function deletes its stand-in here.
#include "pending/pending.h"

#include "Source/Game/sc_sub.h"

KS_PENDING void xb_SetScreenShotColor(uint32_t colour) {}

#include "Source/Game/bg.h"

KS_PENDING void Scrn_Renew(void) {}
KS_PENDING void Irl_Family(void) {}
KS_PENDING void Irl_Scrn(void) {}
