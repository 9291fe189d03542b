// Fighter marks: placed marks, the stun mark, fighter 0's marks, the sprite
// copy and the trails with their puffs.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <set>
#include <vector>

#include "CMD_MAIN.h"
#include "eff03.h"
#include "effc0.h"
#include "effc7.h"
#include "efff8.h"
#include "DEMO.h"
#include "Game.h"
#include "PAUSE.h"
#include "PLS02.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "effect_fakes.h"
#include "spgauge.h"
#include "efff0.h"
#include "effg4.h"
#include "effg6.h"
#include "effg9.h"

namespace {

bool logged(const std::string &line) {
    for (const std::string &s : ef_calls)
        if (s == line) return true;
    return false;
}

// Makers of the marks the table tests share; each answers the mark's slot.
s16 make_fighter0_mark() {
    EXPECT_EQ(effect_G4_init(&plw[0], 13), 0);
    return 0;
}
s16 make_stun_mark() {
    plw[0].wu.routine_no[1] = 1;
    plw[0].wu.routine_no[2] = 25;
    EXPECT_EQ(effect_C0_init(&plw[0]), 0);
    return 0;
}
// A puff of a trail in slot 0, without jitter.
s16 make_trail_puff() {
    s16 trail = ef_make(3, 99);
    ef_random = {0, 0};
    EXPECT_EQ(effect_G9_init(ef_slot(trail)), 0);
    return 1;
}

class FighterMarks : public ::testing::Test {
  protected:
    void SetUp() override {
        ef_reset();
        WORK *f = &plw[0].wu;
        f->position_x = 100;
        f->position_y = 20;
        f->position_z = 40;
        f->xyz[0].disp.pos = 100;
        f->xyz[1].disp.pos = 20;
        f->my_col_code = 5;
        f->disp_flag = 1;
    }
};

TEST_F(FighterMarks, PlacedMarkFacingAndMirroredOffset) {
    struct Case {
        s16 row;
        s8 fighter_rl;
        s8 want_rl;
        s16 x;
        s16 z;
        s16 col;
    } cases[] = {
        {2, 1, 1, 114, 67, 32 | 0x2000},  // dust in front, fixed depth, own colour
        {3, 0, 0, 114, 67, 32 | 0x2000},  // the back dust mirrored to the left
        {88, 1, 0, 98, 24, 7 | 0x2000},   // a spark facing left whatever the fighter
        {115, 1, 1, 102, 24, 7 | 0x2000},
        {0, 0, 0, 100, 40, 5},            // a plain mark at the fighter, its colour
    };
    for (const Case &c : cases) {
        SetUp();
        plw[0].wu.rl_flag = c.fighter_rl;
        ASSERT_EQ(effect_03_init(&plw[0].wu, c.row), 0);
        move_effect_work(3);
        WORK *w = &ef_slot(0)->wu;
        EXPECT_EQ(w->rl_flag, c.want_rl) << c.row;
        EXPECT_EQ(w->position_x, c.x) << c.row;
        EXPECT_EQ(w->position_z, c.z) << c.row;
        EXPECT_EQ(w->my_col_code, c.col) << c.row;
        EXPECT_EQ(w->my_mts, 14);
    }
    EXPECT_EQ(effect_03_init(&plw[0].wu, 165), -1);
}

TEST_F(FighterMarks, FollowingAndFixedRowsWhileTheFighterMoves) {
    plw[0].wu.rl_flag = 1;
    effect_03_init(&plw[0].wu, 12);  // follows, at the fighter
    effect_03_init(&plw[0].wu, 2);   // stays, 14 in front
    move_effect_work(3);
    plw[0].wu.position_x = 160;
    plw[0].wu.position_y = 30;
    move_effect_work(3);
    EXPECT_EQ(ef_slot(0)->wu.position_x, 160);
    EXPECT_EQ(ef_slot(0)->wu.position_y, 30);
    EXPECT_EQ(ef_slot(1)->wu.position_x, 114);
    EXPECT_EQ(ef_slot(1)->wu.position_y, 22);
}

TEST_F(FighterMarks, MarkerBlinksAndTheEndFrees) {
    ef_anims[28] = {{2, 0, 0}, {1, 0, 3}, {1, 0, 0}};
    effect_03_init(&plw[0].wu, 0);
    move_effect_work(3);
    EXPECT_EQ(ef_slot(0)->wu.disp_flag, 1);
    move_effect_work(3);
    EXPECT_EQ(ef_slot(0)->wu.disp_flag, 2);
    move_effect_work(3);
    EXPECT_EQ(ef_slot(0)->wu.disp_flag, 2);
    move_effect_work(3);  // 255
    EXPECT_EQ(ef_slot(0)->wu.disp_flag, 0);
    move_effect_work(3);
    move_effect_work(3);
    EXPECT_EQ(frwctr, 128);
    EXPECT_EQ(ef_draws.size(), 3u);
}

TEST_F(FighterMarks, KillFlagPauseAndFreeze) {
    effect_03_init(&plw[0].wu, 0);
    Pause_Hit_Marks = 1;
    move_effect_work(3);
    EXPECT_TRUE(ef_draws.empty());
    Pause_Hit_Marks = 0;
    Game_pause = 1;
    move_effect_work(3);
    EXPECT_EQ(ef_steps[0], 0);
    EXPECT_EQ(ef_draws.size(), 1u);
    Suicide[0] = 1;
    move_effect_work(3);
    EXPECT_EQ(ef_slot(0)->wu.routine_no[0], 2);
}

class Stun : public FighterMarks {
  protected:
    WORK_CP cp{};
    void SetUp() override {
        FighterMarks::SetUp();
        plw[0].cp = &cp;
        plw[0].player_number = 1;
        plw[0].wu.routine_no[1] = 1;
        plw[0].wu.routine_no[2] = 25;
    }
};

TEST_F(Stun, MashingSpeedsTheMarkUp) {
    struct Case {
        s16 lgp;
        u8 sa_stop;
        int frames;
    } cases[] = {{0, 0, 1}, {4, 0, 2}, {13, 0, 3}, {14, 0, 3}, {14, 1, 0}};
    for (const Case &c : cases) {
        SetUp();
        ef_anims[3] = {{100, 0, 0}};
        ASSERT_EQ(effect_C0_init(&plw[0]), 0);
        move_effect_work(3);
        EXPECT_TRUE(logged("anim 0 3"));  // fighter 1's row
        cp.lgp = c.lgp;
        plw[0].sa_stop_flag = c.sa_stop;
        move_effect_work(3);
        EXPECT_EQ(ef_steps[0], c.frames) << c.lgp;
        WORK *w = &ef_slot(0)->wu;
        EXPECT_EQ(w->position_x, 60);  // facing left: 100 - 40
        EXPECT_EQ(w->position_y, 112);
        EXPECT_EQ(w->position_z, 36);
    }
}

// Facing right the row's x offset is added (fighter 1's row: 40).
TEST_F(Stun, TheMarkSitsOnTheFacingSide) {
    plw[0].wu.rl_flag = 1;
    ASSERT_EQ(effect_C0_init(&plw[0]), 0);
    move_effect_work(3);
    move_effect_work(3);
    EXPECT_EQ(ef_slot(0)->wu.position_x, 140);
}

TEST_F(Stun, EndsWithTheStun) {
    effect_C0_init(&plw[0]);
    move_effect_work(3);
    plw[0].wu.routine_no[2] = 24;
    move_effect_work(3);
    EXPECT_EQ(ef_slot(0)->wu.routine_no[0], 2);
}

TEST_F(FighterMarks, FighterZeroMarksAndTheirRows) {
    plw[0].wu.rl_flag = 1;
    plw[0].wu.my_col_code = 0x2005;
    EXPECT_EQ(effect_G4_init(&plw[0], 13), 0);  // row 14 facing right
    EXPECT_EQ(effect_G4_init(&plw[0], 53), -1);
    plw[0].wu.rl_flag = 0;
    EXPECT_EQ(effect_G4_init(&plw[0], 40), 0);
    move_effect_work(3);
    WORK *w = &ef_slot(0)->wu;
    EXPECT_EQ(w->type, 14);
    EXPECT_EQ(w->position_x, 145);
    EXPECT_EQ(w->position_y, 120);
    EXPECT_EQ(w->position_z, 39);
    EXPECT_TRUE(logged("anim 0 164"));
    EXPECT_EQ(w->my_col_code, 0x2005);
    EXPECT_EQ(ef_slot(1)->wu.my_col_code, 5);  // rows above 37 lose 0x2000
    EXPECT_EQ(ef_draws.size(), 0u) << "the first pass only sets them up";
    move_effect_work(3);
    EXPECT_EQ(ef_draws.size(), 2u);
}

TEST_F(FighterMarks, SpriteCopyShowsFiveSpritesAndEndsWithTheTable) {
    plw[0].wu.now_koc = 3;
    plw[0].wu.cg_number = 7000;
    ASSERT_EQ(effect_F0_init(&plw[0]), 0);
    WORK *w = &ef_slot(0)->wu;
    EXPECT_EQ(w->my_trans_mode, 114);
    std::vector<int> shown;
    for (u16 s : {7000, 7001, 7005, 7006}) {
        plw[0].wu.cg_number = s;
        move_effect_work(4);
        shown.push_back(w->disp_flag);
        EXPECT_EQ(w->cg_number, s);
        EXPECT_EQ(w->position_z, 39);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 1, 0}));
    plw[0].wu.now_koc = 4;
    move_effect_work(4);
    EXPECT_EQ(frwctr, 128);
}

