// Character data of a fighter: the load check, and for a set it lets through,
// the binding and every animation started and run for a while under the
// interpreter's guards, against the recording fakes of the interpreter tests.
// A set the check passes must never make the interpreter read or call outside
// it; a run-time guard stopping is the sound answer.
#include <string.h>

#include <vector>

#include "fighter/charset_fakes.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_STOPS_RETURN();
    cs_reset();
    static std::vector<u32> mem;  // static: a fatal stop jumps over this frame
    mem.assign(size / 4 + 1, 0);
    memcpy(mem.data(), data, size);
    memset(&char_set_extent[6], 0, sizeof char_set_extent[6]);
    CharDataFault f;
    if (!char_data_check(6, (const u8 *)mem.data(), size, &f)) return FUZZ_STOPS_DONE(), 0;
    char_data_bind(6, 0, (u8 *)mem.data());
    WORK *wk = cs_fighter(0);
    cs_fighter(1);
    for (s16 koc = 0; koc < 10; koc++) {
        u32 n = char_set_extent[6].count[ks_fix_cd_file_index(koc)];
        for (u32 a = 0; a < n && a < 64; a++) {
            u32 off = wk->char_table[koc][a] & ~3u;
            if (off < 8) continue;
            set_char_move_init(wk, koc, (s16)a);
            for (int i = 0; i < 16; i++) char_move(wk);
        }
    }
    FUZZ_STOPS_DONE();
    return 0;
}
