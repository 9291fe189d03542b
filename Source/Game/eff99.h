// Effect 99: a letter row of the versus handicap screen: a side's life
// handicap bar or a line naming the chosen stage.
#pragma once
#include "types.h"

// type 0 the bar of side id, 1 a stage line; char_offset the glyph base,
// letter_index the row of Letter_Data_99, pos_index its place; ended by
// Menu_Suicide[master_player]. -1 when the pool has no free work.
s32 effect_99_init(s16 id, s16 type, u16 char_offset, s16 letter_index, s16 pos_index, s16 master_player);
// Builds row letter_index, entry disp_index into the work's glyphs.
void Setup_Letter_99(struct WORK_Other_CONN *ewk, s16 letter_index, s16 disp_index);

// Texts by language, row and entry: rows 0 and 1 the bars by handicap (0-7),
// rows 2 to 4 the stage lines by stage (0-20).
extern const char *const Letter_Data_99[2][5][21];
