// Weak stand-ins for the fighter engine (subsystem 4) until their real
// definitions are written. Each answers as its callers rely on (0, -1 or
// nothing). The change that writes a real function deletes its stand-in here.
#include "pending/pending.h"

// Game globals of the fighter engine, zero until their owners define them.
#include "PLS02.h"
KS_PENDING s16 Random_ix16, Random_ix32, Random_ix16_ex, Random_ix32_ex;
KS_PENDING s16 Random_ix16_com, Random_ix32_com, Random_ix16_ex_com, Random_ix32_ex_com;
KS_PENDING s16 Random_ix16_bg;

// Calls whose owners are not built yet.
#include "CHARID.h"
#include "CHARSET.h"
#include "CMD_MAIN.h"

KS_PENDING WORK *set_char_base_data(WORK *wk) { return wk; }
KS_PENDING void set_jugde_area(WORK *wk) {}
KS_PENDING void cmd_init(PLW *wk) {}
