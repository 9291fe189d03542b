// Element pieces on a struck fighter: flames, a spark, ice, on fighter 0's
// placement rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "PAUSE.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "effe2.h"
#include "fight_obj_fakes.h"

// Fighter 0's body boxes: 1 and 2 with a body, 3 without.
static UNK_1 s_boxes = {{{0, 8, 0, 8}, {-20, 40, 0, 90}, {-10, 20, 40, 20}, {5, 0, 10, 10}}};

enum { FIRE = 1, SPARK = 2, ICE = 3 };

class Elements : public ::testing::Test {
  protected:
    WORK *pl = &plw[0].wu;
    void SetUp() override {
        fo_reset();
        pl->h_bod = &s_boxes;
        pl->xyz[1].disp.pos = 0;
        pl->dm_count_up = 1;
    }
    // A hit of `element` in pose `data`; the pieces it made, in slot order.
    std::vector<WORK *> hit(s16 element, s16 data) {
        pl->dm_attribute = element;
        pl->pat_status = (u8)data;
        int before = hf_count(142);
        EXPECT_EQ(setup_accessories(&plw[0], data), 0);
        std::vector<WORK *> made;
        for (int i = before; i < hf_count(142); i++) made.push_back(&fo_find(142, i)->wu);
        return made;
    }
    int live(void) {
        int n = 0;
        for (int i = 0; i < hf_count(142); i++)
            if (fo_find(142, i)->wu.routine_no[0] < 2) n++;
        return n;
    }
    static bool called(const std::string &s) {
        return std::find(ef_calls.begin(), ef_calls.end(), s) != ef_calls.end();
    }
};

// The placement rows are our own apart from fighter 0's telling rows and the
// spark row every fighter shares; flames only ever play animations 17, 18,
// 57 and 58, ice 14, 15, 16 and 53, and every row's box is one of the four.
TEST(ElementTables, TellingRowsAndTheAnimationsInUse) {
    const s16 fs[4][4] = {{1, -32, -16, 18}, {1, 16, 16, 57}, {3, 16, 24, 18}, {3, -16, 16, 18}};
    const s16 zs[4][4] = {{1, -32, -16, 14}, {1, 16, -16, 53}, {3, 16, 24, 15}, {3, -16, 16, 16}};
    const s16 fa[4][4] = {{1, 0, 0, 17}, {1, -20, -32, 18}, {1, 12, -32, 58}, {0, 0, 0, 0}};
    for (int r = 0; r < 4; r++)
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(flames_stand[0][r][i], fs[r][i]) << r << " " << i;
            EXPECT_EQ(freeze_stand[0][r][i], zs[r][i]) << r << " " << i;
            EXPECT_EQ(flames_ariel[0][r][i], fa[r][i]) << r << " " << i;
        }
    auto in = [](s16 a, std::initializer_list<s16> set) { return std::find(set.begin(), set.end(), a) != set.end(); };
    for (int f = 0; f < 20; f++) {
        const s16 spark[4] = {2, 5, 1, 23};
        for (int i = 0; i < 4; i++) EXPECT_EQ(thunder_set_pos_SKB[f][i], spark[i]) << f;
        for (int r = 0; r < 4; r++) {
            for (auto *t : {&flames_stand, &flames_crunch, &flames_ariel}) {
                EXPECT_TRUE(in((*t)[f][r][3], {0, 17, 18, 57, 58})) << f << " " << r;
                EXPECT_TRUE((*t)[f][r][0] >= 0 && (*t)[f][r][0] <= 3) << f << " " << r;
            }
            for (auto *t : {&freeze_stand, &freeze_crunch, &freeze_set_pos_B}) {
                EXPECT_TRUE(in((*t)[f][r][3], {0, 14, 15, 16, 53})) << f << " " << r;
                EXPECT_TRUE((*t)[f][r][0] >= 0 && (*t)[f][r][0] <= 3) << f << " " << r;
            }
        }
    }
}

