// The program of stage 9: layer 1 the camera, layer 0 following, layers 2,
// 6 and 5 placing themselves; the view descends from above while fighter
// 9's entrance plays and rises again for its winner scene.
#include "bg000.h"
#include "Game.h"
#include "OBJPOS.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "SLOWF.h"
#include "appear.h"
#include "bg_sub.h"
#include "eff05.h"
#include "eff06.h"
#include "eff68.h"

static const BG_EXTRA fam0900[3] = {
    {2, 512, 49152, 65536, 240},
    {6, 512, 36864, 65536, 240},
    {5, 512, 73728, 65536, 240},
};

static s32 is_fighter9(int side) { return plw[side].player_number == 9; }
static s32 descent_plays(void) { return (is_fighter9(0) || is_fighter9(1)) && bg_w.area == 0; }

// The side whose entrance the descent waits for.
static s32 entrance_side(void) {
    if (is_fighter9(0) && is_fighter9(1)) return Appear_hv[0] & 1;
    return is_fighter9(1) && !is_fighter9(0) ? 1 : 0;
}

static void raise_start(BGW *l) {
    if (!descent_plays()) {
        l->r_no_0 = 2;
        return;
    }
    l->r_no_0 = 1;
    l->xy[1].cal = l->wxy[1].cal = 192 * l->speed_y;
}

static void lower(BGW *l, s32 by) {
    l->xy[1].cal += by;
    l->wxy[1].cal += by;
}

// Waits for the entrance, descends 10 pixels (times the layer's ratio) a
// frame to the floor, then waits for the entrance to end.
static void demo90_base(BGW *l) {
    if (EXE_flag || Game_pause) return;
    s32 side = entrance_side();
    switch (l->r_no_1) {
    case 0:
        if (Appear_free[side]) l->r_no_1 = 1;
        break;
    case 1:
        lower(l, -10 * l->speed_y);
        if (l->xy[1].cal < 0x10000) {
            l->xy[1].cal = l->wxy[1].cal = 0;
            l->r_no_1 = 2;
        }
        break;
    default:
        if (Appear_end != 2) break;
        l->r_no_0 = 2;
        l->r_no_1 = 0;
        l->xy[1].cal = l->wxy[1].cal = 0;
        break;
    }
}

static void layer1_objects(void) {
    effect_05_init();
    effect_06_init();
    effect_68_init();
}

static void base_or_follower(s16 n, BG_EFFECTS fx, void (*move)(void)) {
    BGW *l = &bg_w.bgw[n];
    bgw_ptr = l;
    switch (l->r_no_0) {
    case 0:
        bg_std_init(l, 512);
        if (fx) fx();
        raise_start(l);
        break;
    case 1:
        demo90_base(l);
        break;
    default:
        move();
        break;
    }
}

static void bg_fam0900(const BG_EXTRA *e) {
    BGW *l = &bg_w.bgw[e->layer];
    if (l->r_no_0 == 0) {
        bg_extra_layer(e);
        raise_start(l);
        return;
    }
    bgw_ptr = l;
    if (l->r_no_0 == 1) {
        demo90_base(l);
        sync_fam_set3(e->layer);
        return;
    }
    bg_extra_layer(e);
}

// The winner rise: layer 1 by 10 pixels a frame, the others by their ratio,
// until layer 1 passes 176.
static void kambu_win_bg(void) {
    BGW *l1 = &bg_w.bgw[1];
    if (Game_pause || EXE_flag || l1->r_no_1 != 0 || win_sp_flag != 2) return;
    lower(l1, 10 << 16);
    if (l1->xy[1].disp.pos > 176) {
        l1->r_no_1 = 1;
        win_sp_flag = 3;
        return;
    }
    lower(&bg_w.bgw[0], 10 * bg_w.bgw[0].speed_y);
    for (const BG_EXTRA &e : fam0900) lower(&bg_w.bgw[e.layer], 10 * bg_w.bgw[e.layer].speed_y);
}

void BG090(void) {
    if (win_sp_flag) {
        kambu_win_bg();
        for (const BG_EXTRA &e : fam0900) sync_fam_set3(e.layer);
    } else {
        base_or_follower(1, layer1_objects, bg_base_move_common);
        base_or_follower(0, NULL, bg_move_common);
        for (const BG_EXTRA &e : fam0900) bg_fam0900(&e);
    }
    bg_program_end();
}
