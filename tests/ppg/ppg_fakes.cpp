/*
 * Stands in for the renderer and the game neighbours under the PPG layer, so that tests can read
 * back what the layer asked for. Most calls add a line of text to g_calls, while created textures
 * and palettes and submitted quads are also copied into vectors for closer checks. A texture or
 * palette handle is an index into its vector. Render state set earlier is remembered and stamped
 * on each later quad. The PPG and zlib heaps here are real memory, so fakes_reset has to run
 * before a test uses the layer.
 */
#include "ppg_fakes.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "MTRANS.h"
#include "OPENING.h"
#include "bg.h"
#include "color_ram.h"
#include "host/ks_port.h"
#include "host/ks_system.h"
#include "host/ks_zlib.h"
#include "sc_sub.h"
#include "seqs.h"
#include "texcash.h"
#include "support/ks_test_exit.h"

std::vector<std::string> g_calls;
std::vector<fake_texture> g_textures;
std::vector<fake_palette> g_palettes;
int g_fail_texture_after = -1;
int g_fail_palette_after = -1;
std::vector<fake_quad> g_quads;
int g_qtx_flag;
// The value last set for FLRENDER_TEXSTAGE0; quad_of copies it into every quad.
static uint32_t s_stage;
// Upper limit for the heap_size given to fakes_reset: 0x80000 bytes, against the default of
// 0x60000.
alignas(64) static uint8_t s_heap[0x80000];
alignas(64) static uint8_t s_zheap[0x10000];

// Formats one call into a line of g_calls; text beyond 255 characters is cut off.
static void rec(const char *fmt, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    g_calls.push_back(buf);
}

void fakes_reset(int32_t heap_size) {
    g_calls.clear();
    // Entry 0 is a placeholder, so the first real handle is 1 and 0 stays free to mean failure.
    g_textures.assign(1, fake_texture{});
    g_palettes.assign(1, fake_palette{});
    g_fail_texture_after = g_fail_palette_after = -1;
    g_quads.clear();
    g_qtx_flag = 0;
    s_stage = 0;
    // Cleared before the initialisers below, as clearing it later would wipe whatever they store
    // there.
    memset(&ppg_w, 0, sizeof ppg_w);
    ppg_Initialize(s_heap, heap_size);
    zlib_Initialize(s_zheap, sizeof s_zheap);
    ppgMakeConvTableTexDC();
}

// Game objects owned by the stage and opening screens.
Texture ppgScrTex;
Palette ppgScrPal, ppgScrPalFace, ppgScrPalShot, ppgScrPalOpt;
// Weak: a build with the stage's own data (the stage fuzz harness) links its objects.
__attribute__((weak)) Texture ppgBgTex[4], ppgRwBgTex, ppgAkeTex, ppgAkaneTex;
__attribute__((weak)) Palette ppgAkePal, ppgAkanePal;
MultiTexture mts[MTS_CACHES];
ColEmb_W colEmb_w;
Texture ppgOpnBgTex, ppgTitleTex, ppgWarTex, ppgMorLogoTex, ppgLoadMsgTex;
Palette ppgWarPal, ppgAdxPal, ppgMorLogoPal;
f32 PrioBase[128];

// Counts down the successes still allowed and then fails once. With 2, two creations succeed and
// the third fails; the counter is then -1, so later ones succeed again.
static int fail_now(int *after) {
    if (*after < 0) return 0;
    return (*after)-- == 0;
}

uint32_t flCreateTextureHandle(plContext *ctx, uint32_t attribute) {
    // A failed creation leaves no trace: no entry in g_textures and no line in g_calls.
    if (fail_now(&g_fail_texture_after)) return 0;
    fake_texture t{};
    t.ctx = *ctx;
    t.ctx.ptr = nullptr;
    // The caller's pointer must cover pitch x height readable bytes, since all of them are copied
    // here. The copy keeps the pixels as they were at creation, even if the caller reuses its
    // buffer afterwards.
    size_t n = (size_t)ctx->pitch * ctx->height;
    t.bytes.assign((const char *)ctx->ptr, n);
    t.page.assign(n, '\0');
    t.attribute = attribute;
    t.ptr = ctx->ptr;
    t.live = 1;
    g_textures.push_back(t);
    rec("flCreateTextureHandle %zu", g_textures.size() - 1);
    return (uint32_t)g_textures.size() - 1;
}

int32_t flReleaseTextureHandle(uint32_t handle) {
    rec("flReleaseTextureHandle %u", handle);
    // The entry is only marked, not removed, so other handles keep their index, no handle is given
    // out twice and a test can still inspect a released texture.
    if (handle < g_textures.size()) g_textures[handle].live = 0;
    return 1;
}

int32_t flLockTexture(const int16_t *rect, uint32_t handle, plContext *out, int32_t mode) {
    // Recorded before the handle is checked, so a refused lock shows up in the list as well.
    rec("flLockTexture %u %d %d", handle, rect != nullptr, mode);
    if (handle == 0 || handle >= g_textures.size()) return 0;
    *out = g_textures[handle].ctx;
    // Writes through the lock land in page, which starts as zeros and keeps its content from one
    // lock to the next; bytes still holds what creation was given.
    out->ptr = &g_textures[handle].page[0];
    return 1;
}

int32_t flUnlockTexture(uint32_t handle) {
    rec("flUnlockTexture %u", handle);
    return 1;
}

