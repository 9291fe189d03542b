// Recording fakes of the neighbours of the round-flow modules (round
// management, slow motion, grades, combo window, vibration): a log of the
// calls they make and scripted answers.
#pragma once
#include <string>
#include <vector>

#include "types.h"

// Every recorded call, in order, as "name arg arg".
extern std::vector<std::string> g_sa_calls;
// Calls whose log line starts with prefix.
std::vector<std::string> sa_calls_with(const char *prefix);

// Scripted answers.
extern s32 g_sa_menu_task;   // Check_Menu_Task
extern s16 g_sa_cpu_level;   // Setup_Lv10
extern s32 g_sa_normal_attack; // check_normal_attack
extern s16 g_sa_combo_goes_on[2]; // check_combo_end by side

extern s32 g_sa_button;        // a held button ends button-cut waits
extern s32 g_sa_wipe_frames;   // Switch_Screen answers 1 on this call after an init
extern s32 g_sa_fail_84;       // effect_84_init fails this many times
extern s32 g_sa_fail_b2;       // effect_B2_init fails this many times
extern s32 g_sa_fail_35;       // effect_35_init fails this many times
extern s16 g_sa_bcounter;      // the car-bonus counter bcounter_down counts
extern s32 g_sa_extra_setting; // what Check_Extra_Setting answers

// Resets the log, the answers and every game global the fakes define.
void sa_fakes_reset(void);
// Makes host port `port` report a gamepad with motors.
void sa_pad_present(s32 port, s32 present);
// A pad record that still names a gamepad whose connection is gone.
void sa_pad_disconnected(s32 port);
