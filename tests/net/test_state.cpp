// Game-state regions, whole-state save and restore, the start-up snapshot and
// the start-up load request.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>

#include "fake_host.h"
#include "ks_mem.h"
#include "ks_sections.h"
#include "ks_sys.h"
#include "net/ks_state.h"
#include "store/ks_save.h"
#include "support/ks_test_run.h"

// One variable for each kind of placement. Only this one, marked KS_GAME, may turn up in the state
// regions; the marked host variables and the unmarked one below must stay out, or a rollback would
// set them back too.
static KS_GAME uint8_t s_game_static[64] = {1};
static KS_KEEP uint8_t s_keep_static[64];
static KS_PORT_BSS uint8_t s_port_static[64];
uint8_t g_plain_static[64];
// Host-only buffers that the tests name as extra ranges.
static KS_PORT_BSS uint8_t s_extra_a[3 * 4096];
static KS_PORT_BSS uint8_t s_extra_b[3 * 4096];

// Gives an address in the form the switch reads and the refusal messages print, so one string
// serves both to build a case and to check its message.
static std::string hex(const void *p) {
    char buf[32];
    snprintf(buf, sizeof buf, "0x%llx", (unsigned long long)(uintptr_t)p);
    return buf;
}

// The list as rebuilt now.
static std::vector<state_region> regions_now(void) {
    // The size is asked for only because that brings the list up to date, and the result is
    // dropped. ks_state_regions() then copies the list out.
    ks_state_size();
    state_region r[KS_STATE_MAX_REGIONS];
    int n = ks_state_regions(r, KS_STATE_MAX_REGIONS);
    return std::vector<state_region>(r, r + n);
}

// The start is compared first, and then the distance from it with the length. Adding start and
// length instead could overflow for a region near the top of the address space.
static bool in_some_region(const void *p) {
    uint64_t a = (uint64_t)(uintptr_t)p;
    for (const state_region &r : regions_now())
        if (a >= r.start && a - r.start < r.length) return true;
    return false;
}

// An empty arena adds no region, and the tests count on three. The allocation is made only when
// nothing is used yet, so calling this before each test does not make the arena grow. Its 12388
// bytes end partway into a fourth block.
static void ensure_arena_used(void) {
    uint8_t *base;
    uint64_t used;
    ks_arena_extent(&base, &used);
    if (used == 0) memset(ks_arena_alloc(3 * 4096 + 100, 16), 0x3c, 3 * 4096 + 100);
}

// The switch is cleared on both sides of each test: before it, because the tester's shell may have
// set one, and after it, so that ranges named by one test do not reach the next.
class StateRegions : public testing::Test {
  protected:
    void SetUp() override {
        unsetenv("KS_ROLLBACK_EXTRA");
        ensure_arena_used();
    }
    void TearDown() override { unsetenv("KS_ROLLBACK_EXTRA"); }
};

TEST_F(StateRegions, OnlyGameSectionsAndArenaAreFound) {
    EXPECT_TRUE(in_some_region(s_game_static));
    EXPECT_FALSE(in_some_region(s_keep_static));
    EXPECT_FALSE(in_some_region(s_port_static));
    EXPECT_FALSE(in_some_region(g_plain_static));
    EXPECT_FALSE(in_some_region(&stderr));  // the copy-relocated C library object
    std::vector<state_region> r = regions_now();
    ASSERT_EQ(r.size(), 3u);  // data, bss, arena
    EXPECT_EQ(r[0].start, (uint64_t)(uintptr_t)ks_game_data_begin);
    EXPECT_EQ(r[1].start, (uint64_t)(uintptr_t)ks_game_bss_begin);
    uint8_t *base;
    uint64_t used;
    ks_arena_extent(&base, &used);
    EXPECT_EQ(r[2].start, (uint64_t)(uintptr_t)base);
    // The region covers the part of the arena in use and grows with it.
    EXPECT_EQ(r[2].length, used);
}

