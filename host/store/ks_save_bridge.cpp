// The save bridge: the menus' card-style requests carried out against the
// game database, the start-up load of the stored options and directions, the
// screen commit and the replay slots. While a network game's settings are in
// force the host's option and direction records rule (with this machine's
// screen and sound) and no option or direction record is written.
#include "store/ks_save.h"

#include <stdio.h>
#include <string.h>

#include "Game.h"
#include "RESET.h"
#include "SYS_sub.h"
#include "ks_port.h"
#include "ks_sections.h"
#include "ks_sys.h"
#include "ks_system.h"
#include "menu.h"
#include "net/ks_net.h"
#include "render/ks_render_state.h"
#include "sound.h"
#include "store/ks_menu_ext.h"
#include "store/ks_replay_page.h"
#include "store/ks_save_check.h"
#include "store/ks_store_game.h"

namespace {

enum { KIND_OPTIONS = 0, KIND_DIRECTIONS = 1, KIND_REPLAY = 2 };
enum { MODE_LOAD = 0, MODE_SAVE = 1, MODE_BOOT_LOAD = 2, MODE_AUTO_SAVE = 3 };
enum { SETS = 6, TRAINING_SET_A = 4, TRAINING_SET_B = 5, ARCADE_SET = 1, NETWORK_SET = 2 };
enum { DIR_PAGES = 10, LAST_DIR_PAGE = 9, FILTERS = 4, ADJUST_STEP = 4 };
enum { EXE_DIR_SIZE = 4096, DB_PATH_SIZE = 4160 };

}  // namespace

// The request decides what SaveMove answers the menu, so a rollback must
// take it back with the frames that made it (game state).
static KS_GAME_BSS int32_t s_kind;
static KS_GAME_BSS int32_t s_mode;
static KS_GAME_BSS int32_t s_pending;
// What this machine has stored or loaded: host-only.
static KS_PORT_BSS uint8_t s_boot_loaded;
static KS_PORT_BSS uint8_t s_system_ok;
static KS_PORT_BSS uint8_t s_screen_known;
static KS_PORT_BSS int8_t s_screen_x, s_screen_y;
static KS_PORT_BSS uint8_t s_screen_size, s_screen_mode;
// Scratch: a slot is read here whole before any of it reaches Replay_w.
static KS_PORT_BSS _REPLAY_W s_load_buf;
static KS_PORT_BSS _REPLAY_W s_slot_buf;

static int current_set(void) { return Present_Mode < SETS ? (int)Present_Mode : (int)ARCADE_SET; }

// data/save/game.sqlite beside the program, its folders made when missing.
static int game_db(char path[DB_PATH_SIZE]) {
    char dir[EXE_DIR_SIZE], folder[DB_PATH_SIZE];
    if (ks_exe_dir(dir, sizeof dir) != 0) return -1;
    const char *const subs[] = {"%s/data", "%s/data/save"};
    for (const char *sub : subs) {
        int n = snprintf(folder, sizeof folder, sub, dir);
        if (n < 0 || n >= (int)sizeof folder) return -1;
        int err = ks_sys_need_dir(folder);
        if (err != 0) {
            fprintf(stderr, "save: %s: %s\n", folder, ks_sys_error_text(err));
            return -1;
        }
    }
    int n = snprintf(path, DB_PATH_SIZE, "%s/data/save/game.sqlite", dir);
    return n < 0 || n >= DB_PATH_SIZE ? -1 : 0;
}

static int refuse(const char *path) {
    fprintf(stderr, "save: %s holds values this game does not make; not loaded\n", path);
    return -1;
}

// The store's reads, with the record check: a refused record is a read error.
static int read_system(const char *path, _SAVE_W *out) {
    int rc = ks_store_read_system(path, out);
    return rc == 0 && !ks_save_check_system(out) ? refuse(path) : rc;
}

static int read_directions(const char *path, SystemDir *out) {
    int rc = ks_store_read_directions(path, out);
    return rc == 0 && !ks_save_check_directions(out) ? refuse(path) : rc;
}

static int read_replay(const char *path, int slot, _REPLAY_W *out, uint64_t *saved_at) {
    int rc = ks_store_read_replay(path, (unsigned)slot, out, saved_at);
    return rc == 0 && !ks_save_check_replay(out) ? refuse(path) : rc;
}

static void remember_screen(const _SAVE_W *s) {
    s_screen_x = s->Adjust_X;
    s_screen_y = s->Adjust_Y;
    s_screen_size = s->Screen_Size;
    s_screen_mode = s->Screen_Mode;
    s_screen_known = 1;
}

static int screen_unchanged(const _SAVE_W *s) {
    return s_screen_known && s->Adjust_X == s_screen_x && s->Adjust_Y == s_screen_y &&
           s->Screen_Size == s_screen_size && s->Screen_Mode == s_screen_mode;
}

