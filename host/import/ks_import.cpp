#include "host/import/ks_import.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include "host/import/ks_afs_unpack.h"
#include "host/import/ks_archive.h"
#include "host/import/ks_import_common.h"
#include "host/import/ks_source.h"
#include "host/import/ks_stage.h"
#include "host/import/ks_xbe.h"
#include "host/import/ks_xdvdfs.h"
#include "host/ks_output.h"
#include "host/ks_sys.h"

enum { SEARCH_LEVELS = 5, MAX_DEPTH = 2, COPY_BLOCK = 65536, COMPONENT_MAX = 255, ERR_SIZE = 512 };

typedef char path_buf[KS_IMPORT_PATH_MAX + 1];

// A disc image's files cannot add up to more than the image: they lie side
// by side in it. The margin leaves room for rounding and nothing more.
static const uint64_t IMAGE_MARGIN = 1 << 20;

// What every step of one import shares.
struct import_job {
    const ks_stage *st;  // the new data folder and the work folder
    ks_import_progress_fn progress;
    void *user;
    import_result *r;
    uint64_t image_budget;  // bytes a disc image may still write
};

static const char k_afs[] = "XB_HostPC/KSEMBRXB.AFS";
static const char k_aix[] = "XB_HostPC/KRV_E_OP.aix";
static const char k_xbe[] = "ksembr.xbe";
// Targets inside the new data folder, and the executable's place in the work folder.
static const char k_afs_target[] = "afs/KSEMBRXB.AFS";
static const char k_aix_target[] = "audio/KRV_E_OP.aix";
static const char k_tmp_xbe[] = "ksembr.xbe";
static const char k_fonts_dir[] = "media/Fonts/";
static const char k_shaders_dir[] = "media/Shaders/";
static const char k_fonts_target[] = "fonts";
static const char k_shaders_target[] = "shaders/nv2a";
static const char k_no_disc_folder[] =
    "No Xbox disc data was found. Choose an Xbox XDVDFS image, a zip or 7z of that Xbox disc, or the extracted "
    "Xbox folder.";
static const char k_no_disc_archive[] =
    "No Xbox disc data was found. Choose an Xbox XDVDFS image, or a zip or 7z of that Xbox disc.";
static const char k_other_console[] = "This is not the Xbox version of the game.";

static int import_any(import_job *j, const char *source, int depth);
static int data_folder_ready(const char *data);

// ---- names ----

static int ends_with_ci(const char *s, const char *tail) {
    size_t n = strlen(s), t = strlen(tail);
    return n >= t && strcasecmp(s + n - t, tail) == 0;
}

static int begins_with_ci(const char *s, const char *head) { return strncasecmp(s, head, strlen(head)) == 0; }

static int is_shader_name(const char *name) { return ends_with_ci(name, ".xvu") || ends_with_ci(name, ".xpu"); }

// 1 when test holds for a "/"-separated component of the path (its first n
// characters from p).
static int has_component(const char *path, int (*test)(const char *p, size_t n)) {
    for (const char *p = path; *p;) {
        const char *end = strchr(p, '/');
        size_t n = end ? (size_t)(end - p) : strlen(p);
        if (test(p, n)) return 1;
        if (!end) break;
        p = end + 1;
    }
    return 0;
}

static int is_cvs(const char *p, size_t n) { return n == 3 && strncasecmp(p, "CVS", 3) == 0; }
static int is_overlong(const char *, size_t n) { return n > COMPONENT_MAX; }

// 1 when a component of the path is exactly "CVS" in any case.
static int has_cvs_component(const char *path) { return has_component(path, is_cvs); }

// 1 when a component of the path is longer than a file name may be on any
// file system here.
static int has_overlong_component(const char *path) { return has_component(path, is_overlong); }

