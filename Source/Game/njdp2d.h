// The deferred 2D draw list, the render-state set-up and the 2D view.
#pragma once
#include "types.h"
#include "host/ks_system.h"

// Empties the draw list (start of every game frame).
void njdp2d_init(void);
// Draws the listed entries whose type is in mask.
void njdp2d_draw(u32 mask);
// The render states the game starts each frame with (flag 0: all of them).
void initRenderState(s32 flag);
// The 2D view: its parameters, then the viewport matrix built from them.
void appViewSetItems(VPRM *prm);
void appViewMatrix(void);
// The background (clear) colour, 0xAARRGGBB.
void setBackGroundColor(u32 colour);
// Brackets of one frame's drawing.
void render_start(void);
void render_end(void);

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
