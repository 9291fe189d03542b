// Recording fakes of everything the game modes call.
#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

// The calls so far, in order ("name" or "name a b").
extern std::vector<std::string> g_calls;
// Scripted answers per fake, front first; once they run out the fake answers
// g_default_answer[name] (0 when not set).
extern std::map<std::string, std::deque<int>> g_answers;
extern std::map<std::string, int> g_default_answer;
// Records a call.
void fake_rec(const char *fmt, ...);
// The next answer of a fake.
int fake_answer(const char *name);
// Puts every fake's answer and every global back to zero.
void fakes_reset(void);
