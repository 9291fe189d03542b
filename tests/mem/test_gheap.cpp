// The texture heap: first fit, splitting, merging, limits. Every test frees
// what it took, so the heap is one free block again between tests.
#include <gtest/gtest.h>
#include <string.h>

#include "ks_gheap.h"

static uint8_t *take(size_t n) { return (uint8_t *)ks_gheap_alloc(n); }

TEST(Gheap, FirstFitNotBestFit) {
    uint8_t *big = take(1000), *s1 = take(1), *small = take(100), *s2 = take(1);
    ks_gheap_free(big);
    ks_gheap_free(small);
    uint8_t *p = take(100);
    EXPECT_EQ(p, big);
    ks_gheap_free(p);
    ks_gheap_free(s1);
    ks_gheap_free(s2);
}

TEST(Gheap, SplitsOnlyRemaindersOf128OrMore) {
    struct { size_t ask; int splits; } cases[] = {
        {1920, 1},  // needs 1984 of a 2112-byte block: 128 left, a block of its own
        {1984, 0},  // needs 2048: 64 left, kept inside the taken block
    };
    for (auto &c : cases) {
        uint8_t *x = take(2000);  // a 2112-byte block
        uint8_t *guard = take(1);
        ks_gheap_free(x);
        uint8_t *y = take(c.ask);
        ASSERT_EQ(y, x);
        size_t need = (c.ask + 127) & ~(size_t)63;
        uint8_t *z = take(1);
        EXPECT_EQ(z == y + need, c.splits == 1) << c.ask;
        if (!c.splits) {
            EXPECT_GT(z, guard);
        }
        ks_gheap_free(z);
        ks_gheap_free(y);
        ks_gheap_free(guard);
    }
}

TEST(Gheap, FreeMergesWithNextAndPrevious) {
    uint8_t *a = take(64), *b = take(64), *c = take(64), *guard = take(1);
    ASSERT_EQ(b, a + 128);
    ASSERT_EQ(c, b + 128);
    ks_gheap_free(a);
    ks_gheap_free(c);
    ks_gheap_free(b);  // joins c after it and a before it
    uint8_t *all = take(320);  // 384 bytes with the header: all three blocks
    EXPECT_EQ(all, a);
    ks_gheap_free(all);
    ks_gheap_free(guard);
}

TEST(Gheap, LimitsAndExhaustion) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(ks_gheap_alloc(0x1FFFFC1), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    uint8_t *all = take(0x1FFFFC0);  // the whole heap, header included
    ASSERT_NE(all, nullptr);
    ks_gheap_free(all);

    uint8_t *one = take(1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ks_gheap_alloc(0x1FFFFC0), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "gheap: no 33554368 bytes free\n");
    ks_gheap_free(one);
}

TEST(Gheap, ReusedPayloadIsZero) {
    uint8_t *a = take(500);
    memset(a, 0xFF, 500);
    ks_gheap_free(a);
    uint8_t *b = take(500);
    ASSERT_EQ(b, a);
    for (int i = 0; i < 500; i++) ASSERT_EQ(b[i], 0) << i;
    ks_gheap_free(b);
    ks_gheap_free(nullptr);
}
