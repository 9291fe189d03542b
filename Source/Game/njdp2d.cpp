// The console 2D library's calls on the host: the deferred 2D list drawn in
// two passes around the sprite flush, the current matrix, drawing over PPG
// data lists, the view and the per-frame render state.
#include "njdp2d.h"

#include <string.h>

#include "MTRANS.h"
#include "color_ram.h"
#include "host/ks_matrix.h"
#include "ppg.h"
#include "seqs.h"

// Empty from the start, so a draw before the first frame's init draws nothing.
NJDP2D_W njdp2d_w = {-1, 0, {}, {}};
MTX cmtx;
AppView appView;
s32 D_00795C80;

// ---- deferred 2D list

void njdp2d_init(void) {
    njdp2d_w.ix1st = -1;
    njdp2d_w.total = 0;
}

// Links entry ix in before the first entry of smaller priority, or at the
// end, so that equal priorities keep the order they were added in.
static void insert_by_priority(s32 ix, f32 pri) {
    s32 prev = -1, cur = njdp2d_w.ix1st;
    while (cur >= 0 && njdp2d_w.prim[cur].v[0].z >= pri) {
        prev = cur;
        cur = njdp2d_w.prim[cur].next;
    }
    njdp2d_w.prim[ix].next = cur;
    if (prev < 0) njdp2d_w.ix1st = (s16)ix;
    else njdp2d_w.prim[prev].next = ix;
}

void njdp2d_sort(f32 *pos, f32 pri, uintptr_t col, s32 flag) {
    if (njdp2d_w.total > NJDP2D_MAX - 1 || flag > 16) return;
    NJDP2D_PRIM *e = &njdp2d_w.prim[njdp2d_w.total];
    switch (flag) {
    case 2:
    case 4:
    case 8:
    case 16:
        for (s32 i = 0; i < 4; i++) e->v[i] = {pos[i * 2], pos[i * 2 + 1], pri};
        // Above the sprites' base depth the shape joins the first pass.
        if (pri > PrioBase[7] && flag == 8) flag = 2;
        if (pri > PrioBase[7] && flag == 16) flag = 4;
        break;
    case 1:
        e->v[0].y = pos[0];
        e->v[0].z = pri;
        break;
    default:
        return;
    }
    e->col = col;
    e->type = (u32)flag;
    insert_by_priority(njdp2d_w.total, pri);
    njdp2d_w.total++;
}

void njDrawPolygon2D(PAL_CURSOR *p, s32 ignored, f32 pri, u32 attr, s32 flag) {
    (void)ignored;
    if (!(attr & 0x20)) return;
    f32 pos[8];
    for (s32 i = 0; i < 4; i++) pos[i * 2] = p->p[i].x, pos[i * 2 + 1] = p->p[i].y;
    njdp2d_sort(pos, pri, p->col[0].color, flag);
}

// Corners 0-3 top left, top right, bottom left, bottom right of a box whose
// edges run along the axes.
static s32 axis_aligned(const NJDP2D_PRIM *e) {
    return e->v[0].x == e->v[2].x && e->v[1].x == e->v[3].x && e->v[0].y == e->v[1].y && e->v[2].y == e->v[3].y;
}

static void draw_entry(NJDP2D_PRIM *e) {
    if (e->type == 1) {
        shadow_drawing((struct WORK *)e->col, (s16)(s32)e->v[0].y);
        return;
    }
    ps2SeqsRenderQuadInit_B();
    // A rectangle entry is drawn from its opposite corners; the diagonal
    // wipe queues its slanted bands as rectangles too, and drawn from two
    // corners each band would cover its whole slant, the wipe cutting at once.
    if ((e->type & (2 | 8)) && axis_aligned(e)) {
        colour_rect r = {e->v[0].x, e->v[0].y, e->v[0].z, e->v[3].x, e->v[3].y, 0.0f, (u32)e->col};
        xb_DrawColoredQuad(&r);
    } else {
        Quad q = {{e->v[0], e->v[1], e->v[2], e->v[3]}};
        ps2SeqsRenderQuad_B(&q, (u32)e->col);
    }
    ps2SeqsRenderQuadEnd();
}

