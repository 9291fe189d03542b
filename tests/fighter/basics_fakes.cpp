// Recording fakes of every neighbour of the fighter basics; the modules under
// test are built from source beside them.
#include "basics_fakes.h"

#include <stdio.h>
#include <unistd.h>
#include "support/ks_test_exit.h"
#include <string.h>

#include <utility>

#include "CALDIR.h"
#include "CHARSET.h"
#include "Grade.h"
#include "PLCNT2.h"
#include "bg.h"
#include "host/render/ks_render_state.h"
#include <stdarg.h>
#include "CHARID.h"
#include "Game.h"
#include "HITCHECK.h"
#include "Init.h"
#include "Manage.h"
#include "SYS_sub.h"
#include "SysDir.h"
#include "cmb_win.h"
#include "host/ks_system.h"
#include "se.h"
#include "spgauge.h"

PLW plw[2];
SA_WORK super_arts[2];
ComboType combo_type[2];
u8 ichikannkei;
u8 pcon_dp_flag;
u32 *parabora_own_table[20];
CharSetExtent char_set_extent[23];
// Ends the process with status 1 instead of returning, so the caller never goes on with faulty
// data.
void char_data_fault(WORK *, const char *fault) {
    fprintf(stderr, "stopped: %s\n", fault);
    fflush(stderr);
    ks_test_exit_now(1);
}
u8 Play_Mode, Mode_Type, Present_Mode, Play_Type;
s16 Bonus_Game_Flag;
_SAVE_W save_w[6];
s8 Vital_Handicap[6][2];
s16 omop_vital_init[2], omop_sa_gauge_ix[2], omop_guard_distance_ix[2];
u8 CC_Value[2];
s8 Break_Into_CPU;
s8 sa_gauge_flash[2];
uint8_t Country;

s16 bs2_floor[3];
s16 bs2_hosei[2];
WORK_CP fake_cp[2];
std::vector<u8> fake_cg_types;
static size_t s_cg_pos;
s16 fake_att_x, fake_att_y, fake_center;
s32 fake_on_car;
s32 fake_roof_check;
s16 fake_overlap;
s16 fake_forecast_dir;
s16 fake_dir32;
s16 fake_dir32_args[4];
std::vector<std::string> fake_calls;

s16 hit_check_subroutine(WORK *, WORK *, s16 *, s16 *) { return fake_overlap; }
s16 cal_move_dir_forecast(WORK *, s16) { return fake_forecast_dir; }
// Only the latest call's arguments are kept, in the order x1, x2, y1, y2, and nothing is logged.
// basics_reset does not clear them, so they may still be from an earlier test.
s16 caldir_pos_032(s16 x1, s16 x2, s16 y1, s16 y2) {
    fake_dir32_args[0] = x1;
    fake_dir32_args[1] = x2;
    fake_dir32_args[2] = y1;
    fake_dir32_args[3] = y2;
    return fake_dir32;
}

// Both numbers are always passed on; a format that uses only the first ignores the second, as the
// "grade" line does.
static void record(const char *fmt, int a, int b) {
    char line[96];
    snprintf(line, sizeof line, fmt, a, b);
    fake_calls.push_back(line);
}

// With the types 5 and 9 in the script, a start shows 5, the first char_move_z shows 9 and later
// ones show 0.
static void show_cg_type(WORK *wk) { wk->cg_type = s_cg_pos < fake_cg_types.size() ? fake_cg_types[s_cg_pos] : 0; }

