// Air attacks run through the real driver: the openings of every member, the
// take-off, the timed and windowed attacks, the air-to-air answer, fighter
// 9's second jump, the air specials, and the landing follow-up.
#include <gtest/gtest.h>

#include <string.h>

#include "Com_Sub.h"
#include "Next_CPU.h"
#include "PLS02.h"
#include "sel_pl.h"
#include "cpu_step_fakes.h"
#include "cpu_test_tables.h"

#define STEP(name, argc, ...) CPU_STEP CS_STEP(name, argc, __VA_ARGS__)

static const u16 SHOT = 0x100;
static const u16 NONE = 0xFFFF;
static const u16 AT_MOST = 0x8000;
// Quarter circle forward (written facing left) with buttons by level.
static const s16 QCF[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 1, 0, 0, (s16)0x8002, 1, 0, 0, (s16)0x8006,
                          1, 0, 0, (s16)0x8004, 28, 0, 0, 0};
// The high jump: down, then up, no buttons.
static const s16 HI_JUMP[] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0, 1, 0, 0, 2, 1, 0, 0, 1, 28, 0, 0, 0};

class CpuStepAir : public testing::Test {
  protected:
    void SetUp() override { reset(); }
    void reset(s16 f0 = 0) {
        fx_step_reset(0, f0, 1);
        fx_cmd_list[2] = HI_JUMP;
        fx_cmd_list[20] = QCF;
    }
    // The fighter's height this frame, with last frame's kept as old_pos.
    void height(s16 y) {
        fx_plw[0].wu.old_pos[1] = fx_plw[0].wu.xyz[1].disp.pos;
        fx_plw[0].wu.xyz[1].disp.pos = y;
    }
    // Runs one frame at height y.
    u16 at(s16 y) {
        height(y);
        return fx_run(1)[0];
    }
    static void combo(s8 v) {
        for (auto &f : tt_combo)
            for (auto &l : f)
                for (auto &r : l) r = v;
    }
    static void reflection(s8 v) {
        for (auto &f : tt_reflection)
            for (auto &l : f)
                for (auto &r : l) r = v;
    }
};

// The calls of the opening that the fakes log, in order.
static std::vector<std::string> opening_log(void) {
    std::vector<std::string> out;
    for (const std::string &c : fx_calls) {
        for (const char *n : {"Check_Passive", "hi_jump_flag_clear", "dash_flag_clear", "Check_Diagonal_Shell"}) {
            if (c.compare(0, strlen(n), n) == 0) out.push_back(n);
        }
    }
    return out;
}

struct Member {
    const char *name;
    CPU_STEP step;
};
// Every member with a reaction of 0x1000 (hold up in the air) where it has one.
static const Member members[] = {
    {"Jump_Attack", STEP(Jump_Attack, 4, 0x1008, 5, 0x200, 0)},
    {"Hi_Jump_Attack", STEP(Hi_Jump_Attack, 4, 0x1008, 5, 0x200, 0)},
    {"Jump_Attack_Term", STEP(Jump_Attack_Term, 8, NONE, NONE, 0x1008, 0x200, 0, NONE, NONE, NONE)},
    {"Hi_Jump_Attack_Term", STEP(Hi_Jump_Attack_Term, 8, NONE, NONE, 0x1008, 0x200, 0, NONE, NONE, NONE)},
    {"Jump_Command_Attack_Term", STEP(Jump_Command_Attack_Term, 10, 0x1008, 20, 9, 0, NONE, NONE, 0, NONE, NONE, NONE)},
    {"Hi_Jump_Command_Attack_Term",
     STEP(Hi_Jump_Command_Attack_Term, 10, 0x1008, 20, 9, 0, NONE, NONE, 0, NONE, NONE, NONE)},
    {"KAMBU_JA_Term", STEP(KAMBU_JA_Term, 10, 0x1008, 0, NONE, 0, NONE, NONE, 0x200, NONE, NONE, NONE)},
    {"KAMBU_HJA_Term", STEP(KAMBU_HJA_Term, 10, 0x1008, 0, NONE, 0, NONE, NONE, 0x200, NONE, NONE, NONE)},
    {"KAMBU_JCA_Term", STEP(KAMBU_JCA_Term, 12, 0x1008, 0, NONE, 0, NONE, NONE, 20, 9, 0, NONE, NONE, NONE)},
    {"KAMBU_HJCA_Term", STEP(KAMBU_HJCA_Term, 12, 0x1008, 0, NONE, 0, NONE, NONE, 20, 9, 0, NONE, NONE, NONE)},
};

