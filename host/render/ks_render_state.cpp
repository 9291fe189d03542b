// Render state and quad submission.
//
// The game's state word is kept as the console library knows it; the values
// a quad carries are derived from it, and only those whose bits changed are
// derived again (which is why point sampling starts on with bit 16 clear).
#include "render/ks_render_state.h"

#include <math.h>
#include <stddef.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "ks_sections.h"
#include "Source/Game/njdp2d.h"
#include "render/ks_gfx.h"

enum : uint32_t {
    WORD_START = 0x0138B032u,
    BITS_SRC = 0xFu,
    BITS_DST = 0xF0u,
    BITS_OP = 0xC00u,
    BITS_DEPTH_FUNC = 0x7000u,
    BIT_DEPTH_WRITE = 0x8000u,
    BIT_POINT = 0x10000u,
    BITS_ADDRESS = 0x60000u,
    BITS_ALPHA_FUNC = 0x380000u,
    BIT_BLEND = 0x1000000u,
};

struct render_state {
    uint32_t word;
    quad_batch now;  // the values quads carry, in batch form
    quad_batch quad;  // what the next quad carries, but for the texel flag
    uint32_t textured;  // inside a textured run
    uint8_t saved_colour_op, saved_alpha_op;
    uint32_t restore;
};
static KS_PORT_BSS render_state s_rs;

// Untextured quads, and textured ones while no texture is set, draw with the
// vertex colour. Worked out once per state change rather than per quad.
static void quad_state_update(void) {
    quad_batch *b = &s_rs.quad;
    *b = s_rs.now;
    if (!s_rs.textured || !b->texture) {
        b->texture = 0;
        b->colour_op = b->alpha_op = KS_OP_VERTEX;
    }
    b->texel_coords = 0;
}

void ks_render_state_reset(void) {
    memset(&s_rs, 0, sizeof s_rs);
    s_rs.word = WORD_START;
    quad_batch *b = &s_rs.now;
    b->blend = 1;
    b->src_factor = KS_FACTOR_SRC_ALPHA;
    b->dst_factor = KS_FACTOR_INV_SRC_ALPHA;
    b->blend_op = 0;
    b->depth_func = 3;
    b->depth_write = 1;
    b->point = 1;
    b->address_u = b->address_v = KS_ADDRESS_WRAP;
    b->alpha_test = 0;
    b->alpha_func = 7;
    b->colour_op = b->alpha_op = KS_OP_MODULATE;
    b->scissor[2] = 640;
    b->scissor[3] = 480;
    quad_state_update();
}

// The game numbers factors differently from the batches.
static const uint8_t k_game_factor[10] = {0, 1, 4, 5, 6, 7, 2, 3, 8, 9};

static void derive(uint32_t old_word, uint32_t w) {
    uint32_t diff = old_word ^ w;
    quad_batch *b = &s_rs.now;
    if ((diff & BITS_SRC) && (w & 0xF) <= 9) b->src_factor = k_game_factor[w & 0xF];
    if ((diff & BITS_DST) && (w >> 4 & 0xF) <= 9) b->dst_factor = k_game_factor[w >> 4 & 0xF];
    if (diff & BITS_OP) {
        uint32_t op = w & BITS_OP;
        if (op != BITS_OP) b->blend_op = (uint8_t)(op >> 10);
    }
    if (diff & BIT_POINT) b->point = (w & BIT_POINT) != 0;
    if (diff & BITS_ADDRESS) {
        uint32_t a = w & BITS_ADDRESS;
        if (a == 0) b->address_u = b->address_v = KS_ADDRESS_WRAP;
        else if (a == 0x20000u) b->address_u = b->address_v = KS_ADDRESS_CLAMP;
        else if (a == 0x40000u) b->address_u = b->address_v = KS_ADDRESS_MIRROR;
    }
    if (diff & BITS_ALPHA_FUNC) {
        b->alpha_func = (uint8_t)(w >> 19 & 7);
        b->alpha_test = b->alpha_func != 7;
    }
    if (diff & BITS_DEPTH_FUNC) b->depth_func = (uint8_t)(w >> 12 & 7);
    if (diff & BIT_DEPTH_WRITE) b->depth_write = (w & BIT_DEPTH_WRITE) != 0;
    if (diff & BIT_BLEND) b->blend = (w & BIT_BLEND) != 0;
}

