// Effect F8: the second parry sign; it also ends on the hit marks' kill flag.
#include "efff8.h"

#include "MTRANS.h"
#include "eff02.h"
#include "effc7.h"

s32 effect_F8_init(PLW *wk, s16 variant) { return parry_sign_init(wk, variant, 158); }

void effect_F8_move(WORK_Other *ewk) {
    if (ewk->wu.routine_no[0] == 0) {
        parry_sign_setup(ewk, paring_b_mark_data, 3);
        return;
    }
    sign_run(ewk, 1, sort_push_request);
}
