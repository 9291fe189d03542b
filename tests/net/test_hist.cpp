// The page history against straight runs of the fake game, under each way of
// tracking writes: by scan where the system offers it, by page faults always.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "fake_game.h"
#include "fake_host.h"
#include "ks_mem.h"
#include "ks_sys.h"
#include "net/ks_hist.h"
#include "net/ks_state.h"
#include "support/ks_test_run.h"

typedef std::vector<uint64_t> page_hashes;

static page_hashes hash_pages(void) {
    ks_state_size();
    state_region r[KS_STATE_MAX_REGIONS];
    int n = ks_state_regions(r, KS_STATE_MAX_REGIONS);
    page_hashes h;
    for (int i = 0; i < n; i++)
        for (uint64_t off = 0; off < r[i].length; off += KS_STATE_BLOCK) {
            uint64_t len = r[i].length - off < (uint64_t)KS_STATE_BLOCK ? r[i].length - off : (uint64_t)KS_STATE_BLOCK;
            h.push_back(ks_state_block_hash((const uint8_t *)(uintptr_t)(r[i].start + off), (size_t)len));
        }
    return h;
}

static uint32_t input_of(int frame) { return (uint32_t)frame * 2654435761u + 17; }

static void track_by(int tracking) { ks_hist_track_with(tracking == KS_HIST_BY_SCAN ? &ks_hist_system_wtrack : nullptr); }

static bool by_scan(void) { return ks_hist_tracking() == KS_HIST_BY_SCAN; }

// Every case runs under both ways of tracking; a start proves which one runs.
class History : public testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        ks_sys_crash_install(fake_on_crash);
        fake_game_init();
        track_by(GetParam());
        ASSERT_EQ(ks_hist_start(0), 0);
        int tracking = ks_hist_tracking();
        ks_hist_stop();
        if (GetParam() == KS_HIST_BY_SCAN && tracking != KS_HIST_BY_SCAN)
            GTEST_SKIP() << "the system offers no write tracking by scan here";
        ASSERT_EQ(tracking, GetParam());
    }
    void TearDown() override {
        ks_hist_stop();
        ks_hist_track_with(&ks_hist_system_wtrack);
    }
};

INSTANTIATE_TEST_SUITE_P(Tracking, History, testing::Values(KS_HIST_BY_FAULTS, KS_HIST_BY_SCAN),
                         [](const testing::TestParamInfo<int> &i) { return std::string(i.param == KS_HIST_BY_SCAN ? "Scan" : "Faults"); });

TEST_P(History, RegionsLieOutOfAddressOrder) {
    uint8_t *base;
    uint64_t used;
    ks_arena_extent(&base, &used);
    // The extra range comes before the arena in the list but lies above it:
    // merging each region only with the last span would leave the arena out.
    EXPECT_GT(fake_extra(), base);
    EXPECT_NE(used % 4096, 0u);
}

// 200 straight frames with a save after each, then rollbacks of B frames at
// every E-th new frame, each re-run frame compared with its straight run.
static void run_against_straight(int every, int back) {
    ASSERT_EQ(ks_hist_start(0), 0);
    std::vector<page_hashes> straight(1);
    straight[0] = hash_pages();
    int frame = 0;
    auto run = [&](int f) {
        fake_game_frame(input_of(f));
        page_hashes h = hash_pages();
        if ((size_t)f < straight.size()) ASSERT_TRUE(h == straight[f]) << "frame " << f << " E " << every << " B " << back;
        else straight.push_back(h);
        ks_hist_save(f);
    };
    for (frame = 1; frame <= 200; frame++) run(frame);
    int rollbacks = 0;
    for (; frame <= 260; frame++) {
        run(frame);
        if (frame % every != 0) continue;
        ASSERT_EQ(ks_hist_load(frame - back), 0) << frame;
        ASSERT_TRUE(hash_pages() == straight[frame - back]);
        for (int f = frame - back + 1; f <= frame; f++) run(f);
        rollbacks++;
    }
    EXPECT_GT(rollbacks, 0);
}

TEST_P(History, ReRunFramesEqualTheStraightRun) {
    struct {
        int every, back;
    } cases[] = {{1, 1}, {7, 6}, {5, 23}};
    for (auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "E " << c.every << " B " << c.back);
        run_against_straight(c.every, c.back);
        ks_hist_stop();
    }
}

TEST_P(History, TwentyFourBackIsNotKept) {
    ASSERT_EQ(ks_hist_start(0), 0);
    for (int f = 1; f <= 40; f++) {
        fake_game_frame(input_of(f));
        ks_hist_save(f);
    }
    EXPECT_EQ(ks_hist_oldest(), 40 - 23);
    page_hashes before = hash_pages();
    EXPECT_EQ(ks_hist_load(40 - 24), -1);
    EXPECT_EQ(ks_hist_load(1000), -1);  // never saved
    EXPECT_TRUE(hash_pages() == before);
    EXPECT_EQ(ks_hist_oldest(), 40 - 23);
    EXPECT_EQ(ks_hist_load(40 - 23), 0);
}

