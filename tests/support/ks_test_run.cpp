/*
 * Starts programs or forked functions as child processes, captures their two output streams
 * through pipes and reports how they ended. The calls that run a program go through run_watched,
 * which forks and executes it; collect_child then reads the pipes under a time limit and reaps the
 * child. Running several side by side takes one thread for each concurrent call, joined before the
 * results are used. The rest prepares temporary directories, installed copies and environments,
 * and converts sync logs.
 */
#include "support/ks_test_run.h"

#include <fcntl.h>
#include <ftw.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include "support/ks_test_exit.h"

extern char **environ;

std::string ks_test_temp_dir(const char *tag) {
    const char *base = getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/ks_" + tag + "_XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable, terminated buffer. A
    // failure gives an empty string, which ks_test_remove_tree takes as nothing to remove.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back(0);
    if (!mkdtemp(buf.data())) return std::string();
    return std::string(buf.data());
}

static int remove_entry(const char *path, const struct stat *, int, struct FTW *) {
    return remove(path);
}

void ks_test_remove_tree(const std::string &dir) {
    // FTW_DEPTH visits a directory after its contents, since remove fails on one that is not
    // empty. FTW_PHYS removes symbolic links themselves instead of following them out of the tree.
    if (!dir.empty()) nftw(dir.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
}

void ks_test_remove_unless_kept(const std::string &dir) {
    if (!getenv("KS_TEST_KEEP")) ks_test_remove_tree(dir);
}

bool ks_test_install(const char *exe, const std::string &dst) {
    std::error_code ec;
    std::filesystem::remove(dst, ec);
    // A hard link avoids copying but fails if dst exists, hence the removal first, or if dst is on
    // another file system, hence the copy. A linked dst shares its contents with exe, so it must
    // not be modified in place.
    if (link(exe, dst.c_str()) == 0) return true;
    return std::filesystem::copy_file(exe, dst, std::filesystem::copy_options::overwrite_existing, ec);
}

std::string ks_test_install_program(const std::string &dir) {
    std::string dst = dir + "/ksembrsxb";
    ks_test_install(KS_TEST_EXE, dst);
    return dst;
}

std::vector<std::string> ks_test_headless_env(void) {
    return {"KS_HEADLESS=1", "SDL_VIDEO_DRIVER=offscreen", "SDL_AUDIO_DRIVER=dummy", "ALSOFT_DRIVERS=null"};
}

// Applies the changes in order: "NAME=x" replaces each earlier entry of that name, and a bare
// "NAME" just removes it. After "A=1", "A=2" only A=2 is left. Comparing with the "=" included
// keeps a name from matching a longer one that starts with it.
static std::vector<std::string> merged_env(const std::vector<std::string> &changes) {
    std::vector<std::string> env;
    for (char **e = environ; *e; e++) env.push_back(*e);
    for (const std::string &c : changes) {
        size_t eq = c.find('=');
        std::string name = c.substr(0, eq);
        for (size_t i = 0; i < env.size();) {
            if (env[i].compare(0, name.size() + 1, name + "=") == 0) env.erase(env.begin() + i);
            else i++;
        }
        if (eq != std::string::npos) env.push_back(c);
    }
    return env;
}

// A line waited for on a program's standard error; `ready` is set once the
// line came or the program ended.
struct err_watch {
    std::string line;
    std::mutex m;
    std::condition_variable cv;
    bool ready = false;
};

static void watch_ready(err_watch *w) {
    if (!w) return;
    // Setting the flag under the lock keeps a waiter from missing the wake-up between its check
    // and its sleep.
    std::lock_guard<std::mutex> lock(w->m);
    w->ready = true;
    w->cv.notify_all();
}

// Reads both pipes until they close (or the time is up), then reaps the child.
static ks_run_result collect_child(pid_t pid, int errp[2], int outp[2], int timeout_s, err_watch *watch = nullptr) {
    ks_run_result r{0, -1, 0, "", ""};
    // The parent must drop its write ends, or the pipes would never report end of file after the
    // child is gone.
    close(errp[1]);
    close(outp[1]);
    struct pollfd fds[2] = {{errp[0], POLLIN, 0}, {outp[0], POLLIN, 0}};
    std::string *sinks[2] = {&r.err, &r.out};
#if defined(__SANITIZE_ADDRESS__)
    // Sanitized programs run slower; the limit only catches a run that hangs.
    timeout_s *= 3;
#endif
    time_t deadline = time(nullptr) + timeout_s;
    int open_fds = 2;
    bool told = false;
    while (open_fds > 0) {
        int left = (int)(deadline - time(nullptr));
        if (left <= 0) {
            // The waitpid below still reaps the killed child, and the result then normally shows
            // SIGKILL as its signal.
            kill(pid, SIGKILL);
            break;
        }
        if (poll(fds, 2, left * 1000) <= 0) continue;
        for (int i = 0; i < 2; i++) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buf[4096];
            ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                size_t from = sinks[i]->size();
                sinks[i]->append(buf, (size_t)n);
                if (i == 0 && watch && !told) {
                    // Steps back by the length of the line, so that one split between two reads is
                    // still found. With 100 bytes held and a line of 10, the search starts at 90.
                    from = from > watch->line.size() ? from - watch->line.size() : 0;
                    if (r.err.find(watch->line, from) != std::string::npos) watch_ready(watch), told = true;
                }
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                open_fds--;
            }
        }
    }
    for (int i = 0; i < 2; i++)
        if (fds[i].fd >= 0) close(fds[i].fd);
    // Also releases the waiter when the line never came, so it need not sit out its whole wait.
    watch_ready(watch);
    int st = 0;
    waitpid(pid, &st, 0);
    if (WIFEXITED(st)) {
        r.exited = 1;
        r.status = WEXITSTATUS(st);
    } else if (WIFSIGNALED(st)) {
        r.signal = WTERMSIG(st);
    }
    return r;
}

