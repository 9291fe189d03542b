// The fighters' own move routines: the knee drop's aim, the charge shortened
// by rapid input, the rush held against a wall, the slide at the field edge
// and the follow-up that keeps its animation against a high hit.
#include <gtest/gtest.h>

#include "Game.h"
#include "PLPAT00.h"
#include "PLPAT02.h"
#include "PLPAT07.h"
#include "PLPAT09.h"
#include "PLPAT10.h"
#include "PLPAT13.h"
#include "attack_fakes.h"
#include "bg.h"
#include "plpat14.h"
#include "plpat18.h"
#include "plpat19.h"
#include "plpat20.h"

namespace {

PLW *const me = &plw[0];
PLW *const em = &plw[1];

std::string first(const std::string &prefix) {
    for (const std::string &s : fake_calls)
        if (s.rfind(prefix, 0) == 0) return s;
    return "";
}

TEST(FighterMoves, KneeDropAimsAtTheOpponentsBody) {
    for (plpat_fn drop : {Att_MOONSALT_KNEE_DROP, Att_MOONSALT_KNEE_DROP2}) {
        attack_reset();
        fake_as = AS{18, 5, 4};
        em->player_number = 6;
        em->wu.position_x = 300;
        me->wu.rl_waza = 1;
        drop(me);
        EXPECT_EQ(first("delta"), "delta 18 272 60 2 2");
        EXPECT_EQ(first("load"), "load 4");
        attack_reset();
        fake_as = AS{18, 5, 4};
        em->player_number = 3;
        em->wu.position_x = 100;
        drop(me);  // facing left
        EXPECT_EQ(first("delta"), "delta 18 120 32 2 2");
        EXPECT_LT(me->wu.mvxy.d[0].sp, 0);
    }
}

// Fighter 0's super art: the flight to the camera layer (turned for a fighter
// facing left), the hold, the fall and the landing; in the car game higher,
// with the camera held at a height that climbs during the hold; a revival
// reserved during the flight cuts it short.
TEST(FighterMoves, SuperArtFliesToTheCameraHoldsAndFalls) {
    const auto step = [](std::deque<u8> types) {
        fake_types = types;
        for (size_t i = 0; i < types.size(); i++) Att_SELVANE(me);
    };
    const auto begin = [](s16 bonus, u8 facing) {
        attack_reset();
        fake_as = AS{22, 5, 4};
        Bonus_Game_Flag = bonus;
        bg_w.bgw[1].wxy[0].disp.pos = 600;
        me->wu.xyz[0].disp.pos = 500;
        me->wu.rl_waza = facing;
        me->wu.routine_no[3] = 0;
        Att_SELVANE(me);
    };
    begin(0, 0);
    EXPECT_EQ(me->wu.swallow_no_effect, 1);
    EXPECT_EQ(first("init"), "init 5 5");
    EXPECT_EQ(first("delta"), "delta 20 600 40 1 1");
    EXPECT_EQ(me->wu.mvxy.a[0].sp, -100 * 65536 / 20);
    EXPECT_EQ(me->wu.mvxy.d[0].sp, -7);
    EXPECT_EQ(fake_count("i3 3"), 1);
    EXPECT_EQ(me->wu.routine_no[3], 1);
    step({0, 20});
    EXPECT_EQ(me->wu.routine_no[3], 2);
    step({0, 0, 30});
    EXPECT_EQ(fake_count("speed"), 3);
    EXPECT_EQ(fake_count("accel"), 3);
    EXPECT_EQ(fake_count("reset"), 1);
    EXPECT_EQ(me->wu.routine_no[3], 3);
    step({0, 20});
    EXPECT_EQ(me->wu.routine_no[3], 4);
    EXPECT_EQ(me->wu.mvxy.d[1].sp, -0x6000);
    EXPECT_EQ(fake_count("speed"), 4);
    fake_land = true;
    step({0});
    EXPECT_EQ(me->wu.routine_no[3], 5);
    EXPECT_EQ(fake_count("fly 5"), 1);
    fake_calls.clear();
    step({20});  // landed: the animation plays out
    EXPECT_EQ(me->wu.routine_no[3], 5);
    EXPECT_EQ(fake_calls, (std::vector<std::string>{"move"}));

    // A collapse that takes over in the flight to the camera leaves the
    // move alone: no animation step, no phase change.
    for (s16 bonus : {0, 20}) {
        begin(bonus, 0);
        fake_kuzure = 1;
        fake_calls.clear();
        step({20});
        EXPECT_EQ(me->wu.routine_no[3], bonus ? 10 : 1) << bonus;
        EXPECT_EQ(fake_count("move"), 0) << bonus;
        fake_kuzure = 0;
    }

    begin(0, 1);
    EXPECT_EQ(me->wu.mvxy.a[0].sp, 100 * 65536 / 20);
    step({20});
    me->resurrection_resv = 1;
    step({0});
    EXPECT_EQ(fake_calls.back(), "reset");
    EXPECT_EQ(first("init2"), "init2 5 60 8 1");
    EXPECT_EQ(me->wu.routine_no[3], 3);
    EXPECT_EQ(fake_count("speed"), 0);

    begin(20, 0);
    EXPECT_EQ(first("delta"), "delta 20 600 80 1 2");
    EXPECT_EQ(me->kswing_pos, 88);
    EXPECT_EQ(first("bgy"), "bgy 1 88");
    EXPECT_EQ(me->wu.routine_no[3], 10);
    step({20});
    EXPECT_EQ(me->wu.routine_no[3], 11);
    step({0, 0, 30});
    EXPECT_EQ(me->kswing_pos, 94);
    EXPECT_EQ(fake_calls.back(), "bgy 1 94");
    EXPECT_EQ(me->wu.routine_no[3], 12);
    step({0, 20});
    EXPECT_EQ(me->wu.routine_no[3], 4);
    EXPECT_EQ(me->wu.mvxy.d[1].sp, -0x6000);
    Bonus_Game_Flag = 0;
}

// Fighter 7's own moves and how each steps its motion rows: "next" loads the
// row at the cursor and advances it, "at the cursor" loads it without moving.
TEST(FighterMoves, FighterSevenStepsItsMotionRows) {
    const auto run = [](plpat_fn routine, std::deque<u8> types) {
        fake_types = types;
        for (size_t i = 0; i < types.size(); i++) routine(me);
    };
    const auto begin = [](plpat_fn routine, u8 facing = 0) {
        attack_reset();
        fake_as = AS{6, 5, 9};
        me->wu.rl_waza = facing;
        me->wu.routine_no[3] = 0;
        routine(me);
    };
    begin(Att_PL07_AT1);
    EXPECT_EQ(me->wu.mvxy.index, 6);
    run(Att_PL07_AT1, {21, 20});
    EXPECT_EQ(fake_count("reset"), 2);
    EXPECT_EQ(fake_count("load 6"), 1);
    EXPECT_EQ(me->wu.mvxy.index, 7);
    run(Att_PL07_AT1, {30, 0, 1});
    EXPECT_EQ(fake_count("load 7"), 1);
    EXPECT_EQ(me->wu.mvxy.index, 7);
    EXPECT_EQ(me->wu.routine_no[3], 3);
    fake_land = true;
    run(Att_PL07_AT1, {0});
    EXPECT_EQ(me->wu.routine_no[3], 4);
    EXPECT_EQ(fake_count("fly 4"), 1);

    begin(Att_PL07_SA2);
    run(Att_PL07_SA2, {20, 20});
    EXPECT_EQ(fake_count("load 6"), 2);
    run(Att_PL07_SA2, {30, 20});
    EXPECT_EQ(fake_count("load 9"), 2);
    EXPECT_EQ(fake_count("accel"), 4);
    int resets = fake_count("reset");
    run(Att_PL07_SA2, {88});
    EXPECT_EQ(fake_count("reset"), resets + 1);
    const int loads = fake_count("load");
    run(Att_PL07_SA2, {0, 21});  // other frames load and stop nothing
    EXPECT_EQ(fake_count("load"), loads);
    EXPECT_EQ(fake_count("reset"), resets + 1);

    begin(Att_PL07_AT2, 1);
    EXPECT_EQ(me->wu.rl_flag, 1);
    EXPECT_EQ(first("init"), "init 5 5");
    EXPECT_EQ(fake_count("reset"), 1);
    run(Att_PL07_AT2, {0, 20});
    EXPECT_EQ(me->wu.routine_no[3], 2);
    EXPECT_EQ(fake_count("load 6"), 1);
    run(Att_PL07_AT2, {30});
    EXPECT_EQ(fake_count("load 6"), 2);
    fake_land = true;
    run(Att_PL07_AT2, {0});
    EXPECT_EQ(me->wu.routine_no[3], 3);

    begin(Att_PL07_AT3);
    run(Att_PL07_AT3, {0, 20});
    EXPECT_EQ(me->wu.routine_no[3], 2);
    EXPECT_EQ(me->wu.cg_type, 20);
    fake_land = true;
    run(Att_PL07_AT3, {0});
    EXPECT_EQ(me->wu.routine_no[3], 3);

    begin(Att_PL07_SA3);
    EXPECT_EQ(me->wu.routine_no[3], 1);
    EXPECT_EQ(fake_count("fly 2"), 1);
    run(Att_PL07_SA3, {20, 30});
    EXPECT_EQ(fake_count("load 9"), 1);
    EXPECT_EQ(fake_count("load 6"), 1);
    fake_land = true;
    run(Att_PL07_SA3, {0});
    EXPECT_EQ(me->wu.routine_no[3], 2);
}

// Fighter 9's super arts: the two timed ones set how fast they drain, the flying one
// takes off with its next row on type 20 and lands.
TEST(FighterMoves, FighterNinesSuperArts) {
    attack_reset();
    fake_as = AS{6, 5, 9};
    Att_PL09_EX_FELSKIWA(me);
    EXPECT_EQ(me->sa->dtm_mul, 2);
    EXPECT_EQ(me->wu.routine_no[3], 1);
    me->scr_pos_set_flag = 1;
    Att_PL09_EX_FELSKIWA(me);
    EXPECT_EQ(me->scr_pos_set_flag, 0);

    attack_reset();
    fake_as = AS{6, 5, 9};
    Att_PL09_EX_OMBRETH(me);
    EXPECT_EQ(me->sa->dtm_mul, 16);
    EXPECT_EQ(me->wu.mvxy.index, 6);
    fake_types = {0, 20};
    Att_PL09_EX_OMBRETH(me);
    Att_PL09_EX_OMBRETH(me);
    EXPECT_EQ(me->wu.routine_no[3], 2);
    EXPECT_EQ(fake_count("load 6"), 1);
    EXPECT_EQ(fake_count("speed"), 1);
    fake_land = true;
    Att_PL09_EX_OMBRETH(me);
    EXPECT_EQ(me->wu.routine_no[3], 3);

    // The bouncing art: between flight (2) and its animated hold (3) on type-1
    // frames, a type-1 frame ending the flight without a flight step.
    attack_reset();
    fake_as = AS{6, 5, 9};
    Att_SP_MURNAXDAMA(me);
    EXPECT_EQ(me->wu.mvxy.index, 6);
    fake_types = {0, 20};
    Att_SP_MURNAXDAMA(me);  // a plain frame before the jump
    EXPECT_EQ(me->wu.routine_no[3], 1);
    EXPECT_EQ(fake_count("load"), 0);
    Att_SP_MURNAXDAMA(me);
    EXPECT_EQ(me->wu.routine_no[3], 2);
    EXPECT_EQ(fake_count("load 6"), 1);
    fake_types = {1};
    Att_SP_MURNAXDAMA(me);  // the type 20 was taken by the jump: only the flight
    EXPECT_EQ(fake_count("load"), 1);
    EXPECT_EQ(fake_count("fly 3"), 1);
    Att_SP_MURNAXDAMA(me);
    EXPECT_EQ(me->wu.routine_no[3], 3);
    EXPECT_EQ(fake_count("fly 3"), 1);
    fake_types = {20, 1};
    Att_SP_MURNAXDAMA(me);
    EXPECT_EQ(fake_count("load 7"), 1);
    Att_SP_MURNAXDAMA(me);
    EXPECT_EQ(me->wu.routine_no[3], 2);
    fake_land = true;
    Att_SP_MURNAXDAMA(me);
    EXPECT_EQ(me->wu.routine_no[3], 3);
    EXPECT_EQ(fake_count("fly 3"), 2);
}

TEST(FighterMoves, RapidInputShortensTheCharge) {
    const struct {
        s16 lgp;
        int steps;
    } cases[] = {{0, 1}, {6, 4}, {13, 5}, {14, 6}, {300, 6}};
    for (auto c : cases) {
        attack_reset();
        me->wu.routine_no[3] = 1;
        me->wu.now_koc = 8;
        me->wu.char_index = 13;
        fake_cp[0].lgp = c.lgp;
        Att_KARROWVORLOBAST(me);
        EXPECT_EQ(fake_count("move"), c.steps) << c.lgp;
    }
    attack_reset();
    me->wu.routine_no[3] = 1;
    me->wu.now_koc = 5;
    fake_cp[0].lgp = 14;
    Att_KARROWVORLOBAST(me);
    EXPECT_EQ(fake_count("move"), 1);
}

TEST(FighterMoves, RushEndsItsFrameWhenHeld) {
    const struct {
        s32 speed;
        s16 old0, old1;
        int ends;
    } cases[] = {{65536, 100, 100, 1}, {65536, 99, 100, 0}, {0, 100, 100, 0}};
    for (auto c : cases) {
        attack_reset();
        me->wu.routine_no[3] = 2;
        me->wu.mvxy.a[0].sp = c.speed;
        me->old_pos_data[0] = c.old0;
        me->old_pos_data[1] = c.old1;
        Att_PL14_AT1(me);
        EXPECT_EQ(fake_count("z"), c.ends) << c.speed << " " << c.old0;
    }
}

TEST(FighterMoves, SlideMovesAlongItsStartFacing) {
    attack_reset();
    me->wu.rl_waza = 1;
    Att_PL10_MACH_SLIDE2(me);
    EXPECT_EQ(me->rl_save, 1);
    me->wu.rl_flag = 0;  // turned round meanwhile
    me->wu.routine_no[3] = 3;
    me->wu.mvxy.a[0].sp = 65536;
    me->wu.xyz[0].cal = 0;
    Att_PL10_MACH_SLIDE2(me);
    EXPECT_EQ(me->wu.xyz[0].cal, 65536);
    EXPECT_EQ(me->wu.rl_flag, 0);
    EXPECT_EQ(fake_count("z"), 0);
    me->micchaku_flag = 1;
    fake_types = {21};
    Att_PL10_MACH_SLIDE2(me);
    EXPECT_EQ(fake_count("z"), 1);
}

TEST(FighterMoves, FollowUpKeepsItsAnimationAgainstAHighHit) {
    for (s16 y : {0, 31, 32, 90}) {
        attack_reset();
        em->wu.hit_mark_y = y;
        Att_PL20_AT3(me);
        EXPECT_EQ(fake_count("init 5 55"), y <= 31 ? 1 : 0) << y;
        EXPECT_EQ(me->wu.routine_no[3], 1);
    }
}

TEST(FighterMoves, SelfHitLeavesVitalityAndEndsTheArt) {
    attack_reset();
    me->wu.routine_no[3] = 1;
    me->wu.vitality = 77;
    me->wu.dm_vital = 30;
    me->sa->dtm_mul = 3;
    me->sa->dtm = 1000;
    me->sa->gauge.i = 50000;
    me->wu.att.level = 2;
    me->wu.att.dmg_mark = 5;
    me->player_number = 17;
    plw[1].wu.rl_flag = 1;
    fake_types = {50};
    Att_PL18_GRENMOTH(me);
    EXPECT_EQ(me->wu.routine_no[1], 1);
    EXPECT_EQ(me->wu.routine_no[2], 91);
    EXPECT_EQ(me->wu.routine_no[3], 0);
    EXPECT_EQ(me->wu.vitality, 77);
    EXPECT_EQ(me->wu.dm_vital, 0);
    EXPECT_EQ(me->sa->gauge.i, 3000);  // one last frame of drain
    EXPECT_EQ(me->wu.dm_rl, 1);
    EXPECT_EQ(me->wu.dm_attlv, 2);
    EXPECT_EQ(me->wu.hm_dm_side, 5);
    EXPECT_EQ(me->wu.dm_plnum, 17);
    EXPECT_EQ(me->wu.meoshi_hit_flag, 1);
    // In the car game the hit comes from the fighter's back, whatever the
    // opponent's facing.
    for (s8 own : {0, 1}) {
        attack_reset();
        Bonus_Game_Flag = 20;
        me->wu.routine_no[3] = 1;
        me->wu.rl_flag = own;
        plw[1].wu.rl_flag = own;
        fake_types = {50};
        Att_PL18_GRENMOTH(me);
        EXPECT_EQ(me->wu.routine_no[2], 91) << (int)own;
        EXPECT_EQ(me->wu.dm_rl, !own) << (int)own;
    }
    Bonus_Game_Flag = 0;
}

TEST(FighterMoves, AimedKickAndDiveLanding) {
    attack_reset();
    fake_as = AS{3, 5, 0};
    plw[1].player_number = 1;
    plw[1].wu.position_x = 200;
    me->wu.rl_waza = 1;
    Att_EX__K_V_T(me);
    EXPECT_EQ(first("delta"), "delta 8 172 16 2 2");
    // The take-off: the aimed speeds applied once, the fall mode set.
    fake_types = {0, 20};
    Att_EX__K_V_T(me);
    EXPECT_EQ(me->wu.routine_no[3], 1);
    EXPECT_EQ(fake_count("speed"), 0);
    Att_EX__K_V_T(me);
    EXPECT_EQ(me->wu.routine_no[3], 2);
    EXPECT_EQ(fake_count("speed"), 1);
    EXPECT_EQ(me->wu.mvxy.kop[1], 2);
    // On landing a slide mode 2 slows to rest and the vertical motion stops.
    me->wu.routine_no[3] = 2;
    me->wu.mvxy.kop[0] = 2;
    me->wu.mvxy.a[1].sp = -5;
    fake_land = true;
    Att_EX__K_V_T(me);
    EXPECT_EQ(me->wu.routine_no[3], 3);
    EXPECT_EQ(me->wu.mvxy.kop[0], 1);
    EXPECT_EQ(me->wu.mvxy.a[1].sp, 0);
    me->wu.mvxy.a[0].sp = 900;
    fake_types = {255};
    Att_EX__K_V_T(me);
    EXPECT_EQ(me->wu.routine_no[3], 4);
    EXPECT_EQ(me->wu.mvxy.a[0].sp, 0);
}

TEST(FighterMoves, KneeDropTablesMatch) {
    for (int f = 0; f < 21; f++) {
        EXPECT_EQ(mnd_em_tall[f][0], mnd_em_tall2[f][0]);
        EXPECT_EQ(mnd_em_tall[f][1], mnd_em_tall2[f][1]);
    }
    EXPECT_EQ(lgix_table[7], 5);
    // Rock kinds lie in the range the rock placement looks for (24 to 59).
    for (int set = 0; set < 2; set++)
        for (int i = 0; i < 8; i++) {
            EXPECT_GE(felskiwa_stand_by[set][i], 24);
            EXPECT_LE(felskiwa_stand_by[set][i], 59);
        }
    // Only the rows each set uses are filled.
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(felskiwa_pos_hosei[3][i], 0);
        EXPECT_EQ(felskiwa_pos_hosei2[5][i], 0);
    }
    EXPECT_NE(felskiwa_pos_hosei[2][1], 0);
    EXPECT_NE(felskiwa_pos_hosei2[4][1], 0);
}