class Trails : public FighterMarks {
  protected:
    s16 run_trail(s16 kind) {
        effect_G6_init(&plw[0], kind);
        move_effect_work(3);
        return ef_slot(0)->wu.routine_no[0];
    }
};

TEST_F(Trails, EachFlagEndsOnItsOwnCondition) {
    // Kind 0 carries flags 14: shown, damage count, routine words.
    struct Case {
        const char *what;
        void (*breaks)(void);
    } cases[] = {
        {"hidden", [] { plw[0].wu.disp_flag = 0; }},
        {"damage", [] { plw[0].wu.dm_count_up = 3; }},
        {"state", [] { plw[0].wu.routine_no[2] = 9; }},
        {"state, first word", [] { plw[0].wu.routine_no[0] = 9; }},
        {"state, second word", [] { plw[0].wu.routine_no[1] = 9; }},
    };
    for (const Case &c : cases) {
        SetUp();
        plw[0].wu.xyz[1].disp.pos = 0;
        EXPECT_EQ(run_trail(0), 1) << c.what;
        c.breaks();
        move_effect_work(3);
        EXPECT_EQ(ef_slot(0)->wu.routine_no[0], 2) << c.what;
        move_effect_work(3);
        EXPECT_EQ(ef_slot(0)->wu.be_flag, 0) << c.what;
    }
}

