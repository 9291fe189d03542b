// Sprite caches (their set-up, per-pass list rebuilding and ageing, clearing
// and purging) and texture groups (loading through the queue or at once,
// unloading, and the select-screen object group).
#include "texcash.h"

#include <string.h>

#include "CHARID.h"
#include "mlt_obj.h"
#include "PLCNT.h"
#include "bg.h"
#include "color_ram.h"
#include "host/ks_files.h"
#include "host/ks_port.h"
#include "host/ks_system.h"
#include "ldreq.h"
#include "ramcnt.h"

// Manages two kinds of memory held by ramcnt keys: the sprite caches in mts and the loaded texture
// groups in texgrplds. make_texcash_work builds a cache from its mts_base row; afterwards a slot's
// code and time tell whether it is free, and the stacks and lists of pattern-instance caches are
// derived from those slots. Groups arrive step by step through q_ldreq_texture_group or at once
// through the load_any functions, and both ways end in bind_group, which checks the file before
// publishing its pointers. init_texcash_1st has to run before a cache is set up, since it provides
// the shared decode buffer.
MultiTexture mts[MTS_CACHES];
MTS_OK mts_ok[MTS_CACHES];
s16 mts_ob_curr_stage;
u8 *texcash_melt_buffer;
TexturePoolUsed *tpu_free;
u8 omSelObjNowOnMemoryType = 255;
TEX_GRP_LD texgrplds[TEXGRP_DESCS];

enum {
    SELOBJ_GROUP = 23,
    SELOBJ_BYTES = 1128236,
    SELOBJ_FILE_LANG0 = 1450,
    SELOBJ_FILE_OTHER = 1449,
    SELOBJ_DESC_OTHER = 98,
};

static const MTS_OK mts_ok_unset = {0, 0, 32767, 32767, 0, 0};

static void key_refused(const char *what, s32 n) {
    flLogOut("memory key refused for %s %d\n", what, n);
    ks_fatal("memory key refused for %s %d\n", what, n);
}

static s32 cache_valid(s16 ix) { return ix >= 0 && ix < MTS_CACHES; }

// ---- Start-up ---------------------------------------------------------------

void init_texcash_1st(void) {
    // One block serves two uses: 4096 bytes of decode buffer, then the scratch slot list. The key
    // is not stored, so the block is held from here on.
    s16 key = Pull_ramcnt_key(MLT_BUFFER_BYTES + sizeof(TexturePoolUsed), 1, 0, 0);
    if (key < 1) {
        flLogOut("memory key refused for the chip decode buffer\n");
        ks_fatal("memory key refused for the chip decode buffer\n");
    }
    texcash_melt_buffer = (u8 *)Get_ramcnt_address(key);
    tpu_free = (TexturePoolUsed *)(texcash_melt_buffer + MLT_BUFFER_BYTES);
    for (s32 i = 0; i < MTS_CACHES; i++) {
        mts[i].mode = -1;
        mts_ok[i] = mts_ok_unset;
    }
}

void Init_texgrplds_work(void) { memset(texgrplds, 0, sizeof texgrplds); }

// ---- Cache set-up -----------------------------------------------------------

static s16 pull_cache_key(u32 bytes, u8 kind, s16 ix) {
    s16 key = Pull_ramcnt_key(bytes, kind, 0, 0);
    if (key < 1) key_refused("sprite cache", ix);
    return key;
}

static void free_slots(PatternState *ps, s32 n) {
    for (s32 i = 0; i < n; i++) {
        ps[i].time = 0;
        ps[i].cs.code = 0xFFFFFFFFu;
    }
}

