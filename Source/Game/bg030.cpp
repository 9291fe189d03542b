// The program of stage 3: layer 1 the camera, layer 0 following.
#include "bg000.h"
#include "eff05.h"
#include "eff06.h"
#include "eff71.h"
#include "effl2.h"

static void layer1_objects(void) {
    effect_05_init();
    effect_06_init();
    effect_71_init();
    effect_L2_init();
}

void BG030(void) {
    bg_base_layer(1, 512, layer1_objects);
    bg_follow_layer(0, 512, NULL);
    bg_program_end();
}