TEST_P(History, OnePageWrittenOftenIsCopiedOncePerFrame) {
    ASSERT_EQ(ks_hist_start(0), 0);
    uint8_t *page = fake_world() + 9 * 4096;
    page_hashes at[31];
    at[0] = hash_pages();
    testing::internal::CaptureStderr();
    for (int f = 1; f <= 30; f++) {
        for (int i = 0; i < 10000; i++) {
            volatile uint8_t *b = &page[i % 4096];
            *b = (uint8_t)(*b + 1);
        }
        at[f] = hash_pages();
        ks_hist_save(f);
    }
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("the pool filled"), std::string::npos) << err;
    ASSERT_EQ(ks_hist_load(29), 0);
    EXPECT_TRUE(hash_pages() == at[29]);
    ASSERT_EQ(ks_hist_load(20), 0);
    EXPECT_TRUE(hash_pages() == at[20]);
}

// Adjacent pages written from the top down, and pages written in every
// frame, must be read-only again after a load: the writes after it are taken
// into the record and a second load undoes them.
TEST_P(History, PagesOfManyRecordsAreProtectedAgainAfterALoad) {
    ASSERT_EQ(ks_hist_start(0), 0);
    uint8_t *world = fake_world();
    auto write_frame = [&](int f) {
        for (int p = 14; p >= 10; p--) world[p * 4096 + f % 4096] ^= (uint8_t)(f + p);
        if (f % 2) world[30 * 4096] += 1;
        world[3 * 4096 + 7] += 1;
    };
    page_hashes at[7];
    at[0] = hash_pages();
    for (int f = 1; f <= 6; f++) {
        write_frame(f);
        at[f] = hash_pages();
        ks_hist_save(f);
    }
    // Each load comes with writes of the unsaved current frame too.
    for (int back : {5, 2, 0}) {
        SCOPED_TRACE(back);
        write_frame(200 + back);
        ASSERT_EQ(ks_hist_load(back), 0);
        EXPECT_TRUE(hash_pages() == at[back]);
        write_frame(100 + back);
        ks_hist_save(back + 1);
        write_frame(300 + back);
        ASSERT_EQ(ks_hist_load(back), 0);
        EXPECT_TRUE(hash_pages() == at[back]);
    }
}

TEST_P(History, LoadOfTheCurrentFrameUndoesOnlyThisFrame) {
    ASSERT_EQ(ks_hist_start(0), 0);
    for (int f = 1; f <= 5; f++) {
        fake_game_frame(input_of(f));
        ks_hist_save(f);
    }
    page_hashes saved = hash_pages();
    fake_game_frame(input_of(6));
    EXPECT_FALSE(hash_pages() == saved);
    int32_t oldest = ks_hist_oldest();
    ASSERT_EQ(ks_hist_load(5), 0);
    EXPECT_TRUE(hash_pages() == saved);
    EXPECT_EQ(ks_hist_oldest(), oldest);
    ASSERT_EQ(ks_hist_load(4), 0);  // the older records are still there
}

TEST_P(History, OldestAfterThirtySaves) {
    ASSERT_EQ(ks_hist_start(100), 0);
    EXPECT_EQ(ks_hist_oldest(), 100);
    for (int i = 1; i <= 30; i++) {
        fake_game_frame(input_of(i));
        ks_hist_save(100 + i);
    }
    EXPECT_EQ(ks_hist_oldest(), 107);  // the seventh save's frame
}

TEST_P(History, FrameSavedTwiceLoadsTheNewerRecord) {
    ASSERT_EQ(ks_hist_start(0), 0);
    for (int f = 1; f <= 10; f++) {
        fake_game_frame(input_of(f));
        ks_hist_save(f);
    }
    ASSERT_EQ(ks_hist_load(7), 0);
    fake_game_frame(input_of(8) ^ 0xffff);  // frame 8 runs otherwise the second time
    ks_hist_save(8);
    page_hashes second = hash_pages();
    fake_game_frame(input_of(9));
    ks_hist_save(9);
    ASSERT_EQ(ks_hist_load(8), 0);
    EXPECT_TRUE(hash_pages() == second);

    // Load F, save F + 1, load F again.
    page_hashes at7;
    ASSERT_EQ(ks_hist_load(7), 0);
    at7 = hash_pages();
    fake_game_frame(input_of(8));
    ks_hist_save(8);
    ASSERT_EQ(ks_hist_load(7), 0);
    EXPECT_TRUE(hash_pages() == at7);
}

TEST_P(History, ArenaGrowthRestartsTheHistory) {
    ASSERT_EQ(ks_hist_start(0), 0);
    for (int f = 1; f <= 3; f++) {
        fake_game_frame(input_of(f));
        ks_hist_save(f);
    }
    ks_arena_alloc(4096, 16);
    fake_game_frame(input_of(4));
    testing::internal::CaptureStderr();
    ks_hist_save(4);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("history: the arena grew at frame 4; frames before it are gone\n"), std::string::npos) << err;
    EXPECT_EQ(ks_hist_oldest(), 4);
    EXPECT_EQ(ks_hist_load(2), -1);
    EXPECT_EQ(ks_hist_load(4), 0);
}