static const char *last_component(const char *path) {
    const char *slash = strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// dir joined with rel into out; 0 or -1 (too long).
static int in_dir(char *out, const char *dir, const char *rel) { return ks_import_join(out, sizeof(path_buf), dir, rel); }
// A path in the new data folder, or in the work folder.
static int in_stage(char *out, const import_job *j, const char *rel) { return in_dir(out, j->st->stage, rel); }
static int in_tmp(char *out, const import_job *j, const char *rel) { return in_dir(out, j->st->tmp, rel); }

static void add_note(import_result *r, const char *note) {
    size_t used = strlen(r->notes);
    if (used == 0) {
        snprintf(r->notes, sizeof r->notes, "%s", note);
        return;
    }
    snprintf(r->notes + used, sizeof r->notes - used, " %s", note);
}

static void report(import_job *j, const char *name) {
    if (j->progress) j->progress(name, j->user);
}

static int is_file_with_bytes(const char *path) {
    ks_sys_file_info info;
    return ks_sys_stat(path, &info) == 0 && info.kind == KS_SYS_KIND_FILE && info.size > 0;
}

// The same without following a link: in a source only what really stands
// at a name counts.
static int is_real_file_with_bytes(const char *path) {
    ks_sys_file_info info;
    return ks_sys_lstat(path, &info) == 0 && info.kind == KS_SYS_KIND_FILE && info.size > 0;
}

static int kind_of(const char *path) {
    ks_sys_file_info info;
    return ks_sys_lstat(path, &info) == 0 ? info.kind : -1;
}

static int not_regular(import_job *j, const char *path) {
    return ks_import_fail(j->r->error, ERR_SIZE, "%s is not a regular file", path);
}

// The new data folder and the work folder are made empty for each import,
// so anything already at a target was written by this import: two files of
// the source land on one (the same name twice, or names that this file
// system, or the archive reader, does not tell apart: an accent written in
// another form, letters in another case where the file system folds them).
// Refused as the import refuses other clashes of names; the second file
// would overwrite the first and be counted twice. 0 when the target is free.
static int refuse_taken(const import_job *j, const char *name, const char *target) {
    if (kind_of(target) < 0) return 0;
    size_t n = strlen(j->st->stage);
    if (strncmp(target, j->st->stage, n) == 0 && target[n] == '/')
        return ks_import_fail(j->r->error, ERR_SIZE,
                              "%s lands on data/%s, which another file of the Xbox data already took (the same "
                              "name, or one this folder does not tell apart)",
                              name, target + n + 1);
    return ks_import_fail(j->r->error, ERR_SIZE, "%s is in the Xbox data twice", name);
}

// ---- folder helpers ----

// Resolves each component of rel under folder by the first listed entry equal
// to it without regard to case; every component but the last must be a real
// folder (a link is not followed). 0 with out filled, -1 not found or an error.
static int ci_resolve(const char *folder, const char *rel, char *out) {
    if (strlen(folder) > KS_IMPORT_PATH_MAX) return -1;
    path_buf cur;
    snprintf(cur, sizeof cur, "%s", folder);
    for (const char *p = rel; *p;) {
        const char *end = strchr(p, '/');
        size_t n = end ? (size_t)(end - p) : strlen(p);
        if (n > COMPONENT_MAX) return -1;
        if (n > 0) {
            if (kind_of(cur) != KS_SYS_KIND_DIR) return -1;
            char want[COMPONENT_MAX + 1];
            memcpy(want, p, n);
            want[n] = 0;
            ks_sys_dir *d = ks_sys_dir_open(cur);
            if (!d) return -1;
            const char *name;
            int found = 0;
            path_buf next;
            while (!found && (name = ks_sys_dir_next(d)) != nullptr)
                if (strcasecmp(name, want) == 0) found = in_dir(next, cur, name) == 0 ? 1 : -1;
            ks_sys_dir_close(d);
            if (found != 1) return -1;
            memcpy(cur, next, sizeof cur);
        }
        if (!end) break;
        p = end + 1;
    }
    memcpy(out, cur, sizeof cur);
    return 0;
}

static int is_dot(const char *name) { return strcmp(name, ".") == 0 || strcmp(name, "..") == 0; }

// What the disc search found besides a root.
struct disc_search {
    int other;       // a folder held "SYSTEM.CNF"
    path_buf odd;    // the first game-archive name that is not a regular file
};

// The first folder, depth first in listing order, holding the game archive.
// Only real folders are entered: a link may lead anywhere, also back up.
static int find_disc_root(const char *folder, int level, char *root, disc_search *ds) {
    path_buf p;
    if (ci_resolve(folder, k_afs, p) == 0) {
        if (is_real_file_with_bytes(p)) {
            snprintf(root, sizeof(path_buf), "%s", folder);
            return 0;
        }
        if (kind_of(p) != KS_SYS_KIND_FILE && !ds->odd[0]) snprintf(ds->odd, sizeof ds->odd, "%s", p);
    }
    if (ci_resolve(folder, "SYSTEM.CNF", p) == 0) ds->other = 1;
    if (level >= SEARCH_LEVELS) return -1;
    ks_sys_dir *d = ks_sys_dir_open(folder);
    if (!d) return -1;
    int r = -1;
    const char *name;
    while (r != 0 && (name = ks_sys_dir_next(d)) != nullptr) {
        if (is_dot(name) || in_dir(p, folder, name) != 0) continue;
        if (kind_of(p) == KS_SYS_KIND_DIR) r = find_disc_root(p, level + 1, root, ds);
    }
    ks_sys_dir_close(d);
    return r;
}

static int is_payload_name(const char *name) {
    return ends_with_ci(name, ".iso") || ends_with_ci(name, ".zip") || ends_with_ci(name, ".7z");
}

// The first disc image or archive, depth first in listing order; links are
// neither entered nor taken.
static int find_payload(const char *folder, int level, char *out) {
    ks_sys_dir *d = ks_sys_dir_open(folder);
    if (!d) return -1;
    int r = -1;
    const char *name;
    path_buf p;
    while (r != 0 && (name = ks_sys_dir_next(d)) != nullptr) {
        if (is_dot(name) || in_dir(p, folder, name) != 0) continue;
        int kind = kind_of(p);
        if (kind == KS_SYS_KIND_FILE && is_payload_name(name)) {
            snprintf(out, sizeof(path_buf), "%s", p);
            r = 0;
        } else if (kind == KS_SYS_KIND_DIR && level < SEARCH_LEVELS) {
            r = find_payload(p, level + 1, out);
        }
    }
    ks_sys_dir_close(d);
    return r;
}

// The parent folders of a file path.
static int make_parents(const char *path, char *err) {
    path_buf parent;
    snprintf(parent, sizeof parent, "%s", path);
    char *slash = strrchr(parent, '/');
    if (!slash || slash == parent) return 0;
    *slash = 0;
    return ks_mkdir_p(parent, err, ERR_SIZE);
}

// Copies a regular file (never through a link, never blocking on a fifo);
// a failed copy leaves no target behind.
static int copy_stream(const char *from, const char *to, char *err) {
    if (strlen(to) > KS_IMPORT_PATH_MAX) return ks_import_fail(err, ERR_SIZE, "path is too long");
    if (make_parents(to, err) != 0) return -1;
    int in = ks_sys_open_regular(from);
    if (in < 0) {
        if (kind_of(from) != KS_SYS_KIND_FILE) return ks_import_fail(err, ERR_SIZE, "%s is not a regular file", from);
        return ks_import_fail(err, ERR_SIZE, "cannot copy %s: %s", to, ks_sys_error_text(ks_sys_errno()));
    }
    ks_sys_file_info info;
    int out = ks_sys_fstat(in, &info) == 0 ? ks_sys_open_write_trunc(to) : -1;
    if (out < 0) {
        int e = ks_sys_errno();
        ks_sys_close(in);
        return ks_import_fail(err, ERR_SIZE, "cannot copy %s: %s", to, ks_sys_error_text(e));
    }
    int e = 0;
    int c = ks_import_copy(in, 0, out, 0, info.size, &e);
    int r = 0;
    if (c == KS_COPY_READ) r = ks_import_fail(err, ERR_SIZE, "failed while reading %s: %s", from, ks_import_reason(e));
    else if (c == KS_COPY_WRITE) r = ks_import_fail(err, ERR_SIZE, "failed while writing %s: %s", to, ks_import_reason(e));
    else if (c != 0) r = ks_import_fail(err, ERR_SIZE, "out of memory");
    ks_sys_close(in);
    if (ks_sys_close_checked(out) != 0 && r == 0)
        r = ks_import_fail(err, ERR_SIZE, "failed to finish %s: %s", to, ks_sys_error_text(ks_sys_errno()));
    if (r != 0) ks_sys_unlink(to);
    return r;
}

// Copies a folder tree file by file. Links are skipped, neither followed nor
// copied: a folder handed over may come out of an untrusted archive, and a
// link back to a parent would copy the same files again on every level.
static int copy_tree(import_job *j, const char *folder, const char *rel, const char *target, int shaders) {
    ks_sys_dir *d = ks_sys_dir_open(folder);
    if (!d) return 0;
    int r = 0;
    const char *name;
    while (r == 0 && (name = ks_sys_dir_next(d)) != nullptr) {
        if (is_dot(name)) continue;
        char sub[KS_IMPORT_REL_MAX + 1];
        int n = rel[0] ? snprintf(sub, sizeof sub, "%s/%s", rel, name) : snprintf(sub, sizeof sub, "%s", name);
        path_buf from, to;
        ks_sys_file_info info;
        if (n < 0 || n > KS_IMPORT_REL_MAX) {
            r = ks_import_fail(j->r->error, ERR_SIZE, "path is too long");
        } else if (in_dir(from, folder, name) != 0) {
            r = ks_import_fail(j->r->error, ERR_SIZE, "path is too long");
        } else if (ks_sys_lstat(from, &info) != 0 || info.kind == KS_SYS_KIND_LINK || has_cvs_component(sub)) {
            continue;
        } else if (info.kind == KS_SYS_KIND_DIR) {
            r = copy_tree(j, from, sub, target, shaders);
        } else if (info.kind == KS_SYS_KIND_FILE && (!shaders || is_shader_name(name))) {
            if (in_dir(to, target, sub) != 0) r = ks_import_fail(j->r->error, ERR_SIZE, "path is too long");
            else r = refuse_taken(j, sub, to) != 0 ? -1 : copy_stream(from, to, j->r->error);
            if (r == 0) {
                j->r->files++;
                report(j, sub);
            }
        }
    }
    ks_sys_dir_close(d);
    return r;
}

// ---- finishing steps ----

static int count_shaders(const char *folder, const char *rel, uint32_t *count) {
    ks_sys_dir *d = ks_sys_dir_open(folder);
    if (!d) return 0;
    int r = 0;
    const char *name;
    while (r == 0 && (name = ks_sys_dir_next(d)) != nullptr) {
        if (is_dot(name)) continue;
        char sub[KS_IMPORT_REL_MAX + 1];
        int n = rel[0] ? snprintf(sub, sizeof sub, "%s/%s", rel, name) : snprintf(sub, sizeof sub, "%s", name);
        path_buf p;
        ks_sys_file_info info;
        if (n < 0 || n > KS_IMPORT_REL_MAX || in_dir(p, folder, name) != 0) {
            r = -1;
        } else if (has_cvs_component(sub) || ks_sys_lstat(p, &info) != 0) {
            continue;
        } else if (info.kind == KS_SYS_KIND_DIR) {
            r = count_shaders(p, sub, count);
        } else if (info.kind == KS_SYS_KIND_FILE && is_shader_name(name)) {
            (*count)++;
        }
    }
    ks_sys_dir_close(d);
    return r;
}

static int write_manifest(const import_job *j) {
    path_buf path;
    if (in_stage(path, j, "manifest") != 0) return -1;
    FILE *f = ks_output_open(path, nullptr);
    if (!f) return -1;
    const import_result *r = j->r;
    int bad = fprintf(f,
                      "ksembr-data 1\nafs yes\nafs_files %d\nshaders %d\nspirv %d\nspirv_failed %d\nshader_api "
                      "vulkan opengl\n",
                      (int)r->afs_files, (int)r->shaders, (int)r->spirv, (int)r->spirv_failed) < 0;
    if (fclose(f) != 0) bad = 1;
    if (bad) ks_sys_unlink(path);
    return bad ? -1 : 0;
}

static int finish_shaders(import_job *j) {
    path_buf nv2a, spirv;
    if (in_stage(nv2a, j, k_shaders_target) != 0 || in_stage(spirv, j, "shaders/spirv") != 0)
        return ks_import_fail(j->r->error, ERR_SIZE, "shader path is too long");
    uint32_t count = 0;
    if (count_shaders(nv2a, "", &count) != 0) return ks_import_fail(j->r->error, ERR_SIZE, "shader path is too long");
    j->r->shaders = count;
    if (write_manifest(j) != 0) add_note(j->r, "The data manifest was not written.");
    return 0;
}

// The banks and the section image out of the executable, which is deleted
// afterwards whatever happened. Without the image the data would not be
// ready, and putting it in place would replace playable data with it.
static int finish_executable(import_job *j) {
    import_result *r = j->r;
    path_buf tmp_xbe, sdbk, xbe_dir, image;
    if (in_tmp(tmp_xbe, j, k_tmp_xbe) != 0 || in_stage(sdbk, j, "audio/sdbk") != 0 ||
        in_stage(xbe_dir, j, "xbe") != 0 || in_stage(image, j, "xbe/image.bin") != 0)
        return ks_import_fail(r->error, ERR_SIZE, "the install path is too long");
    if (kind_of(tmp_xbe) != KS_SYS_KIND_FILE)
        return ks_import_fail(r->error, ERR_SIZE, "ksembr.xbe is not on the disc: it holds the sound effects");
    char msg[256] = "";
    int ok = ks_mkdir_p(sdbk, msg, sizeof msg) == 0 && ks_xbe_sound_banks(tmp_xbe, sdbk, msg, sizeof msg) == 0;
    if (!ok) {
        ks_sys_unlink(tmp_xbe);
        return ks_import_fail(r->error, ERR_SIZE, "the sound effects were not read from ksembr.xbe: %s", msg);
    }
    r->files += KS_SDBK_BANKS;
    msg[0] = 0;
    ok = ks_mkdir_p(xbe_dir, msg, sizeof msg) == 0 && ks_xbe_image(tmp_xbe, image, msg, sizeof msg) == 0;
    ks_sys_unlink(tmp_xbe);
    if (!ok) return ks_import_fail(r->error, ERR_SIZE, "ksembr.xbe's image was not written: %s", msg);
    r->files++;
    return 0;
}

static int finish_import(import_job *j) {
    import_result *r = j->r;
    path_buf afs, files, index;
    if (in_stage(afs, j, k_afs_target) != 0 || in_stage(files, j, "afs/files") != 0 ||
        in_stage(index, j, "afs/index") != 0)
        return ks_import_fail(r->error, ERR_SIZE, "AFS path is too long");
    if (finish_executable(j) != 0) return -1;
    uint32_t count = 0;
    // The game reads nothing but this archive: one that is not an AFS
    // archive, or cannot serve every member the game loads, would stop the
    // game at the next start or later.
    int u = ks_afs_check(afs, r->error, ERR_SIZE);
    if (u == 0) u = ks_afs_unpack(afs, files, index, j->progress, j->user, &count, r->error, ERR_SIZE);
    if (u < 0) return -1;
    if (u == 1) return ks_import_fail(r->error, ERR_SIZE, "%s is not an AFS archive", k_afs);
    r->files += count;
    r->afs_files = count;
    return finish_shaders(j);
}

// ---- folder import ----

// Copies one optional file of the disc root into the new data folder (or,
// with in_work, the work folder): 0 copied, 1 not there, -1 failed. Whatever
// stands at the name must be a regular file.
static int copy_optional(import_job *j, const char *root, const char *rel, const char *target_rel, int in_work) {
    path_buf from, to;
    if (ci_resolve(root, rel, from) != 0) return 1;
    if (kind_of(from) != KS_SYS_KIND_FILE) return not_regular(j, from);
    if ((in_work ? in_tmp(to, j, target_rel) : in_stage(to, j, target_rel)) != 0)
        return ks_import_fail(j->r->error, ERR_SIZE, "path is too long");
    return copy_stream(from, to, j->r->error);
}

static int copy_game_archive(import_job *j, const char *root) {
    int r = copy_optional(j, root, k_afs, k_afs_target, 0);
    if (r == 1) return ks_import_fail(j->r->error, ERR_SIZE, "The Xbox data has no XB_HostPC/KSEMBRXB.AFS.");
    if (r != 0) return -1;
    j->r->files++;
    report(j, k_afs);
    return 0;
}

// A tree of the disc: 0 copied, 1 not there (also when a link stands at its name).
static int copy_disc_tree(import_job *j, const char *root, const char *rel, const char *target_rel, int shaders) {
    path_buf from, to;
    if (ci_resolve(root, rel, from) != 0 || kind_of(from) != KS_SYS_KIND_DIR) return 1;
    if (in_stage(to, j, target_rel) != 0) return ks_import_fail(j->r->error, ERR_SIZE, "path is too long");
    return copy_tree(j, from, "", to, shaders);
}

static int import_folder(import_job *j, const char *source, int depth) {
    path_buf root;
    disc_search ds;
    memset(&ds, 0, sizeof ds);
    if (find_disc_root(source, 0, root, &ds) != 0) {
        path_buf payload;
        if (depth < MAX_DEPTH && find_payload(source, 0, payload) == 0) return import_any(j, payload, depth + 1);
        if (ds.odd[0]) return not_regular(j, ds.odd);
        return ks_import_fail(j->r->error, ERR_SIZE, "%s", ds.other ? k_other_console : k_no_disc_folder);
    }
    if (copy_game_archive(j, root) != 0) return -1;
    int r = copy_optional(j, root, k_aix, k_aix_target, 0);
    if (r < 0) return -1;
    if (r == 0) {
        j->r->files++;
        report(j, k_aix);
    }
    if (copy_optional(j, root, k_xbe, k_tmp_xbe, 1) < 0) return -1;
    r = copy_disc_tree(j, root, "media/Fonts", k_fonts_target, 0);
    if (r < 0) return -1;
    if (r == 1) add_note(j->r, "Fonts were not in the Xbox data and were skipped.");
    if (copy_disc_tree(j, root, "media/Shaders", k_shaders_target, 1) < 0) return -1;
    return finish_import(j);
}

// ---- archive import ----

struct archive_plan {
    uint32_t found;
    uint32_t other_console;
    char prefix[1024];
    char disc_image[1024];
    const import_job *job;
    uint32_t overlong;  // members skipped for a name no file can have
};

enum { OVERLONG_LINES = 8 };

// A font or shader whose name no file can have (a part of it over 255
// bytes, as only an archive can hold) is left out: the game reads neither,
// and the rest of the disc imports. The first few are said one by one, the
// rest counted (one archive may hold any number of them).
static void skip_overlong(archive_plan *p, const char *name) {
    if (++p->overlong <= OVERLONG_LINES)
        fprintf(stderr, "import: %s is skipped: a part of its name is longer than a file name can be (255 bytes)\n",
                name);
}

static void say_overlong_rest(const archive_plan *p) {
    if (p->overlong > OVERLONG_LINES)
        fprintf(stderr, "import: %u more files with names longer than a file name can be were skipped\n",
                p->overlong - OVERLONG_LINES);
}

static int visit_plan(const char *name, int folder, uint64_t size, void *user) {
    (void)size;
    archive_plan *p = (archive_plan *)user;
    if (folder) return 0;
    size_t n = strlen(name), t = sizeof k_afs - 1;
    if (ends_with_ci(name, k_afs) && (n == t || (name[n - t - 1] == '/' && n - t - 1 < sizeof p->prefix))) {
        p->found = 1;
        size_t front = n == t ? 0 : n - t - 1;
        memcpy(p->prefix, name, front);
        p->prefix[front] = 0;
    }
    if (strcasecmp(name, "SYSTEM.CNF") == 0 || ends_with_ci(name, "/SYSTEM.CNF") ||
        ends_with_ci(name, "/EMBRA/KSEMBR.AFS"))
        p->other_console = 1;
    if (!p->disc_image[0] && ends_with_ci(name, ".iso") && n < sizeof p->disc_image)
        memcpy(p->disc_image, name, n + 1);
    return 0;
}

static int map_one_iso(const char *name, int folder, char *target, size_t size, void *user) {
    const char **pair = (const char **)user;  // {member name, target path}
    if (folder || strcmp(name, pair[0]) != 0) return 0;
    return snprintf(target, size, "%s", pair[1]) < (int)size ? 1 : -1;
}

// Where a member of a disc archive goes: a path in the new data folder (1),
// or the executable's in the work folder (KS_ARCHIVE_WORK_FILE: it is read
// and removed, so not counted among the files written, as from an image or
// a folder). 0 none, -1 too long.
static int xbox_target(const import_job *j, const char *name, char *target, size_t size) {
    char rel[KS_IMPORT_PATH_MAX + 1];
    int n = 0, work = 0;
    if (strcasecmp(name, k_afs) == 0) n = snprintf(rel, sizeof rel, "%s", k_afs_target);
    else if (strcasecmp(name, k_aix) == 0) n = snprintf(rel, sizeof rel, "%s", k_aix_target);
    else if (strcasecmp(name, k_xbe) == 0) n = snprintf(rel, sizeof rel, "%s", k_tmp_xbe), work = 1;
    else if (begins_with_ci(name, k_fonts_dir))
        n = snprintf(rel, sizeof rel, "%s/%s", k_fonts_target, name + sizeof k_fonts_dir - 1);
    else if (begins_with_ci(name, k_shaders_dir) && is_shader_name(name))
        n = snprintf(rel, sizeof rel, "%s/%s", k_shaders_target, name + sizeof k_shaders_dir - 1);
    if (n <= 0) return 0;
    if (n > KS_IMPORT_PATH_MAX) return -1;
    if (ks_import_join(target, size, work ? j->st->tmp : j->st->stage, rel) != 0) return -1;
    return work ? KS_ARCHIVE_WORK_FILE : 1;
}

static int map_xbox(const char *name, int folder, char *target, size_t size, void *user) {
    archive_plan *p = (archive_plan *)user;
    if (folder || !p->found) return 0;
    if (p->prefix[0]) {
        size_t n = strlen(p->prefix);
        if (strncasecmp(name, p->prefix, n) != 0 || name[n] != '/') return 0;
        name += n + 1;
    }
    if (has_cvs_component(name)) return 0;
    int m = xbox_target(p->job, name, target, size);
    if (m > 0 && has_overlong_component(name)) {
        skip_overlong(p, name);
        return 0;
    }
    return m > 0 && refuse_taken(p->job, name, target) != 0 ? -1 : m;
}

// A disc image inside the archive: taken out into the work folder, imported,
// and deleted whatever the outcome. Each nesting level has its own file name:
// the archive being read may itself be the previous level's image.
static int import_nested_image(import_job *j, const char *archive, const archive_plan *plan, int depth) {
    char name[32];
    snprintf(name, sizeof name, "disc%d.iso", depth + 1);
    path_buf iso;
    if (in_tmp(iso, j, name) != 0) return ks_import_fail(j->r->error, ERR_SIZE, "path is too long");
    const char *pair[2] = {plan->disc_image, iso};
    int r = ks_archive_export(archive, map_one_iso, pair, nullptr, nullptr, nullptr, j->r->error, ERR_SIZE);
    if (r == 0) r = import_any(j, iso, depth + 1);
    ks_sys_unlink(iso);
    return r;
}

static int import_archive(import_job *j, const char *source, int depth) {
    archive_plan plan;
    memset(&plan, 0, sizeof plan);
    plan.job = j;
    if (ks_archive_visit(source, visit_plan, &plan, j->r->error, ERR_SIZE) != 0) return -1;
    if (!plan.found && (!plan.disc_image[0] || depth >= MAX_DEPTH))
        return ks_import_fail(j->r->error, ERR_SIZE, "%s", plan.other_console ? k_other_console : k_no_disc_archive);
    if (!plan.found) return import_nested_image(j, source, &plan, depth);
    uint32_t count = 0;
    int r = ks_archive_export(source, map_xbox, &plan, j->progress, j->user, &count, j->r->error, ERR_SIZE);
    say_overlong_rest(&plan);
    j->r->files += count;
    if (r != 0) return -1;
    path_buf afs;
    if (in_stage(afs, j, k_afs_target) != 0 || !is_real_file_with_bytes(afs))
        return ks_import_fail(j->r->error, ERR_SIZE, "The archive did not contain the Xbox Emberfall files.");
    return finish_import(j);
}

// ---- disc-image import ----

struct iso_copy {
    xdvdfs_image *image;
    const char *target;  // "fonts" or "shaders/nv2a" in the new data folder
    int shaders;
    import_job *job;
    char *err;
    size_t err_size;
    int failed;
};

static const char *iso_relative(const char *path) {
    if (begins_with_ci(path, k_fonts_dir)) return path + sizeof k_fonts_dir - 1;
    if (begins_with_ci(path, k_shaders_dir)) return path + sizeof k_shaders_dir - 1;
    return last_component(path);
}

// Takes a file's size from what the image may still write: 0, or -1 when
// its files name more bytes than the image holds (they would share bytes).
static int spend_image_budget(import_job *j, const xdvdfs_file *f) {
    if (f->size > j->image_budget)
        return ks_import_fail(j->r->error, ERR_SIZE, "refusing to write more than the Xbox image holds");
    j->image_budget -= f->size;
    return 0;
}

static int on_iso_file(const char *path, const xdvdfs_file *file, void *user) {
    iso_copy *c = (iso_copy *)user;
    if (file->folder || c->failed || has_cvs_component(path)) return 0;
    const char *rel = iso_relative(path);
    if ((c->shaders && !is_shader_name(rel)) || strlen(rel) > KS_IMPORT_REL_MAX) return 0;
    path_buf folder, to;
    if (in_stage(folder, c->job, c->target) != 0 || in_dir(to, folder, rel) != 0) {
        c->failed = 1;
        ks_import_fail(c->err, c->err_size, "path is too long");
        return 1;
    }
    if (refuse_taken(c->job, path, to) != 0 || ks_xdvdfs_within(c->image, file, c->err, c->err_size) != 0 ||
        spend_image_budget(c->job, file) != 0 || make_parents(to, c->err) != 0 ||
        ks_xdvdfs_save(c->image, file, to, c->err, c->err_size) != 0) {
        c->failed = 1;
        return 1;
    }
    c->job->r->files++;
    report(c->job, path);
    return 0;
}

// Saves one file of the image: 0 saved, 1 not on the disc, -1 failed.
static int save_iso_file(import_job *j, xdvdfs_image *img, const char *path, const char *to) {
    xdvdfs_file f;
    int r = ks_xdvdfs_find(img, path, &f, j->r->error, ERR_SIZE);
    if (r != 0) return r;
    // A file past the image's end says the image is cut short before the
    // budget, which would only say the files hold more than the image.
    if (ks_xdvdfs_within(img, &f, j->r->error, ERR_SIZE) != 0 || spend_image_budget(j, &f) != 0 ||
        make_parents(to, j->r->error) != 0)
        return -1;
    return ks_xdvdfs_save(img, &f, to, j->r->error, ERR_SIZE);
}

static int walk_iso_tree(import_job *j, xdvdfs_image *img, const char *folder, const char *target, int shaders) {
    iso_copy c;
    memset(&c, 0, sizeof c);
    c.image = img;
    c.target = target;
    c.shaders = shaders;
    c.job = j;
    c.err = j->r->error;
    c.err_size = ERR_SIZE;
    int r = ks_xdvdfs_walk(img, folder, on_iso_file, &c, j->r->error, ERR_SIZE);
    return r < 0 || c.failed ? -1 : 0;
}

static int copy_from_image(import_job *j, xdvdfs_image *img) {
    path_buf afs, aix, xbe;
    if (in_stage(afs, j, k_afs_target) != 0 || in_stage(aix, j, k_aix_target) != 0 || in_tmp(xbe, j, k_tmp_xbe) != 0)
        return ks_import_fail(j->r->error, ERR_SIZE, "path is too long");
    int r = save_iso_file(j, img, k_afs, afs);
    if (r == 1) return ks_import_fail(j->r->error, ERR_SIZE, "This Xbox image has no XB_HostPC/KSEMBRXB.AFS.");
    if (r != 0) return -1;
    j->r->files++;
    report(j, k_afs);
    xdvdfs_file f;
    if (ks_xdvdfs_find(img, k_aix, &f, nullptr, 0) == 0) {
        if (save_iso_file(j, img, k_aix, aix) != 0) return -1;
        j->r->files++;
        report(j, k_aix);
    }
    if (ks_xdvdfs_find(img, k_xbe, &f, nullptr, 0) == 0 && save_iso_file(j, img, k_xbe, xbe) != 0) return -1;
    j->r->error[0] = 0;
    if (walk_iso_tree(j, img, "media/Fonts", k_fonts_target, 0) != 0) return -1;
    return walk_iso_tree(j, img, "media/Shaders", k_shaders_target, 1);
}

static int import_image(import_job *j, const char *source) {
    xdvdfs_image *img = ks_xdvdfs_open(source, j->r->error, ERR_SIZE);
    if (!img) return -1;
    j->image_budget = img->size + IMAGE_MARGIN;
    int r = copy_from_image(j, img);
    ks_xdvdfs_close(img);
    return r == 0 ? finish_import(j) : -1;
}

// ---- the kind of source ----

static int looks_like_archive(const char *source) {
    uint8_t head[8];
    int64_t n = 0;
    int fd = ks_open_source(source);
    if (fd >= 0) {
        n = ks_pread(fd, head, sizeof head, 0);
        ks_sys_close(fd);
    }
    if (n >= 2 && head[0] == 'P' && head[1] == 'K') return 1;
    static const uint8_t k7z[6] = {'7', 'z', 0xBC, 0xAF, 0x27, 0x1C};
    if (n >= 6 && memcmp(head, k7z, sizeof k7z) == 0) return 1;
    return ends_with_ci(source, ".zip") || ends_with_ci(source, ".7z") || ends_with_ci(source, ".7zip");
}

static int import_any(import_job *j, const char *source, int depth) {
    ks_source_status st;
    if (ks_stat_source(source, &st) != 0)
        return ks_import_fail(j->r->error, ERR_SIZE, "cannot read %s: %s", source, ks_source_error());
    if (st.kind == KS_SOURCE_DIR) return import_folder(j, source, depth);
    if (st.kind != KS_SOURCE_FILE) return ks_import_fail(j->r->error, ERR_SIZE, "not an Xbox disc");
    if (looks_like_archive(source)) return import_archive(j, source, depth);
    return import_image(j, source);
}

// A link given as the source itself is resolved once; inside the source
// nothing is followed.
static const char *resolve_source(const char *source, char *buf) {
    if (strncmp(source, "/proc/self/fd/", 14) == 0 || kind_of(source) != KS_SYS_KIND_LINK) return source;
    return ks_sys_realpath(source, buf, sizeof(path_buf)) == 0 ? buf : source;
}

int ks_extract(const char *source, const char *dir, ks_shader_convert_fn convert, ks_import_progress_fn progress,
               void *user, import_result *result) {
    (void)convert;  // no converter runs; the counts stay 0
    if (!result) return -1;
    memset(result, 0, sizeof *result);
    if (!source || !dir) return ks_import_fail(result->error, ERR_SIZE, "missing source or install directory");
    ks_stage st;
    if (ks_stage_begin(dir, &st, result->error, ERR_SIZE) != 0) return -1;
    import_job j = {&st, progress, user, result, 0};
    path_buf resolved;
    int r = import_any(&j, resolve_source(source, resolved), 0);
    if (r == 0 && !data_folder_ready(st.stage))
        r = ks_import_fail(result->error, ERR_SIZE, "the imported data is not complete");
    if (r != 0) {
        if (!result->error[0]) ks_import_fail(result->error, ERR_SIZE, "the import failed for an unknown reason");
        ks_stage_abandon(&st);
        return -1;
    }
    return ks_stage_commit(&st, result->error, ERR_SIZE);
}

// ---- readiness ----

static int banks_ready(const char *data) {
    for (int n = 0; n < KS_SDBK_BANKS; n++) {
        char rel[32];
        path_buf p;
        snprintf(rel, sizeof rel, "audio/sdbk/%02d.sdbk", n);
        if (in_dir(p, data, rel) != 0 || !is_file_with_bytes(p)) return 0;
    }
    return 1;
}

// The files play needs, in a data folder (the one in use or the new one).
static int data_folder_ready(const char *data) {
    path_buf afs, image;
    ks_sys_file_info info;
    char why[ERR_SIZE];
    if (in_dir(afs, data, k_afs_target) != 0 || !is_file_with_bytes(afs) || ks_afs_check(afs, why, sizeof why) != 0)
        return 0;
    if (in_dir(image, data, "xbe/image.bin") != 0 || ks_sys_stat(image, &info) != 0 || info.size == 0) return 0;
    return banks_ready(data);
}

int ks_sound_banks_ready(const char *dir) {
    path_buf data;
    return dir && in_dir(data, dir, "data") == 0 && banks_ready(data);
}

// A folder in the middle of a switch-over holds a mix of old and new data.
int ks_data_ready(const char *dir) {
    path_buf data;
    if (!dir || in_dir(data, dir, "data") != 0 || ks_stage_pending(dir)) return 0;
    return data_folder_ready(data);
}
