// The game's best-fit heaps and inflation inside the zlib heap.
#include <gtest/gtest.h>
#include <string.h>
#include <zlib.h>

#include "ks_mm.h"
#include "ks_zlib.h"

alignas(64) static uint8_t s_block[0x10000];

TEST(MmHeap, InitializeChecksItsArguments) {
    MEMMAN_OBJ h;
    struct { const char *what; void *block; int32_t size; uint32_t unit; int32_t rc; } cases[] = {
        {"null block", nullptr, 4096, 16, -1},
        {"size 0", s_block, 0, 16, -1},
        {"negative size", s_block, -16, 16, -1},
        {"unit 11", s_block, 4096, 11, -1},
        {"unit 8", s_block, 4096, 8, -1},
        {"unit 24, not a power of two", s_block, 4096, 24, -1},
        {"one unit only", s_block, 31, 16, -1},
        {"under two units after rounding", s_block + 1, 46, 16, -1},
        {"two units", s_block, 32, 16, 0},
        {"unit 12 is no power of two", s_block, 4096, 12, -1},
        {"unit 16", s_block, 4096, 16, 0},
    };
    for (auto &c : cases) EXPECT_EQ(mmHeapInitialize(&h, c.block, c.size, c.unit), c.rc) << c.what;
    EXPECT_EQ(mmHeapInitialize(nullptr, s_block, 4096, 16), -1);
}

TEST(MmHeap, SetUpFieldsAndNumbering) {
    MEMMAN_OBJ a, b;
    mmSystemInitialize();
    ASSERT_EQ(mmHeapInitialize(&a, s_block + 5, 1000, 16), 0);
    EXPECT_EQ(a.memHead, s_block + 16);
    EXPECT_EQ(a.memSize, 992 - 16);  // (1005 rounded down to 992) - 16
    EXPECT_EQ(a.cell_fin, (uint32_t)a.memSize - 16);
    EXPECT_EQ(a.remainder, a.memSize - 32);
    EXPECT_EQ(a.oriHead, s_block + 5);
    EXPECT_EQ(a.oriSize, 1000);
    EXPECT_EQ(a.ownNumber, 0u);
    ASSERT_EQ(mmHeapInitialize(&b, s_block, 1000, 16), 0);
    EXPECT_EQ(b.ownNumber, 1u);
    mmSystemInitialize();
    ASSERT_EQ(mmHeapInitialize(&b, s_block, 1000, 16), 0);
    EXPECT_EQ(b.ownNumber, 0u);
}

TEST(MmHeap, FourUnitsHoldOneSmallBlock) {
    MEMMAN_OBJ h;
    ASSERT_EQ(mmHeapInitialize(&h, s_block, 64, 16), 0);
    EXPECT_EQ(h.remainder, 32);
    uint8_t *p = (uint8_t *)mmAlloc(&h, 1, 0);
    EXPECT_EQ(p, s_block + 32);  // header unit at 16, payload one unit later
    EXPECT_EQ(mmAlloc(&h, 1, 0), nullptr);
    EXPECT_EQ(h.remainder, 0);
}

// Gaps of 64, 48 and 48 bytes, then the rest of the heap before the tail.
struct gaps {
    MEMMAN_OBJ h;
    uint8_t *a, *b, *c;
};
static void make_gaps(gaps *g) {
    ASSERT_EQ(mmHeapInitialize(&g->h, s_block, 4096, 16), 0);
    g->a = (uint8_t *)mmAlloc(&g->h, 48, 0);  // 64 at 16
    mmAlloc(&g->h, 0, 0);                     // 16 at 80
    g->b = (uint8_t *)mmAlloc(&g->h, 32, 0);  // 48 at 96
    mmAlloc(&g->h, 0, 0);                     // 16 at 144
    g->c = (uint8_t *)mmAlloc(&g->h, 32, 0);  // 48 at 160
    mmAlloc(&g->h, 0, 0);                     // 16 at 208
    ASSERT_EQ(g->c, s_block + 176);
    mmFree(&g->h, g->a);
    mmFree(&g->h, g->b);
    mmFree(&g->h, g->c);
}

TEST(MmHeap, BestFitAndItsTieRules) {
    gaps g;
    struct { uint32_t length; int32_t back; ptrdiff_t at; } cases[] = {
        {16, 0, 96 + 16},        // 32 needed: 48-byte gaps fit best, the lowest wins
        {16, 1, 208 - 32 + 16},  // from the back the highest of them, ending at its top
        {48, 0, 16 + 16},        // an exact gap is taken
        {32, 1, 160 + 16},       // exact from the back: the highest 48-byte gap
        {16, 2, 96 + 16},        // any flag but 1 means from the front
        {1000, 0, 224 + 16},     // only the rest of the heap is large enough
        {3900, 0, -1},           // no gap is large enough: null, nothing taken
        {3900, 1, -1},
    };
    for (auto &c : cases) {
        make_gaps(&g);
        int32_t before = g.h.remainder;
        uint8_t *p = (uint8_t *)mmAlloc(&g.h, c.length, c.back);
        if (c.at < 0) {
            EXPECT_EQ(p, nullptr) << c.length << " back " << c.back;
            EXPECT_EQ(g.h.remainder, before);
            continue;
        }
        EXPECT_EQ(p - s_block, c.at) << c.length << " back " << c.back;
    }
}

