// The program of stage 14: layer 1 the camera, layers 0 and 2 following
// (layer 2 textured, at its own ratio).
#include "bg000.h"
#include "eff06.h"
#include "eff12.h"

static void layer1_objects(void) {
    bg_app = 0;
    effect_06_init();
    effect_12_init(0);
}

void BG140(void) {
    bg_base_layer(1, 512, layer1_objects);
    bg_follow_layer(0, 512, NULL);
    BGW *l2 = &bg_w.bgw[2];
    if (l2->r_no_0 == 0) {
        l2->speed_x = 40960;
        l2->speed_y = 57344;
    }
    bg_follow_layer(2, 512, NULL);
    bg_program_end();
}
