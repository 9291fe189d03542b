/*
 * Replaces the stop and log routines with versions that work on the test's shared call list: the
 * log adds a line, and either stop prints the list, then its message, and exits.
 */
#include "stop_fakes.h"

#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <unistd.h>

#include "ks_files.h"
#include "ks_port.h"
#include "render/ks_render_state.h"
#include "support/ks_test_exit.h"

[[noreturn]] static void stop_now(int status) {
    ks_test_exit_now(status);
}

static void record(const char *fmt, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    stop_fakes_calls().push_back(buf);
}

static void print_calls(void) {
    fprintf(stderr, "calls:");
    for (auto &c : stop_fakes_calls()) fprintf(stderr, " [%s]", c.c_str());
    fprintf(stderr, "\n");
}

void xb_ShowDiskReadError(void) {
    print_calls();
    fprintf(stderr, "disk read error\n");
    fflush(stderr);
    stop_now(3);
}

void ks_fatal(const char *fmt, ...) {
    print_calls();
    va_list ap;
    va_start(ap, fmt);
    fprintf(stderr, "stopped: ");
    vfprintf(stderr, fmt, ap);
    va_end(ap);
    fflush(stderr);
    stop_now(1);
}

int32_t flLogOut(const char *format, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, format);
    vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    // The text goes in as an argument, so a percent sign in it is not read as a format again. With
    // "log " in front, 251 characters of it fit.
    record("log %s", buf);
    return 0;
}
