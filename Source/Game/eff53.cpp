// Effect 53: the invisible controller of a sign that lights and goes dark
// every 30 frames six times, then stays dark for a while. Its timers run
// only on frames of the special-art roll, which nothing raises, so as things
// stand the sign never lights.
#include "eff53.h"

#include "Manage.h"
#include "OBJPOS.h"
#include "PLS02.h"
#include "eff54.h"
#include "stage_obj.h"

enum { BLINK = 30, DARK_PHASES = 5 };
enum { S_WAIT = 0, S_BLINK = 1 };

s32 effect_53_init(void) {
    WORK *w = stage_obj_pull(4, 53, nullptr);
    if (!w) return -1;
    if (effect_54_init(w) != 0) return -1;
    return 0;
}

void effect_53_move(WORK_Other *wk) {
    WORK *w = &wk->wu;
    if (obr_no_disp_check() || !EXE_obroll || stage_obj_frozen()) return;
    switch (w->routine_no[0]) {
    case S_WAIT:
        if (--w->old_rno[2] > 0) return;
        w->old_rno[0] = BLINK;
        w->old_rno[1] = 0;
        w->disp_flag = 1;
        w->routine_no[0] = S_BLINK;
        return;
    case S_BLINK:
        if (--w->old_rno[0] > 0) return;
        w->old_rno[0] = BLINK;
        w->disp_flag ^= 1;
        if (w->disp_flag || ++w->old_rno[1] <= DARK_PHASES) return;
        w->old_rno[2] = eff53_vanish_time[random_16() & 7];
        w->routine_no[0] = S_WAIT;
        return;
    default: push_effect_work(w); return;
    }
}
