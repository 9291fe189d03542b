// Invariants of the committed reaction tables of the twenty fighters: their
// sizes, the fixed slots, the links and the rows their arguments refer to,
// and that following the instantaneous steps never loops.
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "CMD_MAIN.h"
#include "CPU.h"
#include "fighter_tables.h"
#include "prim_info.h"

namespace {

// prim_info is indexed by the primitive's number. The name serves failure messages and is also
// data: FixedSlots matches its KAMBU_ prefix, and the totals test keys combo_starters by it.
std::string name_of(const PASSIVE_STEP &st) { return prim_info[st.primitive].name; }

// The argument of a named parameter, or -1 when the primitive has none.
long arg_of(const PASSIVE_STEP &st, const char *param) {
    // The position prim_param gives is also the index into st.arg. A stored 0xFFFF comes back as
    // 65535, so it stays distinct from the -1 of an absent parameter.
    int i = prim_param(st.primitive, param);
    return i < 0 ? -1 : long(st.arg[i]);
}

// Matches the whole step: the primitive, the number of arguments and each word. An empty list
// therefore matches only a step with argc 0, not a step whose arguments are to be ignored.
bool is_step(const PASSIVE_STEP &st, u8 primitive, std::vector<u16> words) {
    if (st.primitive != primitive || st.argc != words.size()) return false;
    for (size_t i = 0; i < words.size(); i++)
        if (st.arg[i] != words[i]) return false;
    return true;
}

// Calls f with fighter, slot, step and the step itself, in that order of nesting. A script without
// steps causes no call, so a check on empty slots has to walk the tables itself.
template <typename F>
void each_step(F f) {
    for (int fi = 0; fi < FIGHTERS; fi++) {
        const FighterTable &t = fighter_table[fi];
        for (int k = 0; k < t.slots; k++)
            for (int s = 0; s < t.script[k].count; s++) f(fi, k, s, table_step(t, k, s));
    }
}

// The primitives a reaction table may name.
bool in_reaction_set(int p) {
    // Apart from the five exclusions, any number below CS_PRIMITIVES passes, so a primitive added
    // to the enumeration is accepted here unless it is named as well.
    return p < CS_PRIMITIVES && p != CS_Setup_KARROW_LEVEL && p != CS_Push_Shot && p != CS_KAMBU_HJA_Term &&
           p != CS_SHELL_Term && p != CS_Next_Be_Flip;
}

// Row f of want belongs to fighter f, so the order of the rows matters. A table that gains or
// loses a step needs its row, its half's totals and the figures in TotalsOverAllTwentyTables
// changed together.
TEST(PassiveTables, SizesAndArity) {
    struct {
        int slots, steps, words;
    } want[FIGHTERS] = {{158, 376, 1146}, {176, 381, 1287}, {133, 299, 1007}, {136, 321, 1066}, {142, 299, 959},
                        {102, 191, 609},  {147, 368, 1164}, {214, 562, 1894}, {214, 572, 1886}, {132, 282, 1043},
                        {138, 376, 1206}, {255, 627, 2224}, {231, 596, 1947}, {164, 382, 1201}, {253, 798, 2928},
                        {164, 358, 1227}, {167, 376, 1349}, {182, 422, 1371}, {204, 428, 1545}, {176, 373, 1272}};
    // Per half (fighters 0-9, 10-19): slots, steps, argument words.
    int total[2][3] = {};
    for (int f = 0; f < FIGHTERS; f++) {
        const FighterTable &t = fighter_table[f];
        int steps = 0, words = 0, next = 0;
        for (int k = 0; k < t.slots; k++) {
            // first must equal the number of steps in all earlier scripts, with no gap or overlap.
            // For fighter 0, slot 0 has one step and slot 1 has two, so the scripts must start at
            // 0, 1 and 3. An empty script takes no room, and the next one starts at the same
            // place.
            EXPECT_EQ(t.script[k].first, next) << f << "/" << k << ": scripts not in slot order";
            next += t.script[k].count;
            steps += t.script[k].count;
            for (int s = 0; s < t.script[k].count; s++) words += table_step(t, k, s).argc;
        }
        EXPECT_EQ(t.slots, want[f].slots) << f;
        EXPECT_EQ(steps, want[f].steps) << f;
        EXPECT_EQ(words, want[f].words) << f;
        total[f / 10][0] += t.slots, total[f / 10][1] += steps, total[f / 10][2] += words;
    }
    // The two halves add up to the grand totals checked further down: 1554 + 1934 = 3488 scripts,
    // 3651 + 4736 = 8387 steps and 12061 + 16270 = 28331 words.
    EXPECT_EQ(total[0][0], 1554);
    EXPECT_EQ(total[0][1], 3651);
    EXPECT_EQ(total[0][2], 12061);
    EXPECT_EQ(total[1][0], 1934);
    EXPECT_EQ(total[1][1], 4736);
    EXPECT_EQ(total[1][2], 16270);
    std::set<int> used;
    each_step([&](int f, int k, int s, const PASSIVE_STEP &st) {
        // Inside the lambda a failed assertion leaves only this call: the remaining checks of the
        // step are skipped, before its number is used to look up an arity, and the walk goes on
        // with the next step.
        ASSERT_TRUE(in_reaction_set(st.primitive)) << f << "/" << k << "/" << s << ": " << int(st.primitive);
        used.insert(st.primitive);
        EXPECT_EQ(st.argc, prim_arity(st.primitive)) << f << "/" << k << "/" << s << " " << name_of(st);
        // Words past argc must be zero. is_step compares only the first argc words, so a leftover
        // value there would not show in the other tests.
        for (int i = st.argc; i < 12; i++) EXPECT_EQ(st.arg[i], 0) << f << "/" << k << "/" << s;
        // Only the first step of slot 0 carries a nonzero mlv_arg, and FixedSlots requires that
        // script to have exactly one step.
        if (k == 0 && s == 0)
            EXPECT_EQ(st.mlv_arg, 2) << f;
        else
            EXPECT_EQ(st.mlv_arg, 0) << f << "/" << k << "/" << s;
    });
    // This is only an upper bound; the totals test lists the 52 primitives with their exact step
    // counts.
    EXPECT_LE(used.size(), 52u);
}

TEST(PassiveTables, FixedSlots) {
    for (int f = 0; f < FIGHTERS; f++) {
        const FighterTable &t = fighter_table[f];
        // The assertions on script lengths in this test body end the test on failure, because the
        // lines after them read steps by fixed index and a shorter script would not have them.
        ASSERT_EQ(t.script[0].count, 1);
        EXPECT_TRUE(is_step(table_step(t, 0, 0), CS_Normal_Attack, {13, 0})) << f;
        // The length is tested first so that step 1 is not read from a shorter script.
        bool plain_slot_1 = t.script[1].count == 2 && is_step(table_step(t, 1, 0), CS_Lever_Off, {}) &&
                            is_step(table_step(t, 1, 1), CS_Look, {0});
        // Works in both directions: fighters 2, 4, 5 and 9 must differ from the plain script, and
        // the other sixteen must have it.
        EXPECT_EQ(plain_slot_1, f != 2 && f != 4 && f != 5 && f != 9) << f;
    }
    // Slots 2 to 5 of these ten fighters are alike but for the two words kept here: the third
    // argument of the command in slot 2, which is 10 or 11, and the first argument of the search
    // in slot 4, which is 112 for fighters 3 and 10 and 96 for the rest.
    struct {
        int fighter;
        u16 dash, back_room;
    } shared[] = {{0, 10, 96},  {1, 11, 96},  {3, 10, 112}, {10, 10, 112}, {13, 10, 96},
                  {15, 11, 96}, {16, 11, 96}, {17, 11, 96}, {18, 11, 96},  {19, 11, 96}};
    for (auto c : shared) {
        const FighterTable &t = fighter_table[c.fighter];
        // Fighter 18's dash script ends after the dash without the final wait.
        int dash_steps = c.fighter == 18 ? 3 : 4;
        ASSERT_EQ(t.script[2].count, dash_steps) << c.fighter;
        EXPECT_TRUE(is_step(table_step(t, 2, 0), CS_Wait_Get_Up, {0x3, 0xFFFF})) << c.fighter;
        EXPECT_TRUE(is_step(table_step(t, 2, 1), CS_Pierce_On, {})) << c.fighter;
        EXPECT_TRUE(is_step(table_step(t, 2, 2), CS_Command_Attack, {8, 0, c.dash, 0xFFFF})) << c.fighter;
        if (dash_steps == 4) {
            EXPECT_TRUE(is_step(table_step(t, 2, 3), CS_EM_Term, {32767, 0xFFFF, 1, 1, 0xFFFF})) << c.fighter;
        }
        ASSERT_EQ(t.script[3].count, 1) << c.fighter;
        EXPECT_TRUE(is_step(table_step(t, 3, 0), CS_VS_Jump_Guard, {})) << c.fighter;
        ASSERT_EQ(t.script[4].count, 2) << c.fighter;
        EXPECT_TRUE(is_step(table_step(t, 4, 0), CS_Search_Back_Term, {c.back_room, 6, 83})) << c.fighter;
        EXPECT_TRUE(is_step(table_step(t, 4, 1), CS_Command_Attack, {8, 1, 11, 0xFFFF})) << c.fighter;
        ASSERT_EQ(t.script[5].count, 1) << c.fighter;
        EXPECT_TRUE(is_step(table_step(t, 5, 0), CS_Forced_Guard, {0})) << c.fighter;
    }
    // Collected with plain loops because each_step never reports a script without steps. The two
    // entries expected here are the same two that by_length[0] counts in the totals test.
    std::set<std::pair<int, int>> empty;
    for (int f = 0; f < FIGHTERS; f++)
        for (int k = 0; k < fighter_table[f].slots; k++)
            if (fighter_table[f].script[k].count == 0) empty.insert({f, k});
    EXPECT_EQ(empty, (std::set<std::pair<int, int>>{{5, 80}, {7, 28}}));
    std::set<int> kambu, combo;
    each_step([&](int f, int k, int, const PASSIVE_STEP &st) {
        // Searching backwards from position 0 can only match at the start, which makes this a
        // prefix test.
        if (name_of(st).rfind("KAMBU_", 0) == 0) kambu.insert(f);
        long r = arg_of(st, "Reaction");
        // The mask drops bit 7 and above, so 13 and 141 (13 + 128) both count. Slot 0 is left out
        // because every fighter has the step {13, 0} there, which would hide who uses the value
        // elsewhere.
        if (k != 0 && r >= 0 && (r & 0x7F) == 13) combo.insert(f);
    });
    EXPECT_EQ(kambu, std::set<int>{9});
    EXPECT_EQ(combo, (std::set<int>{3, 4, 5, 7, 10, 13, 14}));
}

// The menus a step may link to (Next_Menu, or Menu_00 to Menu_03).
std::vector<long> menus_of(const PASSIVE_STEP &st) {
    // Only absent parameters are dropped. Values such as 255 and 0xFFFF are passed on, and each
    // caller decides whether they mean a link.
    std::vector<long> m;
    for (const char *p : {"Next_Menu", "Menu_00", "Menu_01", "Menu_02", "Menu_03"})
        if (arg_of(st, p) >= 0) m.push_back(arg_of(st, p));
    return m;
}

// The one link out of its table is fighter 14 slot 49's 65535, which the
// dispatcher turns into slot 1.
TEST(PassiveTables, LinksStayInTheirTable) {
    // Strays are gathered and compared as a whole set, so the test fails on a new one and also
    // when the known one disappears, and the failure prints them all.
    std::set<std::vector<long>> outside;
    each_step([&](int f, int k, int s, const PASSIVE_STEP &st) {
        long na = arg_of(st, "Next_Action");
        if (na < 0) return;
        // Three modes occur. With 6 the menu is a slot of this same table, with 2 it is a script
        // of the own-initiative table, and with 1 the menu word is 0xFFFF and names nothing.
        EXPECT_TRUE(na == 1 || na == 2 || na == 6) << f << "/" << k << "/" << s << " " << na;
        for (long m : menus_of(st)) {
            if (na == 1) {
                EXPECT_EQ(m, 0xFFFF) << f << "/" << k << "/" << s;
            }
            if (na == 6) {
                // For this primitive 255 marks an unused choice. The largest table has 255 slots,
                // numbered 0 to 254, so without the exception each unused choice would be reported
                // as a stray link.
                bool none = st.primitive == CS_Com_Random_Select && m == 255;
                if (!none && m >= fighter_table[f].slots) outside.insert({f, k, s, m});
            }
        }
    });
    EXPECT_EQ(outside, (std::set<std::vector<long>>{{14, 49, 0, 0xFFFF}}));
}

// The CPU control lets every slot of these tables through (fighter 13's
// limit lies four slots past its table), and the scripts they start in the
// own-initiative table exist there, but for fighter 11 slot 82's 148, which
// the own-initiative mode turns into its script 0.
TEST(PassiveTables, LimitsOfTheCpuControlMatchTheTables) {
    for (int f = 0; f < FIGHTERS; f++) {
        // The limit is the highest slot let through, normally the last one. Fighter 13 has 164
        // slots ending at 163, and 167 is four more.
        int limit = f == 13 ? 167 : fighter_table[f].slots - 1;
        EXPECT_EQ(Pattern_Insurance_Data[f][1], limit) << f;
    }
    std::set<std::vector<long>> above;
    each_step([&](int f, int k, int s, const PASSIVE_STEP &st) {
        // Scripts of the own-initiative table are named in two ways: by the menus of a mode 2
        // link, where 255 means none, and by the three SA parameters of CS_SA_Term, where 0xFFFF
        // means none.
        std::vector<long> targets;
        if (arg_of(st, "Next_Action") == 2)
            for (long m : menus_of(st))
                if (m != 255) targets.push_back(m);
        if (st.primitive == CS_SA_Term)
            for (const char *p : {"SA0", "SA1", "SA2"})
                if (arg_of(st, p) != 0xFFFF) targets.push_back(arg_of(st, p));
        // Column 0 is the highest script number of the own-initiative table, while column 1,
        // checked above, belongs to the reaction tables.
        for (long m : targets)
            if (m > Pattern_Insurance_Data[f][0]) above.insert({f, k, s, m});
    });
    EXPECT_EQ(above, (std::set<std::vector<long>>{{11, 82, 4, 148}}));
}

// The selection data never names the four slots past fighter 13's table.
TEST(PassiveTables, SelectionNeverNamesSlotsPastFighter13sTable) {
    // Each table's block for fighter 13 is walked as one flat run of cells. The cells are single
    // bytes, so sizeof gives their number directly.
    const u8 *rows[4] = {&Passive_A_Unit_Data_04[13][0][0][0], &Passive_B_Unit_Data_04[13][0][0][0],
                         &Passive_C_Unit_Data_04[13][0][0][0], &Passive_D_Unit_Data_04[13][0][0][0]};
    const size_t cells[4] = {sizeof(Passive_A_Unit_Data_04[13]), sizeof(Passive_B_Unit_Data_04[13]),
                             sizeof(Passive_C_Unit_Data_04[13]), sizeof(Passive_D_Unit_Data_04[13])};
    for (int t = 0; t < 4; t++)
        for (size_t i = 0; i < cells[t]; i++) EXPECT_FALSE(rows[t][i] >= 164 && rows[t][i] <= 167) << t << " " << i;
}

bool is_command_step(const PASSIVE_STEP &st) {
    // CS_Rapid_Command_Attack is exempt from the command and power checks only; its Reaction
    // argument, if it has one, is still checked.
    return arg_of(st, "Tech_Number") >= 0 && st.primitive != CS_Rapid_Command_Attack;
}

// Whether the fighter's command list has entry n (each group of entries is
// present up to its first absent entry).
bool command_present(int f, int n) {
    // The groups are searched from the last to the first, so the first start not above n is the
    // group n lies in. pl_cmd_num is compared with n itself, not with its offset in the group:
    // entry 30 falls in group 3, which starts at 28, and is present when 30 < pl_cmd_num[f][3].
    static const int group_first[7] = {0, 20, 24, 28, 38, 42, 46};
    for (int g = 6; g >= 0; g--)
        if (n >= group_first[g]) return n < pl_cmd_num[f][g];
    return false;
}

TEST(PassiveTables, ArgumentsReferToRowsThatExist) {
    each_step([&](int f, int k, int s, const PASSIVE_STEP &st) {
        std::string at = std::to_string(f) + "/" + std::to_string(k) + "/" + std::to_string(s) + " " + name_of(st);
        if (st.primitive == CS_Com_Random_Select) {
            EXPECT_LE(arg_of(st, "Rnd_Type"), 5) << at;
        }
        if (st.primitive == CS_EM_Term) {
            EXPECT_LE(arg_of(st, "Exit_Number"), 8) << at;
        }
        if (st.primitive == CS_ETC_Term) {
            EXPECT_LE(arg_of(st, "Exit_No"), 9) << at;
        }
        if (st.primitive == CS_Hi_Jump) {
            EXPECT_LE(arg_of(st, "Pl_Number"), 19) << at;
        }
        long r = arg_of(st, "Reaction");
        if (r >= 0) {
            // Only the low seven bits hold the reaction number, so 141 is checked as 13 and
            // passes.
            EXPECT_TRUE((r & 0x7F) >= 8 && (r & 0x7F) <= 14) << at;
        }
        if (!is_command_step(st)) return;
        // The command number is the low byte; higher bits of the word are ignored here. A word of
        // 0x0108 would be checked as command 8.
        long cmd = arg_of(st, "Tech_Number") & 0xFF;
        EXPECT_LT(cmd, 56) << at;
        EXPECT_TRUE(command_present(f, int(cmd))) << at << " command " << cmd;
        long pl = arg_of(st, "Power_Level");
        if (pl < 0) return;
        // 0xFFFF is accepted only with commands 0 and 1. Otherwise the low four bits must be 8 to
        // 11, whatever the higher bits hold: 0x1A passes with 10.
        if (pl == 0xFFFF)
            EXPECT_TRUE(cmd == 0 || cmd == 1) << at;
        else
            EXPECT_TRUE((pl & 0xF) >= 8 && (pl & 0xF) <= 11) << at;
    });
}

// Steps that may end or branch on the call that starts them.
bool instantaneous(int p) {
    // This list decides which steps the loop test follows. A primitive that is not named counts as
    // one that waits and ends the chain, so a new primitive that can finish on its first call has
    // to be added for its links to be followed.
    switch (p) {
    case CS_Pierce_On: case CS_Lever_On: case CS_Lever_Off: case CS_Turn_Over_On: case CS_Only_Shot:
    case CS_Check_SA: case CS_Check_EX: case CS_Check_SA_Full: case CS_Check_BOSS: case CS_Check_BOSS_EX:
    case CS_Check_Store_Lever: case CS_Next_Another_Menu: case CS_Branch_Unit_Area: case CS_Com_Random_Select:
    case CS_EM_Term: case CS_Short_Range_Attack: case CS_ETC_Term: case CS_Search_Back_Term: case CS_SA_Term:
        return true;
    default:
        return false;
    }
}

// Following the links of instantaneous steps (a slot past the end taken as
// slot 1) never comes back to the step it started from, so no chain of
// scripts switches for ever without a step that waits.
TEST(PassiveTables, InstantaneousStepsNeverLoop) {
    // A depth-first search per fighter over single steps, not whole scripts, since a chain may
    // enter a script at its start and leave it from any instantaneous step.
    for (int f = 0; f < FIGHTERS; f++) {
        const FighterTable &t = fighter_table[f];
        // Node of (slot, step); 0 unvisited, 1 on the path, 2 done.
        std::vector<std::vector<int>> mark(t.slots);
        for (int k = 0; k < t.slots; k++) mark[k].assign(t.script[k].count, 0);
        std::string loop;
        // Lists the steps that can run in the same call after step s of slot k. A waiting step has
        // none, an instantaneous one may fall through to the next step of its script, and a mode 6
        // link leads to the first step of another script. Modes 1 and 2 do not lead to a slot of
        // this table and add nothing.
        auto next_of = [&](int k, int s) {
            std::vector<std::pair<int, int>> n;
            const PASSIVE_STEP &st = table_step(t, k, s);
            if (!instantaneous(st.primitive)) return n;
            if (s + 1 < t.script[k].count) n.push_back({k, s + 1});
            if (arg_of(st, "Next_Action") == 6)
                for (long m : menus_of(st)) {
                    if (st.primitive == CS_Com_Random_Select && m == 255) continue;
                    // For fighter 14 slot 49 the menu 65535 is past the end, so the search goes on
                    // at slot 1.
                    int slot = m < t.slots ? int(m) : 1;
                    // An empty script has no step 0 to mark or visit, so a link to one ends the
                    // chain.
                    if (t.script[slot].count > 0) n.push_back({slot, 0});
                }
            return n;
        };
        // False means a loop was reached. If 7/0 linked to slot 20 and 20/0 back to slot 7, both
        // would be marked 1, and the second arrival at 7/0 would find its mark still 1 and record
        // "7/0".
        std::function<bool(int, int)> visit = [&](int k, int s) {
            if (mark[k][s] == 1) {
                loop = std::to_string(k) + "/" + std::to_string(s);
                return false;
            }
            if (mark[k][s] == 2) return true;
            mark[k][s] = 1;
            for (auto [nk, ns] : next_of(k, s))
                if (!visit(nk, ns)) return false;
            // Reached only when no successor led to a loop. After a loop the steps on the path
            // keep mark 1, so later starts that run into them fail as well.
            mark[k][s] = 2;
            return true;
        };
        // Every step is tried as a start, because the search stops at waiting steps and would not
        // reach what follows them from the script's beginning.
        for (int k = 0; k < t.slots; k++)
            for (int s = 0; s < t.script[k].count; s++) EXPECT_TRUE(visit(k, s)) << "fighter " << f << " loops at " << loop;
    }
}

// The totals over all twenty tables: scripts and steps, the scripts by
// length, the steps by primitive, the links by mode, and the target-combo
// starters outside slot 0.
TEST(PassiveTables, TotalsOverAllTwentyTables) {
    int scripts = 0, steps = 0, words = 0;
    std::vector<int> by_length(11, 0);
    for (int f = 0; f < FIGHTERS; f++) {
        const FighterTable &t = fighter_table[f];
        scripts += t.slots;
        for (int k = 0; k < t.slots; k++) {
            int n = t.script[k].count;
            // by_length has entries for lengths 0 to 10, so this must hold before the length is
            // used as an index.
            ASSERT_LE(n, 10) << f << "/" << k;
            by_length[n]++;
            steps += n;
            for (int s = 0; s < n; s++) words += table_step(t, k, s).argc;
        }
    }
    EXPECT_EQ(scripts, 3488);
    EXPECT_EQ(steps, 8387);
    EXPECT_EQ(words, 28331);
    // Entry n is the number of scripts with n steps. The entries add up to 3488 scripts, and each
    // multiplied by its length adds up to 8387 steps (1071 + 2 * 1114 + 3 * 646 and so on), so the
    // list must change along with both totals.
    EXPECT_EQ(by_length, (std::vector<int>{2, 1071, 1114, 646, 346, 167, 93, 32, 9, 3, 5}));

    struct {
        u8 primitive;
        int steps;
    } per_primitive[] = {
        {CS_Normal_Attack, 1891},       {CS_Normal_Attack_SP, 3},          {CS_Adjust_Attack, 22},
        {CS_Lever_Attack, 249},         {CS_Lever_Attack_SP, 3},           {CS_Short_Range_Attack, 10},
        {CS_Only_Shot, 4},              {CS_Command_Attack, 1060},         {CS_J_Command_Attack, 585},
        {CS_Rapid_Command_Attack, 1},   {CS_SA_Term, 461},                 {CS_EM_Term, 767},
        {CS_ETC_Term, 50},              {CS_Search_Back_Term, 161},        {CS_Check_Store_Lever, 16},
        {CS_Check_EX, 57},              {CS_Check_SA, 11},                 {CS_Check_SA_Full, 4},
        {CS_Check_BOSS, 11},            {CS_Check_BOSS_EX, 2},             {CS_Next_Another_Menu, 11},
        {CS_Branch_Unit_Area, 114},     {CS_Com_Random_Select, 313},       {CS_Branch_Wait_Area, 9},
        {CS_Wait, 180},                 {CS_Look, 36},                     {CS_Wait_Get_Up, 407},
        {CS_Wait_Attack_Complete, 22},  {CS_Wait_Lie, 13},                 {CS_Keep_Status, 27},
        {CS_VS_Jump_Guard, 16},         {CS_Pierce_On, 244},               {CS_Lever_Off, 21},
        {CS_Turn_Over_On, 28},          {CS_Lever_On, 33},                 {CS_Forced_Guard, 42},
        {CS_Provoke, 56},               {CS_Next_Be_Passive, 1},           {CS_Approach_Walk, 559},
        {CS_Keep_Away, 81},             {CS_Walk, 117},                    {CS_Jump, 44},
        {CS_Hi_Jump, 10},               {CS_Jump_Attack, 33},              {CS_Hi_Jump_Attack, 6},
        {CS_Jump_Attack_Term, 431},     {CS_Hi_Jump_Attack_Term, 94},      {CS_Jump_Command_Attack_Term, 54},
        {CS_Hi_Jump_Command_Attack_Term, 8}, {CS_KAMBU_JA_Term, 6},        {CS_KAMBU_JCA_Term, 1},
        {CS_KAMBU_HJCA_Term, 2},
    };
    std::vector<int> counted(CS_PRIMITIVES, 0);
    std::vector<int> by_mode(7, 0);
    std::map<std::string, int> combo_starters;
    std::set<int> combo_fighters;
    each_step([&](int f, int k, int, const PASSIVE_STEP &st) {
        counted[st.primitive]++;
        long na = arg_of(st, "Next_Action");
        // Steps without a link give -1 and are skipped; the upper bound keeps the index inside the
        // seven counters.
        if (na >= 0 && na < 7) by_mode[na]++;
        long r = arg_of(st, "Reaction");
        if (k != 0 && r >= 0 && (r & 0x7F) == 13) combo_starters[name_of(st)]++, combo_fighters.insert(f);
    });
    int listed = 0;
    for (auto c : per_primitive) {
        EXPECT_EQ(counted[c.primitive], c.steps) << prim_info[c.primitive].name;
        listed += c.steps;
    }
    EXPECT_EQ(std::size(per_primitive), 52u);
    // Each row matches its own count and the rows add up to all steps, so no step is left over for
    // an unlisted primitive. A primitive listed twice would be added twice and fail here too.
    EXPECT_EQ(listed, steps) << "a step of a primitive outside the list";
    EXPECT_EQ(by_mode[6], 728);
    EXPECT_EQ(by_mode[2], 104);
    EXPECT_EQ(by_mode[1], 695);
    EXPECT_EQ(by_mode[6] + by_mode[2] + by_mode[1], 1527) << "a link with another mode";
    // These are 30 steps in all, shared by the seven fighters checked below.
    EXPECT_EQ(combo_starters,
              (std::map<std::string, int>{{"Normal_Attack", 11}, {"Command_Attack", 16}, {"Lever_Attack", 3}}));
    EXPECT_EQ(combo_fighters, (std::set<int>{3, 4, 5, 7, 10, 13, 14}));
}

// Slot 0 is the target-combo continuation in all twenty tables, slot 1 the
// neutral reaction in sixteen, and slots 2 to 5 the shared template in ten.
TEST(PassiveTables, FixedSlotsOverAllTwentyTables) {
    int combo_slot = 0, neutral_slot = 0, template_slots = 0;
    for (int f = 0; f < FIGHTERS; f++) {
        const FighterTable &t = fighter_table[f];
        if (t.script[0].count == 1 && is_step(table_step(t, 0, 0), CS_Normal_Attack, {13, 0}) &&
            table_step(t, 0, 0).mlv_arg == 2)
            combo_slot++;
        if (t.script[1].count == 2 && is_step(table_step(t, 1, 0), CS_Lever_Off, {}) &&
            is_step(table_step(t, 1, 1), CS_Look, {0}))
            neutral_slot++;
        int n2 = t.script[2].count;
        // Looser than FixedSlots: the third word of the command differs between fighters, so only
        // its primitive and second word are compared, and three steps are allowed because fighter
        // 18 lacks the final wait.
        bool dash = (n2 == 3 || n2 == 4) && is_step(table_step(t, 2, 0), CS_Wait_Get_Up, {0x3, 0xFFFF}) &&
                    is_step(table_step(t, 2, 1), CS_Pierce_On, {}) &&
                    table_step(t, 2, 2).primitive == CS_Command_Attack && table_step(t, 2, 2).arg[1] == 0;
        bool guard = t.script[3].count == 1 && is_step(table_step(t, 3, 0), CS_VS_Jump_Guard, {});
        // The search step is matched by primitive alone, as its first argument is 96 or 112
        // depending on the fighter.
        bool back = t.script[4].count == 2 && table_step(t, 4, 0).primitive == CS_Search_Back_Term &&
                    is_step(table_step(t, 4, 1), CS_Command_Attack, {8, 1, 11, 0xFFFF});
        bool forced = t.script[5].count == 1 && is_step(table_step(t, 5, 0), CS_Forced_Guard, {0});
        // A fighter counts only when all four slots fit; these are the ten listed in FixedSlots.
        if (dash && guard && back && forced) template_slots++;
    }
    EXPECT_EQ(combo_slot, 20);
    EXPECT_EQ(neutral_slot, 16);
    EXPECT_EQ(template_slots, 10);
}

}  // namespace
