// PPG containers: the chunk walk, the set-up of Texture and Palette objects
// over a loaded container, the PPG heap and the start-up reset.
//
// Containers are archive members and so untrusted: the walk is bounded by the
// container's size, every header and table is checked to lie inside its
// chunk, and a damaged container stops the program like every other set-up
// error (message through flLogOut, then ks_fatal).
#include "ppg.h"

#include <string.h>

#include "host/ks_port.h"
#include "host/ks_shim.h"
#include "host/ks_zlib.h"
#include "OPENING.h"
#include "bg.h"
#include "color_ram.h"
#include "sc_sub.h"
#include "texcash.h"

// State shared by set-up and drawing. cur supplies the object when a caller passes a null Texture
// or Palette, hanPal is the palette handle used by draws that name none, and mm is the heap that
// the handle and offset tables come from. ppg_Initialize has to run before the first set-up call,
// since each of those allocates a table.
PPG_W ppg_w;
// Zero until ppgMakeConvTableTexDC fills it. With the zeros still in place ppgRenewDotDataSeqs
// would copy a chip's first pixel to every position.
s16 dctex_linear[1024];

// The set-up errors log their text and stop with the same text.
#define PPG_FATAL(...) (flLogOut(__VA_ARGS__), ks_fatal(__VA_ARGS__))

#define MSG_DAMAGED "PPG container damaged at offset 0x%X\n"
#define MSG_TEX_BUSY "PPG texture object already in use\n"
#define MSG_PAL_BUSY "PPG palette object already in use\n"
#define MSG_TEX_LOST "テクスチャチャンクデータが既に失われています。\n"
#define MSG_TEX_DECODE "テクスチャデータの解凍に失敗しました。\n"
#define MSG_PAL_DECODE "パレットデータの解凍に失敗しました。\n"
#define MSG_CMP_DECODE "圧縮データの解凍に失敗しました。\n"
#define MSG_PAL_DIR "パレットハンドルの取得に失敗しました。( dir )\n"
#define MSG_HANDLE_TABLE "テクスチャハンドル記憶領域が確保できませんでした。\n"

// Building the value from single bytes works at any address and on any host byte order: the bytes
// 01 02 give 0x0102.
u16 ppgReadBE16(const u8 *p) { return (u16)(p[0] << 8 | p[1]); }
u32 ppgReadBE32(const u8 *p) { return (u32)p[0] << 24 | (u32)p[1] << 16 | (u32)p[2] << 8 | p[3]; }

// ---- heap

void ppg_Initialize(void *adrs, s32 size) {
    if (!adrs) PPG_FATAL("PPG heap block is null\n");
    mmHeapInitialize(&ppg_w.mm, adrs, size, 16);
}

static void *heap_alloc(s32 size, s32 fromBack) {
    // The cast below would turn a negative size into a huge unsigned request. Callers get null
    // instead, which they already handle as a failed allocation.
    if (size < 0) return NULL;
    return mmAlloc(&ppg_w.mm, (u32)size, fromBack);
}

void *ppgMallocF(s32 size) { return heap_alloc(size, 0); }
void *ppgMallocR(s32 size) { return heap_alloc(size, 1); }
void ppgFree(void *p) { mmFree(&ppg_w.mm, p); }
// Decode buffers live only for the length of a set-up call and are requested with fromBack set,
// while tables that last as long as their object go through ppgMallocF.
void *ppgPullDecBuff(s32 size) { return heap_alloc(size, 1); }
void ppgPushDecBuff(void *p) { mmFree(&ppg_w.mm, p); }

// ---- chunk walk

enum { CHUNK_HEADER = 16 };

static int tag_is(const u8 *p, const char *tag) { return memcmp(p, tag, 4) == 0; }

// These chunks carry a full 16-byte header. Any other tag needs only its tag and size field, so
// such a chunk may be as short as 8 bytes.
static int tag_has_header(const u8 *p) {
    return tag_is(p, "pTEX") || tag_is(p, "pPAL") || tag_is(p, "pCMP");
}