void make_texcash_work(s16 ix) {
    // A cache already set up returns here, so a repeated call pulls no second pair of keys; new
    // page counts take effect only after purge_texcash_work.
    if (!cache_valid(ix) || mts_ok[ix].be) return;
    const MTSBase *row = &mts_base[ix];
    MultiTexture *mt = &mts[ix];
    s32 p16 = row->p16, p32 = row->p32;
    if (ix == 7) {
        // Cache 7 is sized by stage; a stage outside 0 to 21 uses row 0, which keeps the table
        // index in range.
        s32 stage = bg_w.stage >= 0 && bg_w.stage < 22 ? bg_w.stage : 0;
        p16 = mts_OB_page[stage][0];
        p32 = mts_OB_page[stage][1];
        mts_ob_curr_stage = (s16)stage;
    }
    // A 256x256 page holds 16 x 16 = 256 small slots or 8 x 8 = 64 large ones, so 4 and 10 pages
    // give 1024 and 640 slots. The large pages take the texture indices right after the small
    // ones.
    mt->mltnum16 = p16 * 256;
    mt->mltnum32 = p32 * 64;
    mt->mltnum = p16 + p32;
    mt->mltgidx16 = row->gix;
    mt->mltgidx32 = row->gix + p16;
    mt->mltcshtime16 = row->life16;
    mt->mltcshtime32 = row->life32;
    mt->ext = (row->mode & MTS_MODE_PATCASH) != 0;

    // A single block holds the 16-pixel slots, the 32-pixel slots and, for pattern-instance
    // caches, the three list structures, in that order. With 1024 and 640 slots of 8 bytes the
    // lists start at byte 13312.
    u32 slots = (u32)(mt->mltnum16 + mt->mltnum32) * sizeof(PatternState);
    u32 lists = mt->ext ? sizeof(PatternCollection) + sizeof(TexturePoolFree) + sizeof(TexturePoolUsed) : 0;
    s16 key0 = pull_cache_key(slots + lists, (u8)row->type, ix);
    u8 *mem = (u8 *)Get_ramcnt_address(key0);
    mt->mltcsh16 = (PatternState *)mem;
    mt->mltcsh32 = mt->mltcsh16 + mt->mltnum16;
    mt->cpat = NULL;
    mt->tpf = NULL;
    mt->tpu = NULL;
    if (mt->ext) {
        u8 *at = mem + slots;
        memset(at, 0, lists);
        mt->cpat = (PatternCollection *)at;
        mt->tpf = (TexturePoolFree *)(at + sizeof(PatternCollection));
        mt->tpu = (TexturePoolUsed *)(at + sizeof(PatternCollection) + sizeof(TexturePoolFree));
        init_texcash_2nd(ix);
    }
    mt->mltbuf = texcash_melt_buffer;
    // Each page has 65536 texels, one byte each with a palette and two when direct: 14 pages take
    // 917504 or 1835008 bytes.
    u32 page_bytes = (u32)mt->mltnum * 65536u * ((row->mode & MTS_MODE_DIRECT) ? 2u : 1u);
    s16 key1 = pull_cache_key(page_bytes, (u8)row->type, ix);
    mt->attribute = row->attribute;
    mlt_obj_trans_init(mt, row->mode, (u8 *)Get_ramcnt_address(key1));
    // The stacks and lists are derived from the slot codes, so they are rebuilt after
    // mlt_obj_trans_init may have freed the slots.
    if (mt->ext) init_texcash_2nd(ix);
    mt->id = (u8)ix;
    mt->mode = (s16)(row->mode & 0xFF);
    MTS_OK ok = {1, 0, 32767, 32767, key0, key1};
    // be turns 1 only now that both blocks and the textures exist, because the ageing and clearing
    // loops go by it.
    mts_ok[ix] = ok;
}

void mlt_obj_trans_init(MultiTexture *mt, s32 mode, u8 *pages) {
    mt->texList.tex = &mt->tex;
    if ((mode & 7) == 2) mt->texList.pal = palGetChunkGhostQTX();
    else if ((mode & 7) == MTS_MODE_DIRECT) mt->texList.pal = NULL;
    else mt->texList.pal = palGetChunkGhostDC();
    mt->tex.be = 0;
    PPGFileHeader hdr;
    memset(&hdr, 0, sizeof hdr);
    memcpy(hdr.magic, "pTEX", 4);
    hdr.width = 16;
    hdr.height = 16;
    hdr.pixel = (mode & 7) == MTS_MODE_DIRECT ? 0x82 : 0x81;
    hdr.formARGB[0] = 0x15;
    hdr.formARGB[1] = 0x55;
    ppgSetupTexChunkSeqs(&mt->tex, &hdr, pages, mt->mltgidx16, mt->mltnum, mt->attribute);
    // Melted-mode caches keep their slot records untouched here, and clear_texcash_work passes
    // over them as well.
    if (!(mode & MTS_MODE_MELTED)) {
        free_slots(mt->mltcsh16, mt->mltnum16);
        free_slots(mt->mltcsh32, mt->mltnum32);
    }
}

