// The damage routine: vitality, knock-out and stun on the first frame, the
// reaction code to its state, the guard, hit-stun and stun states, and one
// hit from the hit check to the end of the reaction.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "CALDIR.h"
#include "CHARSET.h"
#include "CMD_MAIN.h"
#include "bg.h"
#include "cmb_win.h"
#include "EFFECT.h"
#include "Game.h"
#include "HITCHECK.h"
#include "Manage.h"
#include "PLCNT.h"
#include "PLMAIN.h"
#include "PLPDM.h"
#include "PLS01.h"
#include "PLS02.h"
#include "PLS00.h"
#include "PLS03.h"
#include "PulPul.h"
#include "SysDir.h"
#include "fight_setup.h"
#include "menu.h"
#include "sc_sub.h"
#include "tests/support/ks_test_run.h"

namespace {

// The minimal fight set with every air reaction animation (set 6) present.
ks_fix_chardata damage_set() {
    ks_fix_chardata cd = ks_fix_minimal_fight_set();
    for (int t : {2, 3, 4, 6, 7, 8, 9}) {
        cd.anim[t].streams = cd.anim[1].streams; // with a pause point
        cd.anim[t].anims.assign(40, 0);
    }
    return cd;
}

// The same set with two knock-back types that fly: 2 pixels a frame along,
// falling with a quarter pixel a frame per frame, in every weight class.
ks_fix_chardata knock_back_set() {
    ks_fix_chardata cd = damage_set();
    std::array<int16_t, 24> row{};
    for (int c = 0; c < 4; c++) {
        row[c * 6 + 0] = 512;
        row[c * 6 + 4] = -64;
    }
    cd.prot = {row, row};
    return cd;
}

// Animation `anim` of table `koc`, added to the set: the frames given, the
// landing point at frame `landing` (1-based, 0 none), the last frame held.
void put_anim(ks_fix_chardata &cd, int koc, int anim, std::vector<ks_fix_cd_entry> frames, int16_t landing = 0) {
    ks_fix_cd_table &t = cd.anim[ks_fix_cd_file_index(koc)];
    ks_fix_cd_stream s;
    if (landing) s.entries.push_back(ks_fix_cd_O(16, (int16_t)koc, (int16_t)anim, (int16_t)(landing + 1)));
    for (const ks_fix_cd_entry &e : frames) s.entries.push_back(e);
    s.entries.push_back(ks_fix_cd_O(2, 0, 0, (int16_t)s.entries.size()));
    if (t.anims.size() <= (size_t)anim) t.anims.resize((size_t)anim + 1, 0);
    t.anims[(size_t)anim] = (int)t.streams.size();
    t.streams.push_back(s);
}

class DamageStates : public ::testing::Test {
  protected:
    virtual ks_fix_chardata chardata() { return damage_set(); }
    void SetUp() override {
        ASSERT_TRUE(fight_setup(chardata()));
        round_slow_flag = 0;
        pcon_dp_flag = 0;
        for (int i = 0; i < 2; i++) {
            plw[i].wu.target_adrs = &plw[1 - i].wu;
            plw[i].wu.xyz[0].disp.pos = (s16)(200 + 60 * i);
            plw[i].cp = &wcp[i];
            memset(&piyori_type[i], 0, sizeof piyori_type[i]);
            piyori_type[i].genkai = 60;
        }
        memset(wcp, 0, sizeof wcp);
        set_char_move_init(&plw[0].wu, 0, KS_FIX_CD_STAND);
        set_char_move_init(&plw[1].wu, 0, KS_FIX_CD_STAND);
        victim()->wu.dmg_adrs = &plw[0].wu;
        victim()->wu.vital_new = victim()->wu.vital_old = 100;
    }
    static PLW *victim() { return &plw[1]; }
    // A new reaction of code `code` on the victim.
    static void react(s16 code) {
        WORK *w = &victim()->wu;
        w->routine_no[1] = 1;
        w->routine_no[2] = code;
        w->routine_no[3] = 0;
    }
};

TEST_F(DamageStates, VitalityAndKnockOut) {
    const struct {
        s16 vital, dm_vital, guard_success;
        s8 no_death;
        s16 vital_after;
        s8 dead, chip;
    } cases[] = {
        // dm_guard_success: -1 a plain hit, a guard state (4-7) a broken guard.
        {10, 11, -1, 0, 0, 0, 0},  // overkill of 1 leaves 0
        {10, 12, -1, 0, 0, 0, 0},  // and of 2
        {10, 13, -1, 0, -1, 1, 0}, // 3 knocks out, not by chip
        {0, 1, -1, 0, -1, 1, 0},   // already at 0: no second rescue
        {10, 11, 5, 0, -1, 1, 1},  // a broken guard knocks out: chip death
        {10, 12, 7, 0, -1, 1, 1},
        {10, 50, -1, 1, 0, 0, 0},  // an attack that may not kill
        {10, 50, 5, 1, 0, 0, 0},
        {10, 10, -1, 0, 0, 0, 0},
        {10, 4, -1, 0, 6, 0, 0},
    };
    for (auto &c : cases) {
        SetUp();
        PLW *p = victim();
        p->wu.vital_new = p->wu.vital_old = c.vital;
        p->wu.dm_vital = c.dm_vital;
        p->wu.dm_guard_success = c.guard_success;
        p->wu.dm_nodeathattack = c.no_death;
        p->wu.dm_piyo = 5;
        p->wu.dm_ten_ix = 6;
        memset(Score, 0, sizeof Score);
        react(32);
        subtract_dm_vital(p);
        // The hit scores for the one that struck, never for the one struck.
        EXPECT_EQ(Score[0][2], 1000u) << c.dm_vital;
        EXPECT_EQ(Score[1][2], 0u) << c.dm_vital;
        EXPECT_EQ(p->wu.vital_new, c.vital_after) << c.dm_vital << " " << c.guard_success;
        EXPECT_EQ(p->dead_flag, c.dead) << c.dm_vital;
        EXPECT_EQ(p->kezurijini_flag, c.chip) << c.dm_vital;
        EXPECT_EQ(round_slow_flag, c.dead) << c.dm_vital;
        // A knock-out takes no stun.
        EXPECT_EQ(piyori_type[1].now.quantity.h, c.dead ? 0 : 5) << c.dm_vital;
        EXPECT_EQ(p->wu.dm_vital, 0);
        EXPECT_EQ(p->wu.dm_piyo, 0);
    }
}

TEST_F(DamageStates, KnockedOutFighterTakesNoMoreDamage) {
    PLW *p = victim();
    p->dead_flag = 1;
    p->wu.vital_new = -1;
    p->wu.dm_vital = 30;
    p->wu.dm_piyo = 30;
    subtract_dm_vital(p);
    EXPECT_EQ(p->wu.vital_new, -1);
    EXPECT_EQ(piyori_type[1].now.quantity.h, 0);
}

TEST_F(DamageStates, NoDamageOptionStillStuns) {
    PLW *p = victim();
    omop_vital_ix[1] = 5;
    p->wu.dm_vital = 30;
    p->wu.dm_piyo = 7;
    react(32);
    subtract_dm_vital(p);
    EXPECT_EQ(p->wu.vital_new, 100);
    EXPECT_EQ(piyori_type[1].now.quantity.h, 7);
    omop_vital_ix[1] = 1;
}

TEST_F(DamageStates, StunReachesItsLimit) {
    PLW *p = victim();
    PiyoriType *py = &piyori_type[1];
    py->now.quantity.h = 50;
    py->now.quantity.l = 9;
    p->wu.dm_piyo = 10;
    react(32);
    subtract_dm_vital(p);
    EXPECT_EQ(py->flag, 1);
    EXPECT_EQ(py->now.timer, 0);
    // Already stunned: no more stun.
    p->wu.dm_piyo = 10;
    subtract_dm_vital(p);
    EXPECT_EQ(py->now.timer, 0);
}

TEST_F(DamageStates, ReactionCodesToStates) {
    const struct {
        s16 code;
        s8 dead;
        s16 attlv;
        s16 state;
        s16 entry;
    } cases[] = {
        {32, 0, 0, 12, 32}, {5, 0, 0, 5, 5},      {12, 0, 0, 2, 12},  {19, 0, 0, 25, 19},
        {32, 1, 0, 24, 17}, {32, 1, 1, 18, 100}, {32, 1, 5, 18, 100}, // level 5 reads column 3
        {34, 1, 2, 19, 94}, {42, 1, 0, 18, 103}, {16, 1, 0, 0, 16},   {70, 1, 2, 27, 70},
        {115, 0, 0, 0, 0},  {200, 0, 0, 0, 0},   {-3, 0, 0, 0, 0},    {200, 1, 0, 0, 0},
        // A knocked-out fighter whose converted code is a knock-back of its
        // own (20-87, not 70) takes the ground class of its flight; a
        // fighter standing still falls in the class of code 91.
        {36, 1, 1, 18, 91}, {65, 1, 2, 18, 91}, {39, 1, 3, 18, 91}, {36, 0, 1, 12, 36},
    };
    for (auto &c : cases) {
        SetUp();
        PLW *p = victim();
        p->dead_flag = c.dead;
        p->wu.dm_attlv = c.attlv;
        react(c.code);
        get_damage_reaction_data(p);
        EXPECT_EQ(p->wu.routine_no[2], c.state) << c.code << " " << (int)c.dead << " " << c.attlv;
        EXPECT_EQ(p->as, &dm_reaction_table[c.entry]) << c.code;
    }
}

// Effects of kind `id` working for the victim.
int effects_of(s16 id) { return effects_working_for(id, &plw[1].wu); }

// A hit with an element (1 fire, 2 thunder, 3 ice) starts the element
// colour on the fighter (effect 139) except for thunder, in the hit stun and
// in the air knock-back alike; a plain hit starts none. (The element's
// pieces hang on the fighter's body boxes, which this set does not give.)
TEST_F(DamageStates, ElementHitsStartTheirColour) {
    const struct {
        s16 code;
        u8 attribute;
        int colour;
    } rows[] = {{32, 1, 1}, {32, 2, 0}, {32, 3, 1}, {32, 0, 0}, {90, 1, 1}, {90, 2, 0}};
    for (const auto &r : rows) {
        SetUp();
        effect_work_init();
        PLW *p = victim();
        p->wu.dm_attribute = r.attribute;
        react(r.code);
        Player_damage(p);
        EXPECT_EQ(effects_of(139), r.colour) << r.code << " " << (int)r.attribute;
    }
}

TEST_F(DamageStates, KnockBackCodeOfTheOpponent) {
    PLW *p = victim();
    piyori_type[1].flag = 1;
    react(88);
    u16 expect = check_buttobi_type(p);
    if (expect == 88) expect = 91; // stunned
    get_damage_reaction_data(p);
    EXPECT_EQ(p->as, &dm_reaction_table[expect]);
}

// Hit stun animations 9 and 10 of set 1 (code 32 at levels 1 and 2) are
// crouching postures (32); 8 and 11 stand.
class CrouchedHitStun : public DamageStates {
  protected:
    ks_fix_chardata chardata() override {
        ks_fix_chardata cd = damage_set();
        ks_fix_cd_table &t = cd.anim[ks_fix_cd_file_index(1)];
        ks_fix_cd_stream crouched = t.streams[(size_t)t.anims[8]];
        crouched.pat_status = 32;
        t.anims[9] = t.anims[10] = (int)t.streams.size();
        t.streams.push_back(crouched);
        return cd;
    }
};

// The hit stun lasts by posture and by the attack: a jump attack's row
// before the crouching row, the standing row else.
TEST_F(CrouchedHitStun, HitStunLengthByPostureAndAttack) {
    const struct {
        s8 jump_attack;
        s16 attlv, length;
    } rows[] = {{0, 0, 8}, {0, 1, 13}, {0, 2, 18}, {1, 1, 11}, {0, 3, 32}, {1, 3, 18}};
    for (const auto &r : rows) {
        SetUp();
        PLW *p = victim();
        p->wu.dm_jump_att_flag = r.jump_attack;
        p->wu.dm_attlv = r.attlv;
        react(32);
        Player_damage(p);
        Player_damage(p);
        EXPECT_EQ(p->wu.pat_status, r.attlv == 1 || r.attlv == 2 ? 32 : 0);
        EXPECT_EQ(p->wu.routine_no[3], 2);
        EXPECT_EQ(p->wu.cmwk[14], r.length) << (int)r.jump_attack << " " << r.attlv;
    }
}

// In training the hit on the fighter that is not the trained one is
// recorded for the damage display; the trained fighter's own hits, and hits
// outside training, are not.
TEST_F(DamageStates, TrainingRecordsTheHitOfTheOtherFighter) {
    const u8 mode_before = Mode_Type, id_before = Training_ID;
    const struct {
        u8 mode, trained;
        s16 recorded;
    } rows[] = {{3, 0, 30}, {3, 1, 0}, {1, 0, 0}};
    for (const auto &r : rows) {
        SetUp();
        memset(tr_data, 0, sizeof tr_data);
        Mode_Type = r.mode;
        Training_ID = r.trained;
        PLW *p = victim();
        p->wu.dm_vital = 30;
        react(32);
        subtract_dm_vital(p);
        EXPECT_EQ(p->wu.vital_new, 70);
        EXPECT_EQ(tr_data[1].damage, r.recorded) << (int)r.mode << " " << (int)r.trained;
        EXPECT_EQ(tr_data[0].damage, 0);
    }
    Mode_Type = mode_before;
    Training_ID = id_before;
}

// A new reaction opens the quick-stand window of 6 frames, closed at once
// when the hit's kind has a bit of 0x980; the window's earlier state goes.
TEST_F(DamageStates, QuickStandWindowOpensUnlessTheHitForbidsIt) {
    const struct {
        u16 koa;
        s16 window;
    } rows[] = {{0, 6}, {0x80, 0}, {0x100, 0}, {0x800, 0}, {0x980, 0}, {0x40, 6}, {0x200, 6}, {0x400, 6}};
    for (const auto &r : rows) {
        SetUp();
        PLW *p = victim();
        p->wu.dm_koa = r.koa;
        p->uot_cd_ok_flag = p->ukemi_success = 1;
        react(32);
        Player_damage(p);
        EXPECT_EQ(p->ukemi_ok_timer, r.window) << std::hex << r.koa;
        EXPECT_EQ(p->uot_cd_ok_flag, 0) << std::hex << r.koa;
        EXPECT_EQ(p->ukemi_success, 0) << std::hex << r.koa;
    }
}

// A hit from a projectile (an effect of id 13) counts by the projectile's
// kind: 1 for kinds 0-3 and 12-19, restarting the 800-frame count; other
// kinds and other effects leave the counter and its timer alone.
TEST_F(DamageStates, ProjectileHitsCountByKind) {
    const struct {
        u16 id;
        u8 kind;
        s16 count, timer;
    } rows[] = {{13, 0, 3, 800},  {13, 3, 3, 800},  {13, 4, 2, 50}, {13, 11, 2, 50},
                {13, 12, 3, 800}, {13, 19, 3, 800}, {13, 20, 2, 50}, {12, 0, 2, 50}};
    for (const auto &r : rows) {
        SetUp();
        PLW *p = victim();
        WORK_Other shot;
        memset(&shot, 0, sizeof shot);
        shot.wu.id = r.id;
        shot.wu.work_id = 2;
        shot.wu.charset_id = r.kind;
        p->wu.dmg_adrs = &shot.wu;
        p->bullet_hcnt = 2;
        p->bhcnt_timer = 50;
        react(32);
        Player_damage(p);
        EXPECT_EQ(p->bullet_hcnt, r.count) << r.id << " " << (int)r.kind;
        EXPECT_EQ(p->bhcnt_timer, r.timer) << r.id << " " << (int)r.kind;
        p->wu.dmg_adrs = nullptr;
    }
}

TEST_F(DamageStates, StopMovesTowardZero) {
    const s16 cases[][2] = {{5, 4}, {-5, -4}, {0, 0}};
    for (auto &c : cases) {
        SetUp();
        victim()->wu.dm_stop = c[0];
        react(32);
        get_damage_reaction_data(victim());
        EXPECT_EQ(victim()->wu.dm_stop, c[1]);
    }
}

TEST_F(DamageStates, CounterMoveTakesTheHit) {
    PLW *p = victim();
    WORK *a = &plw[0].wu;
    p->atemi_flag = 2;
    p->wu.cmmd = UNK11{0, 0, KS_FIX_CD_STAND, 3};
    p->wu.cmms = p->wu.cmmd;
    p->wu.att.hs_you = -7;
    p->wu.dm_vital = 40;
    a->dm_stop = 5;
    react(32);
    Player_damage(p);
    EXPECT_EQ(p->wu.routine_no[1], 0);
    EXPECT_EQ(p->wu.routine_no[2], KS_FIX_CD_STAND);
    EXPECT_EQ(p->wu.routine_no[3], 3);
    EXPECT_EQ(p->atemi_flag, 0); // no state routine ran this frame
    EXPECT_EQ(p->wu.vital_new, 100);
    EXPECT_EQ(a->hit_stop, -7);
    EXPECT_EQ(a->hit_quake, 3); // the magnitude's half, never negative
    EXPECT_EQ(a->dm_stop, 0);
    // A counter move of kind 1 takes the damage first and then the hit,
    // unless the fighter is stunned: then it reacts to the code as usual.
    for (s8 stunned : {0, 1}) {
        SetUp();
        p->atemi_flag = 1;
        piyori_type[1].flag = stunned;
        p->wu.cmmd = UNK11{0, 0, KS_FIX_CD_STAND, 3};
        p->wu.cmms = p->wu.cmmd;
        p->wu.dm_vital = 40;
        react(32);
        Player_damage(p);
        EXPECT_EQ(p->wu.vital_new, 60) << (int)stunned;
        EXPECT_EQ(p->atemi_flag, 0) << (int)stunned;
        EXPECT_EQ(p->wu.routine_no[1], stunned ? 1 : 0) << (int)stunned;
        EXPECT_EQ(p->wu.routine_no[2], stunned ? 12 : KS_FIX_CD_STAND) << (int)stunned;
        EXPECT_EQ(p->wu.routine_no[3], stunned ? 1 : 3) << (int)stunned;
    }
}

static void bad_state(void *) {
    fight_setup();
    plw[1].wu.routine_no[1] = 1;
    plw[1].wu.routine_no[2] = 40;
    plw[1].wu.routine_no[3] = 1;
    Player_damage(&plw[1]);
}

TEST_F(DamageStates, StateOutsideTheTableStops) {
    ks_run_result r = ks_test_child(bad_state, nullptr);
    EXPECT_EQ(r.exited, 1);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("damage state outside 0-31"), std::string::npos) << r.err;
}

