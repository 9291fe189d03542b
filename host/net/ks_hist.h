// The page history: the last 24 frames of game state kept as the pre-images
// of the pages each frame wrote. Where the system tracks writes by itself, a
// save asks it which pages were written and takes their pre-images from a
// shadow copy of the state; elsewhere write protection and a fault hook take
// each page's pre-image on its first write.
//
// Record F holds the state at the end of frame F: save it right after frame F
// has run; a load of F puts that state back, and the next frame run is F + 1.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "ks_sys.h"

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
// Tracking by scan sees such writes itself: the call then returns at once.
// (ks_hist_touch.cpp, a module of its own so that tests of its callers can
// replace it whole.)
void ks_hist_touch(void *addr, size_t n);
// What ks_hist_touch does, inside the history's module.
void ks_hist_take_range(void *addr, size_t n);

// How the running history learns which pages a frame wrote.
enum { KS_HIST_OFF = 0, KS_HIST_BY_FAULTS = 1, KS_HIST_BY_SCAN = 2 };
int ks_hist_tracking(void);

// The write-tracking calls a start tries before falling back to page faults.
struct ks_hist_wtrack_calls {
    int (*open)(ks_sys_wtrack *t);
    int (*add)(ks_sys_wtrack *t, void *addr, size_t size);
    int (*protect)(ks_sys_wtrack *t, void *addr, size_t size, int on);
    int64_t (*scan)(ks_sys_wtrack *t, void *addr, size_t size, ks_sys_wrange *out, size_t max, uint64_t *walk_end);
    int (*remove)(ks_sys_wtrack *t, void *addr, size_t size);
    void (*close)(ks_sys_wtrack *t);
};
extern const ks_hist_wtrack_calls ks_hist_system_wtrack;  // the platform layer's
// Tests and benchmarks only: the calls the next ks_hist_start tries (null
// goes straight to page faults); the fallback line may be said again.
void ks_hist_track_with(const ks_hist_wtrack_calls *calls);
