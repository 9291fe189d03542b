// Render states and quad submission: pixel snapping, the mirrored-quad seam
// fix, batching, the state codes, untextured runs, the viewport matrix and
// the game's log line.
#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

#include <string>

#include "render/ks_gfx.h"
#include "render/ks_render_state.h"
#include "Source/Game/njdp2d.h"

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

namespace {

// Submits quads through the game's drawing calls and checks the vertices and batches that reach
// the shared frame list. Each test starts with the texture handles released and the graphics state
// initialised again, then sets states, submits, and reads the list back. A quad adds four vertices
// and joins the last batch while the state stays the same, so a batch shows the states in force
// when its quads were submitted. The rectangle and UV helpers cover the two-corner entry points;
// the four-corner ones are called directly.
class Submit : public testing::Test {
  protected:
    void SetUp() override {
        // Handles outlive a test, so whatever an earlier one created is released here.
        // RenderStates relies on this: it expects its fifth and seventh textures to get handles 5
        // and 7.
        for (uint32_t h = 1; h < KS_TEX_SLOTS; h++) flReleaseTextureHandle(h);
        ks_gfx_init();
    }
    frame_list *list() { return ks_gfx_list(); }
    // Needs at least one batch, since a count of 0 would index before the array. The result refers
    // into the list, so copy it if more quads will follow.
    const quad_batch &last_batch() { return list()->batches[list()->batch_count - 1]; }
};

// An RGBA texture of w x h; attribute 7 makes its UVs texels.
uint32_t make_texture(int32_t w, int32_t h, uint32_t attribute = 1) {
    // No pixel data is set. These tests use the size, for texel arithmetic, and the handle.
    plContext c = {};
    c.width = w;
    c.height = h;
    c.pitch = w * 4;
    c.bitdepth = 4;
    c.pixelformat = {8, 16, 255, 8, 8, 255, 8, 0, 255, 8, 24, 255};
    return flCreateTextureHandle(&c, attribute);
}

// Two opposite corners at z 0 and one colour, with no UVs.
void rect_quad(float x0, float y0, float x1, float y1, uint32_t colour = 0xFFFFFFFFu) {
    colour_rect r = {x0, y0, 0, x1, y1, 0, colour};
    xb_DrawColoredQuad(&r);
}

// Passing u0 greater than u1, or v0 greater than v1, gives a mirrored quad.
void uv_quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
    corner_quad q = {x0, y0, 0, x1, y1, 0, u0, v0, u1, v1, 0xFFFFFFFFu};
    ps2SeqsRenderQuad_Ax(&q);
}

}  // namespace

TEST_F(Submit, SnapsToPixelCentres) {
    rect_quad(10.0f, 4.0f, 20.0f, 8.0f);
    const quad_vertex *v = list()->vertices;
    // A whole coordinate moves back half a unit, 10 to 9.5 and 20 to 19.5.
    EXPECT_EQ(v[0].x, 9.5f);
    EXPECT_EQ(v[1].x, 19.5f);
    EXPECT_EQ(v[0].y, 3.5f);
    EXPECT_EQ(v[3].y, 7.5f);
    rect_quad(10.04f, 0, 20.0f, 8.0f);
    // 10.04 goes up to the next centre, 10.5, although 10 went down to 9.5. Vertex 4 is the first
    // corner of the second quad.
    EXPECT_EQ(list()->vertices[4].x, 10.5f);
    // Depth is mapped as (z + 1) / 2, so a submitted 0 becomes 0.5.
    EXPECT_EQ(list()->vertices[4].z, 0.5f);

    // UVs follow the quad's gradient: 0.1 a unit across, 0.25 down.
    uv_quad(10, 0, 20, 4, 0, 0, 1, 1);
    // The pointer is taken again after submitting, because the array may move when it grows. Two
    // quads came before, hence 8.
    v = list()->vertices + 8;
    // Both axes moved by -0.5 units, so u shifts by -0.5 * 0.1 = -0.05 and v by -0.5 * 0.25 =
    // -0.125. Without this shift the texture would slide against the snapped corners.
    EXPECT_FLOAT_EQ(v[0].u, -0.05f);
    EXPECT_FLOAT_EQ(v[1].u, 0.95f);
    EXPECT_FLOAT_EQ(v[0].v, -0.125f);
    EXPECT_FLOAT_EQ(v[3].v, 0.875f);
    // The rectangle is the submitted one.
    EXPECT_EQ(v[0].rect[0], 0.0f);
    // rect holds u low, v low, u high, v high, and it keeps the values from before the half-unit
    // shift.
    EXPECT_EQ(v[3].rect[2], 1.0f);

    // A degenerate quad (all corners on one line) stays as submitted.
    Quad line = {{{1.3f, 1.3f, 0}, {2.3f, 2.3f, 0}, {3.3f, 3.3f, 0}, {4.3f, 4.3f, 0}}};
    ps2SeqsRenderQuad_B(&line, 0xFF0000FFu);
    // Snapping would have moved 1.3 to a pixel centre, so equality with the input shows that this
    // quad skipped it.
    v = list()->vertices + 12;
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(v[i].x, line.v[i].x);
        EXPECT_EQ(v[i].y, line.v[i].y);
    }
}

