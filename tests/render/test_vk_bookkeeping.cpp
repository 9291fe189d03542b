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

namespace {

// Texture 7 (one texel) at units 16..48 across, 16..48 down; indexed
// texture 2 through palette 5 at 64..96 across.
void two_textures(frame_list *l, uint32_t texel, uint32_t entry) {
    const uint32_t colours[2] = {0xFF000000u, entry};
    const uint8_t index = 1;
    ks_fix_texture_argb(l, 7, 1, 1, &texel);
    ks_fix_texture_indexes(l, 2, 1, 1, &index);
    ks_fix_palette(l, 5, colours, 2);
    quad_batch direct = ks_fix_textured(7), indexed = ks_fix_textured(2, 5);
    direct.blend = indexed.blend = 0;
    ks_fix_rect(l, direct, 16, 16, 48, 48, 0.5f, 0xFFFFFFFFu, 0, 0, 1, 1);
    ks_fix_rect(l, indexed, 64, 16, 96, 48, 0.5f, 0xFFFFFFFFu, 0, 0, 1, 1);
}

void expect_colour(rgba got, uint32_t argb, const char *where) {
    EXPECT_EQ(got.r, (int)(argb >> 16 & 0xFF)) << where;
    EXPECT_EQ(got.g, (int)(argb >> 8 & 0xFF)) << where;
    EXPECT_EQ(got.b, (int)(argb & 0xFF)) << where;
}

}  // namespace

// A frame list whose window image cannot be had (the swapchain went out of
// date, the surface was lost or is 0 x 0) is prepared but never recorded:
// what it staged must be staged again by the next frame, or a slot keeps old
// or undefined pixels until it changes again.
TEST(VkBookkeeping, StagedButNeverRecordedIsStagedAgain) {
    unsetenv("KS_SCALE");
    struct change_case {
        const char *name;
        uint32_t w;  // texture 7's new width; 0 keeps it
        uint32_t texel, entry;  // the new colours; 0 keeps the old one
        uint64_t staged;
    };
    const uint32_t red = 0xFFFF0000u, green = 0xFF00FF00u, blue = 0xFF0000FFu;
    const change_case cases[] = {
        {"new pixels at the same size", 0, green, 0, 4},
        {"a new size", 2, blue, 0, 8},
        {"a palette's version", 0, 0, green, 1114112},
        {"all of them", 2, green, blue, 8 + 1114112},
    };
    for (const change_case &c : cases) {
        renderer *r = shot_renderer();
        if (!r) return;
        vk_scene *s = scene_of(r);
        frame_list *l = ks_fix_frame_new();
        two_textures(l, red, red);
        shot before = shot_list(r, l);
        expect_colour(before.at(20, 20), red, c.name);
        expect_colour(before.at(70, 20), red, c.name);

        uint32_t texel = c.texel ? c.texel : red, entry = c.entry ? c.entry : red;
        if (c.texel) {
            const uint32_t row[2] = {texel, texel};
            ks_fix_texture_argb(l, 7, c.w ? c.w : 1, 1, row);
        }
        if (c.entry) {
            const uint32_t colours[2] = {0xFF000000u, entry};
            ks_fix_palette(l, 5, colours, 2);
        }
        // The frame whose acquire fails: staged, then the call ends.
        vkDeviceWaitIdle(s->device);
        char err[256] = "";
        ASSERT_EQ(ks_scene_prepare(s, l, err, sizeof err), 0) << err;
        EXPECT_EQ(s->staged_bytes, c.staged) << c.name;
        // The next frame copies it all.
        shot after = shot_list(r, l);
        EXPECT_EQ(s->staged_bytes, c.staged) << c.name;
        expect_colour(after.at(20, 20), texel, c.name);
        expect_colour(after.at(70, 20), entry, c.name);
        // And once copied, nothing is staged again.
        shot_list(r, l);
        EXPECT_EQ(s->staged_bytes, 0u) << c.name;
        ks_fix_frame_free(l);
        ks_render_destroy(r);
    }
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
