// Multi-part object transfer and chip decoding. Trans records and chips come
// from archive files, so every offset read from a group is checked against the
// group file's size before it is followed.
#include "mlt_obj.h"

#include <string.h>

#include "PLCNT.h"
#include "bg.h"
#include "color_ram.h"
#include "njdp2d.h"
#include "ramcnt.h"
#include "seqs.h"

// Draws sprites built from small texture chips. A trans call finds the sprite's record, sets
// brightness and matrix, then walks the record's entries: each usable chip gets a cache slot, is
// decoded and uploaded on a miss, and is queued as a quad. The disp calls skip decoding and take
// entry codes as slots, so mlt_obj_melt2 must first have rewritten the group's records in place.
// Caches come in two forms, chosen by mt->ext: slots with a lifetime, or slots shared by pattern
// instances. The latter pass slot lists through the global tpu_free, which must be refilled for
// the instance being drawn.
const u16 flptbl[4] = {0, 0x8000, 0x4000, 0xC000};

// Wraps the array in a struct because a function cannot return a bare array, and the table is
// built by a constexpr function.
struct BrightTable {
    u32 t[4][16];
};
// v = 0xFF - 0x11 * level; type 1 grey, 2 red kept, 3 green kept, 4 blue kept.
static constexpr BrightTable build_bright_type(void) {
    BrightTable b{};
    for (u32 level = 0; level < 16; level++) {
        // Level 3 gives 0xFF - 0x33 = 0xCC, so grey is 0xCCCCCC and red kept is 0xFFCCCC. Level 15
        // reaches exactly 0, so more than 16 levels would wrap below zero.
        u32 v = 0xFF - 0x11 * level;
        b.t[0][level] = v << 16 | v << 8 | v;
        b.t[1][level] = 0xFFu << 16 | v << 8 | v;
        b.t[2][level] = v << 16 | 0xFFu << 8 | v;
        b.t[3][level] = v << 16 | v << 8 | 0xFFu;
    }
    return b;
}
static constexpr BrightTable s_bright_type = build_bright_type();
const u32 (&bright_type)[4][16] = s_bright_type.t;

enum { SLOT_FREE = -1, KIND_FX = 0, KIND_QTX = 1, KIND_RGB = 2 };

// ---- Chip decoding ----------------------------------------------------------

// Copies and literals one pixel at a time; a stream cut short or a copy from
// before the chip fills the rest of the chip with 0. A command that runs past
// the chip's length stops at it: exactly len pixels are written.
template <typename T>
static void lz_p6(const u8 *src, u32 avail, T *dst, u32 len, const u16 *row) {
    u32 i = 0, k = 0;
    while (k < len) {
        // Running out of input leaves the loop, and the fill after it zeroes the remaining pixels.
        if (i >= avail) break;
        u32 c = src[i++];
        // Codes below 0x40 are one literal pixel, a 6-bit colour index. With a row given, the
        // colour from the row is written instead, so the row needs 64 entries.
        if (c < 0x40) {
            dst[k++] = row ? (T)row[c] : (T)c;
            continue;
        }
        if (c < 0xC0) {
            u32 l, d;
            if (c < 0x80) {
                // Short copy in one byte: length 2 to 5, distance 1 to 16. 0x47 copies 5 pixels
                // from 2 back.
                l = (c & 3) + 2;
                d = ((c >> 2) & 15) + 1;
            } else {
                if (i >= avail) break;
                u32 e = src[i++];
                // Long copy in two bytes: length 2 to 65, distance 1 to 256. 0x81 0x45 copies 7
                // pixels from 6 back.
                l = (e & 63) + 2;
                d = (((c & 63) << 2) | (e >> 6)) + 1;
            }
            if (d > k) break;
            // Source and target may overlap, so the order matters: distance 1 repeats the last
            // pixel, which a block copy would not do. The pixels copied have already been through
            // the row and are not mapped again.
            for (u32 j = 0; j < l && k < len; j++, k++) dst[k] = dst[k - d];
            continue;
        }
        // Codes from 0xC0 pack two pixels per byte: 2 to 17 bytes follow, and all their pixels
        // share the upper two index bits. 0xD1 means 3 bytes with 0x10 added, so a byte 0x2A gives
        // 0x12 and 0x1A.
        u32 n = (c & 15) + 2, hi = c & 0x30;
        u32 j = 0;
        for (; j < n && i < avail && k < len; j++) {
            u32 b = src[i++];
            dst[k++] = row ? (T)row[(b >> 4) | hi] : (T)((b >> 4) | hi);
            if (k < len) dst[k++] = row ? (T)row[(b & 15) | hi] : (T)((b & 15) | hi);
        }
        // A run cut short means that input or chip has ended; in the second case the fill below
        // has nothing to do.
        if (j < n) break;
    }
    while (k < len) dst[k++] = 0;
}

