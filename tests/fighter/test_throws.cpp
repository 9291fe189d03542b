// Throwing and being thrown: the escape window and input, the thrower's frame
// signals, the victim placed on the catch offsets, its release, and damage
// taken in a throw.
#include <gtest/gtest.h>

#include <string.h>

#include "CHARSET.h"
#include "CMD_MAIN.h"
#include "EFFECT.h"
#include "Game.h"
#include "Grade.h"
#include "Manage.h"
#include "PLCNT.h"
#include "PLPCA.h"
#include "PLPCU.h"
#include "PLPDM.h"
#include "PLS02.h"
#include "PLS03.h"
#include "PulPul.h"
#include "SLOWF.h"
#include "SysDir.h"
#include "bg.h"
#include "cmb_win.h"
#include "fight_setup.h"
#include "fixtures/ks_fix_texgrp.h"
#include "menu.h"
#include "mlt_obj.h"
#include "ramcnt.h"
#include "sc_sub.h"
#include "tests/support/ks_test_run.h"
#include "texcash.h"

namespace {

using E = std::vector<ks_fix_cd_entry>;

ks_fix_cd_entry frame(uint8_t type, uint8_t ctr, uint16_t rival = 0) {
    ks_fix_cd_entry e = ks_fix_cd_A(type, ctr, 1);
    e.f.rival = rival;
    return e;
}

// Six-word entries: the catch entry lives in the last two words.
ks_fix_cd_stream stream(E entries) {
    ks_fix_cd_stream s;
    s.len = 6;
    s.entries = std::move(entries);
    return s;
}

void put16(std::string &s, int16_t v) {
    s.push_back((char)(v & 0xFF));
    s.push_back((char)((v >> 8) & 0xFF));
}

// Throw animations whose one-frame frames carry the throwing states' signals
// (by number below). Their frames name no catch entry, so the victim is left
// where it stands. Entry numbers in the marks and loops count from 1.
enum {
    ANIM_SIG_MOTION_THEN_STATE = 2, // state 3: two plain frames, then 7
    ANIM_SIG_LEAP,                  // state 4: plain, 20, a flight loop; landing part at 9
    ANIM_SIG_LEAP_AND_ADD,          // state 5: plain, 22, 1, a flight loop; landing part at 10: 20, step 3, 7
    ANIM_SIG_COMBO,                 // state 6: two plain frames, then 20
    ANIM_SIG_RUN,                   // state 7: plain, 30; landing part (a flight loop) at 7
    ANIM_SIG_EXTRA,                 // state 8: two plain frames, then 50
    ANIM_DRAWN_IN_FRONT,            // a long frame with drawing mark 1
    ANIM_DRAWN_BEHIND,              // a long frame with drawing mark 2
    ANIM_THROW_COUNT
};

ks_fix_cd_entry one(uint8_t type) { return frame(type, 1); }

// The first sprite of texture group 49, which the lift test loads with a
// trans record 30 pixels high.
enum { THROWN_SPRITE = 34832, THROWN_SPRITE_GROUP = 49 };

void add_signal_streams(ks_fix_chardata &cd) {
    ks_fix_cd_table &t = cd.anim[3];
    const ks_fix_cd_entry hold = ks_fix_cd_A(255, 255, 1);
    const ks_fix_cd_entry victim = ks_fix_cd_O(33, 0x0A03, 0, 1), own = ks_fix_cd_O(32, 0, 1, 0);
    auto add = [&](int anim, E entries) {
        t.anims[anim] = (int)t.streams.size();
        t.streams.push_back(stream(std::move(entries)));
    };
    t.anims.resize(ANIM_THROW_COUNT, 0);
    add(ANIM_SIG_MOTION_THEN_STATE, E{victim, own, one(0), one(0), one(7), hold});
    add(ANIM_SIG_LEAP, E{victim, own, ks_fix_cd_O(16, 2, ANIM_SIG_LEAP, 9), one(0), one(0), one(20), one(0),
                         ks_fix_cd_O(2, 0, 0, 7), one(0), hold});
    add(ANIM_SIG_LEAP_AND_ADD,
        E{victim, own, ks_fix_cd_O(16, 2, ANIM_SIG_LEAP_AND_ADD, 10), one(0), one(0), one(22), one(1), one(0),
          ks_fix_cd_O(2, 0, 0, 8), one(0), one(20), ks_fix_cd_O(8, 3, 3), one(0), one(7), hold});
    add(ANIM_SIG_COMBO, E{victim, own, one(0), one(0), one(20), hold});
    add(ANIM_SIG_RUN, E{victim, own, ks_fix_cd_O(16, 2, ANIM_SIG_RUN, 7), one(0), one(0), one(30), one(0),
                        ks_fix_cd_O(2, 0, 0, 7), hold});
    add(ANIM_SIG_EXTRA, E{victim, own, one(0), one(0), one(50), hold});
    ks_fix_cd_entry in_front = frame(0, 50);
    in_front.f.se = 1 << 2;
    add(ANIM_DRAWN_IN_FRONT, E{victim, own, in_front, hold});
    ks_fix_cd_entry behind = frame(0, 50);
    behind.f.se = 2 << 2;
    add(ANIM_DRAWN_BEHIND, E{victim, own, behind, hold});
}

// The minimal fight set with a throw (table 2: the victim's group, state and
// animation with a 10-frame escape window, the thrower's own next state, two
// frames on catch entries 0 and 1), a thrown animation of four frames
// (table 3), two catch entries and falling knock-back rows.
ks_fix_chardata throw_set() {
    ks_fix_chardata cd = ks_fix_minimal_fight_set();
    const ks_fix_cd_entry end_frame = ks_fix_cd_A(255, 255, 1);
    cd.anim[3].streams = {stream(E{ks_fix_cd_O(33, 0x0A03, 0, 1), ks_fix_cd_O(32, 0, 1, 0), frame(0, 3, 19),
                                   frame(0, 3, 20), end_frame, ks_fix_cd_O(2, 0, 0, 1)})};
    cd.anim[3].anims.assign(8, 0);
    // Throw animation 1, the running throw's: a long frame on catch entry 0,
    // its landing part (entry 6) a long frame on entry 1.
    cd.anim[3].streams.push_back(stream(E{ks_fix_cd_O(33, 0x0A03, 0, 1), ks_fix_cd_O(32, 0, 1, 0),
                                          ks_fix_cd_O(16, 2, 1, 6), frame(0, 200, 19), ks_fix_cd_O(2, 0, 0, 4),
                                          frame(0, 200, 20), ks_fix_cd_O(2, 0, 0, 6)}));
    cd.anim[3].anims[1] = 1;
    cd.anim[4].streams = {
        stream(E{frame(0, 5), frame(0, 5), frame(0, 5), frame(0, 5), end_frame, ks_fix_cd_O(2, 0, 0, 1)})};
    cd.anim[4].anims.assign(61, 0);
    // Thrown animation 1: three frames, the knock-out jump mark on the third.
    cd.anim[4].streams.push_back(
        stream(E{ks_fix_cd_O(30, 3, 1, 4), frame(0, 5), frame(0, 5), frame(0, 5), end_frame}));
    cd.anim[4].anims[1] = 1;
    // Thrown animations 2-5: one frame of sprite THROWN_SPRITE with flip bits 0-3.
    for (int flip = 0; flip < 4; flip++) {
        ks_fix_cd_entry f = frame(0, 50);
        f.f.se = (uint16_t)flip;
        f.f.number = THROWN_SPRITE;
        cd.anim[4].anims[2 + flip] = (int)cd.anim[4].streams.size();
        cd.anim[4].streams.push_back(stream(E{f, end_frame}));
    }
    cd.rict.clear();
    // {x, y, priority, flip, entry}: behind and turned at entry 2; in front at 3.
    put16(cd.rict, 30), put16(cd.rict, 10), cd.rict.push_back(2), cd.rict.push_back(1), put16(cd.rict, 2);
    put16(cd.rict, -5), put16(cd.rict, 0), cd.rict.push_back(0), cd.rict.push_back(0), put16(cd.rict, 3);
    std::array<int16_t, 24> row{};
    for (int c = 0; c < 4; c++) {
        row[c * 6 + 0] = 512;
        row[c * 6 + 4] = -64;
    }
    cd.prot = {row, row};
    // Motion rows 3 and 4 of the leaping throws: up 4 and 2 pixels a frame,
    // falling by half a pixel a frame per frame; 4 also moves 1 along.
    cd.mvxy[3] = {0, 0, 0, 1024, -128, 0};
    cd.mvxy[4] = {256, 0, 0, 512, -128, 0};
    // The running throw's rows: the run at 3 pixels a frame, then a leap 1
    // along and 4 up, falling by a quarter pixel a frame per frame.
    cd.mvxy[5] = {768, 0, 0, 0, 0, 0};
    cd.mvxy[6] = {256, 0, 0, 1024, -64, 0};
    // A hop of one pixel up, falling by half a pixel a frame per frame.
    cd.mvxy[7] = {0, 0, 0, 256, -128, 0};
    add_signal_streams(cd);
    return cd;
}

AS throw_as{1, 0, 0};

class Throws : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fight_setup(throw_set()));
        round_slow_flag = 0;
        pcon_dp_flag = 0;
        SLOW_timer = 0;
        memset(wcp, 0, sizeof wcp);
        Max_vitality = 160;
        for (int i = 0; i < 2; i++) {
            setup_vitality(&plw[i].wu, (s16)i);
            plw[i].wu.target_adrs = &plw[1 - i].wu;
            plw[i].cp = &wcp[i];
            memset(&piyori_type[i], 0, sizeof piyori_type[i]);
            piyori_type[i].genkai = 60;
            memset(&combo_type[i], 0, sizeof combo_type[i]);
            memset(&remake_power[i], 0, sizeof remake_power[i]);
            plw[i].wu.vital_new = plw[i].wu.vital_old = 100;
            plw[i].att_plus = plw[i].def_plus = 8; // as the round start sets them
        }
        Round_Level = 3;
        PLW *t = thrower(), *v = victim();
        t->wu.xyz[0].disp.pos = 200;
        v->wu.xyz[0].disp.pos = 230;
        t->wu.rl_flag = 1;
        t->wu.hit_adrs = &v->wu;
        v->wu.dmg_adrs = &t->wu;
        t->tsukami_num = v->player_number;
        t->as = &throw_as;
        // The pairing has put both into their groups.
        t->wu.routine_no[1] = 2;
        t->wu.routine_no[2] = 1;
        t->wu.routine_no[3] = 0;
        t->wu.char_index = 0;
        v->wu.routine_no[1] = 3;
        v->wu.routine_no[2] = 1;
        v->wu.routine_no[3] = 0;
        t->tsukami_f = 1;
        v->tsukamare_f = 1;
    }
    static PLW *thrower() { return &plw[0]; }
    static PLW *victim() { return &plw[1]; }
    // One frame of the throw, the holder first.
    static void frame_of_throw() {
        Player_catch(thrower());
        if (victim()->wu.routine_no[1] == 3) Player_caught(victim());
    }
};

