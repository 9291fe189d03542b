// Display settings: the offered sizes as a pure function, the steps of the
// option page, loading and storing through a recording fake store, and
// applying to a real window on SDL's offscreen driver.
#include <gtest/gtest.h>
#include <SDL3/SDL.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "display_fakes.h"
#include "ks_display.h"

namespace {

std::string offered(const ks_display_res *r, int32_t n) {
    std::string s;
    for (int32_t i = 0; i < n; i++) {
        char e[40];
        snprintf(e, sizeof e, "%s%dx%d%s", i ? " " : "", r[i].width, r[i].height, r[i].real ? "*" : "");
        s += e;
    }
    return s;
}

struct offer_case {
    const char *name;
    int32_t desk_w, desk_h;
    std::vector<std::vector<int32_t>> modes;
    const char *want;  // "*" marks a real mode
};

TEST(DisplayOffer, SizesFromDesktopAndModes) {
    const offer_case cases[] = {
        {"1920x1080 desktop, one mode", 1920, 1080, {{1920, 1080}}, "640x480 960x720 1280x960 1920x1080*"},
        {"no desktop mode takes every candidate", 0, 0, {}, "640x480 960x720 1280x960 1600x1200 1920x1440 2560x1920"},
        {"a mode equal to a candidate flags it", 1600, 1200, {{1280, 960}, {800, 600}},
         "640x480 800x600* 960x720 1280x960* 1600x1200"},
        {"modes below 640x480 are left out", 1024, 768, {{1024, 768}, {320, 240}, {640, 400}},
         "640x480 960x720 1024x768*"},
        {"a repeated mode (other rates) is one entry", 1280, 1024, {{1280, 1024}, {1280, 1024}},
         "640x480 960x720 1280x960 1280x1024*"},
        {"nothing fits: the single 1280x960", 600, 400, {}, "1280x960"},
    };
    for (const offer_case &c : cases) {
        SCOPED_TRACE(c.name);
        int32_t modes[16][2];
        for (size_t i = 0; i < c.modes.size(); i++) {
            modes[i][0] = c.modes[i][0];
            modes[i][1] = c.modes[i][1];
        }
        ks_display_res out[KS_DISPLAY_RES_MAX];
        int32_t n = ks_display_offer(c.desk_w, c.desk_h, modes, (int32_t)c.modes.size(), out);
        EXPECT_EQ(offered(out, n), c.want);
    }
}

TEST(DisplayOffer, AtMostSixtyFourSortedEntries) {
    int32_t modes[80][2];
    for (int i = 0; i < 80; i++) {  // descending, so sorting has work to do
        modes[i][0] = 4000 - i * 10;
        modes[i][1] = 3000 - i * 10;
    }
    ks_display_res out[KS_DISPLAY_RES_MAX];
    int32_t n = ks_display_offer(4000, 3000, modes, 80, out);
    ASSERT_EQ(n, KS_DISPLAY_RES_MAX);
    for (int32_t i = 0; i < n; i++) EXPECT_TRUE(out[i].real);
    for (int32_t i = 1; i < n; i++) EXPECT_LT(out[i - 1].width, out[i].width);
    EXPECT_EQ(out[0].width, 4000 - 63 * 10);  // the first 64 modes listed, no candidate
}

const int32_t k1080[1][2] = {{1920, 1080}};

class Display : public ::testing::Test {
  protected:
    void SetUp() override {
        unsetenv("KS_HEADLESS");
        display_fakes_reset();
        g_store.read_result = -1;  // keep the defaults below
        ks_display_use(1920, 1080, k1080, 1, nullptr);
        ks_display_default();
        display_fakes_reset();
    }
    std::string current() {
        int32_t m, w, h, a;
        ks_display_current(&m, &w, &h, &a);
        char s[64];
        snprintf(s, sizeof s, "%d %dx%d %d", m, w, h, a);
        return s;
    }
    // Loads the fake store's row into the setting.
    void load(const char *mode, int w, int h, const char *aspect) {
        g_store.read_result = 0;
        g_store.mode = mode;
        g_store.width = w;
        g_store.height = h;
        g_store.aspect = aspect;
        ks_display_init();
    }
};

TEST_F(Display, SizeStepsWalkEveryEntryWindowedAndOnlyRealOnesFullscreen) {
    std::vector<std::string> seen;
    while (ks_display_step(1, +1)) seen.push_back(ks_display_text(1));
    EXPECT_EQ(seen, (std::vector<std::string>{"1920X1080"}));
    seen.clear();
    while (ks_display_step(1, -1)) seen.push_back(ks_display_text(1));
    EXPECT_EQ(seen, (std::vector<std::string>{"1280X960", "960X720", "640X480"}));
    // At the first entry -1 changes nothing and stores nothing.
    g_store.writes.clear();
    EXPECT_EQ(ks_display_step(1, -1), 0);
    EXPECT_TRUE(g_store.writes.empty());
    EXPECT_EQ(current(), "0 640x480 0");
    // Fullscreen from a size that is no real mode takes the desktop's.
    EXPECT_EQ(ks_display_step(0, -1), 1);
    EXPECT_EQ(current(), "2 1920x1080 0");
    EXPECT_EQ(ks_display_step(1, +1), 0);  // the last entry
    EXPECT_EQ(ks_display_step(1, -1), 0);  // nothing real below it
    EXPECT_EQ(current(), "2 1920x1080 0");
}

// A stored window size that the list does not offer (another display, or a
// size written by hand): the size row steps onto the list's first entry with
// +1 and its last with -1, and stores that size.
TEST_F(Display, SizeNotOfferedStepsToTheFirstOrLastEntry) {
    const struct {
        int32_t direction;
        const char *want;
    } cases[] = {{+1, "0 640x480 0"}, {-1, "0 1920x1080 0"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.direction);
        load("windowed", 1000, 700, "4:3");
        ks_display_use(1920, 1080, k1080, 1, nullptr);
        ASSERT_EQ(current(), "0 1000x700 0");
        g_store.writes.clear();
        ASSERT_EQ(ks_display_step(1, c.direction), 1);
        EXPECT_EQ(current(), c.want);
        EXPECT_EQ(g_store.writes.size(), 1u);
    }
}

TEST_F(Display, FullscreenStepsSkipToTheNextRealMode) {
    const int32_t modes[3][2] = {{800, 600}, {1600, 1200}, {1024, 768}};
    load("fullscreen", 800, 600, "4:3");
    ks_display_use(1600, 1200, modes, 3, nullptr);
    // 640x480 800x600* 960x720 1024x768* 1280x960 1600x1200*
    EXPECT_EQ(current(), "2 800x600 0");
    ASSERT_EQ(ks_display_step(1, +1), 1);
    EXPECT_EQ(current(), "2 1024x768 0");
    ASSERT_EQ(ks_display_step(1, +1), 1);
    EXPECT_EQ(current(), "2 1600x1200 0");
    ASSERT_EQ(ks_display_step(1, -1), 1);
    EXPECT_EQ(current(), "2 1024x768 0");
    ASSERT_EQ(ks_display_step(1, -1), 1);
    EXPECT_EQ(current(), "2 800x600 0");
    EXPECT_EQ(ks_display_step(1, -1), 0);
}

TEST_F(Display, ModeAndAspectWrapBothWays) {
    EXPECT_EQ(ks_display_step(0, -1), 1);
    EXPECT_STREQ(ks_display_text(0), "FULLSCREEN");
    EXPECT_EQ(ks_display_step(0, +1), 1);
    EXPECT_STREQ(ks_display_text(0), "WINDOWED");
    EXPECT_EQ(ks_display_step(0, +1), 1);
    EXPECT_STREQ(ks_display_text(0), "BORDERLESS");
    EXPECT_STREQ(ks_display_text(1), "DESKTOP");
    EXPECT_EQ(ks_display_step(1, +1), 0);
    EXPECT_EQ(ks_display_step(1, -1), 0);
    const char *aspects[] = {"16:9", "FULL", "4:3", "FULL"};
    int dirs[] = {+1, +1, +1, -1};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(ks_display_step(2, dirs[i]), 1);
        EXPECT_STREQ(ks_display_text(2), aspects[i]);
    }
    EXPECT_STREQ(ks_display_text(7), "FULL");  // any other row is the aspect
    // Each step stored the whole row and passed the aspect on.
    EXPECT_EQ(g_store.writes.back(), "borderless 1920 1080 full");  // fullscreen took the desktop size
    EXPECT_EQ(g_aspects.back(), 0.0f);
}

