// Bonus-stage player control: the car stage's checks and the car's roof.
#pragma once
#include "PLCNT.h"
#include "types.h"

// The car's roof: left x, right x and height.
extern s16 bs2_floor[3];
// Field edges per fighter in bonus games: right and left of side 0, then
// of side 1.
extern s16 bs_scrrrl[4];
// The x range within which a fighter counts as beside the car.
extern s16 bs2_hosei[2];

// For the human side: marks whether the fighter is over the roof; 1 when it
// stands within bs2_hosei.
s32 check_rl_on_car(PLW *wk);
// Whether the fighter still stands on the car.
s32 saishin_bs2_on_car(PLW *wk);
// Whether the fighter has stepped off the car's roof; the first form also
// sets normal state 54, the second 55.
s32 check_ashimoto(PLW *wk);
s32 check_ashimoto_ex(PLW *wk);
