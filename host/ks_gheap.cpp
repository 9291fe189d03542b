// Texture heap: first fit over 32 MiB of the arena.
#include "ks_gheap.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ks_mem.h"
#include "ks_sections.h"

// Texture heap: blocks that tile the heap, each behind a 64-byte header.
struct gheap_block {
    uint32_t size;  // header included, a multiple of 64
    uint32_t used;
    uint32_t prev_size;  // 0 for the first block
    uint8_t reserved[52];
};
static_assert(sizeof(gheap_block) == 64, "texture heap header is 64 bytes");

// The largest ask is the heap less one header: 0x1FFFFC0 rounds up to a need of 0x2000000, a
// single block filling the whole heap.
enum { GHEAP_HEADER = 64, GHEAP_MAX_ASK = 0x1FFFFC0 };

// Both rolled back with the arena bytes they describe.
static KS_GAME_BSS uint8_t *s_heap;
// Highest block end handed out so far, as an offset; it only drives the debug line.
static KS_GAME_BSS uint32_t s_high;

static gheap_block *gheap_at(uint32_t offset) { return (gheap_block *)(s_heap + offset); }
static uint32_t gheap_offset(const gheap_block *b) { return (uint32_t)((const uint8_t *)b - s_heap); }

// Blocks tile the heap without gaps, so the last one ends exactly at KS_GHEAP_SIZE and has no
// successor.
static gheap_block *gheap_next(gheap_block *b) {
    uint32_t end = gheap_offset(b) + b->size;
    return end < KS_GHEAP_SIZE ? gheap_at(end) : nullptr;
}

// Runs on the first allocation and lays down one free block over the whole heap; its prev_size of
// 0 stops ks_gheap_free from looking further back.
static void gheap_take(void) {
    s_heap = (uint8_t *)ks_arena_alloc(KS_GHEAP_SIZE, 64);
    gheap_block *first = gheap_at(0);
    memset(first, 0, sizeof *first);
    first->size = KS_GHEAP_SIZE;
}

// Absorbs the block after b, which must be free.
static void gheap_merge_next(gheap_block *b, gheap_block *next) {
    // The size must grow first: gheap_next then finds the block beyond the absorbed one, whose
    // back link has to match the new size.
    b->size += next->size;
    gheap_block *after = gheap_next(b);
    if (after) after->prev_size = b->size;
}

void *ks_gheap_alloc(size_t size) {
    if (!s_heap) gheap_take();
    if (size > GHEAP_MAX_ASK) return nullptr;
    // Adds the header and rounds up to 64: an ask of 100 gives 227, cut to 192, which is 64 of
    // header and 128 of payload.
    uint32_t need = (uint32_t)((size + 127) & ~(size_t)63);
    gheap_block *b = gheap_at(0);
    while (b && (b->used || b->size < need)) b = gheap_next(b);
    if (!b) {
        fprintf(stderr, "gheap: no %zu bytes free\n", size);
        return nullptr;
    }
    // Splits only when 128 bytes or more remain, room for a header and 64 bytes of payload; a
    // remainder of 64 stays with this block.
    if (b->size - need > 127) {
        gheap_block *rest = (gheap_block *)((uint8_t *)b + need);
        memset(rest, 0, sizeof *rest);
        rest->size = b->size - need;
        rest->prev_size = need;
        gheap_block *after = gheap_next(rest);
        if (after) after->prev_size = rest->size;
        b->size = need;
    }
    b->used = 1;
    uint32_t end = gheap_offset(b) + b->size;
    if (end > s_high) {
        s_high = end;
        if (getenv("KS_ARENA_DEBUG")) fprintf(stderr, "gheap: %u KB high\n", s_high / 1024);
    }
    // Clears the whole payload, the unsplit remainder included, since a reused block still holds
    // old pixels.
    memset((uint8_t *)b + GHEAP_HEADER, 0, b->size - GHEAP_HEADER);
    return (uint8_t *)b + GHEAP_HEADER;
}

void ks_gheap_free(void *p) {
    if (!p) return;
    gheap_block *b = (gheap_block *)((uint8_t *)p - GHEAP_HEADER);
    b->used = 0;
    // Merging forwards first lets the step back absorb the combined block, so two free blocks
    // never lie side by side.
    gheap_block *next = gheap_next(b);
    if (next && !next->used) gheap_merge_next(b, next);
    if (b->prev_size != 0) {
        gheap_block *prev = gheap_at(gheap_offset(b) - b->prev_size);
        if (!prev->used) gheap_merge_next(prev, b);
    }
}

