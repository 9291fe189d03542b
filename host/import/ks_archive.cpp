#include "host/import/ks_archive.h"

#include <archive.h>
#include <archive_entry.h>
#include <errno.h>
#include <inttypes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "host/import/ks_import_common.h"
#include "host/import/ks_source.h"
#include "host/ks_bytes.h"
#include "host/ks_sys.h"

static const size_t READ_BLOCK = 64 * 1024;

// ---- names ----

static int bad_char(unsigned char c) { return c < 32 || c == ':' || c == 127; }

// Reduces a member name to "a/b/c": separators "/" and "\" (runs count as
// one), "." components dropped, a trailing separator dropped. 0, or -1 when
// the name is refused.
static int normalize_rel(const char *name, char *out, size_t out_size) {
    if (!name || !name[0] || name[0] == '/' || name[0] == '\\') return -1;
    size_t len = 0;
    const char *p = name;
    while (*p) {
        while (*p == '/' || *p == '\\') p++;
        const char *start = p;
        while (*p && *p != '/' && *p != '\\') {
            if (bad_char((unsigned char)*p)) return -1;
            p++;
        }
        size_t n = (size_t)(p - start);
        if (n == 0 || (n == 1 && start[0] == '.')) continue;
        if (n == 2 && start[0] == '.' && start[1] == '.') return -1;
        size_t need = len + (len ? 1 : 0) + n;
        if (need > KS_IMPORT_REL_MAX || need >= out_size) return -1;
        if (len) out[len++] = '/';
        memcpy(out + len, start, n);
        len += n;
    }
    out[len] = 0;
    return len ? 0 : -1;
}

// Set when the library asked for bytes past the end of the source it reads
// on this thread (an archive is read on one thread, from its opening on): a
// failure after that is an archive cut short, which its reason then says.
struct short_source {
    int opened;  // past the format's recognition, which reads ahead freely
    int ended;
    uint64_t size;
    int fd;      // the source, while it is open
};
static thread_local short_source s_short;

// A 7z names the end of its data in its start header (32 bytes: signature,
// version, CRC, then the next header's offset and size after those 32);
// the library refuses a file shorter than that without a word. The bytes
// the archive needs when the file holds fewer, else 0.
static uint64_t seven_zip_needs(int fd) {
    static const uint8_t k_sig[6] = {'7', 'z', 0xBC, 0xAF, 0x27, 0x1C};
    uint8_t h[32];
    ks_sys_file_info info;
    if (fd < 0 || ks_sys_pread(fd, h, sizeof h, 0) != (int64_t)sizeof h || memcmp(h, k_sig, 6) != 0) return 0;
    if (ks_sys_fstat(fd, &info) != 0) return 0;
    uint64_t off = ks_bytes_le64(h + 12), size = ks_bytes_le64(h + 20);
    if (off > UINT64_MAX / 2 || size > UINT64_MAX / 2) return 0;
    uint64_t need = 32 + off + size;
    return need > info.size ? need : 0;
}

// The library's reason for a failure, as one line; never empty.
struct reason_text {
    char text[320];
};
static reason_text lib_reason(struct archive *a) {
    reason_text r;
    char lib[256];
    const char *t = archive_error_string(a);
    snprintf(lib, sizeof lib, "%s", t && t[0] ? t : "");
    size_t n = strlen(lib);
    while (n > 0 && (lib[n - 1] == '\n' || lib[n - 1] == ' ')) lib[--n] = 0;
    uint64_t need = s_short.ended ? 0 : seven_zip_needs(s_short.fd);
    ks_sys_file_info info;
    if (need && ks_sys_fstat(s_short.fd, &info) == 0)
        snprintf(r.text, sizeof r.text, "%s%sthe archive is cut short (%llu of %llu bytes)", lib, n ? "; " : "",
                 (unsigned long long)info.size, (unsigned long long)need);
    else if (s_short.ended)
        snprintf(r.text, sizeof r.text, "%s%sthe archive is cut short (it ends after %llu bytes)", lib, n ? "; " : "",
                 (unsigned long long)s_short.size);
    else snprintf(r.text, sizeof r.text, "%s", n ? lib : "the archive library gave no reason");
    return r;
}

