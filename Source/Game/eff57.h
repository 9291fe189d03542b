// Effect 57: the menu background wall and the page titles.
#pragma once
#include "types.h"

// Creates the wall (char_ix 69) or a title (char_ix 63) showing picture ID,
// steered through order slot dir_old; -1 when the pool has no free work.
s32 effect_57_init(s16 dir_old, s16 ID, s16 Target_BG, s16 char_ix, s16 option);
