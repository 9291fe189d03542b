// Effect C4: an extra-option label (id 0) or value (id 1).
#pragma once
#include "types.h"

// -1 when the pool has no free work.
s32 effect_C4_init(s16 id, s16 letter_type, s16 cursor_index, s16 master_player);
