// The ball stage's objects on the real pool, interpreter and score: balls
// thrown, bounced, parried, guarded, broken and caught; the parry marks, the
// remaining-ball counter and the score display.
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "CHARID.h"
#include "CPU.h"
#include "EFFECT.h"
#include "Entry.h"
#include "Game.h"
#include "HITCHECK.h"
#include "Manage.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "bg.h"
#include "eff16.h"
#include "effb1.h"
#include "effh9.h"
#include "effi8.h"
#include "effj2.h"

#include "facing_fighters.h"

// The codes of the panned sound requests, in order.
static std::vector<s32> s_sounds;
extern "C" void __real__Z12SsRequestPaniiii(s32 code, s32 start, s32 end, s32 time);
extern "C" void __wrap__Z12SsRequestPaniiii(s32 code, s32 start, s32 end, s32 time) {
    s_sounds.push_back(code);
    __real__Z12SsRequestPaniiii(code, start, end, time);
}

namespace {

WORK *slot(s16 ix) { return EFFECT_SLOT(ix); }

// Requests of sound `code` in either side's bank (a side's code is offset
// by 768 per side).
int sounds_of(s32 code) {
    int n = 0;
    for (s32 c : s_sounds) n += c % 768 == code;
    return n;
}

std::vector<WORK *> on_list(s16 list, s16 id) {
    std::vector<WORK *> v;
    for (s16 ix = head_ix[list]; ix != -1; ix = slot(ix)->behind)
        if (slot(ix)->id == id) v.push_back(slot(ix));
    return v;
}

struct Balls : ::testing::Test {
    PLW *human = &plw[0];
    PLW *cpu = &plw[1];

