// Damage, stun, combo scaling, combo records and scores of one hit.
#include <gtest/gtest.h>

#include <string.h>

#include "Game.h"
#include "Manage.h"
#include "Pow_Pow.h"
#include "SysDir.h"
#include "cmb_win.h"
#include "hit_fakes.h"

namespace {

// Runs the arithmetic of one hit between two global fighters, fighter 0 striking fighter 1, and
// checks it stage by stage. hit sends a power class through set_damage_and_piyo, which leaves
// damage and stun on the victim and a score index on the attacker. Other tests set such values by
// hand and call the combo scaling, recording and scoring functions directly. SetUp makes the level
// and both factors neutral, so power class 20 gives 100 points until a test changes an input.
class Damage : public ::testing::Test {
protected:
    ComboType cb[2] = {}, rp[2] = {};
    SA_WORK sa[2] = {};
    void SetUp() override {
        hit_reset();
        Play_Type = 0;
        Mode_Type = 0;
        Round_Level = 3;
        memset(omop_stun_gauge_add, 0, sizeof omop_stun_gauge_add);
        memset(calc_hit, 0, sizeof calc_hit);
        memset(Score, 0, sizeof Score);
        hosei_calls = 0;
        for (int i = 0; i < 2; i++) {
            hit_fighter((s16)i, (s16)(100 - 20 * i), (s8)(1 - i));
            plw[i].att_plus = 8;
            plw[i].def_plus = 8;
            plw[i].cb = &cb[i];
            plw[i].rp = &rp[i];
            plw[i].sa = &sa[i];
            plw[i].player_number = 5;
        }
        omop_stun_gauge_add[0] = 2; // fighter 0 attacks: factor 32/32
    }
    // Fighter 0 hits fighter 1 with power class pow; returns the damage.
    s16 hit(u8 pow) {
        plw[0].wu.att.pow = pow;
        set_damage_and_piyo(&plw[0], &plw[1]);
        return plw[1].wu.dm_vital;
    }
};

// Class 20 gives 20 x 5 = 100. Class 180 departs from this with 800, and classes 200 and 255 both
// hold 999.
TEST_F(Damage, PowerClasses) {
    const struct {
        int pow;
        u16 dmg;
    } cases[] = {{0, 0}, {1, 5}, {20, 100}, {179, 895}, {180, 800}, {181, 905}, {199, 995}, {200, 999}, {255, 999}};
    for (auto &c : cases) EXPECT_EQ(Power_Data[c.pow], c.dmg) << c.pow;
}

// att_plus and def_plus count in eighths and fractions are dropped: 100 x 9 / 8 = 112, 100 x 7 / 8
// = 87. Level 15 gives 120 % with Play_Type 0 but 100 % with Play_Type 1.
TEST_F(Damage, LevelAndFactors) {
    const struct {
        s16 level;
        u8 play_type;
        s16 att_plus, def_plus;
        s16 dmg;
    } cases[] = {
        {3, 0, 8, 8, 100},   {0, 0, 8, 8, 90},    {15, 0, 8, 8, 120},  {15, 1, 8, 8, 100},
        {3, 0, 9, 8, 112},   {3, 0, 8, 7, 87},    {3, 0, 9, 7, 98},    {8, 0, 8, 8, 100},
    };
    for (auto &c : cases) {
        Round_Level = c.level;
        Play_Type = c.play_type;
        plw[0].att_plus = c.att_plus;
        plw[1].def_plus = c.def_plus;
        EXPECT_EQ(hit(20), c.dmg) << c.level << " " << (int)c.play_type << " " << c.att_plus << " " << c.def_plus;
    }
    // 999 x 120 stays in range before it is divided.
    Round_Level = 15;
    plw[0].att_plus = plw[1].def_plus = 8;
    EXPECT_EQ(hit(255), 1198);
}

TEST_F(Damage, PostureRaisesDamage) {
    // Postures 2 and 36 sit between raised ones and add nothing, so the raise goes by single
    // values, not by wide ranges.
    const struct {
        u8 posture;
        s16 dmg;
    } cases[] = {{0, 100}, {1, 200}, {21, 200}, {37, 200}, {7, 150}, {23, 150}, {35, 150},
                 {3, 125}, {25, 125}, {32, 125}, {2, 100}, {36, 100}};
    for (auto &c : cases) {
        plw[1].wu.pat_status = c.posture;
        EXPECT_EQ(hit(20), c.dmg) << (int)c.posture;
    }
}

// A routine_no[1] of 4 draws on tk_dageki and 2 on tk_nage, each adding its value in 32nds. A use
// takes 2 off, stopping at 0 (3, 1, 0), and what remains is copied to the victim's utk_ field.
TEST_F(Damage, TauntPowerUpsAreUsedUp) {
    plw[0].wu.routine_no[1] = 4;
    plw[0].tk_dageki = 3;
    plw[0].tk_nage = 8;
    EXPECT_EQ(hit(20), 109); // 100 x 35 / 32
    EXPECT_EQ(plw[0].tk_dageki, 1);
    EXPECT_EQ(plw[0].tk_nage, 8);
    EXPECT_EQ(plw[1].utk_dageki, 1);
    EXPECT_EQ(plw[1].utk_nage, 8);
    EXPECT_EQ(hit(20), 103);
    EXPECT_EQ(plw[0].tk_dageki, 0);
    plw[0].wu.routine_no[1] = 2;
    EXPECT_EQ(hit(20), 125);
    EXPECT_EQ(plw[0].tk_nage, 6);
    // No damage, no power-up used.
    EXPECT_EQ(hit(0), 0);
    EXPECT_EQ(plw[0].tk_nage, 6);
}

TEST_F(Damage, StunByFighterClassAndOption) {
    // Stun scales by the attacker's option in 32nds: 32 becomes 24 with option 1 and 44 with
    // option 3, while 9 and -1 give 0. The same piyo of 15 gives 32, 50 or 40 for fighters 0, 2
    // and 6.
    const struct {
        s16 fighter;
        u8 piyo;
        s16 option;
        u16 stun;
    } cases[] = {
        {0, 15, 2, 32}, {0, 15, 0, 0}, {0, 15, 1, 24}, {0, 15, 3, 44}, {0, 15, 9, 0}, {0, 15, -1, 0},
        {5, 12, 2, 24}, {1, 13, 2, 27}, {2, 15, 2, 50}, {2, 10, 2, 21}, {6, 15, 2, 40}, {6, 12, 2, 24},
        {19, 1, 2, 3},
    };
    for (auto &c : cases) {
        plw[0].player_number = c.fighter;
        plw[0].wu.att.piyo = c.piyo;
        omop_stun_gauge_add[0] = c.option;
        hit(20);
        EXPECT_EQ(plw[1].wu.dm_piyo, c.stun) << c.fighter << " " << (int)c.piyo << " " << c.option;
    }
    plw[0].player_number = 0;
    plw[0].wu.att.piyo = 15;
    omop_stun_gauge_add[0] = 2;
    plw[0].tk_kizetsu = 16;
    hit(20);
    EXPECT_EQ(plw[1].wu.dm_piyo, 48);
    EXPECT_EQ(plw[0].tk_kizetsu, 14);
    EXPECT_EQ(plw[1].utk_kizetsu, 14);
}

// The index rises by one every 60 points and stops at 17 above 960. The 100 points of class 20
// fall into 61 to 120, index 2.
TEST_F(Damage, ScoreIndexLadder) {
    const struct {
        s16 d;
        u16 ix;
    } cases[] = {{0, 1}, {60, 1}, {61, 2}, {120, 2}, {121, 3}, {900, 15}, {901, 16}, {960, 16}, {961, 17}, {32767, 17}};
    for (auto &c : cases) EXPECT_EQ(remake_score_index(c.d), c.ix) << c.d;
    hit(20);
    EXPECT_EQ(plw[0].wu.at_ten_ix, 2);
}

// Each counter is multiplied by a weight chosen by the kind of the new hit, and the sum picks a
// factor in 32nds. The first case sums to 17, factor 15: 100 x 15 / 32 = 46. With table C, 1 point
// would become 0 and is held at 1.
TEST_F(Damage, ComboScaling) {
    const struct {
        const char *name;
        u8 waza;
        s16 fighter;
        s16 d;
        s16 dmg;
    } cases[] = {
        // Counters: kind 0 once, kind 2 once, kind 9 twice, kind 64 three times.
        {"light row: 1 + 5 + 2 x 4 + 3 x 1 = 17, table A", 2, 5, 100, 46},
        {"heavy row: 0 + 1 + 8 + 3 = 12, table B", 32, 5, 100, 43},
        {"kind past the tables: last row, table B", 70, 5, 100, 43},
        {"fighter 3's multi-hit super art: table C", 2, 3, 100, 12},
        {"large damage keeps its value", 2, 5, 2000, 937},
        {"never below 1", 2, 3, 1, 1},
    };
    for (auto &c : cases) {
        memset(&rp[1], 0, sizeof rp[1]);
        s16 *k = &rp[1].kind_of[0][0][0];
        k[0] = 1;
        k[2] = 1;
        k[9] = 2;
        k[64] = 3;
        rp[1].total = 7;
        plw[0].wu.kind_of_waza = c.waza;
        plw[0].player_number = c.fighter;
        sa[0].kind_of_arts = 2;
        sa[0].ok = -1;
        plw[1].wu.dm_vital = c.d;
        cal_combo_waribiki(&plw[0].wu, &plw[1]);
        EXPECT_EQ(plw[1].wu.dm_vital, c.dmg) << c.name;
    }
    // An effect's hit is not a fighter's: a projectile of fighter 3 during its
    // art takes table A. The record carries the bytes of fighter 3 in its art,
    // so only its kind (not a fighter) tells it apart.
    {
        static PLW effect;
        memcpy(&effect, &plw[0], sizeof effect);
        effect.player_number = 3;
        effect.wu.kind_of_waza = 2;
        effect.wu.work_id = 2;
        plw[1].wu.dm_vital = 100;
        cal_combo_waribiki(&effect.wu, &plw[1]);
        EXPECT_EQ(plw[1].wu.dm_vital, 46) << "an effect of fighter 3";
    }
    // The super-art factors need the art running.
    sa[0].ok = 0;
    plw[0].wu.kind_of_waza = 2;
    plw[0].player_number = 3;
    plw[1].wu.dm_vital = 100;
    cal_combo_waribiki(&plw[0].wu, &plw[1]);
    EXPECT_EQ(plw[1].wu.dm_vital, 46);
    // A long combo caps the sum at 31: factor 8.
    rp[1].kind_of[0][0][0] = 100;
    plw[1].wu.dm_vital = 100;
    cal_combo_waribiki(&plw[0].wu, &plw[1]);
    EXPECT_EQ(plw[1].wu.dm_vital, 25);
}

TEST_F(Damage, FirstHitOfComboIsUnscaled) {
    plw[0].wu.routine_no[1] = 4;
    plw[0].wu.kind_of_waza = 2;
    // What decides is the total of rp, still 0 here; leftover counters alone must not scale. After
    // add_combo_work the total is 1 and the same hit shrinks.
    rp[1].kind_of[0][0][0] = 5; // stale counters with no hit recorded
    EXPECT_EQ(hit(20), 100);
    add_combo_work(&plw[0].wu, &plw[1]);
    EXPECT_EQ(rp[1].total, 1);
    EXPECT_LT(hit(20), 100);
    EXPECT_EQ(hosei_calls, 2);
}

// The factor is 32 - 2 x total in 32nds, but at least 1: a total of 8 halves 64 to 32, and 16 or
// 40 leave 2. Stun that was not 0 stays at least 1, as 20 x 1 / 32 shows. The total comes from cb,
// not rp.
TEST_F(Damage, StunShrinksWithComboLength) {
    const struct {
        s16 total;
        u16 in, out;
    } cases[] = {{0, 64, 64}, {1, 64, 60}, {8, 64, 32}, {15, 64, 4}, {16, 64, 2}, {40, 64, 2}, {16, 20, 1}, {0, 0, 0}};
    for (auto &c : cases) {
        cb[1].total = c.total;
        plw[1].wu.dm_piyo = c.in;
        cal_combo_waribiki2(&plw[1]);
        EXPECT_EQ(plw[1].wu.dm_piyo, c.out) << c.total << " " << c.in;
    }
}

// Use 1 adds the whole reserve and empties it. Use 2 adds half, 31 / 2 = 15, and keeps 15, so the
// odd point is lost.
TEST_F(Damage, KeptDamage) {
    plw[0].dm_vital_use = 1;
    plw[0].dm_vital_backup = 30;
    EXPECT_EQ(hit(20), 130);
    EXPECT_EQ(plw[0].dm_vital_backup, 0);
    plw[0].dm_vital_use = 2;
    plw[0].dm_vital_backup = 31;
    EXPECT_EQ(hit(20), 115);
    EXPECT_EQ(plw[0].dm_vital_backup, 15);
}

TEST_F(Damage, ComboRecords) {
    plw[0].wu.kind_of_waza = 17;
    add_combo_work(&plw[0].wu, &plw[1]);
    add_combo_work(&plw[0].wu, &plw[1]);
    EXPECT_EQ(cb[1].total, 2);
    EXPECT_EQ(cb[1].new_dm, 17);
    EXPECT_EQ((&cb[1].kind_of[0][0][0])[17], 2);
    EXPECT_EQ((&rp[1].kind_of[0][0][0])[17], 2);
    EXPECT_EQ(rp[1].total, 2);
    EXPECT_EQ(calc_hit[1][2], 2);
    EXPECT_EQ(plw[1].kizetsu_kow, 17);
    // Chip never counts; throws count several hits at once.
    plw[1].kezurijini_flag = 1;
    add_combo_work(&plw[0].wu, &plw[1]);
    EXPECT_EQ(cb[1].total, 2);
    nise_combo_work(&plw[0].wu, &plw[1], 3);
    EXPECT_EQ(cb[1].total, 5);
    EXPECT_EQ(calc_hit[1][2], 5);
    // Kinds past the counters only count in the totals.
    ComboType before = cb[1];
    s16 hits_before[2][10];
    memcpy(hits_before, calc_hit, sizeof hits_before);
    plw[0].wu.kind_of_waza = 200;
    plw[1].kezurijini_flag = 0;
    add_combo_work(&plw[0].wu, &plw[1]);
    EXPECT_EQ(cb[1].total, 6);
    EXPECT_EQ(memcmp(before.kind_of, cb[1].kind_of, sizeof before.kind_of), 0);
    EXPECT_EQ(memcmp(hits_before, calc_hit, sizeof hits_before), 0);
}

TEST_F(Damage, ScoresAndTheirCap) {
    // Play_Type picks the score column, 1 here, and column 2 is the total. The 14000 below
    // confirms that the 1000 of the first call did not reach column 1.
    Play_Type = 1;
    Additinal_Score_DM(&plw[0].wu, 6);
    EXPECT_EQ(Score[0][2], 1000u);
    EXPECT_EQ(Score[0][1], 0u); // a CPU side outside arcade counts in the total only
    plw[0].wu.operator_ = 1;
    Additinal_Score_DM(&plw[0].wu, 20);
    EXPECT_EQ(Score[0][1], 14000u);
    Mode_Type = 5; // arcade with its extra bit
    plw[1].wu.operator_ = 0;
    Play_Type = 0;
    Additinal_Score_DM(&plw[1].wu, 1);
    EXPECT_EQ(Score[1][0], 100u);
    Score[0][2] = 99999000u;
    Additinal_Score_DM(&plw[0].wu, 6);
    // 99999000 + 1000 would be 100000000; the total stops at 99999900.
    EXPECT_EQ(Score[0][2], 99999900u);
    // An effect scores for its owner fighter only.
    HitObj *e = hit_effect(0, 1, 0, 0);
    ((WORK_Other *)e->w)->master_work_id = 1;
    Additinal_Score_DM(e->w, 2);
    // 100 from the call for fighter 1 above and 200 for index 2. With a master_work_id of 2 the
    // owner is no fighter and the total stays.
    EXPECT_EQ(Score[1][2], 300u);
    ((WORK_Other *)e->w)->master_work_id = 2;
    Additinal_Score_DM(e->w, 2);
    EXPECT_EQ(Score[1][2], 300u);
}

TEST_F(Damage, ComboTablesFollowTheirRows) {
    // Every weight is a multiple of 256; the last four groups weigh 1, 0, 0, 0.
    for (int k = 0; k < 33; k++) {
        for (int m = 0; m < 36; m++) EXPECT_EQ(_exchange_koa[k][m] % 256, 0) << k << " " << m;
        EXPECT_EQ(_exchange_koa[k][32], 256) << k;
        EXPECT_EQ(_exchange_koa[k][35], 0) << k;
        // Groups 4-31 share a weight per four groups.
        for (int m = 4; m < 32; m++) EXPECT_EQ(_exchange_koa[k][m], _exchange_koa[k][m & ~3]) << k << " " << m;
        EXPECT_EQ(_exchange_pow[k][0], 32) << k;
        EXPECT_EQ(_exchange_pow[k][31], k < 16 ? 8 : 5) << k;
        EXPECT_EQ(_exchange_pow_pl03_sa3[k][19], 2) << k;
        EXPECT_EQ(_exchange_pow_pl03_sa3[k][20], 1) << k;
        // Factors never grow with the weight sum.
        for (int n = 1; n < 32; n++) EXPECT_LE(_exchange_pow[k][n], _exchange_pow[k][n - 1]) << k << " " << n;
    }
    EXPECT_EQ(_exchange_koa[0][0], 6 * 256);
    EXPECT_EQ(_exchange_koa[3][3], 6 * 256);
    EXPECT_EQ(_exchange_koa[7][4], 256);
    EXPECT_EQ(_exchange_koa[31][28], 256);
    EXPECT_EQ(_exchange_koa[32][16], 256);
    EXPECT_EQ(_exchange_pow[15][17], 15);
    EXPECT_EQ(_exchange_pow[16][17], 10);
    EXPECT_EQ(rsix_r_table[0][0], 61);
    // The limits are exclusive: 960 is below 961 and takes this row's index 16, while 961 passes
    // the last row and gets 17.
    EXPECT_EQ(rsix_r_table[15][0], 961);
    EXPECT_EQ(rsix_r_table[15][1], 16);
}

} // namespace
