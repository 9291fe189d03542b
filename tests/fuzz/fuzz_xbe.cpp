// The console executable: the twenty-one sound banks and the section image
// cut out of it, and the image read back as the game reads it.
#include "fuzz_support.h"
#include "import/ks_xbe.h"
#include "ks_retail.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_clear();
    std::string xbe = fuzz_file("ksembr.xbe", data, size);
    std::string banks = fuzz_dir() + "/sdbk", image = fuzz_dir() + "/image.bin";
    ks_xbe_sound_banks(xbe.c_str(), banks.c_str(), nullptr, 0);
    if (ks_xbe_image(xbe.c_str(), image.c_str(), nullptr, 0) == 0) {
        ks_retail_load_path(image.c_str());
        ks_retail_load_path("/nonexistent");  // drops the image again
    }
    return 0;
}
