// What is known of each fighter's moves, read from the command lists as the
// game reads them: the button set the CPU presses at each strength, the
// charges, rotations, moves without a command and the lever-only move, and
// the EX strengths; and each known move, entered from its list by the CPU's
// own step routines, starts that very move at the strength it was meant for.
#include "player_fixture.h"

#include <vector>

#include "CPU.h"
#include "Com_Sub.h"
#include "PLPAT00.h"
#include "PLS03.h"
#include "SysDir.h"
#include "active.h"
#include "bin2obj/asstbl.h"
#include "com_step.h"
#include "passive.h"
#include "sel_pl.h"

namespace {

enum FactKind { BUTTONS, CHARGE, ROTATION, NO_COMMAND, DASH_TAPS, OWN_IN_EACH_SET, EX_FORM, AIR_ANSWER };
enum Buttons { PUNCHES, KICKS, NO_BUTTON, THREE_PUNCHES_THEN_THREE_KICKS, THREE_PUNCHES };

// BUTTONS: a = the set. CHARGE: a = lever held (0 any charge direction),
// b = its time (0 not known), c = the release lever (0 not known).
// ROTATION: a = turns. EX_FORM: a = the buttons pressed together.
// AIR_ANSWER: a command the fighter's moves lack but its CPU enters in a
// jump; a = the air special its input starts.
struct Fact {
    s16 fighter, slot;
    FactKind kind;
    s16 a, b, c;
};

const Fact kFacts[] = {
    {0, 20, NO_COMMAND, 0, 0, 0},
    {0, 21, NO_COMMAND, 0, 0, 0},
    {0, 22, NO_COMMAND, 0, 0, 0},
    {0, 28, BUTTONS, PUNCHES, 0, 0},
    {0, 29, BUTTONS, KICKS, 0, 0},
    {0, 30, BUTTONS, PUNCHES, 0, 0},
    {0, 31, BUTTONS, PUNCHES, 0, 0},
    {1, 28, BUTTONS, KICKS, 0, 0},
    {1, 29, BUTTONS, PUNCHES, 0, 0},
    {1, 30, EX_FORM, 0x70, 0, 0},
    {1, 30, BUTTONS, PUNCHES, 0, 0},
    {1, 31, EX_FORM, 0x700, 0, 0},
    {1, 31, BUTTONS, KICKS, 0, 0},
    {1, 31, CHARGE, 2, 42, 1},
    {1, 32, EX_FORM, 0x700, 0, 0},
    {1, 32, BUTTONS, KICKS, 0, 0},
    {1, 33, BUTTONS, KICKS, 0, 0},
    {2, 22, BUTTONS, PUNCHES, 0, 0},
    {2, 28, EX_FORM, 0x70, 0, 0},
    {2, 28, BUTTONS, PUNCHES, 0, 0},
    {2, 29, EX_FORM, 0x70, 0, 0},
    {2, 29, BUTTONS, PUNCHES, 0, 0},
    {2, 30, EX_FORM, 0x700, 0, 0},
    {2, 30, BUTTONS, KICKS, 0, 0},
    {2, 31, EX_FORM, 0x700, 0, 0},
    {2, 31, BUTTONS, KICKS, 0, 0},
    {2, 46, EX_FORM, 0x700, 0, 0},
    {2, 46, BUTTONS, KICKS, 0, 0},
    {3, 28, BUTTONS, KICKS, 0, 0},
    {3, 29, EX_FORM, 0x70, 0, 0},
    {3, 29, BUTTONS, PUNCHES, 0, 0},
    {3, 30, BUTTONS, PUNCHES, 0, 0},
    {3, 31, EX_FORM, 0x700, 0, 0},
    {3, 31, BUTTONS, KICKS, 0, 0},
    {3, 32, EX_FORM, 0x70, 0, 0},
    {3, 32, BUTTONS, PUNCHES, 0, 0},
    {4, 28, EX_FORM, 0x70, 0, 0},
    {4, 28, BUTTONS, PUNCHES, 0, 0},
    {4, 31, BUTTONS, PUNCHES, 0, 0},
    {4, 32, BUTTONS, KICKS, 0, 0},
    {4, 33, EX_FORM, 0x700, 0, 0},
    {4, 33, BUTTONS, KICKS, 0, 0},
    {5, 28, BUTTONS, KICKS, 0, 0},
    {5, 29, BUTTONS, PUNCHES, 0, 0},
    {5, 30, EX_FORM, 0x70, 0, 0},
    {5, 30, BUTTONS, PUNCHES, 0, 0},
    {5, 31, EX_FORM, 0x70, 0, 0},
    {5, 31, BUTTONS, PUNCHES, 0, 0},
    {5, 32, EX_FORM, 0x700, 0, 0},
    {5, 32, BUTTONS, KICKS, 0, 0},
    {6, 20, ROTATION, 2, 0, 0},
    {6, 28, EX_FORM, 0x70, 0, 0},
    {6, 28, BUTTONS, PUNCHES, 0, 0},
    {6, 28, ROTATION, 1, 0, 0},
    {6, 30, BUTTONS, KICKS, 0, 0},
    {6, 31, EX_FORM, 0x70, 0, 0},
    {6, 31, BUTTONS, PUNCHES, 0, 0},
    {6, 32, EX_FORM, 0x700, 0, 0},
    {6, 32, BUTTONS, KICKS, 0, 0},
    {6, 33, BUTTONS, KICKS, 0, 0},
    {7, 28, BUTTONS, KICKS, 0, 0},
    {7, 30, EX_FORM, 0x700, 0, 0},
    {7, 30, BUTTONS, KICKS, 0, 0},
    {7, 31, BUTTONS, PUNCHES, 0, 0},
    {7, 32, EX_FORM, 0x700, 0, 0},
    {7, 32, BUTTONS, KICKS, 0, 0},
    {7, 46, EX_FORM, 0x70, 0, 0},
    {7, 46, BUTTONS, PUNCHES, 0, 0},
    {8, 28, EX_FORM, 0x700, 0, 0},
    {8, 28, BUTTONS, KICKS, 0, 0},
    {8, 29, EX_FORM, 0x700, 0, 0},
    {8, 29, BUTTONS, KICKS, 0, 0},
    {8, 30, EX_FORM, 0x70, 0, 0},
    {8, 30, BUTTONS, PUNCHES, 0, 0},
    {8, 31, EX_FORM, 0x700, 0, 0},
    {8, 31, BUTTONS, KICKS, 0, 0},
    {8, 32, EX_FORM, 0x700, 0, 0},
    {8, 32, BUTTONS, KICKS, 0, 0},
    {9, 22, OWN_IN_EACH_SET, 0, 0, 0},
    {9, 28, EX_FORM, 0x70, 0, 0},
    {9, 28, BUTTONS, PUNCHES, 0, 0},
    {9, 28, CHARGE, 2, 42, 0},
    {9, 29, BUTTONS, PUNCHES, 0, 0},
    {9, 30, BUTTONS, PUNCHES, 0, 0},
    {9, 30, CHARGE, 8, 42, 0},
    {9, 31, EX_FORM, 0x700, 0, 0},
    {9, 31, BUTTONS, KICKS, 0, 0},
    {9, 46, NO_COMMAND, 0, 0, 0},
    {9, 47, BUTTONS, KICKS, 0, 0},
    {10, 28, BUTTONS, KICKS, 0, 0},
    {10, 29, BUTTONS, KICKS, 0, 0},
    {10, 30, EX_FORM, 0x70, 0, 0},
    {10, 30, BUTTONS, PUNCHES, 0, 0},
    {10, 31, EX_FORM, 0x700, 0, 0},
    {10, 31, BUTTONS, KICKS, 0, 0},
    {11, 28, EX_FORM, 0x70, 0, 0},
    {11, 28, BUTTONS, PUNCHES, 0, 0},
    {11, 29, EX_FORM, 0x70, 0, 0},
    {11, 29, BUTTONS, PUNCHES, 0, 0},
    {11, 30, EX_FORM, 0x700, 0, 0},
    {11, 30, BUTTONS, KICKS, 0, 0},
    {11, 46, BUTTONS, KICKS, 0, 0},
    {12, 28, BUTTONS, PUNCHES, 0, 0},
    {12, 29, EX_FORM, 0x70, 0, 0},
    {12, 29, BUTTONS, PUNCHES, 0, 0},
    {12, 30, EX_FORM, 0x700, 0, 0},
    {12, 30, BUTTONS, KICKS, 0, 0},
    {12, 31, BUTTONS, PUNCHES, 0, 0},
    {12, 32, EX_FORM, 0x700, 0, 0},
    {12, 32, BUTTONS, KICKS, 0, 0},
    {13, 14, BUTTONS, PUNCHES, 0, 0},
    {13, 28, EX_FORM, 0x700, 0, 0},
    {13, 28, BUTTONS, KICKS, 0, 0},
    {13, 28, CHARGE, 8, 0, 0},
    {13, 29, EX_FORM, 0x700, 0, 0},
    {13, 29, BUTTONS, KICKS, 0, 0},
    {13, 29, CHARGE, 2, 0, 0},
    {13, 30, EX_FORM, 0x70, 0, 0},
    {13, 30, BUTTONS, PUNCHES, 0, 0},
    {13, 31, EX_FORM, 0x70, 0, 0},
    {13, 31, BUTTONS, PUNCHES, 0, 0},
    {13, 31, CHARGE, 2, 0, 0},
    {14, 25, BUTTONS, THREE_PUNCHES, 0, 0},
    {14, 28, BUTTONS, THREE_PUNCHES_THEN_THREE_KICKS, 0, 0},
    {14, 29, BUTTONS, THREE_PUNCHES_THEN_THREE_KICKS, 0, 0},
    {14, 30, BUTTONS, PUNCHES, 0, 0},
    {14, 31, BUTTONS, PUNCHES, 0, 0},
    {14, 32, BUTTONS, KICKS, 0, 0},
    {14, 33, BUTTONS, PUNCHES, 0, 0},
    {14, 34, BUTTONS, KICKS, 0, 0},
    {14, 34, NO_COMMAND, 0, 0, 0},
    {14, 46, BUTTONS, PUNCHES, 0, 0},
    {14, 47, BUTTONS, KICKS, 0, 0},
    {15, 28, EX_FORM, 0x700, 0, 0},
    {15, 28, BUTTONS, KICKS, 0, 0},
    {15, 30, EX_FORM, 0x70, 0, 0},
    {15, 30, BUTTONS, PUNCHES, 0, 0},
    {15, 31, EX_FORM, 0x700, 0, 0},
    {15, 31, BUTTONS, KICKS, 0, 0},
    {15, 31, CHARGE, 0, 0, 0},
    {16, 28, EX_FORM, 0x70, 0, 0},
    {16, 28, BUTTONS, PUNCHES, 0, 0},
    {16, 29, EX_FORM, 0x70, 0, 0},
    {16, 29, BUTTONS, PUNCHES, 0, 0},
    {16, 30, EX_FORM, 0x70, 0, 0},
    {16, 30, BUTTONS, PUNCHES, 0, 0},
    {16, 31, EX_FORM, 0x700, 0, 0},
    {16, 31, BUTTONS, KICKS, 0, 0},
    {16, 31, CHARGE, 0, 0, 0},
    {16, 46, EX_FORM, 0x700, 0, 0},
    {16, 46, BUTTONS, KICKS, 0, 0},
    {17, 28, BUTTONS, PUNCHES, 0, 0},
    {17, 28, CHARGE, 8, 0, 4},
    {17, 29, EX_FORM, 0x700, 0, 0},
    {17, 29, BUTTONS, KICKS, 0, 0},
    {17, 29, CHARGE, 8, 0, 4},
    {17, 30, EX_FORM, 0x70, 0, 0},
    {17, 30, BUTTONS, PUNCHES, 0, 0},
    {17, 31, BUTTONS, KICKS, 0, 0},
    {18, 28, EX_FORM, 0x70, 0, 0},
    {18, 28, BUTTONS, PUNCHES, 0, 0},
    {18, 29, EX_FORM, 0x70, 0, 0},
    {18, 29, BUTTONS, PUNCHES, 0, 0},
    {18, 29, CHARGE, 0, 0, 0},
    {18, 30, AIR_ANSWER, 47, 0, 0},
    {18, 46, BUTTONS, NO_BUTTON, 0, 0},
    {18, 46, DASH_TAPS, 0, 0, 0},
    {18, 47, BUTTONS, KICKS, 0, 0},
    {18, 48, BUTTONS, PUNCHES, 0, 0},
    {19, 28, BUTTONS, KICKS, 0, 0},
    {19, 28, CHARGE, 2, 0, 1},
    {19, 29, EX_FORM, 0x70, 0, 0},
    {19, 29, BUTTONS, PUNCHES, 0, 0},
    {19, 29, CHARGE, 8, 0, 4},
    {19, 30, EX_FORM, 0x700, 0, 0},
    {19, 30, BUTTONS, KICKS, 0, 0},
    {19, 30, CHARGE, 8, 0, 4},
    {19, 31, EX_FORM, 0x700, 0, 0},
    {19, 31, BUTTONS, KICKS, 0, 0},
};

// The CPU's buttons for strengths 8 to 11 of each set.
const u16 kSetWords[5][4] = {
    {0x10, 0x20, 0x40, 0x70},
    {0x100, 0x200, 0x400, 0x700},
    {},
    {0x70, 0x70, 0x700, 0x700},
    {0x70, 0x70, 0x70, 0x70},
};

class CommandFacts : public PlayerFixture {
  protected:
    PLW *p = &plw[0];