    void SetUp() override {
        copy_char_base_data();
        fighters_face_each_other();
        human->wu.operator_ = 1;
        human->wu.xyz[0].disp.pos = 300;
        cpu->wu.xyz[0].disp.pos = 600;
        cpu->wu.rl_flag = 0;
        memset(Score, 0, sizeof Score);
        memset(Continue_Coin, 0, sizeof Continue_Coin);
        memset(Suicide, 0, sizeof Suicide);
        Bonus_Game_result = Bonus_Game_ex_result = 0;
        Bonus_Game_Work = 20;
        Bonus_Game_Flag = 21;
        EXE_flag = 0;
        Game_pause = 0;
    }
    void frame() {
        hpq_in = 0;
        move_effect_work(3);
        move_effect_work(4);
    }
    void frames(int n) {
        for (int i = 0; i < n; i++) frame();
    }
    u32 points() const { return Score[0][2]; }
    // One ball in flight at (x, y), past its set-up.
    WORK_Other *flying_ball(s16 x = 400, s16 y = 60) {
        BBBSTable t{};
        t.kosuu = 1;
        t.bbdat[0][0] = 1;
        t.bbdat[0][1] = 30;
        setup_effI8(&cpu->wu, &t);
        std::vector<WORK *> v = on_list(3, 188);
        WORK *b = v.back();
        frame();
        b->xyz[0].cal = x * 65536;
        b->xyz[1].cal = y * 65536;
        b->mvxy.a[0].sp = 0x30000;
        b->mvxy.a[1].sp = 0;
        b->mvxy.d[1].sp = 0;
        return (WORK_Other *)b;
    }
};

TEST_F(Balls, AStepSumsTheDelaysAndSkipsRefusedBalls) {
    BBBSTable t{};
    t.kosuu = 3;
    const s16 delays[3] = {10, 12, 12};
    for (int i = 0; i < 3; i++) t.bbdat[i][0] = delays[i];
    setup_effI8(&cpu->wu, &t);
    std::vector<s16> launch;
    for (WORK *b : on_list(3, 188)) launch.push_back(b->dir_timer);
    EXPECT_EQ(launch, (std::vector<s16>{10, 22, 34}));

    effect_work_init();
    while (frwctr > 2) pull_effect_work(0);
    setup_effI8(&cpu->wu, &t);
    launch.clear();
    for (WORK *b : on_list(3, 188)) launch.push_back(b->dir_timer);
    EXPECT_EQ(launch, (std::vector<s16>{10, 22}));
    EXPECT_EQ(Bonus_Game_Work, 20);
}

// A ball that flies past the screen's side keeps flying until it comes down:
// it leaves the screen only on the frame it lands (after its bounce).
TEST_F(Balls, ABallLeavesTheScreenOnlyWhereItLands) {
    WORK *b = &flying_ball()->wu;
    const s16 centre = get_center_position();
    const s16 edge = (s16)(centre < 288 ? 0 : centre - 288);
    b->xyz[0].cal = (edge + 2) * 65536;
    b->xyz[1].cal = 100 * 65536;
    b->mvxy.a[0].sp = 0x40000;  // the ball flies towards the left edge
    frames(3);
    ASSERT_LT(b->xyz[0].disp.pos, edge);
    EXPECT_EQ(b->routine_no[0], 1) << "still flying beside the screen";
    EXPECT_EQ(b->disp_flag, 1);
    b->xyz[1].cal = 0;  // below its floor: it lands there
    b->mvxy.d[1].sp = -0x10000;
    frame();
    EXPECT_EQ(b->routine_no[0], 2) << "gone where it landed";
    EXPECT_EQ(b->disp_flag, 0);
}

// A kill request or the round's kill flag stops a flying ball where it is:
// hidden and out of the hit checks on that pass, state 3, freed on the third.
TEST_F(Balls, AKilledBallHidesAtOnceAndIsFreedTwoPassesLater) {
    for (bool by_flag : {true, false}) {
        SCOPED_TRACE(by_flag);
        SetUp();
        WORK *b = &flying_ball()->wu;
        b->cg_hit_ix = 1;  // a hit box, so that the queue shows the checks
        frame();
        ASSERT_EQ(b->disp_flag, 1);
        ASSERT_GT(hpq_in, 0);
        s16 x = b->xyz[0].disp.pos;
        if (by_flag)
            Suicide[0] = 1;
        else
            b->dead_f = 1;
        frame();
        EXPECT_EQ(b->disp_flag, 0);
        EXPECT_EQ(b->type, 0);
        EXPECT_EQ(hpq_in, 0);
        EXPECT_EQ(b->xyz[0].disp.pos, x);
        EXPECT_EQ(b->routine_no[0], 2);
        frame();
        EXPECT_EQ(b->routine_no[0], 3);
        EXPECT_EQ(on_list(3, 188).size(), 1u);
        frame();
        EXPECT_TRUE(on_list(3, 188).empty());
    }
}

TEST_F(Balls, ParriesScoreByStrengthAndCount) {
    struct {
        u8 byte;
        u32 earned;
    } cases[] = {{128, 2000}, {192, 2000}, {64, 1000}, {76, 1000}};
    for (auto c : cases) {
        SetUp();
        WORK_Other *b = flying_ball();
        b->wu.hf.hit.player = c.byte;
        frame();
        EXPECT_EQ(points(), c.earned) << (int)c.byte;
        EXPECT_EQ(Bonus_Game_result, 1);
        EXPECT_EQ(b->refrected, 1);
        EXPECT_EQ(b->wu.hf.hit_flag, 0);
        EXPECT_EQ(b->wu.mvxy.a[1].sp, 0x44000);
    }
}

// Broken by an attack: scored apart from the parries, blinking, gone; the
// breaking sound only when the striker is not a fighter (a fighter's attack
// sounds for itself).
TEST_F(Balls, BrokenByAnAttackScoresApartFromParries) {
    WORK shot{};
    shot.work_id = 16;
    shot.id = 13;
    struct {
        const char *striker;
        WORK *by;
        int sounds;
    } cases[] = {{"fighter", &human->wu, 0}, {"shot", &shot, 1}, {"nothing", nullptr, 1}};
    for (auto c : cases) {
        SCOPED_TRACE(c.striker);
        SetUp();
        WORK_Other *b = flying_ball();
        b->wu.routine_no[1] = 1;
        b->wu.hf.hit.effect = c.by == &shot;
        b->wu.dmg_adrs = c.by;
        s_sounds.clear();
        frame();
        EXPECT_EQ(sounds_of(267), c.sounds);
        EXPECT_EQ(points(), 1000u);
        EXPECT_EQ(Bonus_Game_ex_result, 1);
        EXPECT_EQ(Bonus_Game_result, 0);
        EXPECT_EQ(b->wu.type, 0);
        EXPECT_EQ(b->wu.disp_flag, 2);
        frames(12);
        EXPECT_TRUE(on_list(3, 188).empty());
    }
}

TEST_F(Balls, GuardedBallsRiseGentlyAndHitsTurnThemRound) {
    struct {
        u8 byte;
        s32 speed_y;
        s32 speed_x;
        s8 rl;
    } cases[] = {{16, 0x10000, -0x10000, 0}, {32, 0x10000, -0x10000, 0}, {1, 0, 0x18000, 1}, {2, 0, 0x18000, 1}};
    for (auto c : cases) {
        SetUp();
        WORK_Other *b = flying_ball();
        b->wu.hf.hit.player = c.byte;
        frame();
        EXPECT_EQ(b->wu.mvxy.a[1].sp, c.speed_y) << (int)c.byte;
        EXPECT_EQ(b->wu.mvxy.a[0].sp, c.speed_x) << (int)c.byte;
        EXPECT_EQ(b->wu.rl_flag, c.rl);
        EXPECT_EQ(b->wu.mvxy.d[1].sp, -0x6000);
        EXPECT_EQ(points(), 0u);
    }
}

// A player byte without a guard, hit or parry bit (4, 8) only closes the
// strike: the ball flies on untouched, whole, and scores nothing.
// Held by a super-art stop or a pause the ball keeps still and can still be
// struck; it flies on after.
TEST_F(Balls, AStopOrAPauseHoldsTheBall) {
    for (int by_stop = 0; by_stop < 2; by_stop++) {
        SetUp();
        WORK_Other *b = flying_ball();
        frame();
        s16 x = b->wu.xyz[0].disp.pos, y = b->wu.xyz[1].disp.pos;
        if (by_stop)
            EXE_flag = 1;
        else
            Game_pause = 1;
        for (int f = 0; f < 3; f++) {
            frame();
            EXPECT_EQ(b->wu.xyz[0].disp.pos, x) << by_stop;
            EXPECT_EQ(b->wu.xyz[1].disp.pos, y) << by_stop;
            EXPECT_EQ(b->wu.type, 1) << by_stop;  // still one that can be struck
        }
        EXE_flag = 0;
        Game_pause = 0;
        frame();
        EXPECT_NE(b->wu.xyz[0].disp.pos, x) << by_stop;
    }
}

TEST_F(Balls, OtherStrikeBytesOnlyCloseTheStrike) {
    for (u8 byte : {4, 8, 12}) {
        SetUp();
        WORK_Other *b = flying_ball();
        s8 rl = b->wu.rl_flag;
        b->wu.hf.hit.player = byte;
        b->wu.dmg_adrs = &human->wu;
        frame();
        EXPECT_EQ(b->refrected, 1) << (int)byte;
        EXPECT_EQ(b->wu.hf.hit_flag, 0) << (int)byte;
        EXPECT_EQ(b->wu.routine_no[1], 0) << (int)byte;
        EXPECT_EQ(b->wu.type, 1) << (int)byte;
        EXPECT_EQ(b->wu.disp_flag, 1) << (int)byte;
        EXPECT_EQ(b->wu.rl_flag, rl) << (int)byte;
        EXPECT_EQ(b->wu.mvxy.a[0].sp, 0x30000) << (int)byte;
        EXPECT_EQ(points(), 0u) << (int)byte;
        EXPECT_EQ(Bonus_Game_result + Bonus_Game_ex_result, 0) << (int)byte;
        frames(3);
        EXPECT_EQ(on_list(3, 188).size(), 1u) << (int)byte;
    }
}

TEST_F(Balls, OnlyAnUntouchedBallIsCaught) {
    for (int touched = 0; touched < 2; touched++) {
        SetUp();
        WORK_Other *b = flying_ball(600, 120);
        b->wu.mvxy.a[0].sp = 0;
        b->refrected = (u8)touched;
        cpu->wu.routine_no[1] = 4;
        cpu->wu.routine_no[2] = 31;
        cpu->wu.cg_type = 40;
        frame();
        EXPECT_EQ(cpu->wu.cmwk[7], touched ? 0 : 1) << touched;
        EXPECT_EQ(b->wu.routine_no[2], touched ? 0 : 1);
    }
    // Only at the catching frame (40), and only with the ball in the hands' box.
    struct {
        const char *name;
        s16 x, y;
        u8 frame_type;
    } misses[] = {{"another frame of the catch", 600, 120, 41}, {"outside the hands", 480, 120, 40}};
    for (auto m : misses) {
        SCOPED_TRACE(m.name);
        SetUp();
        WORK_Other *b = flying_ball(m.x, m.y);
        b->wu.mvxy.a[0].sp = 0;
        cpu->wu.routine_no[1] = 4;
        cpu->wu.routine_no[2] = 31;
        cpu->wu.cg_type = m.frame_type;
        frame();
        EXPECT_EQ(cpu->wu.cmwk[7], 0);
        EXPECT_EQ(b->wu.routine_no[2], 0);
        EXPECT_EQ(b->wu.type, 1);
    }
    // Held, the ball leaves the hand at the throwing signal and counts down
    // the balls to come.
    SetUp();
    WORK_Other *b = flying_ball(600, 120);
    b->wu.routine_no[2] = 1;
    cpu->wu.routine_no[1] = 4;
    frame();
    EXPECT_EQ(b->wu.disp_flag, 0);
    cpu->wu.cmwk[6] = 1;
    frame();
    EXPECT_EQ(cpu->wu.cmwk[6], 0);
    EXPECT_EQ(b->wu.routine_no[2], 0);
    EXPECT_EQ(Bonus_Game_Work, 19);
    EXPECT_EQ(b->wu.disp_flag, 1);
}

// The throw mirrors with the sides: the ball leaves 10 px ahead of the
// thrower's hand and is aimed its offset in front of the human, so a thrower
// on the left facing right sends it along the mirror image of one on the
// right facing left (about x 400).
TEST_F(Balls, AThrowMirrorsWithTheSides) {
    struct Case {
        s16 cpu_x;
        s8 cpu_rl;
        s16 human_x;
        s8 human_rl;
    } cases[] = {{600, 0, 300, 1}, {200, 1, 500, 0}};
    std::vector<int> path[2];
    for (int k = 0; k < 2; k++) {
        const Case &c = cases[k];
        SetUp();
        cpu->wu.xyz[0].disp.pos = c.cpu_x;
        cpu->wu.rl_flag = c.cpu_rl;
        human->wu.xyz[0].disp.pos = c.human_x;
        human->wu.position_x = c.human_x;
        human->wu.rl_flag = c.human_rl;
        BBBSTable t{};
        t.kosuu = 1;
        t.bbdat[0][0] = 1;
        t.bbdat[0][1] = 30;
        t.bbdat[0][2] = 5;
        t.bbdat[0][3] = 24;
        setup_effI8(&cpu->wu, &t);
        WORK *b = on_list(3, 188).back();
        frame();
        b->routine_no[2] = 1;  // held
        cpu->wu.routine_no[1] = 4;
        frame();
        cpu->wu.cmwk[6] = 1;
        frame();
        ASSERT_EQ(b->routine_no[2], 0) << k;
        for (int f = 0; f < 12; f++) {
            path[k].push_back(b->xyz[0].disp.pos);
            frame();
        }
    }
    ASSERT_EQ(path[0].size(), path[1].size());
    EXPECT_LT(path[0][1], path[0][0]);  // from the right it flies left
    for (size_t i = 0; i < path[0].size(); i++) EXPECT_NEAR(path[0][i] + path[1][i], 800, 1) << i;
}

// Struck by the other kind of ball the ball turns round at three quarters of
// its speed with a short stop, and scores nothing.
TEST_F(Balls, AnotherBallTurnsItRoundAtThreeQuarters) {
    WORK_Other *b = flying_ball();
    WORK other{};
    other.id = 137;
    b->wu.hf.hit.effect = 1;
    b->wu.dmg_adrs = &other;
    s8 rl = b->wu.rl_flag;
    s_sounds.clear();
    frame();
    EXPECT_EQ(sounds_of(343), 1);
    EXPECT_EQ(b->wu.routine_no[1], 0);
    EXPECT_EQ(b->wu.rl_flag, rl ^ 1);
    EXPECT_EQ(b->wu.mvxy.a[0].sp, 0x30000 * 3 / 4);
    EXPECT_EQ(b->wu.hit_stop, 2);
    EXPECT_EQ(b->wu.disp_flag, 1);
    EXPECT_EQ(points(), 0u);
}

// A hit stop handed over as a negative count is held as the same positive one.
TEST_F(Balls, ANegativeHitStopHoldsTheBallAsItsPositive) {
    WORK_Other *b = flying_ball();
    b->wu.hit_stop = -3;
    frame();
    EXPECT_EQ(b->wu.hit_stop, 2);
    EXPECT_EQ(b->wu.xyz[0].disp.pos, 400);
    frames(2);
    EXPECT_EQ(b->wu.hit_stop, 0);
    EXPECT_EQ(b->wu.xyz[0].disp.pos, 400);
    frame();
    EXPECT_NE(b->wu.xyz[0].disp.pos, 400);  // it flies on
}

// A second landing while the bounce animation still shows goes on with it; it
// does not start it again.
TEST_F(Balls, ASecondLandingKeepsTheBounceAnimationGoing) {
    WORK_Other *b = flying_ball(300, -4);
    b->wu.mvxy.a[0].sp = 0;
    b->wu.mvxy.a[1].sp = -0x30000;
    b->wu.mvxy.d[1].sp = -0x8000;
    b->wu.shell_ix[2] = -10;
    int landings = 0;
    s16 frame_before = -1;
    for (int f = 0; f < 200 && landings < 2; f++) {
        const s16 before = b->wu.cg_ix;
        frame();
        if (!b->wu.shell_ix[1]) continue;
        landings++;
        if (landings == 2) frame_before = before;
    }
    ASSERT_EQ(landings, 2);
    EXPECT_EQ(b->wu.char_index, 138);
    ASSERT_GT(frame_before, 0);  // the bounce animation is past its first frame
    EXPECT_EQ(b->wu.cg_ix, frame_before);
}

// A thrower interrupted before its throwing signal drops the held ball from
// its hands; the balls to come are not counted down.
TEST_F(Balls, AnInterruptedThrowerDropsTheHeldBall) {
    WORK_Other *b = flying_ball(600, 120);
    b->wu.routine_no[2] = 1;
    cpu->wu.routine_no[1] = 4;
    frame();
    cpu->wu.routine_no[1] = 1;
    cpu->wu.xyz[0].disp.pos = 590;
    cpu->wu.xyz[1].disp.pos = 2;
    frame();
    EXPECT_EQ(b->wu.routine_no[2], 0);
    EXPECT_EQ(b->wu.disp_flag, 1);
    EXPECT_EQ(b->wu.type, 1);
    EXPECT_EQ(b->wu.xyz[0].disp.pos, 590);
    EXPECT_EQ(b->wu.xyz[1].disp.pos, 138);
    EXPECT_EQ(b->wu.mvxy.a[0].sp, 0x18000);
    EXPECT_EQ(b->wu.mvxy.a[1].sp, 0x20000);
    EXPECT_EQ(b->wu.mvxy.d[1].sp, -0x6800);
    EXPECT_EQ(Bonus_Game_Work, 20);
}

TEST_F(Balls, LandingSplashesOnlyInTheWater) {
    // A set and a clear bit of the pond's map, on the row of y -10.
    s16 wet = -1, dry = -1;
    for (s16 x = 400; x <= 688 && (wet < 0 || dry < 0); x += 4) {
        const s16 bit = (s16)(((x >> 2) - 4) & 15);
        const bool water = (cbm_table[4][(x - 400) >> 6] & (0x8000u >> bit)) != 0;
        if (water && wet < 0) wet = x;
        if (!water && dry < 0) dry = x;
    }
    ASSERT_GE(wet, 0);
    ASSERT_GE(dry, 0);
    // Outside the ball stage the pond's map is not read: every landing is dry.
    const s16 elsewhere = -2;
    for (s16 x : {wet, dry, elsewhere}) {
        SetUp();
        const bool in_water = x == wet;
        if (x == elsewhere) {
            Bonus_Game_Flag = 20;
            x = wet;
        }
        WORK_Other *b = flying_ball(x, -4);
        b->wu.mvxy.a[0].sp = 0;
        b->wu.mvxy.a[1].sp = -0x30000;
        b->wu.shell_ix[2] = -10;
        s_sounds.clear();
        frames(3);
        EXPECT_EQ(b->wu.xyz[1].disp.pos, -10);
        EXPECT_EQ(on_list(3, 3).size(), in_water ? 1u : 0u) << x << " stage " << Bonus_Game_Flag;
        EXPECT_EQ(sounds_of(343), in_water ? 0 : 1) << x << " stage " << Bonus_Game_Flag;  // a dry landing sounds
        EXPECT_EQ(b->wu.shell_ix[1], 1);
        EXPECT_EQ(b->wu.hit_stop, 1);
    }
}

TEST_F(Balls, ScoreDisplayShowsTotalAndContinuesDigitByDigit) {
    struct {
        u32 score;
        u8 coins;
        std::string shown;
    } cases[] = {{0, 0, "0"}, {12300, 1, "12301"}, {99999999, 0, "99999999"}};
    for (auto c : cases) {
        SetUp();
        Score[0][0] = c.score;
        Continue_Coin[0] = c.coins;
        ASSERT_EQ(effect_16_init(&cpu->wu, 0), 0);
        WORK_Other_CONN *s = (WORK_Other_CONN *)on_list(4, 16)[0];
        frame();
        std::vector<s16> seen;
        for (int i = 0; i < 3 * 8 + 2; i++) {
            frame();
            seen.push_back(s->num_of_conn);
        }
        EXPECT_EQ(seen[1], 0);
        EXPECT_EQ(seen[2], 1);
        EXPECT_EQ(s->num_of_conn, (s16)c.shown.size());
        std::string digits;
        for (s16 i = s->num_of_conn - 1; i >= 0; i--) digits += (char)('0' + s->conn[i].chr - bunkai_numobj[0]);
        EXPECT_EQ(digits, c.shown);
        EXPECT_EQ(s->conn[0].nx, -64);  // the set of a CPU on side 1
    }
}

TEST_F(Balls, RemainingBallsCountUpThenFollow) {
    Bonus_Game_Work = 5;
    ASSERT_EQ(effect_H9_init(&cpu->wu), 0);
    WORK_Other_CONN *h = (WORK_Other_CONN *)on_list(4, 179)[0];
    frame();
    std::vector<int> units;
    for (int i = 0; i < 18; i++) {
        frame();
        units.push_back(h->conn[0].chr - 32464);
    }
    EXPECT_EQ(units, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 5}));
    // Frozen frames, by either flag, do not count toward the next ball.
    for (int flag = 0; flag < 2; flag++) {
        SetUp();
        Bonus_Game_Work = 5;
        ASSERT_EQ(effect_H9_init(&cpu->wu), 0);
        WORK_Other_CONN *f = (WORK_Other_CONN *)on_list(4, 179)[0];
        frame();
        if (flag) EXE_flag = 1;
        else Game_pause = 1;
        frames(6);
        EXE_flag = 0;
        Game_pause = 0;
        EXPECT_EQ(f->conn[0].chr, 32464) << flag;
        frames(3);
        EXPECT_EQ(f->conn[0].chr, 32464 + 1) << flag;
    }
    h = (WORK_Other_CONN *)on_list(4, 179)[0];
    for (int i = 0; i < 18; i++) frame();
    Bonus_Game_Work = 12;
    frame();
    EXPECT_EQ(h->conn[0].chr, 32464 + 2);
    EXPECT_EQ(h->conn[1].chr, 32464 + 1);
}

