// The file-load queue, the synchronous loads and the thin file layer over
// the one archive handle the game holds open.
#include "ldreq.h"

#include <string.h>

#include "color_ram.h"
#include "ks_mm.h"
#include "ks_port.h"
#include "ramcnt.h"
#include "render/ks_render_state.h"
#include "sel_pl.h"
#include "texcash.h"

REQ q_ldreq[LDREQ_SLOTS];
u8 ldreq_result[LDREQ_ROWS];
u8 ldreq_break;
s16 plt_req[2];
ADXF adxf;
s32 appFileSizes[AFS_MEMBERS];

const u8 lpc_seldat[2] = {10, 11};

// Archive handle status while a read runs; the others come with the handle.
enum { ADXF_STAT_READING = 2 };
// Done bits of the shared side.
enum { LDREQ_SHARED_BITS = 0x3c };
// Sizes beyond this would not survive rounding up to whole sectors in the
// game's signed 32-bit arithmetic.
enum { AFS_SIZE_LIMIT = 0x7FFFF800 };
// Attempts a synchronous load makes before giving up.
enum { LDREQ_SYNC_ATTEMPTS = 63 };
// A queued request's attempts.
enum { LDREQ_RETRIES = 64 };
// The fighter whose stage brings an opponent-dependent colour file, the
// rows of that file by opponent, and the row used when both sides are him.
enum { LDREQ_SPECIAL_FIGHTER = 18, LDREQ_SPECIAL_ROWS = 212, LDREQ_SPECIAL_BOTH = 230 };

typedef void (*ldreq_loader)(REQ *req);
static const ldreq_loader ldreq_process[6] = {
    q_ldreq_error, q_ldreq_texture_group, q_ldreq_color_data,
    q_ldreq_color_data, q_ldreq_color_data, q_ldreq_color_data,
};

// ---- File layer -------------------------------------------------------------

static s32 member_loadable(u16 fnum) { return fnum <= AFS_LAST_LOADABLE && appFileSizes[fnum] != 0; }

void fsClose(void) {
    if (adxf) ADXF_Close(adxf);
    adxf = NULL;
}

s32 fsOpen(REQ *req) {
    if (!member_loadable(req->fnum)) return 0;
    fsClose();
    adxf = ADXF_OpenAfs(0, req->fnum);
    if (!adxf) return 0;
    req->info.number = 1;
    req->info.size = (u32)appFileSizes[req->fnum];
    return 1;
}

s32 fsGetFileSize(u16 fnum) { return fnum > AFS_LAST_LOADABLE ? 0 : appFileSizes[fnum]; }

s32 fsCalSectorSize(s32 size) { return (size + 2047) >> 11; }

s32 fsRequestFileRead(REQ *req, s32 sect, void *buf) {
    ADXF_ReadNw(adxf, sect, buf);
    return 1;
}

s32 fsCheckFileReaded(void) {
    s32 stat = ADXF_GetStat(adxf);
    if (stat == ADXF_STAT_ERROR) return 2;
    if (stat == ADXF_STAT_READING) return 0;
    return 1;
}

static s32 handle_busy(void) {
    if (!adxf) return 0;
    s32 stat = ADXF_GetStat(adxf);
    return stat == ADXF_STAT_READING || stat == ADXF_STAT_ERROR;
}

s32 fsCheckCommandExecuting(void) { return handle_busy(); }

void waitVsyncDummy(void) {}

// ---- Queue ------------------------------------------------------------------

void Init_Load_Request_Queue_1st(void) {
    memset(q_ldreq, 0, sizeof q_ldreq);
    ldreq_break = 0;
}

// Done bits a side's finished loads leave in a row.
static u8 side_bits(s16 id) { return id == 0 ? 0x03 : id == 1 ? 0xc0 : LDREQ_SHARED_BITS; }

static REQ *free_slot(void) {
    for (s32 i = 0; i < LDREQ_SLOTS; i++) {
        if (q_ldreq[i].be == 0) return &q_ldreq[i];
    }
    return NULL;
}

