// Effect E5: a fighter's after-image controller, and its images E7 (a trail
// made over time) and E8 (a burst made at once).
#pragma once
#include "PLCNT.h"

struct WORK_Other;

// One row per kind: flags, colour row, interval, count, duration, end bits,
// priority, (not read), metamorphosis colour switch, brightness type. Bound
// by the data unit (a test binds rows of its own).
extern const u16 (&after_image_data)[39][10];
// {who (0 the fighter, 1 its opponent, 2 both), kind} by data byte.
extern const u16 illusion_setup_table[13][2];
// Colour code of an image by colour row and side.
extern const u16 after_image_color[34][2];

// Creates the controller and stores it in the fighter's `illusion_work`.
s32 effect_E5_init(PLW *wk);

// Starts the fighter's after-images from row `data`; ends them for the fighter
// (0), the opponent (1) or both.
s32 setup_after_images(PLW *wk, s16 data);
s32 erase_after_images(PLW *wk, s16 who);

// One image of the controller's current kind; the burst image shows history
// entry `entry`.
s32 effect_E7_init(WORK *ctrl, PLW *wk);
s32 effect_E8_init(WORK *ctrl, PLW *wk, s16 entry);
// Makes a striking image's attack from history entry `entry` and queues it
// for hit detection when the entry has a hit-box set.
void get_attdata_of_illusion(struct WORK_Other *img, s16 entry);
