// The sync hash, its log and the comparison with another machine's list.
#include "net/ks_sync.h"

#include <SDL3/SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "Game.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "ks_bytes.h"
#include "ks_frame.h"
#include "ks_output.h"
#include "ks_sections.h"

// Boils the state of each game frame down to a 32-bit hash, writes it to an optional log and
// compares it with a list read from a file. ks_sync_frame drives this: it looks for the log on its
// first call, then hashes, logs, loads the list if that has not been tried and takes one
// comparison step. The shared test state starts as unread, becomes off or checking when the list
// is loaded, and finished after the one report. It does not return to unread, so the list is tried
// once a run.
enum { SYNC_OFF = -1, SYNC_UNREAD = 0, SYNC_CHECKING = 1, SYNC_FINISHED = 2 };

// Host-only: the comparison must not roll back with the game.
static KS_PORT_BSS int s_test_state;
static KS_PORT_BSS uint32_t s_first;
static KS_PORT_BSS uint32_t s_count;
static KS_PORT_BSS uint32_t *s_hashes;
static KS_PORT_BSS uint32_t s_matched;
static KS_PORT_BSS FILE *s_log;
static KS_PORT_BSS int s_log_read;

uint32_t ks_sync_fnv1a(const void *data, size_t n, uint32_t h) {
    const uint8_t *p = (const uint8_t *)data;
    // The xor comes before the multiply, which wraps at 32 bits; from 0x811c9dc5 the single byte
    // 0x61 gives 0xe40c292c. With n of 0, h comes back unchanged, and hashing in pieces equals
    // hashing in one go.
    for (size_t i = 0; i < n; i++) h = (h ^ p[i]) * 16777619u;
    return h;
}

#define HASH_FIELD(h, field) h = ks_sync_fnv1a(&(field), sizeof(field), h)

// 68 bytes of the fighter's work record, then 4 of its super-art record when
// it has one. mvxy goes in whole: its padding is state like any other byte.
static uint32_t hash_fighter(const PLW *p, uint32_t h) {
    const WORK *w = &p->wu;
    HASH_FIELD(h, w->rl_flag);
    HASH_FIELD(h, w->routine_no);
    HASH_FIELD(h, w->xyz);
    HASH_FIELD(h, w->mvxy);
    HASH_FIELD(h, w->vitality);
    HASH_FIELD(h, w->vital_new);
    HASH_FIELD(h, w->dm_vital);
    HASH_FIELD(h, w->cg_ix);
    HASH_FIELD(h, w->now_koc);
    HASH_FIELD(h, w->char_index);
    HASH_FIELD(h, w->cg_ctr);
    HASH_FIELD(h, w->cg_number);
    if (p->sa) {
        HASH_FIELD(h, p->sa->gauge_len);
        HASH_FIELD(h, p->sa->total_gauge);
    }
    return h;
}

uint32_t ks_sync_hash(void) {
    // The order of the fields is part of the hash: both machines must add the same ones in the
    // same order, or equal games would differ.
    uint32_t h = 0x811c9dc5u;
    HASH_FIELD(h, Random_ix16);
    HASH_FIELD(h, Random_ix32);
    HASH_FIELD(h, Random_ix16_ex);
    HASH_FIELD(h, Random_ix32_ex);
    HASH_FIELD(h, Random_ix16_com);
    HASH_FIELD(h, Random_ix32_com);
    HASH_FIELD(h, Random_ix16_ex_com);
    HASH_FIELD(h, Random_ix32_ex_com);
    HASH_FIELD(h, Random_ix16_bg);
    HASH_FIELD(h, Game_timer);
    h = hash_fighter(&plw[0], h);
    return hash_fighter(&plw[1], h);
}

// The list is data from elsewhere: the count is clamped to what the file holds,
// in 64 bits so that no count can wrap the size check.
static void load_list(void) {
    // Set first, so that every early return below leaves the test off and the file is not opened
    // again next frame.
    s_test_state = SYNC_OFF;
    const char *path = getenv("KS_SYNC_TEST");
    if (!path) return;
    FILE *f = fopen(path, "rbe");
    uint8_t head[12];
    int64_t size = -1;
    if (f && fseek(f, 0, SEEK_END) == 0) size = ftell(f);
    if (!f || size <= 11 || fseek(f, 0, SEEK_SET) != 0 || fread(head, 1, 12, f) != 12 || memcmp(head, "KSES", 4) != 0) {
        fprintf(stderr, "sync: %s is not a hash list\n", path);
        if (f) fclose(f);
        return;
    }
    uint32_t first = ks_bytes_le32(head + 4);
    uint64_t count = ks_bytes_le32(head + 8);
    // A 20-byte file that claims 5 hashes has 20 < 32, so the count becomes (20 - 12) / 4 = 2.
    if ((uint64_t)size < 12 + 4 * count) count = ((uint64_t)size - 12) / 4;
    // An empty list still asks for one byte, so that null means a failed allocation and nothing
    // else.
    uint8_t *raw = (uint8_t *)malloc((size_t)(count ? count * 4 : 1));
    s_hashes = (uint32_t *)malloc((size_t)(count ? count * 4 : 1));
    if (!raw || !s_hashes || fread(raw, 4, (size_t)count, f) != (size_t)count) {
        free(raw);
        free(s_hashes);
        s_hashes = nullptr;
        fclose(f);
        return;
    }
    fclose(f);
    for (uint64_t i = 0; i < count; i++) s_hashes[i] = ks_bytes_le32(raw + 4 * i);
    free(raw);
    s_first = first;
    s_count = (uint32_t)count;
    s_test_state = SYNC_CHECKING;
    fprintf(stderr, "sync: checking %u frames from frame %u\n", s_count, s_first);
}

int ks_sync_testing(void) {
    if (s_test_state == SYNC_UNREAD) load_list();
    return s_test_state == SYNC_CHECKING;
}

static void report(const char *text) {
    fprintf(stderr, "sync: %s\n", text);
    // A scripted (headless) run must not wait on a box nobody closes.
    if (!getenv("KS_HEADLESS")) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Sync test", text, nullptr);
    s_test_state = SYNC_FINISHED;
}

static void test_step(uint32_t h) {
    uint32_t f = (uint32_t)ks_port_frame;
    if (s_test_state != SYNC_CHECKING || f < s_first) return;
    char text[256];
    // With s_first 100 and s_count 50, frame 149 is held against entry 49 and frame 150 reports
    // success. The test above keeps f from falling below s_first, so the subtraction does not
    // wrap.
    if (f - s_first < s_count) {
        uint32_t theirs = s_hashes[f - s_first];
        if (h == theirs) {
            s_matched++;
            return;
        }
        snprintf(text, sizeof text,
                 "This machine plays otherwise from frame %u (%u frames matched before it). Hash %08x, the other's %08x.",
                 f, s_matched, h, theirs);
    } else {
        snprintf(text, sizeof text, "The same game as the other machine: all %u frames from frame %u match.", s_matched,
                 s_first);
    }
    report(text);
}

void ks_sync_frame(void) {
    if (!s_log_read) {
        s_log_read = 1;
        const char *path = getenv("KS_SYNC_LOG");
        if (path && *path) s_log = ks_output_open(path, "sync");
    }
    uint32_t h = ks_sync_hash();
    if (s_log) fprintf(s_log, "%d %08x\n", (int)ks_port_frame, h);
    if (s_test_state == SYNC_UNREAD) load_list();
    test_step(h);
}
