// The sprite chip list and the drawing priorities.
#pragma once
#include "types.h"

// Resets the depth of every drawing priority (every host frame).
void appSetupTempPriority(void);
// Starts a chip pass: no chips, no cache marked as used.
void seqsBeforeProcess(void);
// Uploads the used caches' changed pages and draws the chips.
void seqsAfterProcess(void);
// The chip buffer's size (carved from the work pool at start-up) and its set-up.
u32 seqsGetUseMemorySize(void);
void seqsInitialize(void *adrs);
// Fills the base depths of the drawing priorities (start-up).
void appSetupBasePriority(void);


// This frame's depth of each drawing priority.
extern f32 PrioBase[128];
