// Special moves run through the real driver: lever steps, charges and
// rotations from synthetic command lists, the buttons of each level, the
// charge-ahead guard, dashes and the dash test, mashing, the repeated-press
// form, stored charges and fighter 2's charged super art.
#include <gtest/gtest.h>
#include <string.h>

#include "EFFECT.h"
#include "CMD_MAIN.h"
#include "Com_Sub.h"
#include "Game.h"
#include "Init.h"
#include "Manage.h"
#include "SYS_sub.h"
#include "SysDir.h"
#include "PLS02.h"
#include "cpu_step_fakes.h"
#include "cpu_test_tables.h"
#include "sel_pl.h"

#define STEP(name, argc, ...) CPU_STEP CS_STEP(name, argc, __VA_ARGS__)

static const u16 SHOT = 0x100;
// Button codes of levels 8-11: light, medium, heavy punch, three punches.
#define BUTTONS 0, 1, 2, 3
// Quarter circle forward (written facing left): down, down-forward, forward.
static const s16 QCF[] = {0, 0, 0, 0, 0, 0, 0, 0, BUTTONS, 1, 0, 0, (s16)0x8002, 1, 0, 0, (s16)0x8006,
                          1, 0, 0, (s16)0x8004, 28, 0, 0, 0};
// Back charge of 42 frames, then forward.
static const s16 CHARGE[] = {0, 0, 0, 0, 0, 0, 0, 0, BUTTONS, 2, 42, 42, 8, 1, 10, 10, (s16)0x8004, 28, 0, 0, 0};
// A back charge of 12 frames as the command's last step.
static const s16 CHARGE_LAST[] = {0, 0, 0, 0, 0, 0, 0, 0, BUTTONS, 2, 10, 10, 8, 28, 0, 0, 0};
// A rotation, buttons with its last lever.
static const s16 ROTATION[] = {0, 0, 0, 0, 0, 0, 0, 0, BUTTONS, 7, 0, 0, 0, 28, 0, 0, 0};
// A dash: forward twice, no button step.
static const s16 DASH[] = {0, 0, 0, 0, 0, 0, 0, 0x80, BUTTONS, 1, 0, 0, (s16)0x8004, 1, 0, 0, (s16)0x8004,
                           28, 0, 0, 0};

class CpuStepCommand : public testing::Test {
  protected:
    void SetUp() override { reset(); }
    void reset(s16 f0 = 0) {
        fx_step_reset(0, f0, 1);
        fx_cmd_list[20] = QCF;
        fx_cmd_list[21] = QCF;
        fx_cmd_list[22] = ROTATION;
        fx_cmd_list[31] = QCF;
        fx_cmd_list[32] = CHARGE;
        fx_cmd_list[0] = DASH;
        fx_cmd_list[1] = DASH;
    }
    // The own move runs (attacking, not yet free to cancel).
    void move_runs(bool on) { fx_plw[0].wu.routine_no[1] = on ? 4 : 0; }
};

TEST_F(CpuStepCommand, LeverStepsOnePerFrameMirroredFacingRight) {
    struct Case {
        s8 rl_waza;
        std::vector<u16> words;
    } cases[] = {
        {0, {2, 6, 0x44}},   // facing left: down, down-left, left + heavy punch
        {1, {2, 10, 0x48}},  // facing right: mirrored
    };
    for (const Case &c : cases) {
        reset();
        fx_plw[0].wu.rl_waza = c.rl_waza;
        fx_script(0, {STEP(Command_Attack, 4, 8, 20, 10, 0), STEP(Only_Shot, 1, SHOT)});
        EXPECT_EQ(fx_run(3), c.words) << int(c.rl_waza);
        EXPECT_EQ(CP_Index[0][1], 3);
        // The move runs: the held lever, then a hit finishes the step.
        move_runs(true);
        EXPECT_EQ(fx_run(2), (std::vector<u16>{0, 0}));
        fx_plw[0].wu.hf.hit.player = 1;
        EXPECT_EQ(fx_run(2), (std::vector<u16>{0, SHOT}));
        EXPECT_EQ(Stock_Hit_Flag[0], 1);
    }
    // A move that became a throw: the step waits while the fighter holds the
    // opponent, though the move itself is over, and finishes after.
    reset();
    fx_script(0, {STEP(Command_Attack, 4, 8, 20, 10, 0), STEP(Only_Shot, 1, SHOT)});
    fx_run(3);
    fx_plw[0].tsukami_f = 1;
    EXPECT_EQ(fx_run(3), (std::vector<u16>{0, 0, 0}));
    EXPECT_EQ(CP_Index[0][1], 3);
    fx_plw[0].tsukami_f = 0;
    EXPECT_EQ(fx_run(2), (std::vector<u16>{0, SHOT}));
}

TEST_F(CpuStepCommand, ALaterStepWaitsItsDelayFirst) {
    for (auto &f : tt_combo)
        for (auto &l : f)
            for (auto &r : l) r = 3;
    fx_plw[0].wu.rl_waza = 0;
    fx_script(0, {STEP(Only_Shot, 1, SHOT), STEP(Command_Attack, 4, 8, 20, 9, 0)});
    EXPECT_EQ(fx_run(6), (std::vector<u16>{SHOT, 0, 0, 2, 6, 0x24}));
}

TEST_F(CpuStepCommand, RotationsAreNeverMirrored) {
    struct Case {
        s16 fighter;
        u16 tech;
        s8 super_arts;
        std::vector<u16> words;
    } cases[] = {
        {0, 22, 0, {4, 1, 8, 0x22}},
        {6, 0x8000 | 22, 0, {4, 2, 8, 1, 4, 2, 8, 0x21}},  // long turn
        {6, 0x8000 | 22, 1, {4, 1, 8, 0x22}},
        {6, 22, 0, {4, 1, 8, 0x22}},
    };
    for (const Case &c : cases) {
        for (s8 rl = 0; rl < 2; rl++) {
            reset(c.fighter);
            fx_plw[0].wu.rl_waza = rl;
            Super_Arts[0] = c.super_arts;
            fx_script(0, {STEP(Command_Attack, 4, 8, c.tech, 9, 0)});
            EXPECT_EQ(fx_run((int)c.words.size()), c.words) << c.fighter << " " << c.tech << " " << int(rl);
            EXPECT_EQ(CP_Index[0][1], 3);
        }
    }
}

