// The game's sound front end.
#pragma once
#include <stdint.h>

// Bits: 1 sound effects up, 2 stream players up.
extern uint8_t system_init_level;

// The menus' select sound (system-bank event 97).
void SE_selected(void);
