// Effects M5 and M6: the entrance car and its second part; the car reports
// through demo_car_flag and Appear_car_stop.
#pragma once
#include "EFFECT.h"

s32 effect_M5_init(WORK *oya);
s32 effect_M6_init(WORK *oya);

// The steps both vehicles share: a vehicle of `kind` (0 the car, 1 C5's)
// driving from `from` to `to` pixels beside layer 1's working x; its move.
WORK *entrance_vehicle_make(WORK *oya, s16 id, s16 kind, s16 from, s16 to, s8 rl);
void entrance_vehicle_move(WORK_Other *ewk);
// The second part of `car`, showing `anim` while it drives; its move.
s32 entrance_part_make(WORK *car, s16 id, s16 anim);
void entrance_part_move(WORK_Other *ewk);
