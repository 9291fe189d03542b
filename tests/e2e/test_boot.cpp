// The built program on a synthetic disc: imported with --extract as a user
// would, then run headless until its screenshot of frame 30 is written.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "e2e/e2e_common.h"
#include "fixtures/ks_fix_boot_game.h"
#include "fixtures/ks_fix_sync.h"

namespace {
// The program has no switch that ends it after a number of frames, so the
// run is cut off: headless frames are unpaced and frame 31 arrives well
// within a second, so the limit leaves a wide margin on a loaded machine,
// and a program still running when it is killed has not stopped on a fault.
enum { SHOT_FRAME = 30, RUN_LIMIT_S = 10 };

struct ppm_head {
    int width = 0, height = 0, max = 0;
    size_t pixels_at = 0;
};

// Parses "P6\n%d %d\n255\n"; 0 when the header is not of that form.
int parse_ppm(const std::string &f, ppm_head *h) {
    int used = 0;
    if (sscanf(f.c_str(), "P6\n%d %d\n%d\n%n", &h->width, &h->height, &h->max, &used) != 3 || used == 0) return 0;
    h->pixels_at = (size_t)used;
    return f.compare(0, 3, "P6\n") == 0;
}

std::string imported_program(const std::string &dir, bool opaque = false) {
    ks_fix_boot_tables t = ks_fix_boot_graphics_tables();
    t.opaque = opaque;
    return ks_e2e_imported_program(dir, t);
}
}  // namespace

// Both headless back ends: the Vulkan device without a window reads back the
// game's own 640x480 screen, the OpenGL one on the offscreen driver its
// default 1280x960 window.
struct backend_case {
    const char *renderer;  // KS_RENDERER, or null
    int width, height;
};
const backend_case k_backends[] = {
    {nullptr, 640, 480},
    {"opengl", 1280, 960},
};

TEST(Boot, HeadlessRunWritesTheRequestedFrame) {
    std::string dir = ks_test_temp_dir("boot");
    std::string program = imported_program(dir);
    ASSERT_NE(program, "");
    for (const backend_case &c : k_backends) {
        SCOPED_TRACE(c.renderer ? c.renderer : "vulkan");
        std::string shot = dir + "/shot-" + (c.renderer ? c.renderer : "vulkan") + ".ppm";
        std::vector<std::string> env = ks_test_headless_env();
        env.push_back("KS_SHOT=" + std::to_string(SHOT_FRAME) + ":" + shot);
        if (c.renderer) env.push_back(std::string("KS_RENDERER=") + c.renderer);
        // The run is ended from outside; a machine too busy to reach the
        // frame in the time is given longer instead of failing.
        ks_run_result r;
        std::string f;
        for (int limit = RUN_LIMIT_S; limit <= 9 * RUN_LIMIT_S && f.empty(); limit *= 3) {
            r = ks_test_run(program, {}, env, limit);
            f = ks_test_read_file(shot);
        }
        EXPECT_FALSE(r.exited) << "the program ended by itself, status " << r.status << "\n" << r.err;
        EXPECT_EQ(r.err.find("stopped:"), std::string::npos) << r.err;
        ppm_head h;
        ASSERT_TRUE(parse_ppm(f, &h)) << "no picture; status " << r.status << " signal " << r.signal << "\n" << r.err;
        EXPECT_EQ(h.width, c.width);
        EXPECT_EQ(h.height, c.height);
        EXPECT_EQ(h.max, 255);
        EXPECT_EQ(f.size(), h.pixels_at + (size_t)h.width * (size_t)h.height * 3);
        // The picture of the frame after the requested one's read-back request.
        std::string line = "video: frame " + std::to_string(SHOT_FRAME + 1) + " written to " + shot;
        EXPECT_NE(r.err.find(line), std::string::npos) << r.err;
    }
    ks_test_remove_unless_kept(dir);
}