TEST_F(Throws, WindowComesFromTheThrowAnimation) {
    frame_of_throw();
    PLW *t = thrower(), *v = victim();
    EXPECT_EQ(t->wu.routine_no[3], 1);
    EXPECT_EQ(t->wu.now_koc, 2);
    EXPECT_EQ(t->cat_break_ok_timer, 10);
    EXPECT_EQ(t->wu.cmyd.koc, 3); // the victim's group stays
    EXPECT_EQ(t->tsukami_f, 1);
    EXPECT_EQ(t->guard_flag, 3);
    EXPECT_EQ(v->tsukamare_f, 1);
    EXPECT_EQ(v->wu.now_koc, 3);
    EXPECT_EQ(v->wu.routine_no[3], 1);
    EXPECT_EQ(v->ukemi_ok_timer, 3); // the victim's window takes the word the thrower left
    EXPECT_EQ(v->backup_ok_timer, 3);
    // State 2 picks the animation after its own by the victim's weight, on
    // its first step only.
    for (s8 weight : {0, 1}) {
        SetUp();
        thrower()->wu.routine_no[2] = 2;
        victim()->wu.weight_level = weight;
        frame_of_throw();
        EXPECT_EQ(thrower()->wu.char_index, weight) << (int)weight;
        EXPECT_EQ(thrower()->cat_break_ok_timer, 10) << (int)weight;
        victim()->wu.weight_level = 1 - weight;
        Player_catch(thrower());
        EXPECT_EQ(thrower()->wu.char_index, weight) << (int)weight;
    }
}

TEST_F(Throws, EscapeNeedsTheWindowAndTheInput) {
    const struct {
        s8 window, hazusenai, reserve;
        u8 ca14;
        u16 sw_now, sw_new;
        u32 ng2;
        s16 victim_y, thrower_y = 0;
        bool broken;
    } cases[] = {
        {1, 0, 0, 1, 0, 0, 0, 0, 0, true},        // the last frame of the window
        {0, 0, 0, 1, 0, 0, 0, 0, 0, false},       // the window has run out
        {3, 1, 0, 1, 0, 0, 0, 0, 0, false},       // cannot be escaped
        {3, 1, 1, 0, 0, 0, 0, 0, 0, true},        // a reserved escape needs no input
        {3, 0, 0, 0, 0, 0, 0, 0, 0, false},       // no input
        {3, 0, 0, 1, 0x20, 0, 0, 0, 0, false},    // a medium button pressed too
        {3, 0, 0, 1, 0, 2, 0x800, 0, 0, false},   // the lever held down under the option
        {3, 0, 0, 1, 0, 2, 0, 0, 0, true},        // ... which the option alone allows
        {3, 0, 1, 1, 0, 0, 0x400, 0, 0, false},   // the option bars every escape
        {3, 0, 0, 1, 0, 0, 0, 20, 0, true},       // an airborne victim
        // Each fighter's own height picks its ground or air escape.
        {3, 0, 0, 1, 0, 0, 0, 8, 8, true},
        {3, 0, 0, 1, 0, 0, 0, 9, 9, true},
        {3, 0, 0, 1, 0, 0, 0, 0, 30, true},
    };
    for (auto &c : cases) {
        SetUp();
        PLW *t = thrower(), *v = victim();
        t->wu.routine_no[3] = 1;
        t->cat_break_ok_timer = c.window;
        v->hazusenai_flag = c.hazusenai;
        v->cat_break_reserve = c.reserve;
        v->spmv_ng_flag2 = c.ng2;
        v->wu.xyz[1].disp.pos = c.victim_y;
        t->wu.xyz[1].disp.pos = c.thrower_y;
        wcp[1].ca14 = c.ca14;
        wcp[1].sw_now = c.sw_now;
        wcp[1].sw_new = c.sw_new;
        t->wu.hit_stop = 5;
        EXPECT_EQ(check_nagenuke(t, v), c.broken ? 1 : 0) << (int)c.window << " " << c.sw_now << " " << c.ng2;
        if (!c.broken) {
            EXPECT_EQ(t->wu.routine_no[1], 2);
            continue;
        }
        EXPECT_EQ(t->wu.routine_no[1], 0);
        EXPECT_EQ(t->wu.routine_no[2], c.thrower_y < 9 ? 48 : 50) << c.thrower_y;
        EXPECT_EQ(t->wu.hit_stop, 0);
        EXPECT_EQ(v->wu.routine_no[1], 0);
        EXPECT_EQ(v->wu.routine_no[2], c.victim_y < 9 ? 47 : 49);
        EXPECT_EQ(v->wu.routine_no[3], 0);
        EXPECT_EQ(v->wu.hit_stop, 1);
    }
    // An effect work never escapes; a thrower already out of the throw is not
    // broken.
    SetUp();
    wcp[1].ca14 = 1;
    thrower()->cat_break_ok_timer = 3;
    victim()->wu.work_id = 2;
    EXPECT_EQ(check_nagenuke(thrower(), victim()), 0);
    victim()->wu.work_id = 1;
    thrower()->wu.routine_no[1] = 0;
    EXPECT_EQ(check_nagenuke(thrower(), victim()), 0);
}