TEST_F(CpuStepAir, OpeningsInTheirOrder) {
    using L = std::vector<std::string>;
    const char *P = "Check_Passive", *H = "hi_jump_flag_clear", *D = "dash_flag_clear", *S = "Check_Diagonal_Shell";
    struct Expect {
        L first, second;       // calls of the first two frames
        int forbidden_checks;  // reaction checks before the forbidden test drops the script (-1: no test)
        u16 forbidden_lever;   // the held lever then
        bool high;             // goes on while a cancellable own move runs
    } expect[] = {
        {{P, H, P, D, S}, {}, 1, 1, false},  // Jump_Attack
        {{P}, {P, D, S}, 1, 1, true},        // Hi_Jump_Attack
        {{H, P, D, S}, {}, 0, 1, false},     // Jump_Attack_Term
        {{P}, {P, D, S}, 1, 1, true},        // Hi_Jump_Attack_Term
        {{P}, {P, S}, 1, 0, false},          // Jump_Command_Attack_Term
        {{P}, {P, S}, 1, 0, true},           // Hi_Jump_Command_Attack_Term
        {{H, P, D, S}, {}, 0, 0, false},     // KAMBU_JA_Term: forbidden before the lever
        {{P}, {P, S}, 1, 0, true},           // KAMBU_HJA_Term
        {{P}, {P, D, S}, -1, 0, false},      // KAMBU_JCA_Term: no forbidden test
        {{P}, {P, S}, 1, 0, true},           // KAMBU_HJCA_Term
    };
    for (size_t i = 0; i < sizeof members / sizeof members[0]; i++) {
        const Member &m = members[i];
        const Expect &e = expect[i];
        reset(9);
        fx_script(0, {m.step});
        fx_run(1);
        EXPECT_EQ(opening_log(), e.first) << m.name;
        fx_calls.clear();
        fx_run(1);
        if (e.first.back() != S) {
            EXPECT_EQ(opening_log(), e.second) << m.name;
        }
        EXPECT_EQ(CP_Index[0][1], 2) << m.name;

        reset(9);
        fx_plw[0].spmv_ng_flag = 0x10000;
        fx_script(0, {m.step});
        fx_run(1);
        EXPECT_EQ(CP_No[0][0] == 1, e.forbidden_checks >= 0) << m.name;
        if (e.forbidden_checks >= 0) {
            EXPECT_EQ(fx_passive_calls, e.forbidden_checks) << m.name;
            EXPECT_EQ(Lever_LR[0], e.forbidden_lever) << m.name;
        }

        reset(9);
        fx_plw[0].wu.routine_no[1] = 4;
        fx_plw[0].wu.cg_cancel = 0x01;
        fx_script(0, {m.step});
        fx_run(1);
        EXPECT_EQ(CP_Index[0][1] != 0, e.high) << m.name;
    }
}

TEST_F(CpuStepAir, WindowNeverMetLandsOnTheEarlierHitFlag) {
    Stock_Hit_Flag[0] = 0x10;  // the last attack was blocked
    fx_script(0, {STEP(Jump_Attack_Term, 8, AT_MOST | 30, NONE, 2, 0x200, 2, NONE, NONE, NONE)});
    EXPECT_EQ(at(0), 1);
    EXPECT_EQ(at(0), 1);
    EXPECT_EQ(at(20), 0);  // take-off: the held lever
    EXPECT_EQ(at(40), 0);
    EXPECT_EQ(at(20), 0);
    at(0);
    // Blocked with code 2: the follow mode, and no attack was ever sent.
    EXPECT_EQ(CP_No[0][0], 3);
    EXPECT_EQ(CP_No[0][1], 2);
    for (const std::vector<u16> &w : fx_words) EXPECT_EQ(w[0] & 0x200, 0);
}

TEST_F(CpuStepAir, AttackWordAndHeldLeverInTheAir) {
    fx_plw[0].wu.rl_waza = 0;
    fx_script(0, {STEP(Jump_Attack_Term, 8, NONE, NONE, 0x2008, 0x8200, 2, NONE, NONE, NONE), STEP(Only_Shot, 1, SHOT)});
    EXPECT_EQ(at(0), 1);
    EXPECT_EQ(Lever_LR[0], 2);  // down held in the air
    EXPECT_EQ(at(10), 2);
    EXPECT_EQ(at(20), 0x206);  // medium kick, down-forward
    fx_plw[0].wu.hf.hit.player = 0x10;
    EXPECT_EQ(at(30), 2);
    EXPECT_EQ(at(0), 2);
    // Code 8 on a blocked attack finishes.
    EXPECT_EQ(CP_No[0][0], 2);
    EXPECT_EQ(CP_Index[0][0], 1);
    EXPECT_EQ(Stock_Hit_Flag[0], 0x10);
    EXPECT_EQ(at(0), SHOT);
}

TEST_F(CpuStepAir, HeldLeverFromTheTopBits) {
    struct Case {
        u16 reaction;
        u16 held_before;
        s8 rl_waza;
        u16 held;
    } cases[] = {
        {0x0008, 6, 0, 0},  {0x1008, 6, 0, 1},  {0x2008, 8, 0, 10}, {0x3008, 8, 0, 1},
        {0x5008, 8, 0, 5},  {0x9008, 0, 0, 9},  {0xA008, 0, 1, 6},  {0xC008, 0, 1, 8},
    };
    for (const Case &c : cases) {
        reset();
        fx_plw[0].wu.rl_waza = c.rl_waza;
        Lever_LR[0] = c.held_before;
        Setup_Lever_LR(&fx_plw[0], 0, c.reaction & 0xF000);
        EXPECT_EQ(Lever_LR[0], c.held) << std::hex << c.reaction;
    }
}

