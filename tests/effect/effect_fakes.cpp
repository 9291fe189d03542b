#include "effect_fakes.h"

#include <string.h>

#include "CHARID.h"
#include "PulPul.h"
#include "PLS02.h"
#include "bg.h"
#include "eff13.h"
#include "eff37.h"
#include "effd9.h"
#include "effj4.h"
#include "effe5.h"
#include "ks_system.h"
#include "CHARSET.h"
#include "DEMO.h"
#include "Game.h"
#include "Grade.h"
#include "MTRANS.h"
#include "Next_CPU.h"
#include "PAUSE.h"
#include "PLS01.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "Win.h"
#include "bg_sub.h"
#include "color_ram.h"
#include "eff02.h"
#include "sc_sub.h"
#include "se.h"
#include "effect_sets.h"
#include "HITCHECK.h"
#include "sound.h"
#include "spgauge.h"
#include "texcash.h"

std::vector<std::string> ef_calls;
std::function<void(WORK_Other *)> ef_move96, ef_move98, ef_move99;
std::vector<int> ef_random;
int ef_random_draws;

PLW plw[2];
BG bg_w;
BackgroundParameters bg_prm[8];
uint8_t Country = 4;
CharSetExtent char_set_extent[CHARSET_COUNT];

static void log_call(const std::string &s) { ef_calls.push_back(s); }

std::map<int, std::vector<ef_frame>> ef_anims;
std::map<int, int> ef_steps;
std::vector<std::string> ef_draws;
std::vector<ef_draw_rec> ef_draw_recs;

// Neighbours' globals.
s8 Cover_Timer;
s8 Demo_Flag;
s16 EXE_flag;
u8 Game_pause;
s8 Combo_Demo_Flag;
u8 test_flag;
s8 Suicide[8];
// Target_BG_X, Offset_BG_X and Cut_Scroll come with the ladder's records.
MVXY bg_mvxy;
s8 sa_gauge_flash[2];
u16 players_timer;
MPP mpp_w;
s16 ef_cut_cut = 1;
u32 _ef01_char_table[1];
u32 _plef_char_table[1];

static int slot_of(const WORK *wk) {
    for (int i = 0; i < 128; i++)
        if (EFFECT_SLOT(i) == wk) return i;
    return -1;
}

static void load_frame(WORK *wk) {
    auto it = ef_anims.find(wk->char_index);
    std::vector<ef_frame> def{{8, 0, 0}};
    const std::vector<ef_frame> &f = it != ef_anims.end() ? it->second : def;
    if (wk->cg_ix >= (s16)f.size()) {
        wk->cg_type = 255;
        wk->cg_ctr = 255;
        return;
    }
    wk->cg_ctr = (u8)f[wk->cg_ix].dur;
    wk->cg_number = (u16)f[wk->cg_ix].sprite;
    wk->cg_type = (u8)f[wk->cg_ix].type;
}

s32 set_char_move_init(WORK *wk, s16 koc, s16 index) {
    log_call("anim " + std::to_string(koc) + " " + std::to_string(index));
    wk->now_koc = koc;
    wk->char_index = index;
    wk->cg_ix = 0;
    load_frame(wk);
    return 0;
}
s32 char_move(WORK *wk) {
    ef_steps[slot_of(wk)]++;
    if (wk->cg_type == 255 && wk->cg_ix > 0) return 0;
    if (--wk->cg_ctr == 0) {
        wk->cg_ix++;
        load_frame(wk);
    }
    return 0;
}

static s32 draw(const char *kind, WORK *wk) {
    ef_draws.push_back(std::string(kind) + " " + std::to_string(slot_of(wk)));
    ef_draw_rec r{kind, slot_of(wk), wk->position_x, wk->position_y, wk->position_z, wk->my_clear_level,
                  wk->my_col_code, wk->my_bright_type, wk->my_bright_level, wk->disp_flag, wk->cg_number, {}};
    if (std::string(kind) == "draw3") {
        const WORK_Other_CONN *cw = (const WORK_Other_CONN *)wk;
        for (int i = 0; i < cw->num_of_conn && i < 108; i++) r.glyphs.push_back(cw->conn[i]);
    }
    ef_draw_recs.push_back(r);
    return 2;
}
s32 sort_push_request(WORK *wk) { return draw("draw", wk); }
s32 sort_push_request4(WORK *wk) { return draw("draw4", wk); }
s32 sort_push_request8(WORK *wk) { return draw("draw8", wk); }
s32 sort_push_request3(WORK *wk) { return draw("draw3", wk); }

