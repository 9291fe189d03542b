// XACT wave banks: the header, the name and every entry's decode.
#include "ks_xwb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    int32_t count = 0;
    if (ks_xwb_count(data, size, &count, nullptr, 0) != 0) return 0;
    char name[17];
    ks_xwb_name(data, size, name);
    for (int32_t n = 0; n <= count && n < 64; n++) {
        wave_entry e;
        if (ks_xwb_entry(data, size, n, &e, nullptr, 0) == 0) ks_wave_free(&e);
    }
    return 0;
}
