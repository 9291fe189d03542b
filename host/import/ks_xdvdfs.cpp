#include "host/import/ks_xdvdfs.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "host/import/ks_import_common.h"
#include "host/import/ks_source.h"
#include "host/ks_bytes.h"
#include "host/ks_sys.h"

static const char k_magic[20] = {'M', 'I', 'C', 'R', 'O', 'S', 'O', 'F', 'T', '*',
                                 'X', 'B', 'O', 'X', '*', 'M', 'E', 'D', 'I', 'A'};
static const uint32_t SECTOR = 2048;
static const uint32_t MAGIC_LEN = 20;
static const uint32_t DESC_OFFSET = 0x10000;     // the volume descriptor, from the volume base
static const uint32_t DESC_MIN_IMAGE = 0x10800;  // an image must hold the whole descriptor sector
static const uint32_t DESC_ROOT = 0x14;
static const uint32_t DESC_MAGIC2 = 0x7EC;
static const uint32_t WINDOW_STEP = 1 << 20;
static const uint32_t WINDOW_SIZE = WINDOW_STEP + MAGIC_LEN - 1;  // a straddling magic is seen whole
static const uint32_t TABLE_MAX = 0x100000;
static const uint32_t ENTRY_HEAD = 14;
static const uint32_t FIND_STEPS = 100000;
static const int WALK_DEPTH = 15;
// A disc holds a few thousand names; a crafted image must not keep a walk going.
static const uint32_t WALK_ENTRIES = 1000000;
static const uint8_t FOLDER_ATTR = 0x10;
static const uint64_t PS2_OFFSET = 0x8000;

// Reads count bytes at offset, going on after short reads: the bytes read
// (fewer only at the end of the file or on an error).
static uint64_t read_full(int fd, uint8_t *buf, uint32_t count, uint64_t offset) {
    uint32_t got = 0;
    while (got < count) {
        int64_t n = ks_pread(fd, buf + got, count - got, offset + got);
        if (n <= 0) break;
        got += (uint32_t)n;
    }
    return got;
}

static int link_none(uint16_t link) { return link == 0 || link == 0xFFFF; }

// ---- finding the volume ----

// A descriptor whose data would end at end, past the image's end.
static void note_cut(xdvdfs_image *img, uint64_t end) {
    if (end > img->cut_end) img->cut_end = end;
}

// The words every message about a copy that ends early adds: "the image is
// cut short (N of M bytes)", N the image's size and M what its data needs.
static void cut_text(char *out, size_t size, uint64_t have, uint64_t need) {
    snprintf(out, size, "the image is cut short (%llu of %llu bytes)", (unsigned long long)have,
             (unsigned long long)need);
}

// 1 when a volume descriptor at base b is usable; any failed read rejects it.
// Its first magic was seen: a descriptor or root table that the image ends
// before is the mark of a copy cut short.
static int take_candidate(xdvdfs_image *img, uint64_t b) {
    if (img->size < DESC_MIN_IMAGE || b > img->size - DESC_MIN_IMAGE) {
        note_cut(img, b + DESC_MIN_IMAGE);
        return 0;
    }
    uint8_t m[MAGIC_LEN], root[8];
    if (read_full(img->fd, m, MAGIC_LEN, b + DESC_OFFSET + DESC_MAGIC2) != MAGIC_LEN) return 0;
    if (memcmp(m, k_magic, MAGIC_LEN) != 0) return 0;
    if (read_full(img->fd, root, 8, b + DESC_OFFSET + DESC_ROOT) != 8) return 0;
    uint32_t s = ks_bytes_le32(root), z = ks_bytes_le32(root + 4);
    if (z < 1 || z > TABLE_MAX || z % SECTOR != 0 || s == 0) return 0;
    uint64_t end = b + (uint64_t)s * SECTOR + z;
    if (end > img->size) {
        note_cut(img, end);
        return 0;
    }
    img->base = b;
    img->root_sector = s;
    img->root_size = z;
    return 1;
}

// Tests every position of one window that starts at image offset start.
static int scan_window(xdvdfs_image *img, const uint8_t *buf, uint32_t len, uint64_t start) {
    uint32_t p = 0;
    while (p + MAGIC_LEN <= len) {
        const uint8_t *hit = (const uint8_t *)memchr(buf + p, k_magic[0], len - MAGIC_LEN + 1 - p);
        if (!hit) return 0;
        p = (uint32_t)(hit - buf);
        uint64_t at = start + p;
        if (memcmp(hit, k_magic, MAGIC_LEN) == 0 && at >= DESC_OFFSET && take_candidate(img, at - DESC_OFFSET))
            return 1;
        p++;
    }
    return 0;
}

