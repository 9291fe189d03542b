// Resolution of struck and caught objects: trades, remaps of the reaction,
// the pairing of fighters and effects, and throws.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include "Game.h"
#include "Pow_Pow.h"
#include "SysDir.h"
#include "cmb_win.h"
#include "hit_fakes.h"

namespace {

// Fixture with two fighters in reach of each other. A test changes what it needs, then either
// queues the fighters and runs hit_check_main_process(), which finds the contacts itself, or calls
// a resolving function directly with the contact set by hand. Tests with a table of cases call
// SetUp() again for each row, so that no row inherits the result of the one before.
class Resolve : public ::testing::Test {
protected:
    // SetUp() assigns both again each time it runs, so anything taken from them, such as a WORK
    // pointer, has to be fetched after that call.
    HitObj *f0 = nullptr, *f1 = nullptr;
    void SetUp() override {
        hit_reset();
        Round_Level = 3;
        // Fighter 0 at 100 facing left, fighter 1 at 60 facing right: each
        // one's box 60..90 / 70..100 reaches the other's body.
        f0 = hit_fighter(0, 100, 0);
        f1 = hit_fighter(1, 60, 1);
        for (HitObj *o : {f0, f1}) {
            // The cast relies on the WORK lying at the very start of its PLW.
            PLW *p = (PLW *)o->w;
            p->att_plus = p->def_plus = 8;
            o->w->att.reaction = 32;
            // With these values an ordinary blow comes to a dm_vital of 100, the baseline for the
            // damage expected further down.
            o->w->att.pow = 20;
            // The two stops differ on purpose: 5 goes to the side that strikes and 8 to the side
            // that is struck, so a swapped or shared stop shows up in the results.
            o->w->att.hs_me = 5;
            o->w->att.hs_you = 8;
            o->w->zu_flag = 1;
            // Boxes are offset and size, mirrored for a fighter that faces right. This body covers
            // 90..110 for fighter 0 and 50..70 for fighter 1.
            hit_box(o->bod.body_dm[0], -10, 20, 0, 80);
            hit_box(o->att.att_box[0], -40, 30, 40, 20);
        }
    }
    // Queueing resolves nothing yet; the pass run afterwards does. Fighter 0 goes in first and so
    // holds the earlier slot, which matters where a tie is settled by slot.
    void queue_both() {
        hit_push_request(f0->w);
        hit_push_request(f1->w);
    }
};

TEST_F(Resolve, EqualRanksTrade) {
    queue_both();
    hit_check_main_process();
    EXPECT_EQ(aiuchi_flag, 1);
    for (int i = 0; i < 2; i++) {
        // Routine group 1 is the reaction to a blow, and entry 2 is the reaction code, here the
        // unchanged 32 of the attack.
        EXPECT_EQ(plw[i].wu.routine_no[1], 1) << i;
        EXPECT_EQ(plw[i].wu.routine_no[2], 32) << i;
        EXPECT_EQ(plw[i].wu.dm_vital, 100) << i;
        // In a trade each fighter is both striker and struck. The 8 ends up in hit_stop, in place
        // of the striker's own 5, and dm_stop stays 0.
        EXPECT_EQ(plw[i].wu.hit_stop, 8) << i;
        EXPECT_EQ(plw[i].wu.dm_stop, 0) << i;
        // dmg_adrs points to whoever struck this fighter and hit_adrs to whomever it struck, so in
        // a trade both name the opponent.
        EXPECT_EQ(plw[i].wu.dmg_adrs, &plw[1 - i].wu) << i;
        EXPECT_EQ(plw[i].wu.hit_adrs, &plw[1 - i].wu) << i;
    }
}

// Each side of a trade was attacking when the two blows met, so each gets
// its taunt power-up, whichever of them the pass resolves first.
TEST_F(Resolve, BothSidesOfATradeUseTheirPowerUps) {
    for (int i = 0; i < 2; i++) {
        // Group 4 is an attack, the state in which the strike power-up counts. Resolving the first
        // blow moves its victim to group 1, so the second blow must not lose its bonus through
        // that change.
        plw[i].wu.routine_no[1] = 4;
        plw[i].tk_dageki = 8;
    }
    queue_both();
    hit_check_main_process();
    ASSERT_EQ(aiuchi_flag, 1);
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(plw[i].wu.dm_vital, 125) << i; // 100 x (8 + 32) / 32
        // Using the power-up takes it from 8 to 6, once for each side. Both fighters start alike,
        // so the result must not depend on which of them is resolved first.
        EXPECT_EQ(plw[i].tk_dageki, 6) << i;
        EXPECT_EQ(plw[i].utk_dageki, 6) << i;
    }
}

TEST_F(Resolve, HigherRankWinsTheTrade) {
    // Ranks: 3 for dipsw 0x40; 2 for dipsw 0x20 or kind 0x04; 1 for kind 0x02; else 0.
    const struct {
        const char *name;
        // The win and lose pairs are given to whichever fighter is to win or lose in that pass, so
        // the columns are not tied to fighter 0 or 1.
        u8 win_dipsw, win_kind, lose_dipsw, lose_kind;
    } cases[] = {
        {"0x40 over kind 0x04", 0x40, 0, 0, 0x04},
        {"dipsw 0x20 over kind 0x02", 0x20, 0, 0, 0x02},
        {"kind 0x04 over kind 0x02", 0, 0x04, 0, 0x02},
        {"kind 0x02 over an unranked attack", 0, 0x02, 0, 0},
        {"0x40 over dipsw 0x20", 0x40, 0, 0x20, 0},
    };
    for (auto &c : cases) {
        // Each pair of ranks is played both ways round. Rank has to decide, not the queue slot,
        // since queue_both() keeps fighter 0 first in both passes.
        for (int winner : {0, 1}) {
            SetUp();
            q_hit_push[0] = nullptr;
            HitObj *w = winner == 0 ? f0 : f1;
            HitObj *l = winner == 0 ? f1 : f0;
            w->w->att.dipsw = c.win_dipsw;
            w->w->kind_of_waza = c.win_kind;
            l->w->att.dipsw = c.lose_dipsw;
            l->w->kind_of_waza = c.lose_kind;
            queue_both();
            hit_check_main_process();
            // The loser reacts in group 1 while the winner stays in group 0: the weaker blow is
            // dropped entirely and does not count as a trade.
            EXPECT_EQ(l->w->routine_no[1], 1) << c.name << " " << winner;
            EXPECT_EQ(w->w->routine_no[1], 0) << c.name << " " << winner;
            EXPECT_EQ(aiuchi_flag, 0) << c.name << " " << winner;
            // 1 is the result byte of a hit on a grounded fighter, so the winning blow is recorded
            // as an ordinary hit.
            EXPECT_EQ(w->w->hf.hit.player, 1) << c.name << " " << winner;
        }
    }
}

TEST_F(Resolve, RanksMadeOfDifferentBitsTrade) {
    // dipsw 0x20 and kind 0x04 are the same rank: both hits stand.
    f0->w->att.dipsw = 0x20;
    // Both attacks have rank 2, reached through different fields. The ranks must be compared, not
    // the raw bits, or one of these blows would be dropped.
    f1->w->kind_of_waza = 0x04;
    queue_both();
    hit_check_main_process();
    EXPECT_EQ(aiuchi_flag, 1);
    EXPECT_EQ(plw[0].wu.routine_no[1], 1);
    EXPECT_EQ(plw[1].wu.routine_no[1], 1);
}