// The rocks' starting words as the rock object holds them.
std::vector<s16> words_of(const WORK_Other &o) {
    const WORK &w = o.wu;
    return {w.old_pos[0], w.old_pos[1], w.old_pos[2], w.scr_mv_x, w.scr_mv_y, w.direction};
}
std::vector<s16> row_of(const s16 (&r)[6]) { return std::vector<s16>(r, r + 6); }

TEST(FighterMoves, RocksOfTheSuperArtTakeTheirSetsInSlotOrder) {
    struct Case {
        s16 data;
        int made, table_row;
    } cases[] = {{1, 5, 1}, {0, 3, 0}, {-3, 5, 1}};
    for (const Case &c : cases) {
        attack_reset();
        fake_random16 = 5;
        EXPECT_EQ(set_felskiwa(me, c.data), 0);
        ASSERT_EQ(fake_count("e13"), c.made) << c.data;
        for (int i = 0; i < c.made; i++)
            EXPECT_EQ(fake_calls[i], "e13 " + std::to_string(felskiwa_stand_by[c.table_row][(5 + i) & 7]));
        // The newest rock sits in slot 0 and takes the first row.
        for (int slot = 0; slot < c.made; slot++) {
            const WORK_Other &rock = fake_shells[me->wu.shell_ix[slot]];
            const auto want = c.table_row ? row_of(felskiwa_pos_hosei2[slot]) : row_of(felskiwa_pos_hosei[slot]);
            EXPECT_EQ(words_of(rock), want) << "data " << c.data << " slot " << slot;
        }
    }
}

