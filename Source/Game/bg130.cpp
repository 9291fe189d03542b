// The program of stage 13: layer 1 the camera, layer 0 following, extra layers placing themselves.
#include "bg000.h"
#include "eff05.h"

static void layer1_objects(void) {
    effect_05_init();
}

static const BG_EXTRA extra_layers[1] = {
    {2, 512, 57344, 57344, 208},
};

void BG130(void) {
    bg_base_layer(1, 512, layer1_objects);
    bg_follow_layer(0, 512, NULL);
    for (const BG_EXTRA &e : extra_layers) bg_extra_layer(&e);
    bg_program_end();
}
