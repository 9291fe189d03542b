// The game's best-fit heaps.
#include "ks_mm.h"

#include <string.h>

#include "ks_mem.h"
#include "ks_sections.h"

// Offsets are from memHead; NONE ends the list both ways.
enum : uint32_t { MM_NONE = 0xFFFFFFFFu, MM_MAX_SPAN = 0x7FFFFFFFu };

// Header at the start of each block, with offsets in place of pointers. The list runs in address
// order and holds no free cells: free space is whatever lies between one cell's end (offset plus
// size) and the next cell's offset.
struct mm_cell {
    uint32_t prev;
    uint32_t next;
    uint32_t size;  // header unit included
};

// Heaps set up since mmSystemInitialize; host-only.
static KS_PORT_BSS uint32_t mm_initial_number;

static mm_cell *mm_cell_at(const MEMMAN_OBJ *heap, uint32_t offset) {
    return (mm_cell *)(heap->memHead + offset);
}

void mmSystemInitialize(void) { mm_initial_number = 0; }

int32_t mmHeapInitialize(MEMMAN_OBJ *heap, void *block, int32_t size, uint32_t unit) {
    // A power of two above 11 is at least 16, so the 12-byte header always fits in one unit.
    if (!block || size <= 0 || !heap || unit <= 11 || (unit & (unit - 1)) != 0) return -1;
    memset(heap, 0, sizeof *heap);
    uintptr_t at = (uintptr_t)block;
    // The start rounds up and the end down to whole units. A block at 0x1008 of 0x100 bytes with
    // unit 16 spans 0x1010 to 0x1100: memSize 240, cell_fin 224, remainder 208.
    uintptr_t start = (at + unit - 1) & ~(uintptr_t)(unit - 1);
    uintptr_t end = (at + (uintptr_t)size) & ~(uintptr_t)(unit - 1);
    if (end < start || end - start > MM_MAX_SPAN || end - start < 2 * (uintptr_t)unit) return -1;
    heap->memHead = (uint8_t *)start;
    heap->memSize = (int32_t)(end - start);
    heap->oriHead = (uint8_t *)block;
    heap->oriSize = size;
    heap->ownUnit = unit;
    heap->ownNumber = mm_initial_number;
    heap->cell_1st = 0;
    heap->cell_fin = (uint32_t)heap->memSize - unit;
    heap->remainder = heap->remainderMin = heap->memSize - 2 * (int32_t)unit;
    // The head and tail cells are never handed out, so every block has a neighbour on both sides
    // and linking needs no end checks.
    mm_cell *head = mm_cell_at(heap, 0);
    head->prev = MM_NONE;
    head->next = heap->cell_fin;
    head->size = unit;
    mm_cell *tail = mm_cell_at(heap, heap->cell_fin);
    tail->prev = 0;
    tail->next = MM_NONE;
    tail->size = unit;
    mm_initial_number += 1;
    return 0;
}

// Best fit: an exact gap ends the search; otherwise the smallest excess wins,
// the first one found on a tie.
struct mm_choice {
    uint32_t cell;
    uint32_t excess;
    int found;
};

static int mm_consider(mm_choice *best, uint32_t cell, uint32_t gap, uint32_t need) {
    // Leaving here also keeps the unsigned gap - need below from wrapping.
    if (gap < need) return 0;
    if (gap == need) {
        best->cell = cell;
        best->excess = 0;
        best->found = 1;
        return 1;
    }
    // With need 48 and gaps 96, 64, 64 the excess goes 48, then 16; the last gap ties and loses.
    if (!best->found || gap - need < best->excess) {
        best->cell = cell;
        best->excess = gap - need;
        best->found = 1;
    }
    return 0;
}

// New block right after cell c.
static uint32_t mm_take_front(MEMMAN_OBJ *heap, uint32_t need) {
    mm_choice best = {0, 0, 0};
    for (uint32_t c = heap->cell_1st; c != heap->cell_fin;) {
        mm_cell *cell = mm_cell_at(heap, c);
        if (mm_consider(&best, c, cell->next - c - cell->size, need)) break;
        c = cell->next;
    }
    if (!best.found) return MM_NONE;
    mm_cell *c = mm_cell_at(heap, best.cell);
    uint32_t n = best.cell + c->size;
    mm_cell *nc = mm_cell_at(heap, n);
    nc->prev = best.cell;
    nc->next = c->next;
    nc->size = need;
    mm_cell_at(heap, c->next)->prev = n;
    c->next = n;
    return n;
}

