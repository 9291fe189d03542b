// Effect M5: the entrance car. A vehicle drives in, stops so its fighter can
// jump out (demo_car_flag), and backs out the way it came; the vehicle of C5
// runs the same steps.
#include "effm5.h"

#include "Game.h"
#include "appear.h"
#include "eff_scene.h"
#include "effect_sets.h"
#include "se.h"
#include "sound.h"

enum { VEHICLE_DRIVE = 40, VEHICLE_WAIT = 20, VEHICLE_BACK = 48 };

// Kind of vehicle in `type`: 0 the car (M5), 1 the vehicle of C5.
static const s16 vehicle_drive_anim[2] = {103, 8};
static const s16 vehicle_stop_anim[2] = {104, 9};

static s16 vehicle_side(const WORK *w) { return (s16)(((WORK_Other *)w)->master_player & 1); }

// Drives in from `from` pixels beside the layer's working x towards `to`,
// slowing to rest in 40 frames.
WORK *entrance_vehicle_make(WORK *oya, s16 id, s16 kind, s16 from, s16 to, s8 rl) {
    WORK *w = scene_pull(3, id, _etc_char_table);
    if (w == nullptr) return nullptr;
    WORK_Other *ewk = (WORK_Other *)w;
    ewk->my_master = oya;
    ewk->master_player = oya->id;
    w->type = (u8)kind;
    w->my_col_code = (s16)(oya->my_col_code + (kind == 0 ? 4 : 6));
    scene_priority(w, 57);
    w->my_family = 2;
    w->rl_flag = rl;
    s16 base = bg_w.bgw[1].pos_x_work;
    scene_set_xy(w, (s16)(base + from), 0);
    cal_all_speed_data(w, VEHICLE_DRIVE, (s16)(base + to), 0, 2, 0);
    return w;
}

s32 effect_M5_init(WORK *oya) {
    s16 side = oya->id & 1;
    // Both hand-shake flags start down, as the other vehicle's do: a stop
    // left from an earlier entrance would let the opponent's scene go on
    // before this car has arrived.
    demo_car_flag[side] = 0;
    Appear_car_stop[side] = 0;
    WORK *w = side ? entrance_vehicle_make(oya, 225, 0, 320, 168, 0) : entrance_vehicle_make(oya, 225, 0, -320, -168, 1);
    if (w == nullptr) return -1;
    return effect_M6_init(w);
}

static void vehicle_step(WORK *w) {
    s16 side = vehicle_side(w);
    switch (w->routine_no[0]) {
    case 0:
        w->disp_flag = 1;
        set_char_move_init(w, 0, vehicle_drive_anim[w->type & 1]);
        Sound_SE((s16)(side * 768 + 308));
        w->dir_timer = VEHICLE_DRIVE;
        w->routine_no[0] = 1;
        break;
    case 1:
        char_move(w);
        scene_move(w);
        if (--w->dir_timer > 0) break;
        Appear_car_stop[side] = 1;
        set_char_move_init(w, 0, vehicle_stop_anim[w->type & 1]);
        if (Demo_Flag) SsRequestPan(309, 64, 64, 0);
        w->routine_no[0] = 2;
        break;
    case 2:
        char_move(w);
        if (w->cg_type == 2) demo_car_flag[side] = 1;
        if (w->cg_type == 1) {
            w->dir_timer = VEHICLE_WAIT;
            w->routine_no[0] = 3;
        }
        break;
    case 3:
        if (--w->dir_timer > 0) break;
        if (w->rl_flag) scene_speed(w, 0, scene_fx(-2), scene_fx(-1.0 / 16));
        else scene_speed(w, 0, scene_fx(2), scene_fx(1.0 / 16));
        scene_speed(w, 1, 0, 0);
        w->dir_timer = VEHICLE_BACK;
        w->routine_no[0] = 4;
        break;
    case 4:
        scene_move(w);
        if (--w->dir_timer <= 0) w->routine_no[0] = 5;
        break;
    default:
        demo_car_flag[side] = 0;
        scene_end(w);
        break;
    }
}

void entrance_vehicle_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (w->routine_no[0] == SCENE_FREE) {
        push_effect_work(w);
        return;
    }
    if (!scene_frozen()) vehicle_step(w);
    disp_pos_trans_entry(w);
}

void effect_M5_move(WORK_Other *ewk) { entrance_vehicle_move(ewk); }