    void SetUp() override {
        PlayerFixture::SetUp();
        // Facing left: the CPU's levers are the normalised ones.
        p->wu.rl_waza = p->wu.rl_flag = 0;
        p->spmv_ng_flag = p->spmv_ng_flag2 = 0;
        My_char[0] = 0;
        Super_Arts[0] = 1;
    }
    static const s16 *list(s16 f, s16 slot, s32 sel) { return (sel ? player_CMD : player_cmd)[f][slot]; }

    // Fresh command work and CPU input state for fighter f in list set sel.
    void ready(s16 f, s32 sel) {
        p->player_number = f;
        cmd_sel[0] = (u8)sel;
        // Set-up keeps the step state of the air slots; a fresh fight has none.
        memset(waza_work, 0, sizeof waza_work);
        cmd_init(p);
        memset(chainex_check, 0, sizeof chainex_check);
        p->wu.routine_no[1] = 0;
        p->wu.xyz[1].disp.pos = 0;
        p->sa->ok = p->sa->mp = 0;
        p->sa->ex = 0;
        p->permited_koa = 0x02;
        CP_No[0][0] = 8;
        CP_Index[0][1] = 2;
        CP_Index[0][2] = 0;
        memset(Lever_Store, 0, sizeof Lever_Store);
        for (int i = 0; i < 4; i++) frame(0);
    }
    void frame(u16 w) {
        wcp[0].sw_lvbt = w;
        waza_check(p);
    }

