// Disc import throughput against plain cp of the same bytes, as a user runs
// it (GNU cp copies the disc image, which has holes, through 128 KiB reads
// and writes, and the saved archive inside the kernel, as the import
// copies): (a) opening a 2 GiB-archive disc image, finding the game archive
// and saving it; (b) unpacking the saved archive (its members copied on
// three threads, cp's one file on one). Goal: each reaches at
// least 0.90 of cp's bytes written per second.
// Needs about 8 GiB free next to the program; skips with a message otherwise.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "bench_disk.h"
#include "bench_probe.h"
#include "fixtures/ks_fix_afs.h"
#include "fixtures/ks_fix_disc.h"
#include "host/import/ks_afs_unpack.h"
#include "host/import/ks_xdvdfs.h"
#include "host/ks_sys.h"

// The suite's run: a 64 MiB archive, one round, without the unmeasured runs
// and the settling, which only make the times fair.
static const bool s_suite = ks_bench_suite_run();
static const uint64_t k_archive_bytes = s_suite ? (uint64_t)64 << 20 : (uint64_t)2 << 30;
static const int k_members = 1500;
static const int k_rounds = s_suite ? 1 : 3;


static uint64_t file_size(const std::string &path) {
    ks_sys_file_info info;
    return ks_sys_stat(path.c_str(), &info) == 0 ? info.size : 0;
}

// Outside the timing: everything written so far reaches the disc, the source
// is read through once (the virtual disc's host caches what was read, so the
// first reader of a freshly written file would otherwise pay alone), and the
// source's pages then leave this machine's cache so every run reads it from
// the disc.
static void settle(const std::string &source) {
    if (s_suite) return;
    sync();
    int fd = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    static char buf[1 << 20];
    while (read(fd, buf, sizeof buf) > 0) {
    }
    posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    close(fd);
}

static double run_cp(const std::string &from, const std::string &to) {
    std::string cmd = "cp '" + from + "' '" + to + "'";
    settle(from);
    double t0 = ks_bench_now_s();
    int r = system(cmd.c_str());
    double t = ks_bench_now_s() - t0;
    return r == 0 ? (double)file_size(to) / t : 0;
}

static double run_save(const std::string &image, const std::string &to) {
    char err[512];
    settle(image);
    double t0 = ks_bench_now_s();
    xdvdfs_image *img = ks_xdvdfs_open(image.c_str(), err, sizeof err);
    xdvdfs_file f;
    int r = img ? ks_xdvdfs_find(img, "XB_HostPC/KSEMBRXB.AFS", &f, err, sizeof err) : -1;
    if (r == 0) r = ks_xdvdfs_save(img, &f, to.c_str(), err, sizeof err);
    ks_xdvdfs_close(img);
    double t = ks_bench_now_s() - t0;
    if (r != 0) fprintf(stderr, "bench: save failed: %s\n", err);
    return r == 0 ? (double)file_size(to) / t : 0;
}

static uint64_t members_bytes(void) {
    uint64_t sum = 0;
    for (const auto &m : ks_fix_bench_afs(k_archive_bytes, k_members).members) sum += ks_fix_content_size(m.data);
    return sum;
}

static double run_unpack(const std::string &afs, const std::string &dir, uint64_t written) {
    char err[512];
    uint32_t count = 0;
    settle(afs);
    double t0 = ks_bench_now_s();
    int r = ks_afs_unpack(afs.c_str(), (dir + "/files").c_str(), (dir + "/index").c_str(), nullptr, nullptr, &count,
                          err, sizeof err);
    double t = ks_bench_now_s() - t0;
    if (r != 0) fprintf(stderr, "bench: unpack failed: %s\n", err);
    return r == 0 ? (double)written / t : 0;
}

static double median_of_rounds(const double *v) { return ks_bench_quantile(std::vector<double>(v, v + k_rounds), 0.5); }

// A run that failed measured nothing: its 0 would read as a figure.
static bool every_run_measured(const double *v) {
    for (int i = 0; i < k_rounds; i++)
        if (v[i] <= 0) return false;
    return true;
}

static void BM_ImportAgainstCp(benchmark::State &state) {
    std::string work = ks_bench_disc_work(state, "bench_import_work", k_archive_bytes, k_members);
    if (work.empty()) return;
    std::string image = work + "/disc.iso", saved = work + "/KSEMBRXB.AFS", copy = work + "/copy";
    std::string unpacked = work + "/unpacked";
    uint64_t written = members_bytes();
    double save[3], cp_image[3], unpack[3], cp_afs[3];
    for (auto _ : state) {
        for (int round = 0; round < k_rounds; round++) {
            // Each measured pair follows an unmeasured run of our own: on this
            // disc the first large write after other large writes and removals
            // runs at a fraction of the speed of the next one, which would
            // otherwise always fall on whichever of the pair runs first.
            unlink(saved.c_str());  // truncating a copy is not part of the work
            if (!s_suite) run_save(image, saved);
            unlink(saved.c_str());
            save[round] = run_save(image, saved);
            cp_image[round] = run_cp(image, copy);
            unlink(copy.c_str());
            system(("rm -rf '" + unpacked + "'").c_str());
            if (!s_suite) run_unpack(saved, unpacked, written);  // unmeasured, as above
            system(("rm -rf '" + unpacked + "'").c_str());
            unpack[round] = run_unpack(saved, unpacked, written);
            system(("rm -rf '" + unpacked + "'").c_str());
            cp_afs[round] = run_cp(saved, copy);
            unlink(copy.c_str());
            fprintf(stderr, "bench: round %d: save %.0f, cp image %.0f, unpack %.0f, cp archive %.0f MB/s\n", round,
                    save[round] / 1e6, cp_image[round] / 1e6, unpack[round] / 1e6, cp_afs[round] / 1e6);
        }
    }
    if (!every_run_measured(save) || !every_run_measured(cp_image) || !every_run_measured(unpack) ||
        !every_run_measured(cp_afs))
        state.SkipWithError("a run failed");
    double s = median_of_rounds(save), ci = median_of_rounds(cp_image);
    double u = median_of_rounds(unpack), ca = median_of_rounds(cp_afs);
    state.counters["save_MBps"] = s / 1e6;
    state.counters["cp_image_MBps"] = ci / 1e6;
    state.counters["save_ratio"] = ci > 0 ? s / ci : 0;
    state.counters["unpack_MBps"] = u / 1e6;
    state.counters["cp_afs_MBps"] = ca / 1e6;
    state.counters["unpack_ratio"] = ca > 0 ? u / ca : 0;
    system(("rm -rf '" + work + "'").c_str());
}
BENCHMARK(BM_ImportAgainstCp)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
