// The state test switches: a running program proves that frames run again
// after a restore come out bit for bit the same.
//
//   KS_ROLLBACK_TEST=F[:N]   whole-state save at frame F, N frames twice
//   KS_BOOT_TEST=F           back to the start-up snapshot after frame F
//   KS_HIST_TEST=F[:E[:B]]   the page history driven as the network game does
//
// They end the process with _exit after flushing every stream (not exit:
// static destructors would run while other threads may be inside the GPU
// driver or the audio library): 0 the same, 2 a frame differed or was not
// kept, 1 no memory or no history.
#include <SDL3/SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ks_frame.h"
#include "ks_input.h"
#include "ks_sections.h"
#include "ks_sys.h"
#include "net/ks_hist.h"
#include "net/ks_state.h"

enum { PHASE_WAITING = 0, PHASE_FIRST = 1, PHASE_SECOND = 2, PHASE_OFF = 3 };
enum { HIST_FRAMES = 900 };

// One frame's page hashes: one per block of the region list as last built.
struct page_hashes {
    uint64_t *hash;
    uint64_t count;
    uint64_t total;
};

// Survives the restore that it makes.
struct rollback_test {
    int32_t phase;
    int32_t frame;
    int32_t n;
    int32_t d;
    uint8_t *saved;
    uint64_t size;
    page_hashes *runs;  // n of them, from the first run
    uint8_t *first_copy;
    int32_t differing;
};

struct hist_test {
    int32_t started;
    int32_t frame;
    int32_t every;
    int32_t back;
    int32_t base;
    int32_t known;
    page_hashes *runs;  // HIST_FRAMES + 1 (frames 0 to 900 past the base)
    int32_t rollbacks, again, otherwise, saves;
    double save_ms, load_ms;
};

static KS_KEEP rollback_test s_rollback;
static KS_PORT_BSS int32_t s_hist_read;  // 0 unread, 1 on, -1 off
static KS_PORT_BSS hist_test s_hist;
static KS_PORT_BSS int32_t s_boot_read;  // 0 unread, 1 waiting, -1 off or done
static KS_PORT_DATA int32_t s_boot_frame = -1;

[[noreturn]] static void finish(int status) {
    fflush(NULL);
    ks_sys_exit_now(status);
}

// A decimal number from the start of text (0 when there is none); text then
// points past it.
static int32_t read_number(const char **text) {
    char *end;
    long v = strtol(*text, &end, 10);
    if (end == *text) return 0;
    *text = end;
    return (int32_t)v;
}

static uint64_t state_total(const uint64_t *hash, uint64_t count) {
    return ks_state_block_hash((const uint8_t *)hash, (size_t)(count * sizeof(uint64_t)));
}

// Hashes every block of the current state; 0, or -1 without memory.
static int hash_state(page_hashes *out) {
    ks_state_size();
    state_region r[KS_STATE_MAX_REGIONS];
    int n = ks_state_regions(r, KS_STATE_MAX_REGIONS);
    uint64_t count = ks_state_block_count(r, n);
    out->hash = (uint64_t *)malloc((size_t)(count ? count : 1) * sizeof(uint64_t));
    if (!out->hash) return -1;
    uint64_t b = 0;
    for (int i = 0; i < n; i++)
        for (uint64_t off = 0; off < r[i].length; off += KS_STATE_BLOCK) {
            uint64_t len = r[i].length - off < (uint64_t)KS_STATE_BLOCK ? r[i].length - off : (uint64_t)KS_STATE_BLOCK;
            out->hash[b++] = ks_state_block_hash((const uint8_t *)(uintptr_t)(r[i].start + off), (size_t)len);
        }
    out->count = count;
    out->total = state_total(out->hash, count);
    return 0;
}

