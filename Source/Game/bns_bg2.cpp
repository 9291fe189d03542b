// The second bonus stage's program: layer 1 the camera (no chase, no zoom),
// layer 0 following, layer 2 still; the start depends on the human side.
#include "bg000.h"
#include "Next_CPU.h"
#include "PLCNT.h"
#include "bg_sub.h"
#include "eff05.h"
#include "eff12.h"
#include "eff35.h"

static void layer1_objects(void) {
    bg_app = 0;
    effect_05_init();
    effect_12_init(4);
    effect_35_init(2, (s16)(plw[0].wu.operator_ == 0));
    effect_35_init(12, 2);
    effect_35_init(18, 3);
    effect_35_init(2, 4);
}

// Both layers measure their parallax from 512.
static void centred_start(s16 n) {
    BGW *l = &bg_w.bgw[n];
    if (l->r_no_0 == 1 && l->pos_x_work != 512) l->pos_x_work = 512;
}

void Bonus_bg2(void) {
    bg_base_layer_no_chase(1, Player_id ? 491 : 547, layer1_objects);
    centred_start(1);
    bg_follow_layer(0, Player_id ? 501 : 529, NULL);
    centred_start(0);
    bonus_still_layer2(512);
    bg_pos_hosei2();
    Bg_Family_Set();
}