// ---- Pattern-instance lists -------------------------------------------------

void init_texcash_2nd(s16 ix) {
    if (!cache_valid(ix)) return;
    MultiTexture *mt = &mts[ix];
    if (!mt->ext || !mt->cpat) return;
    TexturePoolFree *tpf = mt->tpf;
    TexturePoolUsed *tpu = mt->tpu;
    tpf->x16 = tpf->x32 = 0;
    tpu->x16 = tpu->x32 = 0;
    // Capped at the fixed array sizes of the pools, so slots beyond 1024 or 640 would not be
    // listed.
    s32 n16 = mt->mltnum16 < PATCASH_X16_SLOTS ? mt->mltnum16 : PATCASH_X16_SLOTS;
    s32 n32 = mt->mltnum32 < PATCASH_X32_SLOTS ? mt->mltnum32 : PATCASH_X32_SLOTS;
    // Walking down leaves the lowest free slot on top of the stack: with slots 0 to 2 free, the
    // pushes are 2, 1, 0.
    for (s32 s = n16 - 1; s >= 0; s--) {
        if (mt->mltcsh16[s].cs.code == 0xFFFFFFFFu) tpf->x16_free[tpf->x16++] = (u16)s;
        else tpu->x16_used[tpu->x16++] = (u16)s;
    }
    for (s32 s = n32 - 1; s >= 0; s--) {
        if (mt->mltcsh32[s].cs.code == 0xFFFFFFFFu) tpf->x32_free[tpf->x32++] = (u16)s;
        else tpu->x32_used[tpu->x32++] = (u16)s;
    }
    PatternCollection *cp = mt->cpat;
    cp->kazu = 0;
    // The live list is rebuilt from nothing; an instance counts as live while its time is not 0.
    for (s32 i = 0; i < PATCASH_INSTANCES; i++) {
        if (cp->patt[i].time != 0) cp->adr[cp->kazu++] = &cp->patt[i];
    }
}

void init_texcash_before_process(void) {
    for (s16 ix = 1; ix < MTS_CACHES; ix++) {
        if (mts_ok[ix].be && mts[ix].ext) init_texcash_2nd(ix);
    }
}

// ---- Ageing -----------------------------------------------------------------

void update_with_tpu_free(PatternState *mc16, PatternState *mc32) {
    // Here time drops once per expired instance, not once per pass: a slot at 2 survives the first
    // expiry that lists it and is freed by the second.
    for (s32 i = 0; i < tpu_free->x16; i++) {
        PatternState *ps = &mc16[tpu_free->x16_used[i]];
        ps->time -= 1;
        if (ps->time <= 0) ps->cs.code = 0xFFFFFFFFu;
    }
    for (s32 i = 0; i < tpu_free->x32; i++) {
        PatternState *ps = &mc32[tpu_free->x32_used[i]];
        ps->time -= 1;
        if (ps->time <= 0) ps->cs.code = 0xFFFFFFFFu;
    }
}

static void age_slots(PatternState *ps, s32 n) {
    for (s32 i = 0; i < n; i++) {
        // Skipping 0 keeps an idle slot from running down to -1; the code is cleared just once, on
        // the step from 1 to 0.
        if (ps[i].time == 0) continue;
        ps[i].time -= 1;
        if (ps[i].time == 0) ps[i].cs.code = 0xFFFFFFFFu;
    }
}

void mlt_obj_trans_update(MultiTexture *mt) {
    age_slots(mt->mltcsh16, mt->mltnum16);
    age_slots(mt->mltcsh32, mt->mltnum32);
}

