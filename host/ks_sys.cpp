// Linux version of the platform layer.
#include "ks_sys.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <dirent.h>
#include <limits.h>
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <linux/userfaultfd.h>
#include <sys/ioctl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

// Wraps Linux system calls in small functions that report failure by return value, many leaving
// the cause in errno: memory mapping, write tracking, crash signals, files, folders, locks, UDP
// sockets, clock and random bytes. The state shared between calls here is what on_signal uses: the
// fault hook, the crash callback and the alternate stack, set up through ks_sys_fault_hook_set and
// ks_sys_crash_install. Write tracking runs in order: open, add a range, protect it, scan it as
// often as needed, then remove and close. Socket addresses are compared, printed and read through
// plain_of, so an IPv4 peer looks the same on either kind of socket.
static ks_sys_fault_hook_fn s_fault_hook;
// Called by on_signal before the process dies; null skips the call.
static ks_sys_crash_fn s_crash_fn;
// The signal handlers run on this stack, because a fault caused by an overflowing normal stack
// leaves no room there. sigaltstack sets it for the calling thread.
static uint8_t s_alt_stack[64 * 1024];

// readlink neither ends the text with 0 nor reports that it cut it, so a result that fills the
// buffer counts as cut. With size 16, a path of 15 characters fits and gets its 0 at buf[15]; one
// of 16 returns -1.
int ks_sys_exe_path(char *buf, size_t size) {
    if (!buf || size == 0) return -1;
    ssize_t n = readlink("/proc/self/exe", buf, size);
    if (n <= 0 || (size_t)n >= size) return -1;
    buf[n] = 0;
    return 0;
}

// execv comes back only when it failed, so a return from here means the old program is still
// running and errno says why.
void ks_sys_exec(const char *path, char *const argv[]) { execv(path, argv); }

#ifdef KS_COVERAGE_DUMP
extern "C" void __gcov_dump(void);
#endif

void ks_sys_exit_now(int status) {
#ifdef KS_COVERAGE_DUMP
    // The coverage build: _exit skips the handler that writes the counters.
    __gcov_dump();
#endif
    // Ends the process without running exit handlers or flushing stdio buffers.
    _exit(status);
}