// A mapping whose pages lie apart, so each of its ranges needs a span.
static std::string separate_ranges(uint8_t *map, int count) {
    std::string text;
    for (int i = 0; i < count; i++) {
        char item[48];
        snprintf(item, sizeof item, "%s0x%llx:4096", i ? "," : "", (unsigned long long)(uintptr_t)(map + i * 2 * 4096));
        text += item;
    }
    return text;
}

// Spans the list needs without extra ranges: the sections and the arena,
// page ranges that touch joining.
static int spans_without_extras(void) {
    unsetenv("KS_ROLLBACK_EXTRA");
    ks_state_size();
    state_region r[KS_STATE_MAX_REGIONS];
    int n = ks_state_regions(r, KS_STATE_MAX_REGIONS), spans = 0;
    uint64_t end = 0;
    std::sort(r, r + n, [](const state_region &a, const state_region &b) { return a.start < b.start; });
    for (int i = 0; i < n; i++) {
        uint64_t lo = r[i].start & ~4095ull, hi = (r[i].start + r[i].length + 4095) & ~4095ull;
        if (spans == 0 || lo > end) spans++;
        if (hi > end) end = hi;
    }
    return spans;
}

TEST_P(History, SixteenSpansWorkSeventeenDoNot) {
    const char *was = getenv("KS_ROLLBACK_EXTRA");
    std::string saved = was ? was : "";
    int base = spans_without_extras();
    ASSERT_LT(base, 16);
    uint8_t *map = (uint8_t *)ks_sys_reserve(40 * 4096);
    setenv("KS_ROLLBACK_EXTRA", separate_ranges(map, 16 - base).c_str(), 1);
    EXPECT_EQ(ks_hist_start(0), 0);
    ks_hist_stop();
    setenv("KS_ROLLBACK_EXTRA", separate_ranges(map, 17 - base).c_str(), 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ks_hist_start(0), -1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("history: the state regions need more than 16 spans\n"), std::string::npos) << err;
    EXPECT_EQ(ks_hist_on(), 0);
    EXPECT_EQ(ks_hist_load(0), -1);
    setenv("KS_ROLLBACK_EXTRA", saved.c_str(), 1);
    ks_sys_release(map, 40 * 4096);
}

// Ranges whose pages touch or overlap make one span (here 16 in all, the
// most there may be); a load brings back what lies inside them and leaves
// the bytes between them, in the same pages, as they are.
TEST_P(History, RangesSharingPagesMakeOneSpan) {
    const char *was = getenv("KS_ROLLBACK_EXTRA");
    std::string saved = was ? was : "";
    int base = spans_without_extras();
    ASSERT_LT(base, 16);
    uint8_t *apart = (uint8_t *)ks_sys_reserve(40 * 4096);
    uint8_t *shared = (uint8_t *)ks_sys_reserve(3 * 4096);
    char items[160];
    // In address order: 16..48 in page 0, 100..108 inside that page, and
    // 1000..5000 into page 1.
    snprintf(items, sizeof items, ",0x%llx:32,0x%llx:4000,0x%llx:8", (unsigned long long)(uintptr_t)(shared + 16),
             (unsigned long long)(uintptr_t)(shared + 1000), (unsigned long long)(uintptr_t)(shared + 100));
    setenv("KS_ROLLBACK_EXTRA", (separate_ranges(apart, 15 - base) + items).c_str(), 1);
    ASSERT_EQ(ks_hist_start(0), 0);
    const int inside[] = {16, 47, 100, 107, 1000, 4999}, outside[] = {15, 48, 99, 108, 999, 5000};
    for (int at : inside) shared[at] = 1;
    for (int at : outside) shared[at] = 2;
    ks_hist_save(1);
    for (int at : inside) shared[at] = 3;
    for (int at : outside) shared[at] = 4;
    ASSERT_EQ(ks_hist_load(1), 0);
    for (int at : inside) EXPECT_EQ(shared[at], 1) << at;
    for (int at : outside) EXPECT_EQ(shared[at], 4) << at;
    ks_hist_stop();
    setenv("KS_ROLLBACK_EXTRA", saved.c_str(), 1);
    ks_sys_release(apart, 40 * 4096);
    ks_sys_release(shared, 3 * 4096);
}

TEST_P(History, TouchLetsTheKernelWriteAndLoadUndoesIt) {
    char path[] = "/tmp/ks_hist_touch_XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    std::vector<uint8_t> data(3 * 4096 + 500, 0xc7);
    ASSERT_EQ(write(fd, data.data(), data.size()), (ssize_t)data.size());
    uint8_t *dst = fake_world() + 20 * 4096 + 100;
    std::vector<uint8_t> before(dst, dst + data.size());

    ASSERT_EQ(ks_hist_start(0), 0);
    ssize_t got = -1;
    int err = 0;
    // Without the touch the kernel's own write into a read-only page fails;
    // by scan it is found like any other.
    if (!by_scan()) {
        std::thread([&] { got = pread(fd, dst, data.size(), 0); err = errno; }).join();
        EXPECT_EQ(got, -1);
        EXPECT_EQ(err, EFAULT);
    }
    std::thread([&] {
        ks_hist_touch(dst, data.size());
        got = pread(fd, dst, data.size(), 0);
    }).join();
    EXPECT_EQ(got, (ssize_t)data.size());
    EXPECT_EQ(memcmp(dst, data.data(), data.size()), 0);
    ASSERT_EQ(ks_hist_load(0), 0);
    EXPECT_EQ(memcmp(dst, before.data(), before.size()), 0);
    close(fd);
    unlink(path);
}

