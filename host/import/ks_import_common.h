// Rules every reader and writer of the disc import shares: results are 0 or
// -1 with one message in the caller's buffer (cut to fit), and paths are
// joined one way everywhere.
#pragma once
#include <stddef.h>
#include <stdint.h>

// Longest path the import builds (characters, the terminator not counted) and
// longest relative name inside it.
enum { KS_IMPORT_PATH_MAX = 4095, KS_IMPORT_REL_MAX = 1023 };

// Writes the formatted message into err; a null buffer or a size of 0 is
// ignored. A message too long for the buffer keeps its beginning and its end
// (where the reason is) around "..." (below 64 bytes it is just cut). Always
// returns -1, so a failure reads "return ks_import_fail(...)".
int ks_import_fail(char *err, size_t size, const char *fmt, ...) __attribute__((format(printf, 3, 4)));

// Joins folder and rel with one "/" unless the folder already ends in "/" or
// "\" (an empty folder gives rel alone). 0, or -1 when the result would pass
// KS_IMPORT_PATH_MAX characters or not fit in out (then out is empty).
int ks_import_join(char *out, size_t size, const char *folder, const char *rel);

// A block buffer for file copies, aligned to a page (free with free()): the
// kernel's copies between the page cache and a buffer that is not even
// cache-line aligned run at a fraction of the speed. Null when out of memory.
void *ks_import_buffer(size_t size);

// Copies len bytes of in, from in_off, to out at out_off: inside the kernel
// where the file systems allow it, else through a page-aligned block. 0, or
// the side that failed (KS_COPY_READ: a read error, or the source ended early
// with *err_no 0; KS_COPY_WRITE) with the system's error number in *err_no.
enum { KS_COPY_READ = 1, KS_COPY_WRITE = 2, KS_COPY_MEMORY = 3 };
int ks_import_copy(int in, uint64_t in_off, int out, uint64_t out_off, uint64_t len, int *err_no);

// The reason appended to a message: the system's text for err_no, or "the
// file ended early" for 0.
const char *ks_import_reason(int err_no);
