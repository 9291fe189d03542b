// Weak stand-ins for the cpu reaction scripts (subsystem 10) until their real
// definitions are written. Each answers as its callers rely on (0, -1 or
// nothing). The change that writes a real function deletes its stand-in here.
#include "pending/pending.h"

// Reaction tables of fighters not written yet: no slot, so the dispatcher
// ends the script at once.
#include "passive.h"
KS_PENDING PASSIVE_SCRIPT Passive10_Tbl[0];
KS_PENDING PASSIVE_STEP Passive10_Step[0];
KS_PENDING PASSIVE_SCRIPT Passive11_Tbl[0];
KS_PENDING PASSIVE_STEP Passive11_Step[0];
KS_PENDING PASSIVE_SCRIPT Passive12_Tbl[0];
KS_PENDING PASSIVE_STEP Passive12_Step[0];
KS_PENDING PASSIVE_SCRIPT Passive13_Tbl[0];
KS_PENDING PASSIVE_STEP Passive13_Step[0];
KS_PENDING PASSIVE_SCRIPT Passive14_Tbl[0];
KS_PENDING PASSIVE_STEP Passive14_Step[0];
KS_PENDING PASSIVE_SCRIPT Passive15_Tbl[0];
KS_PENDING PASSIVE_STEP Passive15_Step[0];
KS_PENDING PASSIVE_SCRIPT Passive16_Tbl[0];
KS_PENDING PASSIVE_STEP Passive16_Step[0];
KS_PENDING PASSIVE_SCRIPT Passive17_Tbl[0];
KS_PENDING PASSIVE_STEP Passive17_Step[0];
KS_PENDING PASSIVE_SCRIPT Passive18_Tbl[0];
KS_PENDING PASSIVE_STEP Passive18_Step[0];
KS_PENDING PASSIVE_SCRIPT Passive19_Tbl[0];
KS_PENDING PASSIVE_STEP Passive19_Step[0];