static ks_run_result run_watched(const std::string &program, const std::vector<std::string> &args,
                                 const std::vector<std::string> &env, int timeout_s, err_watch *watch) {
    int errp[2], outp[2];
    // Close-on-exec, so a program started at the same time from another
    // thread holds no end of these pipes (the child's dup2 copies are open).
    if (pipe2(errp, O_CLOEXEC) != 0 || pipe2(outp, O_CLOEXEC) != 0) return ks_run_result{0, -1, 0, "", ""};
    // The strings and pointer arrays are built before the fork: other threads may be running, and
    // one could hold the allocator's lock at that moment, which the child would then wait for
    // without end. The pointers borrow from program, args and envs, which must stay unchanged
    // until execve.
    std::vector<std::string> envs = merged_env(env);
    std::vector<char *> argv, envv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    for (std::string &e : envs) envv.push_back(const_cast<char *>(e.c_str()));
    envv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(errp[1], 2);
        dup2(outp[1], 1);
        close(errp[0]);
        close(outp[0]);
        int devnull = open("/dev/null", O_RDONLY);
        if (devnull >= 0) dup2(devnull, 0);
        execve(program.c_str(), argv.data(), envv.data());
        // Reached only when execve fails. _exit keeps the child from running the parent's exit
        // handlers or flushing its copy of the parent's buffered output.
        _exit(127);
    }
    return collect_child(pid, errp, outp, timeout_s, watch);
}

ks_run_result ks_test_run(const std::string &program, const std::vector<std::string> &args,
                          const std::vector<std::string> &env, int timeout_s) {
    return run_watched(program, args, env, timeout_s, nullptr);
}

std::string ks_test_read_file(const std::string &path) {
    std::string s;
    FILE *f = fopen(path.c_str(), "rb");
    if (!f) return s;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    fclose(f);
    return s;
}

ks_run_result ks_test_child(void (*fn)(void *), void *arg, int timeout_s) {
    int errp[2], outp[2];
    if (pipe(errp) != 0 || pipe(outp) != 0) return ks_run_result{0, -1, 0, "", ""};
    // Output still buffered at the fork would exist in both processes and could be written twice.
    fflush(stdout);
    fflush(stderr);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(errp[1], 2);
        dup2(outp[1], 1);
        close(errp[0]);
        close(outp[0]);
        close(errp[1]);
        close(outp[1]);
        fn(arg);
        // The exit below does not flush stdio, so what fn printed would otherwise be lost.
        fflush(stdout);
        fflush(stderr);
        ks_test_exit_now(0);
    }
    return collect_child(pid, errp, outp, timeout_s);
}