TEST(MmHeap, BackAllocationsDescendBelowTheTail) {
    MEMMAN_OBJ h;
    ASSERT_EQ(mmHeapInitialize(&h, s_block, 4096, 16), 0);
    uint8_t *tail = s_block + h.cell_fin;
    uint8_t *x = (uint8_t *)mmAlloc(&h, 20, 1);  // 48 bytes
    uint8_t *y = (uint8_t *)mmAlloc(&h, 20, 1);
    EXPECT_EQ(x, tail - 48 + 16);
    EXPECT_EQ(y, x - 48);
    mmFree(&h, x);
    EXPECT_EQ(mmAlloc(&h, 20, 1), x);
}

TEST(MmHeap, RemainderAndItsLowestValue) {
    MEMMAN_OBJ h;
    ASSERT_EQ(mmHeapInitialize(&h, s_block, 4096, 16), 0);
    int32_t start = h.remainder;
    void *p = mmAlloc(&h, 100, 0);  // 128
    void *q = mmAlloc(&h, 10, 1);   // 32
    EXPECT_EQ(h.remainder, start - 160);
    mmFree(&h, p);
    EXPECT_EQ(h.remainder, start - 32);
    EXPECT_EQ(h.remainderMin, start - 160);
    mmFree(&h, q);
    EXPECT_EQ(h.remainder, start);
    EXPECT_EQ(mmAlloc(&h, (uint32_t)start, 0), nullptr);  // the header does not fit too
    EXPECT_NE(mmAlloc(&h, (uint32_t)start - 16, 0), nullptr);
}

TEST(MmHeap, HugeLengthsGiveNull) {
    MEMMAN_OBJ h;
    ASSERT_EQ(mmHeapInitialize(&h, s_block, 4096, 16), 0);
    for (uint32_t n : {0xFFFFFFFFu, 0xFFFFFFF1u, 0xFFFFFFF0u, 0x80000000u}) {
        EXPECT_EQ(mmAlloc(&h, n, 0), nullptr) << n;
        EXPECT_EQ(mmAlloc(&h, n, 1), nullptr) << n;
    }
    MEMMAN_OBJ none;
    memset(&none, 0, sizeof none);
    EXPECT_EQ(mmAlloc(&none, 1, 0), nullptr);
    mmFree(&none, s_block);
    mmFree(nullptr, s_block);
    mmFree(&h, nullptr);
}

TEST(MmHeap, CreateOwnsItsMemory) {
    MEMMAN_OBJ h;
    ASSERT_EQ(mmHeapCreate(&h, 4096, 64), 0);
    EXPECT_EQ(h.ownMemory, 1);
    EXPECT_NE(mmAlloc(&h, 100, 0), nullptr);
    mmHeapDestroy(&h);
    EXPECT_EQ(h.memHead, nullptr);
}

// zlib: a stream made here inflates whole inside the zlib heap, every error
// gives 0, and the heap is empty again afterwards.
TEST(Zlib, InflatesInsideItsHeap) {
    alignas(16) static uint8_t heap[0x10000];
    ASSERT_EQ(zlib_Initialize(heap, sizeof heap), 0);

    static uint8_t plain[20000], packed[30000], out[20001];
    for (size_t i = 0; i < sizeof plain; i++) plain[i] = (uint8_t)(i * 7 / 13);
    uLongf packed_len = sizeof packed;
    ASSERT_EQ(compress2(packed, &packed_len, plain, sizeof plain, 9), Z_OK);

    struct { const char *what; uint32_t src_len, cap; int corrupt; uint32_t want; } cases[] = {
        {"whole", (uint32_t)packed_len, sizeof plain, 0, sizeof plain},
        {"room to spare", (uint32_t)packed_len, sizeof out, 0, sizeof plain},
        {"one byte short", (uint32_t)packed_len, sizeof plain - 1, 0, 0},
        {"input cut", (uint32_t)packed_len - 10, sizeof plain, 0, 0},
        {"corrupt", (uint32_t)packed_len, sizeof plain, 1, 0},
    };
    for (auto &c : cases) {
        static uint8_t src[30000];
        memcpy(src, packed, packed_len);
        if (c.corrupt) src[packed_len / 2] ^= 0x55, src[0] ^= 0x01;
        memset(out, 0, sizeof out);
        EXPECT_EQ(zlib_Decompress(src, c.src_len, out, c.cap), c.want) << c.what;
        if (c.want) {
            EXPECT_EQ(memcmp(out, plain, sizeof plain), 0) << c.what;
        }
        // All of the heap is free again: one block of all its free bytes fits.
        void *all = zlib_Malloc(sizeof heap - 48);
        EXPECT_EQ(all, heap + 32) << c.what;
        zlib_Free(all);
    }
}
