// Memory keys over a small real mm heap, and the purge lists.
#include <gtest/gtest.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "PLCNT.h"
#include "host/ks_se.h"
#include "ks_port.h"
#include "ramcnt.h"
#include "texcash.h"
#include "support/ks_test_exit.h"

// Recording fakes of the neighbours.
static std::vector<std::string> g_calls;
// plw and the functions below take the place of the game's own when the test is linked, so they
// need external linkage and the signatures of the headers. g_calls can stay static.
PLW plw[2];
void purge_texture_group(u8 grp) { g_calls.push_back("purge_texture_group " + std::to_string(grp)); }
void purge_texcash_work(s16 ix) { g_calls.push_back("purge_texcash_work " + std::to_string(ix)); }
void make_texcash_work(s16 ix) { g_calls.push_back("make_texcash_work " + std::to_string(ix)); }
void purge_player_texture(s16 id) { g_calls.push_back("purge_player_texture " + std::to_string(id)); }
void xb_PurgeListEntry(int32_t entry) { g_calls.push_back("xb_PurgeListEntry " + std::to_string(entry)); }
void ks_fatal(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    vfprintf(stderr, fmt, ap);
    va_end(ap);
    // Called before abort() because abort() runs no exit handlers.
    ks_test_write_counters();
    abort();
}