// The chunk at off must lie whole inside the container; gives its size.
static u32 checked_chunk_size(const u8 *base, u64 size, u64 off) {
    // Tag and size field together take 8 bytes and must lie inside before the size is read. The
    // offsets are 64-bit, so off + csize cannot wrap even for a size of 0xFFFFFFFF.
    if (off + 8 > size) PPG_FATAL(MSG_DAMAGED, (u32)off);
    u32 csize = ppgReadBE32(base + off + 4);
    // The lower bound also keeps the walk moving: a chunk of size 0 would leave it at the same
    // offset for good.
    if (csize < 8 || (tag_has_header(base + off) && csize < CHUNK_HEADER) || off + csize > size)
        PPG_FATAL(MSG_DAMAGED, (u32)off);
    return csize;
}

// Visits the chunks tagged tag in order: calls fn (ctx, chunk offset, index)
// for each and gives how many there are. The walk ends at "pEND" or where
// the next chunk would begin at or past the container's end.
typedef int (*chunk_fn)(void *ctx, u32 off, s32 index);

// A nonzero result from fn stops the walk at once, and the chunk that stopped it is included in
// the count; chunks behind it are then not checked. A null fn only counts. A size of zero or less
// gives 0 without reading adrs.
static s32 walk_chunks(const void *adrs, s32 size, const char *tag, chunk_fn fn, void *ctx) {
    const u8 *base = (const u8 *)adrs;
    u64 limit = size > 0 ? (u64)size : 0;
    s32 count = 0;
    for (u64 off = 0; off < limit;) {
        // Only the four tag bytes are required here, because "pEND" may be the very last thing in
        // the container and has no size field that needs to be there.
        if (off + 4 > limit) PPG_FATAL(MSG_DAMAGED, (u32)off);
        if (tag_is(base + off, "pEND")) break;
        u32 csize = checked_chunk_size(base, limit, off);
        if (tag_is(base + off, tag)) {
            if (fn && fn(ctx, (u32)off, count)) return count + 1;
            count++;
        }
        // Chunks begin on 4-byte boundaries, so a size of 30 moves on by 32. Padding may be absent
        // after the last chunk: the rounded offset then passes the limit and simply ends the loop.
        off += ((u64)csize + 3) & ~(u64)3;
    }
    return count;
}

typedef struct find_ctx {
    s32 wanted;
    u32 off;
} find_ctx;

static int find_nth(void *ctx, u32 off, s32 index) {
    find_ctx *f = (find_ctx *)ctx;
    if (index != f->wanted) return 0;
    f->off = off;
    return 1;
}

// The offset of the num-th chunk of tag, or -1.
static s64 find_chunk(const void *adrs, s32 size, const char *tag, s32 num) {
    find_ctx f = {num, 0};
    if (num < 0) return -1;
    // A hit stops the walk with a count of index + 1, so finding num 2 gives n = 3. A miss gives a
    // count of at most num, and f.off then holds nothing of use.
    s32 n = walk_chunks(adrs, size, tag, find_nth, &f);
    return n > num ? (s64)f.off : -1;
}

// Does no bounds check of its own: the table must have as many entries as an earlier counting walk
// over the same container returned.
static int record_offset(void *ctx, u32 off, s32 index) {
    ((u32 *)ctx)[index] = off;
    return 0;
}

// ---- decoding and byte order

s32 ppgDecompress(s32 kind, void *src, s32 srcSize, void *dst, s32 dstSize) {
    // Callers compare the result with a size that is not negative, so -1 fails their test like any
    // other wrong length.
    if (srcSize < 0 || dstSize < 0) return -1;
    // Only the low two bits choose the method, so a compress byte of 5 decodes like 1.
    switch (kind & 3) {
    case 1:
        return decLZ77withSizeCheck(src, srcSize, dst, dstSize);
    case 2:
        return (s32)zlib_Decompress(src, (u32)srcSize, dst, (u32)dstSize);
    default:
        // Raw data is copied only when it fills the destination exactly; any
        // other size is reported back for the caller's check.
        if (srcSize == dstSize) memcpy(dst, src, (size_t)srcSize);
        return srcSize;
    }
}

