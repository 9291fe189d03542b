// Game-state regions, whole-state save and restore, the start-up snapshot.
//
// The game state is the game-state sections that the link places (see
// cmake/sections.ld), any ranges named by KS_ROLLBACK_EXTRA, and the used part
// of the arena. The executable's own .data and .bss are never taken: on Linux
// they also hold copy-relocated C library objects and runtime flags, and
// putting those back would corrupt the process.
#include "net/ks_state.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ks_files.h"
#include "ks_fnv.h"
#include "ks_mem.h"
#include "ks_region.h"
#include "ks_sections.h"
#include "ks_se.h"
#include "ks_sound.h"
#include "ks_sys.h"
#include "render/ks_gfx.h"
#include "store/ks_save.h"

struct state_section {
    uint8_t *begin;
    uint8_t *end;
};

// A state buffer starts with the list it was written with, so that a restore
// puts back exactly those regions even when the arena has grown since.
struct state_buffer_head {
    uint64_t count;
    state_region regions[KS_STATE_MAX_REGIONS];
};

struct boot_snapshot {
    state_region regions[KS_STATE_MAX_REGIONS];
    int count;
    uint64_t blocks;
    uint8_t **table;  // one pointer per block; null for an all-zero block
    uint8_t *sound;
};

static KS_KEEP state_section s_sections[4];
static KS_KEEP int s_section_count;
static KS_KEEP state_region s_regions[KS_STATE_MAX_REGIONS];
static KS_KEEP int s_region_count;
static KS_KEEP boot_snapshot s_boot;

static const uint8_t s_zero_block[KS_STATE_BLOCK] = {0};

// The game-state sections in section-table order, from the linker's bounds.
static void find_sections(void) {
    state_section found[2] = {
        {ks_game_data_begin, ks_game_data_end},
        {ks_game_bss_begin, ks_game_bss_end},
    };
    for (const state_section &s : found)
        if (s_section_count < 4 && s.begin < s.end) s_sections[s_section_count++] = s;
}

static void append_region(uint64_t start, uint64_t length) {
    if (s_region_count >= KS_STATE_MAX_REGIONS) return;
    if (!(start < start + length)) return;  // empty or wrapping
    s_regions[s_region_count++] = {start, length};
}

// One unsigned 64-bit number: decimal, hexadecimal after 0x, octal after 0.
// 0 when there is no digit or the value does not fit.
static int parse_u64(const char **text, uint64_t *out) {
    const char *p = *text;
    unsigned base = 10;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        base = 16;
        p += 2;
    } else if (p[0] == '0') {
        base = 8;
    }
    uint64_t v = 0;
    int digits = 0;
    for (;; p++) {
        unsigned d;
        if (*p >= '0' && *p <= '9') d = (unsigned)(*p - '0');
        else if (*p >= 'a' && *p <= 'f') d = (unsigned)(*p - 'a' + 10);
        else if (*p >= 'A' && *p <= 'F') d = (unsigned)(*p - 'A' + 10);
        else break;
        if (d >= base) break;
        if (v > (UINT64_MAX - d) / base) return 0;
        v = v * base + d;
        digits++;
    }
    if (digits == 0) return 0;
    *text = p;
    *out = v;
    return 1;
}

// KS_ROLLBACK_EXTRA: "start[:length],..."; the first malformed item ends it.
// A range that is not writable memory of this process is left out with a
// message: saving it could read unmapped memory, and restoring it would
// write there (a crash in the first frame). The list is read and checked
// once for each text the variable holds, since the regions are built on
// every save and restore.
static KS_KEEP char s_extra_text[512];
static KS_KEEP int s_extra_known;
static KS_KEEP state_region s_extra[KS_STATE_MAX_REGIONS];
static KS_KEEP int s_extra_count;