// The renderer threads this test was given (LP_NUM_THREADS), shared among the
// programs it runs side by side, so that together they draw on no more
// threads than one program of the test would. The share goes first, so a
// program's own setting stands (ks_test_run applies entries in order).
static std::vector<std::string> sharing_env(const std::vector<std::string> &env, size_t side_by_side) {
    const char *given = getenv("LP_NUM_THREADS");
    long threads = given ? strtol(given, nullptr, 10) : 0;
    if (threads <= 1 || side_by_side < 2) return env;
    // Rounds down but gives at least one: 8 threads for 3 programs is 2 each, and 2 threads for 4
    // programs is 1 each.
    long each = threads / (long)side_by_side;
    std::vector<std::string> shared = {"LP_NUM_THREADS=" + std::to_string(each > 1 ? each : 1)};
    shared.insert(shared.end(), env.begin(), env.end());
    return shared;
}

void ks_test_run_two(const ks_test_program &a, const ks_test_program &b, ks_run_result *ra, ks_run_result *rb) {
    std::thread first([&] { *ra = ks_test_run(a.program, a.args, sharing_env(a.env, 2), a.timeout_s); });
    *rb = ks_test_run(b.program, b.args, sharing_env(b.env, 2), b.timeout_s);
    first.join();
}

void ks_test_run_two_after(const ks_test_program &a, const std::string &line, int wait_s, const ks_test_program &b,
                           ks_run_result *ra, ks_run_result *rb) {
    err_watch watch;
    watch.line = line;
    std::thread first([&] { *ra = run_watched(a.program, a.args, sharing_env(a.env, 2), a.timeout_s, &watch); });
    {
        std::unique_lock<std::mutex> lock(watch.m);
        // The predicate is checked before sleeping, so a line that came already is not missed. The
        // second program starts in any case, also after the wait ran out or the first program
        // ended.
        watch.cv.wait_for(lock, std::chrono::seconds(wait_s), [&] { return watch.ready; });
    }
    *rb = ks_test_run(b.program, b.args, sharing_env(b.env, 2), b.timeout_s);
    first.join();
}

std::vector<ks_run_result> ks_test_run_all(const std::vector<ks_test_program> &programs) {
    // Sized before the threads start, so each writes its own element and nothing reallocates under
    // them. The results keep the order of programs.
    std::vector<ks_run_result> results(programs.size());
    std::vector<std::thread> runs;
    for (size_t i = 0; i < programs.size(); i++)
        runs.emplace_back([&, i] {
            const ks_test_program &p = programs[i];
            results[i] = ks_test_run(p.program, p.args, sharing_env(p.env, programs.size()), p.timeout_s);
        });
    for (std::thread &t : runs) t.join();
    return results;
}

std::vector<std::pair<uint32_t, uint32_t>> ks_test_read_sync_log(const std::string &text) {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        // A last line without a newline is left out, as it may be only partly written: "12 ab\n13
        // c" gives just frame 12 with hash 0xab.
        if (end == std::string::npos) break;
        unsigned f = 0, h = 0;
        if (sscanf(text.c_str() + at, "%u %x", &f, &h) == 2) out.push_back({f, h});
        at = end + 1;
    }
    return out;
}

// Appends the low byte first on any machine: 0x01020304 becomes 04 03 02 01.
static void put_u32(std::string &s, uint32_t v) {
    for (int i = 0; i < 4; i++) s.push_back((char)(v >> (8 * i) & 0xFF));
}

// Builds the four letters, the first frame number, the count and then the hashes, four bytes each.
// The count is cut to what the log holds: asking for 10 of 2 entries stores 2 and gives 20 bytes.
// An empty log gives first frame 0 and count 0.
std::string ks_test_sync_list(const std::vector<std::pair<uint32_t, uint32_t>> &log, uint32_t count) {
    std::string list = "KSES";
    if (count > log.size()) count = (uint32_t)log.size();
    put_u32(list, log.empty() ? 0 : log[0].first);
    put_u32(list, count);
    for (uint32_t i = 0; i < count; i++) put_u32(list, log[i].second);
    return list;
}