TEST_F(StateRegions, ExtraRangesParseAsTheSwitchSays) {
    std::string a = hex(s_extra_a), b = hex(s_extra_b);
    uint64_t ua = (uint64_t)(uintptr_t)s_extra_a, ub = (uint64_t)(uintptr_t)s_extra_b;
    std::string nothing_600;  // 300 items of start 0 without a length: each adds nothing
    // Each item is two characters, so 300 of them put 600 characters in front of the one range
    // that counts.
    for (int i = 0; i < 300; i++) nothing_600 += "0,";
    struct {
        std::string text;
        std::vector<state_region> extras;
    } cases[] = {
        {a + ":0x20," + b + ":16", {{ua, 32}, {ub, 16}}},
        {a, {}},
        {a + ":0", {}},
        {"abc", {}},
        {a + ":16;" + b + ":16", {{ua, 16}}},
        {a + ":020", {{ua, 16}}},
        {"0xFFFFFFFFFFFFFFF0:0x20", {}},
        {std::to_string(ua) + ":5000", {{ua, 5000}}},
        {a + ":," + b + ":16", {}},  // a colon without a length is malformed: it ends the list
        // Longer than any kept copy of the text: read whole, and the second,
        // differing only past the first 600 characters, is read again.
        {nothing_600 + a + ":16", {{ua, 16}}},
        {nothing_600 + b + ":16", {{ub, 16}}},
        {nothing_600 + b + ":16", {{ub, 16}}},
    };
    // Numbers are read as in C: 0x20 is 32, 020 is octal and gives 16, and a plain decimal address
    // works too. A semicolon ends the list after the range before it. An item of length 0 or
    // without a length adds nothing, nor does one whose end would pass 2^64, as 0xFFFFFFFFFFFFFFF0
    // + 0x20 does.
    for (auto &c : cases) {
        setenv("KS_ROLLBACK_EXTRA", c.text.c_str(), 1);
        std::vector<state_region> r = regions_now();
        ASSERT_EQ(r.size(), 3 + c.extras.size()) << c.text;
        // Extra ranges stand between the two game sections and the arena, in the order of the
        // text, so the first is at index 2.
        for (size_t i = 0; i < c.extras.size(); i++) {
            EXPECT_EQ(r[2 + i].start, c.extras[i].start) << c.text;
            EXPECT_EQ(r[2 + i].length, c.extras[i].length) << c.text;
        }
        uint8_t *base;
        uint64_t used;
        ks_arena_extent(&base, &used);
        EXPECT_EQ(r.back().start, (uint64_t)(uintptr_t)base) << c.text;  // the arena comes last
    }
}

// Ranges that are not writable memory of the process are left out with a
// message, once per text; the good ranges around them stay, and a save and
// restore over the list runs.
TEST_F(StateRegions, ExtraRangesMustBeWritableMemory) {
    static const char constant[64] = "read-only";
    // Two pages are reserved and the second given back, which leaves a writable page with a hole
    // behind it. A range of 4096 bytes just fits, and one of 4097 reaches a single byte into the
    // hole and must be refused whole.
    uint8_t *two = (uint8_t *)ks_sys_reserve(2 * 4096);
    ASSERT_NE(two, nullptr);
    ks_sys_release(two + 4096, 4096);  // the page after the first is unmapped
    std::string a = hex(s_extra_a), b = hex(s_extra_b);
    uint64_t ua = (uint64_t)(uintptr_t)s_extra_a, ub = (uint64_t)(uintptr_t)s_extra_b;
    struct {
        std::string text;
        std::vector<state_region> extras;
        std::vector<std::string> refused;
    } cases[] = {
        {"0:4096", {}, {"0x0:4096"}},
        {a + ":16,0:4096," + b + ":16", {{ua, 16}, {ub, 16}}, {"0x0:4096"}},
        {hex(constant) + ":16", {}, {hex(constant) + ":16"}},
        {hex(two) + ":4096", {{(uint64_t)(uintptr_t)two, 4096}}, {}},
        {hex(two) + ":4097", {}, {hex(two) + ":4097"}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.text);
        setenv("KS_ROLLBACK_EXTRA", c.text.c_str(), 1);
        testing::internal::CaptureStderr();
        // The list is asked for several times under one capture, here and by the size, save and
        // restore below. A message printed on each rebuild would appear more than once and fail
        // the comparison.
        std::vector<state_region> r = regions_now();
        regions_now();
        std::vector<uint8_t> buf(ks_state_size());
        // Save and restore touch every byte of every listed range, so a bad range left in the list
        // would fault here.
        ks_state_save(buf.data());
        ks_state_restore(buf.data());
        std::string err = testing::internal::GetCapturedStderr();
        ASSERT_EQ(r.size(), 3 + c.extras.size());
        for (size_t i = 0; i < c.extras.size(); i++) {
            EXPECT_EQ(r[2 + i].start, c.extras[i].start);
            EXPECT_EQ(r[2 + i].length, c.extras[i].length);
        }
        // The whole output is compared, so a case without refused ranges must print nothing.
        std::string want;
        for (const std::string &t : c.refused)
            want += "state: KS_ROLLBACK_EXTRA range " + t + " is not writable memory; left out\n";
        EXPECT_EQ(err, want);
    }
    // Only the first page is still held; the second was released above.
    ks_sys_release(two, 4096);
}

