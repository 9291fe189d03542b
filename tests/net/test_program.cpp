// The fake program under the state test switches and the sync switches.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "fixtures/ks_fix_sync.h"
#include "support/ks_test_run.h"

// Builds the child's environment from the case's own entries, then the headless ones, then a bare
// name for each listed switch that the case did not set. Without that last step a switch left in
// the tester's shell would reach the program and change its messages and exit status. The list is
// taken by value, so the caller's own list is not touched.
static ks_run_result run_fake(std::vector<std::string> env, int timeout_s = 120) {
    for (const std::string &e : ks_test_headless_env()) env.push_back(e);
    for (const char *name : {"KS_ROLLBACK_TEST", "KS_HIST_TEST", "KS_BOOT_TEST", "KS_SYNC_LOG", "KS_SYNC_TEST",
                             "KS_ROLLBACK_EXTRA"}) {
        // The equals sign is part of the comparison, so an entry counts only when it sets exactly
        // this name and not a longer one with the same beginning. An entry with an empty value
        // counts as given too.
        bool given = false;
        for (const std::string &e : env) given |= e.compare(0, strlen(name) + 1, std::string(name) + "=") == 0;
        if (!given) env.push_back(name);  // removed from the inherited environment
    }
    return ks_test_run(KS_NET_FAKE_PROGRAM, {}, env, timeout_s);
}

static bool has(const ks_run_result &r, const std::string &text) { return r.err.find(text) != std::string::npos; }

// The search goes on one character after each hit, so overlapping hits count as well: "aa" is
// found twice in "aaa".
static int count_of(const std::string &hay, const std::string &needle) {
    int n = 0;
    for (size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1)) n++;
    return n;
}

// --- state test switches ----------------------------------------------------

// The sync log as (frame, hash) lines.
struct log_line {
    int frame;
    uint32_t hash;
};

// A file that cannot be opened gives an empty list, and reading stops at the first line that is
// not a decimal frame and a hexadecimal hash. A missing or damaged log therefore shows as too few
// lines.
static std::vector<log_line> read_log(const std::string &path) {
    std::vector<log_line> lines;
    FILE *f = fopen(path.c_str(), "r");
    if (!f) return lines;
    log_line l;
    while (fscanf(f, "%d %x\n", &l.frame, &l.hash) == 2) lines.push_back(l);
    fclose(f);
    return lines;
}


// The number after the colon is how many frames are run again. Left out, 0 or 601, it falls back
// to 60, while 1 is taken as it stands.
TEST(RollbackTest, FrameCounts) {
    struct {
        const char *value;
        int frames;
    } cases[] = {{"100", 60}, {"100:1", 1}, {"100:0", 60}, {"100:601", 60}};
    for (auto &c : cases) {
        ks_run_result r = run_fake({std::string("KS_ROLLBACK_TEST=") + c.value});
        EXPECT_EQ(r.status, 0) << c.value << "\n" << r.err;
        EXPECT_TRUE(has(r, "rollback test: saved ")) << r.err;
        EXPECT_TRUE(has(r, " at frame 100\n")) << r.err;
        EXPECT_TRUE(has(r, "rollback test: put back; running the " + std::to_string(c.frames) + " frames again\n")) << r.err;
        EXPECT_TRUE(has(r, "rollback test: the same (0 of " + std::to_string(c.frames) + " frames differ)\n")) << r.err;
    }
}