// Reads the image front to back in 1 MiB windows, each keeping the previous
// window's last 19 bytes: 1 found, 0 none, -1 a read ended early or failed.
static int scan_volume(xdvdfs_image *img, uint8_t *buf) {
    uint64_t start = 0;
    uint32_t len = img->size < WINDOW_SIZE ? (uint32_t)img->size : WINDOW_SIZE;
    if (read_full(img->fd, buf, len, 0) != len) return -1;
    for (;;) {
        if (len < MAGIC_LEN) return 0;
        if (scan_window(img, buf, len, start)) return 1;
        uint64_t next = start + len;
        if (next >= img->size) return 0;
        uint64_t left = img->size - next;
        uint32_t want = left < WINDOW_STEP ? (uint32_t)left : WINDOW_STEP;
        memmove(buf, buf + len - (MAGIC_LEN - 1), MAGIC_LEN - 1);
        if (read_full(img->fd, buf + MAGIC_LEN - 1, want, next) != want) return -1;
        start = next - (MAGIC_LEN - 1);
        len = MAGIC_LEN - 1 + want;
    }
}

static int is_ps2_disc(int fd) {
    uint8_t d[40];
    if (read_full(fd, d, sizeof d, PS2_OFFSET) != sizeof d) return 0;
    return memcmp(d + 1, "CD001", 5) == 0 && memcmp(d + 8, "PLAYSTATION", 11) == 0;
}

static void free_image(xdvdfs_image *img) {
    if (!img) return;
    ks_sys_close(img->fd);
    free(img);
}

xdvdfs_image *ks_xdvdfs_open(const char *path, char *err, size_t err_size) {
    int fd = path ? ks_open_source(path) : -1;
    if (fd < 0) {
        ks_import_fail(err, err_size, "cannot open %s: %s", path ? path : "", ks_source_error());
        return nullptr;
    }
    int64_t end = ks_sys_seek(fd, 0, KS_SYS_SEEK_END);
    if (end < 0) {
        ks_sys_close(fd);
        ks_import_fail(err, err_size, "cannot size the disc image");
        return nullptr;
    }
    xdvdfs_image *img = (xdvdfs_image *)calloc(1, sizeof *img);
    uint8_t *buf = (uint8_t *)malloc(WINDOW_SIZE);
    if (!img || !buf) {
        free(buf);
        free(img);
        ks_sys_close(fd);
        ks_import_fail(err, err_size, "out of memory");
        return nullptr;
    }
    img->fd = fd;
    img->size = (uint64_t)end;
    int found = scan_volume(img, buf);
    free(buf);
    if (found > 0) return img;
    char cut[96];
    cut_text(cut, sizeof cut, img->size, img->cut_end);
    if (found < 0)
        ks_import_fail(err, err_size, "failed while scanning for the Xbox volume");
    else if (img->cut_end)
        ks_import_fail(err, err_size, "%s: %s", path, cut);
    else if (is_ps2_disc(fd))
        ks_import_fail(err, err_size, "This is the PlayStation 2 disc. The port needs the Xbox disc.");
    else
        ks_import_fail(err, err_size, "%s is not an Xbox XDVDFS image", path);
    free_image(img);
    return nullptr;
}

void ks_xdvdfs_close(xdvdfs_image *img) { free_image(img); }

// ---- tables and entries ----

// Reads one directory table whole; the caller frees *out.
static int load_dir(xdvdfs_image *img, uint32_t sector, uint32_t size, uint8_t **out, char *err,
                    size_t err_size) {
    *out = nullptr;
    if (size == 0 || size > TABLE_MAX || size % SECTOR != 0)
        return ks_import_fail(err, err_size, "Xbox directory size is not usable");
    uint64_t off = img->base + (uint64_t)sector * SECTOR;
    if (off > img->size || size > img->size - off) {
        char cut[96];
        cut_text(cut, sizeof cut, img->size, off + size);
        return ks_import_fail(err, err_size, "Xbox directory runs past the end of the image: %s", cut);
    }
    uint8_t *t = (uint8_t *)malloc(size);
    if (!t) return ks_import_fail(err, err_size, "out of memory");
    if (read_full(img->fd, t, size, off) != size) {
        free(t);
        return ks_import_fail(err, err_size, "failed to read an Xbox directory");
    }
    *out = t;
    return 0;
}