// The state tests of the built program on the imported disc, under both ways
// the page history finds written pages: by scan where the system offers it,
// and by page faults when a sandbox refuses the tracking system call.
TEST(Boot, StateTestsComeOutTheSameUnderEitherTracking) {
    std::string dir = ks_test_temp_dir("boot_state");
    std::string program = imported_program(dir);
    ASSERT_NE(program, "");
    struct {
        const char *test, *same;
        bool history;  // runs the page history
    } tests[] = {
        {"KS_HIST_TEST=40", "hist test: the same: ", true},
        {"KS_ROLLBACK_TEST=40", "rollback test: the same (0 of 60 frames differ)", false},
    };
    for (bool refused : {false, true}) {
        for (auto &t : tests) {
            SCOPED_TRACE(std::string(t.test) + (refused ? ", tracking call refused" : ""));
            std::vector<std::string> env = ks_test_headless_env();
            env.push_back(t.test);
            ks_run_result r = refused ? ks_test_run(KS_NO_USERFAULTFD, {program}, env, 120)
                                      : ks_test_run(program, {}, env, 120);
            ks_e2e_expect_exit_zero(r);
            EXPECT_NE(r.err.find(t.same), std::string::npos) << r.err;
            if (!t.history) continue;
            const char *tracked = refused ? "writes found by page faults\n" : "writes found by scan, shadow ";
            EXPECT_NE(r.err.find(tracked), std::string::npos) << r.err;
            bool fell_back = r.err.find("history: write tracking by page faults (no asynchronous write protection: "
                                        "opening: Operation not permitted)\n") != std::string::npos;
            EXPECT_EQ(fell_back, refused) << r.err;
        }
    }
    ks_test_remove_unless_kept(dir);
}

