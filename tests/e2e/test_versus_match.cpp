// A whole versus match in the built program on the complete synthetic disc.
// Two pads are connected by a recorded input: player 1 starts, chooses
// VERSUS, and each side chooses its fighter and super art with its own pad;
// the stored options hand both sides to the CPU for the fight (the partner
// option of each side), with the shortest round time and a match of one
// round, so the fixture's high damage ends it by knock-out within seconds.
// The bonus count, the winner scene and the versus result follow; player 1
// leaves the result and ends the program with EXIT GAME.
//
// Judged by: the program ending by itself with no stop and no crash; a
// second run in step with the first's sync hashes on every frame;
// whole-state rollbacks at the round's start, over the first hits and over
// the knock-out; the page history's 8-frame rollbacks from the round's start
// through the winner scene; and the pictures of the title, the select, the
// fight and the result drawn the same by Vulkan and OpenGL. Each is its own
// test, so they run side by side.
#include <gtest/gtest.h>
#include <stdio.h>

#include <algorithm>
#include <filesystem>

#include "SYS_sub.h"
#include "e2e/e2e_common.h"
#include "fixtures/ks_fix_boot_game.h"
#include "fixtures/ks_fix_common.h"
#include "fixtures/ks_fix_input.h"

namespace {

// Frames of the recorded run (measured; a frame is the host's frame count):
// the title from about 40, the versus select from about 300 with both
// choices made by 560, the versus screen, the entrances from about 714, the
// fighters under the CPU's control from about 913, side 0's first hit at
// about 963 (it takes over three quarters of side 1's vitality, so the hit
// mark and sparks are alive then), the knock-out at about 1000, the bonus
// count to about 1530, the winner scene, the versus result from about 2000
// (taking input from about 2040), the mode select again from about 2200 and
// the program's own end at about 2414.
enum {
    ROUND_START = 913, FIRST_HITS = 963, KNOCK_OUT = 1000, RESULT_PAGE = 2000, EXIT_CONFIRMED = 2400,
    RECORDED_FRAMES = 2600
};
// The rollbacks save 7 frames before the round's start, 5 before the first
// hit lands and 8 before the knock-out, and run 60 frames twice.
enum { ROLLBACK_FRAMES = 60 };
// The software renderers of a loaded machine run this match at about 40
// frames a second.
enum { RUN_LIMIT_S = 600 };

const std::vector<ks_fix_press> k_presses = {
    {30, 0, "start"},                   // the attract loop gives way to the title
    {60, 1, "down"},                    // the second pad joins as player 2
    {150, 0, "start"},                  // the title gives way to the mode select
    {215, 0, "down"},                   // VERSUS (two pads connected)
    {275, 0, "a"},                      //
    {400, 0, "a"},      {400, 1, "a"},  // each side's fighter under its cursor
    {500, 0, "a"},      {500, 1, "a"},  // and its highlighted super art
    {2100, 0, "b"},                     // the result's cursor to its exit item
    {2140, 0, "b"},                     // and out to the mode select
    {2300, 0, "up"},                    // ARCADE wraps to EXIT GAME
    {2340, 0, "a"},                     //
    {EXIT_CONFIRMED, 0, "a"},           // YES
};

// The session recording the program replays, pads 0 and 1 connected on
// every frame; each press is held six frames, as the keyboard's scripted
// presses are.
std::string input_recording(void) {
    std::vector<ks_fix_press> presses = k_presses;
    for (ks_fix_press &p : presses) p.hold = 6;
    return ks_fix_input_recording(RECORDED_FRAMES, presses);
}

// The shortest round time, a match of one round, no handicap screen and
// both sides under the CPU.
void match_options(_SAVE_W *options) {
    options->Time_Limit = 30;
    options->Battle_Number[1] = 0;  // one round won wins a versus match
    options->Handicap = 0;          // no handicap screen after the select
    options->Partner_Type[0] = options->Partner_Type[1] = 1;
}

// The program imported from the complete synthetic disc into dir, with the
// recording beside it and the match's options stored: a first short run
// writes the default options, which are then changed as the option menu
// would change them.
std::string versus_program(const std::string &dir) {
    // The complete disc, as ks_synth_disc writes it: the CPUs' jumps leave
    // the ground, and the frames below are measured on it.
    std::string program = ks_e2e_imported_program(dir, ks_fix_boot_game_tables(), RUN_LIMIT_S);
    if (program.empty()) return "";
    std::filesystem::remove(dir + "/disc.iso");
    if (!ks_e2e_options_stored(program, dir, 5, RUN_LIMIT_S, match_options)) return "";
    if (ks_fix_write_file(dir + "/versus.input", input_recording()) != 0) {
        ADD_FAILURE() << "the recording could not be written";
        return "";
    }
    return program;
}

std::vector<std::string> versus_env(const std::string &dir, const std::vector<std::string> &extra = {}) {
    return ks_e2e_env({"KS_REPLAY=" + dir + "/versus.input"}, extra);
}

}  // namespace

