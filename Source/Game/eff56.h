// Effect 56.
#pragma once
#include "types.h"

// The colour cycle of the centre message on screen: the colour, the step of
// its cycle table (an index, so the game state holds no address) and the
// passes left on the step.
extern u8 ci_col;
extern u8 ci_pointer;
extern u8 ci_timer;
// {colour, passes} cycles of the centre messages: the fight's, and the car
// bonus stage's; a pass count of 255 ends the cycle.
extern const u8 eff56_cycle_normal[12][2];
extern const u8 eff56_cycle_car[2][2];

// A centre message: kinds 0..6 are the predefined blocks, 7 and up the name
// of fighter kind - 7; it ends when Message_Suicide[kill] is raised.
s32 effect_56_init(s16 type, s16 kill);
// 1 on the car bonus stage (the flag and the stage both 20).
s32 car_bonus_stage(void);
