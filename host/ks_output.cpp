/*
 * Turns a descriptor from ks_sys into a stdio stream, printing only refusals that have a text.
 */
#include "ks_output.h"

#include "ks_sys.h"

FILE *ks_output_open(const char *path, const char *area) {
    int fd = path ? ks_sys_open_write_trunc(path) : -1;
    if (fd < 0) {
        const char *why = path ? ks_sys_refusal_text(ks_sys_open_refusal(ks_sys_errno())) : nullptr;
        if (why && area) fprintf(stderr, "%s: %s %s; not written\n", area, path, why);
        return nullptr;
    }
    FILE *f = fdopen(fd, "wb");
    // fdopen takes over fd only on success, so a failure must close it here.
    if (!f) ks_sys_close(fd);
    return f;
}
