// The program of stages 4 and 17: layer 1 the camera, layer 0 following,
// each after one idle frame; the layers lie 8 pixels lower.
#include "bg000.h"
#include "bg_sub.h"
#include "eff06.h"
#include "eff12.h"
#include "eff44.h"
#include "eff53.h"

static void layer0_objects(void) {
    effect_12_init(1);
    effect_06_init();
    effect_44_init(3);
    effect_53_init();
}

// Init, one idle frame, then the layer's move.
static void layer(s16 n, BG_EFFECTS fx, void (*move)(void)) {
    BGW *l = &bg_w.bgw[n];
    bgw_ptr = l;
    if (l->r_no_0 == 0) {
        bg_std_init(l, 512);
        if (fx) fx();
    } else if (l->r_no_0 == 1) {
        l->r_no_0 = 2;
    } else {
        move();
    }
}

void BG040(void) {
    layer(1, NULL, bg_base_move_common);
    layer(0, layer0_objects, bg_move_common);
    zoom_ud_check();
    bg_pos_hosei2();
    Bg_Family_Set_2();
}
