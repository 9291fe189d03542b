// The platform layer: own path, integer formatting, write-fault hook.
#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include "ks_sys.h"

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