TEST_F(DamageStates, GroundGuardSlidesAndPauses) {
    PLW *p = victim();
    p->wu.dm_rl = 1;
    p->wu.dm_attlv = 0;
    p->wu.dm_impact = 0; // step row 1: 32 pixels
    p->wu.dm_quake = 3;
    react(5);
    s16 x0 = p->wu.xyz[0].disp.pos;
    Player_damage(p);
    EXPECT_EQ(p->wu.rl_flag, 0);
    EXPECT_EQ(p->wu.now_koc, 1);
    EXPECT_EQ(p->wu.char_index, 1);
    EXPECT_EQ(p->guard_chuu, 2);
    EXPECT_EQ(p->guard_flag, 0);
    EXPECT_EQ(p->dm_hos_flag, 1);
    Player_damage(p);
    EXPECT_EQ(p->wu.routine_no[3], 2);
    EXPECT_EQ(p->wu.cmwk[14], 8);
    EXPECT_EQ(p->wu.xyz[0].disp.pos, x0 + 3);
    int frames = 0;
    while (p->wu.routine_no[3] == 2 && frames < 40) {
        Player_damage(p);
        frames++;
    }
    EXPECT_EQ(frames, 8);
    EXPECT_EQ(p->wu.xyz[0].disp.pos, x0 + 32);
    while (p->wu.cg_type != 255 && frames < 60) {
        Player_damage(p);
        frames++;
    }
    EXPECT_EQ(p->wu.cg_type, 255);
}

// The guard's quake is softened on its first frame: 4 below 8, else half.
TEST_F(DamageStates, GuardQuakeSoftened) {
    const s16 rows[][2] = {{3, 4}, {7, 4}, {8, 4}, {12, 6}, {21, 10}};
    for (const auto &r : rows) {
        SetUp();
        PLW *p = victim();
        p->wu.dm_quake = r[0];
        react(5);
        Player_damage(p);
        EXPECT_EQ(p->wu.hit_quake, r[1]) << r[0];
    }
}

