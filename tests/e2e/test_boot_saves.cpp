// The built program's saves on the synthetic disc: the first run writes the
// default option, ranking and direction rows; a second run reads them and
// leaves the file as it was. Runs are cut off from outside as the boot test's.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "color_ram.h"
#include "texcash.h"
#include "fixtures/ks_fix_boot.h"
#include "fixtures/ks_fix_common.h"
#include "fixtures/store_files.h"
#include "support/ks_test_run.h"

namespace {

enum { SHOT_FRAME = 30, RUN_LIMIT_S = 10 };

std::string imported_program(const std::string &dir) {
    ks_fix_boot_tables t;
    for (int i = 0; i < COLOR_FILE_ROWS; i++)
        if (color_file[i].apfn != COLOR_FILE_NO_MEMBER) t.colors.push_back({color_file[i].apfn, color_file[i].type});
    for (int i = 0; i < TEXGRP_DESCS; i++)
        if (texgrpdat[i].apfn != 0xFFFF)
            t.groups.push_back({texgrpdat[i].apfn, texgrpdat[i].to_tex, texgrpdat[i].to_chd, texgrpdat[i].ix1st == 1});
    std::string image = dir + "/disc.iso";
    if (ks_fix_disc_image(image, ks_fix_boot_disc(t), 0) != 0) return "";
    std::string program = ks_test_install_program(dir);
    ks_run_result r = ks_test_run(program, {"--extract", image, "--data", dir}, ks_test_headless_env());
    if (!r.exited || r.status != 0) {
        ADD_FAILURE() << "import failed: " << r.err;
        return "";
    }
    return program;
}

// Runs the program until it is cut off, past the frame whose picture it writes.
ks_run_result run_past_frame(const std::string &program, const std::string &dir) {
    std::string shot = dir + "/shot.ppm";
    std::vector<std::string> env = ks_test_headless_env();
    env.push_back("KS_SHOT=" + std::to_string(SHOT_FRAME) + ":" + shot);
    ks_run_result r = ks_test_run(program, {}, env, RUN_LIMIT_S);
    EXPECT_NE(r.err.find("video: frame " + std::to_string(SHOT_FRAME + 1) + " written"), std::string::npos) << r.err;
    return r;
}

}  // namespace

TEST(BootSaves, FirstRunWritesTheDefaultsAndTheSecondLeavesThem) {
    std::string dir = ks_test_temp_dir("boot_saves");
    std::string program = imported_program(dir);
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
    if (!getenv("KS_TEST_KEEP")) ks_test_remove_tree(dir);
}
