// Projectiles: the row table, creation and placement, the kind routines,
// the struck-here animation, the position recorder and its after-images.
// The shots run over the scripted animation stepper of effect_fakes with
// their own motion rows; a test plays the hit resolution by writing what it
// writes (hf, dm_vital, routine_no[1], dm_refrect).
#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CHARID.h"
#include "HITCHECK.h"
#include "Manage.h"
#include "PLS01.h"
#include "PLS02.h"
#include "PAUSE.h"
#include "SLOWF.h"
#include "PulPul.h"
#include "SYS_sub.h"
#include "bg.h"
#include "eff13.h"
#include "eff96.h"
#include "effect_fakes.h"
#include "effi9.h"
#include "effj0.h"

// The generated rows, read into a namespace of their own: the test binds
// tama_data to a writable copy so that it can add rows of its own.
namespace gen {
#include "eff13_DATA.cpp"
}
static TAMA test_rows[TAMA_ROWS];
const TAMA (&tama_data)[TAMA_ROWS] = test_rows;

// ---- Fakes of the neighbours the projectile reaches ---------------------------

u32 _ef13_char_table[1];
static s16 test_motion[TAMA_MOTION_ROWS * 6];
static std::vector<int> hit_queue;  // slots queued for the hit checks
static s16 att_target_x, att_target_y;

extern const s16 quake_table[64] = {0, 1, -1, 2, -2, 1, -1, 0};

WORK *set_char_base_data(WORK *wk) {
    wk->move_xy_table = test_motion;
    wk->my_col_mode = 0x4200;
    wk->my_col_code = 0x2000;
    wk->my_priority = 28;
    wk->my_family = 2;
    wk->position_z = 28;
    return wk;
}
static void load_row(WORK *wk, const s16 *r) {
    wk->mvxy.a[0].sp = r[0] * 256;
    wk->mvxy.d[0].sp = r[1] * 256;
    wk->mvxy.kop[0] = r[2];
    wk->mvxy.a[1].sp = r[3] * 256;
    wk->mvxy.d[1].sp = r[4] * 256;
    wk->mvxy.kop[1] = r[5];
}
void setup_mvxy_data(WORK *wk, u16 row) {
    wk->mvxy.index = row;
    load_row(wk, &wk->move_xy_table[row * 6]);
}
void add_to_mvxy_data(WORK *wk, u16 row) {
    const s16 *r = &wk->move_xy_table[row * 6];
    wk->mvxy.index = row;
    wk->mvxy.a[0].sp += r[0] * 256;
    wk->mvxy.a[1].sp += r[3] * 256;
}
void add_mvxy_speed_exp(WORK *wk, s16 divisor) {
    s32 dx = wk->mvxy.a[0].sp / divisor;
    wk->xyz[0].cal += wk->rl_flag ? dx : -dx;
    wk->xyz[1].cal += wk->mvxy.a[1].sp;
}
void add_mvxy_speed_no_use_rl(WORK *wk) {
    wk->xyz[0].cal += wk->mvxy.a[0].sp;
    wk->xyz[1].cal += wk->mvxy.a[1].sp;
}
void hit_push_request(WORK *wk) {
    if (wk->cg_hit_ix == 0) return;
    for (int i = 0; i < 128; i++)
        if (EFFECT_SLOT(i) == wk) hit_queue.push_back(i);
}
s32 set_hit_stop_hit_quake(WORK *wk) {
    if (wk->dm_stop != 0) wk->hit_stop = wk->dm_stop, wk->dm_stop = 0;
    if (wk->dm_quake != 0) wk->hit_quake = wk->dm_quake, wk->dm_quake = 0;
    return 0;
}
void get_target_att_position(WORK *wk, s16 *tx, s16 *ty) {
    (void)wk;
    *tx = att_target_x;
    *ty = att_target_y;
}
void grade_add_att_renew(WORK *wk) { ef_calls.push_back("att_renew " + std::to_string(wk->id)); }
void pp_pulpara_hit(WORK *wk) { ef_calls.push_back("pulpara " + std::to_string(wk->id)); }
s16 get_height_position(void) { return bg_w.bgw[1].xy[1].disp.pos; }

