// PPG resource containers: tagged chunks of textures ("pTEX"), palettes
// ("pPAL") and compressed blobs ("pCMP") that become the game's Texture and
// Palette objects, the PPG heap their tables come from, and the use of those
// objects: current list and palette, handle look-ups, release, sprite pages
// and the quad writers.
#pragma once
#include "types.h"
#include "host/ks_mm.h"
#include "host/render/ks_gfx.h"
#include "host/render/ks_render_state.h"

// Chunk headers as they lie in a container; every multi-byte field is
// big-endian (read them with ppgReadBE16 / ppgReadBE32).
typedef struct PPGFileHeader {
    char magic[4];       // "pTEX"
    u8 fileSize[4];      // chunk size, header included
    u8 width;            // in 16-pixel units
    u8 height;           // in 16-pixel units
    u8 compress;         // low two bits: 0 raw, 1 LZ77, 2 zlib, 3 raw
    u8 pixel;            // bits 0-1 kind; bit 2 little-endian; bit 5 low nibble first
    u8 formARGB[2];      // 0x8888, 0x1555, 0x4444 or 0x0565
    u8 transNums[2];     // rectangles that follow the header, 3 bytes each
} PPGFileHeader;
KS_SIZE(PPGFileHeader, 16);

typedef struct PPLFileHeader {
    char magic[4];       // "pPAL"
    u8 fileSize[4];
    u8 free[2];
    u8 compress;
    u8 c_mode;           // bits 0-1: 16, 64, 256 or 1 colours; bit 2 little-endian
    u8 formARGB[2];
    u8 palettes[2];
} PPLFileHeader;
KS_SIZE(PPLFileHeader, 16);

typedef struct PPXFileHeader {
    char magic[4];       // "pCMP"
    u8 fileSize[4];
    u8 id[2];
    u8 compress;
    u8 free;
    u8 expSize[4];       // decoded size
} PPXFileHeader;
KS_SIZE(PPXFileHeader, 16);

// Element 0: host texture handle (0 none); element 1: flags and chunk number.
typedef struct TextureHandle {
    u16 b16[2];
} TextureHandle;
KS_SIZE(TextureHandle, 4);

enum {
    PPG_TH_UNBOUND = 0x8000,  // not yet bound to a chunk
    PPG_TH_INDEXED = 0x4000,  // palette-indexed pixels
    PPG_TH_CHANGED = 0x2000,  // sprite-page pixels rewritten this frame
    PPG_TH_CHUNK = 0x0FFF,
};
enum {
    PPG_TEX_AUTO_RELEASE = 0x01,  // each chunk set-up reloads arCnt
    PPG_TEX_SPRITE_PAGES = 0x80,  // set up by ppgSetupTexChunkSeqs
};

typedef struct Texture {
    s8 be;
    u8 flags;
    s16 arCnt;
    s16 arInit;
    u16 total;
    TextureHandle *handle;
    s32 ixNum1st;
    u16 textures;
    u16 accnum;
    u32 *offset;
    void *srcAdrs;
    size_t srcSize;
} Texture;
KS_SIZE(Texture, 48);
KS_OFFSET(Texture, handle, 8);
KS_OFFSET(Texture, ixNum1st, 16);
KS_OFFSET(Texture, offset, 24);
KS_OFFSET(Texture, srcSize, 40);

typedef struct Palette {
    s8 be;
    u8 c_mode;
    u16 total;
    u8 reserved_4[4];
    u16 *handle;
    s32 ixNum1st;
    u8 reserved_20[4];
    void *srcAdrs;
    u32 srcSize;
    u8 reserved_36[4];
} Palette;
KS_SIZE(Palette, 40);
KS_OFFSET(Palette, handle, 8);
KS_OFFSET(Palette, srcAdrs, 24);

typedef struct PPGDataList {
    Texture *tex;
    Palette *pal;
} PPGDataList;
KS_SIZE(PPGDataList, 16);

typedef struct PPG_W {
    PPGDataList *cur;
    u16 hanPal;
    u16 hanTex;
    u8 reserved_12[4];
    MEMMAN_OBJ mm;
} PPG_W;
KS_OFFSET(PPG_W, mm, 16);

// One corner of a quad writer: position and texture coordinate.
typedef struct PPGVertex {
    Vec3 v;
    TexCoord t;
} PPGVertex;
KS_SIZE(PPGVertex, 20);

extern PPG_W ppg_w;
// Morton order of a 32x32 chip: entry y * 32 + x.
extern s16 dctex_linear[1024];

