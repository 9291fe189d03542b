// Animation-command stream and interpreter: runs the animation of a work over
// its character data and keeps the work's box pointers current.
#pragma once
#include "PLCNT.h"

// Re-points the six box pointers of the work from its current box set `cg_ja`.
void set_jugde_area(WORK *wk);
// Starts animation `index` of table `koc` and decodes up to its first frame.
void set_char_move_init(WORK *wk, s16 koc, s16 index);
// The per-frame step of the animation.
void char_move(WORK *wk);
// Ends the current frame now and decodes on from the entry after it.
void char_move_z(WORK *wk);
// Jumps now to the landing target held in `cmja`.
void char_move_cmja(WORK *wk);
