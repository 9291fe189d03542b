// Effect M3: a zooming copy of one glyph of the winner's grade emblem.
#pragma once
#include "EFFECT.h"

// The copy of glyph `glyph` of result item `item` (a glyph work); -1 when
// the pool is full or the glyph is not one of the item's.
s32 effect_M3_init(WORK_Other_CONN *item, s16 glyph);
void effect_M3_move(WORK_Other *wk);
