// The fake game as a network program: the real session, frame driver, page
// history, state and sync hash around the fake game, whose input word each
// frame is a mix of the two pad records the driver hands it. Started with
// KS_NET_HOST or KS_NET_JOIN and the session's other switches; its own:
//   KS_FAKE_MENU=f      the game shows the main menu from frame f on
//   KS_FAKE_TICKS=n     host frames to run at most (20000)
// Each host frame sleeps 3 ms (a stalled one 1 ms more), so two of them
// exchange input at a steady pace without a display, and a program the
// machine's load holds back for a while does not find its socket's receive
// buffer overrun by its peer's packets (what was dropped there could not be
// counted).
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "SYS_sub.h"
#include "fake_game.h"
#include "fake_host.h"
#include "ks_files.h"
#include "ks_frame.h"
#include "ks_input.h"
#include "ks_retail.h"
#include "ks_sections.h"
#include "ks_sys.h"
#include "ks_video.h"
#include "net/ks_net.h"
#include "net/ks_state.h"
#include "net/ks_sync.h"
#include "store/ks_language.h"
#include "store/ks_save_check.h"

KS_GAME _SAVE_W save_w[6];
KS_GAME SystemDir system_dir[6];
static KS_PORT_BSS int32_t s_menu_from;

static uint32_t pads_word(const pad_record *pads) {
    uint8_t b[64];
    memcpy(b, pads, 64);
    uint32_t h = 0x811c9dc5u;
    for (uint8_t c : b) h = (h ^ c) * 0x01000193u;
    return h;
}

void ks_game_frame(void) {
    ks_port_frame += 1;
    pad_record pads[4];
    memset(pads, 0, sizeof pads);
    uint32_t input = ks_net_pads(pads, 4) ? pads_word(pads) : fake_live_input();
    fake_game_frame(input);
    if (s_menu_from > 0 && (int32_t)ks_port_frame >= s_menu_from) ks_net_at_menu();
    ks_state_test_frame();
    ks_sync_frame();
}

void ks_language_force(int flag) { (void)flag; }
int ks_language_japanese(void) { return 0; }
int ks_retail_image_ok(void) { return 1; }
uint64_t ks_afs_identity(void) { return 0x5eedf00dull; }
void ks_input_local(pad_record *out) {
    memset(out, 0, sizeof *out);
    out->connected = 1;
}
void ks_video_wait_frame(void) { usleep(1000); }
// The fake game's records are its own zeros: both machines hold the same.
int ks_save_check_system(const _SAVE_W *) { return 1; }
int ks_save_check_directions(const SystemDir *) { return 1; }

int main(void) {
    ks_sys_crash_install(fake_on_crash);
    fake_game_init();
    const char *menu = getenv("KS_FAKE_MENU");
    s_menu_from = menu ? atoi(menu) : 0;
    const char *ticks_text = getenv("KS_FAKE_TICKS");
    int ticks = ticks_text ? atoi(ticks_text) : 20000;
    ks_state_boot_save();
    ks_net_env();
    for (int i = 0; i < ticks; i++) {
        ks_frame();
        usleep(3000);
    }
    fprintf(stderr, "fake: ticks used up\n");
    ks_net_quit();
    fflush(NULL);
    return 3;
}

void ks_frame(void) {
    if (ks_net_active() || ks_net_waiting()) ks_net_tick();
    else ks_game_frame();
}
