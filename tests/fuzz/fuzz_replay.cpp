// Session recordings ("KSEI"): after the mark, one 128-byte frame of four pad
// records after another, each turned into the game's pad words as a replay
// does, with the port's thresholds (the game sets those, not the file).
#include <string.h>

#include "ks_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 4 || memcmp(data, "KSEI", 4) != 0) return 0;
    for (size_t at = 4; at + 4 * sizeof(pad_record) <= size; at += 4 * sizeof(pad_record)) {
        pad_record pads[4];
        memcpy(pads, data + at, sizeof pads);
        for (int p = 0; p < 4; p++) {
            TARPAD out;
            memset(&out, 0, sizeof out);
            ks_pad_convert(&out, &pads[p], ks_input_threshold(p));
        }
    }
    return 0;
}
