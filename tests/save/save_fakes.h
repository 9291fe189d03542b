// Recording fakes of everything the save bridge and the port's pages call
// outside host/store: the option routines, the sound setters, the picture
// offset, the session, the program folder and quit flag.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

#include "SYS_sub.h"

// Every recorded call, in order, as text ("Copy_Save_w", "ks_video_set_offset -8 0").
extern std::vector<std::string> g_calls;
void fake_rec(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
// The recorded calls whose text starts with prefix.
std::vector<std::string> fake_calls_of(const char *prefix);

// Answers of the fakes.
extern int g_sysdir_page;       // Check_SysDir_Page
extern int g_net_active;        // ks_net_active
extern int g_net_settings_on;   // ks_net_settings gives g_net_save/g_net_dir
extern _SAVE_W g_net_save;
extern SystemDir g_net_dir;
extern const char *g_net_banner_text;
extern int g_net_banner_calls;  // answered with the text before it gives null

void fake_set_program_dir(const std::string &dir);
// Back to the state of a fresh process: host statics of the bridge and the
// pages, the game globals the fakes and the bridge touch, the answers.
void fake_reset(void);