namespace {

// 65536 bytes: ample for 63 small blocks, so that keys run out before memory does, and small
// enough for a request of twice the size to fail.
enum { HEAP_SIZE = 0x10000 };
alignas(64) u8 g_heap[HEAP_SIZE];

struct MemoryKeys : ::testing::Test {
    void SetUp() override {
        g_calls.clear();
        // A fresh table before each test makes the key numbers predictable: the first pull gives
        // 1, the next 2.
        Init_ram_control_work(g_heap, HEAP_SIZE);
    }
};

TEST_F(MemoryKeys, SixtyThreeKeysThenNone) {
    // Keys run from 1 to 63 and 0 is not handed out, which leaves 0 free to mean no key in a
    // search. The blocks take 63 * 16 = 1008 bytes, so memory is not what ends the supply.
    for (s16 want = 1; want <= 63; want++) ASSERT_EQ(Pull_ramcnt_key(16, 2, 0, 0), want);
    EXPECT_EQ(Pull_ramcnt_key(16, 2, 0, 0), -1);
    // rckeyctr counts the free keys, and the refused pull must not take it below 0.
    EXPECT_EQ(rckeyctr, 0);
}

TEST_F(MemoryKeys, ReleasedKeyIsTheNextHandedOut) {
    s16 a = Pull_ramcnt_key(100, 2, 0, 0);
    s16 b = Pull_ramcnt_key(100, 2, 0, 0);
    Push_ramcnt_key(a);
    // Free keys are used last in, first out: with 1 and 2 out and 1 released, the next pull gives
    // 1 and the one after it 3.
    EXPECT_EQ(Pull_ramcnt_key(100, 2, 0, 0), a);
    EXPECT_EQ(Pull_ramcnt_key(100, 2, 0, 0), 3);
    EXPECT_NE(a, b);
}

TEST_F(MemoryKeys, ZeroBytesGiveNoMemoryAndKeepTheKey) {
    // -2 reports that there was no memory, as opposed to -1 for no key left. A caller has to treat
    // both as failures.
    EXPECT_EQ(Pull_ramcnt_key(0, 2, 0, 0), -2);
    EXPECT_EQ(rckey_work[1].use, 0);
    EXPECT_EQ(Pull_ramcnt_key(32, 2, 0, 0), 1);
}

TEST_F(MemoryKeys, AllocationFailureGivesTheKeyBack) {
    EXPECT_EQ(Pull_ramcnt_key(HEAP_SIZE * 2, 6, 9, 0), -2);
    // The size asked for stays in the entry after the failure, while address, use and group are
    // cleared. A size other than 0 is therefore no sign that a key is in use.
    EXPECT_EQ(rckey_work[1].size, (u32)HEAP_SIZE * 2);
    EXPECT_EQ(rckey_work[1].adr, nullptr);
    EXPECT_EQ(rckey_work[1].use, 0);
    EXPECT_EQ(rckey_work[1].group_num, 0);
    // All 63 keys are free again, so a failed request costs no key.
    EXPECT_EQ(rckeyctr, 63);
    EXPECT_EQ(Pull_ramcnt_key(64, 6, 0, 0), 1);
}

TEST_F(MemoryKeys, PlacementByFrre) {
    // These ends stay valid through the loop, although SetUp runs again in it, because the heap is
    // set up over the same g_heap each time.
    const u8 *low = rckey_mmobj.memHead;
    const u8 *high = low + rckey_mmobj.memSize;
    // Of the four values only 2 takes the block from the high end of the heap; 3 behaves like 0
    // and 1.
    struct { u8 frre; bool at_high; } cases[] = {{0, false}, {1, false}, {2, true}, {3, false}};
    for (auto c : cases) {
        SetUp();
        s16 key = Pull_ramcnt_key(256, 2, 0, c.frre);
        ASSERT_GT(key, 0);
        const u8 *p = (const u8 *)Get_ramcnt_address(key);
        if (c.at_high) EXPECT_LT(high - (p + 256), 64) << "frre " << (int)c.frre;
        else EXPECT_LT(p - low, 64) << "frre " << (int)c.frre;
        // The gaps above are signed, so a block lying outside the heap would give a negative gap
        // and pass them. These two bounds catch that.
        EXPECT_GE(p, low);
        EXPECT_LE(p + 256, high);
    }
}

TEST_F(MemoryKeys, PurgingAKindPushesItsKeysInAscendingOrder) {
    s16 k1 = Pull_ramcnt_key(64, 7, 0, 0);
    s16 other = Pull_ramcnt_key(64, 8, 0, 0);
    // This block comes from the other end of the heap, so the order of the keys differs from the
    // order of the addresses.
    s16 k2 = Pull_ramcnt_key(64, 7, 0, 2);
    s16 k3 = Pull_ramcnt_key(64, 7, 0, 0);
    void *old = Get_ramcnt_address(k2);
    EXPECT_EQ(Search_ramcnt_type(7), k1);
    Purge_memory_of_kind_of_key(7);
    EXPECT_EQ(Search_ramcnt_type(7), 0);
    EXPECT_EQ(Search_ramcnt_type(8), other);
    // A released key still tells where its block was.
    EXPECT_EQ(Get_ramcnt_address(k2), old);
    EXPECT_EQ(Get_size_data_ramcnt_key(k2), 64u);
    // The purge pushed 1, 3 and 4 in that order, so they come back as 4, 3 and 1. The pull after
    // them gives 5, the first key not yet used.
    EXPECT_EQ(Pull_ramcnt_key(64, 1, 0, 0), k3);
    EXPECT_EQ(Pull_ramcnt_key(64, 1, 0, 0), k2);
    EXPECT_EQ(Pull_ramcnt_key(64, 1, 0, 0), k1);
    EXPECT_EQ(Pull_ramcnt_key(64, 1, 0, 0), 5);
    // These keys had texture group 0, and releasing such a key unloads no textures.
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(MemoryKeys, ReleasingAKeyWithATextureGroupUnloadsIt) {
    s16 key = Pull_ramcnt_key(64, 3, 42, 0);
    EXPECT_EQ(rckey_work[key].group_num, 42);
    Push_ramcnt_key(key);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"purge_texture_group 42"}));
    EXPECT_EQ(rckey_work[key].group_num, 0);
    EXPECT_EQ(rckey_work[key].type, 0);
    // A second release of the same key does nothing.
    s16 ctr = rckeyctr;
    Push_ramcnt_key(key);
    // A key counted as free twice could later be handed to two owners, so the count must not grow.
    EXPECT_EQ(rckeyctr, ctr);
    EXPECT_EQ(g_calls.size(), 1u);
}