void Call_Se(WORK *wk, u16 code) {
    (void)wk;
    log_call("se " + std::to_string(code));
}

// Every code's handler: logs the request as Call_Se does, and the side the
// asking work belongs to, which the real handlers turn into the player's sounds.
static void table_se(WORK *wk, u16 code) {
    log_call("se " + std::to_string(code));
    const WORK_Other *o = (const WORK_Other *)wk;
    log_call("se by handler " + std::to_string(code) + " side " + std::to_string(o->master_id));
}
#define TABLE_SE_8 table_se, table_se, table_se, table_se, table_se, table_se, table_se, table_se
#define TABLE_SE_64 TABLE_SE_8, TABLE_SE_8, TABLE_SE_8, TABLE_SE_8, TABLE_SE_8, TABLE_SE_8, TABLE_SE_8, TABLE_SE_8
#define TABLE_SE_512 TABLE_SE_64, TABLE_SE_64, TABLE_SE_64, TABLE_SE_64, TABLE_SE_64, TABLE_SE_64, TABLE_SE_64, TABLE_SE_64
se_request const sound_effect_request[1024] = {TABLE_SE_512, TABLE_SE_512};
#undef TABLE_SE_512
#undef TABLE_SE_64
#undef TABLE_SE_8

void SsRequest(s32 code) { log_call("ss " + std::to_string(code)); }
void ToneDown(u8 tone, u8 priority) { log_call("tone " + std::to_string(tone) + " " + std::to_string(priority)); }
void KSE_logo(u16 step) { log_call("logo " + std::to_string(step)); }
void Switch_Screen_Init(void) { log_call("switch init"); }
s32 Switch_Screen(u8 type) {
    log_call("switch " + std::to_string(type));
    return 0;
}
s32 Switch_Screen_Revival(u8 type) {
    log_call("revival " + std::to_string(type));
    return 1;
}
void Setup_BG(s16 layer, s16 x, s16 y) {
    log_call("setup_bg " + std::to_string(layer) + " " + std::to_string(x) + " " + std::to_string(y));
}
// No press cuts the talk text short unless a test says so with its own.
__attribute__((weak)) s32 Auto_Cut_Sub(void) { return 0; }
s32 Cut_Cut_Sub(s32 xx) {
    (void)xx;
    return ef_cut_cut;
}
void grade_add_super_arts(s16 ix, s16 n) { log_call("grade " + std::to_string(ix) + " " + std::to_string(n)); }
void push_color_trans_req(s16 from_col, s16 to_col) {
    log_call("coltrans " + std::to_string(from_col) + " " + std::to_string(to_col));
}
s16 get_my_trans_mode(s16 curr) { return (s16)(curr + 100); }
void add_mvxy_speed(WORK *wk) {
    wk->xyz[0].cal += wk->rl_flag ? wk->mvxy.a[0].sp : -wk->mvxy.a[0].sp;
    wk->xyz[1].cal += wk->mvxy.a[1].sp;
}

void pp_screen_quake(s16 ix) { log_call("quake " + std::to_string(ix)); }
int random_16(void) {
    int v = ef_random_draws < (int)ef_random.size() ? ef_random[ef_random_draws] : 0;
    ef_random_draws++;
    return v;
}

