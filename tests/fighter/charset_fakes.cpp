/*
 * Gives the animation interpreter a small world to run in: two linked fighters, character data
 * bound from bytes built by the test, and neighbours that log to cs_calls or give preset answers.
 * Start with cs_reset, which also fills the effect table, then bind a set with cs_bind or
 * cs_bind_bytes, and take a fighter from cs_fighter. The bound bytes are kept in s_bytes, one
 * block for each set number, because the interpreter reads them in place. cs_reset does not drop
 * them.
 */
#include "charset_fakes.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <map>
#include <utility>

#include "EFFECT.h"
#include "Game.h"
#include "Grade.h"
#include "PLCNT2.h"
#include "PLS01.h"
#include "PLS02.h"
#include "PLS03.h"
#include "PulPul.h"
#include "bg.h"
#include "host/ks_port.h"
#include "se.h"
#include "sel_pl.h"
#include "support/ks_test_exit.h"

std::vector<std::string> cs_calls;
s32 cs_random16, cs_random32, cs_hikusugi;
s16 cs_body_range, cs_attdir;
WORK *cs_body_range_of;

PLW plw[2];
WORK_CP wcp[2];
BG bg_w;
s16 bs2_floor[3];
s16 Max_vitality = 160;
u16 Game_timer;
u8 My_char[2];
u8 pcon_dp_flag;
SA_WORK super_arts[2];
PiyoriType piyori_type[2];

static void rec(const char *fmt, ...) {
    char line[96];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(line, sizeof line, fmt, ap);
    va_end(ap);
    cs_calls.push_back(line);
}

// The message is cut at 511 characters and flushed before the process ends with status 1. It does
// not return to the caller.
void ks_fatal(const char *fmt, ...) {
    char text[512];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    fprintf(stderr, "stopped: %s\n", text);
    fflush(stderr);
    ks_test_exit_now(1);
}

void grade_add_onaji_waza(s16 ix) { rec("onaji %d", ix); }
void grade_add_att_renew(WORK *) { rec("renew"); }
s16 cal_attdir(WORK *) { return cs_attdir; }
void add_sp_arts_gauge_init(PLW *) { rec("gauge"); }
void (*cs_mvxy_hook)(WORK *, u16);
void setup_mvxy_data(WORK *wk, u16 row) {
    rec("mvxy %d", row);
    // The recording comes first, so the line is there even if the hook logs more. Without a hook
    // the motion fields stay unchanged.
    if (cs_mvxy_hook) cs_mvxy_hook(wk, row);
}
void reset_mvxy_data(WORK *) { rec("mvxy reset"); }
int random_16(void) { return cs_random16; }
int random_32(void) { return cs_random32; }
void pp_screen_quake(s16 ix) { rec("quake %d", ix); }
s32 hikusugi_check(PLW *) { return cs_hikusugi; }
// Keeps the record it was asked about, so a test can check whose range was wanted as well as use
// the answer.
s16 get_em_body_range(WORK *wk) {
    cs_body_range_of = wk;
    return cs_body_range;
}
void waza_flag_clear_only_1(s16 player, s16 slot) {
    rec("wzclr %d %d", player, slot);
    // The mask keeps the index within the two command records, while the log shows the player
    // number as it was passed.
    wcp[player & 1].waza_flag[slot] = 0;
}
void setup_shell_hit_stop(WORK *, s16 time, s16 flag) { rec("shell %d %d", time, flag); }

template <int N> static s32 eff_handler(WORK *, u8 data) {
    rec("eff %d %d", N, data);
    return 0;
}
// Builds the handlers for the given indices and copies them over the start of the table. The
// sequence must not be longer than the table's 59 entries, as the copy does not check.
template <size_t... I> static void fill_eff(std::index_sequence<I...>) {
    effinit_fn t[] = {&eff_handler<(int)I>...};
    memcpy(effinitjptbl, t, sizeof t);
}
// The entries are null until cs_reset has filled them.
effinit_fn effinitjptbl[59];

