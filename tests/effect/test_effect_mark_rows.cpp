// A mark kind without a sprite, on test rows: sound and quake at once, no work.
#include <gtest/gtest.h>

#include "bg.h"
#include "eff02.h"
#include "effect_fakes.h"

namespace {

TEST(MarkRows, ASpritelessKindQuakesAtOnceAndLeavesNoWork) {
    ef_reset();
    plw[0].wu.att.hit_mark = 0;
    ASSERT_EQ(effect_02_init(&plw[0].wu, 1, 1, 0), 0);
    move_effect_work(2);
    EXPECT_EQ(bg_w.quake_y_index, 10);
    EXPECT_EQ(ef_calls, (std::vector<std::string>{"se 300", "quake 10"}));
    EXPECT_EQ(Last_Called_SE, 300);
    EXPECT_EQ(frwctr, 128);
    EXPECT_TRUE(ef_draws.empty());
}

}  // namespace
