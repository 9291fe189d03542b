// The section image as the game reads it: the table, then 32-byte windows
// read through the console addresses at and around every entry's start.
#include <string.h>

#include "fuzz_support.h"
#include "ks_retail.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_clear();
    std::string image = fuzz_file("image.bin", data, size);
    ks_retail_load_path(image.c_str());
    static const uint8_t own[64] = {0};
    volatile uint32_t sum = 0;
    for (size_t at = 12; ks_retail_image_ok() && at + 12 <= size && at < 12 + 12 * 64; at += 12) {
        uint32_t address, length;
        memcpy(&address, data + at, 4);
        memcpy(&length, data + at + 4, 4);
        for (uint32_t a : {address - 1, address, address + length - 16, address + length}) {
            const uint8_t *p = (const uint8_t *)xb_retail_or(own, a, 0);
            for (int i = 0; i < 32; i++) sum = sum + p[i];
        }
    }
    ks_retail_load_path("/nonexistent");  // drops the image again
    return 0;
}