// The dust of a slide by the absolute sum of the steps left in its row:
// none below 32, then kinds 0 (32-47), 1 (48-63), 2 (64-79) and 3.
TEST_F(DamageStates, SlideDustByTheStepsLeft) {
    const struct {
        int row, taken;
        int kind; // -1 none
    } rows[] = {{14, 0, -1}, {1, 0, 0},  {61, 0, 0}, {37, 0, 1}, {37, 1, -1},
                {13, 3, 2},  {13, 1, 3}, {13, 0, 3}, {59, 0, 3}};
    for (const auto &r : rows) {
        SetUp();
        effect_work_init();
        PLW *p = victim();
        p->dm_step_tbl = (s8 *)_dm_step_data[r.row];
        for (int i = 0; i < r.taken; i++) add_dm_step_tbl(p);
        setup_smoke_type(p);
        int n = 0, kind = -1;
        for (int i = 0; i < 128; i++) {
            const WORK_Other *e = (const WORK_Other *)EFFECT_SLOT(i);
            if (e->wu.be_flag && e->wu.id == 166 && e->my_master == &p->wu) {
                n++;
                kind = e->wu.type;
            }
        }
        EXPECT_EQ(n, r.kind < 0 ? 0 : 1) << r.row << " " << r.taken;
        EXPECT_EQ(kind, r.kind) << r.row << " " << r.taken;
    }
}

// The push flag: only a hit from a fighter sets it, not one from an
// effect, and not while the opponent is fighter 0 in its animation 59 of
// set 5. In the air the opponent must also be nearer than 81 pixels, or at
// most 128 while the fighter rises.
TEST_F(DamageStates, PushFlagNeedsAFighterNearEnough) {
    const struct {
        const char *what;
        bool from_effect;
        s16 fighter, koc, anim;
        s16 distance;
        s32 vy;
        s8 ground, air;
    } rows[] = {
        {"a fighter's hit", false, 0, 0, 0, 60, 0, 1, 1},
        {"an effect's hit", true, 0, 0, 0, 60, 0, 0, 0},
        {"fighter 0 in 59 of set 5", false, 0, 5, 59, 60, 0, 0, 0},
        {"fighter 0 in 58 of set 5", false, 0, 5, 58, 60, 0, 1, 1},
        {"fighter 1 in 59 of set 5", false, 1, 5, 59, 60, 0, 1, 1},
        {"80 pixels, falling", false, 0, 0, 0, 80, 0, 1, 1},
        {"81 pixels, falling", false, 0, 0, 0, 81, 0, 1, 0},
        {"128 pixels, rising", false, 0, 0, 0, 128, 0x10000, 1, 1},
        {"129 pixels, rising", false, 0, 0, 0, 129, 0x10000, 1, 0},
    };
    for (const auto &r : rows) {
        SetUp();
        PLW *p = victim(), *em = &plw[0];
        WORK_Other shot;
        memset(&shot, 0, sizeof shot);
        shot.wu.work_id = 2;
        p->wu.dmg_adrs = r.from_effect ? &shot.wu : &em->wu;
        em->player_number = r.fighter;
        em->wu.now_koc = r.koc;
        em->wu.char_index = r.anim;
        p->wu.xyz[0].disp.pos = (s16)(em->wu.xyz[0].disp.pos + r.distance);
        p->wu.mvxy.a[1].sp = r.vy;
        p->dm_hos_flag = 0;
        set_dm_hos_flag_grd(p);
        EXPECT_EQ(p->dm_hos_flag, r.ground) << r.what;
        p->dm_hos_flag = 0;
        set_dm_hos_flag_sky(p);
        EXPECT_EQ(p->dm_hos_flag, r.air) << r.what;
        p->wu.dmg_adrs = &plw[0].wu;
    }
}

// An air guard begun low, or below 12 pixels with a forecast landing 3 frames
// ahead, turns into ground guard 5 at once. The falling rows are at level 0,
// where the guard keeps 60 % of the entry's fall as its y speed.
TEST_F(DamageStates, LowAirGuardBecomesGroundGuard) {
    const struct {
        const char *what;
        s16 height;
        s32 entry;
        bool ground;
    } rows[] = {{"at 7, not rising", 7, 0, true},
                {"at 10, falling fast: forecast below 1", 10, -0x60000, true},
                {"at 11, falling fast: forecast below 1", 11, -0x60000, true},
                {"at 11, falling slowly: forecast above the floor", 11, -0x8000, false},
                {"at 12, falling faster: no forecast from this height", 12, -0x80000, false}};
    for (const auto &r : rows) {
        SetUp();
        PLW *p = victim();
        WORK *w = &p->wu;
        w->dm_attlv = 0;
        w->xyz[1].disp.pos = r.height;
        w->mvxy.a[1].sp = r.entry;
        WORK set = *w;
        setup_butt_own_data(&set);
        // The rows assume a flight that does not rise faster than it falls.
        ASSERT_LE(set.mvxy.d[1].sp, 0) << r.what;
        ASSERT_GT(set.mvxy.d[1].sp, -0x10000) << r.what;
        react(7);
        Player_damage(p);
        if (r.ground) {
            EXPECT_EQ(w->routine_no[2], 5) << r.what;
            EXPECT_EQ(w->routine_no[3], 1) << r.what;
            EXPECT_EQ(p->as, &dm_reaction_table[5]) << r.what;
            EXPECT_EQ(w->xyz[1].disp.pos, 0) << r.what;
        } else {
            EXPECT_EQ(w->routine_no[2], 7) << r.what;
            EXPECT_EQ(w->routine_no[3], 1) << r.what;
            EXPECT_EQ(w->xyz[1].disp.pos, r.height) << r.what;
        }
    }
}

TEST_F(DamageStates, StepRowsEndAndLargeImpactsDoNotSlide) {
    PLW *p = victim();
    p->dm_step_tbl = (s8 *)_dm_step_data[59];
    s32 sum = 0;
    for (int i = 0; i < 33; i++) sum += add_dm_step_tbl(p);
    EXPECT_EQ(sum, 144);
    EXPECT_EQ(add_dm_step_tbl(p), 0);
    // Impacts past the selectors keep the fighter in place.
    p->wu.dm_impact = 64;
    react(32);
    s16 x0 = p->wu.xyz[0].disp.pos;
    for (int f = 0; f < 20; f++) Player_damage(p);
    EXPECT_EQ(p->wu.xyz[0].disp.pos, x0);
}

TEST_F(DamageStates, StunShortensWithMashing) {
    const struct {
        s16 lgp, settled, drop;
    } cases[] = {{8, 0, 4}, {14, 0, 7}, {0, 0, 0}};
    for (auto &c : cases) {
        SetUp();
        PLW *p = victim();
        p->kizetsu_kow = 0;
        react(19);
        Player_damage(p);
        EXPECT_EQ(p->wu.routine_no[2], 25);
        s16 t = piyori_type[1].time;
        EXPECT_TRUE(t == 150 || t == 130 || t == 110 || t == 90) << t;
        wcp[1].lgp = c.lgp;
        Player_damage(p);
        EXPECT_EQ(piyori_type[1].time, t - c.drop) << c.lgp;
    }
    // A settled round cuts the stun to 48 frames.
    pcon_dp_flag = 1;
    wcp[1].lgp = 2;
    Player_damage(victim());
    EXPECT_EQ(piyori_type[1].time, 47);
    // A stun already at most 48 frames is not lengthened back to 48.
    Player_damage(victim());
    EXPECT_EQ(piyori_type[1].time, 46);
    pcon_dp_flag = 0;
}

// A stunned fighter whose vitality has gone below 0 collapses, unless the
// round is settled and it is the winner, which only drops to 0.
TEST_F(DamageStates, StunnedFighterCollapsesWhenItsVitalityRunsOut) {
    const s8 winner_before = Winner_id;
    const u8 conclusion_before = Conclusion_Type;
    for (s8 settled_winner : {0, 1}) {
        SetUp();
        PLW *p = victim();
        react(19);
        Player_damage(p);
        ASSERT_EQ(p->wu.routine_no[2], 25);
        p->wu.vital_new = -2;
        pcon_dp_flag = settled_winner;
        Conclusion_Type = 0;
        Winner_id = (s8)p->wu.id;
        Player_damage(p);
        EXPECT_EQ(p->wu.routine_no[2], settled_winner ? 25 : 0) << (int)settled_winner;
        EXPECT_EQ(p->wu.vital_new, settled_winner ? 0 : -2) << (int)settled_winner;
        if (!settled_winner) {
            EXPECT_EQ(p->wu.routine_no[3], 1);
            EXPECT_EQ(p->wu.char_index, 73);
        }
    }
    pcon_dp_flag = 0;
    Winner_id = winner_before;
    Conclusion_Type = conclusion_before;
}

// State 24: a hit on slot 2 or 3 plays animation 69 and keeps the juggle
// counters; any other slot plays 68 and clears them.
TEST_F(DamageStates, SmallReactionBySlotStruck) {
    for (s16 slot : {0, 1, 2, 3, 4}) {
        SetUp();
        PLW *p = victim();
        p->dm_point = slot;
        p->zuru_timer = 5;
        p->zuru_ix_counter = 2;
        react(17);
        Player_damage(p);
        ASSERT_EQ(p->wu.routine_no[2], 24);
        const bool trunk = slot == 2 || slot == 3;
        EXPECT_EQ(p->wu.char_index, trunk ? 69 : 68) << slot;
        EXPECT_EQ(p->zuru_timer, trunk ? 5 : 0) << slot;
        EXPECT_EQ(p->zuru_ix_counter, trunk ? 2 : 0) << slot;
    }
}

// The stun animation (70) with a sound on its second frame.
class StunSound : public DamageStates {
  protected:
    ks_fix_chardata chardata() override {
        ks_fix_chardata cd = damage_set();
        ks_fix_cd_entry sound = ks_fix_cd_A(0, 60, 1);
        sound.f.se = 5 << 4;
        put_anim(cd, 1, 70, {ks_fix_cd_A(0, 1, 1), sound});
        return cd;
    }
};

// A stun frame with a sound asks for vibration 48 and takes the sound off;
// frames without ask for nothing.
TEST_F(StunSound, SoundFrameOfTheStunVibrates) {
    PLW *p = victim();
    const u8 vib_before = vib_sel[1];
    vib_sel[1] = 1;
    memset(vib_req, 0, sizeof vib_req);
    wcp[1].lgp = 0;
    react(19);
    Player_damage(p);
    ASSERT_EQ(p->wu.routine_no[2], 25);
    const s16 slot = pulreq[48].prio & 1;
    EXPECT_EQ(vib_req[1][slot], 0);
    for (int f = 0; f < 3 && vib_req[1][slot] == 0; f++) Player_damage(p);
    EXPECT_EQ(vib_req[1][slot], 48);
    EXPECT_EQ(p->wu.cg_se, 0);
    vib_sel[1] = vib_before;
}