TEST(VersusMatch, PlaysToTheResultAndEndsAndASecondRunKeepsStep) {
    std::string dir = ks_test_temp_dir("versus_match");
    std::string program = versus_program(dir);
    ASSERT_NE(program, "");

    // The whole run: the program ends by itself only when the result page
    // has taken player 1's presses, so the match ended before them.
    std::string log = dir + "/sync.log";
    ks_run_result r = ks_test_run(program, {}, versus_env(dir, {"KS_SYNC_LOG=" + log}), RUN_LIMIT_S);
    ASSERT_TRUE(r.exited) << "the program did not end by itself; signal " << r.signal << "\n" << r.err;
    ks_e2e_expect_clean_end(r);
    ks_e2e_sync_lines lines = ks_e2e_read_sync_log(log);
    ASSERT_FALSE(lines.empty());
    EXPECT_GT(lines.back().first, (uint32_t)EXIT_CONFIRMED);
    EXPECT_LT(lines.back().first, (uint32_t)RECORDED_FRAMES) << "the program outlived the recording";

    // The fight is played: its hash moves on every frame until the knock-out.
    ks_e2e_expect_moving(lines, ROUND_START, KNOCK_OUT + 1);

    // The same recording again against every frame but the last, so that the
    // last one reports the whole list.
    uint32_t listed = (uint32_t)lines.size() - 1;
    std::string sync_test = ks_e2e_sync_test(dir, lines, listed);
    ASSERT_NE(sync_test, "");
    r = ks_test_run(program, {}, versus_env(dir, {sync_test}), RUN_LIMIT_S);
    ks_e2e_expect_clean_end(r);
    ks_e2e_expect_in_step(r, listed);
    ks_test_remove_unless_kept(dir);
}

namespace {

struct rollback_point {
    const char *name;
    int frame;
};

// The test's name in the listing: the point and its frame.
void PrintTo(const rollback_point &p, std::ostream *os) { *os << p.name << " at frame " << p.frame; }

class VersusRollback : public ::testing::TestWithParam<rollback_point> {};

}  // namespace

TEST_P(VersusRollback, ComesOutTheSame) {
    std::string dir = ks_test_temp_dir("versus_rollback");
    std::string program = versus_program(dir);
    ASSERT_NE(program, "");
    std::vector<std::string> env = versus_env(dir, {ks_e2e_rollback_at(GetParam().frame, ROLLBACK_FRAMES)});
    ks_run_result r = ks_test_run(program, {}, env, RUN_LIMIT_S);
    ks_e2e_expect_rollback_same(r, ROLLBACK_FRAMES);
    ks_test_remove_unless_kept(dir);
}

INSTANTIATE_TEST_SUITE_P(Battle, VersusRollback,
                         ::testing::Values(rollback_point{"RoundStart", ROUND_START - 7},
                                           rollback_point{"FirstHits", FIRST_HITS - 5},
                                           rollback_point{"KnockOut", KNOCK_OUT - 8}),
                         [](const ::testing::TestParamInfo<rollback_point> &p) { return std::string(p.param.name); });

// The page history driven as the network game drives it, rollbacks of 8
// frames every 7 frames over 900 frames: from before the round's start
// through the hits, the knock-out, the bonus count and into the winner scene.
TEST(VersusMatch, HistoryRollbacksAcrossTheMatchComeOutTheSame) {
    std::string dir = ks_test_temp_dir("versus_history");
    std::string program = versus_program(dir);
    ASSERT_NE(program, "");
    ks_run_result r = ks_test_run(program, {}, versus_env(dir, {ks_e2e_history_from(ROUND_START - 7)}), RUN_LIMIT_S);
    ks_e2e_expect_history_same(r);
    ks_test_remove_unless_kept(dir);
}

