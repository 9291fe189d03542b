// The SQLite stores over a file from elsewhere: every read of both stores and
// a write, as the game and the host make them. The file is the input; the
// first byte picks which store's calls run on it.
#include <string.h>

#include "SYS_sub.h"
#include "fuzz_support.h"
#include "store/ks_save_check.h"
#include "store/ks_store.h"
#include "store/ks_store_game.h"

static void game_calls(const char *path) {
    static _SAVE_W save;
    static SystemDir dir;
    static _REPLAY_W replay;
    uint64_t saved_at = 0;
    // Whatever a read gives is then judged as the save bridge judges it.
    if (ks_store_read_system(path, &save) == 0) ks_save_check_system(&save);
    if (ks_store_read_directions(path, &dir) == 0) ks_save_check_directions(&dir);
    for (unsigned slot = 0; slot < 10; slot += 3)
        if (ks_store_read_replay(path, slot, &replay, &saved_at) == 0) ks_save_check_replay(&replay);
    ks_store_write_directions(path, &dir);
}

static void host_calls(const char *path) {
    char mode[16], aspect[8], value[64];
    int w = 0, h = 0;
    ks_store_read_window(path, mode, sizeof mode, &w, &h, aspect, sizeof aspect);
    const char *names[] = {"UP", "DOWN", "A BUTTON"};
    char slots[3][KS_STORE_KEY_SIZE];
    ks_store_read_keys(path, names, slots, 3);
    ks_store_read_setting(path, "language", value, sizeof value);
    ks_store_write_setting(path, "language", "english");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1) return 0;
    fuzz_clear();
    std::string path = fuzz_file("store.sqlite", data + 1, size - 1);
    if (data[0] & 1) host_calls(path.c_str());
    else game_calls(path.c_str());
    return 0;
}
