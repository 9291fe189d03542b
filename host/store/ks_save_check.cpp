// The record check. Every value applied from a record later indexes a table
// or picks a branch of the game's menus and rules, so a value outside what
// the menus make would read past a table or reach a state no game reaches.
// The ranges come from the menus' own tables; the screen size and mode, the
// rankings and the check words are not checked (applying maps a mode of 4 and
// up to 0, and the ranking screens bound what they draw).
#include "store/ks_save_check.h"

#include "menu.h"

namespace {

enum {
    SHOT_MAX = 11,
    ADJUST_LIMIT = 10,
    NAV_MAX = 2,
    OPT_DIFFICULTY = 0,
    OPT_ROUNDS_1P = 2,
    OPT_ROUNDS_VS = 3,
    OPT_DAMAGE = 4,
    OPT_GUARD = 5,
    OPT_STICK = 6,
    OPT_HANDICAP = 7,
    OPT_PARTNER_1P = 8,
    OPT_PARTNER_2P = 9,
    SOUND_HIGHEST = 1,
    SOUND_ROW_MODE = 0,
    SOUND_ROW_BGM = 1,
    SOUND_ROW_SE = 2,
    SOUND_ROW_TYPE = 3,
    FIGHTERS = 20,
    SUPER_ARTS = 3,
    COLOURS = 13,
    STAGES = 22,
    HANDICAP_STEPS = 8,
    EXTRA_PAGES = 4,
    EXTRA_ROWS = 8,
    DIR_PAGES = 10,
    DIR_ROWS = 7,
};

bool pad_ok(const _PAD_INFOR &p) {
    for (u8 shot : p.Shot)
        if (shot > SHOT_MAX) return false;
    return p.Vibration <= 1;
}

bool time_limit_ok(s8 t) { return t == 30 || t == 60 || t == 99 || t == -1; }

bool option_ok(u8 value, int option) { return value <= Game_Option_Index_Data[option]; }

bool sound_ok(u8 value, int row) { return value <= Sound_Data_Max[SOUND_HIGHEST][row]; }

bool extra_ok(const _EXTRA_OPTION &e) {
    for (int p = 0; p < EXTRA_PAGES; p++)
        for (int r = 0; r < Ex_Page_Data[p] && r < EXTRA_ROWS; r++)
            if (e.contents[p][r] < 0 || e.contents[p][r] > Ex_Menu_Max_Data[p][r]) return false;
    return true;
}

bool adjust_ok(s8 v) { return v >= -ADJUST_LIMIT && v <= ADJUST_LIMIT; }

bool mini_ok(const _MINI_SAVE_W &m) {
    return pad_ok(m.Pad_Infor[0]) && pad_ok(m.Pad_Infor[1]) && time_limit_ok(m.Time_Limit) &&
           option_ok(m.Battle_Number[0], OPT_ROUNDS_1P) && option_ok(m.Battle_Number[1], OPT_ROUNDS_VS) &&
           option_ok(m.Damage_Level, OPT_DAMAGE) && extra_ok(m.extra_option);
}

bool player_ok(const _player_infor &p) {
    return p.my_char < FIGHTERS && p.sa >= 0 && p.sa < SUPER_ARTS && p.color >= 0 && p.color < COLOURS &&
           p.player_type >= 0 && p.player_type <= 1;
}

// Playback counts each round's lag down to 0 before the round starts; a
// recording writes 1 (offline) or the frames a network round waited, never
// 0, from which the count would run round its whole 16-bit range and hold
// the round's start 65,535 frames.
bool lags_ok(const u8 (&lag)[14]) {
    for (u8 l : lag)
        if (l == 0) return false;
    return true;
}

}  // namespace

int ks_save_check_system(const _SAVE_W *s) {
    if (!pad_ok(s->Pad_Infor[0]) || !pad_ok(s->Pad_Infor[1])) return 0;
    if (!option_ok(s->Difficulty, OPT_DIFFICULTY) || !option_ok(s->Battle_Number[0], OPT_ROUNDS_1P) ||
        !option_ok(s->Battle_Number[1], OPT_ROUNDS_VS) || !option_ok(s->Damage_Level, OPT_DAMAGE) ||
        !option_ok(s->GuardCheck, OPT_GUARD) || !option_ok(s->AnalogStick, OPT_STICK) ||
        !option_ok(s->Handicap, OPT_HANDICAP) || !option_ok(s->Partner_Type[0], OPT_PARTNER_1P) ||
        !option_ok(s->Partner_Type[1], OPT_PARTNER_2P))
        return 0;
    if (!time_limit_ok(s->Time_Limit) || !adjust_ok(s->Adjust_X) || !adjust_ok(s->Adjust_Y)) return 0;
    if (!sound_ok(s->SoundMode, SOUND_ROW_MODE) || !sound_ok(s->BgmType, SOUND_ROW_TYPE) ||
        !sound_ok(s->BGM_Level, SOUND_ROW_BGM) || !sound_ok(s->SE_Level, SOUND_ROW_SE))
        return 0;
    if (s->Auto_Save > 1 || s->Extra_Option > 1) return 0;
    for (int p = 0; p < 2; p++)
        for (u8 c : s->PL_Color[p])
            if (c > 1) return 0;
    return extra_ok(s->extra_option) ? 1 : 0;
}

int ks_save_check_directions(const SystemDir *d) {
    for (int p = 0; p < DIR_PAGES; p++) {
        int rows = Page_Data[p] < DIR_ROWS ? Page_Data[p] : DIR_ROWS - 1;
        for (int r = 0; r < rows; r++)
            if (d->contents[p][r] < 0 || d->contents[p][r] > Dir_Menu_Max_Data[p][r]) return 0;
        if (d->contents[p][rows] < 0 || d->contents[p][rows] > NAV_MAX) return 0;
    }
    return 1;
}

int ks_save_check_replay(const _REPLAY_W *r) {
    const _REP_GAME_INFOR &g = r->game_infor;
    for (int p = 0; p < 2; p++)
        if (!player_ok(g.player_infor[p]) || g.Vital_Handicap[p] < 0 || g.Vital_Handicap[p] >= HANDICAP_STEPS)
            return 0;
    if (g.stage < 0 || g.stage >= STAGES || r->champion > 1 || !option_ok(r->GuardCheck, OPT_GUARD)) return 0;
    if (!lags_ok(r->lag)) return 0;
    return mini_ok(r->mini_save_w) && ks_save_check_directions(&r->system_dir) ? 1 : 0;
}