// The memcpy pair allows p to be unaligned. An odd byte at the end stays as it is.
static void swap16(u8 *p, size_t size) {
    for (size_t i = 0; i + 2 <= size; i += 2) {
        u16 v;
        memcpy(&v, p + i, 2);
        v = __builtin_bswap16(v);
        memcpy(p + i, &v, 2);
    }
}

static void swap32(u8 *p, size_t size) {
    for (size_t i = 0; i + 4 <= size; i += 4) {
        u32 v;
        memcpy(&v, p + i, 4);
        v = __builtin_bswap32(v);
        memcpy(p + i, &v, 4);
    }
}

void ppgChangeDataEndian(void *adrs, s32 size, s32 little, s32 fourByte, s32 depth, s32 nibble) {
    (void)nibble;  // packed indexes (depth 0) are never swapped
    // Depths 0 and 1 are palette indexes of a byte or less and have no byte order. A nonzero
    // little means the data already has the order the textures need.
    if (little || depth == 0 || depth == 1 || size <= 0) return;
    if (fourByte) swap32((u8 *)adrs, (size_t)size);
    else swap16((u8 *)adrs, (size_t)size);
}

// ---- contexts

static void set_channels(PixelFormat *pf, u32 form) {
    memset(pf, 0, sizeof *pf);
    s32 r = 0, rs = 0, g = 0, gs = 0, b = 0, bs = 0, a = 0, as = 0;
    switch (form) {
    case 0x0565: r = 5, rs = 11, g = 6, gs = 5, b = 5; break;
    case 0x1555: r = 5, rs = 10, g = 5, gs = 5, b = 5, a = 1, as = 15; break;
    case 0x4444: r = 4, rs = 8, g = 4, gs = 4, b = 4, a = 4, as = 12; break;
    case 0x8888: r = 8, rs = 16, g = 8, gs = 8, b = 8, a = 8, as = 24; break;
    default: return;
    }
    // Masks are stored unshifted: 0x0565 gives gm = 63 with gs = 5, and am = 0 since that form has
    // no alpha bits. An unknown form has already returned with everything zero.
    pf->rl = r, pf->rs = rs, pf->rm = (1 << r) - 1;
    pf->gl = g, pf->gs = gs, pf->gm = (1 << g) - 1;
    pf->bl = b, pf->bs = bs, pf->bm = (1 << b) - 1;
    pf->al = a, pf->as = as, pf->am = (1 << a) - 1;
}

void ppgSetupContextFromPPG(PPGFileHeader *hdr, plContext *ctx) {
    memset(ctx, 0, sizeof *ctx);
    // Header sizes count 16-pixel units. A width of 8 gives 128 pixels, and a pitch of 64, 128,
    // 256 or 512 bytes for kinds 0 to 3.
    ctx->width = hdr->width * 16;
    ctx->height = hdr->height * 16;
    switch (hdr->pixel & 3) {
    case 0:
        ctx->desc = (hdr->pixel & 0x20) ? 0x14 : 0x24;
        ctx->bitdepth = 0;
        ctx->pitch = ctx->width / 2;
        break;
    case 1: ctx->desc = 4, ctx->bitdepth = 1, ctx->pitch = ctx->width; break;
    case 2: ctx->bitdepth = 2, ctx->pitch = ctx->width * 2; break;
    default: ctx->bitdepth = 4, ctx->pitch = ctx->width * 4; break;
    }
    set_channels(&ctx->pixelformat, ppgReadBE16(hdr->formARGB));
}

void ppgSetupContextFromPPL(PPLFileHeader *hdr, plContext *ctx) {
    memset(ctx, 0, sizeof *ctx);
    u32 form = ppgReadBE16(hdr->formARGB);
    // Modes 1 and 3 are described as 256 colours wide although their palettes hold 64 and 1.
    // make_palette_handles makes up the difference.
    ctx->width = (hdr->c_mode & 3) == 0 ? 16 : 256;
    ctx->height = 1;
    ctx->bitdepth = form == 0x8888 ? 4 : 2;
    ctx->pitch = ctx->width * ctx->bitdepth;
    int known = form == 0x8888 || form == 0x1555 || form == 0x4444 || form == 0x0565;
    set_channels(&ctx->pixelformat, known ? form : 0x8888);
}

