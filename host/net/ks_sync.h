// Per-frame sync hashes.
#pragma once

// The frame's sync hash: the last step of every game frame.
void ks_sync_frame(void);
