// The title screen's texture, the sprite-table drawer and the texture-group
// release the start-up screens share.
#pragma once
#include "types.h"
#include "ppg.h"

// A sprite table: rows of texture left, top, right, bottom (0 to 1), then
// x and y (the rectangle's offset from the drawing point) and w and h, in
// screen pixels; a row whose left coordinate is -1.0 ends it.
enum { SPRITE_ROW_FLOATS = 8 };
typedef f32 SpriteRow[SPRITE_ROW_FLOATS];

// 1 while texture group 601 is in memory.
extern s16 title_tex_flag;
// Set once the title has been loaded; the main menu reads it.
extern s32 D_0032F858;
extern PPGDataList ppgTitleList;

// Draws every row of `ptr` with texture `indexG` at depth PrioBase[prio],
// the point (x, y) and the scales zx, zy, times the frame zoom; nothing on a
// pass that is not drawn.
void Put_char(const SpriteRow *ptr, u32 indexG, u16 prio, s16 x, s16 y, f32 zx, f32 zy);
