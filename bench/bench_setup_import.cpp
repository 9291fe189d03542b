// The whole import against cp: (a) ks_extract of a disc image whose game
// archive is 2 GiB in about 1,500 members, as the command line runs it, and
// (b) the setup screen importing the same image on the worker pool with
// recorders in place of the window and its presentation. The import copies
// the archive once and reads it again to unpack it, so the baseline is two
// copies: the image to c1, then c1 to c2. Throughput is bytes written per
// second of wall time; three rounds alternate with the baseline, medians
// are reported; cp is plain cp as a user runs it (GNU cp copies a file
// with holes, as the disc image and so c1 are, through 128 KiB reads and
// writes, and one without holes inside the kernel, as the import copies).
// Goals: (a) and (b) each at least 0.90 of cp; during (b) the
// screen presents at least every 100 ms, drawing "READING XBOX DATA" while
// the archive is copied and then member names in unpack order.
// Needs about 8 GiB free beside the program; skips with a message otherwise.
#include <benchmark/benchmark.h>
#include <SDL3/SDL.h>
#include <fcntl.h>
#include <ftw.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench_disk.h"
#include "bench_probe.h"
#include "fixtures/ks_fix_disc.h"
#include "host/import/ks_import.h"
#include "host/import/ks_setup.h"
#include "host/ks_sys.h"
#include "import/ks_ui_read.h"

// The suite's run: a 64 MiB archive, one round, without the unmeasured runs
// and the settling, which only make the times fair.
static const bool s_suite = ks_bench_suite_run();
static const uint64_t k_archive_bytes = s_suite ? (uint64_t)64 << 20 : (uint64_t)2 << 30;
static const int k_members = 1500;
static const int k_rounds = s_suite ? 1 : 3;


static uint64_t s_tree_bytes;
static int add_size(const char *, const struct stat *st, int flag, struct FTW *) {
    if (flag == FTW_F) s_tree_bytes += (uint64_t)st->st_size;
    return 0;
}
static uint64_t tree_bytes(const std::string &dir) {
    s_tree_bytes = 0;
    nftw(dir.c_str(), add_size, 16, FTW_PHYS);
    return s_tree_bytes;
}


static void settle(const std::string &source) {
    if (!s_suite) ks_bench_settle(source);
}

static double run_cp_twice(const std::string &image, const std::string &c1, const std::string &c2) {
    settle(image);
    double t0 = ks_bench_now_s();
    int r = system(("cp '" + image + "' '" + c1 + "'").c_str());
    if (r == 0) r = system(("cp '" + c1 + "' '" + c2 + "'").c_str());
    double t = ks_bench_now_s() - t0;
    double bytes = (double)(tree_bytes(c1) + tree_bytes(c2));
    ks_bench_remove_path(c1);
    ks_bench_remove_path(c2);
    return r == 0 ? bytes / t : 0;
}

static double run_extract(const std::string &image, const std::string &inst) {
    import_result res;
    settle(image);
    double t0 = ks_bench_now_s();
    int r = ks_extract(image.c_str(), inst.c_str(), nullptr, nullptr, nullptr, &res);
    double t = ks_bench_now_s() - t0;
    if (r != 0) fprintf(stderr, "bench: extract failed: %s\n", res.error);
    int ready = ks_data_ready(inst.c_str());
    double bytes = (double)tree_bytes(inst + "/data");
    ks_bench_remove_path(inst);
    return r == 0 && ready ? bytes / t : 0;
}

// What the screen presented during one run.
struct screen_record {
    std::vector<double> times;
    std::vector<std::string> statuses;
};
static screen_record *s_record;
static int s_window_token;

static SDL_Window *fake_window(void) { return (SDL_Window *)&s_window_token; }
static void record_present(const canvas *c) {
    s_record->times.push_back(ks_bench_now_s());
    std::string status = ks_ui_read_line(c, 430, 220, 120, 120);
    if (s_record->statuses.empty() || s_record->statuses.back() != status) s_record->statuses.push_back(status);
}

static double run_screen(const std::string &image, const std::string &inst, screen_record *rec) {
    s_record = rec;
    setenv("KS_SETUP_SOURCE", image.c_str(), 1);
    settle(image);
    double t0 = ks_bench_now_s();
    int r = ks_setup_run(inst.c_str());
    double t = ks_bench_now_s() - t0;
    unsetenv("KS_SETUP_SOURCE");
    double bytes = (double)tree_bytes(inst + "/data");
    ks_bench_remove_path(inst);
    if (r != 0) fprintf(stderr, "bench: the screen's import failed\n");
    return r == 0 ? bytes / t : 0;
}

