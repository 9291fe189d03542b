// Faces, names, marks, the combo window's pieces, the challenger panel, the
// title logo, the training damage panel and the button pictures.
#include <gtest/gtest.h>

#include <string.h>

#include "EFFECT.h"
#include "Game.h"
#include "PLCNT.h"
#include "SysDir.h"
#include "bg.h"
#include "fixtures/ks_fix_scr.h"
#include "host/ks_system.h"
#include "host/store/ks_buttons.h"
#include "menu.h"
#include "sb_fakes.h"
#include "sc_sub.h"
#include "sel_pl.h"

namespace {

struct Panels : ::testing::Test {
    void SetUp() override { sb_fakes_reset(); }
};

// Texture cell (column, row) of a cell sprite and its screen cell.
struct cell {
    int cx, cy, x, y;
    bool operator==(const cell &o) const { return cx == o.cx && cy == o.cy && x == o.x && y == o.y; }
};
std::ostream &operator<<(std::ostream &o, const cell &c) {
    return o << "(" << c.cx << "," << c.cy << " at " << c.x << "," << c.y << ")";
}
cell cell_of(const sb_draw &d) {
    f32 u = d.v[0].u * 256, v = d.v[0].v * 256;
    return {(int)(u / 8), (int)(v / 8), (int)(d.v[0].x / 8), (int)(d.v[0].y / 8)};
}
int cells_wide(const sb_draw &d) { return (int)((d.v[3].x - d.v[0].x) / 8); }

// ---- Faces, names and marks -------------------------------------------------

TEST_F(Panels, FacesUseTheirTableAndFighterZeroHasItsOwnRightIcon) {
    My_char[0] = 4, My_char[1] = 0;
    Player_Color[0] = 2, Player_Color[1] = 5;
    player_face();
    std::vector<sb_draw> s = sb_draws_of("sprite");
    ASSERT_GE(s.size(), 2u);
    EXPECT_EQ(cell_of(s[0]), (cell{21, 3, 0, 3}));
    EXPECT_EQ(s[0].palette, 13 * 4 + 2);
    EXPECT_EQ(cells_wide(s[0]), 5);
    // Fighter 0 on side 1: entry 20 (16, 21), its colour alone, flipped.
    EXPECT_EQ(s[1].palette, 5);
    EXPECT_FLOAT_EQ(s[1].v[0].x, 43 * 8);
    EXPECT_FLOAT_EQ(s[1].v[0].u * 256, 8 * 21 - 0.5f);
    EXPECT_FLOAT_EQ(s[1].v[3].u * 256, 8 * 16 - 0.5f);
    EXPECT_FLOAT_EQ(s[1].v[0].v * 256, 8 * 21 + 0.5f);
    // The base boxes and the four edge pieces.
    std::vector<sb_draw> p = sb_draws_of("poly");
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].colour, 0x50000000u);
    EXPECT_FLOAT_EQ(p[1].px[0], 348.8f);
    EXPECT_EQ(s.size(), 6u);
    EXPECT_FLOAT_EQ(s[5].v[0].x, 336);
    EXPECT_FLOAT_EQ(s[5].v[0].y, 32);
    EXPECT_FLOAT_EQ(s[5].v[0].u * 256, 7.5f);
}

TEST_F(Panels, FacesSkipTheBaseUnderTheSuperArtShadowAndAllWithoutCockpit) {
    SA_shadow_on = 1;
    player_face();
    EXPECT_TRUE(sb_draws_of("poly").empty());
    EXPECT_FALSE(sb_draws_of("sprite").empty());
    g_sb_draws.clear();
    omop_cockpit = 0;
    player_face();
    player_name();
    EXPECT_TRUE(g_sb_draws.empty());
}

TEST_F(Panels, KeptGradeMarkByPaletteBand) {
    Play_Type = 1;
    Champion = 1;
    struct {
        u16 kept;
        int palette;
    } cases[] = {{0, -1}, {1, 27}, {24, 27}, {25, 28}, {32, 28}};
    for (auto &c : cases) {
        g_sb_draws.clear();
        Keep_Grade[1] = c.kept;
        player_face();
        std::vector<sb_draw> s = sb_draws_of("sprite");
        bool mark = s.size() == 7;
        EXPECT_EQ(mark, c.palette >= 0) << c.kept;
        if (!mark) continue;
        EXPECT_EQ(s[6].palette, c.palette);
        EXPECT_EQ(s[6].page, 2);
        EXPECT_FLOAT_EQ(s[6].v[0].x, 42 * 8);
        EXPECT_FLOAT_EQ(s[6].v[0].y, 8);
        int g = c.kept - 1;
        EXPECT_EQ(cell_of(s[6]).cx, Grade_Pos_TBL[g][0]);
    }
}