// The first count covers every line about a single frame, so together the two checks say that
// frame 1 is reported once and frame 0 not at all.
TEST(RollbackTest, TwoFramesReportChangesOnce) {
    ks_run_result r = run_fake({"KS_ROLLBACK_TEST=100:2"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(count_of(r.err, "rollback test: frame "), 1) << r.err;
    EXPECT_EQ(count_of(r.err, "rollback test: frame 1 changed "), 1) << r.err;
}

// The switch ends the process at once, yet every stream is flushed first.
TEST(RollbackTest, SyncLogIsWholeAtTheEnd) {
    std::string dir = ks_test_temp_dir("rollback_log");
    ks_run_result r = run_fake({"KS_ROLLBACK_TEST=100:5", "KS_SYNC_LOG=" + dir + "/sync.log"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The expected size is 100 frames up to the save, 5 after it and the same 5 again, less the
    // last one, which writes no line: 109.
    std::vector<log_line> lines = read_log(dir + "/sync.log");
    // The last frame ends inside the state test, before its sync step.
    ASSERT_EQ(lines.size(), 109u);
    // The logged number runs on through the frames that are run again, so the last line says 109
    // and not 104.
    EXPECT_EQ(lines.back().frame, 109);
    // Index 100 is the first frame after the save and index 105 the same frame run again. Only
    // four pairs can be compared, since the fifth repeat has no line.
    for (int i = 0; i < 4; i++) EXPECT_EQ(lines[105 + i].hash, lines[100 + i].hash) << "frame " << i + 1;
    ks_test_remove_tree(dir);
}

// Both growth frames, 110 and 140, lie within the 60 frames that follow the save at frame 100, so
// the arena is larger when the state is put back than when it was saved.
TEST(RollbackTest, ArenaGrowingDuringTheRun) {
    ks_run_result r = run_fake({"KS_ROLLBACK_TEST=100", "KS_FAKE_ALLOC=110,140"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r, "rollback test: the same (0 of 60 frames differ)\n")) << r.err;
}

TEST(RollbackTest, NondeterministicGameFails) {
    ks_run_result r = run_fake({"KS_ROLLBACK_TEST=100", "KS_FAKE_NONDET=1"});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_TRUE(has(r, "rollback test: FAILED (60 of 60 frames differ)\n")) << r.err;
    // With all 60 frames differing the byte report could grow without end, so this holds it to its
    // limit of 60 lines.
    EXPECT_LE(count_of(r.err, "differs at"), 60);
    EXPECT_TRUE(has(r, "rollback test: differs at 0x")) << r.err;
    EXPECT_TRUE(has(r, "rollback test: frame 0 differs: 0x")) << r.err;
}

// The byte report of the first frame run again, as (address, length) pairs.
struct byte_run {
    unsigned long long at;
    size_t length;
};

// Lines that have the key but not the address and length after it are passed over. The key ends
// before the address, so that sscanf starts right at the number, whose 0x prefix %llx accepts.
static std::vector<byte_run> byte_runs(const std::string &err) {
    std::vector<byte_run> runs;
    const std::string key = "rollback test: differs at ";
    for (size_t at = err.find(key); at != std::string::npos; at = err.find(key, at + 1)) {
        byte_run r;
        if (sscanf(err.c_str() + at + key.size(), "%llx (+%zu bytes)", &r.at, &r.length) == 2) runs.push_back(r);
    }
    return runs;
}

// A run of differing bytes ends at the first equal byte, the region's end or
// after 64 bytes, and the search goes on one byte past its end; 60 lines at
// most in all.
TEST(RollbackTest, ByteDifferencesAreReportedInRuns) {
    ks_run_result r = run_fake({"KS_ROLLBACK_TEST=100:3", "KS_FAKE_NONDET=runs"});
    EXPECT_EQ(r.status, 2) << r.err;
    std::vector<byte_run> runs = byte_runs(r.err);
    // Three runs are expected: two from one stretch of 100 differing bytes, and one of 2 bytes at
    // the end of a region.
    ASSERT_EQ(runs.size(), 3u) << r.err;
    // The runs are told apart by length, so the test does not depend on which region is reported
    // first. Both start at -1, which stands for not found.
    int cut = -1, end_of_region = -1;
    for (int i = 0; i < 3; i++) {
        if (runs[i].length == 64) cut = i;
        if (runs[i].length == 2) end_of_region = i;
    }
    // 100 bytes: 64, the next one passed over, then the other 35.
    ASSERT_TRUE(cut >= 0 && cut + 1 < 3) << r.err;
    EXPECT_EQ(runs[cut + 1].length, 35u) << r.err;
    // The second part starts 65 bytes on: 64 reported and 1 passed over. With the 35 that follow,
    // that makes up the 100.
    EXPECT_EQ(runs[cut + 1].at, runs[cut].at + 65) << r.err;
    EXPECT_GE(end_of_region, 0) << r.err;

    ks_run_result many = run_fake({"KS_ROLLBACK_TEST=100:3", "KS_FAKE_NONDET=scattered"});
    EXPECT_EQ(many.status, 2) << many.err;
    runs = byte_runs(many.err);
    ASSERT_EQ(runs.size(), 60u) << many.err;  // of 100 single differing bytes
    for (size_t i = 0; i < runs.size(); i++) {
        EXPECT_EQ(runs[i].length, 1u) << i;
        if (i) {
            // Every second byte differs. A run at address A ends at the equal byte A + 1, and the
            // search goes on at A + 2, which is the next difference.
            EXPECT_EQ(runs[i].at, runs[i - 1].at + 2) << i;
        }
    }
}

// The second field sets how often a rollback comes: 5 gives 178 of them, 1000 gives none, and "x",
// which is no number, gives the same 128 as leaving it out. Each rollback runs 6 frames again, so
// 128 of them make 768 frames and 178 make 1068.
TEST(HistTest, DeterministicRuns) {
    struct {
        const char *value;
        int rollbacks;
    } cases[] = {{"0", 128}, {"10:5", 178}, {"10:x", 128}, {"0:1000", 0}};
    for (auto &c : cases) {
        ks_run_result r = run_fake({std::string("KS_HIST_TEST=") + c.value});
        EXPECT_EQ(r.status, 0) << c.value << "\n" << r.err;
        std::string line = "hist test: the same: " + std::to_string(c.rollbacks) + " rollbacks of 6 frames, " +
                           std::to_string(c.rollbacks * 6) + " frames run again, 0 otherwise; save ";
        EXPECT_TRUE(has(r, line)) << c.value << "\n" << r.err;
        // Without a rollback the mean load time is 0.
        if (c.rollbacks == 0) {
            EXPECT_TRUE(has(r, " ms, load 0.000 ms\n")) << c.value << "\n" << r.err;
        }
    }
}

TEST(HistTest, NegativeFrameSwitchesItOff) {
    ks_run_result r = run_fake({"KS_HIST_TEST=-1"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(has(r, "hist test:")) << r.err;
}

TEST(HistTest, FramesNotKept) {
    // With 30 in the third field the test wants frame 10 when frame 17 is the oldest one kept. It
    // must stop with status 2 and name both frames.
    ks_run_result far = run_fake({"KS_HIST_TEST=10:5:30"});
    EXPECT_EQ(far.status, 2) << far.err;
    EXPECT_TRUE(has(far, "hist test: frame 10 is not kept (oldest 17)\n")) << far.err;

    // The arena grows in frame 5; the rollback at frame 8 wants frame 2.
    ks_run_result grew = run_fake({"KS_HIST_TEST=0", "KS_FAKE_ALLOC=5"});
    EXPECT_EQ(grew.status, 2) << grew.err;
    // The positions are kept, not just the presence, because the history must report its restart
    // before the test misses a frame. Frame 2 is wanted at frame 8 since a rollback goes back 6
    // frames.
    size_t restart = grew.err.find("history: the arena grew at frame 5; frames before it are gone\n");
    size_t gone = grew.err.find("hist test: frame 2 is not kept (oldest 5)\n");
    EXPECT_NE(restart, std::string::npos) << grew.err;
    EXPECT_NE(gone, std::string::npos) << grew.err;
    EXPECT_LT(restart, gone);
}

// The boot test sets the frame counter back to 0 under the history test,
// whose records start at its own first frame: the test says so and fails,
// where it read before its records.
TEST(HistTest, ACounterSetBackUnderItFails) {
    // The history test covers 900 frames from its start, 10 to 910. The boot test sets the counter
    // to 0 after frame 20, so the next frame is 1, which lies outside.
    ks_run_result r = run_fake({"KS_HIST_TEST=10", "KS_BOOT_TEST=20"});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_TRUE(has(r, "hist test: the frame counter left the test's frames 10 to 910 (frame 1)\n")) << r.err;
}

TEST(HistTest, NondeterministicGameFails) {
    ks_run_result r = run_fake({"KS_HIST_TEST=0", "KS_FAKE_NONDET=1"});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_TRUE(has(r, "hist test: FAILED: 128 rollbacks of 6 frames, 768 frames run again, ")) << r.err;
    EXPECT_TRUE(has(r, " came out otherwise the second time\n")) << r.err;
    // The phrase may occur ten times in all, although 768 frames are run again, so a game that
    // differs everywhere does not flood the output.
    EXPECT_EQ(count_of(r.err, "came out otherwise the second time"), 10) << r.err;
}

TEST(HistTest, NoRoomForThePool) {
    // 8388608 bytes are 8 MiB, too little for the pool. Status 1 sets this apart from status 2,
    // which means that the test ran and failed.
    ks_run_result r = run_fake({"KS_HIST_TEST=0", "KS_FAKE_AS_ROOM=8388608"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(has(r, "no memory\n")) << r.err;
}

TEST(BootTest, FramesAfterTheRestoreRepeatAFreshRun) {
    std::string dir = ks_test_temp_dir("boot_test");
    std::string log = dir + "/sync.log";
    // The run needs 450 frames: 300 up to the return to start-up and 150 after it to compare with
    // the first 150.
    ks_run_result r = run_fake({"KS_BOOT_TEST=300", "KS_SYNC_LOG=" + log, "KS_FAKE_LIVE=port", "KS_FAKE_FRAMES=450"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r, "boot test: back to start-up after frame 300\n")) << r.err;
    std::vector<log_line> lines = read_log(log);
    ASSERT_EQ(lines.size(), 450u);
    // The frame that went back logs the start-up state under frame 0.
    EXPECT_EQ(lines[299].frame, 0);
    for (int i = 0; i < 150; i++) {
        EXPECT_EQ(lines[300 + i].frame, i + 1);
        EXPECT_EQ(lines[300 + i].hash, lines[i].hash) << "frame " << i + 1;
    }
    ks_test_remove_tree(dir);
}

// --- sync log and sync test ---------------------------------------------------

class SyncProgram : public testing::Test {
  protected:
    std::string dir;
    std::vector<log_line> reference;  // 120 frames of a plain run
    // Every test needs hashes that this build really produces, so a plain run records them first.
    // A failed assertion here keeps the test body from running.
    void SetUp() override {
        dir = ks_test_temp_dir("sync");
        ks_run_result r = run_fake({"KS_SYNC_LOG=" + dir + "/reference.log", "KS_FAKE_FRAMES=120"});
        ASSERT_EQ(r.status, 0) << r.err;
        reference = read_log(dir + "/reference.log");
    }
    void TearDown() override { ks_test_remove_tree(dir); }
    // Frames count from 1 and the vector from 0, so frame 100 is read at index 99. There is no
    // bounds check: from + count - 1 must not go past the 120 recorded frames.
    std::vector<uint32_t> hashes(int from, int count) {
        std::vector<uint32_t> h;
        for (int f = from; f < from + count; f++) h.push_back(reference[f - 1].hash);
        return h;
    }
    // Each call overwrites the same list file and log, so a test that reads checked.log sees its
    // latest run. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    ks_run_result check(const ks_fix_sync_list &list, int frames = 120) {
        std::string path = dir + "/list.kses";
        EXPECT_EQ(ks_fix_sync_write(path, list), 0);
        return run_fake({"KS_SYNC_TEST=" + path, "KS_FAKE_FRAMES=" + std::to_string(frames),
                         "KS_SYNC_LOG=" + dir + "/checked.log"});
    }
};

TEST_F(SyncProgram, LogHasOneLinePerFrame) {
    ASSERT_EQ(reference.size(), 120u);
    for (int i = 0; i < 120; i++) EXPECT_EQ(reference[i].frame, i + 1);
    FILE *f = fopen((dir + "/reference.log").c_str(), "r");
    char first[32] = {0};
    ASSERT_TRUE(f && fgets(first, sizeof first, f));
    fclose(f);
    // The length is 2 for "1 ", 8 digits and the newline that fgets keeps, 11 in all.
    EXPECT_EQ(strlen(first), strlen("1 ") + 8 + 1);  // eight lower-case digits

    ks_run_result quiet = run_fake({"KS_FAKE_FRAMES=20"});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_FALSE(has(quiet, "sync:")) << quiet.err;
}

TEST_F(SyncProgram, ListsThatMatch) {
    ks_fix_sync_list same;
    same.hashes = hashes(1, 50);
    ks_run_result r = check(same);
    EXPECT_EQ(r.status, 0) << r.err;  // the run goes on headless
    EXPECT_TRUE(has(r, "sync: checking 50 frames from frame 1\n")) << r.err;
    EXPECT_TRUE(has(r, "sync: The same game as the other machine: all 50 frames from frame 1 match.\n")) << r.err;

    ks_fix_sync_list later;
    // Frames 100 to 109 are covered, so the 99 frames before them must pass without being
    // compared.
    later.first = 100;
    later.hashes = hashes(100, 10);
    r = check(later);
    EXPECT_TRUE(has(r, "sync: The same game as the other machine: all 10 frames from frame 100 match.\n")) << r.err;

    ks_fix_sync_list empty;  // 12 bytes whose count says 5
    // The number of frames comes from what the file really holds, not from its count field: no
    // hashes follow the 12 bytes, so 0 frames are checked.
    empty.count_field = 5;
    r = check(empty);
    EXPECT_TRUE(has(r, "sync: checking 0 frames from frame 1\n")) << r.err;
    EXPECT_TRUE(has(r, "sync: The same game as the other machine: all 0 frames from frame 1 match.\n")) << r.err;

    ks_fix_sync_list huge;  // a count that would wrap a 32-bit size check
    huge.hashes = hashes(1, 1);
    // At 4 bytes a hash this count makes 0x100000000 bytes, which is 0 in 32 bits. Only the one
    // hash in the file may be used.
    huge.count_field = 0x40000000;
    r = check(huge);
    EXPECT_TRUE(has(r, "sync: The same game as the other machine: all 1 frames from frame 1 match.\n")) << r.err;
}

TEST_F(SyncProgram, ListThatDiffers) {
    ks_fix_sync_list wrong;
    wrong.hashes = hashes(1, 10);
    // One flipped bit at index 2 makes frame 3 the first to differ, after 2 that match.
    wrong.hashes[2] ^= 1;
    ks_run_result r = check(wrong);
    char line[160];
    snprintf(line, sizeof line,
             "sync: This machine plays otherwise from frame 3 (2 frames matched before it). Hash %08x, the other's %08x.\n",
             reference[2].hash, reference[2].hash ^ 1);
    EXPECT_TRUE(has(r, line)) << r.err;
    // The two lines are the one that announces the check and the result.
    EXPECT_EQ(count_of(r.err, "sync: "), 2) << r.err;  // nothing compared after the result
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(read_log(dir + "/checked.log").size(), 120u);  // headless: no box stops the run
}

TEST_F(SyncProgram, ForeignFiles) {
    ks_fix_sync_list short_file;
    short_file.hashes = hashes(1, 3);
    // 11 bytes are one less than the 12-byte header.
    short_file.total_size = 11;
    ks_fix_sync_list bad_magic;
    bad_magic.hashes = hashes(1, 3);
    bad_magic.magic = "KSEZ";
    for (const ks_fix_sync_list *l : {&short_file, &bad_magic}) {
        ks_run_result r = check(*l, 10);
        EXPECT_TRUE(has(r, "sync: " + dir + "/list.kses is not a hash list\n")) << r.err;
        // The refusal is the only sync line, so no check was announced or begun.
        EXPECT_EQ(count_of(r.err, "sync: "), 1) << r.err;
    }
    // A file that does not exist gets the same message as a foreign one.
    ks_run_result missing = run_fake({"KS_SYNC_TEST=" + dir + "/none.kses", "KS_FAKE_FRAMES=10"});
    EXPECT_TRUE(has(missing, "sync: " + dir + "/none.kses is not a hash list\n")) << missing.err;
}