static void age_instances(MultiTexture *mt) {
    PatternCollection *cp = mt->cpat;
    for (s32 i = 0; i < cp->kazu; i++) {
        PatternInstance *pi = cp->adr[i];
        // An instance that has run out stays in adr until init_texcash_2nd rebuilds the list, so
        // it can turn up here again and must not be counted down twice.
        if (pi->time <= 0) continue;
        pi->time -= 1;
        if (pi->time != 0) continue;
        // The expired instance's map becomes a slot list in the shared tpu_free, which has to be
        // used up before the next expiry overwrites it. The divisions turn slot counts back into
        // pages, 1024 into 4.
        makeup_tpu_free(mt->mltnum16 / 256, mt->mltnum32 / 64, &pi->map);
        update_with_tpu_free(mt->mltcsh16, mt->mltcsh32);
    }
}

void texture_cash_update(void) {
    for (s32 ix = 0; ix < MTS_CACHES; ix++) {
        if (!mts_ok[ix].be) continue;
        MultiTexture *mt = &mts[ix];
        // A plain cache whose two lifetimes are both 0 is not aged at all, so its slots stay taken
        // until something else frees them.
        if (mt->ext) age_instances(mt);
        else if (mt->mltcshtime16 + mt->mltcshtime32 != 0) mlt_obj_trans_update(mt);
    }
}

// ---- Clearing and purging ---------------------------------------------------

void clear_texcash_work(s16 ix) {
    if (!cache_valid(ix) || !mts_ok[ix].be || (mts_base[ix].mode & MTS_MODE_MELTED)) return;
    MultiTexture *mt = &mts[ix];
    free_slots(mt->mltcsh16, mt->mltnum16);
    free_slots(mt->mltcsh32, mt->mltnum32);
    // Instances are wiped along with the slots; one left alive would still map slots now marked
    // free and count them down when it expires.
    if (mt->ext) {
        memset(mt->cpat, 0, sizeof *mt->cpat);
        memset(mt->tpf, 0, sizeof *mt->tpf);
        memset(mt->tpu, 0, sizeof *mt->tpu);
        init_texcash_2nd(ix);
    }
    mts_ok[ix].mincg = 0;
    mts_ok[ix].min16 = 32767;
    mts_ok[ix].min32 = 32767;
}

void Clear_texcash_work(void) {
    for (s16 ix = 1; ix < MTS_CACHES; ix++) clear_texcash_work(ix);
}

void purge_texcash_work(s16 ix) {
    if (!cache_valid(ix) || !mts_ok[ix].be) return;
    MTS_OK *ok = &mts_ok[ix];
    // The blocks go back only if both keys pass the test; be is cleared either way, so
    // make_texcash_work can build the cache anew.
    if (Test_ramcnt_key(ok->key0) && Test_ramcnt_key(ok->key1)) {
        Push_ramcnt_key(ok->key0);
        Push_ramcnt_key(ok->key1);
    }
    ppgReleaseTextureHandle(&mts[ix].tex, -1);
    ok->be = 0;
    ok->key0 = 0;
    ok->key1 = 0;
}

s16 get_my_trans_mode(s16 curr) {
    if (!cache_valid(curr) || !mts_ok[curr].be) return -1;
    return mts[curr].mode;
}

// ---- Group files ------------------------------------------------------------

static u32 rd32(const u8 *p) {
    u32 v;
    // memcpy lets the value sit at any address, since nothing here guarantees that a file offset
    // is aligned.
    memcpy(&v, p, 4);
    return v;
}

static u16 rd16(const u8 *p) {
    u16 v;
    memcpy(&v, p, 2);
    return v;
}

// The group a description loads into.
static u8 group_of_desc(s32 desc) {
    // A range that begins at sprite 0 is looked up through sprite 1 instead.
    u16 first = texgrpdat[desc].num_of_1st;
    return obj_group_table[first == 0 ? 1 : first];
}