TEST_F(CpuStepCommand, ButtonsByLevelAndEx) {
    struct Case {
        s16 level, ex_shot, ex;
        u16 last;
    } cases[] = {
        {8, 0, 0, 0x14},      {11, 0, 0, 0x74},      // the level's code
        {10, 0x70, 0, 0x44},  {10, 0x700, 0, 0x44},  // no EX allowed: the level's button
        {10, 0x70, 1, 0x74},  {10, 0x700, 1, 0x704}, // EX: three punches or kicks
        {10, 0x40, 1, 0x44},                         // any other value: the level's
    };
    for (const Case &c : cases) {
        reset();
        fx_plw[0].wu.rl_waza = 0;
        fx_sa[0].ex = c.ex;
        fx_script(0, {STEP(Command_Attack, 4, 8, 20, (u16)c.level, (u16)c.ex_shot)});
        EXPECT_EQ(fx_run(3)[2], c.last) << c.level << " " << c.ex_shot << " " << c.ex;
    }
    // In the damage mode the last step's buttons are also the ones its
    // mashing presses and the word it sends back at the move's mark.
    for (u8 mode : {10, 2}) {
        reset();
        fx_plw[0].wu.rl_waza = 0;
        CP_No[0][0] = mode;
        Tech_Address[0] = QCF;
        Tech_Index[0] = 20;  // forward, the last lever step
        CP_Index[0][1] = 2;
        Rapid_Index[0] = 0xFF0;
        Lever_Pool[0] = 0x110;
        EXPECT_EQ(Command_Type_00(&fx_plw[0], 10, 20, 0), 0) << +mode;
        EXPECT_EQ(Lever_Buff[0], 0x44) << +mode;
        EXPECT_EQ(Rapid_Index[0], mode == 10 ? 0x40 : 0xFF0) << +mode;
        EXPECT_EQ(Lever_Pool[0], mode == 10 ? 0x40 : 0x110) << +mode;
        EXPECT_EQ(CP_Index[0][1], 3) << +mode;
    }
}

TEST_F(CpuStepCommand, HeldPunchWhileTheMoveRunsExceptOnMashingFrames) {
    Break_Into_CPU = 2;  // top mashing level: draw 2 gives steady mashing
    fx_draws.r32 = {2};
    fx_plw[0].wu.rl_waza = 0;
    fx_script(0, {STEP(Command_Attack, 4, 8, 0x0314, 0x400A, 0)});
    fx_run(3);
    EXPECT_EQ(Rapid_No[0][0], 1);
    move_runs(true);
    EXPECT_EQ(fx_run(6), (std::vector<u16>{0x40, 0xFF0, 0x40, 0xFF0, 0x40, 0xFF0}));
    // Without mashing the punch is held every frame.
    reset();
    fx_plw[0].wu.rl_waza = 0;
    fx_script(0, {STEP(Command_Attack, 4, 8, 20, 0x400B, 0)});
    fx_run(3);
    move_runs(true);
    EXPECT_EQ(fx_run(3), (std::vector<u16>{0x70, 0x70, 0x70}));
}

TEST_F(CpuStepCommand, PowerLevelsOutsideTheTableReadThroughTheGuard) {
    // -1 asks for a held punch of level 15: past the table, which reads 0 here.
    fx_plw[0].wu.rl_waza = 0;
    fx_script(0, {STEP(Command_Attack, 4, 8, 20, 0xFFFF, 0)});
    fx_run(3);
    move_runs(true);
    EXPECT_EQ(fx_run(2), (std::vector<u16>{0, 0}));
    EXPECT_EQ(Free_Lever[0], 0);
}

TEST_F(CpuStepCommand, ChargeAheadGuardWaitsForABareForwardToLeaveTheHistory) {
    struct Case {
        u16 word;
        int waits;
    } cases[] = {{8, 2}, {10, 0}, {0x48, 0}};  // forward is 8 facing right
    for (const Case &c : cases) {
        reset(4);
        Resume_Lever[0][7] = c.word;
        fx_script(0, {STEP(Command_Attack, 4, 8, 31, 10, 0)});
        std::vector<u16> w = fx_run(c.waits + 1);
        EXPECT_EQ(w.back(), 2) << c.word;
        EXPECT_EQ(fx_passive_calls, c.waits + 1) << c.word;  // one check per wait, one at the input
    }
    // Other fighters and other commands never wait.
    reset(3);
    Resume_Lever[0][0] = 8;
    fx_script(0, {STEP(Command_Attack, 4, 8, 31, 10, 0)});
    EXPECT_EQ(fx_run(1), std::vector<u16>{2});
    reset(4);
    Resume_Lever[0][0] = 8;
    fx_script(0, {STEP(Command_Attack, 4, 8, 20, 10, 0)});
    EXPECT_EQ(fx_run(1), std::vector<u16>{2});
}

TEST_F(CpuStepCommand, TimedDashEndsAfterItsTime) {
    struct Case {
        s16 fighter;
        u16 tech;
        int frames;
    } cases[] = {{0, 0, 10}, {1, 0, 16}, {6, 1, 20}, {0, 0x100, 10}};  // 0x100: command 0, time entry 0
    for (const Case &c : cases) {
        reset(c.fighter);
        fx_plw[0].wu.rl_waza = 0;
        fx_script(0, {STEP(Command_Attack, 4, 12, c.tech, 8, 0), STEP(Only_Shot, 1, SHOT)});
        std::vector<u16> w = fx_run(2 + c.frames + 1);
        EXPECT_EQ(w[0], 4);
        EXPECT_EQ(w[1], 4);
        EXPECT_EQ(w[2 + c.frames - 1], 0) << c.fighter;
        EXPECT_EQ(w[2 + c.frames], SHOT) << c.fighter;
    }
    // Any other reaction waits for the run to end.
    reset();
    fx_plw[0].running_f = 1;
    fx_script(0, {STEP(Command_Attack, 4, 8, 0, 8, 0), STEP(Only_Shot, 1, SHOT)});
    EXPECT_EQ(fx_run(4), (std::vector<u16>{8, 8, 0, 0}));
    fx_plw[0].running_f = 0;
    EXPECT_EQ(fx_run(2), (std::vector<u16>{0, SHOT}));
}

