// The two ways the program stops without shutting down: a fatal stop and a
// crash signal. Each runs in a child process.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <string>

#include "ks_frame.h"
#include "ks_port.h"
#include "ks_shim.h"
#include "fixtures/ks_fix_trap.h"
#include "port_fakes.h"
#include "support/ks_test_run.h"

namespace {

struct crash_case {
    uint32_t frame;
};

void segfault_at_frame(void *arg) {
    crash_handler();
    ks_port_frame = ((crash_case *)arg)->frame;
    // The first page is never mapped; a store to address 0 itself would be
    // reported by the undefined-behaviour sanitizer before it could fault.
    volatile int *volatile unmapped = (volatile int *)(uintptr_t)16;
    *unmapped = 1;
}

void fatal_stop(void *) {
    crash_handler();
    ks_fatal("disk %d is %s", 3, "gone");
}

// A line written to a file stream of the program's, still in its buffer
// when the stop comes.
void fatal_stop_with_a_log_line(void *path) {
    crash_handler();
    FILE *log = fopen((const char *)path, "w");
    if (!log) return;
    fprintf(log, "41 0badcafe\n");
    ks_fatal("disk %d is %s", 3, "gone");
}

void strict_missing_call(void *) {
    setenv("KS_PORT_STRICT", "1", 1);
    crash_handler();
    ks_port_frame = 5;
    xb_GetOnlineFlag();  // silent stubs never stop the program
    xb_DrawSaveFrame(1, 2);
}

class CrashLog : public testing::Test {
protected:
    void SetUp() override {
        dir = ks_test_temp_dir("crash");
        ASSERT_FALSE(dir.empty());
        ASSERT_EQ(mkdir((dir + "/data").c_str(), 0755), 0);
        base = dir + "/";
        g_fake_base_path = base.c_str();
    }
    void TearDown() override { ks_test_remove_tree(dir); }
    std::string log() { return ks_test_read_file(dir + "/data/crash.log"); }
    bool log_exists() {
        struct stat st;
        return stat((dir + "/data/crash.log").c_str(), &st) == 0;
    }
    std::string dir, base;
};

}  // namespace

TEST_F(CrashLog, SegfaultWritesOneLineAndDiesBySignal) {
    crash_case first{42};
    ks_run_result r = ks_test_child(segfault_at_frame, &first);
    EXPECT_EQ(r.exited, 0);
    EXPECT_EQ(r.signal, SIGSEGV);
    EXPECT_EQ(r.err, "crash: signal 11 (signal) at game frame 42\n");
    EXPECT_EQ(log(), "crash: signal 11 (signal) at game frame 42\n");

    // A second crash leaves only its own line.
    crash_case second{7};
    r = ks_test_child(segfault_at_frame, &second);
    EXPECT_EQ(r.signal, SIGSEGV);
    EXPECT_EQ(log(), "crash: signal 11 (signal) at game frame 7\n");
}

TEST_F(CrashLog, FrameCounterPrintsAsSignedNumber) {
    crash_case c{0xFFFFFFFFu};
    ks_run_result r = ks_test_child(segfault_at_frame, &c);
    EXPECT_EQ(r.err, "crash: signal 11 (signal) at game frame -1\n");
}

TEST_F(CrashLog, WithoutProgramFolderOnlyStandardErrorGetsTheLine) {
    g_fake_base_path = nullptr;
    crash_case c{3};
    ks_run_result r = ks_test_child(segfault_at_frame, &c);
    EXPECT_EQ(r.signal, SIGSEGV);
    EXPECT_EQ(r.err, "crash: signal 11 (signal) at game frame 3\n");
    EXPECT_FALSE(log_exists());
}

// A link (to a user's file or dangling), a fifo or a folder at the crash
// log's name is said on standard error and left alone; the crash still ends
// the process by its signal, with its line on standard error.
TEST_F(CrashLog, ALinkFifoOrFolderAtTheLogsNameIsLeftAlone) {
    const std::string name = dir + "/data/crash.log";
    for (int trap = 0; trap < KS_FIX_TRAPS; trap++) {
        SCOPED_TRACE(ks_fix_trap_name(trap));
        ks_fix_trap t;
        ASSERT_EQ(ks_fix_trap_set(&t, trap, name, dir + "/user"), 0);
        crash_case c{9};
        ks_run_result r = ks_test_child(segfault_at_frame, &c, 10);
        EXPECT_EQ(r.signal, SIGSEGV);
        EXPECT_EQ(r.err, "crash: signal 11 (signal) at game frame 9\ncrash: " + name + " " +
                             ks_fix_trap_said(trap) + "; not written\n");
        EXPECT_EQ(ks_fix_trap_changed(t), "");
        ks_fix_trap_clear(t);
    }
}

TEST_F(CrashLog, FatalStopExitsOneWithoutCrashLine) {
    ks_run_result r = ks_test_child(fatal_stop, nullptr);
    EXPECT_EQ(r.exited, 1);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "stopped: disk 3 is gone\n");
    EXPECT_FALSE(log_exists());
}

// The program's own logs, the sync log among them, keep their last lines.
TEST_F(CrashLog, FatalStopWritesOutTheLogsItsStreamsHold) {
    std::string path = dir + "/sync.log";
    ks_run_result r = ks_test_child(fatal_stop_with_a_log_line, (void *)path.c_str());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(ks_test_read_file(path), "41 0badcafe\n");
}

TEST_F(CrashLog, StrictMissingCallAbortsWithCrashLine) {
    ks_run_result r = ks_test_child(strict_missing_call, nullptr);
    EXPECT_EQ(r.signal, SIGABRT);
    EXPECT_EQ(r.err,
              "port: no shim for xb_DrawSaveFrame (frame 5)\n"
              "crash: signal 6 (signal) at game frame 5\n");
    EXPECT_EQ(log(), "crash: signal 6 (signal) at game frame 5\n");
}