TEST_F(DamageStates, CollapseOutsideTheDamageRoutine) {
    PLW *p = victim();
    p->wu.vital_new = 0;
    EXPECT_EQ(setup_kuzureochi(p), 0);
    p->wu.vital_new = -1;
    p->wu.hit_stop = 5;
    EXPECT_EQ(setup_kuzureochi(p), 1);
    EXPECT_EQ(p->wu.routine_no[1], 1);
    EXPECT_EQ(p->wu.routine_no[2], 0);
    EXPECT_EQ(p->wu.routine_no[3], 1);
    EXPECT_EQ(p->wu.char_index, 73);
    EXPECT_EQ(p->wu.hit_stop, 0);
    // Once the round is settled the winner only drops to 0, unless the
    // round ended in the conclusion of type 1; the loser always collapses.
    const struct {
        s8 settled;
        u8 conclusion;
        bool winner, collapses;
    } rows[] = {{1, 0, true, false}, {1, 2, true, false}, {1, 1, true, true}, {1, 0, false, true}, {0, 0, true, true}};
    const s8 winner_before = Winner_id;
    const u8 conclusion_before = Conclusion_Type;
    for (const auto &r : rows) {
        SetUp();
        p->wu.vital_new = -3;
        p->wu.dm_quake = p->wu.hit_quake = p->wu.dm_stop = 4;
        p->zuru_timer = p->zuru_ix_counter = 3;
        pcon_dp_flag = r.settled;
        Conclusion_Type = r.conclusion;
        Winner_id = (s8)(r.winner ? p->wu.id : 1 - p->wu.id);
        const std::string what = std::to_string(r.settled) + " " + std::to_string(r.conclusion) + " " +
                                 std::to_string(r.winner);
        EXPECT_EQ(setup_kuzureochi(p), r.collapses ? 1 : 0) << what;
        EXPECT_EQ(p->wu.vital_new, r.collapses ? -3 : 0) << what;
        EXPECT_EQ(p->wu.routine_no[1], r.collapses ? 1 : 0) << what;
        EXPECT_EQ(p->wu.dm_quake + p->wu.hit_quake + p->wu.dm_stop, r.collapses ? 0 : 12) << what;
        EXPECT_EQ(p->zuru_timer + p->zuru_ix_counter, r.collapses ? 0 : 6) << what;
    }
    pcon_dp_flag = 0;
    Conclusion_Type = conclusion_before;
    Winner_id = winner_before;
}

TEST(DamageTables, StunTimeCounts) {
    const s16 want[3][4] = {{2, 3, 5, 6}, {4, 4, 4, 4}, {6, 5, 3, 2}};
    const s16 levels0[4] = {150, 130, 110, 90};
    const s16 levels5[4] = {270, 230, 190, 150};
    for (int s = 0; s < 4; s++) {
        int got0[4] = {}, got5[4] = {};
        for (int i = 0; i < 16; i++)
            for (int l = 0; l < 4; l++) {
                got0[l] += kizetsu_timer_table[0][s][i] == levels0[l];
                got5[l] += kizetsu_timer_table[5][s][i] == levels5[l];
            }
        for (int l = 0; l < 4; l++) {
            EXPECT_EQ(got0[l], want[s == 3 ? 2 : s][l]) << s << " " << l;
            EXPECT_EQ(got5[l], want[s == 3 ? 2 : s][l]) << s << " " << l;
        }
    }
}

TEST(DamageTables, StepRows) {
    auto sum = [](int r) {
        int t = 0;
        for (int i = 0; i < 32; i++) t += _dm_step_data[r][i] < 0 ? -_dm_step_data[r][i] : _dm_step_data[r][i];
        return t;
    };
    EXPECT_EQ(sum(0), 0);
    EXPECT_EQ(sum(1), 32);
    EXPECT_EQ(sum(13), 100);
    EXPECT_EQ(sum(59), 144);
    EXPECT_EQ(_dm_step_data[37][0], -26);
    // The rows the console's data fixes, entry by entry (zero after them).
    const struct {
        int row;
        std::vector<s8> steps;
    } fixed[] = {
        {0, {}},
        {1, {3, 5, 6, 7, 6, 4, 1}},
        {13, {12, 11, 10, 10, 9, 9, 7, 6, 6, 5, 4, 3, 3, 2, 2, 1}},
        {14, {1, 1, 1}},
        {37, {-26, -18, -12}},
        {59, {21, 17, 12, 11, 11, 10, 10, 9, 9, 8, 7, 6, 5, 4, 2, 1, 0, 0, 0, 1}},
        {61, {-11, -7, -4, -3, -2, -2, -1, -1, 1}},
    };
    for (const auto &f : fixed) {
        for (size_t i = 0; i < 32; i++) {
            EXPECT_EQ(_dm_step_data[f.row][i], i < f.steps.size() ? f.steps[i] : 0) << f.row << " " << i;
        }
    }
    // Row 59 slides farthest; most rows are over within 16 frames.
    int long_rows = 0;
    for (int r = 0; r < 64; r++) {
        if (r != 59) {
            EXPECT_LT(sum(r), sum(59)) << r;
        }
        for (int i = 16; i < 32; i++) {
            if (_dm_step_data[r][i] != 0) {
                long_rows++;
                break;
            }
        }
    }
    EXPECT_LT(long_rows, 32);
    for (int r = 2; r <= 13; r++) EXPECT_GT(sum(r), sum(r - 1)) << r;
    for (int r = 0; r < 64; r++) EXPECT_EQ(_dm_step_data[r][31], 0) << r;
    EXPECT_EQ(_select_hit_dsd[13][0], 36);
    EXPECT_EQ(_select_grd_dsd[63][6], 35);
    EXPECT_EQ(_select_grd_dsd[63][7], 0);
}

// One hit from the end-of-frame check to the end of the reaction, without
// player control.
TEST_F(DamageStates, OneHitEndToEnd) {
    PLW *a = &plw[0], *d = victim();
    d->wu.dmg_adrs = nullptr;
    // Vitality and power as the round start gives them, at the damage level
    // a credit starts with (100 %).
    Round_Level = 3;
    Max_vitality = 160;
    setup_vitality(&a->wu, 0);
    setup_vitality(&d->wu, 1);
    a->att_plus = d->def_plus = 8;
    set_char_move_init(&a->wu, 4, 0);
    for (int i = 0; i < 3; i++) char_move(&a->wu);
    ASSERT_EQ(a->wu.att_hit_ok, 1);
    EXPECT_EQ(a->wu.att.reaction, 32);
    EXPECT_EQ(a->wu.zu_flag, 0x80);
    clear_hit_queue();
    hit_push_request(&a->wu);
    hit_push_request(&d->wu);
    hit_check_main_process();
    ASSERT_EQ(d->wu.routine_no[1], 1);
    ASSERT_EQ(d->wu.routine_no[3], 0);
    EXPECT_EQ(d->wu.routine_no[2], 32);
    s16 damage = d->wu.dm_vital;
    EXPECT_GT(damage, 0);
    Player_damage(d);
    EXPECT_EQ(d->wu.routine_no[2], 12);
    EXPECT_EQ(d->wu.now_koc, 1);
    EXPECT_EQ(d->wu.char_index, 8);
    // Power 20 is 100 points; fighter 1's vitality unit (1710, so 32/342 of
    // them) takes 9 off the 160 of the gauge.
    EXPECT_EQ(d->wu.vital_new, 151);
    EXPECT_EQ(d->wu.vital_new, 160 - damage);
    EXPECT_EQ(d->wu.dm_vital, 0);
    int frames = 0;
    while (d->wu.cg_type != 255 && frames < 120) {
        Player_damage(d);
        frames++;
    }
    EXPECT_EQ(d->wu.cg_type, 255);
}

// A guard broken by a chip larger than the vitality left: the blow lands,
// the fighter's next frame knocks it out as a chip death, and the combo
// records never held the blow.
TEST_F(DamageStates, ChipDeathLeavesTheComboRecordsAlone) {
    PLW *a = &plw[0], *d = victim();
    memset(&combo_type[1], 0, sizeof combo_type[1]);
    memset(&remake_power[1], 0, sizeof remake_power[1]);
    d->cb = &combo_type[1];
    d->rp = &remake_power[1];
    d->guard_flag = 0;
    d->spmv_ng_flag = 0;
    d->py = nullptr;
    d->wu.routine_no[1] = 0;
    d->wu.vital_new = d->wu.vital_old = 11;
    d->wu.dm_vital = 100;
    a->spmv_ng_flag = 0x8000;
    a->spmv_ng_flag2 = 0;
    a->wu.att.guard = 0x10;
    a->wu.kezuri_pow = 8;
    a->wu.no_death_attack = 0;
    plef_at_vs_player_damage_union(&a->wu, d, 4);
    ASSERT_EQ(d->wu.routine_no[1], 1);
    ASSERT_NE(d->wu.dm_guard_success, -1);
    Player_damage(d);
    EXPECT_EQ(d->dead_flag, 1);
    EXPECT_EQ(d->kezurijini_flag, 1);
    EXPECT_EQ(combo_type[1].total, 0);
    EXPECT_EQ(remake_power[1].total, 0);
    d->cb = d->rp = nullptr;
}

// ---- Knock-backs -------------------------------------------------------------

TEST_F(DamageStates, QuickStandNeedsAllItsConditions) {
    const struct {
        u32 ng2;
        s8 success, dead, stunned;
        s16 vital;
        u8 settled;
        bool quick;
    } cases[] = {
        {0, 1, 0, 0, 50, 0, true},    {0x200, 1, 0, 0, 50, 0, false}, {0, 0, 0, 0, 50, 0, false},
        {0, 1, 1, 0, 50, 0, false},   {0, 1, 0, 1, 50, 0, false},     {0, 1, 0, 0, 0, 0, false},
        {0, 1, 0, 0, 50, 1, false},
    };
    for (auto &c : cases) {
        SetUp();
        PLW *p = victim();
        WORK *w = &p->wu;
        w->routine_no[2] = 14;
        w->routine_no[3] = 3;
        w->cg_type = 5;
        w->rl_flag = 1;
        w->rl_waza = 0;
        p->spmv_ng_flag2 = c.ng2;
        p->ukemi_success = c.success;
        p->dead_flag = c.dead;
        piyori_type[1].flag = c.stunned;
        w->vital_new = c.vital;
        pcon_dp_flag = c.settled;
        s32 x0 = w->xyz[0].cal;
        buttobi_chakuchi_cg_type_check(p);
        EXPECT_EQ(w->routine_no[2], c.quick ? 12 : 14) << c.ng2 << " " << (int)c.success;
        EXPECT_EQ(w->routine_no[3], c.quick ? 0 : 3);
        EXPECT_EQ(w->xyz[0].cal, x0 + 64 * 256); // every touch-down pushes on
        pcon_dp_flag = 0;
    }
    const s16 codes[4] = {13, 12, 12, 13};
    for (int f = 0; f < 4; f++) {
        SetUp();
        PLW *p = victim();
        p->wu.cg_type = 5;
        p->wu.rl_flag = (s8)(f >> 1);
        p->wu.rl_waza = (s8)(f & 1);
        p->ukemi_success = 1;
        buttobi_chakuchi_cg_type_check(p);
        EXPECT_EQ(p->wu.routine_no[2], codes[f]) << f;
    }
}