// A header read with a warning is whole: the library warns when a name (or a
// link target, an owner) cannot be converted, and a name it could not convert
// comes without one, which is refused like any other bad name.
static int header_read(int status) { return status == ARCHIVE_OK || status == ARCHIVE_WARN; }

// Member names are converted through the locale: zips mark UTF-8 names, 7z
// keeps UTF-16. Each call reads them as UTF-8 on its own thread, whatever
// locale the process runs in. An unmarked zip name passes as its bytes (not
// UTF-8 ones too); a marked one that is not UTF-8 comes without a name.
static int s_utf8_missing_told;

static void names_as_utf8(ks_sys_utf8_scope *scope) {
    if (ks_sys_utf8_enter(scope) == 0 || s_utf8_missing_told) return;
    s_utf8_missing_told = 1;
    fprintf(stderr, "import: the system has no UTF-8 locale; archive names outside ASCII may be refused\n");
}

// ---- the reader over our own descriptor ----

struct read_ctx {
    uint8_t buf[READ_BLOCK];  // first: page-aligned with the record
    int fd;
};

// A read that found the end (at_end), or a seek or skip beyond it, after the
// archive was recognised: the library wants bytes the source does not hold.
static void note_past_end(read_ctx *c, int at_end) {
    if (!s_short.opened) return;
    ks_sys_file_info info;
    int64_t at = ks_sys_seek(c->fd, 0, KS_SYS_SEEK_CUR);
    if (at < 0 || ks_sys_fstat(c->fd, &info) != 0) return;
    if (at_end || (uint64_t)at > info.size) s_short = {1, 1, info.size, c->fd};
}

static la_ssize_t src_read(struct archive *a, void *data, const void **buffer) {
    read_ctx *c = (read_ctx *)data;
    int64_t n = ks_sys_read(c->fd, c->buf, sizeof c->buf);
    if (n < 0) {
        archive_set_error(a, ks_sys_errno(), "read failed");
        return -1;
    }
    if (n == 0) note_past_end(c, 1);
    *buffer = c->buf;
    return (la_ssize_t)n;
}

static la_int64_t src_seek(struct archive *, void *data, la_int64_t offset, int whence) {
    read_ctx *c = (read_ctx *)data;
    int w = whence == SEEK_CUR ? KS_SYS_SEEK_CUR : whence == SEEK_END ? KS_SYS_SEEK_END : KS_SYS_SEEK_SET;
    int64_t r = ks_sys_seek(c->fd, offset, w);
    if (r >= 0) note_past_end(c, 0);
    return r < 0 ? ARCHIVE_FATAL : r;
}

static la_int64_t src_skip(struct archive *, void *data, la_int64_t request) {
    read_ctx *c = (read_ctx *)data;
    if (ks_sys_seek(c->fd, request, KS_SYS_SEEK_CUR) < 0) return 0;
    note_past_end(c, 0);
    return request;
}

static int src_close(struct archive *, void *data) {
    read_ctx *c = (read_ctx *)data;
    if (s_short.fd == c->fd) s_short.fd = -1;
    ks_sys_close(c->fd);
    free(c);
    return ARCHIVE_OK;
}

// A reader of zip and 7z only, with no read filter: the user's file must not
// pick among every format, nor start a filter that runs another program.
static struct archive *open_archive(const char *path, char *err, size_t err_size) {
    struct archive *a = archive_read_new();
    if (!a) {
        ks_import_fail(err, err_size, "out of memory");
        return nullptr;
    }
    archive_read_support_format_zip(a);
    archive_read_support_format_7zip(a);
    read_ctx *c = (read_ctx *)ks_import_buffer(sizeof *c);
    int fd = c && path ? ks_open_source(path) : -1;
    if (fd < 0) {
        free(c);
        archive_read_free(a);
        if (!c) ks_import_fail(err, err_size, "out of memory");
        else ks_import_fail(err, err_size, "cannot open %s: %s", path ? path : "", ks_source_error());
        return nullptr;
    }
    c->fd = fd;
    s_short = {0, 0, 0, fd};
    archive_read_set_read_callback(a, src_read);
    archive_read_set_seek_callback(a, src_seek);
    archive_read_set_skip_callback(a, src_skip);
    archive_read_set_close_callback(a, src_close);
    archive_read_set_callback_data(a, c);
    // From here the close callback owns the context, also when opening fails.
    if (archive_read_open1(a) != ARCHIVE_OK) {
        ks_import_fail(err, err_size, "cannot read archive (%s)", lib_reason(a).text);
        archive_read_free(a);
        return nullptr;
    }
    s_short.opened = 1;
    return a;
}