TEST(FighterMoves, RocksSkipOtherObjectsAndDeadOnes) {
    attack_reset();
    // Slots before the call: a projectile of another kind, then a dead rock.
    fake_shells[10].wu.be_flag = 1;
    fake_shells[10].wu.id = 13;
    fake_shells[10].wu.type = 5;
    fake_shells[11].wu.be_flag = 0;
    fake_shells[11].wu.id = 13;
    fake_shells[11].wu.type = 30;
    fake_shells[12].wu.be_flag = 1;
    fake_shells[12].wu.id = 41;
    fake_shells[12].wu.type = 30;
    me->wu.shell_ix[0] = 10;
    me->wu.shell_ix[1] = 11;
    me->wu.shell_ix[2] = 12;
    // A live projectile of the same effect past the rock kinds.
    fake_shells[14].wu.be_flag = 1;
    fake_shells[14].wu.id = 13;
    fake_shells[14].wu.type = 60;
    me->wu.shell_ix[3] = 14;
    // The pool gives only two rocks; an older live rock behind the others
    // takes the third row.
    fake_shells[13].wu.be_flag = 1;
    fake_shells[13].wu.id = 13;
    fake_shells[13].wu.type = 24;
    me->wu.shell_ix[4] = 13;
    fake_pool_left = 2;
    set_felskiwa(me, 0);
    EXPECT_EQ(fake_count("e13"), 3);
    // Slots now: rock, rock, other kind, dead rock, effect 41, kind 60, old rock.
    EXPECT_EQ(words_of(fake_shells[me->wu.shell_ix[0]]), row_of(felskiwa_pos_hosei[0]));
    EXPECT_EQ(words_of(fake_shells[me->wu.shell_ix[1]]), row_of(felskiwa_pos_hosei[1]));
    EXPECT_EQ(words_of(fake_shells[10]), std::vector<s16>(6, 0));
    EXPECT_EQ(words_of(fake_shells[11]), std::vector<s16>(6, 0));
    EXPECT_EQ(words_of(fake_shells[12]), std::vector<s16>(6, 0));
    EXPECT_EQ(words_of(fake_shells[14]), std::vector<s16>(6, 0));
    EXPECT_EQ(words_of(fake_shells[13]), row_of(felskiwa_pos_hosei[2]));
}

}  // namespace