TEST_F(Throws, EscapeDuringTheThrowFrame) {
    frame_of_throw();
    wcp[1].ca14 = 1;
    frame_of_throw();
    EXPECT_EQ(thrower()->wu.routine_no[1], 0);
    EXPECT_EQ(thrower()->wu.routine_no[2], 48);
    EXPECT_EQ(victim()->wu.routine_no[1], 0);
    EXPECT_EQ(victim()->wu.routine_no[2], 49); // held 10 up on the catch entry
}

TEST_F(Throws, VictimFollowsTheCatchEntries) {
    PLW *t = thrower(), *v = victim();
    t->wu.xyz[1].disp.pos = 4;
    t->wu.my_priority = 20;
    frame_of_throw();
    // Entry 0 of the thrower facing right: 30 behind its x, 10 up, drawn
    // behind, turned, on the victim's entry 2.
    EXPECT_EQ(v->wu.xyz[0].disp.pos, 200 - 30);
    EXPECT_EQ(v->wu.xyz[1].disp.pos, 4 + 10);
    EXPECT_EQ(v->wu.rl_flag, 0);
    EXPECT_EQ(v->wu.dir_old, 2);
    EXPECT_EQ(v->wu.cg_ix / v->wu.cgd_type + 1, 2);
    EXPECT_EQ(v->wu.next_z, t->wu.next_z - 1);
    EXPECT_EQ(t->kind_of_catch, 0);
    for (int f = 0; f < 3; f++) frame_of_throw();
    // Entry 1: 5 the other way, in front, on entry 3.
    EXPECT_EQ(v->wu.xyz[0].disp.pos, 200 + 5);
    EXPECT_EQ(v->wu.rl_flag, 1);
    EXPECT_EQ(v->wu.dir_old, 3);
    EXPECT_EQ(v->wu.next_z, t->wu.next_z + 1);
    // Facing left the offsets mirror.
    SetUp();
    t->wu.rl_flag = 0;
    frame_of_throw();
    EXPECT_EQ(v->wu.xyz[0].disp.pos, 200 + 30);
    EXPECT_EQ(v->wu.rl_flag, 1);
}

TEST_F(Throws, ThrowerFollowsTheVictimInState2) {
    PLW *t = thrower(), *v = victim();
    v->wu.routine_no[2] = 2;
    v->wu.xyz[0].disp.pos = 100;
    v->wu.xyz[1].disp.pos = 40;
    frame_of_throw();
    EXPECT_EQ(t->kind_of_catch, 1);
    EXPECT_EQ(t->wu.xyz[0].disp.pos, 100 + 30);
    EXPECT_EQ(t->wu.xyz[1].disp.pos, 40 - 10);
    EXPECT_EQ(v->wu.xyz[0].disp.pos, 100);
}

TEST_F(Throws, ThrowerSignals) {
    PLW *t = thrower(), *v = victim();
    frame_of_throw();
    // 2: the throw's hit lands on the victim's records.
    t->wu.att.pow = 20;
    t->wu.cg_type = 2;
    catch_cg_type_check(t);
    EXPECT_EQ(t->wu.cg_type, 0);
    EXPECT_GT(v->wu.dm_vital, 0);
    EXPECT_EQ(combo_type[1].total, 1);
    // 3: the damage, the recovery window from the backup.
    s16 damage = v->wu.dm_vital;
    v->backup_ok_timer = 6;
    t->wu.cg_type = 3;
    catch_cg_type_check(t);
    EXPECT_EQ(t->wu.cg_type, 4);
    EXPECT_EQ(v->wu.vital_new, 100 - damage);
    EXPECT_EQ(v->wu.dm_vital, 0);
    EXPECT_EQ(v->ukemi_ok_timer, 6);
    EXPECT_EQ(v->uot_cd_ok_flag, 1);
    // 5: damage again and the window shut.
    v->wu.dm_vital = 7;
    t->wu.cg_type = 5;
    catch_cg_type_check(t);
    EXPECT_EQ(v->wu.vital_new, 100 - damage - 7);
    EXPECT_EQ(v->ukemi_ok_timer, 0);
    EXPECT_EQ(v->uot_cd_ok_flag, 0);
    // 6 turns the thrower; 7 and 8 hand out the next states.
    t->wu.cg_type = 6;
    catch_cg_type_check(t);
    EXPECT_EQ(t->wu.rl_flag, 0);
    t->wu.cmyd = UNK11{0, 1, 18, 0};
    t->wu.cg_type = 8;
    catch_cg_type_check(t);
    EXPECT_EQ(v->wu.routine_no[1], 1);
    EXPECT_EQ(v->wu.routine_no[2], 18);
    EXPECT_EQ(t->wu.cg_type, 0);
    // 9 counts a normal throw for the grades.
    judge_item[0][Play_Type].nml_nage = 0; // the count stops at 12: start below it on every run
    const s16 counted = judge_item[0][Play_Type].nml_nage;
    t->wu.kind_of_waza = 0;
    t->wu.cg_type = 9;
    catch_cg_type_check(t);
    EXPECT_EQ(t->wu.cg_type, 0);
    EXPECT_EQ(judge_item[0][Play_Type].nml_nage, counted + 1);
    // A throw whose move kind is a special strike (8-15) or a super-art throw
    // (40-47) is not a normal throw; a normal throw (16-23) or kind 72-79 is.
    for (u8 kind : {8, 40, 16, 72}) {
        const s16 before = judge_item[0][Play_Type].nml_nage;
        t->wu.kind_of_waza = kind;
        t->wu.cg_type = 9;
        catch_cg_type_check(t);
        EXPECT_EQ(t->wu.cg_type, 0) << (int)kind;
        EXPECT_EQ(judge_item[0][Play_Type].nml_nage, before + (kind == 16 || kind == 72 ? 1 : 0)) << (int)kind;
    }
    t->wu.kind_of_waza = 0;
    t->wu.cg_type = 7;
    catch_cg_type_check(t);
    EXPECT_EQ(t->wu.routine_no[1], 0);
    EXPECT_EQ(t->wu.routine_no[2], 1); // from the stream's word
    // Once the thrower has left its group the escape test does nothing.
    wcp[1].ca14 = 1;
    EXPECT_EQ(check_nagenuke(t, v), 0);
}

