// The page history: each record keeps the pre-images (old contents) of the
// pages its frame wrote, in a pool, so a frame costs only the pages it wrote.
// A load copies the pre-images back, newest record first.
//
// Two ways of learning which pages a frame wrote, chosen at start:
// - By scan, where the system tracks writes itself: every tracked page is
//   write-protected without any signal; the first write marks the page
//   written. A save scans for the written pages (which protects them again)
//   and takes each one's pre-image from the shadow, a copy of the state as
//   it was when the current record was opened, which it then brings up to
//   date. The shadow's pages and the pool's are slots of one store that
//   change owners: the written page's shadow slot becomes the record's
//   pre-image and the pool slot it replaces becomes the page's new shadow,
//   so a frame costs a scan and one page copy per page written.
// - By page faults otherwise: every tracked page is read-only; the first
//   write faults, and the fault hook copies the page into the pool and makes
//   it writable. The hook runs inside a signal handler on whichever thread
//   wrote: it uses only lock-free atomics, page copies and the protect call.
#include "net/ks_hist.h"

#include <atomic>
#include <errno.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ks_files.h"
#include "ks_mem.h"
#include "ks_port.h"
#include "ks_region.h"
#include "ks_sections.h"
#include "ks_sound.h"
#include "ks_sys.h"
#include "net/ks_state.h"

static_assert(std::atomic<uint8_t>::is_always_lock_free);
static_assert(std::atomic<int32_t>::is_always_lock_free);
static_assert(std::atomic<uint64_t>::is_always_lock_free);

enum { PAGE = 4096 };
enum { PAGE_CLEAN = 0, PAGE_COPYING = 1, PAGE_COPIED = 2 };
// Set only while a load gathers and restores its pages (the fault hook is off
// then); the load ends by setting every state byte again.
enum { PAGE_GATHERED = 3, PAGE_RESTORED = 4 };

struct hist_span {
    uint64_t first;  // address of its first page
    uint64_t pages;
    uint64_t first_index;
};

struct history_frame {
    int32_t frame;
    uint64_t pool_start;
    std::atomic<int32_t> page_count;
    uint32_t *pages;     // global index of each pre-image, in the order taken
    int64_t *positions;  // pool position of each, -1 when none was stored
    uint8_t *sound;
    uint8_t *partial_copy;
};

// A load restoring more than this share of the pages lifts the protection of
// whole spans first.
enum { WHOLE_SPAN_SHARE = 10 };

// Runs of written pages one scan call reports at most; a span with more is
// scanned on from where the call stopped.
enum { SCAN_RANGES = 256 };

struct ks_history {
    std::atomic<int32_t> on;
    int32_t tracking;  // KS_HIST_BY_FAULTS or KS_HIST_BY_SCAN
    hist_span spans[KS_HIST_MAX_SPANS];
    int span_count;
    uint64_t total;
    std::atomic<uint8_t> *state;
    uint32_t *partial;
    uint64_t partial_count;
    uint32_t *order;  // scratch for a save or load: its pages, by address
    uint8_t *pool;
    std::atomic<uint64_t> next;
    uint64_t floor;
    std::atomic<int32_t> filled;
    history_frame frames[KS_HIST_FRAMES];
    int32_t current;
    int32_t live;
    state_region regions[KS_STATE_MAX_REGIONS];
    int region_count;
    uint64_t arena_used;
    // Tracking by scan only.
    const ks_hist_wtrack_calls *calls;
    ks_sys_wtrack wtrack;
    int spans_added;   // spans registered with the tracker, in span order
    uint8_t *shadow;   // total pages
    // Slots: 0 to KS_HIST_POOL_PAGES - 1 are the pool's pages, the rest the
    // shadow's. Each pool position (modulo its size) and each tracked page
    // owns one slot, and owners swap slots instead of copying pages.
    uint32_t *pool_slot;    // by pool position, null by faults (slot = position)
    uint32_t *shadow_slot;  // by global index
    uint64_t gathered;  // pages put into order by the scan of a load
    ks_sys_wrange ranges[SCAN_RANGES];
};

typedef void (*written_fn)(ks_history *h, uint64_t g);

const ks_hist_wtrack_calls ks_hist_system_wtrack = {
    ks_sys_wtrack_open, ks_sys_wtrack_add,    ks_sys_wtrack_protect,
    ks_sys_wtrack_scan, ks_sys_wtrack_remove, ks_sys_wtrack_close,
};

// Host-only: the history is never part of the state it keeps.
static KS_PORT_BSS ks_history *s_hist;
static KS_PORT_BSS int s_hook_set;
static KS_PORT_DATA const ks_hist_wtrack_calls *s_wtrack_calls = &ks_hist_system_wtrack;
static KS_PORT_BSS int s_fallback_said;  // the line is said once per process
static KS_PORT_BSS char s_refusal[160];

static ks_history *current_history(void) { return __atomic_load_n(&s_hist, __ATOMIC_ACQUIRE); }