// The address of block b of the list as last built.
static void *block_address(uint64_t b) {
    state_region r[KS_STATE_MAX_REGIONS];
    int n = ks_state_regions(r, KS_STATE_MAX_REGIONS);
    for (int i = 0; i < n; i++) {
        uint64_t blocks = (r[i].length + KS_STATE_BLOCK - 1) / KS_STATE_BLOCK;
        if (b < blocks) return (void *)(uintptr_t)(r[i].start + b * KS_STATE_BLOCK);
        b -= blocks;
    }
    return nullptr;
}

// Blocks that differ, a block present in only one of the two counting too.
static uint64_t blocks_differing(const page_hashes *a, const page_hashes *b) {
    uint64_t common = a->count < b->count ? a->count : b->count, n = 0;
    for (uint64_t i = 0; i < common; i++) n += a->hash[i] != b->hash[i];
    return n + (a->count > b->count ? a->count - b->count : b->count - a->count);
}

static bool same_state(const page_hashes *a, const page_hashes *b) {
    return a->count == b->count && a->total == b->total;
}

static double now_ms(void) { return (double)SDL_GetPerformanceCounter() * 1000.0 / (double)SDL_GetPerformanceFrequency(); }

// --- rollback test ---------------------------------------------------------

static void rollback_out_of_memory(void) {
    fprintf(stderr, "rollback test: no memory\n");
    finish(1);
}

static void rollback_begin(void) {
    const char *text = getenv("KS_ROLLBACK_TEST");
    if (!text) {
        s_rollback.phase = PHASE_OFF;
        return;
    }
    int32_t f = read_number(&text), n = 60;
    if (*text == ':') {
        text++;
        int32_t asked = read_number(&text);
        if (asked >= 1 && asked <= 600) n = asked;
    }
    if ((int32_t)ks_port_frame < f) return;
    rollback_test &t = s_rollback;
    t.frame = (int32_t)ks_port_frame;
    t.n = n;
    t.size = ks_state_size();
    state_region r[KS_STATE_MAX_REGIONS];
    uint64_t blocks = ks_state_block_count(r, ks_state_regions(r, KS_STATE_MAX_REGIONS));
    t.saved = (uint8_t *)malloc((size_t)t.size);
    t.runs = (page_hashes *)calloc((size_t)n, sizeof(page_hashes));
    if (!t.saved || !t.runs) rollback_out_of_memory();
    ks_state_save(t.saved);
    ks_input_tape_mark();
    fprintf(stderr, "rollback test: saved %zu bytes (%zu pages) at frame %d\n", (size_t)t.size, (size_t)blocks, t.frame);
    t.phase = PHASE_FIRST;
    t.d = 0;
}

static void rollback_first_run(void) {
    rollback_test &t = s_rollback;
    page_hashes *now = &t.runs[t.d];
    if (hash_state(now) != 0) rollback_out_of_memory();
    if (t.d == 0) {
        uint64_t size = ks_state_size();
        t.first_copy = (uint8_t *)malloc((size_t)size);
        if (!t.first_copy) rollback_out_of_memory();
        ks_state_save(t.first_copy);
    } else if (t.d == 1 || t.d == t.n - 1) {
        uint64_t changed = blocks_differing(now, &t.runs[t.d - 1]);
        fprintf(stderr, "rollback test: frame %d changed %zu pages (%zu KB)\n", t.d, (size_t)changed, (size_t)(changed * 4));
    }
    if (++t.d < t.n) return;
    ks_state_restore(t.saved);
    ks_input_tape_rewind();
    t.phase = PHASE_SECOND;
    t.d = 0;
    fprintf(stderr, "rollback test: put back; running the %d frames again\n", t.n);
}

// The regions of a state buffer: its list, then the bytes of each.
static const uint8_t *buffer_regions(const uint8_t *buf, uint64_t *count, const state_region **list) {
    memcpy(count, buf, sizeof *count);
    if (*count > KS_STATE_MAX_REGIONS) *count = 0;
    *list = (const state_region *)(buf + sizeof(uint64_t));
    return buf + sizeof(uint64_t) + *count * sizeof(state_region);
}

