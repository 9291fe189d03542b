// The stages' placeholder animation sets hold every animation the stage
// objects start, with the entries and typed frames their steps wait for; they
// and the judges' sets hold their end frames. The scene props' sets are as
// long as the console's and hold every animation the props start.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "eff02.h"
#include "eff09.h"
#include "effect_sets.h"
#include "stage_obj.h"

namespace {

struct Set {
    u16 anims;
    const u8 *entries;
};

const std::map<const u32 *, Set> &sets() {
    static const std::map<const u32 *, Set> s = {
        {_fnl_char_table, {_fnl_char_table_anims, _fnl_char_table_entries}},
        {_usa_char_table, {_usa_char_table_anims, _usa_char_table_entries}},
        {_j10_char_table, {_j10_char_table_anims, _j10_char_table_entries}},
        {_hkg_char_table, {_hkg_char_table_anims, _hkg_char_table_entries}},
        {_eng_char_table, {_eng_char_table_anims, _eng_char_table_entries}},
        {_rca_char_table, {_rca_char_table_anims, _rca_char_table_entries}},
        {_grm_char_table, {_grm_char_table_anims, _grm_char_table_entries}},
        {_j11_char_table, {_j11_char_table_anims, _j11_char_table_entries}},
        {_afc_char_table, {_afc_char_table_anims, _afc_char_table_entries}},
        {_brz_char_table, {_brz_char_table_anims, _brz_char_table_entries}},
        {_orm_char_table, {_orm_char_table_anims, _orm_char_table_entries}},
        {_jp2_char_table, {_jp2_char_table_anims, _jp2_char_table_entries}},
        {_chn_char_table, {_chn_char_table_anims, _chn_char_table_entries}},
        {_jp3_char_table, {_jp3_char_table_anims, _jp3_char_table_entries}},
        {_frc_char_table, {_frc_char_table_anims, _frc_char_table_entries}},
        {_bns_char_table, {_bns_char_table_anims, _bns_char_table_entries}},
        {_direct_03_char_table, {_direct_03_char_table_anims, _direct_03_char_table_entries}},
    };
    return s;
}

bool has(const u32 *table, int anim) {
    auto it = sets().find(table);
    return it != sets().end() && anim >= 0 && anim < it->second.anims;
}

// The frame types of an animation, its end (255) included.
std::vector<int> types(const u32 *table, int anim) {
    std::vector<int> t;
    for (u32 w = table[anim] / 4;; w += 4) {
        t.push_back((int)(table[w] & 0xFF));
        if ((table[w] & 0xFF) == 255) return t;
    }
}

// A frame before the end carries `type` (any non-zero type when 0).
bool typed_frame(const u32 *table, int anim, int type) {
    std::vector<int> t = types(table, anim);
    for (size_t i = 0; i + 1 < t.size(); i++)
        if (type ? t[i] == type : t[i] != 0) return true;
    return false;
}

TEST(StageSets, RecordsOfEveryStageNameAnimationsOfItsSet) {
    for (int bg = 0; bg < 22; bg++) {
        for (int i = 0; i < scr_obj_num[bg]; i++) EXPECT_TRUE(has(char_add[bg], scr_obj_data[bg][i][SO_ANIM])) << bg;
        for (int i = 0; i < scr_obj_num6[bg]; i++) EXPECT_TRUE(has(char_add[bg], scr_obj_data6[bg][i][SO_ANIM])) << bg;
    }
    // The kinds by the stage that asks for them.
    const int by12[][2] = {{1, 4}, {2, 12}, {0, 14}, {5, 15}, {3, 19}, {4, 21}};
    for (auto &k : by12)
        for (int i = 0; i < scr_obj_num12[k[0]]; i++)
            EXPECT_TRUE(has(char_add[k[1]], scr_obj_data12[k[0]][i][SO_ANIM])) << "12 kind " << k[0];
    const int by44[][2] = {{7, 0}, {3, 4}, {1, 6}, {0, 8}, {5, 10}, {2, 16}, {4, 17}, {4, 18}, {6, 19}, {8, 15}};
    for (auto &k : by44)
        for (int i = 0; i < scr_obj_num44[k[0]]; i++)
            EXPECT_TRUE(has(char_add[k[1]], scr_obj_data44[k[0]][i][SO_ANIM])) << "44 kind " << k[0];
    EXPECT_TRUE(has(char_add[6], flash_obj_data61[0][6]) && has(char_add[6], flash_obj_data61[1][6]));
    EXPECT_TRUE(has(char_add[0], flash_obj_data61[2][6]));
    for (int r = 0; r < 3; r++) EXPECT_TRUE(has(char_add[8], eff21_data_tbl_00[r][6]));
    for (int r = 0; r < 6; r++) EXPECT_TRUE(has(_frc_char_table, effl4_data_tbl[r][3]));
    for (int r = 0; r < 2; r++) EXPECT_TRUE(has(_usa_char_table, eff07_data_tbl[r][0]));
    for (int r = 0; r < 2; r++) EXPECT_TRUE(has(_eng_char_table, eff29_data_tbl[r][3]));
    for (int r = 0; r < 3; r++)
        for (int c : {9, 10}) EXPECT_TRUE(has(_brz_char_table, eff68_data_tbl[r][c]));
    EXPECT_TRUE(has(_brz_char_table, 3));
}

TEST(ScenePropSets, AsLongAsTheConsolesAndHoldingEveryAnimationThePropsStart) {
    struct Case {
        const u32 *table;
        u16 anims, words, console_words;
    } cases[] = {{_eff09_char_table, _eff09_char_table_anims, _eff09_char_table_words, 86},
                 {_etc_char_table, _etc_char_table_anims, _etc_char_table_words, 3550}};
    for (const Case &c : cases) {
        EXPECT_EQ(c.words, c.console_words);
        for (int a = 0; a < c.anims; a++) EXPECT_LT(c.table[a] / 4, c.words) << c.console_words << " anim " << a;
    }
    // The stage-placed props' rows start animations 0 and 1.
    EXPECT_GE(_eff09_char_table_anims, 2);
    for (int row = 0; row < 43; row++) EXPECT_LT(eff09_data2[row][5], _etc_char_table_anims) << row;
    // The routines' own animations, and the strike spark's 34 + 0..6.
    for (int a : {25, 29, 58, 61, 62, 64, 65, 83, 101, 102, 107, 34, 40}) EXPECT_LT(a, _etc_char_table_anims) << a;
}

TEST(StageSets, StepsFindTheFramesTheyWaitFor) {
    // The timed picture and the one-shot pair end at a typed frame.
    for (int a : {0, 8, 9}) EXPECT_TRUE(typed_frame(_hkg_char_table, a, 0)) << a;
    // Bouncing props restart at entry 13 of their jump and 7 of their landing.
    for (int base : {6, 12}) {
        EXPECT_GE(_usa_char_table_entries[base + 1], 13);
        EXPECT_GE(_usa_char_table_entries[base + 3], 7);
    }
    // The crows' return animations carry marker 2; all their animations exist.
    for (int r = 0; r < 3; r++) {
        for (int k = 0; k <= 4; k++) EXPECT_TRUE(has(_j10_char_table, crow_char_tbl[r][0] + k));
        EXPECT_TRUE(typed_frame(_j10_char_table, crow_char_tbl[r][0] + 3, 2));
    }
    // The dog group's animations and the dog's walks.
    for (int r = 0; r < 8; r++) EXPECT_TRUE(has(_grm_char_table, eff24_data_tbl[r][4]));
    EXPECT_TRUE(typed_frame(_grm_char_table, 13, 0) && typed_frame(_grm_char_table, 14, 0));
    // The falling pieces break at a typed frame; the shaking piece's shake has type 9.
    EXPECT_TRUE(typed_frame(_jp3_char_table, 6, 0));
    EXPECT_TRUE(typed_frame(_jp3_char_table, eff94_data_tbl[2][6], 9));
    // The hanging piece's bump has typed frames before its end.
    EXPECT_TRUE(typed_frame(_chn_char_table, 24, 0));
    for (int a : {5, 25, 26, 3, 4, 47, 48, 52, 53, 22, 23, 6, 66}) EXPECT_TRUE(has(_chn_char_table, a)) << a;
    // The swallow.
    for (int a = 28; a <= 35; a++) EXPECT_TRUE(has(_chn_char_table, a)) << a;
    for (int a = 44; a <= 46; a++) EXPECT_TRUE(has(_chn_char_table, a)) << a;
    // The thrown pieces that lie or vanish stop at marker 1.
    for (const STAGE_PIECE *t : {piece_0000, piece_0001})
        for (int i = 0; i < 3; i++) {
            EXPECT_TRUE(has(_chn_char_table, t[i].anim));
            bool stops = t[i].behaviour == 6 || t[i].behaviour == 7;
            EXPECT_TRUE(!stops || typed_frame(_chn_char_table, t[i].anim, 1)) << t[i].anim;
        }
    // Snow, the dragonflies, the fallen-in piece and the watcher's facings.
    EXPECT_TRUE(has(_rca_char_table, 11));
    for (int a : {2, 3, 4, 6}) EXPECT_TRUE(has(_j11_char_table, a));
    EXPECT_TRUE(has(_direct_03_char_table, 2));
    EXPECT_GE(_direct_03_char_table_entries[0], 5);
    // Every animation ends, and an object that steps on holds the end: the
    // entry after it goes back to it (opcode 2).
    for (auto &kv : sets()) {
        for (int a = 0; a < kv.second.anims; a++) {
            std::vector<int> t = types(kv.first, a);
            EXPECT_EQ(t.back(), 255);
            u32 after = kv.first[a] / 4 + 4 * (u32)t.size();
            EXPECT_EQ(kv.first[after] & 0xFFFF, 2u) << a;
            EXPECT_EQ(kv.first[after + 1] >> 16, t.size()) << a;
        }
    }
}

// A judge goes on stepping her animation after her panel is up, until the
// round's objects are cleared: every animation of every judge's set ends in
// its end frame followed by a return to it, so stepping never runs past the
// set.
TEST(JudgeSets, EveryAnimationHoldsItsEndFrame) {
    const u32 *judges[8] = {_ag0_char_table, _ag1_char_table, _ag2_char_table, _ag3_char_table,
                            _ag4_char_table, _ag5_char_table, _ag6_char_table, _ag7_char_table};
    const u16 anims[8] = {_ag0_char_table_anims, _ag1_char_table_anims, _ag2_char_table_anims, _ag3_char_table_anims,
                          _ag4_char_table_anims, _ag5_char_table_anims, _ag6_char_table_anims, _ag7_char_table_anims};
    for (int j = 0; j < 8; j++) {
        ASSERT_EQ(anims[j], 3) << "judge " << j;
        for (int a = 0; a < anims[j]; a++) {
            std::vector<int> t = types(judges[j], a);
            u32 after = judges[j][a] / 4 + 4 * (u32)t.size();
            EXPECT_EQ(judges[j][after] & 0xFFFF, 2u) << "judge " << j << " animation " << a;
            EXPECT_EQ(judges[j][after + 1] >> 16, t.size()) << "judge " << j << " animation " << a;
        }
    }
}

// A kicked-up pebble that reaches its landing line before its animation ends
// jumps to the animation's ending part: each pebble animation marks one (a
// frame of type 0x80 + n names entry n), an entry before its end.
TEST(FighterEffectSets, PebblesHaveAnEndingPartToJumpTo) {
    for (int a = 85; a <= 87; a++) {
        const std::vector<int> t = types(_plef_char_table, a);
        int ending = 0;
        for (int type : t)
            if (type >= 0x80 && type <= 0xFE) ending = type & 0x7F;
        EXPECT_GE(ending, 2) << a;
        EXPECT_LT(ending, (int)t.size()) << a;  // 1-based, before the end frame
        EXPECT_LE((int)t.size(), (int)_plef_char_table_entries[a]) << a;
    }
}

}  // namespace
