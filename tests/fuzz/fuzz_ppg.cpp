// PPG containers: texture chunks through all three set-up stages, palette
// chunks, compressed chunks, and the quad writers over what was set up,
// against the recording fakes of the frame list, render state and quad
// submission the PPG tests use. The container is an exact-size copy of the
// input (the set-up swaps bytes in place).
#include <string.h>

#include <vector>

#include "fuzz_support.h"
#include "ppg.h"
#include "ppg/ppg_fakes.h"

static void quads(PPGDataList *list, s32 tix) {
    PPGVertex v[4];
    memset(v, 0, sizeof v);
    const f32 x[4] = {0, 64, 0, 64}, y[4] = {0, 0, 48, 48};
    for (int i = 0; i < 4; i++) v[i].v = {x[i] + 100, y[i] + 100, 0.5f};
    for (s32 flip = 0; flip < 2; flip++) ppgWriteQuadUseTrans(v, 0xFFFFFFFF, list, tix, 0, flip, 1);
    ppgWriteQuadWithST_B(v, 0xFFFFFFFF, list, tix, 0);
    ppgSetupCurrentDataList(list);
    ppgSetupCurrentPaletteNumber(NULL, 0);
    ppgWriteQuadWithST_A(v, 0xFFFFFFFF);
    ppgSetupCurrentDataList(NULL);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static Texture tex;
    static Palette pal;
    FUZZ_STOPS_RETURN();
    fakes_reset();
    memset(&tex, 0, sizeof tex);
    memset(&pal, 0, sizeof pal);
    // Static, like everything a fatal stop may jump over; each a fresh
    // exact-size copy.
    static std::vector<uint8_t> box, palbox, cmpbox, out(4096);
    box = std::vector<uint8_t>(data, data + size);
    palbox = std::vector<uint8_t>(data, data + size);
    cmpbox = std::vector<uint8_t>(data, data + size);
    PPGDataList list = {&tex, &pal};
    if (ppgSetupTexChunk_1st(&tex, box.data(), (s32)size, 10, 4, 0, 0) == 1) {
        for (s32 ix = 10; ix < 14; ix++) ppgSetupTexChunk_2nd(&tex, ix);
        for (s32 ix = 10; ix < 14; ix++) ppgSetupTexChunk_3rd(&tex, ix, 1);
    }
    ppgSetupPalChunk(&pal, palbox.data(), (s32)size, 0, 0, 0);
    for (s32 ix = 9; ix < 15; ix++) quads(&list, ix);
    for (s32 n = 0; n < 3; n++) ppgSetupCmpChunk(cmpbox.data(), (s32)size, n, out.data(), (s32)out.size());
    FUZZ_STOPS_DONE();
    return 0;
}
