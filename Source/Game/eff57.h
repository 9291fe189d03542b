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

// ---- Select-screen objects: what the members of the family share ----------

// Command slots: 0 wait, 1 slide in, 2 slide out, 3 appear; the member's own
// table continues (follow cursor, shift, vanish).
enum { SEL_WAIT = 0, SEL_SLIDE_IN = 1, SEL_SLIDE_OUT = 2, SEL_APPEAR = 3 };

// 2 more for name picture 20 in countries 2 to 4, else 0.
s16 chkNameSuv(s16 picture, s16 rnum);
// The fighter under the side's select cursor.
// The select objects' pictures: the twenty fighters and, on the versus
// screen before a bonus stage, the CPU side's bonus stages 20 and 21.
enum { SEL_PICTURES = 22 };
s16 sel_fighter_under_cursor(s16 side);
// A fighter's name picture (9 more for fighter 14's second name, 2 more for
// picture 20, in countries 2 to 4).
s16 sel_name_picture(s16 fighter);
// A new select object on list 4: id, side, order slot, layer family,
// palette code, animation group and priority; null when the pool is full.
WORK_Other *sel_obj_new(s16 id, s16 side, s16 slot, s16 family, s16 col, s16 group, s16 prio);
// The whole-pixel world position of the work's layer.
s16 sel_layer_x(const WORK *wk);
s16 sel_layer_y(const WORK *wk);
// Starts a slide along x from x0 (at height y) toward tx with speed a and
// acceleration d (16.16).
void sel_slide_start(WORK *wk, s16 x0, s16 y, s16 tx, s32 a, s32 d);
// One frame of a slide, the step taken k times (x += k x speed, then the
// speed changes once); 1 when x has reached or passed the target, which it
// then stands on exactly.
s32 sel_slide_move(WORK *wk, s32 k);
// The slide-out command: never shown, the work frees itself at once (1);
// else after the slot's delay it moves with speed a, d (sign by Order_Dir:
// 4 to the left), hides once out of view (more than margin + 192 pixels
// from its layer) and frees itself on the next pass (1).
s32 sel_slide_out(WORK *wk, s32 a, s32 d, s16 margin);
// The vanish command: after the slot's delay hidden, freed on the next pass
// (1 when freed).
s32 sel_vanish(WORK *wk);
// The wait command: takes the slot's command up (sub-steps cleared).
void sel_wait(WORK *wk);
// Queues the work's sprite at its position.
void sel_queue(WORK *wk);
