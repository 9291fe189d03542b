// The switch-over marker a killed import leaves in the data folder: start-up
// reads it and finishes the switch-over it lists, over a staged archive and
// the archive in use.
#include "fuzz_support.h"
#include "import/ks_stage.h"

static const uint8_t k_archive[] = {'A', 'F', 'S', 0, 0, 0, 0, 0};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_clear();
    fuzz_file("data/.import-tmp/switch", data, size);
    fuzz_file("data/.import-tmp/stage/afs/KSEMBRXB.AFS", k_archive, sizeof k_archive);
    fuzz_file("data/afs/KSEMBRXB.AFS", k_archive, sizeof k_archive);
    const char *dir = fuzz_dir().c_str();
    char err[512];
    if (ks_stage_pending(dir)) ks_stage_recover(dir, err, sizeof err);
    return 0;
}