static void word_set(uint32_t clear, uint32_t set) {
    uint32_t old_word = s_rs.word;
    s_rs.word = (old_word & ~clear) | set;
    derive(old_word, s_rs.word);
}

static void texture_stage(uint32_t value, int with_texture) {
    uint32_t h = value & 0xFFFF;
    if (with_texture && ks_gfx_texture_in_use(h)) s_rs.now.texture = (uint16_t)h;
    if (value > 0xFFFF) s_rs.now.palette = (uint16_t)(value >> 16);
}

int32_t flSetRenderState(uint32_t state, uint32_t value) {
    switch (state) {
    case FLRENDER_TEXSTAGE0: texture_stage(value, 1); break;
    case FLRENDER_TEXSTAGE1:
    case FLRENDER_TEXSTAGE2:
    case FLRENDER_TEXSTAGE3: texture_stage(value, 0); break;
    case FLRENDER_TEXOPE0: s_rs.now.colour_op = value == 1 ? KS_OP_MODULATE : value == 2 ? KS_OP_ADD : KS_OP_VERTEX; break;
    case FLRENDER_BLENDOPE: word_set(BITS_OP, value); break;
    case FLRENDER_FLIP: word_set(0, value & 0x300u); break;
    case FLRENDER_BACKCOLOR: ks_gfx_list()->clear_colour = value; break;
    case FLRENDER_ALPHABLENDMODE: word_set(0xFFu, value); break;
    case FLRENDER_ALPHATEST: word_set(BITS_ALPHA_FUNC, value << 19); break;
    case FLRENDER_ALPHAREF: s_rs.now.alpha_ref = (uint8_t)value; break;
    case FLRENDER_ALPHABLENDENABLE: word_set(BIT_BLEND, value ? (uint32_t)BIT_BLEND : 0u); break;
    case FLRENDER_TEXTUREFILTER: word_set(BIT_POINT, value); break;
    case FLRENDER_TEXTUREADDRESSING: word_set(BITS_ADDRESS, value); break;
    case FLRENDER_MIPMAPFILTER: word_set(0, (value & 3u) << 22); break;
    case FLRENDER_ZWRITE: word_set(BIT_DEPTH_WRITE, value ? (uint32_t)BIT_DEPTH_WRITE : 0u); break;
    case FLRENDER_ZOPE: word_set(BITS_DEPTH_FUNC, value << 12); break;
    default: break;
    }
    quad_state_update();
    return 1;
}

void ps2SeqsRenderQuadInit_A(void) {
    s_rs.textured = 1;
    s_rs.restore = 0;
    quad_state_update();
}

void ps2SeqsRenderQuadInit_B(void) {
    s_rs.textured = 0;
    s_rs.saved_colour_op = s_rs.now.colour_op;
    s_rs.saved_alpha_op = s_rs.now.alpha_op;
    s_rs.now.colour_op = s_rs.now.alpha_op = KS_OP_VERTEX;
    s_rs.restore = 1;
    quad_state_update();
}

void ps2SeqsRenderQuadEnd(void) {
    if (!s_rs.restore) return;
    s_rs.now.colour_op = s_rs.saved_colour_op;
    s_rs.now.alpha_op = s_rs.saved_alpha_op;
    s_rs.restore = 0;
    quad_state_update();
}

// ---- push_quad ----

// floorf and ceilf without a library call (the baseline x86-64 has no
// rounding instruction); the same results for every finite value.
static inline float floor_f(float x) {
    if (!(fabsf(x) < 8388608.0f)) return x;  // already whole (or not a number)
    float t = (float)(int32_t)x;
    return t > x ? t - 1.0f : t;
}

static inline float ceil_f(float x) {
    if (!(fabsf(x) < 8388608.0f)) return x;
    float t = (float)(int32_t)x;
    return t < x ? t + 1.0f : t;
}