TEST_F(DamageStates, GroundKnockBackSlowsOnTouchDown) {
    const struct {
        s16 code, divisor;
    } cases[] = {{39, 4}, {65, 4}, {40, 2}, {66, 2}};
    for (auto &c : cases) {
        SetUp();
        PLW *p = victim();
        WORK *w = &p->wu;
        p->zuru_ix_counter = 9;
        react(c.code);
        Player_damage(p);
        EXPECT_EQ(w->dm_rl, 1); // the attacker faces right
        EXPECT_EQ(w->rl_flag, 0);
        EXPECT_EQ(p->zuru_ix_counter, 0);
        Player_damage(p); // the pause point
        w->mvxy.a[0].sp = 0x10000;
        w->mvxy.d[0].sp = 0;
        int frames = 0;
        while (w->routine_no[3] == 2 && frames < 60) {
            Player_damage(p);
            EXPECT_EQ(p->dm_hos_flag, 1);
            frames++;
        }
        EXPECT_EQ(w->routine_no[3], 3) << c.code;
        EXPECT_EQ(w->mvxy.a[0].sp, 0x10000 / c.divisor) << c.code;
        EXPECT_EQ(p->uot_cd_ok_flag, 1);
    }
}

TEST_F(DamageStates, SmallAirHitWhenTheOpponentIsOut) {
    PLW *p = victim();
    EXPECT_EQ(setup_kuuchuu_nmdm(p), 0);
    plw[0].dead_flag = 1;
    EXPECT_EQ(setup_kuuchuu_nmdm(p), 1);
    EXPECT_EQ(p->wu.routine_no[2], 17);
    EXPECT_EQ(p->wu.now_koc, 6);
    EXPECT_EQ(p->wu.char_index, 0);
    p->dead_flag = 1;
    p->wu.routine_no[2] = 18;
    EXPECT_EQ(setup_kuuchuu_nmdm(p), 0);
    EXPECT_EQ(p->wu.routine_no[2], 18);
}

TEST(DamageTables, KnockBackData) {
    EXPECT_EQ(_buttobi_add_y_table[19][2], 8);
    EXPECT_EQ(_buttobi_time_table[17][3], 72);
    EXPECT_EQ(_buttobi_time_table[34][0], 28);
    EXPECT_EQ((s16)exdm_ix_data[0][6][1], -6);
    EXPECT_EQ(exdm_ix_data[0][7][3], 964);
    EXPECT_EQ(exdm_ix_data[1][15][4], 19875);
    EXPECT_EQ(dm17_to_nm23_change[3], 103);
}

TEST_F(DamageStates, AirKnockBackSwitchesToSmallAirHitWhenTheOpponentIsOut) {
    for (s16 code : {90, 93, 111}) {
        SetUp();
        PLW *p = victim();
        plw[0].dead_flag = 1;
        react(code);
        Player_damage(p);
        EXPECT_EQ(p->zuru_ix_counter, 1) << code; // the juggle counter stepped
        EXPECT_EQ(p->wu.now_koc, 6);
        Player_damage(p);
        EXPECT_EQ(p->wu.routine_no[2], 17) << code;
    }
}

TEST_F(DamageStates, RunningHitLandsTurnedForFighterEight) {
    for (s16 fighter : {8, 0}) {
        SetUp();
        PLW *p = victim();
        p->player_number = fighter;
        p->move_power = 2;
        react(99);
        Player_damage(p);
        EXPECT_EQ(p->wu.routine_no[2], 26);
        EXPECT_EQ(p->wu.mvxy.a[0].sp, 0x18000); // three quarters of 2 pixels
        s8 facing = p->wu.rl_flag;
        int frames = 0;
        while (p->wu.routine_no[3] != 3 && frames < 200) {
            Player_damage(p);
            frames++;
        }
        ASSERT_EQ(p->wu.routine_no[3], 3) << fighter;
        EXPECT_EQ(p->wu.rl_flag, fighter == 8 ? 1 - facing : facing) << fighter;
        EXPECT_EQ(p->wu.mvxy.a[1].sp, 0);
    }
    // Three quarters of the running power: whole pixels held to 1-4, the
    // fraction kept.
    const struct {
        s16 power;
        s32 speed;
    } speeds[] = {{0, 0x10000}, {1, 0x1C000}, {2, 0x18000}, {6, 0x48000}, {7, 0x44000}, {8, 0x40000}};
    for (const auto &k : speeds) {
        SetUp();
        PLW *p = victim();
        p->move_power = k.power;
        react(99);
        Player_damage(p);
        EXPECT_EQ(p->wu.mvxy.a[0].sp, k.speed) << k.power;
        EXPECT_EQ(p->wu.mvxy.d[0].sp, 0) << k.power;
    }
}

// ---- Small air hit, holds, slam and bound ------------------------------------

class KnockBacks : public DamageStates {
  protected:
    ks_fix_chardata chardata() override { return knock_back_set(); }
    // Starts state `st` on the victim as reaction entry `entry` gives it.
    static void start_state(s16 st, s16 entry) {
        PLW *p = victim();
        p->as = &dm_reaction_table[entry];
        p->wu.routine_no[1] = 1;
        p->wu.routine_no[2] = st;
        p->wu.routine_no[3] = 0;
        plpdm_lv_00[st](p);
    }
    // Runs damage frames while `go` holds, at most `limit`; returns the count.
    template <class F> static int run_while(F go, int limit = 200) {
        int frames = 0;
        while (go() && frames < limit) {
            Player_damage(victim());
            frames++;
        }
        return frames;
    }
};

// Reaction animations with frame signals: the lifted reactions (set 1,
// animations 64 and 71) signal after two frames and land on a frame of type
// 64; the knock-down of code 70 (animation 60) steps through signals 2, 1
// and 5 one frame each.
class SignalledReactions : public KnockBacks {
  protected:
    ks_fix_chardata chardata() override {
        ks_fix_chardata cd = knock_back_set();
        for (int anim : {64, 71})
            put_anim(cd, 1, anim,
                     {ks_fix_cd_A(0, 2, 1), ks_fix_cd_A(1, 1, 1), ks_fix_cd_A(0, 60, 1), ks_fix_cd_A(64, 1, 1),
                      ks_fix_cd_A(0, 60, 1)},
                     4);
        put_anim(cd, 1, 60,
                 {ks_fix_cd_A(0, 1, 1), ks_fix_cd_A(2, 1, 1), ks_fix_cd_A(1, 1, 1), ks_fix_cd_A(5, 1, 1),
                  ks_fix_cd_A(0, 60, 1)});
        for (int row : {15, 19}) cd.mvxy[(size_t)row] = {2 * 256, 0, 0, 3 * 256, -256, 0};
        // After the touch-down of a ground (code 39, its frame of type 64) and
        // an air (code 89, its landing frame) knock-back: signals 2, 1 and 5.
        const std::vector<ks_fix_cd_entry> after = {ks_fix_cd_A(0, 1, 1), ks_fix_cd_A(2, 1, 1),
                                                    ks_fix_cd_A(1, 1, 1), ks_fix_cd_A(5, 1, 1),
                                                    ks_fix_cd_A(0, 60, 1)};
        std::vector<ks_fix_cd_entry> ground = {ks_fix_cd_A(0x82, 1, 1), ks_fix_cd_A(0, 2, 1), ks_fix_cd_A(64, 1, 1)};
        ground.insert(ground.end(), after.begin() + 1, after.end());
        put_anim(cd, 1, dm_reaction_table[39].char_ix, ground);
        std::vector<ks_fix_cd_entry> air = {ks_fix_cd_A(0x83, 1, 1), ks_fix_cd_A(0, 60, 1)};
        air.insert(air.end(), after.begin(), after.end());
        put_anim(cd, 6, dm_reaction_table[89].char_ix, air, 3);
        // The standing guard (code 5): paused on its second frame, then three
        // frames to play out after the slide.
        put_anim(cd, 1, dm_reaction_table[5].char_ix,
                 {ks_fix_cd_A(0x82, 1, 1), ks_fix_cd_A(0, 12, 1), ks_fix_cd_A(0, 3, 1), ks_fix_cd_A(255, 255, 1)});
        // The small reaction (code 17, animation 68): paused on its second
        // frame, two frames after the stun, then a frame of type 1.
        put_anim(cd, 1, 68,
                 {ks_fix_cd_A(0x82, 1, 1), ks_fix_cd_A(0, 12, 1), ks_fix_cd_A(0, 2, 1), ks_fix_cd_A(1, 60, 1)});
        return cd;
    }
    // The x moves of the victim's damage frames while its step stays `step`
    // (at most `limit`), in 1/65536 pixel.
    static std::vector<s32> frames_of_step(s16 step, int limit = 40) {
        WORK *w = &victim()->wu;
        std::vector<s32> moves;
        while ((int)moves.size() < limit && w->routine_no[1] == 1 && w->routine_no[3] == step) {
            s32 x = w->xyz[0].cal;
            Player_damage(victim());
            moves.push_back(w->xyz[0].cal - x);
        }
        return moves;
    }
};

// The lifted reactions (states 1-3) keep their facing, stand still until
// their signal, move once on the frame after it with their reaction's motion
// entry (none for code 1), fly to their landing and drop the guard on its
// end frame.
TEST_F(SignalledReactions, LiftedReactionsMoveAfterTheirSignalAndFly) {
    const struct {
        s16 code, state, anim;
        s8 facing;
        s32 move; // pixels along the facing, each frame from the signal
        size_t flight;
    } rows[] = {{2, 2, 64, 1, 2, 8}, {2, 2, 64, 0, 2, 8}, {12, 2, 71, 1, 2, 8}, {1, 1, 64, 0, 0, 1}};
    for (const auto &r : rows) {
        SetUp();
        PLW *p = victim();
        WORK *w = &p->wu;
        w->rl_flag = r.facing;
        p->zuru_timer = p->zuru_ix_counter = 5;
        react(r.code);
        Player_damage(p);
        ASSERT_EQ(w->routine_no[2], r.state) << r.code;
        EXPECT_EQ(w->routine_no[3], 1) << r.code;
        EXPECT_EQ(w->now_koc, 1) << r.code;
        EXPECT_EQ(w->char_index, r.anim) << r.code;
        EXPECT_EQ(p->zuru_timer + p->zuru_ix_counter, 0) << r.code;
        const s32 step = (r.facing ? 1 : -1) * r.move * 0x10000;
        EXPECT_EQ(frames_of_step(1), (std::vector<s32>{0, 0})) << r.code;
        EXPECT_EQ(frames_of_step(2), (std::vector<s32>{step})) << r.code;
        EXPECT_EQ(w->cg_type, 0) << r.code;
        EXPECT_EQ(frames_of_step(3), std::vector<s32>(r.flight, step)) << r.code;
        ASSERT_EQ(w->routine_no[3], 4) << r.code;
        EXPECT_EQ(w->xyz[1].disp.pos, 0) << r.code;
        EXPECT_EQ(w->cg_type, 64) << r.code;
        EXPECT_EQ(p->guard_flag, 0) << r.code;
        Player_damage(p);
        EXPECT_EQ(p->guard_flag, 3) << r.code;
        EXPECT_EQ(w->rl_flag, r.facing) << r.code;
    }
}