// A read job may be inside the touch when the history stops: the stop waits
// for the archive reads before the history's memory goes, as every other
// step of the history does.
static int s_on_at_sync = -1;
static void note_history_at_sync(void) { s_on_at_sync = ks_hist_on(); }

TEST_P(History, AStopWaitsForTheFileReadsFirst) {
    ASSERT_EQ(ks_hist_start(0), 0);
    s_on_at_sync = -1;
    fake_files_sync_hook(note_history_at_sync);
    ks_hist_stop();
    fake_files_sync_hook(nullptr);
    EXPECT_EQ(s_on_at_sync, 1);
    EXPECT_FALSE(ks_hist_on());
    s_on_at_sync = -1;
    fake_files_sync_hook(note_history_at_sync);
    ks_hist_stop();  // no history: nothing to wait for
    fake_files_sync_hook(nullptr);
    EXPECT_EQ(s_on_at_sync, -1);
}

TEST_P(History, TwoThreadsOnOneCleanPage) {
    uint8_t *page = fake_world() + 33 * 4096;
    for (int i = 0; i < 4096; i++) page[i] = (uint8_t)(i * 7);
    std::vector<uint8_t> original(page, page + 4096);
    ASSERT_EQ(ks_hist_start(0), 0);
    for (int round = 0; round < 1000; round++) {
        std::atomic<int> ready{0};
        auto writer = [&](int at) {
            ready.fetch_add(1);
            while (ready.load() < 2) {
            }
            ((volatile uint8_t *)page)[at] = (uint8_t)(round + at);
        };
        std::thread a(writer, 10), b(writer, 4000);
        a.join();
        b.join();
        ASSERT_EQ(ks_hist_load(0), 0);
        ASSERT_EQ(memcmp(page, original.data(), 4096), 0) << "round " << round;
    }
}

// More runs of written pages in one frame than one scan call reports: the
// scan goes on where the call stopped and drops none.
// Every other page of a block written in one frame: 350 separate runs are
// protected run by run, 550 (more than a few hundred) by whole spans, when
// the record closes and when a load puts them back.
TEST_P(History, ManyScatteredPagesInOneFrame) {
    for (int pages : {700, 1100}) {
        uint8_t *block = (uint8_t *)ks_arena_alloc((size_t)pages * 4096, 4096);
        for (int p = 0; p < pages; p++) block[p * 4096 + p % 4096] = (uint8_t)p;
        ASSERT_EQ(ks_hist_start(0), 0);
        page_hashes at0 = hash_pages();
        for (int p = 0; p < pages; p += 2) block[p * 4096 + p % 4096] ^= 0x5a;
        ks_hist_save(1);
        page_hashes at1 = hash_pages();
        for (int p = 1; p < pages; p += 2) block[p * 4096] += 1;  // unsaved
        ASSERT_EQ(ks_hist_load(1), 0) << pages;
        EXPECT_TRUE(hash_pages() == at1) << pages;
        ASSERT_EQ(ks_hist_load(0), 0) << pages;
        EXPECT_TRUE(hash_pages() == at0) << pages;
        ks_hist_stop();
    }
}

// Hundreds of pages a frame for long enough that the pool's positions come
// round many times, with loads of every depth in between: each load and each
// frame run again after it equal the straight run.
TEST_P(History, PoolComesRoundManyTimes) {
    enum { PAGES = 600, WRITES = 300, STRAIGHT = 60, LAST = 110 };
    static uint8_t *block = (uint8_t *)ks_arena_alloc(PAGES * 4096, 4096);
    ASSERT_EQ(ks_hist_start(0), 0);
    std::vector<page_hashes> straight{hash_pages()};
    auto run = [&](int f) {
        uint32_t s = (uint32_t)f * 2654435761u;
        for (int i = 0; i < WRITES; i++) {
            s = s * 1664525u + 1013904223u;
            block[(s >> 8) % PAGES * 4096 + (s >> 4) % 4096] += (uint8_t)(f + i);
        }
        page_hashes h = hash_pages();
        if ((size_t)f < straight.size()) ASSERT_TRUE(h == straight[f]) << "frame " << f;
        else straight.push_back(h);
        ks_hist_save(f);
    };
    for (int f = 1; f <= STRAIGHT; f++) run(f);
    for (int f = STRAIGHT + 1, back = 1; f <= LAST; f++) {
        run(f);
        if (f % 3 != 0) continue;
        ASSERT_EQ(ks_hist_load(f - back), 0) << "frame " << f << " back " << back;
        ASSERT_TRUE(hash_pages() == straight[f - back]) << "frame " << f << " back " << back;
        for (int g = f - back + 1; g <= f; g++) run(g);
        back = back % (KS_HIST_FRAMES - 1) + 1;
    }
    EXPECT_EQ(ks_hist_oldest(), LAST - (KS_HIST_FRAMES - 1));
}