void lz_ext_p6_fx(u8 *src, u8 *dst, u32 len, u32 avail) { lz_p6<u8>(src, avail, dst, len, NULL); }

void lz_ext_p6_cx(u8 *src, u16 *dst, u32 len, u16 *row, u32 avail) { lz_p6<u16>(src, avail, dst, len, row); }

// ---- Group look-ups ---------------------------------------------------------

static u32 rd32(const u8 *p) {
    // Copied bytewise because offsets in the file need not be aligned for a 32-bit read.
    u32 v;
    memcpy(&v, p, 4);
    return v;
}

// The sprite's group, its file and size, and its trans record; 0 when the
// sprite has none (no group, group not loaded, record past the table).
typedef struct SpriteRecord {
    u8 group;
    u8 *file;
    u64 size;
    // Points into the same file, so its distance from the file start turns chip offsets into file
    // offsets.
    u8 *tex;
    // A 16-bit entry count followed by entries of 8 bytes.
    u8 *rec;
    u16 count;
} SpriteRecord;

static s32 find_record(u16 cgnum, SpriteRecord *sr) {
    if (cgnum >= OBJ_GROUP_SPRITES) return 0;
    u8 g = obj_group_table[cgnum];
    if (g == 0 || !texgrplds[g].ok) return 0;
    TEX_GRP_LD *lds = &texgrplds[g];
    sr->group = g;
    sr->file = lds->trans_table;
    sr->size = Get_size_data_ramcnt_key(lds->key);
    sr->tex = lds->texture_table;
    // The cast wraps a number below the group's first sprite to a large index, which the table
    // length test is there to refuse.
    u32 ix = (u16)(cgnum - texgrpdat[g].num_of_1st);
    // Records follow the offset table directly, so the first offset is also the table's size: 400
    // means 100 records.
    if (sr->size < 4 || ix >= rd32(sr->file) / 4) return 0;
    u64 at = rd32(sr->file + (u64)ix * 4);
    if (at + 2 > sr->size) return 0;
    sr->rec = sr->file + at;
    memcpy(&sr->count, sr->rec, 2);
    // A count that would run past the file is treated as zero. The record still counts as found,
    // so callers do their setup and draw no chips.
    if (at + 2 + 8 * (u64)sr->count > sr->size) sr->count = 0;
    return 1;
}

static TileMapEntry entry_at(const SpriteRecord *sr, s32 j) {
    // Returns a copy; a changed entry reaches the file only through put_entry.
    TileMapEntry e;
    memcpy(&e, sr->rec + 2 + 8 * j, sizeof e);
    return e;
}

// The chip of texture code: header byte and the bytes of its stream; 0 when
// its table slot or header lies outside the file.
static s32 find_chip(const SpriteRecord *sr, u32 code, u8 *header, u8 **stream, u32 *avail) {
    u64 base = (u64)(sr->tex - sr->file);
    if (base + 4 * ((u64)code + 1) > sr->size) return 0;
    // Chip offsets count from the texture table, not from the start of the file, hence the added
    // base.
    u64 at = base + rd32(sr->tex + 4 * (u64)code);
    if (at + 1 > sr->size) return 0;
    *header = sr->file[at];
    *stream = sr->file + at + 1;
    *avail = (u32)(sr->size - at - 1);
    return 1;
}

