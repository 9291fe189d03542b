// Colour RAM and ghost palettes, colour-file loading, hit-mark and
// metamorphosis colours.
//
// ColorRAM holds every palette colour the game draws with, in the arcade
// board's 1555 format (bit 15 opaque, then 5 bits each of red, green, blue).
// The renderer sees it through two ghosts: the QTX ghost (palette n mirrors
// row n) and the DC ghost (16 palettes fed from colPalBuffDC).
#pragma once
#include "types.h"
#include "Source/Common/ppg.h"

enum {
    COLOR_RAM_ROWS = 512,
    COLOR_ROW_COLOURS = 64,
    COLOR_DC_ROWS = 16,
    COLOR_FILE_ROWS = 161,
    COLOR_FILE_NO_MEMBER = 65535,
    COLOR_FILE_SIDE_WAVE_BANK = 583056,
};

typedef struct ColEmb_W {
    Palette palDC;      // 16 renderer palettes fed from colPalBuffDC
    Palette palQTX;     // 512 renderer palettes, one per ColorRAM row
    s16 req[32][2];     // transfer request pairs (from, to); never filled
    s16 reqNum;
    u8 reserved_210[2];
    u32 upBits;         // bit i: colPalBuffDC row i waits for conversion
} ColEmb_W;
KS_SIZE(ColEmb_W, 216);
KS_OFFSET(ColEmb_W, palQTX, 40);
KS_OFFSET(ColEmb_W, req, 80);
KS_OFFSET(ColEmb_W, reqNum, 208);
KS_OFFSET(ColEmb_W, upBits, 212);

// 512 rows of 64 sixteen-bit colours.
extern u16 ColorRAM[COLOR_RAM_ROWS][COLOR_ROW_COLOURS];
// The DC ghost's source: 16 rows of 64 colours.
extern u16 colPalBuffDC[COLOR_DC_ROWS * COLOR_ROW_COLOURS];
extern ColEmb_W colEmb_w;
// Colour layouts of colour files and of ColorRAM, and the switch that
// converts between them (0 from start-up on: colours are stored as they come).
extern PixelFormat palFormSrc;
extern PixelFormat palFormRam;
extern s32 palFormConv;

// Creates the two ghost palettes (start-up, once).
void palCreateGhost(void);
Palette *palGetChunkGhostDC(void);
Palette *palGetChunkGhostQTX(void);
// Converts ColorRAM rows pal .. pal+nums-1 into their QTX palettes.
void palUpdateGhostQTX(s32 pal, s32 nums);
// Converts the marked colPalBuffDC rows into their DC palettes; clears the marks.
void palUpdateGhostDC(void);
// Copies cnt colours into colPalBuffDC from colour ofs on and marks the row
// of the first (no conversion).
void palCopyGhostDC(s32 ofs, s32 cnt, u16 *data);
// Copies ColorRAM row from_col into DC row to_col and converts it at once.
void push_color_trans_req(s16 from_col, s16 to_col);
void init_color_trans_req(void);
u16 palConvSrcToRam(u16 col);
// size 1555 colours into 0xAARRGGBB entries.
void palConvRowTim2CI8Clut(u16 *src, u32 *dst, s32 size);

// One row of the colour-file table.
typedef struct col_file_data {
    u16 data;  // first ColorRAM row (type 2), row in the side (4-6), fighter (10)
    u16 type;
    u16 apfn;  // archive member; COLOR_FILE_NO_MEMBER: none
    u16 free;
} col_file_data;
KS_SIZE(col_file_data, 8);

extern const col_file_data color_file[COLOR_FILE_ROWS];
// Set when a colour request runs out of retries, just before the stop.
extern u8 DskDrvErrBe;
extern u8 D_00C7F4FA;

// The wave-bank buffers that colour files fill: three built-in banks and
// one half of D_009CA4C0 per side. Host-only (never rolled back).
extern u8 D_00B84200[818384];
extern u8 D_007C5CE0[767744];
extern u8 D_00881400[1347776];
extern u8 D_009CA4C0[2 * COLOR_FILE_SIDE_WAVE_BANK];

struct REQ;
// The load queue's loader of colour, screen, sound and text files.
void q_ldreq_color_data(struct REQ *req);
// Loads colour-file row ix at once into a memory key of the kind and installs it.
void load_any_color(u16 ix, u8 kokey);
// Interprets the colour file in key for side id (2: both, type 3 only).
void init_trans_color_ram(s16 id, s16 key, u8 type, u16 data);

// The two hit-mark rows (colours 0-63 and 64-127).
extern const u16 hitmark_color[128];
// Fighter 18's transformed main rows per side (row 0 set, row 8 set).
extern u16 hi_meta[2][2][COLOR_ROW_COLOURS];
// Per side the saved rows side*16 .. +3 and the side's extra row.
extern u16 metamor_original[2][5][COLOR_ROW_COLOURS];
// The extra ColorRAM row each side exchanges while transformed.
extern const s16 mcs_sel_tbl[2];

void set_hitmark_color(void);
void metamor_color_store(s16 wkid);
void metamor_color_trans(s16 wkid);
void metamor_color_copy(s16 wkid);
void metamor_color_restore(s16 wkid);
