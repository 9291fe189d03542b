// Inflation of compressed game data inside game memory: zlib allocates from
// an mm heap carved out of the work pool, and gives back all of it per call.
#pragma once
#include <stdint.h>

// Sets up the zlib heap (unit 16) on the block; mmHeapInitialize's result.
int32_t zlib_Initialize(void *block, int32_t size);
// Inflates one zlib stream; the bytes written, or 0 on any error or when the
// output does not hold the whole stream.
uint32_t zlib_Decompress(const void *src, uint32_t srcLen, void *dst, uint32_t dstCap);
void *zlib_Malloc(uint32_t size);
void zlib_Free(void *p);
