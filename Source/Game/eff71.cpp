// Effect 71: an invisible spawner of effect 72 pairs at random intervals.
#include "eff71.h"

#include "OBJPOS.h"
#include "PLS02.h"
#include "eff72.h"
#include "stage_obj.h"

enum { S_WAIT = 0, S_SPAWNED = 1 };

s32 effect_71_init(void) { return stage_obj_pull(4, 71, nullptr) ? 0 : -1; }

// A pair the pool refuses is simply missing; the next cycle tries again.
void effect_71_move(WORK_Other *wk) {
    WORK *w = &wk->wu;
    if (obr_no_disp_check() || stage_obj_frozen()) return;
    switch (w->routine_no[0]) {
    case S_WAIT:
        if (--w->old_rno[0] > 0) return;
        w->routine_no[0] = S_SPAWNED;
        effect_72_init(w, 0);
        effect_72_init(w, 1);
        return;
    case S_SPAWNED:
        w->old_rno[0] = eff71_time_tbl[random_16() & 7];
        w->routine_no[0] = S_WAIT;
        return;
    default: push_effect_work(w); return;
    }
}