// Pages past the last one opened take set 0's values, so a direction the
// player cannot see yet never differs from the default set's.
static void fill_unopened_pages(void) {
    int last = Check_SysDir_Page();
    SystemDir *d = &system_dir[current_set()];
    for (int p = last + 1; p <= LAST_DIR_PAGE; p++)
        if (p >= 0) memcpy(d->contents[p], system_dir[0].contents[p], sizeof d->contents[p]);
}

static void apply_system(const _SAVE_W *rec) {
    int set = current_set();
    save_w[set] = *rec;
    save_w[TRAINING_SET_A] = *rec;
    save_w[TRAINING_SET_B] = *rec;
    _SAVE_W *cur = &save_w[set];
    // The music set and the output mode are applied from sys_w, which the
    // options page writes too.
    bgm_type = sys_w.bgm_type = cur->BgmType;
    sound_mode = sys_w.sound_mode = cur->SoundMode;
    bgm_level = cur->BGM_Level;
    se_level = cur->SE_Level;
    if (mpp_w.cutAnalogStickData) {
        cur->AnalogStick = 0;
        save_w[TRAINING_SET_A].AnalogStick = 0;
        save_w[TRAINING_SET_B].AnalogStick = 0;
        mpp_w.cutAnalogStickData = 0;
    }
    setupSoundMode();
    SsBgmHalfVolume(0);
    setSeVolume();
    Copy_Save_w();
    Copy_Check_w();
    Y_Adjust = ADJUST_STEP * cur->Adjust_Y;
    X_Adjust = ADJUST_STEP * cur->Adjust_X;
    ks_video_set_offset(X_Adjust + Correct_X[0], Y_Adjust + Correct_Y[0]);
    dspwhUnpack(cur->Screen_Size, &Disp_Size_H, &Disp_Size_V);
    Setup_Disp_Size(0);
    sys_w.screen_mode = cur->Screen_Mode < FILTERS ? cur->Screen_Mode : 0;
    fill_unopened_pages();
    remember_screen(cur);
}

// A network game's versus plays on the network set: the session's records as
// the current set now holds them, on both machines alike.
static void take_network_set(void) {
    save_w[NETWORK_SET] = save_w[current_set()];
    system_dir[NETWORK_SET] = system_dir[current_set()];
}

// A network game: the host's records, with this machine's screen and sound
// (when its own record can be read). Nothing is written.
static void apply_shared(_SAVE_W *shared, const SystemDir *dirs) {
    char path[DB_PATH_SIZE];
    _SAVE_W local;
    int rc = game_db(path) == 0 ? read_system(path, &local) : -1;
    if (rc == 1) local = Game_Default_Data;
    if (rc >= 0) {
        shared->Adjust_X = local.Adjust_X;
        shared->Adjust_Y = local.Adjust_Y;
        shared->Screen_Size = local.Screen_Size;
        shared->Screen_Mode = local.Screen_Mode;
        shared->SoundMode = local.SoundMode;
        shared->BGM_Level = local.BGM_Level;
        shared->SE_Level = local.SE_Level;
    }
    apply_system(shared);
    system_dir[current_set()] = *dirs;
    fill_unopened_pages();
    take_network_set();
}

// The session's records while a network game's settings are in force.
static int shared_records(_SAVE_W *save, SystemDir *dirs) { return ks_net_settings(save, dirs) != 0; }

static void load_options(void) {
    _SAVE_W shared;
    SystemDir dirs;
    if (shared_records(&shared, &dirs)) {
        apply_shared(&shared, &dirs);
        return;
    }
    char path[DB_PATH_SIZE];
    if (game_db(path) != 0) return;
    _SAVE_W rec;
    int rc = read_system(path, &rec);
    if (rc < 0) return;
    if (rc == 1) {
        rec = Game_Default_Data;
        if (!ks_net_active() && ks_store_write_system(path, &rec) != 0) return;
    }
    s_system_ok = 1;
    apply_system(&rec);
}

static void save_options(void) {
    Save_Game_Data();
    char path[DB_PATH_SIZE];
    if (game_db(path) != 0) return;
    int set = current_set();
    if (!ks_net_active() && ks_store_write_system(path, &save_w[set]) != 0) return;
    s_system_ok = 1;
    if (set == ARCADE_SET) remember_screen(&save_w[ARCADE_SET]);
}

static void load_directions(void) {
    _SAVE_W shared;
    SystemDir dirs;
    if (shared_records(&shared, &dirs)) {
        system_dir[current_set()] = dirs;
        fill_unopened_pages();
        system_dir[NETWORK_SET] = system_dir[current_set()];
        return;
    }
    char path[DB_PATH_SIZE];
    if (game_db(path) != 0) return;
    int rc = read_directions(path, &dirs);
    if (rc < 0) return;
    if (rc == 1) {
        dirs = Dir_Default_Data;
        if (!ks_net_active() && ks_store_write_directions(path, &dirs) != 0) return;
    }
    system_dir[current_set()] = dirs;
    fill_unopened_pages();
}

