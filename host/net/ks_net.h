// Two-player network play: the session (hosting, calling, the hello and
// welcome exchange, silence, the end of a game) and the rollback frame driver.
#pragma once
#include <stddef.h>
#include <stdint.h>

struct pad_record;
struct _SAVE_W;
struct SystemDir;

// Hosts on the port (0 any): 0, or -1 with the reason in the status text.
int ks_net_host(int port);
// Hosts; on success the input delay becomes delay unless KS_NET_DELAY is set.
int ks_net_host_delay(int port, int delay);
// Calls the address ("host", "host:port", "[v6]:port"): 0 or -1.
int ks_net_join(const char *address);
// Ends a game ("The network game ended.") or closes a waiting session.
void ks_net_stop(void);
// 1 while a network game is played (or its settings are in force).
int ks_net_active(void);
// 1 while hosting or calling.
int ks_net_waiting(void);
// The last status text (never null).
const char *ks_net_status(void);
// After a game ended: the status text for 300 calls, then null.
const char *ks_net_banner(void);
// While the session's records are in force: copies its option record (520
// bytes) and direction record (72 bytes) out and answers 1; else 0.
int ks_net_settings(struct _SAVE_W *save, struct SystemDir *dir);
// The machine's own IPv4 address as text, or "?" when it cannot be learnt.
void ks_net_local_address(char *buf, size_t size);
// Called every frame in which the main menu waits for a choice.
void ks_net_at_menu(void);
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

// Tests: the millisecond clock the session reads (null: the system's).
typedef uint64_t (*ks_net_clock_fn)(void);
void ks_net_use_clock(ks_net_clock_fn now);

// Host-only counts since the process started.
typedef struct ks_net_counts {
    uint32_t rollbacks;
    uint32_t frames_again;
    int32_t deepest;
    uint32_t stalls;
    uint32_t other_address;
    uint32_t other_session;
    uint32_t malformed;
} ks_net_counts;
void ks_net_get_counts(ks_net_counts *out);
