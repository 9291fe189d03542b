// The bonus stages' control: field edges by who plays, the car stage's
// hidden CPU side, its settle, and standing on and stepping off the car's
// roof.
#include "player_fixture.h"

#include "CHARID.h"
#include "CPU.h"
#include "EFFECT.h"
#include "Init.h"
#include "Manage.h"
#include "PLCNT2.h"
#include "PLS01.h"
#include "appear.h"
#include "bg.h"
#include "color_ram.h"
#include "effc2.h"

#include <vector>

namespace {

class Bonus : public PlayerFixture {
  protected:
    // Every animation the bonus CPU may start exists.
    ks_fix_chardata chardata() override {
        ks_fix_chardata cd = ks_fix_minimal_fight_set();
        for (int t = 2; t < 10; t++) cd.anim[t].anims.assign(256, 0);
        return cd;
    }
    void TearDown() override { Bonus_Game_Flag = 0; }
};

TEST_F(Bonus, FieldEdgesByWhoPlays) {
    const struct {
        u8 op0, op1;
        s16 edges[4];
    } rows[] = {
        {1, 0, {576, 320, 736, 648}},
        {0, 1, {400, 288, 728, 472}},
        {1, 1, {704, 320, 704, 320}},
        {0, 0, {704, 320, 704, 320}},
    };
    for (const auto &r : rows) {
        plw[0].wu.operator_ = r.op0;
        plw[1].wu.operator_ = r.op1;
        setup_bs_scrrrl_bs();
        for (int i = 0; i < 4; i++) EXPECT_EQ(bs_scrrrl[i], r.edges[i]) << (int)r.op0 << (int)r.op1 << i;
    }
    // Only fighter 1 human: each fighter is kept within its own two edges.
    Bonus_Game_Flag = 21;
    plw[0].wu.operator_ = 0;
    plw[1].wu.operator_ = 1;
    setup_bs_scrrrl_bs();
    plw[0].wu.xyz[0].disp.pos = 100;
    plw[1].wu.xyz[0].disp.pos = 900;
    move_player_work_bonus();
    EXPECT_GE(plw[0].wu.xyz[0].disp.pos, 288);
    EXPECT_LE(plw[0].wu.xyz[0].disp.pos, 400);
    EXPECT_GE(plw[1].wu.xyz[0].disp.pos, 472);
    EXPECT_LE(plw[1].wu.xyz[0].disp.pos, 728);
}

// Appearing in place on a bonus stage: shown 96 pixels from the camera centre
// (appear type 0, counted as appeared) or 128 (type 3), facing in; the human
// side of the car stage appears the same way.
TEST_F(Bonus, FightersAppearInPlace) {
    const struct {
        s16 appear, side;
        s8 stage;
        s16 dx, appeared;
    } rows[] = {{0, 0, 21, -96, 1}, {0, 1, 21, 96, 1}, {3, 0, 21, -128, 0}, {3, 1, 21, 128, 0}, {0, 0, 20, -96, 1}};
    for (const auto &r : rows) {
        SetUp();
        Bonus_Game_Flag = r.stage;
        appear_type = r.appear;
        Appear_end = 0;
        PLW *p = &plw[r.side];
        p->wu.operator_ = 1;
        p->wu.routine_no[0] = 1;
        p->wu.disp_flag = 0;
        p->wu.xyz[0].disp.pos = 300;
        const s16 centre = get_center_position();
        player_mvbs_1000(p);
        const int row = (int)(&r - rows);
        EXPECT_EQ(p->wu.routine_no[0], 3) << row;
        EXPECT_EQ(p->wu.routine_no[1], 0) << row;
        EXPECT_EQ(p->wu.disp_flag, 1) << row;
        EXPECT_EQ(p->wu.xyz[0].disp.pos, centre + r.dx) << row;
        EXPECT_EQ(p->wu.rl_flag, r.side == 0 ? 1 : 0) << row;
        EXPECT_EQ(Appear_end, r.appeared) << row;
    }
    appear_type = 0;
}

// The entrance frame on a bonus stage: the car stage's CPU side leaves its
// entrance at once; any other fighter waits until its entrance hands back to
// standing.
TEST_F(Bonus, EntranceEndsAtOnceForTheCarStagesCpuSide) {
    const struct {
        s8 stage;
        u8 op;
        s16 state;
        s16 phase;
    } rows[] = {{20, 0, 0, 3}, {20, 1, 0, 2}, {21, 0, 0, 2}, {20, 1, 1, 3}};
    for (const auto &r : rows) {
        SetUp();
        Bonus_Game_Flag = r.stage;
        PLW *p = &plw[1];
        p->wu.operator_ = r.op;
        p->wu.routine_no[0] = 2;
        p->wu.routine_no[1] = 0;
        p->wu.routine_no[2] = r.state;
        p->wu.routine_no[3] = 0;
        player_mvbs_2000(p);
        EXPECT_EQ(p->wu.routine_no[0], r.phase) << (int)(&r - rows);
    }
}

// The bonus stages' fight frame as the fight's: a held fighter drops its
// stops and runs its state; the damage kind runs the damage routine.
TEST_F(Bonus, FightFrameOfAHeldAndADamagedFighter) {
    for (s8 held : {1, 0}) {
        SetUp();
        PLW *p = &plw[0];
        p->wu.routine_no[3] = 1;
        p->wu.hit_stop = 5;
        p->wu.dm_stop = 3;
        p->tsukamare_f = held;
        p->scr_pos_set_flag = 0;
        Timer_Freeze = 0;
        player_mvbs_4000(p);
        EXPECT_EQ(p->scr_pos_set_flag, held) << (int)held;
        EXPECT_EQ(p->wu.hit_stop, held ? 0 : 4) << (int)held;
        EXPECT_EQ(p->wu.dm_stop, 0) << (int)held;
    }
    SetUp();
    PLW *p = &plw[1];
    p->wu.routine_no[1] = 1;
    p->wu.routine_no[2] = 32;
    p->wu.routine_no[3] = 0;
    p->wu.dmg_adrs = &plw[0].wu;
    player_mvbs_4000(p);
    EXPECT_EQ(p->wu.routine_no[2], 12); // the hit stun of reaction code 32
    EXPECT_EQ(p->wu.routine_no[3], 1);
}

// In a super-art freeze a bonus stage's fighter runs no command
// recognition at all (its words keep the last frame's press, a completed
// command keeps its window) and no lever processing (that press starts no
// attack); out of the freeze a new press does.
TEST_F(Bonus, FreezeRunsNeitherRecognitionNorTheLeverProcessing) {
    for (u8 frozen : {1, 0}) {
        SetUp();
        Bonus_Game_Flag = 21;
        PLW *p = &plw[0];
        const int slot = first_command_slot(&wcp[0]);
        ASSERT_GE(slot, 0);
        wcp[0].waza_flag[slot] = 5;
        p->sa_stop_flag = frozen;
        // Frozen: a punch pressed on the frame before; free: pressed now.
        wcp[0].sw_new = wcp[0].sw_now = frozen ? 0x0010 : 0;
        Player_move_bonus(p, frozen ? 0 : 0x0010);
        EXPECT_EQ(wcp[0].sw_new, 0x0010) << (int)frozen;
        EXPECT_EQ(wcp[0].waza_flag[slot], frozen ? 5 : 4) << (int)frozen;
        EXPECT_EQ(p->wu.routine_no[1], frozen ? 0 : 4) << (int)frozen;
    }
}

// The bonus round's reset gives a transformed fighter 18 its own colours
// back; any other fighter's colours stay.
TEST_F(Bonus, RoundResetRestoresFighter18sColours) {
    for (s16 number : {18, 2}) {
        SetUp();
        PLW *p = &plw[0];
        p->player_number = number;
        p->wu.routine_no[0] = 0;
        ColorRAM[0][3] = 0x1234;
        metamor_original[0][0][3] = 0x0567;
        player_mvbs_0000(p);
        EXPECT_EQ(ColorRAM[0][3], number == 18 ? 0x0567 : 0x1234) << number;
    }
}

TEST_F(Bonus, CarStageHidesTheCpuSideAndNeverSettlesByKnockOut) {
    Bonus_Game_Flag = 20;
    plw[0].wu.operator_ = 1;
    plw[1].wu.operator_ = 0;
    // The stage is running (the bonus CPU's car is not made here).
    Bonus_Stage_RNO[0] = 1;
    Bonus_Stage_RNO[1] = 0;
    Time_Over = 0;
    plw[0].dead_flag = 1; // a knock-out only takes the input away
    for (int i = 0; i < 5; i++) {
        plw[1].wu.disp_flag = 1;
        Player_control_bonus2();
        EXPECT_EQ(plw[1].wu.disp_flag, 0);
        EXPECT_EQ(pcon_rno[0], 1);
        EXPECT_EQ(wcp[0].sw_lvbt, 0);
    }
    // Time over settles; the CPU side counts as ready and never poses.
    Time_Over = 1;
    Player_control_bonus2();
    EXPECT_EQ(pcon_rno[0], 2);
    EXPECT_EQ(footwork_check_bns(1), 1);
    plw[1].wu.routine_no[2] = 25;
    pcon_rno[2] = 2;
    plcnt_b2_die();
    EXPECT_EQ(plw[0].wu.routine_no[2], 40);
    EXPECT_EQ(plw[1].wu.routine_no[2], 25);
    EXPECT_EQ(plw[1].wu.routine_no[3], 9);
    Time_Over = 0;
}

// The no-death option and a challenger breaking in clear both fighters'
// pending damage in either bonus stage's fight phase, which goes on until
// the stage itself ends.
TEST_F(Bonus, NoDeathOptionsClearThePendingDamage) {
    const u8 no_death_before = No_Death;
    const s8 break_into_before = Break_Into;
    const struct {
        s8 stage;
        u8 no_death;
        s8 break_into;
        s16 left;
    } rows[] = {{21, 1, 0, 0}, {21, 0, 1, 0}, {21, 0, 0, 30}, {20, 1, 0, 0}, {20, 0, 1, 0}, {20, 0, 0, 30}};
    for (const auto &r : rows) {
        SetUp();
        Bonus_Game_Flag = r.stage;
        Bonus_Stage_RNO[0] = 1; // the stage is running
        Bonus_Stage_RNO[1] = 0;
        Time_Over = 0;
        plw[0].wu.operator_ = 1;
        plw[1].wu.operator_ = 0;
        No_Death = r.no_death;
        Break_Into = r.break_into;
        plw[0].wu.dm_vital = plw[1].wu.dm_vital = 30;
        if (r.stage == 20) {
            plcnt_b2_move();
        } else {
            plcnt_b_move();
        }
        const int row = (int)(&r - rows);
        EXPECT_EQ(plw[0].wu.dm_vital, r.left) << row;
        EXPECT_EQ(plw[1].wu.dm_vital, r.left) << row;
        EXPECT_EQ(pcon_rno[0], 1) << row << ": the stage runs on";
    }
    No_Death = no_death_before;
    Break_Into = break_into_before;
    Bonus_Stage_RNO[0] = 0;
}

// Once a bonus stage is over its settle waits until both fighters stand
// free; in the car stage only the human side must, the CPU side counting as
// ready.
TEST_F(Bonus, SettleWaitsForTheFreeFighters) {
    const struct {
        u8 stage;
        s8 human_free, cpu_free;
        s16 step_after;
        u8 human = 0; // the human's side
    } rows[] = {{21, 1, 1, 2},    {21, 0, 1, 1},    {21, 1, 0, 1}, {20, 1, 0, 2},
                {20, 0, 1, 1},    {20, 1, 0, 2, 1}, {20, 0, 1, 1, 1}};
    for (const auto &r : rows) {
        SetUp();
        Bonus_Game_Flag = r.stage;
        plw[r.human].wu.operator_ = 1;
        plw[r.human ^ 1].wu.operator_ = 0;
        const s8 free_of[2] = {r.human == 0 ? r.human_free : r.cpu_free, r.human == 0 ? r.cpu_free : r.human_free};
        for (int i = 0; i < 2; i++) {
            if (free_of[i]) continue;
            plw[i].wu.routine_no[1] = 1; // a damage reaction playing out
            plw[i].wu.routine_no[2] = 0;
            plw[i].wu.routine_no[3] = 2;
        }
        pcon_rno[0] = 2;
        pcon_rno[1] = 0;
        pcon_rno[2] = 1;
        if (r.stage == 20) {
            plcnt_b2_die();
        } else {
            plcnt_b_die();
        }
        EXPECT_EQ(pcon_rno[2], r.step_after)
            << (int)r.stage << " " << (int)r.human_free << " " << (int)r.cpu_free << " " << (int)r.human;
    }
    // Outside the car stage a CPU side counts as standing free only when it does.
    SetUp();
    Bonus_Game_Flag = 21;
    plw[1].wu.operator_ = 0;
    EXPECT_EQ(footwork_check_bns(1), 1);
    plw[1].wu.routine_no[1] = 1;
    plw[1].wu.routine_no[3] = 2;
    EXPECT_EQ(footwork_check_bns(1), 0);
    Bonus_Game_Flag = 0;
}

// The settle's poses end (step 4) once both fighters' poses have finished.
TEST_F(Bonus, SettleEndsWhenBothPosesHaveFinished) {
    const struct {
        s16 done0, done1;
        s16 step_after;
    } rows[] = {{9, 9, 4}, {9, 1, 3}, {1, 9, 3}, {1, 1, 3}};
    for (const auto &r : rows) {
        for (s8 stage : {21, 20}) {
            SetUp();
            Bonus_Game_Flag = stage;
            plw[0].wu.operator_ = 1;
            plw[1].wu.operator_ = 0;
            plw[0].wu.routine_no[3] = r.done0;
            plw[1].wu.routine_no[3] = r.done1;
            pcon_rno[0] = 2;
            pcon_rno[1] = 0;
            pcon_rno[2] = 3;
            if (stage == 20) {
                plcnt_b2_die();
            } else {
                plcnt_b_die();
            }
            EXPECT_EQ(pcon_rno[2], r.step_after) << r.done0 << " " << r.done1 << " " << (int)stage;
        }
    }
    Bonus_Game_Flag = 0;
}

// The car stage's end stops the bonus timer and begins the settle.
TEST_F(Bonus, CarStageEndStopsTheTimer) {
    Bonus_Game_Flag = 20;
    plw[0].wu.operator_ = 1;
    plw[1].wu.operator_ = 0;
    Time_Over = 0;
    Time_Stop = 0;
    Bonus_Stage_RNO[0] = 2;
    pcon_rno[0] = 1;
    pcon_rno[2] = 3;
    plcnt_b2_move();
    EXPECT_EQ(Time_Stop, 1);
    EXPECT_EQ(pcon_rno[0], 2);
    EXPECT_EQ(pcon_rno[1], 0);
    EXPECT_EQ(pcon_rno[2], 0);
    Bonus_Stage_RNO[0] = 0;
    Time_Stop = 0;
    Bonus_Game_Flag = 0;
}

// In a bonus stage a human's word is cleared while its transformation is
// over, when knocked out or while input is ignored; otherwise it is used.
TEST_F(Bonus, HumanWordClearedWhileTransformationIsOver) {
    const struct {
        u8 over;
        s8 dead, wkey;
        u16 word;
    } rows[] = {{0, 0, 0, 0x0010}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    for (const auto &r : rows) {
        SetUp();
        Bonus_Game_Flag = 21;
        PLW *p = &plw[0];
        p->wu.operator_ = 1;
        p->metamor_over = r.over;
        p->dead_flag = r.dead;
        p->wkey_flag = r.wkey;
        Player_move_bonus(p, 0x0010);
        EXPECT_EQ(wcp[0].sw_lvbt, r.word) << (int)r.over << " " << (int)r.dead << " " << (int)r.wkey;
    }
    Bonus_Game_Flag = 0;
}

// A pause or a skipped frame holds either bonus frame: no phase runs and the
// settle's signal is still reported; the after-images are stored except in
// the full pause 0x81.
TEST_F(Bonus, PauseAndSkippedFramesHoldTheFrame) {
    const struct {
        const char *what;
        u8 pause;
        u8 exe;
        s16 rno[3];
        s8 signal, stores;
    } rows[] = {
        {"pause", 1, 0, {1, 0, 0}, 0, 1},
        {"full pause", 0x81, 0, {1, 0, 0}, 0, 0},
        {"skipped frame", 0, 1, {1, 0, 0}, 0, 1},
        {"pause at the settle's signal", 1, 0, {2, 0, 2}, 1, 1},
        {"pause at the settle's step 1", 1, 0, {2, 0, 1}, 0, 1},
        {"pause at the settle's step 3", 1, 0, {2, 0, 3}, 0, 1},
        {"pause in the set-up at step 2", 1, 0, {0, 2, 2}, 0, 1},
        {"pause in the fight phase at step 2", 1, 0, {1, 0, 2}, 0, 1},
    };
    for (const auto &r : rows) {
        for (s8 stage : {21, 20}) {
            SetUp();
            Bonus_Game_Flag = stage;
            Bonus_Stage_RNO[0] = 1;
            Bonus_Stage_RNO[1] = 1;
            Time_Over = 0;
            plw[0].wu.operator_ = 1;
            plw[1].wu.operator_ = 0;
            for (int i = 0; i < 3; i++) pcon_rno[i] = r.rno[i];
            players_timer = 100;
            zanzou_table[0][0].pos_x = 7;
            zanzou_table[0][1].pos_x = 0;
            Game_pause = r.pause;
            EXE_flag = r.exe;
            const s8 signal = stage == 20 ? Player_control_bonus2() : Player_control_bonus();
            EXPECT_EQ(signal, r.signal) << r.what << " " << (int)stage;
            EXPECT_EQ(players_timer, 100) << r.what << " " << (int)stage;
            EXPECT_EQ(zanzou_table[0][1].pos_x, r.stores ? 7 : 0) << r.what << " " << (int)stage;
            for (int i = 0; i < 3; i++) EXPECT_EQ(pcon_rno[i], r.rno[i]) << r.what << " " << (int)stage;
        }
    }
    Game_pause = 0;
    EXE_flag = 0;
    Bonus_Stage_RNO[0] = Bonus_Stage_RNO[1] = 0;
}

// A bonus frame queues fighter 0 then fighter 1 for the hit tests, except a
// fighter whose juggle or full invincibility flag is set.
TEST_F(Bonus, HitRequestsSkipJuggledAndInvincibleFighters) {
    const struct {
        u8 zuru0, muteki0, zuru1, muteki1;
        s16 queued; // bit 0: fighter 0, bit 1: fighter 1
    } rows[] = {{0, 0, 0, 0, 3}, {1, 0, 0, 0, 2}, {0, 1, 0, 0, 2}, {0, 0, 1, 0, 1}, {0, 0, 0, 1, 1}, {1, 1, 1, 1, 0}};
    for (const auto &r : rows) {
        SetUp();
        Bonus_Game_Flag = 21;
        Bonus_Stage_RNO[0] = 1;
        plw[0].wu.operator_ = 1;
        plw[1].wu.operator_ = 0;
        clear_hit_queue();
        const u8 zuru[2] = {r.zuru0, r.zuru1}, muteki[2] = {r.muteki0, r.muteki1};
        for (int s = 0; s < 2; s++) {
            PLW *p = &plw[s];
            if (zuru[s]) {
                // Juggled: knocked down and waiting in its reaction, the
                // juggle time run out.
                p->wu.routine_no[1] = 1;
                p->wu.routine_no[2] = 0;
                p->wu.routine_no[3] = 2;
                p->zuru_timer = -10;
                p->zuru_flag = 1;
            }
            p->zettai_muteki_flag = muteki[s];
        }
        ASSERT_NE(plw[0].wu.cg_hit_ix, 0);
        ASSERT_NE(plw[1].wu.cg_hit_ix, 0);
        Player_control_bonus();
        const int row = (int)(&r - rows);
        ASSERT_EQ(hpq_in, (r.queued & 1) + (r.queued >> 1)) << row;
        s16 q = 0;
        for (int s = 0; s < 2; s++) {
            if (r.queued & (1 << s)) {
                EXPECT_EQ(q_hit_push[q++], &plw[s].wu) << row << " " << s;
            }
        }
    }
    Bonus_Stage_RNO[0] = 0;
}

TEST_F(Bonus, BonusStageSettleReturnsItsSignal) {
    Bonus_Game_Flag = 21;
    plw[0].wu.operator_ = 1;
    plw[1].wu.operator_ = 0;
    Bonus_Stage_RNO[0] = 2;
    EXPECT_EQ(Player_control_bonus(), 0);
    EXPECT_EQ(pcon_rno[0], 2);
    int signal_frames = 0;
    for (int i = 0; i < 5; i++) signal_frames += Player_control_bonus();
    EXPECT_EQ(pcon_rno[2] >= 2, true);
    EXPECT_GT(signal_frames, 0);
    Bonus_Stage_RNO[0] = 0;
}

TEST_F(Bonus, LandingOnTheRoofAndSteppingOff) {
    Bonus_Game_Flag = 20;
    PLW *p = &plw[0];
    p->wu.operator_ = 1;
    bs2_floor[0] = 400, bs2_floor[1] = 500, bs2_floor[2] = 40;
    p->wu.xyz[0].disp.pos = 450;
    p->wu.xyz[1].disp.pos = 44;
    p->wu.mvxy.a[1].sp = -8 << 16;
    p->wu.routine_no[2] = 22;
    p->wu.routine_no[3] = 1;
    jumping_union_process(p, 2);
    EXPECT_EQ(p->bs2_on_car, 1);
    EXPECT_EQ(p->wu.xyz[1].disp.pos, 40);
    EXPECT_EQ(saishin_bs2_on_car(p), 1);
    // Still over the roof: no footing lost.
    check_rl_on_car(p);
    EXPECT_EQ(check_ashimoto(p), 0);
    // Off the roof's range: state 54; the second form (clear of the car's
    // box, no car object here) 55.
    p->wu.xyz[0].disp.pos = 520;
    check_rl_on_car(p);
    EXPECT_EQ(check_ashimoto(p), 1);
    EXPECT_EQ(p->wu.routine_no[2], 54);
    EXPECT_EQ(check_ashimoto_ex(p), 1);
    EXPECT_EQ(p->wu.routine_no[2], 55);
    // More than 2 above the roof no longer counts as standing on it.
    p->wu.xyz[1].disp.pos = 43;
    EXPECT_EQ(saishin_bs2_on_car(p), 0);
    EXPECT_EQ(p->bs2_on_car, 0);
}

// Beside and over the car: the roof's x range (edges included) marks the
// area, a height reaching the roof marks "over", and the side range
// `bs2_hosei` is the answer; only for the human side with a roof.
TEST_F(Bonus, RoofAreaAndSideRangeOfTheCar) {
    const struct {
        u8 human;
        s16 roof_height, x, y;
        s8 area, over;
        s32 beside;
    } rows[] = {
        {1, 40, 400, 0, 1, 0, 1},  {1, 40, 500, 0, 1, 0, 1}, {1, 40, 399, 0, 0, 0, 1},
        {1, 40, 501, 0, 0, 0, 1},  {1, 40, 380, 0, 0, 0, 1}, {1, 40, 379, 0, 0, 0, 0},
        {1, 40, 521, 0, 0, 0, 0},  {1, 40, 450, 40, 1, 1, 1}, {1, 40, 450, 39, 1, 0, 1},
        {0, 40, 450, 40, 9, 9, 0}, {1, 0, 450, 40, 9, 9, 0},
    };
    for (const auto &r : rows) {
        SetUp();
        Bonus_Game_Flag = 20;
        bs2_floor[0] = 400, bs2_floor[1] = 500, bs2_floor[2] = r.roof_height;
        bs2_hosei[0] = 380, bs2_hosei[1] = 520;
        PLW *p = &plw[0];
        p->wu.operator_ = r.human;
        p->wu.xyz[0].disp.pos = r.x;
        p->wu.xyz[1].disp.pos = r.y;
        p->wu.cg_jphos = 0;
        p->bs2_area_car = p->bs2_over_car = 9; // untouched when not checked
        const int row = (int)(&r - rows);
        EXPECT_EQ(check_rl_on_car(p), r.beside) << row;
        EXPECT_EQ(p->bs2_area_car, r.area) << row;
        EXPECT_EQ(p->bs2_over_car, r.over) << row;
    }
    Bonus_Game_Flag = 0;
}

// The latest roof check: once the round is decided it answers 1; over the
// roof (above its height) it marks "over" and answers 1; otherwise 1 while
// rising or outside the roof's range, else 0. Inside the range (edges
// included) it marks the area.
TEST_F(Bonus, LatestRoofCheckOverInsideOrRising) {
    const struct {
        const char *what;
        s8 decided;
        s16 x, y;
        s32 vy; // 16.16
        s8 area, over;
        s32 result;
        s16 jphos = 0;
    } rows[] = {
        {"round decided", 1, 450, 60, 0, 0, 0, 1},
        {"raised above the roof by its jump offset", 0, 450, 30, 0, 1, 1, 1, 11},
        {"above the roof", 0, 450, 41, 0, 1, 1, 1},
        {"at the roof's height, still", 0, 450, 40, 0, 1, 0, 0},
        {"at the roof's height, rising", 0, 450, 40, 2, 1, 0, 1},
        {"at the roof's height, the least rise", 0, 450, 40, 1, 1, 0, 0},
        {"left edge of the roof", 0, 400, 0, 0, 1, 0, 0},
        {"right edge of the roof", 0, 500, 0, 0, 1, 0, 0},
        {"beside the roof", 0, 501, 0, 0, 0, 0, 1},
        {"beside the roof, above its height", 0, 399, 60, 0, 0, 1, 1},
    };
    for (const auto &r : rows) {
        SetUp();
        Bonus_Game_Flag = 20;
        bs2_floor[0] = 400, bs2_floor[1] = 500, bs2_floor[2] = 40;
        PLW *p = &plw[0];
        p->wu.operator_ = 1;
        pcon_dp_flag = r.decided;
        p->wu.xyz[0].disp.pos = r.x;
        p->wu.xyz[1].disp.pos = r.y;
        p->wu.mvxy.a[1].sp = r.vy;
        p->wu.cg_jphos = r.jphos;
        p->bs2_area_car2 = p->bs2_over_car2 = 9;
        EXPECT_EQ(saishin_bs2_area_car(p), r.result) << r.what;
        EXPECT_EQ(p->bs2_area_car2, r.area) << r.what;
        EXPECT_EQ(p->bs2_over_car2, r.over) << r.what;
    }
    pcon_dp_flag = 0;
    Bonus_Game_Flag = 0;
}

// The car stage running with the human on side 0 in the air in a straight
// jump at (x, y), falling 2 pixels a frame, and the CPU side standing in for
// the car.
static void human_falls_at(s16 x, s16 y) {
    Bonus_Game_Flag = 20;
    Bonus_Stage_RNO[0] = 1;
    Bonus_Stage_RNO[1] = 0;
    Time_Over = 0;
    plw[0].wu.operator_ = 1;
    plw[1].wu.operator_ = 0;
    PLW *h = &plw[0];
    h->wu.routine_no[1] = 0;
    h->wu.routine_no[2] = 22;
    h->wu.routine_no[3] = 1;
    h->wu.xyz[0].cal = x << 16;
    h->wu.xyz[1].cal = y << 16;
    memset(&h->wu.mvxy, 0, sizeof h->wu.mvxy);
    h->wu.mvxy.a[1].sp = -2 << 16;
    h->wu.mvxy.kop[0] = h->wu.mvxy.kop[1] = 2;
}

static void car_stage_frame() {
    hpq_in = 0;
    Player_control_bonus2();
    move_effect_work(1);
    move_effect_work(3);
}

// Parts 4 and 5 of the car in list order: part 4 first is the order of a
// fighter on, over or beyond the car.
static std::vector<int> car_parts_4_5() {
    std::vector<int> v;
    for (s16 ix = head_ix[1]; ix != -1; ix = EFFECT_SLOT(ix)->behind) {
        const WORK *w = EFFECT_SLOT(ix);
        if (w->id == 123 && (w->type == 4 || w->type == 5)) v.push_back(w->type);
    }
    return v;
}

// A human jumping over the car from the near side (left of the CPU side)
// turns the car to its on-or-over draw order while it is above the roof, and
// keeps it once it has landed on the roof.
TEST_F(Bonus, JumpOverTheCarFromTheNearSideTurnsItsDrawOrder) {
    copy_char_base_data();
    effect_work_init();
    human_falls_at(300, 0);
    plw[1].wu.xyz[0].disp.pos = 468;
    ASSERT_EQ(effect_C2_init(&plw[1].wu, 0), 0);
    WORK *car = plw[1].wu.my_effadrs;
    move_effect_work(1);  // the car publishes its roof
    move_effect_work(3);
    ASSERT_GT(bs2_floor[2], 0);
    const s16 x = (s16)(bs2_floor[0] + 2);
    ASSERT_LT(x, 468);
    EXPECT_EQ(car_parts_4_5(), (std::vector<int>{5, 4}));
    human_falls_at(x, (s16)(bs2_floor[2] + 12));
    car_stage_frame();
    EXPECT_EQ(plw[0].bs2_over_car2, 1);
    EXPECT_EQ(plw[0].bs2_area_car2, 1);
    car_stage_frame();
    EXPECT_EQ(car->vital_new, 1);
    EXPECT_EQ(car_parts_4_5(), (std::vector<int>{4, 5}));
    for (int i = 0; i < 10 && plw[0].bs2_on_car == 0; i++) car_stage_frame();
    EXPECT_EQ(plw[0].bs2_on_car, 1);
    EXPECT_EQ(plw[0].bs2_over_car2, 0);
    EXPECT_EQ(plw[0].wu.xyz[1].disp.pos, bs2_floor[2]);
    car_stage_frame();
    EXPECT_EQ(car->vital_new, 1);
    EXPECT_EQ(car_parts_4_5(), (std::vector<int>{4, 5}));
    Bonus_Stage_RNO[0] = 0;
    Bonus_Game_Flag = 0;
}

// Once the car has flown off the stage is over: a human coming down where
// its roof last was falls through to the floor.
TEST_F(Bonus, NoLandingOnTheRoofOfACarThatHasFlownOff) {
    effect_work_init();
    WORK_Other gone;
    memset(&gone, 0, sizeof gone);
    gone.wu.be_flag = 1;
    gone.wu.routine_no[0] = 2;  // destroyed and flown off
    gone.wu.routine_no[1] = 9;
    human_falls_at(420, 50);
    plw[1].wu.my_effadrs = &gone.wu;
    bs2_floor[0] = 400, bs2_floor[1] = 500, bs2_floor[2] = 40;  // where its roof was
    for (int i = 0; i < 40 && plw[0].wu.routine_no[3] == 1; i++) car_stage_frame();
    EXPECT_EQ(pcon_dp_flag, 1);
    EXPECT_EQ(plw[0].bs2_on_car, 0);
    EXPECT_EQ(plw[0].wu.xyz[1].disp.pos, 0);
    EXPECT_NE(plw[0].wu.routine_no[3], 1);
    plw[1].wu.my_effadrs = nullptr;
    memset(bs2_floor, 0, sizeof bs2_floor);
    Bonus_Stage_RNO[0] = 0;
    Bonus_Game_Flag = 0;
    pcon_dp_flag = 0;
}

// The car is taken as present during set-up and until the CPU side has
// started, then while its effect lives.
TEST_F(Bonus, CarPresentWhileItsEffectLives) {
    enum { NONE, DEAD, LIVE };
    const struct {
        s16 phase, cpu, cpu_phase;
        int car;
        s32 present;
    } rows[] = {{0, 1, 4, NONE, 1}, {1, 1, 3, NONE, 1}, {1, 1, 4, NONE, 0},
                {1, 1, 4, DEAD, 0}, {1, 1, 4, LIVE, 1}, {1, 0, 4, LIVE, 1}, {1, 0, 4, NONE, 0}};
    for (const auto &r : rows) {
        SetUp();
        WORK car;
        memset(&car, 0, sizeof car);
        car.be_flag = r.car == LIVE;
        PLW *cpu = &plw[r.cpu];
        plw[0].wu.operator_ = r.cpu == 0 ? 0 : 1;
        plw[1].wu.operator_ = r.cpu == 1 ? 0 : 1;
        cpu->wu.routine_no[0] = r.cpu_phase;
        cpu->wu.my_effadrs = r.car == NONE ? nullptr : &car;
        pcon_rno[0] = r.phase;
        EXPECT_EQ(check_be_car_object(), r.present) << &r - rows;
        cpu->wu.my_effadrs = nullptr;
    }
}

// Push remainders in the bonus stages: a lone remainder of a fighter that
// holds in a throw of kind 1, is held or was pushed by a hit moves the other
// fighter by it; two remainders at the same edge move the fighter that is
// not held by the held one's remainder. Both remainders are used up.
TEST_F(Bonus, PushRemaindersMoveTheOtherFighter) {
    enum { GRAB1 = 1, GRAB0 = 2, HELD = 4, PUSHED = 8 };
    const struct {
        const char *what;
        s16 rem0, rem1;
        int f0, f1;
        s8 edge0, edge1;
        s16 dx0, dx1, mu0, mu1;
    } rows[] = {
        {"1 pushed by a hit", 0, 5, 0, PUSHED, 0, 0, 5, 0, 5, 5},
        {"1 holds, throw kind 1", 0, 5, 0, GRAB1, 0, 0, 5, 0, 5, 5},
        {"1 holds, throw kind 0", 0, 5, 0, GRAB0, 0, 0, 0, 0, 0, 5},
        {"1 held", 0, 5, 0, HELD, 0, 0, 5, 0, 5, 5},
        {"1 free", 0, 5, 0, 0, 0, 0, 0, 0, 0, 5},
        {"0 pushed by a hit", -4, 0, PUSHED, 0, 0, 0, 0, -4, -4, -4},
        {"0 held", -4, 0, HELD, 0, 0, 0, 0, -4, -4, -4},
        {"0 holds, throw kind 1", -4, 0, GRAB1, 0, 0, 0, 0, -4, -4, -4},
        {"0 holds, throw kind 0", -4, 0, GRAB0, 0, 0, 0, 0, 0, -4, 0},
        {"0 free", -4, 0, 0, 0, 0, 0, 0, 0, -4, 0},
        {"both, same edge, 0 held", -2, 3, HELD, 0, 1, 1, 0, -2, -2, 1},
        {"both, same edge, 1 held", -2, 3, 0, HELD, 1, 1, 3, 0, 1, 3},
        {"both, other edges", -2, 3, HELD, 0, 1, 2, 0, 0, -2, 3},
        {"both, same edge, none held", -2, 3, 0, 0, 1, 1, 0, 0, -2, 3},
    };
    for (const auto &r : rows) {
        SetUp();
        const int *flags[2] = {&r.f0, &r.f1};
        for (int i = 0; i < 2; i++) {
            PLW *p = &plw[i];
            const int f = *flags[i];
            p->tsukami_f = (f & (GRAB1 | GRAB0)) ? 1 : 0;
            p->kind_of_catch = (f & GRAB1) ? 1 : 0;
            p->tsukamare_f = (f & HELD) ? 1 : 0;
            p->dm_hos_flag = (f & PUSHED) ? 1 : 0;
        }
        plw[0].hosei_amari = r.rem0;
        plw[1].hosei_amari = r.rem1;
        plw[0].hos_fi_flag = r.edge0;
        plw[1].hos_fi_flag = r.edge1;
        check_damage_hosei_bonus();
        EXPECT_EQ(plw[0].wu.xyz[0].disp.pos, 424 + r.dx0) << r.what;
        EXPECT_EQ(plw[1].wu.xyz[0].disp.pos, 600 + r.dx1) << r.what;
        EXPECT_EQ(plw[0].muriyari_ugoku, r.mu0) << r.what;
        EXPECT_EQ(plw[1].muriyari_ugoku, r.mu1) << r.what;
        EXPECT_EQ(plw[0].hosei_amari, 0) << r.what;
        EXPECT_EQ(plw[1].hosei_amari, 0) << r.what;
    }
}

// The car stage with its roof from 240 to 320 at height 40, and the car at
// 300 with push boxes of the test's own.
static void car_stage_with_car(WORK_Other *car, UNK_6 *boxes) {
    Bonus_Game_Flag = 20;
    bs2_floor[0] = 240, bs2_floor[1] = 320, bs2_floor[2] = 40;
    memset(car, 0, sizeof *car);
    car->wu.hosei_adrs = boxes;
    car->wu.xyz[0].disp.pos = 300;
}

// The human fighter against the car: only the human moves, away from the
// centre of the car's box (left of it, or at it facing right: to the left),
// unless the edge it is pushed into holds it; the car's box is its owner's
// row, the turning row while the car's `dir_timer` is 1. No push while the
// human stands on the car, when the push would fight its move, without a
// car or without an overlap; the flags say which way each side was pushed.
TEST_F(Bonus, PushAgainstTheCarMovesOnlyTheHuman) {
    enum { NO_CAR = 1, ON_CAR = 2, TURNING = 4, HUMAN_1 = 8, NO_BOX = 16 };
    const struct {
        const char *what;
        s16 x;
        s8 rl, edge;
        s16 vx, vy, jphos;
        int how;
        s16 x_after;
        s8 flag_human, flag_car;
    } rows[] = {
        {"left of the centre", 250, 0, 0, 0, 0, 0, 0, 238, 1, 2},
        {"right of the centre", 310, 1, 0, 0, 0, 0, 0, 322, 2, 1},
        {"at the centre facing right", 280, 1, 0, 0, 0, 0, 0, 256, 1, 2},
        {"at the centre facing left", 280, 0, 0, 0, 0, 0, 0, 304, 2, 1},
        {"left, held by the left edge", 250, 0, 2, 0, 0, 0, 0, 250, 1, 2},
        {"right, held by the right edge", 310, 1, 1, 0, 0, 0, 0, 310, 2, 1},
        {"left, touching only the right edge", 250, 0, 1, 0, 0, 0, 0, 238, 1, 2},
        {"clear of the car's box", 180, 0, 0, 0, 0, 0, 0, 180, 0, 0},
        {"raised by its jump offset above the car's box", 250, 0, 0, 0, 0, 70, 0, 250, 0, 0},
        {"standing on the car", 250, 0, 0, 0, 0, 0, ON_CAR, 250, 0, 0},
        {"falling beside it, moving away", 250, 0, 0, 2, -3, 0, 0, 250, 0, 0},
        {"no car", 250, 0, 0, 0, 0, 0, NO_CAR, 250, 0, 0},
        {"a human without push boxes", 250, 0, 0, 0, 0, 0, NO_BOX, 250, 0, 0},
        {"the car's turning box", 250, 0, 0, 0, 0, 0, TURNING, 270, 2, 1},
        {"human on side 1", 250, 0, 0, 0, 0, 0, HUMAN_1, 238, 1, 2},
    };
    static WORK_Other car;
    // Fighter 0's row against the car is 29 + 1, its turning row 29 + 3.
    UNK_6 car_boxes[40] = {};
    car_boxes[30] = UNK_6{{-60, 80, 0, 60}};  // 240-320, centre 280
    car_boxes[32] = UNK_6{{-100, 80, 0, 60}}; // 200-280, centre 240
    UNK_6 own_boxes[2] = {{{0, 0, 0, 0}}, {{-20, 40, 0, 80}}};
    for (const auto &r : rows) {
        SetUp();
        car_stage_with_car(&car, car_boxes);
        car.wu.dir_timer = (r.how & TURNING) ? 1 : 0;
        const int human = (r.how & HUMAN_1) ? 1 : 0;
        PLW *h = &plw[human], *c = &plw[human ^ 1];
        h->wu.operator_ = 1;
        c->wu.operator_ = 0;
        h->player_number = c->player_number = 0;
        c->wu.my_effadrs = (r.how & NO_CAR) ? nullptr : &car.wu;
        h->wu.hosei_adrs = (r.how & NO_BOX) ? nullptr : own_boxes;
        h->wu.xyz[0].disp.pos = r.x;
        h->wu.xyz[1].disp.pos = (r.how & ON_CAR) ? 40 : 0;
        h->bs2_on_car = (r.how & ON_CAR) ? 1 : 0;
        h->wu.rl_flag = r.rl;
        h->micchaku_flag = r.edge;
        h->wu.mvxy.a[0].sp = r.vx << 16;
        h->wu.mvxy.a[1].sp = r.vy << 16;
        h->wu.mvxy.d[1].sp = 0;
        h->wu.cg_jphos = r.jphos;
        h->hos_em_flag = c->hos_em_flag = 7;
        check_body_touch2();
        EXPECT_EQ(h->wu.xyz[0].disp.pos, r.x_after) << r.what;
        EXPECT_EQ(h->hos_em_flag, r.flag_human) << r.what;
        EXPECT_EQ(c->hos_em_flag, r.flag_car) << r.what;
        EXPECT_EQ(car.wu.xyz[0].disp.pos, 300) << r.what;
        c->wu.my_effadrs = nullptr;
    }
    Bonus_Game_Flag = 0;
}

// Stepping off the car's roof by the second form needs the fighter's push
// box clear of the car's in x as well; a fighter without a push box, or no
// car, has nothing to hold it.
TEST_F(Bonus, SteppingOffTheRoofWaitsUntilClearOfTheCarsBox) {
    const struct {
        const char *what;
        s16 x;
        s8 on_car, has_box, car;
        s32 steps_off;
    } rows[] = {
        {"still over the car's box", 330, 1, 1, 1, 0},
        {"clear of the car's box", 345, 1, 1, 1, 1},
        {"without a push box", 330, 1, 0, 1, 1},
        {"without a car", 330, 1, 1, 0, 1},
        {"not standing on the car", 345, 0, 1, 1, 0},
    };
    static WORK_Other car;
    UNK_6 car_boxes[40] = {};
    car_boxes[30] = UNK_6{{-60, 80, 0, 60}}; // 240-320
    UNK_6 own_boxes[2] = {{{0, 0, 0, 0}}, {{-20, 40, 0, 80}}};
    for (const auto &r : rows) {
        SetUp();
        car_stage_with_car(&car, car_boxes);
        PLW *h = &plw[0];
        h->wu.operator_ = 1;
        plw[1].wu.operator_ = 0;
        h->player_number = 0;
        plw[1].wu.my_effadrs = r.car ? &car.wu : nullptr;
        h->wu.hosei_adrs = r.has_box ? own_boxes : nullptr;
        h->wu.xyz[0].disp.pos = r.x; // box x - 20 to x + 20, off the roof
        h->wu.xyz[1].disp.pos = 40;
        h->wu.rl_flag = 0;
        h->bs2_on_car = r.on_car;
        h->bs2_area_car = 0;
        h->wu.routine_no[2] = 1;
        EXPECT_EQ(check_ashimoto_ex(h), r.steps_off) << r.what;
        EXPECT_EQ(h->wu.routine_no[2], r.steps_off ? 55 : 1) << r.what;
        plw[1].wu.my_effadrs = nullptr;
    }
    Bonus_Game_Flag = 0;
}

// Whether a fighter stands to the right of a point: by x, and at the point
// itself by its facing (facing left: on the right).
TEST_F(Bonus, WorkPositionAgainstThePointOfTheCar) {
    const struct {
        s16 x;
        s8 rl;
        s32 right;
    } rows[] = {{301, 1, 1}, {299, 0, 0}, {300, 0, 1}, {300, 1, 0}};
    for (const auto &r : rows) {
        plw[0].wu.xyz[0].disp.pos = r.x;
        plw[0].wu.rl_flag = r.rl;
        EXPECT_EQ(check_work_position_bonus(&plw[0].wu, 300), r.right) << r.x << " " << (int)r.rl;
    }
}

TEST_F(Bonus, PushAgainstTheCarIsSkippedWhenItWouldFightTheMove) {
    const struct {
        s16 y, vx, vy;
        s8 rl;
        s16 car_x;
        s32 skip;
    } rows[] = {
        {100, -2, 3, 0, 500, 1},  // above the roof, facing away, rising, moving toward the car
        {100, 2, 3, 0, 500, 0},
        {100, 2, -3, 0, 500, 1},  // facing away, falling, moving on
        {100, 2, 0, 0, 500, 0},
        {100, 2, 3, 1, 500, 1},   // facing the car, rising, moving forward
        {0, 2, -3, 0, 500, 1},    // at or below the roof: falling, facing away, moving on
        {0, 2, 3, 0, 500, 0},
        // Facing right with the car on the left is facing away too.
        {100, -2, 3, 1, 400, 1},
        {100, -2, 3, 0, 400, 0},  // facing the car on its left, backing off
        {100, 2, -3, 1, 500, 0},  // facing the car, falling
        {0, 2, -3, 1, 500, 0},    // at the roof: facing the car
        {0, -2, -3, 0, 500, 0},   // at the roof: facing away, moving back
        {0, 2, -3, 1, 400, 1},
    };
    bs2_floor[2] = 40;
    for (const auto &r : rows) {
        WORK *w = &plw[0].wu;
        w->xyz[1].disp.pos = r.y;
        w->mvxy.a[0].sp = r.vx << 16;
        w->mvxy.a[1].sp = r.vy << 16;
        w->rl_flag = r.rl;
        w->xyz[0].disp.pos = 450;
        EXPECT_EQ(hoseishitemo_eenka(w, r.car_x), r.skip) << &r - rows;
    }
}

} // namespace
