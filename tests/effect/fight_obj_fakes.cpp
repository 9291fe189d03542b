/*
 * Places both fighters for a fight-object test and finds the works that such a test creates.
 */
#include "fight_obj_fakes.h"

#include <string.h>

#include "bg.h"
#include "sel_pl.h"

void fo_reset(void) {
    hf_reset();
    hf_overlap = 0;
    for (int s = 0; s < 2; s++) {
        WORK *w = &plw[s].wu;
        w->rl_flag = (s8)(s == 0);
        w->xyz[0].disp.pos = w->position_x = (s16)(200 + 200 * s);
        w->xyz[1].disp.pos = w->position_y = 0;
        w->position_z = 20;
        w->my_col_code = (s16)(s * 16);
        My_char[s] = (u8)s;
    }
    bg_w.bgw[1].wxy[0].disp.pos = 400;
    bg_w.stage = 0;
    // Flights last until they land or leave the screen.
    for (int a : {117, 118, 119, 124}) ef_anims[a] = {{255, 0, 0}};
}

WORK_Other *fo_find(s16 id, int nth) {
    for (int i = 0; i < 128; i++) {
        WORK *w = EFFECT_SLOT(i);
        // Only live works with this id use up nth, so nth 1 skips the first match and returns the
        // second.
        if (w->be_flag && w->id == id && nth-- == 0) return (WORK_Other *)w;
    }
    return nullptr;
}
