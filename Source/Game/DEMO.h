// Attract demo fights.
#pragma once
#include "types.h"

// The select demo's script and side.
extern s8 Select_Demo_Index;
// The combo demonstration (negative: no hit marks).
extern s8 Combo_Demo_Flag;
