// Invariants of the committed own-initiative tables of the twenty fighters and
// of the ten anti-projectile files: their sizes against the CPU control's
// limits, the steps' arity, the links and the ranges of the arguments that
// index other tables, and the rows the converter expands.
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>
#include "CMD_MAIN.h"
#include "CPU.h"
#include "active.h"
#include "prim_info.h"

namespace {

struct Table {
    void (*dispatch)(PLW *wk);
    const CPU_SCRIPT *script;
    u16 count;
    const CPU_STEP *step;
    int min_steps, max_steps;  // the step-count range its catalogue states
};

#define KS_ACTIVE(nn, lo, hi) {Computer##nn, Pattern##nn##_Tbl, std::size(Pattern##nn##_Tbl), Pattern##nn##_Step, lo, hi}
const Table active[20] = {
    KS_ACTIVE(00, 0, 6), KS_ACTIVE(01, 0, 6), KS_ACTIVE(02, 0, 6),  KS_ACTIVE(03, 0, 5), KS_ACTIVE(04, 0, 5),
    KS_ACTIVE(05, 0, 5), KS_ACTIVE(06, 0, 7), KS_ACTIVE(07, 0, 7),  KS_ACTIVE(08, 0, 7), KS_ACTIVE(09, 1, 6),
    KS_ACTIVE(10, 1, 7), KS_ACTIVE(11, 1, 5), KS_ACTIVE(12, 1, 6),  KS_ACTIVE(13, 1, 4), KS_ACTIVE(14, 1, 11),
    KS_ACTIVE(15, 1, 6), KS_ACTIVE(16, 1, 6), KS_ACTIVE(17, 1, 6),  KS_ACTIVE(18, 1, 6), KS_ACTIVE(19, 1, 6),
};

#define KS_SHELL(nn) {Shell##nn, Shell##nn##_Tbl, std::size(Shell##nn##_Tbl), Shell##nn##_Step, 0, 4}
const int shell_file[10] = {0, 1, 3, 4, 5, 7, 11, 12, 13, 14};
const Table shell[10] = {KS_SHELL(00), KS_SHELL(01), KS_SHELL(03), KS_SHELL(04), KS_SHELL(05),
                         KS_SHELL(07), KS_SHELL(11), KS_SHELL(12), KS_SHELL(13), KS_SHELL(14)};

const CPU_STEP &step_of(const Table &t, int k, int s) { return t.step[t.script[k].first + s]; }

long arg_of(const CPU_STEP &st, const char *param) {
    int i = prim_param(st.primitive, param);
    return i < 0 ? -1 : long(st.arg[i]);
}

template <typename F>
void each_step(const Table &t, F f) {
    for (int k = 0; k < t.count; k++)
        for (int s = 0; s < t.script[k].count; s++) f(k, s, step_of(t, k, s));
}

std::string at(int f, int k, int s, const CPU_STEP &st) {
    return std::to_string(f) + "/" + std::to_string(k) + "/" + std::to_string(s) + " " + prim_info[st.primitive].name;
}

bool is_step(const CPU_STEP &st, u8 primitive, std::vector<u16> words) {
    if (st.primitive != primitive || st.argc != words.size()) return false;
    for (size_t i = 0; i < words.size(); i++)
        if (st.arg[i] != words[i]) return false;
    return true;
}

TEST(ActiveTables, SizesAgainstTheLimits) {
    int total = 0;
    for (int f = 0; f < 20; f++) {
        int want = Pattern_Insurance_Data[f][0] + 1 + (f == 9 ? 1 : 0);
        EXPECT_EQ(active[f].count, want) << f;
        total += active[f].count;
    }
    EXPECT_EQ(active[9].count, 102);
    EXPECT_EQ(Pattern_Insurance_Data[9][0], 100);
    EXPECT_EQ(total, 1621);

    const int entries[10] = {11, 10, 11, 12, 11, 12, 14, 11, 12, 13};
    int shell_total = 0;
    for (int i = 0; i < 10; i++) {
        EXPECT_EQ(shell[i].count, entries[i]) << shell_file[i];
        EXPECT_EQ(shell[i].script[0].count, 0) << shell_file[i];
        if (shell[i].count > 10) {
            EXPECT_EQ(shell[i].script[10].count, 0) << shell_file[i];
        }
        shell_total += shell[i].count;
    }
    EXPECT_EQ(shell_total, 117);

    // Each fighter's file, and its shell limit fits the file (fighter 2 runs
    // file 11 with a limit of 10).
    const int file_of[20] = {0, 1, 11, 3, 4, 5, 3, 7, 3, 3, 3, 11, 12, 13, 14, 11, 11, 11, 11, 11};
    for (int f = 0; f < 20; f++) {
        int i = 0;
        while (shell_file[i] != file_of[f]) i++;
        EXPECT_EQ(VS_Shell_Jmp_Tbl[f], shell[i].dispatch) << f;
        EXPECT_LT(Pattern_Insurance_Data[f][2], shell[i].count) << f;
        EXPECT_EQ(Char_Jmp_Tbl[f], active[f].dispatch) << f;
    }
    EXPECT_EQ(Pattern_Insurance_Data[2][2], 10);
}

TEST(ActiveTables, StepCountsAndArity) {
    auto check = [](const Table &t, int id) {
        int next = 0;
        for (int k = 0; k < t.count; k++) {
            EXPECT_EQ(t.script[k].first, next) << id << "/" << k << ": scripts out of order";
            next += t.script[k].count;
            EXPECT_GE(t.script[k].count, t.min_steps) << id << "/" << k;
            EXPECT_LE(t.script[k].count, t.max_steps) << id << "/" << k;
        }
        each_step(t, [&](int k, int s, const CPU_STEP &st) {
            ASSERT_LT(st.primitive, CS_PRIMITIVES) << id << "/" << k << "/" << s;
            EXPECT_EQ(st.argc, prim_arity(st.primitive)) << at(id, k, s, st);
            EXPECT_EQ(st.mlv_arg, 0) << at(id, k, s, st);
            for (int i = st.argc; i < 12; i++) {
                EXPECT_EQ(st.arg[i], 0) << at(id, k, s, st);
            }
        });
    };
    for (int f = 0; f < 20; f++) check(active[f], f);
    for (int i = 0; i < 10; i++) check(shell[i], 100 + shell_file[i]);
    // The empty own-initiative scripts: fighter 2's 61 and the ones of 5, 7 and 8.
    for (int f = 0; f < 20; f++)
        for (int k = 0; k < active[f].count; k++)
            if (active[f].script[k].count == 0) {
                EXPECT_TRUE(f == 2 || f == 5 || f == 7 || f == 8) << f << "/" << k;
            }
    EXPECT_EQ(active[2].script[61].count, 0);
}

// The menus a step may hand over to.
std::vector<long> menus_of(const CPU_STEP &st) {
    std::vector<long> m;
    for (const char *p : {"Next_Menu", "Menu_00", "Menu_01", "Menu_02", "Menu_03"})
        if (arg_of(st, p) >= 0) m.push_back(arg_of(st, p));
    return m;
}

TEST(ActiveTables, HandOversStayInsideTheirTables) {
    for (int f = 0; f < 20; f++) {
        each_step(active[f], [&](int k, int s, const CPU_STEP &st) {
            long na = arg_of(st, "Next_Action");
            if (na < 0) return;
            EXPECT_TRUE(na == 1 || na == 2 || na == 6) << at(f, k, s, st) << " " << na;
            for (long m : menus_of(st)) {
                if (st.primitive == CS_Com_Random_Select && m == 255) continue;
                if (st.primitive == CS_Branch_Unit_Area && m == 255) continue;
                if (na == 2) {
                    EXPECT_LT(m, active[f].count) << at(f, k, s, st);
                }
                if (na == 6) {
                    EXPECT_LE(m, Pattern_Insurance_Data[f][1]) << at(f, k, s, st);
                }
            }
        });
    }
    // The files hand back to free mode only, through their projectile waits.
    for (int i = 0; i < 10; i++)
        each_step(shell[i], [&](int k, int s, const CPU_STEP &st) {
            long na = arg_of(st, "Next_Action");
            if (na >= 0) {
                EXPECT_EQ(na, 1) << at(100 + shell_file[i], k, s, st);
            }
        });
}

TEST(ActiveTables, ArgumentsThatIndexOtherTables) {
    std::set<int> follow_fighters;
    auto check = [&](const Table &t, int id) {
        each_step(t, [&](int k, int s, const CPU_STEP &st) {
            // A repeated-press step's number is a technique, not a command.
            if (arg_of(st, "Tech_Number") >= 0 && st.primitive != CS_Rapid_Command_Attack) {
                EXPECT_LE(arg_of(st, "Tech_Number") & 0xFF, 55) << at(id, k, s, st);
            }
            if (st.primitive == CS_Com_Random_Select) {
                EXPECT_LE(arg_of(st, "Rnd_Type"), 5) << at(id, k, s, st);
            }
            if (st.primitive == CS_EM_Term) {
                EXPECT_LE(arg_of(st, "Exit_Number"), 8) << at(id, k, s, st);
            }
            if (st.primitive == CS_ETC_Term) {
                EXPECT_LE(arg_of(st, "Exit_No"), 9) << at(id, k, s, st);
            }
            if (st.primitive == CS_SHELL_Term) {
                EXPECT_LE(arg_of(st, "Next_Command"), 3) << at(id, k, s, st);
            }
            long r = arg_of(st, "Reaction");
            if (r < 0) return;
            EXPECT_LE(r & 0x7F, 14) << at(id, k, s, st);
            if ((r & 0x7F) < 8) follow_fighters.insert(id);
        });
    };
    for (int f = 0; f < 20; f++) check(active[f], f);
    for (int i = 0; i < 10; i++) check(shell[i], 100 + shell_file[i]);
    EXPECT_EQ(follow_fighters, (std::set<int>{2, 5, 9}));
}

TEST(ActiveTables, ExpandedRows) {
    // Fighter 10's 41: one normal, then script 17's six steps.
    const Table &t10 = active[10];
    ASSERT_EQ(t10.script[17].count, 6);
    ASSERT_EQ(t10.script[41].count, 7);
    EXPECT_TRUE(is_step(step_of(t10, 41, 0), CS_Normal_Attack, {11, 0x42}));
    for (int s = 0; s < 6; s++) EXPECT_EQ(memcmp(&step_of(t10, 41, s + 1), &step_of(t10, 17, s), sizeof(CPU_STEP)), 0) << s;

    // Fighter 14's 108-111: a back dash, then the steps of 92-95 with their own picks.
    const Table &t14 = active[14];
    for (int i = 0; i < 4; i++) {
        int k = 108 + i, src = 92 + i;
        ASSERT_EQ(t14.script[k].count, 4) << k;
        EXPECT_TRUE(is_step(step_of(t14, k, 0), CS_Command_Attack, {8, 1, 0xFFFF, 0xFFFF})) << k;
        for (int s = 0; s < 3; s++)
            EXPECT_EQ(memcmp(&step_of(t14, k, s + 1), &step_of(t14, src, s), sizeof(CPU_STEP)), 0) << k << "/" << s;
        u16 first = u16(76 + 4 * i);
        EXPECT_TRUE(is_step(step_of(t14, k, 3), CS_Com_Random_Select,
                            {2, first, u16(first + 1), u16(first + 2), u16(first + 3), 0}))
            << k;
    }
    // Fighter 14's 64: its own three steps, then the last six of 63.
    ASSERT_EQ(t14.script[63].count, 8);
    ASSERT_EQ(t14.script[64].count, 9);
    for (int s = 0; s < 6; s++) EXPECT_EQ(memcmp(&step_of(t14, 64, s + 3), &step_of(t14, 63, s + 2), sizeof(CPU_STEP)), 0);

    // Fighter 11: of the pair 38 and 66 only 66 opens with Pierce_On, the rest
    // is shared; so for 67 against 68.
    const Table &t11 = active[11];
    EXPECT_TRUE(is_step(step_of(t11, 66, 0), CS_Pierce_On, {}));
    EXPECT_FALSE(is_step(step_of(t11, 38, 0), CS_Pierce_On, {}));
    ASSERT_EQ(t11.script[66].count, t11.script[38].count + 1);
    for (int s = 0; s < t11.script[38].count; s++)
        EXPECT_EQ(memcmp(&step_of(t11, 66, s + 1), &step_of(t11, 38, s), sizeof(CPU_STEP)), 0) << s;
    EXPECT_TRUE(is_step(step_of(t11, 67, 0), CS_Pierce_On, {}));
    EXPECT_FALSE(is_step(step_of(t11, 68, 0), CS_Pierce_On, {}));

    // Repeats: fighter 9's 1 presses twice, its 42 three light kicks then one.
    const Table &t9 = active[9];
    ASSERT_EQ(t9.script[1].count, 2);
    EXPECT_TRUE(is_step(step_of(t9, 1, 0), CS_Normal_Attack, {9, 0x102}));
    EXPECT_TRUE(is_step(step_of(t9, 1, 1), CS_Normal_Attack, {9, 0x102}));
    ASSERT_EQ(t9.script[42].count, 4);
    for (int s = 0; s < 3; s++) {
        EXPECT_TRUE(is_step(step_of(t9, 42, s), CS_Normal_Attack, {8, 0x12}));
    }
}

// The anti-projectile slots every file shares.
TEST(ActiveTables, SharedAntiProjectileSlots) {
    for (int i = 0; i < 10; i++) {
        const Table &t = shell[i];
        int id = shell_file[i];
        ASSERT_EQ(t.script[9].count, 3) << id;
        EXPECT_TRUE(is_step(step_of(t, 9, 0), CS_Lever_Off, {})) << id;
        EXPECT_TRUE(is_step(step_of(t, 9, 1), CS_SHELL_Term, {2, 2, 1, 0xFFFF, 0xFFFF})) << id;
        EXPECT_TRUE(is_step(step_of(t, 9, 2), CS_Next_Be_Flip, {8})) << id;
        EXPECT_TRUE(is_step(step_of(t, 1, 1), CS_Jump, {2})) << id;
        EXPECT_TRUE(is_step(step_of(t, 2, 1), CS_Jump, {0})) << id;
    }
}

}  // namespace

