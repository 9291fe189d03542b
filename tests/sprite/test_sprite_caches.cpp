// The chip pass, pattern-instance caches, melting, direct colour, the
// fix-ups of two fighter groups, the colour-code table and the fatal stops.
#include <gtest/gtest.h>
#include <string.h>

#include "EFFECT.h"
#include "MTRANS.h"
#include "PLCNT.h"
#include "color_ram.h"
#include "fixtures/ks_fix_common.h"
#include "fixtures/ks_fix_texgrp.h"
#include "ldreq.h"
#include "mlt_obj.h"
#include "njdp2d.h"
#include "ramcnt.h"
#include "seqs.h"
#include "sprite_fakes.h"
#include "texcash.h"

namespace {

std::string img(int side, int seed) {
    std::string px((size_t)side * side, '\0');
    for (int i = 0; i < side * side; i++) px[i] = (char)(((i / 3) * 5 + seed * 11 + (i % side) * 3) & 63);
    return px;
}

WORK work_of(s16 cache, u16 cg) {
    WORK w;
    memset(&w, 0, sizeof w);
    w.my_mts = cache;
    w.cg_number = cg;
    w.disp_flag = 1;
    w.position_x = 100;
    w.position_y = 100;
    w.position_z = 30;
    return w;
}

// Loads description desc from a file with these records and chips.
void load_group(int desc, const std::vector<std::vector<ks_fix_tile>> &records, const std::vector<std::string> &chips,
                u8 kind = 9) {
    ks_fix_texgrp g;
    g.records = records;
    g.chips = chips;
    g.to_tex = texgrpdat[desc].to_tex;
    g_members[texgrpdat[desc].apfn] = ks_fix_texgrp_write(g);
    sprite_publish_members();
    ASSERT_EQ(load_any_texture_grpnum((u8)desc, kind), 1);
}

// Pages whose pixels changed since the flags were last cleared (then cleared).
int dirty_pages(MultiTexture *mt) {
    int n = 0;
    for (int i = 0; i < mt->tex.total; i++) {
        n += (mt->tex.handle[i].b16[1] & PPG_TH_CHANGED) != 0;
        mt->tex.handle[i].b16[1] &= (u16)~PPG_TH_CHANGED;
    }
    return n;
}

class Caches : public ::testing::Test {
  protected:
    void SetUp() override { sprite_reset(); }
    void pass_begin() {
        init_texcash_before_process();
        seqsBeforeProcess();
    }
    void pass_end() {
        seqsAfterProcess();
        texture_cash_update();
    }
};

TEST_F(Caches, ChipPassStateChangesAndUploads) {
    make_texcash_work(2);
    MultiTexture *mt = &mts[2];
    ppgSetupCurrentDataList(&mt->texList);
    struct {
        std::vector<int> pages;
        int changes;
    } cases[] = {{{0, 0, 0}, 1}, {{0, 1, 0, 1}, 4}};
    for (auto &c : cases) {
        g_state_changes = 0;
        seqsBeforeProcess();
        for (int p : c.pages) seqsStoreChip(10, 100, 16, 16, mt->mltgidx16, p << 8, 0, 0, 2);
        seqs_w.up[2] = 1;
        seqsAfterProcess();
        EXPECT_EQ(g_state_changes, c.changes);
    }
    // Dirty pages wait for a pass that stores chips from their cache.
    mt->tex.handle[1].b16[1] |= PPG_TH_CHANGED;
    g_calls.clear();
    seqsBeforeProcess();
    seqs_w.up[2] = 1;
    seqsAfterProcess();
    EXPECT_TRUE(calls_of("upload").empty());
    seqsBeforeProcess();
    seqsStoreChip(10, 100, 16, 16, mt->mltgidx16, 0, 0, 0, 2);
    seqs_w.up[2] = 1;
    seqsAfterProcess();
    EXPECT_EQ(calls_of("upload").size(), 1u);
    // A chip of a cache whose texture was never set up is not drawn.
    g_chip_quads.clear();
    seqsBeforeProcess();
    seqsStoreChip(10, 100, 16, 16, 0, 0, 0, 0, 5);
    seqs_w.up[5] = 1;
    seqsAfterProcess();
    EXPECT_TRUE(g_chip_quads.empty());
    EXPECT_EQ(seqs_w.up[5], 0);
}

// A miss that finds no slot to claim draws the chip from slot 0 with whatever
// that slot holds and decodes nothing: an ordinary cache with every slot
// taken, and a pattern-instance cache whose slots all hold other chips (its
// used list full, its free stack empty).
TEST_F(Caches, MissWithoutAFreeSlotDrawsSlotZero) {
    struct {
        s16 cache;
        int desc;
        u16 cg;
    } cases[] = {{12, 49, 34832}, {5, 50, 34864}};
    for (const auto &c : cases) {
        sprite_reset();
        load_group(c.desc, {{{0, 0, 0, 0}}}, {ks_fix_chip(1, 16, 16, img(16, 1))});
        make_texcash_work(c.cache);
        MultiTexture *mt = &mts[c.cache];
        for (int s = 0; s < mt->mltnum16; s++) mt->mltcsh16[s] = {5, 0, {0x7770000u + (u32)s}};
        if (mt->ext) {
            pass_begin();
            mt->tpf->x16 = 0;
            mt->tpu->x16 = mt->mltnum16;
            for (int s = 0; s < mt->mltnum16; s++) mt->tpu->x16_used[s] = (u16)s;
        }
        dirty_pages(mt);
        WORK w = work_of(c.cache, c.cg);
        mlt_obj_trans_qtx(mt, &w, 0);
        ASSERT_EQ(seqs_w.sprTotal, 1) << c.cache;
        EXPECT_EQ(dirty_pages(mt), 0) << c.cache;
        EXPECT_FLOAT_EQ(seqs_w.chip[0].t[0].s, 0.5f / 256) << c.cache;
        EXPECT_FLOAT_EQ(seqs_w.chip[0].t[0].t, 0.5f / 256) << c.cache;
        // Slot 0 keeps the chip it holds.
        EXPECT_EQ(mt->mltcsh16[0].cs.code, 0x7770000u) << c.cache;
        EXPECT_EQ(mt->mltcsh16[0].time, 5) << c.cache;
        if (mt->ext) {
            EXPECT_EQ(mt->tpf->x16, 0);
            EXPECT_EQ(mt->tpu->x16, mt->mltnum16);
            EXPECT_EQ(mt->cpat->patt[0].x16, 0);
        }
    }
}

TEST_F(Caches, EmptyRecordMarksTheCacheAndRewritesTheDepth) {
    load_group(49, {{}}, {ks_fix_chip(1, 16, 16, img(16, 1))});
    make_texcash_work(2);
    WORK w = work_of(2, 34832);
    PrioBase[30] = 0.5f;
    mlt_obj_trans(&mts[2], &w, 0);
    EXPECT_EQ(seqs_w.sprTotal, 0);
    EXPECT_EQ(seqs_w.up[2], 1);
    EXPECT_FLOAT_EQ(PrioBase[30], 0.5f);
}

TEST_F(Caches, PalettesOfTheArcadeSetAndDirectColour) {
    load_group(49, {{{0, 0, 5, 0}, {0, 0, 6, 0}}}, {ks_fix_chip(1, 16, 16, img(16, 2))});
    make_texcash_work(12);
    WORK w = work_of(12, 34832);
    w.colcd = 3;
    mlt_obj_trans_qtx(&mts[12], &w, 0);
    ASSERT_EQ(seqs_w.sprTotal, 2);
    EXPECT_EQ(seqs_w.chip[0].texCode >> 16, 2000u + 8);
    EXPECT_EQ(seqs_w.chip[1].texCode >> 16, 2000u + 9);
    // Direct colour: one chip under two palette rows takes two slots.
    for (int v = 0; v < 64; v++) ColorRAM[8][v] = (u16)(0x1000 + v), ColorRAM[9][v] = (u16)(0x2000 + v);
    make_texcash_work(18);
    seqsBeforeProcess();
    mlt_obj_trans_rgb(&mts[18], &w, 0);
    MultiTexture *mt = &mts[18];
    EXPECT_EQ(mt->mltcsh16[0].state, 8);
    EXPECT_EQ(mt->mltcsh16[1].state, 9);
    const u16 *page = (const u16 *)mt->tex.srcAdrs;
    std::string px = img(16, 2);
    EXPECT_EQ(page[0], 0x1000 + px[0]);
    EXPECT_EQ(page[16], 0x2000 + px[0]);
    EXPECT_EQ(page[5 * 256 + 16 + 7], 0x2000 + px[5 * 16 + 7]);
}

TEST_F(Caches, PatternInstancesShareSlotsAndExpire) {
    // Description 50: sprites 34864 on; every sprite is the same one chip.
    std::vector<std::vector<ks_fix_tile>> recs(70, std::vector<ks_fix_tile>{{0, 0, 0, 0}});
    load_group(50, recs, {ks_fix_chip(1, 16, 16, img(16, 3))});
    make_texcash_work(5);  // lifetime 2
    MultiTexture *mt = &mts[5];
    PatternCollection *cp = mt->cpat;
    pass_begin();
    WORK a = work_of(5, 34864);
    mlt_obj_trans_qtx(mt, &a, 0);
    EXPECT_EQ(dirty_pages(mt), 1);
    pass_end();
    pass_begin();
    WORK b = work_of(5, 34865);
    mlt_obj_trans_qtx(mt, &b, 0);
    EXPECT_EQ(dirty_pages(mt), 0);  // the chip is already in the cache
    EXPECT_EQ(cp->kazu, 2);
    EXPECT_EQ(cp->patt[1].cg.code, 34865u);
    EXPECT_EQ(mt->mltcsh16[0].time, 2);
    pass_end();  // a expires: the slot keeps b's reference
    EXPECT_EQ(mt->mltcsh16[0].cs.code, 50u << 16);
    pass_begin();
    pass_end();  // b expires: the slot is freed
    EXPECT_EQ(mt->mltcsh16[0].cs.code, 0xFFFFFFFFu);
    // Drawing again within the lifetime decodes nothing and uses its slots.
    pass_begin();
    mlt_obj_trans_qtx(mt, &a, 0);
    dirty_pages(mt);
    seqsBeforeProcess();
    mlt_obj_trans_qtx(mt, &a, 0);
    EXPECT_EQ(dirty_pages(mt), 0);
    EXPECT_EQ(seqs_w.sprTotal, 1);
    pass_end();
    // With 64 alive, instance 0 is taken over and the list stays at 64.
    clear_texcash_work(5);
    pass_begin();
    for (int i = 0; i < 64; i++) {
        WORK w = work_of(5, (u16)(34864 + i));
        mlt_obj_trans_qtx(mt, &w, 0);
    }
    EXPECT_EQ(cp->kazu, 64);
    WORK w = work_of(5, 34864 + 64);
    mlt_obj_trans_qtx(mt, &w, 0);
    EXPECT_EQ(cp->kazu, 64);
    EXPECT_EQ(cp->patt[0].cg.code, 34864u + 64);
}

// An expired instance lets go of its slots of either size, each after the
// lifetime of its own size class.
TEST_F(Caches, ExpiredInstanceFreesItsSlotsOfEitherSize) {
    struct {
        int size_class, side;
    } cases[] = {{1, 16}, {3, 32}};
    for (const auto &c : cases) {
        sprite_reset();
        std::vector<std::vector<ks_fix_tile>> recs(70, std::vector<ks_fix_tile>{{0, 0, 0, 0}});
        load_group(50, recs, {ks_fix_chip(c.size_class, c.side, c.side, img(c.side, 4))});
        make_texcash_work(5);  // lifetimes 2
        MultiTexture *mt = &mts[5];
        PatternState *slots = c.side == 16 ? mt->mltcsh16 : mt->mltcsh32;
        pass_begin();
        WORK a = work_of(5, 34864);
        mlt_obj_trans_qtx(mt, &a, 0);
        EXPECT_EQ(slots[0].cs.code, 50u << 16) << c.side;
        pass_end();
        EXPECT_NE(slots[0].cs.code, 0xFFFFFFFFu) << c.side;
        pass_begin();
        pass_end();  // the instance expires
        EXPECT_EQ(slots[0].cs.code, 0xFFFFFFFFu) << c.side;
        EXPECT_LE(slots[0].time, 0) << c.side;
    }
}

// Reference count of the slot holding a chip, -1 when no slot holds it.
int slot_time(const PatternState *ps, int n, u32 key) {
    for (int s = 0; s < n; s++)
        if (ps[s].cs.code == key) return ps[s].time;
    return -1;
}

// One sprite of two 16-pixel chips, a 32-pixel chip, a size-class-2 entry
// and its first chip again, drawn as two instances: every slot is counted
// once per instance, and an instance drawn again takes each chip from its
// own slot.
TEST_F(Caches, PatternInstanceOfMixedChipsCountsEachSlotOncePerInstance) {
    std::vector<ks_fix_tile> rec = {{0, 0, 0, 0}, {16, 0, 0, 1}, {16, 0, 0, 2}, {16, 0, 0, 3}, {16, 0, 0, 0}};
    load_group(50, {rec, rec}, {ks_fix_chip(1, 16, 16, img(16, 1)), ks_fix_chip(1, 16, 16, img(16, 2)),
                                ks_fix_chip(3, 32, 32, img(32, 3)), ks_fix_chip(2, 8, 8, "")});
    make_texcash_work(5);  // lifetimes 2
    MultiTexture *mt = &mts[5];
    const u32 k0 = 50u << 16, k1 = k0 | 1, k2 = k0 | 2;
    auto times = [&] {
        return std::vector<int>{slot_time(mt->mltcsh16, mt->mltnum16, k0), slot_time(mt->mltcsh16, mt->mltnum16, k1),
                                slot_time(mt->mltcsh32, mt->mltnum32, k2)};
    };
    pass_begin();
    WORK a = work_of(5, 34864);
    mlt_obj_trans_qtx(mt, &a, 0);
    ASSERT_EQ(seqs_w.sprTotal, 4);  // the size-class-2 entry draws nothing
    EXPECT_EQ(mt->tpu->x16, 2);
    EXPECT_EQ(mt->tpu->x32, 1);
    EXPECT_EQ(mt->cpat->patt[0].x16, 2);
    EXPECT_EQ(mt->cpat->patt[0].x32, 1);
    EXPECT_EQ(times(), (std::vector<int>{1, 1, 1}));
    std::vector<Sprite2> first(seqs_w.chip, seqs_w.chip + 4);
    WORK b = work_of(5, 34865);
    mlt_obj_trans_qtx(mt, &b, 0);
    EXPECT_EQ(mt->tpu->x16, 2);
    EXPECT_EQ(mt->tpu->x32, 1);
    EXPECT_EQ(times(), (std::vector<int>{2, 2, 2}));
    dirty_pages(mt);
    seqsBeforeProcess();
    mlt_obj_trans_qtx(mt, &a, 0);
    EXPECT_EQ(dirty_pages(mt), 0);
    ASSERT_EQ(seqs_w.sprTotal, 4);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(seqs_w.chip[i].texCode, first[i].texCode) << i;
        EXPECT_FLOAT_EQ(seqs_w.chip[i].t[0].s, first[i].t[0].s) << i;
        EXPECT_FLOAT_EQ(seqs_w.chip[i].t[0].t, first[i].t[0].t) << i;
    }
    EXPECT_EQ(times(), (std::vector<int>{2, 2, 2}));
    pass_end();
    pass_begin();
    pass_end();  // both instances expire together
    EXPECT_EQ(times(), (std::vector<int>{-1, -1, -1}));
}

