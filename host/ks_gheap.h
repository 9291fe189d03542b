// Texture pixels: a 32 MiB first-fit heap inside the arena, rolled back with
// the game like the arena bytes it lies in.
#pragma once
#include <stddef.h>

enum { KS_GHEAP_SIZE = 0x2000000 };

// Zeroed memory of size bytes, or null (too large, or no free block fits).
void *ks_gheap_alloc(size_t size);
void ks_gheap_free(void *p);
