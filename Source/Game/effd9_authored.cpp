// Colour scripts of the flash kinds, authored: every kind flashes the one
// script given for kind 0 of side 0, on side 1 through that side's own
// palette rows (16 further on), so a flash keeps each fighter's colours.
#include "effd9.h"

const s16 color_script_0[5][2] = {{1, 8192}, {2, 8193}, {1, 8195}, {2, 8193}, {0, 0}};
const s16 color_script_1[5][2] = {{1, 8208}, {2, 8209}, {1, 8211}, {2, 8209}, {0, 0}};
