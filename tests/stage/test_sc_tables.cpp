// Invariants of the score-screen and HUD tables.
#include <gtest/gtest.h>

#include "sc_sub.h"

namespace {

TEST(ScTables, FaceNameAndGradeCellsFollowTheirGrids) {
    // Entries 0 to 14 stand three to a row from column 16, in steps of 5 columns and 3 rows: entry
    // 7 is column 1 of row 2, so (21, 6). Entries 15 to 20 are held just by the bounds and overlap
    // checks below.
    for (int k = 0; k < 15; k++) {
        EXPECT_EQ(Face_Pos_TBL[k][0], 16 + 5 * (k % 3)) << k;
        EXPECT_EQ(Face_Pos_TBL[k][1], 3 * (k / 3)) << k;
    }
    // Every face (5 x 3 cells) lies in the page's right half, none overlapping.
    for (int a = 0; a < 21; a++) {
        EXPECT_GE(Face_Pos_TBL[a][0], 16);
        EXPECT_LE(Face_Pos_TBL[a][0] + 5, 32);
        EXPECT_LE(Face_Pos_TBL[a][1] + 3, 24);
        for (int b = 0; b < a; b++) {
            // Touching edges count as apart: faces at columns 16 and 21 meet at 21 without sharing
            // a cell.
            bool apart = Face_Pos_TBL[a][0] + 5 <= Face_Pos_TBL[b][0] || Face_Pos_TBL[b][0] + 5 <= Face_Pos_TBL[a][0] ||
                         Face_Pos_TBL[a][1] + 3 <= Face_Pos_TBL[b][1] || Face_Pos_TBL[b][1] + 3 <= Face_Pos_TBL[a][1];
            EXPECT_TRUE(apart) << a << " " << b;
        }
    }
    for (int k = 1; k < 15; k++) {
        EXPECT_EQ(Player_Name_Pos_TBL[k][0], 5 * ((k - 1) % 3)) << k;
        EXPECT_EQ(Player_Name_Pos_TBL[k][1], 1 + (k - 1) / 3) << k;
    }
    for (int g = 0; g < 27; g++) {
        EXPECT_EQ(Grade_Pos_TBL[g][0], 5 * (g % 3)) << g;
        EXPECT_EQ(Grade_Pos_TBL[g][1], 9 + g / 3) << g;
    }
    for (int k = 0; k < 48; k++) {
        EXPECT_EQ(rankname_pos_tbl[k][0], k % 16);
        EXPECT_EQ(rankname_pos_tbl[k][1], 22 + k / 16);
    }
}

TEST(ScTables, BonusBlocksListRowsOfFourteenFourteenAndTwentySeven) {
    const int starts[3] = {0, 14, 28}, lens[3] = {14, 14, 27};
    for (int r = 0; r < 3; r++)
        for (int i = 0; i < lens[r]; i++) {
            // One pair index serves all three tables, but the uv tables carry a leading count that
            // shifts their pairs by one element. For r = 2, i = 0 the index is 28, so the column
            // is bns_pos[56] and the texture column bp_uv_pos[57].
            int at = starts[r] + i;
            EXPECT_EQ(bns_pos[at * 2], 11 + i);
            EXPECT_EQ(bns_pos[at * 2 + 1], 10 + r);
            EXPECT_EQ(bp_uv_pos[1 + at * 2], i);
            EXPECT_EQ(bp_uv_pos[2 + at * 2], 16 + r);
            EXPECT_EQ(bb_uv_pos[1 + at * 2], i);
            EXPECT_EQ(bb_uv_pos[2 + at * 2], 19 + r);
        }
    // The leading element is the number of pairs that follow: 14 + 14 + 27 = 55.
    EXPECT_EQ(bp_uv_pos[0], 55);
    EXPECT_EQ(bb_uv_pos[0], 55);
    EXPECT_EQ(sa_uv_pos[0], 14);
}

TEST(ScTables, RightStockFrameMirrorsTheLeft) {
    for (int i = 0; i < 14; i++) {
        // Mirroring is across the 48 screen columns, so column 0 pairs with column 47; rows stay
        // the same.
        EXPECT_EQ(sa2p_pos[i * 2], 47 - sa1p_pos[i * 2]) << i;
        EXPECT_EQ(sa2p_pos[i * 2 + 1], sa1p_pos[i * 2 + 1]) << i;
    }
    // Odd blocks are the mirrored side: the same attribute with the flip bit.
    for (int b = 0; b < 6; b += 2) EXPECT_EQ(sa_ram_vram_col[b + 1][0], sa_ram_vram_col[b][0] | 0x80);
}

TEST(ScTables, ProportionalTrimsLeaveAVisibleGlyph) {
    // The two nibbles are the texels trimmed from the two sides of an 8-texel glyph. 0x22 leaves
    // 4; nibbles adding up to 8 or more would leave no width to draw or advance by.
    for (int k = 0; k < 128; k++) EXPECT_GT(8 - (ascProData[k] >> 4) - (ascProData[k] & 15), 0) << k;
}

TEST(ScTables, FadeRowsAlternateKindsWithinRangeAndQuadsAreScreenWide) {
    for (int r = 0; r < 10; r++) {
        EXPECT_GE(fade_data_tbl[r][0], 0);
        EXPECT_LE(fade_data_tbl[r][0], 3);
        EXPECT_GE(fade_data_tbl[r][1], 1);
        EXPECT_LE(fade_data_tbl[r][1], 255);
        EXPECT_LT(fade_data_tbl[r][2], 128);
    }
    EXPECT_EQ(Fade_Pos_tbl[2] - Fade_Pos_tbl[0], 639);
    EXPECT_EQ(Fade_Pos_tbl[5] - Fade_Pos_tbl[1], 448);
    EXPECT_EQ(Akaobi_Pos_tbl[5] - Akaobi_Pos_tbl[1], 24);
}

TEST(ScTables, PictureRowsStayOnTheirPage) {
    for (int t = 0; t < 7; t++) {
        // A start cell plus a size must stay within the 32 cells of a 256-texel page; the sum with
        // element 4 is held to the 48 screen columns instead.
        EXPECT_LE(ci_tbl[t][0] + ci_tbl[t][2], 32) << t;
        EXPECT_LE(ci_tbl[t][1] + ci_tbl[t][3], 32) << t;
        EXPECT_LE(ci_tbl[t][4] + ci_tbl[t][2], 48) << t;
    }
    for (int r = 0; r < 21; r++) {
        EXPECT_LE(nwdata_tbl[r][0] + nwdata_tbl[r][2], 32) << r;
        EXPECT_LE(nwdata_tbl[r][1] + 4, 32) << r;
        EXPECT_GE(nwdata_tbl[r][4], 2);
        EXPECT_LE(nwdata_tbl[r][4], 4);
    }
    for (int k = 0; k < 7; k++) EXPECT_LE(combo_mtbl[k][0] + combo_mtbl[k][2], 32) << k;
    for (int i = 0; i < 9; i++) {
        EXPECT_LE(scrnAddTex1UV[i][0] + scrnAddTex1UV[i][2], 128);
        EXPECT_LE(scrnAddTex1UV[i][1] + scrnAddTex1UV[i][3], 128);
    }
}

}  // namespace
