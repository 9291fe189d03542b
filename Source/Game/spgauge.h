// Super-art gauge display.
#pragma once
#include "types.h"

// Super-art gauge event bits per side.
extern s8 sa_gauge_flash[2];

// Per side: the gauges freeze at the end of a round.
extern u16 gauge_stop_flag[2];
