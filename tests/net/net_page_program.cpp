// The fake game with the real NETWORK page, LAN lobby, session, frame driver
// and settings store, as one of two machines. The page stands in for the main
// menu: open from the start and run every game frame until it closes, with
// scripted pad presses; then the fake game plays. Its switches:
//   KS_FAKE_DIR=path    the program folder (the settings live under it)
//   KS_FAKE_ROLE=host   presses A on HOST MATCH
//   KS_FAKE_ROLE=lobby  opens the lobby and presses A once it lists a game
//   KS_FAKE_TICKS=n     host frames to run at most (20000)
// Drawing and sounds are counted only; there is no window.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "Game.h"
#include "SYS_sub.h"
#include "fake_game.h"
#include "fake_host.h"
#include "ks_display.h"
#include "ks_frame.h"
#include "ks_input.h"
#include "ks_sections.h"
#include "ks_sys.h"
#include "ks_video.h"
#include "net/ks_lobby.h"
#include "net/ks_net.h"
#include "net/ks_net_page.h"
#include "net/ks_state.h"
#include "net/ks_sync.h"
#include "sc_sub.h"
#include "sound.h"
#include "store/ks_sysmsg.h"
#include "net_program.h"

uint16_t PLsw[2][2];
u8 No_Trans;
static KS_PORT_BSS int32_t s_page_open;
static KS_PORT_BSS int32_t s_role_lobby;
static KS_PORT_BSS int32_t s_page_frames;
static KS_PORT_BSS int32_t s_joined;

int ks_exe_dir(char *buf, size_t size) {
    const char *dir = getenv("KS_FAKE_DIR");
    if (!dir || !buf || strlen(dir) >= size) return -1;
    memcpy(buf, dir, strlen(dir) + 1);
    return 0;
}
void SSPutStr_Bigger(u16, u16, u8, const char *, f32, u16, u16) {}
void Akaobi(void) {}
void xb_ToneDownCopy(uint32_t, int32_t) {}
void SE_cursor_move(void) {}
void SE_selected(void) {}
void SE_dir_cursor_move(void) {}
float ks_display_aspect(void) { return 4.0f / 3.0f; }
SDL_Window *ks_video_window(void) { return nullptr; }

static int no_window(void) { return 0; }
static int no_key(int) { return 0; }
static void no_text(int) {}
static int no_size(int *, int *) { return -1; }
static int no_fingers(float *, int) { return 0; }
static const ks_net_page_seam HEADLESS = {no_window, no_key, no_text, no_size, no_fingers};

// The scripted press of this page frame: the host presses A on HOST MATCH;
// the lobby side goes down to LOBBY, opens it, and picks the first game once
// one is listed.
static uint16_t page_press(void) {
    int f = s_page_frames++;
    if (!s_role_lobby) return f == 2 ? 0x100 : 0;
    if (f == 2) return 0x02;
    if (f == 4) return 0x100;
    if (f > 6 && !s_joined && ks_lobby_count() > 0 && f % 2 == 0) {
        s_joined = 1;
        return 0x100;
    }
    return 0;
}

static void run_page(void) {
    memset(PLsw, 0, sizeof PLsw);
    PLsw[0][0] = page_press();
    if (ks_net_page(0)) return;
    s_page_open = 0;
    char text[32];
    fprintf(stderr, "page: closed at frame %u (page %d, lobby %d, address %s)\n", ks_port_frame, ks_net_page(0),
            ks_lobby_count(), ks_lobby_address(0, text, sizeof text) == 0 ? text : "-");
}

void ks_game_frame(void) {
    ks_port_frame += 1;
    if (s_page_open) run_page();
    fake_game_frame(net_program_input());
    ks_state_test_frame();
    ks_sync_frame();
}

int main(void) {
    ks_sys_crash_install(fake_on_crash);
    fake_game_init();
    const char *role = getenv("KS_FAKE_ROLE");
    s_role_lobby = role && strcmp(role, "lobby") == 0;
    int ticks = net_program_ticks();
    ks_net_page_use_seam(&HEADLESS);
    ks_state_boot_save();
    s_page_open = ks_net_page(1);
    return net_program_run(ticks, 1000);
}