TEST_F(StateRegions, FullListGetsNoArenaAndEmptyArenaAddsNothing) {
    // The same range is named 30 times, and repeats are not merged. With the two game sections
    // that fills all 32 places, so the arena, which would come last, finds no room.
    std::string item = hex(s_extra_a) + ":16", text = item;
    for (int i = 1; i < 30; i++) text += "," + item;
    setenv("KS_ROLLBACK_EXTRA", text.c_str(), 1);
    std::vector<state_region> r = regions_now();
    ASSERT_EQ(r.size(), 32u);
    EXPECT_EQ(r.back().start, (uint64_t)(uintptr_t)s_extra_a);

    unsetenv("KS_ROLLBACK_EXTRA");
    uint8_t *base;
    uint64_t used;
    ks_arena_extent(&base, &used);
    // The arena is only marked as empty for this one check. Its used size must be put back, since
    // later tests in this process need the region.
    ks_arena_set_used(0);
    EXPECT_EQ(regions_now().size(), 2u);
    ks_arena_set_used(used);
}

TEST_F(StateRegions, RegionsCopiesAtMostTheCapacity) {
    setenv("KS_ROLLBACK_EXTRA", (hex(s_extra_a) + ":16").c_str(), 1);
    std::vector<state_region> all = regions_now();
    ASSERT_EQ(all.size(), 4u);
    state_region two[2];
    // The capacity limits both what is written and what is returned: 2 of the 4 regions here, and
    // 0 below.
    ASSERT_EQ(ks_state_regions(two, 2), 2);
    EXPECT_EQ(two[0].start, all[0].start);
    EXPECT_EQ(two[1].start, all[1].start);
    EXPECT_EQ(two[1].length, all[1].length);
    EXPECT_EQ(ks_state_regions(two, 0), 0);
}

// Fills every byte of every region with a pattern.
static void scribble(uint8_t value) {
    // The loop runs over a copy of the list, so overwriting the state itself cannot disturb it.
    // The old contents are lost, so a caller saves first.
    for (const state_region &r : regions_now()) memset((void *)(uintptr_t)r.start, value, (size_t)r.length);
}

TEST_F(StateRegions, RestorePutsEveryByteBackInOrder) {
    setenv("KS_ROLLBACK_EXTRA", (hex(s_extra_a) + ":5000").c_str(), 1);
    memset(s_extra_a, 0x11, sizeof s_extra_a);
    // The sound state lies outside the regions and is saved along with them, so it gets a pattern
    // of its own.
    memset(fake_sound_live(), 0x42, FAKE_SOUND_SIZE);
    uint64_t size = ks_state_size();
    std::vector<uint8_t> saved(size), again(size);
    fake_events_clear();
    ks_state_save(saved.data());
    EXPECT_STREQ(fake_events(), "FS");

    // Everything is overwritten between save and restore; otherwise a restore that did nothing
    // would pass.
    scribble(0xa5);
    memset(fake_sound_live(), 0x99, FAKE_SOUND_SIZE);
    fake_events_clear();
    ks_state_restore(saved.data());
    EXPECT_STREQ(fake_events(), "FRGE");  // files first, then sound, textures, sound effects

    ASSERT_EQ(ks_state_size(), size);
    // A second save must equal the first byte for byte, which covers all regions and the sound
    // state at once.
    ks_state_save(again.data());
    EXPECT_TRUE(saved == again);
}