TEST_F(CpuStepCommand, DashTestFreesBeforeAnyPress) {
    static WORK_Other shell[2];
    struct Case {
        const char *name;
        s16 slot, x, routine;
        s16 owner_side;
        u16 tech;
        bool frees;
        s8 facing_right = 1;  // the CPU stands at x 300
    } cases[] = {
        {"ahead in reach", 0, 440, 0, 1, 0, true},
        {"just beyond", 0, 441, 0, 1, 0, false},
        {"vanishing", 0, 400, 2, 1, 0, false},
        {"behind", 0, 250, 0, 1, 0, false},
        {"behind, back dash", 0, 250, 0, 1, 1, true},
        {"back dash reach", 0, 135, 0, 1, 1, true},
        {"beyond back reach", 0, 134, 0, 1, 1, false},
        {"scan stops at an empty slot", 1, 400, 0, 1, 0, false},
        {"own projectile", 0, 400, 0, 0, 0, false},
        {"ahead, back dash", 0, 400, 0, 1, 1, false},
        {"at own x", 0, 300, 0, 1, 0, false},
        {"at own x, back dash", 0, 300, 0, 1, 1, true},
        // Facing left the dash's way and reach turn round.
        {"facing left, ahead in reach", 0, 135, 0, 1, 0, true, 0},
        {"facing left, just beyond", 0, 134, 0, 1, 0, false, 0},
        {"facing left, at own x", 0, 300, 0, 1, 0, true, 0},
        {"facing left, behind", 0, 301, 0, 1, 0, false, 0},
        {"facing left, back dash reach", 0, 440, 0, 1, 1, true, 0},
        {"facing left, beyond back reach", 0, 441, 0, 1, 1, false, 0},
    };
    for (const Case &c : cases) {
        reset();
        memset(shell, 0, sizeof shell);
        shell[0].wu.xyz[0].disp.pos = c.x;
        shell[0].wu.routine_no[1] = c.routine;
        fx_shell_slot[1][c.slot] = &shell[0];
        fx_shell_owner[1][c.slot] = c.owner_side;
        fx_plw[0].wu.rl_waza = c.facing_right;
        fx_script(0, {STEP(Command_Attack, 4, 8, c.tech, 8, 0)});
        std::vector<u16> w = fx_run(1);
        EXPECT_EQ(CP_No[0][0] == 1, c.frees) << c.name;
        EXPECT_EQ(w[0] == 0, c.frees) << c.name;
    }
    // A projectile the opponent took over sits in the CPU's own slot.
    reset();
    memset(shell, 0, sizeof shell);
    shell[1].wu.xyz[0].disp.pos = 400;
    fx_shell_slot[0][0] = &shell[1];
    fx_shell_owner[0][0] = 1;
    fx_script(0, {STEP(Command_Attack, 4, 8, 0, 8, 0)});
    fx_run(1);
    EXPECT_EQ(CP_No[0][0], 1);

    // The mashing special's number 0 or 1 makes its entry a dash test too;
    // any other number is pressed whatever lies ahead.
    struct {
        u16 tech;
        bool frees;
    } mashed[] = {{0, true}, {1, false}, {77, false}};
    for (auto &m : mashed) {
        reset(15);
        memset(shell, 0, sizeof shell);
        shell[0].wu.xyz[0].disp.pos = 400;
        fx_shell_slot[1][0] = &shell[0];
        fx_shell_owner[1][0] = 1;
        fx_script(0, {STEP(Rapid_Command_Attack, 4, 8, m.tech, 0x10, 5)});
        std::vector<u16> w = fx_run(1);
        EXPECT_EQ(CP_No[0][0] == 1, m.frees) << m.tech;
        EXPECT_EQ(w[0], m.frees ? 0 : 0x10) << m.tech;
    }
}

TEST_F(CpuStepCommand, ChargeUsesTheFramesAlreadyHeld) {
    for (u16 held : {0, 40}) {
        reset();
        fx_plw[0].permited_koa = 0x02;
        Lever_Store[0][2] = held;
        fx_script(0, {STEP(Command_Attack, 4, 8, 32, 10, 0)});
        int backs = 44 - held;
        std::vector<u16> w = fx_run(backs + 1);
        for (int i = 0; i < backs; i++) EXPECT_EQ(w[i], 4) << held << " " << i;  // back facing right
        EXPECT_EQ(w[backs], 0x48) << held;
    }
    // Until the fighter accepts a charge the lever is held and counted.
    reset();
    fx_script(0, {STEP(Command_Attack, 4, 8, 32, 10, 0)});
    std::vector<u16> w = fx_run(50);
    for (u16 x : w) EXPECT_EQ(x, 4);
    EXPECT_EQ(CP_Index[0][2], 1);
    fx_plw[0].permited_koa = 0x02;
    EXPECT_EQ(fx_run(1), std::vector<u16>{4});
    EXPECT_EQ(CP_Index[0][2], 2);
    EXPECT_EQ(Tech_Index[0], 16);  // 50 + 1 frames passed the 44 needed
}

TEST_F(CpuStepCommand, StoredChargeAdvancesOrBranches) {
    struct Case {
        s8 rl_waza;
        int counter;
        u16 count;
        bool goes_on;
    } cases[] = {
        {1, 2, 44, true}, {1, 2, 43, false}, {1, 1, 99, false},  // facing right the back count
        {0, 2, 44, true}, {0, 2, 43, false}, {0, 1, 99, false},  // facing left the back count too
    };
    for (const Case &c : cases) {
        reset();
        fx_plw[0].wu.rl_waza = c.rl_waza;
        fx_script(0, {STEP(Check_Store_Lever, 3, 32, 6, 9), STEP(Only_Shot, 1, SHOT)});
        Lever_Store[0][c.counter] = c.count;
        fx_run(1);
        if (c.goes_on) {
            EXPECT_EQ(CP_Index[0][0], 1) << c.count;
            EXPECT_EQ(CP_No[0][0], 2);
        } else {
            EXPECT_EQ(CP_No[0][0], 6) << c.count;
            EXPECT_EQ(Pattern_Index[0], 9);
        }
    }
}