// The trail kinds are our own apart from what the console's data fixes: the
// ten flag values its trails use all occur, a timed trail has a time, and the
// puffs play animation 30 or 31.
TEST(TrailTable, FlagValuesInUseAndTimedRows) {
    std::set<s16> used;
    for (int k = 0; k < 230; k++) {
        const s16 *row = effg6_data[k];
        used.insert(row[0]);
        if (row[0] & 0x10) {
            EXPECT_GT(row[1], 0) << "kind " << k;
        }
        EXPECT_TRUE(row[7] == 30 || row[7] == 31) << "kind " << k;
    }
    EXPECT_EQ(used, (std::set<s16>{14, 15, 18, 22, 30, 31, 46, 47, 62, 63}));
}

// The mark rows are our own apart from what the console's data fixes: the
// ground dust pairs, the two spark sets, the ball's splashes, which rows
// follow their creator, no row drawing from a cache of its own, and fighter
// 0's telling mark rows.
TEST(MarkRowTables, RowsTheConsolesDataFixes) {
    EXPECT_EQ(sizeof plef_data / sizeof plef_data[0], 165u);
    EXPECT_EQ(sizeof vosk_eff_data / sizeof vosk_eff_data[0], 54u);
    for (int r = 2; r <= 9; r++) {
        const PLEF &p = plef_data[r];
        const s16 dx = (s16)(14 + 6 * ((r - 2) / 2));
        EXPECT_EQ(p.hx, (r & 1) ? -dx : dx) << r;
        EXPECT_EQ(p.hy, 2) << r;
        EXPECT_EQ(p.hz, 67) << r;
        EXPECT_EQ(p.sel_pri, 1) << r;
        EXPECT_EQ(p.color, 32) << r;
        EXPECT_EQ(p.sel_col, 1) << r;
        EXPECT_EQ(p.chix, p.hx > 0 ? 28 : 29) << r;
    }
    for (int k = 0; k < 15; k++) {
        const PLEF &a = plef_data[88 + k], &b = plef_data[115 + k];
        for (const PLEF *p : {&a, &b}) {
            EXPECT_GE(p->hx, 2) << k;
            EXPECT_LE(p->hx, 80) << k;
            EXPECT_GE(p->hy, 0) << k;
            EXPECT_LE(p->hy, 96) << k;
            EXPECT_EQ(p->hz, 24) << k;
            EXPECT_EQ(p->sel_pri, 1) << k;
            EXPECT_EQ(p->color, 7) << k;
        }
        EXPECT_EQ(a.chix, 114) << k;
        EXPECT_EQ(b.chix, 115) << k;
        EXPECT_EQ(b.sel_rl, 1) << k;
        EXPECT_EQ(a.hx, b.hx) << k;
        EXPECT_EQ(a.hy, b.hy) << k;
    }
    EXPECT_EQ(plef_data[132].color, 300);
    EXPECT_EQ(plef_data[133].color, 300);
    const std::set<int> following = {10, 12, 13, 14, 29, 30, 31, 32, 110, 145, 150, 154, 160, 161, 162, 163, 164};
    for (int r = 0; r < 165; r++) {
        EXPECT_EQ(plef_data[r].ichi, following.count(r) ? 1 : 0) << r;
        EXPECT_EQ(plef_data[r].mts, 0) << r;
    }
    const struct {
        int row;
        s16 v[4];
    } vosk[] = {{0, {0, 0, -1, 92}}, {14, {45, 100, -1, 164}}, {34, {-96, 102, -1, 106}}};
    for (const auto &c : vosk)
        for (int i = 0; i < 4; i++) EXPECT_EQ(vosk_eff_data[c.row][i], c.v[i]) << c.row << " " << i;
}

