#include "host/import/ks_afs_unpack.h"

#include <SDL3/SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "host/import/ks_archive.h"
#include "host/import/ks_import_common.h"
#include "host/import/ks_source.h"
#include "host/ks_bytes.h"
#include "host/ks_output.h"
#include "host/ks_sys.h"
#include "Source/Game/ldreq.h"

// Members are copied by the calling thread and a few helpers: one thread
// is held to the kernel's speed of filling the page cache, well below what
// the disk takes. Each member is its own file, so they share nothing but the
// archive, read at explicit offsets.
enum { AFS_HELPERS = 2, AFS_ERR_SIZE = 512 };

struct afs_job {
    FILE *in;
    uint64_t size;     // the archive's
    uint32_t n;
    uint8_t *toc;      // n pairs
    uint8_t *names;    // n entries of 48 bytes
    uint64_t names_at;
    const char *out_dir;
    FILE *index;
    char *err;
    size_t err_size;
    // Shared by the copying threads (atomic access only).
    uint32_t next;          // the next member to claim
    uint32_t first_failed;  // the lowest member that failed so far; n while none did
    uint8_t *copied;        // per member: 1 once its file is complete
    uint8_t *superseded;    // per member: 1 when a later member has its name
    // The calling thread's alone.
    uint32_t reported;      // members indexed and reported so far, in order
};

// One copying thread. Its first failure ends its work; the message kept is
// that of the lowest failed member of all threads, as a copy in order gives.
struct afs_copier {
    afs_job *j;
    uint32_t failed;  // the member err tells of; n while none failed
    char err[AFS_ERR_SIZE];
    SDL_Thread *thread;
};

static int read_at(FILE *f, uint64_t at, void *buf, size_t n) {
    return fseeko(f, (off_t)at, SEEK_SET) == 0 && fread(buf, 1, n, f) == n ? 0 : -1;
}

// The directory and the name table: 1 not an archive, -1 unusable, 0 fine (n and the name table set).
static int read_toc(afs_job *j) {
    int64_t size = fseeko(j->in, 0, SEEK_END) == 0 ? (int64_t)ftello(j->in) : -1;
    uint8_t head[8];
    if (size < 16 || read_at(j->in, 0, head, sizeof head) != 0 || memcmp(head, "AFS", 4) != 0) return 1;
    j->size = (uint64_t)size;
    j->n = ks_bytes_le32(head + 4);
    uint64_t toc_end = KS_AFS_HEAD + (uint64_t)KS_AFS_PAIR * j->n + 8;
    uint8_t table[8];
    if (j->n < 1 || j->n > KS_AFS_MAX_FILES || j->size < toc_end ||
        read_at(j->in, toc_end - 8, table, sizeof table) != 0)
        return ks_import_fail(j->err, j->err_size, "AFS directory is not usable");
    j->names_at = ks_bytes_le32(table);
    uint64_t names_size = ks_bytes_le32(table + 4), need = (uint64_t)KS_AFS_NAME_ENTRY * j->n;
    if (j->names_at + need > j->size || names_size < need)
        return ks_import_fail(j->err, j->err_size, "AFS filename table is not usable");
    return 0;
}

// A name that can be a file name in the output folder and nothing more.
static int name_usable(const char *name) {
    size_t len = strlen(name);
    if (len < 1 || len > KS_AFS_NAME_LEN || strcmp(name, ".") == 0 || strcmp(name, "..") == 0) return 0;
    for (size_t i = 0; i < len; i++) {
        unsigned char c = (unsigned char)name[i];
        if (c < 32 || c == 127 || c == '/' || c == ':' || c == '\\') return 0;
    }
    return 1;
}

static uint64_t member_offset(const afs_job *j, uint32_t i) { return ks_bytes_le32(j->toc + 8 * (size_t)i); }
static uint32_t member_size(const afs_job *j, uint32_t i) { return ks_bytes_le32(j->toc + 8 * (size_t)i + 4); }

static void member_name(const afs_job *j, uint32_t i, char name[KS_AFS_NAME_LEN + 1]) {
    memcpy(name, j->names + (size_t)KS_AFS_NAME_ENTRY * i, KS_AFS_NAME_LEN);
    name[KS_AFS_NAME_LEN] = 0;
}

