#include "host/import/ks_stage.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "host/import/ks_archive.h"
#include "host/ks_sys.h"

typedef char path_buf[KS_IMPORT_PATH_MAX + 1];

// Everything an import produces, relative to "data". Each is replaced whole:
// after a switch-over each one is exactly what the new import wrote, or
// absent when it wrote none.
static const char *const k_entries[] = {
    "afs/KSEMBRXB.AFS", "afs/files", "afs/index", "audio/KRV_E_OP.aix", "audio/sdbk",
    "xbe/image.bin",    "fonts",     "shaders/nv2a", "manifest",
};
enum { ENTRIES = sizeof k_entries / sizeof k_entries[0] };

static const char k_tmp[] = ".import-tmp";
static const char k_marker[] = "switch";
static const char k_marker_new[] = "switch.new";
static const char k_marker_head[] = "ksembr-switch 1";
static const char k_marker_end[] = "end";

static int exists(const char *path) {
    ks_sys_file_info info;
    return ks_sys_lstat(path, &info) == 0;
}

static int join3(char *out, const char *a, const char *b, const char *c) {
    path_buf mid;
    return ks_import_join(mid, sizeof mid, a, b) == 0 && ks_import_join(out, sizeof(path_buf), mid, c) == 0 ? 0 : -1;
}

// The three places of one entry: in use, staged, and set aside.
struct entry_paths {
    path_buf cur, next, old;
};

static int entry_paths_of(const ks_stage *s, int i, entry_paths *p) {
    if (ks_import_join(p->cur, sizeof p->cur, s->data, k_entries[i]) != 0 ||
        ks_import_join(p->next, sizeof p->next, s->stage, k_entries[i]) != 0 ||
        join3(p->old, s->tmp, "old", k_entries[i]) != 0)
        return -1;
    return 0;
}

// Fills the folders of a stage record from an absolute data folder.
static int stage_paths(ks_stage *s, const char *data_abs) {
    if (snprintf(s->data, sizeof s->data, "%s", data_abs) >= (int)sizeof s->data) return -1;
    if (ks_import_join(s->tmp, sizeof s->tmp, s->data, k_tmp) != 0) return -1;
    return ks_import_join(s->stage, sizeof s->stage, s->tmp, "stage");
}

static int rename_or_fail(const char *from, const char *to, const char *entry, char *err, size_t err_size) {
    if (ks_sys_rename(from, to) == 0) return 0;
    return ks_import_fail(err, err_size, "cannot put data/%s in place: %s", entry, ks_sys_error_text(ks_sys_errno()));
}

// ---- the marker ----

// 1 with listed[] filled, 0 when there is no marker, -1 when it is unusable.
static int read_marker(const ks_stage *s, int listed[ENTRIES]) {
    path_buf path;
    if (ks_import_join(path, sizeof path, s->tmp, k_marker) != 0) return -1;
    FILE *f = fopen(path, "rbe");
    if (!f) return exists(path) ? -1 : 0;
    memset(listed, 0, sizeof(int) * ENTRIES);
    char line[256];
    int head = 0, end = 0;
    while (!end && fgets(line, sizeof line, f)) {
        line[strcspn(line, "\n")] = 0;
        if (!head) {
            head = strcmp(line, k_marker_head) == 0 ? 1 : -1;
            if (head < 0) break;
            continue;
        }
        if (strcmp(line, k_marker_end) == 0) end = 1;
        for (int i = 0; i < ENTRIES; i++)
            if (strcmp(line, k_entries[i]) == 0) listed[i] = 1;
    }
    fclose(f);
    return head == 1 && end ? 1 : -1;
}

