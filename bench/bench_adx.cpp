// ADX decoding throughput against a plain copy of the same PCM.
// Goal: decoding reaches at least 1/25 of the memcpy sample rate.
#include <benchmark/benchmark.h>
#include <string.h>

#include "fixtures/fx_sound.h"
#include "ks_adx.h"

// Times decoding an encoded stream and copying a buffer with the same number of samples. Both
// loops count frames times two channels, 5,760,000 items an iteration, so their item rates compare
// directly.
static const uint32_t k_frames = 48000 * 60;  // one minute of 48 kHz stereo

static const fx_bytes &minute_stream(void) {
    static fx_bytes stream;
    // The static stream is encoded on the first call only, and the caller fetches it before its
    // timed loop.
    if (stream.empty()) {
        fx_adx_format s;
        s.channels = 2;
        s.rate = 48000;
        std::vector<int16_t> sig = fx_signal(k_frames, 2, 441, 16000);
        stream = fx_adx_encode(s, sig.data(), k_frames);
    }
    return stream;
}

static void BM_AdxDecode(benchmark::State &state) {
    const fx_bytes &b = minute_stream();
    for (auto _ : state) {
        adx_pcm r;
        if (ks_adx_decode(b.data(), b.size(), &r, nullptr, 0) != 0) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(r.pcm);
        // Each iteration releases its own decoded samples, so the measured time includes the free.
        ks_adx_free(&r);
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)k_frames * 2);
}
BENCHMARK(BM_AdxDecode)->Unit(benchmark::kMillisecond);

static void BM_PcmMemcpy(benchmark::State &state) {
    std::vector<int16_t> src((size_t)k_frames * 2, 1), dst((size_t)k_frames * 2, 2);
    for (auto _ : state) {
        memcpy(dst.data(), src.data(), src.size() * sizeof(int16_t));
        // Makes the compiler treat the copied bytes as observed, so it can't drop the memcpy.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)k_frames * 2);
}
BENCHMARK(BM_PcmMemcpy)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