// ---- textures

static Texture *current_tex(Texture *tex) {
    if (tex) return tex;
    return ppg_w.cur ? ppg_w.cur->tex : NULL;
}

static Palette *current_pal(Palette *pal) {
    if (pal) return pal;
    return ppg_w.cur ? ppg_w.cur->pal : NULL;
}

static void free_tex_tables(Texture *tex) {
    ppgFree(tex->handle);
    ppgFree(tex->offset);
    tex->handle = NULL;
    tex->offset = NULL;
}

static TextureHandle *alloc_handle_table(s32 count) {
    // total is a u16, so a larger count would be cut short there: 70000 would become 4464 and no
    // longer match the table.
    if (count < 0 || count > 0xFFFF) return NULL;
    TextureHandle *h = (TextureHandle *)ppgMallocF(count * 4);
    return h;
}

// First of three steps. It claims the object and builds its tables but decodes nothing;
// ppgSetupTexChunk_2nd then ties chunks to index numbers, and ppgSetupTexChunk_3rd creates the
// handles. The container is referenced, not copied, so it must stay in memory until the last
// handle is made.
s32 ppgSetupTexChunk_1st(Texture *tex, void *adrs, s32 size, s32 ixNum1st, s32 ixNums, s32 ar, s32 arcnt) {
    tex = current_tex(tex);
    if (!tex) return 0;
    if (tex->be) PPG_FATAL(MSG_TEX_BUSY);
    tex->ixNum1st = ixNum1st;
    tex->srcAdrs = adrs;
    tex->srcSize = size > 0 ? (size_t)size : 0;
    tex->total = (u16)ixNums;
    tex->flags = ar != 0 ? PPG_TEX_AUTO_RELEASE : 0;
    tex->arInit = (s16)arcnt;
    tex->arCnt = 0;
    tex->textures = 0;
    tex->accnum = 0;
    tex->offset = NULL;
    tex->handle = alloc_handle_table(ixNums);
    if (!tex->handle) PPG_FATAL(MSG_HANDLE_TABLE);
    for (s32 i = 0; i < ixNums; i++) {
        tex->handle[i].b16[0] = 0;
        tex->handle[i].b16[1] = PPG_TH_UNBOUND;
    }
    // This first walk only counts, to size the offset table, and checks every chunk up to the end
    // on the way. The second walk fills the table.
    s32 count = walk_chunks(adrs, size, "pTEX", NULL, NULL);
    // A handle keeps its chunk's number in its low twelve bits, beside its
    // flags: a container of more chunks than that is damaged.
    if (count == 0 || count > PPG_TH_CHUNK + 1) {
        free_tex_tables(tex);
        PPG_FATAL("テクスチャデータが見つかりませんでした。\n");
    }
    tex->textures = (u16)count;
    tex->offset = (u32 *)ppgMallocF(count * 4);
    if (!tex->offset) {
        free_tex_tables(tex);
        PPG_FATAL("テクスチャデータオフセットテーブルの記憶領域が確保できませんでした。\n");
    }
    walk_chunks(adrs, size, "pTEX", record_offset, tex->offset);
    // Set last, when both tables exist, because the look-ups in ppgUse.cpp treat a nonzero be as a
    // finished object.
    tex->be = 1;
    tex->accnum = 0;
    return 1;
}

// Moves the cursor that ppgSetupTexChunk_2nd reads, so that its next call takes chunk accnum
// instead of the one in sequence.
s32 ppgSetupTexChunk_1st_Accnum(Texture *tex, u16 accnum) {
    tex = current_tex(tex);
    if (tex) tex->accnum = accnum;
    return 0;
}

