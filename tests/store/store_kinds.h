// The two store files seen through one small interface, so that the opening
// rules are tried on both with the same table: a record stands for one value
// (1 to 3), and each file has one other row that a write must leave alone.
#pragma once
#include <string>

struct store_kind {
    const char *name;
    const char *rel;                            // the file, under the program folder
    int (*read)(const char *path, int *value);  // store result; the record's value
    int (*write)(const char *path, int value);
    int (*write_other)(const char *path);       // writes the unrelated row
    bool (*other_intact)(const char *path);     // the unrelated row reads as written
    const char *tables[4];                      // the tables a first write creates
};

extern const store_kind k_host_kind;
extern const store_kind k_game_kind;

// Recording fakes of the store's neighbours (store_fakes.cpp): the program's
// folder that ks_exe_dir reports, and the calls of the language setting.
void store_set_program_dir(const std::string &dir);
extern int g_se_selected_calls;
extern int g_difficulty_calls;