// One row of the reaction table test. The slot is the body box that was struck, y the height of
// the struck fighter, dipsw and zu belong to the attack, and code is the reaction expected in the
// end.
struct RemapCase {
    const char *name;
    u8 reaction;
    // As the rows use it, 0 and 1 are head boxes, 2 and 3 trunk, 4 to 6 hand boxes, and 9 the
    // fighter's own attack box, which follows the trunk rule.
    u8 slot;
    u8 posture;
    s16 y;
    u8 dipsw;
    // Bit 0x80 keeps the attack's own reaction on the ground: 32 on a hand box stays 32 instead of
    // becoming 41. In the air it has no effect, and 32 still becomes 88.
    u16 zu;
    u16 code;
};

TEST_F(Resolve, ReactionRemaps) {
    // The rules come in an order the rows depend on. Air comes first, by height or by posture,
    // then the keep bit, then crouching or the struck box. Reaction 33 on a trunk box becomes the
    // trunk variant at posture 31, but at posture 32 the crouching rule applies and 33 becomes 64.
    // Codes beyond the tables, 120 and 200, pass through unchanged.
    const RemapCase cases[] = {
        {"hand box", 32, 4, 0, 0, 0, 0, 41},
        {"hand box keeps elements", 42, 5, 0, 0, 0, 0, 42},
        {"hand box, then the trunk rule", 95, 6, 0, 0, 0, 0, 100},
        {"crouching", 33, 0, 32, 0, 0, 0, 64},
        {"crouching posture 31 is not", 33, 2, 31, 0, 0, 0, FAKE_TRUNK_DM},
        {"head with a head variant", 32, 0, 0, 0, 0, 0, FAKE_HEAD_DM},
        {"head without one", 33, 1, 0, 0, 0, 0, 33},
        {"trunk with a trunk variant", 33, 2, 0, 0, 0, 0, FAKE_TRUNK_DM},
        {"own attack box, trunk rule", 34, 9, 0, 0, 0, 0, FAKE_TRUNK_DM},
        {"trunk without one", 41, 3, 0, 0, 0, 0, 41},
        {"air", 32, 0, 0, 30, 0, 0, 88},
        {"air, second column", 35, 0, 0, 30, 0x10, 0, 95},
        {"air posture on the ground", 39, 0, 20, 0, 0, 0, 97},
        {"attack keeps its reaction", 32, 4, 0, 0, 0, 0x80, 32},
        {"air ignores the keep bit", 32, 4, 0, 30, 0, 0x80, 88},
        {"code outside the tables", 120, 4, 0, 0, 0, 0, 120},
        {"code past the reactions", 200, 4, 32, 0, 0, 0, 200},
    };
    for (const RemapCase &c : cases) {
        SetUp();
        WORK *as = f0->w;
        PLW *ds = &plw[1];
        as->att.reaction = c.reaction;
        as->att.dipsw = c.dipsw;
        as->zu_flag = c.zu;
        ds->dm_point = c.slot;
        ds->wu.pat_status = c.posture;
        ds->wu.xyz[1].disp.pos = c.y;
        // Value 3 takes away the fighter's defence, so the blow lands in each row and the remap is
        // reached.
        ds->guard_flag = 3;
        // Called without the queue, so the struck slot set by hand above stands and no box contact
        // has to be arranged for it.
        plef_at_vs_player_damage_union(as, ds, 4);
        EXPECT_EQ(ds->wu.routine_no[1], 1) << c.name;
        EXPECT_EQ(ds->wu.routine_no[2], c.code) << c.name;
        // The result byte is 2 for an air hit and 1 for a ground hit. Height above 0 counts as
        // air, and so do postures 14 to 30 at height 0: posture 20 on the ground gives 2, while 31
        // and 32 give 1.
        EXPECT_EQ(as->hf.hit.player, c.y > 0 || (c.posture >= 14 && c.posture <= 30) ? 2 : 1) << c.name;
    }
}

TEST_F(Resolve, ReactionOfRunnersAndElements) {
    const struct {
        const char *name;
        u8 reaction;
        s8 running;
        // The sign gives the direction of the run. It is weighed against the attacker's side: +3
        // with the attacker at 100, or -3 with it at 20, is toward it for a fighter at 60.
        s16 moved;
        u8 dir;
        u16 attribute;
        s16 fighter;
        s8 rl;
        u16 code;
        // The element is checked on the attacker afterwards, because the swap of flame and freeze
        // is written back to its at_attribute and not just used for the reaction code.
        u16 attribute_after;
        // Rows that leave this out keep the attacker to the right of the struck fighter; 20 puts
        // it on the left.
        s16 att_x = 100;
    } cases[] = {
        {"runner toward the attacker", 89, 1, 3, 10, 0, 5, 0, 99, 0},
        {"runner toward an attacker on its left", 89, 1, -3, 10, 0, 5, 0, 99, 0, 20},
        {"runner away from an attacker on its left", 90, 1, 3, 10, 0, 5, 0, 90, 0, 20},
        {"runner away from the attacker", 90, 1, -3, 10, 0, 5, 0, 90, 0},
        {"not running", 89, 0, 3, 10, 0, 5, 0, 89, 0},
        {"direction that misses runners", 89, 1, 3, 9, 0, 5, 0, 89, 0},
        {"flame", 32, 0, 0, 0, 1, 5, 0, 42, 1},
        {"thunder crouching", 64, 0, 0, 0, 2, 5, 0, 68, 2},
        {"freeze in the air", 88, 0, 0, 0, 3, 5, 0, 105, 3},
        {"fighter 0 facing right: flame becomes freeze", 32, 0, 0, 0, 1, 0, 1, 44, 3},
        {"fighter 0 facing right: freeze becomes flame", 32, 0, 0, 0, 3, 0, 1, 42, 1},
        {"fighter 0 facing left keeps flame", 32, 0, 0, 0, 1, 0, 0, 42, 1},
        {"element outside the reactions", 50, 0, 0, 0, 1, 5, 0, 50, 1},
    };
    for (auto &c : cases) {
        SetUp();
        WORK *as = f0->w; // at 100, to the right of fighter 1 at 60
        PLW *ds = &plw[1];
        as->xyz[0].disp.pos = c.att_x;
        as->att.reaction = c.reaction;
        as->att.dir = c.dir;
        as->at_attribute = c.attribute;
        as->rl_flag = c.rl;
        // The element swap needs both number 0 and facing right. Rows with number 5, or with
        // number 0 facing left, show that neither condition is enough alone.
        plw[0].player_number = c.fighter;
        ds->running_f = c.running;
        ds->move_distance = c.moved;
        // Reaction 89 becomes 99 when a running fighter moves toward the attacker and dir is 10;
        // dir 9 or no running leaves it at 89. The elements move a code within its own range
        // instead: flame takes 32 to 42, thunder 64 to 68, freeze 88 to 105, and 50 has no such
        // counterpart.
        dm_reaction_init_set(as, ds);
        EXPECT_EQ(ds->wu.routine_no[2], c.code) << c.name;
        EXPECT_EQ(as->at_attribute, c.attribute_after) << c.name;
    }
}

