// The OpenGL back end on SDL's offscreen driver (EGL on llvmpipe): the setup
// canvas, the index buffer, a change of scale, and what this back end leaves
// out (overlay, KS_SHOT_SCREEN).
#include <gtest/gtest.h>
#include <GL/gl.h>
#include <SDL3/SDL.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "fixtures/ks_fix_frame.h"
#include "import/ks_canvas.h"
#include "ks_port.h"
#include "ks_sys.h"
#include "render/ks_gl_scene.h"
#include "render/ks_render.h"
#include "support/ks_test_run.h"

namespace {

class Gl : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The offscreen driver (EGL) unless a window system is named (Xvfb runs).
        const char *driver = getenv("KS_TEST_GL_DRIVER");
        SDL_SetHint(SDL_HINT_VIDEO_DRIVER, driver ? driver : "offscreen");
        ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_Quit(); }
    void SetUp() override {
        unsetenv("KS_SCALE");
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window = SDL_CreateWindow("gl", 1280, 960, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        SDL_SyncWindow(window);  // mapped before anything is drawn (X has no window manager here)
        char err[512] = "";
        ASSERT_EQ(ks_render_create(&r, window, KS_RENDER_OPENGL, err, sizeof err), 0) << err;
        list = ks_fix_frame_new();
    }
    void TearDown() override {
        ks_fix_frame_free(list);
        ks_render_destroy(r);
        SDL_DestroyWindow(window);
    }
    gl_renderer *gl() { return (gl_renderer *)r; }
    int present(void) {
        char err[512] = "";
        int rc = ks_render_present_list(r, list, err, sizeof err);
        EXPECT_EQ(rc, 0) << err;
        return rc;
    }
    // The read-back of the next frame.
    std::vector<uint8_t> shoot(int32_t *w, int32_t *h) {
        uint8_t *px = nullptr;
        EXPECT_EQ(ks_render_read_screen(r, &px, w, h), 1);
        present();
        EXPECT_EQ(ks_render_read_screen(r, &px, w, h), 0);
        return std::vector<uint8_t>(px, px + (size_t)*w * *h * 4);
    }
    SDL_Window *window = nullptr;
    renderer *r = nullptr;
    frame_list *list = nullptr;
};

// First in the file: the missing-call log reports a name once per process.
TEST_F(Gl, StrictCanvasStopsThroughTheMissingCallLog) {
    ks_run_result res = ks_test_child(
        [](void *arg) {
            setenv("KS_PORT_STRICT", "1", 1);
            ks_sys_crash_install(on_crash);  // the crash line, without a crash log file
            canvas c = {4, 4, (uint8_t *)calloc(16, 4)};
            char err[256];
            ks_render_present((renderer *)arg, &c, err, sizeof err);
        },
        r);
    EXPECT_EQ(res.exited, 0);
    EXPECT_EQ(res.signal, SIGABRT);
    size_t at = res.err.find("port: no shim for ks_gl_clip_canvas");
    EXPECT_NE(at, std::string::npos) << res.err;
    EXPECT_NE(res.err.find("crash: signal 6 (signal) at game frame ", at), std::string::npos) << res.err;
}