void njdp2d_draw(u32 mask) {
    setZ_Operation(1);
    for (s32 ix = njdp2d_w.ix1st; ix >= 0 && ix < NJDP2D_MAX; ix = njdp2d_w.prim[ix].next) {
        NJDP2D_PRIM *e = &njdp2d_w.prim[ix];
        if (!(e->type & mask)) continue;
        draw_entry(e);
        e->type = 0;
    }
}

// ---- matrices

static MTX *or_current(MTX *m) { return m ? m : &cmtx; }
static D3DXMATRIX *dx(MTX *m) { return (D3DXMATRIX *)m; }

void njUnitMatrix(MTX *m) { xb_MatrixIdentity(or_current(m)); }
void njGetMatrix(MTX *m) { *m = cmtx; }
void njSetMatrix(MTX *md, MTX *ms) { *or_current(md) = *or_current(ms); }

// m = op x m: the new operation acts on points before the old matrix.
static void apply_before(MTX *m, const D3DXMATRIX *op) {
    m = or_current(m);
    D3DXMatrixMultiply(dx(m), op, dx(m));
}

void njScale(MTX *m, f32 x, f32 y, f32 z) {
    D3DXMATRIX s;
    D3DXMatrixScaling(&s, x, y, z);
    apply_before(m, &s);
}

void njTranslate(MTX *m, f32 x, f32 y, f32 z) {
    D3DXMATRIX t;
    D3DXMatrixTranslation(&t, x, y, z);
    apply_before(m, &t);
}

void njCalcPoint(MTX *m, Vec3 *ps, Vec3 *pd) {
    D3DXVECTOR3 in = {ps->x, ps->y, ps->z};
    D3DXVECTOR4 out;
    D3DXVec3Transform(&out, &in, dx(or_current(m)));
    *pd = {out.x, out.y, out.z};
}

void njCalcPoints(MTX *m, Vec3 *ps, Vec3 *pd, s32 num) {
    for (s32 i = 0; i < num; i++) njCalcPoint(m, &ps[i], &pd[i]);
}

void njRotateZ(MTX *m, s32 angle) {
    (void)m;
    (void)angle;
}

// Game units into the 640x448 button picture: scaled 5/3 across and 2 down
// (y flipped), the old translation carried through the new scale, then the
// y flip undone.
void xb_SetButtonImageScale(void) {
    njScale(NULL, 1.6666666f, -2.0f, 1.0f);
    f32 x = cmtx.m._41, y = cmtx.m._42, z = cmtx.m._43;
    cmtx.m._41 = cmtx.m._42 = cmtx.m._43 = 0.0f;
    njTranslate(NULL, x, y, z);
    njScale(NULL, 1.0f, -1.0f, 1.0f);
}

void xb_GetButtonScale(f32 *x, f32 *y, f32 *z) {
    *x = cmtx.m._41;
    *y = cmtx.m._42;
    *z = cmtx.m._43;
}

void xb_SetButtonScale(f32 x, f32 y, f32 z) {
    cmtx.m._41 = x;
    cmtx.m._42 = y;
    cmtx.m._43 = z;
}

// ---- drawing over PPG data

static void corners_of(const Polygon *p, PPGVertex *v) {
    for (s32 i = 0; i < 4; i++) {
        v[i].v = {p[i].x, p[i].y, p[i].z};
        v[i].t = {p[i].u, p[i].v};
    }
}

void njDrawTexture(Polygon *p, s32 ignored, s32 tex, s32 ignored2) {
    (void)ignored;
    (void)ignored2;
    PPGVertex v[4];
    corners_of(p, v);
    ppgWriteQuadWithST_B(v, p[0].col, NULL, tex, -1);
}

void njDrawSprite(Polygon *p, s32 ignored, s32 tex, s32 ignored2) {
    (void)ignored;
    (void)ignored2;
    int outside = p[0].x >= 384.0f || p[3].x < 0.0f || p[0].y >= 224.0f || p[3].y < 0.0f;
    if (getQTXtoFullScreenDrawFlag() && outside) return;
    PPGVertex v[4];
    corners_of(p, v);
    ppgWriteQuadWithST_B2(v, p[0].col, NULL, tex, -1);
}

void njSetPaletteBankNumG(u32 ignored, s32 bank) {
    (void)ignored;
    ppgSetupCurrentPaletteNumber(NULL, bank);
}

