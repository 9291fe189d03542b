// The program's own life: start-up, event loop, shutdown, restart, the fatal
// stop and the crash log.
#include "ks_port.h"

#include <SDL3/SDL.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ks_frame.h"
#include "ks_sections.h"
#include "ks_sys.h"

static int s_quit KS_PORT_BSS;

void ks_port_quit(void) { s_quit = 1; }

int ks_port_quitting(void) { return s_quit; }

void ks_fatal(const char *fmt, ...) {
    char msg[1024];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(msg, sizeof msg, fmt, ap);
    va_end(ap);
    fprintf(stderr, "stopped: %s\n", msg);
    fflush(stdout);
    fflush(stderr);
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
    if (fd < 0) return;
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
