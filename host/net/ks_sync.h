// Per-frame sync hashes: a 32-bit fingerprint of the state in which two runs
// part first, its text log and the comparison with another machine's list.
#pragma once
#include <stddef.h>
#include <stdint.h>

// FNV-1a 32 of n bytes, continuing from h (0x811c9dc5 to start).
uint32_t ks_sync_fnv1a(const void *data, size_t n, uint32_t h);
// The random indexes, the game timer and fixed fields of both fighters.
uint32_t ks_sync_hash(void);
// The frame's sync hash: the last step of every game frame. Writes the
// KS_SYNC_LOG line and runs one step of the KS_SYNC_TEST comparison.
void ks_sync_frame(void);
// 1 while a KS_SYNC_TEST list is being checked (loads it on the first call).
int ks_sync_testing(void);
