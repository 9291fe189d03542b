// AFS archives: the import's unpacking with its index, and the table the game
// reads at play time with positioned reads of every member.
#include <vector>

#include "fuzz_support.h"
#include "import/ks_afs_unpack.h"
#include "ks_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_clear();
    std::string afs = fuzz_file("KSEMBRXB.AFS", data, size);
    std::string out = fuzz_dir() + "/out", index = fuzz_dir() + "/index.txt";
    ks_afs_unpack(afs.c_str(), out.c_str(), index.c_str(), nullptr, nullptr, nullptr, nullptr, 0);
    if (ks_files_open_path(afs.c_str()) != 0) return 0;
    std::vector<uint8_t> buf(4096);
    for (int32_t n = 0; n < 64; n++) {
        int32_t start = 0, length = 0;
        if (ks_afs_member(n, &start, &length) != 0) break;
        ks_afs_pread(buf.data(), length < 4096 && length > 0 ? (uint32_t)length : 4096, (uint32_t)start);
    }
    ks_files_close_archive();
    return 0;
}
