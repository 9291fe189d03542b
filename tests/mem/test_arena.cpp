// The arena: alignment, reuse after the bump offset is set back, stops.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>

#include "ks_mem.h"
#include "support/ks_test_exit.h"
#include "support/ks_test_run.h"

// Gives the offset the next allocation starts from, before alignment; the tests below keep it as a
// mark for ks_arena_set_used.
static uint64_t arena_used(void) {
    uint64_t used;
    ks_arena_extent(nullptr, &used);
    return used;
}

static int all_zero(const uint8_t *p, size_t n) {
    for (size_t i = 0; i < n; i++)
        if (p[i]) return 0;
    return 1;
}

TEST(Arena, Alignment) {
    struct { size_t size, align, step; } cases[] = {
        {1, 1, 16},    // the minimum alignment is 16
        {1, 8, 16},
        {1, 64, 64},
        {1, 4096, 4096},
    };
    // The two blocks are neighbours, so their distance is one byte rounded up to the alignment.
    // With align 64, a ends one byte past a multiple of 64 and b starts at the next one, 64
    // higher.
    for (auto &c : cases) {
        uint8_t *a = (uint8_t *)ks_arena_alloc(c.size, c.align);
        uint8_t *b = (uint8_t *)ks_arena_alloc(c.size, c.align);
        EXPECT_EQ((uintptr_t)a % c.step, 0u) << c.align;
        EXPECT_EQ(b - a, (ptrdiff_t)c.step) << c.align;
    }
}

TEST(Arena, ExtentFollowsTheBumpOffset) {
    uint8_t *p = (uint8_t *)ks_arena_alloc(100, 16);
    uint8_t *base;
    uint64_t used;
    ks_arena_extent(&base, &used);
    ASSERT_NE(base, nullptr);
    // The used count includes any padding put before p, but the size 100 is not rounded up to 16
    // after it.
    EXPECT_EQ(used, (uint64_t)(p - base) + 100);
}

TEST(Arena, SetBackGivesTheSameZeroedMemory) {
    uint64_t mark = arena_used();
    uint8_t *a = (uint8_t *)ks_arena_alloc(300, 1);
    // Without this fill the zero check below would pass on memory that had never been written.
    memset(a, 0xAA, 300);
    ks_arena_set_used(mark);
    uint8_t *b = (uint8_t *)ks_arena_alloc(300, 1);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(all_zero(b, 300));
    // Untouched memory above the high mark is zero as well.
    uint8_t *c = (uint8_t *)ks_arena_alloc(5000, 1);
    EXPECT_TRUE(all_zero(c, 5000));
}

TEST(Arena, SetBackClearsThePaddingBelowAnAlignedBlock) {
    ks_arena_alloc(1, 1);
    uint64_t mark = arena_used();  // an unaligned restore point
    ASSERT_NE(mark % 256, 0u);
    uint8_t *base;
    ks_arena_extent(&base, nullptr);
    uint8_t *x = (uint8_t *)ks_arena_alloc(1000, 1);
    // The fill starts at the mark, not at x, so the padding skipped to align x is dirty as well.
    memset(base + mark, 0xAA, (size_t)(x + 1000 - (base + mark)));
    ks_arena_set_used(mark);
    uint8_t *y = (uint8_t *)ks_arena_alloc(64, 256);
    EXPECT_EQ((uintptr_t)y % 256, 0u);
    EXPECT_GT(y, base + mark);
    // Everything that became used again is zero, the padding included.
    EXPECT_TRUE(all_zero(base + mark, (size_t)(y + 64 - (base + mark))));
    EXPECT_EQ(arena_used(), (uint64_t)(y + 64 - base));
}

TEST(Arena, FreeOfArenaMemoryDoesNothing) {
    uint8_t *p = (uint8_t *)ks_arena_alloc(32, 16);
    p[0] = 7;
    ks_arena_free(p);
    ks_arena_free(nullptr);
    EXPECT_EQ(p[0], 7);
}

TEST(ArenaDeath, FullAborts) {
    // The comma expression needs its own parentheses, or the macro would take the comma as the end
    // of its first argument. The count in the message is KS_ARENA_SIZE + 1, which makes the arena
    // 536870912 bytes.
    EXPECT_DEATH((ks_test_count_abort(), ks_arena_alloc((size_t)KS_ARENA_SIZE + 1, 16)),
                 "port: arena full \\(536870913 bytes asked\\)\n");
    // Adding the largest size_t to the offset wraps round to a small number, so a limit check made
    // on that sum would let it through.
    EXPECT_DEATH((ks_test_count_abort(), ks_arena_alloc(~(size_t)0, 16)), "port: arena full");
}

TEST(ArenaDeath, FreeOutsideAborts) {
    static int not_arena;
    char want[64];
    snprintf(want, sizeof want, "port: freeing %p, not in the arena\n", (void *)&not_arena);
    EXPECT_DEATH((ks_test_count_abort(), ks_arena_free(&not_arena)), want);
}

static void debug_allocation(void *) {
    setenv("KS_ARENA_DEBUG", "1", 1);
    uint8_t *base;
    uint64_t used;
    ks_arena_extent(&base, &used);
    uint8_t *p = (uint8_t *)ks_arena_alloc(100, 64);
    // The offset depends on what was allocated earlier, so the child prints it on stdout and the
    // parent builds the expected stderr line from it.
    fprintf(stdout, "%zx", (size_t)(p - base));
}

TEST(Arena, DebugLineNamesOffsetSizeAndCaller) {
    ks_arena_alloc(1, 1);  // the arena exists before the child starts
    ks_run_result r = ks_test_child(debug_allocation, nullptr);
    ASSERT_EQ(r.status, 0);
    std::string want = "arena: +0x" + r.out + " 100 bytes from 0x";
    EXPECT_EQ(r.err.compare(0, want.size(), want), 0) << r.err;
    EXPECT_EQ(r.err.back(), '\n');
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}