// Byte runs (at most 64 bytes each, 60 lines in all) where the state after
// the first re-run frame differs from the first run's.
static void report_byte_differences(const uint8_t *first, const uint8_t *again) {
    uint64_t n1, n2;
    const state_region *l1, *l2;
    const uint8_t *p1 = buffer_regions(first, &n1, &l1), *p2 = buffer_regions(again, &n2, &l2);
    int lines = 0;
    for (uint64_t i = 0; i < n1 && i < n2 && lines < 60; i++) {
        uint64_t len = l1[i].length < l2[i].length ? l1[i].length : l2[i].length;
        uint64_t longer = l1[i].length > l2[i].length ? l1[i].length : l2[i].length;
        for (uint64_t s = 0; s < longer && lines < 60;) {
            if (s < len && p1[s] == p2[s]) {
                s++;
                continue;
            }
            uint64_t e = s + 1;
            while (e < longer && e < s + 64 && !(e < len && p1[e] == p2[e])) e++;
            fprintf(stderr, "rollback test: differs at %p (+%zu bytes)\n", (void *)(uintptr_t)(l2[i].start + s),
                    (size_t)(e - s));
            lines++;
            s = e + 1;
        }
        p1 += l1[i].length;
        p2 += l2[i].length;
    }
}

static void rollback_second_run(void) {
    rollback_test &t = s_rollback;
    if (t.d == 0) {
        uint8_t *again = (uint8_t *)malloc((size_t)ks_state_size());
        if (!again) rollback_out_of_memory();
        ks_state_save(again);
        report_byte_differences(t.first_copy, again);
        free(again);
    }
    page_hashes now;
    if (hash_state(&now) != 0) rollback_out_of_memory();
    const page_hashes *first = &t.runs[t.d];
    if (!same_state(&now, first)) {
        fprintf(stderr, "rollback test: frame %d differs:", t.d);
        int shown = 0;
        uint64_t longer = now.count > first->count ? now.count : first->count;
        for (uint64_t b = 0; b < longer && shown < 12; b++)
            if (b >= now.count || b >= first->count || now.hash[b] != first->hash[b]) {
                fprintf(stderr, " %p", block_address(b));
                shown++;
            }
        fprintf(stderr, "\n");
        t.differing++;
    }
    free(now.hash);
    if (++t.d < t.n) return;
    fprintf(stderr, "rollback test: %s (%d of %d frames differ)\n", t.differing ? "FAILED" : "the same", t.differing, t.n);
    ks_input_tape_off();
    t.phase = PHASE_OFF;
    finish(t.differing ? 2 : 0);
}

static void rollback_step(void) {
    switch (s_rollback.phase) {
    case PHASE_WAITING: rollback_begin(); break;
    case PHASE_FIRST: rollback_first_run(); break;
    case PHASE_SECOND: rollback_second_run(); break;
    default: break;
    }
}

// --- boot test ---------------------------------------------------------------

static void boot_step(void) {
    if (s_boot_read == 0) {
        const char *text = getenv("KS_BOOT_TEST");
        s_boot_read = -1;
        if (text) {
            s_boot_frame = read_number(&text);
            if (s_boot_frame >= 0) s_boot_read = 1;
        }
    }
    if (s_boot_read != 1 || (int32_t)ks_port_frame != s_boot_frame) return;
    s_boot_read = -1;
    fprintf(stderr, "boot test: back to start-up after frame %d\n", s_boot_frame);
    ks_state_boot_restore();
    ks_input_replay_rewind();
    ks_port_frame = 0;
}

// --- history test ------------------------------------------------------------

static void hist_out_of_memory(void) {
    fprintf(stderr, "hist test: no memory\n");
    finish(1);
}

static void hist_read_switch(void) {
    const char *text = getenv("KS_HIST_TEST");
    s_hist_read = -1;
    if (!text) return;
    hist_test &t = s_hist;
    t.frame = read_number(&text);
    t.every = 7;
    t.back = 6;
    if (*text == ':') {
        text++;
        t.every = read_number(&text);
        if (*text == ':') {
            text++;
            t.back = read_number(&text);
        }
    }
    // E is the divisor of the period: below 1 it takes the default.
    if (t.every < 1) t.every = 7;
    if (t.frame >= 0) s_hist_read = 1;
}