// The kernel's own writes (a read from a pipe straight into tracked pages,
// without a touch) are found by the scan, whether the frame was saved before
// the load or not.
TEST_P(History, KernelWritesAreFoundWithoutTouch) {
    if (GetParam() != KS_HIST_BY_SCAN) GTEST_SKIP() << "by page faults such a read needs the touch";
    uint8_t *dst = fake_world() + 40 * 4096 + 3000;
    std::vector<uint8_t> data(2 * 4096 + 100);
    for (size_t i = 0; i < data.size(); i++) data[i] = (uint8_t)(i * 13 + 1);
    for (bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved" : "unsaved");
        ASSERT_EQ(ks_hist_start(0), 0);
        page_hashes before = hash_pages();
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        std::thread writer([&] { ks_sys_write_all(fds[1], data.data(), data.size()); });
        size_t got = 0;
        while (got < data.size()) {
            ssize_t n = read(fds[0], dst + got, data.size() - got);
            ASSERT_GT(n, 0) << strerror(errno);
            got += (size_t)n;
        }
        writer.join();
        close(fds[0]);
        close(fds[1]);
        EXPECT_EQ(memcmp(dst, data.data(), data.size()), 0);
        if (saved) ks_hist_save(1);
        ASSERT_EQ(ks_hist_load(0), 0);
        EXPECT_TRUE(hash_pages() == before);
        ks_hist_stop();
    }
}

// A worker writes tracked pages all the time while the game thread saves:
// every write done before a save began is in what a load of that record
// brings back, and a load of the first record undoes them all. (By page
// faults the saves rely on no worker writing meanwhile, which the archive
// jobs' sync gives.)
TEST_P(History, WorkerWritesWhileTheGameSaves) {
    if (GetParam() != KS_HIST_BY_SCAN) GTEST_SKIP() << "by page faults saves wait for every worker";
    enum { PAGES = 64, FRAMES = 20 };
    uint8_t *pages = fake_world() + 100 * 4096;
    for (int j = 0; j < PAGES; j++) memset(pages + j * 4096, 0, 8);
    page_hashes at0;
    ASSERT_EQ(ks_hist_start(0), 0);
    at0 = hash_pages();
    std::atomic<bool> stop{false};
    std::atomic<uint64_t> done{0};
    std::thread worker([&] {
        for (uint64_t seq = 1; !stop.load(std::memory_order_relaxed); seq++) {
            __atomic_store_n((uint64_t *)(pages + (seq % PAGES) * 4096), seq, __ATOMIC_RELAXED);
            done.store(seq, std::memory_order_release);
        }
    });
    uint64_t before[FRAMES + 1], after[FRAMES + 1];
    for (int f = 1; f <= FRAMES; f++) {
        while (done.load() < (uint64_t)f * 5000) {
        }
        before[f] = done.load(std::memory_order_acquire);
        ks_hist_save(f);
        after[f] = done.load(std::memory_order_acquire);
    }
    stop = true;
    worker.join();
    for (int f = FRAMES; f >= 1; f--) {
        ASSERT_EQ(ks_hist_load(f), 0);
        for (uint64_t j = 0; j < PAGES; j++) {
            uint64_t last_before = before[f] >= j ? before[f] - (before[f] - j) % PAGES : 0;
            uint64_t v = __atomic_load_n((uint64_t *)(pages + j * 4096), __ATOMIC_RELAXED);
            ASSERT_GE(v, last_before) << "frame " << f << " page " << j;
            ASSERT_LE(v, after[f] + 1) << "frame " << f << " page " << j;
        }
    }
    ASSERT_EQ(ks_hist_load(0), 0);
    EXPECT_TRUE(hash_pages() == at0);
}

// --- the platform's write tracking refused, failing or cut short (fakes
// around the real calls) ---------------------------------------------------

struct fake_wtrack {
    int refuse_open;  // errno to refuse with, 0 to pass through
    int refuse_add_at, refuse_protect_at;  // which call (from 1) to refuse
    int scan_max;     // the vector length passed on (0: as given)
    int fail_scans;   // 1: scans fail with EIO; 2: they claim more runs than room
    int adds, protects, removes, closes;
    int scans = 0;
    int fail_from_scan = 0;  // the scans fail from this call on (0 or 1: from the first)
};
static fake_wtrack s_fake;

