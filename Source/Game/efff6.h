// Effect F6: the opening's timed scene pictures that move to a target.
#pragma once
#include "EFFECT.h"

typedef struct EFFF6_ETC {
    s16 dir;
    s16 limit_x_pos;
    s16 limit_y_pos;
    s16 zoom_v;
    s32 sp_x_a;
    s32 sp_x_d;
    s32 sp_y_a;
    s32 sp_y_d;
} EFFF6_ETC;
KS_SIZE(EFFF6_ETC, 24);

// Per type: palette (+300), x, y, priority, animation, picture, start, end.
extern const s16 efff6_data_tbl00[61][8];
extern const EFFF6_ETC efff6_etc_data[61];
extern const s16 efff6_move01_tbl[8];

// 0, or -1 when the pool is full; runs the first frame at once.
s32 effect_F6_init(s16 type);
