// The program of stage 10: layer 1 the camera, layer 0 following.
#include "bg000.h"
#include "eff05.h"
#include "eff06.h"
#include "eff29.h"
#include "eff44.h"

static void layer1_objects(void) {
    effect_05_init();
    effect_06_init();
    effect_44_init(5);
}

static void layer0_objects(void) {
    effect_29_init();
}

void BG100(void) {
    bg_base_layer(1, 512, layer1_objects);
    bg_follow_layer(0, 512, layer0_objects);
    bg_program_end();
}
