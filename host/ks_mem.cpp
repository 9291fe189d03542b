// The arena and host allocation.
#include "ks_mem.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ks_sections.h"
#include "ks_sys.h"

// The page history that saves game pages assumes 4 KiB pages.
enum { KS_EXPECTED_PAGE = 4096 };

// Arena. The bump offset is game state; the base and the high mark are not.
static KS_PORT_BSS uint8_t *s_base;
static KS_GAME_BSS uint64_t s_used;
static KS_PORT_BSS uint64_t s_high;

static void arena_take(void) {
    if (ks_sys_page_size() != KS_EXPECTED_PAGE) {
        fprintf(stderr, "port: arena: page size %zu, not %d\n", ks_sys_page_size(), KS_EXPECTED_PAGE);
        abort();
    }
    s_base = (uint8_t *)ks_sys_reserve(KS_ARENA_SIZE);
    if (!s_base) {
        fprintf(stderr, "port: arena: no %u MB free\n", 512u);
        abort();
    }
}

void *ks_arena_alloc(size_t size, size_t align) {
    if (!s_base) arena_take();
    uint64_t a = align > 16 ? align : 16;
    uint64_t from = s_used;
    uint64_t offset = (from + a - 1) & ~(a - 1);
    if (offset > KS_ARENA_SIZE || size > KS_ARENA_SIZE - offset) {
        fprintf(stderr, "port: arena full (%zu bytes asked)\n", size);
        abort();
    }
    uint64_t end = offset + size;
    s_used = end;
    // A restore set the offset back: bytes handed out before, the alignment
    // padding included, still hold the abandoned frames' data. The padding
    // becomes part of the used (saved and hashed) range, so it is cleared too.
    if (from < s_high) {
        uint64_t stop = end < s_high ? end : s_high;
        if (stop > from) memset(s_base + from, 0, stop - from);
    }
    if (end > s_high) s_high = end;
    if (getenv("KS_ARENA_DEBUG"))
        fprintf(stderr, "arena: +0x%zx %zu bytes from %p\n", (size_t)offset, size,
                __builtin_return_address(0));
    return s_base + offset;
}

void ks_arena_extent(uint8_t **base, uint64_t *used) {
    if (base) *base = s_base;
    if (used) *used = s_used;
}

void ks_arena_free(void *p) {
    if (!p) return;
    uint8_t *b = (uint8_t *)p;
    if (!s_base || b < s_base || b >= s_base + KS_ARENA_SIZE) {
        fprintf(stderr, "port: freeing %p, not in the arena\n", p);
        abort();
    }
}

void ks_arena_set_used(uint64_t used) { s_used = used; }

void *ks_alloc(size_t size) { return malloc(size ? size : 1); }
void *ks_realloc(void *p, size_t size) { return realloc(p, size ? size : 1); }
void ks_free(void *p) { free(p); }