static void read_extra_regions(const char *text) {
    s_extra_count = 0;
    const char *p = text;
    for (;;) {
        uint64_t start, length = 0;
        if (!parse_u64(&p, &start)) return;
        if (*p == ':') {
            p++;
            if (!parse_u64(&p, &length)) return;
        }
        if (start < start + length && s_extra_count < KS_STATE_MAX_REGIONS) {
            if (ks_sys_range_writable(start, length))
                s_extra[s_extra_count++] = {start, length};
            else
                fprintf(stderr, "state: KS_ROLLBACK_EXTRA range 0x%llx:%llu is not writable memory; left out\n",
                        (unsigned long long)start, (unsigned long long)length);
        }
        if (*p != ',') return;
        p++;
    }
}

static void append_extra_regions(void) {
    const char *text = getenv("KS_ROLLBACK_EXTRA");
    if (!text) return;
    size_t len = strlen(text);
    if (!s_extra_known || len >= sizeof s_extra_text || strcmp(text, s_extra_text) != 0) {
        read_extra_regions(text);
        s_extra_known = len < sizeof s_extra_text;
        if (s_extra_known) memcpy(s_extra_text, text, len + 1);
    }
    for (int i = 0; i < s_extra_count; i++) append_region(s_extra[i].start, s_extra[i].length);
}

static void build_regions(void) {
    s_region_count = 0;
    if (s_section_count == 0) find_sections();
    for (int i = 0; i < s_section_count; i++)
        append_region((uint64_t)(uintptr_t)s_sections[i].begin,
                      (uint64_t)(s_sections[i].end - s_sections[i].begin));
    append_extra_regions();
    uint8_t *base = nullptr;
    uint64_t used = 0;
    ks_arena_extent(&base, &used);
    if (base) append_region((uint64_t)(uintptr_t)base, used);
}

static uint64_t regions_bytes(const state_region *r, int count) {
    uint64_t sum = 0;
    for (int i = 0; i < count; i++) sum += r[i].length;
    return sum;
}

static uint64_t head_size(int count) {
    return sizeof(uint64_t) + (uint64_t)count * sizeof(state_region);
}

uint64_t ks_state_size(void) {
    build_regions();
    return head_size(s_region_count) + regions_bytes(s_regions, s_region_count) + ks_sound_state_size();
}

void ks_state_save(void *dst) {
    ks_files_sync();
    build_regions();
    uint8_t *out = (uint8_t *)dst;
    uint64_t count = (uint64_t)s_region_count;
    memcpy(out, &count, sizeof count);
    memcpy(out + sizeof count, s_regions, (size_t)count * sizeof(state_region));
    out += head_size(s_region_count);
    for (int i = 0; i < s_region_count; i++) {
        ks_region_copy(out, (const void *)(uintptr_t)s_regions[i].start, (size_t)s_regions[i].length);
        out += s_regions[i].length;
    }
    ks_sound_state_save(out);
}

void ks_state_restore(const void *src) {
    ks_files_sync();
    const uint8_t *in = (const uint8_t *)src;
    uint64_t count;
    memcpy(&count, in, sizeof count);
    if (count > KS_STATE_MAX_REGIONS) count = 0;  // not a state buffer: put nothing back
    state_region regions[KS_STATE_MAX_REGIONS];
    memcpy(regions, in + sizeof count, (size_t)count * sizeof(state_region));
    in += head_size((int)count);
    for (uint64_t i = 0; i < count; i++) {
        ks_region_copy((void *)(uintptr_t)regions[i].start, in, (size_t)regions[i].length);
        in += regions[i].length;
    }
    ks_sound_state_restore(in);
    ks_state_restored();
    // The arena's bump offset came back with the game section: the list is
    // the one the buffer was written with again.
    build_regions();
}

void ks_state_restored(void) {
    ks_gfx_state_restored();
    ks_se_state_restored();
}

int ks_state_regions(state_region *out, int n) {
    int k = n < s_region_count ? n : s_region_count;
    if (k <= 0 || !out) return 0;
    memcpy(out, s_regions, (size_t)k * sizeof(state_region));
    return k;
}

