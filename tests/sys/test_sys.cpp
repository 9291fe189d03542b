// The platform layer: own path, integer formatting, write-fault hook, and
// the open of the files the program writes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fixtures/ks_fix_common.h"
#include "fixtures/ks_fix_trap.h"
#include "ks_sys.h"
#include "support/ks_test_run.h"

TEST(Sys, ExePathFitsOrFails) {
    char buf[4096];
    ASSERT_EQ(ks_sys_exe_path(buf, sizeof buf), 0);
    EXPECT_EQ(buf[0], '/');
    size_t len = strlen(buf);
    EXPECT_EQ(ks_sys_exe_path(buf, len), -1);      // exactly full counts as truncated
    EXPECT_EQ(ks_sys_exe_path(buf, len + 1), 0);
    EXPECT_EQ(ks_sys_exe_path(nullptr, 10), -1);
    EXPECT_EQ(ks_sys_exe_path(buf, 0), -1);
}

TEST(Sys, FormatInt) {
    struct { int64_t v; const char *s; } cases[] = {
        {0, "0"}, {7, "7"}, {-1, "-1"}, {2147483647, "2147483647"},
        {INT64_MIN, "-9223372036854775808"},
    };
    for (auto &c : cases) {
        char buf[24];
        size_t n = ks_sys_format_int(buf, c.v);
        EXPECT_STREQ(buf, c.s);
        EXPECT_EQ(n, strlen(c.s));
    }
}

static uint8_t *s_page;
static int s_faults;
static int unprotect_hook(void *addr) {
    uint8_t *a = (uint8_t *)addr;
    if (a < s_page || a >= s_page + ks_sys_page_size()) return 0;
    s_faults++;
    return ks_sys_protect(s_page, ks_sys_page_size(), KS_PROT_READWRITE) == 0;
}

TEST(Sys, WriteFaultGoesToHookAndRetries) {
    ASSERT_EQ(ks_sys_crash_install(nullptr), 0);
    size_t ps = ks_sys_page_size();
    s_page = (uint8_t *)ks_sys_reserve(ps);
    ASSERT_NE(s_page, nullptr);
    ks_sys_fault_hook_set(unprotect_hook);
    ASSERT_EQ(ks_sys_protect(s_page, ps, KS_PROT_READ), 0);
    EXPECT_EQ(s_page[10], 0);  // reads do not fault
    EXPECT_EQ(s_faults, 0);
    ((volatile uint8_t *)s_page)[10] = 42;
    EXPECT_EQ(s_faults, 1);
    EXPECT_EQ(s_page[10], 42);
    ks_sys_fault_hook_set(nullptr);
    ks_sys_release(s_page, ps);
}

TEST(SysDeath, UnhandledFaultRunsCrashCallback) {
    EXPECT_EXIT(
        {
            ks_sys_crash_install([](int sig) {
                const char msg[] = "crashed\n";
                ks_sys_write_all(2, msg, sizeof msg - 1);
            });
            volatile int *volatile unmapped = (volatile int *)(uintptr_t)16;  // not null: see test_fatal_crash
            *unmapped = 1;
        },
        testing::KilledBySignal(SIGSEGV), "crashed");
}

// ---- the writing open ----

namespace {
struct open_try {
    std::string path;
};
// In a child, bounded in time: an open that waits on a fifo fails the case
// instead of holding the test. Prints "opened" or the refusal's kind.
void try_open_write(void *arg) {
    int fd = ks_sys_open_write_trunc(((open_try *)arg)->path.c_str());
    if (fd >= 0) {
        ks_sys_write_all(fd, "written\n", 8);
        ks_sys_close(fd);
        printf("opened");
        return;
    }
    printf("refused %d", ks_sys_open_refusal(ks_sys_errno()));
}
std::string open_in_child(const std::string &path) {
    open_try t{path};
    ks_run_result r = ks_test_child(try_open_write, &t, 10);
    return r.exited ? r.out : "did not end";
}
}  // namespace

// Whatever stands at the name that is not a regular file is refused as what
// it is and left exactly as it was; a regular file is truncated and written.
TEST(SysWriteOpen, LeavesLinksFifosAndFoldersAlone) {
    std::string dir = ks_test_temp_dir("sysopen");
    const int kinds[KS_FIX_TRAPS] = {KS_SYS_KIND_LINK, KS_SYS_KIND_LINK, KS_SYS_KIND_OTHER, KS_SYS_KIND_DIR};
    for (int trap = 0; trap < KS_FIX_TRAPS; trap++) {
        SCOPED_TRACE(ks_fix_trap_name(trap));
        ks_fix_trap t;
        ASSERT_EQ(ks_fix_trap_set(&t, trap, dir + "/out.log", dir + "/user"), 0);
        EXPECT_EQ(open_in_child(t.path), "refused " + std::to_string(kinds[trap]));
        EXPECT_EQ(ks_fix_trap_changed(t), "");
        ks_fix_trap_clear(t);
    }
    // A fifo someone reads: it opens at once, and is still refused.
    ks_fix_trap t;
    ASSERT_EQ(ks_fix_trap_set(&t, KS_FIX_TRAP_FIFO, dir + "/read.fifo", dir + "/user"), 0);
    int reader = open(t.path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(open_in_child(t.path), "refused " + std::to_string(KS_SYS_KIND_OTHER));
    char c;
    EXPECT_LE(read(reader, &c, 1), 0);
    close(reader);
    // A regular file is cut to nothing and written; a missing one is made.
    ASSERT_EQ(ks_fix_write_file(dir + "/plain.log", "an earlier, longer line\n"), 0);
    for (const char *name : {"/plain.log", "/new.log"}) {
        EXPECT_EQ(open_in_child(dir + name), "opened") << name;
        EXPECT_EQ(ks_fix_read_file(dir + name), "written\n") << name;
    }
    struct stat st;
    ASSERT_EQ(stat((dir + "/new.log").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777 & ~(mode_t)022, 0644u & ~(mode_t)022);
    ks_test_remove_tree(dir);
}
