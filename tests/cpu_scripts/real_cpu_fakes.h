// The reaction scripts under the real CPU control: the CPU fixture (tests/cpu)
// with the real driver, modes, triggers, guard, damage, step primitives,
// interpreter and tables; only the fighter engine and the own-initiative,
// follow-up and anti-projectile scripts are stand-ins.
#pragma once
#include <string>
#include <vector>

#include "CPU.h"
#include "com_step.h"
#include "cpu_fakes.h"
#include "cpu_test_tables.h"

// The stand-in scripts log "Computer11(2,0)": name, mode and script number.
extern std::vector<std::string> rc_scripts;
// When set, the stand-in own-initiative scripts run this one step at step 0.
extern const CPU_STEP *rc_own_script;
// Every reaction step the interpreter was handed, as "slot:step:Primitive"
// ("slot:step:End" past the script's last step), in order.
extern std::vector<std::string> rc_steps;

// Resets the fixture: side 0 the CPU fighter f0, side 1 fighter f1 standing
// 100 pixels in front of it on the ground, every selection table empty; runs
// the CPU's set-up frame.
void rc_reset(s16 f0, s16 f1);
// Puts side 0 into the reaction mode on `slot` at `step`, as a trigger does.
void rc_start_reaction(u16 slot, u8 step = 0);