TEST_F(Resolve, DefendedHitsGoThroughTheDecision) {
    f0->w->att.guard = 0x12; // parried automatically
    queue_both();
    hpq_in = 2;
    f1->w->att_hit_ok = 0; // only fighter 0 attacks
    hit_check_main_process();
    EXPECT_EQ(plw[1].wu.routine_no[1], 0);
    // Group 0 with state 31 is the parry. The fighter never enters the reaction group, takes no
    // damage, and the attacker's result byte becomes 0x40 instead of a hit.
    EXPECT_EQ(plw[1].wu.routine_no[2], 31);
    EXPECT_EQ(f0->w->hf.hit.player, 0x40);
    EXPECT_EQ(plw[1].wu.dm_vital, 0);
}

// A counter-grab stance only catches hits on its own slot: a hit on any
// other slot ends it.
TEST_F(Resolve, CounterGrabEndsOnAHitElsewhere) {
    // The struck slot is 1, so points 0 and 4 miss it from either side.
    for (s16 point : {0, 1, 4}) {
        SetUp();
        plw[1].atemi_flag = 1;
        plw[1].atemi_point = point;
        plw[1].dm_point = 1; // the struck slot
        plw[1].guard_flag = 3;
        plef_at_vs_player_damage_union(f0->w, &plw[1], 4);
        // The blow lands in all three cases; what differs is whether the stance flag survives it.
        EXPECT_EQ(plw[1].wu.routine_no[1], 1) << point;
        EXPECT_EQ(plw[1].atemi_flag, point == 1 ? 1 : 0) << point;
    }
}

TEST_F(Resolve, AlreadyReactingFighterTakesTheHit) {
    f0->w->att.guard = 0x12;
    plw[1].guard_flag = 3;
    // Group 1 at height 40: the fighter is already reacting in the air and cannot defend, so the
    // automatic parry is passed over and byte 2, an air hit, results.
    plw[1].wu.routine_no[1] = 1;
    plw[1].wu.xyz[1].disp.pos = 40;
    plef_at_vs_player_damage_union(f0->w, &plw[1], 4);
    EXPECT_EQ(plw[1].wu.routine_no[1], 1);
    EXPECT_EQ(f0->w->hf.hit.player, 2);
    // Posture 10 is put down and may still defend.
    SetUp();
    f0->w->att.guard = 0x12;
    plw[1].guard_flag = 0;
    plw[1].py = nullptr;
    plw[1].wu.pat_status = 10;
    // Height 3 must be gone afterwards. The fighter is set on the ground before its defence is
    // chosen, which is why the ground guard byte 0x10 is expected below.
    plw[1].wu.xyz[1].disp.pos = 3;
    plw[1].wu.att.guard = 0;
    PiyoriType py = {};
    py.flag = 1;
    plw[1].py = &py; // stunned: no parry, guards
    plef_at_vs_player_damage_union(f0->w, &plw[1], 4);
    EXPECT_EQ(plw[1].wu.xyz[1].cal, 0);
    EXPECT_EQ(f0->w->hf.hit.player, 0x10);
}

TEST_F(Resolve, PostureChoosesTheDefence) {
    // A stunned fighter cannot parry, so the byte shows which decision ran:
    // 0x10 ground guard, 0x20 air guard, 0x80 air parry, 2 air hit.
    const struct {
        const char *what;
        // Stun removes the parry but leaves the guard, so stunned rows can separate ground guard
        // from air guard by the byte alone.
        s8 stunned;
        u8 posture;
        // rno1 is the routine group before the blow. With 1 the fighter is already reacting, and
        // at height 6 it is struck where the same posture in group 0 would still guard.
        s16 y, rno1;
        u8 guard;
        u8 byte;
        // Posture 12 has its limit between 5 and 6: at 5 the fighter is put down to 0 and defends
        // as on the ground, at 6 it stays up and the air rules apply.
        s16 y_after;
    } rows[] = {
        {"airborne and free: air parry", 0, 0, 40, 0, 0x24, 0x80, 40},
        {"posture 12 low: put down, ground guard", 1, 12, 5, 0, 0x12, 0x10, 0},
        {"posture 12 high: air guard", 1, 12, 6, 0, 0x24, 0x20, 6},
        {"posture 12 high while reacting: air hit", 1, 12, 6, 1, 0x24, 2, 6},
    };
    for (const auto &r : rows) {
        SetUp();
        f0->w->att.guard = r.guard;
        plw[1].guard_flag = 0;
        PiyoriType py = {};
        py.flag = r.stunned;
        plw[1].py = &py;
        plw[1].wu.pat_status = r.posture;
        plw[1].wu.xyz[1].disp.pos = r.y;
        plw[1].wu.routine_no[1] = r.rno1;
        plw[1].wu.att.guard = 0;
        plef_at_vs_player_damage_union(f0->w, &plw[1], 4);
        EXPECT_EQ(f0->w->hf.hit.player, r.byte) << r.what;
        EXPECT_EQ(plw[1].wu.xyz[1].disp.pos, r.y_after) << r.what;
        // py belongs to this pass of the loop, so the pointer is cleared before the object goes
        // out of scope.
        plw[1].py = nullptr;
    }
}

// A guard whose chip would knock the fighter out fails: the blow lands with
// the damage it had before the decision, and that damage decides the equal
// stop of the finishing blow.
TEST_F(Resolve, ChipThatWouldKnockOutHitsWithTheFullDamage) {
    // A guard fails only when the chip is greater than the vitality left. On the ground 12 over 11
    // breaks it, but 12 against 12 leaves it standing with dm_vital reduced to the chip. In the
    // air the same blow chips 25, which breaks the guard at 20.
    const struct {
        const char *what;
        u8 guard;
        s16 y, vital;
        u8 byte; // 1 ground hit, 2 air hit, 0x10 ground guard
        // dm_guard_success reads -1 while the guard stands. After a broken guard it holds 4 on the
        // ground or 7 in the air.
        s16 dm_vital, guard_success, stop;
    } rows[] = {
        {"ground: chip 12 over 11 left", 0x10, 0, 11, 1, 100, 4, 5},
        {"ground: chip 12 equal to 12 left, the guard stands", 0x10, 0, 12, 0x10, 12, -1, 0},
        {"air: chip 25 over 20 left", 0x20, 40, 20, 2, 100, 7, 5},
    };
    for (const auto &r : rows) {
        SetUp();
        f0->w->att.guard = r.guard;
        f0->w->att.dipsw = 0x01;
        f0->w->kezuri_pow = 8;
        plw[0].spmv_ng_flag = 0x8000;
        plw[1].guard_flag = 0;
        plw[1].py = nullptr;
        plw[1].wu.routine_no[1] = 0;
        plw[1].wu.xyz[1].disp.pos = r.y;
        plw[1].wu.vital_new = r.vital;
        // The full damage is preset because a broken guard has to bring it back: the decision
        // replaces it with the chip, and 100 must be there again when the blow lands.
        plw[1].wu.dm_vital = 100;
        plw[1].wu.dm_stop = 0;
        plef_at_vs_player_damage_union(f0->w, &plw[1], 4);
        EXPECT_EQ(f0->w->hf.hit.player, r.byte) << r.what;
        EXPECT_EQ(plw[1].wu.dm_vital, r.dm_vital) << r.what;
        EXPECT_EQ(plw[1].wu.dm_guard_success, r.guard_success) << r.what;
        // A standing guard has no finishing blow, so its row's stop value is not compared. For a
        // broken guard the struck side stops for 5, the striker's own value, instead of the usual
        // 8.
        if (r.byte != 0x10) {
            EXPECT_EQ(plw[1].wu.dm_stop, r.stop) << r.what;
            EXPECT_EQ(plw[1].wu.kezurare_flag, 0) << r.what;
        }
    }
}

