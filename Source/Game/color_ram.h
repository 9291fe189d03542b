// Colour RAM and ghost palettes.
#pragma once
#include "types.h"

// Creates the two ghost palettes (start-up).
void palCreateGhost(void);
// Copies cnt colours into the console ghost palette from colour ofs on and
// marks the row of the first; converts the marked rows into their palettes.
void palCopyGhostDC(s32 ofs, s32 cnt, u16 *data);
void palUpdateGhostDC(void);

// 512 rows of 64 sixteen-bit colours.
extern u16 ColorRAM[512][64];

// The wave-bank buffers that colour files fill: three built-in banks and
// one half of D_009CA4C0 per side. Host-only (never rolled back).
enum { COLOR_FILE_SIDE_WAVE_BANK = 583056 };
extern u8 D_00B84200[818384];
extern u8 D_007C5CE0[767744];
extern u8 D_00881400[1347776];
extern u8 D_009CA4C0[2 * COLOR_FILE_SIDE_WAVE_BANK];

struct REQ;
// The load queue's loader of colour, screen, sound and text files.
void q_ldreq_color_data(struct REQ *req);
// Loads colour-file row ix at once into a memory key of the kind and installs it.
void load_any_color(u16 ix, u8 kokey);

struct Palette;
// The console (DC) and arcade-board (QTX) ghost palettes sprite caches draw with.
struct Palette *palGetChunkGhostDC(void);
struct Palette *palGetChunkGhostQTX(void);
// Copies ColorRAM row from_col into DC palette row to_col and converts it.
void push_color_trans_req(s16 from_col, s16 to_col);
