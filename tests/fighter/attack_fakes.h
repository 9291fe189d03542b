// Recording fakes of the neighbours of the attack state: the animation
// interpreter (frame types from a script), the motion calls, the flight step,
// the lever re-read, the jump start, the hooks and the fault report.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "CMD_MAIN.h"
#include "PLCNT.h"
#include "PLS03.h"
#include "EFFECT.h"

// One line per call: "init <koc> <index>", "move", "wca", "cmj4", "load <row>",
// "add <row>", "speed", "accel", "reset", "fly <phase>", "lever", "jump <ps>",
// "chainex <id>", "leap <id>", "g6 <weight>", "tk", and the named routines.
extern std::vector<std::string> fake_calls;
// Frame types shown by the animation: each start or step takes the next one
// (0 when the script is empty).
extern std::deque<u8> fake_types;
// When set, the next flight step lands.
extern bool fake_land;
// When 0 or more, the next animation step moves the phase (`routine_no[3]`)
// there, as the stream's set-routine opcode does, and it goes back to -1.
extern s16 fake_stream_phase;
// When set, an animation step with no scripted type keeps the current one
// (a frame lasting several game frames).
extern bool fake_hold;
// What the fake effect_D7_init answers.
extern s32 fake_d7;
// What the fakes of effect_K7_init and get_center_position answer.
extern s32 fake_k7;
extern s32 fake_kuzure;  // what setup_kuzureochi answers
extern s16 fake_center;
extern WORK_CP fake_cp[2];
// Effect objects the fake effect_13_init fills (first free one, entered
// newest first in the owner's projectile slots; fake_pool_left more of them,
// -1 no limit); random_16 answers fake_random16 and counts it up.
extern WORK_Other fake_shells[16];
extern s32 fake_random16;
extern s32 fake_pool_left;
extern AS fake_as;
// Motion rows the fakes load: row n gives x speed n * 256.
void attack_reset(void);
// Number of calls whose line begins with `prefix`.
int fake_count(const std::string &prefix);
