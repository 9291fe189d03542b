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
#include <stdlib.h>

#include "fake_game.h"
#include "fake_host.h"
#include "ks_frame.h"
#include "ks_sections.h"
#include "ks_sys.h"
#include "net/ks_net.h"
#include "net/ks_state.h"
#include "net/ks_sync.h"
#include "net_program.h"

static KS_PORT_BSS int32_t s_menu_from;

void ks_game_frame(void) {
    ks_port_frame += 1;
    fake_game_frame(net_program_input());
    if (s_menu_from > 0 && (int32_t)ks_port_frame >= s_menu_from) ks_net_at_menu();
    ks_state_test_frame();
    ks_sync_frame();
}

int main(void) {
    ks_sys_crash_install(fake_on_crash);
    fake_game_init();
    const char *menu = getenv("KS_FAKE_MENU");
    s_menu_from = menu ? atoi(menu) : 0;
    int ticks = net_program_ticks();
    ks_state_boot_save();
    ks_net_env();
    return net_program_run(ticks, 3000);
}
