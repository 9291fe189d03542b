// The music test passes over the codes the sound layer marks as ones to skip;
// it always comes to rest because every music set has codes that are not marked.
#include <gtest/gtest.h>
#include "bgm.h"

TEST(MenuMusicTest, EveryMusicSetHasCodesToShow) {
    for (int set = 0; set < 2; set++) {
        int shown = 0;
        for (int code = 1; code <= 67; code++) {
            if (((bgm_table[set][code].data >> 15) & 1) == 0) shown++;
        }
        EXPECT_GT(shown, 0) << set;
    }
}
