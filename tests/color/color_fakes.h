// Recording fakes of the colour RAM's neighbours: the file layer serving
// archive members from memory, the sound-bank and sound-event calls, the
// palette upload of the 2D layer, the log line and the stops. The memory
// keys, the PPG palette set-up and the renderer's palette storage are real.
#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "color_ram.h"
#include "Source/PS2/mseDataFiles/mseDataFiles.h"

// One line per call in call order ("fsOpen 82", "xb_PurgeListEntry 2", ...).
extern std::vector<std::string> g_calls;
// Archive members by number.
extern std::map<unsigned, std::string> g_members;
// fsCheckFileReaded answers in turn, then 1 (done).
extern std::deque<s32> g_read_status;
extern int g_open_fails;
extern int g_command_busy;
// What load_it_use_any_key answers instead of loading, when not 0.
extern s16 g_any_key_answer;
// What xb_GetColorRamEntry answers per list entry.
extern s32 g_list_entry[3];
// The sound-event tables the fake mseTSBDataTable hands out.
extern const SoundEvent g_tsb[21];

// Every fake, the memory keys over a fresh heap, the PPG heap, the renderer
// palette table and the colour state back to their start.
void color_reset(void);
std::vector<std::string> calls_of(const char *prefix);
// A key holding bytes as a loaded file (kind 9).
s16 key_with(const std::string &bytes, u8 kokey = 9);
int keys_in_use(void);
// The 256 colours of a ghost palette.
std::vector<u32> ghost_qtx(s32 i);
std::vector<u32> ghost_dc(s32 i);
// The 64 ghost colours expected from a ColorRAM-format row.
std::vector<u32> converted(const u16 *row);
// Runs fn in a child process: its exit status and standard error.
struct stop_result {
    int status;
    std::string err;
};
stop_result run_stopping(void (*fn)(void));