TEST_F(Submit, MirroredQuadNearSeamKeepsWholeTexels) {
    uint32_t t = make_texture(100, 100);
    flSetRenderState(FLRENDER_TEXSTAGE0, t);
    ps2SeqsRenderQuadInit_A();
    struct { float lo; bool fixed; } cases[] = {{0.1032f, true}, {0.1066f, true}, {0.10321f, true}, {0.10659f, true},
                                                {0.1040f, false}, {0.1060f, false}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.lo);
        uint32_t first = list()->vertex_count;
        // Mirrored across x: u falls as x rises, 10 texels over 10 units.
        uv_quad(10, 10, 20, 20, c.lo + 0.1f, 0.2f, c.lo, 0.3f);
        const quad_vertex &v = list()->vertices[first];
        if (c.fixed) {
            // For 0.1032, ceil(10.32) is 11, so the rectangle becomes 0.11 to 0.21: it keeps its
            // width of 10 texels and starts on a texel edge.
            float a = ceilf(100 * c.lo);
            EXPECT_FLOAT_EQ(v.rect[0], a / 100);
            EXPECT_FLOAT_EQ(v.rect[2], (a + 10) / 100);
        } else {
            EXPECT_EQ(v.rect[0], c.lo);
            EXPECT_EQ(v.rect[2], c.lo + 0.1f);
        }
        EXPECT_EQ(v.rect[1], 0.2f);  // v is not mirrored
    }
    // Not mirrored: the same fraction is left alone.
    uv_quad(10, 10, 20, 20, 0.1032f, 0.2f, 0.2032f, 0.3f);
    EXPECT_EQ(list()->vertices[list()->vertex_count - 4].rect[0], 0.1032f);
}

// Words equal, or both not a number (whose sign and payload the arithmetic
// does not fix).
bool same_words(const void *a, const void *b, size_t words) {
    // Comparing bits rather than values makes 0 and -0 differ, which the signed-zero case below
    // depends on. memcpy reads the words without breaking the aliasing rules.
    for (size_t i = 0; i < words; i++) {
        float x, y;
        memcpy(&x, (const char *)a + 4 * i, 4);
        memcpy(&y, (const char *)b + 4 * i, 4);
        if (memcmp(&x, &y, 4) != 0 && !(isnan(x) && isnan(y))) return false;
    }
    return true;
}

