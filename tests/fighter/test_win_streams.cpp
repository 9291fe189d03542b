// A win scene on the whole game library over pose animations (set 9) from the
// character-data writer: fighter 9's rise on its own stage waits for its
// pose's type-1 frame and hands the camera its mark at height 257.
#include <gtest/gtest.h>

#include <string.h>

#include "Game.h"
#include "Manage.h"
#include "PLCNT.h"
#include "bg.h"
#include "fight_setup.h"
#include "sel_pl.h"
#include "win_pl.h"

namespace {

using E = std::vector<ks_fix_cd_entry>;
ks_fix_cd_entry fr(uint8_t type, uint8_t ctr = 1) { return ks_fix_cd_A(type, ctr, 1); }

TEST(WinStreams, FighterNineRisesOnItsStageFromItsPoseMark) {
    ks_fix_chardata cd = ks_fix_minimal_fight_set();
    ks_fix_cd_table &t = cd.anim[ks_fix_cd_file_index(9)];
    E rise{fr(0), fr(0), fr(0), fr(1)};
    for (int i = 0; i < 60; i++) rise.push_back(fr(0));
    rise.push_back(fr(255, 200));
    t.streams.assign(2, ks_fix_cd_stream{});
    t.streams[0].entries = E{fr(0, 4), fr(255, 200)};
    t.streams[1].entries = rise;
    t.anims.assign(64, 0);
    t.anims[41] = 1;
    ASSERT_TRUE(fight_setup(cd));
    PLW *me = &plw[0];
    me->wu.target_adrs = &plw[1].wu;
    plw[1].wu.target_adrs = &me->wu;
    me->player_number = 9;
    My_char[0] = 9;
    bg_w.stage = 9;
    Round_num = 4;
    Round_Result = 0;
    win_sp_flag = 0;
    scrl = 0;
    scrr = 1000;
    me->wu.xyz[0].cal = 300 << 16;
    me->wu.routine_no[3] = 0;
    win_player(me);
    ASSERT_EQ(me->wu.char_index, 41);
    for (int i = 0; i < 2; i++) {
        win_player(me);
        EXPECT_EQ(me->wu.xyz[1].cal, 0) << "still before the pose's mark";
    }
    win_player(me);  // the type-1 frame: the rise starts
    int frames = 0;
    while (win_sp_flag == 0 && frames++ < 100) {
        EXPECT_LT(me->wu.xyz[1].disp.pos, 257);
        win_player(me);
    }
    EXPECT_EQ(win_sp_flag, 2);
    EXPECT_EQ(me->wu.xyz[1].disp.pos, 200);
    EXPECT_EQ(me->wu.char_index, 40);
    EXPECT_GT(frames, 10);
}

} // namespace
