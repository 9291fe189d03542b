// Button pictures of the port's menu pages.
#pragma once
#include <stdint.h>

// Button-picture colour (RGB).
extern uint32_t D_007A9AA8;
