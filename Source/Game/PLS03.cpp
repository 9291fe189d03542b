// Action selection: the throw-escape input.
#include "PLS03.h"

#include "CMD_MAIN.h"
#include "PLCNT.h"

s32 check_nagenuke_cmd(PLW *wk) {
    if (wk->spmv_ng_flag2 & 0x400) return 0;
    if (wk->cat_break_reserve) return 1;
    const WORK_CP *cp = wk->cp;
    if (cp == nullptr) return 0;
    if ((wk->spmv_ng_flag2 & 0x800) && (cp->sw_new & 3)) return 0;
    if (cp->sw_now & 0x660) return 0;
    return cp->ca14 != 0;
}