// The axis-aligned entry points work the four corners out together; they
// must give exactly what the four-corner entry points give for the same
// corners, in every texture mode and at the edges of the arithmetic.
TEST_F(Submit, AxisEntryPointsMatchTheFourCornerPath) {
    uint32_t plain = make_texture(100, 64), texels = make_texture(32, 32, 7);
    struct { float x0, y0, x1, y1, u0, v0, u1, v1; } cases[] = {
        {10, 4, 34, 28, 0, 0, 1, 1},
        {10.04f, 3.97f, 20.51f, 8.02f, 0.25f, 0.5f, 0.75f, 0.625f},
        {10.03125f, 7.96875f, 20.46875f, 8.03125f, 0, 0, 1, 1},  // halfway between sixteenths
        {10, 10, 20, 20, 0.2032f, 0.2f, 0.1032f, 0.3f},    // mirrored in x near a seam
        {10, 20, 20, 10, 0.2f, 0.1925f, 0.3f, 0.3f},       // mirrored in y near a seam
        {10, 10, 20, 20, 12.32f, 3, 2.32f, 13},            // texel coordinates, mirrored
        {-37.3f, -0.49f, -5.5f, 600.7f, -1, 2, 3, -4},
        {10, 10, 10, 20, 0, 0, 1, 1},                     // degenerate: stays as submitted
        {3e7f, 10, 3.0000002e7f, 20, 0, 0, 1, 1},         // beyond the integer snapping range
        {10, -1.5e8f, 20, 3e9f, 0, 0, 1, 1},
        {1048575.97f, -1048576, 1048600, -1048500.5f, 0, 0, 1, 1},
        {10, 10, INFINITY, 20, 0, 0, 1, 1},
        {10, NAN, 20, 20, 0, 0, 1, 1},
        {10, 10, 20, 20, NAN, 0, -INFINITY, 1},
        {-0.0f, 0.0f, 8, -0.0f, -0.0f, 0, 0, -0.0f},
    };
    // Covers normalised UVs, texel UVs, a textured run with texture 0, and an untextured run while
    // a texture is set.
    struct { uint32_t texture; bool textured; } modes[] = {{plain, true}, {texels, true}, {0, true}, {plain, false}};
    for (auto &m : modes) {
        flSetRenderState(FLRENDER_TEXSTAGE0, m.texture ? m.texture : 0xFFFF);
        if (m.textured) ps2SeqsRenderQuadInit_A();
        else ps2SeqsRenderQuadInit_B();
        for (auto &c : cases) {
            SCOPED_TRACE(testing::Message() << "texture " << m.texture << " textured " << m.textured << " x0 " << c.x0
                                            << " y0 " << c.y0 << " u0 " << c.u0);
            // Empties the list so that each case's five quads start at vertex 0 and batch 0. The
            // states set outside this loop have to survive the call.
            ks_gfx_frame_done();
            // Only the first corner has a depth other than 0. The two-corner forms give the same
            // 0.25 first, so the comparison also checks which corner's depth is used.
            Sprite corners = {{{c.x0, c.y0, 0.25f}, {c.x1, c.y0, 0}, {c.x0, c.y1, 0}, {c.x1, c.y1, 0}},
                              {{c.u0, c.v0}, {c.u1, c.v0}, {c.u0, c.v1}, {c.u1, c.v1}}, 0};
            // A2 writes the mapped depth back into its Sprite, so it gets its own copy, made
            // before any call can alter the corners.
            Sprite two = corners;
            // Read as a float, 0x80FF4020 is an ordinary number, so same_words compares it bit for
            // bit. 0xFFFFFFFF would read as NaN and match any other NaN.
            corner_quad q = {c.x0, c.y0, 0.25f, c.x1, c.y1, 0, c.u0, c.v0, c.u1, c.v1, 0x80FF4020u};
            colour_rect r = {c.x0, c.y0, 0.25f, c.x1, c.y1, 0, 0x80FF4020u};
            Quad plain_corners = {{corners.v[0], corners.v[1], corners.v[2], corners.v[3]}};
            ps2SeqsRenderQuad_A(&corners, 0x80FF4020u);
            ps2SeqsRenderQuad_A2(&two, 0x80FF4020u);
            ps2SeqsRenderQuad_Ax(&q);
            ps2SeqsRenderQuad_B(&plain_corners, 0x80FF4020u);
            xb_DrawColoredQuad(&r);
            const quad_vertex *v = list()->vertices;
            // Forty words are one quad: four vertices of ten words each. The quads lie in call
            // order, A at 0, A2 at 4, Ax at 8, B at 12 and the rectangle at 16.
            EXPECT_TRUE(same_words(&v[4], &v[0], 40)) << "A2";
            EXPECT_TRUE(same_words(&v[8], &v[0], 40)) << "Ax";
            // The rectangle is compared with B rather than A, as neither of these two carries UVs.
            EXPECT_TRUE(same_words(&v[16], &v[12], 40)) << "coloured rectangle";
            // One state throughout: a single batch of five quads.
            ASSERT_EQ(list()->batch_count, 1u);
            EXPECT_EQ(list()->batches[0].quad_count, 5u);
        }
    }
}

