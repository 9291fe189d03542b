// Sprite texture caches and texture groups: the 24 caches of 256x256 pages
// cut into 16- and 32-pixel chip slots, and the archive files (texture
// groups) that hold the sprites' trans records and compressed chips.
#pragma once
#include "types.h"
#include "Source/Common/ppg.h"

// ---- Texture groups ---------------------------------------------------------

enum {
    TEXGRP_DESCS = 100,        // group descriptions (and loaded-group records)
    OBJ_GROUP_SPRITES = 37664, // sprite numbers are below this
    TEXGRP_CHD_TABLES = 25,    // character-data offsets of a fighter group
};

// One group description: first sprite, archive member (0xFFFF none), kind
// (1 fighter with character data, 2 shared in per-fighter versions, 0 other)
// and the offsets of the texture table and the character data in the file.
typedef struct TexGroupData {
    u16 num_of_1st;
    u16 apfn;
    s16 conv;
    s16 ix1st;
    u32 use;
    u32 to_tex;
    u32 to_chd;
} TexGroupData;
KS_SIZE(TexGroupData, 20);

// A group in memory: its key, texture table and trans table (file start).
typedef struct TEX_GRP_LD {
    s8 ok;
    s8 type;
    s16 key;
    u8 reserved_4[4];
    u8 *texture_table;
    u8 *trans_table;
} TEX_GRP_LD;
KS_SIZE(TEX_GRP_LD, 24);
KS_OFFSET(TEX_GRP_LD, texture_table, 8);

// One chip of a trans record: offset from the previous chip, flips and
// palette offset, texture index (after melting: slot and size bits).
typedef struct TileMapEntry {
    s16 x;
    s16 y;
    u16 attr;
    u16 code;
} TileMapEntry;
KS_SIZE(TileMapEntry, 8);

extern const TexGroupData texgrpdat[TEXGRP_DESCS];
// Last sprite of each description's range (0 for the alternative files).
extern const u16 texgrp_last[TEXGRP_DESCS];
// The group of each sprite number (0 none), built from the ranges.
extern const u8 (&obj_group_table)[OBJ_GROUP_SPRITES];
extern TEX_GRP_LD texgrplds[TEXGRP_DESCS];

// ---- Sprite caches ----------------------------------------------------------

enum {
    MTS_CACHES = 24,
    PATCASH_INSTANCES = 64,
    PATCASH_X16_SLOTS = 1024,  // 4 pages of 16-pixel slots
    PATCASH_X32_SLOTS = 640,   // 10 pages of 32-pixel slots
    MLT_BUFFER_BYTES = 4096,
};

// A chip's key: group << 16 | texture index; -1 (all bits) marks a free slot.
typedef union PatternCode {
    u32 code;
    struct {
        u16 offset;
        u16 group;
    } parts;
} PatternCode;
KS_SIZE(PatternCode, 4);

typedef struct PatternState {
    s16 time;
    s16 state;
    PatternCode cs;
} PatternState;
KS_SIZE(PatternState, 8);

typedef struct PatternMap {
    u16 x16_map[4][16];
    u8 x32_map[10][8];
} PatternMap;
KS_SIZE(PatternMap, 208);

typedef struct PatternInstance {
    s16 curr_disp;
    s16 time;
    PatternCode cg;
    s16 x16;
    s16 x32;
    PatternMap map;
} PatternInstance;
KS_SIZE(PatternInstance, 220);

typedef struct PatternCollection {
    s16 kazu;
    u8 reserved_2[6];
    PatternInstance *adr[PATCASH_INSTANCES];
    PatternInstance patt[PATCASH_INSTANCES];
} PatternCollection;
KS_SIZE(PatternCollection, 8 + 8 * 64 + 220 * 64);

typedef struct TexturePoolFree {
    s32 x16;
    s32 x32;
    u16 x16_free[PATCASH_X16_SLOTS];
    u16 x32_free[PATCASH_X32_SLOTS];
} TexturePoolFree;
KS_SIZE(TexturePoolFree, 3336);

typedef struct TexturePoolUsed {
    s32 x16;
    s32 x32;
    u16 x16_used[PATCASH_X16_SLOTS];
    u16 x32_used[PATCASH_X32_SLOTS];
} TexturePoolUsed;
KS_SIZE(TexturePoolUsed, 3336);

