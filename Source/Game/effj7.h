// Effect J7: fighter 0's palette cycle.
#pragma once
#include "PLCNT.h"

// One entry of a palette script: frames, end code (non-zero: the next step
// goes back to entry 1) and 48 colours.
typedef struct ColorCode {
    s16 timer;
    s16 endcode;
    const u16 *adrs;
} ColorCode;
// The two palette scripts (main rows, facing rows) of fighter 0 by colour
// choice; a colour without scripts has no cycle. Bound by the data unit (a
// test binds scripts of its own).
extern const ColorCode *const (&pl00_cctbl)[16][2];

// Creates the colour effect; nothing (0) for other fighters or a colour
// without scripts.
s32 effect_J7_init(PLW *wk);