static inline float min2(float a, float b) { return b < a ? b : a; }
static inline float max2(float a, float b) { return b > a ? b : a; }
static float minf4(float a, float b, float c, float d) { return min2(min2(a, b), min2(c, d)); }
static float maxf4(float a, float b, float c, float d) { return max2(max2(a, b), max2(c, d)); }

// Whether the per-axis gradient of a texture coordinate, taken from the
// longer of the two edges out of vertex 0, is negative (the quad is mirrored
// on that axis). Only opposite signs can give a negative quotient, so the
// division is made only then.
static inline int gradient_negative(float d01, float d02, float t01, float t02) {
    int first = fabsf(d01) > fabsf(d02);
    float d = first ? d01 : d02, t = first ? t01 : t02;
    if (signbit(t) == signbit(d)) return 0;
    return t / d < 0;
}

static inline int near_seam(float f) { return fabsf(f - 0.32f) <= 0.002f || fabsf(f - 0.66f) <= 0.002f; }

// A mirrored quad whose edge lies just off a texel keeps the texels it was
// cut from: its rectangle is moved onto whole texels.
static void seam_fix(float size, float *lo, float *hi) {
    float a = size * *lo;
    float span = floor_f(size * *hi - a + 0.5f);
    if (span < 1 || !near_seam(a - floor_f(a))) return;
    float first = ceil_f(a);
    *lo = first / size;
    *hi = (first + span) / size;
}

// ceil(floor(16p + 0.5) / 16) - 0.5: to the nearest sixteenth, up to the next
// whole unit, then to its centre. With n = floor(16p + 0.5) as an integer,
// ceil(n / 16) is (n + 15) >> 4 (arithmetic shift: floor division).
static inline float snap_unit(float p) {
    float v = 16 * p + 0.5f;
    if (!(fabsf(v) < 16777216.0f)) return ceil_f(floor_f(v) / 16) - 0.5f;
    int32_t n = (int32_t)v;
    n -= (float)n > v;
    return (float)((n + 15) >> 4) - 0.5f;
}

// Four values at once: f4 holds x, y, u or v of the four corners, or
// {x0, x1, y0, y1} of an axis-aligned quad.
typedef float f4 __attribute__((vector_size(16)));
typedef int32_t i4 __attribute__((vector_size(16)));
typedef int64_t i2 __attribute__((vector_size(16)));

static inline int all_lanes(i4 mask) {
    i2 halves = (i2)mask;
    return (halves[0] & halves[1]) == -1;
}

static inline f4 fabs4(f4 x) { return (f4)((i4)x & 0x7FFFFFFF); }

// snap_unit lane by lane. Lanes outside the integer range (or not numbers)
// are cleared before the conversion and taken through snap_unit itself.
static inline f4 snap4(f4 p) {
    const f4 sixteen = {16, 16, 16, 16}, half = {0.5f, 0.5f, 0.5f, 0.5f};
    const f4 limit = {16777216.0f, 16777216.0f, 16777216.0f, 16777216.0f};
    f4 v = sixteen * p + half;
    i4 fits = fabs4(v) < limit;
    f4 in_range = (f4)((i4)v & fits);
    i4 n = __builtin_convertvector(in_range, i4);
    n += __builtin_convertvector(n, f4) > in_range;  // -1 where the cut went up
    f4 out = __builtin_convertvector((n + 15) >> 4, f4) - half;
    if (!all_lanes(fits))
        for (int i = 0; i < 4; i++)
            if (!fits[i]) out[i] = snap_unit(p[i]);
    return out;
}

// Differences along the edges from vertex 0 to vertices 1 and 2, as
// submitted: they give both the mirror test and the UV gradients.
typedef struct quad_edges {
    float x1, x2, y1, y2;
    float u1, u2, v1, v2;
} quad_edges;

static quad_edges vertex_edges(const quad_vertex *v) {
    return {v[1].x - v[0].x, v[2].x - v[0].x, v[1].y - v[0].y, v[2].y - v[0].y,
            v[1].u - v[0].u, v[2].u - v[0].u, v[1].v - v[0].v, v[2].v - v[0].v};
}

