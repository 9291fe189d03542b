// An import never writes into the data folder itself. It fills a staging
// folder, "data/.import-tmp/stage", laid out like "data", and only when every
// step succeeded the switch-over moves each entry the import produces into
// place (renames inside one file system), the previous entries going to
// "data/.import-tmp/old" and then away. A marker, "data/.import-tmp/switch",
// stands from before the first rename until after the last and lists the
// entries the new data holds; while it stands the data folder is not ready,
// and the next import or start-up finishes the switch-over from it. Saves,
// settings and every other file of the data folder are never touched.
#pragma once
#include <stddef.h>

#include "host/import/ks_import_common.h"

struct ks_stage {
    char data[KS_IMPORT_PATH_MAX + 1];   // DIR's "data", absolute
    char tmp[KS_IMPORT_PATH_MAX + 1];    // "data/.import-tmp": work files (the executable, disc images)
    char stage[KS_IMPORT_PATH_MAX + 1];  // "data/.import-tmp/stage": the new data folder
    int made_data;                       // 1 when this import created "data"
};

// Finishes a switch-over a killed import left, removes any other leftover of
// an earlier import, and creates the staging folder. 0, or -1 with a message.
int ks_stage_begin(const char *dir, ks_stage *s, char *err, size_t err_size);

// Puts the staged data in place: 0, or -1 with a message and the previous
// data as it was. The temporary folder is gone afterwards either way.
int ks_stage_commit(ks_stage *s, char *err, size_t err_size);

// A failed import: removes the temporary folder, and "data" when this import
// created it and it is empty.
void ks_stage_abandon(ks_stage *s);

// 1 when DIR's data folder holds an unfinished switch-over.
int ks_stage_pending(const char *dir);

// Finishes an unfinished switch-over of DIR's data folder: 0 when none is
// left (or there was none), -1 with a message when it cannot be finished.
int ks_stage_recover(const char *dir, char *err, size_t err_size);