// ---- listing ----

static int visit_all(struct archive *a, ks_archive_visit_fn fn, void *user, char *err, size_t err_size) {
    int r = 0;
    for (;;) {
        struct archive_entry *e;
        int st = archive_read_next_header(a, &e);
        if (st == ARCHIVE_EOF) break;
        if (!header_read(st)) {
            r = ks_import_fail(err, err_size, "cannot list archive (%s)", lib_reason(a).text);
            break;
        }
        char name[KS_IMPORT_REL_MAX + 1];
        if (normalize_rel(archive_entry_pathname(e), name, sizeof name) != 0) {
            r = ks_import_fail(err, err_size, "archive path refused");
            break;
        }
        int folder = archive_entry_filetype(e) == AE_IFDIR;
        int64_t size = archive_entry_size(e);
        int stop = fn ? fn(name, folder, size > 0 ? (uint64_t)size : 0, user) : 0;
        archive_read_data_skip(a);
        if (stop) break;
    }
    return r;
}

int ks_archive_visit(const char *path, ks_archive_visit_fn fn, void *user, char *err, size_t err_size) {
    ks_sys_utf8_scope scope;
    names_as_utf8(&scope);
    struct archive *a = open_archive(path, err, err_size);
    int r = a ? visit_all(a, fn, user, err, err_size) : -1;
    if (a) archive_read_free(a);
    ks_sys_utf8_leave(&scope);
    return r;
}

// ---- extracting ----

struct export_job {
    struct archive *a;
    uint8_t *buf;
    ks_archive_caps caps;
    uint64_t declared_total;  // the members' sizes as their headers declare them
    uint64_t written_total;   // bytes actually written
    uint32_t files;           // files written
    char *err;
    size_t err_size;
};

// What the member's header says it holds; sized 0 when it says nothing.
struct member_size {
    int sized;
    uint64_t bytes;
};

static const char k_too_much[] = "refusing to extract more than the Xbox Emberfall files";

static int make_parents(const char *target, char *err, size_t err_size) {
    const char *slash = strrchr(target, '/');
    if (!slash || slash == target) return 0;
    char parent[KS_IMPORT_PATH_MAX + 1];
    size_t n = (size_t)(slash - target);
    if (n >= sizeof parent) return ks_import_fail(err, err_size, "directory path is too long");
    memcpy(parent, target, n);
    parent[n] = 0;
    return ks_mkdir_p(parent, err, err_size);
}

static int size_lie(export_job *j, const char *name, member_size declared) {
    return ks_import_fail(j->err, j->err_size, "archive member %s does not hold the %" PRIu64 " bytes it declares",
                          name, declared.bytes);
}

// Streams the current member into target. A crafted member may hold more than
// it declares (the caps count declared sizes ahead, and a stored zip member's
// reader notices only at its end): it is refused on the first block past its
// size, before that block is written. The caps count the bytes really
// written as well, for a member that declares no size.
static int copy_data(export_job *j, int fd, const char *name, member_size declared, const char *target) {
    uint64_t written = 0;
    for (;;) {
        la_ssize_t n = archive_read_data(j->a, j->buf, READ_BLOCK);
        if (n == 0) return 0;
        // The archive refused the member's bytes (a CRC or size mismatch, a
        // damaged stream): reading failed, and the member is what is named.
        if (n < 0) return ks_import_fail(j->err, j->err_size, "failed while reading %s: %s", name, lib_reason(j->a).text);
        written += (uint64_t)n;
        j->written_total += (uint64_t)n;
        if (declared.sized && written > declared.bytes) return size_lie(j, name, declared);
        if (written > j->caps.member_bytes) return ks_import_fail(j->err, j->err_size, "archive member is too large");
        if (j->written_total > j->caps.total_bytes) return ks_import_fail(j->err, j->err_size, "%s", k_too_much);
        if (ks_sys_write(fd, j->buf, (size_t)n) < 0)
            return ks_import_fail(j->err, j->err_size, "failed while writing %s: %s", target,
                                  ks_sys_error_text(ks_sys_errno()));
    }
}

