// The back-end choice and the presentation end to end: the real video layer
// in a program of its own, run headless, on SDL's offscreen driver and under
// Xvfb, with and without a Vulkan driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ks_test_run.h"

namespace {

enum { HEADLESS = 1, XVFB = 2 };

struct backend_case {
    const char *name;
    int where;
    const char *renderer;  // KS_RENDERER, or null
    int no_vulkan;         // the Vulkan loader finds no driver
    int status;
    std::vector<const char *> lines;  // in this order in standard error
    std::vector<const char *> absent;
    int window;  // a window was made
};

// The program keeps its window row in config/ beside itself. Each case starts
// without one: a case on a small display stores the size that fits there,
// which would otherwise become the next case's window.
void forget_stored_window(void) {
    std::string program = KS_VIDEO_PROGRAM;
    ks_test_remove_tree(program.substr(0, program.rfind('/')) + "/config");
}

ks_run_result run_program(int where, std::vector<std::string> env, const std::string &dir) {
    forget_stored_window();
    env.push_back("SDL_AUDIO_DRIVER=dummy");
    if (where == HEADLESS) {
        env.push_back("KS_HEADLESS=1");
        env.push_back("SDL_VIDEO_DRIVER=offscreen");
        return ks_test_run(KS_VIDEO_PROGRAM, {}, env, 120);
    }
    env.push_back("KS_HEADLESS");
    env.push_back("SDL_VIDEO_DRIVER=x11");
    return ks_test_run("/usr/bin/xvfb-run", {"-a", "-s", "-screen 0 1920x1080x24", KS_VIDEO_PROGRAM}, env, 120);
}

TEST(Backend, ChoiceTable) {
    const backend_case cases[] = {
        {"headless Vulkan", HEADLESS, nullptr, 0, 0, {}, {"video: OpenGL", "trying OpenGL"}, 0},
        {"headless OpenGL on the offscreen driver", HEADLESS, "opengl", 0, 0, {"video: OpenGL\n"}, {"Vulkan"}, 1},
        {"headless Vulkan without a driver", HEADLESS, nullptr, 1, 1, {"stopped: video: headless Vulkan: "},
         {"video: OpenGL"}, 0},
        {"a Vulkan window", XVFB, nullptr, 0, 0, {}, {"video: OpenGL", "trying OpenGL"}, 1},
        {"an OpenGL window when asked", XVFB, "opengl", 0, 0, {"video: OpenGL\n"}, {"Vulkan"}, 1},
        {"no Vulkan driver falls back to OpenGL", XVFB, nullptr, 1, 0,
         {"video: Vulkan: ", "; trying OpenGL\n", "video: OpenGL\n"}, {}, 1},
    };
    for (const backend_case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> env = {"KS_VP_FRAMES=3"};
        env.push_back(c.renderer ? std::string("KS_RENDERER=") + c.renderer : "KS_RENDERER");
        if (c.no_vulkan) {
            env.push_back("VK_ICD_FILENAMES=/nonexistent/icd.json");
            env.push_back("VK_DRIVER_FILES=/nonexistent/icd.json");
        }
        ks_run_result r = run_program(c.where, env, "");
        EXPECT_EQ(r.exited, 1) << r.err;
        EXPECT_EQ(r.status, c.status) << r.err;
        size_t at = 0;
        for (const char *line : c.lines) {
            size_t found = r.err.find(line, at);
            EXPECT_NE(found, std::string::npos) << "missing " << line << " in\n" << r.err;
            if (found != std::string::npos) at = found + 1;
        }
        for (const char *text : c.absent) EXPECT_EQ(r.err.find(text), std::string::npos) << text << " in\n" << r.err;
        if (c.status == 0) {
            EXPECT_EQ(r.out.find("window 1280x960 \"Kestrune: Emberfall\"") != std::string::npos, c.window == 1)
                << r.out;
        }
    }
}

// Screenshots of the same frame with and without the render thread, on
// headless Vulkan and on OpenGL, are byte-identical.
TEST(Backend, ShotsWithAndWithoutTheThreadAreIdentical) {
    std::string dir = ks_test_temp_dir("vshot");
    std::string files[2][2];
    const char *renderers[2] = {"KS_RENDERER", "KS_RENDERER=opengl"};
    for (int gl = 0; gl < 2; gl++) {
        for (int thread = 0; thread < 2; thread++) {
            std::string path = dir + "/" + std::to_string(gl) + std::to_string(thread) + ".ppm";
            ks_run_result r = run_program(HEADLESS,
                                          {renderers[gl], thread ? "KS_RENDER_THREAD=1" : "KS_RENDER_THREAD=0",
                                           "KS_SCALE=1", "KS_VP_FRAMES=4", "KS_VP_CASE=clear_alpha",
                                           "KS_SHOT=1:" + path},
                                          dir);
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_NE(r.err.find("video: frame 2 written to " + path), std::string::npos) << r.err;
            files[gl][thread] = ks_test_read_file(path);
        }
    }
    ASSERT_EQ(files[0][0].size(), 15u + 640u * 480u * 3u);
    EXPECT_EQ(files[0][0].substr(0, 15), "P6\n640 480\n255\n");
    EXPECT_TRUE(files[0][0] == files[0][1]) << "Vulkan, thread";
    EXPECT_TRUE(files[0][0] == files[1][0]) << "OpenGL";
    EXPECT_TRUE(files[0][0] == files[1][1]) << "OpenGL, thread";
    ks_test_remove_tree(dir);
}

}  // namespace