// The answer is 1 for a key in use without a texture group, and for key 0. A key with a group, a
// released key and a number outside the table give 0.
TEST_F(MemoryKeys, TestKey) {
    s16 plain = Pull_ramcnt_key(64, 2, 0, 0);
    s16 grouped = Pull_ramcnt_key(64, 2, 5, 0);
    s16 freed = Pull_ramcnt_key(64, 2, 0, 0);
    Push_ramcnt_key(freed);
    struct { s16 key; s32 want; } cases[] = {
        {0, 1}, {plain, 1}, {grouped, 0}, {freed, 0}, {-1, 0}, {-2, 0}, {64, 0}, {-32768, 0}, {32767, 0}};
    for (auto c : cases) EXPECT_EQ(Test_ramcnt_key(c.key), c.want) << "key " << c.key;
}

// Keys outside 0 to 63 (such as an unchecked -1 or -2 from a pull) never
// index the key table.
TEST_F(MemoryKeys, KeysOutsideTheTableAreRefused) {
    Pull_ramcnt_key(64, 2, 0, 0);
    // Gives the table a size that differs from what the calls below try to store, so a stray write
    // would show in the comparison.
    Set_size_data_ramcnt_key(1, 1234);
    RCKeyWork before[64];
    memcpy(before, rckey_work, sizeof before);
    s16 ctr = rckeyctr;
    // Covers both failure codes of a pull, the first number past the table and the two ends of
    // s16.
    for (s16 key : {(s16)-1, (s16)-2, (s16)64, (s16)-32768, (s16)32767}) {
        Push_ramcnt_key(key);
        EXPECT_EQ(Get_ramcnt_address(key), nullptr) << key;
        EXPECT_EQ(Get_size_data_ramcnt_key(key), 0u) << key;
        Set_size_data_ramcnt_key(key, 99);
    }
    EXPECT_EQ(memcmp(before, rckey_work, sizeof before), 0);
    EXPECT_EQ(rckeyctr, ctr);
    EXPECT_EQ(Get_size_data_ramcnt_key(1), 1234u);
    // Key 0 answers as the keys below 1.
    Set_size_data_ramcnt_key(0, 55);
    EXPECT_EQ(rckey_work[0].size, 0u);
    EXPECT_EQ(Get_ramcnt_address(0), nullptr);
    EXPECT_TRUE(g_calls.empty());
}

// Both ends of a pair are included, so {12, 12} gives the single number 12.
std::vector<int> ranges(std::initializer_list<std::pair<int, int>> rs) {
    std::vector<int> out;
    for (auto r : rs)
        for (int i = r.first; i <= r.second; i++) out.push_back(i);
    return out;
}

// One key of every kind 1 to 31; after the purge, the kinds whose key went.
std::vector<int> purged_kinds(s16 list) {
    Init_ram_control_work(g_heap, HEAP_SIZE);
    // The keys have no texture group, so releasing them adds no purge_texture_group calls to the
    // log that the caller compares.
    for (u8 kind = 1; kind < 32; kind++) Pull_ramcnt_key(32, kind, 0, 0);
    // The log is emptied before the purge and left filled afterwards; callers read it once this
    // function returns.
    g_calls.clear();
    Purge_mmtm_area(list);
    std::vector<int> out;
    for (int kind = 1; kind < 32; kind++)
        if (Search_ramcnt_type((u8)kind) == 0) out.push_back(kind);
    return out;
}

std::vector<std::string> calls_of(const std::vector<int> &ix, const char *name) {
    std::vector<std::string> out;
    for (int i : ix) out.push_back(std::string(name) + " " + std::to_string(i));
    return out;
}