// The count-up stops as soon as it has reached the balls left, also when
// that number is already reached when it starts (no balls) or falls below
// the count while it runs (balls thrown meanwhile): it never shows more
// balls than there are, and then follows the number left.
TEST_F(Balls, RemainingBallsNeverCountPastTheBallsLeft) {
    struct {
        const char *what;
        s16 balls;
        int drop_after;  // counted frames before the number falls; 0: never
        s16 dropped_to;
        int most;  // the highest count it may show
    } cases[] = {
        {"no balls", 0, 0, 0, 0},
        {"balls thrown while counting", 5, 9, 2, 3},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Bonus_Game_Work = c.balls;
        ASSERT_EQ(effect_H9_init(&cpu->wu), 0);
        WORK_Other_CONN *h = (WORK_Other_CONN *)on_list(4, 179)[0];
        frame();
        int highest = 0;
        for (int i = 1; i <= 18; i++) {
            if (i == c.drop_after + 1 && c.drop_after) Bonus_Game_Work = c.dropped_to;
            frame();
            const int shown = (h->conn[1].chr - 32464) * 10 + (h->conn[0].chr - 32464);
            if (shown > highest) highest = shown;
        }
        EXPECT_EQ(highest, c.most);
        EXPECT_EQ(h->wu.routine_no[0], 1);
        EXPECT_EQ(h->conn[0].chr, 32464 + (c.drop_after ? c.dropped_to : c.balls));
        EXPECT_EQ(h->conn[1].chr, 32464);
    }
}