// The slot of an index number, or -1 when it lies outside the table.
static s32 tex_slot(const Texture *tex, s32 ixNum) {
    // The 64-bit difference cannot overflow. With ixNum1st 100 and total 8, index 103 is slot 3
    // and index 108 gives -1.
    s64 slot = (s64)ixNum - tex->ixNum1st;
    if (!tex->handle || slot < 0 || slot >= tex->total) return -1;
    return (s32)slot;
}

static PPGFileHeader *chunk_header(const Texture *tex, u32 chunk) {
    return (PPGFileHeader *)((u8 *)tex->srcAdrs + tex->offset[chunk]);
}

// Each call takes the next chunk in container order and ties it to ixNum, so the order of the
// calls decides which chunk an index gets. The result is the number of chunks used up so far.
s32 ppgSetupTexChunk_2nd(Texture *tex, s32 ixNum) {
    tex = current_tex(tex);
    if (!tex) return 0;
    if (tex->accnum >= tex->textures)
        PPG_FATAL("ハンドル取得処理がテクスチャチャンクに格納されているデータ数以上に呼ばれました。\n");
    if (!tex->srcAdrs) PPG_FATAL(MSG_TEX_LOST);
    u16 chunk = tex->accnum++;
    s32 slot = tex_slot(tex, ixNum);
    // The chunk counts as used even when ixNum is outside the table, which keeps later calls in
    // step with the container.
    if (slot < 0) return tex->accnum;
    // Replaces the unbound mark with the chunk number; chunk 5 with indexed pixels is stored as
    // 0x4005.
    u16 flags = chunk;
    if ((chunk_header(tex, chunk)->pixel & 3) <= 1) flags |= PPG_TH_INDEXED;
    tex->handle[slot].b16[1] = flags;
    return tex->accnum;
}

// Decodes one chunk's pixels into a buffer from the back of the heap.
static u8 *decode_texture(const Texture *tex, u32 chunk, plContext *ctx) {
    PPGFileHeader *hdr = chunk_header(tex, chunk);
    u32 off = tex->offset[chunk];
    u64 csize = ppgReadBE32(hdr->fileSize);
    // The rectangle list sits between header and pixels: with 4 rectangles the pixel data starts
    // at byte 16 + 12 = 28. The sizes are read from the container again, so they are checked again
    // before the subtraction below relies on them.
    u64 table = CHUNK_HEADER + 3 * (u64)ppgReadBE16(hdr->transNums);
    if (csize > tex->srcSize - off || table > csize) PPG_FATAL(MSG_DAMAGED, off);
    ppgSetupContextFromPPG(hdr, ctx);
    s32 dsize = ctx->height * ctx->pitch;
    u8 *buf = (u8 *)ppgPullDecBuff(dsize);
    if (!buf) PPG_FATAL("テクスチャデータ展開領域が確保できませんでした。\n");
    s32 got = ppgDecompress(hdr->compress, (u8 *)hdr + table, (s32)(csize - table), buf, dsize);
    if (got != dsize) {
        ppgPushDecBuff(buf);
        PPG_FATAL(MSG_TEX_DECODE);
    }
    // Swapping happens in the decode buffer, so the container keeps its byte order and the same
    // chunk can be decoded again after its handle is released.
    ppgChangeDataEndian(buf, dsize, hdr->pixel & 4, ppgReadBE16(hdr->formARGB) == 0x8888, ctx->bitdepth,
                        hdr->pixel & 0x20);
    return buf;
}

s32 ppgSetupTexChunk_3rd(Texture *tex, s32 ixNum, u32 attribute) {
    tex = current_tex(tex);
    if (!tex) return 0;
    // Reloaded before the slot is looked at, so asking again for a texture that is already loaded
    // also restarts the count.
    if (tex->flags & PPG_TEX_AUTO_RELEASE) tex->arCnt = tex->arInit;
    s32 slot = tex_slot(tex, ixNum);
    if (slot < 0) return 0;
    TextureHandle *th = &tex->handle[slot];
    // A slot that has its handle is left alone, which makes repeated calls cheap and keeps an
    // existing handle from being overwritten and lost.
    if (th->b16[0] != 0) return 1;
    if (!tex->srcAdrs || !tex->offset) PPG_FATAL(MSG_TEX_LOST);
    u32 chunk = th->b16[1] & PPG_TH_CHUNK;
    if (chunk >= tex->textures) PPG_FATAL(MSG_TEX_LOST);
    plContext ctx;
    u8 *buf = decode_texture(tex, chunk, &ctx);
    ctx.ptr = buf;
    u32 h = flCreateTextureHandle(&ctx, attribute);
    ppgPushDecBuff(buf);
    if (h == 0) PPG_FATAL("テクスチャハンドルの取得に失敗しました。\n");
    th->b16[0] = (u16)h;
    return 1;
}