TEST_F(Panels, FighterFourteenShowsItsSecondNameWhenTheCountryAsks) {
    My_char[0] = 14, My_char[1] = 3;
    player_name();
    ASSERT_EQ(g_sb_draws.size(), 2u);
    EXPECT_EQ(cell_of(g_sb_draws[0]), (cell{Player_Name_Pos_TBL[14][0], Player_Name_Pos_TBL[14][1], 6, 3}));
    EXPECT_EQ(cell_of(g_sb_draws[1]), (cell{Player_Name_Pos_TBL[3][0], Player_Name_Pos_TBL[3][1], 37, 3}));
    EXPECT_EQ(g_sb_draws[0].page, 1);
    g_sb_draws.clear();
    g_sb_iskarn = 1;
    player_name();
    EXPECT_EQ(cell_of(g_sb_draws[0]), (cell{10, 7, 6, 3}));
    g_sb_draws.clear();
    nw_set(14, 3);
    ASSERT_EQ(g_sb_draws.size(), 2u);
    EXPECT_EQ(cell_of(g_sb_draws[0]), (cell{13, 12, 11, 9}));
    EXPECT_EQ(g_sb_draws[0].page, 4);
    EXPECT_EQ(cells_wide(g_sb_draws[0]), 14);
    EXPECT_FLOAT_EQ(g_sb_draws[1].v[0].x, 8 * 26);
    EXPECT_FLOAT_EQ(g_sb_draws[1].v[3].x, 8 * 26 + 104);
}

TEST_F(Panels, MessagePicturesTakeTheirRowAndPage) {
    ci_set(3, 9);
    ASSERT_EQ(g_sb_draws.size(), 1u);
    EXPECT_EQ(cell_of(g_sb_draws[0]), (cell{0, 0, 8, 9}));
    EXPECT_EQ(cells_wide(g_sb_draws[0]), 32);
    EXPECT_EQ(g_sb_draws[0].page, 3);
    EXPECT_EQ(g_sb_draws[0].palette, 9);
}

// ---- Combo window -----------------------------------------------------------

// (texture cell, screen column) of every piece drawn, with its width.
std::vector<std::vector<int>> pieces(void) {
    std::vector<std::vector<int>> out;
    for (const sb_draw &d : g_sb_draws) {
        cell c = cell_of(d);
        out.push_back({c.cx, c.cy, c.x, cells_wide(d), d.page});
    }
    return out;
}

TEST_F(Panels, ComboCountAndTextGrowWithTheShownCells) {
    using P = std::vector<std::vector<int>>;
    struct {
        u8 pl, kind, x, num, hi, low;
        P want;
    } cases[] = {
        // Side 0, with tens: tens at x from the first frame, units from 2,
        // text (0, 20) from 4.
        {0, 1, 5, 0, 1, 2, {{1, 6, 5, 1, 0}}},
        {0, 1, 5, 1, 1, 2, {{1, 6, 5, 1, 0}}},
        {0, 1, 5, 3, 1, 2, {{1, 6, 5, 1, 0}, {2, 6, 6, 1, 0}}},
        {0, 1, 5, 6, 1, 2, {{1, 6, 5, 1, 0}, {2, 6, 6, 1, 0}, {0, 20, 8, 6, 2}}},
        // Without tens.
        {0, 0, 5, 4, 0, 7, {{7, 6, 6, 1, 0}, {6, 18, 8, 4, 2}}},
        // Side 1: the text's last cells from column num - w.
        {1, 0, 40, 3, 1, 2, {{11, 18, 0, 3, 2}}},
        {1, 0, 40, 12, 1, 2, {{6, 18, 4, 8, 2}, {2, 6, 2, 1, 0}, {1, 6, 1, 1, 0}}},
        {1, 0, 40, 10, 0, 2, {{6, 18, 2, 8, 2}, {2, 6, 0, 1, 0}}},
        // Texts without a count: nothing before the first cell.
        {0, 5, 3, 0, 0, 0, {}},
        {1, 5, 3, 0, 0, 0, {}},
        {0, 5, 3, 5, 0, 0, {{0, 28, 3, 5, 2}}},
        {1, 5, 3, 5, 0, 0, {{3, 28, 0, 5, 2}}},
        {1, 6, 3, 14, 0, 0, {{0, 30, 3, 11, 2}}},
    };
    for (auto &c : cases) {
        g_sb_draws.clear();
        combo_message_set(c.pl, c.kind, c.x, c.num, c.hi, c.low);
        EXPECT_EQ(pieces(), c.want) << "pl " << (int)c.pl << " kind " << (int)c.kind << " num " << (int)c.num;
        for (const sb_draw &d : g_sb_draws) {
            EXPECT_FLOAT_EQ(d.v[0].y, 56);
            EXPECT_FLOAT_EQ(d.v[3].y, 72);
            EXPECT_EQ(d.palette, 8);
        }
    }
}