// A script that holds the lever back and then tests the charge goes on from
// either side of the screen once the charge time has passed, and not before.
TEST_F(CpuStepCommand, ChargeHeldBackByTheScriptPassesItsTestFacingEitherWay) {
    // The wait holds the lever from the frame of Lever_On; the test comes on
    // the frame after the wait's last and sees the frames before it.
    for (s8 rl_waza : {0, 1}) {
        for (u16 wait : {42, 43}) {
            reset();
            fx_plw[0].wu.rl_waza = rl_waza;
            fx_script(0, {STEP(Lever_On, 2, 1, 0), STEP(Wait, 1, wait), STEP(Check_Store_Lever, 3, 32, 6, 9),
                          STEP(Only_Shot, 1, SHOT)});
            std::vector<u16> w = fx_run(wait + 2);
            u16 back = rl_waza ? 4 : 8;
            EXPECT_EQ(w[0], back) << int(rl_waza);
            EXPECT_EQ(w.back(), back) << int(rl_waza);
            EXPECT_EQ(Lever_Store[0][2], wait + 2) << int(rl_waza);
            if (wait + 1 >= 44) {
                EXPECT_EQ(fx_run(1), std::vector<u16>{SHOT}) << int(rl_waza) << " " << wait;
            } else {
                EXPECT_EQ(Pattern_Index[0], 9) << int(rl_waza) << " " << wait;
                EXPECT_EQ(CP_Index[0][0], 0) << int(rl_waza) << " " << wait;
            }
        }
    }
}

TEST_F(CpuStepCommand, MashingSteadyAndBurst) {
    struct Case {
        int draw;
        std::vector<int> presses;
    } cases[] = {
        {2, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34}},
        {0, {2, 4, 6, 31, 33}},
    };
    for (const Case &c : cases) {
        reset();
        Break_Into_CPU = 2;
        fx_draws.r32 = {c.draw};
        Check_Rapid(&fx_plw[0], 0x300);
        std::vector<int> got;
        for (int frame = 1; frame <= 34; frame++) {
            Lever_Buff[0] = 0;
            Rapid_Sub(&fx_plw[0]);
            if (Lever_Buff[0] == 0xFF0) got.push_back(frame);
        }
        EXPECT_EQ(got, c.presses) << c.draw;
    }
}

TEST_F(CpuStepCommand, MashingLevelAndEndKinds) {
    // Level by the difficulty clock, a boss break-in and the difficulty.
    struct Level {
        s16 control;
        s8 break_in;
        u8 difficulty;
        int level;
    } levels[] = {{0, 0, 3, 0}, {541, 0, 3, 0}, {542, 0, 3, 1}, {902, 0, 3, 7},
                  {0, 2, 3, 7}, {722, 0, 0, 2}, {0, 0, 7, 4}};
    for (const Level &l : levels) {
        reset();
        Control_Time = l.control;
        Break_Into_CPU = l.break_in;
        save_w[Present_Mode].Difficulty = l.difficulty;
        for (int r = 0; r < 8; r++) {
            fx_draws.r32 = {r};
            Check_Rapid(&fx_plw[0], 0x100);
            EXPECT_EQ(Rapid_No[0][0], Rapid_SA_Data[l.level][r]) << l.control << " " << r;
        }
    }
    // No end kind: no mashing, and no draw.
    reset();
    Check_Rapid(&fx_plw[0], 0x8014);
    EXPECT_EQ(Rapid_No[0][0], 0);
    EXPECT_TRUE(fx_draw_log.empty());

    // Kind 1 stops on the way down; kind 2 after the attack was out; kind 4
    // from its set-up state goes on.
    reset();
    Break_Into_CPU = 2;
    fx_draws.r32 = {2, 2, 2, 2};
    Check_Rapid(&fx_plw[0], 0x100);
    fx_plw[0].wu.mvxy.a[1].sp = -1;
    Rapid_Sub(&fx_plw[0]);
    EXPECT_EQ(Rapid_No[0][0], 0);
    Rapid_No[0][3] = 0;
    Check_Rapid(&fx_plw[0], 0x200);
    Rapid_Sub(&fx_plw[0]);
    EXPECT_EQ(Rapid_No[0][0], 1);
    fx_plw[0].caution_flag = 1;
    Rapid_Sub(&fx_plw[0]);
    EXPECT_EQ(Rapid_No[0][3], 1);
    Rapid_Sub(&fx_plw[0]);  // the attack still out: mashing goes on
    EXPECT_EQ(Rapid_No[0][0], 1);
    fx_plw[0].caution_flag = 0;
    Rapid_Sub(&fx_plw[0]);
    EXPECT_EQ(Rapid_No[0][0], 0);
    // A second kind-2 mashing keeps the end state 1 and stops at once.
    Check_Rapid(&fx_plw[0], 0x200);
    EXPECT_EQ(Rapid_No[0][0], 1);
    Rapid_Sub(&fx_plw[0]);
    EXPECT_EQ(Rapid_No[0][0], 0);
    Check_Rapid(&fx_plw[0], 0x400);
    EXPECT_EQ(Rapid_No[0][3], 60);
    fx_plw[0].wu.cg_ja.atix = 1;
    for (int i = 0; i < 5; i++) Rapid_Sub(&fx_plw[0]);
    EXPECT_EQ(Rapid_No[0][0], 1);
}

