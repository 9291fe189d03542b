// Effect K5: a fighter's hurt boxes moved smoothly from one animation frame's
// boxes to the next frame's.
#pragma once
#include "EFFECT.h"

// One moving box: the group it was started for, 1 while moving, speeds and
// accelerations (16.16) and the values {x, width, y, height} (16.16, whole
// pixels in the high half).
typedef struct MVJ {
    u16 index;
    u16 rno;
    s32 a[4];
    s32 d[4];
    s32 r[4];
} MVJ;
KS_SIZE(MVJ, 52);

// The whole-pixel body and hand boxes of each side that hit detection reads
// while the side's K5 works (the fighter's `h_bod` and `h_han` point here).
typedef UNK_1 RAMBOD;
typedef UNK_2 RAMHAN;
extern RAMBOD rambod[2];
extern RAMHAN ramhan[2];

// What the look-ahead does with each animation command: 0 follows a jump, 2
// steps over it, 1 ends the look-ahead.
extern const s8 k5_exc_check[125];

// Creates the fighter's K5 work on list 0; -1 on the car bonus stage or a
// full pool.
s32 effect_K5_init(PLW *wk);
