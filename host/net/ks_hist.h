// The page history: the last 24 frames of game state kept as the pre-images
// of the pages each frame wrote, taken by write protection and a fault hook.
//
// Record F holds the state at the end of frame F: save it right after frame F
// has run; a load of F puts that state back, and the next frame run is F + 1.
#pragma once
#include <stddef.h>
#include <stdint.h>

enum { KS_HIST_FRAMES = 24, KS_HIST_POOL_PAGES = 8192, KS_HIST_MAX_SPANS = 16 };

// Stops any history and starts one whose first record is the current state
// under the number frame. 0, or -1 (memory short, too many spans, protection
// refused).
int ks_hist_start(int32_t frame);
// All pages writable, all memory freed.
void ks_hist_stop(void);
int ks_hist_on(void);
// Closes the current record and opens the next for the current state; starts
// again at this frame when the arena grew or the pool filled.
void ks_hist_save(int32_t frame);
// Puts the state back as it was when record frame was opened; -1 when there
// is no history or no such record (nothing changes then).
int ks_hist_load(int32_t frame);
int32_t ks_hist_oldest(void);  // -1 without history
// Takes the pre-images of the tracked pages in [addr, addr + n) before a write
// the fault cannot see (a system call reading into game memory). Any thread.
// (ks_hist_touch.cpp, a module of its own so that tests of its callers can
// replace it whole.)
void ks_hist_touch(void *addr, size_t n);
// What ks_hist_touch does, inside the history's module.
void ks_hist_take_range(void *addr, size_t n);
