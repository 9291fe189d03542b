// What durability costs the whole import: ks_extract of a disc image whose
// game archive is 2 GiB in about 1,500 members, as the command line runs it,
// (a) as it is, every staged file, folder and rename flushed in order, against
// (b) the same import with its flushes turned into no-ops followed by sync(2),
// which makes it as durable. Wall time of each, nine rounds (after one
// unmeasured run), the two alternating and swapping places every round;
// medians of both and of the rounds' ratios reported, the time (a) spent in
// its flushes, and the medians of each after its staging (its switch-over,
// and (b)'s sync). Goal: (a) takes at most 1.1 times (b).
// Needs four times the archive free beside the program; skips with a
// message otherwise.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "bench_disk.h"
#include "bench_probe.h"
#include "fixtures/ks_fix_disc.h"
#include "host/import/ks_import.h"
#include "host/import/ks_stage.h"
#include "host/ks_sys.h"

// The suite's run: a 64 MiB archive, one round, without the unmeasured run
// and the settling, which only make the times fair.
static const bool s_suite = ks_bench_suite_run();
static const uint64_t k_archive_bytes = s_suite ? (uint64_t)64 << 20 : (uint64_t)2 << 30;
static const int k_members = 1500;
static const int k_rounds = s_suite ? 1 : 9;



static void settle(const std::string &source) {
    if (!s_suite) ks_bench_settle(source);
}

// When the switch-over began (its first flush, kept or a no-op): the run's
// unpacking and staging lie before it, the same work in both.
static double s_switch_at;
static void note_switch_start(void) {
    if (s_switch_at == 0) s_switch_at = ks_bench_now_s();
}
static int no_flush(const char *) {
    note_switch_start();
    return 0;
}
static const ks_stage_calls k_without_flushes = {ks_sys_open_write_trunc, no_flush, no_flush, no_flush, ks_sys_rename};

// The platform layer's flushes, timed as wall time: the files are flushed on
// several threads at once, so a sum of each call's time would count the
// same seconds more than once. Each figure is the time during which at least
// one flush (of all, or of that kind) was running.
struct flush_clock {
    int running = 0;
    double since = 0, total = 0;
    void start(double now) {
        if (running++ == 0) since = now;
    }
    void stop(double now) {
        if (--running == 0) total += now - since;
    }
};
static std::mutex s_flush_lock;
static flush_clock s_all, s_kind[3];
static int s_kind_n[3];
static double s_import_s;  // the last run's ks_extract alone
static double s_staged_s;  // and of that, until its switch-over began
static int timed(int (*fn)(const char *), int kind, const char *path) {
    {
        std::lock_guard<std::mutex> hold(s_flush_lock);
        note_switch_start();
        double now = ks_bench_now_s();
        s_all.start(now);
        s_kind[kind].start(now);
        s_kind_n[kind]++;
    }
    int r = fn(path);
    std::lock_guard<std::mutex> hold(s_flush_lock);
    double now = ks_bench_now_s();
    s_all.stop(now);
    s_kind[kind].stop(now);
    return r;
}
static int timed_volume(const char *p) { return timed(ks_sys_flush_volume, 0, p); }
static int timed_file(const char *p) { return timed(ks_sys_flush_file, 1, p); }
static int timed_dir(const char *p) { return timed(ks_sys_flush_dir, 2, p); }
static const ks_stage_calls k_timed_flushes = {ks_sys_open_write_trunc, timed_volume, timed_file, timed_dir,
                                               ks_sys_rename};

