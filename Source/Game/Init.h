// The boot task and the country-dependent difficulty value.
#pragma once
#include "TASK.h"
#include "types.h"

// CC_Value from Difficult_V_Data: its first entry when Country is 1, else its
// second. Called at boot and again when a network game changes the country.
void Setup_Difficult_V(void);

// The boot task (slot 0): runs the step of its first routine number.
void Init_Task(_TASK *task_ptr);

// Level bonus of the CPU: {0, 0} with Country 1, else {1, 2}.
extern u8 CC_Value[2];
// The two CC_Value rows.
extern const u8 Difficult_V_Data[2][2];
// Non-zero: no damage is taken.
extern u8 No_Death;
// Boot-time game switches nothing else sets up.
extern u8 Usage;
extern u8 reset_NG_flag;
extern u8 ixbfw_cut;
// The screen zoom kept across the warning screen.
extern f32 Keep_Zoom_X;
