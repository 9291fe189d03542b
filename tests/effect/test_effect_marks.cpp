// Hit and damage marks on the mark table, the parry signs, the super-art sign
// and the EX sign.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "bg.h"
#include "eff02.h"
#include "eff41.h"
#include "effc7.h"
#include "DEMO.h"
#include "Game.h"
#include "PAUSE.h"
#include "PLS02.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "effect_fakes.h"
#include "spgauge.h"
#include "efff8.h"
#include "effi7.h"

namespace {

bool logged(const std::string &line) {
    for (const std::string &s : ef_calls)
        if (s == line) return true;
    return false;
}

class Marks : public ::testing::Test {
  protected:
    void SetUp() override {
        ef_reset();
        WORK *a = &plw[0].wu;
        a->xyz[0].disp.pos = 200;
        a->xyz[1].disp.pos = 40;
        a->hit_mark_x = 230;
        a->hit_mark_y = 90;
        a->my_col_code = 3;
        plw[1].wu.my_col_code = 9;
    }
    // Makes a mark of `kind` from fighter 0 and runs its first pass.
    WORK_Other *mark(int kind, s8 state = 1, s16 chip = 0, s16 dir = 0) {
        plw[0].wu.att.hit_mark = (u8)kind;
        plw[0].wu.kezuri_pow = chip;
        plw[0].wu.dir_atthit = dir;
        EXPECT_EQ(effect_02_init(&plw[0].wu, 1, state, 0), 0);
        s16 ix = tail_ix[2];
        move_effect_work(2);
        return ef_slot(ix);
    }
};

TEST_F(Marks, GuardedKindsTakeTheirChipOrPlainForm) {
    EXPECT_EQ(mark(13, 2, 5)->wu.kohm, 5);
    ef_reset();
    EXPECT_EQ(mark(13, 2, 0)->wu.kohm, 1);
    ef_reset();
    EXPECT_EQ(mark(13, 1, 5)->wu.kohm, 13);
}

TEST_F(Marks, GuardSoundOnFighter13) {
    plw[1].player_number = 13;
    mark(1);
    EXPECT_TRUE(logged("se 280"));
    EXPECT_EQ(Last_Called_SE, 280);
    ef_reset();
    plw[1].player_number = 12;
    mark(1);
    EXPECT_TRUE(logged("se 266"));
    EXPECT_EQ(Last_Called_SE, 266);
}

// The mark asks its code's own handler, as the mark of the attacker's side:
// that is what gives side 1's hits side 1's sounds, the knocked-out target
// its variant and the car stage its voices.
TEST_F(Marks, TheSoundGoesThroughTheCodesHandlerAsTheAttackersSide) {
    for (int side : {0, 1}) {
        ef_reset();
        plw[side].wu.att.hit_mark = 13;
        plw[side].wu.xyz[0].disp.pos = 200;
        plw[side].wu.hit_mark_x = 230;
        ASSERT_EQ(effect_02_init(&plw[side].wu, 1, 1, 0), 0);
        move_effect_work(2);
        EXPECT_TRUE(logged("se by handler 256 side " + std::to_string(side))) << side;
    }
    // A sound-only kind too.
    ef_reset();
    plw[1].wu.att.hit_mark = 88;
    ASSERT_EQ(effect_02_init(&plw[1].wu, 1, 1, 0), 0);
    move_effect_work(2);
    EXPECT_TRUE(logged("se by handler 256 side 1"));
}

TEST_F(Marks, SoundOnlyKindsLeaveNoWork) {
    Last_Called_SE = 5;
    mark(88);
    EXPECT_EQ(Last_Called_SE, 256);
    EXPECT_EQ(head_ix[2], -1);
    EXPECT_EQ(frwctr, 128);
    EXPECT_TRUE(ef_draws.empty());
}

TEST_F(Marks, AQuakeStartsAfterItsDelayOfUnfrozenFrames) {
    mark(45);
    EXPECT_FALSE(logged("quake 6"));
    for (int i = 0; i < 5; i++) move_effect_work(2);
    EXPECT_FALSE(logged("quake 6"));
    EXE_flag = 1;
    for (int i = 0; i < 3; i++) move_effect_work(2);
    EXPECT_FALSE(logged("quake 6"));
    EXE_flag = 0;
    move_effect_work(2);
    EXPECT_TRUE(logged("quake 6"));
    EXPECT_EQ(bg_w.quake_y_index, 6);
}

TEST_F(Marks, DirectionTurnsTheAnimation) {
    WORK_Other *m = mark(13, 1, 0, 3);
    EXPECT_TRUE(logged("anim 0 41"));
    EXPECT_EQ(m->wu.rl_flag, 1);
    EXPECT_EQ(m->wu.dir_old, 41);
    ef_reset();
    m = mark(13, 1, 0, 9);
    EXPECT_TRUE(logged("anim 0 45"));
    EXPECT_EQ(m->wu.rl_flag, 0);
    ef_reset();
    m = mark(13, 1, 0, 40);  // a direction past the table turns nothing
    EXPECT_TRUE(logged("anim 0 38"));
}

TEST_F(Marks, HitPointAndJitter) {
    ef_random = {7, 3};
    WORK_Other *m = mark(13);
    EXPECT_EQ(m->wu.position_x, 230);
    EXPECT_EQ(m->wu.position_y, 90);
    EXPECT_EQ(m->wu.position_z, 26);
    EXPECT_EQ(ef_random_draws, 2);
    EXPECT_EQ(m->wu.disp_flag, 1);
    EXPECT_EQ(ef_draws, (std::vector<std::string>{"draw8 0"}));
}

// A fighter's mark is moved by the fighter's pushed distance
// (muriyari_ugoku); a mark made by an effect is not, even when the effect
// belongs to that fighter.
TEST_F(Marks, AFightersMarkFollowsItsPushAnEffectsDoesNot) {
    plw[0].muriyari_ugoku = 6;
    ef_random = {7, 3};
    EXPECT_EQ(mark(13)->wu.position_x, 236);
    ef_reset();
    SetUp();
    plw[0].muriyari_ugoku = 6;
    static WORK_Other shot;
    memset(&shot, 0, sizeof shot);
    shot.wu.work_id = 4;
    shot.my_master = &plw[0].wu;
    shot.wu.xyz[0].disp.pos = 200;
    shot.wu.xyz[1].disp.pos = 40;
    shot.wu.hit_mark_x = 230;
    shot.wu.hit_mark_y = 90;
    shot.wu.att.hit_mark = 13;
    ef_random = {7, 3};
    ASSERT_EQ(effect_02_init(&shot.wu, 1, 1, 0), 0);
    s16 ix = tail_ix[2];
    move_effect_work(2);
    EXPECT_EQ(ef_slot(ix)->wu.position_x, 230);
    plw[0].muriyari_ugoku = 0;
}

TEST_F(Marks, OffsetTableFollowsTheDamageDirection) {
    for (s8 rl : {0, 1}) {
        ef_reset();
        SetUp();
        plw[0].wu.att.hit_mark = 62;
        effect_02_init(&plw[0].wu, 1, 1, rl);
        move_effect_work(2);
        EXPECT_TRUE(logged("anim 0 10"));
        EXPECT_EQ(ef_slot(0)->wu.position_x, rl ? 292 : 108);
        EXPECT_EQ(ef_slot(0)->wu.position_y, 40);
    }
}

TEST_F(Marks, PerFighterOffsetFighterNumberAndColour) {
    plw[1].player_number = 7;
    ef_random = {10, 13};
    WORK_Other *m = mark(143);
    EXPECT_TRUE(logged("anim 0 74"));
    EXPECT_EQ(m->wu.dir_timer, 7);
    EXPECT_EQ(m->wu.position_x, 203);
    EXPECT_EQ(m->wu.position_y, 71);
    EXPECT_EQ(m->wu.my_col_code, 484);
}

TEST_F(Marks, PausedMarksHoldAndAreNotQueued) {
    Pause_Hit_Marks = 1;
    WORK_Other *m = mark(13);
    EXPECT_TRUE(ef_draws.empty());
    for (int i = 0; i < 4; i++) move_effect_work(2);
    EXPECT_TRUE(ef_draws.empty());
    EXPECT_EQ(ef_steps[0], 0);
    Pause_Hit_Marks = 0;
    move_effect_work(2);
    EXPECT_EQ(ef_steps[0], 1);
    EXPECT_EQ(ef_draws.size(), 1u);
    EXPECT_EQ(m->wu.routine_no[0], 1);
}

TEST_F(Marks, EndsOnItsAnimationTheKillOrTheHitMarkFlag) {
    ef_anims[38] = {{2, 5, 0}};
    mark(13);
    move_effect_work(2);
    EXPECT_EQ(ef_slot(0)->wu.routine_no[0], 1);
    move_effect_work(2);  // animation ends: hidden, not queued
    EXPECT_EQ(ef_slot(0)->wu.routine_no[0], 2);
    EXPECT_EQ(ef_draws.size(), 2u);
    move_effect_work(2);
    move_effect_work(2);
    EXPECT_EQ(frwctr, 128);
    ef_reset();
    SetUp();
    mark(13);
    Suicide[6] = 1;
    move_effect_work(2);
    EXPECT_EQ(ef_slot(0)->wu.routine_no[0], 2);
}

TEST_F(Marks, UnknownKindsMakeNoMarkAndTheComboDemoNone) {
    plw[0].wu.att.hit_mark = 146;
    EXPECT_EQ(effect_02_init(&plw[0].wu, 1, 1, 0), -1);
    EXPECT_EQ(frwctr, 128);
    plw[0].wu.att.hit_mark = 13;
    Combo_Demo_Flag = (s8)0x80;
    EXPECT_EQ(effect_02_init(&plw[0].wu, 1, 1, 0), 0);
    EXPECT_EQ(frwctr, 128);
}

TEST_F(Marks, AMarkFromAnEffectTakesItsOwnersSide) {
    s16 shot = ef_make(3, 13);
    WORK_Other *s = ef_slot(shot);
    s->my_master = &plw[1].wu;
    s->master_id = 1;
    s->master_work_id = 1;
    s->master_player = 4;
    s->wu.att.hit_mark = 13;
    s->wu.xyz[0].disp.pos = 50;
    effect_02_init(&s->wu, 1, 1, 0);
    WORK_Other *m = ef_slot(tail_ix[2]);
    EXPECT_EQ(m->master_id, 1);
    EXPECT_EQ(m->master_player, 4);
    EXPECT_EQ(m->wu.target_adrs, &plw[0].wu);
    EXPECT_EQ(m->wu.my_col_code, 9);
    EXPECT_EQ(m->wu.blink_timing, 1);
    EXPECT_EQ(m->wu.weight_level, 0);
}

TEST_F(Marks, DamageMarkOnTheFighterBeingHit) {
    s16 shot = ef_make(3, 13);
    EXPECT_EQ(effect_A7_init(&ef_slot(shot)->wu), -1);
    plw[1].wu.hm_dm_side = 146;
    EXPECT_EQ(effect_A7_init(&plw[1].wu), -1);
    plw[1].wu.hm_dm_side = 45;
    plw[1].wu.xyz[0].disp.pos = 300;
    plw[1].wu.xyz[1].disp.pos = 12;
    plw[1].player_number = 13;
    ef_random = {7, 3};
    EXPECT_EQ(effect_A7_init(&plw[1].wu), 0);
    WORK_Other *m = ef_slot(tail_ix[2]);
    move_effect_work(2);
    EXPECT_EQ(m->wu.id, 107);
    EXPECT_EQ(m->my_master, &plw[0].wu);
    EXPECT_EQ(m->wu.position_x, 300);
    EXPECT_EQ(m->wu.position_y, 12);
    EXPECT_EQ(m->wu.my_col_code, 8224);  // colour row 1 of kind 45
    EXPECT_EQ(m->wu.dir_timer, 13);
    EXPECT_TRUE(logged("se 275"));

    // Later passes as the hit mark's: a pause or a super-art stop holds it
    // where it is, still drawn; it advances every pass and ends with its
    // animation (one frame of 8 here), hidden at once and not drawn on that
    // pass, then is freed.
    s16 ix = tail_ix[2];
    ef_draws.clear();
    int steps = ef_steps[ix];
    for (int frozen = 0; frozen < 2; frozen++) {
        if (frozen) EXE_flag = 1;
        else Game_pause = 1;
        move_effect_work(2);
        EXE_flag = Game_pause = 0;
        EXPECT_EQ(ef_steps[ix], steps);
        EXPECT_EQ(ef_draws.size(), (size_t)frozen + 1);
    }
    int passes = 0;
    while (m->wu.routine_no[0] == 1 && passes < 12) {
        move_effect_work(2);
        passes++;
    }
    EXPECT_EQ(passes, 8);
    EXPECT_EQ(ef_steps[ix], steps + 8);
    EXPECT_EQ(m->wu.routine_no[0], 2);
    EXPECT_EQ(m->wu.disp_flag, 0);
    EXPECT_EQ(ef_draws.size(), 2u + 7u);
    s16 free_before = frwctr;
    move_effect_work(2);
    EXPECT_EQ(m->wu.routine_no[0], 3);
    move_effect_work(2);
    EXPECT_EQ(frwctr, free_before + 1);
}

// ---- signs ----

TEST_F(Marks, ParrySignsStandBesideTheOwner) {
    for (s8 rl : {0, 1}) {
        ef_reset();
        plw[0].wu.rl_flag = rl;
        plw[0].wu.xyz[0].disp.pos = 100;
        plw[0].wu.xyz[1].disp.pos = 10;
        plw[0].wu.position_z = 40;
        EXPECT_EQ(effect_C7_init(&plw[0], 1), 0);
        EXPECT_EQ(effect_F8_init(&plw[0], 2), 0);
        EXPECT_EQ(effect_C7_init(&plw[0], 3), -1);
        move_effect_work(2);
        for (s16 ix : {0, 1}) {
            WORK *w = &ef_slot(ix)->wu;
            EXPECT_EQ(w->position_x, rl ? 128 : 72);
            EXPECT_EQ(w->position_y, 80);
            EXPECT_EQ(w->position_z, 26);
            EXPECT_EQ(w->next_z, 40);
            EXPECT_EQ(w->my_col_code, 0x2020);
        }
        EXPECT_TRUE(logged("anim 0 0"));
        EXPECT_TRUE(logged("anim 0 3"));
        Suicide[6] = 1;
        move_effect_work(2);
        EXPECT_EQ(ef_slot(0)->wu.routine_no[0], 1);
        EXPECT_EQ(ef_slot(1)->wu.routine_no[0], 2);
        EXPECT_EQ(ef_draws, (std::vector<std::string>{"draw8 0"}));
    }
}

class Signs : public Marks {
  protected:
    SA_WORK sa{};
    void SetUp() override {
        Marks::SetUp();
        sa = SA_WORK{};
        plw[0].sa = &sa;
        plw[0].wu.routine_no[1] = 4;
        plw[0].wu.xyz[0].disp.pos = 100;
        plw[0].wu.xyz[1].disp.pos = 10;
        plw[0].wu.rl_flag = 1;
    }
};

// The sign rows are our own apart from the console's telling rows; every
// row names a kind (0 plain, 1 and 2 the graded ones), a placement routine
// (0 or 1) and a follow flag (0 or 1).
TEST(SignTables, TellingRowsAndTheFormOfEveryRow) {
    ASSERT_EQ(sizeof sa_sign_data / sizeof sa_sign_data[0], 69u);
    ASSERT_EQ(sizeof ex_sign_data / sizeof ex_sign_data[0], 69u);
    const struct {
        int row;
        s16 v[5];
    } sa[] = {{0, {28, 70, 156, 1, 1}}, {30, {20, 130, 159, 2, 0}}, {38, {-57, 48, 157, 0, 0}}};
    for (const auto &c : sa)
        for (int i = 0; i < 5; i++) EXPECT_EQ(sa_sign_data[c.row][i], c.v[i]) << c.row << " " << i;
    const struct {
        int row;
        s16 v[4];
    } ex[] = {{0, {28, 70, 121, 1}}, {1, {-44, 60, 121, 0}}};
    for (const auto &c : ex)
        for (int i = 0; i < 4; i++) EXPECT_EQ(ex_sign_data[c.row][i], c.v[i]) << c.row << " " << i;
    for (int r = 0; r < 69; r++) {
        EXPECT_TRUE(sa_sign_data[r][3] >= 0 && sa_sign_data[r][3] <= 2) << r;
        EXPECT_TRUE(sa_sign_data[r][4] == 0 || sa_sign_data[r][4] == 1) << r;
        EXPECT_TRUE(ex_sign_data[r][3] == 0 || ex_sign_data[r][3] == 1) << r;
    }
}

TEST_F(Signs, SuperArtSignCountsForTheGradesOnItsMarker) {
    struct Case {
        s16 row;
        s8 flash;
        const char *grade;
        bool ok, mp;
    } cases[] = {{0, FLASH_ART, "grade 0 1", true, false},  {30, FLASH_ART, "grade 0 2", false, true},
                 {38, 0, nullptr, false, false},
                 // The rows our own table fills are super-art signs: the art
                 // whose animation names one is paid and counted.
                 {1, FLASH_ART, "grade 0 1", true, false},  {37, FLASH_ART, "grade 0 1", true, false},
                 {68, FLASH_ART, "grade 0 1", true, false}};
    for (const Case &c : cases) {
        ef_reset();
        SetUp();
        ef_anims[sa_sign_data[c.row][2]] = {{1, 0, 0}, {1, 0, 1}, {8, 0, 0}};
        EXPECT_EQ(effect_41_init(&plw[0], c.row), 0);
        EXPECT_EQ(plw[0].wu.shell_ix[0], 0);
        move_effect_work(3);
        EXPECT_EQ(sa_gauge_flash[0], c.flash) << c.row;
        move_effect_work(3);
        EXPECT_EQ(c.grade != nullptr && logged(c.grade), c.grade != nullptr) << c.row;
        EXPECT_EQ(sa.saeff_ok, c.ok ? -1 : 0);
        EXPECT_EQ(sa.saeff_mp, c.mp ? -1 : 0);
        EXPECT_EQ(ef_slot(0)->wu.cg_type, 0);  // the marker is taken
    }
}

TEST_F(Signs, MovingSignFollowsItsSubStates) {
    bg_w.pos_offset = 30;
    bg_w.bgw[1].position_x = 200;
    ef_anims[156] = {{1, 0, 0}, {1, 0, 1}, {1, 0, 0}, {1, 0, 2}, {8, 0, 0}};
    effect_41_init(&plw[0], 0);
    move_effect_work(3);
    WORK *w = &ef_slot(0)->wu;
    EXPECT_EQ(w->position_x, 128);
    EXPECT_EQ(w->position_y, 80);
    move_effect_work(3);
    EXPECT_EQ(w->routine_no[1], 1);
    EXPECT_EQ(w->position_x, 100);
    EXPECT_EQ(w->position_y, 0);
    move_effect_work(3);
    EXPECT_EQ(w->position_y, 0);
    move_effect_work(3);
    EXPECT_EQ(w->routine_no[1], 2);
    EXPECT_EQ(w->position_x, 230);
    EXPECT_EQ(w->position_y, 80);
}

TEST_F(Signs, SuperArtSignFlashAndEnd) {
    ef_anims[157] = {{1, 0, 0}, {1, 0, 4}, {8, 0, 0}};
    effect_41_init(&plw[0], 38);
    move_effect_work(3);
    move_effect_work(3);
    EXPECT_TRUE(logged("D9 0 7"));
    ef_slot(0)->wu.hit_stop = 2;
    move_effect_work(3);
    move_effect_work(3);
    EXPECT_EQ(ef_steps[0], 1);  // the hit stop held it
    plw[0].wu.routine_no[1] = 1;
    move_effect_work(3);
    EXPECT_EQ(ef_slot(0)->wu.routine_no[0], 2);
    move_effect_work(3);
    EXPECT_EQ(plw[0].wu.shell_ix[0], -1);
    move_effect_work(3);
    EXPECT_EQ(frwctr, 128);

    // The end of its animation ends it the same way: hidden and not drawn on
    // that pass, out of the owner's slots on the next, freed on the third.
    ef_reset();
    SetUp();
    ef_anims[157] = {{1, 0, 0}, {2, 0, 0}};
    effect_41_init(&plw[0], 38);
    move_effect_work(3);
    move_effect_work(3);
    move_effect_work(3);
    ASSERT_EQ(ef_slot(0)->wu.routine_no[0], 1);
    size_t drawn = ef_draws.size();
    move_effect_work(3);
    EXPECT_EQ(ef_slot(0)->wu.routine_no[0], 2);
    EXPECT_EQ(ef_slot(0)->wu.disp_flag, 0);
    EXPECT_EQ(ef_draws.size(), drawn);
    EXPECT_EQ(plw[0].wu.shell_ix[0], 0);
    move_effect_work(3);
    EXPECT_EQ(plw[0].wu.shell_ix[0], -1);
    EXPECT_EQ(frwctr, 127);
    move_effect_work(3);
    EXPECT_EQ(frwctr, 128);
}

TEST_F(Signs, ExSignFollowsWhenItsRowSaysSo) {
    // Row 0 (dx 28) follows its owner, row 1 (dx -44) stays where it came;
    // dx is taken ahead of the owner, so a fighter facing left mirrors it.
    struct Case {
        s8 rl;
        s16 follower_x, fixed_x;
    } cases[] = {{1, 178, 56}, {0, 122, 144}};
    for (const Case &c : cases) {
        SetUp();
        plw[0].wu.rl_flag = c.rl;
        effect_I7_init(&plw[0], 0);
        effect_I7_init(&plw[0], 1);
        plw[0].wu.position_z = 30;
        move_effect_work(3);
        plw[0].wu.xyz[0].disp.pos = 150;
        move_effect_work(3);
        EXPECT_EQ(ef_slot(0)->wu.position_x, c.follower_x) << (int)c.rl;
        EXPECT_EQ(ef_slot(1)->wu.position_x, c.fixed_x) << (int)c.rl;
        EXPECT_EQ(ef_slot(1)->wu.position_y, 70) << (int)c.rl;
        EXPECT_EQ(ef_slot(1)->wu.position_z, 26) << (int)c.rl;
        plw[0].wu.routine_no[1] = 0;
        move_effect_work(3);
        EXPECT_EQ(ef_slot(0)->wu.routine_no[0], 2) << (int)c.rl;
    }
}

// Frozen by a super-art stop or a pause the EX sign neither counts its hit
// stop nor animates, but follows and is drawn; it goes on after.
TEST_F(Signs, ExSignWaitsOutAStopOrAPause) {
    for (int by_stop = 0; by_stop < 2; by_stop++) {
        SetUp();
        effect_I7_init(&plw[0], 0);
        move_effect_work(3);
        WORK *w = &ef_slot(0)->wu;
        w->hit_stop = 2;
        if (by_stop)
            EXE_flag = 1;
        else
            Game_pause = 1;
        size_t drawn = ef_draws.size();
        for (int f = 0; f < 3; f++) move_effect_work(3);
        EXPECT_EQ(w->hit_stop, 2) << by_stop;
        EXPECT_EQ(ef_steps[0], 0) << by_stop;
        EXPECT_EQ(ef_draws.size(), drawn + 3) << by_stop;
        EXE_flag = 0;
        Game_pause = 0;
        for (int f = 0; f < 3; f++) move_effect_work(3);
        EXPECT_EQ(w->hit_stop, 0) << by_stop;
        EXPECT_EQ(ef_steps[0], 1) << by_stop;
    }
}

TEST_F(Signs, NoSignsInTestMode) {
    test_flag = 1;
    EXPECT_EQ(effect_41_init(&plw[0], 0), 0);
    EXPECT_EQ(effect_I7_init(&plw[0], 0), 0);
    EXPECT_EQ(frwctr, 128);
}

}  // namespace

