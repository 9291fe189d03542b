// Colour files: archive members named by the rows of color_file, loaded
// through the load queue or at once into a memory key and interpreted by
// type into ColorRAM, the metamorphosis colours or the wave-bank buffers.
//
// A member's size comes from the archive's table of contents, so every file
// is checked against the layout its type reads before a byte of it is used,
// and the sides' fighter and colour numbers (which a stored replay can set)
// are checked before they become offsets.
#include <string.h>

#include "color_ram.h"
#include "ks_files.h"
#include "ks_port.h"
#include "ks_sdbk.h"
#include "ks_se.h"
#include "ldreq.h"
#include "ramcnt.h"
#include "render/ks_render_state.h"
#include "sel_pl.h"
#include "texcash.h"
#include "Source/PS2/mseDataFiles/mseDataFiles.h"
#include "VelSDK/MiddleWare/PS2/MorSndEng/MorSndEng.h"
#include "host/ks_sections.h"

u8 DskDrvErrBe;
u8 D_00C7F4FA;
KS_PORT_BSS u8 D_00B84200[818384];
KS_PORT_BSS u8 D_007C5CE0[767744];
KS_PORT_BSS u8 D_00881400[1347776];
KS_PORT_BSS u8 D_009CA4C0[2 * COLOR_FILE_SIDE_WAVE_BANK];

enum { ROW_BYTES = COLOR_ROW_COLOURS * 2, SIDE_ROWS = 16, FACING_ROWS = 8, FIGHTERS = 20, VARIATIONS = 16 };
// Player colour files: the further rows and the extra rows of a set, the
// size of one set, and the first extra ColorRAM row of each side.
enum { PL_FURTHER_ROW = 16, PL_FURTHER_ROWS = 6, PL_EXTRA_ROW = 22, PL_EXTRA_ROWS = 4, PL_SET_BYTES = 3584 };
enum { PL_EXTRA_SIDE0 = 502, PL_EXTRA_SIDE1 = 506 };
// Metamorphosis files: set 1 follows the 16 rows of set 0.
enum { META_SET_BYTES = 2048 };
// The general colour file, and the row it leaves transparent then black.
enum { GENERAL_FIRST_ROW = 32, LAST_ROW = COLOR_RAM_ROWS - 1 };
// The per-fighter 16-colour palettes: rows 40 and 41, 32 bytes a variation.
enum { SMALL_PAL_ROW = 40, SMALL_PAL_COLOURS = 16, SMALL_PAL_BYTES = FIGHTERS * VARIATIONS * SMALL_PAL_COLOURS * 2 };

// The file held by a key: its bytes and its data size.
typedef struct col_file {
    const u8 *bytes;
    u64 size;
    u8 type;
    u16 data;
} col_file;

static u16 file_colour(const col_file *f, u64 offset) {
    u16 c;
    memcpy(&c, f->bytes + offset, 2);
    return c;
}

// Writes n colours of the file from offset into ColorRAM row, colour 0 on.
static void put_colours(const col_file *f, u64 offset, s32 row, s32 n) {
    u16 *dst = &ColorRAM[0][0] + (s64)row * COLOR_ROW_COLOURS;
    for (s32 c = 0; c < n; c++) dst[c] = palConvSrcToRam(file_colour(f, offset + (u64)c * 2));
}

static void put_row(const col_file *f, u64 file_row_offset, s32 row) {
    put_colours(f, file_row_offset, row, COLOR_ROW_COLOURS);
}

// A file shorter than its layout would be read past its end: stop.
static void need_bytes(const col_file *f, u64 need) {
    if (f->size >= need) return;
    flLogOut("colour file %d (row %d) is too short\n", f->type, f->data);
    xb_ShowDiskReadError();
}

static void fits_buffer(const col_file *f, u64 capacity) {
    if (f->size <= capacity) return;
    flLogOut("colour file %d (row %d) does not fit its buffer\n", f->type, f->data);
    xb_ShowDiskReadError();
}

static s32 side_ok(s16 id) { return id == 0 || id == 1; }
static s32 fighter_ok(s16 side) { return My_char[side] < FIGHTERS; }
static s32 variation_ok(s16 side) { return Player_Color[side] >= 0 && Player_Color[side] < VARIATIONS; }

// ---- by type ----------------------------------------------------------------

