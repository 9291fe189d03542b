#include "host/import/ks_import_common.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "host/ks_sys.h"

enum { MESSAGE_ON_STACK = 16384, MIDDLE_CUT_FROM = 64 };

static int utf8_continuation(char c) { return ((unsigned char)c & 0xC0) == 0x80; }

// A message longer than the buffer loses its middle, not its end: paths come
// first and reasons last ("cannot write PATH: reason"), and a long path would
// otherwise push the reason out. The cut never splits a UTF-8 character.
static void keep_both_ends(char *err, size_t size, const char *whole, size_t len) {
    static const char k_gap[] = "...";
    size_t room = size - 1, tail = room * 2 / 3, head = room - tail - (sizeof k_gap - 1);
    while (head > 0 && utf8_continuation(whole[head])) head--;
    size_t from = len - tail;
    while (from < len && utf8_continuation(whole[from])) from++;
    memcpy(err, whole, head);
    memcpy(err + head, k_gap, sizeof k_gap - 1);
    memcpy(err + head + sizeof k_gap - 1, whole + from, len - from + 1);
}

int ks_import_fail(char *err, size_t size, const char *fmt, ...) {
    if (!err || size == 0) return -1;
    va_list ap, again;
    va_start(ap, fmt);
    va_copy(again, ap);
    char local[MESSAGE_ON_STACK];
    int n = vsnprintf(local, sizeof local, fmt, ap);
    va_end(ap);
    char *whole = local;
    if (n >= (int)sizeof local) {
        whole = (char *)malloc((size_t)n + 1);
        if (whole) vsnprintf(whole, (size_t)n + 1, fmt, again);
        else whole = local;  // the stack's part then stands for the whole
    }
    va_end(again);
    size_t len = n < 0 ? 0 : strlen(whole);
    if (n < 0) err[0] = 0;
    else if (len < size) memcpy(err, whole, len + 1);
    else if (size < MIDDLE_CUT_FROM) snprintf(err, size, "%s", whole);
    else keep_both_ends(err, size, whole, len);
    if (whole != local) free(whole);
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