// The after-images' entries of the creation table, for the tests that do not
// build them.
__attribute__((weak)) s32 setup_after_images(PLW *wk, s16 data) {
    log_call("after_images " + std::to_string(wk->wu.id) + " " + std::to_string(data));
    return 0;
}
__attribute__((weak)) s32 erase_after_images(PLW *wk, s16 who) {
    log_call("erase_after_images " + std::to_string(wk->wu.id) + " " + std::to_string(who));
    return 0;
}
// The super-art shade of the creation table (the colour works' test links
// the real one).
__attribute__((weak)) s32 setup_sa_shadow(WORK *wk, s16 time) {
    (void)wk;
    log_call("sa_shadow " + std::to_string(time));
    return 0;
}
// Weak: the colour works' test links the real flash.
__attribute__((weak)) s32 effect_D9_init(PLW *wk, s16 kind) {
    log_call("D9 " + std::to_string(wk->wu.id) + " " + std::to_string(kind));
    return 0;
}
// Weak: the projectile tests link the real creator.
__attribute__((weak)) s32 effect_13_init(WORK *wk, s16 row) {
    log_call("13 " + std::to_string(wk->id) + " " + std::to_string(row));
    return 0;
}
s32 set_felskiwa(PLW *wk, s16 data) {
    log_call("felskiwa " + std::to_string(wk->wu.id) + " " + std::to_string(data));
    return 0;
}
// The fighters' fight objects' neighbours: the super-art stop (what
// ef_sa_stop says), the hit queue ("hit_push <slot>"), the projectile set's
// binding (its defaults) and the landing jump ("cmja"). Weak: a test may
// bring its own.
int ef_sa_stop;
__attribute__((weak)) u8 Bonus_Type;
u32 _effD4_char_table[1];
__attribute__((weak)) s32 sa_stop_check(void) { return ef_sa_stop; }
__attribute__((weak)) void hit_push_request(WORK *wk) { log_call("hit_push " + std::to_string(slot_of(wk))); }
__attribute__((weak)) WORK *set_char_base_data(WORK *wk) {
    log_call("base " + std::to_string(wk->charset_id));
    wk->my_col_mode = 0x4200;
    wk->my_col_code = 0x2000;
    wk->my_priority = 28;
    wk->my_family = 2;
    wk->position_z = 28;
    return wk;
}
__attribute__((weak)) s32 char_move_cmja(WORK *wk) {
    (void)wk;
    log_call("cmja");
    return 0;
}
__attribute__((weak)) s16 cal_attdir_flip(s16 dir) { return (s16)((16 - dir) & 15); }

// Weak: the projectile tests link the real routine.
__attribute__((weak)) void effect_96_move(WORK_Other *wk) {
    if (ef_move96) ef_move96(wk);
}
// Weak: the projectile and its trail, for the tests that do not build them.
__attribute__((weak)) void effect_13_move(WORK_Other *wk) { (void)wk; }
__attribute__((weak)) void effect_I9_move(WORK_Other *wk) { (void)wk; }
__attribute__((weak)) void effect_J0_move(WORK_Other *wk) { (void)wk; }
// Weak: the between-fight tests link the real routine.
__attribute__((weak)) void effect_98_move(WORK_Other *wk) {
    if (ef_move98) ef_move98(wk);
}
// Weak: the letter-row tests link the real routine.
__attribute__((weak)) void effect_99_move(WORK_Other *wk) {
    if (ef_move99) ef_move99(wk);
}

void ef_reset(void) {
    effect_work_init();
    ef_calls.clear();
    ef_move96 = ef_move98 = ef_move99 = nullptr;
    ef_random.clear();
    ef_random_draws = 0;
    memset(plw, 0, sizeof plw);
    memset(&bg_w, 0, sizeof bg_w);
    memset(char_set_extent, 0, sizeof char_set_extent);
    Country = 4;
    for (int s = 0; s < 2; s++) {
        WORK *w = &plw[s].wu;
        w->be_flag = 1;
        w->work_id = 1;
        w->id = (s16)s;
        w->target_adrs = &plw[1 - s].wu;
        plw[s].player_number = (s16)s;
        clear_my_shell_ix(w);
    }
    another_bg[0] = another_bg[1] = 1;
    ef_anims.clear();
    ef_steps.clear();
    ef_draws.clear();
    ef_draw_recs.clear();
    Cover_Timer = 0;
    Demo_Flag = 1;
    EXE_flag = 0;
    Game_pause = 0;
    Pause_Hit_Marks = 0;
    Combo_Demo_Flag = 0;
    test_flag = 0;
    memset(Suicide, 0, sizeof Suicide);
    memset(Target_BG_X, 0, sizeof Target_BG_X);
    memset(Offset_BG_X, 0, sizeof Offset_BG_X);
    Cut_Scroll = 0;
    ef_cut_cut = 1;
    memset(&bg_mvxy, 0, sizeof bg_mvxy);
    sa_gauge_flash[0] = sa_gauge_flash[1] = 0;
    players_timer = 0;
    memset(&mpp_w, 0, sizeof mpp_w);
    Next_Step = 0;
    Disappear_LOGO = 0;
    Last_Called_SE = 0;
    ef_sa_stop = 0;
}

s16 ef_make(s16 list, s16 id) {
    s16 ix = pull_effect_work(list);
    if (ix < 0) return ix;
    WORK *wk = EFFECT_SLOT(ix);
    wk->be_flag = 1;
    wk->work_id = 16;
    wk->id = id;
    return ix;
}

