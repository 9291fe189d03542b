// An import never writes into the data folder itself. It fills a staging
// folder, "data/.import-tmp/stage", laid out like "data", and only when every
// step succeeded the switch-over moves each entry the import produces into
// place (renames inside one file system), the previous entries going to
// "data/.import-tmp/old" and then away. A marker, "data/.import-tmp/switch",
// stands from before the first rename until after the last and lists the
// entries the new data holds; while it stands the data folder is not ready,
// and the next import or start-up finishes the switch-over from it. Saves,
// settings and every other file of the data folder are never touched.
//
// The switch-over also survives a power cut: every staged file and folder
// reaches the disk before the marker is written, the marker before it is
// renamed into place, and each rename before the next one starts.
//
// One import at a time: an import holds a lock on "data/.import-lock" from
// its beginning to its end; another one into the same folder is refused at
// once and changes nothing. The lock ends with its process, so a killed
// import leaves nothing that blocks the next; an import that ends removes
// the lock file as it lets the lock go.
#pragma once
#include <stddef.h>

#include "host/import/ks_import_common.h"

struct ks_stage {
    char data[KS_IMPORT_PATH_MAX + 1];   // DIR's "data", absolute
    char tmp[KS_IMPORT_PATH_MAX + 1];    // "data/.import-tmp": work files (the executable, disc images)
    char stage[KS_IMPORT_PATH_MAX + 1];  // "data/.import-tmp/stage": the new data folder
    int made_data;                       // 1 when this import created "data"
    int lock;                            // the held lock's descriptor, -1 none
};

// Takes the lock, finishes a switch-over a killed import left, removes any
// other leftover of an earlier import, and creates the staging folder. 0, or
// -1 with a message (another import running, among others).
int ks_stage_begin(const char *dir, ks_stage *s, char *err, size_t err_size);

// Puts the staged data in place: 0, or -1 with a message and the previous
// data as it was. The temporary folder is gone and the lock let go
// afterwards either way.
int ks_stage_commit(ks_stage *s, char *err, size_t err_size);

// A failed import: removes the temporary folder, and "data" when this import
// created it and it is empty; lets the lock go.
void ks_stage_abandon(ks_stage *s);

// Removes what an import that was stopped (killed, or cut off by a power
// cut) left in DIR's "data/.import-tmp", when no import holds the lock and
// no switch-over stands (that one is finished by ks_stage_recover). For
// start-up: the stage may be as large as the disc's data.
void ks_stage_tidy(const char *dir);

// 1 when DIR's data folder holds an unfinished switch-over.
int ks_stage_pending(const char *dir);

// Finishes an unfinished switch-over of DIR's data folder under the lock: 0
// when none is left (or there was none), -1 with a message when it cannot be
// finished or another import is running.
int ks_stage_recover(const char *dir, char *err, size_t err_size);

// The platform calls a switch-over makes to write, flush and rename; tests
// put recorders or failures in their place. They answer as the platform
// layer's do (-1 with ks_sys_errno saying why).
struct ks_stage_calls {
    int (*open_create)(const char *path);  // the marker
    int (*flush_volume)(const char *path);
    int (*flush_file)(const char *path);
    int (*flush_dir)(const char *path);
    int (*rename)(const char *from, const char *to);
};
extern const ks_stage_calls ks_stage_system_calls;  // the platform layer's
// Tests and benchmarks only; null restores the platform layer's.
void ks_stage_use_calls(const ks_stage_calls *calls);
