// The boot task and the country-dependent difficulty value.
#pragma once
#include "TASK.h"

// CC_Value from Difficult_V_Data: its first entry when Country is 1, else its
// second. Called at boot and again when a network game changes the country.
void Setup_Difficult_V(void);

// The boot task (slot 0): runs the step of its first routine number.
void Init_Task(_TASK *task_ptr);