// A chip that got no slot when its instance was first drawn (the chip list
// ran full) is taken from slot 0 when the instance is drawn again, without
// decoding.
TEST_F(Caches, AKnownInstanceDrawsAChipWithoutASlotFromSlotZero) {
    std::vector<ks_fix_tile> rec = {{0, 0, 0, 0}, {16, 0, 0, 1}, {32, 0, 0, 2}};
    load_group(50, {rec}, {ks_fix_chip(1, 16, 16, img(16, 1)), ks_fix_chip(1, 16, 16, img(16, 2)),
                           ks_fix_chip(1, 16, 16, img(16, 3))});
    make_texcash_work(5);
    MultiTexture *mt = &mts[5];
    const u32 k0 = 50u << 16;
    pass_begin();
    while (seqs_w.sprTotal < SEQS_CHIPS - 1) seqsStoreChip(10, 10, 8, 8, 0, 0, 0, 0, 2);
    WORK a = work_of(5, 34864);
    mlt_obj_trans_qtx(mt, &a, 0);
    ASSERT_EQ(slot_time(mt->mltcsh16, mt->mltnum16, k0 | 2), -1);
    ASSERT_EQ(mt->mltcsh16[0].cs.code, k0);
    dirty_pages(mt);
    seqsBeforeProcess();
    mlt_obj_trans_qtx(mt, &a, 0);
    EXPECT_EQ(dirty_pages(mt), 0);
    ASSERT_EQ(seqs_w.sprTotal, 3);
    EXPECT_EQ(slot_time(mt->mltcsh16, mt->mltnum16, k0 | 2), -1);
    EXPECT_EQ(seqs_w.chip[2].texCode, seqs_w.chip[0].texCode);
    EXPECT_FLOAT_EQ(seqs_w.chip[2].t[0].s, seqs_w.chip[0].t[0].s);
    EXPECT_FLOAT_EQ(seqs_w.chip[2].t[0].t, seqs_w.chip[0].t[0].t);
    EXPECT_NE(seqs_w.chip[1].t[0].s + seqs_w.chip[1].t[0].t, seqs_w.chip[0].t[0].s + seqs_w.chip[0].t[0].t);
    pass_end();
}

