/*
 * Prepares program folders for whole-program tests, builds the environment switches for their runs
 * and turns what a run leaves behind into test failures or plain values. A test first gets a
 * program path by import or copy, may then change the stored options, and runs the program with
 * the switches joined by ks_e2e_env. The expect functions search the run's standard error for
 * fixed phrases, so the program's wording and the texts here must change together. Nothing is kept
 * in memory between calls; what one step hands to the next lies in the folder's files.
 */
#include "e2e/e2e_common.h"

#include <gtest/gtest.h>
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <filesystem>

#include "fixtures/ks_fix_common.h"
#include "host/store/ks_store_game.h"

namespace {
// The 448 rows of the game leave 32 of the 480, so 16 stay free above and below. GAME_AREA_TO is
// the first row after the area.
enum { PICTURE_W = 640, PICTURE_H = 480, GAME_AREA_FROM = 16, GAME_AREA_TO = 464 };
}

std::string ks_e2e_imported_program(const std::string &dir, const ks_fix_boot_tables &t, int timeout_s) {
    std::string image = dir + "/disc.iso";
    if (ks_fix_disc_image(image, ks_fix_boot_disc(t), 0) != 0) {
        ADD_FAILURE() << "the disc image could not be written: " << strerror(errno);
        return "";
    }
    std::string program = ks_test_install_program(dir);
    ks_run_result r = ks_test_run(program, {"--extract", image, "--data", dir}, ks_test_headless_env(), timeout_s);
    // A run that did not exit by itself fails here whatever its status holds.
    if (!r.exited || r.status != 0) {
        ADD_FAILURE() << "import failed: " << r.err;
        return "";
    }
    return program;
}

std::string ks_e2e_copied_program(const std::string &from, const std::string &dir) {
    std::error_code ec;
    // Only the copy's result is judged, as it sets ec again; it fails too when dir could not be
    // made.
    std::filesystem::create_directories(dir, ec);
    std::filesystem::copy(from + "/data", dir + "/data", std::filesystem::copy_options::recursive, ec);
    if (ec) {
        ADD_FAILURE() << "copy of the data failed: " << ec.message();
        return "";
    }
    return ks_test_install_program(dir);
}

bool ks_e2e_options_stored(const std::string &program, const std::string &dir, int end_at, int timeout_s,
                           void (*change)(_SAVE_W *options)) {
    // This run has to come first: it creates the database that is read below.
    ks_run_result r = ks_test_run(program, {}, ks_e2e_env({ks_e2e_rollback_at(end_at, 1)}), timeout_s);
    // Records a failure without returning, so the function's result speaks only of reading and
    // storing the options.
    ks_e2e_expect_clean_end(r);
    std::string db = dir + "/data/save/game.sqlite";
    _SAVE_W options = {};
    if (ks_store_read_system(db.c_str(), &options) != 0) {
        ADD_FAILURE() << "no stored options after the first run: " << r.err;
        return false;
    }
    change(&options);
    if (ks_store_write_system(db.c_str(), &options) != 0) {
        ADD_FAILURE() << "the options could not be stored";
        return false;
    }
    return true;
}

std::vector<std::string> ks_e2e_env(const std::vector<std::string> &extra, const std::vector<std::string> &more) {
    std::vector<std::string> env = ks_test_headless_env();
    env.insert(env.end(), extra.begin(), extra.end());
    env.insert(env.end(), more.begin(), more.end());
    return env;
}

// Frame 600 with one frame gives "KS_ROLLBACK_TEST=600:1".
std::string ks_e2e_rollback_at(int frame, int frames) {
    return "KS_ROLLBACK_TEST=" + std::to_string(frame) + ":" + std::to_string(frames);
}

std::string ks_e2e_history_from(int frame) { return "KS_HIST_TEST=" + std::to_string(frame) + ":7:8"; }

void ks_e2e_expect_exit_zero(const ks_run_result &r) {
    EXPECT_TRUE(r.exited && r.status == 0) << "status " << r.status << " signal " << r.signal << "\n" << r.err;
}