TEST_F(CpuStepAir, OpponentInTheAirIsAnsweredAfterTheReactionTime) {
    reflection(3);
    Stock_Hit_Flag[0] = 0x10;
    fx_plw[1].wu.xyz[1].disp.pos = 30;
    fx_plw[1].wu.pat_status = 14;
    // The window needs the opponent within 150 and 100 above or below.
    fx_script(0, {STEP(Jump_Attack_Term, 8, AT_MOST | 10, NONE, 2, 0x200, 2, AT_MOST | 150, AT_MOST | 100, 0x400)});
    at(0);
    at(0);
    EXPECT_EQ(at(5), 0);  // take-off
    std::vector<u16> w;
    for (int i = 0; i < 5; i++) w.push_back(at(20));
    EXPECT_EQ(w, (std::vector<u16>{0, 0, 0, 0, 0x400}));
    EXPECT_EQ(Continue_Menu[0], 1);
    EXPECT_EQ(CP_Index[0][1], 4);
    at(10);
    at(0);
    // The landing skips the follow-up: a cut, no follow mode.
    EXPECT_EQ(CP_No[0][0], 2);
    EXPECT_EQ(CP_Index[0][0], 255);
}

TEST_F(CpuStepAir, AnswerOnlyForAnOpponentInTheAirAndInTheWindow) {
    struct Case {
        const char *name;
        s16 height;
        u8 status;
        u16 jx, jy;
        u16 jld;
        s32 answered;
    } cases[] = {
        {"in the air", 30, 0, AT_MOST | 150, AT_MOST | 100, 0x400, 1},
        {"on the ground", 0, 0, AT_MOST | 150, AT_MOST | 100, 0x400, 0},
        {"taking off", 0, 20, AT_MOST | 150, AT_MOST | 100, 0x400, 1},
        {"too far", 30, 0, AT_MOST | 60, AT_MOST | 100, 0x400, 0},
        {"no window", 30, 0, NONE, NONE, 0x400, 0},
        {"no attack", 30, 0, AT_MOST | 150, AT_MOST | 100, NONE, 0},
        {"special", 30, 0, AT_MOST | 150, AT_MOST | 100, 0x4000 | 20, -1},
    };
    for (const Case &c : cases) {
        reset();
        reflection(0);
        fx_plw[1].wu.xyz[1].disp.pos = c.height;
        fx_plw[1].wu.pat_status = c.status;
        PL_Distance[0] = 100;
        CP_Index[0][1] = 3;
        s16 jx = (s16)c.jx, jy = (s16)c.jy;
        EXPECT_EQ(Check_VS_Air_Attack(&fx_plw[0], jx, jy, c.jld), 0) << c.name;
        EXPECT_EQ(Check_VS_Air_Attack(&fx_plw[0], jx, jy, c.jld), c.answered) << c.name;
        if (c.answered == -1) {
            EXPECT_EQ(CP_Index[0][1], 5);
            EXPECT_EQ(Tech_Address[0], QCF);
        }
    }
}

TEST_F(CpuStepAir, TheAirDistanceWindowWidensForSomeHumanFighters) {
    for (s8 human : {0, 1}) {
        reset();
        Player_id = 1;
        My_char[1] = (u8)human;  // fighter 1 widens an at-most limit by 32
        reflection(0);
        fx_plw[1].wu.xyz[1].disp.pos = 30;
        PL_Distance[0] = 100;
        const s16 jx = (s16)(AT_MOST | 80), jy = -1;
        Check_VS_Air_Attack(&fx_plw[0], jx, jy, 0x400);
        EXPECT_EQ(Check_VS_Air_Attack(&fx_plw[0], jx, jy, 0x400), human == 1 ? 1 : 0) << int(human);
    }
}

TEST_F(CpuStepAir, TimedAttack) {
    fx_script(0, {STEP(Jump_Attack, 4, 8, 3, 0x20, 0)});
    EXPECT_EQ(at(0), 9);  // toward the opponent on the right
    EXPECT_EQ(at(0), 9);
    std::vector<u16> w;
    for (s16 y : {5, 10, 15, 20, 25}) w.push_back(at(y));
    EXPECT_EQ(w, (std::vector<u16>{0, 0, 0, 0x20, 0}));
    fx_plw[0].wu.hf.hit.player = 1;
    at(0);
    EXPECT_EQ(CP_Index[0][0], 1);
    EXPECT_EQ(Stock_Hit_Flag[0], 1);
}