    // The pad words the CPU sends for the slot's command at `level` (with
    // the EX buttons `ex`), one a frame, from the CPU's own step routines;
    // a rotation takes the turn table's row `row`.
    std::vector<u16> cpu_words(const s16 *l, s16 level, s16 ex, s32 row = 0) {
        std::vector<u16> w;
        Tech_Address[0] = l;
        Tech_Index[0] = 12;
        p->sa->ex = ex ? 1 : 0;
        for (int n = 0; n < 200; n++) {
            const s16 kind = l[Tech_Index[0]];
            if (kind == 7) {
                for (int i = 0; Rolling_Lv_Data[row][i] != 0xFFFF; i++) w.push_back(Rolling_Lv_Data[row][i]);
                w.back() |= renbanshot_conpaneshot(l, level);
                break;
            }
            const s32 more = kind == 2 ? Command_Type_01(p, level, ex) == 0 : Command_Type_00(p, level, 0, ex) > 0;
            w.push_back(Lever_Buff[0]);
            if (!more) break;
        }
        return w;
    }
    // Enters the words; 1 when the slot's command is complete at the end.
    bool enter(const std::vector<u16> &w, s16 slot) {
        for (u16 x : w) frame(x);
        return wcp[0].waza_flag[slot] > 0;
    }
    // The special move that the input started, as its slot and strength
    // (-1 when none started).
    s32 started(s16 f, s16 slot) {
        const bool air = slot >= 46;
        p->wu.xyz[1].disp.pos = air ? 40 : 0;
        if (!check_special_attack(p)) return -1;
        const AS *base = &asstbl->lv_9900[f][air ? 3 : 1][0];
        return (s32)(p->as - base) + (air ? 46 : 28) * 4;
    }
    // The charge test of the CPU's scripts on the slot, every direction held
    // for `held` frames: 1 when it lets the script go on.
    s32 charge_held(s16 slot, u16 held) {
        for (auto &c : Lever_Store[0]) c = held;
        CP_No[0][0] = 8;
        CP_Index[0][0] = 3;
        Check_Store_Lever(p, (u16)slot, 6, 0);
        return CP_No[0][0] == 8 && CP_Index[0][0] == 4;
    }
};

TEST_F(CommandFacts, EveryKnownFactOfTheListsHolds) {
    for (const Fact &x : kFacts) {
        for (s32 sel = 0; sel < 2; sel++) {
            SCOPED_TRACE(testing::Message() << "fighter " << x.fighter << " slot " << x.slot << " set " << sel);
            const s16 f = x.fighter, s = x.slot;
            const s16 *l = list(f, s, sel);
            const bool special = (s >= 28 && s < 38) || s >= 46;
            ready(f, sel);
            if (x.kind == AIR_ANSWER) {
                EXPECT_EQ(wcp[0].waza_flag[s], -1) << "not one of the fighter's moves";
            } else {
                ASSERT_GE(wcp[0].waza_flag[s], 0) << "the slot is present";
            }
            switch (x.kind) {
            case BUTTONS:
                // Button form 0x80: the CPU presses no button.
                for (s16 lv = 8; lv < 12 && x.a != NO_BUTTON; lv++) {
                    EXPECT_EQ(renbanshot_conpaneshot(l, lv), kSetWords[x.a][lv - 8]) << lv;
                }
                EXPECT_EQ(l[7] == 0x80, x.a == NO_BUTTON);
                if (!special || l[12] == 21) break;
                for (s16 lv = 8; lv < 11; lv++) {
                    ready(f, sel);
                    EXPECT_TRUE(enter(cpu_words(l, lv, -1), s)) << lv;
                    // A set of single buttons starts the strength meant; the
                    // three-button sets start the move itself.
                    const s32 got = started(f, s);
                    if (x.a == PUNCHES || x.a == KICKS) {
                        EXPECT_EQ(got, s * 4 + lv - 8) << "strength " << lv;
                    }
                    else EXPECT_EQ(got / 4, s) << "strength " << lv;
                }
                break;
            case CHARGE: {
                EXPECT_EQ(l[12], 2) << "a charge step first";
                if (x.a) {
                    EXPECT_EQ(l[15], x.a);
                }
                if (x.b) {
                    EXPECT_EQ(l[13], x.b);
                }
                const std::vector<u16> w = cpu_words(l, 8, -1);
                if (x.c) {
                    EXPECT_EQ(w.back() & 0xF, (u16)x.c) << "released toward";
                }
                EXPECT_TRUE(enter(w, s));
                const u16 need = (u16)(l[13] + 2);
                EXPECT_EQ(charge_held(s, need), 1);
                EXPECT_EQ(charge_held(s, (u16)(need - 1)), 0);
                if (x.b) {
                    EXPECT_EQ(need, x.b + 2);
                }
                break;
            }
            case ROTATION: {
                EXPECT_EQ(list(f, s, 0), list(f, s, 1)) << "the same in both sets";
                int turns = 0;
                const s16 *st = l + 12;
                for (; *st == 7; st += 4) turns++;
                EXPECT_EQ(turns, x.a);
                EXPECT_EQ(*st, 28);
                // Fighter 6's super art 0 turns twice in the CPU's table.
                Super_Arts[0] = 0;
                EXPECT_TRUE(enter(cpu_words(l, 9, -1, x.a > 1 ? 1 : 0), s));
                Super_Arts[0] = 1;
                if (special) {
                    EXPECT_EQ(started(f, s), s * 4 + 1);
                }
                break;
            }
            case NO_COMMAND:
                EXPECT_EQ(l[12], 21);
                EXPECT_EQ(list(f, s, 0), list(f, s, 1));
                EXPECT_FALSE(enter(cpu_words(l, 9, -1), s));
                break;
            case DASH_TAPS: {
                const s16 *dash = list(f, 0, sel);
                EXPECT_EQ(l[7], 0x80);
                for (int i = 12;; i++) {
                    ASSERT_EQ(l[i], dash[i]) << i;
                    if (i % 4 == 0 && l[i] == 28) break;
                }
                const std::vector<u16> w = cpu_words(l, 8, -1);
                for (u16 x2 : w) EXPECT_EQ(x2 & 0x770, 0);
                EXPECT_TRUE(enter(w, s));
                EXPECT_EQ(started(f, s), s * 4);
                break;
            }
            case OWN_IN_EACH_SET:
                EXPECT_NE(list(f, s, 0), list(f, s, 1));
                EXPECT_TRUE(enter(cpu_words(l, 8, -1), s));
                break;
            case AIR_ANSWER:
                // Plain and with the EX buttons, as the CPU's answers to a
                // projectile enter it once in the air.
                ASSERT_NE(l, dm_cmd_xx);
                for (s16 ex : {(s16)-1, (s16)0x700}) {
                    ready(f, sel);
                    EXPECT_TRUE(enter(cpu_words(l, 10, ex), x.a)) << ex;
                    EXPECT_EQ(started(f, x.a) / 4, x.a) << ex;
                }
                break;
            case EX_FORM: {
                EXPECT_EQ(l[7] & 0x600, 0x600) << "an EX strength";
                std::vector<u16> w = cpu_words(l, 9, x.a);
                if (l[12] == 7) {
                    // The CPU's turn ends with the strength's buttons; a
                    // player ends it with the EX buttons.
                    w.back() = (u16)((w.back() & 0xF) | x.a);
                }
                EXPECT_TRUE(enter(w, s));
                p->sa->ex = 1;
                EXPECT_EQ(started(f, s), s * 4 + 3);
                EXPECT_EQ(p->sa->ex, -1) << "the charge is spent";
                break;
            }
            }
        }
    }
}

// The script tables a fighter's CPU runs, as its dispatchers choose them:
// own initiative, reactions, answers to projectiles and follow-ups, each up
// to the fighter's clamp of that kind.
struct ScriptFile {
    COM_JMP dispatcher;
    const CPU_SCRIPT *table;
    const CPU_STEP *steps;
    int slots;
};
#define KS_FILE(d, t) {d, t##_Tbl, t##_Step, (int)(sizeof t##_Tbl / sizeof t##_Tbl[0])}
const ScriptFile kScriptFiles[] = {
    KS_FILE(Computer00, Pattern00), KS_FILE(Computer01, Pattern01), KS_FILE(Computer02, Pattern02),
    KS_FILE(Computer03, Pattern03), KS_FILE(Computer04, Pattern04), KS_FILE(Computer05, Pattern05),
    KS_FILE(Computer06, Pattern06), KS_FILE(Computer07, Pattern07), KS_FILE(Computer08, Pattern08),
    KS_FILE(Computer09, Pattern09), KS_FILE(Computer10, Pattern10), KS_FILE(Computer11, Pattern11),
    KS_FILE(Computer12, Pattern12), KS_FILE(Computer13, Pattern13), KS_FILE(Computer14, Pattern14),
    KS_FILE(Computer15, Pattern15), KS_FILE(Computer16, Pattern16), KS_FILE(Computer17, Pattern17),
    KS_FILE(Computer18, Pattern18), KS_FILE(Computer19, Pattern19),
    KS_FILE(Passive00, Passive00), KS_FILE(Passive01, Passive01), KS_FILE(Passive02, Passive02),
    KS_FILE(Passive03, Passive03), KS_FILE(Passive04, Passive04), KS_FILE(Passive05, Passive05),
    KS_FILE(Passive06, Passive06), KS_FILE(Passive07, Passive07), KS_FILE(Passive08, Passive08),
    KS_FILE(Passive09, Passive09), KS_FILE(Passive10, Passive10), KS_FILE(Passive11, Passive11),
    KS_FILE(Passive12, Passive12), KS_FILE(Passive13, Passive13), KS_FILE(Passive14, Passive14),
    KS_FILE(Passive15, Passive15), KS_FILE(Passive16, Passive16), KS_FILE(Passive17, Passive17),
    KS_FILE(Passive18, Passive18), KS_FILE(Passive19, Passive19),
    KS_FILE(Shell00, Shell00), KS_FILE(Shell01, Shell01), KS_FILE(Shell03, Shell03), KS_FILE(Shell04, Shell04),
    KS_FILE(Shell05, Shell05), KS_FILE(Shell07, Shell07), KS_FILE(Shell11, Shell11), KS_FILE(Shell12, Shell12),
    KS_FILE(Shell13, Shell13), KS_FILE(Shell14, Shell14), KS_FILE(Follow02, Follow02),
};
#undef KS_FILE

const ScriptFile *file_of(COM_JMP dispatcher) {
    for (const ScriptFile &file : kScriptFiles) {
        if (file.dispatcher == dispatcher) return &file;
    }
    return nullptr;
}

// The commands a step reads from the running fighter's list: the special
// moves, the charge tests and the air specials of the air-to-air answers
// (an answer word with 0x4000 names a command).
std::vector<u16> commands_of(const CPU_STEP &st) {
    std::vector<u16> c;
    auto answer = [&](u16 jld) {
        if (jld != 0xFFFF && (jld & 0x4000)) c.push_back(jld & 0x3FFF);
    };
    switch (st.primitive) {
    case CS_Command_Attack:
    case CS_J_Command_Attack: c.push_back(st.arg[1] & 0xFF); break;
    case CS_Check_Store_Lever: c.push_back(st.arg[0] & 0xFF); break;
    case CS_Jump_Command_Attack_Term:
    case CS_Hi_Jump_Command_Attack_Term:
        c.push_back(st.arg[1] & 0xFF);
        answer(st.arg[9]);
        break;
    case CS_KAMBU_JCA_Term:
    case CS_KAMBU_HJCA_Term:
        c.push_back(st.arg[6] & 0xFF);
        answer(st.arg[11]);
        break;
    case CS_Jump_Attack_Term:
    case CS_Hi_Jump_Attack_Term: answer(st.arg[7]); break;
    case CS_KAMBU_JA_Term:
    case CS_KAMBU_HJA_Term: answer(st.arg[9]); break;
    default: break;
    }
    return c;
}

// Every command that a script a fighter's CPU can run names is a record of
// that fighter's own lists, in both sets, not the record of a slot it lacks:
// a shared file performs the running fighter's own moves. Fighter 9's
// command 32, which the file it shares with fighters 3, 6, 8 and 10 names
// after its jump-in, is the one left out: fighter 9 has no such move and no
// move of its own is known to belong there.
TEST(CpuScriptCommands, EveryCommandAScriptNamesIsInItsFightersList) {
    const COM_JMP *const dispatchers[4] = {Char_Jmp_Tbl, Passive_Jmp_Tbl, VS_Shell_Jmp_Tbl, Follow_Jmp_Tbl};
    int named = 0;
    for (s16 f = 0; f < 20; f++) {
        for (int kind = 0; kind < 4; kind++) {
            const ScriptFile *file = file_of(dispatchers[kind][f]);
            ASSERT_NE(file, nullptr) << f << " " << kind;
            const int last = Pattern_Insurance_Data[f][kind];
            for (int slot = 0; slot <= last && slot < file->slots; slot++) {
                const CPU_SCRIPT &sc = file->table[slot];
                for (int i = 0; i < sc.count; i++) {
                    for (u16 c : commands_of(file->steps[sc.first + i])) {
                        SCOPED_TRACE(testing::Message() << "fighter " << f << " kind " << kind << " slot " << slot
                                                        << " step " << i << " command " << c);
                        ASSERT_LT(c, CMD_SLOTS);
                        named++;
                        if (f == 9 && c == 32) continue;
                        EXPECT_NE(player_cmd[f][c], dm_cmd_xx);
                        EXPECT_NE(player_CMD[f][c], dm_cmd_xx);
                    }
                }
            }
        }
    }
    EXPECT_GT(named, 1000) << "the scripts were read";
}

// The reversals the CPU takes on waking: every pair of every fighter's rows
// at every level, with the super art that takes a pair of command 255 when
// the gauge is ready. The CPU enters each through the damage mode's own
// command routine, which knows a list's charge and lever steps only; the
// pad words it sends complete the command on the fighter's list and start
// that move (the special at the strength its power names: 8 to 10 the
// light to heavy button, 11 the move's three buttons, heavy without an EX
// charge; fighter 14's three-button moves at their own strengths), or that
// art.
TEST_F(CommandFacts, EveryWakeUpReversalStartsItsMove) {
    // The words of Command_Attack_SP until it has sent the command's last
    // step; 0 when it gave the command up or never finished.
    auto enter_reversal = [&](s16 f, s16 command, s16 power) {
        CP_Index[0][1] = CP_Index[0][2] = 0;
        Lever_Buff[0] = 0;
        for (int n = 0; n < 200; n++) {
            const s32 sent = Command_Attack_SP(p, (s8)f, command, power);
            frame(Lever_Buff[0]);
            if (sent) return true;
            if (CP_Index[0][1] == 99) return false;
        }
        return false;
    };
    for (s16 f = 0; f < 20; f++) {
        for (s16 lv = 0; lv < 4; lv++) {
            for (s16 pair = 0; pair < 4; pair++) {
                SCOPED_TRACE(testing::Message() << "fighter " << f << " level " << lv << " pair " << pair);
                s16 command = (s16)(Get_Up_Action_Tech_Data[f][lv][pair * 2] & 0xFF);
                s16 power = (s16)(Get_Up_Action_Tech_Data[f][lv][pair * 2 + 1] & 0xFF);
                if (command == 255) {
                    // The gauge ready: each art the fighter may have chosen.
                    for (s8 art = 0; art < 3; art++) {
                        const s16 cmd = (s16)(Arts_Super_Name_Data[f][art] & 0xFF);
                        if (cmd == 255) continue;
                        ready(f, 0);
                        My_char[0] = (u8)f;
                        Super_Arts[0] = art;
                        set_super_arts_status(0);
                        ASSERT_TRUE(enter_reversal(f, cmd, 8)) << "art " << (int)art;
                        p->sa->ok = 1;
                        EXPECT_EQ(check_super_arts_attack(p), 1) << "art " << (int)art;
                        EXPECT_EQ(p->wu.routine_no[1], 4) << "art " << (int)art;
                    }
                    My_char[0] = 0;
                    Super_Arts[0] = 1;
                    set_super_arts_status(0);
                    command = (s16)(Get_Up_Action_Tech_Data[f][lv][0] & 0xFF);
                    power = 8;
                }
                ASSERT_GE(command, 28);
                ASSERT_LT(command, 38) << "a ground special";
                ASSERT_GE(power, 8);
                ASSERT_LE(power, 11);
                ready(f, 0);
                ASSERT_TRUE(enter_reversal(f, command, power)) << "command " << command;
                EXPECT_GT(wcp[0].waza_flag[command], 0) << "command " << command;
                // A set of single buttons starts the strength meant; the
                // three-button sets start the move itself.
                const u16 press = (u16)renbanshot_conpaneshot(list(f, command, 0), power);
                const s32 got = started(f, command);
                if ((press & (press - 1)) == 0) {
                    EXPECT_EQ(got, command * 4 + power - 8) << "command " << command;
                } else {
                    EXPECT_EQ(got / 4, command) << "command " << command;
                    if (power == 11) {
                        EXPECT_EQ(got, command * 4 + 2) << "heavy without an EX charge";
                    }
                }
            }
        }
    }
}

// Every art of fighter 0 holds the resurrection (gauge type 3): a knock-out
// with the art ready starts it instead of ending the round, and only the
// resurrection routine gives the vitality back and ends the reservation; any
// other move leaves the fighter held at -1 and the round waiting for ever.
TEST_F(CommandFacts, FighterZerosArtsRiseThroughTheResurrection) {
    for (s32 sel = 0; sel < 2; sel++) {
        for (s8 art = 0; art < 3; art++) {
            SCOPED_TRACE(testing::Message() << "set " << sel << " art " << (int)art);
            ready(0, sel);
            My_char[0] = 0;
            Super_Arts[0] = art;
            set_super_arts_status(0);
            ASSERT_EQ(p->sa->gauge_type, 3);
            p->sa->ok = 1;
            ASSERT_EQ(execute_super_arts(p), 1);
            EXPECT_EQ(p->wu.routine_no[1], 4);
            ASSERT_GE(p->wu.routine_no[2], 16);
            EXPECT_EQ(pl00_exatt_table[p->wu.routine_no[2] - 16], &Att_RESURRECTION) << "routine " << p->wu.routine_no[2];
        }
    }
    Super_Arts[0] = 1;
    set_super_arts_status(0);
}

} // namespace