static int fake_open(ks_sys_wtrack *t) {
    if (!s_fake.refuse_open) return ks_sys_wtrack_open(t);
    t->tracker = t->pages = -1;
    errno = s_fake.refuse_open;
    return -1;
}
static int fake_add(ks_sys_wtrack *t, void *a, size_t n) {
    if (++s_fake.adds == s_fake.refuse_add_at) {
        errno = EINVAL;
        return -1;
    }
    return ks_sys_wtrack_add(t, a, n);
}
static int fake_protect(ks_sys_wtrack *t, void *a, size_t n, int on) {
    if (++s_fake.protects == s_fake.refuse_protect_at) {
        errno = ENOMEM;
        return -1;
    }
    return ks_sys_wtrack_protect(t, a, n, on);
}
static int64_t fake_scan(ks_sys_wtrack *t, void *a, size_t n, ks_sys_wrange *out, size_t max, uint64_t *walk_end) {
    bool failing = ++s_fake.scans >= s_fake.fail_from_scan;
    if (failing && s_fake.fail_scans == 1) {
        errno = EIO;
        return -1;
    }
    if (failing && s_fake.fail_scans == 2) {
        *walk_end = (uint64_t)(uintptr_t)a + n;
        return (int64_t)max + 1;
    }
    return ks_sys_wtrack_scan(t, a, n, out, s_fake.scan_max ? (size_t)s_fake.scan_max : max, walk_end);
}
static int fake_remove(ks_sys_wtrack *t, void *a, size_t n) {
    s_fake.removes++;
    return ks_sys_wtrack_remove(t, a, n);
}
static void fake_close(ks_sys_wtrack *t) {
    s_fake.closes++;
    ks_sys_wtrack_close(t);
}
static const ks_hist_wtrack_calls k_fake_calls = {fake_open, fake_add, fake_protect, fake_scan, fake_remove, fake_close};

static std::vector<int> open_descriptors(void) {
    std::vector<int> fds;
    for (int fd = 0; fd < 1024; fd++)
        if (fcntl(fd, F_GETFD) != -1) fds.push_back(fd);
    return fds;
}

class HistoryTracking : public testing::Test {
  protected:
    void SetUp() override {
        ks_sys_crash_install(fake_on_crash);
        fake_game_init();
        s_fake = fake_wtrack{};
        ks_hist_track_with(&k_fake_calls);
        if (ks_hist_start(0) != 0 || ks_hist_tracking() != KS_HIST_BY_SCAN) {
            ks_hist_stop();
            GTEST_SKIP() << "the system offers no write tracking by scan here";
        }
        ks_hist_stop();
        s_fake = fake_wtrack{};
    }
    void TearDown() override {
        ks_hist_stop();
        ks_hist_track_with(&ks_hist_system_wtrack);
    }
};

static int count_of(const std::string &hay, const std::string &needle) {
    int n = 0;
    for (size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1)) n++;
    return n;
}

// A refused step leaves nothing registered or open, says why once, and the
// history runs by page faults.
TEST_F(HistoryTracking, RefusedStepFallsBackToPageFaults) {
    struct {
        fake_wtrack fake;
        const char *why;
    } cases[] = {
        {{EPERM, 0, 0, 0, 0, 0, 0, 0, 0}, "opening: Operation not permitted"},
        {{0, 1, 0, 0, 0, 0, 0, 0, 0}, "registering: Invalid argument"},
        {{0, 2, 0, 0, 0, 0, 0, 0, 0}, "registering: Invalid argument"},
        {{0, 0, 2, 0, 0, 0, 0, 0, 0}, "protecting: Cannot allocate memory"},
    };
    uint8_t *page = fake_world() + 50 * 4096;
    for (auto &c : cases) {
        SCOPED_TRACE(c.why);
        s_fake = c.fake;
        ks_hist_track_with(&k_fake_calls);
        testing::internal::CaptureStderr();
        std::vector<int> fds = open_descriptors();
        ASSERT_EQ(ks_hist_start(0), 0);
        EXPECT_EQ(ks_hist_tracking(), KS_HIST_BY_FAULTS);
        EXPECT_EQ(s_fake.removes, s_fake.adds - (s_fake.refuse_add_at ? 1 : 0));
        EXPECT_EQ(s_fake.closes, c.fake.refuse_open ? 0 : 1);
        EXPECT_TRUE(open_descriptors() == fds);
        page_hashes before = hash_pages();
        page[5] ^= 0xff;
        ASSERT_EQ(ks_hist_load(0), 0);
        EXPECT_TRUE(hash_pages() == before);
        s_fake.adds = s_fake.protects = 0;
        ASSERT_EQ(ks_hist_start(0), 0);  // refused again, said once only
        EXPECT_EQ(ks_hist_tracking(), KS_HIST_BY_FAULTS);
        ks_hist_stop();
        std::string err = testing::internal::GetCapturedStderr();
        std::string line = std::string("history: write tracking by page faults (no asynchronous write protection: ") + c.why + ")\n";
        EXPECT_EQ(count_of(err, line), 1) << err;
        EXPECT_EQ(count_of(err, "history: writes found by page faults\n"), 2) << err;
        // Each start says its pages in the given line of its own.
        EXPECT_EQ(count_of(err, " copied each frame\n"), 2) << err;
    }
}

// Tracking by scan opens close-on-exec handles and a stop closes them.
TEST_F(HistoryTracking, StopLeavesNoHandleOpen) {
    std::vector<int> fds = open_descriptors();
    ASSERT_EQ(ks_hist_start(0), 0);
    ASSERT_EQ(ks_hist_tracking(), KS_HIST_BY_SCAN);
    int added = 0;
    for (int fd : open_descriptors())
        if (std::find(fds.begin(), fds.end(), fd) == fds.end()) {
            added++;
            EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC) << fd;
        }
    EXPECT_GT(added, 0);
    ks_hist_save(1);
    ks_hist_stop();
    EXPECT_EQ(s_fake.removes, s_fake.adds);
    EXPECT_TRUE(open_descriptors() == fds);
}

