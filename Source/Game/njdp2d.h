// The console 2D library's drawing calls on the host: the deferred 2D draw
// list, the current matrix, textured polygons and sprites over PPG data, the
// view, and the render-state set-up with its small setters.
#pragma once
#include "types.h"
#include "host/ks_system.h"
#include "host/render/ks_render_state.h"

typedef struct Matrix {
    f32 _11, _12, _13, _14;
    f32 _21, _22, _23, _24;
    f32 _31, _32, _33, _34;
    f32 _41, _42, _43, _44;
} Matrix;

// Points are row vectors multiplied on the left: the translation is in the
// fourth row.
typedef union MTX {
    f32 f[16];
    f32 a[4][4];
    Matrix m;
} MTX;
KS_SIZE(MTX, 64);

// One deferred entry: four corners whose z holds the priority; col is the
// colour 0xAARRGGBB in its low 32 bits, or for a shadow the WORK pointer.
typedef struct NJDP2D_PRIM {
    Vec3 v[4];
    uintptr_t col;
    u32 type;  // 0 drawn or empty, 1 shadow, 2/8 rectangle, 4/16 polygon
    s32 next;  // next entry in drawing order, -1 at the end
} NJDP2D_PRIM;
KS_SIZE(NJDP2D_PRIM, 64);
KS_OFFSET(NJDP2D_PRIM, col, 48);

enum { NJDP2D_MAX = 100 };

typedef struct NJDP2D_W {
    s16 ix1st;  // first entry in drawing order, -1 when empty
    s16 total;  // entries used this frame
    u8 reserved_4[4];
    NJDP2D_PRIM prim[NJDP2D_MAX];
} NJDP2D_W;
KS_SIZE(NJDP2D_W, 6408);

typedef struct Polygon {
    f32 x, y, z;
    f32 u, v;
    u32 col;
} Polygon;
KS_SIZE(Polygon, 24);

typedef struct Vertex {
    f32 x, y, z;
    f32 s, t;
} Vertex;
KS_SIZE(Vertex, 20);

typedef struct PAL_CURSOR_P {
    f32 x, y;
} PAL_CURSOR_P;

typedef union PAL_CURSOR_COL {
    u32 color;
    struct {
        s16 u, v;
    } tex;
    struct {
        u8 b, g, r, a;
    } argb;
} PAL_CURSOR_COL;
KS_SIZE(PAL_CURSOR_COL, 4);

typedef struct PAL_CURSOR {
    PAL_CURSOR_P *p;      // four points
    PAL_CURSOR_COL *col;  // their colours
    PAL_CURSOR_COL *tex;
    s32 num;
    u8 reserved_28[4];
} PAL_CURSOR;
KS_SIZE(PAL_CURSOR, 32);

// The view: its parameters and the viewport matrix made from them.
typedef struct AppView {
    MTX mtx;
    VPRM prm;
} AppView;
KS_SIZE(AppView, 88);

extern NJDP2D_W njdp2d_w;
extern MTX cmtx;
extern AppView appView;
// The render nesting count (kept, never read).
extern s32 D_00795C80;

// Deferred 2D list.
void njdp2d_init(void);
void njdp2d_sort(f32 *pos, f32 pri, uintptr_t col, s32 flag);
void njDrawPolygon2D(PAL_CURSOR *p, s32 ignored, f32 pri, u32 attr, s32 flag);
void njdp2d_draw(u32 mask);

// Matrices (a null matrix means cmtx).
void njUnitMatrix(MTX *m);
void njGetMatrix(MTX *m);
void njSetMatrix(MTX *md, MTX *ms);
void njScale(MTX *m, f32 x, f32 y, f32 z);
void njTranslate(MTX *m, f32 x, f32 y, f32 z);
void njCalcPoint(MTX *m, Vec3 *ps, Vec3 *pd);
void njCalcPoints(MTX *m, Vec3 *ps, Vec3 *pd, s32 num);
void njRotateZ(MTX *m, s32 angle);
void xb_SetButtonImageScale(void);
void xb_GetButtonScale(f32 *x, f32 *y, f32 *z);
void xb_SetButtonScale(f32 x, f32 y, f32 z);

// Drawing over the current PPG data list.
void njDrawTexture(Polygon *p, s32 ignored, s32 tex, s32 ignored2);
void njDrawSprite(Polygon *p, s32 ignored, s32 tex, s32 ignored2);
void njSetPaletteBankNumG(u32 ignored, s32 bank);
void njSetPaletteMode(u32 mode);
void njSetPaletteData(s32 offset, s32 count, void *data);
s32 njReLoadTexturePartNumG(u32 ixNum, void *src, u32 code, u32 size);
void njSetBackColor(u32 c0, u32 c1, u32 c2);
void njColorBlendingMode(s32 ignored, s32 ignored2);

// The 2D view: its parameters, then the viewport matrix built from them.
void appViewSetItems(VPRM *prm);
void appViewGetItems(VPRM *prm);
void appViewMatrix(void);

// Brackets of one frame's drawing.
void render_start(void);
void render_end(void);
// The render states the game starts each frame with (flag 0: all of them).
void initRenderState(s32 flag);
// Setters from the game's codes.
void setZ_Operation(s32 flag);
void setBlendSource(s32 src, s32 dst);
void setBlendOperation(s32 ope);
void setBlendMode(s32 ope, s32 src, s32 dst);
void setFilterMode(s32 mode);
void setTexAdrsMode(s32 mode);
// The background (clear) colour, 0xAARRGGBB.
void setBackGroundColor(u32 colour);
