// Effect E9: the four black bars that frame the ending's picture. While the
// ending runs its first part the bars hide the edges of the stage picture
// (following the stage zoom in fighter 14's ending); from step 6 on they
// narrow to the thin second form and stay until the lists are cleared.
#include "effe9.h"

#include "ENDING.h"
#include "EFFECT.h"
#include "Game.h"
#include "bg_sub.h"
#include "host/ks_system.h"
#include "njdp2d.h"
#include "seqs.h"

enum { E9_FIRST = 0, E9_SHOWN = 1, E9_KILLED = 2 };

s32 effect_E9_init(void) {
    for (s16 i = 0; i < 4; i++) {
        s16 ix = pull_effect_work(4);
        if (ix == -1) return -1;
        WORK *w = EFFECT_SLOT(ix);
        w->be_flag = 1;
        w->work_id = 16;
        w->id = 149;
        w->type = (u8)i;
        w->position_z = w->my_priority = 19;
        w->my_family = 4;
    }
    return 0;
}

static void e9_quad(f32 x0, f32 y0, f32 x1, f32 y1) {
    PAL_CURSOR_P p[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    PAL_CURSOR_COL c[4];
    for (s32 i = 0; i < 4; i++) c[i].color = 0xFF000000u;
    PAL_CURSOR cur = {p, c, nullptr, 4, {0, 0, 0, 0}};
    njDrawPolygon2D(&cur, 4, PrioBase[19], 96, 0);
}

// Bar `type` in its first form.
static void e9_first_form(s32 type) {
    f32 zx = Frame_Zoom_X, zy = Frame_Zoom_Y;
    f32 top = 175, bottom_of_top_bar = 33;
    if (End_PL == 14) {
        top = 224 - (48 - (48 * scr_sc - 48) + 1);
        bottom_of_top_bar = 33 - (33 * scr_sc - 33);
    }
    switch (type) {
    case 0: e9_quad(0, top * zy, 384 * zx, 224 * zy); break;
    case 1: e9_quad(0, 0, 384 * zx, bottom_of_top_bar * zy); break;
    case 2: e9_quad(0, 0, zx, 224 * zy); break;
    default: e9_quad(384 * zx, 0, 385 * zx, 224 * zy); break;
    }
}

static void e9_second_form(s32 type) {
    f32 zx = Frame_Zoom_X, zy = Frame_Zoom_Y;
    switch (type) {
    case 0: e9_quad(0, 207 * zy, 384 * zx, 224 * zy); break;
    case 1: e9_quad(0, 0, 384 * zx, 16 * zy); break;
    case 2: e9_quad(0, 0, zx, 16 * zy); break;
    default: e9_quad(384 * zx, 0, 385 * zx, 16 * zy); break;
    }
}

void effect_E9_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case E9_FIRST:
        w->disp_flag = 1;
        w->routine_no[0] = E9_SHOWN;
        if (!No_Trans) e9_first_form(w->type);
        return;
    case E9_KILLED: push_effect_work(w); return;
    default: break;
    }
    s32 second = end_w.r_no_0 > 5;
    if (!second && w->dead_f == 1) {
        w->disp_flag = 0;
        w->routine_no[0] = E9_KILLED;
        return;
    }
    if (No_Trans) return;
    if (second) e9_second_form(w->type);
    else e9_first_form(w->type);
}
