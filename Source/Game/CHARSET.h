// Animation-command stream and interpreter: runs the animation of a work over
// its character data and keeps the work's box pointers current.
#pragma once
#include "PLCNT.h"

// Re-points the six box pointers of the work from its current box set `cg_ja`.
void set_jugde_area(WORK *wk);
