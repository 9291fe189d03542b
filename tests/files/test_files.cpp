// The game archive: opening, handles, sector reads on the workers straight
// into the caller's memory, the data identity and the fatal stop.
#include <gtest/gtest.h>
#include <SDL3/SDL.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "fixtures/ks_fix_afs.h"
#include "host/net/ks_hist.h"
#include "ks_files.h"
#include "ks_jobs.h"
#include "ks_sys.h"
#include "support/ks_test_run.h"

// Recording fake of the page history: where, on which thread, and what the
// destination held when the history heard of the write.
struct touch_record {
    void *addr;
    size_t n;
    // Compared with the test's own thread to prove that the call came from a worker.
    SDL_ThreadID thread;
    uint8_t first_byte;
};
// Guards s_touches, which workers append to while a test may be polling it. main creates it before
// any test runs.
static SDL_Mutex *s_touch_lock;
static std::vector<touch_record> s_touches;

void ks_hist_touch(void *addr, size_t n) {
    SDL_LockMutex(s_touch_lock);
    // The byte is read during the call, so it shows the memory as it was at that moment. A zero
    // length never dereferences addr.
    s_touches.push_back({addr, n, SDL_GetCurrentThreadID(), n ? *(uint8_t *)addr : (uint8_t)0});
    SDL_UnlockMutex(s_touch_lock);
}

static std::string pattern(size_t n, uint8_t seed) {
    std::string s(n, 0);
    // i * 7 alone repeats every 256 bytes, so all sectors would look alike. The i / 251 term
    // shifts the value by 8 or 9 from one 2048-byte sector to the next, which exposes a read from
    // the wrong sector.
    for (size_t i = 0; i < n; i++) s[i] = (char)(seed + i * 7 + i / 251);
    return s;
}

struct Files : testing::Test {
    std::string dir, path;
    void SetUp() override {
        dir = ks_test_temp_dir("files");
        path = dir + "/KSEMBRXB.AFS";
        s_touches.clear();
    }
    void TearDown() override {
        ks_files_close_archive();
        ks_test_remove_tree(dir);
    }
    int32_t open(const ks_fix_afs &a) {
        // The same path is rewritten for each archive, so the previous one is closed first. The
        // checks here are EXPECT because ASSERT cannot be used in a function that returns a value.
        ks_files_close_archive();
        EXPECT_EQ(ks_fix_afs_write(path, a), 0);
        return ks_files_open_path(path.c_str());
    }
};

// Two members; the second ends the file one sector after its start.
static ks_fix_afs two_members(void) {
    ks_fix_afs a;
    a.members.push_back(ks_fix_afs_file("first", pattern(3000, 1)));
    a.members.push_back(ks_fix_afs_file("second", pattern(100, 2)));
    // Member 0 starts at 2048 and its 3000 bytes end at 5048, so 6144 is the next sector boundary.
    // The total of 8192 leaves exactly one sector for member 1.
    a.members[1].offset = 6144;
    a.total_size = 6144 + 2048;
    return a;
}

