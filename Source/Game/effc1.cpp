// Effect C1: a figure that comes to the loser of the match from the far
// side of the screen.
#include "effc1.h"

#include "eff_pose.h"
#include "eff_scene.h"

// The loser's animation the figure kneels beside (the figure comes right up).
enum { KNEEL_ANIM = 67 };

s32 effect_C1_init(PLW *wk) {
    s16 cam = bg_w.bgw[1].wxy[0].disp.pos, edge = (s16)(bg_w.pos_offset + 16);
    s16 x = wk->wu.xyz[0].disp.pos;
    s32 kneel = wk->wu.char_index == KNEEL_ANIM;
    s16 target = kneel ? x : (s16)(wk->wu.rl_flag ? x + 74 : x - 74);
    return pose_companion_make(wk, 121, 36, (s16)(wk->wu.rl_flag ? cam + edge : cam - edge),
                               (s16)(wk->wu.xyz[1].disp.pos - 16), target, 64, 144, kneel ? 37 : 38);
}

void effect_C1_move(WORK_Other *ewk) { pose_companion_move(ewk, 0); }