// Let go, the victim is blown away; a victim drawn upside down (flip bit 2)
// is lifted by its sprite's height, one only mirrored is not.
TEST_F(Throws, LettingGoBlowsTheVictimAway) {
    TEX_GRP_LD &group = texgrplds[THROWN_SPRITE_GROUP];
    const TEX_GRP_LD group_before = group;
    const s16 key = 1;
    const u32 size_before = Get_size_data_ramcnt_key(key);
    // One trans record of two chips 12 and 18 pixels apart: 30 high.
    ks_fix_texgrp lift_group;
    lift_group.records = {{{0, 12, 0, 0}, {0, 18, 0, 0}}};
    const std::string bytes = ks_fix_texgrp_write(lift_group);
    std::vector<u8> file(bytes.begin(), bytes.end());
    group.ok = 1;
    group.key = key;
    group.trans_table = file.data();
    Set_size_data_ramcnt_key(key, (u32)file.size());
    EXPECT_EQ(getObjectHeight(THROWN_SPRITE), 30); // not ASSERT: the group is put back below
    const struct {
        s16 anim;
        s16 lift;
    } rows[] = {{0, 0}, {2, 0}, {3, 0}, {4, -30}, {5, -30}}; // thrown animation 2 + flip bits
    for (const auto &r : rows) {
        SetUp();
        PLW *t = thrower(), *v = victim();
        frame_of_throw();
        if (r.anim != 0) set_char_move_init(&v->wu, 3, r.anim);
        t->tsukami_f = 0;
        v->wu.hit_stop = 4;
        v->reserv_add_y = 7;
        Player_caught(v);
        EXPECT_EQ(v->wu.routine_no[1], 1) << r.anim;
        EXPECT_EQ(v->wu.routine_no[2], 88) << r.anim;
        EXPECT_EQ(v->wu.routine_no[3], 0) << r.anim;
        EXPECT_EQ(v->wu.hit_stop, 0) << r.anim;
        EXPECT_EQ(v->reserv_add_y, r.lift) << r.anim;
    }
    group = group_before;
    Set_size_data_ramcnt_key(key, size_before);
}

TEST_F(Throws, ReleaseSignalSetsUpTheDamageState) {
    const struct {
        s16 group, state, y;
        bool rising;
    } cases[] = {{1, 16, 30, true},  {1, 14, 30, false}, {1, 24, 0, false},
                 {1, 17, 30, true},  {1, 28, 30, true},  {1, 25, 30, false}};
    s32 rise_from_ground = 0, rise_from_height = 0;
    for (auto &c : cases) {
        SetUp();
        PLW *t = thrower(), *v = victim();
        frame_of_throw();
        t->wu.att.reaction = 90;
        v->wu.cmmd = UNK11{0, c.group, c.state, 2};
        v->wu.xyz[1].disp.pos = c.y;
        v->backup_ok_timer = 5;
        v->wu.cg_type = 9;
        caught_cg_type_check(v, t);
        EXPECT_EQ(v->wu.routine_no[1], 1);
        if (c.state == 24) {
            EXPECT_EQ(v->wu.routine_no[2], 0); // state 24 waits as state 0
            EXPECT_EQ(v->wu.routine_no[3], 1);
        } else {
            EXPECT_EQ(v->wu.routine_no[2], c.state);
            EXPECT_EQ(v->wu.routine_no[3], 2);
        }
        EXPECT_EQ(v->as, &dm_reaction_table[90]);
        EXPECT_EQ(v->dm_ix, v->wu.char_index);
        EXPECT_EQ(v->ukemi_ok_timer, 5);
        if (c.rising) {
            EXPECT_GT(v->wu.mvxy.a[1].sp, 0) << c.state;
        } else {
            EXPECT_EQ(v->wu.mvxy.a[1].sp, 0) << c.state;
        }
        if (c.state == 16) rise_from_ground = v->wu.mvxy.a[1].sp;
        if (c.state == 17) rise_from_height = v->wu.mvxy.a[1].sp;
        if (c.state == 28) {
            EXPECT_EQ(v->wu.mvxy.a[1].sp, rise_from_height);
        }
    }
    // 16 flies back to the ground, 17 and 28 back to the height they left.
    EXPECT_GT(rise_from_height, rise_from_ground);
    // The victim's own signals: 2 hands the pending quake over, 3 puts the
    // damage mark; both are cleared.
    {
        SetUp();
        frame_of_throw();
        PLW *v = victim();
        v->wu.dm_quake = 6;
        v->wu.hit_quake = 0;
        v->wu.cg_type = 2;
        caught_cg_type_check(v, thrower());
        EXPECT_EQ(v->wu.hit_quake, 6);
        EXPECT_EQ(v->wu.dm_quake, 0);
        EXPECT_EQ(v->wu.cg_type, 0);
        v->wu.cg_type = 3;
        caught_cg_type_check(v, thrower());
        EXPECT_EQ(v->wu.cg_type, 0);
        EXPECT_EQ(v->wu.routine_no[1], 3);
    }
    // Animation 60 of the thrown table always ends in hit stun 12.
    SetUp();
    frame_of_throw();
    PLW *v = victim();
    set_char_move_init(&v->wu, 3, 60);
    v->wu.cmmd = UNK11{0, 0, 1, 0};
    v->wu.cg_type = 9;
    caught_cg_type_check(v, thrower());
    EXPECT_EQ(v->wu.routine_no[1], 1);
    EXPECT_EQ(v->wu.routine_no[2], 12);
    EXPECT_EQ(v->wu.routine_no[3], 1);
}

// On release the victim is put back at the floor when below it; a normal
// state is taken as it is, without a damage set-up; a quick recovery that
// already succeeded keeps its window, otherwise the window is the backup.
// A living victim's animation steps on to its next frame, a knocked-out
// one's jumps to its knock-out mark (thrown animation 1: entry 3, mark 4).
TEST_F(Throws, ReleaseKeepsAQuickRecoveryAndComesUpToTheFloor) {
    const struct {
        s16 group, state, y;
        s8 recovered, dead;
        s16 y_after, window_after;
        s8 counting_after;
        s16 entry_after;
    } rows[] = {{0, 1, -5, 0, 0, 0, 5, 0, 3},
                {1, 14, 0, 1, 0, 0, 2, 1, 3},
                {1, 14, 0, 0, 0, 0, 5, 0, 3},
                {1, 14, 0, 0, 1, 0, 5, 0, 4}};
    for (const auto &r : rows) {
        SetUp();
        PLW *t = thrower(), *v = victim();
        frame_of_throw();
        set_char_move_init(&v->wu, 3, 1);
        v->dead_flag = r.dead;
        t->wu.att.reaction = 90;
        v->wu.cmmd = UNK11{0, r.group, r.state, 2};
        v->wu.xyz[1].disp.pos = r.y;
        v->backup_ok_timer = 5;
        v->ukemi_success = r.recovered;
        v->ukemi_ok_timer = 2;
        v->uot_cd_ok_flag = 1;
        v->wu.cg_type = 9;
        caught_cg_type_check(v, t);
        const int row = (int)(&r - rows);
        EXPECT_EQ(v->wu.routine_no[1], r.group) << row;
        EXPECT_EQ(v->wu.routine_no[2], r.state) << row;
        EXPECT_EQ(v->wu.xyz[1].disp.pos, r.y_after) << row;
        EXPECT_EQ(v->ukemi_ok_timer, r.window_after) << row;
        EXPECT_EQ(v->uot_cd_ok_flag, r.counting_after) << row;
        EXPECT_EQ(v->wu.cg_ix / v->wu.cgd_type + 1, r.entry_after) << row;
    }
}

