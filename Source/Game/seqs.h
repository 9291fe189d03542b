// The sprite chip list and the drawing priorities.
#pragma once

// Resets the depth of every drawing priority (every host frame).
void appSetupTempPriority(void);
// Starts a chip pass: no chips, no cache marked as used.
void seqsBeforeProcess(void);
// Uploads the used caches' changed pages and draws the chips.
void seqsAfterProcess(void);