TEST_F(Submit, Batching) {
    uint32_t a = make_texture(8, 8), b = make_texture(8, 8);
    ps2SeqsRenderQuadInit_A();
    flSetRenderState(FLRENDER_TEXSTAGE0, a);
    rect_quad(0, 0, 8, 8);
    rect_quad(8, 0, 16, 8);
    ASSERT_EQ(list()->batch_count, 1u);
    EXPECT_EQ(list()->batches[0].quad_count, 2u);
    EXPECT_EQ(list()->batches[0].texture, a);
    flSetRenderState(FLRENDER_TEXSTAGE0, b);
    rect_quad(0, 0, 8, 8);
    flSetRenderState(FLRENDER_TEXSTAGE0, a);
    rect_quad(0, 0, 8, 8);
    // Going back to texture a opens a third batch. A quad can join only the last batch, since
    // joining an earlier one would change the drawing order.
    ASSERT_EQ(list()->batch_count, 3u);
    // Three quads of four vertices come before it.
    EXPECT_EQ(list()->batches[2].first_vertex, 12u);
    EXPECT_EQ(list()->batches[2].quad_count, 1u);
    const int16_t whole[4] = {0, 0, 640, 480};
    EXPECT_EQ(memcmp(list()->batches[2].scissor, whole, sizeof whole), 0);

    ks_gfx_frame_done();
    EXPECT_EQ(list()->vertex_count, 0u);
    EXPECT_EQ(list()->batch_count, 0u);
    // Emptying the list keeps its arrays. 4096 vertices hold 1024 quads, so the loop below goes
    // one quad and one batch past both limits.
    EXPECT_EQ(list()->vertex_capacity, 4096u);
    EXPECT_EQ(list()->batch_capacity, 256u);
    // 1025 quads in 257 batches: both arrays double once.
    for (int i = 0; i < 1025; i++) {
        // The texture changes every fourth quad: a at 0, b at 4, a at 8. The last change, at 1024,
        // opens batch 257 for a single quad.
        if (i % 4 == 0) flSetRenderState(FLRENDER_TEXSTAGE0, i % 8 ? b : a);
        rect_quad(0, 0, 4, 4);
    }
    EXPECT_EQ(list()->vertex_count, 4100u);
    EXPECT_EQ(list()->batch_count, 257u);
    EXPECT_EQ(list()->vertex_capacity, 8192u);
    EXPECT_EQ(list()->batch_capacity, 512u);
}

TEST_F(Submit, NoBatchReachesAcrossTheScreenCopy) {
    rect_quad(0, 0, 8, 8);
    ks_gfx_copy_screen(0, 0, 383, 223);
    rect_quad(8, 0, 16, 8);  // the same state, after the copy point
    rect_quad(16, 0, 24, 8);
    ASSERT_EQ(list()->batch_count, 2u);
    // copy_batch is the index of the first batch after the copy. Had the second quad joined batch
    // 0, it would be drawn before the copy and show up in it.
    EXPECT_EQ(list()->copy_batch, 1u);
    EXPECT_EQ(list()->batches[0].quad_count, 1u);
    EXPECT_EQ(list()->batches[1].quad_count, 2u);
    EXPECT_EQ(list()->batches[1].first_vertex, 4u);
}

