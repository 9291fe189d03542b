// Recording fakes of everything the program's skeleton calls outside itself.
#pragma once
#include <string>
#include <vector>

// The calls made so far, in order, by name.
extern std::vector<std::string> g_calls;
// What the fake SDL_GetBasePath answers (null: no base path).
extern const char *g_fake_base_path;