namespace {

// Whether the fighter's command list has entry n (each group of entries is
// present up to its first absent entry).
bool command_present(int f, int n) {
    static const int group_first[7] = {0, 20, 24, 28, 38, 42, 46};
    for (int g = 6; g >= 0; g--)
        if (n >= group_first[g]) return n < pl_cmd_num[f][g];
    return false;
}

// The commands that scripts enter and the fighter's list lacks: such a step
// runs the list's empty command and presses nothing. The scripts stay as
// written; this is the list the command lists may fill.
TEST(ActiveTables, CommandsTheListsLack) {
    std::set<std::pair<int, int>> lacking;
    auto scan = [&](const Table &t, int f) {
        each_step(t, [&](int, int, const CPU_STEP &st) {
            long tech = arg_of(st, "Tech_Number");
            if (tech < 0 || st.primitive == CS_Rapid_Command_Attack) return;
            if (!command_present(f, int(tech & 0xFF))) lacking.insert({f, int(tech & 0xFF)});
        });
    };
    const int file_of[20] = {0, 1, 11, 3, 4, 5, 3, 7, 3, 3, 3, 11, 12, 13, 14, 11, 11, 11, 11, 11};
    for (int f = 0; f < 20; f++) {
        scan(active[f], f);
        for (int i = 0; i < 10; i++)
            if (shell_file[i] == file_of[f]) scan(shell[i], f);
    }
    std::string all;
    for (auto [f, c] : lacking) all += " " + std::to_string(f) + ":" + std::to_string(c);
    // Fighter 9's file asks for command 32 after its jump-in, fighter 18's
    // file for the air special 30.
    EXPECT_EQ(all, " 9:32 18:30") << "fighter:command";
}

}  // namespace
