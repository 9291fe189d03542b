// Effect E6: the ending picture objects, one row of the ending table each,
// with the ending's own routines; the ending's textures and palette.
#pragma once
#include "EFFECT.h"

// Per object number: family, extra steps alive, animation, x, y, priority,
// start entry (1-based), routine.
extern const s16 effe6_data_tbl[180][8];
// Per fighter: the ending's colour-file row and texture group.
extern const u16 END_COL[20];
extern const u16 END_BCB[20];
// The extra colours routine 10 steps through.
extern const u16 effe6_0010_col_tbl[8];

// Creates ending picture object `char_num` from its row; 0, or -1 when the pool is full.
s32 effect_E6_init(s16 char_num);
// Sets up the ending objects' texture caches, textures and palette for End_PL.
void ending_obj_load(void);

// The lifetime rule the ending objects share: the ending's step is past the
// object's last step. Set up by ending_obj_set_life.
s32 ending_obj_expired(const WORK *w);
void ending_obj_set_life(WORK *w, s16 extra_steps);
// An ending object that ends hides at once and keeps its slot for one more
// frame (state 99, then 100) before the work is freed.
void ending_obj_end(WORK *w);
// Runs those two closing frames; 1 while the object is closing (the caller
// then does nothing else this frame).
s32 ending_obj_closing(WORK *w);
// A fresh ending object on list 4: effect number `id`, cache 8, palette 300.
WORK *ending_obj_pull(s16 id);