TEST_F(Panels, ComboPointsDigitsZerosAndSuffix) {
    // 3,4,5,6 hundreds..hundred-thousands: shown as 6543 followed by 00.
    s8 pts[4] = {3, 4, 5, 6};
    combo_pts_set(0, 10, 20, pts, 3);
    std::vector<sb_draw> &d = g_sb_draws;
    ASSERT_EQ(d.size(), 8u);
    for (int j = 0; j < 4; j++) EXPECT_EQ(cell_of(d[j]), (cell{6 - j, 6, 10 + j, 10}));
    EXPECT_FLOAT_EQ(d[4].v[0].x, 8 * 14);
    EXPECT_FLOAT_EQ(d[4].v[0].y, 80);
    EXPECT_FLOAT_EQ(d[4].v[3].y, 96);
    EXPECT_FLOAT_EQ(d[5].v[0].x, 8 * 15);
    EXPECT_EQ(cell_of(d[6]), (cell{6, 13, 16, 11}));
    EXPECT_EQ(cell_of(d[7]), (cell{7, 13, 17, 11}));
    // Partly shown: only while num reaches each cell.
    g_sb_draws.clear();
    combo_pts_set(0, 10, 4, pts, 3);
    EXPECT_EQ(g_sb_draws.size(), 5u);
    // Side 1 grows to the left: suffix, zeros, then pts[0] outwards.
    g_sb_draws.clear();
    combo_pts_set(1, 30, 6, pts, 3);
    ASSERT_EQ(d.size(), 8u);
    EXPECT_EQ(cell_of(d[0]), (cell{7, 13, 30, 11}));
    EXPECT_EQ(cell_of(d[1]), (cell{6, 13, 29, 11}));
    EXPECT_FLOAT_EQ(d[2].v[0].x, 8 * 30 - 16);
    EXPECT_FLOAT_EQ(d[3].v[0].x, 8 * 30 - 24);
    for (int j = 0; j < 4; j++) EXPECT_EQ(cell_of(d[4 + j]), (cell{3 + j, 6, 26 - j, 10}));
    g_sb_draws.clear();
    combo_pts_set(1, 30, 4, pts, -1);
    EXPECT_EQ(g_sb_draws.size(), 4u);
}

// What each count of cells shows while the points come in: side 0 a digit
// per count from the first, then the zeros and the suffix; side 1 the suffix
// and the zeros first, then the digits j below the count and at most the
// last index.
TEST_F(Panels, ComboPointsRevealByCount) {
    s8 pts[6] = {3, 4, 5, 6, 7, 8};
    // A piece: "d<value>@<column>" (the zeros are the 0 glyph too) or
    // "s<cell x>@<column>".
    auto pieces = [] {
        std::string out;
        for (const sb_draw &d : g_sb_draws) {
            cell c = cell_of(d);
            out += (out.empty() ? "" : " ") + std::string(c.y == 11 ? "s" : "d") + std::to_string(c.cx) + "@" +
                   std::to_string(c.x);
        }
        return out;
    };
    struct {
        u8 pl, num;
        s8 digit;
        const char *want;
    } cases[] = {
        {0, 0, 3, "d6@10"},
        {0, 2, 3, "d6@10 d5@11 d4@12"},
        {0, 5, 3, "d6@10 d5@11 d4@12 d3@13 d0@14 d0@15"},
        {1, 0, 3, ""},
        {1, 2, 3, "s7@30 s6@29"},
        {1, 5, 5, "s7@30 s6@29 d0@28 d0@27 d3@26 d4@25 d5@24 d6@23 d7@22"},
        {1, 6, 5, "s7@30 s6@29 d0@28 d0@27 d3@26 d4@25 d5@24 d6@23 d7@22 d8@21"},
    };
    for (auto &c : cases) {
        g_sb_draws.clear();
        combo_pts_set(c.pl, c.pl == 0 ? 10 : 30, c.num, pts, c.digit);
        EXPECT_EQ(pieces(), c.want) << "pl " << (int)c.pl << " num " << (int)c.num << " digit " << (int)c.digit;
    }
}