// Technique and strength words as the own-initiative scripts write them: the
// command is the low byte whatever the super-art bit and the mashing setting
// above it, the mashing end kind is bits 8-11 alone, and only the low four
// bits of the strength choose the button (0x609 is level 9, no held punch).
TEST_F(CpuStepCommand, ScriptTechniqueWordsEnterTheirCommand) {
    struct Case {
        s16 fighter;
        u16 tech;
        u16 power;
        int command;
        s8 end_kind;
        u16 last;       // the pad word of the command's last lever step
        u16 held;       // the punch kept pressed while the move runs
    } cases[] = {
        {4, 0x8215, 8, 21, 2, 0x14, 0},
        {6, 0x8215, 10, 21, 2, 0x44, 0},
        {5, 0x8414, 10, 20, 4, 0x44, 0},
        {5, 0x041d, 9, 29, 4, 0x24, 0},
        {7, 0x8126, 9, 38, 1, 0x24, 0},
        {4, 32, 0x609, 32, 0, 0x24, 0},
        {12, 28, 0x4009, 28, 0, 0x24, 0x20},
    };
    for (const Case &c : cases) {
        reset(c.fighter);
        fx_cmd_list[c.command] = QCF;
        fx_plw[0].wu.rl_waza = 0;
        Break_Into_CPU = 2;
        fx_draws.r32 = {2};  // steady mashing at the top level, where a kind is set
        fx_script(0, {STEP(Command_Attack, 4, 8, c.tech, c.power, 0xFFFF)});
        std::vector<u16> w = fx_run(3);
        std::string what = std::to_string(c.fighter) + " " + std::to_string(c.tech);
        EXPECT_EQ(Tech_Address[0], QCF) << what;
        EXPECT_EQ(w, (std::vector<u16>{2, 6, c.last})) << what;
        EXPECT_EQ(CP_Index[0][1], 3) << what;
        EXPECT_EQ(Rapid_No[0][2], c.end_kind) << what;
        EXPECT_EQ(Rapid_No[0][0], c.end_kind != 0 ? 1 : 0) << what;
        if (c.end_kind == 4) {
            EXPECT_EQ(Rapid_No[0][3], 60) << what;
        }
        EXPECT_EQ(Free_Lever[0], c.held) << what;
    }
}

TEST_F(CpuStepCommand, FighterSpecificEndings) {
    // Fighter 6's super presses heavy punch only from afar.
    reset(6);
    fx_cmd_list[0x16] = QCF;
    fx_plw[0].wu.rl_waza = 0;
    fx_script(0, {STEP(Command_Attack, 4, 8, 0x8016, 9, 0), STEP(Only_Shot, 1, SHOT)});
    fx_run(3);
    EXPECT_EQ(CP_Index[0][1], 5);
    move_runs(true);
    EXPECT_EQ(fx_run(1), std::vector<u16>{0});  // 100 apart
    fx_plw[1].wu.xyz[0].disp.pos = 413;
    EXPECT_EQ(fx_run(1), std::vector<u16>{0x40});
    move_runs(false);
    EXPECT_EQ(fx_run(2), (std::vector<u16>{0x40, SHOT}));
    // The animation's end mark ends it too, though the attack state stays.
    reset(6);
    fx_cmd_list[0x16] = QCF;
    fx_plw[0].wu.rl_waza = 0;
    fx_script(0, {STEP(Command_Attack, 4, 8, 0x8016, 9, 0), STEP(Only_Shot, 1, SHOT)});
    fx_run(3);
    move_runs(true);
    EXPECT_EQ(fx_run(1), std::vector<u16>{0});
    fx_plw[0].wu.cg_type = 64;
    EXPECT_EQ(fx_run(2), (std::vector<u16>{0, SHOT}));
    // Fighter 7's command 0x1F finishes with its button.
    reset(7);
    fx_cmd_list[0x1F] = QCF;
    fx_plw[0].wu.rl_waza = 0;
    fx_script(0, {STEP(Command_Attack, 4, 8, 0x1F, 9, 0), STEP(Only_Shot, 1, SHOT)});
    move_runs(false);
    EXPECT_EQ(fx_run(4), (std::vector<u16>{2, 6, 0x24, SHOT}));
}

TEST_F(CpuStepCommand, EntryWaitsForTheOwnMoveByTheCancelBits) {
    struct Case {
        u16 tech;
        u8 cancel;
        s16 reaction;
        bool waits;
    } cases[] = {
        {0, 0x00, 8, true},      {0, 0x02, 8, false},     {0, 0x20, 8, true},
        {20, 0x02, 8, true},     {20, 0x20, 8, false},    {0x8014, 0x40, 8, false},
        {20, 0x40, 8, true},     {20, 0x08, 14, false},   {20, 0x08, 8, true},
    };
    for (const Case &c : cases) {
        reset();
        move_runs(true);
        fx_plw[0].wu.cg_cancel = c.cancel;
        EXPECT_EQ(Check_Start_Command_Attack(&fx_plw[0], c.tech, c.reaction), c.waits ? 1 : 0)
            << c.tech << " " << int(c.cancel);
    }
    // Throwing waits; a landing lets the next command skip the wait once.
    reset();
    fx_plw[0].wu.routine_no[1] = 2;
    fx_script(0, {STEP(Command_Attack, 4, 8, 20, 9, 0)});
    EXPECT_EQ(fx_run(2), (std::vector<u16>{0, 0}));
    Before_Jump[0] = 1;
    EXPECT_EQ(fx_run(1), std::vector<u16>{2});
    EXPECT_EQ(Before_Jump[0], 0);
}

// A charge that is the command's last step ends the input when its time is
// held, on the ground and in the air; in the air a command without a button
// step goes to the phase that waits for the move.
TEST_F(CpuStepCommand, ACommandEndsOnItsLastChargeOrLeverStep) {
    for (bool air : {false, true}) {
        reset();
        fx_cmd_list[33] = CHARGE_LAST;
        fx_plw[0].permited_koa = 0x02;
        if (air) {
            fx_script(0, {STEP(J_Command_Attack, 4, 8, 33, 10, 0)});
        } else {
            fx_script(0, {STEP(Command_Attack, 4, 8, 33, 10, 0)});
        }
        std::vector<u16> w = fx_run(11);
        EXPECT_EQ(w, std::vector<u16>(11, 4)) << air;  // back facing right
        EXPECT_EQ(CP_Index[0][1], 2) << air;
        EXPECT_EQ(fx_run(1), std::vector<u16>{4}) << air;
        EXPECT_EQ(CP_Index[0][1], 3) << air;
    }
    reset();
    fx_script(0, {STEP(J_Command_Attack, 4, 8, 0, 9, 0)});
    std::vector<u16> w = fx_run(2);
    EXPECT_EQ(w, (std::vector<u16>{8, 8}));  // forward twice facing right, no button
    EXPECT_EQ(CP_Index[0][1], 99);
}

