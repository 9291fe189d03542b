// The select objects' place tables and the select animation set: the spot
// values given for the console edition, the ranges the authored places keep
// to, and a frame for every picture and marker the objects wait for.
#include <gtest/gtest.h>

#include <vector>

#include "eff38.h"
#include "eff39.h"
#include "eff52.h"
#include "eff59.h"
#include "eff69.h"
#include "effect_sets.h"
#include "effk6.h"

namespace {

TEST(ScreenTables, GivenPlaces) {
    EXPECT_EQ(Pos_Data_69[0][0], 84);
    EXPECT_EQ(Pos_Data_69[4][1], 20);
    EXPECT_EQ(Pos_Data_69[10][0], 166);
    EXPECT_EQ(EFF38_Base_XY[1][1][1], -32);
    struct {
        int side, layout, picture, x, y;
    } corr[] = {{0, 0, 5, -64, 0},  {0, 1, 5, -64, 0}, {1, 0, 5, 72, 0},  {0, 0, 15, -32, 0}, {0, 1, 15, 0, 0},
                {0, 1, 20, 32, 32}, {0, 1, 21, 32, 0}, {1, 0, 20, 0, 64}, {1, 1, 20, -32, 56}, {1, 1, 3, 0, 0}};
    for (auto &c : corr) {
        EXPECT_EQ(EFF38_Correct_Data[c.side][c.layout][c.picture][0], c.x) << c.side << c.layout << c.picture;
        EXPECT_EQ(EFF38_Correct_Data[c.side][c.layout][c.picture][1], c.y);
    }
    EXPECT_EQ(EFF59_Correct_Data[4][1], -128);
    const s16 clip0[4] = {-48, 96, -40, 16}, clip4[4] = {-72, 144, -40, 16};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(EFF59_ID05_Data[0][i], clip0[i]) << i;
        EXPECT_EQ(EFF59_ID05_Data[4][i], clip4[i]) << i;
    }
}

TEST(ScreenTables, AuthoredPlacesKeepTheirRanges) {
    for (int p = 0; p < 24; p++) {
        for (auto *t : {&Name_Pos_Data, &Name_Cover_Pos_Data}) {
            EXPECT_GE((*t)[0][0][p][0], -72);
            EXPECT_LE((*t)[0][0][p][0], -40);
            EXPECT_EQ((*t)[0][0][p][1], 208);
            EXPECT_GE((*t)[1][1][p][0], 72);
            EXPECT_LE((*t)[1][1][p][0], 160);
            EXPECT_EQ((*t)[1][1][p][1], 216);
        }
    }
    for (int p = 0; p < 21; p++) {
        EXPECT_GE(Pos_Data_52[0][p][0], -199);
        EXPECT_LE(Pos_Data_52[0][p][0], -123);
        EXPECT_EQ(Pos_Data_52[0][p][1], 16);
        EXPECT_GE(Pos_Data_52[1][p][0], 115);
        EXPECT_LE(Pos_Data_52[1][p][0], 195);
        EXPECT_EQ(Pos_Data_52[1][p][1], 208);
        EXPECT_GT(Pattern_Data_52[p][0], 0);
    }
}

// The marker (frame type) of entry `e` (1-based) of animation `a`.
int marker(int a, int e) {
    const u32 *t = _sel_pl_char_table;
    // Each animation's offset (in bytes) names its first entry.
    u32 start = t[a] / 4;
    return (int)(t[start + (e - 1) * 4] & 0xFF);
}

TEST(ScreenTables, SelectSetHoldsEveryPicture) {
    ASSERT_GE(_sel_pl_char_table_anims, 83);
    // The highest picture each animation is asked for.
    struct {
        int anim, pictures;
    } need[] = {{0, 20}, {1, 24}, {2, 24}, {3, 20}, {7, 120}, {13, 1}, {14, 33}, {15, 4},  {16, 9},
                {18, 21}, {19, 6}, {27, 1}, {28, 1}, {29, 1}, {30, 1}, {31, 2}, {43, 1}, {44, 1},
                {62, 1},  {63, 12}, {64, 12}, {69, 5}, {71, 12}, {72, 2}, {73, 2}, {76, 2}, {77, 1}, {82, 24},
                // The ranking: labels and frame pieces 0-13; letters, faces (47-66), the
                // all-clear mark (74), score digits (75-84), grade signs of grades 0-31
                // (98-129) and win digits (130-139).
                {24, 14}, {26, 140}};
    for (auto &n : need) EXPECT_GE(_sel_pl_char_table_entries[n.anim], n.pictures) << n.anim;
    // The markers the objects wait for.
    EXPECT_NE(marker(13, 3), 0);  // the face appears
    EXPECT_EQ(marker(14, 2), 1);  // the front plate has appeared
    EXPECT_EQ(marker(14, 33), 2); // the art is confirmed
    EXPECT_NE(marker(28, 2), 0);  // the pressed arrows
    EXPECT_NE(marker(30, 2), 0);
    for (int a : {44, 47, 50, 53}) EXPECT_NE(marker(a, 2), 0) << a;
    // The SAVE/LOAD title is the one picture drawn.
    const u32 *t = _sel_pl_char_table;
    EXPECT_EQ(t[t[63] / 4 + 5 * 4 + 1] >> 16, 28550u);
}

}  // namespace
