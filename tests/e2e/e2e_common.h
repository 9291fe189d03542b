// What the whole-program tests share: the built program imported from a
// synthetic disc, copies of its folder for runs side by side, its stored
// options changed before the runs, the test switches it reads from its
// environment, and the judgement of what a run left (its end, its rollback
// and sync lines, its sync log, its sound trace, its pictures).
#pragma once
#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

#include "fixtures/ks_fix_boot.h"
#include "support/ks_test_run.h"

typedef std::vector<std::pair<uint32_t, uint32_t>> ks_e2e_sync_lines;  // (frame, hash) in order

// The disc of tables `t` written into dir and imported by the built program
// installed there: the program's path, or "" (with a failure added).
std::string ks_e2e_imported_program(const std::string &dir, const ks_fix_boot_tables &t, int timeout_s = 60);
// Another program folder with a copy of from's data, saves included, so
// that runs at the same time share no file: its program, or "".
std::string ks_e2e_copied_program(const std::string &from, const std::string &dir);
// A first run of the program in dir, which ends after a one-frame rollback
// test at frame `end_at`, writes the default options; they are read back,
// changed by `change` as the option menu would change them and stored.
// false, with a failure added, when they cannot be read or stored.
bool ks_e2e_options_stored(const std::string &program, const std::string &dir, int end_at, int timeout_s,
                           void (*change)(struct _SAVE_W *options));

// The headless environment with `extra` and then `more` added (a test's
// own settings, then a run's).
std::vector<std::string> ks_e2e_env(const std::vector<std::string> &extra, const std::vector<std::string> &more = {});
// A whole-state save at `frame` and `frames` frames run twice from it; the
// program leaves once the test is done, so a one-frame test ends a run.
std::string ks_e2e_rollback_at(int frame, int frames);
// The page history's rollbacks of 8 frames every 7, from `frame` on.
std::string ks_e2e_history_from(int frame);

// Exit status 0.
void ks_e2e_expect_exit_zero(const ks_run_result &r);
// Exit status 0, no stop and no crash.
void ks_e2e_expect_clean_end(const ks_run_result &r);
// A clean end and the rollback test's "none of `frames` frames differ".
void ks_e2e_expect_rollback_same(const ks_run_result &r, int frames = 60);
std::string ks_e2e_rollback_same_line(int frames);
// A clean end and the page history's test the same.
void ks_e2e_expect_history_same(const ks_run_result &r);
// The sync test's report that all `listed` frames matched.
void ks_e2e_expect_in_step(const ks_run_result &r, uint32_t listed);

// The lines of the KS_SYNC_LOG file at path.
ks_e2e_sync_lines ks_e2e_read_sync_log(const std::string &path);
// Writes the first `count` lines as dir/sync.kses: "KS_SYNC_TEST=" with its
// path, or "" when it cannot be written.
std::string ks_e2e_sync_test(const std::string &dir, const ks_e2e_sync_lines &lines, uint32_t count);
// The hash moves on every logged frame after `after` and before `before`.
void ks_e2e_expect_moving(const ks_e2e_sync_lines &lines, uint32_t after, uint32_t before);
// Frames in [from, to) of the log at path on which the hash equals the
// frame's before; {0} when the log does not reach `to`.
std::vector<uint32_t> ks_e2e_still_frames(const std::string &path, uint32_t from, uint32_t to);

// A line of the sound trace (KS_SOUND_DEBUG) in a run's standard error:
// "sound: frame F: CALL ..." and, for the calls that name one, " file N".
struct ks_e2e_sound_call {
    uint32_t frame;
    std::string call;  // the word after the frame: "ADXT_StartAfs", "AIXP", ...
    int file;          // the member after " file ", or -1 when the line names none
};
std::vector<ks_e2e_sound_call> ks_e2e_sound_calls(const std::string &err);

// "/NNNNNN.ppm", the name of frame's picture in a KS_SHOT_EVERY folder.
std::string ks_e2e_shot_name(int frame);
// The RGB rows of a binary 640x480 picture as the program writes it, or null.
const unsigned char *ks_e2e_picture_640x480(const std::string &ppm);
// Over the game area (the game's 448 lines, drawn twice as high and centred
// in the picture), -1 when ppm is no 640x480 picture: the pixels that are
// not black, and the darkest channel value.
long ks_e2e_lit_in_game_area(const std::string &ppm);
int ks_e2e_darkest_in_game_area(const std::string &ppm);
