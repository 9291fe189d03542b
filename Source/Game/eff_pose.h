// What the win and lose pose objects share: where runners and companions
// start, and the two kinds' steps (runners run at constant speed and take
// their pose; companions slow down beside the fighter and tell it).
#pragma once
#include "EFFECT.h"

// A runner's member: frames to the target, its pose animations and the
// shadow shift of its frame code 10.
typedef struct POSE_RUNNER {
    s16 id;
    s16 frames;
    s16 target_dx;   // from the fighter (or the opponent), for a fighter with rl_flag 1
    s8 from_opponent;
    s16 y_offset;    // from the fighter's y
    s16 depth;
    s16 shadow_hy;
    s16 last_koc;    // table and animation after animation 1
    s16 last_anim;
    s16 shadow_shift;
} POSE_RUNNER;

// Runner start x on the fighter's own side; companions take the other.
s16 pose_start_x(const PLW *pl, s32 opposite);
// A runner of `m` for fighter `pl`, starting at `start_x`, its kind in
// `type`: 0, or -1 when the pool is full.
s32 pose_runner_make(PLW *pl, const POSE_RUNNER *m, s16 start_x, s16 kind);
void pose_runner_move(WORK_Other *ewk, const POSE_RUNNER *m);

// A companion: id, first animation, start and target x, its frames and the
// distance at which it calls out, and its arrival animation.
s32 pose_companion_make(PLW *pl, s16 id, s16 anim, s16 start_x, s16 y, s16 target_x, s16 frames, s16 near,
                        s16 arrive_anim);
void pose_companion_move(WORK_Other *ewk, s32 tells_fighter);
