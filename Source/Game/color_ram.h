// Colour RAM and ghost palettes.
#pragma once
#include "types.h"

// Creates the two ghost palettes (start-up).
void palCreateGhost(void);

// 512 rows of 64 sixteen-bit colours.
extern u16 ColorRAM[512][64];
