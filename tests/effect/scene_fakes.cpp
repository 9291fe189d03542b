/*
 * Runs lists, resets scene state and looks up works by effect number; sf_count relies on sf_find
 * answering null past the last match.
 */
#include "scene_fakes.h"

#include <string.h>

#include "Manage.h"
#include "OBJPOS.h"
#include "appear.h"
#include "bg.h"
#include "effect_sets.h"
#include "sound.h"


void sf_passes(s16 list, int n) {
    for (int i = 0; i < n; i++) move_effect_work(list);
}

void sf_reset(void) {
    ef_reset();
    EXE_obroll = 0;
    demo_car_flag[0] = demo_car_flag[1] = 0;
    Appear_car_stop[0] = Appear_car_stop[1] = 0;
    for (int s = 0; s < 2; s++) plw[s].wu.my_family = 2;
}

WORK *sf_find(s16 id, int nth) {
    for (int i = 0; i < 128; i++) {
        WORK *w = EFFECT_SLOT(i);
        // nth drops only on a match, since the earlier tests short-circuit: nth 1 skips one work
        // and answers the second.
        if (w->be_flag && w->id == id && nth-- == 0) return w;
    }
    return nullptr;
}

int sf_count(s16 id) {
    int n = 0;
    while (sf_find(id, n)) n++;
    return n;
}

int sf_x(const WORK *w) { return w->xyz[0].disp.pos; }
int sf_y(const WORK *w) { return w->xyz[1].disp.pos; }