// ---- Matrix -----------------------------------------------------------------

void mlt_obj_matrix(WORK *wk, s32 base_y) {
    s32 family = wk->my_family >= 0 && wk->my_family < 9 ? wk->my_family : 0;
    njSetMatrix(&cmtx, &BgMATRIX[family]);
    njTranslate(NULL, (f32)wk->position_x, (f32)(base_y + wk->position_y), PrioBase[wk->position_z & 127]);
    // The stored size is one less than the scale in 64ths: 63 gives 1.0 and 31 gives 0.5.
    if (wk->my_mr_flag) njScale(NULL, (f32)(wk->my_mr.size.x + 1) / 64.0f, (f32)(wk->my_mr.size.y + 1) / 64.0f, 1.0f);
    if (wk->my_roll_flag) {
        // The roll itself is not applied; only its two scales are.
        njScale(NULL, 0.6f, 0.46666667f, 1.0f);
        // Practically undoes the scale before it (0.6 * 1.6666666 and 0.46666667 * 2.142857 are
        // both about 1), so the size stays as it was.
        njScale(NULL, 1.6666666f, 2.142857f, 1.0f);
    }
}

static void set_curr_bright(const WORK *wk) {
    s32 type = wk->my_bright_type;
    // Types 1 to 4 select table rows 0 to 3; any other type means full white, which leaves the
    // colours undimmed.
    if (type < 1 || type > 4) {
        curr_bright = 0xFFFFFF;
        return;
    }
    curr_bright = (s32)bright_type[type - 1][wk->my_bright_level & 15];
}

// ---- Ordinary caches --------------------------------------------------------

// Slot of a chip: a hit refreshes its lifetime; a miss claims the lowest free
// slot (1: decode into it) or falls back to slot 0.
static s32 get_mltbuf(PatternState *ps, s32 n, s32 life, u32 key, s16 state, s32 *slot) {
    s32 free_slot = -1;
    for (s32 s = 0; s < n; s++) {
        // Code and state must both match: in RGB caches the same chip under another palette holds
        // different pixels and needs its own slot.
        if (ps[s].cs.code == key && ps[s].state == state) {
            ps[s].time = (s16)life;
            *slot = s;
            return 0;
        }
        if (free_slot < 0 && ps[s].cs.code == 0xFFFFFFFFu) free_slot = s;
    }
    // With the cache full the answer is 0, not 1, so the caller decodes nothing and draws what
    // slot 0 holds.
    if (free_slot < 0) {
        *slot = 0;
        return 0;
    }
    ps[free_slot].time = (s16)life;
    ps[free_slot].state = state;
    ps[free_slot].cs.code = key;
    *slot = free_slot;
    return 1;
}

static void decode_and_place(MultiTexture *mt, s32 kind, u8 size_class, u8 *stream, u32 avail, s16 row, s32 slot) {
    // Pixels of an 8x8, 16x16 or 32x32 chip; callers drop class 2 beforehand.
    u32 pixels = size_class == 0 ? 64 : size_class == 1 ? 256 : 1024;
    if (kind == KIND_RGB) lz_ext_p6_cx(stream, (u16 *)mt->mltbuf, pixels, ColorRAM[row & 511], avail);
    else lz_ext_p6_fx(stream, mt->mltbuf, pixels, avail);
    u32 bytes = pixels * (kind == KIND_RGB ? 2 : 1);
    // A texture holds 64 large or 256 small chips, and the slot splits into texture and part:
    // large slot 130 is part 2 of the third texture, small slot 300 part 44 of the second.
    if (size_class == 3) njReLoadTexturePartNumG((u32)(mt->mltgidx32 + (slot >> 6)), mt->mltbuf, (u32)(slot & 0x3F), bytes);
    else njReLoadTexturePartNumG((u32)(mt->mltgidx16 + (slot >> 8)), mt->mltbuf, (u32)(slot & 0xFF), bytes);
}