TEST_F(CpuStepAir, HighJumpAttackWithTheTargetCombo) {
    fx_plw[0].wu.rl_waza = 0;
    fx_plw[0].wu.rl_flag = 1;
    fx_script(0, {STEP(Hi_Jump_Attack, 4, 8, 2, 0x40, 0)});
    // Opening, delay, down, up with the direction, up-right until take-off.
    EXPECT_EQ(at(0), 0);
    EXPECT_EQ(at(0), 0);
    EXPECT_EQ(at(0), 2);
    EXPECT_EQ(at(0), 9);
    EXPECT_EQ(at(0), 9);
    EXPECT_EQ(at(10), 0);
    EXPECT_EQ(at(20), 0);
    EXPECT_EQ(at(30), 0x40);
    // The opponent's attack is waited out; then a cancellable hit sends the
    // combo's next input, mirrored for the facing.
    fx_plw[1].caution_flag = 1;
    fx_plw[0].wu.hf.hit.player = 1;
    fx_plw[0].wu.cg_cancel = 0x08;
    fx_plw[0].wu.cg_meoshi = 6;  // lever 8 (mirrored to 4) with no buttons
    EXPECT_EQ(at(40), 0);
    fx_plw[1].caution_flag = 0;
    EXPECT_EQ(at(40), 4);
    EXPECT_EQ(at(40), 0);
    at(0);
    EXPECT_EQ(CP_Index[0][0], 1);
}

// Without a hit, with a hit that may not be cancelled, or with bit 0x80 in the
// reaction, no combo input goes out: the jump lands into the next step.
TEST_F(CpuStepAir, HighJumpAttackWithoutTheTargetCombo) {
    struct {
        u16 reaction;
        u8 hit, cancel;
    } cases[] = {{8, 0, 0x08}, {8, 1, 0}, {0x88, 1, 0x08}};
    for (auto &c : cases) {
        reset();
        fx_plw[0].wu.rl_waza = 0;
        fx_plw[0].wu.rl_flag = 1;
        fx_script(0, {STEP(Hi_Jump_Attack, 4, c.reaction, 2, 0x40, 0)});
        for (int y : {0, 0, 0, 0, 0, 10, 20}) at(y);
        EXPECT_EQ(at(30), 0x40) << c.reaction << " " << +c.hit;
        fx_plw[0].wu.hf.hit.player = c.hit;
        fx_plw[0].wu.cg_cancel = c.cancel;
        fx_plw[0].wu.cg_meoshi = 6;
        for (int i = 0; i < 3; i++) EXPECT_EQ(at(40), 0) << c.reaction << " " << +c.hit;
        at(0);
        EXPECT_EQ(CP_Index[0][0], 1) << c.reaction << " " << +c.hit;
        if (c.hit) {
            EXPECT_EQ(Stock_Hit_Flag[0], 1) << c.reaction;
        }
    }
}

// After the attack of the high form with terms, bit 0x80 copies the hit flag
// every frame, a contact that is gone included; without it only a contact is
// kept.
TEST_F(CpuStepAir, HighJumpAttackTermKeepsTheHitFlagByItsReaction) {
    for (u16 reaction : {0x88, 8}) {
        reset();
        fx_script(0, {STEP(Hi_Jump_Attack_Term, 8, NONE, NONE, reaction, 0x200, 0, NONE, NONE, NONE)});
        int i = 0;
        while (i < 30 && (at(i < 5 ? 0 : 20 + i) & 0x200) == 0) i++;
        ASSERT_LT(i, 30) << reaction;
        fx_plw[0].wu.hf.hit.player = 1;
        at(60);
        EXPECT_EQ(Stock_Hit_Flag[0], 1) << reaction;
        fx_plw[0].wu.hf.hit.player = 0;
        at(60);
        EXPECT_EQ(Stock_Hit_Flag[0], reaction & 0x80 ? 0 : 1) << reaction;
    }
}

TEST_F(CpuStepAir, SecondJumpOnly) {
    reset(9);
    fx_script(0, {STEP(KAMBU_JA_Term, 10, 8, 2, NONE, 0, NONE, NONE, NONE, NONE, NONE, NONE)});
    EXPECT_EQ(at(0), 1);
    EXPECT_EQ(at(0), 1);
    EXPECT_EQ(Timer_00[0], 2);
    EXPECT_EQ(at(30), 0);
    // Until the fighter may jump again nothing happens.
    fx_plw[0].air_jump_ok_time = 3;
    fx_plw[0].wu.position_y = 60;
    EXPECT_EQ(at(50), 0);
    fx_plw[0].air_jump_ok_time = 0;
    fx_plw[0].wu.position_y = 47;
    EXPECT_EQ(at(50), 0);
    fx_plw[0].wu.position_y = 48;
    EXPECT_EQ(at(50), 9);
    EXPECT_EQ(CP_Index[0][1], 5);  // past the window
    EXPECT_EQ(at(30), 0);
    at(0);
    EXPECT_EQ(CP_Index[0][0], 1);
}

