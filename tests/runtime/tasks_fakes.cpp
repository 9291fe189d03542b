#include "tasks_fakes.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "PAUSE.h"
#include "TASK.h"

std::vector<std::string> g_calls;

[[maybe_unused]] static void rec(const char *fmt, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    g_calls.push_back(buf);
}

// Game globals owned by neighbours.
u8 Game_pause;

void fakes_reset(void) {
    g_calls.clear();
    memset(task, 0, sizeof task);
    Process_Counter = Turbo = Turbo_Timer = 0;
    Game_pause = 0;
}