// The level sign shows when its creation delay has counted down, with the
// level's digit, for 60 frames; it hides when they run out or at once when a
// challenger breaks in, and is freed on the next frame.
TEST_F(Balls, LevelSignShowsSixtyFramesAfterItsDelayOrUntilABreakIn) {
    struct Case {
        int break_in_frame;  // 0: none
        std::vector<int> shown;
    } cases[] = {{0, {}}, {10, {3, 4, 5, 6, 7, 8, 9}}};
    for (auto &c : cases) {
        SetUp();
        Break_Into = 0;
        Bonus_Stage_Level = 14;
        ASSERT_EQ(effect_J2_init(3), 0);
        WORK_Other_CONN *j = (WORK_Other_CONN *)on_list(4, 192)[0];
        std::vector<int> shown;
        int freed = 0;
        u16 digit = 0;
        for (int f = 1; f <= 70 && freed == 0; f++) {
            if (f == c.break_in_frame) Break_Into = 1;
            frame();
            if (on_list(4, 192).empty()) {
                freed = f;
            } else if (j->wu.disp_flag) {
                shown.push_back(f);
                digit = j->conn[0].chr;
            }
        }
        std::vector<int> want = c.shown;
        if (c.break_in_frame == 0)
            for (int f = 3; f <= 62; f++) want.push_back(f);
        EXPECT_EQ(shown, want) << c.break_in_frame;
        EXPECT_EQ(freed, (c.break_in_frame ? c.break_in_frame : 63) + 1) << c.break_in_frame;
        EXPECT_EQ(digit, 32455 + 4) << "the level's last digit";
        Break_Into = 0;
    }
}