// The knock-down of code 70 faces the attacker, then on its signals is
// pushed half a pixel along its facing (2), moves with its knock-back speed
// (1) and is pushed a quarter pixel on the touch-down (5).
TEST_F(SignalledReactions, KnockDownFollowsItsFrameSignals) {
    for (s8 attacker_facing : {1, 0}) {
        SetUp();
        plw[0].wu.rl_flag = attacker_facing;
        PLW *p = victim();
        WORK *w = &p->wu;
        react(70);
        Player_damage(p);
        ASSERT_EQ(w->routine_no[2], 27);
        EXPECT_EQ(w->routine_no[3], 1);
        EXPECT_EQ(w->char_index, 60);
        EXPECT_EQ(w->rl_flag, attacker_facing == 0);
        const s32 along = w->rl_flag ? 1 : -1;
        const std::vector<s32> moves = {along * 128 * 256, along * 2 * 0x10000, along * 64 * 256, 0, 0};
        EXPECT_EQ(frames_of_step(1, 5), moves) << (int)attacker_facing;
    }
}

// After its slide the guard stands where the slide left it and plays the rest
// of its animation out, still guarding neither way.
TEST_F(SignalledReactions, GuardPlaysOutWhereTheSlideEnds) {
    PLW *p = victim();
    WORK *w = &p->wu;
    w->dm_rl = 1;
    w->dm_attlv = 0;
    w->dm_impact = 0; // step row 1: 32 pixels over 8 frames
    react(5);
    const s16 x0 = w->xyz[0].disp.pos;
    run_while([&] { return w->routine_no[3] < 3; });
    ASSERT_EQ(w->routine_no[3], 3);
    EXPECT_EQ(w->xyz[0].disp.pos, x0 + 32);
    EXPECT_EQ(w->cg_type, 0);
    // The three-frame entry shown at the slide's end holds two more frames.
    std::vector<int> types;
    for (int f = 0; f < 3; f++) {
        Player_damage(p);
        types.push_back(w->cg_type);
        EXPECT_EQ(w->xyz[0].disp.pos, x0 + 32) << f;
        EXPECT_EQ(w->routine_no[3], 3) << f;
        EXPECT_EQ(p->guard_flag, 0) << f;
    }
    EXPECT_EQ(types, (std::vector<int>{0, 0, 255}));
}

// The small reaction leaves for state 0 (step 1) only once its animation
// reaches a frame of type 1 after the stun.
TEST_F(SignalledReactions, SmallReactionEndsOnItsTypeOneFrame) {
    PLW *p = victim();
    WORK *w = &p->wu;
    p->dm_point = 0;
    react(17);
    Player_damage(p);
    ASSERT_EQ(w->routine_no[2], 24);
    run_while([&] { return w->routine_no[2] == 24 && w->routine_no[3] < 3; });
    ASSERT_EQ(w->routine_no[2], 24);
    ASSERT_EQ(w->routine_no[3], 3);
    int frames = run_while([&] { return w->routine_no[2] == 24; });
    EXPECT_EQ(w->routine_no[1], 1);
    EXPECT_EQ(w->routine_no[2], 0);
    EXPECT_EQ(w->routine_no[3], 1);
    EXPECT_EQ(w->cg_type, 1);
    EXPECT_LE(frames, 3);
}

// Once a knock-back has touched down, the rest of its animation still follows
// the frame signals: pushed half a pixel along (2), moved by the slowed
// knock-back speed (1), and on the touch-down (5) a quick stand when it may,
// with the quarter-pixel push. The touch-down opens the quick-stand window
// only for a hit that left one (none under 0x980 of its knock-out bits).
TEST_F(SignalledReactions, KnockBacksFollowTheirSignalsAfterTouchDown) {
    const struct {
        s16 code, state, after_step;
        s32 speed; // the knock-back set's 2 pixels, slowed at the touch-down
        bool quick;
        u16 koa;
    } rows[] = {{39, 14, 3, 0x20000 / 4, true, 0},     {39, 14, 3, 0x20000 / 4, false, 0},
                {89, 16, 3, 0x20000 / 3, true, 0},     {89, 16, 3, 0x20000 / 3, false, 0},
                {39, 14, 3, 0x20000 / 4, false, 0x100}, {89, 16, 3, 0x20000 / 3, false, 0x800}};
    for (const auto &r : rows) {
        SetUp();
        PLW *p = victim();
        WORK *w = &p->wu;
        w->dm_koa = r.koa;
        react(r.code);
        Player_damage(p);
        ASSERT_EQ(w->routine_no[2], r.state) << r.code;
        p->ukemi_success = r.quick;
        run_while([&] { return w->routine_no[3] < r.after_step; });
        ASSERT_EQ(w->routine_no[3], r.after_step) << r.code;
        ASSERT_EQ(w->xyz[1].disp.pos, 0) << r.code;
        EXPECT_EQ(p->uot_cd_ok_flag, r.koa == 0 ? 1 : 0) << r.code << " " << std::hex << r.koa;
        EXPECT_EQ(w->mvxy.a[0].sp, r.speed) << r.code;
        const s32 along = w->rl_flag ? 1 : -1;
        std::vector<s32> moves = frames_of_step(r.after_step, 4);
        const std::vector<s32> want = {along * 128 * 256, along * r.speed, along * 64 * 256};
        moves.resize(3);
        EXPECT_EQ(moves, want) << r.code << " " << r.quick;
        EXPECT_EQ(w->routine_no[1], 1) << r.code;
        if (r.quick) {
            EXPECT_EQ(w->routine_no[3], 0) << r.code;
            EXPECT_TRUE(w->routine_no[2] == 12 || w->routine_no[2] == 13) << w->routine_no[2];
        } else {
            EXPECT_EQ(w->routine_no[2], r.state) << r.code;
            EXPECT_EQ(w->routine_no[3], r.after_step) << r.code;
        }
    }
}

// A ground (code 39) and an air (code 89) knock-back whose touch-down or
// landing frame is itself a touch-down signal (type 5).
class TouchDownOnLanding : public SignalledReactions {
  protected:
    ks_fix_chardata chardata() override {
        ks_fix_chardata cd = SignalledReactions::chardata();
        put_anim(cd, 1, dm_reaction_table[39].char_ix,
                 {ks_fix_cd_A(0x82, 1, 1), ks_fix_cd_A(0, 2, 1), ks_fix_cd_A(5, 1, 1), ks_fix_cd_A(0, 60, 1)});
        put_anim(cd, 6, dm_reaction_table[89].char_ix,
                 {ks_fix_cd_A(0x83, 1, 1), ks_fix_cd_A(0, 60, 1), ks_fix_cd_A(5, 1, 1), ks_fix_cd_A(5, 1, 1),
                  ks_fix_cd_A(0, 60, 1)},
                 3);
        // The slam (code 114, animation 10) lands on the same frames.
        put_anim(cd, 6, 10,
                 {ks_fix_cd_A(0x83, 1, 1), ks_fix_cd_A(0, 60, 1), ks_fix_cd_A(5, 1, 1), ks_fix_cd_A(5, 1, 1),
                  ks_fix_cd_A(0, 60, 1)},
                 3);
        return cd;
    }
};

// A quick stand taken on the landing frame itself starts the getting-up
// state from its first step; the landing does not move it on to step 3.
TEST_F(TouchDownOnLanding, QuickStandOnTheLandingFrameStartsFromStepZero) {
    const struct {
        s16 code, state;
    } rows[] = {{39, 14}, {89, 16}, {114, 31}}; // the slam does not stay down either
    for (const auto &r : rows) {
        SetUp();
        PLW *p = victim();
        WORK *w = &p->wu;
        react(r.code);
        Player_damage(p);
        ASSERT_EQ(w->routine_no[2], r.state) << r.code;
        p->ukemi_success = 1;
        run_while([&] { return w->routine_no[2] == r.state && w->routine_no[3] < 3; });
        EXPECT_EQ(w->xyz[1].disp.pos, 0) << r.code;
        EXPECT_EQ(w->routine_no[1], 1) << r.code;
        EXPECT_TRUE(w->routine_no[2] == 12 || w->routine_no[2] == 13) << r.code << " " << w->routine_no[2];
        EXPECT_EQ(w->routine_no[3], 0) << r.code;
    }
}

// The air guard's new speeds above level 0, by the class of the direction
// it is heading in (every direction put into one class here): the x speed of
// the knock-back set scaled by 80, 75, 70, 80 or 90 %; for classes 0-2 the y
// speed of a flight back to the same height in the class's time at the level
// plus 60, 35 or 20 % of the entry speed; for classes 3 and 4 the set's y
// speed plus a tenth of the entry speed less 1.0, or less 2.0.
// Code 88 takes the air class of the flight; an air class of 88 stays only
// for a fighter that is not stunned against an opponent whose moves allow
// it (0x02000000), else it becomes code 91.
TEST_F(KnockBacks, AirKnockBackCodeNeedsTheOpponentsLeave) {
    const struct {
        s8 stunned;
        u32 leave;
        s16 code;
    } rows[] = {{0, 0x02000000, 88}, {1, 0x02000000, 91}, {0, 0, 91}, {0, 0xFDFFFFFF, 91}};
    for (const auto &r : rows) {
        SetUp();
        PLW *p = victim();
        piyori_type[1].flag = r.stunned;
        plw[0].spmv_ng_flag = r.leave;
        react(88);
        ASSERT_EQ(check_buttobi_type(p), 88u); // falling forward: an air class of 88
        react(88);
        get_damage_reaction_data(p);
        EXPECT_EQ(p->as, &dm_reaction_table[r.code]) << (int)r.stunned << " " << r.leave;
        EXPECT_EQ(p->wu.routine_no[2], r.code == 88 ? 17 : 18);
    }
}

