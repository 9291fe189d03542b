// Preloaded into the built program by the re-import tests: ends the process
// with SIGKILL right before the N-th rename (KS_KILL_AT_RENAME=N), folder
// creation (KS_KILL_AT_MKDIR=N) or folder removal (KS_KILL_AT_RMDIR=N: rmdir,
// or unlinkat of a folder, as a tree is removed), so a kill lands at a chosen
// instant.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

static int s_renames, s_mkdirs, s_rmdirs;

static void kill_at(const char *var, int *count) {
    const char *v = getenv(var);
    if (v && ++*count == atoi(v)) kill(getpid(), SIGKILL);
}

extern "C" int rename(const char *from, const char *to) {
    kill_at("KS_KILL_AT_RENAME", &s_renames);
    static int (*real)(const char *, const char *) = (int (*)(const char *, const char *))dlsym(RTLD_NEXT, "rename");
    return real(from, to);
}

extern "C" int mkdir(const char *path, mode_t mode) {
    kill_at("KS_KILL_AT_MKDIR", &s_mkdirs);
    static int (*real)(const char *, mode_t) = (int (*)(const char *, mode_t))dlsym(RTLD_NEXT, "mkdir");
    return real(path, mode);
}

extern "C" int rmdir(const char *path) {
    kill_at("KS_KILL_AT_RMDIR", &s_rmdirs);
    static int (*real)(const char *) = (int (*)(const char *))dlsym(RTLD_NEXT, "rmdir");
    return real(path);
}

extern "C" int unlinkat(int at, const char *path, int flags) {
    if (flags & AT_REMOVEDIR) kill_at("KS_KILL_AT_RMDIR", &s_rmdirs);
    static int (*real)(int, const char *, int) = (int (*)(int, const char *, int))dlsym(RTLD_NEXT, "unlinkat");
    return real(at, path, flags);
}
