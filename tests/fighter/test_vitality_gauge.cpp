// Vitality at round start, damage cuts, super-art gauge gains, knock-back
// classes and the knock-out voice on hand-set fighter records.
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "CHARID.h"
#include "EFFECT.h"
#include "Game.h"
#include "Init.h"
#include "Manage.h"
#include "PLS02.h"
#include "SYS_sub.h"
#include "SysDir.h"
#include "host/ks_system.h"
#include "spgauge.h"
#include "basics_fakes.h"

namespace {

// The table is indexed by fighter, level and column. A few exact values pin it down, then the loop
// checks its shape: within one fighter and level, each column must be strictly larger than the one
// before. CPU strength relies on this, because the CPU picks its column by difficulty.
TEST(VitalityTable, FollowsItsRule) {
    EXPECT_EQ(Com_Vital_Unit_Data[0][0][2], 1781);
    EXPECT_EQ(Com_Vital_Unit_Data[1][0][2], 1710);
    EXPECT_EQ(Com_Vital_Unit_Data[6][1][0], 1105);
    EXPECT_EQ(Com_Vital_Unit_Data[14][3][11], 996);
    for (int f = 0; f < 20; f++) {
        for (int lv = 0; lv < 4; lv++) {
            // Starts at 1 because each entry is compared with its left neighbour; column 0 has
            // none.
            for (int c = 1; c < 12; c++) {
                EXPECT_GT(Com_Vital_Unit_Data[f][lv][c], Com_Vital_Unit_Data[f][lv][c - 1])
                    << f << " " << lv << " " << c;
            }
        }
    }
}

// One round-start setup with its three expected results. dmcal_d comes out as a fifth of the
// starting vitality, truncated: 1781 / 5 = 356. Together with dmcal_m = 32 this scales damage from
// the fighter's own vitality down to a 160-unit gauge, since 1781 x 32 / 356 is about 160.
struct VitalCase {
    const char *name;
    s16 fighter;
    u8 human, cc1, difficulty, damage_level, mode_type;
    s16 option;
    s8 handicap;
    s16 original, dmcal_d, vital_new;
};

TEST(Vitality, RoundStart) {
    // Human rows with option 3 and damage level 0 give the table's column 2 unchanged, 1781 for
    // fighter 0. Option 0 gives 1781 - 450 = 1331, and damage level 3 halves 1781 to 890. The CPU
    // row reads column 2 + 3 = 5; with difficulty 12 the sum is 14, past the last column.
    const VitalCase cases[] = {
        {"human fighter 0", 0, 1, 0, 0, 0, 0, 3, 7, 1781, 356, 160},
        {"human fighter 1", 1, 1, 0, 0, 0, 0, 3, 7, 1710, 342, 160},
        {"CPU reads column CC + difficulty", 0, 0, 2, 3, 0, 0, 3, 7, 2062, 412, 160},
        {"option 0 subtracts 450", 0, 1, 0, 0, 0, 0, 0, 7, 1331, 266, 160},
        {"versus handicap 3", 0, 1, 0, 0, 0, 1, 3, 3, 1781, 356, 80},
        {"damage level 3", 0, 1, 0, 0, 3, 0, 3, 7, 890, 178, 160},
        // Out of range settings take entry 0 of their table.
        {"option 7", 0, 1, 0, 0, 0, 0, 7, 7, 1331, 266, 160},
        {"option -1", 0, 1, 0, 0, 0, 0, -1, 7, 1331, 266, 160},
        {"damage level 9", 0, 1, 0, 0, 9, 0, 3, 7, 1781, 356, 160},
        {"column past 11", 0, 0, 2, 12, 0, 0, 3, 7, 1593, 318, 160},
    };
    for (const VitalCase &c : cases) {
        SCOPED_TRACE(c.name);
        basics_reset();
        // Present_Mode picks the save_w entry that setup_vitality reads, so it must match the
        // index used for Difficulty and Damage_Level below.
        Present_Mode = 1;
        WORK *w = &plw[1].wu;
        w->operator_ = c.human;
        CC_Value[1] = c.cc1;
        save_w[1].Difficulty = c.difficulty;
        save_w[1].Damage_Level = c.damage_level;
        Mode_Type = c.mode_type;
        omop_vital_init[1] = c.option;
        Vital_Handicap[1][1] = c.handicap;
        // A leftover damage value, so that the check for 0 below proves that setup_vitality clears
        // it.
        w->dm_vital = 55;
        setup_vitality(w, c.fighter);
        EXPECT_EQ(w->original_vitality, c.original);
        EXPECT_EQ(w->dmcal_d, c.dmcal_d);
        EXPECT_EQ(w->dmcal_m, 32);
        EXPECT_EQ(w->dm_vital, 0);
        // The full scale stays 160 even in the versus handicap case; the handicap lowers just
        // vital_new and vital_old, to 80 for handicap 3.
        EXPECT_EQ(w->vitality, 160);
        EXPECT_EQ(w->vital_new, c.vital_new);
        EXPECT_EQ(w->vital_old, c.vital_new);
    }
}

// One hit: raw damage, the vitality left, the divisor, the taunt bonus and the damage that should
// remain.
struct CutCase {
    const char *name;
    s16 damage, vital_new, dmcal_d, tk_konjyou, result;
};

// Damage is multiplied by a guts factor over 32, then by dmcal_m / dmcal_d. The guts band is
// vital_new / 16, so 40 falls in band 2 and 100 x 30 / 32 gives 93. With full vitality and divisor
// 356, 100 x 32 / 356 gives 8. A non-zero hit that would truncate to 0 is raised to 1, while zero
// damage stays 0.
TEST(Vitality, DamageCuts) {
    const CutCase cases[] = {
        {"no damage stays 0", 0, 10, 32, 0, 0},
        {"band 5: factor 32", 100, 95, 32, 0, 100},
        {"96 and up: no guts", 100, 96, 32, 0, 100},
        {"band 2: factor 30", 100, 40, 32, 0, 93},
        {"band 0: factor 26", 100, 10, 32, 0, 81},
        {"full vitality, divisor 342", 100, 160, 342, 0, 9},
        {"full vitality, divisor 356", 100, 160, 356, 0, 8},
        {"tiny damage stays at least 1", 1, 160, 356, 0, 1},
        {"taunt guts cuts a quarter first", 100, 160, 32, 8, 75},
    };
    for (const CutCase &c : cases) {
        SCOPED_TRACE(c.name);
        basics_reset();
        PLW *pl = &plw[0];
        pl->wu.dm_vital = c.damage;
        pl->wu.vital_new = c.vital_new;
        // Rows with dmcal_d = 32 make the scaling 1, which leaves the guts factor or the taunt cut
        // as the sole change to the damage.
        pl->wu.dmcal_m = 32;
        pl->wu.dmcal_d = c.dmcal_d;
        pl->tk_konjyou = c.tk_konjyou;
        cal_dm_vital_gauge_hosei(pl);
        EXPECT_EQ(pl->wu.dm_vital, c.result);
    }
}

// A pending stop and quake move from the dm_ fields to the hit_ fields, replacing the old hit_stop
// of 1, and the dm_ fields are cleared. The clearing matters: without it, the second call would
// start the same stop again.
TEST(Vitality, HitStopHandOver) {
    WORK w;
    // The local record starts with indeterminate contents, and the routine reads its pending
    // fields, so it has to be zeroed first.
    memset(&w, 0, sizeof w);
    w.dm_stop = 6;
    w.dm_quake = 3;
    w.hit_stop = 1;
    EXPECT_EQ(set_hit_stop_hit_quake(&w), 0);
    EXPECT_EQ(w.hit_stop, 6);
    EXPECT_EQ(w.hit_quake, 3);
    EXPECT_EQ(w.dm_stop, 0);
    EXPECT_EQ(w.dm_quake, 0);
    // A value unlike the 6 handed over before, so a repeated hand-over would show.
    w.hit_stop = 2;
    set_hit_stop_hit_quake(&w);  // nothing pending: kept
    EXPECT_EQ(w.hit_stop, 2);
}

// ---------------------------------------------------------------------------
// The common gain routine

void gauge(int side, s16 len, s16 stocks, s16 store, s16 units) {
    // Puts one side's gauge in a known state: length, stock limit, stocks held and units.
    SA_WORK *sa = &super_arts[side];
    sa->gauge_len = len;
    sa->store_max = stocks;
    sa->store = store;
    // Clears the whole gauge value, including its low half, before the units go into the high
    // half. In the other order the units would be wiped.
    sa->gauge.i = 0;
    sa->gauge.s.h = units;
}

s16 units(int side) { return super_arts[side].gauge.s.h; }

struct GainCase {
    const char *name;
    s16 amount, option_ix;
    u8 one_round;
    s16 units;
};

// The gain is amount x factor / 32 x 1.2, truncated: 10 at factor 44 is 16.5, so 16 units. A
// one-round match adds half again, 12 to 18. A gain of 1 at factor 24 works out at 0.9 but still
// pays 1 unit. Factor 0, an option index past the table and gains of 0 or less leave the gauge
// untouched.
TEST(GaugeGain, FactorsAndMatchLength) {
    const GainCase cases[] = {
        {"factor 32", 10, 2, 0, 12},   {"one-round match", 10, 2, 1, 18},
        {"factor 24", 10, 1, 0, 9},    {"factor 44", 10, 3, 0, 16},
        {"gain 1, factor 24", 1, 1, 0, 1}, {"factor 0", 10, 0, 0, 0},
        {"gain 0", 0, 2, 0, 0},        {"negative gain", -5, 2, 0, 0},
        {"option out of range", 10, 4, 0, 0},
    };
    for (const GainCase &c : cases) {
        SCOPED_TRACE(c.name);
        basics_reset();
        Present_Mode = 2;
        Play_Type = 1;
        // Play_Type 1 selects Battle_Number[1]; 0 there means a match of one round.
        save_w[2].Battle_Number[1] = c.one_round ? 0 : 3;
        omop_sa_gauge_ix[1] = c.option_ix;
        gauge(1, 100, 2, 0, 0);
        add_super_arts_gauge(&super_arts[1], 1, c.amount, 0);
        EXPECT_EQ(units(1), c.units);
        // A gain that goes through leaves the low half of the gauge at -1; a refused one leaves it
        // at 0.
        EXPECT_EQ(super_arts[1].gauge.s.l, c.units ? -1 : 0);
    }
}

// A stock is earned when the units pass the gauge length, not when they reach it: 88 + 12 = 100
// stays as a full gauge, while 95 + 12 = 107 becomes one stock and 7 units. The flash counter
// moves just when a stock is earned.
TEST(GaugeGain, StocksCarryOver) {
    basics_reset();
    sa_gauge_flash[0] = 2;
    gauge(0, 100, 3, 0, 88);
    add_super_arts_gauge(&super_arts[0], 0, 10, 0);  // +12: exactly full
    EXPECT_EQ(units(0), 100);
    EXPECT_EQ(super_arts[0].store, 0);
    EXPECT_EQ(sa_gauge_flash[0], 2);

    gauge(0, 100, 3, 0, 95);
    add_super_arts_gauge(&super_arts[0], 0, 10, 0);
    EXPECT_EQ(super_arts[0].store, 1);
    EXPECT_EQ(units(0), 7);
    EXPECT_EQ(sa_gauge_flash[0], 3);

    // The stock that reaches store_max drops the remaining 7 units, and the gauge is emptied
    // completely.
    gauge(0, 100, 3, 2, 95);  // the last stock
    add_super_arts_gauge(&super_arts[0], 0, 10, 0);
    EXPECT_EQ(super_arts[0].store, 3);
    EXPECT_EQ(super_arts[0].gauge.i, 0);

    add_super_arts_gauge(&super_arts[0], 0, 10, 0);  // full stock: nothing
    EXPECT_EQ(super_arts[0].gauge.i, 0);
}

// A condition to set and whether it blocks the gain at the start of a move and the gain on guard.
// The two flags differ for bit 29, which stops the start gain but not the guard gain.
struct Refusal {
    const char *name;
    void (*set)(void);
    int init_refused, guard_refused;
};

TEST(GaugeGain, Refusals) {
    const Refusal cases[] = {
        {"nothing set", [] {}, 0, 0},
        {"transformed", [] { plw[0].metamorphose = 1; }, 1, 1},
        {"debug switch", [] { test_flag = 1; }, 1, 1},
        {"super art", [] { super_arts[0].mp = -1; }, 1, 1},
        {"EX move", [] { super_arts[0].ok = -1; }, 1, 1},
        {"max-stock move", [] { super_arts[0].ex = -1; }, 1, 1},
        {"round decided", [] { pcon_dp_flag = 1; }, 1, 1},
        {"bonus game", [] { Bonus_Game_Flag = 20; }, 1, 1},
        {"bit 29", [] { plw[0].spmv_ng_flag2 = 1u << 29; }, 1, 0},
    };
    for (const Refusal &c : cases) {
        SCOPED_TRACE(c.name);
        basics_reset();
        // Cleared by hand in each pass so that the debug switch case cannot block the cases after
        // it.
        test_flag = 0;
        gauge(0, 100, 1, 0, 0);
        plw[0].player_number = 1;
        // Attack class 7 of fighter 1: the start gain 3 x 1.2 gives 3 units and the guarded gain 5
        // x 1.2 gives 6.
        plw[0].wu.add_arts_point = 7;  // {3, 5, 12, 4}
        // Applied after the baseline is built, so the condition is the one difference from the
        // first case.
        c.set();
        add_sp_arts_gauge_init(&plw[0]);
        EXPECT_EQ(units(0), c.init_refused ? 0 : 3);
        // Emptied again so that the guard gain is measured without the start gain.
        gauge(0, 100, 1, 0, 0);
        add_sp_arts_gauge_guard(&plw[0]);
        EXPECT_EQ(units(0), c.guard_refused ? 0 : 6);
    }
    test_flag = 0;
}

// An effect record passed in place of a fighter is told apart by its work_id. The gain then goes
// to the gauge of its my_master, and the owner's player_number selects the table row, while the
// attack class comes from the effect itself.
TEST(GaugeGain, AnEffectsGainGoesToItsOwner) {
    basics_reset();
    static WORK_Other eff;
    memset(&eff, 0, sizeof eff);
    eff.wu.work_id = 5;
    eff.wu.add_arts_point = 11;  // fighter 1: {3, 8, 13, 4}
    eff.my_master = &plw[1].wu;
    plw[1].player_number = 1;
    gauge(1, 100, 1, 0, 0);
    add_sp_arts_gauge_guard((PLW *)&eff);
    EXPECT_EQ(units(1), 9);  // 8 x 1.2

    WORK other;
    memset(&other, 0, sizeof other);
    other.work_id = 3;  // an owner that is no fighter
    eff.my_master = &other;
    add_sp_arts_gauge_guard((PLW *)&eff);
    // Still 9 from the first call: an owner with another work_id earns nothing and disturbs
    // nothing.
    EXPECT_EQ(units(1), 9);
}

// hits is the combo count on the defender, and attacker_units is the attacker's expected gain.
struct HitCase {
    const char *name;
    u8 attacker_human;
    s16 hits;
    u8 difficulty;
    s8 break_into;
    s16 attacker_units;
};

// Fighter 1 attacks with class 11 (hit base 13); the defender gains 13 / 3.
// Units are the gain x 1.2 truncated.
TEST(GaugeGain, HitGainsByComboLength) {
    const HitCase cases[] = {
        {"first hit", 1, 0, 0, 0, 15},        {"second hit", 1, 1, 0, 0, 15},
        {"fifth hit: 9", 1, 5, 0, 0, 10},     {"17th hit: 1", 1, 17, 0, 0, 1},
        {"CPU at difficulty 0: 11", 0, 0, 0, 0, 13},
        {"CPU, challenger broke in: 13", 0, 0, 0, 1, 15},
        {"CPU at difficulty 7: 17", 0, 0, 7, 0, 20},
        {"difficulty out of range: entry 0", 0, 0, 9, 0, 13},
    };
    for (const HitCase &c : cases) {
        SCOPED_TRACE(c.name);
        basics_reset();
        Present_Mode = 1;
        save_w[1].Difficulty = c.difficulty;
        Break_Into_CPU = c.break_into;
        plw[1].player_number = 1;
        plw[1].wu.operator_ = c.attacker_human;
        plw[0].wu.operator_ = 1;
        plw[0].wu.dm_arts_point = 11;
        // The count is read from the defender's side, the one being hit.
        combo_type[0].total = c.hits;
        gauge(0, 100, 1, 0, 0);
        gauge(1, 100, 1, 0, 0);
        add_sp_arts_gauge_hit_dm(&plw[0]);
        // 13 / 3 = 4, and 4 x 1.2 gives 4 units whatever the combo length or the attacker's
        // difficulty.
        EXPECT_EQ(units(0), 4);
        EXPECT_EQ(units(1), c.attacker_units);
        // The pending class is used up, so the same hit cannot pay again.
        EXPECT_EQ(plw[0].wu.dm_arts_point, 0);
    }
}

// The defender earns the parry column of the attacker's row, so it is plw[1].player_number that
// decides the amount: 4 x 1.2 gives 4 units.
TEST(GaugeGain, ParryGain) {
    basics_reset();
    plw[1].player_number = 1;
    plw[0].wu.operator_ = 1;
    plw[0].wu.dm_arts_point = 4;  // fighter 1 class 4: parry 4
    gauge(0, 100, 1, 0, 0);
    add_sp_arts_gauge_paring(&plw[0]);
    EXPECT_EQ(units(0), 4);
    EXPECT_EQ(plw[0].wu.dm_arts_point, 0);

    plw[0].wu.operator_ = 0;  // CPU at difficulty 0: 4 - 2
    plw[0].wu.dm_arts_point = 4;
    gauge(0, 100, 1, 0, 0);
    add_sp_arts_gauge_paring(&plw[0]);
    EXPECT_EQ(units(0), 2);

    plw[1].sa_stop_flag = 1;  // a freeze: nothing
    plw[0].wu.dm_arts_point = 4;
    gauge(0, 100, 1, 0, 0);
    add_sp_arts_gauge_paring(&plw[0]);
    EXPECT_EQ(units(0), 0);
    // During the freeze the pending class is kept, not used up, unlike in the two calls above.
    EXPECT_EQ(plw[0].wu.dm_arts_point, 4);
}

// The gains add up on one gauge, each truncated by itself: 5 x 1.2 = 6, then 3 for the recovery
// makes 9, then 6 x 1.2 = 7 makes 16.
TEST(GaugeGain, FixedGains) {
    basics_reset();
    plw[0].wu.operator_ = 1;
    plw[0].player_number = 0;  // taunt 5
    gauge(0, 100, 1, 0, 0);
    add_sp_arts_gauge_tokushu(&plw[0]);
    EXPECT_EQ(units(0), 6);
    add_sp_arts_gauge_ukemi(&plw[0]);  // 3
    EXPECT_EQ(units(0), 9);
    add_sp_arts_gauge_nagenuke(&plw[0]);  // 6
    EXPECT_EQ(units(0), 16);

    plw[0].wu.operator_ = 0;  // CPU at difficulty 0: 3 - 2
    gauge(0, 100, 1, 0, 0);
    add_sp_arts_gauge_ukemi(&plw[0]);
    EXPECT_EQ(units(0), 1);
}

// The first two hits pay in full, then the share falls: 20 becomes 18 at 2 hits, 8 at 10 and 2 at
// 15. At 30 hits 1 is still left.
TEST(GaugeGain, ComboDiscount) {
    basics_reset();
    const s16 hits[] = {0, 1, 2, 10, 15, 30};
    const s16 result[] = {20, 20, 18, 8, 2, 1};
    for (int i = 0; i < 6; i++) {
        combo_type[0].total = hits[i];
        EXPECT_EQ(cal_sa_gauge_waribiki(&plw[0], 20), result[i]) << hits[i];
    }
}

// With no flags, a whole gauge length is paid in at once: 100 x 1.2 = 120 gives a stock and 20
// units, and the next payment brings 40. Bit 19 switches to 1 unit a frame, and bit 16 set beside
// it stops the filling.
TEST(GaugeGain, FillingByItself) {
    struct Case {
        const char *name;
        u32 flags;
        s16 stores[6];
        s16 units[6];
    };
    const Case cases[] = {
        {"a stock every third frame", 0, {1, 1, 1, 2, 2, 2}, {20, 20, 20, 40, 40, 40}},
        {"one unit a frame", 1u << 19, {0, 0, 0, 0, 0, 0}, {1, 2, 3, 4, 5, 6}},
        {"nothing", (1u << 19) | (1u << 16), {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        basics_reset();
        // At 0 the timer lets the first call pay, which puts the payments on frames 0 and 3.
        sag_inc_timer[0] = 0;
        // The filling runs in this phase; the end of the test repeats the call with 3 and expects
        // nothing.
        plw[0].wu.routine_no[0] = 4;
        plw[0].spmv_ng_flag2 = c.flags;
        gauge(0, 100, 9, 0, 0);
        for (int f = 0; f < 6; f++) {
            add_sp_arts_gauge_maxbit(&plw[0]);
            EXPECT_EQ(super_arts[0].store, c.stores[f]) << "frame " << f;
            EXPECT_EQ(units(0), c.units[f]) << "frame " << f;
        }
    }
    basics_reset();  // outside the fight phase: nothing
    sag_inc_timer[0] = 0;
    plw[0].wu.routine_no[0] = 3;
    gauge(0, 100, 9, 0, 0);
    add_sp_arts_gauge_maxbit(&plw[0]);
    EXPECT_EQ(units(0), 0);
}

// Fighters 0 and 1 gain on nine attack classes; every other class gives only
// the defender's parry gain, 3 against fighter 0 and 4 against fighter 1.
TEST(GainTable, FightersZeroAndOneGainOnTheirAttackClasses) {
    // A sparse list: a class missing here is expected to hold 0 in the first three columns, so a
    // stray table entry is caught too.
    struct {
        int cls;
        u8 f0[3], f1[3];  // start, guarded, hit base
    } gains[] = {
        {1, {0, 1, 2}, {0, 1, 2}},   {4, {2, 2, 4}, {2, 3, 7}},   {5, {2, 1, 3}, {2, 1, 6}},
        {7, {3, 4, 5}, {3, 5, 12}},  {8, {3, 3, 4}, {3, 3, 10}},  {10, {3, 1, 6}, {3, 1, 8}},
        {11, {3, 5, 8}, {3, 8, 13}}, {12, {3, 6, 7}, {3, 6, 11}}, {13, {0, 0, 7}, {0, 0, 7}},
    };
    for (int cls = 0; cls < 16; cls++) {
        const u8 none[3] = {0, 0, 0};
        const u8 *want0 = none, *want1 = none;
        for (const auto &g : gains)
            if (g.cls == cls) want0 = g.f0, want1 = g.f1;
        for (int col = 0; col < 3; col++) {
            EXPECT_EQ(_add_arts_gauge[0][cls][col], want0[col]) << "class " << cls << " column " << col;
            EXPECT_EQ(_add_arts_gauge[1][cls][col], want1[col]) << "class " << cls << " column " << col;
        }
        // Column 3, the parry gain, is the same for all 16 classes of a fighter.
        EXPECT_EQ(_add_arts_gauge[0][cls][3], 3) << "class " << cls;
        EXPECT_EQ(_add_arts_gauge[1][cls][3], 4) << "class " << cls;
    }
}

TEST(GainTable, AuthoredRowsAreTheMeanOfFighters0And1) {
    for (int f = 2; f < 20; f++) {
        for (int k = 0; k < 16; k++) {
            for (int col = 0; col < 4; col++) {
                // The mean is an integer division, so halves drop: the hit base of class 4 is (4 +
                // 7) / 2 = 5, and the parry gain (3 + 4) / 2 = 3.
                EXPECT_EQ(_add_arts_gauge[f][k][col],
                          (_add_arts_gauge[0][k][col] + _add_arts_gauge[1][k][col]) / 2)
                    << f << " " << k << " " << col;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Knock-back classes

TEST(KnockBack, ClassByFlightDirection) {
    // Static because parabora_own_table keeps a pointer to it after the test has returned. The row
    // is chosen by dm_butt_type and then weight_level, hence the single value at [3][2].
    static s16 rows[4][4][6];
    rows[3][2][0] = 5;
    // Both sides of each band edge, symmetric about 16: 15 to 17 is the middle band, 11 to 14 and
    // 18 to 21 the two beside it, and the rest the outer class.
    const s16 dirs[] = {10, 11, 14, 15, 17, 18, 21, 22};
    const u16 air[] = {88, 97, 97, 98, 98, 97, 97, 88};
    const u16 ground[] = {91, 39, 39, 40, 40, 39, 39, 91};
    for (int i = 0; i < 8; i++) {
        SCOPED_TRACE(dirs[i]);
        basics_reset();
        parabora_own_table[4] = (u32 *)rows;
        plw[0].wu.dm_plnum = 4;
        plw[0].wu.dm_butt_type = 3;
        plw[0].wu.weight_level = 2;
        fake_forecast_dir = dirs[i];
        EXPECT_EQ(check_buttobi_type(&plw[0]), air[i]);
        EXPECT_EQ(check_buttobi_type2(&plw[0]), ground[i]);
        EXPECT_EQ(plw[0].wu.mvxy.index, 3);
        // The table value 5 arrives as a speed scaled by 256.
        EXPECT_EQ(plw[0].wu.mvxy.a[0].sp, 5 * 256);
    }
}

// ---------------------------------------------------------------------------
// Knock-out voice

TEST(KnockOutVoice, OrdinaryAndTransformedCodes) {
    basics_reset();
    plw[0].player_number = 0;
    plw[0].wu.routine_no[1] = 1;
    plw[0].wu.routine_no[2] = 12;
    dead_voice_request2(&plw[0]);
    plw[0].metamorphose = 1;
    Country = 1;
    dead_voice_request2(&plw[0]);
    Country = 8;
    dead_voice_request2(&plw[0]);
    plw[0].wu.routine_no[2] = 300;  // a damage state past the flags
    Country = 4;
    plw[0].metamorphose = 0;
    dead_voice_request2(&plw[0]);
    plw[0].wu.routine_no[2] = 16;  // knocked out flying: the special voice
    dead_voice_request2(&plw[0]);
    EXPECT_EQ(fake_calls, (std::vector<std::string>{"se 864 864", "se 864 2400", "se 864 864", "se 864 864",
                                                    "se " + std::to_string(dead_voice_table[0][1]) + " " +
                                                        std::to_string(dead_voice_table[0][1])}));
    // If the two entries were equal, the last request above would pass even with the ordinary
    // voice.
    EXPECT_NE(dead_voice_table[0][1], dead_voice_table[0][0]);
}

// The special voice is reached: the air knock-back states carry its flag,
// the ground ones and the hit stuns do not.
TEST(KnockOutVoice, TheAirKnockBacksAskForTheSpecialVoice) {
    for (int state = 0; state < 32; state++) {
        // Agrees with the test before: state 16 has the 0x10 flag and asks for the special voice,
        // state 12 has not.
        const bool air = (state >= 16 && state <= 20) || state == 23 || state == 26 || state >= 28;
        EXPECT_EQ((atsagct[state] & 0x10) != 0, air) << "damage state " << state;
    }
}

// dead_voice_flag opens the request and is cleared by it, so a knock-out is voiced once. With both
// fighters down, side 0 speaks first; with one down, just that side is heard.
TEST(KnockOutVoice, OncePerKnockOutInSideOrder) {
    basics_reset();
    plw[0].player_number = 7;
    plw[1].player_number = 18;
    plw[0].dead_flag = plw[1].dead_flag = 1;
    dead_voice_request();  // flag not set
    EXPECT_TRUE(fake_calls.empty());
    dead_voice_flag = 1;
    dead_voice_request();
    EXPECT_EQ(dead_voice_flag, 0);
    EXPECT_EQ(fake_calls, (std::vector<std::string>{"se 352 352", "se 960 960"}));
    // Drops the two earlier calls so the last comparison sees the new request alone.
    fake_calls.clear();
    plw[0].dead_flag = 0;
    dead_voice_flag = 1;
    dead_voice_request();
    EXPECT_EQ(fake_calls, (std::vector<std::string>{"se 960 960"}));
}

} // namespace
