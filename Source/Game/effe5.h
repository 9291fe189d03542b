// Effect E5: a fighter's after-image controller.
#pragma once
#include "PLCNT.h"

// Creates the controller and stores it in the fighter's `illusion_work`.
s32 effect_E5_init(PLW *wk);

// Starts the fighter's after-images from row `data`; ends them for the fighter
// (0), the opponent (1) or both.
s32 setup_after_images(PLW *wk, s16 data);
s32 erase_after_images(PLW *wk, s16 who);
