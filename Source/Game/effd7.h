// Effect D7: fighter 12's ball. The ball stage's balls (effect I8) share its
// placing, aiming and range routines.
#pragma once
#include "EFFECT.h"

// -1 when the fighter already owns a ball or the pool is full.
s32 effect_D7_init(PLW *wk);
// 1 when one of the first two balls on list 3 is the fighter's.
s32 my_ball_live_check(PLW *wk);

// Start place: 288 px beyond the camera centre on the owner's side (the
// left when the owner stands left of the centre, or on it facing left), at
// height 128.
void ball_init_position_effD7(WORK *ball, const WORK *owner);
// Starts the ball at y speed `y_speed` px a frame with accelerations that
// bring it to (x, y) in `time` frames (x at constant speed, y accelerating);
// the x values follow the ball's facing.
void cal_speeds_effD7(WORK *ball, s16 time, s16 x, s16 y, s16 y_speed);
// 1 when the ball is outside camera centre +- 288 (0..576 near the stage's
// left end) or below y -40.
s32 screen_range_check_effD7(const WORK *ball);
// The ball's entry toward its owner, and its flight at the owner's opponent
// after the owner struck it.
void cal_speeds_to_me(WORK *ball, const WORK *owner);
void cal_speeds_to_em(WORK *ball, const WORK *em);

// {x, width, y, height}: the ball's box and the owner's striking box.
extern const s16 effD7_hit_box[2][4];
