// Synchronous loads with the real memory keys over a small real mm heap and
// fake archive calls; the member sizes from a fake table of contents. Paths
// that stop the program run in a child process.
#include <gtest/gtest.h>
#include <string.h>

#include "ks_mm.h"
#include "ldreq.h"
#include "ldreq_fakes.h"
#include "ramcnt.h"
#include "support/ks_test_run.h"

namespace {

alignas(64) u8 s_heap[1 << 16];

const char kFailed7[] = "log ファイルの読み込みに失敗しました。ファイル番号：7\n";

// Memory keys are set up anew over the same heap for each test, so keys and blocks of an earlier
// test do not count against this one.
class Sync : public ::testing::Test {
  protected:
    void SetUp() override {
        fake_reset();
        Init_ram_control_work(s_heap, sizeof s_heap);
    }
};

// What one child run did: how it ended and what it printed.
struct Stop {
    int status;
    std::string err;
};

// Runs fn in a process of its own and expects it to exit rather than be killed. The child sees the
// state set up so far, such as pulled keys and sizes, but what it changes does not come back; only
// its exit status and printed text do.
Stop run_child(void (*fn)(void *), void *arg = nullptr) {
    fake_calls.clear();  // the child's log starts empty
    ks_run_result r = ks_test_child(fn, arg);
    EXPECT_EQ(r.exited, 1);
    return {r.status, r.err};
}

int has(const std::string &s, const char *part) { return s.find(part) != std::string::npos; }

// Covers the three load calls with a member number past the limit and the first two with an empty
// member as well. Each must stop with status 3 before the archive is asked to open anything.
TEST_F(Sync, MissingOrEmptyMembersStopWithTheDataReadMessage) {
    appFileSizes[1531] = 100;  // listed, but beyond the loadable members
    appFileSizes[5] = 0;
    s16 key = Pull_ramcnt_key(4096, 3, 0, 0);
    ASSERT_GT(key, 0);
    // A lambda passed as a plain function pointer cannot capture, so the key reaches the child
    // through a static.
    static s16 s_key;
    s_key = key;
    void (*cases[])(void *) = {
        [](void *) { load_it_use_any_key(1531, 3, 0); },
        [](void *) { load_it_use_any_key(5, 3, 0); },
        [](void *) { load_it_use_this_key(1531, s_key); },
        [](void *) { load_it_use_this_key(5, s_key); },
        [](void *) {
            void *adrs;
            s16 k;
            load_it_use_any_key2(1531, &adrs, &k, 3, 0);
        },
    };
    for (auto fn : cases) {
        Stop s = run_child(fn);
        EXPECT_EQ(s.status, 3);
        EXPECT_TRUE(has(s.err, "disk read error")) << s.err;
        EXPECT_FALSE(has(s.err, "[open")) << s.err;
    }
}

// A load gets 63 attempts: the first and 62 retries, each with its own open and read. Here the
// last one succeeds after 62 logged failures. File 7 has 5000 bytes, so each attempt reads 3
// sectors, which is exactly the key's 6144 bytes.
TEST_F(Sync, FailedReadsAreRetriedSixtyTwoTimes) {
    appFileSizes[7] = 5000;
    s16 key = Pull_ramcnt_key(6144, 3, 0, 0);
    fake_stats.push_back(2);  // still reading: polled again
    for (s32 i = 0; i < 62; i++) fake_stats.push_back(4);
    fake_stats.push_back(2);
    fake_stats.push_back(3);
    EXPECT_EQ(load_it_use_this_key(7, key), 1);
    EXPECT_EQ(fake_calls_of("log"), std::vector<std::string>(62, kFailed7));
    EXPECT_EQ(fake_calls_of("open 7").size(), 63u);
    EXPECT_EQ(fake_calls_of("read 3").size(), 63u);
    EXPECT_EQ(Get_size_data_ramcnt_key(key), 5000u);
    EXPECT_EQ(adxf, nullptr);  // closed after the read

    Stop s = run_child([](void *) {
        s16 k = Pull_ramcnt_key(6144, 3, 0, 0);
        // Every status is now a failure, so the attempts run out. The 63rd failure is logged too,
        // before the stop.
        fake_stat_default = 4;
        load_it_use_this_key(7, k);
    });
    EXPECT_EQ(s.status, 3);
    EXPECT_TRUE(has(s.err, "disk read error"));
    size_t logs = 0;
    for (size_t at = 0; (at = s.err.find("ファイル番号：7", at)) != std::string::npos; at++) logs++;
    EXPECT_EQ(logs, 63u);
}

// The block is sized in whole sectors, 3 * 2048 = 6144, because the read writes whole sectors; the
// key still records the member's true 5000 bytes, which is also the return value.
TEST_F(Sync, AnyKeyPullsTheWholeSectors) {
    appFileSizes[7] = 5000;
    void *adrs = nullptr;
    s16 key = 0;
    EXPECT_EQ(load_it_use_any_key2(7, &adrs, &key, 12, 4), 5000);
    ASSERT_GT(key, 0);
    EXPECT_EQ(adrs, Get_ramcnt_address(key));
    EXPECT_EQ(ks_mm_capacity(&rckey_mmobj, adrs), 6144u);
    EXPECT_EQ(rckey_work[key].type, 12);
    EXPECT_EQ(rckey_work[key].group_num, 4);
    EXPECT_EQ(Get_size_data_ramcnt_key(key), 5000u);
    EXPECT_EQ(fake_calls_of("read"), std::vector<std::string>{"read 3"});

    s16 other = load_it_use_any_key(7, 13, 0);
    EXPECT_NE(other, key);
    EXPECT_EQ(rckey_work[other].type, 13);
    // The placement is the heap's front: the second block follows the first.
    EXPECT_GT(Get_ramcnt_address(other), adrs);
}

// The block's capacity is the limit, not the size last loaded into the key. After 100 bytes (1
// sector), 7000 bytes need 4 sectors and fill the 8192 exactly; 8193 bytes would need 5, so the
// load stops before any read.
TEST_F(Sync, AReadNeverPassesItsKeysBlock) {
    appFileSizes[1] = 100;
    appFileSizes[2] = 7000;
    appFileSizes[3] = 8193;
    s16 key = Pull_ramcnt_key(8192, 3, 0, 0);
    // A key that held a smaller member takes a larger one that still fits.
    EXPECT_EQ(load_it_use_this_key(1, key), 1);
    EXPECT_EQ(Get_size_data_ramcnt_key(key), 100u);
    EXPECT_EQ(load_it_use_this_key(2, key), 1);
    EXPECT_EQ(Get_size_data_ramcnt_key(key), 7000u);
    EXPECT_EQ(fake_calls_of("read"), (std::vector<std::string>{"read 1", "read 4"}));

    static s16 s_key;
    s_key = key;
    Stop big = run_child([](void *) { load_it_use_this_key(3, s_key); });
    EXPECT_EQ(big.status, 3);
    EXPECT_FALSE(has(big.err, "[read")) << big.err;

    // A released key has no block to read into.
    Stop gone = run_child([](void *) {
        Push_ramcnt_key(s_key);
        load_it_use_this_key(1, s_key);
    });
    EXPECT_EQ(gone.status, 3);
    EXPECT_FALSE(has(gone.err, "[read")) << gone.err;
}

TEST_F(Sync, NoKeyOrNoMemoryStops) {
    Stop no_key = run_child([](void *) {
        appFileSizes[7] = 5000;
        // Pulls of 16 bytes use up the keys before the heap is full, so the refusal is -1 (no key)
        // and not -2 (no memory).
        while (Pull_ramcnt_key(16, 3, 0, 0) > 0) {
        }
        load_it_use_any_key(7, 3, 0);
    });
    EXPECT_EQ(no_key.status, 1);
    EXPECT_TRUE(has(no_key.err, "stopped: memory key refused for file 7 (-1)")) << no_key.err;
    EXPECT_FALSE(has(no_key.err, "[read"));

    Stop no_memory = run_child([](void *) {
        // One megabyte can never fit the 64 KB heap, so the pull fails for memory while keys are
        // still free. Both refusals exit with status 1, unlike the data read stop's 3.
        appFileSizes[9] = 1 << 20;
        void *adrs;
        s16 key;
        load_it_use_any_key2(9, &adrs, &key, 3, 0);
    });
    EXPECT_EQ(no_memory.status, 1);
    EXPECT_TRUE(has(no_memory.err, "stopped: memory key refused for file 9 (-2)")) << no_memory.err;
    EXPECT_FALSE(has(no_memory.err, "[read"));
}

// ---- Directory and file layer ----------------------------------------------

TEST_F(Sync, SizesComeFromTheTableOfContents) {
    // Sizes that cannot be rounded up to whole sectors within s32 are stored as 0, and so are
    // negative ones: 0x7FFFF800 is kept, 0x7FFFF801 is not. Members past the end of the contents
    // also get 0.
    fake_toc = {20732, 0, 818372, 0x7FFFF800, 0x7FFFF801, -5, 768};
    // Two answers of still reading make the set-up poll again; the partition load itself must be
    // asked for only once.
    fake_pt_stats = {2, 2, 3};
    EXPECT_EQ(Setup_Directory_Record_Data(), 1);
    EXPECT_EQ(fake_calls_of("partition").size(), 1u);
    const s32 expect[] = {20732, 0, 818372, 0x7FFFF800, 0, 0, 768};
    for (s32 n = 0; n < 7; n++) EXPECT_EQ(appFileSizes[n], expect[n]) << n;
    for (s32 n = 7; n < AFS_MEMBERS; n++) ASSERT_EQ(appFileSizes[n], 0) << n;

    // Two limits differ here: the directory keeps sizes up to member 1532, but fsGetFileSize
    // answers only up to 1530 and gives 0 beyond it, even where a size is stored.
    fake_toc.assign(AFS_MEMBERS, 100);
    Setup_Directory_Record_Data();
    EXPECT_EQ(appFileSizes[1532], 100);
    EXPECT_EQ(appFileSizes[1533], 0);
    EXPECT_EQ(appFileSizes[1534], 0);
    EXPECT_EQ(appFileSizes[1531], 100);
    EXPECT_EQ(fsGetFileSize(1530), 100);
    EXPECT_EQ(fsGetFileSize(1531), 0);
    EXPECT_EQ(fsGetFileSize(65535), 0);

    Stop broken = run_child([](void *) {
        fake_pt_stats = {4};
        Setup_Directory_Record_Data();
    });
    EXPECT_EQ(broken.status, 3);
}

// A refused member leaves the archive untouched, which the empty log shows. An accepted one has
// its size in bytes put into the request, and a handle left from an earlier open is closed before
// the new open.
TEST_F(Sync, OpenRefusesWhatCannotBeLoaded) {
    appFileSizes[1] = 0;
    appFileSizes[2] = 3000;
    appFileSizes[1531] = 3000;
    REQ req;
    memset(&req, 0, sizeof req);
    req.fnum = 1531;
    EXPECT_EQ(fsOpen(&req), 0);
    req.fnum = 1;
    EXPECT_EQ(fsOpen(&req), 0);
    EXPECT_TRUE(fake_calls.empty());

    req.fnum = 2;
    EXPECT_EQ(fsOpen(&req), 1);
    EXPECT_EQ(req.info.number, 1u);
    EXPECT_EQ(req.info.size, 3000u);
    EXPECT_EQ(fsOpen(&req), 1);  // the open handle is closed first
    EXPECT_EQ(fake_calls, (std::vector<std::string>{"open 2", "close", "open 2"}));
    EXPECT_EQ(fsRequestFileRead(&req, 2, s_heap), 1);
    fsClose();
    EXPECT_EQ(adxf, nullptr);

    // Member 2 passes the number and size checks, so this 0 comes from the archive's null handle.
    fake_open_fails = 1;
    EXPECT_EQ(fsOpen(&req), 0);
}

}  // namespace
