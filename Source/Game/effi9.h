// Effect I9: the recorder of a projectile's recent display positions, and
// the after-images (effect J0) that draw the shot from it.
#pragma once
#include "EFFECT.h"

// Positions the recorder keeps, newest first.
#define I9_BUFFER_ENTRIES 17

// Makes the recorder and its buffer (a work of list 7) and, on its first
// pass, `total` after-images `interval` frames apart; -1 when either work
// cannot be had.
s32 effect_I9_init(WORK_Other *shot, s16 total, s16 interval, s16 life);
void init_image_buff(WORK_Other *rec);
void push_image_buff(WORK_Other *rec);
// The recorder's buffer entry `n` (0 newest).
const s16 *image_buff_entry(WORK_Other *rec, s16 n);
