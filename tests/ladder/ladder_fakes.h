// Recording fakes of everything the ladder, the screens between fights and
// the scenes after a match call, and the helpers their tests share.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "types.h"

// The calls so far, in order ("name" or "name a b").
extern std::vector<std::string> g_calls;
// Answers of the fakes that report something (0 when not set).
extern std::map<std::string, int> g_answer;
void fake_rec(const char *fmt, ...);
int fake_answer(const char *name);
// The sound codes requested so far.
std::vector<int> fake_sounds(void);
// The calls whose name starts with prefix.
std::vector<std::string> fake_calls_of(const char *prefix);
// Zeroes every ladder, screen and neighbour global and every record.
void fakes_reset(void);