// The element colour works (effect 139) running for the victim.
static int colour_works_of(const PLW *v) { return effects_working_for(139, &v->wu); }

// Released into hit stun with an element, the victim starts the element's
// colour work (effect 139), except for thunder; without one, none. Its slide
// is the hit step row of the impact and weight point (impact 13: row 36;
// weight point 7: none); an impact past the selector's 64 rows slides none.
TEST_F(Throws, ReleaseIntoHitStunStartsTheElementColour) {
    const struct {
        u8 attribute;
        int colour;
        u8 impact;
        s8 weight;
        int step_row;
    } rows[] = {{1, 1, 13, 0, 36}, {2, 0, 13, 0, 36}, {3, 1, 13, 0, 36}, {0, 0, 13, 0, 36},
                {0, 0, 13, 4, 0},  {0, 0, 64, 0, 0},  {0, 0, 12, 0, 13}};
    for (const auto &r : rows) {
        SetUp();
        effect_work_init();
        PLW *t = thrower(), *v = victim();
        frame_of_throw();
        t->wu.att.reaction = 90;
        v->wu.cmmd = UNK11{0, 1, 12, 2};
        v->wu.dm_attribute = r.attribute;
        v->wu.dm_impact = r.impact;
        v->wu.weight_level = 0;
        v->wu.dm_weight = r.weight; // weight point: dm_weight + 3 - weight_level
        v->wu.cg_type = 9;
        caught_cg_type_check(v, t);
        EXPECT_EQ(colour_works_of(v), r.colour) << (int)r.attribute;
        EXPECT_EQ(v->dm_step_tbl, (s8 *)_dm_step_data[r.step_row]) << (int)r.impact << " " << (int)r.weight;
    }
}

static void release_outside(void *) {
    fight_setup(throw_set());
    PLW *v = &plw[1];
    set_char_move_init(&v->wu, 3, 0);
    v->wu.cmmd = UNK11{0, 1, 40, 0};
    v->wu.cg_type = 9;
    caught_cg_type_check(v, &plw[0]);
}

static void throwing_state_outside(void *) {
    fight_setup(throw_set());
    plw[0].wu.target_adrs = &plw[1].wu;
    plw[0].wu.routine_no[1] = 2;
    plw[0].wu.routine_no[2] = 9;
    Player_catch(&plw[0]);
}

TEST_F(Throws, StatesOutsideTheirTablesStop) {
    const struct {
        void (*run)(void *);
        const char *line;
    } cases[] = {{release_outside, "released into a damage state outside 12-31"},
                 {throwing_state_outside, "throwing state outside 0-8"}};
    for (auto &c : cases) {
        ks_run_result r = ks_test_child(c.run, nullptr);
        EXPECT_EQ(r.exited, 1);
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.err.find(c.line), std::string::npos) << c.line << ": " << r.err;
    }
}

TEST_F(Throws, DamageInAThrow) {
    const struct {
        s16 vital, dm_vital;
        s8 no_death, stunned;
        s16 vital_after;
        s8 dead;
        s16 stun_after;
    } cases[] = {
        {10, 4, 0, 0, 6, 0, 5},   {10, 10, 0, 0, 0, 0, 5}, {10, 11, 0, 0, -1, 1, 0},
        {10, 50, 1, 0, 0, 0, 5},  {10, 4, 0, 1, 6, 0, 0},
    };
    for (auto &c : cases) {
        SetUp();
        PLW *v = victim();
        v->wu.vital_new = c.vital;
        v->wu.dm_vital = c.dm_vital;
        v->wu.dm_nodeathattack = c.no_death;
        v->wu.dm_piyo = 5;
        piyori_type[1].flag = c.stunned;
        v->wu.dm_ten_ix = 6;
        memset(Score, 0, sizeof Score);
        subtract_cu_vital(v);
        EXPECT_EQ(Score[0][2], 1000u) << "the thrower scores";
        EXPECT_EQ(Score[1][2], 0u);
        EXPECT_EQ(v->wu.vital_new, c.vital_after) << c.dm_vital;
        EXPECT_EQ(v->dead_flag, c.dead);
        EXPECT_EQ(piyori_type[1].now.quantity.h, c.stun_after);
        EXPECT_EQ(SLOW_timer != 0, c.dead == 1);
        EXPECT_EQ(v->wu.dm_vital, 0);
        EXPECT_EQ(v->wu.dm_piyo, 0);
    }
    // One slow finish a round: a second knock-out does not restart it.
    PLW *v = victim(), *t = thrower();
    v->wu.vital_new = 5;
    v->wu.dm_vital = 9;
    subtract_cu_vital(v);
    SLOW_timer = 40;
    t->wu.dm_vital = 200;
    subtract_cu_vital(t);
    EXPECT_EQ(t->dead_flag, 1);
    EXPECT_EQ(SLOW_timer, 40);
    // The stun limit stuns; the no-damage option still stuns.
    SetUp();
    omop_vital_ix[1] = 5;
    victim()->wu.dm_vital = 30;
    victim()->wu.dm_piyo = 60;
    subtract_cu_vital(victim());
    EXPECT_EQ(victim()->wu.vital_new, 100);
    EXPECT_EQ(piyori_type[1].flag, 1);
    EXPECT_EQ(piyori_type[1].now.quantity.h, 0);
    omop_vital_ix[1] = 1;
}

// A victim already knocked out takes the throw's damage without a score for
// the thrower; in training the throw's damage on the fighter that is not
// the trained one goes to the damage display.
TEST_F(Throws, DamageOfAKnockedOutVictimAndInTraining) {
    const u8 mode_before = Mode_Type, id_before = Training_ID;
    const struct {
        s8 dead;
        u8 mode, trained;
        u32 score;
        s16 vital_after, recorded;
    } rows[] = {
        {1, 1, 0, 0, -1, 0},       // knocked out: no score, still out
        {0, 1, 0, 1000, 70, 0},    // outside training: nothing recorded
        {0, 3, 0, 1000, 70, 30},   // the other fighter's damage is shown
        {0, 3, 1, 1000, 70, 0},    // the trained fighter's own is not
    };
    for (const auto &r : rows) {
        SetUp();
        memset(tr_data, 0, sizeof tr_data);
        memset(Score, 0, sizeof Score);
        Mode_Type = r.mode;
        Training_ID = r.trained;
        PLW *v = victim();
        v->dead_flag = r.dead;
        v->wu.vital_new = r.dead ? -1 : 100;
        v->wu.dm_vital = 30;
        v->wu.dm_ten_ix = 6;
        subtract_cu_vital(v);
        const int row = (int)(&r - rows);
        EXPECT_EQ(Score[0][2], r.score) << row;
        EXPECT_EQ(v->wu.vital_new, r.vital_after) << row;
        EXPECT_EQ(v->dead_flag, r.dead) << row;
        EXPECT_EQ(tr_data[1].damage, r.recorded) << row;
        EXPECT_EQ(tr_data[0].damage, 0) << row;
    }
    Mode_Type = mode_before;
    Training_ID = id_before;
}

