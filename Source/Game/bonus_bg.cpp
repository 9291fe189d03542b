// The first bonus stage's program: layer 0 the camera (no chase, no zoom),
// layer 1 following, layer 2 still; the start depends on the human side.
#include "bg000.h"
#include "Next_CPU.h"
#include "bg_sub.h"
#include "eff05.h"

static void layer0_objects(void) {
    bg_app = 0;
    effect_05_init();
}

// Layer 2 stays where it started, without quake.
void bonus_still_layer2(s16 x) {
    BGW *l2 = &bg_w.bgw[2];
    bgw_ptr = l2;
    if (l2->r_no_0 == 0) bg_std_init(l2, x);
    bg_pos_hosei_sub3(2);
    Bg_Family_Set_appoint(2);
}

void Bonus_bg(void) {
    s16 x = Player_id ? 521 : 453;
    bg_follow_layer(1, x, NULL);
    bg_base_layer_no_chase(0, x, layer0_objects);
    bonus_still_layer2(Player_id ? 525 : 452);
    bg_pos_hosei2();
    Bg_Family_Set();
}