// Copies one member to its target inside the kernel where it can; a failed
// copy removes the target.
static int copy_member(afs_copier *c, uint64_t off, uint32_t size, const char *name, const char *target) {
    char *err = c->err;
    int out = ks_sys_open_write_trunc(target);
    if (out < 0)
        return ks_import_fail(err, AFS_ERR_SIZE, "cannot write %s: %s", name, ks_sys_error_text(ks_sys_errno()));
    int e = 0;
    int copy = ks_import_copy(fileno(c->j->in), off, out, 0, size, &e);
    int r = 0;
    if (copy == KS_COPY_READ) r = ks_import_fail(err, AFS_ERR_SIZE, "AFS read ended early: %s", ks_import_reason(e));
    else if (copy == KS_COPY_WRITE)
        r = ks_import_fail(err, AFS_ERR_SIZE, "cannot write an AFS file: %s: %s", name, ks_import_reason(e));
    else if (copy != 0) r = ks_import_fail(err, AFS_ERR_SIZE, "out of memory");
    if (ks_sys_close_checked(out) != 0 && r == 0)
        r = ks_import_fail(err, AFS_ERR_SIZE, "cannot write %s: %s", name, ks_sys_error_text(ks_sys_errno()));
    if (r != 0) ks_sys_unlink(target);
    return r;
}

static int unpack_member(afs_copier *c, uint32_t i) {
    const afs_job *j = c->j;
    uint64_t off = member_offset(j, i);
    uint32_t size = member_size(j, i);
    if (off + size > j->size) return ks_import_fail(c->err, AFS_ERR_SIZE, "AFS file %u is outside the archive", i);
    char name[KS_AFS_NAME_LEN + 1];
    member_name(j, i, name);
    if (!name_usable(name)) return ks_import_fail(c->err, AFS_ERR_SIZE, "AFS file %u has no usable name", i);
    char target[KS_IMPORT_PATH_MAX + 1];
    if (ks_import_join(target, sizeof target, j->out_dir, name) != 0)
        return ks_import_fail(c->err, AFS_ERR_SIZE, "AFS path is too long");
    // Of members sharing a name the last one's file stays; copying the
    // earlier ones too would race it on another thread.
    if (j->superseded[i]) return 0;
    return copy_member(c, off, size, name, target);
}

// Keeps member i as the copier's failure (its message already in c->err) and
// stops every thread from claiming members after it.
static void note_failure(afs_copier *c, uint32_t i) {
    c->failed = i;
    uint32_t seen = __atomic_load_n(&c->j->first_failed, __ATOMIC_RELAXED);
    while (i < seen && !__atomic_compare_exchange_n(&c->j->first_failed, &seen, i, false, __ATOMIC_RELAXED,
                                                    __ATOMIC_RELAXED)) {
    }
}

// Claims and copies the next member: 1 when it was copied, 0 when this
// copier has nothing more to do (every member claimed, a lower one failed,
// or this one failed). Every member below the lowest failure is claimed
// before it, so that failure and its message are the ones a copy in order meets.
static int copy_next(afs_copier *c) {
    afs_job *j = c->j;
    uint32_t i = __atomic_fetch_add(&j->next, 1, __ATOMIC_RELAXED);
    if (i >= j->n || i >= __atomic_load_n(&j->first_failed, __ATOMIC_RELAXED)) return 0;
    if (unpack_member(c, i) != 0) {
        note_failure(c, i);
        return 0;
    }
    __atomic_store_n(&j->copied[i], 1, __ATOMIC_RELEASE);
    return 1;
}

static int SDLCALL copier_main(void *data) {
    while (copy_next((afs_copier *)data)) {
    }
    return 0;
}

// On the calling thread only, so that the progress callback never runs
// elsewhere: indexes and reports, in member order, every member whose file
// is complete, up to the first one that is not. A failed index line counts
// as that member's failure and ends the reports.
static int report_copied(afs_copier *caller, ks_afs_progress_fn progress, void *user, uint32_t *count) {
    afs_job *j = caller->j;
    while (j->reported < caller->failed && __atomic_load_n(&j->copied[j->reported], __ATOMIC_ACQUIRE)) {
        uint32_t i = j->reported;
        char name[KS_AFS_NAME_LEN + 1];
        member_name(j, i, name);
        if (fprintf(j->index, "%u %s %u\n", i, name, member_size(j, i)) < 0) {
            ks_import_fail(caller->err, AFS_ERR_SIZE, "cannot write the AFS index");
            note_failure(caller, i);
            return -1;
        }
        j->reported++;
        if (count) (*count)++;
        if (progress) progress(name, user);
    }
    return 0;
}