void njSetPaletteMode(u32 mode) { (void)mode; }

void njSetPaletteData(s32 offset, s32 count, void *data) {
    palCopyGhostDC(offset, count, (u16 *)data);
    palUpdateGhostDC();
}

s32 njReLoadTexturePartNumG(u32 ixNum, void *src, u32 code, u32 size) {
    ppgRenewDotDataSeqs(NULL, ixNum, src, code, size);
    return 1;
}

void njSetBackColor(u32 c0, u32 c1, u32 c2) { flSetRenderState(FLRENDER_BACKCOLOR, c0 | c1 | c2); }

void njColorBlendingMode(s32 ignored, s32 ignored2) {
    (void)ignored;
    (void)ignored2;
    flSetRenderState(FLRENDER_ALPHABLENDMODE, 0x32);
}

// ---- view

void appViewSetItems(VPRM *prm) { appView.prm = *prm; }
void appViewGetItems(VPRM *prm) { *prm = appView.prm; }

void appViewMatrix(void) {
    const VPRM *p = &appView.prm;
    flmatMakeViewport(&appView.mtx, (s32)p->x0, (s32)p->y0, (s32)p->x1, (s32)p->y1, p->ne, p->fa);
}

// ---- render state

void render_start(void) { D_00795C80++; }
void render_end(void) { D_00795C80--; }

static u32 float_bits(f32 f) {
    u32 u;
    memcpy(&u, &f, 4);
    return u;
}

void initRenderState(s32 flag) {
    if (flag == 0) {
        // Lighting, material and fog have no effect here; they are sent as
        // the game sends them.
        flSetRenderState(FLRENDER_AMBIENT, 0);
        flSetRenderState(FLRENDER_LIGHTING, 0x200);
        flSetRenderState(FLRENDER_MATERIAL, 2);
        flSetRenderState(FLRENDER_FOGCOLOR, 0x80FFFFFF);
        flSetRenderState(FLRENDER_FOGSTART, float_bits(20000.0f));
        flSetRenderState(FLRENDER_FOGEND, float_bits(30000.0f));
        flSetRenderState(FLRENDER_ALPHATEST, 4);
        flSetRenderState(FLRENDER_ZWRITE, 1);
        flSetRenderState(FLRENDER_ZOPE, 1);
    }
    flSetRenderState(FLRENDER_ALPHABLENDMODE, 0x32);
    flSetRenderState(FLRENDER_BLENDOPE, 0);
    flSetRenderState(FLRENDER_TEXTUREFILTER, 0);
    flSetRenderState(FLRENDER_ALPHAREF, 0);
    xb_SetViewportRect(0, 0, 640, 448);
}

// The game's codes to the state values.
static const u32 ope_mode[7] = {0, 1, 2, 3, 4, 5, 6};
static const u32 src_mode[10] = {0, 1, 4, 5, 2, 3, 8, 9, 6, 7};
static const u32 dst_mode[10] = {0x00, 0x10, 0x40, 0x50, 0x20, 0x30, 0x80, 0x90, 0x60, 0x70};
static const u32 blend_ope_mode[3] = {0, 0x400, 0x800};
static const u32 filter_mode[2] = {0x10000, 0};
static const u32 addressing_mode[3] = {0x20000, 0, 0x40000};

void setZ_Operation(s32 flag) { flSetRenderState(FLRENDER_ZOPE, ope_mode[flag]); }

void setBlendSource(s32 src, s32 dst) { flSetRenderState(FLRENDER_ALPHABLENDMODE, src_mode[src] | dst_mode[dst]); }

void setBlendOperation(s32 ope) { flSetRenderState(FLRENDER_BLENDOPE, blend_ope_mode[ope]); }

void setBlendMode(s32 ope, s32 src, s32 dst) {
    setBlendSource(src, dst);
    setBlendOperation(ope);
}

void setFilterMode(s32 mode) { flSetRenderState(FLRENDER_TEXTUREFILTER, filter_mode[mode]); }

void setTexAdrsMode(s32 mode) { flSetRenderState(FLRENDER_TEXTUREADDRESSING, addressing_mode[mode]); }

void setBackGroundColor(u32 colour) { flSetRenderState(FLRENDER_BACKCOLOR, colour); }
