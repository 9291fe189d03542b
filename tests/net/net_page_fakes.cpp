/*
 * One global, g_pf, holds both the answers a test sets for the page and the calls and texts the
 * page makes. A test calls page_fakes_reset first, which also installs the seam, then changes g_pf
 * and runs page_frame, and reads the outcome through page_calls and page_lines. Each page_frame
 * drops the records of the one before, so they must be read in between.
 */
#include "net_page_fakes.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "Game.h"
#include "ks_input.h"
#include "ks_video.h"
#include "net/ks_lobby.h"
#include "net/ks_net.h"
#include "net/ks_net_page.h"
#include "sc_sub.h"
#include "sound.h"
#include "support/ks_test_run.h"
#include "store/ks_sysmsg.h"

page_fakes g_pf;
uint16_t PLsw[2][2];
u8 No_Trans;
static std::string s_program_dir;

int ks_exe_dir(char *buf, size_t size) {
    // The size must leave room for the terminator: a path of 10 characters needs 11 bytes. Before
    // the first reset the folder is empty and this fails.
    if (!buf || size == 0 || s_program_dir.empty() || s_program_dir.size() >= size) return -1;
    memcpy(buf, s_program_dir.c_str(), s_program_dir.size() + 1);
    return 0;
}

// Entries are the function name and then its arguments, so a prefix can match the name alone or
// certain arguments too.
static void rec(const std::string &s) { g_pf.calls.push_back(s); }

// The session.
int ks_net_host_delay(int port, int delay) {
    rec("ks_net_host_delay " + std::to_string(port) + " " + std::to_string(delay));
    return g_pf.host_result;
}
int ks_net_join(const char *address) {
    rec(std::string("ks_net_join ") + address);
    return g_pf.join_result;
}
void ks_net_stop(void) { rec("ks_net_stop"); }
const char *ks_net_status(void) { return g_pf.status.c_str(); }
int ks_net_waiting(void) { return g_pf.waiting; }
int ks_net_active(void) { return g_pf.active; }
void ks_net_local_address(char *buf, size_t size) { snprintf(buf, size, "%s", g_pf.local.c_str()); }
void ks_net_at_menu(void) { rec("ks_net_at_menu"); }

// The lobby.
void ks_lobby_poll(int announce, int port) { rec("ks_lobby_poll " + std::to_string(announce) + " " + std::to_string(port)); }
void ks_lobby_close(void) { rec("ks_lobby_close"); }
int ks_lobby_count(void) { return (int)g_pf.lobby.size(); }
int ks_lobby_address(int index, char *buf, size_t size) {
    if (!buf || size == 0 || index < 0 || index >= (int)g_pf.lobby.size()) return -1;
    snprintf(buf, size, "%s", g_pf.lobby[(size_t)index].c_str());
    return 0;
}

// Drawing and sounds.
void SSPutStr_Bigger(u16 x, u16 y, u8 atr, const char *str, f32 sc, u16 gr, u16 priority) {
    // The cast makes x signed: 0xFFF6 is recorded as -10, a position left of the screen edge.
    g_pf.texts.push_back({(int16_t)x, y, atr, str, sc, gr, priority});
}
void Akaobi(void) { rec("Akaobi"); }
void xb_ToneDownCopy(uint32_t alpha, int32_t p) { rec("xb_ToneDownCopy " + std::to_string(alpha) + " " + std::to_string(p)); }
void SE_cursor_move(void) { rec("SE_cursor_move"); }
void SE_selected(void) { rec("SE_selected"); }
void SE_dir_cursor_move(void) { rec("SE_dir_cursor_move"); }
float ks_display_aspect(void) { return g_pf.aspect; }
SDL_Window *ks_video_window(void) { return nullptr; }

// The platform seam.
static int fake_has_window(void) { return g_pf.window; }
static int fake_key_down(int scancode) { return scancode >= 0 && scancode < 512 && g_pf.keys[scancode]; }
static void fake_text_input(int on) { rec(on ? "text_input start" : "text_input stop"); }
static int fake_window_size(int *w, int *h) {
    if (!g_pf.window) return -1;
    *w = g_pf.win_w;
    *h = g_pf.win_h;
    return 0;
}
// max counts fingers, not floats: two fingers fill xy[0] to xy[3].
static int fake_fingers(float *xy, int max) {
    int n = 0;
    for (auto &f : g_pf.fingers) {
        if (n >= max) break;
        xy[2 * n] = f.first;
        xy[2 * n + 1] = f.second;
        n++;
    }
    return n;
}
static const ks_net_page_seam FAKE_SEAM = {fake_has_window, fake_key_down, fake_text_input, fake_window_size,
                                           fake_fingers};

static void remove_last_program_dir(void) { ks_test_remove_unless_kept(s_program_dir); }

void page_fakes_reset(const std::string &program_dir) {
    // Each case gets a fresh program folder; the one before it is done with,
    // and the last one goes when the test program ends.
    static bool s_cleanup_registered = false;
    // Registered during a reset, after s_program_dir was built, so the handler runs before that
    // string is destroyed. If atexit fails the flag stays false and the next reset tries again.
    if (!s_cleanup_registered) s_cleanup_registered = atexit(remove_last_program_dir) == 0;
    // Must come before s_program_dir is replaced, or the old folder's name would be lost.
    remove_last_program_dir();
    g_pf = page_fakes();
    s_program_dir = program_dir;
    memset(PLsw, 0, sizeof PLsw);
    No_Trans = 0;
    ks_net_page_use_seam(&FAKE_SEAM);
}

// The press lasts for this one call: the pads are cleared before and after it. player must be 0 or
// 1, as it indexes PLsw.
int page_frame(int bits, int player) {
    g_pf.calls.clear();
    g_pf.texts.clear();
    memset(PLsw, 0, sizeof PLsw);
    PLsw[player][0] = (uint16_t)bits;
    int r = ks_net_page(0);
    memset(PLsw, 0, sizeof PLsw);
    return r;
}

int page_calls(const std::string &prefix) {
    int n = 0;
    for (auto &c : g_pf.calls) n += c.compare(0, prefix.size(), prefix) == 0;
    return n;
}

std::vector<std::string> page_lines(void) {
    std::vector<std::string> out;
    for (auto &t : g_pf.texts) {
        char head[32];
        // A text HOST at 48, 60 with atr 1 becomes "48 60 1 HOST". The recorded ranges need at
        // most 17 characters here, so head never cuts them.
        snprintf(head, sizeof head, "%d %d %d ", t.x, t.y, t.atr);
        out.push_back(head + t.text);
    }
    return out;
}
