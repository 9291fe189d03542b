// The defence decision (parry, guard or hit, chip damage), the parry and
// guard set-ups, and the attacker's follow-up after contact.
#include <gtest/gtest.h>

#include <string.h>

#include "CHARSET.h"
#include "Game.h"
#include "cmb_win.h"
#include "hit_fakes.h"

namespace {

// Puts fighter 0 on the attacking side and fighter 1 on the defending side. A test sets a few
// fields, calls one decision or set-up function, then reads the result from both fighters. Those
// functions write into the fighters, so the table tests call SetUp() again for each row.
class Defence : public ::testing::Test {
protected:
    // SetUp() points the defender at cp and py but does not clear them itself. A loop that uses an
    // input or stun field must therefore write it in every row, or the value of the previous row
    // carries over.
    WORK_CP cp = {};
    PiyoriType py = {};
    WORK *as = nullptr;
    PLW *ds = nullptr;
    void SetUp() override {
        // Must come first, because the fighters are built after it. The loops also count on it to
        // empty hit_calls, since they look at hit_calls[0] once per row.
        hit_reset();
        as = hit_fighter(0, 100, 0)->w;
        hit_fighter(1, 80, 1);
        ds = &plw[1];
        ds->cp = &cp;
        ds->py = &py;
        as->kind_of_waza = 8; // a special move
        // Chip divisor: 100 damage / 8 gives 12 chip, the fraction being dropped.
        as->kezuri_pow = 8;
        // 4 counts as the lever held away from the attacker and 8 as not away, so the baseline
        // defender meets the lever rule.
        ds->saishin_lvdir = 4;
        ds->wu.vital_new = 160;
        ds->wu.dm_vital = 100;
        // This bit in the attacker's option word turns chip damage on. Without it a guard costs
        // nothing.
        plw[0].spmv_ng_flag = 0x8000;
        memset(grdb, 0, sizeof grdb);
        memset(grdb2, 0, sizeof grdb2);
        // Least input count that still makes a red parry: 10 against a special here, 9 against a
        // normal in the next line. The last index gets equal values, so high and low inputs share
        // a limit.
        grdb[1][0][0] = grdb[1][0][1] = 10;
        grdb[1][1][0] = grdb[1][1][1] = 9;
        // The same limits for red parries in the air.
        grdb2[1][0] = 10;
        grdb2[1][1] = 9;
        // Selects the standing states 32 (parry) and 5 (guard). With 0 they become 31 and 4.
        fake_attbox_dir = 1;
    }
};

// One row of the ground table: the settings first, then the three expected values from result
// onwards.
struct DefCase {
    const char *name;
    // Bits as the rows use them: 0x10 guardable standing, 0x08 guardable crouching, 0x02 high
    // parry, 0x01 low parry. The air table adds 0x20 for air guard and 0x04 for air parry. So 0x13
    // can be guarded standing and parried either high or low.
    u8 o;      // the attack's guard byte
    // 0x80 makes a parry need input; without it parries are automatic. 0x100, 0x200, 0x800 and
    // 0x1000 forbid high parries, low parries, parries of jump attacks and red parries. 0x10
    // forbids the ground guard. 0x40 makes guarding depend on the lever, and 0x2000 extends that
    // to guard stun.
    u32 f;     // the defender's option word
    u8 chuu;   // guard stun kind (1-4 red)
    // Input counts for waza_flag[3] (high), [4] (low) and [12] (high, against a jump attack).
    // Outside guard stun a small count such as 1 is enough; in guard stun the count must reach the
    // grdb limit.
    s16 w3, w4, w12;
    // In guard_flag, 1 forbids guarding and 2 forbids parrying. In lever, 1 is up and 2 is down.
    u8 jump, stunned, guard_flag, lever, auto_guard, saishin;
    // 0 is a parry, 1 a guard and 2 a hit.
    s32 result;
    // Defender's new state: 32 high parry, 33 low parry, 5 standing guard, 6 crouching guard.
    s16 rno2;
    // Mark left on the attacker: 0x40 for a ground parry, 0x10 for a ground guard.
    u8 byte;
};

// Parry is tried before guard, and a failed parry falls back to guard when the guard byte and
// options allow it. With guard byte 0x13 and options 0x180, the high input 5 is ignored because of
// 0x100, but the low input 3 still parries into state 33.
TEST_F(Defence, GroundDecision) {
    // The guard state follows both attack and posture: 0x08 gives 6, 0x10 gives 5, and 0x18 gives
    // 6 with down held and 5 otherwise. The wrong posture turns a guard into a hit only when the
    // lever option 0x40 is set.
    const DefCase cases[] = {
        {"automatic high parry", 0x12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 32, 0x40},
        {"parry needs input: guard", 0x12, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 1, 5, 0x10},
        {"high parry by input", 0x12, 0x80, 0, 5, 0, 0, 0, 0, 0, 0, 0, 4, 0, 32, 0x40},
        {"no high parry: low input parries", 0x13, 0x180, 0, 5, 3, 0, 0, 0, 0, 0, 0, 4, 0, 33, 0x40},
        {"no high parry, high only: guard", 0x12, 0x180, 0, 5, 0, 0, 0, 0, 0, 0, 0, 4, 1, 5, 0x10},
        {"jump attack reads its own input", 0x12, 0x80, 0, 5, 0, 0, 1, 0, 0, 0, 0, 4, 1, 5, 0x10},
        {"jump attack parried by its input", 0x12, 0x80, 0, 0, 0, 5, 1, 0, 0, 0, 0, 4, 0, 32, 0x40},
        {"no parry of jump attacks", 0x12, 0x880, 0, 0, 0, 5, 1, 0, 0, 0, 0, 4, 1, 5, 0x10},
        {"high attack parried low", 0x13, 0x80, 0, 0, 4, 0, 0, 0, 0, 0, 0, 4, 0, 33, 0x40},
        {"low attack parried", 0x09, 0x80, 0, 0, 1, 0, 0, 0, 0, 2, 0, 4, 0, 33, 0x40},
        {"no low parry", 0x09, 0x280, 0, 0, 1, 0, 0, 0, 0, 2, 0, 4, 1, 6, 0x10},
        {"automatic low parry", 0x09, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 33, 0x40},
        {"low attack without input: guard", 0x09, 0x80, 0, 0, 0, 0, 0, 0, 0, 2, 0, 4, 1, 6, 0x10},
        {"low jump attack, no parry of jump attacks", 0x09, 0x880, 0, 0, 5, 0, 1, 0, 0, 2, 0, 4, 1, 6, 0x10},
        {"low jump attack parried by input", 0x09, 0x80, 0, 0, 5, 0, 1, 0, 0, 2, 0, 4, 0, 33, 0x40},
        {"high and low attack, no low parry", 0x13, 0x280, 0, 0, 5, 0, 0, 0, 0, 0, 0, 4, 1, 5, 0x10},
        {"high and low attack without input: guard", 0x13, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 1, 5, 0x10},
        {"red high and low attack, older low input: guard", 0x13, 0x80, 1, 0, 9, 0, 0, 0, 0, 0, 0, 4, 1, 5, 0x10},
        {"no red low-only parry", 0x09, 0x1000, 3, 0, 10, 0, 0, 0, 0, 2, 0, 4, 1, 6, 0x10},
        {"red low-only parry by automatic", 0x09, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 33, 0x40},
        {"red parry with a fresh input", 0x12, 0x80, 1, 10, 0, 0, 0, 0, 0, 0, 0, 4, 0, 32, 0x40},
        {"red parry with an older input: guard", 0x12, 0x80, 1, 9, 0, 0, 0, 0, 0, 0, 0, 4, 1, 5, 0x10},
        {"red parry by automatic", 0x12, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 32, 0x40},
        {"no red parry", 0x12, 0x1000, 1, 10, 0, 0, 0, 0, 0, 0, 0, 4, 1, 5, 0x10},
        {"red low parry", 0x13, 0x80, 2, 0, 10, 0, 0, 0, 0, 0, 0, 4, 0, 33, 0x40},
        {"red low-only parry", 0x09, 0x80, 3, 0, 10, 0, 0, 0, 0, 0, 0, 4, 0, 33, 0x40},
        {"red low-only, older input", 0x09, 0x80, 3, 0, 9, 0, 0, 0, 0, 0, 0, 4, 1, 6, 0x10},
        {"stunned never parries", 0x12, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 4, 1, 5, 0x10},
        {"may not parry now", 0x12, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 4, 1, 5, 0x10},
        {"may not guard, still parries", 0x12, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 4, 0, 32, 0x40},
        {"may not guard", 0x12, 0x80, 0, 0, 0, 0, 0, 0, 1, 0, 0, 4, 2, 0, 0},
        {"not guardable", 0x02, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 2, 0, 0},
        {"no ground guard", 0x12, 0x90, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 2, 0, 0},
        {"lever option, lever away", 0x18, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 1, 5, 0x10},
        {"lever option, lever not away", 0x18, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 2, 0, 0},
        {"lever option, up held", 0x18, 0x40, 0, 0, 0, 0, 0, 0, 0, 1, 0, 4, 2, 0, 0},
        {"lever option, automatic guard", 0x18, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 1, 8, 1, 5, 0x10},
        {"lever option skipped in guard stun", 0x18, 0x40, 1, 0, 0, 0, 0, 0, 0, 0, 0, 8, 1, 5, 0x10},
        {"lever option also in guard stun", 0x18, 0x2040, 1, 0, 0, 0, 0, 0, 0, 0, 0, 8, 2, 0, 0},
        {"low attack, crouching", 0x08, 0x40, 0, 0, 0, 0, 0, 0, 0, 2, 0, 4, 1, 6, 0x10},
        {"low attack, standing", 0x08, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 2, 0, 0},
        {"low attack, no lever option", 0x08, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 1, 6, 0x10},
        {"overhead, crouching", 0x10, 0x40, 0, 0, 0, 0, 0, 0, 0, 2, 0, 4, 2, 0, 0},
        {"overhead, standing", 0x10, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 1, 5, 0x10},
        {"either way, crouching", 0x18, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 4, 1, 6, 0x10},
    };
    for (const DefCase &c : cases) {
        // Restores the baseline, since the previous decision changed states, damage and the
        // attacker's mark.
        SetUp();
        as->att.guard = c.o;
        as->jump_att_flag = c.jump;
        ds->spmv_ng_flag = c.f;
        ds->guard_chuu = c.chuu;
        cp.waza_flag[3] = c.w3;
        cp.waza_flag[4] = c.w4;
        cp.waza_flag[12] = c.w12;
        py.flag = (s8)c.stunned;
        ds->guard_flag = c.guard_flag;
        cp.sw_lvbt = c.lever;
        ds->auto_guard = c.auto_guard;
        ds->saishin_lvdir = c.saishin;
        EXPECT_EQ(defense_ground(as, ds, 4), c.result) << c.name;
        // A hit row leaves state and mark unchecked; its zeros are filler and not expected values.
        if (c.result != 2) {
            EXPECT_EQ(ds->wu.routine_no[2], c.rno2) << c.name;
            EXPECT_EQ(as->hf.hit.player, c.byte) << c.name;
        }
    }
}

TEST_F(Defence, FacingPicksTheStandingState) {
    as->att.guard = 0x12;
    // The attack can be parried and the option word has no 0x80, so the first call parries
    // automatically. Adding 0x80 without any input then turns the second call into a guard, which
    // shows that facing shifts both states by one.
    fake_attbox_dir = 0;
    EXPECT_EQ(defense_ground(as, ds, 4), 0);
    EXPECT_EQ(ds->wu.routine_no[2], 31);
    ds->spmv_ng_flag = 0x80;
    EXPECT_EQ(defense_ground(as, ds, 4), 1);
    EXPECT_EQ(ds->wu.routine_no[2], 4);
}

TEST_F(Defence, DeadFighterNeitherParriesNorGuards) {
    ds->dead_flag = 1;
    // Sets all six guard and parry bits, so the attack itself gives no reason to refuse a defence.
    as->att.guard = 0x3F;
    EXPECT_EQ(defense_ground(as, ds, 4), 2);
    // 3 is the no-guard bit 1 plus the no-parry bit 2, written by the ground decision. The air
    // call below therefore starts with the flag already set.
    EXPECT_EQ(ds->guard_flag, 3);
    EXPECT_EQ(defense_sky(as, ds, 4), 2);
}

TEST_F(Defence, RedWindowOneFrameLongerForNormals) {
    as->att.guard = 0x12;
    ds->spmv_ng_flag = 0x80;
    ds->guard_chuu = 1;
    // One short of the limit of 10 for specials, but exactly the limit of 9 for normals. Changing
    // only the move kind thus turns the guard into a parry.
    cp.waza_flag[3] = 9;
    as->kind_of_waza = 8;
    EXPECT_EQ(defense_ground(as, ds, 4), 1);
    as->kind_of_waza = 0;
    EXPECT_EQ(defense_ground(as, ds, 4), 0);
}

// The kind depends on what the defender was doing: 1 when already in a parry state (routine 0,
// states 31 to 35), 2 when in guard stun (routine 1, states 4 to 7), otherwise 0. Both numbers
// must match, so routine 1 with state 33 gives 0.
TEST_F(Defence, ParryKindAndGrading) {
    const struct {
        s16 rno1, rno2;
        u32 f;
        s16 w3;
        u8 kind;
        // Only parries under the input option 0x80 are graded. An automatic parry is not, even
        // when an input of 5 is present.
        bool graded;
    } cases[] = {{0, 0, 0x80, 5, 0, true}, {0, 33, 0x80, 5, 1, true}, {1, 5, 0x80, 5, 2, true}, {1, 8, 0x80, 5, 0, true},
                 {0, 0, 0, 0, 0, false}, {0, 0, 0, 5, 0, false},
                 // the edges of the parry states and of the guard-stun states
                 {0, 30, 0x80, 5, 0, true}, {0, 31, 0x80, 5, 1, true}, {0, 35, 0x80, 5, 1, true}, {0, 36, 0x80, 5, 0, true},
                 {1, 3, 0x80, 5, 0, true}, {1, 4, 0x80, 5, 2, true}, {1, 7, 0x80, 5, 2, true}, {1, 33, 0x80, 5, 0, true}};
    for (auto &c : cases) {
        SetUp();
        as->att.guard = 0x12;
        ds->wu.routine_no[1] = c.rno1;
        ds->wu.routine_no[2] = c.rno2;
        ds->spmv_ng_flag = c.f;
        cp.waza_flag[3] = c.w3;
        EXPECT_EQ(defense_ground(as, ds, 4), 0);
        EXPECT_EQ(ds->kind_of_blocking, c.kind) << c.rno1 << " " << c.rno2;
        // The empty() test has to come first, because an ungraded parry may log nothing and
        // hit_calls[0] would then read past the end.
        EXPECT_EQ(!hit_calls.empty() && hit_calls[0] == "grade_add_blocking 1", c.graded) << c.rno1 << " " << c.rno2;
        // A parry wipes out the pending 100 damage that SetUp() put there.
        EXPECT_EQ(ds->wu.dm_vital, 0);
    }
}

// Chip is damage / divisor, raised to at least 1, and a divisor of 0 means no chip. Chip equal to
// the vitality is still a guard: 12 against 12. Chip of 12 against 11 becomes a hit with the full
// 100 damage, unless the attack or an option forbids the knock-out, in which case chip is cut to
// the 11 left.
TEST_F(Defence, ChipDamage) {
    const struct {
        const char *name;
        u32 att_f, att_f2;
        s16 kezuri;
        s16 dmg, vital;
        s8 no_death;
        s32 result;
        s16 chip;
        u8 flag;
    } cases[] = {
        {"chip off", 0, 0, 8, 100, 160, 0, 1, 0, 0},
        {"chip", 0x8000, 0, 8, 100, 160, 0, 1, 12, 1},
        {"chip at least 1", 0x8000, 0, 8, 4, 160, 0, 1, 1, 1},
        {"no chip divisor", 0x8000, 0, 0, 100, 160, 0, 1, 0, 0},
        {"chip equal to the vitality", 0x8000, 0, 8, 100, 12, 0, 1, 12, 1},
        {"chip above the vitality: a hit with the full damage", 0x8000, 0, 8, 100, 11, 0, 2, 100, 1},
        {"attack that cannot knock out", 0x8000, 0, 8, 100, 11, 8, 1, 11, 1},
        {"option that keeps chip from knocking out", 0x8000, 0x10000000, 8, 100, 11, 0, 1, 11, 1},
    };
    for (auto &c : cases) {
        SetUp();
        // Has no parry bit. The defender's options allow automatic parries, so a parry bit here
        // would end the decision before any chip was worked out.
        as->att.guard = 0x10;
        plw[0].spmv_ng_flag = c.att_f;
        plw[0].spmv_ng_flag2 = c.att_f2;
        as->kezuri_pow = c.kezuri;
        as->no_death_attack = c.no_death;
        ds->wu.dm_vital = c.dmg;
        ds->wu.vital_new = c.vital;
        // A marker value that shows whether the field was written. An ordinary guard leaves -1,
        // while a guard turned into a hit by chip stores 5, the number of the standing guard
        // state.
        ds->wu.dm_guard_success = -1;
        EXPECT_EQ(defense_ground(as, ds, 4), c.result) << c.name;
        EXPECT_EQ(ds->wu.dm_vital, c.chip) << c.name;
        EXPECT_EQ(ds->wu.kezurare_flag, c.flag) << c.name;
        EXPECT_EQ(ds->wu.dm_guard_success, c.result == 2 ? 5 : -1) << c.name;
        // With chip switched off, the divisor on the attacker itself is cleared as well, not just
        // the resulting damage.
        if (c.att_f == 0) {
            EXPECT_EQ(as->kezuri_pow, 0);
        }
    }
}

TEST_F(Defence, EffectChipFollowsItsOwnersOptions) {
    // The chip option of the effect's owner rules, not the other fighter's.
    const struct {
        // The two option words differ in every row, so reading the wrong fighter's word would give
        // 12 where 0 is expected, or the reverse.
        s16 owner;
        u32 flag0, flag1;
        s16 chip;
    } cases[] = {{0, 0, 0x8000, 0}, {0, 0x8000, 0, 12}, {1, 0x8000, 0, 0}, {1, 0, 0x8000, 12}};
    for (auto &c : cases) {
        SetUp();
        HitObj *e = hit_effect(0, c.owner, 100, 0);
        // The target is always the fighter who does not own the effect, so the rows with owner 1
        // have fighter 0 defending.
        PLW *def = &plw[1 - c.owner];
        e->w->att.guard = 0x10;
        e->w->kezuri_pow = 8;
        plw[0].spmv_ng_flag = c.flag0;
        plw[1].spmv_ng_flag = c.flag1;
        def->wu.dm_vital = 100;
        def->wu.vital_new = 160;
        EXPECT_EQ(defense_ground(e->w, def, 4), 1) << c.owner << " " << c.chip;
        EXPECT_EQ(def->wu.dm_vital, c.chip) << c.owner << " " << c.chip;
    }
}

// The air versions use state 34 with mark 0x80 for a parry and state 7 with mark 0x20 for a guard.
// An air guard halves the chip divisor: 8 becomes 4, and 100 / 4 costs 25. Divisors 1 and -1 are
// kept, since halving them to 0 would mean no chip; -1 gives a negative quotient, which ends as
// the minimum of 1.
TEST_F(Defence, AirDecision) {
    const struct {
        const char *name;
        u8 o;
        // 0x400 forbids air parries and 0x20 forbids the air guard. The other bits act as on the
        // ground.
        u32 f;
        u8 chuu;
        // Count for waza_flag[5], the air parry input. 1 is enough normally, but a red air parry
        // needs the 10 from grdb2.
        s16 w5;
        u8 lever;
        s16 kezuri;
        s32 result;
        s16 rno2;
        u8 byte;
        s16 chip;
    } cases[] = {
        {"automatic air parry", 0x24, 0, 0, 0, 0, 8, 0, 34, 0x80, 0},
        {"air parry by input", 0x24, 0x80, 0, 1, 0, 8, 0, 34, 0x80, 0},
        {"no air parry", 0x24, 0x480, 0, 1, 0, 8, 1, 7, 0x20, 25},
        {"red air parry, fresh", 0x24, 0x80, 1, 10, 0, 8, 0, 34, 0x80, 0},
        {"red air parry, older", 0x24, 0x80, 1, 9, 0, 8, 1, 7, 0x20, 25},
        {"no red air parry", 0x24, 0x1080, 1, 10, 0, 8, 1, 7, 0x20, 25},
        {"air guard with half divisor", 0x20, 0, 0, 0, 0, 8, 1, 7, 0x20, 25},
        {"air guard divisor 1 keeps it", 0x20, 0, 0, 0, 0, 1, 1, 7, 0x20, 100},
        {"air guard divisor -1 keeps it", 0x20, 0, 0, 0, 0, -1, 1, 7, 0x20, 1},
        {"not guardable in the air", 0x18, 0, 0, 0, 0, 8, 2, 0, 0, 0},
        {"no air guard", 0x20, 0x20, 0, 0, 0, 8, 2, 0, 0, 0},
        {"lever option, down held", 0x20, 0x40, 0, 0, 2, 8, 2, 0, 0, 0},
        {"lever option, lever away", 0x20, 0x40, 0, 0, 0, 8, 1, 7, 0x20, 25},
    };
    for (auto &c : cases) {
        SetUp();
        as->att.guard = c.o;
        ds->spmv_ng_flag = c.f;
        ds->guard_chuu = c.chuu;
        cp.waza_flag[5] = c.w5;
        cp.sw_lvbt = c.lever;
        as->kezuri_pow = c.kezuri;
        EXPECT_EQ(defense_sky(as, ds, 4), c.result) << c.name;
        if (c.result != 2) {
            EXPECT_EQ(ds->wu.routine_no[2], c.rno2) << c.name;
            EXPECT_EQ(as->hf.hit.player, c.byte) << c.name;
            EXPECT_EQ(ds->wu.dm_vital, c.chip) << c.name;
        }
    }
}

// ---- Parry and guard set-ups --------------------------------------------------

TEST_F(Defence, ParryWithoutHitStopChangesNothing) {
    // The state to fall back to. It differs from both 32 and 5, so the checks can tell a restored
    // state from an untouched one. This test leaves hs_me as SetUp() left it, while the other
    // set-up tests give it a nonzero value.
    ds->wu.old_rno[2] = 3;
    ds->wu.routine_no[1] = 0;
    ds->wu.routine_no[2] = 32;
    set_paring_status(as, ds);
    EXPECT_EQ(ds->wu.routine_no[2], 3);
    EXPECT_EQ(hit_calls, (std::vector<std::string>{}));
    // The guard set-up falls back in the same way, and only the state is restored: routine 1 stays
    // as it was.
    ds->wu.routine_no[1] = 1;
    ds->wu.routine_no[2] = 5;
    set_guard_status(as, ds);
    EXPECT_EQ(ds->wu.routine_no[2], 3);
    EXPECT_EQ(ds->wu.routine_no[1], 1);
}

// The attacker stops longest, 20, when a grounded light normal is parried on the ground, and 17
// for a heavy one. Specials, airborne attackers and air parries give 16. States outside 31 to 35
// give no stop to either side.
TEST_F(Defence, ParryStops) {
    const struct {
        const char *name;
        s16 state;
        s16 att_y;
        u8 waza;
        s16 stop;
        // Rows that leave this out expect -15; only the two states outside the parry range
        // override it with 0.
        s16 dm_stop = -15;
    } cases[] = {
        {"high parry of a light normal", 32, 0, 0, 20}, {"high parry of a heavy normal", 31, 0, 6, 17},
        {"low parry of a special", 33, 0, 40, 16},      {"high parry of an air attack", 32, 30, 0, 16},
        {"air parry", 34, 0, 0, 16},                    {"air parry of an air attack", 34, 30, 0, 16},
        {"last parry state", 35, 0, 0, 16},             {"last parry state, air attack", 35, 30, 0, 16},
        {"state past the parries", 36, 0, 0, 0, 0},     {"state before the parries", 30, 30, 0, 0, 0},
    };
    for (auto &c : cases) {
        SetUp();
        as->att.hs_me = 10;
        // Needs to be nonzero, or the set-up would take the early way out and restore the old
        // state. The resulting stops do not come from this 10.
        as->att.hs_you = -12;
        as->kind_of_waza = c.waza;
        as->xyz[1].disp.pos = c.att_y;
        // Starts at 1 so that the check for 0 proves the set-up wrote it.
        ds->wu.routine_no[1] = 1;
        ds->wu.routine_no[2] = c.state;
        // Starts below zero for the same reason: the set-up has to bring it back to 0.
        ds->wu.xyz[1].cal = -5;
        set_paring_status(as, ds);
        EXPECT_EQ(ds->wu.routine_no[1], 0) << c.name;
        EXPECT_EQ(ds->wu.dm_stop, c.dm_stop) << c.name;
        EXPECT_EQ(ds->wu.dm_quake, 0) << c.name;
        EXPECT_EQ(as->hit_stop, c.stop) << c.name;
        EXPECT_EQ(as->hit_quake, c.stop) << c.name;
        EXPECT_EQ(ds->wu.xyz[1].cal, 0) << c.name;
        EXPECT_EQ(as->cmwk[8], 1) << c.name;
        EXPECT_EQ(hit_calls[0], "waza_compel_all_init2 1") << c.name;
    }
}

// A parried fighter that attacked from the air with a normal move has its
// flight recomputed; specials, grounded attackers and effects keep theirs.
TEST_F(Defence, ParriedAirNormalRecomputesTheAttackersFlight) {
    const struct {
        const char *name;
        bool effect;
        // Postures 14 to 30, both included, count as airborne; the rows test each edge and its
        // outer neighbour.
        u8 posture;
        u8 waza;
        bool recomputed;
    } cases[] = {
        {"air normal", false, 20, 0, true},
        {"first airborne posture", false, 14, 2, true},
        {"last airborne posture", false, 30, 0, true},
        {"kind 16 counts as a normal", false, 20, 16, true},
        {"air special", false, 20, 8, false},
        {"posture before the airborne ones", false, 13, 0, false},
        {"posture after the airborne ones", false, 31, 0, false},
        {"effect in an airborne posture", true, 20, 0, false},
    };
    for (auto &c : cases) {
        SetUp();
        WORK *att = c.effect ? hit_effect(0, 0, 100, 0)->w : as;
        att->att.hs_me = 10;
        att->pat_status = c.posture;
        att->kind_of_waza = c.waza;
        ds->wu.routine_no[2] = 32;
        set_paring_status(att, ds);
        bool recomputed = false;
        // Searches the whole log, because this call comes after others such as the input reset.
        for (const std::string &l : hit_calls) recomputed = recomputed || l == "remake_mvxy_PoGR";
        EXPECT_EQ(recomputed, c.recomputed) << c.name;
        EXPECT_EQ(att->cmwk[8], 1) << c.name;
    }
}

// Points by parry number n: 9 + n up to 11, then 2 more per parry up to 21, then 4 more per parry,
// capped at 100. So n = 12 gives 22, n = 22 gives 44, and n = 35 gives 40 + 14 * 4 = 96.
TEST_F(Defence, ParryPointsGrowWithParriesInARow) {
    const struct {
        u8 count;
        u8 points;
    } cases[] = {{1, 10}, {2, 11}, {11, 20}, {12, 22}, {21, 40}, {22, 44}, {35, 96}, {36, 100}, {39, 100}, {40, 100}};
    for (auto &c : cases) {
        SetUp();
        as->att.hs_me = 10;
        ds->wu.routine_no[2] = 32;
        ds->spmv_ng_flag = 0x80;
        // The set-up adds one before it looks up the points, so the counter starts one lower. For
        // count 40 it starts at 39 and stays there.
        paring_ctr_vs[0][1] = (u8)(c.count - 1);
        set_paring_status(as, ds);
        EXPECT_EQ(paring_ctr_vs[0][1], c.count > 39 ? 39 : c.count);
        EXPECT_EQ(paring_counter[1], c.points) << (int)c.count;
        EXPECT_EQ(paring_bonus_r[1], 1);
    }
    // Row 1 is 20 throughout; no points without the input option or in a bonus game.
    Play_Type = 1;
    // Would be worth 80 under the first scale (40 + 10 * 4 for the 31st parry), so a result of 20
    // shows that Play_Type chose the other row.
    paring_ctr_vs[1][1] = 30;
    set_paring_status(as, ds);
    EXPECT_EQ(paring_counter[1], 20);
    Play_Type = 0;
    // Clears the 20 from the previous call, which would otherwise look like points given in the
    // bonus game.
    paring_counter[1] = 0;
    Bonus_Game_Flag = 1;
    set_paring_status(as, ds);
    EXPECT_EQ(paring_counter[1], 0);
    // Put back by hand because SetUp() does not assign this global itself. A failed EXPECT does
    // not leave the test, so this line is still reached.
    Bonus_Game_Flag = 0;
}

TEST_F(Defence, GuardSetUp) {
    as->att.hs_me = 9;
    // Differs in size from hs_me, so a mix-up of the two would show: this one becomes the
    // defender's quake as a positive 7, the other supplies both stops.
    as->att.hs_you = -7;
    as->att.level = 2;
    as->att.dipsw = 0x01;
    ds->wu.routine_no[2] = 5;
    ds->dm_point = 4;
    ds->wu.dm_rl = 1;
    ds->wu.xyz[1].disp.pos = 20;
    plw[0].player_number = 11;
    set_guard_status(as, ds);
    EXPECT_EQ(ds->wu.routine_no[1], 1);
    EXPECT_EQ(ds->wu.dm_attlv, 2);
    EXPECT_EQ(ds->wu.dm_plnum, 11);
    EXPECT_EQ(ds->wu.dm_quake, 7);
    EXPECT_EQ(ds->wu.dm_stop, -9); // the attacker's stop with its own sign
    EXPECT_EQ(as->hit_stop, 9);
    EXPECT_EQ(as->meoshi_hit_flag, 1);
    EXPECT_EQ(as->cmwk[8], 1);
    // Compares the whole log, so it also proves that no spark is created without its option. The
    // gauge call names the attacker (0) and the grade call the defender (1).
    EXPECT_EQ(hit_calls, (std::vector<std::string>{"add_sp_arts_gauge_guard 0", "grade_add_guard_success 1"}));
    // The guard spark option.
    hit_calls.clear();
    ds->spmv_ng_flag = 0x01000000;
    set_guard_status(as, ds);
    EXPECT_EQ(hit_calls[0], "effect_02_init 4 2 1");
}

// ---- Follow-up after contact ----------------------------------------------------

TEST_F(Defence, ContactDataMovesTheStream) {
    const struct {
        u8 e;
        s16 cg_ix;
        u8 ctr;
        u8 extdat_after;
        const char *calls;
    } cases[] = {
        {0x00, 100, 0, 0x00, ""},
        {0x05, 18, 0, 0x00, "abbak "},
        {0x45, 18, 1, 0x00, "abbak "},
        {0x40, 100, 1, 0x00, ""},
        {0x85, 18, 0, 0x85, "abbak char_move_z "},
        {0x80, 100, 0, 0x80, "char_move_z "},
        {0xC5, 100, 0, 0xC5, ""},
    };
    for (auto &c : cases) {
        SetUp();
        HitObj *e = hit_effect(0, 0, 0, 0); // no chain windows for effects
        e->w->cg_extdat = c.e;
        e->w->cg_ix = 100;
        e->w->cgd_type = 6;
        e->w->cg_next_ix = 3;
        hit_pattern_extdat_check(e->w);
        EXPECT_EQ(e->w->cg_ix, c.cg_ix) << (int)c.e;
        EXPECT_EQ(e->w->cg_ctr, c.ctr) << (int)c.e;
        EXPECT_EQ(e->w->cg_extdat, c.extdat_after) << (int)c.e;
        // Each entry is followed by a space, which is why the expected strings end in one.
        std::string calls;
        for (auto &s : hit_calls) calls += s + " ";
        EXPECT_EQ(calls, c.calls) << (int)c.e;
        // The pending index is dropped only when the stream was moved, so the other rows are not
        // checked for it.
        if (c.cg_ix != 100) {
            EXPECT_EQ(e->w->cg_next_ix, 0);
        }
    }
}

// After contact an attack opens cancel windows in cg_cancel, and bit 0x08 there is the chain
// window, with its mask in cg_meoshi. In every row the mask is nonzero exactly when 0x08 is set.
TEST_F(Defence, ChainWindows) {
    const struct {
        const char *name;
        // 0x100000 and 0x200000 turn off ground and air chains, and 0x3000000 drops the 0x03
        // cancel bits. 0x04 drops 0x60, as 0x02 does for other kinds, and 0x08 drops the 0x40 of
        // special kinds. 0x01 takes an already open window into account.
        u32 f2;
        u8 kow;
        // Routine 4 is attacking; the second number is the attack and the third its step. Attack 1
        // opens its windows at step 1 but not at step 0.
        s16 rno1, rno2, rno3;
        s16 fighter;
        s32 too_low;
        // State before the call. With option 0x01 and no new chain, an open window is narrowed to
        // 0x770 & 0x110 = 0x110. It closes if kow has a 0x06 bit, or if nothing remains, as with
        // 0x660 & 0x110 = 0.
        u8 cancel_in;
        u16 meoshi_in;
        u8 cancel;
        u16 meoshi;
    } cases[] = {
        {"ground normal", 0, 0, 4, 0, 0, 5, 0, 0, 0, 0x6B, 0x760},
        {"ground normal of fighter 4", 0, 1, 4, 2, 0, 4, 0, 0, 0, 0x6B, 0x770},
        {"ground normal, no chain option", 0x100000, 2, 4, 0, 0, 5, 0, 0, 0, 0x63, 0},
        {"ground normal, no cancel options", 0x3000000, 2, 4, 0, 0, 5, 0, 0, 0, 0x68, 0x640},
        {"step 1 of attack 1", 0, 3, 4, 1, 1, 5, 0, 0, 0, 0x6B, 0x440},
        {"step 0 of attack 1", 0, 3, 4, 1, 0, 5, 0, 0, 0, 0, 0},
        {"air normal", 0, 1, 4, 3, 0, 5, 0, 0, 0, 0x68, 0x660},
        {"air normal of fighter 7", 0, 4, 4, 3, 0, 7, 0, 0, 0, 0x68, 0x510},
        {"air normal too low", 0, 1, 4, 3, 0, 5, 1, 0, 0, 0x60, 0},
        {"air normal, no air chain", 0x200000, 1, 4, 3, 0, 5, 0, 0, 0, 0x60, 0},
        {"chain step only", 0x04, 0, 4, 0, 0, 5, 0, 0, 0, 0x0B, 0x760},
        {"not attacking", 0, 0, 0, 0, 0, 5, 0, 0, 0, 0x60, 0},
        {"attack number past the filter", 0, 0, 4, 16, 0, 5, 0, 0, 0, 0, 0},
        {"special move kind", 0, 0x20, 4, 0, 0, 5, 0, 0, 0, 0x40, 0},
        {"special move kind, option 0x08", 0x0A, 0x20, 4, 0, 0, 5, 0, 0, 0, 0, 0},
        {"special move kind, option 0x08 alone", 0x08, 0x20, 4, 0, 0, 5, 0, 0, 0, 0, 0},
        {"other kind", 0, 8, 4, 0, 0, 5, 0, 0, 0, 0x60, 0},
        {"other kind, option 0x02", 0x02, 8, 4, 0, 0, 5, 0, 0, 0, 0, 0},
        {"open window, light kow keeps mask", 0x01, 0, 4, 5, 0, 5, 0, 0x08, 0x770, 0x08, 0x110},
        {"open window, kow with 0x06 closes", 0x01, 2, 4, 5, 0, 5, 0, 0x08, 0x770, 0, 0},
        {"open window, mask without 0x110 closes", 0x01, 0, 4, 5, 0, 5, 0, 0x08, 0x660, 0, 0},
        {"open window, then a new chain", 0x01, 0, 4, 0, 0, 5, 0, 0x08, 0x770, 0x6B, 0x760},
        {"open window, then the chain step alone", 0x05, 0, 4, 0, 0, 5, 0, 0x08, 0x770, 0x0B, 0x760},
        {"window option without an open window", 0x01, 0, 4, 0, 0, 5, 0, 0, 0, 0x6B, 0x760},
        {"open window of another kind", 0x01, 8, 4, 0, 0, 5, 0, 0x08, 0x770, 0x68, 0x770},
    };
    for (auto &c : cases) {
        SetUp();
        // Uses a real fighter, because effects get no chain windows.
        PLW *p = &plw[0];
        p->spmv_ng_flag2 = c.f2;
        p->wu.kow = c.kow;
        p->wu.routine_no[1] = c.rno1;
        p->wu.routine_no[2] = c.rno2;
        p->wu.routine_no[3] = c.rno3;
        p->player_number = c.fighter;
        // Written in every row, so that the one too-low case cannot affect the rows after it.
        fake_hikusugi = c.too_low;
        p->wu.cg_cancel = c.cancel_in;
        p->wu.cg_meoshi = c.meoshi_in;
        hit_pattern_extdat_check(&p->wu);
        EXPECT_EQ(p->wu.cg_cancel, c.cancel) << c.name;
        EXPECT_EQ(p->wu.cg_meoshi, c.meoshi) << c.name;
    }
}

} // namespace
