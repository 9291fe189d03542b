// The user's source (a disc image, an archive or a file of an extracted disc)
// and the game archive at play time are read through these: open, status, and
// reads at a given offset that never touch a shared file position.
#pragma once
#include <stdint.h>

enum { KS_SOURCE_OTHER = 0, KS_SOURCE_FILE = 1, KS_SOURCE_DIR = 2 };
struct ks_source_status {
    int kind;       // KS_SOURCE_*
    uint64_t size;  // bytes
};

// A path "/proc/self/fd/N" names the already open descriptor N: its status is
// read from it, and opening gives a duplicate rewound to the start.

// A readable, close-on-exec descriptor, or a negative value.
int ks_open_source(const char *path);
// 0 with the status filled (links followed), or -1.
int ks_stat_source(const char *path, ks_source_status *status);
// The system's text for why this thread's last failed ks_open_source or
// ks_stat_source failed ("No such file or directory", "Permission denied").
const char *ks_source_error(void);
// Up to count bytes at offset: the number read, 0 at the end, -1 for a bad
// descriptor or a read error. Safe from several threads on one descriptor.
int64_t ks_pread(int fd, void *buf, uint32_t count, uint64_t offset);
