// Recording fakes of the neighbours of the program's skeleton.
#include "port_fakes.h"

#include <SDL3/SDL.h>

#include "ks_frame.h"

std::vector<std::string> g_calls;
const char *g_fake_base_path = "/";

// The program's folder comes from SDL; the tests choose it.
const char *SDL_GetBasePath(void) { return g_fake_base_path; }

// The frame module.
uint32_t ks_port_frame;
void ks_frame(void) { g_calls.push_back("ks_frame"); }
void ks_game_frame(void) { g_calls.push_back("ks_game_frame"); }