static s32 group_file_sound(s32 desc, const u8 *file, u64 size) {
    if (size < 4) return 0;
    u64 first = rd32(file);
    // The first offset doubles as the table's size, because the records start right behind it: 664
    // means 166 offsets.
    u64 n = first / 4;
    if (first < 4 || n * 4 > size) return 0;
    for (u64 i = 0; i < n; i++) {
        u64 rec = rd32(file + i * 4);
        if (rec + 2 > size) return 0;
        // A record is a 2-byte count and 8 bytes per chip, so one at 1000 with 3 chips needs 1026
        // bytes. The 64-bit sums cannot wrap on large offsets.
        if (rec + 2 + 8 * (u64)rd16(file + rec) > size) return 0;
    }
    const TexGroupData *td = &texgrpdat[desc];
    if (td->to_tex > size) return 0;
    if (td->ix1st == 1) {
        u64 chd = td->to_chd;
        // The 25 offsets take 100 bytes and count from to_chd, not from the file start. Only their
        // targets are tested here; the contents are left to bind_char_data.
        if (chd + 4 * TEXGRP_CHD_TABLES > size) return 0;
        for (s32 i = 0; i < TEXGRP_CHD_TABLES; i++) {
            if (chd + rd32(file + chd + 4 * i) >= size) return 0;
        }
    }
    return 1;
}

void texgrp_check_file(s32 desc, const u8 *file, u32 size) {
    if (desc >= 0 && desc < TEXGRP_DESCS && group_file_sound(desc, file, size)) return;
    s32 fnum = desc >= 0 && desc < TEXGRP_DESCS ? texgrpdat[desc].apfn : -1;
    s32 grp = desc >= 0 && desc < TEXGRP_DESCS ? group_of_desc(desc) : -1;
    flLogOut("texture group %d (file %d) is damaged\n", grp, fnum);
    xb_ShowDiskReadError();
}

// Binds a loaded group to its memory after the file was checked.
static void bind_group(u8 g, s32 desc, s16 key) {
    u8 *mem = (u8 *)Get_ramcnt_address(key);
    // The size comes from the key's record, so it has to be set before a group is bound; tg_key
    // does this for queued loads.
    texgrp_check_file(desc, mem, Get_size_data_ramcnt_key(key));
    TEX_GRP_LD *lds = &texgrplds[g];
    lds->key = key;
    lds->trans_table = mem;
    lds->texture_table = mem + texgrpdat[desc].to_tex;
    lds->ok = 1;
}

// Sprite 18438's first two chips become one (description 15); only when its
// record exists with at least two entries.
static void fixup_desc15(u8 *file, u32 size) {
    enum { RECORD = 166 };
    u32 n = rd32(file) / 4;
    if (RECORD >= n) return;
    u8 *rec = file + rd32(file + RECORD * 4);
    u16 count = rd16(rec);
    if (count < 2) return;
    TileMapEntry e[2];
    memcpy(e, rec + 2, sizeof e);
    // Chip offsets count from the previous chip, so adding the first two puts the merged chip
    // where the second was: 4 and 16 give 20. The chips after it keep their places.
    e[0].x = (s16)(e[0].x + e[1].x);
    e[0].y = (s16)(e[0].y + e[1].y);
    e[0].attr = e[1].attr;
    e[0].code = e[1].code;
    memcpy(rec + 2, &e[0], sizeof e[0]);
    // The entries behind the pair move down by one; with a count of 5 that is 3 entries, 24 bytes.
    // The ranges overlap, hence memmove.
    memmove(rec + 2 + 8, rec + 2 + 16, (size_t)(count - 2) * 8);
    count -= 1;
    memcpy(rec, &count, 2);
    (void)size;
}

// Word 37 of the cbca table takes word 3 (description 18); only when the word
// lies inside the file.
static void fixup_desc18(u8 *file, u32 size, u32 to_chd) {
    u64 cbca = (u64)to_chd + rd32(file + to_chd + 4 * 8);
    if (cbca + 38 * 4 > size) return;
    memcpy(file + cbca + 37 * 4, file + cbca + 3 * 4, 4);
}

// A fighter's character data is checked before anything points at it; a set
// that could make the interpreter read or call outside it stops the load like
// a damaged group.
static void bind_char_data(s16 side, u8 *file, u32 size, u8 group, const TexGroupData *td) {
    // Only sides 0 and 1 with a fighter number from 0 to 19 bind character data; a shared request
    // with id 2 passes by.
    if (side < 0 || side > 1 || plt_req[side] < 0 || plt_req[side] >= 20) return;
    s32 fighter = plt_req[side];
    s32 c = plid_data[fighter];
    u8 *b = file + td->to_chd;
    CharDataFault f;
    if (!char_data_check((s16)c, b, (u64)size - td->to_chd, &f)) {
        flLogOut("character data of group %d, set %d, table %d, animation %d, entry %d: %s\n", group, c, f.table,
                 f.anim, f.entry, f.fault);
        xb_ShowDiskReadError();
    }
    char_data_bind((s16)c, (s16)fighter, b);
}

