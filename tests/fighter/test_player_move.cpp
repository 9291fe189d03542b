// One fighter's frame: the lever fix, blanked input, hit stop, the per-frame
// timers, the vitality option and the gauge machines, on the whole game
// library with the minimal fight set.
#include "player_fixture.h"

#include "DEMO.h"
#include "Manage.h"
#include "PLCNT2.h"
#include "PLMAIN.h"
#include "PLPDM.h"
#include "PLS02.h"
#include "SysDir.h"
#include "appear.h"
#include "bg.h"
#include "sel_pl.h"
#include "spgauge.h"

namespace {

class PlayerMove : public PlayerFixture {};

TEST_F(PlayerMove, LeverFixKeepsButtonsAndResolvesOpposites) {
    // Lever bits: 1 up, 2 down, 4 left, 8 right.
    const struct {
        u16 in, out;
    } rows[] = {
        {0, 0},   {1, 1},   {2, 2},   {3, 2},   {4, 4},   {5, 5},    {6, 6},    {7, 5},
        {8, 8},   {9, 9},   {10, 10}, {11, 9},  {12, 8},  {13, 5},   {14, 10},  {15, 0},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(check_illegal_lever_data((u16)(0x7770 | r.in)), 0x7770 | r.out) << r.in;
    }
    // Through a human fighter's frame: up with down reads as down.
    Player_move(&plw[0], 0x0013);
    EXPECT_EQ(wcp[0].sw_lvbt, 0x0012);
}

TEST_F(PlayerMove, BlankedInputStillRunsRecognition) {
    struct {
        const char *why;
        s8 PLW::*flag;
        u8 PLW::*uflag;
    } rows[] = {
        {"knocked out", &PLW::dead_flag, nullptr},
        {"input ignored", &PLW::wkey_flag, nullptr},
        {"resurrecting", nullptr, &PLW::resurrection_resv},
        {"transformation over", nullptr, &PLW::metamor_over},
    };
    for (const auto &r : rows) {
        SetUp();
        PLW *p = &plw[0];
        if (r.flag) p->*r.flag = 1;
        if (r.uflag) p->*r.uflag = 1;
        wcp[0].sw_new = 0x0010; // stale word of an earlier frame
        p->wu.cmwk[12] = 0x55;
        Player_move(p, 0x0018);
        EXPECT_EQ(wcp[0].sw_lvbt, 0) << r.why;
        // Recognition ran on the zero word and its words were copied.
        EXPECT_EQ(wcp[0].sw_new, 0) << r.why;
        EXPECT_EQ(p->wu.cmwk[12], 0) << r.why;
    }
}

// In a super-art freeze the input words still update but recognition does
// not run: a completed command keeps its window instead of counting down.
TEST_F(PlayerMove, FreezePassesInputWithoutRecognition) {
    for (u8 frozen : {1, 0}) {
        SetUp();
        PLW *p = &plw[0];
        const int slot = first_command_slot(&wcp[0]);
        ASSERT_GE(slot, 0);
        wcp[0].waza_flag[slot] = 5;
        p->sa_stop_flag = frozen;
        Player_move(p, 0x0010);
        EXPECT_EQ(wcp[0].sw_new, 0x0010) << (int)frozen;
        EXPECT_EQ(p->wu.cmwk[12], 0x0010) << (int)frozen;
        EXPECT_EQ(wcp[0].waza_flag[slot], frozen ? 5 : 4) << (int)frozen;
    }
}

TEST_F(PlayerMove, PositionHistory) {
    PLW *p = &plw[0];
    for (int i = 0; i < 8; i++) p->old_pos_data[i] = (s16)(400 + i);
    p->wu.xyz[0].disp.pos = 440;
    get_saikinnno_idouryou(p);
    EXPECT_EQ(p->old_pos_data[0], 401);
    EXPECT_EQ(p->old_pos_data[7], 440);
    EXPECT_EQ(p->move_distance, 39);
    EXPECT_EQ(p->wu.old_pos[0], 440);
    EXPECT_EQ(p->move_power, 39 >> 3);
}

TEST_F(PlayerMove, HitStopMergesWithDamageStop) {
    const struct {
        s16 rno3, hit, dm;
        s16 result, hit_after, dm_after;
    } rows[] = {
        {0, 8, 12, 0, 0, 12},   // a state just begun takes the damage stop over
        {1, 8, 12, 1, 11, 0},   // past its first step: the larger stop, counting down
        {1, -8, 12, 1, -11, 0}, // the sign of the hit stop stays
        {1, 5, -9, 1, 8, 0},    // a negative damage stop counts by its size
        {0, 8, -12, 0, 0, -12}, // a state just begun keeps the damage stop's sign
        {0, -15, 6, 0, 0, 15},  // ... and takes the larger size
        {0, 0, 5, 0, 0, 5},     // no hit stop: the state runs
        {2, 3, 0, 1, 2, 0},
    };
    for (const auto &r : rows) {
        PLW *p = &plw[0];
        p->wu.routine_no[3] = r.rno3;
        p->wu.hit_stop = r.hit;
        p->wu.dm_stop = r.dm;
        EXPECT_EQ(check_hit_stop(p), r.result) << r.rno3 << " " << r.hit << " " << r.dm;
        EXPECT_EQ(p->wu.hit_stop, r.hit_after) << r.rno3 << " " << r.hit << " " << r.dm;
        EXPECT_EQ(p->wu.dm_stop, r.dm_after) << r.rno3 << " " << r.hit << " " << r.dm;
    }
}

TEST_F(PlayerMove, NegativeHitStopClimbsAndADamagedFighterRunsItsFirstStep) {
    PLW *p = &plw[0];
    p->wu.routine_no[3] = 1;
    p->wu.hit_stop = -3;
    for (s16 want : {-2, -1, 0}) {
        EXPECT_EQ(check_hit_stop(p), 1);
        EXPECT_EQ(p->wu.hit_stop, want);
    }
    EXPECT_EQ(check_hit_stop(p), 0);
    // A fighter just put into a damage state runs while the opponent is free.
    p->wu.routine_no[1] = 1;
    p->wu.routine_no[3] = 0;
    p->wu.hit_stop = 6;
    EXPECT_EQ(check_hit_stop(p), 0);
    plw[1].wu.routine_no[1] = 3;
    EXPECT_EQ(check_hit_stop(p), 1);
}

// A held fighter drops its hit and damage stops and its state runs that
// frame; another one waits out its stop.
TEST_F(PlayerMove, HeldFighterNeverFreezes) {
    for (s8 held : {1, 0}) {
        SetUp();
        PLW *p = &plw[0];
        p->wu.routine_no[3] = 1;
        p->wu.hit_stop = 5;
        p->wu.dm_stop = 3;
        p->tsukamare_f = held;
        p->scr_pos_set_flag = 0; // set again by every frame of a normal state
        Timer_Freeze = 0;
        player_mv_4000(p);
        EXPECT_EQ(p->scr_pos_set_flag, held) << (int)held;
        EXPECT_EQ(p->wu.hit_stop, held ? 0 : 4) << (int)held; // the larger stop, one frame gone
        EXPECT_EQ(p->wu.dm_stop, 0) << (int)held;
    }
}

// Appearing in place (appear type 0): in the combo demonstration the fighter
// gets its art with a full stock and is neither shown nor placed; otherwise
// it is shown 88 pixels from the camera centre, facing in. Both count as
// appeared and stand in the entrance-done phase.
TEST_F(PlayerMove, AppearInPlaceForTheComboDemo) {
    for (s8 demo : {1, 0}) {
        SetUp();
        PLW *p = &plw[0];
        appear_type = 0;
        Combo_Demo_Flag = demo;
        Appear_end = 0;
        p->wu.routine_no[0] = 1;
        p->wu.disp_flag = 0;
        p->wu.xyz[0].disp.pos = 300;
        p->sa->store = 0;
        p->sa->ok = 0;
        const s16 centre = get_center_position();
        player_mv_1000(p);
        EXPECT_EQ(p->wu.routine_no[0], 3) << (int)demo;
        EXPECT_EQ(p->wu.routine_no[1], 0) << (int)demo;
        EXPECT_EQ(Appear_end, 1) << (int)demo;
        if (demo) {
            EXPECT_GT(p->sa->store_max, 0);
            EXPECT_EQ(p->sa->store, p->sa->store_max);
            EXPECT_EQ(p->sa->ok, 1);
            EXPECT_EQ(p->wu.disp_flag, 0);
            EXPECT_EQ(p->wu.xyz[0].disp.pos, 300);
        } else {
            EXPECT_EQ(p->sa->store, 0);
            EXPECT_EQ(p->wu.disp_flag, 1);
            EXPECT_EQ(p->wu.xyz[0].disp.pos, centre - 88);
            EXPECT_EQ(p->wu.rl_flag, 1);
        }
    }
    Combo_Demo_Flag = 0;
}

// Appearing at 128 pixels (appear type 3) and the end of an entrance scene:
// the fighter is made visible except in the combo demonstration, which
// shows it by itself.
TEST_F(PlayerMove, AppearedFighterStaysHiddenInTheComboDemo) {
    const struct {
        s16 appear;
        bool entrance_end; // player_mv_2000 instead of player_mv_1000
    } rows[] = {{3, false}, {0, true}};
    for (const auto &r : rows) {
        for (s8 demo : {1, 0}) {
            SetUp();
            PLW *p = &plw[0];
            appear_type = r.appear;
            Combo_Demo_Flag = demo;
            p->wu.disp_flag = 0;
            p->wu.routine_no[0] = r.entrance_end ? 2 : 1;
            p->wu.routine_no[1] = 0;
            p->wu.routine_no[2] = 1; // the entrance scene has handed back to standing
            p->wu.routine_no[3] = 0;
            if (r.entrance_end) {
                player_mv_2000(p);
            } else {
                player_mv_1000(p);
            }
            EXPECT_EQ(p->wu.routine_no[0], 3) << r.appear << " " << r.entrance_end << " " << (int)demo;
            EXPECT_EQ(p->wu.disp_flag, demo ? 0 : 1) << r.appear << " " << r.entrance_end << " " << (int)demo;
        }
    }
    Combo_Demo_Flag = 0;
    appear_type = 0;
}

// A stream that arms the jump taken at the end of a hit stop: nmca
// animation 60 shows a frame of type 1 and points the jump at animation 61,
// whose frame is of type 5.
class HitStopJump : public PlayerFixture {
  protected:
    ks_fix_chardata chardata() override {
        ks_fix_chardata cd = ks_fix_minimal_fight_set();
        ks_fix_cd_table &nm = cd.anim[ks_fix_cd_file_index(0)];
        if (nm.anims.size() < 62) nm.anims.resize(62, 0);
        ks_fix_cd_stream armed, target;
        armed.entries = {ks_fix_cd_O(119, 0, 61, 1), ks_fix_cd_A(1, 50, 1), ks_fix_cd_A(255, 255, 1)};
        target.entries = {ks_fix_cd_A(5, 50, 1), ks_fix_cd_A(255, 255, 1)};
        nm.anims[60] = (int)nm.streams.size();
        nm.streams.push_back(armed);
        nm.anims[61] = (int)nm.streams.size();
        nm.streams.push_back(target);
        return cd;
    }
};

// The armed jump is taken on the frame the hit stop runs out, and only then.
TEST_F(HitStopJump, TakenWhenTheHitStopEnds) {
    const struct {
        s16 hit_stop;
        bool armed;
        u8 cg_type;
    } rows[] = {{1, true, 5}, {2, true, 1}, {1, false, 1}};
    for (const auto &r : rows) {
        SetUp();
        PLW *p = &plw[0];
        set_char_move_init(&p->wu, 0, 60);
        ASSERT_EQ(p->hsjp_ok, 1);
        ASSERT_EQ(p->wu.cg_type, 1);
        if (!r.armed) p->hsjp_ok = 0;
        p->wu.routine_no[3] = 1;
        p->wu.hit_stop = r.hit_stop;
        check_hit_stop(p);
        EXPECT_EQ(p->wu.hit_stop, r.hit_stop - 1) << r.hit_stop << " " << r.armed;
        EXPECT_EQ(p->wu.cg_type, r.cg_type) << r.hit_stop << " " << r.armed;
    }
}

// The minimal set with fighter 14's special-entrance animation: set 1's
// animation 60, a plain frame then its end.
class WaitingPhase : public PlayerFixture {
  protected:
    ks_fix_chardata chardata() override {
        ks_fix_chardata cd = ks_fix_minimal_fight_set();
        ks_fix_cd_table &dm = cd.anim[ks_fix_cd_file_index(1)];
        ks_fix_cd_stream s;
        s.entries = {ks_fix_cd_A(0, 5, 1), ks_fix_cd_A(255, 200, 1)};
        if (dm.anims.size() < 61) dm.anims.resize(61, 0);
        dm.anims[60] = (int)dm.streams.size();
        dm.streams.push_back(s);
        return cd;
    }
    void TearDown() override { razmu_app = 0; }
};

// Waiting for the fight: while fighter 14's special entrance runs, its step
// takes the place of the normal state's (which would mark the camera to
// follow); the entrance starts once its animation sets register 0. The gauge
// step runs either way.
TEST_F(WaitingPhase, SpecialEntranceTakesThePlaceOfTheNormalState) {
    const struct {
        s8 entrance;
        s16 reg0;
        bool started, normal;
    } rows[] = {{1, 1, true, false}, {1, 0, false, false}, {0, 1, false, true}};
    for (const auto &r : rows) {
        SetUp();
        const int row = (int)(&r - rows);
        PLW *p = &plw[0];
        razmu_app = r.entrance;
        p->player_number = 14;
        p->wu.routine_no[0] = 3;
        p->wu.routine_no[1] = 0;
        p->wu.routine_no[2] = 1;
        p->wu.routine_no[3] = 1;
        p->wu.routine_no[6] = 0;
        p->wu.cmwk[0] = r.reg0;
        p->scr_pos_set_flag = 0;
        p->sa->store = 1;
        player_mv_3000(p);
        EXPECT_EQ(p->wu.routine_no[6], r.started ? 1 : 0) << row;
        EXPECT_EQ(p->wu.now_koc == 1 && p->wu.char_index == 60, r.started) << row;
        EXPECT_EQ(p->wu.xyz[1].disp.pos, r.started ? -6 : 0) << row;
        EXPECT_EQ(p->scr_pos_set_flag, r.normal ? 1 : 0) << row;
        EXPECT_EQ(p->wu.routine_no[0], 3) << row;
        EXPECT_EQ(p->sa->ok, 1) << row;
    }
}

// The fight frame, on a fight stage and on a bonus stage, runs the thrower's
// and the thrown fighter's group routines: each marks who holds whom and
// whether the camera follows the fighter.
TEST_F(PlayerMove, FightFrameRunsTheThrowGroups) {
    const struct {
        void (*frame)(PLW *);
        s16 group;
        s8 holds, held, camera;
    } rows[] = {{player_mv_4000, 2, 1, 0, 1}, {player_mv_4000, 3, 0, 1, 0},
                {player_mvbs_4000, 2, 1, 0, 1}, {player_mvbs_4000, 3, 0, 1, 0}};
    for (const auto &r : rows) {
        SetUp();
        PLW *p = &plw[0];
        p->wu.routine_no[1] = r.group;
        p->wu.routine_no[2] = 0;
        p->wu.routine_no[3] = 0;
        p->wu.dmg_adrs = &plw[1].wu;
        p->wu.target_adrs = &plw[1].wu;
        p->tsukami_f = (s8)(1 - r.holds);
        p->tsukamare_f = (s8)(1 - r.held);
        p->scr_pos_set_flag = (s8)(1 - r.camera);
        Timer_Freeze = 0;
        r.frame(p);
        const int row = (int)(&r - rows);
        EXPECT_EQ(p->tsukami_f, r.holds) << row;
        EXPECT_EQ(p->tsukamare_f, r.held) << row;
        EXPECT_EQ(p->scr_pos_set_flag, r.camera) << row;
        EXPECT_EQ(p->guard_flag, 3) << row;
    }
}

// The fight frame, on a fight stage and on a bonus stage, lets the juggle
// time fall by 2 and the timers run only while nothing is frozen; a juggle
// time gone negative marks the fighter.
TEST_F(PlayerMove, JuggleTimeAndTimersStopInAFreeze) {
    const struct {
        void (*frame)(PLW *);
        u8 frozen;
        s16 juggle, juggle_after;
        s8 out_of_juggle;
        s8 window_after;
    } rows[] = {{player_mv_4000, 0, 5, 3, 0, 2},   {player_mv_4000, 1, 5, 5, 0, 3},
                {player_mv_4000, 0, 1, -1, 1, 2},  {player_mvbs_4000, 0, 5, 3, 0, 2},
                {player_mvbs_4000, 1, 5, 5, 0, 3}, {player_mvbs_4000, 0, 1, -1, 1, 2}};
    for (const auto &r : rows) {
        SetUp();
        PLW *p = &plw[0];
        // A knocked-down fighter waiting in its reaction (a normal state
        // would end the juggle).
        p->wu.routine_no[1] = 1;
        p->wu.routine_no[2] = 0;
        p->wu.routine_no[3] = 2;
        p->zuru_timer = r.juggle;
        p->cat_break_ok_timer = 3;
        Timer_Freeze = r.frozen;
        r.frame(p);
        const int row = (int)(&r - rows);
        EXPECT_EQ(p->zuru_timer, r.juggle_after) << row;
        EXPECT_EQ(p->zuru_flag, r.out_of_juggle) << row;
        EXPECT_EQ(p->cat_break_ok_timer, r.window_after) << row;
    }
    Timer_Freeze = 0;
}

// Every reaction animation exists.
class ReactionFrame : public PlayerFixture {
  protected:
    ks_fix_chardata chardata() override {
        ks_fix_chardata cd = ks_fix_minimal_fight_set();
        for (int t = 2; t < 10; t++) cd.anim[t].anims.assign(256, 0);
        return cd;
    }
};

// An air reaction just begun runs its first step in its hit stop and sets
// the juggle time there; that time does not count down until the hit stop
// is over, in the fight frame and the bonus frame alike.
TEST_F(ReactionFrame, JuggleTimeWaitsForTheEndOfTheHitStop) {
    const s16 option_before = omop_otedama_ix[1];
    for (void (*frame)(PLW *) : {player_mv_4000, player_mvbs_4000}) {
        SetUp();
        PLW *p = &plw[0];
        p->wu.routine_no[1] = 1;
        p->wu.routine_no[2] = 89; // an air knock-back
        p->wu.routine_no[3] = 0;
        p->wu.dmg_adrs = &plw[1].wu;
        p->wu.dm_zuru = 0; // the first juggle hit: one step into the row
        p->zuru_ix_counter = 0;
        omop_otedama_ix[1] = 1; // fighter 0 reads the option's second row: 0, 241, 201, ...
        p->wu.hit_stop = 3;
        Timer_Freeze = 0;
        frame(p);
        ASSERT_EQ(p->wu.routine_no[1], 1);
        ASSERT_EQ(p->wu.hit_stop, 2);
        EXPECT_EQ(p->zuru_timer, 241) << (frame == player_mv_4000 ? "fight" : "bonus");
        EXPECT_EQ(p->zuru_flag, 0);
    }
    omop_otedama_ix[1] = option_before;
}

TEST_F(PlayerMove, SuperArtFreezeBeginsWhenTheStopReachesItsMark) {
    PLW *p = &plw[0];
    p->wu.routine_no[3] = 1;
    p->sa_stop_flag = 2;
    p->sa_stop_sai = 4;
    Game_timer = 77;
    p->just_sa_stop_timer = 77;
    p->wu.hit_stop = 6;
    wcp[0].sw_lvbt = 0x0104;
    Timer_Freeze = 0;
    // The frame the freeze was asked for: the stop holds and ends the call.
    EXPECT_EQ(check_hit_stop(p), 1);
    EXPECT_EQ(p->wu.hit_stop, 6);
    EXPECT_EQ(p->sa_stop_flag, 2);
    EXPECT_EQ(Timer_Freeze, 1);
    Game_timer = 78;
    EXPECT_EQ(check_hit_stop(p), 1);
    EXPECT_EQ(p->wu.hit_stop, 5);
    EXPECT_EQ(p->sa_stop_flag, 2);
    EXPECT_EQ(check_hit_stop(p), 1);
    EXPECT_EQ(p->wu.hit_stop, 4);
    EXPECT_EQ(p->sa_stop_flag, 1);
    EXPECT_EQ(p->sa_stop_lvdir, 0x04);
    // Asked on a frame whose stop is already within its mark: the freeze
    // begins at once and the stop holds.
    p->sa_stop_flag = 2;
    p->sa_stop_lvdir = 0;
    p->just_sa_stop_timer = 78;
    p->wu.hit_stop = 3;
    Timer_Freeze = 0;
    EXPECT_EQ(check_hit_stop(p), 1);
    EXPECT_EQ(p->wu.hit_stop, 3);
    EXPECT_EQ(p->sa_stop_flag, 1);
    EXPECT_EQ(p->sa_stop_lvdir, 0x04);
    EXPECT_EQ(Timer_Freeze, 1);
    // On a state's first step a stop beyond the mark does not end the call
    // early: it holds, and a fighter just put into a damage state runs.
    p->sa_stop_flag = 2;
    p->wu.routine_no[1] = 1;
    p->wu.routine_no[3] = 0;
    p->wu.hit_stop = 6;
    Timer_Freeze = 0;
    EXPECT_EQ(check_hit_stop(p), 0);
    EXPECT_EQ(p->wu.hit_stop, 6);
    EXPECT_EQ(p->sa_stop_flag, 2);
    EXPECT_EQ(Timer_Freeze, 1);
}

TEST_F(PlayerMove, TimersAndStunRecovery) {
    PLW *p = &plw[0];
    p->tsukamarenai_flag = 1;
    p->cat_break_ok_timer = 2;
    p->uot_cd_ok_flag = 1;
    p->ukemi_ok_timer = 1;
    p->ukemi_success = 1;
    p->bullet_hcnt = 3;
    p->bhcnt_timer = 1;
    piyori_type[0].now.quantity.h = 2;
    piyori_type[0].recover = 0x8000;
    omop_stun_gauge_rcv[0] = 2; // 32/32
    look_after_timers(p);
    EXPECT_EQ(p->tsukamarenai_flag, 0);
    EXPECT_EQ(p->cat_break_ok_timer, 1);
    EXPECT_EQ(p->uot_cd_ok_flag, 0);
    EXPECT_EQ(p->ukemi_success, 0);
    EXPECT_EQ(p->bullet_hcnt, 0);
    EXPECT_EQ(piyori_type[0].now.timer, 0x18000);
    // An option index from a saved record outside the table reads entry 0.
    omop_stun_gauge_rcv[0] = 9;
    look_after_timers(p);
    EXPECT_EQ(piyori_type[0].now.timer, 0x18000);
    // Points that fall to 0 clear the fraction too.
    omop_stun_gauge_rcv[0] = 2;
    piyori_type[0].now.timer = 0x10000;
    look_after_timers(p);
    EXPECT_EQ(piyori_type[0].now.timer, 0);
    // Held in hit stop, no recovery.
    omop_stun_gauge_rcv[0] = 3;
    p->wu.hit_stop = 2;
    piyori_type[0].now.quantity.h = 1;
    look_after_timers(p);
    EXPECT_EQ(piyori_type[0].now.quantity.h, 1);
    // The quick stand-up command inside the window takes it; the window's
    // last frame is too late.
    for (s16 left : {3, 1}) {
        p->uot_cd_ok_flag = 1;
        p->ukemi_ok_timer = left;
        p->ukemi_success = 0;
        wcp[0].waza_flag[7] = 4;
        look_after_timers(p);
        EXPECT_EQ(p->ukemi_success, left > 1 ? 1 : 0) << left;
        EXPECT_EQ(p->ukemi_ok_timer, 0) << left;
        EXPECT_EQ(p->uot_cd_ok_flag, 0) << left;
    }
    wcp[0].waza_flag[7] = 0;
    // Without the command the window only counts down.
    p->uot_cd_ok_flag = 1;
    p->ukemi_ok_timer = 3;
    p->ukemi_success = 0;
    look_after_timers(p);
    EXPECT_EQ(p->ukemi_ok_timer, 2);
    EXPECT_EQ(p->uot_cd_ok_flag, 1);
    EXPECT_EQ(p->ukemi_success, 0);
}

TEST_F(PlayerMove, VitalityOptions) {
    const struct {
        s16 option, kind, state, old_kind;
        u16 inc, dec;
        s16 vital, omop_timer;
        s16 vital_after;
    } rows[] = {
        {0, 0, 1, 0, 5, 0, 100, 0, 99},    // drain while standing on its frame
        {0, 0, 1, 0, 5, 3, 100, 0, 100},   // not on other frames
        {0, 0, 40, 0, 5, 0, 100, 0, 100},  // not in the win pose
        {0, 3, 1, 3, 5, 0, 100, 0, 100},   // never while thrown
        {0, 2, 1, 2, 5, 0, 100, 0, 99},    // throwing drains
        {1, 0, 1, 0, 0, 0, 100, 0, 100},
        {2, 0, 1, 0, 0, 5, 100, 0, 101},   // slow regeneration on its frame
        {2, 0, 5, 0, 0, 5, 100, 0, 100},   // not while dashing
        {2, 1, 1, 1, 0, 5, 100, 0, 100},   // not in a damage reaction
        {2, 0, 1, 0, 3, 5, 100, 0, 100},   // not on other frames
        {2, 0, 1, 0, 0, 5, 160, 0, 160},   // never above 160
        {3, 0, 1, 1, 5, 5, 100, 0, 100},   // just left a hit: the wait restarts
        {3, 0, 1, 0, 5, 5, 100, 2, 100},   // still waiting
        {3, 0, 1, 0, 5, 5, 100, 0, 101},
        {3, 1, 1, 1, 5, 5, 100, 0, 100},   // disturbed now
        {4, 4, 1, 4, 5, 5, 159, 0, 160},
        {4, 4, 1, 4, 5, 5, 200, 0, 200},
    };
    for (const auto &r : rows) {
        SetUp();
        PLW *p = &plw[0];
        omop_vital_ix[0] = r.option;
        p->wu.routine_no[1] = r.kind;
        p->wu.routine_no[2] = r.state;
        p->wu.old_rno[1] = r.old_kind;
        vital_inc_timer = r.inc;
        vital_dec_timer = r.dec;
        p->wu.vital_new = r.vital;
        p->omop_vital_timer = r.omop_timer;
        check_omop_vital(p);
        EXPECT_EQ(p->wu.vital_new, r.vital_after) << "option " << r.option << " kind " << r.kind << " state " << r.state;
        if (r.option == 3 && r.old_kind == 1 && r.kind == 0) {
            EXPECT_EQ(p->omop_vital_timer, 39);
        }
    }
}

TEST_F(PlayerMove, DrainKnockOutAndItsExceptions) {
    PLW *p = &plw[0];
    omop_vital_ix[0] = 0;
    vital_dec_timer = 0;
    p->wu.vital_new = 0;
    ca_check_flag = 1;
    check_omop_vital(p);
    EXPECT_EQ(p->dead_flag, 1);
    EXPECT_EQ(p->wu.vital_new, -1);
    EXPECT_EQ(p->wu.dm_koa, 4);
    EXPECT_EQ(p->guard_flag, 3);
    EXPECT_EQ(ca_check_flag, 0);
    // Nothing once the round is decided, while frozen, or when resurrecting.
    SetUp();
    omop_vital_ix[0] = 0;
    vital_dec_timer = 0;
    pcon_dp_flag = 1;
    check_omop_vital(&plw[0]);
    EXPECT_EQ(plw[0].wu.vital_new, 160);
    pcon_dp_flag = 0;
    plw[1].sa_stop_flag = 1;
    check_omop_vital(&plw[0]);
    EXPECT_EQ(plw[0].wu.vital_new, 160);
    plw[1].sa_stop_flag = 0;
    plw[0].resurrection_resv = 1;
    check_omop_vital(&plw[0]);
    EXPECT_EQ(plw[0].wu.vital_new, -1);
    // Fighter 0's attack state 21 turns the throw tests on instead.
    SetUp();
    omop_vital_ix[0] = 0;
    vital_dec_timer = 0;
    plw[0].player_number = 0;
    plw[0].wu.routine_no[1] = 4;
    plw[0].wu.routine_no[2] = 21;
    ca_check_flag = 0;
    check_omop_vital(&plw[0]);
    EXPECT_EQ(plw[0].wu.vital_new, 160);
    EXPECT_EQ(ca_check_flag, 1);
    // By kind and state: damage states 1-7 and 25 drain, others not; the
    // throwing kind drains, the thrown kind never; fighter 0's attack state
    // 22 drains except on pattern 23.
    const struct {
        s16 fighter, kind, state;
        u8 pattern;
        s16 vital_after;
    } rows[] = {{2, 1, 25, 0, 159}, {2, 1, 3, 0, 159}, {2, 1, 12, 0, 160}, {2, 2, 1, 0, 159},
                {2, 3, 1, 0, 160},  {0, 4, 22, 23, 160}, {0, 4, 22, 0, 159}, {2, 4, 21, 0, 159},
                {0, 4, 5, 23, 159}}; // pattern 23 spares only attack state 22
    for (const auto &r : rows) {
        SetUp();
        omop_vital_ix[0] = 0;
        vital_dec_timer = 0;
        plw[0].player_number = r.fighter;
        plw[0].wu.routine_no[1] = r.kind;
        plw[0].wu.routine_no[2] = r.state;
        plw[0].wu.pat_status = r.pattern;
        check_omop_vital(&plw[0]);
        EXPECT_EQ(plw[0].wu.vital_new, r.vital_after) << r.fighter << " " << r.kind << " " << r.state;
    }
}

class Gauge : public PlayerFixture {
  protected:
    SA_WORK *sa = &super_arts[0];
    void SetUp() override {
        PlayerFixture::SetUp();
        sa->gauge_len = 96;
        sa->store_max = 2;
        sa->dtm_mul = 1;
        omop_use_ex_gauge_ix[0] = 1; // 20 units
        plw[0].player_number = 2;
        sag_inc_timer[0] = 0;
        sa_gauge_flash[0] = 0;
    }
};

TEST_F(Gauge, ExMovePaidAcrossAStock) {
    sa->store = 1;
    sa->gauge.s.h = 15;
    eag_union(&plw[0]);
    ASSERT_EQ(sa->ex, 1);
    sa->ex = -1; // the attack code spends the charge
    eag_union(&plw[0]);
    EXPECT_EQ(sa->ex_rno, 2);
    EXPECT_EQ(sa_gauge_flash[0] & 2, 2);
    eag_union(&plw[0]);
    EXPECT_EQ(sa->store, 0);
    EXPECT_EQ(sa->gauge.s.h, 15 + 96 - 20);
    EXPECT_EQ(sa->ex, 0);
    EXPECT_EQ(sag_inc_timer[0], 20);
    // Enough units without a stock pays from them, except for fighters 0, 14.
    SetUp();
    sa->gauge.s.h = 25;
    eag_union(&plw[0]);
    EXPECT_EQ(sa->ex, 1);
    plw[0].player_number = 14;
    eag_union(&plw[0]);
    EXPECT_EQ(sa->ex, 0);
    // An option index outside the table costs entry 0 (nothing).
    SetUp();
    omop_use_ex_gauge_ix[0] = -7;
    eag_union(&plw[0]);
    EXPECT_EQ(sa->ex, 1);
}

// The EX payment from the units alone, the full stock of gauge type 1
// emptied first, no payment once the round is decided, and an unknown
// machine state that clears the gauge.
TEST_F(Gauge, ExMovePaymentByGaugeAndRound) {
    const struct {
        s16 ex_rno, store, units, gauge_type;
        s8 decided;
        s16 store_after, units_after;
    } rows[] = {
        {2, 0, 25, 0, 0, 0, 5},        // units alone
        {2, 2, 25, 1, 0, 1, 96 - 20},  // full stock of type 1: the word is emptied first
        {2, 2, 25, 0, 0, 2, 5},        // full stock of type 0 keeps its units
        {2, 1, 25, 1, 0, 1, 5},        // type 1 short of a full stock keeps its units
        {2, 1, 15, 0, 1, 1, 15},       // round decided: nothing paid
        {5, 2, 25, 0, 0, 0, 0},        // unknown state
    };
    for (const auto &r : rows) {
        SetUp();
        sa->ex_rno = r.ex_rno;
        sa->ex = -1;
        sa->store = r.store;
        sa->gauge.s.h = r.units;
        sa->gauge.s.l = 0x1234;
        sa->gauge_type = r.gauge_type;
        pcon_dp_flag = r.decided;
        eag_union(&plw[0]);
        EXPECT_EQ(sa->store, r.store_after) << r.ex_rno << " " << r.store << " " << r.gauge_type;
        EXPECT_EQ(sa->gauge.s.h, r.units_after) << r.ex_rno << " " << r.store << " " << r.gauge_type;
        EXPECT_EQ(sa->ex_rno, 0);
        EXPECT_EQ(sa->ex, 0);
        EXPECT_EQ(sag_inc_timer[0], r.ex_rno == 2 ? 20 : 0);
    }
    pcon_dp_flag = 0;
}

// The resurrection art pays one stock when its effect finishes, whether or
// not the round is decided, and then keeps its state and `ok` without paying
// again; broken off it costs nothing. An art type the machine does not know
// loses the stock.
TEST_F(Gauge, ResurrectionArtPaysOnceAndHoldsItsState) {
    for (s8 decided : {0, 1}) {
        SetUp();
        pcon_dp_flag = decided;
        sa->gt2 = 3;
        sa->store = 2;
        sag_union(&plw[0]);
        sa->ok = -1;
        sag_union(&plw[0]);
        ASSERT_EQ(sa->sa_rno, 2);
        plw[0].wu.routine_no[1] = 1; // waits outside the attack kind too
        sag_union(&plw[0]);
        EXPECT_EQ(sa->sa_rno, 2);
        EXPECT_EQ(sa->store, 2);
        sa->saeff_ok = -1;
        sag_union(&plw[0]);
        EXPECT_EQ(sa->store, 1) << (int)decided;
        EXPECT_EQ(sa->saeff_ok, 0);
        EXPECT_EQ(sa->sa_rno2, 1);
        for (int i = 0; i < 3; i++) sag_union(&plw[0]);
        EXPECT_EQ(sa->sa_rno, 2);
        EXPECT_EQ(sa->ok, -1);
        EXPECT_EQ(sa->store, 1);
    }
    pcon_dp_flag = 0;
    SetUp();
    sa->gt2 = 3;
    sa->store = 2;
    sa->sa_rno = 2;
    sa->saeff_ok = 0; // the art ended before its effect
    sag_union(&plw[0]);
    EXPECT_EQ(sa->sa_rno, 0);
    EXPECT_EQ(sa->ok, 0);
    EXPECT_EQ(sa->store, 2);
    SetUp();
    sa->gt2 = 2;
    sa->store = 2;
    sa->sa_rno = 2;
    sa->ok = -1;
    sag_union(&plw[0]);
    EXPECT_EQ(sa->sa_rno, 0);
    EXPECT_EQ(sa->ok, 0);
    EXPECT_EQ(sa->store, 0);
}

TEST_F(Gauge, SuperArtPaidOnlyWhenItsEffectFinishes) {
    sa->store = 2;
    sag_union(&plw[0]);
    ASSERT_EQ(sa->ok, 1);
    sa->ok = -1;
    sag_union(&plw[0]);
    ASSERT_EQ(sa->sa_rno, 2);
    // Broken off before the effect: nothing paid.
    plw[0].wu.routine_no[1] = 1;
    sag_union(&plw[0]);
    EXPECT_EQ(sa->store, 2);
    EXPECT_EQ(sa->sa_rno, 0);
    EXPECT_EQ(sa->ok, 0);
    // Played through: one stock.
    sag_union(&plw[0]);
    sa->ok = -1;
    sag_union(&plw[0]);
    plw[0].wu.routine_no[1] = 4;
    sag_union(&plw[0]);
    EXPECT_EQ(sa->sa_rno, 2); // waiting in the attack
    sa->saeff_ok = -1;
    sag_union(&plw[0]);
    EXPECT_EQ(sa->store, 1);
    EXPECT_EQ(sa->sa_rno, 0);
    EXPECT_EQ(sag_inc_timer[0], 20);
    // The art that uses the whole stock at once pays all of it; once the
    // round is decided nothing is paid.
    const struct {
        u8 whole_stock, decided;
        s16 store_after;
    } pays[] = {{0, 0, 2}, {1, 0, 0}, {0, 1, 3}, {1, 1, 3}};
    for (const auto &r : pays) {
        SetUp();
        sa->store = 3;
        sag_union(&plw[0]);
        sa->ok = -1;
        sa->ex4th_exec = r.whole_stock;
        sag_union(&plw[0]);
        ASSERT_EQ(sa->sa_rno, 2);
        pcon_dp_flag = r.decided;
        sa->saeff_ok = -1;
        sag_union(&plw[0]);
        EXPECT_EQ(sa->store, r.store_after) << (int)r.whole_stock << " " << (int)r.decided;
        EXPECT_EQ(sa->sa_rno, 0) << (int)r.whole_stock << " " << (int)r.decided;
        pcon_dp_flag = 0;
        sa->ex4th_exec = 0;
    }
    // A stock spent elsewhere while the art is offered withdraws the offer.
    SetUp();
    sa->store = 1;
    sag_union(&plw[0]);
    ASSERT_EQ(sa->ok, 1);
    sa->store = 0;
    sag_union(&plw[0]);
    EXPECT_EQ(sa->sa_rno, 0);
    EXPECT_EQ(sa->ok, 0);
}

TEST_F(Gauge, TimedArtDrainsOutsideFreezesAndRestoresTheUnits) {
    sa->store = 1;
    sa->gt2 = 1;
    sa->dtm = 0x200000; // 32 units a frame
    sa->gauge.s.h = 40;
    sa->sa_rno = 2;
    sa->saeff_ok = -1;
    plw[0].wu.routine_no[1] = 4;
    sag_union(&plw[0]);
    EXPECT_EQ(sa->store, 0);
    EXPECT_EQ(sa->bacckup_g_h, 40);
    EXPECT_EQ(sa->gauge.s.h, 96);
    Timer_Freeze = 1;
    sag_union(&plw[0]);
    EXPECT_EQ(sa->sa_rno2, 1);
    Timer_Freeze = 0;
    sag_union(&plw[0]);
    ASSERT_EQ(sa->sa_rno2, 2);
    plw[1].sa_stop_flag = 1; // the opponent's freeze holds the gauge
    sag_union(&plw[0]);
    EXPECT_EQ(sa->gauge.s.h, 96);
    plw[1].sa_stop_flag = 0;
    sag_union(&plw[0]);
    sag_union(&plw[0]);
    EXPECT_EQ(sa->gauge.s.h, 32);
    sag_union(&plw[0]);
    EXPECT_EQ(sa->sa_rno, 0);
    EXPECT_EQ(sa->ok, 0);
    EXPECT_EQ(sa->gauge.s.h, 40);
}

// A timed art waits for its effect only while the fighter is attacking with
// the effect still pending; broken off it costs nothing and drops a raised
// drain; paid at full stock it keeps no units to give back.
TEST_F(Gauge, TimedArtBrokenOffCostsNothingAndResetsItsDrain) {
    const struct {
        s16 state;
        s8 saeff, rno, ok;
        s8 mul;
    } cases[] = {{4, 1, 2, -1, 16}, {1, 1, 0, 0, 1}, {4, 0, 0, 0, 1}};
    for (auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " " << int(c.saeff));
        SetUp();
        sa->store = 1;
        sa->gt2 = 1;
        sa->gauge.s.h = 40;
        sa->sa_rno = 2;
        sa->sa_rno2 = 0;
        sa->ok = -1;
        sa->dtm_mul = 16;
        sa->saeff_ok = c.saeff;
        plw[0].wu.routine_no[1] = c.state;
        sag_union(&plw[0]);
        EXPECT_EQ(sa->sa_rno, c.rno);
        EXPECT_EQ(sa->sa_rno2, 0);
        EXPECT_EQ(sa->ok, c.ok);
        EXPECT_EQ(sa->dtm_mul, c.mul);
        EXPECT_EQ(sa->store, 1);
        EXPECT_EQ(sa->gauge.s.h, 40);
        EXPECT_EQ(sag_inc_timer[0], 0);
        if (c.rno == 0) {
            EXPECT_EQ(sa->saeff_ok, 0);
        }
    }
    SetUp();
    sa->store = 2;
    sa->gt2 = 1;
    sa->mp = 1;
    sa->gauge.s.h = 40;
    sa->sa_rno = 2;
    sa->saeff_ok = -1;
    plw[0].wu.routine_no[1] = 4;
    sag_union(&plw[0]);
    EXPECT_EQ(sa->store, 1);
    EXPECT_EQ(sa->bacckup_g_h, 0);
    EXPECT_EQ(sa->gauge.s.h, 96);
    // Its own freeze holds the drain as the opponent's does.
    sa->sa_rno2 = 2;
    sa->dtm = 0x10000;
    plw[0].sa_stop_flag = 1;
    sag_union(&plw[0]);
    EXPECT_EQ(sa->gauge.s.h, 96);
    plw[0].sa_stop_flag = 0;
}

