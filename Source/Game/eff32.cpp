// Effect 32: a companion that runs up near the loser and takes its pose there.
#include "eff32.h"

#include "eff_pose.h"

static const POSE_RUNNER runner32 = {32, 120, -144, 1, -4, 36, -4, 0, 5, -8};

s32 effect_32_init(PLW *wk) { return pose_runner_make(wk, &runner32, pose_start_x(wk, 0), 0); }
void effect_32_move(WORK_Other *ewk) { pose_runner_move(ewk, &runner32); }
