// Game archive files.
#include "ks_files.h"

#include <stdio.h>
#include <string.h>

#include "host/import/ks_source.h"
#include "host/net/ks_hist.h"
#include "ks_bytes.h"
#include "ks_fnv.h"
#include "ks_jobs.h"
#include "ks_mem.h"
#include "ks_port.h"
#include "ks_sections.h"
#include "ks_sys.h"

// Opens one archive, keeps its table of members in memory and serves reads from it, both through
// handles and directly by offset. An open handle names a member by its start; each read computes a
// byte position from the handle, copies the request into the slot of the same index and hands it
// to a job. Calls that look at, reuse or release a handle wait for its job first, so a handle has
// at most one read in flight. The descriptor and the table are shared by all of them, and closing
// the archive waits for every job before giving them up.
enum { PT_START = 1, PT_READY = 3, PT_ERROR = 4 };

struct afs_toc_entry {
    uint32_t offset;
    uint32_t size;
};

// Host-only archive state: opened once, never saved with the game.
static KS_PORT_DATA int s_fd = -1;
static KS_PORT_DATA int32_t s_pt_stat = PT_START;
static KS_PORT_BSS uint32_t s_count;
static KS_PORT_BSS afs_toc_entry *s_toc;
static KS_PORT_BSS int32_t s_afs_size;
static KS_PORT_BSS uint64_t s_afs_bytes;
// A read as it was asked for: the job works from this copy, never from the
// handle, which lies in the game state and may be put back meanwhile.
struct read_request {
    job j;
    // Used by the job only to report a failure in stat.
    afs_handle *h;
    void *buf;
    int64_t bytes;
    uint64_t at;
};
// Parallel to s_files: the read of handle i uses slot i.
static KS_PORT_BSS read_request s_reads[KS_FILES_HANDLES];

// The handles roll back with the game.
static KS_GAME_BSS afs_handle s_files[KS_FILES_HANDLES];

// Reads exactly n bytes at offset; 0, or -1 when short or failed.
static int read_exact(int fd, void *buf, uint64_t n, uint64_t offset) {
    uint8_t *p = (uint8_t *)buf;
    while (n > 0) {
        // One call asks for at most 1 GiB, so 2.5 GiB goes as 1, 1 and 0.5. A short read just
        // continues from where it stopped; end of file counts as failure.
        uint32_t ask = n > 0x40000000u ? 0x40000000u : (uint32_t)n;
        int64_t got = ks_pread(fd, p, ask, offset);
        if (got <= 0) return -1;
        p += got;
        offset += (uint64_t)got;
        n -= (uint64_t)got;
    }
    return 0;
}

// Shared exit of a failed open: -1 means there is no descriptor to close.
static int32_t open_failed(int fd) {
    if (fd >= 0) ks_sys_close(fd);
    s_pt_stat = PT_ERROR;
    return -1;
}

// With an archive already open the path is ignored and the call succeeds. The statics are set only
// once everything has been read, so a failed open changes nothing but the status.
int32_t ks_files_open_path(const char *path) {
    if (s_fd >= 0) {
        s_pt_stat = PT_READY;
        return 0;
    }
    int fd = ks_sys_open_read(path);
    uint8_t head[8];
    if (fd < 0 || read_exact(fd, head, 8, 0) != 0 || memcmp(head, "AFS\0", 4) != 0) {
        fprintf(stderr, "files: %s is not the imported archive\n", path);
        return open_failed(fd);
    }
    // The count comes from the file: the table must fit in it before any
    // memory is taken for it.
    uint32_t count = ks_bytes_le32(head + 4);
    ks_sys_file_info info;
    // Computed in 64 bits so that a huge count cannot wrap. A count of 3 needs 8 + 24 = 32 bytes.
    if (ks_sys_fstat(fd, &info) != 0 || 8 + 8 * (uint64_t)count > info.size) return open_failed(fd);
    uint8_t *raw = (uint8_t *)ks_alloc((size_t)count * 8);
    if (!raw || read_exact(fd, raw, (uint64_t)count * 8, 8) != 0) {
        ks_free(raw);
        return open_failed(fd);
    }
    // The table is converted in place, since an entry is as large as its 8 raw bytes. Both values
    // are read before either is written over them.
    afs_toc_entry *toc = (afs_toc_entry *)raw;
    for (uint32_t i = 0; i < count; i++) {
        uint32_t offset = ks_bytes_le32(raw + 8 * i), size = ks_bytes_le32(raw + 8 * i + 4);
        toc[i].offset = offset;
        toc[i].size = size;
    }
    s_fd = fd;
    s_count = count;
    s_toc = toc;
    s_afs_size = (int32_t)info.size;
    s_afs_bytes = info.size;
    s_pt_stat = PT_READY;
    return 0;
}

void ks_files_close_archive(void) {
    // Workers read through s_fd, so they must finish before it is closed.
    ks_files_sync();
    if (s_fd >= 0) ks_sys_close(s_fd);
    s_fd = -1;
    ks_free(s_toc);
    s_toc = nullptr;
    s_count = 0;
    s_afs_size = 0;
    s_afs_bytes = 0;
    s_pt_stat = PT_START;
}

int32_t ADXF_LoadPartitionNw(int32_t ptid, const char *fname, void *dir, void *ptinfo) {
    if (s_fd >= 0) {
        s_pt_stat = PT_READY;
        return 0;
    }
    char folder[4096], path[4200];
    if (ks_exe_dir(folder, sizeof folder) != 0) return open_failed(-1);
    snprintf(path, sizeof path, "%s/data/afs/KSEMBRXB.AFS", folder);
    return ks_files_open_path(path);
}

