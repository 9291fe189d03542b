// Super-art gauge display.
#pragma once
#include "types.h"
#include "VITAL.h"

// Super-art gauge event bits per side.
extern s8 sa_gauge_flash[2];