TEST_F(CpuStepAir, SecondJumpThenWindowAttack) {
    reset(9);
    // Second jump once falling at most 60 high, attack at most 80 away.
    fx_script(0, {STEP(KAMBU_JA_Term, 10, 8, 2, AT_MOST | 60, 0, AT_MOST | 80, NONE, 0x8200, NONE, NONE, NONE)});
    at(0);
    at(0);
    at(30);
    fx_plw[0].wu.position_y = 70;
    fx_plw[0].wu.mvxy.a[1].sp = 0x10000;
    EXPECT_EQ(at(70), 0);  // rising: not yet
    fx_plw[0].wu.mvxy.a[1].sp = -0x10000;
    EXPECT_EQ(at(60), 9);
    EXPECT_EQ(at(50), 0);  // 100 away
    fx_plw[1].wu.xyz[0].disp.pos = 380;
    EXPECT_EQ(at(40), 0x8200);  // sent as it is
}

TEST_F(CpuStepAir, SpecialInTheWindowNeverTakesTheHeldLever) {
    combo(1);
    fx_plw[0].wu.rl_waza = 0;
    fx_script(0, {STEP(Lever_On, 2, 1, 0),
                  STEP(Jump_Command_Attack_Term, 10, 8, 20, 10, 0, NONE, NONE, 2, NONE, NONE, NONE)});
    EXPECT_EQ(at(0), 8);  // back held, the opening
    EXPECT_EQ(at(0), 1);
    EXPECT_EQ(at(10), 1);  // the command forms send the jump lever on the take-off frame
    std::vector<u16> w;
    for (s16 y : {20, 30, 40, 50}) w.push_back(at(y));
    EXPECT_EQ(w, (std::vector<u16>{0, 2, 6, 0x44}));
    EXPECT_EQ(at(40), 0);
    fx_plw[0].wu.hf.hit.player = 1;
    at(0);
    EXPECT_EQ(CP_Index[0][0], 2);
    // A normal window attack puts the held lever out with its word.
    reset();
    combo(1);
    fx_plw[0].wu.rl_waza = 0;
    fx_script(0, {STEP(Lever_On, 2, 1, 0), STEP(Jump_Attack_Term, 8, NONE, NONE, 0x8008, 0x200, 2, NONE, NONE, NONE)});
    at(0);
    at(0);
    at(10);
    EXPECT_EQ(at(20), 0x208);
}

TEST_F(CpuStepAir, AirSpecialOfTheAnswerInAnAttackForm) {
    reflection(0);
    fx_plw[0].wu.rl_waza = 0;
    fx_plw[1].wu.xyz[1].disp.pos = 30;
    fx_script(0, {STEP(Jump_Attack_Term, 8, AT_MOST | 10, NONE, 8, 0x200, 2, AT_MOST | 150, NONE, 0x4000 | 20)});
    at(0);
    at(0);
    at(10);
    EXPECT_EQ(at(20), 0);
    EXPECT_EQ(at(30), 0);  // answered: the special comes next
    EXPECT_EQ(CP_Index[0][1], 5);
    std::vector<u16> w;
    for (s16 y : {40, 50, 60}) w.push_back(at(y));
    EXPECT_EQ(w, (std::vector<u16>{2, 6, 0x14}));  // light punch: the level-8 code
    EXPECT_EQ(CP_Index[0][1], 6);
    at(0);
    EXPECT_EQ(CP_Index[0][0], 255);  // answered: the landing cuts
}

TEST_F(CpuStepAir, SecondJumpThenSpecialKeepsTheEarlierHitFlag) {
    reset(9);
    Stock_Hit_Flag[0] = 0x10;
    fx_script(0, {STEP(KAMBU_JCA_Term, 12, 8, 2, NONE, 0, NONE, NONE, 20, 9, 0, NONE, NONE, NONE)});
    EXPECT_EQ(at(0), 0);
    EXPECT_EQ(at(0), 1);
    EXPECT_EQ(at(0), 1);
    EXPECT_EQ(at(10), 1);  // the jump lever on the take-off frame too
    fx_plw[0].wu.hf.hit.player = 1;
    // Two frames of the second jump's lever, the window, then the special.
    std::vector<u16> w;
    for (s16 y : {20, 30, 40, 50, 60, 70}) w.push_back(at(y));
    EXPECT_EQ(w, (std::vector<u16>{9, 9, 0, 2, 10, 0x28}));
    EXPECT_EQ(Stock_Hit_Flag[0], 0x10);  // not copied before the special
    EXPECT_EQ(at(60), 0);
    EXPECT_EQ(Stock_Hit_Flag[0], 1);
    at(0);
    EXPECT_EQ(CP_Index[0][0], 1);
}

TEST_F(CpuStepAir, HighJumpByDownThenUp) {
    fx_script(0, {STEP(Hi_Jump_Command_Attack_Term, 10, 8, 20, 9, 0, NONE, NONE, 0, NONE, NONE, NONE)});
    std::vector<u16> w;
    for (s16 y : {0, 0, 0, 0, 10, 20, 30, 40, 50}) w.push_back(at(y));
    EXPECT_EQ(w, (std::vector<u16>{0, 0, 2, 9, 9, 0, 2, 10, 0x28}));
    EXPECT_EQ(CP_Index[0][1], 7);
}

