// Multi-part object transfer: a work's sprite is found in its texture group,
// the chips not already cached are decoded from their 6-bit LZ streams into
// slots of the work's sprite cache, and each chip is stored in the chip list.
#pragma once
#include "types.h"
#include "texcash.h"

struct WORK;

// Flip word by rl_flag ^ cg_flip: bit 15 across, bit 14 down.
extern const u16 flptbl[4];
// Vertex colour by brightness type 1 to 4 and level 0 to 15 (0xRRGGBB).
extern const u32 (&bright_type)[4][16];

// Transfers of the ordinary and pattern-instance caches by draw mode 17, 18
// and 20, and the drawing of a melted group (modes 33 and 36).
void mlt_obj_trans(MultiTexture *mt, struct WORK *wk, s32 base_y);
void mlt_obj_trans_qtx(MultiTexture *mt, struct WORK *wk, s32 base_y);
void mlt_obj_trans_rgb(MultiTexture *mt, struct WORK *wk, s32 base_y);
void mlt_obj_disp(MultiTexture *mt, struct WORK *wk, s32 base_y);
void mlt_obj_disp_rgb(MultiTexture *mt, struct WORK *wk, s32 base_y);
// Decodes every chip of cg_number's group into fixed slots of mt and points
// the group's trans entries at them.
void mlt_obj_melt2(MultiTexture *mt, u16 cg_number);
// The current matrix for a work: its family's view, its position and depth,
// its scale.
void mlt_obj_matrix(struct WORK *wk, s32 base_y);
// Largest running y offset of the sprite's chips (0 for none).
s16 getObjectHeight(u16 cgnum);

// Chip decoders: len pixels from src, which holds avail bytes; a stream that
// ends early or copies from before the chip leaves the rest of it 0. The last
// command may run up to 64 pixels past len.
void lz_ext_p6_fx(u8 *src, u8 *dst, u32 len, u32 avail);
void lz_ext_p6_cx(u8 *src, u16 *dst, u32 len, u16 *row, u32 avail);

// Slot of a chip in a pattern-instance cache for instance cp; 1 when the chip
// must be decoded into it.
s32 get_mltbuf16_ext_2(MultiTexture *mt, u32 code, u32 palt, s32 *ret, PatternInstance *cp);
s32 get_mltbuf32_ext_2(MultiTexture *mt, u32 code, u32 palt, s32 *ret, PatternInstance *cp);
// Lists the slots of a slot map into tpu_free.
void makeup_tpu_free(s32 x16, s32 x32, PatternMap *map);
