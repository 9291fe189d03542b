// The sprite chip list: chips handed over by the sprite transfer are culled
// against the game screen, given texture coordinates and depth, and drawn at
// the end of the pass as textured quads. Also the priority-to-depth table.
#include "seqs.h"

#include "host/ks_port.h"
#include "njdp2d.h"
#include "texcash.h"

// Collects sprite quads in seqs_w during a pass and draws them in the order they were stored.
// seqsInitialize must supply the buffer once; after that each pass runs seqsBeforeProcess, any
// number of seqsStoreChip calls, then seqsAfterProcess. Corners go through the current matrix,
// whose z advances by 1/65536 per stored chip, so a chip's place in the pass also sets its depth.
SpriteChipSet seqs_w;
f32 PrioBaseOriginal[128];
f32 PrioBase[128];
s32 curr_bright;

static const f32 SCREEN_W = 384.0f, SCREEN_H = 224.0f;

u32 seqsGetUseMemorySize(void) { return SEQS_CHIPS * sizeof(Sprite2); }

void seqsInitialize(void *adrs) {
    if (adrs == NULL) ks_fatal("sprite chip buffer is null\n");
    seqs_w.chip = (Sprite2 *)adrs;
    seqs_w.sprMax = 0;
}

void seqsBeforeProcess(void) {
    seqs_w.sprTotal = 0;
    for (s32 i = 0; i < MTS_CACHES; i++) seqs_w.up[i] = 0;
}

void appSetupBasePriority(void) {
    // Priority 0 gets 1/65535 and priority 127 gets 65025/65535, so all stay below 1. Neighbours
    // lie 512 steps apart, which leaves room for about 512 chip steps between them.
    for (s32 i = 0; i < 128; i++) PrioBaseOriginal[i] = (f32)(i * 512 + 1) / 65535.0f;
}

void appSetupTempPriority(void) {
    for (s32 i = 0; i < 128; i++) PrioBase[i] = PrioBaseOriginal[i];
}

void appRenewTempPriority(s32 z) { PrioBase[z & 127] = cmtx.m._43; }

void appRenewTempPriority_1_Chip(void) { njTranslate(NULL, 0.0f, 0.0f, 1.0f / 65536.0f); }

// Texture coordinates of one axis: a half-texel inset at the identity scale
// keeps neighbouring slots from bleeding in; mirrored chips use their own.
static void chip_axis(f32 k, s32 mirror, s32 c0, s32 n, f32 *a, f32 *b) {
    if (mirror) {
        f32 c = k > 1.5f ? 0.34f : 0.68f;
        *a = ((f32)(c0 + n) - c) / 256.0f;
        *b = ((f32)c0 - c) / 256.0f;
    } else {
        // At k = 1, c0 = 16 and n = 16 this gives 16.5/256 and 32.5/256.
        f32 c = k > 1.0f ? 0.0f : 0.5f;
        *a = ((f32)c0 + c) / 256.0f;
        *b = ((f32)(c0 + n) + c) / 256.0f;
    }
}

s32 seqsStoreChip(f32 x, f32 y, s32 w, s32 h, s32 gix, s32 code, s32 attr, s32 alpha, s32 id) {
    Vec3 corner[2] = {{x, y, 0.0f}, {x + (f32)w, y - (f32)h, 0.0f}};
    Vec3 p[2];
    njCalcPoint(NULL, &corner[0], &p[0]);
    njCalcPoint(NULL, &corner[1], &p[1]);
    // Culled before the full test and before the matrix moves: an off-screen chip takes no slot
    // and no depth step.
    if (p[0].x >= SCREEN_W || p[1].x < 0.0f || p[0].y >= SCREEN_H || p[1].y < 0.0f) return 1;
    if (seqs_w.sprTotal >= SEQS_CHIPS) return 0;
    Sprite2 *chip = &seqs_w.chip[seqs_w.sprTotal];
    s32 page, cx, cy;
    // 32-pixel chips, 64 to a page: code 70 is page gix + 1, cx 192, cy 0. Otherwise 16-pixel
    // chips, 256 to a page: code 0x123 is page gix + 1, cx 48, cy 32.
    if (attr & 0x2000) {
        page = gix + (code >> 6);
        cx = (code & 7) * 32;
        cy = ((code >> 3) & 7) * 32;
    } else {
        page = gix + (code >> 8);
        cx = (code & 15) * 16;
        cy = code & 0xF0;
    }
    chip->v[0] = p[0];
    chip->v[1] = p[1];
    chip->texCode = ppgGetUsingTextureHandle(NULL, page);
    // The corners are already taken, so this step only affects the next chip.
    appRenewTempPriority_1_Chip();
    chip_axis((p[1].x - p[0].x) / (f32)w, attr & 0x8000, cx, w, &chip->t[0].s, &chip->t[1].s);
    chip_axis((p[1].y - p[0].y) / (f32)h, attr & 0x4000, cy, h, &chip->t[0].t, &chip->t[1].t);
    chip->texCode |= ppgGetUsingPaletteHandle(NULL, attr & 0x1FF) << 16;
    // Alpha is inverted: 0 stores 255 in the top byte, 255 stores 0.
    chip->vtxColor = (u32)(255 - (alpha & 0xFF)) << 24 | (u32)curr_bright;
    chip->id = (u32)id;
    seqs_w.sprTotal += 1;
    return 1;
}

void seqsAfterProcess(void) {
    if (seqs_w.sprTotal == 0) return;
    for (s32 i = 0; i < MTS_CACHES; i++) {
        // A cache whose renewal returns 0 loses its mark, so the loop below skips its chips.
        if (seqs_w.up[i] && ppgRenewTexChunkSeqs(&mts[i].tex) == 0) seqs_w.up[i] = 0;
    }
    if (seqs_w.sprMax < seqs_w.sprTotal) seqs_w.sprMax = seqs_w.sprTotal;
    ps2SeqsRenderQuadInit_A();
    u32 last = 0;
    for (s32 i = 0; i < seqs_w.sprTotal; i++) {
        Sprite2 *chip = &seqs_w.chip[i];
        // The range test must come first, as id indexes up.
        if (chip->id >= MTS_CACHES || !seqs_w.up[chip->id]) continue;
        if (chip->texCode != last) flSetRenderState(FLRENDER_TEXSTAGE0, chip->texCode);
        ps2SeqsRenderQuad_Ax((corner_quad *)chip);
        last = chip->texCode;
    }
    ps2SeqsRenderQuadEnd();
}
