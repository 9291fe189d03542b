// The save bridge between the game's menus and the stores.
#pragma once
#include <stdint.h>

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

// The console save flow: queue a request (kind 0 options, 1 directions,
// 2 the replay page; mode 0 load, 1 save, 2 the title's load, 3 the options
// menu's automatic save) and carry it out. SaveMove answers 0 for kinds 0
// and 1 whatever the outcome; for kind 2 the page's answer (above 0 open,
// 0 done, -1 left).
void SaveInit(int kind, int mode);
int SaveMove(void);
// Non-zero once the boot load of the saved options has been done.
int xb_Get7A1808(void);

// Replay slots 0..9 for the replay page. ks_replay_slot: 1 holds a replay
// (fighters of players 1 and 2 and the time of saving given back), 0 empty
// (or a slot above 9), -1 damaged or unreadable. ks_replay_save stores the
// game's recording completed with the options in force; ks_replay_load puts
// a stored replay into the game's record. Both 0 done, -1 failed.
int ks_replay_slot(int slot, int *fighter1, int *fighter2, uint64_t *saved_at);
int ks_replay_save(int slot);
int ks_replay_load(int slot);