TEST_F(Submit, RenderStates) {
    uint32_t t5 = 0, t7 = 0;
    for (uint32_t h = 1; h <= 7; h++) {
        uint32_t got = make_texture(4, 4);
        if (h == 5) t5 = got;
        if (h == 7) t7 = got;
    }
    ASSERT_EQ(t5, 5u);
    ASSERT_EQ(t7, 7u);
    // Leaves 6 as a handle that was valid once, for the check below that selecting it changes
    // nothing.
    flReleaseTextureHandle(6);
    ps2SeqsRenderQuadInit_A();
    // Submits a quad so that the current states reach a batch, and returns that batch by value, so
    // later submissions cannot alter it.
    auto state = [&]() {
        rect_quad(0, 0, 4, 4);
        return last_batch();
    };

    // Start-up values.
    quad_batch b = state();
    EXPECT_EQ(b.blend, 1);
    EXPECT_EQ(b.src_factor, KS_FACTOR_SRC_ALPHA);
    EXPECT_EQ(b.dst_factor, KS_FACTOR_INV_SRC_ALPHA);
    EXPECT_EQ(b.depth_func, 3);
    EXPECT_EQ(b.depth_write, 1);
    EXPECT_EQ(b.point, 1);
    EXPECT_EQ(b.alpha_test, 0);
    EXPECT_EQ(b.alpha_func, 7);
    EXPECT_EQ(b.texture, 0);  // a textured run without a texture draws untextured
    EXPECT_EQ(b.colour_op, KS_OP_VERTEX);

    flSetRenderState(FLRENDER_TEXSTAGE0, 0x00030005);
    // The low half of the value picks the texture and the high half the palette: 0x00030005 is
    // texture 5 with palette 3. A high half of 0, as in the next call, keeps the palette already
    // set.
    b = state();
    EXPECT_EQ(b.texture, 5);
    EXPECT_EQ(b.palette, 3);
    EXPECT_EQ(b.colour_op, KS_OP_MODULATE);
    flSetRenderState(FLRENDER_TEXSTAGE0, 0x00000007);
    b = state();
    EXPECT_EQ(b.texture, 7);
    EXPECT_EQ(b.palette, 3);
    flSetRenderState(FLRENDER_TEXSTAGE0, 6);  // not in use
    EXPECT_EQ(state().texture, 7);
    flSetRenderState(FLRENDER_TEXSTAGE1, 0x00090005);  // palette only
    b = state();
    EXPECT_EQ(b.texture, 7);
    EXPECT_EQ(b.palette, 9);

    flSetRenderState(FLRENDER_ALPHABLENDMODE, 0x32);
    b = state();
    // The low nibble sets the source factor and the high nibble the destination: in 0x32, 2 gives
    // factor 4 and 3 gives factor 5. A nibble that names no factor leaves its side as it was, so
    // 0x1B changes the destination alone.
    EXPECT_EQ(b.src_factor, 4);
    EXPECT_EQ(b.dst_factor, 5);
    flSetRenderState(FLRENDER_ALPHABLENDMODE, 0x1B);
    b = state();
    EXPECT_EQ(b.src_factor, 4);  // nibble 11 is no factor
    EXPECT_EQ(b.dst_factor, 1);
    flSetRenderState(FLRENDER_ALPHABLENDMODE, 0x86);
    b = state();
    EXPECT_EQ(b.src_factor, KS_FACTOR_SRC_COLOUR);
    EXPECT_EQ(b.dst_factor, KS_FACTOR_DST_COLOUR);
    flSetRenderState(FLRENDER_ALPHABLENDMODE, 0xA2);
    b = state();
    EXPECT_EQ(b.src_factor, 4);
    EXPECT_EQ(b.dst_factor, KS_FACTOR_DST_COLOUR);  // nibble 10 is no factor either

    flSetRenderState(FLRENDER_TEXTUREFILTER, 0);
    EXPECT_EQ(state().point, 1);  // bit 16 was already clear
    // The filter follows changes of bit 16, so it has to be set before clearing it can turn point
    // sampling off.
    flSetRenderState(FLRENDER_TEXTUREFILTER, 0x10000);
    EXPECT_EQ(state().point, 1);
    flSetRenderState(FLRENDER_TEXTUREFILTER, 0);
    EXPECT_EQ(state().point, 0);

    flSetRenderState(FLRENDER_BLENDOPE, 0x400);
    EXPECT_EQ(state().blend_op, 1);
    // 0xC00 has both operation bits set and leaves the operation at 1.
    flSetRenderState(FLRENDER_BLENDOPE, 0xC00);
    EXPECT_EQ(state().blend_op, 1);
    flSetRenderState(FLRENDER_BLENDOPE, 0x800);
    EXPECT_EQ(state().blend_op, 2);

    flSetRenderState(FLRENDER_ALPHATEST, 4);
    b = state();
    EXPECT_EQ(b.alpha_test, 1);
    EXPECT_EQ(b.alpha_func, 4);
    // Function 7 switches the test off instead of being stored as a comparison to run.
    flSetRenderState(FLRENDER_ALPHATEST, 7);
    EXPECT_EQ(state().alpha_test, 0);
    flSetRenderState(FLRENDER_ALPHAREF, 0x180);
    // Only the low byte of the reference is kept: 0x180 becomes 0x80.
    EXPECT_EQ(state().alpha_ref, 0x80);

    // 5 and 0 both give operation 1. The repeated 1 at the end shows that operation 4 comes back
    // afterwards.
    struct { uint32_t value; uint8_t op; } ops[] = {{1, 4}, {2, 7}, {5, 1}, {0, 1}, {1, 4}};
    for (auto &o : ops) {
        flSetRenderState(FLRENDER_TEXOPE0, o.value);
        EXPECT_EQ(state().colour_op, o.op) << o.value;
    }

    flSetRenderState(FLRENDER_TEXTUREADDRESSING, 0x20000);
    EXPECT_EQ(state().address_u, KS_ADDRESS_CLAMP);
    flSetRenderState(FLRENDER_TEXTUREADDRESSING, 0x40000);
    EXPECT_EQ(state().address_v, KS_ADDRESS_MIRROR);
    // With both bits set, mirroring wins over clamping.
    flSetRenderState(FLRENDER_TEXTUREADDRESSING, 0x60000);
    EXPECT_EQ(state().address_u, KS_ADDRESS_MIRROR);
    flSetRenderState(FLRENDER_TEXTUREADDRESSING, 0);
    EXPECT_EQ(state().address_u, KS_ADDRESS_WRAP);

    flSetRenderState(FLRENDER_ZOPE, 6);
    flSetRenderState(FLRENDER_ZWRITE, 0);
    flSetRenderState(FLRENDER_ALPHABLENDENABLE, 0);
    b = state();
    EXPECT_EQ(b.depth_func, 6);
    EXPECT_EQ(b.depth_write, 0);
    EXPECT_EQ(b.blend, 0);

    flSetRenderState(FLRENDER_BACKCOLOR, 0x12345678);
    // The clear colour belongs to the list, not to a batch, so no quad is needed to see it.
    EXPECT_EQ(list()->clear_colour, 0x12345678u);

    // Codes without effect, and codes above 109, change nothing a quad carries.
    b = state();
    for (uint32_t code : {0u, 3u, 12u, 21u, 93u, 98u, 110u, 200u, 0xFFFFFFFFu}) flSetRenderState(code, 0xFFFFFFFF);
    quad_batch after = state();
    // The two quads share a batch, so their quad counts differ. Comparing just the first 24 bytes
    // leaves that count out.
    EXPECT_EQ(memcmp(&after, &b, 24), 0);
    EXPECT_EQ(flSetRenderState(500, 1), 1);
}