// New block ending where cell c starts.
static uint32_t mm_take_back(MEMMAN_OBJ *heap, uint32_t need) {
    mm_choice best = {0, 0, 0};
    for (uint32_t c = heap->cell_fin; c != heap->cell_1st;) {
        mm_cell *cell = mm_cell_at(heap, c);
        mm_cell *prev = mm_cell_at(heap, cell->prev);
        if (mm_consider(&best, c, c - cell->prev - prev->size, need)) break;
        c = cell->prev;
    }
    if (!best.found) return MM_NONE;
    mm_cell *c = mm_cell_at(heap, best.cell);
    uint32_t n = best.cell - need;
    mm_cell *nc = mm_cell_at(heap, n);
    nc->prev = c->prev;
    nc->next = best.cell;
    nc->size = need;
    mm_cell_at(heap, c->prev)->next = n;
    c->prev = n;
    return n;
}

void *mmAlloc(MEMMAN_OBJ *heap, uint32_t length, int32_t fromBack) {
    if (!heap || !heap->memHead) return nullptr;
    uint64_t unit = heap->ownUnit;
    // 64-bit, so that a length near 4 GiB cannot wrap to a tiny block.
    uint64_t need = ((length + unit - 1) & ~(unit - 1)) + unit;
    // Past this check need fits in 32 bits, so the casts below lose nothing.
    if (need > (uint64_t)heap->memSize) return nullptr;
    uint32_t n = fromBack == 1 ? mm_take_back(heap, (uint32_t)need) : mm_take_front(heap, (uint32_t)need);
    if (n == MM_NONE) return nullptr;
    // Counts headers too: 20 bytes with unit 16 take 32 + 16 = 48. The remainder is a total over
    // all gaps, so a request below it can still find no single gap.
    heap->remainder -= (int32_t)need;
    if (heap->remainder < heap->remainderMin) heap->remainderMin = heap->remainder;
    return heap->memHead + n + heap->ownUnit;
}

// Unlinking is the whole release: the neighbours' gap now covers the block, which joins it to free
// space on either side. p must be a block still linked in this heap.
void mmFree(MEMMAN_OBJ *heap, void *p) {
    if (!p || !heap || !heap->memHead) return;
    uint32_t c = (uint32_t)((uint8_t *)p - heap->memHead) - heap->ownUnit;
    mm_cell *cell = mm_cell_at(heap, c);
    heap->remainder += (int32_t)cell->size;
    mm_cell_at(heap, cell->prev)->next = cell->next;
    mm_cell_at(heap, cell->next)->prev = cell->prev;
}

uint32_t ks_mm_capacity(const MEMMAN_OBJ *heap, const void *p) {
    if (!p || !heap || !heap->memHead) return 0;
    uintptr_t at = (uintptr_t)p, head = (uintptr_t)heap->memHead;
    // A handed-out block lies after the head block and before the tail block.
    if (at < head + 2 * (uintptr_t)heap->ownUnit || at > head + heap->cell_fin) return 0;
    const mm_cell *cell = mm_cell_at(heap, (uint32_t)(at - head) - heap->ownUnit);
    // The rounded-up length, so 32 for a request of 20.
    return cell->size > heap->ownUnit ? cell->size - heap->ownUnit : 0;
}

int32_t mmHeapCreate(MEMMAN_OBJ *heap, int32_t size, uint32_t unit) {
    if (size <= 0) return -1;
    void *block = ks_alloc((size_t)size);
    if (!block) return -1;
    if (mmHeapInitialize(heap, block, size, unit) != 0) {
        ks_free(block);
        return -1;
    }
    // Set only now, because mmHeapInitialize clears the whole record.
    heap->ownMemory = 1;
    return 0;
}

void mmHeapDestroy(MEMMAN_OBJ *heap) {
    if (!heap) return;
    // oriHead is the address ks_alloc returned; memHead may have been rounded up from it. A block
    // passed straight to mmHeapInitialize stays the caller's.
    if (heap->ownMemory) ks_free(heap->oriHead);
    // A null memHead makes later mmAlloc calls return null and mmFree calls do nothing.
    memset(heap, 0, sizeof *heap);
}