// Sets up pages that are rewritten while the game runs, without a container. The buffer stays the
// caller's, must hold ixNums whole pages and must outlive the object, because ppgRenewDotDataSeqs
// draws into it and ppgRenewTexChunkSeqs copies from it.
s32 ppgSetupTexChunkSeqs(Texture *tex, PPGFileHeader *hdr, u8 *buffer, s32 ixNum1st, s32 ixNums, u32 attribute) {
    tex = current_tex(tex);
    if (!tex) return 0;
    if (tex->be) PPG_FATAL(MSG_TEX_BUSY);
    // No chunks wait to be bound, so all three counts are equal; textures must cover each slot or
    // ppgGetUsingTextureHandle would answer 0.
    tex->textures = tex->accnum = tex->total = (u16)ixNums;
    tex->ixNum1st = ixNum1st;
    tex->flags = PPG_TEX_SPRITE_PAGES;
    tex->arCnt = tex->arInit = 0;
    tex->offset = NULL;
    tex->handle = alloc_handle_table(ixNums);
    if (!tex->handle) PPG_FATAL(MSG_HANDLE_TABLE);
    plContext ctx;
    ppgSetupContextFromPPG(hdr, &ctx);
    // For sprite pages srcSize is the size of one page, not of the whole buffer: 256x256 at one
    // byte per pixel gives 65536, and page i starts at i * srcSize.
    tex->srcSize = (size_t)ctx.pitch * ctx.height;
    tex->srcAdrs = buffer;
    memset(buffer, 0, tex->srcSize * (size_t)ixNums);
    u16 flags = (hdr->pixel & 3) <= 1 ? PPG_TH_INDEXED : 0;
    for (s32 i = 0; i < ixNums; i++) {
        ctx.ptr = buffer + (size_t)i * tex->srcSize;
        tex->handle[i].b16[1] = flags;
        tex->handle[i].b16[0] = (u16)flCreateTextureHandle(&ctx, attribute);
        if (tex->handle[i].b16[0] != 0) continue;
        // Handles made before the failing one belong to no finished object, so they are given back
        // before the table that names them is freed.
        for (s32 j = 0; j < i; j++) flReleaseTextureHandle(tex->handle[j].b16[0]);
        free_tex_tables(tex);
        PPG_FATAL("スプライト用テクスチャハンドルの取得に失敗しました。\n");
    }
    tex->be = 1;
    return 1;
}

// ---- palettes

static const s32 mode_colours[4] = {16, 64, 256, 1};

// Makes one handle per palette over colours of step bytes each. Handles of
// 256 colours over shorter palettes (modes 1 and 3) take the colours that
// follow up to end and zeros past it, never what lies beyond the data.
static s32 make_palette_handles(Palette *pal, plContext *ctx, u8 *colours, size_t step, u8 *end) {
    u8 room[KS_PAL_COLOURS * 4];
    size_t span = (size_t)ctx->pitch;
    for (u32 i = 0; i < pal->total; i++) {
        // step is the distance between palettes and span what a handle reads. In mode 1 with
        // 16-bit colours step is 128 and span 512, so a handle also covers the three palettes that
        // follow; the last palette has 128 bytes left and gets 384 zeros.
        u8 *from = colours + i * step;
        ctx->ptr = from;
        if (from + span > end) {
            size_t have = end > from ? (size_t)(end - from) : 0;
            memset(room, 0, sizeof room);
            memcpy(room, from, have < span ? have : span);
            ctx->ptr = room;
        }
        pal->handle[i] = (u16)flCreatePaletteHandle(ctx, 0);
        if (pal->handle[i] != 0) continue;
        for (u32 j = 0; j < i; j++) flReleasePaletteHandle(pal->handle[j]);
        return 0;
    }
    return 1;
}

