// The program of stage 8: layer 1 the camera, layer 0 following, extra layers placing themselves.
#include "bg000.h"
#include "eff05.h"
#include "eff06.h"
#include "eff21.h"
#include "eff44.h"

static void layer1_objects(void) {
    effect_05_init();
    effect_06_init();
    effect_44_init(0);
    effect_21_init(0);
}

static const BG_EXTRA extra_layers[3] = {
    {2, 512, 49152, 64512, 240},
    {5, 512, 45056, 64512, 240},
    {6, 512, 28672, 61696, 240},
};

void BG080(void) {
    bg_base_layer(1, 512, layer1_objects);
    bg_follow_layer(0, 512, NULL);
    for (const BG_EXTRA &e : extra_layers) bg_extra_layer(&e);
    bg_program_end();
}