template <int N> static void se_handler(WORK *, u16 code) { rec("se %d %d", N, code); }
template <size_t... I> constexpr auto make_handlers(std::index_sequence<I...>) {
    struct Table {
        se_request h[sizeof...(I)];
    };
    return Table{{&se_handler<(int)I>...}};
}
static constexpr auto kHandlers = make_handlers(std::make_index_sequence<1024>());
// Entry n holds the handler that logs n, so a wrong lookup shows up as a wrong first number in the
// "se" line.
se_request const sound_effect_request[1024] = {
#define KS_H8(b) kHandlers.h[b], kHandlers.h[b + 1], kHandlers.h[b + 2], kHandlers.h[b + 3], \
                 kHandlers.h[b + 4], kHandlers.h[b + 5], kHandlers.h[b + 6], kHandlers.h[b + 7]
#define KS_H64(b) KS_H8(b), KS_H8(b + 8), KS_H8(b + 16), KS_H8(b + 24), KS_H8(b + 32), \
                  KS_H8(b + 40), KS_H8(b + 48), KS_H8(b + 56)
#define KS_H512(b) KS_H64(b), KS_H64(b + 64), KS_H64(b + 128), KS_H64(b + 192), KS_H64(b + 256), \
                   KS_H64(b + 320), KS_H64(b + 384), KS_H64(b + 448)
    KS_H512(0), KS_H512(512),
#undef KS_H512
#undef KS_H64
#undef KS_H8
};

// Bytes of each bound set, aligned as a loaded file is.
static std::map<int, std::vector<u32>> s_bytes;

s32 cs_bind_bytes(const std::string &bytes, s16 set, bool check, CharDataFault *f) {
    std::vector<u32> &mem = s_bytes[set];
    // The words give four-byte alignment and leave zeroed room past the end: 10 bytes take 10 / 4
    // + 2 = 4 words, or 16 bytes. Binding a set again may move its block, so pointers taken from
    // the earlier one must not be used.
    mem.assign(bytes.size() / 4 + 2, 0);
    memcpy(mem.data(), bytes.data(), bytes.size());
    CharDataFault ignored;
    // The old extent is cleared before the check, so a set that fails does not keep the limits of
    // the data bound before it.
    memset(&char_set_extent[set], 0, sizeof char_set_extent[set]);
    s32 ok = 1;
    // The check gets the true byte count without the padding, so data that runs past its end can
    // still be noticed.
    if (check) ok = char_data_check(set, (const u8 *)mem.data(), bytes.size(), f ? f : &ignored);
    // Data that fails the check is not bound; with the check turned off it is bound as it is and
    // the answer is 1.
    if (ok || !check) char_data_bind(set, -1, (u8 *)mem.data());
    return ok;
}

s32 cs_bind(const ks_fix_chardata &cd, s16 set, bool check, CharDataFault *f) {
    return cs_bind_bytes(ks_fix_chardata_block(cd), set, check, f);
}

WORK *cs_fighter(int side) {
    WORK *wk = &plw[side].wu;
    // The id is worked out again from My_char, so a test may change the character after cs_reset.
    // It must be set before set_char_base_data, and the character's set should be bound by then.
    wk->charset_id = (u8)plid_data[My_char[side]];
    set_char_base_data(wk);
    return wk;
}

void cs_reset(void) {
    fill_eff(std::make_index_sequence<59>());
    memset(plw, 0, sizeof plw);
    memset(wcp, 0, sizeof wcp);
    memset(&bg_w, 0, sizeof bg_w);
    memset(super_arts, 0, sizeof super_arts);
    memset(piyori_type, 0, sizeof piyori_type);
    memset(bs2_floor, 0, sizeof bs2_floor);
    cs_calls.clear();
    cs_random16 = cs_random32 = cs_hikusugi = 0;
    cs_body_range = cs_attdir = 0;
    cs_body_range_of = nullptr;
    cs_mvxy_hook = nullptr;
    Max_vitality = 160;
    Game_timer = 0;
    pcon_dp_flag = 0;
    My_char[0] = 0;
    My_char[1] = 1;
    for (int i = 0; i < 2; i++) {
        WORK *wk = &plw[i].wu;
        wk->work_id = 1;
        wk->id = (s16)i;
        // Each fighter is both the target and the hit partner of the other, through i ^ 1.
        wk->target_adrs = &plw[i ^ 1].wu;
        wk->hit_adrs = &plw[i ^ 1].wu;
        wk->charset_id = (u8)plid_data[My_char[i]];
        // The player number is copied once here; changing My_char later and calling cs_fighter
        // updates only the set id.
        plw[i].player_number = My_char[i];
        plw[i].sa = &super_arts[i];
        plw[i].py = &piyori_type[i];
        plw[i].cp = &wcp[i];
    }
}