TEST_F(Throws, SuperArtThrowAndFollowUpAttack) {
    PLW *t = thrower();
    t->wu.routine_no[2] = 6;
    frame_of_throw();
    EXPECT_EQ(t->wu.dir_timer, 10);
    t->wu.cg_type = 20;
    t->wu.cg_ctr = 50;
    Player_catch(t);
    EXPECT_EQ(combo_type[1].total, 14);
    EXPECT_EQ(t->wu.dir_timer, 9);
    // State 8 hands the throw to the fighter's extra attack at signal 50.
    SetUp();
    t->wu.routine_no[2] = 8;
    frame_of_throw();
    t->wu.cg_type = 50;
    t->wu.cg_ctr = 50;
    Player_catch(t);
    EXPECT_EQ(t->wu.routine_no[1], 4);
    EXPECT_EQ(t->wu.routine_no[2], 23);
    EXPECT_EQ(t->wu.routine_no[3], 1);
}

// The super-art throw asks for its special vibration (46 for the thrower,
// 47 for the victim) on the tenth frame after its start, and only then.
TEST_F(Throws, SuperArtThrowVibratesTenFramesIn) {
    const u8 sel_before[2] = {vib_sel[0], vib_sel[1]};
    vib_sel[0] = vib_sel[1] = 1;
    memset(vib_req, 0, sizeof vib_req);
    PLW *t = thrower();
    t->wu.routine_no[2] = 6;
    frame_of_throw();
    const s16 slot46 = pulreq[46].prio & 1, slot47 = pulreq[47].prio & 1;
    for (int f = 1; f <= 11; f++) {
        memset(vib_req, 0, sizeof vib_req); // each frame's own requests
        t->wu.cg_ctr = 50;                  // the throw's frame holds
        Player_catch(t);
        EXPECT_EQ(vib_req[0][slot46] == 46, f == 10) << f;
        EXPECT_EQ(vib_req[1][slot47] == 47, f == 10) << f;
    }
    vib_sel[0] = sel_before[0];
    vib_sel[1] = sel_before[1];
}

TEST_F(Throws, MotionOfTheThrowingStates) {
    PLW *t = thrower();
    WORK *w = &t->wu;
    AS leap{4, 0, 3};
    // The leaping throw: the row at the cursor at 20 (the cursor moves on),
    // the row at the cursor again at 30, then the fall to its landing step.
    t->as = &leap;
    w->routine_no[2] = 4;
    frame_of_throw();
    EXPECT_EQ(w->mvxy.index, 3);
    EXPECT_EQ(w->mvxy.a[1].sp, 0);
    w->cg_ctr = 50;
    w->cg_type = 20;
    Player_catch(t);
    EXPECT_EQ(w->routine_no[3], 2);
    EXPECT_EQ(w->mvxy.index, 4);
    EXPECT_EQ(w->mvxy.a[1].sp, 1024 * 256);
    w->cg_type = 30;
    Player_catch(t);
    EXPECT_EQ(w->routine_no[3], 3);
    EXPECT_EQ(w->mvxy.index, 4);
    EXPECT_EQ(w->mvxy.a[0].sp, 256 * 256);
    EXPECT_GT(w->xyz[1].disp.pos, 0);
    for (int f = 0; f < 60 && w->routine_no[3] == 3; f++) Player_catch(t);
    EXPECT_EQ(w->routine_no[3], 4);
    EXPECT_EQ(w->xyz[1].disp.pos, 0);
    // Landed, it only animates, and still takes its frame signals.
    const s16 x_landed = w->xyz[0].disp.pos;
    const s8 facing = w->rl_flag;
    w->cg_ctr = 50;
    w->cg_type = 6;
    Player_catch(t);
    EXPECT_EQ(w->routine_no[3], 4);
    EXPECT_EQ(w->xyz[0].disp.pos, x_landed);
    EXPECT_EQ(w->xyz[1].disp.pos, 0);
    EXPECT_EQ(w->cg_ctr, 49);
    EXPECT_EQ(w->rl_flag, 1 - facing);
    EXPECT_EQ(w->cg_type, 0);
    // State 5 adds the row at 20, loads it at 22, flies from 1.
    SetUp();
    t->as = &leap;
    w->routine_no[2] = 5;
    frame_of_throw();
    w->mvxy.index = 3;
    w->cg_ctr = 50;
    w->cg_type = 20;
    Player_catch(t);
    w->mvxy.index = 3;
    Player_catch(t);
    EXPECT_EQ(w->mvxy.a[1].sp, 2 * 1024 * 256);
    w->cg_type = 22;
    Player_catch(t);
    EXPECT_EQ(w->mvxy.a[1].sp, 512 * 256);
    EXPECT_EQ(w->mvxy.index, 5);
    w->cg_type = 1;
    Player_catch(t);
    EXPECT_EQ(w->routine_no[3], 2);
    // Its step 2 flies: at 20 it adds the next row, at 1 it goes back to
    // step 1, and so does its landing.
    w->cg_type = 20;
    const s32 x_speed = w->mvxy.a[0].sp;
    Player_catch(t);
    EXPECT_EQ(w->routine_no[3], 2);
    EXPECT_EQ(w->mvxy.index, 6);
    EXPECT_EQ(w->mvxy.a[0].sp, x_speed + 768 * 256);
    w->cg_type = 1;
    Player_catch(t);
    EXPECT_EQ(w->routine_no[3], 1);
    w->routine_no[3] = 2;
    w->cg_type = 0;
    w->xyz[1].disp.pos = 1;
    w->mvxy.a[1].sp = -4 * 0x10000;
    Player_catch(t);
    EXPECT_EQ(w->routine_no[3], 1);
    EXPECT_EQ(w->xyz[1].disp.pos, 0);
    // State 3 loads its row before it hands over at 7.
    SetUp();
    t->as = &leap;
    w->routine_no[2] = 3;
    frame_of_throw();
    w->cg_ctr = 50;
    w->cg_type = 7;
    Player_catch(t);
    EXPECT_EQ(w->mvxy.index, 3);
    EXPECT_EQ(w->mvxy.a[1].sp, 1024 * 256);
    EXPECT_EQ(w->routine_no[1], 0);
}