// The menu and select-screen objects' move routines for the tests that do
// not build them (the dispatch table names every one); the tests of those
// objects link the real routines, which take precedence.
#define EF_MENU_STANDIN(n) __attribute__((weak)) void effect_##n##_move(WORK_Other *wk) { (void)wk; }
// The car of the car stage.
EF_MENU_STANDIN(C2)
EF_MENU_STANDIN(C3)
EF_MENU_STANDIN(J9)
EF_MENU_STANDIN(K2)
EF_MENU_STANDIN(K3)
// The bonus stages' balls, marks, signs, counters and scores.
EF_MENU_STANDIN(16)
EF_MENU_STANDIN(B1)
EF_MENU_STANDIN(H0)
EF_MENU_STANDIN(H9)
EF_MENU_STANDIN(I8)
EF_MENU_STANDIN(J2)
EF_MENU_STANDIN(10)
EF_MENU_STANDIN(18)
EF_MENU_STANDIN(23)
EF_MENU_STANDIN(51)
EF_MENU_STANDIN(61)
EF_MENU_STANDIN(63)
EF_MENU_STANDIN(64)
EF_MENU_STANDIN(A0)
EF_MENU_STANDIN(A3)
EF_MENU_STANDIN(A8)
EF_MENU_STANDIN(C4)
EF_MENU_STANDIN(04)
EF_MENU_STANDIN(40)
EF_MENU_STANDIN(45)
EF_MENU_STANDIN(57)
EF_MENU_STANDIN(62)
EF_MENU_STANDIN(66)
EF_MENU_STANDIN(91)
EF_MENU_STANDIN(38)
EF_MENU_STANDIN(39)
EF_MENU_STANDIN(42)
EF_MENU_STANDIN(43)
EF_MENU_STANDIN(52)
EF_MENU_STANDIN(59)
EF_MENU_STANDIN(69)
EF_MENU_STANDIN(75)
EF_MENU_STANDIN(K6)
EF_MENU_STANDIN(A5)
EF_MENU_STANDIN(70)
EF_MENU_STANDIN(D8)
EF_MENU_STANDIN(93)
EF_MENU_STANDIN(A6)
EF_MENU_STANDIN(79)
EF_MENU_STANDIN(80)
EF_MENU_STANDIN(50)
// The same for the objects of the screens between fights.
EF_MENU_STANDIN(35)
EF_MENU_STANDIN(67)
EF_MENU_STANDIN(G0)
EF_MENU_STANDIN(L1)
EF_MENU_STANDIN(M3)
EF_MENU_STANDIN(76)
EF_MENU_STANDIN(49)
EF_MENU_STANDIN(95)
EF_MENU_STANDIN(A2)
EF_MENU_STANDIN(A9)
EF_MENU_STANDIN(E0)
// The stage objects, for the tests that do not build them.
EF_MENU_STANDIN(05)
EF_MENU_STANDIN(06)
EF_MENU_STANDIN(07)
EF_MENU_STANDIN(12)
EF_MENU_STANDIN(21)
EF_MENU_STANDIN(29)
EF_MENU_STANDIN(44)
EF_MENU_STANDIN(53)
EF_MENU_STANDIN(54)
EF_MENU_STANDIN(55)
EF_MENU_STANDIN(60)
EF_MENU_STANDIN(68)
EF_MENU_STANDIN(71)
EF_MENU_STANDIN(72)
EF_MENU_STANDIN(L4)
EF_MENU_STANDIN(22)
EF_MENU_STANDIN(24)
EF_MENU_STANDIN(78)
EF_MENU_STANDIN(85)
EF_MENU_STANDIN(J8)
EF_MENU_STANDIN(L2)
EF_MENU_STANDIN(11)
EF_MENU_STANDIN(19)
EF_MENU_STANDIN(25)
EF_MENU_STANDIN(27)
EF_MENU_STANDIN(94)
EF_MENU_STANDIN(I4)
EF_MENU_STANDIN(J6)
// The same for the fighters' own works.
EF_MENU_STANDIN(01)
EF_MENU_STANDIN(K5)
EF_MENU_STANDIN(E5)
EF_MENU_STANDIN(E7)
EF_MENU_STANDIN(E8)
EF_MENU_STANDIN(D9)
EF_MENU_STANDIN(J4)
EF_MENU_STANDIN(J7)
EF_MENU_STANDIN(K7)
EF_MENU_STANDIN(L8)
EF_MENU_STANDIN(E3)
EF_MENU_STANDIN(E4)
EF_MENU_STANDIN(I3)