TEST_F(Trails, OtherFlagsFromTheirFields) {
    // Flags, time and mask are taken at the first pass; set them after.
    struct Case {
        s16 flags;
        const char *what;
    } cases[] = {{0x01, "y"}, {0x10, "time"}, {0x20, "still"}};
    for (const Case &c : cases) {
        SetUp();
        effect_G6_init(&plw[0], 0);
        move_effect_work(3);
        WORK *w = &ef_slot(0)->wu;
        w->dir_step = c.flags;
        w->dir_timer = 1;
        w->vital_old = 0;  // a puff every frame
        plw[0].wu.xyz[0].disp.pos = (s16)(w->old_pos[0] + 1);
        move_effect_work(3);  // moved: puffs
        EXPECT_EQ(w->routine_no[0], 1) << c.what;
        if (c.flags == 0x01) plw[0].wu.xyz[1].disp.pos += 1;
        move_effect_work(3);  // y changed / time out / stood still
        EXPECT_EQ(w->routine_no[0], 2) << c.what;
    }
}

// With flag 0x20 a fighter standing still keeps its trail, and puffs, while
// it is held in a hit stop; one that moved on either axis puffs too; the
// trail ends once it stands still without a hit stop.
TEST_F(Trails, StillFlagEndsOnlyOutsideAHitStop) {
    effect_G6_init(&plw[0], 0);
    move_effect_work(3);
    WORK *w = &ef_slot(0)->wu;
    w->dir_step = 0x20;
    w->vital_old = 0;  // a puff every frame
    struct Step {
        const char *what;
        int dx, dy, hit_stop;
        bool puffs;
        s16 routine;
    } steps[] = {
        {"moved in y only", 0, 1, 0, true, 1},
        {"still in a hit stop", 0, 0, 4, true, 1},
        {"moved in x only", 1, 0, 0, true, 1},
        {"still", 0, 0, 0, false, 2},
    };
    for (const Step &st : steps) {
        SCOPED_TRACE(st.what);
        plw[0].wu.xyz[0].disp.pos = (s16)(w->old_pos[0] + st.dx);
        plw[0].wu.xyz[1].disp.pos = (s16)(w->old_pos[1] + st.dy);
        plw[0].wu.hit_stop = (s16)st.hit_stop;
        int before = 128 - frwctr;
        move_effect_work(3);
        EXPECT_EQ((128 - frwctr) - before == 1, st.puffs);
        EXPECT_EQ(w->routine_no[0], st.routine);
    }
}

TEST_F(Trails, PuffsOnTheIntervalAndNotWhileStill) {
    plw[0].wu.blink_timing = 1;
    plw[0].wu.rl_flag = 1;
    effect_G6_init(&plw[0], 0);
    std::vector<int> puffs;
    for (u16 t = 0; t < 8; t++) {
        players_timer = t;
        plw[0].wu.xyz[0].disp.pos = (s16)(100 + t);
        int before = 128 - frwctr;
        move_effect_work(3);
        puffs.push_back((128 - frwctr) - before);
    }
    // (timer + 1) & 3 == 0 at timers 3 and 7.
    EXPECT_EQ(puffs, (std::vector<int>{0, 0, 0, 1, 0, 0, 0, 1}));
    players_timer = 11;  // due, but the fighter stands where it last puffed
    int before = 128 - frwctr;
    move_effect_work(3);
    EXPECT_EQ(128 - frwctr, before);
    EXPECT_EQ(ef_slot(0)->wu.routine_no[0], 1);
}