// An untextured run hides the texture, its operations and its texel coordinates without forgetting
// them. The next textured run has them back with no state set again.
TEST_F(Submit, UntexturedRunInsideTexturedRun) {
    uint32_t t = make_texture(4, 4, 7);
    flSetRenderState(FLRENDER_TEXSTAGE0, t);
    flSetRenderState(FLRENDER_TEXOPE0, 2);
    ps2SeqsRenderQuadInit_A();
    rect_quad(0, 0, 4, 4);
    EXPECT_EQ(last_batch().texture, t);
    EXPECT_EQ(last_batch().colour_op, KS_OP_ADD);
    EXPECT_EQ(last_batch().alpha_op, KS_OP_MODULATE);
    EXPECT_EQ(last_batch().texel_coords, 1);

    ps2SeqsRenderQuadInit_B();
    rect_quad(0, 0, 4, 4);
    EXPECT_EQ(last_batch().texture, 0);
    EXPECT_EQ(last_batch().colour_op, KS_OP_VERTEX);
    EXPECT_EQ(last_batch().alpha_op, KS_OP_VERTEX);
    EXPECT_EQ(last_batch().texel_coords, 0);
    ps2SeqsRenderQuadEnd();

    ps2SeqsRenderQuadInit_A();
    rect_quad(0, 0, 4, 4);
    EXPECT_EQ(last_batch().texture, t);
    EXPECT_EQ(last_batch().colour_op, KS_OP_ADD);
    EXPECT_EQ(last_batch().alpha_op, KS_OP_MODULATE);
    EXPECT_EQ(list()->batch_count, 3u);

    // The same Sprite twice: its z is mapped again from the written-back value.
    Sprite s = {};
    s.v[0] = {0, 0, 0.5f};
    s.v[3] = {4, 4, 0};
    ps2SeqsRenderQuad_A2(&s, 0xFFFFFFFFu);
    // (0.5 + 1) / 2 is 0.75, and the second call maps that to (0.75 + 1) / 2 = 0.875. Callers that
    // reuse a Sprite must reset its depth.
    EXPECT_EQ(s.v[0].z, 0.75f);
    ps2SeqsRenderQuad_A2(&s, 0xFFFFFFFFu);
    EXPECT_EQ(s.v[0].z, 0.875f);
    // The last vertex also has 0.875 although its own corner gave 0: the first corner's depth is
    // used for the whole quad.
    EXPECT_EQ(list()->vertices[list()->vertex_count - 1].z, 0.875f);
}

