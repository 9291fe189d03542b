// Recording fakes of the neighbours of the program's skeleton.
#include "port_fakes.h"

#include <SDL3/SDL.h>

#include "Source/Common/ppg.h"
#include "Source/Game/color_ram.h"
#include "Source/Game/sc_sub.h"
#include "Source/Game/sound.h"
#include "VelSDK/common/flPAD.h"
#include "import/ks_import.h"
#include "import/ks_setup.h"
#include "ks_frame.h"
#include "ks_jobs.h"
#include "ks_port.h"
#include "ks_sound.h"
#include "ks_system.h"
#include "ks_video.h"
#include "net/ks_net.h"
#include "net/ks_state.h"
#include "render/ks_render_state.h"
#include "store/ks_language.h"
#include "store/ks_menu_ext.h"

// Logs the skeleton's calls in order and answers them from g_script, which a test fills in after
// port_fakes_reset. The count kept by ks_frame drives both the scripted quit and the scripted
// restart, so a run ends at a known frame.
std::vector<std::string> g_calls;
const char *g_fake_base_path = "/";
port_script g_script;

static int s_frames;

void port_fakes_reset(void) {
    g_calls.clear();
    // The values go by position, so the order of port_script's fields matters here.
    g_script = port_script{-1, 1, 0, 0, 0, nullptr};
    s_frames = 0;
    g_echo = 0;
}

int g_echo;

// Echoed at once when asked, so calls made before a re-execution are not lost.
static void record(const std::string &call) {
    g_calls.push_back(call);
    // The log is in memory and is lost when the process is replaced, as is text still in stdio's
    // buffer, hence the flush.
    if (!g_echo) return;
    printf("%s\n", call.c_str());
    fflush(stdout);
}

// The program's folder comes from SDL; the tests choose it.
const char *SDL_GetBasePath(void) { return g_fake_base_path; }

// The frame module.
uint32_t ks_port_frame;
void ks_frame(void) {
    record("ks_frame");
    // Matches on one frame: with 3, the third call asks to quit and the fourth does not. The count
    // is at least 1 here, so 0 or -1 never quits.
    if (++s_frames == g_script.quit_after_frames) ks_port_quit();
}
void ks_game_frame(void) { record("ks_game_frame"); }

int ks_setup_cli(int argc, char **argv) {
    record("ks_setup_cli " + std::to_string(argc));
    return g_script.cli_result;
}
// dir is joined to a std::string, so it must not be null.
int ks_setup_run(const char *dir) {
    record(std::string("ks_setup_run ") + dir);
    return g_script.setup_result;
}
void ks_stage_tidy(const char *dir) { record(std::string("ks_stage_tidy ") + dir); }
int ks_data_ready(const char *dir) {
    record(std::string("ks_data_ready ") + dir);
    return g_script.data_ready;
}

void ks_video_init(int32_t width, int32_t height) {
    record("ks_video_init " + std::to_string(width) + " " + std::to_string(height));
}
void ks_video_present(void) { record("ks_video_present"); }
void ks_video_shutdown(void) { record("ks_video_shutdown"); }

int32_t flSetRenderState(uint32_t state, uint32_t value) {
    record("flSetRenderState " + std::to_string(state) + " " + std::to_string(value));
    return 1;
}
void ks_video_set_offset(int32_t x, int32_t y) {}

void ks_sound_pause(int32_t flag) { record("ks_sound_pause " + std::to_string(flag)); }
void ks_sound_pump(void) {}
void ks_sound_shutdown(void) { record("ks_sound_shutdown"); }

// SDL_WasInit(0) gives the mask of running subsystems, which is 0 after SDL_Quit, so a wrong order
// shows up as a different line.
void ks_jobs_shutdown(void) {
    // SDL must still be up here: it goes last.
    record(SDL_WasInit(0) ? "ks_jobs_shutdown" : "ks_jobs_shutdown after SDL_Quit");
}

uint8_t system_init_level;
int32_t flPADInitialize(void) {
    record("flPADInitialize");
    system_init_level = 3;  // start-up must clear it afterwards
    return 1;
}
void flPADGetALL(void) {}
// "level 0" shows that the 3 left by flPADInitialize was cleared before this call; "level 3" shows
// that it was not.
void ppgWorkInitializeApprication(void) {
    record("ppgWorkInitializeApprication level " + std::to_string(system_init_level));
}
void ppgMakeConvTableTexDC(void) { record("ppgMakeConvTableTexDC"); }
void njUserInit(void) { record("njUserInit"); }
int32_t njUserMain(void) { return 0; }
void QTXtoPS2Draw(void) {}
void palCreateGhost(void) { record("palCreateGhost"); }
// Lower-case hex without prefix or padding: 0xFF000000 logs as "ff000000" and 0x10 as "10".
void xb_SetScreenShotColor(uint32_t colour) {
    char hex[16];
    snprintf(hex, sizeof hex, "%x", colour);
    record(std::string("xb_SetScreenShotColor ") + hex);
}

void ks_menu_ext_init(void) { record("ks_menu_ext_init"); }
void ks_menu_ext_frame(void) {}

// With 2, this is false until the second frame has run and stays true afterwards; 0 turns the
// restart off.
int ks_language_restart_ready(void) {
    return g_script.restart_after_frame && s_frames >= g_script.restart_after_frame;
}

int ks_net_active(void) { return 0; }
int ks_net_waiting(void) { return 0; }
void ks_net_tick(void) {}
// Logs before running the hook, so whatever the hook records follows this line; a null hook is
// skipped.
void ks_net_env(void) {
    record("ks_net_env");
    if (g_script.at_net_env) g_script.at_net_env();
}
void ks_net_page_text(const char *text) { record(std::string("ks_net_page_text ") + text); }
void ks_net_quit(void) { record("ks_net_quit"); }

void ks_state_boot_save(void) { record("ks_state_boot_save"); }
void ks_state_test_frame(void) {}
