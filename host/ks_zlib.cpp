// zlib glue over the zlib heap of the work pool.
#include "ks_zlib.h"

#include <string.h>
#include <zlib.h>

#include "ks_mm.h"
#include "ks_sections.h"

// Host-only: the heap holds nothing between calls, so nothing here needs to
// roll back with the game.
static KS_PORT_BSS MEMMAN_OBJ s_heap;
static KS_PORT_BSS int s_ready;

static voidpf heap_alloc(voidpf opaque, uInt items, uInt size) {
    uint64_t bytes = (uint64_t)items * size;
    if (bytes > 0xFFFFFFFFu) return Z_NULL;
    return mmAlloc(&s_heap, (uint32_t)bytes, 0);
}

static void heap_free(voidpf opaque, voidpf p) { mmFree(&s_heap, p); }

int32_t zlib_Initialize(void *block, int32_t size) {
    int32_t rc = mmHeapInitialize(&s_heap, block, size, 16);
    s_ready = 1;
    return rc;
}

uint32_t zlib_Decompress(const void *src, uint32_t srcLen, void *dst, uint32_t dstCap) {
    z_stream zs;
    memset(&zs, 0, sizeof zs);
    zs.next_in = (Bytef *)src;
    zs.avail_in = srcLen;
    zs.next_out = (Bytef *)dst;
    zs.avail_out = dstCap;
    if (s_ready == 1) {
        zs.zalloc = heap_alloc;
        zs.zfree = heap_free;
    }
    if (inflateInit(&zs) != Z_OK) return 0;
    int rc;
    do rc = inflate(&zs, Z_NO_FLUSH);
    while (rc == Z_OK);
    if (rc != Z_STREAM_END) {
        inflateEnd(&zs);
        return 0;
    }
    uint32_t written = (uint32_t)zs.total_out;
    return inflateEnd(&zs) == Z_OK ? written : 0;
}

void *zlib_Malloc(uint32_t size) { return mmAlloc(&s_heap, size, 0); }
void zlib_Free(void *p) { mmFree(&s_heap, p); }