TEST_F(CpuStepAir, HighAttackFormAfterAnAirSpecialWithAButton) {
    // Word 8 holds a raw code unlike the level-8 button it converts to.
    static const s16 AIR_SP[] = {0, 0, 0, 0, 0, 0, 0, 0, 0x20, 1, 2, 3, 1, 0, 0, (s16)0x8002, 1, 0, 0, (s16)0x8006,
                                 1, 0, 0, (s16)0x8004, 28, 0, 0, 0};
    fx_cmd_list[21] = AIR_SP;
    reflection(0);
    fx_plw[0].wu.rl_waza = 0;
    fx_plw[1].wu.xyz[1].disp.pos = 30;
    fx_script(0, {STEP(Hi_Jump_Attack_Term, 8, AT_MOST | 10, NONE, 8, 0x200, 2, AT_MOST | 150, NONE, 0x4000 | 21)});
    std::vector<u16> w;
    for (s16 y : {0, 0, 0, 0, 0, 10, 20, 30, 40, 40, 40}) w.push_back(at(y));
    EXPECT_EQ(w, (std::vector<u16>{0, 0, 2, 1, 1, 0, 0, 0, 2, 6, 0x14}));
    EXPECT_EQ(CP_Index[0][1], 7);
    // The counter left at 0 by the jump's delay comes back to 0 after 256
    // calls; then word 8 goes out as it is, and the landing follows.
    for (int i = 0; i < 255; i++) ASSERT_EQ(at(40), 0) << i;
    EXPECT_EQ(at(40), 0x20);
    EXPECT_EQ(CP_Index[0][1], 99);
    at(0);
    EXPECT_EQ(CP_Index[0][0], 255);
}

// As a later step every member waits its input delay, looking for reactions
// on each frame of it, before it jumps; a projectile coming diagonally at that
// moment drops the script.
TEST_F(CpuStepAir, ALaterStepWaitsItsDelayAndADiagonalProjectileDropsIt) {
    for (const Member &m : members) {
        // The normal attack forms fall from their opening into the delay.
        const bool falls = !strcmp(m.name, "Jump_Attack") || !strcmp(m.name, "Jump_Attack_Term") ||
                           !strcmp(m.name, "KAMBU_JA_Term");
        const int last = falls ? 3 : 4;  // the step's frame on which a delay of 3 ends
        for (s32 shell : {0, 1}) {
            SCOPED_TRACE(std::string(m.name) + (shell ? ", a projectile" : ""));
            reset(9);
            combo(3);
            fx_ans.diagonal_shell = shell;
            fx_script(0, {STEP(Only_Shot, 1, SHOT), m.step});
            fx_run(1);
            for (int f = 1; f < last; f++) {
                int looks = fx_passive_calls;
                fx_run(1);
                EXPECT_EQ(CP_Index[0][1], 1) << f;
                EXPECT_GT(fx_passive_calls, looks) << f;
            }
            fx_run(1);
            if (shell) {
                EXPECT_EQ(CP_No[0][0], 1);
            } else {
                EXPECT_EQ(CP_No[0][0], 2);
                EXPECT_EQ(CP_Index[0][1], 2);
            }
        }
        // A reaction found on the first look leaves at once: in the opening,
        // or in the delay for the two forms whose opening does not look.
        SCOPED_TRACE(m.name);
        const bool looks_late = !strcmp(m.name, "Jump_Attack_Term") || !strcmp(m.name, "KAMBU_JA_Term");
        reset(9);
        fx_ans.passive_fires_on = {1};
        fx_script(0, {m.step});
        EXPECT_EQ(fx_run(1), std::vector<u16>{0});
        EXPECT_EQ(CP_No[0][0], 6);
        EXPECT_EQ(CP_Index[0][1], looks_late ? 1 : 0);
    }
}

// The high second-jump form: down, then up with the direction, that lever
// until take-off (fighter 9's count set on each ground frame), the second
// jump and the landing.
TEST_F(CpuStepAir, SecondJumpAfterAHighJump) {
    reset(9);
    fx_script(0, {STEP(KAMBU_HJA_Term, 10, 8, 0, NONE, 0, NONE, NONE, NONE, NONE, NONE, NONE)});
    std::vector<u16> w;
    for (int i = 0; i < 4; i++) w.push_back(at(0));
    EXPECT_EQ(w, (std::vector<u16>{0, 0, 2, 9}));
    EXPECT_EQ(Timer_00[0], 2);
    fx_plw[0].wu.position_y = 60;
    EXPECT_EQ(at(30), 0);  // take-off
    EXPECT_EQ(CP_Index[0][1], 4);
    EXPECT_EQ(at(50), 9);  // the second jump, toward the opponent
    EXPECT_EQ(CP_Index[0][1], 6);
    EXPECT_EQ(at(30), 0);
    at(0);
    EXPECT_EQ(CP_Index[0][0], 1);
    // A reaction found while the lever goes down leaves before it is sent.
    reset(9);
    fx_script(0, {STEP(KAMBU_HJA_Term, 10, 8, 0, NONE, 0, NONE, NONE, NONE, NONE, NONE, NONE)});
    at(0);
    at(0);
    fx_ans.passive_fires_on = {fx_passive_calls + 1};
    EXPECT_EQ(at(0), 0);
    EXPECT_EQ(CP_No[0][0], 6);
    EXPECT_EQ(CP_Index[0][1], 2);
}

