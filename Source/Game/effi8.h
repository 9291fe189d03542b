// Effect I8: the balls of the ball stage.
#pragma once
#include "CPU.h"
#include "types.h"

struct WORK;
// Starts the entry's kosuu balls owned by wk, each after the running sum of
// the delays; a ball without a free slot is skipped.
void setup_effI8(struct WORK *wk, const BBBSTable *entry);
// One ball of launch time `launch` from a row {delay, flight time, aim mode,
// aim x offset}; nothing calls it.
s32 effect_I8_init(struct WORK *wk, s16 launch, const s16 *row);

// Aim height by the fighter's number.
extern const s16 bbbs_emtall[20];
// The ball's box and the thrower's catching box {x, width, y, height}.
extern const s16 effI8_hit_box[2][4];
// The ball stage's water map: 8 rows of 2 pixels (y -18..-3) by 80 bits of
// 4 pixels (x 400..719), the first bit the word's top bit; a set bit is water.
extern u16 cbm_table[8][5];