// A full chip list ends the object: the chip that did not fit was decoded,
// the ones after it claim no slot; the cache still counts as used.
TEST_F(Caches, FullChipListClaimsNoSlotForTheRest) {
    load_group(49, {{{0, 0, 0, 0}, {16, 0, 0, 1}}},
               {ks_fix_chip(1, 16, 16, img(16, 1)), ks_fix_chip(1, 16, 16, img(16, 2))});
    make_texcash_work(12);
    MultiTexture *mt = &mts[12];
    while (seqs_w.sprTotal < SEQS_CHIPS) seqsStoreChip(10, 10, 8, 8, 0, 0, 0, 0, 2);
    WORK w = work_of(12, 34832);
    mlt_obj_trans_qtx(mt, &w, 0);
    EXPECT_EQ(seqs_w.sprTotal, SEQS_CHIPS);
    EXPECT_EQ(slot_time(mt->mltcsh16, mt->mltnum16, 49u << 16), mt->mltcshtime16);
    EXPECT_EQ(slot_time(mt->mltcsh16, mt->mltnum16, 49u << 16 | 1), -1);
    EXPECT_EQ(seqs_w.up[12], 1);
}

TEST_F(Caches, MeltingPointsEqualChipsAtOneSlot) {
    std::vector<std::vector<ks_fix_tile>> recs = {
        {{0, 0, 1, 0}},
        {{0, 0, 1, 0}, {0, 0, 2, 1}},
        {{0, 0, 0x4001, 0}, {0, 0, 2, 0}},
        {{0, 0, 1, 2}},
    };
    // The third chip's header gives no height: the melted size fields stay
    // two bits each and never reach the flips or the 32-pixel bit.
    load_group(49, recs, {ks_fix_chip(1, 16, 16, img(16, 4)), ks_fix_chip(3, 32, 32, img(32, 5)),
                          ks_fix_chip(1, 16, 0, img(16, 6))});
    make_texcash_work(9);
    mlt_obj_melt2(&mts[9], 34832);
    const u8 *f = texgrplds[49].trans_table;
    auto attr_of = [&](int rec, int e) {
        u32 at;
        memcpy(&at, f + rec * 4, 4);
        u16 a;
        memcpy(&a, f + at + 2 + e * 8 + 4, 2);
        return a;
    };
    EXPECT_EQ(attr_of(0, 0), 0x1501);
    EXPECT_EQ(attr_of(1, 0), 0x1501);
    EXPECT_EQ(attr_of(1, 1), 0x3F02);
    EXPECT_EQ(attr_of(2, 0), 0x5501);
    EXPECT_EQ(attr_of(2, 1), 0x1502);  // other palette bits: a slot of its own
    EXPECT_EQ(attr_of(3, 0), 0x1701);
    std::string before((const char *)f, 64);
    mlt_obj_melt2(&mts[9], 34832);
    EXPECT_EQ(std::string((const char *)f, 64), before);
    WORK w = work_of(9, 34832);
    w.colcd = 3;
    mlt_obj_disp(&mts[9], &w, 0);
    ASSERT_EQ(seqs_w.sprTotal, 1);
    EXPECT_EQ(seqs_w.chip[0].texCode >> 16, 1u + 4);  // palette (0x1501 & 0xE00F) + 3
}

