#include "host/import/ks_stage.h"

#include <SDL3/SDL_thread.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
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
static const char k_lock[] = ".import-lock";
static const char k_marker[] = "switch";
static const char k_marker_new[] = "switch.new";
static const char k_marker_head[] = "ksembr-switch 1";
static const char k_marker_end[] = "end";

const ks_stage_calls ks_stage_system_calls = {
    ks_sys_open_write_trunc, ks_sys_flush_volume, ks_sys_flush_file, ks_sys_flush_dir, ks_sys_rename,
};
static const ks_stage_calls *s_calls = &ks_stage_system_calls;
static int s_said_no_flush;

void ks_stage_use_calls(const ks_stage_calls *calls) { s_calls = calls ? calls : &ks_stage_system_calls; }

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

// The stage record of DIR's data folder, which is there already; data gets
// the folder as DIR names it (the lock's). -1 when a path is too long or the
// folder cannot be resolved.
static int stage_of(const char *dir, char *data, ks_stage *s) {
    path_buf data_abs;
    if (ks_import_join(data, sizeof(path_buf), dir, "data") != 0 || ks_sys_realpath(data, data_abs, sizeof data_abs) != 0)
        return -1;
    return stage_paths(s, data_abs);
}

// ---- flushing ----

// A file system that cannot flush at all (some network and user-space ones)
// leaves the import as durable as the file system is; it is said once.
static int flush_refused(const char *path, int e) {
    if (e != EINVAL && e != EOPNOTSUPP) return 0;
    if (!s_said_no_flush) {
        s_said_no_flush = 1;
        fprintf(stderr, "import: %s cannot be flushed to the disk (%s); going on without\n", path, ks_sys_error_text(e));
    }
    return 1;
}

static int flush_dir(const char *path, char *err, size_t err_size) {
    if (s_calls->flush_dir(path) == 0) return 0;
    int e = ks_sys_errno();
    if (flush_refused(path, e)) return 0;
    return ks_import_fail(err, err_size, "cannot flush %s to the disk: %s", path, ks_sys_error_text(e));
}

// The folder part of a path, in out.
static void parent_of(char *out, const char *path) {
    snprintf(out, sizeof(path_buf), "%s", path);
    char *slash = strrchr(out, '/');
    if (slash && slash != out) *slash = 0;
}

// The staged tree's files and folders by path, folders after their entries
// (they come from the user's disc: the walk keeps one path buffer, not one
// per level).
struct path_list {
    char **paths;
    int count, room;
};

static int list_add(path_list *l, const char *path) {
    if (l->count == l->room) {
        int room = l->room ? l->room * 2 : 256;
        char **grown = (char **)realloc(l->paths, sizeof(char *) * (size_t)room);
        if (!grown) return -1;
        l->paths = grown;
        l->room = room;
    }
    char *copy = strdup(path);
    if (!copy) return -1;
    l->paths[l->count++] = copy;
    return 0;
}

static void list_free(path_list *l) {
    for (int i = 0; i < l->count; i++) free(l->paths[i]);
    free(l->paths);
    memset(l, 0, sizeof *l);
}

struct tree_walk {
    path_buf path;
    path_list files, folders;
    char *err;
    size_t err_size;
};

static int walk_tree(tree_walk *w) {
    ks_sys_dir *d = ks_sys_dir_open(w->path);
    if (!d) return ks_import_fail(w->err, w->err_size, "cannot read %s: %s", w->path, ks_sys_error_text(ks_sys_errno()));
    size_t len = strlen(w->path);
    int r = 0;
    const char *name;
    while (r == 0 && (name = ks_sys_dir_next(d)) != nullptr) {
        if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0) continue;
        if (ks_import_join(w->path + len, sizeof w->path - len, "/", name) != 0) {
            r = ks_import_fail(w->err, w->err_size, "the install path is too long");
            break;
        }
        ks_sys_file_info info;
        if (ks_sys_lstat(w->path, &info) != 0) info.kind = KS_SYS_KIND_OTHER;
        if (info.kind == KS_SYS_KIND_DIR) r = walk_tree(w);
        else if (info.kind == KS_SYS_KIND_FILE && list_add(&w->files, w->path) != 0)
            r = ks_import_fail(w->err, w->err_size, "out of memory");
        w->path[len] = 0;
    }
    ks_sys_dir_close(d);
    if (r == 0 && list_add(&w->folders, w->path) != 0) r = ks_import_fail(w->err, w->err_size, "out of memory");
    return r;
}

