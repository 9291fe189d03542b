// Effect L6: a companion of the win pose. Kind 0 runs in behind the winner;
// kind 1 comes in from the far edge, facing away, to stand beyond it.
#include "effl6.h"

#include "eff_pose.h"
#include "eff_scene.h"

static const POSE_RUNNER runner_l6[2] = {
    {216, 80, -32, 0, -12, 28, -10, 1, 52, 0},
    {216, 120, 96, 0, -12, 28, -10, 1, 59, 0},
};

s32 effect_L6_init(PLW *wk, s16 kind) {
    const POSE_RUNNER *m = &runner_l6[kind ? 1 : 0];
    s16 edge = (s16)(bg_w.pos_offset + 32);
    s16 cam = bg_w.bgw[1].wxy[0].disp.pos;
    s16 start = kind == 0 ? pose_start_x(wk, 0) : (s16)(wk->wu.rl_flag ? cam + edge : cam - edge);
    return pose_runner_make(wk, m, start, kind ? 1 : 0);
}

void effect_L6_move(WORK_Other *ewk) {
    pose_runner_move(ewk, &runner_l6[ewk->wu.type ? 1 : 0]);
}