// A step of the high-jump command without down takes the jump's direction.
TEST_F(CpuStepAir, HighJumpCommandStepsWithoutDownTakeTheDirection) {
    static const s16 HI_JUMP_UP_UP[] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0, 1, 0, 0, 2, 1, 0, 0, 1,
                                        1, 0, 0, 1, 28, 0, 0, 0};
    fx_cmd_list[2] = HI_JUMP_UP_UP;
    fx_plw[0].wu.rl_waza = 0;
    fx_script(0, {STEP(Hi_Jump_Attack, 4, 8, 2, 0x40, 0)});
    std::vector<u16> w;
    for (int i = 0; i < 6; i++) w.push_back(at(0));
    // Opening, delay, down alone, up with the direction (right) on the middle
    // step and on the last, then until take-off.
    EXPECT_EQ(w, (std::vector<u16>{0, 0, 2, 1 | 8, 1 | 8, 1 | 8}));
}

// Fighter 9's second-jump phase: a landing before the second jump ends the
// step through the landing follow-up; an opponent in the air is answered
// there, a normal attack moving one phase on (to the window) and a special
// two (to the after-attack phase, its command not sent), and the landing
// then cuts.
TEST_F(CpuStepAir, SecondJumpPhaseLandsOrAnswers) {
    struct Form {
        const char *name;
        bool high;
        CPU_STEP (*step)(u16 rjx, u16 jld);
    } forms[] = {
        {"KAMBU_JA_Term", false,
         [](u16 rjx, u16 jld) {
             return STEP(KAMBU_JA_Term, 10, 8, 2, AT_MOST | 10, 0, NONE, NONE, 0x200, rjx, NONE, jld);
         }},
        {"KAMBU_HJA_Term", true,
         [](u16 rjx, u16 jld) {
             return STEP(KAMBU_HJA_Term, 10, 8, 2, AT_MOST | 10, 0, NONE, NONE, 0x200, rjx, NONE, jld);
         }},
        {"KAMBU_JCA_Term", false,
         [](u16 rjx, u16 jld) {
             return STEP(KAMBU_JCA_Term, 12, 8, 2, AT_MOST | 10, 0, NONE, NONE, 20, 9, 0, rjx, NONE, jld);
         }},
        {"KAMBU_HJCA_Term", true,
         [](u16 rjx, u16 jld) {
             return STEP(KAMBU_HJCA_Term, 12, 8, 2, AT_MOST | 10, 0, NONE, NONE, 20, 9, 0, rjx, NONE, jld);
         }},
    };
    enum { LANDS, NORMAL, SPECIAL };
    for (const Form &f : forms) {
        const int take_off = f.high ? 3 : 2, S = take_off + 1;
        for (int kind : {LANDS, NORMAL, SPECIAL}) {
            SCOPED_TRACE(std::string(f.name) + (kind == LANDS ? ", lands" : kind == NORMAL ? ", normal" : ", special"));
            reset(9);
            reflection(0);
            fx_plw[1].wu.xyz[1].disp.pos = kind == LANDS ? 0 : 30;
            const u16 jld = kind == SPECIAL ? 0x4000 | 20 : 0x400;
            fx_script(0, {f.step(kind == LANDS ? NONE : (u16)(AT_MOST | 150), jld)});
            for (int i = 0; i < 4 && CP_Index[0][1] != take_off; i++) at(0);
            at(0);
            at(30);
            ASSERT_EQ(CP_Index[0][1], S);
            if (kind == LANDS) {
                EXPECT_EQ(at(0), 0);
                EXPECT_EQ(CP_Index[0][0], 1);  // no contact, code 8: finished
                continue;
            }
            EXPECT_EQ(at(30) & 0x400, 0);  // the answer's reaction time starts
            u16 w = at(30);
            EXPECT_EQ(Continue_Menu[0], 1);
            if (kind == NORMAL) {
                EXPECT_EQ(w, 0x400);
                EXPECT_EQ(CP_Index[0][1], S + 1);
            } else {
                EXPECT_EQ(w, 0);
                EXPECT_EQ(CP_Index[0][1], S + 2);
                EXPECT_EQ(Tech_Address[0], QCF);
                EXPECT_EQ(at(30), 0);  // no lever of the special
                EXPECT_EQ(CP_Index[0][1], S + 2);
            }
            EXPECT_EQ(at(0), 0);
            EXPECT_EQ(CP_Index[0][0], 255);
        }
    }
}