typedef struct uv_gradient {
    float dudx, dudy, dvdx, dvdy;
} uv_gradient;

// The UV gradients over the screen; 0 for a degenerate quad (corners on one
// line), which stays as submitted.
static inline int gradient_of(const quad_edges *e, uv_gradient *g) {
    float d = e->x1 * e->y2 - e->y1 * e->x2;
    if (fabsf(d) < 0.000001f) return 0;
    g->dudx = (e->y2 * e->u1 - e->y1 * e->u2) / d;
    g->dudy = (e->x1 * e->u2 - e->x2 * e->u1) / d;
    g->dvdx = (e->y2 * e->v1 - e->y1 * e->v2) / d;
    g->dvdy = (e->x1 * e->v2 - e->x2 * e->v1) / d;
    return 1;
}

// Snaps the four corners and moves their UVs along the gradient, measured
// from the submitted vertex 0.
static void snap(quad_vertex *v, const uv_gradient *g) {
    float x0 = v[0].x, y0 = v[0].y, u0 = v[0].u, v0 = v[0].v;
    f4 x = snap4((f4){v[0].x, v[1].x, v[2].x, v[3].x}), y = snap4((f4){v[0].y, v[1].y, v[2].y, v[3].y});
    f4 u = (u0 + (x - x0) * g->dudx) + (y - y0) * g->dudy;
    f4 t = (v0 + (x - x0) * g->dvdx) + (y - y0) * g->dvdy;
    for (int i = 0; i < 4; i++) {
        v[i].u = u[i];
        v[i].v = t[i];
        v[i].x = x[i];
        v[i].y = y[i];
    }
}

// The texture-space size the mirror test works in; 0 when there is none.
static inline int texture_size(const frame_list *list, const quad_batch *b, float *w, float *h) {
    if (!b->texture) return 0;
    const gfx_texture *t = &list->textures[b->texture];
    *w = b->texel_coords ? 1.0f : (float)t->width;
    *h = b->texel_coords ? 1.0f : (float)t->height;
    return *w > 0 && *h > 0;
}

// The UV rectangle r (min u, min v, max u, max v) with the edges of a
// mirrored quad moved onto whole texels.
static inline void rect_fix(const frame_list *list, const quad_batch *b, const quad_edges *e, float r[4]) {
    float w, h;
    if (!texture_size(list, b, &w, &h)) return;
    if (gradient_negative(e->x1, e->x2, e->u1, e->u2)) seam_fix(w, &r[0], &r[2]);
    if (gradient_negative(e->y1, e->y2, e->v1, e->v2)) seam_fix(h, &r[1], &r[3]);
}

static void quad_rect(const frame_list *list, quad_vertex *v, const quad_batch *b, const quad_edges *e) {
    float r[4] = {minf4(v[0].u, v[1].u, v[2].u, v[3].u), minf4(v[0].v, v[1].v, v[2].v, v[3].v),
                  maxf4(v[0].u, v[1].u, v[2].u, v[3].u), maxf4(v[0].v, v[1].v, v[2].v, v[3].v)};
    rect_fix(list, b, e, r);
    for (int i = 0; i < 4; i++) memcpy(v[i].rect, r, sizeof r);
}

// Equal first 24 bytes and scissor: the quad joins the batch.
static inline int same_state(const quad_batch *a, const quad_batch *b) {
    return memcmp(a, b, 24) == 0 && memcmp(a->scissor, b->scissor, sizeof a->scissor) == 0;
}

// The state the next quad carries, in batch form (first vertex and count 0),
// with the texel flag its texture has now.
static inline const quad_batch *quad_state(void) {
    quad_batch *b = &s_rs.quad;
    if (b->texture) b->texel_coords = (uint8_t)ks_gfx_texel_coords(b->texture);
    return b;
}

// The room for the next quad's four vertices at the end of the list.
static inline quad_vertex *quad_room(frame_list *list) {
    if (list->vertex_count + 4 > list->vertex_capacity) ks_gfx_reserve_quad(list);
    return list->vertices + list->vertex_count;
}