static uint8_t *slot_page(const ks_history *h, uint32_t slot) {
    return slot < KS_HIST_POOL_PAGES ? h->pool + (uint64_t)slot * PAGE
                                     : h->shadow + (uint64_t)(slot - KS_HIST_POOL_PAGES) * PAGE;
}

// The page kept at pool position p.
static uint8_t *pool_page(const ks_history *h, uint64_t p) {
    uint64_t e = p % KS_HIST_POOL_PAGES;
    return h->pool_slot ? slot_page(h, h->pool_slot[e]) : h->pool + e * PAGE;
}

static uint8_t *shadow_page(const ks_history *h, uint64_t g) { return slot_page(h, h->shadow_slot[g]); }

// Copies a page into a slot without bringing the slot into the cache: it is
// read again only by a load, and a copy between scattered pages otherwise
// spends much of its time fetching the lines it overwrites (measured: about
// half the time of memcpy). Both pages are 16-byte aligned; fence_slot_copies
// orders the stores before anything written after it.
KS_REGION_WALKER static void copy_to_slot(uint8_t *slot, const uint8_t *page) {
#if defined(__SSE2__)
    __m128i *out = (__m128i *)slot;
    const __m128i *in = (const __m128i *)page;
    for (int k = 0; k < PAGE / 16; k += 4) {
        __m128i a = _mm_load_si128(in + k), b = _mm_load_si128(in + k + 1);
        __m128i c = _mm_load_si128(in + k + 2), d = _mm_load_si128(in + k + 3);
        _mm_stream_si128(out + k, a);
        _mm_stream_si128(out + k + 1, b);
        _mm_stream_si128(out + k + 2, c);
        _mm_stream_si128(out + k + 3, d);
    }
#else
    ks_region_copy(slot, page, PAGE);
#endif
}