typedef struct MultiTexture {
    s32 mltnum16;
    s32 mltnum32;
    s32 mltnum;
    s32 mltgidx16;
    s32 mltgidx32;
    s32 mltcshtime16;
    s32 mltcshtime32;
    u8 reserved_28[4];
    PatternState *mltcsh16;
    PatternState *mltcsh32;
    u8 *mltbuf;
    Texture tex;
    PPGDataList texList;
    u32 attribute;
    u8 reserved_124[4];
    PatternCollection *cpat;
    TexturePoolFree *tpf;
    TexturePoolUsed *tpu;
    u8 id;
    u8 ext;
    s16 mode;
    u8 reserved_156[4];
} MultiTexture;
KS_SIZE(MultiTexture, 160);
KS_OFFSET(MultiTexture, tex, 56);
KS_OFFSET(MultiTexture, cpat, 128);

typedef struct MTS_OK {
    s16 be;
    s16 mincg;
    s16 min16;
    s16 min32;
    s16 key0;
    s16 key1;
} MTS_OK;
KS_SIZE(MTS_OK, 12);

// One row of the cache table: pages of each slot class, first texture index,
// lifetimes, memory kind, mode (low byte the draw mode, 0x2000 pattern
// instances) and the page attribute.
typedef struct MTSBase {
    s32 p16;
    s32 p32;
    s32 gix;
    s16 life16;
    s16 life32;
    s16 type;
    u16 mode;
    u32 attribute;
} MTSBase;
KS_SIZE(MTSBase, 24);

enum {
    MTS_MODE_PATCASH = 0x2000,
    MTS_MODE_MELTED = 0x20,
    MTS_MODE_DIRECT = 4,
};

extern MultiTexture mts[MTS_CACHES];
extern MTS_OK mts_ok[MTS_CACHES];
extern const MTSBase mts_base[MTS_CACHES];
// 16- and 32-pixel page counts of cache 7 by stage.
extern const s16 mts_OB_page[22][2];
extern s16 mts_ob_curr_stage;
// The shared decode buffer and the scratch list of one instance's slots.
extern u8 *texcash_melt_buffer;
extern TexturePoolUsed *tpu_free;
// The language whose select-screen group is in memory (255: none yet).
extern u8 omSelObjNowOnMemoryType;

// Sets sprite cache ix up (nothing when it already is).
void make_texcash_work(s16 ix);
// Creates a cache's page textures over pages and frees all its slots.
void mlt_obj_trans_init(MultiTexture *mt, s32 mode, u8 *pages);
// Rebuilds a pattern-instance cache's free stacks, used lists and live list.
void init_texcash_2nd(s16 ix);
void init_texcash_before_process(void);
// Ages every set-up cache by one game pass.
void texture_cash_update(void);
void mlt_obj_trans_update(MultiTexture *mt);
void update_with_tpu_free(PatternState *mc16, PatternState *mc32);
// Frees all slots of cache ix; of caches 1 to 23.
void clear_texcash_work(s16 ix);
void Clear_texcash_work(void);
// The cache's draw mode, -1 when it is not set up.
s16 get_my_trans_mode(s16 curr);

struct REQ;
// The load queue's texture-group loader: one or a few steps per call.
void q_ldreq_texture_group(struct REQ *req);
// Done bits a finished load sets for side 0, side 1 and the shared side;
// memory kinds of side 0's, side 1's and both sides' textures.
extern u8 lpr_wrdata[3];
extern u8 lpt_seldat[4];
// Start-up: the shared decode buffer, every cache not set up; every texture
// group not loaded.
void init_texcash_1st(void);
void Init_texgrplds_work(void);
// Loads the group of sprite patnum (or group grp) at once: 1 when loaded now,
// 0 when it already was or there is none.
s32 load_any_texture_patnum(u16 patnum, u8 kokey, u8 ignored);
s32 load_any_texture_grpnum(u8 grp, u8 kokey);
// Gives sprite cache ix's memory and texture handles back.
void purge_texcash_work(s16 ix);
// Unloads a texture group; the group of a sprite; frees one side's textures.
void purge_texture_group(u8 grp);
void purge_texture_group_of_this(u16 patnum);
void purge_player_texture(s16 id);
// The select-screen object group: its key at start-up, and its file read
// again when the language in force differs from the one in memory.
void reservMemKeySelObj(void);
void checkSelObjFileLoaded(void);
// Checks a group file once when it lands; a damaged one stops the program.
void texgrp_check_file(s32 desc, const u8 *file, u32 size);

void TexRelease(u32 G_Num);
void TexRelease_OP(void);
