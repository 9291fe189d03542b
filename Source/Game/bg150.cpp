// The program of stage 15: layer 1 the camera, layer 0 following, extra layers placing themselves.
#include "bg000.h"
#include "eff05.h"
#include "eff06.h"
#include "eff12.h"
#include "eff25.h"
#include "eff44.h"
#include "eff85.h"
#include "eff94.h"
#include "effi4.h"

// Runs stage 15's background as one pass of layer calls: layer 1 receives these nine effect starts
// as a callback, layer 0 gets none, the table's single row supplies the extra layer, and
// bg_program_end comes last.
static void layer1_objects(void) {
    effect_05_init();
    effect_12_init(5);
    effect_06_init();
    effect_44_init(8);
    effect_25_init(0);
    effect_94_init(0);
    effect_94_init(1);
    effect_I4_init();
    effect_85_init();
}

static const BG_EXTRA extra_layers[1] = {
    {2, 512, 61440, 61440, 240},
};

void BG150(void) {
    bg_base_layer(1, 512, layer1_objects);
    bg_follow_layer(0, 512, NULL);
    for (const BG_EXTRA &e : extra_layers) bg_extra_layer(&e);
    bg_program_end();
}