TEST_F(Elements, FireStandingBurnsAtTheBoxCentres) {
    struct Facing {
        s8 rl;
        s16 x0, x1;
    } facings[] = {{0, 200 - 32, 200 + 16}, {1, 200 + 32, 200 - 16}};
    for (const Facing &f : facings) {
        SetUp();
        pl->rl_flag = f.rl;
        pl->position_z = 30;
        std::vector<WORK *> flames = hit(FIRE, 0);
        ASSERT_EQ(flames.size(), 2u);  // box 3's rows make none
        hf_pass(3);
        const s16 x[2] = {f.x0, f.x1}, y[2] = {29, 61}, set[2] = {5, 4};
        for (int i = 0; i < 2; i++) {
            WORK *p = flames[i];
            EXPECT_EQ(p->position_x, x[i]) << (int)f.rl << " " << i;
            EXPECT_EQ(p->position_y, y[i]) << i;
            EXPECT_EQ(p->position_z, 29);
            EXPECT_EQ(p->charset_id, set[i]);
            EXPECT_EQ(p->disp_flag, 2);  // flames blink
            EXPECT_EQ(p->rl_flag, f.rl ^ 1);
            EXPECT_EQ(p->my_col_code, 0x2020);
            EXPECT_EQ(((WORK_Other *)p)->master_player, 0);
        }
        EXPECT_EQ(std::count(ef_draws.begin(), ef_draws.end(), "draw8 0"), 1);
    }
}

TEST_F(Elements, PiecesByElementAndPose) {
    struct Case {
        s16 element, data;
        size_t pieces;
        s16 anim;  // of the first piece
        s8 disp;
    } cases[] = {
        {FIRE, 20, 3, 17, 2},  // in the air
        {FIRE, 32, 2, 18, 2},  // crouching: the standing rows
        {SPARK, 0, 1, 23, 1},  {SPARK, 20, 1, 23, 1},
        {ICE, 0, 2, 14, 1},    {ICE, 20, 3, 14, 1},
    };
    for (const Case &c : cases) {
        SetUp();
        if (c.data == 20) pl->xyz[1].disp.pos = 40;
        std::vector<WORK *> made = hit(c.element, c.data);
        ASSERT_EQ(made.size(), c.pieces) << c.element << " " << c.data;
        ef_calls.clear();
        hf_pass(3);
        EXPECT_TRUE(called("anim 0 " + std::to_string(c.anim))) << c.element << " " << c.data;
        EXPECT_EQ(made[0]->disp_flag, c.disp);
        if (c.element != FIRE) {
            EXPECT_EQ(made[0]->charset_id, 0);
        }
    }
    // An effect's work makes none.
    SetUp();
    s16 e = ef_make(3, 13);
    EXPECT_EQ(setup_accessories((PLW *)EFFECT_SLOT(e), 0), -1);
    EXPECT_EQ(hf_count(142), 0);
}

TEST_F(Elements, AnotherHitReplacesOrEndsTheOldPieces) {
    ef_anims[14] = ef_anims[53] = {{100, 0, 0}};  // the ice lasts
    std::vector<WORK *> old = hit(FIRE, 0);
    hf_pass(3);
    for (WORK *p : old) p->cg_wca_ix = 3;  // their animations have an ending
    // A second fire hit: the old flames go at once, without their ending.
    pl->dm_count_up = 2;
    std::vector<WORK *> fresh = hit(FIRE, 0);
    ef_calls.clear();
    hf_pass(3);
    EXPECT_FALSE(called("char_move_wca"));
    for (WORK *p : old) {
        EXPECT_EQ(p->routine_no[0], 2);
        EXPECT_EQ(p->disp_flag, 0);
    }
    EXPECT_EQ(live(), 2);
    // A freezing hit while burning: the flames play out, the ice comes.
    for (WORK *p : fresh) p->cg_wca_ix = 3;
    pl->dm_count_up = 3;
    std::vector<WORK *> ice = hit(ICE, 0);
    ef_calls.clear();
    hf_pass(3);
    EXPECT_TRUE(called("char_move_wca"));
    for (WORK *p : fresh) {
        EXPECT_EQ(p->routine_no[1], 1);
        EXPECT_NE(p->disp_flag, 0);
    }
    EXPECT_EQ(live(), 4);
    for (int i = 0; i < 10; i++) hf_pass(3);
    EXPECT_EQ(live(), 2);
    EXPECT_EQ(fo_find(142)->wu.dm_attribute, ICE);
}