// Big-endian fields of the chunk headers.
u16 ppgReadBE16(const u8 *p);
u32 ppgReadBE32(const u8 *p);

// Heap.
void ppg_Initialize(void *adrs, s32 size);
void *ppgMallocF(s32 size);
void *ppgMallocR(s32 size);
void ppgFree(void *p);
void *ppgPullDecBuff(s32 size);
void ppgPushDecBuff(void *p);

// Texture set-up (a null Texture means the current list's texture).
s32 ppgSetupTexChunk_1st(Texture *tex, void *adrs, s32 size, s32 ixNum1st, s32 ixNums, s32 ar, s32 arcnt);
s32 ppgSetupTexChunk_1st_Accnum(Texture *tex, u16 accnum);
s32 ppgSetupTexChunk_2nd(Texture *tex, s32 ixNum);
s32 ppgSetupTexChunk_3rd(Texture *tex, s32 ixNum, u32 attribute);
s32 ppgSetupTexChunkSeqs(Texture *tex, PPGFileHeader *hdr, u8 *buffer, s32 ixNum1st, s32 ixNums, u32 attribute);

// Palette set-up (a null Palette means the current list's palette).
s32 ppgSetupPalChunk(Palette *pal, void *adrs, s32 size, s32 ixNum1st, s32 num, s32 ignored);
s32 ppgSetupPalChunkDir(Palette *pal, PPLFileHeader *hdr, void *data, s32 ixNum1st, s32 ignored);

// Decodes the num-th "pCMP" chunk of a container of size bytes into dst,
// which holds dstCap bytes; 1, or -1 when there is no such chunk.
s32 ppgSetupCmpChunk(void *adrs, s32 size, s32 num, void *dst, s32 dstCap);

// Start-up.
void ppgWorkInitializeApprication(void);
void ppgMakeConvTableTexDC(void);

// The decoding, byte-order and context rules of the set-up as standalone
// calls. ppgDecompress gives the decoded size (for raw data the source size;
// it copies only when that equals dstSize).
s32 ppgDecompress(s32 kind, void *src, s32 srcSize, void *dst, s32 dstSize);
void ppgChangeDataEndian(void *adrs, s32 size, s32 little, s32 fourByte, s32 depth, s32 nibble);
void ppgSetupContextFromPPG(PPGFileHeader *hdr, plContext *ctx);
void ppgSetupContextFromPPL(PPLFileHeader *hdr, plContext *ctx);

// Use of the objects (null pointers mean the current list's members).
void ppgSetupCurrentDataList(PPGDataList *list);
void ppgSetupCurrentPaletteNumber(Palette *pal, s32 num);
u32 ppgGetUsingTextureHandle(Texture *tex, s32 ixNum);
u32 ppgGetUsingPaletteHandle(Palette *pal, s32 ixNum);
s32 ppgCheckTextureNumber(Texture *tex, s32 num);
s32 ppgReleaseTextureHandle(Texture *tex, s32 ixNum);
s32 ppgReleasePaletteHandle(Palette *pal, s32 ixNum);
void ppgSourceDataReleased(PPGDataList *list);
void ppgTexSrcDataReleased(Texture *tex);
void ppgPalSrcDataReleased(Palette *pal);
s32 ppgCheckTextureDataBe(Texture *tex);
s32 ppgCheckPaletteDataBe(Palette *pal);
void ppgRenewDotDataSeqs(Texture *tex, u32 ixNum, void *src, u32 code, u32 size);
s32 ppgRenewTexChunkSeqs(Texture *tex);

// Quad writers; colour 0xAARRGGBB.
s32 ppgWriteQuadWithST_A(PPGVertex *pv, u32 col);
s32 ppgWriteQuadWithST_A2(PPGVertex *pv, u32 col);
s32 ppgWriteQuadWithST_B(PPGVertex *pv, u32 col, PPGDataList *list, s32 tix, s32 cix);
s32 ppgWriteQuadWithST_B2(PPGVertex *pv, u32 col, PPGDataList *list, s32 tix, s32 cix);
s32 ppgWriteQuadOnly(PPGVertex *pv, u32 col, u32 texCode);
s32 ppgWriteQuadOnly2(PPGVertex *pv, u32 col, u32 texCode);
s32 ppgWriteQuadUseTrans(PPGVertex *pv, u32 col, PPGDataList *list, s32 tix, s32 cix, s32 flip, s32 pal);
