// Effect 30: a companion that runs in behind the winner and joins the pose.
// The runners' and companions' common steps live here too.
#include "eff30.h"

#include "CALDIR.h"
#include "CHARSET.h"
#include "MTRANS.h"
#include "eff_pose.h"
#include "eff_scene.h"
#include "effect_sets.h"
#include "se.h"

// Builds figures that travel from a start x to a stored target and then go on to further
// animations. Runners take their settings from a POSE_RUNNER table, companions from values kept in
// old_rno; both share one pull step and one draw step. Creation only stores the target, and the
// first unfrozen move turns it into speeds. A freeze stops the steps but not the drawing.
static s16 layer1_x(void) { return bg_w.bgw[1].wxy[0].disp.pos; }

// A set rl_flag means a start from the left, and opposite reverses that. A fighter already on that
// side of the camera gets a start 256 behind him, otherwise it lies 32 past the view edge. With
// the camera at 512 and pos_offset 192, a left start is 144 for a fighter at 400 and 288 for one
// at 600.
s16 pose_start_x(const PLW *pl, s32 opposite) {
    s16 x = pl->wu.xyz[0].disp.pos, cam = layer1_x();
    s32 from_left = pl->wu.rl_flag ? !opposite : opposite;
    if (from_left) return x < cam ? (s16)(x - 256) : (s16)(cam - bg_w.pos_offset - 32);
    return x > cam ? (s16)(x + 256) : (s16)(cam + bg_w.pos_offset + 32);
}

// The settings every pose object of a fighter shares.
static WORK *pose_pull(PLW *pl, s16 id, s16 col_add, u32 *table) {
    WORK *w = scene_pull(4, id, table);
    if (w == nullptr) return nullptr;
    WORK_Other *ewk = (WORK_Other *)w;
    ewk->my_master = &pl->wu;
    ewk->master_id = pl->wu.id;
    w->my_col_mode = pl->wu.my_col_mode;
    w->my_col_code = (s16)(pl->wu.my_col_code + col_add);
    w->my_family = pl->wu.my_family;
    w->rl_flag = pl->wu.rl_flag;
    return w;
}

static void pose_draw(WORK *w) {
    suzi_sync_pos_set(w);
    sort_push_request(w);
}

s32 pose_runner_make(PLW *pl, const POSE_RUNNER *m, s16 start_x, s16 kind) {
    WORK *w = pose_pull(pl, m->id, 1, _etc3_char_table);
    if (w == nullptr) return -1;
    w->char_table[1] = _etc_char_table;
    w->type = (u8)kind;
    scene_priority(w, m->depth);
    scene_set_xy(w, start_x, (s16)(pl->wu.xyz[1].disp.pos + m->y_offset));
    const WORK *ref = m->from_opponent ? &plw[(pl->wu.id & 1) ^ 1].wu : &pl->wu;
    // The offset is mirrored when rl_flag is clear: with target_dx -32 and the reference fighter
    // at 400, the target is 368 with the flag set and 432 without.
    s16 dx = pl->wu.rl_flag ? m->target_dx : (s16)-m->target_dx;
    w->old_rno[0] = (s16)(ref->xyz[0].disp.pos + dx);
    return 0;
}

void pose_runner_move(WORK_Other *ewk, const POSE_RUNNER *m) {
    WORK *w = &ewk->wu;
    if (!scene_frozen()) {
        switch (w->routine_no[0]) {
        case 0:
            w->disp_flag = 1;
            scene_shadow(w, 0, m->shadow_hy, 71, 16);
            set_char_move_init(w, 0, 0);
            cal_initial_speed(w, m->frames, w->old_rno[0], scene_y(w));
            // The timer must match the frame count given to the speed calculation, or the run
            // would stop short of the target or overshoot it.
            w->dir_timer = m->frames;
            w->routine_no[0] = 1;
            break;
        case 1:
            char_move(w);
            scene_move(w);
            if (--w->dir_timer > 0) break;
            set_char_move_init(w, 0, 1);
            w->routine_no[0] = 2;
            break;
        case 2:
            char_move(w);
            if (w->cg_type != 255) break;
            set_char_move_init(w, m->last_koc, m->last_anim);
            w->routine_no[0] = 3;
            break;
        default: char_move(w); break;
        }
        // This stands outside the switch so that a type 10 frame shifts the shadow in whichever
        // step it appears; a zero shift leaves the shadow alone.
        if (m->shadow_shift && w->cg_type == 10) w->kage_hx = m->shadow_shift;
    }
    pose_draw(w);
}

s32 pose_companion_make(PLW *pl, s16 id, s16 anim, s16 start_x, s16 y, s16 target_x, s16 frames, s16 near,
                        s16 arrive_anim) {
    WORK *w = pose_pull(pl, id, 6, _etc2_char_table);
    if (w == nullptr) return -1;
    w->position_z = (s16)(pl->wu.my_priority - 24);
    w->my_priority = (s16)(pl->wu.my_priority - 12);
    scene_set_xy(w, start_x, y);
    w->old_rno[0] = target_x;
    w->old_rno[1] = frames;
    w->old_rno[2] = near;
    w->old_rno[3] = arrive_anim;
    w->old_rno[4] = anim;
    return 0;
}

void pose_companion_move(WORK_Other *ewk, s32 tells_fighter) {
    WORK *w = &ewk->wu;
    WORK *pl = ewk->my_master;
    if (!scene_frozen()) {
        switch (w->routine_no[0]) {
        case 0:
            w->disp_flag = 1;
            setup_shadow_of_the_Effy(w);
            set_char_move_init(w, 0, w->old_rno[4]);
            cal_all_speed_data(w, w->old_rno[1], w->old_rno[0], scene_y(w), 2, 2);
            w->dir_timer = w->old_rno[1];
            w->routine_no[0] = 1;
            break;
        case 1:
        case 2: {
            char_move(w);
            scene_move(w);
            s32 d = scene_x(w) - pl->xyz[0].disp.pos;
            // Moving to step 2 makes the sound and char_move_z happen once, on first coming within
            // the near distance. The sound number is 350 for an even master_id and 1118 for an odd
            // one.
            if (w->routine_no[0] == 1 && (d < 0 ? -d : d) <= w->old_rno[2]) {
                Sound_SE((s16)(350 + 768 * (ewk->master_id & 1)));
                char_move_z(w);
                w->routine_no[0] = 2;
            }
            // The timer runs in steps 1 and 2 alike, so the companion still arrives if it never
            // came near enough for the sound.
            if (--w->dir_timer > 0) break;
            set_char_move_init(w, 0, w->old_rno[3]);
            if (tells_fighter) pl->cmwk[1] = 9;
            w->routine_no[0] = 3;
            break;
        }
        default: char_move(w); break;
        }
    }
    pose_draw(w);
}

// Creation and movement must get the same table: the first reads the depth and target from it, the
// second the frame count, shadow and last animation.
static const POSE_RUNNER runner30 = {30, 80, -32, 0, -12, 28, -10, 0, 2, -4};

s32 effect_30_init(PLW *wk) { return pose_runner_make(wk, &runner30, pose_start_x(wk, 0), 0); }
void effect_30_move(WORK_Other *ewk) { pose_runner_move(ewk, &runner30); }