// Chip attribute word: effective flips, slot class and palette.
static s32 chip_attr(s32 kind, u16 flip, const TileMapEntry *e, s32 is32, s16 colcd) {
    // Sprite flip and chip flip combine by exclusive or, so two flips on one axis cancel. Bit
    // 0x2000 tells large slots from small ones.
    s32 a = ((flip ^ e->attr) & 0xC000) + (is32 ? 0x2000 : 0);
    if (kind == KIND_FX) a += colcd;
    // The palette sum wraps within 512: 510 + 4 becomes 2. RGB chips add no palette, since their
    // pixels are already colours.
    if (kind == KIND_QTX) a += (colcd + (e->attr & 0x1FF)) & 0x1FF;
    return a;
}

// Running pen position. Entry offsets are relative to the entry before, so the walk must advance
// even over entries that are then skipped.
typedef struct ChipWalk {
    s32 x, y;
    u16 flip;
} ChipWalk;

static void advance(ChipWalk *cw, const TileMapEntry *e) {
    if (cw->flip & 0x8000) cw->x += e->x;
    else cw->x -= e->x;
    if (cw->flip & 0x4000) cw->y -= e->y;
    else cw->y += e->y;
}

static s32 store(MultiTexture *mt, WORK *wk, const ChipWalk *cw, s32 w, s32 h, s32 is32, s32 slot, s32 a) {
    // A mirrored chip is anchored by its other edge. With offset 10 and width 16 it spans -10 to 6
    // unflipped, and -6 to 10 flipped, the exact mirror image.
    f32 x = (f32)(cw->x - ((cw->flip & 0x8000) ? w : 0));
    f32 y = (f32)(cw->y + ((cw->flip & 0x4000) ? h : 0));
    s32 gix = is32 ? mt->mltgidx32 : mt->mltgidx16;
    return seqsStoreChip(x, y, w, h, gix, slot, a, wk->my_clear_level, mt->id);
}

static void finish_object(MultiTexture *mt, WORK *wk) {
    seqs_w.up[mt->id % MTS_CACHES] = 1;
    appRenewTempPriority(wk->position_z);
}

static s16 state_of(s32 kind, s16 colcd, const TileMapEntry *e) {
    // Only RGB pixels depend on the palette, so only there does it become part of the cache key;
    // the indexed kinds share one slot among palettes.
    return kind == KIND_RGB ? (s16)(colcd + (e->attr & 0x1FF)) : 0;
}

static void trans_ordinary(MultiTexture *mt, WORK *wk, s32 base_y, s32 kind, const SpriteRecord *sr) {
    ChipWalk cw = {0, 0, flptbl[(wk->rl_flag ^ wk->cg_flip) & 3]};
    for (s32 j = 0; j < sr->count; j++) {
        TileMapEntry e = entry_at(sr, j);
        // Must come before the tests that skip an entry, or the chips after it would shift.
        advance(&cw, &e);
        u8 hdr;
        u8 *stream;
        u32 avail;
        if (!find_chip(sr, e.code, &hdr, &stream, &avail)) continue;
        u8 sc = hdr & 3;
        if (sc == 2) continue;
        // Header bits 5-7 hold the width and 2-4 the height, in units of 8 pixels: 0x93 is 32 by
        // 32 in class 3.
        s32 w = ((hdr >> 5) & 7) * 8, h = ((hdr >> 2) & 7) * 8, is32 = sc == 3;
        // Chip codes are local to a group's file, so the group number keeps equal codes of
        // different groups apart.
        u32 key = (u32)sr->group << 16 | e.code;
        s16 state = state_of(kind, wk->colcd, &e);
        s32 slot;
        s32 fresh = is32 ? get_mltbuf(mt->mltcsh32, mt->mltnum32, mt->mltcshtime32, key, state, &slot)
                         : get_mltbuf(mt->mltcsh16, mt->mltnum16, mt->mltcshtime16, key, state, &slot);
        if (fresh) decode_and_place(mt, kind, sc, stream, avail, state, slot);
        if (!store(mt, wk, &cw, w, h, is32, slot, chip_attr(kind, cw.flip, &e, is32, wk->colcd))) break;
    }
}