TEST_F(Display, AspectValues) {
    EXPECT_EQ(ks_display_aspect(), 1.3333334f);
    ks_display_step(2, +1);
    EXPECT_EQ(ks_display_aspect(), 1.7777778f);
    ks_display_step(2, +1);
    EXPECT_EQ(ks_display_aspect(), 0.0f);
}

struct load_case {
    const char *name;
    int read_result;
    const char *mode;
    int w, h;
    const char *aspect;
    const char *want;         // after loading, from windowed 1280x960 4:3
    const char *want_writes;  // what was stored while loading
};

TEST_F(Display, LoadingTheStoredRow) {
    const load_case cases[] = {
        {"nothing stored writes the defaults", 1, "", 0, 0, "", "0 1280x960 0", "windowed 1280 960 4:3"},
        {"a row is taken", 0, "borderless", 1600, 1200, "16:9", "1 1600x1200 1", ""},
        {"FULL in capitals leaves 4:3", 0, "windowed", 960, 720, "FULL", "0 960x720 0", ""},
        {"an unknown mode leaves the mode", 0, "Windowed ", 640, 480, "full", "0 640x480 2", ""},
        {"a read error keeps the current values", -1, "fullscreen", 640, 480, "16:9", "0 1280x960 0", ""},
    };
    for (const load_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g_store.read_result = c.read_result;
        g_store.mode = c.mode;
        g_store.width = c.w;
        g_store.height = c.h;
        g_store.aspect = c.aspect;
        ks_display_init();
        EXPECT_EQ(current(), c.want);
        std::string writes;
        for (const std::string &w : g_store.writes) writes += w;
        EXPECT_EQ(writes, c.want_writes);
    }
}

