// Decoding a zlib "pTEX" payload through the set-up's own path (inflation
// over the zlib heap of the work pool, then the byte-order swap) against
// zlib's own inflation with its default allocators into a plain buffer.
// Goal: the set-up path reaches at least 0.85 of zlib's throughput on each
// input. The ratios are printed after the runs.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <string.h>
#include <zlib.h>

#include <map>
#include <string>
#include <vector>

#include "fixtures/ks_fix_ppg.h"
#include "ks_zlib.h"
#include "ppg.h"

namespace {

struct input {
    std::string packed;
    size_t size;
};

// 256x256 pictures: 0x1555 (128 KiB decoded) and 0x8888 (256 KiB).
const input &picture(int bytes) {
    static std::map<int, input> cache;
    input &in = cache[bytes];
    if (in.packed.empty()) {
        std::string px = ks_fix_ppg_gradient(256, 256, bytes, bytes == 4 ? 50 : 12, 7);
        in.packed = ks_fix_zlib(px, 6);
        in.size = px.size();
    }
    return in;
}

alignas(64) uint8_t zheap[0x10000];

void BM_PpgDecode(benchmark::State &state) {
    int bytes = (int)state.range(0);
    const input &in = picture(bytes);
    zlib_Initialize(zheap, sizeof zheap);
    std::vector<uint8_t> out(in.size);
    for (auto _ : state) {
        s32 got = ppgDecompress(2, (void *)in.packed.data(), (s32)in.packed.size(), out.data(), (s32)in.size);
        if (got != (s32)in.size) state.SkipWithError("decode failed");
        ppgChangeDataEndian(out.data(), got, 0, bytes == 4, bytes, 0);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)in.size);
    state.counters["ratio_packed"] = (double)in.size / in.packed.size();
}

void BM_ZlibInflate(benchmark::State &state) {
    const input &in = picture((int)state.range(0));
    std::vector<uint8_t> out(in.size);
    for (auto _ : state) {
        z_stream zs;
        memset(&zs, 0, sizeof zs);
        zs.next_in = (Bytef *)in.packed.data();
        zs.avail_in = (uInt)in.packed.size();
        zs.next_out = out.data();
        zs.avail_out = (uInt)out.size();
        inflateInit(&zs);
        if (inflate(&zs, Z_FINISH) != Z_STREAM_END) state.SkipWithError("inflate failed");
        inflateEnd(&zs);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)in.size);
}

BENCHMARK(BM_PpgDecode)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZlibInflate)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

// Collects bytes per second by benchmark name to print the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> rate;
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &r : runs) {
            auto it = r.counters.find("bytes_per_second");
            if (it != r.counters.end()) rate[r.benchmark_name()] = it->second;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    for (const char *arg : {"2", "4"}) {
        std::string suffix = std::string("/") + arg;
        double ppg = rep.rate["BM_PpgDecode" + suffix], zl = rep.rate["BM_ZlibInflate" + suffix];
        if (ppg > 0 && zl > 0)
            printf("ppg/zlib %s-byte pixels: %.1f / %.1f MB/s = %.3f\n", arg, ppg / 1e6, zl / 1e6, ppg / zl);
    }
    benchmark::Shutdown();
    return 0;
}
