// CPU opponent state shared with the replay recorder.
#pragma once
#include "types.h"

// Per side: this frame's word was handed to the replay recorder; deferral flag.
extern u8 CPU_Rec[2];
extern u8 CPU_Time_Lag[2];