TEST_F(Display, UnusableStoreLeavesTheValuesAndSaysWhy) {
    g_store.path_result = -1;
    g_store.path_err = 13;  // EACCES
    testing::internal::CaptureStderr();
    ks_display_init();
    EXPECT_EQ(ks_display_step(2, +1), 1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("display: /fake/config: "), std::string::npos) << err;
    EXPECT_TRUE(g_store.writes.empty());
    EXPECT_EQ(current(), "0 1280x960 1");
    // A failing write names the file.
    g_store = {};
    g_store.write_result = -1;
    testing::internal::CaptureStderr();
    ks_display_step(2, +1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "display: cannot write /fake/config/host.sqlite\n");
}

TEST(DisplayFit, LargestOfferedSizeInsideTheRoom) {
    const ks_display_res list[] = {{640, 480, 0}, {960, 720, 0}, {1280, 960, 0}, {1600, 1200, 0}, {1920, 1080, 1}};
    struct {
        int32_t room_w, room_h, want;
    } cases[] = {
        {1920, 1080, 4},  // exactly the room
        {1920, 1050, 2},  // a panel takes 30 lines: 1920x1080 no longer fits, 1600x1200 never did
        {1280, 959, 1},   // one line short
        {5000, 5000, 4},
        {600, 400, 0},    // nothing fits: the smallest
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.room_w << "x" << c.room_h);
        EXPECT_EQ(ks_display_fit(list, 5, c.room_w, c.room_h), c.want);
    }
    EXPECT_EQ(ks_display_fit(list, 0, 1920, 1080), -1);
}

// A 1920x1080 display whose usable area loses 40 lines to a panel.
const ks_display_rect k_usable = {0, 0, 1920, 1040};

