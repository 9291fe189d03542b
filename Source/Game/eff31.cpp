// Effect 31: a companion that runs past the winner and takes its pose beside it.
#include "eff31.h"

#include "eff_pose.h"

static const POSE_RUNNER runner31 = {31, 120, 80, 0, -12, 28, -10, 0, 3, 4};

s32 effect_31_init(PLW *wk) { return pose_runner_make(wk, &runner31, pose_start_x(wk, 0), 0); }
void effect_31_move(WORK_Other *ewk) { pose_runner_move(ewk, &runner31); }
