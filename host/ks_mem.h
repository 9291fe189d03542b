// Game memory that can be saved and restored as plain byte ranges: one
// 512 MiB arena handed out by a bump offset that rolls back with the game.
// Host-only buffers that are never saved with the game come from ks_alloc.
#pragma once
#include <stddef.h>
#include <stdint.h>

enum { KS_ARENA_SIZE = 0x20000000 };

// size zeroed bytes aligned to the larger of align (a power of two) and 16.
// Never null: running out stops the program.
void *ks_arena_alloc(size_t size, size_t align);
// The arena's start (null before the first allocation) and its used bytes.
void ks_arena_extent(uint8_t **base, uint64_t *used);
// Arena memory is never freed; only checks that p lies in the arena.
void ks_arena_free(void *p);

// The C library's allocation, a size of 0 taken as 1.
void *ks_alloc(size_t size);
void *ks_realloc(void *p, size_t size);
void ks_free(void *p);

// What a state restore does to the bump offset (it writes the saved value
// back with the rest of the game section); for tests of the allocator.
void ks_arena_set_used(uint64_t used);
