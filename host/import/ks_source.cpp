#include "host/import/ks_source.h"

#include <errno.h>
#include <string.h>

#include "host/ks_sys.h"

static const char k_fd_prefix[] = "/proc/self/fd/";

// The descriptor number of a "/proc/self/fd/N" path, -1 for any other path
// (also for a number that is empty, not all digits or too large).
static int fd_of_path(const char *path) {
    size_t plen = sizeof k_fd_prefix - 1;
    if (strncmp(path, k_fd_prefix, plen) != 0) return -1;
    const char *p = path + plen;
    if (!*p) return -1;
    int64_t n = 0;
    for (; *p; p++) {
        if (*p < '0' || *p > '9') return -1;
        n = n * 10 + (*p - '0');
        if (n > 0x7FFFFFFF) return -1;
    }
    return (int)n;
}

static int is_fd_path(const char *path) {
    return strncmp(path, k_fd_prefix, sizeof k_fd_prefix - 1) == 0;
}

// Why the last open or status of a source failed on this thread: each import
// runs on one thread, and its message is made right after the failure.
static thread_local int s_error;

static int failed(int err) {
    s_error = err;
    return -1;
}

const char *ks_source_error(void) { return ks_sys_error_text(s_error); }

int ks_open_source(const char *path) {
    if (!path) return failed(EINVAL);
    if (!is_fd_path(path)) {
        int fd = ks_sys_open_read(path);
        return fd >= 0 ? fd : failed(ks_sys_errno());
    }
    int fd = fd_of_path(path);
    if (fd < 0) return failed(EBADF);
    int dup = ks_sys_dup(fd);
    if (dup < 0) return failed(ks_sys_errno());
    // The duplicate shares the original's position; every later read names
    // its offset, so only the rewind's success matters (a pipe fails it).
    if (ks_sys_seek(dup, 0, KS_SYS_SEEK_SET) != 0) {
        int e = ks_sys_errno();
        ks_sys_close(dup);
        return failed(e);
    }
    return dup;
}

int ks_stat_source(const char *path, ks_source_status *status) {
    if (!path || !status) return failed(EINVAL);
    ks_sys_file_info info;
    int r;
    if (is_fd_path(path)) {
        int fd = fd_of_path(path);
        if (fd < 0) return failed(EBADF);
        r = ks_sys_fstat(fd, &info);
    } else {
        r = ks_sys_stat(path, &info);
    }
    if (r != 0) return failed(ks_sys_errno());
    status->kind = info.kind == KS_SYS_KIND_FILE  ? KS_SOURCE_FILE
                   : info.kind == KS_SYS_KIND_DIR ? KS_SOURCE_DIR
                                                  : KS_SOURCE_OTHER;
    status->size = info.size;
    return 0;
}

int64_t ks_pread(int fd, void *buf, uint32_t count, uint64_t offset) {
    if (fd < 0 || (!buf && count > 0)) return -1;
    return ks_sys_pread(fd, buf, count, offset);
}