TEST_F(Submit, ViewportOffsetMatrixAndLog) {
    xb_SetViewportRect(0, 0, 638, 447);
    ks_video_set_offset(8, 4);
    ks_gfx_copy_screen(0, 0, 383, 223);
    EXPECT_EQ(list()->viewport[2], 638);
    EXPECT_EQ(list()->viewport[3], 447);
    EXPECT_EQ(list()->offset_x, 8);
    EXPECT_EQ(list()->offset_y, 4);
    EXPECT_EQ(list()->copy_requested, 1u);
    EXPECT_EQ(list()->copy_rect[2], 383);

    MTX m;
    // Fills the matrix with junk so that an element the call fails to write cannot pass as 0.
    memset(&m, 0x7F, sizeof m);
    flmatMakeViewport(&m, 3, 5, 641, 447, 0.25f, 2.0f);
    // The scales use exact halves, 641 / 2 = 320.5 and 447 / 2 = 223.5, with y negated to turn it
    // over. The depth scale is 2 - 0.25 = 1.75.
    EXPECT_EQ(m.m._11, 320.5f);
    EXPECT_EQ(m.m._22, -223.5f);
    EXPECT_EQ(m.m._33, 1.75f);
    // The offsets use integer halves, 641 / 2 = 320 and 447 / 2 = 223, so the centre is half a
    // unit less than the scales suggest. Using 320.5 here would shift the picture.
    EXPECT_EQ(m.m._41, 3.0f + 320);
    EXPECT_EQ(m.m._42, 5.0f + 223);
    EXPECT_EQ(m.m._43, 0.25f);
    EXPECT_EQ(m.m._44, 1.0f);
    EXPECT_EQ(m.m._12, 0.0f);
    EXPECT_EQ(m.m._34, 0.0f);
    // The matrix still holds the viewport values, so the loop also proves that the old scales and
    // offsets are overwritten.
    xb_MatrixIdentity(&m);
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) EXPECT_EQ(m.a[r][c], r == c ? 1.0f : 0.0f);

    // A newline is added when the text lacks one and is not doubled when it has one. An empty text
    // gets the prefix alone.
    struct { const char *format; const char *want; } logs[] = {
        {"hello %d", "game: hello 7\n"},
        {"line\n", "game: line\n"},
        {"", "game: "},
    };
    for (auto &l : logs) {
        CaptureStderr();
        // The 7 is used by the first format only; printf-style formatting ignores extra arguments.
        EXPECT_EQ(flLogOut(l.format, 7), 1);
        EXPECT_EQ(GetCapturedStderr(), l.want) << l.format;
    }
}
