// Logs every script step on its way to the step runner (the link routes the
// dispatchers' calls of the runner through this one), so that a test sees
// which primitive ran in which pass without faking any.
#include "CPU.h"
#include "PLCNT.h"
#include "com_step.h"
#include "prim_info.h"
#include "rc_fixture.h"

extern "C" void __real__Z14Com_Run_ScriptP3PLWPK10CPU_SCRIPTPK8CPU_STEP(PLW *, const CPU_SCRIPT *, const CPU_STEP *);

extern "C" void __wrap__Z14Com_Run_ScriptP3PLWPK10CPU_SCRIPTPK8CPU_STEP(PLW *wk, const CPU_SCRIPT *script,
                                                                        const CPU_STEP *steps) {
    s16 id = wk->wu.id;
    u8 s = CP_Index[id][0];
    std::string what = s < script->count ? prim_info[steps[script->first + s].primitive].name : "End";
    std::string mode = CP_No[id][0] == 6 ? "" : "mode " + std::to_string(CP_No[id][0]) + " ";
    rc_steps.push_back(mode + std::to_string(Pattern_Index[id]) + ":" + std::to_string(s) + ":" + what);
    __real__Z14Com_Run_ScriptP3PLWPK10CPU_SCRIPTPK8CPU_STEP(wk, script, steps);
}