namespace {

// The signs that end alike: the pass list each runs on and how it is made.
struct SignCase {
    const char *name;
    s16 list;
    s32 (*make)();
};
const SignCase k_signs[] = {
    {"parry sign C7", 2, [] { return effect_C7_init(&plw[0], 1); }},
    {"parry sign F8", 2, [] { return effect_F8_init(&plw[0], 2); }},
    {"EX sign", 3, [] { return effect_I7_init(&plw[0], 0); }},
};

// A kill request hides a sign on its next pass without queuing it; the pass
// after marks it done and the third gives the slot back.
TEST_F(Signs, AKilledSignHidesAtOnceAndGivesItsSlotBackTwoPassesLater) {
    for (const SignCase &c : k_signs) {
        ef_reset();
        SetUp();
        ASSERT_EQ(c.make(), 0) << c.name;
        WORK *w = &ef_slot(0)->wu;
        move_effect_work(c.list);
        move_effect_work(c.list);
        ASSERT_EQ(w->routine_no[0], 1) << c.name;
        size_t drawn = ef_draws.size();
        ASSERT_GE(drawn, 1u) << c.name;
        w->dead_f = 1;
        move_effect_work(c.list);
        EXPECT_EQ(w->disp_flag, 0) << c.name;
        EXPECT_EQ(w->routine_no[0], 2) << c.name;
        EXPECT_EQ(ef_draws.size(), drawn) << c.name;
        move_effect_work(c.list);
        EXPECT_EQ(w->routine_no[0], 3) << c.name;
        EXPECT_EQ(frwctr, 127) << c.name;
        move_effect_work(c.list);
        EXPECT_EQ(frwctr, 128) << c.name;
    }
}

// Unkilled, a sign ends with its animation (one 8-frame frame here): drawn
// on the pass before, hidden and undrawn on the pass the animation ends,
// then state 3 and its slot given back.
TEST_F(Signs, ASignEndsWithItsAnimation) {
    for (const SignCase &c : k_signs) {
        SCOPED_TRACE(c.name);
        ef_reset();
        SetUp();
        ASSERT_EQ(c.make(), 0);
        WORK *w = &ef_slot(0)->wu;
        int hidden_on = 0, last_drawn = 0;
        for (int p = 1; p <= 20 && !hidden_on; p++) {
            const size_t drawn = ef_draws.size();
            move_effect_work(c.list);
            if (ef_draws.size() > drawn) last_drawn = p;
            if (w->disp_flag == 0) hidden_on = p;
        }
        EXPECT_EQ(hidden_on, 1 + 8);
        EXPECT_EQ(last_drawn, hidden_on - 1);
        EXPECT_EQ(w->routine_no[0], 2);
        move_effect_work(c.list);
        EXPECT_EQ(w->routine_no[0], 3);
        move_effect_work(c.list);
        EXPECT_EQ(frwctr, 128);
    }
}

// The EX sign's hit stop holds its animation frame by frame while it is drawn.
TEST_F(Signs, ExSignHoldsItsAnimationForItsHitStop) {
    effect_I7_init(&plw[0], 0);
    move_effect_work(3);
    WORK *w = &ef_slot(0)->wu;
    w->hit_stop = 2;
    int steps = ef_steps[0];
    size_t drawn = ef_draws.size();
    move_effect_work(3);
    move_effect_work(3);
    EXPECT_EQ(w->hit_stop, 0);
    EXPECT_EQ(ef_steps[0], steps);
    EXPECT_EQ(ef_draws.size(), drawn + 2);
    move_effect_work(3);
    EXPECT_EQ(ef_steps[0], steps + 1);
}

// A colour a super-art sign's animation leaves in `extra_col` goes out once
// as a colour transfer of its low nine bits to 10, and is cleared before the
// sprite is queued; without one no transfer is asked.
TEST_F(Signs, SuperArtSignSendsItsAnimationsColourOnce) {
    ef_anims[156] = {{8, 0, 0}, {8, 0, 0}};
    effect_41_init(&plw[0], 0);
    move_effect_work(3);
    WORK *w = &ef_slot(0)->wu;
    w->extra_col = 0x23A7;
    ef_calls.clear();
    move_effect_work(3);
    EXPECT_TRUE(logged("coltrans 423 10"));
    EXPECT_EQ(w->extra_col, 0);
    ef_calls.clear();
    move_effect_work(3);
    for (const std::string &c : ef_calls) EXPECT_NE(c.rfind("coltrans", 0), 0u) << c;
}

// A mark whose row asks for the struck fighter's number (0x40) takes the
// number of the fighter it names when a fighter was hit, and the attacker's
// own number when the blow struck an effect.
TEST_F(Marks, AnEffectStruckMarksItsAttackersNumber) {
    plw[0].player_number = 5;
    plw[1].player_number = 7;
    WORK_Other *on_fighter = mark(143);
    EXPECT_EQ(on_fighter->wu.dir_timer, 7);
    ef_reset();
    SetUp();
    plw[0].player_number = 5;
    WORK *was = plw[0].wu.target_adrs;
    s16 struck = ef_make(3, 13);
    plw[0].wu.target_adrs = &ef_slot(struck)->wu;
    WORK_Other *on_effect = mark(143);
    EXPECT_EQ(on_effect->wu.dir_timer, 5);
    plw[0].wu.target_adrs = was;
}

}  // namespace