TEST_F(CpuStepCommand, AirSpecialFollowsUpOnLanding) {
    fx_plw[0].wu.rl_waza = 0;
    fx_script(0, {STEP(J_Command_Attack, 4, 8, 20, 9, 0), STEP(Only_Shot, 1, SHOT)});
    EXPECT_EQ(fx_run(3), (std::vector<u16>{2, 6, 0x24}));
    EXPECT_EQ(fx_count("Check_Diagonal_Shell"), 1);
    move_runs(true);
    fx_plw[0].wu.xyz[1].disp.pos = 30;
    fx_plw[0].wu.old_pos[1] = 30;
    EXPECT_EQ(fx_run(3), (std::vector<u16>{0, 0, 0}));
    fx_plw[0].wu.hf.hit.player = 1;
    fx_plw[0].wu.xyz[1].disp.pos = 0;
    EXPECT_EQ(fx_run(2), (std::vector<u16>{0, SHOT}));
    EXPECT_EQ(Before_Jump[0], 1);
    // Jumping forbidden, or a projectile coming diagonally, drops the script.
    reset();
    fx_plw[0].spmv_ng_flag = 0x20000;
    fx_script(0, {STEP(J_Command_Attack, 4, 8, 20, 9, 0)});
    fx_run(1);
    EXPECT_EQ(CP_No[0][0], 1);
    reset();
    fx_ans.diagonal_shell = 1;
    fx_script(0, {STEP(J_Command_Attack, 4, 8, 20, 9, 0)});
    fx_run(1);
    EXPECT_EQ(CP_No[0][0], 1);
    // Reaction 12 finishes as soon as the move runs, with the counter flag.
    reset();
    fx_script(0, {STEP(J_Command_Attack, 4, 12, 20, 9, 0)});
    fx_run(4);
    move_runs(true);
    fx_run(1);
    EXPECT_EQ(CP_Index[0][0], 1);
    EXPECT_EQ(Counter_Attack[0], 1);
}

TEST_F(CpuStepCommand, RepeatedPressesUntilTheSpecialRuns) {
    reset(15);
    fx_script(0, {STEP(Rapid_Command_Attack, 4, 8, 77, 0x10, 5), STEP(Only_Shot, 1, SHOT)});
    EXPECT_EQ(fx_run(4), (std::vector<u16>{0x10, 0, 0x10, 0}));
    fx_plw[0].wu.sp_tech_id = 77;
    move_runs(true);
    // The special runs: four more alternating frames, then the wait.
    EXPECT_EQ(fx_run(1), std::vector<u16>{0x10});
    EXPECT_EQ(CP_Index[0][1], 3);
    EXPECT_EQ(fx_run(6), (std::vector<u16>{0, 0x10, 0, 0x10, 0, 0}));
    EXPECT_EQ(CP_Index[0][1], 4);
    move_runs(false);
    EXPECT_EQ(fx_run(2), (std::vector<u16>{0, SHOT}));
    // A special that never starts: the presses end after the step's time,
    // the move they started plays out, and the script goes on.
    reset(15);
    fx_script(0, {STEP(Rapid_Command_Attack, 4, 8, 77, 0x10, 5), STEP(Only_Shot, 1, SHOT)});
    EXPECT_EQ(fx_run(5), (std::vector<u16>{0x10, 0, 0x10, 0, 0x10}));
    EXPECT_EQ(CP_Index[0][1], 4);
    move_runs(true);
    EXPECT_EQ(fx_run(2), (std::vector<u16>{0, 0}));
    move_runs(false);
    EXPECT_EQ(fx_run(2), (std::vector<u16>{0, SHOT}));
    // A special that ends before the time stops the presses at once.
    reset(15);
    fx_script(0, {STEP(Rapid_Command_Attack, 4, 8, 77, 0x10, 120), STEP(Only_Shot, 1, SHOT)});
    fx_plw[0].wu.sp_tech_id = 77;
    EXPECT_EQ(fx_run(1), std::vector<u16>{0x10});
    move_runs(true);
    EXPECT_EQ(fx_run(2), (std::vector<u16>{0, 0x10}));
    fx_plw[0].wu.sp_tech_id = 0;
    fx_plw[0].wu.cg_type = 64;
    EXPECT_EQ(fx_run(2), (std::vector<u16>{0, SHOT}));
    // The special over but the move's recovery still running: the step waits.
    reset(15);
    fx_script(0, {STEP(Rapid_Command_Attack, 4, 8, 77, 0x10, 120), STEP(Only_Shot, 1, SHOT)});
    fx_plw[0].wu.sp_tech_id = 77;
    fx_run(1);
    move_runs(true);
    fx_run(2);
    fx_plw[0].wu.sp_tech_id = 0;
    EXPECT_EQ(fx_run(3), (std::vector<u16>{0, 0, 0}));
    EXPECT_EQ(CP_Index[0][1], 4);
    move_runs(false);
    EXPECT_EQ(fx_run(2), (std::vector<u16>{0, SHOT}));
    // As a later step it holds the held lever through its delay first.
    reset(15);
    for (auto &f : tt_combo)
        for (auto &l : f)
            for (auto &r : l) r = 3;
    Lever_LR[0] = 2;
    fx_script(0, {STEP(Only_Shot, 1, SHOT), STEP(Rapid_Command_Attack, 4, 8, 77, 0x10, 5)});
    EXPECT_EQ(fx_run(5), (std::vector<u16>{SHOT, 2, 2, 0x10, 0}));
    // While the fighter throws it waits.
    reset(15);
    fx_plw[0].wu.routine_no[1] = 2;
    fx_script(0, {STEP(Rapid_Command_Attack, 4, 8, 77, 0x10, 5)});
    EXPECT_EQ(fx_run(2), (std::vector<u16>{0, 0}));
    fx_plw[0].wu.routine_no[1] = 0;
    EXPECT_EQ(fx_run(1), std::vector<u16>{0x10});
    // Straight after a landing it presses at once though the own move runs,
    // once.
    reset(15);
    move_runs(true);
    fx_script(0, {STEP(Rapid_Command_Attack, 4, 8, 77, 0x10, 5)});
    EXPECT_EQ(fx_run(1), std::vector<u16>{0});
    Before_Jump[0] = 1;
    EXPECT_EQ(fx_run(1), std::vector<u16>{0x10});
    EXPECT_EQ(Before_Jump[0], 0);
}

