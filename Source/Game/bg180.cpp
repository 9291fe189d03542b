// The program of stage 18: layer 1 the camera with its chase run apart,
// layer 0 following, layer 2 placing itself.
#include "bg000.h"
#include "bg_sub.h"
#include "eff05.h"
#include "eff06.h"
#include "eff22.h"
#include "eff44.h"

static void layer1_objects(void) {
    effect_05_init();
    effect_06_init();
    effect_22_init();
    effect_44_init(4);
}

static const BG_EXTRA layer2 = {2, 512, 57344, 57344, 240};

void BG180(void) {
    bgw_ptr = &bg_w.bgw[1];
    if (bgw_ptr->r_no_0 == 0) {
        bg_std_init(bgw_ptr, 512);
        layer1_objects();
    } else {
        bg_base_x_move_check();
        bg_base_y_move_check();
        bg_chase_move();
    }
    bg_follow_layer(0, 512, NULL);
    bg_extra_layer(&layer2);
    bg_program_end();
}