// Each throwing state played from an animation that carries its signals: a
// frame without the state's signal leaves the step (and what the signal
// would do) alone, a flight stays in its step while airborne and lands on the
// state's landing step, and a step the stream itself selects only animates.
// The victim, on frames without a catch entry, stays where it stands.
static s32 y_speed(const PLW *p) { return p->wu.mvxy.a[1].sp; }
static s32 x_position(const PLW *p) { return p->wu.xyz[0].disp.pos; }
static s32 y_position(const PLW *p) { return p->wu.xyz[1].disp.pos; }
static s32 combo_count(const PLW *) { return combo_type[1].total; }
static s32 state(const PLW *p) { return p->wu.routine_no[2]; }

TEST_F(Throws, ThrowingStatesTakeOnlyTheSignalsTheirFramesCarry) {
    const s32 ANY = INT32_MIN;
    enum { FRAME, FLIGHT };
    struct Beat {
        int kind;       // FRAME: one frame; FLIGHT: frames while the step holds (airborne)
        s16 step, group; // after the beat
        s32 probe;
    };
    const struct {
        const char *name;
        s16 state, anim, motion_row, x;
        s32 (*probe)(const PLW *);
        std::vector<Beat> beats;
    } rows[] = {
        {"3: motion only at 7", 3, ANIM_SIG_MOTION_THEN_STATE, 3, 200, y_speed,
         {{FRAME, 1, 2, 0}, {FRAME, 1, 2, 0}, {FRAME, 0, 0, 1024 * 256}}},
        {"4: step 1 waits for 20, the flight lands on step 1", 4, ANIM_SIG_LEAP, 3, 200, y_position,
         {{FRAME, 1, 2, 0}, {FRAME, 1, 2, 0}, {FRAME, 2, 2, 0}, {FLIGHT, 1, 2, 0}}},
        {"5: 22, 1, a flight without signals, 20 on the ground, step 3 from the stream", 5,
         ANIM_SIG_LEAP_AND_ADD, 3, 200, x_position,
         {{FRAME, 1, 2, 200},
          {FRAME, 1, 2, 200},
          {FRAME, 1, 2, 200},
          {FRAME, 2, 2, 200},
          {FLIGHT, 1, 2, 200},
          {FRAME, 1, 2, 200},
          {FRAME, 3, 2, 200},
          {FRAME, 0, 0, 200}}},
        {"6: 14 hits only at 20", 6, ANIM_SIG_COMBO, 3, 200, combo_count,
         {{FRAME, 1, 2, 0}, {FRAME, 1, 2, 0}, {FRAME, 1, 2, 14}}},
        {"7: waits for 30; outside the stage a hop lands before the count", 7, ANIM_SIG_RUN, 6, 900, y_position,
         {{FRAME, 1, 2, 0}, {FRAME, 1, 2, 0}, {FRAME, 3, 2, ANY}, {FLIGHT, 6, 2, 0}, {FRAME, 6, 2, 0}}},
        {"7: a long leap lands in step 4 without the wall", 7, ANIM_SIG_RUN, 5, 900, y_position,
         {{FRAME, 1, 2, 0}, {FRAME, 1, 2, 0}, {FRAME, 3, 2, ANY}, {FLIGHT, 4, 2, ANY}, {FLIGHT, 6, 2, 0}, {FRAME, 6, 2, 0}}},
        {"8: the extra attack only at 50", 8, ANIM_SIG_EXTRA, 3, 200, state,
         {{FRAME, 1, 2, 8}, {FRAME, 1, 2, 8}, {FRAME, 1, 4, 23}}},
    };
    for (const auto &r : rows) {
        SetUp();
        PLW *t = thrower(), *v = victim();
        WORK *w = &t->wu;
        AS as{r.state, 0, r.motion_row};
        t->as = &as;
        bg_w.bgw[1].l_limit2 = 0;
        bg_w.bgw[1].r_limit2 = 384;
        w->routine_no[2] = r.state;
        w->char_index = r.anim;
        w->xyz[0].disp.pos = r.x;
        w->mvxy.index = (u16)r.motion_row; // state 5 takes the cursor its attack left
        for (size_t b = 0; b < r.beats.size(); b++) {
            const Beat &beat = r.beats[b];
            const s16 before = w->routine_no[3];
            frame_of_throw();
            int airborne = 0;
            for (; beat.kind == FLIGHT && airborne < 80 && w->routine_no[3] == before; airborne++) {
                EXPECT_GT(w->xyz[1].disp.pos, 0) << r.name << ", beat " << b << ", frame " << airborne;
                frame_of_throw();
            }
            if (beat.kind == FLIGHT) {
                EXPECT_GT(airborne, 1) << r.name << ", beat " << b; // a flight, not a touch of the floor
            }
            EXPECT_EQ(w->routine_no[3], beat.step) << r.name << ", beat " << b;
            EXPECT_EQ(w->routine_no[1], beat.group) << r.name << ", beat " << b;
            if (beat.probe != ANY) {
                EXPECT_EQ(r.probe(t), beat.probe) << r.name << ", beat " << b;
            }
        }
        EXPECT_EQ(v->wu.xyz[0].disp.pos, 230) << r.name;
    }
}

// The thrower is drawn by its frame's mark just in front of the victim (mark
// 1) or behind it (the other marks); a frame without a mark, or a victim in
// thrown state 3, leaves it at its own priority.
TEST_F(Throws, ThrowerDrawnByItsFramesMark) {
    const struct {
        s16 anim, victim_state, next_z;
        u8 mark;
    } rows[] = {{ANIM_DRAWN_IN_FRONT, 1, 31, 1}, {ANIM_DRAWN_BEHIND, 1, 27, 2}, {0, 1, 20, 0},
                {ANIM_DRAWN_IN_FRONT, 3, 20, 1},   {ANIM_DRAWN_BEHIND, 3, 20, 2}, {0, 3, 20, 0}};
    for (const auto &r : rows) {
        SetUp();
        PLW *t = thrower(), *v = victim();
        t->wu.char_index = r.anim;
        t->wu.my_priority = 20;
        v->wu.my_priority = 30;
        v->wu.routine_no[2] = r.victim_state;
        frame_of_throw();
        ASSERT_EQ(t->wu.cg_prio, r.mark) << r.anim;
        EXPECT_EQ(t->wu.next_z, r.next_z) << r.anim << " " << r.victim_state;
    }
}

TEST_F(Throws, RunningThrowOutsideTheStageSkipsItsRun) {
    for (s16 x : {200, 900}) {
        SetUp();
        PLW *t = thrower();
        bg_w.bgw[1].l_limit2 = 0;
        bg_w.bgw[1].r_limit2 = 384;
        t->wu.routine_no[2] = 7;
        t->wu.xyz[0].disp.pos = x;
        frame_of_throw();
        t->wu.cg_type = 30;
        t->wu.cg_ctr = 50;
        Player_catch(t);
        EXPECT_EQ(t->wu.routine_no[3], x == 200 ? 2 : 3) << x;
    }
}