TEST_F(Files, ReadsAreCutAtTheArchiveEnd) {
    ASSERT_EQ(open(two_members()), 0);
    EXPECT_EQ(ADXF_GetPtStat(0), 3);
    int32_t start, size;
    ASSERT_EQ(ks_afs_member(1, &start, &size), 0);
    EXPECT_EQ(start, 6144);
    EXPECT_EQ(size, 100);

    ADXF h = ADXF_OpenAfs(0, 1);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(ADXF_GetStat(h), 1);
    std::string buf(3 * 2048, (char)0x5A);
    // Three sectors are asked for but only one is left in the file. The call still answers the
    // requested 3; the cut shows in h->bytes.
    EXPECT_EQ(ADXF_ReadNw(h, 3, &buf[0]), 3);
    // There is no sync in between, so the status call itself is expected to land the read before
    // it answers 3.
    EXPECT_EQ(ADXF_GetStat(h), 3);
    // 2048 bytes land, the member and the zeros after it; the rest is untouched.
    EXPECT_EQ(buf.substr(0, 100), pattern(100, 2));
    EXPECT_EQ(buf.substr(100, 1948), std::string(1948, 0));
    EXPECT_EQ(buf.substr(2048), std::string(4096, (char)0x5A));
    EXPECT_EQ(h->bytes, 2048);

    // The first read used up the file, so nothing is left to start: the answer is 0 and the status
    // 4 until ADXF_StopNw brings it back to 1.
    EXPECT_EQ(ADXF_ReadNw(h, 1, &buf[0]), 0);
    EXPECT_EQ(ADXF_GetStat(h), 4);
    EXPECT_EQ(ADXF_StopNw(h), 0);
    EXPECT_EQ(ADXF_GetStat(h), 1);
    ADXF_Close(h);
    EXPECT_EQ(h->used, 0);

    // A failed open gives a null handle, so reading, asking the status and closing must all cope
    // with one.
    EXPECT_EQ(ADXF_ReadNw(nullptr, 1, &buf[0]), 0);
    EXPECT_EQ(ADXF_GetStat(nullptr), 4);
    ADXF_Close(nullptr);
}

TEST_F(Files, TheHistoryHearsOfEachReadOnTheWorkerFirst) {
    ASSERT_EQ(open(two_members()), 0);
    ADXF h = ADXF_OpenAfs(0, 0);
    std::string buf(4096, (char)0x33);
    ASSERT_EQ(ADXF_ReadNw(h, 2, &buf[0]), 2);
    // With no workers nothing would pick the job up and the loop below would run out.
    ASSERT_GT(ks_jobs_workers(), 0);
    // Not waiting (a wait may take the job over): a worker must get to it.
    for (int i = 0; i < 5000; i++) {
        SDL_LockMutex(s_touch_lock);
        size_t n = s_touches.size();
        SDL_UnlockMutex(s_touch_lock);
        if (n) break;
        SDL_Delay(1);
    }
    // This also finishes the read, so the buffer and s_touches can be examined below without the
    // lock.
    ASSERT_EQ(ADXF_GetStat(h), 3);
    EXPECT_EQ(buf.substr(0, 3000), pattern(3000, 1));
    ASSERT_EQ(s_touches.size(), 1u);
    EXPECT_EQ(s_touches[0].addr, (void *)&buf[0]);
    // The touch covers both whole sectors, not just the member's 3000 bytes.
    EXPECT_EQ(s_touches[0].n, 4096u);
    EXPECT_EQ(s_touches[0].first_byte, 0x33);  // before the bytes arrived
    EXPECT_NE(s_touches[0].thread, SDL_GetCurrentThreadID());
    ADXF_Close(h);
}

