// Hash lists of the sync test ("KSES"): loaded from the file the switch names,
// then compared frame by frame with this machine's hashes. The list is read
// once per process, so the module's source is built into this harness, which
// puts its statics back to an unread list before every input.
#include <stdlib.h>

#include "fuzz_support.h"
#include "net/ks_sync.cpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_clear();
    std::string list = fuzz_file("hashes.kses", data, size);
    setenv("KS_SYNC_TEST", list.c_str(), 1);
    setenv("KS_HEADLESS", "1", 1);
    free(s_hashes);
    s_hashes = nullptr;
    s_test_state = SYNC_UNREAD;
    s_first = s_count = s_matched = 0;
    if (!ks_sync_testing()) return 0;
    uint32_t frames[] = {0, s_first, s_first + 1, s_first + s_count - 1, s_first + s_count, 0xFFFFFFFFu};
    for (uint32_t f : frames) {
        ks_port_frame = f;
        ks_sync_frame();
    }
    return 0;
}
