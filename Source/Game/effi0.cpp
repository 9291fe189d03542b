// Effect I0: pebbles kicked up from the ground by a fighter. Each flies off
// by its area's speeds, falls, and breaks up once it reaches its landing line.
#include "effi0.h"

#include "CHARSET.h"
#include "MTRANS.h"
#include "PLS01.h"
#include "PLS02.h"
#include "eff_scene.h"
#include "eff02.h"
#include "effect_sets.h"

// Pebbles made, by the animation's data byte.
static const s16 num_of_koishi[8] = {6, 7, 8, 10, 12, 14, 15, 16};
// The pebble's animation, by random number & 7.
static const s16 char_of_koishi[8] = {85, 86, 87, 85, 86, 87, 85, 86};
// x shift of each area.
static const s16 koishi_area_hosei[5] = {0, 20, -20, 40, -40};
// Change of the vertical speed. It is negative, so a rising pebble slows, turns and falls.
enum { PEBBLE_FALL = -0x8000 };

static void pebble_make(PLW *pl, s16 area) {
    s16 d = koishi_area_hosei[area];
    s16 e = (s16)random_16(), f = (s16)random_16(), g = (s16)random_16(), l = (s16)random_16();
    // One draw picks the x speed and another the y speed, so the two vary apart within an area.
    s32 sx = koishi_speed_x[area][l & 7] * 256;
    s32 sy = koishi_speed_y[area][random_16() & 7] * 256;
    s16 ix = pull_effect_work(3);
    if (ix == -1) return;  // its random numbers are drawn all the same
    WORK *w = EFFECT_SLOT(ix);
    const WORK *p = &pl->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 180;
    w->rl_flag = p->rl_flag;
    w->my_family = p->my_family;
    w->cgromtype = 1;
    scene_speed(w, 0, sx, 0);
    scene_speed(w, 1, sy, PEBBLE_FALL);
    // The landing line lies 0 to 6 below zero: f & 3 of 3 and g & 3 of 2 give -5. It does not
    // depend on the fighter's height.
    w->next_y = (s16)(-(f & 3) - (g & 3));
    // With e 4 and an area shift of 20, dx is 17; it is subtracted instead of added when rl_flag
    // is set.
    s16 dx = (s16)(e + d - 7);
    scene_set_xy(w, (s16)(p->rl_flag ? p->position_x - dx : p->position_x + dx), (s16)(p->position_y - (f & 3)));
    w->position_z = (s16)(p->position_z + 1);
    w->char_table[0] = _plef_char_table;
}

s32 setup_koishi_extra(PLW *wk, s16 n) {
    // Drawn before n is checked, so a refused n still uses up a random number.
    const s16 *areas = koishi_app_area[random_16() & 7];
    if (n < 0 || n > 7) return 0;
    // Up to 16 areas are read from the row, and each must be 0 to 4 to index the shift table.
    for (s16 i = 0; i < num_of_koishi[n]; i++) pebble_make(wk, areas[i]);
    return 0;
}

static void pebble_end(WORK *w) {
    w->disp_flag = 0;
    w->routine_no[0] = 2;
}

static void pebble_step(WORK *w) {
    switch (w->routine_no[1]) {
    case 0:
        add_mvxy_speed(w);
        cal_mvxy_speed(w);
        // Landing is not tested until the pebble stops rising, as it can start right on its
        // landing line and would break up at once.
        if (w->mvxy.a[1].sp <= 0) w->routine_no[1] = 1;
        char_move(w);
        break;
    case 1:
        add_mvxy_speed(w);
        cal_mvxy_speed(w);
        // Still above the line, so the flight animation runs on, and its end removes the pebble in
        // the air.
        if (w->next_y < scene_y(w)) {
            char_move(w);
            if (w->cg_type == 255) pebble_end(w);
            break;
        }
        // Done once, on landing. From the next pass the pebble no longer moves and only plays its
        // animation out.
        char_move_wca(w);
        w->routine_no[1] = 2;
        break;
    default:
        char_move(w);
        if (w->cg_type == 255) pebble_end(w);
        break;
    }
}

void effect_I0_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case 0:
        w->disp_flag = 1;
        w->my_col_mode = 0x4200;
        w->my_col_code = 0x2020;
        set_char_move_init(w, 0, char_of_koishi[random_16() & 7]);
        w->routine_no[0] = 1;
        break;
    case 1:
        if (w->dead_f != 1 && !scene_frozen()) pebble_step(w);
        // pebble_step may have ended the pebble, which must then not be queued. A frozen scene
        // skips the step but still draws it.
        if (w->routine_no[0] != 1) return;
        break;
    default: push_effect_work(w); return;
    }
    w->position_x = scene_x(w);
    w->position_y = scene_y(w);
    sort_push_request8(w);
}