TEST_F(Balls, ParryMarksAppearLightAndGoOut) {
    ASSERT_EQ(effect_B1_init(&cpu->wu, 1), 0);
    WORK_Other_CONN *m = (WORK_Other_CONN *)on_list(4, 111)[0];
    frame();
    EXPECT_EQ(m->wu.position_z, 8);
    EXPECT_EQ(m->wu.my_clear_level, 128);
    frames(3);
    EXPECT_EQ(m->num_of_conn, 1);
    frames(57);
    EXPECT_EQ(m->num_of_conn, 20);
    EXPECT_EQ(m->wu.routine_no[0], 1);
    EXPECT_EQ(m->conn[19].nx, -172);
    EXPECT_EQ(m->conn[0].ny, -12);

    Bonus_Game_result = 25;
    frames(12);
    for (int i = 0; i < 20; i++) EXPECT_EQ(m->conn[i].chr, 32484 + 4) << i;
    Bonus_Game_result = 18;
    frames(12);
    for (int i = 0; i < 20; i++) EXPECT_EQ(m->conn[i].chr, i < 18 ? 32484 + 4 : 32484) << i;
    Suicide[0] = 1;
    frames(3);
    EXPECT_TRUE(on_list(4, 111).empty());
}

TEST_F(Balls, ParryMarksAppearOnlyOnRunningFramesAndGoingOutIsNeverUndone) {
    ASSERT_EQ(effect_B1_init(&cpu->wu, 0), 0);
    WORK_Other_CONN *m = (WORK_Other_CONN *)on_list(4, 111)[0];
    frame();
    // Frozen frames do not count toward the next mark, by either flag.
    for (int flag = 0; flag < 2; flag++) {
        if (flag) EXE_flag = 1;
        else Game_pause = 1;
        frames(3);
        EXE_flag = Game_pause = 0;
        EXPECT_EQ(m->num_of_conn, 0);
    }
    frames(3);
    EXPECT_EQ(m->num_of_conn, 1);
    frames(57);
    ASSERT_EQ(m->wu.routine_no[0], 1);
    Bonus_Game_result = 20;
    frames(12);
    ASSERT_EQ(m->conn[19].chr, 32484 + 4);
    // The last mark goes out one sprite every second frame: +3, +3, +2, ...
    Bonus_Game_result = 19;
    frames(3);
    EXPECT_EQ(m->conn[19].chr, 32484 + 2);
    // A parry count back at 20 does not light it again while it goes out,
    Bonus_Game_result = 20;
    frame();
    EXPECT_EQ(m->conn[19].chr, 32484 + 2);
    // and the count falling past it again does not start its going out anew.
    Bonus_Game_result = 19;
    frames(8);
    EXPECT_EQ(m->conn[19].chr, 32484);
    for (int i = 0; i < 19; i++) EXPECT_EQ(m->conn[i].chr, 32484 + 4) << i;
    // A mark that has gone out stays out: the end-of-stage count takes the
    // parries down one by one and then puts the total back, and the emptied
    // row does not light again.
    for (s16 left = 18; left >= 0; left--) {
        Bonus_Game_result = left;
        frames(3);
    }
    frames(12);
    Bonus_Game_result = 20;
    frames(12);
    for (int i = 0; i < 20; i++) EXPECT_EQ(m->conn[i].chr, 32484) << i;
}

TEST_F(Balls, FrontMarksMirrorForACpuFacingRight) {
    cpu->wu.rl_flag = 1;
    ASSERT_EQ(effect_B1_init(&cpu->wu, 0), 0);
    WORK_Other_CONN *m = (WORK_Other_CONN *)on_list(4, 111)[0];
    frame();
    EXPECT_EQ(m->wu.position_z, 67);
    EXPECT_EQ(m->conn[0].nx, 172);
    EXPECT_EQ(m->conn[9].nx, 10);
}

}  // namespace
