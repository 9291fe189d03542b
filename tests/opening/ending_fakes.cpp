// Recording fakes of the endings' neighbours: stage layers and screens, the
// fades and wipes of the modes, the effect creators, sound and drawing.
#include "ending_fakes.h"
#include <string.h>
#include "bg.h"
#include "bg_sub.h"
#include "sc_sub.h"
#include "SYS_sub.h"
#include "Game.h"
#include "Entry.h"
#include "EFFECT.h"
#include "ENDING.h"
#include "effe6.h"
#include "effe9.h"
#include "efff9.h"
#include "effb0.h"
#include "efff2.h"
#include "effh1.h"
#include "effh6.h"
#include "n_input.h"
#include "MTRANS.h"
#include "seqs.h"
#include "se.h"
#include "sound.h"
#include "ppg.h"
#include "njdp2d.h"
#include "host/ks_input.h"
#include "host/ks_system.h"

// The log grows in call order until fakes_reset empties it. Each entry copies fk_frame at the
// moment of the call, so calls made before a test raises the frame still count for the old one.
std::vector<FakeCall> fk_calls;
int fk_frame;
int fk_fade_length;
int fk_wipe_in_length;
int fk_bgm_status;
bool fk_record_quads;
std::vector<FakeQuad> fk_quads;
// Completion checks left of the running fade; 0 means that none runs. Request_Fade loads it and
// Check_Fade_Complete counts it down.
static int s_fade_left;
static int s_wipe_calls;

// The text is copied into a std::string, so it must not be null, and the caller may reuse its
// buffer afterwards.
static void rec(const char *name, std::vector<int> args = {}, const char *text = "") {
    fk_calls.push_back({fk_frame, name, args, text});
}

void fk_record(const char *name, std::vector<int> args) { rec(name, args); }

// Matches the whole name, so "Bg_On" does not find "Bg_On_W". The result holds copies and stays
// valid after later calls or a reset.
std::vector<FakeCall> fk_named(const std::string &name) {
    std::vector<FakeCall> out;
    for (const FakeCall &c : fk_calls)
        if (c.name == name) out.push_back(c);
    return out;
}

int fk_count(const std::string &name, int frame) {
    int n = 0;
    for (const FakeCall &c : fk_calls) n += c.name == name && c.frame == frame;
    return n;
}

// Neighbour globals.
BG bg_w;
BGW *bgw_ptr;
u16 *scr_bcm[4];
PPGDataList ppgAkeList;
u16 Screen_Switch, Screen_Switch_Buffer;
u8 bg_disp_off;
s16 base_y_pos;
s8 quake_x_tbl[130];
// Only the first 25 entries are given, in pairs of opposite sign after the leading 0; entries 25
// to 129 are zero.
s8 quake_y_tbl[130] = {0, -1, 1, -2, 2, -2, 2, -3, 3, -3, 3, -4, 4, -4, 4, -5, 5, -5, 5, -6, 6, -6, 6, -7, 7};
u8 nosekae;
u8 g_kakikae[2], g_number[2], c_kakikae, c_number;
XY gxy[2];
s32 razmu_end_nosekae[2][16];
u16 Game_timer;
s8 Cover_Timer;
u8 No_Trans;
s8 WINNER, LOSER;
s8 Forbid_Break;
s8 Fade_Flag;
s8 Ignore_Entry[2];
uint16_t p1sw_0, p2sw_0, p3sw_0, p4sw_0, p1sw_1, p2sw_1, p3sw_1, p4sw_1;
uint8_t Country;
float Frame_Zoom_X, Frame_Zoom_Y;
f32 PrioBase[128];
NAME_WK name_wk[2];
int fk_name_entry;

s32 name_entry_runs(void) { return fk_name_entry; }
u8 End_PL;

// The entries point at live storage, so writing through them changes the globals themselves. For
// bgw_ptr and scr_bcm the pointers are covered, not what they point to. The recorder's vectors
// must stay out: putting back their raw bytes would revive stale heap pointers.
void fk_state_regions(std::vector<FakeRegion> &out) {
    const FakeRegion r[] = {{&bg_w, sizeof bg_w},
                            {&bgw_ptr, sizeof bgw_ptr},
                            {scr_bcm, sizeof scr_bcm},
                            {&Screen_Switch, sizeof Screen_Switch},
                            {&Screen_Switch_Buffer, sizeof Screen_Switch_Buffer},
                            {&bg_disp_off, 1},
                            {&base_y_pos, sizeof base_y_pos},
                            {&nosekae, 1},
                            {g_kakikae, 2},
                            {g_number, 2},
                            {&c_kakikae, 1},
                            {&c_number, 1},
                            {gxy, sizeof gxy},
                            {&Game_timer, sizeof Game_timer},
                            {&Cover_Timer, 1},
                            {&Forbid_Break, 1},
                            {&Fade_Flag, 1},
                            {Ignore_Entry, 2},
                            {name_wk, sizeof name_wk},
                            {&s_fade_left, sizeof s_fade_left},
                            {&s_wipe_calls, sizeof s_wipe_calls}};
    // Appends, so regions the caller has already listed are kept. The count comes from the array
    // itself, and a new row needs no other change.
    out.insert(out.end(), r, r + sizeof r / sizeof r[0]);
}

