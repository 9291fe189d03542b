// Colour files: one file interpreted by the colour RAM's loader as the type
// and row the first bytes name (fighter and colour of the side from the next
// two), against the recording fakes of the colour tests. The file lies in a
// memory key rounded up as the game's loads round it; the rounding's slack is
// poisoned while the loader runs, so a read past the file's end shows.
#include <sanitizer/asan_interface.h>
#include <string.h>

#include <string>

#include "color/color_fakes.h"
#include "fuzz_support.h"
#include "ramcnt.h"
#include "sel_pl.h"

// The poisoned slack, made whole again before the next input (a fatal stop
// leaves the loader with it still poisoned).
static u8 *s_slack;
static size_t s_slack_size;

static void unpoison(void) {
    if (s_slack) ASAN_UNPOISON_MEMORY_REGION(s_slack, s_slack_size);
    s_slack = nullptr;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 5 || size > (1 << 20)) return 0;
    unpoison();
    FUZZ_STOPS_RETURN();
    color_reset();
    palCreateGhost();
    u8 type = data[0];
    u16 row = (u16)(data[1] | (data[2] & 1) << 8);
    s16 side = (s16)(data[2] >> 7);
    My_char[side] = (u8)(data[3] % 21);
    Player_Color[side] = (s8)(data[4] & 7);
    static std::string file;  // static: a fatal stop jumps over this frame
    file.assign((const char *)data + 5, size - 5);
    s16 key = key_with(file);
    s_slack = (u8 *)Get_ramcnt_address(key) + file.size();
    s_slack_size = ((file.size() + 2047) & ~(size_t)2047) + 2048 - file.size();
    ASAN_POISON_MEMORY_REGION(s_slack, s_slack_size);
    init_trans_color_ram(side, key, type, row);
    unpoison();
    FUZZ_STOPS_DONE();
    return 0;
}