// Queues row r for side id; a full queue drops the row and keeps its bits.
static void push_row(s16 r, s16 id, u8 kokey) {
    REQ *req = free_slot();
    if (!req) {
        flLogOut("ファイル読み込み要求バッファがオーバーしました。\n");
        return;
    }
    const LDREQ_TBL *row = &ldreq_tbl[r];
    req->type = row->type;
    req->ix = row->ix;
    req->frre = row->frre;
    req->kokey = kokey;
    req->id = id;
    req->rno = 0;
    req->retry = LDREQ_RETRIES;
    req->key = 0;
    req->group = 0;
    req->result = &ldreq_result[r];
    ldreq_result[r] &= (u8)~side_bits(id);
    req->be = 2;
}

void Push_LDREQ_Queue_Player(s16 id, s16 ix) {
    plt_req[id] = ix;
    const LDREQ_IX *list = &ldreq_ix[ix];
    for (s16 r = list->first; r < list->first + list->count; r++) {
        u8 kokey = ldreq_tbl[r].type == LDREQ_COL ? lpc_seldat[id] : lpt_seldat[id];
        push_row(r, id, kokey);
    }
}

void Push_LDREQ_Queue_BG(s16 ix) {
    const LDREQ_IX *list = &ldreq_ix[ix + 20];
    for (s16 r = list->first; r < list->first + list->count; r++) push_row(r, 2, ldreq_tbl[r].kokey);
    // The fighter-18 file depends on his opponent.
    s32 first = My_char[0] == LDREQ_SPECIAL_FIGHTER, second = My_char[1] == LDREQ_SPECIAL_FIGHTER;
    s16 r = -1, side = 0;
    if (second && !first) {
        r = (s16)(LDREQ_SPECIAL_ROWS + My_char[0]);
        side = 1;
    } else if (first && !second) {
        r = (s16)(LDREQ_SPECIAL_ROWS + My_char[1]);
        side = 0;
    } else if (first && second) {
        r = LDREQ_SPECIAL_BOTH;
        side = 2;
    }
    if (r >= 0) push_row(r, side, ldreq_tbl[r].kokey);
}

void Push_LDREQ_Queue_Direct(s16 ix, s16 id) { push_row(ix, id, ldreq_tbl[ix].kokey); }

static void cancel_all(void) {
    if (q_ldreq[0].be == 1 && adxf) {
        s32 stat = ADXF_GetStat(adxf);
        if (stat == ADXF_STAT_READING) ADXF_StopNw(adxf);
        // A failed read whose loader is cancelled is never looked at again:
        // left open, it would count as a busy handle for ever, and every
        // wait on a cancel (a soft reset among them) would stand still.
        else if (stat == ADXF_STAT_ERROR) fsClose();
    }
    for (s32 i = 0; i < LDREQ_SLOTS; i++) q_ldreq[i].be = q_ldreq[i].type = 0;
    ldreq_break = 0;
}

void Check_LDREQ_Queue(void) {
    if (ldreq_break) {
        cancel_all();
        return;
    }
    REQ *head = &q_ldreq[0];
    if (head->be == 0) return;
    ldreq_process[head->type](head);
    if (head->be != 0) return;
    memmove(&q_ldreq[0], &q_ldreq[1], sizeof(REQ) * (LDREQ_SLOTS - 1));
    q_ldreq[LDREQ_SLOTS - 1].be = q_ldreq[LDREQ_SLOTS - 1].type = 0;
}

void q_ldreq_error(REQ *req) { req->be = 0; }

s32 Check_LDREQ_Clear(void) { return q_ldreq[0].be == 0 && q_ldreq[1].be == 0; }

static s32 list_done(s16 list, u8 bits) {
    const LDREQ_IX *l = &ldreq_ix[list];
    for (s16 r = l->first; r < l->first + l->count; r++) {
        if (!(ldreq_result[r] & bits)) return 0;
    }
    return 1;
}

