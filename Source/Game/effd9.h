// Effect D9: a fighter's colour flash.
#pragma once
#include "EFFECT.h"

// A flash kind: flags, time, and the colour script of each side. A script is
// {frames, colour} pairs; frames 0 sends it back to its first pair.
typedef struct ColorTableIndex {
    s16 flags;
    s16 time;
    const s16 (*script[2])[2];
} ColorTableIndex;
extern const ColorTableIndex color_table_index[11];
// The colour script every kind and side uses (authored).
extern const s16 color_script_0[5][2];
extern const s16 color_script_1[5][2];

s32 effect_D9_init(PLW *wk, s16 kind);