static int extract_member(export_job *j, struct archive_entry *e, const char *name, const char *target) {
    if (j->files >= j->caps.files) return ks_import_fail(j->err, j->err_size, "%s", k_too_much);
    int64_t size = archive_entry_size(e);
    member_size declared = {archive_entry_size_is_set(e) && size >= 0, size > 0 ? (uint64_t)size : 0};
    if (declared.bytes > j->caps.member_bytes) return ks_import_fail(j->err, j->err_size, "archive member is too large");
    j->declared_total += declared.bytes;
    if (j->declared_total > j->caps.total_bytes) return ks_import_fail(j->err, j->err_size, "%s", k_too_much);
    if (make_parents(target, j->err, j->err_size) != 0) return -1;
    int fd = ks_sys_open_write_trunc(target);
    if (fd < 0) return ks_import_fail(j->err, j->err_size, "cannot write %s: %s", target, ks_sys_error_text(ks_sys_errno()));
    j->files++;
    int r = copy_data(j, fd, name, declared, target);
    if (ks_sys_close_checked(fd) != 0 && r == 0)
        r = ks_import_fail(j->err, j->err_size, "failed to finish %s: %s", target, ks_sys_error_text(ks_sys_errno()));
    // A member cut short is worse than none: an earlier import's whole file
    // would be replaced by a truncated one that looks complete.
    if (r != 0) remove(target);
    return r;
}

static int export_all(export_job *j, ks_archive_map_fn map, void *user, ks_archive_progress_fn progress,
                      void *progress_user, uint32_t *count) {
    char target[KS_IMPORT_PATH_MAX + 1];
    for (;;) {
        struct archive_entry *e;
        int st = archive_read_next_header(j->a, &e);
        if (st == ARCHIVE_EOF) return 0;
        if (!header_read(st))
            return ks_import_fail(j->err, j->err_size, "cannot extract archive (%s)", lib_reason(j->a).text);
        if (archive_entry_filetype(e) == AE_IFLNK) {
            archive_read_data_skip(j->a);
            continue;
        }
        char name[KS_IMPORT_REL_MAX + 1];
        if (normalize_rel(archive_entry_pathname(e), name, sizeof name) != 0)
            return ks_import_fail(j->err, j->err_size, "archive path refused");
        int folder = archive_entry_filetype(e) == AE_IFDIR;
        target[0] = 0;
        if (j->err && j->err_size) j->err[0] = 0;
        int m = map ? map(name, folder, target, sizeof target, user) : 0;
        if (m < 0) {
            if (j->err && j->err_size && j->err[0]) return -1;
            return ks_import_fail(j->err, j->err_size, "archive extract aborted");
        }
        if (m == 0 || folder) {
            archive_read_data_skip(j->a);
            continue;
        }
        target[sizeof target - 1] = 0;
        if (extract_member(j, e, name, target) != 0) return -1;
        if (count && m != KS_ARCHIVE_WORK_FILE) (*count)++;
        if (progress) progress(name, progress_user);
    }
}

static int export_open(export_job *j, const char *path, ks_archive_map_fn map, void *user,
                       ks_archive_progress_fn progress, void *progress_user, uint32_t *count) {
    j->a = open_archive(path, j->err, j->err_size);
    if (!j->a) return -1;
    j->buf = (uint8_t *)ks_import_buffer(READ_BLOCK);
    int r = j->buf ? export_all(j, map, user, progress, progress_user, count)
                   : ks_import_fail(j->err, j->err_size, "out of memory");
    free(j->buf);
    archive_read_free(j->a);
    return r;
}

