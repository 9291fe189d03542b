// The renderer contract without a device: the scale rule, the stored
// settings, null renderers, the show rectangle, the per-batch shading inputs,
// and the window path's decisions as pure functions.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "render/ks_render.h"
#include "render/ks_vk.h"

// Without a usable KS_SCALE, the scale is the largest whole number at which 640 x 480 still fits,
// held to 1 through 8. For 1920 x 1080 the width allows 3 but the height only 2, so the result is
// 2. A positive KS_SCALE overrides the fit, even in a 640 x 480 window, but is still capped at 8.
TEST(Contract, ScaleRule) {
    struct { const char *env; int32_t w, h, want; } cases[] = {
        {nullptr, 0, 0, 1},        // headless: no drawable
        {nullptr, 1280, 960, 2},   // the first window
        {nullptr, 1920, 1080, 2},  // limited by the height
        {nullptr, 639, 479, 1},    // smaller than the scene
        {nullptr, 8000, 8000, 8},  // held to 8
        {"0", 1280, 960, 2},       // not positive: the fit
        {"-1", 0, 0, 1},
        {"x", 1920, 1440, 3},
        {"9", 0, 0, 8},
        {"3", 640, 480, 3},
    };
    for (auto &c : cases) {
        if (c.env) setenv("KS_SCALE", c.env, 1);
        else unsetenv("KS_SCALE");
        EXPECT_EQ(ks_render_scale(c.w, c.h), c.want) << (c.env ? c.env : "unset") << " " << c.w << "x" << c.h;
    }
    // The environment is shared by the whole process, so a leftover value would change the scale
    // seen by later tests.
    unsetenv("KS_SCALE");
}

TEST(Contract, NullRendererAndStoredSettings) {
    char err[64] = "";
    uint8_t *px = nullptr;
    int32_t w = 0, h = 0;
    EXPECT_EQ(ks_render_kind(nullptr), 0);
    EXPECT_EQ(ks_render_present(nullptr, nullptr, err, sizeof err), -1);
    EXPECT_EQ(ks_render_present_list(nullptr, nullptr, err, sizeof err), -1);
    EXPECT_EQ(ks_render_read_screen(nullptr, &px, &w, &h), -1);
    // These return nothing; the check is simply that each one comes back when given a null
    // renderer.
    ks_render_set_aspect(nullptr, 1.0f);
    ks_render_set_filter(nullptr, 2);
    ks_render_make_current(nullptr, 1);
    ks_render_destroy(nullptr);

    // A zeroed renderer has no device behind it, which is enough because these setters only store
    // values. The filter is clamped to 0 through 3 as it is stored, so 7 becomes 3 and -1 becomes
    // 0.
    renderer r = {};
    struct { int32_t in, stored; } filters[] = {{7, 3}, {-1, 0}, {2, 2}, {0, 0}, {3, 3}};
    for (auto &f : filters) {
        ks_render_set_filter(&r, f.in);
        EXPECT_EQ(r.filter, f.stored) << f.in;
    }
    ks_render_set_aspect(&r, 0.5f);
    EXPECT_EQ(r.aspect, 0.5f);
    // Errors are cut to the buffer and never written without one.
    char small[8];
    // Eight bytes hold seven characters and the terminator. The result is -1 whether or not there
    // is a buffer.
    EXPECT_EQ(ks_render_fail(small, sizeof small, "%s", "a long message"), -1);
    EXPECT_STREQ(small, "a long ");
    EXPECT_EQ(ks_render_fail(nullptr, 0, "%s", "x"), -1);
}

// The picture takes the largest centred rectangle of the given aspect. At 1920 x 1080 and 4:3 the
// width is 1080 * 4 / 3 = 1440, leaving (1920 - 1440) / 2 = 240 on each side. At 1000 x 1000 the
// width limits instead, giving a height of 750 and a top margin of 125. An aspect of zero or below
// fills the whole area.
TEST(Contract, ShowRectangle) {
    struct { int32_t w, h; float aspect; int32_t turn; float x, y, rw, rh; } cases[] = {
        {1920, 1080, 4.0f / 3, 0, 240, 0, 1440, 1080},
        {1280, 960, 4.0f / 3, 0, 0, 0, 1280, 960},
        {1000, 1000, 4.0f / 3, 0, 0, 125, 1000, 750},
        {1920, 1080, 0, 0, 0, 0, 1920, 1080},
        {1920, 1080, -1, 2, 0, 0, 1920, 1080},
        // A display turned a quarter: the picture fits the exchanged sides.
        {1080, 1920, 4.0f / 3, 1, 0, 240, 1080, 1440},
        {1080, 1920, 4.0f / 3, 3, 0, 240, 1080, 1440},
    };
    for (auto &c : cases) {
        float out[4];
        ks_render_show_rect(c.w, c.h, c.aspect, c.turn, out);
        EXPECT_FLOAT_EQ(out[0], c.x) << c.w << "x" << c.h << " turn " << c.turn;
        EXPECT_FLOAT_EQ(out[1], c.y) << c.w << "x" << c.h << " turn " << c.turn;
        EXPECT_FLOAT_EQ(out[2], c.rw) << c.w << "x" << c.h << " turn " << c.turn;
        EXPECT_FLOAT_EQ(out[3], c.rh) << c.w << "x" << c.h << " turn " << c.turn;
    }
}

