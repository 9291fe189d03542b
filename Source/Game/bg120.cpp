// The program of stage 12: layer 1 the camera, layer 0 following, layers 2,
// 6 and 5 placing themselves at stage 9's ratios.
#include "bg000.h"
#include "eff05.h"
#include "eff06.h"
#include "eff12.h"
#include "eff55.h"

static void layer1_objects(void) {
    effect_05_init();
    effect_06_init();
    effect_55_init();
    effect_12_init(2);
}

static const BG_EXTRA fam0C00[3] = {
    {2, 512, 49152, 65536, 240},
    {6, 512, 36864, 65536, 240},
    {5, 512, 73728, 65536, 240},
};

void BG120(void) {
    bg_base_layer(1, 512, layer1_objects);
    bg_follow_layer(0, 512, NULL);
    for (const BG_EXTRA &e : fam0C00) bg_extra_layer(&e);
    bg_program_end();
}