// An air special chosen by the answer in the window of fighter 9's attack
// form: its steps go out, a command without buttons then waits for the
// landing, which cuts; landing while the steps go out cuts at once.
TEST_F(CpuStepAir, SecondJumpAttackFormAnswersWithAnAirSpecialInItsWindow) {
    for (bool lands_early : {false, true}) {
        SCOPED_TRACE(lands_early ? "lands during the steps" : "steps sent");
        reset(9);
        reflection(0);
        fx_plw[1].wu.xyz[1].disp.pos = 30;
        fx_plw[0].wu.position_y = 60;
        fx_script(0, {STEP(KAMBU_JA_Term, 10, 8, 2, NONE, 2, AT_MOST | 10, NONE, 0x200, AT_MOST | 150, NONE,
                           0x4000 | 2)});
        at(0);
        at(0);
        at(30);
        EXPECT_EQ(at(30), 1);  // the second jump, straight up
        ASSERT_EQ(CP_Index[0][1], 4);
        EXPECT_EQ(at(30), 0);  // answered in the window: the special's steps come next
        ASSERT_EQ(CP_Index[0][1], 6);
        if (lands_early) {
            EXPECT_EQ(at(0), 0);
            EXPECT_EQ(CP_Index[0][0], 255);
            EXPECT_EQ(Tech_Index[0], 12);
            continue;
        }
        EXPECT_EQ(at(30), 2);
        EXPECT_EQ(at(30), 1);
        EXPECT_EQ(CP_Index[0][1], 99);
        EXPECT_EQ(at(30), 0);
        EXPECT_EQ(CP_Index[0][0], 0);
        EXPECT_EQ(at(0), 0);
        EXPECT_EQ(CP_Index[0][0], 255);
    }
}

// Landing before the special's input is over ends the step through the
// landing follow-up; no further lever of the special goes out.
TEST_F(CpuStepAir, LandingDuringTheSpecialsInputEndsTheStep) {
    fx_plw[0].wu.rl_waza = 0;
    fx_script(0, {STEP(Jump_Command_Attack_Term, 10, 8, 20, 10, 0, NONE, NONE, 2, NONE, NONE, NONE)});
    at(0);
    at(0);
    at(0);
    at(10);
    at(20);
    ASSERT_EQ(CP_Index[0][1], 5);  // the window (no limits) passed: the input is next
    EXPECT_EQ(at(0), 0);
    EXPECT_EQ(CP_Index[0][0], 1);
    EXPECT_EQ(Tech_Index[0], 12);
}

// The high form with terms after an air special without a button step: the
// opponent's attack is waited out, then a cancellable hit gets the target
// combo's next input once (not with bit 0x80 in the reaction), and the
// landing cuts. Landing while the special's steps go out cuts at once.
TEST_F(CpuStepAir, HighAttackFormAfterAnAirSpecialWithoutAButton) {
    struct Case {
        const char *name;
        u16 reaction;
        u8 hit;
        bool lands_early;
        u16 combo;
    } cases[] = {
        {"a cancellable hit: the combo input", 8, 1, false, 4},
        {"no contact: none", 8, 0, false, 0},
        {"bit 0x80: none", 0x88, 1, false, 0},
        {"lands during the steps", 8, 1, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        reflection(0);
        fx_plw[0].wu.rl_waza = 0;
        fx_plw[0].wu.rl_flag = 1;
        fx_plw[1].wu.xyz[1].disp.pos = 30;
        fx_script(0, {STEP(Hi_Jump_Attack_Term, 8, AT_MOST | 10, NONE, c.reaction, 0x200, 2, AT_MOST | 150, NONE,
                           0x4000 | 2)});
        for (s16 y : {0, 0, 0, 0, 0, 10, 20, 30}) at(y);
        ASSERT_EQ(CP_Index[0][1], 6);
        if (c.lands_early) {
            EXPECT_EQ(at(0), 0);
            EXPECT_EQ(CP_Index[0][0], 255);
            EXPECT_EQ(Tech_Index[0], 12);
            continue;
        }
        EXPECT_EQ(at(40), 2);
        EXPECT_EQ(at(40), 1);
        EXPECT_EQ(CP_Index[0][1], 98);
        fx_plw[1].caution_flag = 1;
        fx_plw[0].wu.hf.hit.player = c.hit;
        fx_plw[0].wu.cg_cancel = 0x08;
        fx_plw[0].wu.cg_meoshi = 6;  // lever 8 (mirrored to 4) with no buttons
        EXPECT_EQ(at(40), 0);
        EXPECT_EQ(CP_Index[0][1], 98);
        fx_plw[1].caution_flag = 0;
        EXPECT_EQ(at(40), c.combo);
        EXPECT_EQ(CP_Index[0][1], 99);
        EXPECT_EQ(at(40), 0);
        at(0);
        EXPECT_EQ(CP_Index[0][0], 255);
    }
}