// Counts the quad just written at the end of the list into the last batch
// when its state is equal, else into a new one.
static inline void batch_add(frame_list *list, const quad_batch *b) {
    quad_batch *last = list->batch_count ? &list->batches[list->batch_count - 1] : nullptr;
    // A quad after the screen-copy request never joins a batch before it:
    // it would be drawn into the copied picture.
    if (list->copy_requested && list->copy_batch == list->batch_count) last = nullptr;
    if (last && same_state(last, b)) {
        last->quad_count++;
    } else {
        ks_gfx_reserve_batch(list);
        quad_batch *n = &list->batches[list->batch_count++];
        *n = *b;
        n->first_vertex = list->vertex_count;
        n->quad_count = 1;
    }
    list->vertex_count += 4;
}

// Completes the four corners the entry point wrote into the quad's room.
static void push_quad(frame_list *list, quad_vertex *v) {
    const quad_batch *b = quad_state();
    quad_edges e = vertex_edges(v);
    quad_rect(list, v, b, &e);
    uv_gradient g;
    if (gradient_of(&e, &g)) snap(v, &g);
    batch_add(list, b);
}

static inline float depth_map(float *z) {
    *z = (1.0f + *z) * 0.5f;
    return *z;
}

// The rectangle (rect) is filled in by push_quad.
static inline void vertex_set(quad_vertex *v, float x, float y, float z, uint32_t colour, float u, float t) {
    v->x = x;
    v->y = y;
    v->z = z;
    v->colour = colour;
    v->u = u;
    v->v = t;
}

// ---- axis-aligned quads ----
//
// The corners (x0, y0), (x1, y0), (x0, y1), (x1, y1) with the UV corners
// alike. Their results are those of the four-corner path: every edge value is
// the same expression on the same submitted numbers, a column (row) of
// corners snaps to one x (y), and the corners are worked on at once, lane by
// lane, with the same single-precision operations in the same order.

// Positions {x0, x1, y0, y1} and texture coordinates {u0, u1, v0, v1}, and
// their differences from corner 0 along the edges to corners 1 and 2:
// {x0 - x0, x1 - x0, y0 - y0, y1 - y0} (edge x2, x1, y1, y2 of quad_edges)
// and {u0 - u0, u1 - u0, v0 - v0, v1 - v0} (u2, u1, v1, v2).
typedef struct axis_quad {
    f4 p, t;
    f4 dp, dt;
} axis_quad;

static inline axis_quad axis_quad_of(f4 p, f4 t) {
    return {p, t, p - __builtin_shufflevector(p, p, 0, 0, 2, 2), t - __builtin_shufflevector(t, t, 0, 0, 2, 2)};
}

// gradient_negative for x (lane 0) and y (lane 1): t / d on the longer edge
// out of corner 0. Opposite signs are the only way to a negative quotient,
// so the quotient alone decides.
static inline i4 axis_mirrored(const axis_quad *q) {
    f4 to1 = __builtin_shufflevector(q->dp, q->dt, 1, 2, 5, 6);  // {x1, y1, u1, v1} of quad_edges
    f4 to2 = __builtin_shufflevector(q->dp, q->dt, 0, 3, 4, 7);  // {x2, y2, u2, v2}
    i4 first = fabs4(to1) > fabs4(to2);
    f4 longer = __builtin_shufflevector(first, first, 0, 1, 0, 1) ? to1 : to2;  // {d, d, t, t}
    return __builtin_shufflevector(longer, longer, 2, 3, 2, 3) / longer < 0;
}