uint64_t ks_state_block_count(const state_region *regions, int count) {
    uint64_t blocks = 0;
    for (int i = 0; i < count; i++) blocks += (regions[i].length + KS_STATE_BLOCK - 1) / KS_STATE_BLOCK;
    return blocks;
}

KS_REGION_WALKER uint64_t ks_state_block_hash(const uint8_t *p, size_t n) {
    uint64_t h = KS_FNV_BASIS;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        memcpy(&w, p + i, 8);  // little-endian on every target we build for
        h = ks_fnv_mix(h, w);
        h ^= h >> 29;
    }
    for (; i < n; i++) h = ks_fnv_mix(h, p[i]);
    return h;
}

// Frees whatever a failed snapshot had taken; no snapshot exists afterwards.
static void boot_discard(void) {
    if (s_boot.table)
        for (uint64_t b = 0; b < s_boot.blocks; b++) free(s_boot.table[b]);
    free(s_boot.table);
    free(s_boot.sound);
    s_boot.table = nullptr;
    s_boot.sound = nullptr;
}

void ks_state_boot_save(void) {
    if (s_boot.table) return;  // taken once per process
    ks_files_sync();
    build_regions();
    memcpy(s_boot.regions, s_regions, sizeof s_regions);
    s_boot.count = s_region_count;
    s_boot.blocks = ks_state_block_count(s_boot.regions, s_boot.count);
    s_boot.table = (uint8_t **)calloc(s_boot.blocks ? s_boot.blocks : 1, sizeof(uint8_t *));
    s_boot.sound = (uint8_t *)malloc(ks_sound_state_size());
    if (!s_boot.table || !s_boot.sound) {
        boot_discard();
        return;
    }
    uint64_t stored = 0, b = 0;
    for (int i = 0; i < s_boot.count; i++) {
        const uint8_t *start = (const uint8_t *)(uintptr_t)s_boot.regions[i].start;
        for (uint64_t off = 0; off < s_boot.regions[i].length; off += KS_STATE_BLOCK, b++) {
            uint64_t n = s_boot.regions[i].length - off;
            if (n > KS_STATE_BLOCK) n = KS_STATE_BLOCK;
            if (ks_region_equal(start + off, s_zero_block, (size_t)n)) continue;
            // A block that cannot be kept would come back as zeros at every
            // network game: keep no snapshot rather than a wrong one.
            uint8_t *copy = (uint8_t *)malloc((size_t)n);
            if (!copy) {
                boot_discard();
                return;
            }
            ks_region_copy(copy, start + off, (size_t)n);
            s_boot.table[b] = copy;
            stored++;
        }
    }
    ks_sound_state_save(s_boot.sound);
    fprintf(stderr, "state: start-up kept, %zu KB of %zu KB\n", (size_t)(stored * 4), (size_t)(s_boot.blocks * 4));
}

int ks_state_boot_ok(void) { return s_boot.table != nullptr; }

int ks_state_boot_restore(void) {
    if (!s_boot.table) return -1;
    ks_files_sync();
    uint64_t b = 0;
    for (int i = 0; i < s_boot.count; i++) {
        uint8_t *start = (uint8_t *)(uintptr_t)s_boot.regions[i].start;
        for (uint64_t off = 0; off < s_boot.regions[i].length; off += KS_STATE_BLOCK, b++) {
            uint64_t n = s_boot.regions[i].length - off;
            if (n > KS_STATE_BLOCK) n = KS_STATE_BLOCK;
            if (s_boot.table[b]) ks_region_copy(start + off, s_boot.table[b], (size_t)n);
            else ks_region_fill(start + off, 0, (size_t)n);
        }
    }
    ks_sound_state_restore(s_boot.sound);
    ks_gfx_state_restored();
    ks_se_state_restored();
    ks_save_restart();
    build_regions();
    return 0;
}