// Pages arrive zero-filled on first touch, and MAP_NORESERVE keeps a large range from being
// charged to swap up front. Failure is null, not MAP_FAILED.
void *ks_sys_reserve(size_t size) {
    void *p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

void ks_sys_release(void *addr, size_t size) {
    if (addr) munmap(addr, size);
}

void ks_sys_prefer_large_pages(void *addr, size_t size) {
    // Advice only: refused where large pages are not built in.
    madvise(addr, size, MADV_HUGEPAGE);
}

// Reading is granted by its bit, but writing only when prot equals the whole KS_PROT_READWRITE
// value. Anything without the read bit ends as PROT_NONE. mprotect wants addr on a page boundary.
int ks_sys_protect(void *addr, size_t size, int prot) {
    int p = PROT_NONE;
    if (prot & KS_PROT_READ) p |= PROT_READ;
    if (prot == KS_PROT_READWRITE) p |= PROT_WRITE;
    return mprotect(addr, size, p) == 0 ? 0 : -1;
}

size_t ks_sys_page_size(void) { return (size_t)sysconf(_SC_PAGESIZE); }

// One line of /proc/self/maps: "start-end perms ...", hexadecimal bounds.
static int maps_line(const char *line, uint64_t *lo, uint64_t *hi, int *writable) {
    // strtoull leaves end at the first character that is not a digit, which must be the dash and
    // then the space. "1000-3000 rw-p" gives lo 0x1000, hi 0x3000, and end at the space.
    char *end;
    *lo = strtoull(line, &end, 16);
    if (*end != '-') return 0;
    *hi = strtoull(end + 1, &end, 16);
    // end[0] is the space, end[1] the read flag and end[2] the write flag; the length test keeps
    // end[2] inside the string.
    if (*end != ' ' || strlen(end) < 3) return 0;
    *writable = end[2] == 'w';
    return 1;
}

// Returns 0 for an empty range, one that wraps past the top, or an unreadable list. Example: start
// 0x1800, length 0x2000, so stop is 0x3800. Writable mappings 1000-3000 and 3000-4000 move covered
// to 0x3000, then to 0x4000, which is past stop: the answer is 1.
int ks_sys_range_writable(uint64_t start, uint64_t length) {
    uint64_t stop = start + length;
    if (length == 0 || stop < start) return 0;
    int fd = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    // The list is sorted by address: the covered part grows from start
    // through writable mappings that follow without a gap.
    uint64_t covered = start;
    char line[128];
    // Kept across reads, since a line may begin in one buffer and end in the next.
    size_t used = 0;
    char buf[4096];
    ssize_t n;
    int done = 0;
    while (!done && (n = read(fd, buf, sizeof buf)) > 0) {
        for (ssize_t i = 0; i < n && !done; i++) {
            if (buf[i] != '\n') {
                // The tail of a long line is dropped. The bounds and flags stand at its start, so
                // a long path name costs nothing.
                if (used < sizeof line - 1) line[used++] = buf[i];
                continue;
            }
            line[used] = 0;
            used = 0;
            uint64_t lo, hi;
            int writable;
            // Mappings that end at or below the covered part lie before the range and say nothing
            // about it.
            if (!maps_line(line, &lo, &hi, &writable) || hi <= covered) continue;
            // A gap or a mapping that cannot be written ends the walk with covered still short of
            // stop, which makes the result 0.
            if (lo > covered || !writable) done = 1;
            else if ((covered = hi) >= stop) done = 1;
        }
    }
    close(fd);
    return covered >= stop;
}

// --- write tracking: userfaultfd's asynchronous write protection and the
// pagemap scan (Linux 6.7 and later). The C library's kernel headers may
// predate them: the missing names carry the kernel's ABI values.
#ifndef UFFD_USER_MODE_ONLY
#define UFFD_USER_MODE_ONLY 1
#endif
#ifndef UFFD_FEATURE_WP_UNPOPULATED
// Extends the protection to pages that were never touched, so their first write is noticed too.
#define UFFD_FEATURE_WP_UNPOPULATED (1 << 13)
#endif
#ifndef UFFD_FEATURE_WP_ASYNC
// The kernel lifts the protection itself on a write and lets the thread go on; no handler has to
// read fault messages from the descriptor.
#define UFFD_FEATURE_WP_ASYNC (1 << 15)
#endif
#ifndef PAGEMAP_SCAN
// One run of neighbouring pages in the scan's output, end exclusive.
struct page_region {
    uint64_t start;
    uint64_t end;
    uint64_t categories;
};
// The request the kernel reads and writes in place. Field order and size are ABI: twelve 64-bit
// words, 96 bytes.
struct pm_scan_arg {
    uint64_t size;
    uint64_t flags;
    uint64_t start;
    uint64_t end;
    uint64_t walk_end;
    uint64_t vec;
    uint64_t vec_len;
    uint64_t max_pages;
    uint64_t category_inverted;
    uint64_t category_mask;
    uint64_t category_anyof_mask;
    uint64_t return_mask;
};
// _IOWR puts the size of the structure into the request number, so a changed pm_scan_arg would
// also change the number.
#define PAGEMAP_SCAN _IOWR('f', 16, struct pm_scan_arg)
#define PAGE_IS_WRITTEN (1 << 1)
// Protects the reported pages again within the same call, so no write can slip in between reading
// and rearming.
#define PM_SCAN_WP_MATCHING (1 << 0)
// Makes the scan fail on memory that is not registered for asynchronous write protection, instead
// of giving an answer for it.
#define PM_SCAN_CHECK_WPASYNC (1 << 1)
#endif
static_assert(sizeof(pm_scan_arg) == 96);
// ks_sys_wtrack_scan hands the caller's array to the kernel as its page_region vector, so both
// types must have the same layout.
static_assert(sizeof(ks_sys_wrange) == sizeof(page_region));
static_assert(offsetof(ks_sys_wrange, end) == offsetof(page_region, end));

// A scan of nothing: refused on kernels without the pagemap scan.
static int pagemap_scan_offered(int pages) {
    pm_scan_arg a;
    memset(&a, 0, sizeof a);
    // The kernel checks this size before it looks at the rest, so it must be set even for an empty
    // scan.
    a.size = sizeof a;
    return ioctl(pages, PAGEMAP_SCAN, &a) >= 0 ? 0 : -1;
}

// Closes what was opened, keeping the refused call's error.
static int wtrack_refused(ks_sys_wtrack *t) {
    int err = errno;
    ks_sys_wtrack_close(t);
    errno = err;
    return -1;
}

// Returns 0 with both descriptors open, or -1 with errno from the refused step and nothing left
// open.
int ks_sys_wtrack_open(ks_sys_wtrack *t) {
    // Both start at -1 so that wtrack_refused can close whatever exists at any step.
    t->tracker = -1;
    t->pages = -1;
    // User-mode faults only: allowed unprivileged whatever
    // vm.unprivileged_userfaultfd says, and the asynchronous mode needs no more.
    int fd = (int)syscall(SYS_userfaultfd, O_CLOEXEC | O_NONBLOCK | UFFD_USER_MODE_ONLY);
    if (fd < 0) return -1;
    t->tracker = fd;
    uffdio_api api;
    memset(&api, 0, sizeof api);
    api.api = UFFD_API;
    api.features = UFFD_FEATURE_WP_ASYNC | UFFD_FEATURE_WP_UNPOPULATED;
    // This handshake must come before any other request on the descriptor, and it fails when the
    // kernel lacks one of the features asked for.
    if (ioctl(fd, UFFDIO_API, &api) != 0) return wtrack_refused(t);
    t->pages = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (t->pages < 0 || pagemap_scan_offered(t->pages) != 0) return wtrack_refused(t);
    return 0;
}

// Registers the range but does not arm it: ks_sys_wtrack_protect must follow before writes can be
// told apart. The range must consist of whole pages.
int ks_sys_wtrack_add(ks_sys_wtrack *t, void *addr, size_t size) {
    // Advice only: where huge pages are not built in, it is refused and
    // nothing needs it.
    madvise(addr, size, MADV_NOHUGEPAGE);
    uffdio_register r;
    memset(&r, 0, sizeof r);
    r.range.start = (uint64_t)(uintptr_t)addr;
    r.range.len = size;
    r.mode = UFFDIO_REGISTER_MODE_WP;
    return ioctl(t->tracker, UFFDIO_REGISTER, &r) == 0 ? 0 : -1;
}

// With on set, the pages count as unwritten until their next write. With 0 the protection is
// lifted and the pages read as written.
int ks_sys_wtrack_protect(ks_sys_wtrack *t, void *addr, size_t size, int on) {
    uffdio_writeprotect w;
    memset(&w, 0, sizeof w);
    w.range.start = (uint64_t)(uintptr_t)addr;
    w.range.len = size;
    w.mode = on ? UFFDIO_WRITEPROTECT_MODE_WP : 0;
    return ioctl(t->tracker, UFFDIO_WRITEPROTECT, &w) == 0 ? 0 : -1;
}

// Returns the number of ranges put in out, at most max, with neighbouring written pages joined. If
// pages 0, 1 and 4 of 4096 bytes were written, it returns 2: addr to addr+0x2000 and addr+0x4000
// to addr+0x5000. When out fills up early, walk_end tells where the scan stopped and the caller
// goes on from there.
int64_t ks_sys_wtrack_scan(ks_sys_wtrack *t, void *addr, size_t size, ks_sys_wrange *out, size_t max,
                           uint64_t *walk_end) {
    pm_scan_arg a;
    memset(&a, 0, sizeof a);
    a.size = sizeof a;
    // Reported pages are protected again, so the next scan gives only what was written since this
    // one. A result that is thrown away is therefore lost.
    a.flags = PM_SCAN_WP_MATCHING | PM_SCAN_CHECK_WPASYNC;
    a.start = (uint64_t)(uintptr_t)addr;
    a.end = a.start + size;
    a.vec = (uint64_t)(uintptr_t)out;
    a.vec_len = max;
    a.category_mask = PAGE_IS_WRITTEN;
    a.return_mask = PAGE_IS_WRITTEN;
    int n;
    do n = ioctl(t->pages, PAGEMAP_SCAN, &a);
    while (n < 0 && errno == EINTR);
    if (n < 0) return -1;
    *walk_end = a.walk_end;
    return n;
}

int ks_sys_wtrack_remove(ks_sys_wtrack *t, void *addr, size_t size) {
    uffdio_range r;
    r.start = (uint64_t)(uintptr_t)addr;
    r.len = size;
    return ioctl(t->tracker, UFFDIO_UNREGISTER, &r) == 0 ? 0 : -1;
}

// Safe to repeat, because closed descriptors become -1 and are skipped. Closing the tracker also
// ends the registrations made through it.
void ks_sys_wtrack_close(ks_sys_wtrack *t) {
    if (t->pages >= 0) close(t->pages);
    if (t->tracker >= 0) close(t->tracker);
    t->pages = -1;
    t->tracker = -1;
}

static int fault_was_write(void *uctx) {
    // Page-fault error code bit 1 is set for writes.
    const ucontext_t *uc = (const ucontext_t *)uctx;
    // Error code 7 (page present, write, user mode) has the bit set; 5, the same fault from a
    // read, does not. Without a context the fault counts as a read and goes to the crash path.
    return uc && (uc->uc_mcontext.gregs[REG_ERR] & 2) != 0;
}

static void on_signal(int sig, siginfo_t *info, void *uctx) {
    // Only a write to a mapped page that forbids it (SEGV_ACCERR) can be the
    // page history's; anything else goes straight to the crash path.
    if (sig == SIGSEGV && info->si_code == SEGV_ACCERR && s_fault_hook && fault_was_write(uctx)) {
        // The signal may have interrupted code that is about to look at errno, so the hook must
        // not leave a different value behind.
        int saved = errno;
        int handled = s_fault_hook(info->si_addr);
        errno = saved;
        // Returning runs the faulting write again, so a hook that says it handled the fault must
        // have made the page writable; otherwise the same fault comes straight back.
        if (handled) return;
    }
    if (s_crash_fn) s_crash_fn(sig);
    // With the default action restored, raising the signal again ends the process with the
    // original signal as its cause, so the parent sees the true status.
    signal(sig, SIG_DFL);
    raise(sig);
}

// The callback and the stack are in place before the first handler is, so a signal that arrives
// during the setup finds both.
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
    // SA_SIGINFO passes the fault address and context, SA_ONSTACK selects s_alt_stack, and
    // SA_NODEFER leaves the signal unblocked, so the raise in on_signal takes effect at once.
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&sa.sa_mask);
    const int sigs[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
    for (int s : sigs)
        if (sigaction(s, &sa, nullptr) != 0) return -1;
    return 0;
}

