// ADX and AIX decoding: whole, and in two steps as the stream player does.
// libFuzzer hands the input over in a buffer of exactly its size.
#include <string.h>

#include <vector>

#include "ks_adx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    adx_pcm r;
    if (ks_adx_decode(data, size, &r, nullptr, 0) == 0) ks_adx_free(&r);
    if (ks_aix_decode(data, size, &r, nullptr, 0) == 0) ks_aix_free(&r);
    adx_decoder d;
    if (ks_adx_open(data, size, &d, nullptr, 0) != 0 || ks_adx_bound(&d, size) == 0) return 0;
    std::vector<int16_t> pcm((size_t)d.total * (size_t)d.channels);
    size_t half = size / 2;
    ks_adx_step(&d, data, half, 0, pcm.data(), -1);
    ks_adx_step(&d, data, size, 1, pcm.data(), -1);
    int32_t frames, loop, loop_start, loop_end;
    ks_adx_final(&d, &frames, &loop, &loop_start, &loop_end);
    return 0;
}
