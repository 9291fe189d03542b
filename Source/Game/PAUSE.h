// The pause task's state.
#pragma once
#include "types.h"

// 0x81 while paused or resetting.
extern u8 Game_pause;