// The files' flushes run on a few threads at once: each waits mostly for
// the disk's cache flush, which the disk then serves for several together.
enum { FLUSH_THREADS = 4 };

struct file_flushes {
    const path_list *files;
    int *errors;  // per file: 0, or the system's error number
    int next;     // the next file to claim (atomic)
};

static int flush_files_main(void *arg) {
    file_flushes *f = (file_flushes *)arg;
    for (;;) {
        int i = __atomic_fetch_add(&f->next, 1, __ATOMIC_RELAXED);
        if (i >= f->files->count) return 0;
        f->errors[i] = s_calls->flush_file(f->files->paths[i]) == 0 ? 0 : ks_sys_errno();
    }
}

// Every file of the list flushed; the first failure in list order reported
// (a refusal is said once and passed over).
static int flush_files(const path_list *files, char *err, size_t err_size) {
    int *errors = (int *)calloc((size_t)files->count + 1, sizeof(int));
    if (!errors) return ks_import_fail(err, err_size, "out of memory");
    file_flushes f = {files, errors, 0};
    SDL_Thread *helpers[FLUSH_THREADS - 1] = {};
    for (int h = 0; h < FLUSH_THREADS - 1; h++) helpers[h] = SDL_CreateThread(flush_files_main, "kse import", &f);
    flush_files_main(&f);
    for (SDL_Thread *t : helpers)
        if (t) SDL_WaitThread(t, nullptr);
    int r = 0;
    for (int i = 0; r == 0 && i < files->count; i++)
        if (errors[i] != 0 && !flush_refused(files->paths[i], errors[i]))
            r = ks_import_fail(err, err_size, "cannot flush %s to the disk: %s", files->paths[i],
                               ks_sys_error_text(errors[i]));
    free(errors);
    return r;
}

// Every staged file and folder on the disk, each folder after its entries.
// The whole file system's write-back goes first, in one pass: file by file,
// the disk would be asked for each file's pages and cache flush in turn.
// Each file is still flushed on its own afterwards, which then costs little
// and reports a write-back of that file that failed.
static int flush_stage(const ks_stage *s, char *err, size_t err_size) {
    if (s_calls->flush_volume(s->stage) != 0 && !flush_refused(s->stage, ks_sys_errno()))
        return ks_import_fail(err, err_size, "cannot flush %s to the disk: %s", s->stage,
                              ks_sys_error_text(ks_sys_errno()));
    tree_walk *w = (tree_walk *)calloc(1, sizeof(tree_walk));
    if (!w) return ks_import_fail(err, err_size, "out of memory");
    w->err = err;
    w->err_size = err_size;
    snprintf(w->path, sizeof w->path, "%s", s->stage);
    int r = walk_tree(w);
    if (r == 0) r = flush_files(&w->files, err, err_size);
    for (int i = 0; r == 0 && i < w->folders.count; i++) r = flush_dir(w->folders.paths[i], err, err_size);
    list_free(&w->files);
    list_free(&w->folders);
    free(w);
    return r == 0 ? flush_dir(s->tmp, err, err_size) : -1;
}

// A folder and those above it up to top, each on the disk, deepest first.
static int flush_up_to(const char *folder, const char *top, char *err, size_t err_size) {
    path_buf p;
    snprintf(p, sizeof p, "%s", folder);
    size_t top_len = strlen(top);
    for (;;) {
        if (exists(p) && flush_dir(p, err, err_size) != 0) return -1;
        if (strlen(p) <= top_len) return 0;
        char *slash = strrchr(p, '/');
        if (!slash) return 0;
        *slash = 0;
    }
}

// One rename of the switch-over, on the disk (both folders) before the next
// one starts: after a power cut the renames stand in the order they were made.
static int move(const char *from, const char *to) {
    if (s_calls->rename(from, to) != 0) return -1;
    path_buf from_dir, to_dir;
    parent_of(from_dir, from);
    parent_of(to_dir, to);
    char ignored[8];
    if (flush_dir(to_dir, ignored, sizeof ignored) != 0) return -1;
    if (strcmp(from_dir, to_dir) != 0 && flush_dir(from_dir, ignored, sizeof ignored) != 0) return -1;
    return 0;
}

static int rename_or_fail(const char *from, const char *to, const char *entry, char *err, size_t err_size) {
    if (move(from, to) == 0) return 0;
    return ks_import_fail(err, err_size, "cannot put data/%s in place: %s", entry, ks_sys_error_text(ks_sys_errno()));
}

// ---- the marker ----

