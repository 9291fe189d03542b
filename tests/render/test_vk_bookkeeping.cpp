// What the Vulkan scene keeps between frames: buffer sizes, texture images
// and their descriptors, the palette image, the read-back steps, the scale,
// and the two texture modes giving the same bytes.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "render/ks_vk.h"
#include "render_shot.h"
#include "support/ks_test_run.h"

namespace {

renderer *fresh(void) {
    char err[512] = "";
    renderer *r = nullptr;
    EXPECT_EQ(ks_render_create_headless(&r, err, sizeof err), 0) << err;
    return r;
}

int present(renderer *r, const frame_list *l) {
    char err[512] = "";
    int rc = ks_render_present_list(r, l, err, sizeof err);
    EXPECT_EQ(rc, 0) << err;
    return rc;
}

vk_scene *scene_of(renderer *r) { return ((vk_renderer *)r)->scene; }

}  // namespace

TEST(VkBookkeeping, BuffersTexturesPalettesAndReadBack) {
    unsetenv("KS_SCALE");
    renderer *r = fresh();
    if (!r) return;
    EXPECT_EQ(ks_render_kind(r), KS_RENDER_VULKAN);
    uint8_t *px = nullptr;
    int32_t w = 0, h = 0;
    EXPECT_EQ(ks_render_read_screen(r, &px, &w, &h), -1);  // no scene yet

    frame_list *l = ks_fix_frame_new();
    const uint32_t colours[4] = {0xFF112233u, 0xFF445566u, 0xFF778899u, 0xFFAABBCCu};
    ks_fix_texture_argb(l, 7, 2, 2, colours);
    ks_fix_palette(l, 1, colours, 4);
    quad_batch b = ks_fix_textured(7);
    for (int i = 0; i < 1250; i++) ks_fix_rect(l, b, 0, 0, 4, 4, 0.5f, 0xFFFFFFFFu, 0, 0, 1, 1);
    ASSERT_EQ(l->vertex_count, 5000u);
    present(r, l);
    vk_scene *s = scene_of(r);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->vertex_size, 327680u);
    EXPECT_EQ(s->index_quads, 2048u);
    EXPECT_EQ(s->staged_bytes, 4u + 16u + 1114112u);  // blank texel, texture 7, all palettes
    VkImage image = s->textures[7].image;
    ASSERT_NE(image, VK_NULL_HANDLE);
    uint32_t writes = s->descriptor_writes;

    // A new serial at the same size: the same image, no descriptor write.
    ks_fix_texture_argb(l, 7, 2, 2, colours);
    present(r, l);
    EXPECT_EQ(s->textures[7].image, image);
    EXPECT_EQ(s->descriptor_writes, writes);
    EXPECT_EQ(s->staged_bytes, 16u);
    // Nothing changed: nothing staged.
    present(r, l);
    EXPECT_EQ(s->staged_bytes, 0u);
    // Another size: a new image and its descriptor.
    ks_fix_texture_argb(l, 7, 1, 4, colours);
    present(r, l);
    EXPECT_EQ(s->descriptor_writes, writes + 1);
    EXPECT_EQ(s->textures[7].width, 1);
    // One palette's version: all 1088 rows once.
    ks_fix_palette(l, 900, colours, 2);
    present(r, l);
    EXPECT_EQ(s->staged_bytes, 1114112u);
    present(r, l);
    EXPECT_EQ(s->staged_bytes, 0u);
    // A slot that loses its pixels goes back to the blank image.
    ks_fix_texture(l, 7, 0, 0, nullptr, 0);
    present(r, l);
    EXPECT_EQ(s->textures[7].image, VK_NULL_HANDLE);
    EXPECT_EQ(s->serials[7], 0u);
    // Buffers only grow.
    ks_fix_frame_reset(l);
    present(r, l);
    EXPECT_EQ(s->vertex_size, 327680u);

    EXPECT_EQ(ks_render_read_screen(r, &px, &w, &h), 1);
    present(r, l);
    EXPECT_EQ(ks_render_read_screen(r, &px, &w, &h), 0);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    ASSERT_NE(px, nullptr);

    // A scale change re-makes the targets; the next read-back is 2x.
    setenv("KS_SCALE", "2", 1);
    EXPECT_EQ(ks_render_read_screen(r, &px, &w, &h), 1);
    present(r, l);
    EXPECT_EQ(s->scale, 2);
    EXPECT_EQ(s->scene_image.width, 1280);
    EXPECT_EQ(s->screen_image.height, 960);
    EXPECT_EQ(ks_render_read_screen(r, &px, &w, &h), 0);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 960);
    unsetenv("KS_SCALE");
    // A canvas has nowhere to go without a window.
    uint8_t canvas_px[4 * 4 * 4] = {};
    canvas c = {4, 4, canvas_px};
    char err[64];
    EXPECT_EQ(ks_render_present(r, &c, err, sizeof err), 0);
    ks_fix_frame_free(l);
    ks_render_destroy(r);
}

TEST(VkBookkeeping, OneTextureModeGivesTheBytesOfArrayMode) {
    unsetenv("KS_VK_ONE_TEXTURE");
    unsetenv("KS_SCALE");
    renderer *arr = shot_renderer();
    if (!arr) return;
    if (scene_of(arr)->one_texture) {
        ks_render_destroy(arr);
        GTEST_SKIP() << "this device has no array mode (no dynamic indexing of sampled-image arrays): "
                        "textures are bound one per batch on it anyway";
    }
    setenv("KS_VK_ONE_TEXTURE", "1", 1);
    renderer *one = shot_renderer();
    unsetenv("KS_VK_ONE_TEXTURE");
    ASSERT_TRUE(scene_of(one)->one_texture);
    size_t n;
    const ks_fix_frame_case *cases = ks_fix_frame_cases(&n);
    for (size_t i = 0; i < n; i++) {
        shot a = shot_case(arr, &cases[i]), b = shot_case(one, &cases[i]);
        EXPECT_TRUE(a.px == b.px) << cases[i].name;
    }
    ks_render_destroy(arr);
    ks_render_destroy(one);
}

namespace {

void create_without_drivers(void *) {
    setenv("VK_ICD_FILENAMES", "/nonexistent/none.json", 1);
    setenv("VK_DRIVER_FILES", "/nonexistent/none.json", 1);
    char err[512] = "";
    renderer *r = reinterpret_cast<renderer *>(1);
    int rc = ks_render_create_headless(&r, err, sizeof err);
    fprintf(stderr, "rc %d renderer %s: %s\n", rc, r ? "set" : "none", err);
}

}  // namespace

TEST(VkBookkeeping, NoDriverIsAReportedFailure) {
    ks_run_result res = ks_test_child(create_without_drivers, nullptr);
    ASSERT_TRUE(res.exited) << res.err;
    EXPECT_EQ(res.status, 0);
    EXPECT_TRUE(res.err.find("rc -1 renderer none: Vulkan instance failed") != std::string::npos ||
                res.err.find("rc -1 renderer none: no Vulkan device can draw the game's screen") != std::string::npos)
        << res.err;
}