// ---- Pattern-instance caches ------------------------------------------------

static void map_set(PatternMap *map, s32 is32, s32 s) {
    // One bit per slot: large slot 77 is page 1, byte 1, bit 5, and small slot 300 is page 1, word
    // 2, bit 12. map_has and makeup_tpu_free must use the same split.
    if (is32) map->x32_map[s >> 6][(s >> 3) & 7] |= (u8)(1u << (s & 7));
    else map->x16_map[s >> 8][(s >> 4) & 15] |= (u16)(1u << (s & 15));
}

static s32 map_has(const PatternMap *map, s32 is32, s32 s) {
    if (is32) return (map->x32_map[s >> 6][(s >> 3) & 7] >> (s & 7)) & 1;
    return (map->x16_map[s >> 8][(s >> 4) & 15] >> (s & 15)) & 1;
}

// Expands an instance's bitmaps into ascending slot lists in tpu_free, replacing the previous
// ones. x16 and x32 count texture pages, not slots.
void makeup_tpu_free(s32 x16, s32 x32, PatternMap *map) {
    tpu_free->x16 = tpu_free->x32 = 0;
    for (s32 p = 0; p < x16 && p < 4; p++)
        for (s32 r = 0; r < 16; r++)
            for (s32 b = 0; b < 16; b++)
                if ((map->x16_map[p][r] >> b) & 1) tpu_free->x16_used[tpu_free->x16++] = (u16)(p * 256 + r * 16 + b);
    for (s32 p = 0; p < x32 && p < 10; p++)
        for (s32 r = 0; r < 8; r++)
            for (s32 b = 0; b < 8; b++)
                if ((map->x32_map[p][r] >> b) & 1) tpu_free->x32_used[tpu_free->x32++] = (u16)(p * 64 + r * 8 + b);
}

// Finds or claims a slot on behalf of one instance. A chip already in use is shared, and the
// return value 1 tells the caller to decode into the new slot.
static s32 get_mltbuf_ext_2(MultiTexture *mt, s32 is32, u32 code, u32 palt, s32 *ret, PatternInstance *cp) {
    PatternState *ps = is32 ? mt->mltcsh32 : mt->mltcsh16;
    s32 *used_n = is32 ? &mt->tpu->x32 : &mt->tpu->x16;
    u16 *used = is32 ? mt->tpu->x32_used : mt->tpu->x16_used;
    s32 *free_n = is32 ? &mt->tpf->x32 : &mt->tpf->x16;
    u16 *free_stack = is32 ? mt->tpf->x32_free : mt->tpf->x16_free;
    s32 limit = is32 ? mt->mltnum32 : mt->mltnum16;
    s16 *count = is32 ? &cp->x32 : &cp->x16;
    for (s32 i = 0; i < *used_n; i++) {
        s32 s = used[i];
        if (ps[s].cs.code != code || ps[s].state != (s16)palt) continue;
        // Here time counts the instances using the slot, not a lifetime. The map test makes a chip
        // that occurs twice in one sprite count once.
        if (!map_has(&cp->map, is32, s)) {
            map_set(&cp->map, is32, s);
            *count += 1;
            ps[s].time += 1;
        }
        *ret = s;
        return 0;
    }
    if (*used_n < limit && *free_n > 0) {
        // Free slots are a stack: the last one listed is taken first, then moves to the used list.
        s32 s = free_stack[--*free_n];
        used[(*used_n)++] = (u16)s;
        ps[s].cs.code = code;
        ps[s].state = (s16)palt;
        ps[s].time = 1;
        map_set(&cp->map, is32, s);
        *count += 1;
        *ret = s;
        return 1;
    }
    *ret = 0;
    return 0;
}