static void set_done(REQ *req) {
    // Any id outside 0 to 2 counts as shared. The done bit is ORed in, so bits already set in the
    // result stay.
    s32 id = req->id >= 0 && req->id <= 2 ? req->id : 2;
    if (req->result) *req->result |= lpr_wrdata[id];
    req->be = 0;
}

// State 0: a description without a file or a group already in memory
// finishes here (1 = go on to open the file).
static s32 tg_start(REQ *req) {
    req->rno = 1;
    s32 desc = req->ix;
    req->fnum = desc < TEXGRP_DESCS ? texgrpdat[desc].apfn : 0xFFFF;
    if (req->fnum == 0xFFFF) {
        set_done(req);
        return 0;
    }
    // Failed steps come back through state 0, so this counts attempts: with retry at 3, the third
    // pass shows the disk error.
    req->retry -= 1;
    if (req->retry == 0) xb_ShowDiskReadError();
    u8 g = group_of_desc(desc);
    req->group = g;
    req->lds = &texgrplds[g];
    if (!texgrplds[g].ok) return 1;
    RCKeyWork *rk = &rckey_work[texgrplds[g].key & 63];
    s16 kind = texgrpdat[desc].ix1st;
    // A group in memory is reused, not read again. Kind 3 becomes 5 on a request with a nonzero id
    // and kind 4 on one with id 0; otherwise the kind stays.
    if (kind == 1 || kind == 2) {
        if (req->id != 0 && rk->type == 3) rk->type = 5;
        if (req->id == 0 && rk->type == 4) rk->type = 5;
    } else {
        rk->type = req->kokey;
    }
    set_done(req);
    return 0;
}

static s32 tg_open(REQ *req) {
    if (!fsOpen(req)) {
        req->rno = 0;
        return 0;
    }
    req->rno = 2;
    return 1;
}

static void tg_key(REQ *req) {
    req->size = fsGetFileSize(req->fnum);
    req->sect = fsCalSectorSize(req->size);
    req->key = Pull_ramcnt_key((u32)req->sect * 2048u, req->kokey, req->group, req->frre);
    if (req->key < 1) key_refused("texture group", req->group);
    texgrplds[req->group].key = req->key;
    // The block is a whole number of 2048-byte sectors, but the size recorded is the file's own
    // length, which the later checks measure against.
    Set_size_data_ramcnt_key(req->key, (u32)req->size);
    req->rno = 3;
}

static void tg_request(REQ *req) {
    if (fsRequestFileRead(req, req->sect, Get_ramcnt_address(req->key))) {
        req->rno = 4;
        req->be = 1;
        return;
    }
    // The key goes back before the retry, because the next attempt pulls a new one in tg_key.
    Push_ramcnt_key(req->key);
    fsClose();
    req->rno = 0;
}

static void tg_finish(REQ *req) {
    s32 st = fsCheckFileReaded();
    // 0 means the read is still running, so the request stays in state 4; 2 means it failed and
    // starts over.
    if (st == 0) return;
    if (st == 2) {
        Push_ramcnt_key(req->key);
        fsClose();
        req->be = 2;
        req->rno = 0;
        return;
    }
    fsClose();
    s32 desc = req->ix;
    const TexGroupData *td = &texgrpdat[desc];
    bind_group(req->group, desc, req->key);
    if (td->ix1st == 1) {
        u8 *file = (u8 *)Get_ramcnt_address(req->key);
        u32 size = Get_size_data_ramcnt_key(req->key);
        bind_char_data(req->id, file, size, req->group, td);
        // The fixups follow offsets and counts inside the file, so they come after bind_group and
        // the character data check have accepted them.
        if (desc == 18) fixup_desc18(file, size, td->to_chd);
        if (desc == 15) fixup_desc15(file, size);
    }
    set_done(req);
}

