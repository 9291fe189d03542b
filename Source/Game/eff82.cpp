// Effect 82: a companion of the win pose that comes from the far side, stops
// beside the winner and cues the winner's own pose.
#include "eff82.h"

#include "eff_pose.h"

s32 effect_82_init(PLW *wk) {
    s16 x = wk->wu.xyz[0].disp.pos;
    return pose_companion_make(wk, 82, 33, pose_start_x(wk, 1), (s16)(wk->wu.xyz[1].disp.pos - 12),
                               (s16)(wk->wu.rl_flag ? x + 56 : x - 56), 50, 112, 42);
}

void effect_82_move(WORK_Other *ewk) { pose_companion_move(ewk, 1); }
