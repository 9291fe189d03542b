// The liveness harness's own checks: a case that stands still names its
// wait, a case that stops the program leaves the others running, a case
// played again from the saved choice point plays the same, and the trace
// plays the built program's frames.
#include <gtest/gtest.h>

#include "e2e/e2e_common.h"
#include "fixtures/ks_fix_boot_game.h"
#include "live_table.h"

namespace {

// A disc whose entrance animations are one frame of the end, as the
// synthetic disc's were.
ks_fix_boot_tables plain_entrances(void) {
    ks_fix_boot_tables t = ks_fix_boot_game_tables();
    t.entrances = false;
    return t;
}

}  // namespace

// On entrance animations without the frames their scenes wait for, an arcade
// fight never begins, and the case names the wait: the round management's
// step and both entrances, with the scene, its phase and what it waits for.
// A scene that starts its animation past the animation's end stops the
// program; the cases after it run on in a new runner.
TEST(LivenessHarness, AStuckCaseNamesItsWaitAndAStoppedCaseLeavesTheOthersRunning) {
    live_folder folder("liveness_plain", plain_entrances());
    ASSERT_NE(folder.runner, "");
    const std::vector<std::string> cases = {"arcade/0/1/3", "arcade/0/1/12", "arcade/0/5/1", "arcade/0/1/7"};
    outcomes out = run_cases(folder.runner, cases);
    const struct {
        const char *c, *want;
    } waits[] = {
        {"arcade/0/1/3", "G_No {2,2,1,0} C_No {1,3,0,0} Appear_end 1 Allow_a_battle_f 0"},
        {"arcade/0/1/3", "round management waits for both entrances (Appear_end 1 of 2, bg_app 0)"},
        {"arcade/0/1/3", "side 1 (fighter 3) in entrance scene 4 phase 1, waiting for a frame of type 9 in entrance "
                         "animation 16 (animation 9/16, frame type 255"},
        {"arcade/0/1/12", "side 0 (fighter 1) in entrance scene 14 phase 1, waiting for the opponent's Appear_free 1 "
                          "or 2"},
        {"arcade/0/5/1", "stopped: animation data of set"},
    };
    for (const auto &w : waits) {
        EXPECT_FALSE(out[w.c].ended) << out[w.c].line;
        EXPECT_NE(out[w.c].line.find(w.want), std::string::npos) << out[w.c].line;
    }
    EXPECT_TRUE(out["arcade/0/1/7"].ended) << out["arcade/0/1/7"].line;
}

// Every case starts from the whole state saved at its group's choice point:
// a case run again after others plays the same frames to the same state.
TEST(LivenessHarness, ACaseRunAgainFromTheChoicePointPlaysTheSame) {
    live_folder folder("liveness_again", ks_fix_boot_game_tables());
    ASSERT_NE(folder.runner, "");
    const std::vector<std::string> cases = {"arcade/1/6/1", "arcade/1/12/12", "arcade/1/6/1"};
    ks_run_result r = ks_test_run(folder.runner, cases, ks_e2e_env({"KS_RENDER_THREAD=0"}), RUN_LIMIT_S);
    std::vector<std::string> lines;
    for (size_t at = 0; (at = r.out.find("case ", at)) != std::string::npos; at++)
        lines.push_back(r.out.substr(at, r.out.find('\n', at) - at));
    ASSERT_EQ(lines.size(), 3u) << r.out << r.err;
    EXPECT_NE(lines[0].find(" ended "), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0], lines[2]);
}


// The runner's trace plays the program's own scripted input without drawing:
// frame for frame the same game as the built program's, by their sync logs
// from the title through the select and the entrances into the fight.
TEST(LivenessHarness, TheTracePlaysTheProgramsOwnFrames) {
    enum { FRAMES = 2100 };
    live_folder folder("liveness_trace", ks_fix_boot_game_tables());
    ASSERT_NE(folder.runner, "");
    const std::string presses = "KS_AUTOPRESS=30:start,150:start,275:a,380:a,471:a";
    const std::string program_log = folder.dir + "/program.log", trace_log = folder.dir + "/trace.log";
    std::vector<ks_run_result> runs = ks_test_run_all({
        {folder.dir + "/ksembrsxb", {}, ks_e2e_env({presses, "KS_SYNC_LOG=" + program_log,
                                                     ks_e2e_rollback_at(FRAMES, 1)}), RUN_LIMIT_S},
        {folder.runner, {"--trace", std::to_string((int)FRAMES)},
         ks_e2e_env({presses, "KS_SYNC_LOG=" + trace_log, "KS_RENDER_THREAD=0"}), RUN_LIMIT_S},
    });
    ks_e2e_expect_rollback_same(runs[0], 1);
    ks_e2e_expect_clean_end(runs[1]);
    EXPECT_NE(runs[1].out.find("Allow_a_battle_f 1"), std::string::npos) << runs[1].out;
    ks_e2e_sync_lines program = ks_e2e_read_sync_log(program_log), traced = ks_e2e_read_sync_log(trace_log);
    ASSERT_GE(program.size(), (size_t)FRAMES - 1);
    ASSERT_GE(traced.size(), (size_t)FRAMES - 1);
    for (size_t i = 0; i + 1 < FRAMES; i++) ASSERT_EQ(traced[i], program[i]) << "line " << i;
}
