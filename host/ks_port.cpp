// The program's own life: start-up, event loop, shutdown, restart, the fatal
// stop and the crash log.
#include "ks_port.h"

#include <SDL3/SDL.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "Source/Common/ppg.h"
#include "Source/Game/color_ram.h"
#include "Source/Game/sc_sub.h"
#include "Source/Game/sound.h"
#include "VelSDK/common/flPAD.h"
#include "import/ks_import.h"
#include "import/ks_setup.h"
#include "import/ks_stage.h"
#include "ks_frame.h"
#include "ks_jobs.h"
#include "ks_sections.h"
#include "ks_sound.h"
#include "ks_sys.h"
#include "ks_system.h"
#include "ks_video.h"
#include "net/ks_net.h"
#include "net/ks_state.h"
#include "render/ks_render_state.h"
#include "store/ks_language.h"
#include "store/ks_menu_ext.h"

enum { KS_PATH_MAX = 4096 };

static int s_quit KS_PORT_BSS;
// Kept for the restart after a language change.
static int s_argc KS_PORT_BSS;
static char **s_argv KS_PORT_BSS;

void ks_port_quit(void) { s_quit = 1; }

int ks_port_quitting(void) { return s_quit; }

void ks_fatal(const char *fmt, ...) {
    char msg[1024];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(msg, sizeof msg, fmt, ap);
    va_end(ap);
    fprintf(stderr, "stopped: %s\n", msg);
    // Every output stream, the sync log's among them: its last lines are
    // the frames just before the stop.
    fflush(nullptr);
    if (!getenv("KS_HEADLESS") && SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Emberfall stopped", msg, nullptr);
    // Not exit(): static destructors and exit handlers would run while the
    // render thread or the job workers may still be inside the GPU driver or
    // the audio library, and a crash there would add a crash line to a stop
    // that must not have one.
    ks_sys_exit_now(1);
}

int ks_exe_dir(char *buf, size_t size) {
    if (!buf || size == 0) return -1;
    const char *base = SDL_GetBasePath();
    if (!base) return -1;
    size_t len = strlen(base);
    while (len > 1 && base[len - 1] == '/') len--;
    if (len >= size) return -1;
    memcpy(buf, base, len);
    buf[len] = 0;
    return 0;
}

// The crash log's path, built once at start-up so the crash path itself only
// needs raw writes; empty when the program's folder is unknown.
static char s_crash_path[4128] KS_PORT_BSS;

// Appends text to a line being built in a signal handler (no stdio there).
static size_t line_append(char *line, size_t at, size_t cap, const char *text) {
    while (*text && at + 1 < cap) line[at++] = *text++;
    return at;
}

static size_t line_append_int(char *line, size_t at, size_t cap, int64_t value) {
    char digits[24];
    ks_sys_format_int(digits, value);
    return line_append(line, at, cap, digits);
}

// A link, folder or fifo at the crash log's name is left alone and said on
// standard error; other failures stay silent.
static void say_crash_log_refused(int kind) {
    const char *what = ks_sys_refusal_text(kind);
    if (!what) return;
    // In pieces: a line buffer as long as the path would weigh on the
    // signal stack.
    ks_sys_write_all(2, "crash: ", 7);
    ks_sys_write_all(2, s_crash_path, strlen(s_crash_path));
    ks_sys_write_all(2, " ", 1);
    ks_sys_write_all(2, what, strlen(what));
    ks_sys_write_all(2, "; not written\n", 14);
}

void on_crash(int sig) {
    char line[128];
    size_t n = line_append(line, 0, sizeof line, "crash: signal ");
    n = line_append_int(line, n, sizeof line, sig);
    n = line_append(line, n, sizeof line, " (signal) at game frame ");
    n = line_append_int(line, n, sizeof line, (int32_t)ks_port_frame);
    n = line_append(line, n, sizeof line, "\n");
    ks_sys_write_all(2, line, n);
    if (!s_crash_path[0]) return;
    int fd = ks_sys_open_write_trunc(s_crash_path);
    if (fd < 0) {
        say_crash_log_refused(ks_sys_open_refusal(ks_sys_errno()));
        return;
    }
    ks_sys_write_all(fd, line, n);
    ks_sys_close(fd);
}

void crash_handler(void) {
    char dir[4096];
    s_crash_path[0] = 0;
    if (ks_exe_dir(dir, sizeof dir) == 0)
        snprintf(s_crash_path, sizeof s_crash_path, "%s/data/crash.log", dir);
    ks_sys_crash_install(on_crash);
}

// The background clear colour's render-state code.
enum { KS_RENDER_BACKCOLOR = 20 };

void ks_game_init(void) {
    ks_video_init(640, 448);
    char dir[KS_PATH_MAX];
    // Without a known folder there is nothing to check: the game starts directly.
    if (ks_exe_dir(dir, sizeof dir) == 0) {
        ks_stage_tidy(dir);
        if (!ks_data_ready(dir) && ks_setup_run(dir) != 0) {
            ks_port_quit();
            return;
        }
    }
    flPADInitialize();
    flSetRenderState(KS_RENDER_BACKCOLOR, 0);
    system_init_level = 0;
    ppgWorkInitializeApprication();
    njUserInit();
    palCreateGhost();
    ppgMakeConvTableTexDC();
    xb_SetScreenShotColor(0xffffff);
    ks_menu_ext_init();
    ks_state_boot_save();  // after everything above: the start-up snapshot
    ks_net_env();
}

static void handle_event(const SDL_Event *ev) {
    switch (ev->type) {
    case SDL_EVENT_QUIT:
    case SDL_EVENT_TERMINATING: ks_port_quit(); break;
    case SDL_EVENT_WILL_ENTER_BACKGROUND: ks_sound_pause(1); break;
    case SDL_EVENT_DID_ENTER_FOREGROUND: ks_sound_pause(0); break;
    case SDL_EVENT_TEXT_INPUT: ks_net_page_text(ev->text.text); break;
    default: break;
    }
}

// Never waits for events: pacing happens inside the frame.
static void run_event_loop(void) {
    while (!ks_port_quitting()) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) handle_event(&ev);
        if (ks_port_quitting()) break;
        ks_frame();
        if (ks_language_restart_ready()) ks_port_restart();
    }
}

