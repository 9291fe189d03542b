// The hit queue, the box test, the throw and attack passes with their
// tie-breaks, the trade merge, the hit-mark positions and the red-parry
// windows, on hand-built objects.
#include <gtest/gtest.h>

#include "SysDir.h"
#include "hit_fakes.h"
#include "tests/support/ks_test_run.h"

namespace {

// The queue, the result slots and the fighters are globals, so every test starts from hit_reset.
// Tests that queue new objects for each case call it again inside their loop.
class HitQueue : public ::testing::Test {
protected:
    void SetUp() override { hit_reset(); }
};

// A box is x offset, width, y offset, height. The arl and drl fields are the facings, 0 for left
// and 1 for right; overlap and x_only are the expected answers of the two box functions for the
// same pair.
struct BoxCase {
    const char *name;
    s16 ax;
    s8 arl;
    s16 abox[4];
    s16 dx;
    s8 drl;
    s16 dbox[4];
    s16 overlap;
    bool x_only;
};

// The x overlap is min(DR - AL, AR - DL); touching edges give 0; y is tested
// with touching edges passing too, but only x is ever measured.
TEST_F(HitQueue, BoxTestOverlaps) {
    // For "partly right" the boxes are 70..90 and 85..105, so the measure is min(105 - 70, 90 -
    // 85) = 5. For "inside", 75..85 gives min(15, 15) = 15 although the defender is only 10 wide.
    // The x-only check is not symmetric at the edges: touching at the attacker's left passes,
    // touching at its right does not.
    const BoxCase cases[] = {
        // attacker box 70..90 (facing left: left edge = x + offset)
        {"inside (the measure is not the width)", 100, 0, {-30, 20, 0, 40}, 80, 0, {-5, 10, 0, 40}, 15, true},
        {"partly right", 100, 0, {-30, 20, 0, 40}, 85, 0, {0, 20, 0, 40}, 5, true},
        {"partly left", 100, 0, {-30, 20, 0, 40}, 60, 0, {0, 15, 0, 40}, 5, true},
        {"touching at the attacker's left", 100, 0, {-30, 20, 0, 40}, 60, 0, {0, 10, 0, 40}, 0, true},
        {"touching at the attacker's right", 100, 0, {-30, 20, 0, 40}, 90, 0, {0, 10, 0, 40}, 0, false},
        {"apart", 100, 0, {-30, 20, 0, 40}, 200, 0, {0, 10, 0, 40}, 0, false},
        // facing right mirrors: left edge = x - offset - width: 110..130
        {"attacker facing right", 100, 1, {-30, 20, 0, 40}, 125, 0, {0, 10, 0, 40}, 5, true},
        {"defender facing right", 100, 1, {-30, 20, 0, 40}, 140, 1, {0, 20, 0, 40}, 10, true},
        {"facing right, nothing in front", 100, 1, {-30, 20, 0, 40}, 80, 0, {-5, 10, 0, 40}, 0, false},
        // y: attacker box spans 0..40
        {"above", 100, 0, {-30, 20, 0, 40}, 80, 0, {-5, 10, 50, 40}, 0, true},
        {"resting on top", 100, 0, {-30, 20, 0, 40}, 80, 0, {-5, 10, 40, 40}, 15, true},
        {"below", 100, 0, {-30, 20, 0, 40}, 80, 0, {-5, 10, -60, 50}, 0, true},
        {"reaching up into it", 100, 0, {-30, 20, 0, 40}, 80, 0, {-5, 10, -60, 70}, 15, true},
    };
    for (const BoxCase &c : cases) {
        HitObj *a = hit_fighter(0, c.ax, c.arl);
        HitObj *d = hit_fighter(1, c.dx, c.drl);
        s16 ab[4], db[4];
        memcpy(ab, c.abox, sizeof ab);
        memcpy(db, c.dbox, sizeof db);
        EXPECT_EQ(hit_check_subroutine(a->w, d->w, ab, db), c.overlap) << c.name;
        // The rows "above" and "below" tell the two functions apart: the full test gives 0 because
        // y misses, while the x-only check still passes.
        EXPECT_EQ(hit_check_x_only(a->w, d->w, ab, db), c.x_only) << c.name;
    }
}

TEST_F(HitQueue, QueueTakesThirtyOneWithBoxSets) {
    HitObj *f = hit_fighter(0, 0, 0);
    // A work whose cg_hit_ix is 0 is not queued at all.
    f->w->cg_hit_ix = 0;
    hit_push_request(f->w);
    EXPECT_EQ(hpq_in, 0);
    f->w->cg_hit_ix = 5;
    // The 32nd push is dropped without a trace: the count stops at 31 and the last entry stays
    // null.
    for (int i = 0; i < 32; i++) hit_push_request(f->w);
    EXPECT_EQ(hpq_in, 31);
    EXPECT_EQ(q_hit_push[31], nullptr);
    // The main process empties the queue and clears its pointers, so objects have to be pushed
    // again for the next pass.
    hit_check_main_process();
    EXPECT_EQ(hpq_in, 0);
    EXPECT_EQ(q_hit_push[0], nullptr);
}

// Fighter 0 punches at x 100 facing left (box 70..90); fighter 1 stands at 80.
static void punch_pair(HitObj **a, HitObj **d) {
    *a = hit_fighter(0, 100, 0);
    *d = hit_fighter(1, 80, 1);
    // The attack box covers y 40..60. The defender faces right, so its left edge is 80 + 10 - 20 =
    // 70 and its body covers 70..90.
    hit_box((*a)->att.att_box[0], -30, 20, 40, 20);
    hit_box((*d)->bod.body_dm[0], -10, 20, 0, 80);
    // Push order fixes the slot numbers: the attacker is slot 0 and the defender slot 1 in hs and
    // mkm_wk.
    hit_push_request((*a)->w);
    hit_push_request((*d)->w);
}

TEST_F(HitQueue, OneHitResolvesThroughTheStruckSlot) {
    HitObj *a, *d;
    punch_pair(&a, &d);
    hit_check_main_process();
    // The hit is reported once, for the struck side. The link is read from hit_seen because the
    // main process has cleared hs by the time it returns.
    ASSERT_EQ(hit_calls, (std::vector<std::string>{"struck 1"}));
    // dm_me is the attacker's slot and dm_body the number of the struck box; dh points at the
    // defender's own box, not at a copy.
    EXPECT_EQ(hit_seen[0].dm_me, 0);
    EXPECT_EQ(hit_seen[0].dm_body, 0);
    EXPECT_EQ(hit_seen[0].dh, d->bod.body_dm[0]);
    // Registering a hit uses up the attack, so att_hit_ok drops to 0.
    EXPECT_EQ(a->w->att_hit_ok, 0);
    EXPECT_EQ(hpq_in, 0);
    EXPECT_EQ(hs[1].flag.results, 0);
    EXPECT_EQ(mkm_wk[1], 0);
}

TEST_F(HitQueue, FewerThanTwoObjectsTestNothing) {
    HitObj *a, *d;
    punch_pair(&a, &d);
    // Cutting the count to 1 hides the defender although it was pushed. No pass runs on a single
    // object, so the attack stays armed.
    hpq_in = 1;
    hit_check_main_process();
    EXPECT_TRUE(hit_calls.empty());
    EXPECT_EQ(a->w->att_hit_ok, 1);
}

// Each of three conditions stops an overlapping attack by itself: a first box of width 0, an atix
// of 0 and an att_hit_ok of 0. The earlier one is put back before the next is tried, so a failure
// points at one cause.
TEST_F(HitQueue, ZeroWidthAndMissingAttackNeverRegister) {
    HitObj *a, *d;
    punch_pair(&a, &d);
    a->att.att_box[0][1] = 0;
    attack_hit_check();
    EXPECT_EQ(hs[1].flag.results, 0);
    a->att.att_box[0][1] = 20;
    a->w->cg_ja.atix = 0;
    attack_hit_check();
    EXPECT_EQ(hs[1].flag.results, 0);
    a->w->cg_ja.atix = 1;
    a->w->att_hit_ok = 0;
    attack_hit_check();
    EXPECT_EQ(hs[1].flag.results, 0);
}

TEST_F(HitQueue, TouchingBoxesNeverRegister) {
    HitObj *a, *d;
    punch_pair(&a, &d);
    hit_box(d->bod.body_dm[0], 0, 10, 0, 80); // 60..70 touches 70..90
    // The defender is turned left because the left edge is then simply x plus offset: 60 + 0 = 60,
    // and the width of 10 ends the box at 70.
    d->w->rl_flag = 0;
    d->w->xyz[0].disp.pos = 60;
    attack_hit_check();
    // A measure of 0 counts as no hit even though y overlaps, and the attack is not used up.
    EXPECT_EQ(hs[1].flag.results, 0);
    EXPECT_EQ(a->w->att_hit_ok, 1);
}

// Defender fighter 1 at 80 with a body box, with or without a hand box
// (a defender with body boxes only ends its scan there just the same); two
// effects of fighter 0 in queue order after it, the first overlapping less.
TEST_F(HitQueue, EarlierAttackerWinsOverLargerOverlap) {
    // The hand box at 110..120 is out of reach of both effects. It only changes which boxes the
    // defender's scan has to go through, and the winner must be the same.
    for (bool hand : {true, false}) {
        hit_reset();
        HitObj *d = hit_fighter(1, 80, 1);
        hit_box(d->bod.body_dm[0], -10, 20, 0, 80);           // 70..90
        if (hand) hit_box(d->han.hand_dm[0], -40, 10, 0, 80); // 110..120
        // The arguments of hit_effect are the effect's index, its owner, x and facing.
        HitObj *e1 = hit_effect(0, 0, 100, 0);
        hit_box(e1->att.att_box[0], -12, 10, 20, 10); // 88..98: overlap 2
        HitObj *e2 = hit_effect(1, 0, 100, 0);
        hit_box(e2->att.att_box[0], -30, 20, 20, 10); // 70..90: overlap 20
        hit_push_request(d->w);
        hit_push_request(e1->w);
        hit_push_request(e2->w);
        attack_hit_check();
        // The first effect, in slot 1, keeps its hit with a measure of 2 against the later one's
        // 20. The loser registers nothing and stays armed.
        EXPECT_EQ(hs[0].dm_me, 1) << hand;
        EXPECT_EQ(mkm_wk[0], 2) << hand;
        EXPECT_EQ(hs[2].flag.results, 0) << hand;
        EXPECT_EQ(e2->w->att_hit_ok, 1) << hand;
    }
}

// The earlier attacker reached only the hosei box with its last box: a later
// one replaces it with a strictly larger overlap only.
TEST_F(HitQueue, HoseiRegistrationGivesWayToLargerOverlap) {
    // The later effect's box starts at 90 minus later_overlap and the body ends at 90, so its
    // overlap is exactly that number: 85..95 gives 5 and 84..94 gives 6. The hosei registration
    // already measures 5.
    for (s16 later_overlap : {5, 6}) {
        hit_reset();
        HitObj *d = hit_fighter(1, 80, 1);
        hit_box(d->bod.body_dm[0], -10, 20, 0, 80); // 70..90
        hit_box(d->hos.hos_box, 20, 10, 0, 80);     // 50..60
        HitObj *e1 = hit_effect(0, 0, 70, 0);
        e1->w->att.dipsw = 0x40;
        hit_box(e1->att.att_box[0], -25, 10, 20, 10); // 45..55: 5 on the hosei box only
        HitObj *e2 = hit_effect(1, 0, 100, 0);
        hit_box(e2->att.att_box[0], (s16)(-10 - later_overlap), 10, 20, 10);
        hit_push_request(d->w);
        hit_push_request(e1->w);
        hit_push_request(e2->w);
        attack_hit_check();
        // The first effect keeps its striker result and its used-up attack in both rounds, even
        // when the defender's slot has been given to the second.
        EXPECT_EQ(hs[1].flag.results, HS_STRIKER) << later_overlap;
        EXPECT_EQ(e1->w->att_hit_ok, 0) << later_overlap;
        if (later_overlap == 5) {
            EXPECT_EQ(hs[0].dm_me, 1);
            // Body number 10 stands for the hosei box, and the tie at 5 leaves it in place.
            EXPECT_EQ(hs[0].dm_body, 10);
            EXPECT_EQ(hs[2].flag.results, 0);
        } else {
            // With 6 against 5 the defender's slot now names the second effect and its first body
            // box, and mkm_wk holds the new measure.
            EXPECT_EQ(hs[0].dm_me, 2);
            EXPECT_EQ(hs[0].dm_body, 0);
            EXPECT_EQ(mkm_wk[0], 6);
            // Two effects are marked as strikers here, but the defender is reported only once
            // because resolution goes through the struck slot.
            hit_check_main_process();
            EXPECT_EQ(hit_calls, (std::vector<std::string>{"struck 0"}));
        }
    }
}

// A hit needs bit 0x40 in the attack and a defender that passes all three checks. The last row
// shows which values still pass: a kind_of_waza of 0x08 and a pat_status of 37, where 0x20 and 38
// are refused in other rows.
TEST_F(HitQueue, HoseiBoxOnlyForMarkedAttacks) {
    struct {
        u8 dipsw;
        u8 def_kind;
        u8 settled;
        u8 posture;
        bool hit;
    } cases[] = {
        {0x40, 0, 0, 0, true}, {0x00, 0, 0, 0, false}, {0x40, 0x20, 0, 0, false},
        {0x40, 0, 1, 0, false}, {0x40, 0, 0, 38, false}, {0x40, 0x08, 0, 37, true},
    };
    for (auto &c : cases) {
        hit_reset();
        HitObj *a = hit_fighter(0, 100, 0);
        HitObj *d = hit_fighter(1, 80, 1);
        a->w->att.dipsw = c.dipsw;
        d->w->kind_of_waza = c.def_kind;
        d->w->pat_status = c.posture;
        pcon_dp_flag = c.settled;
        hit_box(a->att.att_box[0], -30, 20, 0, 20);
        // The defender has no other box, so a hit can come only through this one. Both boxes cover
        // 70..90.
        hit_box(d->hos.hos_box, -10, 20, 0, 80);
        hit_push_request(a->w);
        hit_push_request(d->w);
        attack_hit_check();
        EXPECT_EQ((hs[1].flag.results & HS_STRUCK) != 0, c.hit) << (int)c.dipsw << " " << (int)c.def_kind;
    }
}

// Limb and own-attack slots of a defender behind a same-facing attacker are
// never tried; the body is.
TEST_F(HitQueue, DefenderBehindSameFacingAttacker) {
    // The attacker stands at 100 and the defender at 90, so the defender is behind an attacker
    // facing right. Its box still lies in reach at 120..140, which leaves the slot kind and the
    // facing to decide.
    struct {
        const char *name;
        s8 drl;
        int slot_kind; // 0 body, 1 hand, 2 own attack box 2
        bool hit;
    } cases[] = {
        {"hand, same facing, behind", 1, 1, false}, {"own attack box, same facing, behind", 1, 2, false},
        {"body, same facing, behind", 1, 0, true},  {"hand, facing each other", 0, 1, true},
        {"own attack box, facing each other", 0, 2, true},
    };
    for (auto &c : cases) {
        hit_reset();
        HitObj *a = hit_fighter(0, 100, 1); // faces right, box 110..150
        HitObj *d = hit_fighter(1, 90, c.drl);
        // Facing right, the left edge is 100 + 50 - 40 = 110.
        hit_box(a->att.att_box[0], -50, 40, 0, 20);
        s16 *box = c.slot_kind == 0 ? d->bod.body_dm[0] : c.slot_kind == 1 ? d->han.hand_dm[0] : d->att.att_box[2];
        // A box from 120 to 140 whichever way the defender faces.
        if (c.drl) hit_box(box, -50, 20, 0, 80);
        else hit_box(box, 30, 20, 0, 80);
        hit_push_request(a->w);
        hit_push_request(d->w);
        attack_hit_check();
        EXPECT_EQ((hs[1].flag.results & HS_STRUCK) != 0, c.hit) << c.name;
        if (c.hit) {
            // The struck box is numbered across all kinds: the first body box is 0, the first hand
            // box 4 and the defender's own attack box 2 is 8.
            EXPECT_EQ(hs[1].dm_body, c.slot_kind == 0 ? 0 : c.slot_kind == 1 ? 4 : 8) << c.name;
        }
    }
}

TEST_F(HitQueue, DefenderBehindAnAttackerFacingLeft) {
    // The attacker at 100 faces left, its box 50..90; the defender's box is
    // put at 60..80 wherever it stands.
    struct {
        const char *name;
        s16 dx;
        s8 drl;
        bool hand;
        bool hit;
    } cases[] = {
        {"hand, same facing, behind", 110, 0, true, false},
        {"body, same facing, behind", 110, 0, false, true},
        {"hand, same facing, in front", 90, 0, true, true},
        {"hand, facing each other", 110, 1, true, true},
    };
    // The same rule mirrored. The third row shows that facing the same way is not enough to
    // protect the hand: the defender must also stand behind.
    for (auto &c : cases) {
        hit_reset();
        HitObj *a = hit_fighter(0, 100, 0);
        HitObj *d = hit_fighter(1, c.dx, c.drl);
        hit_box(a->att.att_box[0], -50, 40, 0, 20);
        s16 *box = c.hand ? d->han.hand_dm[0] : d->bod.body_dm[0];
        // The offset is worked back from the target edge. At 110 facing right it is 30, and 110 -
        // 30 - 20 = 60; the branch for facing left adds 60 - dx to dx.
        if (c.drl) hit_box(box, (s16)(c.dx - 80), 20, 0, 80);
        else hit_box(box, (s16)(60 - c.dx), 20, 0, 80);
        hit_push_request(a->w);
        hit_push_request(d->w);
        attack_hit_check();
        EXPECT_EQ((hs[1].flag.results & HS_STRUCK) != 0, c.hit) << c.name;
    }
}

// Attack boxes 0 and 1 may strike the defender's own attack boxes, boxes 2 and 3 may not. The
// defender is given just its attack box 3, so no body or hand can stand in for it.
TEST_F(HitQueue, LateAttackBoxesNeverTryOwnAttackSlots) {
    for (int ab : {0, 1, 2, 3}) {
        hit_reset();
        HitObj *a = hit_fighter(0, 100, 0);
        HitObj *d = hit_fighter(1, 80, 1);
        hit_box(a->att.att_box[ab], -30, 20, 0, 20);
        hit_box(d->att.att_box[3], -10, 20, 0, 80);
        hit_push_request(a->w);
        hit_push_request(d->w);
        attack_hit_check();
        EXPECT_EQ((hs[1].flag.results & HS_STRUCK) != 0, ab < 2) << ab;
        if (ab < 2) {
            // Own attack box 3 is number 9, and my_att in the attacker's slot records which of its
            // boxes connected.
            EXPECT_EQ(hs[1].dm_body, 9);
            EXPECT_EQ(hs[0].my_att, ab);
        }
    }
}

// A limb-only attack strikes the hand slots while the defender has a hand
// set, and never the slots of the defender's own attack boxes.
TEST_F(HitQueue, LimbOnlyAttacksNeedTheDefendersHandSet) {
    // Of the four combinations only a hand box together with a nonzero bhix is hit. When hand is
    // false the box is placed in the defender's attack box 2, which a limb-only attack must pass
    // over whatever bhix says.
    for (bool hand : {true, false}) {
        for (int bhix : {0, 1}) {
            hit_reset();
            HitObj *a = hit_fighter(0, 100, 0);
            HitObj *d = hit_fighter(1, 80, 1);
            a->w->att.dipsw = 0x04;
            d->w->cg_ja.bhix = (u16)bhix;
            hit_box(a->att.att_box[0], -30, 20, 0, 20);
            hit_box(hand ? d->han.hand_dm[1] : d->att.att_box[2], -10, 20, 0, 80);
            hit_push_request(a->w);
            hit_push_request(d->w);
            attack_hit_check();
            EXPECT_EQ((hs[1].flag.results & HS_STRUCK) != 0, hand && bhix != 0) << hand << bhix;
        }
    }
}

// One attacker and defender pair with the expected result. In vs_id, 1 admits fighters and 2
// admits effects.
struct OwnerCase {
    const char *name;
    int attacker; // -1 fighter 0, -2 fighter 1, else effect of that owner
    int defender;
    // Applied to the defender, and only when it is an effect; for a fighter the test writes 0.
    u8 reflected;
    s16 vs_id;
    bool hit;
    // Rows that leave these two out get 0, which is a plain attack.
    u8 att_dipsw = 0, def_dipsw = 0; // the reflect bit 0x02 sets the mask aside
};

TEST_F(HitQueue, OwnershipAndTargetFilters) {
    // Ownership and the target mask are separate filters. A fighter cannot strike its own effect
    // until that effect is reflected, even with a matching vs_id. With bit 0x02 on the defender a
    // fighter gets past the mask but a plain effect does not; with it on an attacking effect, the
    // mask is set aside only against a reflected effect, so it still misses a fighter.
    const OwnerCase cases[] = {
        {"fighters", -1, -2, 0, 1, true},
        {"fighter on own effect", -1, 0, 0, 2, false},
        {"fighter on own reflected effect", -1, 0, 1, 2, true},
        {"fighter on the other's effect", -1, 1, 0, 2, true},
        {"effect on its owner", 0, -1, 0, 1, false},
        {"effect on the other fighter", 0, -2, 0, 1, true},
        {"effects of one owner", 0, 0, 0, 2, false},
        {"effects of two owners", 0, 1, 0, 2, true},
        {"vs_id without the defender's class", -1, -2, 0, 2, false},
        {"effect vs_id without fighters", 0, -2, 0, 2, false},
        {"fighter on a reflector outside its vs_id", -1, 1, 0, 1, true, 0, 0x02},
        {"plain effect on a reflector outside its vs_id", 0, 1, 0, 1, false, 0, 0x02},
        {"reflector on a reflected effect outside its vs_id", 0, 1, 1, 1, true, 0x02, 0},
        {"reflector on an unreflected effect outside its vs_id", 0, 1, 0, 1, false, 0x02, 0},
        {"reflector on a fighter outside its vs_id", 0, -2, 0, 2, false, 0x02, 0},
    };
    for (const OwnerCase &c : cases) {
        hit_reset();
        // The last argument keeps the effects apart: the attacker uses effect 0 and the defender
        // effect 1, so a row with two effects of one owner still has two objects.
        auto make = [](int who, s16 x, s8 rl, int n) {
            if (who == -1) return hit_fighter(0, x, rl);
            if (who == -2) return hit_fighter(1, x, rl);
            return hit_effect(n, (s16)who, x, rl);
        };
        HitObj *a = make(c.attacker, 100, 0, 0);
        HitObj *d = make(c.defender, 80, 1, 1);
        ((WORK_Other *)d->w)->refrected = d->w->work_id == 1 ? 0 : c.reflected;
        a->w->vs_id = c.vs_id;
        a->w->att.dipsw = c.att_dipsw;
        d->w->att.dipsw = c.def_dipsw;
        hit_box(a->att.att_box[0], -30, 20, 0, 20);
        hit_box(d->bod.body_dm[0], -10, 20, 0, 80);
        hit_push_request(a->w);
        hit_push_request(d->w);
        attack_hit_check();
        EXPECT_EQ((hs[1].flag.results & HS_STRUCK) != 0, c.hit) << c.name;
    }
}

// The same pair is tested twice. With vs_id 1 an effect cannot strike an effect; once both carry
// bit 0x02, the hit registers with vs_id unchanged.
TEST_F(HitQueue, ProjectileClashIgnoresTheTargetMask) {
    HitObj *a = hit_effect(0, 0, 100, 0);
    HitObj *d = hit_effect(1, 1, 80, 1);
    a->w->vs_id = 1; // fighters only
    hit_box(a->att.att_box[0], -30, 20, 0, 20);
    hit_box(d->bod.body_dm[0], -10, 20, 0, 80);
    hit_push_request(a->w);
    hit_push_request(d->w);
    attack_hit_check();
    EXPECT_EQ(hs[1].flag.results & HS_STRUCK, 0);
    // The results are wiped by hand instead of through hit_reset, which leaves the boxes and the
    // queue for the second pass. The attack pass itself does not empty the queue, so nothing has
    // to be pushed again.
    memset(hs, 0, sizeof hs);
    memset(mkm_wk, 0, sizeof mkm_wk);
    a->w->att_hit_ok = 1;
    a->w->att.dipsw = 0x02;
    d->w->att.dipsw = 0x02;
    attack_hit_check();
    EXPECT_NE(hs[1].flag.results & HS_STRUCK, 0);
}

// Fighter 0 throws (catch box 70..90); fighter 1's caught box 75..85.
static void throw_pair(HitObj **c, HitObj **t) {
    *c = hit_fighter(0, 100, 0);
    *t = hit_fighter(1, 80, 1);
    // This helper does not push the pair, so callers can alter boxes and choose the slot order
    // first.
    hit_box((*c)->cat.cat_box, -30, 20, 0, 80);
    hit_box((*t)->cau.cau_box, -5, 10, 0, 80);
    ca_check_flag = 1;
}

TEST_F(HitQueue, ThrowTakesTheFirstOverlappingTarget) {
    HitObj *c, *t;
    throw_pair(&c, &t);
    // The effect shares the target's position and caught box and is queued before it, so a pass
    // that took the first overlap regardless of kind would pick slot 1.
    HitObj *e = hit_effect(0, 1, 80, 1); // effects are never thrown
    hit_box(e->cau.cau_box, -5, 10, 0, 80);
    hit_push_request(c->w);
    hit_push_request(e->w);
    hit_push_request(t->w);
    catch_hit_check();
    EXPECT_EQ(hs[0].flag.results, HS_CATCHER);
    // The two slots point at each other: my_hit names the caught slot 2, and dm_me there names the
    // thrower's slot 0.
    EXPECT_EQ(hs[0].my_hit, 2);
    EXPECT_EQ(hs[2].flag.results, HS_CAUGHT);
    EXPECT_EQ(hs[2].dm_me, 0);
    EXPECT_EQ(hs[2].dh, t->cau.cau_box);
    // A throw uses up att_hit_ok just as a blow does.
    EXPECT_EQ(c->w->att_hit_ok, 0);
}

// Each row changes one or two conditions of a pair that would otherwise connect. A guard of 0x08
// overrides the refusal flag but not a missing caught box.
TEST_F(HitQueue, ThrowFilters) {
    struct {
        const char *name;
        s8 no_catch;
        u8 guard;
        s16 rno1, rno2, rno3;
        u8 dipsw, cg_type;
        bool caught;
        // Rows without a last value get a width of 10; the two "no caught box" rows set 0.
        s16 cau_width = 10;
    } cases[] = {
        {"standing", 0, 0, 0, 0, 0, 0, 0, true},
        {"cannot be caught", 1, 0, 0, 0, 0, 0, 0, false},
        {"cannot be caught, throw ignores it", 1, 0x08, 0, 0, 0, 0, 0, true},
        {"damage step 0", 0, 0, 1, 12, 0, 0, 0, true},
        {"falling", 0, 0, 1, 12, 1, 0, 0, false},
        {"state 25", 0, 0, 1, 25, 1, 0, 0, true},
        {"falling, throw for the falling, listed state", 0, 0, 1, 16, 1, 0x20, 0, true},
        {"falling, throw for the falling, other state", 0, 0, 1, 17, 1, 0x20, 0, false},
        {"falling, throw for the falling, mark 10", 0, 0, 1, 17, 1, 0x40, 10, true},
        {"falling, throw for the falling, state 24 unlisted", 0, 0, 1, 24, 1, 0x40, 0, false},
        {"falling, throw for the falling, state out of range", 0, 0, 1, 40, 1, 0x40, 0, false},
        {"no caught box", 0, 0, 0, 0, 0, 0, 0, false, 0},
        {"no caught box, throw that ignores the state", 0, 0x08, 0, 0, 0, 0, 0, false, 0},
    };
    for (auto &k : cases) {
        hit_reset();
        HitObj *c, *t;
        throw_pair(&c, &t);
        t->cau.cau_box[1] = k.cau_width;
        ((PLW *)t->w)->tsukamarenai_flag = k.no_catch;
        c->w->att.guard = k.guard;
        c->w->att.dipsw = k.dipsw;
        t->w->routine_no[1] = k.rno1;
        t->w->routine_no[2] = k.rno2;
        t->w->routine_no[3] = k.rno3;
        t->w->cg_type = k.cg_type;
        hit_push_request(c->w);
        hit_push_request(t->w);
        catch_hit_check();
        EXPECT_EQ(hs[1].flag.results == HS_CAUGHT, k.caught) << k.name;
    }
}

TEST_F(HitQueue, ThrownPairTakesNoAttackHit) {
    HitObj *c, *t;
    throw_pair(&c, &t);
    hit_box(c->att.att_box[0], -30, 20, 0, 20);
    hit_box(c->bod.body_dm[0], -10, 20, 0, 80);
    hit_box(t->att.att_box[0], -30, 20, 0, 20);
    hit_box(t->bod.body_dm[0], -10, 20, 0, 80);
    t->w->rl_flag = 0;
    // Facing left at 90, the target has its body at 80..100 and its caught box at 85..95, both
    // still reached by the thrower's 70..90 boxes.
    t->w->xyz[0].disp.pos = 90; // each one's attack reaches the other's body
    // This replaces the box set above with 90..130, which overlaps the thrower's body at 90..110.
    // Both blows would connect, so the single "caught" report shows that the throw shuts out both.
    hit_box(t->att.att_box[0], 0, 40, 0, 20);
    hit_push_request(c->w);
    hit_push_request(t->w);
    hit_check_main_process();
    EXPECT_EQ(hit_calls, (std::vector<std::string>{"caught 1"}));
}

TEST_F(HitQueue, TradeMergeGivesBothTheLargerStop) {
    // Both take the larger damage stop in size and the larger quake; without
    // any damage stop the trade keeps the hit stops it had, yet still clears
    // the damage fields.
    const struct {
        // The first row compares sizes without sign: 4 and -9 give both sides a stop of 9, and
        // quakes 7 and 3 give 7. The second has the larger stop and the larger quake on different
        // sides, so the two are chosen separately.
        s16 stop0, stop1, quake0, quake1;
        s16 hit_stop0, hit_stop1, hit_quake0, hit_quake1;
    } cases[] = {
        {4, -9, 7, 3, 9, 9, 7, 7},
        {-12, 5, 2, 8, 12, 12, 8, 8},
        {0, 0, 5, 5, 6, 7, 2, 2},
    };
    for (auto &c : cases) {
        for (int i = 0; i < 2; i++) {
            plw[i].wu.routine_no[1] = 1;
            // A trade needs each fighter to name the other as the source of its damage.
            plw[i].wu.dmg_adrs = &plw[1 - i].wu;
            plw[i].wu.work_id = 1;
            plw[i].wu.dm_nodeathattack = 1;
            // The starting stops of 6 and 7 differ so that the row without damage stops can show
            // they were left alone rather than merged.
            plw[i].wu.hit_stop = (s16)(6 + i);
            plw[i].wu.hit_quake = 2;
        }
        plw[0].wu.dm_stop = c.stop0;
        plw[1].wu.dm_stop = c.stop1;
        plw[0].wu.dm_quake = c.quake0;
        plw[1].wu.dm_quake = c.quake1;
        aiuchi_flag = 0;
        check_result_extra();
        EXPECT_EQ(aiuchi_flag, 1) << c.stop0;
        for (int i = 0; i < 2; i++) {
            EXPECT_EQ(plw[i].wu.hit_stop, i == 0 ? c.hit_stop0 : c.hit_stop1) << c.stop0 << " " << i;
            EXPECT_EQ(plw[i].wu.hit_quake, i == 0 ? c.hit_quake0 : c.hit_quake1) << c.stop0 << " " << i;
            // The damage fields are cleared on both sides in every row, including the one that
            // leaves the hit stops untouched.
            EXPECT_EQ(plw[i].wu.dm_stop, 0) << c.stop0 << " " << i;
            EXPECT_EQ(plw[i].wu.dm_quake, 0) << c.stop0 << " " << i;
            EXPECT_EQ(plw[i].wu.dm_nodeathattack, 0) << c.stop0 << " " << i;
        }
    }
}

// The new stop takes its size from hs_me and its sign from dm_stop: 7 with -4 gives -7, and -7
// with 4 gives 7. It applies to a fighter attacker with bit 0x01 set. On the ground dm_vital must
// exceed vital_new by more than 2, so 13 against 10 passes and 12 does not; in the air a
// difference of 0 is enough.
TEST_F(HitQueue, EqualStopTakesTheAttackersSizeAndKeepsItsSign) {
    const struct {
        const char *name;
        u8 work_id, dipsw;
        s16 y, vital_new, dm_vital, hs_me, dm_stop, after;
    } cases[] = {
        {"heavy damage on the ground", 1, 0x01, 0, 10, 13, 7, -4, -7},
        {"damage of 2 on the ground", 1, 0x01, 0, 10, 12, 7, -4, -4},
        {"in the air", 1, 0x01, 30, 10, 10, -7, 4, 7},
        {"without the option bit", 1, 0, 30, 10, 13, 7, 4, 4},
        {"an effect attacker", 2, 0x01, 30, 10, 13, 7, 4, 4},
    };
    for (auto &c : cases) {
        WORK as = {}, ds = {};
        as.work_id = c.work_id;
        as.att.dipsw = c.dipsw;
        as.att.hs_me = c.hs_me;
        ds.work_id = 1;
        ds.xyz[1].disp.pos = c.y;
        ds.vital_new = c.vital_new;
        ds.dm_vital = c.dm_vital;
        ds.dm_stop = c.dm_stop;
        same_dm_stop(&as, &ds);
        EXPECT_EQ(ds.dm_stop, c.after) << c.name;
    }
}

// Two ways to break an otherwise complete trade: one fighter is past step 0 of its reaction, or
// its damage came from an effect. Either leaves the flag and the stops as they were.
TEST_F(HitQueue, NoTradeWhenOneSideIsAlreadyReacting) {
    WORK effect = {};
    effect.work_id = 2;
    for (int i = 0; i < 2; i++) {
        plw[i].wu.routine_no[1] = 1;
        plw[i].wu.dmg_adrs = &plw[1 - i].wu;
        plw[i].wu.work_id = 1;
        plw[i].wu.dm_stop = 5;
    }
    plw[1].wu.routine_no[3] = 1;
    check_result_extra();
    EXPECT_EQ(aiuchi_flag, 0);
    EXPECT_EQ(plw[0].wu.dm_stop, 5);
    // The step goes back to 0 so that the second check can fail only because of the damage source.
    plw[1].wu.routine_no[3] = 0;
    plw[1].wu.dmg_adrs = &effect;
    check_result_extra();
    EXPECT_EQ(aiuchi_flag, 0);
    EXPECT_EQ(plw[0].wu.hit_stop, 0);
}

TEST_F(HitQueue, HitMarkPositions) {
    HitObj *a, *d;
    punch_pair(&a, &d);
    a->w->position_z = 30;
    // The attack pass runs first so that slots 0 and 1 describe this hit; the calls below are
    // given those two slot numbers.
    attack_hit_check();
    // Overlap of 70..90 x 40..60 with 70..90 x 0..80.
    cal_hit_mark_pos(a->w, d->w, 0, 1);
    EXPECT_EQ(a->w->hit_mark_x, 80);
    EXPECT_EQ(a->w->hit_mark_y, 50);
    // The depth comes out 8 less than the position_z of 30 set above.
    EXPECT_EQ(a->w->hit_mark_z, 22);
    struct {
        u8 mkh;
        s8 rl;
        s16 x, y;
    } cases[] = {{2, 0, 100 - 82, 70}, {2, 1, 100 + 82, 70}, {5, 1, 99, 32}, {9, 0, 100 - 48, 56}, {108, 0, 80, 50}, {255, 1, 80, 50}};
    for (auto &c : cases) {
        a->w->att.mkh_ix = c.mkh;
        a->w->rl_flag = c.rl;
        if (c.mkh >= 108) a->w->rl_flag = 0; // the overlap middle keeps the boxes where they were
        cal_hit_mark_pos(a->w, d->w, 0, 1);
        EXPECT_EQ(a->w->hit_mark_x, c.x) << (int)c.mkh;
        EXPECT_EQ(a->w->hit_mark_y, c.y) << (int)c.mkh;
    }
}

// The mark goes to the middle of the overlap, 75..85 by 0..80, which is 80 and 40. The preset 77
// shows that depth is not written.
TEST_F(HitQueue, ThrowMarkLeavesDepth) {
    HitObj *c, *t;
    throw_pair(&c, &t);
    c->w->hit_mark_z = 77;
    set_catch_hit_mark_pos(c->w, t->w);
    EXPECT_EQ(c->w->hit_mark_x, 80);
    EXPECT_EQ(c->w->hit_mark_y, 40);
    EXPECT_EQ(c->w->hit_mark_z, 77);
    cal_hit_mark_position(c->w, t->w, c->cat.cat_box, t->cau.cau_box);
    // The call that takes explicit boxes writes the mark into the target as well.
    EXPECT_EQ(t->w->hit_mark_x, 80);
}

TEST_F(HitQueue, AttackBoxPositions) {
    HitObj *a = hit_fighter(0, 100, 0);
    a->w->xyz[1].disp.pos = 10;
    s16 x, y;
    // With no box set yet, both functions answer with the fighter's own position.
    get_target_att_position(a->w, &x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 10);
    EXPECT_EQ(get_att_head_position(a->w), 100);
    hit_box(a->att.att_box[1], -30, 21, 40, 21);
    get_target_att_position(a->w, &x, &y);
    // The centre is the left edge 70 plus half the width, and 21 / 2 rounds down to 10, giving 80;
    // height works the same way from 10 + 40. The box was put in entry 1, so entry 0 being empty
    // does not matter.
    EXPECT_EQ(x, 100 - 30 + 10);
    EXPECT_EQ(y, 10 + 40 + 10);
    // The head is the front edge of the box: 70 facing left, and 100 + 30 = 130 once turned right.
    EXPECT_EQ(get_att_head_position(a->w), 70);
    a->w->rl_flag = 1;
    get_target_att_position(a->w, &x, &y);
    EXPECT_EQ(x, 100 + 30 - 10);
    EXPECT_EQ(get_att_head_position(a->w), 130);
    // An offset that points behind the work never puts the front behind it.
    hit_box(a->att.att_box[1], 30, 21, 40, 21);
    // The offset of 30 would put the front at 70 facing right, or at 130 facing left. Both are
    // behind the fighter, so x 100 is returned.
    EXPECT_EQ(get_att_head_position(a->w), 100);
    a->w->rl_flag = 0;
    EXPECT_EQ(get_att_head_position(a->w), 100);
    a->w->cg_ja.atix = 0;
    EXPECT_EQ(get_att_head_position(a->w), 100);
}

// The kinds are picked at the edges of the accepted groups: 7 passes and 8 does not, 95 passes and
// 96 does not.
TEST_F(HitQueue, SmallChecks) {
    const struct {
        u8 waza;
        s32 normal;
    } kinds[] = {{0, 1}, {7, 1}, {8, 0}, {16, 1}, {24, 0}, {64, 0}, {72, 1}, {80, 1}, {95, 1}, {96, 0}, {255, 0}};
    for (auto &k : kinds) EXPECT_EQ(check_normal_attack(k.waza), k.normal) << (int)k.waza;
    WORK w = {};
    for (int p : {13, 14, 30, 31}) {
        w.pat_status = (u8)p;
        // Both ends of the range 14 to 30 are included.
        EXPECT_EQ(check_pat_status(&w), p >= 14 && p <= 30) << p;
    }
    WORK_CP cp[2] = {};
    plw[0].cp = &cp[0];
    plw[1].cp = &cp[1];
    cp[1].waza_flag[4] = 3;
    // A stored 3 comes back as 1, so the result is not the flag's own value. Setting the other
    // fighter's entry as well raises it to 3.
    EXPECT_EQ(check_blocking_flag(&plw[0], &plw[1]), 1);
    cp[0].waza_flag[3] = 2;
    EXPECT_EQ(check_blocking_flag(&plw[0], &plw[1]), 3);
}

// Each option step from 0 to 3 shortens both windows by one. Options outside that range, 4 and -1
// here, give the same windows as option 0.
TEST_F(HitQueue, RedParryWindowsByOption) {
    const struct {
        s16 option;
        s16 other, normal;
    } cases[] = {{0, 9, 8}, {1, 8, 7}, {2, 7, 6}, {3, 6, 5}, {4, 9, 8}, {-1, 9, 8}};
    for (auto &c : cases) {
        // Both tables are cleared for each option so that a value left by the previous round
        // cannot satisfy a check.
        memset(grdb, 0, sizeof grdb);
        memset(grdb2, 0, sizeof grdb2);
        omop_r_block_ix[1] = c.option;
        make_red_blocking_time(1, 3, 10);
        make_red_blocking_time(1, 4, 20);
        make_red_blocking_time(1, 5, 30);
        make_red_blocking_time(1, 6, 40);
        // With option 0 a time of 10 gives 9 and 8; the entries built from 20 and 30 are longer by
        // 10 and 20, so the cut does not grow with the time.
        EXPECT_EQ(grdb[1][0][0], c.other) << c.option;
        EXPECT_EQ(grdb[1][1][0], c.normal) << c.option;
        EXPECT_EQ(grdb[1][0][1], c.other + 10) << c.option;
        EXPECT_EQ(grdb[1][1][1], c.normal + 10) << c.option;
        EXPECT_EQ(grdb2[1][0], c.other + 20) << c.option;
        EXPECT_EQ(grdb2[1][1], c.normal + 20) << c.option;
        // The calls were made for fighter 1, so fighter 0's entry must stay untouched.
        EXPECT_EQ(grdb[0][0][0], 0);
    }
}

TEST_F(HitQueue, OptionAndScoreTables) {
    EXPECT_EQ(blok_r_omake[0], -1);
    EXPECT_EQ(blok_r_omake[3], 2);
    EXPECT_EQ(stun_gauge_omake[0], 0);
    EXPECT_EQ(stun_gauge_omake[3], 44);
    EXPECT_EQ(Score_Data[6], 1000);
    EXPECT_EQ(Score_Data[18], 3500);
    EXPECT_EQ(Score_Data[20], 14000);
    int listed = 0;
    // Adding up the flags counts the listed states, so a state added or dropped by mistake changes
    // the total of 10.
    for (int s = 0; s < 32; s++) listed += dm_oiuchi_catch[s];
    EXPECT_EQ(listed, 10);
    // Mark offsets: the first eight as drawn, the rest one neutral offset.
    EXPECT_EQ(hit_mark_hosei_table[1][1], 84);
    EXPECT_EQ(hit_mark_hosei_table[7][0], -64);
    // The neutral rows run from 8 to 107.
    for (int i = 8; i < 108; i++) {
        EXPECT_EQ(hit_mark_hosei_table[i][0], -48) << i;
        EXPECT_EQ(hit_mark_hosei_table[i][1], 56) << i;
    }
}

// Runs in a child process, so it has to build its own state. The attack pass is skipped on
// purpose: slot 1 is marked as struck by slot 0 by hand, and slot 0 holds no matching result when
// set_judge_result follows the link.
static void broken_link(void *) {
    hit_reset();
    HitObj *a, *d;
    punch_pair(&a, &d);
    hs[1].flag.results = HS_STRUCK;
    hs[1].dm_me = 0; // slot 0 never registered
    set_judge_result();
}

TEST_F(HitQueue, BrokenResultLinkStops) {
    // The stop ends the whole process, so the broken state is handed to a child and the test run
    // carries on.
    ks_run_result r = ks_test_child(broken_link, nullptr);
    EXPECT_EQ(r.exited, 1);
    EXPECT_EQ(r.status, 1);
    // The message must name slot 1, the struck slot whose link is wrong, and not slot 0 that it
    // points to.
    EXPECT_NE(r.err.find("stopped: hit: broken result link at slot 1"), std::string::npos) << r.err;
}

} // namespace
