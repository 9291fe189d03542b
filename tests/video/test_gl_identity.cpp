// The OpenGL back end on SDL's offscreen driver (EGL on llvmpipe) against
// the headless Vulkan renderer: every frame list of the renderer table reads
// back byte for byte the same at S = 1 and S = 2.
#include <gtest/gtest.h>
#include <SDL3/SDL.h>
#include <stdlib.h>

#include "fixtures/ks_fix_frame.h"
#include "render/ks_render.h"
#include "render_shot.h"

namespace {

// Set by gl_renderer_on_window and destroyed at the end of the test body, after the renderer that
// draws into it.
SDL_Window *s_window;

// The attributes are set first because SDL uses them when it makes the window and its context.
// Returns null when there is no window. A failed ks_render_create is recorded as a test failure,
// and r goes back as that call left it, for the caller's null check.
renderer *gl_renderer_on_window(void) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    s_window = SDL_CreateWindow("gl identity", 1280, 960, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!s_window) return nullptr;
    renderer *r = nullptr;
    char err[512] = "";
    EXPECT_EQ(ks_render_create(&r, s_window, KS_RENDER_OPENGL, err, sizeof err), 0) << err;
    return r;
}

// A renderer armed for reading, as shot_renderer does for Vulkan.
void arm(renderer *r) {
    frame_list *empty = ks_fix_frame_new();
    char err[512] = "";
    EXPECT_EQ(ks_render_present_list(r, empty, err, sizeof err), 0) << err;
    ks_fix_frame_free(empty);
    uint8_t *px;
    int32_t w, h;
    // The return of 1 is what counts here; the size and pixels of the empty frame are not looked
    // at.
    EXPECT_EQ(ks_render_read_screen(r, &px, &w, &h), 1);
}

class GlIdentity : public ::testing::TestWithParam<int> {
  protected:
    static void SetUpTestSuite() {
        const char *driver = getenv("KS_TEST_GL_DRIVER");  // x11 for the Xvfb run
        // SDL picks its video driver inside SDL_Init, so the hint has to come first.
        SDL_SetHint(SDL_HINT_VIDEO_DRIVER, driver ? driver : "offscreen");
        ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_Quit(); }
};

TEST_P(GlIdentity, EveryTableCaseReadsBackAsFromVulkan) {
    // Set before either renderer exists, so that both are created under the same S.
    setenv("KS_SCALE", GetParam() == 1 ? "1" : "2", 1);
    renderer *vk = shot_renderer();
    ASSERT_NE(vk, nullptr);
    renderer *gl = gl_renderer_on_window();
    ASSERT_NE(gl, nullptr) << SDL_GetError();
    arm(gl);
    size_t n = 0;
    const ks_fix_frame_case *cases = ks_fix_frame_cases(&n);
    int differing = 0;
    for (size_t i = 0; i < n; i++) {
        shot a = shot_case(vk, &cases[i]);
        shot b = shot_case(gl, &cases[i]);
        ASSERT_EQ(a.w, b.w) << cases[i].name;
        ASSERT_EQ(a.h, b.h) << cases[i].name;
        EXPECT_EQ(a.w, 640 * GetParam());
        // The size stands for "no difference yet", as no valid index reaches it.
        size_t first = a.px.size();
        int count = 0;
        for (size_t k = 0; k < a.px.size(); k++)
            if (a.px[k] != b.px[k]) {
                if (first == a.px.size()) first = k;
                count++;
            }
        if (count) {
            // A failure added here does not end the loop, so each differing case gets its own
            // message.
            differing++;
            // Rounds the byte index down to the start of its four-byte pixel: byte 4099 gives p =
            // 4096, pixel 1024, which at a width of 640 is (384, 1).
            size_t p = first / 4 * 4;
            ADD_FAILURE() << cases[i].name << ": " << count << " bytes differ, first at pixel (" << p / 4 % a.w << ", "
                          << p / 4 / a.w << "): Vulkan " << (int)a.px[p] << "," << (int)a.px[p + 1] << ","
                          << (int)a.px[p + 2] << "," << (int)a.px[p + 3] << " OpenGL " << (int)b.px[p] << ","
                          << (int)b.px[p + 1] << "," << (int)b.px[p + 2] << "," << (int)b.px[p + 3];
        }
    }
    EXPECT_EQ(differing, 0) << "of " << n << " cases";
    ks_render_destroy(gl);
    ks_render_destroy(vk);
    SDL_DestroyWindow(s_window);
    unsetenv("KS_SCALE");
}

INSTANTIATE_TEST_SUITE_P(Scale, GlIdentity, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int> &i) { return "S" + std::to_string(i.param); });

}  // namespace