static void fence_slot_copies(void) {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

// Pool position p takes page g's shadow slot as its pre-image, and g's
// shadow the slot p held (free: its pre-image has left the pool, or p lies
// past the records a load kept).
static void swap_slots(ks_history *h, uint64_t p, uint64_t g) {
    uint32_t *entry = &h->pool_slot[p % KS_HIST_POOL_PAGES];
    uint32_t slot = *entry;
    *entry = h->shadow_slot[g];
    h->shadow_slot[g] = slot;
}

// Global page index of an address, or -1 when no span holds it.
static int64_t page_index(const ks_history *h, uint64_t addr) {
    for (int i = 0; i < h->span_count; i++) {
        const hist_span &s = h->spans[i];
        if (addr >= s.first && addr - s.first < s.pages * PAGE)
            return (int64_t)(s.first_index + (addr - s.first) / PAGE);
    }
    return -1;
}

static uint8_t *page_address(const ks_history *h, uint64_t g) {
    for (int i = 0; i < h->span_count; i++) {
        const hist_span &s = h->spans[i];
        if (g < s.first_index + s.pages) return (uint8_t *)(uintptr_t)(s.first + (g - s.first_index) * PAGE);
    }
    return nullptr;
}

// Takes one page's pre-image; 1 when the page is the history's and may now be
// written. A refused protection change passes the fault on (the crash
// handler reports it) instead of faulting on the same write for ever.
static int on_write(void *addr) {
    ks_history *h = current_history();
    if (!h || h->tracking != KS_HIST_BY_FAULTS || !h->on.load(std::memory_order_acquire)) return 0;
    int64_t g = page_index(h, (uint64_t)(uintptr_t)addr);
    if (g < 0) return 0;
    uint8_t *page = (uint8_t *)((uintptr_t)addr & ~(uintptr_t)(PAGE - 1));
    for (;;) {
        uint8_t s = h->state[g].load(std::memory_order_acquire);
        if (s == PAGE_CLEAN) {
            uint8_t expected = PAGE_CLEAN;
            if (h->state[g].compare_exchange_weak(expected, PAGE_COPYING, std::memory_order_acq_rel)) break;
        } else if (s == PAGE_COPIED) {
            return ks_sys_protect(page, PAGE, KS_PROT_READWRITE) == 0;
        }
        // PAGE_COPYING: another thread is taking the copy; wait for it.
    }
    history_frame *rec = &h->frames[h->current];
    int32_t k = rec->page_count.fetch_add(1, std::memory_order_acq_rel);
    uint64_t p = h->next.fetch_add(1, std::memory_order_acq_rel);
    int64_t pos = -1;
    if (p - h->floor <= KS_HIST_POOL_PAGES - 1) {
        ks_region_copy(pool_page(h, p), page, PAGE);
        pos = (int64_t)p;
    } else {
        h->filled.exchange(1);
    }
    rec->pages[k] = (uint32_t)g;
    rec->positions[k] = pos;
    int ok = ks_sys_protect(page, PAGE, KS_PROT_READWRITE) == 0;
    h->state[g].exchange(PAGE_COPIED, std::memory_order_acq_rel);
    return ok;
}

static int on_fault(void *addr) { return on_write(addr); }

// Sets every span and partial page to prot (read-only leaves the partial pages
// writable). The address that was refused, or null.
static uint8_t *protect_all(ks_history *h, int prot) {
    for (int i = 0; i < h->span_count; i++) {
        uint8_t *p = (uint8_t *)(uintptr_t)h->spans[i].first;
        if (ks_sys_protect(p, h->spans[i].pages * PAGE, prot) != 0) return p;
    }
    for (uint64_t l = 0; l < h->partial_count; l++) {
        uint8_t *p = page_address(h, h->partial[l]);
        if (ks_sys_protect(p, PAGE, KS_PROT_READWRITE) != 0) return p;
    }
    return nullptr;
}

static void release(ks_history *h) {
    if (!h) return;
    free(h->pool_slot);
    free(h->shadow_slot);
    for (history_frame &f : h->frames) {
        free(f.pages);
        free(f.positions);
        free(f.sound);
        free(f.partial_copy);
    }
    free(h->state);
    free(h->partial);
    free(h->order);
    if (h->pool) ks_sys_release(h->pool, (size_t)KS_HIST_POOL_PAGES * PAGE);
    if (h->shadow) ks_sys_release(h->shadow, (size_t)h->total * PAGE);
    free(h);
}

// Ends the tracking by scan: every span unregistered, the handles closed.
static void end_scan_tracking(ks_history *h) {
    for (int i = h->spans_added - 1; i >= 0; i--)
        h->calls->remove(&h->wtrack, (void *)(uintptr_t)h->spans[i].first, (size_t)h->spans[i].pages * PAGE);
    h->spans_added = 0;
    h->calls->close(&h->wtrack);
}

// Every page back to writable; a refusal leaves state memory the game cannot
// write, so it stops the program.
static void make_all_writable(ks_history *h) {
    uint8_t *refused = protect_all(h, KS_PROT_READWRITE);
    if (refused) ks_fatal("history: cannot make %p writable", (void *)refused);
}

void ks_hist_stop(void) {
    ks_history *h = current_history();
    if (!h) return;
    // A read job may be inside the touch, copying into this history's pool:
    // its memory goes only once the archive reads are done.
    ks_files_sync();
    h->on.store(0, std::memory_order_release);
    if (h->tracking == KS_HIST_BY_SCAN) end_scan_tracking(h);
    else make_all_writable(h);
    __atomic_store_n(&s_hist, (ks_history *)nullptr, __ATOMIC_RELEASE);
    release(h);
}

// A failure to make pages read-only ends the history: later loads return -1
// as for a frame no longer kept.
static int protect_read_only_or_stop(ks_history *h) {
    uint8_t *refused = protect_all(h, KS_PROT_READ);
    if (!refused) return 0;
    fprintf(stderr, "history: cannot make %p read-only; the history stops\n", (void *)refused);
    ks_hist_stop();
    return -1;
}

static void frame_open(ks_history *h, history_frame *rec, int32_t frame) {
    rec->frame = frame;
    rec->pool_start = h->next.load(std::memory_order_acquire);
    rec->page_count.store(0, std::memory_order_release);
    ks_sound_state_save(rec->sound);
    for (uint64_t l = 0; l < h->partial_count; l++)
        ks_region_copy(rec->partial_copy + l * PAGE, page_address(h, h->partial[l]), PAGE);
}

static int compare_region_start(const void *a, const void *b) {
    uint64_t x = ((const state_region *)a)->start, y = ((const state_region *)b)->start;
    return x < y ? -1 : x > y ? 1 : 0;
}

// Spans from the regions in address order, merging overlapping or touching
// page ranges, so that no region is left out whatever the list's order.
static int build_spans(ks_history *h) {
    state_region sorted[KS_STATE_MAX_REGIONS];
    memcpy(sorted, h->regions, sizeof sorted);
    qsort(sorted, (size_t)h->region_count, sizeof sorted[0], compare_region_start);
    h->span_count = 0;
    for (int i = 0; i < h->region_count; i++) {
        if (sorted[i].length == 0) continue;
        uint64_t lo = sorted[i].start & ~(uint64_t)(PAGE - 1);
        uint64_t hi = (sorted[i].start + sorted[i].length + PAGE - 1) & ~(uint64_t)(PAGE - 1);
        if (h->span_count > 0) {
            hist_span &last = h->spans[h->span_count - 1];
            uint64_t end = last.first + last.pages * PAGE;
            if (lo <= end) {
                if (hi > end) last.pages = (hi - last.first) / PAGE;
                continue;
            }
        }
        if (h->span_count == KS_HIST_MAX_SPANS) {
            fprintf(stderr, "history: the state regions need more than %d spans\n", KS_HIST_MAX_SPANS);
            return -1;
        }
        h->spans[h->span_count++] = {lo, (hi - lo) / PAGE, 0};
    }
    h->total = 0;
    for (int i = 0; i < h->span_count; i++) {
        h->spans[i].first_index = h->total;
        h->total += h->spans[i].pages;
    }
    return 0;
}

// Bytes of the page at addr that the regions cover (overlaps count twice).
static uint64_t page_coverage(const ks_history *h, uint64_t addr) {
    uint64_t sum = 0;
    for (int r = 0; r < h->region_count; r++) {
        uint64_t lo = h->regions[r].start, hi = lo + h->regions[r].length;
        if (lo < addr) lo = addr;
        if (hi > addr + PAGE) hi = addr + PAGE;
        if (lo < hi) sum += hi - lo;
    }
    return sum;
}

static int find_partial_pages(ks_history *h) {
    uint64_t count = 0;
    for (int pass = 0; pass < 2; pass++) {
        count = 0;
        for (uint64_t g = 0; g < h->total; g++) {
            if (page_coverage(h, (uint64_t)(uintptr_t)page_address(h, g)) >= PAGE) continue;
            if (pass == 1) h->partial[count] = (uint32_t)g;
            count++;
        }
        if (pass == 0) {
            h->partial = (uint32_t *)malloc((size_t)(count ? count : 1) * sizeof(uint32_t));
            if (!h->partial) return -1;
        }
    }
    h->partial_count = count;
    return 0;
}

static int allocate_records(ks_history *h) {
    h->state = (std::atomic<uint8_t> *)calloc((size_t)h->total, 1);
    h->pool = (uint8_t *)ks_sys_reserve((size_t)KS_HIST_POOL_PAGES * PAGE);
    if (h->pool) ks_sys_prefer_large_pages(h->pool, (size_t)KS_HIST_POOL_PAGES * PAGE);
    h->order = (uint32_t *)malloc((size_t)h->total * sizeof(uint32_t));
    if (!h->state || !h->pool || !h->order) return -1;
    for (history_frame &f : h->frames) {
        f.pages = (uint32_t *)malloc((size_t)h->total * sizeof(uint32_t));
        f.positions = (int64_t *)malloc((size_t)h->total * sizeof(int64_t));
        f.sound = (uint8_t *)malloc(ks_sound_state_size());
        f.partial_copy = (uint8_t *)malloc((size_t)(h->partial_count * PAGE + 1));
        if (!f.pages || !f.positions || !f.sound || !f.partial_copy) return -1;
    }
    return 0;
}

// Partial pages stay writable and are copied whole with every record, so they
// count as copied for good: a touch never makes them read-only.
static void reset_page_states(ks_history *h) {
    for (uint64_t g = 0; g < h->total; g++) h->state[g].store(PAGE_CLEAN, std::memory_order_relaxed);
    for (uint64_t l = 0; l < h->partial_count; l++) h->state[h->partial[l]].store(PAGE_COPIED, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
}

// Why a step of starting the tracking by scan was refused (the last call's
// error); the text lives until the next refusal.
static const char *refused_step(const char *step) {
    snprintf(s_refusal, sizeof s_refusal, "%s: %s", step, ks_sys_error_text(ks_sys_errno()));
    return s_refusal;
}

// Starts the tracking by scan: the spans registered and protected, then the
// shadow filled (in that order, so that a write in between is seen twice
// rather than never). Null, or why it could not be had (nothing is left
// registered or open then).
static const char *start_scan_tracking(ks_history *h) {
    h->calls = s_wtrack_calls;
    if (h->calls->open(&h->wtrack) != 0) return refused_step("opening");
    h->shadow = (uint8_t *)ks_sys_reserve((size_t)h->total * PAGE);
    if (h->shadow) ks_sys_prefer_large_pages(h->shadow, (size_t)h->total * PAGE);
    h->pool_slot = (uint32_t *)malloc((size_t)KS_HIST_POOL_PAGES * sizeof(uint32_t));
    h->shadow_slot = (uint32_t *)malloc((size_t)h->total * sizeof(uint32_t));
    const char *refused = h->shadow && h->pool_slot && h->shadow_slot ? nullptr : "no memory for the shadow";
    for (uint32_t e = 0; !refused && e < KS_HIST_POOL_PAGES; e++) h->pool_slot[e] = e;
    for (uint64_t g = 0; !refused && g < h->total; g++) h->shadow_slot[g] = (uint32_t)(KS_HIST_POOL_PAGES + g);
    for (int i = 0; i < h->span_count && !refused; i++) {
        void *first = (void *)(uintptr_t)h->spans[i].first;
        size_t size = (size_t)h->spans[i].pages * PAGE;
        if (h->calls->add(&h->wtrack, first, size) != 0) {
            refused = refused_step("registering");
            break;
        }
        h->spans_added++;
        if (h->calls->protect(&h->wtrack, first, size, 1) != 0) refused = refused_step("protecting");
    }
    if (refused) {
        end_scan_tracking(h);
        return refused;
    }
    for (int i = 0; i < h->span_count; i++)
        ks_region_copy(h->shadow + h->spans[i].first_index * PAGE, (const void *)(uintptr_t)h->spans[i].first,
                       (size_t)h->spans[i].pages * PAGE);  // slots in page order so far
    return nullptr;
}

static void choose_tracking(ks_history *h) {
    h->tracking = KS_HIST_BY_FAULTS;
    if (!s_wtrack_calls) return;
    const char *refused = start_scan_tracking(h);
    if (!refused) {
        h->tracking = KS_HIST_BY_SCAN;
        return;
    }
    if (h->shadow) ks_sys_release(h->shadow, (size_t)h->total * PAGE);
    h->shadow = nullptr;
    free(h->pool_slot);
    free(h->shadow_slot);
    h->pool_slot = h->shadow_slot = nullptr;
    if (s_fallback_said) return;
    s_fallback_said = 1;
    fprintf(stderr, "history: write tracking by page faults (no asynchronous write protection: %s)\n", refused);
}

void ks_hist_track_with(const ks_hist_wtrack_calls *calls) {
    s_wtrack_calls = calls;
    s_fallback_said = 0;
}

int ks_hist_tracking(void) {
    ks_history *h = current_history();
    return h ? h->tracking : KS_HIST_OFF;
}

int ks_hist_start(int32_t frame) {
    ks_hist_stop();
    ks_files_sync();
    if (!s_hook_set) {
        ks_sys_fault_hook_set(on_fault);
        s_hook_set = 1;
    }
    ks_history *h = (ks_history *)calloc(1, sizeof(ks_history));
    if (!h) return -1;
    ks_state_size();
    h->region_count = ks_state_regions(h->regions, KS_STATE_MAX_REGIONS);
    if (build_spans(h) != 0) {
        release(h);
        return -1;
    }
    uint8_t *base = nullptr;
    ks_arena_extent(&base, &h->arena_used);
    if (h->total == 0 || find_partial_pages(h) != 0 || allocate_records(h) != 0) {
        fprintf(stderr, "history: no memory\n");
        release(h);
        return -1;
    }
    reset_page_states(h);
    choose_tracking(h);
    h->current = 0;
    h->live = 1;
    frame_open(h, &h->frames[0], frame);
    h->on.store(1, std::memory_order_release);
    __atomic_store_n(&s_hist, h, __ATOMIC_RELEASE);
    size_t kept = (size_t)(h->total - h->partial_count), partial = (size_t)h->partial_count;
    // The given line, then how this machine's writes are found.
    if (h->tracking == KS_HIST_BY_SCAN) {
        fprintf(stderr, "history: %zu pages kept, %zu copied each frame\n", kept, partial);
        fprintf(stderr, "history: writes found by scan, shadow %zu KiB\n", (size_t)h->total * (PAGE / 1024));
        return 0;
    }
    if (protect_read_only_or_stop(h) != 0) return -1;
    fprintf(stderr, "history: %zu pages kept, %zu copied each frame\n", kept, partial);
    fprintf(stderr, "history: writes found by page faults\n");
    return 0;
}

int ks_hist_on(void) { return current_history() != nullptr; }

int32_t ks_hist_oldest(void) {
    ks_history *h = current_history();
    if (!h) return -1;
    return h->frames[(h->current - h->live + 1 + KS_HIST_FRAMES) % KS_HIST_FRAMES].frame;
}

// Protection changes are the history's main cost. Over 64 MiB of state one
// change of the whole span costs about as much as 450 changes of single runs
// (measured by bench_hist): more runs than this change whole spans instead.
enum { WHOLE_SPAN_RUNS = 448 };

static int compare_page(const void *a, const void *b) {
    uint32_t x = *(const uint32_t *)a, y = *(const uint32_t *)b;
    return x < y ? -1 : x > y ? 1 : 0;
}

// Puts n distinct global indexes in address order (spans are numbered in
// address order), so that pages taken out of order still meet as runs.
static void sort_pages(uint32_t *pages, uint64_t n) { qsort(pages, (size_t)n, sizeof pages[0], compare_page); }

static int adjacent(const ks_history *h, uint32_t a, uint32_t b) {
    return b == a + 1 && page_address(h, b) == page_address(h, a) + PAGE;
}

static int32_t count_runs(const ks_history *h, const uint32_t *pages, uint64_t n) {
    int32_t runs = 0;
    for (uint64_t k = 0; k < n; k++)
        if (k == 0 || !adjacent(h, pages[k - 1], pages[k])) runs++;
    return runs;
}

// Sets n sorted distinct pages to prot, one protection change per run of
// adjacent pages. The address that was refused, or null.
static uint8_t *protect_pages(const ks_history *h, const uint32_t *pages, uint64_t n, int prot) {
    uint64_t k = 0;
    while (k < n) {
        uint64_t run = 1;
        while (k + run < n && adjacent(h, pages[k + run - 1], pages[k + run])) run++;
        uint8_t *first = page_address(h, pages[k]);
        if (ks_sys_protect(first, (size_t)run * PAGE, prot) != 0) return first;
        k += run;
    }
    return nullptr;
}

// Makes the pages of the current record read-only again.
static int close_record(ks_history *h, history_frame *rec) {
    int32_t n = rec->page_count.load(std::memory_order_acquire);
    memcpy(h->order, rec->pages, (size_t)n * sizeof(uint32_t));
    sort_pages(h->order, (uint64_t)n);
    uint8_t *refused = count_runs(h, h->order, (uint64_t)n) > WHOLE_SPAN_RUNS
                           ? protect_all(h, KS_PROT_READ)
                           : protect_pages(h, h->order, (uint64_t)n, KS_PROT_READ);
    if (refused) {
        fprintf(stderr, "history: cannot make %p read-only; the history stops\n", (void *)refused);
        ks_hist_stop();
        return -1;
    }
    for (int32_t k = 0; k < n; k++) {
        uint8_t expected = PAGE_COPIED;
        h->state[rec->pages[k]].compare_exchange_strong(expected, PAGE_CLEAN, std::memory_order_acq_rel);
    }
    return 0;
}

// --- tracking by scan ---------------------------------------------------------

// Calls fn with the global index of every page written since the last scan,
// protecting them again. A span's scan goes on from where the call stopped
// until the span is done, so no page is dropped. Null, or why it failed.
static const char *scan_written(ks_history *h, written_fn fn) {
    for (int i = 0; i < h->span_count; i++) {
        const hist_span &s = h->spans[i];
        uint64_t at = s.first, end = s.first + s.pages * PAGE;
        while (at < end) {
            uint64_t walk_end = 0;
            int64_t n = h->calls->scan(&h->wtrack, (void *)(uintptr_t)at, (size_t)(end - at), h->ranges, SCAN_RANGES,
                                       &walk_end);
            if (n < 0) return ks_sys_error_text(ks_sys_errno());
            if (n > SCAN_RANGES) return "the scan reported more runs than it was given room for";
            for (int64_t r = 0; r < n; r++) {
                uint64_t lo = h->ranges[r].start & ~(uint64_t)(PAGE - 1), hi = h->ranges[r].end;
                if (lo < at) lo = at;
                if (hi > end) hi = end;
                for (uint64_t page = lo; page < hi; page += PAGE) fn(h, s.first_index + (page - s.first) / PAGE);
            }
            if (walk_end <= at || walk_end > end) return "the scan stopped where it began";
            at = walk_end;
        }
    }
    return nullptr;
}

// A refused or broken scan may have lost pages: the history cannot be kept whole.
static void scan_failed(const char *why) {
    fprintf(stderr, "history: write tracking failed (%s); the history stops\n", why);
    ks_hist_stop();
}

// A page the frame wrote: its shadow page (its contents when the record was
// opened) is its pre-image; then the shadow takes its new contents. Partial
// pages are copied with every record instead.
static void take_written(ks_history *h, uint64_t g) {
    if (h->state[g].load(std::memory_order_relaxed) == PAGE_COPIED) return;
    // Only the saving thread takes pages by scan: no locked instruction, which
    // would wait for the previous page's copy to drain.
    history_frame *rec = &h->frames[h->current];
    int32_t k = rec->page_count.load(std::memory_order_relaxed);
    rec->page_count.store(k + 1, std::memory_order_relaxed);
    uint64_t p = h->next.load(std::memory_order_relaxed);
    h->next.store(p + 1, std::memory_order_relaxed);
    int64_t pos = -1;
    if (p - h->floor <= KS_HIST_POOL_PAGES - 1) {
        swap_slots(h, p, g);
        pos = (int64_t)p;
    } else {
        h->filled.store(1, std::memory_order_relaxed);
    }
    rec->pages[k] = (uint32_t)g;
    rec->positions[k] = pos;
    copy_to_slot(shadow_page(h, g), page_address(h, g));
}

// A page written since the current record was opened, for a load.
static void gather_written(ks_history *h, uint64_t g) {
    if (h->state[g].load(std::memory_order_relaxed) != PAGE_CLEAN) return;
    h->state[g].store(PAGE_GATHERED, std::memory_order_relaxed);
    h->order[h->gathered++] = (uint32_t)g;
}

static void ignore_written(ks_history *, uint64_t) {}

static void list_written(ks_history *h, uint64_t g) { h->order[h->gathered++] = (uint32_t)g; }

// Takes the pages the scan listed. The next pages' first lines are asked for
// ahead: the scan's protection change has emptied the address cache, and the
// lookup overlaps the copy under way.
static void take_listed(ks_history *h) {
    enum { AHEAD = 2 };
    for (uint64_t k = 0; k < h->gathered; k++) {
        if (k + AHEAD < h->gathered) __builtin_prefetch(page_address(h, h->order[k + AHEAD]), 0, 0);
        take_written(h, h->order[k]);
    }
    fence_slot_copies();
}

void ks_hist_save(int32_t frame) {
    ks_history *h = current_history();
    if (!h) return;
    ks_files_sync();
    uint8_t *base = nullptr;
    uint64_t used = 0;
    ks_arena_extent(&base, &used);
    const char *reason = nullptr;
    if (used > h->arena_used) reason = "the arena grew";
    // By scan, the frame's pages are taken now, so a full pool shows at once.
    if (!reason && h->tracking == KS_HIST_BY_SCAN) {
        h->gathered = 0;
        const char *failed = scan_written(h, list_written);
        if (failed) {
            scan_failed(failed);
            return;
        }
        take_listed(h);
    }
    if (!reason && h->filled.load(std::memory_order_acquire)) reason = "the pool filled";
    if (reason) {
        fprintf(stderr, "history: %s at frame %d; frames before it are gone\n", reason, (int)frame);
        ks_hist_start(frame);
        return;
    }
    if (h->tracking == KS_HIST_BY_FAULTS && close_record(h, &h->frames[h->current]) != 0) return;
    int32_t next = (h->current + 1) % KS_HIST_FRAMES;
    if (h->live == KS_HIST_FRAMES) h->floor = h->frames[(next + 1) % KS_HIST_FRAMES].pool_start;
    else h->live++;
    h->current = next;
    frame_open(h, &h->frames[next], frame);
}

// Copies the part of the page at addr that lies inside the regions from src.
static void restore_clipped(const ks_history *h, uint8_t *addr, const uint8_t *src) {
    uint64_t page = (uint64_t)(uintptr_t)addr;
    for (int r = 0; r < h->region_count; r++) {
        uint64_t lo = h->regions[r].start, hi = lo + h->regions[r].length;
        if (lo < page) lo = page;
        if (hi > page + PAGE) hi = page + PAGE;
        if (lo < hi) ks_region_copy((void *)(uintptr_t)lo, src + (lo - page), (size_t)(hi - lo));
    }
}

static history_frame *record_back(ks_history *h, int i) {
    return &h->frames[(h->current - i + KS_HIST_FRAMES) % KS_HIST_FRAMES];
}

// The distinct pages of records 1 to i back not gathered yet and not taken by
// the current record (by faults those are writable already), put into out
// unsorted.
static uint64_t gather_older_pages(ks_history *h, int i, uint32_t *out) {
    uint64_t n = 0;
    for (int j = 1; j <= i; j++) {
        const history_frame *rec = record_back(h, j);
        int32_t count = rec->page_count.load(std::memory_order_acquire);
        for (int32_t e = 0; e < count; e++) {
            uint32_t g = rec->pages[e];
            if (h->state[g].load(std::memory_order_relaxed) != PAGE_CLEAN) continue;
            h->state[g].store(PAGE_GATHERED, std::memory_order_relaxed);
            out[n++] = g;
        }
    }
    return n;
}

// Puts back the pre-images of records i back (the target) to 0 and the
// target's partial pages and sound state. A page's contents at the target
// are its pre-image in the oldest of those records that took it, so they go
// oldest first and each page is copied once. By scan the shadow takes the
// same pre-image.
static void restore_records(ks_history *h, int i) {
    for (int j = i; j >= 0; j--) {
        history_frame *rec = record_back(h, j);
        int32_t n = rec->page_count.load(std::memory_order_acquire);
        for (int32_t e = 0; e < n; e++) {
            uint32_t g = rec->pages[e];
            if (h->state[g].load(std::memory_order_relaxed) == PAGE_RESTORED) continue;
            h->state[g].store(PAGE_RESTORED, std::memory_order_relaxed);
            restore_clipped(h, page_address(h, g), pool_page(h, (uint64_t)rec->positions[e]));
            // The load drops every pool position from the target's on.
            if (h->pool_slot) swap_slots(h, (uint64_t)rec->positions[e], g);
        }
    }
    history_frame *target = record_back(h, i);
    for (uint64_t l = 0; l < h->partial_count; l++)
        restore_clipped(h, page_address(h, h->partial[l]), target->partial_copy + l * PAGE);
    ks_sound_state_restore(target->sound);
}

// The target, i back, becomes the current record as if just opened.
static void adopt_target(ks_history *h, int i) {
    history_frame *target = record_back(h, i);
    h->live -= i;
    h->current = (h->current - i + KS_HIST_FRAMES) % KS_HIST_FRAMES;
    h->next.exchange(target->pool_start);
    target->page_count.exchange(0);
    reset_page_states(h);
    h->on.store(1, std::memory_order_release);
}

static void load_by_faults(ks_history *h, int i) {
    // The current record's pages are writable already; the older records'
    // pages are made writable to be put back, and all of them read-only after.
    // A page written in several of those frames is changed once.
    uint64_t older = gather_older_pages(h, i, h->order);
    history_frame *current = record_back(h, 0);
    uint64_t all = older + (uint64_t)current->page_count.load(std::memory_order_acquire);
    memcpy(h->order + older, current->pages, (size_t)(all - older) * sizeof(uint32_t));
    sort_pages(h->order, older);
    sort_pages(h->order + older, all - older);
    bool whole = count_runs(h, h->order, older) + count_runs(h, h->order + older, all - older) > WHOLE_SPAN_RUNS;
    if (whole) {
        make_all_writable(h);
    } else {
        uint8_t *refused = protect_pages(h, h->order, older, KS_PROT_READWRITE);
        if (refused) ks_fatal("history: cannot make %p writable", (void *)refused);
    }
    restore_records(h, i);
    uint8_t *refused = nullptr;
    if (!whole) {
        sort_pages(h->order, all);
        refused = protect_pages(h, h->order, all, KS_PROT_READ);
    }
    adopt_target(h, i);
    // The state is back either way; a refusal only ends the history.
    if (refused) {
        fprintf(stderr, "history: cannot make %p read-only; the history stops\n", (void *)refused);
        ks_hist_stop();
    } else if (whole) {
        protect_read_only_or_stop(h);
    }
}

// The pages written since the current record was opened come back from the
// shadow (scanned first, so the unsaved frame's writes are found too) unless
// an older record took them, the older records' from the pool, which the
// shadow takes too. A second scan protects them again after the load's own
// writes.
// -1 when the first scan failed (the history has stopped, nothing changed).
static int load_by_scan(ks_history *h, int i) {
    h->gathered = 0;
    const char *failed = scan_written(h, gather_written);
    if (failed) {
        scan_failed(failed);
        return -1;
    }
    uint64_t unsaved = h->gathered;
    uint64_t all = unsaved + gather_older_pages(h, i, h->order + unsaved);
    // Each restored page's first write costs a fault the kernel resolves;
    // lifting the protection of whole spans, and the scan that puts it back
    // on every page, cost about as much as the faults of a tenth of them
    // (measured by bench_hist: BM_TrackingAlone and BM_Load).
    if (all > h->total / WHOLE_SPAN_SHARE) {
        for (int s = 0; s < h->span_count; s++)
            if (h->calls->protect(&h->wtrack, (void *)(uintptr_t)h->spans[s].first, (size_t)h->spans[s].pages * PAGE,
                                  0) != 0) {
                scan_failed(ks_sys_error_text(ks_sys_errno()));
                return -1;
            }
    }
    restore_records(h, i);
    for (uint64_t k = 0; k < unsaved; k++) {
        uint32_t g = h->order[k];
        if (h->state[g].load(std::memory_order_relaxed) != PAGE_RESTORED)
            restore_clipped(h, page_address(h, g), shadow_page(h, g));
    }
    failed = scan_written(h, ignore_written);
    adopt_target(h, i);
    // The state is back either way; a failure only ends the history.
    if (failed) scan_failed(failed);
    return 0;
}

int ks_hist_load(int32_t frame) {
    ks_history *h = current_history();
    if (!h || h->live < 1) return -1;
    int i = 0;
    while (i < h->live && record_back(h, i)->frame != frame) i++;
    if (i == h->live) return -1;
    ks_files_sync();
    // A record with a pre-image the full pool could not keep cannot bring the
    // frame back whole: the frame is not kept.
    for (int j = 0; j <= i; j++) {
        history_frame *rec = record_back(h, j);
        int32_t n = rec->page_count.load(std::memory_order_acquire);
        for (int32_t e = 0; e < n; e++)
            if (rec->positions[e] < 0) return -1;
    }
    h->on.store(0, std::memory_order_release);
    if (h->tracking == KS_HIST_BY_SCAN) {
        if (load_by_scan(h, i) != 0) return -1;
    } else {
        load_by_faults(h, i);
    }
    // Told last, with the pages protected and the history on: whatever the
    // texture and sound-effect layers write back is an ordinary tracked write.
    ks_state_restored();
    return 0;
}

// By scan the kernel's own writes are found like any other: nothing to do.
void ks_hist_take_range(void *addr, size_t n) {
    ks_history *h = current_history();
    if (!h || h->tracking != KS_HIST_BY_FAULTS || !h->on.load(std::memory_order_acquire)) return;
    uint64_t end = (uint64_t)(uintptr_t)addr + n;
    for (uint64_t page = (uint64_t)(uintptr_t)addr & ~(uint64_t)(PAGE - 1); page < end; page += PAGE) {
        int64_t g = page_index(h, page);
        if (g < 0) continue;
        if (h->state[g].load(std::memory_order_acquire) != PAGE_COPIED) on_write((void *)(uintptr_t)page);
    }
}
