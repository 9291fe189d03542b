// Two-player network play.
#pragma once

struct pad_record;
struct _SAVE_W;
struct SystemDir;

// 1 while a network game is played (or its settings are in force).
int ks_net_active(void);
// 1 while hosting or calling.
int ks_net_waiting(void);
// One host frame of a network game: runs the game frames it plays or plays again.
void ks_net_tick(void);
// Hosts (KS_NET_HOST) or joins (KS_NET_JOIN) a game at start-up.
void ks_net_env(void);
// Typed text for the network page's address field.
void ks_net_page_text(const char *text);
// 1 while frames are run again after a rollback or to catch up.
int ks_net_resim(void);
// Leaves a running game, closes the lobby and the socket.
void ks_net_quit(void);
// In a network game fills the n pad records of this frame and answers
// non-zero; 0 when no network game runs.
int ks_net_pads(struct pad_record *pads, int n);
// The NETWORK page: flag 1 opens it; flag 0 runs one frame of it and answers
// 1 while it stays open, 0 once it is closed or a network game has started.
int ks_net_page(int flag);
// While a network game's settings are in force copies the game's shared
// option record (520 bytes) and directions (72 bytes), the host's, and
// answers 1; else 0.
int ks_net_settings(struct _SAVE_W *save, struct SystemDir *dir);
// The status text to show after a network game ended, for a limited number
// of calls; else null.
const char *ks_net_banner(void);
