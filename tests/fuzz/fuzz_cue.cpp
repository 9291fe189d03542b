// Sound banks ("SDBK") with the cue engine: the bank is the system bank of a
// data folder whose other twenty are empty; its cues are started over a small
// wave bank named "sysA" and the engine runs for a second of frames, without
// an audio device (the engine keeps the same bookkeeping).
#include <stdlib.h>
#include <string.h>

#include "color_ram.h"
#include "fixtures/fx_sdbk.h"
#include "fixtures/fx_sound.h"
#include "fuzz_support.h"
#include "ks_frame.h"
#include "ks_sdbk.h"
#include "ks_se.h"

static fx_bytes wave_bank(void) {
    fx_wbnd_format w;
    memset(w.name, 0, sizeof w.name);
    memcpy(w.name, "sysA", 4);
    fx_wave shortest, looped;
    shortest.data.assign(64, 0);
    looped.rate = 44100;
    looped.data.assign(4096, 0);
    looped.loop_start = 1024;
    looped.loop_length = 2048;
    w.waves = {shortest, looped};
    return fx_wbnd(w);
}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    setenv("ALSOFT_DRIVERS", "none", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const fx_bytes s_waves = wave_bank();
    FUZZ_STOPS_RETURN();
    fuzz_clear();
    static std::vector<fx_sdbk_bytes> banks(21, fx_sdbk_empty());  // static: a fatal stop jumps over this frame
    banks[0].assign(data, data + size);
    fx_sdbk_write_folder(fuzz_dir(), banks);
    ks_se_shutdown();
    ks_sdbk_unload_all();
    ks_se_init(fuzz_dir().c_str());
    memset(D_007C5CE0, 0, sizeof D_007C5CE0);
    memcpy(D_007C5CE0, s_waves.data(), s_waves.size());
    xb_SetColorRamEntry(nullptr, 0, 0, 0);
    const sound_bank *bank = ks_sdbk_bank(0);
    uint32_t cues = bank ? bank->cue_count : 0;
    for (uint32_t cue = 0; cue < cues && cue < 8; cue++)
        xb_TsbQueueRequest(0, (uint16_t)cue, (uint8_t)(cue % 3), 1, (int32_t)cue * 16 - 64);
    for (int f = 0; f < 60; f++) {
        ks_port_frame++;
        ks_se_frame();
    }
    FUZZ_STOPS_DONE();
    return 0;
}
