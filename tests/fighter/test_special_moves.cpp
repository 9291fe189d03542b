// Shared special-move routines: phases and rows by frame-type sequence, the
// aiming readers against given opponents, the rushing move's wall stop, the
// three-punch exit, the hover of the aimed jump and the metamorphosis return.
#include <gtest/gtest.h>

#include <algorithm>

#include "PLPATUNI.h"
#include "attack_fakes.h"

namespace {

PLW *const me = &plw[0];
PLW *const em = &plw[1];

void set_x(PLW *wk, s16 x) { wk->wu.xyz[0].cal = x * 65536; }
void set_y(PLW *wk, s16 y) { wk->wu.xyz[1].cal = y * 65536; }

std::vector<std::string> motion_calls() {
    std::vector<std::string> out;
    for (const std::string &s : fake_calls)
        if (s.rfind("load", 0) == 0 || s.rfind("add ", 0) == 0) out.push_back(s);
    return out;
}

struct Sequence {
    const char *name;
    plpat_fn routine;
    AS as;
    std::vector<u8> types;       // frame types the animation shows, in order
    int land_on;                 // frame (from 0) whose flight lands; -1 none
    std::vector<s16> phases;     // phase after each frame
    std::vector<std::string> rows;
    s32 vx_end = -1;  // x speed held after the last frame; -1 not checked
};

TEST(SpecialMoves, PhasesAndRowsByFrameTypes) {
    const Sequence cases[] = {
        {"spinning kick", Att_GYRMALD, {0, 5, 7}, {0, 20, 20, 0}, 3, {1, 2, 2, 3}, {"load 7", "add 8"}},
        {"slide then jump", Att_SLIDE_and_JUMP, {4, 5, 0}, {0, 30, 20, 0}, 3, {1, 3, 2, 1}, {"load 4", "load 5"}},
        {"rising in jumps", Att_TEMBRAREPPA, {2, 5, 9}, {0, 20, 30, 0}, 3, {1, 2, 3, 4}, {"load 2", "load 9"}},
        {"air spin", Att_KUUCHUUSKORNWADE, {3, 5, 8}, {0, 20, 1, 20, 30, 0}, 5, {1, 1, 2, 2, 2, 3},
         {"load 3", "add 4", "load 8"}},
        {"dive and slide", Att_PLUNVAR, {6, 5, 0}, {0, 20, 0, 255}, 2, {1, 2, 3, 4}, {"load 6"}},
        {"homing jump", Att_HOMING_JUMP, {0, 5, 5}, {0, 20, 30, 0}, 3, {1, 2, 3, 1}, {"load 5", "load 6"}},
        {"rising attack", Att_TEMBRADOL, {2, 5, 11}, {0, 0, 25, 20, 30, 0}, 5, {1, 1, 1, 1, 3, 4},
         {"add 2", "load 3", "load 11"}},
        {"air special", Att_KUUCHUUSOLKARN, {12, 5, 10}, {0, 20, 30, 0}, 2, {1, 1, 2},
         {"add 10", "add 12"}},
        // After the landing only the animation runs.
        {"spinning kick, landed", Att_GYRMALD, {0, 5, 7}, {0, 20, 20, 0, 20}, 3, {1, 2, 2, 3, 3},
         {"load 7", "add 8"}},
        {"rising attack, landed", Att_TEMBRADOL, {2, 5, 11}, {0, 25, 30, 0, 20}, 3, {1, 1, 3, 4, 4},
         {"add 2", "load 11"}},
        {"rising straight into its last jump", Att_TEMBRAREPPA, {2, 5, 9}, {0, 30, 0, 20}, 2, {1, 3, 4, 4},
         {"load 9"}},
        // The cursor is the stream's (0 here), not one of the move's rows; a
        // type-30 frame in flight reloads the entry at it.
        {"rising jumps from the stream's cursor", Att_SHINTEMBRADOL, {2, 5, 9}, {0, 20, 30, 0, 20}, 3,
         {1, 2, 2, 1, 2}, {"load 0", "load 1", "load 1"}},
        {"timed hop kick", Att_GYRMALD2, {2, 5, 9}, {0, 0, 20, 0, 20}, 3, {1, 1, 2, 3, 3}, {"load 9"}},
        {"dive and slide, at rest", Att_PLUNVAR, {6, 5, 0}, {0, 20, 0, 255, 20, 30}, 2, {1, 2, 3, 4, 4, 4},
         {"load 6"}},
        {"air special, landed", Att_KUUCHUUSOLKARN, {12, 5, 10}, {0, 20, 30, 0, 20}, 2, {1, 1, 2, 2},
         {"add 10", "add 12"}},
        {"rush into its jump", Att_TORVANDEL, {2, 5, 9}, {0, 20, 40, 30, 30, 0, 20}, 5, {1, 1, 1, 2, 2, 3, 3},
         {"load 2", "load 9", "load 10"}},
        {"rush held, then its jump", Att_TORVANDEL, {2, 5, 9}, {0, 50, 20, 30, 0}, 4, {1, 4, 4, 2, 3},
         {"load 2", "load 9"}},
        // Plain rows on type 20, in phase 1 and in the flight: each taken
        // once, the phase one on (so that flight lands to 4).
        {"fighter 9's aimed jump by plain rows", Att_SKORNWADE_EX, {1, 5, 3}, {0, 20, 20, 0, 0, 0}, 4,
         {1, 2, 2, 3, 4, 4}, {"load 3", "load 4"}},
        // Frames of other types pass without effect; type 21 stops the dash.
        {"dash stopped", Att_STRUVENDA, {2, 5, 9}, {0, 20, 0, 21, 0}, -1, {1, 1, 1, 1, 1}, {"load 2"}, 0},
        {"rising jumps landing between jumps", Att_TEMBRAREPPA, {2, 5, 9}, {0, 0, 20, 0, 0, 20}, 4,
         {1, 1, 2, 2, 1, 2}, {"load 2", "load 3"}},
        {"rising jumps from the stream's cursor, plain frames", Att_SHINTEMBRADOL, {2, 5, 9},
         {0, 0, 20, 0, 30, 0}, 5, {1, 1, 2, 2, 2, 1}, {"load 0", "load 1"}},
        {"spinning kick, a plain frame in the air", Att_GYRMALD, {0, 5, 7}, {0, 20, 0, 20, 0}, 4,
         {1, 2, 2, 2, 3}, {"load 7", "add 8"}},
        {"dive and slide, stopped on its mark", Att_PLUNVAR, {6, 5, 0}, {0, 20, 0, 64}, 2, {1, 2, 3, 4},
         {"load 6"}},
        {"dive and slide, plain frames", Att_PLUNVAR, {6, 5, 0}, {0, 0, 20, 0, 0, 0, 255}, 4,
         {1, 1, 2, 2, 3, 3, 4}, {"load 6"}},
        {"air special, a plain frame", Att_KUUCHUUSOLKARN, {12, 5, 10}, {0, 0, 20, 0}, 2, {1, 1, 2},
         {"add 10"}},
        {"air spin, plain frames", Att_KUUCHUUSKORNWADE, {3, 5, 8}, {0, 0, 1, 0, 0}, 4, {1, 1, 2, 2, 3}, {}},
        {"rush straight into its jump", Att_TORVANDEL, {2, 5, 9}, {0, 30, 0, 0}, 3, {1, 2, 2, 3}, {"load 9"}},
        // The aimed jump's plain take-off row, then a row loaded in flight.
        {"aimed jump by plain rows", Att_SKORNWADE, {1, 5, 3}, {0, 0, 20, 20, 0}, 4, {1, 1, 2, 2, 3},
         {"load 3", "load 4"}},
        {"air spin, landed", Att_KUUCHUUSKORNWADE, {3, 5, 8}, {0, 20, 1, 20, 30, 0, 20, 30}, 5,
         {1, 1, 2, 2, 2, 3, 3, 3}, {"load 3", "add 4", "load 8"}},
    };
    for (const Sequence &c : cases) {
        SCOPED_TRACE(c.name);
        attack_reset();
        fake_as = c.as;
        set_y(me, 30);
        fake_types.assign(c.types.begin(), c.types.end());
        std::vector<s16> got;
        for (size_t f = 0; f < c.phases.size(); f++) {
            fake_land = (int)f == c.land_on;
            c.routine(me);
            got.push_back(me->wu.routine_no[3]);
        }
        EXPECT_EQ(got, c.phases);
        EXPECT_EQ(motion_calls(), c.rows);
        if (c.vx_end >= 0) {
            EXPECT_EQ(me->wu.mvxy.a[0].sp, c.vx_end);
        }
    }
}

TEST(SpecialMoves, GettingUpMoveOnlyStartsItsAnimation) {
    // Unlike the common start it keeps the facing and the height it had.
    for (s8 facing : {0, 1}) {
        SCOPED_TRACE(facing);
        attack_reset();
        fake_as = AS{0, 23, 0};
        me->wu.rl_flag = facing;
        me->wu.rl_waza = (s8)!facing;
        set_y(me, 30);
        Att_NM_OKIAGARI(me);
        Att_NM_OKIAGARI(me);
        EXPECT_EQ(me->wu.routine_no[3], 1);
        EXPECT_EQ(me->wu.rl_flag, facing);
        EXPECT_EQ(me->wu.xyz[1].cal, 30 * 65536);
        EXPECT_EQ(fake_calls, (std::vector<std::string>{"init 5 23", "move"}));
        // The standing special beside it turns and lands.
        me->wu.routine_no[3] = 0;
        Att_VORLOBAST(me);
        EXPECT_EQ(me->wu.rl_flag, (s8)!facing);
        EXPECT_EQ(me->wu.xyz[1].cal, 0);
    }
}

TEST(SpecialMoves, RisingAttackStandsStillUntilItsFirstRow) {
    attack_reset();
    set_x(me, 100);
    me->wu.mvxy.a[0].sp = 5 * 65536;  // left over from before the move
    fake_types = {0, 0, 0};
    for (int i = 0; i < 3; i++) Att_TEMBRADOL(me);
    EXPECT_EQ(me->wu.xyz[0].disp.pos, 100);
    EXPECT_TRUE(motion_calls().empty());
}

// Target of the aimed jump of row `r` against opponent `fighter` at x 300.
std::string aim(s16 r, s16 fighter, s8 facing_right) {
    attack_reset();
    fake_as = AS{r, 5, 0};
    em->player_number = fighter;
    em->wu.position_x = 300;
    me->wu.rl_flag = facing_right;
    me->wu.routine_no[3] = 1;
    me->wu.cg_type = 30;
    att_ahj_table_reader(me);
    EXPECT_EQ(me->wu.routine_no[3], 2);
    EXPECT_EQ(me->wu.cg_type, 0);
    for (const std::string &s : fake_calls)
        if (s.rfind("delta", 0) == 0) return s;
    return "";
}

TEST(SpecialMoves, AimedJumpTargetsBeforeTheOpponent) {
    EXPECT_EQ(aim(2, 4, 1), "delta 23 236 40 0 2");
    EXPECT_EQ(aim(2, 1, 1), "delta 23 252 48 0 2");
    EXPECT_EQ(aim(0, 9, 1), "delta 24 252 0 0 2");
    EXPECT_EQ(aim(1, 3, 0), "delta 22 327 -8 0 2");
    // Facing left the speeds become forward speeds.
    aim(2, 4, 0);
    EXPECT_EQ(me->wu.mvxy.a[0].sp, -(364 * 65536 / 23));
    EXPECT_EQ(me->wu.mvxy.d[0].sp, -7);
}

// Fighter 9's aim frame with aim count k from x `e` to an opponent at `o`.
std::string homing(u16 k, s16 e, s16 o, s8 facing_right) {
    attack_reset();
    fake_as = AS{0, 5, 0};
    em->player_number = 4;
    set_x(me, e);
    set_x(em, o);
    me->wu.rl_flag = facing_right;
    me->pl09_dat_index = k;
    me->wu.cg_type = 30;
    mvxy_table_reader(me);
    for (const std::string &s : fake_calls)
        if (s.rfind("initial", 0) == 0) return s;
    return "";
}

TEST(SpecialMoves, FighterNineAimsAtTheMidpointOrBeforeTheOpponent) {
    EXPECT_EQ(homing(0, 100, 200, 1), "initial 14 150 128");
    EXPECT_EQ(homing(0, 201, 100, 0), "initial 14 151 128");
    EXPECT_EQ(me->pl09_dat_index, 1);
    EXPECT_EQ(homing(1, 100, 200, 1), "initial 14 180 72");
    // Facing away it travels away by the same distance.
    EXPECT_EQ(homing(1, 100, 200, 0), "initial 14 20 72");
    EXPECT_EQ(homing(1, 300, 200, 1), "initial 14 380 72");
    EXPECT_EQ(homing(1, 300, 200, 0), "initial 14 220 72");
    // A third aim frame aims by the last row again.
    EXPECT_EQ(homing(2, 100, 200, 1), "initial 14 180 72");
    EXPECT_EQ(homing(40, 100, 200, 1), "initial 14 180 72");
    EXPECT_EQ(me->pl09_dat_index, 41);
}

TEST(SpecialMoves, ThreePunchesExactlyEndTheRisingJumps) {
    const struct {
        u16 sw;
        bool ends;
    } cases[] = {{0x70, true}, {0x170, false}, {0x30, false}, {0x470, false}, {0x8070, true}};
    for (auto c : cases) {
        attack_reset();
        me->wu.routine_no[3] = 1;
        fake_cp[0].sw_new = c.sw;
        fake_types = {40};
        Att_TEMBRAREPPA(me);
        EXPECT_EQ(me->wu.routine_no[1], c.ends ? 0 : 4) << std::hex << c.sw;
        EXPECT_EQ(me->wu.routine_no[2], c.ends ? 6 : 0) << std::hex << c.sw;
    }
}

TEST(SpecialMoves, RushStoppedAtTheEdgeGoesToItsWallEntry) {
    attack_reset();
    me->wu.routine_no[3] = 1;
    me->hos_fi_flag = 1;
    fake_types = {0};
    Att_TORVANDEL(me);
    EXPECT_EQ(me->wu.routine_no[3], 4);
    EXPECT_EQ(fake_count("cmj4"), 1);
    me->hos_fi_flag = 0;
    fake_types = {0, 20};
    Att_TORVANDEL(me);  // phase 4 goes on without a second jump
    Att_TORVANDEL(me);
    EXPECT_EQ(me->wu.routine_no[3], 4);
    EXPECT_EQ(fake_count("cmj4"), 1);
    EXPECT_EQ(fake_count("load"), 1);
    // A type-30 frame in phase 4 takes off.
    fake_as.data_ix = 14;
    fake_types = {30};
    Att_TORVANDEL(me);
    EXPECT_EQ(me->wu.routine_no[3], 2);
    EXPECT_EQ(fake_count("load 14"), 1);
    // Pushed by the opponent in phase 1 as well.
    attack_reset();
    me->wu.routine_no[3] = 1;
    me->hos_em_flag = 1;
    Att_TORVANDEL(me);
    EXPECT_EQ(me->wu.routine_no[3], 4);
}

TEST(SpecialMoves, AimedJumpStartsAtItsRowWithoutClearingTheMotion) {
    for (s8 facing : {0, 1}) {
        SCOPED_TRACE(facing);
        attack_reset();
        fake_as = AS{1, 5, 3};
        me->wu.rl_flag = (s8)!facing;
        me->wu.rl_waza = facing;
        set_y(me, 20);
        me->wu.mvxy.a[0].sp = 77;
        Att_SKORNWADE(me);
        EXPECT_EQ(me->wu.routine_no[3], 1);
        EXPECT_EQ(me->wu.rl_flag, facing);
        EXPECT_EQ(me->wu.xyz[1].cal, 0);
        EXPECT_EQ(me->wu.mvxy.index, 3);
        EXPECT_EQ(me->wu.mvxy.a[0].sp, 77);
        EXPECT_EQ(fake_count("reset"), 0);
        EXPECT_EQ(fake_calls.back(), "init 5 5");
    }
}

TEST(SpecialMoves, AimedJumpHoversOnTypeOneFrames) {
    attack_reset();
    me->wu.routine_no[3] = 2;
    set_y(me, 40);
    me->wu.cg_type = 1;
    Att_SKORNWADE(me);
    EXPECT_EQ(me->wu.routine_no[3], 3);
    EXPECT_EQ(fake_count("fly"), 0);
    EXPECT_EQ(me->wu.cg_type, 0);  // the switch consumes its frame type
    fake_types = {0};
    Att_SKORNWADE(me);  // hover: only the animation
    EXPECT_EQ(fake_count("move"), 1);
    EXPECT_EQ(me->wu.routine_no[3], 3);
    fake_types = {1};
    Att_SKORNWADE(me);
    EXPECT_EQ(me->wu.routine_no[3], 2);
    // The flight resumes on the next frame, the type-1 frame still current.
    fake_hold = true;
    Att_SKORNWADE(me);
    EXPECT_EQ(fake_count("fly 3"), 1);
    EXPECT_EQ(me->wu.routine_no[3], 2);
}

TEST(SpecialMoves, FighterNineAimedJumpLandsByTheState) {
    attack_reset();
    fake_as = AS{1, 5, 3};
    Att_SKORNWADE_EX(me);
    EXPECT_EQ(me->pl09_dat_index, 1);
    EXPECT_EQ(me->wu.mvxy.index, 3);
    me->wu.routine_no[3] = 3;
    me->wu.cg_type = 1;
    Att_SKORNWADE_EX(me);
    EXPECT_EQ(me->wu.routine_no[3], 4);
    EXPECT_EQ(me->wu.cg_type, 0);
    // The hover animates and holds on other frames.
    fake_calls.clear();
    fake_types = {0};
    Att_SKORNWADE_EX(me);
    EXPECT_EQ(me->wu.routine_no[3], 4);
    EXPECT_EQ(fake_calls, (std::vector<std::string>{"move"}));
    me->wu.routine_no[1] = 0;  // the stream left the attack state
    fake_types = {1};
    Att_SKORNWADE_EX(me);
    EXPECT_EQ(me->wu.routine_no[3], 2);
}

TEST(SpecialMoves, FighterNineAimedJumpFliesToItsLandingPhase) {
    // Phase 1 animates, phase 2 flies and lands to 3; phase 3 without a
    // type-1 frame flies and lands to 4, or to 2 once the stream has left
    // the attack state.
    for (s16 group : {4, 0}) {
        SCOPED_TRACE(group);
        attack_reset();
        fake_as = AS{1, 5, 3};
        me->wu.routine_no[1] = 4;
        me->wu.routine_no[3] = 1;
        Att_SKORNWADE_EX(me);
        EXPECT_EQ(me->wu.routine_no[3], 1);
        EXPECT_EQ(fake_count("move"), 1);
        me->wu.routine_no[3] = 2;
        Att_SKORNWADE_EX(me);
        EXPECT_EQ(me->wu.routine_no[3], 2);
        fake_land = true;
        Att_SKORNWADE_EX(me);
        EXPECT_EQ(me->wu.routine_no[3], 3);
        EXPECT_EQ(fake_count("fly 3"), 2);
        me->wu.routine_no[1] = group;
        Att_SKORNWADE_EX(me);
        EXPECT_EQ(me->wu.routine_no[3], 3);
        fake_land = true;
        Att_SKORNWADE_EX(me);
        EXPECT_EQ(me->wu.routine_no[3], group == 0 ? 2 : 4);
    }
}

TEST(SpecialMoves, MetamorphosisReturn) {
    attack_reset();
    me->player_number = 6;
    me->wu.rl_waza = 1;
    set_x(me, 100);
    set_y(me, 2);
    me->metamor_over = 1;
    Att_METAMOR_REBIRTH(me);
    EXPECT_EQ(me->wu.xyz[1].disp.pos, -8);
    EXPECT_EQ(me->wu.xyz[0].disp.pos, 100);
    EXPECT_EQ(me->metamor_over, 0);
    EXPECT_EQ(fake_calls.back(), "init 5 1");

    attack_reset();
    me->player_number = 6;
    set_x(me, 100);
    set_y(me, 50);
    Att_METAMOR_REBIRTH(me);  // facing left
    EXPECT_EQ(me->wu.xyz[1].disp.pos, 60);
    EXPECT_EQ(me->wu.xyz[0].disp.pos, 94);
    EXPECT_EQ(me->scr_pos_set_flag, 0);
    // A plain frame of the return only animates.
    fake_types = {0};
    Att_METAMOR_REBIRTH(me);
    EXPECT_EQ(me->wu.routine_no[3], 1);
    EXPECT_EQ(me->wu.xyz[1].disp.pos, 60);

    UNK_0 boxes[3] = {};
    boxes[2].atix = 9;
    me->wu.hit_ix_table = boxes;
    me->wu.cg_hit_ix = 2;
    me->caution_flag = 1;
    fake_types = {31, 40};
    Att_METAMOR_REBIRTH(me);
    EXPECT_EQ(me->wu.cg_ja.atix, 9);
    EXPECT_EQ(me->caution_flag, 0);
    EXPECT_EQ(fake_count("judge"), 1);
    Att_METAMOR_REBIRTH(me);
    EXPECT_EQ(me->wu.routine_no[3], 2);
    EXPECT_EQ(me->wu.mvxy.d[1].sp, -32768);
    fake_land = true;
    Att_METAMOR_REBIRTH(me);
    EXPECT_EQ(me->wu.routine_no[3], 3);
    EXPECT_EQ(me->scr_pos_set_flag, 1);
    // Landed: the animation plays out, the camera still following.
    fake_calls.clear();
    fake_types = {40};
    Att_METAMOR_REBIRTH(me);
    EXPECT_EQ(me->wu.routine_no[3], 3);
    EXPECT_EQ(me->scr_pos_set_flag, 1);
    EXPECT_EQ(fake_calls, (std::vector<std::string>{"move"}));
}

// Above height 3 the return drops by the fighter's row and shifts along its
// facing: {6, -10} for fighter 6, {13, 25} for fighter 17.
TEST(SpecialMoves, MetamorphosisReturnShiftsAlongTheFacing) {
    const struct {
        s8 fighter, right;
        s16 x, y;
    } rows[] = {{6, 0, 94, 60}, {6, 1, 106, 60}, {17, 0, 87, 25}, {17, 1, 113, 25}};
    for (const auto &r : rows) {
        attack_reset();
        me->player_number = r.fighter;
        me->wu.rl_waza = r.right;
        me->wu.rl_flag = (s8)!r.right;
        set_x(me, 100);
        set_y(me, 50);
        Att_METAMOR_REBIRTH(me);
        const int row = (int)(&r - rows);
        EXPECT_EQ(me->wu.rl_flag, r.right) << row;
        EXPECT_EQ(me->wu.xyz[0].disp.pos, r.x) << row;
        EXPECT_EQ(me->wu.xyz[1].disp.pos, r.y) << row;
    }
}

TEST(SpecialMoves, MetamorphosisWaitFallsWhenTheHoldEnds) {
    attack_reset();
    Att_METAMOR_WAIT(me);  // entered at phase 1 only
    EXPECT_TRUE(fake_calls.empty());
    me->wu.routine_no[3] = 1;
    me->wu.mvxy.a[0].sp = 1000;
    fake_types = {0, 30, 30, 0};
    Att_METAMOR_WAIT(me);  // a plain frame: the hold goes on
    EXPECT_EQ(me->wu.routine_no[3], 1);
    Att_METAMOR_WAIT(me);
    Att_METAMOR_WAIT(me);
    EXPECT_EQ(me->wu.routine_no[3], 2);
    Att_METAMOR_WAIT(me);
    EXPECT_EQ(me->wu.routine_no[3], 3);
    EXPECT_EQ(me->wu.mvxy.a[0].sp, 0);
    EXPECT_EQ(me->wu.mvxy.d[1].sp, -32768);
    // The fall flies until it lands, then only animates.
    fake_calls.clear();
    fake_types = {30, 0, 30};
    Att_METAMOR_WAIT(me);
    EXPECT_EQ(me->wu.routine_no[3], 3);
    fake_land = true;
    Att_METAMOR_WAIT(me);
    EXPECT_EQ(me->wu.routine_no[3], 4);
    me->scr_pos_set_flag = 1;
    Att_METAMOR_WAIT(me);
    EXPECT_EQ(me->wu.routine_no[3], 4);
    EXPECT_EQ(me->scr_pos_set_flag, 0);
    EXPECT_EQ(fake_calls, (std::vector<std::string>{"fly 4", "fly 4", "move"}));
}

// On touching down the dive's slide keeps its horizontal speed but a mode-2
// row turns to mode 1, slowing to rest; the vertical motion ends.
TEST(SpecialMoves, DiveLandingSlowsItsSlideToRest) {
    const struct {
        s16 mode, after;
    } rows[] = {{2, 1}, {0, 0}, {1, 1}, {3, 3}};
    for (const auto &r : rows) {
        attack_reset();
        me->wu.routine_no[3] = 2;
        me->wu.mvxy.a[0].sp = 3 << 16;
        me->wu.mvxy.a[1].sp = -2 << 16;
        me->wu.mvxy.d[1].sp = -32768;
        me->wu.mvxy.kop[0] = r.mode;
        fake_land = true;
        Att_PLUNVAR(me);
        EXPECT_EQ(me->wu.routine_no[3], 3) << r.mode;
        EXPECT_EQ(me->wu.mvxy.kop[0], r.after) << r.mode;
        EXPECT_EQ(me->wu.mvxy.a[0].sp, 3 << 16) << r.mode;
        EXPECT_EQ(me->wu.mvxy.a[1].sp, 0) << r.mode;
        EXPECT_EQ(me->wu.mvxy.d[1].sp, 0) << r.mode;
    }
}

TEST(SpecialMoves, AimingTablesHoldTheirShape) {
    for (int r = 0; r < 3; r++) EXPECT_EQ(ahj_kop[r][0], 0) << r;  // every row aims
    for (int f = 0; f < 20; f++) {
        EXPECT_EQ(ahj_empos_hos[0][f][0], 48);
        EXPECT_EQ(ahj_empos_hos[1][f][1], -8);
        EXPECT_EQ(homing_hos[0][f][1], 128);
        EXPECT_GT(ahj_empos_hos[2][f][0], 0);
        EXPECT_GT(homing_hos[1][f][1], 0);
    }
    EXPECT_EQ(homing_kop[0][0], 1);
    EXPECT_EQ(homing_kop[1][0], 0);
}

}  // namespace