// Written beside its place, then renamed into place: a marker is either
// whole or not there. It is not flushed to the disk: a kill leaves the page
// cache as it was, and a flush here would wait for every byte the import
// wrote.
static int write_marker(const ks_stage *s, const int listed[ENTRIES], char *err, size_t err_size) {
    path_buf tmp_path, path;
    if (ks_import_join(tmp_path, sizeof tmp_path, s->tmp, k_marker_new) != 0 ||
        ks_import_join(path, sizeof path, s->tmp, k_marker) != 0)
        return ks_import_fail(err, err_size, "the install path is too long");
    char text[512];
    int len = snprintf(text, sizeof text, "%s\n", k_marker_head);
    for (int i = 0; i < ENTRIES; i++)
        if (listed[i]) len += snprintf(text + len, sizeof text - (size_t)len, "%s\n", k_entries[i]);
    len += snprintf(text + len, sizeof text - (size_t)len, "%s\n", k_marker_end);
    int fd = ks_sys_open_create(tmp_path);
    int bad = fd < 0 || ks_sys_write(fd, text, (size_t)len) < 0;
    int e = bad ? ks_sys_errno() : 0;
    if (fd >= 0 && ks_sys_close_checked(fd) != 0 && !bad) {
        bad = 1;
        e = ks_sys_errno();
    }
    if (!bad && ks_sys_rename(tmp_path, path) != 0) {
        bad = 1;
        e = ks_sys_errno();
    }
    if (bad) {
        ks_sys_unlink(tmp_path);
        return ks_import_fail(err, err_size, "cannot write %s: %s", path, ks_sys_error_text(e));
    }
    return 0;
}

static void remove_marker(const ks_stage *s) {
    path_buf path;
    if (ks_import_join(path, sizeof path, s->tmp, k_marker) == 0) ks_sys_unlink(path);
}

// ---- moving entries ----

// One entry forward: the one in use aside, the staged one in place. Safe to
// repeat from any state a kill leaves between these renames.
static int step_forward(const ks_stage *s, int i, int listed, char *err, size_t err_size) {
    entry_paths p;
    if (entry_paths_of(s, i, &p) != 0) return ks_import_fail(err, err_size, "the install path is too long");
    if (exists(p.next)) {
        if (exists(p.cur)) {
            if (exists(p.old)) return ks_import_fail(err, err_size, "cannot put data/%s in place: %s", k_entries[i],
                                                     "an earlier copy is in the way");
            if (rename_or_fail(p.cur, p.old, k_entries[i], err, err_size) != 0) return -1;
        }
        return rename_or_fail(p.next, p.cur, k_entries[i], err, err_size);
    }
    // Not staged: either already in place, or the new data has none, and
    // then the earlier one goes too.
    if (!listed && exists(p.cur) && !exists(p.old)) return rename_or_fail(p.cur, p.old, k_entries[i], err, err_size);
    return 0;
}

// One entry back to how it was before the switch-over began.
static int step_back(const ks_stage *s, int i, int listed) {
    entry_paths p;
    if (entry_paths_of(s, i, &p) != 0) return -1;
    if (exists(p.old)) {
        if (exists(p.cur) && ks_sys_rename(p.cur, p.next) != 0) return -1;
        return ks_sys_rename(p.old, p.cur);
    }
    if (listed && exists(p.cur) && !exists(p.next)) return ks_sys_rename(p.cur, p.next);
    return 0;
}

static int forward_all(const ks_stage *s, const int listed[ENTRIES], char *err, size_t err_size) {
    for (int i = 0; i < ENTRIES; i++)
        if (step_forward(s, i, listed[i], err, err_size) != 0) return -1;
    return 0;
}