// Seconds for one import into a fresh folder; with durable 0 the flushes are
// left out and sync(2) follows. -1 when it failed.
static double run_import(const std::string &image, const std::string &inst, int durable) {
    import_result res;
    settle(image);
    if (durable) {
        s_all = flush_clock();
        for (int k = 0; k < 3; k++) s_kind[k] = flush_clock(), s_kind_n[k] = 0;
    }
    ks_stage_use_calls(durable ? &k_timed_flushes : &k_without_flushes);
    s_switch_at = 0;
    double t0 = ks_bench_now_s();
    int r = ks_extract(image.c_str(), inst.c_str(), nullptr, nullptr, nullptr, &res);
    s_import_s = ks_bench_now_s() - t0;
    s_staged_s = s_switch_at > 0 ? s_switch_at - t0 : 0;
    if (!durable) sync();
    double t = ks_bench_now_s() - t0;
    ks_stage_use_calls(nullptr);
    if (r != 0) fprintf(stderr, "bench: extract failed: %s\n", res.error);
    int ready = ks_data_ready(inst.c_str());
    ks_bench_remove_path(inst);
    return r == 0 && ready ? t : -1;
}

static double median(const std::vector<double> &v) { return ks_bench_quantile(v, 0.5); }

static void BM_DurableImportAgainstImportThenSync(benchmark::State &state) {
    std::string work = ks_bench_disc_work(state, "bench_durable_work", k_archive_bytes, k_members);
    if (work.empty()) return;
    std::string image = work + "/disc.iso", inst = work + "/inst";
    const int rounds = k_rounds;
    std::vector<double> flushed(rounds), synced(rounds), ratio(rounds), in_flushes(rounds);
    // Each run after its staging: what durability costs, without the
    // staging's reads of the image, whose time varies most from run to run.
    std::vector<double> flushed_after(rounds), synced_after(rounds);
    for (auto _ : state) {
        // Unmeasured first: on this disc the first large write after other
        // large writes and removals runs slower, whichever program does it.
        if (!s_suite) run_import(image, inst, 0);
        for (int round = 0; round < rounds; round++) {
            double unsynced = 0, staged_flushed = 0, staged_synced = 0;
            for (int turn = 0; turn < 2; turn++) {
                if ((turn == 0) == (round % 2 == 0)) {
                    flushed[round] = run_import(image, inst, 1);
                    in_flushes[round] = s_all.total;
                    staged_flushed = s_staged_s;
                } else {
                    synced[round] = run_import(image, inst, 0);
                    unsynced = s_import_s;
                    staged_synced = s_staged_s;
                }
            }
            ratio[round] = synced[round] > 0 ? flushed[round] / synced[round] : 0;
            flushed_after[round] = flushed[round] - staged_flushed;
            synced_after[round] = synced[round] - staged_synced;
            fprintf(stderr,
                    "bench: round %d: flushed %.2f s (staged by %.2f s; %.2f s in flushes: %d of the volume %.2f s, %d "
                    "files %.2f s, %d folders %.2f s), import then sync %.2f s (staged by %.2f s, the import %.2f s) "
                    "(%.3f)\n",
                    round, flushed[round], staged_flushed, in_flushes[round], s_kind_n[0], s_kind[0].total, s_kind_n[1],
                    s_kind[1].total, s_kind_n[2], s_kind[2].total, synced[round], staged_synced, unsynced,
                    ratio[round]);
        }
    }
    // A run that failed measured nothing: its -1 would read as a figure.
    if (*std::min_element(flushed.begin(), flushed.end()) <= 0 || *std::min_element(synced.begin(), synced.end()) <= 0)
        state.SkipWithError("a run failed");
    state.counters["flushed_s"] = median(flushed);
    state.counters["in_flushes_s"] = median(in_flushes);
    state.counters["import_then_sync_s"] = median(synced);
    state.counters["ratio_of_medians"] = median(synced) > 0 ? median(flushed) / median(synced) : 0;
    state.counters["median_ratio"] = median(ratio);
    state.counters["flushed_after_staging_s"] = median(flushed_after);
    state.counters["synced_after_staging_s"] = median(synced_after);
    ks_bench_remove_path(work);
}
BENCHMARK(BM_DurableImportAgainstImportThenSync)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
