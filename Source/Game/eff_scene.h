// Helpers shared by the objects of scripted scenes (entrances, endings, the
// opening): 16.16 speeds, placing, hiding and the freeze while the round is
// held. Kept inline so each object file stays on its own.
#pragma once
#include "CHARSET.h"
#include "EFFECT.h"
#include "Manage.h"
#include "OBJPOS.h"
#include "PAUSE.h"
#include "SLOWF.h"
#include "bg.h"
#include "texcash.h"

// A 16.16 value from a constant written in pixels (exact for the binary
// fractions the scenes use).
constexpr s32 scene_fx(double pixels) { return (s32)(pixels * 65536.0); }

// The round is held for a super-art flash or a pause: objects keep still but
// are still drawn.
static inline s32 scene_frozen(void) { return EXE_flag || Game_pause; }
// The same, for the objects that also wait while the special-art roll runs.
static inline s32 scene_frozen_roll(void) { return scene_frozen() || EXE_obroll; }

static inline void scene_set_x(WORK *w, s16 x) { w->xyz[0].cal = (s32)x * 65536; }
static inline void scene_set_y(WORK *w, s16 y) { w->xyz[1].cal = (s32)y * 65536; }
static inline void scene_set_xy(WORK *w, s16 x, s16 y) {
    scene_set_x(w, x);
    scene_set_y(w, y);
}
static inline s16 scene_x(const WORK *w) { return w->xyz[0].disp.pos; }
static inline s16 scene_y(const WORK *w) { return w->xyz[1].disp.pos; }

// Speed and acceleration of one axis (0 x, 1 y), 16.16.
static inline void scene_speed(WORK *w, s32 axis, s32 speed, s32 accel) {
    w->mvxy.a[axis].sp = speed;
    w->mvxy.d[axis].sp = accel;
}
static inline void scene_move(WORK *w) {
    add_x_sub(w);
    add_y_sub(w);
}

static inline void scene_priority(WORK *w, s16 prio) {
    w->position_z = prio;
    w->my_priority = prio;
}

static inline void scene_shadow(WORK *w, s16 hx, s16 hy, s16 prio, s16 picture) {
    w->kage_flag = 1;
    w->kage_hx = hx;
    w->kage_hy = hy;
    w->kage_prio = prio;
    w->kage_char = picture;
}

// Layer 1's working x, the reference of the entrance props.
static inline s16 scene_layer1_x(void) { return bg_w.bgw[1].wxy[0].disp.pos; }

// The animation has reached a frame of a non-zero type (its end counts).
static inline s32 scene_frame_typed(const WORK *w) { return w->cg_type != 0; }

// Hides the object; its move frees the slot on the next frame.
enum { SCENE_FREE = 99 };
static inline void scene_end(WORK *w) {
    w->disp_flag = 0;
    w->routine_no[0] = SCENE_FREE;
}

// A fresh object of the scene kind: effect number `id`, cache 14 and its draw
// mode, colour mode 0x4200.
static inline WORK *scene_pull(s16 list, s16 id, u32 *table) {
    s16 ix = pull_effect_work(list);
    if (ix == -1) return nullptr;
    WORK *w = EFFECT_SLOT(ix);
    w->be_flag = 1;
    w->work_id = 16;
    w->id = id;
    w->cgromtype = 1;
    w->my_col_mode = 0x4200;
    w->my_mts = 14;
    w->my_trans_mode = get_my_trans_mode(14);
    w->char_table[0] = table;
    return w;
}