// A size-class-2 entry and one whose chip lies past the texture table are
// left as they are and take no slot.
TEST_F(Caches, MeltingSkipsSizeClassTwoAndChipsPastTheTable) {
    make_texcash_work(9);
    load_group(49, {{{0, 0, 1, 1}, {0, 0, 1, 0x7FFF}, {0, 0, 1, 0}}},
               {ks_fix_chip(1, 16, 16, img(16, 4)), ks_fix_chip(2, 8, 8, "")});
    mlt_obj_melt2(&mts[9], 34832);
    const u8 *f = texgrplds[49].trans_table;
    u32 at;
    memcpy(&at, f, 4);
    u16 e[3][4];
    memcpy(e, f + at + 2, sizeof e);
    EXPECT_EQ(e[0][2], 1);  // attr untouched
    EXPECT_EQ(e[0][3], 1);  // still the chip code
    EXPECT_EQ(e[1][2], 1);
    EXPECT_EQ(e[1][3], 0x7FFF);
    EXPECT_EQ(e[2][2], 0x1501);
    EXPECT_EQ(e[2][3], 0);  // slot 0
}

void load_fighter(int desc, ks_fix_texgrp &g) {
    g.to_tex = texgrpdat[desc].to_tex;
    g.to_chd = texgrpdat[desc].to_chd;
    g_members[texgrpdat[desc].apfn] = ks_fix_texgrp_write(g);
    sprite_publish_members();
    u8 result = 0;
    REQ r;
    memset(&r, 0, sizeof r);
    r.be = 2;
    r.retry = 3;
    r.ix = (u8)desc;
    r.kokey = 3;
    r.result = &result;
    for (int i = 0; i < 3 && r.be; i++) q_ldreq_texture_group(&r);
    ASSERT_EQ(texgrplds[obj_group_table[texgrpdat[desc].num_of_1st]].ok, 1);
}

