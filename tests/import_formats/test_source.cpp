// Source files and positioned reads: ends of files, sparse offsets past 4 GiB,
// "/proc/self/fd/N" sources, and concurrent readers of one descriptor.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <string.h>
#include <unistd.h>

#include "fixtures/ks_fix_common.h"
#include "host/import/ks_source.h"
#include "support/ks_test_run.h"

namespace {
// Each test gets a temporary folder of its own, removed afterwards even when an assertion ends the
// test early.
struct SourceTest : ::testing::Test {
    std::string dir;
    void SetUp() override { dir = ks_test_temp_dir("source"); }
    void TearDown() override { ks_test_remove_tree(dir); }
};

// The n bytes the fixture pattern has from offset from onwards. A test can compute what belongs at
// an offset without keeping the whole file.
std::string pattern(size_t n, uint64_t from = 0) {
    std::string s(n, '\0');
    ks_fix_pattern(from, (uint8_t *)&s[0], n);
    return s;
}

// Counts directory entries, which include "." and ".." and the descriptor opendir itself holds.
// The number is therefore too high by a constant, and just the difference between two calls means
// something.
int open_fds(void) {
    int n = 0;
    DIR *d = opendir("/proc/self/fd");
    while (readdir(d)) n++;
    closedir(d);
    return n;
}
}  // namespace

TEST_F(SourceTest, ReadsStopAtTheEndAndNeverMoveThePosition) {
    std::string path = dir + "/f.bin";
    std::string data = pattern(1000);
    ASSERT_EQ(ks_fix_write_file(path, data), 0);
    int fd = ks_open_source(path.c_str());
    ASSERT_GE(fd, 0);
    // An arbitrary position other than 0: a read that seeks, or that advances the descriptor,
    // would show up in the check after it.
    ASSERT_EQ(lseek(fd, 17, SEEK_SET), 17);
    // A read across the end is short (100 bytes at 950 give 50). One at or past the end gives 0,
    // not an error, even at an offset of 2^62.
    struct { uint32_t count; uint64_t offset; int64_t want; } cases[] = {
        {100, 0, 100},  {100, 950, 50},   {100, 1000, 0}, {100, 5000, 0},
        {0, 10, 0},     {1000, 0, 1000}, {4096, 999, 1}, {1, (uint64_t)1 << 62, 0},
    };
    for (const auto &c : cases) {
        // The extra byte keeps the string from being empty in the row that reads 0 bytes.
        std::string buf(c.count + 1, 'x');
        int64_t n = ks_pread(fd, &buf[0], c.count, c.offset);
        EXPECT_EQ(n, c.want) << c.count << " at " << c.offset;
        // The guard is needed because substr throws when the offset lies past the end of data, as
        // 5000 does.
        if (n > 0) {
            EXPECT_EQ(buf.substr(0, (size_t)n), data.substr((size_t)c.offset, (size_t)n));
        }
        EXPECT_EQ(lseek(fd, 0, SEEK_CUR), 17);
    }
    close(fd);
}

TEST_F(SourceTest, ReadsAboveFourGiBInASparseFile) {
    std::string path = dir + "/sparse.bin";
    // Cut to 32 bits this offset would be 1 GiB + 12345, inside the hole, so a narrowed offset
    // would read zeros.
    uint64_t at = ((uint64_t)5 << 30) + 12345;
    int fd = ks_fix_out_open(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ks_fix_out_at(fd, at, "far bytes"), 0);
    ASSERT_EQ(ks_fix_out_finish(fd, at + 9), 0);
    ks_source_status st;
    ASSERT_EQ(ks_stat_source(path.c_str(), &st), 0);
    EXPECT_EQ(st.kind, KS_SOURCE_FILE);
    EXPECT_EQ(st.size, at + 9);
    fd = ks_open_source(path.c_str());
    char buf[16] = {0};
    // Sixteen bytes are asked for and nine are left. The zeroed buffer supplies the terminator for
    // the string comparison.
    EXPECT_EQ(ks_pread(fd, buf, 16, at), 9);
    EXPECT_STREQ(buf, "far bytes");
    // The four bytes before the text lie in the hole, which reads as zeros.
    EXPECT_EQ(ks_pread(fd, buf, 4, at - 4), 4);
    EXPECT_EQ(memcmp(buf, "\0\0\0\0", 4), 0);
    close(fd);
}

TEST_F(SourceTest, BadDescriptorsAndPathsFail) {
    char buf[4];
    EXPECT_EQ(ks_pread(-1, buf, 4, 0), -1);
    int fd = ks_open_source((dir + "/none").c_str());
    EXPECT_LT(fd, 0);
    ks_source_status st;
    EXPECT_EQ(ks_stat_source((dir + "/none").c_str(), &st), -1);
    ASSERT_EQ(ks_stat_source(dir.c_str(), &st), 0);
    EXPECT_EQ(st.kind, KS_SOURCE_DIR);
    // Opened and closed again to get a number that was valid a moment ago but names nothing now.
    int closed = open("/dev/null", O_RDONLY);
    close(closed);
    EXPECT_EQ(ks_pread(closed, buf, 4, 0), -1);
}

