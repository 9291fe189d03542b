// Render state and quad submission into the frame list, the viewport and
// offset calls, the viewport matrix and the game's log line.
#pragma once
#include <stdint.h>

// The game's 4x4 matrix, defined with the 2D list (Source/Game/njdp2d.h).
typedef union MTX MTX;

// flSetRenderState codes (the console library's numbering).
typedef enum _FLSETRENDERSTATE {
    FLRENDER_CULL = 0,
    FLRENDER_LIGHTING = 1,
    FLRENDER_SPECULAR = 2,
    FLRENDER_WRAP = 3,
    FLRENDER_TEXSTAGE0 = 4,
    FLRENDER_TEXSTAGE1 = 5,
    FLRENDER_TEXSTAGE2 = 6,
    FLRENDER_TEXSTAGE3 = 7,
    FLRENDER_TEXOPE0 = 8,
    FLRENDER_TEXOPE1 = 9,
    FLRENDER_TEXOPE2 = 10,
    FLRENDER_TEXOPE3 = 11,
    FLRENDER_SCISSOR = 12,
    FLRENDER_BLENDOPE = 13,
    FLRENDER_AMBIENT = 14,
    FLRENDER_FOGCOLOR = 15,
    FLRENDER_FOGSTART = 16,
    FLRENDER_FOGEND = 17,
    FLRENDER_FOGENABLE = 18,
    FLRENDER_FLIP = 19,
    FLRENDER_BACKCOLOR = 20,
    FLRENDER_MATERIAL = 21,
    FLRENDER_VIEW = 22,
    FLRENDER_PROJ = 23,
    FLRENDER_VIEWPORT = 24,
    FLRENDER_UVSCRMATRIX = 25,
    FLRENDER_WORLD0 = 26,
    FLRENDER_WORLD31 = 57,
    FLRENDER_MATERIAL0 = 58,
    FLRENDER_MATERIAL31 = 89,
    FLRENDER_LIGHT0 = 90,
    FLRENDER_LIGHT1 = 91,
    FLRENDER_LIGHT2 = 92,
    FLRENDER_SHADER = 93,
    FLRENDER_ALPHABLENDMODE = 94,
    FLRENDER_ALPHATEST = 95,
    FLRENDER_ALPHAREF = 96,
    FLRENDER_ALPHABLENDENABLE = 97,
    FLRENDER_UVSCROLL = 98,
    FLRENDER_TEXTUREFILTER = 99,
    FLRENDER_TEXTUREADDRESSING = 100,
    FLRENDER_RENDERTARGET = 101,
    FLRENDER_FADECOLORENABLE = 102,
    FLRENDER_FADECOLOR = 103,
    FLRENDER_MIPMAPBIAS = 104,
    FLRENDER_MIPMAPARG1 = 105,
    FLRENDER_MIPMAPARG2 = 106,
    FLRENDER_MIPMAPFILTER = 107,
    FLRENDER_ZWRITE = 108,
    FLRENDER_ZOPE = 109,
} _FLSETRENDERSTATE;

typedef struct Vec3 {
    float x, y, z;
} Vec3;
typedef struct TexCoord {
    float s, t;
} TexCoord;
// Four corners with texture coordinates; texCode is not read by submission.
typedef struct Sprite {
    Vec3 v[4];
    TexCoord t[4];
    uint32_t texCode;
} Sprite;
static_assert(sizeof(Sprite) == 84, "Sprite size");
typedef struct Quad {
    Vec3 v[4];
} Quad;
// Axis-aligned quad from two corners with their texture coordinates.
typedef struct corner_quad {
    float x0, y0, z;
    float x1, y1;
    float unused;
    float u0, v0;
    float u1, v1;
    uint32_t colour;
} corner_quad;
static_assert(sizeof(corner_quad) == 44, "corner_quad size");
// Axis-aligned untextured rectangle.
typedef struct colour_rect {
    float x0, y0, z;
    float x1, y1;
    float unused;
    uint32_t colour;
} colour_rect;
static_assert(sizeof(colour_rect) == 28, "colour_rect size");

// Sets one render state; always gives 1.
int32_t flSetRenderState(uint32_t state, uint32_t value);

// Brackets of a run of quads: textured (A) or untextured (B); End puts back
// the operations an untextured run replaced.
void ps2SeqsRenderQuadInit_A(void);
void ps2SeqsRenderQuadInit_B(void);
void ps2SeqsRenderQuadEnd(void);

// The five quad entry points. Each maps the first corner's z to (1 + z) / 2,
// writes it back into the caller's record and appends the quad.
void ps2SeqsRenderQuad_A(Sprite *sprite, uint32_t colour);
void ps2SeqsRenderQuad_A2(Sprite *sprite, uint32_t colour);
void ps2SeqsRenderQuad_Ax(corner_quad *quad);
void ps2SeqsRenderQuad_B(Quad *quad, uint32_t colour);
void xb_DrawColoredQuad(colour_rect *rect);

// The frame-list viewport and the offset at which the game picture is placed.
void xb_SetViewportRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
void ks_video_set_offset(int32_t x, int32_t y);

// The viewport matrix of a view and the identity.
void flmatMakeViewport(MTX *m, int32_t x, int32_t y, int32_t w, int32_t h, float near_, float far_);
void xb_MatrixIdentity(MTX *m);

// "game: " and the text on standard error, with a newline unless the format
// is empty or ends in one; gives 1.
int32_t flLogOut(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Puts the render state to its start-up values (part of ks_gfx_init).
void ks_render_state_reset(void);