void q_ldreq_texture_group(REQ *req) {
    // One call can fall through from state 0 up to the read request; later calls only poll in
    // state 4. rno holds the place to resume, and a failure sets it back to 0.
    switch (req->rno) {
    case 0:
        if (fsCheckCommandExecuting()) return;
        if (!tg_start(req)) return;
        [[fallthrough]];
    case 1:
        if (!tg_open(req)) return;
        [[fallthrough]];
    case 2:
        tg_key(req);
        [[fallthrough]];
    case 3:
        tg_request(req);
        return;
    case 4:
        tg_finish(req);
        return;
    default:
        return;
    }
}

// ---- Loading at once and unloading ------------------------------------------

static s32 load_desc_now(u8 g, s32 desc, u8 kokey) {
    if (g == 0 || texgrplds[g].ok || texgrpdat[desc].apfn == 0xFFFF) return 0;
    s16 key = load_it_use_any_key(texgrpdat[desc].apfn, kokey, g);
    if (key < 1) key_refused("texture group", g);
    bind_group(g, desc, key);
    return 1;
}

s32 load_any_texture_patnum(u16 patnum, u8 kokey, u8 ignored) {
    (void)ignored;
    if (patnum >= OBJ_GROUP_SPRITES) return 0;
    u8 g = obj_group_table[patnum];
    // The group number serves as its own description here, whereas the queue looks the group up
    // from the description.
    return load_desc_now(g, g, kokey);
}

s32 load_any_texture_grpnum(u8 grp, u8 kokey) {
    if (grp >= TEXGRP_DESCS) return 0;
    return load_desc_now(grp, grp, kokey);
}

void purge_texture_group(u8 grp) {
    if (grp >= TEXGRP_DESCS || !texgrplds[grp].ok) return;
    // The table pointers are left as they were, so ok has to be tested before they are used.
    texgrplds[grp].ok = 0;
    Push_ramcnt_key(texgrplds[grp].key);
}

void purge_texture_group_of_this(u16 patnum) {
    if (patnum >= OBJ_GROUP_SPRITES) return;
    purge_texture_group(obj_group_table[patnum]);
}

void purge_player_texture(s16 id) {
    if (id < 0 || id > 1) return;
    // Blocks shared by both sides are first handed to the other side's kind, so the loop below
    // frees only what this side alone holds.
    for (s32 key = 0; key < 64; key++) {
        if (rckey_work[key].use && rckey_work[key].type == lpt_seldat[2]) rckey_work[key].type = lpt_seldat[(id + 1) & 1];
    }
    for (s16 key; (key = Search_ramcnt_type(lpt_seldat[id])) != 0;) Push_ramcnt_key(key);
}

// ---- Select-screen objects --------------------------------------------------

void reservMemKeySelObj(void) {
    // Both language files are read into this one block, so it has to be large enough for either.
    // ok stays 0 until checkSelObjFileLoaded binds a file.
    u32 bytes = (u32)fsCalSectorSize(SELOBJ_BYTES) * 2048u;
    s16 key = Pull_ramcnt_key(bytes, 13, 0, 1);
    if (key < 1) key_refused("texture group", SELOBJ_GROUP);
    texgrplds[SELOBJ_GROUP].key = key;
}

void checkSelObjFileLoaded(void) {
    u8 lang = (u8)mpp_w.language;
    // The starting value 255 differs from a language number such as 0, so the first call then
    // reads the file.
    if (lang == omSelObjNowOnMemoryType) return;
    u16 fnum = lang == 0 ? SELOBJ_FILE_LANG0 : SELOBJ_FILE_OTHER;
    s32 desc = lang == 0 ? SELOBJ_GROUP : SELOBJ_DESC_OTHER;
    s16 key = texgrplds[SELOBJ_GROUP].key;
    // Repeats until the read succeeds, so bind_group is not reached without a file.
    while (load_it_use_this_key(fnum, key) != 1) {
    }
    bind_group(SELOBJ_GROUP, desc, key);
    omSelObjNowOnMemoryType = lang;
    // Cached chips are keyed by group and texture index, which stay the same across languages;
    // without this, old pictures would be taken for the new file's.
    Clear_texcash_work();
}
