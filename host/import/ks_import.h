// The import driver and the data folder's readiness: whatever the user points
// at (an extracted disc folder, a zip or 7z of it, a disc image, or a folder or
// archive holding one of these) becomes the program's data folder.
#pragma once
#include <stddef.h>
#include <stdint.h>

// The outcome of one import, owned by the caller and cleared by ks_extract.
struct import_result {
    uint32_t files;         // files written (copies, 21 banks, the image, unpacked members)
    uint32_t shaders;       // console shader files in "data/shaders/nv2a"
    uint32_t spirv;         // converted shaders; always 0 (no converter runs)
    uint32_t spirv_failed;  // always 0
    uint32_t afs_files;     // members unpacked from the game archive
    char error[512];        // the failure message; empty when none was set
    char notes[512];        // remarks on a successful import, joined by one blank
};

// Receives the relative name of each file written.
typedef void (*ks_import_progress_fn)(const char *name, void *user);
// A shader converter; the program passes none.
typedef int (*ks_shader_convert_fn)(const char *from, const char *to, char *err, size_t err_size);

// Imports source into dir's "data" folder: 0, or -1 with result->error set.
int ks_extract(const char *source, const char *dir, ks_shader_convert_fn convert, ks_import_progress_fn progress,
               void *user, import_result *result);

// 1 when the data folder under dir is ready for play, else 0 (also for null).
int ks_data_ready(const char *dir);
// 1 when all 21 sound-bank files under dir hold at least one byte, else 0.
int ks_sound_banks_ready(const char *dir);