// The 960 x 540 canvas in the 1280 x 960 window: 1280 x 720 between black
// bars of 120 lines, as the game's picture keeps its aspect.
TEST_F(Gl, CanvasKeepsItsAspectAndTheSameSizeOnlyReplacesPixels) {
    canvas c = {960, 540, (uint8_t *)calloc(960 * 540, 4)};
    for (int i = 0; i < 960 * 540; i++) c.pixels[i * 4 + 3] = 255;
    c.pixels[0] = 255;                           // top-left red
    c.pixels[(960 * 540 - 1) * 4 + 2] = 255;     // bottom-right blue
    char err[256];
    ASSERT_EQ(ks_render_present(r, &c, err, sizeof err), 0);
    EXPECT_EQ(gl()->canvas_width, 960);
    EXPECT_EQ(gl()->canvas_height, 540);
    uint32_t tex = gl()->canvas_texture;
    // The shown pixels can be read back from the offscreen driver's surface;
    // an X window's front buffer is not readable this way under Xvfb.
    int readable = strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0;
    std::vector<uint8_t> px(1280 * 960 * 4);
    // Window row 0 is the bottom: the canvas's last row.
    auto at = [&](int x, int y) { return &px[((size_t)(959 - y) * 1280 + x) * 4]; };
    if (readable) {
        glReadPixels(0, 0, 1280, 960, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        EXPECT_EQ(at(0, 120)[0], 255);
        EXPECT_EQ(at(0, 120)[2], 0);
        EXPECT_EQ(at(1279, 839)[2], 255);
        EXPECT_EQ(at(1279, 839)[0], 0);
        EXPECT_EQ(at(640, 480)[3], 255);
        for (int y : {0, 119, 840, 959}) {
            const uint8_t *bar = at(640, y);
            EXPECT_TRUE(bar[0] == 0 && bar[1] == 0 && bar[2] == 0 && bar[3] == 255) << y;
        }
    }
    c.pixels[0] = 0;
    ASSERT_EQ(ks_render_present(r, &c, err, sizeof err), 0);
    EXPECT_EQ(gl()->canvas_texture, tex);
    EXPECT_EQ(gl()->canvas_width, 960);
    if (readable) {
        glReadPixels(0, 0, 1280, 960, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        EXPECT_EQ(at(0, 120)[0], 0);  // the new pixels are shown
    }
    // A canvas without pixels or size is not shown.
    canvas none = {960, 540, nullptr}, flat = {0, 540, c.pixels};
    EXPECT_EQ(ks_render_present(r, &none, err, sizeof err), -1);
    EXPECT_EQ(ks_render_present(r, &flat, err, sizeof err), -1);
    EXPECT_EQ(ks_render_present(r, nullptr, err, sizeof err), -1);
    free(c.pixels);
}

TEST_F(Gl, FirstListOfSixThousandVerticesBuildsIndicesFor2524Quads) {
    for (int i = 0; i < 1500; i++)
        ks_fix_rect(list, ks_fix_state(), (float)(i % 40) * 16, (float)(i / 40) * 12, (float)(i % 40) * 16 + 8,
                    (float)(i / 40) * 12 + 8, 0.5f, 0xFF00FF00u);
    ASSERT_EQ(list->vertex_count, 6000u);
    present();
    EXPECT_EQ(gl()->scene->index_capacity, 2524u);
    // A list that fits keeps the buffer.
    present();
    EXPECT_EQ(gl()->scene->index_capacity, 2524u);
}

TEST_F(Gl, NewSizeLogsOnceScaleChangeRebuildsAndClearsTheScreenToBlack) {
    list->clear_colour = 0xFF0000FFu;
    testing::internal::CaptureStderr();
    present();
    int32_t w, h;
    std::vector<uint8_t> a = shoot(&w, &h);
    EXPECT_EQ(w, 1280);
    // A new size at the same scale (as a switch to full screen often is) is told too.
    SDL_SetWindowSize(window, 1400, 1000);
    SDL_SyncWindow(window);
    present();
    present();
    SDL_SetWindowSize(window, 700, 500);
    SDL_SyncWindow(window);
    list->clear_colour = 0x00FF0000u;  // transparent: the composite shows what lies below
    present();
    present();
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log,
              "video: window 1280x960, the game drawn at 1280x960 (OpenGL)\n"
              "video: window 1400x1000, the game drawn at 1280x960 (OpenGL)\n"
              "video: window 700x500, the game drawn at 640x480 (OpenGL)\n");
    std::vector<uint8_t> b = shoot(&w, &h);
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 480);
    const uint8_t *game = &b[((size_t)100 * 640 + 100) * 4];
    EXPECT_EQ(game[0], 0);  // opaque black, not the blue of before
    EXPECT_EQ(game[2], 0);
    EXPECT_EQ(game[3], 255);
}

