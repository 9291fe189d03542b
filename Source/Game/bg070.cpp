// The program of stage 7: layer 1 the camera, layers 0 and 2 following from
// a raised start, layer 5 placing itself.
#include "bg000.h"
#include "bg_sub.h"
#include "eff06.h"
#include "eff94.h"
#include "effj8.h"

static void layer1_objects(void) {
    effect_06_init();
    effect_94_init(3);
    effect_J8_init();
}

static const BG_EXTRA layer5 = {5, 512, 57344, 63488, 192};

// Following from a start 16 pixels up; layer 0 chases from its drawn position.
static void raised_follower(s16 n, s32 zuubun) {
    BGW *l = &bg_w.bgw[n];
    bgw_ptr = l;
    if (l->r_no_0 != 0) {
        bg_move_common();
        return;
    }
    bg_std_init(l, 512);
    l->xy[1].disp.pos = l->wxy[1].disp.pos = 16;
    l->pos_y_work = 16;
    l->zuubun = zuubun;
}

void BG070(void) {
    bg_base_layer(1, 512, layer1_objects);
    raised_follower(0, 227);
    raised_follower(2, 0);
    bg_extra_layer(&layer5);
    bg_program_end();
}