// The blow through a guard its chip broke knocks the fighter out when its
// damage is taken (a chip death), and the combo records leave it out; they
// keep it when the fight's rules or the counter move take that knock-out
// away, and they keep a plain hit.
TEST_F(Resolve, ChipDeathIsNoComboHit) {
    // The first row is the chip death that goes unrecorded. The next three keep the same chip of
    // 12 over 11 and change one thing each, so the record comes back; the last has no guard to
    // break at all.
    const struct {
        const char *what;
        u8 guard;
        s16 vital;
        s32 barred;
        s8 dead, atemi;
        s32 recorded;
    } rows[] = {
        {"chip 12 over 11 left: a chip death", 0x10, 11, 0, 0, 0, 0},
        {"the rules bar the knock-out", 0x10, 11, 1, 0, 0, 1},
        {"already out", 0x10, 11, 0, 1, 0, 1},
        {"a counter move on the struck slot takes it", 0x10, 11, 0, 0, 2, 1},
        {"a plain hit that knocks out", 0x00, 11, 0, 0, 0, 1},
    };
    for (const auto &r : rows) {
        SetUp();
        // Fresh records for each row, so a total of 1 can come only from this row's blow. They are
        // local to the loop, and the fighter's pointers to them are cleared at its end.
        ComboType cb = {}, rp = {};
        plw[1].cb = &cb;
        plw[1].rp = &rp;
        // The hit counts are a global array, so one row's count has to be wiped before the next
        // row expects 0 or 1.
        memset(calc_hit, 0, sizeof calc_hit);
        fake_knock_out_barred = r.barred;
        f0->w->att.guard = r.guard;
        f0->w->att.dipsw = 0x01;
        f0->w->kezuri_pow = 8;
        f0->w->kind_of_waza = 0x21;
        plw[0].spmv_ng_flag = 0x8000;
        plw[1].guard_flag = 0;
        plw[1].py = nullptr;
        plw[1].dead_flag = r.dead;
        plw[1].atemi_flag = r.atemi;
        // Puts the counter move's slot on the struck one. In rows where atemi_flag is 0 there is
        // no stance and the slot does not matter.
        plw[1].atemi_point = plw[1].dm_point;
        plw[1].wu.vital_new = r.vital;
        plw[1].wu.dm_vital = 100;
        plef_at_vs_player_damage_union(f0->w, &plw[1], 4);
        // Each row must end in a ground hit first. An unrecorded blow says nothing if the guard
        // stood and there was no hit to record.
        ASSERT_EQ(f0->w->hf.hit.player, 1) << r.what;
        EXPECT_EQ(cb.total, r.recorded) << r.what;
        EXPECT_EQ(rp.total, r.recorded) << r.what;
        // Counts are kept per struck fighter and per group of eight kinds: 0x21 / 8 is 4.
        EXPECT_EQ(calc_hit[1][0x21 / 8], r.recorded) << r.what;
        // The kind of the finishing blow stays unrecorded too.
        EXPECT_EQ(cb.new_dm, r.recorded ? 0x21 : 0) << r.what;
        plw[1].cb = plw[1].rp = nullptr;
    }
    fake_knock_out_barred = 0;
}

TEST_F(Resolve, ParryRunEndsWithAHit) {
    // Index 1 is the struck fighter in all three. They start nonzero, so a landed hit has to clear
    // each of them.
    paring_ctr_vs[0][1] = 5;
    paring_counter[1] = 15;
    paring_bonus_r[1] = 1;
    // Without a defence the blow cannot be parried, which would continue the run instead of ending
    // it.
    plw[1].guard_flag = 3;
    plef_at_vs_player_damage_union(f0->w, &plw[1], 4);
    EXPECT_EQ(paring_ctr_vs[0][1], 0);
    EXPECT_EQ(paring_counter[1], 0);
    EXPECT_EQ(paring_bonus_r[1], 0);
}

// A fighter's blow turns the struck fighter by the attacker's facing, except
// that a blow on an airborne fighter, or one with a 0x60 bit, pushes it away
// from the attacker, unless its reaction is one chosen by facing.
TEST_F(Resolve, FighterBlowSide) {
    // Wherever the positions differ, the attacker's facing is chosen so that the two rules give
    // opposite answers. A struck fighter at 60 is pushed toward side 0 and one at 140 toward side
    // 1 by an attacker at 100, while facing 1 or 0 would give the reverse. At equal x there is no
    // side to push to, and facing decides.
    const struct {
        const char *name;
        bool effect;
        u8 reaction, dipsw;
        s16 fighter_y, fighter_x;
        s8 att_rl;
        s8 dm_rl;
    } cases[] = {
        {"on the ground, facing left", false, 32, 0, 0, 140, 0, 0},
        {"on the ground, facing right", false, 32, 0, 0, 60, 1, 1},
        {"airborne, at the smaller x", false, 32, 0, 30, 60, 1, 0},
        {"airborne, at the larger x", false, 32, 0, 30, 140, 0, 1},
        {"airborne, at the same x, facing right", false, 32, 0, 30, 100, 1, 1},
        {"airborne, at the same x, facing left", false, 32, 0, 30, 100, 0, 0},
        {"on the ground, bit 0x20", false, 32, 0x20, 0, 140, 0, 1},
        {"on the ground, bit 0x40", false, 32, 0x40, 0, 60, 1, 0},
        {"airborne, reaction chosen by facing", false, 39, 0, 30, 140, 0, 0},
        {"on the ground, bit 0x40, reaction chosen by facing", false, 93, 0x40, 0, 60, 1, 1},
        {"airborne, struck by an effect", true, 32, 0, 30, 140, 0, 0},
    };
    for (auto &c : cases) {
        SetUp();
        WORK *as = c.effect ? hit_effect(0, 0, 100, 0)->w : f0->w; // at x 100
        as->rl_flag = c.att_rl;
        as->att.reaction = c.reaction;
        as->att.dipsw = c.dipsw;
        f1->w->xyz[0].disp.pos = c.fighter_x;
        f1->w->xyz[1].disp.pos = c.fighter_y;
        // 5 is neither side, so a result that was not written cannot pass for a right one.
        f1->w->dm_rl = 5;
        setup_dm_rl(as, f1->w);
        EXPECT_EQ(f1->w->dm_rl, c.dm_rl) << c.name;
    }
}

// A hit puts a fighter below the ground back on it, in either reaction.
TEST_F(Resolve, HitPutsAFighterBelowTheGroundOnIt) {
    // Posture 0 leads to the ground reaction and 20 to the air reaction, so both paths have to
    // lift the fighter back to height 0.
    for (u8 posture : {0, 20}) {
        SetUp();
        plw[1].guard_flag = 3;
        plw[1].wu.pat_status = posture;
        plw[1].wu.xyz[1].cal = -0x30000;
        plef_at_vs_player_damage_union(f0->w, &plw[1], 4);
        EXPECT_EQ(plw[1].wu.routine_no[1], 1) << (int)posture;
        EXPECT_EQ(f0->w->hf.hit.player, posture == 0 ? 1 : 2) << (int)posture;
        EXPECT_EQ(plw[1].wu.xyz[1].cal, 0) << (int)posture;
    }
}