namespace {

SA_WORK sa[2];

// Every animation: four frames of 8 with box set 1 (so the shot is queued),
// then the end.
void script_all_anims() {
    for (int a = 0; a < 224; a++) ef_anims[a] = {{8, 100 + a, 0}, {8, 100 + a, 0}, {8, 100 + a, 0}, {8, 100 + a, 0}};
}

class Shots : public ::testing::Test {
  protected:
    void SetUp() override {
        ef_reset();
        memcpy(test_rows, gen::tama_rows, sizeof test_rows);
        memset(test_motion, 0, sizeof test_motion);
        for (int r = 0; r < TAMA_MOTION_ROWS; r++) test_motion[r * 6] = 4 * 256;  // 4 px a frame forward
        hit_queue.clear();
        script_all_anims();
        bg_w.bgw[1].wxy[0].disp.pos = 512;  // camera centre
        bg_w.bgw[1].xy[1].disp.pos = 0;     // camera height
        for (int s = 0; s < 2; s++) {
            plw[s].sa = &sa[s];
            memset(&sa[s], 0, sizeof sa[s]);
            plw[s].wu.routine_no[1] = 4;
        }
        place_fighter(0, 400, 0, 1);
        place_fighter(1, 600, 0, 0);
        Round_num = 2;
    }
    static void place_fighter(int s, s16 x, s16 y, s8 rl) {
        plw[s].wu.xyz[0].cal = x << 16;
        plw[s].wu.xyz[1].cal = y << 16;
        plw[s].wu.rl_flag = rl;
    }
    // Fires `row` from side `s`; the new shot's slot.
    static s16 fire(int s, s16 row) {
        EXPECT_EQ(effect_13_init(&plw[s].wu, row), 0);
        return plw[s].wu.shell_ix[0];
    }
    static void pass(int n = 1) {
        for (int i = 0; i < n; i++) move_effect_work(3);
    }
    static WORK *w(s16 ix) { return &ef_slot(ix)->wu; }
    static s16 x(s16 ix) { return w(ix)->xyz[0].disp.pos; }
    static s16 y(s16 ix) { return w(ix)->xyz[1].disp.pos; }
    static bool live(s16 ix) { return w(ix)->be_flag && w(ix)->id == 13 && w(ix)->routine_no[0] == 1; }
    // The hit resolution: the shot was struck by an attack.
    static void struck(s16 ix, s16 loss, bool reflecting = false) {
        w(ix)->routine_no[1] = 1;
        w(ix)->routine_no[2] = 0;
        w(ix)->dm_vital = loss;
        if (reflecting) ef_slot(ix)->dm_refrect = ef_slot(ix)->refrected = 1;
    }
    // The shot struck something: `player` against a fighter, `effect` against an effect.
    static void striking(s16 ix, u8 player, u8 effect, s16 loss) {
        w(ix)->hf.hit.player = player;
        w(ix)->hf.hit.effect = effect;
        w(ix)->dm_vital = loss;
    }
    static int count_id(s16 id) {
        int n = 0;
        for (int i = 0; i < 128; i++)
            if (EFFECT_SLOT(i)->be_flag && EFFECT_SLOT(i)->id == id && EFFECT_SLOT(i)->listix == 3) n++;
        return n;
    }
    static s16 find_id(s16 id) {
        for (s16 i = 0; i < 128; i++)
            if (EFFECT_SLOT(i)->be_flag && EFFECT_SLOT(i)->id == id) return i;
        return -1;
    }
};

// ---- The table ------------------------------------------------------------------

TEST_F(Shots, TheGeneratedTableHasItsRowsAsPrinted) {
    EXPECT_EQ(sizeof gen::tama_rows / sizeof gen::tama_rows[0], 243u);
    struct Spot {
        int row;
        TAMA want;
    };
    const Spot spots[] = {
        {0, {4, 29, 0, 16, 0, 1, 0, 1, 2, 3, 4, 11, 12, 0, 0, 1, 384, 999, -64, 66, 0, 0}},
        {24, {2, 0, 0, 128, 2, 2, 15, 0, 0, 0, 0, 1, 1, 40, 50, 0, 256, 12, 14, 32, 0, 0}},
        {57, {4, 0, 0, 128, 3, 5, 59, 56, 49, 51, 52, 4, 5, 37, 0, 1, 512, 999, -46, 48, 0, 0}},
        {87, {4, 0, 1, 128, 5, 1, 92, 94, 96, 98, 94, 0, 0, 66, 0, 1, 384, 999, -128, 768, 0, 0}},
        {167, {4, 0, 0, 128, 0, 1, 158, 159, 160, 161, 162, 32, 33, 122, 0, 1, 384, 999, -35, 39, 0, 0}},
        {211, {4, 30, 0, 16, 0, 1, 184, 185, 186, 187, 188, 34, 35, 139, 0, 1, 384, 999, -51, 60, 0, 0}},
        {213, {4, 0, 1, 16, 14, 0, 194, 194, 194, 194, 194, 4, 5, 0, 0, 1, 128, 999, -72, 0, 0, 0}},
        {228, {4, 38, 0, 128, 15, 1, 221, 213, 214, 215, 216, 0, 0, 149, 0, 1, 32639, 180, -85, -170, 0, 0}},
    };
    for (const Spot &s : spots)
        EXPECT_EQ(memcmp(&gen::tama_rows[s.row], &s.want, sizeof(TAMA)), 0) << "row " << s.row;
    for (int r = 0; r < 243; r++) {
        const TAMA &t = gen::tama_rows[r];
        for (int a : {t.chix, t.ernm, t.erht, t.erdf, t.erex}) EXPECT_LE(a, 223) << "row " << r;
        EXPECT_LE(t.kind_of_tama, 16) << "row " << r;
        EXPECT_LT(t.col_1p, 36) << "row " << r;
        EXPECT_LT(t.col_2p, 36) << "row " << r;
        EXPECT_LT(t.data00, TAMA_MOTION_ROWS) << "row " << r;
    }
    EXPECT_EQ(&tama_data[0], &test_rows[0]);
}

// ---- Creation -------------------------------------------------------------------

TEST_F(Shots, FighterZeroFacingRightTakesTheNextRow) {
    plw[0].wu.rl_flag = 1;
    EXPECT_EQ(w(fire(0, 4))->type, 5);
    plw[0].wu.rl_flag = 0;
    EXPECT_EQ(w(fire(0, 4))->type, 4);
    plw[1].wu.rl_flag = 1;  // fighter 1 has one row for both facings
    EXPECT_EQ(w(fire(1, 4))->type, 4);
    // Row 242 facing right would be row 243, past the table: nothing is made.
    plw[0].wu.rl_flag = 1;
    s16 before = plw[0].wu.shell_ix[0];
    EXPECT_EQ(effect_13_init(&plw[0].wu, 242), -1);
    EXPECT_EQ(plw[0].wu.shell_ix[0], before);
    plw[0].wu.rl_flag = 0;
    EXPECT_EQ(effect_13_init(&plw[0].wu, -1), -1);
    EXPECT_EQ(plw[0].wu.shell_ix[0], before);
}

TEST_F(Shots, FirstPassTakesColourShadowAndPlaceFromTheRow) {
    place_fighter(1, 300, 10, 1);
    plw[1].wu.id = 1;
    plw[1].wu.my_col_code = 77;
    plw[1].tk_dageki = 5;
    plw[1].metamorphose = 0;
    s16 s = fire(1, 0);
    EXPECT_EQ(ef_slot(s)->master_id, 1);
    EXPECT_EQ(ef_slot(s)->my_master, &plw[1].wu);
    EXPECT_EQ(w(s)->rl_waza, 2);
    EXPECT_EQ(w(s)->olc_work_ix[0], 5);
    pass();
    EXPECT_EQ(w(s)->my_col_code, 8212);
    EXPECT_EQ(w(s)->kage_flag, 1);
    EXPECT_EQ(w(s)->kage_char, 3);
    EXPECT_EQ(w(s)->kage_prio, 71);
    EXPECT_EQ(x(s), 300 + 64);
    EXPECT_EQ(y(s), 10 + 66);
    EXPECT_EQ(w(s)->work_id, 4);
    EXPECT_EQ(w(s)->vital_new, 384);
    EXPECT_EQ(w(s)->charset_id, 0);
    EXPECT_EQ(w(s)->original_vitality, 29);
    EXPECT_EQ(w(s)->blink_timing, 1);
    EXPECT_TRUE(hit_queue.empty());  // the first pass queues no hit check
    // A row whose colour entries are 0 keeps the owner's colour; shadow row 6
    // (past the shadow table) gives no shadow.
    s16 t = fire(1, 81);
    test_rows[75].col_1p = test_rows[75].col_2p = 0;
    s16 u = fire(1, 75);
    pass();
    EXPECT_EQ(w(t)->kage_flag, 0);
    EXPECT_EQ(w(u)->my_col_code, 77);
}

TEST_F(Shots, LandingAndTheMetamorphosedOwnersShots) {
    // A shot falling to the ground plays its landing animation standing.
    test_rows[0].hos_y = 6;
    test_motion[0 * 6 + 3] = -4 * 256;
    plw[1].metamorphose = 1;
    s16 s = fire(1, 0);  // attack class 16
    pass(3);
    EXPECT_EQ(w(s)->routine_no[1], 2);
    EXPECT_EQ(w(s)->routine_no[2], 1);
    EXPECT_EQ(w(s)->char_index, test_rows[0].erex);
    EXPECT_EQ(y(s), 0);
    EXPECT_EQ(w(s)->mvxy.a[0].sp, 0);
    // Fired while metamorphosed: every frame's attack is of the strong class.
    EXPECT_EQ(w(s)->at_koa, 128);
    EXPECT_TRUE(w(s)->kind_of_waza & 0x20);
}

TEST_F(Shots, AFullPoolMakesNothingAndLeavesTheSlots) {
    while (pull_effect_work(3) != -1) {
    }
    s16 before[8];
    memcpy(before, plw[0].wu.shell_ix, sizeof before);
    EXPECT_EQ(effect_13_init(&plw[0].wu, 0), -1);
    EXPECT_EQ(memcmp(before, plw[0].wu.shell_ix, sizeof before), 0);
}

// ---- Flight ------------------------------------------------------------------------

TEST_F(Shots, CatchUpHitStopMovesHalfThenFull) {
    s16 s = fire(1, 4);  // kind 0, moves 4 px a frame toward the left
    pass();
    s16 x0 = x(s);
    w(s)->hit_stop = 3;
    std::vector<int> steps;
    for (int i = 0; i < 4; i++) {
        s16 before = x(s);
        pass();
        steps.push_back(before - x(s));
    }
    EXPECT_EQ(steps, (std::vector<int>{0, 0, 2, 4}));
    EXPECT_EQ(x(s), x0 - 6);
}

// A stop handed over as a negative hit stop is made positive first, so it
// holds the shot for as many frames as the positive one.
TEST_F(Shots, ANegativeHitStopHoldsLikeAPositiveOne) {
    for (s16 stop : {3, -3}) {
        SetUp();
        s16 s = fire(1, 4);
        pass();
        w(s)->hit_stop = stop;
        std::vector<int> steps;
        for (int i = 0; i < 4; i++) {
            s16 before = x(s);
            pass();
            steps.push_back(before - x(s));
        }
        EXPECT_EQ(steps, (std::vector<int>{0, 0, 2, 4})) << stop;
    }
}

// A shot asked to go (its kill request, or kill flag 6) hides on that pass
// without moving, leaves its owner's slots on the next and is freed after.
TEST_F(Shots, AKilledShotHidesThenLeavesTheSlotsThenIsFreed) {
    for (int flag = 0; flag < 2; flag++) {
        SetUp();
        s16 s = fire(1, 4);
        pass();
        s16 at = x(s);
        if (flag) {
            Suicide[6] = 1;
        } else {
            w(s)->dead_f = 1;
        }
        pass();
        EXPECT_EQ(w(s)->disp_flag, 0) << flag;
        EXPECT_EQ(w(s)->routine_no[0], 2) << flag;
        EXPECT_EQ(x(s), at) << flag;
        EXPECT_EQ(plw[1].wu.shell_ix[0], s) << flag;
        Suicide[6] = 0;
        pass();
        EXPECT_NE(plw[1].wu.shell_ix[0], s) << flag;
        EXPECT_EQ(w(s)->be_flag, 1) << flag;
        pass();
        EXPECT_EQ(w(s)->be_flag, 0) << flag;
    }
}

TEST_F(Shots, LeavingTheScreenEndsByKind) {
    // Kinds 0 and 3 move 4 px a frame from 761 (765 still in range, 769
    // not); kind 1 does not move and starts at 769.
    struct Case {
        s16 row;
        s16 start;
        bool vanishes;  // gone at once, no end animation
    } cases[] = {{4, 761, false}, {20, 769, true}, {57, 761, true}};
    for (const Case &c : cases) {
        SetUp();
        test_rows[c.row].hos_x = 0;
        test_rows[c.row].hos_y = 60;
        place_fighter(0, c.start, 0, 1);
        plw[0].player_number = 1;
        s16 s = fire(0, c.row);
        pass();
        w(s)->mvxy.a[0].sp = 4 << 16;
        w(s)->mvxy.a[1].sp = 2 << 16;
        w(s)->mvxy.d[0].sp = w(s)->mvxy.d[1].sp = 0;
        if (c.start == 761) {
            pass();
            EXPECT_EQ(w(s)->routine_no[1], 0) << c.row;
        }
        pass();
        if (c.vanishes) {
            EXPECT_EQ(w(s)->routine_no[0], 2) << c.row;
            EXPECT_EQ(w(s)->disp_flag, 0) << c.row;
        } else {
            EXPECT_EQ(w(s)->routine_no[1], 2);
            EXPECT_EQ(w(s)->char_index, test_rows[c.row].ernm);
            EXPECT_EQ(w(s)->mvxy.a[0].sp, 1 << 16);
            EXPECT_EQ(w(s)->mvxy.a[1].sp, (2 << 16) / 4);
        }
    }
}

TEST_F(Shots, LifeOutEndsKindZeroButNotKindOne) {
    test_rows[4].life_time = 0;
    plw[0].player_number = 1;
    s16 a = fire(0, 4);  // kind 0 with life 0
    s16 b = fire(0, 20);
    pass(2);
    EXPECT_EQ(w(a)->routine_no[1], 2);
    EXPECT_EQ(w(a)->char_index, test_rows[4].ernm);
    EXPECT_EQ(w(b)->routine_no[1], 0);
    pass(5);
    EXPECT_TRUE(live(b));
    // Kind 3 is hidden and gone at once when its life runs out, in range.
    test_rows[57].life_time = 1;
    s16 c = fire(0, 57);
    pass();
    pass();
    EXPECT_TRUE(live(c));
    pass();
    EXPECT_EQ(w(c)->routine_no[0], 2);
    EXPECT_EQ(w(c)->disp_flag, 0);
    EXPECT_NE(w(c)->char_index, test_rows[57].ernm);
}

TEST_F(Shots, KindFiveStartsAboveTheCamera) {
    bg_w.bgw[1].xy[1].disp.pos = 40;
    test_rows[87].data00 = 0;
    s16 s = fire(1, 87);
    pass(2);
    EXPECT_EQ(y(s), 40 + 256);
}

TEST_F(Shots, AShotEndsWithItsAnimationAndLeavesTheSlots) {
    ef_anims[0] = {{2, 1, 0}};
    ef_anims[test_rows[0].ernm] = {{2, 1, 0}};
    plw[0].player_number = 1;
    s16 s = fire(0, 0);
    pass(3);
    EXPECT_EQ(w(s)->routine_no[1], 2);
    pass(3);
    EXPECT_EQ(w(s)->routine_no[0], 3);
    EXPECT_EQ(plw[0].wu.shell_ix[0], -1);
    pass();
    EXPECT_EQ(w(s)->be_flag, 0);
}

// ---- Struck ------------------------------------------------------------------------

TEST_F(Shots, ClashOfWeakAgainstStrong) {
    test_rows[1].def_power = 640;
    plw[0].player_number = 1;
    s16 a = fire(0, 0), b = fire(1, 1);
    pass();
    striking(a, 0, 1, 384);
    struck(b, 384);
    pass();
    EXPECT_EQ(w(a)->routine_no[1], 2);
    EXPECT_EQ(w(a)->routine_no[2], 1);
    EXPECT_EQ(w(a)->char_index, test_rows[0].erex);
    EXPECT_EQ(w(a)->kage_flag, 0);
    EXPECT_EQ(w(a)->hf.hit_flag, 0);
    EXPECT_EQ(w(b)->routine_no[1], 0);
    EXPECT_EQ(w(b)->vital_new, 256);
    s16 m = find_id(96);
    ASSERT_GE(m, 0);
    EXPECT_EQ(w(m)->char_index, test_rows[1].erex);
    EXPECT_EQ(w(m)->xyz[0].disp.pos, w(b)->position_x);
    EXPECT_EQ(w(m)->position_z, 26);
}

TEST_F(Shots, AReflectedShotChangesSidesWithStrengthLeft) {
    plw[0].player_number = 1;
    s16 a = fire(0, 0);
    test_rows[1].def_power = 256;
    s16 b = fire(0, 1);
    pass();
    s32 speed = w(a)->mvxy.a[0].sp;
    struck(a, 128, true);
    struck(b, 128, true);
    pass();
    EXPECT_EQ(w(a)->vital_new, 256);
    EXPECT_EQ(ef_slot(a)->master_id, 1);
    EXPECT_EQ(w(a)->rl_flag, 0);
    EXPECT_EQ(w(a)->mvxy.a[0].sp, speed);
    EXPECT_EQ(ef_slot(a)->dm_refrect, 0);
    EXPECT_EQ(ef_slot(a)->refrected, 1);
    EXPECT_EQ(w(b)->routine_no[1], 2);
    EXPECT_EQ(ef_slot(b)->master_id, 0);
}

TEST_F(Shots, StruckOutcomesOfKindsThreeEightNineThirteen) {
    // player/effect: the result the shot got as striker; 0/0 struck by an attack.
    struct Case {
        const char *what;
        s16 row;
        u8 player;
        s16 loss;
        bool reflecting;
        s16 r1, r2;  // afterwards
        int anim;    // its own animation, -1 unchanged
        int mark;    // effect 96's animation, -1 none
    } cases[] = {
        {"kind 3 strong flies on", 57, 0, 128, false, 0, 0, -1, -1},
        {"kind 3 hits a fighter", 57, 1, 512, false, 2, 1, 49, -1},
        {"kind 3 struck bounces back", 57, 0, 512, false, 2, 0, 52, -1},
        {"kind 8 hits and flies on", 111, 1, 0, false, 0, 0, -1, 119},
        {"kind 8 reflected", 111, 0, 0, true, 0, 0, -1, 121},
        {"kind 8 struck ends", 111, 0, 0, false, 2, 1, 121, -1},
        {"kind 9 hits and stops", 53, 1, 0, false, 2, 1, 2, -1},
        {"kind 9 struck flies on", 53, 0, 128, false, 0, 0, -1, 4},
        {"kind 8 worn out by a hit ends", 111, 1, 4096, false, 2, 1, 119, -1},
        {"kind 9 worn out by an attack ends", 53, 0, 4096, false, 2, 1, 4, -1},
        {"kind 13 strong flies on", 223, 0, 128, false, 0, 0, -1, -1},
        {"kind 13 struck finishes as it stands", 223, 0, 512, false, 2, 1, -1, -1},
    };
    for (const Case &c : cases) {
        SetUp();
        s16 s = fire(1, c.row);
        pass();
        s32 speed = w(s)->mvxy.a[0].sp;
        int anim = w(s)->char_index;
        if (c.player != 0) {
            striking(s, c.player, 0, c.loss);
        } else {
            struck(s, c.loss, c.reflecting);
        }
        pass();
        EXPECT_EQ(w(s)->routine_no[1], c.r1) << c.what;
        EXPECT_EQ(w(s)->routine_no[2], c.r2) << c.what;
        EXPECT_EQ(w(s)->char_index, c.anim < 0 ? anim : c.anim) << c.what;
        s16 m = find_id(96);
        EXPECT_EQ(m < 0 ? -1 : w(m)->char_index, c.mark) << c.what;
        EXPECT_EQ(w(s)->hf.hit_flag, 0) << c.what;
        if (c.reflecting) {
            EXPECT_EQ(w(s)->rl_flag, 1) << c.what;
        }
        if (std::string(c.what) == "kind 3 struck bounces back") {
            EXPECT_EQ(w(s)->mvxy.a[0].sp, -speed / 3);
            EXPECT_EQ(w(s)->disp_flag, 2);
        }
        if (c.r1 == 2) {
            // An ending shot plays its end animation out and leaves the pool.
            int passes = 0;
            while (w(s)->be_flag && w(s)->id == 13 && passes < 64) {
                pass();
                passes++;
            }
            EXPECT_LT(passes, 64) << c.what;
            EXPECT_EQ(plw[1].wu.shell_ix[0], -1) << c.what;
        }
    }
}

// In flight kinds 8 and 9 take the common step: both move every frame; the
// end of the flight animation ends kind 9 with `ernm`, while kind 8 has no
// animation-end test and flies on.
TEST_F(Shots, KindsEightAndNineFlyAndOnlyNineEndsWithItsAnimation) {
    struct Case {
        s16 row;
        bool ends;
    } cases[] = {{111, false}, {53, true}};
    for (const Case &c : cases) {
        SetUp();
        const TAMA &t = test_rows[c.row];
        ASSERT_EQ(t.kind_of_tama, c.ends ? 9 : 8);
        test_rows[c.row].life_time = 1000;
        ef_anims[t.chix] = {{2, 1, 0}, {2, 2, 0}};
        s16 s = fire(1, c.row);  // side 1 faces left: the row itself
        pass();  // set up
        ASSERT_EQ(w(s)->char_index, t.chix) << c.row;
        s16 x0 = x(s);
        pass(4);  // the animation's end on the fourth frame of flight
        EXPECT_NE(x(s), x0) << c.row;
        EXPECT_EQ(w(s)->routine_no[1], c.ends ? 2 : 0) << c.row;
        if (c.ends) {
            EXPECT_EQ(w(s)->char_index, t.ernm) << c.row;
        }
        s16 x4 = x(s);
        pass(3);
        EXPECT_EQ(live(s), true) << c.row;
        if (!c.ends) {
            EXPECT_NE(x(s), x4) << "kind 8 flies on";
        }
    }
}

TEST_F(Shots, KindSevenLosesByWhatStruckIt) {
    // Struck while it strikes an effect on the same frame, the common rule
    // holds: the pending loss itself.
    struct Case {
        bool by_fighter;
        u8 kind_of_waza;
        s16 loss;
        bool striking_too = false;
    } cases[] = {{true, 0, 96}, {true, 2, 240}, {true, 4, 384}, {true, 6, 384}, {true, 8, 384}, {false, 0, 384},
                 {true, 0, 999, true}};
    WORK effect_attacker{};
    effect_attacker.work_id = 16;
    for (const Case &c : cases) {
        SetUp();
        s16 s = fire(1, 123);
        pass();
        struck(s, 999);
        if (c.striking_too) w(s)->hf.hit.effect = 1;
        w(s)->dmg_adrs = c.by_fighter ? &plw[0].wu : &effect_attacker;
        w(s)->dm_kind_of_waza = c.kind_of_waza;
        pass();
        EXPECT_EQ(w(s)->vital_new, 1536 - c.loss) << (int)c.kind_of_waza << " " << c.by_fighter;
    }
}

TEST_F(Shots, KindSevenTakesTheNextMotionRowTowardTheOpponent) {
    ef_anims[112] = {{1, 1, 0}, {1, 1, 20}, {1, 1, 0}, {1, 1, 20}, {8, 1, 0}};
    test_rows[123].data00 = 10;
    // The first marker loads the row the cursor names (the one the shot started
    // with), the second the row after it.
    test_motion[10 * 6 + 0] = 3 * 256;
    test_motion[10 * 6 + 1] = 256;
    test_motion[11 * 6 + 0] = 5 * 256;
    test_motion[11 * 6 + 1] = 2 * 256;
    s16 s = fire(1, 123);  // faces left; the opponent is to its left
    pass(2);
    EXPECT_EQ(w(s)->mvxy.index, 11);
    EXPECT_EQ(w(s)->mvxy.a[0].sp, 3 << 16);  // toward the opponent on its left: positive facing left
    EXPECT_EQ(w(s)->mvxy.d[0].sp, 1 << 16);
    // The opponent now stands behind the shot: speed and acceleration turn.
    place_fighter(0, 900, 0, 1);
    pass(2);
    EXPECT_EQ(w(s)->mvxy.index, 12);
    EXPECT_EQ(w(s)->mvxy.a[0].sp, -(5 << 16));
    EXPECT_EQ(w(s)->mvxy.d[0].sp, -(2 << 16));
    // A marker past the motion table leaves the motion as it is.
    w(s)->mvxy.index = TAMA_MOTION_ROWS;
    w(s)->mvxy.d[0].sp = 0;
    s32 sp = w(s)->mvxy.a[0].sp;
    ef_anims[112].push_back({1, 1, 20});
    w(s)->char_index = 112;
    w(s)->cg_ix = 4;
    w(s)->cg_ctr = 1;
    w(s)->cg_type = 0;
    pass();
    EXPECT_EQ(w(s)->mvxy.index, TAMA_MOTION_ROWS);
    EXPECT_EQ(w(s)->mvxy.a[0].sp, sp);
}

// On the car stage kind 7 takes hit class 7 on every flight frame, whatever
// was written there; elsewhere the class stays as it is.
TEST_F(Shots, KindSevenTakesHitClassSevenEveryFrameOnStageTwenty) {
    for (s16 stage : {20, 3}) {
        SetUp();
        bg_w.stage = stage;
        s16 s = fire(1, 123);
        pass();
        for (int i = 0; i < 3; i++) {
            w(s)->vs_id = 2;
            pass();
            EXPECT_EQ(w(s)->vs_id, stage == 20 ? 7 : 2) << stage << " " << i;
        }
    }
    bg_w.stage = 0;
}

// Facing right, kind 7's marker speeds are signed toward the opponent the
// same way; its life running out starts its end animation, moving on.
TEST_F(Shots, KindSevenFacingRightAndItsLifeOut) {
    ef_anims[112] = {{1, 1, 0}, {1, 1, 20}, {50, 1, 0}};
    test_rows[123].data00 = 10;
    test_rows[123].life_time = 5;
    test_motion[10 * 6 + 0] = 3 * 256;
    test_motion[10 * 6 + 1] = 256;
    plw[0].player_number = 1;
    s16 s = fire(0, 123);  // faces right; the opponent is to its right
    pass(2);
    EXPECT_EQ(w(s)->mvxy.a[0].sp, 3 << 16);
    EXPECT_EQ(w(s)->mvxy.d[0].sp, 1 << 16);
    for (int i = 0; i < 4; i++) pass();
    EXPECT_EQ(w(s)->routine_no[1], 0);
    pass();
    EXPECT_EQ(w(s)->routine_no[1], 2);
    EXPECT_EQ(w(s)->routine_no[2], 0);
    EXPECT_EQ(w(s)->char_index, test_rows[123].ernm);
}

// Kind 12 flies as kind 0, but a frame marked 10 adds the motion row data01
// to its speed, clears the marker and skips that frame's end, ground, life
// and range tests.
TEST_F(Shots, KindTwelveMarkerAddsItsMotionRowAndSkipsTheFramesTests) {
    test_rows[4].kind_of_tama = 12;
    test_rows[4].data01 = 7;
    test_motion[7 * 6 + 0] = 2 * 256;
    u8 anim = test_rows[4].chix;
    ef_anims[anim] = {{2, 1, 0}, {1, 1, 10}, {1, 1, 255}};
    plw[0].player_number = 1;
    s16 s = fire(0, 4);
    s32 before_speed = 0;
    s16 before_life = 0;
    for (int i = 0; i < 10 && w(s)->mvxy.index != 7; i++) {
        before_speed = w(s)->mvxy.a[0].sp;
        before_life = w(s)->dir_timer;
        pass();
    }
    ASSERT_EQ(w(s)->mvxy.index, 7);
    EXPECT_EQ(w(s)->mvxy.a[0].sp, before_speed + (2 << 16));
    EXPECT_EQ(w(s)->cg_type, 0) << "the marker is cleared";
    EXPECT_EQ(w(s)->dir_timer, before_life) << "no life count on the marker frame";
    EXPECT_EQ(w(s)->routine_no[1], 0);
    // The next frame's end of the animation ends the flight as for kind 0.
    pass();
    EXPECT_EQ(w(s)->routine_no[1], 2);
    EXPECT_EQ(w(s)->char_index, test_rows[4].ernm);

    // Struck with strength left, a kind-12 shot is reflected like kind 0.
    SetUp();
    test_rows[4].kind_of_tama = 12;
    s = fire(0, 4);
    pass();
    w(s)->vital_new = 600;
    struck(s, 256, true);
    pass();
    EXPECT_EQ(w(s)->routine_no[1], 0);
    EXPECT_EQ(ef_slot(s)->master_id, 1);
    EXPECT_EQ(w(s)->rl_flag, 0);
}

// Kind 1 (row 20): the end of its animation starts `ernm`; any hit ends it
// with the end animation of the result; then it only animates to its end.
TEST_F(Shots, KindOneEndsWithItsAnimationOrAnyHit) {
    struct Case {
        u8 player;  // what it struck, 0 for a run-out animation
        bool struck_by_attack;
        int anim;   // the end animation's field
    } cases[] = {{0, false, 0}, {0, true, 4}, {1, false, 2}, {16, false, 3}};
    for (const Case &c : cases) {
        SetUp();
        ASSERT_EQ(test_rows[20].kind_of_tama, 1);
        test_rows[20].def_power = 2048;
        ef_anims[test_rows[20].chix] = {{2, 1, 0}, {2, 1, 0}, {2, 1, 0}, {1, 1, 255}};
        plw[0].player_number = 1;
        s16 s = fire(0, 20);
        pass();
        if (c.struck_by_attack) {
            struck(s, 256);
        } else if (c.player != 0) {
            striking(s, c.player, 0, 0);
        } else {
            pass(6);
        }
        pass();
        const TAMA &t = test_rows[20];
        u8 want = c.anim == 0 ? t.ernm : c.anim == 2 ? t.erht : c.anim == 3 ? t.erdf : t.erex;
        EXPECT_EQ(w(s)->routine_no[1], 2) << (int)c.player << c.struck_by_attack;
        EXPECT_EQ(w(s)->char_index, want) << (int)c.player << c.struck_by_attack;
        EXPECT_EQ(w(s)->hf.hit_flag, 0);
        s16 xs = x(s);
        int frames = 0;
        while (live(s) && frames < 40) {
            EXPECT_EQ(x(s), xs) << "no motion while finishing";
            pass();
            frames++;
        }
        EXPECT_FALSE(live(s)) << "gone at the end of its animation";
        EXPECT_LT(frames, 40);
    }
}

// Landing: kind 3 (row 57) stops dead and plays `ernm`; kind 11 (row 159)
// loses only its vertical motion, plays `erex` and slides on to the end of
// that animation.
TEST_F(Shots, LandingOfKindsThreeAndEleven) {
    for (s16 row : {57, 159}) {
        SetUp();
        test_rows[row].life_time = 200;
        plw[0].player_number = 1;
        place_fighter(0, 500, 40, 1);
        s16 s = fire(0, row);
        pass();
        ASSERT_EQ(w(s)->routine_no[1], 0) << row;
        w(s)->mvxy.a[0].sp = 2 << 16;
        w(s)->mvxy.a[1].sp = -(8 << 16);
        w(s)->mvxy.d[0].sp = w(s)->mvxy.d[1].sp = 0;
        for (int i = 0; i < 40 && w(s)->routine_no[1] == 0; i++) pass();
        ASSERT_EQ(w(s)->routine_no[1], 2) << row;
        EXPECT_EQ(y(s), 0) << row;
        EXPECT_EQ(w(s)->mvxy.a[1].sp, 0) << row;
        EXPECT_EQ(w(s)->mvxy.d[1].sp, 0) << row;
        const TAMA &t = test_rows[row];
        s16 x0 = x(s);
        pass();
        if (row == 57) {
            EXPECT_EQ(w(s)->char_index, t.ernm);
            EXPECT_EQ(w(s)->routine_no[2], 1);
            EXPECT_EQ(w(s)->mvxy.a[0].sp, 0);
            EXPECT_EQ(x(s), x0) << "stands still";
        } else {
            EXPECT_EQ(w(s)->char_index, t.erex);
            EXPECT_EQ(w(s)->mvxy.a[0].sp, 2 << 16);
            EXPECT_NE(x(s), x0) << "slides on";
        }
        for (int i = 0; i < 60 && live(s); i++) pass();
        EXPECT_FALSE(live(s)) << row;
    }
}

// Kind 15 (row 228): life out stops it and plays `ernm`; struck below 256
// it ends with `ernm` too and shakes the owner's pad; the animation's end
// plays `ernm` with the speed kept.
TEST_F(Shots, KindFifteenEndsByLifeStrengthOrAnimation) {
    enum { LIFE, WEAK, ANIM } kinds[] = {LIFE, WEAK, ANIM};
    for (auto k : kinds) {
        SetUp();
        test_rows[228].life_time = k == LIFE ? 3 : 200;
        ef_anims[test_rows[228].chix] = k == ANIM ? std::vector<ef_frame>{{2, 1, 0}, {1, 1, 255}}
                                                   : std::vector<ef_frame>{{200, 1, 0}};
        s16 s = fire(1, 228);
        pass();
        w(s)->mvxy.a[0].sp = 2 << 16;
        w(s)->mvxy.d[0].sp = 0;
        if (k == WEAK) {
            w(s)->vital_new = 300;
            struck(s, 256);
        }
        for (int i = 0; i < 10 && w(s)->routine_no[1] != 2; i++) pass();
        ASSERT_EQ(w(s)->routine_no[1], 2) << k;
        EXPECT_EQ(w(s)->char_index, test_rows[228].ernm) << k;
        EXPECT_EQ(w(s)->routine_no[2], 0) << k;
        EXPECT_EQ(w(s)->mvxy.a[0].sp, k == LIFE ? 0 : 2 << 16) << k;
        int shakes = 0;
        for (auto &l : ef_calls) shakes += l == "pulpara 1";
        EXPECT_EQ(shakes, k == WEAK ? 1 : 0) << k;
    }
}

// A ring shot with the inherit flag starts at its owner's place with the
// owner's speeds; a y speed of 0 becomes 8 px a frame upward, y mode 0.
TEST_F(Shots, KindFifteenWithTheInheritFlagTakesTheOwnersMotion) {
    struct Case {
        s32 owner_vy, want_vy;
    } cases[] = {{0, -8 << 16}, {5 << 16, 5 << 16}};
    for (const Case &c : cases) {
        SetUp();
        test_rows[228].data01 = 1;
        place_fighter(1, 640, 40, 0);
        WORK &o = plw[1].wu;
        o.mvxy.a[0].sp = 3 << 16;
        o.mvxy.d[0].sp = -(1 << 15);
        o.mvxy.a[1].sp = c.owner_vy;
        o.mvxy.d[1].sp = 0x2000;
        o.mvxy.kop[1] = 2;
        s16 s = fire(1, 228);
        pass();
        EXPECT_EQ(x(s), 640);
        EXPECT_EQ(y(s), 40);
        EXPECT_EQ(w(s)->mvxy.a[0].sp, 3 << 16);
        EXPECT_EQ(w(s)->mvxy.d[0].sp, -(1 << 15));
        EXPECT_EQ(w(s)->mvxy.a[1].sp, c.want_vy);
        EXPECT_EQ(w(s)->mvxy.d[1].sp, 0x2000);
        EXPECT_EQ(w(s)->mvxy.kop[1], 0);
    }
}

// Without the inherit flag the ring shot starts on its owner's opponent
// (plus its row's and the opponent's offsets) and faces right when the
// opponent's x is at least its own.
TEST_F(Shots, KindFifteenWithoutTheFlagFacesFromTheOpponent) {
    struct Case {
        s16 offset;  // the shot's x from the opponent
        s8 rl;
    } cases[] = {{-10, 1}, {0, 1}, {10, 0}};
    for (const Case &c : cases) {
        SetUp();
        plw[0].player_number = 3;
        const s16 aim = X_F_L_A_T_pos_hos[0][3][0];
        test_rows[228].data01 = 0;
        test_rows[228].hos_x = (s16)(c.offset - aim);
        plw[1].wu.target_adrs = &plw[0].wu;
        s16 s = fire(1, 228);
        pass();
        EXPECT_EQ(x(s), 400 + c.offset) << c.offset;
        EXPECT_EQ(w(s)->rl_flag, c.rl) << c.offset;
    }
}

// The ring shot flies on inside camera centre +-512 and camera height -288
// .. +512, edges included, and ends with its end animation one pixel past
// any of them.
TEST_F(Shots, KindFifteenEndsOnePixelPastItsWideRange) {
    struct Case {
        s16 x, y;
        bool ends;
    } cases[] = {{1024, 0, false}, {1025, 0, true},  {0, 0, false},   {-1, 0, true},
                 {512, -288, false}, {512, -289, true}, {512, 512, false}, {512, 513, true}};
    for (const Case &c : cases) {
        SetUp();
        s16 s = fire(1, 228);
        pass();
        w(s)->xyz[0].cal = c.x * 65536;
        w(s)->xyz[1].cal = c.y * 65536;
        w(s)->mvxy.a[0].sp = w(s)->mvxy.a[1].sp = 0;
        w(s)->mvxy.d[0].sp = w(s)->mvxy.d[1].sp = 0;
        pass();
        EXPECT_EQ(w(s)->routine_no[1], c.ends ? 2 : 0) << c.x << " " << c.y;
        if (c.ends) {
            EXPECT_EQ(w(s)->char_index, test_rows[228].ernm) << c.x << " " << c.y;
        }
    }
}

TEST_F(Shots, KindThirteenVanishesWhenTheOwnerLeavesItsAttack) {
    s16 s = fire(1, 223);
    pass(3);
    EXPECT_TRUE(live(s));
    plw[1].wu.routine_no[1] = 1;
    pass();
    EXPECT_EQ(w(s)->routine_no[0], 2);
    EXPECT_EQ(w(s)->disp_flag, 0);
    // In flight it vanishes once outside the camera centre ± 256 or above the
    // height + 288.
    struct Out {
        s16 dx, dy;
        bool gone;
    } outs[] = {{256, 0, false}, {257, 0, true}, {-256, 0, false}, {-257, 0, true}, {0, 288, false}, {0, 289, true}};
    for (const Out &o : outs) {
        SetUp();
        s = fire(1, 223);
        pass(2);
        ASSERT_EQ(w(s)->routine_no[1], 0);
        w(s)->xyz[0].cal = (get_center_position() + o.dx) << 16;
        w(s)->xyz[1].cal = (get_height_position() + o.dy) << 16;
        pass();
        EXPECT_EQ(w(s)->routine_no[0] == 2, o.gone) << o.dx << " " << o.dy;
    }
}

// Kind 13 on its first frame stands on the ground and, when its row says so,
// 32 px on the far side of the opponent (the side it faces); its animation's
// end starts `ernm`, which plays out in place before the shot is gone.
TEST_F(Shots, KindThirteenStandsByTheOpponentAndEndsWithItsAnimation) {
    struct Case {
        s16 data00;
        s8 opponent_rl;
        s16 want_x;
    } cases[] = {{1, 1, 400 + 32}, {1, 0, 400 - 32}, {0, 1, -1}};
    for (const Case &c : cases) {
        SetUp();
        const TAMA &t = test_rows[223];
        ASSERT_EQ(t.kind_of_tama, 13);
        test_rows[223].data00 = c.data00;
        ef_anims[t.chix] = {{2, 1, 0}, {2, 2, 0}};
        ef_anims[t.ernm] = {{3, 3, 0}};
        plw[0].wu.rl_flag = c.opponent_rl;
        plw[1].wu.xyz[1].cal = 40 << 16;
        s16 s = fire(1, 223);
        pass();  // set up
        s16 fired_x = x(s);
        pass();
        EXPECT_EQ(y(s), 0) << c.data00 << " " << (int)c.opponent_rl;
        EXPECT_EQ(x(s), c.want_x == -1 ? fired_x : c.want_x) << c.data00 << " " << (int)c.opponent_rl;
        s16 stood = x(s);
        int flying = 1;
        while (w(s)->routine_no[1] == 0 && flying < 10) pass(), flying++;
        EXPECT_EQ(flying, 4) << "its animation ends on its fourth frame of flight";
        EXPECT_EQ(w(s)->routine_no[1], 2);
        EXPECT_EQ(w(s)->char_index, t.ernm);
        int frames = 0;
        while (live(s) && frames < 20) pass(), frames++;
        EXPECT_EQ(x(s), stood);
        EXPECT_FALSE(live(s));
        EXPECT_LT(frames, 20);
    }
}

TEST_F(Shots, KindsElevenFourteenFifteenSixteen) {
    // 11: the depth alternates its priority and 71.
    s16 a = fire(1, 159);
    pass();
    std::vector<s16> z;
    for (int i = 0; i < 3; i++) {
        pass();
        z.push_back(w(a)->position_z);
    }
    EXPECT_EQ(z, (std::vector<s16>{71, 28, 71}));
    // While its owner is in a super-art stop it neither moves nor animates
    // (the depth still alternates).
    s32 ax = w(a)->xyz[0].cal, ay = w(a)->xyz[1].cal;
    int steps = ef_steps[a];
    plw[1].sa_stop_flag = 1;
    pass();
    plw[1].sa_stop_flag = 0;
    EXPECT_EQ(w(a)->xyz[0].cal, ax);
    EXPECT_EQ(w(a)->xyz[1].cal, ay);
    EXPECT_EQ(ef_steps[a], steps);
    EXPECT_EQ(w(a)->position_z, 28);
    pass();
    EXPECT_NE(ef_steps[a], steps);
    // 14: its hits count as the owner's.
    s16 b = fire(1, 213);
    pass();
    w(b)->hf.hit.player = 1;
    pass();
    EXPECT_EQ(plw[1].wu.hf.hit.player, 1);
    EXPECT_EQ(w(b)->hf.hit_flag, 0);
    // 15: the owner's pad shakes on each struck frame, and strength is kept.
    s16 c = fire(1, 228);
    pass();
    struck(c, 256);
    pass();
    struck(c, 256);
    pass();
    int shakes = 0;
    for (auto &l : ef_calls) shakes += l == "pulpara 1";
    EXPECT_EQ(shakes, 2);
    EXPECT_EQ(w(c)->vital_new, 32639 - 512);
    EXPECT_EQ(w(c)->routine_no[1], 0);
    // 16: 3.5 px a frame on top of its speed, no quartering at the edge.
    s16 d = fire(1, 86);
    pass();
    s32 x0 = w(d)->xyz[0].cal;
    pass();
    EXPECT_EQ(x0 - w(d)->xyz[0].cal, (4 << 16) + 0x38000);
    w(d)->xyz[0].disp.pos = 200;
    s32 sp = w(d)->mvxy.a[0].sp;
    pass();
    EXPECT_EQ(w(d)->routine_no[1], 2);
    EXPECT_EQ(w(d)->mvxy.a[0].sp, sp);
    // Facing right the 3.5 px go forward too.
    plw[0].player_number = 1;
    s16 e = fire(0, 86);
    pass();
    s32 e0 = w(e)->xyz[0].cal;
    pass();
    EXPECT_EQ(w(e)->xyz[0].cal - e0, (4 << 16) + 0x38000);
}

TEST_F(Shots, PausedShotsAndTheirHelpersAreDrawnAndFrozen) {
    // A pause or a super-art stop, the same.
    for (int flag = 0; flag < 2; flag++) {
        SCOPED_TRACE(flag ? "EXE_flag" : "Game_pause");
        SetUp();
        s16 s = fire(1, 4);
        w(s)->cg_hit_ix = 1;  // a frame with a box set
        pass();
        struck(s, 128);
        pass();  // 96 made
        pass();
        s16 m = find_id(96);
        ASSERT_GE(m, 0);
        if (flag) EXE_flag = 1;
        else Game_pause = 1;
        s16 xs = x(s);
        int m_steps = ef_steps[m];
        ef_draws.clear();
        hit_queue.clear();
        pass(3);
        EXE_flag = 0;
        Game_pause = 0;
        EXPECT_EQ(x(s), xs);
        EXPECT_EQ(ef_steps[m], m_steps);
        int drawn_s = 0, drawn_m = 0;
        for (auto &d : ef_draws) {
            drawn_s += d == "draw " + std::to_string(s);
            drawn_m += d == "draw " + std::to_string(m);
        }
        EXPECT_EQ(drawn_s, 3);
        EXPECT_EQ(drawn_m, 3);
        EXPECT_EQ(hit_queue.size(), 3u);
    }
}

// The struck-here animation ends with its animation, its kill request or
// kill flag 6: hidden and not drawn on that pass, freed two passes later.
TEST_F(Shots, TheStruckHereAnimationEndsWithItsAnimationOrAKill) {
    enum How { ANIMATION, REQUEST, FLAG };
    for (How how : {ANIMATION, REQUEST, FLAG}) {
        SetUp();
        s16 s = fire(1, 4);
        pass();
        struck(s, 128);
        pass();  // 96 made
        s16 m = find_id(96);
        ASSERT_GE(m, 0);
        pass();
        ASSERT_EQ(w(m)->routine_no[0], 1);
        int passes = 1;
        if (how == REQUEST) w(m)->dead_f = 1;
        if (how == FLAG) Suicide[6] = 1;
        ef_draws.clear();
        while (w(m)->routine_no[0] == 1 && passes < 64) {
            ef_draws.clear();
            pass();
            passes++;
        }
        EXPECT_EQ(passes, how == ANIMATION ? 32 : 2) << how;
        EXPECT_EQ(w(m)->disp_flag, 0) << how;
        for (auto &d : ef_draws) EXPECT_NE(d, "draw " + std::to_string(m)) << how;
        pass();
        EXPECT_EQ(w(m)->routine_no[0], 3) << how;
        EXPECT_EQ(find_id(96), m) << how;
        pass();
        EXPECT_EQ(find_id(96), -1) << how;
        Suicide[6] = 0;
    }
}

// A shaken shot is drawn beside its place for its quake frames, by the shake
// table counted down from its quake (mirrored for a shot facing right), then
// in place.
TEST_F(Shots, AShakenShotIsDrawnBesideItsPlaceForItsQuakeFrames) {
    struct Case {
        int side;
        s16 quake;
        std::vector<int> offsets;
    } cases[] = {
        {1, 6, {1, -2, 2, -1, 1, 0, 0}},   // facing left: this file's table, entries 5 .. 0
        {0, 6, {-1, 2, -2, 1, -1, 0, 0}},  // facing right: mirrored
    };
    for (const Case &c : cases) {
        SetUp();
        s16 s = fire(c.side, 4);
        pass();
        w(s)->hit_quake = c.quake;
        std::vector<int> got;
        for (size_t i = 0; i < c.offsets.size(); i++) {
            pass();
            got.push_back(w(s)->position_x - x(s));
        }
        EXPECT_EQ(got, c.offsets) << c.side << " " << c.quake;
    }
}

// ---- The homing shot and its trail --------------------------------------------------

TEST_F(Shots, HomingTurnsFourAFrameAndStopsWhenItWouldTurnBack) {
    plw[1].player_number = 5;
    place_fighter(0, 300, 0, 1);
    place_fighter(1, 600, 0, 0);
    s16 s = fire(1, 15);  // data01 64: starts heading straight left (facing left)
    pass();
    EXPECT_EQ(w(s)->direction, 0);
    pass();  // phase 0 -> 1; the recorder starts
    EXPECT_EQ(w(s)->direction, 256 - 64);
    EXPECT_EQ(count_id(189), 1);
    pass(7);  // counter 6 runs out: first steer
    EXPECT_EQ(w(s)->routine_no[3], 2);
    s16 d = w(s)->direction;
    EXPECT_TRUE(d == ((256 - 64 + 4) & 255) || d == ((256 - 64 - 4) & 255));
    // Aim far behind the shot: it turns until its x speed would point back.
    place_fighter(0, 1000, -200, 1);
    int frames = 0;
    while (w(s)->routine_no[3] == 2 && frames < 200) {
        s16 before = w(s)->direction;
        pass();
        s16 turn = (s16)((w(s)->direction - before) & 255);
        EXPECT_TRUE(turn == 4 || turn == 252) << turn;
        frames++;
    }
    EXPECT_EQ(w(s)->routine_no[3], 3);
    EXPECT_LT(w(s)->mvxy.a[0].sp, 0);
    s16 held = w(s)->direction;
    pass(3);
    EXPECT_EQ(w(s)->direction, held);
}

// Two homing shots fired at each other from fighters standing mirrored about
// the camera centre start mirrored: the start heading, the aim point's
// offset, the first turn and the x speed all follow the facing.
TEST_F(Shots, HomingShotsOfTheTwoFacingsFlyMirrored) {
    plw[0].player_number = plw[1].player_number = 5;  // aim offset (2, 66)
    // The shots start level with their fighters, so that the aim point lies
    // well above their line and each turn has a side (a shot aiming dead
    // ahead turns -4 both ways, which is not a mirror).
    place_fighter(0, 300, 120, 1);
    place_fighter(1, 724, 120, 0);
    test_rows[15].life_time = 999;
    test_rows[15].hos_y = 0;
    s16 r = fire(0, 15);
    s16 l = fire(1, 15);
    pass(2);
    EXPECT_EQ(w(r)->direction, 64);  // data01 facing right
    EXPECT_EQ(w(l)->direction, 256 - 64);
    pass(7);  // the first steer
    ASSERT_EQ(w(r)->routine_no[3], 2);
    ASSERT_EQ(w(l)->routine_no[3], 2);
    EXPECT_EQ(w(r)->E3_work_index, 724 - 2);
    EXPECT_EQ(w(l)->E3_work_index, 300 + 2);
    EXPECT_EQ(w(r)->E4_work_index, 120 + 66);
    EXPECT_EQ(w(r)->mvxy.a[0].sp, rate_256_table[w(r)->direction][0] * 480 / 256);
    EXPECT_EQ(w(l)->mvxy.a[0].sp, -(rate_256_table[w(l)->direction][0] * 480 / 256));
    EXPECT_EQ(w(r)->direction, (256 - w(l)->direction) & 255);  // the first turn, mirrored
    // Whole-pixel positions differ by rounding, so later turns may part by a
    // step; each shot still flies toward the other fighter while it steers.
    for (int i = 0; i < 30; i++) {
        s16 rx = x(r), lx = x(l);
        pass();
        EXPECT_GT(x(r), rx) << i;
        EXPECT_LT(x(l), lx) << i;
        EXPECT_EQ(w(r)->routine_no[3], 2) << i;
        EXPECT_EQ(w(l)->routine_no[3], 2) << i;
    }
}

TEST_F(Shots, HomingSteersAtMost113Frames) {
    plw[1].player_number = 5;
    // The target keeps ahead of the shot so the x speed never turns back.
    place_fighter(0, 100, 100, 1);
    place_fighter(1, 600, 0, 0);
    test_rows[15].life_time = 999;
    s16 s = fire(1, 15);
    pass(2);
    int steering = 0;
    for (int i = 0; i < 300 && live(s); i++) {
        place_fighter(0, (s16)(x(s) - 200), y(s), 1);
        s16 before = w(s)->direction;
        u16 r3 = w(s)->routine_no[3];
        pass();
        if (r3 >= 1 && w(s)->direction != before) steering++;
    }
    EXPECT_EQ(steering, 113);
}

TEST_F(Shots, TheTrailShowsTheShotFromItsRecord) {
    plw[1].player_number = 5;
    s16 s = fire(1, 15);
    pass(2);
    s16 rec = find_id(189);
    ASSERT_GE(rec, 0);
    pass();  // the recorder's first pass makes the after-images
    std::vector<s16> delays;
    for (s16 i = 0; i < 128; i++)
        if (EFFECT_SLOT(i)->be_flag && EFFECT_SLOT(i)->id == 190) delays.push_back(w(i)->dir_step);
    EXPECT_EQ(delays, (std::vector<s16>{6, 3}));
    std::vector<s16> xs;
    for (int i = 0; i < 10; i++) {
        xs.push_back(w(s)->position_x);
        pass();
    }
    for (s16 i = 0; i < 128; i++) {
        if (!(EFFECT_SLOT(i)->be_flag && EFFECT_SLOT(i)->id == 190)) continue;
        s16 delay = w(i)->dir_step;
        EXPECT_EQ(w(i)->xyz[0].disp.pos, image_buff_entry(ef_slot(rec), delay)[0]);
        EXPECT_EQ(w(i)->position_x, xs[xs.size() - delay]) << delay;
        EXPECT_EQ(w(i)->disp_flag, 2);
    }
    // Paused, the images hold their place and are still drawn.
    Game_pause = 1;
    ef_draws.clear();
    std::vector<s16> held;
    for (s16 i = 0; i < 128; i++)
        if (EFFECT_SLOT(i)->be_flag && EFFECT_SLOT(i)->id == 190) held.push_back(i);
    std::vector<s16> before_x;
    for (s16 i : held) before_x.push_back(w(i)->xyz[0].disp.pos);
    pass(2);
    for (size_t k = 0; k < held.size(); k++) {
        EXPECT_EQ(w(held[k])->xyz[0].disp.pos, before_x[k]);
        EXPECT_EQ(std::count(ef_draws.begin(), ef_draws.end(), "draw " + std::to_string(held[k])), 2);
    }
    Game_pause = 0;
    // The recorder and its images end with the shot; the buffer is given back.
    int free_before = frwctr;
    struck(s, 999);
    pass(3);
    EXPECT_EQ(count_id(189), 0);
    EXPECT_EQ(count_id(190), 0);
    EXPECT_GE(frwctr, free_before + 4);
}

// The recorder ends as soon as its shot leaves its flight, whichever state
// word says so.
TEST_F(Shots, TheRecorderEndsWhenItsShotEnds) {
    for (int word = 0; word < 2; word++) {
        SCOPED_TRACE(word);
        SetUp();
        plw[1].player_number = 5;
        s16 s = fire(1, 15);
        pass(3);
        s16 rec = find_id(189);
        ASSERT_GE(rec, 0);
        ASSERT_EQ(w(rec)->routine_no[0], 1);
        w(s)->routine_no[word] = 2;
        pass(1);
        EXPECT_GE(w(rec)->routine_no[0], 2);  // ended on this pass
        pass(3);
        EXPECT_EQ(count_id(189), 0);
    }
}

TEST_F(Shots, ARecorderWithoutRoomMakesNothing) {
    s16 shot = fire(1, 4);
    s16 last = -1;
    for (s16 ix; (ix = pull_effect_work(3)) != -1;) last = ix;
    EXPECT_EQ(effect_I9_init(ef_slot(shot), 2, 3, 119), -1);
    EXPECT_EQ(effect_96_init(ef_slot(shot), 1, 1, 0), -1);
    push_effect_work(EFFECT_SLOT(last));  // one slot free: the buffer cannot be had
    int free_now = frwctr;
    EXPECT_EQ(effect_I9_init(ef_slot(shot), 2, 3, 119), -1);
    EXPECT_EQ(frwctr, free_now);
}

// ---- Stones ---------------------------------------------------------------------------

class Stones : public Shots {
  protected:
    s16 stone;
    void SetUp() override {
        Shots::SetUp();
        plw[0].player_number = 9;
        sa[0].ok = -1;
        sa[0].id_arts = 3;
        stone = fire(0, 24);
        w(stone)->old_pos[0] = 40;
        w(stone)->old_pos[1] = 60;
        w(stone)->direction = 100;
    }
};

TEST_F(Stones, AppearAndReachHomeInTheirTime) {
    pass();
    EXPECT_EQ(w(stone)->disp_flag, 0);
    EXPECT_EQ(x(stone), 512 - 320);
    EXPECT_EQ(y(stone), 100);
    EXPECT_EQ(w(stone)->dir_old, 3);
    pass();
    EXPECT_EQ(w(stone)->disp_flag, 1);
    for (int i = 0; i < test_rows[24].data00; i++) pass();
    EXPECT_EQ(w(stone)->routine_no[2], 1);
    EXPECT_NEAR(x(stone), 400 + 40, 1);
    EXPECT_NEAR(y(stone), 0 + 60, 1);
    pass();
    EXPECT_EQ(w(stone)->routine_no[2], 2);
}

TEST_F(Stones, AttackTheOwnersBoxThenLeaveWhenTheArtEnds) {
    // The attack test runs on the way in too.
    pass(2);
    ASSERT_EQ(w(stone)->routine_no[2], 1);
    plw[0].wu.cg_ja.atix = 1;
    pass();
    EXPECT_EQ(w(stone)->routine_no[2], 3);
    EXPECT_EQ(w(stone)->att_hit_ok, 1);
    plw[0].wu.cg_ja.atix = 0;
    SetUp();
    pass(2 + test_rows[24].data00 + 1);
    ASSERT_EQ(w(stone)->routine_no[2], 2);
    plw[0].wu.cg_ja.atix = 1;
    att_target_x = 480;
    att_target_y = 50;
    pass();
    EXPECT_EQ(w(stone)->routine_no[2], 3);
    EXPECT_EQ(w(stone)->att_hit_ok, 1);
    EXPECT_EQ(ef_calls.back(), "att_renew 13");
    plw[0].wu.cg_ja.atix = 0;
    for (int i = 0; i < test_rows[24].life_time; i++) pass();
    EXPECT_NEAR(x(stone), 480, 1);
    EXPECT_NEAR(y(stone), 50, 2);
    pass();
    EXPECT_EQ(w(stone)->routine_no[2], 4);
    EXPECT_EQ(w(stone)->att_hit_ok, 0);
    for (int i = 0; i < test_rows[24].hos_x + 1; i++) pass();
    EXPECT_EQ(w(stone)->routine_no[2], 2);
    sa[0].id_arts = 4;  // another art: the stone leaves
    pass();
    EXPECT_EQ(w(stone)->routine_no[1], 2);
    for (int i = 0; i < test_rows[24].data01 + 1 && live(stone); i++) pass();
    EXPECT_FALSE(live(stone));
}

// A stone left 9 or more px from its home flies back in 8 frames; home is
// the owner plus the stone's own offset, or plus its screen offset while the
// owner shows a pose above 31.
TEST_F(Stones, LeftBehindItFliesHomeInEightFrames) {
    struct Case {
        u8 pat;
        s16 dx, dy;  // the home from the owner
    } cases[] = {{0, 40, 60}, {32, -30, 20}};
    // Two pixels off its home it hovers on.
    SetUp();
    pass(2 + test_rows[24].data00 + 1);
    ASSERT_EQ(w(stone)->routine_no[2], 2);
    place_fighter(0, 402, 0, 1);
    pass(3);
    EXPECT_EQ(w(stone)->routine_no[2], 2);
    for (const Case &c : cases) {
        SetUp();
        w(stone)->scr_mv_x = -30;
        w(stone)->scr_mv_y = 20;
        pass(2 + test_rows[24].data00 + 1);
        ASSERT_EQ(w(stone)->routine_no[2], 2);
        plw[0].wu.pat_status = c.pat;
        place_fighter(0, 300, 10, 1);
        pass();
        EXPECT_EQ(w(stone)->routine_no[2], 1) << (int)c.pat;
        EXPECT_EQ(w(stone)->dir_timer, 8) << (int)c.pat;
        pass(8);
        EXPECT_NEAR(x(stone), 300 + c.dx, 1) << (int)c.pat;
        EXPECT_NEAR(y(stone), 10 + c.dy, 1) << (int)c.pat;
        EXPECT_EQ(w(stone)->routine_no[2], 1) << (int)c.pat;
        pass();
        EXPECT_EQ(w(stone)->routine_no[2], 2) << (int)c.pat;
    }
}

// A stone enters from 320 px behind the camera centre on the side its owner
// turns its back to, and leaves toward that side when the art is over.
TEST_F(Stones, EnterAndLeaveOnTheSideBehindTheOwner) {
    for (s8 rl : {1, 0}) {
        SetUp();
        plw[0].wu.rl_flag = rl;
        s16 edge = rl ? 512 - 320 : 512 + 320;
        pass();
        EXPECT_EQ(x(stone), edge) << (int)rl;
        pass(1 + test_rows[24].data00 + 1);
        ASSERT_EQ(w(stone)->routine_no[2], 2) << (int)rl;
        sa[0].ok = 0;  // the art is over
        pass();
        ASSERT_EQ(w(stone)->routine_no[1], 2) << (int)rl;
        s16 from = x(stone);
        pass(test_rows[24].data01);
        EXPECT_NEAR(x(stone), edge, 2) << (int)rl << " from " << from;
    }
}

// The attack flight: toward the centre of the owner's attack box in its
// attack time, x constant and y arriving at rest from an owner on the
// ground, x arriving at rest and y constant from one in the air.
TEST_F(Stones, AttackFlightShapeFollowsTheOwnersFooting) {
    for (s16 oy : {0, 50}) {
        SetUp();
        place_fighter(0, 400, oy, 1);
        pass(2 + test_rows[24].data00 + 1);
        ASSERT_EQ(w(stone)->routine_no[2], 2) << oy;
        plw[0].wu.cg_ja.atix = 1;
        att_target_x = 300;
        att_target_y = 150;
        pass();
        plw[0].wu.cg_ja.atix = 0;
        ASSERT_EQ(w(stone)->routine_no[2], 3) << oy;
        if (oy <= 0) {
            EXPECT_EQ(w(stone)->mvxy.d[0].sp, 0) << oy;
            EXPECT_NE(w(stone)->mvxy.d[1].sp, 0) << oy;
        } else {
            EXPECT_NE(w(stone)->mvxy.d[0].sp, 0) << oy;
            EXPECT_EQ(w(stone)->mvxy.d[1].sp, 0) << oy;
        }
        for (int i = 0; i < test_rows[24].life_time; i++) pass();
        EXPECT_NEAR(x(stone), 300, 2) << oy;
        EXPECT_NEAR(y(stone), 150, 2) << oy;
    }
}

TEST_F(Stones, BounceWhenStruckWithoutLoss) {
    // Striking something bounces it the same way, its hit cleared.
    pass(2 + test_rows[24].data00 + 1);
    striking(stone, 1, 0, 999);
    pass();
    EXPECT_EQ(w(stone)->routine_no[2], 5);
    EXPECT_EQ(w(stone)->hf.hit_flag, 0);
    EXPECT_EQ(w(stone)->vital_new, 256);
    SetUp();
    pass(2 + test_rows[24].data00 + 1);
    w(stone)->dm_stop = 5;
    struck(stone, 999);
    pass();
    EXPECT_EQ(w(stone)->routine_no[2], 5);
    EXPECT_EQ(w(stone)->routine_no[1], 0);
    EXPECT_EQ(w(stone)->hit_stop, 5);
    EXPECT_EQ(w(stone)->vital_new, 256);
    pass(6);  // hit stop, then the bounce starts the way home
    EXPECT_EQ(w(stone)->routine_no[2], 4);
    EXPECT_EQ(w(stone)->dir_timer, test_rows[24].hos_y);
}

}  // namespace

