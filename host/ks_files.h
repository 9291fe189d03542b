// The game's archive-file calls over the imported AFS archive
// ("data/afs/KSEMBRXB.AFS" beside the program): sixteen read handles whose
// sector reads run as worker jobs straight into game memory.
#pragma once
#include <stdint.h>

// One read handle; the sixteen live in the game state.
struct afs_handle {
    int32_t used;      // 1 while open
    int32_t start;     // the member's byte offset in the archive
    int32_t size;      // the member's size
    int32_t sector;    // read position in 2048-byte sectors from the member's start
    int32_t stat;      // 1 stopped, 3 read finished (or running), 4 error
    void *buf;         // destination of the last read
    int64_t bytes;     // byte count of the last read
    int32_t file_pos;  // archive offset of the last read
};
typedef afs_handle *ADXF;

enum { ADXF_STAT_STOP = 1, ADXF_STAT_READEND = 3, ADXF_STAT_ERROR = 4 };
enum { KS_FILES_HANDLES = 16, KS_FILES_SECTOR = 2048 };

// Opens the archive (the arguments are the console's and are ignored):
// 0 with status 3, or -1 with status 4.
int32_t ADXF_LoadPartitionNw(int32_t ptid, const char *fname, void *dir, void *ptinfo);
int32_t ADXF_GetPtStat(int32_t ptid);
// Member n on the first free handle, or null.
ADXF ADXF_OpenAfs(int32_t ptid, int32_t n);
// Starts reading nsct sectors into buf: nsct, or 0.
int32_t ADXF_ReadNw(ADXF h, int32_t nsct, void *buf);
// These wait for the handle's read first.
int32_t ADXF_GetStat(ADXF h);
int32_t ADXF_StopNw(ADXF h);
void ADXF_Close(ADXF h);
void ADXM_ExecMain(void);

// Waits until no read is writing game memory: at the end of every game frame
// and before every state copy or restore.
void ks_files_sync(void);
// Member n's archive offset and size: 0, or -1.
int ks_afs_member(int32_t n, int32_t *start, int32_t *size);
// The open archive's size in bytes; 0 when none is open.
uint64_t ks_afs_size(void);
// A positioned read from the archive; -1 when it is not open.
int64_t ks_afs_pread(void *buf, uint32_t size, uint64_t offset);
// 64-bit identity of the game data (table of contents and archive size); 0
// when no table of contents is loaded.
uint64_t ks_afs_identity(void);
// The fatal stop for unreadable game data.
[[noreturn]] void xb_ShowDiskReadError(void);

// Opening from a chosen path (tests use temporary folders), as
// ADXF_LoadPartitionNw does with the path beside the program; and closing
// the archive again so that another can be opened.
int32_t ks_files_open_path(const char *path);
void ks_files_close_archive(void);
