// The reaction-script interpreter and the dispatchers, over hand-made tables
// and the committed tables of the twenty fighters, with recording fakes of
// the step primitives.
#include <gtest/gtest.h>
#include <cstring>
#include "CPU.h"
#include "fighter_tables.h"
#include "passive.h"
#include "step_fakes.h"

namespace {

// Has to stay at or above CS_PRIMITIVES; a lower number would name a real primitive and slot 2
// would run it instead of ending.
constexpr u8 CS_UNKNOWN = 200;

// Slot 0 the target-combo continuation, slot 1 two steps, slot 2 a step whose
// number names no primitive.
const PASSIVE_STEP hand_step[] = {
    CS_STEP_MLV(Normal_Attack, 2, 2, 13, 0),
    CS_STEP(Wait, 1, 7),
    CS_STEP(Lever_Attack, 3, 9, 0x1, 0x20),
    {CS_UNKNOWN, 1, {5}, 0, 0},
};
// Each row opens with the index of its first step in hand_step, then its step count: {1, 2, 0}
// covers hand_step[1] and hand_step[2].
const PASSIVE_SCRIPT hand_table[3] = {{0, 1, 0}, {1, 2, 0}, {3, 1, 0}};
// Slot 1, the fallback for a slot past the table, is itself past the end of this one.
const PASSIVE_SCRIPT one_slot_table[1] = {{0, 1, 0}};

// A side's place here must equal its wu.id, because the CPU globals are indexed by that id.
PLW side[2];

// The state a replay needs to start again from the middle of a script. Anything the Driver's
// effect comes to depend on must be added here and to both copy functions, or the replay test will
// diverge.
struct CpuGlobals {
    u8 cp_no[2][4];
    u8 cp_index[2][8];
    u16 pattern[2];
    u16 mlv[2];
    s8 again[2];
    s16 timer[2];
};

// The sizes come from the globals, so a global that grows past its field here would overrun the
// snapshot.
CpuGlobals save_globals() {
    CpuGlobals g;
    memcpy(g.cp_no, CP_No, sizeof(CP_No));
    memcpy(g.cp_index, CP_Index, sizeof(CP_Index));
    memcpy(g.pattern, Pattern_Index, sizeof(Pattern_Index));
    memcpy(g.mlv, M_Lv, sizeof(M_Lv));
    memcpy(g.again, Disposal_Again, sizeof(Disposal_Again));
    memcpy(g.timer, Timer_00, sizeof(Timer_00));
    return g;
}

void load_globals(const CpuGlobals &g) {
    memcpy(CP_No, g.cp_no, sizeof(CP_No));
    memcpy(CP_Index, g.cp_index, sizeof(CP_Index));
    memcpy(Pattern_Index, g.pattern, sizeof(Pattern_Index));
    memcpy(M_Lv, g.mlv, sizeof(M_Lv));
    memcpy(Disposal_Again, g.again, sizeof(Disposal_Again));
    memcpy(Timer_00, g.timer, sizeof(Timer_00));
}

// Comparing raw bytes works because the fields pack without padding: 8 + 16 + 4 + 4 + 2 + 4 = 38
// bytes. A field that introduced padding would bring indeterminate bytes into the comparison.
bool operator==(const CpuGlobals &a, const CpuGlobals &b) { return memcmp(&a, &b, sizeof(a)) == 0; }

// The words a primitive receives for a step, as the logged values.
std::vector<long long> step_values(const PASSIVE_STEP &st, u16 mlv) {
    std::vector<long long> v;
    const char *t = prim_info[st.primitive].types;
    for (int i = 0; i < st.argc; i++) {
        // mlv_arg counts from 1, and 0 means no argument is replaced. For hand_step[0] it is 2, so
        // the second word becomes mlv and the call carries {13, mlv}.
        u16 w = st.mlv_arg == i + 1 ? mlv : st.arg[i];
        bool is_signed = t[0] == 's';
        // The same word differs by parameter type: 0xFFFF is expected as -1 for a signed parameter
        // and as 65535 for an unsigned one.
        v.push_back(is_signed ? (long long)(s16)w : (long long)w);
        while (*t && *t != ' ') t++;
        // Steps over the space between two type names but stays on the terminator after the last
        // one.
        if (*t) t++;
    }
    return v;
}

// Drops signedness and width, so a test that cares about those must look at the FakeArg itself.
std::vector<long long> call_values(const FakeCall &c) {
    std::vector<long long> v;
    for (const FakeArg &a : c.args) v.push_back(a.value);
    return v;
}

// Pass mlv when the side's M_Lv is not 0 and the step may use it. The expected step must name a
// real primitive, since its number indexes prim_info.
void expect_step_call(const FakeCall &c, const PASSIVE_STEP &st, u16 mlv = 0) {
    EXPECT_EQ(c.primitive, st.primitive) << prim_info[st.primitive].name;
    EXPECT_EQ(call_values(c), step_values(st, mlv)) << prim_info[st.primitive].name;
}

class Passive : public ::testing::Test {
protected:
    void SetUp() override {
        fake_reset();
        for (int i = 0; i < 2; i++) {
            memset(&side[i], 0, sizeof(PLW));
            // The memset leaves both ids at 0, so without this side 1 would work on side 0's
            // globals.
            side[i].wu.id = i;
        }
    }
    // Runs one call of a hand-made script on side 1 at step s.
    void run_hand(int slot, u8 s) {
        CP_Index[1][0] = s;
        Exec_Passive_Script(&side[1], &hand_table[slot], hand_step);
    }
};

TEST_F(Passive, EachStepOfAScriptIsOneCallOfItsPrimitiveAndNothingElse) {
    CP_No[1][0] = 6;
    Pattern_Index[1] = 1;
    M_Lv[1] = 0x123;
    for (u8 s = 0; s < 2; s++) {
        fake_log.clear();
        CP_Index[1][0] = s;
        // Taken after the step number is written, so any difference found below comes from the
        // interpreter call.
        CpuGlobals before = save_globals();
        Exec_Passive_Script(&side[1], &hand_table[1], hand_step);
        ASSERT_EQ(fake_log.size(), 1u);
        EXPECT_EQ(fake_log[0].side, 1);
        expect_step_call(fake_log[0], hand_step[1 + s]);
        EXPECT_TRUE(save_globals() == before) << "the interpreter wrote a CPU global";
    }
}

TEST_F(Passive, AStepNumberAtOrPastTheEndEndsTheScript) {
    // Script 1 has two steps, so 2 is the first number past its end. 255 also catches an eight-bit
    // sum: first step 1 plus 255 would wrap to 0 and run hand_step[0].
    for (u8 s : {2, 3, 254, 255}) {
        fake_log.clear();
        run_hand(1, s);
        ASSERT_EQ(fake_log.size(), 1u) << int(s);
        EXPECT_EQ(fake_log[0].primitive, -1) << int(s);
    }
}

TEST_F(Passive, TheEmptyScriptsEndOnTheirFirstCall) {
    struct {
        int fighter, slot;
    } empty[] = {{5, 80}, {7, 28}};
    for (auto e : empty) {
        fake_log.clear();
        const FighterTable &t = fighter_table[e.fighter];
        EXPECT_EQ(t.script[e.slot].count, 0);
        Pattern_Index[0] = e.slot;
        CP_Index[0][0] = 0;
        t.dispatch(&side[0]);
        ASSERT_EQ(fake_log.size(), 1u);
        EXPECT_EQ(fake_log[0].primitive, -1);
        // An empty script inside the table ends as itself; it is not sent to slot 1 as a slot past
        // the table is.
        EXPECT_EQ(Pattern_Index[0], e.slot);
    }
}

TEST_F(Passive, SlotZeroPressesTheSidesCurrentTargetComboWord) {
    for (u16 mlv : {0x0040, 0x0210, 0x0000}) {
        fake_log.clear();
        M_Lv[1] = mlv;
        // A different word on the other side exposes an interpreter that reads the wrong side's
        // M_Lv.
        M_Lv[0] = 0x7777;
        run_hand(0, 0);
        ASSERT_EQ(fake_log.size(), 1u);
        EXPECT_EQ(fake_log[0].primitive, CS_Normal_Attack);
        EXPECT_EQ(call_values(fake_log[0]), (std::vector<long long>{13, mlv}));
    }
}

TEST_F(Passive, AStepThatNamesNoPrimitiveEndsTheScript) {
    // Step 0 is within the script's count of 1, so the end here comes from the primitive number
    // and not from the step count.
    run_hand(2, 0);
    ASSERT_EQ(fake_log.size(), 1u);
    EXPECT_EQ(fake_log[0].primitive, -1);
}

TEST_F(Passive, EachFightersLastSlotRunsItsFirstStep) {
    for (int f = 0; f < FIGHTERS; f++) {
        const FighterTable &t = fighter_table[f];
        fake_log.clear();
        Pattern_Index[1] = t.slots - 1;
        CP_Index[1][0] = 0;
        t.dispatch(&side[1]);
        ASSERT_EQ(fake_log.size(), 1u) << f;
        expect_step_call(fake_log[0], table_step(t, t.slots - 1, 0));
        EXPECT_EQ(Pattern_Index[1], t.slots - 1);
    }
}

TEST_F(Passive, ASlotPastTheTableRunsSlotOne) {
    for (int f = 0; f < FIGHTERS; f++) {
        const FighterTable &t = fighter_table[f];
        // The first slot past the end, then the largest positive and the all-ones word. Read as
        // signed, 0xFFFF would be -1 and slip under an upper-limit test.
        for (u16 slot : {t.slots, u16(0x7FFF), u16(0xFFFF)}) {
            fake_log.clear();
            Pattern_Index[0] = slot;
            CP_Index[0][0] = 0;
            t.dispatch(&side[0]);
            // The dispatcher writes the 1 back, so the following calls stay in slot 1's script.
            EXPECT_EQ(Pattern_Index[0], 1) << f << " " << slot;
            ASSERT_EQ(fake_log.size(), 1u);
            expect_step_call(fake_log[0], table_step(t, 1, 0));
        }
    }
}

// Slots the tables never reach by their own data: fighter 13's table ends
// four slots below its limit, fighter 14's slot 49 links to 65535, and
// fighter 11's last slot is 254. Each runs slot 1 (let go and watch).
TEST_F(Passive, SlotsPastTheRealTablesRunSlotOne) {
    struct {
        int fighter;
        u16 slot;
        bool in_table;
    } cases[] = {{13, 163, true}, {13, 164, false}, {13, 167, false}, {14, 65535, false},
                 {14, 253, false}, {14, 252, true}, {11, 254, true},  {11, 255, false}};
    for (auto c : cases) {
        const FighterTable &t = fighter_table[c.fighter];
        fake_log.clear();
        Pattern_Index[1] = c.slot;
        CP_Index[1][0] = 0;
        t.dispatch(&side[1]);
        ASSERT_EQ(fake_log.size(), 1u) << c.fighter << " " << c.slot;
        u16 runs = c.in_table ? c.slot : 1;
        EXPECT_EQ(Pattern_Index[1], runs) << c.fighter << " " << c.slot;
        expect_step_call(fake_log[0], table_step(t, runs, 0));
        // table_step alone would accept whatever slot 1 holds; this also pins its first primitive
        // for these fighters.
        if (!c.in_table) {
            EXPECT_EQ(fake_log[0].primitive, CS_Lever_Off) << c.fighter << " " << c.slot;
        }
    }
}

// Fighter 10 slot 128 is one of the longest scripts: ten steps, each
// finishing at once, then the end on the eleventh call.
TEST_F(Passive, ATenStepScriptMakesTenCallsThenEnds) {
    const FighterTable &t = fighter_table[10];
    ASSERT_EQ(t.script[128].count, 10);
    CP_No[0][0] = 6;
    Pattern_Index[0] = 128;
    for (u8 s = 0; s <= 10; s++) {
        fake_log.clear();
        // The fake does not advance the step here, so the test plays each step's finish by setting
        // the number itself.
        CP_Index[0][0] = s;
        t.dispatch(&side[0]);
        ASSERT_EQ(fake_log.size(), 1u) << int(s);
        if (s < 10)
            expect_step_call(fake_log[0], table_step(t, 128, s));
        else
            EXPECT_EQ(fake_log[0].primitive, -1);
    }
}

TEST_F(Passive, ATableWithoutSlotOneEndsTheScriptAndReadsNothing) {
    // No step array at all: a read would fault.
    fake_log.clear();
    Pattern_Index[0] = 5;
    // Slot 5 is replaced by slot 1, which this one-entry table lacks too, so the script must end
    // before the null step array is touched.
    Passive_Dispatch(&side[0], one_slot_table, 1, nullptr);
    ASSERT_EQ(fake_log.size(), 1u);
    EXPECT_EQ(fake_log[0].primitive, -1);
    EXPECT_EQ(Pattern_Index[0], 1);
}

// Every primitive receives its words in order, each read as its parameter's type.
TEST_F(Passive, EveryPrimitiveReceivesItsWordsTyped) {
    // Values around the sign boundary show a wrong type: 0x8001 is -32767 when signed and 32769
    // when not. The step's arg array must hold all twelve words.
    const u16 words[12] = {0xFFFF, 0x8001, 0x7FFF, 0x0006, 0x00FF, 0x8000,
                           0x0001, 0xFFFE, 0x1234, 0x4321, 0x0000, 0x7FFE};
    for (int p = 0; p < CS_PRIMITIVES; p++) {
        PASSIVE_STEP st = {};
        st.primitive = u8(p);
        st.argc = u8(prim_arity(p));
        memcpy(st.arg, words, sizeof(words));
        fake_log.clear();
        Com_Run_Step(&side[0], &st);
        ASSERT_EQ(fake_log.size(), 1u) << prim_info[p].name;
        const FakeCall &c = fake_log[0];
        EXPECT_EQ(c.primitive, p);
        ASSERT_EQ(int(c.args.size()), prim_arity(p)) << prim_info[p].name;
        const char *t = prim_info[p].types;
        for (size_t i = 0; i < c.args.size(); i++) {
            bool is_signed = t[0] == 's';
            // Type names are three characters, so a 3 in second place marks a 32-bit parameter. It
            // is still filled from one 16-bit word, sign-extended when signed.
            int bytes = t[1] == '3' ? 4 : 2;
            long long want = is_signed ? (long long)(s16)words[i] : (long long)words[i];
            EXPECT_EQ(c.args[i].is_signed, is_signed) << prim_info[p].name << " " << i;
            EXPECT_EQ(c.args[i].bytes, bytes) << prim_info[p].name << " " << i;
            EXPECT_EQ(c.args[i].value, want) << prim_info[p].name << " " << i;
            t += 4;
        }
    }
    // The three 32-bit Next_Action parameters carry the link's mode.
    for (u8 p : {CS_Check_BOSS, CS_Check_BOSS_EX}) {
        PASSIVE_STEP st = {p, 2, {6, 40}, 0, 0};
        fake_log.clear();
        Com_Run_Step(&side[0], &st);
        EXPECT_EQ(call_values(fake_log.at(0)), (std::vector<long long>{6, 40}));
    }
    PASSIVE_STEP etc = CS_STEP(ETC_Term, 3, 0, 6, 153);
    fake_log.clear();
    Com_Run_Step(&side[0], &etc);
    EXPECT_EQ(call_values(fake_log.at(0)), (std::vector<long long>{0, 6, 153}));
}

// Each step finishing at once: a script makes count calls of its steps'
// primitives and ends through End_Pattern on call count + 1.
TEST_F(Passive, EveryScriptRunsItsStepsThenEnds) {
    fake_effect = [](PLW *wk, const FakeCall &c) {
        if (c.primitive == -1)
            CP_No[wk->wu.id][0] = 1;
        else
            CP_Index[wk->wu.id][0]++;
    };
    for (int f = 0; f < FIGHTERS; f++) {
        const FighterTable &t = fighter_table[f];
        for (int k = 0; k < t.slots; k++) {
            fake_log.clear();
            CP_No[0][0] = 6;
            Pattern_Index[0] = k;
            CP_Index[0][0] = 0;
            M_Lv[0] = 0x0420;
            int n = t.script[k].count;
            // One call more than the step count, so the last one reaches the end; an empty script
            // gets exactly that one call.
            for (int i = 0; i <= n; i++) t.dispatch(&side[0]);
            ASSERT_EQ(int(fake_log.size()), n + 1) << f << "/" << k;
            for (int i = 0; i < n; i++) expect_step_call(fake_log[i], table_step(t, k, i), 0x0420);
            EXPECT_EQ(fake_log[n].primitive, -1) << f << "/" << k;
            EXPECT_EQ(CP_No[0][0], 1);
        }
    }
}

// Fakes whose effect depends only on the CPU globals: a step lasts 1 to 4
// calls by its first word, a step with a reaction link branches on every
// other call, an end starts the next slot. Two passes per frame at most.
struct Driver {
    const FighterTable *table[2];
    std::vector<FakeCall> calls;