int ks_archive_export_capped(const char *path, ks_archive_map_fn map, void *user, ks_archive_progress_fn progress,
                             void *progress_user, uint32_t *count, const ks_archive_caps *caps, char *err,
                             size_t err_size) {
    if (count) *count = 0;
    export_job j;
    memset(&j, 0, sizeof j);
    j.caps = *caps;
    j.err = err;
    j.err_size = err_size;
    ks_sys_utf8_scope scope;
    names_as_utf8(&scope);
    int r = export_open(&j, path, map, user, progress, progress_user, count);
    ks_sys_utf8_leave(&scope);
    return r;
}

int ks_archive_export(const char *path, ks_archive_map_fn map, void *user, ks_archive_progress_fn progress,
                      void *progress_user, uint32_t *count, char *err, size_t err_size) {
    const ks_archive_caps caps = {KS_ARCHIVE_MEMBER_CAP, KS_ARCHIVE_TOTAL_CAP, KS_ARCHIVE_FILES_CAP};
    return ks_archive_export_capped(path, map, user, progress, progress_user, count, &caps, err, err_size);
}

// ---- folders ----

static int make_one(const char *path, char *err, size_t err_size) {
    int r = ks_sys_mkdir(path);
    int e = r < 0 ? ks_sys_errno() : 0;
    ks_sys_file_info info;
    if (r == 0 || (r == 1 && ks_sys_stat(path, &info) == 0 && info.kind == KS_SYS_KIND_DIR)) return 0;
    return ks_import_fail(err, err_size, "cannot create %s: %s", path, ks_sys_error_text(r == 1 ? ENOTDIR : e));
}

int ks_mkdir_p(const char *path, char *err, size_t err_size) {
    if (!path || !path[0]) return ks_import_fail(err, err_size, "missing directory");
    size_t len = strlen(path);
    if (len > KS_IMPORT_PATH_MAX) return ks_import_fail(err, err_size, "directory path is too long");
    char part[KS_IMPORT_PATH_MAX + 1];
    for (size_t i = 1; i < len; i++) {
        if (path[i] != '/') continue;
        memcpy(part, path, i);
        part[i] = 0;
        if (make_one(part, err, err_size) != 0) return -1;
    }
    return make_one(path, err, err_size);
}

// The absolute form the refusal rule is tested on: the resolved folder of the
// entry plus its own name, so "/tmp/../home/x" reads "/home/x" and a link at
// the end is named, not followed. 1 formed, 0 nothing there, -1 too long.
static int resolved_form(const char *path, char *out, size_t out_size) {
    char copy[KS_IMPORT_PATH_MAX + 1];
    size_t len = strlen(path);
    if (len > KS_IMPORT_PATH_MAX) return -1;
    memcpy(copy, path, len + 1);
    while (len > 1 && copy[len - 1] == '/') copy[--len] = 0;
    char *slash = strrchr(copy, '/');
    const char *last = slash + 1;
    if (!*last || strcmp(last, ".") == 0 || strcmp(last, "..") == 0)
        return ks_sys_realpath(copy, out, out_size) == 0 ? 1 : 0;
    char parent[KS_IMPORT_PATH_MAX + 1];
    if (slash == copy) {
        strcpy(parent, "/");
    } else {
        *slash = 0;
        if (ks_sys_realpath(copy, parent, sizeof parent) != 0) return 0;
    }
    return ks_import_join(out, out_size, parent, last) == 0 ? 1 : -1;
}

int ks_rm_rf(const char *path) {
    if (!path || path[0] != '/') return -1;
    char abs[KS_IMPORT_PATH_MAX + 1];
    int formed = resolved_form(path, abs, sizeof abs);
    if (formed < 0) return -1;
    if (formed == 0) {
        // Nothing there; still refuse what the rule refuses as written.
        if (strcmp(path, "/") == 0 || (strncmp(path, "/tmp/", 5) != 0 && !strstr(path, "/.import-tmp"))) return -1;
        return 0;
    }
    if (strcmp(abs, "/") == 0 || (strncmp(abs, "/tmp/", 5) != 0 && !strstr(abs, "/.import-tmp"))) return -1;
    return ks_sys_remove_tree(abs);
}