static void hist_begin(void) {
    hist_test &t = s_hist;
    int32_t frame = (int32_t)ks_port_frame;
    t.runs = (page_hashes *)calloc(HIST_FRAMES + 1, sizeof(page_hashes));
    if (!t.runs || hash_state(&t.runs[0]) != 0) hist_out_of_memory();
    if (ks_hist_start(frame) != 0) finish(1);  // the history said why
    ks_input_tape_mark();
    t.base = frame;
    t.known = 1;
    t.started = 1;
}

static void hist_report_otherwise(int32_t frame, const page_hashes *now, const page_hashes *first) {
    if (s_hist.otherwise < 4) {
        int lines = 0;
        uint64_t longer = now->count > first->count ? now->count : first->count;
        for (uint64_t b = 0; b < longer && lines < 8; b++)
            if (b >= now->count || b >= first->count || now->hash[b] != first->hash[b]) {
                fprintf(stderr, "hist test: frame %d page %p (%s) otherwise\n", frame, block_address(b), "?");
                lines++;
            }
    }
    if (s_hist.otherwise < 10) fprintf(stderr, "hist test: frame %d came out otherwise the second time\n", frame);
    s_hist.otherwise++;
}

static void hist_frame(void) {
    hist_test &t = s_hist;
    int32_t frame = (int32_t)ks_port_frame, rel = frame - t.base;
    // Only the test's own rollbacks move the counter back: a boot test's or
    // a network game's reset of it leaves frames the test has no record of.
    if (rel < 0 || rel > HIST_FRAMES) {
        fprintf(stderr, "hist test: the frame counter left the test's frames %d to %d (frame %d)\n", t.base,
                t.base + HIST_FRAMES, frame);
        finish(2);
    }
    page_hashes now;
    if (hash_state(&now) != 0) hist_out_of_memory();
    bool fresh = rel >= t.known;
    if (fresh) {
        t.runs[rel] = now;
        t.known = rel + 1;
    } else {
        t.again++;
        if (!same_state(&now, &t.runs[rel])) hist_report_otherwise(frame, &now, &t.runs[rel]);
        free(now.hash);
    }
    double start = now_ms();
    ks_hist_save(frame);
    t.save_ms += now_ms() - start;
    t.saves++;
    if (rel == HIST_FRAMES) {
        fprintf(stderr, "hist test: %s: %d rollbacks of %d frames, %d frames run again, %d otherwise; save %.3f ms, load %.3f ms\n",
                t.otherwise ? "FAILED" : "the same", t.rollbacks, t.back, t.again, t.otherwise,
                t.saves ? t.save_ms / t.saves : 0.0, t.rollbacks ? t.load_ms / t.rollbacks : 0.0);
        finish(t.otherwise ? 2 : 0);
    }
    if (!fresh || rel % t.every != 0 || rel < t.back) return;
    int32_t target = frame - t.back;
    start = now_ms();
    int loaded = ks_hist_load(target);
    t.load_ms += now_ms() - start;
    if (loaded != 0) {
        fprintf(stderr, "hist test: frame %d is not kept (oldest %d)\n", target, ks_hist_oldest());
        finish(2);
    }
    ks_port_frame = (uint32_t)target;
    ks_input_tape_seek(target - t.base);
    t.rollbacks++;
}

static void hist_step(void) {
    if (s_hist_read == 0) hist_read_switch();
    if (s_hist_read != 1) return;
    if (!s_hist.started) {
        if ((int32_t)ks_port_frame >= s_hist.frame) hist_begin();
        return;
    }
    hist_frame();
}

void ks_state_test_frame(void) {
    hist_step();
    boot_step();
    rollback_step();
}
