// Game archive files read by worker jobs straight into game memory.
#pragma once

// Waits until none of the archive read jobs is writing game memory; every
// state save, restore and history step calls it first.
void ks_files_sync(void);