// Not recorded. The pointer in the answer is null, because creation cleared it in the stored
// context.
int32_t xb_GetTextureHandleInfo(plContext *out, uint32_t handle) {
    if (handle == 0 || handle >= g_textures.size()) return 0;
    *out = g_textures[handle].ctx;
    return 1;
}

uint32_t flCreatePaletteHandle(plContext *ctx, int32_t) {
    if (fail_now(&g_fail_palette_after)) return 0;
    fake_palette p{};
    p.ctx = *ctx;
    p.ctx.ptr = nullptr;
    // Just pitch bytes are kept; unlike for textures, the height plays no part.
    p.bytes.assign((const char *)ctx->ptr, (size_t)ctx->pitch);
    p.live = 1;
    g_palettes.push_back(p);
    rec("flCreatePaletteHandle %zu", g_palettes.size() - 1);
    return (uint32_t)g_palettes.size() - 1;
}

int32_t flReleasePaletteHandle(uint32_t handle) {
    rec("flReleasePaletteHandle %u", handle);
    if (handle < g_palettes.size()) g_palettes[handle].live = 0;
    return 1;
}

int32_t flSetRenderState(uint32_t state, uint32_t value) {
    rec("flSetRenderState %u 0x%X", state, value);
    // Other states are recorded as text but not remembered for the quads.
    if (state == FLRENDER_TEXSTAGE0) s_stage = value;
    return 1;
}

void ps2SeqsRenderQuadInit_A(void) { rec("InitA"); }
void ps2SeqsRenderQuadInit_B(void) { rec("InitB"); }
void ps2SeqsRenderQuadEnd(void) { rec("End"); }

// Starts every quad from zeros, so of its four records only the one that the entry point fills
// holds data.
static fake_quad quad_of(const char *kind) {
    fake_quad q{};
    q.kind = kind;
    q.stage = s_stage;
    return q;
}

void ps2SeqsRenderQuad_A(Sprite *sprite, uint32_t colour) {
    rec("QuadA");
    fake_quad q = quad_of("A");
    // Copied by value, so the caller may reuse its sprite for the next quad without changing this
    // one.
    q.sprite = *sprite;
    q.colour = colour;
    g_quads.push_back(q);
}

void ps2SeqsRenderQuad_A2(Sprite *sprite, uint32_t colour) {
    rec("QuadA2");
    fake_quad q = quad_of("A2");
    q.sprite = *sprite;
    q.colour = colour;
    g_quads.push_back(q);
}

void ps2SeqsRenderQuad_Ax(corner_quad *quad) {
    rec("QuadAx");
    fake_quad q = quad_of("Ax");
    q.corners = *quad;
    // This entry point has no colour parameter, so the colour comes from the record itself; tests
    // can then read colour the same way for every kind.
    q.colour = quad->colour;
    g_quads.push_back(q);
}

void ps2SeqsRenderQuad_B(Quad *quad, uint32_t colour) {
    // The depth of the first corner goes into the line, which lets a test check the drawing order
    // from g_calls alone.
    rec("QuadB %g", quad->v[0].z);
    fake_quad q = quad_of("B");
    q.quad = *quad;
    q.colour = colour;
    g_quads.push_back(q);
}

void xb_DrawColoredQuad(colour_rect *rect) {
    rec("ColoredQuad %g", rect->z);
    fake_quad q = quad_of("rect");
    q.rect = *rect;
    q.colour = rect->colour;
    g_quads.push_back(q);
}

void xb_SetViewportRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    rec("xb_SetViewportRect %d %d %d %d", left, top, right, bottom);
}

void flmatMakeViewport(MTX *m, int32_t x, int32_t y, int32_t w, int32_t h, float near_, float far_) {
    rec("flmatMakeViewport %d %d %d %d %g %g", x, y, w, h, near_, far_);
}

// Does the real work instead of recording: ones on the diagonal and zeros elsewhere.
void xb_MatrixIdentity(MTX *m) {
    memset(m, 0, sizeof *m);
    m->m._11 = m->m._22 = m->m._33 = m->m._44 = 1.0f;
}

int32_t flLogOut(const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    fputs("game: ", stderr);
    vfprintf(stderr, format, ap);
    va_end(ap);
    size_t n = strlen(format);
    // The format decides, not the finished text: "load %d" gets a line end added, while a format
    // that already ends in one does not.
    if (n && format[n - 1] != '\n') fputc('\n', stderr);
    return 1;
}

void ks_fatal(const char *fmt, ...) {
    char msg[1024];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(msg, sizeof msg, fmt, ap);
    va_end(ap);
    fprintf(stderr, "stopped: %s\n", msg);
    // Written out first, so the message is there before the process ends with status 1.
    fflush(stderr);
    ks_test_exit_now(1);
}

// Takes any arguments but cannot read them, as no parameter is named; it records the bare name and
// answers 0.
int decLZ77withSizeCheck(...) {
    rec("decLZ77withSizeCheck");
    return 0;
}

int32_t getQTXtoFullScreenDrawFlag(void) { return g_qtx_flag; }

// Records the address of wk and not its contents, so a test can tell which object was passed.
void shadow_drawing(struct WORK *wk, s16 base_y) { rec("shadow_drawing %p %d", (void *)wk, base_y); }
// The colours behind data are not looked at; just the offset and the count are recorded.
void palCopyGhostDC(s32 ofs, s32 cnt, u16 *data) { rec("palCopyGhostDC %d %d", ofs, cnt); }
void palUpdateGhostDC(void) { rec("palUpdateGhostDC"); }