// The trade ranking is only between two fighters that struck each other: a
// fighter struck by an effect still lands its hit on the other fighter,
// whatever the ranks of the two attacks.
TEST_F(Resolve, NoTradeRankingWhenTheAttackerWasStruckByAnEffect) {
    // Facing left at 100, its box covers 95..115 and reaches fighter 0's body at 90..110. Fighter
    // 0's own attack still reaches fighter 1.
    HitObj *e = hit_effect(0, 1, 100, 0); // fighter 1's effect on fighter 0
    e->w->att.pow = 20;
    e->w->att.reaction = 32;
    hit_box(e->att.att_box[0], -5, 20, 20, 20);
    f1->w->att.dipsw = 0x40; // would win any trade
    f1->w->att_hit_ok = 0;   // but its attack does not reach fighter 0
    queue_both();
    hit_push_request(e->w);
    hit_check_main_process();
    EXPECT_EQ(plw[0].wu.routine_no[1], 1);
    EXPECT_EQ(plw[0].wu.dmg_adrs, e->w);
    // Fighter 0 was struck and still lands its blow. Comparing ranks here would have let fighter
    // 1's 0x40 cancel it, although that attack touched nobody.
    EXPECT_EQ(plw[1].wu.routine_no[1], 1);
    EXPECT_EQ(plw[1].wu.dmg_adrs, f0->w);
    EXPECT_EQ(f0->w->hf.hit.player, 1);
    EXPECT_EQ(aiuchi_flag, 0);
}

// An effect's blow turns the fighter by the effect's facing, except that a
// reflector-marked blow on an airborne fighter pushes it away from the effect.
TEST_F(Resolve, EffectBlowSide) {
    // Fighter 1 stands at 60. A marked blow from 40 pushes it to side 1 and one from 80 to side 0,
    // each against the effect's facing; at 60 the facing decides again. On the ground the mark
    // makes no difference.
    const struct {
        const char *name;
        s16 fighter_y, effect_x;
        u8 dipsw;
        s8 effect_rl;
        s8 dm_rl;
    } cases[] = {
        {"on the ground", 0, 40, 0x02, 0, 0},
        {"airborne, plain blow", 30, 40, 0, 0, 0},
        {"airborne, marked blow from the left", 30, 40, 0x02, 0, 1},
        {"airborne, marked blow from the right", 30, 80, 0x02, 1, 0},
        {"airborne, marked blow at the same x", 30, 60, 0x02, 1, 1},
    };
    for (auto &c : cases) {
        SetUp();
        HitObj *e = hit_effect(0, 0, c.effect_x, c.effect_rl);
        e->w->att.dipsw = c.dipsw;
        f1->w->xyz[1].disp.pos = c.fighter_y; // fighter 1 at x 60
        setup_dm_rl_pldm(e->w, f1->w);
        EXPECT_EQ(f1->w->dm_rl, c.dm_rl) << c.name;
    }
}

// Effect 0 of fighter 0 flies at fighter 1. The owner's power-ups were
// copied into the effect when it was made: entry 3 is the owner's routine
// group (2 throw, 4 attack), and only an effect owned by a fighter uses them.
TEST_F(Resolve, EffectStrikesFighter) {
    const struct {
        const char *name;
        s16 master_work_id, group;
        // A power-up p scales by (32 + p) / 32: the strike's 8 turns 100 into 125, the throw's 16
        // turns it into 150, and the stun's 16 turns 32 into 48.
        s16 vital, piyo, utk_dageki, utk_nage;
    } cases[] = {
        {"made during an attack: strike power-up", 1, 4, 125, 48, 8, 16},
        {"made during a throw: throw power-up", 1, 2, 150, 48, 8, 16},
        {"made in another state: stun power-up only", 1, 0, 100, 48, 8, 16},
        {"owner not a fighter: no power-up", 0, 4, 100, 32, 0, 0},
    };
    for (auto &c : cases) {
        SetUp();
        HitObj *e = hit_effect(0, 0, 90, 0);
        // The cast depends on the WORK lying at the start of the WORK_Other.
        WORK_Other *eo = (WORK_Other *)e->w;
        eo->master_work_id = c.master_work_id;
        eo->master_player = 0; // stun row of fighter 0
        e->w->att.pow = 20;
        e->w->att.piyo = 15;
        e->w->att.reaction = 32;
        e->w->olc_work_ix[0] = 8;  // strike power-up
        e->w->olc_work_ix[1] = 16; // throw power-up
        e->w->olc_work_ix[2] = 16; // stun power-up
        e->w->olc_work_ix[3] = c.group;
        // At 90 facing left the box covers 60..80, which overlaps fighter 1's body at 50..70 and
        // stays clear of fighter 0's at 90..110.
        hit_box(e->att.att_box[0], -30, 20, 20, 20);
        omop_stun_gauge_add[0] = 2;
        // With both fighters' attacks off, the effect's blow alone decides the damage read below.
        f0->w->att_hit_ok = 0;
        f1->w->att_hit_ok = 0;
        queue_both();
        hit_push_request(e->w);
        hit_check_main_process();
        EXPECT_EQ(plw[1].wu.routine_no[1], 1) << c.name;
        EXPECT_EQ(plw[1].wu.dm_vital, c.vital) << c.name;
        EXPECT_EQ(plw[1].wu.dm_piyo, c.piyo) << c.name;
        // Both the strike and the throw power-up are noted on the struck fighter whatever the
        // group was, so 8 and 16 appear even in the row where neither raised the damage. Without a
        // fighter as owner both stay 0.
        EXPECT_EQ(plw[1].utk_dageki, c.utk_dageki) << c.name;
        EXPECT_EQ(plw[1].utk_nage, c.utk_nage) << c.name;
        // No power-up is used up.
        EXPECT_EQ(e->w->olc_work_ix[0], 8) << c.name;
        EXPECT_EQ(e->w->olc_work_ix[1], 16) << c.name;
        // Striking costs the effect a fixed 256 of its own, independent of the damage it deals.
        EXPECT_EQ(e->w->dm_vital, 256) << c.name;
        EXPECT_EQ(plw[1].wu.dmg_adrs, e->w) << c.name;
    }
}

TEST_F(Resolve, FighterThatHitTheEffectTakesNoHitFromIt) {
    HitObj *e = hit_effect(0, 0, 80, 0);
    e->w->att.reaction = 32;
    e->w->vs_id = 1;
    hit_box(e->att.att_box[0], -30, 20, 20, 20); // 50..70 hits fighter 1
    hit_box(e->bod.body_dm[0], -5, 20, 0, 50);   // 75..95, struck by fighter 1
    f1->w->vs_id = 2;                            // fighter 1 attacks effects
    f0->w->att_hit_ok = 0;
    hit_push_request(f1->w);
    hit_push_request(e->w);
    hit_check_main_process();
    // Both contacts exist, but the fighter's blow against the effect takes precedence: the fighter
    // stays in group 0, and the effect keeps its own attack unspent.
    EXPECT_EQ(plw[1].wu.routine_no[1], 0);
    EXPECT_EQ(e->w->att_hit_ok, 1);
    EXPECT_EQ(e->w->routine_no[1], 1);
    EXPECT_EQ(e->w->dm_vital, 256);
    EXPECT_EQ(f1->w->hf.hit.player, 0x20);
    // A hit-capable effect lets the fighter hit again, halving the stops.
    EXPECT_EQ(f1->w->att_hit_ok, 1);
    // Half of the usual 5 in whole numbers, 5 / 2 = 2.
    EXPECT_EQ(f1->w->hit_stop, 2);
}