// Null turns the hook off, and write faults then go to the crash path.
void ks_sys_fault_hook_set(ks_sys_fault_hook_fn hook) { s_fault_hook = hook; }

int ks_sys_open_write_trunc(const char *path) {
    // Not truncated at the open: only once the name is known to hold a
    // regular file, so nothing else that stands there is ever changed.
    int fd = open(path, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        // A fifo without a reader (or a device without its hardware)
        // refuses a non-blocking writer this way.
        if (errno == ENXIO) errno = EINVAL;
        return -1;
    }
    struct stat st;
    int e = 0;
    if (fstat(fd, &st) != 0) e = errno;
    else if (!S_ISREG(st.st_mode)) e = EINVAL;
    else if (ftruncate(fd, 0) != 0) e = errno;
    // The cause travels in e because close may overwrite errno.
    if (e != 0) {
        close(fd);
        errno = e;
        return -1;
    }
    // Writes to a regular file never wait on a reader; the flag goes so
    // that none is ever cut short for it.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Reads the errno left by an open that refuses links: O_NOFOLLOW gives ELOOP, writing to a folder
// gives EISDIR, and EINVAL is what ks_sys_open_write_trunc and ks_sys_open_regular set for other
// kinds. -1 means the failure was not about the kind of file.
int ks_sys_open_refusal(int err) {
    if (err == ELOOP) return KS_SYS_KIND_LINK;
    if (err == EISDIR) return KS_SYS_KIND_DIR;
    if (err == EINVAL) return KS_SYS_KIND_OTHER;
    return -1;
}

const char *ks_sys_refusal_text(int kind) {
    switch (kind) {
    case KS_SYS_KIND_LINK: return "is a link";
    case KS_SYS_KIND_DIR: return "is a folder";
    case KS_SYS_KIND_OTHER: return "is not a regular file";
    default: return nullptr;
    }
}

// Follows links and accepts any kind of file; ks_sys_open_regular is the strict one.
int ks_sys_open_read(const char *path) { return open(path, O_RDONLY | O_CLOEXEC); }

// Continues after short writes but gives up silently on an error; ks_sys_write is the variant that
// reports it.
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

// Digits are produced last first into tmp and then copied in reverse: -120 fills tmp with 0, 2, 1,
// and buf becomes "-120" with result 4. buf needs up to 21 bytes, for the lowest value and its 0.
size_t ks_sys_format_int(char *buf, int64_t value) {
    char tmp[24];
    size_t n = 0;
    // Negating in unsigned arithmetic also works for INT64_MIN, whose positive value does not fit
    // an int64_t.
    uint64_t v = value < 0 ? 0 - (uint64_t)value : (uint64_t)value;
    // The body runs at least once, so 0 gives one digit.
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

// Says 1 only when the name is known to be absent. A dangling link counts as present, and so does
// a path that could not be examined for another reason.
int ks_sys_path_missing(const char *path) {
    struct stat st;
    if (lstat(path, &st) == 0) return 0;
    return errno == ENOENT ? 1 : 0;
}

// Returns 0 or the error number itself, not -1. An existing name is accepted if it leads to a
// folder, also through a link, since stat follows it.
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
    // A negative size is reported as 0 rather than as a huge unsigned number.
    out->size = st->st_size > 0 ? (uint64_t)st->st_size : 0;
    return 0;
}

// Switches the locale of the calling thread only, so ks_sys_utf8_leave must run on the same
// thread. On failure the scope stays empty and leaving it does nothing.
int ks_sys_utf8_enter(ks_sys_utf8_scope *scope) {
    scope->previous = nullptr;
    scope->utf8 = nullptr;
    // Only the character type: numbers and messages keep the C forms.
    const char *names[] = {"C.UTF-8", "C.utf8", "en_US.UTF-8"};
    locale_t utf8 = (locale_t)0;
    for (const char *name : names) {
        // The first name installed on the system wins; the later ones are not tried.
        if ((utf8 = newlocale(LC_CTYPE_MASK, name, (locale_t)0)) != (locale_t)0) break;
    }
    if (utf8 == (locale_t)0) return -1;
    locale_t previous = uselocale(utf8);
    if (previous == (locale_t)0) {
        freelocale(utf8);
        return -1;
    }
    scope->previous = (void *)previous;
    scope->utf8 = (void *)utf8;
    return 0;
}

void ks_sys_utf8_leave(ks_sys_utf8_scope *scope) {
    if (!scope->utf8) return;
    // The old locale goes back first: freeing one that is still in use by the thread is undefined.
    uselocale((locale_t)scope->previous);
    freelocale((locale_t)scope->utf8);
    scope->previous = nullptr;
    scope->utf8 = nullptr;
}

// Follows links, so the kind reported is that of the target and never KS_SYS_KIND_LINK.
int ks_sys_stat(const char *path, ks_sys_file_info *out) {
    struct stat st;
    if (!path || !out || stat(path, &st) != 0) return -1;
    return file_info_from(&st, out);
}

// Looks at the name itself, so a link is reported as a link, dangling or not.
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

// May return fewer bytes than asked, and 0 at the end of the file; the descriptor's own position
// does not move.
int64_t ks_sys_pread(int fd, void *buf, size_t count, uint64_t offset) {
    // A larger offset would turn negative when converted to off_t.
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

// Must be asked before another call replaces the value.
int ks_sys_errno(void) { return errno; }

// The copy shares the file position with the original and is closed on exec.
int ks_sys_dup(int fd) { return fd < 0 ? -1 : fcntl(fd, F_DUPFD_CLOEXEC, 0); }

int64_t ks_sys_seek(int fd, int64_t offset, int whence) {
    // Any value other than the two named ones seeks from the start.
    int w = whence == KS_SYS_SEEK_CUR ? SEEK_CUR : whence == KS_SYS_SEEK_END ? SEEK_END : SEEK_SET;
    off_t r = lseek(fd, (off_t)offset, w);
    return r < 0 ? -1 : (int64_t)r;
}

// Returns 1 when the name already exists, whatever stands there; ks_sys_need_dir is the one that
// checks for a folder.
int ks_sys_mkdir(const char *path) {
    if (mkdir(path, 0777) == 0) return 0;
    return errno == EEXIST ? 1 : -1;
}

int ks_sys_unlink(const char *path) { return unlink(path) == 0 ? 0 : -1; }

int ks_sys_rmdir(const char *path) { return rmdir(path) == 0 ? 0 : -1; }

// The path must exist, as links are resolved on the way. A result that does not fit with its 0
// gives -1 and leaves buf alone.
int ks_sys_realpath(const char *path, char *buf, size_t size) {
    char tmp[PATH_MAX];
    if (!path || !buf || !realpath(path, tmp)) return -1;
    size_t len = strlen(tmp);
    if (len >= size) return -1;
    memcpy(buf, tmp, len + 1);
    return 0;
}

ks_sys_dir *ks_sys_dir_open(const char *path) { return (ks_sys_dir *)opendir(path); }

// The name belongs to the stream and lasts until the next call on it or its close. "." and ".."
// are returned like other names.
const char *ks_sys_dir_next(ks_sys_dir *dir) {
    struct dirent *e = readdir((DIR *)dir);
    return e ? e->d_name : nullptr;
}

void ks_sys_dir_close(ks_sys_dir *dir) {
    if (dir) closedir((DIR *)dir);
}

// ---- removing a tree ----

// Folders are opened relative to the folder that lists them, never through a
// link, and every name is removed relative to the descriptor of the folder it
// stands in: a folder exchanged for a link while the removal runs is unlinked
// as a link, and nothing it points to is ever opened. Each level holds one
// descriptor, so the depth is bounded.
enum { REMOVE_TREE_DEPTH = 128, REMOVE_TREE_RETRIES = 8 };

static int open_folder_at(int at, const char *name) {
    // The flags make anything but a real folder fail with ENOTDIR or ELOOP, which remove_entry_at
    // takes as the sign to unlink the name. O_NONBLOCK keeps the open from waiting.
    return openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

// Declared ahead because it and empty_folder call each other, once per level.
static int remove_entry_at(int at, const char *name, const dev_t *dev, int depth);

// Empties the open folder fd (taken over and closed here).
static int empty_folder(int fd, const dev_t *dev, int depth) {
    // From here the stream owns fd and closedir closes it; only when fdopendir fails is fd still
    // to be closed by hand.
    DIR *d = fdopendir(fd);
    if (!d) {
        close(fd);
        return -1;
    }
    int r = 0;
    struct dirent *e;
    while (r == 0 && (e = readdir(d)) != nullptr) {
        if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0) continue;
        // The first entry that cannot be removed ends the loop, and the folder keeps what is left.
        r = remove_entry_at(dirfd(d), e->d_name, dev, depth + 1);
    }
    int err = errno;
    closedir(d);
    errno = err;
    return r;
}

// Removes the name in the folder at: a folder with what it holds, anything
// else (a link, dangling or not, included) by unlinking the name itself. A
// folder on another file system than dev (the top folder's; null for the top
// folder itself) is left, and the removal fails.
static int remove_entry_at(int at, const char *name, const dev_t *dev, int depth) {
    for (int tries = 0; tries < REMOVE_TREE_RETRIES; tries++) {
        int fd = open_folder_at(at, name);
        if (fd < 0) {
            // A name that is already gone counts as removed, here and after both unlinks below.
            if (errno == ENOENT) return 0;
            if (errno != ENOTDIR && errno != ELOOP) return -1;
            if (unlinkat(at, name, 0) == 0 || errno == ENOENT) return 0;
            if (errno == EISDIR) continue;  // a folder took the name meanwhile
            return -1;
        }
        struct stat st;
        // Refusals are collected in e so that the folder is closed once and errno survives it.
        int e = 0;
        if (fstat(fd, &st) != 0) e = errno;
        else if (dev && st.st_dev != *dev) e = EXDEV;
        else if (depth >= REMOVE_TREE_DEPTH) e = ELOOP;
        if (e != 0) {
            close(fd);
            errno = e;
            return -1;
        }
        // The top folder has no dev to compare with, so it passes its own down, and every level
        // below is held to that file system.
        if (empty_folder(fd, dev ? dev : &st.st_dev, depth) != 0) return -1;
        if (unlinkat(at, name, AT_REMOVEDIR) == 0 || errno == ENOENT) return 0;
        if (errno != ENOTDIR) return -1;
        // The emptied folder was exchanged for something else: start again
        // with what stands at the name now.
    }
    // The name changed its kind on every try.
    errno = EAGAIN;
    return -1;
}

int ks_sys_remove_tree(const char *path) {
    size_t len = path ? strlen(path) : 0;
    while (len > 1 && path[len - 1] == '/') len--;
    // Only absolute paths are taken, and never the root: "/" and "///" both shrink to length 1 and
    // are refused.
    if (len <= 1 || path[0] != '/' || len >= PATH_MAX) {
        errno = EINVAL;
        return -1;
    }
    char parent[PATH_MAX];
    memcpy(parent, path, len);
    parent[len] = 0;
    char *slash = strrchr(parent, '/');
    char name[NAME_MAX + 1];
    if (strlen(slash + 1) > NAME_MAX) {
        errno = ENAMETOOLONG;
        return -1;
    }
    strcpy(name, slash + 1);
    if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0) {
        errno = EINVAL;
        return -1;
    }
    // Cuts the name off to leave the parent. "/a/b//" was shortened to "/a/b" and becomes "/a"
    // with name "b"; for "/b" the slash itself must stay, so the parent is "/".
    slash[slash == parent ? 1 : 0] = 0;
    int at = open(parent, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // Without the parent there is nothing to remove, which counts as success.
    if (at < 0) return errno == ENOENT ? 0 : -1;
    int r = remove_entry_at(at, name, nullptr, 0);
    int e = errno;
    close(at);
    errno = e;
    return r;
}

// Opening without blocking keeps a fifo from stalling the call before its kind is known. A link
// fails with ELOOP, any other non-regular file with EINVAL.
int ks_sys_open_regular(const char *path) {
    int fd = open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    int got = fstat(fd, &st);
    if (got != 0 || !S_ISREG(st.st_mode)) {
        int e = got != 0 ? errno : EINVAL;
        close(fd);
        errno = e;
        return -1;
    }
    // Reads of a regular file never block; clearing the flag keeps it plain.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Returns size or -1, never a short count. After -1, part of the data may already be written.
int64_t ks_sys_write(int fd, const void *data, size_t size) {
    const uint8_t *p = (const uint8_t *)data;
    size_t done = 0;
    while (done < size) {
        ssize_t n = write(fd, p + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        // Without this, a write that makes no progress would loop forever.
        if (n == 0) {
            errno = EIO;
            return -1;
        }
        done += (size_t)n;
    }
    return (int64_t)done;
}

// On Linux the descriptor is released even when close reports EINTR. Trying again could close a
// descriptor another thread has just been given.
int ks_sys_close_checked(int fd) { return close(fd) == 0 || errno == EINTR ? 0 : -1; }

// Returns the bytes copied, fewer than len if the input ends early. -2 means the kernel cannot
// copy between these files and nothing was written, so the caller can copy by reading and writing;
// -1 is a real error, possibly after part of the data.
int64_t ks_sys_copy_range(int in, uint64_t in_off, int out, uint64_t out_off, uint64_t len) {
    if (in_off > (uint64_t)INT64_MAX || out_off > (uint64_t)INT64_MAX) {
        errno = EINVAL;
        return -1;
    }
    // The kernel advances these two offsets itself and leaves both descriptors' positions alone.
    loff_t ri = (loff_t)in_off, wo = (loff_t)out_off;
    uint64_t done = 0;
    // One call moves at most about 2 GiB; the kernel caps it there anyway.
    const uint64_t step = (uint64_t)1 << 30;
    while (done < len) {
        // A len of 2.5 GiB is asked for as 1, 1 and 0.5 GiB when each call moves all it was asked.
        uint64_t want = len - done < step ? len - done : step;
        ssize_t n = copy_file_range(in, &ri, out, &wo, (size_t)want, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int e = errno;
            if (done == 0 && (e == EXDEV || e == EINVAL || e == EOPNOTSUPP || e == ENOSYS)) return -2;
            return -1;
        }
        if (n == 0) break;
        done += (uint64_t)n;
    }
    return (int64_t)done;
}

// Hints whose results are ignored. A len of 0 means up to the end of the file.
void ks_sys_advise_read_soon(int fd, uint64_t offset, uint64_t len) {
    if (offset > (uint64_t)INT64_MAX || len > (uint64_t)INT64_MAX) return;
    posix_fadvise(fd, (off_t)offset, (off_t)len, POSIX_FADV_SEQUENTIAL);
    posix_fadvise(fd, (off_t)offset, (off_t)len, POSIX_FADV_WILLNEED);
}

// Replaces an existing file at the target; ks_sys_rename_new refuses instead.
int ks_sys_rename(const char *from, const char *to) { return rename(from, to) == 0 ? 0 : -1; }

int ks_sys_rename_new(const char *from, const char *to) {
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    // Other errors, such as an existing target, are final. These two say that the flag is not
    // supported.
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // A file system without the flag: a second name that cannot replace
    // anything, then the first one goes.
    if (link(from, to) != 0) return -1;
    // Both names stand for a moment, and they still do if this unlink fails and -1 is returned.
    return unlink(from) == 0 ? 0 : -1;
}

// fsync works on a descriptor opened for reading, so no write access to the path is needed. flags
// adds O_DIRECTORY when a folder is expected.
static int flush_by_path(const char *path, int flags) {
    int fd = open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | flags);
    if (fd < 0) return -1;
    int r;
    do r = fsync(fd);
    while (r != 0 && errno == EINTR);
    int e = errno;
    close(fd);
    errno = e;
    return r == 0 ? 0 : -1;
}

// Flushes the whole file system that holds path, not just that file.
int ks_sys_flush_volume(const char *path) {
    int fd = open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    int r = syncfs(fd);
    int e = errno;
    close(fd);
    errno = e;
    return r == 0 ? 0 : -1;
}

int ks_sys_flush_file(const char *path) { return flush_by_path(path, 0); }

// Flushing a file does not make its name durable: after creating or renaming one, its folder needs
// a flush too.
int ks_sys_flush_dir(const char *path) { return flush_by_path(path, O_DIRECTORY); }

// Returns the descriptor that holds the lock, -2 when someone else holds it, or -1 on an error. It
// never waits for the holder.
int ks_sys_lock_take(const char *path) {
    // A holder may remove the file before it lets go: whoever locked the
    // removed file retries on the one standing at the path now.
    for (int tries = 0; tries < 16; tries++) {
        int fd = open(path, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) return -1;
        int r;
        do r = flock(fd, LOCK_EX | LOCK_NB);
        while (r != 0 && errno == EINTR);
        if (r != 0) {
            int e = errno;
            close(fd);
            errno = e;
            return e == EWOULDBLOCK ? -2 : -1;
        }
        struct stat held, named;
        // The lock counts only if the path still names the locked file. Comparing device and inode
        // shows whether it was removed or replaced between the open and the lock.
        if (fstat(fd, &held) == 0 && lstat(path, &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino)
            return fd;
        close(fd);
    }
    errno = EAGAIN;
    return -1;
}

// Closing drops the lock and leaves the file in place, as long as no duplicate of the descriptor
// is open.
void ks_sys_lock_drop(int fd) {
    if (fd >= 0) close(fd);
}

void ks_sys_lock_release(const char *path, int fd) {
    if (fd < 0) return;
    struct stat held, named;
    // Removed while still locked and only if the path names the held file; unlinking after the
    // close could take away a file someone else has locked since.
    if (path && fstat(fd, &held) == 0 && lstat(path, &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino)
        unlink(path);
    close(fd);
}

// --- UDP sockets -------------------------------------------------------------

static_assert(sizeof(sockaddr_storage) == KS_SYS_ADDR_MAX, "address storage");

// The socket never blocks, which is why ks_sys_udp_recv has a result for nothing waiting.
int ks_sys_udp_open(int family) {
    int af = family == KS_SYS_INET6 ? AF_INET6 : AF_INET;
    int s = socket(af, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_UDP);
    if (s < 0) return -1;
    if (af == AF_INET6) {
        // The default follows net.ipv6.bindv6only: say it explicitly.
        int off = 0;
        // With the option off, one IPv6 socket also carries IPv4 traffic, whose peers show up as
        // mapped addresses.
        if (setsockopt(s, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off) != 0) {
            close(s);
            return -1;
        }
    }
    return s;
}

// Port 0 lets the kernel choose a free one; ks_sys_udp_port then tells which.
int ks_sys_udp_bind_any(int sock, int family, int port) {
    if (port < 0 || port > 65535) return -1;
    if (family == KS_SYS_INET6) {
        sockaddr_in6 a;
        memset(&a, 0, sizeof a);
        a.sin6_family = AF_INET6;
        a.sin6_addr = in6addr_any;
        a.sin6_port = htons((uint16_t)port);
        return bind(sock, (const sockaddr *)&a, sizeof a) == 0 ? 0 : -1;
    }
    sockaddr_in a;
    memset(&a, 0, sizeof a);
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    a.sin_port = htons((uint16_t)port);
    return bind(sock, (const sockaddr *)&a, sizeof a) == 0 ? 0 : -1;
}

static int own_address(int sock, sockaddr_storage *a) {
    socklen_t n = sizeof *a;
    memset(a, 0, sizeof *a);
    return getsockname(sock, (sockaddr *)a, &n) == 0 ? 0 : -1;
}

int ks_sys_udp_family(int sock) {
    sockaddr_storage a;
    if (own_address(sock, &a) != 0) return 0;
    return a.ss_family == AF_INET6 ? KS_SYS_INET6 : a.ss_family == AF_INET ? KS_SYS_INET4 : 0;
}

int ks_sys_udp_port(int sock) {
    sockaddr_storage a;
    if (own_address(sock, &a) != 0) return -1;
    // The length follows the family because plain_of checks it against that family's structure.
    return ks_sys_addr_port(&a, a.ss_family == AF_INET6 ? (int)sizeof(sockaddr_in6) : (int)sizeof(sockaddr_in));
}

// Success means the whole datagram was handed over. A full send buffer also gives -1, as the
// socket does not wait.
int ks_sys_udp_send(int sock, const void *data, size_t size, const void *addr, int addr_len) {
    if (sock < 0 || addr_len <= 0 || addr_len > KS_SYS_ADDR_MAX) return -1;
    ssize_t n;
    do n = sendto(sock, data, size, MSG_NOSIGNAL, (const sockaddr *)addr, (socklen_t)addr_len);
    while (n < 0 && errno == EINTR);
    return n == (ssize_t)size ? 0 : -1;
}

// No packet is sent: this fixes the peer, and the kernel then delivers only datagrams from it.
int ks_sys_udp_connect(int sock, const void *addr, int addr_len) {
    if (sock < 0 || addr_len <= 0 || addr_len > KS_SYS_ADDR_MAX) return -1;
    int rc;
    do rc = connect(sock, (const sockaddr *)addr, (socklen_t)addr_len);
    while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : -1;
}

// Returns the datagram's size, where 0 is a valid empty one, -1 when nothing is waiting and -2 on
// an error. addr needs room for KS_SYS_ADDR_MAX bytes; a datagram longer than size is cut.
int64_t ks_sys_udp_recv(int sock, void *buf, size_t size, void *addr, int *addr_len) {
    for (;;) {
        sockaddr_storage from;
        socklen_t n = sizeof from;
        memset(&from, 0, sizeof from);
        ssize_t got = recvfrom(sock, buf, size, 0, (sockaddr *)&from, &n);
        if (got >= 0) {
            if (n > sizeof from) n = sizeof from;
            memcpy(addr, &from, n);
            *addr_len = (int)n;
            return (int64_t)got;
        }
        if (errno == EINTR) continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? -1 : -2;
    }
}

int ks_sys_udp_route_ipv4(int sock, const char *literal, int port, char *text, size_t size) {
    sockaddr_in a;
    memset(&a, 0, sizeof a);
    a.sin_family = AF_INET;
    a.sin_port = htons((uint16_t)port);
    if (inet_pton(AF_INET, literal, &a.sin_addr) != 1) return -1;
    // Connecting a UDP socket sends nothing but makes the kernel choose a route and with it a
    // local address, which own_address then reads. The socket stays connected afterwards.
    if (connect(sock, (const sockaddr *)&a, sizeof a) != 0) return -1;
    sockaddr_storage own;
    if (own_address(sock, &own) != 0 || own.ss_family != AF_INET) return -1;
    return inet_ntop(AF_INET, &((const sockaddr_in *)&own)->sin_addr, text, (socklen_t)size) ? 0 : -1;
}

// Accepts numeric addresses only and never asks a name server. An IPv6 literal is refused when the
// socket family is IPv4.
int ks_sys_addr_literal(const char *host, int port, int family, void *out, int *out_len) {
    in_addr v4;
    in6_addr v6;
    if (port < 0 || port > 65535) return -1;
    if (inet_pton(AF_INET, host, &v4) == 1) {
        if (family == KS_SYS_INET6) {
            sockaddr_in6 a;
            memset(&a, 0, sizeof a);
            a.sin6_family = AF_INET6;
            a.sin6_port = htons((uint16_t)port);
            // Builds the IPv4-mapped form an IPv6 socket needs: ten zero bytes, two of 0xff, then
            // the four IPv4 bytes. plain_of undoes it.
            a.sin6_addr.s6_addr[10] = 0xff;
            a.sin6_addr.s6_addr[11] = 0xff;
            memcpy(&a.sin6_addr.s6_addr[12], &v4, 4);
            memcpy(out, &a, sizeof a);
            *out_len = (int)sizeof a;
            return 0;
        }
        sockaddr_in a;
        memset(&a, 0, sizeof a);
        a.sin_family = AF_INET;
        a.sin_port = htons((uint16_t)port);
        a.sin_addr = v4;
        memcpy(out, &a, sizeof a);
        *out_len = (int)sizeof a;
        return 0;
    }
    if (family == KS_SYS_INET6 && inet_pton(AF_INET6, host, &v6) == 1) {
        sockaddr_in6 a;
        memset(&a, 0, sizeof a);
        a.sin6_family = AF_INET6;
        a.sin6_port = htons((uint16_t)port);
        a.sin6_addr = v6;
        memcpy(out, &a, sizeof a);
        *out_len = (int)sizeof a;
        return 0;
    }
    return -1;
}

// May block while the name is resolved. The first result is taken and the rest are ignored.
int ks_sys_addr_lookup(const char *host, int port, int family, void *out, int *out_len) {
    if (port < 0 || port > 65535) return -1;
    char service[16];
    snprintf(service, sizeof service, "%d", port);
    addrinfo hints;
    memset(&hints, 0, sizeof hints);
    // Without a socket type the list would repeat each address once per type.
    hints.ai_socktype = SOCK_DGRAM;
    if (family == KS_SYS_INET6) {
        hints.ai_family = AF_INET6;
        // Asks for the IPv6 addresses and also for the IPv4 ones in mapped form, so an IPv6 socket
        // can reach hosts that have only IPv4.
        hints.ai_flags = AI_V4MAPPED | AI_ALL;
    } else {
        hints.ai_family = AF_INET;
    }
    addrinfo *res = nullptr;
    if (getaddrinfo(host, service, &hints, &res) != 0 || !res) return -1;
    int ok = res->ai_addrlen > 0 && res->ai_addrlen <= (socklen_t)KS_SYS_ADDR_MAX;
    if (ok) {
        memcpy(out, res->ai_addr, res->ai_addrlen);
        *out_len = (int)res->ai_addrlen;
    }
    freeaddrinfo(res);
    return ok ? 0 : -1;
}

// The address in one comparable form: IPv4-mapped IPv6 as plain IPv4.
struct plain_addr {
    int family;
    // IPv4 uses the first 4 bytes and the rest stay 0; IPv6 uses all 16.
    uint8_t bytes[16];
    // In host byte order.
    uint16_t port;
    // The interface of a link-local IPv6 address, otherwise 0. The same link-local address on two
    // interfaces means two different hosts.
    uint32_t scope;
};

static int plain_of(const void *addr, int len, plain_addr *p) {
    memset(p, 0, sizeof *p);
    sockaddr_storage a;
    if (len < (int)sizeof(sa_family_t) || len > KS_SYS_ADDR_MAX) return -1;
    memset(&a, 0, sizeof a);
    // Copied into aligned storage because addr may point at plain bytes.
    memcpy(&a, addr, (size_t)len);
    if (a.ss_family == AF_INET && len >= (int)sizeof(sockaddr_in)) {
        const sockaddr_in *v4 = (const sockaddr_in *)&a;
        p->family = AF_INET;
        memcpy(p->bytes, &v4->sin_addr, 4);
        p->port = ntohs(v4->sin_port);
        return 0;
    }
    if (a.ss_family == AF_INET6 && len >= (int)sizeof(sockaddr_in6)) {
        const sockaddr_in6 *v6 = (const sockaddr_in6 *)&a;
        p->port = ntohs(v6->sin6_port);
        if (IN6_IS_ADDR_V4MAPPED(&v6->sin6_addr)) {
            p->family = AF_INET;
            memcpy(p->bytes, &v6->sin6_addr.s6_addr[12], 4);
            return 0;
        }
        p->family = AF_INET6;
        memcpy(p->bytes, &v6->sin6_addr, 16);
        if (IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr)) p->scope = v6->sin6_scope_id;
        return 0;
    }
    return -1;
}

// Call it before binding: address reuse matters at the moment of the bind.
int ks_sys_udp_share(int sock) {
    int on = 1;
    if (setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0) return -1;
    return setsockopt(sock, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) == 0 ? 0 : -1;
}

int ks_sys_addr_ipv4(const void *addr, int len, uint8_t out[4]) {
    plain_addr p;
    if (plain_of(addr, len, &p) != 0 || p.family != AF_INET) return -1;
    memcpy(out, p.bytes, 4);
    return 0;
}

// Ports are ignored. An address that cannot be read matches nothing, not even itself.
int ks_sys_addr_same_host(const void *a, int a_len, const void *b, int b_len) {
    plain_addr x, y;
    if (plain_of(a, a_len, &x) != 0 || plain_of(b, b_len, &y) != 0) return 0;
    return x.family == y.family && x.scope == y.scope && memcmp(x.bytes, y.bytes, x.family == AF_INET ? 4 : 16) == 0;
}

// For IPv6 the first 8 bytes, the usual 64-bit network part, must agree; for IPv4 the whole
// address must.
int ks_sys_addr_same_site(const void *a, int a_len, const void *b, int b_len) {
    plain_addr x, y;
    if (plain_of(a, a_len, &x) != 0 || plain_of(b, b_len, &y) != 0) return 0;
    return x.family == y.family && x.scope == y.scope && memcmp(x.bytes, y.bytes, x.family == AF_INET ? 4 : 8) == 0;
}

int ks_sys_addr_same(const void *a, int a_len, const void *b, int b_len) {
    return ks_sys_addr_same_host(a, a_len, b, b_len) && ks_sys_addr_port(a, a_len) == ks_sys_addr_port(b, b_len);
}

int ks_sys_addr_port(const void *addr, int len) {
    plain_addr p;
    return plain_of(addr, len, &p) == 0 ? p.port : -1;
}

int ks_sys_addr_text(const void *addr, int len, char *buf, size_t size) {
    plain_addr p;
    char host[INET6_ADDRSTRLEN];
    if (!buf || size == 0) return -1;
    // Leaves a printable text in buf even when the address turns out to be unreadable.
    snprintf(buf, size, "?");
    if (plain_of(addr, len, &p) != 0 || !inet_ntop(p.family, p.bytes, host, sizeof host)) return -1;
    // The brackets keep the colons of an IPv6 address apart from the one before the port.
    int n = snprintf(buf, size, p.family == AF_INET6 ? "[%s]:%u" : "%s:%u", host, (unsigned)p.port);
    return n > 0 && (size_t)n < size ? 0 : -1;
}

void ks_sys_udp_close(int sock) {
    if (sock >= 0) close(sock);
}

// Counts from an arbitrary start and does not jump when the wall clock is set, so only differences
// mean something. 2 s and 345678901 ns give 2345.
uint64_t ks_sys_clock_ms(void) {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (uint64_t)t.tv_sec * 1000u + (uint64_t)t.tv_nsec / 1000000u;
}

// getrandom may return less than asked for large requests or after a signal, so the loop goes on
// until the buffer is full. On -1 its content must not be used.
int ks_sys_random(void *buf, size_t size) {
    uint8_t *p = (uint8_t *)buf;
    while (size > 0) {
        ssize_t n = getrandom(p, size, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return -1;
        p += n;
        size -= (size_t)n;
    }
    return 0;
}
