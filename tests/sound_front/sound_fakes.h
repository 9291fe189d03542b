// Recording fakes of everything the sound front end calls. Every call that
// changes something is recorded as one line of text, in order.
#pragma once
#include <string>
#include <vector>

#include "types.h"

struct sound_fake {
    std::vector<std::string> calls;
    std::vector<std::string> runs;  // ks_sound_segment_run: "first last loop", host-only, kept apart
    s32 adx_stat;       // what ADXT_GetStat answers
    s32 adx_paused;     // set by ADXT_Pause, read by ADXT_GetStatPause
    s32 aix_stat;
    s32 num_files;      // ADXT_GetNumFiles; ADXT_EntryAfs adds one
    s32 no_aix_buffer;  // XPhysicalAlloc gives null
    s32 load_fails;     // load_it_use_any_key gives 0 this many times first
    s16 load_key;
    u32 key_size;
    s16 centre;         // get_center_position
    s32 vosk;           // vosk_appear_check
};
extern sound_fake fake;

// Clears the record and the game's sound state to a fresh start.
void fake_reset(void);
// The recorded lines that begin with prefix.
std::vector<std::string> fake_calls_of(const char *prefix);