// The fighter's own attack struck the other fighter, not the effect: the
// effect's hit on it still stands.
TEST_F(Resolve, EffectHitStandsWhenTheFighterStruckSomeoneElse) {
    HitObj *e = hit_effect(0, 0, 90, 0);
    e->w->att.pow = 20;
    e->w->att.reaction = 32;
    // Covers 60..80 and so reaches fighter 1, whose own attack at 70..100 goes to fighter 0 and
    // leaves the effect alone.
    hit_box(e->att.att_box[0], -30, 20, 20, 20);
    f0->w->att_hit_ok = 0;
    queue_both();
    hit_push_request(e->w);
    hit_check_main_process();
    EXPECT_EQ(plw[0].wu.routine_no[1], 1);
    EXPECT_EQ(plw[0].wu.dmg_adrs, f1->w);
    EXPECT_EQ(plw[1].wu.routine_no[1], 1);
    // Fighter 1 has struck and been struck in the same pass by different opponents, so its blow on
    // fighter 0 does not shield it from the effect.
    EXPECT_EQ(plw[1].wu.dmg_adrs, e->w);
    EXPECT_EQ(e->w->dm_vital, 256);
}

// Fighter 1 strikes an effect: the kind and id of the effect decide the
// fighter's result byte, the damage, the spark and whether the fighter may
// hit again with both stops halved.
TEST_F(Resolve, FighterStrikesEffectByKind) {
    const struct {
        const char *name;
        // work_id 2 marks a hit-capable object and 4 a projectile in these rows. The ids 122 and
        // 123, the car and its part, go their own way whatever the kind.
        s16 id, work_id, charset_id;
        u8 dipsw;
        s16 y;
        // For most effects the byte is 0x20 at height 0 and 0x10 above it. The car of kind 2 uses
        // 2 and 1 instead, while a car part of another kind keeps 0x10.
        u8 player;
        // Ordinary effects take a flat 256. The cars take the computed damage of the blow, 100.
        s16 vital;
        int spark; // 0 none
        // Hitting again goes with kind 2, the cars excepted. It also halves both stops: 5 to 2 for
        // the fighter and 8 to 4 for the effect.
        bool again;
    } cases[] = {
        {"hit-capable effect on the ground", 20, 2, 0, 0, 0, 0x20, 256, 1, true},
        {"hit-capable effect above the ground", 20, 2, 0, 0, 10, 0x10, 256, 1, true},
        {"projectile", 20, 4, 0, 0, 0, 0x20, 256, 1, false},
        {"reflecting projectile shows the guard spark", 20, 4, 0, 0x02, 0, 0x20, 256, 2, false},
        {"effect 135 of kind 2 shows none", 135, 2, 0, 0x02, 0, 0x20, 256, 0, true},
        {"effect 135 of another kind sparks", 135, 4, 0, 0, 0, 0x20, 256, 1, false},
        {"effect 13 of set 2 shows the guard spark", 13, 4, 2, 0, 0, 0x20, 256, 2, false},
        {"effect 13 of another set shows none", 13, 4, 1, 0, 0, 0x20, 256, 0, false},
        {"car on the ground", 122, 2, 0, 0, 0, 2, 100, 1, false},
        {"car above the ground", 122, 2, 0, 0, 10, 1, 100, 1, false},
        {"car part of another kind", 123, 4, 0, 0, 10, 0x10, 100, 1, false},
    };
    for (auto &c : cases) {
        SetUp();
        HitObj *e = hit_effect(0, 0, 80, 0);
        e->w->vs_id = 0;
        e->w->id = c.id;
        e->w->work_id = c.work_id;
        e->w->charset_id = c.charset_id;
        e->w->att.dipsw = c.dipsw;
        e->w->xyz[1].disp.pos = c.y;
        hit_box(e->bod.body_dm[0], -5, 20, 0, 50); // 75..95, struck by fighter 1
        f1->w->vs_id = 6;
        f0->w->att_hit_ok = 0;
        hit_push_request(f1->w);
        hit_push_request(e->w);
        // Cleared after the setup, so the sparks found below come from this pass alone.
        hit_calls.clear();
        hit_check_main_process();
        EXPECT_EQ(e->w->routine_no[1], 1) << c.name;
        EXPECT_EQ(e->w->dm_vital, c.vital) << c.name;
        EXPECT_EQ(f1->w->hf.hit.player, c.player) << c.name;
        int spark = 0;
        for (const std::string &l : hit_calls) {
            int body, kind, side;
            // sscanf returns 3 only for a line with this call name and three numbers, which
            // filters the sparks out of the other logged calls. With no such line the kind stays
            // 0, as the rows without a spark expect.
            if (sscanf(l.c_str(), "effect_02_init %d %d %d", &body, &kind, &side) == 3) spark = kind;
        }
        EXPECT_EQ(spark, c.spark) << c.name;
        EXPECT_EQ(f1->w->att_hit_ok, c.again ? 1 : 0) << c.name;
        EXPECT_EQ(f1->w->hit_stop, c.again ? 2 : 5) << c.name;
        EXPECT_EQ(e->w->dm_stop, c.again ? 4 : 8) << c.name;
    }
}