TEST_F(SourceTest, DescriptorPathsUseTheOpenDescriptor) {
    std::string path = dir + "/f.bin";
    std::string data = pattern(300);
    ASSERT_EQ(ks_fix_write_file(path, data), 0);
    int fd = open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // Moved off the start so that the read through the second descriptor can show it begins at
    // byte 0.
    ASSERT_EQ(lseek(fd, 100, SEEK_SET), 100);
    std::string src = "/proc/self/fd/" + std::to_string(fd);
    // The file is gone by name: only the descriptor can still read it.
    ASSERT_EQ(unlink(path.c_str()), 0);
    ks_source_status st;
    ASSERT_EQ(ks_stat_source(src.c_str(), &st), 0);
    EXPECT_EQ(st.kind, KS_SOURCE_FILE);
    EXPECT_EQ(st.size, 300u);
    int dup = ks_open_source(src.c_str());
    ASSERT_GE(dup, 0);
    EXPECT_NE(dup, fd);
    // The new descriptor must not be inherited by a program started with exec.
    EXPECT_EQ(fcntl(dup, F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
    char buf[300];
    EXPECT_EQ(read(dup, buf, 10), 10);  // rewound to the start
    EXPECT_EQ(memcmp(buf, data.data(), 10), 0);
    EXPECT_EQ(ks_pread(dup, buf, 300, 0), 300);
    EXPECT_EQ(memcmp(buf, data.data(), 300), 0);
    close(dup);
    close(fd);

    // Numbers naming no descriptor, and malformed numbers.
    int gone = open("/dev/null", O_RDONLY);
    close(gone);
    // A number just closed, no number, trailing text after the digits, and a number too large for
    // a 32-bit int.
    for (std::string bad : {"/proc/self/fd/" + std::to_string(gone), std::string("/proc/self/fd/"),
                            std::string("/proc/self/fd/1x"), std::string("/proc/self/fd/99999999999")}) {
        EXPECT_EQ(ks_stat_source(bad.c_str(), &st), -1) << bad;
        EXPECT_LT(ks_open_source(bad.c_str()), 0) << bad;
    }
}

TEST_F(SourceTest, APipeFailsToOpenAndLeaksNothing) {
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    std::string src = "/proc/self/fd/" + std::to_string(p[0]);
    // Taken while both pipe ends are open, so a descriptor left behind by the refused open would
    // make the second count higher.
    int before = open_fds();
    EXPECT_LT(ks_open_source(src.c_str()), 0);
    EXPECT_EQ(open_fds(), before);
    ks_source_status st;
    // Asking for the status still works on a pipe and gives its kind; just opening it as a source
    // is refused.
    ASSERT_EQ(ks_stat_source(src.c_str(), &st), 0);
    EXPECT_EQ(st.kind, KS_SOURCE_OTHER);
    close(p[0]);
    close(p[1]);
}

namespace {
// What one thread works on. Each thread has its own, so failures needs no lock and is read after
// the join.
struct reader {
    int fd;
    uint64_t base;
    int failures;
};

// Thread body: it compares each block with the pattern computed for its offset and counts
// mismatches, leaving the assertions to the test's own thread.
void *read_rounds(void *arg) {
    reader *r = (reader *)arg;
    uint8_t buf[4096], want[4096];
    for (int round = 0; round < 2000; round++) {
        // The rounds cycle through 64 blocks, 256 KiB from base, so the 2000 rounds pass over the
        // range about 31 times.
        uint64_t at = r->base + (uint64_t)(round % 64) * 4096;
        ks_fix_pattern(at, want, sizeof want);
        // A short read counts as a failure too, and is caught before stale bytes in buf are
        // compared.
        if (ks_pread(r->fd, buf, sizeof buf, at) != (int64_t)sizeof buf || memcmp(buf, want, sizeof buf) != 0)
            r->failures++;
    }
    return nullptr;
}
}  // namespace

TEST_F(SourceTest, TwoThreadsReadTheirOwnBytes) {
    std::string path = dir + "/big.bin";
    int out = ks_fix_out_open(path);
    ASSERT_EQ(ks_fix_out_content(out, 0, ks_fix_generated(1 << 20)), 0);
    ASSERT_EQ(ks_fix_out_finish(out, 1 << 20), 0);
    int fd = ks_open_source(path.c_str());
    // Both threads share one descriptor. Their ranges, 0 to 256 KiB and 512 to 768 KiB, do not
    // overlap, so a read disturbed by the other thread's position would bring the wrong bytes.
    reader a = {fd, 0, 0}, b = {fd, 512 * 1024, 0};
    pthread_t ta, tb;
    pthread_create(&ta, nullptr, read_rounds, &a);
    pthread_create(&tb, nullptr, read_rounds, &b);
    pthread_join(ta, nullptr);
    pthread_join(tb, nullptr);
    EXPECT_EQ(a.failures, 0);
    EXPECT_EQ(b.failures, 0);
    close(fd);
}