s32 set_char_move_init(WORK *wk, s16 koc, s16 index) {
    record("init %d %d", koc, index);
    // A new start goes back to the first entry, so the same script is played again for each
    // animation.
    s_cg_pos = 0;
    show_cg_type(wk);
    return 1;
}
s32 char_move_z(WORK *wk) {
    fake_calls.push_back("char_move_z");
    s_cg_pos++;
    show_cg_type(wk);
    return 1;
}
// Unlike char_move_z, this does not advance the script, so the frame type stays as it was.
s32 char_move(WORK *) {
    fake_calls.push_back("char_move");
    return 1;
}
s32 char_move_cmja(WORK *) {
    fake_calls.push_back("cmja");
    return 1;
}
void grade_add_command_waza(s16 ix) { record("grade %d", ix, 0); }
void get_target_att_position(WORK *, s16 *tx, s16 *ty) {
    *tx = fake_att_x;
    *ty = fake_att_y;
}
s16 get_center_position(void) { return fake_center; }
s32 saishin_bs2_on_car(PLW *) { return fake_on_car; }
s32 saishin_bs2_area_car(PLW *) {
    fake_calls.push_back("roof check");
    return fake_roof_check;
}
int32_t flLogOut(const char *format, ...) {
    char text[160];
    va_list ap;
    va_start(ap, format);
    vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    fake_calls.push_back(std::string("log ") + text);
    return 0;
}

// A handler receives only the sound code, so its place in the table is built in as N. Calling
// entry 12 with code 300 logs "se 12 300".
template <int N> static void se_handler(WORK *, u16 code) {
    char line[48];
    snprintf(line, sizeof line, "se %d %d", N, code);
    fake_calls.push_back(line);
}

// Makes one handler for each index in the sequence. The array is wrapped in a struct because a
// function cannot return a plain array.
template <size_t... I> constexpr auto make_handlers(std::index_sequence<I...>) {
    struct Table {
        se_request h[sizeof...(I)];
    };
    return Table{{&se_handler<(int)I>...}};
}

// Being constexpr, the table is complete at compile time, so the request table below can take its
// entries from it without depending on the order of start-up code.
static constexpr auto kHandlers = make_handlers(std::make_index_sequence<1024>());
// The macros spell out the entries in blocks of 8, 64 and 512, and two blocks of 512 fill the 1024
// places. Entry n must hold handler n, or the logged index would be wrong.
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

// The fighters are cleared before their pointers are set. The links to the opponent are not made
// here, so target_adrs is null until a test sets it.
void basics_reset(void) {
    memset(plw, 0, sizeof plw);
    memset(super_arts, 0, sizeof super_arts);
    memset(combo_type, 0, sizeof combo_type);
    memset(save_w, 0, sizeof save_w);
    ichikannkei = 0;
    pcon_dp_flag = 0;
    Play_Mode = Mode_Type = Present_Mode = Play_Type = 0;
    Bonus_Game_Flag = 0;
    for (int s = 0; s < 2; s++) {
        plw[s].wu.id = (s16)s;
        plw[s].wu.work_id = 1;
        plw[s].sa = &super_arts[s];
        plw[s].cb = &combo_type[s];
        plw[s].cp = &fake_cp[s];
        // The option values are small nonzero settings that differ from each other, so they have
        // to be set after start-up as well as between tests.
        omop_vital_init[s] = 3;
        omop_sa_gauge_ix[s] = 2;
        omop_guard_distance_ix[s] = 0;
        sa_gauge_flash[s] = 0;
        for (int set = 0; set < 6; set++) Vital_Handicap[set][s] = 7;
    }
    for (int set = 0; set < 6; set++) save_w[set].Battle_Number[0] = save_w[set].Battle_Number[1] = 2;
    CC_Value[0] = CC_Value[1] = 0;
    Break_Into_CPU = 0;
    Country = 4;
    memset(fake_cp, 0, sizeof fake_cp);
    memset(bs2_floor, 0, sizeof bs2_floor);
    memset(bs2_hosei, 0, sizeof bs2_hosei);
    fake_cg_types.clear();
    s_cg_pos = 0;
    fake_att_x = fake_att_y = fake_center = 0;
    fake_on_car = 0;
    // The one fake answer that does not start at 0; a test that wants a landing on the roof must
    // change it.
    fake_roof_check = 1;
    fake_overlap = 0;
    fake_forecast_dir = 0;
    fake_dir32 = 0;
    // The log is emptied last, and the script position was put back with the script above, so a
    // test starts with both at their beginning.
    fake_calls.clear();
}
