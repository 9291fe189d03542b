// Checks the game archive's table of contents and unpacks every member into
// its own file, with a text index. The host reads the archive itself at play
// time; the unpacked files are for people and tools.
#pragma once
#include <stddef.h>
#include <stdint.h>

// afs_toc, at the start of the archive (little-endian u32): "AFS\0", member
// count n (1 to 8192), n pairs {offset from the archive start, size}, then the
// name table's offset and size. The name table holds n entries of 48 bytes
// whose first 32 are the member's name (zero-ended unless 32 long).
enum {
    KS_AFS_MAX_FILES = 8192,
    KS_AFS_HEAD = 8,          // magic and count
    KS_AFS_PAIR = 8,          // offset and size of one member
    KS_AFS_NAME_ENTRY = 48,
    KS_AFS_NAME_LEN = 32,
};

// afs_index: "ksembr-afs 1\n", "files %u\n", then "%u %s %u\n" per member
// (number from 0, name, size).

typedef void (*ks_afs_progress_fn)(const char *name, void *user);

// 0 when every member was unpacked into out_dir, 1 when the file is not an
// AFS archive (no message), -1 on an error with a message. count (may be
// null) receives the members unpacked; progress (may be null) each name, in
// member order, always on the calling thread (the members themselves are
// copied on several threads).
int ks_afs_unpack(const char *archive, const char *out_dir, const char *index_path, ks_afs_progress_fn progress,
                  void *user, uint32_t *count, char *err, size_t err_size);

// Whether the archive can serve the game: 0 when it is an AFS archive whose
// table of contents lists every member the game's file table names and
// places every member inside the file, 1 when it is not an AFS archive (no
// message), -1 with a message otherwise (too few members, or a file cut short).
int ks_afs_check(const char *archive, char *err, size_t err_size);