// A scan that fails or overruns its vector may have lost pages: the history
// says so and stops, in a save and in a load alike. So does a load whose
// lifting of the protection (more than a tenth of the pages come back) is
// refused, before anything is put back; when only the load's last scan, after
// the state is back, fails, the load still counts as done.
TEST_F(HistoryTracking, FailedScanStopsTheHistory) {
    enum { BIG = 200 };  // pages, far more than a tenth of the state's
    uint8_t *big = (uint8_t *)ks_arena_alloc((size_t)BIG * 4096, 4096);
    ASSERT_NE(big, nullptr);
    struct {
        int fail;
        bool in_load;
        const char *why;
        bool lift = false;       // the load writes back most of the big block, and the lift is refused
        bool last_scan = false;  // only the load's scan after the put-back fails
    } cases[] = {
        {1, false, "Input/output error"},
        {2, false, "the scan reported more runs than it was given room for"},
        {1, true, "Input/output error"},
        {0, true, "Cannot allocate memory", true},
        {1, true, "Input/output error", false, true},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.why);
        s_fake = fake_wtrack{};
        ASSERT_EQ(ks_hist_start(0), 0);
        page_hashes at0 = hash_pages();
        fake_game_frame(input_of(1));
        int scans_before = s_fake.scans;
        ks_hist_save(1);
        int scans_of_one_walk = s_fake.scans - scans_before;
        fake_game_frame(input_of(2));
        if (c.lift)
            for (int p = 0; p < BIG; p++) big[p * 4096] += 1;
        s_fake.fail_scans = c.fail;
        s_fake.scans = 0;
        s_fake.fail_from_scan = c.last_scan ? scans_of_one_walk + 1 : 0;
        s_fake.protects = 0;
        s_fake.refuse_protect_at = c.lift ? 1 : 0;
        testing::internal::CaptureStderr();
        if (c.in_load) EXPECT_EQ(ks_hist_load(0), c.last_scan ? 0 : -1);
        else ks_hist_save(2);
        std::string err = testing::internal::GetCapturedStderr();
        if (c.last_scan) {
            EXPECT_TRUE(hash_pages() == at0) << "the state is back";
        }
        EXPECT_EQ(count_of(err, std::string("history: write tracking failed (") + c.why + "); the history stops\n"), 1)
            << err;
        EXPECT_EQ(ks_hist_on(), 0);
        EXPECT_EQ(ks_hist_load(1), -1);
        EXPECT_EQ(s_fake.removes, s_fake.adds);
    }
}

// The shadow is as large as the state: when the address space has room for
// the records but not for it, the history runs by page faults and says why.
static void shadow_out_of_room(void *) {
    ks_sys_crash_install(fake_on_crash);
    fake_game_init();
    enum { PAGES = 16384 };
    uint8_t *block = (uint8_t *)ks_arena_alloc((size_t)PAGES * 4096, 4096);
    if (!block) _exit(5);
    long pages = 0;
    FILE *f = fopen("/proc/self/statm", "r");
    if (!f || fscanf(f, "%ld", &pages) != 1) _exit(5);
    fclose(f);
    // The pool and records need about 37 MiB here, the shadow 64 MiB more.
    struct rlimit room = {(rlim_t)pages * 4096 + (48u << 20), RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &room) != 0) _exit(5);
    if (ks_hist_start(0) != 0) _exit(6);
    if (ks_hist_tracking() != KS_HIST_BY_FAULTS) _exit(7);
    block[5 * 4096] = 9;
    if (ks_hist_load(0) != 0 || block[5 * 4096] != 0) _exit(8);
}

TEST_F(HistoryTracking, NoRoomForTheShadowFallsBackToPageFaults) {
    ks_run_result r = ks_test_child(shadow_out_of_room, nullptr, 60);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("history: write tracking by page faults (no asynchronous write protection: no memory for "
                         "the shadow)\n"),
              std::string::npos)
        << r.err;
}

// Scans cut short after every run of pages still see them all.
TEST_F(HistoryTracking, ScansCutShortDropNoPage) {
    s_fake.scan_max = 1;
    run_against_straight(7, 6);
}

static void write_foreign_read_only_page(void *tracking) {
    track_by(*(int *)tracking);
    fake_game_init();
    ks_sys_crash_install(fake_on_crash);
    if (ks_hist_start(0) != 0) _exit(5);
    uint8_t *p = (uint8_t *)ks_sys_reserve(4096);
    ks_sys_protect(p, 4096, KS_PROT_READ);
    ((volatile uint8_t *)p)[1] = 1;
}