TEST_F(Caches, FighterFixUps) {
    // Description 15: sprite 18438's first two chips become one.
    ks_fix_texgrp g;
    g.records.assign(167, {{1, 1, 0, 0}});
    g.records[166] = {{1, 2, 0x10, 3}, {10, 20, 0x20, 4}, {5, 6, 0x30, 5}};
    g.tables.assign(25, std::string(8, '\0'));
    g.chips = {ks_fix_chip(0, 8, 8, img(8, 1))};
    load_fighter(15, g);
    const u8 *f = texgrplds[15].trans_table;
    u32 at;
    memcpy(&at, f + 166 * 4, 4);
    s16 rec[1 + 8];
    memcpy(rec, f + at, sizeof rec);
    EXPECT_EQ(rec[0], 2);
    EXPECT_EQ(std::vector<s16>(rec + 1, rec + 9), (std::vector<s16>{11, 22, 0x20, 4, 5, 6, 0x30, 5}));
    // A record of one entry is left as it is; without the record the
    // fix-up is skipped.
    sprite_reset();
    g.records[166] = {{1, 2, 0x10, 3}};
    load_fighter(15, g);
    f = texgrplds[15].trans_table;
    memcpy(&at, f + 166 * 4, 4);
    memcpy(rec, f + at, 5 * 2);
    EXPECT_EQ(std::vector<s16>(rec, rec + 5), (std::vector<s16>{1, 1, 2, 0x10, 3}));
    sprite_reset();
    g.records.resize(100);
    load_fighter(15, g);
    // Description 18: word 37 of the cbca table takes word 3, when it exists.
    sprite_reset();
    ks_fix_texgrp h;
    h.records = {{{0, 0, 0, 0}}};
    h.chips = {ks_fix_chip(0, 8, 8, img(8, 1))};
    h.tables.assign(25, std::string(8, '\0'));
    h.tables[8] = std::string(38 * 4, '\0');
    ks_fix_put32(h.tables[8], 3 * 4, 0xABCD1234);
    load_fighter(18, h);
    const u8 *cbca = (const u8 *)char_init_data[plid_data[0]].cbca;
    u32 w37;
    memcpy(&w37, cbca + 37 * 4, 4);
    EXPECT_EQ(w37, 0xABCD1234u);
    sprite_reset();
    h.tables.resize(9);
    h.tables[8] = std::string(16, '\x55');
    load_fighter(18, h);
    std::string tail((const char *)texgrplds[18].trans_table + texgrpdat[18].to_chd + 164, 16);
    EXPECT_EQ(tail, std::string(16, '\x55'));
}

