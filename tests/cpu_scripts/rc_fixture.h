// The reaction scripts under the real CPU control, on the CPU fixture
// (tests/cpu) built with the whole CPU: the real driver, modes, triggers,
// guard, damage, step primitives, the three kinds of scripts with their
// generated tables; only the fighter engine is faked.
#pragma once
#include <string>
#include <vector>

#include "CPU.h"
#include "cpu_step_fakes.h"
#include "cpu_test_tables.h"

// Every script step the step runner was handed, in order: a reaction step as
// "slot:step:Primitive" ("slot:step:End" past the script's last step), a step
// of another mode with the mode in front ("mode 2 script:step:Primitive").
extern std::vector<std::string> rc_steps;

// Resets the fixture: side 0 the CPU fighter f0, side 1 fighter f1 standing
// 100 pixels in front of it on the ground, every selection table empty; runs
// the CPU's set-up frame.
void rc_reset(s16 f0, s16 f1);
// Puts side 0 into the reaction mode on `slot` at `step`, as a trigger does.
void rc_start_reaction(u16 slot, u8 step = 0);