// A shot ends when it rises above the camera height + 288, as when it leaves
// sideways: kind 0 through its end animation, kinds 1 and 3 gone at once; at
// exactly 288 it flies on.
TEST_F(Shots, RisingAboveTheScreenEndsByKind) {
    struct Case {
        s16 row;
        s16 height;
        bool ends;
        bool vanishes;  // gone at once, no end animation
    } cases[] = {{4, 288, false, false}, {4, 289, true, false}, {20, 288, false, false},
                 {20, 289, true, true},  {57, 288, false, false}, {57, 289, true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " at " << c.height);
        SetUp();
        plw[0].player_number = 1;
        s16 s = fire(0, c.row);
        pass();
        w(s)->mvxy.a[0].sp = w(s)->mvxy.a[1].sp = 0;
        w(s)->mvxy.d[0].sp = w(s)->mvxy.d[1].sp = 0;
        w(s)->xyz[0].cal = 512 << 16;
        w(s)->xyz[1].cal = c.height << 16;
        pass();
        if (!c.ends) {
            EXPECT_EQ(w(s)->routine_no[0], 1);
            EXPECT_EQ(w(s)->routine_no[1], 0);
        } else if (c.vanishes) {
            EXPECT_EQ(w(s)->routine_no[0], 2);
            EXPECT_EQ(w(s)->disp_flag, 0);
        } else {
            EXPECT_EQ(w(s)->routine_no[1], 2);
            EXPECT_EQ(w(s)->char_index, test_rows[c.row].ernm);
        }
    }
}
