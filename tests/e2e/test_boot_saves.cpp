// The built program's saves on the synthetic disc: the first run writes the
// default option, ranking and direction rows; a second run reads them and
// leaves the file as it was; fifos at the names of the files it writes at
// every start are said and left alone while the game plays. Runs are cut
// off from outside as the boot test's.
#include <gtest/gtest.h>

#include "e2e/e2e_common.h"
#include "fixtures/ks_fix_boot_game.h"
#include "fixtures/ks_fix_trap.h"
#include "fixtures/store_files.h"

namespace {

enum { SHOT_FRAME = 30, RUN_LIMIT_S = 10 };

// Runs the program until it is cut off, past the frame whose picture it writes.
ks_run_result run_past_frame(const std::string &program, const std::string &dir) {
    std::string shot = dir + "/shot.ppm";
    ks_run_result r = ks_test_run(program, {}, ks_e2e_env({"KS_SHOT=" + std::to_string(SHOT_FRAME) + ":" + shot}),
                                  RUN_LIMIT_S);
    EXPECT_NE(r.err.find("video: frame " + std::to_string(SHOT_FRAME + 1) + " written"), std::string::npos) << r.err;
    return r;
}

}  // namespace

TEST(BootSaves, FirstRunWritesTheDefaultsAndTheSecondLeavesThem) {
    std::string dir = ks_test_temp_dir("boot_saves");
    std::string program = ks_e2e_imported_program(dir, ks_fix_boot_graphics_tables());
    ASSERT_NE(program, "");
    std::string db = dir + "/data/save/game.sqlite";

    ks_run_result first = run_past_frame(program, dir);
    EXPECT_EQ(first.err.find("save:"), std::string::npos) << first.err;
    EXPECT_EQ(ks_fx_sql_int(db, "PRAGMA user_version"), 1);
    EXPECT_EQ(ks_fx_sql_int(db, "SELECT count(*) FROM system"), 1);
    EXPECT_EQ(ks_fx_sql_int(db, "SELECT count(*) FROM rank"), 20);
    EXPECT_EQ(ks_fx_sql_int(db, "SELECT count(*) FROM directions"), 1);
    EXPECT_EQ(ks_fx_sql_int(db, "SELECT time_limit FROM system"), 99);
    ks_fx_bytes written = ks_fx_snapshot(db);

    ks_run_result second = run_past_frame(program, dir);
    EXPECT_EQ(second.err.find("save:"), std::string::npos) << second.err;
    EXPECT_TRUE(ks_fx_snapshot(db) == written);
    ks_test_remove_unless_kept(dir);
}

// A fifo where the input recording and the stores' journals go would hold
// the program before its first frame: each is said in one line, left alone,
// and the game plays on without it.
TEST(BootSaves, FifosAtTheNamesItWritesAtEveryStartAreSaidAndTheGamePlays) {
    std::string dir = ks_test_temp_dir("boot_fifos");
    std::string program = ks_e2e_imported_program(dir, ks_fix_boot_graphics_tables());
    ASSERT_NE(program, "");
    const std::string rec = dir + "/data/last_session.input", save = dir + "/data/save/game.sqlite",
                      settings = dir + "/config/host.sqlite";
    std::vector<ks_fix_trap> traps(3);
    ASSERT_EQ(ks_fix_trap_set(&traps[0], KS_FIX_TRAP_FIFO, rec, dir + "/user"), 0);
    ASSERT_EQ(ks_fix_trap_set(&traps[1], KS_FIX_TRAP_FIFO, save + "-journal", dir + "/user"), 0);
    ASSERT_EQ(ks_fix_trap_set(&traps[2], KS_FIX_TRAP_FIFO, settings + "-journal", dir + "/user"), 0);
    ks_run_result r = run_past_frame(program, dir);
    for (const std::string &line :
         {"input: " + rec + " is not a regular file; not written\n",
          "save: " + save + "-journal is not a regular file; " + save + " is left as it is\n",
          "save: " + settings + "-journal is not a regular file; " + settings + " is left as it is\n"})
        EXPECT_NE(r.err.find(line), std::string::npos) << line << r.err;
    for (const ks_fix_trap &t : traps) EXPECT_EQ(ks_fix_trap_changed(t), "") << t.path;
    EXPECT_FALSE(ks_fx_exists(save));
    ks_test_remove_unless_kept(dir);
}
