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

// The buffer lies past the work record of its slot.
static inline s16 (*image_buff_of(WORK_Other *rec))[2] {
    return (s16(*)[2])((u8 *)rec->wu.target_adrs + sizeof(WORK_Other));
}
static_assert(sizeof(WORK_Other) + I9_BUFFER_ENTRIES * 4 <= 3584, "the record buffer fits its slot");

// The recorder's buffer entry `n` (0 newest), clamped to the buffer. Inline:
// every after-image reads one each frame.
static inline const s16 *image_buff_entry(WORK_Other *rec, s16 n) {
    if (n < 0) n = 0;
    if (n >= I9_BUFFER_ENTRIES) n = I9_BUFFER_ENTRIES - 1;
    return image_buff_of(rec)[n];
}