TEST_F(Gauge, TimedArtEndsAtOnceOnTheRoundsEndRequest) {
    sa->gt2 = 1;
    sa->dtm = 0x10000; // 1 unit a frame
    sa->sa_rno = 2;
    sa->sa_rno2 = 2;
    sa->ok = -1;
    sa->gauge.s.h = 90;
    sa->bacckup_g_h = 12;
    Suicide[6] = 0;
    sag_union(&plw[0]);
    ASSERT_EQ(sa->sa_rno, 2);
    EXPECT_EQ(sa->gauge.s.h, 89);
    Suicide[6] = 1;
    sag_union(&plw[0]);
    Suicide[6] = 0;
    EXPECT_EQ(sa->sa_rno, 0);
    EXPECT_EQ(sa->ok, 0);
    EXPECT_EQ(sa->gauge.s.l, 0);
    EXPECT_EQ(sa->gauge.s.h, 12);
    EXPECT_EQ(sag_inc_timer[0], 20);
}

TEST_F(Gauge, TimedArtUpgradesTheMovesOfItsFighter) {
    const struct {
        u8 fighter;
        s8 art;
        u8 kind;
        u16 koa;
        u8 kind_after;
        u16 koa_after;
        u8 dipsw_after;
    } rows[] = {
        {3, 0, 0x08, 0x04, 0x20, 0x80, 0},   {3, 0, 0x03, 0x04, 0x20, 0x80, 0},  {3, 0, 0x18, 0x04, 0x28, 0x100, 0},
        {3, 0, 0x42, 0x04, 0x42, 0x04, 0},   {10, 0, 0x41, 0x04, 0x61, 0x80, 0}, {18, 1, 0x00, 0x00, 0x20, 0x80, 0},
        {9, 2, 0x08, 0x04, 0x08, 0x04, 0x10}, {9, 1, 0x08, 0x04, 0x08, 0x04, 0}, {4, 0, 0x08, 0x04, 0x08, 0x04, 0},
    };
    for (const auto &r : rows) {
        SetUp();
        sa->gt2 = 1;
        sa->dtm = 0x10000;
        sa->sa_rno = 2;
        sa->sa_rno2 = 2;
        sa->gauge.s.h = 90;
        My_char[0] = r.fighter;
        Super_Arts[0] = r.art;
        plw[0].wu.kind_of_waza = r.kind;
        plw[0].wu.at_koa = r.koa;
        plw[0].wu.att.dipsw = 0;
        sag_union(&plw[0]);
        EXPECT_EQ(plw[0].wu.kind_of_waza, r.kind_after) << &r - rows;
        EXPECT_EQ(plw[0].wu.at_koa, r.koa_after) << &r - rows;
        EXPECT_EQ(plw[0].wu.att.dipsw & 0x10, r.dipsw_after) << &r - rows;
    }
    // Once the art has ended the moves are no longer upgraded.
    sa->gauge.s.h = 0;
    sag_union(&plw[0]);
    plw[0].wu.kind_of_waza = 0x08;
    sag_union(&plw[0]);
    EXPECT_EQ(plw[0].wu.kind_of_waza, 0x08);
    My_char[0] = 0;
    Super_Arts[0] = 0;
}