TEST_F(StateRegions, RestoreAfterArenaGrewUsesTheSavedList) {
    uint64_t size = ks_state_size();
    // The buffer ends right at an inaccessible page: any read past it faults.
    size_t pages = (size_t)((size + 4095) / 4096);
    // One page more than the state needs is reserved, to serve as the barrier. The buffer starts
    // at the end of the usable pages minus the size, so its last byte touches the barrier.
    uint8_t *map = (uint8_t *)ks_sys_reserve((pages + 1) * 4096);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(ks_sys_protect(map + pages * 4096, 4096, KS_PROT_NONE), 0);
    uint8_t *buf = map + pages * 4096 - size;
    memset(fake_sound_live(), 0x21, FAKE_SOUND_SIZE);
    ks_state_save(buf);
    std::vector<uint8_t> saved(buf, buf + size);
    uint8_t *base;
    uint64_t used;
    ks_arena_extent(&base, &used);

    // The arena is now three pages longer than in the save. A restore that went by the present
    // list would read past the buffer and fault, or take the sound state from the wrong place.
    memset(ks_arena_alloc(3 * 4096, 4096), 0x77, 3 * 4096);
    memset(fake_sound_live(), 0x55, FAKE_SOUND_SIZE);
    ks_state_restore(buf);

    uint64_t used_after;
    ks_arena_extent(&base, &used_after);
    EXPECT_EQ(used_after, used);
    // 0x21 is the pattern from before the save, and 0x55 would mean that the live sound state was
    // kept.
    for (int i = 0; i < FAKE_SOUND_SIZE; i++) ASSERT_EQ(fake_sound_restored()[i], 0x21);
    ASSERT_EQ(ks_state_size(), size);
    std::vector<uint8_t> again(size);
    ks_state_save(again.data());
    EXPECT_TRUE(saved == again);
    ks_sys_release(map, (pages + 1) * 4096);
}

