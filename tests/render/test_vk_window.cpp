// The Vulkan renderer on an SDL window (run under Xvfb; lavapipe presents to
// it in software): creation, canvas and frame-list presents, the windowed
// read-back against the headless one, and the swapchain's resize rules.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <regex>
#include <string>

#include "render/ks_vk.h"
#include "render_shot.h"

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

namespace {

// SDL is started once for the suite, while each test opens its own window and renderer, so
// counters and read-back contents do not carry over between tests.
class Window : public testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }
    // With no forced scale, S follows from the window size, which the resize test depends on.
    void SetUp() override { unsetenv("KS_SCALE"); }
    void TearDown() override {
        // The renderer goes first, while the window that its Vulkan surface was made for still
        // exists.
        ks_render_destroy(r);
        if (window) SDL_DestroyWindow(window);
    }
    // A window of w x h pixels and its Vulkan renderer; the creation log is kept.
    bool open(int w, int h) {
        window = SDL_CreateWindow("render test", w, h, SDL_WINDOW_VULKAN | SDL_WINDOW_RESIZABLE);
        if (!window) {
            ADD_FAILURE() << "window: " << SDL_GetError();
            return false;
        }
        // Waits until the window system has applied the requested size, so the renderer is created
        // at that size.
        SDL_SyncWindow(window);
        char err[512] = "";
        // Only the creation is captured, so the log begins with the renderer's own first message.
        // The capture must end before any early return, or the next one would fail.
        CaptureStderr();
        int rc = ks_render_create(&r, window, KS_RENDER_VULKAN, err, sizeof err);
        log = GetCapturedStderr();
        if (rc != 0) ADD_FAILURE() << "Vulkan on the window: " << err;
        return rc == 0;
    }
    // Gives access to the counters the tests read. The cast holds because open() asks for the
    // Vulkan renderer.
    vk_renderer *vk() { return (vk_renderer *)r; }
    // Returns once the new size is in effect and its events have been gathered; the swapchain
    // itself is rebuilt by a later present.
    void resize(int w, int h) {
        SDL_SetWindowSize(window, w, h);
        SDL_SyncWindow(window);
        SDL_PumpEvents();
    }
    // A failed present is already reported here; the result lets a loop stop early.
    int present(const frame_list *l) {
        char err[512] = "";
        int rc = ks_render_present_list(r, l, err, sizeof err);
        EXPECT_EQ(rc, 0) << err;
        return rc;
    }
    SDL_Window *window = nullptr;
    renderer *r = nullptr;
    std::string log;
};

// Pixel (x, y) of a scene image read back (no band offset).
void expect_rgba_at(const shot &s, int x, int y, rgba want) {
    size_t i = ((size_t)y * s.w + x) * 4;
    EXPECT_EQ(s.px[i], want.r) << x << ", " << y;
    EXPECT_EQ(s.px[i + 1], want.g) << x << ", " << y;
    EXPECT_EQ(s.px[i + 2], want.b) << x << ", " << y;
    EXPECT_EQ(s.px[i + 3], want.a) << x << ", " << y;
}

}  // namespace

TEST_F(Window, CreatesOnTheWindowAndPresentsCanvasAndLists) {
    if (!open(1280, 960)) return;
    EXPECT_TRUE(std::regex_search(log, std::regex("^video: Vulkan [0-9]+\\.[0-9]+ on .+ \\(driver [0-9]+\\)\n")))
        << log;
    EXPECT_EQ(ks_render_kind(r), KS_RENDER_VULKAN);
    EXPECT_EQ(r->aspect, 4.0f / 3.0f);
    EXPECT_EQ(vk()->extent_w, 1280u);

    std::vector<uint8_t> pixels(960 * 540 * 4, 0x80);
    canvas c = {960, 540, pixels.data()};
    char err[256] = "";
    EXPECT_EQ(ks_render_present(r, &c, err, sizeof err), 0) << err;
    // The same canvas goes up a second time, now with the renderer's state from the first present
    // in place.
    EXPECT_EQ(ks_render_present(r, &c, err, sizeof err), 0) << err;
    // A canvas with a size but no pixels must be refused with a message, not drawn.
    canvas none = {4, 4, nullptr};
    EXPECT_EQ(ks_render_present(r, &none, err, sizeof err), -1);
    EXPECT_STREQ(err, "missing frame");

    frame_list *l = ks_fix_frame_new();
    // Taken before the loop, since the window keeps its size from here on: 300 frames, alternating
    // between a case with a screen copy and one without, must not cause a single rebuild.
    uint32_t builds = vk()->swapchain_builds;
    for (int i = 0; i < 300; i++) {
        ks_fix_frame_reset(l);
        const ks_fix_frame_case *cs = ks_fix_frame_case_named(i % 2 ? "point" : "screen_copy");
        cs->build(l, 0);
        // One failure is enough; the remaining frames would only repeat it.
        if (present(l)) break;
    }
    EXPECT_EQ(vk()->swapchain_builds, builds);
    ks_fix_frame_free(l);
}

TEST_F(Window, ReadBackEqualsTheHeadlessOne) {
    if (!open(640, 480)) return;
    renderer *headless = shot_renderer();
    ASSERT_NE(headless, nullptr);
    size_t n;
    const ks_fix_frame_case *cases = ks_fix_frame_cases(&n);
    uint8_t *px;
    int32_t w, h;
    frame_list *empty = ks_fix_frame_new();
    present(empty);
    ks_fix_frame_free(empty);
    // Checked once before the loop, so a window that cannot be read back ends the test here rather
    // than failing in each case.
    ASSERT_EQ(ks_render_read_screen(r, &px, &w, &h), 1);
    for (size_t i = 0; i < n; i++) {
        shot a = shot_case(r, &cases[i]);
        shot b = shot_case(headless, &cases[i]);
        EXPECT_EQ(a.w, 640);
        // Compares the whole images byte for byte, without tolerance. The width of 640 confirms
        // that the window runs at S = 1.
        EXPECT_TRUE(a.px == b.px) << cases[i].name;
    }
    ks_render_destroy(headless);
}

