// The super-art sign and the super-art gauge on the real game: the event the
// sign raises is the one the gauge answers and clears, so the gauge blinks
// for the art and then stands still.
#include <gtest/gtest.h>
#include <string.h>

#include "EFFECT.h"
#include "PLCNT.h"
#include "VITAL.h"
#include "eff41.h"
#include "eff02.h"
#include "spgauge.h"

namespace {

struct ArtSignGauge : ::testing::Test {
    void SetUp() override {
        effect_work_init();
        memset(plw, 0, sizeof plw);
        memset(super_arts, 0, sizeof super_arts);
        for (int s = 0; s < 2; s++) {
            SA_WORK &a = super_arts[s];
            a.gauge_len = 128;
            a.store_max = 3;
            a.store = 1;
            plw[s].sa = &a;
            plw[s].wu.be_flag = 1;
            plw[s].wu.work_id = 1;
            plw[s].wu.id = (s16)s;
        }
        gauge_stop_flag[0] = gauge_stop_flag[1] = 0;
        spgauge_cont_init();
        sa_gauge_flash[0] = sa_gauge_flash[1] = 0;
    }
    // One battle frame of the two: the effects move, then the HUD.
    static void frame() {
        move_effect_work(3);
        spgauge_cont_main();
    }
};

TEST_F(ArtSignGauge, TheSignsEventIsAnsweredOnceAndTheGaugeComesToRest) {
    // Rows of both counted kinds: an art (kind 1) and an all-stock move
    // (kind 2).
    for (s16 row : {(s16)0, (s16)30}) {
        SetUp();
        ASSERT_TRUE(sa_sign_data[row][3] == 1 || sa_sign_data[row][3] == 2) << row;
        SA_WORK &a = super_arts[0];
        // The art has started: the fighter stands in its attack.
        (sa_sign_data[row][3] == 1 ? a.ok : a.mp) = -1;
        plw[0].wu.routine_no[1] = 4;
        ASSERT_EQ(effect_41_init(&plw[0], row), 0);
        frame();
        EXPECT_EQ(sa_gauge_flash[0], 0) << row << ": the gauge takes the sign's event and clears it";
        EXPECT_EQ(spg_dat[0].sa_flag, 1) << row << ": as the start of an art";
        EXPECT_EQ(spg_dat[0].flag, 1) << row;

        // The art ends; the gauge's blink runs out and nothing starts it
        // again.
        a.ok = a.mp = 0;
        plw[0].wu.routine_no[1] = 0;
        for (int f = 0; f < 60; f++) frame();
        EXPECT_EQ(spg_dat[0].flag, 0) << row;
        for (int f = 0; f < 200; f++) {
            frame();
            ASSERT_EQ(spg_dat[0].flag, 0) << row << " frame " << f << ": the gauge blinks again";
            ASSERT_EQ(sa_gauge_flash[0], 0) << row << " frame " << f;
        }
    }
}

}  // namespace
