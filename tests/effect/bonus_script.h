// The scripted inputs of the bonus stages' determinism runs: what the car
// stage and the ball stage see frame by frame. Run 1 (B) differs from run 0
// (A) so that a comparison of A with B sees the objects. The caller moves
// the effect lists after the script.
#pragma once
#include "PLCNT.h"

// The first work of `id` on the list (of `type`, when not negative).
WORK *bonus_first_work(s16 list, s16 id, int type = -1);
// Starts a hit on a work: damage routine with the given vital, level and side.
void bonus_strike(WORK *w, s16 vital, s16 level, s8 rl);
// Run B steps on and off the roof and hits lighter.
void bonus_car_script(int f, int run);
// Balls thrown in threes; the flying one parried, broken by an attack or
// guarded by turns (run B shifts the turns and parries with the other byte).
void bonus_ball_script(int f, int run);
