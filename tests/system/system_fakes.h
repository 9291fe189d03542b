// Recording fakes of everything the system start-up and frame entry call.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

// The calls so far, in order, with their arguments ("name" or "name a b").
extern std::vector<std::string> g_calls;
// Addresses handed to the block users of the work pool.
extern void *g_chip_block, *g_ppg_block, *g_ramcnt_block;
extern int32_t g_ppg_size, g_ramcnt_size;
// Country when ks_language_init was called.
extern int g_country_at_language;
// Run inside the fake task loop (for CPU_Rec set during the frame).
extern void (*g_in_task_loop)(void);