// ---- Challenger panel and title logo -------------------------------------------

TEST_F(Panels, ChallengerPanelOpensAndItsWipeEndsOnTheEighthCall) {
    hnc_set(3, 6);
    ASSERT_EQ(g_sb_draws.size(), 2u);
    EXPECT_FLOAT_EQ(g_sb_draws[0].v[0].x, 160);
    EXPECT_FLOAT_EQ(g_sb_draws[0].v[3].x, 184);
    EXPECT_FLOAT_EQ(g_sb_draws[1].v[3].x, 208);
    EXPECT_FLOAT_EQ(g_sb_draws[1].v[0].v * 256, 96.5f);
    g_sb_draws.clear();
    hnc_wipeinit(6);
    EXPECT_EQ(g_sb_draws.size(), 52u);
    // The right half's pieces sit 184 to the right and read 24 texels lower.
    EXPECT_FLOAT_EQ(g_sb_draws[26 + 5].v[0].x - g_sb_draws[5].v[0].x, 184);
    EXPECT_FLOAT_EQ((g_sb_draws[26 + 5].v[0].v - g_sb_draws[5].v[0].v) * 256, 24);
    EXPECT_FLOAT_EQ(g_sb_draws[5].v[0].y, g_sb_draws[5].v[0].v * 256 + 16);
    for (int call = 1; call <= 8; call++) {
        g_sb_draws.clear();
        if (call == 3) No_Trans = 1;
        EXPECT_EQ(hnc_wipeout(6), call == 8 ? 1 : 0) << call;
        No_Trans = 0;
        if (call == 1) {
            ASSERT_EQ(g_sb_draws.size(), 48u);
            // First strip: top edge 8 wide ending at x 8, bottom 16 further right.
            EXPECT_FLOAT_EQ(g_sb_draws[0].v[0].x, 0);
            EXPECT_FLOAT_EQ(g_sb_draws[0].v[2].x, 8);
            EXPECT_FLOAT_EQ(g_sb_draws[0].v[3].x, 24);
            EXPECT_FLOAT_EQ(g_sb_draws[0].v[3].y, 112);
            // The first seam piece: its left edge on x 184 from 88 to 100,
            // its bottom edge from 192 to 200 (top left, bottom left, top
            // right, bottom right).
            const Polygon *q = g_sb_draws[46].v;
            EXPECT_FLOAT_EQ(q[0].y, 88);
            EXPECT_FLOAT_EQ(q[1].y, 100);
            EXPECT_FLOAT_EQ(q[2].x, 200);
            EXPECT_FLOAT_EQ(q[3].x, 192);
            EXPECT_FLOAT_EQ(q[1].v * 256, 108);
        }
    }
}

TEST_F(Panels, AuthoredPanelPiecesCoverTheLeftHalf) {
    // Every corner inside x 0-184, y 72-96, every texel centre inside a piece.
    for (int r = 0; r < 26; r++)
        for (int i = 0; i < 4; i++) {
            EXPECT_GE(hnc_wipe_tbl1[r][i * 2], 0);
            EXPECT_LE(hnc_wipe_tbl1[r][i * 2], 184);
            EXPECT_GE(hnc_wipe_tbl1[r][i * 2 + 1], 72);
            EXPECT_LE(hnc_wipe_tbl1[r][i * 2 + 1], 96);
        }
    auto inside = [](const s16 *q, f32 x, f32 y) {
        // Corners top left, bottom left, top right, bottom right: walk them
        // round as TL, TR, BR, BL; inside when left of no edge.
        int order[4] = {0, 2, 3, 1};
        bool pos = false, neg = false;
        for (int k = 0; k < 4; k++) {
            const s16 *a = q + order[k] * 2, *b = q + order[(k + 1) % 4] * 2;
            f32 cr = (b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0]);
            if (cr > 0) pos = true;
            if (cr < 0) neg = true;
        }
        return !(pos && neg);
    };
    for (int y = 72; y < 96; y++)
        for (int x = 0; x < 184; x++) {
            bool covered = false;
            for (int r = 0; r < 26 && !covered; r++) covered = inside(hnc_wipe_tbl1[r], x + 0.5f, y + 0.5f);
            EXPECT_TRUE(covered) << x << "," << y;
        }
}