// Copies every member on the calling thread and up to AFS_HELPERS more; the
// caller reports between its own copies. Returns with every helper ended.
static int copy_members(afs_job *j, ks_afs_progress_fn progress, void *user, uint32_t *count) {
    j->copied = (uint8_t *)calloc(j->n, 1);
    if (!j->copied) return ks_import_fail(j->err, j->err_size, "out of memory");
    j->first_failed = j->n;
    afs_copier copiers[1 + AFS_HELPERS];
    for (afs_copier &c : copiers) c = {j, j->n, {0}, nullptr};
    uint32_t helpers = j->n - 1 < (uint32_t)AFS_HELPERS ? j->n - 1 : (uint32_t)AFS_HELPERS;
    // A helper that cannot be started leaves its share to the others.
    for (uint32_t h = 1; h <= helpers; h++)
        copiers[h].thread = SDL_CreateThread(copier_main, "kse import", &copiers[h]);
    afs_copier *caller = &copiers[0];
    while (copy_next(caller) && report_copied(caller, progress, user, count) == 0) {
    }
    for (afs_copier &c : copiers)
        if (c.thread) SDL_WaitThread(c.thread, nullptr);
    report_copied(caller, progress, user, count);
    const afs_copier *first = caller;
    for (const afs_copier &c : copiers)
        if (c.failed < first->failed) first = &c;
    if (first->failed == j->n) return 0;
    return ks_import_fail(j->err, j->err_size, "%s", first->err);
}

// Reads the pairs and the names once; only a failing disc can fail these,
// the checks of read_toc having placed both inside the archive.
static int load_tables(afs_job *j) {
    j->toc = (uint8_t *)malloc((size_t)KS_AFS_PAIR * j->n);
    j->names = (uint8_t *)malloc((size_t)KS_AFS_NAME_ENTRY * j->n);
    if (!j->toc || !j->names) return ks_import_fail(j->err, j->err_size, "out of memory");
    if (read_at(j->in, KS_AFS_HEAD, j->toc, (size_t)KS_AFS_PAIR * j->n) != 0)
        return ks_import_fail(j->err, j->err_size, "AFS directory is not usable");
    if (read_at(j->in, j->names_at, j->names, (size_t)KS_AFS_NAME_ENTRY * j->n) != 0)
        return ks_import_fail(j->err, j->err_size, "AFS file %u has no usable name", 0u);
    return 0;
}

static const afs_job *s_names_job;  // the job name_order compares in

static int name_order(const void *a, const void *b) {
    uint32_t x = *(const uint32_t *)a, y = *(const uint32_t *)b;
    int c = strncmp((const char *)s_names_job->names + (size_t)KS_AFS_NAME_ENTRY * x,
                    (const char *)s_names_job->names + (size_t)KS_AFS_NAME_ENTRY * y, KS_AFS_NAME_LEN);
    if (c != 0) return c;
    return x < y ? -1 : x > y ? 1 : 0;
}

// Marks every member that a later member of the same name replaces.
static int mark_superseded(afs_job *j) {
    j->superseded = (uint8_t *)calloc(j->n ? j->n : 1, 1);
    uint32_t *order = (uint32_t *)malloc(sizeof(uint32_t) * (j->n ? j->n : 1));
    if (!j->superseded || !order) {
        free(order);
        return ks_import_fail(j->err, j->err_size, "out of memory");
    }
    for (uint32_t i = 0; i < j->n; i++) order[i] = i;
    s_names_job = j;
    qsort(order, j->n, sizeof *order, name_order);
    for (uint32_t k = 0; k + 1 < j->n; k++) {
        char a[KS_AFS_NAME_LEN + 1], b[KS_AFS_NAME_LEN + 1];
        member_name(j, order[k], a);
        member_name(j, order[k + 1], b);
        if (strcmp(a, b) == 0) j->superseded[order[k]] = 1;
    }
    free(order);
    return 0;
}

struct span {
    uint64_t off;
    uint32_t size, i;
};

static int span_order(const void *a, const void *b) {
    const span *x = (const span *)a, *y = (const span *)b;
    if (x->off != y->off) return x->off < y->off ? -1 : 1;
    return x->i < y->i ? -1 : x->i > y->i ? 1 : 0;
}

// Members share no byte: a crafted table naming one span many times would
// make the unpack write far more than the archive holds. Members outside the
// archive are left to the unpack, which reports them in order.
static int check_spans(afs_job *j) {
    span *s = (span *)malloc(sizeof(span) * j->n);
    if (!s) return ks_import_fail(j->err, j->err_size, "out of memory");
    uint32_t m = 0;
    for (uint32_t i = 0; i < j->n; i++) {
        uint64_t off = ks_bytes_le32(j->toc + 8 * (size_t)i);
        uint32_t size = ks_bytes_le32(j->toc + 8 * (size_t)i + 4);
        if (size > 0 && off + size <= j->size) s[m++] = {off, size, i};
    }
    qsort(s, m, sizeof *s, span_order);
    int r = 0;
    for (uint32_t k = 1; k < m && r == 0; k++)
        if (s[k - 1].off + s[k - 1].size > s[k].off) {
            uint32_t a = s[k - 1].i < s[k].i ? s[k - 1].i : s[k].i, b = s[k - 1].i < s[k].i ? s[k].i : s[k - 1].i;
            r = ks_import_fail(j->err, j->err_size, "AFS file %u overlaps AFS file %u", b, a);
        }
    free(s);
    return r;
}