namespace {

// Pictures every SHOT_EVERY frames of the whole run, at the scale of one
// game pixel to one picture pixel; among them the title, the versus select
// with both sides' choices, the fight at its knock-out and the versus
// result.
enum { SHOT_EVERY = 50, SHOTS_TO = 2350, TITLE_SHOT = 100, SELECT_SHOT = 450, FIGHT_SHOT = 1000, RESULT_SHOT = 2050 };

struct picture {
    int w = 0, h = 0;
    std::string px;  // RGB rows
};

// A binary PPM as the program writes it; false when the file is no such picture.
bool read_picture(const std::string &path, picture *out) {
    std::string f = ks_test_read_file(path);
    int max = 0, used = 0;
    if (sscanf(f.c_str(), "P6\n%d %d\n%d\n%n", &out->w, &out->h, &max, &used) != 3 || used == 0) return false;
    if (out->w <= 0 || out->h <= 0 || f.size() != (size_t)used + (size_t)out->w * out->h * 3) return false;
    out->px = f.substr((size_t)used);
    return true;
}

// Distinct colours of a picture, counted up to 4.
int colours(const picture &p) {
    std::vector<std::string> seen;
    for (size_t i = 0; i + 3 <= p.px.size() && seen.size() < 4; i += 3) {
        std::string c = p.px.substr(i, 3);
        if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
    }
    return (int)seen.size();
}

}  // namespace

TEST(VersusPictures, VulkanAndOpenGlDrawTheWholeRunAlike) {
    std::string dir = ks_test_temp_dir("versus_pictures");
    std::string program = versus_program(dir);
    ASSERT_NE(program, "");
    // The OpenGL run in a program folder of its own with a copy of the data.
    std::string gl_program = ks_e2e_copied_program(dir, dir + "/gl");
    ASSERT_NE(gl_program, "");
    std::string shots[2] = {dir + "/vulkan", dir + "/opengl"};
    for (const std::string &s : shots) std::filesystem::create_directory(s);

    std::string shot_to = "KS_SHOT_TO=" + std::to_string((int)SHOTS_TO);
    std::string every = "KS_SHOT_EVERY=" + std::to_string((int)SHOT_EVERY) + ":";
    std::vector<ks_run_result> runs = ks_test_run_all({
        {program, {}, versus_env(dir, {"KS_SCALE=1", every + shots[0], shot_to}), RUN_LIMIT_S},
        {gl_program, {}, versus_env(dir, {"KS_RENDERER=opengl", "KS_SCALE=1", every + shots[1], shot_to}), RUN_LIMIT_S},
    });
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(i == 0 ? "Vulkan" : "OpenGL");
        ks_e2e_expect_clean_end(runs[i]);
    }
    // Each run drew with the back end it was given.
    EXPECT_NE(runs[0].err.find("video: Vulkan"), std::string::npos) << runs[0].err;
    EXPECT_NE(runs[1].err.find("(OpenGL)"), std::string::npos) << runs[1].err;

    int differing = 0;
    for (int f = SHOT_EVERY; f <= SHOTS_TO; f += SHOT_EVERY) {
        SCOPED_TRACE(f);
        picture vk, gl;
        ASSERT_TRUE(read_picture(shots[0] + ks_e2e_shot_name(f), &vk)) << runs[0].err;
        ASSERT_TRUE(read_picture(shots[1] + ks_e2e_shot_name(f), &gl)) << runs[1].err;
        ASSERT_EQ(vk.w, 640);
        ASSERT_EQ(vk.h, 480);
        ASSERT_EQ(gl.w, vk.w);
        ASSERT_EQ(gl.h, vk.h);
        size_t first = vk.px.size(), count = 0;
        for (size_t k = 0; k < vk.px.size(); k++)
            if (vk.px[k] != gl.px[k]) {
                if (first == vk.px.size()) first = k;
                count++;
            }
        if (count) {
            differing++;
            size_t p = first / 3 * 3;
            ADD_FAILURE() << count << " bytes differ, first at pixel (" << p / 3 % vk.w << ", " << p / 3 / vk.w
                          << "): Vulkan " << (int)(uint8_t)vk.px[p] << "," << (int)(uint8_t)vk.px[p + 1] << ","
                          << (int)(uint8_t)vk.px[p + 2] << " OpenGL " << (int)(uint8_t)gl.px[p] << ","
                          << (int)(uint8_t)gl.px[p + 1] << "," << (int)(uint8_t)gl.px[p + 2];
        }
    }
    EXPECT_EQ(differing, 0);

    // The chosen screens are drawn at all (a blank pair would match too).
    for (int f : {TITLE_SHOT, SELECT_SHOT, FIGHT_SHOT, RESULT_SHOT}) {
        picture p;
        ASSERT_TRUE(read_picture(shots[0] + ks_e2e_shot_name(f), &p));
        EXPECT_GE(colours(p), 2) << "frame " << f << " shows one colour";
    }
    ks_test_remove_unless_kept(dir);
}