TEST_F(KnockBacks, AirGuardSpeedsByDirectionClass) {
    s16 saved[32];
    memcpy(saved, dir32_guard_air, sizeof saved);
    const s32 x_rate[5] = {80, 75, 70, 80, 90};
    for (s16 c = 0; c < 5; c++) {
        for (s16 level : {1, 3}) {
            SetUp();
            for (s16 &d : dir32_guard_air) d = c;
            PLW *p = victim();
            WORK *w = &p->wu;
            w->xyz[1].disp.pos = 40;
            w->dm_attlv = level;
            const s32 entry = 0x18000;
            w->mvxy.a[1].sp = entry;
            WORK set = *w;
            setup_butt_own_data(&set);
            EXPECT_NE(set.mvxy.a[0].sp, 0);
            EXPECT_EQ(remake_initial_speeds(p), 0) << c << " " << level;
            EXPECT_EQ(w->mvxy.a[0].sp, (s32)((s64)set.mvxy.a[0].sp * x_rate[c] / 100)) << c << " " << level;
            if (c <= 2) {
                // The flight back to this height in the class's time at the
                // level, plus its share of the entry speed.
                static const s16 flight[3][4] = {{0, 19, 23, 27}, {0, 15, 18, 21}, {0, 12, 14, 16}};
                const s32 e_rate[3] = {60, 35, 20};
                WORK back = set;
                cal_initial_speed_y(&back, flight[c][level], 40);
                EXPECT_EQ(w->mvxy.a[1].sp, back.mvxy.a[1].sp + entry * e_rate[c] / 100) << c << " " << level;
                EXPECT_EQ(w->xyz[1].cal, back.xyz[1].cal) << c << " " << level;
            }
            if (c == 3) {
                EXPECT_EQ(w->mvxy.a[1].sp, set.mvxy.a[1].sp + entry * 10 / 100 - 0x10000) << level;
            }
            if (c == 4) {
                EXPECT_EQ(w->mvxy.a[1].sp, set.mvxy.a[1].sp - 0x20000) << level;
            }
        }
    }
    memcpy(dir32_guard_air, saved, sizeof saved);
}

// At level 0 the air guard takes the reloaded x speed x 120 / 100 in every
// class; a falling entry keeps 60 % of its own y speed, a rising one the
// reloaded y speed.
TEST_F(KnockBacks, AirGuardAtLevelZeroKeepsPartOfAFall) {
    for (s32 entry : {-0x18000, 0x18000}) {
        SetUp();
        PLW *p = victim();
        WORK *w = &p->wu;
        w->xyz[1].disp.pos = 40;
        w->dm_attlv = 0;
        w->mvxy.a[1].sp = entry;
        WORK set = *w;
        setup_butt_own_data(&set);
        EXPECT_EQ(remake_initial_speeds(p), 0) << entry;
        EXPECT_EQ(w->mvxy.a[0].sp, (s32)((s64)set.mvxy.a[0].sp * 120 / 100)) << entry;
        EXPECT_EQ(w->mvxy.a[1].sp, entry < 0 ? (s32)((s64)entry * 60 / 100) : set.mvxy.a[1].sp) << entry;
    }
}

TEST_F(KnockBacks, SmallAirHitRecoversInTheAir) {
    PLW *p = victim();
    WORK *w = &p->wu;
    w->xyz[1].disp.pos = 60;
    start_state(17, 88);
    EXPECT_EQ(w->routine_no[3], 1);
    EXPECT_EQ(w->now_koc, 6);
    EXPECT_EQ(p->tsukamarenai_flag, 7);
    Player_damage(p);
    EXPECT_EQ(w->routine_no[3], 2);
    EXPECT_EQ(w->cmwk[14], 4); // the small-air-hit pause at level 0
    for (int f = 0; f < 4; f++) Player_damage(p);
    EXPECT_EQ(w->cmwk[14], 0);
    EXPECT_EQ(p->tsukamarenai_flag, 7);
    // It recovers on the first frame its fall passes 2 pixels a frame.
    s32 speed_before = 0;
    for (int f = 0; f < 200 && w->routine_no[1] == 1; f++) {
        speed_before = w->mvxy.a[1].sp;
        Player_damage(p);
    }
    EXPECT_GE(speed_before, -0x20000);
    EXPECT_EQ(w->routine_no[1], 0);
    EXPECT_EQ(w->routine_no[2], 23);
    EXPECT_EQ(w->routine_no[3], 1);
    EXPECT_EQ(w->now_koc, 0);
    EXPECT_EQ(w->char_index, dm17_to_nm23_change[p->player_number]);
    EXPECT_LT(w->mvxy.a[1].sp, -0x20000); // keeps falling as it was
    EXPECT_GT(w->xyz[1].disp.pos, 0);
}

// The juggle time falls by 2 a frame, so a time of 1 runs out after one
// frame; a frozen or stopped frame does not count and 0 never runs out.
TEST_F(KnockBacks, JuggleTimeRunsOutPastZero) {
    const struct {
        const char *what;
        s16 timer;
        u8 freeze;
        s16 hit_stop;
        int frames;
        s16 timer_after;
        u8 out;
    } rows[] = {
        {"1 runs out in one frame", 1, 0, 0, 1, -1, 1},
        {"3 lasts one frame", 3, 0, 0, 1, 1, 0},
        {"3 runs out in two", 3, 0, 0, 2, -1, 1},
        {"frozen", 1, 1, 0, 1, 1, 0},
        {"in hit stop", 1, 0, 3, 1, 1, 0},
        {"0 never runs out", 0, 0, 0, 3, 0, 0},
    };
    for (const auto &r : rows) {
        SetUp();
        PLW *p = victim();
        WORK *w = &p->wu;
        w->xyz[1].disp.pos = 60;
        start_state(17, 88);
        p->zuru_timer = r.timer;
        p->zuru_flag = 0;
        w->hit_stop = r.hit_stop;
        Timer_Freeze = r.freeze;
        for (int f = 0; f < r.frames; f++) player_mv_4000(p);
        Timer_Freeze = 0;
        ASSERT_EQ(w->routine_no[1], 1) << r.what; // still in the air reaction
        EXPECT_EQ(p->zuru_timer, r.timer_after) << r.what;
        EXPECT_EQ(p->zuru_flag, r.out) << r.what;
    }
}

TEST_F(KnockBacks, SmallAirHitLandsWhenItMayNotRecover) {
    PLW *p = victim();
    WORK *w = &p->wu;
    p->spmv_ng_flag |= 0x200000;
    w->xyz[1].disp.pos = 60;
    remake_power[1].total = 5;
    start_state(17, 88);
    s32 x_speed = w->mvxy.a[0].sp;
    int frames = run_while([&] { return w->routine_no[3] != 3; });
    ASSERT_EQ(w->routine_no[3], 3) << frames;
    EXPECT_EQ(w->routine_no[1], 1);
    EXPECT_EQ(w->routine_no[2], 17);
    EXPECT_EQ(w->xyz[1].disp.pos, 0);
    EXPECT_EQ(w->mvxy.a[0].sp, x_speed); // not slowed
    EXPECT_EQ(p->guard_flag, 0);
    EXPECT_EQ(p->tsukamarenai_flag, 7);
    EXPECT_EQ(remake_power[1].total, 0);
    // On the ground it plays its animation out, never guarding and not to be
    // thrown.
    for (int f = 0; f < 3; f++) {
        Player_damage(p);
        EXPECT_EQ(w->routine_no[3], 3) << f;
        EXPECT_EQ(p->guard_flag, 0) << f;
        EXPECT_EQ(p->tsukamarenai_flag, 7) << f;
        EXPECT_EQ(w->xyz[1].disp.pos, 0) << f;
    }
    // While a frame has no body box the fighter may guard.
    SetUp();
    w->xyz[1].disp.pos = 60;
    start_state(17, 88);
    Player_damage(p);
    EXPECT_EQ(p->guard_flag, 3);
    w->cg_ja.boix = 0;
    Player_damage(p);
    EXPECT_EQ(p->guard_flag, 0);
}

TEST_F(KnockBacks, FlightFromTheFirstStepAndLandingSpeeds) {
    const struct {
        s16 code, state, landing_step, divisor;
    } cases[] = {{108, 28, 2, 3}, {111, 30, 3, 3}, {97, 20, 3, 4}, {98, 23, 3, 2}, {89, 16, 3, 3}};
    for (auto &c : cases) {
        SetUp();
        PLW *p = victim();
        WORK *w = &p->wu;
        react(c.code);
        Player_damage(p);
        ASSERT_EQ(w->routine_no[2], c.state) << c.code;
        if (c.state == 28) {
            s16 y = w->xyz[1].disp.pos;
            Player_damage(p); // no pause point: it flies at once
            EXPECT_NE(w->xyz[1].disp.pos, y);
        }
        s32 x_speed = w->mvxy.a[0].sp;
        run_while([&] { return w->routine_no[3] < c.landing_step; });
        EXPECT_EQ(w->routine_no[2], c.state) << c.code;
        EXPECT_EQ(w->routine_no[3], c.landing_step) << c.code;
        EXPECT_EQ(w->mvxy.a[0].sp, x_speed / c.divisor) << c.code;
        EXPECT_EQ(w->mvxy.d[1].sp, 0) << c.code;
    }
}

TEST_F(KnockBacks, BoundBouncesOffTheFloorAtTheEdge) {
    PLW *p = victim();
    WORK *w = &p->wu;
    bg_w.quake_x_index = 0;
    react(111);
    Player_damage(p);
    ASSERT_EQ(w->routine_no[2], 30);
    p->hos_fi_flag = 1;
    run_while([&] { return w->routine_no[2] == 30; });
    EXPECT_EQ(w->routine_no[2], 18);
    EXPECT_EQ(w->routine_no[3], 1);
    EXPECT_EQ(w->now_koc, 6);
    EXPECT_EQ(w->char_index, 32);
    EXPECT_EQ(w->dm_butt_type, 1);
    EXPECT_EQ(w->hit_stop, 3);
    EXPECT_EQ(bg_w.quake_x_index, 6);
    EXPECT_GT(w->mvxy.a[1].sp, 0); // a new flight up
    EXPECT_LT(w->mvxy.d[1].sp, 0);
    // It flies on as state 18 and lands.
    run_while([&] { return w->routine_no[3] != 3; });
    EXPECT_EQ(w->routine_no[2], 18);
    EXPECT_EQ(w->routine_no[3], 3);
}