TEST(Contract, BatchShadingInputsAndScissor) {
    // Static storage starts zeroed, so every slot other than 3 has no pixels; the blank-texel
    // check on slot 4 relies on that.
    static frame_list list;
    static uint8_t pixels[8 * 4 * 4];
    list.textures[3] = {8, 4, 1, {}, pixels, 9, {}};
    quad_batch b = {};
    b.texture = 3;
    b.palette = 2000;  // beyond the table
    b.colour_op = 4;
    b.alpha_op = 7;
    b.address_u = 2;
    b.address_v = 3;
    b.point = 1;
    b.alpha_test = 1;
    b.alpha_func = 5;
    b.alpha_ref = 0x80;
    b.texel_coords = 1;
    ks_batch_shading s;
    ks_render_batch_shading(&list, &b, 2, &s);
    EXPECT_EQ(s.texture, 3u);
    // A palette number outside the table falls back to row 0.
    EXPECT_EQ(s.palette_row, 0u);
    // One byte per setting, from the lowest: colour_op 4, alpha_op 7, address_u 2, address_v 3.
    EXPECT_EQ(s.ops, 0x03020704u);
    // The alpha function sits from bit 5 and the reference value from bit 8, above the single-bit
    // flags.
    EXPECT_EQ(s.flags, (uint32_t)(KS_SHADE_POINT | KS_SHADE_PALETTE | KS_SHADE_TEXELS | KS_SHADE_TEXTURED |
                                  KS_SHADE_ALPHA_TEST | 5 << 5 | 0x80 << 8));
    EXPECT_EQ(s.size[0], 8.0f);
    EXPECT_EQ(s.size[1], 4.0f);
    EXPECT_EQ(s.scale, 2.0f);
    // A slot without pixels samples the blank texel: 1 x 1, no palette.
    b.texture = 4;
    ks_render_batch_shading(&list, &b, 1, &s);
    EXPECT_TRUE(s.flags & KS_SHADE_TEXTURED);
    EXPECT_FALSE(s.flags & KS_SHADE_PALETTE);
    EXPECT_EQ(s.size[0], 1.0f);

    // Input is left, top, right, bottom in scene units; output is x, y, width, height in pixels
    // after clipping to 640 x 480 and multiplying by S. For example, 600,400 to 700,500 is cut at
    // 640,480, which leaves 40 x 80. A rectangle that is empty or wholly off the scene returns 0,
    // and its output is not checked.
    struct { int16_t sc[4]; int32_t S; int ok; int32_t want[4]; } sc[] = {
        {{0, 0, 640, 480}, 2, 1, {0, 0, 1280, 960}},
        {{-10, -10, 100, 100}, 1, 1, {0, 0, 100, 100}},
        {{600, 400, 700, 500}, 1, 1, {600, 400, 40, 80}},
        {{700, 0, 800, 100}, 1, 0, {}},
        {{10, 10, 10, 20}, 1, 0, {}},
    };
    for (auto &c : sc) {
        memcpy(b.scissor, c.sc, sizeof c.sc);
        int32_t out[4] = {};
        EXPECT_EQ(ks_render_batch_scissor(&b, c.S, out), c.ok);
        if (!c.ok) continue;
        for (int i = 0; i < 4; i++) EXPECT_EQ(out[i], c.want[i]);
    }
}

