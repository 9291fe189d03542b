// The layer routines the stage programs share: the standard starts, a base
// layer, a following layer, an extra (sync) layer, and the end of a program
// frame; and stage 0's opening pan.
#pragma once
#include "types.h"
#include "bg.h"

// Creates a stage's objects from a layer's init.
typedef void (*BG_EFFECTS)(void);

// An extra layer: its number, start x, speeds and height bound.
typedef struct BG_EXTRA {
    s16 layer;
    s16 x;
    s32 speed_x;
    s32 speed_y;
    s16 y_limit;
} BG_EXTRA;

// r_no_0 + 1, start x in xy[0], pos_x_work, old_pos_x, wxy[0] and hos_xy[0].
void bg_std_init(BGW *l, s16 x);
// The layer's routine by its r_no_0: init (with the stage's objects), then
// the base move (with or without the chase) or the follow.
void bg_base_layer(s16 layer, s16 x, BG_EFFECTS fx);
void bg_base_layer_no_chase(s16 layer, s16 x, BG_EFFECTS fx);
void bg_follow_layer(s16 layer, s16 x, BG_EFFECTS fx);
// An extra layer: its own init on the first frame, then it follows and
// places itself.
void bg_extra_layer(const BG_EXTRA *e);
// Zoom step, positions with quake and the families of the positioned layers.
void bg_program_end(void);
// The bonus stages' layer 2: placed at its start each frame, without quake.
void bonus_still_layer2(s16 x);