TEST(PurgeLists, PurgeAreaOfLists) {
    struct Case {
        s16 list;
        std::vector<int> caches, kinds;
        std::vector<std::string> banks;
    } cases[] = {
        {0, ranges({{2, 17}}), ranges({{1, 31}}), {"xb_PurgeListEntry 1", "xb_PurgeListEntry 2"}},
        {3, ranges({{7, 8}, {10, 13}}), ranges({{12, 12}, {22, 23}, {25, 29}}), {}},
        {4, ranges({{3, 8}, {10, 10}, {16, 17}}), ranges({{3, 7}, {10, 11}, {18, 19}, {22, 23}, {25, 29}}),
         {"xb_PurgeListEntry 1", "xb_PurgeListEntry 2"}},
    };
    for (const Case &c : cases) {
        // This call has to come first, since it also fills the g_calls compared below.
        EXPECT_EQ(purged_kinds(c.list), c.kinds) << "list " << c.list;
        std::vector<std::string> want = calls_of(c.caches, "purge_texcash_work");
        // Texture caches are purged in ascending order, and the list entries follow them.
        want.insert(want.end(), c.banks.begin(), c.banks.end());
        EXPECT_EQ(g_calls, want) << "list " << c.list;
    }
}

TEST(PurgeLists, CachesOfListAlone) {
    Init_ram_control_work(g_heap, HEAP_SIZE);
    // Kind 12 is among those that Purge_mmtm_area releases for list 3, so the key's survival shows
    // that this call leaves memory keys alone.
    s16 key = Pull_ramcnt_key(32, 12, 0, 0);
    g_calls.clear();
    Purge_texcash_of_list(3);
    EXPECT_EQ(g_calls, calls_of(ranges({{7, 8}, {10, 13}}), "purge_texcash_work"));
    EXPECT_EQ(Search_ramcnt_type(12), key);
}

TEST(PurgeLists, MakeCachesOfList) {
    struct { s16 list; std::vector<int> caches; } cases[] = {
        {0, {}}, {3, {2, 3, 4, 7, 14, 15, 17}}, {4, {2, 7, 12, 13}}, {7, {13, 14, 15}}, {8, {7}}};
    for (auto &c : cases) {
        g_calls.clear();
        Make_texcash_of_list(c.list);
        EXPECT_EQ(g_calls, calls_of(c.caches, "make_texcash_work")) << "list " << c.list;
    }
}

TEST(PurgeLists, ComputerPlayersTextures) {
    struct { u8 op0, op1; std::vector<int> sides; } cases[] = {
        {1, 0, {1}}, {0, 1, {0}}, {0, 0, {0, 1}}, {1, 1, {}}};
    for (auto &c : cases) {
        plw[0].wu.operator_ = c.op0;
        plw[1].wu.operator_ = c.op1;
        g_calls.clear();
        Purge_com_player_from_mm();
        // A side counts as a computer player when its operator_ is 0; with both at 0, side 0 is
        // purged before side 1.
        EXPECT_EQ(g_calls, calls_of(c.sides, "purge_player_texture"));
    }
}

TEST(PurgeLists, FlagTablesHoldTheirForm) {
    EXPECT_EQ(sizeof pto_list / sizeof pto_list[0], 9u);
    EXPECT_EQ(sizeof pmo_list / sizeof pmo_list[0], 9u);
    EXPECT_EQ(sizeof mto_list / sizeof mto_list[0], 9u);
    EXPECT_EQ(sizeof pto_list[0], 24u);
    EXPECT_EQ(sizeof pmo_list[0], 32u);
    EXPECT_EQ(sizeof mto_list[0], 24u);
    for (int l = 0; l < 9; l++) {
        // ORing the two flags tests both at once: two values of 0 or 1 never give more than 1, and
        // a higher bit in either one would.
        for (int i = 0; i < 24; i++) EXPECT_LE(pto_list[l][i] | mto_list[l][i], 1) << l << " " << i;
        for (int i = 0; i < 32; i++) EXPECT_LE(pmo_list[l][i], 1) << l << " " << i;
        // Kind 0 and cache 0 are never released by a list.
        EXPECT_EQ(pmo_list[l][0], 0) << l;
        EXPECT_EQ(pto_list[l][0], 0) << l;
    }
    // Both number tables map an index to itself, so a position in a flag table can be read
    // directly as the kind or cache number.
    for (int i = 0; i < 32; i++) EXPECT_EQ(MM_num[i], i);
    for (int i = 0; i < 24; i++) EXPECT_EQ(TM_num[i], i);
}

}  // namespace