void fakes_reset(void) {
    fk_calls.clear();
    fk_quads.clear();
    fk_frame = 0;
    fk_fade_length = 0;
    fk_wipe_in_length = 8;
    fk_bgm_status = 2;
    // Quads are off after a reset, so a test that wants them has to set this flag after calling
    // fakes_reset, not before.
    fk_record_quads = false;
    s_fade_left = 0;
    s_wipe_calls = 0;
    memset(&bg_w, 0, sizeof bg_w);
    bgw_ptr = NULL;
    memset(scr_bcm, 0, sizeof scr_bcm);
    Screen_Switch = Screen_Switch_Buffer = 0;
    bg_disp_off = 1;
    base_y_pos = 0;
    nosekae = 0;
    g_kakikae[0] = g_kakikae[1] = g_number[0] = g_number[1] = 0;
    c_kakikae = c_number = 0;
    gxy[0].cal = gxy[1].cal = 0;
    Game_timer = 0;
    Cover_Timer = 0;
    No_Trans = 0;
    WINNER = 0;
    LOSER = 1;
    Forbid_Break = 0;
    Fade_Flag = 0;
    Ignore_Entry[0] = Ignore_Entry[1] = 1;
    p1sw_0 = p2sw_0 = p1sw_1 = p2sw_1 = 0;
    Country = 2;
    Frame_Zoom_X = Frame_Zoom_Y = 1.0f;
    // Each priority gets its own index as depth, so a z taken from this table reads back as the
    // priority: entry 70 gives 70.0.
    for (int i = 0; i < 128; i++) PrioBase[i] = (float)i;
    memset(name_wk, 0, sizeof name_wk);
    fk_name_entry = 0;
    End_PL = 0;
}

// Stage layers and screens.
void Scrn_Move_Set(s16 bgnm, s16 x, s16 y) { rec("Scrn_Move_Set", {bgnm, x, y}); }
void Family_Set_W(s16 fmnm, s16 x, s16 y) { rec("Family_Set_W", {fmnm, x, y}); }
// Adds the given bits to those already on: with 1 on, a call with 6 leaves 7. The buffer then
// takes the whole switch, replacing whatever it held.
void Bg_On_W(u16 s_prm) {
    Screen_Switch |= s_prm;
    Screen_Switch_Buffer = Screen_Switch;
    rec("Bg_On_W", {s_prm});
}
void Bg_Off_W(u16 s_prm) {
    // The complement is computed as an int, and the cast brings it back to 16 bits. With 7 on, a
    // call with 2 leaves 5.
    Screen_Switch &= (u16)~s_prm;
    Screen_Switch_Buffer = Screen_Switch;
    rec("Bg_Off_W", {s_prm});
}
void Bg_Close(void) { rec("Bg_Close"); }
void Bg_Texture_Load_Ending(s16 type) { rec("Bg_Texture_Load_Ending", {type}); }
void Family_Init(void) { rec("Family_Init"); }
void Scrn_Pos_Init(void) { rec("Scrn_Pos_Init"); }
void Zoomf_Init(void) { rec("Zoomf_Init"); }
void Frame_Up(s16 x, s16 y, s16 add) { rec("Frame_Up", {x, y, add}); }
void Frame_Down(s16 x, s16 y, s16 add) { rec("Frame_Down", {x, y, add}); }
void scr_calc(u8 bgnm) { rec("scr_calc", {bgnm}); }
// Keeps just the top and bottom bytes of the colour: 0xFF000080 is logged as 255 and 128. A change
// in the two middle bytes does not show in the log.
void overwrite_panel(u32 color, u8 priority) { rec("overwrite_panel", {(int)(color >> 24), (int)(color & 0xff), priority}); }
void FadeInit(void) { rec("FadeInit"); }
// Always answers 0, so a caller that waits for this result never moves on. Fades that finish go
// through Request_Fade and Check_Fade_Complete.
s32 FadeOut(u8 type, u8 step, u8 priority) {
    rec("FadeOut", {type, step, priority});
    return 0;
}
void ToneDown(u8 tone, u8 priority) { rec("ToneDown", {tone, priority}); }