TEST_F(Gl, OverlayAndShotScreenChangeNothing) {
    setenv("KS_SCALE", "1", 1);
    list->clear_colour = 0xFF202020u;  // opaque: frames do not build on each other
    ks_fix_rect(list, ks_fix_state(), 10, 10, 100, 100, 0.5f, 0xFFFF8000u);
    quad_batch empty = ks_fix_state();
    list->batches[list->batch_count] = empty;
    list->batches[list->batch_count].quad_count = 0;  // a batch without quads is skipped
    list->batch_count++;
    int32_t w, h;
    present();
    std::vector<uint8_t> plain = shoot(&w, &h);
    uint8_t overlay[16 * 16 * 4];
    memset(overlay, 0xFF, sizeof overlay);
    list->overlay = overlay;
    list->overlay_width = list->overlay_height = 16;
    list->overlay_version = 1;
    setenv("KS_SHOT_SCREEN", "1", 1);
    std::vector<uint8_t> with = shoot(&w, &h);
    unsetenv("KS_SHOT_SCREEN");
    list->overlay = nullptr;
    EXPECT_TRUE(plain == with);
}

// The show pass turns the picture the right way up for the window: the game
// area's top-left corner is at the window's top-left (with 4:3 on a 4:3
// window there are no bars), and 16 scene units of band above it are cut off.
TEST_F(Gl, ShowPassIsTheRightWayUp) {
    if (strcmp(SDL_GetCurrentVideoDriver(), "offscreen") != 0) GTEST_SKIP() << "window pixels not readable";
    ks_render_set_aspect(r, 4.0f / 3.0f);
    list->clear_colour = 0xFF000000u;
    quad_batch opaque = ks_fix_state();
    opaque.blend = 0;
    ks_fix_rect(list, opaque, 0, 0, 40, 20, 0.5f, 0xFFFF0000u);      // red at the game area's top-left
    ks_fix_rect(list, opaque, 600, 428, 640, 448, 0.5f, 0xFF0000FFu);  // blue at its bottom-right
    present();
    std::vector<uint8_t> px(1280 * 960 * 4);
    glReadPixels(0, 0, 1280, 960, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    auto at = [&](int x, int y) { return &px[((size_t)(959 - y) * 1280 + x) * 4]; };
    // 448 shown lines over 960 window lines: the red rows end near line 43.
    EXPECT_EQ(at(10, 5)[0], 255);
    EXPECT_EQ(at(10, 5)[2], 0);
    EXPECT_EQ(at(1270, 955)[2], 255);
    EXPECT_EQ(at(1270, 955)[0], 0);
    EXPECT_EQ(at(10, 955)[0], 0);  // bottom-left is the clear colour
    // CRT curved: the corners bend out of the picture and stay black; the
    // red corner quad now shows a little further in.
    ks_render_set_filter(r, 2);
    present();
    glReadPixels(0, 0, 1280, 960, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    EXPECT_EQ(at(0, 0)[0], 0);
    EXPECT_EQ(at(1279, 959)[2], 0);
    EXPECT_GT(at(102, 67)[0], 60);
    EXPECT_LT(at(102, 67)[2], 64);  // the red quad, dimmed, not the clear colour or blue
}

TEST_F(Gl, ReadBackBeforeTheFirstListMarksNothing) {
    uint8_t *px;
    int32_t w, h;
    EXPECT_EQ(ks_render_read_screen(r, &px, &w, &h), -1);
    present();
    EXPECT_EQ(ks_render_read_screen(r, &px, &w, &h), 1);
    present();
    EXPECT_EQ(ks_render_read_screen(r, &px, &w, &h), 0);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 960);
}

}  // namespace