TEST_F(Display, WindowedAfterFullscreenFitsTheUsableArea) {
    ks_display_use(1920, 1080, k1080, 1, &k_usable);
    ASSERT_EQ(ks_display_step(0, -1), 1);
    EXPECT_EQ(current(), "2 1920x1080 0");
    ASSERT_EQ(ks_display_step(0, +1), 1);
    EXPECT_EQ(current(), "0 1280x960 0");
    EXPECT_EQ(g_store.writes, (std::vector<std::string>{"fullscreen 1920 1080 4:3", "windowed 1280 960 4:3"}));
    // The other way round, through borderless, ends the same.
    ks_display_step(0, +1);
    EXPECT_EQ(current(), "1 1280x960 0");
    ks_display_step(0, +1);
    EXPECT_EQ(current(), "2 1920x1080 0");
    ks_display_step(0, +1);
    EXPECT_EQ(current(), "0 1280x960 0");
    // A windowed size step passes over sizes that do not fit: none is left above.
    g_store.writes.clear();
    EXPECT_EQ(ks_display_step(1, +1), 0);
    EXPECT_TRUE(g_store.writes.empty());
    EXPECT_EQ(ks_display_step(1, -1), 1);
    EXPECT_EQ(current(), "0 960x720 0");
}

TEST_F(Display, StoredRowsMeetTheUsableArea) {
    struct {
        const char *name, *mode;
        int w, h;
        ks_display_rect usable;
        const char *want, *want_writes;
    } cases[] = {
        {"a window as large as the display shrinks, stored", "windowed", 1920, 1080, k_usable, "0 1280x960 0",
         "windowed 1280 960 4:3"},
        {"a window that fits stays", "windowed", 960, 720, k_usable, "0 960x720 0", ""},
        {"fullscreen keeps its size", "fullscreen", 1920, 1080, k_usable, "2 1920x1080 0", ""},
        {"borderless keeps its size", "borderless", 1920, 1080, k_usable, "1 1920x1080 0", ""},
        {"an unknown usable area changes nothing", "windowed", 1920, 1080, {0, 0, 0, 0}, "0 1920x1080 0", ""},
        {"a screen smaller than every size takes the smallest", "windowed", 1280, 960, {0, 0, 800, 450},
         "0 640x480 0", "windowed 640 480 4:3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g_store.read_result = 0;
        g_store.mode = c.mode;
        g_store.width = c.w;
        g_store.height = c.h;
        g_store.aspect = "4:3";
        ks_display_init();  // loads the row; no display without SDL
        ks_display_use(1920, 1080, k1080, 1, &c.usable);
        EXPECT_EQ(current(), c.want);
        std::string writes;
        for (const std::string &w : g_store.writes) writes += w;
        EXPECT_EQ(writes, c.want_writes);
    }
}

// Applying to a real window on SDL's offscreen driver.
class DisplayWindow : public Display {
  protected:
    static void SetUpTestSuite() {
        SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "offscreen");
        ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_Quit(); }
    void SetUp() override {
        Display::SetUp();
        window = SDL_CreateWindow("display test", 1280, 960, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        SDL_DestroyWindow(window);
        unsetenv("KS_HEADLESS");
    }
    SDL_Window *window = nullptr;
};

TEST_F(DisplayWindow, WindowedSizeIsApplied) {
    g_window = window;
    load("windowed", 960, 720, "16:9");
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 720);
    ASSERT_FALSE(g_aspects.empty());
    EXPECT_EQ(g_aspects.back(), 1.7777778f);
}

TEST_F(DisplayWindow, ModeStepsLeaveAWindowInsideTheUsableArea) {
    g_window = window;
    const ks_display_rect usable = {0, 30, 1920, 1010};  // a panel of 30 lines above, 40 below
    ks_display_use(1920, 1080, k1080, 1, &usable);
    ks_display_step(0, -1);
    ks_display_step(0, +1);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 960);
    EXPECT_EQ(g_store.writes.back(), "windowed 1280 960 4:3");
}

// The offscreen driver offers no display modes, so only whether the window
// is fullscreen shows here, not which mode it took.
TEST_F(DisplayWindow, EachModeReachesTheWindow) {
    g_window = window;
    struct {
        const char *mode;
        bool fullscreen;
    } cases[] = {
        {"borderless", true},
        {"windowed", false},
        {"fullscreen", true},
        {"borderless", true},
        {"windowed", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        load(c.mode, 960, 720, "4:3");
        EXPECT_EQ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0, c.fullscreen);
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 720);
}

