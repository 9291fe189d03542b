// The whole import from one file: image, zip or 7z, nested images, the
// executable's banks and image, the archive's unpacking and the manifest.
#include "fuzz_support.h"
#include "import/ks_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_clear();
    std::string source = fuzz_file("src/disc.bin", data, size);
    std::string inst = fuzz_dir() + "/inst";
    import_result r;
    ks_extract(source.c_str(), inst.c_str(), nullptr, nullptr, nullptr, &r);
    return 0;
}
