// The sprite chip list and the drawing priorities.
#pragma once
#include "types.h"
#include "host/render/ks_render_state.h"

// One chip: its two corners on the game screen (z the depth), their texture
// coordinates on the 256-pixel page, colour 0xAARRGGBB, texture handle | palette
// handle << 16, and the cache it comes from. Laid out as a corner quad.
typedef struct Sprite2 {
    Vec3 v[2];
    TexCoord t[2];
    u32 vtxColor;
    u32 texCode;
    u32 id;
} Sprite2;
KS_SIZE(Sprite2, 52);

enum { SEQS_CHIPS = 1024 };

typedef struct SpriteChipSet {
    Sprite2 *chip;
    u16 sprTotal;
    u16 sprMax;
    s8 up[24];
    u8 reserved_36[4];
} SpriteChipSet;
KS_SIZE(SpriteChipSet, 40);

extern SpriteChipSet seqs_w;
// Base depth of each priority and this frame's depth of it.
extern f32 PrioBaseOriginal[128];
extern f32 PrioBase[128];
// Colour of the object being transferred (0xRRGGBB).
extern s32 curr_bright;

// Resets the depth of every drawing priority (every host frame).
void appSetupTempPriority(void);
// Starts a chip pass: no chips, no cache marked as used.
void seqsBeforeProcess(void);
// Uploads the used caches' changed pages and draws the chips.
void seqsAfterProcess(void);
// The chip buffer's size (carved from the work pool at start-up) and its set-up.
u32 seqsGetUseMemorySize(void);
void seqsInitialize(void *adrs);
// Fills the base depths of the drawing priorities (start-up).
void appSetupBasePriority(void);
// Stores one chip of slot code in the class starting at texture gix; 0 when
// the list is full, else 1 (also for a chip off the screen).
s32 seqsStoreChip(f32 x, f32 y, s32 w, s32 h, s32 gix, s32 code, s32 attr, s32 alpha, s32 id);
// The priority's depth takes the current matrix's z; the matrix moves one
// chip further.
void appRenewTempPriority(s32 z);
void appRenewTempPriority_1_Chip(void);
