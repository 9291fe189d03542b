// Super-art gauge display.
#pragma once
#include "types.h"

// Super-art gauge event bits per side.
extern s8 sa_gauge_flash[2];
