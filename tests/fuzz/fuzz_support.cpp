/*
 * Gives the process one temporary folder for input files and turns fatal stops into jumps back to
 * the harness. The first fuzz_dir call makes the folder and registers its removal at exit. While
 * fuzz_stop_armed is set, both wrappers reach longjmp through stop, which is valid only as long as
 * the function that called setjmp is still running.
 */
#include "fuzz_support.h"

#include <ftw.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

jmp_buf fuzz_stop;
int fuzz_stop_armed;

// Leaks are not looked for: a fatal stop leaves the module's allocations
// behind by design.
extern "C" const char *__asan_default_options(void) { return "detect_leaks=0"; }

static std::string s_dir;

static int remove_one(const char *path, const struct stat *, int, struct FTW *) { return remove(path); }

// FTW_DEPTH visits a folder after its contents, so it is empty when removed; FTW_PHYS keeps the
// walk from following symbolic links out of the folder.
static void remove_dir(void) { nftw(s_dir.c_str(), remove_one, 16, FTW_DEPTH | FTW_PHYS); }

const std::string &fuzz_dir(void) {
    if (s_dir.empty()) {
        char tmpl[] = "/tmp/ks_fuzz_XXXXXX";
        if (!mkdtemp(tmpl)) abort();
        s_dir = tmpl;
        atexit(remove_dir);
    }
    return s_dir;
}

void fuzz_clear(void) {
    remove_dir();
    mkdir(fuzz_dir().c_str(), 0700);
}

// Makes every folder on the way to the file.
static void make_parents(const std::string &path) {
    for (size_t at = fuzz_dir().size() + 1; (at = path.find('/', at)) != std::string::npos; at++)
        mkdir(path.substr(0, at).c_str(), 0700);
}

std::string fuzz_file(const char *name, const uint8_t *data, size_t size) {
    std::string path = fuzz_dir() + "/" + name;
    make_parents(path);
    FILE *f = fopen(path.c_str(), "wb");
    if (!f || (size && fwrite(data, 1, size, f) != size) || fclose(f) != 0) abort();
    return path;
}

static void stop(const char *what) {
    if (fuzz_stop_armed) longjmp(fuzz_stop, 1);
    fprintf(stderr, "fuzz: %s outside a harness\n", what);
    abort();
}

extern "C" [[noreturn]] void __wrap__Z8ks_fatalPKcz(const char *, ...) {
    stop("fatal stop");
    abort();
}

extern "C" [[noreturn]] void __wrap__Z20xb_ShowDiskReadErrorv(void) {
    stop("disk read error");
    abort();
}