// A fighter-0 mark and a trail puff only set up on their first pass; they are
// queued once a pass from the second on.
TEST_F(Trails, MarkAndPuffAreQueuedFromTheirSecondPass) {
    struct Case {
        const char *name;
        s16 (*make)();
    } cases[] = {
        {"fighter 0's mark", make_fighter0_mark},
        {"trail puff", make_trail_puff},
    };
    for (const Case &c : cases) {
        SetUp();
        ef_anims[0] = ef_anims[31] = ef_anims[164] = {{20, 0, 0}};
        s16 ix = c.make();
        std::vector<size_t> per_pass;
        for (int p = 0; p < 4; p++) {
            size_t before = ef_draws.size();
            move_effect_work(3);
            size_t mine = 0;
            for (size_t d = before; d < ef_draws.size(); d++)
                if (ef_draws[d].substr(ef_draws[d].rfind(' ') + 1) == std::to_string(ix)) mine++;
            per_pass.push_back(mine);
        }
        EXPECT_EQ(per_pass, (std::vector<size_t>{0, 1, 1, 1})) << c.name;
    }
}

TEST_F(Trails, PuffJitterAndDepth) {
    struct Case {
        int rx, ry, dx, dy, depth;
    } cases[] = {{6, 12, 3, 4, 67}, {1, 0, 1, 0, 33}};
    for (const Case &c : cases) {
        SetUp();
        s16 trail = ef_make(3, 99);
        WORK *t = &ef_slot(trail)->wu;
        t->xyz[0].disp.pos = 50;
        t->xyz[1].disp.pos = 10;
        t->vitality = 2;
        t->direction = 31;
        ef_random = {c.rx, c.ry};
        ASSERT_EQ(effect_G9_init(ef_slot(trail)), 0);
        move_effect_work(3);
        WORK *p = &ef_slot(1)->wu;
        EXPECT_EQ(p->position_x, 50 + c.dx);
        EXPECT_EQ(p->position_y, 10 + c.dy);
        EXPECT_EQ(p->position_z, c.depth);
        EXPECT_EQ(p->disp_flag, 2);
        EXPECT_TRUE(logged("anim 0 31"));
    }
}

TEST_F(Trails, PuffMovesBySpeedUnlessPaused) {
    s16 trail = ef_make(3, 99);
    WORK *t = &ef_slot(trail)->wu;
    t->rl_flag = 1;
    t->mvxy.a[0].sp = 2 << 16;
    effect_G9_init(ef_slot(trail));
    ef_random = {0, 0};
    move_effect_work(3);
    WORK *p = &ef_slot(1)->wu;
    s16 x = p->position_x;
    move_effect_work(3);
    EXPECT_EQ(p->position_x, x + 2);
    Pause_Hit_Marks = 1;
    size_t draws = ef_draws.size();
    move_effect_work(3);
    EXPECT_EQ(p->position_x, x + 2);
    EXPECT_EQ(ef_draws.size(), draws);
}

}  // namespace