s32 get_mltbuf16_ext_2(MultiTexture *mt, u32 code, u32 palt, s32 *ret, PatternInstance *cp) {
    return get_mltbuf_ext_2(mt, 0, code, palt, ret, cp);
}

s32 get_mltbuf32_ext_2(MultiTexture *mt, u32 code, u32 palt, s32 *ret, PatternInstance *cp) {
    return get_mltbuf_ext_2(mt, 1, code, palt, ret, cp);
}

// The first of the instance's listed slots holding the chip, else slot 0.
static s32 get_mltbuf_ext(MultiTexture *mt, s32 is32, u32 code, s16 state) {
    PatternState *ps = is32 ? mt->mltcsh32 : mt->mltcsh16;
    // Reads the lists makeup_tpu_free filled last, so that call has to be made for this instance
    // just before.
    s32 n = is32 ? tpu_free->x32 : tpu_free->x16;
    const u16 *list = is32 ? tpu_free->x32_used : tpu_free->x16_used;
    for (s32 i = 0; i < n; i++) {
        if (ps[list[i]].cs.code == code && ps[list[i]].state == state) return list[i];
    }
    return 0;
}

static PatternInstance *check_patcash_ex_trans(PatternCollection *cp, u32 key) {
    for (s32 i = 0; i < cp->kazu; i++) {
        if (cp->adr[i]->cg.code == key) return cp->adr[i];
    }
    return NULL;
}

// A free instance (lowest with time 0), or instance 0 taken over; listed once.
static PatternInstance *take_instance(MultiTexture *mt, u32 key) {
    PatternCollection *cp = mt->cpat;
    s32 ix = 0;
    for (s32 i = 0; i < PATCASH_INSTANCES; i++) {
        // Time 0 marks a free instance; if none is found, ix stays 0 and that instance is reused.
        if (cp->patt[i].time == 0) {
            ix = i;
            break;
        }
    }
    PatternInstance *pi = &cp->patt[ix];
    pi->curr_disp = 1;
    pi->cg.code = key;
    pi->time = (s16)mt->mltcshtime16;
    pi->x16 = pi->x32 = 0;
    memset(&pi->map, 0, sizeof pi->map);
    // A reused instance may still be listed, and a second listing would put it in the search list
    // twice.
    for (s32 i = 0; i < cp->kazu; i++) {
        if (cp->adr[i] == pi) return pi;
    }
    if (cp->kazu < PATCASH_INSTANCES) cp->adr[cp->kazu++] = pi;
    return pi;
}

static void trans_ext(MultiTexture *mt, WORK *wk, s32 base_y, s32 kind, const SpriteRecord *sr) {
    // RGB instances hold coloured pixels, so the colour code joins the sprite number in the key;
    // other kinds can share an instance between colours.
    u32 key_k = kind == KIND_RGB ? (u32)(u16)wk->colcd << 16 | wk->cg_number : wk->cg_number;
    PatternInstance *pi = check_patcash_ex_trans(mt->cpat, key_k);
    s32 known = pi != NULL;
    if (known) {
        pi->curr_disp = 1;
        pi->time = (s16)mt->mltcshtime16;
        // Slot totals become page counts, at 256 small or 64 large chips per page.
        makeup_tpu_free(mt->mltnum16 / 256, mt->mltnum32 / 64, &pi->map);
    } else {
        pi = take_instance(mt, key_k);
    }
    ChipWalk cw = {0, 0, flptbl[(wk->rl_flag ^ wk->cg_flip) & 3]};
    for (s32 j = 0; j < sr->count; j++) {
        TileMapEntry e = entry_at(sr, j);
        advance(&cw, &e);
        u8 hdr;
        u8 *stream;
        u32 avail;
        if (!find_chip(sr, e.code, &hdr, &stream, &avail)) continue;
        u8 sc = hdr & 3;
        if (sc == 2) continue;
        s32 w = ((hdr >> 5) & 7) * 8, h = ((hdr >> 2) & 7) * 8, is32 = sc == 3;
        u32 key = (u32)sr->group << 16 | e.code;
        s16 state = state_of(kind, wk->colcd, &e);
        s32 slot;
        if (known) {
            // A known instance had its chips decoded when it was built, so they are only looked
            // up; the other branch decodes and records them.
            slot = get_mltbuf_ext(mt, is32, key, state);
        } else if (get_mltbuf_ext_2(mt, is32, key, (u32)(u16)state, &slot, pi)) {
            decode_and_place(mt, kind, sc, stream, avail, state, slot);
        }
        if (!store(mt, wk, &cw, w, h, is32, slot, chip_attr(kind, cw.flip, &e, is32, wk->colcd))) break;
    }
}