TEST_F(CpuStepCommand, ChargedSuperArtPicksItsScript) {
    // Distance 100 is area 1; KARROW_No 0 draws from the table.
    fx_draws.r16 = {5};
    fx_script(0, {STEP(Setup_KARROW_LEVEL, 0)});
    fx_script(57, {STEP(Only_Shot, 1, SHOT)});
    EXPECT_EQ(fx_run(1), std::vector<u16>{SHOT});
    EXPECT_EQ(Pattern_Index[0], 57);
    EXPECT_EQ(Karrow_Data[1][5], 57);
    reset();
    KARROW_No[0] = 60;
    fx_script(0, {STEP(Setup_KARROW_LEVEL, 0)});
    fx_run(1);
    EXPECT_EQ(Pattern_Index[0], 60);
    EXPECT_TRUE(fx_draw_log.empty());
}

TEST_F(CpuStepCommand, ChargedSuperArtHoldsAndReleases) {
    // Level 10 holds from phase 1: released when the opponent attacks.
    reset(2);
    fx_plw[0].wu.rl_waza = 0;
    KARROW_Term[0] = 0x08;
    fx_script(0, {STEP(Command_Attack, 4, 8, 0x8015, 10, 0), STEP(Push_Shot, 1, 3), STEP(Only_Shot, 1, SHOT)});
    EXPECT_EQ(fx_run(3), (std::vector<u16>{2, 6, 0x44}));
    EXPECT_EQ(CP_Index[0][0], 1);
    EXPECT_EQ(Lever_LR[0], 0x40);
    move_runs(true);
    EXPECT_EQ(fx_run(2), (std::vector<u16>{0x40, 0x40}));
    fx_plw[1].caution_flag = 1;
    EXPECT_EQ(fx_run(1), std::vector<u16>{0x40});  // released: this frame still holds
    EXPECT_EQ(CP_Index[0][1], 99);
    EXPECT_EQ(fx_run(2), (std::vector<u16>{0, 0}));  // buttons up, move runs without contact
    fx_plw[0].wu.hf.hit.player = 1;
    EXPECT_EQ(fx_run(2), (std::vector<u16>{0, SHOT}));
    // Level 9 holds from phase 0 until the animation reaches the charge; an
    // animation without a step count reaches none.
    reset(2);
    fx_plw[0].wu.rl_waza = 0;
    fx_script(0, {STEP(Command_Attack, 4, 8, 0x8015, 9, 0), STEP(Push_Shot, 1, 3)});
    fx_run(3);
    EXPECT_EQ(CP_Index[0][1], 0);
    move_runs(true);
    fx_plw[0].wu.now_koc = 8;
    fx_plw[0].wu.char_index = 13;
    fx_plw[0].wu.cg_ix = 9;
    fx_plw[0].wu.cgd_type = 0;
    EXPECT_EQ(fx_run(1), std::vector<u16>{0x20});
    EXPECT_EQ(CP_Index[0][1], 0);
    // The charge counts only in the charge animation.
    fx_plw[0].wu.cgd_type = 3;
    fx_plw[0].wu.char_index = 12;
    EXPECT_EQ(fx_run(1), std::vector<u16>{0x20});
    EXPECT_EQ(CP_Index[0][1], 0);
    fx_plw[0].wu.char_index = 13;
    EXPECT_EQ(fx_run(1), std::vector<u16>{0x20});
    EXPECT_EQ(CP_Index[0][1], 99);
    // Light level: no hold, an ordinary command.
    reset(2);
    fx_script(0, {STEP(Command_Attack, 4, 8, 0x8015, 8, 0)});
    fx_run(3);
    EXPECT_EQ(CP_Index[0][0], 0);
    EXPECT_EQ(CP_Index[0][1], 3);
}

// The charged super art's last step ends with the move: held (phase 0) or
// released, the step finishes when the move stops running, on contact, or when
// the fighter is no longer in its own move; it waits while its own attack is
// out or it holds a throw. Phase 0 lets the release test end the hold only
// when the conditions ask for it (bit 0x01).
TEST_F(CpuStepCommand, ChargedSuperArtStepEndsWithTheMove) {
    struct Case {
        const char *what;
        s16 level;
        u8 term;
        bool released;  // the opponent's attack releases the buttons first
        void (*then)();
        std::vector<u16> words;
        u8 step;  // 3: the step finished and the next one pressed its button
    } cases[] = {
        {"held, released by the test, then contact", 9, 0x09, true, [] { fx_plw[0].wu.hf.hit.player = 1; },
         {0, SHOT}, 3},
        {"held, the move ends", 9, 0x00, false, [] { fx_plw[0].wu.routine_no[1] = 0; }, {0, SHOT}, 3},
        {"released, the move ends", 10, 0x08, true, [] { fx_plw[0].wu.routine_no[1] = 0; }, {0, SHOT}, 3},
        {"released, contact while its attack is out", 10, 0x08, true,
         [] { fx_plw[0].wu.hf.hit.player = 1; fx_plw[0].caution_flag = 1; }, {0, 0, 0}, 1},
        {"released, contact while it holds a throw", 10, 0x08, true,
         [] { fx_plw[0].wu.hf.hit.player = 1; fx_plw[0].tsukami_f = 1; }, {0, 0, 0}, 1},
        {"released, no contact, in another routine", 10, 0x08, true, [] { fx_plw[0].wu.routine_no[1] = 1; },
         {0, SHOT}, 3},
    };
    for (const Case &c : cases) {
        reset(2);
        fx_plw[0].wu.rl_waza = 0;
        KARROW_Term[0] = c.term;
        fx_script(0, {STEP(Command_Attack, 4, 8, 0x8015, (u16)c.level, 0), STEP(Push_Shot, 1, 255),
                      STEP(Only_Shot, 1, SHOT)});
        fx_run(3);
        ASSERT_EQ(CP_Index[0][0], 1) << c.what;
        move_runs(true);
        if (c.released) {
            fx_plw[1].caution_flag = 1;
            fx_run(1);
            EXPECT_EQ(CP_Index[0][1], 99) << c.what;
            fx_plw[1].caution_flag = 0;
        }
        c.then();
        EXPECT_EQ(fx_run((int)c.words.size()), c.words) << c.what;
        EXPECT_EQ(CP_Index[0][0], c.step) << c.what;
    }
    // Held in phase 0 without bit 0x01, the opponent's attack does not release.
    reset(2);
    fx_plw[0].wu.rl_waza = 0;
    KARROW_Term[0] = 0x08;
    fx_script(0, {STEP(Command_Attack, 4, 8, 0x8015, 9, 0), STEP(Push_Shot, 1, 255)});
    fx_run(3);
    move_runs(true);
    fx_plw[1].caution_flag = 1;
    EXPECT_EQ(fx_run(2), (std::vector<u16>{0x20, 0x20}));
    EXPECT_EQ(CP_Index[0][1], 0);
}

