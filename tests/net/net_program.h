// What the two network programs of the fake game share: the services of the
// real program they stand in for (language, disc identity, local pad, frame
// wait, record checks), the input word a game frame plays, and the host
// frame loop.
#pragma once
#include <stdint.h>

// The input word of a game frame: a mix of the pad records the frame driver
// hands it, or the fake game's live input outside a session.
uint32_t net_program_input(void);
// Host frames to run at most: KS_FAKE_TICKS, else 20000.
int net_program_ticks(void);
// Runs `ticks` host frames `pause_us` apart (the session's tick while it is
// active or waiting, else a game frame); when they are used up says so on
// standard error, ends the session and returns 3.
int net_program_run(int ticks, unsigned pause_us);