// ---- Entry points -----------------------------------------------------------

static void trans_work(MultiTexture *mt, WORK *wk, s32 base_y, s32 kind) {
    ppgSetupCurrentDataList(&mt->texList);
    SpriteRecord sr;
    if (!find_record(wk->cg_number, &sr)) return;
    set_curr_bright(wk);
    mlt_obj_matrix(wk, base_y);
    if (mt->ext) trans_ext(mt, wk, base_y, kind, &sr);
    else trans_ordinary(mt, wk, base_y, kind, &sr);
    finish_object(mt, wk);
}

void mlt_obj_trans(MultiTexture *mt, WORK *wk, s32 base_y) { trans_work(mt, wk, base_y, KIND_FX); }
void mlt_obj_trans_qtx(MultiTexture *mt, WORK *wk, s32 base_y) { trans_work(mt, wk, base_y, KIND_QTX); }
void mlt_obj_trans_rgb(MultiTexture *mt, WORK *wk, s32 base_y) { trans_work(mt, wk, base_y, KIND_RGB); }

static void disp_work(MultiTexture *mt, WORK *wk, s32 base_y, s32 with_palette) {
    ppgSetupCurrentDataList(&mt->texList);
    SpriteRecord sr;
    if (!find_record(wk->cg_number, &sr)) return;
    set_curr_bright(wk);
    mlt_obj_matrix(wk, base_y);
    ChipWalk cw = {0, 0, flptbl[(wk->rl_flag ^ wk->cg_flip) & 3]};
    for (s32 j = 0; j < sr.count; j++) {
        TileMapEntry e = entry_at(&sr, j);
        advance(&cw, &e);
        // The size comes from the entry, as mlt_obj_melt2 packed it: eighths minus one, so 3 means
        // 32 pixels.
        s32 w = ((e.attr >> 10) & 3) * 8 + 8, h = ((e.attr >> 8) & 3) * 8 + 8, is32 = (e.attr >> 13) & 1;
        // 0xE00F keeps the flips, the large-slot bit and four palette bits, to which the work's
        // own low four colour bits are added.
        s32 a = with_palette ? ((cw.flip ^ e.attr) & 0xE00F) + (wk->colcd & 15) : (cw.flip ^ e.attr) & 0xE000;
        if (!store(mt, wk, &cw, w, h, is32, e.code, a)) break;
    }
    finish_object(mt, wk);
}

void mlt_obj_disp(MultiTexture *mt, WORK *wk, s32 base_y) { disp_work(mt, wk, base_y, 1); }
void mlt_obj_disp_rgb(MultiTexture *mt, WORK *wk, s32 base_y) { disp_work(mt, wk, base_y, 0); }

// ---- Melting ----------------------------------------------------------------

static void put_entry(u8 *rec, s32 j, const TileMapEntry *e) { memcpy(rec + 2 + 8 * j, e, sizeof *e); }

