// What the import benchmarks share: a wall clock, removing a run's folders,
// and settling the disk between timed runs.
#pragma once
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/statvfs.h>
#include <time.h>
#include <unistd.h>

#include <string>

#include "fixtures/ks_fix_disc.h"
#include "host/ks_sys.h"

inline double ks_bench_now_s(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

// The paths are the benchmark's own, under its build folder.
inline void ks_bench_remove_path(const std::string &path) { system(("rm -rf '" + path + "'").c_str()); }

// Outside the timing: earlier writes reach the disc, and the source's pages
// leave the cache so every run reads it from the disc.
inline void ks_bench_settle(const std::string &source) {
    sync();
    sleep(2);
    sync();
    int fd = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        close(fd);
    }
}

// A fresh work folder `name` beside the program holding the benchmark's disc
// image (work + "/disc.iso"), or "" after failing the case: the folder needs
// four times the archive free.
inline std::string ks_bench_disc_work(benchmark::State &state, const char *name, uint64_t archive_bytes,
                                      int members) {
    char exe[4096];
    std::string base = ks_sys_exe_path(exe, sizeof exe) == 0 ? std::string(exe) : std::string("./x");
    std::string work = base.substr(0, base.rfind('/')) + "/" + name;
    ks_bench_remove_path(work);
    system(("mkdir -p '" + work + "'").c_str());
    struct statvfs vfs;
    if (statvfs(work.c_str(), &vfs) != 0 || (uint64_t)vfs.f_bavail * vfs.f_frsize < 4 * archive_bytes) {
        state.SkipWithError("needs four times the archive free beside the program");
        return "";
    }
    if (ks_fix_bench_image(work + "/disc.iso", archive_bytes, members) != 0) {
        state.SkipWithError("cannot write the disc image");
        return "";
    }
    return work;
}
