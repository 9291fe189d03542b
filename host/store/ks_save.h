// The save bridge between the game's menus and the stores.
#pragma once

// Asks for the stored options and system directions to be loaded again on the
// next eligible frame (after a return to the start-up snapshot).
void ks_save_restart(void);
// The start-up load's gate: 1 "run now" (and the request is taken), 0 "skip".
int ks_save_startup_gate(void);
// Loads the stored options and directions once per request.
void ks_save_startup(void);
// The screen filter chosen in the options: 0 sharp, 1 smooth, 2 CRT curved,
// 3 CRT flat (other stored values give 0).
int ks_save_screen_filter(void);

// The console save flow: queue a request (kind, mode) and carry it out.
void SaveInit(int kind, int mode);
int SaveMove(void);
// Non-zero once the boot load of the saved options has been done.
int xb_Get7A1808(void);
