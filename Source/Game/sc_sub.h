// Score-screen drawing.
#pragma once
#include <stdint.h>

// The colour of the button pictures (start-up passes 0xffffff).
void xb_SetScreenShotColor(uint32_t colour);
