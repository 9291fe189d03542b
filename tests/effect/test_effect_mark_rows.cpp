// Mark kinds on test rows: a kind without a sprite (sound and quake at once,
// no work) and the kinds whose animation is 75 or not.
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
    EXPECT_EQ(ef_calls, (std::vector<std::string>{"se 300", "se by handler 300 side 0", "quake 10"}));
    EXPECT_EQ(Last_Called_SE, 300);
    EXPECT_EQ(frwctr, 128);
    EXPECT_TRUE(ef_draws.empty());
}

// A mark playing animation 75 is drawn scaled to 127 by 63, and the second
// side's takes the colour code 16 further on; any other animation neither.
TEST(MarkRows, AnimationSeventyFiveIsDrawnScaledAndSideOnesColoursMoveOn) {
    struct Case {
        u8 kind;
        s16 side;
        bool scaled;
        s16 colour_step;
    } cases[] = {{1, 0, true, 0}, {1, 1, true, 16}, {2, 0, false, 0}, {2, 1, false, 0}};
    for (const Case &c : cases) {
        ef_reset();
        WORK *a = &plw[c.side].wu;
        a->be_flag = 1;
        a->work_id = 1;
        a->id = c.side;
        a->target_adrs = &plw[c.side ^ 1].wu;
        a->my_col_code = 40;
        a->att.hit_mark = c.kind;
        ASSERT_EQ(effect_02_init(a, 1, 1, 0), 0);
        WORK *m = &ef_slot(tail_ix[2])->wu;
        move_effect_work(2);
        EXPECT_EQ(m->char_index, c.kind == 1 ? 75 : 74);
        EXPECT_EQ(m->my_mr_flag, c.scaled ? 1 : 0) << (int)c.kind << " side " << c.side;
        if (c.scaled) {
            EXPECT_EQ(m->my_mr.size.x, 127);
            EXPECT_EQ(m->my_mr.size.y, 63);
        }
        EXPECT_EQ(m->my_col_code, 40 + c.colour_step) << (int)c.kind << " side " << c.side;
    }
}

}  // namespace