static int unpack_all(afs_job *j, const char *index_path, ks_afs_progress_fn progress, void *user,
                      uint32_t *count) {
    if (ks_mkdir_p(j->out_dir, j->err, j->err_size) != 0) return -1;
    j->index = ks_output_open(index_path, nullptr);
    if (!j->index) return ks_import_fail(j->err, j->err_size, "cannot write the AFS index");
    int r = fprintf(j->index, "ksembr-afs 1\nfiles %u\n", j->n) < 0
                ? ks_import_fail(j->err, j->err_size, "cannot write the AFS index")
                : load_tables(j);
    if (r == 0) r = check_spans(j);
    if (r == 0) r = mark_superseded(j);
    if (r == 0) r = copy_members(j, progress, user, count);
    int bad = ferror(j->index);
    if (fclose(j->index) != 0 || bad) {
        if (r == 0) r = ks_import_fail(j->err, j->err_size, "cannot write the AFS index");
    }
    if (r != 0) remove(index_path);
    return r;
}

int ks_afs_unpack(const char *archive, const char *out_dir, const char *index_path, ks_afs_progress_fn progress,
                  void *user, uint32_t *count, char *err, size_t err_size) {
    if (count) *count = 0;
    if (!archive || !out_dir || !index_path) return ks_import_fail(err, err_size, "missing AFS path");
    afs_job j;
    memset(&j, 0, sizeof j);
    j.out_dir = out_dir;
    j.err = err;
    j.err_size = err_size;
    j.in = fopen(archive, "rbe");
    if (!j.in) return ks_import_fail(err, err_size, "cannot open the AFS: %s", ks_sys_error_text(ks_sys_errno()));
    // Members lie one after another: the archive is read front to back, and
    // reading it ahead overlaps the reads with the copies.
    ks_sys_advise_read_soon(fileno(j.in), 0, 0);
    int r = read_toc(&j);
    if (r == 0) r = unpack_all(&j, index_path, progress, user, count);
    fclose(j.in);
    free(j.toc);
    free(j.names);
    free(j.copied);
    free(j.superseded);
    return r;
}

// The game loads members by number up to the last one its file table lists;
// an archive that ends before one of them, or lists fewer, stops the game
// when that member is first wanted, perhaps in the middle of a fight.
static int check_members(FILE *in, char *err, size_t err_size) {
    int64_t size = fseeko(in, 0, SEEK_END) == 0 ? (int64_t)ftello(in) : -1;
    uint8_t head[8];
    if (size < 16 || read_at(in, 0, head, sizeof head) != 0 || memcmp(head, "AFS", 4) != 0) return 1;
    uint32_t n = ks_bytes_le32(head + 4);
    if (n < 1 || n > KS_AFS_MAX_FILES) return ks_import_fail(err, err_size, "AFS directory is not usable");
    if (n < AFS_LISTED)
        return ks_import_fail(err, err_size, "KSEMBRXB.AFS lists %u files, but the game reads %u: it is incomplete", n,
                              (unsigned)AFS_LISTED);
    uint8_t *toc = (uint8_t *)malloc((size_t)KS_AFS_PAIR * n);
    if (!toc) return ks_import_fail(err, err_size, "out of memory");
    int r = 0;
    if ((uint64_t)size < KS_AFS_HEAD + (uint64_t)KS_AFS_PAIR * n + 8 ||
        read_at(in, KS_AFS_HEAD, toc, (size_t)KS_AFS_PAIR * n) != 0)
        r = ks_import_fail(err, err_size, "KSEMBRXB.AFS is cut short: its table of contents lies past its end");
    for (uint32_t i = 0; r == 0 && i < n; i++)
        if ((uint64_t)ks_bytes_le32(toc + 8 * (size_t)i) + ks_bytes_le32(toc + 8 * (size_t)i + 4) > (uint64_t)size)
            r = ks_import_fail(err, err_size, "KSEMBRXB.AFS is cut short: file %u lies past its end", i);
    free(toc);
    return r;
}

int ks_afs_check(const char *archive, char *err, size_t err_size) {
    FILE *in = archive ? fopen(archive, "rbe") : nullptr;
    if (!in) return ks_import_fail(err, err_size, "cannot open the AFS: %s", ks_sys_error_text(ks_sys_errno()));
    int r = check_members(in, err, err_size);
    fclose(in);
    return r;
}
