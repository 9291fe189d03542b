// Linux version of the platform layer.
#include "ks_sys.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <ucontext.h>
#include <unistd.h>

static ks_sys_fault_hook_fn s_fault_hook;
static ks_sys_crash_fn s_crash_fn;
static uint8_t s_alt_stack[64 * 1024];

int ks_sys_exe_path(char *buf, size_t size) {
    if (!buf || size == 0) return -1;
    ssize_t n = readlink("/proc/self/exe", buf, size);
    if (n <= 0 || (size_t)n >= size) return -1;
    buf[n] = 0;
    return 0;
}

void ks_sys_exec(const char *path, char *const argv[]) { execv(path, argv); }

void ks_sys_exit_now(int status) { _exit(status); }

void *ks_sys_reserve(size_t size) {
    void *p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

void ks_sys_release(void *addr, size_t size) {
    if (addr) munmap(addr, size);
}

int ks_sys_protect(void *addr, size_t size, int prot) {
    int p = PROT_NONE;
    if (prot & KS_PROT_READ) p |= PROT_READ;
    if (prot == KS_PROT_READWRITE) p |= PROT_WRITE;
    return mprotect(addr, size, p) == 0 ? 0 : -1;
}

size_t ks_sys_page_size(void) { return (size_t)sysconf(_SC_PAGESIZE); }

static int fault_was_write(void *uctx) {
    // Page-fault error code bit 1 is set for writes.
    const ucontext_t *uc = (const ucontext_t *)uctx;
    return uc && (uc->uc_mcontext.gregs[REG_ERR] & 2) != 0;
}

static void on_signal(int sig, siginfo_t *info, void *uctx) {
    // Only a write to a mapped page that forbids it (SEGV_ACCERR) can be the
    // page history's; anything else goes straight to the crash path.
    if (sig == SIGSEGV && info->si_code == SEGV_ACCERR && s_fault_hook && fault_was_write(uctx)) {
        int saved = errno;
        int handled = s_fault_hook(info->si_addr);
        errno = saved;
        if (handled) return;
    }
    if (s_crash_fn) s_crash_fn(sig);
    signal(sig, SIG_DFL);
    raise(sig);
}

int ks_sys_crash_install(ks_sys_crash_fn on_crash) {
    s_crash_fn = on_crash;
    stack_t ss;
    memset(&ss, 0, sizeof ss);
    ss.ss_sp = s_alt_stack;
    ss.ss_size = sizeof s_alt_stack;
    if (sigaltstack(&ss, nullptr) != 0) return -1;
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_sigaction = on_signal;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&sa.sa_mask);
    const int sigs[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
    for (int s : sigs)
        if (sigaction(s, &sa, nullptr) != 0) return -1;
    return 0;
}

void ks_sys_fault_hook_set(ks_sys_fault_hook_fn hook) { s_fault_hook = hook; }

const char *ks_sys_signal_name(int sig) {
    switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
    }
}

int ks_sys_open_write_trunc(const char *path) {
    return open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

int ks_sys_open_read(const char *path) { return open(path, O_RDONLY | O_CLOEXEC); }

void ks_sys_write_all(int fd, const void *data, size_t size) {
    const uint8_t *p = (const uint8_t *)data;
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        p += n;
        size -= (size_t)n;
    }
}

void ks_sys_close(int fd) {
    if (fd >= 0) close(fd);
}

size_t ks_sys_format_int(char *buf, int64_t value) {
    char tmp[24];
    size_t n = 0;
    uint64_t v = value < 0 ? 0 - (uint64_t)value : (uint64_t)value;
    do {
        tmp[n++] = (char)('0' + v % 10);
        v /= 10;
    } while (v);
    size_t len = 0;
    if (value < 0) buf[len++] = '-';
    while (n) buf[len++] = tmp[--n];
    buf[len] = 0;
    return len;
}

int ks_sys_path_missing(const char *path) {
    struct stat st;
    if (stat(path, &st) == 0) return 0;
    return errno == ENOENT ? 1 : 0;
}

int ks_sys_need_dir(const char *path) {
    if (mkdir(path, 0755) == 0) return 0;
    if (errno != EEXIST) return errno;
    struct stat st;
    if (stat(path, &st) != 0) return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

const char *ks_sys_error_text(int err) { return strerror(err); }

static int file_info_from(const struct stat *st, ks_sys_file_info *out) {
    if (S_ISREG(st->st_mode)) out->kind = KS_SYS_KIND_FILE;
    else if (S_ISDIR(st->st_mode)) out->kind = KS_SYS_KIND_DIR;
    else if (S_ISLNK(st->st_mode)) out->kind = KS_SYS_KIND_LINK;
    else out->kind = KS_SYS_KIND_OTHER;
    out->size = st->st_size > 0 ? (uint64_t)st->st_size : 0;
    return 0;
}

int ks_sys_stat(const char *path, ks_sys_file_info *out) {
    struct stat st;
    if (!path || !out || stat(path, &st) != 0) return -1;
    return file_info_from(&st, out);
}

int ks_sys_lstat(const char *path, ks_sys_file_info *out) {
    struct stat st;
    if (!path || !out || lstat(path, &st) != 0) return -1;
    return file_info_from(&st, out);
}

int ks_sys_fstat(int fd, ks_sys_file_info *out) {
    struct stat st;
    if (fd < 0 || !out || fstat(fd, &st) != 0) return -1;
    return file_info_from(&st, out);
}

int64_t ks_sys_pread(int fd, void *buf, size_t count, uint64_t offset) {
    if (offset > (uint64_t)INT64_MAX) return -1;
    for (;;) {
        ssize_t n = pread(fd, buf, count, (off_t)offset);
        if (n < 0 && errno == EINTR) continue;
        return n < 0 ? -1 : (int64_t)n;
    }
}

int64_t ks_sys_read(int fd, void *buf, size_t count) {
    for (;;) {
        ssize_t n = read(fd, buf, count);
        if (n < 0 && errno == EINTR) continue;
        return n < 0 ? -1 : (int64_t)n;
    }
}

int ks_sys_errno(void) { return errno; }

int ks_sys_dup(int fd) { return fd < 0 ? -1 : fcntl(fd, F_DUPFD_CLOEXEC, 0); }

int64_t ks_sys_seek(int fd, int64_t offset, int whence) {
    int w = whence == KS_SYS_SEEK_CUR ? SEEK_CUR : whence == KS_SYS_SEEK_END ? SEEK_END : SEEK_SET;
    off_t r = lseek(fd, (off_t)offset, w);
    return r < 0 ? -1 : (int64_t)r;
}

int ks_sys_mkdir(const char *path) {
    if (mkdir(path, 0777) == 0) return 0;
    return errno == EEXIST ? 1 : -1;
}

int ks_sys_unlink(const char *path) { return unlink(path) == 0 ? 0 : -1; }

int ks_sys_rmdir(const char *path) { return rmdir(path) == 0 ? 0 : -1; }

int ks_sys_realpath(const char *path, char *buf, size_t size) {
    char tmp[PATH_MAX];
    if (!path || !buf || !realpath(path, tmp)) return -1;
    size_t len = strlen(tmp);
    if (len >= size) return -1;
    memcpy(buf, tmp, len + 1);
    return 0;
}

ks_sys_dir *ks_sys_dir_open(const char *path) { return (ks_sys_dir *)opendir(path); }

const char *ks_sys_dir_next(ks_sys_dir *dir) {
    struct dirent *e = readdir((DIR *)dir);
    return e ? e->d_name : nullptr;
}

void ks_sys_dir_close(ks_sys_dir *dir) {
    if (dir) closedir((DIR *)dir);
}