static double longest_gap_ms(const screen_record &rec) {
    double gap = 0;
    for (size_t i = 1; i < rec.times.size(); i++) gap = std::max(gap, rec.times[i] - rec.times[i - 1]);
    return gap * 1000;
}

// "READING XBOX DATA", then at most the archive's name, then member names in
// unpack order, as written (the members are named m0000.bin upwards; the
// screen draws lower case).
static int statuses_in_order(const screen_record &rec) {
    if (rec.statuses.empty() || rec.statuses[0] != "READING XBOX DATA") return 0;
    std::string last;
    for (size_t i = 1; i < rec.statuses.size(); i++) {
        const std::string &s = rec.statuses[i];
        if (s == "READING KSEMBRXB.AFS" && i == 1) continue;
        if (s.rfind("READING m", 0) != 0 || s <= last) return 0;
        last = s;
    }
    return 1;
}

static double median_of_rounds(const double *v) { return ks_bench_quantile(std::vector<double>(v, v + k_rounds), 0.5); }

// A run that failed measured nothing: its 0 would read as a figure.
static bool every_run_measured(const double *v) {
    for (int i = 0; i < k_rounds; i++)
        if (v[i] <= 0) return false;
    return true;
}

static void BM_SetupImportAgainstCp(benchmark::State &state) {
    std::string work = ks_bench_disc_work(state, "bench_setup_work", k_archive_bytes, k_members);
    if (work.empty()) return;
    std::string image = work + "/disc.iso", inst = work + "/inst", c1 = work + "/c1", c2 = work + "/c2";
    SDL_Init(SDL_INIT_EVENTS);
    ks_setup_calls calls = {fake_window, record_present, nullptr};
    ks_setup_use_calls(&calls);
    double cp[3], ext[3], scr[3], gap[3], presents[3], drawn[3];
    int ordered = 1;
    for (auto _ : state) {
        for (int round = 0; round < k_rounds; round++) {
            // Each measured run follows the same run unmeasured: on this disc the
            // first large write after other large writes and removals runs at a
            // fraction of the speed of the next one, whichever program does it.
            if (!s_suite) run_cp_twice(image, c1, c2);
            cp[round] = run_cp_twice(image, c1, c2);
            if (!s_suite) run_extract(image, inst);
            ext[round] = run_extract(image, inst);
            screen_record rec, warm;
            if (!s_suite) run_screen(image, inst, &warm);
            scr[round] = run_screen(image, inst, &rec);
            gap[round] = longest_gap_ms(rec);
            presents[round] = (double)rec.times.size();
            drawn[round] = (double)rec.statuses.size();
            if (!statuses_in_order(rec)) ordered = 0;
            fprintf(stderr,
                    "bench: round %d: cp %.0f, extract %.0f, screen %.0f MB/s; %d presents, longest gap %.1f ms, "
                    "%d statuses drawn\n",
                    round, cp[round] / 1e6, ext[round] / 1e6, scr[round] / 1e6, (int)presents[round], gap[round],
                    (int)drawn[round]);
        }
    }
    if (!every_run_measured(cp) || !every_run_measured(ext) || !every_run_measured(scr)) state.SkipWithError("a run failed");
    double c = median_of_rounds(cp), e = median_of_rounds(ext), s = median_of_rounds(scr);
    state.counters["cp_MBps"] = c / 1e6;
    state.counters["extract_MBps"] = e / 1e6;
    state.counters["screen_MBps"] = s / 1e6;
    state.counters["extract_ratio"] = c > 0 ? e / c : 0;
    state.counters["screen_ratio"] = c > 0 ? s / c : 0;
    state.counters["presents"] = median_of_rounds(presents);
    state.counters["longest_gap_ms"] = *std::max_element(gap, gap + k_rounds);
    state.counters["statuses_drawn"] = median_of_rounds(drawn);
    state.counters["statuses_in_order"] = ordered;
    ks_setup_use_calls(nullptr);
    ks_bench_remove_path(work);
}
BENCHMARK(BM_SetupImportAgainstCp)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