TEST_F(Panels, LogoStripsAreEmptyAtBothEndsOfTheAnimation) {
    g_sb_file = ks_fix_scr_file();
    Scrscreen_Init();
    for (u16 step : {0, 16, 4, 12}) {
        g_sb_draws.clear();
        KSE_logo(step);
        std::vector<sb_draw> q = sb_draws_of("quad");
        ASSERT_EQ(q.size(), 22u) << step;
        for (const sb_draw &d : q) {
            // Across the 45-degree strip: the distance of its two edge lines.
            f32 w = (d.sprite.v[2].x - d.sprite.v[2].y) - (d.sprite.v[0].x - d.sprite.v[0].y);
            EXPECT_FLOAT_EQ(d.sprite.v[1].x - d.sprite.v[1].y, d.sprite.v[0].x - d.sprite.v[0].y);
            EXPECT_FLOAT_EQ(w, step == 0 || step == 16 ? 0 : 4) << step;
            EXPECT_FLOAT_EQ(d.sprite.t[0].t * 256, d.sprite.v[0].y + 112);
            EXPECT_EQ(d.colour, 0xFFFFFFFFu);
        }
    }
}

// ---- Training panel ----------------------------------------------------------

TEST_F(Panels, TrainingRecordsCapAndRestartOnChip) {
    Training_ID = 0;
    Training_Disp_Work_Clear();
    EXPECT_EQ(tr_data[1].frash_switch, 2);
    for (s16 d : {30, 40, 50}) Training_Damage_Set(d, 123, 0);
    EXPECT_EQ(tr_data[1].damage, 50);
    EXPECT_EQ(tr_data[1].disp_total_damage, 120);
    Training_Damage_Set(7, 0, 1);
    EXPECT_EQ(tr_data[1].damage, 7);
    EXPECT_EQ(tr_data[1].disp_total_damage, 7);
    EXPECT_EQ(tr_data[1].total_damage, 0);
    Training_Damage_Set(1200, 0, 0);
    EXPECT_EQ(tr_data[1].damage, 999);
    EXPECT_EQ(tr_data[1].disp_total_damage, 999);
    Training_Damage_Set(10, 0, 0);
    EXPECT_EQ(tr_data[1].total_damage, 1210);
    EXPECT_EQ(tr_data[1].disp_total_damage, 999);
    Training_Damage_Set(0, 0, 0);
    EXPECT_EQ(tr_data[1].damage, 10);
    EXPECT_EQ(tr_data[0].damage, 0);
}

TEST_F(Panels, TrainingPanelSitsOppositeThePlayerWithShadows) {
    struct {
        u8 id;
        f32 x;
    } cases[] = {{1, 8}, {0, 208}};
    for (auto &c : cases) {
        g_sb_draws.clear();
        Training_ID = c.id;
        Training_Disp_Work_Clear();
        tr_data[c.id ^ 1].damage = 5;
        Training_Data_Disp();
        // Label, shadow, value units, shadow (damage 5: one digit each).
        ASSERT_GE(g_sb_draws.size(), 4u);
        EXPECT_FLOAT_EQ(g_sb_draws[0].v[0].x, c.x);
        EXPECT_FLOAT_EQ(g_sb_draws[0].v[0].y, 48);
        EXPECT_FLOAT_EQ(g_sb_draws[1].v[0].x, c.x + 1);
        EXPECT_FLOAT_EQ(g_sb_draws[1].v[0].z, 16);
        EXPECT_EQ(g_sb_draws[1].v[0].col, 0xFF000000u);
        EXPECT_FLOAT_EQ(g_sb_draws[2].v[0].x, c.x + 158);
        EXPECT_EQ(g_sb_draws[2].v[0].col, 0xB8FFFFFFu);
        EXPECT_FLOAT_EQ(g_sb_draws[3].v[0].x, c.x + 159);
    }
    g_sb_draws.clear();
    sa_pa_flag = 1;
    Training_Data_Disp();
    EXPECT_FLOAT_EQ(g_sb_draws[1].v[0].z, 30);
    g_sb_draws.clear();
    Disp_Attack_Data = 0;
    Training_Data_Disp();
    EXPECT_TRUE(g_sb_draws.empty());
}

