/*
 * Logs formatted calls in g_calls and answers from per-name queues, falling back to a per-name
 * default.
 */
#include "modes_fakes.h"
#include <stdarg.h>
#include <stdio.h>

std::vector<std::string> g_calls;
std::map<std::string, std::deque<int>> g_answers;
std::map<std::string, int> g_default_answer;

void fake_rec(const char *fmt, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    g_calls.push_back(buf);
}

int fake_answer(const char *name) {
    auto it = g_answers.find(name);
    // An emptied queue stays in the map, and front() on an empty deque is undefined behaviour.
    if (it != g_answers.end() && !it->second.empty()) {
        int v = it->second.front();
        it->second.pop_front();
        return v;
    }
    auto d = g_default_answer.find(name);
    return d == g_default_answer.end() ? 0 : d->second;
}