s32 Check_LDREQ_Queue_Player(s16 id) { return list_done(plt_req[id], lpr_wrdata[id]); }
s32 Check_LDREQ_Queue_BG(s16 ix) { return list_done((s16)(ix + 20), LDREQ_SHARED_BITS); }
s32 Check_LDREQ_Queue_Direct(s16 ix) { return (ldreq_result[ix] & LDREQ_SHARED_BITS) != 0; }

void Request_LDREQ_Break(void) { ldreq_break = 1; }

s32 Check_LDREQ_Break(void) { return ldreq_break || handle_busy(); }

// ---- Synchronous loads ------------------------------------------------------

// Bytes the key's block holds: from the block's own header, never from the
// size an earlier load recorded in the key.
static u32 key_capacity(s16 key) {
    if (key < 1 || key >= 64 || !rckey_work[key].use) return 0;
    return ks_mm_capacity(&rckey_mmobj, Get_ramcnt_address(key));
}

// Reads the whole member once: 1 when the read finished, 0 on a read error.
static s32 read_member_once(u16 fnum, s32 sect, void *buf) {
    fsClose();
    adxf = ADXF_OpenAfs(0, fnum);
    ADXF_ReadNw(adxf, sect, buf);
    s32 stat;
    while ((stat = ADXF_GetStat(adxf)) == ADXF_STAT_READING) waitVsyncDummy();
    fsClose();
    return stat != ADXF_STAT_ERROR;
}

s32 load_it_use_this_key(u16 fnum, s16 key) {
    if (!member_loadable(fnum)) xb_ShowDiskReadError();
    s32 size = appFileSizes[fnum];
    s32 sect = fsCalSectorSize(size);
    // A member larger than the block would overwrite the heap behind it.
    if ((u64)sect * 2048 > key_capacity(key)) xb_ShowDiskReadError();
    void *buf = Get_ramcnt_address(key);
    for (s32 failed = 0;;) {
        s32 ok = read_member_once(fnum, sect, buf);
        Set_size_data_ramcnt_key(key, (u32)size);
        if (ok) return 1;
        flLogOut("ファイルの読み込みに失敗しました。ファイル番号：%d\n", fnum);
        if (++failed >= LDREQ_SYNC_ATTEMPTS) xb_ShowDiskReadError();
    }
}

// A key of the member's whole sectors; no key or no memory stops the program.
static s16 key_for_member(u16 fnum, u8 kokey, u8 group) {
    if (!member_loadable(fnum)) xb_ShowDiskReadError();
    s16 key = Pull_ramcnt_key((u32)fsCalSectorSize(appFileSizes[fnum]) << 11, kokey, group, 0);
    if (key < 1) ks_fatal("memory key refused for file %d (%d)", fnum, key);
    return key;
}

s32 load_it_use_any_key2(u16 fnum, void **adrs, s16 *key, u8 kokey, u8 group) {
    s16 k = key_for_member(fnum, kokey, group);
    *key = k;
    *adrs = Get_ramcnt_address(k);
    load_it_use_this_key(fnum, k);
    return appFileSizes[fnum];
}

s16 load_it_use_any_key(u16 fnum, u8 kokey, u8 group) {
    s16 k = key_for_member(fnum, kokey, group);
    load_it_use_this_key(fnum, k);
    return k;
}

// ---- Directory --------------------------------------------------------------

// A member's size as the table of contents states it; 0 when it is missing
// or too large for the game's arithmetic (it then counts as empty).
static s32 listed_size(s32 n) {
    s32 start, size;
    if (ks_afs_member(n, &start, &size) != 0) return 0;
    if (size < 0 || size > AFS_SIZE_LIMIT) return 0;
    return size;
}

s32 Setup_Directory_Record_Data(void) {
    ADXF_LoadPartitionNw(0, "KSEMBRXB.AFS", NULL, NULL);
    s32 stat;
    while ((stat = ADXF_GetPtStat(0)) == ADXF_STAT_READING) waitVsyncDummy();
    if (stat != ADXF_STAT_READEND) xb_ShowDiskReadError();
    for (s32 n = 0; n < AFS_MEMBERS; n++) appFileSizes[n] = n < AFS_LISTED ? listed_size(n) : 0;
    return 1;
}
