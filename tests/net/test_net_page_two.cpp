// Two copies on one machine, each the fake game with the real NETWORK page,
// lobby, session and settings store: one hosts from the page with delay 3,
// the other finds it in its lobby (its announcements come from the lobby
// port of the machine's own address, as a copy's own would) and picks it
// with A.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ks_sys.h"
#include "store/ks_store.h"
#include "support/ks_test_run.h"

// The test reads and writes the programs' settings files by path only.
int ks_exe_dir(char *, size_t) { return -1; }

TEST(NetPageTwo, JoinsAGameFoundInTheLobby) {
    std::string dir = ks_test_temp_dir("net_page_two");
    std::string host_dir = dir + "/host", join_dir = dir + "/join";
    for (const std::string &d : {host_dir, host_dir + "/config", join_dir}) ASSERT_EQ(ks_sys_need_dir(d.c_str()), 0);
    ASSERT_EQ(ks_store_write_setting((host_dir + "/config/host.sqlite").c_str(), "net_delay", "3"), 0);

    std::vector<std::string> env;
    for (const char *name : {"KS_NET_DELAY", "KS_NET_LAG", "KS_NET_LOSS", "KS_NET_HOST", "KS_NET_JOIN", "KS_NET_FUZZ",
                             "KS_ROLLBACK_TEST", "KS_HIST_TEST", "KS_BOOT_TEST", "KS_SYNC_TEST", "KS_SYNC_LOG"})
        env.push_back(name);
    env.push_back("KS_NET_FRAMES=900");
    ks_test_program host, joiner;
    host.program = joiner.program = KS_NET_PAGE_PROGRAM;
    host.timeout_s = joiner.timeout_s = 120;
    host.env = joiner.env = env;
    host.env.push_back("KS_FAKE_ROLE=host");
    host.env.push_back("KS_FAKE_DIR=" + host_dir);
    joiner.env.push_back("KS_FAKE_ROLE=lobby");
    joiner.env.push_back("KS_FAKE_DIR=" + join_dir);

    ks_run_result rh, rj;
    ks_test_run_two(host, joiner, &rh, &rj);

    // The first to reach the frame ends; the other may see it leave first.
    const std::string closed = "(page 0, lobby 0, address -)\n";
    std::string why = "host:\n" + rh.err + "\njoiner:\n" + rj.err;
    EXPECT_TRUE((rh.exited && rh.status == 0) || (rj.exited && rj.status == 0)) << why;
    for (const ks_run_result *r : {&rh, &rj}) {
        EXPECT_TRUE(r->exited) << why;
        if (r->status == 0) {
            EXPECT_NE(r->err.find("net: frame 900 reached\n"), std::string::npos) << why;
        } else {
            EXPECT_NE(r->err.find("net: The other player left the game.\n"), std::string::npos) << why;
        }
        EXPECT_NE(r->err.find("net: playing (input delay 3)\n"), std::string::npos) << why;
        EXPECT_NE(r->err.find(closed), std::string::npos) << why;
    }
    char address[64];
    ASSERT_EQ(ks_store_read_setting((join_dir + "/config/host.sqlite").c_str(), "net_address", address, sizeof address),
              0);
    EXPECT_STREQ(address, "127.0.0.1");
    if (!getenv("KS_TEST_KEEP")) ks_test_remove_tree(dir);
}