TEST_F(Caches, ColourCodeOfTheConsolePaletteSet) {
    WORK_Other m;
    memset(&m, 0, sizeof m);
    m.wu.id = 1;
    m.wu.my_col_code = 6;
    struct {
        s16 work_id, id, col_code;
        s16 want;
    } cases[] = {{1, 1, 6, 8}, {32, 3, 6, 8}, {32, 3, 7, 5}, {64, 3, 6, 9}, {8, 147, 0, 12},
                 {16, 148, 0, 12}, {16, 5, 0, 5}, {2, 0, 6, 5}};
    for (auto &c : cases) {
        WORK_Other e;
        memset(&e, 0, sizeof e);
        e.wu.work_id = c.work_id;
        e.wu.id = c.id;
        e.wu.my_col_code = c.col_code;
        e.wu.current_colcd = 5;
        e.my_master = &m.wu;
        EXPECT_EQ(exchange_current_colcd(&e.wu), c.want) << c.work_id << " " << c.id;
    }
}

TEST_F(Caches, FatalStops) {
    EXPECT_EXIT(seqsInitialize(NULL), ::testing::ExitedWithCode(1), "sprite chip buffer is null");
    EXPECT_EXIT(
        {
            sprite_reset(1u << 20);
            make_texcash_work(9);
        },
        ::testing::ExitedWithCode(1), "memory key refused for sprite cache 9");
}

}  // namespace