TEST(StateBlocks, BlockCountAndHash) {
    // Blocks are 4096 bytes and are counted for each region on its own: 5000 bytes need 2, 4096
    // need 1 and a single byte needs 1, together 4. The starts can be 0 because counting does not
    // read the memory.
    state_region r[3] = {{0, 5000}, {0, 4096}, {0, 1}};
    EXPECT_EQ(ks_state_block_count(r, 3), 4u);
    EXPECT_EQ(ks_state_block_count(r, 0), 0u);
    const uint8_t zeros_a[9] = {0, 0, 0, 0, 0, 0, 0, 0, 'a'};
    // The expected hashes are fixed numbers, so any change of the function shows here. A null
    // pointer goes with length 0, and the last two cases differ only in a ninth byte after eight
    // zeros.
    EXPECT_EQ(ks_state_block_hash(nullptr, 0), 0xcbf29ce484222325ull);
    EXPECT_EQ(ks_state_block_hash((const uint8_t *)"a", 1), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(ks_state_block_hash(zeros_a, 8), 0xaf63bd49fd1c5dbbull);
    EXPECT_EQ(ks_state_block_hash(zeros_a, 9), 0x22d87eb91733796eull);
}

// The start-up snapshot is taken once per process: every case runs in a child
// of its own, which reports a broken expectation as a "fail:" line.
#define CHILD_CHECK(cond)                                                    \
    do {                                                                     \
        if (!(cond)) {                                                       \
            fprintf(stderr, "fail: %s (line %d)\n", #cond, __LINE__);        \
            fflush(stderr);                                                  \
            _exit(3);                                                        \
        }                                                                    \
    } while (0)

// Both figures are in KB: what the snapshot stored, and the size of all blocks it covers.
struct kept_figures {
    long stored, all;
};

static kept_figures figures_of(const ks_run_result &r) {
    // -1 stays when the message is missing, which the test catches by asking for a positive total.
    kept_figures f{-1, -1};
    size_t at = r.err.find("state: start-up kept, ");
    if (at != std::string::npos) sscanf(r.err.c_str() + at, "state: start-up kept, %ld KB of %ld KB", &f.stored, &f.all);
    return f;
}

// A null text means no extra range. The buffers are filled in every case, so the runs differ only
// in what the switch names.
static void boot_save_with_extra(void *text) {
    if (text) setenv("KS_ROLLBACK_EXTRA", (const char *)text, 1);
    else unsetenv("KS_ROLLBACK_EXTRA");
    memset(s_extra_a, 0x5c, 5000);  // non-zero in both of its blocks
    memset(s_extra_b, 0, 4096);
    ks_state_boot_save();
    CHILD_CHECK(ks_state_boot_ok() == 1);
}

TEST(StateBoot, KeepsOnlyNonZeroBlocks) {
    ensure_arena_used();
    std::string nonzero = hex(s_extra_a) + ":5000", zero = hex(s_extra_b) + ":4096";
    // The addresses in the texts are taken here and used in the child, which must see the same
    // buffers at the same places.
    ks_run_result plain = ks_test_child(boot_save_with_extra, nullptr);
    ks_run_result with_nonzero = ks_test_child(boot_save_with_extra, (void *)nonzero.c_str());
    ks_run_result with_zero = ks_test_child(boot_save_with_extra, (void *)zero.c_str());
    for (const ks_run_result *r : {&plain, &with_nonzero, &with_zero}) ASSERT_EQ(r->status, 0) << r->err;
    kept_figures p = figures_of(plain), n = figures_of(with_nonzero), z = figures_of(with_zero);
    ASSERT_GT(p.all, 0);
    EXPECT_EQ(n.stored, p.stored + 8);  // 4096 and 904 bytes: two blocks, 4 KB each
    EXPECT_EQ(n.all, p.all + 8);
    // A block of zeros counts toward the total, 4 KB more, but takes no room in the snapshot.
    EXPECT_EQ(z.stored, p.stored);
    EXPECT_EQ(z.all, p.all + 4);
}

static void boot_restore_everything(void *text) {
    setenv("KS_ROLLBACK_EXTRA", (const char *)text, 1);
    memset(s_extra_a, 0x5c, 5000);
    memset(s_extra_b, 0, 4096);
    memset(fake_sound_live(), 0x31, FAKE_SOUND_SIZE);
    uint64_t size = ks_state_size();
    std::vector<uint8_t> before(size), after(size);
    // An ordinary save taken just before the snapshot serves as the reference for the state after
    // the restore.
    ks_state_save(before.data());
    ks_state_boot_save();
    // The gate opens once and then stays shut. Using it up here lets the last check show that the
    // restore opened it again.
    CHILD_CHECK(ks_save_startup_gate() == 1);  // the start-up load ran
    CHILD_CHECK(ks_save_startup_gate() == 0);

    // The arena grows after the snapshot, so the restore has to bring its used size back as well
    // as its bytes.
    memset(ks_arena_alloc(5 * 4096, 16), 0x66, 5 * 4096);
    scribble(0xee);  // zero blocks too
    memset(fake_sound_live(), 0x77, FAKE_SOUND_SIZE);
    fake_events_clear();
    CHILD_CHECK(ks_state_boot_restore() == 0);
    CHILD_CHECK(strcmp(fake_events(), "FRGE") == 0);
    CHILD_CHECK(ks_state_size() == size);  // the arena's used size too
    ks_state_save(after.data());
    CHILD_CHECK(before == after);
    CHILD_CHECK(ks_save_startup_gate() == 1);  // the load is asked for again
}

// A restore with nothing to restore must fail with -1 and leave no trace, neither in the state nor
// in the start-up load. The gate is used up first, so that a load asked for by mistake would show.
static void boot_restore_without_snapshot(void *) {
    CHILD_CHECK(ks_save_startup_gate() == 1);
    uint64_t size = ks_state_size();
    std::vector<uint8_t> before(size), after(size);
    ks_state_save(before.data());
    CHILD_CHECK(ks_state_boot_ok() == 0);
    CHILD_CHECK(ks_state_boot_restore() == -1);
    ks_state_save(after.data());
    CHILD_CHECK(before == after);
    CHILD_CHECK(ks_save_startup_gate() == 0);  // the flag is unchanged
}

// Memory runs out while the blocks are copied: no snapshot at all.
static void boot_save_out_of_memory(void *) {
    // 8 MiB without a zero byte make 2048 blocks that all have to be stored.
    const size_t big = 8 << 20;
    uint8_t *filled = (uint8_t *)ks_sys_reserve(big);
    memset(filled, 0x12, big);
    std::string text = hex(filled) + ":" + std::to_string(big);
    setenv("KS_ROLLBACK_EXTRA", text.c_str(), 1);
    long pages = 0, page = sysconf(_SC_PAGESIZE);
    FILE *f = fopen("/proc/self/statm", "r");
    CHILD_CHECK(f && fscanf(f, "%ld", &pages) == 1);
    fclose(f);
    struct rlimit lim;
    // The first number in statm is the size of the address space in pages. The limit allows 2 MiB
    // beyond that, so copying 8 MiB must fail partway. It would hold for the rest of the process,
    // hence the child.
    lim.rlim_cur = lim.rlim_max = (rlim_t)(pages * page) + (2 << 20);
    CHILD_CHECK(setrlimit(RLIMIT_AS, &lim) == 0);
    ks_state_boot_save();
    // The blocks copied before the failure do not count: no snapshot is reported, and a restore
    // refuses.
    CHILD_CHECK(ks_state_boot_ok() == 0);
    CHILD_CHECK(ks_state_boot_restore() == -1);
}

static void boot_restore_asks_load_once(void *) {
    ks_state_boot_save();
    CHILD_CHECK(ks_save_startup_gate() == 1);
    CHILD_CHECK(ks_state_boot_restore() == 0);
    // The request is a flag and not a counter, so two restores in a row ask for a single load.
    CHILD_CHECK(ks_state_boot_restore() == 0);
    CHILD_CHECK(ks_save_startup_gate() == 1);  // run
    CHILD_CHECK(ks_save_startup_gate() == 0);  // skip
    CHILD_CHECK(ks_state_boot_restore() == 0);
    // However long no eligible frame comes, the request waits for one.
    CHILD_CHECK(ks_save_startup_gate() == 1);
}

TEST(StateBoot, RestoreCases) {
    ensure_arena_used();
    std::string extra = hex(s_extra_a) + ":5000," + hex(s_extra_b) + ":4096";
    struct {
        const char *name;
        void (*fn)(void *);
        void *arg;
        bool logs_kept;
    } cases[] = {
        {"scribble and restore", boot_restore_everything, (void *)extra.c_str(), true},
        {"restore before any snapshot", boot_restore_without_snapshot, nullptr, false},
        {"two restores, one load", boot_restore_asks_load_once, nullptr, true},
    };
    for (auto &c : cases) {
        ks_run_result r = ks_test_child(c.fn, c.arg);
        EXPECT_EQ(r.status, 0) << c.name << "\n" << r.err;
        EXPECT_EQ(r.err.find("fail:"), std::string::npos) << c.name << "\n" << r.err;
        // The message about the kept start-up state must appear exactly in the cases that take a
        // snapshot.
        EXPECT_EQ(r.err.find("state: start-up kept") != std::string::npos, c.logs_kept) << c.name << "\n" << r.err;
    }
}

TEST(StateBoot, MemoryShortAtOneBlock) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves its allocator's address space up front, so a limit on the "
                    "address space cannot make one block's allocation fail";
#endif
    ks_run_result r = ks_test_child(boot_save_out_of_memory, nullptr);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("fail:"), std::string::npos) << r.err;
    // The message may be printed only once the whole snapshot is stored, so it must be missing
    // here.
    EXPECT_EQ(r.err.find("state: start-up kept"), std::string::npos) << r.err;
}