// Wipes and fades: a fade runs fk_fade_length completion checks.
void Switch_Screen_Init(void) {
    // Without this, a second wipe-in would go on from the old count and report done on its first
    // call.
    s_wipe_calls = 0;
    rec("Switch_Screen_Init");
}
s32 Switch_Screen(u8 type) {
    rec("Switch_Screen", {type});
    return 0;
}
// With the length at 8, calls 1 to 7 answer 0 and the 8th answers 1, as do later ones until
// Switch_Screen_Init. Switch_Screen does not advance this count.
s32 Switch_Screen_Revival(u8 type) {
    rec("Switch_Screen_Revival", {type});
    return ++s_wipe_calls >= fk_wipe_in_length;
}
// Frames of each fade: 255 over its alpha step (16, 8 or 2 a frame).
static int fade_frames(u8 code) {
    // A length set by the test overrides every code. Otherwise 255 over the step is rounded up:
    // 255 / 8 gives 32, 255 / 2 gives 128 and 255 / 16 gives 16.
    if (fk_fade_length) return fk_fade_length;
    if (code == 2 || code == 3) return 32;
    if (code == 6) return 128;
    return 16;
}

// A request during a running fade is refused: it returns 0, leaves the remaining count alone and
// is not logged. The log therefore holds accepted fades only.
s32 Request_Fade(u8 code) {
    if (s_fade_left > 0) return 0;
    s_fade_left = fade_frames(code);
    rec("Request_Fade", {code});
    return 1;
}
// Answers 1 at once when no fade runs. After a 16-check fade is requested, 15 calls answer 0 and
// the 16th answers 1, leaving the count at 0 so that the next request is accepted. The checks are
// not logged.
s32 Check_Fade_Complete(void) {
    if (s_fade_left == 0) return 1;
    return --s_fade_left == 0;
}
void System_all_clear_Level_B(void) { rec("System_all_clear_Level_B"); }

// Effects.
void effect_work_kill(s16 list, s16 id) { rec("effect_work_kill", {list, id}); }
// Logged as "obj", not under the function's name, so fk_named and fk_count must be asked for
// "obj". Rewrite_End_Message is likewise logged as "text".
s32 effect_E6_init(s16 char_num) {
    rec("obj", {char_num});
    return 0;
}
void ending_obj_load(void) { rec("ending_obj_load"); }
s32 effect_E9_init(void) {
    rec("effect_E9_init");
    return 0;
}
void effect_F9_init(s16 end_pl_no) { rec("effect_F9_init", {end_pl_no}); }
s32 Rewrite_End_Message(s16 mes_no) {
    rec("text", {mes_no});
    return 0;
}
s32 effect_B0_init(void) {
    rec("effect_B0_init");
    return 0;
}
s32 effect_F2_init(void) {
    rec("effect_F2_init");
    return 0;
}
s32 effect_H1_init(void) {
    rec("effect_H1_init");
    return 0;
}
// The string goes into the entry's text field, while args holds the timer, x, y and value in that
// order.
s32 effect_H6_init(s16 timer, const char *str, s16 x, s16 y, s16 value) {
    rec("effect_H6_init", {timer, x, y, value}, str);
    return 0;
}

// Sound.
void Sound_SE(s16 code) { rec("Sound_SE", {code}); }
void SsBgmFadeOut(s32 time) { rec("SsBgmFadeOut", {time}); }
s32 bgm_play_status(void) { return fk_bgm_status; }

// Drawing.
void setup_dma_group(u16 patnum, u32 ignored) { rec("setup_dma_group", {patnum, (int)ignored}); }
// Logs 1 if the list is ppgAkeList and 0 for any other, since a raw address would be no stable
// value to compare.
void ppgSetupCurrentDataList(PPGDataList *list) { rec("ppgSetupCurrentDataList", {list == &ppgAkeList}); }
void ppgSetupCurrentPaletteNumber(Palette *pal, s32 num) { rec("ppgSetupCurrentPaletteNumber", {pal != NULL, num}); }
// Quads go to fk_quads and never to fk_calls, so fk_count finds no njDrawTexture. Four vertices
// are read from p; depth and colour come from the first, so differing values on the other three
// are not seen.
void njDrawTexture(Polygon *p, s32 ignored, s32 tex, s32 ignored2) {
    if (!fk_record_quads) return;
    FakeQuad q;
    for (int i = 0; i < 4; i++) q.x[i] = p[i].x, q.y[i] = p[i].y, q.u[i] = p[i].u, q.v[i] = p[i].v;
    q.z = p[0].z;
    q.col = p[0].col;
    q.tex = tex;
    fk_quads.push_back(q);
}
