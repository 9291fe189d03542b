// The host settings file seen through the window row.
#include <string.h>

#include "store/ks_store.h"
#include "store_kinds.h"

// Maps a test value to the window width, so that value 2 is stored as 1002 and read back as 2, and
// a failed read gives -1. The language setting is the unrelated row, and k_host_kind hands these
// functions to the shared tests.
static int host_read(const char *path, int *value) {
    char mode[16], aspect[8];
    int w = 0, h = 0;
    int rc = ks_store_read_window(path, mode, sizeof mode, &w, &h, aspect, sizeof aspect);
    *value = rc == 0 ? w - 1000 : -1;
    return rc;
}

static int host_write(const char *path, int value) {
    return ks_store_write_window(path, "borderless", 1000 + value, 480, "16:9");
}

static int host_write_other(const char *path) { return ks_store_write_setting(path, "language", "japanese"); }

static bool host_other_intact(const char *path) {
    char buf[16];
    return ks_store_read_setting(path, "language", buf, sizeof buf) == 0 && strcmp(buf, "japanese") == 0;
}

const store_kind k_host_kind = {
    "host", "config/host.sqlite", host_read, host_write, host_write_other, host_other_intact,
    {"window", "key", "setting", nullptr},
};