static void save_directions(void) {
    char path[DB_PATH_SIZE];
    if (game_db(path) != 0) return;
    if (!ks_net_active()) ks_store_write_directions(path, &system_dir[current_set()]);
}

static int is_load(int mode) { return mode == MODE_LOAD || mode == MODE_BOOT_LOAD; }
static int is_save(int mode) { return mode == MODE_SAVE || mode == MODE_AUTO_SAVE; }

static void run(void) {
    if (s_kind == KIND_DIRECTIONS) {
        if (is_load(s_mode)) load_directions();
        else if (is_save(s_mode)) save_directions();
        return;
    }
    if (is_load(s_mode)) load_options();
    else if (is_save(s_mode)) save_options();
}

void ks_save_startup(void) {
    if (!ks_save_startup_gate()) return;
    _SAVE_W shared;
    SystemDir dirs;
    if (shared_records(&shared, &dirs)) {
        apply_shared(&shared, &dirs);
        return;
    }
    load_options();
    load_directions();
}

void SaveInit(int kind, int mode) {
    s_kind = kind == KIND_DIRECTIONS || kind == KIND_REPLAY ? kind : KIND_OPTIONS;
    s_mode = mode;
    s_pending = 1;
    Forbid_Reset = 1;
}

int SaveMove(void) {
    if (s_kind == KIND_REPLAY) {
        int result = ks_replay_page(s_pending, s_mode == MODE_SAVE);
        s_pending = 0;
        if (result <= 0) Forbid_Reset = 0;
        return result;
    }
    if (s_pending) {
        s_pending = 0;
        if (s_mode == MODE_BOOT_LOAD) Present_Mode = ARCADE_SET;
        run();
        if (s_mode == MODE_BOOT_LOAD) s_boot_loaded = 1;
    }
    Forbid_Reset = 0;
    return 0;
}

int xb_Get7A1808(void) { return s_boot_loaded; }

void ks_system_commit_screen(void) {
    if (!s_system_ok || screen_unchanged(&save_w[ARCADE_SET])) return;
    char path[DB_PATH_SIZE];
    if (game_db(path) != 0) return;
    if (!ks_net_active() && ks_store_write_system(path, &save_w[ARCADE_SET]) != 0) return;
    remember_screen(&save_w[ARCADE_SET]);
}

int ks_save_screen_filter(void) { return sys_w.screen_mode < FILTERS ? sys_w.screen_mode : 0; }

int ks_replay_slot(int slot, int *fighter1, int *fighter2, uint64_t *saved_at) {
    if (slot < 0 || slot >= KS_STORE_REPLAY_SLOTS) return 0;
    char path[DB_PATH_SIZE];
    if (game_db(path) != 0) return -1;
    uint64_t at = 0;
    int rc = read_replay(path, slot, &s_slot_buf, &at);
    if (rc != 0) return rc == 1 ? 0 : -1;
    if (fighter1) *fighter1 = s_slot_buf.game_infor.player_infor[0].my_char;
    if (fighter2) *fighter2 = s_slot_buf.game_infor.player_infor[1].my_char;
    if (saved_at) *saved_at = at;
    return 1;
}

int ks_replay_save(int slot) {
    if (slot < 0 || slot >= KS_STORE_REPLAY_SLOTS) return -1;
    const _SAVE_W *opt = &save_w[current_set()];
    Replay_w.game_infor = Rep_Game_Infor[10];
    Replay_w.game_infor.fname = nullptr;
    _MINI_SAVE_W *mini = &Replay_w.mini_save_w;
    mini->Pad_Infor[0] = opt->Pad_Infor[0];
    mini->Pad_Infor[1] = opt->Pad_Infor[1];
    mini->Time_Limit = opt->Time_Limit;
    mini->Battle_Number[0] = opt->Battle_Number[0];
    mini->Battle_Number[1] = opt->Battle_Number[1];
    mini->Damage_Level = opt->Damage_Level;
    mini->extra_option = opt->extra_option;
    Replay_w.GuardCheck = opt->GuardCheck;
    Replay_w.system_dir = system_dir[current_set()];
    char path[DB_PATH_SIZE];
    if (game_db(path) != 0) return -1;
    return ks_store_write_replay(path, (unsigned)slot, &Replay_w) == 0 ? 0 : -1;
}

int ks_replay_load(int slot) {
    if (slot < 0 || slot >= KS_STORE_REPLAY_SLOTS) return -1;
    char path[DB_PATH_SIZE];
    if (game_db(path) != 0) return -1;
    if (read_replay(path, slot, &s_load_buf, nullptr) != 0) return -1;
    s_load_buf.game_infor.fname = nullptr;
    Replay_w = s_load_buf;
    return 0;
}
