// The program's folder as every other module finds data/ and config/.
#include <gtest/gtest.h>
#include <string.h>

#include "ks_port.h"
#include "port_fakes.h"

TEST(ExeDir, CaseTable) {
    struct {
        const char *base;
        size_t size;
        int result;
        const char *dir;
    } cases[] = {
        {"/opt/game/", 64, 0, "/opt/game"},
        {"/opt/game///", 64, 0, "/opt/game"},
        {"/opt/game", 64, 0, "/opt/game"},
        {"/", 64, 0, "/"},
        {"///", 64, 0, "/"},
        {"/opt/game/", 10, 0, "/opt/game"},  // 9 characters fit in 10
        {"/opt/game/", 9, -1, nullptr},      // length equal to the size does not fit
        {"/opt/game/", 1, -1, nullptr},
        {"/opt/game/", 0, -1, nullptr},
        {nullptr, 64, -1, nullptr},          // SDL knows no base path
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.base ? c.base : "(null)");
        SCOPED_TRACE(c.size);
        g_fake_base_path = c.base;
        char buf[64];
        memset(buf, 'x', sizeof buf);
        EXPECT_EQ(ks_exe_dir(buf, c.size), c.result);
        if (c.dir) EXPECT_STREQ(buf, c.dir);
        else EXPECT_EQ(buf[0], 'x');  // nothing written on failure
    }
    g_fake_base_path = "/opt/game/";
    EXPECT_EQ(ks_exe_dir(nullptr, 64), -1);
}