// The whole running throw, both facings: at signal 30 the run's row, the
// run at 3 pixels a frame with the signal table while within 64 pixels of the
// stage limits, then the landing part and the leap's row; ten frames of the
// leap, the leap on until the victim is at the wall, which ends that frame
// at once, and the fall to the landing, where it only animates.
TEST_F(Throws, RunningThrowRunsToTheEdgeAndLeapsToTheWall) {
    const struct {
        s8 facing;
        s16 x;
    } rows[] = {{1, 400}, {0, -16}};
    for (const auto &r : rows) {
        SetUp();
        PLW *t = thrower(), *v = victim();
        WORK *w = &t->wu;
        AS run{7, 1, 5};
        t->as = &run;
        bg_w.bgw[1].l_limit2 = 0;
        bg_w.bgw[1].r_limit2 = 384;
        w->routine_no[2] = 7;
        w->char_index = 1;
        w->rl_flag = r.facing;
        w->xyz[0].disp.pos = r.x;
        frame_of_throw();
        ASSERT_EQ(w->routine_no[3], 1);
        EXPECT_EQ(w->dir_timer, 10);
        w->cg_type = 30;
        Player_catch(t);
        ASSERT_EQ(w->routine_no[3], 2) << (int)r.facing;
        EXPECT_EQ(w->mvxy.index, 6);
        const int along = r.facing ? 3 : -3;
        int frames = 0;
        for (; frames < 40 && w->routine_no[3] == 2; frames++) {
            s16 x = w->xyz[0].disp.pos;
            w->cg_type = frames == 3 ? 6 : 0; // the signal table runs while it runs
            Player_catch(t);
            if (w->routine_no[3] == 2) {
                EXPECT_EQ(w->xyz[0].disp.pos - x, along) << frames;
            } else {
                EXPECT_EQ(w->xyz[0].disp.pos, x) << frames; // the frame that leaves the range
            }
            if (frames == 3) {
                EXPECT_EQ(w->rl_flag, r.facing == 0) << (int)r.facing;
                w->rl_flag = r.facing;
            }
        }
        EXPECT_EQ(frames, 18) << (int)r.facing; // 17 moves take it past 448 (or below -64)
        ASSERT_EQ(w->routine_no[3], 3);
        EXPECT_EQ(w->cg_rival, 20) << (int)r.facing; // the landing part
        EXPECT_EQ(w->mvxy.index, 7);
        EXPECT_EQ(w->mvxy.a[1].sp, 1024 * 256);
        for (frames = 0; frames < 20 && w->routine_no[3] == 3; frames++) Player_catch(t);
        EXPECT_EQ(frames, 10);
        ASSERT_EQ(w->routine_no[3], 4);
        v->micchaku_flag = 0;
        Player_catch(t);
        Player_catch(t);
        EXPECT_EQ(w->routine_no[3], 4);
        v->micchaku_flag = 1;
        Player_catch(t);
        EXPECT_EQ(w->routine_no[3], 5);
        for (frames = 0; frames < 60 && w->routine_no[3] == 5; frames++) Player_catch(t);
        ASSERT_EQ(w->routine_no[3], 6);
        EXPECT_EQ(w->xyz[1].disp.pos, 0);
        s16 x = w->xyz[0].disp.pos;
        Player_catch(t);
        EXPECT_EQ(w->xyz[0].disp.pos, x);
        EXPECT_EQ(w->routine_no[3], 6);
    }
}

// Every damage state 12-31 a thrown victim can be released into sets its
// motion up by its group: 12/13 the hit step row and the element, 14/15/21/
// 22/27 the knock-back with the vertical motion stopped, 16/19/30 a flight
// from the floor, 17/28 a flight from the height it was let go at, 18 the
// same plus the element, 20/23/26/31 the knock-back alone, 24 state 0 step 1,
// 25/29 nothing. One release per state, compared within its group.
TEST_F(Throws, EveryReleaseStateSetsUpItsGroupsMotion) {
    struct Outcome {
        s32 ax, dx, ay, dy;
        s16 kx, ky;
        u16 index;
        s16 state, step;
        int colour;
    };
    Outcome out[32] = {};
    const s16 butt_type = 1;
    for (s16 s = 12; s <= 31; s++) {
        SetUp();
        effect_work_init();
        PLW *t = thrower(), *v = victim();
        frame_of_throw();
        t->wu.att.reaction = 90;
        v->wu.cmmd = UNK11{0, 1, s, 2};
        v->wu.xyz[1].disp.pos = 30;
        v->wu.dm_attribute = 1;
        v->wu.dm_impact = 13;
        v->wu.dm_butt_type = butt_type;
        MVXY &m = v->wu.mvxy;
        m.a[0].sp = 0x1111;
        m.d[0].sp = 0x2222;
        m.a[1].sp = 0x3333;
        m.d[1].sp = 0x4444;
        m.kop[0] = 5;
        m.kop[1] = 6;
        m.index = 0x7777;
        v->wu.cg_type = 9;
        caught_cg_type_check(v, t);
        const int n = colour_works_of(v);
        out[s] = Outcome{m.a[0].sp, m.d[0].sp, m.a[1].sp,          m.d[1].sp,          m.kop[0], m.kop[1],
                         m.index,   v->wu.routine_no[2], v->wu.routine_no[3], n};
    }
    auto untouched = [](const Outcome &o) {
        return o.ax == 0x1111 && o.dx == 0x2222 && o.ay == 0x3333 && o.dy == 0x4444 && o.kx == 5 && o.ky == 6 &&
               o.index == 0x7777;
    };
    auto same_x = [](const Outcome &a, const Outcome &b) {
        return a.ax == b.ax && a.dx == b.dx && a.kx == b.kx && a.index == b.index;
    };
    const Outcome &kb = out[20];
    EXPECT_EQ(kb.index, butt_type);
    EXPECT_FALSE(untouched(kb));
    for (s16 s : {20, 23, 26, 31}) {
        const Outcome &o = out[s];
        EXPECT_TRUE(same_x(o, kb) && o.ay == kb.ay && o.dy == kb.dy && o.ky == kb.ky) << s;
        EXPECT_EQ(o.colour, 0) << s;
    }
    for (s16 s : {14, 15, 21, 22, 27}) {
        const Outcome &o = out[s];
        EXPECT_TRUE(same_x(o, kb)) << s;
        EXPECT_EQ(o.ay, 0) << s;
        EXPECT_EQ(o.dy, 0) << s;
        EXPECT_EQ(o.ky, 0) << s;
        EXPECT_EQ(o.colour, 0) << s;
    }
    const Outcome &ground = out[16], &height = out[17];
    EXPECT_GT(ground.ay, 0);
    EXPECT_GT(height.ay, ground.ay); // let go 30 above the floor
    for (s16 s : {16, 19, 30}) {
        EXPECT_TRUE(same_x(out[s], kb)) << s;
        EXPECT_EQ(out[s].ay, ground.ay) << s;
        EXPECT_EQ(out[s].colour, 0) << s;
    }
    for (s16 s : {17, 28, 18}) {
        EXPECT_TRUE(same_x(out[s], kb)) << s;
        EXPECT_EQ(out[s].ay, height.ay) << s;
        EXPECT_EQ(out[s].colour, s == 18 ? 1 : 0) << s;
    }
    for (s16 s : {12, 13}) {
        EXPECT_TRUE(untouched(out[s])) << s;
        EXPECT_EQ(out[s].colour, 1) << s;
    }
    for (s16 s : {25, 29}) {
        EXPECT_TRUE(untouched(out[s])) << s;
        EXPECT_EQ(out[s].colour, 0) << s;
        EXPECT_EQ(out[s].state, s) << s;
    }
    EXPECT_TRUE(untouched(out[24]));
    EXPECT_EQ(out[24].state, 0);
    EXPECT_EQ(out[24].step, 1);
}

} // namespace