// The folders every rename needs, made before the marker, so that the
// switch-over itself is renames only (entries only disappear from "data"
// after the marker, so an entry set aside later had its place made here). Something else standing at one of
// their names is found before any folder is made.
static int make_parents(const ks_stage *s, const int listed[ENTRIES], char *err, size_t err_size) {
    for (int pass = 0; pass < 2; pass++) {
        for (int i = 0; i < ENTRIES; i++) {
            entry_paths p;
            if (entry_paths_of(s, i, &p) != 0) return ks_import_fail(err, err_size, "the install path is too long");
            char *paths[2] = {p.cur, p.old};
            for (int k = listed[i] ? 0 : 1; k < 2; k++) {
                // A place to set aside only what stands: every folder made
                // here is removed at the end, and removing a folder frees a
                // block, which a file system that discards freed blocks at
                // once (ext4 without a journal, mounted with discard) does
                // while the caller waits, behind every write still queued.
                if (k == 1 && !exists(p.cur)) continue;
                char *slash = strrchr(paths[k], '/');
                *slash = 0;
                ks_sys_file_info info;
                int r = 0;
                if (pass == 0 && ks_sys_stat(paths[k], &info) == 0 && info.kind != KS_SYS_KIND_DIR)
                    r = ks_import_fail(err, err_size, "cannot create %s: %s", paths[k], ks_sys_error_text(ENOTDIR));
                if (pass == 1) r = ks_mkdir_p(paths[k], err, err_size);
                *slash = '/';
                if (r != 0) return -1;
            }
        }
    }
    return 0;
}

static void remove_tmp(const ks_stage *s) { ks_rm_rf(s->tmp); }

// ---- the interface ----

int ks_stage_begin(const char *dir, ks_stage *s, char *err, size_t err_size) {
    memset(s, 0, sizeof *s);
    path_buf data, data_abs;
    if (ks_import_join(data, sizeof data, dir, "data") != 0)
        return ks_import_fail(err, err_size, "the install path is too long");
    s->made_data = !exists(data);
    if (ks_mkdir_p(data, err, err_size) != 0) return -1;
    if (ks_sys_realpath(data, data_abs, sizeof data_abs) != 0 || stage_paths(s, data_abs) != 0) {
        if (s->made_data) ks_sys_rmdir(data);
        return ks_import_fail(err, err_size, "the install path is too long");
    }
    if (ks_stage_recover(dir, err, err_size) != 0) return -1;
    remove_tmp(s);
    if (ks_mkdir_p(s->stage, err, err_size) != 0) {
        ks_stage_abandon(s);
        return -1;
    }
    return 0;
}

int ks_stage_commit(ks_stage *s, char *err, size_t err_size) {
    int listed[ENTRIES];
    for (int i = 0; i < ENTRIES; i++) {
        path_buf next;
        listed[i] = ks_import_join(next, sizeof next, s->stage, k_entries[i]) == 0 && exists(next);
    }
    if (make_parents(s, listed, err, err_size) != 0 || write_marker(s, listed, err, err_size) != 0) {
        remove_tmp(s);
        return -1;
    }
    int r = forward_all(s, listed, err, err_size);
    if (r != 0) {
        int back = 0;
        for (int i = ENTRIES - 1; i >= 0; i--) back |= step_back(s, i, listed[i]);
        // Not undone: the marker stays, the folder is not ready, and the next
        // start finishes the switch-over.
        if (back != 0) return -1;
    }
    remove_marker(s);
    remove_tmp(s);
    return r;
}

void ks_stage_abandon(ks_stage *s) {
    remove_tmp(s);
    if (s->made_data) ks_sys_rmdir(s->data);
}

int ks_stage_pending(const char *dir) {
    path_buf marker;
    if (!dir || join3(marker, dir, "data/.import-tmp", k_marker) != 0) return 0;
    return exists(marker);
}

int ks_stage_recover(const char *dir, char *err, size_t err_size) {
    if (!ks_stage_pending(dir)) return 0;
    path_buf data, data_abs;
    ks_stage s;
    if (ks_import_join(data, sizeof data, dir, "data") != 0 || ks_sys_realpath(data, data_abs, sizeof data_abs) != 0 ||
        stage_paths(&s, data_abs) != 0)
        return ks_import_fail(err, err_size, "the install path is too long");
    int listed[ENTRIES];
    // A marker is renamed into place whole; should one still be unreadable,
    // nothing is set aside that is not staged.
    if (read_marker(&s, listed) != 1)
        for (int i = 0; i < ENTRIES; i++) listed[i] = 1;
    if (forward_all(&s, listed, err, err_size) != 0) return -1;
    remove_marker(&s);
    remove_tmp(&s);
    return 0;
}
