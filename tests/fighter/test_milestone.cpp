// The smallest fight set on the real fighter engine: standing, walking,
// stopping, attacking, reacting to a hit and changing the guard posture.
#include <gtest/gtest.h>

#include "CHARSET.h"
#include "CMD_MAIN.h"
#include "PLCNT.h"
#include "PLS01.h"
#include "fight_setup.h"

namespace {

// Gives the current entry counted from 1: cg_ix 0 is entry 1, and cg_ix equal to cgd_type is entry
// 2.
s32 entry_of(const WORK *wk) { return wk->cg_ix / wk->cgd_type + 1; }

TEST(Milestone, StandHoldsItsFirstEntry) {
    ASSERT_TRUE(fight_setup());
    WORK *wk = &plw[0].wu;
    EXPECT_EQ(wk->charset_id, 6);
    EXPECT_EQ(plw[1].wu.charset_id, 3);
    set_char_move_init(wk, 0, KS_FIX_CD_STAND);
    for (int f = 0; f < 600; f++) {
        char_move(wk);
        // ASSERT ends the test at the first wrong frame instead of reporting up to 600 failures.
        ASSERT_EQ(entry_of(wk), 1) << f;
        ASSERT_EQ(wk->cg_type, 0) << f;
    }
    EXPECT_EQ(wk->h_bod, wk->body_adrs + 1);
    EXPECT_EQ(wk->h_hos->hos_box[0], -16);
}

TEST(Milestone, WalkStopEnds) {
    ASSERT_TRUE(fight_setup());
    WORK *wk = &plw[1].wu;
    set_char_move_init(wk, 0, KS_FIX_CD_WALK_STOP);
    for (int i = 0; i < 3; i++) {
        char_move(wk);
        EXPECT_EQ(wk->cg_type, 0);
    }
    char_move(wk);
    EXPECT_EQ(wk->cg_type, 255);
}

TEST(Milestone, NormalAttack) {
    ASSERT_TRUE(fight_setup());
    PLW *pl = &plw[0];
    WORK *wk = &pl->wu;
    set_char_move_init(wk, 4, 0);
    // The hit index is already 1 on the first frame while the attack is not yet live; only the
    // third step sets att_hit_ok.
    EXPECT_EQ(wk->cg_hit_ix, 1);
    EXPECT_EQ(wk->att_hit_ok, 0);
    for (int i = 0; i < 3; i++) char_move(wk);
    EXPECT_EQ(wk->att_hit_ok, 1);
    EXPECT_EQ(pl->caution_flag, 1);
    EXPECT_EQ(wk->renew_attack, -1);
    EXPECT_EQ(wk->zu_flag, 0x80);
    EXPECT_EQ(wk->vs_id, 1);
    EXPECT_EQ(wk->kezuri_pow, 24);
    EXPECT_EQ(wk->att.pow, 20);
    EXPECT_EQ(wk->h_att, wk->attack_adrs + 1);
    EXPECT_EQ(wk->h_att->att_box[0][0], -90);
    // No hit check runs in this test, so the flag is cleared by hand; the 0 expected below then
    // shows that the later frames do not arm the attack again.
    wk->att_hit_ok = 0;  // the hit checks clear it when the attack connects
    for (int i = 0; i < 3; i++) char_move(wk);
    EXPECT_EQ(wk->cg_hit_ix, 1);
    // The box pointer is back at record 0 although cg_hit_ix is still 1, so the two must not be
    // assumed to move together.
    EXPECT_EQ(wk->h_att, wk->attack_adrs);
    EXPECT_EQ(wk->att_hit_ok, 0);
}

TEST(Milestone, HitReactionRestartsAtItsMark) {
    ASSERT_TRUE(fight_setup());
    WORK *wk = &plw[1].wu;
    set_char_move_init(wk, 1, 0);
    EXPECT_EQ(wk->cg_type, 0);
    EXPECT_EQ(wk->cg_wca_ix, 2);
    char_move(wk);
    char_move(wk);
    EXPECT_EQ(entry_of(wk), 2);
    char_move_wca(wk);
    // The entry is 2 both before and after the jump to the mark, so the entry number alone cannot
    // show a restart; the frame counter is checked as well.
    EXPECT_EQ(entry_of(wk), 2);
    EXPECT_EQ(wk->cg_ctr, 12);
}

TEST(Milestone, GuardPostureChange) {
    ASSERT_TRUE(fight_setup());
    PLW *pl = &plw[0];
    pl->wu.routine_no[2] = 27;
    wcp[0].sw_new = 2;  // down
    // One call both returns the guard kind and changes the fighter: state 27 with down newly
    // pressed becomes 29, with animation 31 already started.
    EXPECT_EQ(check_defense_kind(pl), 3);
    EXPECT_EQ(pl->wu.routine_no[2], 29);
    EXPECT_EQ(pl->wu.char_index, 31);
    EXPECT_EQ(pl->wu.cg_type, 1);
}

}  // namespace
