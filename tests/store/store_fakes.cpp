// Recording fakes of everything the stores and the language setting call
// outside host/store: the program's folder (the program module), the game
// globals the language sets (the system module), the select sound and the
// difficulty values.
#include <string.h>

#include "Init.h"
#include "ks_port.h"
#include "ks_system.h"
#include "sound.h"
#include "store_kinds.h"

static std::string s_program_dir = "/nonexistent";

void store_set_program_dir(const std::string &dir) { s_program_dir = dir; }

int ks_exe_dir(char *buf, size_t size) {
    if (!buf || size == 0 || s_program_dir.size() >= size) return -1;
    memcpy(buf, s_program_dir.c_str(), s_program_dir.size() + 1);
    return 0;
}

uint8_t Country;
MPP mpp_w;

int g_se_selected_calls;
int g_difficulty_calls;
void SE_selected(void) { g_se_selected_calls++; }
void Setup_Difficult_V(void) { g_difficulty_calls++; }
