// Positions and motions of every object: 16.16 fixed point, moved by whole
// integer steps each frame so that results match on every machine.
#pragma once
#include "types.h"

// One 16.16 position word: `cal` the whole value, `disp.pos` the pixel and
// `disp.low` the fraction (little-endian halves).
typedef union XY {
    s32 cal;
    struct {
        s16 low;
        s16 pos;
    } disp;
} XY;
KS_SIZE(XY, 4);

// A 16.16 speed or acceleration, also readable as its two halves.
typedef union Reg32SpReal {
    s32 sp;
    struct {
        s16 l;
        s16 h;
    } real;
} Reg32SpReal;
KS_SIZE(Reg32SpReal, 4);

// Motion: speeds `a` and accelerations `d` (x, y), the per-axis stop rule
// `kop` and the motion-table row `index`. 22 bytes of fields; the sync hash
// reads all 24, so the last two are a member and always zero.
typedef struct MVXY {
    Reg32SpReal a[2];
    Reg32SpReal d[2];
    s16 kop[2];
    u16 index;
    u8 reserved_22[2];
} MVXY;
KS_SIZE(MVXY, 24);
KS_OFFSET(MVXY, kop, 16);
KS_OFFSET(MVXY, index, 20);

// Unit step {x, y} of each 256-step direction.
extern s32 rate_256_table[256][2];