static void free_pal_table(Palette *pal) {
    ppgFree(pal->handle);
    pal->handle = NULL;
}

s32 ppgSetupPalChunk(Palette *pal, void *adrs, s32 size, s32 ixNum1st, s32 num, s32 ignored) {
    (void)ignored;
    pal = current_pal(pal);
    if (!pal) return 0;
    if (pal->be) PPG_FATAL(MSG_PAL_BUSY);
    pal->ixNum1st = ixNum1st;
    pal->srcAdrs = adrs;
    pal->srcSize = size > 0 ? (u32)size : 0;
    pal->handle = NULL;
    // With no such palette the call returns -1 while be is still 0, so the object stays free for
    // another set-up.
    s64 off = find_chunk(adrs, size, "pPAL", num);
    if (off < 0) return -1;
    PPLFileHeader *hdr = (PPLFileHeader *)((u8 *)adrs + off);
    u32 csize = ppgReadBE32(hdr->fileSize);
    pal->c_mode = hdr->c_mode & 3;
    pal->total = ppgReadBE16(hdr->palettes);
    pal->handle = (u16 *)ppgMallocF(pal->total * 2);
    if (!pal->handle) PPG_FATAL("PPG palette table could not be allocated\n");
    // Cleared so that slots not yet reached read as having no handle.
    memset(pal->handle, 0, (size_t)pal->total * 2);

    plContext ctx;
    ppgSetupContextFromPPL(hdr, &ctx);
    size_t step = (size_t)mode_colours[pal->c_mode] * ctx.bitdepth;
    s32 bytes = (s32)(step * pal->total);
    u8 *data = (u8 *)hdr + CHUNK_HEADER;
    s32 dataSize = (s32)(csize - CHUNK_HEADER);
    u8 *buf = NULL;
    // Raw colours are used where they lie in the container; only compressed ones need a buffer.
    u8 *colours = data;
    s32 got = dataSize;
    if (hdr->compress & 3) {
        buf = (u8 *)ppgPullDecBuff(bytes);
        if (!buf) {
            free_pal_table(pal);
            PPG_FATAL("パレットデータ解凍領域の確保に失敗しました。\n");
        }
        got = ppgDecompress(hdr->compress, data, dataSize, buf, bytes);
        colours = buf;
    }
    // The length must match exactly. Two palettes of 16 colours at 2 bytes need 64 bytes, and a
    // raw chunk with padding counted into its size is refused as well.
    if (got != bytes) {
        ppgPushDecBuff(buf);
        free_pal_table(pal);
        PPG_FATAL(MSG_PAL_DECODE);
    }
    ppgChangeDataEndian(colours, bytes, hdr->c_mode & 4, ctx.bitdepth == 4, ctx.bitdepth, 0);
    if (!buf) hdr->c_mode |= 4;  // the container is swapped now; a second set-up must not swap back
    if (!make_palette_handles(pal, &ctx, colours, step, colours + bytes)) {
        ppgPushDecBuff(buf);
        free_pal_table(pal);
        PPG_FATAL("パレットハンドルの取得に失敗しました。\n");
    }
    ppgPushDecBuff(buf);
    pal->be = 1;
    return 1;
}

