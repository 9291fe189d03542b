// Set-up of the reaction scripts' runs on the whole-CPU fixture.
#include "rc_fixture.h"

#include "Com_Sub.h"
#include "PLS02.h"

std::vector<std::string> rc_steps;

void rc_reset(s16 f0, s16 f1) {
    fx_step_reset(0, f0, f1);
    rc_steps.clear();
    Max_vitality = 160;
    fx_plw[1].wu.old_pos[0] = fx_plw[1].wu.xyz[0].disp.pos;
    // The CPU's own set-up frame: areas, widths, counters.
    CP_No[0][0] = 0;
    fx_frame();
}

void rc_start_reaction(u16 slot, u8 step) {
    CP_No[0][0] = 6;
    Pattern_Index[0] = slot;
    CP_Index[0][0] = step;
    Passive_Flag[0] = 1;
}
