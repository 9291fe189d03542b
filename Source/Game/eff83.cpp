// Effect 83: as 82, but it runs right up to the winner's own place.
#include "eff83.h"

#include "eff_pose.h"

s32 effect_83_init(PLW *wk) {
    return pose_companion_make(wk, 83, 34, pose_start_x(wk, 1), (s16)(wk->wu.xyz[1].disp.pos - 12),
                               wk->wu.xyz[0].disp.pos, 50, 112, 35);
}

void effect_83_move(WORK_Other *ewk) { pose_companion_move(ewk, 1); }