void ks_e2e_expect_clean_end(const ks_run_result &r) {
    ks_e2e_expect_exit_zero(r);
    // Both words are searched for besides the status, so a run that exits with 0 but reports
    // either still fails.
    EXPECT_EQ(r.err.find("stopped:"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("crash"), std::string::npos) << r.err;
}

// The number is part of the searched text, so it has to be the frame count the run was given in
// ks_e2e_rollback_at.
std::string ks_e2e_rollback_same_line(int frames) {
    return "rollback test: the same (0 of " + std::to_string(frames) + " frames differ)";
}

void ks_e2e_expect_rollback_same(const ks_run_result &r, int frames) {
    ks_e2e_expect_clean_end(r);
    EXPECT_NE(r.err.find(ks_e2e_rollback_same_line(frames)), std::string::npos) << r.err;
}

void ks_e2e_expect_history_same(const ks_run_result &r) {
    ks_e2e_expect_clean_end(r);
    EXPECT_NE(r.err.find("hist test: the same: "), std::string::npos) << r.err;
}

// Judges only the report; the way the run ended has to be checked separately.
void ks_e2e_expect_in_step(const ks_run_result &r, uint32_t listed) {
    std::string same = "sync: The same game as the other machine: all " + std::to_string(listed) + " frames";
    EXPECT_NE(r.err.find(same), std::string::npos) << r.err;
}

ks_e2e_sync_lines ks_e2e_read_sync_log(const std::string &path) {
    return ks_test_read_sync_log(ks_test_read_file(path));
}

std::string ks_e2e_sync_test(const std::string &dir, const ks_e2e_sync_lines &lines, uint32_t count) {
    std::string path = dir + "/sync.kses";
    if (ks_fix_write_file(path, ks_test_sync_list(lines, count)) != 0) return "";
    return "KS_SYNC_TEST=" + path;
}

// Both bounds are exclusive: 100 and 200 cover frames 101 to 199. Each line is compared with the
// logged line before it, which may itself lie outside the range.
void ks_e2e_expect_moving(const ks_e2e_sync_lines &lines, uint32_t after, uint32_t before) {
    for (size_t i = 1; i < lines.size(); i++)
        if (lines[i].first > after && lines[i].first < before) {
            EXPECT_NE(lines[i].second, lines[i - 1].second) << "the fight stands still at frame " << lines[i].first;
        }
}

std::vector<uint32_t> ks_e2e_still_frames(const std::string &path, uint32_t from, uint32_t to) {
    ks_e2e_sync_lines lines = ks_e2e_read_sync_log(path);
    std::vector<uint32_t> still;
    // As `to` is exclusive, a log ending at 499 is long enough for 500. Returning {0} keeps a
    // short log apart from an empty result, which means that no frame stood still.
    if (lines.empty() || lines.back().first + 1 < to) return {0};
    for (size_t i = 1; i < lines.size(); i++)
        if (lines[i].first >= from && lines[i].first < to && lines[i].second == lines[i - 1].second)
            still.push_back(lines[i].first);
    return still;
}

std::vector<ks_e2e_sound_call> ks_e2e_sound_calls(const std::string &err) {
    std::vector<ks_e2e_sound_call> calls;
    const char *const mark = "sound: frame ";
    for (size_t at = err.find(mark); at != std::string::npos; at = err.find(mark, at + 1)) {
        // The line is cut out first, so that the search for " file " cannot pick up a number from
        // a later line. A last line without a newline runs to the end of the text.
        size_t end = err.find('\n', at);
        std::string line = err.substr(at, end == std::string::npos ? std::string::npos : end - at);
        unsigned frame = 0;
        char call[32] = "";
        // Lines without both a frame number and a word are passed over. The width 31 leaves room
        // for the terminator in call.
        if (sscanf(line.c_str(), "sound: frame %u: %31s", &frame, call) != 2) continue;
        int file = -1;
        size_t named = line.find(" file ");
        if (named == std::string::npos || sscanf(line.c_str() + named, " file %d", &file) != 1) file = -1;
        calls.push_back({frame, call, file});
    }
    return calls;
}

std::string ks_e2e_shot_name(int frame) {
    char name[32];
    // Frame 42 gives "/000042.ppm"; the leading slash lets the name be appended straight to a
    // folder.
    snprintf(name, sizeof name, "/%06d.ppm", frame);
    return name;
}

const unsigned char *ks_e2e_picture_640x480(const std::string &ppm) {
    int w = 0, h = 0, max = 0, used = 0;
    // %n is not counted in sscanf's result, so 3 means that both sizes and the maximum were read,
    // and used stays 0 if the header was not matched to its end.
    if (sscanf(ppm.c_str(), "P6\n%d %d\n%d\n%n", &w, &h, &max, &used) != 3 || used == 0) return nullptr;
    // The header must be followed by at least 640 * 480 * 3 = 921600 bytes, so callers can index
    // any pixel without a check of their own.
    if (w != PICTURE_W || h != PICTURE_H || ppm.size() < (size_t)used + PICTURE_W * PICTURE_H * 3) return nullptr;
    // Points into ppm itself, so it is valid only while that string lives unchanged.
    return (const unsigned char *)ppm.data() + used;
}

long ks_e2e_lit_in_game_area(const std::string &ppm) {
    const unsigned char *px = ks_e2e_picture_640x480(ppm);
    if (!px) return -1;
    long lit = 0;
    for (int y = GAME_AREA_FROM; y < GAME_AREA_TO; y++)
        for (int x = 0; x < PICTURE_W; x++) {
            const unsigned char *p = px + ((size_t)y * PICTURE_W + x) * 3;
            // Adds 1 for a pixel with any nonzero channel. An all-black area gives 0, which stays
            // distinct from the -1 for an unusable picture; the most possible is 448 * 640 =
            // 286720.
            lit += p[0] != 0 || p[1] != 0 || p[2] != 0;
        }
    return lit;
}

int ks_e2e_darkest_in_game_area(const std::string &ppm) {
    const unsigned char *px = ks_e2e_picture_640x480(ppm);
    if (!px) return -1;
    int darkest = 255;
    // x runs over the 1920 channel bytes of a row, not over pixels, so one pure red pixel already
    // brings the result down to 0.
    for (int y = GAME_AREA_FROM; y < GAME_AREA_TO; y++)
        for (int x = 0; x < PICTURE_W * 3; x++) darkest = std::min(darkest, (int)px[(size_t)y * PICTURE_W * 3 + x]);
    return darkest;
}
