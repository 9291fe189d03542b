// What the import benchmarks share: a wall clock, removing a run's folders,
// and settling the disk between timed runs.
#pragma once
#include <fcntl.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <string>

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