static int parse_ent(const uint8_t *t, uint32_t n, uint32_t o, xdvdfs_ent *e, char *err, size_t err_size) {
    if (o > n || n - o < ENTRY_HEAD) return ks_import_fail(err, err_size, "truncated Xbox directory entry");
    const uint8_t *p = t + o;
    e->left = ks_bytes_le16(p);
    e->right = ks_bytes_le16(p + 2);
    e->sector = ks_bytes_le32(p + 4);
    e->size = ks_bytes_le32(p + 8);
    e->attr = p[12];
    e->name_len = p[13];
    if (e->name_len == 0 || e->name_len > n - o - ENTRY_HEAD)
        return ks_import_fail(err, err_size, "truncated Xbox file name");
    memcpy(e->name, p + ENTRY_HEAD, e->name_len);
    e->name[e->name_len] = 0;
    return 0;
}

static unsigned lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32u : c; }

// The tables' order: bytes compared after ASCII lower-casing, the first
// difference decides, and a name that begins another comes first.
static int name_order(const char *a, size_t alen, const char *b, size_t blen) {
    size_t m = alen < blen ? alen : blen;
    for (size_t i = 0; i < m; i++) {
        unsigned ca = lower((unsigned char)a[i]), cb = lower((unsigned char)b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return alen < blen ? -1 : alen > blen ? 1 : 0;
}

static void to_file(const xdvdfs_ent *e, xdvdfs_file *f) {
    f->sector = e->sector;
    f->size = e->size;
    f->folder = (e->attr & FOLDER_ATTR) ? 1 : 0;
    memcpy(f->name, e->name, (size_t)e->name_len + 1);
}

// One visited mark per 4-byte slot, so no damaged table can loop.
static uint8_t *new_marks(uint32_t n) { return (uint8_t *)calloc(n / 4 + 1, 1); }

// Looks one name up in one table: 0 found, 1 missing, -1 error.
static int find_in_table(const uint8_t *t, uint32_t n, const char *name, size_t len, xdvdfs_ent *e,
                         char *err, size_t err_size) {
    if (n < 4) return ks_import_fail(err, err_size, "empty Xbox directory");
    uint8_t *marks = new_marks(n);
    if (!marks) return ks_import_fail(err, err_size, "out of memory");
    uint32_t o = 0, steps = 0;
    int r;
    for (;;) {
        if (marks[o / 4]) {
            r = ks_import_fail(err, err_size, "Xbox directory tree loops");
            break;
        }
        marks[o / 4] = 1;
        if ((r = parse_ent(t, n, o, e, err, err_size)) != 0) break;
        int c = name_order(name, len, e->name, e->name_len);
        if (c == 0) break;
        uint16_t link = c < 0 ? e->left : e->right;
        if (link_none(link)) {
            r = 1;
            break;
        }
        if (++steps >= FIND_STEPS) {
            r = ks_import_fail(err, err_size, "Xbox directory tree is too deep");
            break;
        }
        if ((uint32_t)link * 4 >= n) {
            r = ks_import_fail(err, err_size, "Xbox directory link is out of range");
            break;
        }
        o = (uint32_t)link * 4;
    }
    free(marks);
    return r;
}

int ks_xdvdfs_find(xdvdfs_image *img, const char *path, xdvdfs_file *out, char *err, size_t err_size) {
    const char *p = path;
    if (p)
        while (*p == '/') p++;
    if (!img || !out || !p || !*p) return ks_import_fail(err, err_size, "missing Xbox path");
    uint32_t sector = img->root_sector, size = img->root_size;
    for (;;) {
        size_t len = strcspn(p, "/");
        if (len > 255) return ks_import_fail(err, err_size, "bad Xbox path");
        uint8_t *t;
        if (load_dir(img, sector, size, &t, err, err_size) != 0) return -1;
        xdvdfs_ent e;
        int r = find_in_table(t, size, p, len, &e, err, err_size);
        free(t);
        if (r != 0) return r;
        p += len;
        while (*p == '/') p++;
        if (!*p) {
            to_file(&e, out);
            return 0;
        }
        if (!(e.attr & FOLDER_ATTR)) return 1;
        sector = e.sector;
        size = e.size;
    }
}

// ---- copying ----

int ks_xdvdfs_within(const xdvdfs_image *img, const xdvdfs_file *file, char *err, size_t err_size) {
    uint64_t off = img->base + (uint64_t)file->sector * SECTOR;
    if (file->size <= img->size && off <= img->size - file->size) return 0;
    char cut[96];
    cut_text(cut, sizeof cut, img->size, off + file->size);
    return ks_import_fail(err, err_size, "Xbox file runs past the end of the image: %s", cut);
}

int ks_xdvdfs_save(xdvdfs_image *img, const xdvdfs_file *file, const char *host_path, char *err,
                   size_t err_size) {
    if (!img || !file || !host_path) return ks_import_fail(err, err_size, "missing Xbox file");
    if (file->folder) return ks_import_fail(err, err_size, "Xbox path is a directory");
    if (ks_xdvdfs_within(img, file, err, err_size) != 0) return -1;
    uint64_t off = img->base + (uint64_t)file->sector * SECTOR;
    int out = ks_sys_open_write_trunc(host_path);
    if (out < 0) return ks_import_fail(err, err_size, "cannot write %s: %s", host_path, ks_sys_error_text(ks_sys_errno()));
    if (file->size > 0) ks_sys_advise_read_soon(img->fd, off, file->size);
    int e = 0;
    int c = ks_import_copy(img->fd, off, out, 0, file->size, &e);
    int r = 0;
    if (c == KS_COPY_READ)
        r = ks_import_fail(err, err_size, "failed to copy an Xbox file: reading the image: %s", ks_import_reason(e));
    else if (c == KS_COPY_WRITE)
        r = ks_import_fail(err, err_size, "failed to copy an Xbox file to %s: %s", host_path, ks_import_reason(e));
    else if (c != 0)
        r = ks_import_fail(err, err_size, "out of memory");
    if (ks_sys_close_checked(out) != 0 && r == 0)
        r = ks_import_fail(err, err_size, "failed to finish %s: %s", host_path, ks_sys_error_text(ks_sys_errno()));
    return r;
}

// ---- walking ----

// Table sectors already read by one walk: a small open-addressing set (a key
// is the sector plus one, 0 marks a free place), doubled when half full.
struct sector_set {
    uint64_t *slots;
    uint32_t cap, used;
};

static uint32_t sector_slot(const sector_set *s, uint64_t key) {
    uint32_t i = (uint32_t)((key * 0x9E3779B97F4A7C15ull) >> 32) & (s->cap - 1);
    while (s->slots[i] && s->slots[i] != key) i = (i + 1) & (s->cap - 1);
    return i;
}

// 1 added, 0 already there, -1 out of memory.
static int sector_add(sector_set *s, uint64_t sector) {
    if ((s->used + 1) * 2 > s->cap) {
        sector_set bigger = {(uint64_t *)calloc(s->cap ? s->cap * 2 : 1024, sizeof(uint64_t)), s->cap ? s->cap * 2 : 1024, 0};
        if (!bigger.slots) return -1;
        for (uint32_t i = 0; i < s->cap; i++)
            if (s->slots[i]) bigger.slots[sector_slot(&bigger, s->slots[i])] = s->slots[i];
        bigger.used = s->used;
        free(s->slots);
        *s = bigger;
    }
    uint64_t key = sector + 1;
    uint32_t i = sector_slot(s, key);
    if (s->slots[i]) return 0;
    s->slots[i] = key;
    s->used++;
    return 1;
}

struct walk_ctx {
    xdvdfs_image *img;
    sector_set tables;  // every sector of every table read
    uint32_t entries;   // entries visited
    xdvdfs_walk_fn fn;
    void *user;
    char *err;
    size_t err_size;
    uint32_t ancestors[WALK_DEPTH + 1];  // table sectors of the folders entered
};

static int walk_table(walk_ctx *w, uint32_t sector, uint32_t size, int depth, const char *prefix);

// Names from an image become host path components: nothing that could act as
// a separator, a drive or a parent step passes.
static int name_usable(const xdvdfs_ent *e) {
    if (strcmp(e->name, ".") == 0 || strcmp(e->name, "..") == 0) return 0;
    for (int i = 0; i < e->name_len; i++) {
        unsigned char c = (unsigned char)e->name[i];
        if (c < 32 || c == 127 || c == '/' || c == '\\' || c == ':') return 0;
    }
    return 1;
}

// Reports one entry and enters it when it is a folder: 0 go on, 1 stopped, -1 error.
static int visit_entry(walk_ctx *w, const xdvdfs_ent *e, int depth, const char *prefix) {
    if (!name_usable(e)) return ks_import_fail(w->err, w->err_size, "Xbox file name refused");
    char path[KS_IMPORT_REL_MAX + 1];
    int len = prefix[0] ? snprintf(path, sizeof path, "%s/%s", prefix, e->name)
                        : snprintf(path, sizeof path, "%s", e->name);
    if (len < 0 || len > KS_IMPORT_REL_MAX) return ks_import_fail(w->err, w->err_size, "Xbox path is too long");
    xdvdfs_file f;
    to_file(e, &f);
    if (w->fn && w->fn(path, &f, w->user) != 0) return 1;
    if (!f.folder) return 0;
    if (depth >= WALK_DEPTH)
        return ks_import_fail(w->err, w->err_size, "Xbox directories are nested too deeply");
    for (int i = 0; i < depth; i++)
        if (w->ancestors[i] == e->sector) return ks_import_fail(w->err, w->err_size, "Xbox directory sector loops");
    w->ancestors[depth] = e->sector;
    return walk_table(w, e->sector, e->size, depth + 1, path);
}

// In-order walk of one table (left subtree, entry, right subtree) with an
// explicit stack: a crafted table may chain thousands of entries to one side,
// which recursion would turn into a stack overflow. Every slot is pushed at
// most once (visited marks), so the stack needs one place per slot.
static int walk_entries(walk_ctx *w, const uint8_t *t, uint32_t n, uint8_t *marks, uint32_t *stack, int depth,
                        const char *prefix) {
    uint32_t top = 0;
    int64_t cur = 0;
    xdvdfs_ent e;
    for (;;) {
        while (cur >= 0) {
            uint32_t o = (uint32_t)cur;
            if (o >= n) return ks_import_fail(w->err, w->err_size, "Xbox directory link is out of range");
            if (marks[o / 4]) return ks_import_fail(w->err, w->err_size, "Xbox directory tree loops");
            marks[o / 4] = 1;
            if (parse_ent(t, n, o, &e, w->err, w->err_size) != 0) return -1;
            if (++w->entries > WALK_ENTRIES) return ks_import_fail(w->err, w->err_size, "Xbox image holds too many names");
            stack[top++] = o;
            cur = link_none(e.left) ? -1 : (int64_t)e.left * 4;
        }
        if (top == 0) return 0;
        parse_ent(t, n, stack[--top], &e, nullptr, 0);  // decoded once already
        int r = visit_entry(w, &e, depth, prefix);
        if (r != 0) return r;
        cur = link_none(e.right) ? -1 : (int64_t)e.right * 4;
    }
}

// Each table is read once per walk, and no two tables share a sector: a
// crafted image that reaches one folder table from many names (or lays
// tables over each other) would otherwise make the walk grow without bound.
static int claim_table(walk_ctx *w, uint32_t sector, uint32_t size) {
    for (uint32_t i = 0; i == 0 || i < (size + SECTOR - 1) / SECTOR; i++) {
        int r = sector_add(&w->tables, (uint64_t)sector + i);
        if (r < 0) return ks_import_fail(w->err, w->err_size, "out of memory");
        if (r == 0) return ks_import_fail(w->err, w->err_size, "Xbox folder table used twice");
    }
    return 0;
}

static int walk_table(walk_ctx *w, uint32_t sector, uint32_t size, int depth, const char *prefix) {
    uint8_t *t;
    if (size <= TABLE_MAX && claim_table(w, sector, size) != 0) return -1;
    if (load_dir(w->img, sector, size, &t, w->err, w->err_size) != 0) return -1;
    if (size < 4) {
        free(t);
        return ks_import_fail(w->err, w->err_size, "empty Xbox directory");
    }
    uint8_t *marks = new_marks(size);
    uint32_t *stack = (uint32_t *)malloc(((size_t)size / 4 + 1) * sizeof *stack);
    int r = marks && stack ? walk_entries(w, t, size, marks, stack, depth, prefix)
                           : ks_import_fail(w->err, w->err_size, "out of memory");
    free(stack);
    free(marks);
    free(t);
    return r;
}

int ks_xdvdfs_walk(xdvdfs_image *img, const char *folder, xdvdfs_walk_fn fn, void *user, char *err,
                   size_t err_size) {
    if (!img) return ks_import_fail(err, err_size, "missing Xbox image");
    walk_ctx w;
    memset(&w, 0, sizeof w);
    w.img = img;
    w.fn = fn;
    w.user = user;
    w.err = err;
    w.err_size = err_size;
    uint32_t sector = img->root_sector, size = img->root_size;
    const char *prefix = "";
    if (folder && folder[0]) {
        xdvdfs_file f;
        int r = ks_xdvdfs_find(img, folder, &f, err, err_size);
        if (r != 0) return r;
        if (!f.folder) return 1;
        sector = f.sector;
        size = f.size;
        prefix = folder;
    }
    w.ancestors[0] = sector;
    int r = walk_table(&w, sector, size, 1, prefix);
    free(w.tables.slots);
    return r < 0 ? -1 : 0;
}
