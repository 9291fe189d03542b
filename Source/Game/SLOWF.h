// Slow-motion finish.
#pragma once
#include "types.h"

// Frames the fight holds still.
extern s16 EXE_flag;
