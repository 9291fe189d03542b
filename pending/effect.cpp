// Weak stand-ins for the effect objects (subsystem 6) until their real
// definitions are written. Each answers as its callers rely on (0, -1 or
// nothing). The change that writes a real function deletes its stand-in here.
#include "pending/pending.h"

#include "EFFECT.h"
#include "eff01.h"
#include "effe3.h"
#include "effe4.h"
#include "effe5.h"
#include "effj7.h"
#include "effk5.h"

KS_PENDING void effect_work_list_init(s16 list, s16 kind) {}
KS_PENDING s32 effect_01_init(PLW *wk, s16 place) { return -1; }
KS_PENDING s32 effect_K5_init(PLW *wk) { return -1; }
KS_PENDING s32 effect_J7_init(PLW *wk) { return 0; }
KS_PENDING s32 effect_E5_init(PLW *wk) { return -1; }
KS_PENDING s32 effect_E3_init(PLW *wk) { return -1; }
KS_PENDING s32 effect_E4_init(PLW *wk) { return -1; }
