// The program of stage 2: layer 1 the camera, layers 0 and 2 following,
// layer 5 placing itself; layer 0 lies 8 pixels lower.
#include "bg000.h"
#include "bg_sub.h"
#include "eff06.h"
#include "eff78.h"

static void layer1_objects(void) {
    effect_06_init();
    effect_78_init();
}

static const BG_EXTRA layer5 = {5, 512, 57344, 57344, 240};

void BG020(void) {
    bg_base_layer(1, 512, layer1_objects);
    bg_follow_layer(0, 512, NULL);
    bg_follow_layer(2, 512, NULL);
    bg_extra_layer(&layer5);
    zoom_ud_check();
    bg_pos_hosei2();
    Bg_Family_Set_appoint(1);
    Bg_Family_Set_2_appoint(0);
    Bg_Family_Set_appoint(2);
}