// The marker is small; anything longer is no marker of ours.
enum { MARKER_MAX = 4096 };

// The marker's text, opened as the import opens what it reads: never through
// a link, never waiting on a fifo, a regular file only. What stands there
// instead is said in one line. 1 read, 0 nothing there, -1 unusable.
static int marker_text(const char *path, char *text, size_t size) {
    int fd = ks_sys_open_regular(path);
    if (fd < 0) {
        ks_sys_file_info info;
        if (ks_sys_lstat(path, &info) != 0) return 0;
        const char *what = ks_sys_refusal_text(info.kind);
        if (what) fprintf(stderr, "setup: %s %s; only what is staged is put in place\n", path, what);
        return -1;
    }
    size_t len = 0;
    int64_t n = 0;
    while (len < size - 1 && (n = ks_sys_read(fd, text + len, size - 1 - len)) > 0) len += (size_t)n;
    ks_sys_close(fd);
    text[len] = 0;
    return n < 0 ? -1 : 1;
}

// 1 with listed[] filled, 0 when there is no marker, -1 when it is unusable.
static int read_marker(const ks_stage *s, int listed[ENTRIES]) {
    path_buf path;
    if (ks_import_join(path, sizeof path, s->tmp, k_marker) != 0) return -1;
    char text[MARKER_MAX + 1];
    int got = marker_text(path, text, sizeof text);
    if (got != 1) return got;
    memset(listed, 0, sizeof(int) * ENTRIES);
    int head = 0, end = 0;
    char *next = nullptr;
    for (char *line = text; !end && line; line = next) {
        next = strchr(line, '\n');
        if (next) *next++ = 0;
        if (!head) {
            head = strcmp(line, k_marker_head) == 0 ? 1 : -1;
            if (head < 0) break;
        } else {
            if (strcmp(line, k_marker_end) == 0) end = 1;
            for (int i = 0; i < ENTRIES; i++)
                if (strcmp(line, k_entries[i]) == 0) listed[i] = 1;
        }
    }
    return head == 1 && end ? 1 : -1;
}

// Written beside its place, flushed, then renamed into place: a marker is
// either whole or not there, also after a power cut, and it is on the disk
// before the first entry moves.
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
    int fd = s_calls->open_create(tmp_path);
    int bad = fd < 0 || ks_sys_write(fd, text, (size_t)len) < 0;
    int e = bad ? ks_sys_errno() : 0;
    if (fd >= 0 && ks_sys_close_checked(fd) != 0 && !bad) {
        bad = 1;
        e = ks_sys_errno();
    }
    if (!bad && s_calls->flush_file(tmp_path) != 0 && !flush_refused(tmp_path, ks_sys_errno())) {
        bad = 1;
        e = ks_sys_errno();
    }
    if (!bad && s_calls->rename(tmp_path, path) != 0) {
        bad = 1;
        e = ks_sys_errno();
    }
    if (bad) {
        ks_sys_unlink(tmp_path);
        return ks_import_fail(err, err_size, "cannot write %s: %s", path, ks_sys_error_text(e));
    }
    return flush_dir(s->tmp, err, err_size);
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
        if (exists(p.cur) && move(p.cur, p.next) != 0) return -1;
        return move(p.old, p.cur);
    }
    if (listed && exists(p.cur) && !exists(p.next)) return move(p.cur, p.next);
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

// The folders make_parents made or found, on the disk: a rename into a
// folder that a power cut took back could never be finished.
static int flush_parents(const ks_stage *s, const int listed[ENTRIES], char *err, size_t err_size) {
    for (int i = 0; i < ENTRIES; i++) {
        entry_paths p;
        if (entry_paths_of(s, i, &p) != 0) return ks_import_fail(err, err_size, "the install path is too long");
        path_buf cur_dir, old_dir;
        parent_of(cur_dir, p.cur);
        parent_of(old_dir, p.old);
        if (listed[i] && flush_up_to(cur_dir, s->data, err, err_size) != 0) return -1;
        if (flush_up_to(old_dir, s->tmp, err, err_size) != 0) return -1;
    }
    return 0;
}

static void remove_tmp(const ks_stage *s) { ks_rm_rf(s->tmp); }

// ---- the lock ----

static int lock_data(const char *data, int *lock, char *err, size_t err_size) {
    path_buf path;
    *lock = -1;
    if (ks_import_join(path, sizeof path, data, k_lock) != 0)
        return ks_import_fail(err, err_size, "the install path is too long");
    int fd = ks_sys_lock_take(path);
    if (fd == -2)
        return ks_import_fail(err, err_size, "another import into %s is running: try again when it has finished", data);
    if (fd < 0) return ks_import_fail(err, err_size, "cannot lock %s: %s", path, ks_sys_error_text(ks_sys_errno()));
    *lock = fd;
    return 0;
}