TEST_F(Resolve, EffectsClash) {
    // The attacking effect a meets the body of effect d. Reflection needs the 0x02 bit on d, none
    // on a, and no bar on the shot itself; the three opening rows fail one condition at a time.
    const struct {
        const char *name;
        u8 att_dipsw, def_dipsw;
        s8 no_reflect;
        s16 def_id;
        // A reflected shot may strike again, so this value is compared both with refrected and
        // with att_hit_ok.
        u8 reflected;
        s16 att_vital, def_vital;
        s16 def_y;
        u8 hit_byte;
        int spark; // 0 none
        s16 att_work_id = 2;
        // When two projectiles clash, both take the smaller strength: 384 against 640 costs each
        // 384, whichever of them strikes, and equals of 512 cost each 512. The rows with another
        // attacker kind or another target id ignore the strengths and give the target 256.
        s16 att_strength = 0, def_strength = 0;  // vital_new
    } cases[] = {
        {"reflector reflects", 0, 0x02, 0, 20, 1, 128, 128, 0, 1, 0},
        {"reflector meets a reflector", 0x02, 0x02, 0, 20, 0, 128, 128, 0, 1, 0},
        {"shot that cannot be reflected", 0, 0x02, 1, 20, 0, 128, 128, 0, 1, 0},
        {"projectile clash, the weaker strikes", 0, 0, 0, 13, 0, 384, 384, 0, 1, 0, 4, 384, 640},
        {"projectile clash, the stronger strikes", 0, 0, 0, 13, 0, 384, 384, 0, 1, 0, 4, 640, 384},
        {"projectile clash of equals", 0, 0, 0, 13, 0, 512, 512, 0, 1, 0, 4, 512, 512},
        {"hit-capable object strikes a projectile", 0, 0, 0, 13, 0, 7, 256, 0, 1, 0, 2, 384, 640},
        {"projectile strikes an ordinary effect", 0, 0, 0, 20, 0, 7, 256, 0, 1, 0, 4, 384, 640},
        {"ordinary effect", 0, 0, 0, 20, 0, 7, 256, 0, 1, 0},
        {"ordinary effect above the ground", 0, 0, 0, 20, 0, 7, 256, 10, 2, 0},
        {"car takes real damage and sparks", 0, 0, 0, 122, 0, 256, 100, 0, 1, 1},
        {"car part above the ground", 0, 0, 0, 123, 0, 256, 100, 10, 2, 1},
    };
    for (auto &c : cases) {
        SetUp();
        HitObj *a = hit_effect(0, 0, 100, 0);
        HitObj *d = hit_effect(1, 1, 80, 1);
        a->w->vs_id = 2;
        a->w->att.dipsw = c.att_dipsw;
        a->w->shell_vs_refrect = c.no_reflect;
        d->w->att.dipsw = c.def_dipsw;
        d->w->id = c.def_id;
        // 7 is a value none of the rules produces. Where it is still there afterwards, the
        // attacking effect took no damage.
        a->w->dm_vital = d->w->dm_vital = 7;
        a->w->work_id = c.att_work_id;
        a->w->vital_new = c.att_strength;
        d->w->vital_new = c.def_strength;
        a->w->att.pow = 20;
        d->w->xyz[1].disp.pos = c.def_y;
        // Covers 70..90, the same span as the body of d at 80, so contact does not depend on the
        // row.
        hit_box(a->att.att_box[0], -30, 20, 0, 20);
        hit_box(d->bod.body_dm[0], -10, 20, 0, 80);
        d->w->cg_ja.atix = 0;
        hit_push_request(a->w);
        hit_push_request(d->w);
        hit_calls.clear();
        hit_check_main_process();
        int spark = 0;
        for (const std::string &l : hit_calls) {
            int body, kind, side;
            if (sscanf(l.c_str(), "effect_02_init %d %d %d", &body, &kind, &side) == 3) spark = kind;
        }
        EXPECT_EQ(spark, c.spark) << c.name;
        EXPECT_EQ(((WORK_Other *)a->w)->refrected, c.reflected) << c.name;
        EXPECT_EQ(a->w->att_hit_ok, c.reflected) << c.name;
        EXPECT_EQ(a->w->dm_vital, c.att_vital) << c.name;
        EXPECT_EQ(d->w->dm_vital, c.def_vital) << c.name;
        EXPECT_EQ(d->w->routine_no[1], 1) << c.name;
        EXPECT_EQ(a->w->hit_stop, 6) << c.name;
        // Against an effect this byte is 1 for a target on the ground and 2 for one above it, and
        // a reflection does not change it.
        EXPECT_EQ(a->w->hf.hit.effect, c.hit_byte) << c.name;
    }
}

// ---- Throws -------------------------------------------------------------------

class Throws : public Resolve {
protected:
    // The fighters point into this member, so it lives as long as the test. SetUp() does not clear
    // it: a case that depends on a flag in here has to write it, 0 included.
    WORK_CP cp[2] = {};
    void SetUp() override {
        // Comes first, since it resets the state and creates the two fighters that the loop below
        // extends.
        Resolve::SetUp();
        ca_check_flag = 1;
        for (int i = 0; i < 2; i++) {
            HitObj *o = i == 0 ? f0 : f1;
            // This becomes the state of the thrown fighter, read back as routine_no[2] beside
            // group 3.
            o->w->att.ng_type = 4;
            o->w->cmcf = {0, 2, 7, 3};  // forward throw: routine group 2, state 7, animation 3
            o->w->cmcr = {0, 2, 8, 5};  // rear throw
            // Catch boxes are checked against caught boxes: 60..90 of fighter 0 meets 50..70 of
            // fighter 1, and the same holds the other way round, so by default each can throw the
            // other.
            hit_box(o->cat.cat_box, -40, 30, 0, 80);
            hit_box(o->cau.cau_box, -10, 20, 0, 80);
            o->w->att.pow = 20;
            plw[i].cp = &cp[i];
            // The numbers differ from the fighters' indices, so a stored number cannot be mistaken
            // for a stored index.
            plw[i].player_number = (s16)(10 + i);
        }
    }
};

TEST_F(Throws, ForwardAndRearThrow) {
    const struct {
        s8 victim_rl;
        s16 victim_rno1;
        u8 victim_cg;
        s16 state;
    } cases[] = {{1, 0, 0, 7}, {0, 0, 0, 8}, {1, 1, 10, 8}, {0, 1, 10, 7}, {1, 1, 9, 7}};
    for (auto &c : cases) {
        SetUp();
        f1->w->att_hit_ok = 0; // only fighter 0 throws
        // Facing 1 looks at the thrower and gives the forward throw, state 7; facing 0 gives the
        // rear throw, state 8. A victim already reacting with cg_type 10 counts as turned round,
        // so both answers swap, while cg_type 9 leaves them as they are.
        f1->w->rl_flag = c.victim_rl;
        f1->w->routine_no[1] = c.victim_rno1;
        f1->w->cg_type = c.victim_cg;
        queue_both();
        hit_check_main_process();
        EXPECT_EQ(f0->w->routine_no[1], 2);
        EXPECT_EQ(f0->w->routine_no[2], c.state) << (int)c.victim_rl << " " << c.victim_rno1;
        EXPECT_EQ(plw[1].wu.routine_no[1], 3);
        EXPECT_EQ(plw[1].wu.routine_no[2], 4);
        EXPECT_EQ(plw[1].wu.dm_vital, 0);
        EXPECT_EQ(plw[0].tsukami_f, 1);
        // The thrower remembers the victim by player_number, here 10 + 1, and not by its index 1.
        EXPECT_EQ(plw[0].tsukami_num, 11);
        EXPECT_EQ(plw[1].tsukamare_f, 1);
        // A throw sets no stop, although the attack carries the same 5 as in the blows.
        EXPECT_EQ(f0->w->hit_stop, 0);
    }
}

TEST_F(Throws, CatchBoxMustReachTheCaughtBox) {
    const struct {
        s16 victim_x;
        s16 thrown_group;
    } cases[] = {{60, 3}, {-100, 0}, {300, 0}};
    for (auto &c : cases) {
        SetUp();
        f1->w->att_hit_ok = 0; // only fighter 0 throws
        // Moves the caught box to -110..-90 or 290..310, clear of the catch box at 60..90 on
        // either side.
        f1->w->xyz[0].disp.pos = c.victim_x;
        queue_both();
        hit_check_main_process();
        EXPECT_EQ(plw[1].wu.routine_no[1], c.thrown_group) << c.victim_x;
        EXPECT_EQ(plw[0].tsukami_f, c.thrown_group == 3 ? 1 : 0) << c.victim_x;
    }
}

