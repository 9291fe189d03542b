// The program of stage 16: layer 1 the camera, layer 0 following, extra layers placing themselves.
#include "bg000.h"
#include "eff05.h"
#include "eff06.h"
#include "eff19.h"
#include "eff44.h"
#include "eff94.h"

static void layer1_objects(void) {
    effect_05_init();
    effect_06_init();
    effect_44_init(2);
    effect_19_init();
    effect_94_init(2);
}

static const BG_EXTRA extra_layers[1] = {
    {2, 512, 73728, 65536, 240},
};

void BG160(void) {
    bg_base_layer(1, 512, layer1_objects);
    bg_follow_layer(0, 512, NULL);
    for (const BG_EXTRA &e : extra_layers) bg_extra_layer(&e);
    bg_program_end();
}