TEST_F(Window, ResizesRebuildOnlyForANewSize) {
    if (!open(1280, 960)) return;
    frame_list *l = ks_fix_frame_new();
    CaptureStderr();
    present(l);
    std::string first = GetCapturedStderr();
    EXPECT_NE(first.find("video: window 1280x960, the game drawn at 1280x960\n"), std::string::npos) << first;
    // Read after the first present, so that whatever building the start needs is not counted
    // below.
    uint32_t builds = vk()->swapchain_builds;

    // Asking for the size the window already has must not rebuild anything.
    resize(1280, 960);
    present(l);
    present(l);
    EXPECT_EQ(vk()->swapchain_builds, builds);

    // S is the largest whole scale that fits: 1400 / 640 and 1000 / 480 both give 2, so the game
    // stays at 1280 x 960 although the swapchain is rebuilt.
    resize(1400, 1000);  // S stays 2; the new size is told once
    CaptureStderr();
    present(l);
    present(l);
    std::string same_scale = GetCapturedStderr();
    // One more build for two presents: the second finds the size unchanged.
    EXPECT_EQ(vk()->swapchain_builds, builds + 1);
    EXPECT_EQ(vk()->extent_w, 1400u);
    size_t told = same_scale.find("video: window 1400x1000, the game drawn at 1280x960\n");
    EXPECT_NE(told, std::string::npos) << same_scale;
    // Searches on from just past the first message, so a repeat by the second present would be
    // found.
    EXPECT_EQ(same_scale.find("video: window", told + 1), std::string::npos) << same_scale;

    resize(700, 500);  // S becomes 1
    CaptureStderr();
    present(l);
    present(l);
    std::string smaller = GetCapturedStderr();
    // Counted from the same start as before: one build for each of the two new sizes.
    EXPECT_EQ(vk()->swapchain_builds, builds + 2);
    EXPECT_NE(smaller.find("video: window 700x500, the game drawn at 640x480\n"), std::string::npos) << smaller;
    EXPECT_EQ(vk()->scene->scale, 1);
    ks_fix_frame_free(l);
}

TEST_F(Window, ShotScreenChoosesTheImageRead) {
    if (!open(640, 480)) return;
    frame_list *empty = ks_fix_frame_new();
    present(empty);
    uint8_t *px;
    int32_t w, h;
    ASSERT_EQ(ks_render_read_screen(r, &px, &w, &h), 1);

    // "2": the scene image after the frame: with a screen copy only what was
    // drawn after it, on transparent black.
    setenv("KS_SHOT_SCREEN", "2", 1);
    shot after = shot_named(r, "screen_copy");
    expect_rgba_at(after, 120, 120, {0, 255, 0, 255});
    expect_rgba_at(after, 50, 50, {0, 0, 0, 0});

    // "1": the scene image at the copy point (the picture before it is enlarged).
    setenv("KS_SHOT_SCREEN", "1", 1);
    shot before = shot_named(r, "screen_copy");
    expect_rgba_at(before, 50, 50, {255, 0, 0, 255});
    expect_rgba_at(before, 300, 50, {0, 0, 255, 255});
    // A frame without a copy reads nothing new: the earlier contents stay.
    shot again = shot_named(r, "point");
    // The images are equal only because "point" has no screen copy; a fresh read would show its
    // texel blocks instead.
    EXPECT_TRUE(again.px == before.px);
    unsetenv("KS_SHOT_SCREEN");
    ks_fix_frame_free(empty);
}

TEST_F(Window, OverlayIsUploadedOncePerVersion) {
    if (!open(640, 480)) return;
    frame_list *l = ks_fix_frame_new();
    std::vector<uint8_t> overlay(32 * 16 * 4, 0x40);
    l->overlay = overlay.data();
    l->overlay_width = 32;
    l->overlay_height = 16;
    l->overlay_version = 1;
    uint32_t before = vk()->texture_uploads;
    present(l);
    present(l);
    // Two presents of the same version cost one upload. The renderer remembers the version it
    // holds, which the next check reads.
    EXPECT_EQ(vk()->texture_uploads, before + 1);
    EXPECT_EQ(vk()->overlay_uploaded, 1);
    l->overlay_version = 2;
    present(l);
    present(l);
    EXPECT_EQ(vk()->texture_uploads, before + 2);
    // A canvas takes the shared texture: the overlay goes up again after it.
    std::vector<uint8_t> pixels(32 * 16 * 4, 0x80);
    canvas c = {32, 16, pixels.data()};
    char err[256] = "";
    EXPECT_EQ(ks_render_present(r, &c, err, sizeof err), 0) << err;
    // 0 means that no overlay version is held any more, so the next present uploads version 2
    // again although the list has not changed.
    EXPECT_EQ(vk()->overlay_uploaded, 0);
    present(l);
    // Four uploads in all: version 1, version 2, the canvas, and version 2 once more.
    EXPECT_EQ(vk()->texture_uploads, before + 4);
    // The list only borrowed the vector's memory, so the pointer is taken out before the list is
    // freed.
    l->overlay = nullptr;
    ks_fix_frame_free(l);
}
