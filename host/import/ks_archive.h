// Reads zip and 7z archives of the Xbox disc (or of a disc image): lists the
// members under safe names and extracts the members a caller maps to target
// files, under size caps. Also the subsystem's two folder operations.
#pragma once
#include <stddef.h>
#include <stdint.h>

// Caps of an extraction: one member's bytes, all members' bytes together, and
// the number of files written. The disc's files an import takes are the game
// archive, its music, the executable and the font and shader trees: a few
// dozen, so the count is far above any real disc yet keeps an archive of
// countless empty members from filling the folder.
struct ks_archive_caps {
    uint64_t member_bytes;
    uint64_t total_bytes;
    uint32_t files;
};
static const uint64_t KS_ARCHIVE_MEMBER_CAP = 0x400000000ull;  // 16 GiB
static const uint64_t KS_ARCHIVE_TOTAL_CAP = 0x100000000ull;   // 4 GiB
static const uint32_t KS_ARCHIVE_FILES_CAP = 16384;

// Member names reach callers reduced to a safe relative name: "/"-separated,
// no "." components, at most 1023 characters, in UTF-8 (a name the archive
// stores in another form that is not UTF-8 passes as its raw bytes). A name that begins with a
// separator, holds a ".." component, a drive colon or a control character, or
// reduces to nothing refuses the whole archive.

// Called per member in archive order; non-zero ends the listing with 0.
typedef int (*ks_archive_visit_fn)(const char *name, int folder, uint64_t size, void *user);
// Names a member's target: negative aborts, 0 skips, positive extracts to the
// path written into target (target_size characters, empty on entry);
// KS_ARCHIVE_WORK_FILE extracts a file the caller only works from (and
// removes), which the count leaves out.
enum { KS_ARCHIVE_WORK_FILE = 2 };
typedef int (*ks_archive_map_fn)(const char *name, int folder, char *target, size_t target_size, void *user);
typedef void (*ks_archive_progress_fn)(const char *name, void *user);

// Lists the archive (fn may be null: names are only checked); 0 or -1.
int ks_archive_visit(const char *path, ks_archive_visit_fn fn, void *user, char *err, size_t err_size);
// Extracts the mapped files; count (may be null) receives how many, work
// files left out. 0 or -1;
// whole members written before a failure stay, a partly written one is removed.
// A member that holds other than the size its header declares is refused as
// soon as it shows (more bytes: at once, before they are written).
int ks_archive_export(const char *path, ks_archive_map_fn map, void *user, ks_archive_progress_fn progress,
                      void *progress_user, uint32_t *count, char *err, size_t err_size);
// The same with chosen caps (ks_archive_export passes the three above).
int ks_archive_export_capped(const char *path, ks_archive_map_fn map, void *user, ks_archive_progress_fn progress,
                             void *progress_user, uint32_t *count, const ks_archive_caps *caps, char *err,
                             size_t err_size);

// Creates the folder and its parents ("/" separates); existing folders are
// fine. err may be null. 0 or -1.
int ks_mkdir_p(const char *path, char *err, size_t err_size);
// Removes a tree, never following links, only when the path is absolute and
// its resolved form lies under "/tmp/" or contains "/.import-tmp". The tree is
// removed relative to descriptors of its folders (ks_sys_remove_tree), so a
// folder exchanged for a link while it runs leads nowhere, and nothing on
// another file system is removed. 0 (also when nothing is there), -1 when
// refused or failed.
int ks_rm_rf(const char *path);