// The UV rectangle {min u, min v, max u, max v} with the mirrored edges moved
// onto whole texels (rect_fix, with the mirror test made first: the texture
// matters only then).
static f4 axis_rect(const frame_list *list, const quad_batch *b, const axis_quad *q) {
    f4 at0 = __builtin_shufflevector(q->t, q->t, 0, 2, 0, 2), at1 = __builtin_shufflevector(q->t, q->t, 1, 3, 1, 3);
    f4 lo = at1 < at0 ? at1 : at0, hi = at1 > at0 ? at1 : at0;  // min2, max2
    f4 r = __builtin_shufflevector(lo, hi, 0, 1, 6, 7);
    i4 mirrored = axis_mirrored(q);
    float w, h;
    if (!((i2)mirrored)[0] || !texture_size(list, b, &w, &h)) return r;  // lanes 0 and 1 both clear
    float fixed[4] = {r[0], r[1], r[2], r[3]};
    if (mirrored[0]) seam_fix(w, &fixed[0], &fixed[2]);
    if (mirrored[1]) seam_fix(h, &fixed[1], &fixed[3]);
    return (f4){fixed[0], fixed[1], fixed[2], fixed[3]};
}

// gradient_of on the axis quad's edges: {du/dx, du/dy, dv/dx, dv/dy}, each
// (a * b - c * e) / d with the four-corner path's operands.
static inline int axis_gradient(const axis_quad *q, f4 *g) {
    f4 dp = q->dp, dt = q->dt;
    float d = dp[1] * dp[3] - dp[2] * dp[0];
    if (fabsf(d) < 0.000001f) return 0;
    f4 a = __builtin_shufflevector(dp, dp, 3, 1, 3, 1), b = __builtin_shufflevector(dt, dt, 1, 0, 2, 3);
    f4 c = __builtin_shufflevector(dp, dp, 2, 0, 2, 0), e = __builtin_shufflevector(dt, dt, 0, 1, 3, 2);
    *g = (a * b - c * e) / d;
    return 1;
}

// The corners' positions by column and row ({x0, x1, y0, y1}) and their u
// and v by corner.
typedef struct axis_corners {
    f4 p, u, v;
} axis_corners;

static inline void axis_as_submitted(const axis_quad *q, axis_corners *c) {
    c->p = q->p;
    c->u = __builtin_shufflevector(q->t, q->t, 0, 1, 0, 1);
    c->v = __builtin_shufflevector(q->t, q->t, 2, 2, 3, 3);
}

// uv0 + (x - x0) d(uv)/dx + (y - y0) d(uv)/dy for the four corners.
static inline void axis_snap(const axis_quad *q, f4 g, axis_corners *c) {
    c->p = snap4(q->p);
    f4 d = c->p - __builtin_shufflevector(q->p, q->p, 0, 0, 2, 2);
    f4 dx = __builtin_shufflevector(d, d, 0, 1, 0, 1), dy = __builtin_shufflevector(d, d, 2, 2, 3, 3);
    c->u = (q->t[0] + dx * g[0]) + dy * g[1];
    c->v = (q->t[2] + dx * g[2]) + dy * g[3];
}

// One corner: position, depth and colour; u, v and the first half of the
// rectangle; the second half.
static inline void corner_store(quad_vertex *v, f4 xyzc, f4 uvr, f4 rect) {
    static_assert(offsetof(quad_vertex, u) == 16 && offsetof(quad_vertex, rect) == 24, "quad_vertex layout");
    memcpy((char *)v, &xyzc, 16);
    memcpy((char *)v + 16, &uvr, 16);
    memcpy((char *)v + 32, (const char *)&rect + 8, 8);
}

// Corner i lies in column i & 1 and row i >> 1.
static inline void axis_store(quad_vertex *v, const axis_corners *c, float z, uint32_t colour, f4 r) {
    float colour_bits;
    memcpy(&colour_bits, &colour, 4);
    f4 zc = {z, colour_bits, z, colour_bits};
    f4 uv01 = __builtin_shufflevector(c->u, c->v, 0, 4, 1, 5);  // u0, v0, u1, v1
    f4 uv23 = __builtin_shufflevector(c->u, c->v, 2, 6, 3, 7);
    corner_store(&v[0], __builtin_shufflevector(c->p, zc, 0, 2, 4, 5), __builtin_shufflevector(uv01, r, 0, 1, 4, 5), r);
    corner_store(&v[1], __builtin_shufflevector(c->p, zc, 1, 2, 4, 5), __builtin_shufflevector(uv01, r, 2, 3, 4, 5), r);
    corner_store(&v[2], __builtin_shufflevector(c->p, zc, 0, 3, 4, 5), __builtin_shufflevector(uv23, r, 0, 1, 4, 5), r);
    corner_store(&v[3], __builtin_shufflevector(c->p, zc, 1, 3, 4, 5), __builtin_shufflevector(uv23, r, 2, 3, 4, 5), r);
}