TEST_F(Throws, MutualGrab) {
    const struct {
        const char *name;
        u8 dipsw0, dipsw1;
        // A pending parry is put into entry 3 for fighter 0 and entry 4 for fighter 1. It loses to
        // a grab without one, but is looked at only when the 0x40 and 0x20 ranks are equal or
        // absent.
        s16 parry0, parry1;
        // Parity of the timer is the coin: 2 lets the earlier slot throw and 3 the later one. Rows
        // decided by rank or parry use the parity that would pick the other fighter where it
        // matters, so the coin cannot have decided them.
        u16 timer;
        int thrower;
        // The escape columns follow the pending parries, even for the fighter that ends up
        // throwing. The break is reserved only when neither side has a rank bit or a pending
        // parry.
        s8 escape0, escape1, brk;
    } cases[] = {
        {"coin, even: the earlier slot throws", 0, 0, 0, 0, 2, 0, 0, 0, 1},
        {"coin, odd: the later slot throws", 0, 0, 0, 0, 3, 1, 0, 0, 1},
        {"0x40 beats 0x20", 0x20, 0x40, 0, 0, 2, 1, 0, 0, 0},
        {"0x40 beats nothing", 0x40, 0, 0, 0, 3, 0, 0, 0, 0},
        {"0x20 against 0x20: coin", 0x20, 0x20, 0, 0, 3, 1, 0, 0, 0},
        {"0x40 against 0x40: coin, even", 0x40, 0x40, 0, 0, 2, 0, 0, 0, 0},
        {"0x40 against 0x40: coin, odd", 0x40, 0x40, 0, 0, 3, 1, 0, 0, 0},
        {"0x20 beats nothing, later slot", 0, 0x20, 0, 0, 2, 1, 0, 0, 0},
        {"0x20 beats nothing, earlier slot", 0x20, 0, 0, 0, 3, 0, 0, 0, 0},
        {"0x20 loses to 0x40, later slot", 0x40, 0x20, 0, 0, 3, 0, 0, 0, 0},
        {"0x20 outranks a pending parry, the parrier cannot escape", 0, 0x20, 1, 0, 2, 1, 1, 0, 0},
        {"pending parry of the earlier loses", 0, 0, 1, 0, 3, 1, 1, 0, 0},
        {"pending parry of the later loses", 0, 0, 0, 1, 2, 0, 0, 1, 0},
        {"both pending: coin, neither escapes", 0, 0, 1, 1, 3, 1, 1, 1, 0},
    };
    for (auto &c : cases) {
        SetUp();
        f0->w->att.dipsw = c.dipsw0;
        f1->w->att.dipsw = c.dipsw1;
        cp[0].waza_flag[3] = c.parry0;
        cp[1].waza_flag[4] = c.parry1;
        Game_timer = c.timer;
        queue_both();
        hit_check_main_process();
        int thrown = 1 - c.thrower;
        EXPECT_EQ(plw[c.thrower].wu.routine_no[1], 2) << c.name;
        EXPECT_EQ(plw[thrown].wu.routine_no[1], 3) << c.name;
        EXPECT_EQ(plw[0].hazusenai_flag, c.escape0) << c.name;
        EXPECT_EQ(plw[1].hazusenai_flag, c.escape1) << c.name;
        EXPECT_EQ(plw[0].cat_break_reserve, c.brk) << c.name;
    }
}

TEST_F(Throws, DefendableThrowIsParried) {
    // A throw that carries guard bits goes through the same defence as a blow. The parry ends it,
    // and the thrower stays in group 0 instead of entering its throw.
    f1->w->att_hit_ok = 0;
    f0->w->att.guard = 0x12; // parried automatically
    queue_both();
    hit_check_main_process();
    EXPECT_EQ(plw[1].wu.routine_no[1], 0);
    EXPECT_EQ(plw[1].wu.routine_no[2], 31);
    EXPECT_EQ(f0->w->routine_no[1], 0);
}

TEST_F(Throws, DefenceAndHeightOfTheVictim) {
    const struct {
        const char *what;
        u8 guard, ng_type;
        s8 stunned;
        s16 victim_y, thrower_y;
        s16 victim_group; // 3 thrown
        // 1 and 2 are a catch on the ground and in the air, 0x10 is a ground guard and 0x80 an air
        // parry.
        u8 byte;
        s16 victim_y_after;
    } cases[] = {
        {"stunned victim cannot parry", 0x12, 4, 1, 0, 0, 3, 1, 0},
        {"a guardable throw is guarded", 0x18, 4, 0, 0, 0, 1, 0x10, 0},
        {"airborne victim parries in the air", 0x04, 4, 0, 40, 0, 0, 0x80, 40},
        {"a throw guardable only in the air takes a grounded victim", 0x20, 4, 0, 0, 0, 3, 1, 0},
        {"airborne victim thrown", 0, 4, 0, 40, 0, 3, 2, 40},
        {"caught state 2 takes the thrower's height", 0, 2, 0, 0, 12, 3, 1, 12},
    };
    for (auto &c : cases) {
        SetUp();
        f1->w->att_hit_ok = 0; // only fighter 0 throws
        f0->w->att.guard = c.guard;
        // Caught state 2 ties the victim to the thrower's height: with the thrower at 12 the
        // victim goes from 0 to 12. With state 4 an airborne victim keeps its 40.
        f0->w->att.ng_type = c.ng_type;
        f0->w->xyz[1].disp.pos = c.thrower_y;
        f1->w->xyz[1].disp.pos = c.victim_y;
        PiyoriType py = {};
        py.flag = c.stunned;
        plw[1].py = &py;
        queue_both();
        hit_check_main_process();
        EXPECT_EQ(plw[1].wu.routine_no[1], c.victim_group) << c.what;
        EXPECT_EQ(f0->w->hf.hit.player, c.byte) << c.what;
        EXPECT_EQ(plw[1].wu.xyz[1].disp.pos, c.victim_y_after) << c.what;
        EXPECT_EQ(plw[0].tsukami_f, c.victim_group == 3 ? 1 : 0) << c.what;
        // The stun record ends with this pass of the loop, so the fighter must not keep pointing
        // at it.
        plw[1].py = nullptr;
    }
}

// A throw's hit mark: the thrower's position plus its mark offset (mirrored
// when it faces right), else the middle of the catch and caught boxes'
// overlap; the mark's depth stays.
TEST_F(Throws, HitMarkOfAThrow) {
    const struct {
        const char *name;
        u8 mkh_ix;
        s8 thrower_rl;
        s16 victim_x;
        // The boxes overlap at 60..70 by 0..80, whose middle is 65, 40. The offset of mark 2 lies
        // 82 to the side and 70 up: 100 - 82 = 18 facing left, 100 + 82 = 182 facing right.
        s16 x, y;
    } cases[] = {
        {"overlap middle", 0, 0, 60, 65, 40},
        {"mark offset, facing left", 2, 0, 60, 18, 70},
        {"mark offset, facing right", 2, 1, 140, 182, 70},
        {"mark index past the offsets: overlap middle", 120, 0, 60, 65, 40},
    };
    for (auto &c : cases) {
        SetUp();
        f1->w->att_hit_ok = 0; // only fighter 0 throws
        f0->w->att.mkh_ix = c.mkh_ix;
        f0->w->rl_flag = c.thrower_rl;
        // A value the throw would not arrive at by itself, so finding 77 again shows the depth was
        // left alone.
        f0->w->hit_mark_z = 77;
        f1->w->xyz[0].disp.pos = c.victim_x;
        queue_both();
        hit_check_main_process();
        EXPECT_EQ(plw[1].wu.routine_no[1], 3) << c.name;
        EXPECT_EQ(f0->w->hit_mark_x, c.x) << c.name;
        EXPECT_EQ(f0->w->hit_mark_y, c.y) << c.name;
        EXPECT_EQ(f0->w->hit_mark_z, 77) << c.name;
    }
}

TEST_F(Throws, VictimThatCannotDefendCannotEscape) {
    f1->w->att_hit_ok = 0;
    plw[1].guard_flag = 3;
    queue_both();
    hit_check_main_process();
    // The same flag that a pending parry sets in a mutual grab; here the missing defence alone is
    // enough.
    EXPECT_EQ(plw[1].hazusenai_flag, 1);
    EXPECT_EQ(plw[1].wu.routine_no[1], 3);
}

} // namespace
