/*
 * Presents frame lists on a headless renderer and copies the resulting screen into a shot that
 * tests can index. A read call returns 1 when it only arms a read-back and 0 when it delivers
 * pixels, so the renderer is armed once at creation and again after each shot. Each shot must
 * therefore present at least one frame between two reads.
 */
#include "render_shot.h"

#include <gtest/gtest.h>
#include <string.h>

renderer *shot_renderer(void) {
    char err[512] = "";
    renderer *r = nullptr;
    if (ks_render_create_headless(&r, err, sizeof err) != 0) {
        // This failure does not stop the calling test, so callers have to check for null.
        ADD_FAILURE() << "headless Vulkan: " << err;
        return nullptr;
    }
    frame_list *empty = ks_fix_frame_new();
    EXPECT_EQ(ks_render_present_list(r, empty, err, sizeof err), 0) << err;
    ks_fix_frame_free(empty);
    uint8_t *px;
    int32_t w, h;
    EXPECT_EQ(ks_render_read_screen(r, &px, &w, &h), 1);
    return r;
}

static shot take(renderer *r) {
    shot s;
    uint8_t *px = nullptr;
    int rc = ks_render_read_screen(r, &px, &s.w, &s.h);
    EXPECT_EQ(rc, 0);
    if (rc == 0) {
        s.px.assign(px, px + (size_t)s.w * s.h * 4);
        // The scene is 640 units wide, so a 1280-pixel screen gives S = 2.
        s.S = s.w / 640;
    }
    EXPECT_EQ(ks_render_read_screen(r, &px, &s.w, &s.h), 1);
    return s;
}

shot shot_list(renderer *r, const frame_list *list) {
    char err[512] = "";
    EXPECT_EQ(ks_render_present_list(r, list, err, sizeof err), 0) << err;
    return take(r);
}

shot shot_case(renderer *r, const ks_fix_frame_case *c) {
    frame_list *l = ks_fix_frame_new();
    char err[512] = "";
    for (int f = 0; f < c->frames; f++) {
        ks_fix_frame_reset(l);
        c->build(l, f);
        EXPECT_EQ(ks_render_present_list(r, l, err, sizeof err), 0) << c->name << ": " << err;
    }
    ks_fix_frame_free(l);
    return take(r);
}

shot shot_named(renderer *r, const char *name) {
    const ks_fix_frame_case *c = ks_fix_frame_case_named(name);
    EXPECT_NE(c, nullptr) << name;
    return c ? shot_case(r, c) : shot();
}
