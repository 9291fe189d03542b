// The program of stages 1 and 11: layer 1 the camera, layer 0 following, extra layers placing themselves.
#include "bg000.h"
#include "eff05.h"
#include "eff06.h"
#include "eff07.h"
#include "eff11.h"

static void layer0_objects(void) {
    effect_07_init();
    effect_05_init();
    effect_06_init();
    effect_11_init();
}

static const BG_EXTRA extra_layers[1] = {
    {2, 512, 45056, 57344, 240},
};

void BG010(void) {
    bg_base_layer(1, 512, NULL);
    bg_follow_layer(0, 512, layer0_objects);
    for (const BG_EXTRA &e : extra_layers) bg_extra_layer(&e);
    bg_program_end();
}
