// Colour scripts of the flash kinds, authored: every kind and side flashes
// the one script given for kind 0 of side 0.
#include "effd9.h"

const s16 color_script_0[5][2] = {{1, 8192}, {2, 8193}, {1, 8195}, {2, 8193}, {0, 0}};
