// Zip and 7z archives through libarchive: the listing with its name checks and
// the export of every member under small caps.
#include <stdio.h>

#include "fuzz_support.h"
#include "import/ks_archive.h"

static int map_all(const char *name, int folder, char *target, size_t size, void *user) {
    int *n = (int *)user;
    if (folder || *n >= 16) return 0;
    return snprintf(target, size, "%s/out/%d", fuzz_dir().c_str(), (*n)++) < (int)size ? 1 : -1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_clear();
    std::string path = fuzz_file("disc.zip", data, size);
    if (ks_archive_visit(path.c_str(), nullptr, nullptr, nullptr, 0) != 0) return 0;
    std::string out = fuzz_dir() + "/out";
    ks_mkdir_p(out.c_str(), nullptr, 0);
    int n = 0;
    const ks_archive_caps caps = {1 << 20, 4 << 20, 16};
    ks_archive_export_capped(path.c_str(), map_all, &n, nullptr, nullptr, nullptr, &caps, nullptr, 0);
    return 0;
}
