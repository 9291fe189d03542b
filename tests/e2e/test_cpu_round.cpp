// The built program's arcade match against the CPU on the synthetic disc,
// with the human side left idle: start, start, ARCADE, the fighter under the
// cursor and its super art, then the CPU side plays the rounds through to
// their end, and the program goes on to the next screens, the loser's scene
// and the continue screen (each known by the music it starts). No stop and
// no crash; a whole-state rollback inside the first round comes out the same;
// a second run matches the first's sync hashes over the match and into the
// continue screen.
#include <gtest/gtest.h>

#include "e2e/e2e_common.h"
#include "fixtures/ks_fix_boot_game.h"

namespace {

// Presses by keyboard read (each held six reads): start on the attract loop
// and on the title, ARCADE, the fighter under the cursor, its highlighted
// super art. Nothing is pressed in the fight.
const char *const k_to_fight = "KS_AUTOPRESS=30:start,150:start,275:a,380:a,471:a";
// Measured frames: the fight is under way from about frame 1813 (its sync
// hash moves on every frame, the entrances first), the first round begins at
// about 2012 and the CPU wins it by knock-out at about 2158, and the second
// at about 2909, the loser's scene starts its jingle at about 3483 and the
// continue screen its music at about 3759.
enum {
    FIGHT_FROM = 1830, ROLLBACK_AT = 2041, ROLLBACK_FRAMES = 60, SCENES_BY = 4500, RUN_TO = 3900, RUN_LIMIT_S = 600
};
// Music members the game's music table gives the loser's scene and the
// continue screen.
enum { LOSER_JINGLE = 1346, CONTINUE_MUSIC = 1349 };

// The frame at which the program starts music member `member` (from the
// sound log's lines), or -1.
int music_start(const std::string &err, int member) {
    for (const ks_e2e_sound_call &c : ks_e2e_sound_calls(err))
        if (c.call == "ADXT_StartAfs" && c.file == member) return (int)c.frame;
    return -1;
}

std::vector<std::string> env_with(const std::vector<std::string> &extra) { return ks_e2e_env({k_to_fight}, extra); }

}  // namespace

TEST(ArcadeCpuRound, CpuPlaysTheMatchThroughToTheNextScreens) {
    std::string dir = ks_test_temp_dir("cpu_round");
    std::string program = ks_e2e_imported_program(dir, ks_fix_boot_game_tables());
    ASSERT_NE(program, "");
    std::string other_program = ks_e2e_copied_program(dir, dir + "/copy");
    ASSERT_NE(other_program, "");

    // The match to the loser's scene and the continue screen, logged; beside
    // it, a rollback inside the first round.
    std::string log = dir + "/sync.log";
    std::vector<ks_run_result> runs = ks_test_run_all({
        {program,
         {},
         env_with({"KS_SOUND_DEBUG=1", "KS_SYNC_LOG=" + log, ks_e2e_rollback_at(SCENES_BY, 1)}),
         RUN_LIMIT_S},
        {other_program, {}, env_with({ks_e2e_rollback_at(ROLLBACK_AT, ROLLBACK_FRAMES)}), RUN_LIMIT_S},
    });
    const ks_run_result &match = runs[0], &rollback = runs[1];
    ks_e2e_expect_rollback_same(rollback, ROLLBACK_FRAMES);
    ks_e2e_expect_clean_end(match);

    // The round is played: its hash moves on every frame up to the rollback's
    // frame; the loser's scene and then the continue screen follow it.
    ks_e2e_sync_lines lines = ks_e2e_read_sync_log(log);
    ASSERT_GT(lines.size(), (size_t)RUN_TO);
    ks_e2e_expect_moving(lines, FIGHT_FROM, ROLLBACK_AT);
    int loser = music_start(match.err, LOSER_JINGLE), cont = music_start(match.err, CONTINUE_MUSIC);
    EXPECT_GT(loser, (int)ROLLBACK_AT) << "no loser's scene after the fight\n" << match.err;
    EXPECT_GT(cont, loser) << "no continue screen after the loser's scene\n" << match.err;
    EXPECT_LT(cont, (int)RUN_TO) << match.err;

    // The same presses again against the first run's hashes, into the
    // continue screen.
    uint32_t listed = RUN_TO - lines[0].first;
    std::string sync_test = ks_e2e_sync_test(dir, lines, listed);
    ASSERT_NE(sync_test, "");
    ks_run_result again =
        ks_test_run(program, {}, env_with({sync_test, ks_e2e_rollback_at(RUN_TO + 1, 1)}), RUN_LIMIT_S);
    ks_e2e_expect_clean_end(again);
    ks_e2e_expect_in_step(again, listed);
    ks_test_remove_unless_kept(dir);
}