// Points every later entry of the same chip and palette bits at the slot.
static void search_trsptr(const SpriteRecord *all, u32 n, u32 from, u16 code, u16 bits, u16 m, u16 slot, u16 c32) {
    SpriteRecord sr = *all;
    for (u32 i = from; i < n; i++) {
        u64 at = rd32(sr.file + 4 * (u64)i);
        if (at + 2 > sr.size) continue;
        sr.rec = sr.file + at;
        memcpy(&sr.count, sr.rec, 2);
        if (at + 2 + 8 * (u64)sr.count > sr.size) continue;
        for (s32 j = 0; j < sr.count; j++) {
            TileMapEntry e = entry_at(&sr, j);
            if ((e.attr & 0x1000) || e.code != code || (e.attr & 15) != bits) continue;
            e.code = slot;
            // The other entry keeps its own flips and takes size and palette bits from the melted
            // one; 0x1000 marks it as done.
            e.attr = (u16)((e.attr & 0xC000) | (m & 0x3FFF) | 0x1000 | c32);
            put_entry(sr.rec, j, &e);
        }
    }
}

// Decodes the chips of the whole group that cg_number belongs to into consecutive slots from 0,
// and rewrites the records to name slots instead of chip codes.
void mlt_obj_melt2(MultiTexture *mt, u16 cg_number) {
    ppgSetupCurrentDataList(&mt->texList);
    if (cg_number >= OBJ_GROUP_SPRITES) return;
    u8 g = obj_group_table[cg_number];
    if (g == 0 || !texgrplds[g].ok) return;
    SpriteRecord sr;
    sr.group = g;
    sr.file = texgrplds[g].trans_table;
    sr.size = Get_size_data_ramcnt_key(texgrplds[g].key);
    sr.tex = texgrplds[g].texture_table;
    if (sr.size < 4) return;
    u32 n = rd32(sr.file) / 4;
    s32 c16 = 0, c32 = 0;
    for (u32 i = 0; i < n && (u64)i * 4 + 4 <= sr.size; i++) {
        u64 at = rd32(sr.file + 4 * (u64)i);
        if (at + 2 > sr.size) continue;
        sr.rec = sr.file + at;
        memcpy(&sr.count, sr.rec, 2);
        if (at + 2 + 8 * (u64)sr.count > sr.size) continue;
        for (s32 j = 0; j < sr.count; j++) {
            TileMapEntry e = entry_at(&sr, j);
            if (e.attr & 0x1000) continue;
            u8 hdr;
            u8 *stream;
            u32 avail;
            if (!find_chip(&sr, e.code, &hdr, &stream, &avail)) continue;
            u8 sc = hdr & 3;
            if (sc == 2) continue;
            s32 is32 = sc == 3;
            s32 slot = is32 ? c32 : c16;
            decode_and_place(mt, KIND_FX, sc, stream, avail, 0, slot);
            // Marked and written back before the search, so that the search, which starts in this
            // same record, passes over this entry.
            e.attr |= 0x1000;
            // Packs the size in the form disp_work reads: 16 by 32 becomes 1 << 10 | 3 << 8 =
            // 0x700.
            u16 m = (u16)(((((hdr >> 5) & 7) - 1) & 3) << 10 | ((((hdr >> 2) & 7) - 1) & 3) << 8 | (e.attr & 0xC003));
            u16 c = is32 ? 0x2000 : 0;
            put_entry(sr.rec, j, &e);
            search_trsptr(&sr, n, i, e.code, e.attr & 3, m, (u16)slot, c);
            // Replaced only now, because the search above still needed the original chip code.
            e.code = (u16)slot;
            e.attr = (u16)(m | 0x1000 | c);
            put_entry(sr.rec, j, &e);
            if (is32) c32++;
            else c16++;
        }
    }
    ppgRenewTexChunkSeqs(NULL);
}

// ---- Height -----------------------------------------------------------------

s16 getObjectHeight(u16 cgnum) {
    SpriteRecord sr;
    if (!find_record(cgnum, &sr)) return 0;
    s16 s = 0, best = 0;
    for (s32 j = 0; j < sr.count; j++) {
        TileMapEntry e = entry_at(&sr, j);
        // Offsets add up along the record, and the highest point reached is the result: 20, -8, 16
        // gives 20, 12, 28 and so 28. It is 0 if the sum never rises above zero or there is no
        // record.
        s = (s16)(s + e.y);
        if (s > best) best = s;
    }
    return best;
}
