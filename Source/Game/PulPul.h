// Controller vibration and screen quake.
#pragma once

// Both sides' vibration off and reset; all vibration stopped; vibration that
// a pause interrupted started again.
void init_pulpul_work(void);
void pulpul_stop(void);
void pulpul_request_again(void);