TEST_F(KnockBacks, HoldPosesTheFighterOnTheOpponent) {
    const struct {
        u8 exdm;
        s8 dm_rl;
        s16 x, y;
        s8 rl;
    } cases[] = {
        {0, 1, 200 - 23, 30 - 6, 0},  // the opponent faces right: the offset is negated
        {0, 0, 200 + 23, 30 - 6, 1},
        {1, 0, 200 + 18, 30 - 18, 1},
        {5, 0, 200 + 23, 30 - 6, 1},  // a hold kind above 1 reads as 0
    };
    for (auto &c : cases) {
        SetUp();
        PLW *p = victim(), *em = &plw[0];
        WORK *w = &p->wu;
        p->player_number = 6;
        em->wu.xyz[0].disp.pos = 200;
        em->wu.xyz[1].disp.pos = 30;
        w->dm_exdm_ix = c.exdm;
        w->dm_rl = c.dm_rl;
        p->dm_point = 1;
        react(109);
        Player_damage(p);
        EXPECT_EQ(w->routine_no[2], 29);
        EXPECT_EQ(w->routine_no[3], 1);
        EXPECT_EQ(em->wu.rl_flag, c.dm_rl);
        EXPECT_EQ(w->xyz[0].disp.pos, c.x) << (int)c.exdm << " " << (int)c.dm_rl;
        EXPECT_EQ(w->xyz[1].disp.pos, c.y) << (int)c.exdm;
        EXPECT_EQ(w->rl_flag, c.rl);
        EXPECT_EQ(w->cg_number, 7609);
        EXPECT_EQ(w->cg_olc_ix, 0);
        EXPECT_EQ(w->cg_ctr, 250);
        EXPECT_EQ(w->cg_type, 0);
        EXPECT_EQ(w->cg_hit_ix, 0);
    }
    // The next frame it flies off in the entry's state.
    const struct {
        s16 code, state, anim;
    } next[] = {{109, 18, 8}, {110, 20, 9}};
    for (auto &c : next) {
        SetUp();
        PLW *p = victim();
        WORK *w = &p->wu;
        p->dm_point = 0;
        react(c.code);
        Player_damage(p);
        ASSERT_EQ(w->routine_no[3], 1);
        Player_damage(p);
        EXPECT_EQ(w->routine_no[2], c.state) << c.code;
        EXPECT_EQ(w->routine_no[3], 2) << c.code;
        EXPECT_EQ(w->now_koc, 6);
        EXPECT_EQ(w->char_index, c.anim);
        EXPECT_EQ(p->zuru_ix_counter, 1); // the juggle counter stepped
        EXPECT_GE(w->xyz[1].disp.pos, _buttobi_add_y_table[c.anim][0]);
    }
    // A hit on the legs is not held: the entry's state runs at once.
    PLW *p = victim();
    p->dm_point = 3;
    react(109);
    Player_damage(p);
    EXPECT_EQ(p->wu.routine_no[2], 18);
    EXPECT_EQ(p->wu.routine_no[3], 1);
    EXPECT_EQ(p->wu.char_index, 8);
}

static void hold_part_outside(void *) {
    fight_setup(knock_back_set());
    PLW *p = &plw[1];
    p->wu.target_adrs = &plw[0].wu;
    p->player_number = 7; // its held pose names part 964; the set has one
    p->as = &dm_reaction_table[109];
    p->wu.routine_no[1] = 1;
    p->wu.routine_no[2] = 29;
    p->wu.routine_no[3] = 0;
    Damage_29000(p);
}

TEST_F(KnockBacks, HoldPartOutsideTheSetStops) {
    ks_run_result r = ks_test_child(hold_part_outside, nullptr);
    EXPECT_EQ(r.exited, 1);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("part index outside its table"), std::string::npos) << r.err;
}

// The slam starts at least 1 pixel up (a higher fighter where it is), flies
// down, stays down ten frames animating every other one, then bounces.
TEST_F(KnockBacks, SlamStaysDownThenBounces) {
    const struct {
        s16 y, y_start;
    } rows[] = {{0, 1}, {40, 40}};
    for (const auto &r : rows) {
        SetUp();
        PLW *p = victim();
        WORK *w = &p->wu;
        w->xyz[1].disp.pos = r.y;
        react(114);
        Player_damage(p);
        EXPECT_EQ(w->routine_no[2], 31);
        EXPECT_EQ(w->xyz[1].disp.pos, r.y_start) << r.y;
        EXPECT_EQ(w->now_koc, 6);
        EXPECT_EQ(w->char_index, 10);
        EXPECT_EQ(w->dm_rl, 1); // the attacker's facing
        run_while([&] { return w->routine_no[3] != 3; });
        ASSERT_EQ(w->routine_no[3], 3) << r.y;
        EXPECT_EQ(w->xyz[1].disp.pos, 0) << r.y;
        EXPECT_EQ(w->cg_hit_ix, 1);
        EXPECT_EQ(w->cmwk[14], 10);
        u8 ctr = w->cg_ctr;
        for (int f = 0; f < 4; f++) Player_damage(p);
        EXPECT_EQ(ctr - w->cg_ctr, 2); // it animates every other frame
        int frames = 4 + run_while([&] { return w->routine_no[2] == 31; });
        EXPECT_EQ(frames, 10);
        EXPECT_EQ(w->routine_no[2], 18);
        EXPECT_EQ(w->routine_no[3], 2);
        EXPECT_EQ(w->char_index, 17);
        EXPECT_GT(w->mvxy.a[1].sp, 0);
    }
}

// An air guard flies out its pause: a landing hands the rest of it to the
// ground guard's slide, a pause that ends in the air gives the fighter back
// to the normal routine's air recovery.
TEST_F(KnockBacks, AirGuardEndsOnTheGroundOrInTheAir) {
    const struct {
        const char *what;
        s16 height;
        bool lands;
        int frames; // flown before the state changes (0: fewer than the pause)
    } rows[] = {{"low: lands within the pause", 10, true, 0},
                {"lands on the pause's last frame: one frame of it kept", 16, true, 11},
                {"high: the pause ends in the air", 100, false, 11}};
    for (const auto &r : rows) {
        SetUp();
        PLW *p = victim();
        WORK *w = &p->wu;
        w->dm_attlv = 0;
        w->xyz[1].disp.pos = r.height;
        w->mvxy.a[1].sp = 0;
        react(7);
        Player_damage(p);
        ASSERT_EQ(w->routine_no[2], 7) << r.what;
        ASSERT_EQ(w->routine_no[3], 1) << r.what;
        Player_damage(p);
        EXPECT_EQ(w->routine_no[3], 2) << r.what;
        EXPECT_EQ(w->cmwk[14], 11) << r.what; // the air pause at level 0, one frame flown
        int frames = run_while([&] { return w->routine_no[1] == 1 && w->routine_no[2] == 7; });
        if (r.lands) {
            if (r.frames) {
                EXPECT_EQ(frames, r.frames) << r.what;
                EXPECT_EQ(w->cmwk[14], 1) << r.what;
            } else {
                EXPECT_LT(frames, 11) << r.what;
            }
            EXPECT_EQ(w->routine_no[1], 1) << r.what;
            EXPECT_EQ(w->routine_no[2], 5) << r.what;
            EXPECT_EQ(w->routine_no[3], 2) << r.what;
            EXPECT_EQ(p->as, &dm_reaction_table[5]) << r.what;
            EXPECT_GE(w->cmwk[14], 1) << r.what;
            EXPECT_EQ(w->xyz[1].disp.pos, 0) << r.what;
            run_while([&] { return w->routine_no[3] == 2; });
            EXPECT_EQ(w->routine_no[2], 5) << r.what;
            EXPECT_EQ(w->routine_no[3], 3) << r.what;
        } else {
            EXPECT_EQ(frames, 11) << r.what;
            EXPECT_EQ(w->routine_no[1], 0) << r.what;
            EXPECT_EQ(w->routine_no[2], 38) << r.what;
            EXPECT_EQ(w->routine_no[3], 1) << r.what;
            EXPECT_GT(w->xyz[1].disp.pos, 0) << r.what;
        }
    }
}

// Air reactions whose animation is shorter than their flight: past the pause
// point (or, for the fly-off of code 108, from its start) the frame shown is
// the end or the recovery mark while the fighter is still high up; the
// landing (reserved) plays two frames and ends.
class ShortAirReactions : public KnockBacks {
  protected:
    ks_fix_chardata chardata() override {
        ks_fix_chardata cd = knock_back_set();
        const struct {
            s16 code;
            u8 mark;
        } anims[] = {{98, 255}, {89, 255}, {90, 64}, {108, 64}};
        for (const auto &a : anims)
            put_anim(cd, 6, dm_reaction_table[a.code].char_ix,
                     {ks_fix_cd_A(0x83, 1, 1), ks_fix_cd_A(a.mark, 255, 1), ks_fix_cd_A(0, 2, 1),
                      ks_fix_cd_A(255, 255, 1)},
                     3);
        return cd;
    }
};

// The end and the recovery mark of an air knock-back wait for its landing:
// the fighter falls on in its knock-back, lands at the landing step and
// leaves the reaction on the ground, whatever follows (the lifted reaction,
// the standing recovery, the stun). It never stands, recovers or reels above
// the ground, where nothing would bring it down. A flight without a fall,
// which would never land, leaves at the mark.
TEST_F(ShortAirReactions, EndAndRecoveryMarkWaitForTheLanding) {
    const struct {
        s16 code, state, landing_step;
        s8 stunned;
        bool falls;
    } rows[] = {{98, 23, 3, 0, true}, {89, 16, 3, 0, true}, {90, 18, 3, 1, true}, {108, 28, 2, 0, true},
                {98, 23, 3, 0, false}};
    for (const auto &r : rows) {
        SetUp();
        PLW *p = victim();
        WORK *w = &p->wu;
        w->routine_no[0] = 4;
        w->dm_attlv = 0;
        w->xyz[1].disp.pos = 40;
        piyori_type[1].flag = r.stunned;
        react(r.code);
        Player_damage(p);
        ASSERT_EQ(w->routine_no[2], r.state) << r.code;
        if (!r.falls) w->mvxy.d[1].sp = w->mvxy.a[1].sp = 0;
        bool landed = false, mark_in_the_air = false;
        int frames = 0;
        for (; frames < 200 && w->routine_no[1] == 1 && w->routine_no[2] == r.state; frames++) {
            if (w->xyz[1].disp.pos > 0 && (w->cg_type == 64 || w->cg_type == 255)) mark_in_the_air = true;
            if (w->routine_no[3] == r.landing_step && w->xyz[1].disp.pos == 0) landed = true;
            check_lever_data(p);
            if (w->routine_no[1] != 1 || w->routine_no[2] != r.state) break;
            Player_damage(p);
        }
        EXPECT_TRUE(mark_in_the_air) << r.code; // the case this is about
        EXPECT_LT(frames, 200) << r.code;
        if (!r.falls) {
            EXPECT_FALSE(landed) << r.code;
            EXPECT_EQ(w->xyz[1].disp.pos, 40) << r.code;
            EXPECT_EQ(w->routine_no[2], 1) << r.code; // the lifted reaction, as at any end
            continue;
        }
        EXPECT_TRUE(landed) << r.code;
        EXPECT_EQ(w->xyz[1].disp.pos, 0) << r.code << " left state " << r.state << " for " << w->routine_no[1]
                                         << "/" << w->routine_no[2];
    }
}

} // namespace
