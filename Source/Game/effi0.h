// Effect I0: pebbles and their extra pieces.
#pragma once
#include "EFFECT.h"

s32 setup_koishi_extra(PLW *wk, s16 n);

// Scatter areas of the pebbles (8 shuffled rows of area numbers 0-4) and
// their speeds by area, in 1/256 pixel a frame.
extern const s16 koishi_app_area[8][16];
extern const s16 koishi_speed_x[5][8];
extern const s16 koishi_speed_y[5][8];
