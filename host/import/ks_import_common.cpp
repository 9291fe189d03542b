#include "host/import/ks_import_common.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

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