// Takes header and colours from separate places and does no decompression. data must hold total
// palettes of 16 or 256 colours each, in the width ppgSetupContextFromPPL chose.
s32 ppgSetupPalChunkDir(Palette *pal, PPLFileHeader *hdr, void *data, s32 ixNum1st, s32 ignored) {
    (void)ignored;
    pal = current_pal(pal);
    if (!pal) return 0;
    if (pal->be) PPG_FATAL(MSG_PAL_BUSY);
    plContext ctx;
    ppgSetupContextFromPPL(hdr, &ctx);
    pal->ixNum1st = ixNum1st;
    pal->srcAdrs = NULL;
    pal->srcSize = (u32)ctx.pitch;
    pal->c_mode = hdr->c_mode & 3;
    pal->total = ppgReadBE16(hdr->palettes);
    pal->handle = (u16 *)ppgMallocF(pal->total * 2);
    if (!pal->handle) PPG_FATAL(MSG_PAL_DIR);
    memset(pal->handle, 0, (size_t)pal->total * 2);
    s32 bytes = (s32)(pal->srcSize * pal->total);
    ppgChangeDataEndian(data, bytes, hdr->c_mode & 4, ctx.bitdepth == 4, ctx.bitdepth, 0);
    // The caller's colours were just put into host order in place, so the header records it. Using
    // the same pair again would otherwise swap them back.
    hdr->c_mode |= 4;
    if (!make_palette_handles(pal, &ctx, (u8 *)data, pal->srcSize, (u8 *)data + bytes)) {
        free_pal_table(pal);
        PPG_FATAL(MSG_PAL_DIR);
    }
    pal->be = 1;
    return 1;
}

// ---- compressed blobs

s32 ppgSetupCmpChunk(void *adrs, s32 size, s32 num, void *dst, s32 dstCap) {
    s64 off = find_chunk(adrs, size, "pCMP", num);
    if (off < 0) return -1;
    PPXFileHeader *hdr = (PPXFileHeader *)((u8 *)adrs + off);
    u32 expSize = ppgReadBE32(hdr->expSize);
    // Tested before decoding, so nothing is written when dst is too small. A negative capacity
    // counts as 0, and passing this test also means expSize fits an s32.
    if (expSize > (u32)(dstCap > 0 ? dstCap : 0)) PPG_FATAL(MSG_CMP_DECODE);
    s32 dataSize = (s32)(ppgReadBE32(hdr->fileSize) - CHUNK_HEADER);
    s32 got = ppgDecompress(hdr->compress, (u8 *)hdr + CHUNK_HEADER, dataSize, dst, (s32)expSize);
    if (got != (s32)expSize) PPG_FATAL(MSG_CMP_DECODE);
    return 1;
}

// ---- start-up

void ppgWorkInitializeApprication(void) {
    // Only the in-use marks are cleared; no handle or table is released. It has to run before the
    // first set-up, which stops the program on a nonzero be, and not while objects still own
    // tables.
    for (s32 i = 0; i < 4; i++) ppgBgTex[i].be = 0;
    Texture *texs[] = {&ppgRwBgTex, &ppgAkeTex, &ppgAkaneTex, &ppgScrTex, &ppgOpnBgTex, &ppgTitleTex,
                       &ppgWarTex, &ppgMorLogoTex, &ppgLoadMsgTex};
    Palette *pals[] = {&ppgAkePal, &ppgAkanePal, &ppgScrPal, &ppgScrPalFace, &ppgScrPalShot,
                       &ppgScrPalOpt, &ppgWarPal, &ppgAdxPal, &ppgMorLogoPal};
    for (Texture *t : texs) t->be = 0;
    for (Palette *p : pals) p->be = 0;
    for (s32 i = 0; i < MTS_CACHES; i++) mts[i].tex.be = 0;
    colEmb_w.palDC.be = 0;
    colEmb_w.palQTX.be = 0;
}

// Bits of y on the even positions and of x on the odd ones.
static s16 morton(s32 x, s32 y) {
    s32 m = 0;
    // For x = 3, y = 1 the bits of x land on 2 and 8 and the bit of y on 1, giving 11. The largest
    // entry, for 31 and 31, is 1023.
    for (s32 b = 0; b < 5; b++) m |= ((y >> b) & 1) << (2 * b) | ((x >> b) & 1) << (2 * b + 1);
    return (s16)m;
}

void ppgMakeConvTableTexDC(void) {
    for (s32 y = 0; y < 32; y++)
        for (s32 x = 0; x < 32; x++) dctex_linear[y * 32 + x] = morton(x, y);
}
