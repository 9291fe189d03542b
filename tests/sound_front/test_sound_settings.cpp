// The options page's output mode through the real page, the real sound front
// end and the host's mono flag, with nothing faked between them.
#include <gtest/gtest.h>

#include "SYS_sub.h"
#include "host/ks_se.h"
#include "host/ks_system.h"
#include "menu.h"
#include "sound.h"

namespace {

enum { STREAMS_UP = 2 };

s8 &staged_mode(void) { return Convert_Buff[3][1][0]; }

}  // namespace

// Choosing MONO or STEREO on the page changes the output at once, whatever
// the last loaded options record held.
TEST(SoundSettings, PageMonoChoiceReachesTheOutput) {
    struct Case {
        u8 before, chosen, loaded;
    };
    const Case cases[] = {{0, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 0, 0}};
    for (const Case &c : cases) {
        system_init_level = STREAMS_UP;
        sys_w.sound_mode = c.before;
        sound_mode = c.loaded;
        D_00797100 = c.before;
        staged_mode() = (s8)c.chosen;
        Setup_Sound_Mode((s8)c.before);
        EXPECT_EQ(sys_w.sound_mode, c.chosen) << (int)c.before << (int)c.loaded;
        EXPECT_EQ(D_00797100, c.chosen) << (int)c.before << (int)c.loaded;
    }
}