TEST_F(CpuStepCommand, ReleaseTest) {
    struct Case {
        const char *name;
        u8 T;
        u8 phase;
        s8 attack;
        s16 motion;  // 0 still, -1 away, 1 toward
        s16 x;
        s16 area;
        s32 v;
        s16 y;
        s8 lie;
        s32 release;
    } cases[] = {
        {"no watch in phase 0", 0x3E, 0, 1, 1, 400, 0, 1, 0, 0, 0},
        {"attack", 0x08, 1, 1, 0, 400, 0, 0, 0, 0, 1},
        {"still, no watch", 0x06, 1, 0, 0, 400, 0, 1, 0, 0, 0},
        {"still, opponent at 0", 0x01, 1, 0, 0, 0, 0, 1, 0, 0, 0},
        {"away, opponent at 0, rising near", 0x01, 1, 0, -1, 0, 2, 1, 0, 0, 0},
        {"still, rising near", 0x01, 0, 0, 0, 400, 2, 1, 0, 0, 1},
        {"still, rising far", 0x01, 0, 0, 0, 400, 3, 1, 0, 0, 0},
        {"still, low falling", 0x01, 0, 0, 0, 400, 3, -1, 40, 0, 1},
        {"still, high falling", 0x01, 0, 0, 0, 400, 3, -1, 41, 0, 0},
        {"away, bit 4", 0x04, 1, 0, -1, 400, 0, 0, 0, 0, 1},
        {"away, bit 2 only", 0x02, 1, 0, -1, 400, 0, 0, 0, 0, 0},
        {"toward, bit 2", 0x02, 1, 0, 1, 400, 0, 0, 0, 0, 1},
        {"toward, lie bit", 0x20, 1, 0, 1, 400, 0, 0, 0, 0, 1},
        {"toward, lie bit, lying", 0x20, 1, 0, 1, 400, 0, 0, 0, 1, 0},
        {"watch, far rising away", 0x01, 0, 0, -1, 400, 3, 1, 0, 0, 1},
        {"watch, far rising toward", 0x01, 0, 0, 1, 400, 3, 1, 0, 0, 0},
        {"watch, far rising toward, bit 2", 0x03, 0, 0, 1, 400, 3, 1, 0, 0, 1},
        {"watch, standing toward, bit 2", 0x03, 0, 0, 1, 400, 3, 0, 0, 0, 1},
        {"watch, standing away, bits 2 4", 0x07, 0, 0, -1, 400, 3, 0, 0, 0, 1},
        {"watch, standing away, bit 2", 0x03, 0, 0, -1, 400, 3, 0, 0, 0, 0},
        {"watch, standing away, bit 2, lie bit", 0x23, 0, 0, -1, 400, 3, 0, 0, 0, 1},
        {"watch, standing away, bit 4", 0x05, 0, 0, -1, 400, 3, 0, 0, 0, 1},
        {"watch, standing toward, bit 4", 0x05, 0, 0, 1, 400, 3, 0, 0, 0, 0},
        {"watch, standing toward, lie bit", 0x21, 0, 0, 1, 400, 3, 0, 0, 0, 1},
    };
    for (const Case &c : cases) {
        reset(2);
        KARROW_Term[0] = c.T;
        CP_Index[0][1] = c.phase;
        Attack_Flag[0] = c.attack;
        PLW &em = fx_plw[1];
        em.wu.xyz[0].disp.pos = c.x;
        em.wu.old_pos[0] = (s16)(c.motion == 0 ? c.x : c.x - 1);
        fx_ans.moving_away = c.motion == -1;
        Area_Number[0] = c.area;
        em.wu.mvxy.a[1].sp = c.v;
        em.wu.xyz[1].disp.pos = c.y;
        Lie_Flag[0] = c.lie;
        EXPECT_EQ(Check_Exit_KARROW(&fx_plw[0]), c.release) << c.name;
    }
    // The watch keeps the area of its first look.
    reset(2);
    KARROW_Term[0] = 0x01;
    fx_plw[1].wu.mvxy.a[1].sp = 1;
    Area_Number[0] = 3;
    EXPECT_EQ(Check_Exit_KARROW(&fx_plw[0]), 0);
    Area_Number[0] = 0;
    EXPECT_EQ(Check_Exit_KARROW(&fx_plw[0]), 0);
    EXPECT_EQ(CP_Index[0][3], 3);
}

TEST_F(CpuStepCommand, CommandListFaultsStayInsideTheLists) {
    // A command past the list, or a slot with no list, reads the empty command.
    for (u16 tech : {56, 255, 40}) {
        reset();
        fx_script(0, {STEP(Command_Attack, 4, 8, tech, 9, 0), STEP(Only_Shot, 1, SHOT)});
        fx_run(2);
        EXPECT_EQ(Tech_Address[0], dm_cmd_xx) << tech;
    }
    // A side that holds no command reads the empty one.
    Tech_Address[0] = nullptr;
    Tech_Index[0] = 12;
    EXPECT_EQ(Command_Type_00(&fx_plw[0], 8, 20, 0), -1);
}