TEST_F(Files, HandleLimits) {
    ASSERT_EQ(open(two_members()), 0);
    // A member number out of range is refused silently, whereas a full handle table below logs a
    // line.
    testing::internal::CaptureStderr();
    EXPECT_EQ(ADXF_OpenAfs(0, 2), nullptr);  // s_count
    EXPECT_EQ(ADXF_OpenAfs(0, -1), nullptr);
    EXPECT_EQ(ks_afs_member(2, nullptr, nullptr), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    ADXF open_handles[16];
    // There are only two members, so i % 2 opens each of them eight times; handles may share a
    // member.
    for (int i = 0; i < 16; i++) ASSERT_NE(open_handles[i] = ADXF_OpenAfs(0, i % 2), nullptr) << i;
    testing::internal::CaptureStderr();
    EXPECT_EQ(ADXF_OpenAfs(0, 0), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "files: no free ADXF handle\n");
    ADXF_Close(open_handles[5]);
    EXPECT_EQ(ADXF_OpenAfs(0, 1), open_handles[5]);  // the first free one in table order
    // Slot 5 was handed out again as the same pointer, so the array still names all sixteen open
    // handles.
    for (ADXF h : open_handles) ADXF_Close(h);
}

TEST_F(Files, OpeningFailures) {
    ks_fix_afs foreign = two_members();
    // The explicit length keeps the trailing zero byte, which a plain C string would drop.
    foreign.magic = std::string("AFX\0", 4);
    ks_fix_afs too_many = two_members();
    too_many.count = 1100;  // 8 + 8 * 1100 passes the file's 8192 bytes
    ks_fix_afs huge = two_members();
    // In 32 bits 8 + 8 * 0xFFFFFFFF wraps round to 0 and would seem to fit, so the table size has
    // to be worked out in a wider type.
    huge.count = 0xFFFFFFFF;
    ks_fix_afs short_file = two_members();
    short_file.total_size = 6;
    std::string not_archive = "files: " + path + " is not the imported archive\n";
    struct { const char *what; ks_fix_afs a; std::string log; } cases[] = {
        {"foreign magic", foreign, not_archive},
        {"shorter than its header", short_file, not_archive},
        {"count larger than the file", too_many, ""},
        {"count near 2^32", huge, ""},
    };
    for (auto &c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(open(c.a), -1) << c.what;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.log) << c.what;
        EXPECT_EQ(ADXF_GetPtStat(0), 4) << c.what;
        EXPECT_EQ(ADXF_OpenAfs(0, 0), nullptr) << c.what;
        EXPECT_EQ(ks_afs_identity(), 0u) << c.what;
        // Even a read of zero bytes fails, so the refusal comes from there being no open archive.
        EXPECT_EQ(ks_afs_pread(nullptr, 0, 0), -1) << c.what;
    }
    ks_files_close_archive();
    testing::internal::CaptureStderr();
    std::string missing = dir + "/none.AFS";
    EXPECT_EQ(ks_files_open_path(missing.c_str()), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "files: " + missing + " is not the imported archive\n");
}

TEST_F(Files, SixteenHandlesReadInParallel) {
    ks_fix_afs a;
    // Sizes run from 5000 to 9500 bytes, all within the five sectors read, and each member has its
    // own seed so that swapped buffers would show.
    for (int i = 0; i < 16; i++) a.members.push_back(ks_fix_afs_file("m", pattern(5000 + 300 * i, (uint8_t)i)));
    ASSERT_EQ(open(a), 0);
    // Sized before the first read starts, so the strings stay in place while workers write into
    // them.
    std::vector<std::string> bufs(16);
    ADXF hs[16];
    for (int i = 0; i < 16; i++) {
        hs[i] = ADXF_OpenAfs(0, i);
        bufs[i].assign(5 * 2048, 0);
        ASSERT_EQ(ADXF_ReadNw(hs[i], 5, &bufs[i][0]), 5);
    }
    ks_files_sync();
    for (int i = 0; i < 16; i++) {
        EXPECT_EQ(ADXF_GetStat(hs[i]), 3);
        // Only the member's own bytes are compared, since five sectors run past the end of the
        // shorter members.
        EXPECT_TRUE(bufs[i].substr(0, 5000 + 300 * i) == pattern(5000 + 300 * i, (uint8_t)i)) << i;
        ADXF_Close(hs[i]);
    }
    EXPECT_EQ(s_touches.size(), 16u);
}

TEST_F(Files, IdentityFollowsTableAndSize) {
    ks_files_close_archive();
    EXPECT_EQ(ks_afs_identity(), 0u);
    ks_fix_afs base = two_members();
    ASSERT_EQ(open(base), 0);
    uint64_t id = ks_afs_identity();
    // FNV-1a 64 over the words 2048, 3000 (member 0), 6144, 100 (member 1)
    // and the file's 8192 bytes, worked out apart from the code.
    EXPECT_EQ(id, 0xb3f4cbb126fd3e53ull);
    ASSERT_EQ(open(base), 0);
    EXPECT_EQ(ks_afs_identity(), id);

    ks_fix_afs word = base;
    // Changes one word of the table, 3000 to 2999, and leaves the member's bytes as they are.
    word.members[0].size_field = 2999;
    ks_fix_afs longer = base;
    // Here the table stays the same and only the file grows, from 8192 to 10240 bytes.
    longer.total_size = 6144 + 4096;
    for (const ks_fix_afs *other : {&word, &longer}) {
        ASSERT_EQ(open(*other), 0);
        EXPECT_NE(ks_afs_identity(), id);
    }
}

