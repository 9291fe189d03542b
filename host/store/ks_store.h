// The host settings database, config/host.sqlite beside the program: the
// window row, the keyboard bindings and the named settings. It belongs to the
// machine, never to the game state, and is never sent to a network peer.
//
// Results of every store function: 0 done, 1 nothing stored (no file, a file
// never written, or no such row), -1 error (arguments, opening, a damaged
// file, an SQL failure, a value out of range). Writes answer 0 or -1. Each
// call opens its own connection and closes it before returning; every write is
// one transaction.
#pragma once
#include <stddef.h>

enum {
    KS_STORE_PATH_SIZE = 4160,  // buffers of the settings folder and file paths
    KS_STORE_KEY_SIZE = 64,     // one key binding's text slot, terminator included
};

// Forms "<program folder>/config" into folder and "<program folder>/config/
// host.sqlite" into file (both KS_STORE_PATH_SIZE bytes) and makes the folder
// when it is missing. 0 done. -1 with *err 0 when the program's folder is
// unknown or the path does not fit; -1 with *err the system's error number when
// the folder cannot be made, which the caller logs in its own area with the
// folder's path (ks_sys_error_text gives the text). err may be null.
int ks_store_host_path(char *folder, char *file, int *err);
// The same below the folder dir (the program's folder, or a test's): a folder
// that cannot be made counts as a refused write, as for every settings write.
int ks_store_config_path(const char *dir, char *folder, char *file, int *err);

// The window row: mode "windowed", "borderless" or "fullscreen", width
// 320..100000, height 240..100000, aspect "4:3", "16:9" or "full" (the texts
// are the caller's to judge; the store only wants them non-empty and fitting).
int ks_store_read_window(const char *path, char *mode, size_t mode_size, int *width, int *height,
                         char *aspect, size_t aspect_size);
int ks_store_write_window(const char *path, const char *mode, int width, int height, const char *aspect);

// Key bindings by name, each an SDL scancode name. Reading clears every slot
// and fills the ones whose name has a row; 1 when the table is empty.
// Writing replaces every row by the given pairs.
int ks_store_read_keys(const char *path, const char *const *names, char (*slots)[KS_STORE_KEY_SIZE], int count);
int ks_store_write_keys(const char *path, const char *const *names, const char *const *scancodes, int count);

// Named settings ("language", "net_address", "net_delay"). A value read is
// cut to size - 1 characters and always terminated.
int ks_store_read_setting(const char *path, const char *name, char *buf, size_t size);
int ks_store_write_setting(const char *path, const char *name, const char *value);

// How many settings writes failed since start-up (a read-only folder, a full
// disk, a settings folder that cannot be made): what was changed holds only
// until the program ends.
int ks_settings_unsaved(void);

// The same for any caller, in the settings database beside the program.
// -1 also when the program's folder is unknown or the settings folder cannot be
// made (silently: the caller decides what to say).
int ks_setting_read(const char *name, char *buf, size_t size);
int ks_setting_write(const char *name, const char *value);