// A tracked page whose protection cannot be changed back to writable: the
// extra range is admitted while it is ordinary writable memory, then the same
// address becomes a shared mapping of a file opened read-only, which no
// protection change can make writable.
static void protection_refused_in_fault(void *tracking) {
    track_by(*(int *)tracking);
    char path[] = "/tmp/ks_hist_refused_XXXXXX";
    int fd = mkstemp(path);
    static const uint8_t page[4096] = {1};
    if (fd < 0 || write(fd, page, sizeof page) != (ssize_t)sizeof page) _exit(5);
    close(fd);
    fd = open(path, O_RDONLY);
    unlink(path);
    uint8_t *m = (uint8_t *)ks_sys_reserve(4096);
    if (fd < 0 || !m) _exit(5);
    char text[64];
    snprintf(text, sizeof text, "0x%llx:4096", (unsigned long long)(uintptr_t)m);
    setenv("KS_ROLLBACK_EXTRA", text, 1);
    fake_game_init();
    ks_sys_crash_install(fake_on_crash);
    ks_state_size();  // admitted: writable now
    if (mmap(m, 4096, PROT_READ, MAP_SHARED | MAP_FIXED, fd, 0) != (void *)m) _exit(5);
    if (ks_hist_start(0) != 0) _exit(5);
    ((volatile uint8_t *)m)[1] = 1;
}

class HistoryDeath : public testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(Tracking, HistoryDeath, testing::Values(KS_HIST_BY_FAULTS, KS_HIST_BY_SCAN),
                         [](const testing::TestParamInfo<int> &i) { return std::string(i.param == KS_HIST_BY_SCAN ? "Scan" : "Faults"); });

TEST_P(HistoryDeath, ForeignFaultsGoToTheCrashHandler) {
    int tracking = GetParam();
    ks_run_result foreign = ks_test_child(write_foreign_read_only_page, &tracking, 20);
    EXPECT_EQ(foreign.signal, SIGSEGV) << foreign.err;
    EXPECT_NE(foreign.err.find("crash: signal 11 (signal) at game frame"), std::string::npos) << foreign.err;
    ks_run_result refused = ks_test_child(protection_refused_in_fault, &tracking, 20);
    EXPECT_EQ(refused.signal, SIGSEGV) << refused.err;  // not SIGKILL after the time-out
    EXPECT_NE(refused.err.find("crash: signal 11 (signal) at game frame"), std::string::npos) << refused.err;
    EXPECT_EQ(refused.err.find("left out"), std::string::npos) << "the page is tracked\n" << refused.err;
}

// Without room for its pool, or for its records past the pool, a start says
// so and fails, and no history runs: a save does nothing, a load finds no
// frame, and there is no oldest frame.
static void start_without_room(void *room) {
    track_by(KS_HIST_BY_FAULTS);
    ks_sys_crash_install(fake_on_crash);
    fake_game_init();
    // Records of one entry per page: 24 of them for 16,000 pages need about
    // 4.6 MiB beside the pool's 32.
    if (!ks_arena_alloc((size_t)16384 * 4096, 4096)) _exit(5);
    long pages = 0;
    FILE *f = fopen("/proc/self/statm", "r");
    if (!f || fscanf(f, "%ld", &pages) != 1) _exit(5);
    fclose(f);
    struct rlimit lim = {(rlim_t)pages * 4096 + *(const size_t *)room, RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &lim) != 0) _exit(5);
    if (ks_hist_start(0) != -1) _exit(6);
    if (ks_hist_on() != 0 || ks_hist_oldest() != -1) _exit(7);
    fake_game_frame(input_of(1));
    ks_hist_save(1);
    if (ks_hist_on() != 0 || ks_hist_load(0) != -1 || ks_hist_load(1) != -1) _exit(8);
}

TEST(HistoryNoRoom, StartFailsAndNoHistoryRuns) {
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer reserves its allocator's address space up front, so a
    // limit on the address space cannot be relied on to make the records'
    // allocations fail (the pool is mapped by itself and still fails).
    const bool records_can_fail = false;
#else
    const bool records_can_fail = true;
#endif
    struct {
        const char *what;
        size_t room;
        bool by_the_allocator;
    } cases[] = {
        {"the pool", (size_t)16 << 20, false},
        {"the records", (size_t)34 << 20, true},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.by_the_allocator && !records_can_fail) continue;
        ks_run_result r = ks_test_child(start_without_room, (void *)&c.room, 60);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find("history: no memory\n"), std::string::npos) << r.err;
    }
}

// More pages written in one frame than the pool holds.
static void fill_the_pool(void *tracking) {
    track_by(*(int *)tracking);
    ks_sys_crash_install(fake_on_crash);
    fake_game_init();
    uint8_t *big = (uint8_t *)ks_arena_alloc(8200 * 4096, 4096);
    if (ks_hist_start(0) != 0) _exit(5);
    for (int i = 0; i < 8193; i++) big[i * 4096] = 1;
    // By faults the last page found the pool full before the save: frame 0
    // can no longer come back whole, and the refused load changes nothing.
    if (*(int *)tracking == KS_HIST_BY_FAULTS && (ks_hist_load(0) != -1 || big[0] != 1 || big[8192 * 4096] != 1))
        _exit(9);
    ks_hist_save(1);
    if (ks_hist_oldest() != 1) _exit(6);
    if (ks_hist_load(0) != -1) _exit(7);
    fake_game_frame(1);
    ks_hist_save(2);
    if (ks_hist_load(1) != 0) _exit(8);
}

TEST_P(HistoryDeath, PoolFilledRestarts) {
    int tracking = GetParam();
    ks_run_result r = ks_test_child(fill_the_pool, &tracking, 60);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("history: the pool filled at frame 1; frames before it are gone\n"), std::string::npos) << r.err;
}
