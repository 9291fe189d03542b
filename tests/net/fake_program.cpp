// The fake program: the start-up snapshot, then game frames of the fake game
// ending with the state test switches and the sync hash, as the host's frame
// does. Its own switches:
//   KS_FAKE_FRAMES=n        frames to run (3000)
//   KS_FAKE_ALLOC=a,b       game frames that allocate from the arena
//   KS_FAKE_NONDET=1        a host-only counter leaks into one byte of the state
//                           (=runs: a 100-byte run and a region's last bytes;
//                           =scattered: every other byte of 200)
//   KS_FAKE_LIVE=port       live input from the host frame counter
//   KS_FAKE_AS_ROOM=bytes   address space left free after start-up
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <unistd.h>

#include "fake_game.h"
#include "fake_host.h"
#include "ks_frame.h"
#include "ks_sys.h"
#include "net/ks_state.h"
#include "net/ks_sync.h"

static void read_alloc_list(void) {
    const char *text = getenv("KS_FAKE_ALLOC");
    uint32_t frames[8];
    int n = 0;
    while (text && *text && n < 8) {
        char *end;
        frames[n++] = (uint32_t)strtoul(text, &end, 10);
        text = *end == ',' ? end + 1 : nullptr;
    }
    fake_game_alloc_at(frames, n);
}

static int nondet_mode(const char *text) {
    if (!text) return FAKE_NONDET_OFF;
    if (strcmp(text, "runs") == 0) return FAKE_NONDET_RUNS;
    if (strcmp(text, "scattered") == 0) return FAKE_NONDET_SCATTERED;
    return FAKE_NONDET_BYTE;
}

static void limit_address_space(void) {
    const char *room = getenv("KS_FAKE_AS_ROOM");
    if (!room) return;
    long pages = 0;
    FILE *f = fopen("/proc/self/statm", "r");
    if (!f || fscanf(f, "%ld", &pages) != 1) exit(9);
    fclose(f);
    struct rlimit lim;
    lim.rlim_cur = lim.rlim_max = (rlim_t)pages * (rlim_t)sysconf(_SC_PAGESIZE) + (rlim_t)strtoull(room, nullptr, 10);
    if (setrlimit(RLIMIT_AS, &lim) != 0) exit(9);
}

int main(void) {
    ks_sys_crash_install(fake_on_crash);
    fake_game_init();
    read_alloc_list();
    fake_game_nondeterministic(nondet_mode(getenv("KS_FAKE_NONDET")));
    const char *live = getenv("KS_FAKE_LIVE");
    fake_game_live_from_port_frame(live && strcmp(live, "port") == 0);
    ks_state_boot_save();
    limit_address_space();
    const char *frames_text = getenv("KS_FAKE_FRAMES");
    int frames = frames_text ? atoi(frames_text) : 3000;
    for (int i = 0; i < frames; i++) {
        ks_port_frame += 1;
        fake_game_frame(fake_tape_input(fake_live_input()));
        ks_state_test_frame();
        ks_sync_frame();
    }
    fflush(NULL);
    return 0;
}
