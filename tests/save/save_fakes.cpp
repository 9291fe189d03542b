/*
 * Keeps the call log that the tests compare, and answers the bridge's calls from globals a test
 * can set. Most fakes only add a line through fake_rec, while the session and program folder ones
 * answer without leaving a trace. fake_reset has to run before each test, because the log, the
 * answers and the game globals outlive a test within one process.
 */
#include "save_fakes.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "Game.h"
#include "RESET.h"
#include "ks_port.h"
#include "ks_region.h"
#include "ks_sections.h"
#include "ks_system.h"
#include "menu.h"
#include "net/ks_net.h"
#include "render/ks_render_state.h"
#include "sound.h"

std::vector<std::string> g_calls;

// Text past 511 characters is cut off.
void fake_rec(const char *fmt, ...) {
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    g_calls.push_back(buf);
}

std::vector<std::string> fake_calls_of(const char *prefix) {
    std::vector<std::string> out;
    for (const std::string &c : g_calls)
        if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
}

int g_sysdir_page = 9;
int g_net_active;
int g_net_settings_on;
_SAVE_W g_net_save;
SystemDir g_net_dir;
const char *g_net_banner_text;
int g_net_banner_calls;

// SaveTest sets this before it calls fake_reset, which therefore must not put it back.
static std::string s_program_dir = "/nonexistent";
void fake_set_program_dir(const std::string &dir) { s_program_dir = dir; }


void fake_reset(void) {
    // Statics without an initial value start at zero in a new process, so zeroing both regions
    // imitates a restart. The fills come first so that the non-zero values assigned below survive.
    ks_region_fill(ks_port_bss_begin, 0, (size_t)(ks_port_bss_end - ks_port_bss_begin));
    ks_region_fill(ks_game_bss_begin, 0, (size_t)(ks_game_bss_end - ks_game_bss_begin));
    g_calls.clear();
    g_sysdir_page = 9;
    g_net_active = 0;
    g_net_settings_on = 0;
    memset(&g_net_save, 0, sizeof g_net_save);
    memset(&g_net_dir, 0, sizeof g_net_dir);
    g_net_banner_text = nullptr;
    g_net_banner_calls = 0;
    Present_Mode = 0;
    Forbid_Reset = 0;
    memset(&sys_w, 0, sizeof sys_w);
    memset(&mpp_w, 0, sizeof mpp_w);
    bgm_type = sound_mode = 0;
    bgm_level = se_level = 0;
    memset(save_w, 0, sizeof save_w);
    memset(system_dir, 0, sizeof system_dir);
    memset(&Replay_w, 0, sizeof Replay_w);
    memset(Rep_Game_Infor, 0, sizeof Rep_Game_Infor);
    X_Adjust = Y_Adjust = 0;
    memset(Correct_X, 0, sizeof Correct_X);
    memset(Correct_Y, 0, sizeof Correct_Y);
    Disp_Size_H = Disp_Size_V = 0;
}

int ks_exe_dir(char *buf, size_t size) {
    // The ending zero needs room too: a folder of 12 characters needs a size of 13. On failure buf
    // is left untouched.
    if (!buf || size == 0 || s_program_dir.size() >= size) return -1;
    memcpy(buf, s_program_dir.c_str(), s_program_dir.size() + 1);
    return 0;
}
void ks_port_quit(void) { fake_rec("ks_port_quit"); }

void setupSoundMode(void) { fake_rec("setupSoundMode"); }
void SsBgmHalfVolume(s16 flag) { fake_rec("SsBgmHalfVolume %d", flag); }
void setSeVolume(void) { fake_rec("setSeVolume"); }
void Copy_Save_w(void) { fake_rec("Copy_Save_w"); }
void Copy_Check_w(void) { fake_rec("Copy_Check_w"); }
void Save_Game_Data(void) { fake_rec("Save_Game_Data"); }
s32 Check_SysDir_Page(void) {
    fake_rec("Check_SysDir_Page");
    return g_sysdir_page;
}
void dspwhUnpack(u8 src, u8 *h, u8 *v) {
    // Each half of the byte is taken off 100, so both results lie between 85 and 100: 0x35 gives
    // 97 for h and 95 for v.
    fake_rec("dspwhUnpack 0x%02x", src);
    *h = (u8)(100 - src / 16);
    *v = (u8)(100 - src % 16);
}
void Setup_Disp_Size(s16 mode) { fake_rec("Setup_Disp_Size %d", mode); }
void ks_video_set_offset(int32_t x, int32_t y) { fake_rec("ks_video_set_offset %d %d", x, y); }

int ks_net_active(void) { return g_net_active; }
int ks_net_settings(struct _SAVE_W *save, struct SystemDir *dir) {
    // When off, neither save nor dir is written, so the caller's own values stand.
    if (!g_net_settings_on) return 0;
    *save = g_net_save;
    *dir = g_net_dir;
    return 1;
}
const char *ks_net_banner(void) {
    // The count stops at zero, and tests read it to see whether the banner was asked for: a frame
    // that cannot draw must leave it unchanged.
    if (g_net_banner_calls <= 0) return nullptr;
    g_net_banner_calls--;
    return g_net_banner_text;
}
