#pragma once
// The immediate end of a test's child process. _exit skips the handler that
// writes the coverage counters, so in the coverage build the child writes them
// first and what it reached counts; elsewhere the weak reference is null.
#include <signal.h>
#include <unistd.h>

extern "C" void __gcov_dump(void) __attribute__((weak));

inline void ks_test_write_counters(void) {
    if (__gcov_dump) __gcov_dump();
}

[[noreturn]] inline void ks_test_exit_now(int status) {
    ks_test_write_counters();
    _exit(status);
}

// For a child that ends by abort (a fatal stop): abort's signal skips the
// handler too, so the counters are written on the way and the child still
// ends by the same signal.
inline void ks_test_count_abort(void) {
    signal(SIGABRT, [](int) {
        ks_test_write_counters();
        signal(SIGABRT, SIG_DFL);
        raise(SIGABRT);
    });
}
