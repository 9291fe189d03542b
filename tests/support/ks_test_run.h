// Runs the built program as a user would: copied into a folder of its own
// (it finds data/ and config/ beside its own file), with a chosen environment.
#pragma once
#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

struct ks_run_result {
    int exited;       // 1 when the process exited normally
    int status;       // its exit status (when exited)
    int signal;       // the signal that ended it (when not exited)
    std::string err;  // all it wrote to standard error
    std::string out;  // all it wrote to standard output
};

// A fresh empty folder under the system's temporary folder; removed by
// ks_test_remove_tree.
std::string ks_test_temp_dir(const char *tag);
void ks_test_remove_tree(const std::string &dir);
// The same, unless KS_TEST_KEEP is set (to look at what a failing run left).
void ks_test_remove_unless_kept(const std::string &dir);

// Hard-links the program file exe at dst, or copies it there where no link
// can be made, in place of what stood at dst; false when neither worked.
bool ks_test_install(const char *exe, const std::string &dst);
// The built program installed so into dir; returns its path.
std::string ks_test_install_program(const std::string &dir);

// Runs program with args. env holds "NAME=value" entries added to (or, with
// "NAME" alone, removed from) this process's environment. The run is killed
// after timeout_s seconds (then signal is SIGKILL).
ks_run_result ks_test_run(const std::string &program, const std::vector<std::string> &args,
                          const std::vector<std::string> &env, int timeout_s = 60);

// Two programs run at once, each as ks_test_run does; both results.
struct ks_test_program {
    std::string program;
    std::vector<std::string> args;
    std::vector<std::string> env;
    int timeout_s = 60;
};
void ks_test_run_two(const ks_test_program &a, const ks_test_program &b, ks_run_result *ra, ks_run_result *rb);
// The same, but b starts only once a has written `line` to standard error,
// a has ended, or wait_s seconds have passed without the line.
void ks_test_run_two_after(const ks_test_program &a, const std::string &line, int wait_s, const ks_test_program &b,
                           ks_run_result *ra, ks_run_result *rb);
// Any number of programs run at once; their results in the same order.
std::vector<ks_run_result> ks_test_run_all(const std::vector<ks_test_program> &programs);

// Runs fn(arg) in a forked copy of this process with its output captured; the
// child exits with status 0 when fn returns. For paths that end the process
// (fatal stops, crashes) and for state that must start fresh.
ks_run_result ks_test_child(void (*fn)(void *), void *arg, int timeout_s = 60);

// The environment every headless program run needs on a machine without a display.
std::vector<std::string> ks_test_headless_env(void);

std::string ks_test_read_file(const std::string &path);

// The "frame hash" lines of a KS_SYNC_LOG file, in order.
std::vector<std::pair<uint32_t, uint32_t>> ks_test_read_sync_log(const std::string &text);
// A KS_SYNC_TEST list ("KSES", first frame, count, hashes) of the first
// `count` entries of a sync log.
std::string ks_test_sync_list(const std::vector<std::pair<uint32_t, uint32_t>> &log, uint32_t count);
