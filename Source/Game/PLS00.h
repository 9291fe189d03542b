// Input-driven state transitions of the fighter states.
#pragma once
#include "types.h"

struct PLW;
// Lets the fighter guard (guard_flag 0) on frames of type 2, 3, 7, 64 and
// 255; returns the frame type.
s32 jumping_guard_type_check(struct PLW *wk);
// The input stage of a fighting frame: dispatches by state group.
void check_lever_data(struct PLW *wk);
