// Effect 57: the menu background wall and the page titles; and what the
// menu and select-screen objects share: their pictures from the select
// animation set and the vanish command EFF57_KILL.
#pragma once
#include "EFFECT.h"
#include "types.h"

// Creates the wall (char_ix 69) or a title (char_ix 63) showing picture ID,
// steered through order slot dir_old; -1 when the pool has no free work.
s32 effect_57_init(s16 dir_old, s16 ID, s16 Target_BG, s16 char_ix, s16 option);

// The order slot of a work, slot 0 for one outside the command arrays.
s16 order_slot(s16 slot);
// Sets the work up to draw from the select animation set (sprite set 13).
void sel_pl_work(WORK *wk);
// Starts animation `group` at its 1-based entry `entry` (1 for its start).
// An animation or entry the set does not hold leaves the work without a
// picture (it draws nothing, and sel_pl_move leaves it alone); returns 0
// then, else 1.
s32 sel_pl_picture(WORK *wk, s16 group, s16 entry);
// Advances the work's animation unless it has no picture.
void sel_pl_move(WORK *wk);
// 1 while the work's picture was refused.
s32 sel_pl_refused(const WORK *wk);
// Counts Order_Timer of the work's slot (dir_old) down, then frees the work;
// 1 when it was freed.
s32 EFF57_KILL(WORK_Other *wk);
// Counts the slot's delay down; 1 when it has run out (now or before).
s32 order_delay_over(s16 slot);
