// The built program as a user starts it: alone in an empty folder, headless.
#include <gtest/gtest.h>

#include "support/ks_test_run.h"

TEST(Program, StartsAndEndsCleanlyInAnEmptyFolder) {
    std::string dir = ks_test_temp_dir("program");
    ASSERT_FALSE(dir.empty());
    std::string exe = ks_test_install_program(dir);
    // No data folder: the data check goes to the setup screen, which has no
    // window when headless, so the program shuts down in order.
    ks_run_result r = ks_test_run(exe, {}, ks_test_headless_env());
    EXPECT_EQ(r.exited, 1) << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("crash:"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("stopped:"), std::string::npos) << r.err;
    ks_test_remove_tree(dir);
}
