// Invariants of the stage tables and the chip animation scripts.
#include <gtest/gtest.h>

#include "bg.h"
#include "bg_data.h"
#include "bg_sub.h"

namespace {

// The first textured layer of a stage, as the loader finds it.
int first_textured(int s) { return stage_bgw_number[s][0] ? 0 : stage_bgw_number[s][1] ? 1 : stage_bgw_number[s][2] ? 2 : 3; }

// Whether the loader sets up chip c of layer `layer` on stage s.
bool chip_loaded(int s, int layer, int c) {
    // Masks are stored by position among the textured layers, so a stage whose layer 0 is empty
    // keeps the mask of layer 1 at index 0.
    int i = layer - first_textured(s);
    if (i < 0 || i >= use_real_scr[bg_index_tbl[s][0]]) return false;
    // Each layer owns 64 chip numbers, of which the 32 from 132 can be loaded: 132-163 on layer 0,
    // 196-227 on layer 1. The top mask bit is the first chip, and the range test on b must come
    // before the shift, which is undefined for counts outside 0-31.
    int b = c - (layer * 64 + 132);
    return b >= 0 && b < 32 && (bgtex_stage_gbix[s][i] & (0x80000000u >> b));
}

// The animation chips of stage s: A .. A + rewrite_scr - 1.
int anim_first(int s) { return (first_textured(s) + use_real_scr[bg_index_tbl[s][0]]) * 64 + 100; }
// With two textured layers from layer 0 the range starts at 2 * 64 + 100 = 228, so twelve chips
// end at 239.
bool anim_chip(int s, int c) { return c >= anim_first(s) && c < anim_first(s) + rewrite_scr[s]; }

TEST(StageTables, PlainScriptsShowTheirChipThenAnimationChipsOfTheirStage) {
    for (int s = 0; s < 22; s++) {
        // The bound on k comes first, so a full list of eight rows needs no -1 after it.
        for (int k = 0; k < 8 && bgrw_on[s][k] != -1; k++) {
            const BGRW_ROW &row = bgrw_data_tbl[bgrw_on[s][k]];
            SCOPED_TRACE(::testing::Message() << "stage " << s << " row " << (int)bgrw_on[s][k]);
            EXPECT_TRUE(chip_loaded(s, row.layer, row.chip));
            const s16 *p = row.script;
            EXPECT_EQ(p[1], row.chip);
            int pairs = 0;
            // A script is pairs of frame count and chip, closed by a single -1 where the next
            // count would stand.
            for (; *p != -1; p += 2, pairs++) {
                EXPECT_GE(p[0], 1);
                EXPECT_TRUE(p[1] == row.chip || anim_chip(s, p[1])) << p[1];
                // Stops the whole test after 16 pairs, so a script that lacks its -1 is not read
                // on without end.
                ASSERT_LT(pairs, 16);
            }
            EXPECT_GE(pairs, 2);
        }
    }
}

TEST(StageTables, GroupScriptsReplaceLoadedChipsWithTheirStagesAnimationChips) {
    // The width is one frame count plus one number per replaced chip: 14 means 13 chips, 5 means
    // 4.
    struct {
        int stage;
        const s16 *script;
        int records, width;
        const s16 *chips;
        const u32 *colours;
    } groups[] = {
        {3, rw30, 8, 14, stage03rw_data_tbl, rw30col}, {3, rw31, 2, 14, stage03rw_data_tbl, rw31col},
        {19, rw190, 2, 5, stage19rw_data_tbl, nullptr}, {19, rw191, 2, 5, stage19rw_data_tbl, nullptr},
        {19, rw192, 2, 5, stage19rw_data_tbl, nullptr},
    };
    for (auto &g : groups) {
        SCOPED_TRACE(g.records);
        int records = 0;
        for (const s16 *p = g.script; *p != -1; p += g.width, records++) {
            EXPECT_GE(p[0], 1);
            for (int k = 1; k < g.width; k++) {
                EXPECT_TRUE(chip_loaded(g.stage, 1, g.chips[k - 1]));
                // Column k of a record belongs to entry k - 1 of the chip list, because column 0
                // holds the frame count.
                EXPECT_TRUE(p[k] == g.chips[k - 1] || anim_chip(g.stage, p[k])) << p[k];
            }
            if (g.colours) {
                EXPECT_TRUE(g.colours[records] == 0xFFFFFFFF || g.colours[records] == 0xFFF5F5F5);
            }
        }
        EXPECT_EQ(records, g.records);
    }
    EXPECT_EQ(rw30col[0], 0xFFFFFFFFu);
    EXPECT_NE(rw30col[0], rw30col[1]);
}

TEST(StageTables, Stage17TakesBackground4AndStage16sStageTables) {
    for (int a = 0; a < 3; a++) EXPECT_EQ(bg_index_tbl[17][a], 4);
    for (int s = 0; s < 22; s++)
        for (int a = 0; a < 3; a++)
            if (s != 17) {
                EXPECT_EQ(bg_index_tbl[s][a], s);
            }
    // Tables indexed by stage are still read at 17, so its rows have to repeat those of stage 16
    // even though its background is 4.
    for (int l = 0; l < 3; l++) {
        EXPECT_EQ(stage_bgw_number[17][l], stage_bgw_number[16][l]);
        EXPECT_EQ(bgtex_stage_gbix[17][l], bgtex_stage_gbix[16][l]);
    }
    EXPECT_EQ(stage_priority[17], stage_priority[16]);
    EXPECT_EQ(stage_opaque[17], stage_opaque[16]);
    EXPECT_EQ(ta_move_tbl[11], ta_move_tbl[1]);
    EXPECT_EQ(ta_move_tbl[17], ta_move_tbl[18]);
}

TEST(StageTables, LayerTablesAgree) {
    for (int b = 0; b < 22; b++) {
        EXPECT_GE(use_scr[b], 2);
        EXPECT_LE(use_scr[b], 3);
        for (int l = 0; l < 3; l++) {
            EXPECT_LT(limit_tbl3[b][l][0], limit_tbl3[b][l][1]);
            EXPECT_EQ(limit_tbl3[b][l][2], limit_tbl3[b][l][3]);
        }
        EXPECT_EQ(msp[b][1][0], 65536);  // the camera layer moves with itself
    }
    for (int s = 0; s < 22; s++) {
        int layers = 0;
        for (int l = 0; l < 3; l++) layers += stage_bgw_number[s][l] != 0;
        // The layer count is indexed by background, and stage 17 uses entry 4, so its own entry
        // says nothing about its layers.
        if (s != 17) {
            EXPECT_EQ(layers, use_real_scr[s]) << s;
        }
        // Stage 7's third mask is never loaded: its layer 2 is the red sky.
        for (int i = layers; i < 3; i++) EXPECT_EQ(bgtex_stage_gbix[s][i], s == 7 && i == 2 ? 0x7E7E7E00u : 0u) << s;
    }
}

TEST(StageTables, QuakeTablesAlternateAndGrow) {
    EXPECT_EQ(quake_x_tbl[0], 0);
    EXPECT_EQ(quake_y_tbl[0], 0);
    for (int i = 1; i < 130; i++) {
        // Odd entries must be zero or negative and even ones zero or positive; a zero passes in
        // either place.
        EXPECT_EQ(quake_x_tbl[i], i % 2 ? -abs(quake_x_tbl[i]) : abs(quake_x_tbl[i])) << i;
        EXPECT_EQ(quake_y_tbl[i], i % 2 ? -abs(quake_y_tbl[i]) : abs(quake_y_tbl[i])) << i;
        // Equal neighbours pass, which the constant tail from entry 77 needs.
        EXPECT_GE(abs(quake_x_tbl[i]), abs(quake_x_tbl[i - 1])) << i;
    }
    for (int i = 77; i < 130; i++) {
        EXPECT_EQ(abs(quake_x_tbl[i]), 15) << i;
        EXPECT_EQ(abs(quake_y_tbl[i]), 15) << i;
    }
}

}  // namespace
