// Effect 61: a menu item label.
#pragma once
#include "types.h"

// Creates the label of row char_ix of the menu text table in kill group
// master_player, steered through order slot dir_old; -1 when the pool has no
// free work.
s32 effect_61_init(s16 master, s16 dir_old, s16 sync_bg, s16 master_player, s16 char_ix, s16 cursor_index,
                   u16 letter_type);

// The menu text table: row texts of the English half [0] and the Japanese
// half [1]. Start-up writes the port's two main-menu entries into rows 6 and 7.
extern const char *Menu_Letter_Data[2][71];