    // Returns the reaction slot a step links to, or -1 when it has no Next_Action, its mode is not
    // 6, or it has no menu parameter. The mask turns a signed -1 into slot 65535, which keeps it
    // apart from the -1 for no link.
    static int link_menu(const FakeCall &c) {
        int na = prim_param(c.primitive, "Next_Action");
        if (na < 0 || c.args[na].value != 6) return -1;
        int m = prim_param(c.primitive, "Next_Menu");
        if (m < 0) m = prim_param(c.primitive, "Menu_00");
        return m < 0 ? -1 : int(c.args[m].value & 0xFFFF);
    }

    static void effect(PLW *wk, const FakeCall &c) {
        int id = wk->wu.id;
        // Counted on each call and part of the snapshot, so the odd-or-even choice below repeats
        // after a restore.
        Timer_00[id]++;
        if (c.primitive == -1) {
            // Returns before Disposal_Again is set, so an ended script waits for the next frame,
            // where pass() starts the following slot.
            CP_No[id][0] = 1;
            return;
        }
        // A first word of 13 gives 13 & 3 = 1, so the step finishes on its second call; a step
        // without arguments finishes on its first.
        int last = 1 + int(c.args.empty() ? 0 : c.args[0].value & 3);
        if (++CP_Index[id][1] < last) return;
        int menu = link_menu(c);
        // Menu 255 is treated as no link. Other numbers may lie past the table, which exercises
        // the dispatcher's move to slot 1.
        if (menu >= 0 && menu != 255 && (Timer_00[id] & 1)) {
            Pattern_Index[id] = u16(menu);
            memset(CP_Index[id], 0, 4);
        } else {
            CP_Index[id][0]++;
            CP_Index[id][1] = 0;
        }
        Disposal_Again[id] = 1;
    }

