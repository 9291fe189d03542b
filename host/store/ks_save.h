// The save bridge between the game's menus and the stores.
#pragma once

// Asks for the stored options and system directions to be loaded again on the
// next eligible frame (after a return to the start-up snapshot).
void ks_save_restart(void);
// The start-up load's gate: 1 "run now" (and the request is taken), 0 "skip".
int ks_save_startup_gate(void);
// Loads the stored options and directions once per request.
void ks_save_startup(void);
