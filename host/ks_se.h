// Sound banks and the sound-effect cue engine.
#pragma once
#include <stdint.h>

// Once per game frame: starts due cue tracks and frees finished voices.
void ks_se_frame(void);

// Stops every voice and frees the banks' buffers (before the context goes).
void ks_se_shutdown(void);

// After game memory was put back: brings the registered wave banks in line
// with the restored sound-list entries.
void ks_se_state_restored(void);

// Drops the sound bank of list entry 0 to 2 (its voices stopped).
void xb_PurgeListEntry(int32_t entry);