int32_t ADXF_GetPtStat(int32_t ptid) { return s_pt_stat; }

// The sign is tested first: cast to unsigned, a negative n would become a large index.
static int member_ok(int32_t n) { return n >= 0 && s_fd >= 0 && (uint32_t)n < s_count; }

// Takes the first free handle; null when the member does not exist or all handles are in use.
ADXF ADXF_OpenAfs(int32_t ptid, int32_t n) {
    if (!member_ok(n)) return nullptr;
    for (int i = 0; i < KS_FILES_HANDLES; i++) {
        afs_handle *h = &s_files[i];
        if (h->used) continue;
        h->used = 1;
        h->start = (int32_t)s_toc[n].offset;
        h->size = (int32_t)s_toc[n].size;
        h->sector = 0;
        h->stat = ADXF_STAT_STOP;
        return h;
    }
    fprintf(stderr, "files: no free ADXF handle\n");
    return nullptr;
}

// h must point into s_files, as its distance from the start is the slot index.
static job *job_of(ADXF h) { return &s_reads[h - s_files].j; }

// The read job, on a worker: the page history hears of the write first (a
// read into a protected page fails instead of faulting), then the bytes land.
static void read_run(void *data) {
    read_request *r = (read_request *)data;
    ks_hist_touch(r->buf, (size_t)r->bytes);
    if (ks_pread(s_fd, r->buf, (uint32_t)r->bytes, r->at) < 0) {
        char text[128];
        // This form of strerror_r returns the message, which need not lie in text.
        const char *why = strerror_r(ks_sys_errno(), text, sizeof text);
        fprintf(stderr, "files: reading %zu bytes at %lld into %p: %s\n", (size_t)r->bytes, (long long)r->at,
                r->buf, why);
        r->h->stat = ADXF_STAT_ERROR;
    }
}

int32_t ADXF_ReadNw(ADXF h, int32_t nsct, void *buf) {
    if (!h || nsct < 1) return 0;
    // The slot may still belong to the previous read, which must end before its request is
    // overwritten.
    ks_job_wait(job_of(h));
    // Unsigned arithmetic, because overflow of signed values would be undefined.
    int32_t p = (int32_t)((uint32_t)h->sector * KS_FILES_SECTOR + (uint32_t)h->start);
    // A position that wrapped below 0 lies past the end as well.
    if (p >= s_afs_size || p < 0) {
        h->stat = ADXF_STAT_ERROR;
        return 0;
    }
    int64_t bytes = (int64_t)nsct * KS_FILES_SECTOR;
    int64_t left = (int64_t)s_afs_size - p;
    h->buf = buf;
    h->file_pos = p;
    // Set before the job starts, so that an error from the worker is not overwritten. Nobody sees
    // it early: ADXF_GetStat waits for the job.
    h->stat = ADXF_STAT_READEND;
    // Clipped at the end of the archive, not of the member. With 3 sectors asked and half a one
    // left, bytes is that half, yet sector still advances by 3.
    h->bytes = bytes < left ? bytes : left;
    h->sector += nsct;
    read_request *r = &s_reads[h - s_files];
    r->h = h;
    r->buf = buf;
    r->bytes = h->bytes;
    r->at = (uint64_t)(uint32_t)p;
    ks_job_start(&r->j, read_run, r);
    return nsct;
}

int32_t ADXF_GetStat(ADXF h) {
    if (!h) return ADXF_STAT_ERROR;
    ks_job_wait(job_of(h));
    return h->stat;
}

int32_t ADXF_StopNw(ADXF h) {
    if (!h) return 0;
    ks_job_wait(job_of(h));
    h->stat = ADXF_STAT_STOP;
    return 0;
}

void ADXF_Close(ADXF h) {
    if (!h) return;
    // Otherwise a late failure could mark the handle after its next owner has opened it.
    ks_job_wait(job_of(h));
    h->used = 0;
}

void ADXM_ExecMain(void) {}

void ks_files_sync(void) {
    for (int i = 0; i < KS_FILES_HANDLES; i++) ks_job_wait(&s_reads[i].j);
}

int ks_afs_member(int32_t n, int32_t *start, int32_t *size) {
    if (!member_ok(n)) return -1;
    *start = (int32_t)s_toc[n].offset;
    *size = (int32_t)s_toc[n].size;
    return 0;
}

uint64_t ks_afs_size(void) { return s_fd >= 0 ? s_afs_bytes : 0; }

// Uses no handle and no job; like ks_pread it may return fewer bytes than asked.
int64_t ks_afs_pread(void *buf, uint32_t size, uint64_t offset) {
    if (s_fd < 0) return -1;
    return ks_pread(s_fd, buf, size, offset);
}

// Hashes the offsets and sizes in table order, then the archive's size. Member contents are not
// read, so a change that leaves all of these alone gives the same value.
uint64_t ks_afs_identity(void) {
    if (!s_toc) return 0;
    uint64_t h = KS_FNV_BASIS;
    for (uint32_t i = 0; i < s_count; i++) {
        h = ks_fnv_mix(h, s_toc[i].offset);
        h = ks_fnv_mix(h, s_toc[i].size);
    }
    return ks_fnv_mix(h, (uint64_t)(int64_t)s_afs_size);
}

void xb_ShowDiskReadError(void) {
    ks_fatal("files: %s",
             "The game data cannot be read (data/afs/KSEMBRXB.AFS next to the program).\n"
             "Delete the folder data/afs and start the game again to import the Xbox disc.");
}