// A player joins on the attract loop, presses start again on the title and
// the program goes on into the menus: no stop, the game's sync hash changes
// once (the credit's seeds at the join), a second run matches it frame for
// frame, and whole-state rollbacks in the attract loop, on the title and in
// the menus come out the same.
TEST(Boot, JoinTitleAndMenusStayInStep) {
    std::string dir = ks_test_temp_dir("boot_modes");
    std::string program = imported_program(dir);
    ASSERT_NE(program, "");
    const char *presses = "KS_AUTOPRESS=30:start,150:start";
    std::string log = dir + "/sync.log";
    std::vector<std::string> env = ks_test_headless_env();
    env.push_back(presses);
    env.push_back("KS_SYNC_LOG=" + log);
    // The run is ended from outside; a machine too busy to reach 400 frames
    // in the time is given longer instead of failing.
    ks_run_result r;
    ks_e2e_sync_lines lines;
    for (int limit = RUN_LIMIT_S; limit <= 9 * RUN_LIMIT_S && lines.size() <= 400; limit *= 3) {
        r = ks_test_run(program, {}, env, limit);
        lines = ks_e2e_read_sync_log(log);
    }
    EXPECT_FALSE(r.exited) << "the program ended by itself, status " << r.status << "\n" << r.err;
    EXPECT_EQ(r.err.find("stopped:"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("crash"), std::string::npos) << r.err;
    ASSERT_GT(lines.size(), 400u);
    std::vector<uint32_t> changes;
    for (size_t i = 1; i < lines.size(); i++)
        if (lines[i].second != lines[i - 1].second) changes.push_back(lines[i].first);
    ASSERT_EQ(changes.size(), 1u) << "the hash changed on more frames than the join";
    EXPECT_GE(changes[0], 30u);
    EXPECT_LE(changes[0], 40u);

    std::string sync_test = ks_e2e_sync_test(dir, lines, 400);
    ASSERT_NE(sync_test, "");
    r = ks_test_run(program, {}, ks_e2e_env({presses, sync_test}), RUN_LIMIT_S);
    ks_e2e_expect_in_step(r, 400);

    for (const char *at : {"KS_ROLLBACK_TEST=10", "KS_ROLLBACK_TEST=60", "KS_ROLLBACK_TEST=300"}) {
        SCOPED_TRACE(at);
        std::vector<std::string> rb = ks_test_headless_env();
        rb.push_back(presses);
        rb.push_back(at);
        r = ks_test_run(program, {}, rb, 120);
        EXPECT_NE(r.err.find("rollback test: the same"), std::string::npos) << r.err;
    }
    ks_test_remove_unless_kept(dir);
}

// The attract loop left to itself: the maker logo, the opening movie cut to
// its music and the title, into the select demo. A second run matches the
// first's sync hashes frame for frame, and whole-state rollbacks in the
// logo's build-up, across the opening's first shot cut (about frame 538) and
// at the title's hand-over to the select demo come out the same. Each run
// ends itself through a one-frame rollback test past the frames it checks.
TEST(Boot, AttractLoopStaysInStep) {
    std::string dir = ks_test_temp_dir("boot_attract");
    std::string program = imported_program(dir);
    ASSERT_NE(program, "");
    enum { FRAMES = 3000 };
    const std::string end_run = "KS_ROLLBACK_TEST=" + std::to_string(FRAMES + 100) + ":1";
    std::string log = dir + "/sync.log";
    std::vector<std::string> env = ks_test_headless_env();
    env.push_back(end_run);
    env.push_back("KS_SYNC_LOG=" + log);
    ks_run_result r = ks_test_run(program, {}, env, 300);
    ks_e2e_expect_exit_zero(r);
    EXPECT_EQ(r.err.find("stopped:"), std::string::npos) << r.err;
    ks_e2e_sync_lines lines = ks_e2e_read_sync_log(log);
    ASSERT_GT(lines.size(), (size_t)FRAMES);

    std::string sync_test = ks_e2e_sync_test(dir, lines, FRAMES);
    ASSERT_NE(sync_test, "");
    r = ks_test_run(program, {}, ks_e2e_env({end_run, sync_test}), 300);
    ks_e2e_expect_in_step(r, FRAMES);

    for (const char *at : {"KS_ROLLBACK_TEST=30", "KS_ROLLBACK_TEST=520", "KS_ROLLBACK_TEST=2790"}) {
        SCOPED_TRACE(at);
        std::vector<std::string> rb = ks_test_headless_env();
        rb.push_back(at);
        r = ks_test_run(program, {}, rb, 300);
        ks_e2e_expect_exit_zero(r);
        EXPECT_NE(r.err.find("rollback test: the same (0 of 60 frames differ)"), std::string::npos) << r.err;
    }
    ks_test_remove_unless_kept(dir);
}

namespace {
struct rgb {
    int r, g, b;
};

// The picture's centre pixel; r is -1 when it is no picture.
rgb centre_pixel(const std::string &f) {
    ppm_head h;
    if (!parse_ppm(f, &h) || f.size() < h.pixels_at + (size_t)h.width * h.height * 3) return {-1, 0, 0};
    const unsigned char *p =
        (const unsigned char *)f.data() + h.pixels_at + ((size_t)(h.height / 2) * h.width + h.width / 2) * 3;
    return {p[0], p[1], p[2]};
}

bool near(rgb a, rgb b, int tolerance) {
    return abs(a.r - b.r) <= tolerance && abs(a.g - b.g) <= tolerance && abs(a.b - b.b) <= tolerance;
}

rgb from_1555(uint16_t c) { return {(c >> 10 & 31) * 255 / 31, (c >> 5 & 31) * 255 / 31, (c & 31) * 255 / 31}; }
}  // namespace

// Pictures of the attract loop: the maker logo builds up through its palette
// banks in rising order, two frames each, then fades in bank 31; the title
// holds its own colour before the wipe.
TEST(Boot, AttractPicturesShowTheLogoBanksThenTheTitle) {
    std::string dir = ks_test_temp_dir("boot_attract_pictures");
    std::string program = imported_program(dir);
    ASSERT_NE(program, "");
    struct {
        int every, from, to;
    } spans[] = {{2, 2, 130}, {20, 2480, 2760}};
    std::vector<rgb> logo, title;
    for (auto &s : spans) {
        std::vector<std::string> env = ks_test_headless_env();
        env.push_back("KS_SHOT_EVERY=" + std::to_string(s.every) + ":" + dir);
        env.push_back("KS_SHOT_FROM=" + std::to_string(s.from));
        env.push_back("KS_SHOT_TO=" + std::to_string(s.to));
        env.push_back("KS_ROLLBACK_TEST=" + std::to_string(s.to + 10) + ":1");
        ks_run_result r = ks_test_run(program, {}, env, 300);
        EXPECT_EQ(r.err.find("stopped:"), std::string::npos) << r.err;
        for (int f = s.from; f <= s.to; f += s.every) {
            rgb c = centre_pixel(ks_test_read_file(dir + ks_e2e_shot_name(f)));
            ASSERT_GE(c.r, 0) << "no picture of frame " << f;
            (s.every == 2 ? logo : title).push_back(c);
        }
    }
    // The build-up: the distinct colours before bank 31 are banks 0 to 30.
    std::vector<rgb> banks;
    size_t i = 0;
    for (; i < logo.size() && !near(logo[i], from_1555(ks_fix_boot_logo_colour(31)), 2); i++) {
        if (logo[i].r == 0 && logo[i].g == 0 && logo[i].b == 0) continue;
        if (banks.empty() || !near(banks.back(), logo[i], 0)) banks.push_back(logo[i]);
    }
    ASSERT_GE(banks.size(), 31u);
    for (int k = 0; k < 31; k++) EXPECT_TRUE(near(banks[(size_t)k], from_1555(ks_fix_boot_logo_colour(k)), 2)) << "bank " << k;
    // Bank 31 fades in and is reached.
    EXPECT_LT(i, logo.size());
    // The held title: its colour, as the direct-colour picture gives it.
    rgb want = from_1555(ks_fix_boot_title_colour());
    for (size_t t = 0; t < title.size(); t++)
        EXPECT_TRUE(near(title[t], want, 12)) << "picture " << t << ": " << title[t].r << "," << title[t].g << "," << title[t].b;
    ks_test_remove_unless_kept(dir);
}

// A start press during the opening leaves the attract loop for the title:
// the still title shows within a few frames of the loads being cancelled,
// and a whole-state rollback across the press, the release of the opening's
// pictures and the title's load comes out the same.
TEST(Boot, StartDuringTheOpeningLeavesForTheTitle) {
    std::string dir = ks_test_temp_dir("boot_attract_start");
    std::string program = imported_program(dir);
    ASSERT_NE(program, "");
    enum { PRESS = 600, LAST = 700 };  // the opening's scenes begin at about frame 461
    const std::string press = "KS_AUTOPRESS=" + std::to_string(PRESS) + ":start";
    std::vector<std::string> env = ks_test_headless_env();
    env.push_back(press);
    env.push_back("KS_SHOT_EVERY=2:" + dir);
    env.push_back("KS_SHOT_FROM=" + std::to_string(PRESS));
    env.push_back("KS_SHOT_TO=" + std::to_string(LAST));
    env.push_back("KS_ROLLBACK_TEST=" + std::to_string(LAST + 10) + ":1");
    ks_run_result r = ks_test_run(program, {}, env, 300);
    ks_e2e_expect_exit_zero(r);
    EXPECT_EQ(r.err.find("stopped:"), std::string::npos) << r.err;
    rgb want = from_1555(ks_fix_boot_title_colour());
    int first_title = -1;
    for (int f = PRESS; f <= LAST; f += 2) {
        rgb c = centre_pixel(ks_test_read_file(dir + ks_e2e_shot_name(f)));
        ASSERT_GE(c.r, 0) << "no picture of frame " << f;
        bool title = near(c, want, 12);
        if (title && first_title < 0) first_title = f;
        if (first_title >= 0) {
            EXPECT_TRUE(title) << "frame " << f;
        }
    }
    ASSERT_GE(first_title, 0) << "the title never showed";
    EXPECT_LE(first_title, PRESS + 20);
    std::vector<std::string> rb = ks_test_headless_env();
    rb.push_back(press);
    rb.push_back("KS_ROLLBACK_TEST=" + std::to_string(PRESS - 10) + ":60");
    r = ks_test_run(program, {}, rb, 300);
    ks_e2e_expect_exit_zero(r);
    EXPECT_NE(r.err.find("rollback test: the same (0 of 60 frames differ)"), std::string::npos) << r.err;
    ks_test_remove_unless_kept(dir);
}

namespace {
// White pixels on one line of a picture; -1 when it is no 640x480 picture.
int white_on_line(const std::string &f, int y) {
    ppm_head h;
    if (!parse_ppm(f, &h) || h.width != 640 || h.height != 480 || f.size() < h.pixels_at + 640 * 480 * 3) return -1;
    int n = 0;
    for (int x = 0; x < 640; x++) {
        const unsigned char *p = (const unsigned char *)f.data() + h.pixels_at + ((size_t)y * 640 + x) * 3;
        n += p[0] > 200 && p[1] > 200 && p[2] > 200;
    }
    return n;
}

// The picture line through the middle of text row r: the game's 448 lines
// are drawn twice as high and centred in 480.
int line_of_row(int row) { return 2 * (8 * row + 4) + 16; }
}  // namespace

// On a disc whose every texture and text page is solid white, the title
// reached by a start press on the attract loop draws "PRESS START BUTTON"
// (18 cells from column 15, at row 23 where leaving the attract loop puts
// it) in the blink's shown phase only: about 50 frames shown, 30 hidden, from the
// first frame of the title on. No other row carries it.
TEST(Boot, TitlePicturesShowTheStartPromptInItsShownPhaseOnly) {
    std::string dir = ks_test_temp_dir("boot_prompt");
    std::string program = imported_program(dir, true);
    ASSERT_NE(program, "");
    enum { PRESS = 30, LAST = 300, PROMPT_ROW = 23, OTHER_ROW = 17, PROMPT_PX = 18 * 8 * 640 / 384 };
    std::vector<std::string> env = ks_test_headless_env();
    env.push_back("KS_AUTOPRESS=" + std::to_string(PRESS) + ":start");
    env.push_back("KS_SHOT_EVERY=2:" + dir);
    env.push_back("KS_SHOT_TO=" + std::to_string(LAST));
    // The run ends itself through a one-frame rollback test past the last
    // picture, however long a busy machine takes to get there.
    env.push_back("KS_ROLLBACK_TEST=" + std::to_string(LAST + 10) + ":1");
    ks_run_result r = ks_test_run(program, {}, env, 300);
    ks_e2e_expect_exit_zero(r);
    EXPECT_EQ(r.err.find("stopped:"), std::string::npos) << r.err;
    // Each run of pictures with the prompt and without it, as (shown, frames).
    std::vector<std::pair<bool, int>> runs;
    int first_shown = -1;
    for (int f = PRESS + 2; f <= LAST; f += 2) {
        std::string pic = ks_test_read_file(dir + ks_e2e_shot_name(f));
        int on = white_on_line(pic, line_of_row(PROMPT_ROW));
        ASSERT_GE(on, 0) << "no picture of frame " << f;
        EXPECT_EQ(white_on_line(pic, line_of_row(OTHER_ROW)), 0) << f;
        EXPECT_TRUE(on == 0 || on == PROMPT_PX) << f << ": " << on;
        bool shown = on == PROMPT_PX;
        if (shown && first_shown < 0) first_shown = f;
        if (first_shown < 0) continue;
        if (runs.empty() || runs.back().first != shown) runs.push_back({shown, 0});
        runs.back().second += 2;
    }
    ASSERT_GE(first_shown, 0) << "the prompt never showed";
    EXPECT_LE(first_shown, PRESS + 6);
    ASSERT_GE(runs.size(), 4u);
    // Complete runs: all but the last, which the end of the pictures cuts.
    // Pictures of every second frame place each edge within 2 frames, and a
    // shown run and the hidden one after it make the 80-frame blink.
    for (size_t i = 0; i + 1 < runs.size(); i++) {
        EXPECT_NEAR(runs[i].second, runs[i].first ? 50 : 30, 2) << "run " << i;
        if (runs[i].first && i + 2 < runs.size()) {
            EXPECT_EQ(runs[i].second + runs[i + 1].second, 80) << "run " << i;
        }
    }
    ks_test_remove_unless_kept(dir);
}

// A whole-state save at frame 300 and the 60 frames after it, played twice,
// come out the same.
TEST(Boot, RollbackOfSixtyFramesFromFrame300) {
    std::string dir = ks_test_temp_dir("boot_rollback");
    std::string program = imported_program(dir);
    ASSERT_NE(program, "");
    std::vector<std::string> env = ks_test_headless_env();
    env.push_back("KS_ROLLBACK_TEST=300:60");
    ks_run_result r = ks_test_run(program, {}, env, 120);
    ks_e2e_expect_exit_zero(r);
    EXPECT_NE(r.err.find("rollback test: the same"), std::string::npos) << r.err;
    ks_test_remove_unless_kept(dir);
}