// The offscreen driver cannot place windows, so the place is checked as such.
TEST(DisplayPlace, CentredWithTheTitleBarOnTheScreen) {
    const ks_display_rect usable = {0, 30, 1920, 1010};
    struct {
        const char *name;
        int32_t top, left, right, bottom, w, h, x, y;
    } cases[] = {
        {"no frame", 0, 0, 0, 0, 1280, 960, 320, 55},
        {"a title bar of 30 and borders of 2", 30, 2, 2, 2, 1280, 960, 320, 69},
        {"inside exactly as tall as the room", 30, 2, 2, 2, 1280, 978, 320, 60},
        {"taller than the room: the title bar stays on", 30, 0, 0, 0, 1920, 1080, 0, 60},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int32_t x = -1, y = -1;
        ks_display_place(&usable, c.top, c.left, c.right, c.bottom, c.w, c.h, &x, &y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

TEST_F(DisplayWindow, HeadlessRunPassesOnlyTheAspect) {
    setenv("KS_HEADLESS", "1", 1);
    g_window = window;
    load("windowed", 960, 720, "full");
    // Nor does it fit a stored window to the display or store one.
    g_store.writes.clear();
    const ks_display_rect small = {0, 0, 800, 600};
    ks_display_use(1920, 1080, k1080, 1, &small);
    EXPECT_TRUE(g_store.writes.empty());
    EXPECT_EQ(current(), "0 960x720 2");
    g_aspects.clear();
    ks_display_init();
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 960);
    EXPECT_EQ(g_aspects, std::vector<float>{0.0f});
}

// The offscreen driver draws no frames, so a window manager's is played here:
// while frame_on is set a window reports a title bar of 20 and borders of 1,
// 1 and 4 (left, right, bottom), and none while it is fullscreen, as a
// window manager reports it.
bool frame_on = false;

}  // namespace

extern "C" bool __real_SDL_GetWindowBordersSize(SDL_Window *window, int *top, int *left, int *bottom, int *right);
extern "C" bool __wrap_SDL_GetWindowBordersSize(SDL_Window *window, int *top, int *left, int *bottom, int *right) {
    if (!frame_on) return __real_SDL_GetWindowBordersSize(window, top, left, bottom, right);
    bool framed = !(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
    *top = framed ? 20 : 0;
    *left = *right = framed ? 1 : 0;
    *bottom = framed ? 4 : 0;
    return true;
}

namespace {

// A program whose stored row is fullscreen starts fullscreen: its window
// has never shown a frame. The step to WINDOWED fits 1920x1080 and its frame
// (1922x1104) into the 1920x1080 screen: 1280x960 is stored and applied.
// The frame stays known, so the way back into WINDOWED from BORDERLESS fits
// the same. Last of the window tests: no test before it has seen a frame.
TEST_F(DisplayWindow, WindowedAfterAFullscreenStartFitsTheFrame) {
    frame_on = true;
    g_window = window;
    const ks_display_rect screen = {0, 0, 1920, 1080};
    load("fullscreen", 1920, 1080, "4:3");
    ks_display_use(1920, 1080, k1080, 1, &screen);
    ASSERT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
    ASSERT_EQ(current(), "2 1920x1080 0");
    g_store.writes.clear();
    ASSERT_EQ(ks_display_step(0, +1), 1);
    EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
    EXPECT_EQ(current(), "0 1280x960 0");
    ASSERT_FALSE(g_store.writes.empty());
    EXPECT_EQ(g_store.writes.back(), "windowed 1280 960 4:3");
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 960);
    // WINDOWED again from BORDERLESS with a stored 1920x1080.
    load("borderless", 1920, 1080, "4:3");
    ks_display_use(1920, 1080, k1080, 1, &screen);
    ASSERT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
    ks_display_step(0, -1);
    EXPECT_EQ(current(), "0 1280x960 0");
    frame_on = false;
}

}  // namespace
