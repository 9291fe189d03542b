#include "ks_output.h"

#include "ks_sys.h"

// What stands at a name ks_sys_open_write_trunc refused, or null for
// another failure.
static const char *refusal(int err) {
    switch (ks_sys_open_refusal(err)) {
    case KS_SYS_KIND_LINK: return "is a link";
    case KS_SYS_KIND_DIR: return "is a folder";
    case KS_SYS_KIND_OTHER: return "is not a regular file";
    default: return nullptr;
    }
}

FILE *ks_output_open(const char *path, const char *area) {
    int fd = path ? ks_sys_open_write_trunc(path) : -1;
    if (fd < 0) {
        const char *why = path ? refusal(ks_sys_errno()) : nullptr;
        if (why && area) fprintf(stderr, "%s: %s %s; not written\n", area, path, why);
        return nullptr;
    }
    FILE *f = fdopen(fd, "wb");
    if (!f) ks_sys_close(fd);
    return f;
}
