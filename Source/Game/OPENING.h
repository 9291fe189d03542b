// Opening movie driver.
#pragma once
#include "types.h"

// The opening music's beat mark.
extern u8 gSeqStatus;
// Signals between the opening's scenes and objects.
extern s16 op_obj_disp;
extern s8 op_scrn_end;