static void push_axis_quad(f4 p, f4 t, float z, uint32_t colour) {
    frame_list *list = ks_gfx_list();
    axis_quad q = axis_quad_of(p, t);
    const quad_batch *b = quad_state();
    f4 r = axis_rect(list, b, &q);
    axis_corners c;
    f4 g;
    if (axis_gradient(&q, &g)) axis_snap(&q, g, &c);
    else axis_as_submitted(&q, &c);
    axis_store(quad_room(list), &c, z, colour, r);
    batch_add(list, b);
}

// ---- entry points ----

void ps2SeqsRenderQuad_A(Sprite *s, uint32_t colour) {
    float z = depth_map(&s->v[0].z);
    frame_list *list = ks_gfx_list();
    quad_vertex *v = quad_room(list);
    for (int i = 0; i < 4; i++) vertex_set(&v[i], s->v[i].x, s->v[i].y, z, colour, s->t[i].s, s->t[i].t);
    push_quad(list, v);
}

void ps2SeqsRenderQuad_A2(Sprite *s, uint32_t colour) {
    float z = depth_map(&s->v[0].z);
    push_axis_quad((f4){s->v[0].x, s->v[3].x, s->v[0].y, s->v[3].y}, (f4){s->t[0].s, s->t[3].s, s->t[0].t, s->t[3].t},
                   z, colour);
}

void ps2SeqsRenderQuad_Ax(corner_quad *q) {
    float z = depth_map(&q->z);
    push_axis_quad((f4){q->x0, q->x1, q->y0, q->y1}, (f4){q->u0, q->u1, q->v0, q->v1}, z, q->colour);
}

void ps2SeqsRenderQuad_B(Quad *q, uint32_t colour) {
    float z = depth_map(&q->v[0].z);
    frame_list *list = ks_gfx_list();
    quad_vertex *v = quad_room(list);
    for (int i = 0; i < 4; i++) vertex_set(&v[i], q->v[i].x, q->v[i].y, z, colour, 0, 0);
    push_quad(list, v);
}

void xb_DrawColoredQuad(colour_rect *r) {
    float z = depth_map(&r->z);
    push_axis_quad((f4){r->x0, r->x1, r->y0, r->y1}, (f4){0, 0, 0, 0}, z, r->colour);
}

// ---- small host calls ----

void xb_SetViewportRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    frame_list *list = ks_gfx_list();
    list->viewport[0] = left;
    list->viewport[1] = top;
    list->viewport[2] = right;
    list->viewport[3] = bottom;
}

void ks_video_set_offset(int32_t x, int32_t y) {
    ks_gfx_list()->offset_x = x;
    ks_gfx_list()->offset_y = y;
}

void flmatMakeViewport(MTX *m, int32_t x, int32_t y, int32_t w, int32_t h, float near_, float far_) {
    memset(m, 0, sizeof *m);
    m->m._11 = (float)w * 0.5f;
    m->m._22 = -(float)h * 0.5f;
    m->m._33 = far_ - near_;
    m->m._41 = (float)(x + w / 2);
    m->m._42 = (float)(y + h / 2);
    m->m._43 = near_;
    m->m._44 = 1;
}

void xb_MatrixIdentity(MTX *m) {
    memset(m, 0, sizeof *m);
    m->m._11 = m->m._22 = m->m._33 = m->m._44 = 1;
}

int32_t flLogOut(const char *format, ...) {
    char text[2048];
    va_list ap;
    va_start(ap, format);
    vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    size_t n = strlen(format);
    int newline = n > 0 && format[n - 1] != '\n';
    fprintf(stderr, "game: %s%s", text, newline ? "\n" : "");
    return 1;
}