// The lock file goes with the lock: removed while it is held, so whoever
// opened it meanwhile takes the lock on a new one (ks_sys_lock_take), and
// no import leaves a file of its own in the data folder.
static void release_data(const char *data, int lock) {
    path_buf path;
    ks_sys_lock_release(ks_import_join(path, sizeof path, data, k_lock) == 0 ? path : nullptr, lock);
}

static void unlock_data(ks_stage *s) {
    release_data(s->data, s->lock);
    s->lock = -1;
}

static int recover_locked(const char *dir, char *err, size_t err_size);

// ---- the interface ----

int ks_stage_begin(const char *dir, ks_stage *s, char *err, size_t err_size) {
    memset(s, 0, sizeof *s);
    s->lock = -1;
    path_buf data, data_abs;
    if (ks_import_join(data, sizeof data, dir, "data") != 0)
        return ks_import_fail(err, err_size, "the install path is too long");
    s->made_data = !exists(data);
    if (ks_mkdir_p(data, err, err_size) != 0) return -1;
    if (ks_sys_realpath(data, data_abs, sizeof data_abs) != 0 || stage_paths(s, data_abs) != 0) {
        if (s->made_data) ks_sys_rmdir(data);
        return ks_import_fail(err, err_size, "the install path is too long");
    }
    // Refused, this import changes nothing: the folder it may have made is
    // the other import's now.
    if (lock_data(data, &s->lock, err, err_size) != 0) return -1;
    if (recover_locked(dir, err, err_size) != 0) {
        unlock_data(s);
        return -1;
    }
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
    if (flush_stage(s, err, err_size) != 0 || make_parents(s, listed, err, err_size) != 0 ||
        flush_parents(s, listed, err, err_size) != 0 || write_marker(s, listed, err, err_size) != 0) {
        remove_tmp(s);
        unlock_data(s);
        return -1;
    }
    int r = forward_all(s, listed, err, err_size);
    if (r != 0) {
        int back = 0;
        for (int i = ENTRIES - 1; i >= 0; i--) back |= step_back(s, i, listed[i]);
        // Not undone: the marker stays, the folder is not ready, and the next
        // start finishes the switch-over.
        if (back != 0) {
            unlock_data(s);
            return -1;
        }
    }
    if (r == 0) r = flush_dir(s->data, err, err_size);
    remove_marker(s);
    remove_tmp(s);
    unlock_data(s);
    return r;
}

void ks_stage_abandon(ks_stage *s) {
    remove_tmp(s);
    unlock_data(s);
    // A folder this import made goes when it is empty; one another import
    // has locked meanwhile holds its lock file, and stays.
    if (s->made_data) ks_sys_rmdir(s->data);
}

void ks_stage_tidy(const char *dir) {
    path_buf data;
    ks_stage s;
    if (!dir || stage_of(dir, data, &s) != 0 || !exists(s.tmp) || ks_stage_pending(dir)) return;
    int lock;
    char err[512];
    // Refused when an import runs: its work folder is its own.
    if (lock_data(data, &lock, err, sizeof err) != 0) return;
    if (!ks_stage_pending(dir) && ks_rm_rf(s.tmp) != 0)
        fprintf(stderr, "setup: %s, left by an import that was stopped, cannot be removed\n", s.tmp);
    release_data(data, lock);
}

int ks_stage_pending(const char *dir) {
    path_buf marker;
    if (!dir || join3(marker, dir, "data/.import-tmp", k_marker) != 0) return 0;
    return exists(marker);
}

int ks_stage_recover(const char *dir, char *err, size_t err_size) {
    if (!ks_stage_pending(dir)) return 0;
    path_buf data;
    int lock;
    if (ks_import_join(data, sizeof data, dir, "data") != 0)
        return ks_import_fail(err, err_size, "the install path is too long");
    if (lock_data(data, &lock, err, err_size) != 0) return -1;
    int r = recover_locked(dir, err, err_size);
    release_data(data, lock);
    return r;
}

static int recover_locked(const char *dir, char *err, size_t err_size) {
    if (!ks_stage_pending(dir)) return 0;
    path_buf data;
    ks_stage s;
    if (stage_of(dir, data, &s) != 0) return ks_import_fail(err, err_size, "the install path is too long");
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
