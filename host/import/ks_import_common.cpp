#include "host/import/ks_import_common.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "host/ks_sys.h"

int ks_import_fail(char *err, size_t size, const char *fmt, ...) {
    if (!err || size == 0) return -1;
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(err, size, fmt, ap);
    va_end(ap);
    return -1;
}

int ks_import_join(char *out, size_t size, const char *folder, const char *rel) {
    if (!out || size == 0) return -1;
    out[0] = 0;
    if (!folder || !rel) return -1;
    size_t flen = strlen(folder), rlen = strlen(rel);
    int sep = flen > 0 && folder[flen - 1] != '/' && folder[flen - 1] != '\\';
    size_t total = flen + (size_t)sep + rlen;
    if (total > KS_IMPORT_PATH_MAX || total >= size) return -1;
    memcpy(out, folder, flen);
    if (sep) out[flen] = '/';
    memcpy(out + flen + sep, rel, rlen + 1);
    return 0;
}

void *ks_import_buffer(size_t size) {
    size_t rounded = (size + 4095) / 4096 * 4096;
    return aligned_alloc(4096, rounded ? rounded : 4096);
}

static const uint32_t COPY_BLOCK = 256 * 1024;

static int copy_buffered(int in, uint64_t in_off, int out, uint64_t len, int *err_no) {
    uint8_t *buf = (uint8_t *)ks_import_buffer(COPY_BLOCK);
    if (!buf) return KS_COPY_MEMORY;
    int r = 0;
    for (uint64_t done = 0; done < len && r == 0;) {
        uint32_t want = len - done < COPY_BLOCK ? (uint32_t)(len - done) : COPY_BLOCK;
        int64_t n = ks_sys_pread(in, buf, want, in_off + done);
        if (n <= 0) {
            *err_no = n < 0 ? ks_sys_errno() : 0;
            r = KS_COPY_READ;
        } else if (ks_sys_write(out, buf, (size_t)n) < 0) {
            *err_no = ks_sys_errno();
            r = KS_COPY_WRITE;
        }
        done += n > 0 ? (uint64_t)n : 0;
    }
    free(buf);
    return r;
}

int ks_import_copy(int in, uint64_t in_off, int out, uint64_t out_off, uint64_t len, int *err_no) {
    *err_no = 0;
    int64_t n = ks_sys_copy_range(in, in_off, out, out_off, len);
    if (n >= 0 && (uint64_t)n == len) return 0;
    if (n >= 0 && (uint64_t)n < len) return KS_COPY_READ;  // the source ended early
    // Refused, or failed part-way: the whole range again through the buffer,
    // whose reads and writes are told apart when one of them fails. The
    // kernel's copy names its offsets, so the file position is still out's start.
    if (ks_sys_seek(out, (int64_t)out_off, KS_SYS_SEEK_SET) < 0) {
        *err_no = ks_sys_errno();
        return KS_COPY_WRITE;
    }
    return copy_buffered(in, in_off, out, len, err_no);
}

const char *ks_import_reason(int err_no) { return err_no ? ks_sys_error_text(err_no) : "the file ended early"; }
