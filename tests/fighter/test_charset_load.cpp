// Character data binding, the built-in sets and the load check of a set from
// the user's files.
#include <gtest/gtest.h>

#include <vector>
#include <string.h>

#include <functional>

#include "charset_fakes.h"

namespace {

using E = std::vector<ks_fix_cd_entry>;

TEST(Binding, FighterZeroTakesSetSix) {
    cs_reset();
    ASSERT_TRUE(cs_bind(ks_fix_minimal_fight_set(), 6, true));
    WORK *wk = cs_fighter(0);
    EXPECT_EQ(wk->charset_id, 6);
    EXPECT_EQ(wk->my_priority, 54);
    EXPECT_EQ(wk->position_z, 54);
    EXPECT_EQ(wk->my_col_code, 0x2000);
    EXPECT_EQ(wk->my_col_mode, 0x4200);
    EXPECT_EQ(wk->my_family, 2);
    const CharInitData &r = char_init_data[6];
    // The third pointer of the record (btca) goes to table 6, caca to table 2.
    EXPECT_EQ(wk->char_table[2], r.caca);
    EXPECT_EQ(wk->char_table[6], r.btca);
    EXPECT_EQ(wk->char_table[4], r.atca);
    EXPECT_EQ(wk->hosei_adrs, r.hosa);
    EXPECT_EQ(wk->att_ix_table, r.atit);
}

// Every set 1-22 shares mode, code and family; the priorities are the sets'.
TEST(Binding, DisplayConstantsOfEverySet) {
    const s16 pr[23] = {0, 38, 50, 52, 42, 48, 54, 56, 40, 46, 44, 28, 38, 48, 48, 54, 48, 28, 50, 50, 54, 56, 40};
    EXPECT_EQ(char_init_data2[0].my_cm, 0);
    EXPECT_EQ(char_init_data2[0].my_fm, 0);
    for (int i = 1; i < 23; i++) {
        EXPECT_EQ(char_init_data2[i].my_cm, 0x4200) << i;
        EXPECT_EQ(char_init_data2[i].my_cc, 0x2000) << i;
        EXPECT_EQ(char_init_data2[i].my_fm, 2) << i;
        EXPECT_EQ(char_init_data2[i].my_pr, pr[i]) << i;
    }
}

TEST(Binding, BuiltInSetsAreCopiedAtStartUp) {
    cs_reset();
    memset(char_init_data, 0, sizeof char_init_data);
    copy_char_base_data();
    EXPECT_EQ(memcmp(&char_init_data[11], &char_init_data_ex[0], sizeof(CharInitData)), 0);
    EXPECT_EQ(memcmp(&char_init_data[17], &char_init_data_ex[1], sizeof(CharInitData)), 0);
    WORK wk;
    memset(&wk, 0, sizeof wk);
    wk.charset_id = 11;
    set_char_base_data(&wk);
    EXPECT_NE(wk.char_table[0], nullptr);
    for (int t = 1; t < 10; t++) EXPECT_EQ(wk.char_table[t], nullptr) << t;
    EXPECT_EQ(wk.se_random_table, nullptr);
    EXPECT_EQ(wk.olc_ix_table, nullptr);
    EXPECT_NE(wk.hit_ix_table, nullptr);
    EXPECT_NE(wk.hosei_adrs, nullptr);
    EXPECT_NE(wk.att_ix_table, nullptr);
}

// The bonus-stage set: every animation but the car's shows one frame for 8
// frames and then holds its end frame (the car's tests play the car's). The projectile set: flights loop on the box set with
// the attack (kind 7's marking every frame 20, kind 12's its first 10),
// flights that end with their animation end after two frames, end
// animations after one; motion rows move 4 px a frame, the falling kinds'
// first rows also down.
TEST(Binding, BuiltInAnimationsPlay) {
    cs_reset();
    copy_char_base_data();
    WORK wk;
    auto bind = [&](u8 set) {
        memset(&wk, 0, sizeof wk);
        wk.charset_id = set;
        wk.work_id = 16;
        set_char_base_data(&wk);
    };
    // Frames until the end frame (0 when it loops for 64), and the markers seen.
    auto play = [&](int a, std::vector<int> *markers) {
        set_char_move_init(&wk, 0, (s16)a);
        for (int f = 1; f <= 64; f++) {
            if (markers && wk.cg_type != 0) markers->push_back(f - 1), wk.cg_type = 0;
            char_move(&wk);
            if (wk.cg_type == 255) return f;
        }
        return 0;
    };
    bind(17);
    for (int a = 0; a < 121; a++) {
        const bool car = (a % 10 == 7 && a < 70) || (a >= 68 && a <= 114 && (a <= 71 || a >= 76) && a != 78 && a != 79);
        if (!car) {
            ASSERT_EQ(play(a, nullptr), 8) << a;
        }
    }
    for (int i = 0; i < 154 * 6; i++) ASSERT_EQ(char_init_data_ex[1].mvxy[i], 0);

    bind(11);
    for (int a = 0; a < 224; a++) play(a, nullptr);  // every animation decodes
    struct {
        int anim;
        int ends_after;
        std::vector<int> markers;
    } cases[] = {
        {0, 0, {}},                      // kind 0's flight loops
        {1, 8, {}},                      // an end animation
        {194, 16, {}},                   // kind 14's flight ends
        {112, 0, {0, 8, 16, 24, 32, 40, 48, 56}},  // kind 7: marker 20 every frame
        {163, 0, {0}},                   // kind 12: marker 10 once
    };
    for (auto &c : cases) {
        std::vector<int> markers;
        EXPECT_EQ(play(c.anim, &markers), c.ends_after) << c.anim;
        EXPECT_EQ(markers, c.markers) << c.anim;
    }
    // The stones start at a random one of the first eight entries of their
    // flight (animations 15-26), which loops from there.
    for (s16 a = 15; a <= 26; a++) {
        set_char_move_init2(&wk, 0, a, 8, 0);
        for (int f = 0; f < 64; f++) char_move(&wk);
        EXPECT_NE(wk.cg_type, 255) << a;
    }
    set_char_move_init(&wk, 0, 0);
    EXPECT_NE(wk.cg_hit_ix, 0);
    EXPECT_EQ(wk.vs_id, 5);
    const s16 *mv = char_init_data_ex[0].mvxy;
    EXPECT_EQ(mv[0 * 6 + 0], 1024);
    EXPECT_EQ(mv[0 * 6 + 3], 0);
    EXPECT_EQ(mv[28 * 6 + 3], -1024);  // kind 3's first row
    EXPECT_EQ(mv[66 * 6 + 3], -1024);  // kind 5's
}

// ---------------------------------------------------------------------------
// Load check.

ks_fix_cd_stream stream(E e, uint16_t len = 4, uint8_t kind = 0) {
    ks_fix_cd_stream s;
    s.len = len;
    s.kind = kind;
    s.entries = std::move(e);
    return s;
}

// The minimal set with one stream added to nmca as animation 51.
ks_fix_chardata with_extra(ks_fix_cd_stream s) {
    ks_fix_chardata cd = ks_fix_minimal_fight_set();
    cd.anim[0].streams.push_back(std::move(s));
    cd.anim[0].anims.push_back((int)cd.anim[0].streams.size() - 1);
    return cd;
}

ks_fix_cd_entry frame() { return ks_fix_cd_A(0, 1, 1); }
ks_fix_cd_entry op(uint16_t c, int16_t k = 0, int16_t i = 0, int16_t p = 0) { return ks_fix_cd_O(c, k, i, p); }

TEST(LoadCheck, SoundSetsPass) {
    cs_reset();
    CharDataFault f{};
    EXPECT_TRUE(cs_bind(ks_fix_minimal_fight_set(), 6, true, &f)) << f.fault;
    EXPECT_EQ(char_set_extent[6].count[0], (u32)KS_FIX_CD_NMCA_COUNT);
    EXPECT_EQ(char_set_extent[6].count[1], (u32)KS_FIX_CD_DMCA_COUNT);
    EXPECT_EQ(char_set_extent[6].count[11], 30u);
    EXPECT_EQ(char_set_extent[6].count[16], 3u);
    ks_fix_chardata padded = ks_fix_minimal_fight_set();
    for (auto &t : padded.anim) t.padding = 24;
    EXPECT_TRUE(cs_bind(padded, 6, true, &f)) << f.fault;
    EXPECT_EQ(char_set_extent[6].count[0], (u32)KS_FIX_CD_NMCA_COUNT + 6);
    // Loops, branches, stored jumps and every register opcode within limits.
    ks_fix_chardata rich = with_extra(stream(E{op(12, 0, 0, 3), op(73, 2, 3, 1), op(13), op(10, 0x4003, 0x4001, 0x2000),
                                               op(16, 4, 0, 1), op(47, 0x4001, 0x4001, 0x4001), op(116, 5), op(45, 29),
                                               op(66, 0), op(67, 0, 1, 2), op(101, 55, 0x4001, 0x4001), op(8, 7, 1),
                                               op(43, 58), op(49, 0, 0, 1), frame(), op(50, 0, 0, 1), op(3, 1, 95, 2)}));
    EXPECT_TRUE(cs_bind(rich, 6, true, &f)) << f.table << " " << f.anim << " " << f.entry << " " << f.fault;
    // An animation word that cannot hold a stream is an absent animation.
    ks_fix_chardata absent = ks_fix_minimal_fight_set();
    absent.anim[0].anims[5] = -1;
    EXPECT_TRUE(cs_bind(absent, 6, true, &f)) << f.fault;
}

struct Damage {
    const char *name;
    std::function<void(ks_fix_chardata &)> damage;
    int table, anim, entry;
    const char *fault;
};

TEST(LoadCheck, DamagedSetsAreRefused) {
    auto extra = [](ks_fix_cd_stream s) {
        return [s](ks_fix_chardata &cd) {
            cd.anim[0].streams.push_back(s);
            cd.anim[0].anims.push_back((int)cd.anim[0].streams.size() - 1);
        };
    };
    auto frame_with = [&](std::function<void(ks_fix_cd_frame &)> set) {
        ks_fix_cd_entry e = frame();
        set(e.f);
        return extra(stream(E{e, op(2, 0, 0, 1)}));
    };
    const Damage cases[] = {
        {"entry length 3", [](ks_fix_chardata &cd) { cd.anim[1].streams[0].len = 3; }, 1, 0, -1,
         "entry length other than 2, 4 or 6 words"},
        {"opcode 125", extra(stream(E{op(125), frame()})), 0, 51, 1, "opcode above 124"},
        {"opcode 200", extra(stream(E{op(200), frame()})), 0, 51, 1, "opcode above 124"},
        {"flow routine 16", extra(stream(E{op(10, 0, 0x2010, 0x4001), frame()})), 0, 51, 1, "flow routine above 15"},
        {"effect 59", frame_with([](ks_fix_cd_frame &f) { f.effect = 59; }), 0, 51, 1, "effect entry above 58"},
        {"sound 1024", frame_with([](ks_fix_cd_frame &f) { f.se = 1024 << 4; }), 0, 51, 1,
         "sound code of 1024 or more"},
        {"random list past sernd", frame_with([](ks_fix_cd_frame &f) { f.se = 0x8000 | (1 << 4); }), 0, 51, 1,
         "random sound list outside its table"},
        {"random list code 1024",
         [&](ks_fix_chardata &cd) {
             cd.sernd[0][7] = 1024;
             frame_with([](ks_fix_cd_frame &f) { f.se = 0x8000; })(cd);
         },
         0, 51, 1, "sound code of 1024 or more"},
        {"box set 3", frame_with([](ks_fix_cd_frame &f) { f.box = 3; }), 0, 51, 1, "box set outside its table"},
        {"attack 2", frame_with([](ks_fix_cd_frame &f) { f.att = -2; }), 0, 51, 1, "attack outside its table"},
        {"motion row 30", extra(stream(E{op(45, 30), frame()})), 0, 51, 1, "motion row outside its table"},
        {"step 1", extra(stream(E{op(66, 1), frame()})), 0, 51, 1, "step outside its table"},
        {"kind of move 65", extra(stream(E{frame()}, 4, 65)), 0, 51, -1, "kind of move above 64"},
        {"routine index 8", extra(stream(E{op(8, 8, 1), frame()})), 0, 51, 1, "routine number index above 7"},
        {"command slot 56", extra(stream(E{op(101, 56, 0x4001, 0x4001), frame()})), 0, 51, 1,
         "command slot above 55"},
        {"x scaling by 0", extra(stream(E{op(67, 0, 1, 0), frame()})), 0, 51, 1, "division by zero"},
        {"skip 0", extra(stream(E{op(49, 0, 0, 0), frame()})), 0, 51, 1, "skip count below 1"},
        {"back 0", extra(stream(E{op(50, 0, 0, 0), frame()})), 0, 51, 1, "skip count below 1"},
        {"effect 0", extra(stream(E{op(43, 0), frame()})), 0, 51, 1, "effect entry 0 or above 58"},
        {"jump to table 10", extra(stream(E{op(3, 10, 0, 1)})), 0, 51, 1, "jump to a table outside 0-9"},
        {"jump past its table", extra(stream(E{op(3, 0, 52, 1)})), 0, 51, 1,
         "jump to an animation outside its table"},
        {"stored jump past its table", extra(stream(E{op(16, 1, 96, 1), frame()})), 0, 51, 1,
         "jump to an animation outside its table"},
        {"absolute branch past the table", extra(stream(E{op(10, 0, 1, 5000), frame()})), 0, 51, 1,
         "absolute branch past its animation"},
        {"knock-back type 1", [](ks_fix_chardata &cd) { cd.atit[1][3] = 1; }, 23, 1, -1,
         "knock-back type outside its table"},
        {"named box set's push box", [](ks_fix_chardata &cd) { cd.hiit[2][7] = 2; }, 16, 2, -1,
         "box outside its table"},
        // Every other box of a named set; the hand box is the sum of two words.
        {"named box set's hand box (first word)", [](ks_fix_chardata &cd) { cd.hiit[2][1] = 1; }, 16, 2, -1,
         "box outside its table"},
        {"named box set's hand box (second word)", [](ks_fix_chardata &cd) { cd.hiit[2][2] = 1; }, 16, 2, -1,
         "box outside its table"},
        {"named box set's catch box", [](ks_fix_chardata &cd) { cd.hiit[2][4] = 1; }, 16, 2, -1,
         "box outside its table"},
        {"named box set's caught box", [](ks_fix_chardata &cd) { cd.hiit[2][5] = 2; }, 16, 2, -1,
         "box outside its table"},
        {"named box set's attack box", [](ks_fix_chardata &cd) { cd.hiit[2][6] = 2; }, 16, 2, -1,
         "box outside its table"},
        // Branches and skips that land before the stream's first entry.
        {"backward branch before the stream", extra(stream(E{op(10, 0, (int16_t)0x8002, 0x4001), frame()})), 0, 51, 1,
         "branch before its animation"},
        {"skip back before the stream", extra(stream(E{frame(), op(50, 0, 0, 2), frame()})), 0, 51, 2,
         "branch before its animation"},
        {"absolute branch to entry 0", extra(stream(E{op(10, 0, 0, 0x4001), frame()})), 0, 51, 1,
         "absolute branch past its animation"},
        // A loop end on the second loop register may go on with the next entry,
        // which a stream's last entry does not have.
        {"second loop's end as the last entry", extra(stream(E{frame(), op(10, 0, 0x200C, (int16_t)0x8001)})), 0, 51,
         2, "entry past its animation"},
        {"jump past the end of its animation", extra(stream(E{op(3, 1, 0, 3000)})), 0, 51, 1,
         "jump past the end of its animation"},
        {"rapid-press jump past its table", extra(stream(E{op(54, 0, 96, 1), frame()})), 0, 51, 1,
         "jump to an animation outside its table"},
        {"part index past its table", frame_with([](ks_fix_cd_frame &f) { f.olc = 1 << 4; }), 0, 51, 1,
         "part index outside its table"},
        {"frame step past its table",
         extra(stream(E{[] {
                            ks_fix_cd_entry e = frame();
                            e.f.add_xy = 1;
                            return e;
                        }(),
                        op(2, 0, 0, 1)},
                      6)),
         0, 51, 1, "step outside its table"},
        {"step -1", extra(stream(E{op(66, -1), frame()})), 0, 51, 1, "step outside its table"},
        {"sound opcode 1024", extra(stream(E{op(116, 1024), frame()})), 0, 51, 1, "sound code of 1024 or more"},
        {"register divided by 0", extra(stream(E{op(73, 1, 6, 0), frame()})), 0, 51, 1, "division by zero"},
        {"x speed divided by 0", extra(stream(E{op(103, 0, 6, 0), frame()})), 0, 51, 1, "division by zero"},
        {"y motion divided by 0", extra(stream(E{op(104, 2, 6, 0), frame()})), 0, 51, 1, "division by zero"},
        {"box set 0 (read at set-up)", [](ks_fix_chardata &cd) { cd.hiit[0][0] = 2; }, 16, 0, -1,
         "box outside its table"},
    };
    for (const Damage &c : cases) {
        ks_fix_chardata cd = ks_fix_minimal_fight_set();
        c.damage(cd);
        cs_reset();
        CharDataFault f{};
        s32 ok = cs_bind(cd, 6, true, &f);
        ASSERT_FALSE(ok) << c.name;
        EXPECT_STREQ(f.fault, c.fault) << c.name;
        EXPECT_EQ(f.table, c.table) << c.name;
        EXPECT_EQ(f.anim, c.anim) << c.name;
        EXPECT_EQ(f.entry, c.entry) << c.name;
    }
    // Unnamed box sets may be padding.
    ks_fix_chardata cd = ks_fix_minimal_fight_set();
    cd.hiit.push_back({9, 9, 9, 9, 9, 9, 9, 9});
    cs_reset();
    EXPECT_TRUE(cs_bind(cd, 6, true));
}

TEST(LoadCheck, OffsetsAndTruncation) {
    std::string good = ks_fix_chardata_block(ks_fix_minimal_fight_set());
    cs_reset();
    CharDataFault f{};
    EXPECT_FALSE(cs_bind_bytes(good.substr(0, 40), 6, true, &f));
    EXPECT_STREQ(f.fault, "shorter than its table of offsets");
    std::string far = good;
    far[4 * 12 + 3] = 0x7F;  // sernd beyond the data
    EXPECT_FALSE(cs_bind_bytes(far, 6, true, &f));
    EXPECT_STREQ(f.fault, "table outside the data");
    EXPECT_EQ(f.table, 12);
    // A random sound list, named by a frame, whose offset lies past the data.
    ks_fix_cd_entry random = frame();
    random.f.se = 0x8000;
    std::string list = ks_fix_chardata_block(with_extra(stream(E{random, op(2, 0, 0, 1)})));
    EXPECT_TRUE(cs_bind_bytes(list, 6, true, &f)) << f.fault;
    uint32_t sernd = 0, far_list = 0x7FFFFFF0u;
    memcpy(&sernd, list.data() + 4 * 12, 4);
    memcpy(&list[sernd], &far_list, 4);
    EXPECT_FALSE(cs_bind_bytes(list, 6, true, &f));
    EXPECT_STREQ(f.fault, "random sound list past the data");
    EXPECT_EQ(f.table, 0);
    EXPECT_EQ(f.anim, 51);
    EXPECT_EQ(f.entry, 1);
    // Every cut of the data is either refused or bound; none reads outside.
    for (size_t n = 100; n < good.size(); n += 37) cs_bind_bytes(good.substr(0, n), 6, true, &f);
}

}  // namespace