static void player_colours(s16 id, const col_file *f, s16 key) {
    s32 two_sets = side_ok(id) && My_char[id] == 0;
    need_bytes(f, two_sets ? 2 * PL_SET_BYTES : PL_SET_BYTES);
    if (!side_ok(id) || !fighter_ok(id) || !variation_ok(id)) {
        Push_ramcnt_key(key);
        return;
    }
    s32 base = id * SIDE_ROWS;
    u64 v = (u64)Player_Color[id];
    u64 set1 = two_sets ? PL_SET_BYTES : 0;
    put_row(f, v * ROW_BYTES, base);
    put_row(f, set1 + v * ROW_BYTES, base + FACING_ROWS);
    for (s32 i = 0; i < PL_FURTHER_ROWS; i++) {
        u64 at = (u64)(PL_FURTHER_ROW + i) * ROW_BYTES;
        put_row(f, at, base + 1 + i);
        put_row(f, set1 + at, base + FACING_ROWS + 1 + i);
    }
    s32 extra = id == 0 ? PL_EXTRA_SIDE0 : PL_EXTRA_SIDE1;
    for (s32 i = 0; i < PL_EXTRA_ROWS; i++) put_row(f, (u64)(PL_EXTRA_ROW + i) * ROW_BYTES, extra + i);
    Push_ramcnt_key(key);
    palUpdateGhostQTX(base, SIDE_ROWS);
    palUpdateGhostQTX(extra, PL_EXTRA_ROWS);
}

// Rows from `data` on; what would run past the last row is left out.
static void general_colours(const col_file *f, s16 key) {
    s64 first = f->data;
    u64 room = first < COLOR_RAM_ROWS ? (u64)(COLOR_RAM_ROWS - first) * COLOR_ROW_COLOURS : 0;
    u64 n = f->size / 2;
    if (n > room) n = room;
    u16 *all = &ColorRAM[0][0];
    for (u64 c = 0; c < n; c++) all[first * COLOR_ROW_COLOURS + (s64)c] = palConvSrcToRam(file_colour(f, c * 2));
    Push_ramcnt_key(key);
    if (f->data == GENERAL_FIRST_ROW) {
        ColorRAM[LAST_ROW][0] = 0x0000;
        for (s32 c = 1; c < COLOR_ROW_COLOURS; c++) ColorRAM[LAST_ROW][c] = 0x8000;
    }
    u64 rows = f->size / ROW_BYTES, room_rows = room / COLOR_ROW_COLOURS;
    palUpdateGhostQTX((s32)first, (s32)(rows < room_rows ? rows : room_rows));
}

static void store_meta_row(s32 side, s32 set, const col_file *f, u64 offset) {
    memcpy(hi_meta[side][set], f->bytes + offset, ROW_BYTES);
}

static void metamorphosis_colours(s16 id, const col_file *f, s16 key) {
    if (id == 2) {
        need_bytes(f, META_SET_BYTES);
        for (s16 s = 0; s < 2; s++) {
            if (!variation_ok(s)) continue;
            u64 at = (u64)Player_Color[s] * ROW_BYTES;
            store_meta_row(s, 0, f, at);
            store_meta_row(s, 1, f, at);
        }
        metamor_color_store(0);
        metamor_color_store(1);
    } else if (side_ok(id)) {
        s32 against_0 = My_char[(id + 1) & 1] == 0;
        need_bytes(f, against_0 ? 2 * META_SET_BYTES : META_SET_BYTES);
        if (variation_ok(id)) {
            u64 at = (u64)Player_Color[id] * ROW_BYTES;
            store_meta_row(id, 0, f, at);
            store_meta_row(id, 1, f, (against_0 ? META_SET_BYTES : 0) + at);
            metamor_color_store(id);
        }
    }
    Push_ramcnt_key(key);
}

// n rows per variation, written at row `data` of the side and again 8 on.
static void extra_rows(s16 id, const col_file *f, s16 key, s32 n) {
    need_bytes(f, (u64)VARIATIONS * (u64)n * ROW_BYTES);
    if (!side_ok(id) || !variation_ok(id)) {
        Push_ramcnt_key(key);
        return;
    }
    s32 r = id * SIDE_ROWS + f->data;
    u64 from = (u64)Player_Color[id] * (u64)n * ROW_BYTES;
    for (s32 i = 0; i < n; i++) {
        put_row(f, from + (u64)i * ROW_BYTES, r + i);
        put_row(f, from + (u64)i * ROW_BYTES, r + FACING_ROWS + i);
    }
    Push_ramcnt_key(key);
    palUpdateGhostQTX(r, n);
    palUpdateGhostQTX(r + FACING_ROWS, n);
}

static void small_palettes(const col_file *f, s16 key) {
    need_bytes(f, SMALL_PAL_BYTES);
    for (s16 s = 0; s < 2; s++) {
        if (!fighter_ok(s) || !variation_ok(s)) continue;
        u64 at = ((u64)My_char[s] * VARIATIONS + (u64)Player_Color[s]) * SMALL_PAL_COLOURS * 2;
        put_colours(f, at, SMALL_PAL_ROW + s, SMALL_PAL_COLOURS);
    }
    Push_ramcnt_key(key);
    palUpdateGhostQTX(SMALL_PAL_ROW, 2);
}

