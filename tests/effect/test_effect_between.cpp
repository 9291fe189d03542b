// The slot objects of the screens between fights: busts, plates, boxes and
// score rows steered through the order arrays.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>

#include "Game.h"
#include "Manage.h"
#include "SYS_sub.h"
#include "Win.h"
#include "bg.h"
#include "between_fakes.h"
#include "eff57.h"
#include "eff61.h"
#include "eff66.h"
#include "eff69.h"
#include "eff75.h"
#include "eff76.h"
#include "eff98.h"
#include "effk6.h"
#include "host/ks_system.h"
#include "sel_pl.h"

namespace {

int count_id(int id) {
    int n = 0;
    for (int i = 0; i < 128; i++) {
        WORK *w = EFFECT_SLOT(i);
        if (w->be_flag && w->id == id) n++;
    }
    return n;
}
WORK *first_id(int id) {
    for (int i = 0; i < 128; i++) {
        WORK *w = EFFECT_SLOT(i);
        if (w->be_flag && w->id == id) return w;
    }
    return nullptr;
}

class SlotObjects : public ::testing::Test {
  protected:
    void SetUp() override {
        bf_reset();
        for (int l = 0; l < 4; l++) {
            bg_w.bgw[l].wxy[0].disp.pos = (s16)(500 + 100 * l);
            bg_w.bgw[l].wxy[1].disp.pos = (s16)(4 * l);
            bg_w.bgw[l].xy[0].disp.pos = bg_w.bgw[l].wxy[0].disp.pos;
        }
    }
    // Creates slot `slot` with its order, delay and direction, and runs the
    // idle frame in which it takes the order up.
    WORK *make(s16 slot, u8 order, u8 timer, u8 dir = 0) {
        Order[slot] = order;
        Order_Timer[slot] = timer;
        Order_Dir[slot] = dir;
        EXPECT_EQ(effect_76_init(slot), 0) << slot;
        mf_frame();
        return first_id(76);
    }
    // x drawn while shown, one entry per pass (-9999 when hidden or absent).
    std::vector<int> xs(int frames, int slot = 0) {
        std::vector<int> out;
        for (int f = 0; f < frames; f++) {
            mf_frame();
            const ef_draw_rec *r = mf_drawn(slot);
            out.push_back(r && r->disp ? r->x : -9999);
        }
        return out;
    }
};

TEST_F(SlotObjects, SampledTableEntries) {
    EXPECT_EQ(Victory_Color_Data[1], 53);
    EXPECT_EQ(Victory_Color_Data[18], 49);
    EXPECT_EQ(Width_Data_76[0], 80);
    EXPECT_EQ(Width_Data_76[25], 208);
    for (int s = 0; s < 17; s++) EXPECT_EQ(Width_Data_76_ext[s], 64);
    EXPECT_EQ(Bust_Pos_Data_76[5][0], 152);
    EXPECT_EQ(Bust_Pos_Data_76[15][0], 96);
    EXPECT_EQ(Bust_Pos_Data_76[19][0], 96);
    for (int slot = 59; slot <= 62; slot++)
        for (int k = 0; k < 3; k++) EXPECT_EQ(Pos_Data_76[slot - 43][k], 0) << slot;
    EXPECT_EQ(Pos_Data_76[66 - 43][0], -400);
    EXPECT_EQ(Pos_Data_76[63 - 43][2], 66);
    EXPECT_EQ(Pos_Cont_Data_76[4][0], 176);
    EXPECT_EQ(Compute_Pos_Data_76[1][5][0], 160);
    EXPECT_EQ(Compute_Pos_Data_76[0][3][1], 104);
    EXPECT_EQ(effect_76_init(42), -1);
    EXPECT_EQ(effect_76_init(86), -1);
}

TEST_F(SlotObjects, Slot45SlidesInOrStandsByItsDirection) {
    make(45, 1, 1, 4);
    std::vector<int> x = xs(25);
    EXPECT_EQ(x[0], 500 + 360);
    for (int m = 1; m <= 20; m++) EXPECT_EQ(x[m], 500 + 360 - 16 * m) << m;
    EXPECT_EQ(x[21], 500 + 32);
    EXPECT_EQ(x[24], 500 + 32);
    EXPECT_EQ(Order[45], 0);
    const ef_draw_rec *r = mf_drawn(0);
    EXPECT_EQ(r->y, 20);
    EXPECT_EQ(r->z, 70);
    EXPECT_EQ(r->clear, 128);
    EXPECT_EQ(r->col, 511);

    SetUp();
    make(45, 1, 1, 0);
    x = xs(3);
    EXPECT_EQ(x[1], 500 - 32);
    EXPECT_EQ(x[2], 500 - 32);
}

TEST_F(SlotObjects, TheWinnersBustSlidesOnePixelAFrameOntoItsPlace) {
    My_char[1] = 5;
    Winner_id = 1;
    make(55, 1, 1);
    std::vector<int> x = xs(52);
    int place = 500 + 152;
    EXPECT_EQ(x[0], place - 48);
    for (int m = 1; m <= 48; m++) EXPECT_EQ(x[m], place - 48 + m) << m;
    EXPECT_EQ(x[51], place);
    EXPECT_EQ(mf_drawn(0)->z, 72);
    EXPECT_EQ(mf_drawn(0)->col, 144);
}

TEST_F(SlotObjects, BossSpeechBustsStandBesideTheirBalloons) {
    make(67, 1, 1, 8);
    Order[68] = 1;
    Order_Timer[68] = 1;
    Order_Dir[68] = 4;
    ASSERT_EQ(effect_76_init(68), 0);
    EXPECT_EQ(count_id(106), 2) << "one balloon each";
    for (int f = 0; f < 3; f++) mf_frame();
    std::vector<int> at;
    for (int i = 0; i < 128; i++) {
        WORK *w = EFFECT_SLOT(i);
        if (w->be_flag && w->id == 76) at.push_back(w->dir_old * 10000 + w->xyz[0].disp.pos);
    }
    std::sort(at.begin(), at.end());
    EXPECT_EQ(at, (std::vector<int>{670000 + 500 - 64, 680000 + 500 + 64}));
}

TEST_F(SlotObjects, ScoreRowsSlideFromFourHundredSixteenRightAndStopOnTheirRow) {
    for (int perfect : {0, 1}) {
        SetUp();
        Perfect_Flag = (s8)perfect;
        base_y_pos = 40;
        WORK *w = make(77, 1, 1, 5);
        int target = 600 + Compute_Pos_Data_76[perfect][5][0];
        mf_frame();
        EXPECT_EQ(mf_drawn(0)->x, target + 416);
        EXPECT_EQ(mf_drawn(0)->y, 40 + 4 + 72);
        EXPECT_EQ(mf_drawn(0)->z, 7);
        EXPECT_EQ(w->my_col_code, 8274);
        s32 x = (target + 416) << 16, speed = -0x18000;
        int moves = 0;
        while (x > (target << 16)) {
            x += speed;
            speed -= 0x28000;
            moves++;
        }
        std::vector<int> got = xs(moves + 2);
        for (int m = 0; m < moves - 1; m++) EXPECT_GT(got[m], target) << m;
        EXPECT_EQ(got[moves - 1], target);
        EXPECT_EQ(got[moves + 1], target);
        EXPECT_EQ(Order[77], 0);
    }
}

TEST_F(SlotObjects, RankingBustSlidesTenPixelsAFrameAndBadRowsStayHidden) {
    Ranking_Data[3].player = 5;
    make(85, 1, 1, 3);
    std::vector<int> x = xs(45);
    int target = 500 + 152;
    EXPECT_EQ(x[0], target + 384);
    for (int m = 1; m < 38; m++) EXPECT_EQ(x[m], target + 384 - 10 * m) << m;
    EXPECT_EQ(x[44], target);
    EXPECT_EQ(mf_drawn(0)->y, 16 - 32);
    EXPECT_EQ(mf_drawn(0)->z, 79);

    // Told to appear instead of sliding in: it stands 48 pixels left of its
    // target.
    SetUp();
    Ranking_Data[3].player = 5;
    make(85, 3, 1, 3);
    x = xs(3);
    EXPECT_EQ(x.back(), target - 48);

    // A fighter outside 0-19 in the saved row, or a row past the table.
    for (int bad : {0, 1}) {
        SetUp();
        Ranking_Data[3].player = 300;
        make(85, 1, 1, bad ? 40 : 3);
        std::vector<int> v = xs(60);
        EXPECT_EQ(std::count(v.begin(), v.end(), -9999), 60) << bad;
    }
}

// The covers of the versus screen sit on the champion's name: 24 pixels
// toward the middle from its cover place on layer 2 (slot 73 one pixel left
// of that and 2 up), fighter 14's second name in Country 2 to 4.
TEST_F(SlotObjects, VersusCoversSitOnTheChampionsName) {
    struct {
        s16 slot;
        int champion, fighter, country, index, dx, dy, z;
    } rows[] = {
        {72, 0, 5, 1, 5, 24, 0, 70},
        {72, 1, 5, 1, 5, -24, 0, 70},
        {73, 0, 5, 1, 5, 24 - 1, -2, 69},
        {73, 1, 14, 3, 14 + 9, -24 - 1, -2, 69},
    };
    for (auto r : rows) {
        SCOPED_TRACE(std::to_string(r.slot) + " champion " + std::to_string(r.champion));
        SetUp();
        Champion = (s8)r.champion;
        My_char[r.champion] = (u8)r.fighter;
        Country = (u8)r.country;
        WORK *w = make(r.slot, 3, 1);
        const s16 *p = Name_Cover_Pos_Data[r.champion][1][r.index];
        EXPECT_EQ(w->xyz[0].disp.pos, 700 + p[0] + r.dx);
        EXPECT_EQ(w->xyz[1].disp.pos, 8 + p[1] + r.dy);
        EXPECT_EQ(w->my_priority, r.z);
    }
    Country = 4;
}

TEST_F(SlotObjects, VictoryColoursAndTheSecondNamePicture) {
    My_char[0] = 1;
    WORK *w = make(43, 0, 0);
    EXPECT_EQ(w->my_col_code, 0x2090 + 53);
    for (u8 country : {1, 2, 3, 4, 8}) {
        SetUp();
        Country = country;
        My_char[0] = 14;
        make(53, 7, 1);
        ef_calls.clear();
        mf_frame();
        bool second = country >= 2 && country <= 4;
        EXPECT_EQ(chkNameIskarn(14, 9), second ? 9 : 0);
        EXPECT_EQ(chkNameIskarn(13, 9), 0);
        EXPECT_NE(std::find(ef_calls.begin(), ef_calls.end(), "entry " + std::to_string(second ? 21 : 15)),
                  ef_calls.end())
            << (int)country;
    }
}

TEST_F(SlotObjects, CommandsChangeAtTheNextFrameAndLeaveByGroupOrView) {
    // A new order during a slide: the next frame carries it out.
    WORK *w = make(45, 1, 1, 4);
    xs(5);
    int at = w->xyz[0].disp.pos;
    Order[45] = 7;
    Order_Timer[45] = 1;
    mf_frame();
    EXPECT_EQ(w->xyz[0].disp.pos, at);
    EXPECT_EQ(w->routine_no[0], 7);
    mf_frame();
    EXPECT_EQ(mf_drawn(0)->z, 8);
    EXPECT_EQ(Order[45], 0);
    EXPECT_EQ(w->routine_no[0], 0);

    // The group kill: hidden, order 4, freed.
    Suicide[2] = 1;
    mf_frame();
    EXPECT_EQ(Order[45], 4);
    EXPECT_FALSE(mf_drawn(0)->disp);
    mf_frame();
    EXPECT_EQ(count_id(76), 0);
    Suicide[2] = 0;

    // Out of view while shown.
    SetUp();
    w = make(57, 3, 1);
    xs(2);
    EXPECT_TRUE(w->disp_flag);
    w->xyz[0].cal = (s32)(500 - 1000) << 16;
    xs(3);
    EXPECT_EQ(count_id(76), 0);

    // Waiting for a break-in: out of view it stays; the group kill ends it
    // as in the wait.
    SetUp();
    w = make(57, 3, 1);
    xs(2);
    Order[57] = 6;
    mf_frame();
    ASSERT_EQ(w->routine_no[0], 6);
    w->xyz[0].cal = (s32)(500 - 1000) << 16;
    xs(3);
    EXPECT_EQ(count_id(76), 1);
    EXPECT_TRUE(w->disp_flag);
    Suicide[2] = 1;
    mf_frame();
    EXPECT_EQ(Order[57], 4);
    EXPECT_FALSE(w->disp_flag);
    mf_frame();
    EXPECT_EQ(count_id(76), 0);
    Suicide[2] = 0;
}

// The continue count (slot 61) and the end panel (slot 66) appear, then wait
// for the screen's step to be done and move to their own layer: 61 to layer
// 0 at its own continue row, 66 to layer 3, 8 pixels left; only then is the
// slot cleared.
TEST_F(SlotObjects, ContinueCountAndEndPanelMoveToTheirLayerOnTheNextStep) {
    struct {
        s16 slot;
        int family, x, y;
    } rows[] = {{61, 1, 500, 0 + 109}, {66, 4, 800 - 8, 12 + Pos_Data_76[23][1]}};
    for (auto r : rows) {
        SCOPED_TRACE(r.slot);
        SetUp();
        WORK *w = make(r.slot, 3, 1);
        // The count starts beyond its layer's view; the screen scrolls to it.
        bg_w.bgw[1].wxy[0].disp.pos = bg_w.bgw[1].xy[0].disp.pos = (s16)(w->xyz[0].disp.pos);
        xs(3);
        ASSERT_TRUE(w->disp_flag);
        EXPECT_EQ(Order[r.slot], 3);
        EXPECT_EQ(w->routine_no[0], 3);
        Next_Step = 1;
        mf_frame();
        EXPECT_EQ(w->my_family, r.family);
        EXPECT_EQ(w->xyz[0].disp.pos, r.x);
        EXPECT_EQ(w->xyz[1].disp.pos, r.y);
        EXPECT_EQ(Order[r.slot], 0);
        EXPECT_EQ(w->routine_no[0], 0);
        Next_Step = 0;
    }
}

TEST_F(SlotObjects, ShiftTakesTwentyFramesOrEightWithAButtonHeld) {
    for (int held : {0, 1}) {
        SetUp();
        ef_cut_cut = held ? 3 : 1;
        WORK *w = make(57, 3, 1);
        xs(2);
        int from = w->xyz[0].disp.pos;
        Order[57] = 5;
        Order_Timer[57] = 1;
        mf_frame();
        mf_frame();
        int want = held ? 8 : 20;
        std::vector<int> x = xs(want + 1);
        for (int m = 0; m < want - 1; m++) EXPECT_GT(x[m], from - 160) << held << " " << m;
        EXPECT_EQ(x[want - 1], from - 160) << held;
        EXPECT_EQ(Order[57], 0);
    }
}

TEST_F(SlotObjects, BoxesDrawAsTranslucentBoxes) {
    for (s16 slot : {56, 66}) {
        SetUp();
        make(slot, 3, 1);
        mf_frame();
        ASSERT_EQ(ef_draw_recs.size(), 1u);
        EXPECT_EQ(ef_draw_recs[0].kind, "boxA") << slot;
        EXPECT_EQ(ef_draw_recs[0].clear, 128);
        WORK *w = first_id(76);
        EXPECT_EQ(w->shell_ix[1], Box_Data_76[slot == 56 ? 0 : 1][1]);
    }
}

// ---- Command delays.

// What a command shows of a screen object: place, picture, clear level, shown
// or gone, and its slot.
std::vector<s32> seen(int ix, s16 slot) {
    const WORK *w = EFFECT_SLOT(ix);
    return {w->be_flag, w->disp_flag, w->xyz[0].cal, w->xyz[1].cal, w->dir_step, (s32)w->cg_number,
            w->my_priority, w->my_clear_level, w->mvxy.a[0].sp, Order[slot]};
}

// Every command of the screen objects counts its slot's delay down first: a
// delay of n starts it on the n-th pass of the command, and 0 starts it as 1
// does. The pass is the first on which anything of the object changes.
TEST(CommandDelays, EachCommandStartsWhenItsDelayRunsOut) {
    struct Row {
        const char *what;
        s16 slot;
        u8 cmd, dir;
        void (*make)(void);
    } rows[] = {
        {"title, change picture", 100, 2, 3, [] { effect_57_init(100, 0, 0, 63, 0); }},
        {"title, appear", 100, 3, 0, [] { effect_57_init(100, 0, 0, 63, 0); }},
        {"wall, show", 78, 5, 1, [] { effect_57_init(78, 0, 0, 69, 0); }},
        {"menu text, slide in", 80, 1, 4, [] { effect_61_init(0, 80, 0, 0, 0, 0, 0x7047); }},
        {"menu text, appear", 80, 3, 0, [] { effect_61_init(0, 80, 0, 0, 0, 0, 0x7047); }},
        {"window, slide in", 138, 1, 0, [] { effect_66_init(138, 8, 1, 0, -1, -1, 0x800E); }},
        {"window, blink in", 138, 2, 0, [] { effect_66_init(138, 8, 1, 0, -1, -1, 0x800E); }},
        {"window, appear", 138, 3, 0, [] { effect_66_init(138, 8, 1, 0, -1, -1, 0x800E); }},
        {"window, flash in", 138, 6, 0, [] { effect_66_init(138, 8, 1, 0, -1, -1, 0x800E); }},
        {"versus sign, change picture", 42, 2, 5, [] { effect_75_init(42, 3, 2); }},
        {"versus sign, appear", 42, 3, 3, [] { effect_75_init(42, 3, 2); }},
        {"versus sign, leave", 42, 4, 0, [] { effect_75_init(42, 3, 2); }},
        {"frame panel, leave", 0, 4, 0, [] { effect_69_init(0); }},
        {"plate, slide in", 45, 1, 4, [] { effect_76_init(45); }},
        {"plate, appear", 57, 3, 0, [] { effect_76_init(57); }},
        {"plate, shift", 57, 5, 0, [] { effect_76_init(57); }},
        {"plate, to the front", 45, 7, 0, [] { effect_76_init(45); }},
        {"art plate, slide in", 10, 1, 0, [] { effect_98_init(0, 10, 0, 0); }},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        int first[4] = {};
        for (int delay : {0, 1, 3}) {
            bf_reset();
            r.make();
            int ix = tail_ix[4];
            ASSERT_EQ(EFFECT_SLOT(ix)->dir_old, r.slot);
            mf_frame();
            std::vector<s32> idle = seen(ix, r.slot);
            mf_frame();
            ASSERT_EQ(seen(ix, r.slot), idle) << "not still while waiting";
            Order[r.slot] = r.cmd;
            Order_Timer[r.slot] = (u8)delay;
            Order_Dir[r.slot] = r.dir;
            idle = seen(ix, r.slot);
            for (int f = 1; f <= 20 && !first[delay]; f++) {
                mf_frame();
                if (seen(ix, r.slot) != idle) first[delay] = f;
            }
            ASSERT_NE(first[delay], 0) << "delay " << delay;
        }
        EXPECT_EQ(first[0], first[1]);
        EXPECT_EQ(first[3], first[1] + 2);
    }
}

}  // namespace
