/*
 * Prepares a minimal fighter pair; the clearing comes first because it would wipe the targets set
 * after it.
 */
#include "facing_fighters.h"

#include <string.h>

#include "EFFECT.h"

void fighters_face_each_other(void) {
    effect_work_init();
    memset(plw, 0, sizeof plw);
    for (s16 side = 0; side < 2; side++) {
        WORK *w = &plw[side].wu;
        w->be_flag = 1;
        w->work_id = 1;
        w->id = side;
        w->target_adrs = &plw[side ^ 1].wu;
    }
}
