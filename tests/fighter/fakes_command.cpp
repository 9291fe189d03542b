// Recording fakes of the command module's neighbours: the fighter records,
// the per-side options, the red-parry windows and the car-stage check.
#include "fakes_command.h"

#include <string.h>

#include "HITCHECK.h"
#include "PLCNT2.h"
#include "SysDir.h"

PLW plw[2];
u8 cmd_sel[2];
s16 omop_b_block_ix[2];
std::vector<RedParryCall> fake_red_parry_calls;
s32 fake_on_car[2];

void make_red_blocking_time(s16 id, s16 ix, s16 num) { fake_red_parry_calls.push_back({id, ix, num}); }

// The mask keeps the index inside the two-entry table whatever the fighter's id is: id 3 would
// read side 1's answer.
s32 check_rl_on_car(PLW *wk) { return fake_on_car[wk->wu.id & 1]; }

// The whole fighter records are zeroed first, so the side id and fighter number have to be written
// after that, in the loop.
void command_reset(s16 fighter) {
    memset(plw, 0, sizeof plw);
    memset(wcp, 0, sizeof wcp);
    memset(t_pl_lvr, 0, sizeof t_pl_lvr);
    memset(waza_work, 0, sizeof waza_work);
    fake_red_parry_calls.clear();
    for (s16 side = 0; side < 2; side++) {
        plw[side].wu.id = side;
        plw[side].player_number = fighter;
        cmd_sel[side] = 0;
        omop_b_block_ix[side] = 1;
        fake_on_car[side] = 0;
    }
}

// waza_check is handed the fighter alone, so the switch word must already be in that side's
// command record when it runs.
void command_frame(u16 raw, s32 side) {
    wcp[side].sw_lvbt = raw;
    waza_check(&plw[side]);
}

void command_frame_thru(u16 raw, s32 side) {
    wcp[side].sw_lvbt = raw;
    key_thru(&plw[side]);
}

// Each pass is a full frame with its own recognition pass; an n of 0 or less runs none.
void command_frames(u16 raw, s32 n, s32 side) {
    for (s32 i = 0; i < n; i++) command_frame(raw, side);
}
