// Slow-motion finish: after a knock-out the world's logic steps only on some
// frames while the game keeps drawing every frame.
#pragma once
#include "types.h"

// This frame's flag: 0 the logic runs, otherwise the world stands still.
extern s16 EXE_flag;
// Frames of slow motion left, and the slowness (a step every SLOW_flag + 1 frames).
extern s16 SLOW_timer;
extern s16 SLOW_flag;
// Slowness by the frames left / 8.
extern const s8 slow_timer_to_flag[32];

// Normal speed (battle, round and demo set-up).
void init_slow_flag(void);
// A knock-out: 95 frames of slow motion.
void set_conclusion_slow(void);
// Once a battle frame, after Game_timer advanced.
void set_EXE_flag(void);
