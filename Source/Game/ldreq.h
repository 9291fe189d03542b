// The file-load queue and the load directory: archive members come into
// memory-key blocks either at once (a whole member read synchronously) or
// through a sixteen-slot queue that works one request step per game pass
// while the game runs. The queue's loaders set per-side done bits in
// ldreq_result that the game polls.
#pragma once
#include "types.h"
#include "ks_files.h"

struct TEX_GRP_LD;

// One load request.
typedef struct REQ {
    u8 be;      // 0 free, 2 waiting (queued or to be started again), 1 reading
    u8 type;    // loader: LDREQ_EMP ... LDREQ_KNJ
    s16 id;     // side: 0 first player, 1 second player, 2 shared
    u8 rno;     // the loader's step
    u8 retry;   // attempts left
    u8 ix;      // texture-group number (TEX) or colour-file row
    u8 frre;    // placement flag for the memory key
    s16 key;    // memory key of the loaded data
    u8 kokey;   // memory-key kind
    u8 group;   // memory-key group
    u8 reserved_12[4];
    u8 *result; // this row's done byte in ldreq_result
    s32 size;   // member size in bytes
    s32 sect;   // member size in 2048-byte sectors
    u16 fnum;   // archive member number
    u8 free[2];
    u8 reserved_36[4];
    struct TEX_GRP_LD *lds;
    struct {
        u32 number;
        u32 size;
    } info;     // set by fsOpen: 1 and the member size
} REQ;
KS_SIZE(REQ, 56);
KS_OFFSET(REQ, key, 8);
KS_OFFSET(REQ, result, 16);
KS_OFFSET(REQ, size, 24);
KS_OFFSET(REQ, fnum, 32);
KS_OFFSET(REQ, lds, 40);
KS_OFFSET(REQ, info, 48);

// Request types, which select the loader.
enum { LDREQ_EMP, LDREQ_TEX, LDREQ_COL, LDREQ_SCR, LDREQ_SND, LDREQ_KNJ };

// One row of the load table (a zero row is empty).
typedef struct LDREQ_TBL {
    u8 type;
    u8 ix;
    u8 frre;
    u8 kokey;
} LDREQ_TBL;
KS_SIZE(LDREQ_TBL, 4);

// A list of consecutive load-table rows.
typedef struct LDREQ_IX {
    s16 first;
    s16 count;
} LDREQ_IX;
KS_SIZE(LDREQ_IX, 4);

enum { LDREQ_ROWS = 294, LDREQ_LISTS = 43, LDREQ_SLOTS = 16 };
// Archive members by number; only 0 to 1530 are loadable.
enum { AFS_MEMBERS = 1535, AFS_LAST_LOADABLE = 1530, AFS_LISTED = 1533 };

// Load table rows and lists: lists 0 to 19 load fighters, 20 to 39 stages
// (stage s uses list s + 20), 40 to 42 further screens.
extern const LDREQ_TBL ldreq_tbl[LDREQ_ROWS];
extern const LDREQ_IX ldreq_ix[LDREQ_LISTS];
// Memory kinds of a side's colour rows in player loads.
extern const u8 lpc_seldat[2];

// The queue, head first; the done bits per table row; a pending cancel; the
// fighter list last queued per side; the one archive handle held open.
extern REQ q_ldreq[LDREQ_SLOTS];
extern u8 ldreq_result[LDREQ_ROWS];
extern u8 ldreq_break;
extern s16 plt_req[2];
extern ADXF adxf;
// Byte size of each archive member (0: empty, missing or too large).
extern s32 appFileSizes[AFS_MEMBERS];

// Queue.
void Init_Load_Request_Queue_1st(void);
void Push_LDREQ_Queue_Player(s16 id, s16 ix);
void Push_LDREQ_Queue_BG(s16 ix);
void Push_LDREQ_Queue_Direct(s16 ix, s16 id);
void Check_LDREQ_Queue(void);
s32 Check_LDREQ_Clear(void);
s32 Check_LDREQ_Queue_Player(s16 id);
s32 Check_LDREQ_Queue_BG(s16 ix);
s32 Check_LDREQ_Queue_Direct(s16 ix);
void Request_LDREQ_Break(void);
s32 Check_LDREQ_Break(void);
// The empty request type's loader: frees the slot.
void q_ldreq_error(REQ *req);

// Synchronous loads; each stops the program when the member cannot be had.
s32 load_it_use_this_key(u16 fnum, s16 key);
s32 load_it_use_any_key2(u16 fnum, void **adrs, s16 *key, u8 kokey, u8 group);
s16 load_it_use_any_key(u16 fnum, u8 kokey, u8 group);
// Opens the game archive at start-up and takes the member sizes from its
// table of contents: 1 when it is ready (an unreadable archive stops the
// program).
s32 Setup_Directory_Record_Data(void);
// One wait step of a loading loop; nothing on this host.
void waitVsyncDummy(void);

// File layer over the one handle adxf.
s32 fsOpen(REQ *req);
void fsClose(void);
s32 fsGetFileSize(u16 fnum);
s32 fsCalSectorSize(s32 size);
s32 fsRequestFileRead(REQ *req, s32 sect, void *buf);
// 0 still reading, 1 done, 2 error.
s32 fsCheckFileReaded(void);
s32 fsCheckCommandExecuting(void);
