// Recording fakes and a frame driver for the command-input tests.
#pragma once
#include <vector>

#include "CMD_MAIN.h"
#include "SysDir.h"

struct RedParryCall {
    s16 id, ix, num;
    bool operator==(const RedParryCall &o) const { return id == o.id && ix == o.ix && num == o.num; }
};
// Every make_red_blocking_time call, in order.
extern std::vector<RedParryCall> fake_red_parry_calls;
// What check_rl_on_car answers per side.
extern s32 fake_on_car[2];

// Clears every command record and both fighters; fighter numbers, facing
// (left: raw words are already normalised) and option values back to the
// given fighter on both sides, standard list set, option 1 (no adjustment).
void command_reset(s16 fighter);
// One frame of side `side`: the raw switch word, then the update and the
// recognition pass (or the update alone).
void command_frame(u16 raw, s32 side = 0);
void command_frame_thru(u16 raw, s32 side = 0);
// The same word for `n` frames.
void command_frames(u16 raw, s32 n, s32 side = 0);