namespace {

// A kill request hides the mark on its next pass without queuing it; the pass
// after marks it done and the third gives the slot back, whatever the kind.
// The end of the animation of fighter 0's mark or of a trail puff ends it
// the same way.
TEST_F(FighterMarks, AKilledMarkHidesAtOnceAndGivesItsSlotBackTwoPassesLater) {
    struct Case {
        const char *name;
        s16 (*make)();
        bool by_animation = false;
    } cases[] = {
        {"fighter 0's mark, animation end", [] {
             s16 ix = make_fighter0_mark();
             ef_anims[vosk_eff_data[ef_slot(0)->wu.type][3]] = {{3, 0, 0}};
             return ix;
         }, true},
        {"trail puff, animation end", make_trail_puff, true},
        {"fighter 0's mark", make_fighter0_mark},
        {"stun mark", make_stun_mark},
        {"trail puff", make_trail_puff},
    };
    for (const Case &c : cases) {
        SetUp();
        // Long animations, or ones that end on the third pass after the set-up.
        int frames = c.by_animation ? 3 : 100;
        ef_anims[0] = {{frames, 0, 0}};
        ef_anims[3] = {{frames, 0, 0}};
        ef_anims[164] = {{frames, 0, 0}};
        s16 ix = c.make();
        WORK *w = &ef_slot(ix)->wu;
        move_effect_work(3);
        size_t before = ef_draws.size();
        move_effect_work(3);
        size_t per_pass = ef_draws.size() - before;
        ASSERT_EQ(w->routine_no[0], 1) << c.name;
        ASSERT_GE(per_pass, 1u) << c.name;
        int in_use = 128 - frwctr;
        if (c.by_animation) {
            move_effect_work(3);
            ASSERT_EQ(w->routine_no[0], 1) << c.name;
        } else {
            w->dead_f = 1;
        }
        before = ef_draws.size();
        move_effect_work(3);
        EXPECT_EQ(w->disp_flag, 0) << c.name;
        EXPECT_EQ(w->routine_no[0], 2) << c.name;
        EXPECT_EQ(ef_draws.size() - before, per_pass - 1) << c.name;
        move_effect_work(3);
        EXPECT_EQ(w->routine_no[0], 3) << c.name;
        EXPECT_EQ(128 - frwctr, in_use) << c.name;
        move_effect_work(3);
        EXPECT_EQ(128 - frwctr, in_use - 1) << c.name;
        EXPECT_EQ(w->be_flag, 0) << c.name;
    }
}

// One frame of either freeze flag holds a mark exactly: it neither animates,
// moves, counts nor makes anything, and it goes on the frame after.
TEST_F(FighterMarks, EitherFreezeFlagHoldsEachMarkForItsFrame) {
    struct Case {
        const char *name;
        s16 list;
        s16 (*make)();
        bool fighter_walks = false;  // the trail puffs only behind a moving fighter
    } cases[] = {
        {"fighter 0's mark", 3, make_fighter0_mark},
        {"stun mark", 3, make_stun_mark},
        {"trail", 3, [] {
             effect_G6_init(&plw[0], 0);
             move_effect_work(3);
             ef_slot(0)->wu.vital_old = 0;  // a puff every frame
             return (s16)0;
         }, true},
        {"trail puff", 3, make_trail_puff},
        {"parry sign", 2, [] {
             EXPECT_EQ(effect_C7_init(&plw[0], 1), 0);
             return (s16)0;
         }},
        {"red parry sign", 2, [] {
             EXPECT_EQ(effect_F8_init(&plw[0], 2), 0);
             return (s16)0;
         }},
    };
    for (const Case &c : cases) {
        for (int flag = 0; flag < 2; flag++) {
            SCOPED_TRACE(std::string(c.name) + (flag ? " under EXE_flag" : " under Game_pause"));
            SetUp();
            s16 ix = c.make();
            WORK *w = &ef_slot(ix)->wu;
            move_effect_work(c.list);
            move_effect_work(c.list);
            ASSERT_EQ(w->routine_no[0], 1);
            WORK before = *w;
            int steps = ef_steps[ix];
            s16 free_slots = frwctr;
            if (flag) EXE_flag = 1;
            else Game_pause = 1;
            if (c.fighter_walks) plw[0].wu.xyz[0].disp.pos += 1;
            move_effect_work(c.list);
            EXE_flag = Game_pause = 0;
            before.timing = w->timing;  // the pool's pass stamp
            EXPECT_EQ(memcmp(&before, w, sizeof before), 0);
            EXPECT_EQ(ef_steps[ix], steps);
            EXPECT_EQ(frwctr, free_slots);
            if (c.fighter_walks) plw[0].wu.xyz[0].disp.pos += 1;
            move_effect_work(c.list);
            before.timing = w->timing;
            EXPECT_TRUE(memcmp(&before, w, sizeof before) != 0 || ef_steps[ix] != steps || frwctr != free_slots);
        }
    }
}

// Row 146 alone is drawn scaled, 127 by 63; the rows beside it and a plain
// mark keep their own size.
TEST_F(FighterMarks, OnlyRowOneFortySixIsDrawnScaled) {
    for (s16 row : {146, 145, 147, 0}) {
        SetUp();
        ASSERT_EQ(effect_03_init(&plw[0].wu, row), 0);
        move_effect_work(3);
        const WORK *w = &ef_slot(0)->wu;
        if (row == 146) {
            EXPECT_EQ(w->my_mr_flag, 1);
            EXPECT_EQ(w->my_mr.size.x, 127);
            EXPECT_EQ(w->my_mr.size.y, 63);
        } else {
            EXPECT_EQ(w->my_mr_flag, 0) << row;
        }
    }
}

}  // namespace
