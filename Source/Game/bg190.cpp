// The program of stage 19: layer 1 the camera, layer 0 following, extra layers placing themselves.
#include "bg000.h"
#include "eff05.h"
#include "eff06.h"
#include "eff12.h"
#include "eff44.h"
#include "effl4.h"

static void layer1_objects(void) {
    effect_05_init();
    effect_06_init();
    effect_L4_init();
    effect_44_init(6);
    effect_12_init(3);
}

static const BG_EXTRA extra_layers[1] = {
    {2, 464, 53248, 57344, 240},
};

void BG190(void) {
    bg_base_layer(1, 464, layer1_objects);
    bg_follow_layer(0, 464, NULL);
    for (const BG_EXTRA &e : extra_layers) bg_extra_layer(&e);
    bg_program_end();
}
