// The game state as a list of memory ranges (the state regions): whole-state
// save and restore, and the start-up snapshot kept without its zero blocks.
#pragma once
#include <stddef.h>
#include <stdint.h>

struct state_region {
    uint64_t start;
    uint64_t length;  // > 0
};

enum { KS_STATE_MAX_REGIONS = 32, KS_STATE_BLOCK = 4096 };

// Bytes of a state buffer for the current list (rebuilding it): the list the
// buffer was written with, every region's bytes, the sound snapshot.
uint64_t ks_state_size(void);
// Writes the whole state into dst (ks_state_size() bytes).
void ks_state_save(void *dst);
// Puts back exactly the regions the buffer was written with, then the sound,
// texture and sound-effect states.
void ks_state_restore(const void *src);
// Tells the texture and sound-effect layers that state memory was put back.
void ks_state_restored(void);
// Copies the first min(n, count) entries of the list as last built.
int ks_state_regions(state_region *out, int n);

// The start-up snapshot: taken once, restored before and after network games.
void ks_state_boot_save(void);
int ks_state_boot_ok(void);
int ks_state_boot_restore(void);  // 0, or -1 without a snapshot

// Blocks of 4096 bytes that cover the regions, each counted by itself.
uint64_t ks_state_block_count(const state_region *regions, int count);
// The 64-bit page hash of one block (FNV-1a over little-endian words with a
// shift step, then the remaining bytes).
uint64_t ks_state_block_hash(const uint8_t *p, size_t n);

// The per-frame test switches (KS_ROLLBACK_TEST, KS_BOOT_TEST, KS_HIST_TEST),
// after the frame's logic, presentation and sound.
void ks_state_test_frame(void);
