// The sprite pipeline over fixture texture groups: the chip list, the caches,
// group loading with its checks, the transfer and the draw requests.
#include <gtest/gtest.h>
#include <string.h>

#include "EFFECT.h"
#include "Game.h"
#include "Manage.h"
#include "bg.h"
#include "host/ks_system.h"
#include "MTRANS.h"
#include "PLCNT.h"
#include "CHARID.h"
#include "fixtures/ks_fix_chardata.h"
#include "fixtures/ks_fix_common.h"
#include "fixtures/ks_fix_chardata.h"
#include "fixtures/ks_fix_texgrp.h"
#include "ldreq.h"
#include "mlt_obj.h"
#include "njdp2d.h"
#include "ramcnt.h"
#include "seqs.h"
#include "sprite_fakes.h"
#include "texcash.h"

namespace {

// Resets the sprite state before each test. Tests that run several cases in one body call
// sprite_reset again themselves, so that groups and caches of one case don't leak into the next.
class Sprite : public ::testing::Test {
  protected:
    void SetUp() override { sprite_reset(); }
    // Stores one chip of w x h at (x, y) under the identity matrix.
    s32 chip(f32 x, f32 y, s32 w = 16, s32 h = 16, s32 attr = 0) {
        return seqsStoreChip(x, y, w, h, 0, 0, attr, 0, 2);
    }
};

// A row-order image of the side with runs, a gradient and noise.
std::string image(int side, int seed) {
    std::string px((size_t)side * side, '\0');
    // The mask keeps the pixels within the six bits a chip can hold. With side 16 and seed 1,
    // pixel 17 is 3 * 7 + 13 + 1 = 35.
    for (int i = 0; i < side * side; i++) px[i] = (char)(((i / 5) * 7 + seed * 13 + (i % side)) & 63);
    return px;
}

// Group 49 (sprite 34832, file 1421) with a given record, texture table at 0x128.
void put_group49(const std::vector<ks_fix_tile> &rec, const std::vector<std::string> &chips) {
    ks_fix_texgrp g;
    g.records = {rec};
    g.chips = chips;
    g.to_tex = 0x128;
    g_members[1421] = ks_fix_texgrp_write(g);
    sprite_publish_members();
}

// Builds a zeroed work that is shown on every frame. position_z picks the PrioBase entry that
// gives the drawing its depth, so tests that look at depth use entry 20.
WORK fresh_work(s16 mts_ix, u16 cg) {
    WORK w;
    memset(&w, 0, sizeof w);
    w.my_mts = mts_ix;
    w.cg_number = cg;
    w.disp_flag = 1;
    w.position_x = 100;
    w.position_y = 100;
    w.position_z = 20;
    return w;
}

// ---- Chip list --------------------------------------------------------------

TEST_F(Sprite, ChipsOffTheScreenAreDroppedAndTheListHoldsOneThousandAndTwentyFour) {
    // The return value tells whether the list had room, not whether the chip was stored: a chip
    // dropped for being off the screen still gives 1, and 0 is kept for a full list.
    EXPECT_EQ(chip(384.0f, 100), 1);
    EXPECT_EQ(seqs_w.sprTotal, 0);
    EXPECT_EQ(chip(383.5f, 100), 1);
    EXPECT_EQ(seqs_w.sprTotal, 1);
    // 15.5 less the height of 16 gives the -0.5, which is enough for the chip to be dropped.
    EXPECT_EQ(chip(100, -0.5f + 16, 16, 16), 1);  // bottom edge at -0.5
    EXPECT_EQ(seqs_w.sprTotal, 1);
    // Empties the list, so the 1024 stores that follow fill it exactly.
    seqsBeforeProcess();
    for (int i = 0; i < 1024; i++) ASSERT_EQ(chip(10, 100), 1) << i;
    EXPECT_EQ(seqs_w.sprTotal, 1024);
    EXPECT_EQ(chip(10, 100), 0);
    // The screen test comes before the test for room, so an off-screen chip gives 1 even with the
    // list full.
    EXPECT_EQ(chip(500, 100), 1);
    EXPECT_EQ(seqs_w.sprTotal, 1024);
}

// At scale 1 an unmirrored chip is sampled half a texel in, and at scale 2 from its exact edge. A
// mirrored chip runs from 16 down to 0, with both ends moved back by 0.68 divided by the scale,
// which makes 0.34 at scale 2.
TEST_F(Sprite, TextureInsetsByScaleAndMirror) {
    struct {
        f32 scale;
        s32 attr;
        f32 s0, s1;
    } cases[] = {
        {1, 0, 0.5f / 256, 16.5f / 256},
        {2, 0, 0, 16.0f / 256},
        {1, 0x8000, (16 - 0.68f) / 256, -0.68f / 256},
        {2, 0x8000, (16 - 0.34f) / 256, -0.34f / 256},
    };
    for (auto &c : cases) {
        seqsBeforeProcess();
        // njScale multiplies into the current matrix, so without this the scales of successive
        // cases would accumulate.
        xb_MatrixIdentity(&cmtx);
        njScale(NULL, c.scale, c.scale, 1);
        chip(10, 100, 16, 16, c.attr);
        EXPECT_FLOAT_EQ(seqs_w.chip[0].t[0].s, c.s0) << c.scale << " " << c.attr;
        EXPECT_FLOAT_EQ(seqs_w.chip[0].t[1].s, c.s1) << c.scale << " " << c.attr;
    }
}

TEST_F(Sprite, PrioritiesStartFromTheirBaseAndEachChipMovesDepth) {
    EXPECT_FLOAT_EQ(PrioBaseOriginal[0], 1.0f / 65535);
    // The two ends fit a step of 512 between priorities: 127 * 512 + 1 = 65025.
    EXPECT_FLOAT_EQ(PrioBaseOriginal[127], 65025.0f / 65535);
    f32 z0 = cmtx.m._43;
    chip(10, 100);
    chip(500, 100);  // off the screen: no depth step
    // Two calls but one step: depth moves with the chips that are stored. The step divides by
    // 65536, while the base table divides by 65535.
    EXPECT_FLOAT_EQ(cmtx.m._43 - z0, 1.0f / 65536);
}

// ---- Caches -----------------------------------------------------------------

TEST_F(Sprite, CacheSetUpAndPurge) {
    // -1 is the mode reported for a cache that is not set up, both before the first set-up and
    // after a purge.
    EXPECT_EQ(get_my_trans_mode(9), -1);
    make_texcash_work(9);
    EXPECT_EQ(get_my_trans_mode(9), 33);
    MTS_OK before = mts_ok[9];
    // Setting up a cache that already exists must leave its record byte for byte as it was, so
    // callers may ask for it repeatedly.
    make_texcash_work(9);
    EXPECT_EQ(memcmp(&before, &mts_ok[9], sizeof before), 0);
    purge_texcash_work(9);
    EXPECT_EQ(get_my_trans_mode(9), -1);
    // Purging a cache that is already gone is allowed and changes nothing.
    purge_texcash_work(9);
    EXPECT_EQ(mts_ok[9].be, 0);
    // Cache 7 is sized for the current stage, so the stage has to be set before the cache is made.
    // Here it gets one page of 256 slots of 16 pixels and four pages of 64 slots of 32 pixels.
    bg_w.stage = 17;
    make_texcash_work(7);
    EXPECT_EQ(mts[7].mltnum16, 256);
    EXPECT_EQ(mts[7].mltnum32, 4 * 64);
    EXPECT_EQ(mts_ob_curr_stage, 17);
}

TEST_F(Sprite, OrdinarySlotsAgeByLifetime) {
    make_texcash_work(2);
    make_texcash_work(6);
    make_texcash_work(9);
    // The first field is the slot's remaining lifetime in updates and the code 0xFFFFFFFF marks a
    // free slot. A lifetime of 8 survives seven updates and is freed by the eighth.
    mts[2].mltcsh16[3] = {8, 0, {0x10005}};
    mts[6].mltcsh16[3] = {0, 0, {0x10005}};
    mts[9].mltcsh16[3] = {0, 0, {0x10005}};
    for (int pass = 0; pass < 7; pass++) texture_cash_update();
    EXPECT_EQ(mts[2].mltcsh16[3].cs.code, 0x10005u);
    texture_cash_update();
    EXPECT_EQ(mts[2].mltcsh16[3].cs.code, 0xFFFFFFFFu);
    // Cache 6 started with lifetime 0 and still holds its code, so updates do not age it. An
    // explicit clear frees it, while the same clear leaves cache 9 alone.
    EXPECT_EQ(mts[6].mltcsh16[3].cs.code, 0x10005u);
    clear_texcash_work(9);
    EXPECT_EQ(mts[9].mltcsh16[3].cs.code, 0x10005u);
    clear_texcash_work(6);
    EXPECT_EQ(mts[6].mltcsh16[3].cs.code, 0xFFFFFFFFu);
}

TEST_F(Sprite, RebuiltFreeStackHandsOutTheLowestSlotsFirst) {
    make_texcash_work(5);
    MultiTexture *mt = &mts[5];
    // Every slot is taken under its own code, so the three opened below are the ones that can be
    // handed out.
    for (int s = 0; s < mt->mltnum16; s++) mt->mltcsh16[s] = {1, 0, {0x20000u + (u32)s}};
    for (int s : {0, 1, 5}) mt->mltcsh16[s].cs.code = 0xFFFFFFFFu;
    // Rebuilds the stack of free slots from the codes, so it must run after they have been edited.
    init_texcash_2nd(5);
    PatternInstance pi;
    memset(&pi, 0, sizeof pi);
    int got[3];
    // None of the codes asked for is in the cache, so each request takes a free slot, reports 1
    // and adds to the pattern instance's count x16.
    for (int i = 0; i < 3; i++) EXPECT_EQ(get_mltbuf16_ext_2(mt, 0x90000u + i, 0, &got[i], &pi), 1);
    EXPECT_EQ(got[0], 0);
    EXPECT_EQ(got[1], 1);
    EXPECT_EQ(got[2], 5);
    EXPECT_EQ(pi.x16, 3);
}

// ---- Groups -----------------------------------------------------------------

REQ queued_request(u8 desc, s16 side, u8 kokey, u8 *result) {
    REQ r;
    memset(&r, 0, sizeof r);
    r.be = 2;
    r.type = LDREQ_TEX;
    r.id = side;
    r.retry = 3;
    r.ix = desc;
    r.kokey = kokey;
    r.result = result;
    return r;
}

TEST_F(Sprite, QueuedLoadRetriesAReadErrorAndBindsTheGroup) {
    put_group49({{1, 2, 0, 0}}, {ks_fix_chip(1, 16, 16, image(16, 1))});
    u8 result = 0;
    REQ r = queued_request(49, 2, 7, &result);
    // One failing status is queued, so the first attempt fails and the second one completes.
    g_read_stats = {ADXF_STAT_ERROR};
    q_ldreq_texture_group(&r);
    EXPECT_EQ(r.rno, 4);
    EXPECT_EQ(r.be, 1);
    q_ldreq_texture_group(&r);  // read error: back to state 0
    EXPECT_EQ(r.be, 2);
    EXPECT_EQ(r.rno, 0);
    EXPECT_EQ(r.retry, 2);
    EXPECT_EQ(texgrplds[49].ok, 0);
    // The retry goes through both calls again: one starts the read, the next finds it finished and
    // binds the group.
    q_ldreq_texture_group(&r);
    q_ldreq_texture_group(&r);
    EXPECT_EQ(r.be, 0);
    EXPECT_EQ(result, 0x3C);
    EXPECT_EQ(texgrplds[49].ok, 1);
    EXPECT_EQ(texgrplds[49].texture_table, texgrplds[49].trans_table + 0x128);
    EXPECT_EQ(rckey_work[texgrplds[49].key].type, 7);
    // A second request finishes in its first call, and so does one without a file.
    u8 again = 0;
    // The different memory kind shows in the key only if the group were allocated anew; a group
    // already loaded completes the request at once.
    REQ r2 = queued_request(49, 2, 9, &again);
    q_ldreq_texture_group(&r2);
    EXPECT_EQ(r2.be, 0);
    EXPECT_EQ(again, 0x3C);
    // Description 22 has no file number, so there is nothing to read.
    REQ r3 = queued_request(22, 0, 9, &again);
    q_ldreq_texture_group(&r3);
    EXPECT_EQ(r3.be, 0);
}

TEST_F(Sprite, RunningOutOfRetriesIsTheDataReadStop) {
    u8 result = 0;
    REQ r = queued_request(49, 2, 7, &result);  // no such member: every open fails
    r.retry = 2;
    // The calls run in a child process, leaving this one's state untouched. If the stop never
    // comes, the loop ends after five calls and exit(0) fails the expectation instead of hanging.
    EXPECT_EXIT(
        {
            for (int i = 0; i < 5; i++) q_ldreq_texture_group(&r);
            exit(0);
        },
        ::testing::ExitedWithCode(3), "disk read error");
}

TEST_F(Sprite, SidesShareAFighterGroupAndThePurgeHandsItOver) {
    ks_fix_texgrp g;
    g.records = {{{0, 0, 0, 0}}};
    g.chips = {ks_fix_chip(0, 8, 8, image(8, 2))};
    // The fixture has to put its texture table where the description says, because the loader
    // takes the offset from there and not from the file.
    g.to_tex = texgrpdat[27].to_tex;
    // Either side may load it first; memory kinds 3 and 4 are the sides'.
    for (int first = 0; first < 2; first++) {
        // With first = 0 the key's type goes 3 (loaded), 3 (asked again), 5 (both sides), 4 (side
        // 0 purged), and then the memory is freed. With first = 1 the 3 and 4 change places.
        sprite_reset();
        g_members[1457] = ks_fix_texgrp_write(g);  // description 27, kind 2
        sprite_publish_members();
        int other = first ^ 1;
        u8 result = 0;
        REQ r = queued_request(27, (s16)first, (u8)(3 + first), &result);
        // The limit of three calls keeps a request that never finishes from hanging the test; the
        // assertion on ok then reports it.
        for (int i = 0; i < 3 && r.be; i++) q_ldreq_texture_group(&r);
        s16 key = texgrplds[27].key;
        ASSERT_EQ(texgrplds[27].ok, 1) << first;
        EXPECT_EQ(rckey_work[key].type, 3 + first) << first;
        // The side that loaded it asking again keeps it its own.
        REQ again = queued_request(27, (s16)first, (u8)(3 + first), &result);
        q_ldreq_texture_group(&again);
        EXPECT_EQ(rckey_work[key].type, 3 + first) << first;
        REQ r1 = queued_request(27, (s16)other, (u8)(3 + other), &result);
        q_ldreq_texture_group(&r1);
        // Kind 5 marks memory that both sides use. It is what tells the purge below to pass the
        // group on rather than free it.
        EXPECT_EQ(rckey_work[key].type, 5) << first;
        purge_player_texture((s16)first);
        EXPECT_EQ(rckey_work[key].use, 1) << first;
        EXPECT_EQ(rckey_work[key].type, 3 + other) << first;
        EXPECT_EQ(texgrplds[27].ok, 1) << first;
        // The side left holding it frees it with its own purge.
        purge_player_texture((s16)other);
        EXPECT_EQ(rckey_work[key].use, 0) << first;
        EXPECT_EQ(texgrplds[27].ok, 0) << first;
    }
}

TEST_F(Sprite, FighterGroupBindsItsCharacterData) {
    ks_fix_texgrp g;
    g.records = {{{0, 0, 0, 0}}};
    g.chips = {ks_fix_chip(0, 8, 8, image(8, 3))};
    // Each table is filled with its own index, so the first byte behind a bound pointer tells
    // which table it reached.
    for (int i = 0; i < 25; i++) g.tables.push_back(std::string(8, (char)i));
    // Description 2 (file 1461) at its own offsets.
    g.to_tex = texgrpdat[2].to_tex;
    g.to_chd = texgrpdat[2].to_chd;
    g_members[1461] = ks_fix_texgrp_write(g);
    sprite_publish_members();
    // The loader looks up the fighter of the requesting side here, so this must be set before the
    // request runs.
    plt_req[1] = 4;  // fighter 4: character data entry plid_data[4] = 2
    u8 result = 0;
    REQ r = queued_request(2, 1, 4, &result);
    for (int i = 0; i < 3 && r.be; i++) q_ldreq_texture_group(&r);
    ASSERT_EQ(texgrplds[2].ok, 1);
    u8 *b = texgrplds[2].trans_table + texgrpdat[2].to_chd;
    // The character data is read as a plain array of pointers, in the order of the file's tables.
    u32 **tables = (u32 **)&char_init_data[2];
    // The 25 table offsets take 4 bytes each, so the first table starts 100 bytes into the
    // character data.
    EXPECT_EQ((u8 *)tables[0], b + 100);
    EXPECT_EQ(*(u8 *)tables[3], 3);
    // The last table is also entered in a second array. That one is indexed by the fighter, 4, and
    // not by the character data entry, 2.
    EXPECT_EQ(parabora_own_table[4], tables[24]);
}

// A fighter group's character data is checked before it is bound: the
// minimal fight set binds, a damaged one stops the load like a damaged group.
TEST_F(Sprite, FighterCharacterDataIsCheckedBeforeBinding) {
    // Holds no assertions of its own, so the same steps serve for the set that must bind and,
    // inside a death test, for the one that must stop.
    auto load = [&](const ks_fix_chardata &cd) {
        ks_fix_texgrp g;
        g.records = {{{0, 0, 0, 0}}};
        g.chips = {ks_fix_chip(0, 8, 8, image(8, 3))};
        g.tables = ks_fix_chardata_tables(cd);
        g.to_tex = texgrpdat[2].to_tex;
        g.to_chd = texgrpdat[2].to_chd;
        g_members[1461] = ks_fix_texgrp_write(g);
        sprite_publish_members();
        plt_req[1] = 4;
        u8 result = 0;
        REQ r = queued_request(2, 1, 4, &result);
        for (int i = 0; i < 3 && r.be; i++) q_ldreq_texture_group(&r);
    };
    load(ks_fix_minimal_fight_set());
    ASSERT_EQ(texgrplds[2].ok, 1);
    u8 *b = texgrplds[2].trans_table + texgrpdat[2].to_chd;
    // The check leaves behind where each table begins and how many entries it has, next to the
    // bound pointers themselves.
    EXPECT_EQ(char_set_extent[2].begin[0], b + 100);
    EXPECT_EQ(char_set_extent[2].count[0], (u32)KS_FIX_CD_NMCA_COUNT);
    EXPECT_EQ((u8 *)char_init_data[2].nmca, b + 100);
    ks_fix_chardata bad = ks_fix_minimal_fight_set();
    // Entries are 2, 4 or 6 words long, so 3 is refused.
    bad.anim[1].streams[0].len = 3;
    // Without this the group would still count as loaded, and the next request would finish
    // without reading the damaged file.
    purge_texture_group(2);
    EXPECT_EXIT(load(bad), ::testing::ExitedWithCode(3),
                "game: character data of group 2, set 2, table 1, animation 0, entry -1: entry length other than 2, "
                "4 or 6 words\ndisk read error");
}

TEST_F(Sprite, DamagedGroupFilesStop) {
    ks_fix_texgrp g;
    g.records = {{{1, 2, 0, 0}}, {{3, 4, 0, 0}}};
    g.chips = {ks_fix_chip(1, 16, 16, image(16, 1))};
    g.to_tex = 0x128;
    std::string good = ks_fix_texgrp_write(g);
    struct {
        const char *name;
        std::string file;
        int desc;
    } cases[] = {
        {"record past the end", good, 49},
        {"count too large", good, 49},
        {"table past the end", good, 49},
        {"texture table past the end", good.substr(0, 0x100), 49},
        {"character data past the end", std::string(texgrpdat[2].to_tex + 16, '\0'), 2},
    };
    // Each case owns a copy of the sound file, so one patch does not affect another. Two sprites
    // make an eight-byte offset table: byte 4 is the second sprite's offset, and byte 8 is the
    // count of the first record.
    ks_fix_put32(cases[0].file, 4, 0x7FFFFFF0);
    ks_fix_put16(cases[1].file, 8, 900);
    ks_fix_put32(cases[2].file, 0, 0x1000);
    // The file is all zeros, so an offset of 4 leads to a record with count 0. That keeps the
    // records in order and leaves the character data as the part that fails.
    ks_fix_put32(cases[4].file, 0, 4);
    ks_fix_put32(cases[4].file, 4, 0);
    for (auto &c : cases) {
        // The expected text is a regular expression, hence the escaped brackets.
        std::string want = "texture group " + std::to_string(c.desc) + " \\(file " +
                           std::to_string(texgrpdat[c.desc].apfn) + "\\) is damaged";
        EXPECT_EXIT(texgrp_check_file(c.desc, (const u8 *)c.file.data(), (u32)c.file.size()),
                    ::testing::ExitedWithCode(3), want)
            << c.name;
    }
    // The unpatched file must pass. This runs in the test's own process, so a stop here would end
    // the whole run.
    texgrp_check_file(49, (const u8 *)good.data(), (u32)good.size());
}

TEST_F(Sprite, SelectScreenGroupFollowsTheLanguage) {
    ks_fix_texgrp g;
    g.records = {{{0, 0, 0, 0}}};
    g.chips = {ks_fix_chip(0, 8, 8, image(8, 4))};
    g.to_tex = texgrpdat[23].to_tex;
    g_members[1450] = ks_fix_texgrp_write(g);
    g.to_tex = texgrpdat[98].to_tex;
    g_members[1449] = ks_fix_texgrp_write(g);
    sprite_publish_members();
    // The memory has to be reserved before the check, which loads the file into it.
    reservMemKeySelObj();
    make_texcash_work(2);
    // An occupied slot in cache 2 shows whether a load discards chips decoded from the previous
    // file.
    mts[2].mltcsh16[0] = {3, 0, {0x10001}};
    mpp_w.language = 1;
    checkSelObjFileLoaded();
    EXPECT_EQ(calls_of("open"), std::vector<std::string>{"open 1449"});
    // The file of description 98 is bound as group 23, but with the texture offset of description
    // 98. Later lookups by sprite number therefore find either language under the same group.
    EXPECT_EQ(texgrplds[23].texture_table, texgrplds[23].trans_table + texgrpdat[98].to_tex);
    EXPECT_EQ(mts[2].mltcsh16[0].cs.code, 0xFFFFFFFFu);
    g_calls.clear();
    checkSelObjFileLoaded();
    // The language has not changed, so nothing is read again.
    EXPECT_TRUE(calls_of("open").empty());
    mpp_w.language = 0;
    checkSelObjFileLoaded();
    EXPECT_EQ(calls_of("open"), std::vector<std::string>{"open 1450"});
}

TEST_F(Sprite, OversizedSelectScreenMemberIsTheDataReadStop) {
    g_members[1449] = std::string(1128236 + 4096, '\0');
    sprite_publish_members();
    reservMemKeySelObj();
    mpp_w.language = 1;
    EXPECT_EXIT(checkSelObjFileLoaded(), ::testing::ExitedWithCode(3), "disk read error");
}

// ---- Transfer ---------------------------------------------------------------

TEST_F(Sprite, TransferStoresChipsWithFlipsAndSkipsSizeClassTwo) {
    // The fields of an entry are x step, y step, attributes and chip code. The first and third
    // entries use chip 0, which is 24 by 32 pixels; the second uses chip 1 of size class 2, which
    // is not drawn but still moves the position.
    put_group49({{10, 0, 0, 0}, {5, 5, 0, 1}, {0, 0, 0, 0}},
                {ks_fix_chip(3, 24, 32, image(32, 5)), ks_fix_chip(2, 8, 8, "")});
    load_any_texture_patnum(34832, 9, 0);
    make_texcash_work(2);
    WORK w = fresh_work(2, 34832);
    w.rl_flag = 1;  // F = 0x8000
    w.colcd = 3;
    mlt_obj_trans(&mts[2], &w, 0);
    ASSERT_EQ(seqs_w.sprTotal, 2);
    // First chip: running x 10 stored at 10 - 24, mirrored, 32-pixel slot.
    EXPECT_FLOAT_EQ(seqs_w.chip[0].v[0].x, 100 - 14);
    // The size-class-2 entry moved the position by 5 before the third chip.
    EXPECT_FLOAT_EQ(seqs_w.chip[1].v[0].x, 100 + 15 - 24);
    EXPECT_EQ(seqs_w.up[2], 1);
    int decoded = 0;
    // Both drawn chips have the same code, so a single 32-pixel slot is filled for the two.
    for (int s = 0; s < mts[2].mltnum32; s++) decoded += mts[2].mltcsh32[s].cs.code != 0xFFFFFFFFu;
    EXPECT_EQ(decoded, 1);
    // Flipped vertically (F = 0x4000): y offsets count upward and each chip
    // is stored from its bottom edge, its texture mirrored top to bottom.
    seqsBeforeProcess();
    w.rl_flag = 0;
    w.cg_flip = 2;
    mlt_obj_trans(&mts[2], &w, 0);
    ASSERT_EQ(seqs_w.sprTotal, 2);
    // Unmirrored, the steps count to the left: 10 for the first chip, then 10 + 5 = 15.
    EXPECT_FLOAT_EQ(seqs_w.chip[0].v[0].x, 100 - 10);
    EXPECT_FLOAT_EQ(seqs_w.chip[0].v[0].y, 100 + 32);
    EXPECT_FLOAT_EQ(seqs_w.chip[1].v[0].x, 100 - 15);
    // The step of 5 gives 95, and the chip's height of 32 is added to reach the edge it is stored
    // from.
    EXPECT_FLOAT_EQ(seqs_w.chip[1].v[0].y, 100 - 5 + 32);
    EXPECT_GT(seqs_w.chip[0].t[0].t, seqs_w.chip[0].t[1].t);
    EXPECT_LT(seqs_w.chip[0].t[0].s, seqs_w.chip[0].t[1].s);
}

TEST_F(Sprite, ChipLandsInItsPageSlotAsItsImage) {
    for (int sc : {0, 1, 3}) {
        sprite_reset();
        // The size classes 0, 1 and 3 stand for chips of 8, 16 and 32 pixels.
        int side = sc == 0 ? 8 : sc == 1 ? 16 : 32;
        std::string img = image(side, sc + 7);
        put_group49({{0, 0, 0, 0}}, {ks_fix_chip(sc, side, side, img)});
        load_any_texture_patnum(34832, 9, 0);
        make_texcash_work(2);
        WORK w = fresh_work(2, 34832);
        mlt_obj_trans(&mts[2], &w, 0);
        MultiTexture *mt = &mts[2];
        // The 32-pixel pages follow the 16-pixel ones in the same memory, so the difference
        // between the first handles is the number of pages to skip. Chips of 8 pixels go into the
        // 16-pixel pages.
        s32 page = sc == 3 ? mt->mltgidx32 - mt->mltgidx16 : 0;
        const u8 *p = (const u8 *)mt->tex.srcAdrs + (size_t)page * 65536;
        for (int y = 0; y < side; y++)
            for (int x = 0; x < side; x++) ASSERT_EQ(p[y * 256 + x], (u8)img[y * side + x]) << sc << " " << x << "," << y;
    }
}

TEST_F(Sprite, SecondDrawingDecodesNothingAndMissingGroupsStoreNothing) {
    put_group49({{0, 0, 0, 0}}, {ks_fix_chip(1, 16, 16, image(16, 9))});
    make_texcash_work(2);
    WORK w = fresh_work(2, 34832);
    PrioBase[20] = 0.25f;
    mlt_obj_trans(&mts[2], &w, 0);  // group not loaded
    // 40000 lies beyond the last group's sprites, so it must be rejected before it is used to look
    // up a group.
    w.cg_number = 40000;
    mlt_obj_trans(&mts[2], &w, 0);
    EXPECT_EQ(seqs_w.sprTotal, 0);
    EXPECT_EQ(seqs_w.up[2], 0);
    EXPECT_EQ(PrioBase[20], 0.25f);
    EXPECT_EQ(getObjectHeight(40000), 0);
    load_any_texture_patnum(34832, 9, 0);
    w.cg_number = 34832;
    mlt_obj_trans(&mts[2], &w, 0);
    Texture *t = &mts[2].tex;
    // Clears the mark that a decode leaves on the page. It staying clear after the second drawing
    // proves that the chip came from the cache.
    t->handle[0].b16[1] &= (u16)~PPG_TH_CHANGED;
    mlt_obj_trans(&mts[2], &w, 0);
    EXPECT_EQ(t->handle[0].b16[1] & PPG_TH_CHANGED, 0);
    EXPECT_EQ(seqs_w.sprTotal, 2);
    // The depth steps are written back to the priority's base, so two drawings of one chip leave
    // it 2/65536 further on.
    EXPECT_FLOAT_EQ(PrioBase[20], 0.25f + 2.0f / 65536);
}

// The load refuses a group file whose records lie past it; what a sound file
// may still hold is a sprite past its record table or a chip code or offset
// past the texture table, and those draw nothing.
TEST_F(Sprite, SpritesAndChipsPastTheGroupFileDrawNothing) {
    ks_fix_texgrp g;
    // Two entries with separate chips: when one of them is unusable, the other must still be
    // drawn.
    g.records = {{{0, 0, 0, 0}, {16, 0, 0, 1}}};
    g.chips = {ks_fix_chip(1, 16, 16, image(16, 3)), ks_fix_chip(1, 16, 16, image(16, 4))};
    g.to_tex = texgrpdat[21].to_tex;  // group 21: sprites 27040 to 27070, file 1448
    std::string good = ks_fix_texgrp_write(g);
    ASSERT_GT(good.size(), (size_t)g.to_tex);
    struct {
        const char *name;
        std::string file;
        u16 cg;
        int chips, marked;
    } cases[] = {
        {"sound file", good, 27040, 2, 1},
        {"sprite past the record table", good, 27041, 0, 0},
        {"chip code past the texture table", good, 27040, 1, 1},
        {"chip past the file", good, 27040, 1, 1},
    };
    // One sprite makes a four-byte offset table. The count takes 2 bytes and the entry's x, y and
    // attributes 6 more, which puts the code at byte 12.
    ks_fix_put16(cases[2].file, 12, 0x7FFF);  // first entry's code
    // An offset equal to the file's size is the first one that lies outside it.
    ks_fix_put32(cases[3].file, g.to_tex, (u32)good.size());  // chip 0's offset
    // An ordinary cache (2) and a pattern-instance cache (5).
    for (s16 cache : {2, 5}) {
        for (auto &c : cases) {
            sprite_reset();
            g_members[1448] = c.file;
            sprite_publish_members();
            load_any_texture_patnum(27040, 9, 0);
            // The damage in these cases passes the load, so it is left to the drawing code to
            // catch it.
            ASSERT_EQ(texgrplds[21].ok, 1) << c.name;
            make_texcash_work(cache);
            ASSERT_EQ(mts[cache].ext, cache == 5);
            init_texcash_before_process();
            WORK w = fresh_work(cache, c.cg);
            mlt_obj_trans(&mts[cache], &w, 0);
            EXPECT_EQ(seqs_w.sprTotal, c.chips) << c.name << " " << cache;
            EXPECT_EQ(seqs_w.up[cache], c.marked) << c.name << " " << cache;
            int decoded = 0;
            for (int s = 0; s < mts[cache].mltnum16; s++) decoded += mts[cache].mltcsh16[s].cs.code != 0xFFFFFFFFu;
            // Each drawn chip has its own code and so its own slot; a refused chip must not occupy
            // one either.
            EXPECT_EQ(decoded, c.chips) << c.name << " " << cache;
        }
    }
}

TEST_F(Sprite, HeightOfASprite) {
    put_group49({{0, 10, 0, 0}, {0, 20, 0, 0}, {0, -50, 0, 0}, {0, 5, 0, 0}}, {ks_fix_chip(0, 8, 8, image(8, 1))});
    load_any_texture_patnum(34832, 9, 0);
    // The y steps add up to 10, 30, -20 and -15, and the height is the largest of these sums. The
    // chip's own 8 pixels are not added.
    EXPECT_EQ(getObjectHeight(34832), 30);
    sprite_reset();
    // A sprite without entries has height 0.
    put_group49({}, {ks_fix_chip(0, 8, 8, image(8, 1))});
    load_any_texture_patnum(34832, 9, 0);
    EXPECT_EQ(getObjectHeight(34832), 0);
}

TEST_F(Sprite, BrightnessAndMatrixScale) {
    EXPECT_EQ(bright_type[1][1], 0xFFEEEEu);
    WORK w = fresh_work(2, 1);
    w.my_mr_flag = 1;
    // The size is one less than the scale in 64ths: (63 + 1) / 64 = 1 and (31 + 1) / 64 = 0.5.
    w.my_mr.size.x = 63;
    w.my_mr.size.y = 31;
    mlt_obj_matrix(&w, 0);
    EXPECT_FLOAT_EQ(cmtx.m._11, 1.0f);
    EXPECT_FLOAT_EQ(cmtx.m._22, 0.5f);

    // A work starts from the matrix of its own family number (layer n is
    // family n + 1, so the range helpers' layer my_family - 1 is this same
    // place); a number outside the matrices starts from family 0.
    const struct {
        s16 family;
        f32 x;
    } families[] = {{2, 300.0f}, {3, 100.0f}, {0, 100.0f}, {9, 100.0f}, {-1, 100.0f}};
    // Only family 2's matrix is moved, so a result of 300 means that matrix was used and 100 means
    // another one was.
    njTranslate(&BgMATRIX[2], 200.0f, 0.0f, 0.0f);
    for (auto &f : families) {
        WORK v = fresh_work(2, 1);
        v.my_family = f.family;
        mlt_obj_matrix(&v, 0);
        Vec3 origin = {0.0f, 0.0f, 0.0f}, out;
        njCalcPoints(&cmtx, &origin, &out, 1);
        EXPECT_FLOAT_EQ(out.x, f.x) << f.family;
    }
}

// ---- Draw requests ----------------------------------------------------------

TEST_F(Sprite, FighterColourCodes) {
    make_texcash_work(3);  // mode 17
    WORK w = fresh_work(3, 0);
    w.work_id = 1;
    w.id = 1;
    w.my_col_code = 3;
    w.rl_flag = 1;
    // The colour code is worked out even though sprite 0 ends the request early. Facing right adds
    // 8 to the work's own code: 3 + 8 = 11.
    EXPECT_EQ(sort_push_request(&w), 1);  // no sprite
    EXPECT_EQ(w.current_colcd, 11);
    // A nonzero extra_col replaces the code chosen by facing. The work is then drawn with colour
    // slot 8, and the request to fill that slot names both numbers.
    w.extra_col = 40;
    w.cg_number = 5;
    EXPECT_EQ(sort_push_request(&w), 2);
    EXPECT_EQ(w.current_colcd, 40);
    EXPECT_EQ(w.colcd, 8);
    EXPECT_EQ(calls_of("push_color_trans_req"), std::vector<std::string>{"push_color_trans_req 40 8"});
    // A disp_flag of 2 blinks: the work is shown when Game_timer plus blink_timing is even.
    // Returning 1 means skipped and 2 means drawn.
    w.disp_flag = 2;
    Game_timer = 1;
    EXPECT_EQ(sort_push_request(&w), 1);
    Game_timer = 2;
    EXPECT_EQ(sort_push_request(&w), 2);
    // The phase counts from blink_timing (a fighter's side, a shot's owner's
    // side), so blinking works of the two sides are shown on alternate frames.
    w.blink_timing = 1;
    EXPECT_EQ(sort_push_request(&w), 1);
    Game_timer = 3;
    EXPECT_EQ(sort_push_request(&w), 2);
    // Without the first override the second one is taken.
    w.extra_col = 0;
    w.extra_col_2 = 50;
    sort_push_request(&w);
    EXPECT_EQ(w.current_colcd, 50);
    w.my_mts = 0;
    EXPECT_EQ(sort_push_request(&w), 0);

    // A fighter's sprite part takes the other facing's colour set only while
    // it wears its fighter's colour code.
    WORK_Other part;
    memset(&part, 0, sizeof part);
    part.wu = fresh_work(3, 0);
    part.wu.work_id = 32;
    part.wu.rl_flag = 1;
    // The part's colour code is compared with that of its master. Code 3 matches and becomes 3 + 8
    // = 11, while 4 differs and stays 4.
    part.my_master = &w;
    w.my_col_code = 3;
    const struct {
        s16 code, want;
    } parts[] = {{3, 11}, {4, 4}};
    for (auto &c : parts) {
        part.wu.my_col_code = c.code;
        sort_push_request(&part.wu);
        EXPECT_EQ(part.wu.current_colcd, c.want) << c.code;
    }
}

TEST_F(Sprite, EffectBrightnessWhileJudging) {
    struct {
        s16 id, z;
        s8 judging;
        s16 type, level;
    } cases[] = {{70, 10, 1, 3, 3}, {76, 10, 1, 3, 3}, {5, 71, 1, 1, 7}, {5, 72, 1, 3, 3}, {5, 71, 0, 0, 0}, {70, 10, 0, 3, 3}};
    for (auto &c : cases) {
        WORK w = fresh_work(2, 5);
        w.id = c.id;
        w.position_z = c.z;
        w.my_bright_type = 3;
        w.my_bright_level = 3;
        judge_flag = c.judging;
        sort_push_request4(&w);
        EXPECT_EQ(w.my_bright_type, c.type) << c.id << " " << c.z;
        EXPECT_EQ(w.my_bright_level, c.level) << c.id << " " << c.z;
    }
}

// Every sprite request: 0 without a cache, and a blinking work skipped on the
// frames of the other phase. (The hit-mark request picks its cache itself.)
TEST_F(Sprite, EveryRequestBlinksAndNeedsACache) {
    make_texcash_work(2);
    const struct {
        const char *name;
        s32 (*request)(WORK *);
        bool picks_cache;
    } requests[] = {
        {"fighter", sort_push_request, false},
        {"effect", sort_push_request4, false},
        {"glyphs", sort_push_request3, false},
        {"hit mark", sort_push_request8, true},
    };
    for (auto &r : requests) {
        WORK_Other_CONN cw;
        memset(&cw, 0, sizeof cw);
        cw.wu = fresh_work(2, 29839);
        // The work sits at the head of a structure with one glyph, because the glyph request reads
        // the connection list that follows it.
        cw.num_of_conn = 1;
        cw.conn[0].chr = 29839;
        if (!r.picks_cache) {
            cw.wu.my_mts = 0;
            EXPECT_EQ(r.request(&cw.wu), 0) << r.name;
            cw.wu.my_mts = 2;
        }
        cw.wu.disp_flag = 2;
        cw.wu.blink_timing = 1;
        // 4 + 1 is odd, so the work is skipped; one frame later the sum is even and it is drawn.
        Game_timer = 4;
        EXPECT_EQ(r.request(&cw.wu), 1) << r.name;
        Game_timer = 5;
        EXPECT_EQ(r.request(&cw.wu), 2) << r.name;
    }
}

TEST_F(Sprite, HitMarksChooseTheirCache) {
    struct {
        u16 cg;
        s16 col;
        s16 cache;
    } cases[] = {{29839, 0x20, 14}, {29839, 0, 2}, {29838, 0, 14}};
    for (auto &c : cases) {
        // The work starts with cache 0, so the number found afterwards is the request's own
        // choice. Sprite 29839 goes to cache 14 with colour 0x20 and to cache 2 without it, while
        // 29838 takes 14 even with colour 0.
        WORK w = fresh_work(0, c.cg);
        w.my_col_code = c.col;
        sort_push_request8(&w);
        EXPECT_EQ(w.my_mts, c.cache) << c.cg << " " << c.col;
    }
}

TEST_F(Sprite, ShadowSpritesAndWidths) {
    struct {
        s16 up, kage_char;
        u16 sprite;
    } cases[] = {{300, 20, 29452}, {20, 20, 29464}, {0, 40, 29476}, {300, 4, 29448}};
    for (auto &c : cases) {
        WORK w = fresh_work(2, 1);
        w.kage_hy = 40;
        // What counts is the height above kage_hy, so the position is built from that ground line.
        // With kage_char 20, coming down from 300 to 20 moves the sprite number by 12; at height
        // 300, going from 4 to 20 moves it by 4.
        w.xyz[1].disp.pos = (s16)(40 + c.up);
        w.kage_char = c.kage_char;
        shadow_drawing(&w, 0);
        EXPECT_EQ(dmwk_kage.cg_number, c.sprite) << c.up << " " << c.kage_char;
    }
    // The shadow's x offset is mirrored for a work facing right.
    for (s8 facing : {0, 1}) {
        WORK w = fresh_work(2, 1);
        w.kage_hx = 12;
        w.rl_flag = facing;
        shadow_drawing(&w, 0);
        EXPECT_EQ(dmwk_kage.position_x, facing ? 100 - 12 : 100 + 12) << (int)facing;
        EXPECT_EQ(dmwk_kage.position_y, w.kage_hy);
    }
    EXPECT_EQ(get_kage_width(0), 0);
    // The width is counted in whole sixteenths and rounded down: 255 / 16 gives 15.
    EXPECT_EQ(get_kage_width(255), 15);
    EXPECT_EQ(get_kage_width(256), 16);
}

// A request of a work with its shadow on queues one shadow entry for the 2D
// flush: at the depth of the shadow's priority, holding the request's base
// line, also on a pass that only runs logic; nothing for a work without a
// shadow or one not drawn this frame.
TEST_F(Sprite, RequestsQueueTheShadowOfTheWork) {
    make_texcash_work(2);
    base_y_pos = 24;
    const f32 kept_depth = PrioBase[68];
    // A value no priority has by default, so the queued depth can have come from this entry alone.
    // It is put back at the end because the table is shared.
    PrioBase[68] = 123.0f;
    const struct {
        const char *name;
        s32 (*request)(WORK *);
        u8 kage_flag, disp_flag, no_trans;
        bool queued;
        f32 base_y;
    } cases[] = {
        {"fighter", sort_push_request, 1, 1, 0, true, 24.0f},
        {"fighter, logic pass", sort_push_request, 1, 1, 1, true, 24.0f},
        {"hit mark", sort_push_request8, 1, 1, 0, true, 24.0f},
        {"effect", sort_push_request4, 1, 1, 0, true, 0.0f},
        {"effect, logic pass", sort_push_request4, 1, 1, 1, true, 0.0f},
        {"no shadow", sort_push_request, 0, 1, 0, false, 0.0f},
        {"hidden", sort_push_request4, 1, 0, 0, false, 0.0f},
    };
    for (auto &c : cases) {
        // Empties the 2D queue, so the totals below belong to this case alone.
        njdp2d_init();
        WORK w = fresh_work(2, 29839);
        w.kage_flag = c.kage_flag;
        w.kage_prio = 68;
        w.disp_flag = c.disp_flag;
        No_Trans = c.no_trans;
        c.request(&w);
        if (!c.queued) {
            EXPECT_EQ(njdp2d_w.total, 0) << c.name;
            continue;
        }
        ASSERT_EQ(njdp2d_w.total, 1) << c.name;
        const NJDP2D_PRIM &e = njdp2d_w.prim[0];
        EXPECT_EQ(e.type, 1u) << c.name;
        // The colour field carries the address of the work, so the work must stay alive until the
        // queue is flushed.
        EXPECT_EQ(e.col, (uintptr_t)&w) << c.name;
        EXPECT_FLOAT_EQ(e.v[0].y, c.base_y) << c.name;
        EXPECT_FLOAT_EQ(e.v[0].z, 123.0f) << c.name;
    }
    No_Trans = 0;
    PrioBase[68] = kept_depth;
}

// On a pass that only runs logic a request still counts as drawn, but no
// transfer runs: the translucency that colour mode 0x400 asks for is only
// applied by a transfer.
TEST_F(Sprite, LogicPassRequestsCountAsDrawnWithoutATransfer) {
    make_texcash_work(2);
    const struct {
        s32 (*request)(WORK *);
        u8 no_trans;
        s16 clear_level;
    } cases[] = {
        {sort_push_request, 0, 144},
        {sort_push_request, 1, 0},
        {sort_push_request4, 0, 144},
        {sort_push_request4, 1, 0},
    };
    for (auto &c : cases) {
        WORK w = fresh_work(2, 29839);
        // Includes the bit 0x400. The level starts at 0 from fresh_work, so 144 can be there only
        // if a transfer ran.
        w.my_col_mode = 0x4400;
        No_Trans = c.no_trans;
        EXPECT_EQ(c.request(&w), 2) << (int)c.no_trans;
        EXPECT_EQ(w.my_clear_level, c.clear_level) << (int)c.no_trans;
    }
    No_Trans = 0;
}

TEST_F(Sprite, GlyphsStepDownInPriority) {
    make_texcash_work(2);
    WORK_Other_CONN cw;
    memset(&cw, 0, sizeof cw);
    cw.wu = fresh_work(2, 0);
    cw.prio_reverse = 1;
    cw.num_of_conn = 3;
    std::vector<s16> z;
    for (int n = 1; n <= 3; n++) {
        cw.num_of_conn = (s16)n;
        EXPECT_EQ(sort_push_request3(&cw.wu), 2);
        // dmwk_moji is shared by the glyphs and keeps the last one drawn. Drawing one, two and
        // then three glyphs therefore reveals the priority of the first, second and third.
        z.push_back(dmwk_moji.position_z);
    }
    EXPECT_EQ(z, (std::vector<s16>{20, 19, 18}));
}

TEST_F(Sprite, SuperArtPreDecodeWithAFullPool) {
    // With no free effect work the set-up must give up and pass the failure on.
    g_free_effect = -1;
    EXPECT_EQ(setup_VOSK_exsa_obj(), -1);
}

TEST_F(Sprite, BoxPulseAndPairs) {
    WORK w = fresh_work(2, 0);
    w.disp_flag = 1;
    w.charset_id = 3;
    // These two are the rectangle's width and height. The offsets in shell_ix[0] and shell_ix[2]
    // stay 0, so it starts at the work's own position.
    w.shell_ix[1] = 10;
    w.shell_ix[3] = 10;
    No_Trans = 1;
    // On a logic pass the box counts as drawn, yet nothing is queued.
    EXPECT_EQ(sort_push_requestA(&w), 2);
    EXPECT_EQ(njdp2d_w.total, 0);
    No_Trans = 0;
    EXPECT_EQ(sort_push_requestA(&w), 2);
    // The rectangle itself and three pairs of outlines: 1 + 3 * 2 = 7. The third pair therefore
    // sits at entries 5 and 6.
    ASSERT_EQ(njdp2d_w.total, 7);
    // The third pair: 6 further out across and 8 shorter, then the reverse.
    struct {
        f32 x0, y0, x1, y1;
    } third[2] = {{100 - 6, 100 + 8, 100 + 16, 100 + 2}, {100 + 8, 100 - 6, 100 + 2, 100 + 16}};
    for (int k = 0; k < 2; k++) {
        const NJDP2D_PRIM &e = njdp2d_w.prim[5 + k];
        EXPECT_FLOAT_EQ(e.v[0].x, third[k].x0) << k;
        EXPECT_FLOAT_EQ(e.v[0].y, third[k].y0) << k;
        EXPECT_FLOAT_EQ(e.v[3].x, third[k].x1) << k;
        EXPECT_FLOAT_EQ(e.v[3].y, third[k].y1) << k;
    }
    struct {
        u8 kind;
        u32 t, alpha;
    } pulses[] = {{0, 10, 10}, {0, 70, 58}, {1, 140, 116}, {2, 10, 10}, {2, 70, 6}, {2, 40, 24}, {1, 70, 70}, {3, 70, 255}};
    // The alpha rises by one a frame to half its period and falls again. Kind 0 has a period of
    // 128, so 70 gives 128 - 70 = 58; kind 1 has 256, so 140 gives 116; kind 2 has 64, so 70 wraps
    // to 6 and 40 gives 24. Kind 3 stays at 255.
    for (auto &p : pulses) {
        njdp2d_init();
        w.disp_flag = 2;
        w.blink_timing = p.kind;
        w.charset_id = 0;
        Interrupt_Timer = p.t;
        sort_push_requestA(&w);
        // The top byte of the colour is its alpha.
        EXPECT_EQ((u32)(njdp2d_w.prim[0].col >> 24), p.alpha) << (int)p.kind << " " << p.t;
    }
    // Facing right the rectangle is mirrored about the work.
    njdp2d_init();
    w.disp_flag = 1;
    w.rl_flag = 1;
    w.shell_ix[0] = 4;
    sort_push_requestA(&w);
    // The offset of 4 and the width of 10 both count to the left, so the box runs from 96 to 86.
    EXPECT_FLOAT_EQ(njdp2d_w.prim[0].v[0].x, 100 - 4);
    EXPECT_FLOAT_EQ(njdp2d_w.prim[0].v[3].x, 100 - 4 - 10);
}

}  // namespace