TEST_F(Panels, NewLongestComboFlashesEveryTwoFrames) {
    Training_ID = 0;
    Training_Disp_Work_Clear();
    tr_data[1].max_hitcombo = 7;
    tr_data[1].new_max_flag = 4;
    std::vector<u32> looks;
    for (int f = 0; f < 10; f++) {
        g_sb_draws.clear();
        Training_Data_Disp();
        // The longest-combo value is the last quad but its shadow.
        const sb_draw &v = g_sb_draws[g_sb_draws.size() - 2];
        looks.push_back(v.v[0].col);
    }
    u32 W = 0xB8FFFFFF, Y = 0xB8FFFF00, H = 0xFFFFFFFF;
    // Each toggle switches between the normal and the highlighted phase
    // (white on its first frame, yellow after), two frames a phase.
    EXPECT_EQ(looks, (std::vector<u32>{W, H, Y, Y, W, H, Y, Y, W, W}));
    EXPECT_EQ(tr_data[1].new_max_flag, 0);
}

// ---- Button pictures ---------------------------------------------------------

TEST_F(Panels, ImmediateButtonPictureUsesSmoothFilterAndItsDepth) {
    g_sb_file = ks_fix_scr_file();
    Scrscreen_Init();
    g_sb_draws.clear();
    dispButtonImage2(178, 91, 200, 19, 15, 5, 4);
    std::vector<sb_draw> q = sb_draws_of("quad");
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].filter, 1);
    EXPECT_FLOAT_EQ(q[0].sprite.v[0].z, -1);
    EXPECT_EQ(q[0].colour, 0xFAFFFFFFu);
    EXPECT_FLOAT_EQ(q[0].sprite.v[3].x, 197);
    EXPECT_FLOAT_EQ(q[0].sprite.v[3].y, 106);
    EXPECT_EQ(q[0].stage & 0xFFFF, ppgGetUsingTextureHandle(&ppgScrTex, 5));
    EXPECT_NE(q[0].stage >> 16, 0u);
    g_sb_draws.clear();
    dispButtonImage2(178, 91, 1, 19, 15, 0, 4);
    EXPECT_FLOAT_EQ(g_sb_draws[0].sprite.v[0].z, 1);
}

TEST_F(Panels, QueuedButtonPictureTakesTheStartUpColour) {
    xb_SetScreenShotColor(0x123456);
    dispButtonImage(10, 20, 3, 32, 16, 55, 2);
    std::vector<sb_draw> q = sb_draws_of("queue");
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].colour, 0xC8123456u);
    EXPECT_FLOAT_EQ(q[0].sprite.v[0].x, 1010);
    EXPECT_FLOAT_EQ(q[0].sprite.v[3].y, 2004);
    EXPECT_FLOAT_EQ(q[0].sprite.t[0].s, 0.5f);
    EXPECT_FLOAT_EQ(q[0].sprite.t[3].t, 0.5f);
}

TEST_F(Panels, SaveLoadTitleDrawsThreeStripsOfPageSix) {
    g_sb_file = ks_fix_scr_file();
    Scrscreen_Init();
    g_sb_draws.clear();
    WORK wk;
    memset(&wk, 0, sizeof wk);
    wk.my_clear_level = 55;
    dispSaveLoadTitle(&wk);
    std::vector<sb_draw> q = sb_draws_of("quad");
    ASSERT_EQ(q.size(), 3u);
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(q[k].colour, 0xC8FFFFFFu);
        EXPECT_FLOAT_EQ(q[k].sprite.v[0].x, 1000 - 192 + 128 * k);
        EXPECT_FLOAT_EQ(q[k].sprite.t[0].t * 128, 36 * k + 0.5f);
        EXPECT_EQ(q[k].stage & 0xFFFF, ppgGetUsingTextureHandle(&ppgScrTex, 6));
    }
}

}  // namespace