TEST_F(Gauge, MaxStockMoveEmptiesTheGauge) {
    sa->store = 2;
    mpg_union(&plw[0]);
    ASSERT_EQ(sa->mp, 1);
    sa->mp = -1;
    mpg_union(&plw[0]);
    sa->saeff_mp = -1;
    mpg_union(&plw[0]);
    EXPECT_EQ(sa->store, 0);
    EXPECT_EQ(sa->mp, 0);
    EXPECT_EQ(sa->mp_rno, 0);
    // A stock spent elsewhere withdraws the offer.
    SetUp();
    sa->store = 2;
    mpg_union(&plw[0]);
    sa->store = 1;
    mpg_union(&plw[0]);
    EXPECT_EQ(sa->mp_rno, 0);
    EXPECT_EQ(sa->mp, 0);
    // It waits while its effect runs in the attack, costs nothing when broken
    // off, and once the round is decided resets without emptying the gauge.
    const struct {
        s16 saeff_mp, kind;
        s8 decided;
        s16 rno_after, store_after, timer_after;
    } rows[] = {{1, 4, 0, 2, 2, 0}, {1, 1, 0, 0, 2, 0}, {0, 4, 0, 0, 2, 0}, {-1, 4, 1, 0, 2, 20}};
    for (const auto &r : rows) {
        SetUp();
        sa->store = 2;
        sa->gauge.s.h = 50;
        sa->mp_rno = 2;
        sa->mp = -1;
        sa->saeff_mp = r.saeff_mp;
        plw[0].wu.routine_no[1] = r.kind;
        pcon_dp_flag = r.decided;
        mpg_union(&plw[0]);
        EXPECT_EQ(sa->mp_rno, r.rno_after) << r.saeff_mp << " " << r.kind;
        EXPECT_EQ(sa->store, r.store_after) << r.saeff_mp << " " << r.kind;
        EXPECT_EQ(sa->gauge.s.h, 50) << r.saeff_mp << " " << r.kind;
        EXPECT_EQ(sag_inc_timer[0], r.timer_after) << r.saeff_mp << " " << r.kind;
        if (r.rno_after == 0) {
            EXPECT_EQ(sa->mp, 0);
            EXPECT_EQ(sa->saeff_mp, 0);
        }
    }
    pcon_dp_flag = 0;
}

TEST_F(Gauge, RoundStartStock) {
    const struct {
        u32 bits;
        u8 round;
        s16 store_before, store_after;
    } rows[] = {
        {0, 1, 0, 2}, {0x20000, 0, 0, 2}, {0x20000, 1, 1, 1}, {0x40000, 0, 2, 0}, {0x60000, 0, 1, 1},
    };
    for (const auto &r : rows) {
        SetUp();
        plw[0].spmv_ng_flag2 = r.bits;
        Round_num = r.round;
        sa->store = r.store_before;
        plw[0].wu.routine_no[0] = 0;
        player_mv_0000(&plw[0]);
        EXPECT_EQ(sa->store, r.store_after) << std::hex << r.bits << " round " << (int)r.round;
        EXPECT_EQ(plw[0].wu.routine_no[0], 1);
        EXPECT_EQ(plw[0].omop_vital_timer, 40);
    }
}

} // namespace
