// The reaction tables in whole rounds: two CPU sides play each other on the
// round puppet (tests/cpu) with the whole program's CPU, and every reaction
// step the interpreter is handed is checked to come from the running
// fighter's own table, at a slot inside it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CPU.h"
#include "PLCNT.h"
#include "com_step.h"
#include "cpu_round.h"
#include "fighter_tables.h"

namespace {

// Per side: the reaction slots run, and the runs that came from a table
// other than the fighter's own.
std::set<u16> slots_run[2];
int foreign_runs[2];

}  // namespace

// The link routes every call of the step runner through here; the reaction
// mode's calls are checked, the other script kinds pass through.
extern "C" void __real__Z14Com_Run_ScriptP3PLWPK10CPU_SCRIPTPK8CPU_STEP(PLW *, const CPU_SCRIPT *, const CPU_STEP *);
extern "C" void __wrap__Z14Com_Run_ScriptP3PLWPK10CPU_SCRIPTPK8CPU_STEP(PLW *wk, const CPU_SCRIPT *script,
                                                                        const CPU_STEP *steps) {
    s16 id = wk->wu.id;
    if (CP_No[id][0] == 6 && id >= 0 && id < 2) {
        const FighterTable &t = fighter_table[wk->player_number];
        bool own = script >= t.script && script < t.script + t.slots && steps == t.step &&
                   script == &t.script[Pattern_Index[id]];
        if (own) {
            slots_run[id].insert(Pattern_Index[id]);
        } else {
            foreign_runs[id]++;
        }
    }
    __real__Z14Com_Run_ScriptP3PLWPK10CPU_SCRIPTPK8CPU_STEP(wk, script, steps);
}

namespace {

// 3,600 frames at the top difficulty (the one that guards and answers most):
// each side runs reactions, every one from its own table at a slot inside it,
// so fighter 13 never runs 164 to 167.
TEST(PassiveRound, EachSideReactsFromItsOwnTable) {
    const s16 pairs[][2] = {{0, 9}, {7, 8}, {11, 14}, {13, 15}};
    for (auto &pair : pairs) {
        SCOPED_TRACE(std::to_string(pair[0]) + " against " + std::to_string(pair[1]));
        for (int id = 0; id < 2; id++) slots_run[id].clear(), foreign_runs[id] = 0;
        round_start(7, pair[0], pair[1]);
        for (int i = 0; i < 3600; i++) round_frame();
        for (int id = 0; id < 2; id++) {
            EXPECT_FALSE(slots_run[id].empty()) << "side " << id;
            EXPECT_EQ(foreign_runs[id], 0) << "side " << id;
            EXPECT_TRUE(round_state.side[id].modes & (1u << 6)) << "side " << id;
            if (!slots_run[id].empty()) {
                EXPECT_LT(*slots_run[id].rbegin(), fighter_table[pair[id]].slots) << "side " << id;
            }
        }
    }
}

}  // namespace