TEST_F(Files, PositionedReadsOfTheArchive) {
    ASSERT_EQ(open(two_members()), 0);
    char buf[10];
    // The offset counts from the start of the file, so 6144 is the first byte of member 1. No
    // handle is involved.
    EXPECT_EQ(ks_afs_pread(buf, 10, 6144), 10);
    EXPECT_EQ(std::string(buf, 10), pattern(10, 2));
}

static void disk_read_error(void *) { xb_ShowDiskReadError(); }

TEST(FilesStop, DiskReadErrorStopsTheProgram) {
    // The call ends its process, so it runs in a child whose exit status and error text are
    // examined.
    ks_run_result r = ks_test_child(disk_read_error, nullptr);
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "stopped: files: The game data cannot be read (data/afs/KSEMBRXB.AFS next to the program).\n"
              "Delete the folder data/afs and start the game again to import the Xbox disc.\n");
}

// End to end: a copy of this test program in a folder of its own finds the
// archive under data/afs beside itself.
TEST(FilesEndToEnd, ArchiveBesideTheProgram) {
    // CopiedProgram sets this variable for its child; in a normal run there is no archive prepared
    // beside the program.
    if (!getenv("KS_FILES_E2E")) GTEST_SKIP() << "runs inside the copied program";
    ASSERT_EQ(ADXF_LoadPartitionNw(0, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(ADXF_LoadPartitionNw(0, nullptr, nullptr, nullptr), 0);  // once open, at once
    ADXF h = ADXF_OpenAfs(0, 1);
    std::string buf(2048, 0);
    ASSERT_EQ(ADXF_ReadNw(h, 1, &buf[0]), 1);
    ASSERT_EQ(ADXF_GetStat(h), 3);
    EXPECT_EQ(buf.substr(0, 100), pattern(100, 2));
}

static int copy_file(const char *from, const std::string &to) {
    std::string bytes = ks_test_read_file(from);
    FILE *f = fopen(to.c_str(), "wb");
    if (!f || bytes.empty()) return -1;
    int ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose may be what writes the last buffered bytes, so its result counts as well as that of
    // fwrite.
    if (fclose(f) != 0 || !ok) return -1;
    // The copy has to be executable, because it is started as a program.
    return chmod(to.c_str(), 0755);
}

TEST(FilesEndToEnd, CopiedProgram) {
    // Keeps the copied program from copying and starting itself again.
    if (getenv("KS_FILES_E2E")) GTEST_SKIP();
    std::string dir = ks_test_temp_dir("files_e2e");
    char self[4096];
    ASSERT_EQ(ks_sys_exe_path(self, sizeof self), 0);
    std::string program = dir + "/test_files";
    ASSERT_EQ(copy_file(self, program), 0);
    // mkdir makes one level at a time, so data has to exist before data/afs.
    ASSERT_EQ(mkdir((dir + "/data").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dir + "/data/afs").c_str(), 0755), 0);
    ASSERT_EQ(ks_fix_afs_write(dir + "/data/afs/KSEMBRXB.AFS", two_members()), 0);
    ks_run_result r = ks_test_run(program, {"--gtest_filter=FilesEndToEnd.ArchiveBesideTheProgram"},
                                  {"KS_FILES_E2E=1"});
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    // A skipped test also exits with status 0, so this line is what proves that the inner test
    // really ran.
    EXPECT_NE(r.out.find("[  PASSED  ] 1 test"), std::string::npos) << r.out;
    ks_test_remove_tree(dir);
}

int main(int argc, char **argv) {
    testing::InitGoogleTest(&argc, argv);
    // Set before any test can start the workers, and overrides a value from the caller's
    // environment, because the history test needs at least one.
    setenv("KS_THREADS", "4", 1);
    s_touch_lock = SDL_CreateMutex();
    return RUN_ALL_TESTS();
}