static void fighter_wave_bank(s16 id, const col_file *f, s16 key) {
    fits_buffer(f, COLOR_FILE_SIDE_WAVE_BANK);
    if (side_ok(id) && f->data < FIGHTERS) {
        u8 *half = D_009CA4C0 + (size_t)id * COLOR_FILE_SIDE_WAVE_BANK;
        xb_PurgeListEntry(id + 1);
        memcpy(half, f->bytes, (size_t)f->size);
        mseTsbSetBankAddr(id + 1, mseTSBDataTable[f->data + 1]);
        xb_SetColorRamEntry(half, (s32)f->size, id + 1, f->data + 1);
    }
    Push_ramcnt_key(key);
}

static void system_wave_bank(u8 *buffer, u64 capacity, const col_file *f, s16 key) {
    fits_buffer(f, capacity);
    memcpy(buffer, f->bytes, (size_t)f->size);
    Push_ramcnt_key(key);
}

void init_trans_color_ram(s16 id, s16 key, u8 type, u16 data) {
    col_file f;
    f.bytes = (const u8 *)Get_ramcnt_address(key);
    f.size = Get_size_data_ramcnt_key(key);
    f.type = type;
    f.data = data;
    switch (type) {
    case 1: player_colours(id, &f, key); break;
    case 2: general_colours(&f, key); break;
    case 3: metamorphosis_colours(id, &f, key); break;
    case 4: extra_rows(id, &f, key, 1); break;
    case 5: extra_rows(id, &f, key, 3); break;
    case 6: extra_rows(id, &f, key, 2); break;
    case 7: small_palettes(&f, key); break;
    case 10: fighter_wave_bank(id, &f, key); break;
    case 80: system_wave_bank(D_00B84200, sizeof D_00B84200, &f, key); break;
    case 81: system_wave_bank(D_007C5CE0, sizeof D_007C5CE0, &f, key); break;
    case 82: system_wave_bank(D_00881400, sizeof D_00881400, &f, key); break;
    // Types 0 and 99 stay in their key for whoever asked for them; the
    // other types are never requested.
    default: break;
    }
}

// ---- loading ----------------------------------------------------------------

void load_any_color(u16 ix, u8 kokey) {
    if (ix >= COLOR_FILE_ROWS) return;
    const col_file_data *row = &color_file[ix];
    s16 key = load_it_use_any_key(row->apfn, kokey, 0);
    if (key < 1) return;
    init_trans_color_ram(0, key, (u8)row->type, row->data);
}

static void complete(REQ *req) {
    *req->result |= lpr_wrdata[req->id];
    req->be = 0;
}

// Step 0: a bank already in place, a row without a file, or out of retries.
static s32 start_request(REQ *req, const col_file_data *row) {
    if (fsCheckCommandExecuting()) return 0;
    if (row->type == 10 && xb_GetColorRamEntry(req->id + 1) == row->data + 1) {
        complete(req);
        return 0;
    }
    req->rno = 1;
    req->fnum = row->apfn;
    req->retry -= 1;
    if (req->fnum == COLOR_FILE_NO_MEMBER) complete(req);
    if (req->retry == 0) {
        DskDrvErrBe = 1;
        D_00C7F4FA = 1;
        xb_ShowDiskReadError();
    }
    return 1;
}

static void open_member(REQ *req) {
    if (!fsOpen(req)) {
        req->rno = 0;
        return;
    }
    req->rno = 2;
}

static void take_key(REQ *req) {
    req->size = fsGetFileSize(req->fnum);
    req->sect = fsCalSectorSize(req->size);
    req->key = Pull_ramcnt_key((u32)req->sect << 11, req->kokey, req->group, req->frre);
    // A refused key has no block to read into.
    if (req->key < 1) ks_fatal("memory key refused for colour file %d\n", req->ix);
    Set_size_data_ramcnt_key(req->key, (u32)req->size);
    req->rno = 3;
}

static void start_read(REQ *req) {
    if (fsRequestFileRead(req, req->sect, Get_ramcnt_address(req->key))) {
        req->rno = 4;
        req->be = 1;
        return;
    }
    Push_ramcnt_key(req->key);
    fsClose();
    req->rno = 0;
}

static void finish_read(REQ *req, const col_file_data *row) {
    switch (fsCheckFileReaded()) {
    case 0: return;
    case 1:
        init_trans_color_ram(req->id, req->key, (u8)row->type, row->data);
        fsClose();
        complete(req);
        return;
    default:
        Push_ramcnt_key(req->key);
        fsClose();
        req->be = 2;
        req->rno = 0;
        return;
    }
}

void q_ldreq_color_data(REQ *req) {
    if (req->ix >= COLOR_FILE_ROWS) {
        complete(req);
        return;
    }
    const col_file_data *row = &color_file[req->ix];
    switch (req->rno) {
    case 0:
        if (start_request(req, row)) open_member(req);
        return;
    case 1: open_member(req); return;
    case 2: take_key(req); return;
    case 3: start_read(req); return;
    case 4: finish_read(req, row); return;
    default: return;
    }
}