    void pass(int id) {
        const FighterTable &t = *table[id];
        if (CP_No[id][0] != 6) {
            CP_No[id][0] = 6;
            Pattern_Index[id] = u16((Pattern_Index[id] + 1) % t.slots);
            memset(CP_Index[id], 0, 4);
        }
        t.dispatch(&side[id]);
    }

    void frame() {
        for (int id = 0; id < 2; id++) {
            // Cleared before the first pass so a request left from the last frame cannot cause a
            // second one. A request made during the second pass is not acted on.
            Disposal_Again[id] = 0;
            pass(id);
            if (Disposal_Again[id]) pass(id);
        }
    }

    void run(int frames) {
        for (int i = 0; i < frames; i++) frame();
    }
};

TEST_F(Passive, ARunFromARestoredStateRepeatsItself) {
    // The largest tables of each half: fighters 7 and 8, then 11 and 14.
    const int pairs[2][2] = {{7, 8}, {11, 14}};
    for (auto &pair : pairs) {
        fake_reset();
        side[0].player_number = s16(pair[0]);
        side[1].player_number = s16(pair[1]);
        Driver d{{&fighter_table[pair[0]], &fighter_table[pair[1]]}, {}};
        fake_effect = Driver::effect;
        // Warms up first, so the snapshot is taken from running scripts rather than from the reset
        // state.
        d.run(1000);
        CpuGlobals at_1000 = save_globals();
        fake_log.clear();
        d.run(1000);
        std::vector<FakeCall> first = fake_log;
        CpuGlobals end_first = save_globals();
        // Rewinds the globals alone. The Driver keeps no position of its own, so a differing
        // replay means some state outside CpuGlobals steers the scripts.
        load_globals(at_1000);
        fake_log.clear();
        d.run(1000);
        ASSERT_EQ(fake_log.size(), first.size()) << pair[0];
        // Guards against two empty logs matching; each frame dispatches both sides at least once,
        // so 1000 frames should log 2000 calls or more.
        ASSERT_GT(first.size(), 1000u);
        for (size_t i = 0; i < first.size(); i++) {
            ASSERT_EQ(fake_log[i].primitive, first[i].primitive) << pair[0] << " " << i;
            ASSERT_EQ(fake_log[i].side, first[i].side) << pair[0] << " " << i;
            ASSERT_EQ(call_values(fake_log[i]), call_values(first[i])) << pair[0] << " " << i;
        }
        EXPECT_TRUE(save_globals() == end_first) << pair[0];
    }
}

}  // namespace
