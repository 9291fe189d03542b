// The juggle counter and juggle time of air hits.
#include <gtest/gtest.h>

#include <string.h>

#include "PLPDM.h"
#include "SysDir.h"
#include "PLCNT.h"

namespace {

// Each row is one air hit. Below the limit the step depends on zuru: 0 adds 1, 1 adds 2, 2 adds 3,
// 3 adds 5 and 4 adds 7, so 2 with zuru 4 gives 9. The counter stops at 15, even from 0xFFF0,
// while the zuru 7 row ends with counter and time both 0.
TEST(Juggle, CounterStepsAndTimes) {
    const struct {
        s16 option;
        u16 counter_before;
        u16 zuru;
        u16 counter;
        s16 timer;
    } cases[] = {
        {0, 0, 0, 1, 161},  {0, 1, 3, 6, 21},   {1, 2, 4, 9, 3},    {2, 0, 6, 15, 3},
        {2, 14, 5, 15, 3},  {2, 15, 0, 15, 3},  {0, 9, 2, 12, 1},   {1, 6, 7, 0, 0},
        {3, 0, 0, 1, 0},    {3, 14, 6, 15, 0},  {4, 0, 0, 1, 161},  {-1, 0, 1, 2, 121},
        {2, 0xFFF0, 0, 15, 3},
    };
    for (auto &c : cases) {
        PLW p = {};
        p.wu.id = 1;
        p.zuru_ix_counter = c.counter_before;
        p.wu.dm_zuru = c.zuru;
        omop_otedama_ix[0] = c.option; // the opponent's option
        // The fighter's own slot holds a different option, so reading the wrong slot would give
        // wrong times in the rows whose option is not 2.
        omop_otedama_ix[1] = 2;
        get_sky_dm_timer(&p);
        EXPECT_EQ(p.zuru_ix_counter, c.counter) << c.option << " " << c.counter_before << " " << c.zuru;
        EXPECT_EQ(p.zuru_timer, c.timer) << c.option << " " << c.counter_before << " " << c.zuru;
    }
}

TEST(Juggle, Tables) {
    // Non-zero juggle times are odd, so counting down by 2 ends at -1.
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 16; c++) {
            if (sky_dm_zuru_table[r][c] != 0) {
                EXPECT_EQ(sky_dm_zuru_table[r][c] & 1, 1) << r << " " << c;
            }
        }
    for (int c = 0; c < 16; c++) EXPECT_EQ(sky_dm_zuru_table[3][c], 0);
    int by_class[5] = {};
    // Entries index by_class directly, so each must be 0 to 4.
    for (int d = 0; d < 32; d++) by_class[dir32_guard_air[d]] += 1;
    EXPECT_EQ(by_class[0], 5);
    EXPECT_EQ(by_class[1], 6);
    EXPECT_EQ(by_class[2], 4);
    EXPECT_EQ(by_class[3], 8);
    EXPECT_EQ(by_class[4], 9);
}

} // namespace
