// A shot in a fight, on the real fighter engine, pool, interpreter, hit
// check and built-in projectile set: a frame of one fighter's animation names
// creation entry 2 with row 0; the shot flies at the other fighter and strikes.
#include <gtest/gtest.h>
#include <string.h>

#include "CHARID.h"
#include "CHARSET.h"
#include "EFFECT.h"
#include "Game.h"
#include "HITCHECK.h"
#include "Manage.h"
#include "PLCNT.h"
#include "eff13.h"
#include "host/ks_input.h"
#include "tests/fighter/fight_loop.h"

namespace {

class ShotInAFight : public ::testing::Test {
  protected:
    int fire_anim = 0;
    // Animations firing rows 2 and 4 (fighter 0 facing right fires the row
    // after the one it names).
    int fire_row2_anim = 0, fire_row4_anim = 0, fire_row159_anim = 0;
    // Standing, one frame firing entry 2 with data byte `row`, then standing.
    static int add_fire_anim(ks_fix_chardata &cd, u8 row) {
        ks_fix_cd_entry fire = ks_fix_cd_A(0, 4, 1);
        fire.f.effect = 2;
        fire.f.eftype = row;
        ks_fix_cd_stream s;
        s.entries = {fire, ks_fix_cd_A(0, 60, 1), ks_fix_cd_O(2, 0, 0, 1)};
        cd.anim[0].streams.push_back(s);
        cd.anim[0].anims.push_back((int)cd.anim[0].streams.size() - 1);
        return (int)cd.anim[0].anims.size() - 1;
    }
    void SetUp() override {
        ks_fix_chardata cd = fight_loop_set();
        fire_anim = add_fire_anim(cd, 0);
        fire_row2_anim = add_fire_anim(cd, 2);
        fire_row4_anim = add_fire_anim(cd, 4);
        fire_row159_anim = add_fire_anim(cd, 159);
        copy_char_base_data();
        ASSERT_TRUE(fight_loop_setup(cd));
        effect_work_init();
        for (int i = 0; i < 2; i++) clear_my_shell_ix(&plw[i].wu);
        plw[0].wu.xyz[0].cal = 400 << 16;
        plw[1].wu.xyz[0].cal = 560 << 16;
    }
    // One battle frame: the fighters, the effects, then the hit check.
    static void frame() {
        p1sw_0 = p2sw_0 = 0;
        Game_timer += 1;
        Player_control();
        move_effect_work(3);
        hit_check_main_process();
    }
};

TEST_F(ShotInAFight, AFrameFiresAShotThatFliesAndStrikes) {
    for (int i = 0; i < 3; i++) frame();
    set_char_move_init(&plw[1].wu, 0, (s16)fire_anim);
    s16 ix = plw[1].wu.shell_ix[0];
    ASSERT_GE(ix, 0);
    WORK_Other *shot = (WORK_Other *)EFFECT_SLOT(ix);
    EXPECT_EQ(shot->wu.id, 13);
    EXPECT_EQ(shot->wu.type, 0);
    EXPECT_EQ(shot->my_master, &plw[1].wu);
    frame();
    s16 owner_x = plw[1].wu.xyz[0].disp.pos;
    // In front of its owner, which faces left toward the other fighter.
    EXPECT_EQ(shot->wu.xyz[0].disp.pos, owner_x - 64);
    EXPECT_EQ(shot->wu.xyz[1].disp.pos, plw[1].wu.xyz[1].disp.pos + 66);
    s16 x0 = shot->wu.xyz[0].disp.pos;
    frame();
    EXPECT_EQ(shot->wu.xyz[0].disp.pos, x0 - 4);  // flies 4 px a frame
    s16 vital = plw[0].wu.vital_new;
    int frames = 0;
    while (shot->wu.routine_no[1] == 0 && shot->wu.hf.hit_flag == 0 && frames < 120) {
        frame();
        frames++;
    }
    ASSERT_LT(frames, 120) << "the shot never struck";
    EXPECT_NE(shot->wu.hf.hit.player, 0);
    frame();
    EXPECT_LT(plw[0].wu.vital_new, vital);
    EXPECT_EQ(plw[0].wu.routine_no[1], 1);  // in its damage state
    // It plays its hit animation: itself when spent, or as the struck-here
    // animation while it flies on.
    s16 m = search_effect_index(3, 0, 96);
    bool plays_hit = (shot->wu.routine_no[1] == 2 && shot->wu.char_index == 2) ||
                     (m >= 0 && EFFECT_SLOT(m)->char_index == 2);
    EXPECT_TRUE(plays_hit) << "shot phase " << shot->wu.routine_no[1] << " anim " << shot->wu.char_index
                           << " vital " << shot->wu.vital_new;
}

// The art's shot of row 159 (kind 11) has no life and no range: it ends only
// by coming down. Fired from its spawn height it falls to the ground on its
// way and plays its landing animation there.
TEST_F(ShotInAFight, TheArtShotThatEndsOnlyByLandingComesDown) {
    plw[0].wu.xyz[0].cal = 100 << 16;
    for (int i = 0; i < 3; i++) frame();
    set_char_move_init(&plw[1].wu, 0, (s16)fire_row159_anim);
    s16 ix = plw[1].wu.shell_ix[0];
    ASSERT_GE(ix, 0);
    WORK_Other *shot = (WORK_Other *)EFFECT_SLOT(ix);
    ASSERT_EQ(shot->wu.type, 159);
    frame();
    ASSERT_GT(shot->wu.xyz[1].disp.pos, 0);
    int frames = 0;
    while (shot->wu.routine_no[1] != 2 && frames < 60) {
        frame();
        frames++;
    }
    ASSERT_LT(frames, 60) << "the shot never came down";
    EXPECT_EQ(shot->wu.xyz[1].disp.pos, 0);
    EXPECT_GT(shot->wu.xyz[0].disp.pos, 200) << "it came down on its way, far from the other fighter";
}

// Two shots meet head on: side 0's row 3 (strength 640) and side 1's row 0
// (strength 384). Each loses the smaller strength: the weaker one ends with
// its meeting animation, the stronger flies on with 256 and leaves its
// meeting animation where they met.
TEST_F(ShotInAFight, ShotsThatMeetEachLoseTheSmallerStrength) {
    plw[0].wu.xyz[0].cal = 330 << 16;
    plw[1].wu.xyz[0].cal = 690 << 16;
    for (int i = 0; i < 3; i++) frame();
    ASSERT_EQ(plw[0].wu.rl_flag, 1);
    set_char_move_init(&plw[0].wu, 0, (s16)fire_row2_anim);
    set_char_move_init(&plw[1].wu, 0, (s16)fire_anim);
    WORK_Other *strong = (WORK_Other *)EFFECT_SLOT(plw[0].wu.shell_ix[0]);
    WORK_Other *weak = (WORK_Other *)EFFECT_SLOT(plw[1].wu.shell_ix[0]);
    frame();
    ASSERT_EQ(strong->wu.type, 3);
    ASSERT_EQ(weak->wu.type, 0);
    ASSERT_EQ(strong->wu.vital_new, 640);
    ASSERT_EQ(weak->wu.vital_new, 384);
    int frames = 0;
    while (strong->wu.hf.hit_flag == 0 && weak->wu.hf.hit_flag == 0 && frames < 120) {
        frame();
        frames++;
    }
    ASSERT_LT(frames, 120) << "the shots never met";
    EXPECT_NE(strong->wu.hf.hit.effect, 0);
    EXPECT_NE(weak->wu.hf.hit.effect, 0);
    frame();
    EXPECT_EQ(weak->wu.vital_new, 0);
    EXPECT_EQ(weak->wu.routine_no[1], 2);
    EXPECT_EQ(weak->wu.char_index, tama_data[0].erex);
    EXPECT_EQ(strong->wu.vital_new, 256);
    EXPECT_EQ(strong->wu.routine_no[1], 0);
    s16 m = search_effect_index(3, 0, 96);
    ASSERT_GE(m, 0) << "no meeting animation";
    EXPECT_EQ(EFFECT_SLOT(m)->char_index, tama_data[3].erex);
    // Neither fighter was touched.
    EXPECT_EQ(plw[0].wu.routine_no[1], 0);
    EXPECT_EQ(plw[1].wu.routine_no[1], 0);
}

// A shot of attack class 128 (row 4, fired by fighter 1) that knocks the
// other fighter out books its class as the round's finish.
TEST_F(ShotInAFight, AClass128ShotBooksItsClassOnTheKnockOut) {
    ASSERT_EQ(tama_data[4].koa, 128);
    for (int i = 0; i < 3; i++) frame();
    Round_Result = 0;
    plw[0].wu.vital_new = plw[0].wu.vital_old = 1;
    plw[0].sa->ok = 0;  // its super art would bring it back
    set_char_move_init(&plw[1].wu, 0, (s16)fire_row4_anim);
    WORK_Other *shot = (WORK_Other *)EFFECT_SLOT(plw[1].wu.shell_ix[0]);
    frame();
    ASSERT_EQ(shot->wu.type, 4);
    EXPECT_EQ(shot->wu.at_koa, 128);
    int frames = 0;
    while (pcon_rno[0] != 2 && frames < 120) {
        frame();
        frames++;
    }
    ASSERT_LT(frames, 120) << "no knock-out";
    EXPECT_EQ(Loser_id, 0);
    EXPECT_EQ(plw[0].wu.dm_koa, 128);
    EXPECT_EQ(Round_Result & 0x0980, 0x0080);
}

}  // namespace
