// Effect I3: the invisible controller that holds the background still.
#pragma once
#include "EFFECT.h"

// A hold kind: flag bit 0 timed, bit 1 until the creator's animation
// changes; the time's source (1 the creator's hit stop, 2 its frame code,
// else `tm`).
typedef struct I3Data {
    u8 flag;
    u8 pad;
    s16 sour;
    s16 tm;
} I3Data;
KS_SIZE(I3Data, 6);
extern const I3Data i3_data[6];

s32 effect_I3_init(PLW *wk, s16 kind);