TEST_F(Elements, LeavingThePoseEndsThem) {
    // Standing: the fighter's frame marker leaves 0. Without an ending entry
    // a piece ends at once; with one it plays it and then goes.
    std::vector<WORK *> flames = hit(FIRE, 0);
    hf_pass(3);
    flames[1]->cg_wca_ix = 2;
    pl->cg_type = 3;
    ef_calls.clear();
    hf_pass(3);
    EXPECT_EQ(flames[0]->routine_no[0], 2);
    EXPECT_EQ(flames[1]->routine_no[1], 1);
    EXPECT_TRUE(called("char_move_wca"));
    for (int i = 0; i < 10; i++) hf_pass(3);
    EXPECT_EQ(hf_count(142), 0);

    // In the air: they follow while the fighter is above the ground.
    SetUp();
    pl->xyz[1].disp.pos = 40;
    pl->position_y = 40;
    std::vector<WORK *> air = hit(ICE, 20);
    hf_pass(3);
    pl->xyz[1].disp.pos = pl->position_y = 10;
    hf_pass(3);
    EXPECT_EQ(air[0]->position_y, 10 + 45);
    pl->xyz[1].disp.pos = 0;
    hf_pass(3);
    EXPECT_EQ(air[0]->routine_no[0], 2);
}

TEST_F(Elements, FrozenTheyStayDrawnInPlace) {
    std::vector<WORK *> flames = hit(FIRE, 0);
    hf_pass(3);
    int steps = ef_steps[0];
    Game_pause = 129;
    ef_draws.clear();
    for (int i = 0; i < 3; i++) hf_pass(3);
    Game_pause = 0;
    EXPECT_EQ(ef_steps[0], steps);
    EXPECT_EQ(std::count(ef_draws.begin(), ef_draws.end(), "draw8 0"), 3);
    EXPECT_EQ(flames[0]->position_x, 200 + 32);
    // A kill request ends them.
    Suicide[0] = 1;
    hf_pass(3);
    EXPECT_EQ(flames[0]->routine_no[0], 2);
    EXPECT_EQ(flames[0]->disp_flag, 0);
}

TEST_F(Elements, TheirAnimationsEndThem) {
    // Marker 1 starts the ending (the piece stays where it was); the end of
    // the animation frees it.
    ef_anims[57] = {{2, 0, 0}, {2, 0, 1}, {2, 0, 0}};
    std::vector<WORK *> flames = hit(FIRE, 0);
    hf_pass(3);
    hf_pass(3);
    hf_pass(3);  // marker 1
    EXPECT_EQ(flames[1]->routine_no[1], 1);
    s16 x = flames[1]->position_x;
    pl->xyz[0].disp.pos = pl->position_x = 100;
    for (int i = 0; i < 4; i++) hf_pass(3);
    EXPECT_EQ(flames[1]->position_x, x);
    EXPECT_EQ(flames[1]->routine_no[0], 2);
    // The other flame's eight frames end it too.
    hf_pass(3);
    EXPECT_EQ(flames[0]->routine_no[0], 1);
    hf_pass(3);
    EXPECT_EQ(flames[0]->routine_no[0], 2);
    // Frozen by either flag, the ending holds, still drawn.
    for (int flag = 0; flag < 2; flag++) {
        SetUp();
        ef_anims[57] = {{2, 0, 0}, {2, 0, 1}, {2, 0, 0}};
        flames = hit(FIRE, 0);
        for (int i = 0; i < 3; i++) hf_pass(3);
        ASSERT_EQ(flames[1]->routine_no[1], 1);
        s16 e = flames[1]->myself;
        int steps = ef_steps[e];
        ef_draws.clear();
        if (flag) EXE_flag = 1;
        else Game_pause = 1;
        hf_pass(3);
        EXE_flag = 0;
        Game_pause = 0;
        EXPECT_EQ(ef_steps[e], steps) << flag;
        EXPECT_EQ(std::count(ef_draws.begin(), ef_draws.end(), "draw8 " + std::to_string(e)), 1) << flag;
        hf_pass(3);
        EXPECT_EQ(ef_steps[e], steps + 1) << flag;
    }
}

TEST_F(Elements, AFullPoolLeavesTheOtherPieces) {
    while (frwctr > 1) ef_make(7, 999);
    std::vector<WORK *> flames = hit(FIRE, 20);
    EXPECT_EQ(flames.size(), 1u);
    EXPECT_EQ(effect_E2_init(&plw[0], flames_ariel[0][0], 32, 1), -1);
}
