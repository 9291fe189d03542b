// Recording fakes of everything the game's tasks call.
#pragma once
#include <string>
#include <vector>

// The calls so far, in order, with their arguments ("name" or "name a b").
extern std::vector<std::string> g_calls;
// Puts every fake's answer and every global back to its start value.
void fakes_reset(void);