// The first argument is 1 for a present result and 0 for an acquire result. The counter limits
// rebuilding on surfaces that stay suboptimal: it stops at 2, after which the swapchain is kept
// until a successful present clears it.
TEST(WindowPath, AcquireAndPresentResults) {
    int32_t count = 0;
    // Three suboptimal presents rebuild twice; a plain success resets the count.
    EXPECT_EQ(ks_vk_result_action(1, VK_SUBOPTIMAL_KHR, &count), KS_VK_REBUILD);
    EXPECT_EQ(ks_vk_result_action(1, VK_SUBOPTIMAL_KHR, &count), KS_VK_REBUILD);
    EXPECT_EQ(ks_vk_result_action(1, VK_SUBOPTIMAL_KHR, &count), KS_VK_KEEP);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(ks_vk_result_action(1, VK_SUCCESS, &count), KS_VK_GO_ON);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(ks_vk_result_action(1, VK_SUBOPTIMAL_KHR, &count), KS_VK_REBUILD);
    // The rebuild just above left the count at 1; the check after the table needs it to start from
    // 0.
    count = 0;
    // A suboptimal acquire still delivers a usable image, so the frame goes on. Out of date needs
    // a new swapchain and a lost surface calls for KS_VK_RENEW, on either path. Device loss and a
    // present timeout end in failure.
    struct { int present; VkResult r; int want; } cases[] = {
        {0, VK_SUCCESS, KS_VK_GO_ON},
        {0, VK_SUBOPTIMAL_KHR, KS_VK_GO_ON},
        {0, VK_ERROR_OUT_OF_DATE_KHR, KS_VK_REBUILD},
        {1, VK_ERROR_OUT_OF_DATE_KHR, KS_VK_REBUILD},
        {0, VK_ERROR_SURFACE_LOST_KHR, KS_VK_RENEW},
        {1, VK_ERROR_SURFACE_LOST_KHR, KS_VK_RENEW},
        {0, VK_ERROR_DEVICE_LOST, KS_VK_FAIL},
        {1, VK_TIMEOUT, KS_VK_FAIL},
    };
    for (auto &c : cases) EXPECT_EQ(ks_vk_result_action(c.present, c.r, &count), c.want) << c.present << " " << c.r;
    // The suboptimal acquire in the table must not have been counted, since only presents are.
    EXPECT_EQ(count, 0);
}

TEST(WindowPath, ExtentTurnsAndEmptySurface) {
    VkSurfaceCapabilitiesKHR caps = {};
    caps.minImageExtent = {64, 48};
    caps.maxImageExtent = {4096, 2048};
    caps.currentExtent = {800, 600};
    uint32_t w, h;
    // A surface that reports its own extent decides the size, and the window's 1280 x 960 is
    // ignored.
    ks_vk_pick_extent(&caps, 1280, 960, &w, &h);
    EXPECT_EQ(w, 800u);
    EXPECT_EQ(h, 600u);
    // In Vulkan this value means the swapchain chooses the size. The window size is then clamped
    // to the surface limits, each side on its own: 10000 x 3000 becomes 4096 x 2048, and -5 x 100
    // becomes 64 x 100.
    caps.currentExtent = {0xFFFFFFFFu, 0xFFFFFFFFu};
    struct { int32_t ww, wh; uint32_t w, h; } open[] = {
        {1280, 960, 1280, 960}, {0, 0, 64, 48}, {10000, 3000, 4096, 2048}, {-5, 100, 64, 100}};
    for (auto &o : open) {
        ks_vk_pick_extent(&caps, o.ww, o.wh, &w, &h);
        EXPECT_EQ(w, o.w) << o.ww;
        EXPECT_EQ(h, o.h) << o.wh;
    }
    caps.minImageExtent = {1, 1};
    // Negative sides have to be clamped while still signed; read as unsigned, -3 would be huge and
    // end at the maximum instead of 1.
    ks_vk_pick_extent(&caps, 0, -3, &w, &h);
    EXPECT_EQ(w, 1u);
    EXPECT_EQ(h, 1u);

    EXPECT_EQ(ks_vk_quarter_turns(VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR), 0);
    EXPECT_EQ(ks_vk_quarter_turns(VK_SURFACE_TRANSFORM_ROTATE_90_BIT_KHR), 1);
    EXPECT_EQ(ks_vk_quarter_turns(VK_SURFACE_TRANSFORM_ROTATE_180_BIT_KHR), 2);
    EXPECT_EQ(ks_vk_quarter_turns(VK_SURFACE_TRANSFORM_ROTATE_270_BIT_KHR), 3);
    // Mirrored transforms, and values with more than one bit set, count as unturned.
    EXPECT_EQ(ks_vk_quarter_turns(VK_SURFACE_TRANSFORM_HORIZONTAL_MIRROR_ROTATE_90_BIT_KHR), 0);
    EXPECT_EQ(ks_vk_quarter_turns(VK_SURFACE_TRANSFORM_ROTATE_90_BIT_KHR | VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR), 0);

    // One zero side is enough to make the surface empty. The all-ones extent is not empty; it only
    // leaves the size open.
    caps.currentExtent = {0, 0};
    EXPECT_EQ(ks_vk_surface_empty(&caps), 1);
    caps.currentExtent = {0, 600};
    EXPECT_EQ(ks_vk_surface_empty(&caps), 1);
    caps.currentExtent = {800, 600};
    EXPECT_EQ(ks_vk_surface_empty(&caps), 0);
    caps.currentExtent = {0xFFFFFFFFu, 0xFFFFFFFFu};
    EXPECT_EQ(ks_vk_surface_empty(&caps), 0);
}
