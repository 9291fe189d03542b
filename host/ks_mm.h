// The game layer's best-fit heaps (mm): a list of blocks in address order
// over one caller-given block, each block behind a header unit. Free space is
// the gap between one block's end and the next block's start.
#pragma once
#include <stdint.h>

struct MEMMAN_OBJ {
    uint8_t *memHead;      // managed area (block rounded up to ownUnit); null when not set up
    int32_t memSize;       // bytes managed
    uint32_t ownNumber;    // mm_initial_number when it was set up
    uint32_t ownUnit;      // alignment unit, a power of two
    int32_t remainder;     // free bytes
    int32_t remainderMin;  // lowest remainder so far
    uint32_t cell_1st;     // offset of the head block (0)
    uint32_t cell_fin;     // offset of the tail block
    uint8_t *oriHead;      // the block the caller gave
    int32_t oriSize;       // the size the caller gave
    int32_t ownMemory;     // 1 when mmHeapCreate allocated the block
};

void mmSystemInitialize(void);
// 0, or -1 for bad arguments (null block or heap, size <= 0, unit <= 11 or
// not a power of two, fewer than two units inside the block).
int32_t mmHeapInitialize(MEMMAN_OBJ *heap, void *block, int32_t size, uint32_t unit);
// At least length bytes aligned to the unit, not cleared, or null. fromBack
// 1 searches from the end of the heap, anything else from its start.
void *mmAlloc(MEMMAN_OBJ *heap, uint32_t length, int32_t fromBack);
void mmFree(MEMMAN_OBJ *heap, void *p);
// Bytes a block handed out by mmAlloc can hold (its size less the header
// unit); 0 for null, a heap not set up, or an address outside the heap.
uint32_t ks_mm_capacity(const MEMMAN_OBJ *heap, const void *p);
// A heap over memory of its own, and its release.
int32_t mmHeapCreate(MEMMAN_OBJ *heap, int32_t size, uint32_t unit);
void mmHeapDestroy(MEMMAN_OBJ *heap);