void ks_port_shut_down(void) {
    ks_net_quit();
    ks_sound_shutdown();
    ks_video_shutdown();
    ks_jobs_shutdown();
    SDL_Quit();
}

static int renderer_is_opengl(void) {
    const char *r = getenv("KS_RENDERER");
    return r && strcmp(r, "opengl") == 0;
}

int ks_port_main(int argc, char **argv) {
    s_argc = argc;
    s_argv = argv;
    int job = ks_setup_cli(argc, argv);
    if (job >= 0) return job;
    crash_handler();
    SDL_SetHint("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1");
    if (getenv("KS_HEADLESS") && renderer_is_opengl()) SDL_SetHint("SDL_VIDEO_DRIVER", "offscreen");
    if (!SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMEPAD | SDL_INIT_EVENTS)) {
        fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    ks_game_init();
    run_event_loop();
    ks_port_shut_down();
    return 0;
}

// The new argument vector: the own path, the arguments given at start, null.
static char **restart_argv(char *path) {
    char **argv = (char **)calloc((size_t)s_argc + 1, sizeof *argv);
    if (!argv) return nullptr;
    argv[0] = path;
    for (int i = 1; i < s_argc; i++) argv[i] = s_argv[i];
    return argv;
}

void ks_port_restart(void) {
    char path[KS_PATH_MAX];
    char **argv = nullptr;
    if (ks_sys_exe_path(path, sizeof path) == 0 && s_argc > 0) argv = restart_argv(path);
    if (!argv) {
        ks_port_quit();
        return;
    }
    ks_port_shut_down();
    ks_sys_exec(path, argv);
    ks_sys_exit_now(1);
}
