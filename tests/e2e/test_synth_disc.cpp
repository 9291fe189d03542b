// The synthetic disc writer: each form it writes imports with --extract as a
// user's disc would, and the complete disc (sound included) boots through the
// logo, the opening with its music and the title without a stop or a sound
// member refused.
#include <gtest/gtest.h>

#include "fixtures/ks_fix_common.h"
#include "support/ks_test_run.h"

namespace {

// Past the opening (its music plays) and onto the title.
enum { RUN_FRAMES = 1500, RUN_LIMIT_S = 300 };

TEST(SynthDisc, EveryFormImportsAndTheDiscBootsWithItsSound) {
    std::string dir = ks_test_temp_dir("synth_disc");
    std::string program = ks_test_install_program(dir);
    for (const char *form : {"image", "zip", "7z", "folder"}) {
        SCOPED_TRACE(form);
        std::string disc = dir + "/disc-" + form;
        ks_run_result w = ks_test_run(KS_SYNTH_DISC, {form, disc}, {});
        ASSERT_TRUE(w.exited && w.status == 0) << w.err;
        std::string data = dir + "/" + form;
        ASSERT_EQ(ks_fix_mkdirs(data), 0);
        ks_run_result r = ks_test_run(program, {"--extract", disc, "--data", data}, ks_test_headless_env(), RUN_LIMIT_S);
        ASSERT_TRUE(r.exited && r.status == 0) << "status " << r.status << "\n" << r.err;
        EXPECT_TRUE(ks_fix_exists(data + "/data/audio/KRV_E_OP.aix"));
        EXPECT_TRUE(ks_fix_exists(data + "/data/afs/KSEMBRXB.AFS"));
        ks_test_remove_tree(disc);
    }
    // The disc imported beside the program, then a run past the opening.
    std::string disc = dir + "/disc.zip";
    ASSERT_EQ(ks_test_run(KS_SYNTH_DISC, {"zip", disc}, {}).status, 0);
    ks_run_result r = ks_test_run(program, {"--extract", disc, "--data", dir}, ks_test_headless_env(), RUN_LIMIT_S);
    ASSERT_TRUE(r.exited && r.status == 0) << r.err;
    std::vector<std::string> env = ks_test_headless_env();
    env.push_back("KS_ROLLBACK_TEST=" + std::to_string(RUN_FRAMES) + ":1");
    r = ks_test_run(program, {}, env, RUN_LIMIT_S);
    EXPECT_TRUE(r.exited && r.status == 0) << "status " << r.status << " signal " << r.signal << "\n" << r.err;
    EXPECT_NE(r.err.find("rollback test: the same"), std::string::npos) << r.err;
    for (const char *refused : {"stopped:", "not a playable ADX", "KRV_E_OP.aix missing", "unreadable"})
        EXPECT_EQ(r.err.find(refused), std::string::npos) << refused << "\n" << r.err;
    if (!getenv("KS_TEST_KEEP")) ks_test_remove_tree(dir);
}

}  // namespace
