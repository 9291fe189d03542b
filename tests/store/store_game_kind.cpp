// The game database seen through the option record (value = Difficulty),
// with the direction record as the row a write must leave alone.
#include <string.h>

#include "fixtures/store_records.h"
#include "store/ks_store_game.h"
#include "store_kinds.h"

static int game_read(const char *path, int *value) {
    _SAVE_W s;
    int rc = ks_store_read_system(path, &s);
    *value = rc == 0 ? s.Difficulty : -1;
    return rc;
}

static int game_write(const char *path, int value) {
    _SAVE_W s;
    ks_fx_fill_distinct(&s, sizeof s, 5);
    s.Difficulty = (uint8_t)value;
    return ks_store_write_system(path, &s);
}

static void other_dir(SystemDir *d) { ks_fx_fill_distinct(d, sizeof *d, 9); }

static int game_write_other(const char *path) {
    SystemDir d;
    other_dir(&d);
    return ks_store_write_directions(path, &d);
}

static bool game_other_intact(const char *path) {
    SystemDir want, got;
    other_dir(&want);
    return ks_store_read_directions(path, &got) == 0 && memcmp(&want, &got, sizeof want) == 0;
}

const store_kind k_game_kind = {
    "game", "data/save/game.sqlite", game_read, game_write, game_write_other, game_other_intact,
    {"system", "rank", "directions", "replay"},
};
