// The port's replay page.
#pragma once
#include <stdint.h>

// The player who chose a replay.
extern uint8_t D_007AA5EF;
