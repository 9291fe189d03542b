// Reads files out of an image of the Xbox disc in its XDVDFS file system
// without extracting the whole image: finds the volume wherever it lies in
// the image, looks paths up, copies single files and walks folders. Every
// image position is 64-bit. Sectors are 2048 bytes, counted from the volume
// base (the image offset at which the game partition begins).
#pragma once
#include <stddef.h>
#include <stdint.h>

struct xdvdfs_image {
    int fd;
    uint64_t base;         // image offset of the volume
    uint64_t size;         // image size in bytes
    uint32_t root_sector;  // the root directory table
    uint32_t root_size;
    // While opening: the furthest end of a volume descriptor's data that lay
    // past the image's end (0 none), the mark of an image cut short.
    uint64_t cut_end;
};

// One decoded directory entry.
struct xdvdfs_ent {
    uint16_t left, right;  // links in 4-byte units; 0 or 0xFFFF mean none
    uint32_t sector;
    uint32_t size;
    uint8_t attr;          // 0x10 marks a folder
    uint8_t name_len;
    char name[256];
};

// What callers receive of an entry.
struct xdvdfs_file {
    uint32_t sector;
    uint32_t size;
    uint32_t folder;  // 1 for a folder
    char name[256];
};

// Called for each entry of a walk with its path; non-zero stops the walk.
typedef int (*xdvdfs_walk_fn)(const char *path, const xdvdfs_file *file, void *user);

// A new image record, or null with the message set.
xdvdfs_image *ks_xdvdfs_open(const char *path, char *err, size_t err_size);
void ks_xdvdfs_close(xdvdfs_image *img);  // null is ignored
// 0 found (out filled), 1 no such path (no message), -1 error. The path is
// "/"-separated; names match without regard to case.
int ks_xdvdfs_find(xdvdfs_image *img, const char *path, xdvdfs_file *out, char *err, size_t err_size);
// 0 when the file's bytes lie inside the image; -1 with "Xbox file runs past
// the end of the image: the image is cut short (N of M bytes)".
int ks_xdvdfs_within(const xdvdfs_image *img, const xdvdfs_file *file, char *err, size_t err_size);
// Copies the file's bytes to a new host file: 0 or -1.
int ks_xdvdfs_save(xdvdfs_image *img, const xdvdfs_file *file, const char *host_path, char *err,
                   size_t err_size);
// Walks a folder ("" for the root): every entry in name order, a folder's
// contents right after it. 0 when complete or stopped by the callback, 1 when
// the folder does not exist or is not a folder, -1 on an error.
int ks_xdvdfs_walk(xdvdfs_image *img, const char *folder, xdvdfs_walk_fn fn, void *user, char *err,
                   size_t err_size);
